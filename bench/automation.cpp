// The automatic trade and the political, colonial and military automation of every computer
// country on the sample world, every one of them colonising: 30 days in a row.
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
#include "support/automation_day.h"
#include "support/economy_tables.h"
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

void LoadFull()
{
    ResetGame();
    test_support::InitEconomyTables();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    saved::Extras().Clear();
    CQZParser parser("scenarios\\sample.qzg", "r");
    parser.Parse();
    CQZOwnerArea::InitAllOwnerAreas();
    // Every computer country colonises, so that its search runs as in a colonial game.
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr && country->IsAI())
            country->_pAI->_Colony._vSize = 1;
    }
}

void Unload()
{
    gEventScheduler.Erase();
    CQZOwnerArea::CleanupAllOwnerAreas();
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    for (int number = 0; number < kProvinceCount; ++number)
        CProvince::GetProvince(number)->Cleanup();
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    CTechnology::Shutdown();
    ResetGame();
}

// The trade and the political, colonial and military automation alone.
void TradeAndPolitics(CQZCountry& c)
{
    c.AutoCreateLeaders();
    c.AutoAssignLeaders();
    c.AutoResearch();
    c.AutoRemoveSoldiers();
    c.AutoMakeSoldiers();
    c.AutoReform();
    c.AutoColonize();
    c.AutoClaimColonies();
    c.AutoMakeState();
    c.AutoCheckColonialRival();
    c.AutoTrade();
}

// Every country's economic analysis, and every computer country's analysis and automation.
void Everything(CQZCountry& c)
{
    c.AnalyseEco();
    if (c.IsAI() && CQZCountry::IsRealCountry(c.GetNumber()))
        test_support::RunAIAutomation(c);
}

template <void (*Run)(CQZCountry&), bool kAll>
void BM_Day(benchmark::State& state)
{
    LoadFull();
    std::srand(1);
    for (auto _ : state) {
        for (int day = 0; day < 30; ++day) {
            gpTimer->_Date.AddDays(1);
            for (CQZCountry* country : CQZCountry::_pCountry) {
                if (country != nullptr &&
                    (kAll || (country->IsAI() && CQZCountry::IsRealCountry(country->GetNumber()))))
                    Run(*country);
            }
            // The commands went nowhere; what they queued goes too.
            gEventScheduler.Erase();
        }
    }
    int countries = 0;
    int computers = 0;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        countries += country != nullptr ? 1 : 0;
        computers += country != nullptr && country->IsAI() ? 1 : 0;
    }
    state.counters["countries"] = countries;
    state.counters["computers"] = computers;
    Unload();
}
// One iteration is 30 days: divide by 30 for a day.
BENCHMARK(BM_Day<TradeAndPolitics, false>)
    ->Name("BM_TradeAndPolitics30Days")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Day<Everything, true>)
    ->Name("BM_AnalysisAndAutomation30Days")
    ->Unit(benchmark::kMillisecond);

} // namespace
