/*
 * Fills the records of war, alliance and diplomacy events from typed arguments. Each constructor
 * hands the type and target to the CQZEventTemplate base, then takes the record from GetRecord()
 * and writes its fields, so the record must be usable as soon as the base is built. Fields that a
 * constructor does not write keep what the base gave them. The GetSender() overrides work the
 * other way and turn a country held in the record into an identity of kind kCountryKind.
 */
#include "events/event_classes_diplomacy.h"

#include "events/record_helpers.h"

#include <algorithm>
#include <cstring>

// The country32 argument matters twice: it is stored as actingCountry, and GetSender() later reads
// it back as the sender.
CQZAllianceEvent::CQZAllianceEvent(CQZEvtType type, const CQZID& target, const DynamicID& id24,
                                   CQZCountryID country32)
    : CQZEventTemplate(type, target)
{
    CQZAllianceEventData* r = GetRecord();
    r->alliance = id24;
    r->actingCountry = country32;
}

CQZID CQZAllianceEvent::GetSender() const
{
    // The sender is built on each call from the record alone, so it does not depend on which
    // constructor made the event. The cast passes the country as an unsigned 32-bit number; a
    // negative value would wrap, so -1 would become 4294967295.
    return CQZID(kCountryKind, static_cast<uint32_t>(GetRecord()->actingCountry));
}

// Both countries have the same type, so swapped arguments still compile. Order matters because
// GetSender() reports country20 and ignores country24.
CQZAnnexationEvent::CQZAnnexationEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                                       CQZCountryID country24)
    : CQZEventTemplate(type, target)
{
    CQZAnnexationEventData* r = GetRecord();
    r->country20 = country20;
    r->country24 = country24;
}

CQZID CQZAnnexationEvent::GetSender() const
{
    return CQZID(kCountryKind, static_cast<uint32_t>(GetRecord()->country20));
}

CQZCivilWarEvent::CQZCivilWarEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20)
    : CQZEventTemplate(type, target)
{
    CQZCivilWarEventData* r = GetRecord();
    r->rebelCountry = country20;
}

CQZCivilWarSplitEvent::CQZCivilWarSplitEvent(CQZEvtType type, const CQZID& target,
                                             CQZCountryID country20)
    : CQZEventTemplate(type, target)
{
    CQZCivilWarSplitEventData* r = GetRecord();
    r->otherCountry = country20;
}

CQZCreateAllianceEvent::CQZCreateAllianceEvent(CQZEvtType type, const CQZID& target,
                                               const CDate& date40, DynamicID id24,
                                               CQZCountryID country32, bool flag48,
                                               CQZCountryID country52)
    : CQZEventTemplate(type, target)
{
    CQZCreateAllianceEventData* r = GetRecord();
    r->offerDate.Set(date40);
    r->alliance = id24;
    r->actingCountry = country32;
    r->flag48 = flag48 ? 1 : 0;
    r->country52 = country52;
}

// Leaves int36 and continent40 as the base set them. Each non-null pointer must lead to at least
// five readable integers, because exactly five are read and no length is passed.
CQZDiplomaticEvent::CQZDiplomaticEvent(CQZEvtType type, const CQZID& target,
                                       TARQDiplomacyAction action20,
                                       TARQDiplomacyType diplomacyType24, CQZCountryID country28,
                                       CQZCountryID country32, float float164, float float168,
                                       const int* a, const int* b, const int* c, const int* d,
                                       const int* e, const int* f)
    : CQZEventTemplate(type, target)
{
    CQZDiplomaticEventData* r = GetRecord();
    r->action20 = action20;
    r->diplomacyType24 = diplomacyType24;
    r->country28 = country28;
    r->country32 = country32;
    // Gathering the pointers lets one loop fill arrays44, with the row taken from the parameter
    // order: a goes to row 0 and f to row 5. If c is null, row 2 is skipped and rows 3 to 5 are
    // still filled from d, e and f.
    const int* arrays[6] = {a, b, c, d, e, f};
    for (int array = 0; array < 6; ++array) {
        // The null test is part of the loop condition, so it runs before an element is read. The
        // zeros the header promises for a null array are those already in the record; none are
        // written here.
        for (int i = 0; arrays[array] != nullptr && i < 5; ++i)
            r->arrays44[array][i] = arrays[array][i];
    }
    r->float164 = float164;
    r->float168 = float168;
}

