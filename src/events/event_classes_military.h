/*
 * Declares the events that carry unit, army and combat data between the code that raises them and
 * the code that handles them. The raising side calls a typed constructor, which fills the record;
 * the receiving side passes a CQZNetEvent to the other constructor and gets an event with the same
 * record type. Where a class serves several codes, the record looks alike for all of them and the
 * event type tells them apart. Some classes offer just the receiving constructor, so they can't be
 * built here from separate arguments.
 */
#pragma once

// Event classes whose records are the unit, army and combat records.
// Each carries one record (records_military.h) and adds only constructors: a typed one that
// stores its arguments in the record, and one that rebuilds the event from a received copy.

#include "events/event_arg_types.h"
#include "events/event_template.h"
#include "events/records_military.h"

#include <cstdint>

// Codes 101, 103.
class CQZAddDivisionEvent : public CQZEventTemplate<CQZAddDivisionEventData> {
public:
    // id20 and id28 have the same type, so the compiler won't notice if a caller exchanges them.
    CQZAddDivisionEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20,
                        const DynamicID& id28, int int36);
    // Marked explicit, as in the other classes, so that a CQZNetEvent pointer never turns into an
    // event by implicit conversion. The base can be written without its template argument because
    // its name is known inside the derived class.
    explicit CQZAddDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 110, 112.
