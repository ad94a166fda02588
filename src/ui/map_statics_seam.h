#pragma once

#include "engine/point.h"
#include "engine/rect.h"

class CImage;

// Stand-in for the map's shared statics until the map lands: the least that world sprites ask
// of it. Without a map the window is empty, there is no static surface, the zoom is 0 and world
// points are screen points.
class CGameMapBase {
public:
    virtual ~CGameMapBase() = default;

    static CRect MapWindow;
    static CImage* MapSurface;
    static int nZoomLevel;
    // The map's scroll: the world point shown at the window's top-left corner.
    static CPoint MapOffset;

    static CPoint WorldToScreen(int x, int y);
};
