/*
 * Passes a note to the recorder when owner areas are set up or cleaned up.
 */
#include "world/game_tables_seam.h"

#include "engine/seam_recorder.h"

void CQZOwnerArea::InitAllOwnerAreas()
{
    SeamNote("owner areas");
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    SeamNote("~owner areas");
}
