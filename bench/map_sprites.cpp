// The map's pictures: the sprite folder's scan at start, unit pictures changing their keys, the
// strength bars of 300 units refilled after a day, and the local player's daily problems of the
// largest nation.
#include "country/country.h"
#include "engine/timer.h"
#include "headless_screen.h"
#include "mapscreen/player.h"
#include "mapscreen/status_bar.h"
#include "mapscreen/unit_sprite.h"
#include "military/development.h"
#include "military/division.h"
#include "script/lexer.h"
#include "support/province_records.h"
#include "ui/palette.h"
#include "world/goods.h"
#include "world/province.h"
#include "world/technology.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Fixture that the sprite and bar benchmarks fetch through bench_screen::Ready, returning early on
// null. The problems benchmark does without it and builds its nation from locals.
struct Screen {
    Screen()
    {
        if (!bench_screen::EnterScratchFolder("qzbench-sprites-XXXXXX"))
            return;
        // Both writers target the current directory, so the scratch folder has to be entered
        // first; if that fails, the constructor returns before writing anything and ready stays
        // false.
        worldgen::WriteToolkitPictures(".");
        worldgen::WriteToolkitFiles(".");
        ready = bench_screen::OpenVideo();
        CQZStatusBar::_pPalette = CPalette::FindPalette("statusbar.act");
        CQZStatusBar::InitColors();
    }
    bool ready = false;
};

void BM_SpriteFolderScan(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    for (auto _ : state) {
        // Shutting down inside the loop makes every iteration start without the prototypes of the
        // one before, so its cost is part of the measured time.
        CUnitSprite::ShutDown();
        CUnitSprite first;
        benchmark::DoNotOptimize(first.HasDesired());
    }
    // Read after the loop, from the static table that the last iteration left filled.
    state.counters["prototypes"] = CUnitSprite::_pHashTable->GetSize();
}
BENCHMARK(BM_SpriteFolderScan)->Unit(benchmark::kMillisecond);

// A hundred thousand key changes: directions and actions of a marching army, each a picture of
// its own.
void BM_HundredThousandKeyChanges(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CUnitSprite sprite;
    // The starting key is set once, outside the timing; later iterations go on from the key the
    // previous one left.
    sprite.SetAll(195, 0, 0, 10, 1);
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            // One change in five is an action, the rest are directions: i = 4 sets action 0, i = 5
            // direction 5, i = 9 action 1. Successive calls of the same setter get different
            // values, even from the end of one iteration to the start of the next.
            if (i % 5 == 4)
                sprite.SetAction(i % 2);
            else
                sprite.SetDirection(i % 8);
        }
        benchmark::DoNotOptimize(sprite.GetPicture()._pImage);
    }
}
BENCHMARK(BM_HundredThousandKeyChanges)->Unit(benchmark::kMillisecond);

void BM_ThreeHundredBarsRefilled(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    std::vector<std::unique_ptr<CQZUnitStatusBar>> bars;
    for (int i = 0; i < 300; ++i)
        bars.push_back(std::make_unique<CQZUnitStatusBar>(nullptr));
    int day = 0;
    for (auto _ : state) {
        ++day;
        // Values run from 0 to 100 and colours from 0 to 4. On day 1 bar 0 gets value 1 and colour
        // 1, while bar 100 wraps to value 0. Because day advances each iteration, no bar is
        // redrawn with the numbers it already has.
        for (int i = 0; i < 300; ++i)
            bars[size_t(i)]->ReDraw((i + day) % 101, StatusBarColor((i + day) % 5));
    }
}
BENCHMARK(BM_ThreeHundredBarsRefilled)->Unit(benchmark::kMicrosecond);

// A nation of 400 provinces, 300 divisions in reserve and 40 on order, nothing wrong but the
// last test of each flag.
void BM_CalculateProblemsOfTheLargestNation(benchmark::State& state)
{
    CLexer::InitTokens();
    test_support::ProvinceRecords records;
    CQZTimer timer(15);
    gpTimer = &timer;
    timer._Date = CDate(1, 6, 1850);
    CQZCountry nation(1);
    CQZCountry::_pCountry[1] = &nation;
    for (int n = 1; n <= 400; ++n) {
        // Ownership is entered twice, in the province record and in the nation's list, and the two
        // have to agree.
        records[n].SetOwner(1);
        nation._OwnedProvinces.Append(n);
    }
    // Thirty days past the timer's date, so all the divisions and developments below still lie in
    // the future when the problems are calculated.
    CDate later = timer._Date;
    later.AddDays(30);
    for (int i = 0; i < 300; ++i) {
        nation._Divisions.push_back(std::make_unique<CLandDivision>());
        nation._Divisions.back()->_Date = later;
    }
    for (int i = 0; i < 40; ++i) {
        nation._Developments.push_back(std::make_unique<CDevelopment>());
        nation._Developments.back()->_Date = later;
    }
    nation._Projects.push_back(std::make_unique<CTechApplicationProject>(&nation));
    for (int good = 0; good < CGoods::kGoods; ++good) {
        // Stock of 100 against a building demand of 1, so no good falls short.
        nation._vResources[good] = 100.0f;
        CGoods::_isForFactories[good] = true;
        nation._vBuildingDemand[good] = 1.0f;
    }
    CPlayerProblems problems;
    for (auto _ : state) {
        problems.CalculateProblems(nation);
        benchmark::DoNotOptimize(problems._bForcePool);
    }
    // Both globals point at locals of this function, so they are cleared before those locals are
    // destroyed.
    CQZCountry::_pCountry[1] = nullptr;
    gpTimer = nullptr;
}
BENCHMARK(BM_CalculateProblemsOfTheLargestNation)->Unit(benchmark::kMicrosecond);

} // namespace
