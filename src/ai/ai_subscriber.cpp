#include "ai/ai_subscriber.h"

#include "ai/ai_router.h"
#include "engine/game.h"
#include "events/event.h"
#include "events/int_event.h"
#include "events/posting.h"

#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <new>
#include <vector>

namespace {

// The tick every agent waits for, about two hundred a day: its blocks serve the next ticks.
// It reads and answers like an integer event.
class CAITickEvent final : public CQZEventTemplate<CQZIntData> {
public:
    CAITickEvent(const CQZID& target, int value) : CQZEventTemplate(CQZEVT_AI_TICK, target)
    {
        GetRecord()->value = value;
    }

    static void* operator new(size_t size)
    {
        std::vector<void*>& free = Free();
        if (size != sizeof(CAITickEvent) || free.empty())
            return ::operator new(size);
        void* block = free.back();
        free.pop_back();
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof(CAITickEvent));
        return block;
    }
    static void operator delete(void* block, size_t size)
    {
        if (block == nullptr)
            return;
        if (size != sizeof(CAITickEvent)) {
            ::operator delete(block);
            return;
        }
        // A kept block stays poisoned, so the sanitizer still sees a tick used after it ran.
        ASAN_POISON_MEMORY_REGION(block, sizeof(CAITickEvent));
        Free().push_back(block);
    }

private:
    static std::vector<void*>& Free()
    {
        static auto* free = new std::vector<void*>; // outlives every static object
        return *free;
    }
};

} // namespace

CAISubscriber::~CAISubscriber()
{
    // A listener deleted while still listed must never be called.
    CAIRouter::Forget(this);
}

CQZReturnType CAISubscriber::Update(CQZEvent* event)
{
    if (event == nullptr || event->GetType() != CQZEVT_AI_TICK)
        return kNotHandled;
    if (WantTicks())
        NotifyTick(static_cast<const CQZIntData*>(event->GetData())->value);
    return kHandled;
}

void CAISubscriber::Subscribe(CAINotificationType type, bool front)
{
    CAIRouter::Subscribe(type, this, front);
}

void CAISubscriber::Unsubscribe(CAINotificationType type)
{
    CAIRouter::Unsubscribe(type, this);
}

void CAISubscriber::Tick(int days, int value)
{
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return;
    CDate when = *today;
    when.AddDays(days);
    ScheduleLocalEvent(new CAITickEvent(GetID(), value), when);
}

void CAISubscriber::TotalShutdown()
{
    CAIRouter::TotalShutdown();
}
