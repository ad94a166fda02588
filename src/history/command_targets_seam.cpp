/*
 * Resets commands to their as-read values, tests a command for usable targets, and picks a random
 * province for a country, with its capital as the fallback.
 */
#include "country/country.h"
#include "history/game_event.h"
#include "world/province.h"
#include "world/state.h"

#include <cstdlib>

int32_t gLastRandomProv = -1;

// Only the as-read values come back; placeholders stay unresolved for now.
void CQZGameEvent::RandomizeData(CQZCommandList& list)
{
    for (CQZCommand* command : list) {
        command->_nWhich = command->_nWhichRead;
        command->_nWhere = command->_nWhereRead;
        command->_nWhen = command->_nWhenRead;
        command->_vValue = command->_vValueRead;
    }
}

bool CQZGameEvent::IsCommandValid(CQZCommand* command)
{
    return command != nullptr && command->_nWhich >= 0 && command->_nWhere >= 0;
}

int CQZGameEvent::GetRandomOwnedProvince(CQZCountryID country)
{
    // The range test must come before the table lookup; a country without a record gives 0.
    if (country < 0 || country >= kCountryCount || CQZCountry::_pCountry[country] == nullptr)
        return 0;
    const CQZCountry& owner = *CQZCountry::_pCountry[country];
    CList<int> candidates;
    for (const int number : owner._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province != nullptr && province->_pState != nullptr && !province->_pState->_bColony &&
            province->GetController() == country)
            candidates.Append(number);
    }
    if (candidates.IsEmpty())
        return owner._nCapital;
    // The list is not empty here, so the modulo has a nonzero divisor. With 3 candidates pick
    // starts at 0 to 2, and the loop returns the entry at which it has counted down to 0.
    int pick = std::rand() % candidates.GetSize();
    for (const int number : candidates)
        if (pick-- == 0)
            return number;
    return owner._nCapital;
}
