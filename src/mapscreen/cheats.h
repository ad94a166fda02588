#pragma once

// The console switches.
class CQZCheats {
public:
    static constexpr int kSwitches = 11;
    // Clears the eleven switches.
    static void Clear();

    // Those the game computes with are the session's (engine/player_session.h).
    static bool& _isFantasy;
    static bool& _isNoFOW;
    // The province and pointer numbers are shown.
    static bool _isShowID;
    // The console's switches: every country obeys the player; the player plays no part; no
    // troop limits; no revolts; the computer declares no war and accepts every proposal.
    static bool _isTotalControl;
    static bool _isHandsOff;
    static bool _isNoLimits;
    static bool& _isNoRevolts;
    static bool _isNoWar;
    static bool& _isAcceptDiplo;
    static bool _Switches[kSwitches];
};
