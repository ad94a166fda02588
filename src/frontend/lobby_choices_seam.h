#pragma once

#include <cstdint>

// Stand-in for the lobby's record of country choices until the lobby pages land: its country
// choice per position of a scenario's playable nations (0 = no other choice).
class CFrontEnd {
public:
    static constexpr int kPositions = 297;
    static int32_t _CurrentCountries[kPositions];
};
