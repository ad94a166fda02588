#pragma once

// Event records: country, leader, budget and technology records.
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/event_arg_types.h"
#include "events/event_data.h"

#include <cstddef>
#include <cstdint>

// A price vector as records hold it: the place of the object's class pointer (4 bytes, never
// sent), then three totals (cash, manpower, leadership) and one amount for each of 49 goods.
struct CQZRecordPrice {
    uint32_t unused;
    float values[52];
};

// CQZAccountEvent (28 bytes); code 331.
struct CQZAccountEventData : CQZEventData {
    TARQAccount account20;
    float float24;
};

// CQZActivateBuildingTypeEvent (24 bytes); code 301.
struct CQZActivateBuildingTypeData : CQZEventData {
    QZBuildingType building20;
};

// CQZActivateDivisionTypeEvent (28 bytes); code 420.
struct CQZActivateDivisionTypeData : CQZEventData {
    int32_t int20;
    uint8_t flag24;
    uint8_t flag25;
};

// CQZActivateLeaderEvent (36 bytes); codes 123, 239.
struct CQZActivateLeaderEventData : CQZEventData {
    CQZID unit;
    CQZID leader;
};

// CQZBoostEvent (32 bytes); codes 91, 92.
struct CQZBoostEventData : CQZEventData {
    int32_t value20;
    int32_t value24;
    int32_t value28;
};

// CQZCOTEvent (24 bytes); code 255.
struct CQZCOTData : CQZEventData {
    int32_t value20;
};

// CQZChangeModifierEvent (32 bytes); code 120.
struct CQZChangeModifierEventData : CQZEventData {
    int32_t int20;
    CQZRecordDate date24;
};

// CQZConvoyEvent (32 bytes); code 334.
struct CQZConvoyEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
    float float28;
};

// CQZCreateLeaderEvent (120 bytes); code 122.
struct CQZCreateLeaderEventData : CQZEventData {
    int32_t personality;
    int32_t background;
    int32_t category; // 0 general, 1 admiral, any other value monarch
    CQZID id32;       // the leader
    char name[64];
    CQZRecordDate deathDate;
    CQZRecordDate startDate;
};

// CQZCreateMonarchEvent (92 bytes); code 128.
struct CQZCreateMonarchEventData : CQZEventData {
    uint8_t bytes20[7]; // seven bytes, one value each
    int32_t value28;
    CQZID id32;
    char text40[32];
    CQZRecordDate date72;
    CQZRecordDate date80;
    uint8_t bytes88[3]; // three bytes, one value each
};

// CQZCreditPercentageEvent (40 bytes); code 228.
struct CQZCreditPercentageEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
    float float28;
    float float32;
    float float36;
};

// CQZDeactivateTechEvent (24 bytes); code 426.
struct CQZDeactivateTechData : CQZEventData {
    int32_t int20;
};

// CQZEconomicBoomEvent (24 bytes); code 166.
struct CQZEconomicBoomEventData : CQZEventData {
    int32_t value20;
};

// CQZEfficiencyEvent (24 bytes); codes 250, 251.
struct CQZEfficiencyData : CQZEventData {
    int32_t value20;
};

// CQZFlagEvent (28 bytes); codes 439, 440.
struct CQZFlagEventData : CQZEventData {
    int32_t value20;
    int32_t value24;
};

// CQZFlagNameEvent (84 bytes); code 227.
struct CQZFlagNameEventData : CQZEventData {
    char flagName[64];
};

// CQZGetTechEvent (36 bytes); code 388.
struct CQZGetTechEventData : CQZEventData {
    CQZID technology;
    CQZCountryID country28;
    CQZCountryID country32;
};

// CQZGoodsEvent (28 bytes); codes 335 to 337.
struct CQZGoodsEventData : CQZEventData {
    CQZResource resource20;
    float amount;
};

// CQZInflationEvent (24 bytes); code 146.
struct CQZInflationEventData : CQZEventData {
    int32_t value20;
};

// CQZInvestmentEvent (40 bytes); codes 136, 137.
struct CQZInvestmentEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
    float float28;
    float float32;
    float float36;
};

