#pragma once

#include <cstdint>
#include <span>

// How a command type's effect line is made: the format's key(s) and what fills them.
enum class EffectArrangement : uint8_t {
    kSimplySigned,
    kProvinceSimplySigned,
    kCountryByNumber,
    kCountryObject,
    kFixedText,
    kYesNo,
    kSigned,
    kPlusSignNumber,
    kRounded,
    kNumber,
    kNameOfWhich,
    kProvinceOfWhich,
    kProvinceOfWhere,
    kLeader,
    kLeaderSkill,
    kParty,
    kPartyIdeology,
    kPartyPolicy,
    kTechnology,
    kEventChance,
    kDivisionValue,
    kDivisionPercent,
    kDivisionCost,
    kDivisionNumber,
    kDivisionDetection,
    kDivisionTypeOnly,
    kDivisionTypeOrExtra,
    kResearchPercent,
    kDeactivate,
    kRevoltRisk,
    kRelation,
    kTrigger,
    kSecedeProvince,
    kControlState,
    kReceiveProvince,
    kReceiveState,
    kSecedeState,
    kProvinceOwnerWar,
    kProvinceRounded,
    kConvoy,
    kAddPop,
    kSwitchAllegiance,
    kDeleteUnit,
    kGainBuilding,
    kRemoveBuilding,
    kRemoveCorruption,
    kResource,
    kResourceType,
    kResourceValue,
    kArmyRevolt,
    kProductionModifier,
    kAccount,
    kStrataIncome,
    kConvertPop,
    kPopValue,
    kPopIdeology,
    kPopIssue,
    kLiteracy,
    kUnitRevolt,
    kLifeSustainability,
    kPopResearch,
    kRebelSpawnRate,
    kConstruct,
    kAddDivision,
    kLeaveAlliance,
    kUnknownEffects,
    kNotDescribed,
    kNothing,
};

// One command type's description: its format key, the second key some arrangements choose
// between, and for the names of a which the finder of that name.
struct CQZEffectDescription {
    int type;
    EffectArrangement arrangement;
    const char* key;
    const char* otherKey;
    const char* (*name)(int which);
};

// Every description, one per command type that has a keyword.
std::span<const CQZEffectDescription> GetEffectDescriptions();
// The description of a type; null for a type without one.
const CQZEffectDescription* FindEffectDescription(int type);
// Every text key the descriptions read.
std::span<const char* const> GetEffectTextKeys();
