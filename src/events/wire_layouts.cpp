// The payload of every event code on the wire: the fields of its record in wire order, placed
// by the records' own fields. Transcribed from the records' wire forms; the wire tests check
// every layout against exact bytes and round trips.
#include "events/wire_layout.h"

#include "engine/edition.h"

#include "events/event_type.h"
#include "events/records_country.h"
#include "events/records_diplomacy.h"
#include "events/records_general.h"
#include "events/records_military.h"
#include "events/records_province.h"
#include "events/records_variable.h"

#include <cstddef>
#include <iterator>

// Records extend CQZEventData, so offsetof is conditionally supported; GCC and Clang give the
// offsets that the records' static_asserts check.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using enum WireKind;

// A field that the packer reads where the unpacker writes it.
constexpr WireField At(std::size_t at, WireKind kind, uint16_t size = 0)
{
    // The casts are required because narrowing a size_t inside braces is an error for a function
    // parameter. A position above 65535 would wrap without a message, so records must stay below
    // that size. The size argument matters for Text and Raw rows and stays 0 for the others.
    return {static_cast<uint16_t>(at), static_cast<uint16_t>(at), kind, size};
}

namespace {

// A row carries no tag and no wire position: its place in the array decides its place in the
// payload, so both sides must hold the same order. Here the payload is 4 + 4 = 8 bytes. Sizes
// given further down count the same way, leaving out the event header.
constexpr WireField kAccountEventDataFields[] = {
    At(offsetof(CQZAccountEventData, account20), Int32),
    At(offsetof(CQZAccountEventData, float24), Float),
};
// The row count comes from the array, so a new row is counted without a second edit. The nullptr
// says that no counted list follows, and largestSent, left out here, stays 0.
constexpr WireLayout kAccountEventData = {
    "CQZAccountEventData", sizeof(CQZAccountEventData), kAccountEventDataFields,
    static_cast<uint16_t>(std::size(kAccountEventDataFields)), nullptr};

// A payload of one Int32, 4 bytes. This kind is sent as stored and has no refused values, unlike
// Float, so a range check on the building has to happen elsewhere.
constexpr WireField kActivateBuildingTypeDataFields[] = {
    At(offsetof(CQZActivateBuildingTypeData, building20), Int32),
};
constexpr WireLayout kActivateBuildingTypeData = {
    "CQZActivateBuildingTypeData", sizeof(CQZActivateBuildingTypeData),
    kActivateBuildingTypeDataFields,
    static_cast<uint16_t>(std::size(kActivateBuildingTypeDataFields)), nullptr};

// 4 + 1 + 1 = 6 bytes. Each flag is normalised: a stored 5 is sent as 1, and any non-zero byte
// received becomes 1.
constexpr WireField kActivateDivisionTypeDataFields[] = {
    At(offsetof(CQZActivateDivisionTypeData, int20), Int32),
    At(offsetof(CQZActivateDivisionTypeData, flag24), Flag),
    At(offsetof(CQZActivateDivisionTypeData, flag25), Flag),
};
constexpr WireLayout kActivateDivisionTypeData = {
    "CQZActivateDivisionTypeData", sizeof(CQZActivateDivisionTypeData),
    kActivateDivisionTypeDataFields,
    static_cast<uint16_t>(std::size(kActivateDivisionTypeDataFields)), nullptr};

// Two identities take 12 bytes on the wire against 16 in the record, since each one drops from 8
// bytes to 6. Both rows have the same kind, so exchanging them would still decode, with unit and
// leader swapped.
constexpr WireField kActivateLeaderEventDataFields[] = {
    At(offsetof(CQZActivateLeaderEventData, unit), Identity),
    At(offsetof(CQZActivateLeaderEventData, leader), Identity),
};
constexpr WireLayout kActivateLeaderEventData = {
    "CQZActivateLeaderEventData", sizeof(CQZActivateLeaderEventData),
    kActivateLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kActivateLeaderEventDataFields)), nullptr};

// 6 + 6 + 4 = 16 bytes. The closing Int32 starts at payload byte 12, although the two identities
// before it fill 16 bytes of the record.
constexpr WireField kAddDivisionEventDataFields[] = {
    At(offsetof(CQZAddDivisionEventData, id20), Identity),
    At(offsetof(CQZAddDivisionEventData, id28), Identity),
    At(offsetof(CQZAddDivisionEventData, int36), Int32),
};
constexpr WireLayout kAddDivisionEventData = {
    "CQZAddDivisionEventData", sizeof(CQZAddDivisionEventData), kAddDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kAddDivisionEventDataFields)), nullptr};

// 4 + 6 + 4 + 1 = 15 bytes. Two layouts share these rows, kAllianceEventData and
// kAllianceFromCreation, so a change here alters the payload of codes 188 and 206 as well.
constexpr WireField kAllianceEventDataFields[] = {
    At(offsetof(CQZAllianceEventData, otherCountry), Int32),
    At(offsetof(CQZAllianceEventData, alliance), Identity),
    At(offsetof(CQZAllianceEventData, actingCountry), Int32),
    At(offsetof(CQZAllianceEventData, flag36), Flag),
};
// For codes whose sender and receiver both use this record. Since largestSent stays 0, a sender's
// record is not expected to be larger than sizeof(CQZAllianceEventData); kAllianceFromCreation
// covers the case where it is.
constexpr WireLayout kAllianceEventData = {
    "CQZAllianceEventData", sizeof(CQZAllianceEventData), kAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kAllianceEventDataFields)), nullptr};
// Codes 188 and 206 are sent from an alliance-creation record, whose first fields these are.
constexpr WireLayout kAllianceFromCreation = {
    "CQZAllianceEventData",
    40,
    kAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kAllianceEventDataFields)),
    nullptr,
    56};

// 4 + 4 + 1 = 9 bytes. The two countries have the same kind, so their order is all that tells them
// apart; swapping the rows on one side would reverse the roles without a decoding error.
constexpr WireField kAnnexationEventDataFields[] = {
    At(offsetof(CQZAnnexationEventData, country20), Int32),
    At(offsetof(CQZAnnexationEventData, country24), Int32),
    At(offsetof(CQZAnnexationEventData, flag28), Flag),
};
constexpr WireLayout kAnnexationEventData = {
    "CQZAnnexationEventData", sizeof(CQZAnnexationEventData), kAnnexationEventDataFields,
    static_cast<uint16_t>(std::size(kAnnexationEventDataFields)), nullptr};

// 4 + 2 = 6 bytes. short24 is sent as Int16, so it takes two bytes here and the row must not be
// widened to Int32 without changing the record field too.
constexpr WireField kBattleLostEventDataFields[] = {
    At(offsetof(CQZBattleLostEventData, province20), Int32),
    At(offsetof(CQZBattleLostEventData, short24), Int16),
};
constexpr WireLayout kBattleLostEventData = {
    "CQZBattleLostEventData", sizeof(CQZBattleLostEventData), kBattleLostEventDataFields,
    static_cast<uint16_t>(std::size(kBattleLostEventDataFields)), nullptr};

// The province is the fixed part, 4 bytes; the countries follow through the list below. With three
// countries the payload is 4 + 2 + 3 * 4 = 18 bytes, the 2 being the count.
constexpr WireField kBattleWonEventDataFields[] = {
    At(offsetof(CQZBattleWonEventData, province20), Int32),
};
// The 16-bit count stands at the start of the block, position 24, and the elements begin 4 bytes
// later, at 28; positions 26 and 27 are not sent. Three countries therefore need a record of 28 +
// 12 = 40 bytes. A count that does not fit the record being packed writes the message.
constexpr WireList kBattleWonEventDataList = {offsetof(CQZBattleWonEventData, block24),
                                              offsetof(CQZBattleWonEventData, block24) + 4,
                                              4,
                                              1,
                                              Int32,
                                              "Trash in list of CQZBattleWonEventData\n"};
// The size of 32 covers the block with room for one country, because elements start at 28 and take
// 4 bytes each. A longer list extends the record past this fixed size.
constexpr WireLayout kBattleWonEventData = {
    "CQZBattleWonEventData", sizeof(CQZBattleWonEventData), kBattleWonEventDataFields,
    static_cast<uint16_t>(std::size(kBattleWonEventDataFields)), &kBattleWonEventDataList};

// One Flag, so the whole payload is a single byte, 0 or 1, whatever non-zero value the record
// held.
constexpr WireField kBoolDataFields[] = {
    At(offsetof(CQZBoolData, flag20), Flag),
};
constexpr WireLayout kBoolData = {"CQZBoolData", sizeof(CQZBoolData), kBoolDataFields,
                                  static_cast<uint16_t>(std::size(kBoolDataFields)), nullptr};

// Three Int32 values, 12 bytes, in the same order as in the record. As they share a kind, a
// changed order on one side would go unnoticed by the decoding.
constexpr WireField kBoostEventDataFields[] = {
    At(offsetof(CQZBoostEventData, value20), Int32),
    At(offsetof(CQZBoostEventData, value24), Int32),
    At(offsetof(CQZBoostEventData, value28), Int32),
};
constexpr WireLayout kBoostEventData = {
    "CQZBoostEventData", sizeof(CQZBoostEventData), kBoostEventDataFields,
    static_cast<uint16_t>(std::size(kBoostEventDataFields)), nullptr};

// A payload of 4 bytes. Any further value for this event needs a row here and a field in the
// record, and both ends must gain the row together.
constexpr WireField kBootUpEventDataFields[] = {
    At(offsetof(CQZBootUpEventData, value20), Int32),
};
constexpr WireLayout kBootUpEventData = {
    "CQZBootUpEventData", sizeof(CQZBootUpEventData), kBootUpEventDataFields,
    static_cast<uint16_t>(std::size(kBootUpEventDataFields)), nullptr};

// Eight rows take 40 bytes: two Int32 make 8, two dates 8 and four identities 24. In the record
// the same fields take 56, because each date and identity fills 8 bytes there.
constexpr WireField kBuildArmyEventDataFields[] = {
    At(offsetof(CQZBuildArmyEventData, value20), Int32),
    At(offsetof(CQZBuildArmyEventData, value24), Int32),
    At(offsetof(CQZBuildArmyEventData, date28), Date),
    At(offsetof(CQZBuildArmyEventData, id36), Identity),
    At(offsetof(CQZBuildArmyEventData, orderDate), Date),
    At(offsetof(CQZBuildArmyEventData, id52), Identity),
    At(offsetof(CQZBuildArmyEventData, newArmy), Identity),
    At(offsetof(CQZBuildArmyEventData, id68), Identity),
};
constexpr WireLayout kBuildArmyEventData = {
    "CQZBuildArmyEventData", sizeof(CQZBuildArmyEventData), kBuildArmyEventDataFields,
    static_cast<uint16_t>(std::size(kBuildArmyEventDataFields)), nullptr};

// 4 + 4 + 4 + 6 = 18 bytes. These four kinds open the army and fleet build layouts as well, but
// each record has its own rows, so a change here does not reach them.
constexpr WireField kBuildEventDataFields[] = {
    At(offsetof(CQZBuildEventData, value20), Int32),
    At(offsetof(CQZBuildEventData, value24), Int32),
    At(offsetof(CQZBuildEventData, date28), Date),
    At(offsetof(CQZBuildEventData, id36), Identity),
};
constexpr WireLayout kBuildEventData = {
    "CQZBuildEventData", sizeof(CQZBuildEventData), kBuildEventDataFields,
    static_cast<uint16_t>(std::size(kBuildEventDataFields)), nullptr};

// The same kinds in the same order as the army layout, hence 40 bytes again, but the last
// identities differ in meaning: newFleet is the final row here, while newArmy is the last but one
// there. Copying rows from one table to the other would misplace the new unit.
constexpr WireField kBuildFleetEventDataFields[] = {
    At(offsetof(CQZBuildFleetEventData, value20), Int32),
    At(offsetof(CQZBuildFleetEventData, value24), Int32),
    At(offsetof(CQZBuildFleetEventData, date28), Date),
    At(offsetof(CQZBuildFleetEventData, id36), Identity),
    At(offsetof(CQZBuildFleetEventData, orderDate), Date),
    At(offsetof(CQZBuildFleetEventData, id52), Identity),
    At(offsetof(CQZBuildFleetEventData, id60), Identity),
    At(offsetof(CQZBuildFleetEventData, newFleet), Identity),
};
constexpr WireLayout kBuildFleetEventData = {
    "CQZBuildFleetEventData", sizeof(CQZBuildFleetEventData), kBuildFleetEventDataFields,
    static_cast<uint16_t>(std::size(kBuildFleetEventDataFields)), nullptr};

// 6 + 4 + 4 + 1 = 15 bytes. The flag comes last and is followed by nothing, so whatever fills out
// the record after it is not transmitted.
constexpr WireField kBuildingEventDataFields[] = {
    At(offsetof(CQZBuildingEventData, id20), Identity),
    At(offsetof(CQZBuildingEventData, building28), Int32),
    At(offsetof(CQZBuildingEventData, int32), Int32),
    At(offsetof(CQZBuildingEventData, flag36), Flag),
};
constexpr WireLayout kBuildingEventData = {
    "CQZBuildingEventData", sizeof(CQZBuildingEventData), kBuildingEventDataFields,
    static_cast<uint16_t>(std::size(kBuildingEventDataFields)), nullptr};

