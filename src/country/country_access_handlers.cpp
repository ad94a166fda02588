// Military and naval access, annexation by diplomacy, the end of vassal ties and the scripted
// relation and access effects.

#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "engine/game_view.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"

using namespace diplomacy_handlers;

namespace {

// The numbers pick the message to show. An "Us" entry is shown when this country is the local
// player's, an "Other" entry to players outside the deal.
constexpr MessageType kMessageAnnexAccept = 39;
constexpr MessageType kMessageAnnexReject = 40;
constexpr MessageType kMessageAnnexAcceptOther = 47;
constexpr MessageType kMessageAcceptMilitaryUs = 103;
constexpr MessageType kMessageDeclineMilitaryUs = 104;
constexpr MessageType kMessageAcceptMilitaryOther = 105;
constexpr MessageType kMessageCancelMilitaryUs = 106;
constexpr MessageType kMessageCancelMilitaryOther = 107;
constexpr MessageType kMessageRevokeMilitaryUs = 108;
constexpr MessageType kMessageRevokeMilitaryOther = 109;
constexpr MessageType kMessageAcceptNavalUs = 110;
constexpr MessageType kMessageDeclineNavalUs = 111;
constexpr MessageType kMessageAcceptNavalOther = 112;
constexpr MessageType kMessageCancelNavalUs = 113;
constexpr MessageType kMessageCancelNavalOther = 114;
constexpr MessageType kMessageRevokeNavalUs = 115;
constexpr MessageType kMessageRevokeNavalOther = 116;

// The other country of an access record, and whether the record means naval access.
struct AccessRecord {
    CQZCountryID other;
    bool naval;
};

// Any nonzero flag in the record means naval access. The handlers unpack the result by position,
// so the order of the struct's two fields has to stay as it is.
AccessRecord Read(const CQZTwoCountryEvent& event)
{
    const auto* record = event.GetRecord();
    return {record->country24, record->flag28 != 0};
}

bool IsCountryNumber(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount;
}

// Changes one direction: the holder's own relation record toward the other country. The reverse
// record is left alone, and an out-of-range number changes nothing.
void SetAccess(CQZCountry& holder, CQZCountryID toward, bool naval, bool on)
{
    if (!IsCountryNumber(toward))
        return;
    CQZDipRelation& relation = holder._pDiplomacy->_Relations[toward];
    (naval ? relation._bNavalAccess : relation._bAccess) = on;
}

} // namespace

// Runs on the country that receives the proposal and charges the asker for it. The naval flag is
// not looked at, so both kinds of request cost the same, and no access changes here.
CQZReturnType CQZCountry::handleOfferMilitaryAccess(CQZTwoCountryEvent* event)
{
    if (CQZCountry* asker = Live(Read(*event).other))
        PayFor(*asker, kDipAskMilitaryAccess, kDipProposal, GetNumber());
    return kHandled;
}

// This country is the one that gains: its own record toward the other is set, and
// handleRevokeMilitaryAccess clears that same record. A local player on this side gets the "Us"
// message, one on the other side gets none here, and anyone else reads of it as a third party.
CQZReturnType CQZCountry::handleAcceptMilitaryAccess(CQZTwoCountryEvent* event)
{
    const auto [other, naval] = Read(*event);
    if (Live(other) == nullptr)
        return kHandled;
    SetAccess(*this, other, naval, true);
    const CQZCountryID self = GetNumber();
    if (IsLocalCountry(self))
        GameView().ShowMessage(naval ? kMessageAcceptNavalUs : kMessageAcceptMilitaryUs, other,
                               Name(other), Name(other));
    else if (!IsLocalCountry(other))
        GameView().ShowMessage(naval ? kMessageAcceptNavalOther : kMessageAcceptMilitaryOther,
                               other, Name(other), Name(other), Name(self));
    return kHandled;
}

CQZReturnType CQZCountry::handleDeclineMilitaryAccess(CQZTwoCountryEvent* event)
{
    const auto [other, naval] = Read(*event);
    if (IsLocalCountry(GetNumber()) && Live(other) != nullptr)
        GameView().ShowMessage(naval ? kMessageDeclineNavalUs : kMessageDeclineMilitaryUs, other,
                               Name(other), Name(other));
    return kHandled;
}

// Mirror of the revoke: the record cleared is the one the other country holds toward this one, so
// the other side gives up its own access. It also pays, whichever kind of access the flag names.
CQZReturnType CQZCountry::handleCancelMilitaryAccess(CQZTwoCountryEvent* event)
{
    const auto [other, naval] = Read(*event);
    CQZCountry* o = Live(other);
    if (o == nullptr)
        return kHandled;
    const CQZCountryID self = GetNumber();
    SetAccess(*o, self, naval, false);
    if (IsLocalCountry(self))
        GameView().ShowMessage(naval ? kMessageCancelNavalUs : kMessageCancelMilitaryUs, other,
                               Name(other), Name(other));
    else if (!IsLocalCountry(other))
        GameView().ShowMessage(naval ? kMessageCancelNavalOther : kMessageCancelMilitaryOther,
                               other, Name(other), Name(other), Name(self));
    PayFor(*o, kDipCancelMilitaryAccess, kDipRefusal, self);
    return kHandled;
}

