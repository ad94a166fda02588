/*
 * Turns the diplomatic requests of players, on the host, into the events that carry them out.
 * Update picks a handler by event code and dynamic_cast; the handler checks that the sender may
 * speak for the country and that the game state allows the step, then sends new events built from
 * the request's record. A request that fails a check is dropped by a plain return. Many handlers
 * end with a pause on the acting country's diplomats. Trades also keep state between events: a
 * forwarded proposal is remembered until a matching acceptance uses it up.
 */
#include "military/diplomacy_server.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/trace_notes.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/event_type.h"
#include "events/posting.h"
#include "events/record_helpers.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "net/network.h"
#include "world/province.h"
#include "world/state.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Counts requests dropped because the sender may not act for the country, and refused gifts of
// technology. Requests that fail the other checks are dropped without being counted.
int CQZDiplomacyServer::_nRefused = 0;

namespace {

// Added to an access request's code to get its execute code. The ask, accept, decline, cancel and
// revoke codes must therefore stand in the same order and spacing as their execute codes.
constexpr int kAccessExecuteOffset = CQZEVT_EXEC_ASK_ACCESS - CQZEVT_ASK_ACCESS;
// Defined here because the list of actions in the diplomacy header ends at 22.
constexpr int kWarIndemnities = 23;
constexpr int kDiplomatPauseDays = 7;

// Gives null both for a number out of range and for an empty slot, so a single null test in the
// handlers covers a bad number from the record and a country that does not exist.
CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CQZID CountryID(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

// The sender may act for the country: the host for any, another player only for its own.
bool Plays(const CQZEvent& event, CQZCountryID country)
{
    // Without a connection there is no other player to tell apart, so each request passes.
    if (!CNetwork::IsConnected())
        return true;
    // Update lets requests through on the host alone, so the local player compared here is the
    // host.
    const int origin = event._nOriginPlayer;
    return origin == CNetwork::GetLocalPlayer() || CNetwork::GetPlayerCountry(origin) == country;
}

// Unlike Plays, this counts and logs a refusal. The handlers ask it last in their conditions, so a
// request already ruled out by an earlier test in the same condition is neither counted nor
// logged.
bool MayActFor(const CQZEvent& event, CQZCountryID country)
{
    if (Plays(event, country))
        return true;
    const int origin = event._nOriginPlayer;
    ++CQZDiplomacyServer::_nRefused;
    std::fprintf(stderr, "Diplomacy server drops event %d from player %d acting for %d\n",
                 event.GetType(), origin, country);
    return false;
}

// Also true without a connection, so single-player requests count as the host's own.
bool FromHostItself(const CQZEvent& event)
{
    return !CNetwork::IsConnected() || event._nOriginPlayer == CNetwork::GetLocalPlayer();
}

// The diplomats' pause from one country toward another.
void PostCoolDown(CQZCountryID from, CQZCountryID toward)
{
    CDate until;
    if (const CDate* today = CQZGame::GetCurrentDate())
        until = *today;
    // A request dealt with on 1 March holds the diplomats toward that one country until 8 March.
    until.AddDays(kDiplomatPauseDays);
    PostGlobalEvent(
        new CQZSetAllowedToSendDateEvent(CQZEVT_SET_SEND_DATE, CountryID(from), toward, until));
}

// Gives null for an unknown identity and also for an object of another class, so a request that
// passes a war's identity where an alliance is expected stops at the handler's null test.
template <class Object>
Object* Find(const CQZID& id)
{
    return dynamic_cast<Object*>(CQZDynamicObject::GetObjectFromID(id));
}

int ControlledProvinces(const CQZCountry& country)
{
    return country._ControlledProvinces.GetSize();
}

using TradeTerms = CQZDiplomacyServer::TradeTerms;

// Gathers the two amounts and the lists into one plain block that can be kept in the map after the
// event is gone and compared later.
TradeTerms TermsOf(const CQZDiplomaticEventData& r)
{
    TradeTerms terms{};
    terms.amounts[0] = r.float164;
    terms.amounts[1] = r.float168;
    std::memcpy(terms.lists, r.arrays44, sizeof terms.lists);
    return terms;
}

// Compares raw bytes, so the terms must match exactly: the same list entries in another order, or
// an amount of 0.0 against -0.0, count as different terms.
bool SameTerms(const TradeTerms& a, const TradeTerms& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Checks one action and sends it on under the same event code, now addressed to the target
// country. Trades travel with their amounts and lists; the other actions travel with a roll and a
// continent.
void HandleDiplomaticAction(CQZDiplomaticEvent& event, CQZDiplomacyServer::Trades& forwarded)
{
    const auto* r = event.GetRecord();
    CQZCountry* actor = Live(r->country28);
    CQZCountry* target = Live(r->country32);
    const int action = static_cast<int>(r->action20);
    // A trade answer names the proposer first and the answering country second.
    const bool tradeAnswer = action == kDipTrade && r->diplomacyType24 != kDipProposal;
    if (actor == nullptr || target == nullptr ||
        !MayActFor(event, tradeAnswer ? r->country32 : r->country28))
        return;
    // Vassals and indemnities are made by the host's own peace, release and effects, which send
    // them straight to the country: as requests they are never the sender's to make.
    if (action == kDipMakeSatellite || action == kDipMakeDominion || action == kWarIndemnities)
        return;
    // Proposer first, target second. If 5 offers a trade to 9 the key is (5, 9), and since 9's
    // answer also names 5 first, the answer finds the same entry.
    const std::pair<CQZCountryID, CQZCountryID> pair(r->country28, r->country32);
    if (action == kDipTrade && r->diplomacyType24 == kDipAcceptance) {
        auto offered = forwarded.find(pair);
        // An acceptance counts only for a proposal that was forwarded, and on the terms last
        // forwarded for that pair.
        if (offered == forwarded.end() || !SameTerms(offered->second, TermsOf(*r)))
            return;
        // Removing the entry makes the proposal good for one acceptance; a repeated acceptance
        // finds nothing and is dropped. A refusal leaves the entry in place.
        forwarded.erase(offered);
    }
    // An annexation takes effect at once, and a client's proposal is the client's word only.
    const bool check =
        action == kDipAnnex || (r->diplomacyType24 == kDipProposal && !FromHostItself(event));
    // The host's own proposals, and answers other than annexations, pass without this test.
    if (check && !actor->CanPerformDiplomaticAction(r->action20, r->diplomacyType24, r->country32))
        return;
    // Gives 1 to 4. Influence may replace it with 0 below, a value this draw cannot give.
    int roll = std::rand() % 4 + 1;
    if (action == kDipInfluence) {
        // The province count is divided as whole numbers. With a _vBadboy of 3 and 20 provinces
        // the chance is 2 - 1 + 2 = 3, and a border weight above 0 toward the target makes it 13.
        float chance =
            2 - actor->_vBadboy / 3 + static_cast<float>(ControlledProvinces(*actor) / 7);
        if (actor->_vBorderWeight[r->country32] > 0)
            chance += 10;
        // The draw runs from 0 to 99 and must exceed the chance to clear the roll, so a chance of
        // 13 keeps the roll for 0 to 13, 14 draws in 100. A chance of 0 still keeps it for one
        // draw, while -0.5 or less rounds to a negative number and always clears it.
        if (std::rand() % 100 > static_cast<int>(std::lround(chance)))
            roll = 0;
    }
    // Comes after the checks, so a dropped request does not tie up the diplomats.
    PostCoolDown(r->country28, r->country32);
    if (action == kDipTrade) {
        // A new proposal between the same two countries replaces the earlier terms, so an
        // acceptance of the old ones no longer matches.
        if (r->diplomacyType24 == kDipProposal)
            forwarded[pair] = TermsOf(*r);
        ProcessGlobalEvent(new CQZDiplomaticEvent(
            CQZEVT_DIPLOMATIC_ACTION, CountryID(r->country32), r->action20, r->diplomacyType24,
            r->country28, r->country32, r->float164, r->float168, r->arrays44[0], r->arrays44[1],
            r->arrays44[2], r->arrays44[3], r->arrays44[4], r->arrays44[5]));
    } else {
        ProcessGlobalEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, CountryID(r->country32),
                                                  r->action20, r->diplomacyType24, r->country28,
                                                  r->country32, roll, r->continent40));
    }
}

// Checks a declaration with the test for its kind of war, then sends the event that sets the war
// up.
void HandleSetUpWar(CQZWarEvent& event)
{
    const auto* r = event.GetRecord();
    CQZCountry* declarer = Live(r->declarer);
    if (declarer == nullptr || !MayActFor(event, r->declarer))
        return;
    const bool colonial = r->keptFlag != 0;
    if (colonial ? !declarer->CanWeDeclareColonialWar(r->declaredOn, false)
                 : !declarer->CanWeDeclareWar(r->declaredOn, false))
        return;
    // Set before the event goes out, so AmIDeclaringWarUpon already answers true for the target
    // while the declaration is carried out.
    declarer->GetRelation(r->declaredOn)._bDeclaringWar = true;
    // The war and its two sides get their identities here, before they exist, and the event
    // carries all three.
    const DynamicID war = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID attackers = CQZDynamicObject::GetUniqueDynamicID();
    const DynamicID defenders = CQZDynamicObject::GetUniqueDynamicID();
    declarer->SendDiplomaticEvent(new CQZWarEvent(CQZEVT_EXEC_SETUP_WAR, declarer->GetID(), war,
                                                  attackers, defenders, r->declarer, r->declaredOn,
                                                  colonial),
                                  r->declaredOn);
}

// Handles leaving or dissolving, joining and the two kinds of refusal. The acting country is
// normally the sender's; the one exception is a leader admitting another country, where the sender
// plays the leader instead.
void HandleAlliance(CQZAllianceEvent& event)
{
    const auto* r = event.GetRecord();
    auto* alliance = Find<CQZAlliance>(r->alliance);
    const CQZCountryID acting = r->actingCountry;
    const CQZCountryID other = r->otherCountry;
    // A leader letting a country in acts for the alliance it leads.
    const bool leaderLetsIn = event.GetType() == CQZEVT_REQ_JOIN_ALLIANCE && alliance != nullptr &&
                              other == alliance->GetLeader() && Plays(event, other);
    // Plays has already tested the leader quietly, so a leader admitting a country is not counted
    // as a refusal for not playing the joiner.
    if (alliance == nullptr || (!leaderLetsIn && !MayActFor(event, acting)))
        return;
    const DynamicID id(r->alliance);
    switch (event.GetType()) {
    case CQZEVT_REQ_DESTROY_ALLIANCE:
        if (!alliance->_Participants.Contains(acting))
            return;
        // The leader is read before the destroy event is processed, since the alliance may be gone
        // afterwards.
        PostCoolDown(acting, alliance->GetLeader());
        {
            // Whether the dissolution is the country's choice, which costs it.
            auto* destroy =
                new CQZAllianceEvent(CQZEVT_EXEC_DESTROY_ALLIANCE, CountryID(acting), id, acting);
            // The constructor used here does not take the flag, so it is set on the record before
            // the event is processed.
            destroy->GetRecord()->flag36 = r->flag36;
            ProcessGlobalEvent(destroy);
        }
        break;
    case CQZEVT_REQ_JOIN_ALLIANCE: {
        CQZCountry* joiner = Live(acting);
        if (joiner == nullptr || Live(other) == nullptr || !joiner->CanJoinAlliance(alliance))
            return;
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_EXEC_JOIN_ALLIANCE, CountryID(other), id, acting));
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_ALLIANCE_SUB_OFFER, CountryID(other), id, acting));
        // Must follow the join event: JoinAllWars looks for a defensive alliance that holds both
        // countries and, if it finds one, draws neither into the other's war. Asked earlier, it
        // would not yet see the new membership.
        if (gGlobal._pDiplomacyServer != nullptr)
            gGlobal._pDiplomacyServer->JoinAllWars(acting, other, false);
        break;
    }
    case CQZEVT_REQ_DECLINE_ALLIANCE_OFFER: {
        CQZCountry* decliner = Live(acting);
        // Turning an offer down needs the same right to join as taking it up; a refusal from a
        // country that could not join is dropped.
        if (decliner == nullptr || !decliner->CanJoinAlliance(alliance))
            return;
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_EXEC_DECLINE_ALLIANCE_OFFER, CountryID(other), id, acting));
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_ALLIANCE_SUB_OFFER, CountryID(other), id, acting));
        break;
    }
    case CQZEVT_REQ_DECLINE_ALLIANCE_JOIN:
        // Only the leader may turn an applicant away. The participant count is tested first
        // because an empty alliance has no leader to compare with.
        if (alliance->GetNumOfParticipants() < 1 || alliance->GetLeader() != acting)
            return;
        ProcessGlobalEvent(new CQZAllianceEvent(CQZEVT_EXEC_DECLINE_ALLIANCE_JOIN, CountryID(other),
                                                id, alliance->GetLeader()));
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_ALLIANCE_SUB_OFFER, CountryID(other), id, other));
        break;
    default:
        break;
    }
}

