/*
 * Defines two window globals and puts both back to their starting values at a values-stage reset.
 */
#include "engine/win_main_seam.h"

#include "engine/reset.h"

int isActive = 1;
int gSelectCursor = 0;

namespace {

const CResetRegistration kResetWindowState(ResetStage::kValues, "window activity", [] {
    isActive = 1;
    gSelectCursor = 0;
});

} // namespace
