#pragma once

#include "engine/point.h"
#include "events/event_type.h"
#include "events/input_event.h"
#include "ui/input.h"

// The input record of an input event, or null for any other event.
inline CQZInputEvent* AsInput(CQZEvent* event)
{
    return dynamic_cast<CQZInputEvent*>(event);
}

// Where an input event happened; the pointer's position for other events.
inline CPoint EventPoint(CQZEvent* event)
{
    if (CQZInputEvent* input = AsInput(event))
        return CPoint(input->GetRecord()->x, input->GetRecord()->y);
    return CInput::GetMousePosition();
}
