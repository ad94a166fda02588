/*
 * Routes events on the host by their target number and answers the requests of number 1 itself.
 * The other servers are reached through gGlobal, and a null one counts as not handled. Disband,
 * merge and cancel requests name their objects by identity: each is looked up, checked against its
 * present state and against the country the sender may act for, and then turned into events for
 * ProcessGlobalEvent. A merge also moves the divisions directly before its events go out.
 */
#include "engine/server.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/kept_event.h"
#include "events/posting.h"
#include "history/game_event_server.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/network.h"
#include "world/construction.h"
#include "world/investment_server.h"

CQZServer* gpServer = nullptr;

namespace {

// The game session owns the server.
const CResetRegistration kResetServer(ResetStage::kObjects, "server", [] { gpServer = nullptr; });

// Null when the lookup gives nothing or an object that is not a unit, so callers need a single
// test for both.
CQZUnit* UnitOf(const CQZID& id)
{
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

// The units and the construction a request names.
CQZID FirstUnit(CQZEvent* event)
{
    // The event's class, not its type number, picks the record to read; a class that fits none
    // gives NOID.
    if (auto* disband = dynamic_cast<CQZUnitEvent*>(event))
        return disband->GetRecord()->id20;
    if (auto* merge = dynamic_cast<CQZUnitMergeEvent*>(event))
        return merge->GetRecord()->id20;
    if (auto* transfer = dynamic_cast<CQZTransferTroopsEvent*>(event))
        return transfer->GetRecord()->id20;
    return NOID;
}

CQZID SecondUnit(CQZEvent* event)
{
    if (auto* merge = dynamic_cast<CQZUnitMergeEvent*>(event))
        return merge->GetRecord()->id28;
    if (auto* transfer = dynamic_cast<CQZTransferTroopsEvent*>(event))
        return transfer->GetRecord()->id28;
    return NOID;
}

CQZID ConstructionOf(CQZEvent* event)
{
    auto* request = dynamic_cast<CQZIdentityEvent*>(event);
    return request != nullptr ? request->GetRecord()->id20 : NOID;
}

// Whether the player who sent the request may act for that country. Requests made on this
// machine (its player and its computer opponents) may; a remote player only for the country
// the session gives that player.
bool MayActFor(CQZEvent* event, int32_t country)
{
    // The connection is asked first: without a network the origin number plays no part.
    if (!CNetwork::IsConnected() || event->_nOriginPlayer == CNetwork::GetLocalPlayer())
        return true;
    return CNetwork::GetPlayerCountry(event->_nOriginPlayer) == country;
}

CQZID CountryID(int32_t number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

} // namespace

CQZServer::CQZServer()
{
    CQZStaticObject::Create(StaticID(BASIC_SERVER));
}

CQZReturnType CQZServer::Update(CQZEvent* event)
{
    if (!CNetwork::IsHost())
        return kNotHandled;
    // These wrappers let the single-server cases and the all-numbers case share one null check per
    // server; they run only when called below.
    auto combat = [&] {
        return gGlobal._pCombatServer != nullptr ? gGlobal._pCombatServer->Update(event)
                                                 : kNotHandled;
    };
    auto unit = [&] {
        return gGlobal._pUnitServer != nullptr ? gGlobal._pUnitServer->Update(event) : kNotHandled;
    };
    auto leader = [&] {
        return gGlobal._pLeaderServer != nullptr ? gGlobal._pLeaderServer->Update(event)
                                                 : kNotHandled;
    };
    auto investment = [&] {
        return gGlobal._pInvestmentServer != nullptr ? gGlobal._pInvestmentServer->Update(event)
                                                     : kNotHandled;
    };
    auto diplomacy = [&] {
        return gGlobal._pDiplomacyServer != nullptr ? gGlobal._pDiplomacyServer->Update(event)
                                                    : kNotHandled;
    };
    switch (event->GetTarget().number) {
    case 1:
        return BasicUpdate(event);
    case 2:
        return combat();
    case 3:
        return unit();
    case 5:
        return leader();
    case 6:
        return investment();
    case 9:
        return diplomacy();
    // Here the answers are dropped, so a server that handles the event cannot keep it from the
    // ones after it.
    case kAllNumbers:
        BasicUpdate(event);
        combat();
        unit();
        leader();
        investment();
        diplomacy();
        return kNotHandled;
    default:
        return kNotHandled;
    }
}

CQZReturnType CQZServer::BasicUpdate(CQZEvent* event)
{
    // Checked again because this method is public and can be entered without going through Update.
    if (!CNetwork::IsHost())
        return kNotHandled;
    switch (event->GetType()) {
    case CQZEVT_REQUEST_DISBAND_UNIT: {
        CQZUnit* unit = UnitOf(FirstUnit(event));
        // A unit in battle is not disbanded. The null test must stay first, as the other
        // conditions read the unit.
        if (unit == nullptr || unit->_pBattle != nullptr || !MayActFor(event, unit->_nOwner))
            return kNotHandled;
        ProcessGlobalEvent(
            new CQZUnitEvent(CQZEVT_DISBAND_UNIT, CountryID(unit->_nOwner), unit->GetID(), true));
        return kNotHandled;
    }
    case CQZEVT_REQUEST_MERGE: {
        CQZUnit* first = UnitOf(FirstUnit(event));
        CQZUnit* second = UnitOf(SecondUnit(event));
        // A unit merged with itself would take its own divisions and then be disbanded.
        if (first == nullptr || second == nullptr || first == second)
            return kNotHandled;
        // Once the owners are known to be equal, one permission check covers both units.
        if (first->_pBattle != nullptr || second->_pBattle != nullptr ||
            first->_nOwner != second->_nOwner || !MayActFor(event, first->_nOwner))
            return kNotHandled;
        // The one case in this switch that answers kHandled instead of kNotHandled: a unit already
        // marked as deleting ends the request with nothing moved.
        if (first->_bDeleting || second->_bDeleting)
            return kHandled;
        const int32_t owner = first->_nOwner;
        // An owner outside 0 to kCountryCount - 1 has no array entry; the divisions then stay
        // where they are, while the events below still go out.
        CQZCountry* country =
            owner >= 0 && owner < kCountryCount ? CQZCountry::_pCountry[owner] : nullptr;
        if (country != nullptr) {
            second->_Divisions.Lock();
            // The iterator steps on before AddDivision runs, so the walk does not depend on the
            // node of the division being handed over.
            for (auto it = second->_Divisions.Head(); it;)
                country->AddDivision(first, *it++);
            second->_Divisions.Unlock();
        }
        // The second unit gives and the first receives, so the giver's identity is passed first.
        // Leaders and armies go across before the disband; in the reverse order the transfers
        // would name a unit already disbanded.
        ProcessGlobalEvent(new CKeptEvent<CQZTransferTroopsEvent>(
            CQZEVT_TRANSFER_ALL_LEADERS, CountryID(owner), second->GetID(), first->GetID(), 0));
        ProcessGlobalEvent(new CKeptEvent<CQZTransferTroopsEvent>(
            CQZEVT_TRANSFER_ALL_ARMIES, CountryID(owner), second->GetID(), first->GetID(), 0));
        ProcessGlobalEvent(new CKeptEvent<CQZUnitEvent>(CQZEVT_DISBAND_UNIT, CountryID(owner),
                                                        second->GetID(), true));
        if (gGlobal._pUnitServer != nullptr)
            gGlobal._pUnitServer->GenerateName(first);
        return kNotHandled;
    }
    case CQZEVT_REQUEST_TRANSFER_OVERLOAD_FIX: {
        // Only naval units pass: a unit of another class becomes null here and the request ends
        // without effect.
        auto* first = dynamic_cast<CQZNavalUnit*>(UnitOf(FirstUnit(event)));
        auto* second = dynamic_cast<CQZNavalUnit*>(UnitOf(SecondUnit(event)));
        if (first != nullptr && second != nullptr)
            FixOverloadOn(first, second);
        return kNotHandled;
    }
    case CQZEVT_REQUEST_CANCEL_CONSTRUCTION: {
        const CQZID id = ConstructionOf(event);
        auto* construction =
            dynamic_cast<CQZConstruction*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
        // Permission is asked for the construction's own country, and the cancel event is
        // addressed to that same country, so whatever country the request itself states has no
        // say.
        if (construction == nullptr || !MayActFor(event, construction->_nCountry))
            return kNotHandled;
        ProcessGlobalEvent(new CQZIdentityEvent(CQZEVT_CANCEL_CONSTRUCTION,
                                                CountryID(construction->_nCountry), id));
        return kNotHandled;
    }
    default:
        return kNotHandled;
    }
}

float CQZServer::FixOverloadOn(CQZNavalUnit* first, CQZNavalUnit* second)
{
    (void)first;
    second->GetTPC();
    return second->GetUsedTPC();
}
