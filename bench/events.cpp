// Events posted and processed per second, through the posting functions and the scheduler,
// immediate and dated, in batches of 1M events.

#include "engine/date.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kEvents = 1'000'000;

// An event for a country that does not exist: the whole dispatch runs and reaches nobody.
CQZEvent* NewEvent()
{
    return new CQZGenericEvent(CQZEVT_ADD_TO_MODIFIER, CQZID(3, 200));
}

struct Clock {
    Clock()
    {
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1937);
    }
    ~Clock()
    {
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
    }
};

void BM_ImmediateEvents(benchmark::State& state)
{
    Clock clock;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            PostLocalEvent(NewEvent());
        gEventScheduler.ProcessAll();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ImmediateEvents)->Unit(benchmark::kMillisecond);

void BM_DatedEvents(benchmark::State& state)
{
    Clock clock;
    const CDate first(0, 0, 1836);
    for (auto _ : state) {
        // Dates spread over a century in a scrambled order, many of them shared.
        uint32_t mix = 12345;
        for (int i = 0; i < kEvents; ++i) {
            mix = mix * 1103515245u + 12345u;
            CDate date(first);
            date.AddDays(static_cast<int>((mix >> 8) % 36000));
            ScheduleLocalEvent(NewEvent(), date);
        }
        gEventScheduler.ProcessAll();
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_DatedEvents)->Unit(benchmark::kMillisecond);

// Events processed at once: built, dispatched and deleted.
void BM_ProcessedAtOnce(benchmark::State& state)
{
    Clock clock;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            ProcessLocalEvent(NewEvent());
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ProcessedAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
