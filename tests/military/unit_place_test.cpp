#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/timer_event.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "support/province_records.h"
#include "support/unit_places.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace unit_places;

namespace {

TEST_F(UnitPlaces, AFleetThatStopsInAPortLandsItsArmiesOnePassingThroughKeepsThem)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 2);
    fleet.SetInProvince(11);
    CQZLandUnit& army = Aboard(fleet, 3);
    EXPECT_TRUE(P(11)._Units.Contains(&fleet));
    EXPECT_EQ(army._nLocation, 0);

    fleet._Path.Append(11);
    fleet.SetInProvince(10);
    EXPECT_TRUE(P(10)._pPort->_Fleets.Contains(&fleet));
    EXPECT_FALSE(P(11)._Units.Contains(&fleet));
    EXPECT_EQ(fleet._nPort, 10);
    EXPECT_EQ(army._pFleet, &fleet);
    EXPECT_EQ(fleet._nStackPosition, 3);

    fleet._Path.RemoveAll();
    fleet.SetInProvince(11);
    fleet.SetInProvince(10);
    EXPECT_EQ(army._pFleet, nullptr);
    EXPECT_FALSE(fleet.HasTroopsOn());
    EXPECT_EQ(army._nLocation, 10);
    EXPECT_TRUE(P(10)._Units.Contains(&army));
    EXPECT_EQ(army._nPrevProv, 0);
    EXPECT_EQ(fleet._nStackPosition, 0);

    // Land without a port is no place for a fleet; the sea is none for an army.
    fleet.SetInProvince(14);
    EXPECT_EQ(fleet._nLocation, 10);
    army.SetInProvince(11);
    EXPECT_EQ(army._nLocation, 10);
    units_.push_back(std::unique_ptr<CQZUnit>(&army));
}

TEST_F(UnitPlaces, ArmiesBoardAndTheFleetTakesThemAlongWhenItGoes)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    static_cast<CNavalDivision*>(*fleet._Divisions.Head())->_vTransportCapability = 4;
    fleet.SetInProvince(11);
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 3);
    army.SetInProvince(13);
    EXPECT_TRUE(army.CanLoadTo(P(11)));
    EXPECT_FALSE(army.CanLoadTo(P(12))); // not beside it
    // Another army of the owner about to board takes the room first.
    CQZLandUnit& other = Make<CQZLandUnit>(kUs, 2);
    other.SetInProvince(13);
    other._Path.Append(11);
    EXPECT_FALSE(army.CanLoadTo(P(11)));
    other._Path.RemoveAll();

    army.SetInProvince(11, &fleet);
    EXPECT_EQ(army._pFleet, &fleet);
    EXPECT_EQ(army._nLocation, 0);
    EXPECT_FALSE(P(13)._Units.Contains(&army));
    EXPECT_EQ(army.GetProvinceUnitList(), fleet._pArmies.get());

    // The fleet's end takes the army with it: the test's list lets it go.
    for (auto& unit : units_) {
        if (unit.get() == &army)
            unit.release();
    }
    for (auto& unit : units_) {
        if (unit.get() == &fleet)
            unit.reset();
    }
    EXPECT_TRUE(P(11)._Units.IsEmpty());
}

TEST_F(UnitPlaces, ArmiesLandWhereTheirOwnerMayGo)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    EXPECT_FALSE(fleet.CanUnload(P(13))); // nothing aboard
    Aboard(fleet, 1);
    struct Case {
        int controller;
        bool may;
    };
    for (const Case test :
         {Case{0, true}, Case{kUs, true}, Case{kEnemy, true}, Case{kNeutral, false}}) {
        SCOPED_TRACE(test.controller);
        P(13).InitController(test.controller);
        EXPECT_EQ(fleet.CanUnload(P(13)), test.may);
    }
    // Without a province named: any beside the fleet.
    P(10).InitController(kNeutral);
    EXPECT_FALSE(fleet.CanUnload());
    P(13).InitController(kEnemy);
    EXPECT_TRUE(fleet.CanUnload());
    EXPECT_FALSE(fleet.CanUnload(P(14))); // not beside the fleet
    P(13).InitController(0);
    fleet._Path.Append(12);
    EXPECT_FALSE(fleet.CanUnload());
}

