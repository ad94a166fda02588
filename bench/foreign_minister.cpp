// One tick of a computer country's foreign minister on the full-size sample world: 200
// computer countries at peace, and the same world with 20 wars. Each iteration ticks the next
// country's minister, so the figure is the average over all of them.
#include "ai/ai.h"
#include "ai/ai_foreign_minister.h"
#include "ai/ai_king.h"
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

#include <cstdlib>
#include <vector>

namespace {

using bench_world::kCountries;
constexpr char kSave[] = "scenarios\\save games\\foreign_minister_bench.qzg";

// A game started from the save with no local player, its clock running.
using bench_world::EndGame;
using bench_world::ServeAll;

std::vector<CAIForeignMinister*> Ministers()
{
    std::vector<CAIForeignMinister*> ministers;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(country);
        if (ai != nullptr && ai->GetKing() != nullptr &&
            ai->GetKing()->GetForeignMinister() != nullptr)
            ministers.push_back(ai->GetKing()->GetForeignMinister());
    }
    return ministers;
}

// Countries 1 and 2, 3 and 4, ... declare war on each other through the diplomacy server.
int StartWars(int wars)
{
    for (int i = 0; i < wars; ++i) {
        CQZCountry* attacker = CQZCountry::_pCountry[2 * i + 1];
        if (attacker != nullptr)
            attacker->DeclareWar(2 * i + 2, false);
    }
    ServeAll();
    return gGlobal._Wars.GetSize();
}

void BM_ForeignMinisterTick(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    const int wars = StartWars(static_cast<int>(state.range(0)));
    const std::vector<CAIForeignMinister*> ministers = Ministers();
    if (ministers.empty()) {
        state.SkipWithError("no foreign ministers");
        EndGame();
        return;
    }
    size_t next = 0;
    int64_t ticks = 0;
    for (auto _ : state) {
        ministers[next]->NotifyTick(0);
        next = (next + 1) % ministers.size();
        // What the ticks queue (their next ticks, the requests) is not the tick's business.
        if (++ticks % 1000 == 0) {
            state.PauseTiming();
            gEventScheduler.Erase();
            state.ResumeTiming();
        }
    }
    state.counters["ministers"] = static_cast<double>(ministers.size());
    state.counters["wars"] = wars;
    EndGame();
}
BENCHMARK(BM_ForeignMinisterTick)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
