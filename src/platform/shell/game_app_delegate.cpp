/*
 * Runs the game from the end of the launch to the end of the process, all on the launching thread.
 * `applicationDidFinishLaunching` prepares the services and enters `mainWinThreadProc`, which
 * checks for updates, makes the data folders, starts the game and loops over events and ticks.
 * Since that call does not return, events are handled only where this code pumps them: in the
 * update check and in the main loop. The remaining methods react to activation and hiding, or tell
 * `FSApplication` where the game's window and view are.
 */
#include "platform/shell/game_app_delegate.h"

#include "engine/text_copy.h"
#include "platform/host/clock.h"
#include "platform/host/movie.h"
#include "platform/host/property_list.h"
#include "platform/host/run_loop.h"
#include "platform/host/script_file.h"
#include "platform/host/system_log.h"
#include "platform/host/user_defaults.h"
#include "platform/host/window.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/game_sub_window.h"
#include "platform/shell/game_view.h"
#include "platform/shell/game_window.h"
#include "platform/shell/settings_dialog.h"
#include "platform/shell/shell_services.h"
#include "platform/support/logging.h"
#include "platform/win32/message_queue.h"
#include "platform/win32/paths.h"
#include "platform/win32/win_time.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

GameAppDelegate* gAppDelegate = nullptr;

namespace {

KORVA_FILE_LOGGER(gLog);

constexpr double kUpdateCheckSeconds = 5.0;

host::Application& application()
{
    return *host::Application::shared();
}

// Takes one pending event, if any, and dispatches it.
void pumpOneEvent()
{
    host::Event event;
    if (application().nextEvent(event))
        application().sendEvent(event);
}

} // namespace

GameAppDelegate::GameAppDelegate()
{
    gAppDelegate = this;
}

GameAppDelegate* GameAppDelegate::getMain()
{
    return gAppDelegate;
}

// When start-up throws a standard exception or the game's own inits return false, the method
// returns without taking the lock or entering the loop, and the game does not start.
void GameAppDelegate::applicationDidFinishLaunching()
{
    gAppDelegate = this;
    mGameWindow = nullptr;
    mGameResponder = nullptr;
    try {
        host::movies::start();
        Windows::initPerformanceCounter();
        if (!gameSystemInits())
            return;
    } catch (const std::exception& failure) {
        gLog.error(failure);
        return;
    }
    // Taken here by the launching thread and released in `applicationWillTerminate`, which tests
    // for null because the application may end before this line is reached.
    Korva::gAppLock = new std::recursive_mutex;
    Korva::gAppLock->lock();
    Korva::gRunLoopNS = &host::RunLoop::main();
    mainWinThreadProc();
}

// The order matters: the update check runs before any game start-up, and the folders exist before
// the game's entry point is called.
void GameAppDelegate::mainWinThreadProc()
{
    gameThread = std::this_thread::get_id();
    Korva::setGameThread();

    host::systemLog("Checking for newer version on the server:");
    checkForUpdates();

    createDataDirs(std::string(Korva::resourcesPath()) + "defaults.plist");

    // From here on `FSApplication` applies its own routes for mouse buttons and keys, including to
    // events handled during the game's start-up.
    Korva::gNormalEvents = false;
    gameMainEntryPoint();

    // Window messages and mouse buttons left over from start-up are dropped, so the first ticks do
    // not act on them.
    Windows::clearWindowMessages();
    application().discardMouseButtonEvents();
    host::script::startTimedScript();

    // Until this point the base edition's `applicationShouldTerminate` agrees at once; from now on
    // it asks the game.
    mThreadDone = false;
    // One pass handles one pending event or one tick, never both, so events go first.
    for (;;) {
        host::Event event;
        if (application().nextEvent(event)) {
            application().sendEvent(event);
            continue;
        }
        if (!gameMainTick())
            break;
    }

    // The game shuts down while its window still exists, because `quitGameThread` closes and
    // deletes the window object before it ends the process.
    gameMainShutdown();
    quitGameThread();
}

// A missing file, a missing key or a value of another kind means no folders are made, without an
// error. Entries that are not strings are skipped.
void GameAppDelegate::createDataDirs(const std::string& path)
{
    std::optional<host::PropertyList> defaults = host::readPropertyList(path);
    if (!defaults)
        return;
    const host::PropertyList* folders = defaults->find("dataDirs");
    if (folders != nullptr && folders->kind == host::PropertyList::Kind::Array)
        for (const host::PropertyList& folder : folders->items)
            if (folder.kind == host::PropertyList::Kind::String)
                Korva::CreatePathIfNeeded(folder.text.c_str());
}

