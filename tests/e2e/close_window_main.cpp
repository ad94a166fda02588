// Asks a window to close as a desktop's close button does: the window manager's
// WM_DELETE_WINDOW client message, sent to the first window of the given name.
// Usage: close_window <display> <window name> [seconds to look for it]
// Status 0 when the message went out, 1 when no such window turned up, 2 without a display.

#include <X11/Xlib.h>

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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <display> <window name> [seconds]\n", argv[0]);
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

    XEvent message;
    std::memset(&message, 0, sizeof message);
    message.xclient.type = ClientMessage;
    message.xclient.window = target;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &message);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
