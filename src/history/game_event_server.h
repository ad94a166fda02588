#pragma once

#include "engine/return_type.h"

class CQZEvent;

// The scripted-event server of a game. Stand-in until the scripted events land: made and freed
// with the game; its saved lists stay with the saved game's stand-ins.
class CQZGameEventServer {
public:
    CQZGameEventServer();
    virtual ~CQZGameEventServer();
    CQZGameEventServer(const CQZGameEventServer&) = delete;
    CQZGameEventServer& operator=(const CQZGameEventServer&) = delete;
    virtual CQZReturnType Update(CQZEvent*) { return 0; }
    // Whether event `id` has happened and is not asleep.
    bool HasEventHappened(int id) const;
    // Checks the trigger of scripted event `id` for the country and runs the event when it
    // holds. Stand-in until the scripted events land (random_event_seam.cpp).
    void GoRandomEventCheckFirst(int country, int id);
    // Runs scripted event `id` for the country without its trigger. Stand-in until the
    // scripted events land: noted "event <country> <id>".
    void GoRandomEvent(int country, int id);
    // The country's election-campaign events. Stand-in: noted "campaign <country>".
    void GoCampaignEvent(int country);
    // The country's invention events, every day. Stand-in: nothing runs.
    void GoInventionEvent(int country);
    // Draws the date of the country's next random event. Stand-in: noted "schedule <country>".
    void ScheduleRandomEvent(int country);
};
