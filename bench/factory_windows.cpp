// The factory list on the sample world's map: a state of every factory type, each full of
// workers and some short of their inputs, entered, then updated and drawn as each frame does.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "infowin/factory_list_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Times the factory list window at four moments: on entry, on entry with the first drawing, on a
// later frame, and when a rollover text is asked for. World opens the map, makes a player and
// gives it one state whose factories all stand in a single province. Each benchmark asks for that
// World, leaves if there is none, and reaches the window through Enter before its loop starts.
// Setup is thus kept out of the figures.
constexpr int kPlayer = 5;
constexpr int kStateSize = 6;

struct World {
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player.reset(bench_screen::MakePlayer(kPlayer));
        party._nPolicies[0] = 2;
        player->_pRulingParty = &party;
        auto state = std::make_unique<CState>();
        state->_pOwner = player.get();
        // Takes the first six land provinces by number, or fewer if the map has no more. Province
        // 0 is left out.
        for (int n = 1; n < kProvinceCount && state->GetSize() < kStateSize; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || !p->IsLand())
                continue;
            p->SetOwner(kPlayer);
            p->InitController(kPlayer);
            state->AddProvince(p);
        }
        // The head of the list is dereferenced next, so an empty state has to stop here, with
        // ready still false.
        if (state->IsEmpty())
            return;
        CProvince* capital = *state->Head();
        // Every factory type at level 3, fifteen craftsmen each, every third one short.
        for (int type = kFirstFactoryType; type <= kLastFactoryType; ++type) {
            auto* factory = new CBuilding;
            factory->Create();
            factory->_nType = type;
            factory->_nLocation = capital->GetNumber();
            factory->_pOwner = player.get();
            factory->SetLevel(3);
            // Flags the first, fourth, seventh type and so on. The shortfall amounts below are set
            // on every factory, flagged or not: 1.5 of good 1, up to 13.5 of good 9.
            factory->_bLackingInput = (type - kFirstFactoryType) % 3 == 0;
            for (int good = 1; good < 10; ++good)
                factory->_Shortfall._vGoods[good] = 1.5f * float(good);
            // Fifteen pops of size 0.5 make 7.5 per factory. Factory and pop are linked by hand in
            // both directions, and every pop also joins the capital province, whose list therefore
            // grows by fifteen with each type.
            for (int w = 0; w < 15; ++w) {
                auto* pop = new CPop(WF_CRAFTSMEN);
                pop->Create();
                pop->_vSize = 0.5f;
                capital->AddPop(pop);
                factory->Append(pop);
                pop->_pEmployer = factory;
            }
            state->_Factories.Append(factory);
        }
        own = capital->GetNumber();
        player->_nCapital = own;
        player->_States.push_back(std::move(state));
        // Set last, so every early return above leaves it false.
        ready = true;
    }
    bool ready = false;
    // Declared before player, so it is destroyed after it and the player's pointer to its ruling
    // party holds to the end.
    CParty party;
    std::unique_ptr<CQZPlayer> player;
    int own = 0;
};

// Makes own the selected province before the switch to state 14. The cast is unchecked and relies
// on window slot 14 holding the factory list.
CFactoryListWindow* Enter(World& world)
{
    CGameMap::Select(world.own);
    world.player->SwitchState(14, true);
    return static_cast<CFactoryListWindow*>(world.player->_pWindows[14]);
}

void BM_FactoryListOfTheLargestStateEntered(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CFactoryListWindow* window = Enter(*world);
    // InitState is repeated on a window that Enter has already opened, so the figure is for
    // filling it again, without any drawing.
    for (auto _ : state)
        window->InitState();
    state.counters["rows"] = double(window->_pList->GetSize());
}
BENCHMARK(BM_FactoryListOfTheLargestStateEntered)->Unit(benchmark::kMicrosecond);

// Entering and the first drawing, which makes the shown rows' pictures and buttons.
void BM_FactoryListOfTheLargestStateEnteredAndFirstDrawn(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CFactoryListWindow* window = Enter(*world);
    for (auto _ : state) {
        window->InitState();
        window->Draw(0);
    }
}
BENCHMARK(BM_FactoryListOfTheLargestStateEnteredAndFirstDrawn)->Unit(benchmark::kMicrosecond);

void BM_FactoryListOfTheLargestStateUpdatedAndDrawn(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CFactoryListWindow* window = Enter(*world);
    // An untimed first drawing makes the rows' pictures and buttons, so that the loop sees only
    // the cost of later frames.
    window->Draw(0);
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    for (auto _ : state) {
        window->Update(&tick);
        window->Draw(0);
    }
}
BENCHMARK(BM_FactoryListOfTheLargestStateUpdatedAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_FactoryRowLackingRollover(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CFactoryListWindow* window = Enter(*world);
    window->Draw(0);
    // Reads the position of the first row after the drawing, then asks at a point 100 to the right
    // and 10 below it. The list must have at least one row.
    auto* row = static_cast<CIWFactorySlot*>(*window->_pList->Head());
    const int x = row->_nX + 100, y = row->_nY + 10;
    for (auto _ : state)
        benchmark::DoNotOptimize(window->GetInstantRollover(x, y));
}
BENCHMARK(BM_FactoryRowLackingRollover)->Unit(benchmark::kMicrosecond);

} // namespace
