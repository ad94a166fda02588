#pragma once

#include "ui/drawable.h"

#include <cstdint>

// Stand-ins for the main game screen until it lands: the map with its province records, the
// arrows, the console, the message history, and the start-of-game objectives box.
class CGameMap : public CDrawable {
public:
    // Notes "map refresh <country>".
    static void TotalMapRefresh(int32_t country);
};

extern CGameMap* gpMap;

class CGameMapProvince {
public:
    // Makes the province records when there are none (each with its identity of kind 4).
    static void InitProvinces();
    // Frees the records that InitProvinces made.
    static void ShutDownProvinces();
};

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
