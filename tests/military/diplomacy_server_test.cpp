/*
 * Checks how the host's diplomacy server, and the country methods beside it, treat wars,
 * alliances, truces, peace offers, trades, vassals, access and supply. A typical test sets up
 * relations by hand, posts a request addressed to DIPLOMACY_SERVER or calls a country method that
 * sends one, runs gEventScheduler.ProcessAll(), and reads the outcome. The outcome shows in the
 * global lists of wars and alliances, in the relation flags and diplomat dates of the countries,
 * in the call counters read through Calls(), and in gHeard, which collects the events that came
 * out. Requests wait in the queue, so a check made before ProcessAll() would see the old state,
 * while events given to ProcessGlobalEvent() are checked directly after the call. A and B are the
 * main pair, 6 and 7 serve as their allies, and the clock stands at CDate(4, 2, 1850).
 */
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "script/lexer.h"
#include "support/countries.h"
#include "support/diplomacy_server_world.h"
#include "support/diplomacy_world.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

using namespace diplomacy_server;

namespace {

// The flag alone plays the part of a first declaration still on its way. Both the question and the
// act are tested, because DeclareWar() must refuse by itself even when its caller never asked
// CanWeDeclareWar().
TEST_F(DiplomacyServer, APendingDeclarationRefusesTheSecond)
{
    A().GetRelation(kB)._bDeclaringWar = true;
    EXPECT_FALSE(A().CanWeDeclareWar(kB, false));
    A().DeclareWar(kB, false);
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
}

// Each row changes one thing in an otherwise neutral world and asks three questions of it: an
// ordinary declaration, one with the second argument true, and a colonial one.
TEST_F(DiplomacyServer, WhoMayDeclareWarOnWhom)
{
    // The fields war and forced are the answers expected from CanWeDeclareWar() with false and
    // with true. The field colonial matters only where war is false, because the check below takes
    // colonial || war: the plain row says false there, yet a colonial war is expected to be
    // allowed.
    struct Case {
        const char* what;
        void (*set)();
        CQZCountryID target;
        bool war, forced, colonial;
    };
    // The last two rows fix the edge of the diplomat date. With today at day 4, a date of day 5
    // still blocks an ordinary declaration and a date of day 4 no longer does. The military access
    // row shows that a tie can stop a full war and still leave a colonial one open.
    const Case cases[] = {
        {"plain", [] {}, kB, true, true, false},
        {"the rebels", [] {}, 296, false, false, false},
        {"itself", [] {}, kA, false, false, false},
        {"a satellite on its overlord", [] { A()._pDiplomacy->_nSatellite = kB; }, kB, true, true,
         false},
        {"a satellite on another", [] { A()._pDiplomacy->_nSatellite = 6; }, kB, false, false,
         false},
        {"military access", [] { A().GetRelation(kB)._bAccess = true; }, kB, false, true, true},
        {"allied", [] { A().GetRelation(kB)._bAllied = true; }, kB, false, true, false},
        {"a primitive target", [] { B()._bPrimitive = true; }, kB, false, false, true},
        {"a diplomat date tomorrow", [] { A()._DiplomaticDates[kB] = CDate(5, 2, 1850); }, kB,
         false, true, false},
        {"a diplomat date today", [] { A()._DiplomaticDates[kB] = CDate(4, 2, 1850); }, kB, true,
         true, false},
    };
    for (const Case& c : cases) {
        // A and B are put back to a blank state before each row. Without this a satellite or
        // allied flag from one row would decide the answers of the rows after it.
        for (CQZCountryID number : {kA, kB}) {
            CQZCountry& country = *CQZCountry::_pCountry[number];
            country._pDiplomacy->Init();
            for (CQZCountryID other = 0; other < kCountryCount; ++other)
                country.GetRelation(other) = CQZDipRelation();
            country._bPrimitive = false;
            std::fill(std::begin(country._DiplomaticDates), std::end(country._DiplomaticDates),
                      CDate());
        }
        CQZDipRelation::SetFlags();
        // Both hold a colony, so only the rules decide a colonial war.
        MarkColonies();
        // The lists are emptied first, or each pass would append 100 and 200 once more.
        A()._OwnedProvinces.RemoveAll();
        B()._OwnedProvinces.RemoveAll();
        A()._OwnedProvinces.Append(100);
        B()._OwnedProvinces.Append(200);
        // The row's change comes after the whole reset, which would otherwise wipe it out again.
        c.set();
        EXPECT_EQ(A().CanWeDeclareWar(c.target, false), c.war) << c.what;
        EXPECT_EQ(A().CanWeDeclareWar(c.target, true), c.forced) << c.what;
        EXPECT_EQ(A().CanWeDeclareColonialWar(c.target, false), c.colonial || c.war) << c.what;
    }
}

// The truce is counted from the stored war date and its last day is included: 1800 days after that
// date it still holds, and on day 1801 it is over.
TEST_F(DiplomacyServer, ATruceLastsEighteenHundredDays)
{
    A()._WarDates[kB] = CDate(4, 2, 1850);
    gpTimer->_Date = CDate(4, 2, 1850);
    // AddDays() moves the clock itself, so the second call with 1 adds to the 1800 already gone
    // by.
    gpTimer->_Date.AddDays(1800);
    EXPECT_TRUE(A().DoWeHaveTruce(kB));
    gpTimer->_Date.AddDays(1);
    EXPECT_FALSE(A().DoWeHaveTruce(kB));
    // Only the date toward B was set, so A has no truce with itself.
    EXPECT_FALSE(A().DoWeHaveTruce(kA));
}

// A full war between two countries already in a colonial war changes the war they have instead of
// adding another. The price in prestige falls due at that change.
TEST_F(DiplomacyServer, DeclaringOnAColonialEnemyMakesTheWarFull)
{
    MarkColonies();
    A()._OwnedProvinces.Append(100);
    B()._OwnedProvinces.Append(200);
    // The second argument makes the war colonial. Both sides received a colony above so that the
    // declaration is allowed.
    A().DeclareWar(kB, true);
    gEventScheduler.ProcessAll();
    // The pointer is kept so that the later check can tell the same war from a new one with equal
    // members.
    CQZWar* war = OnlyWar();
    ASSERT_NE(war, nullptr);
    EXPECT_TRUE(war->_bColonial);
    EXPECT_EQ(A()._vBadboy, 0); // a colonial war costs no bad boy
    // Taken after the colonial declaration, so the drop measured at the end belongs to the change
    // to a full war alone.
    const float prestige = A()._vPrestige;
    // The host's set-up with fresh identities, as after a second request.
    ProcessGlobalEvent(new CQZWarEvent(CQZEVT_EXEC_SETUP_WAR, A().GetID(),
                                       CQZDynamicObject::GetUniqueDynamicID(),
                                       CQZDynamicObject::GetUniqueDynamicID(),
                                       CQZDynamicObject::GetUniqueDynamicID(), kA, kB, false));
    // The same object must still be the only war, although the event brought three new identities
    // with it. Those identities are not used for a second war.
    EXPECT_EQ(OnlyWar(), war);
    EXPECT_FALSE(war->_bColonial);
    EXPECT_LT(A()._vPrestige, prestige);
}

// An invitation sends three things to the invited country: the raised offer count, the invitation
// and the lowered count. The raising and the lowering must balance, also when the invitation is
// refused.
TEST_F(DiplomacyServer, AnInvitationIntoANewAllianceKeepsItsOfferCount)
{
    auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliance->_Participants.Append(kA);
    gGlobal._Alliances.Append(alliance);
    // The counters are compared as differences from these readings, so calls made earlier do not
    // matter.
    const uint32_t invites = Calls(kHandleInviteAlliance, kB);
    const uint32_t adds = Calls(kHandleAllianceAddOffer, kB);
    const uint32_t subs = Calls(kHandleAllianceSubOffer, kB);
    auto* request = new CQZCreateAllianceEvent(CQZEVT_REQ_INVITE_ALLIANCE, DIPLOMACY_SERVER,
                                               CDate(), alliance->GetID(), kA, false, 0);
    // The constructor is given only the inviting country. The invited one is written into the
    // record by hand, and this must happen before the event is posted.
    request->GetRecord()->otherCountry = kB;
    ProcessToHostEvent(request);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Calls(kHandleInviteAlliance, kB), invites + 1);
    EXPECT_EQ(Calls(kHandleAllianceAddOffer, kB), adds + 1);
    EXPECT_EQ(Calls(kHandleAllianceSubOffer, kB), subs + 1);
    // B's handler of the invitation clears A's outstanding offer toward it again.
    EXPECT_FALSE(A().GetRelation(kB)._bAllianceOffer);
    // An invitation costs the inviter a pause of seven days: from day 4 to day 11.
    EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850));

    // A country at war with a member cannot join: only the lowering goes out.
    B().GetRelation(kA)._bAtWar = true;
    // A new event is built for the second try, with the pointer reused. The first one was handed
    // over when it was posted.
    request = new CQZCreateAllianceEvent(CQZEVT_REQ_INVITE_ALLIANCE, DIPLOMACY_SERVER, CDate(),
                                         alliance->GetID(), kA, false, 0);
    request->GetRecord()->otherCountry = kB;
    ProcessToHostEvent(request);
    gEventScheduler.ProcessAll();
    // The invitation count stays where the first round left it, while the lowering has now gone
    // out twice, once for each request.
    EXPECT_EQ(Calls(kHandleInviteAlliance, kB), invites + 1);
    EXPECT_EQ(Calls(kHandleAllianceSubOffer, kB), subs + 2);
}

