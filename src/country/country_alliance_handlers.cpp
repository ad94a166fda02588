// Military alliances and guarantees: founding, joining, leaving, ending, and the calls to honour
// them in a war.

#include "ai/ai_router.h"
#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "country/full_war.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "military/war.h"

#include <string>
#include <vector>

using namespace diplomacy_handlers;

namespace {

constexpr MessageType kMessageAllianceAccept = 31;
constexpr MessageType kMessageAllianceReject = 32;
constexpr MessageType kMessageAllianceInviteAccept = 34;
constexpr MessageType kMessageAllianceInviteAcceptOther = 48;
constexpr MessageType kMessageDishonourOther = 53;
constexpr MessageType kMessageDishonour = 54;
constexpr MessageType kMessageWeDishonour = 55;
constexpr MessageType kMessageGuaranteeDishonourOther = 56;
constexpr MessageType kMessageGuaranteeDishonour = 57;
constexpr MessageType kMessageWeGuaranteeDishonour = 58;
constexpr MessageType kMessageAllianceBreak = 59;
constexpr MessageType kMessageGuaranteeToUs = 102;
// A tie with one's overlord lasts a century.
constexpr int kVassalAllianceYears = 100;
constexpr int kGuaranteeLapseYears = 10;

// Keeps the members' order. The default second number, -1, matches no country, as their numbers
// start at 0.
std::vector<CQZCountryID> Without(const CQZAlliance& alliance, CQZCountryID a, CQZCountryID b = -1)
{
    std::vector<CQZCountryID> rest;
    for (CQZCountryID member : alliance._Participants)
        if (member != a && member != b)
            rest.push_back(member);
    return rest;
}

bool OverlordOf(const CQZCountry& vassal, CQZCountryID overlord)
{
    return vassal._pDiplomacy->_nSatellite == overlord ||
           vassal._pDiplomacy->_nDominion == overlord;
}

// A guarantee is ended by backdating it rather than by clearing it: in 1870 this gives the same
// day of 1860.
CDate Lapsed()
{
    CDate date = Today();
    date.AddYears(-kGuaranteeLapseYears);
    return date;
}

// The honour calls' enemy: a war's declaring flag toward it clears once the call is answered,
// whichever the answer.
void AnswerCall(CQZCountry& country, CQZCountryID enemy)
{
    if (enemy >= 0 && enemy < kCountryCount)
        country._pDiplomacy->_Relations[enemy]._bDeclaringWar = false;
}

// Builds the joining event from the call's record and processes it on this machine. The country is
// both the event's receiver and the one that joins.
void JoinTheWar(CQZCountry& country, const CQZHonorAllianceEventData& record)
{
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_JOIN_WAR, country.GetID(), DynamicID(record.id40),
                                      DynamicID(record.id32), NOID, country.GetNumber(),
                                      record.country48, false));
}

} // namespace

// The new alliance's ID comes with the event instead of being drawn here. A missing ID, or one
// that already names an object, is ignored, so a repeated event cannot make a second alliance.
CQZReturnType CQZCountry::handleCreateAlliance(CQZCreateAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    if (record->alliance == NOID ||
        CQZDynamicObject::GetObjectFromID(DynamicID(record->alliance)) != nullptr)
        return kHandled;
    auto* alliance = new CQZAlliance(DynamicID(record->alliance), false);
    alliance->_bDefensive = record->flag48 != 0;
    alliance->_nException = record->country52;
    gGlobal._Alliances.Append(alliance);
    // AddToAlliance is given the ID, not the pointer, so the object has to exist by now.
    AddToAlliance(alliance->GetID(), GetNumber(), true);
    // The founder stands alone at first. The full-war test counts a side with a single member as
    // valid if it has an open offer or is a war side, so the count starts at one.
    ++alliance->_nOpenOffers;
    MarkWarSidesChanged();
    return kHandled;
}

namespace {

// The country that an invitation or a request comes from: the record's other party.
CQZCountryID OtherParty(const CQZAllianceEventData& record, CQZCountryID self)
{
    return record.actingCountry != self ? record.actingCountry : record.otherCountry;
}

} // namespace

// Runs on the invited country. The inviter's pending-offer flag toward it is cleared and the
// inviter pays; joining is left to a later event.
CQZReturnType CQZCountry::handleInviteAlliance(CQZCreateAllianceEvent* event)
{
    const CQZCountryID self = GetNumber();
    if (CQZCountry* inviter = Live(OtherParty(*event->GetRecord(), self))) {
        inviter->_pDiplomacy->_Relations[self]._bAllianceOffer = false;
        PayFor(*inviter, kDipBringToAlliance, kDipProposal, self);
    }
    return kHandled;
}

