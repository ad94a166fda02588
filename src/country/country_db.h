#pragma once

#include "engine/list.h"

#include <cstdint>

// The fixed list of country numbers and tags, with what "db\country.csv" adds per country.

// A country number: 0 no country, 1-194 the historical countries, 195 "MIN", 196-295 the
// countries made in play ("U00"-"U99"), 296 the rebels ("REB").
using CQZCountryID = int32_t;

inline constexpr int kCountryCount = 297;
// The rebels' country number.
inline constexpr int32_t kRebelCountry = 296;

// The tag of every country number.
extern const char* const kCountryTags[kCountryCount];

class CExcelParse;

class CCountryDB {
public:
    CCountryDB() = default;
    CCountryDB(const char* tag, CQZCountryID number);

    // Reads "db\country.csv"; any data error stops the program with "Error in DB".
    static void Init();
    // Reads the rows of an opened table (header first).
    static void Read(CExcelParse& table);

    // The colour index of a colour name, letter case ignored; 18 for an unknown name.
    static int GetColor(const char* name);
    // The red, green and blue of a colour index; black outside the table.
    static void GetRGB(int index, int& r, int& g, int& b);

    // The number of a tag, letter case ignored; 0 when no country has it.
    static CQZCountryID TagToID(const char* tag);
    // The tag of a number; "MIN" for a number no country has.
    static const char* IDToTag(CQZCountryID number);
    // The displayed name of a number: the text of its tag in the text table.
    static const char* IDToName(CQZCountryID number);

    // The file data of a country number; the record of 0 for a number outside 0 to 296.
    static const CCountryDB& Get(CQZCountryID number);

    char _szTag[256] = {};
    CQZCountryID _nNumber = 0;
    int _nColor = 0;
    CQZCountryID _nLeaderNames = 30;
    CQZCountryID _nUnitNationality = 0;
    // The unit counters' palettes by name, without ".bmp": the first, and the second whose
    // entries 225 to 239 replace the first's. Set once the table has a row for the country.
    char _szPalette[256] = {};
    char _szPalette2[256] = {};
    bool _bHasPalettes = false;
    int _nCapitalFrame = 0;
    int _nPortraitFrame = 0;
};

// A list of country numbers.
class CQZCountryList : public CList<CQZCountryID> {};
