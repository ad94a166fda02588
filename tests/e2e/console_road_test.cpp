// The console through the real program, headless: opened over the side panel, a command typed
// and answered, closed again; the side panel then shows what it showed before the console.

#include "e2e/road.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The part of the side panel (244 wide, left of the map) that the open console covers: the
// console takes the top 300 lines of the screen's left half.
constexpr int kSideRight = 244, kConsoleBottom = 300;

TEST(ConsoleRoad, TheClosedConsoleLeavesNoLinesOverTheSidePanel)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    {
        std::ofstream script(root / "script.txt");
        road::Timeline road(script, root);
        road.ms = road::IntoTheGame(script, data) + 1000;
        road.Key("13");
        // No days: nothing but the console changes the screen.
        road.Key("/");
        // The hints that open with the game.
        road.Click(749, 243);
        // Between the top bar's icons nothing has a help text.
        road.Move(700, 4);
        road.Frame("before");
        road.Key("0xF70F");
        road.Type("info");
        road.Key("13");
        road.Frame("console");
        // Closed with no input after it: the pointer stands still.
        road.Key("0xF70F");
        road.Frame("after");
        road.Close();
    }
    const int status = road::PlayScript(program, root, 600, "console_");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const road::Picture before = road::ReadPpm(root / "before.ppm");
    const road::Picture open = road::ReadPpm(root / "console.ppm");
    const road::Picture after = road::ReadPpm(root / "after.ppm");
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(open.width, before.width);
    ASSERT_EQ(after.width, before.width);
    EXPECT_GT(road::Differing(before, open, 0, 0, kSideRight, kConsoleBottom), 10000)
        << "the console was drawn over the side panel";
    EXPECT_EQ(road::Differing(before, after, 0, 0, kSideRight, kConsoleBottom), 0);
}

} // namespace