// CQZLeaderEvent (28 bytes); codes 126, 127, 285.
struct CQZLeaderEventData : CQZEventData {
    CQZID id20;
};

// CQZSetLeaderLoyaltyEvent, CQZSetLeaderSkillEvent (32 bytes); codes 389, 390.
struct CQZLeaderValueEventData : CQZEventData {
    CQZID leader;
    int32_t value;
};

// CQZLoanEvent (28 bytes); codes 162, 295, 296.
struct CQZLoanEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
};

// CQZMaintenanceEvent (32 bytes); codes 163, 164.
struct CQZMaintenanceEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
    float float28;
};

// CQZMonarchEvent (32 bytes); codes 134, 135.
struct CQZMonarchEventData : CQZEventData {
    CQZID id20;
    int32_t value28;
};

// CQZMonarchNameEvent (84 bytes); code 168.
struct CQZMonarchNameEventData : CQZEventData {
    char name20[64]; // a name
};

// CQZMoneyEvent (24 bytes); codes 79, 80.
struct CQZMoneyEventData : CQZEventData {
    float amount;
};

// CQZNewModelEvent (28 bytes); code 419.
struct CQZNewModelData : CQZEventData {
    int32_t int20;
    TARQDivisionType divisionType24; // division type
};

// CQZPriceEvent (240 bytes); codes 165, 429.
struct CQZPriceEventData : CQZEventData {
    CQZID id20;
    // Price vector (CPrice): its class pointer at 28, then 52 four-byte values at 32 to 239
    // (three totals, then the 49 goods).
    CQZRecordPrice price;
};

// CQZProductionModifierEvent (28 bytes); code 425.
struct CQZProductionModifierData : CQZEventData {
    float float20;             // the constructor's last argument
    QZBuildingType building24; // building type
};

// CQZRequestLeaderEvent (32 bytes); code 125.
struct CQZRequestLeaderEventData : CQZEventData {
    int32_t value20;
    CQZID id24;
};

// CQZRequestReplacementLeaderEvent (40 bytes); code 124.
struct CQZRequestReplacementLeaderEventData : CQZEventData {
    int32_t value20;
    CQZID id24;
    CQZID id32;
};

// CQZResearchModifierEvent (28 bytes); codes 421 to 424.
struct CQZResearchModifierData : CQZEventData {
    float float20; // the constructor's last argument
    int32_t int24;
};

// CQZResourceEvent (28 bytes); codes 411 to 413.
struct CQZResourceData : CQZEventData {
    float amount;
    uint8_t flag24;
};

// CQZTaxEvent (36 bytes); code 291.
struct CQZTaxEventData : CQZEventData {
    CQZCountryID country20;
    float float24;
    float float28;
    float float32;
};

