// The base edition's quit path: the terminate request asks the game first, and the game's
// handler ends the process with status 1 while the game loop runs.

#include "platform/host/application.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/game_hooks.h"
#include "platform/shell/game_window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/win_time.h"

#include <mutex>

void GameAppDelegate::quitGameThread()
{
    mThreadDone = true;
    if (BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper()) {
        wrapper->close();
        delete wrapper;
    }
    // With the application's quit under way it terminates the process itself, with status 0.
    host::exitProcess(0);
}

bool GameAppDelegate::applicationShouldTerminate()
{
    mAppQuitThrown = true;
    if (mThreadDone || mGameQuitThrown)
        return true;
    if (gameQuitRequested(false)) {
        mGameQuitThrown = true;
        return true;
    }
    mGameQuitThrown = false;
    mAppQuitThrown = false;
    return false;
}

void GameAppDelegate::applicationWillTerminate()
{
    mAppQuitThrown = true;
    if (!mThreadDone && !mGameQuitThrown) {
        gameQuitRequested(true);
        mGameQuitThrown = true;
    }
    if (Korva::gAppLock != nullptr)
        Korva::gAppLock->unlock();
    while (!mThreadDone)
        Korva::giveOSTime(1000);
    gameSystemCleanup();
}

bool GameAppDelegate::applicationQuitRequested()
{
    // Never the game's window: the request goes to the application as its terminate request.
    return false;
}
