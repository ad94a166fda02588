/*
 * Tests the way from milliseconds to the calendar. The callback TimerAction counts real and game
 * ticks of 15 ms, Poll turns new game ticks into whole days at the speed in the settings and posts
 * them as one event, and processing that event moves the date. TimerTest writes the tick counters
 * by hand and polls, while TimerCallbackTest runs an installed timer on a manual clock. PostedDays
 * takes the day event off gEventScheduler, so that the next poll starts with an empty queue.
 */
#include "support/event_world.h"

#include "engine/global.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "platform/win32/win_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace event_world;

namespace {

// Gives each test fresh settings and a game that starts on the first day of 1840. The tests raise
// the tick counters themselves, so no clock has to run before a poll.
class TimerTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        gpSettings = new CSettings;
        StartGame(CDate(0, 0, 1840));
        // The list is static and would carry the ticks of an earlier test into this one.
        animationTicks().clear();
        // Notes the ticks of every animation tick that reaches the display list.
        gEventHolders.animations = [](CQZEvent* event) {
            animationTicks().push_back(static_cast<CQZAnimTickEvent*>(event)->GetTicks());
            return kNotHandled;
        };
    }

    // Static, so the animation handler can reach the list without capturing the fixture.
    static std::vector<int>& animationTicks()
    {
        static std::vector<int> ticks;
        return ticks;
    }

    // Lets `gameTicks` game ticks and one real tick pass, then polls.
    void PollAfter(int gameTicks)
    {
        gpTimer->_nGameTicks += gameTicks;
        // The real tick is what makes Poll act. Without a new one it does nothing, however many
        // game ticks have gathered.
        gpTimer->_nRealTicks += 1;
        gpTimer->Poll();
    }

    // The day count of the day advance the poll posted, if it posted one; takes it off the
    // queue.
    std::optional<int> PostedDays()
    {
        CQZEvent* event = gEventScheduler.Peek();
        if (event == nullptr || gEventScheduler.IsQueueEmpty())
            return std::nullopt;
        EXPECT_EQ(event->GetType(), CQZEVT_TIMER_DATE);
        EXPECT_EQ(event->GetTarget(), BASIC_CLIENT);
        EXPECT_TRUE(event->_bSendToNetwork); // for every machine
        EXPECT_TRUE(event->_bProcessLocally);
        // Fails if one poll posted two day advances or if an event of an earlier poll was left
        // behind.
        EXPECT_EQ(gEventScheduler.GetSize(), 1);
        // The value is read before Erase takes the event off the queue, so the pointer is not used
        // after that.
        const int days = static_cast<CQZIntEvent*>(event)->GetValue();
        gEventScheduler.Erase();
        return days;
    }
};

TEST_F(TimerTest, GameTicksBecomeDaysAtTheGameSpeed)
{
    struct Case {
        int speed;
        int gameTicks;
        std::optional<int> days;
        float fractionLeft;
    };
    // Days are the stored fraction plus the new ticks divided by the ticks per day; whole days are
    // posted, at most 10 per poll, and the fraction stays. At speed 2, 398 / 133 is 2 days with
    // 132 ticks left. At speed 7, 200 / 6 is 33 and a third: 10 days are sent, 23 are dropped and
    // the third is kept.
    const Case cases[] = {
        {2, 399, 3, 0.0f}, // 133 ticks a day
        {2, 398, 2, 132.0f / 133},
        {2, 132, std::nullopt, 132.0f / 133},
        {0, 511, std::nullopt, 511.0f / 512},
        {0, 1024, 2, 0.0f},
        {3, 134, 2, 0.0f},
        {7, 30, 5, 0.0f},       // 6 ticks a day
        {7, 90, 10, 0.0f},      // 15 days: the 5 beyond 10 are lost
        {7, 200, 10, 2.0f / 6}, // 33 days and a third
        {9, 399, 3, 0.0f},      // no such speed: the default
        {-1, 399, 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", " << c.gameTicks);
        gpSettings->GetRecord().gameSpeed = c.speed;
        // The cases share one timer, so the remainder of the last case would otherwise add to this
        // one.
        gpTimer->_fDayFraction = 0;
        PollAfter(c.gameTicks);
        // A speed outside the table counts as speed 2, which is why 9 and -1 also get 3 days from
        // 399 ticks.
        EXPECT_EQ(gpTimer->_nTicksPerDay,
                  GameSpeed[c.speed >= 0 && c.speed < kGameSpeeds ? c.speed : 2]);
        EXPECT_EQ(PostedDays(), c.days);
        EXPECT_NEAR(gpTimer->_fDayFraction, c.fractionLeft, 1e-5);
        // The mark moves up to the current count even when no whole day came out. Otherwise the
        // next poll would count the same ticks twice, once in the fraction and once again.
        EXPECT_EQ(gpTimer->_nLastAccrual, gpTimer->_nGameTicks);
    }
}

