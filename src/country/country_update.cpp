#include "country/country.h"

CQZReturnType CQZCountry::Update(CQZEvent*)
{
    return 0;
}
