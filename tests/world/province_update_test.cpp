#include "country/country.h"
#include "engine/global.h"
#include "events/event_classes_country.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/timer_event.h"
#include "military/unit.h"
#include "support/event_world.h"
#include "support/province_records.h"
#include "support/province_world.h"
#include "world/allocation_count.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kUs = 1;
constexpr int kEnemy = 2;
constexpr int kGrain = 5;
constexpr int kFarm = 6;

// The province world with one farm type whose output is grain.
class ProvinceDay : public test_support::ProvinceWorldTest {
protected:
    void SetUp() override
    {
        ProvinceWorldTest::SetUp();
        std::copy(std::begin(CBuilding::_Output), std::end(CBuilding::_Output), output_);
        std::fill(std::begin(CBuilding::_Output), std::end(CBuilding::_Output), 0);
        CBuilding::_Output[kFarm] = kGrain;
        CProvince::_rgo_index = 0;
    }
    void TearDown() override
    {
        std::copy(std::begin(output_), std::end(output_), CBuilding::_Output);
        ProvinceWorldTest::TearDown();
    }

    void Hold(int province, int owner, int controller)
    {
        C(owner);
        C(controller);
        P(province).ChangeOwner(owner);
        P(province).ChangeController(controller);
    }
    void SetDay(int day) { gpTimer->_Date = CDate(day, 0, 1846); }
    void Day(int province)
    {
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, *CQZGame::GetCurrentDate());
        P(province).Update(&day);
    }
    void Event(int province, CQZEvtType type)
    {
        CQZGenericEvent event(type, ALLID);
        P(province).Update(&event);
    }
    CPop& Pop(int province, int workforce, float size)
    {
        auto* pop = new CPop(workforce);
        pop->Create();
        pop->SetSize(size);
        P(province).AddPop(pop);
        return *pop;
    }
    CQZNavalUnit& Fleet(int owner)
    {
        auto unit = std::make_unique<CQZNavalUnit>();
        unit->_nOwner = owner;
        CQZNavalUnit& made = *unit;
        units_.push_back(std::move(unit));
        return made;
    }

    int32_t output_[kBuildingKinds] = {};
};

TEST_F(ProvinceDay, PopulationMovesOnTwoDaysAMonthSpreadByNumber)
{
    struct Case {
        int province;
        std::vector<int> days;
    };
    for (const Case& c : {Case{7, {7, 22}}, Case{22, {7, 22}}, Case{30, {0, 15}}}) {
        SCOPED_TRACE(c.province);
        Hold(c.province, kUs, kUs);
        std::vector<int> moved;
        for (int d = 0; d < 30; ++d) {
            SetDay(d);
            P(c.province)._nEmigrantType = WF_CLERKS;
            Day(c.province);
            if (P(c.province)._nEmigrantType == WF_NONE)
                moved.push_back(d);
        }
        EXPECT_EQ(moved, c.days);
    }
}

TEST_F(ProvinceDay, LifeSustainabilityDriftsOnceEach180Days)
{
    struct Case {
        int counter;
        int days;
        int life;
        int left;
    };
    for (const Case& c :
         {Case{1, 1, 34, 0}, Case{1, 5, 34, 0}, Case{-360, 179, 35, -181},
          Case{-360, 180, 36, -180}, Case{-360, 360, 37, 0}, Case{-360, 400, 37, 0}}) {
        SCOPED_TRACE(testing::Message() << c.counter << " after " << c.days);
        P(40)._nLifeSustainability = 35;
        P(40)._nLifeSustainabilityMod = c.counter;
        for (int i = 0; i < c.days; ++i)
            Day(40);
        EXPECT_EQ(P(40)._nLifeSustainability, c.life);
        EXPECT_EQ(P(40)._nLifeSustainabilityMod, c.left);
    }
}

