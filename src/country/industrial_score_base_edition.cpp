// The base edition's industrial score: the resources and railroads of the capital's continent
// and the factories' workers, without the expansion's halving for an uncivilised country.

#include "country/country.h"
#include "country/ledger.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>

namespace {

// Zero is rejected as well, so a country whose _nCapital is 0 has no capital here.
const CProvince* ProvinceOf(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

} // namespace

// The flag is ignored: debt is always subtracted.
float CQZCountry::CalcIndustrialScore(bool)
{
    const CProvince* capital = ProvinceOf(_nCapital);
    float sum = 0.0f;
    int counted = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        // Without a capital no province counts, and the resource part stays 0.
        if (province == nullptr || capital == nullptr ||
            province->_nContinent != capital->_nContinent)
            continue;
        // Provinces without an RGO count too and pull the average down: values of 3 and 0 give 3 *
        // 50 / 2 = 75.
        ++counted;
        const float efficiency = province->_pRGO != nullptr
                                     ? province->_pRGO->GetEfficiency(this, *province, false) / 20
                                     : 0.0f;
        sum += efficiency + 2.0f * static_cast<float>(province->_nRailroadLevel);
    }
    float a = sum * 50.0f;
    if (counted > 0)
        a /= static_cast<float>(counted);
    int workers = 0;
    for (const auto& state : _States) {
        for (const CBuilding* factory : state->_Factories) {
            if (factory->IsFactory() && !factory->_bFrozen)
                workers += factory->GetSize();
        }
    }
    const float total = (a + static_cast<float>(workers)) * (1.0f + GetSeaEfficiency());
    const float income = _pLedger != nullptr ? _pLedger->GetTotalIncome() : 0.0f;
    // The floor of 100 avoids a division by zero when there is no income: a loan of 1000 then
    // costs 100 * 1000 / 100 = 1000 points, but with an income of 10 only about 28.
    const float score = total - 100.0f * _vLoan / std::max(100.0f, 360.0f * income) +
                        static_cast<float>(_TechApps.GetSize());
    _vIndustrialScore = score;
    return score;
}
