#include "country/rebels.h"

#include "engine/game.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "world/province.h"

#include <vector>

namespace {

constexpr int kMinimumNear = 2000;
constexpr int kMinimumFar = 1000;
constexpr int kExtraNear = 1500;
constexpr int kExtraFar = 500;

CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

std::vector<CQZUnit*> RebelUnitsIn(const CProvince& province)
{
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : province._Units)
        if (unit->_nOwner == kRebelCountry)
            units.push_back(unit);
    return units;
}

// A province of the same owner that the rebels do not hold.
bool IsGoal(const CProvince* goal, const CProvince& from)
{
    return goal != nullptr && goal->GetOwner() == from.GetOwner() &&
           goal->GetController() != kRebelCountry;
}

} // namespace

CQZReturnType CQZRebels::handleProvinceChangeControl(CQZProvEvent* event)
{
    const CProvince* province = CProvince::GetProvince(event->GetRecord()->province20);
    // Every machine runs the handler; the host alone asks for the units to go.
    if (province != nullptr && CQZGame::IsHost() &&
        province->GetOwner() != province->GetController())
        for (const CQZUnit* unit : RebelUnitsIn(*province))
            DemobilizeUnit(unit);
    return CQZCountry::handleProvinceChangeControl(event);
}

CQZReturnType CQZRebels::handleTimerDay(CQZTimerEvent* event)
{
    {
        // The merges and marches reach the other machines after their day: here too, or the
        // day's own walk of the units (the elan they regain, their digging in) sees them
        // before they do.
        const CDeferGlobalEvents afterTheDay;
        MergeAllRebels();
    }
    return CQZCountry::handleTimerDay(event);
}

int CQZRebels::FindTarget(const CProvince& province)
{
    for (const int32_t candidate : province._RevoltCountries) {
        if (candidate <= 0 || candidate >= kCountryCount || Live(candidate) != nullptr)
            continue;
        const CQZCountryCreationInfo& record = gGlobal._RevoltData[candidate];
        int target = 0;
        int best = 0;
        auto score = [&](const CList<int>& list, int near, int far) {
            for (const int number : list) {
                if (!IsGoal(CProvince::GetProvince(number), province))
                    continue;
                const int value = province.IsAdjacent(number) ? near : far;
                if (value > best) {
                    best = value;
                    target = number;
                }
            }
        };
        score(record._Minimum, kMinimumNear, kMinimumFar);
        score(record._Extra, kExtraNear, kExtraFar);
        if (target != 0)
            return target;
        break;
    }
    for (int i = 0; i < province._nNeighborCount; ++i) {
        const int number = province._pNeighbors[i].province;
        if (IsGoal(CProvince::GetProvince(number), province))
            return number;
    }
    const CQZCountry* owner = Live(province.GetOwner());
    return owner != nullptr ? owner->_nCapital : 0;
}

void CQZRebels::MergeAllRebels()
{
    if (!CQZGame::IsHost())
        return;
    std::vector<int> held;
    for (const int number : _ControlledProvinces)
        held.push_back(number);
    for (const int number : held) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        const std::vector<CQZUnit*> units = RebelUnitsIn(*province);
        if (units.size() >= 2) {
            CQZSelectedUnitList merge;
            for (CQZUnit* unit : units)
                merge.Append(unit);
            if (CanMerge(&merge))
                Merge(&merge);
            // The list only names the units; they stay where they are.
            merge.RemoveAll();
        } else if (units.size() == 1 && units.front()->CanMove() &&
                   units.front()->_Path.IsEmpty() &&
                   province->GetController() == kRebelCountry) {
            // Not one on its way: the march reaches the unit after the day, by when its arrival
            // may have put it where the march leads, with a step into its own province.
            const int target = FindTarget(*province);
            if (target > 0) {
                CQZUnitList march;
                march.Append(units.front());
                march.MoveUnitsTo(target, CDate());
                march.RemoveAll();
            }
        }
    }
}
