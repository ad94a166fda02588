#pragma once

#include <mutex>
#include <string>

namespace host {
class RunLoop;
}

namespace Korva {

// While true the application routes every event the standard way; the shell clears it just
// before the game starts.
extern bool gNormalEvents;
// The program is the active one.
extern bool gIsGameFrontmost;
// The Command-key characters that still reach the menus while the game runs.
extern std::u32string gPassCommandKeys;

// Held by the main thread from launch to exit; the window object takes it again around its
// resets.
extern std::recursive_mutex* gAppLock;
// The main run loop, recorded at launch.
extern host::RunLoop* gRunLoopNS;

void beginOSAccess();
void endOSAccess();

// The calling thread sleeps `ms` milliseconds without handling events (0 returns at once).
void giveOSTime(unsigned int ms);

// Drops pending mouse presses and releases, then handles pending events without waiting for
// any until `ms` milliseconds have passed (at least one pass).
void ProcessEventsForMs(unsigned int ms);

// The thread that runs the game, once it is known.
void setGameThread();
bool isGameThread();

} // namespace Korva
