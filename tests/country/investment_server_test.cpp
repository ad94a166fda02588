// The investment server inside a session: the host plays country 5, the client of row 1 plays
// country 6; requests travel packed over a fake transport, as the other machine sends them.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/division.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "support/province_records.h"
#include "world/building.h"
#include "world/investment_server.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHostCountry = 5;
constexpr int kClientCountry = 6;
// Connect numbers the players row + 1, so these two ids have to stay 1 for the host's row and 2
// for the client's.
constexpr Windows::DPID kHostPlayer = 1;
constexpr Windows::DPID kClientPlayer = 2;

// SetUp puts fresh objects behind the engine's global pointers and TearDown takes them away again.
// A test calls Connect before Receive or Sent, since both use transport_, which is null until
// then; after that it prepares provinces with Own, State and InArea and feeds in requests.
class InvestmentSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
        gpServer = new CQZServer;
        gGlobal._pInvestmentServer = new CQZInvestmentServer;
        gGlobal._pWorldMarket = new CWorldMarket;
        for (int number : {kHostCountry, kClientCountry}) {
            countries_.push_back(std::make_unique<CQZCountry>(number));
            // The static table gets a plain pointer; countries_ owns the country, so the entry is
            // good only until TearDown clears that vector.
            CQZCountry::_pCountry[number] = countries_.back().get();
            // The railroad case below counts on this starting sum of 1000.
            countries_.back()->_vCash = 1000;
        }
    }
    void TearDown() override
    {
        // Waiting events are dropped first, while the objects they may refer to still exist.
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        // The pointer may be null here, when a test never connected or deleted the session itself;
        // delete accepts that.
        delete CNetwork::pDP;
        CNetwork::pDP = nullptr;
        // The provinces are cleaned up before states_ and countries_ go, because they still hold
        // pointers to their states. Number 0 is skipped.
        for (int number = 1; number < kProvinceCount; ++number)
            Province(number).Cleanup();
        states_.clear();
        countries_.clear();
        delete gGlobal._pWorldMarket;
        gGlobal._pWorldMarket = nullptr;
        delete gGlobal._pInvestmentServer;
        gGlobal._pInvestmentServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        records_.reset();
        ResetGame();
    }

    // This machine as the host (row 0) or as the client (row 1).
    void Connect(bool host)
    {
        // The transport is handed to the session, and the fixture never deletes it; transport_ is
        // kept so that the tests can deliver events and read what was sent.
        transport_ = new net_test::FakeTransport;
        auto* session = new CDirectPlay(transport_, nullptr);
        CNetwork::pDP = session;
        session->_bConnected = true;
        session->_bHost = host;
        session->_nPlayers = 2;
        for (int row = 0; row < 2; ++row) {
            session->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
            session->_Players[row].name = "player" + std::to_string(row);
            session->_Players[row].country = row == 0 ? kHostCountry : kClientCountry;
            // The server flag belongs to row 0 whichever machine this is; only the local player
            // set below depends on the host argument.
            transport_->flags[static_cast<Windows::DPID>(row + 1)] =
                row == 0 ? Windows::DPPLAYER_SERVERPLAYER : 0;
        }
        session->_nLocalPlayer = host ? 0 : 1;
        session->_LocalDPID = host ? kHostPlayer : kClientPlayer;
    }
    // The event arrives from the other machine's player and runs with all it causes.
    void Receive(CQZEvent* event, Windows::DPID from)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its own checks.
        ASSERT_TRUE(transport_->Deliver(event, from));
        CNetwork::pDP->ReceiveMessage();
        // ReceiveMessage takes the event in, and ProcessAll then runs it together with whatever it
        // raises, so a test can check the outcome as soon as Receive returns.
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    void FromClient(CQZEvent* event) { Receive(event, kClientPlayer); }
    std::vector<int> Sent()
    {
        // Events may have been raised outside Receive, for instance by a direct call to the
        // server's Update, so the external list is dealt with once more before the codes are read.
        // Reading does not clear the codes: a later call returns the earlier ones again, followed
        // by the new.
        gEventScheduler.EmptyExternalList();
        return transport_->SentCodes();
    }

    CQZCountry& Country(int number) { return *CQZCountry::_pCountry[number]; }
    CProvince& Province(int number) { return (*records_)[number]; }
    void Own(int country, int province)
    {
        // Its identity, as the table's reader gives it.
        Province(province).Create(CQZID(kProvinceKind, static_cast<unsigned long>(province)));
        Province(province).SetOwner(country);
        // Owner and controller are set separately, so a test can afterwards hand control to
        // someone else, as the statehood case does with province 12.
        Province(province).InitController(country);
        Country(country)._OwnedProvinces.Append(province);
    }
    // Links the state and its provinces in both directions, which have to agree. The returned
    // reference survives further calls, because a growing states_ moves only the unique_ptrs and
    // not the states.
    CState& State(std::initializer_list<int> provinces)
    {
        states_.push_back(std::make_unique<CState>());
        for (int number : provinces) {
            states_.back()->Append(&Province(number));
            Province(number)._pState = states_.back().get();
        }
        return *states_.back();
    }
    // The area table is static and outlives the test's local objects, so a test that reuses an
    // area has to empty it itself, as the claim test does with area 7.
    void InArea(int area, std::initializer_list<int> provinces)
    {
        for (int number : provinces) {
            Province(number)._nArea = area;
            CQZAreaDB::_Areas[area].Append(number);
        }
    }

    net_test::FakeTransport* transport_ = nullptr;
    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CState>> states_;
};

