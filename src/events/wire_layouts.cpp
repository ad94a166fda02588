// The payload of every event code on the wire: the fields of its record in wire order, placed
// by the records' own fields. Transcribed from the records' wire forms; the wire tests check
// every layout against exact bytes and round trips.
#include "events/wire_layout.h"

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

namespace {

constexpr WireField kAccountEventDataFields[] = {
    {offsetof(CQZAccountEventData, account20), offsetof(CQZAccountEventData, account20),
     WireKind::Int32, 0},
    {offsetof(CQZAccountEventData, float24), offsetof(CQZAccountEventData, float24),
     WireKind::Int32, 0},
};
constexpr WireLayout kAccountEventData = {
    "CQZAccountEventData", sizeof(CQZAccountEventData), kAccountEventDataFields,
    static_cast<uint16_t>(std::size(kAccountEventDataFields)), nullptr};

constexpr WireField kActivateBuildingTypeDataFields[] = {
    {offsetof(CQZActivateBuildingTypeData, building20),
     offsetof(CQZActivateBuildingTypeData, building20), WireKind::Int32, 0},
};
constexpr WireLayout kActivateBuildingTypeData = {
    "CQZActivateBuildingTypeData", sizeof(CQZActivateBuildingTypeData),
    kActivateBuildingTypeDataFields,
    static_cast<uint16_t>(std::size(kActivateBuildingTypeDataFields)), nullptr};

constexpr WireField kActivateDivisionTypeDataFields[] = {
    {offsetof(CQZActivateDivisionTypeData, int20), offsetof(CQZActivateDivisionTypeData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZActivateDivisionTypeData, flag24), offsetof(CQZActivateDivisionTypeData, flag24),
     WireKind::Flag, 0},
    {offsetof(CQZActivateDivisionTypeData, flag25), offsetof(CQZActivateDivisionTypeData, flag25),
     WireKind::Flag, 0},
};
constexpr WireLayout kActivateDivisionTypeData = {
    "CQZActivateDivisionTypeData", sizeof(CQZActivateDivisionTypeData),
    kActivateDivisionTypeDataFields,
    static_cast<uint16_t>(std::size(kActivateDivisionTypeDataFields)), nullptr};

constexpr WireField kActivateLeaderEventDataFields[] = {
    {offsetof(CQZActivateLeaderEventData, id20), offsetof(CQZActivateLeaderEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZActivateLeaderEventData, id28), offsetof(CQZActivateLeaderEventData, id28),
     WireKind::Identity, 0},
};
constexpr WireLayout kActivateLeaderEventData = {
    "CQZActivateLeaderEventData", sizeof(CQZActivateLeaderEventData),
    kActivateLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kActivateLeaderEventDataFields)), nullptr};

constexpr WireField kAddDivisionEventDataFields[] = {
    {offsetof(CQZAddDivisionEventData, id20), offsetof(CQZAddDivisionEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZAddDivisionEventData, id28), offsetof(CQZAddDivisionEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZAddDivisionEventData, int36), offsetof(CQZAddDivisionEventData, int36),
     WireKind::Int32, 0},
};
constexpr WireLayout kAddDivisionEventData = {
    "CQZAddDivisionEventData", sizeof(CQZAddDivisionEventData), kAddDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kAddDivisionEventDataFields)), nullptr};

constexpr WireField kAllianceEventDataFields[] = {
    {offsetof(CQZAllianceEventData, country20), offsetof(CQZAllianceEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZAllianceEventData, id24), offsetof(CQZAllianceEventData, id24), WireKind::Identity,
     0},
    {offsetof(CQZAllianceEventData, country32), offsetof(CQZAllianceEventData, country32),
     WireKind::Int32, 0},
    {offsetof(CQZAllianceEventData, flag36), offsetof(CQZAllianceEventData, flag36), WireKind::Flag,
     0},
};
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

constexpr WireField kAnnexationEventDataFields[] = {
    {offsetof(CQZAnnexationEventData, country20), offsetof(CQZAnnexationEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZAnnexationEventData, country24), offsetof(CQZAnnexationEventData, country24),
     WireKind::Int32, 0},
    {offsetof(CQZAnnexationEventData, flag28), offsetof(CQZAnnexationEventData, flag28),
     WireKind::Flag, 0},
};
constexpr WireLayout kAnnexationEventData = {
    "CQZAnnexationEventData", sizeof(CQZAnnexationEventData), kAnnexationEventDataFields,
    static_cast<uint16_t>(std::size(kAnnexationEventDataFields)), nullptr};

constexpr WireField kBattleLostEventDataFields[] = {
    {offsetof(CQZBattleLostEventData, province20), offsetof(CQZBattleLostEventData, province20),
     WireKind::Int32, 0},
    {offsetof(CQZBattleLostEventData, short24), offsetof(CQZBattleLostEventData, short24),
     WireKind::Int16, 0},
};
constexpr WireLayout kBattleLostEventData = {
    "CQZBattleLostEventData", sizeof(CQZBattleLostEventData), kBattleLostEventDataFields,
    static_cast<uint16_t>(std::size(kBattleLostEventDataFields)), nullptr};

constexpr WireField kBattleWonEventDataFields[] = {
    {offsetof(CQZBattleWonEventData, province20), offsetof(CQZBattleWonEventData, province20),
     WireKind::Int32, 0},
};
constexpr WireList kBattleWonEventDataList = {offsetof(CQZBattleWonEventData, block24),
                                              offsetof(CQZBattleWonEventData, block24) + 4,
                                              4,
                                              1,
                                              WireKind::Int32,
                                              "Trash in list of CQZBattleWonEventData\n"};
constexpr WireLayout kBattleWonEventData = {
    "CQZBattleWonEventData", sizeof(CQZBattleWonEventData), kBattleWonEventDataFields,
    static_cast<uint16_t>(std::size(kBattleWonEventDataFields)), &kBattleWonEventDataList};

constexpr WireField kBoolDataFields[] = {
    {offsetof(CQZBoolData, flag20), offsetof(CQZBoolData, flag20), WireKind::Flag, 0},
};
constexpr WireLayout kBoolData = {"CQZBoolData", sizeof(CQZBoolData), kBoolDataFields,
                                  static_cast<uint16_t>(std::size(kBoolDataFields)), nullptr};

constexpr WireField kBoostEventDataFields[] = {
    {offsetof(CQZBoostEventData, value20), offsetof(CQZBoostEventData, value20), WireKind::Int32,
     0},
    {offsetof(CQZBoostEventData, value24), offsetof(CQZBoostEventData, value24), WireKind::Int32,
     0},
    {offsetof(CQZBoostEventData, value28), offsetof(CQZBoostEventData, value28), WireKind::Int32,
     0},
};
constexpr WireLayout kBoostEventData = {
    "CQZBoostEventData", sizeof(CQZBoostEventData), kBoostEventDataFields,
    static_cast<uint16_t>(std::size(kBoostEventDataFields)), nullptr};

constexpr WireField kBootUpEventDataFields[] = {
    {offsetof(CQZBootUpEventData, value20), offsetof(CQZBootUpEventData, value20), WireKind::Int32,
     0},
};
constexpr WireLayout kBootUpEventData = {
    "CQZBootUpEventData", sizeof(CQZBootUpEventData), kBootUpEventDataFields,
    static_cast<uint16_t>(std::size(kBootUpEventDataFields)), nullptr};

constexpr WireField kBuildArmyEventDataFields[] = {
    {offsetof(CQZBuildArmyEventData, value20), offsetof(CQZBuildArmyEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZBuildArmyEventData, value24), offsetof(CQZBuildArmyEventData, value24),
     WireKind::Int32, 0},
    {offsetof(CQZBuildArmyEventData, date28), offsetof(CQZBuildArmyEventData, date28),
     WireKind::Date, 0},
    {offsetof(CQZBuildArmyEventData, id36), offsetof(CQZBuildArmyEventData, id36),
     WireKind::Identity, 0},
    {offsetof(CQZBuildArmyEventData, date44), offsetof(CQZBuildArmyEventData, date44),
     WireKind::Date, 0},
    {offsetof(CQZBuildArmyEventData, id52), offsetof(CQZBuildArmyEventData, id52),
     WireKind::Identity, 0},
    {offsetof(CQZBuildArmyEventData, id60), offsetof(CQZBuildArmyEventData, id60),
     WireKind::Identity, 0},
    {offsetof(CQZBuildArmyEventData, id68), offsetof(CQZBuildArmyEventData, id68),
     WireKind::Identity, 0},
};
constexpr WireLayout kBuildArmyEventData = {
    "CQZBuildArmyEventData", sizeof(CQZBuildArmyEventData), kBuildArmyEventDataFields,
    static_cast<uint16_t>(std::size(kBuildArmyEventDataFields)), nullptr};

constexpr WireField kBuildEventDataFields[] = {
    {offsetof(CQZBuildEventData, value20), offsetof(CQZBuildEventData, value20), WireKind::Int32,
     0},
    {offsetof(CQZBuildEventData, value24), offsetof(CQZBuildEventData, value24), WireKind::Int32,
     0},
    {offsetof(CQZBuildEventData, date28), offsetof(CQZBuildEventData, date28), WireKind::Date, 0},
    {offsetof(CQZBuildEventData, id36), offsetof(CQZBuildEventData, id36), WireKind::Identity, 0},
};
constexpr WireLayout kBuildEventData = {
    "CQZBuildEventData", sizeof(CQZBuildEventData), kBuildEventDataFields,
    static_cast<uint16_t>(std::size(kBuildEventDataFields)), nullptr};

constexpr WireField kBuildFleetEventDataFields[] = {
    {offsetof(CQZBuildFleetEventData, value20), offsetof(CQZBuildFleetEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZBuildFleetEventData, value24), offsetof(CQZBuildFleetEventData, value24),
     WireKind::Int32, 0},
    {offsetof(CQZBuildFleetEventData, date28), offsetof(CQZBuildFleetEventData, date28),
     WireKind::Date, 0},
    {offsetof(CQZBuildFleetEventData, id36), offsetof(CQZBuildFleetEventData, id36),
     WireKind::Identity, 0},
    {offsetof(CQZBuildFleetEventData, date44), offsetof(CQZBuildFleetEventData, date44),
     WireKind::Date, 0},
    {offsetof(CQZBuildFleetEventData, id52), offsetof(CQZBuildFleetEventData, id52),
     WireKind::Identity, 0},
    {offsetof(CQZBuildFleetEventData, id60), offsetof(CQZBuildFleetEventData, id60),
     WireKind::Identity, 0},
    {offsetof(CQZBuildFleetEventData, id68), offsetof(CQZBuildFleetEventData, id68),
     WireKind::Identity, 0},
};
constexpr WireLayout kBuildFleetEventData = {
    "CQZBuildFleetEventData", sizeof(CQZBuildFleetEventData), kBuildFleetEventDataFields,
    static_cast<uint16_t>(std::size(kBuildFleetEventDataFields)), nullptr};

constexpr WireField kBuildingEventDataFields[] = {
    {offsetof(CQZBuildingEventData, id20), offsetof(CQZBuildingEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZBuildingEventData, building28), offsetof(CQZBuildingEventData, building28),
     WireKind::Int32, 0},
    {offsetof(CQZBuildingEventData, int32), offsetof(CQZBuildingEventData, int32), WireKind::Int32,
     0},
    {offsetof(CQZBuildingEventData, flag36), offsetof(CQZBuildingEventData, flag36), WireKind::Flag,
     0},
};
constexpr WireLayout kBuildingEventData = {
    "CQZBuildingEventData", sizeof(CQZBuildingEventData), kBuildingEventDataFields,
    static_cast<uint16_t>(std::size(kBuildingEventDataFields)), nullptr};

constexpr WireField kCOTDataFields[] = {
    {offsetof(CQZCOTData, value20), offsetof(CQZCOTData, value20), WireKind::Int32, 0},
};
constexpr WireLayout kCOTData = {"CQZCOTData", sizeof(CQZCOTData), kCOTDataFields,
                                 static_cast<uint16_t>(std::size(kCOTDataFields)), nullptr};

constexpr WireField kChangeModifierEventDataFields[] = {
    {offsetof(CQZChangeModifierEventData, int20), offsetof(CQZChangeModifierEventData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZChangeModifierEventData, date24), offsetof(CQZChangeModifierEventData, date24),
     WireKind::Date, 0},
};
constexpr WireLayout kChangeModifierEventData = {
    "CQZChangeModifierEventData", sizeof(CQZChangeModifierEventData),
    kChangeModifierEventDataFields,
    static_cast<uint16_t>(std::size(kChangeModifierEventDataFields)), nullptr};

constexpr WireField kChangePopIncomeEventDataFields[] = {
    {offsetof(CQZChangePopIncomeEventData, float20), offsetof(CQZChangePopIncomeEventData, float20),
     WireKind::Int32, 0},
};
constexpr WireLayout kChangePopIncomeEventData = {
    "CQZChangePopIncomeEventData", sizeof(CQZChangePopIncomeEventData),
    kChangePopIncomeEventDataFields,
    static_cast<uint16_t>(std::size(kChangePopIncomeEventDataFields)), nullptr};

constexpr WireField kChatEventDataFields[] = {
    {offsetof(CQZChatEventData, int20), offsetof(CQZChatEventData, int20), WireKind::Int32, 0},
};
constexpr WireList kChatEventDataList = {
    offsetof(CQZChatEventData, count24),   offsetof(CQZChatEventData, text26), 1, 1, WireKind::Byte,
    "Trash in list of APPMSG_CHATSTRING\n"};
constexpr WireLayout kChatEventData = {
    "CQZChatEventData", sizeof(CQZChatEventData), kChatEventDataFields,
    static_cast<uint16_t>(std::size(kChatEventDataFields)), &kChatEventDataList};

constexpr WireField kCivilWarEventDataFields[] = {
    {offsetof(CQZCivilWarEventData, country20), offsetof(CQZCivilWarEventData, country20),
     WireKind::Int32, 0},
};
constexpr WireLayout kCivilWarEventData = {
    "CQZCivilWarEventData", sizeof(CQZCivilWarEventData), kCivilWarEventDataFields,
    static_cast<uint16_t>(std::size(kCivilWarEventDataFields)), nullptr};

