#include "events/event_factory.h"

#include "engine/edition.h"
#include "events/event_classes_country.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/timer_event.h"
#include "events/victory_event.h"
#include "platform/win32/critical_section.h"

#include <cstdio>
#include <iterator>

namespace {

// The two kinds of code that have no network class (event_table.h).
struct NoNetworkSupport;
struct UnknownToFactory;

using Builder = CQZEvent* (*)(CQZNetEvent*);

template <class Class>
CQZEvent* Build(CQZNetEvent* received)
{
    return new Class(received);
}

// The colony claim goes to the investment server; its execution, to the claiming country,
// carries one province number where the claim has its first field.
template <>
CQZEvent* Build<CQZColonyEvent>(CQZNetEvent* received)
{
    if (received->GetTarget().type == INVESTMENT_SERVER.type)
        return new CQZColonyEvent(received);
    return new CQZProvEvent(received);
}

template <class Class>
constexpr Builder BuilderOf()
{
    return &Build<Class>;
}
template <>
constexpr Builder BuilderOf<NoNetworkSupport>()
{
    return nullptr;
}
template <>
constexpr Builder BuilderOf<UnknownToFactory>()
{
    return nullptr;
}

constexpr int32_t kRailroadRequestCode = 293;

#define QZ_BUILDER_ROW(code, name, network, ...) BuilderOf<network>(),
constexpr Builder kBuilders[] = {QZ_EVENT_TABLE(QZ_BUILDER_ROW)};
#undef QZ_BUILDER_ROW
static_assert(std::size(kBuilders) == kLastEventType + 1);

// The class that the table gives for the code, built from the received copy; null for a code
// that has none.
CQZEvent* BuildNetworkClass(int32_t code, CQZNetEvent* received)
{
    if (code < 0 || code > kLastEventType || kBuilders[code] == nullptr)
        return nullptr;
    // The base edition's railroad request carries one flag.
    if (code == kRailroadRequestCode && edition::kRailroadRequestFlags == 1)
        return new CQZIntBoolEvent(received);
    return kBuilders[code](received);
}

} // namespace

CQZEvent* HandleNetEvents(CQZNetEvent* received)
{
    if (received == nullptr)
        return nullptr;
    Windows::EnterCriticalSection(&_NetLogMutex);
    const int32_t code = received->GetType();
    CQZEvent* event = BuildNetworkClass(code, received);
    Windows::LeaveCriticalSection(&_NetLogMutex);
    if (event == nullptr) {
        // A peer must not be able to stop this machine: the event is dropped.
        std::fprintf(stderr,
                     "Bad event type received in CDirectPlay::HandleNetEvents(): event %d has "
                     "no network support, dropped\n",
                     code);
    }
    return event;
}
