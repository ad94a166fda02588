/*
 * Checks the answers unit lists give about the units in them: room for armies, weight, size,
 * hostility and the text a country is shown. The fixture makes the countries and units; a test
 * links units into lists or provinces by pointer, then compares each answer with a sum worked out
 * by hand. Lists refer to units that units_ or a carrying fleet owns. Wars are flags in the
 * countries' relations, and a unit's owner and controller decide which flags count.
 */
#include "country/country.h"
#include "engine/player_session.h"
#include "engine/reset.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "support/province_records.h"
#include "support/unit_places.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Countries 1 to 4; units made by the test.
class UnitLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        // The country numbered kNoController exists so that the hostility test can put it at war
        // and show that a controller of 195 still counts as no lender.
        for (int n : {1, 2, 3, 4, int(kNoController)}) {
            countries_.push_back(std::make_unique<CQZCountry>(n));
            CQZCountry::_pCountry[n] = countries_.back().get();
        }
    }
    void TearDown() override
    {
        countries_.clear();
        ResetGame();
    }

    CQZCountry& C(int n) { return *CQZCountry::_pCountry[n]; }
    void War(int a, int b)
    {
        C(a).GetRelation(b)._bAtWar = true;
        C(b).GetRelation(a)._bAtWar = true;
    }

    template <class Unit>
    Unit& Make(int owner, int divisions)
    {
        return unit_places::MakeUnit<Unit>(units_, owner, divisions);
    }
    // Writes to the first ship alone, through an unchecked cast: the fleet needs at least one
    // division, and that one has to be naval. Fleet makes one ship, so there the figure is the
    // whole fleet's capacity.
    static void Capacity(CQZNavalUnit& fleet, float capacity)
    {
        static_cast<CNavalDivision*>(*fleet._Divisions.Head())->_vTransportCapability = capacity;
    }
    // Fleet(1, 5, 1) has room for 5, carries an army of 1 division and so has 4 left. A fraction
    // in `used` is cut off, since divisions are loaded whole.
    CQZNavalUnit& Fleet(int owner, float capacity, float used = 0)
    {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(owner, 1);
        Capacity(fleet, capacity);
        if (used > 0) {
            // The fleet owns the army aboard.
            auto* army = new CQZLandUnit;
            army->_nOwner = owner;
            for (int i = 0; i < static_cast<int>(used); ++i)
                army->_Divisions.Append(new CLandDivision);
            fleet.LoadArmy(*army);
        }
        return fleet;
    }

    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

// It has to be a template: a call that is not valid for the given types then makes the constant
// false instead of stopping the build.
template <class List, class Unit>
constexpr bool kTakesOut = requires(List& list, Unit* unit)
{
    list.Remove(unit);
};
template <class List, class Unit>
constexpr bool kTakesIn = requires(List& list, Unit* unit)
{
    list.Append(unit);
};

TEST_F(UnitLists, ArmyAndFleetListsAreTypedByWhatTheyHold)
{
    EXPECT_TRUE((kTakesOut<CQZArmyList, CQZLandUnit>));
    EXPECT_FALSE((kTakesOut<CQZArmyList, CQZNavalUnit>));
    EXPECT_TRUE((kTakesIn<CQZFleetList, CQZNavalUnit>));
    EXPECT_FALSE((kTakesIn<CQZFleetList, CQZLandUnit>));
    EXPECT_TRUE((kTakesOut<CQZFleetList, CQZNavalUnit>));
    EXPECT_FALSE((kTakesOut<CQZFleetList, CQZLandUnit>));

    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    CQZArmyList armies;
    armies.Append(&army);
    EXPECT_TRUE(armies.Remove(&army));
    EXPECT_FALSE(armies.Remove(&army));
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(1, 1);
    CQZFleetList fleets;
    fleets.Append(&fleet);
    EXPECT_TRUE(fleets.Contains(&fleet));
    EXPECT_TRUE(fleets.Remove(&fleet));
    EXPECT_TRUE(fleets.IsEmpty());
}

TEST_F(UnitLists, RoomForAnArmy)
{
    CQZLandUnit& army = Make<CQZLandUnit>(1, 6);
    CQZUnitList fleets;
    EXPECT_FALSE(fleets.CanLoadArmy(army));
    CQZNavalUnit& first = Fleet(1, 5, 1);
    CQZNavalUnit& second = Fleet(1, 2);
    fleets.Append(&Fleet(2, 10)); // someone else's room does not count
    fleets.Append(&first);
    fleets.Append(&second);
    // The first fleet has 5 - 1 = 4 left and the second 2, together just the 6 the army needs. An
    // exact fit is enough, and the room may be spread over several fleets.
    EXPECT_TRUE(fleets.CanLoadArmy(army));
    EXPECT_FLOAT_EQ(fleets.GetAvailableTPC(C(1)), 6);
    EXPECT_FLOAT_EQ(fleets.GetTPC(), 17);
    int battle = 0;
    // The address of a plain int is enough to stand for a battle. The fighting fleet's 2 no longer
    // count, which leaves 4 for an army of 6.
    second._pBattle = &battle;
    EXPECT_FALSE(fleets.CanLoadArmy(army));
}

