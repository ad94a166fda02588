// The payload of every event code on the wire: the fields of its record in wire order.
#include "events/wire_layout.h"

#include "events/event_type.h"

#include <iterator>

namespace {

constexpr WireField kAccountEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kAccountEventData = {"CQZAccountEventData", 28, kAccountEventDataFields, static_cast<uint16_t>(std::size(kAccountEventDataFields)), nullptr};

constexpr WireField kActivateBuildingTypeDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kActivateBuildingTypeData = {"CQZActivateBuildingTypeData", 24, kActivateBuildingTypeDataFields, static_cast<uint16_t>(std::size(kActivateBuildingTypeDataFields)), nullptr};

constexpr WireField kActivateDivisionTypeDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
    {25, 25, WireKind::Flag, 0},
};
constexpr WireLayout kActivateDivisionTypeData = {"CQZActivateDivisionTypeData", 28, kActivateDivisionTypeDataFields, static_cast<uint16_t>(std::size(kActivateDivisionTypeDataFields)), nullptr};

constexpr WireField kActivateLeaderEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
};
constexpr WireLayout kActivateLeaderEventData = {"CQZActivateLeaderEventData", 36, kActivateLeaderEventDataFields, static_cast<uint16_t>(std::size(kActivateLeaderEventDataFields)), nullptr};

constexpr WireField kAddDivisionEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Int32, 0},
};
constexpr WireLayout kAddDivisionEventData = {"CQZAddDivisionEventData", 40, kAddDivisionEventDataFields, static_cast<uint16_t>(std::size(kAddDivisionEventDataFields)), nullptr};

constexpr WireField kAllianceEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Flag, 0},
};
constexpr WireLayout kAllianceEventData = {"CQZAllianceEventData", 40, kAllianceEventDataFields, static_cast<uint16_t>(std::size(kAllianceEventDataFields)), nullptr};
// Codes 188 and 206 are sent from an alliance-creation record, whose first fields these are.
constexpr WireLayout kAllianceFromCreation = {
    "CQZAllianceEventData",
    40,
    kAllianceEventDataFields,
    static_cast<uint16_t>(std::size(kAllianceEventDataFields)),
    nullptr,
    56};

constexpr WireField kAnnexationEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kAnnexationEventData = {"CQZAnnexationEventData", 32, kAnnexationEventDataFields, static_cast<uint16_t>(std::size(kAnnexationEventDataFields)), nullptr};

constexpr WireField kBattleLostEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int16, 0},
};
constexpr WireLayout kBattleLostEventData = {"CQZBattleLostEventData", 28, kBattleLostEventDataFields, static_cast<uint16_t>(std::size(kBattleLostEventDataFields)), nullptr};

constexpr WireField kBattleWonEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireList kBattleWonEventDataList = {24, 28, 4, 1, WireKind::Int32, "Trash in list of CQZBattleWonEventData\n"};
constexpr WireLayout kBattleWonEventData = {"CQZBattleWonEventData", 32, kBattleWonEventDataFields, static_cast<uint16_t>(std::size(kBattleWonEventDataFields)), &kBattleWonEventDataList};

constexpr WireField kBoolDataFields[] = {
    {20, 20, WireKind::Flag, 0},
};
constexpr WireLayout kBoolData = {"CQZBoolData", 24, kBoolDataFields, static_cast<uint16_t>(std::size(kBoolDataFields)), nullptr};

constexpr WireField kBoostEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kBoostEventData = {"CQZBoostEventData", 32, kBoostEventDataFields, static_cast<uint16_t>(std::size(kBoostEventDataFields)), nullptr};

constexpr WireField kBootUpEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kBootUpEventData = {"CQZBootUpEventData", 24, kBootUpEventDataFields, static_cast<uint16_t>(std::size(kBootUpEventDataFields)), nullptr};

constexpr WireField kBuildArmyEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Date, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Date, 0},
    {52, 52, WireKind::Identity, 0},
    {60, 60, WireKind::Identity, 0},
    {68, 68, WireKind::Identity, 0},
};
constexpr WireLayout kBuildArmyEventData = {"CQZBuildArmyEventData", 76, kBuildArmyEventDataFields, static_cast<uint16_t>(std::size(kBuildArmyEventDataFields)), nullptr};

constexpr WireField kBuildEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Date, 0},
    {36, 36, WireKind::Identity, 0},
};
constexpr WireLayout kBuildEventData = {"CQZBuildEventData", 44, kBuildEventDataFields, static_cast<uint16_t>(std::size(kBuildEventDataFields)), nullptr};

constexpr WireField kBuildFleetEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Date, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Date, 0},
    {52, 52, WireKind::Identity, 0},
    {60, 60, WireKind::Identity, 0},
    {68, 68, WireKind::Identity, 0},
};
constexpr WireLayout kBuildFleetEventData = {"CQZBuildFleetEventData", 76, kBuildFleetEventDataFields, static_cast<uint16_t>(std::size(kBuildFleetEventDataFields)), nullptr};

constexpr WireField kBuildingEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Flag, 0},
};
constexpr WireLayout kBuildingEventData = {"CQZBuildingEventData", 40, kBuildingEventDataFields, static_cast<uint16_t>(std::size(kBuildingEventDataFields)), nullptr};

constexpr WireField kCOTDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kCOTData = {"CQZCOTData", 24, kCOTDataFields, static_cast<uint16_t>(std::size(kCOTDataFields)), nullptr};

constexpr WireField kChangeModifierEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Date, 0},
};
constexpr WireLayout kChangeModifierEventData = {"CQZChangeModifierEventData", 32, kChangeModifierEventDataFields, static_cast<uint16_t>(std::size(kChangeModifierEventDataFields)), nullptr};

constexpr WireField kChangePopIncomeEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kChangePopIncomeEventData = {"CQZChangePopIncomeEventData", 24, kChangePopIncomeEventDataFields, static_cast<uint16_t>(std::size(kChangePopIncomeEventDataFields)), nullptr};

constexpr WireField kChatEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireList kChatEventDataList = {24, 26, 1, 1, WireKind::Byte, "Trash in list of APPMSG_CHATSTRING\n"};
constexpr WireLayout kChatEventData = {"CQZChatEventData", 28, kChatEventDataFields, static_cast<uint16_t>(std::size(kChatEventDataFields)), &kChatEventDataList};

