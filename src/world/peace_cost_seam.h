#pragma once

class CProvince;
class CQZCountry;

// Stand-in until the province day lands: what a province is worth in a peace to the country.
float GetProvincePeaceCost(const CProvince& province, const CQZCountry* country);
