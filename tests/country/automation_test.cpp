// A country's automatic trade and its political, colonial and military automation: what each
// automation asks of the world through its commands, seen from a client, where every command
// leaves the machine.
#include "ai/ai.h"
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/ai_prefs.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One command as it left the machine, with the values the tests read.
struct Sent {
    int type = -1;
    CQZID a = NOID;
    CQZID b = NOID;
    int value = 0;
    bool flag = false;
    float price[52] = {};
};

class CaptureSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        Sent one;
        one.type = copy->GetType();
        switch (one.type) {
        case 429: {
            CQZPriceEvent e(copy);
            std::copy(std::begin(e.GetRecord()->price.values),
                      std::end(e.GetRecord()->price.values), one.price);
            break;
        }
        case 431: {
            CQZStartProjectEvent e(copy);
            one.a = e.GetRecord()->id28;
            break;
        }
        case 239: {
            CQZActivateLeaderEvent e(copy);
            one.a = e.GetRecord()->unit;
            one.b = e.GetRecord()->leader;
            break;
        }
        case 121: {
            CQZCountryEvent e(copy);
            one.flag = e.GetRecord()->flag24 != 0;
            break;
        }
        case 333: {
            CQZConvertSpecificPopEvent e(copy);
            one.a = e.GetRecord()->id20; // the pop
            one.value = e.GetRecord()->workforce36;
            break;
        }
        case 106: {
            CQZProvinceProjectEvent e(copy);
            one.a = e.GetRecord()->province;
            one.value = e.GetRecord()->project20;
            break;
        }
        default:
            if (one.type >= 369 && one.type <= 379) {
                CQZIntBoolEvent e(copy);
                one.value = e.GetRecord()->int20;
            }
            break;
        }
        sent.push_back(one);
    }
    std::vector<Sent> sent;
};

class CountryAutomation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CIdentity::TotalInit(NOID, 1);
        CNetwork::pDP = &session_;
        session_._bConnected = true;
        session_._bHost = false;
        session_._nPlayers = 2;
        // This machine's player leads country 5: its own decisions are taken here.
        session_._nLocalPlayer = 1;
        session_._Players[1].country = 5;
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
        gGlobal._pWorldMarket = &market_;
    }
    void TearDown() override
    {
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        for (auto& country : countries_)
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        countries_.clear();
        CTechnology::Shutdown();
        gGlobal.DeleteReforms();
        for (CList<int>& area : CQZAreaDB::_Areas)
            area.RemoveAll();
        delete gpSettings;
        gpSettings = nullptr;
        gGlobal._pWorldMarket = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        CNetwork::pDP = nullptr;
        ResetGame();
    }

    CQZCountry& Country(int number, bool computer = false)
    {
        if (computer)
            countries_.push_back(std::make_unique<CQZAI>(number));
        else
            countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& P(int number) { return (*records_)[number]; }

    // What the commands since the last call sent.
    std::vector<Sent> Sent_()
    {
        while (!gEventScheduler.IsQueueEmpty()) {
            CQZEvent* event = gEventScheduler.Pop();
            if (event == nullptr)
                break;
            event->Process();
            delete event;
        }
        gEventScheduler.EmptyExternalList();
        std::vector<Sent> out;
        out.swap(session_.sent);
        return out;
    }
    std::vector<Sent> Of(int type)
    {
        std::vector<Sent> out;
        for (const Sent& one : Sent_())
            if (one.type == type)
                out.push_back(one);
        return out;
    }

    CaptureSession session_;
    CWorldMarket market_;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
};

// --- trade ---

constexpr int kGood = 7;

