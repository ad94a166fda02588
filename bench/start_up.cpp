// The program's life on the sample world, headless: start-up to the open front end, an idle
// front-end pass (its 10 ms sleep included) and shutdown. Start-up makes the process's one
// window, so each runs once, in this order.
#include "app/start_up.h"
#include "engine/file.h"
#include "app/frame.h"
#include "platform/host/application.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

host::Application* gApp = nullptr;

void BM_StartUpToTheFrontEnd(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDataPath();
    for (auto _ : state) {
        gApp = new host::Application;
        gApp->startSdl();
        WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
    }
}
BENCHMARK(BM_StartUpToTheFrontEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleFrontEndPass(benchmark::State& state)
{
    if (gApp == nullptr) {
        state.SkipWithError("no start-up");
        return;
    }
    for (auto _ : state) {
        // What the shell's loop does between passes.
        host::Event event;
        while (gApp->nextEvent(event))
            gApp->sendEvent(event);
        benchmark::DoNotOptimize(gameMainTick());
    }
    state.counters["frames"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_IdleFrontEndPass)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShutDown(benchmark::State& state)
{
    if (gApp == nullptr) {
        state.SkipWithError("no start-up");
        return;
    }
    for (auto _ : state)
        ShutDownOnce();
}
BENCHMARK(BM_ShutDown)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
