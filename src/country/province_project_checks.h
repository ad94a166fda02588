/*
 * Gives the project tests look-ups that accept numbers and records that may be missing. A number
 * out of range, or 0, gives null or a prestige of 0 instead of indexing a table, and a province
 * without a port has harbour level 0.
 */
#pragma once

// What both editions' tests of a province project look up.

#include "country/country.h"
#include "engine/global.h"
#include "military/war.h"
#include "world/port.h"
#include "world/province.h"

namespace project_checks {

inline const CProvince* ProvinceNumbered(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

inline float PrestigeOf(int32_t number)
{
    const CQZCountry* country =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    return country != nullptr ? country->_vPrestige : 0.0f;
}

// A colony-stop treaty keeps the country off the continent.
inline bool StoppedOn(int32_t country, int continent)
{
    for (const CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = dynamic_cast<const CQZTreaty*>(object);
        // Only the treaty's second country is held back, and the cast passes over other kinds of
        // object.
        if (treaty != nullptr && treaty->_nType == kTreatyColonyStop &&
            treaty->_nSecond == country && treaty->_nContinent == continent)
            return true;
    }
    return false;
}

inline int HarbourLevel(const CProvince& province)
{
    return province._pPort != nullptr ? province._pPort->GetLevel() : 0;
}

} // namespace project_checks
