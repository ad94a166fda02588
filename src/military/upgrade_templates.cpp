/*
 * Keeps division templates for division types and brigades in one array, filled on construction
 * and freed on destruction. A brigade's template sits at its own number plus kDivisionTypes, an
 * offset that lookup, saving and parsing share. GetScript writes each template under its keyword,
 * and ParseFields turns the same keywords back into indices.
 */
#include "military/upgrade_templates.h"

#include "military/division_template.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

CUpgradeTemplates::CUpgradeTemplates()
{
    for (int i = 0; i < kUpgradeTemplates; ++i) {
        const bool land = i < kDivisionTypes ? i < DIV_FIRST_NAVAL : i - kDivisionTypes <= 10;
        _pTemplates[i] = land ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
                              : new CNavalDivisionTemplate;
        // Brigade slots keep the _nType their constructor gave them; only division slots are
        // marked with their index.
        if (i < kDivisionTypes)
            _pTemplates[i]->_nType = i;
    }
}

CUpgradeTemplates::~CUpgradeTemplates()
{
    for (CDivisionTemplate* upgrade : _pTemplates)
        delete upgrade;
}

CDivisionTemplate* CUpgradeTemplates::Find(TARQDivisionType type) const
{
    return type >= 0 && type < kDivisionTypes ? _pTemplates[type] : nullptr;
}

CDivisionTemplate* CUpgradeTemplates::FindExtra(TARQDivisionExtra extra) const
{
    return extra >= 0 && extra < kBrigadeTypes ? _pTemplates[kDivisionTypes + extra] : nullptr;
}

CLScript* CUpgradeTemplates::GetScript() const
{
    auto* list = new CLStatementBlock(static_cast<size_t>(kUpgradeTemplates));
    for (int type = 0; type < kDivisionTypes; ++type)
        list->Node(CDivision::GetTypeToken(type), _pTemplates[type]->GetScript());
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        list->Node(CDivision::GetExtraToken(extra),
                   _pTemplates[kDivisionTypes + extra]->GetScript());
    return list;
}

int CUpgradeTemplates::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        // Division types are tried first, so a brigade keyword is looked up only when no type
        // matches.
        int index = CDivision::FindType(parser.GetNameToken());
        if (index == DIV_NONE) {
            const int extra = CDivision::FindExtra(parser.GetNameToken());
            index = extra == EXTRA_INVALID ? -1 : kDivisionTypes + extra;
        }
        // The index may be -1 here, so the line after the check relies on ParseError not
        // returning.
        if (index < 0 || value.type != TOK_LBRACE)
            parser.ParseError("Parse error in country division upgrade templates!");
        _pTemplates[index]->ParseFields(parser);
    });
}
