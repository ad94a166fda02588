#pragma once

#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "script/new_text.h"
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

// A fresh game state on the manual clock.
inline void ResetOnTheManualClock()
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
}

// What a game of one machine starts with besides its scenario.
struct GameStart {
    const char* local = nullptr; // the nation led on this machine; none: all the computer's
    CGameView* view = nullptr;
    bool texts = false;  // the text table, read first as the program reads it at start-up
    bool prices = false; // the price tables the program reads at start-up
    // The settings a fresh install's program starts with (its pops sent to work, its convoys
    // assigned); without, every setting is 0 and a player's country hires nobody by itself.
    bool defaults = false;
    unsigned seed = 1;
};

// A game of the scenario as the program starts one, with its clock running. A fatal failure
// stops it where it happened: callers ask HasFatalFailure.
inline void StartGame(const char* scenario, const GameStart& start = {})
{
    if (start.view != nullptr)
        SetGameView(start.view);
    if (start.texts)
        ASSERT_TRUE(TextStrings.Init(0));
    CLexer::InitTokens();
    gGlobal.Init();
    ASSERT_TRUE(InitTimer(15));
    gpSettings = new CSettings;
    if (start.defaults)
        gpSettings->InitSettings();
    if (start.prices)
        ReadPriceTables();
    CQZGlobal::ClearCountryControl();
    if (start.local != nullptr)
        gCountryControl[CCountryDB::TagToID(start.local)] = kControlLocal;
    std::srand(start.seed);
    gpGame = new CQZGame(scenario, 0);
    gWait = true;
    StartClock();
}

// Every country the computer's; without the price tables no pop needs anything.
inline void StartUnattendedGame(const char* scenario, unsigned seed)
{
    GameStart start;
    start.prices = true;
    start.seed = seed;
    StartGame(scenario, start);
}

// A test of games on one machine: each starts from a fresh state on the manual clock, and at the
// end the game, the view and the manual clock go.
class OneMachineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOnTheManualClock(); }
    void TearDown() override
    {
        ResetGame();
        SetGameView(nullptr);
        host::clock::useReal();
    }
};

// One day as the host's clock makes it.
inline void PlayDay()
{
    PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

} // namespace game_test
