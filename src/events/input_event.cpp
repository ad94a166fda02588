#include "events/input_event.h"

#include "events/holders_seam.h"

CQZReturnType CQZInputEvent::Process()
{
    return gEventHolders.input != nullptr ? gEventHolders.input(this) : kNotHandled;
}
