/*
 * Applies events to the running game on this machine: a day advance becomes single days on
 * gpTimer, the end of the game stops the timer and keeps the reason, and pings and executed events
 * are passed on. Update reads a record only through RecordOf, so a short one changes nothing. It
 * answers kNotHandled whatever it did with the event.
 */
#include "net/client.h"

#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_holders.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/timer_event.h"
#include "events/victory_event.h"
#include "history/game_event_server.h"
#include "net/network.h"

#include <algorithm>

CQZClient* gpClient = nullptr;

namespace {
const CResetRegistration kResetClient(ResetStage::kObjects, "client", [] {
    delete gpClient;
    gpClient = nullptr;
});
}

namespace {

// The record of an event of a given code may still be too short (a received or malformed
// event): its fields are read only when the whole record is there.
template <class Data>
const Data* RecordOf(CQZEvent* event)
{
    if (event->GetDataSize() < sizeof(Data))
        return nullptr;
    return static_cast<const Data*>(event->GetData());
}

void AdvanceDays(int days)
{
    if (gpTimer == nullptr)
        return;
    // A count of 25 runs 10 days; zero or a negative count runs none.
    days = std::min(days, kMaxDaysPerAdvance);
    for (int day = 0; day < days; ++day) {
        gpTimer->HandleAddDays(1);
        // The date is read after HandleAddDays, so each day's event carries the date that day has
        // reached.
        ProcessLocalEvent(new CQZTimerEvent(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date));
    }
}

} // namespace

CQZClient::CQZClient()
{
    Create(BASIC_CLIENT);
}

CQZReturnType CQZClient::Update(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_EXECUTE_EVENT:
        if (gGlobal._pGameEventServer != nullptr)
            gGlobal._pGameEventServer->Update(event);
        break;
    case CQZEVT_GAME_DECIDED:
        if (const auto* record = RecordOf<CQZVictoryEventData>(event)) {
            if (gpTimer != nullptr)
                gpTimer->_bRunning = false;
            // The end box is a hook that may be unset; the reason is stored either way.
            if (gEventHolders.openEndBox != nullptr)
                gEventHolders.openEndBox(record->country, record->victory);
            _nEndReason = record->victory;
        }
        break;
    case CQZEVT_TIMER_DATE:
        if (const auto* record = RecordOf<CQZIntData>(event))
            AdvanceDays(record->value);
        break;
    case CQZEVT_PING:
        if (const auto* record = RecordOf<CQZIntData>(event))
            CNetwork::HandlePing(record->value);
        break;
    default:
        break;
    }
    return kNotHandled;
}
