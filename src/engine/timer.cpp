/*
 * Turns elapsed time into ticks, and ticks into calendar days. TimerAction runs from the event
 * loop and counts real ticks, plus game ticks while nothing holds the clock. Poll reads both
 * counts: real ticks drive animations on every machine, game ticks add up to days on the host,
 * which posts them as a date event. HandleAddDays then moves the date and announces new months and
 * years. InitTimer must come first, since the callback does nothing without gpTimer.
 */
#include "engine/timer.h"

#include "engine/game.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "events/anim_tick_event.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "net/client.h"
#include "platform/support/xj_assert.h"
#include "platform/win32/win_time.h"

#include <algorithm>
#include <cstdint>

// Ticks in one game day for each speed setting, slowest first: a day takes 512 ticks at index 0
// and 6 at the last.
const int32_t GameSpeed[kGameSpeeds] = {512, 266, 133, 67, 34, 17, 11, 6};

CQZTimer* gpTimer = nullptr;
CClockHolds gClockHolds;

uint32_t CQZTimer::_nLastCallTime = 0;
uint32_t CQZTimer::_nLeftoverMs = 0;

namespace {

const CResetRegistration kResetTimer(ResetStage::kClock, "timer", [] {
    delete gpTimer;
    gpTimer = nullptr;
    CQZTimer::_nLastCallTime = 0;
    CQZTimer::_nLeftoverMs = 0;
});
const CResetRegistration kResetClockHolds(ResetStage::kValues, "clock holds",
                                          [] { gClockHolds = CClockHolds(); });

// The longest stall of the event loop that still counts.
constexpr uint32_t kMaxCallGapMs = 200;

const CDate kFirstDate(0, 0, 1835);
const CDate kLastDate(0, 0, 1937);

// The settings come from a file: a speed outside the table takes the default.
int TicksPerDayOfSettings()
{
    int speed = gpSettings != nullptr ? gpSettings->GetRecord().gameSpeed : kDefaultGameSpeed;
    if (speed < 0 || speed >= kGameSpeeds)
        speed = kDefaultGameSpeed;
    return GameSpeed[speed];
}

} // namespace

CQZTimer::CQZTimer(int interval) : _Date(0, 0, 0), _nInterval(interval) {}

CQZTimer::~CQZTimer()
{
    // The handle is null when no timer was installed or KillTimer has already removed it.
    if (_pTimerHandle != nullptr)
        RemoveEventLoopTimer(_pTimerHandle);
    DisposeEventLoopTimerUPP(_pCallbackHandle);
}

CQZReturnType CQZTimer::Update(CQZEvent*)
{
    return kNotHandled;
}

bool CQZTimer::StartTimer()
{
    if (_pTimerHandle != nullptr)
        RemoveEventLoopTimer(_pTimerHandle);
    _pTimerHandle = nullptr;
    if (_pCallbackHandle == nullptr)
        _pCallbackHandle = NewEventLoopTimerUPP(TimerAction);
    // The interval travels as the callback's data; a timer that would never wait is not made.
    if (_nInterval > 0) {
        void* const data = reinterpret_cast<void*>(static_cast<intptr_t>(_nInterval));
        // The event loop counts in seconds and the interval is in milliseconds: 20 becomes 0.02.
        // The first call comes after one millisecond.
        InstallEventLoopTimer(GetMainEventLoop(), 0.001, _nInterval / 1000.0, _pCallbackHandle,
                              data, &_pTimerHandle);
    }
    if (_pTimerHandle == nullptr)
        XJ_assert_failed("timerID != nil", __FILE__, __LINE__);
    // Both counts and the last poll start level, so a Poll before the first tick sees no time
    // passed and returns early.
    _nGameTicks = 1;
    _nRealTicks = 1;
    _nLastPoll = 1;
    return true;
}

void CQZTimer::TimerAction(EventLoopTimerRef timer, void* data)
{
    // Ignores a call from a timer that is not the current clock's own, such as one left from a
    // replaced clock.
    if (gpTimer == nullptr || timer == nullptr || timer != gpTimer->_pTimerHandle)
        return;
    CQZTimer& clock = *gpTimer;
    // The year report stops the calendar in a single-player game only; in multiplayer the days run
    // on behind it.
    const bool counts = clock._bRunning && gClockHolds.player && !gClockHolds.windowPause &&
                        (!gClockHolds.yearReportShown || CQZGame::IsMultiPlayer());

    const uint32_t now = Windows::GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0. A stall of five seconds
    // counts as 200 ms, so the calendar does not leap ahead afterwards.
    _nLeftoverMs += std::min(now - _nLastCallTime, kMaxCallGapMs);
    _nLastCallTime = now;

    // An interval of 0 would never leave the loop.
    const uint32_t interval =
        static_cast<uint32_t>(std::max<intptr_t>(reinterpret_cast<intptr_t>(data), 1));
    // With an interval of 20, a leftover of 5 and a gap of 47 make 52: two ticks, and 12 ms kept
    // for the next call. Time is used up during a hold as well, so releasing it brings no burst of
    // game ticks.
    while (_nLeftoverMs >= interval) {
        _nLeftoverMs -= interval;
        ++clock._nRealTicks;
        if (counts)
            ++clock._nGameTicks;
    }
}

