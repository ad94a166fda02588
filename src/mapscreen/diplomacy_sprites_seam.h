#pragma once

#include "country/country_db.h"

// The markers that the diplomacy map shows for a country. Stand-in until the main game screen
// lands.
class CQZDiplomacySprites {
public:
    void Init(CQZCountryID number) { _nCountry = number; }
    CQZCountryID _nCountry = 0;
};
