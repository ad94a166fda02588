// The real program in a window on an X server (Xvfb), its keys pressed in that window by another
// X client as a keyboard does: the backslash key opens the go-to box, and Return answers Yes to
// the quit question, which leads to the end page.

#include "e2e/road.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

#ifdef QZ_CLOSE_WINDOW
const char* const kCloseWindow = QZ_CLOSE_WINDOW;
#else
const char* const kCloseWindow = "";
#endif

// The go-to box's panel of 600 x 64, centred on the game's 1024 x 768 screen.
constexpr int kPanelLeft = 512 - 300, kPanelTop = 384 - 32;
// The menu button and the menu's Quit, left of its label.
constexpr int kMenuButtonX = 124 + 12, kMenuButtonY = 742 + 10;
constexpr int kQuitX = 394 + 240 - 90, kQuitY = 174 + 345 + 16;

class WindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0 || *kCloseWindow == '\0')
            GTEST_SKIP() << "no Xvfb or no Xlib for the keys";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        program = road::MakeProgramFolder(root);
    }

    pid_t Start()
    {
        return road::Spawn({program.string()},
                           {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                            "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    }

    // Presses and releases the key in the game's window once the frame is written whole; true
    // once that is done.
    bool PressOnceShown(const fs::path& frame, const std::string& keySym)
    {
        if (road::ReadPpm(frame).width == 0)
            return false;
        // Xlib's own allocations at exit are no leak of the helper's.
        const pid_t helper =
            road::Spawn({kCloseWindow, server.display(), "Sunderlines", "20", "key", keySym},
                        {"ASAN_OPTIONS=detect_leaks=0"});
        const int status = road::WaitFor(helper, 30);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << keySym << " not pressed";
        return true;
    }

    void ExpectEndedWell(const std::vector<int>& statuses)
    {
        ASSERT_EQ(statuses.size(), 1u);
        ASSERT_NE(statuses[0], -1) << "the program was still running";
        ASSERT_TRUE(WIFEXITED(statuses[0])) << "status " << statuses[0];
        EXPECT_EQ(WEXITSTATUS(statuses[0]), 0);
    }

    road::XServer server;
    TempFolder folder;
    fs::path root = folder.path();
    fs::path data = root / "Meridane Data Files";
    fs::path program;
};

} // namespace

TEST_F(WindowKeys, TheBackslashKeyOpensTheGoToBox)
{
    {
        std::ofstream script(root / "script.txt");
        const int ms = road::IntoTheGame(script, data);
        // The start box holds the clock: nothing else moves on the screen.
        road::Shot(script, ms, root, "before");
        road::UntilShown(script, ms + 500, root, "goto");
        script << ms + 1000 << " close\n";
    }
    road::Conductor conductor;
    conductor.When(root / "pressed",
                   [&] { return PressOnceShown(root / "before.ppm", "backslash"); });
    conductor.WhenShown(root, "goto", [&](const road::Picture& frame) {
        const road::Picture before = road::ReadPpm(root / "before.ppm");
        return before.width == frame.width &&
               road::Differing(before, frame, kPanelLeft, kPanelTop, kPanelLeft + 600,
                               kPanelTop + 64) > 600 * 64 / 2;
    });
    ExpectEndedWell(conductor.Run({Start()}, 300));
    road::KeepFrames(root, "backslash-");
}

TEST_F(WindowKeys, ReturnAnswersYesToTheQuitQuestion)
{
    {
        std::ofstream script(root / "script.txt");
        int ms = road::IntoTheGame(script, data) + 1000;
        script << ms << " key 13\n";
        // No days: the sample's war on day 3 would bring an ally's question over the menus.
        script << ms + 300 << " key /\n";
        // The hints that open with the game.
        road::Click(script, ms + 1500, 749, 243);
        ms += 4500;
        road::Click(script, ms, kMenuButtonX, kMenuButtonY);
        road::Click(script, ms + 1500, kQuitX, kQuitY);
        road::Shot(script, ms + 3000, root, "question");
        road::UntilShown(script, ms + 3500, root, "end");
        script << ms + 4000 << " close\n";
    }
    road::Conductor conductor;
    conductor.When(root / "pressed",
                   [&] { return PressOnceShown(root / "question.ppm", "Return"); });
    // The end page takes the whole screen in place of the map.
    conductor.WhenShown(root, "end", [&](const road::Picture& frame) {
        const road::Picture question = road::ReadPpm(root / "question.ppm");
        return question.width == frame.width &&
               road::Differing(question, frame, 0, 0, frame.width, frame.height) >
                   frame.width * frame.height / 2;
    });
    ExpectEndedWell(conductor.Run({Start()}, 300));
    road::KeepFrames(root, "return-");
}
