#pragma once

// Event records: session, calendar and general-purpose records.
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/anim_tick_event.h"
#include "events/event_arg_types.h"
#include "events/event_data.h"
#include "events/input_event.h"
#include "events/int_event.h"
#include "events/timer_event.h"

#include <cstddef>
#include <cstdint>

// CQZBoolEvent (24 bytes); codes 358, 359, 402, 403, 443 to 445.
struct CQZBoolData : CQZEventData {
    uint8_t flag20;
};

// CQZBootUpEvent (24 bytes); codes 11, 263.
struct CQZBootUpEventData : CQZEventData {
    // A 32-bit unsigned value that names the sending player: for code 11 the local player's
    // session identifier (its DPID), for code 263 the local player's row index in the session's
    // player table.
    uint32_t value20;
};

// CQZCountryEvent (28 bytes); codes 121, 238, 360 to 363, 435 to 438, 452.
struct CQZCountryEventData : CQZEventData {
    CQZCountryID country20;
    uint8_t flag24;
};

// CQZAccessEvent, CQZPeaceEvent, CQZStealTechEvent (28 bytes); codes 404, 414, 415.
struct CQZCountryIDEventData : CQZEventData {
    CQZCountryID country20;
    uint8_t flag24;
};

// CQZFloatEvent (24 bytes); codes 299, 300, 303 to 318, 323 to 330, 339 to 345, 387, 447 to 449, 451, 455.
struct CQZFloatEventData : CQZEventData {
    float float20;
};

// CQZGameEventEvent (40 bytes); codes 114, 144.
struct CQZGameEventEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    int32_t int36;
};

// CQZIdentityEvent (28 bytes); codes 62, 150 to 152, 158, 220, 221, 240, 241, 282, 427, 432.
struct CQZIdentityEventData : CQZEventData {
    CQZID id20;
};

// CQZInitPacketEvent (28 bytes); code 272.
struct CQZInitPacketData : CQZEventData {
    // The row index, in the session's player table, of the player for whom the file is meant.
    int32_t playerRow;
    int32_t fileSize; // in bytes
};

// CQZIntBoolBoolEvent (28 bytes); code 293.
struct CQZIntBoolBoolData : CQZEventData {
    int32_t int20;
    uint8_t flag24;
    uint8_t flag25;
};

// CQZIntBoolEvent (28 bytes); codes 294, 369 to 379, 399.
struct CQZIntBoolData : CQZEventData {
    int32_t int20;
    uint8_t flag24;
};

// CQZIntFloatEvent (32 bytes); codes 338, 355, 384, 385, 400, 401, 454.
struct CQZIntFloatEventData : CQZEventData {
    int32_t int20;
    float float24;
    uint8_t flag28;
};

// CQZPacketEvent (2076 bytes); code 273.
struct CQZPacketData : CQZEventData {
    // Raw block: the chunk's bytes (the constructor copies as many bytes as its last argument
    // says, at most 2048).
    uint8_t chunk[2048];
    // The row index of the player for whom the file is meant (as in the start record).
    int32_t playerRow;
    // The number of bytes of the block in use (the constructor's fifth argument).
    int32_t bytesUsed;
};

// CQZPauseEvent (24 bytes); codes 159 to 161.
struct CQZPauseEventData : CQZEventData {
    // The row index, in the session's player table, of the player who pauses (32-bit).
    int32_t player;
};

// CQZProvEvent (24 bytes); codes 54, 57, 58, 85, 107, 108, 113, 147 to 149, 247, 253, 254.
struct CQZProvEventData : CQZEventData {
    int32_t province20; // province number (32-bit signed)
};

// CQZQuestionEvent (24 bytes).
struct CQZQuestionData : CQZEventData {
    int32_t int20;
};

// CQZRemovePlayerEvent (24 bytes); code 9.
struct CQZRemovePlayerEventData : CQZEventData {
    int32_t playerIndex; // the player to remove
};

// CQZSendPlayerEvent (108 bytes); code 8.
struct CQZSendPlayerEventData : CQZEventData {
    int32_t value20; // the index of the player's row in the session's player table (0 to 31)
    int32_t value24; // the player's session identifier
    int32_t value28; // the row's player word, carried unchanged
    char playerName[64];
    int32_t value96;         // the row's player flags
    CQZCountryID country100; // the player's country
    int32_t value104;        // the session's player count
};

// CQZSetAllowedToSendDateEvent (32 bytes); code 153.
struct CQZSetAllowedToSendDateEventData : CQZEventData {
    CQZCountryID country20;
    CQZRecordDate date24; // date
};

