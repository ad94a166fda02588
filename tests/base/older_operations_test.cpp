// The base edition's own forms of country, pop and economy operations: railroads to level 5,
// the railroad automation's "max", the industrial score, the reform-change queries, the budget
// account's adjustment, the one-flag railroad request, the colony test without range, number
// or prestige (and its water test on area 496), the pop conversion without policies, the reforms' cost asked anew, the factory
// order that is never free and the harbour without a level.
#include "country/country.h"
#include "engine/edition.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/event_factory.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "events/records_province.h"
#include "events/scheduler.h"
#include "events/wire_layout.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "script/ai_prefs.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// What left this machine: the code of each copy and its payload's flags.
class CaptureSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        // The record's bytes are copied out, so sent can still be read after the event itself is
        // gone.
        const unsigned char* record = copy->GetNetData()->Record();
        sent.emplace_back(record, record + copy->GetDataSize());
    }
    // The event code is the first four bytes of the record. There is no bounds check on i, so a
    // test must assert the size of sent before it asks.
    int Code(size_t i) const
    {
        int32_t value = 0;
        std::memcpy(&value, sent[i].data(), sizeof value);
        return value;
    }
    std::vector<std::vector<unsigned char>> sent;
};

class OlderOperations : public ::testing::Test {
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
        // The order matters here. The owner areas and queued events go while countries and
        // provinces still exist, the projects go while P() can still reach the records, and the
        // records go only after the countries that point into them.
        CQZOwnerArea::CleanupAllOwnerAreas();
        gEventScheduler.Erase();
        // session_ belongs to the fixture, so the global pointer must not outlive it.
        CNetwork::pDP = nullptr;
        // Province numbers start at 1, which is why StateOf can use 0 for "no province".
        for (int number = 1; number < kProvinceCount; ++number)
            P(number)._pProject.reset();
        for (auto& country : countries_) {
            // States hold raw pointers to their country and provinces, so they are dropped before
            // either. The entry in _pCountry is cleared as well, or it would point at a destroyed
            // country.
            country->_States.clear();
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        }
        countries_.clear();
        records_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    // Creates a country and enters it in the global table under its number. The reference stays
    // good when more countries are added, because the vector holds pointers and only those move. A
    // number already in use would have its table entry replaced.
    CQZCountry& Country(int number)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    // Usable only between SetUp and the reset of records_ in TearDown.
    CProvince& P(int number) { return (*records_)[number]; }

    // Connected, not the host, and two players: the tests that look for orders in session_.sent
    // call this first.
    void Client()
    {
        CNetwork::pDP = &session_;
        session_._bConnected = true;
        session_._bHost = false;
        session_._nPlayers = 2;
    }
    // Orders wait in the scheduler's external list until this runs, so a test calls it before it
    // looks at session_.sent.
    static void Flush() { gEventScheduler.EmptyExternalList(); }

