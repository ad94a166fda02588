/*
 * Puts diplomatic events through their handlers in a small world and checks what they leave
 * behind: wars, alliances, treaties, relations, prestige and the ownership of provinces. The tests
 * set up countries and wars with the support helpers, pass in an event or an answer, and read the
 * result from the countries and the global lists. What a handler merely queues takes effect in
 * gEventScheduler.ProcessAll, so some checks have to wait for that call. ClientMachine runs the
 * same handlers on a connected machine that is not the host, where nothing may be asked of the
 * host that is the host's own business.
 */
#include "country/country.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/servers.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "support/countries.h"
#include "support/diplomacy_handlers.h"
#include "support/diplomacy_world.h"
#include "support/text_keys.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace diplomacy_test;

// ---- peace ------------------------------------------------------------------------------

TEST_F(DiplomacyHandlers, AnOfferToASideOfThreeNeedsThreeAcceptances)
{
    // The first list given to War is the attackers and the second the defenders, so kA stands
    // alone against three members who must each agree.
    CQZWar* war = War({kA}, {kB, kC, kD});
    CQZPeaceOffer* offer = Offer(war, kA, kB, {});
    ASSERT_NE(offer, nullptr);
    for (CQZCountryID member : {kB, kC, kD})
        Shown(*offer, member);
    // The identity is kept because the refusal destroys the offer; after that only a lookup by
    // identity can tell whether it still exists.
    const DynamicID id = offer->GetID();
    Answer(*offer, kB, true);
    Answer(*offer, kC, true);
    EXPECT_NE(CQZDynamicObject::GetObjectFromID(id), nullptr);
    Answer(*offer, kD, false);
    // The refusal after two acceptances ends the offer, and the war goes on.
    EXPECT_EQ(CQZDynamicObject::GetObjectFromID(id), nullptr);
    EXPECT_EQ(gGlobal._Wars.GetSize(), 1);

    // The refused offer left the war in place, so the same pointer serves for a second one. This
    // time the third acceptance ends both the offer and the war.
    CQZPeaceOffer* second = Offer(war, kA, kB, {});
    for (CQZCountryID member : {kB, kC, kD})
        Shown(*second, member);
    for (CQZCountryID member : {kB, kC, kD})
        Answer(*second, member, true);
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    EXPECT_TRUE(gGlobal._PeaceOffers.IsEmpty());
    // Each country keeps its own relation to the other, so the war flag has to be cleared on both
    // sides of each pair.
    for (CQZCountryID member : {kB, kC, kD}) {
        EXPECT_FALSE(C(kA).GetRelation(member)._bAtWar);
        EXPECT_FALSE(C(member).GetRelation(kA)._bAtWar);
    }
}

TEST_F(DiplomacyHandlers, AProvinceForAMemberWhoDoesNotLeadTheWinnersPleasesItAndIrksTheOthers)
{
    CQZWar* war = War({kA, kC, kD}, {kB});
    Own(kB, 100);
    C(kC)._NationalProvinces.Append(100);
    // kA makes the peace, but the pair {100, kC} hands the province to kC, for whom it is a core.
    // The leader and kC gain 50 toward each other, the passed-over kD loses 5 toward the leader,
    // and the loser drops by 25 toward the new owner.
    MakePeace(war, kA, kB, {true, false, false, {{100, kC}}});
    EXPECT_EQ(CProvince::GetProvince(100)->GetOwner(), kC);
    EXPECT_EQ(C(kC).GetRelation(kA).GetValue(), 50);
    EXPECT_EQ(C(kA).GetRelation(kC).GetValue(), 50);
    EXPECT_EQ(C(kD).GetRelation(kA).GetValue(), -5);
    EXPECT_EQ(C(kB).GetRelation(kC).GetValue(), -25);
    EXPECT_TRUE(C(kA)._Defeated.Contains(kB));
}