constexpr WireField kCivilWarEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kCivilWarEventData = {"CQZCivilWarEventData", 24, kCivilWarEventDataFields, static_cast<uint16_t>(std::size(kCivilWarEventDataFields)), nullptr};

constexpr WireField kCivilWarSplitEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kCivilWarSplitEventData = {"CQZCivilWarSplitEventData", 24, kCivilWarSplitEventDataFields, static_cast<uint16_t>(std::size(kCivilWarSplitEventDataFields)), nullptr};

constexpr WireField kColonyEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kColonyEventData = {"CQZColonyEventData", 32, kColonyEventDataFields, static_cast<uint16_t>(std::size(kColonyEventDataFields)), nullptr};

constexpr WireField kCombatEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Date, 0},
};
constexpr WireLayout kCombatEventData = {"CQZCombatEventData", 40, kCombatEventDataFields, static_cast<uint16_t>(std::size(kCombatEventDataFields)), nullptr};

constexpr WireField kCombatUnitEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Flag, 0},
};
constexpr WireLayout kCombatUnitEventData = {"CQZCombatUnitEventData", 40, kCombatUnitEventDataFields, static_cast<uint16_t>(std::size(kCombatUnitEventDataFields)), nullptr};

constexpr WireField kConstructionSpriteEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kConstructionSpriteEventData = {"CQZConstructionSpriteEventData", 32, kConstructionSpriteEventDataFields, static_cast<uint16_t>(std::size(kConstructionSpriteEventDataFields)), nullptr};

constexpr WireField kConvertSpecificPopEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Flag, 0},
};
constexpr WireLayout kConvertSpecificPopEventData = {"CQZConvertSpecificPopEventData", 44, kConvertSpecificPopEventDataFields, static_cast<uint16_t>(std::size(kConvertSpecificPopEventDataFields)), nullptr};

constexpr WireField kConvoyEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kConvoyEventData = {"CQZConvoyEventData", 32, kConvoyEventDataFields, static_cast<uint16_t>(std::size(kConvoyEventDataFields)), nullptr};

constexpr WireField kCountryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
};
constexpr WireLayout kCountryEventData = {"CQZCountryEventData", 28, kCountryEventDataFields, static_cast<uint16_t>(std::size(kCountryEventDataFields)), nullptr};

constexpr WireField kCountryIDEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
};
constexpr WireLayout kCountryIDEventData = {"CQZCountryIDEventData", 28, kCountryIDEventDataFields, static_cast<uint16_t>(std::size(kCountryIDEventDataFields)), nullptr};

constexpr WireField kCreateAllianceEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Flag, 0},
    {40, 40, WireKind::Date, 0},
    {48, 48, WireKind::Flag, 0},
    {52, 52, WireKind::Int32, 0},
};
constexpr WireLayout kCreateAllianceEventData = {"CQZCreateAllianceEventData", 56, kCreateAllianceEventDataFields, static_cast<uint16_t>(std::size(kCreateAllianceEventDataFields)), nullptr};

constexpr WireField kCreateArmyOnFleetEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Date, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Identity, 0},
    {52, 52, WireKind::Identity, 0},
    {60, 60, WireKind::Identity, 0},
};
constexpr WireLayout kCreateArmyOnFleetEventData = {"CQZCreateArmyOnFleetEventData", 68, kCreateArmyOnFleetEventDataFields, static_cast<uint16_t>(std::size(kCreateArmyOnFleetEventDataFields)), nullptr};

constexpr WireField kCreateCountryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
    {29, 29, WireKind::Flag, 0},
};
constexpr WireList kCreateCountryEventDataList = {32, 36, 4, 1, WireKind::Int32, nullptr};
constexpr WireLayout kCreateCountryEventData = {"CQZCreateCountryEventData", 40, kCreateCountryEventDataFields, static_cast<uint16_t>(std::size(kCreateCountryEventDataFields)), &kCreateCountryEventDataList};

constexpr WireField kCreateFortressUnitEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Identity, 0},
    {40, 40, WireKind::Identity, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
};
constexpr WireLayout kCreateFortressUnitEventData = {"CQZCreateFortressUnitEventData", 60, kCreateFortressUnitEventDataFields, static_cast<uint16_t>(std::size(kCreateFortressUnitEventDataFields)), nullptr};

constexpr WireField kCreateLeaderEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Identity, 0},
    {40, 40, WireKind::Text, 64},
    {104, 104, WireKind::Date, 0},
    {112, 112, WireKind::Date, 0},
};
constexpr WireLayout kCreateLeaderEventData = {"CQZCreateLeaderEventData", 120, kCreateLeaderEventDataFields, static_cast<uint16_t>(std::size(kCreateLeaderEventDataFields)), nullptr};

constexpr WireField kCreateMonarchEventDataFields[] = {
    {20, 20, WireKind::Byte, 0},
    {21, 21, WireKind::Byte, 0},
    {22, 22, WireKind::Byte, 0},
    {23, 23, WireKind::Byte, 0},
    {24, 24, WireKind::Byte, 0},
    {25, 25, WireKind::Byte, 0},
    {26, 26, WireKind::Byte, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Identity, 0},
    {40, 40, WireKind::Text, 32},
    {72, 72, WireKind::Date, 0},
    {80, 80, WireKind::Date, 0},
    {88, 88, WireKind::Byte, 0},
    {89, 89, WireKind::Byte, 0},
    {90, 90, WireKind::Byte, 0},
};
constexpr WireLayout kCreateMonarchEventData = {"CQZCreateMonarchEventData", 92, kCreateMonarchEventDataFields, static_cast<uint16_t>(std::size(kCreateMonarchEventDataFields)), nullptr};

