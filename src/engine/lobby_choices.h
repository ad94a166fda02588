#pragma once

#include <cstdint>

// The lobby's record of country choices, which every machine's scenario reads: its country
// choice per position of a scenario's playable nations (0 = no other choice). The scenario panel
// writes it where it moves a nation and empties it when a file is chosen.
class CFrontEnd {
public:
    static constexpr int kPositions = 297;
    static int32_t _CurrentCountries[kPositions];
};
