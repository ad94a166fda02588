/*
 * Keeps a population figure for each country number, set from outside and zeroed on reset, beside
 * a leader check that is always true and a war losses call that does nothing.
 */
#include "military/country_military_seam.h"

#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "military/war.h"

namespace {

float gPopulation[kCountryCount] = {};

const CResetRegistration kReset(ResetStage::kValues, "country population seam", [] {
    for (float& population : gPopulation)
        population = 0.0f;
});

} // namespace

bool CanCreateLeaderSeam(const CQZCountry*, bool)
{
    return true;
}

float CountryPopulation(const CQZCountry* country)
{
    // A null country is read as number 0, so it gets whatever was set for country 0.
    const CQZCountryID number = country != nullptr ? country->GetNumber() : 0;
    return number >= 0 && number < kCountryCount ? gPopulation[number] : 0.0f;
}

void SetCountryPopulationSeam(CQZCountryID country, float population)
{
    if (country >= 0 && country < kCountryCount)
        gPopulation[country] = population;
}

void AddWarLosses(CQZWar*, CQZCountryID, float) {}

CQZCountry* CountryOf(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}
