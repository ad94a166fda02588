/*
 * Fills the records of unit, army and combat events when this program raises them itself. The
 * constructors share one path: the base takes the event type and target, GetRecord() then gives
 * access to the typed record, and the body copies the arguments into it. Integers are cast to a
 * fixed width, bools become 1 or 0, and dates go in through Set(). The type is stored without
 * being compared with the codes a class is meant for, so choosing a matching one is up to the
 * caller. Events rebuilt from a received copy don't pass through this code.
 */
#include "events/event_classes_military.h"

#include "events/record_helpers.h"

#include <algorithm>
#include <cstring>

CQZAddDivisionEvent::CQZAddDivisionEvent(CQZEvtType type, const StaticID& target,
                                         const DynamicID& id20, const DynamicID& id28, int int36)
    : CQZEventTemplate(type, target)
{
    // C++ finishes the base constructor before this body starts, so GetRecord() is called on a
    // complete base. Keep record access in the body, not in the argument list passed to the base.
    CQZAddDivisionEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->int36 = static_cast<int32_t>(int36);
}

CQZBattleLostEvent::CQZBattleLostEvent(CQZEvtType type, const StaticID& target, int province20,
                                       unsigned short short24)
    : CQZEventTemplate(type, target)
{
    CQZBattleLostEventData* r = GetRecord();
    r->province20 = static_cast<int32_t>(province20);
    // The parameter is already an unsigned short, so a larger int is cut at the call and not here:
    // 65541 arrives as 5 (65541 - 65536).
    r->short24 = static_cast<uint16_t>(short24);
}

CQZBuildArmyEvent::CQZBuildArmyEvent(CQZEvtType type, const StaticID& target, const CDate& date44,
                                     const DynamicID& id52, DynamicID id60, int value20,
                                     const CQZID& id68, const CQZID& id36)
    : CQZEventTemplate(type, target)
{
    CQZBuildArmyEventData* r = GetRecord();
    r->orderDate.Set(date44);
    r->id52 = id52;
    // The id passed as id60 is stored under newArmy, apart from id52, id68 and id36, which keep
    // their own names in the record.
    r->newArmy = id60;
    r->value20 = static_cast<int32_t>(value20);
    r->id68 = id68;
    r->id36 = id36;
}

CQZBuildFleetEvent::CQZBuildFleetEvent(CQZEvtType type, const StaticID& target, const CDate& date44,
                                       const DynamicID& id52, DynamicID id68, int value20,
                                       const CQZID& id60, const CQZID& id36)
    : CQZEventTemplate(type, target)
{
    CQZBuildFleetEventData* r = GetRecord();
    r->orderDate.Set(date44);
    r->id52 = id52;
    // Here id68 is the argument that becomes newFleet, while id60 is an ordinary field. In
    // CQZBuildArmyEvent the two numbers play the opposite parts, so code copied from one
    // constructor to the other needs its ids checked.
    r->newFleet = id68;
    r->value20 = static_cast<int32_t>(value20);
    r->id60 = id60;
    r->id36 = id36;
}

CQZCombatEvent::CQZCombatEvent(CQZEvtType type, const CQZID& target, int int20,
                               const DynamicID& id24, const CDate& date32)
    : CQZEventTemplate(type, target)
{
    CQZCombatEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->id24 = id24;
    // Set() converts the CDate into the record's date field; the date fields in these records are
    // filled this way, not by plain assignment.
    r->date32.Set(date32);
}

CQZCombatUnitEvent::CQZCombatUnitEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                                       const DynamicID& id28, bool flag36)
    : CQZEventTemplate(type, target)
{
    CQZCombatUnitEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    // The flag is written as an explicit 1 or 0, so the record holds one of exactly two values.
    r->flag36 = flag36 ? 1 : 0;
}

CQZDivisionEvent::CQZDivisionEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20,
                                   TARQDivisionType divisionType28,
                                   TARQDivisionExtra divisionExtra32, int int48, int int36,
                                   QZCultureType culture40, QZDivisionQuality quality44, int int52,
                                   float float56, DynamicID id60, bool flag68)
    : CQZEventTemplate(type, target)
{
    CQZDivisionEventData* r = GetRecord();
    r->id20 = id20;
    r->divisionType28 = divisionType28;
    r->divisionExtra32 = divisionExtra32;
    // int48 comes before int36 here because the assignments follow the parameter list; the order
    // of the assignments has no effect on the result.
    r->int48 = static_cast<int32_t>(int48);
    r->int36 = static_cast<int32_t>(int36);
    r->culture40 = culture40;
    r->quality44 = quality44;
    r->int52 = static_cast<int32_t>(int52);
    r->float56 = float56;
    r->id60 = id60;
    r->flag68 = flag68 ? 1 : 0;
}

