#pragma once

#include "events/event_template.h"

#include <cstdint>

// The kind of victory that decided the game; the end-of-game page reads 0 as a quit and 1 as
// elimination.
enum TARQVictory : int32_t {
};

struct CQZVictoryEventData : CQZEventData {
    int32_t country; // the winning country
    TARQVictory victory;
};
static_assert(sizeof(CQZVictoryEventData) == 28);

// The game is decided.
class CQZVictoryEvent : public CQZEventTemplate<CQZVictoryEventData> {
public:
    CQZVictoryEvent(CQZEvtType type, const CQZID& target, int32_t country, TARQVictory victory)
        : CQZEventTemplate(type, target)
    {
        GetRecord()->country = country;
        GetRecord()->victory = victory;
    }
    explicit CQZVictoryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
