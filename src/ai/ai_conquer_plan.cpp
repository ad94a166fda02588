/*
 * Runs the attack on one enemy-held target province. Each tick compares the plan's power with the
 * power wanted, updates the request for armies and charges when allowed, until the target is no
 * longer an enemy's or no longer accessible. AssignArmy takes in an army only if it can be moved
 * to the gathering or target province at a bearable attrition. Evaluate rates a province as a
 * possible target, with -1 for one that is ruled out.
 */
#include "ai/ai_conquer_plan.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <cmath>
#include <cstdlib>

void CAIConquerPlan::NotifyTick(int)
{
    if (!_bRunning)
        return;
    CalcMyPower();
    CheckForModeChange();
    if (!HasWon()) {
        CalcWantedPower();
        CalcMyPower();
        UpdateRequest();
        if (CanCharge())
            Charge();
        // After a charge the next tick comes 2 to 6 later.
        Tick(_bCharged ? 2 + std::rand() % 5 : GetTickTime(3, 5), 0);
    } else {
        Finish();
    }
    CheckForRetreat();
}

bool CAIConquerPlan::AssignArmy(CQZLandUnit& army)
{
    CalcMyPower();
    CalcWantedPower();
    if (RefusesArmy(army)) {
        RejectUnit(army);
        UpdateRequest();
        return false;
    }
    CProvince* destination =
        _nMode == 0 && _pGatherProvince != nullptr ? _pGatherProvince : _pTargetProvince;
    // Attrition is asked for only once the move has been accepted; above 10000 the army is
    // rejected after all.
    if (destination != nullptr && AcceptAndMove(army, *destination, _bCharged ? 0 : 1) != 0 &&
        army.CalcPathAttrition() <= 10000.0f)
        return true;
    RejectUnit(army);
    // Taken by the move but too costly to keep: back to the king, who will not offer it again.
    if (army.GetAgent() == this)
        _pKing->AssignArmy(army);
    UpdateRequest();
    return false;
}

CAIMilitaryPlan* CAIConquerPlan::Construct(CAIKing& king)
{
    return new CAIConquerPlan(king);
}

void CAIConquerPlan::Evaluate(CProvince& province, CQZOwnerArea* area)
{
    CAIMilitaryPlan::Evaluate(province, area);
    CQZAI& country = GetCountry();
    const CQZCountryID us = country.GetNumber();
    const CQZCountryID owner = province.GetOwner();
    const CQZCountryID controller = province.GetController();
    const bool suppliable = province.CanSupply(&country);
    // A province we own may be a target even when we cannot supply it; one owned by another
    // country must be suppliable.
    if (owner == 0 || controller == 0 || controller == us || !country.IsEnemy(controller) ||
        (owner != us && !suppliable)) {
        _vPriority = -1.0f;
        return;
    }
    float value = std::trunc(GetEnemyProvinceValue(province));
    if (!suppliable) {
        // Only a province we own gets here unsupplied: a value of 50 drops to 12.
        value = std::trunc(value * 0.25f);
    } else {
        value = std::trunc(value + 30.0f);
        CQZOwnerArea* own = province._pOwnerArea;
        CQZCountry* areaOwner = own != nullptr ? own->GetOwner() : nullptr;
        CQZLandArea* land = own != nullptr ? own->GetLandArea() : nullptr;
        if (areaOwner != nullptr && land != nullptr && country.IsEnemy(areaOwner->GetNumber()) &&
            land->HasCapital()) {
            const CProvince* capital = areaOwner->GetCapitalProvince();
            if (capital == &province) {
                value += 10.0f;
            } else if (capital != nullptr) {
                const CPoint a = CProvince::GetCenterPoint(capital->GetNumber());
                const CPoint b = CProvince::GetCenterPoint(province.GetNumber());
                const float dx = static_cast<float>(a.x - b.x);
                const float dy = static_cast<float>(a.y - b.y);
                const float d = std::sqrt(dx * dx + dy * dy);
                // Being near the capital earns 9, just under the 10 for the capital itself. This
                // case also keeps a distance of 0 from dividing.
                value += d < 10.0f ? 9.0f : 9.0f / d;
            }
            value = std::trunc(value);
        } else if (owner == us) {
            value += 3.0f;
        }
    }
    // An accepted province always gets a positive priority, so it cannot be mistaken for a refused
    // one.
    _vPriority = value > 0.1f ? value + 15.0f : 16.1f;
}

float CAIConquerPlan::CalcWantedPower()
{
    // One unit of power is enough while anyone controls the target; with no target or no
    // controller nothing is wanted.
    _vWantedPower =
        _pTargetProvince != nullptr && _pTargetProvince->GetController() != 0 ? 1.0f : 0.0f;
    return _vWantedPower;
}

bool CAIConquerPlan::CanCharge()
{
    if (_vWantedPower > _vMyPower)
        return false;
    return CAILandAttackPlan::CanCharge();
}

bool CAIConquerPlan::HasWon()
{
    if (_pTargetProvince == nullptr)
        return true;
    CQZAI& country = GetCountry();
    // Capture is not the only end: peace with the controller or the loss of access also finishes
    // the plan.
    return !(country.IsEnemy(_pTargetProvince->GetController()) &&
             country.HaveAccess(*_pTargetProvince, false));
}
