/*
 * Lays out the data of unit, army and combat events as structs with no methods and no shared
 * state. The first 20 bytes of each record belong to CQZEventData, and the fields declared here
 * follow, so the number in a field name counts from the start of the whole record, base included.
 * One struct can serve several event codes, and a change to it reaches each of them. Three records
 * extend another record of this file, so a change to their parent moves their fields too. The
 * static_asserts at the end turn a shifted field or a changed size into a compile error.
 */
#pragma once

// Event records: unit, army and combat records.
// Plain structs of fixed-width fields, named by meaning where it is known and otherwise by kind
// and byte position; every size and position is checked at the end of this file. They reach
// the network field by field (net_packing.h), never as a whole.

#include "events/event_arg_types.h"
#include "events/event_data.h"

#include <cstddef>
#include <cstdint>

// CQZAddDivisionEvent (40 bytes); codes 101, 103.
struct CQZAddDivisionEventData : CQZEventData {
    // Starts at 20 because the base fills bytes 0 to 19. A CQZID takes 8 bytes, so id28 follows
    // without a gap, int36 comes next and the record ends at 40.
    CQZID id20;
    CQZID id28;
    int32_t int36;
};

// CQZBattleLostEvent (28 bytes); codes 110, 112.
struct CQZBattleLostEventData : CQZEventData {
    // This is a 32-bit number, while the destination in CQZUnitMoveAddDestEventData has 16 bits,
    // so a value above 65535 fits here but not there.
    int32_t province20; // province number (32-bit signed)
    // The value ends at byte 26. Two bytes of padding bring the size to 28, because the int32_t
    // before it needs 4-byte alignment.
    uint16_t short24;   // 16-bit unsigned value given by the combat
};

// CQZBuildEvent (44 bytes); codes 86 to 90.
struct CQZBuildEventData : CQZEventData {
    // These four fields are the common front of the army and fleet orders, which inherit them at
    // the same positions. A field added here would push orderDate away from byte 44 in both.
    int32_t value20;
    int32_t value24;
    CQZRecordDate date28;
    // Takes bytes 36 to 43, so the data ends exactly at the size of 44 and a derived record starts
    // right there.
    CQZID id36;
};

// CQZBuildArmyEvent (76 bytes); code 96.
// Begins with every field of CQZBuildEventData.
struct CQZBuildArmyEventData : CQZBuildEventData {
    // The day of the order (the country passes the current date).
    alignas(4) CQZRecordDate orderDate;
    // orderDate takes bytes 44 to 51, so this id starts at 52. Copying the record by value into a
    // CQZBuildEventData keeps only the inherited part and drops everything from byte 44 on.
    CQZID id52;
    // Sits at byte 60, between two other ids. The fleet record has the same size and the same
    // sequence of field types but holds its new identity at 68, so one must not be read as the
    // other.
    CQZID newArmy; // a new unique dynamic identity for the army to be created
    CQZID id68;
};

// CQZBuildFleetEvent (76 bytes); code 99.
// Begins with every field of CQZBuildEventData.
struct CQZBuildFleetEventData : CQZBuildEventData {
    // The day of the order (the country passes the current date).
    alignas(4) CQZRecordDate orderDate;
    CQZID id52;
    CQZID id60;
    // The last id, at bytes 68 to 75. Byte 60, where the army record holds its new identity, is
    // id60 here; the event code, 99 against 96, tells which layout applies.
    CQZID newFleet; // a new unique dynamic identity for the fleet to be created
};

// CQZCombatEvent (40 bytes); codes 28, 29, 33 to 35.
struct CQZCombatEventData : CQZEventData {
    // The number comes before the id, so the id lands at 24 and not at 20 as in
    // CQZCombatUnitEventData, although both records are 40 bytes long.
    int32_t int20;
    CQZID id24;
    CQZRecordDate date32;
};

// CQZCombatUnitEvent (40 bytes); codes 30 to 32.
struct CQZCombatUnitEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    // The flag ends at byte 37 and three bytes of padding round the size up to 40.
    uint8_t flag36;
};

