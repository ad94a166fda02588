// The economic automation: budget sliders, factories, RGOs, workers, railroads, forts, convoys
// and conversions, and what each sends.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/net_event.h"
#include "events/scheduler.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/ai_prefs.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// What left this machine: the code and the record of each copy.
class CaptureSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        const unsigned char* record = copy->GetNetData()->Record();
        sent.emplace_back(record, record + copy->GetDataSize());
    }
    int Code(size_t i) const { return Int(i, 0); }
    int32_t Int(size_t i, size_t offset) const
    {
        int32_t value = 0;
        std::memcpy(&value, sent[i].data() + offset, sizeof value);
        return value;
    }
    float Float(size_t i, size_t offset) const
    {
        float value = 0;
        std::memcpy(&value, sent[i].data() + offset, sizeof value);
        return value;
    }
    std::vector<std::vector<unsigned char>> sent;
};

class Automation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
    }
    void TearDown() override
    {
        CQZOwnerArea::CleanupAllOwnerAreas();
        gEventScheduler.Erase();
        CNetwork::pDP = nullptr;
        for (auto& country : countries_) {
            country->_States.clear();
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        }
        countries_.clear();
        parties_.clear();
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    CQZCountry& Country(int number)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& P(int number) { return (*records_)[number]; }

    // A network game on this machine as a client: what it asks for is captured.
    void Client()
    {
        CNetwork::pDP = &session_;
        session_._bConnected = true;
        session_._bHost = false;
        session_._nPlayers = 2;
    }

    // Sends what the automation asked for.
    static void Flush() { gEventScheduler.EmptyExternalList(); }

    CPop* Pop(int province, int workforce, float size)
    {
        auto* pop = new CPop(workforce);
        pop->SetSize(size);
        pop->Create();
        P(province).AddPop(pop);
        return pop;
    }

    // A land province of the country in a state of its own (the state kept by the country).
    CState& StateOf(CQZCountry& c, std::initializer_list<int> provinces)
    {
        c._States.push_back(std::make_unique<CState>());
        CState& state = *c._States.back();
        state._pOwner = &c;
        for (int p : provinces) {
            P(p)._nTopology = 3;
            P(p).SetOwner(c.GetNumber());
            P(p).InitController(c.GetNumber());
            c._OwnedProvinces.Append(p);
            c._ControlledProvinces.Append(p);
            state.Append(&P(p));
            P(p)._pState = &state;
        }
        return state;
    }

    CBuilding* Factory(CState& state, int type, float level)
    {
        auto* factory = new CBuilding;
        factory->_nType = type;
        factory->_fLevel = level;
        factory->_pOwner = state._pOwner;
        factory->_nLocation = state.GetCapital();
        factory->Create();
        state._Factories.Append(factory);
        return factory;
    }

    void Rule(CQZCountry& c, int economicPolicy)
    {
        parties_.push_back(std::make_unique<CParty>());
        parties_.back()->_nPolicies[0] = static_cast<QZPolicy>(economicPolicy);
        parties_.back()->_nCountry = c.GetNumber();
        c._pRulingParty = parties_.back().get();
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CParty>> parties_;
    CaptureSession session_;
};

TEST_F(Automation, RunningAverageAndSaveMax)
{
    CCheapRunningAverage average;
    average.Add(10);
    EXPECT_FLOAT_EQ(average.GetAverage(), 1.0f);
    average.Add(20);
    EXPECT_FLOAT_EQ(average.GetAverage(), 2.9f);
    for (int i = 0; i < 20; ++i)
        average.Add(0);
    EXPECT_EQ(average._nCount, 10);

    struct Case {
        const char* name;
        bool income;
        float base;
        float shortfall;
        float cap;
        float proposal; // after
        float gained;
    };
    const Case cases[] = {
        {"no shortfall", true, 100, 5, 1, 0.2f, 0},
        {"a tax rises by the shortfall over its base", true, 100, -10, 1, 0.3f, 10},
        {"a tax stops at its highest", true, 100, -100, 1, 0.8f, 60},
        {"a tax stops at the cap", true, 100, -100, 0.25f, 0.25f, 5},
        {"a spending falls", false, 100, -10, 1, 0.1f, 10},
        {"a spending stops at its lowest", false, 100, -100, 1, 0.05f, 15},
        {"no base", true, 0, -10, 1, 0.2f, 0},
    };
    for (const Case& t : cases) {
        CBudgetAccount account;
        account._bIncome = t.income;
        account._vBase = t.base;
        account._vProposal = 0.2f;
        account._vLowest = 0.05f;
        account._vHighest = 0.8f;
        EXPECT_FLOAT_EQ(account.SaveMax(t.shortfall, t.cap), t.gained) << t.name;
        EXPECT_FLOAT_EQ(account._vProposal, t.proposal) << t.name;
    }
}

TEST_F(Automation, SlidersWithoutIncomeOrExpensesChangeNothing)
{
    Client();
    CQZCountry& c = Country(5);
    c._vRich = 100;
    c.AutoSliders();
    Flush();
    EXPECT_EQ(c._Averages[2]._nCount, 0);
    EXPECT_TRUE(session_.sent.empty());
    // With a day's income the averages move, and on the country's day the sliders follow.
    c._pLedger->_vLastDayIncomeTotal = 50;
    gpTimer->_Date.day = 5;
    c.AutoSliders();
    Flush();
    EXPECT_EQ(c._Averages[0]._nCount, 1);
    EXPECT_FALSE(session_.sent.empty());
}

TEST_F(Automation, RepayingStopsWhenAPaymentLeavesTheLoan)
{
    // A client's payment is only asked for: the loan stays until the host answers.
    Client();
    CQZCountry& c = Country(5);
    c._pLedger->_vLastDayIncomeTotal = 50;
    c._vLoan = 500;
    c._vCash = 1000;
    gpTimer->_Date.day = 5;
    c.AutoSliders();
    Flush();
    int payments = 0;
    for (size_t i = 0; i < session_.sent.size(); ++i)
        payments += session_.Code(i) == 296 ? 1 : 0;
    EXPECT_EQ(payments, 1);
}

TEST_F(Automation, AClassWithoutPopsNeverRaisesItsTax)
{
    // Calm poor pops and a deficit the poor tax can close: without rich pops the rich tax stays
    // at its lowest; calm rich pops let it rise first.
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {1});
    for (int i = 0; i < 5; ++i)
        Pop(1, WF_FARMERS, 1);
    auto richTax = [&] {
        c._pLedger->_vLastDayIncomeTotal = 100;
        c._pLedger->_vLastDayExpenseTotal = 100;
        for (CCheapRunningAverage& average : c._Averages)
            average = {};
        c._Averages[0]._vAverage = 100;
        c._Averages[1]._vAverage = 100;
        c._Averages[2]._vAverage = 100;
        c._Averages[3]._vAverage = 100;
        c._Averages[4]._vAverage = 1000;
        session_.sent.clear();
        c.AutoSliders();
        Flush();
        for (size_t i = 0; i < session_.sent.size(); ++i) {
            if (session_.Code(i) == 291) {
                EXPECT_FLOAT_EQ(session_.Float(i, 28), c.GetMinTax()); // no middle pops
                EXPECT_GT(session_.Float(i, 32), c.GetMinTax());
                return session_.Float(i, 24);
            }
        }
        ADD_FAILURE() << "no tax change";
        return -1.0f;
    };
    gpTimer->_Date.day = 5;
    EXPECT_FLOAT_EQ(richTax(), c.GetMinTax());
    for (int i = 0; i < 5; ++i)
        Pop(1, WF_ARISTOCRATS, 1);
    EXPECT_GT(richTax(), c.GetMinTax());
}

