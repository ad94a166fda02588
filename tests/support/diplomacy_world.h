#pragma once

// What the diplomacy tests stand on: the host's servers, the game's clock at a date, the map's
// provinces and the game's lists; at the end all of it goes, with the countries and the texts.

#include "engine/global.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "military/diplomacy_server.h"
#include "script/lexer.h"
#include "support/countries.h"
#include "support/text_keys.h"
#include "world/map_province.h"

#include <algorithm>
#include <iterator>

namespace test_support {

inline void StartDiplomacyWorld(const CDate& today)
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    gGlobal.Init();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = today;
    gpServer = new CQZServer;
    gGlobal._pDiplomacyServer = new CQZDiplomacyServer;
}

inline void EndDiplomacyWorld()
{
    DeleteDiplomacy();
    std::fill(std::begin(gCountryControl), std::end(gCountryControl), 0);
    DeleteCountries();
    delete gGlobal._pDiplomacyServer;
    gGlobal._pDiplomacyServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    ClearTexts();
    ResetGame();
}

} // namespace test_support
