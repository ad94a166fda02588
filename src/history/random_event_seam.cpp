#include "engine/seam_recorder.h"
#include "history/game_event_server.h"
#include "mapscreen/console.h"

#include <string>

void CQZGameEventServer::GoRandomEventCheckFirst(int country, int id)
{
    SeamNote("event check " + std::to_string(country) + " " + std::to_string(id));
    if (gpConsole != nullptr)
        gpConsole->EventFeedBack("event %d for %d\n", id, country);
}

void CQZGameEventServer::GoRandomEvent(int country, int id)
{
    SeamNote("event " + std::to_string(country) + " " + std::to_string(id));
}

void CQZGameEventServer::GoCampaignEvent(int country)
{
    SeamNote("campaign " + std::to_string(country));
}

void CQZGameEventServer::GoInventionEvent(int) {}

void CQZGameEventServer::ScheduleRandomEvent(int country)
{
    SeamNote("schedule " + std::to_string(country));
}
