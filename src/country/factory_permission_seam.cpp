/*
 * Answers whether this country may place a building type in a province. It filters out invalid
 * countries, types and provinces first, then applies separate rules for factories and for other
 * buildings.
 */
#include "country/country.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

// Stands in for the permission test of the country's questions until it lands there.
bool CQZCountry::CanBuildFactory(int type, int province) const
{
    const int number = GetNumber();
    // The range test precedes the table lookup, and an object other than the one registered under
    // its number is refused.
    if (!IsRealCountry(number) || number < 0 || number >= kCountryCount ||
        _pCountry[number] != this || type < 0 || type >= kBuildingTypes)
        return false;
    const CProvince* where = CProvince::GetProvince(province);
    if (_bAllowedBuilding[type] == 0 || where == nullptr || where->_pState == nullptr)
        return false;
    const CState& state = *where->_pState;
    if (type >= kFirstFactoryType && type <= kLastFactoryType) {
        if (state._bColony)
            return false;
        // One factory of a type per state.
        for (const CBuilding* factory : state._Factories)
            if (factory != nullptr && factory->_nType == type)
                return false;
        if (type == 31 || type == 32) {
            // Any coastal land province of the state will do, not just the one asked about.
            for (const CProvince* member : state)
                if (member != nullptr && member->IsLand() && member->_bCoastal)
                    return true;
            return false;
        }
        return true;
    }
    return where->_pRGO == nullptr;
}