// A client's invitation arrives rebuilt as a plain alliance event, without the defensive flag
// and the excepted country that only the inviter's own record holds: those go out as false and
// no country.
void HandleInvite(CQZEvent& event, const CQZAllianceEventData& r, bool defensive,
                  CQZCountryID exception)
{
    auto* alliance = Find<CQZAlliance>(r.alliance);
    const CQZCountryID inviter = r.actingCountry;
    const CQZCountryID invited = r.otherCountry;
    CQZCountry* from = Live(inviter);
    CQZCountry* to = Live(invited);
    if (alliance == nullptr || to == nullptr || from == nullptr || !MayActFor(event, inviter))
        return;
    const DynamicID id(r.alliance);
    const int n = alliance->GetNumOfParticipants();
    // An empty alliance sends no invitation, and neither does one the invited country cannot join.
    if (n > 0 && to->CanJoinAlliance(alliance)) {
        from->GetRelation(invited)._bAllianceOffer = true;
        CDate today;
        if (const CDate* now = CQZGame::GetCurrentDate())
            today = *now;
        auto* invitation =
            new CQZCreateAllianceEvent(CQZEVT_EXEC_INVITE_ALLIANCE, CountryID(invited), today, id,
                                       inviter, defensive, exception);
        // The constructor takes the inviter but not the invited country, which is filled in on the
        // record.
        invitation->GetRecord()->otherCountry = invited;
        from->SendDiplomaticEvent(invitation, invited);
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_ALLIANCE_ADD_OFFER, CountryID(invited), id, inviter));
    }
    if (n <= 1)
        ProcessGlobalEvent(
            new CQZAllianceEvent(CQZEVT_ALLIANCE_SUB_OFFER, CountryID(invited), id, inviter));
}

