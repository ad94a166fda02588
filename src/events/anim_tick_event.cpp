#include "events/anim_tick_event.h"

#include "ui/display_list.h"

CQZReturnType CQZAnimTickEvent::Process()
{
    return gpDisplayList != nullptr ? gpDisplayList->Update(this) : kNotHandled;
}
