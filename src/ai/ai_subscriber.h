#pragma once

#include "engine/identity.h"
#include "events/event_arg_types.h"

#include <cstdint>

class CProvince;
class CQZAlliance;
class CQZCombat;
class CQZCountry;
class CQZEvent;
class CQZLandUnit;
class CQZNavalUnit;
class CQZOwnerArea;
enum QZBattleResultType : int32_t;

// A leader's category as the leader table keeps it.
enum CQZLeaderType : int32_t {
};

// What the router can tell a subscriber; each kind has its own list of listeners.
enum CAINotificationType : int32_t {
    kAINotifyArmyMoved = 0,
    kAINotifyFleetMoved = 1,
    kAINotifyArmyStopped = 2,
    kAINotifyFleetStopped = 3,
    kAINotifyArmyCreated = 4,
    kAINotifyFleetCreated = 5,
    kAINotifyArmyDeleted = 6,
    kAINotifyFleetDeleted = 7,
    kAINotifyArmyConstructionCancelled = 8,
    kAINotifyFleetConstructionCancelled = 9,
    kAINotifyArmyInCombat = 10,
    kAINotifyFleetInCombat = 11,
    kAINotifyArmyFinishedCombat = 12,
    kAINotifyFleetFinishedCombat = 13,
    kAINotifyBattleResult = 14,
    kAINotifyPeace = 15,
    kAINotifyWar = 16,
    kAINotifyHostileMovement = 17,
    kAINotifyProvinceControllerChanged = 18,
    kAINotifyProvinceOwnerChanged = 19,
    kAINotifyRevoltOccurred = 20,
    kAINotifyCBRecieved = 21,
    kAINotifyJoinAlliance = 22,
    kAINotifyLeftAlliance = 23,
    kAINotifyRoyalMarriage = 24,
    kAINotifyRoyalMarriageCancelled = 25,
    kAINotifyVassalization = 26,
    kAINotifyVassalizationCancelled = 27,
    kAINotifyLeaderArrived = 28,
    kAINotifyConvoyAttacked = 29,
};
inline constexpr int kAINotificationTypes = 30;
static_assert(kAINotificationTypes <= 32, "a subscriber keeps its kinds in 32 bits");

// The receiving end of the router's notifications and of the AI tick. Every notification is
// empty here; listeners override what they subscribe to.
class CAISubscriber : public CIdentity {
public:
    CAISubscriber() = default;
    ~CAISubscriber() override;

    // The tick (157) goes to NotifyTick while WantTicks holds and is consumed either way (3);
    // any other event is not the subscriber's (0).
    CQZReturnType Update(CQZEvent* event) override;
    virtual bool WantTicks() { return true; }
    virtual void NotifyTick(int) {}

    virtual void NotifyArmyMoved(CQZLandUnit&) {}
    virtual void NotifyFleetMoved(CQZNavalUnit&) {}
    virtual void NotifyArmyStopped(CQZLandUnit&) {}
    virtual void NotifyFleetStopped(CQZNavalUnit&) {}
    virtual void NotifyArmyCreated(CQZLandUnit&) {}
    virtual void NotifyFleetCreated(CQZNavalUnit&) {}
    virtual void NotifyArmyDeleted(CQZLandUnit&) {}
    virtual void NotifyFleetDeleted(CQZNavalUnit&) {}
    virtual void NotifyArmyConstructionCancelled(CQZLandUnit&) {}
    virtual void NotifyFleetConstructionCancelled(CQZNavalUnit&) {}
    virtual void NotifyArmyInCombat(CQZLandUnit&) {}
    virtual void NotifyFleetInCombat(CQZNavalUnit&) {}
    virtual void NotifyArmyFinishedCombat(CQZLandUnit&) {}
    virtual void NotifyFleetFinishedCombat(CQZNavalUnit&) {}
    virtual void NotifyBattleResult(CQZCountryID, CQZCombat&, QZBattleResultType) {}
    virtual void NotifyHostileMovement(CQZCountry&, CQZCountry&, CProvince&, float) {}
    virtual void NotifyProvinceControllerChanged(CQZCountry&, CProvince&) {}
    virtual void NotifyProvinceOwnerChanged(CQZCountry*, CProvince&) {}
    virtual void NotifyRevoltOccurred(CProvince&) {}
    virtual void NotifyConvoyAttacked(CQZCountry*, CProvince&) {}
    virtual void NotifyCBRecieved(CQZCountry&, CQZCountry&) {}
    virtual void NotifyPeace(CQZCountry&, CQZCountry&) {}
    virtual void NotifyWar(CQZCountry&, CQZCountry&) {}
    virtual void NotifyJoinAlliance(CQZCountry&, CQZAlliance&) {}
    virtual void NotifyLeftAlliance(CQZCountry&, CQZAlliance&) {}
    virtual void NotifyRoyalMarriage(CQZCountry&, CQZCountry&) {}
    virtual void NotifyRoyalMarriageCancelled(CQZCountry&, CQZCountry&) {}
    virtual void NotifyVassalization(CQZCountry&, CQZCountry&) {}
    virtual void NotifyVassalizationCancelled(CQZCountry&, CQZCountry&) {}
    virtual void NotifyLeaderArrived(CQZCountry&, CQZLeaderType) {}

    // Listens to the kind; at the front of its listeners when front is set.
    void Subscribe(CAINotificationType type, bool front);
    void Unsubscribe(CAINotificationType type);
    // Schedules the tick (157) carrying the value to this subscriber, on this machine only,
    // that many days from today.
    void Tick(int days, int value);

    // Empties the router.
    static void TotalShutdown();

    // The kinds it may still stand in, one bit each: the router's lists Forget must look at.
    uint32_t _nListedKinds = 0;
    // The kinds it was entered for more than once: one Unsubscribe leaves it listed.
    uint32_t _nListedTwice = 0;
    // Set, before it subscribes, when a fleet's move is nothing to it unless the fleet's owner
    // is at war with this country, so that the router need not tell it.
    int _nFleetMovesEnemyOf = 0;
    // Set when an army's move into a province outside this area is nothing to it, so that the
    // router need not tell it.
    const CQZOwnerArea* _pArmyMovesArea = nullptr;
};
