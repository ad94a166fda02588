/*
 * Passes world events on to the computer opponents, and only on the host. A sender such as
 * NotifyArmyMoved first tells the unit's own agent, then walks the list kept for that kind of
 * event and calls the matching handler on each entry. Some senders also reach a king directly, to
 * hand over a new unit, a province or a change of area. Handlers may subscribe, unsubscribe or
 * send further events during a walk, so entries are emptied to null at once and erased later, by
 * an outermost walk. A new game clears the lists through the reset registration.
 */
#include "ai/ai_router.h"

#include "ai/ai.h"
#include "ai/ai_agent.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>

// A linked list per kind, because a handler may add entries while the list is being walked and the
// walk's iterator has to stay valid. The pointers are not owned: a subscriber has to be taken out
// with Forget before it is destroyed, or the next walk would call through a dead pointer.
std::array<std::list<CAISubscriber*>, kAINotificationTypes> CAIRouter::_SubscriberList;
bool CAIRouter::_bRecordAreaNotices = false;
// Replaceable lookup, so every search for a king in this code goes through one pointer. The reset
// puts AIKingOf back, and a null pointer means that no country has a king.
CAIAgent* (*CAIRouter::_pKingOf)(CQZCountry&) = AIKingOf;
std::vector<CAIRouter::AreaNotice> CAIRouter::_AreaNotices;

namespace {

// A new game starts with nobody listening.
const CResetRegistration kResetRouter(ResetStage::kValues, "ai router", [] {
    CAIRouter::TotalShutdown();
    CAIRouter::_pKingOf = AIKingOf;
});

// Some listener of fleet moves hears every fleet, not only its enemies' (set as it subscribes).
bool gFleetMovesHeardByAll = false;

// The owner's relations say war toward someone: only then is its fleet anything to a listener
// that hears its enemies' fleets only.
bool FightsAnyone(int owner)
{
    // Number 0 counts as nobody here, so valid owners run from 1 to kCountryCount - 1. The same
    // bound keeps the index into the country table in range.
    if (owner <= 0 || owner >= kCountryCount)
        return false;
    const CQZCountry* country = CQZCountry::_pCountry[owner];
    if (country == nullptr || country->_pDiplomacy == nullptr)
        return false;
    const CQZDipRelation* relations = country->_pDiplomacy->_Relations;
    for (int other = 0; other < kCountryCount; ++other)
        if (other != owner && relations[other]._bAtWar)
            return true;
    return false;
}

// Walks in progress per kind: only the outermost erases emptied entries, so that a nested walk
// never pulls an entry from under the walk around it.
std::array<int, kAINotificationTypes> gWalkDepth{};

// Guards both uses of the kind: as an index into the per-kind arrays and as a shift count for the
// one-bit-per-kind masks, which have room for kinds 0 to 31.
bool IsKnownType(CAINotificationType type)
{
    return type >= 0 && type < kAINotificationTypes;
}

CAIAgent* AgentOf(const CQZUnit& unit)
{
    return unit.GetAgent();
}

// The king of a live computer country.
CAIAgent* KingOf(CQZCountryID number)
{
    // Null covers a missing country, a human one and a lookup that finds nothing. The king
    // returned need not be running yet; callers that need that use RunningKing.
    CQZCountry* country = CountryByNumber(number);
    if (country == nullptr || !country->IsAI() || CAIRouter::_pKingOf == nullptr)
        return nullptr;
    return CAIRouter::_pKingOf(*country);
}

// Stricter than KingOf: a new unit is handed only to a king that is already running.
CAIAgent* RunningKing(CQZCountryID number)
{
    CAIAgent* king = KingOf(number);
    return king != nullptr && king->IsRunning() ? king : nullptr;
}

} // namespace

// Guards the sending side only. Subscribing, unsubscribing and clearing work on any machine, so
// the lists are in order whether or not events are sent.
bool CAIRouter::IsActive()
{
    return CQZGame::IsHost();
}