TEST_F(CountryAutomation, TradeOrdersFollowNeedStockCapacityAndUse)
{
    struct Case {
        const char* what;
        bool computer;
        bool war;
        bool army;
        bool consumer;
        float need, prod, cap, stock, reserve, cash;
        float order; // the slot sent
    };
    const Case cases[] = {
        // Nothing made, needed or used: sell all above 1000.
        {"idle good", false, false, false, false, 0, 0, 0, 0, 0, 1000, -1000},
        // Short of its need but with ten days' stock: no buying; keep four days of need.
        {"stock covers", false, false, false, false, 2, 1, 5, 30, 0, 1000, -8},
        // Below the target with little spare capacity: buy up to max(4 need, target).
        {"below target", false, false, false, false, 2, 1, 3, 30, 38, 1000, 40},
        // The same with no cash to speak of: the order is the present stock.
        {"no cash", false, false, false, false, 2, 1, 3, 30, 38, 0.1f, 30},
        // Cash for half of the want buys half.
        {"half the cash", false, false, false, false, 2, 1, 3, 30, 38, 5, 35},
        // A consumer good nobody makes keeps twice its target.
        {"consumer good", false, false, false, true, 0, 0, 0, 50, 10, 1000, -20},
        // Army goods: a computer at war keeps three times the target, at peace twice, the
        // player once.
        {"army at war", true, true, true, false, 0, 0, 1, 50, 10, 1000, -30},
        {"army at peace", true, false, true, false, 0, 0, 1, 50, 10, 1000, -20},
        {"player's army", false, false, true, false, 0, 0, 1, 50, 10, 1000, -10},
        // The keep level is at least 1.
        {"tiny target", false, false, false, false, 0, 0, 1, 50, 0.3f, 1000, -1},
    };
    int number = 10;
    for (const Case& t : cases) {
        CQZCountry& c = Country(number++, t.computer);
        c._pDiplomacy->_bAtWar = t.war;
        CGoods::_isForArmy[kGood] = t.army;
        CGoods::_isForConsumer[kGood] = t.consumer;
        market_._vPrice[kGood] = 1;
        c._FactoryNeeds._vGoods[kGood] = t.need;
        c._Production._vGoods[kGood] = t.prod;
        c._Capacity._vGoods[kGood] = t.cap;
        c._vResources[kGood] = t.stock;
        c._DivisionNeed._vGoods[kGood] = t.reserve;
        c._vCash = t.cash;
        c.AutoTrade();
        const std::vector<Sent> sent = Of(429);
        ASSERT_EQ(sent.size(), 1u) << t.what;
        EXPECT_FLOAT_EQ(sent[0].price[3 + kGood], t.order) << t.what;
        EXPECT_FLOAT_EQ(c._TargetStock._vGoods[kGood], t.need + t.reserve) << t.what;
        EXPECT_EQ(sent[0].price[0] + sent[0].price[1] + sent[0].price[2], 0) << t.what;
    }
}

TEST_F(CountryAutomation, TradeSpendsItsCashInGoodOrder)
{
    CQZCountry& c = Country(5);
    for (int good : {3, 4, 5}) {
        market_._vPrice[good] = 2;
        c._DivisionNeed._vGoods[good] = 10; // each wants 10 at 2 each
    }
    c._vCash = 30;
    c.AutoTrade();
    const std::vector<Sent> sent = Of(429);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0].price[3 + 3], 10); // all of it
    EXPECT_FLOAT_EQ(sent[0].price[3 + 4], 5);  // what the last 10 buys
    EXPECT_FLOAT_EQ(sent[0].price[3 + 5], 0);  // nothing left
}

TEST_F(CountryAutomation, TradeSendsOnlyChangedOrders)
{
    CQZCountry& c = Country(5);
    c._bPrimitive = true; // no reserves
    // Every good at its idle order already: nothing to send.
    for (int good = 0; good < kPriceGoods; ++good) {
        c._pTradeDeal->_bSell[good] = true;
        c._pTradeDeal->_vAmount[good] = 1000;
    }
    c.AutoTrade();
    EXPECT_TRUE(Of(429).empty());
    // A move of 0.8 is none; a buy of 1000 turned into a sell of 1000 is none either.
    c._pTradeDeal->_vAmount[kGood] = 999.2f;
    c._pTradeDeal->_bSell[kGood + 1] = false;
    c.AutoTrade();
    EXPECT_TRUE(Of(429).empty());
    c._pTradeDeal->_vAmount[kGood] = 999.1f;
    c.AutoTrade();
    EXPECT_EQ(Of(429).size(), 1u);
}

