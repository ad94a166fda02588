#pragma once

#include "events/event_template.h"

#include <cstdint>

struct CQZAnimTickEventData : CQZEventData {
    int32_t ticks;
};
static_assert(sizeof(CQZAnimTickEventData) == 24);

// The animation tick: goes to the display list only, never by target, and never leaves this
// machine.
class CQZAnimTickEvent : public CQZEventTemplate<CQZAnimTickEventData> {
public:
    // Addressed to all; carries the real ticks since the last one.
    CQZAnimTickEvent(CQZEvtType type, int ticks) : CQZEventTemplate(type, ALLID)
    {
        GetRecord()->ticks = ticks;
    }

    int GetTicks() const { return GetRecord()->ticks; }

    // The display list's answer.
    CQZReturnType Process() override;
};
