#pragma once

#include "mapscreen/console.h"
#include "mapscreen/game_map.h"
#include "mapscreen/status_bar.h"

#include <cstddef>
#include <cstdint>

class CPalette;

// What the map screen's parts share.
// The movement arrows' shared palette.
class CQZArrow {
public:
    static CPalette* _pPalette;
};

// The current map mode; a construction is drawn where bit (1 << mode) of its mask is set.
extern int gCurrentMapMode;

// The map's shared tooltip text buffer; whoever starts a new tooltip empties it.
inline constexpr size_t kToolTipSize = 1024;
char* GetToolTipBuffer();
