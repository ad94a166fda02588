#pragma once

// The least game that the shell needs: its hooks, a WinMain that makes the window, and a
// window procedure. Tests set the script, run pieces of the shell (or all of it, in a child
// process) and read the trace.

#include "platform/win32/windows_types.h"

#include <functional>
#include <string>
#include <vector>

namespace testgame {

struct Script {
    bool systemInitsAnswer = true;
    bool systemInitsThrows = false;
    // The tick that posts the destroy message (0: never).
    int quitAfterTick = 3;
    // Run at the end of the game's start-up.
    std::function<void()> afterStartUp;
    // Run at the end of each tick with its number.
    std::function<void(int tick)> onTick;
    // Where the trace lines also go, one a line (empty: nowhere).
    std::string traceFile;
};

Script& script();
void reset();

void trace(const std::string& line);
const std::vector<std::string>& traceLines();

// Every message the window procedure received, in order.
const std::vector<Windows::tagMSG>& dispatched();

// How often the game was shut down by its window procedure.
int shutdowns();

// The tick the test game runs: sleeps 10 ms, drains the queue as the game does, counts.
int ticks();

} // namespace testgame
