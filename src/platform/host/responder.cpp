/*
 * Routes an event, by its type, to one virtual handler, so a subclass overrides only the handlers
 * it needs and callers need just dispatch().
 */
#include "platform/host/responder.h"

namespace host {

void Responder::dispatch(const Event& event)
{
    switch (event.type) {
    case EventType::KeyDown:
        keyDown(event);
        break;
    case EventType::KeyUp:
        keyUp(event);
        break;
    case EventType::FlagsChanged:
        flagsChanged(event);
        break;
    case EventType::LeftMouseDown:
        mouseDown(event);
        break;
    case EventType::LeftMouseUp:
        mouseUp(event);
        break;
    case EventType::RightMouseDown:
        rightMouseDown(event);
        break;
    case EventType::RightMouseUp:
        rightMouseUp(event);
        break;
    case EventType::MouseMoved:
        mouseMoved(event);
        break;
    case EventType::LeftMouseDragged:
        mouseDragged(event);
        break;
    case EventType::RightMouseDragged:
        rightMouseDragged(event);
        break;
    case EventType::ScrollWheel:
        scrollWheel(event);
        break;
    // Types without a handler are dropped silently; a new handler needs its own case above, or its
    // events end here.
    default:
        break;
    }
}

} // namespace host
