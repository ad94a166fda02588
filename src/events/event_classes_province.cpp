/*
 * Builds province, population and production events by filling their fixed-layout records. Every
 * constructor here takes the same path: the base is given the type and target first, then
 * GetRecord() hands back the record and the arguments are stored in it field by field. The base
 * has to come first because the record is reached through it. The objects keep nothing else, so an
 * argument that is not stored in the record is lost once the constructor returns.
 */
#include "events/event_classes_province.h"

#include "events/record_helpers.h"

#include <algorithm>
#include <cstring>

// The digits in a name give the field's byte position in the record. The common header takes 20
// bytes, so id20 comes first and its 8 bytes end at 28, where building28 begins; the next fields
// sit at 32 and 36. Note that int32 is a field here, not a type.
CQZBuildingEvent::CQZBuildingEvent(CQZEvtType type, const CQZID& target, DynamicID id20,
                                   QZBuildingType building28, int int32, bool flag36)
    : CQZEventTemplate(type, target)
{
    CQZBuildingEventData* r = GetRecord();
    r->id20 = id20;
    r->building28 = building28;
    r->int32 = static_cast<int32_t>(int32);
    // Records are plain bytes that get copied into messages, so a bool is written as an explicit 1
    // or 0.
    r->flag36 = flag36 ? 1 : 0;
}

// Has no target parameter: the event is addressed to ALLID, and a caller cannot narrow that
// through this constructor.
CQZChangePopIncomeEvent::CQZChangePopIncomeEvent(CQZEvtType type, float float20)
    : CQZEventTemplate(type, ALLID)
{
    CQZChangePopIncomeEventData* r = GetRecord();
    r->float20 = float20;
}

// Fills the same record type as CQZLandFortEvent, so a change to CQZFortEventData affects both
// classes. The bytes are laid out alike, and only the event type in the header tells the two
// apart.
CQZCoastalFortEvent::CQZCoastalFortEvent(CQZEvtType type, const CQZID& target, int int20,
                                         float float24)
    : CQZEventTemplate(type, target)
{
    CQZFortEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->float24 = float24;
}

CQZColonyEvent::CQZColonyEvent(CQZEvtType type, const CQZID& target, StaticID id20, QZArea area28)
    : CQZEventTemplate(type, target)
{
    CQZColonyEventData* r = GetRecord();
    r->id20 = id20;
    r->area28 = area28;
}

CQZConstructionSpriteEvent::CQZConstructionSpriteEvent(CQZEvtType type, const CQZID& target,
                                                       DynamicID id20, int int28)
    : CQZEventTemplate(type, target)
{
    CQZConstructionSpriteEventData* r = GetRecord();
    // The argument id20 goes into a field whose name carries no position, unlike its neighbour
    // int28.
    r->construction = id20;
    r->int28 = static_cast<int32_t>(int28);
}

CQZConvertSpecificPopEvent::CQZConvertSpecificPopEvent(CQZEvtType type, const CQZID& target,
                                                       DynamicID id20, DynamicID id28,
                                                       QZWorkforceType workforce36, bool flag40)
    : CQZEventTemplate(type, target)
{
    CQZConvertSpecificPopEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->workforce36 = workforce36;
    r->flag40 = flag40 ? 1 : 0;
}

// The arguments are not in record order: id44 is passed before id36. Storing by field name keeps
// each id in its own slot, so keep the pairs of names matched when editing.
CQZDeployDevelopmentEvent::CQZDeployDevelopmentEvent(CQZEvtType type, const CQZID& target,
                                                     CQZID id20, const DynamicID& id28,
                                                     DynamicID id44, DynamicID id36, int int52)
    : CQZEventTemplate(type, target)
{
    CQZDeployDevelopmentEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->id44 = id44;
    r->id36 = id36;
    r->int52 = static_cast<int32_t>(int52);
}

// The last two arguments, culture48 and quality52, lie in the record before the date, the text and
// int128, so the argument order must not be read as the layout.
CQZDevelopmentEvent::CQZDevelopmentEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                         CQZID id28, TARQDivisionType divisionType36,
                                         TARQDivisionExtra divisionExtra40, int int44,
                                         const CDate& date56, const char* text64, int int128,
                                         QZCultureType culture48, QZDivisionQuality quality52)
    : CQZEventTemplate(type, target)
{
    CQZDevelopmentEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->divisionType36 = divisionType36;
    r->divisionExtra40 = divisionExtra40;
    r->int44 = static_cast<int32_t>(int44);
    // Set() writes only the day, month and year. The first four bytes of the slot keep the zeros
    // they were allocated with, and the slot is not a CDate, so a plain assignment would not do.
    r->date56.Set(date56);
    // The bound is the size of the field itself, so it follows the array if its length changes;
    // with text64 at 64 and int128 at 128 there are 64 bytes for the text. The field must stay an
    // array, since sizeof a pointer would give the wrong limit.
    CopyRecordText(r->text64, sizeof r->text64, text64);
    r->int128 = static_cast<int32_t>(int128);
    r->culture48 = culture48;
    r->quality52 = quality52;
}

