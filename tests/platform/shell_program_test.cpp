// The whole shell in a child process: start-up hook, the main loop, the shutdown hook, and
// the exit status.

#include "test_game.h"

#include "platform/host/clock.h"
#include "platform/host/scripted_input.h"
#include "platform/shell/shell_main.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A trace file of this test process.
class ShellProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        tracePath_ = ::testing::TempDir() + "qz_shell_trace_" + std::to_string(getpid());
        fs::remove(tracePath_);
        testgame::reset();
        testgame::script().traceFile = tracePath_;
    }
    void TearDown() override { fs::remove(tracePath_); }

    // The data folder beside the program, made when the build has none. It stays: tests that
    // run side by side share it.
    void needDataFolder()
    {
        dataFolder_ = std::string(Korva::bundlePath()) + "Meridane Data Files";
        std::error_code ignored;
        fs::create_directory(dataFolder_, ignored);
    }

    // What the child does before the shell takes over.
    static void prepareChild()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        host::clock::useManual();
    }

    [[noreturn]] static void runShell()
    {
        char name[] = "meridane";
        char* argv[] = {name, nullptr};
        Korva::shellMain(1, argv);
    }

    std::string tracePath_;
    std::string dataFolder_;
};

} // namespace

TEST_F(ShellProgram, RunsStartUpThenEventsOrTicksThenShutdownAndExitsWithZero)
{
    needDataFolder();
    // Each of the first two ticks leaves input behind; the next pass takes it before ticking.
    testgame::script().quitAfterTick = 4;
    testgame::script().onTick = [](int tick) {
        if (tick == 1)
            host::script::feed(host::script::key(true, U'a', U'a'));
        if (tick == 2) {
            host::script::feed(host::script::key(true, U'b', U'b'));
            host::script::feed(host::script::key(false, U'b', U'b'));
        }
    };
    EXPECT_EXIT(
        {
            prepareChild();
            runShell();
        },
        ::testing::ExitedWithCode(0), "Checking for newer version on the server:");

    const std::vector<std::string> expected = {
        "system inits",
        "entry point",
        "cwd " + fs::canonical(dataFolder_).string(),
        "tick 1",
        "key down a",
        "tick 2",
        "key down b",
        "key up b",
        "tick 3",
        "tick 4",
        "message 2",
        "game shut down",
        "tick ends the game",
        "shutdown",
    };
    EXPECT_EQ(readLines(tracePath_), expected);
}

TEST_F(ShellProgram, WhatStartUpLeftBehindIsDroppedExceptKeys)
{
    // Clicks and window messages left from start-up never reach the game (the set-icon
    // message among them); a key press does.
    testgame::script().quitAfterTick = 1;
    testgame::script().afterStartUp = [] {
        host::script::feed(host::script::mouse(host::EventType::LeftMouseDown, 5, 5));
        host::script::feed(host::script::key(true, U'k', U'k'));
        host::script::feed(host::script::mouse(host::EventType::LeftMouseUp, 5, 5));
        Windows::PostMessageA(nullptr, Windows::WM_CHAR, 107, 0);
    };
    EXPECT_EXIT(
        {
            prepareChild();
            runShell();
        },
        ::testing::ExitedWithCode(0), "");
    std::vector<std::string> lines = readLines(tracePath_);
    ASSERT_GE(lines.size(), 3u);
    const std::vector<std::string> tail(lines.begin() + 3, lines.end());
    const std::vector<std::string> expected = {
        "key down k", "tick 1", "message 2", "game shut down", "tick ends the game", "shutdown",
    };
    EXPECT_EQ(tail, expected);
}

TEST_F(ShellProgram, AFailedStartUpHookLeavesTheGameUnstartedUntilAskedToQuit)
{
    testgame::script().systemInitsAnswer = false;
    EXPECT_EXIT(
        {
            prepareChild();
            host::script::feed(host::script::application(host::EventType::QuitRequested));
            runShell();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLines(tracePath_), std::vector<std::string>{"system inits"});
}

TEST_F(ShellProgram, APlatformErrorDuringLaunchIsLoggedAndCaught)
{
    testgame::script().systemInitsThrows = true;
    EXPECT_EXIT(
        {
            prepareChild();
            host::script::feed(host::script::application(host::EventType::QuitRequested));
            runShell();
        },
        ::testing::ExitedWithCode(0),
        "ERROR \\[game_app_delegate.cpp\\] Korva::osExcept:no sound \\(-1\\) test_game.cpp:[0-9]+");
    EXPECT_EQ(readLines(tracePath_), std::vector<std::string>{"system inits"});
}
