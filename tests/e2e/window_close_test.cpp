// The real program in a window on an X server (Xvfb): the window manager's close request, sent
// to the game's window as a desktop's close button sends it, ends the program as a quit does;
// so does the window's destruction by another X client, as a forced close does it.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef QZ_CLOSE_WINDOW
const char* const kCloseWindow = QZ_CLOSE_WINDOW;
#else
const char* const kCloseWindow = "";
#endif

// Keeps the lines of a timed script up to the one that asks for `lastFrame`.
void CutScriptAfter(const fs::path& script, const std::string& lastFrame)
{
    std::istringstream in(ReadAll(script));
    std::string kept, line;
    while (std::getline(in, line)) {
        kept += line + "\n";
        if (line.find(" frame ") != std::string::npos && line.find(lastFrame) != std::string::npos)
            break;
    }
    std::ofstream(script, std::ios::binary) << kept;
}

struct Closed {
    int status = -1;      // the program's wait status; -1 when it had to be killed
    int helperStatus = 0; // close_window's
};

// Runs the program in the X server until `frame` is written, then sends the close request to
// its window, or destroys the window with `mode` "destroy". The settings record written so far
// goes first: only the shutdown writes it again.
Closed RunAndClose(const road::XServer& server, const fs::path& root, const fs::path& program,
                   const fs::path& frame, int secondsToFrame, const std::string& mode = "close")
{
    const fs::path data = root / "Meridane Data Files";
    Closed closed;
    const pid_t game =
        road::Spawn({program.string()}, {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    EXPECT_TRUE(road::AppearsWithin(frame, secondsToFrame)) << frame;
    std::error_code ignored;
    fs::remove(data / "config.qz", ignored);
    // Xlib's own allocations at exit are no leak of the helper's.
    const pid_t helper = road::Spawn({kCloseWindow, server.display(), "Sunderlines", "20", mode},
                                     {"ASAN_OPTIONS=detect_leaks=0"});
    closed.helperStatus = road::WaitFor(helper, 30);
    closed.status = road::WaitFor(game, 60);
    return closed;
}

// The program ended as a quit ends it: status 0, the settings saved by its shutdown.
void ExpectEndedAsAClose(const Closed& closed, const fs::path& data)
{
    ASSERT_TRUE(WIFEXITED(closed.helperStatus));
    EXPECT_EQ(WEXITSTATUS(closed.helperStatus), 0) << "the window was found";
    ASSERT_NE(closed.status, -1) << "the program was still running";
    ASSERT_TRUE(WIFEXITED(closed.status)) << "status " << closed.status;
    EXPECT_EQ(WEXITSTATUS(closed.status), 0);
    ASSERT_TRUE(fs::exists(data / "config.qz")) << "the shutdown saved the settings";
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);
}

class WindowClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0 || *kCloseWindow == '\0')
            GTEST_SKIP() << "no Xvfb or no Xlib for the close request";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        program = road::MakeProgramFolder(root);
    }

    road::XServer server;
    TempFolder folder;
    fs::path root = folder.path();
    fs::path data = root / "Meridane Data Files";
    fs::path program;
};

} // namespace

TEST_F(WindowClose, TheCloseRequestEndsTheFrontEndWithStatusZero)
{
    const fs::path frame = root / "menu.ppm";
    std::ofstream(root / "script.txt") << "2500 frame " << frame.string() << "\n";
    const Closed closed = RunAndClose(server, root, program, frame, 120);
    ExpectEndedAsAClose(closed, data);
}

TEST_F(WindowClose, TheCloseRequestEndsARunningGameWithStatusZero)
{
    road::WriteScript(root, data);
    CutScriptAfter(root / "script.txt", "running.ppm");
    const fs::path frame = root / "running.ppm";
    const Closed closed = RunAndClose(server, root, program, frame, 180);
    ExpectEndedAsAClose(closed, data);
}

TEST_F(WindowClose, TheWindowsDestructionEndsARunningGameAsTheCloseRequestDoes)
{
    road::WriteScript(root, data);
    CutScriptAfter(root / "script.txt", "running.ppm");
    const fs::path frame = root / "running.ppm";
    const Closed closed = RunAndClose(server, root, program, frame, 180, "destroy");
    ExpectEndedAsAClose(closed, data);
}
