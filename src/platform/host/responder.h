#pragma once

#include "platform/host/event.h"

namespace host {

// Something that takes events: a window or a view. Every handler does nothing by default.
class Responder {
public:
    virtual ~Responder() = default;

    virtual void keyDown(const Event&) {}
    virtual void keyUp(const Event&) {}
    virtual void flagsChanged(const Event&) {}
    virtual void mouseDown(const Event&) {}
    virtual void mouseUp(const Event&) {}
    virtual void rightMouseDown(const Event&) {}
    virtual void rightMouseUp(const Event&) {}
    virtual void mouseMoved(const Event&) {}
    virtual void mouseDragged(const Event&) {}
    virtual void rightMouseDragged(const Event&) {}
    virtual void scrollWheel(const Event&) {}

    // Hands the event to the handler of its type.
    void dispatch(const Event& event);
};

} // namespace host