TEST_F(DiplomacyHandlers, ANonCoreProvinceCostsItsTakerBadBoyByItsSide)
{
    struct Case {
        const char* what;
        bool takerAttacks;
        bool core;
        bool primitiveMinorGives;
        float takerBadboy;
        float giverBadboy;
    };
    // The giver starts with 3. A plain taking costs an attacker 2 and a defender 1, and lowers the
    // giver to 2. A core, or a province from a primitive minor, costs the taker nothing and leaves
    // the giver at 3.
    for (const Case& c :
         {Case{"an attacker", true, false, false, 2, 2},
          Case{"a defender", false, false, false, 1, 2}, Case{"a core", true, true, false, 0, 3},
          Case{"from a primitive minor", true, false, true, 0, 3}}) {
        SCOPED_TRACE(c.what);
        // Both are made anew for each case, otherwise the taker's bad boy and the core appended in
        // one case would carry over into the next.
        Make(kA);
        Make(kB);
        C(kB)._vBadboy = 3;
        C(kB)._bPrimitive = c.primitiveMinorGives;
        Own(kB, 100);
        if (c.core)
            C(kA)._NationalProvinces.Append(100);
        CQZWar* war = c.takerAttacks ? War({kA}, {kB}) : War({kB}, {kA});
        // A receiver of 0 leaves the province to the country that makes the peace, here kA.
        MakePeace(war, kA, kB, {true, false, false, {{100, 0}}});
        EXPECT_EQ(CProvince::GetProvince(100)->GetOwner(), kA);
        EXPECT_EQ(C(kA)._vBadboy, c.takerBadboy);
        EXPECT_EQ(C(kB)._vBadboy, c.giverBadboy);
        EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    }
}

TEST_F(DiplomacyHandlers, WhitePeaceEndsTheWarForEveryPair)
{
    CQZWar* war = War({kA, kC}, {kB, kD});
    // The event names just one country and the war, yet it clears the flag for all four pairs of
    // opponents, in both directions.
    ProcessLocalEvent(new CQZWhitePeaceEvent(CQZEVT_WHITE_PEACE, Id(kA), war->GetID()));
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    for (CQZCountryID x : {kA, kC})
        for (CQZCountryID y : {kB, kD}) {
            EXPECT_FALSE(C(x).GetRelation(y)._bAtWar);
            EXPECT_FALSE(C(y).GetRelation(x)._bAtWar);
        }
}

TEST_F(DiplomacyHandlers, ADeclaredOrJoinedWarClearsTheSidesBegunOccupationsWhereNoEnemyStands)
{
    CQZWar* war = War({kA}, {kB});
    // Provinces of two belligerents and two outsiders all start half occupied, so the checks can
    // tell whose are cleared and whose are left alone.
    const std::pair<CQZCountryID, int> held[] = {{kA, 200}, {kB, 201}, {kC, 202}, {kD, 203}};
    for (auto [country, province] : held) {
        Own(country, province);
        CProvince::GetProvince(province)->_vOccupation = 0.5f;
    }
    auto occupied = [](int province) { return CProvince::GetProvince(province)->_vOccupation > 0; };
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_THEY_DECLARE_WAR, Id(kB), war->GetID(),
                                      war->_pAttackers->GetID(), war->_pDefenders->GetID(), kA, kB,
                                      false));
    EXPECT_FALSE(occupied(200)); // the declarer
    EXPECT_FALSE(occupied(201)); // the target
    EXPECT_TRUE(occupied(202));
    // The declarer's province is marked again so that the next event can show it clearing the
    // joiner's whole side and not just the joiner.
    CProvince::GetProvince(200)->_vOccupation = 0.5f;
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_JOIN_WAR, Id(kC), war->GetID(),
                                      war->_pAttackers->GetID(), war->_pDefenders->GetID(), kC, kB,
                                      false));
    EXPECT_FALSE(occupied(202)); // the joiner
    EXPECT_FALSE(occupied(200)); // its side
    EXPECT_TRUE(occupied(203));  // no one's side
}

TEST_F(DiplomacyHandlers, AnAnnexationClearsTheOtherCountriesBegunOccupations)
{
    Own(kB, 210);
    Own(kC, 211);
    // kC takes no part in the annexation, yet the occupation begun in its province falls from 0.5
    // to 0.
    CProvince::GetProvince(211)->_vOccupation = 0.5f;
    C(kA).Annex(kB, false);
    EXPECT_EQ(CQZCountry::_pCountry[kB], nullptr);
    EXPECT_EQ(CProvince::GetProvince(211)->_vOccupation, 0.0f);
}