// The same steps for a country that asks to be let in, charged as a different action.
CQZReturnType CQZCountry::handleAskJoinAlliance(CQZAllianceEvent* event)
{
    const CQZCountryID self = GetNumber();
    if (CQZCountry* asker = Live(OtherParty(*event->GetRecord(), self))) {
        asker->_pDiplomacy->_Relations[self]._bAllianceOffer = false;
        PayFor(*asker, kDipJoinAlliance, kDipProposal, self);
    }
    return kHandled;
}

// Runs on the country that made the offer. The acting country is the one refusing, and the
// relation drops whether or not a local player is there to see the message.
CQZReturnType CQZCountry::handleDeclineAllianceOffer(CQZAllianceEvent* event)
{
    const CQZCountryID refusing = event->GetRecord()->actingCountry;
    InternalModifyRelation(refusing, -10);
    if (IsLocalCountry(GetNumber()) && Live(refusing) != nullptr)
        GameView().ShowMessage(kMessageAllianceReject, refusing, Name(refusing), Name(refusing));
    return kHandled;
}

// Unlike a refused invitation, a refused request to join costs no relation.
CQZReturnType CQZCountry::handleDeclineAllianceJoin(CQZAllianceEvent* event)
{
    const CQZCountryID other = event->GetRecord()->actingCountry;
    if (IsLocalCountry(GetNumber()) && Live(other) != nullptr)
        GameView().ShowMessage(kMessageAllianceReject, GetNumber(), Name(other), Name(other));
    return kHandled;
}

