/*
 * Passes a fall-back order on to the unit itself, ignoring a null unit.
 */
#include "military/combat_retreat_seam.h"

#include "military/unit.h"

void RetreatFromBattle(CQZUnit* unit, int province)
{
    if (unit != nullptr)
        unit->Retreat(province);
}
