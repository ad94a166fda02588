#pragma once

#include <cstdint>
#include <vector>

// Stand-in for what the mini-map's dots ask of the armed forces until units and battles land:
// where a country's land units, troop-carrying ships and ships stand, and where battles are
// fought. An empty hook answers nothing.
struct CUnitMapQueries {
    std::vector<int> (*landUnitProvinces)(int32_t country) = nullptr;
    std::vector<int> (*troopShipProvinces)(int32_t country) = nullptr;
    std::vector<int> (*navalUnitProvinces)(int32_t country) = nullptr;
    bool (*battleIn)(int province) = nullptr;
};

extern CUnitMapQueries gUnitMapQueries;
