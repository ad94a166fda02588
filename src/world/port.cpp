#include "world/port.h"

#include "mapscreen/player.h"
#include "military/unit.h"

void CQZPort::Enter(CQZUnit* unit)
{
    if (unit == nullptr || _Fleets.Contains(unit))
        return;
    if (unit->_nOwner == GetLocalPlayerCountry())
        _Fleets.Insert(unit);
    else
        _Fleets.Append(unit);
}