constexpr WireField kCreatePeaceOfferEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Identity, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {58, 58, WireKind::Flag, 0},
    {52, 52, WireKind::Int32, 0},
    {68, 68, WireKind::Int32, 0},
    {60, 60, WireKind::Int32, 0},
    {64, 64, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {72, 72, WireKind::Int32, 0},
    {56, 56, WireKind::Flag, 0},
    {57, 57, WireKind::Flag, 0},
    {76, 76, WireKind::Flag, 0},
    {77, 77, WireKind::Flag, 0},
    {78, 78, WireKind::Flag, 0},
    {79, 79, WireKind::Flag, 0},
    {80, 80, WireKind::Flag, 0},
    {81, 81, WireKind::Flag, 0},
    {82, 82, WireKind::Flag, 0},
    {83, 83, WireKind::Flag, 0},
};
constexpr WireList kCreatePeaceOfferEventDataList = {84, 88, 8, 2, WireKind::Int32, nullptr};
constexpr WireLayout kCreatePeaceOfferEventData = {"CQZCreatePeaceOfferEventData", 96, kCreatePeaceOfferEventDataFields, static_cast<uint16_t>(std::size(kCreatePeaceOfferEventDataFields)), &kCreatePeaceOfferEventDataList};

constexpr WireField kCreditPercentageEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
};
constexpr WireLayout kCreditPercentageEventData = {"CQZCreditPercentageEventData", 40, kCreditPercentageEventDataFields, static_cast<uint16_t>(std::size(kCreditPercentageEventDataFields)), nullptr};

constexpr WireField kDeactivateTechDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kDeactivateTechData = {"CQZDeactivateTechData", 24, kDeactivateTechDataFields, static_cast<uint16_t>(std::size(kDeactivateTechDataFields)), nullptr};

constexpr WireField kDeployDevelopmentEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Identity, 0},
    {52, 52, WireKind::Int32, 0},
};
constexpr WireLayout kDeployDevelopmentEventData = {"CQZDeployDevelopmentEventData", 56, kDeployDevelopmentEventDataFields, static_cast<uint16_t>(std::size(kDeployDevelopmentEventDataFields)), nullptr};

constexpr WireField kDetoriateWarscoreEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kDetoriateWarscoreEventData = {"CQZDetoriateWarscoreEventData", 24, kDetoriateWarscoreEventDataFields, static_cast<uint16_t>(std::size(kDetoriateWarscoreEventDataFields)), nullptr};

constexpr WireField kDevelopmentEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Date, 0},
    {64, 64, WireKind::Text, 64},
    {128, 128, WireKind::Int32, 0},
};
constexpr WireLayout kDevelopmentEventData = {"CQZDevelopmentEventData", 132, kDevelopmentEventDataFields, static_cast<uint16_t>(std::size(kDevelopmentEventDataFields)), nullptr};

constexpr WireField kDiplomaticEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {64, 64, WireKind::Int32, 0},
    {84, 84, WireKind::Int32, 0},
    {104, 104, WireKind::Int32, 0},
    {124, 124, WireKind::Int32, 0},
    {144, 144, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {68, 68, WireKind::Int32, 0},
    {88, 88, WireKind::Int32, 0},
    {108, 108, WireKind::Int32, 0},
    {128, 128, WireKind::Int32, 0},
    {148, 148, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {72, 72, WireKind::Int32, 0},
    {92, 92, WireKind::Int32, 0},
    {112, 112, WireKind::Int32, 0},
    {132, 132, WireKind::Int32, 0},
    {152, 152, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
    {76, 76, WireKind::Int32, 0},
    {96, 96, WireKind::Int32, 0},
    {116, 116, WireKind::Int32, 0},
    {136, 136, WireKind::Int32, 0},
    {156, 156, WireKind::Int32, 0},
    {60, 60, WireKind::Int32, 0},
    {80, 80, WireKind::Int32, 0},
    {100, 100, WireKind::Int32, 0},
    {120, 120, WireKind::Int32, 0},
    {140, 140, WireKind::Int32, 0},
    {160, 160, WireKind::Int32, 0},
    {164, 164, WireKind::Int32, 0},
    {168, 168, WireKind::Int32, 0},
};
constexpr WireLayout kDiplomaticEventData = {"CQZDiplomaticEventData", 172, kDiplomaticEventDataFields, static_cast<uint16_t>(std::size(kDiplomaticEventDataFields)), nullptr};

constexpr WireField kDivisionEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
    {60, 60, WireKind::Identity, 0},
    {68, 68, WireKind::Flag, 0},
};
constexpr WireLayout kDivisionEventData = {"CQZDivisionEventData", 72, kDivisionEventDataFields, static_cast<uint16_t>(std::size(kDivisionEventDataFields)), nullptr};

constexpr WireField kDivisionLossesEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
    {80, 60, WireKind::Identity, 0},
    {68, 68, WireKind::Flag, 0},
    {72, 72, WireKind::Int32, 0},
    {76, 76, WireKind::Int32, 0},
    {80, 80, WireKind::Identity, 0},
    {88, 88, WireKind::Int32, 0},
};
constexpr WireLayout kDivisionLossesEventData = {"CQZDivisionLossesEventData", 92, kDivisionLossesEventDataFields, static_cast<uint16_t>(std::size(kDivisionLossesEventDataFields)), nullptr};

constexpr WireField kEconomicBoomEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kEconomicBoomEventData = {"CQZEconomicBoomEventData", 24, kEconomicBoomEventDataFields, static_cast<uint16_t>(std::size(kEconomicBoomEventDataFields)), nullptr};

constexpr WireField kEfficiencyDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kEfficiencyData = {"CQZEfficiencyData", 24, kEfficiencyDataFields, static_cast<uint16_t>(std::size(kEfficiencyDataFields)), nullptr};

constexpr WireField kFlagEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kFlagEventData = {"CQZFlagEventData", 28, kFlagEventDataFields, static_cast<uint16_t>(std::size(kFlagEventDataFields)), nullptr};

constexpr WireField kFlagNameEventDataFields[] = {
    {20, 20, WireKind::Text, 64},
};
constexpr WireLayout kFlagNameEventData = {"CQZFlagNameEventData", 84, kFlagNameEventDataFields, static_cast<uint16_t>(std::size(kFlagNameEventDataFields)), nullptr};

constexpr WireField kFloatEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kFloatEventData = {"CQZFloatEventData", 24, kFloatEventDataFields, static_cast<uint16_t>(std::size(kFloatEventDataFields)), nullptr};

