#pragma once

#include "country/country_db.h"

#include <vector>

class CDivision;

// The divisions of a country's armies and fleets. Stand-in until the armies and fleets hold
// their divisions: lists that tests fill.
const std::vector<CDivision*>& UnitDivisions(CQZCountryID country);
void SetUnitDivisionsSeam(CQZCountryID country, std::vector<CDivision*> divisions);
