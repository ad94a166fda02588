#pragma once

#include "country/country_db.h"

// The country's relation tests that units and paths ask, over the relations that the country
// keeps so far. (Stand-in until the country's diplomacy lands: it answers them itself.)

// The rebels are everyone's enemy.
inline constexpr CQZCountryID kRebels = 296;

// Never the country itself; always when either is the rebels; otherwise the at-war flag of
// country's relation toward other. No country (0) is nobody's enemy.
bool IsEnemyCountry(CQZCountryID country, CQZCountryID other);
// The same country. (Fighting on the same side of a war comes with the war flags.)
inline bool IsFriendCountry(CQZCountryID country, CQZCountryID other)
{
    return country > 0 && country == other;
}

class CProvince;

// The country's right to enter a province with its armies, or with its fleets when naval.
// (Access and alliances come with the relation flags: until then only control opens a
// controlled province of someone else.)
bool CountryHaveAccess(CQZCountryID country, CProvince& province, bool naval);

// The country values that units read. (Stand-in until the countries land: kept here by
// country number, all zero at the start of a game.)
struct CountryUnitValues {
    int fortLevel = 0; // fort_level, 0 to 6
    bool humanControlled = false;
    bool atFullWar = false;  // the full-war flag of its diplomacy
    float numberOfPops = 0;  // GetNumberOfPops
    float warExhaustion = 0; // kept within 0 to 10
};
// The values of a country number; a number outside 0-296 gets a spare set.
CountryUnitValues& UnitValuesOf(CQZCountryID country);

// For a country under human control, the game's difficulty minus 2; otherwise 0.
int GetDifficultyModifier(CQZCountryID country);

// The province supplies the country's armies. (Stand-in until the owner areas land: a
// province the country owns or controls, or one with a land fort above level 3.)
bool IsProvinceSupplyForUs(CQZCountryID country, const CProvince& province);

class CQZWar;
// The first war of the world's list in which the country takes part; null when none.
CQZWar* GetFirstWarOf(CQZCountryID country);
