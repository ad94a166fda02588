// The pause text through the real program, headless: the year-end book opened and closed
// without the player's pause, then the go-to box holds the clock, and no pause text shows over
// the map; the player's own pause afterwards shows it.

#include "e2e/road.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// The Statistics button (19) at (60, 742).
constexpr int kStatisticsX = 60 + 12, kStatisticsY = 742 + 10;

// Where the pause text stands over the map: centred at ((1024 - 244) / 2 + 244, 58); over the
// book at (512, 2).
int PauseTextPixels(const road::Picture& frame)
{
    return road::Marked(frame, 634 - 60, 54, 634 + 60, 70);
}

TEST(PauseTextRoad, TheGoToBoxAfterTheBookShowsNoPauseTextAndThePauseDoes)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    {
        std::ofstream script(root / "script.txt");
        road::Timeline road(script, root);
        road.ms = road::IntoTheGame(script, data);
        // The clock's speed at its stop: no day brings a note that would take the keys.
        for (int i = 0; i < 7; ++i)
            road.Key(",");
        road.Key("13");
        road.Click(kStatisticsX, kStatisticsY);
        road.Frame("book");
        road.Key("27");
        road.Key("?");
        road.Frame("goto");
        road.Key("27");
        road.Key("/");
        road.Frame("paused");
        road.Close();
    }
    const int status = road::PlayScript(program, root, 600, "pause_text_");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const road::Picture book = road::ReadPpm(root / "book.ppm");
    const road::Picture held = road::ReadPpm(root / "goto.ppm");
    const road::Picture paused = road::ReadPpm(root / "paused.ppm");
    ASSERT_GT(held.width, 0);
    ASSERT_GT(paused.width, 0);
    ASSERT_GT(book.width, 0);
    EXPECT_GT(road::Marked(book, 512 - 60, 2, 512 + 60, 16), 0)
        << "the book shows the pause text at the top";
    EXPECT_EQ(PauseTextPixels(held), 0) << "a box that holds the clock is no pause";
    EXPECT_GT(PauseTextPixels(paused), 0) << "the player's pause shows its text";
}

} // namespace
