#pragma once

// A game with every country a computer's, played headless day after day as the host's clock
// posts the days: the soak test and the all-computer benchmarks start and serve it alike.
#include "country/country.h"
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
#include "military/division.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "world/price.h"

#include <time.h>

#include <cstdlib>

namespace unattended {

inline constexpr char kFullScenario[] = "scenarios\\full.qzg";

// Builds the game from a scenario or a saved game, as the front end does, and starts its clock.
// False when the game did not start.
inline bool Start(const char* file, unsigned seed)
{
    ResetGame();
    host::clock::useManual(0.0);
    Windows::initPerformanceCounter();
    // Read first, as the program reads it at start-up: the states take their names from it.
    if (TextStrings.Init(0) == 0)
        return false;
    CLexer::InitTokens();
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    // The price tables the program reads at start-up: without them no pop needs anything.
    ReadPriceTables();
    CQZGlobal::ClearCountryControl();
    std::srand(seed);
    gpGame = new CQZGame(file, 0);
    gWait = true;
    gEventScheduler.ProcessAll();
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
    return gpGame->_isStarted;
}

// One day, and everything it queued.
inline void PlayDay()
{
    PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// The thread's processor time: the machine may be shared, and waiting for a core is not the
// day's.
inline double ThreadMilliseconds()
{
    timespec at{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) * 1e-6;
}

// Every country's divisions, on the map (in units) and in the pools, land and naval apart.
struct DivisionCounts {
    long landMap = 0;
    long navalMap = 0;
    long landPool = 0;
    long navalPool = 0;
    // Countries of five provinces or more with no land division on the map.
    long armyless = 0;
};

inline DivisionCounts CountDivisions()
{
    DivisionCounts counts;
    auto land = [](const CDivision& division) {
        return CDivision::IsLand(static_cast<TARQDivisionType>(division._nType));
    };
    for (int c = 1; c < kCountryCount; ++c) {
        const CQZCountry* country = CQZCountry::_pCountry[c];
        if (country == nullptr)
            continue;
        long landMap = 0;
        for (const CQZUnit* unit : country->_UnitList)
            for (const CDivision* division : unit->_Divisions)
                (land(*division) ? landMap : counts.navalMap)++;
        counts.landMap += landMap;
        counts.armyless += c != kRebelCountry && landMap == 0 &&
                                   country->_OwnedProvinces.GetSize() >= 5
                               ? 1
                               : 0;
        for (const auto& division : country->_Divisions)
            (land(*division) ? counts.landPool : counts.navalPool)++;
    }
    return counts;
}

inline void End()
{
    ResetGame();
    host::clock::useReal();
}

} // namespace unattended
