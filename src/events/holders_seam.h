#pragma once

#include "engine/return_type.h"

#include <cstdint>

class CQZEvent;

// Stand-ins for the objects of later subsystems that events are handed to, until those land:
// the in-game menu window, the local player, the
// world state's scripted-event server, the end-of-game box, and the computer opponents' start
// of a game. Each hook stands for its
// object; an empty hook is an object that does not exist (or a menu that is closed). Tests put
// recorders here; the front end's hook is the controller itself unless a test replaces it.

// The front-end controller's share of the fan-out (frontend/new_front_end.cpp).
CQZReturnType FrontEndUpdate(CQZEvent* event);

struct CEventHolders {
    using Handler = CQZReturnType (*)(CQZEvent*);

    Handler options = nullptr;         // the in-game menu window, while it is open
    Handler player = nullptr;          // the local player
    Handler frontEnd = FrontEndUpdate; // the front end
    Handler gameEventServer = nullptr; // the world state's scripted-event server

    void (*startComputerOpponents)() = nullptr; // the computer opponents' game start
    // The end-of-game window for the local player's country and the winner.
    void (*openEndBox)(int32_t winner, int32_t victory) = nullptr;
};

extern CEventHolders gEventHolders;
