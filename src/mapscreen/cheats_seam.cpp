/*
 * Holds the console switches as plain flags of their own and sets them all to false in the reset
 * stage for values, through the registration below.
 */
#include "mapscreen/cheats_seam.h"

#include "engine/reset.h"

bool CQZCheats::_isFantasy = false;
bool CQZCheats::_isNoFOW = false;
bool CQZCheats::_isShowID = false;
bool CQZCheats::_Switches[CQZCheats::kSwitches];

void CQZCheats::Clear()
{
    for (bool& value : _Switches)
        value = false;
    _isFantasy = false;
    _isNoFOW = false;
    _isShowID = false;
}

namespace {
const CResetRegistration kResetCheats(ResetStage::kValues, "console switches",
                                      [] { CQZCheats::Clear(); });
} // namespace
