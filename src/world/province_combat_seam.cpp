/*
 * Turns battle and fort-damage events into changes of a province: a create event builds a land or
 * naval combat and appends it to the province's list, a delete event finds it by id, runs its end
 * handler and frees it. The list owns its combats, so each path that takes one out also deletes
 * it. The end-of-game teardown drains the same list in the same order of steps.
 */
#include "world/province_combat_seam.h"

#include "events/event_classes_military.h"
#include "military/combat.h"
#include "world/province.h"

#include <algorithm>

CQZCombat* CProvince::CombatStarted(const CDate& date, int type, const DynamicID& id)
{
    // An id that already names a live object gets no second combat, so a repeated create event
    // leaves the list as it was.
    if (CQZDynamicObject::GetObjectFromID(id) != nullptr)
        return nullptr;
    CQZCombat* combat = nullptr;
    if (type == kLandCombat)
        combat = new CQZLandCombat(this, id);
    else if (type == kNavalCombat)
        combat = new CQZNavalCombat(this, id);
    else
        return nullptr;
    combat->_StartDate = date;
    _Combats.Append(combat);
    return combat;
}

void CProvince::CombatEnded(const CDate&, int, const DynamicID& id)
{
    for (CQZCombat* combat : _Combats) {
        if (combat->GetID() == id) {
            // Unlinked before its end handler runs, so the province no longer lists the battle by
            // then. The return below matters too: the loop must not go on over a list that has
            // just changed.
            _Combats.Remove(combat);
            combat->HandleCombatEnded();
            delete combat;
            return;
        }
    }
}

CQZReturnType HandleCombatEvent(CProvince& province, CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_COMBAT_CREATE:
    case CQZEVT_COMBAT_DELETE: {
        auto* e = dynamic_cast<CQZCombatEvent*>(event);
        if (e == nullptr)
            return 0;
        const CQZCombatEventData* r = e->GetRecord();
        const CDate date = r->date32.Get();
        if (event->GetType() == CQZEVT_COMBAT_CREATE)
            province.CombatStarted(date, r->int20, DynamicID(r->id24));
        else
            province.CombatEnded(date, r->int20, DynamicID(r->id24));
        return 3;
    }
    case CQZEVT_FORTRESS_DAMAGE: {
        auto* e = dynamic_cast<CQZFortressEvent*>(event);
        if (e == nullptr)
            return 0;
        const CQZFortressEventData* r = e->GetRecord();
        // Negative damage counts as 0 and the level stops at 0: level 3 with damage 5 gives 0,
        // with damage -2 it stays 3.
        province._nLandFortressLevel =
            std::max(0, province._nLandFortressLevel - std::max(0, r->int20));
        province._nCoastalFortressLevel =
            std::max(0, province._nCoastalFortressLevel - std::max(0, r->int24));
        return 3;
    }
    default:
        return 0;
    }
}

void DeleteCombats(CProvince& province)
{
    while (!province._Combats.IsEmpty()) {
        CQZCombat* combat = *province._Combats.Head();
        province._Combats.Remove(combat);
        combat->HandleCombatEnded();
        delete combat;
    }
}
