/*
 * Turns the placeholders in an event's commands into real targets and tests whether those targets
 * suit the acting country. RandomizeData sets each command back to the values that were read, then
 * rewrites them in a fixed order of steps, where later steps rely on what earlier ones left.
 * IsCommandValid judges the result and refuses most negative targets, so RandomizeData has to run
 * first. CheckCommands applies that test to a list and either deletes what fails or collects what
 * passes. Two globals carry the latest picks from one command to the next, across events, until
 * ForgetRandomPicks resets them.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "engine/identity.h"
#include "history/game_event.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/technology.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// The last number chosen by PickRandom, or the province chosen in a campaign; -1 when there is
// none. PickRandom also serves countries and leaders, so the number is not tied to provinces. A
// placeholder of -3 reads it.
int32_t gLastRandomProv = -1;
// The number of the building PickBuilding chose last. It is left out of the next draw, so two
// removals in a row do not name the same building.
int32_t gLastRandomFactory = -1;

namespace {

// The command types these rules name.
enum Type : int32_t {
    kRevolt = 0,
    kAlliance = 6,
    kInherit = 7,
    kSurrender = 8,
    kLeader = 10,
    kCountry = 11,
    kRelation = 12,
    kProvinceManpower = 14,
    kMine = 15,
    kCapital = 20,
    kAddCore = 22,
    kRemoveCore = 23,
    kSecedeProvince = 24,
    kReceiveProvince = 25,
    kControl = 26,
    kProvinceRevoltRisk = 27,
    kSleepLeader = 28,
    kWar = 31,
    kIndependence = 32,
    kSetLeaderSkill = 33,
    kCivilWar = 35,
    kSetRulingParty = 37,
    kSetPartyIdeology = 38,
    kSetPartyPolicy = 39,
    kGainTech = 41,
    kRailroad = 43,
    kLandFort = 45,
    kCanal = 47,
    kAddPop = 48,
    kReceiveState = 49,
    kControlState = 51,
    kPeace = 55,
    kAccess = 56,
    kMakeSatellite = 57,
    kMakeDominion = 58,
    kCoupNation = 59,
    kSwitchAllegiance = 60,
    kDeleteUnit = 61,
    // IsCommandValid tests the types from here to kWakeParty as one range, so 64 and 65 are
    // treated as party commands too although they have no name here.
    kBanParty = 63,
    kWakeParty = 66,
    kSecedeState = 67,
    kGainBuilding = 68,
    kRemoveBuilding = 69,
    kRemoveCorruption = 70,
    kResource = 86,
    kResourcePerc = 87,
    kResourceType = 88,
    kResourceValue = 89,
    kFortLevel = 90,
    kProvOwnerWar = 91,
    kBreakGuarantee = 92,
    kArmyRevolt = 94,
    kForceRulingParty = 95,
    kActivateBuildingType = 98,
    kProductionModifier = 99,
    kConvertPopType = 123,
    kTechPrestige = 133,
    kPopMilitancy = 134,
    kPopConsciousness = 135,
    kPopCash = 136,
    kPopIdeology = 137,
    kUnitRevolt = 143,
    kLifeSustainability = 144,
    kPopDominantIssue = 146,
    kMakeColony = 150,
    kGuarantee = 163,
    // The first of twenty consecutive types, 165 to 184, that IsCommandValid handles by range
    // before its switch.
    kFirstDivisionValue = 165,
    kLastDivisionValue = 184,
    kNewModel = 185,
    kActivateDivisionType = 186,
    kDeactivateDivisionType = 187,
    kDeactivate = 192,
    kAI = 193,
    kBuildDivision = 195,
    kConstruct = 196,
    kAddDivision = 197,
    kStartResearch = 198,
    kPrioResearch = 199,
    kLeaveAlliance = 200,
    kEndSatellite = 201,
    kEndSatelliteMastery = 202,
    kEndDominion = 203,
    kEndDominionMastery = 204,
    kEndAccess = 205,
};

constexpr int kLastRealCountry = 295;
constexpr int kFirstGood = 1;
constexpr int kLastGood = 48;
// With the span below, the first factory type tried lies between 20 and 48.
constexpr int kFirstFactoryTry = 20;
constexpr int kFactoryTypeSpan = 29;
constexpr int kFactoryTries = 32;
// Limits the search for a technology when the country has none left to gain; the command then
// keeps its -1 and is found invalid.
constexpr int kTechTries = 5000;
constexpr float kNearCapital = 6.0f;
// Negative, so the range tests for provinces, units and building types refuse it. It also differs
// from -1, which kSwitchAllegiance accepts as a value.
constexpr int32_t kNothing = -1000000;
// What `remove_building` leaves in which when the country has no building to pick.
constexpr int32_t kNoBuildingPicked = -10;

// A value as a whole number, truncated; one beyond the range (or not a number) names nothing.
int32_t WholeValue(float value)
{
    // Written as a negated range because comparisons with a NaN are false, so a NaN ends up here
    // as well. The bounds lie inside the int32_t range, since casting a float beyond that range is
    // undefined. A value of 3.9 gives 3 and -0.5 gives 0.
    if (!(value > -2.0e9f && value < 2.0e9f))
        return kNothing;
    return static_cast<int32_t>(value);
}

// Null has two meanings here: the number is out of range, or no country stands in that slot.
// NamesCountry tells them apart.
CQZCountry* Country(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// True for an empty slot too. kCountry and kIndependence need that, as they demand a number in
// range for which Country gives null.
bool NamesCountry(int32_t number)
{
    return number >= 0 && number < kCountryCount;
}

// Null for a number that names no real province.
CProvince* Province(int32_t number)
{
    return number >= 1 && number <= kLastProvinceNumber ? CProvince::GetProvince(number) : nullptr;
}

// An optional province argument: absent (0) or a real one.
bool NoneOrProvince(int32_t number)
{
    return number == 0 || Province(number) != nullptr;
}

bool Owns(const CQZCountry& country, int32_t number)
{
    const CProvince* province = Province(number);
    return province != nullptr && province->GetOwner() == country.GetNumber();
}

bool Controls(const CQZCountry& country, int32_t number)
{
    const CProvince* province = Province(number);
    return province != nullptr && province->GetController() == country.GetNumber();
}

bool IsGood(int32_t good)
{
    return good >= kFirstGood && good <= kLastGood;
}

bool IsBuildingType(int32_t type)
{
    return type >= 0 && type < kBuildingTypes;
}

bool IsFactoryType(int32_t type)
{
    return type >= kFirstFactoryType && type <= kLastFactoryType;
}

bool IsDivisionType(int32_t type)
{
    return type >= 0 && type < kDivisionTypes;
}

bool IsExtra(int32_t extra)
{
    return extra >= 0 && extra < kBrigadeTypes;
}

// The extra of `build_division` and `add_division`: rounded, a negative one counts as none.
bool IsExtraValue(float value)
{
    // Leaving out the last half step keeps the rounded number below the count. With a count of 10,
    // 9.4 rounds to 9 and passes, while 9.5 would round to 10 and fails.
    return value < static_cast<float>(kBrigadeTypes) - 0.5f;
}

bool HasCorruptionBuilding(const CProvince& province)
{
    return province._nCorruption >= 0;
}

bool HasFarm(const CProvince& province)
{
    return province._pRGO != nullptr && province._pRGO->IsFarm();
}

// A province without a state gives false, so it is not treated as non-colonial.
bool IsNonColonial(const CProvince& province)
{
    return province._pState != nullptr && !province._pState->_bColony;
}

// The negative test comes first because the cast to unsigned long would turn -1 into a huge
// number. The dynamic_cast gives null when the identity belongs to an object of another class, so
// callers need only one null test.
CParty* PartyOf(int32_t number)
{
    if (number < 0)
        return nullptr;
    return dynamic_cast<CParty*>(
        CIdentity::GetObjectFromID(CQZID(kPartyKind, static_cast<unsigned long>(number))));
}

CTechnologyApp* TechnologyOf(int32_t number)
{
    if (number < 0)
        return nullptr;
    return CTechnologyApp::Find(CQZID(kTechnologyKind, static_cast<unsigned long>(number)));
}

CQZUnit* UnitOf(int32_t number)
{
    if (number < 0)
        return nullptr;
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(
        DynamicID(kFirstDynamicKind, static_cast<unsigned long>(number))));
}

// Undoes what PickBuilding stores: the kind of the identity in the command's value and its number
// in which.
CBuilding* BuildingOf(float kind, int32_t number)
{
    // The range test keeps the cast of the float to uint16_t defined and refuses a NaN, for which
    // both comparisons are false.
    if (number < 0 || !(kind >= 0.0f && kind <= 65535.0f))
        return nullptr;
    return dynamic_cast<CBuilding*>(CQZDynamicObject::GetObjectFromID(
        DynamicID(static_cast<uint16_t>(kind), static_cast<unsigned long>(number))));
}

bool LeaderExists(int32_t number)
{
    return number >= 0 &&
           CQZLeader::GetLeader(CQZID(kRegisteredKind6, static_cast<unsigned long>(number))) !=
               nullptr;
}

// The element at rand() % count; false, and no draw, without candidates.
bool Pick(const std::vector<int32_t>& candidates, int32_t& into)
{
    // Returning here also avoids a modulo by zero below.
    if (candidates.empty())
        return false;
    into = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    return true;
}

// Remembers a successful pick for a later -3. Without candidates both the target and the
// remembered number stay as they were, so a placeholder remains negative and later steps or
// IsCommandValid can still see it.
bool PickRandom(const std::vector<int32_t>& candidates, int32_t& into)
{
    if (!Pick(candidates, into))
        return false;
    gLastRandomProv = into;
    return true;
}

// A file name from an event file: it must stay inside the data folder.
bool IsDataFileName(const char* name)
{
    // Refuses an empty name, a leading separator of either style and a colon anywhere, which rules
    // out absolute paths and drive prefixes.
    if (name[0] == '\0' || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr)
        return false;
    // Counts how many folders deep the path is at each part. "ai/../x" goes 1, 0, 1 and passes;
    // "ai/../../x" goes 1, 0, -1 and is refused at the second step up.
    int depth = 0;
    const char* part = name;
    while (true) {
        // Stops at a slash, a backslash or the end of the text, so mixed separators are split
        // alike.
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.') {
            if (--depth < 0)
                return false;
        } else if (length > 0 && !(length == 1 && part[0] == '.')) {
            // Empty parts, as in "a//b", and single dots do not change the folder, so they are not
            // counted.
            ++depth;
        }
        // Must come before the step forward, which would otherwise move past the end of the text.
        if (part[length] == '\0')
            return true;
        part += length + 1;
    }
}

// Step 6: the strongest culture among the pops that the country does not accept.
int32_t StrongestForeignCulture(const CQZCountry& country)
{
    // Pops are counted as objects, not by their size: two small pops of a culture outweigh one
    // large pop of another.
    std::vector<int> counts(kCultureCount, 0);
    for (const int number : country._OwnedProvinces)
        if (const CProvince* province = CProvince::GetProvince(number))
            for (const CPop* pop : province->_Pops)
                if (pop->_nCulture >= 0 && pop->_nCulture < kCultureCount)
                    ++counts[static_cast<size_t>(pop->_nCulture)];
    // Stays -1 when no unaccepted culture has a pop; the caller then leaves which as it was. On a
    // tie the lower culture number wins, because a later one has to be strictly greater.
    int32_t best = -1;
    for (int culture = 0; culture < kCultureCount; ++culture)
        if (counts[static_cast<size_t>(culture)] > 0 && !country.AcceptsCulture(culture) &&
            (best < 0 || counts[static_cast<size_t>(culture)] > counts[static_cast<size_t>(best)]))
            best = culture;
    return best;
}

// A which of 0 or more narrows the choice to the state of that province, a negative one leaves the
// whole country open. The result replaces both value and which, the pair that BuildingOf turns
// back into a building.
void PickBuilding(const CQZCountry& country, CQZCommand& command)
{
    const CProvince* only = nullptr;
    if (command._nWhich >= 0) {
        const CProvince* province = Province(command._nWhich);
        // A province without a state narrows to no state at all.
        only = province;
        // Leaving a negative number makes IsCommandValid refuse the command, instead of letting it
        // take a building from some other state.
        if (province == nullptr || province->_pState == nullptr) {
            command._nWhich = kNoBuildingPicked;
            return;
        }
    }
    std::vector<const CBuilding*> candidates;
    for (const auto& state : country._States) {
        if (only != nullptr && state.get() != only->_pState)
            continue;
        for (const CBuilding* building : state->_Factories)
            if (static_cast<int32_t>(building->GetID().number) != gLastRandomFactory)
                candidates.push_back(building);
    }
    // Set before the test for candidates, so a country whose sole building was picked last time
    // also ends with a which that is refused.
    command._nWhich = kNoBuildingPicked;
    if (candidates.empty())
        return;
    const CBuilding* picked = candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    // The kind travels as a float because that is the type of the command's value.
    command._vValue = static_cast<float>(picked->GetID().type);
    command._nWhich = static_cast<int32_t>(picked->GetID().number);
    gLastRandomFactory = command._nWhich;
}

// Step 8: the owned provinces a random which may name.
std::vector<int32_t> WhichProvinces(const CQZCountry& country, const CQZCommand& command)
{
    std::vector<int32_t> candidates;
    // For kGainBuilding the value is the building type; the other cases do not use it.
    const int32_t factory = WholeValue(command._vValue);
    for (const int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        bool fits = false;
        switch (command._nType) {
        case kLandFort:
        case kRailroad:
        case kLifeSustainability:
            fits = true;
            break;
        case kProvinceRevoltRisk:
            fits = province != nullptr && province->GetController() == country.GetNumber();
            break;
        case kGainBuilding:
            // Building types other than factories fit each owned province at this stage. A factory
            // has to pass the same CanBuildFactory test that IsCommandValid applies later.
            fits = !IsFactoryType(factory) || country.CanBuildFactory(factory, number);
            break;
        case kRemoveCorruption:
            fits = province != nullptr && HasCorruptionBuilding(*province);
            break;
        default:
            // A type without a rule leaves at the first province with an empty list, so PickRandom
            // changes nothing and the placeholder is kept for a later step.
            return candidates;
        }
        if (fits)
            candidates.push_back(number);
    }
    return candidates;
}

// Step 9: the land neighbours of the owned or the core provinces that may become cores.
std::vector<int32_t> CoreCandidates(const CQZCountry& country, int32_t which)
{
    std::vector<int32_t> candidates;
    if (which != -1 && which != -2 && which != -3)
        return candidates;
    const CList<int>& around = which == -1 ? country._OwnedProvinces : country._NationalProvinces;
    for (const int number : around) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_pNeighbors == nullptr)
            continue;
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            const int32_t next = province->_pNeighbors[i].province;
            const CProvince* neighbour = Province(next);
            // Applies the conditions that IsCommandValid sets for kAddCore: a real province, on
            // land and not yet a core.
            if (neighbour == nullptr || !neighbour->IsLand() ||
                country._NationalProvinces.Contains(next))
                continue;
            const bool owned = neighbour->GetOwner() == country.GetNumber();
            if ((which == -1 && owned) || (which == -2 && !owned))
                continue;
            // Two provinces often share a neighbour. Without this search it would be listed twice
            // and drawn with twice the chance.
            bool seen = false;
            for (const int32_t candidate : candidates)
                seen = seen || candidate == next;
            if (!seen)
                candidates.push_back(next);
        }
    }
    return candidates;
}

// Starts at a random type and walks on to the first allowed one, going from the last factory type
// back to the first. A type that follows barred ones is therefore drawn more often. If no try
// succeeds the value stays -2, which IsCommandValid refuses as less than 1.
void PickFactoryType(const CQZCountry& country, CQZCommand& command)
{
    int type = kFirstFactoryTry + std::rand() % kFactoryTypeSpan;
    for (int tries = 0; tries < kFactoryTries; ++tries) {
        if (country._bAllowedBuilding[type]) {
            command._vValue = static_cast<float>(type);
            return;
        }
        type = type == kLastFactoryType ? kFirstFactoryType : type + 1;
    }
}

// Step 11: where a random project goes.
std::vector<int32_t> ProjectProvinces(const CQZCountry& country, const CQZCommand& command)
{
    std::vector<int32_t> candidates;
    if (command._nWhereRead == -1) {
        // A railroad can go where the province's level is still below the country's own level. It
        // is tested first because it is a project number too and would otherwise fall under the
        // rule for unowned land.
        if (command._nWhich == PP_RAILROAD) {
            for (const int number : country._OwnedProvinces) {
                const CProvince* province = CProvince::GetProvince(number);
                if (province != nullptr && province->_nRailroadLevel < country._nRailroadLevel)
                    candidates.push_back(number);
            }
        } else if (command._nWhich >= 0 && command._nWhich < PP_NONE) {
            const auto project = static_cast<CQZProvinceProject>(command._nWhich);
            for (int number = 1; number <= kLastProvinceNumber; ++number) {
                const CProvince* province = CProvince::GetProvince(number);
                if (province != nullptr && province->IsLand() && province->GetOwner() == 0 &&
                    province->GetClaimant() == 0 &&
                    country.CanStartProvinceProject(project, number, true, false, true))
                    candidates.push_back(number);
            }
        }
    } else if (command._nWhereRead == -2) {
        // RandomizeData has already put the capital in where for -2. A pick from this list
        // replaces it, and the capital remains if the list is empty.
        for (const int number : country._OwnedProvinces) {
            const CProvince* province = CProvince::GetProvince(number);
            if (province != nullptr && IsNonColonial(*province))
                candidates.push_back(number);
        }
    }
    return candidates;
}

// Step 12: the owned provinces a random where may name.
std::vector<int32_t> WhereProvinces(const CQZCountry& country, const CQZCommand& command)
{
    std::vector<int32_t> candidates;
    const CProvince* near = nullptr;
    // A revolt for which a when was given stays within the state of that province. If that
    // province is not real or has no state there are no candidates, rather than the whole country.
    if (command._nType == kRevolt && command._nWhenToken != 0) {
        near = Province(command._nWhen);
        if (near == nullptr || near->_pState == nullptr)
            return candidates;
    }
    for (const int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        bool fits = false;
        switch (command._nType) {
        case kAddPop:
        case kPopMilitancy:
        case kPopConsciousness:
        case kPopCash:
        case kPopIdeology:
        case kPopDominantIssue:
        case kAddDivision:
            fits = true;
            break;
        case kResourceValue:
            // kResourceValue needs a province that already yields the good, while kResourceType
            // below needs one that yields something else.
            fits = province != nullptr && province->_nResource == command._nWhich;
            break;
        case kResourceType:
            fits = province != nullptr && province->_nResource != command._nWhich;
            break;
        case kRevolt:
            fits = near == nullptr || (province != nullptr && province->_pState == near->_pState);
            break;
        default:
            return candidates;
        }
        if (fits)
            candidates.push_back(number);
    }
    return candidates;
}

// Step 13: the countries a random alliance or relation may name.
std::vector<int32_t> OtherCountries(const CQZCountry& country, int32_t type)
{
    std::vector<int32_t> candidates;
    for (int32_t number = 1; number <= kLastRealCountry; ++number) {
        const CQZCountry* other = Country(number);
        if (other == nullptr || number == country.GetNumber())
            continue;
        // The conditional binds more loosely than the ||, so for a relation a country fits if it
        // is a neighbour or if its capital is nearer than 6. For an alliance it must have no
        // military alliance yet.
        const bool fits = type == kAlliance ? !other->_pDiplomacy->DoWeHaveAMilitaryAlliance()
                                            : country._bNeighbour[number] != 0 ||
                                                  country._vCapitalDistance[number] < kNearCapital;
        if (fits)
            candidates.push_back(number);
    }
    return candidates;
}

// Adds the commanders of the country's units to the leaders on its own list, so a leader in
// command can be drawn too.
std::vector<int32_t> Leaders(const CQZCountry& country)
{
    std::vector<int32_t> candidates;
    for (const auto& leader : country._Leaders)
        candidates.push_back(static_cast<int32_t>(leader->GetID().number));
    for (const CQZUnit* unit : country._UnitList)
        if (unit->_pCommander != nullptr)
            candidates.push_back(static_cast<int32_t>(unit->_pCommander->GetID().number));
    return candidates;
}

// Only -1 makes a draw. -2 takes the first land unit in list order and -3 the first naval one.
// When nothing fits, which stays negative and the command is refused.
void PickUnit(const CQZCountry& country, CQZCommand& command)
{
    // Also prevents a modulo by zero when the unit is drawn.
    if (country._UnitList.IsEmpty())
        return;
    const CQZUnit* found = nullptr;
    if (command._nWhich == -1) {
        int pick = std::rand() % country._UnitList.GetSize();
        // The counter reaches 0 at one unit and goes negative after it, so the rest of the walk
        // does not change the result.
        for (const CQZUnit* unit : country._UnitList)
            if (pick-- == 0)
                found = unit;
    } else {
        for (const CQZUnit* unit : country._UnitList) {
            const bool fits =
                command._nWhich == -2
                    ? dynamic_cast<const CQZLandUnit*>(unit) != nullptr
                    : command._nWhich == -3 && dynamic_cast<const CQZNavalUnit*>(unit) != nullptr;
            if (fits) {
                found = unit;
                break;
            }
        }
    }
    if (found != nullptr)
        command._nWhich = static_cast<int32_t>(found->GetID().number);
}

void PickTechnology(const CQZCountry& country, CQZCommand& command)
{
    // The number is not used, but the call moves the shared rand sequence on, so taking it out
    // would change later picks for the same seed.
    std::rand();
    // The group is random, but within it the first application in order that is neither known nor
    // deactivated is taken. A group with nothing left to offer costs one try.
    for (int tries = 0; tries < kTechTries; ++tries) {
        const CTechnology& group = CTechnology::_TechGroups[std::rand() % kTechGroups];
        for (const CTechnologyArea& level : group._Areas)
            for (const CTechnologyApp* app : level._Applications)
                if (!country._TechApps.Contains(app->GetID()) &&
                    !country._Deactivated.Contains(app->GetID())) {
                    command._nWhich = static_cast<int32_t>(app->GetID().number);
                    return;
                }
    }
}

// Which -2 and -3 of these name lists or units of their own, not provinces.
bool KeepsOwnPlaceholders(int32_t type)
{
    return type == kRelation || type == kDeleteUnit;
}

} // namespace

// After this a -3 turns into -1 until something is picked again. The two numbers are shared by the
// events, so the reset is not limited to one of them.
void CQZGameEvent::ForgetRandomPicks()
{
    gLastRandomProv = -1;
    gLastRandomFactory = -1;
}

// The order of the steps is part of the rules: capital and last pick come first, then the values
// worked out from them, then the random picks. Commands are handled in list order, so a -3 can
// refer to the pick of a command before it.
void CQZGameEvent::RandomizeData(CQZCommandList& list)
{
    for (CQZCommand* command : list) {
        CQZCommand& c = *command;
        // Starting from the read values lets an event be randomized again: the placeholders
        // return, and the picks of the earlier run are dropped.
        c._nWhich = c._nWhichRead;
        c._nWhere = c._nWhereRead;
        c._nWhen = c._nWhenRead;
        c._vValue = c._vValueRead;
        const CQZCountry* acting = _pCurrentCountry;
        // Without an acting country the command keeps its values as read, and IsCommandValid
        // refuses it for the same reason.
        if (acting == nullptr)
            continue;
        const CQZCountry& country = *acting;

        if (!KeepsOwnPlaceholders(c._nType)) {
            // A revolt keeps its -2, because there it asks for a foreign culture, which is chosen
            // further down.
            if (c._nWhichRead == -2 && c._nType != kRevolt)
                c._nWhich = country._nCapital;
            else if (c._nWhichRead == -3)
                c._nWhich = gLastRandomProv;
        }
        if (c._nWhereRead == -2)
            c._nWhere = country._nCapital;
        else if (c._nWhereRead == -3)
            c._nWhere = gLastRandomProv;

        // The value is a percentage of the stock, with a change of at least one unit. A stock of
        // 50 with value 10 gives 5, a stock of 4 gives 0.4, raised to 1, and with value -10 it
        // gives -0.4, lowered to -1. IsGood also guards the array index.
        if (c._nType == kResourcePerc && IsGood(c._nWhich)) {
            const float amount = country._vResources[c._nWhich] * c._vValueRead / 100.0f;
            c._vValue = c._vValueRead >= 0.0f ? std::max(amount, 1.0f) : std::min(amount, -1.0f);
        }
        if (c._nType == kTechPrestige)
            c._vValue = CTechnologyApp::GetTechPrestige(GetEventNumber(), &country);
        // Which arrives as an ideology and leaves as a party number, the meaning IsCommandValid
        // expects.
        if (c._nType == kForceRulingParty)
            c._nWhich = static_cast<int32_t>(country.FindPartyByIdeology(c._nWhich).number);
        if (c._nType == kRevolt && c._nWhichRead == -2) {
            const int32_t culture = StrongestForeignCulture(country);
            if (culture >= 0)
                c._nWhich = culture;
        }
        if (c._nType == kRemoveBuilding)
            PickBuilding(country, c);
        // Tests the number as read, so a which that was just set to the capital or to the last
        // pick is not drawn again.
        if (c._nWhichRead == -1 || c._nWhichRead == -4)
            PickRandom(WhichProvinces(country, c), c._nWhich);
        // The candidates are built from the old which before PickRandom writes the new one, so the
        // same field can serve as code and as target.
        if (c._nType == kAddCore && c._nWhich < 0)
            PickRandom(CoreCandidates(country, c._nWhich), c._nWhich);
        if (c._nType == kGainBuilding && c._vValue == -2.0f)
            PickFactoryType(country, c);
        // Has to stand before the general step for where, which in a campaign replaces a where
        // read as -1 by the chosen province.
        if (c._nType == kConstruct && c._nWhereRead < 1)
            PickRandom(ProjectProvinces(country, c), c._nWhere);
        if (c._nWhereRead == -1) {
            if (_bCampaign) {
                // Stores the chosen province as the last pick as well, so a following -3 names the
                // same place.
                c._nWhere = gLastRandomProv = _nChosenProvince;
            } else {
                PickRandom(WhereProvinces(country, c), c._nWhere);
            }
        }
        if (c._nWhich == -1 && (c._nType == kAlliance || c._nType == kRelation))
            PickRandom(OtherCountries(country, c._nType), c._nWhich);
        if (c._nWhich == -1 && (c._nType == kSleepLeader || c._nType == kSetLeaderSkill)) {
            PickRandom(Leaders(country), c._nWhich);
            continue;
        }
        // Accepts the negative codes as they were read, which KeepsOwnPlaceholders protected from
        // the capital and last-pick step.
        if (c._nType == kDeleteUnit && c._nWhich < 0)
            PickUnit(country, c);
        if (c._nType == kGainTech && c._nWhich == -1)
            PickTechnology(country, c);
    }
}

bool CQZGameEvent::IsCommandValid(CQZCommand* command)
{
    if (command == nullptr)
        return false;
    const CQZCommand& c = *command;
    // A relation may keep -2 or -3, since these name lists of countries. For other commands a
    // negative number is a placeholder that found no target.
    const bool ownList = c._nType == kRelation && (c._nWhich == -2 || c._nWhich == -3);
    if ((c._nWhich < 0 && !ownList) || c._nWhere < 0)
        return false;
    if (_pCurrentCountry == nullptr)
        return false;
    const CQZCountry& country = *_pCurrentCountry;
    const CQZCountryID self = country.GetNumber();
    const int32_t which = c._nWhich;
    const int32_t where = c._nWhere;
    const int32_t when = c._nWhen;
    // What this number means depends on the command: a province for kControlState, a unit for
    // kSwitchAllegiance, a building type for kGainBuilding.
    const int32_t value = WholeValue(c._vValue);
    const CQZCountry* target = Country(which);

    if (c._nType >= kFirstDivisionValue && c._nType <= kLastDivisionValue)
        return c._bExtra ? IsExtra(which) : IsDivisionType(which);

    switch (c._nType) {
    case kRevolt: {
        const CProvince* province = Province(where);
        return province != nullptr && province->GetOwner() == self && NoneOrProvince(when);
    }
    case kRelation:
        return ownList || target != nullptr;
    case kControlState:
        return target != nullptr && Province(value) != nullptr;
    case kCoupNation:
    case kGuarantee:
        return target != nullptr;
    case kAlliance:
    case kLeaveAlliance:
        // Which 0 is accepted without a country behind it.
        return which == 0 || target != nullptr;
    case kInherit:
    case kSurrender:
        return target != nullptr && which != self;
    case kLeader:
    case kSleepLeader:
        return LeaderExists(which);
    case kCountry:
    case kIndependence:
        // The slot must be empty, so a country that already exists cannot be named here.
        return NamesCountry(which) && target == nullptr;
    case kMakeSatellite:
    case kMakeDominion:
    case kMakeColony:
    case kCivilWar:
        return NamesCountry(which);
    case kProvinceManpower:
    case kRailroad:
    case kLandFort:
    case kCapital:
    case kProvinceRevoltRisk:
        return Owns(country, which);
    case kAddCore: {
        const CProvince* province = Province(which);
        return province != nullptr && province->IsLand() &&
               !country._NationalProvinces.Contains(which);
    }
    case kSecedeProvince: {
        // The province is in the value here and the receiving country in which; for
        // kReceiveProvince the province is in which.
        const CProvince* province = Province(value);
        return province != nullptr &&
               (province->GetOwner() == self || province->GetClaimant() == self) &&
               target != nullptr;
    }
    case kReceiveProvince: {
        const CProvince* province = Province(which);
        // Land with neither owner nor claimant is refused, as there is nobody to receive it from.
        return province != nullptr && province->GetOwner() != self &&
               (province->GetOwner() != 0 || province->GetClaimant() != 0);
    }
    case kControl:
        return Controls(country, value) && target != nullptr;
    case kWar:
        return target != nullptr && (country.CanWeDeclareWar(which, false) ||
                                     country.CanWeDeclareColonialWar(which, false));
    case kSetRulingParty:
    case kForceRulingParty: {
        const CParty* party = PartyOf(which);
        return party != nullptr && !country._BannedParties.Contains(party->GetID()) &&
               party->_nCountry == self;
    }
    case kSetPartyIdeology:
    case kSetPartyPolicy:
        return PartyOf(which) != nullptr;
    case kAddPop:
        return Controls(country, where);
    case kPopMilitancy:
    case kPopConsciousness:
    case kPopCash:
    case kPopIdeology:
    case kPopDominantIssue:
    case kConvertPopType:
        return NoneOrProvince(where);
    case kReceiveState: {
        const CProvince* province = Province(which);
        return province != nullptr && province->GetOwner() != self &&
               (when == 0 || province->GetOwner() == 0) &&
               (province->GetOwner() != 0 || province->GetClaimant() != 0) &&
               province->GetClaimant() != self;
    }
    case kPeace:
        return target != nullptr && country._pDiplomacy->_Relations[which]._bAtWar;
    case kAccess:
        return target != nullptr && !country._pDiplomacy->HasAccessWith(which);
    case kEndAccess:
        return target != nullptr && country._pDiplomacy->HasAccessWith(which);
    case kSwitchAllegiance:
        return target != nullptr && (value == -1 || UnitOf(value) != nullptr) &&
               !country._UnitList.IsEmpty();
    case kDeleteUnit:
        return UnitOf(which) != nullptr && !country._UnitList.IsEmpty();
    case kSecedeState: {
        const CProvince* province = Province(value);
        if (target == nullptr || province == nullptr)
            return false;
        for (int number = 1; number <= kLastProvinceNumber; ++number) {
            const CProvince* other = CProvince::GetProvince(number);
            // One province in the same area is enough. Owning it counts only while when is 0, but
            // a claim counts whatever when is.
            if (other != nullptr && other->_nArea == province->_nArea &&
                ((when == 0 && other->GetOwner() == self) || other->GetClaimant() == self))
                return true;
        }
        return false;
    }
    case kGainBuilding: {
        const auto type = value;
        const CProvince* province = Province(which);
        // The type must be known to be in range before it is used as an index for the allowed
        // buildings, so the order of these tests matters.
        if (c._vValue < 1.0f || !IsBuildingType(type) || province == nullptr ||
            province->GetOwner() != self || !country._bAllowedBuilding[type])
            return false;
        if ((CBuilding::IsFarm(type) && HasFarm(*province)) ||
            (CBuilding::IsCorruption(type) && HasCorruptionBuilding(*province)))
            return false;
        return !IsFactoryType(type) || country.CanBuildFactory(type, which);
    }
    case kRemoveBuilding: {
        const CBuilding* building = BuildingOf(c._vValue, which);
        return building != nullptr && building->_fLevel <= 1.0f;
    }
    case kRemoveCorruption: {
        const CProvince* province = Province(which);
        return province != nullptr && province->GetOwner() == self &&
               HasCorruptionBuilding(*province);
    }
    case kFortLevel:
        return c._vValue <= 6.0f;
    case kProvOwnerWar: {
        const CProvince* province = Province(which);
        const CQZCountry* owner = province != nullptr ? Country(province->GetOwner()) : nullptr;
        // The roles are reversed here: the owner of the province must be able to declare war on
        // the acting country, and must be neither its ally nor the country named in the value.
        return owner != nullptr && owner != &country &&
               (owner->CanWeDeclareWar(self, false) ||
                owner->CanWeDeclareColonialWar(self, false)) &&
               !owner->IsAllied(self) && owner->GetNumber() != value;
    }
    case kBreakGuarantee:
        return NamesCountry(which) && country._pDiplomacy->AmIGuaranteeing(which);
    case kArmyRevolt:
        // When no which was given the command applies without a province; otherwise the province
        // has to be the country's own.
        return c._nWhichToken == 0 || Owns(country, which);
    case kAI:
        return country.IsAI() && IsDataFileName(c._Text.c_str());
    case kConstruct:
        return where != 0 && which >= 0 && which < PP_NONE &&
               country.CanStartProvinceProject(static_cast<CQZProvinceProject>(which), where, true,
                                               false, true);
    case kAddDivision:
        if (!IsDivisionType(which) || !IsExtraValue(c._vValue) || !NoneOrProvince(where))
            return false;
        // The when is optional. If it was given it must name a real province that somebody
        // controls.
        return c._nWhenToken == 0 ||
               (Province(when) != nullptr && Province(when)->GetController() != 0);
    case kBuildDivision:
        return IsDivisionType(which) && IsExtraValue(c._vValue);
    case kNewModel:
        return IsDivisionType(which);
    case kActivateDivisionType:
    case kDeactivateDivisionType:
        return c._bExtra ? IsExtra(which) : IsDivisionType(which);
    case kStartResearch:
    case kPrioResearch:
    case kGainTech:
    case kDeactivate:
        return TechnologyOf(which) != nullptr;
    case kEndSatellite:
        // These two look at the acting country's own bond. The two mastery cases below look at the
        // other country's bond and ask whether it points to the acting one.
        return country._pDiplomacy->_nSatellite != 0;
    case kEndDominion:
        return country._pDiplomacy->_nDominion != 0;
    case kEndSatelliteMastery:
        return target != nullptr && target->_pDiplomacy->_nSatellite == self;
    case kEndDominionMastery:
        return target != nullptr && target->_pDiplomacy->_nDominion == self;
    case kMine:
    case kRemoveCore:
    case kLifeSustainability:
    case kUnitRevolt:
        return Province(which) != nullptr;
    case kCanal:
        return Province(where) != nullptr;
    case kResource:
    case kResourcePerc:
        return IsGood(which);
    case kResourceType:
    case kResourceValue:
        return IsGood(which) && Province(where) != nullptr;
    case kActivateBuildingType:
    case kProductionModifier:
        return IsBuildingType(which);
    default:
        // Covers the party commands 63 to 66. Types without a rule of their own pass once the
        // general tests at the top are met.
        if (c._nType >= kBanParty && c._nType <= kWakeParty)
            return PartyOf(which) != nullptr;
        return true;
    }
}

bool CQZGameEvent::IsCommandListValid(CQZCommandList& list)
{
    return CheckCommands(list, nullptr);
}

// Leaves the first list as it is. The second receives pointers to the same commands, not copies,
// so each command may be deleted through just one of the lists.
bool CQZGameEvent::IsCommandListValid(CQZCommandList& list, CQZCommandList& applicable)
{
    return CheckCommands(list, &applicable);
}

// With a null applicable the list itself is trimmed and the dropped commands are deleted;
// otherwise the passing ones are appended there. False comes back only for a random event with an
// invalid command; other events give true even if nothing is left.
bool CQZGameEvent::CheckCommands(CQZCommandList& list, CQZCommandList* applicable)
{
    CList<int32_t> owners;
    for (auto it = list.begin(); it != list.end();) {
        // Moves on before the command is judged, because list.Remove may take out the entry the
        // iterator has just left.
        CQZCommand* command = *it++;
        bool dropped = false;
        if (command->_nType == kProvOwnerWar) {
            const CProvince* province = Province(command->_nWhich);
            const int32_t owner = province != nullptr ? province->GetOwner() : 0;
            // One war per owner is enough: if two commands name provinces of the same country, the
            // second is dropped. A province without an owner is dropped too.
            if (owner == 0 || owners.Contains(owner))
                dropped = true;
            else
                owners.Append(owner);
        }
        if (!IsCommandValid(command)) {
            // A random event stands or falls as a whole, so the check ends at the first invalid
            // command. Removals and appends made before that point remain.
            if (_bRandom) {
                if (dropped && applicable == nullptr) {
                    list.Remove(command);
                    delete command;
                }
                return false;
            }
            dropped = true;
        }
        if (!dropped) {
            if (applicable != nullptr)
                applicable->Append(command);
        } else if (applicable == nullptr) {
            list.Remove(command);
            delete command;
        }
    }
    return true;
}

// Draws among the non-colonial provinces the country both owns and controls, and falls back on the
// capital when there are none. It gives 0 for a number without a country. Unlike PickRandom it
// does not touch the last pick.
int CQZGameEvent::GetRandomOwnedProvince(CQZCountryID country)
{
    if (country < 0 || country >= kCountryCount || CQZCountry::_pCountry[country] == nullptr)
        return 0;
    const CQZCountry& owner = *CQZCountry::_pCountry[country];
    CList<int> candidates;
    for (const int number : owner._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province != nullptr && province->_pState != nullptr && !province->_pState->_bColony &&
            province->GetController() == country)
            candidates.Append(number);
    }
    if (candidates.IsEmpty())
        return owner._nCapital;
    int pick = std::rand() % candidates.GetSize();
    for (const int number : candidates)
        if (pick-- == 0)
            return number;
    return owner._nCapital;
}
