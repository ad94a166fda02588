/*
 * Sums the divisions' maintenance first and scales it once by the owner's setting; a unit whose
 * owner has no country object costs nothing.
 */
#include "military/unit_maintenance_seam.h"

#include "country/country.h"
#include "military/division.h"
#include "military/unit.h"

float UnitMaintenanceCost(const CQZUnit& unit)
{
    float sum = 0.0f;
    for (const CDivision* division : unit._Divisions)
        sum += division->GetMaintenanceCost();
    const int owner = unit._nOwner;
    const CQZCountry* country =
        owner >= 0 && owner < kCountryCount ? CQZCountry::_pCountry[owner] : nullptr;
    if (country == nullptr)
        return 0.0f;
    const float setting =
        unit.isNavalUnit() ? country->_vNavalMaintenance : country->_vLandMaintenance;
    // A sum of 60 at setting 0.5 gives 1.
    return sum * setting / 30.0f;
}