constexpr WireField kCivilWarSplitEventDataFields[] = {
    {offsetof(CQZCivilWarSplitEventData, country20), offsetof(CQZCivilWarSplitEventData, country20),
     WireKind::Int32, 0},
};
constexpr WireLayout kCivilWarSplitEventData = {
    "CQZCivilWarSplitEventData", sizeof(CQZCivilWarSplitEventData), kCivilWarSplitEventDataFields,
    static_cast<uint16_t>(std::size(kCivilWarSplitEventDataFields)), nullptr};

constexpr WireField kColonyEventDataFields[] = {
    {offsetof(CQZColonyEventData, id20), offsetof(CQZColonyEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZColonyEventData, area28), offsetof(CQZColonyEventData, area28), WireKind::Int32,
     0},
};
constexpr WireLayout kColonyEventData = {
    "CQZColonyEventData", sizeof(CQZColonyEventData), kColonyEventDataFields,
    static_cast<uint16_t>(std::size(kColonyEventDataFields)), nullptr};

constexpr WireField kCombatEventDataFields[] = {
    {offsetof(CQZCombatEventData, int20), offsetof(CQZCombatEventData, int20), WireKind::Int32, 0},
    {offsetof(CQZCombatEventData, id24), offsetof(CQZCombatEventData, id24), WireKind::Identity, 0},
    {offsetof(CQZCombatEventData, date32), offsetof(CQZCombatEventData, date32), WireKind::Date, 0},
};
constexpr WireLayout kCombatEventData = {
    "CQZCombatEventData", sizeof(CQZCombatEventData), kCombatEventDataFields,
    static_cast<uint16_t>(std::size(kCombatEventDataFields)), nullptr};

constexpr WireField kCombatUnitEventDataFields[] = {
    {offsetof(CQZCombatUnitEventData, id20), offsetof(CQZCombatUnitEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZCombatUnitEventData, id28), offsetof(CQZCombatUnitEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZCombatUnitEventData, flag36), offsetof(CQZCombatUnitEventData, flag36),
     WireKind::Flag, 0},
};
constexpr WireLayout kCombatUnitEventData = {
    "CQZCombatUnitEventData", sizeof(CQZCombatUnitEventData), kCombatUnitEventDataFields,
    static_cast<uint16_t>(std::size(kCombatUnitEventDataFields)), nullptr};

constexpr WireField kConstructionSpriteEventDataFields[] = {
    {offsetof(CQZConstructionSpriteEventData, id20), offsetof(CQZConstructionSpriteEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZConstructionSpriteEventData, int28),
     offsetof(CQZConstructionSpriteEventData, int28), WireKind::Int32, 0},
};
constexpr WireLayout kConstructionSpriteEventData = {
    "CQZConstructionSpriteEventData", sizeof(CQZConstructionSpriteEventData),
    kConstructionSpriteEventDataFields,
    static_cast<uint16_t>(std::size(kConstructionSpriteEventDataFields)), nullptr};

constexpr WireField kConvertSpecificPopEventDataFields[] = {
    {offsetof(CQZConvertSpecificPopEventData, id20), offsetof(CQZConvertSpecificPopEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZConvertSpecificPopEventData, id28), offsetof(CQZConvertSpecificPopEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZConvertSpecificPopEventData, workforce36),
     offsetof(CQZConvertSpecificPopEventData, workforce36), WireKind::Int32, 0},
    {offsetof(CQZConvertSpecificPopEventData, flag40),
     offsetof(CQZConvertSpecificPopEventData, flag40), WireKind::Flag, 0},
};
constexpr WireLayout kConvertSpecificPopEventData = {
    "CQZConvertSpecificPopEventData", sizeof(CQZConvertSpecificPopEventData),
    kConvertSpecificPopEventDataFields,
    static_cast<uint16_t>(std::size(kConvertSpecificPopEventDataFields)), nullptr};

constexpr WireField kConvoyEventDataFields[] = {
    {offsetof(CQZConvoyEventData, country20), offsetof(CQZConvoyEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZConvoyEventData, float24), offsetof(CQZConvoyEventData, float24), WireKind::Int32,
     0},
    {offsetof(CQZConvoyEventData, float28), offsetof(CQZConvoyEventData, float28), WireKind::Int32,
     0},
};
constexpr WireLayout kConvoyEventData = {
    "CQZConvoyEventData", sizeof(CQZConvoyEventData), kConvoyEventDataFields,
    static_cast<uint16_t>(std::size(kConvoyEventDataFields)), nullptr};

constexpr WireField kCountryEventDataFields[] = {
    {offsetof(CQZCountryEventData, country20), offsetof(CQZCountryEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZCountryEventData, flag24), offsetof(CQZCountryEventData, flag24), WireKind::Flag,
     0},
};
constexpr WireLayout kCountryEventData = {
    "CQZCountryEventData", sizeof(CQZCountryEventData), kCountryEventDataFields,
    static_cast<uint16_t>(std::size(kCountryEventDataFields)), nullptr};

constexpr WireField kCountryIDEventDataFields[] = {
    {offsetof(CQZCountryIDEventData, country20), offsetof(CQZCountryIDEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZCountryIDEventData, flag24), offsetof(CQZCountryIDEventData, flag24),
     WireKind::Flag, 0},
};
constexpr WireLayout kCountryIDEventData = {
    "CQZCountryIDEventData", sizeof(CQZCountryIDEventData), kCountryIDEventDataFields,
    static_cast<uint16_t>(std::size(kCountryIDEventDataFields)), nullptr};

constexpr WireField kCreateAllianceEventDataFields[] = {
    {offsetof(CQZCreateAllianceEventData, country20),
     offsetof(CQZCreateAllianceEventData, country20), WireKind::Int32, 0},
    {offsetof(CQZCreateAllianceEventData, id24), offsetof(CQZCreateAllianceEventData, id24),
     WireKind::Identity, 0},
    {offsetof(CQZCreateAllianceEventData, country32),
     offsetof(CQZCreateAllianceEventData, country32), WireKind::Int32, 0},
    {offsetof(CQZCreateAllianceEventData, flag36), offsetof(CQZCreateAllianceEventData, flag36),
     WireKind::Flag, 0},
    {offsetof(CQZCreateAllianceEventData, date40), offsetof(CQZCreateAllianceEventData, date40),
     WireKind::Date, 0},
    {offsetof(CQZCreateAllianceEventData, flag48), offsetof(CQZCreateAllianceEventData, flag48),
     WireKind::Flag, 0},
    {offsetof(CQZCreateAllianceEventData, country52),
     offsetof(CQZCreateAllianceEventData, country52), WireKind::Int32, 0},
};
constexpr WireLayout kCreateAllianceEventData = {
    "CQZCreateAllianceEventData", sizeof(CQZCreateAllianceEventData),
    kCreateAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kCreateAllianceEventDataFields)), nullptr};

constexpr WireField kCreateArmyOnFleetEventDataFields[] = {
    {offsetof(CQZCreateArmyOnFleetEventData, value20),
     offsetof(CQZCreateArmyOnFleetEventData, value20), WireKind::Int32, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, value24),
     offsetof(CQZCreateArmyOnFleetEventData, value24), WireKind::Int32, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, date28),
     offsetof(CQZCreateArmyOnFleetEventData, date28), WireKind::Date, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, id36), offsetof(CQZCreateArmyOnFleetEventData, id36),
     WireKind::Identity, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, id44), offsetof(CQZCreateArmyOnFleetEventData, id44),
     WireKind::Identity, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, id52), offsetof(CQZCreateArmyOnFleetEventData, id52),
     WireKind::Identity, 0},
    {offsetof(CQZCreateArmyOnFleetEventData, id60), offsetof(CQZCreateArmyOnFleetEventData, id60),
     WireKind::Identity, 0},
};
constexpr WireLayout kCreateArmyOnFleetEventData = {
    "CQZCreateArmyOnFleetEventData", sizeof(CQZCreateArmyOnFleetEventData),
    kCreateArmyOnFleetEventDataFields,
    static_cast<uint16_t>(std::size(kCreateArmyOnFleetEventDataFields)), nullptr};

constexpr WireField kCreateCountryEventDataFields[] = {
    {offsetof(CQZCreateCountryEventData, country20), offsetof(CQZCreateCountryEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZCreateCountryEventData, country24), offsetof(CQZCreateCountryEventData, country24),
     WireKind::Int32, 0},
    {offsetof(CQZCreateCountryEventData, flag28), offsetof(CQZCreateCountryEventData, flag28),
     WireKind::Flag, 0},
    {offsetof(CQZCreateCountryEventData, flag29), offsetof(CQZCreateCountryEventData, flag29),
     WireKind::Flag, 0},
};
constexpr WireList kCreateCountryEventDataList = {offsetof(CQZCreateCountryEventData, block32),
                                                  offsetof(CQZCreateCountryEventData, block32) + 4,
                                                  4,
                                                  1,
                                                  WireKind::Int32,
                                                  nullptr};
constexpr WireLayout kCreateCountryEventData = {
    "CQZCreateCountryEventData", sizeof(CQZCreateCountryEventData), kCreateCountryEventDataFields,
    static_cast<uint16_t>(std::size(kCreateCountryEventDataFields)), &kCreateCountryEventDataList};

constexpr WireField kCreateFortressUnitEventDataFields[] = {
    {offsetof(CQZCreateFortressUnitEventData, id20), offsetof(CQZCreateFortressUnitEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZCreateFortressUnitEventData, value28),
     offsetof(CQZCreateFortressUnitEventData, value28), WireKind::Int32, 0},
    {offsetof(CQZCreateFortressUnitEventData, id32), offsetof(CQZCreateFortressUnitEventData, id32),
     WireKind::Identity, 0},
    {offsetof(CQZCreateFortressUnitEventData, id40), offsetof(CQZCreateFortressUnitEventData, id40),
     WireKind::Identity, 0},
    {offsetof(CQZCreateFortressUnitEventData, value48),
     offsetof(CQZCreateFortressUnitEventData, value48), WireKind::Int32, 0},
    {offsetof(CQZCreateFortressUnitEventData, value52),
     offsetof(CQZCreateFortressUnitEventData, value52), WireKind::Int32, 0},
    {offsetof(CQZCreateFortressUnitEventData, value56),
     offsetof(CQZCreateFortressUnitEventData, value56), WireKind::Int32, 0},
};
constexpr WireLayout kCreateFortressUnitEventData = {
    "CQZCreateFortressUnitEventData", sizeof(CQZCreateFortressUnitEventData),
    kCreateFortressUnitEventDataFields,
    static_cast<uint16_t>(std::size(kCreateFortressUnitEventDataFields)), nullptr};

constexpr WireField kCreateLeaderEventDataFields[] = {
    {offsetof(CQZCreateLeaderEventData, int20), offsetof(CQZCreateLeaderEventData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZCreateLeaderEventData, int24), offsetof(CQZCreateLeaderEventData, int24),
     WireKind::Int32, 0},
    {offsetof(CQZCreateLeaderEventData, int28), offsetof(CQZCreateLeaderEventData, int28),
     WireKind::Int32, 0},
    {offsetof(CQZCreateLeaderEventData, id32), offsetof(CQZCreateLeaderEventData, id32),
     WireKind::Identity, 0},
    {offsetof(CQZCreateLeaderEventData, name40), offsetof(CQZCreateLeaderEventData, name40),
     WireKind::Text, 64},
    {offsetof(CQZCreateLeaderEventData, date104), offsetof(CQZCreateLeaderEventData, date104),
     WireKind::Date, 0},
    {offsetof(CQZCreateLeaderEventData, date112), offsetof(CQZCreateLeaderEventData, date112),
     WireKind::Date, 0},
};
constexpr WireLayout kCreateLeaderEventData = {
    "CQZCreateLeaderEventData", sizeof(CQZCreateLeaderEventData), kCreateLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kCreateLeaderEventDataFields)), nullptr};

constexpr WireField kCreateMonarchEventDataFields[] = {
    {offsetof(CQZCreateMonarchEventData, bytes20), offsetof(CQZCreateMonarchEventData, bytes20),
     WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 1,
     offsetof(CQZCreateMonarchEventData, bytes20) + 1, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 2,
     offsetof(CQZCreateMonarchEventData, bytes20) + 2, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 3,
     offsetof(CQZCreateMonarchEventData, bytes20) + 3, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 4,
     offsetof(CQZCreateMonarchEventData, bytes20) + 4, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 5,
     offsetof(CQZCreateMonarchEventData, bytes20) + 5, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes20) + 6,
     offsetof(CQZCreateMonarchEventData, bytes20) + 6, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, value28), offsetof(CQZCreateMonarchEventData, value28),
     WireKind::Int32, 0},
    {offsetof(CQZCreateMonarchEventData, id32), offsetof(CQZCreateMonarchEventData, id32),
     WireKind::Identity, 0},
    {offsetof(CQZCreateMonarchEventData, text40), offsetof(CQZCreateMonarchEventData, text40),
     WireKind::Text, 32},
    {offsetof(CQZCreateMonarchEventData, date72), offsetof(CQZCreateMonarchEventData, date72),
     WireKind::Date, 0},
    {offsetof(CQZCreateMonarchEventData, date80), offsetof(CQZCreateMonarchEventData, date80),
     WireKind::Date, 0},
    {offsetof(CQZCreateMonarchEventData, bytes88), offsetof(CQZCreateMonarchEventData, bytes88),
     WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes88) + 1,
     offsetof(CQZCreateMonarchEventData, bytes88) + 1, WireKind::Byte, 0},
    {offsetof(CQZCreateMonarchEventData, bytes88) + 2,
     offsetof(CQZCreateMonarchEventData, bytes88) + 2, WireKind::Byte, 0},
};
constexpr WireLayout kCreateMonarchEventData = {
    "CQZCreateMonarchEventData", sizeof(CQZCreateMonarchEventData), kCreateMonarchEventDataFields,
    static_cast<uint16_t>(std::size(kCreateMonarchEventDataFields)), nullptr};

