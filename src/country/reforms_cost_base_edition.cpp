// The base edition keeps no reforms' cost: each question computes it from the reforms of the
// moment.

#include "country/country.h"

void CQZCountry::CalcMonthlyReformsCost() {}

float CQZCountry::GetSocialBaseCost() const
{
    return 2.0f * GetMonthlyReformsCost();
}