// CQZSetCountryEvent (32 bytes); code 3.
struct CQZSetCountryEventData : CQZEventData {
    uint32_t value20; // the player's session identifier (unsigned)
    CQZCountryID country24;
    uint8_t fromHost; // set when the sending machine is the host
};

// CQZSetOptionsEvent (136 bytes); code 6.
struct CQZSetOptionsEventData : CQZEventData {
    // Settings record positions 576 to 639, taken as sixteen 32-bit values.
    uint32_t values20[16];
    uint8_t bytes84[49];  // settings record positions 640 to 688, taken as 49 bytes
    uint8_t unused133[3]; // settings record positions 689 to 691
};

// CQZSetScenarioEvent (160 bytes); code 2.
struct CQZSetScenarioEventData : CQZEventData {
    // The game's random seed: the host takes it as the product, in 32-bit arithmetic, of the
    // eight 16-bit fields of the system time at the moment its lobby page opens; each client
    // stores the received value, and every machine starts the game with it. It is also the
    // starting value of the checksum at 156.
    int32_t randomSeed;
    // The file name without its extension (the ".qzg" extension is added when the file is
    // opened).
    char fileName[128];
    int32_t value152; // the file's size in bytes
    // Checksum: the value at 20 plus the sum of all the file's bytes, each taken as a signed
    // byte, in 32-bit arithmetic.
    int32_t checksum;
};

// CQZTaskEvent (28 bytes); code 115.
struct CQZTaskEventData : CQZEventData {
    TARQTask task20; // task
    int32_t int24;
};

// CQZTickResourceEvent (24 bytes); code 169.
struct CQZTickResourceEventData : CQZEventData {
    AIResourceType resource20; // resource type
};

// CQZTwoCountryEvent (32 bytes); codes 21, 222 to 226, 229 to 237.
struct CQZTwoCountryEventData : CQZEventData {
    CQZCountryID country20;
    CQZCountryID country24;
    uint8_t flag28;
    uint8_t flag29;
};

// CQZVpEvent (28 bytes); code 275.
struct CQZVpData : CQZEventData {
    float float20;         // the amount, the constructor's third argument
    BaseVPSource source24; // source
};