TEST_F(DiplomacyHandlers, AnAnnexingPeaceTakesTheLoserWholeAndFreesItAfterTheEvent)
{
    CQZWar* war = War({kA}, {kB});
    Own(kB, 100);
    Own(kB, 101);
    // The loser owns both provinces but holds only 100 itself; 101 is already controlled by the
    // winner. Both must change owner.
    CProvince::GetProvince(101)->SetController(kA);
    CQZPeaceOffer* offer = Offer(war, kA, kB, {});
    offer->_bAnnexation = true;
    Shown(*offer, kB);
    Answer(*offer, kB, true);
    // The slot is empty from here on, so the loser must not be reached through the array any more.
    EXPECT_EQ(CQZCountry::_pCountry[kB], nullptr);
    EXPECT_EQ(CProvince::GetProvince(100)->GetOwner(), kA);
    EXPECT_EQ(CProvince::GetProvince(101)->GetOwner(), kA);
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
}

// ---- alliances and guarantees ----------------------------------------------------------

TEST_F(DiplomacyHandlers, DissolvingAnAllianceByChoiceCostsTheDissolver)
{
    // By choice the dissolver pays with 50 in relations, 10 prestige (20 to 10) and 1 influence (5
    // to 4). When the rules end the alliance, all three stay as they were.
    for (const bool choice : {true, false}) {
        SCOPED_TRACE(choice ? "by choice" : "by the rules");
        Make(kA);
        Make(kB);
        C(kA)._vPrestige = 20;
        C(kA)._vInfluence = 5;
        CQZAlliance* alliance = Alliance({kA, kB});
        // Through the host's server, which passes the flag on.
        C(kA).DissolveAlliance(alliance->GetID(), choice);
        EXPECT_TRUE(gGlobal._Alliances.IsEmpty());
        EXPECT_EQ(C(kA).GetRelation(kB).GetValue(), choice ? -50 : 0);
        EXPECT_EQ(C(kA)._vPrestige, choice ? 10 : 20);
        EXPECT_EQ(C(kA)._vInfluence, choice ? 4 : 5);
        // The queue is emptied so that nothing posted in one case runs in the next.
        gEventScheduler.Erase();
    }
}

TEST_F(DiplomacyHandlers, AnAllianceWithOnesOverlordLastsACentury)
{
    struct Case {
        const char* what;
        bool satellite;
        bool dominion;
        int years;
    };
    for (const Case& c : {Case{"a satellite", true, false, 100},
                          Case{"a dominion", false, true, 100}, Case{"no tie", false, false, 5}}) {
        SCOPED_TRACE(c.what);
        // Both ties are written in each case, since the same two countries are used again and an
        // old tie would otherwise remain.
        C(kB)._pDiplomacy->_nSatellite = c.satellite ? kA : 0;
        C(kB)._pDiplomacy->_nDominion = c.dominion ? kA : 0;
        // The test picks the identity itself: the joining event names the alliance by it, and so
        // does the lookup afterwards.
        const CQZID id = NewID();
        ProcessLocalEvent(new CQZCreateAllianceEvent(
            CQZEVT_CREATE_ALLIANCE, Id(kB), CDate(1, 1, 1850), DynamicID(id), kB, false, 0));
        ProcessLocalEvent(
            new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, Id(kB), DynamicID(id), kA));
        auto* alliance =
            dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
        ASSERT_NE(alliance, nullptr);
        EXPECT_EQ(alliance->GetNumOfParticipants(), 2);
        // From 1 January 1850 a tie to the overlord gives an expiry in 1950, while two unconnected
        // countries get 1855. The overlord is the joiner here, not the founder.
        EXPECT_EQ(alliance->_ExpiryDate, CDate(1, 1, 1850 + c.years));
        EXPECT_TRUE(C(kA).IsAllied(kB));
    }
}

TEST_F(DiplomacyHandlers, RefusingAGuaranteeCallEndsTheGuarantee)
{
    // A guarantee is a date on the guarantor's relation to the guaranteed country, so it is set on
    // kC toward kB and not the other way round.
    C(kC).GetRelation(kB)._Guaranteed = CDate(1, 1, 1849);
    ASSERT_TRUE(C(kC)._pDiplomacy->AmIGuaranteeing(kB));
    C(kC)._vPrestige = 20;
    CQZWar* war = War({kA}, {kB});
    // No alliance is involved, so the event carries an empty identity in its place. The refusal
    // costs 200 in relations and half of the 20 prestige, and removes the guarantee.
    ProcessLocalEvent(Honour(CQZEVT_EXEC_DISHONOR_GUARANTEE, kC, DynamicID(), war, kA, kB));
    EXPECT_EQ(C(kC).GetRelation(kB).GetValue(), -200);
    EXPECT_FALSE(C(kC)._pDiplomacy->AmIGuaranteeing(kB));
    EXPECT_EQ(C(kC)._vPrestige, 10);

    // Honouring one joins the war on the guaranteed country's side.
    C(kD).GetRelation(kB)._Guaranteed = CDate(1, 1, 1849);
    ProcessLocalEvent(Honour(CQZEVT_EXEC_HONOR_GUARANTEE, kD, DynamicID(), war, kA, kB));
    // kB is the one attacked, so its guarantor lands among the defenders.
    EXPECT_TRUE(war->_pDefenders->IsParticipant(kD));
    EXPECT_EQ(C(kD).GetRelation(kB).GetValue(), 25);
}

