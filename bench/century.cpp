// The unattended century on the full-size scenario, every country a computer's, from 1 January
// 1836 to the scenario's end (QZ_CENTURY_YEARS plays fewer years): the whole run's time, and
// the day's cost by decade (day_ms_1830s, day_ms_1840s...) as the days grow heavier with the
// world. Times are the thread's processor time.
#include "century/unattended.h"
#include "engine/game.h"
#include "engine/timer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr unsigned kSeed = 11;

int LastYear(int first)
{
    if (const char* wanted = std::getenv("QZ_CENTURY_YEARS")) {
        const int n = std::atoi(wanted);
        if (n >= 1 && n <= 200)
            return first + n;
    }
    return 1 << 30;
}

void BM_Century(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!unattended::Start(unattended::kFullScenario, kSeed)) {
            state.SkipWithError("the full scenario did not start");
            return;
        }
        state.ResumeTiming();
        const CDate end = *CQZGame::GetEndDate();
        const int last = LastYear(gpTimer->_Date.year);
        double all = 0;
        double decadeMs = 0;
        int decadeDays = 0;
        int decade = gpTimer->_Date.year / 10;
        int days = 0;
        while (!gpGame->_isEnded && end > gpTimer->_Date && gpTimer->_Date.year < last) {
            const double at = unattended::ThreadMilliseconds();
            unattended::PlayDay();
            const double spent = unattended::ThreadMilliseconds() - at;
            all += spent;
            decadeMs += spent;
            ++decadeDays;
            ++days;
            if (gpTimer->_Date.year / 10 != decade) {
                state.counters["day_ms_" + std::to_string(decade * 10) + "s"] =
                    decadeMs / decadeDays;
                decade = gpTimer->_Date.year / 10;
                decadeMs = 0;
                decadeDays = 0;
            }
        }
        if (decadeDays > 0)
            state.counters["day_ms_" + std::to_string(decade * 10) + "s"] = decadeMs / decadeDays;
        state.counters["century_s"] = all / 1e3;
        state.counters["days"] = days;
        state.counters["day_ms"] = days > 0 ? all / days : 0;
        state.PauseTiming();
        unattended::End();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Century)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
