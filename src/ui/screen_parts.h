#pragma once

#include "engine/return_type.h"

class CQZEvent;
class CQZInputEvent;

// The parts of the screen that the interface root hands events to: the player's right-click
// menu and whether a multiplayer game waits for its players. An empty hook is a part that does
// not exist (or is closed). Tests put recorders here.
struct CScreenParts {
    using Handler = CQZReturnType (*)(CQZEvent*);

    Handler rightClickMenu = nullptr;       // the player's UpdateRCDM
    bool (*rightClickMenuOpen)() = nullptr; // whether the player has a menu open
    bool waitingForPlayers = false;         // a multiplayer game waits for its players
};

extern CScreenParts gScreenParts;

inline bool RightClickMenuOpen()
{
    return gScreenParts.rightClickMenuOpen != nullptr && gScreenParts.rightClickMenuOpen();
}
