/*
 * Turns one event command into a line of display text. BuildEffectString finds the table row for
 * the command's type, Describe switches on the row's arrangement, and a Line collects the text
 * looked up by key together with names and numbers taken from the command. What _nWhich, _nWhere,
 * _nWhen and _vValue mean depends on the arrangement: the same field may hold a country, a
 * province, a bit mask or an amount. The table is constant, while the index by type and the list
 * of text keys are built on first use and then shared. A new effect needs a row, and a new
 * arrangement also needs a case in Describe.
 */
#include "history/effect_description.h"

#include "country/country.h"
#include "country/country_db.h"
#include "country/government.h"
#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "engine/object.h"
#include "engine/player_session.h"
#include "engine/text_copy.h"
#include "engine/text_format.h"
#include "history/command.h"
#include "history/game_event.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/token.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/ideology.h"
#include "world/party.h"
#include "world/province.h"
#include "world/religion.h"
#include "world/state.h"
#include "world/workforce.h"

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

using A = EffectArrangement;

// Adapts a name function that takes an enum to the plain int signature of the table's name column.
// The function is a template argument, so each use yields an ordinary function pointer. The number
// is cast without a range check.
template <class E, const char* (*Name)(E)>
const char* NameAs(int which)
{
    return Name(static_cast<E>(which));
}

// This and the next two wrappers give the name column a function from int to text for names that
// are looked up by plain number.
const char* CultureName(int which)
{
    return CQZCulture::GetName(which);
}
const char* ReligionName(int which)
{
    return CQZReligion::GetName(which);
}
const char* BuildingName(int which)
{
    return CBuilding::GetName(which);
}

// The order is the bit order of the mask in kConvoy: bit 0 is the first entry, bit 4 the last.
// Moving an entry changes which goods a command is said to carry.
constexpr const char* kConvoyGoods[] = {"RESOURCE_OIL", "RESOURCE_STEEL", "RESOURCE_COAL",
                                        "RESOURCE_RUBBER", "RESOURCE_SUPPLIES"};
// Indexed by _nWhich in kConstruct, so the position of an entry is its number: 0 is the coaling
// station, 4 the railroad.
constexpr const char* kProjects[] = {"HPROV_COALING_STATION", "HPROV_MISSION", "HPROV_FORT",
                                     "HPROV_TRADE_POST", "EYR_T_RAILROAD"};
// Keys that the code uses directly and no table row holds. GetEffectTextKeys can report them only
// from here, so a key newly written into Describe belongs in this list too.
constexpr const char* kOtherKeys[] = {
    "EE_NO_EFFECT",       "TE_NOW",
    "TE_ON_UPGRADE",      "EE_REL_DEPS",
    "EE_REL_GPS",         "INC_TAX_POOR",
    "INC_TAX_MIDDLE",     "INC_TAX_RICH",
    "CULTURAL_MAJORITY",  "CULTURAL_MINORITY",
    "RELIGIOUS_MAJORITY", "RELIGIOUS_MINORITY",
};

// This text and the next are used as they are, without a lookup in TextStrings, so they are not
// among the keys of GetEffectTextKeys.
constexpr char kUnknownEffects[] = "Effects are unknown!";
// Used both for rows marked kNotDescribed and for types that have no row at all.
constexpr char kNotDescribed[] = "A Not-yet described Event Command";

