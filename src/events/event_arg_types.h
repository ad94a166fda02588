#pragma once

// Types that event constructors and records take from the subsystems that own them. Each
// enumeration is stored as 32 bits in records and on the wire; it is declared here with that
// fixed underlying type so the events can name it before its owner lands. An owner defines it
// with the same underlying type (`enum TARQTask : int32_t { ... };`).

#include "engine/list.h"
#include "script/token.h"

#include <cstdint>

// A country number, 0 to 296.
using CQZCountryID = int32_t;

// Diplomacy.
enum TARQDiplomacyAction : int32_t;
enum TARQDiplomacyType : int32_t;
enum QZContinent : int32_t;
enum TARQVictory : int32_t;
// Armed forces.
enum TARQDivisionType : int32_t;
enum TARQDivisionExtra : int32_t;
enum QZDivisionQuality : int32_t;
enum CQZDivisionValue : int32_t;
enum TARQTask : int32_t;
// Provinces, population and economy.
enum QZCultureType : int32_t;
enum QZBuildingType : int32_t;
enum QZWorkforceType : int32_t;
enum QZIdeologyType : int32_t;
enum QZArea : int32_t;
enum CQZResource : int32_t;
enum CQZProvinceProject : int32_t;
// Countries.
// Defined with the government vocabulary.
enum TARQAccount : int32_t;
// The sources of a country's base victory points, 0 to 6.
enum BaseVPSource : int32_t {
    kBaseVPSources = 7
};
// Computer opponents.
enum AIResourceType : int32_t;

// The row of the session's player table that the player data event carries (88 bytes).
struct DPPLAYERSend {
    int32_t index;       // the row's index in the player table, 0 to 31
    uint32_t dpid;       // the player's session identifier
    uint32_t playerWord; // carried unchanged
    char name[64];       // NUL-terminated, at most 63 characters
    uint32_t flags;      // as the transport reported them
    CQZCountryID country;
    int32_t playerCount;
};
static_assert(sizeof(DPPLAYERSend) == 88);