// One Int32, 4 bytes. The layout names the record for diagnostics, while the event code itself is
// not part of these rows.
constexpr WireField kCOTDataFields[] = {
    At(offsetof(CQZCOTData, value20), Int32),
};
constexpr WireLayout kCOTData = {"CQZCOTData", sizeof(CQZCOTData), kCOTDataFields,
                                 static_cast<uint16_t>(std::size(kCOTDataFields)), nullptr};

// 4 + 4 = 8 bytes. The Date row points at the start of the 8-byte record date, but only the last 4
// of those bytes travel: day, month and a 16-bit year.
constexpr WireField kChangeModifierEventDataFields[] = {
    At(offsetof(CQZChangeModifierEventData, int20), Int32),
    At(offsetof(CQZChangeModifierEventData, date24), Date),
};
constexpr WireLayout kChangeModifierEventData = {
    "CQZChangeModifierEventData", sizeof(CQZChangeModifierEventData),
    kChangeModifierEventDataFields,
    static_cast<uint16_t>(std::size(kChangeModifierEventDataFields)), nullptr};

// One Float, 4 bytes. The receiver refuses NaN and the infinities for this kind, so declaring the
// row Int32 would give the same bytes and lose that check.
constexpr WireField kChangePopIncomeEventDataFields[] = {
    At(offsetof(CQZChangePopIncomeEventData, float20), Float),
};
constexpr WireLayout kChangePopIncomeEventData = {
    "CQZChangePopIncomeEventData", sizeof(CQZChangePopIncomeEventData),
    kChangePopIncomeEventDataFields,
    static_cast<uint16_t>(std::size(kChangePopIncomeEventDataFields)), nullptr};

// The fixed part is the sender's row index, 4 bytes. The text is not a Text row because it has no
// fixed capacity; it travels as the counted list below.
constexpr WireField kChatEventDataFields[] = {
    At(offsetof(CQZChatEventData, int20), Int32),
};
// Elements are single bytes and the count includes the terminating NUL. The text Hi gives a count
// of 3 and a payload of 4 + 2 + 3 = 9 bytes. Count and text lie next to each other, at 24 and 26,
// so no gap is skipped here.
constexpr WireList kChatEventDataList = {
    offsetof(CQZChatEventData, count24),   offsetof(CQZChatEventData, text26), 1, 1, Byte,
    "Trash in list of APPMSG_CHATSTRING\n"};
// The fixed size of 28 has room for two characters from position 26, enough for one letter and its
// NUL. Longer texts run past it, so the size of a chat record depends on its count.
constexpr WireLayout kChatEventData = {
    "CQZChatEventData", sizeof(CQZChatEventData), kChatEventDataFields,
    static_cast<uint16_t>(std::size(kChatEventDataFields)), &kChatEventDataList};

// The country is sent as a plain Int32, 4 bytes, since countries are stored as 4-byte numbers and
// need no encoding of their own.
constexpr WireField kCivilWarEventDataFields[] = {
    At(offsetof(CQZCivilWarEventData, rebelCountry), Int32),
};
constexpr WireLayout kCivilWarEventData = {
    "CQZCivilWarEventData", sizeof(CQZCivilWarEventData), kCivilWarEventDataFields,
    static_cast<uint16_t>(std::size(kCivilWarEventDataFields)), nullptr};

// 4 bytes, as for the civil war record above. The two keep separate layouts, so that each takes
// its position and size from its own record and can change without the other.
constexpr WireField kCivilWarSplitEventDataFields[] = {
    At(offsetof(CQZCivilWarSplitEventData, otherCountry), Int32),
};
constexpr WireLayout kCivilWarSplitEventData = {
    "CQZCivilWarSplitEventData", sizeof(CQZCivilWarSplitEventData), kCivilWarSplitEventDataFields,
    static_cast<uint16_t>(std::size(kCivilWarSplitEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The area starts at payload byte 6, directly after the shortened identity;
// there is no alignment on the wire.
constexpr WireField kColonyEventDataFields[] = {
    At(offsetof(CQZColonyEventData, id20), Identity),
    At(offsetof(CQZColonyEventData, area28), Int32),
};
constexpr WireLayout kColonyEventData = {
    "CQZColonyEventData", sizeof(CQZColonyEventData), kColonyEventDataFields,
    static_cast<uint16_t>(std::size(kColonyEventDataFields)), nullptr};

// 4 + 6 + 4 = 14 bytes. The identity and the date each fill 8 bytes of the record, so 20 bytes of
// fields shrink by 2 and by 4.
constexpr WireField kCombatEventDataFields[] = {
    At(offsetof(CQZCombatEventData, int20), Int32),
    At(offsetof(CQZCombatEventData, id24), Identity),
    At(offsetof(CQZCombatEventData, date32), Date),
};
constexpr WireLayout kCombatEventData = {
    "CQZCombatEventData", sizeof(CQZCombatEventData), kCombatEventDataFields,
    static_cast<uint16_t>(std::size(kCombatEventDataFields)), nullptr};

// 6 + 6 + 1 = 13 bytes. The two identities cannot be told apart by kind, so their order has to
// match what the receiver expects.
constexpr WireField kCombatUnitEventDataFields[] = {
    At(offsetof(CQZCombatUnitEventData, id20), Identity),
    At(offsetof(CQZCombatUnitEventData, id28), Identity),
    At(offsetof(CQZCombatUnitEventData, flag36), Flag),
};
constexpr WireLayout kCombatUnitEventData = {
    "CQZCombatUnitEventData", sizeof(CQZCombatUnitEventData), kCombatUnitEventDataFields,
    static_cast<uint16_t>(std::size(kCombatUnitEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The construction goes as an identity, kind and number, never as a pointer or
// address, so the receiver can look up its own object.
constexpr WireField kConstructionSpriteEventDataFields[] = {
    At(offsetof(CQZConstructionSpriteEventData, construction), Identity),
    At(offsetof(CQZConstructionSpriteEventData, int28), Int32),
};
constexpr WireLayout kConstructionSpriteEventData = {
    "CQZConstructionSpriteEventData", sizeof(CQZConstructionSpriteEventData),
    kConstructionSpriteEventDataFields,
    static_cast<uint16_t>(std::size(kConstructionSpriteEventDataFields)), nullptr};

// 6 + 6 + 4 + 1 = 17 bytes. The workforce is an Int32 and therefore keeps its sign and full range
// across the wire.
constexpr WireField kConvertSpecificPopEventDataFields[] = {
    At(offsetof(CQZConvertSpecificPopEventData, id20), Identity),
    At(offsetof(CQZConvertSpecificPopEventData, id28), Identity),
    At(offsetof(CQZConvertSpecificPopEventData, workforce36), Int32),
    At(offsetof(CQZConvertSpecificPopEventData, flag40), Flag),
};
constexpr WireLayout kConvertSpecificPopEventData = {
    "CQZConvertSpecificPopEventData", sizeof(CQZConvertSpecificPopEventData),
    kConvertSpecificPopEventDataFields,
    static_cast<uint16_t>(std::size(kConvertSpecificPopEventDataFields)), nullptr};

// 4 + 4 + 4 = 12 bytes. All three are sent as stored, yet the kinds matter: the two Float rows are
// checked for NaN and infinity on receipt and the country is not.
constexpr WireField kConvoyEventDataFields[] = {
    At(offsetof(CQZConvoyEventData, country20), Int32),
    At(offsetof(CQZConvoyEventData, float24), Float),
    At(offsetof(CQZConvoyEventData, float28), Float),
};
constexpr WireLayout kConvoyEventData = {
    "CQZConvoyEventData", sizeof(CQZConvoyEventData), kConvoyEventDataFields,
    static_cast<uint16_t>(std::size(kConvoyEventDataFields)), nullptr};

// 4 + 1 = 5 bytes. The flag is a single byte straight after the country, with no padding behind it
// on the wire.
constexpr WireField kCountryEventDataFields[] = {
    At(offsetof(CQZCountryEventData, country20), Int32),
    At(offsetof(CQZCountryEventData, flag24), Flag),
};
constexpr WireLayout kCountryEventData = {
    "CQZCountryEventData", sizeof(CQZCountryEventData), kCountryEventDataFields,
    static_cast<uint16_t>(std::size(kCountryEventDataFields)), nullptr};

// The same 5-byte shape as the record above. Codes of the two records would look alike on the
// wire, and only the event code tells the receiver which record to build.
constexpr WireField kCountryIDEventDataFields[] = {
    At(offsetof(CQZCountryIDEventData, country20), Int32),
    At(offsetof(CQZCountryIDEventData, flag24), Flag),
};
constexpr WireLayout kCountryIDEventData = {
    "CQZCountryIDEventData", sizeof(CQZCountryIDEventData), kCountryIDEventDataFields,
    static_cast<uint16_t>(std::size(kCountryIDEventDataFields)), nullptr};

// 4 + 6 + 4 + 1 + 4 + 1 + 4 = 24 bytes. The first four fields must stay at the positions they have
// in CQZAllianceEventData: codes 188 and 206 are built as this record but packed by the alliance
// rows, which would otherwise read the wrong bytes.
constexpr WireField kCreateAllianceEventDataFields[] = {
    At(offsetof(CQZCreateAllianceEventData, otherCountry), Int32),
    At(offsetof(CQZCreateAllianceEventData, alliance), Identity),
    At(offsetof(CQZCreateAllianceEventData, actingCountry), Int32),
    At(offsetof(CQZCreateAllianceEventData, flag36), Flag),
    At(offsetof(CQZCreateAllianceEventData, offerDate), Date),
    At(offsetof(CQZCreateAllianceEventData, flag48), Flag),
    At(offsetof(CQZCreateAllianceEventData, country52), Int32),
};
// Codes with this layout carry all seven fields. Through kAllianceFromCreation the same record
// loses its last three, offerDate, flag48 and country52, and the payload falls from 24 to 15
// bytes.
constexpr WireLayout kCreateAllianceEventData = {
    "CQZCreateAllianceEventData", sizeof(CQZCreateAllianceEventData),
    kCreateAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kCreateAllianceEventDataFields)), nullptr};

// Two Int32, a date and four identities: 8 + 4 + 24 = 36 bytes. The first four rows have the kinds
// of the build layouts, but no second date follows them here.
constexpr WireField kCreateArmyOnFleetEventDataFields[] = {
    At(offsetof(CQZCreateArmyOnFleetEventData, value20), Int32),
    At(offsetof(CQZCreateArmyOnFleetEventData, value24), Int32),
    At(offsetof(CQZCreateArmyOnFleetEventData, date28), Date),
    At(offsetof(CQZCreateArmyOnFleetEventData, id36), Identity),
    At(offsetof(CQZCreateArmyOnFleetEventData, id44), Identity),
    At(offsetof(CQZCreateArmyOnFleetEventData, id52), Identity),
    At(offsetof(CQZCreateArmyOnFleetEventData, id60), Identity),
};
constexpr WireLayout kCreateArmyOnFleetEventData = {
    "CQZCreateArmyOnFleetEventData", sizeof(CQZCreateArmyOnFleetEventData),
    kCreateArmyOnFleetEventDataFields,
    static_cast<uint16_t>(std::size(kCreateArmyOnFleetEventDataFields)), nullptr};

// 4 + 4 + 1 + 1 = 10 bytes before the list. In the record the flags end at 30 and the block starts
// at 32; the two bytes between are not sent.
constexpr WireField kCreateCountryEventDataFields[] = {
    At(offsetof(CQZCreateCountryEventData, country20), Int32),
    At(offsetof(CQZCreateCountryEventData, country24), Int32),
    At(offsetof(CQZCreateCountryEventData, flag28), Flag),
    At(offsetof(CQZCreateCountryEventData, flag29), Flag),
};
// The count is read at 32 and the elements from 36. Two elements give 10 + 2 + 8 = 20 payload
// bytes and need a record of 36 + 8 = 44. With a null message, a count that does not fit is passed
// over in silence instead of being reported.
constexpr WireList kCreateCountryEventDataList = {offsetof(CQZCreateCountryEventData, block32),
                                                  offsetof(CQZCreateCountryEventData, block32) + 4,
                                                  4,
                                                  1,
                                                  Int32,
                                                  nullptr};
// The fixed size of 40 includes one list element, at 36 to 39. An empty list thus still has that
// room in the record, while on the wire it costs just the 2-byte count.
constexpr WireLayout kCreateCountryEventData = {
    "CQZCreateCountryEventData", sizeof(CQZCreateCountryEventData), kCreateCountryEventDataFields,
    static_cast<uint16_t>(std::size(kCreateCountryEventDataFields)), &kCreateCountryEventDataList};

// Three identities and four Int32 make 18 + 16 = 34 bytes. value28 stands between the first and
// second identity, so the rows cannot be grouped by kind.
constexpr WireField kCreateFortressUnitEventDataFields[] = {
    At(offsetof(CQZCreateFortressUnitEventData, id20), Identity),
    At(offsetof(CQZCreateFortressUnitEventData, value28), Int32),
    At(offsetof(CQZCreateFortressUnitEventData, id32), Identity),
    At(offsetof(CQZCreateFortressUnitEventData, id40), Identity),
    At(offsetof(CQZCreateFortressUnitEventData, value48), Int32),
    At(offsetof(CQZCreateFortressUnitEventData, value52), Int32),
    At(offsetof(CQZCreateFortressUnitEventData, value56), Int32),
};
constexpr WireLayout kCreateFortressUnitEventData = {
    "CQZCreateFortressUnitEventData", sizeof(CQZCreateFortressUnitEventData),
    kCreateFortressUnitEventDataFields,
    static_cast<uint16_t>(std::size(kCreateFortressUnitEventDataFields)), nullptr};

// Three Int32, an identity and two dates make 26 bytes, plus the name. The name goes up to its NUL
// and not at its full 64 bytes, so the two dates after it have no fixed place in the payload and
// can be read only after the text.
constexpr WireField kCreateLeaderEventDataFields[] = {
    At(offsetof(CQZCreateLeaderEventData, personality), Int32),
    At(offsetof(CQZCreateLeaderEventData, background), Int32),
    At(offsetof(CQZCreateLeaderEventData, category), Int32),
    At(offsetof(CQZCreateLeaderEventData, id32), Identity),
    At(offsetof(CQZCreateLeaderEventData, name), Text, 64),
    At(offsetof(CQZCreateLeaderEventData, deathDate), Date),
    At(offsetof(CQZCreateLeaderEventData, startDate), Date),
};
constexpr WireLayout kCreateLeaderEventData = {
    "CQZCreateLeaderEventData", sizeof(CQZCreateLeaderEventData), kCreateLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kCreateLeaderEventDataFields)), nullptr};

// The single bytes get a row each because Byte covers one position: seven from bytes20 and three
// from bytes88. With an Int32, an identity and two dates that is 10 + 4 + 6 + 8 = 28 bytes plus
// the text. The text has a capacity of 32 here, not the 64 of the leader's name.
constexpr WireField kCreateMonarchEventDataFields[] = {
    At(offsetof(CQZCreateMonarchEventData, bytes20), Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 1, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 2, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 3, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 4, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 5, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes20) + 6, Byte),
    At(offsetof(CQZCreateMonarchEventData, value28), Int32),
    At(offsetof(CQZCreateMonarchEventData, id32), Identity),
    At(offsetof(CQZCreateMonarchEventData, text40), Text, 32),
    At(offsetof(CQZCreateMonarchEventData, date72), Date),
    At(offsetof(CQZCreateMonarchEventData, date80), Date),
    At(offsetof(CQZCreateMonarchEventData, bytes88), Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes88) + 1, Byte),
    At(offsetof(CQZCreateMonarchEventData, bytes88) + 2, Byte),
};
// The record has a fixed size although its payload does not: the Text row varies on the wire, but
// fills a 32-byte field in memory. That is why no list is needed.
constexpr WireLayout kCreateMonarchEventData = {
    "CQZCreateMonarchEventData", sizeof(CQZCreateMonarchEventData), kCreateMonarchEventDataFields,
    static_cast<uint16_t>(std::size(kCreateMonarchEventDataFields)), nullptr};

