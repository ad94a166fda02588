#include "country/country.h"

// Stand-in until the division permission tests land.
bool CQZCountry::HasModel(TARQDivisionType type, int model) const
{
    return type >= 0 && type < kDivisionTypes && _DivisionModels[type].Contains(model);
}
