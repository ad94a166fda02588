// A country's division models, allowed types and upgrade templates.
#include "country/country.h"
#include "engine/global.h"
#include "military/division_template.h"
#include "military/upgrade_templates.h"

// Assigns every entry of the three permission tables from fixed lists, so a call also wipes
// changes such as those made by handleActivateDivisionType.
void CQZCountry::ReadUpgradeTemplates()
{
    for (int type = 0; type < kDivisionTypes; ++type)
        _bAllowedDivision[type] = type == 3 || type == 19 || type == 20 || type == 24;
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        _bAllowedBrigade[extra] =
            extra == 0 || extra == 3 || extra == 4 || extra == 5 || extra == 7;
    for (int building = 0; building < kBuildingTypes; ++building)
        _bAllowedBuilding[building] = building <= 18 || building == 22 || building == 38 ||
                                      building == 39 || (building >= 50 && building <= 55);
}

CDivisionTemplate* CQZCountry::FindTemplate(TARQDivisionType type, int model)
{
    return gGlobal.FindDivisionTemplate(type, model);
}

// The list runs from the highest model number down, so its head is the latest; -1 stands for a bad
// type or one without models.
int CQZCountry::GetLatestDivisionModel(TARQDivisionType type) const
{
    if (type < 0 || type >= kDivisionTypes || _DivisionModels[type].IsEmpty())
        return -1;
    return *_DivisionModels[type].Head();
}

CDivisionTemplate* CQZCountry::FindBestTemplate(TARQDivisionType type) const
{
    return FindTemplate(type, GetLatestDivisionModel(type));
}

void CQZCountry::AddNewDivisionModel(TARQDivisionType type, int model)
{
    // The range test must come first, as it guards the array index; a model already listed is
    // dropped.
    if (type < 0 || type >= kDivisionTypes || _DivisionModels[type].Contains(model))
        return;
    CList<int>& models = _DivisionModels[type];
    for (auto it = models.Head(); it; ++it) {
        // Inserting before the first smaller number keeps the order falling: 5 added to 7, 4, 2
        // stops at 4 and gives 7, 5, 4, 2.
        if (*it < model) {
            models.InsertBefore(model, it);
            return;
        }
    }
    models.Append(model);
}

CDivisionTemplate* CQZCountry::FindExtra(TARQDivisionExtra extra) const
{
    if (extra < 0 || extra >= kBrigadeTypes)
        return nullptr;
    const CList<CDivisionTemplate*>& list = gGlobal._BrigadeTemplates[extra];
    int position = 0;
    for (CDivisionTemplate* found : list) {
        // The stored brigade model counts places in the list, so 2 returns the third template; a
        // count past the end falls back to the head.
        if (position++ == _nBrigadeModel[extra])
            return found;
    }
    return list.IsEmpty() ? nullptr : *list.Head();
}

CDivisionTemplate* CQZCountry::FindUpgradeTemplate(TARQDivisionType type) const
{
    return _pUpgradeTemplates->Find(type);
}

CDivisionTemplate* CQZCountry::FindUpgradeExtra(TARQDivisionExtra extra) const
{
    return _pUpgradeTemplates->FindExtra(extra);
}
