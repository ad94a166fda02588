#include "engine/local_player_seam.h"

#include "engine/reset.h"

CLocalPlayerSeam gLocalPlayerSeam;

namespace {
const CResetRegistration kResetLocalPlayer(ResetStage::kValues, "local player",
                                           [] { gLocalPlayerSeam = CLocalPlayerSeam(); });
}
