#include "world/peace_cost_seam.h"

#include "world/province.h"

bool gColonyStateSeam[2864] = {};

// The province day's peace cost is at least 1 for a country and 0 without one.
float GetProvincePeaceCost(const CProvince&, const CQZCountry* country)
{
    return country != nullptr ? 1.0f : 0.0f;
}

bool IsInColonyState(const CProvince& province)
{
    const int number = province.GetNumber();
    return number >= 0 && number < kProvinceCount && gColonyStateSeam[number];
}
