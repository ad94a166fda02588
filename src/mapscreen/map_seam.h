#pragma once

#include "mapscreen/console.h"
#include "mapscreen/game_map.h"

#include <cstddef>
#include <cstdint>

class CPalette;

// Stand-ins for the main game screen until it lands: the status bar, the player list and the
// local player.
// The movement arrows' shared palette.
class CQZArrow {
public:
    static CPalette* _pPalette;
};

// The small bar under a map marker, filled to a percentage in a country's colour.
class CQZStatusBar {
public:
    static CPalette* _pPalette;
    // Noted "status bar colours".
    static void InitColors();

    // Noted "status bar redraw <value> <country>".
    void ReDraw(int value, int32_t country);
    // Noted "status bar draw".
    void Draw();
    void MoveTo(int x, int y);
    bool Within(int x, int y) const;

    int _nX = 0;
    int _nY = 0;
    int _nWidth = 20;
    int _nHeight = 3;
};

// The current map mode; a construction is drawn where bit (1 << mode) of its mask is set.
extern int gCurrentMapMode;

// The map's shared tooltip text buffer; whoever starts a new tooltip empties it.
inline constexpr size_t kToolTipSize = 1024;
char* GetToolTipBuffer();

// The players' list of the main screen; noted "player list" and "~player list".
class CPlayerInfoList {
public:
    static void Init();
    static void Kill();
};
