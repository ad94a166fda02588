// The world map on the sample world: full redraws of the map surface at each zoom and both
// screen sizes, a one-block scroll, province lookups, the map modes, the shade table, and the
// map's share of a game day (every province offered an event, the monthly mode).
#include "headless_screen.h"

#include "country/country_db.h"
#include "engine/reset.h"
#include "events/generic_event.h"
#include "mapscreen/game_map.h"
#include "script/lexer.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

namespace {

// The map started as the program starts it, on a screen of that size; false without video.
bool MapOnScreen(int width, int height)
{
    static bool opened = false, ok = false;
    if (!opened) {
        opened = true;
        ok = bench_screen::OpenMap();
    }
    if (!ok)
        return false;
    if (CVideo::GetBackBufferWidth() != width && !CVideo::SetMode(width, height, 16, 0))
        return false;
    if (CGameMapBase::MapWindow.right != width)
        CGameMap::Resize();
    return true;
}

void Frame()
{
    for (int type : {0, 2, 4, 3})
        gpMap->Draw(type);
}

void BM_FullRedraw(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    if (!MapOnScreen(width, width == 1280 ? 1024 : 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    CGameMapBase::nZoomLevel = static_cast<int>(state.range(1));
    CGameMapBase::SetFocus(12000, 5000);
    for (auto _ : state) {
        CGameMap::InvalidateMap();
        gpMap->Draw(0);
        gpMap->Draw(3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw)->ArgsProduct({{1024, 1280}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void BM_OneBlockScroll(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    if (!MapOnScreen(width, width == 1280 ? 1024 : 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    CGameMapBase::nZoomLevel = 0;
    CGameMapBase::SetFocus(12000, 5000);
    Frame();
    int step = 32;
    for (auto _ : state) {
        CGameMapBase::SetFocusRelative(step, 0);
        gpMap->Draw(0);
        gpMap->Draw(3);
        step = -step;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OneBlockScroll)->Arg(1024)->Arg(1280)->Unit(benchmark::kMicrosecond);

void BM_GetId(benchmark::State& state)
{
    if (!MapOnScreen(1024, 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    const bool miss = state.range(0) != 0;
    CGameMap::Codec.InvalidateCache();
    int x = 5000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CGameMap::GetId(x, 5000));
        x = miss ? (x == 5000 ? 5040 : 5000) : (x == 5000 ? 5010 : 5000);
    }
}
BENCHMARK(BM_GetId)->Arg(0)->Arg(1)->ArgNames({"miss"});

void BM_SetColorCoding(benchmark::State& state)
{
    if (!MapOnScreen(1024, 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    const int coding = static_cast<int>(state.range(0));
    for (auto _ : state)
        CGameMap::SetColorCoding(1, coding);
}
BENCHMARK(BM_SetColorCoding)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

void BM_RecalcColors(benchmark::State& state)
{
    if (!MapOnScreen(1024, 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    for (auto _ : state)
        CGameMap::RecalcColors();
}
BENCHMARK(BM_RecalcColors)->Unit(benchmark::kMicrosecond);

// A day's share: the day's all-object events reach the map, which offers each to the 2864
// provinces; a thirtieth of the monthly mode.
void BM_DayShare(benchmark::State& state)
{
    if (!MapOnScreen(1024, 768)) {
        state.SkipWithError("no video mode");
        return;
    }
    CQZGenericEvent day(CQZEVT_TIMER_DAY, ALLID);
    int days = 0;
    for (auto _ : state) {
        gpMap->Update(&day);
        if (++days % 30 == 0)
            CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
    }
}
BENCHMARK(BM_DayShare)->Unit(benchmark::kMicrosecond);

} // namespace
