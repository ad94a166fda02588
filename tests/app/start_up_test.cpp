// Start-up, the main loop's pass, the window procedure and shutdown, in this process with the
// scripted backend and a manual clock. The StartUp cases each run in a process of their own:
// start-up makes the one window of the process.

#include "app/frame.h"
#include "app/start_up.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/event_holders.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "frontend/new_front_end.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player_info.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/dialog_widgets.h"
#include "platform/host/frame_tap.h"
#include "platform/host/scripted_input.h"
#include "platform/shell/settings_dialog.h"
#include "platform/shell/settings_file.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/window_calls.h"
#include "ui/display_list.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/video.h"
#include "ui/window.h"

#include "support/dialog_click.h"
#include "support/file_lines.h"
#include "support/own_process.h"
#include "support/temp_folder.h"
#include "support/world_copy.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Whether lines ending with the `wanted` texts come in this order (other lines may lie between;
// the video's own log lines run into the progress lines).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted)
{
    size_t next = 0;
    for (const std::string& line : lines)
        if (next < wanted.size() && line.size() >= wanted[next].size() &&
            line.compare(line.size() - wanted[next].size(), std::string::npos, wanted[next]) == 0)
            ++next;
    return next == wanted.size();
}

// The eleven lines as the dialog writes them, CR LF each.
std::string SettingsText(const std::vector<std::string>& lines, const char* end = "\r\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

std::vector<std::string> DefaultLines()
{
    return {"0",
            "0",
            "0",
            "\"SCREEN_SIZE_X 1024\"",
            "\"SCREEN_SIZE_Y 768\"",
            "\"MUSIC_ON\"",
            "\"127.0.0.1\"",
            "NO_SETTINGS_DIALOG",
            "0",
            "NO_STRETCHED_VIDEO",
            "WINDOWED_MODE"};
}

// Reading the two settings files in a folder of the test's own.
class StartUpSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataPath();
        previous_ = fs::current_path();
        fs::current_path(folder_.path());
        ResetGame();
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        ResetGame();
    }
    void Write(const char* name, const std::string& text) { folder_.write(name, text); }

    TempFolder folder_;
    fs::path previous_;
};

