#pragma once

#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game/game_test_util.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game_session {

using namespace game_test;

inline constexpr char kSample[] = "scenarios\\sample.qzg";

// Builds games headless on a manual clock, as the in-game frame would.
class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        gGlobal.Reset();
        saved::Extras().Clear();
        // Start-up reads the revolt records and the unit models before any game.
        gGlobal.Init();
        host::clock::useManual(0.0);
        // The manual clock starts again at 0: so does the timer's record of its last call, or
        // the first call after an earlier case's would count a stall.
        CQZTimer::_nLastCallTime = 0;
        CQZTimer::_nLeftoverMs = 0;
        ASSERT_TRUE(InitTimer(15));
        gpSettings = new CSettings;
        gpSettings->GetRecord().gameSpeed = 7; // 6 ticks a day
        CQZGlobal::ClearCountryControl();
        gCountryControl[69] = kControlLocal;
        TraceNotes().clear();
        ShowOnScreen();
    }
    void TearDown() override
    {
        delete gpGame;
        gpGame = nullptr;
        SetGameView(nullptr);
        gWait = false;
        KillTimer();
        host::clock::useReal();
        delete gpSettings;
        gpSettings = nullptr;
        gGlobal.Reset();
        DropScreen();
    }

    // The screen's fixture builds the game on the screen's view and its display list; the
    // model's builds it headless.
    virtual void ShowOnScreen() {}
    virtual void DropScreen() {}

    void Build(const char* file)
    {
        gpGame = new CQZGame(file, 0);
        gWait = true;
    }

    // The in-game frame's work for one frame of 90 ms.
    void Frame()
    {
        host::clock::advanceMs(90);
        host::RunLoop::main().fireDueTimers();
        gpTimer->Poll();
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        gpGame->PollSaveLoad();
        gWait = true;
    }

    // Closing the start-up box starts the clock.
    void Start()
    {
        PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
        gEventScheduler.ProcessAll();
    }

    static std::vector<std::string> NotesWith(const std::vector<std::string>& wanted)
    {
        std::vector<std::string> seen;
        for (const std::string& note : TraceNotes()) {
            if (std::find(wanted.begin(), wanted.end(), note) != wanted.end())
                seen.push_back(note);
        }
        return seen;
    }
};

} // namespace game_session
