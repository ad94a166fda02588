// The expansion keeps the reforms' monthly cost: it is refreshed at game start, when a country
// is made or enumerated, at the end of each country's day and when the budget window closes.

#include "country/country.h"

void CQZCountry::CalcMonthlyReformsCost()
{
    _vMonthlyReformsCost = GetMonthlyReformsCost();
}

float CQZCountry::GetSocialBaseCost() const
{
    return 2.0f * _vMonthlyReformsCost;
}
