/*
 * Tests small engine helpers that stand apart from each other: sine tables and rotation, date and
 * text conversion, number parsing, two base classes, plain records, memory figures and a
 * stopwatch. The math tests call CMath::Init before they use the tables. The LocaleDate tests
 * change the global date layout and the month texts, so their fixture puts the layout back and
 * clears the texts.
 */
#include "engine/cycle_counter.h"
#include "engine/level_base.h"
#include "engine/math_tables.h"
#include "engine/point.h"
#include "engine/rect.h"
#include "engine/system.h"
#include "engine/text_helpers.h"
#include "engine/world_base.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

TEST(Math, TablesHoldSinesOfWholeDegreesAndArcsines)
{
    CMath::Init();
    EXPECT_EQ(CMath::_SineTable[0], 0.0f);
    EXPECT_EQ(CMath::_SineTable[90], 1.0f);
    EXPECT_NEAR(CMath::_SineTable[30], 0.5f, 1e-7f);
    // 449 is 359 + 90: with a table this long, the cosine of a whole degree can be read at angle +
    // 90 without wrapping round.
    EXPECT_NEAR(CMath::_SineTable[449], std::sin(449 * 3.1415926535 / 180), 1e-7);
    // Index i stands for the value (i - 512) / 512, so 0 is -1, 512 is 0 and 768 is 0.5.
    EXPECT_EQ(CMath::_ASineTable[512], 0.0f);
    EXPECT_NEAR(CMath::_ASineTable[0], -1.5707963f, 1e-6f);
    EXPECT_NEAR(CMath::_ASineTable[768], std::asin(0.5), 1e-7);
}

TEST(Math, RotationTurnsAroundTheOriginAndKeeps16Bits)
{
    CMath::Init();
    struct Case {
        int x, y;
        short angle;
        int originX, originY;
        int expectedX, expectedY;
    };
    // The point is an offset from the origin, not a position of its own: (10, 0) turned by 90
    // degrees is (0, 10), and the origin (100, 200) is added afterwards to give (100, 210).
    const Case cases[] = {
        {10, 0, 90, 0, 0, 0, 10},
        {10, 0, 0, 0, 0, 10, 0},
        {10, 0, 180, 0, 0, -10, 0},
        {10, 0, 450, 0, 0, 0, 10},  // whole turns fall away
        {10, 0, -90, 0, 0, 0, -10}, // a negative angle turns the other way
        {10, 0, 90, 100, 200, 100, 210},
        {65536 + 10, 0, 0, 0, 0, 10, 0}, // the point is taken as 16-bit values
        {0, 0, 0, 32768, 0, -32768, 0},  // and so is the result
        {0, 0, 0, 2147483647, 0, 0, 0},  // an origin at the 32-bit limit (2^31 as a float)
    };
    for (const Case& c : cases) {
        // No case expects 1234, so an output that was never written shows up.
        int x = 1234;
        int y = 1234;
        CMath::Calc2DRotation(&x, &y, c.x, c.y, c.angle, c.originX, c.originY);
        EXPECT_EQ(x, c.expectedX) << c.x << "," << c.y << " by " << c.angle;
        EXPECT_EQ(y, c.expectedY) << c.x << "," << c.y << " by " << c.angle;
    }
}

class LocaleDate : public testing::Test {
protected:
    void SetUp() override
    {
        // Copies the whole array and not just the text up to its terminator, so TearDown restores
        // every byte.
        std::memcpy(saved_, dateorder, sizeof saved_);
        // Each month's text is its own key, so a result shows directly which month was looked up.
        AddTextsNamedByTheirKeys({"JANUARY", "FEBRUARY", "MARCH", "APRIL", "MAY", "JUNE", "JULY",
                                  "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"});
    }
    void TearDown() override
    {
        std::memcpy(dateorder, saved_, sizeof saved_);
        ClearTexts();
    }

    static void SetLayout(const char* layout) { std::strcpy(dateorder, layout); }

    char saved_[sizeof dateorder];
};

TEST_F(LocaleDate, FollowsTheLayoutWithTheRealDayOfTheMonth)
{
    struct Case {
        const char* layout;
        CDate date;
        const char* expected;
    };
    // The letters D, M and Y are replaced and other characters are copied. Day 0 prints as 1, and
    // day 29 of month 1, the last of a 30-day February, prints as 28, the last real day of
    // February 1850.
    const Case cases[] = {
        {"M D, Y", CDate(0, 2, 1836), "MARCH 1, 1836"},
        {"D.M.Y", CDate(0, 2, 1836), "1.MARCH.1836"},
        {"D M Y", CDate(29, 1, 1850), "28 FEBRUARY 1850"},
        {"Y-M", CDate(5, 11, 1900), "1900-DECEMBER"},
        {"M", CDate(0, 14, 1900), "MARCH"},    // month 14 of a bad save: 14 % 12
        {"M", CDate(0, -1, 1900), "DECEMBER"}, // a negative month names a month too
        {"", CDate(0, 0, 1836), ""},
    };
    for (const Case& c : cases) {
        SetLayout(c.layout);
        char text[64];
        ConvertToLocaleDate(text, c.date);
        EXPECT_STREQ(text, c.expected) << c.layout;
    }
}

