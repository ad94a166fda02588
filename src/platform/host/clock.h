#pragma once

#include <cstdint>

// The host's clock. It runs in real time in the program; a test switches it to manual, and
// then it moves only when told: by `advanceMs`, by a sleep of the thread that switched it, and
// by a fixed step every time the application polls for events. Everything that reads time
// (GetTickCount, Sleep, timers, the event pumps) reads it here, so a test runs a thousand
// ticks in milliseconds through the same code as the program.
namespace host::clock {

// Milliseconds since the clock started (fractions included).
double nowMs();

// Waits `ms` milliseconds. On a manual clock the driving thread moves the clock forward
// instead, and any other thread waits until the clock has reached its wake-up time.
void sleepMs(double ms);

// Switches to a manual clock that starts at 0, driven by the calling thread; `pollStepMs` is
// what one poll for events costs.
void useManual(double pollStepMs = 1.0);
// Back to real time.
void useReal();
bool isManual();

// Moves a manual clock forward; nothing on a real one.
void advanceMs(double ms);
// Called by every poll for events: moves a manual clock by its poll step.
void notePoll();

} // namespace host::clock

namespace host {

// The system's tick count: sixtieths of a second since the machine started, moving with the
// clock above (so a manual clock drives it too). Wraps at 2^32.
uint32_t TickCount();

} // namespace host
