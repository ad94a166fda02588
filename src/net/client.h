#pragma once

#include "engine/identity.h"

#include <cstdint>

// The game client: the identity BASIC_CLIENT, present on every machine while a game runs. It
// receives the events that every machine applies alike, whoever sent them; above all it turns
// the host's day advance into single days of the calendar.
class CQZClient : public CIdentity {
public:
    // Takes the identity BASIC_CLIENT.
    CQZClient();

    CQZReturnType Update(CQZEvent* event) override;

    // Why the game ended, from the last end-of-game event: 0 a quit, 1 elimination.
    int32_t _nEndReason = 0;
};

// The client of the running game; null when there is none.
extern CQZClient* gpClient;

// The most days one day advance may carry: the host never sends more, so a larger count that
// arrives from the network is cut to it.
inline constexpr int kMaxDaysPerAdvance = 10;