// CQZCreateArmyOnFleetEvent (68 bytes); code 98.
struct CQZCreateArmyOnFleetEventData : CQZEventData {
    // The first four fields match CQZBuildEventData in type and position, but this record does not
    // derive from it. It cannot be passed where a CQZBuildEventData reference is expected, and a
    // change to one does not carry over to the other.
    int32_t value20;
    int32_t value24;
    CQZRecordDate date28;
    // From here four ids follow each other, 8 bytes apart, at 36, 44, 52 and 60. With no order
    // date between them the record is 68 bytes, 8 fewer than CQZBuildArmyEventData.
    CQZID id36;
    CQZID id44;
    CQZID id52;
    CQZID id60;
};

// CQZCreateFortressUnitEvent (60 bytes); code 39.
struct CQZCreateFortressUnitEventData : CQZEventData {
    CQZID id20;
    // This number between the first two ids shifts the later ones by 4 bytes, so the ids stand at
    // 20, 32 and 40.
    int32_t value28;
    CQZID id32;
    CQZID id40;
    // Three numbers of the same type fill bytes 48 to 59. Swapping two of their declarations would
    // keep the size at 60, and only the offset checks would notice.
    int32_t value48;
    int32_t value52;
    int32_t value56;
};

// CQZDivisionEvent (72 bytes); code 100.
struct CQZDivisionEventData : CQZEventData {
    // CQZDivisionLossesEventData inherits this field and the ones below, so an edit here changes
    // the record of code 283 as well as that of code 100.
    CQZID id20;
    // The five fields from here to quality44 appear in the same order in CQZDevelopmentEventData,
    // where they start 8 bytes later, at 36.
    TARQDivisionType divisionType28;
    TARQDivisionExtra divisionExtra32;
    int32_t int36;
    QZCultureType culture40;
    QZDivisionQuality quality44;
    int32_t int48;
    int32_t int52;
    float float56;
    CQZID id60;
    // The flag ends at byte 69 and the size is rounded up to 72. Bytes 69 to 71 are tail padding,
    // which GCC and Clang can give to the first field of a derived record if its alignment allows.
    uint8_t flag68;
};

// CQZDivisionLossesEvent (92 bytes); code 283.
// Begins with every field of CQZDivisionEventData.
struct CQZDivisionLossesEventData : CQZDivisionEventData {
    // The 4-byte alignment makes the derived part skip the parent's tail padding at 69 to 71 and
    // start at 72. A one-byte field placed first without the alignas would land at 69.
    alignas(4) float float72;
    float float76;
    CQZID id80;
    CQZCountryID country88;
};

// CQZFortressEvent (28 bytes); code 40.
struct CQZFortressEventData : CQZEventData {
    int32_t int20;
    int32_t int24;
};

// CQZKillDivisionEvent, CQZUpgradeDivisionEvent (32 bytes); codes 102, 104.
struct CQZKillDivisionEventData : CQZEventData {
    // One layout serves both the kill and the upgrade event, so the code, 102 or 104, decides what
    // the record means, and a new field would reach both.
    CQZID id20;
    uint8_t flag28;
};

// CQZLevelEvent (24 bytes); code 41.
struct CQZLevelEventData : CQZEventData {
    // CQZRetreatMoraleEventData has the same shape. As separate types, either can change without
    // touching the other event.
    int32_t value20;
};

// CQZPatrolEvent (32 bytes); code 43.
struct CQZPatrolEventData : CQZEventData {
    // The layout equals that of CQZKillDivisionEventData and CQZUnitEventData, an id at 20 and a
    // flag at 28, but the types are unrelated, so one cannot be passed as another by mistake.
    CQZID unit;
    uint8_t flag28;
};

// CQZPortTakeoverEvent (32 bytes); code 433.
struct CQZPortTakeoverEventData : CQZEventData {
    int32_t value20;
    int32_t value24;
    // Stands at 28 as in the records that begin with an id, but here two numbers fill bytes 20 to
    // 27 before it.
    uint8_t flag28;
};

// CQZReinforceDivisionEvent (32 bytes); code 105.
struct CQZReinforceDivisionEventData : CQZEventData {
    CQZID division;
    // A float, so the amount can be fractional. CQZUpdateDivisionData also has an amount, but at
    // byte 20, because no id comes before it there.
    float amount;
};

// CQZRenameObjectEvent (92 bytes); code 55.
struct CQZRenameObjectEventData : CQZEventData {
    CQZID object;
    // The text lies inside the record, so copying the record copies the name. As a zero-terminated
    // string it holds at most 63 characters plus the terminator, which the writer must supply. It
    // fills bytes 28 to 91.
    char newName[64];
};

