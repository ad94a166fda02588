/*
 * Lets callers ask about countries by number instead of by object. Numbers are checked before the
 * country table is read, and questions about a pair go to the first country, so the answer is its
 * view of the second.
 */
#include "military/country_relations.h"

#include "ai/ai.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "military/diplomacy.h"
#include "military/war.h"

// Refuses 0, which CountryOf accepts, so the questions built on this treat country 0 as no
// country.
CQZCountry* CountryByNumber(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CQZCountry* CountryOf(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

bool IsEnemyCountry(CQZCountryID country, CQZCountryID other)
{
    if (country <= 0 || other <= 0 || country >= kCountryCount || other >= kCountryCount ||
        country == other)
        return false;
    // Rebels are enemies of every other valid number, whatever the relations say, so this comes
    // before the country is looked up.
    if (country == kRebels || other == kRebels)
        return true;
    const CQZCountry* self = CountryByNumber(country);
    return self != nullptr && self->IsEnemy(other);
}

bool IsFriendCountry(CQZCountryID country, CQZCountryID other)
{
    // The first number needs no upper check: CountryByNumber answers null for one too high, and an
    // equal pair is already bounded by the second.
    if (country <= 0 || other <= 0 || other >= kCountryCount)
        return false;
    if (country == other)
        return true;
    const CQZCountry* self = CountryByNumber(country);
    return self != nullptr && self->IsFriend(other);
}

bool IsAlliedCountry(CQZCountryID country, CQZCountryID other)
{
    const CQZCountry* self = CountryByNumber(country);
    return self != nullptr && other > 0 && other < kCountryCount && self->IsAllied(other);
}

bool IsAtFullWar(CQZCountryID country, CQZCountryID other)
{
    const CQZCountry* self = CountryByNumber(country);
    return self != nullptr && other > 0 && other < kCountryCount &&
           self->_pDiplomacy->AmIAtFullWarWith(other);
}

bool HasAccessWith(CQZCountryID country, CQZCountryID other, bool naval)
{
    const CQZCountry* self = CountryByNumber(country);
    if (self == nullptr || other <= 0 || other >= kCountryCount)
        return false;
    return naval ? self->_pDiplomacy->HasNavalAccessWith(other)
                 : self->_pDiplomacy->HasAccessWith(other);
}

bool IsPrimitiveCountry(CQZCountryID number)
{
    const CQZCountry* country = CountryByNumber(number);
    return country != nullptr && country->_bPrimitive;
}

int FortLevelOf(CQZCountryID number)
{
    const CQZCountry* country = CountryByNumber(number);
    return country != nullptr ? country->_nFortLevel : 0;
}

bool IsHumanControlled(CQZCountryID country)
{
    return country > 0 && country < kCountryCount && gCountryControl[country] != 0;
}

bool BoardsOnlyItsAgentsFleets(CQZCountryID country)
{
    const CQZCountry* self = CountryOf(country);
    if (self == nullptr || !self->IsAI())
        return false;
    const auto* ai = dynamic_cast<const CQZAI*>(self);
    // A computer country that is not a CQZAI counts as false, as does one whose agent is
    // controlled.
    return ai != nullptr && !ai->IsControlled();
}

int GetDifficultyModifier(CQZCountryID country)
{
    // Only human countries are shifted: difficulty 0 gives -2, 2 gives 0 and 4 gives 2.
    return IsHumanControlled(country) ? CQZGame::GetDifficulty() - 2 : 0;
}

// With several wars, the first in the global list's order is returned; entries that are not wars
// are skipped.
CQZWar* GetFirstWarOf(CQZCountryID country)
{
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = dynamic_cast<CQZWar*>(object);
        if (war != nullptr && war->HasMember(country))
            return war;
    }
    return nullptr;
}
