// What lies under the mouse on a 1280 x 1024 screen full of stacks: the sample world's map, the
// local player and nine other countries with 300 armies, a stack of four in every province in
// view, each pick at another point of the screen.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// GetSelectionAt is timed on a prepared screen. Stacks sets the video mode, zoom and focus first,
// because the provinces in view are found by turning screen points into map points. It then places
// the armies in those provinces and lists the points to pick. The benchmark only walks through
// that list.
constexpr int kPlayer = 5;
constexpr int kUnits = 300;

struct Stacks {
    Stacks()
    {
        if (!bench_screen::OpenMap() || !CVideo::SetMode(1280, 1024, 16, 0))
            return;
        CGameMap::Resize();
        CGameMapBase::nZoomLevel = 0;
        CGameMapBase::SetFocus(12000, 5000);
        CGameMapBase::MapMode.flags = CQZMapMode::kShowUnits;
        // Set before the countries are constructed; the unchecked cast below needs the first of
        // them to be a CQZPlayer.
        gCountryControl[kPlayer] = kControlLocal;
        SetGameView(&gPlayerView);
        for (int n = kPlayer; n < kPlayer + 10; ++n)
            countries.emplace_back(CQZCountry::ConstructCountry(n));
        player = static_cast<CQZPlayer*>(countries.front().get());
        // The provinces in view, by the points of the screen.
        std::set<int> seen;
        // Samples the screen every 8 pixels; insert reports true only the first time, so each
        // province is listed once.
        for (int y = 0; y < 1024; y += 8)
            for (int x = 244; x < 1280; x += 8) {
                const CPoint world = CGameMapBase::ScreenToWorld(CPoint(x, y));
                const int n = CGameMap::GetId(world.x, world.y);
                if (n > 0 && n < kProvinceCount && seen.insert(n).second)
                    inView.push_back(n);
            }
        // The placing below takes a remainder by this size, which must not be zero.
        if (inView.empty())
            return;
        for (int i = 0; i < kUnits; ++i) {
            // Armies 0 to 3 share the first province, 4 to 7 the next, which makes 75 stacks. With
            // 50 provinces in view, the first 25 get a second stack.
            const int n = inView[size_t(i / 4) % inView.size()];
            // Each of the ten countries gets 30 armies, and the four in a stack have different
            // owners.
            CQZCountry* owner = countries[size_t(i % 10)].get();
            auto* army = new CQZLandUnit;
            army->_nOwner = owner->GetNumber();
            owner->_UnitList.Append(army);
            army->SetInProvince(n);
            const CPoint at = CGameMap::GetCenterPoint(n);
            // Within a stack the armies sit 3 apart, at -8, -5, -2 and +1 from the centre.
            army->_MapPosition = CPoint(at.x - 8 + (i % 4) * 3, at.y - 8);
            UnitView(*army);
            CProvince::GetProvince(n)->_bViewable = true;
        }
        // The grid has 28 rows of 26 points, 728 in all, after which the picks start over.
        for (int y = 4; y < 1024; y += 37)
            for (int x = 250; x < 1280; x += 41)
                points.emplace_back(x, y);
        ready = true;
    }
    bool ready = false;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CQZPlayer* player = nullptr;
    std::vector<int> inView;
    std::vector<CPoint> points;
};

void BM_GetSelectionAtOnAScreenOfStacks(benchmark::State& state)
{
    Stacks* stacks = bench_screen::Ready<Stacks>(state);
    if (stacks == nullptr)
        return;
    size_t i = 0;
    for (auto _ : state) {
        const CPoint& p = stacks->points[i++ % stacks->points.size()];
        benchmark::DoNotOptimize(stacks->player->GetSelectionAt(p.x, p.y));
    }
    state.counters["provinces_in_view"] = double(stacks->inView.size());
}
BENCHMARK(BM_GetSelectionAtOnAScreenOfStacks)->Unit(benchmark::kMicrosecond);

} // namespace