// Here the sender must play the country to be annexed, not the annexer: the request is the answer
// to an annexation. Both outcomes go to the annexer, but only consent is tested against
// CanWeAnnex; a refusal needs no such right.
void HandleAnnexation(CQZAnnexationEvent& event)
{
    const auto* r = event.GetRecord();
    CQZCountry* annexer = Live(r->country20);
    if (annexer == nullptr || Live(r->country24) == nullptr || !MayActFor(event, r->country24))
        return;
    if (event.GetType() == CQZEVT_REQ_SET_ANNEXATION) {
        if (!annexer->CanWeAnnex(r->country24))
            return;
        ProcessGlobalEvent(new CQZAnnexationEvent(CQZEVT_EXEC_SET_ANNEXATION, annexer->GetID(),
                                                  r->country20, r->country24));
    } else {
        ProcessGlobalEvent(new CQZAnnexationEvent(CQZEVT_EXEC_DECLINE_ANNEXATION, annexer->GetID(),
                                                  r->country20, r->country24));
    }
}

// Accepts or declines a peace offer for the answering country, once the two are at war and the
// offer is shown to be addressed to it or to its side.
void HandlePeaceAnswer(CQZPeaceOfferEvent& event)
{
    const auto* r = event.GetRecord();
    const CQZCountryID answering = r->actingCountry;
    const CQZCountryID offering = r->otherCountry;
    CQZCountry* offerer = Live(offering);
    // The range is tested before the relation is read, because the answering number comes straight
    // from the record and picks the relation.
    if (offerer == nullptr || answering < 0 || answering >= kCountryCount ||
        !offerer->GetRelation(answering)._bAtWar || !MayActFor(event, answering))
        return;
    // Only an offer of that identity from the offering country to the answerer or its side.
    auto* offer = Find<CQZPeaceOffer>(r->offerOrWar);
    if (offer == nullptr || offer->_nFrom != offering)
        return;
    CQZWar* war = offer->GetWar();
    // Without a war the side stays null, and then only the country named in the offer may answer.
    const CQZAlliance* side = war != nullptr ? war->GetSideOf(offer->_nTo) : nullptr;
    // For an offer to 7, whose side also holds 8, country 7 may always answer. Country 8 may
    // answer only if the offer is not marked separate for the receiving side.
    if (offer->_nTo != answering &&
        (offer->_bSeparateTo || side == nullptr || !side->IsParticipant(answering)))
        return;
    auto* answer = new CQZPeaceOfferEvent(event.GetType() == CQZEVT_REQ_ACCEPT_PEACE
                                              ? CQZEVT_EXEC_ACCEPT_PEACE
                                              : CQZEVT_EXEC_DECLINE_PEACE,
                                          offerer->GetID(), DynamicID(r->offerOrWar), answering);
    answer->GetRecord()->otherCountry = offering;
    ProcessGlobalEvent(answer);
}

