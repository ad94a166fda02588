#pragma once

#include "events/event_template.h"

#include <cstdint>

struct CQZIntData : CQZEventData {
    int32_t value;
};
static_assert(sizeof(CQZIntData) == 24);

// An event that carries one integer (a day count, a player's row index, ...).
class CQZIntEvent : public CQZEventTemplate<CQZIntData> {
public:
    CQZIntEvent(CQZEvtType type, const CQZID& target, int value) : CQZEventTemplate(type, target)
    {
        GetRecord()->value = value;
    }
    explicit CQZIntEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}

    int GetValue() const { return GetRecord()->value; }
};
