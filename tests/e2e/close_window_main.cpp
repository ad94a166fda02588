// Acts on the first window of the given name as another X client does. By default it asks the
// window to close as a desktop's close button does: the window manager's WM_DELETE_WINDOW
// client message. "destroy" destroys the window outright, as a forced close does;
// "key <keysym>" presses and releases that key in it.
// Usage: close_window <display> <window name> [seconds to look for it] [destroy | key <keysym>]
// Status 0 when it was done, 1 when no such window turned up, 2 for a bad call or no display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

Window Find(Display* display, Window under, const std::string& name)
{
    char* title = nullptr;
    if (XFetchName(display, under, &title) != 0 && title != nullptr) {
        const bool same = name == title;
        XFree(title);
        if (same)
            return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count) == 0)
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = Find(display, children[i], name);
    if (children != nullptr)
        XFree(children);
    return found;
}

void AskToClose(Display* display, Window target)
{
    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = target;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &message);
}

void SendKey(Display* display, Window target, KeyCode code, bool press)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = display;
    event.xkey.window = target;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.keycode = code;
    XSendEvent(display, target, True, press ? KeyPressMask : KeyReleaseMask, &event);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 4 ? argv[4] : "close";
    if (argc < 3 || (mode != "close" && mode != "destroy" && mode != "key") ||
        (mode == "key" && argc < 6)) {
        std::fprintf(stderr,
                     "usage: %s <display> <window name> [seconds] [destroy | key <keysym>]\n",
                     argv[0]);
        return 2;
    }
    const KeySym keySym = mode == "key" ? XStringToKeysym(argv[5]) : NoSymbol;
    if (mode == "key" && keySym == NoSymbol) {
        std::fprintf(stderr, "close_window: no key named \"%s\"\n", argv[5]);
        return 2;
    }
    Display* display = XOpenDisplay(argv[1]);
    if (display == nullptr) {
        std::fprintf(stderr, "close_window: cannot open display %s\n", argv[1]);
        return 2;
    }
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 10;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    Window target = 0;
    while ((target = Find(display, DefaultRootWindow(display), argv[2])) == 0 &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (target == 0) {
        std::fprintf(stderr, "close_window: no window named \"%s\"\n", argv[2]);
        XCloseDisplay(display);
        return 1;
    }

    if (mode == "destroy") {
        XDestroyWindow(display, target);
    } else if (mode == "key") {
        const KeyCode code = XKeysymToKeycode(display, keySym);
        SendKey(display, target, code, true);
        SendKey(display, target, code, false);
    } else {
        AskToClose(display, target);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
