#pragma once

#include "mapscreen/pause.h"
#include "mapscreen/player.h"
#include "script/lexer.h"

#include <memory>

// A local player for tests that only need one to exist (the game clock counts game time only
// while there is one). It reads the button script and pictures of the data folder beside the
// test program; its country is the one the control table gives this machine.
inline std::unique_ptr<CQZPlayer> MakeLocalPlayer()
{
    CLexer::InitTokens();
    return std::make_unique<CQZPlayer>(GetLocalPlayerCountry());
}