// The wire order is not the record order: flag58 comes before value52, and value48 comes after
// value64. Sorting the rows by position would change the format. The fixed part is 24 bytes up to
// country44, 1 for flag58, 24 for the six values, 2 for flag56 and flag57, and 8 for flags76: 59
// bytes in all.
constexpr WireField kCreatePeaceOfferEventDataFields[] = {
    At(offsetof(CQZCreatePeaceOfferEventData, country20), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, id24), Identity),
    At(offsetof(CQZCreatePeaceOfferEventData, id32), Identity),
    At(offsetof(CQZCreatePeaceOfferEventData, country40), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, country44), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, flag58), Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, value52), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, value68), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, value60), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, value64), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, value48), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, value72), Int32),
    At(offsetof(CQZCreatePeaceOfferEventData, flag56), Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flag57), Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76), Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 1, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 2, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 3, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 4, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 5, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 6, Flag),
    At(offsetof(CQZCreatePeaceOfferEventData, flags76) + 7, Flag),
};
// Each element is a pair, two Int32 of 4 bytes, province first and country second; 8 must equal
// the size of CQZProvinceCountryPair. An offer that moves two provinces has a payload of 59 + 2 +
// 16 = 77 bytes and a record of 88 + 16 = 104. Positions 86 and 87, between count and pairs, are
// not sent.
constexpr WireList kCreatePeaceOfferEventDataList = {
    offsetof(CQZCreatePeaceOfferEventData, count84),
    offsetof(CQZCreatePeaceOfferEventData, pairs88),
    8,
    2,
    Int32,
    nullptr};
// The fixed size of 96 covers one pair from position 88. An offer that moves no province has a
// count of 0, and its payload ends after 59 + 2 = 61 bytes.
constexpr WireLayout kCreatePeaceOfferEventData = {
    "CQZCreatePeaceOfferEventData", sizeof(CQZCreatePeaceOfferEventData),
    kCreatePeaceOfferEventDataFields,
    static_cast<uint16_t>(std::size(kCreatePeaceOfferEventDataFields)),
    &kCreatePeaceOfferEventDataList};

// One country and four Float values, 20 bytes. The receiver's check on NaN and the infinities
// applies to each of the four.
constexpr WireField kCreditPercentageEventDataFields[] = {
    At(offsetof(CQZCreditPercentageEventData, country20), Int32),
    At(offsetof(CQZCreditPercentageEventData, float24), Float),
    At(offsetof(CQZCreditPercentageEventData, float28), Float),
    At(offsetof(CQZCreditPercentageEventData, float32), Float),
    At(offsetof(CQZCreditPercentageEventData, float36), Float),
};
constexpr WireLayout kCreditPercentageEventData = {
    "CQZCreditPercentageEventData", sizeof(CQZCreditPercentageEventData),
    kCreditPercentageEventDataFields,
    static_cast<uint16_t>(std::size(kCreditPercentageEventDataFields)), nullptr};

// The technology is given by a 4-byte number here, whereas CQZGetTechEventData sends an identity.
// The two payloads are not interchangeable, 4 bytes against 14.
constexpr WireField kDeactivateTechDataFields[] = {
    At(offsetof(CQZDeactivateTechData, int20), Int32),
};
constexpr WireLayout kDeactivateTechData = {
    "CQZDeactivateTechData", sizeof(CQZDeactivateTechData), kDeactivateTechDataFields,
    static_cast<uint16_t>(std::size(kDeactivateTechDataFields)), nullptr};

// Four identities and an Int32: 24 + 4 = 28 bytes on the wire for 36 in the record.
constexpr WireField kDeployDevelopmentEventDataFields[] = {
    At(offsetof(CQZDeployDevelopmentEventData, id20), Identity),
    At(offsetof(CQZDeployDevelopmentEventData, id28), Identity),
    At(offsetof(CQZDeployDevelopmentEventData, id36), Identity),
    At(offsetof(CQZDeployDevelopmentEventData, id44), Identity),
    At(offsetof(CQZDeployDevelopmentEventData, int52), Int32),
};
constexpr WireLayout kDeployDevelopmentEventData = {
    "CQZDeployDevelopmentEventData", sizeof(CQZDeployDevelopmentEventData),
    kDeployDevelopmentEventDataFields,
    static_cast<uint16_t>(std::size(kDeployDevelopmentEventDataFields)), nullptr};

// 4 bytes. The spelling of the name follows the record type, and it is repeated in the diagnostic
// string below, so a rename has to cover both.
constexpr WireField kDetoriateWarscoreEventDataFields[] = {
    At(offsetof(CQZDetoriateWarscoreEventData, value20), Int32),
};
constexpr WireLayout kDetoriateWarscoreEventData = {
    "CQZDetoriateWarscoreEventData", sizeof(CQZDetoriateWarscoreEventData),
    kDetoriateWarscoreEventDataFields,
    static_cast<uint16_t>(std::size(kDetoriateWarscoreEventDataFields)), nullptr};

// Two identities, five Int32 and a date make 12 + 20 + 4 = 36 bytes, then comes the text and a
// last Int32 for 4 more. int128 has a fixed place in the record, but its place in the payload
// moves with the length of the text.
constexpr WireField kDevelopmentEventDataFields[] = {
    At(offsetof(CQZDevelopmentEventData, id20), Identity),
    At(offsetof(CQZDevelopmentEventData, id28), Identity),
    At(offsetof(CQZDevelopmentEventData, divisionType36), Int32),
    At(offsetof(CQZDevelopmentEventData, divisionExtra40), Int32),
    At(offsetof(CQZDevelopmentEventData, int44), Int32),
    At(offsetof(CQZDevelopmentEventData, culture48), Int32),
    At(offsetof(CQZDevelopmentEventData, quality52), Int32),
    At(offsetof(CQZDevelopmentEventData, date56), Date),
    At(offsetof(CQZDevelopmentEventData, text64), Text, 64),
    At(offsetof(CQZDevelopmentEventData, int128), Int32),
};
constexpr WireLayout kDevelopmentEventData = {
    "CQZDevelopmentEventData", sizeof(CQZDevelopmentEventData), kDevelopmentEventDataFields,
    static_cast<uint16_t>(std::size(kDevelopmentEventDataFields)), nullptr};

// continent40 goes before int36, against the record order. arrays44 is read as six rows of five
// 4-byte values and sent by column: the first value of each row, at +0, +20, up to +100, then the
// second values from +4. Row r, column c is thus at r * 20 + c * 4 in the record and goes out as
// number c * 6 + r. Position +24, row 1 and column 1, is number 7, at payload byte 24 + 7 * 4 =
// 52.
constexpr WireField kDiplomaticEventDataFields[] = {
    At(offsetof(CQZDiplomaticEventData, action20), Int32),
    At(offsetof(CQZDiplomaticEventData, diplomacyType24), Int32),
    At(offsetof(CQZDiplomaticEventData, country28), Int32),
    At(offsetof(CQZDiplomaticEventData, country32), Int32),
    At(offsetof(CQZDiplomaticEventData, continent40), Int32),
    At(offsetof(CQZDiplomaticEventData, int36), Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44), Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 20, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 40, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 60, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 80, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 100, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 4, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 24, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 44, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 64, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 84, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 104, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 8, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 28, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 48, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 68, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 88, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 108, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 12, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 32, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 52, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 72, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 92, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 112, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 16, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 36, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 56, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 76, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 96, Int32),
    At(offsetof(CQZDiplomaticEventData, arrays44) + 116, Int32),
    At(offsetof(CQZDiplomaticEventData, float164), Float),
    At(offsetof(CQZDiplomaticEventData, float168), Float),
};
// The payload is 24 bytes of leading values, 30 * 4 = 120 for the arrays and 8 for the two Float
// values, 152 in all. A receiver that read the arrays in memory order would get the right length
// and wrong contents.
constexpr WireLayout kDiplomaticEventData = {
    "CQZDiplomaticEventData", sizeof(CQZDiplomaticEventData), kDiplomaticEventDataFields,
    static_cast<uint16_t>(std::size(kDiplomaticEventDataFields)), nullptr};

// An identity, seven Int32, a Float, another identity and a flag: 6 + 28 + 4 + 6 + 1 = 45 bytes.
constexpr WireField kDivisionEventDataFields[] = {
    At(offsetof(CQZDivisionEventData, id20), Identity),
    At(offsetof(CQZDivisionEventData, divisionType28), Int32),
    At(offsetof(CQZDivisionEventData, divisionExtra32), Int32),
    At(offsetof(CQZDivisionEventData, int36), Int32),
    At(offsetof(CQZDivisionEventData, culture40), Int32),
    At(offsetof(CQZDivisionEventData, quality44), Int32),
    At(offsetof(CQZDivisionEventData, int48), Int32),
    At(offsetof(CQZDivisionEventData, int52), Int32),
    At(offsetof(CQZDivisionEventData, float56), Float),
    At(offsetof(CQZDivisionEventData, id60), Identity),
    At(offsetof(CQZDivisionEventData, flag68), Flag),
};
constexpr WireLayout kDivisionEventData = {
    "CQZDivisionEventData", sizeof(CQZDivisionEventData), kDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kDivisionEventDataFields)), nullptr};

// The one braced row reads id80 and writes id60, so id80 travels twice and the receiver ends with
// the same identity in both fields. The sender's own id60 does not travel. Using At for that row
// would change what the other side receives. The payload is 38 bytes up to float56, then 6 + 1 + 8
// + 6 + 4, together 63.
constexpr WireField kDivisionLossesEventDataFields[] = {
    At(offsetof(CQZDivisionLossesEventData, id20), Identity),
    At(offsetof(CQZDivisionLossesEventData, divisionType28), Int32),
    At(offsetof(CQZDivisionLossesEventData, divisionExtra32), Int32),
    At(offsetof(CQZDivisionLossesEventData, int36), Int32),
    At(offsetof(CQZDivisionLossesEventData, culture40), Int32),
    At(offsetof(CQZDivisionLossesEventData, quality44), Int32),
    At(offsetof(CQZDivisionLossesEventData, int48), Int32),
    At(offsetof(CQZDivisionLossesEventData, int52), Int32),
    At(offsetof(CQZDivisionLossesEventData, float56), Float),
    {offsetof(CQZDivisionLossesEventData, id80), offsetof(CQZDivisionLossesEventData, id60),
     Identity, 0},
    At(offsetof(CQZDivisionLossesEventData, flag68), Flag),
    At(offsetof(CQZDivisionLossesEventData, float72), Float),
    At(offsetof(CQZDivisionLossesEventData, float76), Float),
    At(offsetof(CQZDivisionLossesEventData, id80), Identity),
    At(offsetof(CQZDivisionLossesEventData, country88), Int32),
};
// The rows before the braced one have the same kinds as those of the division record, but the two
// layouts do not share a table, since this one goes on with losses and a country.
constexpr WireLayout kDivisionLossesEventData = {
    "CQZDivisionLossesEventData", sizeof(CQZDivisionLossesEventData),
    kDivisionLossesEventDataFields,
    static_cast<uint16_t>(std::size(kDivisionLossesEventDataFields)), nullptr};

