/*
 * Holds the cost and build time of each kind of province work and reads or writes a single work in
 * progress. The two static tables are emptied by a reset registered for the values stage, filled
 * by InitPriceDB from two script files, and then looked up by the build getters. Names, costs and
 * times share one index, the enum value, so a kind found by name leads straight to its table
 * entries. A work itself carries just its kind and its completion date.
 */
#include "world/province_project.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/token.h"
#include "world/price.h"
#include "world/province.h"

#include <cmath>

CPrice CProvinceProject::_ProvinceProjectCosts[kProvinceProjectKinds];
int32_t CProvinceProject::_ProvinceProjectTimes[kProvinceProjectKinds];

namespace {

// The order must follow the enum, because FindType returns the index as the kind: "fort" sits at
// 2, which is PP_FORT.
const char* const kTokens[kProvinceProjectKinds] = {"coaling_station", "mission",  "fort",
                                                    "trade_post",      "railroad", "naval_base"};

const CResetRegistration kResetProjects(ResetStage::kValues, "province project tables",
                                        [] { CProvinceProject::ResetTables(); });

template <typename Reader>
void ReadProjects(const char* name, Reader&& read)
{
    // Walks the file statement by statement until the parser returns -1. The callback gets the
    // parser still standing at the value, so for a block it has to consume the fields itself.
    CQZParser parser(name, "r");
    for (;;) {
        const int result = parser.ParseSimpleStatement();
        if (result == -1)
            return;
        if (result == 0) {
            // A result of 0 leaves a token that is no statement; taking it off the lexer keeps the
            // loop moving forward.
            parser.lexer->getTok();
            continue;
        }
        const CQZProvinceProject type = CProvinceProject::FindType(parser.GetNameToken());
        const bool block = parser.GetValueToken().type == TOK_LBRACE;
        if (type != PP_NONE)
            read(parser, type, block);
        else if (block)
            parser.SkipBlock();
    }
}

} // namespace

CQZProvinceProject CProvinceProject::FindType(const CToken& token)
{
    for (int type = 0; type < kProvinceProjectKinds; ++type) {
        if (stricmp(token.text, kTokens[type]) == 0)
            return static_cast<CQZProvinceProject>(type);
    }
    return PP_NONE;
}

const char* CProvinceProject::GetToken(int type)
{
    return type >= 0 && type < kProvinceProjectKinds ? kTokens[type] : nullptr;
}

CQZProvinceProject CProvinceProject::CBtoPP(int claim)
{
    // Claim buildings count from 1 and projects from 0, so 4 gives PP_TRADE_POST. Railroads and
    // naval bases cannot come out of here.
    return claim >= 1 && claim <= 4 ? static_cast<CQZProvinceProject>(claim - 1) : PP_NONE;
}

const CPrice& CProvinceProject::GetBuildCost(CQZProvinceProject type)
{
    // A static empty price gives the returned reference something lasting to point at when the
    // kind is out of range.
    static const CPrice kNothing;
    return type >= 0 && type < kProvinceProjectKinds ? _ProvinceProjectCosts[type] : kNothing;
}

int CProvinceProject::GetBuildTime(int province, CQZProvinceProject type)
{
    if (type < 0 || type >= kProvinceProjectKinds)
        return 0;
    const int days = _ProvinceProjectTimes[type];
    const CProvince* where = CProvince::GetProvince(province);
    if (type == PP_FORT) {
        if (where == nullptr || where->GetOwner() == 0)
            return days;
        // Each existing fortress level adds the base time once more: 100 days at level 2 with a
        // multiplier of 1 gives 300. Without a province or an owner the base time stands.
        const float time = static_cast<float>(days) *
                           static_cast<float>(where->GetLandFortressLevel() + 1) *
                           CPriceDB::_vFortTimeMult;
        return static_cast<int>(std::lround(time));
    }
    if (type == PP_RAILROAD)
        return days * (1 + (where != nullptr ? where->_nRailroadLevel : 0));
    return days;
}

bool CProvinceProject::IsFinished(const CQZCountry* country) const
{
    const CDate* today = CQZGame::GetCurrentDate();
    return country != nullptr && today != nullptr && today->GetDayNumber() >= _Date.GetDayNumber();
}

void CProvinceProject::ResetTables()
{
    for (int type = 0; type < kProvinceProjectKinds; ++type) {
        _ProvinceProjectCosts[type].Clear();
        _ProvinceProjectTimes[type] = 0;
    }
}

void CProvinceProject::InitPriceDB()
{
    ReadProjects("db\\economy\\projects-cost.txt",
                 [](CQZParser& parser, CQZProvinceProject type, bool block) {
                     if (!block)
                         parser.ParseError("Error in price");
                     _ProvinceProjectCosts[type].ParseFields(parser);
                 });
    ReadProjects("db\\economy\\projects-time.txt",
                 [](CQZParser& parser, CQZProvinceProject type, bool block) {
                     if (block)
                         parser.ParseError("Unknown variable in Province Project ");
                     _ProvinceProjectTimes[type] = ScriptAtoi(parser.GetValueToken().text);
                 });
}

CLScript* CProvinceProject::GetScript() const
{
    auto* list = new CLSList;
    // The keys are the ones ParseFields looks for. PP_NONE is written as 6, which falls outside
    // 0-5 on reading and so becomes PP_NONE again.
    list->Append(new CLSymbol("type", new CLInteger(_nType)));
    list->Append(new CLSymbol("date", _Date.GetScript()));
    return list;
}

int CProvinceProject::ParseFields(CQZParser& parser)
{
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const bool block = value.type == TOK_LBRACE;
        if (stricmp(key, "type") == 0 && !block) {
            const int type = ScriptAtoi(value.text);
            // Outside input: a type past the tables is no project.
            _nType = type >= 0 && type < kProvinceProjectKinds
                         ? static_cast<CQZProvinceProject>(type)
                         : PP_NONE;
        } else if (stricmp(key, "date") == 0 && block) {
            _Date.ParseFields(parser);
        } else {
            parser.ParseError("Unknown variable in Province Project ");
        }
    });
}