// Honouring or refusing an alliance or a guarantee in a war.
void HandleHonour(CQZHonorAllianceEvent& event)
{
    // The answering country travels in value20 and the enemy in country48. A country already at
    // war with that enemy has nothing left to answer, so its request is dropped.
    const auto* r = event.GetRecord();
    const CQZCountryID answering = r->value20;
    const CQZCountryID enemy = r->country48;
    CQZCountry* country = Live(answering);
    if (country == nullptr || enemy < 0 || enemy >= kCountryCount ||
        country->GetRelation(enemy)._bAtWar || !MayActFor(event, answering))
        return;
    country->GetRelation(enemy)._bDeclaringWar = true;
    // Each request's execute event lies 18 codes above it.
    auto* answer = new CQZHonorAllianceEvent(
        static_cast<CQZEvtType>(event.GetType() + 18), country->GetID(), DynamicID(r->id24),
        DynamicID(r->id32), DynamicID(r->id40), enemy, r->country52);
    // The constructor has no place for the answering country, so it goes onto the record before
    // the event is processed.
    answer->GetRecord()->value20 = answering;
    ProcessGlobalEvent(answer);
}

// Handles guarantees and the five military access requests. The sender is the record's second
// country, and the resulting event goes to the first.
void HandleTwoCountry(CQZTwoCountryEvent& event)
{
    const auto* r = event.GetRecord();
    const CQZCountryID other = r->country20;
    const CQZCountryID sender = r->country24;
    if (Live(other) == nullptr || Live(sender) == nullptr || !MayActFor(event, sender))
        return;
    const CQZEvtType type = event.GetType();
    // The guarantee has its own execute code outside the access codes' spacing, so it must return
    // before the offset is added below.
    if (type == CQZEVT_GUARANTEE) {
        ProcessGlobalEvent(new CQZTwoCountryEvent(CQZEVT_EXEC_GUARANTEE, CountryID(other), other,
                                                  sender, true, true));
        PostCoolDown(sender, other);
        return;
    }
    // An accept code two above the ask code, say, becomes the execute code two above the
    // execute-ask code.
    ProcessGlobalEvent(new CQZTwoCountryEvent(static_cast<CQZEvtType>(type + kAccessExecuteOffset),
                                              CountryID(other), other, sender, r->flag28 != 0,
                                              true));
    // Accepting or declining is an answer to someone else's diplomats and costs no pause.
    if (type == CQZEVT_ASK_ACCESS || type == CQZEVT_CANCEL_ACCESS || type == CQZEVT_REVOKE_ACCESS)
        PostCoolDown(sender, other);
}

