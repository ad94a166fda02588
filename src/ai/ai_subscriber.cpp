#include "ai/ai_subscriber.h"

#include "ai/ai_router.h"
#include "engine/game.h"
#include "events/event.h"
#include "events/int_event.h"
#include "events/posting.h"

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
        NotifyTick(static_cast<CQZIntEvent*>(event)->GetValue());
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
    ScheduleLocalEvent(new CQZIntEvent(CQZEVT_AI_TICK, GetID(), value), when);
}

void CAISubscriber::TotalShutdown()
{
    CAIRouter::TotalShutdown();
}
