#pragma once

#include <cstdint>
#include <vector>

// Stand-ins for what the map modes ask of the countries, the provinces, the armed forces and
// the local player until those land. An empty hook answers false or 0. Tests set them.
struct CMapModeQueries {
    // Relations of country c towards o: war, friend, the other alliance flag.
    bool (*atWar)(int32_t c, int32_t o) = nullptr;
    bool (*isFriend)(int32_t c, int32_t o) = nullptr;
    bool (*isOtherAlliance)(int32_t c, int32_t o) = nullptr;
    // o is a dominion or a satellite whose overlord is c.
    bool (*isVassalOf)(int32_t o, int32_t c) = nullptr;
    // The player places a development or division that may deploy in the province.
    bool (*canDeploy)(int32_t player, int province) = nullptr;
    // The colonising tests; the range test also yields a distance.
    bool (*colonyLifeRating)(int32_t player, int province) = nullptr;
    bool (*colonyRange)(int32_t player, int province, float* distance) = nullptr;
    // The country's highest railroad level.
    int (*maxRailroad)(int32_t country) = nullptr;
    float (*revoltRisk)(int province) = nullptr;
    // Pops working in the province's resource building; -1 without one.
    int (*resourceWorkers)(int province) = nullptr;
    // The province's state (0 for none), the state's factory count, its capital.
    int (*stateOf)(int province) = nullptr;
    int (*stateFactories)(int state) = nullptr;
    bool (*isStateCapital)(int province) = nullptr;
    // The owner in the chosen scenario's start data; the world state's list of a country.
    int32_t (*scenarioOwner)(int province) = nullptr;
    std::vector<int> (*countryProvinces)(int32_t country) = nullptr;
    // The local player's side-panel state.
    int playerState = 0;
};

extern CMapModeQueries gMapModeQueries;