// The same subscriber may be entered more than once in a kind and is then called once per entry.
// The masks kept on the subscriber record which lists may hold it, which spares Forget a search
// through all of them.
void CAIRouter::Subscribe(CAINotificationType type, CAISubscriber* subscriber, bool front)
{
    if (!IsKnownType(type) || subscriber == nullptr)
        return;
    const uint32_t bit = 1u << type;
    // _nFleetMovesEnemyOf has to be set before this call, because the flag is decided here and not
    // looked at again. Once raised it stays up until TotalShutdown, even if that listener leaves;
    // the cost is only some extra walks.
    if (type == kAINotifyFleetMoved && subscriber->_nFleetMovesEnemyOf == 0)
        gFleetMovesHeardByAll = true;
    // The second entry of a kind sets the bit in _nListedTwice. One Unsubscribe then empties one
    // entry but leaves the bit in _nListedKinds, so Forget still finds the other.
    if ((subscriber->_nListedKinds & bit) != 0)
        subscriber->_nListedTwice |= bit;
    subscriber->_nListedKinds |= bit;
    if (front)
        _SubscriberList[type].push_front(subscriber);
    else
        _SubscriberList[type].push_back(subscriber);
}

// Removes one entry per call, the one nearest the front. It is set to null and not erased, because
// a walk may be standing on it right now.
void CAIRouter::Unsubscribe(CAINotificationType type, CAISubscriber* subscriber)
{
    if (!IsKnownType(type) || subscriber == nullptr)
        return;
    auto& list = _SubscriberList[type];
    if (auto entry = std::find(list.begin(), list.end(), subscriber); entry != list.end())
        *entry = nullptr;
    // Entered once and now emptied: Forget need not walk this list for it.
    const uint32_t bit = 1u << type;
    if ((subscriber->_nListedTwice & bit) == 0)
        subscriber->_nListedKinds &= ~bit;
}

// Unlike Unsubscribe, this empties duplicates as well. It may run inside the subscriber's own
// handler, since the walk does not touch the subscriber again after the call returns.
void CAIRouter::Forget(CAISubscriber* subscriber)
{
    if (subscriber == nullptr)
        return;
    // Only the lists it was entered in can hold it.
    for (int type = 0; type < kAINotificationTypes; ++type)
        if ((subscriber->_nListedKinds & (1u << type)) != 0)
            std::replace(_SubscriberList[type].begin(), _SubscriberList[type].end(), subscriber,
                         static_cast<CAISubscriber*>(nullptr));
}

bool CAIRouter::TotalShutdown()
{
    // Nobody is listening any more, so the flag starts low again and the next subscriptions decide
    // it.
    gFleetMovesHeardByAll = false;
    for (int type = 0; type < kAINotificationTypes; ++type) {
        // A walk in progress keeps its entries; they are emptied instead.
        if (gWalkDepth[type] > 0)
            std::fill(_SubscriberList[type].begin(), _SubscriberList[type].end(), nullptr);
        else
            _SubscriberList[type].clear();
    }
    return true;
}

// The untyped half of Walk: the handler comes as a plain function with a context pointer, which
// lets the loop live here and not in the header's template. The context is used only until this
// returns, so it may sit on the caller's stack.
void CAIRouter::WalkList(CAINotificationType type, void (*call)(CAISubscriber&, void*),
                         void* context)
{
    if (!IsKnownType(type))
        return;
    auto& list = _SubscriberList[type];
    ++gWalkDepth[type];
    for (auto entry = list.begin(); entry != list.end();) {
        if (*entry != nullptr) {
            // The step to the next entry comes after the call, so an entry the handler appends is
            // still reached by this walk, while one pushed to the front waits for the next. An
            // entry emptied by its own handler is passed here and erased by a later walk.
            call(**entry, context);
            ++entry;
        } else if (gWalkDepth[type] == 1) {
            // Example: a war handler that sends another war event starts a second walk at depth 2.
            // That one steps over empty entries, because the outer walk may be standing on one of
            // them; back at depth 1 they can be erased.
            entry = list.erase(entry);
        } else {
            ++entry;
        }
    }
    --gWalkDepth[type];
}

void CAIRouter::Notify(CAINotificationType type, void (CAISubscriber::*handler)(CQZLandUnit&),
                       CQZLandUnit& army)
{
    if (!IsActive())
        return;
    // The agent hears of its unit without having subscribed. If it is also in the list, it is
    // called a second time by the walk.
    if (CAIAgent* agent = AgentOf(army))
        (agent->*handler)(army);
    Walk(type, [&](CAISubscriber& subscriber) { (subscriber.*handler)(army); });
}