TEST_F(DiplomacyServer, AClientsInvitationArrivingAsAPlainAllianceEventIsHandedOn)
{
    // Another machine's invitation is rebuilt without the creation record's last fields.
    auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliance->_Participants.Append(kA);
    gGlobal._Alliances.Append(alliance);
    const uint32_t invites = Calls(kHandleInviteAlliance, kB);
    const uint32_t adds = Calls(kHandleAllianceAddOffer, kB);
    // This is the base alliance event with the same request type, so the server may not count on
    // the fields that a creation event carries. The results must equal those of the test before:
    // one invitation, one raised count and the seven days' pause.
    auto* request =
        new CQZAllianceEvent(CQZEVT_REQ_INVITE_ALLIANCE, DIPLOMACY_SERVER, alliance->GetID(), kA);
    request->GetRecord()->otherCountry = kB;
    ProcessToHostEvent(request);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Calls(kHandleInviteAlliance, kB), invites + 1);
    EXPECT_EQ(Calls(kHandleAllianceAddOffer, kB), adds + 1);
    EXPECT_FALSE(A().GetRelation(kB)._bAllianceOffer);
    EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850));
}

TEST_F(DiplomacyServer, RequestsTheServerNeverRunsAsTheyCome)
{
    // Vassals made on request, and an annexation the actor may not make, go nowhere.
    for (int action : {15, 16, 23, 14}) {
        ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                                                  TARQDiplomacyAction{action}, kDipAcceptance, kA,
                                                  kB, 0, QZContinent{}));
        ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                                                  TARQDiplomacyAction{action}, kDipProposal, kA, kB,
                                                  0, QZContinent{}));
    }
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(gHeard.actions.empty());

    // An influence request passes on with its roll and the pause.
    ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                                              kDipInfluence, kDipProposal, kA, kB, 0,
                                              QZContinent{}));
    gEventScheduler.ProcessAll();
    // The roll may succeed or fail here; one action comes out in both cases, so the test does not
    // hang on chance.
    EXPECT_EQ(gHeard.actions.size(), 1u);
    EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850));
}

// Country 6 answers a call to stand by A against B. The answer is passed on once, and refused when
// 6 is already fighting B.
TEST_F(DiplomacyServer, AnAllyHonoursOnlyWhileNotAtWarWithTheEnemy)
{
    const uint32_t before = Calls(kHandleHonorAlliance, 6);
    // The same request is needed twice under different relations, so it is built anew at each call
    // and the queue is run to its end before the lambda returns.
    auto honour = [] {
        auto* request = new CQZHonorAllianceEvent(CQZEVT_REQ_HONOR_ALLIANCE, DIPLOMACY_SERVER,
                                                  DynamicID(), DynamicID(), DynamicID(), kB, kA);
        // The country that honours the alliance is not among the constructor's arguments; it goes
        // into this field of the record.
        request->GetRecord()->value20 = 6;
        ProcessToHostEvent(request);
        gEventScheduler.ProcessAll();
    };
    honour();
    EXPECT_EQ(Calls(kHandleHonorAlliance, 6), before + 1);
    // The flag the server set while the answer was on its way is cleared by the answer.
    EXPECT_FALSE(CQZCountry::_pCountry[6]->GetRelation(kB)._bDeclaringWar);
    // Only 6's own side of the relation is set, and that is enough for the second request to be
    // refused.
    CQZCountry::_pCountry[6]->GetRelation(kB)._bAtWar = true;
    honour();
    EXPECT_EQ(CQZCountry::_pCountry[6]->GetRelation(kB)._bAtWar, true);
    EXPECT_EQ(Calls(kHandleHonorAlliance, 6), before + 1);
}

