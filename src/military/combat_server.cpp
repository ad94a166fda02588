// The host's combat server: battles start where enemies meet, arrivals join them, and the end of
// one lets the province's units fight on.
#include "country/country.h"
#include "engine/game.h"
#include "engine/trace_notes.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/servers.h"
#include "military/unit.h"
#include "world/province.h"

#include <vector>

namespace {

// Falls back to a default date when the game has no current one.
CDate TodayDate()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Create and delete events are addressed to the province, while the started event goes to the
// battle's own id.
CQZID ProvinceTarget(int number)
{
    return CQZID(kProvinceKind, static_cast<unsigned long>(number));
}

// On the host every machine hears; a client does it for itself alone.
void Broadcast(CQZEvent* event)
{
    if (CQZGame::IsHost())
        ProcessGlobalEvent(event);
    else
        ProcessLocalEvent(event);
}

// A snapshot, because joining or leaving a battle may change the province's list during a walk.
std::vector<CQZCombat*> CombatsOf(const CProvince& province)
{
    return Listed(province._Combats);
}

std::vector<CQZUnit*> UnitsOf(const CQZUnitList& list)
{
    return Listed<CQZUnit*>(list);
}

// Null when the object under the id is not a battle, so callers check before using it; FindUnit
// works the same way for units.
CQZCombat* FindCombat(const CQZID& id)
{
    return dynamic_cast<CQZCombat*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

CQZUnit* FindUnit(const CQZID& id)
{
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

} // namespace

CQZCombatServer::CQZCombatServer()
{
    Create(StaticID(COMBAT_SERVER));
    TraceNote("combat server");
}

CQZCombatServer::~CQZCombatServer()
{
    TraceNote("~combat server");
}

// Events carry only ids, so the objects are looked up here and may be missing. The three handled
// types answer 3 even then; anything else, and any event on a client, answers 0.
CQZReturnType CQZCombatServer::Update(CQZEvent* event)
{
    if (!CQZGame::IsHost())
        return 0;
    switch (event->GetType()) {
    case CQZEVT_COMBAT_ENDED: {
        auto* e = dynamic_cast<CQZCombatEvent*>(event);
        if (e != nullptr)
            if (CQZCombat* combat = FindCombat(e->GetRecord()->id24))
                EndCombat(combat);
        return 3;
    }
    // A unit whose move is cancelled counts as newly arrived where it stands, so it leaves its
    // battle and looks for one afresh.
    case CQZEVT_UNITMOVECANCEL: {
        auto* e = dynamic_cast<CQZUnitEvent*>(event);
        if (e != nullptr)
            if (CQZUnit* unit = FindUnit(e->GetRecord()->id20))
                NewUnitArrived(unit, unit->_nLocation);
        return 3;
    }
    case CQZEVT_COMBAT_REMOVE_UNIT: {
        auto* e = dynamic_cast<CQZCombatUnitEvent*>(event);
        if (e != nullptr) {
            CQZCombat* combat = FindCombat(e->GetRecord()->id20);
            CQZUnit* unit = FindUnit(e->GetRecord()->id28);
            if (combat != nullptr && unit != nullptr)
                RemoveUnit(combat, unit, e->GetRecord()->flag36 != 0);
        }
        return 3;
    }
    default:
        return 0;
    }
}

// Joining is tried before picking a fight, so an arrival goes into a running battle if one takes
// it and opens a new one only otherwise. Province number 0 means none.
void CQZCombatServer::NewUnitArrived(CQZUnit* unit, int number)
{
    if (unit == nullptr || number == 0)
        return;
    CProvince* province = CProvince::GetProvince(number);
    if (province == nullptr)
        return;
    // The unit must be out of its old battle first. If it still counts as in combat after this,
    // the check below keeps it from entering another.
    if (CQZCombat* combat = CombatOf(unit))
        RemoveUnit(combat, unit, unit->_bAttacker);
    if (!unit->IsPureRocket() && !unit->InCombat()) {
        if (TryToJoinCombat(*province, unit) == 0)
            TryToPickAFight(*province, unit);
    }
}

// Ends the battles that the changed relations made invalid, then lets the country's idle units
// look for a fight as if they had just arrived.
void CQZCombatServer::DiplomaticRelationChanged(CQZCountry* country)
{
    if (country == nullptr || !CQZGame::IsHost())
        return;
    // Gathered before any battle is ended, since ending one may change the unit list being walked.
    // The list is not owning, so its going out of scope leaves the battles alone.
    CQZCombatList invalid;
    CollectInvalidCombats(invalid, country);
    for (CQZCombat* combat : Listed<CQZCombat*>(invalid)) {
        // Tested again because ending an earlier battle in the list may have ended or changed this
        // one.
        if (!combat->_bEnded && !combat->IsValid())
            combat->EndCombat();
    }
    // The battles ended above are deleted once their queued ends reach the server; until then
    // their units are out of them already.
    const std::vector<CQZUnit*> units = Listed(country->_UnitList);
    for (CQZUnit* unit : units) {
        // The walk is over a copy, so membership is checked by pointer before the unit is touched;
        // an earlier arrival may have taken it off the list.
        if (!country->_UnitList.Contains(unit))
            continue;
        if (!unit->_bDeleting && !unit->InCombat() && !unit->_bRetreating)
            NewUnitArrived(unit, unit->_nLocation);
    }
}

// Answers the type of the battle joined, or 0. Battles are tried from the last in the list to the
// first: with A, B and C, where only A involves the unit's country, the order is A, then C, B and
// A again.
int CQZCombatServer::TryToJoinCombat(CProvince& province, CQZUnit* unit)
{
    const std::vector<CQZCombat*> combats = CombatsOf(province);
    CQZCountry* country = CountryOf(unit->_nOwner);
    for (auto it = combats.rbegin(); it != combats.rend(); ++it) {
        if (!(*it)->_bEnded && (*it)->IsParticipating(country) && (*it)->TryToJoin(unit))
            return (*it)->_nType;
    }
    // The second pass drops the demand that the country already takes part, so a battle between
    // others can take the unit too.
    for (auto it = combats.rbegin(); it != combats.rend(); ++it) {
        if (!(*it)->_bEnded && (*it)->TryToJoin(unit))
            return (*it)->_nType;
    }
    return 0;
}

// The first valid opponent in the province's order becomes the defender and the given unit the
// attacker. Answers the new battle's type, or 0 when no fight was picked.
int CQZCombatServer::TryToPickAFight(CProvince& province, CQZUnit* unit)
{
    if (unit->InCombat())
        return 0;
    // The list is walked as it stands: it changes only once the fight is picked.
    for (CQZUnit* other : province._Units) {
        if (other->InCombat() || !IsValidOpponent(unit, other))
            continue;
        const int type = province.IsLand() ? kLandCombat : kNavalCombat;
        CreateCombat(province, type, CQZDynamicObject::GetUniqueDynamicID(), unit, other);
        return type;
    }
    return 0;
}

// The order matters: the create event makes the battle under this id, the sides are filled next,
// and only then is the start announced. The lookup relies on the create event being handled before
// Broadcast returns; if no battle is found, the fight is dropped.
void CQZCombatServer::CreateCombat(CProvince& province, int type, const DynamicID& id,
                                   CQZUnit* attacker, CQZUnit* defender)
{
    const CDate today = TodayDate();
    Broadcast(new CQZCombatEvent(CQZEVT_COMBAT_CREATE, ProvinceTarget(province.GetNumber()), type,
                                 id, today));
    CQZCombat* combat = FindCombat(id);
    if (combat == nullptr)
        return;
    combat->AddAttacker(attacker);
    combat->AddDefender(defender);
    // Idle units already in the province may join before the start is announced. InCombat is asked
    // anew for each, as an earlier join may have changed it.
    for (CQZUnit* other : UnitsOf(province._Units)) {
        if (other != attacker && other != defender && !other->InCombat())
            combat->TryToJoin(other);
    }
    Broadcast(new CQZCombatEvent(CQZEVT_COMBAT_STARTED, id, type, id, today));
}

void CQZCombatServer::EndCombat(CQZCombat* combat)
{
    if (combat == nullptr)
        return;
    // Read before the delete event goes out, because the battle may no longer exist afterwards.
    CProvince* province = combat->_pProvince;
    Broadcast(new CQZCombatEvent(CQZEVT_COMBAT_DELETE, ProvinceTarget(combat->_nProvince),
                                 combat->_nType, combat->GetID(), TodayDate()));
    if (province == nullptr || !CQZGame::IsHost())
        return;
    for (CQZUnit* unit : UnitsOf(province->_Units)) {
        // An earlier unit's new battle may have changed the province's list, so the copied pointer
        // is checked against it before use.
        if (!province->_Units.Contains(unit))
            continue;
        if (unit->IsPureRocket() || unit->InCombat() || unit->_bRetreating ||
            unit->_Divisions.IsEmpty())
            continue;
        TryToJoinCombat(*province, unit);
        if (!unit->InCombat() && !unit->_bRetreating)
            TryToPickAFight(*province, unit);
    }
}

// The given battle only leads to the province: every battle there is sent the removal, each under
// its own id.
void CQZCombatServer::RemoveUnit(CQZCombat* combat, CQZUnit* unit, bool attacker)
{
    if (combat == nullptr || unit == nullptr || combat->_pProvince == nullptr)
        return;
    for (CQZCombat* each : CombatsOf(*combat->_pProvince))
        Broadcast(new CQZCombatUnitEvent(CQZEVT_COMBAT_REMOVE_UNIT, each->GetID(), each->GetID(),
                                         unit->GetID(), attacker));
}

void CQZCombatServer::CollectInvalidCombats(CQZCombatList& list, CQZCountry* country)
{
    for (CQZUnit* unit : country->_UnitList) {
        CQZCombat* combat = CombatOf(unit);
        // Several units may share a battle, so three units in one invalid battle still give a
        // single entry.
        if (combat != nullptr && !combat->IsValid() && !list.Contains(combat))
            list.Append(combat);
    }
}
