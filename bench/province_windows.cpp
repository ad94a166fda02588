// The province and state windows on the sample world's map: the own province window's drawing
// with every help text it answers, the unowned window's opening on the largest unowned area,
// and the state list of a nation of many states with its largest row's help text.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "infowin/province_windows.h"
#include "infowin/state_windows.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/interface.h"
#include "world/area.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Gives one player a set of equally built states on real map provinces, keeps one area without an
// owner, and times the windows that show them. The constructor sets the unowned area aside before
// it groups the remaining land, so the two cannot overlap. The province benchmarks select a
// province on the map, switch the player to a window number and then work on the entry of that
// number in _pWindows. The state list needs no selection, and the row benchmark builds its row
// directly from a province number.
constexpr int kPlayer = 5;
constexpr int kStates = 60;
constexpr int kStateSize = 6;
constexpr int kFactories = 8;

struct World {
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player.reset(bench_screen::MakePlayer(kPlayer));
        // The largest area of land, left unowned, before the player takes its states.
        int best = 0;
        // The search stops before kSeaArea, and the strict comparison keeps the lowest numbered
        // area when two are equally large.
        for (int area = 1; area < kSeaArea; ++area)
            if (CQZAreaDB::_Areas[area].GetSize() > CQZAreaDB::_Areas[best].GetSize())
                best = area;
        // Takes just the first province of the area. Were the area empty, unowned would stay 0 and
        // the fixture would not become ready.
        for (int n : CQZAreaDB::_Areas[best]) {
            unowned = n;
            break;
        }
        // States of six land provinces each, every province with an RGO and pops of three kinds,
        // every state with factories.
        std::vector<int> land;
        for (int n = 1; n < kProvinceCount; ++n) {
            CProvince* p = CProvince::GetProvince(n);
            if (p != nullptr && p->IsLand() && p->_nArea != best)
                land.push_back(n);
        }
        // Only full states are made: 100 land provinces would give 16 states from the first 96 and
        // leave four unused. From 360 upward the limit is kStates.
        for (int s = 0; s < kStates && size_t((s + 1) * kStateSize) <= land.size(); ++s) {
            auto state = std::make_unique<CState>();
            state->_pOwner = player.get();
            for (int k = 0; k < kStateSize; ++k) {
                // Each state takes its own run of the list: state 2 gets the entries 12 to 17.
                CProvince* p = CProvince::GetProvince(land[size_t(s * kStateSize + k)]);
                p->SetOwner(kPlayer);
                p->InitController(kPlayer);
                state->AddProvince(p);
                auto* rgo = new CBuilding;
                rgo->_nType = 1;
                rgo->_nLocation = p->GetNumber();
                rgo->_pOwner = player.get();
                p->_pRGO = rgo;
                // The culture follows from the kind, so the three pops of a province differ in
                // both. At 1.5 each they add up to 4.5 a province and 27 a state.
                for (int w : {WF_LABOURERS, WF_CRAFTSMEN, WF_CLERKS}) {
                    auto* pop = new CPop(w);
                    pop->_vSize = 1.5f;
                    pop->_nCulture = 1 + w;
                    p->AddPop(pop);
                }
            }
            for (int f = 0; f < kFactories; ++f) {
                auto* factory = new CBuilding;
                // Types 20 to 27, so no two factories of a state are alike.
                factory->_nType = 20 + f;
                state->_Factories.Append(factory);
            }
            // The state is filled before it is moved into the player's list, as the local pointer
            // is empty afterwards.
            player->_States.push_back(std::move(state));
        }
        // With too little land for one full state there is no front state to read below, so the
        // fixture stays not ready.
        if (player->_States.empty())
            return;
        own = (*player->_States.front()->Head())->GetNumber();
        player->_nCapital = own;
        ready = unowned != 0;
    }
    bool ready = false;
    std::unique_ptr<CQZPlayer> player;
    int own = 0;
    int unowned = 0;
};

void BM_OwnProvinceWindowDrawAndEveryRollover(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CGameMap::Select(world->own);
    world->player->SwitchState(5, true);
    auto* window = static_cast<CHProvinceWindow*>(world->player->_pWindows[5]);
    // Drawn once before the positions are read, so that any placing done while drawing is already
    // in them.
    window->Draw(0);
    // A point inside each element that answers a help text.
    std::vector<CPoint> points;
    // The element type is spelled out so that pointers to different sprite classes can share one
    // list. A sprite at 100, 40 is asked at 102, 42, just inside its corner.
    for (CSprite* sprite : std::initializer_list<CSprite*>{
             window->_pRailroadButton, window->_pNavalButton, window->_pTopology,
             window->_pVegetation, window->_pFort, window->_pGoods, window->_pRailroad,
             window->_pHarbour, window->_pFortButton, window->_pLifeFrame,
             window->_pImmigrationFrame, window->_pCrimeFrame, window->_pExpandRGO,
             window->_pAddWorker})
        points.emplace_back(sprite->_nX + 2, sprite->_nY + 2);
    // One iteration is one drawing and 28 help text calls, two for each of the 14 points.
    for (auto _ : state) {
        window->Draw(0);
        for (const CPoint& p : points) {
            benchmark::DoNotOptimize(window->GetInstantRollover(p.x, p.y));
            benchmark::DoNotOptimize(window->GetDelayedRollover(p.x, p.y));
        }
    }
}
BENCHMARK(BM_OwnProvinceWindowDrawAndEveryRollover)->Unit(benchmark::kMicrosecond);

// Uses the same province and window as the benchmark before it but leaves the help texts out, so
// the difference between the two times is what those calls cost.
void BM_OwnProvinceWindowDrawAlone(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CGameMap::Select(world->own);
    world->player->SwitchState(5, true);
    CInformationWindow* window = world->player->_pWindows[5];
    for (auto _ : state)
        window->Draw(0);
}
BENCHMARK(BM_OwnProvinceWindowDrawAlone)->Unit(benchmark::kMicrosecond);

void BM_UnownedWindowInitStateOnTheLargestArea(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    CGameMap::Select(world->unowned);
    world->player->SwitchState(6, true);
    auto* window = static_cast<CNeutralProvinceWindow*>(world->player->_pWindows[6]);
    for (auto _ : state) {
        // Cleared before every opening, so each iteration starts from the same value, whatever the
        // last one left there.
        world->player->_UsedID = NOID;
        window->InitState();
    }
    state.counters["rows"] = double(window->_pColonies->GetSize());
}
BENCHMARK(BM_UnownedWindowInitStateOnTheLargestArea)->Unit(benchmark::kMicrosecond);

void BM_RefreshStatesListOfSixtyStates(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    world->player->SwitchState(12, true);
    auto* window = static_cast<CStateListWindow*>(world->player->_pWindows[12]);
    // A fixed sort mode keeps the order of the rows, and so the work, the same from run to run.
    window->_nSortMode = 0;
    for (auto _ : state)
        window->RefreshStatesList();
    // Shows how many states were really listed, since a map with less land yields fewer than
    // sixty.
    state.counters["rows"] = double(window->_pStates->GetSize());
}
BENCHMARK(BM_RefreshStatesListOfSixtyStates)->Unit(benchmark::kMicrosecond);

void BM_LargestStateRowRollover(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state);
    if (world == nullptr)
        return;
    // All states are built alike, with six provinces and eight factories, so the row of the first
    // is as large as any other.
    CIWStateSlot row(world->own);
    for (auto _ : state)
        benchmark::DoNotOptimize(row.GetInstantRollover(0, 0));
}
BENCHMARK(BM_LargestStateRowRollover)->Unit(benchmark::kMicrosecond);

} // namespace
