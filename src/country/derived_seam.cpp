#include "country/country.h"

// Stand-in until the derived values land: only the capital's default.
void CQZCountry::SetCapital()
{
    if (_nCapital == 0)
        _nCapital = 399;
}
