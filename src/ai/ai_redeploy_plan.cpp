#include "ai/ai_redeploy_plan.h"

#include "ai/ai.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

CAIRedeployPlan::CAIRedeployPlan(CAIKing& king, CDivision& division, int province)
    : CAIMilitaryPlan(king), _nProvince(province), _pDivision(&division)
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
    if (!_bRunning)
        return;
    if (Deploy())
        Cancel();
    else
        Tick(2, 0);
}

bool CAIRedeployPlan::Deploy()
{
    CProvince* province = CProvince::GetProvince(_nProvince);
    if (province == nullptr || _pDivision == nullptr)
        return true;
    if (province->HasCombat())
        return false;
    CQZAI& country = GetCountry();
    for (CQZUnit* unit : province->_Units)
        if (unit != nullptr && country.IsEnemy(unit->_nOwner))
            return false;
    if (province->GetController() != country.GetNumber()) {
        _pDivision->_nLocation = 0;
        return true;
    }
    country.DeployDivision(_pDivision, _nProvince);
    return true;
}