// Writes the same four leading fields as the other overload, then int36 and continent40. The
// arrays and both floats stay as the base left them.
CQZDiplomaticEvent::CQZDiplomaticEvent(CQZEvtType type, const CQZID& target,
                                       TARQDiplomacyAction action20,
                                       TARQDiplomacyType diplomacyType24, CQZCountryID country28,
                                       CQZCountryID country32, int int36, QZContinent continent40)
    : CQZEventTemplate(type, target)
{
    CQZDiplomaticEventData* r = GetRecord();
    r->action20 = action20;
    r->diplomacyType24 = diplomacyType24;
    r->country28 = country28;
    r->country32 = country32;
    r->int36 = int36;
    r->continent40 = continent40;
}

CQZHonorAllianceEvent::CQZHonorAllianceEvent(CQZEvtType type, const CQZID& target,
                                             const DynamicID& id24, const DynamicID& id32,
                                             const DynamicID& id40, CQZCountryID country48,
                                             CQZCountryID country52)
    : CQZEventTemplate(type, target)
{
    CQZHonorAllianceEventData* r = GetRecord();
    r->id24 = id24;
    r->id32 = id32;
    r->id40 = id40;
    r->country48 = country48;
    r->country52 = country52;
}

CQZLeaveWarEvent::CQZLeaveWarEvent(CQZEvtType type, const CQZID& target, DynamicID id20)
    : CQZEventTemplate(type, target)
{
    CQZLeaveWarEventData* r = GetRecord();
    r->id20 = id20;
}

CQZPeaceOfferEvent::CQZPeaceOfferEvent(CQZEvtType type, CQZID target, DynamicID id24,
                                       CQZCountryID country32)
    : CQZEventTemplate(type, target)
{
    CQZPeaceOfferEventData* r = GetRecord();
    // One field serves for either an offer or a war, and this constructor does not check which of
    // them the identity names.
    r->offerOrWar = id24;
    r->actingCountry = country32;
}

CQZID CQZPeaceOfferEvent::GetSender() const
{
    return CQZID(kCountryKind, static_cast<uint32_t>(GetRecord()->actingCountry));
}

CQZRelationEvent::CQZRelationEvent(CQZEvtType type, const CQZID& target, float float20,
                                   float float24, CQZCountryID country28, CQZCountryID country32)
    : CQZEventTemplate(type, target)
{
    CQZRelationEventData* r = GetRecord();
    r->float20 = float20;
    r->float24 = float24;
    r->country28 = country28;
    r->country32 = country32;
}

CQZRequestSplitWarEvent::CQZRequestSplitWarEvent(CQZEvtType type, const CQZID& target,
                                                 const DynamicID& id20, CQZCountryID country28,
                                                 CQZCountryID country32)
    : CQZEventTemplate(type, target)
{
    CQZRequestSplitWarEventData* r = GetRecord();
    r->id20 = id20;
    r->country28 = country28;
    r->country32 = country32;
}

// The parameters are not in number order: id60 comes before id52. All seven identities are
// DynamicID, so a call that lists them by number would compile and put the fifth and sixth into
// each other's fields.
CQZSplitWarEvent::CQZSplitWarEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                                   const DynamicID& id28, const DynamicID& id36,
                                   const DynamicID& id44, const DynamicID& id60,
                                   const DynamicID& id52, const DynamicID& id68,
                                   CQZCountryID country76, CQZCountryID country80)
    : CQZEventTemplate(type, target)
{
    CQZSplitWarEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->id36 = id36;
    r->id44 = id44;
    r->id60 = id60;
    r->id52 = id52;
    r->id68 = id68;
    r->country76 = country76;
    r->country80 = country80;
}

CQZWarEvent::CQZWarEvent(CQZEvtType type, const CQZID& target, DynamicID war,
                         DynamicID declaringAlliance, DynamicID otherAlliance,
                         CQZCountryID declarer, CQZCountryID declaredOn, bool kept)
    : CQZEventTemplate(type, target)
{
    CQZWarEventData* r = GetRecord();
    r->war = war;
    r->declaringAlliance = declaringAlliance;
    r->otherAlliance = otherAlliance;
    // GetSender() reports this field, so exchanging declarer and declaredOn would change the
    // sender as well as the record.
    r->declarer = declarer;
    r->declaredOn = declaredOn;
    r->keptFlag = kept ? 1 : 0;
}

CQZID CQZWarEvent::GetSender() const
{
    return CQZID(kCountryKind, static_cast<uint32_t>(GetRecord()->declarer));
}