// The full world's opening: at full spending and the lowest taxes the day runs far short, and the
// gap is closed in the sliders' order, police first, then the taxes to their highest, then the
// defence; the schooling, last, closes what is left and keeps most of its level.
TEST_F(Automation, ADeficitAtFullSpendingCutsPoliceAndDefenceBeforeSchooling)
{
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {1});
    for (int workforce : {WF_ARISTOCRATS, WF_CLERKS, WF_FARMERS})
        for (int i = 0; i < 3; ++i)
            Pop(1, workforce, 0.01f);
    c._vCash = 1000000; // above twice a year's taxes: the target is a small deficit
    c._vRichTax = c._vMiddleTax = c._vPoorTax = 0.3f;
    c._vEducation = c._vPolice = c._vDefense = 0.5f;
    c._pLedger->_vLastDayIncomeTotal = 100;
    c._pLedger->_vLastDayExpenseTotal = 100;
    // Yesterday in balance: the taxes' bases, the schooling's, the police's and the defence's.
    const float averages[kRunningAverages] = {100, 100, 50, 50, 50, 200, 20, 0, 40, 0, 0};
    for (int i = 0; i < kRunningAverages; ++i)
        c._Averages[i]._vAverage = averages[i];
    gpTimer->_Date.day = 5;
    c.AutoSliders();
    // The spending is posted, the taxes sent at once.
    gEventScheduler.ProcessAll();
    Flush();
    bool taxed = false;
    bool credited = false;
    for (size_t i = 0; i < session_.sent.size(); ++i) {
        if (session_.Code(i) == 291) {
            taxed = true;
            EXPECT_FLOAT_EQ(session_.Float(i, 24), std::min(c.GetMaxTax(), 0.49f));
            EXPECT_FLOAT_EQ(session_.Float(i, 28), std::min(c.GetMaxTax(), 0.49f));
            EXPECT_FLOAT_EQ(session_.Float(i, 32), c.GetMaxTax());
        }
        if (session_.Code(i) == 228) {
            credited = true;
            const float education = session_.Float(i, 24);
            EXPECT_GT(education, 0.5f);
            EXPECT_LT(education, 1.0f);
            EXPECT_FLOAT_EQ(session_.Float(i, 28), 0.0f); // police
            EXPECT_FLOAT_EQ(session_.Float(i, 36), c.GetMinDefense());
        }
    }
    EXPECT_TRUE(taxed);
    EXPECT_TRUE(credited);
}

