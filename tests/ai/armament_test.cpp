#include "ai/ai_armament_minister.h"
#include "ai/forces_world.h"
#include "country/country_db.h"
#include "country/ledger.h"
#include "game/unattended_start.h"
#include "military/development.h"
#include "military/unit.h"
#include "world/port.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

class ArmamentTest : public ForcesWorld {
protected:
    // Our land "..", a sea beside; province 2 is a harbour in a state when port is set.
    void World(bool port)
    {
        Build("..~");
        ai_->_nCapital = 1;
        if (port) {
            P(2)._pPort = std::make_unique<CQZPort>(1);
            P(2)._pPort->_nSeaProvince = 3;
            P(2)._bCoastal = true;
        }
        for (int province : {1, 2})
            P(province)._pState = &state_;
        ai_->_pAI->_Military._nDesiredArmySize = 100;
    }

    void Start()
    {
        std::srand(11);
        ai_->Init();
        // The other agents' starts draw too: the brigades drawn stay those of this seed.
        std::srand(11);
        Investments().clear();
    }

    // The types of the divisions whose kill event waits in the queue, in order.
    std::vector<int> Scrapped() const
    {
        static std::vector<int>* seen = nullptr;
        std::vector<int> types;
        seen = &types;
        gEventScheduler.ForEach([](CQZEvent* event) {
            if (event->GetType() != CQZEVT_KILL_DIVISION)
                return;
            const auto id = DynamicID(static_cast<CQZKillDivisionEvent*>(event)->GetRecord()->id20);
            if (auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id)))
                seen->push_back(division->_nType);
        });
        std::sort(types.begin(), types.end());
        return types;
    }

    CState state_;
};

TEST_F(ArmamentTest, FirstTickWithinThreeDaysThenByPeaceOrWar)
{
    World(false);
    Model(0);
    Start();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        gEventScheduler.Erase();
        std::srand(seed);
        Armament().Start();
        for (const Scheduled& tick : Waiting(157)) {
            if (tick.target != Armament().GetID())
                continue;
            EXPECT_GE(tick.day, 1);
            EXPECT_LE(tick.day, 3);
        }
    }
    const struct {
        bool war;
        int low, high;
    } cases[] = {{false, 20, 39}, {true, 2, 6}};
    for (const auto& c : cases) {
        ai_->_pDiplomacy->_bAtWar = c.war;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            gEventScheduler.Erase();
            std::srand(seed);
            Armament().NotifyTick(0);
            int ticks = 0;
            for (const Scheduled& tick : Waiting(157)) {
                if (tick.target != Armament().GetID())
                    continue;
                ++ticks;
                EXPECT_GE(tick.day, c.low) << c.war;
                EXPECT_LE(tick.day, c.high) << c.war;
            }
            EXPECT_EQ(ticks, 1);
        }
    }
}

TEST_F(ArmamentTest, AtDesiredSizesItOrdersNothingButStillDeploysAndScraps)
{
    World(true);
    ai_->_pAI->_Military._nDesiredArmySize = 2;
    ai_->_pAI->_Military._nDesiredNavySize = 3;
    Model(0);
    Model(23);
    Model(16); // makes the man-of-war obsolete
    ai_->_vCash = 1000;
    CQZLandUnit& army = Make<CQZLandUnit>(1, 0);
    AddDivision(army, 0);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 0);
    for (int i = 0; i < 3; ++i)
        AddDivision(fleet, 23);
    AddDivision(fleet, 19);
    const CDevelopment& finished = AddDevelopment(0);
    Start();

    Armament().ActOnPlans();
    EXPECT_EQ(ai_->_nArmyCount, 2);
    EXPECT_EQ(ai_->_nNavyCount, 3);
    EXPECT_TRUE(InvestmentsOf(280).empty());
    const auto pooled = InvestmentsOf(284);
    ASSERT_EQ(pooled.size(), 1u);
    EXPECT_EQ(pooled[0].id, finished.GetID());
    EXPECT_EQ(Scrapped(), std::vector<int>{19});
}

