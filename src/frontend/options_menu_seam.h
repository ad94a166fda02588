#pragma once

#include "engine/point.h"
#include "engine/rect.h"

// Stand-in for the in-game menu until it lands: the rectangle of its background.
class COptMain {
public:
    // Strictly inside the background, its four edges excluded.
    bool IsOver(CPoint& point) const
    {
        return point.x > _Background.left && point.x < _Background.right &&
               point.y > _Background.top && point.y < _Background.bottom;
    }

    CRect _Background;
};

// The open in-game menu; null while none is open.
extern COptMain* gpOptions;
