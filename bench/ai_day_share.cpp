// Two years of an unattended game on the full-size sample world, 200 computer countries, at
// peace and with 20 wars declared on its first day: the whole day, and the share of it that the
// foreign, armament and architect ministers and the reinforcements take in their own ticks, and
// the share of the admirals, generals, colonial warfare ministers and military plans.
// Each event is served and timed apart; a tick is charged to the agent it is addressed to, and
// what the tick posts is charged to the rest of the day. The other agents' ticks (the king, the
// other ministers, plans) are counted apart. Times are the thread's processor time: the
// machine is shared, and waiting for a core is not the agent's.
#include "ai/ai_admiral.h"
#include "ai/ai_architect.h"
#include "ai/ai_armament_minister.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_foreign_minister.h"
#include "ai/ai_general.h"
#include "ai/ai_king.h"
#include "ai/ai_military_plan.h"
#include "ai/ai_reinforcements.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "military/war.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/economy_tables.h"
#include "world/culture.h"
#include "world/map_province.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using bench_world::kCountries;
constexpr int kDays = 720;
constexpr int kWars = 20;
constexpr char kSave[] = "scenarios\\save games\\ai_share_bench.qzg";

using bench_world::EndGame;

enum Part {
    kForeign,
    kArmament,
    kArchitect,
    kReinforcements,
    kAdmiral,
    kGeneral,
    kColonial,
    kMilitaryPlan,
    kKing,
    kOtherAgents,
    kRest,
    kParts
};

// Whose tick the event is, read before it is served (serving deletes it).
Part PartOf(const CQZEvent& event)
{
    // A king's distribution of one resource comes as its own event.
    if (event.GetType() != CQZEVT_AI_TICK && event.GetType() != CQZEVT_TICK_RESOURCE)
        return kRest;
    CIdentity* to = CIdentity::GetObjectFromID(event.GetTarget());
    if (dynamic_cast<CAIKing*>(to) != nullptr)
        return kKing;
    if (event.GetType() != CQZEVT_AI_TICK)
        return kRest;
    if (dynamic_cast<CAIForeignMinister*>(to) != nullptr)
        return kForeign;
    if (dynamic_cast<CAIArmamentMinister*>(to) != nullptr)
        return kArmament;
    if (dynamic_cast<CAIArchitect*>(to) != nullptr)
        return kArchitect;
    if (dynamic_cast<CAIReinforcements*>(to) != nullptr)
        return kReinforcements;
    if (dynamic_cast<CAIAdmiral*>(to) != nullptr)
        return kAdmiral;
    if (dynamic_cast<CAIMilitaryMinister*>(to) != nullptr)
        return kGeneral;
    if (dynamic_cast<CAIColonialWarfareMinister*>(to) != nullptr)
        return kColonial;
    if (dynamic_cast<CAIMilitaryPlan*>(to) != nullptr)
        return kMilitaryPlan;
    return kOtherAgents;
}

double CpuMs()
{
    timespec at{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
    return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) * 1e-6;
}

// What reading the clock twice adds to an event's time: the processor clock is a system call,
// dear beside the smallest ticks, so it is taken off each event timed.
double ClockCostMs()
{
    constexpr int kReads = 20000;
    double spent = 0;
    for (int i = 0; i < kReads; ++i) {
        const double at = CpuMs();
        spent += CpuMs() - at;
    }
    return spent / kReads;
}

int RunningWars()
{
    return static_cast<int>(gGlobal._Wars.GetSize());
}

void TwoYears(benchmark::State& state, bool wars)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    if (wars) {
        // Neighbours by their runs of land: 1 on 2, 3 on 4, ...
        for (int k = 0; k < kWars; ++k)
            CQZCountry::_pCountry[2 * k + 1]->DeclareWar(2 * k + 2, false);
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
    }
    const int warsAtStart = RunningWars();
    const double clockCost = ClockCostMs();
    double spent[kParts] = {};
    long ticks[kParts] = {};
    int peakWars = warsAtStart;
    for (auto _ : state) {
        for (int day = 0; day < kDays; ++day) {
            PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
            while (CQZEvent* event = gEventScheduler.Pop()) {
                const Part part = PartOf(*event);
                const double at = CpuMs();
                ProcessLocalEvent(event);
                spent[part] += CpuMs() - at - clockCost;
                ++ticks[part];
            }
            gEventScheduler.EmptyExternalList();
            if (RunningWars() > peakWars)
                peakWars = RunningWars();
        }
    }
    const double days = static_cast<double>(state.iterations()) * kDays;
    double total = 0;
    for (double ms : spent)
        total += ms;
    state.counters["day_ms"] = total / days;
    state.counters["share_ms"] =
        (spent[kForeign] + spent[kArmament] + spent[kArchitect] + spent[kReinforcements]) / days;
    state.counters["foreign_ms"] = spent[kForeign] / days;
    state.counters["armament_ms"] = spent[kArmament] / days;
    state.counters["architect_ms"] = spent[kArchitect] / days;
    state.counters["reinforce_ms"] = spent[kReinforcements] / days;
    state.counters["military_share_ms"] =
        (spent[kAdmiral] + spent[kGeneral] + spent[kColonial] + spent[kMilitaryPlan]) / days;
    state.counters["admiral_ms"] = spent[kAdmiral] / days;
    state.counters["general_ms"] = spent[kGeneral] / days;
    state.counters["colonial_ms"] = spent[kColonial] / days;
    state.counters["plans_ms"] = spent[kMilitaryPlan] / days;
    state.counters["king_ms"] = spent[kKing] / days;
    state.counters["other_agents_ms"] = spent[kOtherAgents] / days;
    state.counters["foreign_ticks"] = static_cast<double>(ticks[kForeign]);
    state.counters["clock_us"] = clockCost * 1e3;
    state.counters["wars_start"] = warsAtStart;
    state.counters["wars_peak"] = peakWars;
    state.counters["wars_end"] = RunningWars();
    // For checking that a change leaves the play alone: the game as it ends, saved under
    // QZ_DAY_SHARE_SAVE with the run's name added.
    if (const char* save = std::getenv("QZ_DAY_SHARE_SAVE")) {
        const std::string file = std::string(save) + (wars ? "_wars.qzg" : "_peace.qzg");
        if (!gpGame->SaveAs(file.c_str()))
            state.SkipWithError("the game could not be saved");
    }
    EndGame();
}

void BM_TwoYearsAtPeace(benchmark::State& state)
{
    TwoYears(state, false);
}
BENCHMARK(BM_TwoYearsAtPeace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_TwoYearsWithWars(benchmark::State& state)
{
    TwoYears(state, true);
}
BENCHMARK(BM_TwoYearsWithWars)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
