// The country's routing of events to its handlers and sub-objects, the sweeps over the waiting
// events at annexation and tag change, and who may take a country's own decisions.
#include "country/country.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "events/event_catalogue.h"
#include "events/event_classes.h"
#include "events/event_classes_country.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gSeen;

class SeenUnit : public CQZUnit {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        gSeen.push_back("unit " + std::to_string(event->GetType()));
        return answer;
    }
    CQZReturnType answer = kNotHandled;
};

class SeenDiplomacy : public CQZDiplomacy {
public:
    using CQZDiplomacy::CQZDiplomacy;
    CQZReturnType Update(CQZEvent* event) override
    {
        gSeen.push_back("diplomacy " + std::to_string(event->GetType()));
        return answer;
    }
    CQZReturnType answer = kNotHandled;
};

CQZID Country(int number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        gSeen.clear();
        country._UnitList.Append(&unit);
        auto seen = std::make_unique<SeenDiplomacy>(&country);
        diplomacy = seen.get();
        country._pDiplomacy = std::move(seen);
    }
    void TearDown() override
    {
        country._UnitList.RemoveAll();
        gEventScheduler.Erase();
        ResetGame();
    }

    CQZCountry country{7};
    SeenUnit unit;
    SeenDiplomacy* diplomacy = nullptr; // the country's
};

TEST(RoutingTable, TotalsAndEachHandlersClass)
{
    // Codes whose class in the event table is not the one their handler takes.
    const std::set<int> otherClass = {141, 206};
    int routed = 0;
    std::set<int> slotsUsed;
    for (int code = 0; code <= kLastEventType; ++code) {
        const int route = CountryRouteOf(static_cast<CQZEvtType>(code));
        if (route == kRouteSubObjects)
            continue;
        ++routed;
        EXPECT_GE(code, kFirstRoutedCode);
        if (route == kRouteBaseVP) {
            EXPECT_EQ(code, 275);
            continue;
        }
        slotsUsed.insert(route);
        const CQZEventTypeInfo* info = GetEventTypeInfo(code);
        ASSERT_NE(info, nullptr) << code;
        if (route == kHandleGodMode) {
            EXPECT_TRUE(code == 155 || code == 156) << code;
            continue;
        }
        const std::string expected = info->eventClass != nullptr ? info->eventClass : "";
        if (route == kHandleCountryEnum)
            // One handler for the codes of two classes (364 to 368 carry an int, the rest an
            // int and a flag): it takes either.
            EXPECT_EQ(CountryHandlerClass(route), std::string("CQZEvent")) << code;
        else if (otherClass.count(code) != 0)
            EXPECT_NE(CountryHandlerClass(route), expected) << code;
        else
            EXPECT_EQ(CountryHandlerClass(route), expected)
                << code << " " << CountryHandlerName(route);
    }
    EXPECT_EQ(routed, 257);
    EXPECT_EQ(kCountryHandlerCount, 203);
    // Every slot but the two that no code reaches.
    EXPECT_EQ(slotsUsed.size(), 201u);
    EXPECT_EQ(slotsUsed.count(kHandleBannedFromAlliance), 0u);
    EXPECT_EQ(slotsUsed.count(kHandleCityControlChange), 0u);
    EXPECT_STREQ(CountryHandlerName(0), "BuyPrice");
    EXPECT_STREQ(CountryHandlerName(8), "GodMode");
    EXPECT_STREQ(CountryHandlerName(202), "IncreaseMinimumColonizationLifeRating");
    EXPECT_EQ(CountryRouteOf(CQZEVT_TIMER_DAY), kHandleTimerDay);
    EXPECT_EQ(CountryRouteOf(CQZEVT_EXEC_SETUP_WAR), kHandleSetUpWar);
    for (int code : {299, 318, 330, 387, 455})
        EXPECT_EQ(CountryRouteOf(static_cast<CQZEvtType>(code)), kHandleModifier) << code;
    for (int code : {364, 372, 374, 379})
        EXPECT_EQ(CountryRouteOf(static_cast<CQZEvtType>(code)), kHandleCountryEnum) << code;
    EXPECT_EQ(CountryRouteOf(CQZEVT_PUBLIC_MEETINGS), kHandlePublicMeetings);
}