TEST_F(Automation, ConvoysAtWarAskForOneInTwentyMore)
{
    // Home is province 1; ten provinces over the sea, 2 with a port, need ten ships.
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    for (int p = 3; p <= 11; ++p) {
        P(p - 1).AddNeighbor({p, 0, 0});
        P(p).AddNeighbor({p - 1, 0, 0});
    }
    P(2)._bCoastal = true;
    P(2)._pPort = std::make_unique<CQZPort>(1);
    c._nCapital = 1;
    CQZOwnerArea::InitAllOwnerAreas();
    ASSERT_FLOAT_EQ(c.GetShipsNeeded(), 10);
    c._pDiplomacy->_bAtWar = true;
    c._vResources[CGoods::FindType("clipper_convoy")] = 3.5f;
    c._vResources[CGoods::FindType("steamer_convoy")] = 20;
    c.AutoAssignConvoys();
    Flush();
    ASSERT_EQ(session_.sent.size(), 1u);
    EXPECT_FLOAT_EQ(session_.Float(0, 24), 8); // steamers
    EXPECT_FLOAT_EQ(session_.Float(0, 28), 3); // clippers
    // Too many in use: the steamers go first.
    session_.sent.clear();
    c._vSteamerConvoy = 10;
    c._vClipperConvoy = 5;
    c.AutoAssignConvoys();
    Flush();
    ASSERT_EQ(session_.sent.size(), 1u);
    EXPECT_FLOAT_EQ(session_.Float(0, 24), -4);
    EXPECT_FLOAT_EQ(session_.Float(0, 28), 0);
    P(2)._pPort.reset();
}