// ---- access, annexation and vassals ----------------------------------------------------

TEST_F(DiplomacyHandlers, CancellingOneKindOfAccessLeavesTheOther)
{
    for (const bool naval : {true, false}) {
        SCOPED_TRACE(naval ? "naval" : "military");
        // Both kinds are granted again in each round, so that the kind not named can be seen to
        // survive.
        C(kB).GetRelation(kA)._bAccess = true;
        C(kB).GetRelation(kA)._bNavalAccess = true;
        // B gives up its own access toward A.
        ProcessLocalEvent(
            new CQZTwoCountryEvent(CQZEVT_EXEC_CANCEL_ACCESS, Id(kA), kA, kB, naval, true));
        EXPECT_EQ(C(kB).GetRelation(kA)._bNavalAccess, !naval);
        EXPECT_EQ(C(kB).GetRelation(kA)._bAccess, naval);
    }
    // Granting: A's access toward B once B accepts.
    ProcessLocalEvent(
        new CQZTwoCountryEvent(CQZEVT_EXEC_ACCEPT_ACCESS, Id(kA), kA, kB, false, true));
    // The loop wrote only to kB's relation, so this flag on kA's side comes from the grant. It
    // also shows the direction: kA is the one who may enter.
    EXPECT_TRUE(C(kA).GetRelation(kB)._bAccess);
    // Revoking: B takes A's access back.
    ProcessLocalEvent(
        new CQZTwoCountryEvent(CQZEVT_EXEC_REVOKE_ACCESS, Id(kA), kA, kB, false, true));
    EXPECT_FALSE(C(kA).GetRelation(kB)._bAccess);
}

TEST_F(DiplomacyHandlers, AnAnnexationCostsTheFriendsOfTheAnnexed)
{
    struct Case {
        float toward;
        bool bordersAnnexed;
        bool bordersAnnexer;
        float cost;
    };
    int n = 0;
    // The cost depends on the relation to the annexed country and on borders: 160 with a border to
    // the annexed costs 140, 120 with a border to the annexer costs 75, 60 without a border costs
    // 25, and 40 costs nothing.
    for (const Case& c : {Case{160, true, false, 140}, Case{120, false, true, 75},
                          Case{60, false, false, 25}, Case{40, false, false, 0}}) {
        SCOPED_TRACE(n++);
        // The annexation destroys kB, so it has to be made again for each case. Fresh countries
        // also put the relations back to 0, from which the cost is measured.
        Make(kA);
        Make(kB);
        Make(kC);
        Own(kB, 100);
        C(kC).GetRelation(kB).SetValue(c.toward);
        C(kC)._bNeighbour[kB] = c.bordersAnnexed;
        C(kC)._bNeighbour[kA] = c.bordersAnnexer;
        ProcessLocalEvent(new CQZAnnexationEvent(CQZEVT_EXEC_SET_ANNEXATION, Id(kA), kA, kB));
        EXPECT_EQ(CQZCountry::_pCountry[kB], nullptr);
        EXPECT_EQ(CProvince::GetProvince(100)->GetOwner(), kA);
        EXPECT_EQ(C(kA).GetRelation(kC).GetValue(), -c.cost);
        EXPECT_EQ(C(kC).GetRelation(kA).GetValue(), -c.cost);
    }
}

// ---- the diplomatic event ---------------------------------------------------------------

