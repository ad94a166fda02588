#pragma once

#include "engine/seam_recorder.h"
#include "history/game_event_server.h"

#include <string>

// An event server that notes the draws and fixed events the countries ask of it instead of
// running them: "schedule <country>", "campaign <country>", "event check <country> <id>",
// "event <country> <id>".
class CNotingEventServer : public CQZGameEventServer {
public:
    void ScheduleNextRandomEvent(CQZCountryID country) override
    {
        SeamNote("schedule " + std::to_string(country));
    }
    void GoInventionEvent(CQZCountryID) override {}
    void GoCampaignEvent(CQZCountryID country) override
    {
        SeamNote("campaign " + std::to_string(country));
    }
    void GoRandomEventCheckFirst(CQZCountryID country, int id) override
    {
        SeamNote("event check " + std::to_string(country) + " " + std::to_string(id));
    }
    void GoRandomEvent(CQZCountryID country, int id) override
    {
        SeamNote("event " + std::to_string(country) + " " + std::to_string(id));
    }
};