constexpr WireField kCreatePeaceOfferEventDataFields[] = {
    {offsetof(CQZCreatePeaceOfferEventData, country20),
     offsetof(CQZCreatePeaceOfferEventData, country20), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, id24), offsetof(CQZCreatePeaceOfferEventData, id24),
     WireKind::Identity, 0},
    {offsetof(CQZCreatePeaceOfferEventData, id32), offsetof(CQZCreatePeaceOfferEventData, id32),
     WireKind::Identity, 0},
    {offsetof(CQZCreatePeaceOfferEventData, country40),
     offsetof(CQZCreatePeaceOfferEventData, country40), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, country44),
     offsetof(CQZCreatePeaceOfferEventData, country44), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flag58), offsetof(CQZCreatePeaceOfferEventData, flag58),
     WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value52),
     offsetof(CQZCreatePeaceOfferEventData, value52), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value68),
     offsetof(CQZCreatePeaceOfferEventData, value68), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value60),
     offsetof(CQZCreatePeaceOfferEventData, value60), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value64),
     offsetof(CQZCreatePeaceOfferEventData, value64), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value48),
     offsetof(CQZCreatePeaceOfferEventData, value48), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, value72),
     offsetof(CQZCreatePeaceOfferEventData, value72), WireKind::Int32, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flag56), offsetof(CQZCreatePeaceOfferEventData, flag56),
     WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flag57), offsetof(CQZCreatePeaceOfferEventData, flag57),
     WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76),
     offsetof(CQZCreatePeaceOfferEventData, flags76), WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 1,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 1, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 2,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 2, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 3,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 3, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 4,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 4, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 5,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 5, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 6,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 6, WireKind::Flag, 0},
    {offsetof(CQZCreatePeaceOfferEventData, flags76) + 7,
     offsetof(CQZCreatePeaceOfferEventData, flags76) + 7, WireKind::Flag, 0},
};
constexpr WireList kCreatePeaceOfferEventDataList = {
    offsetof(CQZCreatePeaceOfferEventData, count84),
    offsetof(CQZCreatePeaceOfferEventData, pairs88),
    8,
    2,
    WireKind::Int32,
    nullptr};
constexpr WireLayout kCreatePeaceOfferEventData = {
    "CQZCreatePeaceOfferEventData", sizeof(CQZCreatePeaceOfferEventData),
    kCreatePeaceOfferEventDataFields,
    static_cast<uint16_t>(std::size(kCreatePeaceOfferEventDataFields)),
    &kCreatePeaceOfferEventDataList};

constexpr WireField kCreditPercentageEventDataFields[] = {
    {offsetof(CQZCreditPercentageEventData, country20),
     offsetof(CQZCreditPercentageEventData, country20), WireKind::Int32, 0},
    {offsetof(CQZCreditPercentageEventData, float24),
     offsetof(CQZCreditPercentageEventData, float24), WireKind::Int32, 0},
    {offsetof(CQZCreditPercentageEventData, float28),
     offsetof(CQZCreditPercentageEventData, float28), WireKind::Int32, 0},
    {offsetof(CQZCreditPercentageEventData, float32),
     offsetof(CQZCreditPercentageEventData, float32), WireKind::Int32, 0},
    {offsetof(CQZCreditPercentageEventData, float36),
     offsetof(CQZCreditPercentageEventData, float36), WireKind::Int32, 0},
};
constexpr WireLayout kCreditPercentageEventData = {
    "CQZCreditPercentageEventData", sizeof(CQZCreditPercentageEventData),
    kCreditPercentageEventDataFields,
    static_cast<uint16_t>(std::size(kCreditPercentageEventDataFields)), nullptr};

constexpr WireField kDeactivateTechDataFields[] = {
    {offsetof(CQZDeactivateTechData, int20), offsetof(CQZDeactivateTechData, int20),
     WireKind::Int32, 0},
};
constexpr WireLayout kDeactivateTechData = {
    "CQZDeactivateTechData", sizeof(CQZDeactivateTechData), kDeactivateTechDataFields,
    static_cast<uint16_t>(std::size(kDeactivateTechDataFields)), nullptr};

constexpr WireField kDeployDevelopmentEventDataFields[] = {
    {offsetof(CQZDeployDevelopmentEventData, id20), offsetof(CQZDeployDevelopmentEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZDeployDevelopmentEventData, id28), offsetof(CQZDeployDevelopmentEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZDeployDevelopmentEventData, id36), offsetof(CQZDeployDevelopmentEventData, id36),
     WireKind::Identity, 0},
    {offsetof(CQZDeployDevelopmentEventData, id44), offsetof(CQZDeployDevelopmentEventData, id44),
     WireKind::Identity, 0},
    {offsetof(CQZDeployDevelopmentEventData, int52), offsetof(CQZDeployDevelopmentEventData, int52),
     WireKind::Int32, 0},
};
constexpr WireLayout kDeployDevelopmentEventData = {
    "CQZDeployDevelopmentEventData", sizeof(CQZDeployDevelopmentEventData),
    kDeployDevelopmentEventDataFields,
    static_cast<uint16_t>(std::size(kDeployDevelopmentEventDataFields)), nullptr};

constexpr WireField kDetoriateWarscoreEventDataFields[] = {
    {offsetof(CQZDetoriateWarscoreEventData, value20),
     offsetof(CQZDetoriateWarscoreEventData, value20), WireKind::Int32, 0},
};
constexpr WireLayout kDetoriateWarscoreEventData = {
    "CQZDetoriateWarscoreEventData", sizeof(CQZDetoriateWarscoreEventData),
    kDetoriateWarscoreEventDataFields,
    static_cast<uint16_t>(std::size(kDetoriateWarscoreEventDataFields)), nullptr};

constexpr WireField kDevelopmentEventDataFields[] = {
    {offsetof(CQZDevelopmentEventData, id20), offsetof(CQZDevelopmentEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZDevelopmentEventData, id28), offsetof(CQZDevelopmentEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZDevelopmentEventData, divisionType36),
     offsetof(CQZDevelopmentEventData, divisionType36), WireKind::Int32, 0},
    {offsetof(CQZDevelopmentEventData, divisionExtra40),
     offsetof(CQZDevelopmentEventData, divisionExtra40), WireKind::Int32, 0},
    {offsetof(CQZDevelopmentEventData, int44), offsetof(CQZDevelopmentEventData, int44),
     WireKind::Int32, 0},
    {offsetof(CQZDevelopmentEventData, culture48), offsetof(CQZDevelopmentEventData, culture48),
     WireKind::Int32, 0},
    {offsetof(CQZDevelopmentEventData, quality52), offsetof(CQZDevelopmentEventData, quality52),
     WireKind::Int32, 0},
    {offsetof(CQZDevelopmentEventData, date56), offsetof(CQZDevelopmentEventData, date56),
     WireKind::Date, 0},
    {offsetof(CQZDevelopmentEventData, text64), offsetof(CQZDevelopmentEventData, text64),
     WireKind::Text, 64},
    {offsetof(CQZDevelopmentEventData, int128), offsetof(CQZDevelopmentEventData, int128),
     WireKind::Int32, 0},
};
constexpr WireLayout kDevelopmentEventData = {
    "CQZDevelopmentEventData", sizeof(CQZDevelopmentEventData), kDevelopmentEventDataFields,
    static_cast<uint16_t>(std::size(kDevelopmentEventDataFields)), nullptr};

constexpr WireField kDiplomaticEventDataFields[] = {
    {offsetof(CQZDiplomaticEventData, action20), offsetof(CQZDiplomaticEventData, action20),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, diplomacyType24),
     offsetof(CQZDiplomaticEventData, diplomacyType24), WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, country28), offsetof(CQZDiplomaticEventData, country28),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, country32), offsetof(CQZDiplomaticEventData, country32),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, continent40), offsetof(CQZDiplomaticEventData, continent40),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, int36), offsetof(CQZDiplomaticEventData, int36),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44), offsetof(CQZDiplomaticEventData, arrays44),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 20,
     offsetof(CQZDiplomaticEventData, arrays44) + 20, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 40,
     offsetof(CQZDiplomaticEventData, arrays44) + 40, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 60,
     offsetof(CQZDiplomaticEventData, arrays44) + 60, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 80,
     offsetof(CQZDiplomaticEventData, arrays44) + 80, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 100,
     offsetof(CQZDiplomaticEventData, arrays44) + 100, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 4, offsetof(CQZDiplomaticEventData, arrays44) + 4,
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 24,
     offsetof(CQZDiplomaticEventData, arrays44) + 24, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 44,
     offsetof(CQZDiplomaticEventData, arrays44) + 44, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 64,
     offsetof(CQZDiplomaticEventData, arrays44) + 64, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 84,
     offsetof(CQZDiplomaticEventData, arrays44) + 84, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 104,
     offsetof(CQZDiplomaticEventData, arrays44) + 104, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 8, offsetof(CQZDiplomaticEventData, arrays44) + 8,
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 28,
     offsetof(CQZDiplomaticEventData, arrays44) + 28, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 48,
     offsetof(CQZDiplomaticEventData, arrays44) + 48, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 68,
     offsetof(CQZDiplomaticEventData, arrays44) + 68, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 88,
     offsetof(CQZDiplomaticEventData, arrays44) + 88, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 108,
     offsetof(CQZDiplomaticEventData, arrays44) + 108, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 12,
     offsetof(CQZDiplomaticEventData, arrays44) + 12, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 32,
     offsetof(CQZDiplomaticEventData, arrays44) + 32, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 52,
     offsetof(CQZDiplomaticEventData, arrays44) + 52, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 72,
     offsetof(CQZDiplomaticEventData, arrays44) + 72, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 92,
     offsetof(CQZDiplomaticEventData, arrays44) + 92, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 112,
     offsetof(CQZDiplomaticEventData, arrays44) + 112, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 16,
     offsetof(CQZDiplomaticEventData, arrays44) + 16, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 36,
     offsetof(CQZDiplomaticEventData, arrays44) + 36, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 56,
     offsetof(CQZDiplomaticEventData, arrays44) + 56, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 76,
     offsetof(CQZDiplomaticEventData, arrays44) + 76, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 96,
     offsetof(CQZDiplomaticEventData, arrays44) + 96, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, arrays44) + 116,
     offsetof(CQZDiplomaticEventData, arrays44) + 116, WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, float164), offsetof(CQZDiplomaticEventData, float164),
     WireKind::Int32, 0},
    {offsetof(CQZDiplomaticEventData, float168), offsetof(CQZDiplomaticEventData, float168),
     WireKind::Int32, 0},
};
constexpr WireLayout kDiplomaticEventData = {
    "CQZDiplomaticEventData", sizeof(CQZDiplomaticEventData), kDiplomaticEventDataFields,
    static_cast<uint16_t>(std::size(kDiplomaticEventDataFields)), nullptr};

constexpr WireField kDivisionEventDataFields[] = {
    {offsetof(CQZDivisionEventData, id20), offsetof(CQZDivisionEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZDivisionEventData, divisionType28), offsetof(CQZDivisionEventData, divisionType28),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionEventData, divisionExtra32),
     offsetof(CQZDivisionEventData, divisionExtra32), WireKind::Int32, 0},
    {offsetof(CQZDivisionEventData, int36), offsetof(CQZDivisionEventData, int36), WireKind::Int32,
     0},
    {offsetof(CQZDivisionEventData, culture40), offsetof(CQZDivisionEventData, culture40),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionEventData, quality44), offsetof(CQZDivisionEventData, quality44),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionEventData, int48), offsetof(CQZDivisionEventData, int48), WireKind::Int32,
     0},
    {offsetof(CQZDivisionEventData, int52), offsetof(CQZDivisionEventData, int52), WireKind::Int32,
     0},
    {offsetof(CQZDivisionEventData, float56), offsetof(CQZDivisionEventData, float56),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionEventData, id60), offsetof(CQZDivisionEventData, id60), WireKind::Identity,
     0},
    {offsetof(CQZDivisionEventData, flag68), offsetof(CQZDivisionEventData, flag68), WireKind::Flag,
     0},
};
constexpr WireLayout kDivisionEventData = {
    "CQZDivisionEventData", sizeof(CQZDivisionEventData), kDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kDivisionEventDataFields)), nullptr};

constexpr WireField kDivisionLossesEventDataFields[] = {
    {offsetof(CQZDivisionLossesEventData, id20), offsetof(CQZDivisionLossesEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZDivisionLossesEventData, divisionType28),
     offsetof(CQZDivisionLossesEventData, divisionType28), WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, divisionExtra32),
     offsetof(CQZDivisionLossesEventData, divisionExtra32), WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, int36), offsetof(CQZDivisionLossesEventData, int36),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, culture40),
     offsetof(CQZDivisionLossesEventData, culture40), WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, quality44),
     offsetof(CQZDivisionLossesEventData, quality44), WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, int48), offsetof(CQZDivisionLossesEventData, int48),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, int52), offsetof(CQZDivisionLossesEventData, int52),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, float56), offsetof(CQZDivisionLossesEventData, float56),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, id80), offsetof(CQZDivisionLossesEventData, id60),
     WireKind::Identity, 0},
    {offsetof(CQZDivisionLossesEventData, flag68), offsetof(CQZDivisionLossesEventData, flag68),
     WireKind::Flag, 0},
    {offsetof(CQZDivisionLossesEventData, float72), offsetof(CQZDivisionLossesEventData, float72),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, float76), offsetof(CQZDivisionLossesEventData, float76),
     WireKind::Int32, 0},
    {offsetof(CQZDivisionLossesEventData, id80), offsetof(CQZDivisionLossesEventData, id80),
     WireKind::Identity, 0},
    {offsetof(CQZDivisionLossesEventData, country88),
     offsetof(CQZDivisionLossesEventData, country88), WireKind::Int32, 0},
};
constexpr WireLayout kDivisionLossesEventData = {
    "CQZDivisionLossesEventData", sizeof(CQZDivisionLossesEventData),
    kDivisionLossesEventDataFields,
    static_cast<uint16_t>(std::size(kDivisionLossesEventDataFields)), nullptr};

