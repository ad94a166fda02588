#pragma once

#include "country/country_db.h"

// The markers that the diplomacy map shows for a country: all the game needs of them is the
// number they were made for.
class CQZDiplomacySprites {
public:
    void Init(CQZCountryID number) { _nCountry = number; }
    CQZCountryID _nCountry = 0;
};

// The markers of the country with that number (0 to 296).
inline CQZDiplomacySprites& DiplomacySpritesOf(CQZCountryID number)
{
    static CQZDiplomacySprites sprites[kCountryCount];
    return sprites[number >= 0 && number < kCountryCount ? number : 0];
}