// Transcribed once, in type order; tests/history/effect_description_test.cpp checks that every
// keyword's type has exactly one row.
constexpr CQZEffectDescription kDescriptions[] = {
    {0, A::kProvinceOfWhere, "EE_N_REVOLT", nullptr, nullptr},
    {1, A::kRevoltRisk, "EE_RRISK", nullptr, nullptr},
    {6, A::kCountryObject, "EE_ALL", nullptr, nullptr},
    {7, A::kCountryObject, "EE_INHERIT", nullptr, nullptr},
    {8, A::kCountryObject, "EE_SURRENDER", nullptr, nullptr},
    {9, A::kSimplySigned, "EE_MANPOWER", nullptr, nullptr},
    {10, A::kNotDescribed, nullptr, nullptr, nullptr},
    {11, A::kCountryByNumber, "EE_TAG", nullptr, nullptr},
    {12, A::kRelation, "EE_RELATION", nullptr, nullptr},
    {13, A::kProvinceSimplySigned, "EE_POP", nullptr, nullptr},
    {14, A::kProvinceSimplySigned, "EE_P_MAN", nullptr, nullptr},
    {15, A::kProvinceSimplySigned, "EE_P_MINE", nullptr, nullptr},
    {17, A::kTrigger, "EE_TRIGGER", nullptr, nullptr},
    {18, A::kSimplySigned, "EE_VP", nullptr, nullptr},
    {20, A::kProvinceOfWhich, "EE_CAPITAL", nullptr, nullptr},
    {22, A::kProvinceOfWhich, "EE_ADDCORE", nullptr, nullptr},
    {23, A::kProvinceOfWhich, "EE_REMCORE", nullptr, nullptr},
    {24, A::kSecedeProvince, "EE_SECEDE", nullptr, nullptr},
    {25, A::kReceiveProvince, "EE_RECEIVE_PROVINCE", nullptr, nullptr},
    {26, A::kSecedeProvince, "EE_GIVE_CONTROL", nullptr, nullptr},
    {27, A::kProvinceSimplySigned, "EE_P_RR", nullptr, nullptr},
    {28, A::kLeader, "EE_SLEADER", nullptr, nullptr},
    {30, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {31, A::kCountryByNumber, "EE_WAR", nullptr, nullptr},
    {32, A::kCountryByNumber, "EE_INDY", nullptr, nullptr},
    {33, A::kLeaderSkill, "EE_LEADER_SKILL", nullptr, nullptr},
    {34, A::kNotDescribed, nullptr, nullptr, nullptr},
    {35, A::kFixedText, "EE_CIVIL_WAR", nullptr, nullptr},
    {36, A::kFixedText, "EE_ELECTION", nullptr, nullptr},
    {37, A::kParty, "EE_SET_RULING_PARTY", nullptr, nullptr},
    {38, A::kPartyIdeology, "EE_SET_PARTY_IDEOLOGY", nullptr, nullptr},
    {39, A::kPartyPolicy, "EE_SET_PARTY_POLICY", nullptr, nullptr},
    {41, A::kTechnology, "EE_GAIN_TECH", nullptr, nullptr},
    {43, A::kProvinceRounded, "EE_INFRA", nullptr, nullptr},
    {45, A::kProvinceRounded, "EE_LAND_FORT", nullptr, nullptr},
    {46, A::kConvoy, "EE_N_CONVOY", nullptr, nullptr},
    {47, A::kProvinceOfWhere, "EE_CANAL", nullptr, nullptr},
    {48, A::kAddPop, "EE_ADD_POP", "EE_REMOVE_POP", nullptr},
    {49, A::kReceiveState, "EE_RECEIVE_PROVINCE", nullptr, nullptr},
    {50, A::kRounded, "EE_CRIME_FIGHTING_EFF", nullptr, nullptr},
    {51, A::kControlState, "EE_GIVE_CONTROL", nullptr, nullptr},
    {52, A::kYesNo, "EE_SET_CIVILIZED_YES", "EE_SET_CIVILIZED_NO", nullptr},
    {54, A::kSimplySigned, "EE_PRESTIGE", nullptr, nullptr},
    {55, A::kCountryByNumber, "EE_PEACE", nullptr, nullptr},
    {56, A::kCountryByNumber, "EE_ACCESS", nullptr, nullptr},
    {57, A::kCountryByNumber, "EE_MAKE_SATELLITE", nullptr, nullptr},
    {58, A::kCountryByNumber, "EE_MAKE_DOMINION", nullptr, nullptr},
    {59, A::kCountryByNumber, "EE_COUP_NATION", nullptr, nullptr},
    {60, A::kSwitchAllegiance, "EE_SWITCH_ALLEGIANCE", nullptr, nullptr},
    {61, A::kDeleteUnit, "EE_DELETE_UNIT", nullptr, nullptr},
    {62, A::kNameOfWhich, "EE_INTELLECTUAL_ESTABLISHMENT", nullptr,
     NameAs<CQZEstablishment, CQZCountry::GetIntellectualEstablishmentName>},
    {63, A::kParty, "EE_BAN_PARTY", nullptr, nullptr},
    {64, A::kParty, "EE_ALLOW_PARTY", nullptr, nullptr},
    {65, A::kParty, "EE_SLEEP_PARTY", nullptr, nullptr},
    {66, A::kParty, "EE_WAKE_PARTY", nullptr, nullptr},
    {67, A::kSecedeState, "EE_SECEDE_STATE", nullptr, nullptr},
    {68, A::kGainBuilding, "EE_GAIN_BUILDING", "EE_GAIN_BUILDING2", nullptr},
    {69, A::kRemoveBuilding, "EE_REMOVE_BUILDING2", nullptr, nullptr},
    {70, A::kRemoveCorruption, "EE_REMOVE_BUILDING", nullptr, nullptr},
    {71, A::kNameOfWhich, "EE_GOVERNMENT", nullptr,
     NameAs<QZGovernment, CQZCountry::GetGovernmentName>},
    {72, A::kNameOfWhich, "EE_EXECUTIVE_DESIGNATION", nullptr,
     NameAs<QZExecutiveDesignation, CQZCountry::GetEDName>},
    {73, A::kNameOfWhich, "EE_PARTY_SYSTEM", nullptr,
     NameAs<QZPartySystem, CQZCountry::GetPartySystemName>},
    {74, A::kNameOfWhich, "EE_NATIONAL_VALUE", nullptr,
     NameAs<QZNationalValue, CQZCountry::GetNationalValueName>},
    {75, A::kNameOfWhich, "EE_VOTING_RIGHTS", nullptr,
     NameAs<REFVotingRights, CQZCountry::GetVotingRightsName>},
    {76, A::kNameOfWhich, "EE_PRESS_RIGHTS", nullptr,
     NameAs<REFPressRights, CQZCountry::GetPressRightsName>},
    {77, A::kNameOfWhich, "EE_POLITICAL_PARTIES", nullptr,
     NameAs<REFPoliticalParties, CQZCountry::GetPoliticalPartiesName>},
    {78, A::kNameOfWhich, "EE_TRADE_UNIONS", nullptr,
     NameAs<REFTradeUnions, CQZCountry::GetTradeUnionsName>},
    {79, A::kYesNo, "EE_PUBLIC_MEETINGS_YES", "EE_PUBLIC_MEETINGS_NO", nullptr},
    {80, A::kNameOfWhich, "EE_MAX_WORKHOURS", nullptr,
     NameAs<REFMaximumWorkhours, CQZCountry::GetWorkhoursName>},
    {81, A::kNameOfWhich, "EE_MIN_WAGES", nullptr,
     NameAs<REFSocialReform, CQZCountry::GetSocialReformName>},
    {82, A::kNameOfWhich, "EE_SAFETY_REGULATIONS", nullptr,
     NameAs<REFSocialReform, CQZCountry::GetSocialReformName>},
    {83, A::kNameOfWhich, "EE_HEALTH_CARE", nullptr,
     NameAs<REFSocialReform, CQZCountry::GetSocialReformName>},
    {84, A::kNameOfWhich, "EE_UNEMPLOYMENT_SUBSIDIES", nullptr,
     NameAs<REFSocialReform, CQZCountry::GetSocialReformName>},
    {85, A::kNameOfWhich, "EE_PENSION_FUNDS", nullptr,
     NameAs<REFSocialReform, CQZCountry::GetSocialReformName>},
    {86, A::kResource, "EE_RESOURCE", nullptr, nullptr},
    {87, A::kResource, "EE_RESOURCE", nullptr, nullptr},
    {88, A::kResourceType, "EE_RTYPE", nullptr, nullptr},
    {89, A::kResourceValue, "EE_RVAL", nullptr, nullptr},
    {90, A::kRounded, "EE_FORT_LEVEL", nullptr, nullptr},
    {91, A::kProvinceOwnerWar, "EE_WAR", nullptr, nullptr},
    {92, A::kCountryByNumber, "EE_BREAK_GUARANTEE", nullptr, nullptr},
    {93, A::kFixedText, "EE_NEUTRALITY", nullptr, nullptr},
    {94, A::kArmyRevolt, "EE_ARMY_REVOLT", nullptr, nullptr},
    {95, A::kParty, "EE_SET_RULING_PARTY", nullptr, nullptr},
    {96, A::kRounded, "EE_RAILROAD_LEVEL", nullptr, nullptr},
    {97, A::kSigned, "EE_RAILROAD_COST_MOD", nullptr, nullptr},
    {98, A::kNameOfWhich, "EE_ACTIVATE_BUILDING", nullptr, BuildingName},
    {99, A::kProductionModifier, "EE_PRODUCTION_MODIFIER", nullptr, nullptr},
    {100, A::kFixedText, "EE_ACTIVATE_TORPEDO_ATTACK", nullptr, nullptr},
    {101, A::kSigned, "EE_TA_TO_HIT", nullptr, nullptr},
    {102, A::kSigned, "EE_GA_TO_HIT", nullptr, nullptr},
    {103, A::kPlusSignNumber, "EE_POP_GROWTH_MOD", nullptr, nullptr},
    {104, A::kPlusSignNumber, "EE_ATTRITION_MOD", nullptr, nullptr},
    {105, A::kSigned, "EE_WORK_HOUR_EFF", nullptr, nullptr},
    {106, A::kSigned, "EE_BARREL_EXPLOITS2", nullptr, nullptr},
    {107, A::kSigned, "EE_INFANTRY_EXPLOITS", nullptr, nullptr},
    {108, A::kFixedText, "EE_GAS_ATTACK", nullptr, nullptr},
    {109, A::kFixedText, "EE_GAS_PROTECTION", nullptr, nullptr},
    {110, A::kSigned, "EE_BOND_SALE_MOD", nullptr, nullptr},
    {111, A::kSigned, "EE_TAX_EFF", nullptr, nullptr},
    {112, A::kSigned, "EE_TARIFF_EFF", nullptr, nullptr},
    {113, A::kSigned, "EE_LOAN_INTEREST_RATE", nullptr, nullptr},
    {114, A::kSigned, "EE_LOAN_REPAYMENT_EFF", nullptr, nullptr},
    {115, A::kFixedText, "EE_MAY_INC_CAPACITY", nullptr, nullptr},
    {116, A::kFixedText, "EE_MAY_DEC_CAPACITY", nullptr, nullptr},
    {117, A::kSigned, "EE_CAPACITY_COST_MOD", nullptr, nullptr},
    {118, A::kSigned, "EE_BUILDING_COST_MOD", nullptr, nullptr},
    {119, A::kSigned, "EE_CAPITALIST_BONUS", nullptr, nullptr},
    {120, A::kSigned, "EE_ARISTOCRAT_BONUS", nullptr, nullptr},
    {121, A::kAccount, "EE_ACCOUNT_EFF", nullptr, nullptr},
    {122, A::kStrataIncome, "EE_STRATA_INCOME_MOD", nullptr, nullptr},
    {123, A::kConvertPop, "EE_CONVERT_POP_TYPE", nullptr, nullptr},
    {125, A::kEventChance, "EE_EVENT_CHANCE", nullptr, nullptr},
    {126, A::kRounded, "EE_MINORITY_EMIGRATION", nullptr, nullptr},
    {127, A::kRounded, "EE_PRESTIGE_MOD", nullptr, nullptr},
    {129, A::kRounded, "EE_COLONIAL_MIGRATION", nullptr, nullptr},
    {130, A::kRounded, "EE_COLONY_CREATION_PRESTIGE_MOD", nullptr, nullptr},
    {131, A::kRounded, "EE_SAME_CULTURE_PROV_PRESTIGE_MOD", nullptr, nullptr},
    {132, A::kRounded, "EE_DEFENSE_SPENDING_PRESTIGE_MOD", nullptr, nullptr},
    {133, A::kRounded, "EE_TECH_PRESTIGE", nullptr, nullptr},
    {134, A::kPopValue, "EE_MILITANCY", "EE_MILITANCY_PERC", nullptr},
    {135, A::kPopValue, "EE_CONCIOUS", "EE_CONCIOUS_PERC", nullptr},
    {136, A::kPopValue, "EE_POP_CASH", "EE_POP_CASH_PERC", nullptr},
    {137, A::kPopIdeology, "EE_POP_IDEOLOGY", "EE_POP_IDEOLOGY_PERC", nullptr},
    {138, A::kNameOfWhich, "EE_ADD_CULTURE", nullptr, CultureName},
    {139, A::kNameOfWhich, "EE_REMOVE_CULTURE", nullptr, CultureName},
    {140, A::kNameOfWhich, "EE_SET_RELIGION", nullptr, ReligionName},
    {141, A::kSimplySigned, "EE_LEADERSHIP", nullptr, nullptr},
    {142, A::kLiteracy, "EE_LITERACY", nullptr, nullptr},
    {143, A::kUnitRevolt, "EE_UNIT_REVOLT", "EE_UNIT_REVOLT_CULTURE", nullptr},
    {144, A::kLifeSustainability, "EE_LIFE_SUST3", "EE_LIFE_SUST2", nullptr},
    {145, A::kPopResearch, "EE_POP_RESEARCH_MOD", nullptr, nullptr},
    {146, A::kPopIssue, "EE_DOMINANT_ISSUE", "EE_DOMINANT_ISSUE_PERC", nullptr},
    {147, A::kYesNo, "EE_SOCIAL_ANTHROPOLOGY_DEC", "EE_SOCIAL_ANTHROPOLOGY_INC", nullptr},
    {148, A::kYesNo, "EE_VOTE_ON_IDEOLOGY", "EE_VOTE_ON_DOMINANT_ISSUE", nullptr},
    {149, A::kSimplySigned, "EE_CASH", nullptr, nullptr},
    {150, A::kCountryByNumber, "EE_MAKE_COLONY", nullptr, nullptr},
    {152, A::kNothing, nullptr, nullptr, nullptr},
    {153, A::kSigned, "EE_EDUCATION_MOD", nullptr, nullptr},
    {154, A::kRounded, "EE_RESEARCH_POINTS", nullptr, nullptr},
    {155, A::kSigned, "EE_SOCIAL_REFORM_COST_MOD", nullptr, nullptr},
    {156, A::kSigned, "EE_POLITICAL_REFORM_COST_MOD", nullptr, nullptr},
    {157, A::kSigned, "EE_PLURALITY", nullptr, nullptr},
    {158, A::kYesNo, "EE_NATIONAL_TRAUMA_ON", "EE_NATIONAL_TRAUMA_OFF", nullptr},
    {159, A::kYesNo, "EE_SEPARATISM_ON", "EE_SEPARATISM_OFF", nullptr},
    {160, A::kYesNo, "EE_REVANCHISM_ON", "EE_REVANCHISM_OFF", nullptr},
    {161, A::kRebelSpawnRate, "EE_REBEL_SPAWN_RATE", nullptr, nullptr},
    {162, A::kFixedText, "EE_TERMINATE_LOANS", nullptr, nullptr},
    {163, A::kCountryByNumber, "EE_GUARANTEE_INDEPENDENCE", nullptr, nullptr},
    {164, A::kSigned, "EE_DIPLOMATIC_EFFICIENCY", nullptr, nullptr},
    {165, A::kDivisionValue, "EE_SHOCK_ATTACK", nullptr, nullptr},
    {166, A::kDivisionValue, "EE_FIRE_ATTACK", nullptr, nullptr},
    {167, A::kDivisionValue, "EE_DEFENSE", nullptr, nullptr},
    {168, A::kDivisionCost, "EE_BUILD_COST", "T_IC", nullptr},
    {169, A::kDivisionCost, "EE_BUILD_TIME", "T_DAYS", nullptr},
    {170, A::kDivisionValue, "EE_REQ_MANPOWER", nullptr, nullptr},
    {171, A::kDivisionNumber, "EE_SPEED", nullptr, nullptr},
    {172, A::kDivisionPercent, "EE_MAX_ORG", nullptr, nullptr},
    {173, A::kDivisionPercent, "BINFO_SU", nullptr, nullptr},
    {174, A::kDivisionPercent, "EE_MAX_ELAN", nullptr, nullptr},
    {175, A::kDivisionNumber, "EE_RELIABILITY", nullptr, nullptr},
    {176, A::kDivisionValue, "EE_GUN_ATTACK", nullptr, nullptr},
    {177, A::kDivisionValue, "EE_TORPEDO_ATTACK", nullptr, nullptr},
    {178, A::kDivisionValue, "EE_SHORE_BOMBARDMENT", nullptr, nullptr},
    {179, A::kDivisionValue, "EE_RANGE", nullptr, nullptr},
    {180, A::kDivisionValue, "EE_VISIBILITY", nullptr, nullptr},
    {181, A::kDivisionDetection, "EE_SURFACE_DETECTION", nullptr, nullptr},
    {182, A::kDivisionValue, "EE_TRANSPORT_CAPACITY", nullptr, nullptr},
    {183, A::kDivisionTypeOnly, "EE_MINE_SWEEPER", nullptr, nullptr},
    {184, A::kDivisionTypeOnly, "EE_MINE_LAYER", nullptr, nullptr},
    {185, A::kNotDescribed, nullptr, nullptr, nullptr},
    {186, A::kDivisionTypeOrExtra, "EE_ACTIVATE_UNIT_TYPE", nullptr, nullptr},
    {187, A::kDivisionTypeOrExtra, "EE_DEACTIVATE_UNIT_TYPE", nullptr, nullptr},
    {188, A::kResearchPercent, "EE_RESEARCH_COST", nullptr, nullptr},
    {189, A::kResearchPercent, "EE_RESEARCH_TIME", nullptr, nullptr},
    {190, A::kNotDescribed, nullptr, nullptr, nullptr},
    {191, A::kNotDescribed, nullptr, nullptr, nullptr},
    {192, A::kDeactivate, "EE_DEACTIVATE_TECH", nullptr, nullptr},
    {193, A::kNotDescribed, nullptr, nullptr, nullptr},
    {194, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {195, A::kNameOfWhich, "EE_BUILD_DIVISION", nullptr,
     NameAs<TARQDivisionType, CDivision::GetName>},
    {196, A::kConstruct, "EE_BUILD_IMPROVEMENT2", nullptr, nullptr},
    {197, A::kAddDivision, "EE_ADD_DIVISION", "EE_ADD_DIVISION2", nullptr},
    {198, A::kTechnology, "EE_START_RESEARCH", nullptr, nullptr},
    {199, A::kTechnology, "EE_PRIO_RESEARCH", nullptr, nullptr},
    {200, A::kLeaveAlliance, "EE_LEAVE_ALLIANCE", "EE_LEAVE_ALLIANCES", nullptr},
    {201, A::kFixedText, "EE_END_SATELLITE", nullptr, nullptr},
    {202, A::kCountryByNumber, "EE_END_SATELLITE_MASTERY", nullptr, nullptr},
    {203, A::kFixedText, "EE_END_DOMINION", nullptr, nullptr},
    {204, A::kCountryByNumber, "EE_END_DOMINION_MASTERY", nullptr, nullptr},
    {205, A::kCountryByNumber, "EE_END_ACCESS", nullptr, nullptr},
    {206, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {207, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {208, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {209, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {210, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {211, A::kUnknownEffects, nullptr, nullptr, nullptr},
    {212, A::kRounded, "EE_BADBOY", nullptr, nullptr},
    {213, A::kYesNo, "EE_SET_SLAVERY_YES", "EE_SET_SLAVERY_NO", nullptr},
    {214, A::kNumber, "EE_LIFE_RATING", nullptr, nullptr},
    {215, A::kNumber, "EE_BASE", nullptr, nullptr},
};

// One more than the highest type in the table, 215. It has to grow with the table, because
// RowsByType uses a row's type as an index without testing it.
constexpr int kTypes = 216;

// Rows by type, -1 for none.
const std::array<int16_t, kTypes>& RowsByType()
{
    // A local static is initialized once, on the first call, even when several threads arrive
    // together; later calls only return the reference.
    static const std::array<int16_t, kTypes> rows = [] {
        std::array<int16_t, kTypes> r{};
        // The array starts as zeros, and 0 is a valid row number, so without this fill a type
        // without a row would be described by the first row.
        r.fill(-1);
        // Were two rows to share a type, the later one would win here and the earlier one could
        // not be found.
        for (size_t i = 0; i < std::size(kDescriptions); ++i)
            r[static_cast<size_t>(kDescriptions[i].type)] = static_cast<int16_t>(i);
        return r;
    }();
    return rows;
}

// A float of a script may be anything: out of range it counts as 0 rather than overflow.
int ToInt(double value)
{
    // The test is written as a negation so that NaN, for which both comparisons are false, also
    // gives 0. Both bounds are exclusive: 3e9 gives 0, and so does exactly -2147483648.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}
// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. Describe pairs the result with
// PlusSign, and also uses it where the value is an ideology or policy number.
int Rounded(float value)
{
    return ToInt(std::round(static_cast<double>(value)));
}
// Drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2. Besides amounts, this reads
// province, unit and building numbers that a command carries in its float value.
int Truncated(float value)
{
    return ToInt(static_cast<double>(value));
}

// Tests the value before truncation, so 0.4 gets a plus in front of a printed 0. Negative values
// get an empty text because the number brings its own minus.
const char* SimpleSign(float value)
{
    return value > 0 ? "+" : "";
}
// Tests the rounded number instead: 0.4 rounds to 0 and gets no sign, 0.5 rounds to 1 and gets a
// plus.
const char* PlusSign(int rounded)
{
    return rounded >= 1 ? "+" : "";
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}
// Just the value 1 means on upgrade; 0 and every other number read as now.
const char* TimeText(int when)
{
    return Text(when == 1 ? "TE_ON_UPGRADE" : "TE_NOW");
}

const CProvince* Province(int number)
{
    return CProvince::GetProvince(number);
}
// A number without a province gives an empty name, so the cases in Describe need no test of their
// own and still write the rest of the line.
const char* ProvinceName(int number)
{
    const CProvince* province = Province(number);
    return province != nullptr ? province->GetName() : "";
}
// Null has two causes: the number has no province, or the province belongs to no state. Callers
// treat both alike.
const CState* StateOf(int province)
{
    const CProvince* record = Province(province);
    return record != nullptr ? record->_pState : nullptr;
}
const char* StateName(int province)
{
    const CState* state = StateOf(province);
    return state != nullptr ? state->GetName() : "";
}
// Goes from the province to its area number and names that area, so any province of an area leads
// to the same text.
const char* AreaName(int province)
{
    const CProvince* record = Province(province);
    return record != nullptr ? CQZAreaDB::GetAreaName(record->_nArea) : "";
}

// No country is ever numbered 0: its name is empty, as is that of a number outside the table.
const char* CountryName(int number)
{
    return number > 0 && number < kCountryCount ? CCountryDB::IDToName(number) : "";
}
// The table can hold null for a number in range, so callers must test the result even for a valid
// number.
const CQZCountry* LiveCountry(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}
// Takes the name from the country's record, whereas CountryName asks the country database by
// number. A country without a record therefore has an empty name here.
const char* CountryObjectName(int number)
{
    const CQZCountry* country = LiveCountry(number);
    return country != nullptr ? country->GetName() : "";
}
// A missing province is passed on as owner 0, which CountryName turns into an empty name.
const char* OwnerName(int province)
{
    const CProvince* record = Province(province);
    return CountryName(record != nullptr ? record->GetOwner() : 0);
}

// Where the affected pops live: the state around province _nWhere, or the local player's whole
// country when _nWhere is 0 or less or its province has no state.
const char* PopPlace(const CQZCommand& command)
{
    if (command._nWhere > 0 && StateOf(command._nWhere) != nullptr)
        return StateName(command._nWhere);
    return CountryName(GetLocalPlayerCountry());
}

// Finds a registered object by kind and number. Negative numbers are refused first, because the
// cast to unsigned long would turn -1 into a huge number. The dynamic_cast gives null both for a
// failed lookup and for an object of another class.
const CQZObj* Registered(uint16_t kind, int number)
{
    if (number < 0)
        return nullptr;
    return dynamic_cast<const CQZObj*>(
        CIdentity::GetObjectFromID(CQZID(kind, static_cast<unsigned long>(number))));
}
// Units are looked up under the one kind kFirstDynamicKind, so the number alone is enough. The
// result is null for a negative number, an unknown one, or an object that is not a unit.
const CQZUnit* Unit(int number)
{
    if (number < 0)
        return nullptr;
    return dynamic_cast<const CQZUnit*>(CQZDynamicObject::GetObjectFromID(
        DynamicID(CQZID(kFirstDynamicKind, static_cast<unsigned long>(number)))));
}
// Unlike units, buildings need the kind as well; kRemoveBuilding takes it from the command's value
// and the number from _nWhich.
const CBuilding* Building(int kind, int number)
{
    if (kind < 0 || number < 0)
        return nullptr;
    return dynamic_cast<const CBuilding*>(CQZDynamicObject::GetObjectFromID(
        DynamicID(CQZID(static_cast<unsigned long>(kind), static_cast<unsigned long>(number)))));
}
// Searches the owner's states for the one whose factory list holds this very building. With no
// owner, or when no state lists it, the state of the building's location is named instead.
const char* BuildingStateName(const CBuilding& building)
{
    if (building._pOwner != nullptr) {
        for (const auto& state : building._pOwner->_States) {
            // The comparison is by pointer, so another building of the same type does not match.
            if (state != nullptr && state->_Factories.Contains(const_cast<CBuilding*>(&building)))
                return state->GetName();
        }
    }
    return StateName(building._nLocation);
}

// Reads _nWhich as a division type without looking at _bExtra; callers that may hold an extra go
// through DivisionName.
const char* DivisionTypeName(const CQZCommand& command)
{
    return CDivision::GetShortName(static_cast<TARQDivisionType>(command._nWhich));
}
const char* DivisionName(const CQZCommand& command)
{
    // The flag decides which of two enums _nWhich belongs to. The same number names different
    // things in each, so it must be tested before the cast.
    if (command._bExtra)
        return CDivision::GetShortName(static_cast<TARQDivisionExtra>(command._nWhich));
    return DivisionTypeName(command);
}

// The line being written: formats filled into it, texts appended, cut to its room.
class Line {
public:
    // Starts again at the front of the buffer, so whatever the line held is lost. The result of
    // FormatText is kept as the length and must count the characters really stored, since Append
    // and DropLast index the buffer with it. A null format counts as empty.
    void Fill(const char* format, std::initializer_list<FormatArg> args)
    {
        _nLength = FormatText(_Text, sizeof _Text, format != nullptr ? format : "", args);
    }
    // The text found under the key serves as the format, so the order and types of the arguments
    // have to fit its placeholders.
    void Key(const char* key, std::initializer_list<FormatArg> args) { Fill(Text(key), args); }
    // Copies into the room that is left, then measures what arrived rather than the source, so the
    // length stays right when the text was cut.
    void Append(const char* text)
    {
        CopyText(_Text + _nLength, sizeof _Text - _nLength, text);
        _nLength += std::strlen(_Text + _nLength);
    }
    // Does nothing on an empty line, which lets kConvoy call it twice without checking that any
    // goods were listed.
    void DropLast()
    {
        if (_nLength > 0)
            _Text[--_nLength] = '\0';
    }
    const char* Get() const { return _Text; }

private:
    // Zeroed, so a line that was not yet filled reads as an empty text and can be appended to.
    char _Text[1024] = {};
    size_t _nLength = 0;
};

// Writes the line; false when the command describes nothing.
bool Describe(const CQZCommand& c, const CQZEffectDescription& d, Line& line)
{
    const float v = c._vValue;
    // Rounded and plus go together, as do Truncated(v) and SimpleSign(v). Mixing the pairs changes
    // results: 0.6 is a plus and 1 in the first, a plus and 0 in the second.
    const int rounded = Rounded(v);
    const char* plus = PlusSign(rounded);
    const char* key = d.key;
    // True when the script gave a bare number in the which field. The pop cases then choose
    // otherKey, the percentage wording.
    const bool percentage = c._nWhichToken == TOK_NUMBER;
    // The first argument of the pop texts: the number itself for a percentage, otherwise the name
    // of the pop group. The key has to be chosen by the same flag, because the argument's type
    // changes with it.
    auto pops = [&c, percentage] {
        return percentage
                   ? FormatArg(c._nWhich)
                   : FormatArg(CQZCommand::GetPopInformationTextType(c._nWhichToken, c._nWhich));
    };
    // Each case lists its arguments in the order in which the text of its key takes them. There is
    // no default, so a compiler that checks enum switches can report an arrangement without a
    // case.
    switch (d.arrangement) {
    case A::kSimplySigned:
        line.Key(key, {SimpleSign(v), Truncated(v)});
        return true;
    case A::kProvinceSimplySigned:
        line.Key(key, {ProvinceName(c._nWhich), SimpleSign(v), Truncated(v)});
        return true;
    // Written even for an unknown country, with an empty name in its place.
    case A::kCountryByNumber:
        line.Key(key, {CountryName(c._nWhich)});
        return true;
    case A::kCountryObject:
        line.Key(key, {CountryObjectName(c._nWhich)});
        return true;
    case A::kFixedText:
        line.Key(key, {});
        return true;
    // Any value above 0 selects key; 0 and negative values select otherKey. Row 158 thus reads
    // EE_NATIONAL_TRAUMA_ON for 1 and EE_NATIONAL_TRAUMA_OFF for 0.
    case A::kYesNo:
        line.Key(v > 0 ? key : d.otherKey, {});
        return true;
    // 12.6 is written from a plus and 13, -3.2 from an empty sign and -3.
    case A::kSigned:
        line.Key(key, {plus, rounded});
        return true;
    case A::kPlusSignNumber:
        line.Key(key, {plus, static_cast<double>(v)});
        return true;
    case A::kRounded:
        line.Key(key, {rounded});
        return true;
    // Passes the value unrounded, so the format decides how many decimals are shown.
    case A::kNumber:
        line.Key(key, {static_cast<double>(v)});
        return true;
    // The name function is called without a null test, so every row with this arrangement must
    // supply one.
    case A::kNameOfWhich:
        line.Key(key, {d.name(c._nWhich)});
        return true;
    case A::kProvinceOfWhich:
        line.Key(key, {ProvinceName(c._nWhich)});
        return true;
    // Takes the province from _nWhere, where the previous case takes it from _nWhich; choosing the
    // wrong one of the two in a row names another province without any error.
    case A::kProvinceOfWhere:
        line.Key(key, {ProvinceName(c._nWhere)});
        return true;
    // These six share one lookup of a registered object and differ in its kind and in what the
    // rounded value adds: nothing, a skill number, an ideology or a policy.
    case A::kLeader:
    case A::kParty:
    case A::kTechnology:
    case A::kLeaderSkill:
    case A::kPartyIdeology:
    case A::kPartyPolicy: {
        const uint16_t kind = d.arrangement == A::kLeader || d.arrangement == A::kLeaderSkill
                                  ? kRegisteredKind6
                              : d.arrangement == A::kTechnology ? kTechnologyKind
                                                                : kPartyKind;
        const CQZObj* object = Registered(kind, c._nWhich);
        // A line about an object that does not exist is dropped as a whole, not written with a
        // gap.
        if (object == nullptr)
            return false;
        if (d.arrangement == A::kLeaderSkill)
            line.Key(key, {object->GetName(), rounded});
        else if (d.arrangement == A::kPartyIdeology)
            line.Key(key, {object->GetName(), CQZIdeology::GetName(rounded)});
        else if (d.arrangement == A::kPartyPolicy)
            line.Key(key, {object->GetName(), CParty::GetPolicyName(rounded)});
        else
            line.Key(key, {object->GetName()});
        return true;
    }
    case A::kEventChance: {
        const CQZGameEvent* event = CQZGameEvent::GetEvent(c._nWhich);
        if (event == nullptr)
            return false;
        line.Key(key, {event->GetTitle(), plus, rounded});
        return true;
    }
    // For the division cases the layout is fixed here and the key supplies only a label. A value
    // of 4.7 gives the division's name, the label, +5 and the time text.
    case A::kDivisionValue:
        line.Fill("%s: %s %s%d %s",
                  {DivisionName(c), Text(key), plus, rounded, TimeText(c._nWhen)});
        return true;
    case A::kDivisionPercent:
        line.Fill("%s: %s %s%d(\\%%) %s",
                  {DivisionName(c), Text(key), plus, rounded, TimeText(c._nWhen)});
        return true;
    // Here otherKey is no alternative wording but the unit after the number: T_IC for row 168,
    // T_DAYS for row 169.
    case A::kDivisionCost:
        line.Fill("%s: %s %s%d %s %s", {DivisionName(c), Text(key), plus, rounded, Text(d.otherKey),
                                        TimeText(c._nWhen)});
        return true;
    // Keeps fractions, up to five significant digits: 12.34567 is shown as 12.346.
    case A::kDivisionNumber:
        line.Fill("%s: %s %.5g %s",
                  {DivisionName(c), Text(key), static_cast<double>(v), TimeText(c._nWhen)});
        return true;
    case A::kDivisionDetection:
        line.Fill("%s: %s %s%.5g %s",
                  {DivisionName(c), Text(key), plus, static_cast<double>(v), TimeText(c._nWhen)});
        return true;
    // For an extra the name after the colon stays empty, since _nWhich would then not be a
    // division type; the next case names both sorts.
    case A::kDivisionTypeOnly:
        line.Fill("%s: %s", {Text(key), c._bExtra ? "" : DivisionTypeName(c)});
        return true;
    case A::kDivisionTypeOrExtra:
        line.Fill("%s: %s", {Text(key), DivisionName(c)});
        return true;
    case A::kResearchPercent:
        line.Fill("%s %s%d(\\%%)", {Text(key), plus, rounded});
        return true;
    case A::kDeactivate: {
        const CQZObj* technology = Registered(kTechnologyKind, c._nWhich);
        // A missing technology leaves the name empty but still writes the line, unlike
        // kTechnology, which drops it.
        line.Fill("%s:\n %s", {Text(key), technology != nullptr ? technology->GetName() : ""});
        return true;
    }
    case A::kRevoltRisk:
        // The third argument falls back to 12 when _nWhich is below 1: 0 gives 12, while 6 stays
        // 6.
        line.Key(key, {SimpleSign(v), Truncated(v), c._nWhich < 1 ? 12 : c._nWhich});
        return true;
    case A::kRelation: {
        // The numbers -2 and -3 stand for groups with texts of their own and must be caught before
        // CountryName, which gives an empty name for any negative number.
        const char* target = c._nWhich == -2   ? Text("EE_REL_DEPS")
                             : c._nWhich == -3 ? Text("EE_REL_GPS")
                                               : CountryName(c._nWhich);
        line.Key(key, {target, SimpleSign(v), Truncated(v)});
        return true;
    }
    case A::kTrigger: {
        const CQZGameEvent* event = CQZGameEvent::GetEvent(c._nWhich);
        if (event == nullptr)
            return false;
        line.Key(key, {event->GetTitle()});
        // The target country is added only when it is set and is not the local player's; an event
        // for the player's own country needs no arrow.
        if (event->_nCountry != 0 && event->_nCountry != GetLocalPlayerCountry()) {
            // Removes the last character of the filled text so that the arrow continues the same
            // line; the line end is then put back after the country's name.
            line.DropLast();
            line.Append(" -> ");
            line.Append(CountryName(event->_nCountry));
            line.Append("\r\n");
        }
        return true;
    }
    // The province travels in the value and the country in _nWhich. A value of 300 names province
    // 300.
    case A::kSecedeProvince:
        line.Key(key, {ProvinceName(Truncated(v)), CountryObjectName(c._nWhich)});
        return true;
    // The value is a province number here too, but the text names the state around it.
    case A::kControlState:
        line.Key(key, {StateName(Truncated(v)), CountryObjectName(c._nWhich)});
        return true;
    // The other way round from kSecedeProvince: _nWhich is the province, and the country is not in
    // the command but read from the province's present owner.
    case A::kReceiveProvince:
        line.Key(key, {ProvinceName(c._nWhich), OwnerName(c._nWhich)});
        return true;
    case A::kReceiveState: {
        const CProvince* province = Province(c._nWhich);
        const int owner = province != nullptr ? province->GetOwner() : 0;
        const int claimant = province != nullptr ? province->GetClaimant() : 0;
        // An unowned province, owner 0, is described by its claimant. If that is 0 as well, or the
        // province does not exist, the country's name is empty.
        line.Key(key, {AreaName(c._nWhich), CountryName(owner != 0 ? owner : claimant)});
        return true;
    }
    case A::kSecedeState: {
        const CQZCountry* country = LiveCountry(c._nWhich);
        // Without a live country the line is dropped, whereas kSecedeProvince writes it with an
        // empty name.
        if (country == nullptr)
            return false;
        line.Key(key, {AreaName(Truncated(v)), country->GetName()});
        return true;
    }
    // The command names a province, and the war is described as being with whoever owns it when
    // the text is built.
    case A::kProvinceOwnerWar:
        line.Key(key, {OwnerName(c._nWhich)});
        return true;
    case A::kProvinceRounded:
        line.Key(key, {ProvinceName(c._nWhich), rounded});
        return true;
    case A::kConvoy: {
        Line goods;
        for (size_t bit = 0; bit < std::size(kConvoyGoods); ++bit) {
            // _nWhen is a bit mask here, not a time. With 5, bits 0 and 2 are set, and the list
            // becomes oil and coal, each followed by a comma and a space.
            if ((c._nWhen & (1 << bit)) != 0) {
                goods.Append(Text(kConvoyGoods[bit]));
                goods.Append(", ");
            }
        }
        // Two calls take off the comma and the space after the last entry; with no bit set the
        // list is empty and stays so.
        goods.DropLast();
        goods.DropLast();
        // _nWhich and the value are the two provinces of the convoy, in that order.
        line.Key(key, {goods.Get(), ProvinceName(c._nWhich), ProvinceName(Truncated(v))});
        return true;
    }
    // The sign selects the wording, adding or removing, so the amount is passed without it: -2
    // takes otherKey with 2.
    case A::kAddPop:
        line.Key(v > 0 ? key : d.otherKey,
                 {static_cast<double>(v > 0 ? v : -v),
                  CQZCommand::GetPopInformationTextType(c._nWhichToken, c._nWhich),
                  ProvinceName(c._nWhere)});
        return true;
    case A::kSwitchAllegiance: {
        const int number = Truncated(v);
        const CQZUnit* unit = Unit(number);
        // The number -1 is allowed and leaves the unit's name empty. Any other number that finds
        // no unit drops the line.
        if (number != -1 && unit == nullptr)
            return false;
        line.Key(key, {unit != nullptr ? unit->GetName() : "", CountryName(c._nWhich)});
        return true;
    }
    case A::kDeleteUnit: {
        const CQZUnit* unit = Unit(c._nWhich);
        // The same rule as in kSwitchAllegiance, but the unit's number comes from _nWhich instead
        // of the value.
        if (c._nWhich != -1 && unit == nullptr)
            return false;
        line.Key(key, {unit != nullptr ? unit->GetName() : ""});
        return true;
    }
    case A::kGainBuilding: {
        const int type = Truncated(v);
        // Corruption has its own wording under key; other building types use otherKey.
        line.Key(CBuilding::IsCorruption(type) ? key : d.otherKey,
                 {CBuilding::GetName(type),
                  CBuilding::IsFactory(type) ? StateName(c._nWhich) : ProvinceName(c._nWhich)});
        return true;
    }
    case A::kRemoveBuilding: {
        // The value holds the kind and _nWhich the number, and both are needed to find the
        // building.
        const CBuilding* building = Building(Truncated(v), c._nWhich);
        if (building == nullptr)
            return false;
        line.Key(key, {building->GetName(), BuildingStateName(*building)});
        return true;
    }
    case A::kRemoveCorruption: {
        const CProvince* province = Province(c._nWhich);
        // The type to be named comes from the province, not from the command. A missing province
        // or a negative entry is looked up as kNoBuilding.
        const int type = province != nullptr && province->_nCorruption >= 0 ? province->_nCorruption
                                                                            : kNoBuilding;
        line.Key(key, {CBuilding::GetName(type), ProvinceName(c._nWhich)});
        return true;
    }
    case A::kResource:
        line.Key(key, {SimpleSign(v), Truncated(v), CGoods::GetName(c._nWhich)});
        return true;
    case A::kResourceType:
        line.Key(key, {ProvinceName(c._nWhere), CGoods::GetName(c._nWhich)});
        return true;
    // Unlike kResource, this passes the amount with its fraction and adds the province from
    // _nWhere.
    case A::kResourceValue:
        line.Key(key, {CGoods::GetName(c._nWhich), SimpleSign(v), static_cast<double>(v),
                       ProvinceName(c._nWhere)});
        return true;
    case A::kArmyRevolt: {
        // The token tells whether the script gave a target at all. Without one, or when the
        // province has no state, the revolt is described for the local player's country.
        const bool state = c._nWhichToken != 0 && StateOf(c._nWhich) != nullptr;
        line.Key(key,
                 {state ? StateName(c._nWhich) : CountryName(GetLocalPlayerCountry()), rounded});
        return true;
    }
    case A::kProductionModifier:
        line.Key(key, {CBuilding::GetName(c._nWhich), rounded});
        return true;
    // The sign is turned round for display: a value of -5 is written from a plus and 5, a value of
    // 5 from an empty sign and -5.
    case A::kAccount:
        line.Key(key, {CQZCountry::GetAccountName(static_cast<TARQAccount>(c._nWhich)),
                       v < 0 ? "+" : "", Rounded(-v)});
        return true;
    case A::kStrataIncome: {
        // Just 10 and 9 are told apart; every other number reads as the rich strata.
        const char* strata = c._nWhich == 10  ? "INC_TAX_POOR"
                             : c._nWhich == 9 ? "INC_TAX_MIDDLE"
                                              : "INC_TAX_RICH";
        line.Key(key, {Text(strata), plus, rounded});
        return true;
    }
    case A::kConvertPop:
        line.Key(key,
                 {c._nWhen < 1 ? 100 : c._nWhen,
                  CQZCommand::GetPopInformationTextType(c._nWhichToken, c._nWhich), PopPlace(c),
                  CQZCommand::GetPopInformationTextType(c._nValueToken, Truncated(v))});
        return true;
    case A::kPopValue:
        // Key and first argument both follow percentage. With a bare 30 in the which field, the
        // otherKey text receives the number 30; with a word, the key text receives the group's
        // name.
        line.Key(percentage ? d.otherKey : key, {pops(), PopPlace(c), SimpleSign(v), Truncated(v)});
        return true;
    // The value is the number of an ideology, not an amount, so it is rounded to an index and
    // printed as a name.
    case A::kPopIdeology:
        line.Key(percentage ? d.otherKey : key,
                 {pops(), PopPlace(c), CQZIdeology::GetName(rounded)});
        return true;
    // As in kPopIdeology, but the rounded value is a policy number.
    case A::kPopIssue:
        line.Key(percentage ? d.otherKey : key,
                 {pops(), PopPlace(c), CParty::GetPolicyName(rounded)});
        return true;
    case A::kLiteracy:
        // The value is a fraction and is shown times 100: 0.25 becomes 25.
        line.Key(key, {SimpleSign(v), static_cast<double>(v) * 100});
        return true;
    case A::kUnitRevolt:
        // A where token means that a culture was given. Only then is _nWhere read, as a culture
        // number and not as a province.
        if (c._nWhereToken != 0)
            line.Key(d.otherKey,
                     {CQZCulture::GetName(c._nWhere), rounded, ProvinceName(c._nWhich)});
        else
            line.Key(key, {rounded, ProvinceName(c._nWhich)});
        return true;
    case A::kLifeSustainability:
        // _nWhen only selects the wording, key below 1 and otherKey from 1 up; it is not itself
        // printed.
        line.Key(c._nWhen < 1 ? key : d.otherKey, {ProvinceName(c._nWhich), plus, rounded});
        return true;
    case A::kPopResearch:
        line.Key(key, {CQZWorkforce::GetName(c._nWhich), rounded});
        return true;
    case A::kRebelSpawnRate:
        line.Key(key, {CQZIdeology::GetName(c._nWhich), plus, rounded});
        return true;
    case A::kConstruct: {
        // The bound must be tested before kProjects is indexed: 1 names the mission, while 5 or -1
        // leaves the name empty and still writes the line.
        const bool known = c._nWhich >= 0 && c._nWhich < static_cast<int>(std::size(kProjects));
        line.Key(key, {known ? Text(kProjects[c._nWhich]) : "", ProvinceName(c._nWhere)});
        return true;
    }
    case A::kAddDivision: {
        const char* type = CDivision::GetName(static_cast<TARQDivisionType>(c._nWhich));
        // The token, not the number, shows whether a province was given, so a where value of 0
        // without a token is not mistaken for a place.
        if (c._nWhereToken != 0)
            line.Key(d.otherKey, {type, ProvinceName(c._nWhere)});
        else
            line.Key(key, {type});
        if (c._nWhenToken != 0) {
            // A second line is needed because Fill starts at the front and would overwrite the
            // text already in line. _nWhen is a province number here.
            Line to;
            to.Fill("-> %s\r\n", {ProvinceName(c._nWhen)});
            line.Append(to.Get());
        }
        return true;
    }
    case A::kLeaveAlliance:
        // With a which token the text names one country; without it the general wording under
        // otherKey takes no arguments.
        if (c._nWhichToken != 0)
            line.Key(key, {CountryName(c._nWhich)});
        else
            line.Key(d.otherKey, {});
        return true;
    case A::kUnknownEffects:
        line.Append(kUnknownEffects);
        return true;
    case A::kNotDescribed:
        line.Append(kNotDescribed);
        return true;
    // False makes BuildEffectString leave the caller's text as it was, so a type such as 152 shows
    // nothing at all.
    case A::kNothing:
        return false;
    }
    // Reached only if a row holds an arrangement value that no case covers; the command then
    // counts as describing nothing.
    return false;
}

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and need not
// be copied.
std::span<const CQZEffectDescription> GetEffectDescriptions()
{
    return kDescriptions;
}

// Null both for numbers outside 0 to 215 and for gaps in the table, such as 16. A pointer that is
// returned refers into the table and is not to be freed.
const CQZEffectDescription* FindEffectDescription(int type)
{
    // The range test protects the index below; the command type -1 also ends here.
    if (type < 0 || type >= kTypes)
        return nullptr;
    const int row = RowsByType()[static_cast<size_t>(type)];
    return row >= 0 ? &kDescriptions[row] : nullptr;
}

// Lists every text key once, in the order of first use: rows, then the keys used directly, then
// goods and projects. The pointers refer to string literals, so the list stays valid.
std::span<const char* const> GetEffectTextKeys()
{
    static const std::vector<const char*> keys = [] {
        std::vector<const char*> all;
        auto add = [&all](const char* key) {
            // Many rows have no key or no otherKey, and those nulls must not reach strcmp.
            if (key == nullptr)
                return;
            for (const char* known : all) {
                // Compares contents, because equal literals need not share an address. EE_RESOURCE
                // stands in rows 86 and 87 but is listed once.
                if (std::strcmp(known, key) == 0)
                    return;
            }
            all.push_back(key);
        };
        for (const CQZEffectDescription& row : kDescriptions) {
            add(row.key);
            add(row.otherKey);
        }
        for (const char* key : kOtherKeys)
            add(key);
        for (const char* key : kConvoyGoods)
            add(key);
        for (const char* key : kProjects)
            add(key);
        return all;
    }();
    return keys;
}

// Names a pop group from what the script wrote. The token's word is tried first as religion,
// ideology, workforce and group, and only then is the value taken as a culture number. The result
// is empty when nothing fits.
const char* CQZCommand::GetPopInformationTextType(int token, int value)
{
    // On the left the word as the script writes it, on the right the key of its text.
    static constexpr const char* kGroups[][2] = {
        {"cultural_majority", "CULTURAL_MAJORITY"},
        {"cultural_minority", "CULTURAL_MINORITY"},
        {"religious_majority", "RELIGIOUS_MAJORITY"},
        {"religious_minority", "RELIGIOUS_MINORITY"},
    };
    // Tokens up to TOK_DIRECTIVE, bare numbers' token values included if they lie there, are not
    // looked up as words and go straight to the culture below.
    const char* word = token > TOK_DIRECTIVE ? CLexer::GetString(token) : nullptr;
    if (word != nullptr) {
        // The first match wins, so the order of these lookups decides the name if one word were
        // known to several of them.
        if (const QZReligionType religion = CQZReligion::FindType(word); religion != kNoReligion)
            return CQZReligion::GetName(religion);
        if (const int ideology = CQZIdeology::FindType(word); ideology != kNoIdeology)
            return CQZIdeology::GetName(ideology);
        if (const int workforce = CQZWorkforce::FindType(word); workforce != WF_NONE)
            return CQZWorkforce::GetName(workforce);
        for (const auto& group : kGroups) {
            if (std::strcmp(word, group[0]) == 0)
                return Text(group[1]);
        }
    }
    // The culture's number is turned into its tag and the tag back into a number before the name
    // is read; a null at either step leads to the empty text.
    const char* tag = value != CULTURE_NONE ? CQZCulture::GetTag(value) : nullptr;
    const char* name = tag != nullptr ? CQZCulture::GetName(CQZCulture::Which(tag)) : nullptr;
    return name != nullptr ? name : "";
}

// Writes the description into the caller's buffer, cut to size. The buffer stays unchanged when
// the command describes nothing, so callers should set it to a known text beforehand.
void CQZCommand::BuildEffectString(char* text, size_t size) const
{
    // Needed because there would be no room even for the terminator.
    if (text == nullptr || size == 0)
        return;
    Line line;
    // A type of -1 must be handled before the lookup; it has no row and would otherwise be
    // reported as not yet described.
    if (_nType == -1) {
        line.Key("EE_NO_EFFECT", {});
    } else if (const CQZEffectDescription* row = FindEffectDescription(_nType); row != nullptr) {
        // Returns before the copy, so a partly built line does not reach the caller.
        if (!Describe(*this, *row, line))
            return;
    } else {
        line.Append(kNotDescribed);
    }
    // Two limits apply: the line itself holds at most 1023 characters and a terminator, and the
    // caller's size may cut it further.
    CopyText(text, size, line.Get());
}