// 4 bytes. An Int32 has no refused values, so a negative value20 arrives negative.
constexpr WireField kEconomicBoomEventDataFields[] = {
    At(offsetof(CQZEconomicBoomEventData, value20), Int32),
};
constexpr WireLayout kEconomicBoomEventData = {
    "CQZEconomicBoomEventData", sizeof(CQZEconomicBoomEventData), kEconomicBoomEventDataFields,
    static_cast<uint16_t>(std::size(kEconomicBoomEventDataFields)), nullptr};

// 4 bytes sent as stored. If value20 were ever turned into a float, the kind here would have to
// become Float for the receiver to check it.
constexpr WireField kEfficiencyDataFields[] = {
    At(offsetof(CQZEfficiencyData, value20), Int32),
};
constexpr WireLayout kEfficiencyData = {
    "CQZEfficiencyData", sizeof(CQZEfficiencyData), kEfficiencyDataFields,
    static_cast<uint16_t>(std::size(kEfficiencyDataFields)), nullptr};

// 4 + 4 = 8 bytes. Despite the record's name neither row has the kind Flag: both values cross
// whole and are not reduced to 0 or 1.
constexpr WireField kFlagEventDataFields[] = {
    At(offsetof(CQZFlagEventData, value20), Int32),
    At(offsetof(CQZFlagEventData, value24), Int32),
};
constexpr WireLayout kFlagEventData = {
    "CQZFlagEventData", sizeof(CQZFlagEventData), kFlagEventDataFields,
    static_cast<uint16_t>(std::size(kFlagEventDataFields)), nullptr};

// A payload made of one text. 64 is the capacity of the field, NUL included, and must match the
// array in the record: a larger number would let the unpacker write past the name.
constexpr WireField kFlagNameEventDataFields[] = {
    At(offsetof(CQZFlagNameEventData, flagName), Text, 64),
};
constexpr WireLayout kFlagNameEventData = {
    "CQZFlagNameEventData", sizeof(CQZFlagNameEventData), kFlagNameEventDataFields,
    static_cast<uint16_t>(std::size(kFlagNameEventDataFields)), nullptr};

