#include "events/anim_tick_event.h"

#include "events/holders_seam.h"

CQZReturnType CQZAnimTickEvent::Process()
{
    return gEventHolders.animations != nullptr ? gEventHolders.animations(this) : kNotHandled;
}
