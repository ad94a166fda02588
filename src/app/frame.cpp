/*
 * Holds the frame loop's shared state, registers a reset to its starting values, and shuts the
 * program down once.
 */
#include "app/frame.h"

#include "app/start_up.h"
#include "engine/reset.h"
#include "platform/win32/message_queue.h"

bool bInMainLoop = false;
int32_t last = 0;
CLagMessage* gpLagMessage = nullptr;
int isActive = 1;
int gSelectCursor = 0;
bool gTopLevelDispatch = false;
bool gShutDownPending = false;

namespace {
const CResetRegistration kResetFrame(ResetStage::kValues, "frame", [] {
    bInMainLoop = false;
    last = 0;
    gpLagMessage = nullptr;
    isActive = 1;
    gSelectCursor = 0;
    gTopLevelDispatch = false;
    gShutDownPending = false;
});
} // namespace

void ShutDownOnce()
{
    // Cleared even when the shutdown is already done, so later passes do not ask again.
    gShutDownPending = false;
    if (isShutDown)
        return;
    ShutDown();
    Windows::PostQuitMessage(0);
    isShutDown = true;
}
