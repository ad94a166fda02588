#pragma once

#include "country/country_db.h"

#include <cstdint>

class CPalette;
class CQZCountry;
class CSprite;

// A country's unit counter colours: the palette's three 16-bit tables (normal, dark, bright).
struct CUnitPalette {
    uint32_t _Normal[256] = {};
    uint32_t _Dark[256] = {};
    uint32_t _Bright[256] = {};

    const uint32_t* Table(int variant) const
    {
        return variant == 1 ? _Dark : variant == 2 ? _Bright : _Normal;
    }
};

// What the screen shows of each country, made from the country's tag and its "db\country.csv"
// colours when first needed and made again once they change.
class CCountryView {
public:
    // "counter_<tag>.bmp" when the palette folder has it, else "counter.bmp"; null for a
    // country that has no tag yet.
    static CPalette* GetCounterPalette(const CQZCountry& country);
    // The flag strip of kFlagFrames pictures in the flag palette; empty for a country that has
    // no tag yet.
    static CSprite& GetFlagSprite(const CQZCountry& country);
    // The first palette of the table's row, with the second's entries 225 to 239, in the
    // screen's format; all 0 for a country without a row.
    static CUnitPalette GetUnitPalette(CQZCountryID number);
};