constexpr WireField kFortEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kFortEventData = {"CQZFortEventData", 28, kFortEventDataFields, static_cast<uint16_t>(std::size(kFortEventDataFields)), nullptr};

constexpr WireField kFortressEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kFortressEventData = {"CQZFortressEventData", 28, kFortressEventDataFields, static_cast<uint16_t>(std::size(kFortressEventDataFields)), nullptr};

constexpr WireField kGameEventEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Int32, 0},
};
constexpr WireLayout kGameEventEventData = {"CQZGameEventEventData", 40, kGameEventEventDataFields, static_cast<uint16_t>(std::size(kGameEventEventDataFields)), nullptr};

constexpr WireField kGetTechEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kGetTechEventData = {"CQZGetTechEventData", 36, kGetTechEventDataFields, static_cast<uint16_t>(std::size(kGetTechEventDataFields)), nullptr};

constexpr WireField kGiftEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kGiftEventData = {"CQZGiftEventData", 28, kGiftEventDataFields, static_cast<uint16_t>(std::size(kGiftEventDataFields)), nullptr};

constexpr WireField kGoodsEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kGoodsEventData = {"CQZGoodsEventData", 28, kGoodsEventDataFields, static_cast<uint16_t>(std::size(kGoodsEventDataFields)), nullptr};

constexpr WireField kHonorAllianceEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Identity, 0},
    {40, 40, WireKind::Identity, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
};
constexpr WireLayout kHonorAllianceEventData = {"CQZHonorAllianceEventData", 56, kHonorAllianceEventDataFields, static_cast<uint16_t>(std::size(kHonorAllianceEventDataFields)), nullptr};

constexpr WireField kIdentityEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
};
constexpr WireLayout kIdentityEventData = {"CQZIdentityEventData", 28, kIdentityEventDataFields, static_cast<uint16_t>(std::size(kIdentityEventDataFields)), nullptr};

constexpr WireField kIncreaseMinimumColonizationLifeRatingDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
};
constexpr WireLayout kIncreaseMinimumColonizationLifeRatingData = {"CQZIncreaseMinimumColonizationLifeRatingData", 32, kIncreaseMinimumColonizationLifeRatingDataFields, static_cast<uint16_t>(std::size(kIncreaseMinimumColonizationLifeRatingDataFields)), nullptr};

constexpr WireField kIndustryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kIndustryEventData = {"CQZIndustryEventData", 28, kIndustryEventDataFields, static_cast<uint16_t>(std::size(kIndustryEventDataFields)), nullptr};

constexpr WireField kInflationEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kInflationEventData = {"CQZInflationEventData", 24, kInflationEventDataFields, static_cast<uint16_t>(std::size(kInflationEventDataFields)), nullptr};

constexpr WireField kInfrastructureEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kInfrastructureEventData = {"CQZInfrastructureEventData", 28, kInfrastructureEventDataFields, static_cast<uint16_t>(std::size(kInfrastructureEventDataFields)), nullptr};

constexpr WireField kInitPacketDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kInitPacketData = {"CQZInitPacketData", 28, kInitPacketDataFields, static_cast<uint16_t>(std::size(kInitPacketDataFields)), nullptr};

constexpr WireField kIntBoolBoolDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
    {25, 25, WireKind::Flag, 0},
};
constexpr WireLayout kIntBoolBoolData = {"CQZIntBoolBoolData", 28, kIntBoolBoolDataFields, static_cast<uint16_t>(std::size(kIntBoolBoolDataFields)), nullptr};

constexpr WireField kIntBoolDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
};
constexpr WireLayout kIntBoolData = {"CQZIntBoolData", 28, kIntBoolDataFields, static_cast<uint16_t>(std::size(kIntBoolDataFields)), nullptr};

constexpr WireField kIntDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kIntData = {"CQZIntData", 24, kIntDataFields, static_cast<uint16_t>(std::size(kIntDataFields)), nullptr};

constexpr WireField kIntFloatEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kIntFloatEventData = {"CQZIntFloatEventData", 32, kIntFloatEventDataFields, static_cast<uint16_t>(std::size(kIntFloatEventDataFields)), nullptr};

constexpr WireField kInvestmentEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
};
constexpr WireLayout kInvestmentEventData = {"CQZInvestmentEventData", 40, kInvestmentEventDataFields, static_cast<uint16_t>(std::size(kInvestmentEventDataFields)), nullptr};

constexpr WireField kKillDivisionEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kKillDivisionEventData = {"CQZKillDivisionEventData", 32, kKillDivisionEventDataFields, static_cast<uint16_t>(std::size(kKillDivisionEventDataFields)), nullptr};

constexpr WireField kLeaderEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
};
constexpr WireLayout kLeaderEventData = {"CQZLeaderEventData", 28, kLeaderEventDataFields, static_cast<uint16_t>(std::size(kLeaderEventDataFields)), nullptr};

constexpr WireField kLeaderValueEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kLeaderValueEventData = {"CQZLeaderValueEventData", 32, kLeaderValueEventDataFields, static_cast<uint16_t>(std::size(kLeaderValueEventDataFields)), nullptr};

constexpr WireField kLeaveWarEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
};
constexpr WireLayout kLeaveWarEventData = {"CQZLeaveWarEventData", 28, kLeaveWarEventDataFields, static_cast<uint16_t>(std::size(kLeaveWarEventDataFields)), nullptr};

constexpr WireField kLevelEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kLevelEventData = {"CQZLevelEventData", 24, kLevelEventDataFields, static_cast<uint16_t>(std::size(kLevelEventDataFields)), nullptr};

constexpr WireField kLoanEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kLoanEventData = {"CQZLoanEventData", 28, kLoanEventDataFields, static_cast<uint16_t>(std::size(kLoanEventDataFields)), nullptr};

constexpr WireField kMaintenanceEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kMaintenanceEventData = {"CQZMaintenanceEventData", 32, kMaintenanceEventDataFields, static_cast<uint16_t>(std::size(kMaintenanceEventDataFields)), nullptr};

constexpr WireField kMonarchEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kMonarchEventData = {"CQZMonarchEventData", 32, kMonarchEventDataFields, static_cast<uint16_t>(std::size(kMonarchEventDataFields)), nullptr};

