#pragma once

#include "country/country.h"

#include <cstdint>

// Stand-in for the computer opponents until they land: the computer's country.
class CQZAI : public CQZCountry {
public:
    explicit CQZAI(CQZCountryID number) : CQZCountry(number) {}
    bool IsAI() const override { return true; }
    // Frees all AI agents.
    static void TotalShutdown();
};

// The AI router's notice that a leader arrived (notification 28, with the country and the
// leader's category).
void LeaderArrivedSeam(int32_t country, int32_t category);
