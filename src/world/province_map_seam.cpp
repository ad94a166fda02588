/*
 * Draws a province's port fleets and then its units, counting each call, even for a null province;
 * a registered reset starts the counters again from zero.
 */
#include "world/province_map_seam.h"

#include "engine/reset.h"
#include "world/province.h"

CProvinceMapSeam gProvinceMapSeam;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "province map drawing",
                                [] { gProvinceMapSeam = CProvinceMapSeam(); });

} // namespace

void CProvinceMapSeam::Draw(CProvince* province, int type)
{
    ++draws;
    if (province == nullptr)
        return;
    if (province->HasPort())
        province->_pPort->_Fleets.Draw(type, false);
    province->_Units.Draw(type, false);
}