TEST_F(InvestmentSession, ARequestOnAClientChangesNothingUntilTheHostAnswers)
{
    Connect(false);
    CQZCountry& mine = Country(kClientCountry);
    const float rich = mine._vRichTax;
    // On the client this only produces a request: after all events have run the old rate still
    // stands, and the one thing sent is code 291.
    mine.ChangeTax(0.2f, 0.3f, 0.4f);
    gEventScheduler.ProcessAll();
    EXPECT_FLOAT_EQ(mine._vRichTax, rich);
    EXPECT_EQ(Sent(), (std::vector<int>{291}));

    // The host's answer is addressed to the country itself and not to INVESTMENT_SERVER, and this
    // is what changes the rates.
    Receive(new CQZTaxEvent(CQZEVT_CHANGE_TAX, mine.GetID(), kClientCountry, 0.2f, 0.3f, 0.4f),
            kHostPlayer);
    EXPECT_FLOAT_EQ(mine._vRichTax, 0.2f);
    EXPECT_FLOAT_EQ(mine._vPoorTax, 0.4f);
}

// Each request from the client, and what the host must have left as it was.
TEST_F(InvestmentSession, TheHostDropsWhatAClientMayNotAskFor)
{
    Connect(true);
    CQZCountry& host = Country(kHostCountry);
    CQZCountry& client = Country(kClientCountry);
    Own(kClientCountry, 10);
    Own(kClientCountry, 11);
    CState& state = State({10, 11});
    // Types 25 and 2 are allowed up front because later cases need a factory and a resource
    // building that really get built.
    client._bAllowedBuilding[25] = 1;
    client._bAllowedBuilding[2] = 1;
    client._nRailroadLevel = 3;
    CProvinceProject::_ProvinceProjectCosts[PP_RAILROAD]._vCash = 40;
    // Provinces 30 and 31 get neither a claimant nor a claim building, unlike those in the claim
    // test that succeeds.
    InArea(9, {30, 31});

    // The cases run in the order listed, on the same countries and provinces, so a later one
    // starts from what the earlier ones left behind. A new case has to allow for that, for example
    // for the cash already spent.
    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<void()> check;
    };
    const float hostTax = host._vRichTax;
    const float consumer = client._vConsumer;
    // These two are set in a case's send and read in its check, so they live outside the table and
    // the lambdas capture them by reference.
    float cash = 0;
    CBuilding* rgo = nullptr;
    const Case cases[] = {
        {"a tax for another player's country",
         [&] {
             FromClient(new CQZTaxEvent(CQZEVT_CHANGE_TAX, INVESTMENT_SERVER, kHostCountry, 0.1f,
                                        0.1f, 0.1f));
         },
         [&] { EXPECT_FLOAT_EQ(host._vRichTax, hostTax); }},
        {"a building type beyond the factories",
         [&] {
             FromClient(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER,
                                             CQZDynamicObject::GetUniqueDynamicID(),
                                             QZBuildingType(52), 10, false));
         },
         [&] {
             EXPECT_EQ(Province(10)._nCorruption, -1);
             EXPECT_EQ(state._Factories.GetSize(), 0);
         }},
        {"a railroad with the free flag",
         [&] {
             FromClient(new CQZIntBoolBoolEvent(CQZEVT_EXPAND_RAILROAD, INVESTMENT_SERVER, 10, true,
                                                true));
         },
         [&] {
             // Neither instant nor free: the works start and the controller pays.
             EXPECT_EQ(Province(10)._nRailroadLevel, 0);
             ASSERT_NE(Province(10)._pProject, nullptr);
             // The price is the table's 40 times the country's modifier; with a modifier of 1, for
             // example, 960 would be left.
             EXPECT_FLOAT_EQ(client._vCash, 1000 - 40 * client._vRailroadCostMod);
         }},
        {"a client's copy of the capitalists' free factory, before and after the host's",
         [&] {
             // Cash is read again here because the railroad case has already been paid for out of
             // the initial 1000.
             cash = client._vCash;
             auto copy = [&](unsigned long number) {
                 // The copies carry the numbers 77 and 78, so the second cannot pass for a repeat
                 // of the first. Both have the free flag set, which a client may not decide.
                 FromClient(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER,
                                                 CQZID(kFirstDynamicKind + 1, number),
                                                 QZBuildingType(25), 10, true));
             };
             copy(77);
             EXPECT_EQ(state._Factories.GetSize(), 0);
             client.BuildFactory(QZBuildingType(25), 10, true); // the host's own step
             copy(78);
         },
         [&] {
             // Copy 77 adds nothing, the host's own step adds one factory and copy 78 adds
             // nothing, which makes one in all. As that one is free, the cash stays as it was.
             EXPECT_EQ(state._Factories.GetSize(), 1);
             EXPECT_FLOAT_EQ(client._vCash, cash);
         }},
        {"a claim the colony test refuses",
         [&] {
             FromClient(new CQZColonyEvent(CQZEVT_CLAIM_COLONY, INVESTMENT_SERVER,
                                           StaticID(client.GetID()), QZArea(9)));
         },
         [&] {
             EXPECT_EQ(Province(30)._nOwner, 0);
             EXPECT_EQ(Province(31)._nOwner, 0);
         }},
        {"a share of 1.5",
         [&] {
             // A share above 1 makes the host drop the request, so _vConsumer keeps the value read
             // before the first case.
             FromClient(new CQZInvestmentEvent(CQZEVT_REQUEST_INVESTMENT_CHANGE, INVESTMENT_SERVER,
                                               kClientCountry, 1.5f, 0, 0, 0));
         },
         [&] { EXPECT_FLOAT_EQ(client._vConsumer, consumer); }},
        {"a fort its country cannot pay for, even asked for instantly",
         [&] {
             cash = client._vCash;
             // The country's fort level is raised first, which leaves the price to decide: 1e6
             // against a cash that began at 1000.
             client._nFortLevel = 5;
             CProvinceProject::_ProvinceProjectCosts[PP_FORT]._vCash = 1e6f;
             FromClient(new CQZProvinceProjectEvent(CQZEVT_START_PROVINCE_PROJECT,
                                                    INVESTMENT_SERVER, CQZID(kProvinceKind, 11),
                                                    PP_FORT, kClientCountry, true));
         },
         [&] {
             // Two ways of getting the fort are ruled out: no works have started, and the level
             // has not risen at once through the instant flag.
             EXPECT_EQ(Province(11)._pProject, nullptr);
             EXPECT_EQ(Province(11)._nLandFortressLevel, 0);
             EXPECT_FLOAT_EQ(client._vCash, cash);
         }},
        {"statehood for a colony its owner does not control",
         [&] {
             Own(kClientCountry, 12);
             // Own has just made the client the controller, so control must pass to the host after
             // that call; the other way round, Own would undo it.
             Province(12).InitController(kHostCountry);
             State({12})._bColony = true;
             client._nCapital = 10;
             FromClient(new CQZIntEvent(CQZEVT_GRANT_STATEHOOD, INVESTMENT_SERVER, 12));
         },
         [&] { EXPECT_TRUE(Province(12)._pState->_bColony); }},
        {"a scripted resource building where one stands",
         [&] {
             // These two events are processed directly and addressed to the country, without
             // passing over the transport. The first puts up type 2, whose pointer is kept, and
             // the second asks for type 4 in the same province.
             ProcessGlobalEvent(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, client.GetID(),
                                                     CQZDynamicObject::GetUniqueDynamicID(),
                                                     QZBuildingType(2), 11, true));
             rgo = Province(11)._pRGO;
             ProcessGlobalEvent(new CQZBuildingEvent(CQZEVT_BUILD_FACTORY, client.GetID(),
                                                     CQZDynamicObject::GetUniqueDynamicID(),
                                                     QZBuildingType(4), 11, true));
         },
         [&] {
             ASSERT_NE(rgo, nullptr);
             // The pointer shows that the building was not replaced, and the type shows that it
             // was not changed in place.
             EXPECT_EQ(Province(11)._pRGO, rgo);
             EXPECT_EQ(rgo->_nType, 2);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.send();
        k.check();
    }
}

