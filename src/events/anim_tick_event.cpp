/*
 * Passes the tick to the animations holder, or answers kNotHandled when none is set.
 */
#include "events/anim_tick_event.h"

#include "events/event_holders.h"

CQZReturnType CQZAnimTickEvent::Process()
{
    return gEventHolders.animations != nullptr ? gEventHolders.animations(this) : kNotHandled;
}