TEST_F(ArmamentTest, WithoutPortsItDisbandsItsIdleFleetsEveryTick)
{
    World(false);
    Model(0);
    ai_->_vCash = 1000;
    Make<CQZNavalUnit>(3, 1); // idle
    CQZNavalUnit& retreating = Make<CQZNavalUnit>(3, 1);
    retreating._bRetreating = true;
    CQZNavalUnit& moving = Make<CQZNavalUnit>(3, 1);
    moving._Path.Append(3);
    Start();

    for (int tick = 1; tick <= 2; ++tick) {
        Armament().ActOnPlans();
        EXPECT_EQ(Waiting(60).size(), static_cast<size_t>(tick));
    }
}

TEST_F(ArmamentTest, TwentyOrdersATickAtMostEachWithItsModelAndPriority)
{
    World(false);
    Model(0, 12);
    ai_->_vCash = 1000;
    Start();

    Armament().ActOnPlans();
    const auto orders = InvestmentsOf(280);
    ASSERT_EQ(orders.size(), 20u);
    for (const Investment& order : orders) {
        EXPECT_EQ(order.divisionType, 0);
        EXPECT_EQ(order.province, 1);
        EXPECT_EQ(order.days, 12);
    }
    // Land orders are put first.
    const auto prioritised = InvestmentsOf(427);
    ASSERT_EQ(prioritised.size(), 20u);
    for (size_t i = 0; i < orders.size(); ++i)
        EXPECT_EQ(prioritised[i].id, orders[i].id);
    EXPECT_EQ(ai_->_nOrderedDivisions[0], 20);
    EXPECT_EQ(Armament().GetNeed(0), ai_->_nBuildWish[0] - 20);
    EXPECT_TRUE(InvestmentsOf(360).empty());
}

TEST_F(ArmamentTest, OneMobilisationStepATickAtMost)
{
    World(false);
    Model(0);
    ai_->_vCash = 1000;
    CPriceDB::_vMobilizeSize = 2;
    CPriceDB::_vMobMax = 1;
    AddPop(1, 1.0f);
    CQZLandUnit& army = Make<CQZLandUnit>(1, 0);
    for (int i = 0; i < 3; ++i)
        AddDivision(army, 0);
    Start();
    ASSERT_TRUE(ai_->CanIncreaseMobilization());

    Armament().ActOnPlans();
    EXPECT_EQ(InvestmentsOf(360).size(), 1u);
    EXPECT_EQ(InvestmentsOf(280).size(), 19u);
}

// A full war lifts the deficit's limit; an empty treasury orders nothing even then, since the
// goods and the money would be borrowed.
TEST_F(ArmamentTest, DeficitOrdersOnlyAtFullWarAndAnEmptyTreasuryNever)
{
    const struct {
        float cash;
        bool deficit;
        bool fullWar;
        bool orders;
    } cases[] = {
        {1000, false, false, true}, {1000, true, false, false}, {1000, true, true, true},
        {0, false, false, false},   {0, false, true, false},
    };
    World(false);
    CDivisionTemplate& model = Model(0);
    model._Cost._vCash = 10;
    Start();
    for (const auto& c : cases) {
        Investments().clear();
        std::fill(std::begin(ai_->_nOrderedDivisions), std::end(ai_->_nOrderedDivisions), 0);
        ai_->_vCash = c.cash;
        ai_->_vLoan = c.deficit ? 5000.0f : 0.0f;
        ai_->_pLedger->_vLastDayIncomeTotal = 1;
        ai_->_pDiplomacy->_bAtWar = c.fullWar;
        ai_->_pDiplomacy->_bAtFullWar = c.fullWar;
        ASSERT_EQ(ai_->CalcDeficit() >= 0.15f, c.deficit);
        Armament().ActOnPlans();
        EXPECT_EQ(InvestmentsOf(280).size(), c.orders ? 20u : 0u)
            << c.cash << " " << c.deficit << " " << c.fullWar;
    }
}