constexpr WireField kEconomicBoomEventDataFields[] = {
    {offsetof(CQZEconomicBoomEventData, value20), offsetof(CQZEconomicBoomEventData, value20),
     WireKind::Int32, 0},
};
constexpr WireLayout kEconomicBoomEventData = {
    "CQZEconomicBoomEventData", sizeof(CQZEconomicBoomEventData), kEconomicBoomEventDataFields,
    static_cast<uint16_t>(std::size(kEconomicBoomEventDataFields)), nullptr};

constexpr WireField kEfficiencyDataFields[] = {
    {offsetof(CQZEfficiencyData, value20), offsetof(CQZEfficiencyData, value20), WireKind::Int32,
     0},
};
constexpr WireLayout kEfficiencyData = {
    "CQZEfficiencyData", sizeof(CQZEfficiencyData), kEfficiencyDataFields,
    static_cast<uint16_t>(std::size(kEfficiencyDataFields)), nullptr};

constexpr WireField kFlagEventDataFields[] = {
    {offsetof(CQZFlagEventData, value20), offsetof(CQZFlagEventData, value20), WireKind::Int32, 0},
    {offsetof(CQZFlagEventData, value24), offsetof(CQZFlagEventData, value24), WireKind::Int32, 0},
};
constexpr WireLayout kFlagEventData = {
    "CQZFlagEventData", sizeof(CQZFlagEventData), kFlagEventDataFields,
    static_cast<uint16_t>(std::size(kFlagEventDataFields)), nullptr};

constexpr WireField kFlagNameEventDataFields[] = {
    {offsetof(CQZFlagNameEventData, name20), offsetof(CQZFlagNameEventData, name20), WireKind::Text,
     64},
};
constexpr WireLayout kFlagNameEventData = {
    "CQZFlagNameEventData", sizeof(CQZFlagNameEventData), kFlagNameEventDataFields,
    static_cast<uint16_t>(std::size(kFlagNameEventDataFields)), nullptr};

constexpr WireField kFloatEventDataFields[] = {
    {offsetof(CQZFloatEventData, float20), offsetof(CQZFloatEventData, float20), WireKind::Int32,
     0},
};
constexpr WireLayout kFloatEventData = {
    "CQZFloatEventData", sizeof(CQZFloatEventData), kFloatEventDataFields,
    static_cast<uint16_t>(std::size(kFloatEventDataFields)), nullptr};

constexpr WireField kFortEventDataFields[] = {
    {offsetof(CQZFortEventData, int20), offsetof(CQZFortEventData, int20), WireKind::Int32, 0},
    {offsetof(CQZFortEventData, float24), offsetof(CQZFortEventData, float24), WireKind::Int32, 0},
};
constexpr WireLayout kFortEventData = {
    "CQZFortEventData", sizeof(CQZFortEventData), kFortEventDataFields,
    static_cast<uint16_t>(std::size(kFortEventDataFields)), nullptr};

constexpr WireField kFortressEventDataFields[] = {
    {offsetof(CQZFortressEventData, int20), offsetof(CQZFortressEventData, int20), WireKind::Int32,
     0},
    {offsetof(CQZFortressEventData, int24), offsetof(CQZFortressEventData, int24), WireKind::Int32,
     0},
};
constexpr WireLayout kFortressEventData = {
    "CQZFortressEventData", sizeof(CQZFortressEventData), kFortressEventDataFields,
    static_cast<uint16_t>(std::size(kFortressEventDataFields)), nullptr};

constexpr WireField kGameEventEventDataFields[] = {
    {offsetof(CQZGameEventEventData, id20), offsetof(CQZGameEventEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZGameEventEventData, id28), offsetof(CQZGameEventEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZGameEventEventData, int36), offsetof(CQZGameEventEventData, int36),
     WireKind::Int32, 0},
};
constexpr WireLayout kGameEventEventData = {
    "CQZGameEventEventData", sizeof(CQZGameEventEventData), kGameEventEventDataFields,
    static_cast<uint16_t>(std::size(kGameEventEventDataFields)), nullptr};

constexpr WireField kGetTechEventDataFields[] = {
    {offsetof(CQZGetTechEventData, id20), offsetof(CQZGetTechEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZGetTechEventData, country28), offsetof(CQZGetTechEventData, country28),
     WireKind::Int32, 0},
    {offsetof(CQZGetTechEventData, country32), offsetof(CQZGetTechEventData, country32),
     WireKind::Int32, 0},
};
constexpr WireLayout kGetTechEventData = {
    "CQZGetTechEventData", sizeof(CQZGetTechEventData), kGetTechEventDataFields,
    static_cast<uint16_t>(std::size(kGetTechEventDataFields)), nullptr};

constexpr WireField kGiftEventDataFields[] = {
    {offsetof(CQZGiftEventData, value20), offsetof(CQZGiftEventData, value20), WireKind::Int32, 0},
    {offsetof(CQZGiftEventData, value24), offsetof(CQZGiftEventData, value24), WireKind::Int32, 0},
};
constexpr WireLayout kGiftEventData = {
    "CQZGiftEventData", sizeof(CQZGiftEventData), kGiftEventDataFields,
    static_cast<uint16_t>(std::size(kGiftEventDataFields)), nullptr};

constexpr WireField kGoodsEventDataFields[] = {
    {offsetof(CQZGoodsEventData, resource20), offsetof(CQZGoodsEventData, resource20),
     WireKind::Int32, 0},
    {offsetof(CQZGoodsEventData, float24), offsetof(CQZGoodsEventData, float24), WireKind::Int32,
     0},
};
constexpr WireLayout kGoodsEventData = {
    "CQZGoodsEventData", sizeof(CQZGoodsEventData), kGoodsEventDataFields,
    static_cast<uint16_t>(std::size(kGoodsEventDataFields)), nullptr};

constexpr WireField kHonorAllianceEventDataFields[] = {
    {offsetof(CQZHonorAllianceEventData, value20), offsetof(CQZHonorAllianceEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZHonorAllianceEventData, id24), offsetof(CQZHonorAllianceEventData, id24),
     WireKind::Identity, 0},
    {offsetof(CQZHonorAllianceEventData, id32), offsetof(CQZHonorAllianceEventData, id32),
     WireKind::Identity, 0},
    {offsetof(CQZHonorAllianceEventData, id40), offsetof(CQZHonorAllianceEventData, id40),
     WireKind::Identity, 0},
    {offsetof(CQZHonorAllianceEventData, country48), offsetof(CQZHonorAllianceEventData, country48),
     WireKind::Int32, 0},
    {offsetof(CQZHonorAllianceEventData, country52), offsetof(CQZHonorAllianceEventData, country52),
     WireKind::Int32, 0},
};
constexpr WireLayout kHonorAllianceEventData = {
    "CQZHonorAllianceEventData", sizeof(CQZHonorAllianceEventData), kHonorAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kHonorAllianceEventDataFields)), nullptr};

constexpr WireField kIdentityEventDataFields[] = {
    {offsetof(CQZIdentityEventData, id20), offsetof(CQZIdentityEventData, id20), WireKind::Identity,
     0},
};
constexpr WireLayout kIdentityEventData = {
    "CQZIdentityEventData", sizeof(CQZIdentityEventData), kIdentityEventDataFields,
    static_cast<uint16_t>(std::size(kIdentityEventDataFields)), nullptr};

constexpr WireField kIncreaseMinimumColonizationLifeRatingDataFields[] = {
    {offsetof(CQZIncreaseMinimumColonizationLifeRatingData, float20),
     offsetof(CQZIncreaseMinimumColonizationLifeRatingData, float20), WireKind::Int32, 0},
    {offsetof(CQZIncreaseMinimumColonizationLifeRatingData, id24),
     offsetof(CQZIncreaseMinimumColonizationLifeRatingData, id24), WireKind::Identity, 0},
};
constexpr WireLayout kIncreaseMinimumColonizationLifeRatingData = {
    "CQZIncreaseMinimumColonizationLifeRatingData",
    sizeof(CQZIncreaseMinimumColonizationLifeRatingData),
    kIncreaseMinimumColonizationLifeRatingDataFields,
    static_cast<uint16_t>(std::size(kIncreaseMinimumColonizationLifeRatingDataFields)), nullptr};

constexpr WireField kIndustryEventDataFields[] = {
    {offsetof(CQZIndustryEventData, value20), offsetof(CQZIndustryEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZIndustryEventData, value24), offsetof(CQZIndustryEventData, value24),
     WireKind::Int32, 0},
};
constexpr WireLayout kIndustryEventData = {
    "CQZIndustryEventData", sizeof(CQZIndustryEventData), kIndustryEventDataFields,
    static_cast<uint16_t>(std::size(kIndustryEventDataFields)), nullptr};

constexpr WireField kInflationEventDataFields[] = {
    {offsetof(CQZInflationEventData, value20), offsetof(CQZInflationEventData, value20),
     WireKind::Int32, 0},
};
constexpr WireLayout kInflationEventData = {
    "CQZInflationEventData", sizeof(CQZInflationEventData), kInflationEventDataFields,
    static_cast<uint16_t>(std::size(kInflationEventDataFields)), nullptr};

constexpr WireField kInfrastructureEventDataFields[] = {
    {offsetof(CQZInfrastructureEventData, int20), offsetof(CQZInfrastructureEventData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZInfrastructureEventData, float24), offsetof(CQZInfrastructureEventData, float24),
     WireKind::Int32, 0},
};
constexpr WireLayout kInfrastructureEventData = {
    "CQZInfrastructureEventData", sizeof(CQZInfrastructureEventData),
    kInfrastructureEventDataFields,
    static_cast<uint16_t>(std::size(kInfrastructureEventDataFields)), nullptr};

constexpr WireField kInitPacketDataFields[] = {
    {offsetof(CQZInitPacketData, value20), offsetof(CQZInitPacketData, value20), WireKind::Int32,
     0},
    {offsetof(CQZInitPacketData, value24), offsetof(CQZInitPacketData, value24), WireKind::Int32,
     0},
};
constexpr WireLayout kInitPacketData = {
    "CQZInitPacketData", sizeof(CQZInitPacketData), kInitPacketDataFields,
    static_cast<uint16_t>(std::size(kInitPacketDataFields)), nullptr};

constexpr WireField kIntBoolBoolDataFields[] = {
    {offsetof(CQZIntBoolBoolData, int20), offsetof(CQZIntBoolBoolData, int20), WireKind::Int32, 0},
    {offsetof(CQZIntBoolBoolData, flag24), offsetof(CQZIntBoolBoolData, flag24), WireKind::Flag, 0},
    {offsetof(CQZIntBoolBoolData, flag25), offsetof(CQZIntBoolBoolData, flag25), WireKind::Flag, 0},
};
constexpr WireLayout kIntBoolBoolData = {
    "CQZIntBoolBoolData", sizeof(CQZIntBoolBoolData), kIntBoolBoolDataFields,
    static_cast<uint16_t>(std::size(kIntBoolBoolDataFields)), nullptr};

constexpr WireField kIntBoolDataFields[] = {
    {offsetof(CQZIntBoolData, int20), offsetof(CQZIntBoolData, int20), WireKind::Int32, 0},
    {offsetof(CQZIntBoolData, flag24), offsetof(CQZIntBoolData, flag24), WireKind::Flag, 0},
};
constexpr WireLayout kIntBoolData = {"CQZIntBoolData", sizeof(CQZIntBoolData), kIntBoolDataFields,
                                     static_cast<uint16_t>(std::size(kIntBoolDataFields)), nullptr};

constexpr WireField kIntDataFields[] = {
    {offsetof(CQZIntData, value), offsetof(CQZIntData, value), WireKind::Int32, 0},
};
constexpr WireLayout kIntData = {"CQZIntData", sizeof(CQZIntData), kIntDataFields,
                                 static_cast<uint16_t>(std::size(kIntDataFields)), nullptr};

constexpr WireField kIntFloatEventDataFields[] = {
    {offsetof(CQZIntFloatEventData, int20), offsetof(CQZIntFloatEventData, int20), WireKind::Int32,
     0},
    {offsetof(CQZIntFloatEventData, float24), offsetof(CQZIntFloatEventData, float24),
     WireKind::Int32, 0},
    {offsetof(CQZIntFloatEventData, flag28), offsetof(CQZIntFloatEventData, flag28), WireKind::Flag,
     0},
};
constexpr WireLayout kIntFloatEventData = {
    "CQZIntFloatEventData", sizeof(CQZIntFloatEventData), kIntFloatEventDataFields,
    static_cast<uint16_t>(std::size(kIntFloatEventDataFields)), nullptr};

constexpr WireField kInvestmentEventDataFields[] = {
    {offsetof(CQZInvestmentEventData, country20), offsetof(CQZInvestmentEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZInvestmentEventData, float24), offsetof(CQZInvestmentEventData, float24),
     WireKind::Int32, 0},
    {offsetof(CQZInvestmentEventData, float28), offsetof(CQZInvestmentEventData, float28),
     WireKind::Int32, 0},
    {offsetof(CQZInvestmentEventData, float32), offsetof(CQZInvestmentEventData, float32),
     WireKind::Int32, 0},
    {offsetof(CQZInvestmentEventData, float36), offsetof(CQZInvestmentEventData, float36),
     WireKind::Int32, 0},
};
constexpr WireLayout kInvestmentEventData = {
    "CQZInvestmentEventData", sizeof(CQZInvestmentEventData), kInvestmentEventDataFields,
    static_cast<uint16_t>(std::size(kInvestmentEventDataFields)), nullptr};

constexpr WireField kKillDivisionEventDataFields[] = {
    {offsetof(CQZKillDivisionEventData, id20), offsetof(CQZKillDivisionEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZKillDivisionEventData, flag28), offsetof(CQZKillDivisionEventData, flag28),
     WireKind::Flag, 0},
};
constexpr WireLayout kKillDivisionEventData = {
    "CQZKillDivisionEventData", sizeof(CQZKillDivisionEventData), kKillDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kKillDivisionEventDataFields)), nullptr};

constexpr WireField kLeaderEventDataFields[] = {
    {offsetof(CQZLeaderEventData, id20), offsetof(CQZLeaderEventData, id20), WireKind::Identity, 0},
};
constexpr WireLayout kLeaderEventData = {
    "CQZLeaderEventData", sizeof(CQZLeaderEventData), kLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kLeaderEventDataFields)), nullptr};

