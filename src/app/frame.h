#pragma once

#include "engine/program_state.h"

#include <cstdint>

class CLagMessage;

// The frame loop's state.

// True while the in-game part of a pass runs; a pass that finds it set skips that part.
extern bool bInMainLoop;
// The timer's real tick count at the last ping.
extern int32_t last;
// The lag window while lagging players are shown, else null.
extern CLagMessage* gpLagMessage;
// The last activation state; 1 before the first activation message. Frames are not presented
// while it is 0.
extern int isActive;
// The interface's select cursor number, set when the cursors are registered.
extern int gSelectCursor;

// True only while the pass's own message step dispatches a message; a pump nested anywhere
// else (file reads, modal boxes) leaves it clear.
extern bool gTopLevelDispatch;
// A destroy or quit message arrived in a nested pump: the next pass shuts down.
extern bool gShutDownPending;

// Runs ShutDown once and posts the quit message.
void ShutDownOnce();

// One pass of the main loop; false once the quit message has been taken.
bool gameMainTick();