TEST_F(StartUpSettings, LinesOfTheSettingsFile)
{
    struct Case {
        const char* what;
        std::string text;
        int width, height;
        bool music, dialog, stretched, windowed;
        const char* host;
    };
    auto with = [](int line, const std::string& value) {
        std::vector<std::string> lines = DefaultLines();
        lines[size_t(line - 1)] = value;
        return SettingsText(lines);
    };
    std::vector<std::string> lf = DefaultLines();
    lf[6] = "\"SCREEN_SIZE_X 1280\"";
    const std::string overlong(1000, 'w');
    std::vector<std::string> cut = DefaultLines();
    cut[1] = overlong;
    cut[3] = "\"SCREEN_SIZE_X 1280\"";
    const Case cases[] = {
        {"as the dialog writes it", SettingsText(DefaultLines()), 1024, 768, true, false, false,
         true, "127.0.0.1"},
        {"1280 wide", with(4, "\"SCREEN_SIZE_X 1280\""), 1280, 1024, true, false, false, true,
         "127.0.0.1"},
        {"another width", with(4, "\"SCREEN_SIZE_X 1600\""), 1024, 768, true, false, false, true,
         "127.0.0.1"},
        {"music off", with(6, "\"MUSIC_OFF\""), 1024, 768, false, false, false, true, "127.0.0.1"},
        {"a one-letter host", with(7, "\"x\""), 1024, 768, true, false, false, true, "x"},
        {"a host of two characters", with(7, "\"\""), 1024, 768, true, false, false, true,
         "localhost"},
        {"dialog, stretched, full screen",
         SettingsText({"0", "0", "0", "\"SCREEN_SIZE_X 1024\"", "\"SCREEN_SIZE_Y 768\"",
                       "\"MUSIC_ON\"", "\"h\"", "SHOW_SETTINGS_DIALOG", "0", "STRETCHED_VIDEO",
                       "FULLSCREEN_MODE"}),
         1024, 768, true, true, true, false, "h"},
        {"only four lines", SettingsText({"0", "0", "0", "\"SCREEN_SIZE_X 1280\""}), 1280, 1024,
         true, true, true, true, "localhost"},
        {"bare LF: line 7 is read as line 4", SettingsText(lf, "\n"), 1280, 1024, true, true, true,
         true, "localhost"},
        {"a line longer than the buffer is cut", SettingsText(cut), 1280, 1024, true, false, false,
         true, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGame();
        Write("settings.cfg", c.text);
        ReadSettingsFile();
        EXPECT_EQ(gScreenWidth, c.width);
        EXPECT_EQ(gScreenHeight, c.height);
        EXPECT_EQ(nomusic, !c.music);
        EXPECT_EQ(gShowSettingsDialog, c.dialog);
        EXPECT_EQ(gUseStretchedVideoModes, c.stretched);
        EXPECT_EQ(gWindowedMode, c.windowed);
        EXPECT_STREQ(FernholtName, c.host);
    }
}

TEST_F(StartUpSettings, AMissingFileGivesTheDefaults)
{
    gScreenWidth = 1280;
    ReadSettingsFile();
    EXPECT_EQ(gScreenWidth, 1280) << "nothing is read";
    ResetGame();
    ReadSettingsFile();
    EXPECT_EQ(gScreenWidth, 1024);
    EXPECT_EQ(gScreenHeight, 768);
    EXPECT_FALSE(nomusic);
    EXPECT_FALSE(gShowSettingsDialog);
    EXPECT_FALSE(gUseStretchedVideoModes);
    EXPECT_TRUE(gWindowedMode);
}

TEST_F(StartUpSettings, TheMusicFolderFromTheSecondLine)
{
    ReadMusicIni();
    EXPECT_STREQ(MusicPath, "music") << "no file";
    Write("music.ini", "[MUSIC]\r\nmusic=tunes\r\n");
    ReadMusicIni();
    EXPECT_STREQ(MusicPath, "tunes");
    // Longer than the line buffer: what fits is kept, nothing is written past either buffer.
    Write("music.ini", "[MUSIC]\r\nmusic=" + std::string(3000, 'm') + "\r\n");
    ReadMusicIni();
    EXPECT_EQ(std::strlen(MusicPath), size_t(kSettingsLineSize - 1 - 6));
}

// The whole start-up on a copy of the generated world.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (own_process::RanElsewhere()) {
            elsewhere_ = true;
            GTEST_SKIP() << "ran in a process of its own";
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        host::clock::useManual();
        SetDataPath();
        previous_ = std::filesystem::current_path();
        ASSERT_TRUE(test_support::EnterCopyOfWorld(folder_.path()))
            << "no generated world beside the test program";
        TraceNotes().clear();
    }

    // The fonts live as long as the process: their pictures go before it ends.
    void TearDown() override
    {
        if (elsewhere_)
            return;
        if (gpTimer != nullptr && !isShutDown)
            ShutDownOnce();
        host::shutDown();
        // The folder goes with the fixture: the next case of this process starts where this
        // one did.
        fs::current_path(previous_);
    }

    void StartApplication()
    {
        app_ = new host::Application;
        app_->startSdl();
    }

    void Start()
    {
        StartApplication();
        WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
    }

    static void Post(unsigned message) { Windows::PostMessageA(MainWindowsHwnd, message, 0, 0); }

    TempFolder folder_;
    fs::path previous_;
    bool elsewhere_ = false;
    host::Application* app_ = nullptr; // lives as long as the process
};

