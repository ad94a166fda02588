/*
 * Keeps one list of division pointers for each country; setting a list replaces it whole, and the
 * registered reset empties them all without deleting the divisions.
 */
#include "military/unit_divisions_seam.h"

#include "engine/reset.h"

#include <array>

namespace {
std::array<std::vector<CDivision*>, kCountryCount> gUnitDivisions;
const std::vector<CDivision*> kNone;

const CResetRegistration kResetUnitDivisions(ResetStage::kObjects, "unit divisions", [] {
    for (auto& list : gUnitDivisions)
        list.clear();
});
} // namespace

const std::vector<CDivision*>& UnitDivisions(CQZCountryID country)
{
    // A number outside the table gets the shared empty list, so the returned reference is still
    // valid.
    return country >= 0 && country < kCountryCount ? gUnitDivisions[country] : kNone;
}

void SetUnitDivisionsSeam(CQZCountryID country, std::vector<CDivision*> divisions)
{
    if (country >= 0 && country < kCountryCount)
        gUnitDivisions[country] = std::move(divisions);
}
