#pragma once

#include <cstdint>

// An area number: 0 "-", 1-494 named areas, 495-595 "AREA_EXTRA_0" to "AREA_EXTRA_100",
// 596 "Sea", 597 "Lake".
using QZArea = int32_t;

// Stand-in until the areas land: the spare area names and the two water areas.
class CQZAreaDB {
public:
    // The area of a name; 0 for a name it does not know.
    static QZArea WhichArea(const char* name);
    // The name written for an area.
    static const char* GetAreaTag(QZArea area);
};