    // Land provinces of the country in one state, joined in a chain.
    CState& StateOf(CQZCountry& c, std::initializer_list<int> provinces)
    {
        c._States.push_back(std::make_unique<CState>());
        CState& state = *c._States.back();
        state._pOwner = &c;
        // Remembers the province before, to link each one with its forerunner only. For {10, 11,
        // 12} this joins 10 with 11 and 11 with 12, but not 10 with 12; a single province gets no
        // neighbours.
        int previous = 0;
        for (int p : provinces) {
            P(p)._nTopology = 3;
            P(p)._nArea = 1;
            P(p).SetOwner(c.GetNumber());
            // Ownership and control are entered on both sides, in the province and in the
            // country's lists, so that code starting from either end sees the same picture. A test
            // that wants an occupied province changes the controller afterwards.
            P(p).InitController(c.GetNumber());
            c._OwnedProvinces.Append(p);
            c._ControlledProvinces.Append(p);
            state.Append(&P(p));
            P(p)._pState = &state;
            if (previous != 0) {
                // Neighbours are one-way entries, so each link is added twice.
                P(previous).AddNeighbor({p, 0, 0});
                P(p).AddNeighbor({previous, 0, 0});
            }
            previous = p;
        }
        return state;
    }
    // Puts a level 1 factory straight into the state, without an order or a cost. The state must
    // already have its provinces, since the location is the state's capital. Type, owner and
    // location are filled in before Create() runs.
    CBuilding* Factory(CState& state, int type)
    {
        auto* factory = new CBuilding;
        factory->_nType = type;
        factory->_fLevel = 1;
        factory->_pOwner = state._pOwner;
        factory->_nLocation = state.GetCapital();
        factory->Create();
        state._Factories.Append(factory);
        return factory;
    }
    // Sets the project directly instead of ordering it, so no money is spent and no event is sent.
    // A project already there is replaced.
    void RailroadUnderWay(int province)
    {
        P(province)._pProject = std::make_unique<CProvinceProject>(PP_RAILROAD, gpTimer->_Date);
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    // Held by pointer because _pCountry and each state's _pOwner keep the plain address, which
    // must not change when the vector grows.
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    CaptureSession session_;
};

// The tests below rest on these constants: the railroad limit of 5 and the single request flag are
// both checked again through the code that uses them.
TEST_F(OlderOperations, TheEditionIsTheBaseOne)
{
    EXPECT_TRUE(edition::kBaseEdition);
    EXPECT_STREQ(edition::kSessionName, "Meridane");
    EXPECT_EQ(edition::kMaxRailroadLevel, 5);
    EXPECT_EQ(edition::kRailroadRequestFlags, 1);
    EXPECT_FALSE(edition::kExport);
}

// The country's own limit is set to 6, above the edition's 5, and cash is plentiful. A refusal at
// level 5 can therefore only come from the edition's limit, and the free cases show that ignoring
// the country's limits does not lift it. Level 4 is the last that may still be raised.
TEST_F(OlderOperations, RailroadsEndAtLevelFive)
{
    CQZCountry& c = Country(5);
    c._vCash = 100000;
    StateOf(c, {20});
    c._nRailroadLevel = 6;
    struct Case {
        int level;
        bool free;
        bool allowed;
    };
    const Case cases[] = {
        {5, true, false}, {5, false, false}, {4, true, true}, {4, false, true}, {0, false, true}};
    for (const Case& t : cases) {
        P(20)._nRailroadLevel = t.level;
        EXPECT_EQ(c.CanExpandRailroad(P(20), true, t.free), t.allowed)
            << "level " << t.level << (t.free ? " free" : "");
    }
    // The country's own limit still holds unless the limits are ignored.
    c._nRailroadLevel = 2;
    // A province already at the country's limit counts as full: level 2 against limit 2 is refused
    // when limits apply, and allowed when they are ignored because 2 is still below 5.
    P(20)._nRailroadLevel = 2;
    EXPECT_FALSE(c.CanExpandRailroad(P(20), true, false));
    EXPECT_TRUE(c.CanExpandRailroad(P(20), true, true));
}

TEST_F(OlderOperations, AnUnownedColonyIgnoringLimitsNeedsNoRangeNumberOrPrestige)
{
    CQZCountry& c = Country(5);
    CQZCountry& rival = Country(6);
    StateOf(c, {20});
    c._vPrestige = 0;
    rival._vPrestige = 1000;
    // 21 lies beside 20, unowned, in an area where the far more prestigious rival claims land
    // and with life rating 0: the expansion would refuse it for prestige and life rating.
    P(21)._nTopology = 3;
    // Sharing area 7 with 22 is what brings the rival in: his claim is on 22, while 21 itself has
    // no claimant.
    P(21)._nArea = 7;
    P(22)._nTopology = 3;
    P(22)._nArea = 7;
    // StateOf links only provinces of one state, so the way from our land to the free province is
    // entered by hand, in both directions. 22 gets no link at all, which is the reason it is
    // refused below.
    P(20).AddNeighbor({21, 0, 0});
    P(21).AddNeighbor({20, 0, 0});
    P(22).SetClaimant(6);
    EXPECT_TRUE(c.CanStartProvinceProject(PP_TRADE_POST, 21, true, true, true));
    // Not beside anything of the country: still refused.
    EXPECT_FALSE(c.CanStartProvinceProject(PP_TRADE_POST, 22, true, true, true));
    // A railroad in an unowned province: refused.
    EXPECT_FALSE(c.CanStartProvinceProject(PP_RAILROAD, 21, true, true, true));
}

// Province 30 has no land neighbours, so the only way to it is from harbour to harbour over water.
// Everything but the area of the water province 50 stays the same between the cases, so that
// number alone decides the answer: the sea and lake areas let the colony start, 496 does not.
TEST_F(OlderOperations, FreeLandOnlyBySeaIsTurnedAwayFromAHarbourOnAreaFourNinetySix)
{
    // Our capital 20 is a harbour in our home area; 30 is free land beside nothing of ours,
    // with a harbour that opens on 50.
    CQZCountry& c = Country(5);
    StateOf(c, {20});
    c._nCapital = 20;
    CQZLandArea home;
    // home is a local object, so this pointer has to be cleared again before the test body ends.
    P(20)._pOwnerArea = &home;
    P(20).InitPort(CQZPort::ForTable(0));
    P(30)._nTopology = 3;
    P(30)._nArea = 7;
    P(30).InitPort(CQZPort::ForTable(0));
    P(30)._pPort->_nSeaProvince = 50;
    P(50)._nTopology = 5;
    struct Case {
        int area;
        bool reached;
    };
    for (const Case& k : {Case{kSeaArea, true}, Case{496, false}, Case{kLakeArea, true}}) {
        P(50)._nArea = k.area;
        EXPECT_EQ(c.CanStartProvinceProject(PP_TRADE_POST, 30, true, true, true), k.reached)
            << "water of area " << k.area;
    }
    // The province records outlive this body, since TearDown drops them later. The ports and the
    // pointer to home are therefore taken off here. The checks above use EXPECT and not ASSERT, so
    // a failure does not skip this.
    P(30).InitPort(nullptr);
    P(20).InitPort(nullptr);
    P(20)._pOwnerArea = nullptr;
}

// The limit is passed only when more railroads are under way than the max: 3 against 2 holds back,
// 3 against 3 still chooses, and -1 switches the limit off. The last case has no limit either, but
// a country without a factory, whose provinces score 0.
TEST_F(OlderOperations, TheRailroadAutomationHoldsBackAtItsMax)
{
    Client();
    struct Case {
        const char* name;
        int max;
        int underWay;
        bool scoreZero;
        bool chooses;
    };
    const Case cases[] = {
        {"max 2 with three under way", 2, 3, false, false},
        {"max -1: no limit", -1, 3, false, true},
        {"max 3 with three under way", 3, 3, false, true},
        {"a score of 0 is never chosen", -1, 0, true, false},
    };
    // Each case gets a country and ten province numbers of its own, so nothing carries over from
    // the case before: country 10 holds 100 to 104, country 11 holds 110 to 114.
    int number = 10;
    for (const Case& t : cases) {
        CQZCountry& c = Country(number);
        const int first = number * 10;
        CState& state = StateOf(c, {first, first + 1, first + 2, first + 3, first + 4});
        // The factory lifts the score above 0; leaving it out is the whole difference of the last
        // case.
        if (!t.scoreZero)
            Factory(state, 33);
        c._nCapital = first;
        c._nRailroadLevel = 3;
        c._vCash = 100000;
        c._nConstructionMode = 2;
        c._pAI->_Railroad._nMax = t.max;
        // The projects go on the third province onwards. With three under way, the first two
        // provinces stay free, so there is still something to choose.
        for (int i = 0; i < t.underWay; ++i)
            RailroadUnderWay(first + 2 + i);
        // The areas are built from the land as it stands now, so this comes after StateOf. They
        // are cleaned up at the end of each turn, before the next country adds its provinces.
        CQZOwnerArea::InitAllOwnerAreas();
        session_.sent.clear();
        // Starts as true so that the check below proves AutoRailroad writes it. It comes back
        // false even when a request was sent.
        bool built = true;
        c.AutoRailroad(built, false);
        Flush();
        EXPECT_FALSE(built) << t.name;
        if (t.chooses) {
            // A choice sends exactly one railroad request and leaves the construction mode at 2.
            // Without a choice nothing is sent, there is no target, and the mode drops to 0.
            ASSERT_EQ(session_.sent.size(), 1u) << t.name;
            EXPECT_EQ(session_.Code(0), 293) << t.name;
            EXPECT_EQ(c._nConstructionMode, 2) << t.name;
        } else {
            EXPECT_TRUE(session_.sent.empty()) << t.name;
            EXPECT_EQ(c._nRailroadTarget, 0) << t.name;
            EXPECT_EQ(c._nConstructionMode, 0) << t.name;
        }
        CQZOwnerArea::CleanupAllOwnerAreas();
        ++number;
    }
}

TEST_F(OlderOperations, ARailroadRequestCarriesOneFlag)
{
    // The two flags passed in differ on purpose: the event's only flag is 1 although the second
    // argument is false.
    std::unique_ptr<CQZEvent> request(CQZCountry::NewRailroadRequest(17, false, true));
    auto* one = dynamic_cast<CQZIntBoolEvent*>(request.get());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetRecord()->int20, 17);
    EXPECT_EQ(one->GetRecord()->flag24, 1);
    // The wire table's entry for code 293 must name the same record as the event class above, as
    // the round trip below goes by that code.
    const WireCode& wire = GetWireCode(293);
    ASSERT_NE(wire.layout, nullptr);
    EXPECT_STREQ(wire.layout->record, "CQZIntBoolData");

