/*
 * Keeps a group of fleets watching a target zone, driven by a timer that each completed tick sets
 * again. A tick cancels the plan when no fleet is left or one is found unfit; otherwise it
 * consults the admiral and then gives idle fleets their orders. Combat reports reach the admiral
 * between ticks, and Cleanup offers the fleets to the parent.
 */
#include "ai/ai_naval_defence_plan.h"

#include "ai/ai.h"
#include "ai/ai_admiral.h"
#include "ai/ai_king.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

#include <cstdlib>

namespace {

CAIPeon* AdmiralOf(CAIKing& king)
{
    return king.GetAdmiral();
}

} // namespace

void CAINavalDefencePlan::Start()
{
    // The first delay is 2 to 8, later ones 2 to 7; the random part keeps plans started together
    // from ticking in step.
    Tick(2 + std::rand() % 7, 0);
    CAIMilitaryPlan::Start();
    Subscribe(kAINotifyFleetInCombat);
}

bool CAINavalDefencePlan::AssignFleet(CQZNavalUnit& fleet)
{
    AcceptUnit(fleet);
    return true;
}

void CAINavalDefencePlan::Cleanup()
{
    if (_pParent != nullptr) {
        // The fleets are offered before the base cleanup runs, and by identity, since AssignFleet
        // may change the list being walked.
        for (const DynamicID& id : UnitIDs(_Fleets))
            if (CQZUnit* unit = LiveUnit(id); unit != nullptr && unit->isNavalUnit())
                _pParent->AssignFleet(static_cast<CQZNavalUnit&>(*unit));
    }
    Unsubscribe(kAINotifyFleetInCombat);
    CAIMilitaryPlan::Cleanup();
}

void CAINavalDefencePlan::NotifyFleetInCombat(CQZNavalUnit& fleet)
{
    if (fleet.GetAgent() != this)
        return;
    CProvince* at = fleet.GetProvince();
    CAIPeon* admiral = AdmiralOf(*_pKing);
    if (at != nullptr && admiral != nullptr)
        admiral->ScrambleAttackFleet(at->GetNumber());
}

bool CAINavalDefencePlan::HasWeakShips(CQZNavalUnit* fleet)
{
    if (fleet == nullptr)
        return false;
    // One weak ship is enough. With a maximum of 100, a value of 74 is weak and exactly 75 is not;
    // a fleet without ships is never weak.
    for (CDivision* ship : fleet->_Divisions)
        if (ship != nullptr && (ship->_vElan < 0.75f * ship->GetCurrMaxElan() ||
                                ship->_vStrength < 0.75f * ship->GetMaxStrength()))
            return true;
    return false;
}

void CAINavalDefencePlan::NotifyTick(int)
{
    // Returning here, or after Cancel below, skips the Tick at the end, so this method does not
    // set the timer again.
    if (!_bRunning)
        return;
    if (_Fleets.IsEmpty()) {
        Cancel();
        return;
    }
    CProvince* zone = _pTargetProvince;
    // A target with a port that no enemy controls skips the fitness check, so weak or out-of-range
    // fleets do not end the plan there. The null test must come first, as the other two use the
    // zone.
    const bool hostileOrSea =
        zone == nullptr || !zone->HasPort() || GetCountry().IsEnemy(zone->GetController());
    if (hostileOrSea) {
        for (const DynamicID& id : UnitIDs(_Fleets)) {
            CQZUnit* unit = LiveUnit(id);
            if (unit == nullptr || !unit->isNavalUnit())
                continue;
            auto* fleet = static_cast<CQZNavalUnit*>(unit);
            if (fleet->IsOutOfRange() || HasWeakShips(fleet)) {
                Cancel();
                return;
            }
        }
    }
    if (CAIPeon* admiral = AdmiralOf(*_pKing))
        admiral->CheckReassign(this);
    MoveToNext();
    Tick(2 + std::rand() % 6, 0);
}

void CAINavalDefencePlan::MoveToNext()
{
    CAIPeon* admiral = AdmiralOf(*_pKing);
    for (const DynamicID& id : UnitIDs(_Fleets)) {
        CQZUnit* unit = LiveUnit(id);
        if (unit == nullptr || !unit->isNavalUnit() || unit->GetAgent() != this)
            continue;
        auto& fleet = static_cast<CQZNavalUnit&>(*unit);
        if (!fleet._Path.IsEmpty() || fleet.InCombat())
            continue;
        // A probe is tried only when no attack was made. Either success ends the whole pass, so
        // the fleets after this one wait for a later call.
        if (admiral != nullptr && (admiral->AttackAdjacent(fleet) || admiral->ProbeAdjacent(fleet)))
            return;
        CProvince* zone = _pTargetProvince;
        CProvince* at = fleet.GetProvince();
        if (zone == nullptr || at == zone)
            continue;
        // A fleet at sea next to the target is close enough and stays; one on a land province is
        // sent even when adjacent.
        if (at != nullptr && !at->IsLand() && at->IsAdjacent(zone->GetNumber()))
            continue;
        MoveFleet(fleet, *zone, 0);
    }
}
