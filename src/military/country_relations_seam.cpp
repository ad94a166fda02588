/*
 * Answers enemy, access and supply questions by country number, and keeps the values that units
 * read for each country. IsEnemyCountry reads the at-war flag from the first country's relation
 * toward the second, and CountryHaveAccess builds on it for the canal guards. The unit values live
 * in one table that a registered reset returns to its defaults; GetDifficultyModifier reads the
 * human-control mark from it through UnitValuesOf.
 */
#include "military/country_relations_seam.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "military/war.h"
#include "world/province.h"

bool IsEnemyCountry(CQZCountryID country, CQZCountryID other)
{
    if (country <= 0 || other <= 0 || country >= kCountryCount || other >= kCountryCount ||
        country == other)
        return false;
    if (country == kRebels || other == kRebels)
        return true;
    CQZCountry* self = CQZCountry::_pCountry[country];
    return self != nullptr && self->GetRelation(other)._bAtWar;
}

namespace {

struct Canal {
    int canal;
    int guard;
};
constexpr Canal kCanals[] = {{1002, 1322}, {1723, 1735}};

} // namespace

bool CountryHaveAccess(CQZCountryID country, CProvince& province, bool)
{
    // A listed canal is decided here alone and never reaches the land and port tests. Canal 1002
    // opens when its _bCanal is set and the controller of 1322 is no enemy of the country; a guard
    // province that is not found blocks nobody.
    for (const Canal& canal : kCanals) {
        if (province.GetNumber() != canal.canal)
            continue;
        const CProvince* guard = CProvince::GetProvince(canal.guard);
        return province._bCanal &&
               (guard == nullptr || !IsEnemyCountry(guard->GetController(), country));
    }
    if (!province.IsLand())
        return true;
    if (province.GetController() != 0)
        return province.GetController() == country || province.GetOwner() == 0;
    if (province._pPort) {
        const CQZCountryID claimant = province._nClaimant;
        return claimant > 0 && claimant < kCountryCount &&
               CQZCountry::_pCountry[claimant] != nullptr;
    }
    return true;
}

namespace {

// The extra last slot is shared by every number outside the range, so UnitValuesOf can return a
// reference for any input.
CountryUnitValues gUnitValues[kCountryCount + 1];

const CResetRegistration kResetUnitValues(ResetStage::kValues, "country unit values", [] {
    for (CountryUnitValues& values : gUnitValues)
        values = CountryUnitValues();
});

} // namespace

CountryUnitValues& UnitValuesOf(CQZCountryID country)
{
    return gUnitValues[country >= 0 && country < kCountryCount ? country : kCountryCount];
}

int GetDifficultyModifier(CQZCountryID country)
{
    return UnitValuesOf(country).humanControlled ? CQZGame::GetDifficulty() - 2 : 0;
}

bool IsProvinceSupplyForUs(CQZCountryID country, const CProvince& province)
{
    return (country != 0 &&
            (province.GetOwner() == country || province.GetController() == country)) ||
           province.GetLandFortressLevel() > 3;
}

CQZWar* GetFirstWarOf(CQZCountryID country)
{
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = dynamic_cast<CQZWar*>(object);
        if (war != nullptr && war->HasMember(country))
            return war;
    }
    return nullptr;
}
