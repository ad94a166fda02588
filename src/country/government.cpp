/*
 * Translates a country's constitution between three forms: enum value, script token and displayed
 * name. One table per enum drives it, the position in the table being the enum value, so the Find
 * functions turn a token into a position and the Name functions turn a position into localised
 * text. Working hours are the exception: they are converted arithmetically between a number of
 * hours and a level, and only their names come from a table.
 */
#include "country/government.h"

#include "country/country.h"
#include "platform/win32/stricmp.h"
#include "script/token.h"
#include "script/new_text.h"

#include <algorithm>

namespace {

// The token is matched against script text, while the key is looked up in TextStrings for display.
struct Member {
    const char* token;
    const char* key;
};

// Rows must stay in the order of CQZEstablishment in government.h: a row moved here would change
// both what a token means and which name a value shows.
const Member kEstablishments[] = {{"naval_industrial", "NAVAL_INDUSTRIAL"},
                                  {"army_industrial", "ARMY_INDUSTRIAL"},
                                  {"banker_science", "BANKER_SCIENCE"},
                                  {"industrialist_science", "INDUSTRIALIST_SCIENCE"},
                                  {"traditional_academic", "TRADITIONAL_ACADEMIC"},
                                  {"radical_academic", "RADICAL_ACADEMIC"}};
const Member kGovernments[] = {{"democracy", "DEMOCRACY"},
                               {"constitutional_monarchy", "CONSTITUTIONAL_MONARCHY"},
                               {"monarchy", "MONARCHY"},
                               {"presidential_dictatorship", "PRESIDENTIAL_DICTATORSHIP"},
                               {"proletarian_dictatorship", "PROLETARIAN_DICTATORSHIP"}};
const Member kDesignations[] = {{"parliamentarism", "PARLIAMENTARISM"},
                                {"hms_government", "HMS_GOVERNMENT"},
                                {"laws_by_decree", "LAWS_BY_DECREE"}};
const Member kPartySystems[] = {
    {"multi_party", "MULTI_PARTY"}, {"two_party", "TWO_PARTY"}, {"one_party", "ONE_PARTY"}};
const Member kNationalValues[] = {
    {"liberty", "LIBERTY"}, {"order", "ORDER"}, {"equality", "EQUALITY"}};
// "none" also occurs in other tables with its own meaning there, which works because a search
// stays within one table.
const Member kVotingRights[] = {
    {"none", "NONE"}, {"landed", "LANDED"}, {"wealth", "WEALTH"}, {"suffrage", "SUFFRAGE"}};
const Member kPressRights[] = {
    {"state_press", "STATE_PRESS"}, {"censorship", "CENSORSHIP"}, {"free_press", "FREE_PRESS"}};
const Member kPoliticalParties[] = {{"none_allowed", "NONE_ALLOWED"},
                                    {"right_to_ban", "RIGHT_TO_BAN"},
                                    {"all_allowed", "ALL_ALLOWED"}};
const Member kTradeUnions[] = {{"none", "NONE"},
                               {"non_socialist", "NON_SOCIALIST"},
                               {"socialist", "ID_SOCIALIST"},
                               {"all", "ALL"}};
const Member kSocialReforms[] = {{"none", "NONE"},
                                 {"trinkets", "TRINKETS"},
                                 {"low", "LOW"},
                                 {"acceptable", "ACCEPTABLE"},
                                 {"good", "GOOD"}};
const Member kWorkhours[] = {
    {"", "WORKH_NO"}, {"", "WORKH_14"}, {"", "WORKH_12"}, {"", "WORKH_10"}, {"", "WORKH_8"}};
const Member kAccountNames[] = {
    {"", "ACC_EDUCATION"}, {"", "ACC_POLICE"}, {"", "ACC_SOCIAL"}, {"", "ACC_DEFENSE"}};

// Compares without regard to case and gives the row's index, or the caller's fallback when no row
// matches, so an unknown token raises no error.
template <size_t N>
int Find(const Member (&members)[N], const CToken& token, int otherwise)
{
    for (size_t i = 0; i < N; ++i) {
        if (stricmp(token.text, members[i].token) == 0)
            return static_cast<int>(i);
    }
    return otherwise;
}

// A value outside the table gives an empty string and never a null pointer of its own making.
template <size_t N>
const char* Name(const Member (&members)[N], int value)
{
    // A walk rather than an index: g++ cannot prove the enum values' range.
    for (size_t i = 0; i < N; ++i) {
        if (static_cast<int>(i) == value)
            return TextStrings.GetString(members[i].key);
    }
    return "";
}

} // namespace