TEST_F(ProvinceDay, FortressDamageStopsAtZero)
{
    struct Case {
        int land, coastal, damageLand, damageCoast, leftLand, leftCoast;
    };
    for (const Case& c :
         {Case{3, 2, 1, 1, 2, 1}, Case{3, 2, 9, 9, 0, 0}, Case{3, 2, -4, -4, 3, 2}}) {
        P(50)._nLandFortressLevel = c.land;
        P(50)._nCoastalFortressLevel = c.coastal;
        CQZFortressEvent damage(CQZEVT_FORTRESS_DAMAGE, ALLID, c.damageLand, c.damageCoast);
        P(50).Update(&damage);
        EXPECT_EQ(P(50)._nLandFortressLevel, c.leftLand);
        EXPECT_EQ(P(50)._nCoastalFortressLevel, c.leftCoast);
    }
}

// The return of an occupied province runs in the day step that every machine takes between
// the same events, never in the tick loop each machine makes for itself.
TEST_F(ProvinceDay, AnOccupiedProvinceReturnsAtTheDayStepAfterPeaceOnly)
{
    struct Case {
        bool atWar;
        CQZEvtType event;
        int controller;
    };
    for (const Case& c :
         {Case{true, CQZEVT_TIMER_DAY, kEnemy}, Case{false, CQZEVT_TIMER_TICK_LOOP, kEnemy},
          Case{false, CQZEVT_TIMER_DAY, kUs}}) {
        SCOPED_TRACE(testing::Message() << c.atWar << " " << c.event);
        Hold(60, kUs, kEnemy);
        War(kUs, kEnemy, c.atWar);
        if (c.event == CQZEVT_TIMER_DAY)
            Day(60);
        else
            Event(60, c.event);
        EXPECT_EQ(P(60).GetController(), c.controller);
        EXPECT_EQ(C(kUs)._ControlledProvinces.Contains(60), c.controller == kUs);
        EXPECT_EQ(C(kEnemy)._ControlledProvinces.Contains(60), c.controller == kEnemy);
        P(60).ChangeController(kUs);
    }
}

