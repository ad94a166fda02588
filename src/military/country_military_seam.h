#pragma once

#include "country/country_db.h"
#include "engine/object_id.h"

class CQZCountry;
class CQZWar;

// What the armed forces ask of issues still to come. (Stand-ins: the budget issue's
// CQZCountry::CanCreateLeader, the pops issue's population total,
// and the war's losses.)

// Whether the country may pay for a new leader: always, until the budget lands.
bool CanCreateLeaderSeam(const CQZCountry* country, bool general);
// The country's population total; set by tests until the pops keep it.
float CountryPopulation(const CQZCountry* country);
void SetCountryPopulationSeam(CQZCountryID country, float population);
// Adds to the country's entry of the war's losses.
void AddWarLosses(CQZWar* war, CQZCountryID country, float losses);

// The country of the number, or null.
CQZCountry* CountryOf(CQZCountryID number);
