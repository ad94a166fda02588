#include "platform/shell/shell_services.h"

#include "platform/host/application.h"
#include "platform/host/clock.h"

#include <atomic>
#include <thread>

namespace Korva {

bool gNormalEvents = true;
bool gIsGameFrontmost = true;
std::u32string gPassCommandKeys;
std::recursive_mutex* gAppLock = nullptr;
host::RunLoop* gRunLoopNS = nullptr;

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
    gHaveGameThread = true;
}

bool isGameThread()
{
    return gHaveGameThread && std::this_thread::get_id() == gGameThread;
}

void giveOSTime(unsigned int ms)
{
    // The game thread would look after its release pools here; it has none to look after.
    if (ms == 0)
        return;
    host::clock::sleepMs(ms);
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

} // namespace Korva
