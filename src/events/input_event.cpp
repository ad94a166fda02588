/*
 * Hands an input event to the input hook; without one, answers kNotHandled.
 */
#include "events/input_event.h"

#include "events/event_holders.h"

CQZReturnType CQZInputEvent::Process()
{
    return gEventHolders.input != nullptr ? gEventHolders.input(this) : kNotHandled;
}
