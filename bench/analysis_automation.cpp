// The analysis and the economic automation of every country of the generated sample world, its
// free land handed out, each run as a computer country runs them: one day of them, averaged
// over 30 days in a row.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "script/ai_prefs.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/economy_tables.h"
#include "support/held_world.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/technology.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Parses one sample scenario and times the per-country analysis and automation calls in blocks of
// 30 consecutive days. LoadSample builds the state, the benchmark runs AnalyseDay over it, and
// Unload takes it down, so the three must run in that order. They pass data only through globals:
// the timer, the country array, the event scheduler and the world market. The world is loaded
// once, before the timed loop, so each later iteration goes on from the date and state the one
// before it left.
void LoadSample()
{
    ResetGame();
    test_support::InitEconomyTables();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    saved::Extras().Clear();
    CQZParser parser("scenarios\\sample.qzg", "r");
    parser.Parse();
    test_support::HandOutLand();
    // The land is handed out first, so the areas are set up on the final ownership.
    CQZOwnerArea::InitAllOwnerAreas();
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr)
            country->SetMilneed();
    }
}

void Unload()
{
    gEventScheduler.Erase();
    CQZOwnerArea::CleanupAllOwnerAreas();
    // Slots without a country are null, and delete does nothing for them. The array is initialised
    // again right after, before anything else walks it.
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    for (int number = 0; number < kProvinceCount; ++number)
        CProvince::GetProvince(number)->Cleanup();
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    ResetGame();
}

void AnalyseDay()
{
    gpTimer->_Date.AddDays(1);
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        country->AnalyseEco();
        country->DetermineMode();
        // A country whose mode is already nonzero skips this choice, so its cost falls only on
        // days that find the field at 0.
        if (country->_nConstructionMode == 0)
            country->DetermineConstructionMode();
        country->RecalcMilitaryNeeds();
        // The result is not used here, so DoNotOptimize keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(country->CalcCapacityForWar());
        benchmark::DoNotOptimize(country->CalcDesperation());
        country->AutoSliders();
        country->AutoFactory();
        country->AutoOpenCloseFactories();
        country->AutoExpandRGO();
        country->AutoAssignToRGO();
        country->AutoAssignToFactories();
        country->AutoMoveWorkers();
        // Set afresh for each country, so no call starts from the value an earlier country left.
        bool built = false;
        country->AutoRailroad(built, false);
        country->AutoFort();
        country->AutoAssignConvoys();
        country->AutoConvert();
        country->AutoMakeCapitalists();
    }
    // The commands went nowhere; what they queued goes too.
    gEventScheduler.Erase();
}

void BM_AnalysisAndEconomicAutomationDay(benchmark::State& state)
{
    LoadSample();
    // A fixed seed makes draws from std::rand repeat from run to run.
    std::srand(1);
    int countries = 0;
    for (CQZCountry* country : CQZCountry::_pCountry)
        countries += country != nullptr ? 1 : 0;
    for (auto _ : state) {
        for (int day = 0; day < 30; ++day)
            AnalyseDay();
    }
    // An item is one day: 4 iterations count as 120 items, and the reported rate is days per
    // second.
    state.SetItemsProcessed(state.iterations() * 30);
    state.counters["countries"] = countries;
    Unload();
}
// One iteration is 30 days: divide by 30 for a day.
BENCHMARK(BM_AnalysisAndEconomicAutomationDay)->Unit(benchmark::kMillisecond);

} // namespace
