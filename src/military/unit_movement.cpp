/*
 * Posts movement orders as events and applies moves, cancellations and arrival estimates to units.
 * AddMovementTo only posts; a unit changes place in handleUnitMoveEvent, which takes the reached
 * province off the path, settles the retreat and then sets the location. Cancelling drops the path
 * and, on the host, the scheduled moves too.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/path.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "world/province.h"

namespace {

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

int StepDays(CQZUnit& unit, int from, int to)
{
    CProvince* start = CProvince::GetProvince(from);
    CProvince* goal = CProvince::GetProvince(to);
    int days = 0;
    if (start != nullptr && goal != nullptr) {
        if (unit.isLandUnit())
            days = CQZLandPath().CalcMovementTime(unit, *start, *goal);
        else
            days = CQZNavalPath().CalcMovementTime(unit, *start, *goal);
    }
    // A leg takes at least one day, even when a province is missing or the path yields 0.
    return days <= 0 ? 1 : days;
}

} // namespace

void CQZUnitList::AddMovementTo(int province, CDate start, bool replace)
{
    for (CQZUnit* unit : *this) {
        if (unit->_bRetreating)
            continue;
        ProcessToHostEvent(new CQZUnitMoveAddDestEvent(
            unit->GetID(), static_cast<unsigned short>(province), start, replace));
        // A unit already standing in the province gets the destination but no task event.
        if (province != unit->_nLocation)
            ProcessGlobalEvent(new CQZTaskEvent(unit->GetID(), TARQTask(1), province));
        ProcessToHostEvent(
            new CQZIdentityEvent(CQZEVT_CLEAR_TASK_ACTIVE, UNIT_SERVER, unit->GetID()));
    }
}

// Copies the raw array into a list for the other overload; a count of 0 passes on an empty path.
void CQZUnit::handleUnitMovePathEvent(bool replace, const uint16_t* provinces, int count)
{
    CList<int> path;
    for (int i = 0; i < count; ++i)
        path.Append(provinces[i]);
    handleUnitMovePathEvent(replace, path);
}

CQZReturnType CQZUnit::handleUnitMoveEvent(CQZUnitMoveEvent* event)
{
    const CQZUnitMoveEventData* r = event->GetRecord();
    const int province = r->short20;
    _nResumeProv = 0;
    // Must be saved before SetInProvince runs, as the patrol's return order below is sent to this
    // province.
    _nPrevProv = _nLocation;
    bool patrolBack = false;
    // A move to a province other than the path's head leaves the path untouched.
    if (!_Path.IsEmpty() && *_Path.Head() == province) {
        _Path.RemoveHead();
        // Every machine applies the move; the host alone sends the return order.
        patrolBack = _bPatrol && CQZGame::IsHost();
    }
    HideCurrentArrow();
    if (_Path.IsEmpty()) {
        _bRetreating = false;
        MarkChanged();
        _nStackPosition = 0;
        ShowRegularFlag();
    }
    CProvince* target = CProvince::GetProvince(province);
    const CQZCountry* owner = CountryByNumber(_nOwner);
    // Entering a province open to the owner ends a retreat even if legs remain.
    if (target != nullptr && owner != nullptr && owner->HaveAccess(*target, isNavalUnit())) {
        _bRetreating = false;
        MarkChanged();
        ShowRegularFlag();
    }
    if (auto* army = dynamic_cast<CQZLandUnit*>(this)) {
        // An army aboard moves with its fleet. One without a fleet can enter a sea province only
        // if the event names a fleet that exists; otherwise its location stays unchanged.
        if (army->_pFleet != nullptr) {
            army->SetInProvince(province, army->_pFleet);
        } else if (target != nullptr && !target->IsLand()) {
            auto* fleet =
                dynamic_cast<CQZNavalUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(r->id24)));
            if (fleet != nullptr)
                army->SetInProvince(province, fleet);
        } else {
            army->SetInProvince(province);
        }
    } else {
        SetInProvince(province);
    }
    SetMovementSprite();
    // Ordered once the unit stands in the new province, so that the way back starts there.
    if (patrolBack)
        ProcessToHostEvent(new CQZUnitMoveAddDestEvent(
            GetID(), static_cast<unsigned short>(_nPrevProv), CDate(), false));
    return kNotHandled;
}

CQZReturnType CQZUnit::handleUnitMoveCancelEvent(CQZUnitEvent*)
{
    // Cleared first, so that the combat exception in CancelAllMovement cannot keep task 2.
    _nTask = 0;
    CancelAllMovement();
    return kHandled;
}

void CQZUnit::CancelAllMovement()
{
    // Task 2 survives the cancellation while the unit is fighting.
    if (!(_nTask == 2 && InCombat()))
        _nTask = 0;
    if (CQZGame::IsHost())
        CQZUnitServer::RemoveScheduledUnitMoves(this);
    _bRetreating = false;
    MarkChanged();
    _nDirection = 10;
    _nAction = 0;
    SetStack(kStackStanding);
    SetCorrectSprite();
    DestroyArrows();
    _Path.RemoveAll();
    NotifyRouterStopped();
}

CDate CQZUnit::GetFinalDestinationTime()
{
    if (_Path.IsEmpty())
        return Today();
    // This date covers the path's first province, so only later legs are added: a path of 5, 8, 9
    // adds the days for 5 to 8 and 8 to 9. A previous of 0 means no leg yet.
    CDate arrival = _ArrivalDate;
    int previous = 0;
    for (int province : _Path) {
        if (previous != 0)
            arrival.AddDays(StepDays(*this, previous, province));
        previous = province;
    }
    return arrival;
}