constexpr WireField kLeaderValueEventDataFields[] = {
    {offsetof(CQZLeaderValueEventData, id20), offsetof(CQZLeaderValueEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZLeaderValueEventData, int28), offsetof(CQZLeaderValueEventData, int28),
     WireKind::Int32, 0},
};
constexpr WireLayout kLeaderValueEventData = {
    "CQZLeaderValueEventData", sizeof(CQZLeaderValueEventData), kLeaderValueEventDataFields,
    static_cast<uint16_t>(std::size(kLeaderValueEventDataFields)), nullptr};

constexpr WireField kLeaveWarEventDataFields[] = {
    {offsetof(CQZLeaveWarEventData, id20), offsetof(CQZLeaveWarEventData, id20), WireKind::Identity,
     0},
};
constexpr WireLayout kLeaveWarEventData = {
    "CQZLeaveWarEventData", sizeof(CQZLeaveWarEventData), kLeaveWarEventDataFields,
    static_cast<uint16_t>(std::size(kLeaveWarEventDataFields)), nullptr};

constexpr WireField kLevelEventDataFields[] = {
    {offsetof(CQZLevelEventData, value20), offsetof(CQZLevelEventData, value20), WireKind::Int32,
     0},
};
constexpr WireLayout kLevelEventData = {
    "CQZLevelEventData", sizeof(CQZLevelEventData), kLevelEventDataFields,
    static_cast<uint16_t>(std::size(kLevelEventDataFields)), nullptr};

constexpr WireField kLoanEventDataFields[] = {
    {offsetof(CQZLoanEventData, country20), offsetof(CQZLoanEventData, country20), WireKind::Int32,
     0},
    {offsetof(CQZLoanEventData, float24), offsetof(CQZLoanEventData, float24), WireKind::Int32, 0},
};
constexpr WireLayout kLoanEventData = {
    "CQZLoanEventData", sizeof(CQZLoanEventData), kLoanEventDataFields,
    static_cast<uint16_t>(std::size(kLoanEventDataFields)), nullptr};

constexpr WireField kMaintenanceEventDataFields[] = {
    {offsetof(CQZMaintenanceEventData, country20), offsetof(CQZMaintenanceEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZMaintenanceEventData, float24), offsetof(CQZMaintenanceEventData, float24),
     WireKind::Int32, 0},
    {offsetof(CQZMaintenanceEventData, float28), offsetof(CQZMaintenanceEventData, float28),
     WireKind::Int32, 0},
};
constexpr WireLayout kMaintenanceEventData = {
    "CQZMaintenanceEventData", sizeof(CQZMaintenanceEventData), kMaintenanceEventDataFields,
    static_cast<uint16_t>(std::size(kMaintenanceEventDataFields)), nullptr};

constexpr WireField kMonarchEventDataFields[] = {
    {offsetof(CQZMonarchEventData, id20), offsetof(CQZMonarchEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZMonarchEventData, value28), offsetof(CQZMonarchEventData, value28),
     WireKind::Int32, 0},
};
constexpr WireLayout kMonarchEventData = {
    "CQZMonarchEventData", sizeof(CQZMonarchEventData), kMonarchEventDataFields,
    static_cast<uint16_t>(std::size(kMonarchEventDataFields)), nullptr};

constexpr WireField kMonarchNameEventDataFields[] = {
    {offsetof(CQZMonarchNameEventData, name20), offsetof(CQZMonarchNameEventData, name20),
     WireKind::Text, 64},
};
constexpr WireLayout kMonarchNameEventData = {
    "CQZMonarchNameEventData", sizeof(CQZMonarchNameEventData), kMonarchNameEventDataFields,
    static_cast<uint16_t>(std::size(kMonarchNameEventDataFields)), nullptr};

constexpr WireField kMoneyEventDataFields[] = {
    {offsetof(CQZMoneyEventData, float20), offsetof(CQZMoneyEventData, float20), WireKind::Int32,
     0},
};
constexpr WireLayout kMoneyEventData = {
    "CQZMoneyEventData", sizeof(CQZMoneyEventData), kMoneyEventDataFields,
    static_cast<uint16_t>(std::size(kMoneyEventDataFields)), nullptr};

constexpr WireField kNewModelDataFields[] = {
    {offsetof(CQZNewModelData, int20), offsetof(CQZNewModelData, int20), WireKind::Int32, 0},
    {offsetof(CQZNewModelData, divisionType24), offsetof(CQZNewModelData, divisionType24),
     WireKind::Int32, 0},
};
constexpr WireLayout kNewModelData = {
    "CQZNewModelData", sizeof(CQZNewModelData), kNewModelDataFields,
    static_cast<uint16_t>(std::size(kNewModelDataFields)), nullptr};

constexpr WireList kOptionsEventDataList = {offsetof(CQZOptionsEventData, count20),
                                            offsetof(CQZOptionsEventData, flags22),
                                            1,
                                            1,
                                            WireKind::Flag,
                                            nullptr};
constexpr WireLayout kOptionsEventData = {"CQZOptionsEventData", sizeof(CQZOptionsEventData),
                                          nullptr, 0, &kOptionsEventDataList};

constexpr WireField kPacketDataFields[] = {
    {offsetof(CQZPacketData, block20), offsetof(CQZPacketData, block20), WireKind::Raw, 2048},
    {offsetof(CQZPacketData, value2068), offsetof(CQZPacketData, value2068), WireKind::Int32, 0},
    {offsetof(CQZPacketData, int2072), offsetof(CQZPacketData, int2072), WireKind::Int32, 0},
};
constexpr WireLayout kPacketData = {"CQZPacketData", sizeof(CQZPacketData), kPacketDataFields,
                                    static_cast<uint16_t>(std::size(kPacketDataFields)), nullptr};

constexpr WireField kPatrolEventDataFields[] = {
    {offsetof(CQZPatrolEventData, id20), offsetof(CQZPatrolEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZPatrolEventData, flag28), offsetof(CQZPatrolEventData, flag28), WireKind::Flag, 0},
};
constexpr WireLayout kPatrolEventData = {
    "CQZPatrolEventData", sizeof(CQZPatrolEventData), kPatrolEventDataFields,
    static_cast<uint16_t>(std::size(kPatrolEventDataFields)), nullptr};

constexpr WireField kPauseEventDataFields[] = {
    {offsetof(CQZPauseEventData, value20), offsetof(CQZPauseEventData, value20), WireKind::Int32,
     0},
};
constexpr WireLayout kPauseEventData = {
    "CQZPauseEventData", sizeof(CQZPauseEventData), kPauseEventDataFields,
    static_cast<uint16_t>(std::size(kPauseEventDataFields)), nullptr};

constexpr WireField kPeaceOfferEventDataFields[] = {
    {offsetof(CQZPeaceOfferEventData, country20), offsetof(CQZPeaceOfferEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZPeaceOfferEventData, id24), offsetof(CQZPeaceOfferEventData, id24),
     WireKind::Identity, 0},
    {offsetof(CQZPeaceOfferEventData, country32), offsetof(CQZPeaceOfferEventData, country32),
     WireKind::Int32, 0},
};
constexpr WireLayout kPeaceOfferEventData = {
    "CQZPeaceOfferEventData", sizeof(CQZPeaceOfferEventData), kPeaceOfferEventDataFields,
    static_cast<uint16_t>(std::size(kPeaceOfferEventDataFields)), nullptr};

constexpr WireField kPopCategoryEventDataFields[] = {
    {offsetof(CQZPopCategoryEventData, workforce20), offsetof(CQZPopCategoryEventData, workforce20),
     WireKind::Int32, 0},
    {offsetof(CQZPopCategoryEventData, float24), offsetof(CQZPopCategoryEventData, float24),
     WireKind::Int32, 0},
};
constexpr WireLayout kPopCategoryEventData = {
    "CQZPopCategoryEventData", sizeof(CQZPopCategoryEventData), kPopCategoryEventDataFields,
    static_cast<uint16_t>(std::size(kPopCategoryEventDataFields)), nullptr};

constexpr WireField kPopComplexEventDataFields[] = {
    {offsetof(CQZPopComplexEventData, token20), offsetof(CQZPopComplexEventData, token20),
     WireKind::Int32, 0},
    {offsetof(CQZPopComplexEventData, token24), offsetof(CQZPopComplexEventData, token24),
     WireKind::Int32, 0},
    {offsetof(CQZPopComplexEventData, float28), offsetof(CQZPopComplexEventData, float28),
     WireKind::Int32, 0},
    {offsetof(CQZPopComplexEventData, float32), offsetof(CQZPopComplexEventData, float32),
     WireKind::Int32, 0},
    {offsetof(CQZPopComplexEventData, int36), offsetof(CQZPopComplexEventData, int36),
     WireKind::Int32, 0},
    {offsetof(CQZPopComplexEventData, int40), offsetof(CQZPopComplexEventData, int40),
     WireKind::Int32, 0},
};
constexpr WireLayout kPopComplexEventData = {
    "CQZPopComplexEventData", sizeof(CQZPopComplexEventData), kPopComplexEventDataFields,
    static_cast<uint16_t>(std::size(kPopComplexEventDataFields)), nullptr};

constexpr WireField kPopEventDataFields[] = {
    {offsetof(CQZPopEventData, id20), offsetof(CQZPopEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZPopEventData, id28), offsetof(CQZPopEventData, id28), WireKind::Identity, 0},
};
constexpr WireLayout kPopEventData = {
    "CQZPopEventData", sizeof(CQZPopEventData), kPopEventDataFields,
    static_cast<uint16_t>(std::size(kPopEventDataFields)), nullptr};

constexpr WireField kPopIdeologyEventDataFields[] = {
    {offsetof(CQZPopIdeologyEventData, ideology20), offsetof(CQZPopIdeologyEventData, ideology20),
     WireKind::Int32, 0},
    {offsetof(CQZPopIdeologyEventData, float24), offsetof(CQZPopIdeologyEventData, float24),
     WireKind::Int32, 0},
};
constexpr WireLayout kPopIdeologyEventData = {
    "CQZPopIdeologyEventData", sizeof(CQZPopIdeologyEventData), kPopIdeologyEventDataFields,
    static_cast<uint16_t>(std::size(kPopIdeologyEventDataFields)), nullptr};

constexpr WireField kPortTakeoverEventDataFields[] = {
    {offsetof(CQZPortTakeoverEventData, value20), offsetof(CQZPortTakeoverEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZPortTakeoverEventData, value24), offsetof(CQZPortTakeoverEventData, value24),
     WireKind::Int32, 0},
    {offsetof(CQZPortTakeoverEventData, flag28), offsetof(CQZPortTakeoverEventData, flag28),
     WireKind::Flag, 0},
};
constexpr WireLayout kPortTakeoverEventData = {
    "CQZPortTakeoverEventData", sizeof(CQZPortTakeoverEventData), kPortTakeoverEventDataFields,
    static_cast<uint16_t>(std::size(kPortTakeoverEventDataFields)), nullptr};

constexpr WireField kPriceEventDataFields[] = {
    {offsetof(CQZPriceEventData, id20), offsetof(CQZPriceEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZPriceEventData, price28) + 4, offsetof(CQZPriceEventData, price28) + 4,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 8, offsetof(CQZPriceEventData, price28) + 8,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 12, offsetof(CQZPriceEventData, price28) + 12,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 16, offsetof(CQZPriceEventData, price28) + 16,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 20, offsetof(CQZPriceEventData, price28) + 20,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 24, offsetof(CQZPriceEventData, price28) + 24,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 28, offsetof(CQZPriceEventData, price28) + 28,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 32, offsetof(CQZPriceEventData, price28) + 32,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 36, offsetof(CQZPriceEventData, price28) + 36,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 40, offsetof(CQZPriceEventData, price28) + 40,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 44, offsetof(CQZPriceEventData, price28) + 44,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 48, offsetof(CQZPriceEventData, price28) + 48,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 52, offsetof(CQZPriceEventData, price28) + 52,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 56, offsetof(CQZPriceEventData, price28) + 56,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 60, offsetof(CQZPriceEventData, price28) + 60,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 64, offsetof(CQZPriceEventData, price28) + 64,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 68, offsetof(CQZPriceEventData, price28) + 68,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 72, offsetof(CQZPriceEventData, price28) + 72,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 76, offsetof(CQZPriceEventData, price28) + 76,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 80, offsetof(CQZPriceEventData, price28) + 80,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 84, offsetof(CQZPriceEventData, price28) + 84,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 88, offsetof(CQZPriceEventData, price28) + 88,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 92, offsetof(CQZPriceEventData, price28) + 92,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 96, offsetof(CQZPriceEventData, price28) + 96,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 100, offsetof(CQZPriceEventData, price28) + 100,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 104, offsetof(CQZPriceEventData, price28) + 104,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 108, offsetof(CQZPriceEventData, price28) + 108,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 112, offsetof(CQZPriceEventData, price28) + 112,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 116, offsetof(CQZPriceEventData, price28) + 116,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 120, offsetof(CQZPriceEventData, price28) + 120,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 124, offsetof(CQZPriceEventData, price28) + 124,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 128, offsetof(CQZPriceEventData, price28) + 128,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 132, offsetof(CQZPriceEventData, price28) + 132,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 136, offsetof(CQZPriceEventData, price28) + 136,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 140, offsetof(CQZPriceEventData, price28) + 140,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 144, offsetof(CQZPriceEventData, price28) + 144,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 148, offsetof(CQZPriceEventData, price28) + 148,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 152, offsetof(CQZPriceEventData, price28) + 152,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 156, offsetof(CQZPriceEventData, price28) + 156,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 160, offsetof(CQZPriceEventData, price28) + 160,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 164, offsetof(CQZPriceEventData, price28) + 164,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 168, offsetof(CQZPriceEventData, price28) + 168,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 172, offsetof(CQZPriceEventData, price28) + 172,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 176, offsetof(CQZPriceEventData, price28) + 176,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 180, offsetof(CQZPriceEventData, price28) + 180,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 184, offsetof(CQZPriceEventData, price28) + 184,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 188, offsetof(CQZPriceEventData, price28) + 188,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 192, offsetof(CQZPriceEventData, price28) + 192,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 196, offsetof(CQZPriceEventData, price28) + 196,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 200, offsetof(CQZPriceEventData, price28) + 200,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 204, offsetof(CQZPriceEventData, price28) + 204,
     WireKind::Int32, 0},
    {offsetof(CQZPriceEventData, price28) + 208, offsetof(CQZPriceEventData, price28) + 208,
     WireKind::Int32, 0},
};
constexpr WireLayout kPriceEventData = {
    "CQZPriceEventData", sizeof(CQZPriceEventData), kPriceEventDataFields,
    static_cast<uint16_t>(std::size(kPriceEventDataFields)), nullptr};