TEST_F(RoutingTest, AnUnnamedCodeReachesUnitsThenDiplomacyAndTheCountryAnswersZero)
{
    unit.answer = kHandled;
    diplomacy->answer = kHandled;
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    EXPECT_EQ(country.Update(&tick), kNotHandled);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"unit 27", "diplomacy 27"}));
    EXPECT_EQ(country.UpdateSubObjects(&tick), kHandled); // the diplomacy object's answer

    gSeen.clear();
    CQZGenericEvent refresh(CQZEVT_REFRESHWINDOWS, Country(7));
    EXPECT_EQ(country.Update(&refresh), kNotHandled);
    EXPECT_EQ(country.UpdateSubObjects(&refresh), CQZEVT_REFRESHWINDOWS);
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(RoutingTest, TimersAndGameStartReachTheSubObjectsInTheirOrderAndAnswerZero)
{
    struct Case {
        CQZEvtType type;
        int slot;
        std::vector<std::string> seen;
    };
    // (The day's offer to the sub-objects needs a country with provinces: the day tests.)
    const Case cases[] = {
        {CQZEVT_TIMER_MONTH, kHandleTimerMonth, {"unit 24"}},
        {CQZEVT_TIMER_YEAR, kHandleTimerYear, {"diplomacy 25", "unit 25"}},
    };
    for (const Case& c : cases) {
        gSeen.clear();
        unit.answer = kHandled;
        CQZTimerEvent timer(c.type, ALLCOUNTRIES, CDate(1, 1, 1836));
        EXPECT_EQ(country.Update(&timer), kNotHandled) << c.type;
        EXPECT_EQ(gSeen, c.seen) << c.type;
    }
    gSeen.clear();
    CQZGenericEvent started(CQZEVT_GAME_STARTED, ALLID);
    EXPECT_EQ(country.Update(&started), kNotHandled);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"diplomacy 73", "unit 73"}));

    gSeen.clear();
    CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, ALLID);
    EXPECT_EQ(country.Update(&loop), kNotHandled);
    EXPECT_EQ(gSeen, (std::vector<std::string>{"unit 26"}));
}

TEST_F(RoutingTest, AHandlerTakesOnlyTheEventClassOfItsSlot)
{
    // A code whose received class is not the one its handler takes reaches no handler.
    CQZColonyEvent colony(CQZEVT_CLAIM_COLONY, Country(7), Country(7), QZArea{3});
    EXPECT_EQ(country.Update(&colony), kNotHandled);
    EXPECT_EQ(CCountryHandlerRecorder::Calls(kHandleClaimColony), 0u);
    EXPECT_EQ(CCountryHandlerRecorder::_nWrongClass, 1u);
}

TEST_F(RoutingTest, AnInvitationFromAnotherMachineReachesItsHandler)
{
    // The invitation travels as the plain alliance event; the handler still runs, so the
    // inviter's offer is taken back here as on the machine that sent it.
    CQZCountry inviter(8);
    CQZCountry::_pCountry[8] = &inviter;
    inviter.GetRelation(7)._bAllianceOffer = true;
    CQZAllianceEvent received(CQZEVT_EXEC_INVITE_ALLIANCE, Country(7), DynamicID(4712, 44), 8);
    received.GetRecord()->otherCountry = 7;
    EXPECT_EQ(country.Update(&received), kHandled);
    EXPECT_EQ(CCountryHandlerRecorder::_nWrongClass, 0u);
    EXPECT_FALSE(inviter.GetRelation(7)._bAllianceOffer);
    CQZCountry::_pCountry[8] = nullptr;
}

TEST_F(RoutingTest, GodModeIsOneHandlerWithAFlag)
{
    CQZGenericEvent on(CQZEVT_ENABLE_GODMODE, Country(7));
    EXPECT_EQ(country.Update(&on), kNotHandled);
    EXPECT_TRUE(CCountryHandlerRecorder::_bLastGodMode);
    EXPECT_EQ(country._bGodMode, 1);
    CQZGenericEvent off(CQZEVT_DISABLE_GODMODE, Country(7));
    EXPECT_EQ(country.Update(&off), kNotHandled);
    EXPECT_FALSE(CCountryHandlerRecorder::_bLastGodMode);
    EXPECT_EQ(country._bGodMode, 0);
    EXPECT_EQ(CCountryHandlerRecorder::Calls(kHandleGodMode, 7), 2u);
}

