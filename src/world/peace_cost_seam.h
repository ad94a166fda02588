#pragma once

class CProvince;
class CQZCountry;

// Stand-ins until the province day and the states land: what a province is worth in a peace to
// the country, and whether its state is a colony (the marks are set by hand until then).
float GetProvincePeaceCost(const CProvince& province, const CQZCountry* country);
bool IsInColonyState(const CProvince& province);
extern bool gColonyStateSeam[2864];
