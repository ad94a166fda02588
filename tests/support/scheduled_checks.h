/*
 * Counts the scheduler's waiting events that execute one given scripted event, matching type, data
 * size and ID.
 */
#pragma once

#include "engine/object_id.h"
#include "events/records_general.h"
#include "events/scheduler.h"

// How many checks of a scripted event wait in the scheduler.
inline int ScheduledChecksOf(int eventNumber)
{
    // Static variables need no capture in the lambda; both are set afresh on each call.
    static CQZID wanted;
    static int checks;
    wanted = CQZID(kGameEventKind, static_cast<unsigned long>(eventNumber));
    checks = 0;
    gEventScheduler.ForEach([](CQZEvent* e) {
        if (e->GetType() == CQZEVT_EXECUTE_EVENT &&
            e->GetDataSize() >= sizeof(CQZGameEventEventData) &&
            static_cast<const CQZGameEventEventData*>(e->GetData())->id20 == wanted)
            ++checks;
    });
    return checks;
}
