#pragma once

class CProvince;
class CQZCountry;

// One walk over a country's buildings asks for production efficiencies again and again, and
// the buildings' work changes none of what they read: the owner's sea efficiency (a walk over
// its land areas) is reckoned once a walk, and the last province's value is kept for the
// factories of a state, which all work in its capital.
class CProductionWalk {
public:
    float Of(const CProvince& province);
    float SeaEfficiency(const CQZCountry& owner);

private:
    const CProvince* _pProvince = nullptr;
    float _vProduction = 0;
    const CQZCountry* _pSeaOwner = nullptr;
    float _vSea = 0;
};

// The province's production efficiency; the owner's sea efficiency is asked of the walk when
// one is given.
float ProductionEfficiencyOf(const CProvince& province, CProductionWalk* walk);
