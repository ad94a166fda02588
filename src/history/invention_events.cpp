#include "history/invention_events.h"

#include "engine/game.h"
#include "history/game_event.h"

namespace {

CQZGameEvent* EventOf(const CQZID& id)
{
    return id.type == kGameEventKind ? CQZGameEvent::GetEvent(static_cast<int>(id.number))
                                     : nullptr;
}

} // namespace

void ExecuteInventionLocally(const CQZID& id, CQZCountry& country)
{
    CQZGameEvent* event = EventOf(id);
    if (event != nullptr && event->GetChoice(1).IsEmpty())
        event->GetChoice(0).ExecuteLocal(&country);
}

bool InheritInvention(const CQZID& id, CQZCountry& country)
{
    CQZGameEvent* event = EventOf(id);
    if (event == nullptr)
        return false;
    if (CQZGame::IsHost()) {
        CQZCommandList& action = event->GetChoice(0);
        event->_pCurrentCountry = &country;
        event->RandomizeData(action);
        if (event->IsCommandListValid(action))
            action.Execute(&country, nullptr);
    }
    return true;
}
