#pragma once

#include "engine/date.h"
#include "engine/return_type.h"

class CQZEvent;
class CQZNetEvent;

// The posting functions. Each takes ownership of the event: the caller must not use it
// afterwards. Process... runs the event now and deletes it; Post... queues it on the
// scheduler (local events on its local queue, global events and requests to the host on its
// shared queue) and Schedule... for its date, and the scheduler deletes it once processed. A
// null event is ignored.

// Work that must wait until no event is being processed, so that no handler and no walk of the
// object lists is under way: it runs now when none is, else once the outermost event returns
// (each work once).
void RunAfterOutermostEvent(void (*work)());

// This machine only, now / queued. The event's flags are left as they are.
CQZReturnType ProcessLocalEvent(CQZEvent* event);
void PostLocalEvent(CQZEvent* event);

// This machine and every other one, now / queued; while a CDeferGlobalEvents lives, "now"
// means queued. A client's decision for a country (see IsCountryDecision) is only sent: the
// host runs it and sends it on, and the client runs it when it comes back among the host's days.
CQZReturnType ProcessGlobalEvent(CQZEvent* event);
void PostGlobalEvent(CQZEvent* event);

// For the host's decisions in the middle of a day: the other machines apply them once they
// have run the whole day, so the host must not let the rest of its day see them either. They
// nest.
class CDeferGlobalEvents {
public:
    CDeferGlobalEvents();
    ~CDeferGlobalEvents();
    CDeferGlobalEvents(const CDeferGlobalEvents&) = delete;
    CDeferGlobalEvents& operator=(const CDeferGlobalEvents&) = delete;
};

// A player's decision for a country during a game (its reforms, ruling party, establishment and
// the like, and its units' tasks). The host puts every one of a client's in its place among the days it sends, so
// that every machine runs it at the same point of the same day; a client runs its own only
// when the host sends it back. The schedule functions keep to the same.
bool IsCountryDecision(const CQZEvent& event);

// An event received from another machine, to be applied here in arrival order after what this
// machine's own processing posts.
void PostReceivedEvent(CQZEvent* event);

// The other machines only: the network copy is made now; nothing is dispatched here.
void PostExternalEvent(CQZEvent* event);

// For the host to decide: dispatched on the host, only sent from a client.
CQZReturnType ProcessToHostEvent(CQZEvent* event);
void PostToHostEvent(CQZEvent* event);

// Queued for the date (a date whose day count is not positive means the immediate queue). The
// date is not compared with today: one already past is served as soon as the heap is.
void ScheduleLocalEvent(CQZEvent* event, const CDate& date);
void ScheduleGlobalEvent(CQZEvent* event, const CDate& date);

// Sends one network copy of the outgoing list: stamps it with the current game date and sends
// it to all players. The caller deletes the copy.
void SendEvent(CQZNetEvent* copy);
