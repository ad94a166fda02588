#include "events/posting.h"

#include "engine/game.h"
#include "country/country_handlers.h"
#include "engine/object_id.h"
#include "events/net_event.h"
#include "events/scheduler.h"

#include <algorithm>
#include <vector>

namespace {

void Queue(CQZEvent* event, bool immediate)
{
    gEventScheduler.Push(event, immediate);
}

void QueueShared(CQZEvent* event)
{
    gEventScheduler.PushShared(event);
}

// A client leaves its decisions for a country to the host, which runs them between its days.
bool RunsHere(const CQZEvent& event)
{
    return CQZGame::IsHost() || !IsCountryDecision(event);
}

// How many events are being processed, one inside another, and what waits for none to be.
int gProcessing = 0;
// How many deferrals are open, one inside another.
int gDeferring = 0;
std::vector<void (*)()> gAfterOutermost;

// Counts one event in; the last one out runs what waits (also when a handler throws).
struct Processing {
    Processing() { ++gProcessing; }
    ~Processing()
    {
        if (--gProcessing != 0)
            return;
        while (!gAfterOutermost.empty()) {
            const std::vector<void (*)()> work = std::move(gAfterOutermost);
            gAfterOutermost.clear();
            for (void (*step)() : work)
                step();
        }
    }
    Processing(const Processing&) = delete;
    Processing& operator=(const Processing&) = delete;
};

CQZReturnType ProcessAndDelete(CQZEvent* event)
{
    const Processing counted;
    const CQZReturnType result = event->Process();
    delete event;
    return result;
}

void Schedule(CQZEvent* event, const CDate& date, bool global)
{
    event->_bSendToNetwork = global;
    event->_bProcessLocally = !global || RunsHere(*event);
    event->SetDueDate(date);
    // One that is due at once is every machine's, like a posted global event.
    if (global && date.GetDayNumber() <= 0)
        QueueShared(event);
    else
        Queue(event, false);
}

} // namespace

bool IsCountryDecision(const CQZEvent& event)
{
    return CQZGame::InGame() && DecisionCountry(event) >= 0;
}

void RunAfterOutermostEvent(void (*work)())
{
    if (work != nullptr && gProcessing == 0) {
        work();
        return;
    }
    if (work != nullptr &&
        std::find(gAfterOutermost.begin(), gAfterOutermost.end(), work) == gAfterOutermost.end())
        gAfterOutermost.push_back(work);
}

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

CDeferGlobalEvents::CDeferGlobalEvents()
{
    ++gDeferring;
}

CDeferGlobalEvents::~CDeferGlobalEvents()
{
    --gDeferring;
}

CQZReturnType ProcessGlobalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    event->_bSendToNetwork = true;
    event->_bProcessLocally = RunsHere(*event);
    if (gDeferring > 0 && event->_bProcessLocally) {
        QueueShared(event);
        return kNotHandled;
    }
    return ProcessAndDelete(event);
}

void PostGlobalEvent(CQZEvent* event)
{
    if (event == nullptr)
        return;
    event->_bSendToNetwork = true;
    event->_bProcessLocally = RunsHere(*event);
    QueueShared(event);
}

void PostReceivedEvent(CQZEvent* event)
{
    if (event != nullptr)
        QueueShared(event);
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
    QueueShared(event);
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
