#pragma once

#include "country/country.h"

// Marks whom the country is at full war with, as CQZDiplomacy::AmIAtFullWarWith tells it: the
// members of the valid other side of every war that is no colonial one where the country is a
// member of a valid side. Read from the wars' sides kept from the last call while none of what
// the test reads has changed; leaves the other entries as they are.
void MarkFullWarEnemies(CQZCountryID self, bool (&enemies)[kCountryCount]);
