// The base edition's test whether a country may start a province project: railroads end at
// level 5, and colonies know no range, number or prestige test.

#include "country/country.h"
#include "country/province_project_checks.h"
#include "engine/edition.h"
#include "world/area.h"
#include "world/province_project.h"

using namespace project_checks;

namespace {

// The water a harbour opens on that does not carry a colonist to free land, as this edition's
// test has it: area 496 (the expansion's test names the lake, 597).
constexpr int kUnsailedArea = 496;

} // namespace

bool CQZCountry::CanStartProvinceProject(CQZProvinceProject project, int number, bool cashCounts,
                                         bool free, bool) const
{
    const CProvince* province = ProvinceNumbered(number);
    if (province == nullptr || project < 0 || project >= PP_NONE)
        return false;
    const int32_t self = GetNumber();
    if (province->_pProject != nullptr)
        return false;
    if (project == PP_COALING_STATION && !province->_bCoastal)
        return false;
    if (project == PP_FORT) {
        const int level = province->_nLandFortressLevel;
        if (level > 5 || (!free && level + 1 > _nFortLevel))
            return false;
    } else if (project == PP_RAILROAD) {
        const int level = province->_nRailroadLevel;
        if (level >= edition::kMaxRailroadLevel || (!free && level + 1 > _nRailroadLevel))
            return false;
    }
    if (province->_nController != 0) {
        if (province->_nController != self || project == PP_MISSION || project == PP_TRADE_POST)
            return false;
    } else {
        bool reached = false;
        for (int i = 0; !reached && i < province->_nNeighborCount; ++i) {
            const CProvince* next = ProvinceNumbered(province->_pNeighbors[i].province);
            reached = next != nullptr && (next->_nOwner == self || (next->GetClaimant() == self &&
                                                                    next->_pProject == nullptr));
        }
        const CProvince* sea =
            ProvinceNumbered(province->_pPort != nullptr ? province->_pPort->_nSeaProvince : 0);
        reached =
            reached || (sea != nullptr && sea->_nArea != kUnsailedArea && GetGoodHomePort() != 0);
        if (!reached || project == PP_RAILROAD || StoppedOn(self, province->_nContinent))
            return false;
    }
    if (free)
        return true;
    return GetProvinceProjectCost(project, number).CanAfford(this, cashCounts);
}
