#pragma once

#include "engine/trace_notes.h"
#include "history/game_event_server.h"

#include <string>

// An event server that notes the draws and fixed events the countries ask of it instead of
// running them: "schedule <country>", "campaign <country>", "event check <country> <id>",
// "event <country> <id>".
class CNotingEventServer : public CQZGameEventServer {
public:
    void ScheduleNextRandomEvent(CQZCountryID country) override
    {
        TraceNote("schedule " + std::to_string(country));
    }
    void GoInventionEvent(CQZCountryID) override {}
    void GoCampaignEvent(CQZCountryID country) override
    {
        TraceNote("campaign " + std::to_string(country));
    }
    void GoRandomEventCheckFirst(CQZCountryID country, int id) override
    {
        TraceNote("event check " + std::to_string(country) + " " + std::to_string(id));
    }
    void GoRandomEvent(CQZCountryID country, int id) override
    {
        TraceNote("event " + std::to_string(country) + " " + std::to_string(id));
    }
};