// Follows one war from its start to its end: 6 joins and takes the lead, A leaves, and the war
// closes once one side is empty.
TEST_F(DiplomacyServer, JoiningAndLeavingAWar)
{
    A().DeclareWar(kB, false);
    gEventScheduler.ProcessAll();
    CQZWar* war = OnlyWar();
    ASSERT_NE(war, nullptr);
    // Country 6 ranks above A and takes the lead of the attackers.
    for (int i = 0; i < kRankEntries; ++i)
        gGlobal._Ranks[0][i] = {200 + i, 0};
    // A lower index is a higher rank, so place 3 for country 6 beats place 20 for A. The filler
    // numbers from 200 up keep both from appearing at any other place.
    gGlobal._Ranks[0][3].country = 6;
    gGlobal._Ranks[0][20].country = kA;
    ProcessGlobalEvent(new CQZWarEvent(CQZEVT_JOIN_WAR, CQZID(kCountryKind, 6), war->GetID(),
                                       war->_pAttackers->GetID(), NOID, 6, kB, false));
    EXPECT_EQ(war->_pAttackers->GetLeader(), 6);
    // The order tells where the calls came from: A and B from the declaration, then 6 from its
    // joining.
    EXPECT_EQ(gHeard.callingAllies, (std::vector<CQZCountryID>{kA, kB, 6}));
    EXPECT_TRUE(CQZCountry::_pCountry[6]->GetRelation(kB)._bAtWar);
    EXPECT_TRUE(B().GetRelation(6)._bAtWar);

    // A leaves: peace with B; then the last member of the defenders leaving ends the war.
    ProcessGlobalEvent(new CQZLeaveWarEvent(CQZEVT_LEAVE_WAR, A().GetID(), war->GetID()));
    // A's peace does not stop the war, since 6 is still on the attacking side.
    EXPECT_FALSE(A().GetRelation(kB)._bAtWar);
    EXPECT_FALSE(war->_pAttackers->IsParticipant(kA));
    ProcessGlobalEvent(new CQZLeaveWarEvent(CQZEVT_LEAVE_WAR, B().GetID(), war->GetID()));
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    // B's leaving also ended its war with 6, which sent no event of its own. The flag must fall on
    // B's side, or B would stay at war with nobody left to fight.
    EXPECT_FALSE(B().GetRelation(6)._bAtWar);
    EXPECT_FALSE(B().AmIAtWar());
}

// The host plays B, the client of row 1 plays A.
TEST_F(DiplomacyServer, TheHostRunsARequestOnlyForTheCountryItsSenderPlays)
{
    // A connected session is built by hand with two rows. Row 0 has id 1, is the local server
    // player and plays B; row 1 has id 2 and plays A. The host finds the sender's country through
    // these rows.
    CNetwork facade(1);
    auto* transport = new net_test::FakeTransport;
    auto* session = new CDirectPlay(transport, nullptr);
    CNetwork::pDP = session;
    session->_bConnected = true;
    session->_bHost = true;
    session->_nPlayers = 2;
    for (int row = 0; row < 2; ++row) {
        session->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
        session->_Players[row].name = "player" + std::to_string(row);
        session->_Players[row].country = row == 0 ? kB : kA;
        transport->flags[static_cast<Windows::DPID>(row + 1)] =
            row == 0 ? Windows::DPPLAYER_SERVERPLAYER : 0;
    }
    session->_nLocalPlayer = 0;
    session->_LocalDPID = 1;
    // The last argument of Deliver() is the sender's id, here 2, the client that plays A. Who
    // declares and who is attacked are free to differ from that, which is what the test uses.
    auto fromClient = [&](CQZCountryID declarer, CQZCountryID target) {
        EXPECT_TRUE(transport->Deliver(new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, NOID,
                                                       NOID, NOID, declarer, target, false),
                                       2));
        session->ReceiveMessage();
        gEventScheduler.ProcessAll();
    };
    // The counter is static and outlives a single test, so only its growth is checked.
    const int refused = CQZDiplomacyServer::_nRefused;
    // The client speaks for B, which it does not play: no war arises and the refusal is counted.
    fromClient(kB, kA);
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    EXPECT_EQ(CQZDiplomacyServer::_nRefused, refused + 1);
    // The same sender speaking for its own country gets its war, so the first refusal was due to
    // the declarer and not to the message as such.
    fromClient(kA, kB);
    ASSERT_NE(OnlyWar(), nullptr);
    EXPECT_EQ(OnlyWar()->_pAttackers->GetLeader(), kA);
    // The queue is emptied while the session still exists, so that no leftover event runs after
    // the session is gone.
    gEventScheduler.Erase();
    delete session;
    // The pointer is static. Left as it was, it would point at a deleted session when the next
    // test runs.
    CNetwork::pDP = nullptr;
}

TEST_F(DiplomacyServer, AFailedInfluenceRollStillSendsTheActionWithZeroAndThePause)
{
    A()._vBadboy = 30; // a chance below nothing: the roll fails whatever it draws
    // The request carries 3, so the 0 found in the action below was written by the host and not
    // merely passed on.
    ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                                              kDipInfluence, kDipProposal, kA, kB, 3,
                                              QZContinent{}));
    gEventScheduler.ProcessAll();
    // A failed roll is not dropped in silence. The action still goes out, with 0 as its result,
    // and the actor still pays the seven days' pause.
    ASSERT_EQ(gHeard.actions.size(), 1u);
    EXPECT_EQ(gHeard.actions[0].action20, kDipInfluence);
    EXPECT_EQ(gHeard.actions[0].country28, kA);
    EXPECT_EQ(gHeard.actions[0].int36, 0);
    EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850));
}

TEST_F(DiplomacyServer, ASharedBorderAddsTenToTheInfluenceChance)
{
    // 609 provinces give 87, so 89 in all: one roll in ten fails; with the border, 99: none.
    for (int i = 0; i < 609; ++i)
        A()._ControlledProvinces.Append(1);
    // The two passes differ only in the border weight. Going by the figures above, the first has
    // 609 / 7 = 87 and 2 more, 89, and the second has 10 more, 99.
    for (const bool border : {false, true}) {
        SCOPED_TRACE(border);
        A()._vBorderWeight[kB] = border ? 0.25f : 0.0f;
        gHeard.actions.clear();
        // The same seed before both passes lets them start from the same sequence of random
        // numbers, so the change in failures comes from the border.
        std::srand(7);
        // With one roll in ten failing, a hundred rolls give about ten failures. That none fails
        // by chance has odds of 0.9 to the power of 100, about 3 in 100,000.
        for (int i = 0; i < 100; ++i)
            ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                                                      kDipInfluence, kDipProposal, kA, kB, 0,
                                                      QZContinent{}));
        gEventScheduler.ProcessAll();
        ASSERT_EQ(gHeard.actions.size(), 100u);
        int failed = 0;
        // A result of 0 marks a failed roll; a successful one carries something else, although the
        // request itself held 0.
        for (const CQZDiplomaticEventData& action : gHeard.actions)
            failed += action.int36 == 0 ? 1 : 0;
        if (border)
            EXPECT_EQ(failed, 0);
        else
            EXPECT_GT(failed, 0);
    }
    // The weight and the 609 list entries are taken back, since they would raise A's influence
    // chance wherever it is used next.
    A()._vBorderWeight[kB] = 0;
    A()._ControlledProvinces.RemoveAll();
}