TEST_F(ProvinceDay, ConquestMovesTheListsAndSetsTheNationalismDate)
{
    struct Case {
        bool national;
        float modifier;
    };
    for (const Case& c : {Case{true, 0.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.national);
        Hold(70, kEnemy, kEnemy);
        C(kUs)._NationalProvinces.RemoveAll();
        if (c.national)
            C(kUs)._NationalProvinces.Append(70);
        P(70)._nProvinceRevoltRisk = 5;
        P(70).Conquer(kUs);
        EXPECT_EQ(P(70).GetOwner(), kUs);
        EXPECT_EQ(P(70).GetController(), kUs);
        EXPECT_TRUE(C(kUs)._OwnedProvinces.Contains(70));
        EXPECT_FALSE(C(kEnemy)._OwnedProvinces.Contains(70));
        EXPECT_FALSE(C(kEnemy)._ControlledProvinces.Contains(70));
        EXPECT_EQ(P(70)._nProvinceRevoltRisk, 0);
        EXPECT_FLOAT_EQ(P(70).GetNationalismModifier(), c.modifier);
        P(70).Conquer(kEnemy);
    }
}

TEST_F(ProvinceDay, ConquestOfAnOccupiedProvinceLeavesTheOccupier)
{
    Hold(71, kEnemy, kUs);
    C(3);
    P(71).Conquer(3);
    EXPECT_EQ(P(71).GetOwner(), 3);
    EXPECT_EQ(P(71).GetController(), kUs) << "the owner did not hold it";
}

// RGOs take identities that must be the same on every machine: they are made at the day step
// and the game start, never at the tick loop or the animation tick.
TEST_F(ProvinceDay, TheRGOIsMadeOnlyAtEventsEveryMachineTakes)
{
    struct Case {
        CQZEvtType event;
        bool made;
    };
    for (const Case& c : {Case{CQZEVT_TIMER_TICK_LOOP, false}, Case{CQZEVT_TICK_ANIMATIONS, false},
                          Case{CQZEVT_TIMER_DAY, true}, Case{CQZEVT_GAME_STARTED, true}}) {
        SCOPED_TRACE(c.event);
        P(80)._nOwner = kUs;
        C(kUs);
        P(80)._nResource = kGrain;
        if (c.event == CQZEVT_TIMER_DAY)
            Day(80);
        else
            Event(80, c.event);
        EXPECT_EQ(P(80)._pRGO != nullptr, c.made);
        delete P(80)._pRGO;
        P(80)._pRGO = nullptr;
    }
}

TEST_F(ProvinceDay, CreateRGOTakesTheLevelAndWorkersFromTheIdlePops)
{
    struct Case {
        std::vector<float> farmers;
        float level;
        int workers;
    };
    for (const Case& c :
         {Case{{}, 1, 0}, Case{{1, 1, 1}, 1, 3}, Case{{1, 1, 1, 1, 1, 1, 1}, 2, 7}}) {
        SCOPED_TRACE(c.farmers.size());
        P(81)._nOwner = kUs;
        C(kUs);
        P(81)._nResource = kGrain;
        for (float size : c.farmers)
            Pop(81, WF_FARMERS, size);
        Pop(81, WF_CLERGYMEN, 1);
        const int32_t index = CProvince::_rgo_index;
        P(81).CreateRGO();
        ASSERT_NE(P(81)._pRGO, nullptr);
        EXPECT_EQ(P(81)._pRGO->_nType, kFarm);
        EXPECT_EQ(P(81)._pRGO->GetID(), CQZID(kRGOKind, static_cast<unsigned long>(index)));
        EXPECT_EQ(CProvince::_rgo_index, index + 1);
        EXPECT_FLOAT_EQ(P(81)._pRGO->_fLevel, c.level);
        EXPECT_EQ(P(81)._pRGO->GetNumberOfWorkers(), c.workers);
        P(81).Cleanup();
    }
}

// However many labourers a farm province holds, the day's conversion reaches them all.
TEST_F(ProvinceDay, TheDayMakesEveryLabourerOfAFarmAFarmer)
{
    for (int count : {3, 40}) {
        SCOPED_TRACE(count);
        P(84)._nOwner = kUs;
        C(kUs);
        auto* farm = new CBuilding;
        farm->_nType = kFarm;
        P(84)._pRGO = farm;
        for (int i = 0; i < count; ++i)
            Pop(84, WF_LABOURERS, 0.5f);
        Pop(84, WF_SLAVES, 0.5f);
        P(84)._bHasSlaves = false;
        Day(84);
        int labourers = 0;
        for (const CPop* pop : P(84)._Pops)
            labourers += pop->_nWorkforce == WF_LABOURERS ? 1 : 0;
        EXPECT_EQ(labourers, 0);
        EXPECT_TRUE(P(84)._bHasSlaves);
        P(84).Cleanup();
    }
}

// The maker of a resource is the first building kind with that output, as the table stands at
// the call: a change of the table between two calls is seen by the second.
TEST_F(ProvinceDay, CreateRGOTakesTheFirstMakerOfTheTableAsItStands)
{
    struct Case {
        int resource;
        std::vector<std::pair<int, int>> outputs; // building kind, good
        int type;                                 // -1: no RGO
    };
    const Case cases[] = {
        {kGrain, {{kFarm, kGrain}}, kFarm},
        {kGrain, {{kFarm, 0}, {7, kGrain}, {3, kGrain}}, 3},
        {kGrain, {{kFarm, 0}}, -1},
        {9, {{kFarm, kGrain}, {40, 9}}, 40},
        {70, {{kFarm, kGrain}, {12, 70}}, 12}, // beyond the goods: still found
        {kGrain, {{kFarm, kGrain}}, kFarm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::fill(std::begin(CBuilding::_Output), std::end(CBuilding::_Output), 0);
        for (const auto& [kind, good] : c.outputs)
            CBuilding::_Output[kind] = good;
        P(81)._nOwner = kUs;
        C(kUs);
        P(81)._nResource = c.resource;
        P(81).CreateRGO();
        if (c.type < 0) {
            EXPECT_EQ(P(81)._pRGO, nullptr);
        } else {
            ASSERT_NE(P(81)._pRGO, nullptr);
            EXPECT_EQ(P(81)._pRGO->_nType, c.type);
        }
        P(81).Cleanup();
    }
}

TEST_F(ProvinceDay, AResourceNoBuildingMakesGetsNoRGO)
{
    P(82)._nOwner = kUs;
    P(82)._nResource = 9;
    P(82).CreateRGO();
    EXPECT_EQ(P(82)._pRGO, nullptr);
    EXPECT_EQ(CProvince::_rgo_index, 0);
}

TEST_F(ProvinceDay, TheRGOIndexPassesTheIdentitiesALoadedWorldHolds)
{
    struct Case {
        int32_t before;
        unsigned long held;
        int32_t after;
    };
    for (const Case& c : {Case{0, 41, 42}, Case{100, 41, 100}}) {
        CProvince::_rgo_index = c.before;
        auto* rgo = new CBuilding;
        rgo->Create(CQZID(kRGOKind, c.held));
        P(83)._pRGO = rgo;
        CProvince::RaiseRGOIndex();
        EXPECT_EQ(CProvince::_rgo_index, c.after);
        P(83).Cleanup();
    }
}

TEST_F(ProvinceDay, AClaimBuildingGoesWhenTheProvinceGetsAController)
{
    C(kUs);
    P(90).SetClaimant(kUs);
    P(90)._nClaimBuilding = 2;
    P(90).InitController(0);
    EXPECT_EQ(P(90)._nClaimBuilding, 2) << "no controller: the claim stands";
    P(90).SetController(kUs);
    EXPECT_EQ(P(90)._nClaimBuilding, 0);

    P(91).SetClaimant(kUs);
    P(91)._nClaimBuilding = 3;
    P(91)._nOwner = kUs;
    Event(91, CQZEVT_GAME_STARTED);
    EXPECT_EQ(P(91).GetController(), kUs);
    EXPECT_EQ(P(91)._nClaimBuilding, 0);
}

// A fleet enters a harbour whenever the province has one and leaves the list it is in,
// whatever the harbour's use is by then.
TEST_F(ProvinceDay, AFleetAlwaysLeavesTheListThatHoldsIt)
{
    P(100).InitPort(new CQZPort(1));
    CQZNavalUnit& fleet = Fleet(kUs);
    fleet._nLocation = 100;
    P(100).AddUnit(&fleet);
    EXPECT_TRUE(P(100)._pPort->_Fleets.Contains(&fleet));
    EXPECT_FALSE(P(100)._Units.Contains(&fleet));
    EXPECT_FALSE(P(100).HasPort()) << "no controller, no claim: the harbour is not in use";
    EXPECT_EQ(fleet.GetProvinceUnitList(), &P(100)._pPort->_Fleets);
    P(100).RemoveUnit(&fleet);
    EXPECT_FALSE(P(100)._pPort->_Fleets.Contains(&fleet));
    EXPECT_FALSE(P(100)._Units.Contains(&fleet));

    CQZNavalUnit& other = Fleet(kEnemy);
    P(101).AddUnit(&other);
    EXPECT_TRUE(P(101)._Units.Contains(&other)) << "no harbour: the unit list";
    P(101).AddUnit(&other);
    EXPECT_EQ(P(101)._Units.GetSize(), 1);
    P(101).RemoveUnit(&other);
    EXPECT_FALSE(P(101).AreUnitsInProvince());

    P(0).AddUnit(&other);
    EXPECT_FALSE(P(0).AreUnitsInProvince()) << "province 0 holds nothing";
}

TEST_F(ProvinceDay, RevoltRiskAndResourceEventsStayInRange)
{
    struct Case {
        int start;
        float value;
        int risk;
    };
    for (const Case& c : {Case{2, 3.7f, 5}, Case{2, -9, 0}}) {
        P(110)._nProvinceRevoltRisk = c.start;
        CQZProvinceIncomeEvent event(CQZEVT_ADD_REVOLT_RISK, ALLID, c.value);
        EXPECT_EQ(P(110).Update(&event), 3);
        EXPECT_EQ(P(110)._nProvinceRevoltRisk, c.risk);
    }
    P(110)._nResourceAmount = 4;
    CQZGoodsEvent more(CQZEVT_ADD_PRODUCTION, ALLID, static_cast<CQZResource>(0), 2.6f);
    P(110).Update(&more);
    EXPECT_EQ(P(110)._nResourceAmount, 6);
    CQZGoodsEvent bad(CQZEVT_CHANGE_PROVINCE_GOODS, ALLID, static_cast<CQZResource>(9999), 0);
    P(110)._nResource = 3;
    P(110).Update(&bad);
    EXPECT_EQ(P(110)._nResource, 3) << "no such good: nothing changes";
}

// The economic policy that lets the capitalists build is the owner's, the same on every
// machine, not the one of the country this machine plays.
TEST_F(ProvinceDay, TheCapitalistsFollowTheOwnersEconomicPolicy)
{
    struct Case {
        int ownerPolicy;
        int localPolicy;
        float cash;
    };
    session_->_bHost = false;
    const float before = CPriceDB::_vFactoryMinPriceLaissezFaire;
    CPriceDB::_vFactoryMinPriceLaissezFaire = 10;
    CParty owners, locals;
    for (const Case& c : {Case{3, 0, 1000}, Case{0, 3, 200}}) {
        SCOPED_TRACE(c.ownerPolicy);
        owners._nPolicies[0] = c.ownerPolicy;
        locals._nPolicies[0] = c.localPolicy;
        C(kUs)._pRulingParty = &owners;
        C(kEnemy)._pRulingParty = &locals;
        gCountryControl[kEnemy] = kControlLocal;
        P(120)._nOwner = kUs;
        CPop& capitalists = Pop(120, WF_CAPITALISTS, 1);
        capitalists._nDecidedBuilding = 30;
        capitalists.SetCash(1000);
        P(120).CapitalistsTriesToBuild();
        EXPECT_FLOAT_EQ(capitalists._vCash, c.cash);
        P(120).Cleanup();
    }
    gCountryControl[kEnemy] = 0;
    C(kUs)._pRulingParty = nullptr;
    C(kEnemy)._pRulingParty = nullptr;
    CPriceDB::_vFactoryMinPriceLaissezFaire = before;
}

// A state holds one factory of a type. A capitalist whose type stands in his state with too few
// workers to grow sends no order the host would refuse: he keeps his money and thinks again.
// Without one he builds and pays nine tenths of his cash.
TEST_F(ProvinceDay, ACapitalistOrdersNoSecondFactoryOfATypeHisStateHolds)
{
    constexpr int kType = 30;
    const float before = CPriceDB::_vFactoryMinPriceLaissezFaire;
    CPriceDB::_vFactoryMinPriceLaissezFaire = 10;
    CParty owners;
    owners._nPolicies[0] = 0;
    C(kUs)._pRulingParty = &owners;
    C(kUs)._bAllowedBuilding[kType] = 1;
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "the state holds the type" : "the state lacks the type");
        P(122)._nOwner = kUs;
        CState state;
        state._pOwner = &C(kUs);
        state.AddProvince(&P(122));
        if (held) {
            auto* factory = new CBuilding;
            factory->_nType = kType;
            factory->SetLevel(1);
            factory->_pOwner = &C(kUs);
            factory->Create();
            state._Factories.Append(factory);
            for (int i = 0; i < 2; ++i)
                factory->AddWorker(&Pop(122, WF_CRAFTSMEN, 1), &state);
        }
        ASSERT_EQ(C(kUs).CanBuildFactory(kType, 122), !held);
        CPop& capitalists = Pop(122, WF_CAPITALISTS, 1);
        capitalists._nDecidedBuilding = kType;
        // Its whole part modulo 3 is 2: the capitalist builds rather than lays railroads.
        capitalists.SetCash(1001);
        P(122).CapitalistsTriesToBuild();
        EXPECT_FLOAT_EQ(capitalists._vCash, held ? 1001.0f : 100.1f);
        EXPECT_EQ(state._Factories.GetSize(), held ? 1 : 0);
        for (CPop* pop : P(122).GetPopArray())
            if (pop->_pEmployer != nullptr)
                pop->_pEmployer->RemoveWorker(pop, &state);
        P(122).Cleanup();
    }
    C(kUs)._pRulingParty = nullptr;
    CPriceDB::_vFactoryMinPriceLaissezFaire = before;
}

