// The forces windows on the sample world's map: the military overview's rebuild, update and
// drawing with 300 units, the land build window's entry for a nation owning every land
// province (each with soldiers of two cultures), again and as a first visit, and one of its
// updates, and the recruit overview's list of 200 divisions under construction.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "infowin/development_window.h"
#include "infowin/forces_windows.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/development.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times the military overview, the land build window and the recruit overview, all fed by one
// large nation. World creates its provinces, pops, units and developments, switches the player to
// the overview and keeps pointers to the three windows. Most benchmarks reuse those windows, so
// what one round leaves in them is there for the next. The two first-visit benchmarks construct a
// new land build window in each round instead, with the timer stopped.
constexpr int kPlayer = 5;
constexpr int kUnits = 300;
constexpr int kDevelopments = 200;

struct World {
    // The order matters: units and developments are placed in the capital, which is known only
    // after the province loop, and the windows are fetched once everything they show exists. If
    // the map does not open, the pointers stay null and ready stays false.
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player = bench_screen::MakePlayer(kPlayer);
        player->_pCulture->Add(3);
        for (int type = 0; type < kDivisionTypes; ++type)
            player->_bAllowedDivision[type] = 1;
        for (int extra = 0; extra < kBrigadeTypes; ++extra)
            player->_bAllowedBrigade[extra] = 1;
        player->_vManpower = 1000;
        // The largest nation: every land province, each with soldiers of two cultures.
        for (int n = 1; n < kProvinceCount; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || !p->IsLand())
                continue;
            p->SetOwner(kPlayer);
            p->SetController(kPlayer);
            // All provinces point to the one state held by World, which is not itself given a list
            // of them here.
            p->_pState = &state;
            player->_OwnedProvinces.Append(n);
            // Zero means no capital yet, which works because the loop starts at province 1. The
            // first land province found becomes the capital.
            if (player->_nCapital == 0)
                player->_nCapital = n;
            // Two pops of 5,000 soldiers per province. Culture 3 was added to the player's
            // cultures above, while 4 was not, so both cases occur in every province.
            for (int culture : {3, 4}) {
                auto* pop = new CPop(WF_SOLDIERS);
                pop->_vSize = 5000;
                pop->_nCulture = culture;
                pop->_pProvince = p;
                p->_Pops.Append(pop);
            }
        }
        // All 300 armies stand in the capital with one division each. Division and army are linked
        // in both directions by hand.
        for (int i = 0; i < kUnits; ++i) {
            auto* army = new CQZLandUnit;
            army->Create();
            army->_nOwner = kPlayer;
            army->SetName("Army");
            player->_UnitList.Append(army);
            army->SetInProvince(player->_nCapital);
            auto* division = new CLandDivision;
            division->Create();
            division->SetCountry(player);
            division->_pUnit = army;
            army->_Divisions.Append(division);
        }
        for (int i = 0; i < kDevelopments; ++i) {
            auto development = std::make_unique<CDevelopment>();
            development->Create();
            development->_pCountry = player;
            development->_nLocation = player->_nCapital;
            development->_Date = gpTimer->_Date;
            // Every third development is dated yesterday, the others from 11 days ahead: i = 0
            // gives -1, i = 1 gives 11, i = 2 gives 12, i = 199 gives 209. That makes 67 past
            // dates and 133 future ones.
            development->_Date.AddDays(i % 3 == 0 ? -1 : 10 + i);
            player->_Developments.push_back(std::move(development));
        }
        // Only state 26 is entered. The recruit and land build windows are taken straight from
        // their slots, and the benchmarks call them directly. The casts are unchecked, so the slot
        // numbers must match the window types.
        player->SwitchState(26, true);
        military = static_cast<CMilitaryWindow*>(player->_pWindows[26]);
        recruit = static_cast<CRecruitOverviewWindow*>(player->_pWindows[27]);
        land = static_cast<CLandDevelopmentWindow*>(player->_pWindows[29]);
        // A map without land leaves the capital at zero, and the world then does not count as
        // ready.
        ready = player->_nCapital != 0;
    }
    bool ready = false;
    CState state;
    CQZPlayer* player = nullptr;
    CMilitaryWindow* military = nullptr;
    CRecruitOverviewWindow* recruit = nullptr;
    CLandDevelopmentWindow* land = nullptr;
};

void OverviewRebuild(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state)
        world->military->Rebuild();
}
BENCHMARK(OverviewRebuild)->Unit(benchmark::kMicrosecond);

void OverviewUpdate(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // Fills the window once outside the timing, so that the updates work on a full list. The same
    // mouse move to the same point is sent each time.
    world->military->Rebuild();
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 500));
    for (auto _ : state)
        benchmark::DoNotOptimize(world->military->Update(&move));
}
BENCHMARK(OverviewUpdate)->Unit(benchmark::kMicrosecond);

void OverviewDraw(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->military->Rebuild();
    for (auto _ : state)
        world->military->Draw(0);
}
BENCHMARK(OverviewDraw)->Unit(benchmark::kMicrosecond);

// Each round is a whole visit, opened and closed, to the same window. It therefore measures coming
// back, when lists from earlier visits may still serve.
void LandBuildInitState(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state) {
        world->land->InitState();
        world->land->EndState();
    }
}
BENCHMARK(LandBuildInitState)->Unit(benchmark::kMicrosecond);

// A first visit, as after a change of the homes offered: every list is filled anew.
void LandBuildFirstInitState(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state) {
        // Construction is left out of the figure, and only InitState and EndState are timed.
        // Stopping and starting the timer adds a little cost of its own to each round.
        state.PauseTiming();
        auto window = std::make_unique<CLandDevelopmentWindow>(world->player);
        state.ResumeTiming();
        window->InitState();
        window->EndState();
        state.PauseTiming();
        // Destroyed by hand while the timer is stopped. Left to the end of the scope, the
        // destructor would run after ResumeTiming and be counted.
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LandBuildFirstInitState)->Unit(benchmark::kMicrosecond);

// The first click on a freshly filled window, which lists the rest of the homes offered.
void LandBuildFirstTouch(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CQZInputEvent click(CQZEVT_MOUSELBUP, 0, 0, CPoint(600, 500));
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<CLandDevelopmentWindow>(world->player);
        // Here the filling belongs to the setup, unlike in the benchmark above. Only the one
        // Update with the click is timed, and a new window each round keeps every click a first
        // one.
        window->InitState();
        state.ResumeTiming();
        benchmark::DoNotOptimize(window->Update(&click));
        state.PauseTiming();
        window->EndState();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LandBuildFirstTouch)->Unit(benchmark::kMicrosecond);

void LandBuildUpdate(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // One visit spans all the updates: the window is opened before the loop and closed after it,
    // so neither step is in the figure.
    world->land->InitState();
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 500));
    for (auto _ : state)
        benchmark::DoNotOptimize(world->land->Update(&move));
    world->land->EndState();
}
BENCHMARK(LandBuildUpdate)->Unit(benchmark::kMicrosecond);

void RecruitRefresh(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The developments do not change between rounds, so each refresh lists the same 200, overdue
    // ones included.
    for (auto _ : state)
        world->recruit->RefreshUnitList();
}
BENCHMARK(RecruitRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
