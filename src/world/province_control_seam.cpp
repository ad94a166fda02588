#include "country/country.h"
#include "world/owner_area.h"
#include "world/province.h"

// Stand-ins until the province's day lands: the change of control and of ownership, without
// its messages, map marks and notices.
namespace {

CQZCountry* Live(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

void CProvince::SetController(int32_t country)
{
    if (country == _nController)
        return;
    CQZCountry* old = Live(_nController);
    if (old != nullptr)
        old->_ControlledProvinces.Remove(_nNumber);
    _nController = country;
    CQZCountry* now = Live(country);
    if (now != nullptr && !now->_ControlledProvinces.Contains(_nNumber))
        now->_ControlledProvinces.Append(_nNumber);
    CQZLandArea::NotifyOwnerChanged(this, now, old);
}

void CProvince::Conquer(int32_t country)
{
    if (country != _nOwner) {
        if (CQZCountry* old = Live(_nOwner))
            old->_OwnedProvinces.Remove(_nNumber);
        _nOwner = country;
        if (CQZCountry* now = Live(country);
            now != nullptr && !now->_OwnedProvinces.Contains(_nNumber))
            now->_OwnedProvinces.Append(_nNumber);
    }
    SetController(country);
}
