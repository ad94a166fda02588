// The expansion's split of a land area that lost a province: the whole area is examined, and
// every part no longer connected to its first province becomes an area of the country.

#include "country/country.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <vector>

namespace {

CProvince* First(const CQZOwnerArea& area)
{
    auto head = area._Provinces.Head();
    return head ? *head : nullptr;
}

// Both sides of one border move by delta.
void Touch(CQZOwnerArea* a, CQZOwnerArea* b, int delta)
{
    a->ModifyNeighborCount(b, delta);
    b->ModifyNeighborCount(a, delta);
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

void CQZLandArea::TrySplit(CProvince*, CQZCountry* country)
{
    const int32_t controller = country != nullptr ? country->GetNumber() : 0;
    for (CProvince* member : _Provinces)
        member->_pOwnerArea = nullptr;
    std::vector<CProvince*> stack;
    // Marks (or moves) the connected part of the country's land around the start.
    auto flood = [&stack, controller](CProvince* start, CQZLandArea* into, CQZLandArea* from) {
        start->_pOwnerArea = into;
        if (into != from)
            into->_Provinces.Append(start);
        stack.push_back(start);
        while (!stack.empty()) {
            CProvince* here = stack.back();
            stack.pop_back();
            ForEachNeighbor(*here, [&](CProvince& next) {
                if (next._pOwnerArea == nullptr) {
                    if (next.GetController() != controller || !next.IsLand())
                        return;
                    next._pOwnerArea = into;
                    if (into != from)
                        into->_Provinces.Append(&next);
                    stack.push_back(&next);
                } else if (into != from && next._pOwnerArea != into) {
                    Touch(next._pOwnerArea, into, 1);
                    Touch(next._pOwnerArea, from, -1);
                }
            });
        }
    };
    flood(First(*this), this, this);
    bool moved = false;
    for (CProvince* member : _Provinces) {
        if (member->_pOwnerArea != nullptr)
            continue;
        auto* part = new CQZLandArea;
        flood(member, part, this);
        part->CalculateBestPort();
        part->CalculateValues();
        if (country != nullptr)
            country->AddLandArea(*part);
        moved = true;
    }
    if (moved) {
        // The parts that went are taken out in one pass, the rest keeping its order.
        CList<CProvince*> kept;
        for (CProvince* member : _Provinces) {
            if (member->_pOwnerArea == this)
                kept.Append(member);
        }
        _Provinces.RemoveAll();
        for (CProvince* member : kept)
            _Provinces.Append(member);
    }
}
