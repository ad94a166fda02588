// The scenario export of the generated sample after ten unattended years: one iteration is one
// whole export, the tables read, the records built and the file written. The export runs only
// when a player asks for it, never as part of a day.
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "export/zovy2tarq.h"
#include "platform/host/clock.h"
#include "script/lexer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kDays = 3600;

bool PlayTenYears()
{
    CLexer::InitTokens();
    host::clock::useManual(0.0);
    gGlobal.Init();
    if (!InitTimer(15))
        return false;
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    std::srand(1);
    gpGame = new CQZGame("scenarios\\sample.qzg", 0);
    gWait = true;
    gEventScheduler.ProcessAll();
    if (!gpGame->_isStarted)
        return false;
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
    for (int day = 0; day < kDays; ++day) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    return true;
}

void BM_ExportSampleAfterTenYears(benchmark::State& state)
{
    static const bool played = PlayTenYears();
    if (!played) {
        state.SkipWithError("the sample did not start");
        return;
    }
    std::string failure;
    size_t bytes = 0;
    for (auto _ : state) {
        CZovy2Tarq::Inputs inputs;
        inputs.report = [&](const std::string& text) { failure = text; };
        CZovy2Tarq exporter("scenarios\\exported games\\bench.qzg", inputs);
        bytes = exporter.Output().size();
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportSampleAfterTenYears)->Unit(benchmark::kMillisecond);

} // namespace
