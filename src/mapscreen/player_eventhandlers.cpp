/*
 * Receives game events for the player's country and puts the ones that need a decision on the
 * screen as answer windows. Most handlers also pass the event to the CQZCountry version, some
 * before opening the window and some after; the two honour requests do not pass it on. The windows
 * are given this player as their first argument and no pointer to them is kept here.
 * ConsiderCallAllies handles no event itself: it opens its window only if at least one alliance
 * counts.
 */
#include "country/country_handlers.h"
#include "engine/dynamic_object.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "events/event_classes.h"
#include "mapscreen/answer_dialogs.h"
#include "mapscreen/player.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/province.h"

namespace {

constexpr int kStopColonialism = 20;
constexpr int kTrade = 21;
constexpr int kExclusionAct = 22;
constexpr MessageType kLeaderDies = 119;

} // namespace

CQZReturnType CQZPlayer::handleDiplomaticEvent(CQZDiplomaticEvent* event)
{
    // The country's own handling runs first and for all types, including those that return below
    // without a window.
    CQZCountry::handleDiplomaticEvent(event);
    const CQZDiplomaticEventData& record = *event->GetRecord();
    // Other types carry answers; only the proposal itself is put to the player.
    if (record.diplomacyType24 != kDipProposal || record.country32 != GetNumber())
        return kHandled;
    // Proposals with an action not listed here have already been through the country's handler and
    // open no window.
    switch (static_cast<int>(record.action20)) {
    case kTrade:
        new CQZAnswerTradeWindow(this, &record);
        break;
    case kExclusionAct:
        new CQZAnswerDemandExclusionActWindow(this, record.country28, record.continent40);
        break;
    case kStopColonialism:
        new CQZAnswerDemandStopColonialismWindow(this, record.country28, record.continent40);
        break;
    default:
        break;
    }
    return kHandled;
}

CQZReturnType CQZPlayer::handleActivateLeader(CQZActivateLeaderEvent* event)
{
    return CQZCountry::handleActivateLeader(event);
}

CQZReturnType CQZPlayer::handleLeaderKilled(CQZLeaderEvent* event)
{
    // The message is put together before the country's handler runs, as it needs the leader's
    // name, his unit and the province the unit stands in. A leader without a unit gets no message;
    // a unit without a province gives an empty name and number 0.
    CQZLeader* leader = CQZLeader::GetLeader(event->GetRecord()->id20);
    if (leader != nullptr && leader->_pUnit != nullptr) {
        const CProvince* province = leader->_pUnit->GetProvince();
        GameView().ShowMessage(kLeaderDies, GetNumber(), "", leader->GetName(),
                               province != nullptr ? province->GetName() : "",
                               province != nullptr ? province->GetNumber() : 0);
    }
    return CQZCountry::handleLeaderKilled(event);
}

CQZReturnType CQZPlayer::handleExecuteEvent(CQZGameEventEvent* event)
{
    return CQZCountry::handleExecuteEvent(event);
}

CQZReturnType CQZPlayer::handleRequestHonorAlliance(CQZHonorAllianceEvent* event)
{
    // The request is answered through the window alone: the event is not passed to the country's
    // version, unlike in most handlers here.
    const auto* record = event->GetRecord();
    new CQZAnswerHonorWindow(this, DynamicID(record->id24), DynamicID(record->id32),
                             DynamicID(record->id40), record->country48, record->country52);
    return kHandled;
}

CQZReturnType CQZPlayer::handleRequestHonorGuarantee(CQZHonorAllianceEvent* event)
{
    // Runs just like the alliance request, with the same fields, and differs only in the window it
    // opens.
    const auto* record = event->GetRecord();
    new CQZAnswerHonorGuaranteeWindow(this, DynamicID(record->id24), DynamicID(record->id32),
                                      DynamicID(record->id40), record->country48,
                                      record->country52);
    return kHandled;
}

CQZReturnType CQZPlayer::handleOfferPeace(CQZPeaceOfferEvent* event)
{
    CQZCountry::handleOfferPeace(event);
    // The window and the direct acceptance get the same two facts, the acting country and the id
    // in offerOrWar, so both ways concern the same offer.
    const auto* record = event->GetRecord();
    // A player left without land has nothing to weigh: the peace is taken at once.
    if (_ControlledProvinces.GetSize() > 0)
        new CQZAnswerOfferPeaceWindow(this, DynamicID(record->offerOrWar), record->actingCountry);
    else
        AcceptPeace(record->actingCountry, DynamicID(record->offerOrWar));
    return kHandled;
}

CQZReturnType CQZPlayer::handleOfferAnnexation(CQZAnnexationEvent* event)
{
    const auto* record = event->GetRecord();
    // The record names two countries and the player may be either one, so the offerer is the one
    // that is not the player. For player 5, both the pair 5, 12 and the pair 12, 5 give 12.
    const CQZCountryID offerer =
        record->country20 != GetNumber() ? record->country20 : record->country24;
    new CQZAnswerOfferAnnexationWindow(this, offerer);
    return CQZCountry::handleOfferAnnexation(event);
}

CQZReturnType CQZPlayer::handleInviteAlliance(CQZCreateAllianceEvent* event)
{
    new CQZAnswerInvitationWindow(this, DynamicID(event->GetRecord()->alliance));
    return CQZCountry::handleInviteAlliance(event);
}

CQZReturnType CQZPlayer::handleAskJoinAlliance(CQZAllianceEvent* event)
{
    const auto* record = event->GetRecord();
    // Picks the other party in the same way as the annexation offer does, since the player may be
    // in either field.
    const CQZCountryID asker =
        record->actingCountry != GetNumber() ? record->actingCountry : record->otherCountry;
    new CQZAnswerJoinWindow(this, DynamicID(record->alliance), asker);
    return CQZCountry::handleAskJoinAlliance(event);
}

CQZReturnType CQZPlayer::handleOfferMilitaryAccess(CQZTwoCountryEvent* event)
{
    const auto* record = event->GetRecord();
    // One event type covers both kinds of access; a flag other than 0 means naval access.
    if (record->flag28 != 0)
        new CQZAnswerOfferNavalAccessWindow(this, record->country24);
    else
        new CQZAnswerOfferMilitaryAccessWindow(this, record->country24);
    return CQZCountry::handleOfferMilitaryAccess(event);
}

void CQZPlayer::ConsiderCallAllies(CQZCountryID enemy, DynamicID ownSide, DynamicID war,
                                   bool attacking)
{
    // When the id leads to a war, that war decides whether the player is attacking and the
    // argument is overwritten. The argument counts only if no such war is found.
    if (const auto* fought = dynamic_cast<CQZWar*>(CQZDynamicObject::GetObjectFromID(war)))
        attacking =
            fought->_pAttackers != nullptr && fought->_pAttackers->IsParticipant(GetNumber());
    // This stays null if the id does not lead to an alliance, and it is handed to Counts as it is.
    const auto* side = dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(ownSide));
    // The first alliance that counts is enough: one window is opened for the whole call, not one
    // for each possible ally. If none counts, the player is not asked.
    for (CQZObj* object : gGlobal._Alliances)
        if (CQZAnswerCallAlliesWindow::Counts(*this, *static_cast<CQZAlliance*>(object), side,
                                              enemy, attacking)) {
            new CQZAnswerCallAlliesWindow(this, ownSide, war, enemy, attacking);
            return;
        }
}
