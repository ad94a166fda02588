#include "mapscreen/map_base.h"
#include "world/province.h"

// Drawing reads the province and changes nothing of the game: what a machine draws never
// decides what happens on it.

// (No fog of war sets the provinces' viewable flag yet: every shown province draws its units.)
int CProvince::Draw(int type)
{
    if (HasPort())
        _pPort->_Fleets.Draw(type, false);
    _Units.Draw(type, false);
    return 0;
}

void CProvince::DrawStatic(int type, const CRect&)
{
    if (CGameMapBase::MapMode.coding != 0)
        _Constructions.Draw(type);
}
