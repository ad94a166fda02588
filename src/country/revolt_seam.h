#pragma once

#include <cstdint>

class CQZCountry;

// Stand-in for the country's raising of a revolt until the revolts land: the owner raises one
// in the province, of the given culture, with troops of the division type. Noted
// "revolt <owner> <province> <culture> <division type>".
void RaiseRevolt(CQZCountry& owner, int province, int culture, int divisionType);