void CQZTimer::Poll()
{
    // Read at each poll, so a changed speed applies to the ticks counted from the last accrual on.
    _nTicksPerDay = TicksPerDayOfSettings();

    const int32_t gameTicks = _nGameTicks;
    const int32_t realTicksPassed = _nRealTicks - _nLastPoll;
    _nLastPoll = _nRealTicks;
    if (realTicksPassed <= 0)
        return;

    ProcessLocalEvent(new CQZAnimTickEvent(CQZEVT_TICK_ANIMATIONS, realTicksPassed));

    if (!CQZGame::IsHost())
        return;
    // While a dated event is due the calendar waits for it: the ticks of this poll are
    // dropped, not held.
    const CQZEvent* next = gEventScheduler.PeekHeap();
    if (next == nullptr || next->GetDueDate() > _Date)
        _fDayFraction +=
            static_cast<float>(gameTicks - _nLastAccrual) / static_cast<float>(_nTicksPerDay);
    // Moves on even when the calendar waited; otherwise the waiting time would be added in one
    // lump later.
    _nLastAccrual = gameTicks;

    const int days = static_cast<int>(_fDayFraction);
    if (days <= 0)
        return;
    // The part of a day stays for later polls: at 34 ticks per day, 51 ticks make 1.5, so one day
    // is posted and 0.5 remains.
    _fDayFraction -= static_cast<float>(days);
    // Days beyond the most one advance carries are lost.
    PostGlobalEvent(
        new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, std::min(days, kMaxDaysPerAdvance)));
}

void CQZTimer::HandleAddDays(int days)
{
    const int month = _Date.month;
    const int year = _Date.year;
    _Date.AddDays(days);

    // At the end of the calendar the date stays put, and the return skips the month and year
    // events.
    if (_Date > kLastDate) {
        _Date = kLastDate;
        return;
    }
    if (kFirstDate > _Date)
        _Date = kFirstDate;

    if (_Date.month != month) {
        // The clock stops before the event goes out, and RestartTimer decides whether it may run
        // again. When the year changes too, the month event comes first, then the year event, then
        // the report.
        _bRunning = false;
        ProcessLocalEvent(new CQZTimerEvent(CQZEVT_TIMER_MONTH, ALLID, _Date));
        RestartTimer();
    }
    if (_Date.year != year) {
        _bRunning = false;
        ProcessLocalEvent(new CQZTimerEvent(CQZEVT_TIMER_YEAR, ALLID, _Date));
        ProcessLocalEvent(new CQZGenericEvent(CQZEVT_YEAR_REPORT, ALLID));
        RestartTimer();
    }
}

void CQZTimer::SetDate(const CDate& date)
{
    _nGameTicks = date.ConvertToTicks();
    _Date = date;
}

void CQZTimer::RestartTimer()
{
    const bool initialising = gpGame != nullptr && gpGame->_isInitialising;
    const bool paused = gClockHolds.player && gClockHolds.paused;
    // Can only start the clock: when a condition fails, _bRunning keeps the value it had.
    if (CQZGame::InGame() && !initialising && !paused)
        _bRunning = true;
}

void CWindowClockHold::Take()
{
    // Each window counts once however often it asks, which keeps windowHolds equal to the windows
    // holding.
    if (_bHeld || !gClockHolds.player)
        return;
    _bHeld = true;
    ++gClockHolds.windowHolds;
    gClockHolds.windowPause = true;
}

void CWindowClockHold::Release()
{
    if (!_bHeld)
        return;
    _bHeld = false;
    // A reset can replace gClockHolds while a window still holds, so the count is checked before
    // it goes down.
    if (gClockHolds.windowHolds > 0)
        --gClockHolds.windowHolds;
    // With two windows holding, the first release leaves a count of 1 and the pause stays on.
    gClockHolds.windowPause = gClockHolds.windowHolds > 0;
}

bool InitTimer(int interval)
{
    if (gpTimer != nullptr)
        delete gpTimer;
    gpTimer = new CQZTimer(interval);
    return gpTimer->StartTimer();
}

void KillTimer()
{
    if (gpTimer == nullptr || gpTimer->_pTimerHandle == nullptr)
        AssertRelease("Timer didn't shut down properly\r\n");
    // The timer goes before the callback it would call. Both handles are cleared before the delete
    // because the destructor would otherwise release them a second time.
    RemoveEventLoopTimer(gpTimer->_pTimerHandle);
    gpTimer->_pTimerHandle = nullptr;
    DisposeEventLoopTimerUPP(gpTimer->_pCallbackHandle);
    gpTimer->_pCallbackHandle = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
}
