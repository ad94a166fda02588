#pragma once

#include "events/event_template.h"

struct CQZTimerEventData : CQZEventData {
    CQZRecordDate date;
};
static_assert(sizeof(CQZTimerEventData) == 28);

// The day, month and year timers: the date that has begun.
class CQZTimerEvent : public CQZEventTemplate<CQZTimerEventData> {
public:
    CQZTimerEvent(CQZEvtType type, const CQZID& target, const CDate& date)
        : CQZEventTemplate(type, target)
    {
        GetRecord()->date.Set(date);
    }
    explicit CQZTimerEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}

    CDate GetDate() const { return GetRecord()->date.Get(); }
};
