// The real program, headless, on a freshly generated world: start-up to the front end, a pointer
// move seen in a presented frame, and a close that ends it through the window procedure.

#include "e2e/road.h"
#include "engine/global.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/scenario_info.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using road::Differing;
using road::Picture;
using road::ReadPpm;

namespace {

// The lines that end with one of the `wanted` texts, in file order (the video's own log lines
// run into the progress lines).
std::vector<std::string> Progress(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& wanted)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        for (const std::string& w : wanted)
            if (line.size() >= w.size() && line.compare(line.size() - w.size(), w.size(), w) == 0) {
                found.push_back(w);
                break;
            }
    return found;
}

// Runs the program with the environment added; answers its wait status.
} // namespace

TEST(EndToEnd, ThePlayersRoadFromTheMainMenuToASaveFromTheConsole)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    road::WriteScript(root, data);

    const int status = road::RunProgram(program,
                                        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                        170);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(data / "config.qz"));
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);

    const Picture menu = ReadPpm(root / "menu.ppm"), single = ReadPpm(root / "single.ppm");
    const Picture shields = ReadPpm(root / "shields.ppm"), nation = ReadPpm(root / "nation.ppm");
    for (const Picture* picture : {&menu, &single, &shields, &nation}) {
        ASSERT_EQ(picture->width, 1024);
        ASSERT_EQ(picture->height, 768);
    }
    EXPECT_GT(Differing(menu, single, 0, 0, 1024, 768), 100000) << "another page";
    EXPECT_GT(Differing(single, shields, 296, 22, 296 + 64 * 4, 38), 200) << "the shields";
    EXPECT_GT(Differing(single, shields, 400, 100, 800, 150), 100) << "the start date";
    EXPECT_GT(Differing(shields, nation, 640, 160, 960, 384), 1000) << "the small map";
    EXPECT_GT(Differing(shields, nation, 296, 122, 600, 160), 100) << "the nation's name";

    const Picture game = ReadPpm(root / "game.ppm"), running = ReadPpm(root / "running.ppm");
    const Picture political = ReadPpm(root / "political.ppm");
    const Picture console = ReadPpm(root / "console.ppm"), typed = ReadPpm(root / "typed.ppm");
    for (const Picture* picture : {&game, &running, &political, &console, &typed}) {
        ASSERT_EQ(picture->width, 1280) << "the game runs at the chosen size";
        ASSERT_EQ(picture->height, 1024);
    }
    // The start box goes and the clock runs: the top bar's date moves on.
    EXPECT_GT(Differing(game, running, 400, 300, 880, 600), 1000) << "the start box";
    EXPECT_GT(Differing(game, running, 640, 0, 900, 46), 20) << "the date";
    // The map stands on the capital, marked at the centre; the mini-map is in its corner.
    EXPECT_GT(road::Marked(running, 600, 470, 700, 560), 20) << "the capital";
    EXPECT_GT(road::Colours(running, 40, 670, 210, 730), 3) << "the mini-map";
    // The political mode colours the nation's provinces and leaves a plain sea block alone.
    EXPECT_GT(Differing(running, political, 560, 430, 780, 640), 10000) << "the nation";
    EXPECT_EQ(Differing(running, political, 870, 700, 1040, 900), 0) << "the sea";
    // The console dims the side panel under it to half; its input line shows what was typed.
    int dimmed = 0, other = 0;
    for (int y = 60; y < 190; ++y)
        for (int x = 0; x < 240; ++x)
            (road::IsHalfOf(console.at(x, y), political.at(x, y)) ? dimmed : other)++;
    EXPECT_EQ(other, 0) << dimmed;
    EXPECT_GT(Differing(console, typed, 0, 270, 200, 300), 50) << "the typed command";

    // The console's "save road" wrote the game, which reads back as a saved game.
    const fs::path saved = data / "scenarios" / "road.qzg";
    ASSERT_TRUE(fs::exists(saved));
    CLexer::InitTokens();
    {
        CQZParser parser(saved.c_str(), "r");
        parser.ParseOnlyHeader();
    }
    ASSERT_NE(gGlobal._pScenarioInfo, nullptr);
    EXPECT_TRUE(gGlobal._pScenarioInfo->_bSaved);
    delete gGlobal._pScenarioInfo;
    gGlobal._pScenarioInfo = nullptr;
}

TEST(EndToEnd, StartsToTheFrontEndShowsThePointerAndEndsOnACloseWithStatusZero)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = root / "sunderlines";
    fs::copy_file(QZ_SUNDERLINES, program);
    fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const fs::path data = root / "Meridane Data Files";
    const std::string generate =
        std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" + data.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);

    const fs::path frame = root / "frame.ppm";
    const fs::path script = root / "script.txt";
    std::ofstream(script) << "# times from the start of the main loop\n"
                          << "300 move 400 300\n"
                          << "900 frame " << frame.string() << "\n"
                          << "4000 close\n";

    // The settings record that start-up wrote goes: only the shutdown writes it again.
    std::thread remover([&] {
        for (int i = 0; i < 600 && !fs::exists(frame); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ignored;
        fs::remove(data / "config.qz", ignored);
    });
    const int status = road::RunProgram(
        program,
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "QZ_HOST_SCRIPT=" + script.string()},
        120);
    remover.join();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> order = {"About to Initialize video!",
                                            "Video Initialized!",
                                            "Backbuffer cleared",
                                            "Phase A",
                                            "Phase B",
                                            "Font: 001",
                                            "Font: 009",
                                            "Fonts Initialized!",
                                            "Loadimage!",
                                            "Loadimage used!",
                                            "Starting to Initialize sound!",
                                            "Sound fully initialized!",
                                            "Network initialized!",
                                            "MainPalettes initialized!",
                                            "Core GFX initialized!",
                                            "Initialising Map!",
                                            "Map okay."};
    EXPECT_EQ(Progress(Lines(data / "savedebug.txt"), order), order);
    ASSERT_TRUE(fs::exists(data / "history.txt"));
    EXPECT_EQ(fs::file_size(data / "history.txt"), 0u);
    ASSERT_TRUE(fs::exists(data / "config.qz")) << "the shutdown saved the settings";
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);

    // The active cursor, white, with its tip at the pointer.
    const Picture picture = ReadPpm(frame);
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    EXPECT_EQ(picture.at(400, 300), 0xFFFFFFu);
    EXPECT_EQ(picture.at(402, 310), 0xFFFFFFu);
    EXPECT_NE(picture.at(420, 320), 0xFFFFFFu);
    EXPECT_NE(picture.at(100, 100), 0xFFFFFFu);
}
