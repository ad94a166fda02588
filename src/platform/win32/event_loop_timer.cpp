#include "platform/win32/event_loop_timer.h"

#include "platform/host/clock.h"
#include "platform/host/run_loop.h"

#include <cmath>
#include <memory>

struct EventLoopRecord {};

struct EventLoopTimerRecord {
    std::shared_ptr<host::RepeatingTimer> timer;
};

namespace {

// Whole microseconds, so that an interval such as 0.015 s is exactly 15 ms of the host clock.
double MsOf(double seconds)
{
    return std::round(seconds * 1e6) / 1000.0;
}

} // namespace

EventLoopRef GetMainEventLoop()
{
    static EventLoopRecord mainLoop;
    return &mainLoop;
}

EventLoopTimerUPP NewEventLoopTimerUPP(EventLoopTimerProcPtr callback)
{
    return callback;
}

void DisposeEventLoopTimerUPP(EventLoopTimerUPP) {}

OSStatus InstallEventLoopTimer(EventLoopRef loop, double firstDelaySeconds, double intervalSeconds,
                               EventLoopTimerUPP callback, void* data, EventLoopTimerRef* outTimer)
{
    if (outTimer != nullptr)
        *outTimer = nullptr;
    if (loop != GetMainEventLoop() || callback == nullptr || outTimer == nullptr ||
        !(intervalSeconds > 0.0))
        return kParamErr;
    auto* record = new EventLoopTimerRecord;
    // The run loop drops an invalidated timer before calling it, so the record outlives every
    // call back.
    record->timer = std::make_shared<host::RepeatingTimer>(
        MsOf(firstDelaySeconds), MsOf(intervalSeconds),
        [record, callback, data] { callback(record, data); });
    host::RunLoop::main().addTimer(record->timer);
    *outTimer = record;
    return kNoErr;
}

OSStatus RemoveEventLoopTimer(EventLoopTimerRef timer)
{
    if (timer == nullptr)
        return kParamErr;
    timer->timer->invalidate();
    delete timer;
    return kNoErr;
}

uint32_t TickCount()
{
    return host::TickCount();
}