void CAIRouter::Notify(CAINotificationType type, void (CAISubscriber::*handler)(CQZNavalUnit&),
                       CQZNavalUnit& fleet)
{
    if (!IsActive())
        return;
    if (CAIAgent* agent = AgentOf(fleet))
        (agent->*handler)(fleet);
    Walk(type, [&](CAISubscriber& subscriber) { (subscriber.*handler)(fleet); });
}

void CAIRouter::NotifyArmyMoved(CQZLandUnit& army)
{
    if (!IsActive())
        return;
    if (CAIAgent* agent = AgentOf(army))
        agent->NotifyArmyMoved(army);
    // A handler orders, it never moves: the army stays where it is for the whole walk.
    const CProvince* at = army.GetProvince();
    // An army in no province gives a null area, which matches no area filter, so only listeners
    // without a filter hear of it.
    const CQZOwnerArea* area = at != nullptr ? at->_pOwnerArea : nullptr;
    Walk(kAINotifyArmyMoved, [&](CAISubscriber& subscriber) {
        if (subscriber._pArmyMovesArea == nullptr || subscriber._pArmyMovesArea == area)
            subscriber.NotifyArmyMoved(army);
    });
}

void CAIRouter::NotifyFleetMoved(CQZNavalUnit& fleet)
{
    if (!IsActive())
        return;
    // Told before the war filter below, so an agent hears of its own fleet's moves in peacetime
    // too.
    if (CAIAgent* agent = AgentOf(fleet))
        agent->NotifyFleetMoved(fleet);
    // Every admiral listens and only an enemy's fleet is anything to it: the question is asked
    // here, without reaching into each admiral and its country, and a fleet of a country at war
    // with nobody is told to nobody.
    if (!gFleetMovesHeardByAll && !FightsAnyone(fleet._nOwner))
        return;
    Walk(kAINotifyFleetMoved, [&](CAISubscriber& subscriber) {
        // Zero means every fleet. With 3 here and a fleet owned by country 5, the listener is
        // called only if country 5's relations say war toward 3.
        const int us = subscriber._nFleetMovesEnemyOf;
        if (us == 0 || IsAtWarWith(fleet._nOwner, us))
            subscriber.NotifyFleetMoved(fleet);
    });
}

// Reads the relation from the side of country, the same side FightsAnyone reads, so the early exit
// for fleet moves drops nothing this test would let through. Only country is range-checked: us has
// to be a valid index from the caller.
bool CAIRouter::IsAtWarWith(int country, int us)
{
    if (country <= 0 || country >= kCountryCount || country == us)
        return false;
    const CQZCountry* other = CQZCountry::_pCountry[country];
    return other != nullptr && other->_pDiplomacy != nullptr &&
           other->_pDiplomacy->_Relations[us]._bAtWar;
}

void CAIRouter::NotifyArmyStopped(CQZLandUnit& army)
{
    Notify(kAINotifyArmyStopped, &CAISubscriber::NotifyArmyStopped, army);
}

void CAIRouter::NotifyFleetStopped(CQZNavalUnit& fleet)
{
    Notify(kAINotifyFleetStopped, &CAISubscriber::NotifyFleetStopped, fleet);
}

void CAIRouter::NotifyArmyCreated(CQZLandUnit& army)
{
    if (!IsActive())
        return;
    // The army is assigned before the agent gets NotifyArmyCreated, so the agent already holds it
    // when that handler runs.
    if (CAIAgent* agent = AgentOf(army))
        agent->AssignArmy(army);
    Notify(kAINotifyArmyCreated, &CAISubscriber::NotifyArmyCreated, army);
    // Asked again after the walk, because a subscriber may have taken the army meanwhile. The king
    // gets only what is still unclaimed.
    if (AgentOf(army) == nullptr)
        if (CAIAgent* king = RunningKing(army._nOwner))
            king->AssignArmy(army);
}

