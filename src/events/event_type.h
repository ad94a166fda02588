#pragma once

#include <cstdint>

// The type code of an event: the first field of every event record and part of the wire
// format, so the numbers never change. Valid codes run from 0 to 458; a code read from the
// network may be anything, which the 32-bit underlying type can hold.
//
// Only the codes the engine core itself builds or looks at are named here; the catalogue of
// every code joins them.
enum CQZEvtType : int32_t {
    CQZEVT_TIMER_DAY = 23,           // one day has passed (record: the new date)
    CQZEVT_TIMER_MONTH = 24,         // a month has begun
    CQZEVT_TIMER_YEAR = 25,          // a year has begun
    CQZEVT_TIMER_TICK_LOOP = 26,     // frame tick of the game loop
    CQZEVT_TICK_ANIMATIONS = 27,     // animation tick, for the display list only
    CQZEVT_GAME_STARTED = 73,
    CQZEVT_GAME_END = 74,
    CQZEVT_GAME_WINNER = 75,
    CQZEVT_YEAR_REPORT = 138,        // a new year began: the year-end report gathers it
    CQZEVT_EXECUTE_EVENT = 144,      // run a scripted historical event
    CQZEVT_KILL = 158,               // delete the target object
    CQZEVT_START_GAME_TIMER = 262,
    CQZEVT_GAME_DECIDED = 264,       // the game is decided (record: winner, kind of victory)
    CQZEVT_TIMER_DATE = 269,         // day advance (record: the number of days)
    CQZEVT_PING = 270,
};

// Highest valid type code.
inline constexpr int32_t kLastEventType = 458;
