/*
 * Holds the map screen's shared globals and deletes and nulls the console when the object stage is
 * reset.
 */
#include "mapscreen/map_shared.h"

#include "engine/reset.h"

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
