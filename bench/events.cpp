// Events posted and processed per second, through the posting functions and the scheduler,
// immediate and dated, in batches of 100k events, each dispatched to a registered object whose
// handler runs.

#include "engine/date.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kEvents = 100'000;

// The target of every event: an object of the identity registry that counts what it handles.
class CBenchTarget : public CIdentity {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        handled += event->GetType() == CQZEVT_TIMER_TICK_LOOP ? 1 : 0;
        return kHandled;
    }
    int64_t handled = 0;
};

constexpr CQZID kTarget{kFirstDynamicKind, 1};

CQZEvent* NewEvent()
{
    return new CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, kTarget);
}

// The clock for dated events, and the registered target.
struct World {
    World()
    {
        CIdentity::TotalInit(NOID, 0);
        target.Create(kTarget);
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1937);
    }
    ~World()
    {
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
        target.Destroy();
        CIdentity::TotalCleanup();
    }
    // Every event must have reached the handler, or the figure measures nothing.
    void Check(benchmark::State& state) const
    {
        if (target.handled != state.iterations() * kEvents)
            state.SkipWithError("events did not reach their handler");
    }
    CBenchTarget target;
};

void BM_ImmediateEvents(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            PostLocalEvent(NewEvent());
        gEventScheduler.ProcessAll();
    }
    world.Check(state);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ImmediateEvents)->Unit(benchmark::kMillisecond);

void BM_DatedEvents(benchmark::State& state)
{
    World world;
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
    world.Check(state);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_DatedEvents)->Unit(benchmark::kMillisecond);

// Events processed at once: built, dispatched and deleted.
void BM_ProcessedAtOnce(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        for (int i = 0; i < kEvents; ++i)
            ProcessLocalEvent(NewEvent());
    }
    world.Check(state);
    state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ProcessedAtOnce)->Unit(benchmark::kMillisecond);

} // namespace