TEST_F(TimerTest, TheFractionCarriesOverFromPollToPoll)
{
    gpSettings->GetRecord().gameSpeed = 2;
    PollAfter(100);
    EXPECT_EQ(PostedDays(), std::nullopt);
    // The two polls make 200 ticks together: one day of 133 and 67 left over.
    PollAfter(100);
    EXPECT_EQ(PostedDays(), 1);
    EXPECT_NEAR(gpTimer->_fDayFraction, 67.0f / 133, 1e-5);
}

TEST_F(TimerTest, AFractionOfTwelveAndAHalfSendsTenDaysAndKeepsTheHalf)
{
    gpTimer->_fDayFraction = 12.5f;
    // No new game ticks, so the days come from the stored fraction alone: 10 are sent, 2 are lost
    // and 0.5 stays.
    PollAfter(0);
    EXPECT_EQ(PostedDays(), 10);
    EXPECT_FLOAT_EQ(gpTimer->_fDayFraction, 0.5f);
}

TEST_F(TimerTest, WhileADatedEventIsDueTheTicksOfThePollAreDropped)
{
    gpSettings->GetRecord().gameSpeed = 2;
    // Dated today, so it is already due when the timer polls.
    ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), gpTimer->_Date);
    // 399 ticks would be 3 days at this speed. They are marked as accrued all the same, so they
    // are lost and not merely put off.
    PollAfter(399);
    EXPECT_EQ(gEventScheduler.GetSize(), 1); // only the dated event: no day advance
    EXPECT_FLOAT_EQ(gpTimer->_fDayFraction, 0.0f);
    EXPECT_EQ(gpTimer->_nLastAccrual, gpTimer->_nGameTicks);

    // Once it is served the calendar moves again, without the dropped ticks.
    gEventScheduler.ProcessAll();
    // 133 ticks are exactly one day; had the 399 been kept, this poll would post 4.
    PollAfter(133);
    EXPECT_EQ(PostedDays(), 1);

    // An event due later does not hold the calendar.
    ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), CDate(1, 0, 1840));
    PollAfter(133);
    // Both are held now: the event dated one day ahead and the new day advance, which Peek gives
    // first.
    EXPECT_EQ(gEventScheduler.GetSize(), 2);
    EXPECT_EQ(static_cast<CQZIntEvent*>(gEventScheduler.Peek())->GetValue(), 1);
}

TEST_F(TimerTest, EveryPollWithRealTicksRunsTheAnimationButOnlyTheHostCountsDays)
{
    gpSettings->GetRecord().gameSpeed = 2;
    // The 4 real ticks arrive as one animation event with the value 4, not as four events. The 400
    // game ticks make 3 days and leave 1 tick over.
    gpTimer->_nRealTicks += 4;
    gpTimer->_nGameTicks += 400;
    gpTimer->Poll();
    EXPECT_EQ(animationTicks(), std::vector<int>{4});
    EXPECT_EQ(PostedDays(), 3);

    // No real tick since the last poll: nothing at all, not even the accrual.
    gpTimer->_nGameTicks += 400;
    gpTimer->Poll();
    EXPECT_EQ(animationTicks().size(), 1u);
    EXPECT_EQ(PostedDays(), std::nullopt);

    // The 400 game ticks of the idle poll are still open and would make 3 days on the host. With
    // this session in place the animation runs but no day is posted.
    CFakeSession client(true, false);
    PollAfter(0);
    EXPECT_EQ(animationTicks().size(), 2u);
    EXPECT_EQ(PostedDays(), std::nullopt);
}

TEST_F(TimerTest, ThePlayedDayAdvanceMovesTheDateOnEveryMachine)
{
    gpSettings->GetRecord().gameSpeed = 7;
    // Speed 7 has 6 ticks a day, so this posts 4 days.
    PollAfter(6 * 4);
    // The poll only posts the advance; the date moves when the event is processed.
    gEventScheduler.ProcessAll();
    EXPECT_EQ(gpTimer->_Date, CDate(4, 0, 1840));
    gEventScheduler.EmptyExternalList();
}

