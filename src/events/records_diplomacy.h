#pragma once

// Event records: war, alliance and diplomacy records.
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/event_arg_types.h"
#include "events/event_data.h"
#include "events/victory_event.h"

#include <cstddef>
#include <cstdint>

// CQZAllianceEvent (40 bytes); codes 171, 172, 185 to 191, 203 to 209.
struct CQZAllianceEventData : CQZEventData {
    // The other country that the action concerns (the sender fills it after construction).
    CQZCountryID otherCountry;
    CQZID alliance;
    CQZCountryID actingCountry;
    uint8_t flag36; // the constructor sets it false
};

// CQZAnnexationEvent (32 bytes); codes 182 to 184, 200 to 202.
struct CQZAnnexationEventData : CQZEventData {
    CQZCountryID country20;
    CQZCountryID country24;
    uint8_t flag28;
};

// CQZCivilWarEvent (24 bytes); code 392.
struct CQZCivilWarEventData : CQZEventData {
    CQZCountryID rebelCountry;
};

// CQZCivilWarSplitEvent (24 bytes); code 393.
struct CQZCivilWarSplitEventData : CQZEventData {
    CQZCountryID otherCountry;
};

// CQZCreateAllianceEvent (56 bytes); code 170.
// Begins with every field of CQZAllianceEventData.
struct CQZCreateAllianceEventData : CQZAllianceEventData {
    alignas(4) CQZRecordDate offerDate;
    uint8_t flag48;
    CQZCountryID country52;
};

// CQZDetoriateWarscoreEvent (24 bytes); code 118.
struct CQZDetoriateWarscoreEventData : CQZEventData {
    int32_t value20;
};

// CQZDiplomaticEvent (172 bytes); code 117.
struct CQZDiplomaticEventData : CQZEventData {
    TARQDiplomacyAction action20;
    TARQDiplomacyType diplomacyType24;
    CQZCountryID country28;
    CQZCountryID country32;
    int32_t int36;           // second constructor
    QZContinent continent40; // continent
    // Six arrays of five 32-bit integers each, at 44, 64, 84, 104, 124 and 144 (the first
    // constructor copies five elements from each of its six array arguments).
    int32_t arrays44[6][5];
    float float164; // first constructor
    float float168; // first constructor
};

// CQZGiftEvent (28 bytes); code 218.
struct CQZGiftEventData : CQZEventData {
    int32_t value20;
    int32_t value24;
};

// CQZHonorAllianceEvent (56 bytes); codes 178, 179, 196 to 199, 214 to 217.
struct CQZHonorAllianceEventData : CQZEventData {
    int32_t value20; // not filled by the constructor
    CQZID id24;
    CQZID id32;
    CQZID id40;
    CQZCountryID country48;
    CQZCountryID country52;
};

// CQZLeaveWarEvent (28 bytes); code 173.
struct CQZLeaveWarEventData : CQZEventData {
    CQZID id20;
};

// CQZPeaceOfferEvent (36 bytes); codes 181, 192, 193, 210, 211.
struct CQZPeaceOfferEventData : CQZEventData {
    CQZCountryID otherCountry; // the other country (the sender fills it after construction)
    CQZID offerOrWar;          // the peace offer or war concerned
    CQZCountryID actingCountry;
};

// CQZRelationEvent (36 bytes); codes 260, 261.
struct CQZRelationEventData : CQZEventData {
    float float20;
    float float24;
    CQZCountryID country28;
    CQZCountryID country32;
};

// CQZRequestSplitWarEvent (36 bytes); code 174.
struct CQZRequestSplitWarEventData : CQZEventData {
    CQZID id20;
    CQZCountryID country28;
    CQZCountryID country32;
};

// CQZSplitWarEvent (84 bytes); code 175.
struct CQZSplitWarEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    CQZID id36;
    CQZID id44;
    CQZID id52;
    CQZID id60;
    CQZID id68;
    CQZCountryID country76;
    CQZCountryID country80;
};

// CQZWarEvent (56 bytes); codes 176, 177, 180, 195, 213.
struct CQZWarEventData : CQZEventData {
    // The war; NOID in the request of a country's war declaration, whose three identities the
    // host's diplomacy server fills.
    CQZID war;
    CQZID declaringAlliance; // the declaring side's alliance
    CQZID otherAlliance;     // the other side's
    CQZCountryID declarer;
    CQZCountryID declaredOn; // the country war is declared on
    // The second argument of the declaring country's command
    // (CQZCountry::DeclareWar(CQZCountryID, bool)), kept in the new war.
    uint8_t keptFlag;
};

