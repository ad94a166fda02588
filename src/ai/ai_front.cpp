#include "ai/ai_front.h"

#include "ai/ai.h"
#include "military/division.h"
#include "military/unit.h"

CFront::~CFront()
{
    DeleteAll(*static_cast<CList<CFrontProvince*>*>(this));
}

bool CFront::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

void CFront::Cleanup()
{
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
}

bool CFront::ContainsProvince(int province) const
{
    for (const CFrontProvince* entry : *this)
        if (entry->_nProvince == province)
            return true;
    return false;
}

int CFront::CalcTotalDivs() const
{
    int divisions = _Armies.GetTotalSize();
    for (const auto& division : GetCountry()._Divisions)
        if (division->_nLocation != 0 && ContainsProvince(division->_nLocation))
            ++divisions;
    return divisions;
}

float CFront::GetCurrentForceRatio() const
{
    const int divisions = CalcTotalDivs();
    return divisions == 0 ? 10000.0f
                          : static_cast<float>(_nEnemyDivisions) / static_cast<float>(divisions);
}

int CFront::GetNrOfArmies(int province) const
{
    int armies = 0;
    for (const CQZUnit* army : _Armies)
        if (army->_nLocation == province && army->_Path.IsEmpty() && !army->_bRetreating)
            ++armies;
    return armies;
}

CQZLandUnit* CFront::GetLeastNeededArmy()
{
    CQZLandUnit* least = nullptr;
    for (CQZUnit* army : _Armies)
        if (army->isLandUnit() && army->_Path.IsEmpty() && !army->_bRetreating && !army->InCombat())
            least = static_cast<CQZLandUnit*>(army);
    return least;
}