constexpr WireField kProductionModifierDataFields[] = {
    {offsetof(CQZProductionModifierData, float20), offsetof(CQZProductionModifierData, float20),
     WireKind::Int32, 0},
    {offsetof(CQZProductionModifierData, building24),
     offsetof(CQZProductionModifierData, building24), WireKind::Int32, 0},
};
constexpr WireLayout kProductionModifierData = {
    "CQZProductionModifierData", sizeof(CQZProductionModifierData), kProductionModifierDataFields,
    static_cast<uint16_t>(std::size(kProductionModifierDataFields)), nullptr};

constexpr WireField kProjectEventDataFields[] = {
    {offsetof(CQZProjectEventData, id20), offsetof(CQZProjectEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZProjectEventData, id28), offsetof(CQZProjectEventData, id28), WireKind::Identity,
     0},
};
constexpr WireLayout kProjectEventData = {
    "CQZProjectEventData", sizeof(CQZProjectEventData), kProjectEventDataFields,
    static_cast<uint16_t>(std::size(kProjectEventDataFields)), nullptr};

constexpr WireField kProvEventDataFields[] = {
    {offsetof(CQZProvEventData, province20), offsetof(CQZProvEventData, province20),
     WireKind::Int32, 0},
};
constexpr WireLayout kProvEventData = {
    "CQZProvEventData", sizeof(CQZProvEventData), kProvEventDataFields,
    static_cast<uint16_t>(std::size(kProvEventDataFields)), nullptr};

constexpr WireField kProvinceIncomeDataFields[] = {
    {offsetof(CQZProvinceIncomeData, float20), offsetof(CQZProvinceIncomeData, float20),
     WireKind::Int32, 0},
};
constexpr WireLayout kProvinceIncomeData = {
    "CQZProvinceIncomeData", sizeof(CQZProvinceIncomeData), kProvinceIncomeDataFields,
    static_cast<uint16_t>(std::size(kProvinceIncomeDataFields)), nullptr};

constexpr WireField kProvinceKeypointsDataFields[] = {
    {offsetof(CQZProvinceKeypointsData, int20), offsetof(CQZProvinceKeypointsData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZProvinceKeypointsData, int24), offsetof(CQZProvinceKeypointsData, int24),
     WireKind::Int32, 0},
};
constexpr WireLayout kProvinceKeypointsData = {
    "CQZProvinceKeypointsData", sizeof(CQZProvinceKeypointsData), kProvinceKeypointsDataFields,
    static_cast<uint16_t>(std::size(kProvinceKeypointsDataFields)), nullptr};

constexpr WireField kProvinceProjectEventDataFields[] = {
    {offsetof(CQZProvinceProjectEventData, project20),
     offsetof(CQZProvinceProjectEventData, project20), WireKind::Int32, 0},
    {offsetof(CQZProvinceProjectEventData, id24), offsetof(CQZProvinceProjectEventData, id24),
     WireKind::Identity, 0},
    {offsetof(CQZProvinceProjectEventData, country32),
     offsetof(CQZProvinceProjectEventData, country32), WireKind::Int32, 0},
    {offsetof(CQZProvinceProjectEventData, flag36), offsetof(CQZProvinceProjectEventData, flag36),
     WireKind::Flag, 0},
};
constexpr WireLayout kProvinceProjectEventData = {
    "CQZProvinceProjectEventData", sizeof(CQZProvinceProjectEventData),
    kProvinceProjectEventDataFields,
    static_cast<uint16_t>(std::size(kProvinceProjectEventDataFields)), nullptr};

constexpr WireField kReinforceDivisionEventDataFields[] = {
    {offsetof(CQZReinforceDivisionEventData, id20), offsetof(CQZReinforceDivisionEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZReinforceDivisionEventData, float28),
     offsetof(CQZReinforceDivisionEventData, float28), WireKind::Int32, 0},
};
constexpr WireLayout kReinforceDivisionEventData = {
    "CQZReinforceDivisionEventData", sizeof(CQZReinforceDivisionEventData),
    kReinforceDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kReinforceDivisionEventDataFields)), nullptr};

constexpr WireField kRelationEventDataFields[] = {
    {offsetof(CQZRelationEventData, float20), offsetof(CQZRelationEventData, float20),
     WireKind::Int32, 0},
    {offsetof(CQZRelationEventData, float24), offsetof(CQZRelationEventData, float24),
     WireKind::Int32, 0},
    {offsetof(CQZRelationEventData, country28), offsetof(CQZRelationEventData, country28),
     WireKind::Int32, 0},
    {offsetof(CQZRelationEventData, country32), offsetof(CQZRelationEventData, country32),
     WireKind::Int32, 0},
};
constexpr WireLayout kRelationEventData = {
    "CQZRelationEventData", sizeof(CQZRelationEventData), kRelationEventDataFields,
    static_cast<uint16_t>(std::size(kRelationEventDataFields)), nullptr};

constexpr WireField kRemovePlayerEventDataFields[] = {
    {offsetof(CQZRemovePlayerEventData, value20), offsetof(CQZRemovePlayerEventData, value20),
     WireKind::Int32, 0},
};
constexpr WireLayout kRemovePlayerEventData = {
    "CQZRemovePlayerEventData", sizeof(CQZRemovePlayerEventData), kRemovePlayerEventDataFields,
    static_cast<uint16_t>(std::size(kRemovePlayerEventDataFields)), nullptr};

constexpr WireField kRenameObjectEventDataFields[] = {
    {offsetof(CQZRenameObjectEventData, id20), offsetof(CQZRenameObjectEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZRenameObjectEventData, name28), offsetof(CQZRenameObjectEventData, name28),
     WireKind::Text, 64},
};
constexpr WireLayout kRenameObjectEventData = {
    "CQZRenameObjectEventData", sizeof(CQZRenameObjectEventData), kRenameObjectEventDataFields,
    static_cast<uint16_t>(std::size(kRenameObjectEventDataFields)), nullptr};

constexpr WireField kRequestLeaderEventDataFields[] = {
    {offsetof(CQZRequestLeaderEventData, value20), offsetof(CQZRequestLeaderEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZRequestLeaderEventData, id24), offsetof(CQZRequestLeaderEventData, id24),
     WireKind::Identity, 0},
};
constexpr WireLayout kRequestLeaderEventData = {
    "CQZRequestLeaderEventData", sizeof(CQZRequestLeaderEventData), kRequestLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kRequestLeaderEventDataFields)), nullptr};

constexpr WireField kRequestReplacementLeaderEventDataFields[] = {
    {offsetof(CQZRequestReplacementLeaderEventData, value20),
     offsetof(CQZRequestReplacementLeaderEventData, value20), WireKind::Int32, 0},
    {offsetof(CQZRequestReplacementLeaderEventData, id24),
     offsetof(CQZRequestReplacementLeaderEventData, id24), WireKind::Identity, 0},
    {offsetof(CQZRequestReplacementLeaderEventData, id32),
     offsetof(CQZRequestReplacementLeaderEventData, id32), WireKind::Identity, 0},
};
constexpr WireLayout kRequestReplacementLeaderEventData = {
    "CQZRequestReplacementLeaderEventData", sizeof(CQZRequestReplacementLeaderEventData),
    kRequestReplacementLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kRequestReplacementLeaderEventDataFields)), nullptr};

constexpr WireField kRequestSplitWarEventDataFields[] = {
    {offsetof(CQZRequestSplitWarEventData, id20), offsetof(CQZRequestSplitWarEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZRequestSplitWarEventData, country28),
     offsetof(CQZRequestSplitWarEventData, country28), WireKind::Int32, 0},
    {offsetof(CQZRequestSplitWarEventData, country32),
     offsetof(CQZRequestSplitWarEventData, country32), WireKind::Int32, 0},
};
constexpr WireLayout kRequestSplitWarEventData = {
    "CQZRequestSplitWarEventData", sizeof(CQZRequestSplitWarEventData),
    kRequestSplitWarEventDataFields,
    static_cast<uint16_t>(std::size(kRequestSplitWarEventDataFields)), nullptr};

constexpr WireField kResearchModifierDataFields[] = {
    {offsetof(CQZResearchModifierData, float20), offsetof(CQZResearchModifierData, float20),
     WireKind::Int32, 0},
    {offsetof(CQZResearchModifierData, int24), offsetof(CQZResearchModifierData, int24),
     WireKind::Int32, 0},
};
constexpr WireLayout kResearchModifierData = {
    "CQZResearchModifierData", sizeof(CQZResearchModifierData), kResearchModifierDataFields,
    static_cast<uint16_t>(std::size(kResearchModifierDataFields)), nullptr};

constexpr WireField kResourceDataFields[] = {
    {offsetof(CQZResourceData, float20), offsetof(CQZResourceData, float20), WireKind::Int32, 0},
    {offsetof(CQZResourceData, flag24), offsetof(CQZResourceData, flag24), WireKind::Flag, 0},
};
constexpr WireLayout kResourceData = {
    "CQZResourceData", sizeof(CQZResourceData), kResourceDataFields,
    static_cast<uint16_t>(std::size(kResourceDataFields)), nullptr};

constexpr WireField kRetreatEventDataFields[] = {
    {offsetof(CQZRetreatEventData, id20), offsetof(CQZRetreatEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZRetreatEventData, int28), offsetof(CQZRetreatEventData, int28), WireKind::Int32,
     0},
    {offsetof(CQZRetreatEventData, flag32), offsetof(CQZRetreatEventData, flag32), WireKind::Flag,
     0},
};
constexpr WireLayout kRetreatEventData = {
    "CQZRetreatEventData", sizeof(CQZRetreatEventData), kRetreatEventDataFields,
    static_cast<uint16_t>(std::size(kRetreatEventDataFields)), nullptr};

constexpr WireField kRetreatMoraleEventDataFields[] = {
    {offsetof(CQZRetreatMoraleEventData, value20), offsetof(CQZRetreatMoraleEventData, value20),
     WireKind::Int32, 0},
};
constexpr WireLayout kRetreatMoraleEventData = {
    "CQZRetreatMoraleEventData", sizeof(CQZRetreatMoraleEventData), kRetreatMoraleEventDataFields,
    static_cast<uint16_t>(std::size(kRetreatMoraleEventDataFields)), nullptr};

constexpr WireField kSendPlayerEventDataFields[] = {
    {offsetof(CQZSendPlayerEventData, value20), offsetof(CQZSendPlayerEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZSendPlayerEventData, value24), offsetof(CQZSendPlayerEventData, value24),
     WireKind::Int32, 0},
    {offsetof(CQZSendPlayerEventData, value28), offsetof(CQZSendPlayerEventData, value28),
     WireKind::Int32, 0},
    {offsetof(CQZSendPlayerEventData, name32), offsetof(CQZSendPlayerEventData, name32),
     WireKind::Text, 64},
    {offsetof(CQZSendPlayerEventData, value96), offsetof(CQZSendPlayerEventData, value96),
     WireKind::Int32, 0},
    {offsetof(CQZSendPlayerEventData, country100), offsetof(CQZSendPlayerEventData, country100),
     WireKind::Int32, 0},
    {offsetof(CQZSendPlayerEventData, value104), offsetof(CQZSendPlayerEventData, value104),
     WireKind::Int32, 0},
};
constexpr WireLayout kSendPlayerEventData = {
    "CQZSendPlayerEventData", sizeof(CQZSendPlayerEventData), kSendPlayerEventDataFields,
    static_cast<uint16_t>(std::size(kSendPlayerEventDataFields)), nullptr};

constexpr WireField kSetAllowedToSendDateEventDataFields[] = {
    {offsetof(CQZSetAllowedToSendDateEventData, country20),
     offsetof(CQZSetAllowedToSendDateEventData, country20), WireKind::Int32, 0},
    {offsetof(CQZSetAllowedToSendDateEventData, date24),
     offsetof(CQZSetAllowedToSendDateEventData, date24), WireKind::Date, 0},
};
constexpr WireLayout kSetAllowedToSendDateEventData = {
    "CQZSetAllowedToSendDateEventData", sizeof(CQZSetAllowedToSendDateEventData),
    kSetAllowedToSendDateEventDataFields,
    static_cast<uint16_t>(std::size(kSetAllowedToSendDateEventDataFields)), nullptr};

constexpr WireField kSetCountryEventDataFields[] = {
    {offsetof(CQZSetCountryEventData, value20), offsetof(CQZSetCountryEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZSetCountryEventData, country24), offsetof(CQZSetCountryEventData, country24),
     WireKind::Int32, 0},
    {offsetof(CQZSetCountryEventData, flag28), offsetof(CQZSetCountryEventData, flag28),
     WireKind::Flag, 0},
};
constexpr WireLayout kSetCountryEventData = {
    "CQZSetCountryEventData", sizeof(CQZSetCountryEventData), kSetCountryEventDataFields,
    static_cast<uint16_t>(std::size(kSetCountryEventDataFields)), nullptr};