TEST_F(UnitPlaces, AttritionAtSea)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 4);
    fleet.SetInProvince(12);
    EXPECT_FLOAT_EQ(fleet.GetAttritionValue(), 0);
    fleet._Path.Append(11);
    EXPECT_FLOAT_EQ(fleet.GetAttritionValue(), 0.01f);
    // Beside a province of the owner, or in port, nothing wears off.
    P(10).SetOwner(kNeutral);
    EXPECT_FLOAT_EQ(fleet.GetAttritionValue(P(11)), 0.01f);
    P(13).SetOwner(kUs);
    EXPECT_FLOAT_EQ(fleet.GetAttritionValue(P(11)), 0);
    EXPECT_FLOAT_EQ(fleet.GetAttritionValue(P(10)), 0);
    CQZNavalUnit& empty = Make<CQZNavalUnit>(kUs, 0);
    empty._Path.Append(11);
    EXPECT_FLOAT_EQ(empty.GetAttritionValue(P(12)), 0);

    // An army: the weight of the armies standing with it, a hundredth a division.
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 3);
    army.SetInProvince(14);
    Make<CQZLandUnit>(kEnemy, 2).SetInProvince(14);
    EXPECT_FLOAT_EQ(army.GetAttritionValue(), 0.05f);
}

TEST_F(UnitPlaces, FleetsRetreatToTheSeaOrAFriendlyPortBeside)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    EXPECT_TRUE(fleet.CanRetreatTo(12));
    EXPECT_TRUE(fleet.CanRetreatTo(10));
    EXPECT_FALSE(fleet.CanRetreatTo(13)); // land without a port
    EXPECT_FALSE(fleet.CanRetreatTo(14)); // not beside
    EXPECT_FALSE(fleet.CanRetreatTo(0));
    P(10).InitController(kNeutral);
    EXPECT_FALSE(fleet.CanRetreatTo(10));
}

TEST_F(UnitPlaces, AnArrivalEndsAMoveOrderButNotAFeint)
{
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(13);
    army._nPrevProv = 13;
    army._nTask = 1;
    army.SetInProvince(14);
    EXPECT_EQ(army._nTask, 0);
    army._nTask = 2;
    army.SetInProvince(10);
    EXPECT_EQ(army._nTask, 2);
    EXPECT_TRUE(P(10)._Units.Contains(&army));
    EXPECT_FALSE(P(14)._Units.Contains(&army));
}

TEST_F(UnitPlaces, ArmiesFallBackToTheBestNeighbourTheirSideHolds)
{
    // 20 has the neighbours 22, 23 and 21 in that order; only 21 borders 24, the army's
    // previous province.
    for (int p = 20; p <= 24; ++p) {
        P(p)._nTopology = 3;
        P(p).SetOwner(kUs);
        P(p).InitController(kUs);
    }
    Link(20, 22);
    Link(20, 23);
    Link(20, 21);
    Link(21, 24);
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(20);
    army._nPrevProv = 24;
    EXPECT_EQ(army.GetRetreatProvinceID(), 22); // a defender: the first of equal scores
    int battle = 0;
    army._pBattle = &battle;
    army._bAttacker = true;
    EXPECT_EQ(army.GetRetreatProvinceID(), 21); // an attacker: back towards where it came from
    P(21).InitController(kEnemy);
    EXPECT_EQ(army.GetRetreatProvinceID(), 0);
    // The previous province itself scores higher; the enemy's land is no refuge.
    army._bAttacker = false;
    army._nPrevProv = 23;
    EXPECT_EQ(army.GetRetreatProvinceID(), 23);
    EXPECT_TRUE(army.CanRetreatTo(21)); // at war with its owner: open, though no refuge
    P(22).SetOwner(kNeutral);
    P(22).InitController(kNeutral);
    EXPECT_FALSE(army.CanRetreatTo(22));
    EXPECT_FALSE(army.CanRetreatTo(24)); // not beside it
    army._nOwner = kRebels;
    EXPECT_EQ(army.GetRetreatProvinceID(), 0);
    EXPECT_FALSE(army.CanRetreatTo(23));
    army._pBattle = nullptr;
}

