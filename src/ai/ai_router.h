#pragma once

#include "ai/ai_subscriber.h"

#include <array>
#include <list>
#include <type_traits>
#include <vector>

class CAIAgent;
class CQZOwnerArea;
class CQZUnit;

// Tells the computer opponents what happens in the world: the code that changes the world calls
// it at the moment of the change, and it calls the handler on every subscriber of the kind (for
// a unit, on the unit's own agent first). It does nothing except on the host.
class CAIRouter {
public:
    static void Subscribe(CAINotificationType type, CAISubscriber* subscriber, bool front);
    // Empties the subscriber's first entry; the walk that passes it erases it.
    static void Unsubscribe(CAINotificationType type, CAISubscriber* subscriber);
    // Empties every subscriber's entries of every kind.
    static void Forget(CAISubscriber* subscriber);
    static bool TotalShutdown();

    template <typename... Params, typename... Args>
    static void Notify(CAINotificationType type, void (CAISubscriber::*handler)(Params...),
                       Args&&... args)
    {
        if (!IsActive())
            return;
        Walk(type, [&](CAISubscriber& subscriber) { (subscriber.*handler)(args...); });
    }
    static void Notify(CAINotificationType type, void (CAISubscriber::*handler)(CQZLandUnit&),
                       CQZLandUnit& army);
    static void Notify(CAINotificationType type, void (CAISubscriber::*handler)(CQZNavalUnit&),
                       CQZNavalUnit& fleet);

    // --- the senders ---
    static void NotifyArmyMoved(CQZLandUnit& army);
    static void NotifyFleetMoved(CQZNavalUnit& fleet);
    static void NotifyArmyStopped(CQZLandUnit& army);
    static void NotifyFleetStopped(CQZNavalUnit& fleet);
    // The unit's agent takes it first; without one, a running king of its AI owner.
    static void NotifyArmyCreated(CQZLandUnit& army);
    static void NotifyFleetCreated(CQZNavalUnit& fleet);
    // The unit's agent lets it go and does not hear of the deletion.
    static void NotifyArmyDeleted(CQZLandUnit& army);
    static void NotifyFleetDeleted(CQZNavalUnit& fleet);
    // The unit passes to another country: its agent lets it go, as at a deletion, and nobody
    // hears of it. Called while the unit is still its old country's.
    static void NotifyUnitChangedOwner(CQZUnit& unit);
    static void NotifyArmyInCombat(CQZLandUnit& army);
    static void NotifyFleetInCombat(CQZNavalUnit& fleet);
    static void NotifyArmyFinishedCombat(CQZLandUnit& army);
    static void NotifyFleetFinishedCombat(CQZNavalUnit& fleet);
    // The first result of a battle its attacker did not win gives the province back to the king
    // of an AI owner.
    static void NotifyBattleResult(CQZCountryID country, CQZCombat& combat,
                                   QZBattleResultType result, bool first);
    static void NotifyPeace(CQZCountry& first, CQZCountry& second);
    static void NotifyWar(CQZCountry& first, CQZCountry& second);
    // The country is the previous controller.
    static void NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province);
    // The country is the previous owner.
    static void NotifyProvinceOwnerChanged(CQZCountry* previous, CProvince& province);
    static void NotifyRevoltOccurred(CProvince& province);
    static void NotifyJoinAlliance(CQZCountry& country, CQZAlliance& alliance);
    static void NotifyLeftAlliance(CQZCountry& country, CQZAlliance& alliance);
    static void NotifyLeaderArrived(CQZCountry& country, CQZLeaderType type);

    // --- owner areas: only land areas reach the kings ---
    static void NotifyAreaNeighborAdded(CQZOwnerArea* area, CQZOwnerArea* other);
    static void NotifyAreaNeighborRemoved(CQZOwnerArea* area, CQZOwnerArea* other);
    static void NotifyAreaRemoved(CQZOwnerArea* area);

    // The area notices are kept in order while a test switches it on.
    enum AreaNoticeKind {
        kNeighborAdded,
        kNeighborRemoved,
        kAreaRemoved
    };
    struct AreaNotice {
        AreaNoticeKind kind;
        const CQZOwnerArea* area;
        const CQZOwnerArea* other;
    };
    static bool _bRecordAreaNotices;
    static std::vector<AreaNotice> _AreaNotices;

    // The king of a computer country, null for another country or before the king exists.
    static CAIAgent* (*_pKingOf)(CQZCountry& country);
    // For every running war, each country of one side with each of the other: the wars a
    // game already holds, told once the kings have started.
    static void NotifyRunningWars();
    // The country's relation to us says war (neither of them nobody, nor the same).
    static bool IsAtWarWith(int country, int us);

    // The listeners of each kind, front first; an empty entry waits for the walk to erase it.
    static std::array<std::list<CAISubscriber*>, kAINotificationTypes> _SubscriberList;

private:
    static bool IsActive();
    template <typename Call>
    static void Walk(CAINotificationType type, Call&& call);
    static void WalkList(CAINotificationType type, void (*call)(CAISubscriber&, void*),
                         void* context);
};

template <typename Call>
void CAIRouter::Walk(CAINotificationType type, Call&& call)
{
    using Stored = std::remove_reference_t<Call>;
    WalkList(
        type,
        [](CAISubscriber& subscriber, void* context) {
            (*static_cast<Stored*>(context))(subscriber);
        },
        &call);
}
