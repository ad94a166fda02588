#pragma once

// Stand-in for the frame loop's state until start-up and the frame tick land.

// True once the current game has been built; every front-end pass clears it, every in-game pass
// sets it at its end.
extern bool gWait;