TEST_F(UnitPlaces, ArmiesFallBackTowardsLargerAreasAndOnPoorRoadsOnlyAtHome)
{
    // The army stands in the enemy's 20; beside it lie 21 alone and 22, which 23 and 24 join
    // in one area.
    for (int p = 20; p <= 24; ++p) {
        const int owner = p == 20 ? kEnemy : kUs;
        P(p)._nTopology = 3;
        P(p).SetOwner(owner);
        P(p).InitController(owner);
        countries_[static_cast<size_t>(owner - 1)]->_ControlledProvinces.Append(p);
    }
    Link(20, 21);
    Link(20, 22);
    Link(22, 23);
    Link(22, 24);
    CQZCountry& us = *countries_[0];
    us._nCapital = 23;
    CQZOwnerArea::InitAllOwnerAreas();
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(20);
    EXPECT_EQ(army.GetRetreatProvinceID(), 22); // 3 + 199 + 10 against 1 + 199 + 10
    // Below 0.33 infrastructure a province outside the home area scores that alone.
    P(21)._nRailroadLevel = -1;
    P(22)._nRailroadLevel = -1;
    EXPECT_EQ(army.GetRetreatProvinceID(), 22);
    us._nCapital = 21;
    EXPECT_EQ(army.GetRetreatProvinceID(), 21);
}

TEST_F(UnitPlaces, InBattleAnArmyDrawsOnItsOwnLandBesideOrAnAllysHomeArea)
{
    // The army stands in the enemy's 20 with 21 beside it; 22 lies apart.
    struct Case {
        const char* name;
        CQZCountryID controller; // of 21
        bool areas;
        bool allied;        // the neutral country counts us its ally
        int neutralCapital; // 21 or 22
        bool supplied;
    };
    const Case cases[] = {
        {"our land beside", kUs, true, false, 22, true},
        {"our land in no area", kUs, false, false, 22, false},
        {"an ally's home area beside", kNeutral, true, true, 21, true},
        {"an ally's land outside its home area", kNeutral, true, true, 22, false},
        {"a home area of no ally", kNeutral, true, false, 21, false},
        {"the enemy beside", kEnemy, true, false, 22, false},
    };
    for (int p : {20, 21, 22})
        P(p)._nTopology = 3;
    P(20).SetOwner(kEnemy);
    P(20).InitController(kEnemy);
    P(22).InitController(kNeutral);
    Link(20, 21);
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(20);
    CQZCountry& neutral = *countries_[kNeutral - 1];
    int battle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& country : countries_)
            country->_ControlledProvinces.RemoveAll();
        countries_[kEnemy - 1]->_ControlledProvinces.Append(20);
        neutral._ControlledProvinces.Append(22);
        P(21).InitController(c.controller);
        countries_[static_cast<size_t>(c.controller - 1)]->_ControlledProvinces.Append(21);
        neutral._nCapital = c.neutralCapital;
        neutral.GetRelation(kUs)._bAllied = c.allied;
        if (c.areas)
            CQZOwnerArea::InitAllOwnerAreas();
        army._pBattle = nullptr;
        EXPECT_FALSE(army.HasSupply());
        army._pBattle = &battle;
        EXPECT_EQ(army.HasSupply(), c.supplied);
        army._pBattle = nullptr;
        CQZOwnerArea::CleanupAllOwnerAreas();
    }
}

TEST_F(UnitPlaces, AFleetCountsItsMonthsAtSeaUntilItEntersAPort)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    (*fleet._Divisions.Head())->_vStrength = 100;
    CQZTimerEvent month(CQZEVT_TIMER_MONTH, ALLID, CDate());
    fleet.SetInProvince(10);
    fleet.Update(&month);
    EXPECT_EQ(fleet.GetMonthsAtSea(), 0);
    fleet.SetInProvince(11);
    for (int i = 0; i < 13; ++i)
        fleet.Update(&month);
    fleet.SetInProvince(12);
    EXPECT_EQ(fleet.GetMonthsAtSea(), 13); // sailing on at sea
    fleet.SetInProvince(11);
    fleet.SetInProvince(10);
    EXPECT_EQ(fleet.GetMonthsAtSea(), 0);
}