// A capitalist whose state's factory of his type is growing already sends no order the host
// would refuse and keeps his money.
TEST_F(ProvinceDay, ACapitalistPaysForNoGrowthOfAFactoryThatIsGrowingAlready)
{
    constexpr int kType = 30;
    const float before = CPriceDB::_vFactoryMinPriceLaissezFaire;
    CPriceDB::_vFactoryMinPriceLaissezFaire = 10;
    CParty owners;
    owners._nPolicies[0] = 0;
    C(kUs)._pRulingParty = &owners;
    C(kUs)._bAllowedBuilding[kType] = 1;
    P(122)._nOwner = kUs;
    CState state;
    state._pOwner = &C(kUs);
    state.AddProvince(&P(122));
    auto* factory = new CBuilding;
    factory->_nType = kType;
    factory->SetLevel(2);
    factory->_pOwner = &C(kUs);
    factory->Create();
    factory->_Date = CDate(1, 1, 3000);
    state._Factories.Append(factory);
    for (int i = 0; i < 4; ++i)
        factory->AddWorker(&Pop(122, WF_CRAFTSMEN, 1), &state);
    ASSERT_TRUE(factory->IsExpanding());
    ASSERT_FALSE(C(kUs).CanExpandFactory(factory));
    CPop& capitalists = Pop(122, WF_CAPITALISTS, 1);
    capitalists._nDecidedBuilding = kType;
    capitalists.SetCash(1001);
    P(122).CapitalistsTriesToBuild();
    EXPECT_FLOAT_EQ(capitalists._vCash, 1001.0f);
    for (CPop* pop : P(122).GetPopArray())
        if (pop->_pEmployer != nullptr)
            pop->_pEmployer->RemoveWorker(pop, &state);
    P(122).Cleanup();
    C(kUs)._pRulingParty = nullptr;
    CPriceDB::_vFactoryMinPriceLaissezFaire = before;
}

