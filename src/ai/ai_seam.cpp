#include "ai/ai_seam.h"

#include "ai/ai_router.h"
#include "engine/seam_recorder.h"

void CQZAI::TotalShutdown()
{
    SeamNote("~ai");
    CAIRouter::TotalShutdown();
}

CAIPlans GetAIPlans(const CQZAI& ai)
{
    CAIPlans plans;
    plans.colonyProvince = ai._nColonisationTarget;
    plans.railroadProvince = ai._nRailroadTarget;
    plans.buildingType = ai._nPlannedFactory;
    plans.buildingProvince = ai._nPlannedFactoryProvince;
    return plans;
}

CAIAgent* AIKingOf(CQZCountry&)
{
    return nullptr;
}