TEST_F(UnitLists, RoomForSeveralArmiesOwnerByOwner)
{
    CQZUnitList armies;
    armies.Append(&Make<CQZLandUnit>(1, 3));
    armies.Append(&Make<CQZLandUnit>(1, 2));
    armies.Append(&Make<CQZLandUnit>(2, 4));
    CQZUnitList fleets;
    fleets.Append(&Fleet(1, 5));
    CQZNavalUnit& theirs = Fleet(2, 3);
    fleets.Append(&theirs);
    // Country 2's army of 4 does not fit in its fleet of 3, whatever country 1 has spare.
    fleets.Append(&Fleet(1, 10));
    // Country 1 needs 3 + 2 = 5 and has 15. Summed over both countries there would be room for 18
    // against a need of 9, so the answer is false only when owners are kept apart.
    EXPECT_FALSE(fleets.CanLoadArmies(armies));
    Capacity(theirs, 4);
    EXPECT_TRUE(fleets.CanLoadArmies(armies));
    EXPECT_EQ(armies.GetWeight(), 9);
    EXPECT_EQ(fleets.GetWeight(), 0);
}

TEST_F(UnitLists, AFleetsRoomIsItsShipsCapabilityInWholeDivisions)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(1, 2);
    for (CDivision* ship : fleet._Divisions)
        static_cast<CNavalDivision*>(ship)->_vTransportCapability = 1.6f;
    // The ships are added up before the fraction is dropped: 1.6 + 1.6 = 3.2 gives 3, where
    // cutting each ship first would give 2.
    EXPECT_EQ(fleet.GetTPC(), 3);
    auto* army = new CQZLandUnit;
    army->_nOwner = 1;
    army->_Divisions.Append(new CLandDivision);
    army->_Divisions.Append(new CLandDivision);
    fleet.LoadArmy(*army);
    EXPECT_EQ(fleet.GetUsedTPC(), 2);
    EXPECT_EQ(fleet.GetFreeCapacity(), 1);
}

TEST_F(UnitLists, ArmiesAboutToBoard)
{
    test_support::ProvinceRecords records;
    CProvince& sea = records[10];
    sea._nTopology = 5;
    test_support::SetNeighbours(sea, {{11, 0, 0}, {12, 0, 0}, {13, 0, 0}});
    for (int p : {11, 12, 13})
        records[p]._nTopology = 3;
    CQZLandUnit& boarding = Make<CQZLandUnit>(1, 3);
    boarding._Path.Append(10);
    CQZLandUnit& elsewhere = Make<CQZLandUnit>(1, 5);
    elsewhere._Path.Append(12);
    CQZLandUnit& foreign = Make<CQZLandUnit>(2, 7);
    foreign._Path.Append(10);
    CQZLandUnit& alsoBoarding = Make<CQZLandUnit>(1, 2);
    alsoBoarding._Path.Append(10);
    records[11]._Units.Append(&boarding);
    records[11]._Units.Append(&elsewhere);
    records[12]._Units.Append(&foreign);
    records[13]._Units.Append(&alsoBoarding);
    // 3 + 2, from two different neighbours of the sea: the army of 5 is bound for province 12, and
    // the army of 7 belongs to country 2.
    EXPECT_EQ(CQZUnitList::GetLoadingWeight(C(1), sea), 5);
    // The provinces refer to units that units_ owns, so their lists are emptied before the records
    // go out of scope.
    for (int p : {11, 12, 13})
        records[p]._Units.RemoveAll();
}

