#pragma once

#include "country/country.h"
#include "engine/list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The country's owned and controlled provinces in list order, side by side: a walk over them
// reads no list nodes. Copied again once the list has changed; valid until the list changes or
// the next call for the same country and list.
const std::vector<int>& OwnedRow(const CQZCountry& country);
const std::vector<int>& ControlledRow(const CQZCountry& country);

// The same as `for (int number : list) visit(number, ahead);` over a row made of that list, with
// `ahead(k)` the number k places further on, or 0 past the end. A visit that changes the list
// hands the walk back to the list, after the number just visited, as the list's own walk goes on.
template <class Visit>
void ForEachProvince(const CList<int>& list, const std::vector<int>& row, Visit&& visit)
{
    const uint64_t stamp = list.GetStamp();
    const std::size_t count = row.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int number = row[i];
        auto ahead = [&row, i](std::size_t k) { return i + k < row.size() ? row[i + k] : 0; };
        visit(number, ahead);
        if (list.GetStamp() == stamp)
            continue;
        // The row may have been copied again: only the list is read from here on.
        auto it = list.Find(number);
        if (!it)
            return;
        auto none = [](std::size_t) { return 0; };
        for (++it; it; ++it)
            visit(*it, none);
        return;
    }
}