TEST_F(StartUp, OpensTheFrontEndWithTheLoadingBarsStepsThenShutsDownOnceInOrder)
{
    Start();
    EXPECT_TRUE(gFrontEnd.IsActive());
    // The whole map is read: light maps, mini-map and tiles.
    EXPECT_FALSE(CGameMapCodec::Trees[3].data.empty());
    EXPECT_NE(CGameMap::MiniMap, nullptr);
    EXPECT_NE(CGameMap::Tiles, nullptr);
    EXPECT_TRUE(InOrder(Lines("savedebug.txt"),
                        {"About to Initialize video!", "Video Initialized!", "Fonts Initialized!",
                         "Loadimage!", "Loadimage used!", "Starting to Initialize sound!",
                         "Core GFX initialized!", "Initialising Map!", "Map okay."}));
    EXPECT_TRUE(fs::exists("history.txt"));
    EXPECT_EQ(fs::file_size("history.txt"), 0u);
    EXPECT_STREQ(gGameName, "Sunderlines");
    // The span buffer and the three tile sets are made, the tiles from the sample world's art.
    ASSERT_NE(gpWindowsTiles16, nullptr);
    EXPECT_EQ(gpWindowsTiles16->_pTiles[CWindowsTiles::kC]->GetWidth(), 16);
    EXPECT_EQ(gpWindowsTiles7->_pTiles[CWindowsTiles::kTL]->GetWidth(), 8);
    EXPECT_NE(CWindow::_SBuffer, nullptr);
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 1024);

    // A front-end pass clears the build flag.
    gWait = true;
    EXPECT_TRUE(gameMainTick());
    EXPECT_FALSE(gWait);

    TraceNotes().clear();
    Post(Windows::WM_DESTROY);
    Post(Windows::WM_QUIT);
    int passes = 1;
    while (gameMainTick() && passes < 10)
        ++passes;
    EXPECT_LT(passes, 10) << "the quit message ends the loop";
    EXPECT_TRUE(isShutDown);
    EXPECT_EQ(CGameMap::MiniMap, nullptr) << "the map let go of its pictures";
    EXPECT_TRUE(CGameMapCodec::Trees[3].data.empty());
    EXPECT_EQ(gpPlayerInfo, nullptr) << "the markers went with the program";
    EXPECT_FALSE(gFrontEnd.IsActive());
    EXPECT_EQ(gFrontEnd.GetPage(), nullptr);
    EXPECT_EQ(gpWindowsTiles16, nullptr);
    EXPECT_EQ(gpWindowsTiles8, nullptr);
    EXPECT_EQ(gpWindowsTiles7, nullptr);
    EXPECT_EQ(CWindow::_SBuffer, nullptr);
    EXPECT_EQ(fs::file_size("config.qz"), 692u);
    EXPECT_EQ(gpVideo, nullptr);
}

