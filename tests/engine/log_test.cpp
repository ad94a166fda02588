/*
 * Checks the engine's text logs and its fatal assertion. The Logs fixture points gpGame and
 * gpTimer at its own members, so a test can change the date or the started flag between two calls,
 * and it compares the whole file byte for byte. The assertion tests use two ways out: a child
 * process whose exit code and message are checked, or a handler that throws so that the same
 * process can go on.
 */
#include "engine/log.h"

#include "engine/game.h"
#include "engine/timer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

class Logs : public InTempDir {
protected:
    void TearDown() override
    {
        // The globals point into this fixture, so they are cleared before its members are
        // destroyed.
        CloseLogs();
        gpGame = nullptr;
        gpTimer = nullptr;
        InTempDir::TearDown();
    }

    // A running game whose clock shows the date.
    void StartGame(const CDate& date, bool started)
    {
        timer_._Date = date;
        gpTimer = &timer_;
        game_._isStarted = started;
        gpGame = &game_;
    }

    CQZTimer timer_{15};
    CQZGame game_;
};

TEST_F(Logs, HistoryWritesTheTextLiterallyAndEndsWithCrLf)
{
    // Nothing may be read as a format here: the percent signs reach the file and the two extra
    // arguments leave no trace.
    history("Peace with %s after %d years%n", "ignored", 3);
    history("second");
    EXPECT_EQ(ReadFile("history.txt"), "Peace with %s after %d years%n\r\nsecond\r\n");
}

TEST_F(Logs, HistoryDatesItsLinesOnlyOnceTheGameHasStarted)
{
    history("in the front end");
    // Day and month count from zero and are printed as stored: (2, 2) is 3 March and gives 02-02,
    // (0, 0) gives 00-00.
    StartGame(CDate(2, 2, 1836), false);
    history("loading");
    game_._isStarted = true;
    history("3 March");
    timer_._Date = CDate(0, 0, 1836);
    history("new year's day");
    EXPECT_EQ(ReadFile("history.txt"), "in the front end\r\n"
                                       "loading\r\n"
                                       "1836-02-02 : 3 March\r\n"
                                       "1836-00-00 : new year's day\r\n");
}

TEST_F(Logs, HistoryAppendsToWhatTheFileHolds)
{
    {
        // The stream is a temporary, so it is flushed and closed before history opens the file.
        // Binary mode keeps the line end at two bytes on Windows.
        std::ofstream("history.txt", std::ios::binary) << "earlier\r\n";
    }
    history("later");
    EXPECT_EQ(ReadFile("history.txt"), "earlier\r\nlater\r\n");
}

TEST_F(Logs, HistoryTriesAgainWhenTheFileCouldNotBeOpened)
{
    std::filesystem::create_directory("history.txt"); // fopen fails on a folder, even as root
    history("lost");
    std::filesystem::remove("history.txt");
    // The failed open must not be remembered: this call opens the file afresh, and the lost line
    // is not made up for.
    history("kept");
    EXPECT_EQ(ReadFile("history.txt"), "kept\r\n");
}

TEST_F(Logs, SuperdebugAppendsTheFormattedTextAsItStands)
{
    superdebug("Init %s: %d\r\n", "video", 1);
    superdebug("no line end");
    superdebug("%s", "\n");
    EXPECT_EQ(ReadFile("savedebug.txt"), "Init video: 1\r\nno line end\n");
    // Writing after a close must append to the file, not empty it.
    CloseLogs();
    superdebug("next run\n");
    EXPECT_EQ(ReadFile("savedebug.txt"), "Init video: 1\r\nno line end\nnext run\n");
}

// A type of its own, so that the catch blocks below take nothing but what Throw raised.
struct Fatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Throw(const char* message)
{
    throw Fatal(message);
}

void Return(const char*) {}

class FatalHandlerScope {
public:
    // SetFatalHandler returns the handler it replaces, which the destructor puts back even when an
    // exception leaves the test.
    explicit FatalHandlerScope(FatalHandler handler) : previous_(SetFatalHandler(handler)) {}
    ~FatalHandlerScope() { SetFatalHandler(previous_); }

private:
    FatalHandler previous_;
};

TEST(AssertReleaseDeathTest, FormatsItsMessageAndStopsTheProgram)
{
    EXPECT_EXIT(AssertRelease("Error in %s line %d", "DB", 7),
                testing::ExitedWithCode(EXIT_FAILURE), "Error in DB line 7");
}

TEST(AssertReleaseDeathTest, StopsEvenWhenTheHandlerReturns)
{
    // The statement runs in a child process, so the handler set there needs no restoring here.
    EXPECT_EXIT(
        {
            SetFatalHandler(Return);
            AssertRelease("Scenario files had errors");
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Scenario files had errors");
}

TEST(AssertRelease, HandsTheMessageToAThrowingHandler)
{
    FatalHandlerScope scope(Throw);
    try {
        AssertRelease("( type = %d / id = %d ) does already exist.", 4713, 5);
        FAIL() << "AssertRelease returned";
    } catch (const Fatal& fatal) {
        EXPECT_STREQ(fatal.what(), "( type = 4713 / id = 5 ) does already exist.");
    }
}

TEST(AssertRelease, CutsLongMessagesTo1023Characters)
{
    FatalHandlerScope scope(Throw);
    const std::string longText(5000, 'x');
    try {
        // The format is two characters long, so the limit of 1023 is shown to apply to the
        // finished text.
        AssertRelease("%s", longText.c_str());
        FAIL() << "AssertRelease returned";
    } catch (const Fatal& fatal) {
        EXPECT_EQ(std::string(fatal.what()), std::string(1023, 'x'));
    }
}

} // namespace
