#include "events/input_event.h"

#include "events/holders_seam.h"

CQZReturnType CQZInputEvent::Process()
{
    return gEventHolders.handleInput != nullptr ? gEventHolders.handleInput(this) : kNotHandled;
}
