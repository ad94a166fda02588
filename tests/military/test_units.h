#pragma once

#include "military/division.h"
#include "military/unit.h"

#include <memory>
#include <vector>

namespace military_test {

using Divisions = std::vector<std::unique_ptr<CDivisionObject>>;

// Gives the unit `count` plain divisions, kept alive by `divisions`.
inline void AddDivisions(CQZUnit& unit, int count, Divisions& divisions)
{
    for (int i = 0; i < count; ++i) {
        divisions.push_back(std::make_unique<CDivisionObject>());
        unit._Divisions.Append(divisions.back().get());
    }
}

// A unit of the owner with `count` plain divisions, kept alive by `units` and `divisions`.
template <class Unit>
Unit& MakeUnit(int owner, int count, std::vector<std::unique_ptr<CQZUnit>>& units,
               Divisions& divisions)
{
    auto unit = std::make_unique<Unit>();
    unit->_nOwner = owner;
    AddDivisions(*unit, count, divisions);
    Unit& result = *unit;
    units.push_back(std::move(unit));
    return result;
}

} // namespace military_test
