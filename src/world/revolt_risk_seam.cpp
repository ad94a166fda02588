/*
 * Works out a province's revolt risk in one of two ways. The claimant's path also stores the fresh
 * sum in _vRevoltScore, which the owner's path only reads, so the result there depends on what was
 * stored before.
 */
#include "world/revolt_risk_seam.h"

#include "country/country.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTerroristCells = 57;

CQZCountry* Live(int number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

float GetProvinceRevoltRisk(CProvince& province)
{
    if (province._nClaimBuilding != 0) {
        if (const CQZCountry* claimant = Live(province._nClaimant)) {
            float sum = 0.0f;
            for (const CPop* pop : province._Pops)
                sum += pop->GetRevoltScore(claimant, &province);
            province._vRevoltScore = sum;
            // The stored sum keeps its fraction; only the returned value is cut.
            return std::trunc(sum);
        }
    }
    const CQZCountry* owner = Live(province.GetOwner());
    if (owner == nullptr)
        return 0.0f;
    // With police at 0.5 the factor is 2.5, so a score of 20 gives 50, or 100 with terrorist
    // cells.
    float risk = (1.25f - (owner->_vPolice - 0.5f)) * 2.0f * province._vRevoltScore;
    if (province._nCorruption == kTerroristCells)
        risk *= 2.0f;
    return std::min(risk, 100.0f);
}