    // Packed and read back, it is the one-flag event again.
    CQZNetEvent copy(request.get());
    MessageBuffer buffer;
    ASSERT_TRUE(PackNetEvent(buffer, copy.GetNetData()));
    // Writing is ended before the buffer's data and size are taken.
    buffer.EndWriting();
    NetEventDataPtr flat = Windows::UnpackNetEvent(buffer.GetData(), buffer.GetSize());
    ASSERT_NE(flat, nullptr);
    // flat keeps ownership of the unpacked record and received is given only the raw pointer. flat
    // is declared first and so is destroyed after it.
    CQZNetEvent received(flat.get());
    std::unique_ptr<CQZEvent> event(HandleNetEvents(&received));
    auto* back = dynamic_cast<CQZIntBoolEvent*>(event.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRecord()->int20, 17);
    EXPECT_EQ(back->GetRecord()->flag24, 1);
}

TEST_F(OlderOperations, AnAccountAdjustsWithinItsRangeAndCap)
{
    // The account whose amounts enter negated (the first flag set): weight 2, current 10,
    // range 0 to 20, cap 15, amount -8.
    CBudgetAccount account;
    account._bIncome = 1;
    account._vBase = 2;
    account._vProposal = 10;
    account._vLowest = 0;
    account._vHighest = 20;
    // The amount -8 counts as 8 because the account enters negated. Divided by the weight 2 it
    // moves the proposal by 4, from 10 to 14, and the return value is the amount really placed: 4
    // x 2 = 8.
    EXPECT_FLOAT_EQ(account.AdjustMax(-8, 15), 8);
    EXPECT_FLOAT_EQ(account._vProposal, 14);
    // The cap holds: 14 + 4 would be 18.
    EXPECT_FLOAT_EQ(account.AdjustMax(-8, 15), 2);
    // Only 1 of the 4 fits under the cap of 15, so the call above returns 1 x 2 = 2. The cap wins
    // over the account's own highest value of 20.
    EXPECT_FLOAT_EQ(account._vProposal, 15);
    // No weight: nothing.
    account._vBase = 0;
    EXPECT_FLOAT_EQ(account.AdjustMax(-8, 15), 0);
    // With a weight of 0 there is nothing to divide by, so the proposal stays where it was.
    EXPECT_FLOAT_EQ(account._vProposal, 15);
}

