/*
 * Keeps a harbour's fleet list in arrival order, without duplicates.
 */
#include "world/port.h"

#include "military/unit.h"

void CQZPort::Enter(CQZUnit* unit)
{
    if (unit == nullptr || _Fleets.Contains(unit))
        return;
    _Fleets.Append(unit);
}