// A separate peace inside a war, asked for by the host's own peace handler only.
void HandleSplitWarRequest(CQZRequestSplitWarEvent& event)
{
    if (!FromHostItself(event))
        return;
    const auto* r = event.GetRecord();
    auto* war = Find<CQZWar>(r->id20);
    // The order matters: the first country must be among the attackers and the second among the
    // defenders, so a swapped pair is dropped. Both sides are tested for null before they are
    // asked.
    if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr ||
        !war->_pAttackers->IsParticipant(r->country28) ||
        !war->_pDefenders->IsParticipant(r->country32))
        return;
    // The split event carries six new identities, drawn here before it is sent.
    DynamicID ids[6];
    for (DynamicID& id : ids)
        id = CQZDynamicObject::GetUniqueDynamicID();
    ProcessGlobalEvent(new CQZSplitWarEvent(CQZEVT_SPLIT_WAR, CountryID(r->country28), war->GetID(),
                                            ids[0], ids[1], ids[2], ids[3], ids[4], ids[5],
                                            r->country28, r->country32));
}

// The provinces change hands from the conceding side: each must be a province it owns, and
// each new owner none or a live country.
bool TermsHold(const CQZCreatePeaceOfferEvent& event, CQZWar& war, int pairs)
{
    const auto* r = event.GetRecord();
    const bool demanding = r->flag58 != 0;
    // With flag58 set the other country gives up the provinces, otherwise the offering one does;
    // the flag passed along belongs to the same country. If 3 offers to 7 with the flag set, 7 is
    // the giver and flag57 goes with it.
    CQZPeaceSide giver(demanding ? r->country44 : r->country40,
                       (demanding ? r->flag57 : r->flag56) != 0);
    // The giver is filled in from the war before Holds is asked about any owner.
    giver.updateSideFromWar(&war);
    // The number of pairs must already be checked against the size of the event, or GetPair would
    // read past its end.
    for (int i = 0; i < pairs; ++i) {
        const CQZProvinceCountryPair pair = event.GetPair(i);
        // Province numbers start at 1. The test comes before GetProvince because the number comes
        // from the record.
        if (pair.province < 1 || pair.province >= kProvinceCount)
            return false;
        if (!giver.Holds(CProvince::GetProvince(pair.province)->GetOwner()))
            return false;
        if (pair.country != 0 && Live(pair.country) == nullptr)
            return false;
    }
    return true;
}

