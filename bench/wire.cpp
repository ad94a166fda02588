// Pack and unpack round trips: an event's network copy packed into a message, the message
// unpacked and the event rebuilt by the factory, as sender and receiver do for every event.
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_variable.h"
#include "events/event_factory.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/net_packing.h"
#include "platform/dplay/message_buffer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Measures what one event costs to send and receive, for four kinds of event of different shape.
// The benchmarks below only build an event and pass it to RoundTrip, which reuses it in every pass
// and leaves it with the caller. Inside a pass the order is fixed: EndWriting closes the message
// before its bytes are read, and the unpacked data lives in flat for as long as received is used.
// The event that HandleNetEvents returns belongs to the pass and is deleted at its end.
void RoundTrip(benchmark::State& state, CQZEvent& event)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        CQZNetEvent copy(&event);
        MessageBuffer buffer;
        PackNetEvent(buffer, copy.GetNetData());
        buffer.EndWriting();
        NetEventDataPtr flat = Windows::UnpackNetEvent(buffer.GetData(), buffer.GetSize());
        CQZNetEvent received(flat.get());
        std::unique_ptr<CQZEvent> rebuilt(HandleNetEvents(&received));
        benchmark::DoNotOptimize(rebuilt.get());
        // Sizes are added up pass by pass, and a message counts once although it is both packed
        // and unpacked.
        bytes += buffer.GetSize();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_RoundTripDayAdvance(benchmark::State& state)
{
    CQZIntEvent event(CQZEVT_TIMER_DATE, BASIC_CLIENT, 3);
    RoundTrip(state, event);
}
BENCHMARK(BM_RoundTripDayAdvance);

void BM_RoundTripWarDeclaration(benchmark::State& state)
{
    CQZWarEvent event(CQZEVT_EXEC_SETUP_WAR, CQZID(3, 5), DynamicID(4712, 1), DynamicID(4712, 2),
                      DynamicID(4712, 3), 5, 6, false);
    RoundTrip(state, event);
}
BENCHMARK(BM_RoundTripWarDeclaration);

void BM_RoundTripDiplomaticAction(benchmark::State& state)
{
    // One array of five serves all six list arguments.
    const int values[5] = {1, 2, 3, 4, 5};
    CQZDiplomaticEvent event(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER,
                             static_cast<TARQDiplomacyAction>(1), static_cast<TARQDiplomacyType>(2),
                             3, 4, 1.0f, 2.0f, values, values, values, values, values, values);
    RoundTrip(state, event);
}
BENCHMARK(BM_RoundTripDiplomaticAction);

void BM_RoundTripChatLine(benchmark::State& state)
{
    // 64 characters give the message a text of fixed length, so its size is the same in each pass.
    const std::string text(64, 'c');
    CQZChatEvent event(text.c_str(), 1, ALLFRONTENDS);
    RoundTrip(state, event);
}
BENCHMARK(BM_RoundTripChatLine);

} // namespace