TEST_F(OlderOperations, ReformLevelsOutsideZeroToFourGiveNoChange)
{
    CQZCountry& c = Country(5);
    // 5 is the first value above the range and -1 the first below it. All six reforms get the same
    // bad level, so whichever field a query reads, it meets one.
    for (int level : {5, 9, -1}) {
        c._nMaximumWorkhours = level;
        c._nMinimumWages = level;
        c._nSafetyRegulations = level;
        c._nHealthCare = level;
        c._nUnemploymentSubsidies = level;
        c._nPensionFunds = level;
        for (int type = 0; type < 10; ++type) {
            EXPECT_EQ(CPop::GetMaximumWorkhoursChange(&c, type, 0), 0) << level;
            EXPECT_EQ(CPop::GetMinimumWagesChange(&c, type, 0), 0) << level;
            EXPECT_EQ(CPop::GetSafetyRegulationsChange(&c, type, 1), 0) << level;
            EXPECT_EQ(CPop::GetHealthCareChange(&c, type, 2), 0) << level;
            EXPECT_EQ(CPop::GetUnemploymentSubsidiesChange(&c, type, 3), 0) << level;
            EXPECT_EQ(CPop::GetPensionFundsChange(&c, type, 4), 0) << level;
        }
    }
}

TEST_F(OlderOperations, ACapitalAloneOnItsContinentScoresItsOwnResourcesAndRailroad)
{
    CQZCountry& c = Country(5);
    StateOf(c, {20, 21});
    // Both provinces are in the same state, so it is the continent, not the state, that keeps 21
    // out. Were it counted, its level 5 would raise the score above 300.
    P(20)._nContinent = 1;
    P(21)._nContinent = 2;
    P(20)._nRailroadLevel = 3;
    P(21)._nRailroadLevel = 5; // another continent: not counted
    c._nCapital = 20;
    // a = 50 x (0 + 2 x 3) = 300; no workers, no sea efficiency, loan or technologies.
    const float score = c.CalcIndustrialScore(false);
    // The factor is asked of the country instead of being written as 1, so the check holds even if
    // the sea efficiency is not 0.
    EXPECT_FLOAT_EQ(score, 300 * (1 + c.GetSeaEfficiency()));
    // The call also stores its result in the country, not only returns it.
    EXPECT_FLOAT_EQ(c._vIndustrialScore, score);
}

