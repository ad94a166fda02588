/*
 * Turns the focus point, zoom level and map window into the world position of the map's top-left
 * corner, and uses that corner to convert between screen and world points. SetFocus derives
 * nWorldX and nWorldY, and the conversions call it again first, so a changed zoom or window takes
 * effect. The focus wraps in x and is clamped in y.
 */
#include "mapscreen/map_base.h"

#include "engine/reset.h"
#include "ui/video.h"

int CGameMapBase::nFocusX = 0;
int CGameMapBase::nFocusY = 0;
int CGameMapBase::nWorldX = 0;
int CGameMapBase::nWorldY = 0;
int CGameMapBase::nZoomLevel = 0;
CRect CGameMapBase::MapWindow;
CRect CGameMapBase::BoolWindow;
const CRect CGameMapBase::ScrollRect(0, 0, kWorldWidth - 1, kWorldHeight - 1);
CImage* CGameMapBase::MapSurface = nullptr;
CQZMapMode CGameMapBase::MapMode;

namespace {

const CResetRegistration kReset(ResetStage::kValues, "map view", [] {
    CGameMapBase::nFocusX = CGameMapBase::nFocusY = 0;
    CGameMapBase::nWorldX = CGameMapBase::nWorldY = 0;
    CGameMapBase::nZoomLevel = 0;
    CGameMapBase::MapWindow = CRect();
    CGameMapBase::BoolWindow = CRect();
    CGameMapBase::MapSurface = nullptr;
    CGameMapBase::MapMode = CQZMapMode();
});

// Wraps once, so -1 becomes 29951, while a value more than one world width outside stays outside.
int WrapOnce(int x)
{
    if (x <= -1)
        return x + CGameMapBase::kWorldWidth;
    if (x >= CGameMapBase::kWorldWidth)
        return x - CGameMapBase::kWorldWidth;
    return x;
}

} // namespace

void CGameMapBase::SetMapWindow(CRect r)
{
    // Rounds each edge down to a multiple of 16, so 1023 becomes 1008.
    MapWindow = CRect(r.left & ~15, r.top & ~15, r.right & ~15, r.bottom & ~15);
    BoolWindow = MapWindow;
}

int CGameMapBase::SetFocus(int x, int y)
{
    const int z = nZoomLevel;
    const int hw = ((MapWindow.right - MapWindow.left) >> 1) << z;
    const int hh = ((MapWindow.bottom - MapWindow.top) >> 1) << z;
    x = WrapOnce(x);
    if (y < ScrollRect.top)
        y = ScrollRect.top;
    if (y > ScrollRect.bottom)
        y = ScrollRect.bottom;
    nFocusX = x;
    nFocusY = y;
    nWorldX = x - hw;
    if (nWorldX < 0)
        nWorldX += kWorldWidth;
    else if (nWorldX >= kWorldWidth)
        nWorldX -= kWorldWidth;
    nWorldY = y - hh;
    // Snaps the corner down to the block grid of 32 << z. With a window 800 wide at zoom 1 and
    // focus x 500, 500 - 800 wraps to 29652 and becomes 29632.
    const int mask = -32 * (1 << z);
    nWorldX &= mask;
    nWorldY &= mask;
    return 1;
}

CPoint CGameMapBase::ScreenToWorld(CPoint p)
{
    SetFocus(nFocusX, nFocusY);
    const int z = nZoomLevel;
    int wx = WrapOnce(((p.x - MapWindow.left) * (1 << z)) + nWorldX);
    if (wx < 0)
        wx = 0;
    int wy = ((p.y - MapWindow.top) * (1 << z)) + nWorldY;
    if (wy < 0)
        wy = 0;
    // y 11520, one past the last row, marks a point off the map.
    if (wx > kWorldWidth - 1 || wy > kWorldHeight - 1)
        wy = kWorldHeight;
    return CPoint(wx, wy);
}

namespace {

// The horizontal distance from the top-left, taken the short way round.
int ShortDx(int x)
{
    if (x <= -1)
        x += CGameMapBase::kWorldWidth;
    CGameMapBase::SetFocus(CGameMapBase::nFocusX, CGameMapBase::nFocusY);
    int dx = x - CGameMapBase::nWorldX;
    // With the corner at 29696, x 100 gives -29596, which becomes 356.
    if (dx <= -14977)
        dx += CGameMapBase::kWorldWidth;
    return dx;
}

} // namespace

CPoint CGameMapBase::WorldToScreen(CPoint p)
{
    // ShortDx runs SetFocus, so it must come before nWorldY is read.
    const int dx = ShortDx(p.x);
    int sx = (dx >> nZoomLevel) + MapWindow.left;
    if (sx < 0)
        sx = 0;
    int sy = ((p.y - nWorldY) >> nZoomLevel) + MapWindow.top;
    if (sy < 0)
        sy = 0;
    if (sx > kWorldWidth - 1 || sy > kWorldHeight - 1)
        sy = kWorldHeight;
    return CPoint(sx, sy);
}

bool CGameMapBase::WorldToScreen(CPoint p, CPoint& out)
{
    const int dx = ShortDx(p.x);
    out = CPoint((dx >> nZoomLevel) + MapWindow.left,
                 ((p.y - nWorldY) >> nZoomLevel) + MapWindow.top);
    return out.x >= 0 && out.x < CVideo::GetBackBufferWidth() && out.y >= 0 &&
           out.y < CVideo::GetBackBufferHeight();
}
