#pragma once

#include "events/event_arg_types.h"

#include <cstdint>
#include <span>

class CQZCountry;
class CQZCommand;

// How the host sends a command's change to the machines.
enum class CommandGroup : uint8_t {
    kNothing,   // read and described, never carried out
    kPosted,    // queued for every machine, in command order
    kProcessed, // handled at once on every machine
    kScheduled, // queued for every machine for today's date
    kToHost,    // handled at once by a host server
    kCall,      // a country method or a table of the host
};

// How a machine carries a command out alone (ExecuteLocal).
enum class LocalGroup : uint8_t {
    kIgnored,
    kPosted,
    kProcessed
};

// The shape of what a command builds: the event class, its target and its values' order.
enum class CommandForm : uint8_t {
    kNone,
    kIntRoundedValue,
    kIntValue,
    kIntWhich,
    kFloat,
    kBool,
    kIntBoolWhich,
    kIntBoolValue,
    kIntFloat,
    kIntFloatWhenPositive,
    kSecedeState,
    kReceiveState,
    kGeneric,
    kGenericAtWhere,
    kCountryWhich,
    kCountryTag,
    kCountryNone,
    kGuarantee,
    kProvWhich,
    kProvAtWhich,
    kProvinceIncome,
    kSecedeProvince,
    kReceiveProvince,
    kControl,
    kGoods,
    kGoodsAtWhere,
    kResource,
    kMoney,
    kVp,
    kChangeModifier,
    kRelation,
    kVassal,
    kColony,
    kInherit,
    kSurrender,
    kAlliance,
    kWar,
    kProvOwnerWar,
    kPeace,
    kAccess,
    kSwitchAllegiance,
    kDeleteUnit,
    kSleepLeader,
    kLeaderSkill,
    kCivilWar,
    kFlagName,
    kGainBuilding,
    kRemoveBuilding,
    kRemoveCorruption,
    kInfrastructure,
    kLandFort,
    kPopComplex,
    kPopComplexWhen,
    kPopCategory,
    kPopIdeology,
    kUnitRevolt,
    kAccount,
    kProductionModifier,
    kActivateBuildingType,
    kDeactivateTech,
    kResearchGroup,
    kResearchModifier,
    kNewModel,
    kActivateDivisionType,
    kDivisionValue,
    kMinimumLifeRating,
    kPopIncome,
    kStrataIncome,
    kTrigger,
    kRevolt,
    kSleepEvent,
    kIndependence,
    kLoadAI,
    kBuildDivision,
    kConstruct,
    kAddDivision,
    kStartResearch,
    kPrioResearch,
    kLeaveAlliance,
    kEndAccess,
    kSetFlag,
    kIncFlag,
    kClearFlag,
    kLocalSetFlag,
    kLocalIncFlag,
    kLocalClearFlag,
};

// One row of the command-to-event table.
struct CQZCommandExecution {
    int16_t type;
    CommandGroup group;
    int16_t event; // the game event built, 0 for none
    CommandForm form;
    // The division value number, the diplomatic action or the on flag, as the form needs.
    int16_t argument;
    LocalGroup local;
};

// The table, one row per command type with a keyword, in type order.
std::span<const CQZCommandExecution> GetCommandExecutions();
// The row of a type; null for a type without one (every number outside 0 to 215 among them).
const CQZCommandExecution* FindCommandExecution(int type);
// The group of a type; nothing for a type without a row.
CommandGroup GetCommandGroup(int type);

// The update-division event of a division value command, for every machine or this one.
void ProcessDivisionEvent(CQZCountry* acting, CQZCommand* command, CQZDivisionValue value);
void ProcessLocalDivisionEvent(CQZCountry* acting, CQZCommand* command, CQZDivisionValue value);
