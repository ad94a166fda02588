#include "world/peace_cost_seam.h"

// The province day's peace cost is at least 1 for a country and 0 without one.
float GetProvincePeaceCost(const CProvince&, const CQZCountry* country)
{
    return country != nullptr ? 1.0f : 0.0f;
}