TEST_F(CountryAutomation, ThePlayersTradeKeepsItsOwnGoodsAndReservesWorks)
{
    CQZCountry& c = Country(5);
    gCountryControl[5] = kControlLocal;
    gpSettings = new CSettings;
    std::fill(std::begin(gpSettings->GetRecord().autoTradeGood),
              std::end(gpSettings->GetRecord().autoTradeGood), 1);
    gpSettings->GetRecord().autoTradeGood[kGood] = 0;
    gpSettings->GetRecord().autoTradeGood[kGood + 1] = 0;
    c._pTradeDeal->_bSell[kGood] = false;
    c._pTradeDeal->_vAmount[kGood] = 0; // a buy of 0: sent as 0
    c._pTradeDeal->_bSell[kGood + 1] = true;
    c._pTradeDeal->_vAmount[kGood + 1] = 12;
    CProvinceProject::_ProvinceProjectCosts[PP_RAILROAD]._vGoods[kGood + 2] = 6;
    CProvinceProject::_ProvinceProjectCosts[PP_FORT]._vGoods[kGood + 3] = 9;
    c._bPrimitive = true; // no reserve for every project kind
    c.AutoTrade();
    const std::vector<Sent> sent = Of(429);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].price[3 + kGood], 0);
    EXPECT_EQ(sent[0].price[3 + kGood + 1], -12);
    // The railroad and fort at province 0 enter the target stock although nothing is planned.
    EXPECT_FLOAT_EQ(c._TargetStock._vGoods[kGood + 2], 6);
    EXPECT_FLOAT_EQ(c._TargetStock._vGoods[kGood + 3], 9);
    // A computer country without plans keeps neither.
    CQZCountry& ai = Country(6, true);
    ai._bPrimitive = true;
    ai.AutoTrade();
    EXPECT_EQ(ai._TargetStock._vGoods[kGood + 2], 0);
    EXPECT_EQ(ai._TargetStock._vGoods[kGood + 3], 0);
}

// --- reforms ---

class Reforms : public CountryAutomation {
protected:
    void SetUp() override
    {
        CountryAutomation::SetUp();
        int number = 0;
        for (int table = 0; table < kReformTables; ++table) {
            for (int level = 0; level < kReformLevels[table]; ++level) {
                auto* reform = new CReform;
                reform->_nNumber = number++;
                reform->_vMonthly = 1;
                gGlobal._pReforms[table][level] = reform;
            }
        }
    }
    // Lower classes' mean militancy m, upper classes' u.
    static void Mood(CQZCountry& c, float lower, float upper)
    {
        for (int type = 0; type < 4; ++type)
            c._vAverageMilitancy[type] = upper;
        for (int type = 4; type < 9; ++type)
            c._vAverageMilitancy[type] = lower;
    }
};

TEST_F(Reforms, ChoosesTheBestCalmingReformOnlyWhenTheLowerClassesAreRestless)
{
    CQZCountry& c = Country(5); // day 5: its day of the month
    c._vPlurality = 0.5f;
    c._pLedger->_vYearIncome[INCOME_TAX_RICH] = 100;
    for (auto& weights : c._pAI->_Reform._vWeights)
        std::fill(std::begin(weights), std::end(weights), 1.0f);
    // Health care's level 2 calms most; its record's index runs past those of the present
    // levels.
    const CReform* health = CQZCountry::MapReform(REFORM_HEALTH_CARE, 2);
    ASSERT_NE(health, nullptr);
    for (float& change : CPop::_MilChange[health->_nNumber])
        change = -1;
    // A record with a lower index than the present level's never counts.
    c._nVotingRights = 2;
    for (float& change : CPop::_MilChange[CQZCountry::MapReform(REFORM_VOTING_RIGHTS, 1)->_nNumber])
        change = -5;
    struct Case {
        float lower, upper;
        bool chosen;
    };
    for (const Case& t :
         {Case{4, 1, false}, Case{4.5f, 6, false}, Case{4.5f, 5, true}, Case{7, 20, true}}) {
        c._pPendingReform = nullptr;
        Mood(c, t.lower, t.upper);
        c.AutoReform();
        EXPECT_EQ(c._pPendingReform != nullptr, t.chosen) << t.lower << " " << t.upper;
        if (t.chosen) {
            EXPECT_EQ(c._pPendingReform, health);
            EXPECT_EQ(c._nPendingReformType, REFORM_HEALTH_CARE);
            EXPECT_EQ(c._nPendingReformLevel, 2);
            EXPECT_FLOAT_EQ(c._vPendingReformScore, 10 * 0.47f / 1);
        }
    }
    // Chosen reforms are enacted once the cash covers them, with the command of their type.
    Sent_();
    c._vCash = 1000;
    c.AutoReform();
    const std::vector<Sent> sent = Sent_();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 377); // health care
    EXPECT_EQ(sent[0].value, 2);
    EXPECT_EQ(c._pPendingReform, nullptr);
}