TEST_F(DiplomacyHandlers, AFailedInfluenceStillImprovesRelationsAndCosts)
{
    C(kA)._vInfluence = 3;
    C(kA)._vCash = 1000;
    // With the value 0 the attempt fails, but both sides still gain 10 and one of the three
    // influence points is spent. The second attempt, with 5, adds 60 to reach 70.
    Diplomatic(4, 0, kA, kB, 0);
    EXPECT_EQ(C(kA).GetRelation(kB).GetValue(), 10);
    EXPECT_EQ(C(kB).GetRelation(kA).GetValue(), 10);
    EXPECT_EQ(C(kA)._vInfluence, 2);
    EXPECT_LT(C(kA)._vCash, 1000);
    Diplomatic(4, 0, kA, kB, 5);
    EXPECT_EQ(C(kA).GetRelation(kB).GetValue(), 70);
}

TEST_F(DiplomacyHandlers, APeaceMadeSatelliteGivesUpTheOverlordsCoresButNotItsCapital)
{
    // With 0 the overlord receives its core, province 100; with 2 every province stays with the
    // satellite. In both cases 101 stays because it is the capital, although it is a core too, and
    // 102 stays because it is not one.
    for (const int value : {0, 2}) {
        SCOPED_TRACE(value);
        Make(kA);
        Make(kB);
        for (int number : {100, 101, 102})
            Own(kB, number);
        C(kB)._nCapital = 101;
        C(kA)._NationalProvinces.Append(100);
        C(kA)._NationalProvinces.Append(101);
        War({kB}, {kC});
        Diplomatic(15, 2, kA, kB, value);
        EXPECT_EQ(CProvince::GetProvince(100)->GetOwner(), value == 0 ? kA : kB);
        EXPECT_EQ(CProvince::GetProvince(101)->GetOwner(), kB);
        EXPECT_EQ(CProvince::GetProvince(102)->GetOwner(), kB);
        EXPECT_EQ(C(kB)._pDiplomacy->_nSatellite, kA);
        // Access runs one way: the overlord may enter the satellite, but not the reverse.
        EXPECT_TRUE(C(kA).GetRelation(kB)._bAccess);
        EXPECT_FALSE(C(kB).GetRelation(kA)._bAccess);
        EXPECT_EQ(C(kB).GetRelation(kA).GetValue(), 200);
        // The satellite's war ends with its territory seceded to the enemy it held.
        EXPECT_FALSE(C(kB).GetRelation(kC)._bAtWar);
        // The host's vassal alliance comes with the queued events.
        gEventScheduler.ProcessAll();
        EXPECT_TRUE(C(kB).IsAllied(kA));
        for (auto it = gGlobal._Wars.Head(); it;) {
            // The iterator moves on before Delete takes the entry out of the list; advancing
            // afterwards would step from an entry that is gone. Clearing the wars here lets the
            // next value start without any.
            CQZObj* object = *it++;
            gGlobal._Wars.Delete(object);
        }
    }
}

TEST_F(DiplomacyHandlers, ATradeOfTechnologiesOnlyForTheAddresseeCostsTheProposerPrestige)
{
    for (int technology : {10, 11})
        C(kA)._TechApps.Append(CQZID(kTechnologyKind, static_cast<unsigned long>(technology)));
    C(kA)._vPrestige = 50;
    const int none[5] = {};
    // The unnamed places of the array are 0. Of the three technologies named, kA knows 10 and 11,
    // and each of those costs 10 prestige, so 50 falls to 30; 12 costs nothing.
    const int technologies[5] = {10, 11, 12};
    ProcessLocalEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, Id(kB), kDipTrade,
                                             kDipAcceptance, kA, kB, 0, 0, none, none, none, none,
                                             technologies, none));
    // Two that A knows; the third it cannot give.
    EXPECT_EQ(C(kA)._vPrestige, 30);
    EXPECT_EQ(C(kA).GetRelation(kB).GetValue(), 15);
}

TEST_F(DiplomacyHandlers, TreatiesMadeOnEveryMachineTakeGameWideIdentities)
{
    // A treaty made on each machine separately must carry the same identity everywhere, so it has
    // to come from the shared range and not from a machine's own numbers.
    Diplomatic(20, 2, kA, kB, 1);
    Diplomatic(22, 2, kA, kB, 1);
    Diplomatic(23, 2, kA, kB, 1);
    CQZWar* war = War({kA}, {kC});
    MakePeace(war, kA, kC, {});
    std::vector<int> types;
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        types.push_back(treaty->_nType);
        EXPECT_GE(treaty->GetID().number, CIdentity::kSharedBase) << treaty->_nType;
    }
    // The list keeps the order of making: the three actions first, then the treaty that the peace
    // adds.
    EXPECT_EQ(types, (std::vector<int>{kTreatyColonyStop, kTreatyExclusionAct,
                                       kTreatyWarIndemnities, kTreatyPeace}));
}