TEST_F(Automation, FactoriesWaitOnPolicyAndIdleBuildings)
{
    constexpr int kMachineParts = 33;
    Client();
    gGlobal._vWorldProduction[CGoods::FindType("coal")] = 10;
    CQZCountry& c = Country(5);
    StateOf(c, {1});
    P(1)._pState->_vUnemployed = 10;
    c._bAllowedBuilding[kMachineParts] = 1;
    struct Case {
        const char* name;
        int policy;
        int idle;
        int modeAfter;
        int sent; // the request's code, 0 for none
    };
    const Case cases[] = {
        {"laissez-faire builds nothing", 0, 0, 1, 0},
        {"more idle buildings than states", 2, 2, 0, 0},
        {"interventionism builds no new factory", 1, 0, 0, 0},
        {"a machine-parts factory first, at once when affordable", 2, 0, 0, 288},
    };
    for (const Case& t : cases) {
        Rule(c, t.policy);
        c._nIdleBuildings[20] = t.idle;
        c._nConstructionMode = 1;
        session_.sent.clear();
        c.AutoFactory();
        Flush();
        EXPECT_EQ(c._nPlannedFactory, kNoBuilding) << t.name;
        EXPECT_EQ(c._nConstructionMode, t.modeAfter) << t.name;
        EXPECT_EQ(session_.sent.empty() ? 0 : session_.Code(0), t.sent) << t.name;
    }
}

TEST_F(Automation, LaissezFaireLeavesRailroadsToCapitalists)
{
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {1, 2});
    c._nRailroadLevel = 1;
    c._nCapital = 1;
    c._nConstructionMode = 2;
    Rule(c, 0);
    bool built = true;
    c.AutoRailroad(built, false);
    Flush();
    EXPECT_FALSE(built);
    EXPECT_EQ(c._nRailroadTarget, 0);
    EXPECT_TRUE(session_.sent.empty());
    // The capitalists may: a target is chosen and, the work being free to them, started.
    c.AutoRailroad(built, true);
    Flush();
    EXPECT_TRUE(built);
    EXPECT_EQ(c._nRailroadTarget, 0);
    EXPECT_EQ(session_.sent.size(), 1u);
    EXPECT_EQ(c._nConstructionMode, 2); // the other province still wants one
}

TEST_F(Automation, WorkersMoveDirectlyOnlyInSinglePlay)
{
    for (bool network : {false, true}) {
        if (network)
            Client();
        CQZCountry& c = Country(5);
        CState& state = StateOf(c, {1});
        auto* farm = new CBuilding;
        farm->_nType = 6;
        farm->_pOwner = &c;
        farm->Create();
        P(1)._pRGO = farm;
        CPop* farmer = Pop(1, WF_FARMERS, 1);
        c.AutoAssignToRGO();
        Flush();
        EXPECT_EQ(farmer->_pEmployer == farm, !network);
        ASSERT_EQ(session_.sent.size(), network ? 1u : 0u);
        if (network)
            EXPECT_EQ(session_.Code(0), 286);

        // Every hundred days a state of several factories lets its workers go.
        CBuilding* first = Factory(state, 25, 1);
        Factory(state, 26, 1);
        CPop* craftsman = Pop(1, WF_CRAFTSMEN, 1);
        first->AddWorker(craftsman, &state);
        session_.sent.clear();
        gpTimer->_Date = CDate(5, 0, 0); // day index 5
        c.AutoMoveWorkers();
        Flush();
        EXPECT_EQ(craftsman->_pEmployer == nullptr, !network);
        ASSERT_EQ(session_.sent.size(), network ? 1u : 0u);
        if (network)
            EXPECT_EQ(session_.Code(0), 287);

        first->RemoveWorker(craftsman, &state);
        farm->RemoveWorker(farmer, nullptr);
        c._States.clear();
        P(1).Cleanup();
        P(1).InitData();
        P(1)._nNumber = 1;
        CQZCountry::_pCountry[5] = nullptr;
        countries_.clear();
        session_.sent.clear();
    }
}