// A makes peace offers to B, whose side also holds 6.
TEST_F(DiplomacyServer, PeaceOffersAreCheckedAndAOneMemberSideIsNeverSeparate)
{
    // The sides are uneven on purpose. A stands alone, so it cannot make a separate peace, while B
    // has 6 beside it and can.
    CQZWar* war = War({kA}, {kB, 6});
    Own(kA, 10);
    Own(kB, 20);
    Own(6, 30);
    // A newOwner of -1 means that no province is put into the offer at all, and 0 hands the
    // province over without naming an owner. When demanding is true B gives and A takes; when
    // false it is the other way round.
    struct Case {
        const char* what;
        int province;
        CQZCountryID newOwner;
        bool demanding, created;
    };
    // Who must own the province follows from the direction. Province 20 is B's: demanding it is
    // accepted and conceding it is refused. Province 10 is A's, and there the two answers are
    // exactly reversed. Province 30 belongs to 6, which B cannot give away when it concedes alone.
    const Case cases[] = {
        {"a province of the conceding country", 20, 0, true, true},
        {"its ally's, when it concedes alone", 30, 0, true, false},
        {"one given to a live country", 20, 7, true, true},
        {"none at all", 0, -1, true, true},
        {"a province of the demanding side", 10, 0, true, false},
        {"conceding what the other side owns", 20, 0, false, false},
        {"conceding its own", 10, 0, false, true},
        {"province 0", 0, 0, true, false},
        {"province 2864", 2864, 0, true, false},
        {"a new owner that does not exist", 20, 8, true, false},
    };
    for (const Case& c : cases) {
        gHeard = Heard();
        CList<int> provinces;
        CList<CQZCountryID> owners;
        if (c.newOwner >= 0) {
            provinces.Append(c.province);
            owners.Append(c.newOwner);
        }
        // The id is chosen by the requester and must come back unchanged in the offer, so it is
        // kept for the comparison.
        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
        auto* request =
            new CQZCreatePeaceOfferEvent(CQZEVT_REQ_CREATE_PEACE_OFFER, DIPLOMACY_SERVER, id,
                                         war->GetID(), kA, kB, provinces, owners);
        // Both sides ask for a separate peace in every row. The server has to correct the first
        // flag and leave the second alone.
        request->GetRecord()->flag56 = 1; // seperatefrom
        request->GetRecord()->flag57 = 1; // seperateto
        request->GetRecord()->flag58 = c.demanding;
        request->GetRecord()->flags76[1] = 1; // exclusion act
        ProcessToHostEvent(request);
        gEventScheduler.ProcessAll();
        // One bad province is enough to drop the whole offer: nothing is created and B is not told
        // of any offer.
        ASSERT_EQ(gHeard.offers.size(), c.created ? 1u : 0u) << c.what;
        EXPECT_EQ(gHeard.offeredPeace.size(), c.created ? 1u : 0u) << c.what;
        if (!c.created)
            continue;
        const CQZCreatePeaceOfferEventData& offer = gHeard.offers[0];
        EXPECT_TRUE(offer.id24 == id) << c.what;
        EXPECT_EQ(offer.flag56, 0) << c.what; // A stands alone
        // B keeps the flag because 6 would go on fighting at its side.
        EXPECT_EQ(offer.flag57, 1) << c.what;
        EXPECT_EQ(offer.flags76[1], 1) << c.what;
        EXPECT_EQ(offer.count84, c.newOwner >= 0 ? 1 : 0) << c.what;
        EXPECT_EQ(gHeard.offeredPeace[0], kB) << c.what;
        // The date is not reset between rows, and later offers are still created although A's
        // pause already runs to day 11. The pause therefore does not hold back a peace offer.
        EXPECT_EQ(A()._DiplomaticDates[kB], CDate(11, 2, 1850)) << c.what;
    }
}

// An acceptance carries the full terms with it, and it counts only if they equal an offer that is
// still standing. This keeps the accepting side from changing the deal in its answer.
TEST_F(DiplomacyServer, ATradeIsAcceptedOnlyAsItWasOffered)
{
    int goods[5] = {1, 2, 3, 4, 5};
    A().OfferDeal(&B(), 10, 20, goods, goods, goods, goods, goods, goods);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(gHeard.actions.size(), 1u);
    // A copy of what was really sent out. Each altered version below starts from it, so that only
    // one value differs at a time.
    CQZDiplomaticEventData offered = gHeard.actions[0];

    CQZDiplomaticEventData changed = offered;
    changed.float164 = 1000; // terms never offered
    B().AcceptTrade(&changed);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gHeard.actions.size(), 1u);
    changed = offered;
    // One changed entry in one of the goods lists is enough to make the terms differ.
    changed.arrays44[2][4] = 50;
    B().AcceptTrade(&changed);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gHeard.actions.size(), 1u);

    // The two altered answers did not use up the offer: the true terms are still accepted after
    // them.
    B().AcceptTrade(&offered);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(gHeard.actions.size(), 2u);
    EXPECT_EQ(gHeard.actions[1].diplomacyType24, kDipAcceptance);
    // The deal is taken once.
    B().AcceptTrade(&offered);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gHeard.actions.size(), 2u);
    // A refusal needs no match.
    B().DeclineTrade(&changed);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gHeard.actions.size(), 3u);
}

