// The kind of stack an army or a fleet is, by its divisions, as the computer opponents ask it.
#include "engine/reset.h"
#include "military/division.h"
#include "military/unit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UnitTypes : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }

    // The unit owns the divisions it is given.
    template <class Unit, class Division>
    static int TypeOf(const std::vector<int>& types)
    {
        // A fresh unit for each call keeps one case's divisions out of the next; an empty list
        // leaves it with none when its type is asked.
        Unit unit;
        for (int type : types) {
            auto* division = new Division;
            division->_nType = static_cast<TARQDivisionType>(type);
            unit._Divisions.Append(division);
        }
        return unit.GetUnitType();
    }
};

// Shared by both tables: the division type numbers in the order they are appended, and the number
// GetUnitType must return.
struct Case {
    const char* what;
    std::vector<int> types;
    int expected;
};

TEST_F(UnitTypes, AnArmyIsInfantryCavalryOrMixed)
{
    // Types 0, 2 and 3 count together as infantry; a single 1 among them, or no division at all,
    // gives 25.
    const Case cases[] = {
        {"no divisions", {}, 25},
        {"one infantry", {0}, 0},
        {"infantry, dragoons and irregulars", {0, 2, 3}, 0},
        {"one cavalry", {1}, 1},
        {"all cavalry", {1, 1, 1}, 1},
        {"infantry and cavalry", {0, 1}, 25},
        {"dragoons and cavalry", {1, 2, 1}, 25},
    };
    // The extra parentheses keep the macro from splitting its arguments at the template's comma.
    for (const Case& c : cases)
        EXPECT_EQ((TypeOf<CQZLandUnit, CLandDivision>(c.types)), c.expected) << c.what;
}

TEST_F(UnitTypes, AFleetOfHalfCapitalShipsIsABattleFleet)
{
    // Exactly half is enough: 5 of 10 gives 4, 4 of 10 gives 25. Type 16 does not count as
    // capital: alone it makes 0 of 1, beside 13 and 14 the share is 2 of 3.
    const Case cases[] = {
        {"5 cruisers, 5 transports", {11, 11, 11, 11, 11, 23, 23, 23, 23, 23}, 4},
        {"4 cruisers, 6 transports", {11, 11, 11, 11, 23, 23, 23, 23, 23, 23}, 25},
        {"a battleship", {4}, 4},
        {"a late carrier", {15}, 4},
        {"a dreadnought", {16}, 25},
        {"two carriers and a dreadnought", {13, 14, 16}, 4},
        {"a frigate and a submarine", {20, 22}, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ((TypeOf<CQZNavalUnit, CNavalDivision>(c.types)), c.expected) << c.what;
}

} // namespace
