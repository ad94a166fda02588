/*
 * Holds gWait and clears it at the values reset stage.
 */
#include "engine/frame_seam.h"

#include "engine/reset.h"

bool gWait = false;

namespace {
const CResetRegistration kResetFrame(ResetStage::kValues, "frame", [] { gWait = false; });
}
