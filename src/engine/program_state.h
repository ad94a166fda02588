#pragma once

// What the program's own loop tells the model: set by start-up, the frame loop and shutdown.

// True once the current game has been built; every front-end pass clears it, every in-game pass
// sets it at its end.
extern bool gWait;
// Set once ShutDown has run.
extern bool isShutDown;
// The front end is on the screen (its own active flag): no game runs meanwhile.
extern bool gFrontEndActive;
