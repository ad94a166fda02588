#pragma once

#include "engine/pause.h"
#include "engine/return_type.h"

#include <cstdint>
#include <memory>
#include <string>

class CQZEvent;

// Stand-in for the local player (its hold-the-clock flag, its pause handler, its pause button)
// and for the year-end report, until the main game screen lands.
class CLocalPlayerSeam {
public:
    bool exists = false;             // a local player exists
    bool holdClock = false;          // a modal box holds the clock (the window-pause flag)
    bool yearEndReportShown = false; // the year-end report is on screen
    // Made with the player.
    std::unique_ptr<CQZPauseHandler> pauseHandler;

    // Button 27 of the player's button table: the pause button.
    struct Button {
        bool enabled = true;
        std::string text;
        std::string shortcut;
    };
    Button pauseButton;

    // The pause handler's IsPause; false without one.
    bool IsPause() const { return pauseHandler != nullptr && pauseHandler->IsPause(); }
    // The player's country: the one this machine controls.
    static int32_t GetCountry();
    // Makes the player: it exists and owns a pause handler.
    void Create();
    // The pause handler sees every event first.
    CQZReturnType Update(CQZEvent* event);
};

extern CLocalPlayerSeam gLocalPlayerSeam;
