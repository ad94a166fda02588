#pragma once

// Event records: the six that end in a counted list (chat, options, move path, battle won, new country, peace offer).
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/data_block.h"
#include "events/event_arg_types.h"
#include "events/event_data.h"

#include <cstddef>
#include <cstdint>

// One term of a peace offer: a province and the country that receives it.
struct CQZProvinceCountryPair {
    int32_t province;
    CQZCountryID country;
};

// CQZBattleWonEvent (32 bytes); codes 109, 111.
struct CQZBattleWonEventData : CQZEventData {
    int32_t province20;                 // province number
    CQZDataBlock<CQZCountryID> block24; // block
};

// CQZChatEvent (28 bytes); code 0.
struct CQZChatEventData : CQZEventData {
    int32_t int20;    // the sending player's row index in the session's player table
    uint16_t count24; // length of the text plus 1
    char text26[2];   // the text and its terminating NUL
};

// CQZCreateCountryEvent (40 bytes); code 145.
struct CQZCreateCountryEventData : CQZEventData {
    CQZCountryID country20;
    CQZCountryID country24;
    uint8_t flag28;
    uint8_t flag29;
    CQZDataBlock<int> block32; // block
};

// CQZCreatePeaceOfferEvent (96 bytes); codes 194, 212.
struct CQZCreatePeaceOfferEventData : CQZEventData {
    CQZCountryID country20;
    CQZID id24;
    CQZID id32;
    CQZCountryID country40;
    CQZCountryID country44;
    int32_t value48;
    int32_t value52;
    uint8_t flag56;
    uint8_t flag57;
    uint8_t flag58;
    int32_t value60;
    int32_t value64;
    int32_t value68;
    int32_t value72;
    uint8_t flags76[8]; // eight flags of the peace offer
    uint16_t count84;   // number of provinces that the offer moves
    // A province and the country it goes to, one pair per province.
    CQZProvinceCountryPair pairs88[1];
};

// CQZOptionsEvent (24 bytes); code 277.
struct CQZOptionsEventData : CQZEventData {
    uint16_t count20;   // number of options
    uint8_t flags22[2]; // each option's status flag, in list order
};

// CQZUnitMovePathEvent (36 bytes); code 49.
struct CQZUnitMovePathEventData : CQZEventData {
    CQZID id20;
    uint16_t flag28;         // the flag, as a 16-bit 0 or 1
    uint16_t count30;        // number of provinces in the path
    uint16_t provinces32[2]; // the province numbers of the path, cut to 16 bits
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZBattleWonEventData) == 32);
static_assert(offsetof(CQZBattleWonEventData, province20) == 20);
static_assert(offsetof(CQZBattleWonEventData, block24) == 24);
static_assert(sizeof(CQZChatEventData) == 28);
static_assert(offsetof(CQZChatEventData, int20) == 20);
static_assert(offsetof(CQZChatEventData, count24) == 24);
static_assert(offsetof(CQZChatEventData, text26) == 26);
static_assert(sizeof(CQZCreateCountryEventData) == 40);
static_assert(offsetof(CQZCreateCountryEventData, country20) == 20);
static_assert(offsetof(CQZCreateCountryEventData, country24) == 24);
static_assert(offsetof(CQZCreateCountryEventData, flag28) == 28);
static_assert(offsetof(CQZCreateCountryEventData, flag29) == 29);
static_assert(offsetof(CQZCreateCountryEventData, block32) == 32);
static_assert(sizeof(CQZCreatePeaceOfferEventData) == 96);
static_assert(offsetof(CQZCreatePeaceOfferEventData, country20) == 20);
static_assert(offsetof(CQZCreatePeaceOfferEventData, id24) == 24);
static_assert(offsetof(CQZCreatePeaceOfferEventData, id32) == 32);
static_assert(offsetof(CQZCreatePeaceOfferEventData, country40) == 40);
static_assert(offsetof(CQZCreatePeaceOfferEventData, country44) == 44);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value48) == 48);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value52) == 52);
static_assert(offsetof(CQZCreatePeaceOfferEventData, flag56) == 56);
static_assert(offsetof(CQZCreatePeaceOfferEventData, flag57) == 57);
static_assert(offsetof(CQZCreatePeaceOfferEventData, flag58) == 58);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value60) == 60);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value64) == 64);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value68) == 68);
static_assert(offsetof(CQZCreatePeaceOfferEventData, value72) == 72);
static_assert(offsetof(CQZCreatePeaceOfferEventData, flags76) == 76);
static_assert(offsetof(CQZCreatePeaceOfferEventData, count84) == 84);
static_assert(offsetof(CQZCreatePeaceOfferEventData, pairs88) == 88);
static_assert(sizeof(CQZOptionsEventData) == 24);
static_assert(offsetof(CQZOptionsEventData, count20) == 20);
static_assert(offsetof(CQZOptionsEventData, flags22) == 22);
static_assert(sizeof(CQZUnitMovePathEventData) == 36);
static_assert(offsetof(CQZUnitMovePathEventData, id20) == 20);
static_assert(offsetof(CQZUnitMovePathEventData, flag28) == 28);
static_assert(offsetof(CQZUnitMovePathEventData, count30) == 30);
static_assert(offsetof(CQZUnitMovePathEventData, provinces32) == 32);
#pragma GCC diagnostic pop
