#pragma once

#include "platform/win32/win_time.h"

#include <cstdint>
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

// Drops pending mouse presses and releases, then handles pending events without waiting for
// any until `ms` milliseconds have passed (at least one pass).
void ProcessEventsForMs(unsigned int ms);

// The key modifiers held now, as the system reports them (bit 11: Option, the Alt key here),
// together with those a test holds through gHeldKeyModifiers.
uint32_t GetCurrentKeyModifiers();
extern uint32_t gHeldKeyModifiers;

// Tells a running host script the game's day number, for its steps that wait on the date.
void NoteGameDay(int dayNumber);

// Brings the game's main window to the front as the key window.
void SelectWindow();

// Ends the process at once with the status; no shutdown step runs.
[[noreturn]] void ExitProgram(int status);

// The thread that runs the game, once it is known.
void setGameThread();
bool isGameThread();

} // namespace Korva