// CQZWhitePeaceEvent (28 bytes); code 265.
struct CQZWhitePeaceEventData : CQZEventData {
    CQZID id20;
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZAllianceEventData) == 40);
static_assert(offsetof(CQZAllianceEventData, otherCountry) == 20);
static_assert(offsetof(CQZAllianceEventData, alliance) == 24);
static_assert(offsetof(CQZAllianceEventData, actingCountry) == 32);
static_assert(offsetof(CQZAllianceEventData, flag36) == 36);
static_assert(sizeof(CQZAnnexationEventData) == 32);
static_assert(offsetof(CQZAnnexationEventData, country20) == 20);
static_assert(offsetof(CQZAnnexationEventData, country24) == 24);
static_assert(offsetof(CQZAnnexationEventData, flag28) == 28);
static_assert(sizeof(CQZCivilWarEventData) == 24);
static_assert(offsetof(CQZCivilWarEventData, rebelCountry) == 20);
static_assert(sizeof(CQZCivilWarSplitEventData) == 24);
static_assert(offsetof(CQZCivilWarSplitEventData, otherCountry) == 20);
static_assert(sizeof(CQZCreateAllianceEventData) == 56);
static_assert(offsetof(CQZCreateAllianceEventData, otherCountry) == 20);
static_assert(offsetof(CQZCreateAllianceEventData, alliance) == 24);
static_assert(offsetof(CQZCreateAllianceEventData, actingCountry) == 32);
static_assert(offsetof(CQZCreateAllianceEventData, flag36) == 36);
static_assert(offsetof(CQZCreateAllianceEventData, offerDate) == 40);
static_assert(offsetof(CQZCreateAllianceEventData, flag48) == 48);
static_assert(offsetof(CQZCreateAllianceEventData, country52) == 52);
static_assert(sizeof(CQZDetoriateWarscoreEventData) == 24);
static_assert(offsetof(CQZDetoriateWarscoreEventData, value20) == 20);
static_assert(sizeof(CQZDiplomaticEventData) == 172);
static_assert(offsetof(CQZDiplomaticEventData, action20) == 20);
static_assert(offsetof(CQZDiplomaticEventData, diplomacyType24) == 24);
static_assert(offsetof(CQZDiplomaticEventData, country28) == 28);
static_assert(offsetof(CQZDiplomaticEventData, country32) == 32);
static_assert(offsetof(CQZDiplomaticEventData, int36) == 36);
static_assert(offsetof(CQZDiplomaticEventData, continent40) == 40);
static_assert(offsetof(CQZDiplomaticEventData, arrays44) == 44);
static_assert(offsetof(CQZDiplomaticEventData, float164) == 164);
static_assert(offsetof(CQZDiplomaticEventData, float168) == 168);
static_assert(sizeof(CQZGiftEventData) == 28);
static_assert(offsetof(CQZGiftEventData, value20) == 20);
static_assert(offsetof(CQZGiftEventData, value24) == 24);
static_assert(sizeof(CQZHonorAllianceEventData) == 56);
static_assert(offsetof(CQZHonorAllianceEventData, value20) == 20);
static_assert(offsetof(CQZHonorAllianceEventData, id24) == 24);
static_assert(offsetof(CQZHonorAllianceEventData, id32) == 32);
static_assert(offsetof(CQZHonorAllianceEventData, id40) == 40);
static_assert(offsetof(CQZHonorAllianceEventData, country48) == 48);
static_assert(offsetof(CQZHonorAllianceEventData, country52) == 52);
static_assert(sizeof(CQZLeaveWarEventData) == 28);
static_assert(offsetof(CQZLeaveWarEventData, id20) == 20);
static_assert(sizeof(CQZPeaceOfferEventData) == 36);
static_assert(offsetof(CQZPeaceOfferEventData, otherCountry) == 20);
static_assert(offsetof(CQZPeaceOfferEventData, offerOrWar) == 24);
static_assert(offsetof(CQZPeaceOfferEventData, actingCountry) == 32);
static_assert(sizeof(CQZRelationEventData) == 36);
static_assert(offsetof(CQZRelationEventData, float20) == 20);
static_assert(offsetof(CQZRelationEventData, float24) == 24);
static_assert(offsetof(CQZRelationEventData, country28) == 28);
static_assert(offsetof(CQZRelationEventData, country32) == 32);
static_assert(sizeof(CQZRequestSplitWarEventData) == 36);
static_assert(offsetof(CQZRequestSplitWarEventData, id20) == 20);
static_assert(offsetof(CQZRequestSplitWarEventData, country28) == 28);
static_assert(offsetof(CQZRequestSplitWarEventData, country32) == 32);
static_assert(sizeof(CQZSplitWarEventData) == 84);
static_assert(offsetof(CQZSplitWarEventData, id20) == 20);
static_assert(offsetof(CQZSplitWarEventData, id28) == 28);
static_assert(offsetof(CQZSplitWarEventData, id36) == 36);
static_assert(offsetof(CQZSplitWarEventData, id44) == 44);
static_assert(offsetof(CQZSplitWarEventData, id52) == 52);
static_assert(offsetof(CQZSplitWarEventData, id60) == 60);
static_assert(offsetof(CQZSplitWarEventData, id68) == 68);
static_assert(offsetof(CQZSplitWarEventData, country76) == 76);
static_assert(offsetof(CQZSplitWarEventData, country80) == 80);
static_assert(sizeof(CQZWarEventData) == 56);
static_assert(offsetof(CQZWarEventData, war) == 20);
static_assert(offsetof(CQZWarEventData, declaringAlliance) == 28);
static_assert(offsetof(CQZWarEventData, otherAlliance) == 36);
static_assert(offsetof(CQZWarEventData, declarer) == 44);
static_assert(offsetof(CQZWarEventData, declaredOn) == 48);
static_assert(offsetof(CQZWarEventData, keptFlag) == 52);
static_assert(sizeof(CQZWhitePeaceEventData) == 28);
static_assert(offsetof(CQZWhitePeaceEventData, id20) == 20);
static_assert(sizeof(CQZVictoryEventData) == 28);
static_assert(offsetof(CQZVictoryEventData, country) == 20);
static_assert(offsetof(CQZVictoryEventData, victory) == 24);
#pragma GCC diagnostic pop
