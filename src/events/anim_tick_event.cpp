#include "events/anim_tick_event.h"

#include "events/holders_seam.h"

CQZReturnType CQZAnimTickEvent::Process()
{
    return gEventHolders.displayList != nullptr ? gEventHolders.displayList(this) : kNotHandled;
}
