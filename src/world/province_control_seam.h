#pragma once

#include <cstdint>

class CProvince;

// Stand-ins for the province's changes of hands until the province day lands: the province and
// the two countries' lists of owned or controlled provinces follow the new country.
// The country takes the province: it owns and controls it.
void Conquer(CProvince& province, int32_t country);
// The country controls the province.
void SetController(CProvince& province, int32_t country);
