#include "events/posting.h"

#include "engine/game.h"
#include "events/net_event.h"
#include "events/scheduler.h"

namespace {

void Queue(CQZEvent* event, bool immediate)
{
    gEventScheduler.Push(event, immediate);
}

CQZReturnType ProcessAndDelete(CQZEvent* event)
{
    const CQZReturnType result = event->Process();
    delete event;
    return result;
}

void Schedule(CQZEvent* event, const CDate& date, bool global)
{
    event->_bSendToNetwork = global;
    event->_bProcessLocally = true;
    event->SetDueDate(date);
    Queue(event, false);
}

} // namespace

CQZReturnType ProcessLocalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    return ProcessAndDelete(event);
}

void PostLocalEvent(CQZEvent* event)
{
    if (event != nullptr)
        Queue(event, true);
}

CQZReturnType ProcessGlobalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    event->_bSendToNetwork = true;
    event->_bProcessLocally = true;
    return ProcessAndDelete(event);
}

void PostGlobalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return;
    event->_bSendToNetwork = true;
    event->_bProcessLocally = true;
    Queue(event, true);
}

void PostExternalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return;
    event->_bSendToNetwork = true;
    event->_bProcessLocally = false;
    ProcessAndDelete(event);
}

CQZReturnType ProcessToHostEvent(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    // On the host the network flag keeps its value (clear for every freshly built event).
    event->_bProcessLocally = false;
    if (CQZGame::IsHost())
        event->_bProcessLocally = true;
    else
        event->_bSendToNetwork = true;
    return ProcessAndDelete(event);
}

void PostToHostEvent(CQZEvent* event)
{
    if (event == nullptr)
        return;
    event->_bSendToNetwork = false;
    event->_bProcessLocally = false;
    if (CQZGame::IsHost())
        event->_bProcessLocally = true;
    else
        event->_bSendToNetwork = true;
    Queue(event, true);
}

void ScheduleLocalEvent(CQZEvent* event, const CDate& date)
{
    if (event != nullptr)
        Schedule(event, date, false);
}

void ScheduleGlobalEvent(CQZEvent* event, const CDate& date)
{
    if (event != nullptr)
        Schedule(event, date, true);
}

void SendEvent(CQZNetEvent* copy)
{
    if (copy == nullptr)
        return;
    if (const CDate* today = CQZGame::GetCurrentDate())
        copy->SetDueDate(*today);
    copy->Process();
}
