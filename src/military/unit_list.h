#pragma once

#include "engine/date.h"
#include "engine/list.h"
#include "engine/point.h"
#include "engine/return_type.h"

#include <cstdint>

class CProvince;
class CQZEvent;
class CQZSelectedUnitList;
class CQZCountry;
class CQZLandUnit;
class CQZLeader;
class CQZNavalUnit;
class CQZUnit;

// The units of a province, a port, a fleet or the selection; it does not own them. Every query
// walks the list once, head to tail.
class CQZUnitList : public CList<CQZUnit*> {
public:
    // The sum of the units' divisions; of the armies' only.
    int GetUnitSize() const;
    int GetTotalSize() const { return GetUnitSize(); }
    int GetTotalLandSize() const;
    // One a unit.
    int GetPower() const { return GetSize(); }
    float GetTotalStrength() const;
    float GetTotalVisibleStrength() const;
    // The mean of the units' average morale, 0 for an empty list.
    float GetAverageElan() const;
    // The province all the units stand in; null when they differ or there are none.
    CProvince* GetProvince() const;
    // Every fleet of the list can put its armies ashore there; true for an empty list.
    bool CanUnloadTo(CProvince& province) const;
    // The sum of the armies' transport weights.
    int GetWeight() const;
    // The sum of the fleets' transport capacities.
    float GetTPC() const;
    // The free capacity of the fleets that the country owns.
    float GetAvailableTPC(const CQZCountry& country) const;
    // The divisions, and the sizes, of units whose owner is at war with the country.
    int GetEnemyPower(const CQZCountry& country) const;
    int GetEnemyUnitSize(const CQZCountry& country) const;

    // Some unit is an army; some unit fights.
    bool IsLand() const;
    bool InCombat() const;
    // Some unit is an enemy of it; false for none.
    bool IsEnemy(const CQZUnit* unit) const;
    // The commander of the first unit; null for an empty list.
    CQZLeader* GetHighestRankingLeader() const;
    // Some unit belongs to the country.
    bool IsParticipating(const CQZCountry* country) const;
    // No unit is a headquarters.
    bool HasHQ(const CQZCountry*) const { return false; }

    // The owner's fleets here that are not fighting have room for the army.
    bool CanLoadArmy(const CQZLandUnit& army) const;
    // The same for several armies at once, owner by owner.
    bool CanLoadArmies(const CQZUnitList& armies) const;
    // The weights of the country's armies in land provinces beside the province that are about
    // to step into it.
    static int GetLoadingWeight(const CQZCountry& country, const CProvince& province);

    // The stack's tooltip for the country: the units it sees, grouped by controller in order of
    // first appearance, each with its divisions. Valid until the next call.
    const char* GetDetectedInfo(const CQZCountry* country) const;

    void SetHighlighted(CQZUnit*) {}

    // Orders every unit that is not retreating to the province, from the start date (the
    // empty date: today); replace drops the path it had, otherwise the leg is appended.
    void AddMovementTo(int province, CDate start, bool replace);
    void MoveUnitsTo(int province, CDate start) { AddMovementTo(province, start, true); }

    // The animation tick: the map's pictures of the units follow it.
    virtual CQZReturnType Update(CQZEvent* event);
};

// Armies only, fleets only: lists typed by what they hold, so that a unit of the other kind is
// refused where it is named.
class CQZArmyList : public CQZUnitList {
public:
    bool Remove(CQZLandUnit* army);

private:
    using CQZUnitList::Remove;
};

class CQZFleetList : public CQZUnitList {
public:
    void Append(CQZNavalUnit* fleet);
    bool Remove(CQZNavalUnit* fleet);

private:
    using CQZUnitList::Append;
    using CQZUnitList::Remove;
};

// The local player's selection; its units are deselected when it goes.
class CQZSelectedUnitList : public CQZUnitList {
public:
    ~CQZSelectedUnitList() override;
    // Appends the unit when it is not yet selected and marks it.
    void SelectUnit(CQZUnit* unit);
    void DeSelectUnit(CQZUnit* unit);
    void DeSelectAll();
    // Not empty, and every unit in one location.
    bool InSameProvince() const;
    // The player's own units, its satellites' and dominions' and those lent to it; when
    // `adding` (shift or a drag box), only of the first one's kind.
    bool CanSelect(const CQZUnit* unit, bool adding) const;
};
