#pragma once

// The full-size sample world as the day benchmarks read it.
#include "script/parser.h"
#include "script/stand_ins.h"
#include "world/province.h"

#include <vector>

namespace bench_world {

inline void LoadFullWorld()
{
    standin::World().Clear();
    CQZParser parser("scenarios\\data\\full_world.qzg", "r");
    parser.Parse();
}

// The provinces with pops, by number: the land the benchmarks share out among their countries.
inline std::vector<CProvince*> LandProvinces()
{
    std::vector<CProvince*> land;
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (!province->_Pops.IsEmpty())
            land.push_back(province);
    }
    return land;
}

} // namespace bench_world
