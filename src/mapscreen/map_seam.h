#pragma once

#include "mapscreen/game_map.h"

#include <cstdint>

// Stand-ins for the main game screen until it lands: the arrows, the console, the message
// history, and the start-of-game objectives box.
class CQZArrow2 {
public:
    static void Startup();
    static void Shutdown();
};

class CConsole {};
extern CConsole* gpConsole;

class CMessageHistory {};
extern CMessageHistory* gpLogHistory;

class CStartupBox {
public:
    // Notes "startup box <key> <country>"; closing it starts the clock.
    CStartupBox(const char* key, int32_t country);
};
