// The whole day of an unattended game on the full-size sample world: 200 computer countries
// sharing 1,700 provinces and 35,000 pops. The world is built once, saved, and started as a game
// from that save, so the day runs through the same dispatch as in play: the host's date event,
// the client's calendar, the day (and month and year) events offered to the provinces, the world
// state and the countries. The countries accept every culture of the world's pops: a world where
// five pops in six are minorities falls to the rebels within a year and measures that instead.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "full_world.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/economy_tables.h"
#include "world/culture.h"
#include "world/map_province.h"
#include "world/pop.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using bench_world::kCountries;
constexpr char kSave[] = "scenarios\\save games\\day_bench.qzg";

// A game started from the save with no local player, its clock running.
using bench_world::EndGame;
using bench_world::ServeAll;

void CountWorld(benchmark::State& state)
{
    int countries = 0;
    int pops = 0;
    for (const CQZCountry* country : CQZCountry::_pCountry)
        countries += country != nullptr ? 1 : 0;
    int rebelHeld = 0;
    for (int number = 0; number < kProvinceCount; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        pops += province->_Pops.GetSize();
        rebelHeld += province->GetController() == kRebelCountry ? 1 : 0;
    }
    state.counters["countries"] = countries;
    state.counters["pops"] = pops;
    state.counters["rebel_held"] = rebelHeld;
}

// One iteration is one day as the host's clock posts it; month and year days fall where the
// calendar puts them, so their share is spread over the days.
void BM_Day(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    for (auto _ : state) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        ServeAll();
    }
    state.counters["days/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    CountWorld(state);
    EndGame();
}
BENCHMARK(BM_Day)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The same day with the day event's three large receivers timed apart: the provinces (the map's
// offer), the world state (the market), the countries (the game's object list). The calendar's
// month and year events and whatever the day queues go into "rest".
void BM_DayByPart(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    using Clock = std::chrono::steady_clock;
    double provinces = 0;
    double market = 0;
    double countries = 0;
    double rest = 0;
    auto since = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    for (auto _ : state) {
        Clock::time_point at = Clock::now();
        gpTimer->HandleAddDays(1);
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        rest += since(at);
        at = Clock::now();
        for (int n = 0; n < kProvinceCount; ++n)
            if (CProvince::_pRecords[n].Update(&day) == 3)
                break;
        provinces += since(at);
        at = Clock::now();
        gGlobal.Update(&day);
        market += since(at);
        at = Clock::now();
        gpGameQ->Update(&day);
        countries += since(at);
        at = Clock::now();
        ServeAll();
        rest += since(at);
    }
    const double days = static_cast<double>(state.iterations());
    state.counters["provinces_ms"] = provinces / days;
    state.counters["market_ms"] = market / days;
    state.counters["countries_ms"] = countries / days;
    state.counters["rest_ms"] = rest / days;
    CountWorld(state);
    EndGame();
}
BENCHMARK(BM_DayByPart)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