class CQZBattleLostEvent : public CQZEventTemplate<CQZBattleLostEventData> {
public:
    // An int passed for short24 converts implicitly and keeps its low 16 bits; province20 takes
    // the full int.
    CQZBattleLostEvent(CQZEvtType type, const StaticID& target, int province20,
                       unsigned short short24);
    explicit CQZBattleLostEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 96.
class CQZBuildArmyEvent : public CQZEventTemplate<CQZBuildArmyEventData> {
public:
    // The parameters don't follow the numbers in their names: the date comes first and value20
    // sits between the ids. The last two, id68 and id36, are both CQZID and can be swapped without
    // a compile error.
    CQZBuildArmyEvent(CQZEvtType type, const StaticID& target, const CDate& date44,
                      const DynamicID& id52, DynamicID id60, int value20, const CQZID& id68,
                      const CQZID& id36);
    explicit CQZBuildArmyEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 86 to 90. Only ever rebuilt from a received event.
class CQZBuildEvent : public CQZEventTemplate<CQZBuildEventData> {
public:
    // Codes 86 to 90, five in all, arrive in the same record type, so a handler has to look at the
    // event type to know which one it has.
    explicit CQZBuildEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 99.
class CQZBuildFleetEvent : public CQZEventTemplate<CQZBuildFleetEventData> {
public:
    // The parameter types match those of CQZBuildArmyEvent position by position, but the fifth is
    // called id68 and the seventh id60, the reverse of the army version. Go by position and by the
    // record field, not by the number.
    CQZBuildFleetEvent(CQZEvtType type, const StaticID& target, const CDate& date44,
                       const DynamicID& id52, DynamicID id68, int value20, const CQZID& id60,
                       const CQZID& id36);
    explicit CQZBuildFleetEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 28, 29, 33 to 35.
class CQZCombatEvent : public CQZEventTemplate<CQZCombatEventData> {
public:
    // Five codes share this constructor: 28, 29 and 33 to 35. The date is a required argument for
    // each of them.
    CQZCombatEvent(CQZEvtType type, const CQZID& target, int int20, const DynamicID& id24,
                   const CDate& date32);
    explicit CQZCombatEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 30 to 32.
class CQZCombatUnitEvent : public CQZEventTemplate<CQZCombatUnitEventData> {
public:
    // Unlike CQZCombatEvent, this one takes two DynamicIDs and a flag, with no date, so codes 30
    // to 32 can't be raised through the other class.
    CQZCombatUnitEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                       const DynamicID& id28, bool flag36);
    explicit CQZCombatUnitEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 98. Only ever rebuilt from a received event.
class CQZCreateArmyOnFleetEvent : public CQZEventTemplate<CQZCreateArmyOnFleetEventData> {
public:
    explicit CQZCreateArmyOnFleetEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 39. Only ever rebuilt from a received event.
class CQZCreateFortressUnitEvent : public CQZEventTemplate<CQZCreateFortressUnitEventData> {
public:
    explicit CQZCreateFortressUnitEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 100.
class CQZDivisionEvent : public CQZEventTemplate<CQZDivisionEventData> {
public:
    // Check the order at each call: int48 stands before int36, and int52 is followed by a float.
    // Numbers convert silently between int and float, so a misplaced argument among them compiles
    // and ends up in the wrong field.
    CQZDivisionEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20,
                     TARQDivisionType divisionType28, TARQDivisionExtra divisionExtra32, int int48,
                     int int36, QZCultureType culture40, QZDivisionQuality quality44, int int52,
                     float float56, DynamicID id60, bool flag68);
    explicit CQZDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 283.
class CQZDivisionLossesEvent : public CQZEventTemplate<CQZDivisionLossesEventData> {
public:
    // The type isn't an argument, so the target comes first. float72 and float76 are adjacent and
    // of the same type; their order matters.
    CQZDivisionLossesEvent(const CQZID& target, float float72, float float76, CQZID id80,
                           CQZCountryID country88);
    explicit CQZDivisionLossesEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 40.
class CQZFortressEvent : public CQZEventTemplate<CQZFortressEventData> {
public:
    // int20 and int24 are interchangeable to the compiler, so callers must keep them in this
    // order.
    CQZFortressEvent(CQZEvtType type, const CQZID& target, int int20, int int24);
    explicit CQZFortressEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 102.
class CQZKillDivisionEvent : public CQZEventTemplate<CQZKillDivisionEventData> {
public:
    // Shares its record type with CQZUpgradeDivisionEvent, which has no flag parameter.
    CQZKillDivisionEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20,
                         bool flag28);
    explicit CQZKillDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 41. Only ever rebuilt from a received event.
class CQZLevelEvent : public CQZEventTemplate<CQZLevelEventData> {
public:
    explicit CQZLevelEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 43.
class CQZPatrolEvent : public CQZEventTemplate<CQZPatrolEventData> {
public:
    // The same parameter types as CQZUnitEvent, but a different record type, in which id20 is kept
    // as unit.
    CQZPatrolEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20, bool flag28);
    explicit CQZPatrolEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 433. Only ever rebuilt from a received event.
class CQZPortTakeoverEvent : public CQZEventTemplate<CQZPortTakeoverEventData> {
public:
    explicit CQZPortTakeoverEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 105.
class CQZReinforceDivisionEvent : public CQZEventTemplate<CQZReinforceDivisionEventData> {
public:
    // id20 names the division and float28 becomes the amount in the record.
    CQZReinforceDivisionEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                              float float28);
    explicit CQZReinforceDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 55.
class CQZRenameObjectEvent : public CQZEventTemplate<CQZRenameObjectEventData> {
public:
    // Text longer than the record's name field can't travel whole, since the field's size is what
    // the copy is given as its limit.
    CQZRenameObjectEvent(CQZEvtType type, const StaticID& target, const CQZID& id20,
                         const char* name28);
    explicit CQZRenameObjectEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 36, 37.
class CQZRetreatEvent : public CQZEventTemplate<CQZRetreatEventData> {
public:
    // int28 and flag32 convert into each other implicitly, so reversing them compiles: any nonzero
    // int would become true and the bool would become 0 or 1.
    CQZRetreatEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20, int int28,
                    bool flag32);
    explicit CQZRetreatEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 52. Only ever rebuilt from a received event.
class CQZRetreatMoraleEvent : public CQZEventTemplate<CQZRetreatMoraleEventData> {
public:
    explicit CQZRetreatMoraleEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 38. Only ever rebuilt from a received event.
class CQZSiegeResultEvent : public CQZEventTemplate<CQZSiegeResultEventData> {
public:
    explicit CQZSiegeResultEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 394.
class CQZTransferDivisionEvent : public CQZEventTemplate<CQZTransferDivisionEventData> {
public:
    // The country is passed in addition to the target; the two are stored separately, the target
    // by the base and country28 in the record.
    CQZTransferDivisionEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                             CQZCountryID country28);
    explicit CQZTransferDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 84.
class CQZTransferLeaderEvent : public CQZEventTemplate<CQZTransferLeaderEventData> {
public:
    // The three ids are taken by value, so the caller's own copies stay unaffected. id20 and id28
    // share a type and can be mixed up; id36 is a CQZID.
    CQZTransferLeaderEvent(CQZEvtType type, const StaticID& target, DynamicID id20, DynamicID id28,
                           CQZID id36);
    explicit CQZTransferLeaderEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 81 to 83.
class CQZTransferTroopsEvent : public CQZEventTemplate<CQZTransferTroopsEventData> {
public:
    // Serves codes 81 to 83, so the type passed decides which of the three events this is; the
    // arguments are the same for all.
    CQZTransferTroopsEvent(CQZEvtType type, const CQZID& target, DynamicID id20, DynamicID id28,
                           int int36);
    explicit CQZTransferTroopsEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 116.
class CQZUnitControlEvent : public CQZEventTemplate<CQZUnitControlEventData> {
public:
    // Has the same parameter list as CQZTransferDivisionEvent, but the record names the values
    // unit and country.
    CQZUnitControlEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                        CQZCountryID country28);
    explicit CQZUnitControlEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 46 to 48, 51, 59 to 61, 64 to 67, 154.
class CQZUnitEvent : public CQZEventTemplate<CQZUnitEventData> {
public:
    // The most widely shared class here: twelve codes (46 to 48, 51, 59 to 61, 64 to 67 and 154)
    // use one id and one flag. A new field in the record would therefore reach all twelve.
    CQZUnitEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20, bool flag28);
    explicit CQZUnitEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 68.
class CQZUnitFinishedEvent : public CQZEventTemplate<CQZUnitFinishedEventData> {
public:
    // The flag is the whole payload; which object the event concerns has to come from the target.
    CQZUnitFinishedEvent(CQZEvtType type, CQZID target, bool flag20);
    explicit CQZUnitFinishedEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 69.
class CQZUnitMergeEvent : public CQZEventTemplate<CQZUnitMergeEventData> {
public:
    // The two units are told apart only by position, id20 first and id28 second.
    CQZUnitMergeEvent(CQZEvtType type, const CQZID& target, const DynamicID& id20,
                      const DynamicID& id28);
    explicit CQZUnitMergeEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 50.
class CQZUnitMoveAddDestEvent : public CQZEventTemplate<CQZUnitMoveAddDestEventData> {
public:
    // Takes neither type nor target, as both are fixed in the constructor. The date comes before
    // flag30 in the list.
    CQZUnitMoveAddDestEvent(const DynamicID& id20, unsigned short short28, const CDate& date32,
                            bool flag30);
    explicit CQZUnitMoveAddDestEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 45.
class CQZUnitMoveDateEvent : public CQZEventTemplate<CQZUnitMoveDateEventData> {
public:
    // The first date is stored as the start and the second as the arrival; both are CDate, so
    // exchanging them goes unnoticed by the compiler.
    CQZUnitMoveDateEvent(CQZEvtType type, const DynamicID& target, const CDate& date20,
                         const CDate& date28);
    explicit CQZUnitMoveDateEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 42, 44.
class CQZUnitMoveEvent : public CQZEventTemplate<CQZUnitMoveEventData> {
public:
    // short20 is declared int but stored in 16 unsigned bits, so stay within 0 to 65535.
    CQZUnitMoveEvent(CQZEvtType type, const DynamicID& target, int short20, DynamicID id24);
    explicit CQZUnitMoveEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 354.
class CQZUnitRevoltEvent : public CQZEventTemplate<CQZUnitRevoltEventData> {
public:
    // int20 and int24 are plain ints in a fixed order; the culture type at the end has its own
    // type.
    CQZUnitRevoltEvent(CQZEvtType type, const CQZID& target, int int20, int int24,
                       QZCultureType culture28);
    explicit CQZUnitRevoltEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 56.
class CQZUnitServerMoveUpdateEvent : public CQZEventTemplate<CQZUnitServerMoveUpdateEventData> {
public:
    // Like CQZUnitMoveAddDestEvent it goes to UNIT_SERVER with a fixed type, but carries no date
    // or flag.
    CQZUnitServerMoveUpdateEvent(const DynamicID& id20, int short28);
    explicit CQZUnitServerMoveUpdateEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 278. Only ever rebuilt from a received event.
class CQZUnitSizeLossesEvent : public CQZEventTemplate<CQZUnitSizeLossesData> {
public:
    explicit CQZUnitSizeLossesEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Codes 417, 418.
class CQZUpdateDivisionEvent : public CQZEventTemplate<CQZUpdateDivisionData> {
public:
    // The numbers in the names run downwards, from divisionValue32 to float20. int28, int24 and
    // float20 convert into one another, so a call in ascending order could compile and fill the
    // wrong fields.
    CQZUpdateDivisionEvent(CQZEvtType type, const CQZID& target, CQZDivisionValue divisionValue32,
                           int int28, int int24, float float20);
    explicit CQZUpdateDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};

// Code 104.
class CQZUpgradeDivisionEvent : public CQZEventTemplate<CQZKillDivisionEventData> {
public:
    // Carries a CQZKillDivisionEventData, so the record type alone doesn't separate code 104 from
    // code 102; the event type does.
    CQZUpgradeDivisionEvent(CQZEvtType type, const StaticID& target, const DynamicID& id20);
    explicit CQZUpgradeDivisionEvent(CQZNetEvent* received) : CQZEventTemplate(received) {}
};
