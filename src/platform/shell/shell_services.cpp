/*
 * Holds the shell's shared state and passes requests for events, windows and exit on to the host
 * layer. beginOSAccess and endOSAccess do nothing until gAppLock points to a mutex, and must be
 * paired on one thread after that. setGameThread has to be called on the game thread itself,
 * because it records the calling thread.
 */
#include "platform/shell/shell_services.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/host/script_file.h"
#include "platform/host/window.h"
#include "platform/shell/game_window.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <thread>

namespace Korva {

bool gNormalEvents = true;
bool gIsGameFrontmost = true;
std::u32string gPassCommandKeys;
std::recursive_mutex* gAppLock = nullptr;
host::RunLoop* gRunLoopNS = nullptr;
uint32_t gHeldKeyModifiers = 0;

namespace {
std::atomic<bool> gHaveGameThread{false};
std::thread::id gGameThread;
} // namespace

void beginOSAccess()
{
    if (gAppLock != nullptr)
        gAppLock->lock();
}

void endOSAccess()
{
    if (gAppLock != nullptr)
        gAppLock->unlock();
}

void setGameThread()
{
    gGameThread = std::this_thread::get_id();
    // Set after the id, so a thread that sees the flag also sees the id written before it.
    gHaveGameThread = true;
}

bool isGameThread()
{
    return gHaveGameThread && std::this_thread::get_id() == gGameThread;
}

void ProcessEventsForMs(unsigned int ms)
{
    host::Application* app = host::Application::shared();
    if (app == nullptr)
        return;
    app->discardMouseButtonEvents();
    const double start = host::clock::nowMs();
    do {
        host::Event event;
        if (app->nextEvent(event))
            app->sendEvent(event);
    } while (host::clock::nowMs() - start < ms);
}

uint32_t GetCurrentKeyModifiers()
{
    constexpr uint32_t kShift = 1u << 9, kOption = 1u << 11, kControl = 1u << 12;
    uint32_t flags = gHeldKeyModifiers;
    // Until SDL's video part is running, only the bits in gHeldKeyModifiers count. Held keys are
    // added to them: Shift and Alt together give bits 9 and 11, or 2560.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const SDL_Keymod held = SDL_GetModState();
        if ((held & KMOD_SHIFT) != 0)
            flags |= kShift;
        if ((held & KMOD_ALT) != 0)
            flags |= kOption;
        if ((held & KMOD_CTRL) != 0)
            flags |= kControl;
    }
    return flags;
}

void SelectWindow()
{
    if (host::Window* window = getMainWindow())
        window->makeKeyAndOrderFront();
}

void ExitProgram(int status)
{
    host::exitProcess(status);
}

void NoteGameDay(int dayNumber)
{
    host::script::noteGameDate(dayNumber);
}

} // namespace Korva
