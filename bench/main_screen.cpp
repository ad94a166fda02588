// The main screen of a single-player game on the sample world at 1280 x 1024, reached through
// the front end's handover: one pass of the main tick with the map drawn, for an unchanged
// frame, a one-block scroll and the frame after a map-mode change; the present apart. The clock
// is manual, so the tick's 10 ms sleep costs nothing. Start-up makes the process's one window:
// the road runs first, once.
#include "country/country_db.h"
#include "engine/file.h"
#include "app/frame.h"
#include "engine/game.h"
#include "app/start_up.h"
#include "frontend/front_end_main.h"
#include "frontend/new_front_end.h"
#include "mapscreen/game_map.h"
#include "platform/host/application.h"
#include "platform/host/clock.h"
#include "platform/shell/settings_file.h"
#include "ui/video.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

host::Application* gApp = nullptr;
bool gInGame = false;

bool Pass()
{
    host::Event event;
    while (gApp->nextEvent(event))
        gApp->sendEvent(event);
    return gameMainTick();
}

void BM_RoadToTheGame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::clock::useManual();
    SetDataPath();
    for (auto _ : state) {
        gApp = new host::Application;
        gApp->startSdl();
        WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
        gScreenWidth = 1280;
        gScreenHeight = 1024;
        std::strcpy(gFrontEnd._szScenario, "scenarios\\sample");
        ChooseLocalCountry(CCountryDB::TagToID("ENG"));
        gFrontEnd.Deactivate();
        Pass();
        for (int i = 0; i < 20; ++i)
            Pass();
    }
    gInGame = gpGame != nullptr && CVideo::GetBackBufferWidth() == 1280;
    if (!gInGame)
        state.SkipWithError("no game at 1280 x 1024");
}
BENCHMARK(BM_RoadToTheGame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state)
{
    if (!gInGame) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Pass());
}
BENCHMARK(BM_UnchangedFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OneBlockScroll(benchmark::State& state)
{
    if (!gInGame) {
        state.SkipWithError("no game");
        return;
    }
    int step = 32 << CGameMapBase::nZoomLevel;
    for (auto _ : state) {
        CGameMapBase::SetFocusRelative(step, 0);
        benchmark::DoNotOptimize(Pass());
        step = -step;
    }
}
BENCHMARK(BM_OneBlockScroll)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_MapModeChange(benchmark::State& state)
{
    if (!gInGame) {
        state.SkipWithError("no game");
        return;
    }
    const int32_t country = CCountryDB::TagToID("ENG");
    int mode = 0;
    for (auto _ : state) {
        CGameMap::SetColorCoding(country, mode);
        benchmark::DoNotOptimize(Pass());
        mode = 1 - mode;
    }
}
BENCHMARK(BM_MapModeChange)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_Present(benchmark::State& state)
{
    if (!gInGame) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state)
        CVideo::Update();
}
BENCHMARK(BM_Present)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
