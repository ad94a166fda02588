#pragma once

// A year of the generated sample as an unattended game, as the host's clock drives it, and its
// save. Played alike by a program of the model alone and by one with the presentation's
// libraries and view: nothing the screen is told may change what the model computes.

#include "engine/file.h"
#include "engine/game.h"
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

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace sample_year {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSave[] = "scenarios\\save games\\year.qzg";
constexpr int kDays = 360;

// The game file as the game reads it.
inline std::string ReadGameFile(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(GetFixedFileName(path.c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plays the year from a clean world on the manual clock, with `day` called before each day's
// date event, and answers its save, written to `save`: an empty text when the game did not start,
// did not play the year or could not be saved. Leaves the world clean.
inline std::string Play(const char* save = kSave, const std::function<void(int)>& day = {})
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
    std::string saved;
    CLexer::InitTokens();
    gGlobal.Init();
    if (InitTimer(15)) {
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        std::srand(1);
        gpGame = new CQZGame(kSample, 0);
        gWait = true;
        // The loaded game's start is served, then the clock started, as the first frames do.
        gEventScheduler.ProcessAll();
        if (gpGame->_isStarted) {
            PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
            gEventScheduler.ProcessAll();
            const int start = gpTimer->_Date.GetDayNumber();
            for (int d = 0; d < kDays; ++d) {
                if (day)
                    day(d);
                PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
                gEventScheduler.ProcessAll();
                gEventScheduler.EmptyExternalList();
            }
            if (gpTimer->_Date.GetDayNumber() - start == kDays && gpGame->SaveAs(save))
                saved = ReadGameFile(save);
        }
    }
    ResetGame();
    host::clock::useReal();
    return saved;
}

} // namespace sample_year