// There is no type parameter: the class stands for a single event, so the constructor supplies
// CQZEVT_DIVISION_LOSSES itself.
CQZDivisionLossesEvent::CQZDivisionLossesEvent(const CQZID& target, float float72, float float76,
                                               CQZID id80, CQZCountryID country88)
    : CQZEventTemplate(CQZEVT_DIVISION_LOSSES, target)
{
    CQZDivisionLossesEventData* r = GetRecord();
    r->float72 = float72;
    r->float76 = float76;
    r->id80 = id80;
    r->country88 = country88;
}

CQZFortressEvent::CQZFortressEvent(CQZEvtType type, const CQZID& target, int int20, int int24)
    : CQZEventTemplate(type, target)
{
    CQZFortressEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->int24 = static_cast<int32_t>(int24);
}

CQZKillDivisionEvent::CQZKillDivisionEvent(CQZEvtType type, const StaticID& target,
                                           const DynamicID& id20, bool flag28)
    : CQZEventTemplate(type, target)
{
    CQZKillDivisionEventData* r = GetRecord();
    r->id20 = id20;
    r->flag28 = flag28 ? 1 : 0;
}

CQZPatrolEvent::CQZPatrolEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                               bool flag28)
    : CQZEventTemplate(type, target)
{
    CQZPatrolEventData* r = GetRecord();
    // The unit travels in the record, separately from the event's target, which went to the base.
    r->unit = id20;
    r->flag28 = flag28 ? 1 : 0;
}

CQZReinforceDivisionEvent::CQZReinforceDivisionEvent(CQZEvtType type, const CQZID& target,
                                                     const DynamicID& id20, float float28)
    : CQZEventTemplate(type, target)
{
    CQZReinforceDivisionEventData* r = GetRecord();
    r->division = id20;
    r->amount = float28;
}

CQZRenameObjectEvent::CQZRenameObjectEvent(CQZEvtType type, const StaticID& target,
                                           const CQZID& id20, const char* name28)
    : CQZEventTemplate(type, target)
{
    CQZRenameObjectEventData* r = GetRecord();
    r->object = id20;
    // The size passed is that of the destination field, so the copy follows along if newName is
    // resized. This depends on newName being an array; with a pointer, sizeof would give the
    // pointer's size.
    CopyRecordText(r->newName, sizeof r->newName, name28);
}

CQZRetreatEvent::CQZRetreatEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                                 int int28, bool flag32)
    : CQZEventTemplate(type, target)
{
    CQZRetreatEventData* r = GetRecord();
    r->id20 = id20;
    // int28 is stored as a 32-bit signed number, so negative values keep their sign, unlike the
    // 16-bit unsigned fields of the move events.
    r->int28 = static_cast<int32_t>(int28);
    r->flag32 = flag32 ? 1 : 0;
}

CQZTransferDivisionEvent::CQZTransferDivisionEvent(CQZEvtType type, const CQZID& target,
                                                   const DynamicID& id20, CQZCountryID country28)
    : CQZEventTemplate(type, target)
{
    CQZTransferDivisionEventData* r = GetRecord();
    r->id20 = id20;
    r->country28 = country28;
}

CQZTransferLeaderEvent::CQZTransferLeaderEvent(CQZEvtType type, const StaticID& target,
                                               DynamicID id20, DynamicID id28, CQZID id36)
    : CQZEventTemplate(type, target)
{
    CQZTransferLeaderEventData* r = GetRecord();
    // id20 and id28 are both DynamicID, so exchanging these two assignments would still compile
    // and silently swap their roles.
    r->id20 = id20;
    r->id28 = id28;
    r->id36 = id36;
}

CQZTransferTroopsEvent::CQZTransferTroopsEvent(CQZEvtType type, const CQZID& target, DynamicID id20,
                                               DynamicID id28, int int36)
    : CQZEventTemplate(type, target)
{
    CQZTransferTroopsEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
    r->int36 = static_cast<int32_t>(int36);
}

CQZUnitControlEvent::CQZUnitControlEvent(CQZEvtType type, const CQZID& target,
                                         const DynamicID& id20, CQZCountryID country28)
    : CQZEventTemplate(type, target)
{
    CQZUnitControlEventData* r = GetRecord();
    r->unit = id20;
    r->country = country28;
}

