/*
 * Ties groups of event codes to the record layout their bytes follow. An event is made through a
 * typed constructor, and its record can then be copied into a message and turned back into an
 * event of the same class by the constructor that takes a CQZNetEvent. The classes have no data
 * members, so the record is all the state they add and nothing else needs to be carried across.
 * The constructors do not compare the type with the class, so the caller has to pair them as the
 * code comments list them.
 */
#pragma once

// Event classes whose records are the province, population and production records.
// Each carries one record (records_province.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_province.h"

#include <cstdint>

// Codes 288 to 290.
class CQZBuildingEvent : public CQZEventTemplate<CQZBuildingEventData> {
public:
    // Three codes share this layout, so whoever handles the event must look at the type to know
    // which of them it is.
    CQZBuildingEvent(CQZEvtType type, const CQZID& target, DynamicID id20,
                     QZBuildingType building28, int int32, bool flag36);
    // The base does all the work from the received event, and the body stays empty so that no
    // received field is overwritten. It is explicit, as in the classes below, so that a
    // CQZNetEvent pointer never turns into an event by silent conversion.
    explicit CQZBuildingEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 457.
class CQZChangePopIncomeEvent : public CQZEventTemplate<CQZChangePopIncomeEventData> {
public:
    // Takes only the type and the value, because the target is fixed in the constructor's
    // definition.
    CQZChangePopIncomeEvent(CQZEvtType type, float float20);
    explicit CQZChangePopIncomeEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 408.
class CQZCoastalFortEvent : public CQZEventTemplate<CQZFortEventData> {
public:
    // Takes the same arguments in the same order as CQZLandFortEvent, so choosing the wrong class
    // still compiles; the class and the code 408 have to be chosen together.
    CQZCoastalFortEvent(CQZEvtType type, const CQZID& target, int int20, float float24);
    explicit CQZCoastalFortEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 141.
class CQZColonyEvent : public CQZEventTemplate<CQZColonyEventData> {
public:
    CQZColonyEvent(CQZEvtType type, const CQZID& target, StaticID id20, QZArea area28);
    explicit CQZColonyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 119.
class CQZConstructionSpriteEvent : public CQZEventTemplate<CQZConstructionSpriteEventData> {
public:
    CQZConstructionSpriteEvent(CQZEvtType type, const CQZID& target, DynamicID id20, int int28);
    explicit CQZConstructionSpriteEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 333.
class CQZConvertSpecificPopEvent : public CQZEventTemplate<CQZConvertSpecificPopEventData> {
public:
    // The two ids have the same type, so swapping them goes unnoticed by the compiler; the first
    // is stored at 20 and the second at 28.
    CQZConvertSpecificPopEvent(CQZEvtType type, const CQZID& target, DynamicID id20, DynamicID id28,
                               QZWorkforceType workforce36, bool flag40);
    explicit CQZConvertSpecificPopEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 281, 284.
class CQZDeployDevelopmentEvent : public CQZEventTemplate<CQZDeployDevelopmentEventData> {
public:
    // Mind the order of the ids: 20, 28, 44, 36. The last two are both DynamicID and can be
    // exchanged without a compile error.
    CQZDeployDevelopmentEvent(CQZEvtType type, const CQZID& target, CQZID id20,
                              const DynamicID& id28, DynamicID id44, DynamicID id36, int int52);
    explicit CQZDeployDevelopmentEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 280.
class CQZDevelopmentEvent : public CQZEventTemplate<CQZDevelopmentEventData> {
public:
    // Only the date is converted field by field and only the text is copied with a length limit;
    // the other arguments go in by plain assignment. The record holds its own text array, so the
    // event does not depend on the caller's string afterwards.
    CQZDevelopmentEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, CQZID id28,
                        TARQDivisionType divisionType36, TARQDivisionExtra divisionExtra40,
                        int int44, const CDate& date56, const char* text64, int int128,
                        QZCultureType culture48, QZDivisionQuality quality52);
    explicit CQZDevelopmentEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 458.
class CQZIncreaseMinimumColonizationLifeRatingEvent
    : public CQZEventTemplate<CQZIncreaseMinimumColonizationLifeRatingData> {
public:
    // The target is also kept in the record, at 24.
    CQZIncreaseMinimumColonizationLifeRatingEvent(CQZEvtType type, const CQZID& target,
                                                  float float20);
    // The copied target needs no special handling here, as it is part of the received record like
    // the other fields.
    explicit CQZIncreaseMinimumColonizationLifeRatingEvent(CQZNetEvent* received)
        : CQZEventTemplate(received)
    {
    }
};

// Code 406. Only ever rebuilt from a received event.
class CQZIndustryEvent : public CQZEventTemplate<CQZIndustryEventData> {
public:
    // With no typed constructor, this class offers no way to fill a new record from arguments;
    // adding one would mean following the pattern of the classes around it.
    explicit CQZIndustryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 407.
class CQZInfrastructureEvent : public CQZEventTemplate<CQZInfrastructureEventData> {
public:
    CQZInfrastructureEvent(CQZEvtType type, const CQZID& target, int int20, float float24);
    explicit CQZInfrastructureEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 409.
class CQZLandFortEvent : public CQZEventTemplate<CQZFortEventData> {
public:
    // Uses the record type of CQZCoastalFortEvent under the next code, 409 instead of 408.
    CQZLandFortEvent(CQZEvtType type, const CQZID& target, int int20, float float24);
    explicit CQZLandFortEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 356.
class CQZPopCategoryEvent : public CQZEventTemplate<CQZPopCategoryEventData> {
public:
    CQZPopCategoryEvent(CQZEvtType type, const CQZID& target, QZWorkforceType workforce20,
                        float float24);
    explicit CQZPopCategoryEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 332, 347 to 350, 357, 386.
class CQZPopComplexEvent : public CQZEventTemplate<CQZPopComplexEventData> {
public:
    // Seven codes use this record: 332, the four from 347 to 350, 357 and 386. A new field or a
    // changed meaning therefore touches all of them. The call order ends with 40 before 36.
    CQZPopComplexEvent(CQZEvtType type, const CQZID& target, CQZTokenType token20,
                       CQZTokenType token24, float float28, float float32, int int40, int int36);
    explicit CQZPopComplexEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 286, 287, 292.
class CQZPopEvent : public CQZEventTemplate<CQZPopEventData> {
public:
    // Looks just like the constructor of CQZSplitPopEvent, two DynamicIDs at 20 and 28, but the
    // record types are distinct and the classes are not interchangeable.
    CQZPopEvent(CQZEvtType type, const CQZID& target, DynamicID id20, DynamicID id28);
    explicit CQZPopEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 450.
class CQZPopIdeologyEvent : public CQZEventTemplate<CQZPopIdeologyEventData> {
public:
    CQZPopIdeologyEvent(CQZEvtType type, const CQZID& target, QZIdeologyType ideology20,
                        float float24);
    explicit CQZPopIdeologyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 430.
class CQZProjectEvent : public CQZEventTemplate<CQZProjectEventData> {
public:
    CQZProjectEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, const CQZID& id28);
    explicit CQZProjectEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 242 to 246.
class CQZProvinceIncomeEvent : public CQZEventTemplate<CQZProvinceIncomeData> {
public:
    // One float serves the five codes 242 to 246, so the value means nothing without the event
    // type beside it.
    CQZProvinceIncomeEvent(CQZEvtType type, const CQZID& target, float float20);
    explicit CQZProvinceIncomeEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 410.
class CQZProvinceKeypointsEvent : public CQZEventTemplate<CQZProvinceKeypointsData> {
public:
    CQZProvinceKeypointsEvent(CQZEvtType type, const CQZID& target, int int20, int int24);
    explicit CQZProvinceKeypointsEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 106.
class CQZProvinceProjectEvent : public CQZEventTemplate<CQZProvinceProjectEventData> {
public:
    // The id comes first in the call but second in the record, after project20.
    CQZProvinceProjectEvent(CQZEvtType type, const CQZID& target, CQZID id24,
                            CQZProvinceProject project20, CQZCountryID country32, bool flag36);
    explicit CQZProvinceProjectEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 456.
class CQZSplitPopEvent : public CQZEventTemplate<CQZSplitPopEventData> {
public:
    // Both ids are passed by value and have the same type, so only their order says which goes to
    // 20 and which to 28.
    CQZSplitPopEvent(CQZEvtType type, const CQZID& target, DynamicID id20, DynamicID id28);
    explicit CQZSplitPopEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 431.
class CQZStartProjectEvent : public CQZEventTemplate<CQZStartProjectEventData> {
public:
    // The first four arguments match those of CQZProjectEvent; the added id and flag are required,
    // since there are no default values.
    CQZStartProjectEvent(CQZEvtType type, const CQZID& target, const CQZID& id20, const CQZID& id28,
                         DynamicID id36, bool flag44);
    explicit CQZStartProjectEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
