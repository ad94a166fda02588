#include "country/country.h"

CQZCountry* CQZCountry::_pCountry[297];
