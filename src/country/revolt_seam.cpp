/*
 * Raises no troops: the request only goes to SeamNote as text, such as "revolt 12 300 4 1".
 */
#include "country/revolt_seam.h"

#include "country/country.h"
#include "engine/seam_recorder.h"

#include <string>

void RaiseRevolt(CQZCountry& owner, int province, int culture, int divisionType)
{
    SeamNote("revolt " + std::to_string(owner.GetNumber()) + " " + std::to_string(province) + " " +
             std::to_string(culture) + " " + std::to_string(divisionType));
}