constexpr WireField kSetOptionsEventDataFields[] = {
    {offsetof(CQZSetOptionsEventData, values20), offsetof(CQZSetOptionsEventData, values20),
     WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 4, offsetof(CQZSetOptionsEventData, values20) + 4,
     WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 8, offsetof(CQZSetOptionsEventData, values20) + 8,
     WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 12,
     offsetof(CQZSetOptionsEventData, values20) + 12, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 16,
     offsetof(CQZSetOptionsEventData, values20) + 16, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 20,
     offsetof(CQZSetOptionsEventData, values20) + 20, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 24,
     offsetof(CQZSetOptionsEventData, values20) + 24, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 28,
     offsetof(CQZSetOptionsEventData, values20) + 28, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 32,
     offsetof(CQZSetOptionsEventData, values20) + 32, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 36,
     offsetof(CQZSetOptionsEventData, values20) + 36, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 40,
     offsetof(CQZSetOptionsEventData, values20) + 40, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 44,
     offsetof(CQZSetOptionsEventData, values20) + 44, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 48,
     offsetof(CQZSetOptionsEventData, values20) + 48, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 52,
     offsetof(CQZSetOptionsEventData, values20) + 52, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 56,
     offsetof(CQZSetOptionsEventData, values20) + 56, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, values20) + 60,
     offsetof(CQZSetOptionsEventData, values20) + 60, WireKind::Int32, 0},
    {offsetof(CQZSetOptionsEventData, bytes84), offsetof(CQZSetOptionsEventData, bytes84),
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 1, offsetof(CQZSetOptionsEventData, bytes84) + 1,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 2, offsetof(CQZSetOptionsEventData, bytes84) + 2,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 3, offsetof(CQZSetOptionsEventData, bytes84) + 3,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 4, offsetof(CQZSetOptionsEventData, bytes84) + 4,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 5, offsetof(CQZSetOptionsEventData, bytes84) + 5,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 6, offsetof(CQZSetOptionsEventData, bytes84) + 6,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 7, offsetof(CQZSetOptionsEventData, bytes84) + 7,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 8, offsetof(CQZSetOptionsEventData, bytes84) + 8,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 9, offsetof(CQZSetOptionsEventData, bytes84) + 9,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 10, offsetof(CQZSetOptionsEventData, bytes84) + 10,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 11, offsetof(CQZSetOptionsEventData, bytes84) + 11,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 12, offsetof(CQZSetOptionsEventData, bytes84) + 12,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 13, offsetof(CQZSetOptionsEventData, bytes84) + 13,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 14, offsetof(CQZSetOptionsEventData, bytes84) + 14,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 15, offsetof(CQZSetOptionsEventData, bytes84) + 15,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 16, offsetof(CQZSetOptionsEventData, bytes84) + 16,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 17, offsetof(CQZSetOptionsEventData, bytes84) + 17,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 18, offsetof(CQZSetOptionsEventData, bytes84) + 18,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 19, offsetof(CQZSetOptionsEventData, bytes84) + 19,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 20, offsetof(CQZSetOptionsEventData, bytes84) + 20,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 21, offsetof(CQZSetOptionsEventData, bytes84) + 21,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 22, offsetof(CQZSetOptionsEventData, bytes84) + 22,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 23, offsetof(CQZSetOptionsEventData, bytes84) + 23,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 24, offsetof(CQZSetOptionsEventData, bytes84) + 24,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 25, offsetof(CQZSetOptionsEventData, bytes84) + 25,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 26, offsetof(CQZSetOptionsEventData, bytes84) + 26,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 27, offsetof(CQZSetOptionsEventData, bytes84) + 27,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 28, offsetof(CQZSetOptionsEventData, bytes84) + 28,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 29, offsetof(CQZSetOptionsEventData, bytes84) + 29,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 30, offsetof(CQZSetOptionsEventData, bytes84) + 30,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 31, offsetof(CQZSetOptionsEventData, bytes84) + 31,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 32, offsetof(CQZSetOptionsEventData, bytes84) + 32,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 33, offsetof(CQZSetOptionsEventData, bytes84) + 33,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 34, offsetof(CQZSetOptionsEventData, bytes84) + 34,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 35, offsetof(CQZSetOptionsEventData, bytes84) + 35,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 36, offsetof(CQZSetOptionsEventData, bytes84) + 36,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 37, offsetof(CQZSetOptionsEventData, bytes84) + 37,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 38, offsetof(CQZSetOptionsEventData, bytes84) + 38,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 39, offsetof(CQZSetOptionsEventData, bytes84) + 39,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 40, offsetof(CQZSetOptionsEventData, bytes84) + 40,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 41, offsetof(CQZSetOptionsEventData, bytes84) + 41,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 42, offsetof(CQZSetOptionsEventData, bytes84) + 42,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 43, offsetof(CQZSetOptionsEventData, bytes84) + 43,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 44, offsetof(CQZSetOptionsEventData, bytes84) + 44,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 45, offsetof(CQZSetOptionsEventData, bytes84) + 45,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 46, offsetof(CQZSetOptionsEventData, bytes84) + 46,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 47, offsetof(CQZSetOptionsEventData, bytes84) + 47,
     WireKind::Byte, 0},
    {offsetof(CQZSetOptionsEventData, bytes84) + 48, offsetof(CQZSetOptionsEventData, bytes84) + 48,
     WireKind::Byte, 0},
};
constexpr WireLayout kSetOptionsEventData = {
    "CQZSetOptionsEventData", sizeof(CQZSetOptionsEventData), kSetOptionsEventDataFields,
    static_cast<uint16_t>(std::size(kSetOptionsEventDataFields)), nullptr};

constexpr WireField kSetScenarioEventDataFields[] = {
    {offsetof(CQZSetScenarioEventData, value20), offsetof(CQZSetScenarioEventData, value20),
     WireKind::Int32, 0},
    {offsetof(CQZSetScenarioEventData, name24), offsetof(CQZSetScenarioEventData, name24),
     WireKind::Text, 128},
    {offsetof(CQZSetScenarioEventData, value152), offsetof(CQZSetScenarioEventData, value152),
     WireKind::Int32, 0},
    {offsetof(CQZSetScenarioEventData, value156), offsetof(CQZSetScenarioEventData, value156),
     WireKind::Int32, 0},
};
constexpr WireLayout kSetScenarioEventData = {
    "CQZSetScenarioEventData", sizeof(CQZSetScenarioEventData), kSetScenarioEventDataFields,
    static_cast<uint16_t>(std::size(kSetScenarioEventDataFields)), nullptr};

constexpr WireField kSiegeResultEventDataFields[] = {
    {offsetof(CQZSiegeResultEventData, id20), offsetof(CQZSiegeResultEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZSiegeResultEventData, value28), offsetof(CQZSiegeResultEventData, value28),
     WireKind::Int32, 0},
    {offsetof(CQZSiegeResultEventData, value32), offsetof(CQZSiegeResultEventData, value32),
     WireKind::Int32, 0},
};
constexpr WireLayout kSiegeResultEventData = {
    "CQZSiegeResultEventData", sizeof(CQZSiegeResultEventData), kSiegeResultEventDataFields,
    static_cast<uint16_t>(std::size(kSiegeResultEventDataFields)), nullptr};

constexpr WireField kSplitPopEventDataFields[] = {
    {offsetof(CQZSplitPopEventData, id20), offsetof(CQZSplitPopEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZSplitPopEventData, id28), offsetof(CQZSplitPopEventData, id28), WireKind::Identity,
     0},
};
constexpr WireLayout kSplitPopEventData = {
    "CQZSplitPopEventData", sizeof(CQZSplitPopEventData), kSplitPopEventDataFields,
    static_cast<uint16_t>(std::size(kSplitPopEventDataFields)), nullptr};

constexpr WireField kSplitWarEventDataFields[] = {
    {offsetof(CQZSplitWarEventData, id20), offsetof(CQZSplitWarEventData, id20), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id28), offsetof(CQZSplitWarEventData, id28), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id36), offsetof(CQZSplitWarEventData, id36), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id44), offsetof(CQZSplitWarEventData, id44), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id52), offsetof(CQZSplitWarEventData, id52), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id60), offsetof(CQZSplitWarEventData, id60), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, id68), offsetof(CQZSplitWarEventData, id68), WireKind::Identity,
     0},
    {offsetof(CQZSplitWarEventData, country76), offsetof(CQZSplitWarEventData, country76),
     WireKind::Int32, 0},
    {offsetof(CQZSplitWarEventData, country80), offsetof(CQZSplitWarEventData, country80),
     WireKind::Int32, 0},
};
constexpr WireLayout kSplitWarEventData = {
    "CQZSplitWarEventData", sizeof(CQZSplitWarEventData), kSplitWarEventDataFields,
    static_cast<uint16_t>(std::size(kSplitWarEventDataFields)), nullptr};

constexpr WireField kStartProjectEventDataFields[] = {
    {offsetof(CQZStartProjectEventData, id20), offsetof(CQZStartProjectEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZStartProjectEventData, id28), offsetof(CQZStartProjectEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZStartProjectEventData, id36), offsetof(CQZStartProjectEventData, id36),
     WireKind::Identity, 0},
    {offsetof(CQZStartProjectEventData, flag44), offsetof(CQZStartProjectEventData, flag44),
     WireKind::Flag, 0},
};
constexpr WireLayout kStartProjectEventData = {
    "CQZStartProjectEventData", sizeof(CQZStartProjectEventData), kStartProjectEventDataFields,
    static_cast<uint16_t>(std::size(kStartProjectEventDataFields)), nullptr};

constexpr WireField kTaskEventDataFields[] = {
    {offsetof(CQZTaskEventData, task20), offsetof(CQZTaskEventData, task20), WireKind::Int32, 0},
    {offsetof(CQZTaskEventData, int24), offsetof(CQZTaskEventData, int24), WireKind::Int32, 0},
};
constexpr WireLayout kTaskEventData = {
    "CQZTaskEventData", sizeof(CQZTaskEventData), kTaskEventDataFields,
    static_cast<uint16_t>(std::size(kTaskEventDataFields)), nullptr};

constexpr WireField kTaxEventDataFields[] = {
    {offsetof(CQZTaxEventData, country20), offsetof(CQZTaxEventData, country20), WireKind::Int32,
     0},
    {offsetof(CQZTaxEventData, float24), offsetof(CQZTaxEventData, float24), WireKind::Int32, 0},
    {offsetof(CQZTaxEventData, float28), offsetof(CQZTaxEventData, float28), WireKind::Int32, 0},
    {offsetof(CQZTaxEventData, float32), offsetof(CQZTaxEventData, float32), WireKind::Int32, 0},
};
constexpr WireLayout kTaxEventData = {
    "CQZTaxEventData", sizeof(CQZTaxEventData), kTaxEventDataFields,
    static_cast<uint16_t>(std::size(kTaxEventDataFields)), nullptr};

constexpr WireField kTickResourceEventDataFields[] = {
    {offsetof(CQZTickResourceEventData, resource20), offsetof(CQZTickResourceEventData, resource20),
     WireKind::Int32, 0},
};
constexpr WireLayout kTickResourceEventData = {
    "CQZTickResourceEventData", sizeof(CQZTickResourceEventData), kTickResourceEventDataFields,
    static_cast<uint16_t>(std::size(kTickResourceEventDataFields)), nullptr};

constexpr WireField kTimerEventDataFields[] = {
    {offsetof(CQZTimerEventData, date), offsetof(CQZTimerEventData, date), WireKind::Date, 0},
};
constexpr WireLayout kTimerEventData = {
    "CQZTimerEventData", sizeof(CQZTimerEventData), kTimerEventDataFields,
    static_cast<uint16_t>(std::size(kTimerEventDataFields)), nullptr};

constexpr WireField kTradeDealEventDataFields[] = {
    {offsetof(CQZTradeDealEventData, id20), offsetof(CQZTradeDealEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZTradeDealEventData, resource28), offsetof(CQZTradeDealEventData, resource28),
     WireKind::Int32, 0},
    {offsetof(CQZTradeDealEventData, flag32), offsetof(CQZTradeDealEventData, flag32),
     WireKind::Flag, 0},
    {offsetof(CQZTradeDealEventData, float36), offsetof(CQZTradeDealEventData, float36),
     WireKind::Int32, 0},
    {offsetof(CQZTradeDealEventData, float40), offsetof(CQZTradeDealEventData, float40),
     WireKind::Int32, 0},
    {offsetof(CQZTradeDealEventData, float44), offsetof(CQZTradeDealEventData, float44),
     WireKind::Int32, 0},
};
constexpr WireLayout kTradeDealEventData = {
    "CQZTradeDealEventData", sizeof(CQZTradeDealEventData), kTradeDealEventDataFields,
    static_cast<uint16_t>(std::size(kTradeDealEventDataFields)), nullptr};

constexpr WireField kTransferDivisionEventDataFields[] = {
    {offsetof(CQZTransferDivisionEventData, id20), offsetof(CQZTransferDivisionEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZTransferDivisionEventData, country28),
     offsetof(CQZTransferDivisionEventData, country28), WireKind::Int32, 0},
};
constexpr WireLayout kTransferDivisionEventData = {
    "CQZTransferDivisionEventData", sizeof(CQZTransferDivisionEventData),
    kTransferDivisionEventDataFields,
    static_cast<uint16_t>(std::size(kTransferDivisionEventDataFields)), nullptr};

constexpr WireField kTransferLeaderEventDataFields[] = {
    {offsetof(CQZTransferLeaderEventData, id20), offsetof(CQZTransferLeaderEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZTransferLeaderEventData, id28), offsetof(CQZTransferLeaderEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZTransferLeaderEventData, id36), offsetof(CQZTransferLeaderEventData, id36),
     WireKind::Identity, 0},
};
constexpr WireLayout kTransferLeaderEventData = {
    "CQZTransferLeaderEventData", sizeof(CQZTransferLeaderEventData),
    kTransferLeaderEventDataFields,
    static_cast<uint16_t>(std::size(kTransferLeaderEventDataFields)), nullptr};

constexpr WireField kTransferTroopsEventDataFields[] = {
    {offsetof(CQZTransferTroopsEventData, id20), offsetof(CQZTransferTroopsEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZTransferTroopsEventData, id28), offsetof(CQZTransferTroopsEventData, id28),
     WireKind::Identity, 0},
    {offsetof(CQZTransferTroopsEventData, int36), offsetof(CQZTransferTroopsEventData, int36),
     WireKind::Int32, 0},
};
constexpr WireLayout kTransferTroopsEventData = {
    "CQZTransferTroopsEventData", sizeof(CQZTransferTroopsEventData),
    kTransferTroopsEventDataFields,
    static_cast<uint16_t>(std::size(kTransferTroopsEventDataFields)), nullptr};

