#include "events/input_event.h"

#include "ui/interface.h"

CQZReturnType CQZInputEvent::Process()
{
    return gpInterface != nullptr ? gpInterface->HandleInput(this) : kNotHandled;
}