TEST_F(LocaleDate, NeverWritesPastTheTarget)
{
    char text[8];
    std::memset(text, '#', sizeof text);
    // A size of 6 leaves room for five letters and the terminator, so month 8, SEPTEMBER, is cut.
    // The '#' at index 6 shows that the bytes behind stay untouched.
    ConvertToLocaleDate(text, 6, CDate(0, 8, 1836));
    EXPECT_STREQ(text, "SEPTE");
    EXPECT_EQ(text[6], '#');
    ConvertToLocaleDate(text, 0, CDate(0, 8, 1836)); // nothing at all
    // With size 0 there is no room even for a terminator, so the earlier text remains.
    EXPECT_STREQ(text, "SEPTE");
}

TEST(TextHelpers, UpperCaseCopyFitsTheTargetAndMayWorkInPlace)
{
    char text[8];
    toupperstring("Berlin", text);
    EXPECT_STREQ(text, "BERLIN");
    // No size is passed, yet the copy stops after 7 letters and a terminator, so the limit comes
    // from the array itself.
    toupperstring("Constantinople", text);
    EXPECT_STREQ(text, "CONSTAN");
    char same[] = "mixed Case\xe9";
    toupperstring(same, same, sizeof same);
    // Compares the 10 plain letters only; what becomes of the \xe9 at index 10 is left open.
    EXPECT_EQ(std::string(same, 10), "MIXED CASE"); // a Latin-1 byte is passed safely
}

TEST(TextHelpers, CodePageHooksCopyWithinTheTarget)
{
    char text[5];
    ConvertToUnicode("Wien", text, sizeof text);
    EXPECT_STREQ(text, "Wien");
    // Five bytes hold four letters and the terminator, so the result is cut but still ends
    // properly.
    ConvertFromUnicode("Budapest", text, sizeof text);
    EXPECT_STREQ(text, "Buda");
}

TEST(TextHelpers, FloatParsingNarrowsToSinglePrecision)
{
    EXPECT_EQ(qsk_atof("3.5"), 3.5f);
    // Leading blanks are skipped and parsing stops at the first character that cannot belong to
    // the number. Text without a number gives 0, not an error.
    EXPECT_EQ(qsk_atof("  -0.25xyz"), -0.25f);
    EXPECT_EQ(qsk_atof("12abc"), 12.0f);
    EXPECT_EQ(qsk_atof("abc"), 0.0f);
    EXPECT_EQ(qsk_atof(""), 0.0f);
    // 1e300 fits a double but not a float, so narrowing gives infinity and keeps the sign.
    EXPECT_EQ(qsk_atof("1e300"), HUGE_VALF);
    EXPECT_EQ(qsk_atof("-1e300"), -HUGE_VALF);
}

TEST(Bases, LevelIsAtMostSix)
{
    CQZLevelBase building;
    EXPECT_EQ(building._fLevel, 1.0f);
    // The level can be read from the call itself because SetLevel returns the object. 7.5 is
    // stored as 6, while 6 passes unchanged.
    EXPECT_EQ(building.SetLevel(7.5f)._fLevel, 6.0f);
    EXPECT_EQ(building.SetLevel(2.0f)._fLevel, 2.0f);
    EXPECT_EQ(building.SetLevel(6.0f)._fLevel, 6.0f);
}

TEST(Bases, WorldObjectKeepsItsProvince)
{
    CQZWorldBase unit;
    EXPECT_EQ(unit._nLocation, 0);
    // Comparing addresses proves that SetLocation returns the object itself and not a copy.
    EXPECT_EQ(&unit.SetLocation(1742), &unit);
    EXPECT_EQ(unit._nLocation, 1742);
}

TEST(Records, RectCopiesAPlatformRectangle)
{
    // Four members in the order left, top, right, bottom, each with a different value, so two
    // swapped fields would be noticed.
    struct PlatformRect {
        long left, top, right, bottom;
    } platform{1, 2, 1024, 768};
    const CRect rect(&platform);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);
    const CPoint point;
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
}

TEST(System, SystemObjectIsRegisteredWhileItLives)
{
    // The constructor sets gpSystem and the destructor clears it, so the pointer must be null
    // before the block and again after it.
    ASSERT_EQ(gpSystem, nullptr);
    {
        CWindowsSystem system;
        EXPECT_EQ(gpSystem, &system);
        EXPECT_GT(system.GetTotalPhysicalMemory(), 0u);
        // The amounts differ from machine to machine, so only their relations to each other are
        // tested.
        EXPECT_LE(system.GetFreePhysicalMemory(), system.GetTotalPhysicalMemory());
        EXPECT_LE(system.GetFreeVirtualMemory(), system.GetTotalVirtualMemory());
        EXPECT_LE(system.GetPercentOfMemoryInUse(), 100u);
    }
    EXPECT_EQ(gpSystem, nullptr);
}

TEST(System, StopwatchGivesTheElapsedTicks)
{
    CCycleCounter watch;
    watch.Start();
    // Between Start and Stop, GetTime gives a nonzero tick value; after Stop the same call gives
    // the elapsed ticks.
    const uint32_t started = watch.GetTime();
    watch.Stop();
    // Sixtieths of a second: a start and a stop in a row lie well within a minute.
    EXPECT_NE(started, 0u);
    // 3600 ticks at 60 a second are one minute.
    EXPECT_LT(watch.GetTime(), 3600u);
}

} // namespace
