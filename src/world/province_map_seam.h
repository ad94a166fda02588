#pragma once

#include "engine/rect.h"

class CProvince;

// Stand-in for the provinces' map decorations until the province drawing lands: the per-frame
// decoration flag, the static decorations drawn into the map surface's frame, and the sprites
// drawn on top, of which the units are real: the port's fleets, then the province's units.
// Tests count the calls.
struct CProvinceMapSeam {
    int staticDraws = 0;
    int draws = 0;
    void ClearDecorationFlag(CProvince*) {}
    void DrawStatic(CProvince*, int, const CRect&) { ++staticDraws; }
    void Draw(CProvince* province, int type);
};

extern CProvinceMapSeam gProvinceMapSeam;
