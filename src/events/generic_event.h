#pragma once

#include "events/event_template.h"

// An event that carries nothing beyond the base record.
class CQZGenericEvent : public CQZEventTemplate<CQZEventData> {
public:
    CQZGenericEvent(CQZEvtType type, const CQZID& target) : CQZEventTemplate(type, target) {}
    explicit CQZGenericEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