// A and 6 attack B and 7; A and B make a separate peace.
TEST_F(DiplomacyServer, ASplitWarLeavesTheRestFightingAndMakesTwoWars)
{
    Make(8);
    // Four pairs are at war: A with B, A with 7, 6 with B and 6 with 7. Peace between A and B
    // removes the first, and the other three need a war each, since neither A nor B may stay in
    // one that holds the other.
    CQZWar* war = War({kA, 6}, {kB, 7});
    // Three different scores are planted on pairs that outlast the split, so each can be found
    // again in the war its pair ends up in.
    war->_AttackerScore._Scores[kA]._nPoints[7] = 40;
    war->_DefenderScore._Scores[7]._nPoints[kA] = 12;
    war->_DefenderScore._Scores[kB]._nPoints[6] = 30;
    // The old war lives on with 6 against 7 and is recognised by this id among the three.
    const DynamicID old = war->GetID();
    // From a client the request would be dropped; the host's own goes through.
    ProcessLocalEvent(
        new CQZRequestSplitWarEvent(CQZEVT_REQUEST_SPLIT_WAR, DIPLOMACY_SERVER, old, kB, kA));
    EXPECT_EQ(gGlobal._Wars.GetSize(), 1); // the first country must be an attacker
    ProcessLocalEvent(
        new CQZRequestSplitWarEvent(CQZEVT_REQUEST_SPLIT_WAR, DIPLOMACY_SERVER, old, kA, kB));
    // One old war and two new ones. The assertion stops the test here if that fails, because the
    // code below sorts the wars by their members.
    ASSERT_EQ(gGlobal._Wars.GetSize(), 3);
    EXPECT_FALSE(A().GetRelation(kB)._bAtWar);
    EXPECT_TRUE(A().GetRelation(7)._bAtWar);
    EXPECT_TRUE(B().GetRelation(6)._bAtWar);
    EXPECT_TRUE(CQZCountry::_pCountry[6]->GetRelation(7)._bAtWar);
    CQZWar* againstSeven = nullptr;
    CQZWar* againstSix = nullptr;
    // The order of the list is not relied on. The old war is known by its id, and of the two
    // others the one with A among the attackers is the one against 7.
    for (CQZObj* object : gGlobal._Wars) {
        auto* w = static_cast<CQZWar*>(object);
        if (w->GetID() == old) {
            EXPECT_EQ(w->_pAttackers->GetLeader(), 6);
            EXPECT_EQ(w->_pDefenders->GetLeader(), 7);
        } else if (w->_pAttackers->IsParticipant(kA)) {
            againstSeven = w;
        } else {
            againstSix = w;
        }
    }
    ASSERT_NE(againstSeven, nullptr);
    ASSERT_NE(againstSix, nullptr);
    EXPECT_EQ(againstSeven->_pDefenders->GetLeader(), 7);
    // A war split off goes on from the first day of the old one and does not count as newly begun.
    EXPECT_EQ(againstSeven->_StartDate, war->_StartDate);
    // The points are carried over in both directions, 40 for A against 7 and 12 for 7 against A.
    EXPECT_EQ(againstSeven->_AttackerScore._Scores[kA].Get(7), 40);
    EXPECT_EQ(againstSeven->_DefenderScore._Scores[7].Get(kA), 12);
    EXPECT_TRUE(againstSix->_pDefenders->IsParticipant(kB));
    EXPECT_TRUE(againstSix->_pAttackers->IsParticipant(6));
    EXPECT_EQ(againstSix->_DefenderScore._Scores[kB].Get(6), 30);
}

// The new nation receives the provinces of its record that the releasing country both owns and
// controls. The request is refused when the releaser holds none of them or when the nation is
// already alive.
TEST_F(DiplomacyServer, ReleasingANationNeedsProvincesOfItsRecordThatTheOwnerHolds)
{
    constexpr CQZCountryID kFreed = 40;
    CQZCountryCreationInfo& record = gGlobal._RevoltData[kFreed];
    // Province 50 is in the first list of the record and 51 in the second. B owns both, but 51 is
    // left without a controller below and so must be missing from the result.
    record._Minimum.Append(50);
    record._Extra.Append(51);
    Own(kB, 50);
    Own(kB, 51);
    CProvince::GetProvince(51)->InitController(0); // no controller
    A().LiberateVassal(kFreed, true, true); // not A's to release
    B().LiberateVassal(kA, true, true);     // a live country
    gEventScheduler.ProcessAll();
    // Both wrong requests have been run by now, so neither led to a nation.
    EXPECT_TRUE(gHeard.newNations.empty());
    B().LiberateVassal(kFreed, true, true);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(gHeard.newNations.size(), 1u);
    EXPECT_EQ(gHeard.newNations[0], std::vector<int>{50});
    // It takes control of what it was given and becomes B's satellite.
    EXPECT_EQ(CProvince::GetProvince(50)->GetController(), kFreed);
    // The tie to B is sent as an acceptance straight away; no proposal comes before it, as the
    // single action shows.
    ASSERT_EQ(gHeard.actions.size(), 1u);
    EXPECT_EQ(gHeard.actions[0].action20, kDipMakeSatellite);
    EXPECT_EQ(gHeard.actions[0].diplomacyType24, kDipAcceptance);
    EXPECT_EQ(gHeard.actions[0].country28, kB);
    EXPECT_EQ(gHeard.actions[0].country32, kFreed);
    // The record sits in the global data and would still list 50 and 51 for later tests.
    record.Clear();
}

TEST_F(DiplomacyServer, NeutralityAndWarEndTiesAndAlliances)
{
    auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliance->_Participants.Append(kA);
    alliance->_Participants.Append(kB);
    gGlobal._Alliances.Append(alliance);
    CQZDipRelation::SetFlags();
    const uint32_t dissolved = Calls(kHandleDestroyAlliance, kA);
    // At war with an ally: the host asks to dissolve the alliance.
    A().SetAtWar(kB);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Calls(kHandleDestroyAlliance, kA), dissolved + 1);

    // The alliance is gone; a new one of B's goes with B's neutrality.
    EXPECT_TRUE(gGlobal._Alliances.IsEmpty());
    alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
    alliance->_Participants.Append(kB);
    alliance->_Participants.Append(7);
    gGlobal._Alliances.Append(alliance);
    CQZDipRelation::SetFlags();
    // B is given one tie of each kind before it turns neutral: a satellite, a right of passage
    // with 7 and an alliance. The single event must end all three.
    CQZCountry::_pCountry[6]->_pDiplomacy->_nSatellite = kB;
    B().GetRelation(7)._bAccess = true;
    const uint32_t byB = Calls(kHandleDestroyAlliance, kB);
    ProcessGlobalEvent(new CQZGenericEvent(CQZEVT_NEUTRALITY, B().GetID()));
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Calls(kHandleDestroyAlliance, kB), byB + 1);
    EXPECT_EQ(CQZCountry::_pCountry[6]->_pDiplomacy->_nSatellite, 0);
    EXPECT_FALSE(B().GetRelation(7)._bAccess);
}

