#pragma once

#include "engine/return_type.h"

#include <cstdint>

class CQZEvent;

// The objects outside the model that events are handed to: the in-game menu window, the local
// player, the front end, the end-of-game box and the screen's objects. The presentation sets each
// hook; an empty hook is an object that does not exist (or a menu that is closed). Tests put
// recorders here.
struct CEventHolders {
    using Handler = CQZReturnType (*)(CQZEvent*);

    Handler options = nullptr;         // the in-game menu window, while it is open
    Handler player = nullptr;          // the local player
    Handler frontEnd = nullptr;        // the front end

    // The end-of-game window for the local player's country and the winner.
    void (*openEndBox)(int32_t winner, int32_t victory) = nullptr;

    // The screen's objects, set by the presentation where each is defined (and again after
    // every reset): the map and the interface see the events for all of a built game (the map's
    // answer is not used), the display list the animation tick, the interface the input.
    Handler map = nullptr;
    Handler interface = nullptr;
    Handler animations = nullptr;
    Handler input = nullptr;
};

// Sets a holder now and again after every reset of the game's globals.
class CHolderRegistration {
public:
    CHolderRegistration(const char* name, void (*install)());
};

extern CEventHolders gEventHolders;
