#pragma once

#include "engine/point.h"
#include "engine/rect.h"

#include <cstdint>

class CImage;

// The current map mode: its number, its display switches and the country it is seen for.
struct CQZMapMode {
    // The display switches among the flags.
    static constexpr uint32_t kShowUnits = 1u << 0;
    // The decoration tiles, and over them the closed canals' overlays.
    static constexpr uint32_t kShowTiles = 1u << 1;
    static constexpr uint32_t kShowResources = 1u << 9;
    static constexpr uint32_t kShowClaims = 1u << 11;
    static constexpr uint32_t kShowNational = 1u << 12;
    static constexpr uint32_t kShowRailroads = 1u << 13;
    static constexpr uint32_t kShowProjects = 1u << 17;
    static constexpr uint32_t kShowFactories = 1u << 19;

    int32_t coding = 1;
    uint32_t flags = 0;
    int32_t country = 0;
};

// The map state that the rest of the game reads: focus, zoom, window, surface and mode. The
// world is kWorldWidth x kWorldHeight world pixels and wraps east to west.
class CGameMapBase {
public:
    static constexpr int kWorldWidth = 29952;
    static constexpr int kWorldHeight = 11520;

    virtual ~CGameMapBase() = default;

    static void SetMapWindow(CRect r);
    static void SetZoomLevel(int z) { nZoomLevel = z; }
    static int SetFocus(int x, int y);
    static int SetFocusRelative(int dx, int dy) { return SetFocus(nFocusX + dx, nFocusY + dy); }
    static CPoint GetTopLeft() { return CPoint(nWorldX, nWorldY); }
    static CPoint ScreenToWorld(CPoint p);
    static CPoint WorldToScreen(CPoint p);
    // True when the unclamped screen point lies on the back buffer.
    static bool WorldToScreen(CPoint p, CPoint& out);

    static int nFocusX, nFocusY;
    static int nWorldX, nWorldY;
    static int nZoomLevel;
    static CRect MapWindow;
    static CRect BoolWindow;
    static const CRect ScrollRect;
    static CImage* MapSurface;
    static CQZMapMode MapMode;
};
