#pragma once

#include "country/country.h"
#include "world/province.h"

#include <vector>

namespace test_support {

// Hands every land province that nobody controls to one of the existing countries, by its
// static area, so that the whole map is held in areas of realistic shape. Answers the
// countries, in number order; the rebels are left out.
inline std::vector<int> HandOutLand()
{
    std::vector<int> countries;
    for (int number = 1; number < kCountryCount - 1; ++number) {
        if (CQZCountry::_pCountry[number] != nullptr)
            countries.push_back(number);
    }
    if (countries.empty())
        return countries;
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (!province->IsLand() || province->GetController() != 0)
            continue;
        const int country = countries[static_cast<size_t>(province->_nArea) % countries.size()];
        province->InitController(country);
        CQZCountry::_pCountry[country]->_ControlledProvinces.Append(number);
    }
    return countries;
}

} // namespace test_support
