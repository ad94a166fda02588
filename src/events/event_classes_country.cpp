/*
 * Builds the events that carry country business: leaders, technologies, money, goods, trade and
 * loans. Each constructor hands type and target to CQZEventTemplate, then fills the remaining
 * fields through the typed record that GetRecord returns. What the caller passes is copied into
 * the record, text and price tables included, so the event keeps no pointer to the caller's data.
 * Nothing is range-checked here; numbers go in as given, apart from flags, which become 1 or 0,
 * and one float that is turned into an integer.
 */
#include "events/event_classes_country.h"

#include "events/record_helpers.h"
#include "military/leader.h"

#include <algorithm>
#include <cstring>

CQZAccountEvent::CQZAccountEvent(CQZEvtType type, const CQZID& target, TARQAccount account20,
                                 float float24)
    : CQZEventTemplate(type, target)
{
    CQZAccountEventData* r = GetRecord();
    r->account20 = account20;
    r->float24 = float24;
}

CQZActivateBuildingTypeEvent::CQZActivateBuildingTypeEvent(CQZEvtType type, const CQZID& target,
                                                           QZBuildingType building20)
    : CQZEventTemplate(type, target)
{
    CQZActivateBuildingTypeData* r = GetRecord();
    r->building20 = building20;
}

CQZActivateDivisionTypeEvent::CQZActivateDivisionTypeEvent(CQZEvtType type, const CQZID& target,
                                                           int int20, bool flag24, bool flag25)
    : CQZEventTemplate(type, target)
{
    CQZActivateDivisionTypeData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    // Flags are written as the numbers 1 and 0, so the record's content does not rest on how bool
    // is represented.
    r->flag24 = flag24 ? 1 : 0;
    r->flag25 = flag25 ? 1 : 0;
}

CQZActivateLeaderEvent::CQZActivateLeaderEvent(CQZEvtType type, const StaticID& target,
                                               const DynamicID& id20, const CQZID& id28)
    : CQZEventTemplate(type, target)
{
    // The record's field names tell what the two arguments mean: id20 is the unit and id28 the
    // leader.
    CQZActivateLeaderEventData* r = GetRecord();
    r->unit = id20;
    r->leader = id28;
}

// The type is not a parameter: this constructor makes CQZEVT_CHANGE_MODIFIER and no other code.
CQZChangeModifierEvent::CQZChangeModifierEvent(const StaticID& target, int int20,
                                               const CDate& date24)
    : CQZEventTemplate(CQZEVT_CHANGE_MODIFIER, target)
{
    CQZChangeModifierEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    // This date is part of the event's content. It is separate from the due date in the base
    // record, which this constructor does not set.
    r->date24.Set(date24);
}

// The type is fixed here too. Both floats have the same type, so a call with them swapped still
// compiles.
CQZConvoyEvent::CQZConvoyEvent(const CQZID& target, CQZCountryID country20, float float24,
                               float float28)
    : CQZEventTemplate(CQZEVT_ADD_SHIPS_TO_CONVOY, target)
{
    CQZConvoyEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
    r->float28 = float28;
}

// Copies a leader's description into the record, so the event does not depend on the leader object
// after this call. The target is the country, not the leader, whose own id travels in id32.
CQZCreateLeaderEvent::CQZCreateLeaderEvent(CQZEvtType type, const StaticID& country,
                                           const CQZLeader* leader)
    : CQZEventTemplate(type, country)
{
    // Without a leader the event still exists with its type and target; the leader fields stay as
    // the template left them.
    if (leader == nullptr)
        return;
    CQZCreateLeaderEventData* r = GetRecord();
    r->personality = leader->_nPersonality;
    r->background = leader->_nBackground;
    r->category = leader->_nCategory;
    r->id32 = leader->GetID();
    // The qualified call takes the name from CQZObj itself, whatever CQZLeader may declare under
    // the same name. The array's size goes along as the limit for the copy.
    CopyRecordText(r->name, sizeof r->name, leader->CQZObj::GetName());
    r->deathDate.Set(leader->_DeathDate);
    r->startDate.Set(leader->_StartDate);
}

