// The expansion's automation of railroad building, forced by capitalists or not.

#include "country/country.h"
#include "military/diplomacy.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

namespace {

const CProvince* ProvinceAt(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

} // namespace

void CQZCountry::AutoRailroad(bool& built, bool capitalist)
{
    built = false;
    // A capitalist call is stopped only by a primitive country. Any other call also needs a ruling
    // policy 0 other than 0, and no loan during a full war.
    if (_bPrimitive || !(capitalist || !_pDiplomacy->_bAtFullWar || _vLoan <= 0) ||
        !(capitalist || GetRulingPolicy(0) != 0))
        return;
    // A target left by an earlier call is dealt with before a new one is sought.
    if (_nRailroadTarget != 0) {
        const CProvince* target = ProvinceAt(_nRailroadTarget);
        if (target == nullptr || !CanExpandRailroad(*target, capitalist, capitalist)) {
            // The target outlasts a refusal, to be tried again, unless the province is missing or
            // has no owner.
            if (target == nullptr || target->GetOwner() == 0)
                _nRailroadTarget = 0;
            return;
        }
        _nRailroadTarget = 0;
        // Reports a building only for a capitalist call; an ordinary order leaves the flag false.
        built = capitalist;
        ExpandRailroad(*target, false, capitalist);
        bool more = false;
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceAt(number);
            if (province != nullptr && province->_pState != nullptr &&
                !province->_pState->_bColony && province->_nRailroadLevel < _nRailroadLevel) {
                more = true;
                break;
            }
        }
        if (!more)
            _nConstructionMode = 0;
        return;
    }
    if (_nRailroadLevel <= 0)
        return;
    const CQZOwnerArea* home = GetHomeArea();
    const float sea = GetSeaEfficiency();
    int chosen = 0;
    // Starting below 0 lets a province that scores 0 be chosen when nothing better turns up.
    float best = -1;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->_pState == nullptr ||
            province->_nRailroadLevel >= _nRailroadLevel || province->_pProject != nullptr)
            continue;
        // Provinces not named in the preferences weigh 1; if one is named twice, the later entry
        // counts.
        float weight = 1;
        for (const TARQProvinceFloat* entry : _pAI->_Railroad._Targets) {
            if (entry->province == number)
                weight = entry->value;
        }
        // With 3 factories, a resource amount of 20 and an RGO level of 2 this gives 3 + 2 = 5; a
        // colony keeps 1 of it before the area factor.
        float s = static_cast<float>(province->_pState->_Factories.GetSize()) +
                  static_cast<float>(province->_nResourceAmount) * 0.05f *
                      (province->_pRGO != nullptr ? province->_pRGO->_fLevel : 0.0f);
        if (province->_pState->_bColony)
            s /= 5;
        s *= home != nullptr && province->_pOwnerArea == home ? 10.0f : sea;
        s *= weight;
        if (s > best) {
            best = s;
            chosen = number;
        }
    }
    if (chosen == 0) {
        _nConstructionMode = 0;
        return;
    }
    _nRailroadTarget = chosen;
    // The second call finds the target set and returns from that branch, so the recursion ends
    // there.
    AutoRailroad(built, capitalist);
}