constexpr WireField kMonarchNameEventDataFields[] = {
    {20, 20, WireKind::Text, 64},
};
constexpr WireLayout kMonarchNameEventData = {"CQZMonarchNameEventData", 84, kMonarchNameEventDataFields, static_cast<uint16_t>(std::size(kMonarchNameEventDataFields)), nullptr};

constexpr WireField kMoneyEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kMoneyEventData = {"CQZMoneyEventData", 24, kMoneyEventDataFields, static_cast<uint16_t>(std::size(kMoneyEventDataFields)), nullptr};

constexpr WireField kNewModelDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kNewModelData = {"CQZNewModelData", 28, kNewModelDataFields, static_cast<uint16_t>(std::size(kNewModelDataFields)), nullptr};

constexpr WireList kOptionsEventDataList = {20, 22, 1, 1, WireKind::Flag, nullptr};
constexpr WireLayout kOptionsEventData = {"CQZOptionsEventData", 24, nullptr, 0, &kOptionsEventDataList};

constexpr WireField kPacketDataFields[] = {
    {20, 20, WireKind::Raw, 2048},
    {2068, 2068, WireKind::Int32, 0},
    {2072, 2072, WireKind::Int32, 0},
};
constexpr WireLayout kPacketData = {"CQZPacketData", 2076, kPacketDataFields, static_cast<uint16_t>(std::size(kPacketDataFields)), nullptr};

constexpr WireField kPatrolEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kPatrolEventData = {"CQZPatrolEventData", 32, kPatrolEventDataFields, static_cast<uint16_t>(std::size(kPatrolEventDataFields)), nullptr};

constexpr WireField kPauseEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kPauseEventData = {"CQZPauseEventData", 24, kPauseEventDataFields, static_cast<uint16_t>(std::size(kPauseEventDataFields)), nullptr};

constexpr WireField kPeaceOfferEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kPeaceOfferEventData = {"CQZPeaceOfferEventData", 36, kPeaceOfferEventDataFields, static_cast<uint16_t>(std::size(kPeaceOfferEventDataFields)), nullptr};

constexpr WireField kPopCategoryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kPopCategoryEventData = {"CQZPopCategoryEventData", 28, kPopCategoryEventDataFields, static_cast<uint16_t>(std::size(kPopCategoryEventDataFields)), nullptr};

constexpr WireField kPopComplexEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
};
constexpr WireLayout kPopComplexEventData = {"CQZPopComplexEventData", 44, kPopComplexEventDataFields, static_cast<uint16_t>(std::size(kPopComplexEventDataFields)), nullptr};

constexpr WireField kPopEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
};
constexpr WireLayout kPopEventData = {"CQZPopEventData", 36, kPopEventDataFields, static_cast<uint16_t>(std::size(kPopEventDataFields)), nullptr};

constexpr WireField kPopIdeologyEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kPopIdeologyEventData = {"CQZPopIdeologyEventData", 28, kPopIdeologyEventDataFields, static_cast<uint16_t>(std::size(kPopIdeologyEventDataFields)), nullptr};

constexpr WireField kPortTakeoverEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kPortTakeoverEventData = {"CQZPortTakeoverEventData", 32, kPortTakeoverEventDataFields, static_cast<uint16_t>(std::size(kPortTakeoverEventDataFields)), nullptr};

constexpr WireField kPriceEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
    {60, 60, WireKind::Int32, 0},
    {64, 64, WireKind::Int32, 0},
    {68, 68, WireKind::Int32, 0},
    {72, 72, WireKind::Int32, 0},
    {76, 76, WireKind::Int32, 0},
    {80, 80, WireKind::Int32, 0},
    {84, 84, WireKind::Int32, 0},
    {88, 88, WireKind::Int32, 0},
    {92, 92, WireKind::Int32, 0},
    {96, 96, WireKind::Int32, 0},
    {100, 100, WireKind::Int32, 0},
    {104, 104, WireKind::Int32, 0},
    {108, 108, WireKind::Int32, 0},
    {112, 112, WireKind::Int32, 0},
    {116, 116, WireKind::Int32, 0},
    {120, 120, WireKind::Int32, 0},
    {124, 124, WireKind::Int32, 0},
    {128, 128, WireKind::Int32, 0},
    {132, 132, WireKind::Int32, 0},
    {136, 136, WireKind::Int32, 0},
    {140, 140, WireKind::Int32, 0},
    {144, 144, WireKind::Int32, 0},
    {148, 148, WireKind::Int32, 0},
    {152, 152, WireKind::Int32, 0},
    {156, 156, WireKind::Int32, 0},
    {160, 160, WireKind::Int32, 0},
    {164, 164, WireKind::Int32, 0},
    {168, 168, WireKind::Int32, 0},
    {172, 172, WireKind::Int32, 0},
    {176, 176, WireKind::Int32, 0},
    {180, 180, WireKind::Int32, 0},
    {184, 184, WireKind::Int32, 0},
    {188, 188, WireKind::Int32, 0},
    {192, 192, WireKind::Int32, 0},
    {196, 196, WireKind::Int32, 0},
    {200, 200, WireKind::Int32, 0},
    {204, 204, WireKind::Int32, 0},
    {208, 208, WireKind::Int32, 0},
    {212, 212, WireKind::Int32, 0},
    {216, 216, WireKind::Int32, 0},
    {220, 220, WireKind::Int32, 0},
    {224, 224, WireKind::Int32, 0},
    {228, 228, WireKind::Int32, 0},
    {232, 232, WireKind::Int32, 0},
    {236, 236, WireKind::Int32, 0},
};
constexpr WireLayout kPriceEventData = {"CQZPriceEventData", 240, kPriceEventDataFields, static_cast<uint16_t>(std::size(kPriceEventDataFields)), nullptr};

constexpr WireField kProductionModifierDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kProductionModifierData = {"CQZProductionModifierData", 28, kProductionModifierDataFields, static_cast<uint16_t>(std::size(kProductionModifierDataFields)), nullptr};

constexpr WireField kProjectEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
};
constexpr WireLayout kProjectEventData = {"CQZProjectEventData", 36, kProjectEventDataFields, static_cast<uint16_t>(std::size(kProjectEventDataFields)), nullptr};

