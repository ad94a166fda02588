#pragma once

#include "mapscreen/map_base.h"
#include "world/map_province.h"

#include <cstddef>
#include <cstdint>

// One control point of a colour scale.
struct ColorSet {
    double red = 0, green = 0, blue = 0;
    int32_t shade = 0;
};

// Every map pixel's colour, by shade x 64 + texture; textures 32 to 63 are the scales of
// provinces that are not viewable.
extern uint16_t ColorShades32[256 * 64];

class CGameMapCreate : public CGameMapBase, public CGameMapProvince {
public:
    static constexpr int kScales = 26;
    // Reads "map\colorscales.csv" into the 26 scales; a missing file leaves them as they are.
    int BuildShades(const char* name, ColorSet* scales);
    // The same from a table in memory.
    static void ReadScales(const char* bytes, size_t size, ColorSet* scales);
};

// Builds ColorShades32 from the 26 scales of four points each.
void BuildShadeTable(const ColorSet* control);