// CQZTradeDealEvent (48 bytes); code 428.
struct CQZTradeDealEventData : CQZEventData {
    CQZID id20;
    CQZResource resource28;
    uint8_t flag32;
    float float36; // the constructor's last argument
    float float40;
    float float44; // the constructor's first float argument
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZAccountEventData) == 28);
static_assert(offsetof(CQZAccountEventData, account20) == 20);
static_assert(offsetof(CQZAccountEventData, float24) == 24);
static_assert(sizeof(CQZActivateBuildingTypeData) == 24);
static_assert(offsetof(CQZActivateBuildingTypeData, building20) == 20);
static_assert(sizeof(CQZActivateDivisionTypeData) == 28);
static_assert(offsetof(CQZActivateDivisionTypeData, int20) == 20);
static_assert(offsetof(CQZActivateDivisionTypeData, flag24) == 24);
static_assert(offsetof(CQZActivateDivisionTypeData, flag25) == 25);
static_assert(sizeof(CQZActivateLeaderEventData) == 36);
static_assert(offsetof(CQZActivateLeaderEventData, unit) == 20);
static_assert(offsetof(CQZActivateLeaderEventData, leader) == 28);
static_assert(sizeof(CQZBoostEventData) == 32);
static_assert(offsetof(CQZBoostEventData, value20) == 20);
static_assert(offsetof(CQZBoostEventData, value24) == 24);
static_assert(offsetof(CQZBoostEventData, value28) == 28);
static_assert(sizeof(CQZCOTData) == 24);
static_assert(offsetof(CQZCOTData, value20) == 20);
static_assert(sizeof(CQZChangeModifierEventData) == 32);
static_assert(offsetof(CQZChangeModifierEventData, int20) == 20);
static_assert(offsetof(CQZChangeModifierEventData, date24) == 24);
static_assert(sizeof(CQZConvoyEventData) == 32);
static_assert(offsetof(CQZConvoyEventData, country20) == 20);
static_assert(offsetof(CQZConvoyEventData, float24) == 24);
static_assert(offsetof(CQZConvoyEventData, float28) == 28);
static_assert(sizeof(CQZCreateLeaderEventData) == 120);
static_assert(offsetof(CQZCreateLeaderEventData, personality) == 20);
static_assert(offsetof(CQZCreateLeaderEventData, background) == 24);
static_assert(offsetof(CQZCreateLeaderEventData, category) == 28);
static_assert(offsetof(CQZCreateLeaderEventData, id32) == 32);
static_assert(offsetof(CQZCreateLeaderEventData, name) == 40);
static_assert(offsetof(CQZCreateLeaderEventData, deathDate) == 104);
static_assert(offsetof(CQZCreateLeaderEventData, startDate) == 112);
static_assert(sizeof(CQZCreateMonarchEventData) == 92);
static_assert(offsetof(CQZCreateMonarchEventData, bytes20) == 20);
static_assert(offsetof(CQZCreateMonarchEventData, value28) == 28);
static_assert(offsetof(CQZCreateMonarchEventData, id32) == 32);
static_assert(offsetof(CQZCreateMonarchEventData, text40) == 40);
static_assert(offsetof(CQZCreateMonarchEventData, date72) == 72);
static_assert(offsetof(CQZCreateMonarchEventData, date80) == 80);
static_assert(offsetof(CQZCreateMonarchEventData, bytes88) == 88);
static_assert(sizeof(CQZCreditPercentageEventData) == 40);
static_assert(offsetof(CQZCreditPercentageEventData, country20) == 20);
static_assert(offsetof(CQZCreditPercentageEventData, float24) == 24);
static_assert(offsetof(CQZCreditPercentageEventData, float28) == 28);
static_assert(offsetof(CQZCreditPercentageEventData, float32) == 32);
static_assert(offsetof(CQZCreditPercentageEventData, float36) == 36);
static_assert(sizeof(CQZDeactivateTechData) == 24);
static_assert(offsetof(CQZDeactivateTechData, int20) == 20);
static_assert(sizeof(CQZEconomicBoomEventData) == 24);
static_assert(offsetof(CQZEconomicBoomEventData, value20) == 20);
static_assert(sizeof(CQZEfficiencyData) == 24);
static_assert(offsetof(CQZEfficiencyData, value20) == 20);
static_assert(sizeof(CQZFlagEventData) == 28);
static_assert(offsetof(CQZFlagEventData, value20) == 20);
static_assert(offsetof(CQZFlagEventData, value24) == 24);
static_assert(sizeof(CQZFlagNameEventData) == 84);
static_assert(offsetof(CQZFlagNameEventData, flagName) == 20);
static_assert(sizeof(CQZGetTechEventData) == 36);
static_assert(offsetof(CQZGetTechEventData, technology) == 20);
static_assert(offsetof(CQZGetTechEventData, country28) == 28);
static_assert(offsetof(CQZGetTechEventData, country32) == 32);
static_assert(sizeof(CQZGoodsEventData) == 28);
static_assert(offsetof(CQZGoodsEventData, resource20) == 20);
static_assert(offsetof(CQZGoodsEventData, amount) == 24);
static_assert(sizeof(CQZInflationEventData) == 24);
static_assert(offsetof(CQZInflationEventData, value20) == 20);
static_assert(sizeof(CQZInvestmentEventData) == 40);
static_assert(offsetof(CQZInvestmentEventData, country20) == 20);
static_assert(offsetof(CQZInvestmentEventData, float24) == 24);
static_assert(offsetof(CQZInvestmentEventData, float28) == 28);
static_assert(offsetof(CQZInvestmentEventData, float32) == 32);
static_assert(offsetof(CQZInvestmentEventData, float36) == 36);
static_assert(sizeof(CQZLeaderEventData) == 28);
static_assert(offsetof(CQZLeaderEventData, id20) == 20);
static_assert(sizeof(CQZLeaderValueEventData) == 32);
static_assert(offsetof(CQZLeaderValueEventData, leader) == 20);
static_assert(offsetof(CQZLeaderValueEventData, value) == 28);
static_assert(sizeof(CQZLoanEventData) == 28);
static_assert(offsetof(CQZLoanEventData, country20) == 20);
static_assert(offsetof(CQZLoanEventData, float24) == 24);
static_assert(sizeof(CQZMaintenanceEventData) == 32);
static_assert(offsetof(CQZMaintenanceEventData, country20) == 20);
static_assert(offsetof(CQZMaintenanceEventData, float24) == 24);
static_assert(offsetof(CQZMaintenanceEventData, float28) == 28);
static_assert(sizeof(CQZMonarchEventData) == 32);
static_assert(offsetof(CQZMonarchEventData, id20) == 20);
static_assert(offsetof(CQZMonarchEventData, value28) == 28);
static_assert(sizeof(CQZMonarchNameEventData) == 84);
static_assert(offsetof(CQZMonarchNameEventData, name20) == 20);
static_assert(sizeof(CQZMoneyEventData) == 24);
static_assert(offsetof(CQZMoneyEventData, amount) == 20);
static_assert(sizeof(CQZNewModelData) == 28);
static_assert(offsetof(CQZNewModelData, int20) == 20);
static_assert(offsetof(CQZNewModelData, divisionType24) == 24);
static_assert(sizeof(CQZPriceEventData) == 240);
static_assert(offsetof(CQZPriceEventData, id20) == 20);
static_assert(offsetof(CQZPriceEventData, price) == 28);
static_assert(sizeof(CQZProductionModifierData) == 28);
static_assert(offsetof(CQZProductionModifierData, float20) == 20);
static_assert(offsetof(CQZProductionModifierData, building24) == 24);
static_assert(sizeof(CQZRequestLeaderEventData) == 32);
static_assert(offsetof(CQZRequestLeaderEventData, value20) == 20);
static_assert(offsetof(CQZRequestLeaderEventData, id24) == 24);
static_assert(sizeof(CQZRequestReplacementLeaderEventData) == 40);
static_assert(offsetof(CQZRequestReplacementLeaderEventData, value20) == 20);
static_assert(offsetof(CQZRequestReplacementLeaderEventData, id24) == 24);
static_assert(offsetof(CQZRequestReplacementLeaderEventData, id32) == 32);
static_assert(sizeof(CQZResearchModifierData) == 28);
static_assert(offsetof(CQZResearchModifierData, float20) == 20);
static_assert(offsetof(CQZResearchModifierData, int24) == 24);
static_assert(sizeof(CQZResourceData) == 28);
static_assert(offsetof(CQZResourceData, amount) == 20);
static_assert(offsetof(CQZResourceData, flag24) == 24);
static_assert(sizeof(CQZTaxEventData) == 36);
static_assert(offsetof(CQZTaxEventData, country20) == 20);
static_assert(offsetof(CQZTaxEventData, float24) == 24);
static_assert(offsetof(CQZTaxEventData, float28) == 28);
static_assert(offsetof(CQZTaxEventData, float32) == 32);
static_assert(sizeof(CQZTradeDealEventData) == 48);
static_assert(offsetof(CQZTradeDealEventData, id20) == 20);
static_assert(offsetof(CQZTradeDealEventData, resource28) == 28);
static_assert(offsetof(CQZTradeDealEventData, flag32) == 32);
static_assert(offsetof(CQZTradeDealEventData, float36) == 36);
static_assert(offsetof(CQZTradeDealEventData, float40) == 40);
static_assert(offsetof(CQZTradeDealEventData, float44) == 44);
#pragma GCC diagnostic pop
