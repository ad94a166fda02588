/*
 * Supplies what military plans have in common: a target province set by Evaluate, life-cycle calls
 * passed on to the plan base, and helpers for units and ship capacity. UnitIDs and LiveUnit work
 * as a pair: one snapshots a list, the other resolves each identity just before use. Capacity is
 * summed over one fleet's own divisions or over a country's kept rows.
 */
#include "ai/ai_military_plan.h"

#include "country/country.h"
#include "country/unit_tally.h"
#include "engine/dynamic_object.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

#include <cmath>

std::vector<DynamicID> UnitIDs(const CQZUnitList& units)
{
    std::vector<DynamicID> ids;
    ids.reserve(static_cast<size_t>(units.GetSize()));
    for (CQZUnit* unit : units)
        if (unit != nullptr)
            ids.push_back(unit->GetID());
    return ids;
}

CQZUnit* LiveUnit(const DynamicID& id)
{
    // The cast also gives null for an identity that names an object other than a unit.
    auto* unit = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
    return unit != nullptr && !unit->_bDeleting ? unit : nullptr;
}

float FleetTPC(const CQZNavalUnit& fleet)
{
    // CQZNavalUnit::GetTPC's sum, a ship told by its kind instead of by a cast: the cast was most
    // of the walk over every fleet.
    float capacity = 0;
    for (const CDivision* division : fleet._Divisions)
        if (division != nullptr && division->IsNaval())
            capacity += static_cast<const CNavalDivision*>(division)->GetTransportCapability();
    // Truncated once, after the sum: ships of 1.5 and 1.5 carry 3, not 2.
    return std::trunc(capacity);
}

float CountryTPC(const CQZCountry& country)
{
    // FleetTPC of each fleet in list order, read from the kept rows instead of the lists' nodes.
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    const size_t count = row.units.size();
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        if (i + kUnitsAhead < count)
            __builtin_prefetch(row.units[i + kUnitsAhead]);
        const CQZUnit* unit = row.units[i];
        if (unit == nullptr || !unit->isNavalUnit())
            continue;
        float capacity = 0;
        // Unit i's divisions run from first[i] up to first[i + 1], so first must hold one entry
        // more than units.
        for (size_t d = row.first[i]; d < row.first[i + 1]; ++d) {
            const CDivision* division = row.divisions[d];
            if (division != nullptr && division->IsNaval())
                capacity += static_cast<const CNavalDivision*>(division)->GetTransportCapability();
        }
        // Truncated per fleet to agree with FleetTPC: two fleets of 2.6 add up to 4, not 5.
        total += std::trunc(capacity);
    }
    return total;
}

void CAIMilitaryPlan::Kill()
{
    CAIPlan::Kill();
}

void CAIMilitaryPlan::Start()
{
    CAIPlan::Start();
}

void CAIMilitaryPlan::Finish()
{
    CAIPlan::Finish();
}

void CAIMilitaryPlan::Cancel()
{
    CAIPlan::Cancel();
}

CAIMilitaryPlan* CAIMilitaryPlan::Construct(CAIKing&)
{
    return nullptr;
}

void CAIMilitaryPlan::Evaluate(CProvince& province, CQZOwnerArea*)
{
    // This sets the plan's own priority; under a parent plan GetPriority still reports the root's.
    CAIPlan::Evaluate();
    _pTargetProvince = &province;
}

int CAIMilitaryPlan::GetProvinceID() const
{
    return _pTargetProvince != nullptr ? _pTargetProvince->GetNumber() : 0;
}