// Each division costs a day's upkeep of 1; the orders stop where the last day's income, less
// the other expenses and the forces' upkeep, would no longer keep one more, unless at full war.
TEST_F(ArmamentTest, OrdersStopWhereTheIncomeNoLongerKeepsThem)
{
    const struct {
        float income, otherExpenses;
        bool fullWar;
        size_t orders;
    } cases[] = {
        {3.5f, 0, false, 3}, {5.5f, 2, false, 3}, {0.5f, 0, false, 0},
        {0, 0, false, 0},    {3.5f, 0, true, 20},
    };
    World(false);
    Model(0)._vSupplyConsumption = 30;
    ai_->_vCash = 1000;
    Start();
    for (const auto& c : cases) {
        Investments().clear();
        ai_->_Developments.clear();
        ai_->_pLedger->_vLastDayIncomeTotal = c.income;
        ai_->_pLedger->_vLastDayExpenseTotal = c.otherExpenses;
        ai_->_pDiplomacy->_bAtWar = c.fullWar;
        ai_->_pDiplomacy->_bAtFullWar = c.fullWar;
        Armament().ActOnPlans();
        EXPECT_EQ(InvestmentsOf(280).size(), c.orders)
            << c.income << " " << c.otherExpenses << " " << c.fullWar;
    }
}

TEST_F(ArmamentTest, NewerShipsMakeOlderOnesObsolete)
{
    const struct {
        int allowed; // -1 none
        std::vector<int> scrapped;
    } cases[] = {
        {-1, {}}, {4, {19, 24}}, {12, {20, 21}}, {11, {20}}, {9, {20}}, {16, {17, 18, 19}},
    };
    World(true);
    Start();
    for (const auto& c : cases) {
        gEventScheduler.Erase();
        std::fill(std::begin(ai_->_bAllowedDivision), std::end(ai_->_bAllowedDivision), 0);
        if (c.allowed >= 0)
            ai_->_bAllowedDivision[c.allowed] = 1;
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 0);
        for (int type : {17, 18, 19, 20, 21, 23, 24})
            AddDivision(fleet, type);
        Armament().UpgradeDivisions();
        EXPECT_EQ(Scrapped(), c.scrapped) << c.allowed;
        for (int type : c.scrapped)
            EXPECT_EQ(Armament().GetNeed(type), 0);
        ai_->_UnitList.Remove(&fleet);
        delete &fleet;
    }
}

TEST_F(ArmamentTest, FleetsAboardArmiesOrLentKeepTheirOldShips)
{
    World(true);
    ai_->_bAllowedDivision[16] = 1;
    CQZNavalUnit& carrying = Make<CQZNavalUnit>(2, 0);
    AddDivision(carrying, 19);
    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    ASSERT_TRUE(carrying.LoadArmy(army));
    CQZNavalUnit& lent = Make<CQZNavalUnit>(2, 0);
    AddDivision(lent, 19);
    lent._nController = kThem;
    Start();
    gEventScheduler.Erase();

    Armament().UpgradeDivisions();
    EXPECT_TRUE(Scrapped().empty());
}

// The scrapping reads the kept counts of the units' division types: a ship joining a fleet
// already seen, or a fleet added, must be scrapped at the next tick all the same.
TEST_F(ArmamentTest, AnObsoleteShipJoiningTheFleetsIsScrappedAtTheNextTick)
{
    World(true);
    ai_->_bAllowedDivision[16] = 1;
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 0);
    AddDivision(fleet, 23);
    Start();
    gEventScheduler.Erase();
    Armament().UpgradeDivisions();
    EXPECT_TRUE(Scrapped().empty());

    AddDivision(fleet, 18);
    Armament().UpgradeDivisions();
    EXPECT_EQ(Scrapped(), std::vector<int>{18});

    gEventScheduler.Erase();
    CQZNavalUnit& second = Make<CQZNavalUnit>(2, 0);
    AddDivision(second, 17);
    Armament().UpgradeDivisions();
    EXPECT_EQ(Scrapped(), (std::vector<int>{17, 18}));
}

