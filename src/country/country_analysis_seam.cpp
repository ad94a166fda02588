#include "country/country.h"

#include "engine/seam_recorder.h"

#include <string>

// Stand-in until the country analysis lands.
void CQZCountry::SetMilneed()
{
    SeamNote("milneed " + std::to_string(GetNumber()));
}
