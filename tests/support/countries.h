#pragma once

#include "country/country.h"

namespace test_support {

// Frees the countries that reading made where no game's object list owns them.
inline void DeleteCountries()
{
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
}

} // namespace test_support
