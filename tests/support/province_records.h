#pragma once

#include "world/province.h"

#include <memory>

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

private:
    std::unique_ptr<CProvince[]> records_;
    CProvince* previous_ = nullptr;
};

} // namespace test_support
