#include "world/province_control_seam.h"

#include "country/country.h"
#include "world/province.h"

namespace {

CQZCountry* CountryNumbered(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

void Move(CList<int> CQZCountry::*list, int32_t from, int32_t to, int province)
{
    if (CQZCountry* old = CountryNumbered(from))
        (old->*list).Remove(province);
    if (CQZCountry* next = CountryNumbered(to);
        next != nullptr && !(next->*list).Contains(province))
        (next->*list).Append(province);
}

} // namespace

void Conquer(CProvince& province, int32_t country)
{
    Move(&CQZCountry::_OwnedProvinces, province.GetOwner(), country, province.GetNumber());
    province.SetOwner(country);
    SetController(province, country);
}

void SetController(CProvince& province, int32_t country)
{
    Move(&CQZCountry::_ControlledProvinces, province.GetController(), country,
         province.GetNumber());
    province.InitController(country);
}