TEST_F(Reforms, WaitForItsDayAndForSocialSpendingBelowAQuarterOfIncome)
{
    CQZCountry& c = Country(6); // day 5 is not its day
    c._vPlurality = 0.5f;
    c._pLedger->_vYearIncome[INCOME_TAX_RICH] = 100;
    Mood(c, 8, 0);
    for (float& change : CPop::_MilChange[CQZCountry::MapReform(REFORM_PRESS_RIGHTS, 1)->_nNumber])
        change = -1;
    c.AutoReform();
    EXPECT_EQ(c._pPendingReform, nullptr);
    gpTimer->_Date = CDate(6, 1, 1850);
    c._pLedger->_vYearExpense[EXPENSE_SOCIAL] = 25;
    c.AutoReform();
    EXPECT_EQ(c._pPendingReform, nullptr);
    c._pLedger->_vYearExpense[EXPENSE_SOCIAL] = 24;
    c.AutoReform();
    EXPECT_EQ(c._pPendingReform, CQZCountry::MapReform(REFORM_PRESS_RIGHTS, 1));
    // Without the cash it waits.
    c._vCash = -1;
    c.AutoReform();
    EXPECT_NE(c._pPendingReform, nullptr);
    EXPECT_TRUE(Of(370).empty());
}

// --- research ---

TEST_F(CountryAutomation, ALandlockedCountryAlmostAlwaysResearchesArmyTechnologies)
{
    std::vector<CQZID> army;
    for (int group = 0; group < kTechGroups; ++group) {
        for (int i = 0; i < 3; ++i) {
            auto* app = new CTechnologyApp;
            app->Create(CQZID(17, static_cast<uint32_t>(group * 100 + i + 1)));
            CTechnology::_TechGroups[group]._Areas[0]._Applications.Append(app);
            if (group == 0)
                army.push_back(app->GetID());
        }
    }
    CQZCountry& c = Country(5);
    std::srand(11);
    int armyChoices = 0;
    int runs = 0;
    for (; runs < 200; ++runs) {
        c.AutoResearch();
        const std::vector<Sent> sent = Of(431);
        ASSERT_EQ(sent.size(), 1u);
        armyChoices += std::find(army.begin(), army.end(), sent[0].a) != army.end() ? 1 : 0;
    }
    EXPECT_GT(armyChoices, runs * 85 / 100);
    EXPECT_LT(armyChoices, runs);
    // A preferred technology wins; a country with a project under way starts none.
    c._pAI->_TechPrefs.Append({CQZID(17, 402), 10});
    c.AutoResearch();
    const std::vector<Sent> preferred = Of(431);
    ASSERT_EQ(preferred.size(), 1u);
    EXPECT_EQ(preferred[0].a, CQZID(17, 402));
    c._Projects.push_back(std::make_unique<CTechApplicationProject>(&c));
    c.AutoResearch();
    EXPECT_TRUE(Of(431).empty());
}

// --- colonies ---

TEST_F(CountryAutomation, TheColonialRivalHoldsOrClaimsMostOfThePrimaryArea)
{
    CQZCountry& c = Country(5);
    Country(6);
    Country(7);
    c._pAI->_Colony._vSize = 1;
    c._pAI->_Colony._Primary.Append(QZArea(40));
    for (int p = 100; p < 106; ++p)
        CQZAreaDB::_Areas[40].Append(p);
    P(100).SetOwner(6);
    P(101).SetClaimant(7);
    P(102).SetClaimant(7);
    P(103).SetOwner(5); // our own land counts for nobody
    P(104).SetClaimant(5);
    P(105).SetClaimant(5);
    c.AutoCheckColonialRival();
    EXPECT_EQ(c._nColonialRival, 7);
    // Without a colony preference the rival stays as it was.
    c._pAI->_Colony._vSize = 0;
    c._nColonialRival = 3;
    c.AutoCheckColonialRival();
    EXPECT_EQ(c._nColonialRival, 3);
}

TEST_F(CountryAutomation, ColonisationTargetsTheBestFreeLandAndStartsItsProject)
{
    CQZCountry& c = Country(5);
    c._pAI->_Colony._vSize = 1;
    c._pAI->_Colony._Primary.Append(QZArea(41));
    c._vCash = 1e6f;
    // 20 and 21 are free land beside ours; 21 lies in the primary area.
    for (int p : {10, 20, 21}) {
        P(p)._nTopology = 3;
        P(p)._nArea = p == 21 ? 41 : 42;
        CQZAreaDB::_Areas[P(p)._nArea].Append(p);
    }
    P(10).SetOwner(5);
    P(10).InitController(5);
    for (int p : {20, 21}) {
        auto table = std::make_unique<Adjacent[]>(1);
        P(p).SetNeighborTable(std::move(table), 1, 1);
        P(p).SetNeighbor(0, {10, 0, 0});
    }
    std::srand(3);
    c.AutoColonize();
    EXPECT_EQ(c._nColonisationTarget, 21);
    EXPECT_EQ(c._nColonisationProject, PP_MISSION); // no harbour, no mission in the area yet
    EXPECT_TRUE(Sent_().empty());
    // A target that gets a controller is dropped.
    P(21).InitController(6);
    c.AutoColonize();
    EXPECT_EQ(c._nColonisationTarget, 0);
}