constexpr WireField kProvEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kProvEventData = {"CQZProvEventData", 24, kProvEventDataFields, static_cast<uint16_t>(std::size(kProvEventDataFields)), nullptr};

constexpr WireField kProvinceIncomeDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kProvinceIncomeData = {"CQZProvinceIncomeData", 24, kProvinceIncomeDataFields, static_cast<uint16_t>(std::size(kProvinceIncomeDataFields)), nullptr};

constexpr WireField kProvinceKeypointsDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kProvinceKeypointsData = {"CQZProvinceKeypointsData", 28, kProvinceKeypointsDataFields, static_cast<uint16_t>(std::size(kProvinceKeypointsDataFields)), nullptr};

constexpr WireField kProvinceProjectEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Flag, 0},
};
constexpr WireLayout kProvinceProjectEventData = {"CQZProvinceProjectEventData", 40, kProvinceProjectEventDataFields, static_cast<uint16_t>(std::size(kProvinceProjectEventDataFields)), nullptr};

constexpr WireField kReinforceDivisionEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kReinforceDivisionEventData = {"CQZReinforceDivisionEventData", 32, kReinforceDivisionEventDataFields, static_cast<uint16_t>(std::size(kReinforceDivisionEventDataFields)), nullptr};

constexpr WireField kRelationEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kRelationEventData = {"CQZRelationEventData", 36, kRelationEventDataFields, static_cast<uint16_t>(std::size(kRelationEventDataFields)), nullptr};

constexpr WireField kRemovePlayerEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kRemovePlayerEventData = {"CQZRemovePlayerEventData", 24, kRemovePlayerEventDataFields, static_cast<uint16_t>(std::size(kRemovePlayerEventDataFields)), nullptr};

constexpr WireField kRenameObjectEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Text, 64},
};
constexpr WireLayout kRenameObjectEventData = {"CQZRenameObjectEventData", 92, kRenameObjectEventDataFields, static_cast<uint16_t>(std::size(kRenameObjectEventDataFields)), nullptr};

constexpr WireField kRequestLeaderEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
};
constexpr WireLayout kRequestLeaderEventData = {"CQZRequestLeaderEventData", 32, kRequestLeaderEventDataFields, static_cast<uint16_t>(std::size(kRequestLeaderEventDataFields)), nullptr};

constexpr WireField kRequestReplacementLeaderEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Identity, 0},
    {32, 32, WireKind::Identity, 0},
};
constexpr WireLayout kRequestReplacementLeaderEventData = {"CQZRequestReplacementLeaderEventData", 40, kRequestReplacementLeaderEventDataFields, static_cast<uint16_t>(std::size(kRequestReplacementLeaderEventDataFields)), nullptr};

constexpr WireField kRequestSplitWarEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kRequestSplitWarEventData = {"CQZRequestSplitWarEventData", 36, kRequestSplitWarEventDataFields, static_cast<uint16_t>(std::size(kRequestSplitWarEventDataFields)), nullptr};

constexpr WireField kResearchModifierDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kResearchModifierData = {"CQZResearchModifierData", 28, kResearchModifierDataFields, static_cast<uint16_t>(std::size(kResearchModifierDataFields)), nullptr};

constexpr WireField kResourceDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Flag, 0},
};
constexpr WireLayout kResourceData = {"CQZResourceData", 28, kResourceDataFields, static_cast<uint16_t>(std::size(kResourceDataFields)), nullptr};

constexpr WireField kRetreatEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Flag, 0},
};
constexpr WireLayout kRetreatEventData = {"CQZRetreatEventData", 36, kRetreatEventDataFields, static_cast<uint16_t>(std::size(kRetreatEventDataFields)), nullptr};

constexpr WireField kRetreatMoraleEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kRetreatMoraleEventData = {"CQZRetreatMoraleEventData", 24, kRetreatMoraleEventDataFields, static_cast<uint16_t>(std::size(kRetreatMoraleEventDataFields)), nullptr};

constexpr WireField kSendPlayerEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Text, 64},
    {96, 96, WireKind::Int32, 0},
    {100, 100, WireKind::Int32, 0},
    {104, 104, WireKind::Int32, 0},
};
constexpr WireLayout kSendPlayerEventData = {"CQZSendPlayerEventData", 108, kSendPlayerEventDataFields, static_cast<uint16_t>(std::size(kSendPlayerEventDataFields)), nullptr};

constexpr WireField kSetAllowedToSendDateEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Date, 0},
};
constexpr WireLayout kSetAllowedToSendDateEventData = {"CQZSetAllowedToSendDateEventData", 32, kSetAllowedToSendDateEventDataFields, static_cast<uint16_t>(std::size(kSetAllowedToSendDateEventDataFields)), nullptr};

constexpr WireField kSetCountryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kSetCountryEventData = {"CQZSetCountryEventData", 32, kSetCountryEventDataFields, static_cast<uint16_t>(std::size(kSetCountryEventDataFields)), nullptr};