// Clears what handleAcceptMilitaryAccess set, this country's own record toward the other. The
// other side withdraws the permission and pays as in a cancel, but under a different action.
CQZReturnType CQZCountry::handleRevokeMilitaryAccess(CQZTwoCountryEvent* event)
{
    const auto [other, naval] = Read(*event);
    CQZCountry* o = Live(other);
    if (o == nullptr)
        return kHandled;
    const CQZCountryID self = GetNumber();
    SetAccess(*this, other, naval, false);
    if (IsLocalCountry(self))
        GameView().ShowMessage(naval ? kMessageRevokeNavalUs : kMessageRevokeMilitaryUs, other, "",
                               Name(other));
    else if (!IsLocalCountry(other))
        GameView().ShowMessage(naval ? kMessageRevokeNavalOther : kMessageRevokeMilitaryOther,
                               other, "", Name(other), Name(self));
    PayFor(*o, kDipRevokeMilitaryAccess, kDipRefusal, self);
    return kHandled;
}

// Direct grant: the country named in the record gains land access toward this one, with no payment
// and no message.
CQZReturnType CQZCountry::handleAccess(CQZAccessEvent* event)
{
    if (CQZCountry* country = Live(event->GetRecord()->country20))
        SetAccess(*country, GetNumber(), false, true);
    return kHandled;
}

CQZReturnType CQZCountry::handleOfferAnnexation(CQZAnnexationEvent*)
{
    return kHandled;
}

// The message and the relation losses come before Annex, so they are worked out from the annexed
// country's name, capital, relations and neighbours as they stood beforehand. A country that is
// not live, or this country itself, ends the handler early.
CQZReturnType CQZCountry::handleSetAnnexation(CQZAnnexationEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID self = GetNumber();
    const CQZCountryID annexed = record->country24;
    if (Live(annexed) == nullptr || annexed == self)
        return kHandled;
    if (IsLocalCountry(self))
        GameView().ShowMessage(kMessageAnnexAccept, annexed, Name(annexed), Name(annexed),
                               CapitalOf(annexed));
    else
        GameView().ShowMessage(kMessageAnnexAcceptOther, self, Name(self), Name(self),
                               Name(annexed), CapitalOf(annexed));
    for (CQZCountryID number = 0; number < kCountryCount; ++number) {
        CQZCountry* c = Live(number);
        if (c == nullptr || number == self || number == annexed)
            continue;
        // Third countries react by how they felt about the annexed one. The limits are strict, so
        // a value of exactly 100 costs 25, not 50. A neighbour of the annexed country with a value
        // of 120 loses 50 here and 40 below.
        const float toward = c->_pDiplomacy->_Relations[annexed].GetValue();
        if (toward > 150)
            InternalModifyRelation(number, -100);
        else if (toward > 100)
            InternalModifyRelation(number, -50);
        else if (toward > 50)
            InternalModifyRelation(number, -25);
        // Bordering the annexed country outweighs bordering this one: a neighbour of both takes
        // the 40 alone.
        if (c->_bNeighbour[annexed])
            InternalModifyRelation(number, -40);
        else if (c->_bNeighbour[self])
            InternalModifyRelation(number, -25);
    }
    Annex(annexed, record->flag28 != 0);
    GameView().MapChanged(CGameView::kMapRecolour);
    RefreshFogOfWar();
    GameView().MapChanged(CGameView::kMapRepaint);
    return kHandled;
}

CQZReturnType CQZCountry::handleDeclineAnnexation(CQZAnnexationEvent* event)
{
    const CQZCountryID refusing = event->GetRecord()->country24;
    if (Live(refusing) == nullptr)
        return kHandled;
    if (IsLocalCountry(GetNumber()))
        GameView().ShowMessage(kMessageAnnexReject, refusing, Name(refusing), Name(refusing),
                               CapitalOf(refusing));
    InternalModifyRelation(refusing, -50);
    return kHandled;
}

// The former satellite's side of the break. Besides the tie itself the whole control table is
// cleared, so control held by countries other than the overlord goes too.
CQZReturnType CQZCountry::handleEndSatellite(CQZCountryEvent*)
{
    _pDiplomacy->_nSatellite = 0;
    std::fill(std::begin(_bControl), std::end(_bControl), uint8_t{0});
    return kHandled;
}

CQZReturnType CQZCountry::handleEndDominion(CQZCountryEvent*)
{
    _pDiplomacy->_nDominion = 0;
    std::fill(std::begin(_bControl), std::end(_bControl), uint8_t{0});
    return kHandled;
}

// The overlord's side of the same break: the record names the satellite, and just this country's
// entry in its control table is cleared, not the whole table.
CQZReturnType CQZCountry::handleEndSatelliteMastery(CQZCountryEvent* event)
{
    if (CQZCountry* satellite = Live(event->GetRecord()->country20)) {
        satellite->_pDiplomacy->_nSatellite = 0;
        satellite->_bControl[GetNumber()] = 0;
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleEndDominionMastery(CQZCountryEvent* event)
{
    if (CQZCountry* dominion = Live(event->GetRecord()->country20)) {
        dominion->_pDiplomacy->_nDominion = 0;
        dominion->_bControl[GetNumber()] = 0;
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleExecRelation(CQZRelationEvent* event)
{
    const auto* record = event->GetRecord();
    if (Live(record->country32) != nullptr)
        InternalModifyRelation(record->country32, record->float20);
    return kHandled;
}
