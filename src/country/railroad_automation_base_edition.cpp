// The base edition's automation of railroad building: never forced, and it holds back while
// the railroad preferences' "max" railroads are under way.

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

// Works in two steps around _nRailroadTarget: without a target it chooses one and calls itself to
// try it, and with one it orders the railroad or keeps the target for a later call. The flag stays
// false throughout.
void CQZCountry::AutoRailroad(bool& built, bool capitalist)
{
    built = false;
    // The base edition's capitalists build nothing on their own.
    if (capitalist || _bPrimitive || (_pDiplomacy->_bAtFullWar && _vLoan > 0))
        return;
    if (_nRailroadTarget != 0) {
        const CProvince* target = ProvinceAt(_nRailroadTarget);
        if (target == nullptr || !CanExpandRailroad(*target, true, false)) {
            // A target that cannot be expanded yet is kept and tried again; it is dropped only
            // when the province is missing or has no controller.
            if (target == nullptr || target->GetController() == 0)
                _nRailroadTarget = 0;
            return;
        }
        _nRailroadTarget = 0;
        ExpandRailroad(*target, false, false);
        // Construction mode ends once no owned province outside the colonies is below the
        // country's railroad level.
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
    if (_nRailroadLevel <= 0) {
        _nConstructionMode = 0;
        return;
    }
    const CQZOwnerArea* home = GetHomeArea();
    const float sea = GetSeaEfficiency();
    int chosen = 0;
    // The comparison is strict, so a province that scores 0 is never chosen and the earlier of two
    // equals stays.
    float best = 0;
    int underWay = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr)
            continue;
        // Counted before the next test, which skips provinces with a project.
        if (province->_pProject != nullptr && province->_pProject->_nType == PP_RAILROAD)
            ++underWay;
        if (province->_pState == nullptr || province->_nRailroadLevel >= _nRailroadLevel ||
            province->_pProject != nullptr)
            continue;
        float weight = 1;
        for (const TARQProvinceFloat* entry : _pAI->_Railroad._Targets) {
            if (entry->province == number)
                weight = entry->value;
        }
        // With 2 factories, a resource amount of 10 and an RGO level of 1 this gives 2 + 0.5 =
        // 2.5; in the home area that becomes 25, in a colony there 5.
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
    const int most = _pAI->_Railroad._nMax;
    // A negative maximum means no limit.
    if (chosen == 0 || (most >= 0 && most < underWay)) {
        _nConstructionMode = 0;
        return;
    }
    _nRailroadTarget = chosen;
    // Goes one call deep only: the target is now set, and that branch returns on every path.
    AutoRailroad(built, false);
}