TEST_F(TimerTest, HandleAddDaysKeepsTheDateInsideTheCentury)
{
    struct Case {
        CDate from;
        int days;
        CDate to;
    };
    // Months have 30 days and count from zero, so the day after (29, 11, 1850) is (0, 0, 1851).
    // Results are held between the first day of 1835 and the first day of 1937, also when the date
    // was outside before: 1800 plus one day becomes 1835.
    const Case cases[] = {
        {CDate(5, 5, 1850), 1, CDate(6, 5, 1850)},   {CDate(29, 11, 1850), 1, CDate(0, 0, 1851)},
        {CDate(29, 11, 1936), 1, CDate(0, 0, 1937)}, {CDate(0, 0, 1937), 1, CDate(0, 0, 1937)},
        {CDate(0, 0, 1937), 400, CDate(0, 0, 1937)}, {CDate(0, 0, 1800), 1, CDate(0, 0, 1835)},
        {CDate(0, 0, 1835), -1, CDate(0, 0, 1835)},
    };
    for (const Case& c : cases) {
        gpTimer->_Date = c.from;
        gpTimer->HandleAddDays(c.days);
        EXPECT_EQ(gpTimer->_Date, c.to) << c.from.year << " + " << c.days;
    }
}

TEST_F(TimerTest, RestartTimerNeedsAGameThatIsBuiltAndNotPaused)
{
    struct Case {
        bool inGame, initialising, paused, running;
    };
    const Case cases[] = {
        {true, false, false, true},
        {false, false, false, false},
        {true, true, false, false},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        CQZGame::_inGame = c.inGame;
        gpGame->_isInitialising = c.initialising;
        // A local player, its pause as the case has it.
        gClockHolds.player = true;
        gClockHolds.paused = c.paused;
        // Cleared first, so a flag found set afterwards can only come from RestartTimer.
        gpTimer->_bRunning = false;
        gpTimer->RestartTimer();
        EXPECT_EQ(gpTimer->_bRunning, c.running);
        // Otherwise it leaves the flag as it is.
        gpTimer->_bRunning = true;
        // A refused restart does not stop a clock that already runs, so the call cannot serve as a
        // pause.
        gpTimer->RestartTimer();
        EXPECT_TRUE(gpTimer->_bRunning);
    }
}

TEST_F(TimerTest, SetDateCountsTheTicksFromTheStartDate)
{
    // The tick count is derived from the start date and the ticks per day, so both are set before
    // SetDate: 10 days * 133 = 1330.
    gGlobal._StartDate = CDate(0, 0, 1836);
    gpTimer->_nTicksPerDay = 133;
    gpTimer->SetDate(CDate(10, 0, 1836));
    EXPECT_EQ(gpTimer->_Date, CDate(10, 0, 1836));
    EXPECT_EQ(gpTimer->_nGameTicks, 1330);
}

// Replaces the timer of the base fixture with an installed one and puts the host clock under the
// test's control, so time passes only when a test advances it.
class TimerCallbackTest : public TimerTest {
protected:
    void SetUp() override
    {
        TimerTest::SetUp();
        host::clock::useManual(0.0);
        // The base SetUp has left a timer behind, which must go before InitTimer makes the
        // installed one.
        delete gpTimer;
        gpTimer = nullptr;
        ASSERT_TRUE(InitTimer(15));
        ASSERT_TRUE(gpTimer->IsInstalled());
        gpTimer->_Date = CDate(0, 0, 1840);
        gpTimer->_bRunning = true;
        // Both are static and outlive the timer. Left alone, the time of an earlier test would
        // count in the first callback.
        CQZTimer::_nLastCallTime = Windows::GetTickCount();
        CQZTimer::_nLeftoverMs = 0;
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: first the timer, then the manual clock, then the base fixture.
        KillTimer();
        host::clock::useReal();
        TimerTest::TearDown();
    }

    // Lets the clock move, then the event loop calls the timer.
    void Fire(double ms)
    {
        host::clock::advanceMs(ms);
        // Passes the timer's own handle, because a call with a different one is ignored. The data
        // pointer carries the 15 that InitTimer was given.
        CQZTimer::TimerAction(gpTimer->_pTimerHandle, reinterpret_cast<void*>(intptr_t{15}));
    }
};

TEST_F(TimerCallbackTest, StartingTheClockSetsTheCountersToOne)
{
    EXPECT_EQ(gpTimer->_nGameTicks, 1);
    EXPECT_EQ(gpTimer->_nRealTicks, 1);
    EXPECT_EQ(gpTimer->_nLastPoll, 1);
}

