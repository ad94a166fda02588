// The nation's windows on the sample world's map: the country window's daily graph point at the
// end of a century of days, the player's whole daily graph work, the budget's draw, and the
// politics poll of a nation owning every land province, ten pops in each.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "infowin/budget_window.h"
#include "infowin/country_window.h"
#include "infowin/politic_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/pop.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Each benchmark fetches a World through bench_screen::Ready and returns without measuring when
// that gives null. World's constructor opens the map, creates the player, hands it the land and
// keeps plain pointers to three of the player's windows. The benchmarks then call those windows
// directly, with the setup they need done before the timed loop. AddToGraphs adds to the country
// window on every call, so the window's state carries over from one iteration to the next.
constexpr int kPlayer = 5;
constexpr int kCenturyOfDays = 36500;
constexpr int kPopsPerProvince = 10;

struct World {
    World()
    {
        // A failed open leaves ready false and the window pointers null.
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player = bench_screen::MakePlayer(kPlayer);
        // The vector owns the player from here on; the player member only points at the same
        // object and must not be deleted.
        countries.emplace_back(player);
        player->_nVotingRights = 3;
        // Numbers start at 1, and empty entries and sea provinces are skipped, so the count below
        // covers only the land handed over.
        for (int n = 1; n < kProvinceCount; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || !p->IsLand())
                continue;
            p->SetOwner(kPlayer);
            player->_OwnedProvinces.Append(n);
            for (int k = 0; k < kPopsPerProvince; ++k) {
                auto* pop = new CPop(k);
                // Province 3 gets ideologies 3, 4, 5, 6, 0, 1, 2, 3, 4, 5: ten pops in a row
                // always cover all seven values.
                pop->_nIdeology = (n + k) % 7;
                // Sizes run from 1 to 50 and are never zero; province 8 with k = 3 gives 1 + 59 %
                // 50 = 10.
                pop->_vSize = float(1 + (n * 7 + k) % 50);
                p->AddPop(pop);
            }
            ++provinces;
        }
        // These casts are unchecked, so slots 32, 33 and 34 must hold exactly these window types.
        country = static_cast<CCountryWindow*>(player->_pWindows[32]);
        budget = static_cast<CBudgetWindow*>(player->_pWindows[33]);
        politics = static_cast<CPoliticWindow*>(player->_pWindows[34]);
        ready = provinces > 0;
    }
    bool ready = false;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CQZPlayer* player = nullptr;
    CCountryWindow* country = nullptr;
    CBudgetWindow* budget = nullptr;
    CPoliticWindow* politics = nullptr;
    int provinces = 0;
};

void BM_AddToGraphsAfterACenturyOfDays(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The library may call this function several times while it settles on an iteration count; the
    // static flag keeps the century from being added again.
    static bool filled = false;
    if (!filled) {
        // The second value swings between -50 and 62, so the graph sees both signs; day 1000 adds
        // 3 and 46.
        for (int day = 0; day < kCenturyOfDays; ++day)
            world->country->AddToGraphs(float(day % 997), float(day % 113) - 50);
        filled = true;
    }
    float day = 0;
    for (auto _ : state) {
        world->country->AddToGraphs(day, -day);
        day += 1;
    }
}
BENCHMARK(BM_AddToGraphsAfterACenturyOfDays)->Unit(benchmark::kMicrosecond);

// All the player's day does for the graphs: the stockpile and the ledger summed, the point added.
void BM_PlayersDailyGraphPoint(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state) {
        float stockpile = 0;
        for (float amount : world->player->_vResources)
            stockpile += amount;
        float balance = 0;
        for (float income : world->player->_pLedger->_vLastDayIncome)
            balance += income;
        for (float expense : world->player->_pLedger->_vLastDayExpense)
            balance -= expense;
        world->country->AddToGraphs(stockpile, balance);
        benchmark::DoNotOptimize(stockpile);
    }
}
BENCHMARK(BM_PlayersDailyGraphPoint)->Unit(benchmark::kMicrosecond);

void BM_BudgetDraw(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The switch stays outside the loop so that only drawing is timed, and state 0 is set again
    // afterwards.
    world->player->SwitchState(33, true);
    for (auto _ : state)
        world->budget->Draw(0);
    world->player->SwitchState(0, true);
}
BENCHMARK(BM_BudgetDraw)->Unit(benchmark::kMicrosecond);

void BM_PoliticsPollOfTheLargestNation(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    for (auto _ : state) {
        world->politics->Poll();
        benchmark::DoNotOptimize(world->politics->_vTotalVotes);
    }
    state.counters["provinces"] = world->provinces;
    state.counters["pops"] = double(world->provinces * kPopsPerProvince);
}
BENCHMARK(BM_PoliticsPollOfTheLargestNation)->Unit(benchmark::kMicrosecond);

} // namespace