// The month's look at the capitalists copies the pops into a kept block: once it has run, a
// month in which a capitalist waits for his money takes no new one.
TEST_F(ProvinceDay, TheCapitalistsMonthTakesNoNewBlockOnceItHasRun)
{
    const float before = CPriceDB::_vFactoryMinPriceLaissezFaire;
    CPriceDB::_vFactoryMinPriceLaissezFaire = 10;
    CParty owners;
    owners._nPolicies[0] = 0;
    C(kUs)._pRulingParty = &owners;
    P(121)._nOwner = kUs;
    CPop& capitalists = Pop(121, WF_CAPITALISTS, 1);
    capitalists._nDecidedBuilding = 30;
    capitalists.SetCash(5);
    Pop(121, WF_FARMERS, 1);
    P(121).CapitalistsTriesToBuild();
    const long allocations = world_test::AllocationCount();
    P(121).CapitalistsTriesToBuild();
    P(121).CapitalistsTriesToBuild();
    EXPECT_EQ(world_test::AllocationCount() - allocations, 0);
    EXPECT_FLOAT_EQ(capitalists._vCash, 5) << "below the price of a factory: he waits";
    P(121).Cleanup();
    C(kUs)._pRulingParty = nullptr;
    CPriceDB::_vFactoryMinPriceLaissezFaire = before;
}

} // namespace