TEST_F(ArmamentTest, ANeededTypeWithoutAnyModelIsDroppedUnordered)
{
    World(false);
    ai_->_bAllowedDivision[0] = 1; // wished for, but the world has no model of it
    ai_->_vCash = 1000;
    Start();

    Armament().ActOnPlans();
    ASSERT_GT(ai_->_nBuildWish[0], 0);
    EXPECT_TRUE(InvestmentsOf(280).empty());
    EXPECT_EQ(Armament().GetNeed(0), 0);
    EXPECT_EQ(Armament().MostNeeded(), CAIArmamentMinister::kNoType);
}

TEST_F(ArmamentTest, FinishedShipsGoToAHomeFleetANewFleetOrThePool)
{
    World(true);
    Model(23);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 1);
    const CDevelopment& ship = AddDevelopment(23);
    AddDevelopment(23, 5); // not finished yet
    Start();

    // Into the fleet in the home port.
    Armament().ActOnPlans();
    auto deployed = InvestmentsOf(281);
    ASSERT_EQ(deployed.size(), 1u);
    EXPECT_EQ(deployed[0].id, ship.GetID());
    EXPECT_EQ(deployed[0].unit, fleet.GetID());
    EXPECT_EQ(deployed[0].province, 2);

    // Without a fleet there, a new one in the best home port.
    Investments().clear();
    ai_->_UnitList.Remove(&fleet);
    delete &fleet;
    const int units = ai_->_UnitList.GetSize();
    Armament().ActOnPlans();
    deployed = InvestmentsOf(281);
    ASSERT_EQ(deployed.size(), 1u);
    ASSERT_EQ(ai_->_UnitList.GetSize(), units + 1);
    CQZUnit* made = ai_->GetUnit(DynamicID(deployed[0].unit));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isNavalUnit());
    EXPECT_EQ(made->_nLocation, 2);
    EXPECT_TRUE(InvestmentsOf(284).empty());
}

TEST_F(ArmamentTest, FinishedShipsOfACountryWithoutPortsWaitInThePool)
{
    World(false);
    Model(23);
    const CDevelopment& ship = AddDevelopment(23);
    // A type that a saved game named wrongly is neither: it is left where it is.
    AddDevelopment(DIV_NONE);
    Start();

    Armament().ActOnPlans();
    const auto pooled = InvestmentsOf(284);
    ASSERT_EQ(pooled.size(), 1u);
    EXPECT_EQ(pooled[0].id, ship.GetID());
    EXPECT_TRUE(InvestmentsOf(281).empty());
}

