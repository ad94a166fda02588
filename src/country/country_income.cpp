#include "country/country.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/workforce.h"

#include <algorithm>

void CQZCountry::CalcPopSize()
{
    std::fill(std::begin(_vPopulation), std::end(_vPopulation), 0.0f);
    std::fill(std::begin(_vWeightedPopulation), std::end(_vWeightedPopulation), 0.0f);
    _vTotalPopulation = 0;
    _vAcceptedPopulation = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            const int type = pop->_nWorkforce;
            if (type < 0 || type >= kWorkforceTypes)
                continue;
            _vPopulation[type] += pop->_vSize;
            _vWeightedPopulation[type] += pop->GetWeightedSize(this);
            _vTotalPopulation += pop->_vSize;
            if (AcceptsCulture(pop->_nCulture))
                _vAcceptedPopulation += pop->_vSize;
        }
    }
}

namespace {
// The ruling party's policy of a kind, or -1 for a computer country, whose sliders keep the
// default limits.
int SliderPolicy(const CQZCountry& country, int kind)
{
    return country.IsComputerControlled() ? -1 : country.GetRulingPolicy(kind);
}
} // namespace

float CQZCountry::GetMinTax() const
{
    const int economy = SliderPolicy(*this, 0);
    return economy == 2 ? 0.2f : economy == 3 ? 0.5f : 0.0f;
}

float CQZCountry::GetMaxTax() const
{
    return SliderPolicy(*this, 0) == 0 ? 0.5f : 1.0f;
}

float CQZCountry::GetMinSocial() const
{
    switch (SliderPolicy(*this, 0)) {
    case 1:
        return 0.1f;
    case 2:
        return 0.2f;
    case 3:
        return 0.3f;
    default:
        return 0.0f;
    }
}

float CQZCountry::GetMaxSocial() const
{
    const int economy = SliderPolicy(*this, 0);
    return economy == 0 ? 0.5f : economy == 1 ? 0.8f : 1.0f;
}

float CQZCountry::GetMinDefense() const
{
    const int war = SliderPolicy(*this, 4);
    return war == 14 ? 0.3f : war == 15 ? 0.1f : 0.0f;
}

float CQZCountry::GetMaxDefense() const
{
    const int war = SliderPolicy(*this, 4);
    return war == 16 ? 0.8f : war == 17 ? 0.5f : 1.0f;
}

float CQZCountry::GetMinTariffs() const
{
    return SliderPolicy(*this, 1) == 5 ? -0.25f : -1.0f;
}

float CQZCountry::GetMaxTariffs() const
{
    return SliderPolicy(*this, 1) == 4 ? 0.25f : 1.0f;
}

void CQZCountry::LimitSliders()
{
    // The maximum first, then the minimum.
    auto limit = [](float& value, float low, float high) {
        value = std::max(std::min(value, high), low);
    };
    for (float* tax : {&_vRichTax, &_vMiddleTax, &_vPoorTax})
        limit(*tax, GetMinTax(), GetMaxTax());
    limit(_vSocial, GetMinSocial(), GetMaxSocial());
    limit(_vDefense, GetMinDefense(), GetMaxDefense());
    limit(_vTariff, GetMinTariffs(), GetMaxTariffs());
    limit(_vPolice, 0.0f, 1.0f);
    limit(_vEducation, 0.0f, 1.0f);
}

float CQZCountry::CalcMonthlyRP(float factor)
{
    float sum = 0.0f;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops)
            sum += pop->GetRPGain(this);
    }
    if (_vAcceptedPopulation != 0)
        sum /= _vAcceptedPopulation;
    return sum * factor;
}

float CQZCountry::GetTechSizeMod()
{
    if (_vMonthlyRP == 0)
        _vMonthlyRP = CalcMonthlyRP(1.0f);
    const float rp = _vMonthlyRP;
    float mod = 1.0f;
    if (rp >= 8)
        mod = 0.75f;
    else if (rp >= 4)
        mod = 0.8333333f;
    else if (rp >= 2.5f)
        mod = 0.9166667f;
    else if (rp >= 1)
        mod = 1.0f;
    else if (rp > 0.8f)
        mod = 1.0833334f;
    else if (rp > 0.4f)
        mod = 1.1666666f;
    return _bPrimitive ? mod * 2 : mod;
}
