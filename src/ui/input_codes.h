#pragma once

#include "engine/point.h"
#include "events/event_type.h"
#include "events/input_event.h"
#include "ui/input.h"

// The input event codes the table leaves unnamed: the wheel (its value the direction) and code
// 16, a pointer event that closes an open drop-down.
inline constexpr CQZEvtType kWheelEvent = static_cast<CQZEvtType>(12);
inline constexpr CQZEvtType kPointerEvent16 = static_cast<CQZEvtType>(16);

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
