/*
 * Notices when an X11 window of the game is destroyed from outside and turns that into one quit
 * request. watchWindowLoss installs an X error handler, and noteGameWindow fills the table that
 * the handler checks errors against. A loss is found in three ways: an X error, a failed geometry
 * query in gameWindowLost, or a DestroyNotify seen by lostWindow. All three go through markLost,
 * so only the first to see a loss acts on it. Without SDL's X11 support the functions do nothing.
 */
#include "platform/host/x11_window_loss.h"

#include "platform/host/application.h"

#include <SDL_syswm.h>

#include <cstring>
#include <dlfcn.h>
#include <mutex>

#if defined(SDL_VIDEO_DRIVER_X11)

namespace host::x11 {

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using GetGeometry = int (*)(Display*, unsigned long, unsigned long*, int*, int*, unsigned*,
                            unsigned*, unsigned*, unsigned*);

struct GameWindow {
    unsigned long xid = 0;
    uint32_t sdlId = 0;
    Display* display = nullptr;
    bool lost = false;
    // A forgotten window keeps its entry, so late errors about it are still swallowed, but
    // gameWindowLost no longer looks at it.
    bool forgotten = false;
};

// The mutex guards the window table and its count, which the error handler may read from another
// thread.
struct State {
    std::mutex mutex;
    GameWindow windows[8];
    int count = 0;
    ErrorHandler previous = nullptr;
    GetGeometry getGeometry = nullptr;
    bool watching = false;
};

State& state()
{
    static State s;
    return s;
}

// Marks the game window of that X id lost; true the first time.
bool markLost(unsigned long xid, uint32_t* sdlId)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < s.count; ++i) {
        GameWindow& window = s.windows[i];
        if (window.xid != xid)
            continue;
        // The flag is never cleared here, so later reports of the same loss return false and post
        // no second quit.
        const bool first = !window.lost;
        window.lost = true;
        if (sdlId != nullptr)
            *sdlId = window.sdlId;
        return first;
    }
    return false;
}

bool isGameWindow(unsigned long xid)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < s.count; ++i)
        if (s.windows[i].xid == xid)
            return true;
    return false;
}

void postQuit()
{
    if (Application* app = Application::shared()) {
        Event quit;
        quit.type = EventType::QuitRequested;
        app->postEvent(quit);
    }
}

// Runs on whichever thread made the X call; it may not call Xlib. Only a window that is gone
// gives these two errors.
int onError(Display* display, XErrorEvent* error)
{
    // isGameWindow releases the mutex before markLost takes it again; the mutex is not recursive.
    if (error != nullptr && (error->error_code == BadWindow || error->error_code == BadDrawable) &&
        isGameWindow(error->resourceid)) {
        if (markLost(error->resourceid, nullptr))
            postQuit();
        // Returning here keeps the error from the earlier handler; Xlib's default one would end
        // the process.
        return 0;
    }
    ErrorHandler previous = state().previous;
    return previous != nullptr ? previous(display, error) : 0;
}

bool onX11()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

} // namespace

void watchWindowLoss()
{
    State& s = state();
    if (s.watching || !onX11())
        return;
    // SDL brings Xlib with it; the game itself does not link it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // Searches the globally visible symbols first, then the libX11 handle, since a library loaded
    // with local visibility is not found by the first search.
    auto find = [&](const char* name) {
        void* found = dlsym(RTLD_DEFAULT, name);
        return found != nullptr || xlib == nullptr ? found : dlsym(xlib, name);
    };
    void* set = find("XSetErrorHandler");
    s.getGeometry = reinterpret_cast<GetGeometry>(find("XGetGeometry"));
    if (set == nullptr || s.getGeometry == nullptr)
        return;
    // Set only once both functions were found; gameWindowLost relies on this before it calls
    // getGeometry.
    s.watching = true;
    // SDL leaves these events off by default, and lostWindow depends on them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    s.previous = reinterpret_cast<SetErrorHandler>(set)(onError);
}

void noteGameWindow(uint32_t sdlId)
{
    SDL_Window* window = SDL_GetWindowFromID(sdlId);
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (window == nullptr || !onX11() || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const GameWindow noted{info.info.x11.window, sdlId, info.info.x11.display, false, false};
    for (int i = 0; i < s.count; ++i)
        if (s.windows[i].xid == noted.xid) {
            // An X id can be used again for a new window, so the fresh record also resets the lost
            // and forgotten flags.
            s.windows[i] = noted;
            return;
        }
    // The oldest, long gone, makes room.
    const int slot = s.count < 8 ? s.count++ : 0;
    s.windows[slot] = noted;
}

void forgetGameWindow(uint32_t sdlId)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (int i = 0; i < s.count; ++i)
        if (s.windows[i].sdlId == sdlId)
            s.windows[i].forgotten = true;
}

bool gameWindowLost()
{
    State& s = state();
    if (!s.watching)
        return false;
    // The query below works on copies with the mutex released: a failing XGetGeometry runs
    // onError, which locks the same mutex and would deadlock.
    GameWindow shown[8];
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (int i = 0; i < s.count; ++i) {
            // A loss already known is answered without asking the server.
            if (s.windows[i].lost && !s.windows[i].forgotten)
                return true;
            if (!s.windows[i].forgotten)
                shown[count++] = s.windows[i];
        }
    }
    bool lost = false;
    for (int i = 0; i < count; ++i) {
        unsigned long root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // A failure goes through onError, which posts the quit.
        if (s.getGeometry(shown[i].display, shown[i].xid, &root, &x, &y, &width, &height, &border,
                          &depth) == 0) {
            // When onError has already marked the window this is false, so the quit is posted
            // once.
            if (markLost(shown[i].xid, nullptr))
                postQuit();
            lost = true;
        }
    }
    return lost;
}

uint32_t lostWindow(const SDL_Event& raw)
{
    if (raw.type != SDL_SYSWMEVENT || raw.syswm.msg == nullptr ||
        raw.syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XEvent& event = raw.syswm.msg->msg.x11.event;
    uint32_t sdlId = 0;
    // Gives 0 as well when an X error or the geometry query marked the window first.
    if (event.type != DestroyNotify || !markLost(event.xdestroywindow.window, &sdlId))
        return 0;
    return sdlId;
}

} // namespace host::x11

#else

namespace host::x11 {

void watchWindowLoss() {}
void noteGameWindow(uint32_t) {}
void forgetGameWindow(uint32_t) {}
bool gameWindowLost()
{
    return false;
}
uint32_t lostWindow(const SDL_Event&)
{
    return 0;
}

} // namespace host::x11

#endif
