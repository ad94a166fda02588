/*
 * Holds the console's cheat flags and sets them all to false in the reset stage for values. Four
 * of them are references into gSessionCheats, so a write through them changes the session's own
 * flag.
 */
#include "mapscreen/cheats.h"

#include "engine/player_session.h"
#include "engine/reset.h"

bool& CQZCheats::_isFantasy = gSessionCheats._bFantasy;
bool& CQZCheats::_isNoFOW = gSessionCheats._bNoFOW;
bool CQZCheats::_isShowID = false;
bool CQZCheats::_isTotalControl = false;
bool CQZCheats::_isHandsOff = false;
bool CQZCheats::_isNoLimits = false;
bool& CQZCheats::_isNoRevolts = gSessionCheats._bNoRevolts;
bool CQZCheats::_isNoWar = false;
bool& CQZCheats::_isAcceptDiplo = gSessionCheats._bAcceptDiplo;
bool CQZCheats::_Switches[CQZCheats::kSwitches];

void CQZCheats::Clear()
{
    for (bool& value : _Switches)
        value = false;
    _isFantasy = false;
    _isNoFOW = false;
    _isShowID = false;
    _isTotalControl = false;
    _isHandsOff = false;
    _isNoLimits = false;
    _isNoRevolts = false;
    _isNoWar = false;
    _isAcceptDiplo = false;
}

namespace {
// Constructing this object registers the lambda; Clear itself runs when the reset reaches that
// stage.
const CResetRegistration kResetCheats(ResetStage::kValues, "console switches",
                                      [] { CQZCheats::Clear(); });
} // namespace
