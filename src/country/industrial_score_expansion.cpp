// The expansion's industrial score.

#include "country/country.h"
#include "country/ledger.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>

namespace {

// Workforce number whose members count double in factories.
constexpr int kClerks = 4;

const CProvince* ProvinceOf(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

} // namespace

float CQZCountry::CalcIndustrialScore(bool withoutDebt)
{
    float factories = 0.0f;
    for (const auto& state : _States) {
        state->CalculateValues();
        for (const CBuilding* factory : state->_Factories) {
            if (factory->_bFrozen)
                continue;
            float workers = 0.0f;
            // The minimum applies before the doubling: a clerk pop of size 0.1 counts as 0.6.
            for (const CPop* pop : *factory)
                workers += std::max(0.3f, pop->_vSize) * (pop->_nWorkforce == kClerks ? 2 : 1);
            factories += workers * 25.0f * (state->_vInfrastructure + 0.1f);
        }
    }
    const CProvince* capital = ProvinceOf(_nCapital);
    float resources = 0.0f;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        float workers = 0.0f;
        for (const CPop* pop : *province->_pRGO)
            workers += pop->_vSize;
        // Workers on another continent count half; with no capital found, none are halved.
        if (capital != nullptr && province->_nContinent != capital->_nContinent)
            workers /= 2;
        const int type = province->_pRGO->_nType;
        const bool mine = type == 12 || type == 13 || type == 14 || type == 19;
        // Ten workers at infrastructure 0.95 yield 25 points in a mine and 2.5 elsewhere.
        resources += (province->GetInfrastructure() + 0.05f) * workers * (mine ? 2.5f : 0.25f);
    }
    const float production = factories + resources;
    // Literacy scales production only, not the half point per owned province.
    float score = production * _vLiteracy + 0.5f * static_cast<float>(_OwnedProvinces.GetSize());
    if (!withoutDebt) {
        const float income = _pLedger != nullptr ? _pLedger->GetTotalIncome() : 0.0f;
        // The floor keeps the divisor above zero when income is nil.
        score -= 10.0f * _vLoan / std::max(100.0f, 360.0f * income);
    }
    // Halving comes last, so it halves the debt's deduction too.
    if (_bPrimitive)
        score /= 2;
    // Stored whichever way the flag is set, so the field reflects the latest call.
    _vIndustrialScore = score;
    return score;
}