// The RGO takes pops only up to five per working level: an expanding level does not count, an
// expanding first level takes none.
TEST_F(Automation, RGOTakesPopsUpToItsWorkingLevels)
{
    struct Case {
        float level;
        bool expanding;
        int workers;
        bool takes;
    };
    const Case cases[] = {
        {2, false, 5, true}, {2, true, 5, false}, {2, true, 4, true},
        {1, true, 0, false}, {1, false, 4, true}, {1, false, 5, false},
    };
    for (const Case& t : cases) {
        CQZCountry& c = Country(5);
        StateOf(c, {1});
        auto* farm = new CBuilding;
        farm->_nType = 6;
        farm->_fLevel = t.level;
        farm->_pOwner = &c;
        if (t.expanding)
            farm->_Date = CDate(5, 2, 1850);
        farm->Create();
        P(1)._pRGO = farm;
        std::vector<CPop*> placed;
        for (int i = 0; i < t.workers; ++i) {
            placed.push_back(Pop(1, WF_FARMERS, 1));
            farm->AddWorker(placed.back(), nullptr);
        }
        Pop(1, WF_CLERGYMEN, 1);
        CPop* farmer = Pop(1, WF_FARMERS, 1);
        c.AutoAssignToRGO();
        EXPECT_EQ(farmer->_pEmployer == farm, t.takes)
            << t.level << (t.expanding ? " expanding " : " ") << t.workers;

        for (CPop* pop : placed)
            farm->RemoveWorker(pop, nullptr);
        farm->RemoveWorker(farmer, nullptr);
        c._States.clear();
        P(1).Cleanup();
        P(1).InitData();
        P(1)._nNumber = 1;
        CQZCountry::_pCountry[5] = nullptr;
        countries_.clear();
    }
}

// A scan that met nobody is not repeated until the pops' workforce or employment or the list
// changes: each such change lets the next scan take the pop it made free. The tally keeps the
// aristocrats' and capitalists' sizes as the walk in list order sums them.
TEST_F(Automation, RGOLooksAgainOnceAPopMayBeTaken)
{
    enum Change { kNewFarmer, kBecomesFarmer, kLetGo, kOtherKinds };
    for (Change change : {kNewFarmer, kBecomesFarmer, kLetGo, kOtherKinds}) {
        CQZCountry& c = Country(5);
        CState& state = StateOf(c, {1});
        auto* farm = new CBuilding;
        farm->_nType = 6;
        farm->_fLevel = 2;
        farm->_pOwner = &c;
        farm->Create();
        P(1)._pRGO = farm;
        CPop* clergy = Pop(1, WF_CLERGYMEN, 0.25f);
        CPop* busy = Pop(1, WF_FARMERS, 0.5f);
        CBuilding* mill = Factory(state, 25, 1);
        mill->AddWorker(busy, &state);
        Pop(1, WF_ARISTOCRATS, 0.1f)->SetSize(0.3f);
        Pop(1, WF_CAPITALISTS, 0.2f);
        Pop(1, WF_ARISTOCRATS, 0.7f);
        c.AutoAssignToRGO();
        c.AutoAssignToRGO();
        EXPECT_EQ(farm->GetNumberOfWorkers(), 0);

        CPop* taken = nullptr;
        switch (change) {
        case kNewFarmer:
            taken = Pop(1, WF_FARMERS, 1);
            break;
        case kBecomesFarmer:
            clergy->SetWorkforce(WF_FARMERS);
            taken = clergy;
            break;
        case kLetGo:
            mill->RemoveWorker(busy, &state);
            taken = busy;
            break;
        case kOtherKinds: // a mine hires labourers: none here either
            farm->_nType = 0;
            break;
        }
        c.AutoAssignToRGO();
        EXPECT_EQ(farm->GetNumberOfWorkers(), taken != nullptr ? 1 : 0) << change;
        if (taken != nullptr)
            EXPECT_EQ(taken->_pEmployer, farm) << change;

        const CPopTally& tally = P(1).GetPopTally();
        float aristocrats = 0, capitalists = 0;
        for (const CPop* pop : P(1)._Pops) {
            aristocrats += pop->_nWorkforce == WF_ARISTOCRATS ? pop->_vSize : 0.0f;
            capitalists += pop->_nWorkforce == WF_CAPITALISTS ? pop->_vSize : 0.0f;
        }
        EXPECT_EQ(tally.aristocrats, aristocrats);
        EXPECT_EQ(tally.capitalists, capitalists);

        for (CPop* pop : P(1)._Pops) {
            if (pop->_pEmployer != nullptr)
                pop->_pEmployer->RemoveWorker(pop, &state);
        }
        c._States.clear();
        P(1).Cleanup();
        P(1).InitData();
        P(1)._nNumber = 1;
        CQZCountry::_pCountry[5] = nullptr;
        countries_.clear();
    }
}