CQZUnitEvent::CQZUnitEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20, bool flag28)
    : CQZEventTemplate(type, target)
{
    CQZUnitEventData* r = GetRecord();
    r->id20 = id20;
    r->flag28 = flag28 ? 1 : 0;
}

CQZUnitFinishedEvent::CQZUnitFinishedEvent(CQZEvtType type, CQZID target, bool flag20)
    : CQZEventTemplate(type, target)
{
    CQZUnitFinishedEventData* r = GetRecord();
    r->flag20 = flag20 ? 1 : 0;
}

CQZUnitMergeEvent::CQZUnitMergeEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                                     const DynamicID& id28)
    : CQZEventTemplate(type, target)
{
    CQZUnitMergeEventData* r = GetRecord();
    r->id20 = id20;
    r->id28 = id28;
}

// Both type and target are fixed: the event is addressed to UNIT_SERVER. Since the target
// therefore can't tell which unit is meant, the unit's id has to go into the record.
CQZUnitMoveAddDestEvent::CQZUnitMoveAddDestEvent(const DynamicID& id20, unsigned short short28,
                                                 const CDate& date32, bool flag30)
    : CQZEventTemplate(CQZEVT_UNITMOVE_ADD_DEST, UNIT_SERVER)
{
    CQZUnitMoveAddDestEventData* r = GetRecord();
    r->unit = id20;
    r->destination = static_cast<uint16_t>(short28);
    r->date.Set(date32);
    r->flag30 = flag30 ? 1 : 0;
}

CQZUnitMoveDateEvent::CQZUnitMoveDateEvent(CQZEvtType type, const DynamicID& target,
                                           const CDate& date20, const CDate& date28)
    : CQZEventTemplate(type, target)
{
    CQZUnitMoveDateEventData* r = GetRecord();
    // The record holds just the two dates, start first and arrival second; the DynamicID the event
    // concerns is its target.
    r->start.Set(date20);
    r->arrival.Set(date28);
}

CQZUnitMoveEvent::CQZUnitMoveEvent(CQZEvtType type, const DynamicID& target, int short20,
                                   DynamicID id24)
    : CQZEventTemplate(type, target)
{
    CQZUnitMoveEventData* r = GetRecord();
    // The parameter is an int but 16 unsigned bits are kept. Values from 0 to 65535 survive
    // unchanged; -1 would be stored as 65535 and 65536 as 0.
    r->short20 = static_cast<uint16_t>(short20);
    r->id24 = id24;
}

CQZUnitRevoltEvent::CQZUnitRevoltEvent(CQZEvtType type, const CQZID& target, int int20, int int24,
                                       QZCultureType culture28)
    : CQZEventTemplate(type, target)
{
    CQZUnitRevoltEventData* r = GetRecord();
    r->int20 = static_cast<int32_t>(int20);
    r->int24 = static_cast<int32_t>(int24);
    r->culture28 = culture28;
}

CQZUnitServerMoveUpdateEvent::CQZUnitServerMoveUpdateEvent(const DynamicID& id20, int short28)
    : CQZEventTemplate(CQZEVT_UNIT_SERVER_MOVE_UPDATE, UNIT_SERVER)
{
    CQZUnitServerMoveUpdateEventData* r = GetRecord();
    r->unit = id20;
    // Cut to 16 unsigned bits as in CQZUnitMoveEvent, so the caller must pass a value from 0 to
    // 65535 to have it arrive intact.
    r->short28 = static_cast<uint16_t>(short28);
}

CQZUpdateDivisionEvent::CQZUpdateDivisionEvent(CQZEvtType type, const CQZID& target,
                                               CQZDivisionValue divisionValue32, int int28,
                                               int int24, float float20)
    : CQZEventTemplate(type, target)
{
    CQZUpdateDivisionData* r = GetRecord();
    r->divisionValue32 = divisionValue32;
    r->int28 = static_cast<int32_t>(int28);
    r->int24 = static_cast<int32_t>(int24);
    // float20 is the quantity that goes with divisionValue32 and is stored as amount.
    r->amount = float20;
}

CQZUpgradeDivisionEvent::CQZUpgradeDivisionEvent(CQZEvtType type, const StaticID& target,
                                                 const DynamicID& id20)
    : CQZEventTemplate(type, target)
{
    // The record type is the one CQZKillDivisionEvent uses. Only id20 is assigned here; this
    // constructor takes no flag. A change to that record's layout affects both events.
    CQZKillDivisionEventData* r = GetRecord();
    r->id20 = id20;
}
