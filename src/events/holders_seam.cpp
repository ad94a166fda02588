/*
 * Defines the shared hooks; a registered reset restores FrontEndUpdate and empties the rest.
 */
#include "events/holders_seam.h"

#include "engine/reset.h"

CEventHolders gEventHolders;

namespace {
const CResetRegistration kResetHolders(ResetStage::kValues, "event holders",
                                       [] { gEventHolders = CEventHolders(); });
}
