#include "world/province.h"

// Stand-in until the matrix's rebuild is fast enough for every start-up: an empty matrix.
void CProvince::CalcNavalDistances()
{
    _vNavalDistance.assign(static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces, 0.0f);
}