// Pairs with handleAllianceSubOffer: each offer counted here has to be taken off there once. The
// mark tells the kept war sides to look at the count again.
CQZReturnType CQZCountry::handleAllianceAddOffer(CQZAllianceEvent* event)
{
    if (auto* alliance = Find<CQZAlliance>(event->GetRecord()->alliance)) {
        ++alliance->_nOpenOffers;
        MarkWarSidesChanged();
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleAllianceSubOffer(CQZAllianceEvent* event)
{
    if (auto* alliance = Find<CQZAlliance>(event->GetRecord()->alliance)) {
        --alliance->_nOpenOffers;
        MarkWarSidesChanged();
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleBannedFromAlliance(CQZEvent*)
{
    return kHandled;
}

// Runs on a member, with the joiner as the acting country. Membership is added first and the
// alliance looked up afterwards. For a war's side the work ends there: no expiry date, message or
// relation gain.
CQZReturnType CQZCountry::handleJoinAlliance(CQZAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID self = GetNumber();
    const CQZCountryID joiner = record->actingCountry;
    AddToAlliance(DynamicID(record->alliance), joiner, true);
    auto* alliance = Find<CQZAlliance>(record->alliance);
    if (alliance == nullptr || alliance->_bWarSide)
        return kHandled;
    CQZCountry* j = Live(joiner);
    // The flag, or a vassal tie in either direction, gives the alliance the long term: one joined
    // in 1850 runs to 1950.
    if (record->flag36 != 0 ||
        (j != nullptr && (OverlordOf(*j, self) || OverlordOf(*this, joiner)))) {
        alliance->_ExpiryDate = Today();
        alliance->_ExpiryDate.AddYears(kVassalAllianceYears);
    }
    if (IsLocalCountry(self)) {
        // The joiner is already counted, so two members means that the pair has just formed the
        // alliance. With more, the message also names the others.
        if (alliance->GetNumOfParticipants() == 2) {
            GameView().ShowMessage(kMessageAllianceAccept, joiner, Name(joiner), Name(joiner));
        } else {
            const std::string others = CountryNames(Without(*alliance, self, joiner));
            GameView().ShowMessage(kMessageAllianceInviteAccept, joiner, Name(joiner), Name(joiner),
                                   others.c_str());
        }
    } else {
        const std::string others = CountryNames(Without(*alliance, joiner));
        GameView().ShowMessage(kMessageAllianceInviteAcceptOther, self, Name(joiner), Name(joiner),
                               others.c_str(), _nCapital);
    }
    InternalModifyRelation(joiner, 20);
    // The host alone tells the AI, though the rest of the handler has no such limit.
    if (CQZGame::IsHost())
        CAIRouter::NotifyJoinAlliance(*this, *alliance);
    RefreshWindows();
    RecolourDiplomacyMap();
    if (alliance->IsParticipant(GetLocalPlayerCountry()))
        if (CQZCountry* local = Live(GetLocalPlayerCountry()))
            local->RefreshFogOfWar();
    return kHandled;
}

CQZReturnType CQZCountry::handleLeaveAlliance(CQZAllianceEvent* event)
{
    const CQZCountryID self = GetNumber();
    const CQZCountryID local = GetLocalPlayerCountry();
    auto* alliance = Find<CQZAlliance>(event->GetRecord()->alliance);
    // Read before the removal below, since the local player may be the very country that leaves
    // and would no longer be found among the members.
    const bool localTookPart = alliance != nullptr && alliance->IsParticipant(local);
    if (alliance != nullptr) {
        // Also read before the removal: afterwards the old leader is no longer a participant. The
        // units are moved while the country is still a member, with the remaining members passed
        // as the list.
        const bool led = alliance->GetLeader() == self;
        if (led) {
            CQZCountryList others;
            for (CQZCountryID member : Without(*alliance, self))
                others.Append(member);
            MoveAllUnitsToFriendlyProvinces(&others);
        }
        alliance->_Participants.Remove(self);
        if (!alliance->_Participants.IsEmpty()) {
            if (led)
                alliance->CalculateNewLeader();
            const std::string rest = CountryNames(Without(*alliance, self));
            GameView().ShowMessage(kMessageAllianceBreak, self, Name(self), Name(self),
                                   rest.c_str());
            // With one member left the alliance has failed, and the leader, by then chosen anew if
            // needed, is that last member. The relation with it drops by 100.
            if (alliance->GetNumOfParticipants() == 1)
                InternalModifyRelation(alliance->GetLeader(), -100);
        }
    }
    // The prestige loss and the payment apply even if the alliance was not found.
    AddPrestige(-10);
    PayFor(*this, kDipLeaveAlliance, kDipProposal, self);
    CQZDipRelation::SetFlags();
    RefreshWindows();
    if (CQZGame::IsHost() && alliance != nullptr)
        CAIRouter::NotifyLeftAlliance(*this, *alliance);
    RecolourDiplomacyMap();
    if (localTookPart)
        if (CQZCountry* player = Live(local))
            player->RefreshFogOfWar();
    return kHandled;
}

// A war's side is left untouched here. The flag in the record decides whether this country is
// penalised for the ending or the alliance just disappears.
CQZReturnType CQZCountry::handleDestroyAlliance(CQZAllianceEvent* event)
{
    const CQZCountryID self = GetNumber();
    auto* alliance = Find<CQZAlliance>(event->GetRecord()->alliance);
    if (alliance != nullptr && alliance->_bWarSide)
        return kHandled;
    // Zero stands for no partner. With more than two members the last one in the list that is not
    // this country is taken, and it alone gets the relation loss.
    CQZCountryID partner = 0;
    if (alliance != nullptr)
        for (CQZCountryID member : alliance->_Participants)
            if (member != self)
                partner = member;
    if (event->GetRecord()->flag36 != 0) {
        if (partner != 0)
            InternalModifyRelation(partner, -50);
        AddPrestige(-10);
        PayFor(*this, kDipLeaveAlliance, kDipProposal, self);
    }
    // The partner was read above because the pointer is dead after this line; the flags and the
    // map are refreshed once the alliance is gone.
    if (alliance != nullptr)
        gGlobal._Alliances.Delete(alliance);
    RecolourDiplomacyMap();
    CQZDipRelation::SetFlags();
    return kHandled;
}

// Notes that this country was called. The check keeps it in the list once however often it is
// asked, so the single Remove in the answering handlers clears it.
CQZReturnType CQZCountry::handleRequestHonorAlliance(CQZHonorAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    // (Who may call is checked where the country takes the event.)
    if (auto* alliance = Find<CQZAlliance>(record->id24);
        alliance != nullptr && !alliance->_CalledToHonour.Contains(GetNumber()))
        alliance->_CalledToHonour.Append(GetNumber());
    return kHandled;
}

CQZReturnType CQZCountry::handleRequestHonorGuarantee(CQZHonorAllianceEvent*)
{
    return kHandled;
}

// Answering the call clears the declaring flag, raises the relation with the country in country52,
// enters the war and takes this country off the alliance's called list.
CQZReturnType CQZCountry::handleHonorAlliance(CQZHonorAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    AnswerCall(*this, record->country48);
    InternalModifyRelation(record->country52, 15);
    JoinTheWar(*this, *record);
    RecolourDiplomacyMap();
    if (auto* alliance = Find<CQZAlliance>(record->id24))
        alliance->_CalledToHonour.Remove(GetNumber());
    return kHandled;
}

// A guarantee has no called list to clear, and honouring one earns more than honouring an
// alliance: 25 instead of 15.
CQZReturnType CQZCountry::handleHonorGuarantee(CQZHonorAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    AnswerCall(*this, record->country48);
    JoinTheWar(*this, *record);
    RecolourDiplomacyMap();
    InternalModifyRelation(record->country52, 25);
    return kHandled;
}

// The messages depend on who is watching: the refuser, a fellow member or an outsider. The
// relation and prestige losses follow even when the alliance is no longer found.
CQZReturnType CQZCountry::handleDisHonorAlliance(CQZHonorAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID self = GetNumber();
    const CQZCountryID local = GetLocalPlayerCountry();
    AnswerCall(*this, record->country48);
    auto* alliance = Find<CQZAlliance>(record->id24);
    if (alliance != nullptr) {
        alliance->_CalledToHonour.Remove(self);
        // The names are collected while the alliance still exists, since the host may dissolve it
        // further down.
        const std::string names = CountryNames(Without(*alliance, self));
        if (local == self)
            GameView().ShowMessage(kMessageWeDishonour, self, "", names.c_str());
        else if (alliance->IsParticipant(local))
            GameView().ShowMessage(kMessageDishonour, self, Name(self), Name(self), names.c_str());
        else
            GameView().ShowMessage(kMessageDishonourOther, self, Name(self), Name(self),
                                   names.c_str());
    }
    InternalModifyRelation(record->country52, -50);
    // Every machine runs the refusal; the host alone asks its server to end the alliance.
    if (alliance != nullptr && CQZGame::IsHost())
        DissolveAlliance(alliance->GetID(), true);
    AddPrestige(-10);
    RecolourDiplomacyMap();
    return kHandled;
}

// Refusing a guarantee costs 200 in relation, four times the loss for refusing an alliance call,
// and the guarantee itself is backdated so that it no longer runs.
CQZReturnType CQZCountry::handleDisHonorGuarantee(CQZHonorAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID self = GetNumber();
    const CQZCountryID guaranteed = record->country52;
    const CQZCountryID local = GetLocalPlayerCountry();
    AnswerCall(*this, record->country48);
    if (local == self)
        GameView().ShowMessage(kMessageWeGuaranteeDishonour, self, "", Name(guaranteed));
    else if (local == guaranteed)
        GameView().ShowMessage(kMessageGuaranteeDishonour, self, Name(self), Name(self),
                               Name(local));
    else
        GameView().ShowMessage(kMessageGuaranteeDishonourOther, self, Name(self), Name(self),
                               Name(guaranteed));
    if (guaranteed >= 0 && guaranteed < kCountryCount)
        _pDiplomacy->_Relations[guaranteed]._Guaranteed = Lapsed();
    InternalModifyRelation(guaranteed, -200);
    AddPrestige(-10);
    RecolourDiplomacyMap();
    return kHandled;
}

// Runs on the guaranteed country, but the date is written into the guarantor's record toward it,
// and the guarantor pays. A country cannot guarantee itself.
CQZReturnType CQZCountry::handleGuarantee(CQZTwoCountryEvent* event)
{
    const CQZCountryID self = GetNumber();
    const CQZCountryID guarantor = event->GetRecord()->country24;
    CQZCountry* p = Live(guarantor);
    if (p == nullptr || guarantor == self)
        return kHandled;
    p->_pDiplomacy->_Relations[self]._Guaranteed = Today();
    if (IsLocalCountry(self))
        GameView().ShowMessage(kMessageGuaranteeToUs, guarantor, Name(guarantor), Name(guarantor));
    PayFor(*p, kDipGuarantee, kDipProposal, self);
    return kHandled;
}

// Ends this country's guarantee of the other by backdating it, with no message, payment or
// penalty. An out-of-range number is ignored.
CQZReturnType CQZCountry::handleBreakGuarantee(CQZCountryEvent* event)
{
    const CQZCountryID other = event->GetRecord()->country20;
    if (other >= 0 && other < kCountryCount)
        _pDiplomacy->_Relations[other]._Guaranteed = Lapsed();
    return kHandled;
}
