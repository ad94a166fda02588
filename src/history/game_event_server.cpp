#include "history/game_event_server.h"

#include "engine/seam_recorder.h"

CQZGameEventServer::CQZGameEventServer()
{
    SeamNote("game-event server");
}

CQZGameEventServer::~CQZGameEventServer()
{
    SeamNote("~game-event server");
}

bool CQZGameEventServer::HasEventHappened(int) const
{
    return false;
}
