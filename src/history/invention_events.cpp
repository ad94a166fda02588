#include "history/invention_events.h"

#include "engine/game.h"
#include "history/game_event.h"

namespace {

CQZGameEvent* EventOf(const CQZID& id)
{
    return id.type == kGameEventKind ? CQZGameEvent::GetEvent(static_cast<int>(id.number))
                                     : nullptr;
}

// Commands borrowed from an action, which keeps them.
class CBorrowedCommands : public CQZCommandList {
public:
    ~CBorrowedCommands() override { RemoveAll(); }
};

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
        // Only the host draws here: what an earlier event left must not steer the picks, and
        // the action keeps every command so that the clients' copy keeps its length.
        CQZGameEvent::ForgetRandomPicks();
        event->RandomizeData(action);
        CBorrowedCommands applicable;
        if (event->IsCommandListValid(action, applicable))
            applicable.Execute(&country, nullptr);
    }
    return true;
}
