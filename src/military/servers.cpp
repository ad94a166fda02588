#include "military/servers.h"

#include "engine/seam_recorder.h"

CQZUnitServer::CQZUnitServer()
{
    Create(StaticID(UNIT_SERVER));
    SeamNote("unit server");
}

CQZUnitServer::~CQZUnitServer()
{
    SeamNote("~unit server");
}