// Checks the war, the two sides, the new identity and the provinces, then builds a fresh event
// from the fields it copies. The offer is created first and only then announced to the other
// country.
void HandleCreatePeaceOffer(CQZCreatePeaceOfferEvent& event)
{
    const auto* r = event.GetRecord();
    auto* war = Find<CQZWar>(r->id32);
    const CQZCountryID offering = r->country40;
    const CQZCountryID other = r->country44;
    if (war == nullptr || Live(offering) == nullptr || Live(other) == nullptr ||
        !MayActFor(event, offering))
        return;
    CQZAlliance* ours = war->GetSideOf(offering);
    CQZAlliance* theirs = war->GetSideOf(other);
    // Both countries must be in this war, on opposite sides.
    if (ours == nullptr || theirs == nullptr || ours == theirs)
        return;
    // A fresh identity for the new offer, which no object holds yet.
    if (r->id24 == NOID || CQZDynamicObject::GetObjectFromID(r->id24) != nullptr)
        return;
    // Works out how many pairs the event really holds, whatever its count says: 20 bytes of pairs
    // at 8 bytes each would give 2. The casts to int keep an event shorter than the fixed part
    // from wrapping round to a huge number.
    const int available =
        (static_cast<int>(event.GetDataSize()) - static_cast<int>(kPeacePairsAt)) /
        static_cast<int>(sizeof(CQZProvinceCountryPair));
    const int pairs = r->count84;
    // The order is needed: TermsHold reads the pairs, so the count is held to the received size
    // and the offer's limit first.
    if (pairs > available || pairs > CQZPeaceOffer::kMaxProvinces || !TermsHold(event, *war, pairs))
        return;
    // The two lists run in step: the owner at a position belongs to the province at the same
    // position.
    CList<int> provinces;
    CList<CQZCountryID> owners;
    for (int i = 0; i < pairs; ++i) {
        const CQZProvinceCountryPair pair = event.GetPair(i);
        provinces.Append(pair.province);
        owners.Append(pair.country);
    }
    auto* execute = new CQZCreatePeaceOfferEvent(CQZEVT_EXEC_CREATE_PEACE_OFFER,
                                                 CountryID(offering), DynamicID(r->id24),
                                                 war->GetID(), offering, other, provinces, owners);
    CQZCreatePeaceOfferEventData* terms = execute->GetRecord();
    terms->country20 = r->country20;
    terms->value48 = r->value48;
    terms->value52 = r->value52;
    // Each flag is kept only if its side has at least two participants. For a country alone on its
    // side it becomes 0, whatever the request said.
    terms->flag56 = ours->GetNumOfParticipants() <= 1 ? 0 : r->flag56;
    terms->flag57 = theirs->GetNumOfParticipants() <= 1 ? 0 : r->flag57;
    terms->flag58 = r->flag58;
    terms->value60 = r->value60;
    terms->value64 = r->value64;
    terms->value68 = r->value68;
    terms->value72 = r->value72;
    std::memcpy(terms->flags76, r->flags76, sizeof terms->flags76);
    ProcessGlobalEvent(execute);
    // The announcement carries just the offer's identity, so the event that creates the offer has
    // to be processed before it.
    PostGlobalEvent(
        new CQZPeaceOfferEvent(CQZEVT_OFFER_PEACE, CountryID(other), DynamicID(r->id24), offering));
    PostCoolDown(offering, other);
}

// Whether the province's state is marked a colony.
bool InColony(int province)
{
    // A number out of range counts as no colony and never reaches the province lookup.
    return province > 0 && province < kProvinceCount &&
           IsInColonyState(*CProvince::GetProvince(province));
}