TEST_F(UnitPlaces, FleetsFallBackTowardsTheOwnersNearestPort)
{
    P(10)._pPort->_Position = CPoint(100, 100);
    P(10)._UnitPoint = CPoint(100, 90);
    P(12)._UnitPoint = CPoint(900, 900);
    P(11)._UnitPoint = CPoint(500, 500);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    EXPECT_EQ(fleet.GetRetreatProvinceID(), 10);
    // Without a port of its own it goes wherever it may, at random: here only to 12.
    P(10).InitController(kNeutral);
    EXPECT_EQ(fleet.GetRetreatProvinceID(), 12);
}

TEST_F(UnitPlaces, WhereUnitsMayGo)
{
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(14);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    fleet.SetInProvince(11);
    struct Case {
        const char* name;
        int owner, controller;
        bool army, fleetToPort, move;
    };
    // Province 13 held as given; the fleet's case is province 10's port held the same way.
    const Case cases[] = {
        {"ours", kUs, kUs, true, true, true},
        {"the enemy's", kEnemy, kEnemy, true, false, true},
        {"a neutral's", kNeutral, kNeutral, false, false, false},
        {"nobody's", 0, 0, true, false, false},
        {"a neutral's that we hold", kNeutral, kUs, true, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        P(13).SetOwner(test.owner);
        P(13).InitController(test.controller);
        P(10).SetOwner(test.owner);
        P(10).InitController(test.controller);
        EXPECT_EQ(army.HaveAccess(P(13)), test.army);
        EXPECT_EQ(army.CanMoveTo(13), test.move);
        EXPECT_EQ(fleet.HaveAccess(P(10)), test.fleetToPort);
    }
    // A neutral's land is open to an army standing in that neutral's land already.
    P(14).SetOwner(kNeutral);
    P(13).SetOwner(kNeutral);
    P(13).InitController(kNeutral);
    EXPECT_TRUE(army.HaveAccess(P(13)));
    // Our own land is not friendly while an enemy stands in it, yet still ours to enter.
    P(13).SetOwner(kUs);
    P(13).InitController(kUs);
    Make<CQZLandUnit>(kEnemy, 1).SetInProvince(13);
    EXPECT_FALSE(army.IsFriendly(P(13)));
    EXPECT_TRUE(army.HaveAccess(P(13)));
    // Fleets may make for the sea; armies may not.
    EXPECT_TRUE(fleet.CanMoveTo(12));
    EXPECT_FALSE(army.CanMoveTo(11));
    EXPECT_TRUE(fleet.HaveAccess(P(12)));
}

TEST_F(UnitPlaces, WhoMayBeOrderedToMove)
{
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    EXPECT_FALSE(army.CanMove()); // no morale yet
    EXPECT_TRUE(fleet.CanMove()); // fleets move without
    (*army._Divisions.Head())->_vElan = 1;
    EXPECT_TRUE(army.CanMove());
    army._bRetreating = true;
    EXPECT_FALSE(army.CanMove());
    army._bRetreating = false;
    int battle = 0;
    army._pBattle = &battle;
    EXPECT_FALSE(army.CanMove());
    army._pBattle = nullptr;
    EXPECT_FALSE(Make<CQZNavalUnit>(kUs, 0).CanMove());
    // For sure: a path found as well.
    army.SetInProvince(14);
    EXPECT_TRUE(army.CanMoveToForSure(10));
    EXPECT_FALSE(army.CanMoveToForSure(13)); // no way by land
}

TEST_F(UnitPlaces, StacksAndTheSelection)
{
    CQZLandUnit& first = Make<CQZLandUnit>(kUs, 2);
    CQZLandUnit& second = Make<CQZLandUnit>(kUs, 1);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 3);
    first.SetInProvince(13);
    second.SetInProvince(13);
    fleet.SetInProvince(11);
    for (CQZUnit* unit : {static_cast<CQZUnit*>(&first), static_cast<CQZUnit*>(&second)}) {
        for (CDivision* division : unit->_Divisions) {
            division->_vStrength = 0.5f;
            division->_vElan = 60;
        }
    }
    (*first._Divisions.Head())->_vElan = 90;
    CQZUnitList stack;
    stack.Append(&first);
    stack.Append(&second);
    EXPECT_EQ(stack.GetProvince(), &P(13));
    EXPECT_EQ(stack.GetTotalLandSize(), 3);
    EXPECT_FLOAT_EQ(stack.GetTotalStrength(), 1.5f);
    EXPECT_FLOAT_EQ(stack.GetTotalVisibleStrength(), 150);
    EXPECT_FLOAT_EQ(stack.GetAverageElan(), (75 + 60) / 2.0f);
    stack.Append(&fleet);
    EXPECT_EQ(stack.GetProvince(), nullptr); // two provinces
    EXPECT_EQ(stack.GetTotalLandSize(), 3);
    EXPECT_EQ(stack.GetTotalSize(), 6);
    EXPECT_EQ(CQZUnitList().GetProvince(), nullptr);
    EXPECT_TRUE(CQZUnitList().CanUnloadTo(P(13)));
    EXPECT_FALSE(stack.CanUnloadTo(P(13))); // the fleet carries nobody

    {
        CQZSelectedUnitList selection;
        EXPECT_FALSE(selection.InSameProvince());
        selection.SelectUnit(&first);
        selection.SelectUnit(&first);
        selection.SelectUnit(&second);
        EXPECT_EQ(selection.GetSize(), 2);
        EXPECT_TRUE(first._bSelected);
        EXPECT_TRUE(selection.InSameProvince());
        selection.SelectUnit(&fleet);
        EXPECT_FALSE(selection.InSameProvince());
        selection.DeSelectUnit(&fleet);
        EXPECT_FALSE(fleet._bSelected);
    }
    // A selection that goes deselects its units.
    EXPECT_FALSE(first._bSelected);
    EXPECT_FALSE(second._bSelected);
}

} // namespace

