/*
 * Measures elapsed ticks in one field, so each Stop needs a fresh Start.
 */
#include "engine/cycle_counter.h"

#include "platform/win32/event_loop_timer.h"

void CCycleCounter::Start()
{
    _nTime = TickCount();
}

void CCycleCounter::Stop()
{
    _nTime = TickCount() - _nTime;
}