TEST_F(TimerCallbackTest, TheCallbackCountsTicksOfFifteenMilliseconds)
{
    // Game ticks count only while a local player exists.
    gClockHolds.player = true;
    // Both counters start at 1, so 45 / 15 = 3 ticks bring them to 4.
    Fire(45);
    EXPECT_EQ(gpTimer->_nRealTicks, 4);
    EXPECT_EQ(gpTimer->_nGameTicks, 4);
    Fire(20); // one tick and 5 ms left over
    Fire(10); // 15 ms: one more
    EXPECT_EQ(gpTimer->_nRealTicks, 6);
    // A stall counts as 200 ms at most: 13 ticks and 5 ms.
    Fire(5000);
    // The 10 ms before used up the leftover, so the 200 ms divide into 13 * 15 + 5, and 6 + 13 =
    // 19.
    EXPECT_EQ(gpTimer->_nRealTicks, 19);
    EXPECT_EQ(CQZTimer::_nLeftoverMs, 5u);
}

TEST_F(TimerCallbackTest, GameTicksCountOnlyWhileNothingHoldsTheClock)
{
    struct Case {
        const char* name;
        bool running, player, hold, report, multiplayer;
        bool counts;
    };
    const Case cases[] = {
        {"running", true, true, false, false, false, true},
        {"stopped", false, true, false, false, false, false},
        {"no local player", true, false, false, false, false, false},
        {"a modal box holds it", true, true, true, false, false, false},
        {"year-end report, single player", true, true, false, true, false, false},
        {"year-end report, multiplayer", true, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeSession session(false, true);
        // The number of players in the session decides whether the report holds the clock: with 1
        // it does, with 2 it does not.
        session._nPlayers = c.multiplayer ? 2 : 1;
        gpTimer->_bRunning = c.running;
        // What the player's side holds the clock with.
        gClockHolds.player = c.player;
        gClockHolds.windowPause = c.player && c.hold;
        gClockHolds.yearReportShown = c.report;
        // The cases run on one timer, so each compares with the counts before it. 30 ms are 2
        // ticks; real ticks rise in every case, and only game ticks can be held.
        const int real = gpTimer->_nRealTicks;
        const int game = gpTimer->_nGameTicks;
        Fire(30);
        EXPECT_EQ(gpTimer->_nRealTicks, real + 2);
        EXPECT_EQ(gpTimer->_nGameTicks, game + (c.counts ? 2 : 0));
    }
    // The last case leaves this global flag set, and it would hold the clock in later tests.
    gClockHolds.yearReportShown = false;
}

TEST_F(TimerCallbackTest, TheEventLoopDrivesTheCallbackAndOtherTimersAreIgnored)
{
    host::clock::advanceMs(30);
    // Here the run loop calls the timer instead of Fire: 30 ms are 2 ticks, and 1 + 2 = 3.
    host::RunLoop::main().fireDueTimers();
    EXPECT_EQ(gpTimer->_nRealTicks, 3);

    EventLoopTimerRef stranger = nullptr;
    ASSERT_EQ(InstallEventLoopTimer(
                  GetMainEventLoop(), 1, 1, [](EventLoopTimerRef, void*) {}, nullptr, &stranger),
              kNoErr);
    host::clock::advanceMs(30);
    CQZTimer::TimerAction(stranger, reinterpret_cast<void*>(intptr_t{15}));
    // Removed before the loop runs again, so it cannot fire there.
    RemoveEventLoopTimer(stranger);
    CQZTimer::TimerAction(nullptr, reinterpret_cast<void*>(intptr_t{15}));
    EXPECT_EQ(gpTimer->_nRealTicks, 3);

    // Started again, the clock runs on its new timer alone.
    ASSERT_TRUE(gpTimer->StartTimer());
    host::clock::advanceMs(30);
    host::RunLoop::main().fireDueTimers();
    // StartTimer puts the count back to 1 but keeps the time that was not yet counted: 60 ms / 15
    // = 4 ticks.
    EXPECT_EQ(gpTimer->_nRealTicks, 1 + 4); // the 30 ms above and these 30
}

TEST(TimerDeathTest, KillingATimerThatWasNeverInstalledIsFatal)
{
    // The block runs in a child process, so the timer made here never reaches gpTimer of the other
    // tests. The constructor alone installs nothing, and KillTimer then ends the process with this
    // message.
    EXPECT_DEATH(
        {
            gpTimer = new CQZTimer(15);
            KillTimer();
        },
        "Timer didn't shut down properly");
}

} // namespace