// CQZRetreatEvent (36 bytes); codes 36, 37.
struct CQZRetreatEventData : CQZEventData {
    CQZID id20;
    int32_t int28;
    uint8_t flag32;
};

// CQZRetreatMoraleEvent (24 bytes); code 52.
struct CQZRetreatMoraleEventData : CQZEventData {
    int32_t value20;
};

// CQZSiegeResultEvent (36 bytes); code 38.
struct CQZSiegeResultEventData : CQZEventData {
    CQZID id20;
    int32_t value28;
    int32_t value32;
};

// CQZTransferDivisionEvent (32 bytes); code 394.
struct CQZTransferDivisionEventData : CQZEventData {
    CQZID id20;
    // A CQZCountryID takes 4 bytes against the 8 of a CQZID, so the record ends at 32.
    CQZCountryID country28;
};

// CQZTransferLeaderEvent (44 bytes); code 84.
struct CQZTransferLeaderEventData : CQZEventData {
    CQZID id20;
    CQZID id28;
    // Three ids of 8 bytes after the base give 20 + 24 = 44, with no padding.
    CQZID id36;
};

// CQZTransferTroopsEvent (40 bytes); codes 81 to 83.
struct CQZTransferTroopsEventData : CQZEventData {
    // Same layout as CQZAddDivisionEventData, two ids and a number, so only the type and the event
    // code keep the two apart.
    CQZID id20;
    CQZID id28;
    int32_t int36;
};

// CQZUnitControlEvent (32 bytes); code 116.
struct CQZUnitControlEventData : CQZEventData {
    CQZID unit;
    CQZCountryID country;
};

// CQZUnitEvent (32 bytes); codes 46 to 48, 51, 59 to 61, 64 to 67, 154.
struct CQZUnitEventData : CQZEventData {
    // Twelve codes share this record, more than any other in this file. A field added for one of
    // them would be carried by the other eleven.
    CQZID id20;
    uint8_t flag28;
};

// CQZUnitFinishedEvent (24 bytes); code 68.
struct CQZUnitFinishedEventData : CQZEventData {
    uint8_t flag20;
};

// CQZUnitMergeEvent (36 bytes); code 69.
struct CQZUnitMergeEventData : CQZEventData {
    CQZID id20;
    // Both ids have the same type, so code that fills them in swapped order still compiles; only
    // their position tells them apart.
    CQZID id28;
};

// CQZUnitMoveAddDestEvent (40 bytes); code 50.
struct CQZUnitMoveAddDestEventData : CQZEventData {
    CQZID unit;
    // The 16 bits hold province numbers from 0 to 65535 and take bytes 28 and 29, which leaves
    // byte 30 for the flag.
    uint16_t destination; // the destination province
    uint8_t flag30;
    CQZRecordDate date;
};

// CQZUnitMoveDateEvent (36 bytes); code 45.
struct CQZUnitMoveDateEventData : CQZEventData {
    CQZRecordDate start;
    // Each date takes 8 bytes, so this one starts at 28 and ends the record at 36. The struct does
    // not compare it with start; their order depends on the code that fills them.
    CQZRecordDate arrival;
};

// CQZUnitMoveEvent (32 bytes); codes 42, 44.
struct CQZUnitMoveEventData : CQZEventData {
    // The cut keeps the value modulo 65536: 70000 is stored as 4464 and -1 as 65535. Bytes 22 and
    // 23 are padding that brings id24 to a 4-byte boundary.
    uint16_t short20; // 16-bit value: the constructor's integer argument, cut to 16 bits
    CQZID id24;
};

// CQZUnitRevoltEvent (32 bytes); code 354.
struct CQZUnitRevoltEventData : CQZEventData {
    int32_t int20;
    int32_t int24;
    QZCultureType culture28;
};

// CQZUnitServerMoveUpdateEvent (32 bytes); code 56.
struct CQZUnitServerMoveUpdateEventData : CQZEventData {
    CQZID unit;
    // The id comes first and the 16-bit value second, the reverse of CQZUnitMoveEventData. Both
    // records are 32 bytes, but the value is at 28 here and at 20 there.
    uint16_t short28; // 16-bit value: the constructor's integer argument, cut to 16 bits
};