TEST_F(RoutingTest, VictoryPointsAndTheColonisationFloor)
{
    CQZVpEvent vp(Country(7), static_cast<BaseVPSource>(2), 5.0f);
    EXPECT_EQ(country.Update(&vp), kHandled);
    EXPECT_EQ(country._BaseVP.Get(static_cast<BaseVPSource>(2)), 0.0f); // adding changes nothing

    CQZIncreaseMinimumColonizationLifeRatingEvent rating(
        CQZEVT_INCREASE_MINIMUM_COLONIZATION_LIFE_RATING, Country(7), 0.25f);
    EXPECT_EQ(country.Update(&rating), kHandled);
    EXPECT_FLOAT_EQ(country._vMinimumColonizationLifeRating, 0.55f);
    EXPECT_TRUE(gSeen.empty());
}

// The events a sweep saw, kept so that the test can read them after the sweep.
class SweepTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override
    {
        gEventScheduler.Erase();
        ResetGame();
    }

    template <class Event>
    Event* Wait(Event* event, bool dated)
    {
        if (dated)
            event->SetDueDate(CDate(1, 6, 1900));
        gEventScheduler.Push(event, !dated);
        return event;
    }
};

TEST_F(SweepTest, TagChangeRenamesTargetsAndCountryFields)
{
    constexpr int kOld = 40;
    constexpr int kNew = 41;
    auto* war = Wait(new CQZWarEvent(CQZEVT_EXEC_SETUP_WAR, Country(kOld), DynamicID(), DynamicID(),
                                     DynamicID(), kOld, 5, false),
                     false);
    auto* warOn = Wait(new CQZWarEvent(CQZEVT_WE_DECLARE_WAR, Country(5), DynamicID(), DynamicID(),
                                       DynamicID(), 5, kOld, false),
                       true);
    // A province of the same number keeps its target.
    auto* province =
        Wait(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, CQZID(kProvinceKind, kOld), kOld), true);
    CList<CQZCountryID> beaten;
    beaten.Append(3);
    beaten.Append(kOld);
    beaten.Append(kOld);
    auto* battle = Wait(new CQZBattleWonEvent(CQZEVT_PROVBATTLEWON, Country(3), 100, beaten), true);
    // A record of a code that names no country field keeps its numbers.
    auto* money = Wait(new CQZMoneyEvent(CQZEVT_GAIN_MONEY, Country(3), float(kOld)), false);
    // A record smaller than its code's: nothing past its end is touched.
    auto* small = Wait(new CQZGenericEvent(CQZEVT_EXEC_SETUP_WAR, Country(3)), false);

    CQZCountry::_FromCountry2 = Country(kOld);
    CQZCountry::_ToCountry2 = Country(kNew);
    gEventScheduler.ForEach(ReDirectEvents2);

    EXPECT_EQ(war->GetTarget(), Country(kNew));
    EXPECT_EQ(war->GetRecord()->declarer, kNew);
    EXPECT_EQ(war->GetRecord()->declaredOn, 5);
    EXPECT_EQ(warOn->GetTarget(), Country(5));
    EXPECT_EQ(warOn->GetRecord()->declarer, 5);
    EXPECT_EQ(warOn->GetRecord()->declaredOn, kNew);
    EXPECT_EQ(province->GetTarget(), CQZID(kProvinceKind, kOld));
    EXPECT_EQ(province->GetRecord()->province20, kOld);
    EXPECT_EQ(battle->GetRecord()->block24.Get(0), 3);
    EXPECT_EQ(battle->GetRecord()->block24.Get(1), kNew);
    EXPECT_EQ(battle->GetRecord()->block24.Get(2), kNew);
    EXPECT_EQ(money->GetRecord()->amount, float(kOld));
    EXPECT_EQ(small->GetTarget(), Country(3));
}

