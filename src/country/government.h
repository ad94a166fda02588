#pragma once

#include <cstdint>

// A country's constitution: members numbered from 0 in this order.

enum CQZEstablishment : int32_t {
    ESTABLISHMENT_NAVAL_INDUSTRIAL,
    ESTABLISHMENT_ARMY_INDUSTRIAL,
    ESTABLISHMENT_BANKER_SCIENCE,
    ESTABLISHMENT_INDUSTRIALIST_SCIENCE,
    ESTABLISHMENT_TRADITIONAL_ACADEMIC,
    ESTABLISHMENT_RADICAL_ACADEMIC,
};

enum QZGovernment : int32_t {
    GOVERNMENT_DEMOCRACY,
    GOVERNMENT_CONSTITUTIONAL_MONARCHY,
    GOVERNMENT_MONARCHY,
    GOVERNMENT_PRESIDENTIAL_DICTATORSHIP,
    GOVERNMENT_PROLETARIAN_DICTATORSHIP,
};

enum QZExecutiveDesignation : int32_t {
    ED_PARLIAMENTARISM,
    ED_HMS_GOVERNMENT,
    ED_LAWS_BY_DECREE
};

enum QZPartySystem : int32_t {
    PARTY_SYSTEM_MULTI,
    PARTY_SYSTEM_TWO,
    PARTY_SYSTEM_ONE
};

enum QZNationalValue : int32_t {
    NATIONAL_VALUE_LIBERTY,
    NATIONAL_VALUE_ORDER,
    NATIONAL_VALUE_EQUALITY
};

enum REFVotingRights : int32_t {
    VOTING_NONE,
    VOTING_LANDED,
    VOTING_WEALTH,
    VOTING_SUFFRAGE
};

enum REFPressRights : int32_t {
    PRESS_STATE,
    PRESS_CENSORSHIP,
    PRESS_FREE
};

enum REFPoliticalParties : int32_t {
    PARTIES_NONE_ALLOWED,
    PARTIES_RIGHT_TO_BAN,
    PARTIES_ALL_ALLOWED
};

enum REFTradeUnions : int32_t {
    UNIONS_NONE,
    UNIONS_NON_SOCIALIST,
    UNIONS_SOCIALIST,
    UNIONS_ALL,
};

// Minimum wages, safety regulations, health care, unemployment subsidies and pension funds.
enum REFSocialReform : int32_t {
    SOCIAL_NONE,
    SOCIAL_TRINKETS,
    SOCIAL_LOW,
    SOCIAL_ACCEPTABLE,
    SOCIAL_GOOD,
};

// No limit, then 14, 12, 10 and 8 hours.
enum REFMaximumWorkhours : int32_t {
    WORKHOURS_NO_LIMIT,
    WORKHOURS_14,
    WORKHOURS_12,
    WORKHOURS_10,
    WORKHOURS_8,
};
inline constexpr int kWorkhoursLevels = 5;

// The reforms in the order the automation weighs them.
enum QZReformType : int32_t {
    REFORM_VOTING_RIGHTS,
    REFORM_PRESS_RIGHTS,
    REFORM_POLITICAL_PARTIES,
    REFORM_TRADE_UNIONS,
    REFORM_PUBLIC_MEETINGS,
    REFORM_MAXIMUM_WORKHOURS,
    REFORM_MINIMUM_WAGES,
    REFORM_SAFETY_REGULATIONS,
    REFORM_UNEMPLOYMENT_SUBSIDIES,
    REFORM_HEALTH_CARE,
    REFORM_PENSION_FUNDS,
};
inline constexpr int kReformTypes = 11;

// The budget accounts whose efficiencies a country keeps.
enum TARQAccount : int32_t {
    ACCOUNT_EDUCATION,
    ACCOUNT_POLICE,
    ACCOUNT_SOCIAL,
    ACCOUNT_DEFENSE
};
inline constexpr int kAccounts = 4;

// The level of a stored number of hours: (16 - hours) / 2 for 1 or more, the number itself
// below; kept within the levels, which index tables of five.
REFMaximumWorkhours WorkhoursLevel(int hours);
// The number of hours saved for a level: 0 for no limit.
int WorkhoursOfLevel(REFMaximumWorkhours level);