// The owner lets a nation of its creation record go free with the provinces it owns of it.
void HandleRelease(CQZTwoCountryEvent& event)
{
    // Works in order: collect the provinces, create the country, hand over control and, if asked,
    // the units there, then move divisions by culture, and last make it a vassal if asked. The
    // freed country must be a real one that does not exist at present.
    const auto* r = event.GetRecord();
    const CQZCountryID freed = r->country20;
    const CQZCountryID ownerNumber = r->country24;
    CQZCountry* owner = Live(ownerNumber);
    if (owner == nullptr || !CQZCountry::IsRealCountry(freed) || freed < 0 ||
        freed >= kCountryCount || Live(freed) != nullptr || !MayActFor(event, ownerNumber))
        return;
    const bool units = r->flag28 != 0;
    const bool vassal = r->flag29 != 0;
    const CQZCountryCreationInfo& record = gGlobal._RevoltData[freed];
    CList<int> provinces;
    for (const CList<int>* list : {&record._Minimum, &record._Extra}) {
        for (int number : *list) {
            if (number < 1 || number >= kProvinceCount)
                continue;
            const CProvince* province = CProvince::GetProvince(number);
            // Ownership decides, not control: a province the owner has lost to an occupier still
            // goes along, while one with controller 0 is left out.
            if (province->GetController() != 0 && province->GetOwner() == ownerNumber)
                provinces.Append(number);
        }
    }
    // With no province to give there is no country to create.
    if (provinces.IsEmpty())
        return;
    ProcessGlobalEvent(new CQZCreateCountryEvent(CQZEVT_CREATE_COUNTRY, owner->GetID(), freed,
                                                 ownerNumber, provinces, false, vassal));
    CQZCountry* nation = Live(freed);
    // The create event fills the slot when it succeeds. If it is still empty, the release stops
    // before control or units change hands.
    if (nation == nullptr)
        return;
    for (int number : provinces) {
        ProcessGlobalEvent(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, CountryID(freed), number));
        if (!units)
            continue;
        // The owner's units are copied out first, so that the loop does not walk the province's
        // list while allegiances change. Units of other countries there stay as they are.
        std::vector<CQZUnit*> owned;
        for (CQZUnit* unit : CProvince::GetProvince(number)->_Units)
            if (unit->_nOwner == ownerNumber)
                owned.push_back(unit);
        for (CQZUnit* unit : owned) {
            auto* change =
                new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryID(freed), unit->GetID(), true);
            if (!owner->IsAI())
                owner->DeselectUnit(unit);
            ProcessGlobalEvent(change);
        }
    }
    // The owner's divisions of the new nation's culture go over to it, each in a unit of its own.
    if (nation->GetPrimaryCulture() != owner->GetPrimaryCulture()) {
        // Runs whether or not units were asked for. It is skipped when both countries share a
        // primary culture, as the match would then pick the owner's own main divisions. The pairs
        // are gathered first because making units and moving divisions can change the lists being
        // walked.
        std::vector<std::pair<CQZUnit*, CDivision*>> going;
        for (CQZUnit* unit : owner->_UnitList) {
            // A unit under another controller keeps its divisions. One without a province is
            // passed over because the new unit needs a place to stand.
            if (unit->GetController() != ownerNumber || unit->GetProvince() == nullptr)
                continue;
            for (CDivision* division : unit->_Divisions)
                if (division->_nCulture == nation->GetPrimaryCulture())
                    going.emplace_back(unit, division);
        }
        for (auto [unit, division] : going) {
            // The new identity ties the steps together: create an empty army or fleet, move the
            // division into it, then switch that unit. A unit with three divisions, two of them of
            // the new culture, yields two new units and keeps one division.
            const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
            const int province = unit->GetProvince()->GetNumber();
            if (division->IsLand())
                owner->CreateArmy(id, province);
            else
                owner->CreateFleet(id, province);
            owner->AddDivision(id, division);
            ProcessGlobalEvent(
                new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryID(freed), id, true));
        }
    }
    // Sent as an acceptance straight to the new country, with the overlord named first, because
    // HandleDiplomaticAction drops both of these actions when they arrive as requests.
    if (vassal) {
        const TARQDiplomacyAction action =
            InColony(nation->_nCapital) ? kDipMakeDominion : kDipMakeSatellite;
        ProcessGlobalEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, CountryID(freed),
                                                  action, kDipAcceptance, ownerNumber, freed, 1,
                                                  QZContinent{}));
    }
}

void HandleTechnologyRequest(CQZGetTechEvent& event)
{
    const auto* r = event.GetRecord();
    CQZCountry* giver = Live(r->country28);
    if (giver == nullptr || Live(r->country32) == nullptr || !MayActFor(event, r->country28))
        return;
    // Only what the giver has, the receiver may take, and while a diplomat may go.
    std::unique_ptr<CList<CQZID>> givable(giver->GetGivableTechs(r->country32));
    // The first test that fails gives the reason, so resting diplomats are reported even if the
    // technology could not be given either. Null means the gift may go ahead.
    const char* why = !giver->CanWeSendDiplomats(r->country32) ? "the diplomats rest"
                      : !givable->Contains(r->technology)      ? "not theirs to give"
                                                               : nullptr;
    if (why != nullptr) {
        ++CQZDiplomacyServer::_nRefused;
        std::fprintf(stderr, "Diplomacy server drops a gift of technology %u from %d to %d: %s\n",
                     static_cast<unsigned>(r->technology.number), r->country28, r->country32, why);
        return;
    }
    // The event going out has the same code as the request, but is addressed to the receiving
    // country.
    ProcessGlobalEvent(new CQZGetTechEvent(CQZEVT_GET_TECHNOLOGY, CountryID(r->country32),
                                           r->technology, r->country28, r->country32));
    PostCoolDown(r->country28, r->country32);
}

} // namespace

CQZDiplomacyServer::CQZDiplomacyServer()
{
    TraceNote("diplomacy server");
}

CQZDiplomacyServer::~CQZDiplomacyServer()
{
    TraceNote("~diplomacy server");
}