// The threads of this process, main thread included.
size_t ThreadCount()
{
    return size_t(
        std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

// The GL driver's workers and SDL's audio and video threads start with the front end; taken
// down, the host leaves only the main thread, so nothing is left running when the process ends.
TEST_F(StartUp, ShutDownLeavesOnlyTheMainThread)
{
    Start();
    ASSERT_TRUE(gFrontEnd.IsActive());
    EXPECT_GT(ThreadCount(), 1u) << "the front end runs on more threads than the main one";
    Post(Windows::WM_DESTROY);
    Post(Windows::WM_QUIT);
    for (int passes = 0; gameMainTick() && passes < 10; ++passes) {}
    ASSERT_TRUE(isShutDown);
    host::shutDown();
    EXPECT_EQ(ThreadCount(), 1u);
}

std::vector<std::string> gSteps;

// Notes the steps of a front-end pass that reach it.
class StepRecorder : public CDrawable, public CInputable {
public:
    int Draw(CQZDrawType) override
    {
        gSteps.push_back("display list");
        return 0;
    }
    int HandleInput(CQZInputEvent*) override
    {
        // The button event and the held event of the cursor poll count as one step.
        if (gSteps.empty() || gSteps.back() != "input")
            gSteps.push_back("input");
        return 3;
    }
};

TEST_F(StartUp, AFrontEndPassRunsItsStepsInOrder)
{
    Start();
    StepRecorder recorder;
    gpDisplayList->Add(&recorder, 100, static_cast<CQZDrawType>(0));
    gpInterface->AddInputable(&recorder);
    gEventHolders.frontEnd = [](CQZEvent* event) -> CQZReturnType {
        switch (event->GetType()) {
        case CQZEVT_TIMER_TICK_LOOP:
            gSteps.push_back("tick loop");
            break;
        case CQZEVT_TICK_ANIMATIONS:
            gSteps.push_back("timer poll");
            break;
        case CQZEVT_SESSION_REMOVED:
            gSteps.push_back("due event");
            break;
        default:
            break;
        }
        return 0;
    };
    EXPECT_TRUE(gameMainTick());
    gSteps.clear();

    Windows::PostMessageA(MainWindowsHwnd, Windows::WM_LBUTTONDOWN, 1, (300 << 16) | 200);
    PostLocalEvent(new CQZGenericEvent(CQZEVT_SESSION_REMOVED, ALLID));
    // Real ticks for the poll to hand on: the shell's loop fires the timer between passes.
    host::clock::advanceMs(100);
    host::Event pending;
    while (app_->nextEvent(pending))
        app_->sendEvent(pending);
    host::frameTap::setOn(true);
    const uint64_t before = host::frameTap::lastFrame().serial;
    EXPECT_TRUE(gameMainTick());
    EXPECT_EQ(gSteps, (std::vector<std::string>{"input", "tick loop", "timer poll", "due event",
                                                "display list"}));
    EXPECT_EQ(host::frameTap::lastFrame().serial, before + 1) << "one present, after the drawing";
    host::frameTap::setOn(false);

    gEventHolders.frontEnd = nullptr;
    gpInterface->RemoveInputable(&recorder);
    gpDisplayList->RemoveThis(&recorder);
}

TEST_F(StartUp, TheFirstGamePassSwitchesToTheChosenSizeAndACloseDuringTheBuildWaitsForThePass)
{
    std::vector<std::string> lines = DefaultLines();
    lines[3] = "\"SCREEN_SIZE_X 1280\"";
    std::ofstream("settings.cfg", std::ios::binary) << SettingsText(lines);
    Start();
    ASSERT_EQ(gScreenWidth, 1280);

    // The window is closed while the game reads its files.
    SetTraceObserver([](const std::string& note) {
        if (note == "combat server" && !isShutDown)
            Post(Windows::WM_DESTROY);
    });
    std::strcpy(gFrontEnd._szScenario, "scenarios\\sample");
    gFrontEnd._nSeed = 0;
    gFrontEnd.Deactivate();
    host::frameTap::setOn(true);
    EXPECT_TRUE(gameMainTick());
    SetTraceObserver(nullptr);
    host::frameTap::setOn(false);
    EXPECT_EQ(CVideo::GetBackBufferWidth(), 1280);
    EXPECT_EQ(CVideo::GetBackBufferHeight(), 1024);
    // The headless window was made again at the new size, and the map with it; the game,
    // started, shows its map over the waiting picture.
    const host::frameTap::Frame& frame = host::frameTap::lastFrame();
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 1024);
    EXPECT_EQ(CGameMapBase::MapWindow.right, 1280);
    EXPECT_EQ(CGameMapBase::MapSurface->GetWidth(), 1280);
    EXPECT_EQ(CGameMapBase::nZoomLevel, 0);
    EXPECT_TRUE(gWait);
    EXPECT_FALSE(isShutDown) << "not under the game being built";
    EXPECT_TRUE(gShutDownPending);
    ASSERT_NE(gpGame, nullptr);

    EXPECT_TRUE(gameMainTick());
    EXPECT_TRUE(isShutDown);
    EXPECT_EQ(gpGame, nullptr);
    EXPECT_FALSE(gameMainTick());
}

TEST_F(StartUp, AMissingMapFileStopsWithADataErrorNamingIt)
{
    fs::remove(fs::path("map") / "lightmap2.tbl");
    EXPECT_EXIT(
        Start(), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
        "lightmap2.tbl");
}

TEST_F(StartUp, AMainWindowThatCannotBeMadeEndsWithAFailure)
{
    StartApplication();
    // The process's one window exists already.
    Windows::CreateWindowExA(0, "Meridane", "Meridane", 0, 0, 0, 1024, 768, nullptr, nullptr,
                             nullptr, nullptr);
    host::script::answerNextAlert(0);
    EXPECT_EXIT(WinMain(nullptr, nullptr, const_cast<char*>(""), 0), ::testing::ExitedWithCode(1),
                "Error Creating Window!");
}

TEST_F(StartUp, AVideoModeThatCannotBeSetIsFatal)
{
    // A driver without OpenGL, in the dying process alone: later cases of this one keep theirs.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            Start();
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
        "Fatal error: Could not initialize Video!");
    EXPECT_TRUE(InOrder(Lines("savedebug.txt"),
                        {"About to Initialize video!", "Failed to initialize video."}));
}

TEST_F(StartUp, TheDialogOpensWhenAskedAndCancelEndsBeforeAnythingIsMade)
{
    for (const bool optionKey : {false, true}) {
        SCOPED_TRACE(optionKey ? "Option key held" : "line 8 asks");
        std::vector<std::string> lines = DefaultLines();
        if (!optionKey)
            lines[7] = "SHOW_SETTINGS_DIALOG";
        std::ofstream("settings.cfg", std::ios::binary) << SettingsText(lines);
        Korva::gHeldKeyModifiers = optionKey ? kOptionKeyModifier : 0;
        EXPECT_EXIT(
            {
                StartApplication();
                host::DialogPanel::setScript([](host::DialogPanel& panel) {
                    std::fprintf(stderr, "dialog shown\n");
                    ClickDialogControl(panel, Korva::kSettingsCancel);
                });
                WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
                std::fprintf(stderr, "went on\n");
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "dialog shown");
        EXPECT_FALSE(fs::exists("history.txt")) << "nothing was made";
        EXPECT_FALSE(fs::exists("config.qz"));
    }
}

} // namespace