// The claimed area holds three provinces, of which 201 already has an owner. The claim must pass
// over it, take 202 and 203, and turn the state into a colony only if these two are all it
// consists of.
TEST_F(InvestmentSession, AClaimTakesTheFreeProvincesAndMakesAColonyOnlyOfAWholeState)
{
    struct Case {
        const char* what;
        bool wholeState;
        std::vector<int> sent;
    };
    // The pair 108, 107 is sent once for each of the two provinces taken, followed by 411. Code
    // 141 comes last and only when the state becomes a colony.
    const Case cases[] = {
        {"the free provinces make up the state", true, {108, 107, 108, 107, 411, 141}},
        {"the state holds an owned province too", false, {108, 107, 108, 107, 411}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Connect(true);
        CQZCountry& client = Country(kClientCountry);
        // The claimant's own province shares the state; a stranger's stays in a state of its own.
        const int holder = k.wholeState ? kHostCountry : kClientCountry;
        Own(holder, 201);
        InArea(7, {201, 202, 203});
        for (int number : {202, 203}) {
            // The claimant and the claim building have to be in place beforehand, since the claim
            // is meant to succeed here.
            Province(number).SetClaimant(kClientCountry);
            Province(number)._nClaimBuilding = 1;
        }
        CState& state = k.wholeState ? State({202, 203}) : State({201, 202, 203});
        state._pOwner = &client;
        // The country lives through both rounds and keeps the prestige it won, so only the gain is
        // compared.
        const float prestige = client._vPrestige;
        FromClient(new CQZColonyEvent(CQZEVT_CLAIM_COLONY, INVESTMENT_SERVER,
                                      StaticID(client.GetID()), QZArea(7)));
        EXPECT_EQ(Sent(), k.sent);
        EXPECT_EQ(Province(201)._nOwner, holder);
        EXPECT_EQ(Province(202)._nOwner, kClientCountry);
        EXPECT_EQ(Province(203)._nOwner, kClientCountry);
        // Ten for each of the two provinces and ten more make 30. The sum is the same in both
        // rounds, so the colony flag adds nothing to it.
        EXPECT_FLOAT_EQ(client._vPrestige - prestige, 10 * 2 + 10);
        EXPECT_EQ(state._bColony, k.wholeState);

        // SetUp and TearDown frame the whole test and not each round, so the provinces, the area
        // and the countries' lists are put back by hand before the next case.
        for (int number : {201, 202, 203}) {
            Province(number)._pState = nullptr;
            Province(number).SetOwner(0);
            Province(number).InitController(0);
        }
        CQZAreaDB::_Areas[7].RemoveAll();
        for (int country : {kHostCountry, kClientCountry}) {
            Country(country)._OwnedProvinces.RemoveAll();
            Country(country)._ControlledProvinces.RemoveAll();
        }
        // The next round's Connect creates a new session and a new transport, so its list of sent
        // codes starts empty.
        delete CNetwork::pDP;
        CNetwork::pDP = nullptr;
    }
}

TEST_F(InvestmentSession, APurchaseBeyondAPoolIsRefusedWhole)
{
    Connect(true);
    CQZCountry& client = Country(kClientCountry);
    CWorldMarket& market = *CWorldMarket::Get();
    market._vPool[3] = 10;
    market._vPool[4] = 10;
    auto buy = [&](float first, float second) {
        float values[52] = {};
        // The goods begin at index 3 of the event's values, so good 3 sits at index 6 and good 4
        // at index 7.
        values[3 + 3] = first;
        values[3 + 4] = second;
        FromClient(new CQZPriceEvent(CQZEVT_BUY_AT_WORLD_PRICES, INVESTMENT_SERVER, client.GetID(),
                                     values));
    };
    // The pool could supply the 5 of good 3, but good 4 is asked for at 20 with only 10 there.
    // Neither may be sold, and both pools stay full.
    buy(5, 20);
    EXPECT_FLOAT_EQ(client._vResources[3], 0);
    EXPECT_FLOAT_EQ(client._vResources[4], 0);
    EXPECT_FLOAT_EQ(market._vPool[3], 10);
    // Asking for exactly what the pool holds is allowed and leaves it at 0.
    buy(5, 10);
    EXPECT_FLOAT_EQ(client._vResources[3], 5);
    EXPECT_FLOAT_EQ(client._vResources[4], 10);
    EXPECT_FLOAT_EQ(market._vPool[4], 0);
}

TEST_F(InvestmentSession, PopsAreAddedOnlyWhenIdleAndRemovedOnlyWhereTheyWork)
{
    Connect(true);
    Own(kClientCountry, 50);
    State({50});
    auto* pop = new CPop(WF_CRAFTSMEN);
    pop->Create();
    Province(50).AddPop(pop);
    CBuilding factory;
    factory._nType = 25;
    factory._pOwner = &Country(kClientCountry);
    factory.Create();
    CBuilding elsewhere;
    elsewhere.Create();

    // The pop now works somewhere other than the factory named in both requests, so it is not idle
    // for the first and not among the factory's workers for the second.
    pop->SetEmployer(&elsewhere);
    FromClient(
        new CQZPopEvent(CQZEVT_ADD_WORKER, INVESTMENT_SERVER, factory.GetID(), pop->GetID()));
    EXPECT_EQ(factory.GetNumberOfWorkers(), 0);
    FromClient(
        new CQZPopEvent(CQZEVT_REMOVE_WORKER, INVESTMENT_SERVER, factory.GetID(), pop->GetID()));
    EXPECT_EQ(pop->_pEmployer, &elsewhere);
    // Nothing is sent to the players about a refused request.
    EXPECT_EQ(Sent(), std::vector<int>{});
    // The two buildings are locals and die when the test returns, while the pop stays in its
    // province until TearDown; it must not keep pointing at one of them.
    pop->SetEmployer(nullptr);
}

// The country's orders name the pop first, as the handlers and the host's server read them.
TEST_F(InvestmentSession, APopOrderedToConvertAndSplitIsConvertedAndSplit)
{
    Connect(true);
    CQZCountry& host = Country(kHostCountry);
    Own(kHostCountry, 40);
    State({40});
    auto* pop = new CPop(WF_FARMERS);
    pop->Create();
    pop->SetSize(0.8f);
    Province(40).AddPop(pop);

    host.ConvertPop(pop, WF_CLERKS, true);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(pop->_nWorkforce, WF_CLERKS);

    host.SplitPop(pop);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(Province(40)._Pops.GetSize(), 2);
    // The part split off is found at the head of the province's list, before the pop it came from.
    const CPop* part = *Province(40)._Pops.Head();
    EXPECT_NE(part, pop);
    EXPECT_EQ(part->_nWorkforce, WF_CLERKS);
    // A quarter of the pop goes into the new part: 0.8 becomes 0.2 and 0.6, and the total stays
    // the same. The part is already of clerks because the conversion ran first.
    EXPECT_FLOAT_EQ(part->_vSize, 0.2f);
    EXPECT_FLOAT_EQ(pop->_vSize, 0.6f);
    EXPECT_EQ(Sent(), (std::vector<int>{333, 456}));
}

// Mobilisation and statehood wait behind the event being processed; taxes do not.
TEST_F(InvestmentSession, MobilisationAndStatehoodAreQueued)
{
    Connect(true);
    CQZCountry& host = Country(kHostCountry);
    Own(kHostCountry, 40);
    CState& colony = State({40});
    colony._bColony = true;
    host._nCapital = 40;
    host._nMobilization = 2;
    CQZInvestmentServer& server = *gGlobal._pInvestmentServer;

    // The requests live on the stack, so what the server queues must be events of its own; the
    // ones popped at the end of this test are deleted.
    CQZCountryEvent lower(CQZEVT_DECREASE_MOBILISATION, INVESTMENT_SERVER, kHostCountry, true);
    server.Update(&lower);
    CQZIntEvent statehood(CQZEVT_GRANT_STATEHOOD, INVESTMENT_SERVER, 40);
    server.Update(&statehood);
    CQZTaxEvent tax(CQZEVT_CHANGE_TAX, INVESTMENT_SERVER, kHostCountry, 0.2f, 0.2f, 0.2f);
    server.Update(&tax);
    // After three requests only the tax has taken effect and been sent, although it was asked for
    // last.
    EXPECT_EQ(host._nMobilization, 2);
    EXPECT_TRUE(colony._bColony);
    EXPECT_FLOAT_EQ(host._vRichTax, 0.2f);
    EXPECT_EQ(Sent(), std::vector<int>{291});

    gEventScheduler.ProcessAll();
    EXPECT_LT(host._nMobilization, 2);
    EXPECT_FALSE(colony._bColony);
    // The queued steps ran in the order they were requested: the lowering sends 361 and the
    // statehood 416, both after the tax.
    EXPECT_EQ(Sent(), (std::vector<int>{291, 361, 416}));

    // Raising, mobilising and demobilising go the same way.
    auto* soldiers = new CPop(WF_SOLDIERS);
    soldiers->SetSize(100);
    Province(41).AddPop(soldiers);
    Own(kHostCountry, 41);
    // The level is set by hand before each request because nothing queued runs in between to
    // change it.
    host._nMobilization = 0;
    host._MobilizationDate = CDate(0, 0, 1840);
    CQZCountryEvent raise(CQZEVT_INCREASE_MOBILISATION, INVESTMENT_SERVER, kHostCountry, true);
    server.Update(&raise);
    host._nMobilization = 1;
    CQZCountryEvent mobilise(CQZEVT_MOBILISE, INVESTMENT_SERVER, kHostCountry, true);
    server.Update(&mobilise);
    host._nMobilization = 0;
    CQZCountryEvent demobilise(CQZEVT_DEMOBILISE, INVESTMENT_SERVER, kHostCountry, true);
    server.Update(&demobilise);
    EXPECT_EQ(Sent(), (std::vector<int>{291, 361, 416}));
    std::vector<int> queued;
    // Pop takes the events off without running them, so their types show what was queued and in
    // which order. Whoever pops an event has to delete it.
    while (CQZEvent* event = gEventScheduler.Pop()) {
        queued.push_back(static_cast<int>(event->GetType()));
        delete event;
    }
    EXPECT_EQ(queued, (std::vector<int>{360, 362, 363}));
}

} // namespace

