/*
 * Holds the map screen's shared globals and frees the console on reset; starting and stopping the
 * player list just leaves notes with the recorder.
 */
#include "mapscreen/map_seam.h"

#include "engine/reset.h"
#include "engine/seam_recorder.h"

#include <string>

namespace {

const CResetRegistration kResetMapProvinces(ResetStage::kObjects, "map provinces", [] {
    delete gpConsole;
    gpConsole = nullptr;
});

} // namespace

CPalette* CQZArrow::_pPalette = nullptr;
int gCurrentMapMode = 0;

char* GetToolTipBuffer()
{
    static char buffer[kToolTipSize];
    return buffer;
}

void CPlayerInfoList::Init()
{
    SeamNote("player list");
}

void CPlayerInfoList::Kill()
{
    SeamNote("~player list");
}