// Blocks until a reply arrives or five seconds pass, pumping events meanwhile. With a start at
// 2000 ms, 6500 ms gives 4.5 s and waits on, while 7000 ms gives 5.0 s and gives up. Either way
// the game then starts.
void GameAppDelegate::checkForUpdates()
{
    // Cleared before the request goes out, so a reply that comes during the call is not lost.
    mGotUpdatesResponse = false;
    auto checker = std::make_unique<host::UpdateStatusChecker>(this);
    checker->checkForUpdatesInBackground();

    const double start = host::clock::nowMs();
    for (;;) {
        pumpOneEvent();
        const double elapsed = (host::clock::nowMs() - start) / 1000.0;
        if (!mGotUpdatesResponse) {
            if (elapsed < kUpdateCheckSeconds)
                continue;
            host::systemLog(
                "The game could not contact the updates URL. There may be an undetected "
                "newer version of the game online.\n");
            return;
        }
        if (mIsNewerVersion) {
            if (host::skippedVersion() != mNewestVersionString) {
                host::systemLog("Starting update dialog...");
                host::Updater updater;
                updater.checkForUpdatesInBackground();
                // The time limit does not apply here: the game's start waits until the updater is
                // done with its window.
                while (!updater.finishedWithWindow())
                    pumpOneEvent();
                host::UserDefaults::standard().synchronize();
            } else {
                host::systemLog(
                    "The newest version was set to be skipped by the user. Not updating.");
            }
            return;
        }
        host::systemLog(
            "The newest game version available is the same as current version. Not updating.");
        return;
    }
}

// Stores the reply for the loop in `checkForUpdates`. A null version counts as a reply with
// nothing newer.
void GameAppDelegate::statusCheckerFoundVersion(host::UpdateStatusChecker*, const char* version,
                                                bool isNewVersion)
{
    mIsNewerVersion = false;
    mNewestVersionString[0] = '\0';
    if (version != nullptr) {
        char line[256];
        // The precision caps the version at 127 characters, so the longest line has 180 and fits
        // the buffer.
        std::snprintf(line, sizeof line,
                      isNewVersion ? "Newest game version: %.127s, is newer than current version."
                                   : "Newest game version: %.127s, is current. No need to update.",
                      version);
        host::systemLog(line);
        // The field holds 127 characters; a longer text is cut, never written past its end.
        CopyText(mNewestVersionString, version);
        mIsNewerVersion = isNewVersion;
    }
    // Set last, because `checkForUpdates` reads the other fields as soon as it sees this flag.
    mGotUpdatesResponse = true;
}

void GameAppDelegate::applicationDidBecomeActive()
{
    Korva::gIsGameFrontmost = true;
}

void GameAppDelegate::applicationWillResignActive()
{
    Korva::gIsGameFrontmost = false;
}

// A full-screen game is put into a temporary windowed mode while hidden, and
// `applicationDidUnhide` undoes it. A game already in windowed mode needs neither step.
void GameAppDelegate::applicationWillHide()
{
    if (gWindowedMode)
        return;
    if (BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper())
        wrapper->startTemporaryWindowedMode();
}

void GameAppDelegate::applicationDidUnhide()
{
    if (gWindowedMode)
        return;
    if (BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper()) {
        // The window's mode is restored before it is brought to the front.
        wrapper->doneTemporaryWindowedMode();
        if (host::Window* window = wrapper->getWindow())
            window->makeKeyAndOrderFront();
    }
}

void GameAppDelegate::idle()
{
    Korva::endOSAccess();
    Korva::giveOSTime(100);
    Korva::beginOSAccess();
}

host::Window* GameAppDelegate::getGameWindow() const
{
    if (mGameWindow != nullptr)
        return mGameWindow;
    return Korva::getMainWindow();
}

// Null until the game's window object exists, unless an override is set, so callers must test the
// result.
host::Responder* GameAppDelegate::getGameResponder() const
{
    if (mGameResponder != nullptr)
        return mGameResponder;
    BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper();
    return wrapper != nullptr ? wrapper->getResponder() : nullptr;
}

bool GameAppDelegate::showMeridaneSettingsDialog(const char* path)
{
    mPressedCancel = false;
    const bool pressedOK = Korva::showMeridaneSettingsDialog(path);
    mPressedCancel = !pressedOK;
    return pressedOK;
}
