/*
 * Runs the program's event handling from start to exit. ApplicationMain starts SDL, sets the
 * delegate and enters run, which calls nextEvent and sendEvent in turn. Each nextEvent moves the
 * clock, fires timers and gathers scripted and SDL events into one queue guarded by a mutex;
 * sendEvent then routes to a window or to the delegate. The process leaves through terminate or
 * exitProcess, and exitProcess calls shutDown to release GL before SDL.
 */
#include "platform/host/application.h"

#include "platform/host/clock.h"
#include "platform/host/gl_context.h"
#include "platform/host/movie.h"
#include "platform/host/run_loop.h"
#include "platform/host/script_file.h"
#include "platform/host/scripted_input.h"
#include "platform/host/sdl_events.h"
#include "platform/host/window.h"
#include "platform/host/x11_window_loss.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

Application* gShared = nullptr;

} // namespace

Application::Application()
{
    gShared = this;
    script::deliverWaiting(*this);
}

Application::~Application()
{
    // A later application may have taken the place; it must stay the shared one when an older one
    // goes.
    if (gShared == this)
        gShared = nullptr;
}

Application* Application::shared()
{
    return gShared;
}

void Application::startSdl()
{
    if (sdlEvents_)
        return;
    // The close of the game's window asks the program to end (translateSdlEvent); SDL's own
    // quit at the close of the last window would ask a second time.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Without a usable display, events alone are tried, so the program can still run with
    // sdlVideo_ false. Either success makes later calls return at the top, so video is not tried
    // again until forgetSdl.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        sdlVideo_ = true;
        sdlEvents_ = true;
        x11::watchWindowLoss();
    } else if (SDL_Init(SDL_INIT_EVENTS) == 0) {
        sdlEvents_ = true;
    }
}

void Application::noteLocation(const Event& event)
{
    switch (event.type) {
    case EventType::LeftMouseDown:
    case EventType::LeftMouseUp:
    case EventType::RightMouseDown:
    case EventType::RightMouseUp:
    case EventType::MouseMoved:
    case EventType::LeftMouseDragged:
    case EventType::RightMouseDragged:
        mouseX_ = event.x;
        mouseY_ = event.y;
        mouseWindow_ = event.window;
        break;
    default:
        break;
    }
}

void Application::gather()
{
    script::feedDueTimedEvents(*this);
    if (!sdlEvents_)
        return;
    SDL_Event raw;
    while (SDL_PollEvent(&raw) == 1) {
        Event event;
        // SDL events for which the translation answers false are dropped here.
        if (translateSdlEvent(raw, event, *this))
            postEvent(event);
    }
}

bool Application::nextEvent(Event& event)
{
    // The clock moves before the timers are looked at: with a manual clock at 9 ms and a step of 1
    // ms, a timer due at 10 ms fires in this same call.
    clock::notePoll();
    RunLoop::main().fireDueTimers();
    gather();
    // Locked after gather, because gather queues through postEvent, which takes the same
    // non-recursive mutex; holding it earlier would deadlock.
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.empty())
        return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void Application::postEvent(const Event& event)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    // The location is noted on posting, not on dispatch, so mouseX and mouseY can be ahead of the
    // event being handled.
    noteLocation(event);
    queue_.push_back(event);
}

void Application::discardMouseButtonEvents()
{
    // Clicks still waiting in SDL are pulled in first; otherwise they would turn up after the
    // discard.
    gather();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [](const Event& e) { return e.isMouseButton(); }),
                 queue_.end());
}

void Application::sendEvent(const Event& event)
{
    switch (event.type) {
    case EventType::KeyDown:
    case EventType::KeyUp:
    case EventType::FlagsChanged:
        // The event's own window comes before the key window; with neither, the key is dropped.
        if (Window* target = event.window != nullptr ? event.window : keyWindow_)
            target->sendEvent(event);
        break;
    case EventType::AppActivated:
        active_ = true;
        if (delegate_ != nullptr)
            delegate_->applicationDidBecomeActive();
        break;
    case EventType::AppDeactivated:
        active_ = false;
        if (delegate_ != nullptr)
            delegate_->applicationWillResignActive();
        break;
    case EventType::AppUnhidden:
        unhide();
        break;
    case EventType::QuitRequested:
        if (delegate_ == nullptr || !delegate_->applicationQuitRequested())
            terminate();
        break;
    case EventType::Other:
        break;
    default:
        if (event.window != nullptr)
            event.window->sendEvent(event);
        break;
    }
}

void Application::hide()
{
    if (hidden_)
        return;
    if (delegate_ != nullptr)
        delegate_->applicationWillHide();
    // Set after the delegate was told, so it still sees isHidden() false, whereas unhide clears
    // the flag before telling it.
    hidden_ = true;
    if (sdlVideo_)
        for (const auto& [id, window] : sdlWindows_)
            if (SDL_Window* sdl = SDL_GetWindowFromID(id))
                SDL_MinimizeWindow(sdl);
}

void Application::unhide()
{
    if (!hidden_)
        return;
    hidden_ = false;
    if (delegate_ != nullptr)
        delegate_->applicationDidUnhide();
}

void Application::terminate()
{
    if (delegate_ != nullptr && !delegate_->applicationShouldTerminate())
        return;
    if (delegate_ != nullptr)
        delegate_->applicationWillTerminate();
    exitProcess(0);
}

void Application::run()
{
    for (;;) {
        Event event;
        // All pending events are handled before the loop rests.
        if (nextEvent(event)) {
            sendEvent(event);
            continue;
        }
        // Nothing pending: rest until the next timer, at most 10 ms.
        double rest = std::min(10.0, RunLoop::main().msUntilNextTimer());
        // A manual clock already moves with each poll, so a sleep here would add time that the
        // test did not ask for. In real time, a timer 4 ms away gives a rest of 4 ms, one 200 ms
        // away a rest of 10.
        if (!clock::isManual())
            clock::sleepMs(rest);
    }
}

void Application::registerSdlWindow(uint32_t id, Window* window)
{
    if (window == nullptr) {
        sdlWindows_.erase(id);
        x11::forgetGameWindow(id);
        return;
    }
    sdlWindows_[id] = window;
    x11::noteGameWindow(id);
}

Window* Application::windowForSdlId(uint32_t id) const
{
    auto found = sdlWindows_.find(id);
    return found == sdlWindows_.end() ? nullptr : found->second;
}

void ApplicationMain(int, char**, Application& app, ApplicationDelegate& delegate)
{
    // SDL runs and the delegate is set before the launch is announced, so the delegate can open
    // windows in that call.
    app.startSdl();
    script::loadTimedScriptFromSetting();
    app.setDelegate(&delegate);
    delegate.applicationDidFinishLaunching();
    app.run();
}

void shutDown()
{
    movies::stop();
    // The contexts must go while SDL's video is still up. SDL_WasInit(0) then answers a mask of
    // what runs, where 0 means there is nothing to quit.
    GLContext::releaseAll();
    if (SDL_WasInit(0) != 0)
        SDL_Quit();
    if (gShared)
        gShared->forgetSdl();
}

void exitProcess(int status)
{
    // _Exit does not flush the C streams, so unwritten output would be lost without this.
    std::fflush(nullptr);
    shutDown();
    std::_Exit(status);
}

} // namespace host
