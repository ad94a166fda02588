/*
 * Sends made-up events through the shell's application and checks who takes them: the game's
 * responder, a window's content view, the game window's own view, or nobody. Which one it is
 * depends on gNormalEvents, on whether the game window is in full screen, and on the event's
 * window and Command flag. The fixture's route sends one event and names its takers, recorders
 * first, then the messages the real view posted. Further tests cover hiding, the frontmost flag,
 * timed event handling, the update check and the making of data folders. Much of this state is
 * global, so TearDown puts it back.
 */
#include "platform/host/clock.h"
#include "platform/host/display_modes.h"
#include "platform/host/scripted_input.h"
#include "platform/host/user_defaults.h"
#include "platform/host/window.h"
#include "platform/shell/fs_application.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/game_window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_queue.h"

#include "log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using host::Event;
using host::EventType;

namespace {

// Writes "<name> <what>" into a shared record for each event it takes.
class Recorder : public host::Responder {
public:
    // The recorders share one vector by reference, so it has to outlive them and keeps the order
    // of arrival across them.
    Recorder(const char* name, std::vector<std::string>& record) : name_(name), record_(record) {}
    void keyDown(const Event&) override { record_.push_back(name_ + " key down"); }
    void keyUp(const Event&) override { record_.push_back(name_ + " key up"); }
    void mouseDown(const Event&) override { record_.push_back(name_ + " mouse down"); }
    void rightMouseUp(const Event&) override { record_.push_back(name_ + " right up"); }

private:
    std::string name_;
    std::vector<std::string>& record_;
};

// The application and its delegate; the game responder is a recorder, so that what reaches
// it directly is told apart from what takes the game window's path to its real view.
class ShellRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.setDelegate(&delegate);
        otherWindow.setContentView(&otherView);
        plainWindow.setContentView(&plainView);
        // Just the responder is replaced. With null for the window, keys that have no window still
        // go to the real game window.
        delegate.setGameOverrides(nullptr, &gameResponder);
        // False selects the game's own routing, as when the game runs; true is the standard path
        // used before that.
        Korva::gNormalEvents = false;
        Windows::clearWindowMessages();
    }
    void TearDown() override
    {
        // The window object goes before the display it was opened on. In a test that opened none
        // the pointer is null and the delete does nothing.
        delete gLastWind;
        host::installDisplay(nullptr);
        Windows::clearWindowMessages();
        Korva::gNormalEvents = true;
        Korva::gIsGameFrontmost = true;
        gWindowedMode = true;
        host::clock::useReal();
        host::script::setUpdateAnswer({});
    }

    // The game's window object, open in a window or in full screen on a display of fixed
    // modes, on a manual clock so that the display's settling waits take no time.
    bool openGameWindow(bool fullscreen)
    {
        // SDL counts the starts of a subsystem, so it is started here just when it is not yet up.
        // A false answer makes the test skip.
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        // The first call sets up clock, display and window; a later call in the same test opens
        // the same object again in the other mode.
        if (gLastWind == nullptr) {
            host::clock::useManual();
            // The one mode of this display is the size and depth that openOnAdapter asks for
            // below.
            host::installDisplay(std::make_unique<host::FixedDisplay>(
                1, std::vector<host::DisplayMode>{{1024, 768, 32, 60, false}}));
            // The result is not kept here: the constructor enters the object in gLastWind, from
            // where TearDown deletes it.
            new BasicHWNDImpOBJC("Meridane", 1024, 768);
        }
        // An opening that succeeds in the wrong mode counts as a failure, since the routing checks
        // depend on the mode.
        return gLastWind->openOnAdapter(host::mainDisplayID(), 1024, 768, 32, fullscreen) &&
               gLastWind->isFullscreen() == fullscreen;
    }

    // What reached the recorders, then what the game window's view posted, by name.
    std::vector<std::string> route(const Event& event)
    {
        record.clear();
        // Opening the window or an earlier event may have left messages, which would be taken for
        // the work of this one.
        Windows::clearWindowMessages();
        app.sendEvent(event);
        std::vector<std::string> reached = record;
        Windows::tagMSG msg;
        // The loop relies on GetMessageA answering zero once the queue is empty instead of
        // waiting. Messages other than the three named are taken and left out.
        while (Windows::GetMessageA(&msg, nullptr, 0, 0)) {
            if (msg.message == Windows::WM_LBUTTONDOWN)
                reached.push_back("game window mouse down");
            else if (msg.message == Windows::WM_RBUTTONUP)
                reached.push_back("game window right up");
            else if (msg.message == Windows::WM_KEYDOWN)
                reached.push_back("game window key down");
        }
        return reached;
    }

    // Stands before the recorders because they are built with a reference to it.
    std::vector<std::string> record;
    FSApplication app;
    GameAppDelegate delegate;
    host::Window otherWindow{300, 200};
    host::Window plainWindow{640, 480};
    Recorder gameResponder{"game view", record};
    Recorder otherView{"other window", record};
    Recorder plainView{"plain window", record};
};

