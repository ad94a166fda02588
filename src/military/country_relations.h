#pragma once

#include "country/country_db.h"

class CQZCountry;
class CQZWar;

// The country's relation tests that units and paths ask, by country number, over the
// country's diplomacy.

// The rebels are everyone's enemy.
inline constexpr CQZCountryID kRebels = 296;

// The country of the number, null when there is none.
CQZCountry* CountryByNumber(CQZCountryID number);
// The same, where number 0 is looked up too.
CQZCountry* CountryOf(CQZCountryID number);
// Never the country itself; always when either is the rebels; otherwise the at-war flag of
// country's relation toward other. No country (0) is nobody's enemy.
bool IsEnemyCountry(CQZCountryID country, CQZCountryID other);
// The same country, or one fighting on the same side of a war.
bool IsFriendCountry(CQZCountryID country, CQZCountryID other);
// The relation's allied or co-belligerent flag.
bool IsAlliedCountry(CQZCountryID country, CQZCountryID other);
// A war, not a colonial one, between the two sides.
bool IsAtFullWar(CQZCountryID country, CQZCountryID other);
// The relation's military access (naval access when naval).
bool HasAccessWith(CQZCountryID country, CQZCountryID other, bool naval = false);
bool IsPrimitiveCountry(CQZCountryID number);
// A computer country that no human controls: its armies board only their own agent's fleets.
bool BoardsOnlyItsAgentsFleets(CQZCountryID country);

// fort_level of the country; 0 for none.
int FortLevelOf(CQZCountryID country);
// Its entry in the control table is not 0 (0 is the computer).
bool IsHumanControlled(CQZCountryID country);
// For a country under human control, the game's difficulty minus 2; otherwise 0. The game's
// difficulty, not this machine's setting: every machine regains the same morale.
int GetDifficultyModifier(CQZCountryID country);

// The first war of the world's list in which the country takes part; null when none.
CQZWar* GetFirstWarOf(CQZCountryID country);
