/*
 * Turns requests for random and campaign events into text notes holding the country and event
 * numbers, and fires nothing here; an invention request leaves no note.
 */
#include "engine/game_view.h"
#include "engine/seam_recorder.h"
#include "history/game_event_server.h"

#include <string>

void CQZGameEventServer::GoRandomEventCheckFirst(int country, int id)
{
    SeamNote("event check " + std::to_string(country) + " " + std::to_string(id));
    // A checked event also reaches the game view, after its note.
    GameView().RandomEventChecked(country, id);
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