CQZCreditPercentageEvent::CQZCreditPercentageEvent(CQZEvtType type, const CQZID& target,
                                                   CQZCountryID country20, float float24,
                                                   float float28, float float32, float float36)
    : CQZEventTemplate(type, target)
{
    // The four floats are told apart by position alone: each goes to the field with its own
    // number, and the compiler cannot notice two that are swapped.
    CQZCreditPercentageEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
    r->float28 = float28;
    r->float32 = float32;
    r->float36 = float36;
}

CQZDeactivateTechEvent::CQZDeactivateTechEvent(CQZEvtType type, const CQZID& target, int int20)
    : CQZEventTemplate(type, target)
{
    CQZDeactivateTechData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
}

CQZFlagNameEvent::CQZFlagNameEvent(CQZEvtType type, CQZID target, const char* name20)
    : CQZEventTemplate(type, target)
{
    CQZFlagNameEventData* r = GetRecord();
    // The text is copied into the record's own array with that array's size as the limit, so
    // name20 need only stay valid during this call.
    CopyRecordText(r->flagName, sizeof r->flagName, name20);
}

// CQZCountryID is a plain int32_t, so the two country numbers can be exchanged without a compile
// error; their order in the call matters.
CQZGetTechEvent::CQZGetTechEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                 CQZCountryID country28, CQZCountryID country32)
    : CQZEventTemplate(type, target)
{
    CQZGetTechEventData* r = GetRecord();
    r->technology = id20;
    r->country28 = country28;
    r->country32 = country32;
}

CQZGoodsEvent::CQZGoodsEvent(CQZEvtType type, const CQZID& target, CQZResource resource20,
                             float float24)
    : CQZEventTemplate(type, target)
{
    CQZGoodsEventData* r = GetRecord();
    r->resource20 = resource20;
    r->amount = float24;
}

// Takes the same arguments as CQZCreditPercentageEvent but fills a record type of its own, so a
// change to one record does not carry over to the other.
CQZInvestmentEvent::CQZInvestmentEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                                       float float24, float float28, float float32, float float36)
    : CQZEventTemplate(type, target)
{
    CQZInvestmentEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
    r->float28 = float28;
    r->float32 = float32;
    r->float36 = float36;
}

CQZLeaderEvent::CQZLeaderEvent(CQZEvtType type, const CQZID& target, const CQZID& id20)
    : CQZEventTemplate(type, target)
{
    CQZLeaderEventData* r = GetRecord();
    r->id20 = id20;
}

CQZLoanEvent::CQZLoanEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                           float float24)
    : CQZEventTemplate(type, target)
{
    CQZLoanEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
}

CQZMaintenanceEvent::CQZMaintenanceEvent(CQZEvtType type, const CQZID& target,
                                         CQZCountryID country20, float float24, float float28)
    : CQZEventTemplate(type, target)
{
    CQZMaintenanceEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
    r->float28 = float28;
}

CQZMoneyEvent::CQZMoneyEvent(CQZEvtType type, const StaticID& target, float float20)
    : CQZEventTemplate(type, target)
{
    CQZMoneyEventData* r = GetRecord();
    r->amount = float20;
}

CQZNewModelEvent::CQZNewModelEvent(CQZEvtType type, const CQZID& target,
                                   TARQDivisionType divisionType24, float value)
    : CQZEventTemplate(type, target)
{
    CQZNewModelData* r = GetRecord();
    // The value arrives as a float and is kept as an integer, so a fraction does not survive the
    // event. TruncateToInt32 does the conversion instead of a plain cast.
    r->int20 = TruncateToInt32(value);
    r->divisionType24 = divisionType24;
}

