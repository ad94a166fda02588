#include "country/country.h"
#include "engine/file.h"
#include "military/path.h"
#include "world/province.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kNavalFile = "map\\navaldist.tbl";
constexpr size_t kEntries = static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces;

float& Entry(int a, int b)
{
    return CProvince::_vNavalDistance[static_cast<size_t>(a) * kMaxNavalProvinces + b];
}

// The stored matrix, when the file is whole and was built for this naval count.
bool LoadStored()
{
    FILE* file = fopen_fixed(kNavalFile, "rb");
    if (file == nullptr)
        return false;
    int32_t count = 0;
    bool whole =
        std::fread(&count, sizeof count, 1, file) == 1 &&
        std::fread(CProvince::_vNavalDistance.data(), sizeof(float), kEntries, file) == kEntries;
    std::fclose(file);
    return whole && count == CProvince::_nNavalCount;
}

void Build()
{
    std::fill(CProvince::_vNavalDistance.begin(), CProvince::_vNavalDistance.end(), 0.0f);
    CQZSeaPath path;
    for (int from = 0; from < kProvinceCount; ++from) {
        CProvince* start = CProvince::GetProvince(from);
        if (start == nullptr || start->_nNavalIndex < 0)
            continue;
        const int a = start->_nNavalIndex;
        for (int to = 0; to < kProvinceCount; ++to) {
            CProvince* goal = CProvince::GetProvince(to);
            if (goal == nullptr || goal->_nNavalIndex < 0 || Entry(a, goal->_nNavalIndex) != 0)
                continue;
            if (!path.Find(nullptr, *start, *goal))
                continue;
            float length = 0;
            int previous = from;
            for (CProvince& step : path) {
                length += CQZCountry::GetDistance(previous, step.GetNumber());
                previous = step.GetNumber();
                if (step._nNavalIndex >= 0) {
                    Entry(a, step._nNavalIndex) = length;
                    Entry(step._nNavalIndex, a) = length;
                }
            }
            Entry(a, goal->_nNavalIndex) = length;
            Entry(goal->_nNavalIndex, a) = length;
        }
    }
}

void Store()
{
    CAtomicFile file(kNavalFile, "wb");
    const int32_t count = CProvince::_nNavalCount;
    if (file.Write(&count, sizeof count) &&
        file.Write(CProvince::_vNavalDistance.data(), kEntries * sizeof(float)))
        file.Commit();
}

} // namespace

std::vector<float> CProvince::_vNavalDistance;

void CProvince::LoadOrBuildNavalDistances()
{
    _vNavalDistance.assign(kEntries, 0.0f);
    if (LoadStored())
        return;
    Build();
    Store();
}

float CProvince::GetNavalDistance(int province) const
{
    const CProvince* other = GetProvince(province);
    if (other == nullptr || _nNavalIndex < 0 || other->_nNavalIndex < 0 ||
        _vNavalDistance.size() != kEntries)
        return 0.0f;
    return Entry(_nNavalIndex, other->_nNavalIndex);
}
