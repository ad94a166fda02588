#include "military/servers.h"

#include "engine/seam_recorder.h"

CQZCombatServer::CQZCombatServer()
{
    Create(StaticID(COMBAT_SERVER));
    SeamNote("combat server");
}

CQZCombatServer::~CQZCombatServer()
{
    SeamNote("~combat server");
}

CQZUnitServer::CQZUnitServer()
{
    Create(StaticID(UNIT_SERVER));
    SeamNote("unit server");
}

CQZUnitServer::~CQZUnitServer()
{
    SeamNote("~unit server");
}

void CQZCombat::InitCombat()
{
    SeamNote("init combat");
}

void CQZCombat::CleanupCombat()
{
    SeamNote("cleanup combat");
}