TEST_F(OlderOperations, APopConvertsWithoutPoliciesOrCultureButAlwaysPays)
{
    CQZCountry& c = Country(5);
    // Culture 7 is the country's accepted one; the cases with culture 9 use a foreign pop.
    c._pCulture->Add(7);
    StateOf(c, {20});
    // Sets the room for soldiers: a pop of size 1 fits and one of size 100 does not.
    c._vManpower = 1000;
    c._vDefense = 1;
    CParty party;
    party.Create(CQZID(kPartyKind, 1));
    party._nCountry = 5;
    // The party is entered in three places: its identity in the list, its identity as ruling
    // party, and a direct pointer. The last points at a local object and is cleared at the end.
    c._Parties.Append(party.GetID());
    c._RulingParty = party.GetID();
    c._pRulingParty = &party;
    CState colony;
    colony._bColony = true;
    CState* home = P(20)._pState;
    // The defaults include jingoism and moralism, which the expansion would refuse here.
    QZPolicy policies[std::size(party._nPolicies)];
    std::copy(std::begin(party._nPolicies), std::end(party._nPolicies), std::begin(policies));

    struct Case {
        const char* name;
        int type, culture;
        float size;
        int target;
        std::function<void()> set; // what differs from a clerk at home, undone after
        bool may;
    };
    const Case cases[] = {
        {"a clerk becomes a craftsman", 4, 7, 1, 5, [] {}, true},
        {"a capitalist becomes nothing", 3, 7, 1, 4, [] {}, false},
        {"jingoism keeps no soldiers", 6, 7, 1, 7, [&] { party._nPolicies[4] = 14; }, true},
        {"pacifism still makes soldiers", 7, 7, 1, 6, [&] { party._nPolicies[4] = 17; }, true},
        {"secularisation still makes clergy", 7, 7, 1, 2, [&] { party._nPolicies[2] = 8; }, true},
        {"state capitalism still makes capitalists", 4, 7, 1, 3, [&] { party._nPolicies[0] = 2; },
         true},
        {"a foreign culture needs no citizenship", 7, 9, 1, 8, [&] { party._nPolicies[3] = 12; },
         true},
        {"a foreign culture takes up arms in a colony", 7, 9, 1, 6,
         [&] { P(20)._pState = &colony; }, true},
        {"a foreign ruling party does not matter", 4, 7, 1, 5, [&] { party._nCountry = 6; }, true},
        {"a soldier within the manpower", 6, 7, 1, 7, [] {}, true},
        {"a soldier beyond the manpower", 6, 7, 100, 7, [] {}, false},
        {"an occupied province", 4, 7, 1, 5, [&] { P(20).InitController(6); }, false},
        {"a price the country cannot pay", 4, 7, 1, 5,
         [&] { CQZWorkforce::_Price[5]._vGoods[3] = 10; }, false},
        {"a price the country can pay", 4, 7, 1, 5,
         [&] {
             // The price is keyed by the type the pop turns into, here 5. The stock of 10 just
             // equals the price, so having exactly enough is accepted; the case before has the
             // same price and a stock of 0.
             CQZWorkforce::_Price[5]._vGoods[3] = 10;
             c._vResources[3] = 10;
         },
         true},
    };
    for (const Case& t : cases) {
        t.set();
        // The pop is passed next to its province and is not added to it, so it can be freed at the
        // end of each turn.
        auto pop = std::make_unique<CPop>(t.type);
        pop->_nCulture = t.culture;
        pop->_vSize = t.size;
        // The last argument would spare the expansion the price: the base edition asks it.
        EXPECT_EQ(c.CanConvertPop(pop.get(), t.target, P(20), true), t.may) << t.name;
        EXPECT_EQ(c.CanConvertPop(pop.get(), t.target, P(20), false), t.may) << t.name;
        // Undoes whatever set() may have changed: policies, the party's country, the province's
        // state and controller, the price and the stock. A new case that touches anything else
        // needs its own line here, or it will affect the cases after it.
        std::copy(std::begin(policies), std::end(policies), std::begin(party._nPolicies));
        party._nCountry = 5;
        P(20)._pState = home;
        P(20).InitController(5);
        CQZWorkforce::_Price[5]._vGoods[3] = 0;
        c._vResources[3] = 0;
    }
    // The party is about to go out of scope, so the country must not keep pointing at it when
    // TearDown runs.
    c._RulingParty = CQZID();
    c._pRulingParty = nullptr;
}