namespace {

class UnitOwners : public UnitPlaces {};

TEST_F(UnitOwners, ANewOwnerTakesTheUnitItsLeadersAndDivisions)
{
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 2);
    army._nController = 7; // a lender that exists no longer
    CQZLeader commander;
    army._pCommander = &commander;
    army.Retreat(0);
    EXPECT_EQ(army._FlagFile, "gfx\\map\\flags\\flag_retreat.bmp");
    army.SetCountry(countries_[2].get());
    EXPECT_EQ(army._nOwner, kNeutral);
    EXPECT_EQ(army._nController, kNoController);
    EXPECT_EQ(commander._nCountry, kNeutral);
    for (CDivision* division : army._Divisions)
        EXPECT_EQ(division->_pCountry, countries_[2].get());
    EXPECT_EQ(army._FlagFile, CQZCountry::GetFlagName(kNeutral));
    army._pCommander = nullptr;

    // Without a commander of its own the built-in leader commands: a general for armies, an
    // admiral for fleets, of the owner.
    CQZLeader* builtIn = army.GetCommander();
    EXPECT_EQ(builtIn, &army._BuiltInLeader);
    EXPECT_EQ(builtIn->_nCategory, kGeneral);
    EXPECT_EQ(builtIn->_nCountry, kNeutral);
    EXPECT_STREQ(builtIn->GetPictureName(), "gfx\\interface\\generals\\noname.bmp");
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kEnemy, 1);
    fleet.SetCountry(countries_[0].get());
    EXPECT_EQ(fleet.GetCommander()->_nCategory, kAdmiral);
    EXPECT_EQ(fleet._nOwner, kUs);
}

