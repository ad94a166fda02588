#pragma once

#include "country/ledger.h"

class CLScript;
class CQZCountry;
class CQZParser;

// Goods slots of a price: 0 (no good, carried along) and the goods 1 to 48.
inline constexpr int kPriceGoods = 49;

// An amount of cash, manpower, leadership and of each good: every cost, need, stock change and
// order of the economy.
class CPrice {
public:
    CPrice() = default;
    virtual ~CPrice() = default;
    CPrice(const CPrice&) = default;
    CPrice& operator=(const CPrice&) = default;

    // Statements key = number up to the block's closing brace, which it takes: "cash",
    // "leadership", "manpower" or a good's token; the last of a repeated key wins. Any other
    // key, or the end of the input inside the block, is fatal.
    virtual int ParseFields(CQZParser& parser);
    // The positive components only, cash, leadership, manpower, then the goods.
    virtual CLScript* GetScript() const;

    void Clear();
    CPrice operator+(const CPrice& other) const;
    CPrice operator-(const CPrice& other) const;
    CPrice& operator+=(const CPrice& other);
    CPrice& operator-=(const CPrice& other);
    CPrice operator*(float factor) const;
    CPrice& operator*=(float factor);
    // The larger of each goods slot; cash, manpower and leadership stay.
    void SetMax(const CPrice& other);
    bool IsZero() const;

    // Components of 0 or less never fail; cash counts only with the flag.
    bool CanAfford(const CQZCountry* country, bool withCash) const;
    // What the country lacks of each positive component, cash included.
    CPrice GetAffordError(const CQZCountry* country) const;
    // Spends the price: cash, manpower and leadership times the factor, the positive goods in
    // full. Affordability is the caller's test.
    void Use(CQZCountry* country, float factor, ExpenseType type) const;
    // Every positive good is within the world market's pool.
    bool CanGetFromWorldMarket() const;

    // One shared buffer for both, overwritten by the next call.
    const char* GetDesc() const;
    const char* GetDescNB() const;

    float _vCash = 0;
    float _vManpower = 0;
    float _vLeadership = 0;
    float _vGoods[kPriceGoods] = {};
};

// The price tables the program reads at start-up, in its order: the named constants, then the
// buildings', workforces', pops' and province projects' costs. Without them no pop needs anything.
void ReadPriceTables();

// The named economic constants of "db\economy\misc.txt", each with its default.
class CPriceDB {
public:
    // Reads the file to its end; unknown statements are skipped.
    static void InitDB();
    // The defaults again.
    static void Reset();

    static float _vMobilizeSize;
    static float _vFactoryCrime;
    static float _vReform;
    static float _vBaseTaxEff;
    static float _vBaseTradeEff;
    static float _vStateBonds;
    static float _vCrime;
    static float _vExperience;
    static float _vPrimitivePenalty;
    static float _vOfficerCost;
    static float _vBaseIncome;
    static float _vMilitary;
    static float _vLiteracy;
    static float _vFortTimeMult;
    static float _vBaseIncomeModifier;
    static float _vFactoryMinPriceLaissezFaire;
    static float _vFactoryMinPriceInterventionism;
    static float _vFactoryMinPriceInStateCapitalism;
    static float _vFactoryMinPriceInPlannedEconomy;
    static float _vFactoryExtraCost;
    static float _vNumberOfStateBonds;
    static float _vMobMax;
};
