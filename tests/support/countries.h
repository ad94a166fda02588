#pragma once

#include "country/country.h"
#include "engine/global.h"

namespace test_support {

// Frees the countries that reading made where no game's object list owns them.
inline void DeleteCountries()
{
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
}

// Deletes the game's peace offers, wars, alliances and treaties.
inline void DeleteDiplomacy()
{
    for (CQZObjectList* list :
         {&gGlobal._PeaceOffers, &gGlobal._Wars, &gGlobal._Alliances, &gGlobal._Treaties})
        for (auto it = list->Head(); it;) {
            CQZObj* object = *it++;
            list->Delete(object);
        }
}

} // namespace test_support
