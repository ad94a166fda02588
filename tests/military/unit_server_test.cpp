#include "ai/ai.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "support/province_records.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUs = 1;
constexpr int kThem = 2;

// An army or fleet that moves at the pace it is given: one day a province at speed 1.
template <class Base>
class Paced : public Base {
public:
    float GetMovementSpeed(CProvince&) override { return this->_vSpeed; }
};
using Army = Paced<CQZLandUnit>;
using Fleet = Paced<CQZNavalUnit>;

// One row of provinces, numbered from 1: '.' our land, '~' sea. Neighbours stand side by side;
// the host's unit server answers the orders and the clock starts on 1 January 1836.
class UnitServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        // A step costs 1: a day at speed 1.
        for (double& cost : CTerrain::TopologyMoveCost)
            cost = 1.0 / 15;
        for (double& cost : CTerrain::VegetationMoveCost)
            cost = 0;
        for (int n : {kUs, kThem}) {
            // We are run by the computer.
            if (n == kUs)
                countries_.push_back(std::make_unique<CQZAI>(n));
            else
                countries_.push_back(std::make_unique<CQZCountry>(n));
            CQZCountry::_pCountry[n] = countries_.back().get();
        }
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        gpServer = new CQZServer;
        gGlobal._pUnitServer = new CQZUnitServer;
        Build("..........~~");
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        for (int i = 0; i < kProvinceCount; ++i)
            P(i)._Units.RemoveAll();
        // Armies first: they leave the fleets that carry them.
        for (auto& unit : units_) {
            if (unit != nullptr && unit->isLandUnit())
                unit.reset();
        }
        units_.clear();
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        countries_.clear();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }

    void Build(const std::string& row)
    {
        const int n = static_cast<int>(row.size());
        for (int i = 0; i < n; ++i) {
            CProvince& p = P(i + 1);
            p._nTopology = row[i] == '~' ? 5 : 3;
            p._nVegetation = 4;
            p._nArea = row[i] == '~' ? kSeaArea : 1;
            p._UnitPoint = CPoint(i * 256, 0);
            if (row[i] != '~') {
                p.SetOwner(kUs);
                p.InitController(kUs);
            }
        }
        records_->LinkInARow(n);
    }

    template <class Unit>
    Unit& Make(int province, int divisions, float speed = 1, float capacity = 0)
    {
        auto unit = std::make_unique<Unit>();
        unit->_nOwner = kUs;
        unit->_vSpeed = speed;
        unit->Create(DynamicID(CQZID{5000, static_cast<unsigned long>(units_.size() + 1)}));
        for (int i = 0; i < divisions; ++i) {
            CDivision* division = nullptr;
            if (unit->isNavalUnit()) {
                auto* ship = new CNavalDivision;
                ship->_nType = TARQDivisionType(23);
                ship->_vTransportCapability = capacity;
                division = ship;
            } else {
                division = new CLandDivision;
            }
            division->_pUnit = unit.get();
            unit->_Divisions.Append(division);
        }
        unit->SetInProvince(province);
        Unit& result = *unit;
        units_.push_back(std::move(unit));
        return result;
    }

    static void Order(CQZUnit& unit, int province, bool replace = true, CDate start = CDate())
    {
        CQZUnitList list;
        list.Append(&unit);
        list.AddMovementTo(province, start, replace);
    }

    // Runs the days up to the date, one at a time, everything due each day.
    void RunTo(const CDate& date)
    {
        while (!(gpTimer->_Date > date)) {
            gEventScheduler.ProcessAll();
            if (gpTimer->_Date == date)
                break;
            gpTimer->_Date.AddDays(1);
        }
    }
    static CDate Day(int day) { return CDate(day, 0, 1836); }

    // The day each province is entered, recorded while the days run.
    std::vector<std::pair<int, int>> Track(CQZUnit& unit, int lastDay)
    {
        std::vector<std::pair<int, int>> entered;
        int at = unit._nLocation;
        for (int day = gpTimer->_Date.GetDayNumber() - Day(0).GetDayNumber(); day <= lastDay;
             ++day) {
            gpTimer->_Date = Day(day);
            gEventScheduler.ProcessAll();
            if (unit._nLocation != at) {
                at = unit._nLocation;
                entered.emplace_back(at, day);
            }
        }
        return entered;
    }

    // Whether the unit still exists: a destroyed one is deleted by the day's events.
    static bool Alive(const DynamicID& id)
    {
        return CQZDynamicObject::GetObjectFromID(id) != nullptr;
    }
    // A unit the game deleted is no longer the test's to delete.
    void Forget(const CQZUnit* deleted)
    {
        for (auto& unit : units_) {
            if (unit.get() == deleted)
                (void)unit.release();
        }
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

using Steps = std::vector<std::pair<int, int>>;

TEST_F(UnitServerTest, AnOrderMarchesStepByStepOnTheHostsDates)
{
    Army& army = Make<Army>(1, 1, 0.5f); // two days a province
    army.ShowRetreatFlag();
    Order(army, 4);
    EXPECT_NE(army._nDirection, 10); // turned towards its next province
    EXPECT_EQ(army._nTask, 1);
    EXPECT_EQ(army._nTaskProv, 4);
    EXPECT_EQ(army.GetFinalDestinationTime(), Day(6));
    EXPECT_EQ(Track(army, 10), (Steps{{2, 2}, {3, 4}, {4, 6}}));
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(army._nPrevProv, 3);
    EXPECT_EQ(army.GetFinalDestinationTime(), Day(10));
    // Arrived in its own land: standing, under its own flag.
    EXPECT_EQ(army._nDirection, 10);
    EXPECT_FALSE(army._bRetreatFlag);
}

TEST_F(UnitServerTest, TimingRules)
{
    struct Case {
        const char* name;
        float speed;
        int startDay; // the order's start date, -1 for none
        Steps expected;
    };
    const Case cases[] = {
        {"a step of 0 days takes 1", 4.0f, -1, {{2, 1}, {3, 2}}},
        {"an order dated in the future departs then", 1.0f, 5, {{2, 6}, {3, 7}}},
        {"a start date of today departs today", 1.0f, 0, {{2, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gEventScheduler.Erase();
        gpTimer->_Date = Day(0);
        Army& army = Make<Army>(1, 1, c.speed);
        Order(army, 3, true, c.startDay < 0 ? CDate() : Day(c.startDay));
        EXPECT_EQ(Track(army, 12), c.expected);
    }
}

TEST_F(UnitServerTest, ReplacingOrders)
{
    Army& army = Make<Army>(1, 1, 0.25f); // four days a province
    Order(army, 4);
    gpTimer->_Date = Day(2);
    gEventScheduler.ProcessAll();
    // The new path starts with the province already aimed at: the step keeps its date.
    Order(army, 3);
    EXPECT_EQ(army._ArrivalDate, Day(4));
    EXPECT_EQ(Track(army, 20), (Steps{{2, 4}, {3, 8}}));

    // Ordered back to where it stands while moving, it stops there.
    Order(army, 1);
    EXPECT_FALSE(army._Path.IsEmpty());
    EXPECT_NE(army._pPendingArrival, nullptr);
    Order(army, 3);
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(army._pPendingArrival, nullptr);
    EXPECT_EQ(Track(army, 40), (Steps{}));
    EXPECT_EQ(army._nLocation, 3);
}

TEST_F(UnitServerTest, AppendedLegsAndPatrols)
{
    Army& army = Make<Army>(3, 1, 1.0f);
    Order(army, 4);
    Order(army, 5, false);
    EXPECT_EQ(army._Path.GetSize(), 2);
    EXPECT_EQ(Track(army, 2), (Steps{{4, 1}, {5, 2}}));

    Army& patrol = Make<Army>(1, 1, 1.0f);
    patrol._bPatrol = true;
    Order(patrol, 2);
    EXPECT_EQ(Track(patrol, 6), (Steps{{2, 3}, {1, 4}, {2, 5}, {1, 6}}));
}

TEST_F(UnitServerTest, ABattleWinnerArrivesTheDaysItStillOwed)
{
    Army& army = Make<Army>(1, 1, 0.1999f); // five days
    Order(army, 2);
    gpTimer->_Date = Day(3);
    gEventScheduler.ProcessAll();
    // The battle stopped it after three days of marching; it is won today.
    CQZUnitServer::RemoveScheduledUnitMoves(&army);
    army._Path.RemoveAll();
    army._nResumeProv = 2;
    army._nResumeDays = 3;
    gpTimer->_Date = Day(10);
    gGlobal._pUnitServer->ScheduleRestartedMove(&army);
    EXPECT_EQ(Track(army, 20), (Steps{{2, 12}}));
}

TEST_F(UnitServerTest, ArmiesBoardTheRoomiestFleetOfTheirOwnAgent)
{
    // Land 1 to 10, sea 11 and 12: the army beside the sea boards there.
    Army& army = Make<Army>(10, 2);
    Fleet& small = Make<Fleet>(11, 1, 1, 3);
    Fleet& large = Make<Fleet>(11, 1, 1, 5);
    Fleet& other = Make<Fleet>(11, 1, 1, 9);
    other._nOwner = kThem;
    Order(army, 11);
    Track(army, 3);
    EXPECT_EQ(army._pFleet, &large);
    EXPECT_TRUE(large._pArmies->Contains(&army));

    // Our country is run by the computer: only its own agent's fleets take the army.
    Army& second = Make<Army>(10, 1);
    second._AgentID = CQZID(7001, 1);
    small._AgentID = CQZID(7001, 1);
    gpTimer->_Date = Day(0);
    gEventScheduler.Erase();
    Order(second, 11);
    Track(second, 3);
    EXPECT_EQ(second._pFleet, &small);

    // Under a human country's control any fleet of ours takes it.
    Army& third = Make<Army>(10, 1);
    third._AgentID = CQZID(7001, 2);
    countries_[0]->_bControl[kThem] = 1;
    gpTimer->_Date = Day(0);
    gEventScheduler.Erase();
    Order(third, 11);
    Track(third, 3);
    EXPECT_EQ(third._pFleet, &large);
}

TEST_F(UnitServerTest, ArmiesStayWhereNoFleetHasRoom)
{
    Army& army = Make<Army>(10, 3);
    Make<Fleet>(11, 1, 1, 2);
    Order(army, 11);
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(Track(army, 3), (Steps{}));
    // Sea that borders no land takes no army either.
    Make<Fleet>(12, 1, 1, 9);
    Order(army, 12);
    EXPECT_TRUE(army._Path.IsEmpty());
    // Our country is run by the computer: room on fleets of another agent is none for the army.
    Army& agents = Make<Army>(10, 1);
    agents._AgentID = CQZID(7001, 1);
    Make<Fleet>(11, 1, 1, 9)._AgentID = CQZID(7001, 2);
    Order(agents, 11);
    EXPECT_TRUE(agents._Path.IsEmpty());
    EXPECT_EQ(Track(agents, 3), (Steps{}));
    EXPECT_EQ(agents._pFleet, nullptr);
}

// Our country is run by the computer, so an army boards only its own agent's fleets. Its agent's
// fleet sails off before it arrives, leaving another agent's with room: it must not keep a step
// that no arrival ends (a save writes the step with its date and a load schedules that arrival,
// so such a game would go on otherwise once reloaded), nor set off for that sea again and again.
// An advancing army stops; a retreating one has no way left, the other fleet's room being none
// for it, and is destroyed.
TEST_F(UnitServerTest, AnArmyWhoseAgentsFleetSailedKeepsNoStepAndDoesNotTryAgain)
{
    // The sea costs 8: an army boards in two days, a fleet of speed 8 sails on in one.
    CTerrain::TopologyMoveCost[5] = 8.0 / 15;
    for (const bool retreating : {false, true}) {
        SCOPED_TRACE(retreating ? "retreating" : "advancing");
        gpTimer->_Date = Day(0);
        gEventScheduler.Erase();
        Army& army = Make<Army>(10, 1);
        army._AgentID = CQZID(7001, 1);
        const DynamicID id = army.GetID();
        Fleet& own = Make<Fleet>(11, 1, 8, 9);
        own._AgentID = CQZID(7001, 1);
        Fleet& other = Make<Fleet>(11, 1, 1, 9);
        other._AgentID = CQZID(7001, 2);
        if (retreating) {
            army.Retreat(0);
            gGlobal._pUnitServer->handleUnitAddDestination(&army, 11, true, CDate());
        } else {
            Order(army, 11);
        }
        ASSERT_FALSE(army._Path.IsEmpty());
        Order(own, 12);
        int departures = 0;
        for (int day = 0; day <= 12 && Alive(id); ++day) {
            gpTimer->_Date = Day(day);
            gEventScheduler.ProcessAll();
            if (!Alive(id))
                break;
            EXPECT_EQ(army._pFleet, nullptr) << "day " << day;
            if (army._Path.IsEmpty())
                continue;
            ASSERT_NE(army._pPendingArrival, nullptr) << "day " << day;
            EXPECT_EQ(army._pPendingArrival->GetDueDate(), army._ArrivalDate) << "day " << day;
            departures += army._DepartureDate == Day(day) ? 1 : 0;
        }
        EXPECT_EQ(own._nLocation, 12);
        EXPECT_FALSE(other._pArmies->Contains(&army));
        EXPECT_LE(departures, 1);
        EXPECT_EQ(Alive(id), !retreating);
        if (Alive(id)) {
            EXPECT_TRUE(army._Path.IsEmpty());
            EXPECT_EQ(army._nLocation, 10);
        } else {
            Forget(&army);
        }
        for (int province : {10, 11, 12})
            P(province)._Units.RemoveAll();
    }
}

TEST_F(UnitServerTest, AStepIntoLandThatClosedCancelsTheMove)
{
    Army& army = Make<Army>(1, 1, 0.5f);
    Order(army, 4);
    P(2).SetOwner(kThem);
    P(2).InitController(kThem);
    Track(army, 6);
    EXPECT_EQ(army._nLocation, 1);
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(army._nTask, 0);
}

// The mark that a unit's task is active goes through the host's unit server to the unit on
// every machine: 220 sets it and keeps the task of the last order, 221 (the time menu's, and
// every order of a selection) clears it.
TEST_F(UnitServerTest, TheTaskMarkPassesThroughTheServerToTheUnit)
{
    Army& army = Make<Army>(1, 1);
    const auto request = [](CQZEvtType type, const CQZID& unit) {
        ProcessToHostEvent(new CQZIdentityEvent(type, UNIT_SERVER, unit));
    };
    Order(army, 4);
    request(CQZEVT_SET_TASK_ACTIVE, army.GetID());
    EXPECT_TRUE(army._bTaskSaved);
    EXPECT_EQ(army._nSavedTask, 1);
    EXPECT_EQ(army._nSavedTaskProv, 4);

    request(CQZEVT_CLEAR_TASK_ACTIVE, army.GetID());
    EXPECT_FALSE(army._bTaskSaved);
    // Clearing the mark leaves the task kept beside it.
    EXPECT_EQ(army._nSavedTaskProv, 4);

    request(CQZEVT_SET_TASK_ACTIVE, army.GetID());
    Order(army, 2);
    EXPECT_FALSE(army._bTaskSaved);
    EXPECT_EQ(army._nTaskProv, 2);
    EXPECT_EQ(army._nSavedTaskProv, 4);

    // A request naming no unit is dropped.
    request(CQZEVT_SET_TASK_ACTIVE, CQZID{5000, 99});
    EXPECT_FALSE(army._bTaskSaved);
}

TEST_F(UnitServerTest, OrdersToUnknownUnitsOrProvincesAreDropped)
{
    Army& army = Make<Army>(1, 1);
    gGlobal._pUnitServer->Update(
        std::unique_ptr<CQZEvent>(
            new CQZUnitMoveAddDestEvent(DynamicID(CQZID{5000, 99}), 2, CDate(), true))
            .get());
    for (int province : {0, 2864, 65535}) {
        CQZUnitMoveAddDestEvent order(army.GetID(), static_cast<unsigned short>(province), CDate(),
                                      true);
        gGlobal._pUnitServer->Update(&order);
        EXPECT_TRUE(army._Path.IsEmpty()) << province;
    }
    CQZUnitMoveEvent move(CQZEVT_UNITMOVE, army.GetID(), 3000, DynamicID(NOID));
    army.Update(&move);
    EXPECT_EQ(army._nLocation, 1);
}

} // namespace