constexpr WireField kSetOptionsEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Int32, 0},
    {56, 56, WireKind::Int32, 0},
    {60, 60, WireKind::Int32, 0},
    {64, 64, WireKind::Int32, 0},
    {68, 68, WireKind::Int32, 0},
    {72, 72, WireKind::Int32, 0},
    {76, 76, WireKind::Int32, 0},
    {80, 80, WireKind::Int32, 0},
    {84, 84, WireKind::Byte, 0},
    {85, 85, WireKind::Byte, 0},
    {86, 86, WireKind::Byte, 0},
    {87, 87, WireKind::Byte, 0},
    {88, 88, WireKind::Byte, 0},
    {89, 89, WireKind::Byte, 0},
    {90, 90, WireKind::Byte, 0},
    {91, 91, WireKind::Byte, 0},
    {92, 92, WireKind::Byte, 0},
    {93, 93, WireKind::Byte, 0},
    {94, 94, WireKind::Byte, 0},
    {95, 95, WireKind::Byte, 0},
    {96, 96, WireKind::Byte, 0},
    {97, 97, WireKind::Byte, 0},
    {98, 98, WireKind::Byte, 0},
    {99, 99, WireKind::Byte, 0},
    {100, 100, WireKind::Byte, 0},
    {101, 101, WireKind::Byte, 0},
    {102, 102, WireKind::Byte, 0},
    {103, 103, WireKind::Byte, 0},
    {104, 104, WireKind::Byte, 0},
    {105, 105, WireKind::Byte, 0},
    {106, 106, WireKind::Byte, 0},
    {107, 107, WireKind::Byte, 0},
    {108, 108, WireKind::Byte, 0},
    {109, 109, WireKind::Byte, 0},
    {110, 110, WireKind::Byte, 0},
    {111, 111, WireKind::Byte, 0},
    {112, 112, WireKind::Byte, 0},
    {113, 113, WireKind::Byte, 0},
    {114, 114, WireKind::Byte, 0},
    {115, 115, WireKind::Byte, 0},
    {116, 116, WireKind::Byte, 0},
    {117, 117, WireKind::Byte, 0},
    {118, 118, WireKind::Byte, 0},
    {119, 119, WireKind::Byte, 0},
    {120, 120, WireKind::Byte, 0},
    {121, 121, WireKind::Byte, 0},
    {122, 122, WireKind::Byte, 0},
    {123, 123, WireKind::Byte, 0},
    {124, 124, WireKind::Byte, 0},
    {125, 125, WireKind::Byte, 0},
    {126, 126, WireKind::Byte, 0},
    {127, 127, WireKind::Byte, 0},
    {128, 128, WireKind::Byte, 0},
    {129, 129, WireKind::Byte, 0},
    {130, 130, WireKind::Byte, 0},
    {131, 131, WireKind::Byte, 0},
    {132, 132, WireKind::Byte, 0},
};
constexpr WireLayout kSetOptionsEventData = {"CQZSetOptionsEventData", 136, kSetOptionsEventDataFields, static_cast<uint16_t>(std::size(kSetOptionsEventDataFields)), nullptr};

constexpr WireField kSetScenarioEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Text, 128},
    {152, 152, WireKind::Int32, 0},
    {156, 156, WireKind::Int32, 0},
};
constexpr WireLayout kSetScenarioEventData = {"CQZSetScenarioEventData", 160, kSetScenarioEventDataFields, static_cast<uint16_t>(std::size(kSetScenarioEventDataFields)), nullptr};

constexpr WireField kSiegeResultEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kSiegeResultEventData = {"CQZSiegeResultEventData", 36, kSiegeResultEventDataFields, static_cast<uint16_t>(std::size(kSiegeResultEventDataFields)), nullptr};

constexpr WireField kSplitPopEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
};
constexpr WireLayout kSplitPopEventData = {"CQZSplitPopEventData", 36, kSplitPopEventDataFields, static_cast<uint16_t>(std::size(kSplitPopEventDataFields)), nullptr};

constexpr WireField kSplitWarEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Identity, 0},
    {52, 52, WireKind::Identity, 0},
    {60, 60, WireKind::Identity, 0},
    {68, 68, WireKind::Identity, 0},
    {76, 76, WireKind::Int32, 0},
    {80, 80, WireKind::Int32, 0},
};
constexpr WireLayout kSplitWarEventData = {"CQZSplitWarEventData", 84, kSplitWarEventDataFields, static_cast<uint16_t>(std::size(kSplitWarEventDataFields)), nullptr};

constexpr WireField kStartProjectEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Flag, 0},
};
constexpr WireLayout kStartProjectEventData = {"CQZStartProjectEventData", 48, kStartProjectEventDataFields, static_cast<uint16_t>(std::size(kStartProjectEventDataFields)), nullptr};

constexpr WireField kTaskEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kTaskEventData = {"CQZTaskEventData", 28, kTaskEventDataFields, static_cast<uint16_t>(std::size(kTaskEventDataFields)), nullptr};

constexpr WireField kTaxEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kTaxEventData = {"CQZTaxEventData", 36, kTaxEventDataFields, static_cast<uint16_t>(std::size(kTaxEventDataFields)), nullptr};

constexpr WireField kTickResourceEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kTickResourceEventData = {"CQZTickResourceEventData", 24, kTickResourceEventDataFields, static_cast<uint16_t>(std::size(kTickResourceEventDataFields)), nullptr};

constexpr WireField kTimerEventDataFields[] = {
    {20, 20, WireKind::Date, 0},
};
constexpr WireLayout kTimerEventData = {"CQZTimerEventData", 28, kTimerEventDataFields, static_cast<uint16_t>(std::size(kTimerEventDataFields)), nullptr};

constexpr WireField kTradeDealEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Flag, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
};
constexpr WireLayout kTradeDealEventData = {"CQZTradeDealEventData", 48, kTradeDealEventDataFields, static_cast<uint16_t>(std::size(kTradeDealEventDataFields)), nullptr};

constexpr WireField kTransferDivisionEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kTransferDivisionEventData = {"CQZTransferDivisionEventData", 32, kTransferDivisionEventDataFields, static_cast<uint16_t>(std::size(kTransferDivisionEventDataFields)), nullptr};

constexpr WireField kTransferLeaderEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Identity, 0},
};
constexpr WireLayout kTransferLeaderEventData = {"CQZTransferLeaderEventData", 44, kTransferLeaderEventDataFields, static_cast<uint16_t>(std::size(kTransferLeaderEventDataFields)), nullptr};

constexpr WireField kTransferTroopsEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Int32, 0},
};
constexpr WireLayout kTransferTroopsEventData = {"CQZTransferTroopsEventData", 40, kTransferTroopsEventDataFields, static_cast<uint16_t>(std::size(kTransferTroopsEventDataFields)), nullptr};

constexpr WireField kTwoCountryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Flag, 0},
    {29, 29, WireKind::Flag, 0},
};
constexpr WireLayout kTwoCountryEventData = {"CQZTwoCountryEventData", 32, kTwoCountryEventDataFields, static_cast<uint16_t>(std::size(kTwoCountryEventDataFields)), nullptr};

constexpr WireField kUnitControlEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int32, 0},
};
constexpr WireLayout kUnitControlEventData = {"CQZUnitControlEventData", 32, kUnitControlEventDataFields, static_cast<uint16_t>(std::size(kUnitControlEventDataFields)), nullptr};

