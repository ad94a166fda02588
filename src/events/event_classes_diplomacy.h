/*
 * Gives events about wars, alliances and relations their own types by tying a record type to
 * CQZEventTemplate. An event starts either from typed values or from a CQZNetEvent pointer, and in
 * the second case the base does all the work. Both ways end in the same record type, so
 * GetRecord() serves built and received events alike. Four classes also override GetSender() to
 * name a country from their record. None of the classes adds a data member.
 */
#pragma once

// Event classes whose records are the war, alliance and diplomacy records.
// Each carries one record (records_diplomacy.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_diplomacy.h"

#include <cstdint>

// Codes 171, 172, 185 to 191, 203 to 209.
class CQZAllianceEvent : public CQZEventTemplate<CQZAllianceEventData> {
public:
    // This class serves many codes, and the constructor does not check that type is one of those
    // listed above; choosing a fitting code is up to the caller.
    CQZAllianceEvent(CQZEvtType type, const CQZID& target, const DynamicID& id24,
                     CQZCountryID country32);
    // The body is empty, so a data member added to this class would not be filled from the
    // received event without new code here. The explicit keyword stops a bare CQZNetEvent pointer
    // from turning into an event unasked.
    explicit CQZAllianceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
    // The acting country.
    CQZID GetSender() const override;
};

// Codes 182 to 184, 200 to 202.
class CQZAnnexationEvent : public CQZEventTemplate<CQZAnnexationEventData> {
public:
    CQZAnnexationEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20,
                       CQZCountryID country24);
    // The base needs no template argument here: inside a class derived from one concrete
    // CQZEventTemplate, the plain name means that instance.
    explicit CQZAnnexationEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
    // The first country.
    CQZID GetSender() const override;
};

// Code 392.
class CQZCivilWarEvent : public CQZEventTemplate<CQZCivilWarEventData> {
public:
    // The country is stored as rebelCountry. CQZCivilWarSplitEvent takes the same argument types
    // but stores its country as otherCountry, so a call moved from one to the other changes what
    // the country stands for.
    CQZCivilWarEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20);
    explicit CQZCivilWarEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 393.
class CQZCivilWarSplitEvent : public CQZEventTemplate<CQZCivilWarSplitEventData> {
public:
    CQZCivilWarSplitEvent(CQZEvtType type, const CQZID& target, CQZCountryID country20);
    explicit CQZCivilWarSplitEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 170, 188, 206.
class CQZCreateAllianceEvent : public CQZEventTemplate<CQZCreateAllianceEventData> {
public:
    // The country32 argument is stored as actingCountry, as in CQZAllianceEvent, but this class
    // does not override GetSender() to report it.
    CQZCreateAllianceEvent(CQZEvtType type, const CQZID& target, const CDate& date40,
                           DynamicID id24, CQZCountryID country32, bool flag48,
                           CQZCountryID country52);
    explicit CQZCreateAllianceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 118. Only ever rebuilt from a received event.
class CQZDetoriateWarscoreEvent : public CQZEventTemplate<CQZDetoriateWarscoreEventData> {
public:
    // Declaring this constructor suppresses the default one, so apart from copying, an event of
    // this class has to start from a CQZNetEvent.
    explicit CQZDetoriateWarscoreEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 117.
class CQZDiplomaticEvent : public CQZEventTemplate<CQZDiplomaticEventData> {
public:
    // A diplomatic action with its two values and six arrays of five integers each (a null
    // array leaves its five zero).
    CQZDiplomaticEvent(CQZEvtType type, const CQZID& target, TARQDiplomacyAction action20,
                       TARQDiplomacyType diplomacyType24, CQZCountryID country28,
                       CQZCountryID country32, float float164, float float168, const int* a,
                       const int* b, const int* c, const int* d, const int* e, const int* f);
    // A diplomatic action about a continent.
    CQZDiplomaticEvent(CQZEvtType type, const CQZID& target, TARQDiplomacyAction action20,
                       TARQDiplomacyType diplomacyType24, CQZCountryID country28,
                       CQZCountryID country32, int int36, QZContinent continent40);
    // The record has fields for both typed overloads, and neither overload marks which of them
    // filled it.
    explicit CQZDiplomaticEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 218. Only ever rebuilt from a received event.
class CQZGiftEvent : public CQZEventTemplate<CQZGiftEventData> {
public:
    explicit CQZGiftEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 178, 179, 196 to 199, 214 to 217.
class CQZHonorAllianceEvent : public CQZEventTemplate<CQZHonorAllianceEventData> {
public:
    // Three identities share one type and two countries share another, so position alone tells
    // them apart in a call.
    CQZHonorAllianceEvent(CQZEvtType type, const CQZID& target, const DynamicID& id24,
                          const DynamicID& id32, const DynamicID& id40, CQZCountryID country48,
                          CQZCountryID country52);
    explicit CQZHonorAllianceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 173.
class CQZLeaveWarEvent : public CQZEventTemplate<CQZLeaveWarEventData> {
public:
    CQZLeaveWarEvent(CQZEvtType type, const CQZID& target, DynamicID id20);
    explicit CQZLeaveWarEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 181, 192, 193, 210, 211.
class CQZPeaceOfferEvent : public CQZEventTemplate<CQZPeaceOfferEventData> {
public:
    CQZPeaceOfferEvent(CQZEvtType type, CQZID target, DynamicID id24, CQZCountryID country32);
    explicit CQZPeaceOfferEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
    // The acting country.
    CQZID GetSender() const override;
};

// Codes 260, 261.
class CQZRelationEvent : public CQZEventTemplate<CQZRelationEventData> {
public:
    CQZRelationEvent(CQZEvtType type, const CQZID& target, float float20, float float24,
                     CQZCountryID country28, CQZCountryID country32);
    explicit CQZRelationEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 174.
class CQZRequestSplitWarEvent : public CQZEventTemplate<CQZRequestSplitWarEventData> {
public:
    CQZRequestSplitWarEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                            CQZCountryID country28, CQZCountryID country32);
    explicit CQZRequestSplitWarEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 175.
class CQZSplitWarEvent : public CQZEventTemplate<CQZSplitWarEventData> {
public:
    // Keep this order in step with the definition. Parameter names are not part of the signature,
    // so exchanging two DynamicID names in one place only would still compile.
    CQZSplitWarEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                     const DynamicID& id28, const DynamicID& id36, const DynamicID& id44,
                     const DynamicID& id60, const DynamicID& id52, const DynamicID& id68,
                     CQZCountryID country76, CQZCountryID country80);
    explicit CQZSplitWarEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 176, 177, 180, 195, 213.
class CQZWarEvent : public CQZEventTemplate<CQZWarEventData> {
public:
    CQZWarEvent(CQZEvtType type, const CQZID& target, DynamicID war, DynamicID declaringAlliance,
                DynamicID otherAlliance, CQZCountryID declarer, CQZCountryID declaredOn, bool kept);
    explicit CQZWarEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
    // The declaring country.
    CQZID GetSender() const override;
};

// Code 265.
class CQZWhitePeaceEvent : public CQZEventTemplate<CQZWhitePeaceEventData> {
public:
    // Defined here in the class, unlike the other typed constructors of this header. The base is
    // built before the body runs, so GetRecord() can already be used there.
    CQZWhitePeaceEvent(CQZEvtType type, const CQZID& target, const DynamicID& war)
        : CQZEventTemplate(type, target)
    {
        // The war identity goes into id20, the one record field this constructor writes.
        GetRecord()->id20 = war;
    }
    explicit CQZWhitePeaceEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