TEST_F(CountryAutomation, FreeLandOnlyBySeaIsReachedFromAGoodHomePortOnOpenWater)
{
    CQZCountry& c = Country(5);
    c._pAI->_Colony._vSize = 1;
    c._vCash = 1e6f;
    // Our capital 10 is a harbour of level 1 in our home area; 30 is free land with a harbour
    // that opens on 50, and no neighbour of ours.
    CQZLandArea home;
    P(10).SetOwner(5);
    P(10).InitController(5);
    c._OwnedProvinces.Append(10);
    P(10)._pOwnerArea = &home;
    P(10)._pPort = std::make_unique<CQZPort>(1);
    c._nCapital = 10;
    P(30)._nTopology = 3;
    P(30)._pPort = std::make_unique<CQZPort>(1);
    P(30)._pPort->_nSeaProvince = 50;
    P(10)._nNavalIndex = 0;
    P(30)._nNavalIndex = 1;
    CProvince::_vNavalDistance.assign(static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces,
                                      0.0f);
    CProvince::_vNavalDistance[1] = 20;
    CProvince::_vNavalDistance[kMaxNavalProvinces] = 20;
    struct Case {
        int seaArea;
        bool homePort, reached;
    };
    for (const Case& k :
         {Case{kSeaArea, true, true}, Case{kLakeArea, true, false}, Case{kSeaArea, false, false}}) {
        P(50)._nArea = k.seaArea;
        P(10)._pOwnerArea = k.homePort ? &home : nullptr;
        c._nColonisationTarget = 0;
        c.AutoColonize();
        EXPECT_EQ(c._nColonisationTarget, k.reached ? 30 : 0) << k.seaArea << k.homePort;
        EXPECT_TRUE(Sent_().empty());
    }
    P(10)._pOwnerArea = nullptr;
    CProvince::_vNavalDistance.clear();
}

// --- leaders ---

class Leaders : public CountryAutomation {
protected:
    template <class Unit, class Division>
    Unit& Build(CQZCountry& c, bool withDivision)
    {
        auto* unit = new Unit;
        unit->Create(
            DynamicID(CQZID{std::is_same_v<Unit, CQZLandUnit> ? kLandUnitKind : kNavalUnitKind,
                            static_cast<uint32_t>(++units_)}));
        unit->_nOwner = c.GetNumber();
        if (withDivision) {
            auto* division = new Division;
            division->_pUnit = unit;
            unit->_Divisions.Append(division);
        }
        c._UnitList.Append(unit);
        return *unit;
    }
    CQZLeader& Leader(CQZCountry& c, int32_t category)
    {
        auto* leader = new CQZLeader;
        leader->Create(CIdentity::GetRandomID());
        leader->_nCategory = category;
        leader->SetCountry(&c);
        c._Leaders.emplace_back(leader);
        return *leader;
    }
    int units_ = 0;
};

TEST_F(Leaders, LeadersAreCreatedForUnitsWithoutAndAssignedByKind)
{
    CQZCountry& c = Country(5);
    Build<CQZLandUnit, CLandDivision>(c, true);
    Build<CQZLandUnit, CLandDivision>(c, true);
    Build<CQZNavalUnit, CNavalDivision>(c, true);
    c._vLeadership = 2.5f * CPriceDB::_vOfficerCost; // for two leaders
    c.AutoCreateLeaders();
    const std::vector<Sent> created = Of(121);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(created[0].flag); // two armies before one fleet: a general first
    EXPECT_FALSE(created[1].flag);
    // An idle general counts against the armies.
    CQZLeader& general = Leader(c, kGeneral);
    c._vLeadership = 10 * CPriceDB::_vOfficerCost;
    c.AutoCreateLeaders();
    EXPECT_EQ(Of(121).size(), 2u);
    // The idle general goes to the first army; the admiral's fleet waits for an admiral.
    c.AutoAssignLeaders();
    const std::vector<Sent> assigned = Of(239);
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0].b, general.GetID());
    EXPECT_EQ(assigned[0].a, (*c._UnitList.Head())->GetID());
}

