/*
 * Tracks which division models are available, which brigade model is in use and what upgrades have
 * been earned for each type. Models are kept as numbers, and the templates behind them are looked
 * up in gGlobal; the upgrade templates, by contrast, are created and deleted here. Those sit in
 * one array, division types first and brigades after them, and the lookups, the script writer and
 * the parser all rely on that layout. Reset brings everything back to the starting state.
 */
#include "military/division_models.h"

#include "engine/global.h"
#include "military/division_template.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"

CDivisionModels::CDivisionModels()
{
    Reset();
}

void CDivisionModels::Reset()
{
    // Each type starts with model 0, so a latest model exists right after a reset.
    for (auto& models : _Models) {
        models.RemoveAll();
        models.Append(0);
    }
    for (int32_t& model : _nBrigadeModel)
        model = 0;
    ReadUpgradeTemplates();
}

CDivisionModels::~CDivisionModels()
{
    for (CDivisionTemplate*& upgrade : _pUpgrade) {
        delete upgrade;
        upgrade = nullptr;
    }
}

void CDivisionModels::ReadUpgradeTemplates()
{
    for (int type = 0; type < kDivisionTypes; ++type)
        _bAllowedDivision[type] = type == 3 || type == 19 || type == 20 || type == 24;
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        _bAllowedBrigade[extra] =
            extra == 0 || extra == 3 || extra == 4 || extra == 5 || extra == 7;
    for (int building = 0; building < kAllowedBuildingTypes; ++building)
        _bAllowedBuilding[building] = building <= 18 || building == 22 || building == 38 ||
                                      building == 39 || (building >= 50 && building <= 55);
    for (int i = 0; i < kUpgradeTemplates; ++i) {
        // The old template is deleted first, so the pointers must be null or owned before the
        // first call, and any pointer a caller kept from an upgrade lookup dies here.
        delete _pUpgrade[i];
        // Entries from 25 on are brigades: index 35 is brigade 10, the last land one, and 36 is
        // the first naval one.
        const bool land = i < kDivisionTypes ? i < DIV_FIRST_NAVAL : i - kDivisionTypes <= 10;
        _pUpgrade[i] = land ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
                            : new CNavalDivisionTemplate;
        if (i < kDivisionTypes)
            _pUpgrade[i]->_nType = i;
    }
}

CDivisionTemplate* CDivisionModels::FindTemplate(TARQDivisionType type, int model)
{
    return gGlobal.FindDivisionTemplate(type, model);
}

int CDivisionModels::GetLatestDivisionModel(TARQDivisionType type) const
{
    if (type < 0 || type >= kDivisionTypes || _Models[type].IsEmpty())
        return -1;
    // AddNewDivisionModel keeps the list in descending order, so the head is the highest number.
    return *_Models[type].Head();
}

CDivisionTemplate* CDivisionModels::FindBestTemplate(TARQDivisionType type) const
{
    return FindTemplate(type, GetLatestDivisionModel(type));
}

void CDivisionModels::AddNewDivisionModel(TARQDivisionType type, int model)
{
    if (type < 0 || type >= kDivisionTypes || _Models[type].Contains(model))
        return;
    CList<int32_t>& models = _Models[type];
    // The new number goes before the first smaller one: adding 2 to 3, 1, 0 gives 3, 2, 1, 0. A
    // number below all others is appended, and one already present was turned away above.
    for (auto it = models.Head(); it; ++it) {
        if (*it < model) {
            models.InsertBefore(model, it);
            return;
        }
    }
    models.Append(model);
}

CDivisionTemplate* CDivisionModels::FindExtra(TARQDivisionExtra extra) const
{
    if (extra < 0 || extra >= kBrigadeTypes)
        return nullptr;
    const CList<CDivisionTemplate*>& list = gGlobal._BrigadeTemplates[extra];
    if (list.IsEmpty())
        return nullptr;
    int position = 0;
    for (CDivisionTemplate* found : list) {
        // _nBrigadeModel is a position counted from the head of the list, not a model number; a
        // position past the end falls back to the head.
        if (position++ == _nBrigadeModel[extra])
            return found;
    }
    return *list.Head();
}

CDivisionTemplate* CDivisionModels::FindUpgradeTemplate(TARQDivisionType type) const
{
    // DIV_NONE is 25, just past the last type, and so gives null.
    return type >= 0 && type < kDivisionTypes ? _pUpgrade[type] : nullptr;
}

CDivisionTemplate* CDivisionModels::FindUpgradeExtra(TARQDivisionExtra extra) const
{
    return extra >= 0 && extra < kBrigadeTypes ? _pUpgrade[kDivisionTypes + extra] : nullptr;
}

CLScript* CDivisionModels::GetUpgradeScript() const
{
    auto* list = new CLSList;
    // The keywords written here are the ones ParseUpgrade matches, so both must use the same
    // tables.
    for (int type = 0; type < kDivisionTypes; ++type)
        list->Append(new CLSymbol(CDivision::GetTypeToken(type), _pUpgrade[type]->GetScript()));
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        list->Append(new CLSymbol(CDivision::GetExtraToken(extra),
                                  _pUpgrade[kDivisionTypes + extra]->GetScript()));
    return list;
}

bool CDivisionModels::ParseUpgrade(CQZParser& parser)
{
    const char* key = parser.GetNameToken().text;
    int index = -1;
    // Case is ignored, and division types are tried before brigades, so a type would win a shared
    // keyword.
    for (int type = 0; type < kDivisionTypes && index < 0; ++type) {
        if (stricmp(key, CDivision::GetTypeToken(type)) == 0)
            index = type;
    }
    for (int extra = 0; extra < kBrigadeTypes && index < 0; ++extra) {
        if (stricmp(key, CDivision::GetExtraToken(extra)) == 0)
            index = kDivisionTypes + extra;
    }
    // False leaves the key to the caller, before its value is looked at.
    if (index < 0)
        return false;
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("no left curly");
    _pUpgrade[index]->ParseFields(parser);
    return true;
}
