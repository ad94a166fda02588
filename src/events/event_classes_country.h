#pragma once

// Event classes whose records are the country, leader, budget and technology records.
// Each carries one record (records_country.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_country.h"

#include <cstdint>

class CQZLeader;

// Code 331.
class CQZAccountEvent : public CQZEventTemplate<CQZAccountEventData> {
public:
    CQZAccountEvent(CQZEvtType type, const CQZID& target, TARQAccount account20, float float24);
    explicit CQZAccountEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 301.
class CQZActivateBuildingTypeEvent : public CQZEventTemplate<CQZActivateBuildingTypeData> {
public:
    CQZActivateBuildingTypeEvent(CQZEvtType type, const CQZID& target, QZBuildingType building20);
    explicit CQZActivateBuildingTypeEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 420.
class CQZActivateDivisionTypeEvent : public CQZEventTemplate<CQZActivateDivisionTypeData> {
public:
    CQZActivateDivisionTypeEvent(CQZEvtType type, const CQZID& target, int int20, bool flag24,
                                 bool flag25);
    explicit CQZActivateDivisionTypeEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 123, 239.
class CQZActivateLeaderEvent : public CQZEventTemplate<CQZActivateLeaderEventData> {
public:
    CQZActivateLeaderEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20,
                           const CQZID& id28);
    explicit CQZActivateLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 91, 92. Only ever rebuilt from a received event.
class CQZBoostEvent : public CQZEventTemplate<CQZBoostEventData> {
public:
    explicit CQZBoostEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 255. Only ever rebuilt from a received event.
class CQZCOTEvent : public CQZEventTemplate<CQZCOTData> {
public:
    explicit CQZCOTEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 120.
class CQZChangeModifierEvent : public CQZEventTemplate<CQZChangeModifierEventData> {
public:
    CQZChangeModifierEvent(const StaticID& target, int int20, const CDate& date24);
    explicit CQZChangeModifierEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 334.
class CQZConvoyEvent : public CQZEventTemplate<CQZConvoyEventData> {
public:
    CQZConvoyEvent(const CQZID& target, CQZCountryID country20, float float24, float float28);
    explicit CQZConvoyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 122.
class CQZCreateLeaderEvent : public CQZEventTemplate<CQZCreateLeaderEventData> {
public:
    // Everything a machine needs to build the same leader: its traits, category, identity,
    // name (cut to the record's 63 characters) and dates.
    CQZCreateLeaderEvent(CQZEvtType type, const StaticID& country, const CQZLeader* leader);
    explicit CQZCreateLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 128. Only ever rebuilt from a received event.
class CQZCreateMonarchEvent : public CQZEventTemplate<CQZCreateMonarchEventData> {
public:
    explicit CQZCreateMonarchEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 228.
class CQZCreditPercentageEvent : public CQZEventTemplate<CQZCreditPercentageEventData> {
public:
    CQZCreditPercentageEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                             float float24, float float28, float float32, float float36);
    explicit CQZCreditPercentageEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 426.
class CQZDeactivateTechEvent : public CQZEventTemplate<CQZDeactivateTechData> {
public:
    CQZDeactivateTechEvent(CQZEvtType type, const CQZID& target, int int20);
    explicit CQZDeactivateTechEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 166. Only ever rebuilt from a received event.
class CQZEconomicBoomEvent : public CQZEventTemplate<CQZEconomicBoomEventData> {
public:
    explicit CQZEconomicBoomEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 250, 251. Only ever rebuilt from a received event.
class CQZEfficiencyEvent : public CQZEventTemplate<CQZEfficiencyData> {
public:
    explicit CQZEfficiencyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 439, 440. Only ever rebuilt from a received event.
class CQZFlagEvent : public CQZEventTemplate<CQZFlagEventData> {
public:
    explicit CQZFlagEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 227.
class CQZFlagNameEvent : public CQZEventTemplate<CQZFlagNameEventData> {
public:
    CQZFlagNameEvent(CQZEvtType type, CQZID target, const char* name20);
    explicit CQZFlagNameEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 388.
class CQZGetTechEvent : public CQZEventTemplate<CQZGetTechEventData> {
public:
    CQZGetTechEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, CQZCountryID country28,
                    CQZCountryID country32);
    explicit CQZGetTechEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 335 to 337.
class CQZGoodsEvent : public CQZEventTemplate<CQZGoodsEventData> {
public:
    CQZGoodsEvent(CQZEvtType type, const CQZID& target, CQZResource resource20, float float24);
    explicit CQZGoodsEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 146. Only ever rebuilt from a received event.
class CQZInflationEvent : public CQZEventTemplate<CQZInflationEventData> {
public:
    explicit CQZInflationEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 136, 137.
class CQZInvestmentEvent : public CQZEventTemplate<CQZInvestmentEventData> {
public:
    CQZInvestmentEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, float float24,
                       float float28, float float32, float float36);
    explicit CQZInvestmentEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 126, 127, 285.
class CQZLeaderEvent : public CQZEventTemplate<CQZLeaderEventData> {
public:
    CQZLeaderEvent(CQZEvtType type, const CQZID& target, const CQZID& id20);
    explicit CQZLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 162, 295, 296.
class CQZLoanEvent : public CQZEventTemplate<CQZLoanEventData> {
public:
    CQZLoanEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, float float24);
    explicit CQZLoanEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 163, 164.
class CQZMaintenanceEvent : public CQZEventTemplate<CQZMaintenanceEventData> {
public:
    CQZMaintenanceEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, float float24,
                        float float28);
    explicit CQZMaintenanceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 134, 135. Only ever rebuilt from a received event.
class CQZMonarchEvent : public CQZEventTemplate<CQZMonarchEventData> {
public:
    explicit CQZMonarchEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 168. Only ever rebuilt from a received event.
class CQZMonarchNameEvent : public CQZEventTemplate<CQZMonarchNameEventData> {
public:
    explicit CQZMonarchNameEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 79, 80.
class CQZMoneyEvent : public CQZEventTemplate<CQZMoneyEventData> {
public:
    CQZMoneyEvent(CQZEvtType type, const StaticID& target, float float20);
    explicit CQZMoneyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 419.
class CQZNewModelEvent : public CQZEventTemplate<CQZNewModelData> {
public:
    // Stores the value truncated toward zero (out-of-range values are clamped, NaN gives 0).
    CQZNewModelEvent(CQZEvtType type, const CQZID& target, TARQDivisionType divisionType24,
                     float value);
    explicit CQZNewModelEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 165, 429.
class CQZPriceEvent : public CQZEventTemplate<CQZPriceEventData> {
public:
    // Copies the price vector's 52 values: three totals, then the 49 goods.
    CQZPriceEvent(CQZEvtType type, const CQZID& target, CQZID id20, const float (&price)[52]);
    explicit CQZPriceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 425.
class CQZProductionModifierEvent : public CQZEventTemplate<CQZProductionModifierData> {
public:
    CQZProductionModifierEvent(CQZEvtType type, const CQZID& target, QZBuildingType building24,
                               float float20);
    explicit CQZProductionModifierEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 125. Only ever rebuilt from a received event.
class CQZRequestLeaderEvent : public CQZEventTemplate<CQZRequestLeaderEventData> {
public:
    explicit CQZRequestLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 124. Only ever rebuilt from a received event.
class CQZRequestReplacementLeaderEvent
    : public CQZEventTemplate<CQZRequestReplacementLeaderEventData> {
public:
    CQZRequestReplacementLeaderEvent(const CQZID& target, CQZCountryID country,
                                     const DynamicID& unit, const CQZID& leader);
    explicit CQZRequestReplacementLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 421 to 424.
class CQZResearchModifierEvent : public CQZEventTemplate<CQZResearchModifierData> {
public:
    CQZResearchModifierEvent(CQZEvtType type, const CQZID& target, int int24, float float20);
    explicit CQZResearchModifierEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 411 to 413.
class CQZResourceEvent : public CQZEventTemplate<CQZResourceData> {
public:
    CQZResourceEvent(CQZEvtType type, const CQZID& target, float float20, bool flag24);
    explicit CQZResourceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 390.
class CQZSetLeaderLoyaltyEvent : public CQZEventTemplate<CQZLeaderValueEventData> {
public:
    CQZSetLeaderLoyaltyEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, int int28);
    explicit CQZSetLeaderLoyaltyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 389.
class CQZSetLeaderSkillEvent : public CQZEventTemplate<CQZLeaderValueEventData> {
public:
    CQZSetLeaderSkillEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, int int28);
    explicit CQZSetLeaderSkillEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 291.
class CQZTaxEvent : public CQZEventTemplate<CQZTaxEventData> {
public:
    CQZTaxEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20, float float24,
                float float28, float float32);
    explicit CQZTaxEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 428.
class CQZTradeDealEvent : public CQZEventTemplate<CQZTradeDealEventData> {
public:
    CQZTradeDealEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                      CQZResource resource28, bool flag32, float float44, float float40,
                      float float36);
    explicit CQZTradeDealEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