void CAIRouter::NotifyFleetCreated(CQZNavalUnit& fleet)
{
    if (!IsActive())
        return;
    if (CAIAgent* agent = AgentOf(fleet))
        agent->AssignFleet(fleet);
    Notify(kAINotifyFleetCreated, &CAISubscriber::NotifyFleetCreated, fleet);
    // Same rule as for armies: the king comes last, and only if the walk left the fleet without an
    // agent.
    if (AgentOf(fleet) == nullptr)
        if (CAIAgent* king = RunningKing(fleet._nOwner))
            king->AssignFleet(fleet);
}

void CAIRouter::NotifyArmyDeleted(CQZLandUnit& army)
{
    if (!IsActive())
        return;
    if (CAIAgent* agent = AgentOf(army)) {
        // Cleared before DetachArmy, so the agent lets go of an army that no longer points back to
        // it. It also makes the Notify below find no agent and go straight to the list.
        army.SetAgent(nullptr);
        agent->DetachArmy(army);
    }
    Notify(kAINotifyArmyDeleted, &CAISubscriber::NotifyArmyDeleted, army);
}

void CAIRouter::NotifyFleetDeleted(CQZNavalUnit& fleet)
{
    if (!IsActive())
        return;
    // The agent is held in a local because the fleet's own pointer is cleared before DetachFleet
    // is called on it.
    if (CAIAgent* agent = AgentOf(fleet)) {
        fleet.SetAgent(nullptr);
        agent->DetachFleet(fleet);
    }
    Notify(kAINotifyFleetDeleted, &CAISubscriber::NotifyFleetDeleted, fleet);
}

void CAIRouter::NotifyUnitChangedOwner(CQZUnit& unit)
{
    if (!IsActive())
        return;
    CAIAgent* agent = AgentOf(unit);
    if (agent == nullptr)
        return;
    unit.SetAgent(nullptr);
    // The agent keeps armies and fleets through separate calls, so the unit's kind is tested
    // before each downcast.
    if (unit.isLandUnit())
        agent->DetachArmy(static_cast<CQZLandUnit&>(unit));
    else if (unit.isNavalUnit())
        agent->DetachFleet(static_cast<CQZNavalUnit&>(unit));
}

void CAIRouter::NotifyArmyInCombat(CQZLandUnit& army)
{
    Notify(kAINotifyArmyInCombat, &CAISubscriber::NotifyArmyInCombat, army);
}

void CAIRouter::NotifyFleetInCombat(CQZNavalUnit& fleet)
{
    Notify(kAINotifyFleetInCombat, &CAISubscriber::NotifyFleetInCombat, fleet);
}

void CAIRouter::NotifyArmyFinishedCombat(CQZLandUnit& army)
{
    Notify(kAINotifyArmyFinishedCombat, &CAISubscriber::NotifyArmyFinishedCombat, army);
}

void CAIRouter::NotifyFleetFinishedCombat(CQZNavalUnit& fleet)
{
    Notify(kAINotifyFleetFinishedCombat, &CAISubscriber::NotifyFleetFinishedCombat, fleet);
}

void CAIRouter::NotifyBattleResult(CQZCountryID country, CQZCombat& combat,
                                   QZBattleResultType result, bool first)
{
    if (!IsActive())
        return;
    // The flag limits only this notice, so that one battle offers its province once however many
    // countries' results are sent; subscribers hear every result. Anything but a win for the
    // attacker counts, and the owner's king is told even if it is not running.
    if (first && !combat._pAttacker->IsWinner())
        if (CProvince* where = CProvince::GetProvince(combat._nProvince))
            if (CAIAgent* king = KingOf(where->GetOwner()))
                king->NotifyAvailableProvince(*where);
    Notify(kAINotifyBattleResult, &CAISubscriber::NotifyBattleResult, country, combat, result);
}

void CAIRouter::NotifyPeace(CQZCountry& first, CQZCountry& second)
{
    Notify(kAINotifyPeace, &CAISubscriber::NotifyPeace, first, second);
}

void CAIRouter::NotifyWar(CQZCountry& first, CQZCountry& second)
{
    Notify(kAINotifyWar, &CAISubscriber::NotifyWar, first, second);
}

void CAIRouter::NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province)
{
    Notify(kAINotifyProvinceControllerChanged, &CAISubscriber::NotifyProvinceControllerChanged,
           previous, province);
}