// A finished ship whose own area offers no harbour it may be deployed in waits in the pool: a
// fleet made there would stay empty, and every tick would make another.
TEST_F(ArmamentTest, FinishedShipsWithNoHarbourToGoToMakeNoFleetAndWaitInThePool)
{
    const struct {
        const char* why;
        const char* row;
        int harbour;   // the province with the port
        bool occupied; // the harbour is held by another country
    } cases[] = {
        {"the capital's area has no harbour; the country's harbour lies in another area", "..~.~",
         4, false},
        {"the home harbour is occupied", "..~", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        Build(c.row);
        ai_->_nCapital = 1;
        P(c.harbour)._pPort = std::make_unique<CQZPort>(1);
        P(c.harbour)._pPort->_nSeaProvince = c.harbour + 1;
        P(c.harbour)._bCoastal = true;
        if (c.occupied)
            P(c.harbour).InitController(kThem);
        for (int province : ai_->_OwnedProvinces)
            P(province)._pState = &state_;
        for (CQZLandArea* area : areas_)
            area->CalculateBestPort();
        ai_->_pAI->_Military._nDesiredArmySize = 100;
        Model(23);
        // Ordered ships are placed at the capital.
        const CDevelopment& ship = AddDevelopment(23, 0, 1);
        Start();
        const int units = ai_->_UnitList.GetSize();

        // The recorder deploys nothing: the ship stays finished and is met again next tick.
        for (int tick = 0; tick < 2; ++tick)
            Armament().ActOnPlans();
        EXPECT_EQ(ai_->_UnitList.GetSize(), units);
        EXPECT_TRUE(InvestmentsOf(281).empty());
        const auto pooled = InvestmentsOf(284);
        EXPECT_EQ(pooled.size(), 2u);
        if (!pooled.empty())
            EXPECT_EQ(pooled[0].id, ship.GetID());
    }
}

TEST_F(ArmamentTest, ReadyShipsInThePoolPutToSeaLandDivisionsStay)
{
    const struct {
        bool fleet;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fleet);
        TearDown();
        SetUp();
        World(true);
        Model(23);
        CQZNavalUnit* fleet = c.fleet ? &Make<CQZNavalUnit>(2, 0) : nullptr;
        auto ship = std::make_unique<CNavalDivision>();
        ship->Create(DynamicID(CQZID{5003, 1}));
        ship->_nType = TARQDivisionType(23);
        ship->SetCountry(ai_);
        ship->_Date = gpTimer->_Date;
        ship->_Date.AddDays(-1);
        CDivision* sailing = ship.get();
        ai_->PutInPool(ship.release());
        auto soldiers = std::make_unique<CLandDivision>();
        soldiers->Create(DynamicID(CQZID{5003, 2}));
        soldiers->_nType = DIV_INFANTRY;
        soldiers->SetCountry(ai_);
        soldiers->_Date = sailing->_Date;
        CDivision* staying = soldiers.get();
        ai_->PutInPool(soldiers.release());
        Start();

        Armament().ActOnPlans();
        EXPECT_FALSE(ai_->IsInPool(sailing));
        ASSERT_NE(sailing->_pUnit, nullptr);
        EXPECT_TRUE(sailing->_pUnit->isNavalUnit());
        EXPECT_EQ(sailing->_pUnit->_nLocation, 2);
        if (fleet != nullptr)
            EXPECT_EQ(sailing->_pUnit, fleet);
        EXPECT_TRUE(ai_->IsInPool(staying));
    }
}

TEST_F(ArmamentTest, ADesperateCountryOrdersIrregularsElseInfantry)
{
    const struct {
        bool primitive;
        int ordered;
    } cases[] = {{true, 3}, {false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.primitive);
        TearDown();
        SetUp();
        World(false);
        Model(0);
        Model(3);
        ai_->_bPrimitive = c.primitive;
        ai_->_vCash = 1000;
        // At war, with half of the home land in the enemy's hands.
        ai_->_NationalProvinces.Append(1);
        ai_->_NationalProvinces.Append(2);
        P(2).InitController(kThem);
        ai_->_pDiplomacy->_bAtWar = true;
        them_->_pDiplomacy->_Relations[kUs]._bAtWar = true;
        Start();
        ASSERT_GT(ai_->CalcDesperation(), 0.1f);

        Armament().ActOnPlans();
        const auto orders = InvestmentsOf(280);
        ASSERT_FALSE(orders.empty());
        for (const Investment& order : orders)
            EXPECT_EQ(order.divisionType, c.ordered);
    }
}

// The generated worlds played as the game plays them, every country the computer's.
class GeneratedWorldArmament : public game_test::OneMachineTest {
protected:
    static constexpr int kSteamerTransport = 23;
    static constexpr int kClipperTransport = 24;

