#pragma once

// The console switches. Stand-in until the main game screen lands.
class CQZCheats {
public:
    static constexpr int kSwitches = 11;
    // Clears the eleven switches.
    static void Clear();

    static bool _isFantasy;
    // The fog of war is off: every unit shows.
    static bool _isNoFOW;
    // The province and pointer numbers are shown.
    static bool _isShowID;
    static bool _Switches[kSwitches];
};
