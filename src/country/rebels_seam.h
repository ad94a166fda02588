#pragma once

#include "country/country.h"

// The rebel country. Stand-in until the revolts land.
class CQZRebels : public CQZCountry {
public:
    explicit CQZRebels(CQZCountryID number) : CQZCountry(number) {}
};
