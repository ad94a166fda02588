#include "ai/ai_military_plan.h"

#include "country/country.h"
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
    return std::trunc(capacity);
}

float CountryTPC(const CQZCountry& country)
{
    float total = 0.0f;
    for (CQZUnit* unit : country._UnitList)
        if (unit != nullptr && unit->isNavalUnit())
            total += FleetTPC(*static_cast<CQZNavalUnit*>(unit));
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
    CAIPlan::Evaluate();
    _pTargetProvince = &province;
}

int CAIMilitaryPlan::GetProvinceID() const
{
    return _pTargetProvince != nullptr ? _pTargetProvince->GetNumber() : 0;
}