// ---- the mends --------------------------------------------------------------------------

TEST_F(DiplomacyHandlers, EveryAnswerToACallClearsTheHostsDeclaringFlag)
{
    struct Case {
        const char* what;
        CQZEvtType request;
        bool guarantee;
    };
    for (const Case& c : {Case{"dishonour", CQZEVT_REQ_DISHONOR_ALLIANCE, false},
                          Case{"honour", CQZEVT_REQ_HONOR_ALLIANCE, false},
                          Case{"dishonour guarantee", CQZEVT_REQ_DISHONOR_GUARANTEE, true},
                          Case{"honour guarantee", CQZEVT_REQ_HONOR_GUARANTEE, true}}) {
        SCOPED_TRACE(c.what);
        Make(kA);
        Make(kB);
        Make(kC);
        CQZWar* war = War({kA}, {kB});
        // A call under a guarantee has no alliance behind it. The request then carries an empty
        // identity, and the guarantee's date is set on the guarantor instead.
        CQZAlliance* alliance = c.guarantee ? nullptr : Alliance({kB, kC});
        if (c.guarantee)
            C(kC).GetRelation(kB)._Guaranteed = CDate(1, 1, 1849);
        auto* request = Honour(c.request, kC, alliance != nullptr ? alliance->GetID() : DynamicID(),
                               war, kA, kB);
        // The request is addressed to the diplomacy server and goes in the way a request to the
        // host does. Whatever the server posts runs in ProcessAll, so the flag is read only after
        // both steps.
        request->SetTarget(DIPLOMACY_SERVER);
        ProcessToHostEvent(request);
        gEventScheduler.ProcessAll();
        EXPECT_FALSE(C(kC).GetRelation(kA)._bDeclaringWar);
        // An honoured call may leave the war and the alliance standing. Both lists are emptied by
        // hand before the next case, stepping on before each deletion.
        for (auto it = gGlobal._Wars.Head(); it;) {
            CQZObj* object = *it++;
            gGlobal._Wars.Delete(object);
        }
        for (auto it = gGlobal._Alliances.Head(); it;) {
            CQZObj* object = *it++;
            gGlobal._Alliances.Delete(object);
        }
    }
}

TEST_F(DiplomacyHandlers, ATradedItemPassesOnlyFromItsHolder)
{
    struct Case {
        const char* what;
        int list;
        bool held;
    };
    for (const Case& c :
         {Case{"a province for the addressee", 0, true},
          Case{"a province not the proposer's", 0, false},
          Case{"a province for the proposer", 1, true},
          Case{"a province not the addressee's", 1, false},
          Case{"a claim for the addressee", 2, true}, Case{"a claim the proposer lacks", 2, false},
          Case{"a claim for the proposer", 3, true},
          Case{"a claim the addressee lacks", 3, false}}) {
        SCOPED_TRACE(c.what);
        Make(kA);
        Make(kB);
        // Lists 0 and 2 run from the proposer to the addressee, lists 1 and 3 the other way. The
        // lower two carry provinces and the next two carry claims.
        const bool forAddressee = c.list % 2 == 0;
        const CQZCountryID giver = forAddressee ? kA : kB;
        const CQZCountryID taker = forAddressee ? kB : kA;
        const bool claim = c.list >= 2;
        CProvince& province = *CProvince::GetProvince(100);
        // A claim is tested on a province without an owner. An ownership case where the giver
        // lacks the province puts it in the hands of the outsider kC, who must still own it
        // afterwards.
        Own(claim ? 0 : (c.held ? giver : kC), 100);
        // The claimant is 0 unless the case is about a claim that the giver does hold, so a claim
        // that was not there cannot appear with the taker.
        province.SetClaimant(claim && c.held ? giver : 0);
        int lists[6][5] = {};
        lists[c.list][0] = 100;
        ProcessLocalEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, Id(kB), kDipTrade,
                                                 kDipAcceptance, kA, kB, 0, 0, lists[0], lists[1],
                                                 lists[2], lists[3], lists[4], lists[5]));
        if (claim)
            EXPECT_EQ(province.GetClaimant(), c.held ? taker : 0);
        else
            EXPECT_EQ(province.GetOwner(), c.held ? taker : kC);
    }
}