TEST_F(DiplomacyServer, RemovingTheLastMemberOfASideEndsTheWar)
{
    // The attackers are two and B is alone, so the war outlasts A's leaving but not that of 6.
    War({kA, 6}, {kB});
    Own(kB, 60);
    // A holds a province that B owns, which the peace has to give back.
    CProvince::GetProvince(60)->SetController(kA);
    A().RemoveFromWar(&B(), true, false);
    ASSERT_EQ(gGlobal._Wars.GetSize(), 1);
    EXPECT_EQ(CProvince::GetProvince(60)->GetController(), kB);
    // Today's date is stored as the war date, the one from which a truce is counted.
    EXPECT_EQ(A()._WarDates[kB], CDate(4, 2, 1850));
    EXPECT_FALSE(A().GetRelation(kB)._bAtWar);
    // The lead passes to 6, the only attacker left.
    EXPECT_EQ(OnlyWar()->_pAttackers->GetLeader(), 6);
    CQZCountry::_pCountry[6]->RemoveFromWar(&B(), false, false);
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
}

// A and 6 against B and 7.
TEST_F(DiplomacyServer, APeaceOfferSpeaksForItsSideAndAComputerLeavesOutOthersConquests)
{
    // Country 8 has to be made first; in the test of checked peace offers it serves as the country
    // that does not exist.
    Make(8);
    CQZWar* war = War({kA, 6}, {kB, 7});
    Own(kB, 20);
    Own(kB, 21);
    // B still owns 20 but does not hold it, while 21 is fully its own. This difference is what the
    // two passes below test.
    CProvince::GetProvince(20)->InitController(8); // held by a third country
    // In the first pass gComputer is 0 and names no country, so A's offer keeps both provinces. In
    // the second it is A, and province 20 is left out, which makes the count 1. The 0 is given its
    // type in braces because all values of such a list must have the same type.
    for (CQZCountryID computer : {CQZCountryID{0}, kA}) {
        gHeard = Heard();
        gComputer = computer;
        CQZPeaceOffer offer;
        offer._War = war->GetID();
        offer._nFrom = kA;
        offer._nTo = kB;
        offer._bDemanding = true;
        offer._bSeparateFrom = true;
        offer._bSeparateTo = true;
        // The count says how many entries of the two arrays are in use, and entry i of the owners
        // belongs to entry i of the provinces.
        offer._nProvinceCount = 2;
        offer._nProvinces[0] = 20;
        offer._nProvinces[1] = 21;
        offer._nNewOwners[0] = offer._nNewOwners[1] = kA;
        A().OfferPeace(&offer);
        gEventScheduler.ProcessAll();
        ASSERT_EQ(gHeard.offers.size(), 1u) << computer;
        EXPECT_EQ(gHeard.offers[0].count84, computer == kA ? 1 : 2) << computer;
        EXPECT_EQ(gHeard.offers[0].flag58, 1) << computer;
    }
    // Two sides of one country each: neither is separate.
    gHeard = Heard();
    CQZWar* duel = War({kA}, {kB});
    // With A and B taken out, the first war is 6 against 7, and the duel is the only war left in
    // which the two meet.
    war->_pAttackers->_Participants.Remove(kA);
    war->_pDefenders->_Participants.Remove(kB);
    CQZPeaceOffer offer;
    offer._War = duel->GetID();
    offer._nFrom = kA;
    offer._nTo = kB;
    // Both flags are asked for and both must come back as 0, since neither side has another member
    // that could fight on.
    offer._bSeparateFrom = offer._bSeparateTo = true;
    A().OfferPeace(&offer);
    gEventScheduler.ProcessAll();
    ASSERT_EQ(gHeard.offers.size(), 1u);
    EXPECT_EQ(gHeard.offers[0].flag56, 0);
    EXPECT_EQ(gHeard.offers[0].flag57, 0);
}

// A country that starts a war with units already standing in the enemy's province loses prestige,
// and the divisions there lose reliability and all their elan.
TEST_F(DiplomacyServer, UnitsInTheEnemysLandPayWhenTheWarBegins)
{
    Own(kB, 70);
    CProvince::GetProvince(70)->_nTopology = 3; // land
    auto* army = new CQZLandUnit;
    army->_nOwner = kA;
    for (int i = 0; i < 2; ++i) {
        auto* division = new CLandDivision;
        division->_vElan = 50;
        army->_Divisions.Append(division);
    }
    army->SetInProvince(70);
    A()._UnitList.Append(army);
    // This unit stands in B's list and not in A's, though A commands it. A walk over A's own units
    // would not meet it.
    auto* lent = new CQZLandUnit; // B's, lent to A
    lent->_nOwner = kB;
    lent->_nController = kA;
    lent->_Divisions.Append(new CLandDivision);
    lent->SetInProvince(70);
    B()._UnitList.Append(lent);
    // A unit without divisions must be handled too; there is no first division to look at.
    auto* empty = new CQZLandUnit;
    empty->_nOwner = kA;
    empty->SetInProvince(70);
    A()._UnitList.Append(empty);
    // Read before the war begins, because the expected value is this one less 3.
    const float reliability = (*army->_Divisions.Head())->_vReliability;
    A().SetAtWar(kB);
    // Prestige goes from 40 to 25.
    EXPECT_EQ(A()._vPrestige, 40 - 15);
    for (CDivision* division : army->_Divisions) {
        EXPECT_EQ(division->_vReliability, reliability - 3);
        EXPECT_EQ(division->_vElan, 0);
    }
    EXPECT_TRUE(A().GetRelation(kB)._bAtWar);
}

// Only what the rebels held returns to the country. A province in the hands of another country
// stays there, while the tie to the overlord is cut.
TEST_F(DiplomacyServer, AfterALostRevolutionTheCountryTakesBackWhatTheRebelsHeld)
{
    Own(kA, 80);
    Own(kA, 81);
    A()._OwnedProvinces.Append(80);
    A()._OwnedProvinces.Append(81);
    CProvince* province = CProvince::GetProvince(80);
    // Number 296 is the rebels, as in the table of who may declare war. Province 81 goes to B, for
    // contrast.
    province->InitController(296);
    auto* pop = new CPop(0);
    pop->_vMilitancy = 8;
    pop->_vConsciousness = 3;
    province->AddPop(pop);
    CProvince::GetProvince(81)->InitController(kB);
    A()._pDiplomacy->_nSatellite = kB;
    ProcessGlobalEvent(new CQZGenericEvent(CQZEVT_COUNTRY_BROKEN, A().GetID()));
    EXPECT_EQ(province->GetController(), kA);
    // Militancy falls by 3, from 8 to 5, and consciousness is not touched.
    EXPECT_EQ(pop->_vMilitancy, 5);
    EXPECT_EQ(pop->_vConsciousness, 3);
    EXPECT_EQ(CProvince::GetProvince(81)->GetController(), kB);
    EXPECT_EQ(A()._pDiplomacy->_nSatellite, 0);
    province->Cleanup();
}

