#pragma once

#include "country/country.h"
#include "country/ledger.h"
#include "world/culture.h"

#include <cstdint>

// The country's values that the economy reads and writes, each named by its key in the
// country's block. (Stand-in until the countries land with their stockpiles, tallies, ledger and
// allowed buildings: one record per country number, beside the country.)
class CQZCountryEconomy {
public:
    float _vMoney = 0;                                // "money"
    float _vManpower = 0;                             // "manpower"
    float _vManpowerCap = 1e9f;                       // the manpower cap
    float _vLeadership = 0;                           // "leadership"
    float _vLeadershipCap = 1e9f;                     // the leadership cap
    float _vResources[kGoodSlots] = {};               // "resources", the stockpile
    float _vDailyProduction[kGoodSlots] = {};         // per good, today
    float _vDailyConsumption[kGoodSlots] = {};        // per good, today
    float _vDailyNeed[kGoodSlots] = {};               // per good, today
    int32_t _nUnderConstruction[kBuildingTypes] = {}; // buildings not yet working, by type
    int32_t _nWorkingLevels[kBuildingTypes] = {};     // levels of the working buildings
    float _vBuildingEff[kBuildingTypes] = {};         // copied from the buildings' defaults
    bool _bAllowedBuildings[kBuildingTypes] = {};
    float _vFactoryCostMod = 1;                                  // "factory_cost_mod"
    float _vCapacityCostMod = 1;                                 // "capacity_cost_mod"
    float _vLiteracy = 0;                                        // "literacy"
    float _vWorkHourEff = 1;                                     // "work_hour_eff"
    int32_t _nMaximumWorkhours = 0;                              // the reform's level
    float _vAristocratBonus = 0;                                 // "aristocrat_bonus"
    float _vCapitalistBonus = 0;                                 // "capitalist_bonus"
    float _vWarExhaustion = 0;                                   // "war_exhaustion"
    float _vEducationModifier = 1;                               // "education_modifier"
    float _vPopResearchMod[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; // "pop_research_mod"
    bool _bRevanchism = false;                                   // "revanchism"
    bool _bSocialAnthropology = false;                           // "social_anthropology"
    int32_t _nNationalValue = 1;
    // The ruling party's economic and citizenship policies; -1 without a ruling party.
    int32_t _nEconomicPolicy = -1;
    int32_t _nCitizenshipPolicy = -1;
    CQZCulture _Cultures; // the accepted cultures
    CLedger _Ledger;

    // The record of the country's number; a shared empty one for null.
    static CQZCountryEconomy& Of(const CQZCountry* country);
    // Every record back to its state before a game.
    static void ResetAll();

    // The stockpile of a good, kept within 0 and 99999.
    static void AddResource(CQZCountry* country, int good, float amount);
    // Books the expense and lowers the treasury by it.
    static void AddExpense(CQZCountry* country, float amount, ExpenseType type);
    // Into the pool, kept within 0 and its cap.
    static void AddManPower(CQZCountry* country, float amount);
    static void AddLeadership(CQZCountry* country, float amount);
    // The share of an import's price the country pays, by its ruling party's economic policy.
    static float GetImportCostFraction(const CQZCountry* country);
    static bool AcceptsCulture(const CQZCountry* country, int culture);
    // Its control entry is 0.
    static bool IsComputer(const CQZCountry* country);
};
