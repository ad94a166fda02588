#pragma once

#include "engine/date.h"
#include "engine/return_type.h"
#include "script/scripter.h"

class CQZEvent;
class CQZObjectList;

// The running game session. Stand-in until the session lands: only what the logs, the calendar,
// the events and the clock ask of it.
class CQZGame : public CLScripter {
public:
    // Set by the game-started event; drawing and the history log's date prefix wait for it.
    bool _isStarted = false;
    // Set by the game-end event.
    bool _isEnded = false;
    // Set while the game is being built; the clock cannot run until the start-game-timer event
    // clears it.
    bool _isInitialising = false;
    // The scenario or saved game being played; also the target of the next save.
    char _szFileName[256] = {};

    // The game-started event sets started, the game-end event ended; answers 0.
    virtual CQZReturnType Update(CQZEvent* event);

    // The game timer's date; null while there is no timer.
    static CDate* GetCurrentDate();
    // The world state's start date.
    static CDate* GetStartDate();

    // A game runs (set at the end of building it, cleared when it is torn down).
    static bool InGame();
    // This machine decides for all: true on the host and whenever no session is open.
    static bool IsHost();
    // The session has more than one player.
    static bool IsMultiPlayer();

    static bool _inGame;
};

// The session; null in the front end.
extern CQZGame* gpGame;

// The game's object list (the countries in play); null while no game is loaded.
extern CQZObjectList* gpGameQ;
