#pragma once

#include "world/province.h"

#include <memory>
#include <vector>

namespace test_support {

// Province records as the table leaves them when every row holds only its number: the defaults,
// the number, no neighbours. The records are the world's while the object lives.
class ProvinceRecords {
public:
    ProvinceRecords() : records_(std::make_unique<CProvince[]>(CProvince::kRecords))
    {
        previous_ = CProvince::_pRecords;
        CProvince::_pRecords = records_.get();
        for (int i = 0; i < kProvinceCount; ++i) {
            records_[i].InitData();
            records_[i]._nNumber = i;
        }
    }
    ~ProvinceRecords()
    {
        for (int i = 0; i < CProvince::kRecords; ++i)
            records_[i].Cleanup();
        CProvince::_pRecords = previous_;
    }
    ProvinceRecords(const ProvinceRecords&) = delete;
    ProvinceRecords& operator=(const ProvinceRecords&) = delete;

    CProvince& operator[](int number) { return records_[number]; }

    // Provinces 1 to `count` in a row: each borders the one before it and the one after it.
    void LinkInARow(int count);

private:
    std::unique_ptr<CProvince[]> records_;
    CProvince* previous_ = nullptr;
};

// The province's neighbours, in the order of the map's table.
inline void SetNeighbours(CProvince& province, const std::vector<Adjacent>& entries)
{
    const int n = static_cast<int>(entries.size());
    province.SetNeighborTable(std::make_unique<Adjacent[]>(static_cast<size_t>(n)), n, n);
    for (int i = 0; i < n; ++i)
        province.SetNeighbor(i, entries[static_cast<size_t>(i)]);
}

inline void ProvinceRecords::LinkInARow(int count)
{
    for (int number = 1; number <= count; ++number) {
        std::vector<Adjacent> entries;
        if (number > 1)
            entries.push_back({number - 1, 0, 0});
        if (number < count)
            entries.push_back({number + 1, 0, 0});
        SetNeighbours(records_[number], entries);
    }
}

} // namespace test_support