Event keyIn(host::Window* window, char32_t c, uint32_t flags = 0, uint16_t code = 0,
            bool repeat = false)
{
    // The same character serves with and without modifiers. The window is set afterwards, and null
    // makes a key that belongs to no window.
    Event event = host::script::key(true, c, c, flags, code, repeat);
    event.window = window;
    return event;
}

} // namespace

// In the expected names "game view" is the recorder reached directly, while "game window" is a
// message posted by the real view after the event took the window's path.
TEST_F(ShellRouting, EventsGoTheGamesWayOnceItRuns)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        bool normalEvents;
        Event event;
        V reached;
    };
    const uint32_t cmd = host::kCommandKey;
    const uint16_t tab = host::key::kCodeTab;
    host::Window* other = &otherWindow;
    for (const bool fullscreen : {false, true}) {
        if (!openGameWindow(fullscreen))
            GTEST_SKIP() << "no video: " << SDL_GetError();
        host::Window* game = Korva::getMainWindow();
        // In a window, clicks and plain keys follow their window, and a key without one falls to
        // the game window. The two Command keys skip the window they name and go to the game's
        // responder. The tables are built inside the loop because their events point at the window
        // as it is after this opening.
        const std::vector<Case> inWindow = {
            {"a click in a window takes the window's path", false,
             host::script::mouse(EventType::LeftMouseDown, 1, 1, 1, 0, game),
             V{"game window mouse down"}},
            {"a key in its own window", false, keyIn(other, U'a'), V{"other window key down"}},
            {"a key without a window goes to the game window", false, keyIn(nullptr, U'a'),
             V{"game window key down"}},
            {"a Command key outside the pass-through set reaches the game", false,
             keyIn(other, U'x', cmd), V{"game view key down"}},
            {"Command-Tab in a window reaches the game", false, keyIn(game, U'\t', cmd, tab),
             V{"game view key down"}},
        };
        // In full screen the mouse skips the window too; the first row sends the same click under
        // the standard path for contrast. Command-Tab stands last because it hides the game, and a
        // row after it would meet a changed state.
        const std::vector<Case> inFullScreen = {
            {"before the game: the standard path", true,
             host::script::mouse(EventType::LeftMouseDown, 1, 1, 1, 0, game),
             V{"game window mouse down"}},
            {"a click in full screen goes straight to the view", false,
             host::script::mouse(EventType::LeftMouseDown, 1, 1, 1, 0, game),
             V{"game view mouse down"}},
            {"so does a right release", false,
             host::script::mouse(EventType::RightMouseUp, 1, 1, 1, 0, game),
             V{"game view right up"}},
            {"help goes to the window even with Command", false,
             keyIn(nullptr, host::key::kHelp, cmd), V{"game window key down"}},
            {"an auto-repeated Command-Tab is an ordinary Command key", false,
             keyIn(game, U'\t', cmd, tab, true), V{"game view key down"}},
            {"Command-Tab in full screen hides and goes nowhere", false,
             keyIn(game, U'\t', cmd, tab), V{}},
        };
        for (const Case& c : fullscreen ? inFullScreen : inWindow) {
            Korva::gNormalEvents = c.normalEvents;
            EXPECT_EQ(route(c.event), c.reached) << c.what;
        }
    }
}

