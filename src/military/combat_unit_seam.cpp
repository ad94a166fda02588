/*
 * Links units to their battles and rules on who may fight whom, from the state of both units and
 * the first one's view of the other's country.
 */
#include "military/combat_unit_seam.h"

#include "country/country.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/unit.h"

void UnitCombatStarted(CQZUnit* unit, CQZCombat* combat, bool attacker)
{
    if (unit == nullptr || combat == nullptr)
        return;
    unit->CombatStarted(combat->GetID(), attacker);
    unit->_pBattle = combat;
}

void UnitCombatEnded(CQZUnit* unit, CQZCombat* combat)
{
    // An end from a battle the unit is no longer in is ignored, so it cannot disturb the one it
    // fights now.
    if (unit == nullptr || combat == nullptr || unit->_pBattle != combat)
        return;
    unit->CombatEnded(combat->GetID());
}

// Not symmetric: only the first unit must have divisions and only its country's relations are
// asked, so swapping the two can change the answer.
bool IsValidOpponent(const CQZUnit* unit, const CQZUnit* other)
{
    if (unit == nullptr || other == nullptr || unit == other || unit->_nOwner == other->_nOwner)
        return false;
    if (unit->_bDeleting || other->_bDeleting || unit->_Divisions.IsEmpty())
        return false;
    if (unit->_bRetreating || other->_bRetreating)
        return false;
    if (unit->isLandUnit() != other->isLandUnit())
        return false;
    if (CQZCountry* owner = CountryOf(unit->_nOwner);
        owner != nullptr && other->_nOwner >= 0 && other->_nOwner < kCountryCount &&
        owner->GetRelation(other->_nOwner)._bCoBelligerent)
        return false;
    return unit->IsEnemy(other);
}

bool IsValidOpponent(const CQZUnitList& list, const CQZUnit* unit)
{
    if (unit == nullptr || list.IsEmpty())
        return false;
    for (const CQZUnit* member : list) {
        if (!IsValidOpponent(member, unit))
            return false;
    }
    return true;
}

bool CheckForRetreat(const CQZUnit*)
{
    return false;
}
