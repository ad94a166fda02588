#pragma once

#include "country/country.h"
#include "military/division.h"
#include "military/unit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Whether the army `country` wants is larger than `count`: the same answer as comparing with
// CalcDesiredArmySize, without walking every neighbour's units once it is settled.
bool WantsArmyAbove(const CQZCountry& country, int count);

// Whether a division of one of the country's units may be a partisan: false only while its units
// and their divisions are those last seen without one.
bool MayHavePartisans(const CQZCountry& country);

// The country's units in list order, side by side: a walk over them reads no list nodes. Valid
// until the list changes or the next call for a country: for walks that change no unit list.
const std::vector<CQZUnit*>& CurrentUnits(const CQZCountry& country);

// The divisions of CurrentUnits' units side by side, unit after unit, each unit's in its list's
// order: unit i's are divisions[first[i]] up to divisions[first[i + 1]]. A walk over them reads
// no list nodes and may ask for divisions of later units. Valid while neither the unit list nor
// any of its units' division lists changes, until the next call for a country: for walks that
// change no division list.
// byType counts them by type, untyped those of a type outside the table: a division's type is
// set before it joins a unit and stays.
struct UnitDivisionRow {
    const std::vector<CQZUnit*>& units;
    const std::vector<CDivision*>& divisions;
    const std::vector<uint32_t>& first;
    const std::array<int32_t, kDivisionTypes>& byType;
    int32_t untyped;
};
UnitDivisionRow CurrentUnitDivisions(const CQZCountry& country);

// How many divisions ahead a walk over a division row asks for a division's lines.
constexpr std::size_t kDivisionsAhead = 8;

// Asks for the three lines the day's walks read of a division, from its kind to its quality.
inline void PrefetchDivision(const CDivision* division)
{
    __builtin_prefetch(division);
    __builtin_prefetch(&division->_nModel);
    __builtin_prefetch(&division->_nQuality);
}

// Asks for the lines of a division its upkeep reads, from its strength to its quality.
inline void PrefetchDivisionUpkeep(const CDivision* division)
{
    __builtin_prefetch(&division->_vStrength);
    __builtin_prefetch(&division->_nQuality);
}

// How many units ahead a walk over CurrentUnits asks for a unit's lines.
constexpr std::size_t kUnitsAhead = 4;

// Asks for what the day's walks read of a unit: its kind and owner, its divisions' list, its
// commander.
inline void PrefetchUnit(const CQZUnit* unit)
{
    __builtin_prefetch(unit);
    __builtin_prefetch(&unit->_Divisions);
    __builtin_prefetch(&unit->_pCommander);
}

// The same as `for (CQZUnit* unit : country._UnitList) visit(unit);`, reading the units side by
// side while the list stays as it was. A visit that changes the list hands the walk back to the
// list, after the unit just visited, as the list's own walk would go on.
template <class Visit>
void ForEachUnit(const CQZCountry& country, Visit&& visit)
{
    constexpr std::size_t kMost = 256;
    const CList<CQZUnit*>& list = country._UnitList;
    const std::vector<CQZUnit*>& current = CurrentUnits(country);
    const std::size_t count = current.size();
    if (count > kMost) {
        for (CQZUnit* unit : list)
            visit(unit);
        return;
    }
    // A copy: a visit may count the country's units afresh.
    CQZUnit* units[kMost];
    for (std::size_t i = 0; i < count; ++i)
        units[i] = current[i];
    const uint64_t stamp = list.GetStamp();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kUnitsAhead < count)
            PrefetchUnit(units[i + kUnitsAhead]);
        visit(units[i]);
        if (list.GetStamp() == stamp)
            continue;
        auto it = list.Find(units[i]);
        if (!it)
            return;
        for (++it; it; ++it)
            visit(*it);
        return;
    }
}

// Both upkeeps of the country's forces at its own maintenance levels, from one walk: the same
// values as GetArmyMaintenance() and GetNavyMaintenance().
struct TroopUpkeep {
    float army = 0;
    float navy = 0;
};
TroopUpkeep DailyTroopUpkeep(const CQZCountry& country);

// `manpower` less what each unfinished development takes, in list order: the same value as the
// walk, from what DailyTroopUpkeep keeps while it holds.
float LessWaitingDevelopmentsManpower(const CQZCountry& country, float manpower);