TEST_F(ShellRouting, CommandTabInFullScreenHidesTheGameInATemporaryWindow)
{
    gWindowedMode = false;
    if (!openGameWindow(true))
        GTEST_SKIP() << "no video: " << SDL_GetError();
    host::Window* game = Korva::getMainWindow();
    // The auto-repeated press goes first: holding the keys must not hide the game, a fresh press
    // must.
    route(keyIn(game, U'\t', host::kCommandKey, host::key::kCodeTab, true));
    EXPECT_FALSE(app.isHidden());
    route(keyIn(game, U'\t', host::kCommandKey, host::key::kCodeTab));
    EXPECT_TRUE(app.isHidden());
    EXPECT_FALSE(gLastWind->isFullscreen());
    // Hiding stacks one window state and unhiding takes it off again, so the depth goes from 1
    // back to 0.
    EXPECT_EQ(gLastWind->stackDepth(), 1);
    app.unhide();
    EXPECT_TRUE(gLastWind->isFullscreen());
    EXPECT_EQ(gLastWind->stackDepth(), 0);
}

TEST_F(ShellRouting, CommandTabInAWindowNeverHides)
{
    if (!openGameWindow(false))
        GTEST_SKIP() << "no video: " << SDL_GetError();
    route(keyIn(Korva::getMainWindow(), U'\t', host::kCommandKey, host::key::kCodeTab));
    EXPECT_FALSE(app.isHidden());
}

TEST_F(ShellRouting, ActivationOnlySetsTheFrontmostFlag)
{
    route(host::script::application(EventType::AppDeactivated));
    EXPECT_FALSE(Korva::gIsGameFrontmost);
    route(host::script::application(EventType::AppActivated));
    EXPECT_TRUE(Korva::gIsGameFrontmost);
}

// The three fed events wait in the queue until ProcessEventsForMs takes them; the press and the
// right release on the plain window are dropped, and the key is handed on.
TEST_F(ShellRouting, ProcessingEventsForATimeDropsClicksAndHandlesTheRest)
{
    host::clock::useManual();
    // The plain window stands in for the game window here, so the key without a window ends at its
    // recorder.
    delegate.setGameOverrides(&plainWindow, &gameResponder);
    host::script::feed({
        host::script::mouse(EventType::LeftMouseDown, 1, 1, 1, 0, &plainWindow),
        keyIn(nullptr, U'k'),
        host::script::mouse(EventType::RightMouseUp, 1, 1, 1, 0, &plainWindow),
    });
    const double start = host::clock::nowMs();
    Korva::ProcessEventsForMs(300);
    // The clock is manual, so the 300 ms pass within the call and cost the test no real waiting.
    EXPECT_GE(host::clock::nowMs() - start, 300.0);
    EXPECT_EQ(record, std::vector<std::string>{"plain window key down"});
}

TEST_F(ShellRouting, TheUpdateCheckFindsNoNewerVersion)
{
    LogCapture log;
    delegate.checkForUpdates();
    EXPECT_TRUE(delegate.gotUpdatesResponse());
    EXPECT_FALSE(delegate.isNewerVersion());
    EXPECT_EQ(
        log.lines(),
        std::vector<std::string>{
            "The newest game version available is the same as current version. Not updating."});
}

TEST_F(ShellRouting, AnUnansweredUpdateCheckGivesUpAfterFiveSeconds)
{
    host::clock::useManual();
    // The first field says whether an answer comes at all; without one the check waits until its
    // time is up.
    host::script::setUpdateAnswer({false, "", false});
    LogCapture log;
    delegate.checkForUpdates();
    EXPECT_GE(host::clock::nowMs(), 5000.0);
    // The margin of 100 ms leaves room for the steps of the wait. Both bounds read the clock as it
    // stands, which counts on useManual starting it near zero.
    EXPECT_LT(host::clock::nowMs(), 5100.0);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"The game could not contact the updates URL. There may be "
                                       "an undetected newer version of the game online.\n"});
}