// Integer division rounds odd hours to the looser level: 13 gives 3 / 2 = 1, the 14-hour level.
// The clamp catches both ends: 20 hours gives -2 and becomes 0, no limit, while 1 hour gives 7 and
// becomes 4, the 8-hour level.
REFMaximumWorkhours WorkhoursLevel(int hours)
{
    const int level = hours >= 1 ? (16 - hours) / 2 : hours;
    return REFMaximumWorkhours(std::clamp(level, 0, kWorkhoursLevels - 1));
}

// Reverses WorkhoursLevel for the levels 1 to 4: level 3 gives 16 - 6 = 10 hours, which reads back
// as (16 - 10) / 2 = 3. A level out of range is treated as no limit.
int WorkhoursOfLevel(REFMaximumWorkhours level)
{
    return level <= WORKHOURS_NO_LIMIT || level >= kWorkhoursLevels ? 0 : 16 - 2 * int(level);
}

// "none" is no row of the table, so FindEstablishmentType would read it back as the traditional
// academic establishment.
const char* CQZCountry::GetEstablishmentToken(CQZEstablishment value)
{
    if (value < 0 || value >= int(std::size(kEstablishments)))
        return "none";
    return kEstablishments[value].token;
}

// The fallback here is a named member and not the first row, unlike in the lookups below.
CQZEstablishment CQZCountry::FindEstablishmentType(const CToken& token)
{
    return CQZEstablishment(Find(kEstablishments, token, ESTABLISHMENT_TRADITIONAL_ACADEMIC));
}
// An unknown token becomes democracy, row 0. The lookups that follow fall back to their first row
// in the same way, so reordering a table also changes its default.
QZGovernment CQZCountry::FindGovernmentType(const CToken& token)
{
    return QZGovernment(Find(kGovernments, token, 0));
}
QZExecutiveDesignation CQZCountry::FindEDType(const CToken& token)
{
    return QZExecutiveDesignation(Find(kDesignations, token, 0));
}
QZPartySystem CQZCountry::FindPartySystemType(const CToken& token)
{
    return QZPartySystem(Find(kPartySystems, token, 0));
}
QZNationalValue CQZCountry::FindNationalValueType(const CToken& token)
{
    return QZNationalValue(Find(kNationalValues, token, 0));
}
REFVotingRights CQZCountry::FindVotingRightsType(const CToken& token)
{
    return REFVotingRights(Find(kVotingRights, token, 0));
}
REFPressRights CQZCountry::FindPressRightsType(const CToken& token)
{
    return REFPressRights(Find(kPressRights, token, 0));
}
REFPoliticalParties CQZCountry::FindPoliticalPartiesType(const CToken& token)
{
    return REFPoliticalParties(Find(kPoliticalParties, token, 0));
}
REFTradeUnions CQZCountry::FindTradeUnionsType(const CToken& token)
{
    return REFTradeUnions(Find(kTradeUnions, token, 0));
}
REFSocialReform CQZCountry::FindSocialReformType(const CToken& token)
{
    return REFSocialReform(Find(kSocialReforms, token, 0));
}

// The text is fetched from TextStrings on each call and nothing is cached here.
const char* CQZCountry::GetIntellectualEstablishmentName(CQZEstablishment value)
{
    return Name(kEstablishments, value);
}
const char* CQZCountry::GetGovernmentName(QZGovernment value)
{
    return Name(kGovernments, value);
}
const char* CQZCountry::GetEDName(QZExecutiveDesignation value)
{
    return Name(kDesignations, value);
}
const char* CQZCountry::GetPartySystemName(QZPartySystem value)
{
    return Name(kPartySystems, value);
}
const char* CQZCountry::GetNationalValueName(QZNationalValue value)
{
    return Name(kNationalValues, value);
}
const char* CQZCountry::GetVotingRightsName(REFVotingRights value)
{
    return Name(kVotingRights, value);
}
const char* CQZCountry::GetPressRightsName(REFPressRights value)
{
    return Name(kPressRights, value);
}
const char* CQZCountry::GetPoliticalPartiesName(REFPoliticalParties value)
{
    return Name(kPoliticalParties, value);
}
const char* CQZCountry::GetTradeUnionsName(REFTradeUnions value)
{
    return Name(kTradeUnions, value);
}
// One set of names serves all the reforms that share REFSocialReform.
const char* CQZCountry::GetSocialReformName(REFSocialReform value)
{
    return Name(kSocialReforms, value);
}
const char* CQZCountry::GetWorkhoursName(REFMaximumWorkhours value)
{
    return Name(kWorkhours, value);
}
const char* CQZCountry::GetAccountName(TARQAccount value)
{
    return Name(kAccountNames, value);
}
