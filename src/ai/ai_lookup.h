#pragma once

// The small look-ups the computer opponents' agents share: a province, country or land area
// by number, a country's AI preferences, and a list copied before a walk that may change it.

#include "country/country.h"
#include "engine/list.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace ai_lookup {

// How far ahead a walk over objects lying apart in memory asks for the next ones.
constexpr size_t kPrefetchAhead = 6;

inline CProvince* ProvinceOf(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

inline CQZCountry* CountryOf(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

inline CQZLandArea* LandAreaOf(const CProvince* province)
{
    return province == nullptr || province->_pOwnerArea == nullptr
               ? nullptr
               : province->_pOwnerArea->GetLandArea();
}

inline CQZLandArea* LandAreaOf(const CProvince& province)
{
    return LandAreaOf(&province);
}

// The country's AI file, or the defaults for a country without one.
inline const CQZPreferences& PrefsOf(const CQZCountry& country)
{
    static const CQZPreferences kDefaults;
    return country._pAI != nullptr ? *country._pAI : kDefaults;
}

// A share, ratio or multiplier of the AI files: a negative or non-finite one falls back to the
// default.
inline float Sane(float value, float fallback)
{
    return std::isfinite(value) && value >= 0.0f ? value : fallback;
}

// The list as it stands, for a walk whose steps may add to it or take from it.
template <class T>
std::vector<T> Copy(const CList<T>& list)
{
    std::vector<T> copy;
    copy.reserve(static_cast<size_t>(list.GetSize()));
    for (T value : list)
        copy.push_back(value);
    return copy;
}

// The same into a kept vector, for a walk that runs often.
template <class T>
std::vector<T>& CopyInto(const CList<T>& list, std::vector<T>& copy)
{
    copy.clear();
    for (T value : list)
        copy.push_back(value);
    return copy;
}

} // namespace ai_lookup