TEST_F(Leaders, AnArmyWithoutDivisionsLosesItsLeader)
{
    CQZCountry& c = Country(5);
    CQZLandUnit& empty = Build<CQZLandUnit, CLandDivision>(c, false);
    CQZLeader& general = Leader(c, kGeneral);
    empty._pCommander = &general;
    general.SetUnit(&empty);
    c.AutoAssignLeaders();
    const std::vector<Sent> sent = Of(239);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].a, empty.GetID());
    EXPECT_EQ(sent[0].b, NOID);
}

// --- soldiers ---

TEST_F(CountryAutomation, SoldiersComeFromTheBestPopAndGoWhenTooMany)
{
    CQZCountry& c = Country(5); // day 5: its day of ten
    P(30).SetOwner(5);
    P(30).InitController(5);
    c._OwnedProvinces.Append(30);
    P(30)._pRGO = new CBuilding;
    auto add = [&](int type, float size) {
        auto* pop = new CPop(type);
        pop->Create();
        pop->_vSize = size;
        P(30).AddPop(pop);
        return pop;
    };
    add(WF_CRAFTSMEN, 40);                     // 8
    const CPop* farmers = add(WF_FARMERS, 10); // 50
    add(WF_CLERKS, 90);                        // 9
    c._vTotalPopulation = 1000;
    c._vManpower = 0;
    // No infantry template, or one that asks no manpower: 10 a division.
    for (float men : {-1.0f, 0.0f}) {
        if (men >= 0) {
            auto* infantry = new CDivisionTemplate;
            infantry->_Cost._vManpower = men;
            gGlobal._DivisionTemplates[0].Append(infantry);
        }
        c.AutoMakeSoldiers();
        const std::vector<Sent> sent = Of(333);
        ASSERT_EQ(sent.size(), 1u) << men;
        EXPECT_EQ(sent[0].a, farmers->GetID());
        EXPECT_EQ(sent[0].value, WF_SOLDIERS);
    }
    // The host makes the country pay for the conversion: one it cannot pay is not asked for.
    const CPrice price = CQZWorkforce::_Price[WF_SOLDIERS];
    CQZWorkforce::_Price[WF_SOLDIERS]._vLeadership = 5;
    for (const auto& [held, asked] : {std::pair{0.0f, 0u}, {4.9f, 0u}, {5.0f, 1u}}) {
        c._vLeadership = held;
        c.AutoMakeSoldiers();
        EXPECT_EQ(Of(333).size(), asked) << held;
    }
    CQZWorkforce::_Price[WF_SOLDIERS] = price;
    c._vLeadership = 0;
    // With enough soldiers in peace, the soldier pop worth most at labour goes back to it, but
    // only when there are two or more.
    c._States.push_back(std::make_unique<CState>());
    c._States.back()->_Factories.Append(new CBuilding);
    P(30)._pState = c._States.back().get();
    const int output = P(30)._pRGO->GetOutput();
    ASSERT_TRUE(output >= 0 && output < kPriceGoods);
    market_._vPrice[output] = 1;
    c._vManpower = 1e6f;
    c._vPopulation[WF_SOLDIERS] = 200;
    const CPop* few = add(WF_SOLDIERS, 50);
    c.AutoRemoveSoldiers();
    EXPECT_TRUE(Of(333).empty());
    const CPop* many = add(WF_SOLDIERS, 150);
    c.AutoRemoveSoldiers();
    const std::vector<Sent> sent = Of(333);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].a, many->GetID());
    EXPECT_EQ(sent[0].value, WF_LABOURERS);
    EXPECT_NE(sent[0].a, few->GetID());
    const CPrice labour = CQZWorkforce::_Price[WF_LABOURERS];
    CQZWorkforce::_Price[WF_LABOURERS]._vLeadership = 5;
    for (const auto& [held, asked] : {std::pair{0.0f, 0u}, {5.0f, 1u}}) {
        c._vLeadership = held;
        c.AutoRemoveSoldiers();
        EXPECT_EQ(Of(333).size(), asked) << held;
    }
    CQZWorkforce::_Price[WF_LABOURERS] = labour;
    c._vLeadership = 0;
    // At war they stay.
    c._pDiplomacy->_bAtWar = true;
    c.AutoRemoveSoldiers();
    EXPECT_TRUE(Of(333).empty());
    P(30)._pState = nullptr;
}

} // namespace