CQZIncreaseMinimumColonizationLifeRatingEvent::CQZIncreaseMinimumColonizationLifeRatingEvent(
    CQZEvtType type, const CQZID& target, float float20)
    : CQZEventTemplate(type, target)
{
    CQZIncreaseMinimumColonizationLifeRatingData* r = GetRecord();
    r->float20 = float20;
    // The target is already in the header through the base; this second copy fills the record's
    // own field and has to be the same id.
    r->targetCopy = target;
}

CQZInfrastructureEvent::CQZInfrastructureEvent(CQZEvtType type, const CQZID& target, int int20,
                                               float float24)
    : CQZEventTemplate(type, target)
{
    CQZInfrastructureEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->float24 = float24;
}

CQZLandFortEvent::CQZLandFortEvent(CQZEvtType type, const CQZID& target, int int20, float float24)
    : CQZEventTemplate(type, target)
{
    CQZFortEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->float24 = float24;
}

CQZPopCategoryEvent::CQZPopCategoryEvent(CQZEvtType type, const CQZID& target,
                                         QZWorkforceType workforce20, float float24)
    : CQZEventTemplate(type, target)
{
    CQZPopCategoryEventData* r = GetRecord();
    r->workforce20 = workforce20;
    r->float24 = float24;
}

// Here too the last two arguments are swapped against the record: int40 is passed before int36.
// Both are plain ints, so the compiler would accept them the wrong way round.
CQZPopComplexEvent::CQZPopComplexEvent(CQZEvtType type, const CQZID& target, CQZTokenType token20,
                                       CQZTokenType token24, float float28, float float32,
                                       int int40, int int36)
    : CQZEventTemplate(type, target)
{
    CQZPopComplexEventData* r = GetRecord();
    r->token20 = token20;
    r->token24 = token24;
    r->float28 = float28;
    r->float32 = float32;
    r->int40 = static_cast<int32_t>(int40);
    r->int36 = static_cast<int32_t>(int36);
}

CQZPopEvent::CQZPopEvent(CQZEvtType type, const CQZID& target, DynamicID id20, DynamicID id28)
    : CQZEventTemplate(type, target)
{
    CQZPopEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
}

CQZPopIdeologyEvent::CQZPopIdeologyEvent(CQZEvtType type, const CQZID& target,
                                         QZIdeologyType ideology20, float float24)
    : CQZEventTemplate(type, target)
{
    CQZPopIdeologyEventData* r = GetRecord();
    r->ideology20 = ideology20;
    r->float24 = float24;
}

CQZProjectEvent::CQZProjectEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                 const CQZID& id28)
    : CQZEventTemplate(type, target)
{
    CQZProjectEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
}

CQZProvinceIncomeEvent::CQZProvinceIncomeEvent(CQZEvtType type, const CQZID& target, float float20)
    : CQZEventTemplate(type, target)
{
    CQZProvinceIncomeData* r = GetRecord();
    r->float20 = float20;
}

CQZProvinceKeypointsEvent::CQZProvinceKeypointsEvent(CQZEvtType type, const CQZID& target,
                                                     int int20, int int24)
    : CQZEventTemplate(type, target)
{
    CQZProvinceKeypointsData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->int24 = static_cast<int32_t>(int24);
}

CQZProvinceProjectEvent::CQZProvinceProjectEvent(CQZEvtType type, const CQZID& target, CQZID id24,
                                                 CQZProvinceProject project20,
                                                 CQZCountryID country32, bool flag36)
    : CQZEventTemplate(type, target)
{
    CQZProvinceProjectEventData* r = GetRecord();
    // The argument id24 is stored as province, behind project20, which is the first field after
    // the header although it is passed second.
    r->province = id24;
    r->project20 = project20;
    r->country32 = country32;
    r->flag36 = flag36 ? 1 : 0;
}

CQZSplitPopEvent::CQZSplitPopEvent(CQZEvtType type, const CQZID& target, DynamicID id20,
                                   DynamicID id28)
    : CQZEventTemplate(type, target)
{
    CQZSplitPopEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
}

// Starts with the same two ids as CQZProjectEvent, at 20 and 28, and adds a third id at 36 and a
// flag at 44. The record type is a separate one, so a change to one layout does not carry over to
// the other.
CQZStartProjectEvent::CQZStartProjectEvent(CQZEvtType type, const CQZID& target, const CQZID& id20,
                                           const CQZID& id28, DynamicID id36, bool flag44)
    : CQZEventTemplate(type, target)
{
    CQZStartProjectEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->id36 = id36;
    r->flag44 = flag44 ? 1 : 0;
}
