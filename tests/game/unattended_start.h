#pragma once

#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "script/lexer.h"
#include "world/price.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace game_test {

// The game's clock started, as the front end starts it once the game stands.
inline void StartClock()
{
    gEventScheduler.ProcessAll();
    ASSERT_TRUE(gpGame->_isStarted);
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
}

// A game of the scenario as the program starts one, every country the computer's, with its
// clock running. A fatal failure stops it where it happened: callers ask HasFatalFailure.
inline void StartUnattendedGame(const char* scenario, unsigned seed)
{
    CLexer::InitTokens();
    gGlobal.Init();
    ASSERT_TRUE(InitTimer(15));
    gpSettings = new CSettings;
    // The price tables the program reads at start-up: without them no pop needs anything.
    ReadPriceTables();
    CQZGlobal::ClearCountryControl();
    std::srand(seed);
    gpGame = new CQZGame(scenario, 0);
    gWait = true;
    StartClock();
}

// One day as the host's clock makes it.
inline void PlayDay()
{
    PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

} // namespace game_test