TEST_F(OlderOperations, TheReformsCostIsAskedAnewAndNeverStored)
{
    CQZCountry& c = Country(5);
    c._pCulture->Add(7);
    StateOf(c, {20});
    auto* pop = new CPop(7);
    pop->_vSize = 3;
    pop->_nCulture = 7;
    P(20).AddPop(pop);
    CQZWorkforce::_vSocialCost[7] = 1;
    auto* reform = new CReform;
    reform->_vMonthly = 2;
    // The row is the country's present level of voting rights, which makes this the reform in
    // force for it. Placed in another row it would not count.
    gGlobal._pReforms[0][c._nVotingRights] = reform;

    const float cost = reform->GetMonthlyCostForCountry(&c);
    // A cost of 0 would let all the multiples below pass without proving anything, so the test
    // stops here in that case.
    ASSERT_GT(cost, 0.0f);
    EXPECT_FLOAT_EQ(c.GetMonthlyReformsCost(), cost);
    EXPECT_FLOAT_EQ(c.GetSocialBaseCost(), 2 * cost);
    // Nothing keeps it: the refresh stores nothing, and the pops' growth counts at once.
    c.CalcMonthlyReformsCost();
    EXPECT_EQ(c._vMonthlyReformsCost, 0.0f);
    // Doubling the pop from 3 to 6 doubles the cost, so the base goes from 2 x cost to 4 x cost
    // with no refresh in between.
    pop->_vSize = 6;
    EXPECT_FLOAT_EQ(c.GetSocialBaseCost(), 4 * cost);
    c._bPrimitive = true;
    // A primitive country pays a third. The flag is taken back before the daily books, which are
    // checked against the full amount.
    EXPECT_FLOAT_EQ(c.GetSocialBaseCost(), 4 * cost / 3);
    c._bPrimitive = false;

    // The day's books take the cost of the moment.
    c._vSocial = 0.5f;
    c.IncomeProcess();
    // The expense is the social base cost times the spending share: 4 x cost x 0.5. This again
    // uses the pop's size of 6, not the size it had when cost was taken.
    EXPECT_FLOAT_EQ(c._pLedger->_vDayExpense[EXPENSE_SOCIAL], 4 * cost * 0.5f);
    gGlobal.DeleteReforms();
}

