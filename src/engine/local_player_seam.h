#pragma once

// Stand-in for what the game clock asks of the local player (its hold-the-clock flag and its
// pause handler) and of the year-end report, until the main game screen and the pause land.
struct CLocalPlayerSeam {
    bool exists = false;             // a local player exists
    bool holdClock = false;          // a modal box holds the clock
    bool paused = false;             // the pause handler's IsPause
    bool yearEndReportShown = false; // the year-end report is on screen
};

extern CLocalPlayerSeam gLocalPlayerSeam;