// A client machine of a session whose rows 0 (the host) and 1 play B and A.
class ClientMachine : public DiplomacyHandlers {
protected:
    void SetUp() override
    {
        DiplomacyHandlers::SetUp();
        transport_ = new net_test::FakeTransport;
        session_ = std::make_unique<CDirectPlay>(transport_, nullptr);
        // The handlers learn through this pointer that a session is running and that this machine
        // is not its host, so it must be set before an event is processed.
        CNetwork::pDP = session_.get();
        session_->_bConnected = true;
        session_->_bHost = false;
        session_->_nPlayers = 2;
        for (int row = 0; row < 2; ++row) {
            // Row 0 gets the id 1 and plays kB, row 1 gets the id 2 and plays kA. The local player
            // set below is row 1, whose id is therefore 2.
            session_->_Players[row].dpid = static_cast<Windows::DPID>(row + 1);
            session_->_Players[row].country = row == 0 ? kB : kA;
        }
        session_->_nLocalPlayer = 1;
        session_->_LocalDPID = 2;
    }
    void TearDown() override
    {
        // Both queues are emptied and the global pointer is cleared before the session goes, so
        // the base fixture's teardown finds no trace of a session that no longer exists.
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        CNetwork::pDP = nullptr;
        session_.reset();
        DiplomacyHandlers::TearDown();
    }
    net_test::FakeTransport* transport_ = nullptr;
    std::unique_ptr<CDirectPlay> session_;
};

TEST_F(ClientMachine, OnlyTheHostAsksToEndAlliancesAndDisbandUnits)
{
    CQZAlliance* alliance = Alliance({kB, kC});
    // A satellite made here, and a call refused here, ask nothing of the host from here.
    Diplomatic(15, 2, kA, kB, 1);
    ProcessLocalEvent(
        Honour(CQZEVT_EXEC_DISHONOR_ALLIANCE, kC, alliance->GetID(), nullptr, kA, kB));
    gEventScheduler.ProcessAll();
    // The external list holds what would go out to other machines. It stays empty, while the two
    // checks after it show that the local effects did take place.
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    EXPECT_EQ(C(kB)._pDiplomacy->_nSatellite, kA);
    EXPECT_EQ(C(kC).GetRelation(kB).GetValue(), -50);
}

TEST_F(ClientMachine, ADisarmingPeaceDisbandsUnitsOnlyAtTheHostsWord)
{
    CQZWar* war = War({kA}, {kB});
    C(kB).ConstructArmy(100, DynamicID(NewID()), CDate(), NOID, DynamicID(), NOID);
    C(kB)._nMobilization = 1;
    CQZPeaceOffer* offer = Offer(war, kA, kB, {});
    offer->_bDisarmament = true;
    Shown(*offer, kB);
    Answer(*offer, kB, true);
    EXPECT_TRUE(gGlobal._Wars.IsEmpty());
    // The mobilization is cut on each machine as the peace is carried out. The unit is different:
    // it is still in the list after the queue has run, and no request has gone out.
    EXPECT_EQ(C(kB)._nMobilization, 0);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    EXPECT_EQ(C(kB)._UnitList.GetSize(), 1);
}

TEST_F(ClientMachine, ACallToHonourCountsOnlyFromTheCallersPlayer)
{
    CQZAlliance* alliance = Alliance({kA, kC});
    struct Case {
        const char* what;
        int origin;
        CQZCountryID caller;
        bool counts;
    };
    // Row 1 plays kA, so a call from it counts for kA and not for kD. Row 0 is the host and may
    // speak for a country other than its own.
    for (const Case& c : {Case{"the host for any country", 0, kD, true},
                          Case{"a client for its own country", 1, kA, true},
                          Case{"a client for another", 1, kD, false}}) {
        SCOPED_TRACE(c.what);
        // kC is the country called in all three cases, so an entry left by an earlier one would
        // make the refused case look accepted.
        alliance->_CalledToHonour.RemoveAll();
        auto* call = new CQZHonorAllianceEvent(CQZEVT_REQUEST_HONOR_ALLIANCE, Id(kC),
                                               alliance->GetID(), NOID, NOID, kB, c.caller);
        call->_nOriginPlayer = c.origin;
        // This machine's own call goes to every machine; the host's comes in from the network.
        call->_bSendToNetwork = c.origin == CNetwork::GetLocalPlayer();
        ProcessLocalEvent(call);
        EXPECT_EQ(alliance->_CalledToHonour.Contains(kC), c.counts);
    }
}

} // namespace
