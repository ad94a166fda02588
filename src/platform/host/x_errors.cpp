#include "platform/host/x_errors.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <dlfcn.h>

namespace host::xerrors {

namespace {

// Xlib's error record, as its headers lay it out; the program does not link Xlib itself (SDL
// loads it), so the layout is spelt here.
struct XErrorRecord {
    int type;
    void* display;
    unsigned long resourceId;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};
using Handler = int (*)(void*, XErrorRecord*);
using SetHandler = Handler (*)(Handler);

constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadDrawable = 9;

std::atomic<bool> gLost{false};
std::atomic<bool> gCloseTaken{false};
Handler gPrevious = nullptr;

int OnError(void* display, XErrorRecord* error)
{
    if (error->errorCode == kBadWindow || error->errorCode == kBadDrawable) {
        gLost = true;
        return 0;
    }
    return gPrevious != nullptr ? gPrevious(display, error) : 0;
}

} // namespace

void install()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0)
        return;
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (xlib == nullptr)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler")))
        gPrevious = set(OnError);
    // The library stays loaded while SDL holds it.
    dlclose(xlib);
}

bool windowLost()
{
    return gLost;
}

bool takeCloseRequest()
{
    return gLost && !gCloseTaken.exchange(true);
}

} // namespace host::xerrors
