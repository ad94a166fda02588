#include "world/port.h"

#include "engine/local_player_seam.h"
#include "military/unit.h"

void CQZPort::Enter(CQZUnit* unit)
{
    if (unit == nullptr || _Fleets.Contains(unit))
        return;
    if (unit->_nOwner == CLocalPlayerSeam::GetCountry())
        _Fleets.Insert(unit);
    else
        _Fleets.Append(unit);
}