TEST_F(OlderOperations, EachReformCountsThePopsOfItsKind)
{
    CQZCountry& c = Country(5);
    c._pCulture->Add(7);
    StateOf(c, {20});
    CState& colony = StateOf(c, {21});
    colony._bColony = true;
    // A local object that pops will point at, so those pointers are cleared before the test ends.
    CBuilding employer;
    // Adds a pop of type 7 to the province and returns it, so that the caller can change its
    // employer later.
    auto pop = [&](int province, float size, int culture, bool employed) {
        auto* p = new CPop(7);
        p->_vSize = size;
        p->_nCulture = culture;
        p->_pEmployer = employed ? &employer : nullptr;
        P(province).AddPop(p);
        return p;
    };
    CPop* worker = pop(20, 2, 7, true);
    pop(20, 3, 7, false);
    pop(21, 4, 7, false);
    pop(21, 50, 9, true); // a colony's unaccepted culture: counted by none
    // With a social cost of 1 for this type, a pop weighs exactly its size, and the expected
    // numbers are plain sums of sizes.
    CQZWorkforce::_vSocialCost[7] = 1;
    struct Case {
        int table;
        int kind;
        float counted; // the pops' size it counts
    };
    // All pops count 2 + 3 + 4 = 9, the employed 2, and the unemployed 3 + 4 = 7. The pop of 50 is
    // employed as well, so counting it by mistake would show in the first two rows. The last kind
    // counts no pops here and costs 0.
    const Case cases[] = {{5, REFORM_PER_POP, 9},
                          {6, REFORM_PER_EMPLOYED_POP, 2},
                          {7, REFORM_PER_UNEMPLOYED_POP, 7},
                          {8, REFORM_ARISTO_CAP_EFF, 0}};
    // Indexed by table number, so the country's levels sit at 5 to 8. The five zeros only fill the
    // places before them, as no case uses a table below 5.
    int levels[] = {0,
                    0,
                    0,
                    0,
                    0,
                    c._nMaximumWorkhours,
                    c._nMinimumWages,
                    c._nSafetyRegulations,
                    c._nHealthCare};
    float total = 0;
    for (const Case& t : cases) {
        auto* reform = new CReform;
        reform->_vMonthly = 1;
        reform->_nKind = t.kind;
        gGlobal._pReforms[t.table][levels[t.table]] = reform;
        EXPECT_FLOAT_EQ(reform->GetMonthlyCostForCountry(&c), t.counted * CPriceDB::_vReform)
            << "kind " << t.kind;
        // Adds up to (9 + 2 + 7 + 0) = 18 times the reform price, which the country's own sum must
        // match below.
        total += t.counted * CPriceDB::_vReform;
    }
    EXPECT_FLOAT_EQ(c.GetMonthlyReformsCost(), total);
    EXPECT_FLOAT_EQ(c.GetSocialBaseCost(), 2 * total);
    // The employer is destroyed when this body ends, while the pops live until TearDown drops the
    // provinces. No pop may still point at it by then.
    worker->_pEmployer = nullptr;
    for (CPop* p : P(21)._Pops)
        p->_pEmployer = nullptr;
    gGlobal.DeleteReforms();
}

