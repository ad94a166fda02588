/*
 * Answers a default-constructed price whichever country is asked about.
 */
#include "country/mobilization_cost_seam.h"

CPrice GetIncreaseMobCost(const CQZCountry&)
{
    return CPrice();
}