constexpr WireField kTwoCountryEventDataFields[] = {
    {offsetof(CQZTwoCountryEventData, country20), offsetof(CQZTwoCountryEventData, country20),
     WireKind::Int32, 0},
    {offsetof(CQZTwoCountryEventData, country24), offsetof(CQZTwoCountryEventData, country24),
     WireKind::Int32, 0},
    {offsetof(CQZTwoCountryEventData, flag28), offsetof(CQZTwoCountryEventData, flag28),
     WireKind::Flag, 0},
    {offsetof(CQZTwoCountryEventData, flag29), offsetof(CQZTwoCountryEventData, flag29),
     WireKind::Flag, 0},
};
constexpr WireLayout kTwoCountryEventData = {
    "CQZTwoCountryEventData", sizeof(CQZTwoCountryEventData), kTwoCountryEventDataFields,
    static_cast<uint16_t>(std::size(kTwoCountryEventDataFields)), nullptr};

constexpr WireField kUnitControlEventDataFields[] = {
    {offsetof(CQZUnitControlEventData, id20), offsetof(CQZUnitControlEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZUnitControlEventData, country28), offsetof(CQZUnitControlEventData, country28),
     WireKind::Int32, 0},
};
constexpr WireLayout kUnitControlEventData = {
    "CQZUnitControlEventData", sizeof(CQZUnitControlEventData), kUnitControlEventDataFields,
    static_cast<uint16_t>(std::size(kUnitControlEventDataFields)), nullptr};

constexpr WireField kUnitEventDataFields[] = {
    {offsetof(CQZUnitEventData, id20), offsetof(CQZUnitEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZUnitEventData, flag28), offsetof(CQZUnitEventData, flag28), WireKind::Flag, 0},
};
constexpr WireLayout kUnitEventData = {
    "CQZUnitEventData", sizeof(CQZUnitEventData), kUnitEventDataFields,
    static_cast<uint16_t>(std::size(kUnitEventDataFields)), nullptr};

constexpr WireField kUnitFinishedEventDataFields[] = {
    {offsetof(CQZUnitFinishedEventData, flag20), offsetof(CQZUnitFinishedEventData, flag20),
     WireKind::Flag, 0},
};
constexpr WireLayout kUnitFinishedEventData = {
    "CQZUnitFinishedEventData", sizeof(CQZUnitFinishedEventData), kUnitFinishedEventDataFields,
    static_cast<uint16_t>(std::size(kUnitFinishedEventDataFields)), nullptr};

constexpr WireField kUnitMergeEventDataFields[] = {
    {offsetof(CQZUnitMergeEventData, id20), offsetof(CQZUnitMergeEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZUnitMergeEventData, id28), offsetof(CQZUnitMergeEventData, id28),
     WireKind::Identity, 0},
};
constexpr WireLayout kUnitMergeEventData = {
    "CQZUnitMergeEventData", sizeof(CQZUnitMergeEventData), kUnitMergeEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMergeEventDataFields)), nullptr};

constexpr WireField kUnitMoveAddDestEventDataFields[] = {
    {offsetof(CQZUnitMoveAddDestEventData, id20), offsetof(CQZUnitMoveAddDestEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZUnitMoveAddDestEventData, short28), offsetof(CQZUnitMoveAddDestEventData, short28),
     WireKind::Int16, 0},
    {offsetof(CQZUnitMoveAddDestEventData, flag30), offsetof(CQZUnitMoveAddDestEventData, flag30),
     WireKind::Flag, 0},
    {offsetof(CQZUnitMoveAddDestEventData, date32), offsetof(CQZUnitMoveAddDestEventData, date32),
     WireKind::Date, 0},
};
constexpr WireLayout kUnitMoveAddDestEventData = {
    "CQZUnitMoveAddDestEventData", sizeof(CQZUnitMoveAddDestEventData),
    kUnitMoveAddDestEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveAddDestEventDataFields)), nullptr};

constexpr WireField kUnitMoveDateEventDataFields[] = {
    {offsetof(CQZUnitMoveDateEventData, date20), offsetof(CQZUnitMoveDateEventData, date20),
     WireKind::Date, 0},
    {offsetof(CQZUnitMoveDateEventData, date28), offsetof(CQZUnitMoveDateEventData, date28),
     WireKind::Date, 0},
};
constexpr WireLayout kUnitMoveDateEventData = {
    "CQZUnitMoveDateEventData", sizeof(CQZUnitMoveDateEventData), kUnitMoveDateEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveDateEventDataFields)), nullptr};

constexpr WireField kUnitMoveEventDataFields[] = {
    {offsetof(CQZUnitMoveEventData, short20), offsetof(CQZUnitMoveEventData, short20),
     WireKind::Int16, 0},
    {offsetof(CQZUnitMoveEventData, id24), offsetof(CQZUnitMoveEventData, id24), WireKind::Identity,
     0},
};
constexpr WireLayout kUnitMoveEventData = {
    "CQZUnitMoveEventData", sizeof(CQZUnitMoveEventData), kUnitMoveEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMoveEventDataFields)), nullptr};

constexpr WireField kUnitMovePathEventDataFields[] = {
    {offsetof(CQZUnitMovePathEventData, id20), offsetof(CQZUnitMovePathEventData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZUnitMovePathEventData, flag28), offsetof(CQZUnitMovePathEventData, flag28),
     WireKind::Int16, 0},
};
constexpr WireList kUnitMovePathEventDataList = {offsetof(CQZUnitMovePathEventData, count30),
                                                 offsetof(CQZUnitMovePathEventData, provinces32),
                                                 2,
                                                 1,
                                                 WireKind::Int16,
                                                 "Trash in list of UNITMOVEPATH\n"};
constexpr WireLayout kUnitMovePathEventData = {
    "CQZUnitMovePathEventData", sizeof(CQZUnitMovePathEventData), kUnitMovePathEventDataFields,
    static_cast<uint16_t>(std::size(kUnitMovePathEventDataFields)), &kUnitMovePathEventDataList};

constexpr WireField kUnitRevoltEventDataFields[] = {
    {offsetof(CQZUnitRevoltEventData, culture28), offsetof(CQZUnitRevoltEventData, culture28),
     WireKind::Int32, 0},
    {offsetof(CQZUnitRevoltEventData, int20), offsetof(CQZUnitRevoltEventData, int20),
     WireKind::Int32, 0},
    {offsetof(CQZUnitRevoltEventData, int24), offsetof(CQZUnitRevoltEventData, int24),
     WireKind::Int32, 0},
};
constexpr WireLayout kUnitRevoltEventData = {
    "CQZUnitRevoltEventData", sizeof(CQZUnitRevoltEventData), kUnitRevoltEventDataFields,
    static_cast<uint16_t>(std::size(kUnitRevoltEventDataFields)), nullptr};

constexpr WireField kUnitServerMoveUpdateEventDataFields[] = {
    {offsetof(CQZUnitServerMoveUpdateEventData, id20),
     offsetof(CQZUnitServerMoveUpdateEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZUnitServerMoveUpdateEventData, short28),
     offsetof(CQZUnitServerMoveUpdateEventData, short28), WireKind::Int16, 0},
};
constexpr WireLayout kUnitServerMoveUpdateEventData = {
    "CQZUnitServerMoveUpdateEventData", sizeof(CQZUnitServerMoveUpdateEventData),
    kUnitServerMoveUpdateEventDataFields,
    static_cast<uint16_t>(std::size(kUnitServerMoveUpdateEventDataFields)), nullptr};

constexpr WireField kUnitSizeLossesDataFields[] = {
    {offsetof(CQZUnitSizeLossesData, id20), offsetof(CQZUnitSizeLossesData, id20),
     WireKind::Identity, 0},
    {offsetof(CQZUnitSizeLossesData, flag28), offsetof(CQZUnitSizeLossesData, flag28),
     WireKind::Flag, 0},
    {offsetof(CQZUnitSizeLossesData, value32), offsetof(CQZUnitSizeLossesData, value32),
     WireKind::Int32, 0},
    {offsetof(CQZUnitSizeLossesData, value36), offsetof(CQZUnitSizeLossesData, value36),
     WireKind::Int32, 0},
    {offsetof(CQZUnitSizeLossesData, value40), offsetof(CQZUnitSizeLossesData, value40),
     WireKind::Int32, 0},
    {offsetof(CQZUnitSizeLossesData, value44), offsetof(CQZUnitSizeLossesData, value44),
     WireKind::Int32, 0},
};
constexpr WireLayout kUnitSizeLossesData = {
    "CQZUnitSizeLossesData", sizeof(CQZUnitSizeLossesData), kUnitSizeLossesDataFields,
    static_cast<uint16_t>(std::size(kUnitSizeLossesDataFields)), nullptr};

constexpr WireField kUpdateDivisionDataFields[] = {
    {offsetof(CQZUpdateDivisionData, float20), offsetof(CQZUpdateDivisionData, float20),
     WireKind::Int32, 0},
    {offsetof(CQZUpdateDivisionData, int24), offsetof(CQZUpdateDivisionData, int24),
     WireKind::Int32, 0},
    {offsetof(CQZUpdateDivisionData, int28), offsetof(CQZUpdateDivisionData, int28),
     WireKind::Int32, 0},
    {offsetof(CQZUpdateDivisionData, divisionValue32),
     offsetof(CQZUpdateDivisionData, divisionValue32), WireKind::Int32, 0},
};
constexpr WireLayout kUpdateDivisionData = {
    "CQZUpdateDivisionData", sizeof(CQZUpdateDivisionData), kUpdateDivisionDataFields,
    static_cast<uint16_t>(std::size(kUpdateDivisionDataFields)), nullptr};

constexpr WireField kVictoryEventDataFields[] = {
    {offsetof(CQZVictoryEventData, country), offsetof(CQZVictoryEventData, country),
     WireKind::Int32, 0},
    {offsetof(CQZVictoryEventData, victory), offsetof(CQZVictoryEventData, victory),
     WireKind::Int32, 0},
};
constexpr WireLayout kVictoryEventData = {
    "CQZVictoryEventData", sizeof(CQZVictoryEventData), kVictoryEventDataFields,
    static_cast<uint16_t>(std::size(kVictoryEventDataFields)), nullptr};

constexpr WireField kVpDataFields[] = {
    {offsetof(CQZVpData, float20), offsetof(CQZVpData, float20), WireKind::Int32, 0},
    {offsetof(CQZVpData, source24), offsetof(CQZVpData, source24), WireKind::Int32, 0},
};
constexpr WireLayout kVpData = {"CQZVpData", sizeof(CQZVpData), kVpDataFields,
                                static_cast<uint16_t>(std::size(kVpDataFields)), nullptr};

constexpr WireField kWarEventDataFields[] = {
    {offsetof(CQZWarEventData, id20), offsetof(CQZWarEventData, id20), WireKind::Identity, 0},
    {offsetof(CQZWarEventData, id28), offsetof(CQZWarEventData, id28), WireKind::Identity, 0},
    {offsetof(CQZWarEventData, id36), offsetof(CQZWarEventData, id36), WireKind::Identity, 0},
    {offsetof(CQZWarEventData, country44), offsetof(CQZWarEventData, country44), WireKind::Int32,
     0},
    {offsetof(CQZWarEventData, country48), offsetof(CQZWarEventData, country48), WireKind::Int32,
     0},
    {offsetof(CQZWarEventData, flag52), offsetof(CQZWarEventData, flag52), WireKind::Flag, 0},
};
constexpr WireLayout kWarEventData = {
    "CQZWarEventData", sizeof(CQZWarEventData), kWarEventDataFields,
    static_cast<uint16_t>(std::size(kWarEventDataFields)), nullptr};

constexpr WireField kWhitePeaceEventDataFields[] = {
    {offsetof(CQZWhitePeaceEventData, id20), offsetof(CQZWhitePeaceEventData, id20),
     WireKind::Identity, 0},
};
constexpr WireLayout kWhitePeaceEventData = {
    "CQZWhitePeaceEventData", sizeof(CQZWhitePeaceEventData), kWhitePeaceEventDataFields,
    static_cast<uint16_t>(std::size(kWhitePeaceEventDataFields)), nullptr};

constexpr WireField kWinnerEventDataFields[] = {
    {offsetof(CQZWinnerEventData, country20), offsetof(CQZWinnerEventData, country20),
     WireKind::Int32, 0},
};
constexpr WireLayout kWinnerEventData = {
    "CQZWinnerEventData", sizeof(CQZWinnerEventData), kWinnerEventDataFields,
    static_cast<uint16_t>(std::size(kWinnerEventDataFields)), nullptr};

// Code 53 travels with the identity at 20 of the record it was built with, although the
// receiving side knows it as a generic event.
constexpr WireField kGotoFriendlyProvinceFields[] = {
    {sizeof(CQZEventData), sizeof(CQZEventData), WireKind::Identity, 0}};
constexpr WireLayout kGotoFriendlyProvince = {"CQZEventData", 20, kGotoFriendlyProvinceFields, 1, nullptr};

constexpr WireCode NoPayload = {WireSupport::Payload, nullptr};
constexpr WireCode Unsupported = {WireSupport::Unsupported, nullptr};
constexpr WireCode ReceiveOnly = {WireSupport::ReceiveOnly, nullptr};

constexpr WireCode ToWireCode(const WireLayout& layout)
{
    return {WireSupport::Payload, &layout};
}
constexpr WireCode ToWireCode(const WireCode& code)
{
    return code;
}

#define QZ_WIRE_ROW(code, name, network, wire, ...) ToWireCode(wire),
constexpr WireCode kCodes[] = {QZ_EVENT_TABLE(QZ_WIRE_ROW)};
#undef QZ_WIRE_ROW
static_assert(std::size(kCodes) == kLastEventType + 1);

} // namespace

const WireCode& GetWireCode(int32_t code)
{
    if (code < 0 || code > kLastEventType)
        return Unsupported;
    return kCodes[code];
}
