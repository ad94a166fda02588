#include "world/province_map_seam.h"

#include "engine/reset.h"

CProvinceMapSeam gProvinceMapSeam;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "province map drawing",
                                [] { gProvinceMapSeam = CProvinceMapSeam(); });

} // namespace