// The count of units serving under each country follows every write of a controller, an owner's
// change that drops the lender and the unit's end; the foreign ministers skip their search for
// lent armies on it.
TEST_F(UnitOwners, EveryUnitServingUnderACountryIsCountedUntilItLeavesOrGoes)
{
    const int seven = CQZUnitController::UnitsHolding(7);
    const int eight = CQZUnitController::UnitsHolding(8);
    auto lent = std::make_unique<CQZLandUnit>();
    lent->_nController = 7;
    lent->_nController = 7;
    EXPECT_EQ(CQZUnitController::UnitsHolding(7), seven + 1);
    lent->_nController = 8;
    EXPECT_EQ(CQZUnitController::UnitsHolding(7), seven);
    EXPECT_EQ(CQZUnitController::UnitsHolding(8), eight + 1);
    lent.reset();
    EXPECT_EQ(CQZUnitController::UnitsHolding(8), eight);

    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army._nController = 7; // a lender that exists no longer
    EXPECT_EQ(CQZUnitController::UnitsHolding(7), seven + 1);
    army.SetCountry(countries_[2].get());
    EXPECT_EQ(CQZUnitController::UnitsHolding(7), seven);
    // Numbers outside the countries are held by no unit that anyone asks about.
    army._nController = -4;
    EXPECT_EQ(CQZUnitController::UnitsHolding(-4), 0);
    army._nController = kCountryCount;
    EXPECT_EQ(CQZUnitController::UnitsHolding(kCountryCount), 0);
}

TEST_F(UnitOwners, UpkeepIsTheDivisionsCostTimesTheMaintenanceShare)
{
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 2);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 1);
    for (CQZUnit* unit : {static_cast<CQZUnit*>(&army), static_cast<CQZUnit*>(&fleet)}) {
        for (CDivision* division : unit->_Divisions) {
            division->_vStrength = 100;
            division->_vSupplyConsumption = 3;
        }
    }
    countries_[0]->_vLandMaintenance = 0.5f;
    countries_[0]->_vNavalMaintenance = 1.0f;
    EXPECT_FLOAT_EQ(army.GetMaintenanceCost(), 6 * 0.5f / 30);
    EXPECT_FLOAT_EQ(fleet.GetMaintenanceCost(), 3 * 1.0f / 30);
}

TEST_F(UnitOwners, ColonialWarsOpenTheEnemysColonies)
{
    // At war with the neutral, but not in a full war: its land is friendly only in a colony.
    countries_[0]->GetRelation(kNeutral)._bAtWar = true;
    CQZLandUnit& army = Make<CQZLandUnit>(kUs, 1);
    army.SetInProvince(14);
    P(13).SetOwner(kNeutral);
    P(13).InitController(kNeutral);
    EXPECT_FALSE(army.IsFriendly(P(13)));
    CState colony;
    colony._bColony = true;
    P(13)._pState = &colony;
    EXPECT_TRUE(army.IsFriendly(P(13)));
    colony._bColony = false;
    EXPECT_FALSE(army.IsFriendly(P(13)));
    countries_[2]->_bPrimitive = true;
    EXPECT_TRUE(army.IsFriendly(P(13)));
    P(13)._pState = nullptr;
}

TEST_F(UnitOwners, ShipsSailFromPortToPortWithinTheirRange)
{
    P(11)._CityPoint = CPoint(0, 0);
    P(12)._CityPoint = CPoint(300, 400);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(kUs, 2);
    for (CDivision* division : fleet._Divisions)
        static_cast<CNavalDivision*>(division)->_vRange = 600;
    static_cast<CNavalDivision*>(*fleet._Divisions.Tail())->_vRange = 400;
    fleet.SetInProvince(11);
    fleet.SetInProvince(12);
    EXPECT_FLOAT_EQ(fleet.GetMaxTravelled(), 5);
    EXPECT_FLOAT_EQ(fleet.GetRange(), 4);
    EXPECT_TRUE(fleet.IsOutOfRange());
    fleet.SetInProvince(11);
    fleet.SetInProvince(10);
    EXPECT_FLOAT_EQ(fleet.GetMaxTravelled(), 0);
    EXPECT_FALSE(fleet.IsOutOfRange());
}

} // namespace
