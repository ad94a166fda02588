// The base edition's split of a land area that lost a province: only the province's neighbours
// are placed again, each back in the old area, in an area of the country it touches, or in a new
// one.

#include "country/country.h"
#include "world/owner_area.h"
#include "world/province.h"

namespace {

bool ControlledLand(const CProvince& province, const CQZCountry& country)
{
    return province.IsLand() && province.GetController() == country.GetNumber();
}

template <class Visit>
void ForEachNeighbor(const CProvince& province, Visit visit)
{
    for (int i = 0; i < province._nNeighborCount; ++i) {
        if (CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province))
            visit(*next);
    }
}

} // namespace

CQZOwnerArea* CQZOwnerArea::GetAdjacentArea(CProvince& province, CQZCountry& country)
{
    for (int i = 0; i < province._nNeighborCount; ++i) {
        CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province);
        if (next != nullptr && next->_pOwnerArea != nullptr && ControlledLand(*next, country))
            return next->_pOwnerArea;
    }
    return nullptr;
}

void CQZLandArea::Spread(CQZLandArea& target, CProvince& province, CQZCountry&)
{
    if (&target != this) {
        RemoveProvince(&province);
        target.AddProvince(&province);
    }
    province._pOwnerArea = &target;
    target.CalculateBestPort();
    if (&target == this)
        return;
    ForEachNeighbor(province, [&target](CProvince& next) {
        CQZOwnerArea* other = next._pOwnerArea;
        if (other == nullptr || other == &target)
            return;
        target.ModifyNeighborCount(other, 1);
        other->ModifyNeighborCount(&target, 1);
        other->CalculateBestPort();
        other->CalculateValues();
    });
}

void CQZLandArea::TrySplit(CProvince* lost, CQZCountry* country)
{
    if (lost == nullptr || country == nullptr)
        return;
    int cleared = 0;
    ForEachNeighbor(*lost, [&](CProvince& next) {
        if (ControlledLand(next, *country)) {
            next._pOwnerArea = nullptr;
            ++cleared;
        }
    });
    // Back to this area: what still touches it, and every neighbour when the area is made of
    // nothing else (neither count changes during this pass).
    ForEachNeighbor(*lost, [&](CProvince& next) {
        if (!ControlledLand(next, *country) || next._pOwnerArea != nullptr)
            return;
        CQZOwnerArea* adjacent = GetAdjacentArea(next, *country);
        if (adjacent == this || (adjacent == nullptr && cleared == GetNumberOfProvinces()))
            Spread(*this, next, *country);
    });
    // The rest joins the country's area it touches, which may be one founded by an earlier
    // neighbour, or founds one.
    ForEachNeighbor(*lost, [&](CProvince& next) {
        if (!ControlledLand(next, *country) || next._pOwnerArea != nullptr)
            return;
        CQZOwnerArea* adjacent = GetAdjacentArea(next, *country);
        CQZLandArea* founded = nullptr;
        if (adjacent == nullptr) {
            founded = new CQZLandArea;
            adjacent = founded;
        }
        CQZLandArea* target = adjacent->GetLandArea();
        if (target == nullptr)
            return;
        Spread(*target, next, *country);
        if (founded == nullptr)
            return;
        // Production reads the values of every area; a new one has them from the start.
        founded->CalculateValues();
        const CQZNeighborAreaList borders = founded->_Neighbors;
        for (const CQZNeighborArea& entry : borders) {
            ModifyNeighborCount(entry.area, -entry.count);
            entry.area->ModifyNeighborCount(this, -entry.count);
        }
        country->AddLandArea(*founded);
    });
}