// CQZUnitSizeLossesEvent (48 bytes); code 278.
struct CQZUnitSizeLossesData : CQZEventData {
    CQZID id20;
    // Three bytes of padding follow, so that value32 starts on a 4-byte boundary.
    uint8_t flag28;
    int32_t value32;
    int32_t value36;
    int32_t value40;
    int32_t value44;
};

// CQZUpdateDivisionEvent (36 bytes); codes 417, 418.
struct CQZUpdateDivisionData : CQZEventData {
    // No id is declared in this record, unlike in CQZReinforceDivisionEventData, so the amount
    // comes directly after the base.
    float amount;
    int32_t int24;
    int32_t int28;
    CQZDivisionValue divisionValue32;
};

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// plain layout that these checks pin.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(CQZAddDivisionEventData) == 40);
// Each record has a check of its size and one for each field it declares. Moving a field therefore
// means changing the struct, the number in the name and the number here together. The checks see
// positions, not types: turning an int32_t into a float would pass them all.
static_assert(offsetof(CQZAddDivisionEventData, id20) == 20);
static_assert(offsetof(CQZAddDivisionEventData, id28) == 28);
static_assert(offsetof(CQZAddDivisionEventData, int36) == 36);
static_assert(sizeof(CQZBattleLostEventData) == 28);
static_assert(offsetof(CQZBattleLostEventData, province20) == 20);
static_assert(offsetof(CQZBattleLostEventData, short24) == 24);
static_assert(sizeof(CQZBuildEventData) == 44);
static_assert(offsetof(CQZBuildEventData, value20) == 20);
static_assert(offsetof(CQZBuildEventData, value24) == 24);
static_assert(offsetof(CQZBuildEventData, date28) == 28);
static_assert(offsetof(CQZBuildEventData, id36) == 36);
static_assert(sizeof(CQZBuildArmyEventData) == 76);
// The inherited fields are checked again through the derived type. They have the same positions as
// in CQZBuildEventData because the base part starts at byte 0.
static_assert(offsetof(CQZBuildArmyEventData, value20) == 20);
static_assert(offsetof(CQZBuildArmyEventData, value24) == 24);
static_assert(offsetof(CQZBuildArmyEventData, date28) == 28);
static_assert(offsetof(CQZBuildArmyEventData, id36) == 36);
// 44 is the size of CQZBuildEventData and a multiple of 4, so the alignas(4) on orderDate is met
// without a gap.
static_assert(offsetof(CQZBuildArmyEventData, orderDate) == 44);
static_assert(offsetof(CQZBuildArmyEventData, id52) == 52);
static_assert(offsetof(CQZBuildArmyEventData, newArmy) == 60);
static_assert(offsetof(CQZBuildArmyEventData, id68) == 68);
static_assert(sizeof(CQZBuildFleetEventData) == 76);
static_assert(offsetof(CQZBuildFleetEventData, value20) == 20);
static_assert(offsetof(CQZBuildFleetEventData, value24) == 24);
static_assert(offsetof(CQZBuildFleetEventData, date28) == 28);
static_assert(offsetof(CQZBuildFleetEventData, id36) == 36);
static_assert(offsetof(CQZBuildFleetEventData, orderDate) == 44);
static_assert(offsetof(CQZBuildFleetEventData, id52) == 52);
static_assert(offsetof(CQZBuildFleetEventData, id60) == 60);
static_assert(offsetof(CQZBuildFleetEventData, newFleet) == 68);
static_assert(sizeof(CQZCombatEventData) == 40);
static_assert(offsetof(CQZCombatEventData, int20) == 20);
static_assert(offsetof(CQZCombatEventData, id24) == 24);
static_assert(offsetof(CQZCombatEventData, date32) == 32);
static_assert(sizeof(CQZCombatUnitEventData) == 40);
static_assert(offsetof(CQZCombatUnitEventData, id20) == 20);
static_assert(offsetof(CQZCombatUnitEventData, id28) == 28);
static_assert(offsetof(CQZCombatUnitEventData, flag36) == 36);
static_assert(sizeof(CQZCreateArmyOnFleetEventData) == 68);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, value20) == 20);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, value24) == 24);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, date28) == 28);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, id36) == 36);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, id44) == 44);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, id52) == 52);
static_assert(offsetof(CQZCreateArmyOnFleetEventData, id60) == 60);
static_assert(sizeof(CQZCreateFortressUnitEventData) == 60);
static_assert(offsetof(CQZCreateFortressUnitEventData, id20) == 20);
static_assert(offsetof(CQZCreateFortressUnitEventData, value28) == 28);
static_assert(offsetof(CQZCreateFortressUnitEventData, id32) == 32);
static_assert(offsetof(CQZCreateFortressUnitEventData, id40) == 40);
static_assert(offsetof(CQZCreateFortressUnitEventData, value48) == 48);
static_assert(offsetof(CQZCreateFortressUnitEventData, value52) == 52);
static_assert(offsetof(CQZCreateFortressUnitEventData, value56) == 56);
static_assert(sizeof(CQZDivisionEventData) == 72);
static_assert(offsetof(CQZDivisionEventData, id20) == 20);
static_assert(offsetof(CQZDivisionEventData, divisionType28) == 28);
static_assert(offsetof(CQZDivisionEventData, divisionExtra32) == 32);
static_assert(offsetof(CQZDivisionEventData, int36) == 36);
static_assert(offsetof(CQZDivisionEventData, culture40) == 40);
static_assert(offsetof(CQZDivisionEventData, quality44) == 44);
static_assert(offsetof(CQZDivisionEventData, int48) == 48);
static_assert(offsetof(CQZDivisionEventData, int52) == 52);
static_assert(offsetof(CQZDivisionEventData, float56) == 56);
static_assert(offsetof(CQZDivisionEventData, id60) == 60);
static_assert(offsetof(CQZDivisionEventData, flag68) == 68);
static_assert(sizeof(CQZDivisionLossesEventData) == 92);
// Only the fields added by this record are checked here; the inherited ones are pinned by the
// checks of CQZDivisionEventData above.
static_assert(offsetof(CQZDivisionLossesEventData, float72) == 72);
static_assert(offsetof(CQZDivisionLossesEventData, float76) == 76);
static_assert(offsetof(CQZDivisionLossesEventData, id80) == 80);
static_assert(offsetof(CQZDivisionLossesEventData, country88) == 88);
static_assert(sizeof(CQZFortressEventData) == 28);
static_assert(offsetof(CQZFortressEventData, int20) == 20);
static_assert(offsetof(CQZFortressEventData, int24) == 24);
static_assert(sizeof(CQZKillDivisionEventData) == 32);
static_assert(offsetof(CQZKillDivisionEventData, id20) == 20);
static_assert(offsetof(CQZKillDivisionEventData, flag28) == 28);
static_assert(sizeof(CQZLevelEventData) == 24);
static_assert(offsetof(CQZLevelEventData, value20) == 20);
static_assert(sizeof(CQZPatrolEventData) == 32);
static_assert(offsetof(CQZPatrolEventData, unit) == 20);
static_assert(offsetof(CQZPatrolEventData, flag28) == 28);
static_assert(sizeof(CQZPortTakeoverEventData) == 32);
static_assert(offsetof(CQZPortTakeoverEventData, value20) == 20);
static_assert(offsetof(CQZPortTakeoverEventData, value24) == 24);
static_assert(offsetof(CQZPortTakeoverEventData, flag28) == 28);
static_assert(sizeof(CQZReinforceDivisionEventData) == 32);
static_assert(offsetof(CQZReinforceDivisionEventData, division) == 20);
static_assert(offsetof(CQZReinforceDivisionEventData, amount) == 28);
static_assert(sizeof(CQZRenameObjectEventData) == 92);
static_assert(offsetof(CQZRenameObjectEventData, object) == 20);
static_assert(offsetof(CQZRenameObjectEventData, newName) == 28);
static_assert(sizeof(CQZRetreatEventData) == 36);
static_assert(offsetof(CQZRetreatEventData, id20) == 20);
static_assert(offsetof(CQZRetreatEventData, int28) == 28);
static_assert(offsetof(CQZRetreatEventData, flag32) == 32);
static_assert(sizeof(CQZRetreatMoraleEventData) == 24);
static_assert(offsetof(CQZRetreatMoraleEventData, value20) == 20);
static_assert(sizeof(CQZSiegeResultEventData) == 36);
static_assert(offsetof(CQZSiegeResultEventData, id20) == 20);
static_assert(offsetof(CQZSiegeResultEventData, value28) == 28);
static_assert(offsetof(CQZSiegeResultEventData, value32) == 32);
static_assert(sizeof(CQZTransferDivisionEventData) == 32);
static_assert(offsetof(CQZTransferDivisionEventData, id20) == 20);
static_assert(offsetof(CQZTransferDivisionEventData, country28) == 28);
static_assert(sizeof(CQZTransferLeaderEventData) == 44);
static_assert(offsetof(CQZTransferLeaderEventData, id20) == 20);
static_assert(offsetof(CQZTransferLeaderEventData, id28) == 28);
static_assert(offsetof(CQZTransferLeaderEventData, id36) == 36);
static_assert(sizeof(CQZTransferTroopsEventData) == 40);
static_assert(offsetof(CQZTransferTroopsEventData, id20) == 20);
static_assert(offsetof(CQZTransferTroopsEventData, id28) == 28);
static_assert(offsetof(CQZTransferTroopsEventData, int36) == 36);
static_assert(sizeof(CQZUnitControlEventData) == 32);
static_assert(offsetof(CQZUnitControlEventData, unit) == 20);
static_assert(offsetof(CQZUnitControlEventData, country) == 28);
static_assert(sizeof(CQZUnitEventData) == 32);
static_assert(offsetof(CQZUnitEventData, id20) == 20);
static_assert(offsetof(CQZUnitEventData, flag28) == 28);
static_assert(sizeof(CQZUnitFinishedEventData) == 24);
// A one-byte field needs no alignment, so its place at 20 shows that the base fills its 20 bytes
// with no tail padding open to reuse.
static_assert(offsetof(CQZUnitFinishedEventData, flag20) == 20);
static_assert(sizeof(CQZUnitMergeEventData) == 36);
static_assert(offsetof(CQZUnitMergeEventData, id20) == 20);
static_assert(offsetof(CQZUnitMergeEventData, id28) == 28);
static_assert(sizeof(CQZUnitMoveAddDestEventData) == 40);
static_assert(offsetof(CQZUnitMoveAddDestEventData, unit) == 20);
static_assert(offsetof(CQZUnitMoveAddDestEventData, destination) == 28);
static_assert(offsetof(CQZUnitMoveAddDestEventData, flag30) == 30);
static_assert(offsetof(CQZUnitMoveAddDestEventData, date) == 32);
static_assert(sizeof(CQZUnitMoveDateEventData) == 36);
static_assert(offsetof(CQZUnitMoveDateEventData, start) == 20);
static_assert(offsetof(CQZUnitMoveDateEventData, arrival) == 28);
static_assert(sizeof(CQZUnitMoveEventData) == 32);
static_assert(offsetof(CQZUnitMoveEventData, short20) == 20);
static_assert(offsetof(CQZUnitMoveEventData, id24) == 24);
static_assert(sizeof(CQZUnitRevoltEventData) == 32);
static_assert(offsetof(CQZUnitRevoltEventData, int20) == 20);
static_assert(offsetof(CQZUnitRevoltEventData, int24) == 24);
static_assert(offsetof(CQZUnitRevoltEventData, culture28) == 28);
static_assert(sizeof(CQZUnitServerMoveUpdateEventData) == 32);
static_assert(offsetof(CQZUnitServerMoveUpdateEventData, unit) == 20);
static_assert(offsetof(CQZUnitServerMoveUpdateEventData, short28) == 28);
static_assert(sizeof(CQZUnitSizeLossesData) == 48);
static_assert(offsetof(CQZUnitSizeLossesData, id20) == 20);
static_assert(offsetof(CQZUnitSizeLossesData, flag28) == 28);
static_assert(offsetof(CQZUnitSizeLossesData, value32) == 32);
static_assert(offsetof(CQZUnitSizeLossesData, value36) == 36);
static_assert(offsetof(CQZUnitSizeLossesData, value40) == 40);
static_assert(offsetof(CQZUnitSizeLossesData, value44) == 44);
static_assert(sizeof(CQZUpdateDivisionData) == 36);
static_assert(offsetof(CQZUpdateDivisionData, amount) == 20);
static_assert(offsetof(CQZUpdateDivisionData, int24) == 24);
static_assert(offsetof(CQZUpdateDivisionData, int28) == 28);
// With a total size of 36 this last field has 4 bytes at most; a wider CQZDivisionValue would
// break the size check.
static_assert(offsetof(CQZUpdateDivisionData, divisionValue32) == 32);
#pragma GCC diagnostic pop
