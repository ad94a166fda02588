#pragma once

#include "engine/return_type.h"

class CQZEvent;
class CQZInputEvent;

// Stand-ins for the parts of the screen that the interface root hands events to, until they
// land: the player's right-click menu and the span buffer. An
// empty hook is a part that does not exist (or is closed). Tests put recorders here.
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
