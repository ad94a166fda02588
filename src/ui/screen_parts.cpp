/*
 * Holds the one set of screen hooks and empties it on reset.
 */
#include "ui/screen_parts.h"

#include "engine/reset.h"

CScreenParts gScreenParts;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "screen parts",
                                [] { gScreenParts = CScreenParts(); });

} // namespace
