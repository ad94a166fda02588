// The population and research windows on the sample game: the overview's opening for the
// sample's most populous nation (its counting, six sorts and six charts), the pop list of the
// most populous province, and the technology window's lists.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "infowin/pop_list_window.h"
#include "infowin/population_window.h"
#include "infowin/technology_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "world/pop.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Starts a real game from a scenario, looks for the heaviest nation and province in it, and times
// the windows that count and list their people, besides the technology lists. The constructor
// brings up text, fonts, timer and video mode before it creates the game, and gives up with ready
// still false if the game has not started or there is no player. The benchmarks then work on the
// global player's windows; only the pop list also needs a value from the fixture, the province to
// select.
struct World {
    World()
    {
        if (!bench_screen::OpenVideo())
            return;
        CLexer::InitTokens();
        CCountryDB::Init();
        TextStrings.Init(0);
        InitFonts();
        std::atexit(ShutDownFonts);
        gGlobal.Init();
        if (!InitTimer(15) || !CVideo::SetMode(1280, 1024, 16, 0))
            return;
        gpSettings = new CSettings;
        CQZGlobal::ClearCountryControl();
        // Has to follow ClearCountryControl, which would otherwise wipe the entry, and to precede
        // the creation of the game.
        gCountryControl[CCountryDB::TagToID("ENG")] = kControlLocal;
        SetGameView(&gPlayerView);
        gpGame = new CQZGame("scenarios\\sample.qzg", 0);
        // Events queued while the game was created are handled before its state is tested.
        gEventScheduler.ProcessAll();
        if (!gpGame->_isStarted || gpPlayer == nullptr)
            return;
        // The nation of the most pop size and the province of the most pops.
        float most = -1;
        for (const CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr)
                continue;
            float size = 0;
            for (int number : country->_OwnedProvinces)
                for (const CPop* pop : CProvince::GetProvince(number)->_Pops)
                    size += pop->_vSize;
            if (size > most) {
                most = size;
                populous = country;
            }
        }
        int pops = -1;
        // The init statement keeps n local to the test. This counts pops, not their size, so many
        // small pops outweigh a few large ones.
        for (int number = 1; number < kProvinceCount; ++number)
            if (const int n = CProvince::GetProvince(number)->_Pops.GetSize(); n > pops) {
                pops = n;
                province = number;
            }
        // The overview counts the player's land: the player holds the populous nation's list.
        if (populous != gpPlayer) {
            gpPlayer->_OwnedProvinces.RemoveAll();
            for (int number : populous->_OwnedProvinces)
                gpPlayer->_OwnedProvinces.Append(number);
        }
        ready = true;
    }

    bool ready = false;
    const CQZCountry* populous = nullptr;
    int province = 0;
};

void BM_PopulationOverviewOfTheMostPopulousNation(benchmark::State& state)
{
    // The fixture is needed just to have been set up; the window comes from gpPlayer.
    if (bench_screen::Ready<World>(state, "no video or no game") == nullptr)
        return;
    // Windows are found by number and cast without a check, so 35 here and 39 and 23 below must
    // match the player's window table.
    auto* window = static_cast<CPopulationOverviewWindow*>(gpPlayer->_pWindows[35]);
    for (auto _ : state) {
        window->InitState();
        benchmark::DoNotOptimize(window->_vTotal);
    }
    state.counters["provinces"] = static_cast<double>(gpPlayer->_OwnedProvinces.GetSize());
}
BENCHMARK(BM_PopulationOverviewOfTheMostPopulousNation)->Unit(benchmark::kMicrosecond);

void BM_PopListOfTheMostPopulousProvince(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state, "no video or no game");
    if (world == nullptr)
        return;
    // Selected once before the loop, so each refresh lists the same province.
    CGameMap::Select(world->province);
    auto* window = static_cast<CPopListWindow*>(gpPlayer->_pWindows[39]);
    for (auto _ : state) {
        window->RefreshListBox();
        benchmark::DoNotOptimize(window->_pList->GetSize());
    }
    state.counters["pops"] = static_cast<double>(window->_pList->GetSize());
}
BENCHMARK(BM_PopListOfTheMostPopulousProvince)->Unit(benchmark::kMicrosecond);

void BM_TechnologyRefreshListBoxes(benchmark::State& state)
{
    if (bench_screen::Ready<World>(state, "no video or no game") == nullptr)
        return;
    auto* window = static_cast<CTechnologyWindow*>(gpPlayer->_pWindows[23]);
    for (auto _ : state) {
        window->RefreshListBoxes();
        benchmark::DoNotOptimize(window->_pPotential->GetSize());
    }
    // Read after the loop, so it reports the list as the last refresh left it.
    state.counters["rows"] = static_cast<double>(window->_pPotential->GetSize());
}
BENCHMARK(BM_TechnologyRefreshListBoxes)->Unit(benchmark::kMicrosecond);

} // namespace
