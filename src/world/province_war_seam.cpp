/*
 * Answers yes-or-no and fort questions about a province from its present state, without changing
 * the province or its neighbours.
 */
#include "country/country.h"
#include "military/country_relations_seam.h"
#include "military/unit.h"
#include "world/province.h"

// Stand-ins until the province's day lands: its war queries.
bool CProvince::HasEnemyUnits(int32_t country) const
{
    for (CQZUnit* unit : _Units) {
        if (!unit->_bRetreating && IsEnemyCountry(unit->_nOwner, country))
            return true;
    }
    return false;
}

bool CProvince::IsAttritionProv(const CQZCountry* country) const
{
    if (!IsLand() || _nNumber == 0)
        return false;
    // Zero sustainability counts even with a null country; other values below 30 need a country
    // whose home area is elsewhere.
    if (_nLifeSustainability == 0)
        return true;
    return country != nullptr && _nLifeSustainability < 30 && _pOwnerArea != country->GetHomeArea();
}

int CProvince::GetAdjacentFortValue(int32_t country) const
{
    int value = 0;
    for (int i = 0; i < _nNeighborTableSize; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next == nullptr || !IsEnemyCountry(country, next->GetController()))
            continue;
        // Levels up to 3 add nothing, so enemy neighbours at 5, 4 and 2 give 2 + 1 + 0 = 3.
        if (next->_nLandFortressLevel >= 4)
            value += next->_nLandFortressLevel - 3;
    }
    return value;
}