// CQZWinnerEvent (24 bytes); code 75.
struct CQZWinnerEventData : CQZEventData {
    CQZCountryID winner;
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZBoolData) == 24);
static_assert(offsetof(CQZBoolData, flag20) == 20);
static_assert(sizeof(CQZBootUpEventData) == 24);
static_assert(offsetof(CQZBootUpEventData, value20) == 20);
static_assert(sizeof(CQZCountryEventData) == 28);
static_assert(offsetof(CQZCountryEventData, country20) == 20);
static_assert(offsetof(CQZCountryEventData, flag24) == 24);
static_assert(sizeof(CQZCountryIDEventData) == 28);
static_assert(offsetof(CQZCountryIDEventData, country20) == 20);
static_assert(offsetof(CQZCountryIDEventData, flag24) == 24);
static_assert(sizeof(CQZFloatEventData) == 24);
static_assert(offsetof(CQZFloatEventData, float20) == 20);
static_assert(sizeof(CQZGameEventEventData) == 40);
static_assert(offsetof(CQZGameEventEventData, id20) == 20);
static_assert(offsetof(CQZGameEventEventData, id28) == 28);
static_assert(offsetof(CQZGameEventEventData, int36) == 36);
static_assert(sizeof(CQZIdentityEventData) == 28);
static_assert(offsetof(CQZIdentityEventData, id20) == 20);
static_assert(sizeof(CQZInitPacketData) == 28);
static_assert(offsetof(CQZInitPacketData, playerRow) == 20);
static_assert(offsetof(CQZInitPacketData, fileSize) == 24);
static_assert(sizeof(CQZIntBoolBoolData) == 28);
static_assert(offsetof(CQZIntBoolBoolData, int20) == 20);
static_assert(offsetof(CQZIntBoolBoolData, flag24) == 24);
static_assert(offsetof(CQZIntBoolBoolData, flag25) == 25);
static_assert(sizeof(CQZIntBoolData) == 28);
static_assert(offsetof(CQZIntBoolData, int20) == 20);
static_assert(offsetof(CQZIntBoolData, flag24) == 24);
static_assert(sizeof(CQZIntFloatEventData) == 32);
static_assert(offsetof(CQZIntFloatEventData, int20) == 20);
static_assert(offsetof(CQZIntFloatEventData, float24) == 24);
static_assert(offsetof(CQZIntFloatEventData, flag28) == 28);
static_assert(sizeof(CQZPacketData) == 2076);
static_assert(offsetof(CQZPacketData, chunk) == 20);
static_assert(offsetof(CQZPacketData, playerRow) == 2068);
static_assert(offsetof(CQZPacketData, bytesUsed) == 2072);
static_assert(sizeof(CQZPauseEventData) == 24);
static_assert(offsetof(CQZPauseEventData, player) == 20);
static_assert(sizeof(CQZProvEventData) == 24);
static_assert(offsetof(CQZProvEventData, province20) == 20);
static_assert(sizeof(CQZQuestionData) == 24);
static_assert(offsetof(CQZQuestionData, int20) == 20);
static_assert(sizeof(CQZRemovePlayerEventData) == 24);
static_assert(offsetof(CQZRemovePlayerEventData, playerIndex) == 20);
static_assert(sizeof(CQZSendPlayerEventData) == 108);
static_assert(offsetof(CQZSendPlayerEventData, value20) == 20);
static_assert(offsetof(CQZSendPlayerEventData, value24) == 24);
static_assert(offsetof(CQZSendPlayerEventData, value28) == 28);
static_assert(offsetof(CQZSendPlayerEventData, playerName) == 32);
static_assert(offsetof(CQZSendPlayerEventData, value96) == 96);
static_assert(offsetof(CQZSendPlayerEventData, country100) == 100);
static_assert(offsetof(CQZSendPlayerEventData, value104) == 104);
static_assert(sizeof(CQZSetAllowedToSendDateEventData) == 32);
static_assert(offsetof(CQZSetAllowedToSendDateEventData, country20) == 20);
static_assert(offsetof(CQZSetAllowedToSendDateEventData, date24) == 24);
static_assert(sizeof(CQZSetCountryEventData) == 32);
static_assert(offsetof(CQZSetCountryEventData, value20) == 20);
static_assert(offsetof(CQZSetCountryEventData, country24) == 24);
static_assert(offsetof(CQZSetCountryEventData, fromHost) == 28);
static_assert(sizeof(CQZSetOptionsEventData) == 136);
static_assert(offsetof(CQZSetOptionsEventData, values20) == 20);
static_assert(offsetof(CQZSetOptionsEventData, bytes84) == 84);
static_assert(offsetof(CQZSetOptionsEventData, unused133) == 133);
static_assert(sizeof(CQZSetScenarioEventData) == 160);
static_assert(offsetof(CQZSetScenarioEventData, randomSeed) == 20);
static_assert(offsetof(CQZSetScenarioEventData, fileName) == 24);
static_assert(offsetof(CQZSetScenarioEventData, value152) == 152);
static_assert(offsetof(CQZSetScenarioEventData, checksum) == 156);
static_assert(sizeof(CQZTaskEventData) == 28);
static_assert(offsetof(CQZTaskEventData, task20) == 20);
static_assert(offsetof(CQZTaskEventData, int24) == 24);
static_assert(sizeof(CQZTickResourceEventData) == 24);
static_assert(offsetof(CQZTickResourceEventData, resource20) == 20);
static_assert(sizeof(CQZTwoCountryEventData) == 32);
static_assert(offsetof(CQZTwoCountryEventData, country20) == 20);
static_assert(offsetof(CQZTwoCountryEventData, country24) == 24);
static_assert(offsetof(CQZTwoCountryEventData, flag28) == 28);
static_assert(offsetof(CQZTwoCountryEventData, flag29) == 29);
static_assert(sizeof(CQZVpData) == 28);
static_assert(offsetof(CQZVpData, float20) == 20);
static_assert(offsetof(CQZVpData, source24) == 24);
static_assert(sizeof(CQZWinnerEventData) == 24);
static_assert(offsetof(CQZWinnerEventData, winner) == 20);
static_assert(sizeof(CQZAnimTickEventData) == 24);
static_assert(offsetof(CQZAnimTickEventData, ticks) == 20);
static_assert(sizeof(CQZInputEventData) == 36);
static_assert(offsetof(CQZInputEventData, value) == 20);
static_assert(offsetof(CQZInputEventData, keys) == 24);
static_assert(offsetof(CQZInputEventData, x) == 28);
static_assert(sizeof(CQZIntData) == 24);
static_assert(offsetof(CQZIntData, value) == 20);
static_assert(sizeof(CQZTimerEventData) == 28);
static_assert(offsetof(CQZTimerEventData, date) == 20);
#pragma GCC diagnostic pop
