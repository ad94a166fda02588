#pragma once

#include <cstdint>

// Stand-in for the front end until it lands: its country choice per position of a scenario's
// playable nations (0 = no other choice).
class CFrontEnd {
public:
    static constexpr int kPositions = 297;
    static int32_t _CurrentCountries[kPositions];
};
