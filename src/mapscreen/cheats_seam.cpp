#include "mapscreen/cheats_seam.h"

bool CQZCheats::_isFantasy = false;
bool CQZCheats::_Switches[CQZCheats::kSwitches];

void CQZCheats::Clear()
{
    for (bool& value : _Switches)
        value = false;
    _isFantasy = false;
}
