#pragma once

#include "country/country.h"

// Stand-in for the computer opponents until they land: the computer's country.
class CQZAI : public CQZCountry {
public:
    explicit CQZAI(CQZCountryID number) : CQZCountry(number) {}
    bool IsAI() const override { return true; }
    // Frees all AI agents.
    static void TotalShutdown();
};