TEST_F(ShellRouting, ANewerVersionIsOfferedUnlessTheUserSkipsIt)
{
    TempFolder folder;
    host::UserDefaults::standard().setPath(folder.write("preferences", "SkippedVersion = 2.0\n"));
    struct Case {
        const char* version;
        std::vector<std::string> log;
    };
    // Both versions are reported as newer. 2.0 matches SkippedVersion in the preferences and stops
    // there, while 2.1 differs and goes on to the dialog.
    const std::vector<Case> cases = {
        {"2.0",
         {"Newest game version: 2.0, is newer than current version.",
          "The newest version was set to be skipped by the user. Not updating."}},
        {"2.1",
         {"Newest game version: 2.1, is newer than current version.", "Starting update dialog..."}},
    };
    for (const Case& c : cases) {
        host::script::setUpdateAnswer({true, c.version, true});
        // Made anew for each case, so that the lines of the one before are not counted.
        LogCapture log;
        delegate.checkForUpdates();
        EXPECT_EQ(log.lines(), c.log) << c.version;
        EXPECT_STREQ(delegate.newestVersionString(), c.version);
    }
    // The standard defaults are shared by the process; pointing them at a file that does not exist
    // keeps this SkippedVersion from later tests.
    host::UserDefaults::standard().setPath(folder / "none");
}

TEST_F(ShellRouting, AVersionTextTooLongForItsFieldIsCut)
{
    LogCapture log;
    // 300 characters are cut to 127, which with the closing zero fill 128 bytes. The log line
    // shows the cut text as well.
    const std::string longVersion(300, '9');
    delegate.statusCheckerFoundVersion(nullptr, longVersion.c_str(), false);
    EXPECT_EQ(std::string(delegate.newestVersionString()), std::string(127, '9'));
    EXPECT_FALSE(delegate.isNewerVersion());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Newest game version: " + std::string(127, '9') + ", is current. No need to update.");

    // A null version becomes an empty text and overrides the newer flag, which is passed as true
    // here; it still counts as a response, so a waiting check can end.
    delegate.statusCheckerFoundVersion(nullptr, nullptr, true);
    EXPECT_STREQ(delegate.newestVersionString(), "");
    EXPECT_FALSE(delegate.isNewerVersion());
    EXPECT_TRUE(delegate.gotUpdatesResponse());
}

TEST_F(ShellRouting, TheFoldersListedInTheDefaultsAreMadeAndNothingElse)
{
    TempFolder folder;
    const std::string made = folder / "made";
    struct Case {
        const char* what;
        std::string plist; // empty: no file
        std::vector<std::string> folders;
    };
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    // The broken file ends before its closing tags, and although its one string is whole, no
    // folder is made. In the last case the integer is passed over and the string after it still
    // counts; saves appears because saves/auto needs its parent.
    const std::vector<Case> cases = {
        {"no file", "", {}},
        {"no dataDirs", head + "<key>logging</key><dict/></dict></plist>", {}},
        {"dataDirs not an array",
         head + "<key>dataDirs</key><string>" + made + "/x</string></dict></plist>",
         {}},
        {"a broken file", head + "<key>dataDirs</key><array><string>" + made + "/y</string>", {}},
        {"every string of the array, in order",
         head + "<key>dataDirs</key><array><string>" + made +
             "/saves/auto</string><integer>3</integer>"
             "<string>" +
             made + "/logs</string></array></dict></plist>",
         {"logs", "saves", "saves/auto"}},
    };
    for (const Case& c : cases) {
        // The root goes as well, so that if it exists after the call, this row made it.
        std::filesystem::remove_all(made);
        const std::string path =
            c.plist.empty() ? folder / "none.plist" : folder.write("defaults.plist", c.plist);
        GameAppDelegate::createDataDirs(path);
        std::vector<std::string> found;
        // The iterator would throw on a folder that does not exist, which is the expected state
        // for the rows that make nothing.
        if (std::filesystem::exists(made))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(made))
                found.push_back(std::filesystem::relative(entry.path(), made).string());
        // Folders are listed in no fixed order, so they are sorted to compare with the sorted
        // names in the table.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.folders) << c.what;
    }
}