// An area is asked for on the country's day once its unowned provinces all carry its claim
// buildings; a claim building that is another's, or in owned land, or no building, asks nothing.
TEST_F(Automation, ClaimsOnlyAreasHoldingItsClaimBuildings)
{
    struct Case {
        int claimant;
        int owner;
        int building;
        bool asks;
    };
    const Case cases[] = {
        {5, 0, 2, true},
        {6, 0, 2, false},
        {5, 7, 2, false},
        {5, 0, 0, false},
    };
    Client();
    CQZCountry& c = Country(5);
    // The last province of the map, where a scan stopping short would miss it.
    constexpr int kLast = kProvinceCount - 1;
    for (const Case& t : cases) {
        CProvince& p = P(kLast);
        p._nArea = 3;
        CQZAreaDB::_Areas[3].RemoveAll();
        CQZAreaDB::_Areas[3].Append(kLast);
        p.SetClaimant(t.claimant);
        p.SetOwner(t.owner);
        p._nClaimBuilding = t.building;
        session_.sent.clear();
        c.AutoClaimColonies();
        Flush();
        ASSERT_EQ(session_.sent.size(), t.asks ? 1u : 0u) << t.claimant << " " << t.owner;
        if (t.asks)
            EXPECT_EQ(session_.Code(0), 141);
    }
    // Not on another country's day.
    P(kLast).SetOwner(0);
    P(kLast).SetClaimant(5);
    P(kLast)._nClaimBuilding = 2;
    gpTimer->_Date = CDate(6, 1, 1850);
    session_.sent.clear();
    c.AutoClaimColonies();
    Flush();
    EXPECT_TRUE(session_.sent.empty());
    CQZAreaDB::_Areas[3].RemoveAll();
}

TEST_F(Automation, CapitalistsStopAtTheFirstStateThatHasThem)
{
    Client();
    CQZCountry& c = Country(5);
    CState& first = StateOf(c, {1});
    CState& second = StateOf(c, {2});
    for (CState* state : {&first, &second}) {
        CBuilding* factory = Factory(*state, 25, 1);
        for (int i = 0; i < 3; ++i)
            factory->AddWorker(Pop(state->GetCapital(), WF_CRAFTSMEN, 1), state);
    }
    Pop(2, WF_CLERKS, 1);
    c._vTotalPopulation = 100;
    gpTimer->_Date.day = 5;
    c.AutoMakeCapitalists();
    Flush();
    ASSERT_EQ(session_.sent.size(), 1u); // the clerk of the second state
    EXPECT_EQ(session_.Code(0), 333);
    session_.sent.clear();
    Pop(1, WF_CAPITALISTS, 0.5f);
    c.AutoMakeCapitalists();
    Flush();
    EXPECT_TRUE(session_.sent.empty());
}

} // namespace
