/*
 * Moves a province between countries while keeping its owner and controller numbers in step with
 * the countries' lists of owned and controlled provinces. Conquest settles the owner first and
 * then goes through the change of control, which also tells the land areas. A separate query
 * answers which country should hold a province that a given country is occupying, and changes
 * nothing.
 */
#include "country/country.h"
#include "world/owner_area.h"
#include "world/province.h"

// Stand-ins until the province's day lands: the change of control and of ownership, without
// its messages, map marks and notices.
namespace {

// An out-of-range number or an empty slot gives null, and the callers then leave that side's list
// alone.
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
    // Comes last, when the number and both lists already show the new controller; either country
    // may be null.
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
    // Runs even when the owner stays the same, so a country that conquers its own occupied
    // province gets control back.
    SetController(country);
}

CQZCountry* CProvince::GetBestOccupier(CQZCountry* country) const
{
    CQZCountry* owner = Live(_nOwner);
    if (owner == nullptr || country == nullptr)
        return owner;
    const int32_t c = country->GetNumber();
    CQZCountry* best = nullptr;
    // A neighbour with an owner that the country already controls settles the search in its
    // favour.
    for (int i = 0; i < _nNeighborCount && best == nullptr; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->_nOwner != 0 && next->_nController == c)
            best = country;
    }
    if (best == nullptr) {
        int count = 0;
        for (int i = 0; i < _nNeighborCount; ++i) {
            const CProvince* next = GetProvince(_pNeighbors[i].province);
            if (next == nullptr || next->_nOwner == 0)
                continue;
            if (next->_nOwner == c && next->_nController == c) {
                best = country;
                continue;
            }
            // Otherwise an ally that holds a neighbour and is an enemy of the present controller
            // may take it. The one with the most controlled provinces wins: 30 beats 12, and on a
            // tie the first neighbour's holder stays.
            CQZCountry* holder = Live(next->_nController);
            if (holder != nullptr && country->IsAllied(holder->GetNumber()) &&
                holder->IsEnemy(_nController) && holder->_ControlledProvinces.GetSize() > count) {
                best = holder;
                count = holder->_ControlledProvinces.GetSize();
            }
        }
        if (best == nullptr)
            best = country;
    }
    if (c == _nOwner)
        best = country;
    // Outranks the search above: an ally's province goes back to its owner, whoever took it.
    if (country->IsAllied(_nOwner))
        return owner;
    CQZCountry* controller = Live(_nController);
    // Only a controller that is the country's enemy loses the province; otherwise the present
    // controller is the answer.
    if (controller != nullptr && controller->IsEnemy(c))
        return best;
    return controller;
}
