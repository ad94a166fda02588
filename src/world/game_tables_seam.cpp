#include "world/game_tables_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <map>

namespace {
std::map<uint32_t, int> gTechnologyGroups;
const CResetRegistration kResetGroups(ResetStage::kObjects, "technology groups",
                                      [] { gTechnologyGroups.clear(); });
} // namespace

void CTechnology::Init()
{
    SeamNote("technology");
}

void CTechnology::Shutdown()
{
    SeamNote("~technology");
}

int CTechnology::GetGroup(uint32_t number)
{
    const auto found = gTechnologyGroups.find(number);
    return found == gTechnologyGroups.end() ? -1 : found->second;
}

void CTechnology::SetGroupSeam(uint32_t number, int group)
{
    gTechnologyGroups[number] = group;
}

void CQZOwnerArea::InitAllOwnerAreas()
{
    SeamNote("owner areas");
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    SeamNote("~owner areas");
}