// An order of a division is the country's only where it may build it, and the host dates it.
TEST_F(InvestmentSession, TheHostRefusesDivisionsTheCountryMayNotBuildAndDatesOrdersItself)
{
    Connect(true);
    CQZCountry& client = Country(kClientCountry);
    Own(kClientCountry, 10);
    State({10});
    client._nCapital = 10;
    client._bAllowedDivision[DIV_INFANTRY] = 1;
    client._bAllowedDivision[DIV_CAVALRY] = 1;
    // Cavalry and brigade 2 are each permitted, so the cavalry case below is refused for the
    // combination and not for a missing permission.
    client._bAllowedBrigade[2] = 1;
    client._bAllowedBrigade[7] = 0;
    client._bAllowedDivision[2] = 0;
    const auto order = [&](TARQDivisionType type, int extra, const CDate& date) {
        const CQZID id = CQZDynamicObject::GetUniqueDynamicID();
        FromClient(new CQZDevelopmentEvent(CQZEVT_START_DEVELOPMENT, INVESTMENT_SERVER,
                                           client.GetID(), id, type, TARQDivisionExtra(extra), 10,
                                           date, "Guards", 0, QZCultureType(1), QUALITY_REGULAR));
        return id;
    };
    const CDate far(1, 1, 1900);
    const struct {
        const char* what;
        TARQDivisionType type;
        int extra;
        bool kept;
    } cases[] = {
        {"a type without its permission", DIV_IRREGULAR, 0, false},
        {"a dragoon without its flag", TARQDivisionType(2), 0, false},
        {"cavalry with artillery", DIV_CAVALRY, 2, false},
        {"infantry with a brigade not unlocked", DIV_INFANTRY, 7, false},
        {"infantry with artillery", DIV_INFANTRY, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted order stays in the list, so each case is measured against the count just
        // before it.
        const size_t before = client._Developments.size();
        order(c.type, c.extra, far);
        ASSERT_EQ(client._Developments.size(), before + (c.kept ? 1 : 0));
        if (c.kept) {
            // Without templates no day is added: the order is ready tomorrow, not in 1900.
            CDate tomorrow = gpTimer->_Date;
            tomorrow.AddDays(1);
            EXPECT_EQ(client._Developments.back()->_Date.GetDayNumber(), tomorrow.GetDayNumber());
        }
    }

    // Placing an unfinished development is refused; once it is due, a place in another
    // country's province is too.
    CDevelopment& development = *client._Developments.back();
    const auto place = [&](int province) {
        FromClient(new CQZDeployDevelopmentEvent(CQZEVT_DEPLOY_DEVELOPMENT, INVESTMENT_SERVER,
                                                 client.GetID(), development.GetID(),
                                                 CQZDynamicObject::GetUniqueDynamicID(),
                                                 CQZDynamicObject::GetUniqueDynamicID(), province));
    };
    // Province 10 is the client's own, so here the refusal comes from the date: the order is due
    // tomorrow.
    place(10);
    EXPECT_EQ(client._Developments.size(), 1u);
    // Two days take the clock past the due date, which leaves the owner of province 20 as the
    // ground for the second refusal.
    gpTimer->_Date.AddDays(2);
    Own(kHostCountry, 20);
    State({20});
    place(20);
    EXPECT_EQ(client._Developments.size(), 1u);
}

namespace {

// The computer asks for its factories' growth without asking first whether they may grow: the
// host logs the first refusal of each state in a month and drops the rest without a word.
TEST_F(InvestmentSession, ARefusedGrowthIsLoggedOncePerStateAndMonth)
{
    Connect(true);
    CQZCountry& host = Country(kHostCountry);
    Own(kHostCountry, 20);
    Own(kHostCountry, 21);
    Own(kHostCountry, 22);
    // Factories 0 and 1 fall into the first state and factory 2 into the second, so factories 0
    // and 1 share one log entry a month.
    State({20, 21});
    State({22});
    // Frozen factories, which may not grow; two in the first state.
    CBuilding factories[3];
    const int locations[3] = {20, 21, 22};
    for (int i = 0; i < 3; ++i) {
        factories[i]._nType = 25;
        factories[i]._pOwner = &host;
        factories[i]._nLocation = locations[i];
        factories[i]._bFrozen = true;
        factories[i].Create();
    }
    const auto logged = [&](const std::vector<int>& asked) {
        testing::internal::CaptureStderr();
        for (int i : asked) {
            host.ExpandFactory(&factories[i]);
            // Each order is processed before the next is given, so repeated refusals reach the
            // host one after another.
            gEventScheduler.ProcessAll();
        }
        const std::string text = testing::internal::GetCapturedStderr();
        int lines = 0;
        for (size_t at = text.find("may not grow"); at != std::string::npos;
             at = text.find("may not grow", at + 1))
            ++lines;
        return lines;
    };
    // Factory 0 logs for the first state, after which 1 and 0 are silent; factory 2 logs for the
    // second state and is silent when asked again. Five orders make two lines.
    EXPECT_EQ(logged({0, 1, 0, 2, 2}), 2);
    gpTimer->_Date.AddDays(20);
    EXPECT_EQ(logged({1, 2}), 0);
    gpTimer->_Date.AddDays(10); // the next month
    EXPECT_EQ(logged({2, 0, 1}), 2);
    gpTimer->_Date.AddMonths(12); // the same month a year on
    // The year counts along with the month, or this refusal would be taken for one already logged.
    EXPECT_EQ(logged({0}), 1);
    EXPECT_EQ(Sent(), std::vector<int>{});
}

} // namespace
