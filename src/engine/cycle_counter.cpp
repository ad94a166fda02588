#include "engine/cycle_counter.h"

#include "platform/host/clock.h"

void CCycleCounter::Start()
{
    _nTime = host::TickCount();
}

void CCycleCounter::Stop()
{
    _nTime = host::TickCount() - _nTime;
}