void CAIRouter::NotifyProvinceOwnerChanged(CQZCountry* previous, CProvince& province)
{
    Notify(kAINotifyProvinceOwnerChanged, &CAISubscriber::NotifyProvinceOwnerChanged, previous,
           province);
}

void CAIRouter::NotifyRevoltOccurred(CProvince& province)
{
    Notify(kAINotifyRevoltOccurred, &CAISubscriber::NotifyRevoltOccurred, province);
}

void CAIRouter::NotifyJoinAlliance(CQZCountry& country, CQZAlliance& alliance)
{
    Notify(kAINotifyJoinAlliance, &CAISubscriber::NotifyJoinAlliance, country, alliance);
}

void CAIRouter::NotifyLeftAlliance(CQZCountry& country, CQZAlliance& alliance)
{
    Notify(kAINotifyLeftAlliance, &CAISubscriber::NotifyLeftAlliance, country, alliance);
}

void CAIRouter::NotifyLeaderArrived(CQZCountry& country, CQZLeaderType type)
{
    Notify(kAINotifyLeaderArrived, &CAISubscriber::NotifyLeaderArrived, country, type);
}

void CAIRouter::NotifyAreaNeighborAdded(CQZOwnerArea* area, CQZOwnerArea* other)
{
    // Recorded before the checks, so the record also holds notices with null areas and those that
    // come up off the host.
    if (_bRecordAreaNotices)
        _AreaNotices.push_back({kNeighborAdded, area, other});
    if (!IsActive() || area == nullptr || other == nullptr || area->GetLandArea() == nullptr)
        return;
    // Only a land area gaining a sea neighbour matters, and only in this order: with the sea given
    // first, the land check above has already returned. Land without an owner has no king to tell.
    if (CQZSeaArea* sea = other->GetSeaArea())
        if (CQZCountry* owner = area->GetOwner())
            if (CAIAgent* king = KingOf(owner->GetNumber()))
                king->NotifySeaAreaAdded(*sea);
}

void CAIRouter::NotifyAreaNeighborRemoved(CQZOwnerArea* area, CQZOwnerArea* other)
{
    if (_bRecordAreaNotices)
        _AreaNotices.push_back({kNeighborRemoved, area, other});
    if (!IsActive() || area == nullptr || other == nullptr || area->GetLandArea() == nullptr)
        return;
    // The mirror of the added case, with the same conditions, so a king that was told of a sea by
    // this pair is told of its loss while the owner stays the same.
    if (CQZSeaArea* sea = other->GetSeaArea())
        if (CQZCountry* owner = area->GetOwner())
            if (CAIAgent* king = KingOf(owner->GetNumber()))
                king->NotifySeaAreaRemoved(*sea);
}

void CAIRouter::NotifyAreaRemoved(CQZOwnerArea* area)
{
    if (_bRecordAreaNotices)
        _AreaNotices.push_back({kAreaRemoved, area, nullptr});
    if (!IsActive() || area == nullptr)
        return;
    CQZLandArea* land = area->GetLandArea();
    if (land == nullptr)
        return;
    // Goes to the king of every computer country, not just the owner's, running or not. KingOf
    // drops the numbers that have no country or no king.
    for (CQZCountryID number = 0; number < kCountryCount; ++number)
        if (CAIAgent* king = KingOf(number))
            king->NotifyLandAreaRemoved(*land);
}

void CAIRouter::NotifyRunningWars()
{
    if (!IsActive())
        return;
    for (CQZObj* object : Listed(gGlobal._Wars)) {
        // The global list holds general objects, so an entry that is not a war, or a war lacking a
        // side, is passed over.
        const auto* war = dynamic_cast<const CQZWar*>(object);
        if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
            continue;
        // Every attacker is paired with every defender, attacker first: 2 attackers and 3
        // defenders give 6 calls to NotifyWar. Two countries that face each other in two wars are
        // told twice.
        for (const CQZCountryID first : Listed(war->_pAttackers->_Participants))
            for (const CQZCountryID second : Listed(war->_pDefenders->_Participants)) {
                CQZCountry* one = CountryByNumber(first);
                CQZCountry* other = CountryByNumber(second);
                if (one != nullptr && other != nullptr)
                    NotifyWar(*one, *other);
            }
    }
}
