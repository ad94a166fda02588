#include "ai/ai_subscriber.h"

#include "ai/ai_router.h"
#include "engine/game.h"
#include "events/event.h"
#include "events/int_event.h"
#include "events/kept_event.h"
#include "events/posting.h"

namespace {

// The tick every agent waits for, about two hundred a day: its blocks serve the next ticks.
// It reads and answers like an integer event.
class CAITickRecord : public CQZEventTemplate<CQZIntData> {
public:
    CAITickRecord(const CQZID& target, int value) : CQZEventTemplate(CQZEVT_AI_TICK, target)
    {
        GetRecord()->value = value;
    }
};
using CAITickEvent = CKeptEvent<CAITickRecord>;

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
