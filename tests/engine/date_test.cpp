/*
 * Checks the game's calendar, in which days and months count from 0, a month has 30 days and a
 * year 360. Sums and differences go through one signed day number and are split back into day,
 * month and year, so a difference of dates is itself a date, possibly negative. The tick
 * conversion also depends on two globals, the timer and the world's start date, which the fixture
 * sets and puts back.
 */
#include "engine/date.h"

#include "engine/global.h"
#include "engine/timer.h"

#include "printers.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Date, ArithmeticGoesThroughTheDayNumber)
{
    struct Case {
        const char* what;
        CDate result;
        CDate expected;
    };
    // The truncating row in numbers: from 0/1/1837 back to 0/0/1836 is -390 days, that is -1 year
    // with -30 days over, hence -1 month and 0 days. Rounding down would give -2 years and a
    // positive rest.
    const Case cases[] = {
        {"a day after the last day of a year", CDate(29, 11, 1850).AddDays(1), CDate(0, 0, 1851)},
        {"a month keeps the day", CDate(29, 0, 1850).AddMonths(1), CDate(29, 1, 1850)},
        {"twelve months make a year", CDate(3, 4, 1850).AddMonths(12), CDate(3, 4, 1851)},
        {"months backwards", CDate(3, 0, 1850).AddMonths(-1), CDate(3, 11, 1849)},
        {"days backwards over a year", CDate(0, 0, 1836).AddDays(-1), CDate(29, 11, 1835)},
        {"one day between years", CDate(0, 0, 1836) - CDate(29, 11, 1835), CDate(1, 0, 0)},
        {"earlier minus later is negative", CDate(0, 0, 1836) - CDate(1, 0, 1836), CDate(-1, 0, 0)},
        {"a negative difference truncates toward zero", CDate(0, 0, 1836) - CDate(0, 1, 1837),
         CDate(0, -1, -1)},
        {"a duration of five years", CDate(12, 3, 1850) + CDate(0, 0, 5), CDate(12, 3, 1855)},
        {"sums carry", CDate(20, 11, 1850) + CDate(15, 0, 0), CDate(5, 0, 1851)},
        {"from days", CDate().ConvertFromDays(1836 * 360 + 2 * 30 + 2), CDate(2, 2, 1836)},
        {"from minus one day", CDate().ConvertFromDays(-1), CDate(-1, 0, 0)},
        {"from minus a year and a day", CDate().ConvertFromDays(-361), CDate(-1, 0, -1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(Date, AddYearsNeverTouchesMonthOrDay)
{
    CDate date(29, 11, 1850);
    date.AddYears(3);
    EXPECT_EQ(date, CDate(29, 11, 1853));
    date.AddYears(-10);
    EXPECT_EQ(date, CDate(29, 11, 1843));
}

TEST(Date, CompoundOperatorsChangeOnlyTheLeftSide)
{
    CDate a(10, 5, 1840);
    const CDate b(25, 0, 1);
    const CDate sum = a + b;
    EXPECT_EQ(a, CDate(10, 5, 1840));
    EXPECT_EQ(sum, CDate(5, 6, 1841));
    // Day 10 of month 5 is day 160 of 1840, and b is worth 385 days: 160 - 385 = -225, which is
    // day 135 of 1839, or day 15 of month 4.
    a -= b;
    EXPECT_EQ(a, CDate(15, 4, 1839));
    CDate copy;
    copy.SetDate(a);
    EXPECT_EQ(copy, a);
}

TEST(Date, ComparesYearThenMonthThenDayAsSignedNumbers)
{
    struct Case {
        CDate a, b;
        bool greater, greaterOrEqual;
    };
    const Case cases[] = {
        {CDate(5, 5, 1840), CDate(5, 5, 1840), false, true},
        {CDate(0, 0, 1841), CDate(29, 11, 1840), true, true},
        {CDate(0, 6, 1840), CDate(29, 5, 1840), true, true},
        {CDate(6, 5, 1840), CDate(5, 5, 1840), true, true},
        {CDate(5, 5, 1840), CDate(6, 5, 1840), false, false},
        {CDate(-1, 0, 0), CDate(0, 0, 0), false, false},
        {CDate(0, 0, 0), CDate(0, -1, 0), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a > c.b, c.greater)
            << testing::PrintToString(c.a) << " > " << testing::PrintToString(c.b);
        EXPECT_EQ(c.a >= c.b, c.greaterOrEqual)
            << testing::PrintToString(c.a) << " >= " << testing::PrintToString(c.b);
    }
}

TEST(Date, JulianDaysMapGameDaysOntoTheRealMonth)
{
    struct Case {
        int day, month, expected;
    };
    // The February rows fit day * 28 / 30 rounded down: 2 gives 1 and 29 gives 27. Months outside
    // 0 to 11 wrap by twelves: -11 + 12 and 13 - 12 are both 1.
    const Case cases[] = {
        {0, 1, 0},     {1, 1, 0},   {2, 1, 1},   {29, 1, 27}, // February has 28 days
        {29, 0, 29},   {15, 3, 15}, {29, 3, 29}, {29, 11, 29},
        {29, -11, 27}, // a month from a bad save still names a month (February)
        {29, 13, 27},  // and so does one beyond December (February)
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDate(c.day, c.month, 1850).GetJulianDays(), c.expected)
            << c.day << "/" << c.month;
}

class DateTicks : public testing::Test {
protected:
    void SetUp() override
    {
        gpTimer = &timer_;
        saved_ = gGlobal._StartDate;
        gGlobal._StartDate = CDate(0, 0, 1836);
    }
    void TearDown() override
    {
        // The timer dies with the fixture, so the global must not go on pointing at it.
        gpTimer = nullptr;
        gGlobal._StartDate = saved_;
    }

    CQZTimer timer_{15};
    CDate saved_;
};

TEST_F(DateTicks, CountFromTheWorldsStartDateAtTheCurrentSpeed)
{
    timer_._nTicksPerDay = 133;
    EXPECT_EQ(CDate(10, 0, 1836).ConvertToTicks(), 1330);
    EXPECT_EQ(CDate(0, 0, 1837).ConvertToTicks(), 360 * 133);
    EXPECT_EQ(CDate(29, 11, 1835).ConvertToTicks(), -133);
    timer_._nTicksPerDay = 6;
    EXPECT_EQ(CDate(10, 0, 1836).ConvertToTicks(), 60);
}

TEST_F(DateTicks, StayInsideTheIntegerRangeForDatesFromBadSaves)
{
    // The span is 65535 years and 359 days, 23592959 days; at 512 ticks each that is about 12
    // thousand million, far beyond a 32-bit int. The result must stop at the limit, since a
    // wrapped one could even change its sign.
    timer_._nTicksPerDay = 512;
    gGlobal._StartDate = CDate(0, 0, -32768);
    EXPECT_EQ(CDate(29, 11, 32767).ConvertToTicks(), INT_MAX);
    gGlobal._StartDate = CDate(29, 11, 32767);
    EXPECT_EQ(CDate(0, 0, -32768).ConvertToTicks(), INT_MIN);
}

TEST_F(DateTicks, AreZeroWithoutATimer)
{
    gpTimer = nullptr;
    EXPECT_EQ(CDate(10, 0, 1836).ConvertToTicks(), 0);
}

} // namespace
