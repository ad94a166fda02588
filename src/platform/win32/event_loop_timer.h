#pragma once

#include <cstdint>

// The two services of the Mac system beside the Windows calls that the game uses directly: the
// event-loop timer of the game clock and the tick count of the stopwatch. Both run on the host's
// clock (real in the program, manual in tests).

struct EventLoopRecord;
struct EventLoopTimerRecord;
using EventLoopRef = EventLoopRecord*;
using EventLoopTimerRef = EventLoopTimerRecord*;
using EventLoopTimerProcPtr = void (*)(EventLoopTimerRef timer, void* data);
using EventLoopTimerUPP = EventLoopTimerProcPtr;
using OSStatus = int32_t;

inline constexpr OSStatus kNoErr = 0;
inline constexpr OSStatus kParamErr = -50;

// The main thread's loop, whose timers fire while the application polls for events.
EventLoopRef GetMainEventLoop();

EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr callback);
void DisposeEventLoopTimerUPP(EventLoopTimerUPP callback);

// Calls back with the timer and the data first after the delay, then every interval (seconds)
// on the main thread. A loop other than the main one, no callback, no place for the timer or an
// interval that is not positive: kParamErr and a null timer.
OSStatus InstallEventLoopTimer(EventLoopRef loop, double firstDelaySeconds, double intervalSeconds,
                               EventLoopTimerUPP callback, void* data, EventLoopTimerRef* outTimer);
// The timer never calls back again and its handle is gone.
OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer);

// Sixtieths of a second since the machine started; wraps at 2^32.
uint32_t TickCount();
