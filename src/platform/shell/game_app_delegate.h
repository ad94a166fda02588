#pragma once

#include "platform/host/application.h"
#include "platform/host/update_checker.h"

#include <string>
#include <thread>

namespace host {
class Responder;
class Window;
} // namespace host

// The application's delegate: starts the game when the launch is done, runs the whole game
// loop on the main thread and ends the process.
class GameAppDelegate : public host::ApplicationDelegate,
                        public host::UpdateStatusChecker::Delegate {
public:
    GameAppDelegate();

    static GameAppDelegate* getMain();

    void applicationDidFinishLaunching() override;
    bool applicationShouldTerminate() override;
    void applicationWillTerminate() override;
    void applicationDidBecomeActive() override;
    void applicationWillResignActive() override;
    void applicationWillHide() override;
    void applicationDidUnhide() override;
    // A close or a signal: in the expansion, while the game runs, it reaches the game's main
    // window as the destroy message; in the base edition it is the application's terminate
    // request, which asks the game.
    bool applicationQuitRequested() override;

    // The game's whole life: start-up, the loop, the shutdown; ends the process.
    [[noreturn]] void mainWinThreadProc();
    // Asks for a newer version before the game starts.
    void checkForUpdates();
    // Makes the folders listed under "dataDirs" in the property list at `path`, in order.
    static void createDataDirs(const std::string& path);
    void statusCheckerFoundVersion(host::UpdateStatusChecker* checker, const char* version,
                                   bool isNewVersion) override;
    [[noreturn]] void quitGameThread();

    bool isMainThread() const { return std::this_thread::get_id() == gameThread; }
    // Lets other threads reach the windowing for a while; nothing calls it.
    void idle();
    static void watchReleasePools() {}

    host::Window* getGameWindow() const;
    host::Responder* getGameResponder() const;
    // Overrides of the window object's window and view; nothing in the game sets them.
    void setGameOverrides(host::Window* window, host::Responder* responder)
    {
        mGameWindow = window;
        mGameResponder = responder;
    }

    // The settings dialog on the settings file at `path`: true after OK, false after Cancel.
    bool showMeridaneSettingsDialog(const char* path);

    bool gotUpdatesResponse() const { return mGotUpdatesResponse; }
    bool isNewerVersion() const { return mIsNewerVersion; }
    const char* newestVersionString() const { return mNewestVersionString; }

    bool mPressedCancel = false;
    // The quit path's state: the game loop is not running (set until the loop starts and
    // again once it has ended), the application was asked to quit, the game agreed to quit.
    bool mThreadDone = true;
    bool mAppQuitThrown = false;
    bool mGameQuitThrown = false;

private:
    host::Window* mGameWindow = nullptr;
    host::Responder* mGameResponder = nullptr;
    std::thread::id gameThread;
    bool mGotUpdatesResponse = false;
    bool mIsNewerVersion = false;
    char mNewestVersionString[128] = {};
};

extern GameAppDelegate* gAppDelegate;
