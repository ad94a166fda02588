/*
 * Runs unit movement on the host, one step at a time. An order checked in Update becomes a path in
 * handleUnitAddDestination, ScheduleMoveUpdate sets the arrival for a step, and
 * handleUnitServerMoveUpdate serves that arrival, schedules the next step and moves the unit or
 * loads it on a fleet. _pPendingArrival links a moving unit to its scheduled event, so that the
 * step can be kept, replaced or called off. CancelMovements is the way out when a step fails, and
 * for a retreating unit it can end in deletion.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/log.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/path.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/network.h"
#include "world/province.h"

#include <cstdio>

namespace {

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CQZID CountryID(int32_t number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

CQZUnit* UnitOf(const CQZID& id)
{
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

bool IsSea(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

// The province a unit starts its step from: its own, or for an army aboard, its fleet's.
int FromProvince(const CQZUnit& unit, int from)
{
    // An army aboard may have location 0: with its fleet in province 120, the step then starts
    // from 120.
    if (from > 0)
        return from;
    const auto* army = dynamic_cast<const CQZLandUnit*>(&unit);
    return army != nullptr && army->_pFleet != nullptr ? army->_pFleet->_nLocation : from;
}

int StepDays(CQZUnit& unit, int from, int to)
{
    CProvince* start = CProvince::GetProvince(FromProvince(unit, from));
    CProvince* goal = CProvince::GetProvince(to);
    int days = 0;
    if (start != nullptr && goal != nullptr) {
        if (unit.isLandUnit())
            days = CQZLandPath().CalcMovementTime(unit, *start, *goal);
        else
            days = CQZNavalPath().CalcMovementTime(unit, *start, *goal);
    }
    // At least one day, also when a province is missing, so an arrival falls after its departure.
    return days <= 0 ? 1 : days;
}

bool FindPath(CQZUnit& unit, int from, int to, CQZPath& path)
{
    CProvince* start = CProvince::GetProvince(from);
    CProvince* goal = CProvince::GetProvince(to);
    if (start == nullptr || goal == nullptr)
        return false;
    // An empty path counts as a failure, because handleUnitAddDestination reads path.Head()
    // without a test.
    return path.Find(&unit, *start, *goal) && !path.IsEmpty();
}

CQZCountry* CountryNumbered(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

bool ValidProvince(int province)
{
    return province >= 1 && province < kProvinceCount;
}

} // namespace

bool CQZUnitServer::MaySteer(const CQZEvent& event, const CQZUnit& unit)
{
    if (!CNetwork::IsConnected())
        return true;
    // On the host its own orders carry its local player number; on other machines an order from
    // the host carries 0.
    const int origin = event._nOriginPlayer;
    const bool fromHost = CNetwork::IsHost() ? origin == CNetwork::GetLocalPlayer() : origin == 0;
    if (fromHost)
        return true;
    const int32_t country = CNetwork::GetPlayerCountry(origin);
    if (country <= 0)
        return false;
    if (country == unit._nOwner ||
        (unit._nController != kNoController && country == unit._nController))
        return true;
    // The country that holds the owner as its satellite or dominion may steer the owner's units
    // too.
    const CQZCountry* owner = CountryNumbered(unit._nOwner);
    return owner != nullptr && owner->_pDiplomacy != nullptr &&
           (owner->_pDiplomacy->_nSatellite == country ||
            owner->_pDiplomacy->_nDominion == country);
}

CQZReturnType CQZUnitServer::Update(CQZEvent* event)
{
    // Other machines leave these events alone, so that the host alone answers an order.
    if (!CQZGame::IsHost())
        return kNotHandled;
    switch (static_cast<int>(event->GetType())) {
    case CQZEVT_UNITMOVE_ADD_DEST: {
        auto* order = dynamic_cast<CQZUnitMoveAddDestEvent*>(event);
        if (order == nullptr)
            return kNotHandled;
        const CQZUnitMoveAddDestEventData* r = order->GetRecord();
        CQZUnit* unit = UnitOf(r->unit);
        if (unit == nullptr)
            return kNotHandled;
        if (!ValidProvince(r->destination)) {
            std::fprintf(stderr, "Unit server drops an order to province %d\n", r->destination);
            return kNotHandled;
        }
        if (!MaySteer(*event, *unit)) {
            std::fprintf(stderr, "Unit server drops an order from player %d: not its unit\n",
                         event->_nOriginPlayer);
            return kNotHandled;
        }
        handleUnitAddDestination(unit, r->destination, r->flag30 != 0, r->date.Get());
        return kNotHandled;
    }
    case CQZEVT_UNIT_SERVER_MOVE_UPDATE:
        if (auto* arrival = dynamic_cast<CQZUnitServerMoveUpdateEvent*>(event))
            handleUnitServerMoveUpdate(arrival);
        return kNotHandled;
    case CQZEVT_UNIT_CONTROL: {
        auto* control = dynamic_cast<CQZUnitControlEvent*>(event);
        if (control == nullptr)
            return kHandled;
        const CQZUnitControlEventData* r = control->GetRecord();
        CQZCountry* receiver = CountryNumbered(r->country);
        CQZUnit* unit = UnitOf(r->unit);
        if (receiver == nullptr || unit == nullptr)
            return kHandled;
        if (!MaySteer(*event, *unit)) {
            std::fprintf(stderr, "Unit server drops a change of control from player %d\n",
                         event->_nOriginPlayer);
            return kHandled;
        }
        // Noted before the switch of allegiance, so the control event names the owner the unit had
        // when the request came in.
        const int32_t owner = unit->_nOwner;
        ProcessGlobalEvent(
            new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryID(r->country), unit->GetID(), true));
        ProcessGlobalEvent(
            new CQZUnitControlEvent(CQZEVT_UNIT_CONTROL, unit->GetID(), unit->GetID(), owner));
        return kHandled;
    }
    case CQZEVT_SET_TASK_ACTIVE:
    case CQZEVT_CLEAR_TASK_ACTIVE: {
        auto* request = dynamic_cast<CQZIdentityEvent*>(event);
        if (request == nullptr)
            return kHandled;
        CQZUnit* unit = UnitOf(request->GetRecord()->id20);
        if (unit == nullptr)
            return kHandled;
        if (!MaySteer(*event, *unit)) {
            std::fprintf(stderr, "Unit server drops a task mark from player %d: not its unit\n",
                         event->_nOriginPlayer);
            return kHandled;
        }
        ProcessGlobalEvent(new CQZIdentityEvent(event->GetType(), unit->GetID(), unit->GetID()));
        return kHandled;
    }
    default:
        return kNotHandled;
    }
}

void CQZUnitServer::handleUnitAddDestination(CQZUnit* unit, int province, bool replace, CDate start)
{
    if (unit == nullptr)
        return;
    // With a path under way, an order to the province the unit stands in is a halt rather than a
    // new path.
    if (replace && province == unit->_nLocation && !unit->_Path.IsEmpty()) {
        CancelMovements(unit);
        return;
    }
    // In battle the order becomes a retreat: the province asked for is ignored and the unit's own
    // retreat province is used.
    if (unit->InCombat()) {
        int retreat = 0;
        if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
            retreat = army->GetRetreatProvinceID();
        else if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
            retreat = fleet->GetRetreatProvinceID();
        if (CQZCombat* combat = CombatOf(unit))
            combat->Side(unit->_bAttacker).Retreat(unit, retreat);
        return;
    }
    CProvince* goal = CProvince::GetProvince(province);
    if (goal == nullptr)
        return;
    auto* army = dynamic_cast<CQZLandUnit*>(unit);
    if (army != nullptr) {
        // An army may be sent to sea only where the province has _bShore set and its units have
        // room to load it.
        if (IsSea(*goal) && (!goal->_bShore || !goal->_Units.CanLoadArmy(*army)))
            return;
        if (army->_pFleet != nullptr && !unit->CanMoveTo(province))
            return;
    } else if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit)) {
        // The iterator moves on before the call, because cancelling can delete a retreating army
        // and so take it out of this list.
        for (auto it = fleet->_pArmies->Head(); it;)
            CancelMovements(*it++);
    }
    // Added orders go on from the path's end, replacing ones from where the unit stands. At 10
    // with path 11, 12, an added order searches from 12 and a replacing one from 10.
    int from = unit->_Path.IsEmpty() || replace ? unit->_nLocation : *unit->_Path.Tail();
    if (army != nullptr && army->_pFleet != nullptr && army->_nLocation == 0) {
        // An army aboard starts from where its fleet will end up, which overrides the choice
        // above.
        CQZNavalUnit* fleet = army->_pFleet;
        from = fleet->_Path.IsEmpty() ? fleet->_nLocation : *fleet->_Path.Tail();
    }
    CQZLandPath land;
    CQZNavalPath naval;
    CQZPath& path = army != nullptr ? static_cast<CQZPath&>(land) : naval;
    if (!FindPath(*unit, from, province, path))
        return;
    // A step whose arrival was just served (the way on from there refused) has none to keep.
    bool reschedule = unit->_Path.IsEmpty() || unit->_pPendingArrival == nullptr;
    // A new path that begins with the same province keeps the running arrival, so days already
    // spent still count. Going from path 11, 12 to 11, 15 reschedules nothing; going to 14, 15
    // drops the old arrival. The test reads the old path, so it has to come before the path event.
    if (!reschedule && replace && (*path.Head()).GetNumber() != unit->GetNextProv()) {
        RemoveScheduledUnitMoves(unit);
        reschedule = true;
    }
    const int next = (*path.Head()).GetNumber();
    ProcessGlobalEvent(new CQZUnitMovePathEvent(unit->GetID(), replace, path));
    if (reschedule)
        ScheduleMoveUpdate(unit, unit->_nLocation, next, start);
}

void CQZUnitServer::ScheduleMoveUpdate(CQZUnit* unit, int from, int to, CDate start)
{
    const int days = StepDays(*unit, from, to);
    const CDate today = Today();
    // A start already past, or the zero date, means today. On the 10th a step of three days
    // arrives on the 13th; with a start on the 15th it arrives on the 18th.
    const CDate departure = start > today ? start : today;
    CDate arrival = departure;
    arrival.AddDays(days);
    unit->_DepartureDate = departure;
    unit->_ArrivalDate = arrival;
    PostExternalEvent(
        new CQZUnitMoveDateEvent(CQZEVT_UNIT_MOVE_DATES, unit->GetID(), departure, arrival));
    auto* event = new CQZUnitServerMoveUpdateEvent(unit->GetID(), to);
    unit->_pPendingArrival = event;
    ScheduleLocalEvent(event, arrival);
}

void CQZUnitServer::handleUnitServerMoveUpdate(CQZUnitServerMoveUpdateEvent* event)
{
    const CQZUnitServerMoveUpdateEventData* r = event->GetRecord();
    CQZUnit* unit = UnitOf(r->unit);
    CProvince* province = CProvince::GetProvince(r->short28);
    if (unit == nullptr || province == nullptr)
        return;
    // The event is being served, so the unit must forget it before anything below can cancel or
    // replace it. Null here also tells handleUnitAddDestination and CancelMovements that no
    // arrival is waiting.
    unit->_pPendingArrival = nullptr;
    if (!unit->HaveAccess(*province)) {
        CancelMovements(unit);
        return;
    }
    const int number = province->GetNumber();
    if (unit->_Path.GetSize() > 1) {
        // The path's head is the province being reached, so the next step goes to the second
        // entry. With path 11, 12, 13 and an arrival in 11, the step from 11 to 12 is scheduled,
        // before the unit itself is moved.
        auto second = unit->_Path.Head();
        ++second;
        ScheduleMoveUpdate(unit, number, *second, CDate());
    }
    auto* army = dynamic_cast<CQZLandUnit*>(unit);
    if (!IsSea(*province) || army == nullptr) {
        // Leaving a fleet depends on its CanUnload, and the move event then names that fleet;
        // other moves here carry NOID.
        if (army != nullptr && army->_pFleet != nullptr) {
            if (!army->_pFleet->CanUnload(*province)) {
                CancelMovements(unit);
                return;
            }
            ProcessGlobalEvent(new CQZUnitMoveEvent(CQZEVT_UNITMOVE, unit->GetID(), number,
                                                    army->_pFleet->GetID()));
        } else {
            ProcessGlobalEvent(
                new CQZUnitMoveEvent(CQZEVT_UNITMOVE, unit->GetID(), number, DynamicID(NOID)));
        }
        return;
    }
    // The room counted may leave no fleet a whole place free: then it stops as where no fleet
    // has room, rather than keep a step that no arrival ends.
    if (!province->_Units.CanLoadArmy(*army) || !LoadArmy(province->_Units, *army))
        CancelMovements(unit);
}

bool CQZUnitServer::LoadArmy(CQZUnitList& list, CQZLandUnit& army)
{
    const bool sameAgent = BoardsOnlyItsAgentsFleets(army._nOwner);
    CQZNavalUnit* best = nullptr;
    float room = 0;
    for (CQZUnit* unit : list) {
        auto* fleet = dynamic_cast<CQZNavalUnit*>(unit);
        if (fleet == nullptr || fleet->_nOwner != army._nOwner)
            continue;
        if (sameAgent && !(fleet->_AgentID == army._AgentID))
            continue;
        const float free = fleet->GetFreeCapacity();
        // The fleet with the most room wins and the first of equals stays: free places of 0.5, 3
        // and 3 choose the second fleet.
        if (best == nullptr || free > room) {
            best = fleet;
            room = free;
        }
    }
    // Less than one whole place is no room, so a lone fleet with 0.5 left makes this fail and the
    // arriving army's move is cancelled.
    if (best == nullptr || room < 1)
        return false;
    ProcessGlobalEvent(
        new CQZUnitMoveEvent(CQZEVT_UNITMOVE, army.GetID(), best->_nLocation, best->GetID()));
    return true;
}

void CQZUnitServer::CancelMovements(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    // A retreating unit cannot simply stop: it is sent to its retreat province afresh, or deleted
    // if it has none or the way is refused. Callers must treat the unit as possibly gone
    // afterwards.
    if (unit->_bRetreating) {
        int retreat = 0;
        if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
            retreat = army->GetRetreatProvinceID();
        else if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
            retreat = fleet->GetRetreatProvinceID();
        if (retreat != 0)
            handleUnitAddDestination(unit, retreat, true, CDate());
        // A way it is refused (a sea whose room is all on fleets it may not board) is none
        // either: kept, its step would wait for an arrival that never comes.
        const bool refused = !unit->_Path.IsEmpty() && unit->_pPendingArrival == nullptr;
        if (retreat == 0 || refused)
            ProcessGlobalEvent(
                new CQZUnitEvent(CQZEVT_UNITDELETE, CountryID(unit->_nOwner), unit->GetID(), true));
        return;
    }
    if (!unit->_Path.IsEmpty())
        ProcessGlobalEvent(
            new CQZUnitEvent(CQZEVT_UNITMOVECANCEL, unit->GetID(), unit->GetID(), true));
}

void CQZUnitServer::RemoveScheduledUnitMoves(CQZUnit* unit)
{
    if (unit == nullptr || unit->_pPendingArrival == nullptr)
        return;
    // The event is not pulled out of the schedule; it loses its target and the unit forgets it.
    unit->_pPendingArrival->SetTarget(NOID);
    unit->_pPendingArrival = nullptr;
}

void CQZUnitServer::ScheduleRestartedMove(CQZUnit* unit)
{
    if (unit == nullptr || unit->_nResumeProv == 0)
        return;
    const int start = unit->_nLocation;
    const int goal = unit->_nResumeProv;
    CQZLandPath land;
    CQZNavalPath naval;
    CQZPath& path = unit->isLandUnit() ? static_cast<CQZPath&>(land) : naval;
    if (!FindPath(*unit, FromProvince(*unit, start), goal, path))
        return;
    ProcessGlobalEvent(new CQZUnitMovePathEvent(unit->GetID(), true, path));
    const int days = StepDays(*unit, start, goal);
    CDate departure = Today();
    // The departure is set back by the days already served. On the 20th, with a step of 10 days
    // and 4 served, it becomes the 16th and the arrival the 26th.
    departure.AddDays(-unit->_nResumeDays);
    CDate arrival = departure;
    arrival.AddDays(days);
    unit->_DepartureDate = departure;
    unit->_ArrivalDate = arrival;
    PostExternalEvent(
        new CQZUnitMoveDateEvent(CQZEVT_UNIT_MOVE_DATES, unit->GetID(), departure, arrival));
    // Called before the new pointer is stored; afterwards the old event could no longer be reached
    // through the unit to call it off.
    RemoveScheduledUnitMoves(unit);
    auto* event = new CQZUnitServerMoveUpdateEvent(unit->GetID(), goal);
    unit->_pPendingArrival = event;
    ScheduleLocalEvent(event, arrival);
}

int CQZUnitServer::GetEstimatedMovementTime(CQZUnit* unit, int from, int to)
{
    // Uses the same count as ScheduleMoveUpdate, so estimate and schedule agree; a null unit gives
    // one day.
    return unit != nullptr ? StepDays(*unit, from, to) : 1;
}