// The price parameter is a reference to an array, not a pointer: only an array of exactly 52
// floats is accepted, and a shorter table fails to compile.
CQZPriceEvent::CQZPriceEvent(CQZEvtType type, const CQZID& target, CQZID id20,
                             const float (&price)[52])
    : CQZEventTemplate(type, target)
{
    CQZPriceEventData* r = GetRecord();
    r->id20 = id20;
    // The length comes from the record's array, so that array must not grow beyond the 52 floats
    // of the parameter, 208 bytes, or the copy would read past the caller's table. Change both
    // together.
    std::memcpy(r->price.values, price, sizeof r->price.values);
}

// The building comes before the float in the call, the reverse of the numbers in the field names.
CQZProductionModifierEvent::CQZProductionModifierEvent(CQZEvtType type, const CQZID& target,
                                                       QZBuildingType building24, float float20)
    : CQZEventTemplate(type, target)
{
    CQZProductionModifierData* r = GetRecord();
    r->building24 = building24;
    r->float20 = float20;
}

// Here too the argument numbered 24 precedes the one numbered 20. An int and a float convert into
// each other implicitly, so a swapped call would compile and store a cut-off number.
CQZResearchModifierEvent::CQZResearchModifierEvent(CQZEvtType type, const CQZID& target, int int24,
                                                   float float20)
    : CQZEventTemplate(type, target)
{
    CQZResearchModifierData* r = GetRecord();
    r->int24 = static_cast<int32_t>(int24);
    r->float20 = float20;
}

CQZRequestReplacementLeaderEvent::CQZRequestReplacementLeaderEvent(const CQZID& target,
                                                                   CQZCountryID country,
                                                                   const DynamicID& unit,
                                                                   const CQZID& leader)
    : CQZEventTemplate(CQZEVT_REQUEST_REPLACEMENT_LEADER, target)
{
    CQZRequestReplacementLeaderEventData* r = GetRecord();
    // The country goes into the field named value20; the record has no field called country.
    r->value20 = country;
    r->id24 = unit;
    r->id32 = leader;
}

CQZResourceEvent::CQZResourceEvent(CQZEvtType type, const CQZID& target, float float20, bool flag24)
    : CQZEventTemplate(type, target)
{
    CQZResourceData* r = GetRecord();
    r->amount = float20;
    r->flag24 = flag24 ? 1 : 0;
}

// Shares its record type with CQZSetLeaderSkillEvent. The value itself does not say whether it is
// a loyalty or a skill, so the type code passed by the caller is what tells the two apart in the
// data.
CQZSetLeaderLoyaltyEvent::CQZSetLeaderLoyaltyEvent(CQZEvtType type, const CQZID& target,
                                                   const CQZID& id20, int int28)
    : CQZEventTemplate(type, target)
{
    CQZLeaderValueEventData* r = GetRecord();
    r->leader = id20;
    r->value = static_cast<int32_t>(int28);
}

CQZSetLeaderSkillEvent::CQZSetLeaderSkillEvent(CQZEvtType type, const CQZID& target,
                                               const CQZID& id20, int int28)
    : CQZEventTemplate(type, target)
{
    CQZLeaderValueEventData* r = GetRecord();
    r->leader = id20;
    r->value = static_cast<int32_t>(int28);
}

CQZTaxEvent::CQZTaxEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                         float float24, float float28, float float32)
    : CQZEventTemplate(type, target)
{
    CQZTaxEventData* r = GetRecord();
    r->country20 = country20;
    r->float24 = float24;
    r->float28 = float28;
    r->float32 = float32;
}

// The three floats are taken in falling order of their numbers: a call ending in 1, 2, 3 stores
// float44 = 1, float40 = 2 and float36 = 3. Passing them in rising order compiles but exchanges
// the first and the last.
CQZTradeDealEvent::CQZTradeDealEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                     CQZResource resource28, bool flag32, float float44,
                                     float float40, float float36)
    : CQZEventTemplate(type, target)
{
    CQZTradeDealEventData* r = GetRecord();
    r->id20 = id20;
    r->resource28 = resource28;
    r->flag32 = flag32 ? 1 : 0;
    r->float44 = float44;
    r->float40 = float40;
    r->float36 = float36;
}
