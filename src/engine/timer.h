#pragma once

#include "engine/date.h"
#include "engine/return_type.h"
#include "platform/win32/event_loop_timer.h"

#include <cstdint>

class CQZEvent;

// Ticks per day at each game speed 0 to 7; at 15 ms a tick speed 0 is about 7.7 seconds a day
// and speed 7 90 milliseconds.
inline constexpr int kGameSpeeds = 8;
extern const int32_t GameSpeed[kGameSpeeds];
// The speed used when the settings name none of the eight.
inline constexpr int kDefaultGameSpeed = 2;

// The game clock. A repeating event-loop timer only counts ticks; the frame loop polls the
// clock, and the host turns the game ticks that have passed into whole days at the game speed
// and broadcasts them as a day advance, which every machine applies day by day through
// HandleAddDays. The clock also holds the current game date and fires the month and year events.
class CQZTimer {
public:
    // Date 0/0/0, stopped, nothing counted, no event-loop timer yet.
    explicit CQZTimer(int interval);
    CQZTimer(const CQZTimer&) = delete;
    CQZTimer& operator=(const CQZTimer&) = delete;
    // Takes its event-loop timer away if it is still installed.
    virtual ~CQZTimer();

    // The timer sees every event for all while a game runs and ignores them: 0.
    virtual CQZReturnType Update(CQZEvent* event);

    // Installs the event-loop timer (a failure is only logged) and starts the counters at 1.
    bool StartTimer();
    // Called by the frame loop: the animation tick and, on the host, the day advance.
    void Poll();
    // Adds the days to the date within 1 January 1835 to 1 January 1937, firing the month and
    // year events when they change.
    void HandleAddDays(int days);
    // A save's start date: the game ticks follow the date.
    void SetDate(const CDate& date);
    // Lets the clock run when a game runs, it has finished building and nothing pauses it.
    void RestartTimer();

    int GetTicksPerDay() const { return _nTicksPerDay; }
    bool IsInstalled() const { return _pTimerHandle != nullptr; }

    // The event-loop timer's callback: counts real ticks always, game ticks while the clock
    // runs. A stall of the event loop adds at most 200 ms.
    static void TimerAction(EventLoopTimerRef timer, void* data);

    int32_t _nTicksPerDay = 66; // from the game speed at every poll
    int32_t _nGameTicks = 0;    // ticks counted while the clock runs
    int32_t _nLastAccrual = 0;  // game ticks at the host's last day accrual
    float _fDayFraction = 0;    // days accrued but not yet sent
    CDate _Date;                // the current game date
    bool _bRunning = false;     // the clock counts game ticks
    int32_t _nRealTicks = 0;    // ticks counted always
    int32_t _nLastPoll = 0;     // real ticks at the last poll
    int32_t _nInterval;         // milliseconds per tick
    EventLoopTimerUPP _pCallbackHandle = nullptr;
    EventLoopTimerRef _pTimerHandle = nullptr; // on the main event loop

    // The callback's memory: when it last ran, and milliseconds not yet turned into ticks.
    static uint32_t _nLastCallTime;
    static uint32_t _nLeftoverMs;
};

// What holds the clock on this machine, kept by the player's side: game time counts only while
// a local player exists and no window of it holds the game, and in a game of one while the
// year-end report is not shown; a restart leaves the clock stopped while the player's pause is on.
struct CClockHolds {
    bool player = false;
    bool windowPause = false; // some window holds the game: windowHolds above 0
    int windowHolds = 0;
    bool paused = false;
    bool yearReportShown = false;
};
extern CClockHolds gClockHolds;

// One window's hold on the clock of this machine's player: taken once and given back once, so
// that the clock stays stopped until the last of several such windows has closed.
class CWindowClockHold {
public:
    CWindowClockHold() = default;
    CWindowClockHold(const CWindowClockHold&) = delete;
    CWindowClockHold& operator=(const CWindowClockHold&) = delete;
    ~CWindowClockHold() { Release(); }
    void Take();
    void Release();

private:
    bool _bHeld = false;
};

// The one timer; null before start-up makes it.
extern CQZTimer* gpTimer;

// Creates the timer in gpTimer (replacing one that exists) and starts it; always true.
bool InitTimer(int interval);
// Removes the event-loop timer, deletes the timer and clears gpTimer. A timer that was never
// installed is fatal: "Timer didn't shut down properly\r\n".
void KillTimer();