    // What the country holds of each type: its divisions on order, in its pool and in its units.
    static std::vector<int> Held(const CQZCountry& country)
    {
        std::vector<int> held(kDivisionTypes, 0);
        auto add = [&held](int type) {
            if (type >= 0 && type < kDivisionTypes)
                ++held[static_cast<size_t>(type)];
        };
        for (const auto& development : country._Developments)
            add(development->_nType);
        for (const auto& division : country._Divisions)
            add(division->_nType);
        for (const CQZUnit* unit : country._UnitList)
            for (const CDivision* division : unit->_Divisions)
                add(division->_nType);
        return held;
    }
};

// Two months are two ticks of every minister or more: the land types of the age are ordered,
// each only where the country may build it, and the transports follow the armies they would
// carry instead of taking the place of them.
TEST_F(GeneratedWorldArmament, OrdersTheLandTypesItMayBuildAndTransportsBesideThem)
{
    for (const char* scenario : {"scenarios\\full.qzg", "scenarios\\sample.qzg"}) {
        SCOPED_TRACE(scenario);
        game_test::ResetOnTheManualClock();
        game_test::StartUnattendedGame(scenario, 11);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::vector<int>> before(kCountryCount);
        for (int n = 0; n < kCountryCount; ++n)
            if (const CQZCountry* country = CQZCountry::_pCountry[n])
                before[static_cast<size_t>(n)] = Held(*country);
        for (int day = 0; day < 60; ++day)
            game_test::PlayDay();

        std::vector<int> world(kDivisionTypes, 0);
        int ordering = 0;
        for (int n = 0; n < kCountryCount; ++n) {
            const CQZCountry* country = CQZCountry::_pCountry[n];
            if (country == nullptr || n == kRebelCountry || before[static_cast<size_t>(n)].empty())
                continue;
            SCOPED_TRACE(CCountryDB::IDToTag(n));
            const std::vector<int> held = Held(*country);
            int land = 0;
            int heldLand = 0;
            int transports = 0;
            for (int type = 0; type < kDivisionTypes; ++type) {
                const int ordered = std::max(0, held[static_cast<size_t>(type)] -
                                                    before[static_cast<size_t>(n)][size_t(type)]);
                world[static_cast<size_t>(type)] += ordered;
                if (ordered > 0) {
                    EXPECT_TRUE(country->IsDivisionTypeAllowed(static_cast<TARQDivisionType>(type)))
                        << CDivision::GetTypeToken(type);
                }
                if (CDivision::IsLand(static_cast<TARQDivisionType>(type))) {
                    land += ordered;
                    heldLand += held[static_cast<size_t>(type)];
                }
                if (type == kSteamerTransport || type == kClipperTransport)
                    transports += ordered;
            }
            ordering += land + transports > 0 ? 1 : 0;
            EXPECT_LE(transports, heldLand) << land << " land divisions ordered";
        }
        EXPECT_GT(ordering, 0);
        int landTypes = 0;
        int land = 0;
        int all = 0;
        for (int type = 0; type < kDivisionTypes; ++type) {
            const int ordered = world[static_cast<size_t>(type)];
            all += ordered;
            if (CDivision::IsLand(static_cast<TARQDivisionType>(type))) {
                land += ordered;
                landTypes += ordered > 0 ? 1 : 0;
            }
        }
        EXPECT_GE(landTypes, 2);
        // The shares of the whole world's orders: the sample's few countries order some twenty
        // divisions in two months, too few for a share to tell a fault from a country's need
        // of transports; each country's transports are held to its armies above.
        if (std::string(scenario).find("full") != std::string::npos) {
            EXPECT_GT(land * 2, all) << "of " << all << " divisions ordered";
            const int transports = world[kSteamerTransport] + world[kClipperTransport];
            EXPECT_LT(transports * 4, all) << transports << " transports";
        }
        ResetGame();
    }
}

} // namespace
