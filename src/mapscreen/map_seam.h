#pragma once

#include "mapscreen/game_map.h"

#include <cstdint>

class CPalette;

// Stand-ins for the main game screen until it lands: the arrows, the status bar, the console,
// the message history, the player list, the local player and the start-of-game objectives box.
class CQZArrow2 {
public:
    static void Startup();
    static void Shutdown();
};

// The movement arrows' shared palette.
class CQZArrow {
public:
    static CPalette* _pPalette;
};

class CQZStatusBar {
public:
    static CPalette* _pPalette;
    // Noted "status bar colours".
    static void InitColors();
};

class CConsole {
public:
    // Draws nothing.
    int Draw(int) { return 0; }
};
extern CConsole* gpConsole;

class CMessageHistory {};
extern CMessageHistory* gpLogHistory;

class CStartupBox {
public:
    // Notes "startup box <key> <country>"; closing it starts the clock.
    CStartupBox(const char* key, int32_t country);
};

// The players' list of the main screen; noted "player list" and "~player list".
class CPlayerInfoList {
public:
    static void Init();
    static void Kill();
};

// The local player: its fog-of-war refresh flag, the end of the game and confirmed actions.
class CQZPlayer {
public:
    bool _bFogDirty = false;
    // Clears the flag; noted "fog of war".
    void GenerateFogOfWar();
    // Noted "winner check".
    void AreYouTheWinner();
    // Carries out the action a confirmation dialog confirmed; noted "confirmed <action>".
    void PerformConfirmedAction(int action);
};
// Null while no game runs.
extern CQZPlayer* gpPlayer;