TEST_F(SweepTest, TagChangeRenumbersTheFieldsOfEachRecordKind)
{
    constexpr int kOld = 40;
    constexpr int kNew = 41;
    const DynamicID oldPop(CQZID(kFirstDynamicKind, kOld));
    const float prices[52] = {};
    auto* access = Wait(
        new CQZTwoCountryEvent(CQZEVT_EXEC_ASK_ACCESS, Country(3), kOld, kOld, true, false), false);
    auto* annex =
        Wait(new CQZAnnexationEvent(CQZEVT_EXEC_SET_ANNEXATION, Country(3), 5, kOld), true);
    // The other country of a peace offer is not renumbered, its sender is.
    auto* offer =
        Wait(new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, Country(3), DynamicID(), kOld), false);
    offer->GetRecord()->otherCountry = kOld;
    auto* alliance =
        Wait(new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, Country(3), DynamicID(), kOld), false);
    alliance->GetRecord()->otherCountry = kOld;
    auto* honor = Wait(new CQZHonorAllianceEvent(CQZEVT_REQUEST_HONOR_ALLIANCE, Country(3),
                                                 DynamicID(), DynamicID(), DynamicID(), kOld, kOld),
                       false);
    honor->GetRecord()->value20 = kOld;
    auto* price = Wait(new CQZPriceEvent(CQZEVT_BUY_AT_WORLD_PRICES, Country(3),
                                         CQZID(kCountryKind, kOld), prices),
                       false);
    // The pop's identity keeps its number; the country's second identity is renumbered.
    auto* convert =
        Wait(new CQZConvertSpecificPopEvent(CQZEVT_CONVERT_SPECIFIC_POP, Country(3), oldPop,
                                            DynamicID(Country(kOld)), QZWorkforceType{1}, false),
             false);
    auto* loan = Wait(new CQZLoanEvent(CQZEVT_TAKE_LOAN, Country(3), kOld, 2.0f), true);

    CQZCountry::_FromCountry2 = Country(kOld);
    CQZCountry::_ToCountry2 = Country(kNew);
    gEventScheduler.ForEach(ReDirectEvents2);

    EXPECT_EQ(access->GetRecord()->country20, kNew);
    EXPECT_EQ(access->GetRecord()->country24, kNew);
    EXPECT_EQ(annex->GetRecord()->country20, 5);
    EXPECT_EQ(annex->GetRecord()->country24, kNew);
    EXPECT_EQ(offer->GetRecord()->actingCountry, kNew);
    EXPECT_EQ(offer->GetRecord()->otherCountry, kOld);
    EXPECT_EQ(alliance->GetRecord()->actingCountry, kNew);
    EXPECT_EQ(alliance->GetRecord()->otherCountry, kNew);
    EXPECT_EQ(honor->GetRecord()->value20, kNew);
    EXPECT_EQ(honor->GetRecord()->country48, kNew);
    EXPECT_EQ(honor->GetRecord()->country52, kNew);
    EXPECT_EQ(price->GetRecord()->id20, CQZID(kCountryKind, kNew));
    EXPECT_EQ(convert->GetRecord()->id20, oldPop);
    EXPECT_EQ(convert->GetRecord()->id28, CQZID(kCountryKind, kNew));
    EXPECT_EQ(loan->GetRecord()->country20, kNew);
    EXPECT_EQ(loan->GetRecord()->float24, 2.0f);
}

TEST_F(SweepTest, AnnexationLeavesTheAnnexedCountrysEventsWithoutTarget)
{
    constexpr int kAnnexed = 40;
    auto* offer =
        Wait(new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, Country(5), DynamicID(), kAnnexed), true);
    auto* addressed = Wait(new CQZProvEvent(CQZEVT_GAIN_CORE, Country(kAnnexed), 9), false);
    auto* other = Wait(
        new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, Country(kAnnexed + 1), DynamicID(), 5), false);
    CQZCountry::_FromCountry = Country(kAnnexed);
    CQZCountry::_ToCountry = Country(5);
    gEventScheduler.ForEach(ReDirectEvents);
    EXPECT_EQ(offer->GetTarget(), NOID);
    EXPECT_EQ(addressed->GetTarget(), NOID);
    EXPECT_EQ(other->GetTarget(), Country(kAnnexed + 1));
    EXPECT_EQ(gEventScheduler.GetSize(), 3u); // nothing removed
}

