#pragma once

#include "engine/list.h"

#include <cstdint>

// Country tags by country number: the least the script language needs of the country database.
// (Stand-in until the countries land.)

// A country number: 0 no country, 1-194 the historical countries, 195 "MIN", 196-295 the
// countries made in play ("U00"-"U99"), 296 the rebels ("REB").
using CQZCountryID = int32_t;

inline constexpr int kCountryCount = 297;

// The tag of every country number.
extern const char* const kCountryTags[kCountryCount];

class CCountryDB {
public:
    // The number of a tag, letter case ignored; 0 when no country has it.
    static CQZCountryID TagToID(const char* tag);
    // The tag of a number; "MIN" for a number no country has.
    static const char* IDToTag(CQZCountryID number);
    // The displayed name of a number: the text of its tag in the text table.
    static const char* IDToName(CQZCountryID number);
};

// A list of country numbers.
class CQZCountryList : public CList<CQZCountryID> {};