constexpr WireField kUnitEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Flag, 0},
};
constexpr WireLayout kUnitEventData = {"CQZUnitEventData", 32, kUnitEventDataFields, static_cast<uint16_t>(std::size(kUnitEventDataFields)), nullptr};

constexpr WireField kUnitFinishedEventDataFields[] = {
    {20, 20, WireKind::Flag, 0},
};
constexpr WireLayout kUnitFinishedEventData = {"CQZUnitFinishedEventData", 24, kUnitFinishedEventDataFields, static_cast<uint16_t>(std::size(kUnitFinishedEventDataFields)), nullptr};

constexpr WireField kUnitMergeEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
};
constexpr WireLayout kUnitMergeEventData = {"CQZUnitMergeEventData", 36, kUnitMergeEventDataFields, static_cast<uint16_t>(std::size(kUnitMergeEventDataFields)), nullptr};

constexpr WireField kUnitMoveAddDestEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int16, 0},
    {30, 30, WireKind::Flag, 0},
    {32, 32, WireKind::Date, 0},
};
constexpr WireLayout kUnitMoveAddDestEventData = {"CQZUnitMoveAddDestEventData", 40, kUnitMoveAddDestEventDataFields, static_cast<uint16_t>(std::size(kUnitMoveAddDestEventDataFields)), nullptr};

constexpr WireField kUnitMoveDateEventDataFields[] = {
    {20, 20, WireKind::Date, 0},
    {28, 28, WireKind::Date, 0},
};
constexpr WireLayout kUnitMoveDateEventData = {"CQZUnitMoveDateEventData", 36, kUnitMoveDateEventDataFields, static_cast<uint16_t>(std::size(kUnitMoveDateEventDataFields)), nullptr};

constexpr WireField kUnitMoveEventDataFields[] = {
    {20, 20, WireKind::Int16, 0},
    {24, 24, WireKind::Identity, 0},
};
constexpr WireLayout kUnitMoveEventData = {"CQZUnitMoveEventData", 32, kUnitMoveEventDataFields, static_cast<uint16_t>(std::size(kUnitMoveEventDataFields)), nullptr};

constexpr WireField kUnitMovePathEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int16, 0},
};
constexpr WireList kUnitMovePathEventDataList = {30, 32, 2, 1, WireKind::Int16, "Trash in list of UNITMOVEPATH\n"};
constexpr WireLayout kUnitMovePathEventData = {"CQZUnitMovePathEventData", 36, kUnitMovePathEventDataFields, static_cast<uint16_t>(std::size(kUnitMovePathEventDataFields)), &kUnitMovePathEventDataList};

constexpr WireField kUnitRevoltEventDataFields[] = {
    {28, 28, WireKind::Int32, 0},
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kUnitRevoltEventData = {"CQZUnitRevoltEventData", 32, kUnitRevoltEventDataFields, static_cast<uint16_t>(std::size(kUnitRevoltEventDataFields)), nullptr};

constexpr WireField kUnitServerMoveUpdateEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Int16, 0},
};
constexpr WireLayout kUnitServerMoveUpdateEventData = {"CQZUnitServerMoveUpdateEventData", 32, kUnitServerMoveUpdateEventDataFields, static_cast<uint16_t>(std::size(kUnitServerMoveUpdateEventDataFields)), nullptr};

constexpr WireField kUnitSizeLossesDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Flag, 0},
    {32, 32, WireKind::Int32, 0},
    {36, 36, WireKind::Int32, 0},
    {40, 40, WireKind::Int32, 0},
    {44, 44, WireKind::Int32, 0},
};
constexpr WireLayout kUnitSizeLossesData = {"CQZUnitSizeLossesData", 48, kUnitSizeLossesDataFields, static_cast<uint16_t>(std::size(kUnitSizeLossesDataFields)), nullptr};

constexpr WireField kUpdateDivisionDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
    {28, 28, WireKind::Int32, 0},
    {32, 32, WireKind::Int32, 0},
};
constexpr WireLayout kUpdateDivisionData = {"CQZUpdateDivisionData", 36, kUpdateDivisionDataFields, static_cast<uint16_t>(std::size(kUpdateDivisionDataFields)), nullptr};

constexpr WireField kVictoryEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kVictoryEventData = {"CQZVictoryEventData", 28, kVictoryEventDataFields, static_cast<uint16_t>(std::size(kVictoryEventDataFields)), nullptr};

constexpr WireField kVpDataFields[] = {
    {20, 20, WireKind::Int32, 0},
    {24, 24, WireKind::Int32, 0},
};
constexpr WireLayout kVpData = {"CQZVpData", 28, kVpDataFields, static_cast<uint16_t>(std::size(kVpDataFields)), nullptr};

constexpr WireField kWarEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
    {28, 28, WireKind::Identity, 0},
    {36, 36, WireKind::Identity, 0},
    {44, 44, WireKind::Int32, 0},
    {48, 48, WireKind::Int32, 0},
    {52, 52, WireKind::Flag, 0},
};
constexpr WireLayout kWarEventData = {"CQZWarEventData", 56, kWarEventDataFields, static_cast<uint16_t>(std::size(kWarEventDataFields)), nullptr};

constexpr WireField kWhitePeaceEventDataFields[] = {
    {20, 20, WireKind::Identity, 0},
};
constexpr WireLayout kWhitePeaceEventData = {"CQZWhitePeaceEventData", 28, kWhitePeaceEventDataFields, static_cast<uint16_t>(std::size(kWhitePeaceEventDataFields)), nullptr};

constexpr WireField kWinnerEventDataFields[] = {
    {20, 20, WireKind::Int32, 0},
};
constexpr WireLayout kWinnerEventData = {"CQZWinnerEventData", 24, kWinnerEventDataFields, static_cast<uint16_t>(std::size(kWinnerEventDataFields)), nullptr};

// Code 53 travels with the identity at 20 of the record it was built with, although the
// receiving side knows it as a generic event.
constexpr WireField kGotoFriendlyProvinceFields[] = {{20, 20, WireKind::Identity, 0}};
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
