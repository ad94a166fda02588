#include "events/event.h"

#include "ai/ai.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/object.h"
#include "engine/object_list.h"
#include "engine/program_state.h"
#include "engine/server.h"
#include "engine/static_object.h"
#include "engine/timer.h"
#include "events/event_holders.h"
#include "events/scheduler.h"
#include "military/diplomacy.h"
#include "net/client.h"
#include "net/network.h"
#include "world/province.h"

namespace {

// An absent handler does not handle the event.
CQZReturnType Offer(CEventHolders::Handler handler, CQZEvent* event)
{
    return handler != nullptr ? handler(event) : kNotHandled;
}

// Events for all while a game runs. Sets `finished` when the dispatch ends before its last
// step (the game-start work then does not run).
CQZReturnType DispatchToAllInGame(CQZEvent* event, bool& finished)
{
    finished = true;
    if (const CQZReturnType answer = Offer(gEventHolders.options, event); answer != kNotHandled)
        return answer;
    if (event->GetType() == CQZEVT_GAME_WINNER)
        return Offer(gEventHolders.player, event);

    if (gpTimer != nullptr)
        gpTimer->Update(event);
    if (gpGame != nullptr)
        gpGame->Update(event);
    if (gpServer != nullptr)
        gpServer->Update(event);
    if (CNetwork::pDP != nullptr && CNetwork::pDP->Update(event) == 3)
        return kHandled;

    CQZReturnType result = kNotHandled;
    // The game's built flag: the pass that builds a game goes on to process the game's first
    // events, its start among them, before any pass has set gWait. Where no game object exists
    // (a world driven without one) gWait stands for it.
    if ((gpGame != nullptr && gpGame->IsBuilt()) || gWait) {
        // The provinces come first, then the map's own handling, unless a province ended the
        // event.
        bool ended = false;
        if (CProvince::_pRecords != nullptr) {
            for (int n = 0; n < kProvinceCount && !ended; ++n)
                ended = CProvince::_pRecords[n].Update(event) == 3;
        }
        if (!ended)
            Offer(gEventHolders.map, event);
        gGlobal.Update(event);
        result = Offer(gEventHolders.interface, event);
        if (result == kNotHandled && gpGameQ != nullptr)
            result = gpGameQ->Update(event);
    }

    if (event->GetType() == CQZEVT_START_GAME_TIMER && gpTimer != nullptr &&
        gpTimer->IsInstalled()) {
        if (gpGame != nullptr)
            gpGame->_isInitialising = false;
        gpTimer->RestartTimer();
        return kHandled;
    }
    finished = false;
    return result;
}

CQZReturnType DispatchToAllOutsideGame(CQZEvent* event)
{
    if (const CQZReturnType answer = Offer(gEventHolders.options, event); answer != kNotHandled)
        return answer;
    return Offer(gEventHolders.frontEnd, event);
}

// A kill event deletes the object it reaches.
template <class Object>
CQZReturnType Deliver(CQZEvent* event, Object* object)
{
    if (event->GetType() == CQZEVT_KILL) {
        delete object;
        return kHandled;
    }
    return event->UpdateObject(object);
}

CQZReturnType DispatchByIdentity(CQZEvent* event, const CQZID& target)
{
    if (target.type == kClientKind || target == EVENT_SERVER)
        return gpClient != nullptr ? event->UpdateObject(static_cast<CIdentity*>(gpClient))
                                   : kNotHandled;

    if (target.type == kProvinceKind) {
        CIdentity* province = CIdentity::GetObjectFromID(target);
        return province != nullptr ? event->UpdateObject(province) : kNotHandled;
    }

    if (target.type == kGameEventKind) {
        // Scripted events are named objects first and identities second.
        auto* object = dynamic_cast<CQZObj*>(CIdentity::GetObjectFromID(target));
        return object != nullptr ? object->Update(event) : kNotHandled;
    }

    if (target.type < kFirstDynamicKind) {
        CQZStaticObject* object = CQZStaticObject::GetObjectFromID(StaticID(target));
        return object != nullptr ? event->UpdateObject(object) : kNotHandled;
    }

    if (CQZDynamicObject* object = CQZDynamicObject::GetObjectFromID(DynamicID(target)))
        return Deliver(event, object);
    if (CIdentity* object = CIdentity::GetObjectFromID(target))
        return Deliver(event, object);
    return kNotHandled;
}

// At the start of a game every machine sets the relation flags; on the host the computer
// opponents, started by their countries, hear of the wars already running.
void OnGameStarted()
{
    CQZDipRelation::SetFlags();
    if (CQZGame::IsHost())
        CQZAI::OnGameStarted();
}

} // namespace

CQZReturnType CQZEvent::Process()
{
    const CQZID target = GetTarget();
    if (target == NOID)
        return kNotHandled;

    if (_bSendToNetwork)
        gEventScheduler.AddExternalCopy(this);
    if (!_bProcessLocally)
        return kNotHandled;

    CQZReturnType result;
    if (target == ALLID) {
        if (CQZGame::InGame()) {
            bool finished = false;
            result = DispatchToAllInGame(this, finished);
            if (finished)
                return result;
        } else {
            result = DispatchToAllOutsideGame(this);
        }
    } else {
        result = DispatchByIdentity(this, target);
    }

    if (GetType() == CQZEVT_GAME_STARTED)
        OnGameStarted();
    return result;
}
