#include "ai/ai_seam.h"

#include "engine/seam_recorder.h"

void CQZAI::TotalShutdown()
{
    SeamNote("~ai");
}

void LeaderArrivedSeam(int32_t country, int32_t category)
{
    SeamNote("leader arrived " + std::to_string(country) + " " + std::to_string(category));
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
