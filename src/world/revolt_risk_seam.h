#pragma once

class CProvince;

// Stand-in for the province's revolt risk until the province day lands: with a claim building
// and a live claimant the sum of the pops' revolt scores for the claimant (kept as the
// province's value); else 0 without owner, or the value scaled by the owner's police, doubled
// by terrorist cells, at most 100.
float GetProvinceRevoltRisk(CProvince& province);
