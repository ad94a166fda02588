#include "world/game_tables_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <map>
#include <utility>

namespace {
std::map<uint32_t, int> gTechnologyGroups;
std::map<uint32_t, std::vector<uint32_t>> gPrerequisites;
const CResetRegistration kResetGroups(ResetStage::kObjects, "technology groups", [] {
    gTechnologyGroups.clear();
    gPrerequisites.clear();
});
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

const std::vector<uint32_t>& CTechnology::GetPrerequisites(uint32_t number)
{
    static const std::vector<uint32_t> kNone;
    const auto found = gPrerequisites.find(number);
    return found == gPrerequisites.end() ? kNone : found->second;
}

void CTechnology::SetPrerequisitesSeam(uint32_t number, std::vector<uint32_t> prerequisites)
{
    gPrerequisites[number] = std::move(prerequisites);
}

void CQZOwnerArea::InitAllOwnerAreas()
{
    SeamNote("owner areas");
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    SeamNote("~owner areas");
}
