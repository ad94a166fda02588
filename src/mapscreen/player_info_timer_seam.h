#pragma once

#include "ui/drawable.h"

#include <cstdint>
#include <string>

// Stand-in for the on-map countdown marker until the main game screen lands: a countdown of
// the game timer's real ticks, 70 to the second, and its text.
class CPlayerInfoTimer : public CDrawable {
public:
    CPlayerInfoTimer(int seconds, const char* text);

    // 1 once the tick count has reached the end, else 0.
    CQZReturnType Update(CQZEvent* event) override;
    bool IsExpired() const;
    int GetSecondsLeft() const;

private:
    int32_t _nEnd;
    std::string _sText;
};