TEST_F(UnitLists, HostilityWithLentUnits)
{
    struct Case {
        const char* name;
        int aOwner, aController, bOwner, bController;
        std::vector<std::pair<int, int>> wars;
        bool enemy;
    };
    // A controller of 195 means the unit is not lent. In the third case countries 1 and 2 are at
    // peace, yet the units are enemies because b's lender, 3, is at war with a's owner, 1.
    const std::vector<Case> cases = {
        {"owners at war", 1, 195, 2, 195, {{1, 2}}, true},
        {"owners at peace", 1, 195, 2, 195, {}, false},
        {"b lent by a country at war with a's owner", 1, 195, 2, 3, {{1, 3}}, true},
        {"a lent by a country at war with b's owner", 1, 3, 2, 195, {{3, 2}}, true},
        {"both lent, lenders at war", 1, 3, 2, 4, {{3, 4}}, true},
        {"a lender that no longer exists is no lender", 1, 150, 2, 195, {}, false},
        {"195 records no lender, though that country exists", 1, 195, 2, 195, {{195, 2}}, false},
        {"the rebels fight everyone", 296, 195, 2, 195, {}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The countries last for the whole test, so a war from one case would otherwise carry over
        // into the next.
        for (auto& country : countries_) {
            for (int other = 0; other < kCountryCount; ++other)
                country->GetRelation(other)._bAtWar = false;
        }
        for (auto [a, b] : test.wars)
            War(a, b);
        CQZLandUnit& a = Make<CQZLandUnit>(test.aOwner, 1);
        a._nController = test.aController;
        CQZLandUnit& b = Make<CQZLandUnit>(test.bOwner, 1);
        b._nController = test.bController;
        EXPECT_EQ(a.IsEnemy(&b), test.enemy);
        CQZUnitList list;
        list.Append(&a);
        EXPECT_EQ(list.IsEnemy(&b), test.enemy);
        EXPECT_FALSE(list.IsEnemy(nullptr));
    }
}

TEST_F(UnitLists, StackQueries)
{
    War(1, 2);
    CQZUnitList stack;
    EXPECT_FALSE(stack.IsLand());
    EXPECT_FALSE(stack.InCombat());
    EXPECT_FALSE(stack.IsParticipating(&C(1)));
    stack.Append(&Fleet(2, 0));
    EXPECT_FALSE(stack.IsLand());
    stack.Append(&Make<CQZLandUnit>(2, 4));
    stack.Append(&Make<CQZLandUnit>(3, 2));
    EXPECT_TRUE(stack.IsLand());
    EXPECT_TRUE(stack.IsParticipating(&C(3)));
    EXPECT_FALSE(stack.IsParticipating(&C(1)));
    EXPECT_FALSE(stack.HasHQ(&C(2)));
    // Ships count like land divisions: 1 + 4 + 2. To country 1 only country 2's units are enemies,
    // 1 + 4 = 5, while country 3 is at war with nobody and gets 0.
    EXPECT_EQ(stack.GetUnitSize(), 7);
    EXPECT_EQ(stack.GetEnemyPower(C(1)), 5);
    EXPECT_EQ(stack.GetEnemyUnitSize(C(1)), 5);
    EXPECT_EQ(stack.GetEnemyPower(C(3)), 0);
}

TEST_F(UnitLists, TheTooltipShowsWhatTheCountrySees)
{
    C(1).SetName("Aland");
    C(2).SetName("Borea");
    C(3).SetName("Cyra");
    War(1, 2);
    CQZUnitList stack;
    CQZNavalUnit& fleet = Fleet(2, 0);
    fleet._Name = "Raiders";
    CQZLandUnit& army = Make<CQZLandUnit>(3, 1);
    army._Name = "Guard";
    (*army._Divisions.Head())->_vStrength = 0.5f;
    (*army._Divisions.Head())->_vElan = 80;
    CQZLandUnit& lent = Make<CQZLandUnit>(3, 0);
    lent._Name = "Lent";
    // Grouping follows the controller, so this army owned by Cyra is listed under Borea.
    lent._nController = 2;
    stack.Append(&fleet);
    stack.Append(&army);
    stack.Append(&lent);

    // Borea's enemy sees no fleet at sea: Cyra's army first, then Borea's lent army.
    const std::string infantry = CDivision::GetShortName(static_cast<TARQDivisionType>(0));
    const std::string enemy = stack.GetDetectedInfo(&C(1));
    // A strength of 0.5 shows as 50. The unit's line puts morale before strength, the division's
    // line strength before morale.
    EXPECT_EQ(enemy, "CYRA: 50\nGuard       (80/50)\n-  (50/80)  " + infantry +
                         "\nBOREA: 0\nLent       (0/0)");
    // A neutral sees the fleet, first in Borea's group.
    const std::string neutral = stack.GetDetectedInfo(&C(3));
    // The ship was given no type, so its line carries the short name of type 0. Finding the text
    // at position 0 shows that Borea's group comes first, as the fleet was added first.
    EXPECT_EQ(neutral.find("BOREA: 0\nRaiders       (0/0)\n-  (0/0)  " + infantry + "\nLent"), 0u)
        << neutral;
    // Retreating or fighting fleets, and every fleet without the fog of war, show.
    fleet._bRetreating = true;
    EXPECT_NE(std::string(stack.GetDetectedInfo(&C(1))).find("Raiders"), std::string::npos);
    fleet._bRetreating = false;
    // The flag is global, so it is switched off again before the later checks.
    gSessionCheats._bNoFOW = true;
    EXPECT_NE(std::string(stack.GetDetectedInfo(&C(1))).find("Raiders"), std::string::npos);
    gSessionCheats._bNoFOW = false;
    EXPECT_STREQ(CQZUnitList().GetDetectedInfo(&C(1)), "");
    // A commander of its own is named after the unit; the built-in one is not.
    CQZLeader commander;
    commander.SetName("Bold");
    army._pCommander = &commander;
    EXPECT_NE(std::string(stack.GetDetectedInfo(&C(1))).find("Guard (Bold)      (80/50)"),
              std::string::npos);
    // The commander is a local that ends with this test body, while the army lives on in units_
    // and must not keep pointing to it.
    army._pCommander = nullptr;
}

} // namespace
