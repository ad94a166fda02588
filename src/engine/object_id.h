#pragma once

#include "engine/date.h"

#include <cstdint>

class CLID;
class CQZParser;

// The identity of a game object: a kind and a number within the kind. Kinds below 4712 are
// fixed (2 the host server, 3 countries, 4 provinces, ...); 4712 + n is what the machine of
// player n mints during play; 65534 (-2) marks a destroyed identity object, 65535 (-1) all.
class CQZID {
public:
    constexpr CQZID() = default;
    // The kind is cut to 16 bits, so -1 gives 65535.
    constexpr CQZID(unsigned long kind, unsigned long id)
        : type(static_cast<uint16_t>(kind)), number(static_cast<uint32_t>(id))
    {
    }

    constexpr bool operator==(const CQZID& other) const
    {
        return type == other.type && number == other.number;
    }

    // Script form { type = 4715 id = 12 }: ParseFields reads the fields up to and including the
    // closing brace; GetScript gives a new value node of the identity.
    int ParseFields(CQZParser& parser);
    CLID* GetScript() const;

    // (kind << 16) + number, wrapping in 32 bits, reduced to a bucket.
    constexpr unsigned long GetHashValue(unsigned long buckets) const
    {
        const uint32_t hash = (uint32_t{type} << 16) + number;
        return buckets == 0 ? hash : hash % buckets;
    }

    uint16_t type = 0;
    // Named so that every constructor writes it: identities are copied whole into event records,
    // whose bytes go to other machines.
    uint16_t unused = 0;
    uint32_t number = 0;
};
static_assert(sizeof(CQZID) == 8);

// The identity of an object created during play.
class DynamicID : public CQZID {
public:
    using CQZID::CQZID;
    constexpr DynamicID() = default;
    constexpr DynamicID(const CQZID& id) : CQZID(id) {}
};

// The identity of a fixed object: the host server and its parts, the countries.
class StaticID : public CQZID {
public:
    using CQZID::CQZID;
    constexpr StaticID() = default;
    constexpr StaticID(const CQZID& id) : CQZID(id) {}
};

// The kinds of identity.
inline constexpr uint16_t kNoKind = 0;          // NOID
inline constexpr uint16_t kFrontEndKind = 1;    // the front ends
inline constexpr uint16_t kServerKind = 2;      // the host server; numbers 1 to 9 name its parts
inline constexpr uint16_t kCountryKind = 3;     // a country, by its number
inline constexpr uint16_t kProvinceKind = 4;    // a province, by its number
inline constexpr uint16_t kRegisteredKind6 = 6; // registered as the next three are
inline constexpr uint16_t kGameEventKind = 7;   // a scripted game event, by its data number
inline constexpr uint16_t kClientKind = 8;      // the game client
inline constexpr uint16_t kPartyKind = 9;       // a party, by its data number
inline constexpr uint16_t kTechnologyKind = 17; // a technology, by its data number
// The first kind minted during play (player 0's); player n mints 4712 + n.
inline constexpr uint16_t kFirstDynamicKind = 4712;
// The host's computer-opponent agents: registered, never saved, and minted apart from the
// game's counters so that they change no other identity.
inline constexpr uint16_t kAIAgentKind = 0xFFF0;
// The kind that an identity object carries after Destroy.
inline constexpr uint16_t kDestroyedKind = 0xFFFE;
inline constexpr uint16_t kAllKind = 0xFFFF;
// The number that addresses every object of a kind.
inline constexpr uint32_t kAllNumbers = 0xFFFFFFFF;

inline constexpr CQZID NOID{kNoKind, 0};
inline constexpr CQZID ALLID{kAllKind, kAllNumbers};
inline constexpr CQZID ALLFRONTENDS{kFrontEndKind, kAllNumbers};
inline constexpr CQZID ALLCOUNTRIES{kCountryKind, kAllNumbers};
inline constexpr CQZID ALLSERVER{kServerKind, kAllNumbers};
inline constexpr CQZID BASIC_SERVER{kServerKind, 1};
inline constexpr CQZID COMBAT_SERVER{kServerKind, 2};
inline constexpr CQZID ALLCOMBATS{kServerKind, 2};
inline constexpr CQZID UNIT_SERVER{kServerKind, 3};
inline constexpr CQZID COT_SERVER{kServerKind, 4};
inline constexpr CQZID LEADER_SERVER{kServerKind, 5};
inline constexpr CQZID INVESTMENT_SERVER{kServerKind, 6};
inline constexpr CQZID EVENT_SERVER{kServerKind, 7};
inline constexpr CQZID NATIVE_SERVER{kServerKind, 8};
inline constexpr CQZID DIPLOMACY_SERVER{kServerKind, 9};
inline constexpr CQZID BASIC_CLIENT{kClientKind, 1};

// An identity stamped with a date.
class CQZTimeID {
public:
    CQZTimeID() = default;
    CQZTimeID(const CDate& d, const CQZID& id) : date(d), type(id.type), number(id.number) {}

    bool operator==(const CQZTimeID& other) const
    {
        return date == other.date && number == other.number && type == other.type;
    }

    CDate date;
    uint16_t type = 0;
    uint32_t number = 0;
};