TEST_F(OlderOperations, AFactoryOrderIsNeverFree)
{
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {20});
    // The flag is the only thing that varies, and both orders must leave with flag36 at 0.
    // Clearing sent on each turn keeps index 0 on the order just given.
    for (bool free : {true, false}) {
        session_.sent.clear();
        c.BuildFactory(static_cast<QZBuildingType>(33), 20, free);
        Flush();
        ASSERT_EQ(session_.sent.size(), 1u) << free;
        EXPECT_EQ(session_.Code(0), 288);
        CQZBuildingEventData record{};
        // Stops before the copy below could read past the end of the captured bytes.
        ASSERT_GE(session_.sent[0].size(), sizeof record);
        std::memcpy(static_cast<void*>(&record), session_.sent[0].data(), sizeof record);
        EXPECT_EQ(record.building28, 33);
        EXPECT_EQ(record.int32, 20);
        EXPECT_EQ(record.flag36, 0) << "ordered " << (free ? "free" : "paid");
    }
}

TEST_F(OlderOperations, AHarbourHasNoLevel)
{
    std::unique_ptr<CQZPort> port(CQZPort::ForTable(3));
    EXPECT_EQ(port->GetLevel(), 0);
    // Setting a level is accepted without an error and simply has no effect.
    port->SetLevel(2);
    EXPECT_EQ(port->GetLevel(), 0);

    // A naval base finished at once or by its project raises nothing.
    CQZCountry& c = Country(5);
    StateOf(c, {20});
    P(20).InitPort(CQZPort::ForTable(1));
    P(20).StartNavalBase(true);
    EXPECT_EQ(P(20)._pPort->GetLevel(), 0);
    // The second way to finish a naval base. The project carries today's date, and a single update
    // completes it: the project is gone afterwards, but the level is still 0.
    P(20)._pProject = std::make_unique<CProvinceProject>(PP_NAVAL_BASE, gpTimer->_Date);
    P(20).UpdateProvinceProject();
    EXPECT_EQ(P(20)._pProject, nullptr);
    EXPECT_EQ(P(20)._pPort->GetLevel(), 0);
    P(20).InitPort(nullptr);
}

TEST_F(OlderOperations, CapitalistsBuildNothingOnTheirOwn)
{
    Client();
    CQZCountry& c = Country(5);
    StateOf(c, {20});
    // Nothing else may hold the capitalist back: railroads are open to level 3, all buildings are
    // allowed, he has 90000 and has already decided on building 33. What is left to explain the
    // silence is the edition itself.
    c._nRailroadLevel = 3;
    for (uint8_t& allowed : c._bAllowedBuilding)
        allowed = 1;
    auto* capitalist = new CPop(WF_CAPITALISTS);
    capitalist->_vSize = 1;
    capitalist->_vCash = 90000;
    capitalist->_nDecidedBuilding = 33;
    P(20).AddPop(capitalist);
    session_.sent.clear();
    for (int month = 0; month < 3; ++month) {
        P(20).CapitalistsTriesToBuild();
        Flush();
    }
    // The expansion's capitalist would have spent most of his money on a railroad or a factory
    // each month.
    EXPECT_TRUE(session_.sent.empty());
    EXPECT_FLOAT_EQ(capitalist->_vCash, 90000);
    // Even his decision is left as it was, neither carried out nor dropped.
    EXPECT_EQ(capitalist->_nDecidedBuilding, 33);
}

} // namespace
