#pragma once

#include "platform/host/event.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

namespace host {

class Window;

// What the application tells its delegate. Every notification does nothing by default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual void applicationDidFinishLaunching() {}
    // Answers whether the application may end; it ends right after a true answer.
    virtual bool applicationShouldTerminate() { return true; }
    virtual void applicationWillTerminate() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillResignActive() {}
    virtual void applicationWillHide() {}
    virtual void applicationDidUnhide() {}
    // The window manager or a signal (SIGINT, SIGTERM) asks the program to end. True when the
    // delegate takes care of it; otherwise the application terminates.
    virtual bool applicationQuitRequested() { return false; }
};

// The application object: one per process. It gathers events from SDL (when SDL runs) and
// from the scripted feed of tests into one queue, fires the run loop's timers, and routes
// events the standard way.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application made last, or null.
    static Application* shared();

    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    ApplicationDelegate* delegate() const { return delegate_; }

    // Fires the timers that are due, gathers what arrived, and takes the oldest pending event
    // without waiting. False when there is none.
    bool nextEvent(Event& event);

    // The standard path: key events to their window (else the key window), mouse events to
    // their window, and the application's own events to the delegate.
    virtual void sendEvent(const Event& event);

    // Queues an event behind those already pending.
    void postEvent(const Event& event);

    // Drops every pending mouse-button press and release.
    void discardMouseButtonEvents();

    Window* keyWindow() const { return keyWindow_; }
    void setKeyWindow(Window* window) { keyWindow_ = window; }

    // Hides the program's windows (the delegate hears of it first); the user brings them back.
    void hide();
    void unhide();
    bool isHidden() const { return hidden_; }
    bool isActive() const { return active_; }

    // Asks the delegate, then ends the process with status 0.
    void terminate();

    // The standard run loop: waits for events and timers and dispatches them, until the
    // process ends.
    [[noreturn]] void run();

    // Where the mouse was last seen, in the content of `mouseWindow`.
    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    Window* mouseWindow() const { return mouseWindow_; }

    // SDL's window with this id belongs to `window` (null forgets it).
    void registerSdlWindow(uint32_t id, Window* window);
    Window* windowForSdlId(uint32_t id) const;

    // Whether SDL runs with video, with events only, or not at all.
    bool sdlVideo() const { return sdlVideo_; }
    bool sdlEvents() const { return sdlEvents_; }
    void startSdl();
    // SDL was quit behind this object: the next startSdl starts it again.
    void forgetSdl() { sdlVideo_ = sdlEvents_ = false; }

private:
    void gather();
    void noteLocation(const Event& event);

    ApplicationDelegate* delegate_ = nullptr;
    std::mutex queueMutex_;
    std::deque<Event> queue_;
    Window* keyWindow_ = nullptr;
    bool hidden_ = false;
    bool active_ = true;
    double mouseX_ = 0.0;
    double mouseY_ = 0.0;
    Window* mouseWindow_ = nullptr;
    std::map<uint32_t, Window*> sdlWindows_;
    bool sdlVideo_ = false;
    bool sdlEvents_ = false;
};

// Starts SDL, makes `delegate` the delegate of `app`, tells it that the launch is done and
// runs the standard run loop. The process ends from inside; this never returns.
[[noreturn]] void ApplicationMain(int argc, char** argv, Application& app,
                                  ApplicationDelegate& delegate);

// Ends the process at once with `status`: output is flushed and SDL gives the display back,
// but no static destructors run.
[[noreturn]] void exitProcess(int status);

// Takes the host layer down so that only the calling thread is left: the mixer closes, every GL
// context goes, and SDL quits (its video, audio and timer threads and the GL driver's workers
// end with it). Safe to call again; SDL may be started anew afterwards.
void shutDown();

} // namespace host
