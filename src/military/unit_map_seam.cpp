/*
 * Holds the single set of map query hooks and empties it on reset.
 */
#include "military/unit_map_seam.h"

#include "engine/reset.h"

CUnitMapQueries gUnitMapQueries;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "unit map queries",
                                [] { gUnitMapQueries = CUnitMapQueries(); });

} // namespace
