/*
 * Moves the calendar by sending events that carry a number of days, then checks what a listening
 * country saw and where the date ended. AdvanceBy posts the count and runs the scheduler, and the
 * shared log collects type, date and listener for each event that follows. Days and months count
 * from zero and a month has 30 days, so CDate(29, 11, 1835) is the last day of 1835. Tests that
 * advance more than once must clear the log or reset the world in between if they compare the
 * whole log.
 */
#include "support/event_world.h"

#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "events/victory_event.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace event_world;

namespace {

using DayAdvanceTest = EventTest;

constexpr int kDay = CQZEVT_TIMER_DAY;
constexpr int kMonth = CQZEVT_TIMER_MONTH;
constexpr int kYear = CQZEVT_TIMER_YEAR;
constexpr int kYearReport = CQZEVT_YEAR_REPORT;

// Every machine applies the host's day advance as it arrives through the scheduler.
void AdvanceBy(int days)
{
    // A global post also concerns the other machines, so the external list is emptied after
    // processing to keep outgoing copies from piling up between calls.
    PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, days));
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

std::vector<Seen> Country(std::vector<std::pair<int, CDate>> events)
{
    std::vector<Seen> seen;
    for (auto& [type, date] : events)
        seen.push_back({type, date, "country"});
    return seen;
}

TEST_F(DayAdvanceTest, ThreeDaysAcrossTheYearSendMonthAndYearEventsBeforeTheirDay)
{
    StartGame(CDate(29, 11, 1835));
    AdvanceBy(3);
    // Three days give six entries. The date has already moved when the month and year events
    // arrive, so they show the new year, while the year report is logged with a zero date.
    EXPECT_EQ(Log(), Country({{kMonth, CDate(0, 0, 1836)},
                              {kYear, CDate(0, 0, 1836)},
                              {kYearReport, CDate(0, 0, 0)},
                              {kDay, CDate(0, 0, 1836)},
                              {kDay, CDate(1, 0, 1836)},
                              {kDay, CDate(2, 0, 1836)}}));
    EXPECT_EQ(gpTimer->_Date, CDate(2, 0, 1836));
}

TEST_F(DayAdvanceTest, CrossingAMonthSendsTheMonthEventBeforeTheFirstDay)
{
    StartGame(CDate(28, 4, 1850));
    AdvanceBy(3);
    EXPECT_EQ(Log(), Country({{kDay, CDate(29, 4, 1850)},
                              {kMonth, CDate(0, 5, 1850)},
                              {kDay, CDate(0, 5, 1850)},
                              {kDay, CDate(1, 5, 1850)}}));
}

TEST_F(DayAdvanceTest, AtTheFirstOfJanuary1937TheDateStopsButEveryDayIsStillSent)
{
    StartGame(CDate(29, 11, 1936));
    AdvanceBy(3);
    // 1 January 1937 itself is still reached as a new month and year.
    EXPECT_EQ(Log(), Country({{kMonth, CDate(0, 0, 1937)},
                              {kYear, CDate(0, 0, 1937)},
                              {kYearReport, CDate(0, 0, 0)},
                              {kDay, CDate(0, 0, 1937)},
                              {kDay, CDate(0, 0, 1937)},
                              {kDay, CDate(0, 0, 1937)}}));

    Log().clear();
    AdvanceBy(2);
    // With the date standing still, no month or year begins, so these two steps log days alone.
    EXPECT_EQ(Log(), Country({{kDay, CDate(0, 0, 1937)}, {kDay, CDate(0, 0, 1937)}}));
    EXPECT_EQ(gpTimer->_Date, CDate(0, 0, 1937));
}

TEST_F(DayAdvanceTest, AMonthOrYearChangeRestartsTheClockUnlessSomethingHoldsIt)
{
    StartGame(CDate(29, 10, 1840));
    gpTimer->_bRunning = true;
    AdvanceBy(1);
    EXPECT_TRUE(gpTimer->_bRunning);

    // A local player whose pause is on: the player's side keeps the clock's holds.
    gClockHolds.player = true;
    gClockHolds.paused = true;
    // One more day begins both a month and a year. The clock was running before it, so ending up
    // stopped shows that the restart obeys the holds.
    gpTimer->_Date = CDate(29, 11, 1840);
    AdvanceBy(1);
    EXPECT_FALSE(gpTimer->_bRunning);
}

TEST_F(DayAdvanceTest, AReceivedCountIsCutToTheTenDaysAHostSends)
{
    struct Case {
        int count;
        int days;
    };
    // Counts are limited to the range 0 to 10. The extreme values show that a received number can
    // neither cause a huge loop nor move the date backwards.
    const Case cases[] = {
        {INT_MAX, 10}, {1000, 10}, {11, 10}, {10, 10},     {3, 3},
        {1, 1},        {0, 0},     {-4, 0},  {INT_MIN, 0},
    };
    for (const Case& c : cases) {
        Reset();
        // Starting on the first of a month means that ten days cross no month boundary, so the log
        // size equals the number of days applied.
        StartGame(CDate(0, 0, 1840));
        // As it arrives: a flat copy rebuilt as its class and posted on this machine.
        CQZIntEvent sent(CQZEVT_TIMER_DATE, BASIC_CLIENT, c.count);
        CQZNetEvent copy(&sent);
        PostLocalEvent(new CQZIntEvent(&copy));
        gEventScheduler.ProcessAll();

        EXPECT_EQ(static_cast<int>(Log().size()), c.days) << c.count;
        EXPECT_EQ(gpTimer->_Date, CDate(0, 0, 1840).AddDays(c.days)) << c.count;
        // Nothing is sent on.
        EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    }
}

TEST_F(DayAdvanceTest, ADayAdvanceWithoutTheWholeRecordChangesNothing)
{
    StartGame(CDate(0, 0, 1840));
    // The type promises a day count, but a generic event's record has no room for one. The handler
    // must check the record before reading the count, or it would read beyond it.
    ProcessLocalEvent(new CQZGenericEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT));
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(gpTimer->_Date, CDate(0, 0, 1840));
}

TEST_F(DayAdvanceTest, TheEndOfTheGameStopsTheClockAndKeepsTheReason)
{
    // Static variables can be written by the lambda without a capture.
    static int winner = -1, victory = -1;
    gEventHolders.openEndBox = [](int32_t w, int32_t v) {
        winner = w;
        victory = v;
    };
    StartGame(CDate(0, 0, 1840));
    gpTimer->_bRunning = true;
    EXPECT_EQ(gpClient->_nEndReason, 0);
    ProcessGlobalEvent(new CQZVictoryEvent(CQZEVT_GAME_DECIDED, BASIC_CLIENT, 12, TARQVictory(1)));
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_EQ(winner, 12);
    EXPECT_EQ(victory, 1);
    EXPECT_EQ(gpClient->_nEndReason, 1);
}

TEST_F(DayAdvanceTest, APingGoesToTheNetwork)
{
    CFakeSession session(true, true);
    session._nPlayers = 3;
    session._Players[2].lag = 150;
    StartGame(CDate(0, 0, 1840));
    // The value 2 selects the last of the three players. The lag starts at 150, so a ping that did
    // not reach the session would leave it different from the expected 50.
    ProcessLocalEvent(new CQZIntEvent(CQZEVT_PING, BASIC_CLIENT, 2));
    EXPECT_EQ(session._Players[2].lag, 50);
}

} // namespace
