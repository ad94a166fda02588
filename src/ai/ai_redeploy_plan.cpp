/*
 * Retries on a timer until a waiting division is placed in its province or no longer needs
 * placing. Start sets the first tick; each tick runs Deploy, which looks the division up afresh by
 * its ID, then cancels the plan or ticks again.
 */
#include "ai/ai_redeploy_plan.h"

#include "ai/ai.h"
#include "engine/dynamic_object.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

CAIRedeployPlan::CAIRedeployPlan(CAIKing& king, CDivision& division, int province)
    : CAIMilitaryPlan(king), _nProvince(province), _DivisionID(division.GetID())
{
    ++_nLive;
}

CAIRedeployPlan::~CAIRedeployPlan()
{
    --_nLive;
}

void CAIRedeployPlan::Start()
{
    Tick(4, 0);
    CAIMilitaryPlan::Start();
}

void CAIRedeployPlan::Cleanup()
{
    CAIAgent::Cleanup();
}

void CAIRedeployPlan::NotifyTick(int)
{
    // A tick that arrives after the plan has stopped neither deploys nor schedules another.
    if (!_bRunning)
        return;
    if (Deploy())
        Cancel();
    else
        Tick(2, 0);
}

CDivision* CAIRedeployPlan::GetDivision() const
{
    if (_DivisionID == NOID)
        return nullptr;
    auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(_DivisionID));
    // Sent elsewhere since, it waits for a plan of its new place.
    if (division == nullptr || division->_pUnit != nullptr ||
        division->GetCountry() != &GetCountry() || division->_nLocation != _nProvince)
        return nullptr;
    return division;
}

bool CAIRedeployPlan::Deploy()
{
    CQZAI& country = GetCountry();
    CDivision* division = GetDivision();
    // True means finished, not placed: NotifyTick then cancels the plan.
    if (division == nullptr || !division->IsLand() || !country.IsInPool(division))
        return true;
    CProvince* province = CProvince::GetProvince(_nProvince);
    if (province != nullptr) {
        if (province->HasCombat())
            return false;
        for (CQZUnit* unit : province->_Units)
            if (unit != nullptr && country.IsEnemy(unit->_nOwner))
                return false;
    }
    // Tested after the dangers above, so a lost province still fought over delays the plan instead
    // of ending it.
    if (province == nullptr || province->GetController() != country.GetNumber()) {
        // With _nProvince 12, say, GetDivision no longer matches this division.
        division->_nLocation = 0;
        return true;
    }
    country.DeployDivision(division, _nProvince);
    return true;
}
