/*
 * Holds the map view's shared state, converts points with it and registers a reset to the starting
 * values.
 */
#include "ui/map_statics_seam.h"

#include "engine/reset.h"

CRect CGameMapBase::MapWindow;
CImage* CGameMapBase::MapSurface = nullptr;
int CGameMapBase::nZoomLevel = 0;
CPoint CGameMapBase::MapOffset;

// Each zoom level halves distances: with window left 10, offset 100 and zoom 1, world x 140 gives
// 10 + (40 >> 1) = 30.
CPoint CGameMapBase::WorldToScreen(int x, int y)
{
    return CPoint(MapWindow.left + ((x - MapOffset.x) >> nZoomLevel),
                  MapWindow.top + ((y - MapOffset.y) >> nZoomLevel));
}

namespace {

const CResetRegistration kReset(ResetStage::kValues, "map statics", [] {
    CGameMapBase::MapWindow = CRect();
    CGameMapBase::MapSurface = nullptr;
    CGameMapBase::nZoomLevel = 0;
    CGameMapBase::MapOffset = CPoint();
});

} // namespace