// Acts on the host alone and returns 0 in all cases, whether the event was carried out, dropped or
// not meant for it. An event whose class does not fit its code is passed over by the casts.
CQZReturnType CQZDiplomacyServer::Update(CQZEvent* event)
{
    if (event == nullptr || !CQZGame::IsHost())
        return 0;
    switch (static_cast<int>(event->GetType())) {
    case CQZEVT_DIPLOMATIC_ACTION:
        if (auto* e = dynamic_cast<CQZDiplomaticEvent*>(event))
            HandleDiplomaticAction(*e, _ForwardedTrades);
        break;
    case CQZEVT_REQ_SETUP_WAR:
        if (auto* e = dynamic_cast<CQZWarEvent*>(event))
            HandleSetUpWar(*e);
        break;
    case CQZEVT_REQ_DESTROY_ALLIANCE:
    case CQZEVT_REQ_JOIN_ALLIANCE:
    case CQZEVT_REQ_DECLINE_ALLIANCE_OFFER:
    case CQZEVT_REQ_DECLINE_ALLIANCE_JOIN:
        if (auto* e = dynamic_cast<CQZAllianceEvent*>(event))
            HandleAlliance(*e);
        break;
    case CQZEVT_REQ_INVITE_ALLIANCE:
        // The fuller class is tried first, because only its record holds the flag and the excepted
        // country.
        if (auto* e = dynamic_cast<CQZCreateAllianceEvent*>(event))
            HandleInvite(*e, *e->GetRecord(), e->GetRecord()->flag48 != 0,
                         e->GetRecord()->country52);
        else if (auto* received = dynamic_cast<CQZAllianceEvent*>(event))
            HandleInvite(*received, *received->GetRecord(), false, 0);
        break;
    case CQZEVT_REQ_SET_ANNEXATION:
    case CQZEVT_REQ_DECLINE_ANNEXATION:
        if (auto* e = dynamic_cast<CQZAnnexationEvent*>(event))
            HandleAnnexation(*e);
        break;
    case CQZEVT_REQ_ACCEPT_PEACE:
    case CQZEVT_REQ_DECLINE_PEACE:
        if (auto* e = dynamic_cast<CQZPeaceOfferEvent*>(event))
            HandlePeaceAnswer(*e);
        break;
    case CQZEVT_REQ_DISHONOR_ALLIANCE:
    case CQZEVT_REQ_HONOR_ALLIANCE:
    case CQZEVT_REQ_DISHONOR_GUARANTEE:
    case CQZEVT_REQ_HONOR_GUARANTEE:
        if (auto* e = dynamic_cast<CQZHonorAllianceEvent*>(event))
            HandleHonour(*e);
        break;
    case CQZEVT_REQUEST_SPLIT_WAR:
        if (auto* e = dynamic_cast<CQZRequestSplitWarEvent*>(event))
            HandleSplitWarRequest(*e);
        break;
    case CQZEVT_REQ_CREATE_PEACE_OFFER:
        if (auto* e = dynamic_cast<CQZCreatePeaceOfferEvent*>(event))
            HandleCreatePeaceOffer(*e);
        break;
    case CQZEVT_RELEASE_NATION:
        if (auto* e = dynamic_cast<CQZTwoCountryEvent*>(event))
            HandleRelease(*e);
        break;
    case CQZEVT_GET_TECHNOLOGY:
        if (auto* e = dynamic_cast<CQZGetTechEvent*>(event))
            HandleTechnologyRequest(*e);
        break;
    case CQZEVT_ASK_ACCESS:
    case CQZEVT_ACCEPT_ACCESS:
    case CQZEVT_DECLINE_ACCESS:
    case CQZEVT_CANCEL_ACCESS:
    case CQZEVT_REVOKE_ACCESS:
    case CQZEVT_GUARANTEE:
        if (auto* e = dynamic_cast<CQZTwoCountryEvent*>(event))
            HandleTwoCountry(*e);
        break;
    default:
        break;
    }
    return 0;
}

// Brings two new allies into the same war when exactly one of them is fighting, unless they share
// a defensive alliance. Despite the name it sends at most one join event.
void CQZDiplomacyServer::JoinAllWars(CQZCountryID a, CQZCountryID b, bool)
{
    for (CQZObj* object : gGlobal._Alliances) {
        const auto* alliance = static_cast<const CQZAlliance*>(object);
        if (alliance->_bDefensive && alliance->IsParticipant(a) && alliance->IsParticipant(b))
            return;
    }
    CQZWar* wa = nullptr;
    CQZWar* wb = nullptr;
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->_bColonial)
            continue;
        // Colonial wars do not count, and a later war in the list replaces an earlier one. A war
        // that holds both countries is noted for the first only; the HasMember test further down
        // then ends the call.
        if (war->HasMember(a))
            wa = war;
        else if (war->HasMember(b))
            wb = war;
    }
    // Stops when both are at war or neither is.
    if ((wa != nullptr) == (wb != nullptr))
        return;
    CQZWar* war = wa;
    if (wa == nullptr) {
        // From here on a is the one at war and b the one to join. Called with 6 and 4 while only 4
        // is fighting, the swap gives a = 4 and b = 6.
        std::swap(a, b);
        war = wb;
    }
    CQZAlliance* side = war->GetSideOf(a);
    CQZAlliance* other = war->GetOtherSide(a);
    if (side == nullptr || other == nullptr || war->HasMember(b))
        return;
    // The joining country enters on its ally's side, with the leader of the other side named as
    // its enemy.
    ProcessGlobalEvent(new CQZWarEvent(CQZEVT_JOIN_WAR, CountryID(b), war->GetID(), side->GetID(),
                                       NOID, b, other->GetLeader(), false));
}