// A's right to enter a province, on a map of provinces that touch nothing.
TEST_F(DiplomacyServer, AccessByControlRelationsCanalsAndClaimants)
{
    test_support::ProvinceRecords records;
    enum Relation {
        kNone,
        kAccess,
        kNavalAccess,
        kAllied
    };
    // The controller decides and not the owner. The first row is owned by B and held by A, and A
    // may enter.
    struct Case {
        const char* what;
        int province;
        int topology;
        CQZCountryID owner;
        CQZCountryID controller;
        Relation relation; // A's toward B
        bool naval;
        bool expected;
    };
    // Military access opens the province by land and by sea, naval access by sea only. Sea and
    // lake are open whoever controls them, and so is land without a controller.
    const Case cases[] = {
        {"own land", 10, 3, kB, kA, kNone, false, true},
        {"someone else's land", 10, 3, kB, kB, kNone, false, false},
        {"controlled land without owner", 10, 3, 0, kB, kNone, false, true},
        {"military access", 10, 3, kB, kB, kAccess, false, true},
        {"military access, by sea", 10, 3, kB, kB, kAccess, true, true},
        {"naval access, by land", 10, 3, kB, kB, kNavalAccess, false, false},
        {"naval access, by sea", 10, 3, kB, kB, kNavalAccess, true, true},
        {"alliance", 10, 3, kB, kB, kAllied, false, true},
        {"controlled sea", 10, 5, kB, kB, kNone, false, true},
        {"controlled lake", 10, 6, kB, kB, kNone, false, true},
        {"uncontrolled land", 10, 3, kB, 0, kNone, false, true},
        {"a canal controlled by a stranger is the controller's", 1002, 3, kB, kB, kNone, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CProvince& province = records[c.province];
        province._nTopology = c.topology;
        province.SetOwner(c.owner);
        province.InitController(c.controller);
        // Set in every row, so that a closed canal can never be the reason for a refusal. The row
        // with 1002 is refused as B's land, because its topology is that of land and not of water.
        province._bCanal = true;
        CQZDipRelation& relation = A()._pDiplomacy->_Relations[kB];
        relation._bAccess = c.relation == kAccess;
        relation._bNavalAccess = c.relation == kNavalAccess;
        relation._bAllied = c.relation == kAllied;
        EXPECT_EQ(A().HaveAccess(province, c.naval), c.expected);
        // Most rows use province 10, so owner, controller and relation are put back for the next
        // one.
        province.SetOwner(0);
        province.InitController(0);
        A()._pDiplomacy->_Relations[kB] = CQZDipRelation();
    }

    // The canals: open unless closed or the far side's controller is at war with A.
    struct Canal {
        int canal;
        int farSide;
    };
    // Each pair names a canal and the province across it whose controller can bar the way.
    for (const Canal& canal : {Canal{1002, 1322}, Canal{1723, 1735}}) {
        SCOPED_TRACE(canal.canal);
        CProvince& water = records[canal.canal];
        water._nTopology = 5;
        water._bCanal = false;
        EXPECT_FALSE(A().HaveAccess(water, true));
        water._bCanal = true;
        EXPECT_TRUE(A().HaveAccess(water, true));
        records[canal.farSide].InitController(kB);
        // B holding the far side does no harm by itself; only the war set next closes the canal.
        EXPECT_TRUE(A().HaveAccess(water, false));
        // The flag is set on B's side only, and A is refused all the same. The answer is therefore
        // read from the controller's relation toward A.
        B()._pDiplomacy->_Relations[kA]._bAtWar = true;
        EXPECT_FALSE(A().HaveAccess(water, true));
        EXPECT_FALSE(A().HaveAccess(water, false));
        EXPECT_TRUE(B().HaveAccess(water, true)) << "A's war with B is not B's";
        B()._pDiplomacy->_Relations[kA]._bAtWar = false;
        records[canal.farSide].InitController(0);
    }
    // The canal flag was never set here, and the province is open all the same: the flag counts
    // only for the canals.
    records[999]._nTopology = 5;
    EXPECT_TRUE(A().HaveAccess(records[999], true)) << "any other water";

    // An uncontrolled port needs a claimant that lives.
    CProvince& port = records[20];
    port._nTopology = 3;
    port._pPort = std::make_unique<CQZPort>(1);
    // The port has no controller during this loop. Claimant 0 is nobody and 200 is not alive, so
    // both refuse; 7 and A itself are alive and let A in.
    for (const auto& [claimant, expected] : std::vector<std::pair<CQZCountryID, bool>>{
             {0, false}, {200, false}, {7, true}, {kA, true}}) {
        SCOPED_TRACE(claimant);
        port.SetClaimant(claimant);
        EXPECT_EQ(A().HaveAccess(port, false), expected);
    }
    port.InitController(kA);
    // Claimant 0 refused A a moment ago. Now that A controls the port the claimant is no longer
    // asked.
    port.SetClaimant(0);
    EXPECT_TRUE(A().HaveAccess(port, false)) << "a controlled port follows the controller";
    port.InitController(0);
}

// Where A's armies find supply: its home area, then controlled areas by relation.
TEST_F(DiplomacyServer, SupplyInTheHomeAreaAndWhereTheControllerLetsUsIn)
{
    test_support::ProvinceRecords records;
    auto land = [&](int number, CQZCountryID controller) {
        records[number]._nTopology = 3;
        records[number].SetOwner(controller);
        records[number].SetController(controller);
    };
    // A border is entered on both sides, since each province keeps its own list of neighbours.
    auto edge = [&](int a, int b) {
        records[a].AddNeighbor({b, 0, 0});
        records[b].AddNeighbor({a, 0, 0});
    };
    land(1, kA), land(2, kA), land(3, kA), land(4, kB), land(5, kB);
    // This gives A two areas, 1 with 2 around the capital and 3 by itself next to the sea, and
    // gives B one area made of 4 and 5.
    edge(1, 2), edge(2, 4), edge(4, 5);
    records[6]._nTopology = 5;
    records[6]._nArea = kSeaArea;
    edge(3, 6);
    A()._nCapital = 1;
    CProvince& loose = records[7];
    loose._nTopology = 3;
    // The areas must be worked out after the controllers, the borders and the capital are in
    // place. Province 7 has no controller yet at this moment and so falls into no area.
    CQZOwnerArea::InitAllOwnerAreas();
    loose.InitController(kA); // no area follows a controller set without notice

    CQZDipRelation& toB = A()._pDiplomacy->_Relations[kB];
    struct Case {
        const char* what;
        int province;
        bool allied;
        bool access;
        bool expected;
    };
    // Province 3 shows that an own area need not hold the capital. Province 7 is under A's control
    // and still gives no supply, because it belongs to no area. The sea is refused even with both
    // ties set.
    const Case cases[] = {
        {"the capital", 1, false, false, true},
        {"the capital's area", 2, false, false, true},
        {"an own area away from the capital", 3, false, false, true},
        {"a stranger's area", 4, false, false, false},
        {"an ally's area", 4, true, false, true},
        {"military access", 5, false, true, true},
        {"open sea", 6, true, true, false},
        {"an own province in no area", 7, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toB._bAllied = c.allied;
        toB._bAccess = c.access;
        EXPECT_EQ(A().IsProvinceSupplyForUs(records[c.province]), c.expected);
    }
    toB = CQZDipRelation();
    // SetController() moves the province to its new area, unlike InitController() used for
    // province 7. The relation was cleared just before, so B is a stranger again.
    records[2].SetController(kB);
    EXPECT_FALSE(A().IsProvinceSupplyForUs(records[2])) << "lost to B, out of the home area";
    // The areas are taken down while the local province records they were built from still exist.
    CQZOwnerArea::CleanupAllOwnerAreas();
    loose.InitController(0);
}

TEST_F(DiplomacyServer, WhenAnEnemyMayBeAnnexedFromTheWar)
{
    // The field heartland counts provinces 300, 301 and so on. All of them are occupied by A,
    // unless bHoldsOne gives 301 back to B or capitalTaken is false and the capital is held by 7.
    struct Case {
        const char* what;
        int heartland;      // B's own provinces outside colonies, from 300 on
        bool bHoldsOne;     // B still controls one of them
        bool primitive;
        bool capitalTaken;
        bool atWar;
        bool annexable;
    };
    // Three provinces are within the limit and four are too many, unless the nation is primitive.
    // The other rows start from the first and break one condition each.
    const Case cases[] = {
        {"three provinces, all occupied, capital taken", 3, false, false, true, true, true},
        {"four provinces", 4, false, false, true, true, false},
        {"four provinces of a primitive nation", 4, false, true, true, true, true},
        {"one province still held", 3, true, false, true, true, false},
        {"capital not taken", 3, false, false, false, true, false},
        {"not at war", 3, false, false, true, false, false},
    };
    MarkColonies();
    for (const Case& c : cases) {
        B()._OwnedProvinces.RemoveAll();
        B()._bPrimitive = c.primitive;
        // B's colony stays in its own hands: colonies do not count.
        Own(kB, 200);
        B()._OwnedProvinces.Append(200);
        for (int i = 0; i < c.heartland; ++i) {
            Own(kB, 300 + i);
            CProvince::GetProvince(300 + i)->InitController(kA);
            B()._OwnedProvinces.Append(300 + i);
        }
        if (c.bHoldsOne)
            CProvince::GetProvince(301)->InitController(kB);
        B()._nCapital = 300;
        // This comes after the loop, which has just given 300 to A. Country 7 in its place means
        // that the capital is occupied, but not by the one who wants to annex.
        CProvince::GetProvince(300)->InitController(c.capitalTaken ? kA : 7);
        A().GetRelation(kB)._bAtWar = c.atWar;
        EXPECT_EQ(A().CanWeAnnexFromWar(kB), c.annexable) << c.what;
    }
    A().GetRelation(kB)._bAtWar = true;
    // Neither the rebels nor A itself can be annexed.
    EXPECT_FALSE(A().CanWeAnnexFromWar(296));
    EXPECT_FALSE(A().CanWeAnnexFromWar(kA));
}

// The scores are powers of ten, so each digit of a sum shows which country was counted and how
// many times.
TEST_F(DiplomacyServer, AlliedMilitaryScoreCountsTheWantedAlliances)
{
    const CQZCountryID c = 6, d = 7;
    A()._vMilitaryScore = 10, A()._vLandScore = 6, A()._vNavalScore = 4;
    B()._vMilitaryScore = 100, B()._vLandScore = 60, B()._vNavalScore = 40;
    CQZCountry::_pCountry[c]->_vMilitaryScore = 1000;
    CQZCountry::_pCountry[d]->_vMilitaryScore = 10000;
    // The exception is the country against which the alliance does not count; 0 names none.
    auto ally = [](std::initializer_list<CQZCountryID> members, bool defensive,
                   CQZCountryID exception) {
        auto* alliance = new CQZAlliance(CQZDynamicObject::GetUniqueDynamicID(), false);
        for (CQZCountryID member : members)
            alliance->_Participants.Append(member);
        alliance->_bDefensive = defensive;
        alliance->_nException = exception;
        gGlobal._Alliances.Append(alliance);
    };
    ally({kA, kB}, false, 0);
    ally({kA, c}, true, 0);
    ally({kA, d}, false, kB);
    // A is not a member of this one. It must not bring in 6 and 7 by way of B, nor count anyone
    // twice.
    ally({kB, c, d}, false, 0);
    // A with all three allies: 10 + 100 + 1000 + 10000.
    EXPECT_FLOAT_EQ(A().GetAlliedMilitaryScore(nullptr, 0, false, false, false), 11110);
    // The third argument leaves out defensive alliances, and with them the 1000 of country 6.
    EXPECT_FLOAT_EQ(A().GetAlliedMilitaryScore(nullptr, 0, true, false, false), 10110);
    // Against B the alliance with 7 drops out too, because B is its exception, and 10 + 100
    // remain. B itself is still counted as A's ally.
    EXPECT_FLOAT_EQ(A().GetAlliedMilitaryScore(nullptr, kB, true, false, false), 110);
    // The last two arguments choose the land or the naval part of the same countries: 6 + 60 = 66,
    // and 4 + 40 = 44 in the next line.
    EXPECT_FLOAT_EQ(A().GetAlliedMilitaryScore(nullptr, kB, true, true, false), 66);
    EXPECT_FLOAT_EQ(A().GetAlliedMilitaryScore(nullptr, kB, true, false, true), 44);
    CQZCountryList counted;
    A().GetAlliedMilitaryScore(&counted, kB, false, false, false);
    // The list receives the allies that were counted, without A itself. Country 6 is back, since
    // defensive alliances are wanted here, and 7 stays out through the exception.
    EXPECT_EQ(counted.GetSize(), 2);
    EXPECT_TRUE(counted.Contains(kB) && counted.Contains(c));
}

} // namespace