// One Float, 4 bytes. A general record for events with a single number; NaN and the infinities are
// refused on receipt.
constexpr WireField kFloatEventDataFields[] = {
    At(offsetof(CQZFloatEventData, float20), Float),
};
constexpr WireLayout kFloatEventData = {
    "CQZFloatEventData", sizeof(CQZFloatEventData), kFloatEventDataFields,
    static_cast<uint16_t>(std::size(kFloatEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, an integer and then a fraction. Both are 4 bytes wide, so swapping the kinds
// would keep the length and move the Float check to the wrong field.
constexpr WireField kFortEventDataFields[] = {
    At(offsetof(CQZFortEventData, int20), Int32),
    At(offsetof(CQZFortEventData, float24), Float),
};
constexpr WireLayout kFortEventData = {
    "CQZFortEventData", sizeof(CQZFortEventData), kFortEventDataFields,
    static_cast<uint16_t>(std::size(kFortEventDataFields)), nullptr};

// 8 bytes, two integers, where the fort record above has an integer and a float. The similar names
// make the two easy to confuse when an event code is given its layout.
constexpr WireField kFortressEventDataFields[] = {
    At(offsetof(CQZFortressEventData, int20), Int32),
    At(offsetof(CQZFortressEventData, int24), Int32),
};
constexpr WireLayout kFortressEventData = {
    "CQZFortressEventData", sizeof(CQZFortressEventData), kFortressEventDataFields,
    static_cast<uint16_t>(std::size(kFortressEventDataFields)), nullptr};

// 6 + 6 + 4 = 16 bytes, the same kinds as the layout for adding a division. A layout matches a
// record and not merely a shape, since positions and size come from the record.
constexpr WireField kGameEventEventDataFields[] = {
    At(offsetof(CQZGameEventEventData, id20), Identity),
    At(offsetof(CQZGameEventEventData, id28), Identity),
    At(offsetof(CQZGameEventEventData, int36), Int32),
};
constexpr WireLayout kGameEventEventData = {
    "CQZGameEventEventData", sizeof(CQZGameEventEventData), kGameEventEventDataFields,
    static_cast<uint16_t>(std::size(kGameEventEventDataFields)), nullptr};

// 6 + 4 + 4 = 14 bytes. The order of the two countries carries their meaning, as nothing else in
// the payload distinguishes them.
constexpr WireField kGetTechEventDataFields[] = {
    At(offsetof(CQZGetTechEventData, technology), Identity),
    At(offsetof(CQZGetTechEventData, country28), Int32),
    At(offsetof(CQZGetTechEventData, country32), Int32),
};
constexpr WireLayout kGetTechEventData = {
    "CQZGetTechEventData", sizeof(CQZGetTechEventData), kGetTechEventDataFields,
    static_cast<uint16_t>(std::size(kGetTechEventDataFields)), nullptr};

// 8 bytes, two Int32. Neither value is checked as a Float would be, so the handler of the event
// receives whatever was sent.
constexpr WireField kGiftEventDataFields[] = {
    At(offsetof(CQZGiftEventData, value20), Int32),
    At(offsetof(CQZGiftEventData, value24), Int32),
};
constexpr WireLayout kGiftEventData = {
    "CQZGiftEventData", sizeof(CQZGiftEventData), kGiftEventDataFields,
    static_cast<uint16_t>(std::size(kGiftEventDataFields)), nullptr};

// The resource goes as a 4-byte number and the amount as a Float, 8 bytes. An amount of NaN or
// infinity is refused by the receiver, so it does not reach the stock.
constexpr WireField kGoodsEventDataFields[] = {
    At(offsetof(CQZGoodsEventData, resource20), Int32),
    At(offsetof(CQZGoodsEventData, amount), Float),
};
constexpr WireLayout kGoodsEventData = {
    "CQZGoodsEventData", sizeof(CQZGoodsEventData), kGoodsEventDataFields,
    static_cast<uint16_t>(std::size(kGoodsEventDataFields)), nullptr};

// An Int32, three identities and two countries: 4 + 18 + 8 = 30 bytes, against 36 in the record.
constexpr WireField kHonorAllianceEventDataFields[] = {
    At(offsetof(CQZHonorAllianceEventData, value20), Int32),
    At(offsetof(CQZHonorAllianceEventData, id24), Identity),
    At(offsetof(CQZHonorAllianceEventData, id32), Identity),
    At(offsetof(CQZHonorAllianceEventData, id40), Identity),
    At(offsetof(CQZHonorAllianceEventData, country48), Int32),
    At(offsetof(CQZHonorAllianceEventData, country52), Int32),
};
constexpr WireLayout kHonorAllianceEventData = {
    "CQZHonorAllianceEventData", sizeof(CQZHonorAllianceEventData), kHonorAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kHonorAllianceEventDataFields)), nullptr};

// A single identity, 6 bytes: 2 for the kind and 4 for the number. The remaining 2 of its 8 bytes
// in the record are not part of the payload.
constexpr WireField kIdentityEventDataFields[] = {
    At(offsetof(CQZIdentityEventData, id20), Identity),
};
constexpr WireLayout kIdentityEventData = {
    "CQZIdentityEventData", sizeof(CQZIdentityEventData), kIdentityEventDataFields,
    static_cast<uint16_t>(std::size(kIdentityEventDataFields)), nullptr};

// 4 + 6 = 10 bytes. targetCopy is sent as an ordinary field although the name says that it repeats
// the target, so a sender has to fill it in the record.
constexpr WireField kIncreaseMinimumColonizationLifeRatingDataFields[] = {
    At(offsetof(CQZIncreaseMinimumColonizationLifeRatingData, float20), Float),
    At(offsetof(CQZIncreaseMinimumColonizationLifeRatingData, targetCopy), Identity),
};
constexpr WireLayout kIncreaseMinimumColonizationLifeRatingData = {
    "CQZIncreaseMinimumColonizationLifeRatingData",
    sizeof(CQZIncreaseMinimumColonizationLifeRatingData),
    kIncreaseMinimumColonizationLifeRatingDataFields,
    static_cast<uint16_t>(std::size(kIncreaseMinimumColonizationLifeRatingDataFields)), nullptr};

// 8 bytes as two Int32 values, sent in record order.
constexpr WireField kIndustryEventDataFields[] = {
    At(offsetof(CQZIndustryEventData, value20), Int32),
    At(offsetof(CQZIndustryEventData, value24), Int32),
};
constexpr WireLayout kIndustryEventData = {
    "CQZIndustryEventData", sizeof(CQZIndustryEventData), kIndustryEventDataFields,
    static_cast<uint16_t>(std::size(kIndustryEventDataFields)), nullptr};

// 4 bytes. The value is an integer here, not a Float, so a fraction of a unit cannot be expressed
// in this event.
constexpr WireField kInflationEventDataFields[] = {
    At(offsetof(CQZInflationEventData, value20), Int32),
};
constexpr WireLayout kInflationEventData = {
    "CQZInflationEventData", sizeof(CQZInflationEventData), kInflationEventDataFields,
    static_cast<uint16_t>(std::size(kInflationEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, the same kinds as the fort record. Only float24 is subject to the receiver's
// NaN and infinity check.
constexpr WireField kInfrastructureEventDataFields[] = {
    At(offsetof(CQZInfrastructureEventData, int20), Int32),
    At(offsetof(CQZInfrastructureEventData, float24), Float),
};
constexpr WireLayout kInfrastructureEventData = {
    "CQZInfrastructureEventData", sizeof(CQZInfrastructureEventData),
    kInfrastructureEventDataFields,
    static_cast<uint16_t>(std::size(kInfrastructureEventDataFields)), nullptr};

// 8 bytes. Announces a file by the player's row and the file's size; its contents go in records of
// the packet layout, whose chunk holds 2048 bytes. A file of 5000 bytes would need three such
// chunks, the last one partly filled.
constexpr WireField kInitPacketDataFields[] = {
    At(offsetof(CQZInitPacketData, playerRow), Int32),
    At(offsetof(CQZInitPacketData, fileSize), Int32),
};
constexpr WireLayout kInitPacketData = {
    "CQZInitPacketData", sizeof(CQZInitPacketData), kInitPacketDataFields,
    static_cast<uint16_t>(std::size(kInitPacketDataFields)), nullptr};

// 4 + 1 + 1 = 6 bytes. Compare kIntBoolData, one flag shorter: a receiver that used the wrong one
// of the two would read 5 bytes where 6 were sent.
constexpr WireField kIntBoolBoolDataFields[] = {
    At(offsetof(CQZIntBoolBoolData, int20), Int32),
    At(offsetof(CQZIntBoolBoolData, flag24), Flag),
    At(offsetof(CQZIntBoolBoolData, flag25), Flag),
};
constexpr WireLayout kIntBoolBoolData = {
    "CQZIntBoolBoolData", sizeof(CQZIntBoolBoolData), kIntBoolBoolDataFields,
    static_cast<uint16_t>(std::size(kIntBoolBoolDataFields)), nullptr};

// 4 + 1 = 5 bytes. Besides its rows in the event table this layout serves code 293 when
// edition::kRailroadRequestFlags is 1, so a change here also changes that request.
constexpr WireField kIntBoolDataFields[] = {
    At(offsetof(CQZIntBoolData, int20), Int32),
    At(offsetof(CQZIntBoolData, flag24), Flag),
};
constexpr WireLayout kIntBoolData = {"CQZIntBoolData", sizeof(CQZIntBoolData), kIntBoolDataFields,
                                     static_cast<uint16_t>(std::size(kIntBoolDataFields)), nullptr};

// The plain integer record, 4 bytes, for events that need one number and nothing more.
constexpr WireField kIntDataFields[] = {
    At(offsetof(CQZIntData, value), Int32),
};
constexpr WireLayout kIntData = {"CQZIntData", sizeof(CQZIntData), kIntDataFields,
                                 static_cast<uint16_t>(std::size(kIntDataFields)), nullptr};

// 4 + 4 + 1 = 9 bytes. The float stands between the integer and the flag, and the flag ends the
// payload without padding.
constexpr WireField kIntFloatEventDataFields[] = {
    At(offsetof(CQZIntFloatEventData, int20), Int32),
    At(offsetof(CQZIntFloatEventData, float24), Float),
    At(offsetof(CQZIntFloatEventData, flag28), Flag),
};
constexpr WireLayout kIntFloatEventData = {
    "CQZIntFloatEventData", sizeof(CQZIntFloatEventData), kIntFloatEventDataFields,
    static_cast<uint16_t>(std::size(kIntFloatEventDataFields)), nullptr};

// A country and four Float values, 4 + 16 = 20 bytes. The shape is that of the credit record, but
// the positions are taken from this record.
constexpr WireField kInvestmentEventDataFields[] = {
    At(offsetof(CQZInvestmentEventData, country20), Int32),
    At(offsetof(CQZInvestmentEventData, float24), Float),
    At(offsetof(CQZInvestmentEventData, float28), Float),
    At(offsetof(CQZInvestmentEventData, float32), Float),
    At(offsetof(CQZInvestmentEventData, float36), Float),
};
constexpr WireLayout kInvestmentEventData = {
    "CQZInvestmentEventData", sizeof(CQZInvestmentEventData), kInvestmentEventDataFields,
    static_cast<uint16_t>(std::size(kInvestmentEventDataFields)), nullptr};

// 6 + 1 = 7 bytes. The identity names the division, and the flag is reduced to 0 or 1 before it is
// sent.
constexpr WireField kKillDivisionEventDataFields[] = {
    At(offsetof(CQZKillDivisionEventData, id20), Identity),
    At(offsetof(CQZKillDivisionEventData, flag28), Flag),
};
constexpr WireLayout kKillDivisionEventData = {
    "CQZKillDivisionEventData", sizeof(CQZKillDivisionEventData), kKillDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kKillDivisionEventDataFields)), nullptr};

// One identity, 6 bytes, the same payload as the general identity record.
constexpr WireField kLeaderEventDataFields[] = {
    At(offsetof(CQZLeaderEventData, id20), Identity),
};
constexpr WireLayout kLeaderEventData = {
    "CQZLeaderEventData", sizeof(CQZLeaderEventData), kLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kLeaderEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The value comes after the identity, at payload byte 6, while in the record it
// stands 8 bytes after the leader.
constexpr WireField kLeaderValueEventDataFields[] = {
    At(offsetof(CQZLeaderValueEventData, leader), Identity),
    At(offsetof(CQZLeaderValueEventData, value), Int32),
};
constexpr WireLayout kLeaderValueEventData = {
    "CQZLeaderValueEventData", sizeof(CQZLeaderValueEventData), kLeaderValueEventDataFields,
    static_cast<uint16_t>(std::size(kLeaderValueEventDataFields)), nullptr};

// The payload is the identity alone, 6 bytes. Which country leaves is not in these rows, so it
// must come from elsewhere in the event.
constexpr WireField kLeaveWarEventDataFields[] = {
    At(offsetof(CQZLeaveWarEventData, id20), Identity),
};
constexpr WireLayout kLeaveWarEventData = {
    "CQZLeaveWarEventData", sizeof(CQZLeaveWarEventData), kLeaveWarEventDataFields,
    static_cast<uint16_t>(std::size(kLeaveWarEventDataFields)), nullptr};

// 4 bytes, one integer. Being sent as stored, the value needs no conversion on either side.
constexpr WireField kLevelEventDataFields[] = {
    At(offsetof(CQZLevelEventData, value20), Int32),
};
constexpr WireLayout kLevelEventData = {
    "CQZLevelEventData", sizeof(CQZLevelEventData), kLevelEventDataFields,
    static_cast<uint16_t>(std::size(kLevelEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, country first. A sum that is NaN or infinite is refused on receipt, which keeps
// it out of the receiver's accounts.
constexpr WireField kLoanEventDataFields[] = {
    At(offsetof(CQZLoanEventData, country20), Int32),
    At(offsetof(CQZLoanEventData, float24), Float),
};
constexpr WireLayout kLoanEventData = {
    "CQZLoanEventData", sizeof(CQZLoanEventData), kLoanEventDataFields,
    static_cast<uint16_t>(std::size(kLoanEventDataFields)), nullptr};

// A country and two Float values, 12 bytes, with the same kinds as the convoy record.
constexpr WireField kMaintenanceEventDataFields[] = {
    At(offsetof(CQZMaintenanceEventData, country20), Int32),
    At(offsetof(CQZMaintenanceEventData, float24), Float),
    At(offsetof(CQZMaintenanceEventData, float28), Float),
};
constexpr WireLayout kMaintenanceEventData = {
    "CQZMaintenanceEventData", sizeof(CQZMaintenanceEventData), kMaintenanceEventDataFields,
    static_cast<uint16_t>(std::size(kMaintenanceEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The identity is all that refers to the monarch; the longer creation record is
// the one that carries the text, dates and single bytes.
constexpr WireField kMonarchEventDataFields[] = {
    At(offsetof(CQZMonarchEventData, id20), Identity),
    At(offsetof(CQZMonarchEventData, value28), Int32),
};
constexpr WireLayout kMonarchEventData = {
    "CQZMonarchEventData", sizeof(CQZMonarchEventData), kMonarchEventDataFields,
    static_cast<uint16_t>(std::size(kMonarchEventDataFields)), nullptr};

// The name alone, in a field of 64 bytes. A short name makes a short payload, because the unused
// rest of the field after the NUL is not sent.
constexpr WireField kMonarchNameEventDataFields[] = {
    At(offsetof(CQZMonarchNameEventData, name20), Text, 64),
};
constexpr WireLayout kMonarchNameEventData = {
    "CQZMonarchNameEventData", sizeof(CQZMonarchNameEventData), kMonarchNameEventDataFields,
    static_cast<uint16_t>(std::size(kMonarchNameEventDataFields)), nullptr};

// One Float, 4 bytes. The amount can be negative, as the check on receipt turns away only NaN and
// the infinities.
constexpr WireField kMoneyEventDataFields[] = {
    At(offsetof(CQZMoneyEventData, amount), Float),
};
constexpr WireLayout kMoneyEventData = {
    "CQZMoneyEventData", sizeof(CQZMoneyEventData), kMoneyEventDataFields,
    static_cast<uint16_t>(std::size(kMoneyEventDataFields)), nullptr};

// 4 + 4 = 8 bytes. The division type is an enumeration or number of 4 bytes and is sent as it is
// stored.
constexpr WireField kNewModelDataFields[] = {
    At(offsetof(CQZNewModelData, int20), Int32),
    At(offsetof(CQZNewModelData, divisionType24), Int32),
};
constexpr WireLayout kNewModelData = {
    "CQZNewModelData", sizeof(CQZNewModelData), kNewModelDataFields,
    static_cast<uint16_t>(std::size(kNewModelDataFields)), nullptr};

// Each element is a Flag of one byte, so every status is reduced to 0 or 1 on its way. Three
// options make a payload of 2 + 3 = 5 bytes and need a record of 22 + 3 = 25. The null message
// keeps a count that does not fit silent.
constexpr WireList kOptionsEventDataList = {offsetof(CQZOptionsEventData, count20),
                                            offsetof(CQZOptionsEventData, flags22),
                                            1,
                                            1,
                                            Flag,
                                            nullptr};
// The record has no fixed fields of its own, and C++ has no arrays of length zero, so a null
// pointer and a count of 0 stand in for the table. Code that walks the fields has to go by the
// count.
constexpr WireLayout kOptionsEventData = {"CQZOptionsEventData", sizeof(CQZOptionsEventData),
                                          nullptr, 0, &kOptionsEventDataList};

// 2048 + 4 + 4 = 2056 bytes. The Raw block goes out at its full size whatever bytesUsed says, so a
// last chunk with 904 used bytes still costs 2048. The block precedes the two integers, which
// therefore sit at the fixed payload bytes 2048 and 2052.
constexpr WireField kPacketDataFields[] = {
    At(offsetof(CQZPacketData, chunk), Raw, 2048),
    At(offsetof(CQZPacketData, playerRow), Int32),
    At(offsetof(CQZPacketData, bytesUsed), Int32),
};
// Raw differs from Text in that a zero byte does not end it. File contents may hold zeros
// anywhere, so declaring the chunk as Text would cut it at the first one.
constexpr WireLayout kPacketData = {"CQZPacketData", sizeof(CQZPacketData), kPacketDataFields,
                                    static_cast<uint16_t>(std::size(kPacketDataFields)), nullptr};

// 6 + 1 = 7 bytes, a unit and a flag. The unit goes by identity, so both sides must give it the
// same kind and number.
constexpr WireField kPatrolEventDataFields[] = {
    At(offsetof(CQZPatrolEventData, unit), Identity),
    At(offsetof(CQZPatrolEventData, flag28), Flag),
};
constexpr WireLayout kPatrolEventData = {
    "CQZPatrolEventData", sizeof(CQZPatrolEventData), kPatrolEventDataFields,
    static_cast<uint16_t>(std::size(kPatrolEventDataFields)), nullptr};

// 4 bytes. The row says which player is concerned and carries no on or off state, so that has to
// follow from the event code or the receiver's own state.
constexpr WireField kPauseEventDataFields[] = {
    At(offsetof(CQZPauseEventData, player), Int32),
};
constexpr WireLayout kPauseEventData = {
    "CQZPauseEventData", sizeof(CQZPauseEventData), kPauseEventDataFields,
    static_cast<uint16_t>(std::size(kPauseEventDataFields)), nullptr};

// 4 + 6 + 4 = 14 bytes. One identity field serves for an offer or a war, as its name says; the row
// only copies it, and the kind inside the identity travels along.
constexpr WireField kPeaceOfferEventDataFields[] = {
    At(offsetof(CQZPeaceOfferEventData, otherCountry), Int32),
    At(offsetof(CQZPeaceOfferEventData, offerOrWar), Identity),
    At(offsetof(CQZPeaceOfferEventData, actingCountry), Int32),
};
constexpr WireLayout kPeaceOfferEventData = {
    "CQZPeaceOfferEventData", sizeof(CQZPeaceOfferEventData), kPeaceOfferEventDataFields,
    static_cast<uint16_t>(std::size(kPeaceOfferEventDataFields)), nullptr};

// 4 + 4 = 8 bytes. The workforce category goes as an integer and the amount beside it as a checked
// Float.
constexpr WireField kPopCategoryEventDataFields[] = {
    At(offsetof(CQZPopCategoryEventData, workforce20), Int32),
    At(offsetof(CQZPopCategoryEventData, float24), Float),
};
constexpr WireLayout kPopCategoryEventData = {
    "CQZPopCategoryEventData", sizeof(CQZPopCategoryEventData), kPopCategoryEventDataFields,
    static_cast<uint16_t>(std::size(kPopCategoryEventDataFields)), nullptr};

// Six 4-byte fields, 24 bytes. The two Float rows stand in the middle; since all six are equally
// wide, a misplaced row would shift meanings but not the length.
constexpr WireField kPopComplexEventDataFields[] = {
    At(offsetof(CQZPopComplexEventData, token20), Int32),
    At(offsetof(CQZPopComplexEventData, token24), Int32),
    At(offsetof(CQZPopComplexEventData, float28), Float),
    At(offsetof(CQZPopComplexEventData, float32), Float),
    At(offsetof(CQZPopComplexEventData, int36), Int32),
    At(offsetof(CQZPopComplexEventData, int40), Int32),
};
constexpr WireLayout kPopComplexEventData = {
    "CQZPopComplexEventData", sizeof(CQZPopComplexEventData), kPopComplexEventDataFields,
    static_cast<uint16_t>(std::size(kPopComplexEventDataFields)), nullptr};

// Two identities, 12 bytes, where the record uses 16.
constexpr WireField kPopEventDataFields[] = {
    At(offsetof(CQZPopEventData, id20), Identity),
    At(offsetof(CQZPopEventData, id28), Identity),
};
constexpr WireLayout kPopEventData = {
    "CQZPopEventData", sizeof(CQZPopEventData), kPopEventDataFields,
    static_cast<uint16_t>(std::size(kPopEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, an ideology number followed by a Float.
constexpr WireField kPopIdeologyEventDataFields[] = {
    At(offsetof(CQZPopIdeologyEventData, ideology20), Int32),
    At(offsetof(CQZPopIdeologyEventData, float24), Float),
};
constexpr WireLayout kPopIdeologyEventData = {
    "CQZPopIdeologyEventData", sizeof(CQZPopIdeologyEventData), kPopIdeologyEventDataFields,
    static_cast<uint16_t>(std::size(kPopIdeologyEventDataFields)), nullptr};

// 4 + 4 + 1 = 9 bytes. The flag is the last byte of the payload and arrives as 0 or 1.
constexpr WireField kPortTakeoverEventDataFields[] = {
    At(offsetof(CQZPortTakeoverEventData, value20), Int32),
    At(offsetof(CQZPortTakeoverEventData, value24), Int32),
    At(offsetof(CQZPortTakeoverEventData, flag28), Flag),
};
constexpr WireLayout kPortTakeoverEventData = {
    "CQZPortTakeoverEventData", sizeof(CQZPortTakeoverEventData), kPortTakeoverEventDataFields,
    static_cast<uint16_t>(std::size(kPortTakeoverEventDataFields)), nullptr};

// The prices start at +4, so the first 4-byte entry of price is not sent; a receiver cannot rely
// on it coming from the sender. The rows from +4 to +208 are 208 / 4 = 52 values, which with the
// identity make 6 + 208 = 214 bytes. A larger price array needs further rows here, or its new
// entries stay behind.
constexpr WireField kPriceEventDataFields[] = {
    At(offsetof(CQZPriceEventData, id20), Identity),
    At(offsetof(CQZPriceEventData, price) + 4, Float),
    At(offsetof(CQZPriceEventData, price) + 8, Float),
    At(offsetof(CQZPriceEventData, price) + 12, Float),
    At(offsetof(CQZPriceEventData, price) + 16, Float),
    At(offsetof(CQZPriceEventData, price) + 20, Float),
    At(offsetof(CQZPriceEventData, price) + 24, Float),
    At(offsetof(CQZPriceEventData, price) + 28, Float),
    At(offsetof(CQZPriceEventData, price) + 32, Float),
    At(offsetof(CQZPriceEventData, price) + 36, Float),
    At(offsetof(CQZPriceEventData, price) + 40, Float),
    At(offsetof(CQZPriceEventData, price) + 44, Float),
    At(offsetof(CQZPriceEventData, price) + 48, Float),
    At(offsetof(CQZPriceEventData, price) + 52, Float),
    At(offsetof(CQZPriceEventData, price) + 56, Float),
    At(offsetof(CQZPriceEventData, price) + 60, Float),
    At(offsetof(CQZPriceEventData, price) + 64, Float),
    At(offsetof(CQZPriceEventData, price) + 68, Float),
    At(offsetof(CQZPriceEventData, price) + 72, Float),
    At(offsetof(CQZPriceEventData, price) + 76, Float),
    At(offsetof(CQZPriceEventData, price) + 80, Float),
    At(offsetof(CQZPriceEventData, price) + 84, Float),
    At(offsetof(CQZPriceEventData, price) + 88, Float),
    At(offsetof(CQZPriceEventData, price) + 92, Float),
    At(offsetof(CQZPriceEventData, price) + 96, Float),
    At(offsetof(CQZPriceEventData, price) + 100, Float),
    At(offsetof(CQZPriceEventData, price) + 104, Float),
    At(offsetof(CQZPriceEventData, price) + 108, Float),
    At(offsetof(CQZPriceEventData, price) + 112, Float),
    At(offsetof(CQZPriceEventData, price) + 116, Float),
    At(offsetof(CQZPriceEventData, price) + 120, Float),
    At(offsetof(CQZPriceEventData, price) + 124, Float),
    At(offsetof(CQZPriceEventData, price) + 128, Float),
    At(offsetof(CQZPriceEventData, price) + 132, Float),
    At(offsetof(CQZPriceEventData, price) + 136, Float),
    At(offsetof(CQZPriceEventData, price) + 140, Float),
    At(offsetof(CQZPriceEventData, price) + 144, Float),
    At(offsetof(CQZPriceEventData, price) + 148, Float),
    At(offsetof(CQZPriceEventData, price) + 152, Float),
    At(offsetof(CQZPriceEventData, price) + 156, Float),
    At(offsetof(CQZPriceEventData, price) + 160, Float),
    At(offsetof(CQZPriceEventData, price) + 164, Float),
    At(offsetof(CQZPriceEventData, price) + 168, Float),
    At(offsetof(CQZPriceEventData, price) + 172, Float),
    At(offsetof(CQZPriceEventData, price) + 176, Float),
    At(offsetof(CQZPriceEventData, price) + 180, Float),
    At(offsetof(CQZPriceEventData, price) + 184, Float),
    At(offsetof(CQZPriceEventData, price) + 188, Float),
    At(offsetof(CQZPriceEventData, price) + 192, Float),
    At(offsetof(CQZPriceEventData, price) + 196, Float),
    At(offsetof(CQZPriceEventData, price) + 200, Float),
    At(offsetof(CQZPriceEventData, price) + 204, Float),
    At(offsetof(CQZPriceEventData, price) + 208, Float),
};
// The row count is 53, one identity and 52 prices. Every price is a Float, so a single NaN or
// infinity among them is something the receiver refuses.
constexpr WireLayout kPriceEventData = {
    "CQZPriceEventData", sizeof(CQZPriceEventData), kPriceEventDataFields,
    static_cast<uint16_t>(std::size(kPriceEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, with the Float first. The production modifier names a building by number in its
// second half.
constexpr WireField kProductionModifierDataFields[] = {
    At(offsetof(CQZProductionModifierData, float20), Float),
    At(offsetof(CQZProductionModifierData, building24), Int32),
};
constexpr WireLayout kProductionModifierData = {
    "CQZProductionModifierData", sizeof(CQZProductionModifierData), kProductionModifierDataFields,
    static_cast<uint16_t>(std::size(kProductionModifierDataFields)), nullptr};

// Two identities, 12 bytes. Their order is the only thing that separates their roles.
constexpr WireField kProjectEventDataFields[] = {
    At(offsetof(CQZProjectEventData, id20), Identity),
    At(offsetof(CQZProjectEventData, id28), Identity),
};
constexpr WireLayout kProjectEventData = {
    "CQZProjectEventData", sizeof(CQZProjectEventData), kProjectEventDataFields,
    static_cast<uint16_t>(std::size(kProjectEventDataFields)), nullptr};

// 4 bytes. The province goes as a full Int32 here, while the move path record cuts its province
// numbers to 16 bits.
constexpr WireField kProvEventDataFields[] = {
    At(offsetof(CQZProvEventData, province20), Int32),
};
constexpr WireLayout kProvEventData = {
    "CQZProvEventData", sizeof(CQZProvEventData), kProvEventDataFields,
    static_cast<uint16_t>(std::size(kProvEventDataFields)), nullptr};

// One Float, 4 bytes, checked on receipt. The province is not among the rows, so the receiver has
// to learn it from the event itself.
constexpr WireField kProvinceIncomeDataFields[] = {
    At(offsetof(CQZProvinceIncomeData, float20), Float),
};
constexpr WireLayout kProvinceIncomeData = {
    "CQZProvinceIncomeData", sizeof(CQZProvinceIncomeData), kProvinceIncomeDataFields,
    static_cast<uint16_t>(std::size(kProvinceIncomeDataFields)), nullptr};

// 8 bytes, two integers sent as stored and in record order.
constexpr WireField kProvinceKeypointsDataFields[] = {
    At(offsetof(CQZProvinceKeypointsData, int20), Int32),
    At(offsetof(CQZProvinceKeypointsData, int24), Int32),
};
constexpr WireLayout kProvinceKeypointsData = {
    "CQZProvinceKeypointsData", sizeof(CQZProvinceKeypointsData), kProvinceKeypointsDataFields,
    static_cast<uint16_t>(std::size(kProvinceKeypointsDataFields)), nullptr};

// 4 + 6 + 4 + 1 = 15 bytes. The province goes as an identity in this record, 6 bytes, and not as
// the 4-byte number used by the province record.
constexpr WireField kProvinceProjectEventDataFields[] = {
    At(offsetof(CQZProvinceProjectEventData, project20), Int32),
    At(offsetof(CQZProvinceProjectEventData, province), Identity),
    At(offsetof(CQZProvinceProjectEventData, country32), Int32),
    At(offsetof(CQZProvinceProjectEventData, flag36), Flag),
};
constexpr WireLayout kProvinceProjectEventData = {
    "CQZProvinceProjectEventData", sizeof(CQZProvinceProjectEventData),
    kProvinceProjectEventDataFields,
    static_cast<uint16_t>(std::size(kProvinceProjectEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The amount is a Float, so the receiver refuses it when it is not a finite
// number.
constexpr WireField kReinforceDivisionEventDataFields[] = {
    At(offsetof(CQZReinforceDivisionEventData, division), Identity),
    At(offsetof(CQZReinforceDivisionEventData, amount), Float),
};
constexpr WireLayout kReinforceDivisionEventData = {
    "CQZReinforceDivisionEventData", sizeof(CQZReinforceDivisionEventData),
    kReinforceDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kReinforceDivisionEventDataFields)), nullptr};

// Two Float values and two countries, 16 bytes. The countries come after the numbers, unlike in
// the tax or loan records, where the country leads.
constexpr WireField kRelationEventDataFields[] = {
    At(offsetof(CQZRelationEventData, float20), Float),
    At(offsetof(CQZRelationEventData, float24), Float),
    At(offsetof(CQZRelationEventData, country28), Int32),
    At(offsetof(CQZRelationEventData, country32), Int32),
};
constexpr WireLayout kRelationEventData = {
    "CQZRelationEventData", sizeof(CQZRelationEventData), kRelationEventDataFields,
    static_cast<uint16_t>(std::size(kRelationEventDataFields)), nullptr};

// 4 bytes. The index refers to a row of a player table, so it has a meaning for the receiver only
// while both sides number the players alike.
constexpr WireField kRemovePlayerEventDataFields[] = {
    At(offsetof(CQZRemovePlayerEventData, playerIndex), Int32),
};
constexpr WireLayout kRemovePlayerEventData = {
    "CQZRemovePlayerEventData", sizeof(CQZRemovePlayerEventData), kRemovePlayerEventDataFields,
    static_cast<uint16_t>(std::size(kRemovePlayerEventDataFields)), nullptr};

// 6 bytes for the object and then the text, in a field of 64. The identity stands first, so its
// place is fixed whatever the length of the name.
constexpr WireField kRenameObjectEventDataFields[] = {
    At(offsetof(CQZRenameObjectEventData, object), Identity),
    At(offsetof(CQZRenameObjectEventData, newName), Text, 64),
};
constexpr WireLayout kRenameObjectEventData = {
    "CQZRenameObjectEventData", sizeof(CQZRenameObjectEventData), kRenameObjectEventDataFields,
    static_cast<uint16_t>(std::size(kRenameObjectEventDataFields)), nullptr};

// 4 + 6 = 10 bytes. The identity begins at payload byte 4; the wire has no alignment, so it is not
// moved up to a multiple of 8.
constexpr WireField kRequestLeaderEventDataFields[] = {
    At(offsetof(CQZRequestLeaderEventData, value20), Int32),
    At(offsetof(CQZRequestLeaderEventData, id24), Identity),
};
constexpr WireLayout kRequestLeaderEventData = {
    "CQZRequestLeaderEventData", sizeof(CQZRequestLeaderEventData), kRequestLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kRequestLeaderEventDataFields)), nullptr};

// 4 + 6 + 6 = 16 bytes. It opens like the leader request above and adds one identity, and a
// receiver using the shorter layout would leave 6 bytes unread.
constexpr WireField kRequestReplacementLeaderEventDataFields[] = {
    At(offsetof(CQZRequestReplacementLeaderEventData, value20), Int32),
    At(offsetof(CQZRequestReplacementLeaderEventData, id24), Identity),
    At(offsetof(CQZRequestReplacementLeaderEventData, id32), Identity),
};
constexpr WireLayout kRequestReplacementLeaderEventData = {
    "CQZRequestReplacementLeaderEventData", sizeof(CQZRequestReplacementLeaderEventData),
    kRequestReplacementLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kRequestReplacementLeaderEventDataFields)), nullptr};

// 6 + 4 + 4 = 14 bytes. The request names one identity and two countries; the split itself,
// further down, carries seven identities.
constexpr WireField kRequestSplitWarEventDataFields[] = {
    At(offsetof(CQZRequestSplitWarEventData, id20), Identity),
    At(offsetof(CQZRequestSplitWarEventData, country28), Int32),
    At(offsetof(CQZRequestSplitWarEventData, country32), Int32),
};
constexpr WireLayout kRequestSplitWarEventData = {
    "CQZRequestSplitWarEventData", sizeof(CQZRequestSplitWarEventData),
    kRequestSplitWarEventDataFields,
    static_cast<uint16_t>(std::size(kRequestSplitWarEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, a checked Float and an integer.
constexpr WireField kResearchModifierDataFields[] = {
    At(offsetof(CQZResearchModifierData, float20), Float),
    At(offsetof(CQZResearchModifierData, int24), Int32),
};
constexpr WireLayout kResearchModifierData = {
    "CQZResearchModifierData", sizeof(CQZResearchModifierData), kResearchModifierDataFields,
    static_cast<uint16_t>(std::size(kResearchModifierDataFields)), nullptr};

// 4 + 1 = 5 bytes. The flag follows the amount directly, and the bytes that pad the record after
// it are left out.
constexpr WireField kResourceDataFields[] = {
    At(offsetof(CQZResourceData, amount), Float),
    At(offsetof(CQZResourceData, flag24), Flag),
};
constexpr WireLayout kResourceData = {
    "CQZResourceData", sizeof(CQZResourceData), kResourceDataFields,
    static_cast<uint16_t>(std::size(kResourceDataFields)), nullptr};

// 6 + 4 + 1 = 11 bytes. int28 lies between the identity and the flag in both the record and the
// payload.
constexpr WireField kRetreatEventDataFields[] = {
    At(offsetof(CQZRetreatEventData, id20), Identity),
    At(offsetof(CQZRetreatEventData, int28), Int32),
    At(offsetof(CQZRetreatEventData, flag32), Flag),
};
constexpr WireLayout kRetreatEventData = {
    "CQZRetreatEventData", sizeof(CQZRetreatEventData), kRetreatEventDataFields,
    static_cast<uint16_t>(std::size(kRetreatEventDataFields)), nullptr};

// 4 bytes. The morale value is sent as an integer, so it has none of the checks that a Float gets
// on receipt.
constexpr WireField kRetreatMoraleEventDataFields[] = {
    At(offsetof(CQZRetreatMoraleEventData, value20), Int32),
};
constexpr WireLayout kRetreatMoraleEventData = {
    "CQZRetreatMoraleEventData", sizeof(CQZRetreatMoraleEventData), kRetreatMoraleEventDataFields,
    static_cast<uint16_t>(std::size(kRetreatMoraleEventDataFields)), nullptr};

// Three Int32 before the name and three after it, 24 bytes plus the text. The last three have no
// constant payload position: a name that is five letters longer moves each of them by 5 bytes.
constexpr WireField kSendPlayerEventDataFields[] = {
    At(offsetof(CQZSendPlayerEventData, value20), Int32),
    At(offsetof(CQZSendPlayerEventData, value24), Int32),
    At(offsetof(CQZSendPlayerEventData, value28), Int32),
    At(offsetof(CQZSendPlayerEventData, playerName), Text, 64),
    At(offsetof(CQZSendPlayerEventData, value96), Int32),
    At(offsetof(CQZSendPlayerEventData, country100), Int32),
    At(offsetof(CQZSendPlayerEventData, value104), Int32),
};
constexpr WireLayout kSendPlayerEventData = {
    "CQZSendPlayerEventData", sizeof(CQZSendPlayerEventData), kSendPlayerEventDataFields,
    static_cast<uint16_t>(std::size(kSendPlayerEventDataFields)), nullptr};

// 4 + 4 = 8 bytes. The date field takes 8 bytes in the record, of which day, month and year are
// sent.
constexpr WireField kSetAllowedToSendDateEventDataFields[] = {
    At(offsetof(CQZSetAllowedToSendDateEventData, country20), Int32),
    At(offsetof(CQZSetAllowedToSendDateEventData, date24), Date),
};
constexpr WireLayout kSetAllowedToSendDateEventData = {
    "CQZSetAllowedToSendDateEventData", sizeof(CQZSetAllowedToSendDateEventData),
    kSetAllowedToSendDateEventDataFields,
    static_cast<uint16_t>(std::size(kSetAllowedToSendDateEventDataFields)), nullptr};

// 4 + 4 + 1 = 9 bytes. fromHost is an ordinary flag in the payload: it says what the sender put
// there and is not derived from the connection.
constexpr WireField kSetCountryEventDataFields[] = {
    At(offsetof(CQZSetCountryEventData, value20), Int32),
    At(offsetof(CQZSetCountryEventData, country24), Int32),
    At(offsetof(CQZSetCountryEventData, fromHost), Flag),
};
constexpr WireLayout kSetCountryEventData = {
    "CQZSetCountryEventData", sizeof(CQZSetCountryEventData), kSetCountryEventDataFields,
    static_cast<uint16_t>(std::size(kSetCountryEventDataFields)), nullptr};

// Sixteen Int32 from values20, at +0 to +60, and 49 single bytes from bytes84, at +0 to +48, make
// 64 + 49 = 113 bytes. The kind Byte keeps every value from 0 to 255, whereas Flag would turn a 2
// into a 1. A new option needs a row here as well as room in the array.
constexpr WireField kSetOptionsEventDataFields[] = {
    At(offsetof(CQZSetOptionsEventData, values20), Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 4, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 8, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 12, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 16, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 20, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 24, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 28, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 32, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 36, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 40, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 44, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 48, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 52, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 56, Int32),
    At(offsetof(CQZSetOptionsEventData, values20) + 60, Int32),
    At(offsetof(CQZSetOptionsEventData, bytes84), Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 1, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 2, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 3, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 4, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 5, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 6, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 7, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 8, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 9, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 10, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 11, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 12, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 13, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 14, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 15, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 16, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 17, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 18, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 19, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 20, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 21, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 22, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 23, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 24, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 25, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 26, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 27, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 28, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 29, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 30, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 31, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 32, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 33, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 34, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 35, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 36, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 37, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 38, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 39, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 40, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 41, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 42, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 43, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 44, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 45, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 46, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 47, Byte),
    At(offsetof(CQZSetOptionsEventData, bytes84) + 48, Byte),
};
// The row count is 16 + 49 = 65. Enlarging one of the arrays in the record changes sizeof but not
// this count, so the added entries would not be sent until rows are added.
constexpr WireLayout kSetOptionsEventData = {
    "CQZSetOptionsEventData", sizeof(CQZSetOptionsEventData), kSetOptionsEventDataFields,
    static_cast<uint16_t>(std::size(kSetOptionsEventDataFields)), nullptr};

// The random seed goes first, then the file name and two more Int32: 12 bytes plus the text. The
// name has a capacity of 128, twice that of the other names. The checksum comes last, so its place
// depends on the length of the file name.
constexpr WireField kSetScenarioEventDataFields[] = {
    At(offsetof(CQZSetScenarioEventData, randomSeed), Int32),
    At(offsetof(CQZSetScenarioEventData, fileName), Text, 128),
    At(offsetof(CQZSetScenarioEventData, value152), Int32),
    At(offsetof(CQZSetScenarioEventData, checksum), Int32),
};
constexpr WireLayout kSetScenarioEventData = {
    "CQZSetScenarioEventData", sizeof(CQZSetScenarioEventData), kSetScenarioEventDataFields,
    static_cast<uint16_t>(std::size(kSetScenarioEventDataFields)), nullptr};

// 6 + 4 + 4 = 14 bytes, an identity followed by two integers.
constexpr WireField kSiegeResultEventDataFields[] = {
    At(offsetof(CQZSiegeResultEventData, id20), Identity),
    At(offsetof(CQZSiegeResultEventData, value28), Int32),
    At(offsetof(CQZSiegeResultEventData, value32), Int32),
};
constexpr WireLayout kSiegeResultEventData = {
    "CQZSiegeResultEventData", sizeof(CQZSiegeResultEventData), kSiegeResultEventDataFields,
    static_cast<uint16_t>(std::size(kSiegeResultEventDataFields)), nullptr};

// Two identities, 12 bytes, the same shape as the other pop record. The split concerns two
// objects, and their order must agree on both sides.
constexpr WireField kSplitPopEventDataFields[] = {
    At(offsetof(CQZSplitPopEventData, id20), Identity),
    At(offsetof(CQZSplitPopEventData, id28), Identity),
};
constexpr WireLayout kSplitPopEventData = {
    "CQZSplitPopEventData", sizeof(CQZSplitPopEventData), kSplitPopEventDataFields,
    static_cast<uint16_t>(std::size(kSplitPopEventDataFields)), nullptr};

// Seven identities and two countries: 42 + 8 = 50 bytes, against 64 in the record. All seven
// identities are alike on the wire, so a row left out or exchanged would give each following field
// its neighbour's value.
constexpr WireField kSplitWarEventDataFields[] = {
    At(offsetof(CQZSplitWarEventData, id20), Identity),
    At(offsetof(CQZSplitWarEventData, id28), Identity),
    At(offsetof(CQZSplitWarEventData, id36), Identity),
    At(offsetof(CQZSplitWarEventData, id44), Identity),
    At(offsetof(CQZSplitWarEventData, id52), Identity),
    At(offsetof(CQZSplitWarEventData, id60), Identity),
    At(offsetof(CQZSplitWarEventData, id68), Identity),
    At(offsetof(CQZSplitWarEventData, country76), Int32),
    At(offsetof(CQZSplitWarEventData, country80), Int32),
};
constexpr WireLayout kSplitWarEventData = {
    "CQZSplitWarEventData", sizeof(CQZSplitWarEventData), kSplitWarEventDataFields,
    static_cast<uint16_t>(std::size(kSplitWarEventDataFields)), nullptr};

// Three identities and a flag, 18 + 1 = 19 bytes.
constexpr WireField kStartProjectEventDataFields[] = {
    At(offsetof(CQZStartProjectEventData, id20), Identity),
    At(offsetof(CQZStartProjectEventData, id28), Identity),
    At(offsetof(CQZStartProjectEventData, id36), Identity),
    At(offsetof(CQZStartProjectEventData, flag44), Flag),
};
constexpr WireLayout kStartProjectEventData = {
    "CQZStartProjectEventData", sizeof(CQZStartProjectEventData), kStartProjectEventDataFields,
    static_cast<uint16_t>(std::size(kStartProjectEventDataFields)), nullptr};

// 4 + 4 = 8 bytes. The task is sent as its stored number, so both sides must number the tasks in
// the same way.
constexpr WireField kTaskEventDataFields[] = {
    At(offsetof(CQZTaskEventData, task20), Int32),
    At(offsetof(CQZTaskEventData, int24), Int32),
};
constexpr WireLayout kTaskEventData = {
    "CQZTaskEventData", sizeof(CQZTaskEventData), kTaskEventDataFields,
    static_cast<uint16_t>(std::size(kTaskEventDataFields)), nullptr};

// A country and three Float values, 4 + 12 = 16 bytes. The country goes first, so the rates start
// at payload byte 4.
constexpr WireField kTaxEventDataFields[] = {
    At(offsetof(CQZTaxEventData, country20), Int32),
    At(offsetof(CQZTaxEventData, float24), Float),
    At(offsetof(CQZTaxEventData, float28), Float),
    At(offsetof(CQZTaxEventData, float32), Float),
};
constexpr WireLayout kTaxEventData = {
    "CQZTaxEventData", sizeof(CQZTaxEventData), kTaxEventDataFields,
    static_cast<uint16_t>(std::size(kTaxEventDataFields)), nullptr};

// 4 bytes, the number of a resource. The event carries no amount, so the receiver has to work that
// out from its own state.
constexpr WireField kTickResourceEventDataFields[] = {
    At(offsetof(CQZTickResourceEventData, resource20), Int32),
};
constexpr WireLayout kTickResourceEventData = {
    "CQZTickResourceEventData", sizeof(CQZTickResourceEventData), kTickResourceEventDataFields,
    static_cast<uint16_t>(std::size(kTickResourceEventDataFields)), nullptr};

// The record is 28 bytes, 20 before the date and 8 for the date, but the payload is just 4: day,
// month and a 16-bit year. GetDate on the receiving side is built from what the unpacker puts back
// into the record.
constexpr WireField kTimerEventDataFields[] = {
    At(offsetof(CQZTimerEventData, date), Date),
};
constexpr WireLayout kTimerEventData = {
    "CQZTimerEventData", sizeof(CQZTimerEventData), kTimerEventDataFields,
    static_cast<uint16_t>(std::size(kTimerEventDataFields)), nullptr};

// 6 + 4 + 1 + 3 * 4 = 23 bytes. In the record float36 is aligned after the flag; on the wire it
// follows at once, at payload byte 11.
constexpr WireField kTradeDealEventDataFields[] = {
    At(offsetof(CQZTradeDealEventData, id20), Identity),
    At(offsetof(CQZTradeDealEventData, resource28), Int32),
    At(offsetof(CQZTradeDealEventData, flag32), Flag),
    At(offsetof(CQZTradeDealEventData, float36), Float),
    At(offsetof(CQZTradeDealEventData, float40), Float),
    At(offsetof(CQZTradeDealEventData, float44), Float),
};
constexpr WireLayout kTradeDealEventData = {
    "CQZTradeDealEventData", sizeof(CQZTradeDealEventData), kTradeDealEventDataFields,
    static_cast<uint16_t>(std::size(kTradeDealEventDataFields)), nullptr};

// 6 + 4 = 10 bytes, a division and the country concerned.
constexpr WireField kTransferDivisionEventDataFields[] = {
    At(offsetof(CQZTransferDivisionEventData, id20), Identity),
    At(offsetof(CQZTransferDivisionEventData, country28), Int32),
};
constexpr WireLayout kTransferDivisionEventData = {
    "CQZTransferDivisionEventData", sizeof(CQZTransferDivisionEventData),
    kTransferDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kTransferDivisionEventDataFields)), nullptr};

// Three identities, 18 bytes for 24 in the record. They share one kind, so nothing but the order
// tells them apart.
constexpr WireField kTransferLeaderEventDataFields[] = {
    At(offsetof(CQZTransferLeaderEventData, id20), Identity),
    At(offsetof(CQZTransferLeaderEventData, id28), Identity),
    At(offsetof(CQZTransferLeaderEventData, id36), Identity),
};
constexpr WireLayout kTransferLeaderEventData = {
    "CQZTransferLeaderEventData", sizeof(CQZTransferLeaderEventData),
    kTransferLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kTransferLeaderEventDataFields)), nullptr};

// 6 + 6 + 4 = 16 bytes. The integer follows both identities, and being an Int32 it arrives
// exactly, without rounding.
constexpr WireField kTransferTroopsEventDataFields[] = {
    At(offsetof(CQZTransferTroopsEventData, id20), Identity),
    At(offsetof(CQZTransferTroopsEventData, id28), Identity),
    At(offsetof(CQZTransferTroopsEventData, int36), Int32),
};
constexpr WireLayout kTransferTroopsEventData = {
    "CQZTransferTroopsEventData", sizeof(CQZTransferTroopsEventData),
    kTransferTroopsEventDataFields,
    static_cast<uint16_t>(std::size(kTransferTroopsEventDataFields)), nullptr};

// 4 + 4 + 1 + 1 = 10 bytes, the same kinds as the fixed part of the record that creates a country,
// but with no list behind them.
constexpr WireField kTwoCountryEventDataFields[] = {
    At(offsetof(CQZTwoCountryEventData, country20), Int32),
    At(offsetof(CQZTwoCountryEventData, country24), Int32),
    At(offsetof(CQZTwoCountryEventData, flag28), Flag),
    At(offsetof(CQZTwoCountryEventData, flag29), Flag),
};
constexpr WireLayout kTwoCountryEventData = {
    "CQZTwoCountryEventData", sizeof(CQZTwoCountryEventData), kTwoCountryEventDataFields,
    static_cast<uint16_t>(std::size(kTwoCountryEventDataFields)), nullptr};

// 6 + 4 = 10 bytes. The unit goes by identity and the country by number.
constexpr WireField kUnitControlEventDataFields[] = {
    At(offsetof(CQZUnitControlEventData, unit), Identity),
    At(offsetof(CQZUnitControlEventData, country), Int32),
};
constexpr WireLayout kUnitControlEventData = {
    "CQZUnitControlEventData", sizeof(CQZUnitControlEventData), kUnitControlEventDataFields,
    static_cast<uint16_t>(std::size(kUnitControlEventDataFields)), nullptr};

// 6 + 1 = 7 bytes, the same shape as the patrol record, with positions taken from this one.
constexpr WireField kUnitEventDataFields[] = {
    At(offsetof(CQZUnitEventData, id20), Identity),
    At(offsetof(CQZUnitEventData, flag28), Flag),
};
constexpr WireLayout kUnitEventData = {
    "CQZUnitEventData", sizeof(CQZUnitEventData), kUnitEventDataFields,
    static_cast<uint16_t>(std::size(kUnitEventDataFields)), nullptr};

// One Flag and so a payload of one byte. The unit is not among the rows; the event has to identify
// it in another way.
constexpr WireField kUnitFinishedEventDataFields[] = {
    At(offsetof(CQZUnitFinishedEventData, flag20), Flag),
};
constexpr WireLayout kUnitFinishedEventData = {
    "CQZUnitFinishedEventData", sizeof(CQZUnitFinishedEventData), kUnitFinishedEventDataFields,
    static_cast<uint16_t>(std::size(kUnitFinishedEventDataFields)), nullptr};

// Two identities, 12 bytes. For a merge the order matters, since the two units do not have the
// same role if one absorbs the other.
constexpr WireField kUnitMergeEventDataFields[] = {
    At(offsetof(CQZUnitMergeEventData, id20), Identity),
    At(offsetof(CQZUnitMergeEventData, id28), Identity),
};
constexpr WireLayout kUnitMergeEventData = {
    "CQZUnitMergeEventData", sizeof(CQZUnitMergeEventData), kUnitMergeEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMergeEventDataFields)), nullptr};

// 6 + 2 + 1 + 4 = 13 bytes. The destination is an Int16 of 2 bytes, so a province number must fit
// 16 bits to survive.
constexpr WireField kUnitMoveAddDestEventDataFields[] = {
    At(offsetof(CQZUnitMoveAddDestEventData, unit), Identity),
    At(offsetof(CQZUnitMoveAddDestEventData, destination), Int16),
    At(offsetof(CQZUnitMoveAddDestEventData, flag30), Flag),
    At(offsetof(CQZUnitMoveAddDestEventData, date), Date),
};
constexpr WireLayout kUnitMoveAddDestEventData = {
    "CQZUnitMoveAddDestEventData", sizeof(CQZUnitMoveAddDestEventData),
    kUnitMoveAddDestEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveAddDestEventDataFields)), nullptr};

// Two dates, 8 bytes for 16 in the record. Start goes before arrival, and swapping the rows would
// produce a move that ends before it begins.
constexpr WireField kUnitMoveDateEventDataFields[] = {
    At(offsetof(CQZUnitMoveDateEventData, start), Date),
    At(offsetof(CQZUnitMoveDateEventData, arrival), Date),
};
constexpr WireLayout kUnitMoveDateEventData = {
    "CQZUnitMoveDateEventData", sizeof(CQZUnitMoveDateEventData), kUnitMoveDateEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveDateEventDataFields)), nullptr};

// 2 + 6 = 8 bytes. The record has a gap between the 16-bit value and the identity, which the wire
// does not: the identity starts at payload byte 2.
constexpr WireField kUnitMoveEventDataFields[] = {
    At(offsetof(CQZUnitMoveEventData, short20), Int16),
    At(offsetof(CQZUnitMoveEventData, id24), Identity),
};
constexpr WireLayout kUnitMoveEventData = {
    "CQZUnitMoveEventData", sizeof(CQZUnitMoveEventData), kUnitMoveEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveEventDataFields)), nullptr};

// flag28 is an Int16 row and not a Flag, because the field is 16 bits wide; the kind Flag would
// send one byte. The fixed part is 6 + 2 = 8 bytes, and the path follows as a list.
constexpr WireField kUnitMovePathEventDataFields[] = {
    At(offsetof(CQZUnitMovePathEventData, id20), Identity),
    At(offsetof(CQZUnitMovePathEventData, flag28), Int16),
};
// Provinces go as 16-bit values, 2 bytes each. A path of three gives 8 + 2 + 6 = 16 payload bytes
// and a record of 32 + 6 = 38. Larger province numbers lose their upper bits before they get here:
// 65537 would be stored and sent as 1.
constexpr WireList kUnitMovePathEventDataList = {offsetof(CQZUnitMovePathEventData, count30),
                                                 offsetof(CQZUnitMovePathEventData, provinces32),
                                                 2,
                                                 1,
                                                 Int16,
                                                 "Trash in list of UNITMOVEPATH\n"};
// The fixed size of 36 has room for a path of two provinces from position 32. Longer paths make a
// longer record, so sizeof must not be taken as the size of a path event.
constexpr WireLayout kUnitMovePathEventData = {
    "CQZUnitMovePathEventData", sizeof(CQZUnitMovePathEventData), kUnitMovePathEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMovePathEventDataFields)), &kUnitMovePathEventDataList};

// culture28 is sent first although it is the last of the three in the record. All are Int32, so
// putting the rows in record order would keep the 12 bytes and hand each field another one's
// value.
constexpr WireField kUnitRevoltEventDataFields[] = {
    At(offsetof(CQZUnitRevoltEventData, culture28), Int32),
    At(offsetof(CQZUnitRevoltEventData, int20), Int32),
    At(offsetof(CQZUnitRevoltEventData, int24), Int32),
};
constexpr WireLayout kUnitRevoltEventData = {
    "CQZUnitRevoltEventData", sizeof(CQZUnitRevoltEventData), kUnitRevoltEventDataFields,
    static_cast<uint16_t>(std::size(kUnitRevoltEventDataFields)), nullptr};

// 6 + 2 = 8 bytes. The 16-bit value closes the payload, with no padding sent after it.
constexpr WireField kUnitServerMoveUpdateEventDataFields[] = {
    At(offsetof(CQZUnitServerMoveUpdateEventData, unit), Identity),
    At(offsetof(CQZUnitServerMoveUpdateEventData, short28), Int16),
};
constexpr WireLayout kUnitServerMoveUpdateEventData = {
    "CQZUnitServerMoveUpdateEventData", sizeof(CQZUnitServerMoveUpdateEventData),
    kUnitServerMoveUpdateEventDataFields,
    static_cast<uint16_t>(std::size(kUnitServerMoveUpdateEventDataFields)), nullptr};

// 6 + 1 + 16 = 23 bytes. The flag stands before the four integers, so on the wire they begin at
// byte 7, not at a multiple of 4; they cannot be read there as an aligned array.
constexpr WireField kUnitSizeLossesDataFields[] = {
    At(offsetof(CQZUnitSizeLossesData, id20), Identity),
    At(offsetof(CQZUnitSizeLossesData, flag28), Flag),
    At(offsetof(CQZUnitSizeLossesData, value32), Int32),
    At(offsetof(CQZUnitSizeLossesData, value36), Int32),
    At(offsetof(CQZUnitSizeLossesData, value40), Int32),
    At(offsetof(CQZUnitSizeLossesData, value44), Int32),
};
constexpr WireLayout kUnitSizeLossesData = {
    "CQZUnitSizeLossesData", sizeof(CQZUnitSizeLossesData), kUnitSizeLossesDataFields,
    static_cast<uint16_t>(std::size(kUnitSizeLossesDataFields)), nullptr};

// A Float and three Int32, 16 bytes. The division is not among the rows, so the receiver needs the
// event's own target to find it.
constexpr WireField kUpdateDivisionDataFields[] = {
    At(offsetof(CQZUpdateDivisionData, amount), Float),
    At(offsetof(CQZUpdateDivisionData, int24), Int32),
    At(offsetof(CQZUpdateDivisionData, int28), Int32),
    At(offsetof(CQZUpdateDivisionData, divisionValue32), Int32),
};
constexpr WireLayout kUpdateDivisionData = {
    "CQZUpdateDivisionData", sizeof(CQZUpdateDivisionData), kUpdateDivisionDataFields,
    static_cast<uint16_t>(std::size(kUpdateDivisionDataFields)), nullptr};

// Both fields are Int32. TARQVictory has int32_t as its underlying type, so the enumeration is
// exactly the 4 bytes that this kind sends; a narrower type would make the row read past the
// field. The payload is 8 bytes.
constexpr WireField kVictoryEventDataFields[] = {
    At(offsetof(CQZVictoryEventData, country), Int32),
    At(offsetof(CQZVictoryEventData, victory), Int32),
};
constexpr WireLayout kVictoryEventData = {
    "CQZVictoryEventData", sizeof(CQZVictoryEventData), kVictoryEventDataFields,
    static_cast<uint16_t>(std::size(kVictoryEventDataFields)), nullptr};

// 4 + 4 = 8 bytes, a checked Float and then an integer for its source.
constexpr WireField kVpDataFields[] = {
    At(offsetof(CQZVpData, float20), Float),
    At(offsetof(CQZVpData, source24), Int32),
};
constexpr WireLayout kVpData = {"CQZVpData", sizeof(CQZVpData), kVpDataFields,
                                static_cast<uint16_t>(std::size(kVpDataFields)), nullptr};

// Three identities, two countries and a flag: 18 + 8 + 1 = 27 bytes. The war comes first, then the
// two alliances, with the declaring side before the other in both the alliances and the countries.
constexpr WireField kWarEventDataFields[] = {
    At(offsetof(CQZWarEventData, war), Identity),
    At(offsetof(CQZWarEventData, declaringAlliance), Identity),
    At(offsetof(CQZWarEventData, otherAlliance), Identity),
    At(offsetof(CQZWarEventData, declarer), Int32),
    At(offsetof(CQZWarEventData, declaredOn), Int32),
    At(offsetof(CQZWarEventData, keptFlag), Flag),
};
constexpr WireLayout kWarEventData = {
    "CQZWarEventData", sizeof(CQZWarEventData), kWarEventDataFields,
    static_cast<uint16_t>(std::size(kWarEventDataFields)), nullptr};

// One identity, 6 bytes. A white peace moves nothing, so unlike the peace offer it needs no terms
// and no list.
constexpr WireField kWhitePeaceEventDataFields[] = {
    At(offsetof(CQZWhitePeaceEventData, id20), Identity),
};
constexpr WireLayout kWhitePeaceEventData = {
    "CQZWhitePeaceEventData", sizeof(CQZWhitePeaceEventData), kWhitePeaceEventDataFields,
    static_cast<uint16_t>(std::size(kWhitePeaceEventDataFields)), nullptr};

// 4 bytes for the winner. The victory record also sends a kind of victory, which makes 8, so the
// two payloads cannot stand in for each other.
constexpr WireField kWinnerEventDataFields[] = {
    At(offsetof(CQZWinnerEventData, winner), Int32),
};
constexpr WireLayout kWinnerEventData = {
    "CQZWinnerEventData", sizeof(CQZWinnerEventData), kWinnerEventDataFields,
    static_cast<uint16_t>(std::size(kWinnerEventDataFields)), nullptr};

// Code 53 travels with the identity at 20 of the record it was built with, although the
// receiving side knows it as a generic event.
constexpr WireField kGotoFriendlyProvinceFields[] = {At(sizeof(CQZEventData), Identity)};
// The row count is written out as 1 here, so a second row would be ignored until the number is
// raised with it.
constexpr WireLayout kGotoFriendlyProvince = {"CQZEventData", 20, kGotoFriendlyProvinceFields, 1,
                                              nullptr};

// Support is Payload with a null layout: the event is sent and received, but consists of its
// header alone. That is different from Unsupported, where neither side handles the code.
constexpr WireCode NoPayload = {WireSupport::Payload, nullptr};
// Also the answer of GetWireCode for a code outside the table, so a number from the network that
// matches no event is treated like a known but unsupported one.
constexpr WireCode Unsupported = {WireSupport::Unsupported, nullptr};
// The two directions differ for these codes: packing is refused, while a received one is read as
// having no payload. The null layout fits the second case.
constexpr WireCode ReceiveOnly = {WireSupport::ReceiveOnly, nullptr};

// Keeps the address of the layout and copies nothing, so the argument must live as long as the
// table. The layouts above are constants at namespace scope and do; a temporary would leave a
// dangling pointer.
constexpr WireCode ToWireCode(const WireLayout& layout)
{
    return {WireSupport::Payload, &layout};
}
// Lets the wire column of the event table name either a layout or one of the three ready codes
// above: overload resolution picks the conversion, and a ready code passes through unchanged.
constexpr WireCode ToWireCode(const WireCode& code)
{
    return code;
}

// Takes the wire column of each table row and drops the others, later ones included. The trailing
// comma separates the entries of the array.
#define QZ_WIRE_ROW(code, name, network, wire, ...) ToWireCode(wire),
// Entries are placed by row and not by the code column, which the macro ignores. Rows must
// therefore stand in code order from 0 without a gap: a row inserted or moved shifts every later
// code to a wrong layout.
constexpr WireCode kCodes[] = {QZ_EVENT_TABLE(QZ_WIRE_ROW)};
#undef QZ_WIRE_ROW
// Catches a missing or surplus row when compiling, since codes 0 to kLastEventType need
// kLastEventType + 1 entries. Two exchanged rows keep the number right and pass this check.
static_assert(std::size(kCodes) == kLastEventType + 1);

} // namespace

// Looks a code up in the table built above, after the range check and the one exception that
// depends on the edition. The reference points to a constant with static lifetime, so callers may
// keep it.
const WireCode& GetWireCode(int32_t code)
{
    // The code is signed and may come from a received packet, so both ends are tested before it is
    // used as an index: -1 and kLastEventType + 1 both answer Unsupported.
    if (code < 0 || code > kLastEventType)
        return Unsupported;
    // The base edition's railroad request carries one flag.
    static constexpr WireCode kOneFlagRailroad = ToWireCode(kIntBoolData);
    // Tested before the table lookup, so that with one flag code 293 uses the integer and one
    // flag, 5 bytes, in place of its table row. Both sides must run with the same setting, or they
    // would disagree on the length of the payload.
    if (code == 293 && edition::kRailroadRequestFlags == 1)
        return kOneFlagRailroad;
    // The range was checked above and the table has an entry for each code in it, so the index
    // needs no further test.
    return kCodes[code];
}
