#include "world/game_tables_seam.h"

#include "engine/seam_recorder.h"

void CTechnology::Init()
{
    SeamNote("technology");
}

void CTechnology::Shutdown()
{
    SeamNote("~technology");
}

void CQZOwnerArea::InitAllOwnerAreas()
{
    SeamNote("owner areas");
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    SeamNote("~owner areas");
}
