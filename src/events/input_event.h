#pragma once

#include "engine/point.h"
#include "events/event_template.h"

#include <cstdint>

struct CQZInputEventData : CQZEventData {
    int32_t value; // the wheel's direction for wheel events, else 0
    int32_t keys;  // the button and key state
    int32_t x;     // where it happened
    int32_t y;
};
static_assert(sizeof(CQZInputEventData) == 36);

// Mouse and keyboard input: goes to the interface through the scheduler's input list, never by
// target, and never leaves this machine.
class CQZInputEvent : public CQZEventTemplate<CQZInputEventData> {
public:
    // Addressed to all.
    CQZInputEvent(CQZEvtType type, int value, int keys, const CPoint& point)
        : CQZEventTemplate(type, ALLID)
    {
        GetRecord()->value = value;
        GetRecord()->keys = keys;
        GetRecord()->x = point.x;
        GetRecord()->y = point.y;
    }

    // The interface's answer.
    CQZReturnType Process() override;
};