// Sovereign decisions over a session: rows 0 (the host), 1 and 2 play countries 10, 11 and 12;
// country 50 is the computer's.
class DecisionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        transport = new net_test::FakeTransport;
        session = new CDirectPlay(transport, nullptr);
        CNetwork::pDP = session;
        for (int number : {10, 11, 12, 50}) {
            countries.push_back(new CQZCountry(number));
            CQZCountry::_pCountry[number] = countries.back();
        }
    }
    void TearDown() override
    {
        for (CQZCountry* country : countries)
            delete country;
        gEventScheduler.Erase();
        delete session;
        CNetwork::pDP = nullptr;
        ResetGame();
    }

    void Open(bool host, int local)
    {
        session->_bConnected = true;
        session->_bHost = host;
        session->_nPlayers = 3;
        for (int row = 0; row < 3; ++row) {
            session->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
            session->_Players[row].name = "player" + std::to_string(row);
            session->_Players[row].country = row + 10;
            transport->flags[static_cast<Windows::DPID>(row + 1)] =
                row == 0 ? Windows::DPPLAYER_SERVERPLAYER : 0;
        }
        session->_nLocalPlayer = local;
        session->_LocalDPID = static_cast<Windows::DPID>(local + 1);
    }

    // God mode: a decision whose handler only records that it ran.
    static CQZGenericEvent* Division(int country)
    {
        return new CQZGenericEvent(CQZEVT_ENABLE_GODMODE, StaticID(Country(country)));
    }

    // Whether the decision reached the country's handler, received from that row.
    bool Received(int country, int fromRow)
    {
        const uint32_t before = CCountryHandlerRecorder::Calls(kHandleGodMode, country);
        EXPECT_TRUE(transport->Deliver(Division(country), static_cast<Windows::DPID>(fromRow + 1)));
        session->ReceiveMessage();
        gEventScheduler.ProcessAll();
        return CCountryHandlerRecorder::Calls(kHandleGodMode, country) == before + 1;
    }

    // Whether this machine's own decision reached the country's handler here.
    bool Made(int country)
    {
        const uint32_t before = CCountryHandlerRecorder::Calls(kHandleGodMode, country);
        ProcessGlobalEvent(Division(country));
        gEventScheduler.EmptyExternalList();
        return CCountryHandlerRecorder::Calls(kHandleGodMode, country) == before + 1;
    }

    // Whether an event this machine made for itself alone, as a client's battle makes the
    // division's death it derives from the host's events, reached the country's handler.
    bool Derived(int country)
    {
        const uint32_t before = CCountryHandlerRecorder::Calls(kHandleGodMode, country);
        ProcessLocalEvent(Division(country));
        return CCountryHandlerRecorder::Calls(kHandleGodMode, country) == before + 1;
    }

    CNetwork facade{1};
    net_test::FakeTransport* transport = nullptr;
    CDirectPlay* session = nullptr;
    std::vector<CQZCountry*> countries;
};

TEST_F(DecisionTest, OnlyTheHostOrTheCountrysPlayerDecidesForIt)
{
    Open(true, 0);                 // the host's machine
    EXPECT_TRUE(Received(11, 1));  // a client for its own country
    EXPECT_FALSE(Received(12, 1)); // for another player's
    EXPECT_FALSE(Received(50, 1)); // for the computer's
    EXPECT_TRUE(Made(50));         // the host for the computer's
    EXPECT_TRUE(Made(12));
    EXPECT_EQ(CCountryHandlerRecorder::_nDroppedDecisions, 2u);

    Open(false, 1);         // a client's machine
    EXPECT_FALSE(Made(12)); // its own decision for another player's country
    EXPECT_TRUE(Made(11));
    EXPECT_TRUE(Received(50, 0)); // the host's, for the computer's country
    EXPECT_TRUE(Received(11, 0));
    EXPECT_FALSE(Received(11, 2)); // the other client's, for this player's country
    EXPECT_TRUE(Received(12, 2));
    EXPECT_TRUE(Derived(50)); // its own share of the computer's play, sent to nobody
    EXPECT_TRUE(Derived(12));

    Open(false, 2); // the other client's machine
    EXPECT_FALSE(Received(12, 1));
    EXPECT_TRUE(Received(11, 1));

    // Without a session every decision is this machine's.
    session->_bConnected = false;
    EXPECT_TRUE(Made(12));
}

TEST_F(DecisionTest, OtherCodesAreNotChecked)
{
    Open(true, 0);
    // An effect of a scripted event comes from the host alone: the session drops a client's,
    // even for the client's own country, before any country sees it.
    CQZCountry::_pCountry[11]->_nRailroadLevel = 0;
    auto* railroads = new CQZIntEvent(CQZEVT_RAILROAD_LEVEL, Country(11), 3);
    ASSERT_TRUE(transport->Deliver(railroads, 2));
    session->ReceiveMessage();
    gEventScheduler.ProcessAll();
    EXPECT_EQ(CQZCountry::_pCountry[11]->_nRailroadLevel, 0);
    EXPECT_EQ(CCountryHandlerRecorder::_nDroppedDecisions, 0u);
    for (int code : {55,  96,  98,  99,  100, 101, 102, 103, 126, 153, 155,
                     156, 170, 239, 364, 369, 381, 395, 396, 399, 411})
        EXPECT_TRUE(IsSovereignDecision(static_cast<CQZEvtType>(code))) << code;
    for (int code : {23, 97, 104, 368, 382, 394, 398})
        EXPECT_FALSE(IsSovereignDecision(static_cast<CQZEvtType>(code))) << code;
}

} // namespace
