#pragma once

#include "engine/rect.h"

class CProvince;
class CQZEvent;
struct CProvinceSprites;

// The map's view of the provinces: each province's units and siege mark, and its decorations,
// drawn from what the province holds. The pictures are the view's, made for a province when it
// is first drawn and kept until the province records go.
class CProvinceView {
public:
    // The map's passes: the units and the siege mark on top; the static decorations.
    static int Draw(CProvince& province, int type);
    static void DrawStatic(CProvince& province, int type, const CRect& window);
    // The province's map pictures, made when first asked for.
    static CProvinceSprites& Sprites(const CProvince& province);
    // The animation tick reaches the pictures that move.
    static void Animate(CQZEvent* event);

private:
    static void DrawRailroads(const CProvince& province);
};
