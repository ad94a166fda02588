#pragma once

#include "engine/timer.h"
#include "ui/drawable.h"

#include <cstdint>
#include <memory>

class CQZPlayer;
class CPlayerInfoTimer;
class CWindow;

// The local machine's pause: a pause is asked for with event 159 and lifted with 160; in a
// session only the pausing player may lift it during its first 30 seconds, and that player's
// right to pause comes back five game years later with 161.
class CQZPauseHandler : public CDrawable {
public:
    explicit CQZPauseHandler(CQZPlayer* owner);
    ~CQZPauseHandler() override;

    bool IsPause() const { return _bPaused; }
    // 0 not handled, 3 handled.
    CQZReturnType Update(CQZEvent* event) override;
    CQZReturnType UpdatePause(CQZEvent* event);
    int Draw(CQZDrawType drawType) override;

    int32_t _nPauser = 0;
    // The clock's hold: a restart leaves the clock stopped while it is set.
    bool& _bPaused = gClockHolds.paused;
    bool _bCountdownOver = false;
    bool _bPauseRight = true;
    bool _bWaiting = true;
    char _szText[256] = {};
    // The text is the one the year-end report shows, not the player's pause.
    bool _bReportText = false;
    CQZPlayer* _pOwner;
    std::unique_ptr<CPlayerInfoTimer> _pCountdown;
    std::unique_ptr<CWindow> _pWindow;

private:
    void SetText(const char* key, int seconds = -1);
    // The owner's pause button: enabled (when asked) and given its two texts.
    void SetPauseButton(bool enable, const char* text, const char* shortcut);
    bool WindowPause() const;
};
