/*
 * Holds the program loop's state flags and puts them back to false on a game reset, isShutDown in
 * the settings stage before the others.
 */
#include "engine/program_state.h"

#include "engine/reset.h"
#include "events/event_factory.h"

bool gWait = false;
bool isShutDown = false;
bool gFrontEndActive = false;
Windows::CRITICAL_SECTION _NetLogMutex{};

namespace {
const CResetRegistration kResetBuilt(ResetStage::kValues, "game built", [] {
    gWait = false;
    gFrontEndActive = false;
});
const CResetRegistration kResetShutDown(ResetStage::kSettings, "shutdown flag",
                                        [] { isShutDown = false; });
} // namespace
