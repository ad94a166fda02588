// The world market, stockpile and production windows of a nation owning every land province of
// the sample world's map: the market's rebuilt list and draw with all 48 goods known, the
// delayed rollover of the good it produces most (every province's resource producer and a
// factory in each of its states), and the production window's balancing of one update.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "infowin/production_window.h"
#include "infowin/world_market_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/slider.h"
#include "world/building.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPlayer = 5;
// Land provinces are grouped in order of their numbers, and the last state takes what is left: 10
// provinces would make states of 4, 4 and 2.
constexpr int kProvincesPerState = 4;

// Fixture for the four benchmarks below: one player country that owns all the land, with its
// states, factories and resource producers, and borrowed pointers to the two windows measured. If
// the map world cannot be opened, the constructor returns at once and ready stays false.
struct World {
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        gpSettings = new CSettings;
        player = bench_screen::MakePlayer(kPlayer);
        // The vector takes ownership; player remains a plain pointer to the same object, kept for
        // its derived type.
        countries.emplace_back(player);
        // The loop's good hides the member of the same name, which is set only further down. Slot
        // 0 is left alone.
        for (int good = 1; good < kWorldGoods; ++good) {
            gGlobal._bGoodsAvailable[good] = true;
            // Gives uneven stocks from 0 to 10: good 1 gets 4, good 2 gets 8 and good 11 gets 0.
            player->_vResources[good] = float((good * 37) % 11);
        }
        // Without the factory files the first factory type is given the good.
        if (CBuilding::GetOutput(20) == 0)
            CBuilding::_Output[20] = 1;
        // Read after the fallback above, so that the provinces and factories below agree on one
        // good.
        good = CBuilding::GetOutput(20);
        CState* state = nullptr;
        for (int n = 1; n < kProvinceCount; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            // Skipped numbers do not advance the province count, so sea provinces leave no gaps in
            // the states.
            if (p == nullptr || !p->IsLand())
                continue;
            p->SetOwner(kPlayer);
            player->_OwnedProvinces.Append(n);
            p->_nResource = good;
            auto* rgo = new CBuilding;
            rgo->_nType = 0;
            rgo->_nLocation = n;
            rgo->_pOwner = player;
            // Last outputs run from 0 to 6, so some producers made nothing: province 7 gets 0,
            // province 8 gets 1.
            rgo->_vLastOutput = float(n % 7);
            p->_pRGO = rgo;
            // The test uses the count before this province, so the 1st, 5th and 9th land provinces
            // each open a state. The very first one always does, which is why state is never null
            // when the province is added below.
            if (provinces++ % kProvincesPerState == 0) {
                player->_States.push_back(std::make_unique<CState>());
                // The state is held by a unique_ptr, so this pointer stays valid when the vector
                // grows.
                state = player->_States.back().get();
                state->_pOwner = player;
                state->SetName("Northmark");
                auto* factory = new CBuilding;
                factory->_nType = 20;
                factory->_pOwner = player;
                factory->_vLastOutput = 2.5f;
                state->_Factories.Append(factory);
            }
            state->AddProvince(p);
        }
        // The casts are unchecked: slots 18 and 21 must hold these window types. The benchmarks
        // pass the same numbers to SwitchState.
        market = static_cast<CWorldMarketWindow*>(player->_pWindows[18]);
        production = static_cast<CProductionWindow*>(player->_pWindows[21]);
        // Without a land province or a good there would be nothing to list or add up, so the world
        // does not count as ready.
        ready = provinces > 0 && good > 0;
    }
    bool ready = false;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CQZPlayer* player = nullptr;
    CWorldMarketWindow* market = nullptr;
    CProductionWindow* production = nullptr;
    int provinces = 0;
    int good = 0;
};

void BM_WorldMarketRefreshResourcesList(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->player->SwitchState(18, true);
    for (auto _ : state)
        world->market->RefreshResourcesList();
    state.counters["rows"] = double(world->market->_pList->GetSize());
    // Goes back to state 0, so that the next benchmark does not begin with this window's state
    // still set.
    world->player->SwitchState(0, true);
}
BENCHMARK(BM_WorldMarketRefreshResourcesList)->Unit(benchmark::kMicrosecond);

void BM_WorldMarketDraw(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->player->SwitchState(18, true);
    // Selecting the good happens before the loop, so only the drawing is timed.
    world->market->SelectResource(world->good);
    for (auto _ : state)
        world->market->Draw(0);
    world->player->SwitchState(0, true);
}
BENCHMARK(BM_WorldMarketDraw)->Unit(benchmark::kMicrosecond);

void BM_DelayedRolloverOfTheMostProducedGood(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // The row is built directly from the good, so this benchmark switches no window state.
    CIWWorldMarketSlot row(world->good);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.GetDelayedRollover(0, 0));
    state.counters["provinces"] = world->provinces;
    state.counters["states"] = double(world->player->_States.size());
}
BENCHMARK(BM_DelayedRolloverOfTheMostProducedGood)->Unit(benchmark::kMicrosecond);

void BM_ProductionBalancingPerUpdate(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->player->SwitchState(21, true);
    CSlider* first = world->production->_pSliders[0];
    float step = 1;
    for (auto _ : state) {
        // A step that the other three take back, as a plus click leaves them.
        first->_fValue += step;
        // The push alternates between +1 and -1, so over two iterations the pushes cancel out and
        // do not drive the slider steadily one way.
        step = -step;
        world->production->Balance();
    }
    benchmark::DoNotOptimize(first->_fValue);
    world->player->SwitchState(0, true);
}
BENCHMARK(BM_ProductionBalancingPerUpdate)->Unit(benchmark::kNanosecond);

} // namespace
