// The expansion's quit path: a terminate request ends the process at once with status 0, and
// while the game runs a close or a signal reaches the game as the destroy message of its window.

#include "platform/host/application.h"
#include "platform/shell/game_app_delegate.h"
#include "platform/shell/game_window.h"
#include "platform/shell/shell_services.h"
#include "platform/win32/message_queue.h"

#include <mutex>

void GameAppDelegate::quitGameThread()
{
    mThreadDone = true;
    if (BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper()) {
        wrapper->close();
        delete wrapper;
    }
    host::exitProcess(0);
}

bool GameAppDelegate::applicationShouldTerminate()
{
    host::exitProcess(0);
}

void GameAppDelegate::applicationWillTerminate()
{
    if (Korva::gAppLock != nullptr)
        Korva::gAppLock->unlock();
    host::exitProcess(0);
}

bool GameAppDelegate::applicationQuitRequested()
{
    BasicHWNDImpOBJC* wrapper = Korva::getGameWindowWrapper();
    if (Korva::gNormalEvents || wrapper == nullptr)
        return false;
    Windows::PostMessageA(reinterpret_cast<Windows::HWND>(wrapper), Windows::WM_DESTROY, 0, 0);
    return true;
}
