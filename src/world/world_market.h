#pragma once

#include "world/trade_deal.h"

#include <cstdint>
#include <vector>

class CLScript;
class CPop;
struct CPopValues;
class CProvince;
class CQZCountry;
class CQZCulture;
class CQZParser;

// The one market through which all goods of all countries clear once a day: countries sell
// their stock above their levels and buy up to them, pops are paid by class and buy their
// needs, a state sector drains the pool, and prices follow demand and supply. Every machine
// runs it alike; it sends no events.
class CWorldMarket {
public:
    static constexpr int kGoods = 49;
    static constexpr int kCountries = 297;

    // Reads the base prices from "db\economy\resource-prices.txt".
    CWorldMarket();
    virtual ~CWorldMarket() = default;
    CWorldMarket(const CWorldMarket&) = delete;
    CWorldMarket& operator=(const CWorldMarket&) = delete;

    // The pools, good by good.
    virtual CLScript* GetScript() const;
    // What a market with empty pools writes: the block of a game without a market yet.
    static CLScript* GetEmptyScript();
    // After "worldmarket ="; reads the block up to its closing brace.
    virtual int ParseFields(CQZParser& parser);

    void DailyProcess();
    // The day's statistics and prices only: no sale, purchase or payment.
    void InitPrices();
    // One pop buys one good; answers the unmet share of the need, 0 to 1.
    float Buy(CPop* pop, int country, int good, float need);

    // The share of the pop's need of the good that its last market day left unmet, 0 to 1 (a
    // layer's share added to the others' where layers share the good). The market lays each
    // pop's row out its own way; this reads it back.
    static float UnmetShare(const CPop& pop, int good);

    void CalculateDomesticNeeds() { DomesticNeeds(false); }
    void CalculateSupply();
    void CalculatePrivateNeeds();
    void CalculateDemand();
    void CalculatePrices();
    void PerformPreSales();
    void PopBuys();
    void PerformBuys();

    // The market of the running game; null outside one.
    static CWorldMarket* Get();
    // 0 outside 0-48 and without a market.
    static float GetPrice(int good);
    static float GetSupply(int good);
    static float GetDemand(int good);
    static float GetPool(int good);

    float _vSales[kCountries][kGoods] = {};
    float _vDomesticView[kGoods] = {};
    float _vPool[kGoods] = {};
    float _vPrice[kGoods] = {};
    float _vSupply[kGoods] = {};
    float _vDemand[kGoods] = {};
    float _vPopNeedTotal[kGoods] = {};
    float _vBasePrice[kGoods] = {};
    CTradeDeal _WorkDeals[kCountries];
    CTradeDeal _PrivateDeal;

private:
    // One good of a need layer and its amount for a pop of size 1 at level 1.
    struct NeedEntry {
        int32_t good;
        // The good's place in the type's m_NeedGoods: where a pop's row keeps its unmet share.
        int32_t slot;
        float amount;
        // An earlier layer of the type holds the good too: its view may be the pop's already.
        bool again;
    };

    // What a country's pops pay on top of the price, the same for all its purchases of a day.
    struct BuyerTerms {
        CQZCountry* country;
        int number;
        float tariff;
        float share;
        // A negative tariff: the country's own sales first.
        bool domesticFirst;
    };
    static BuyerTerms Buyer(CQZCountry* country, int number);
    // A good's price for one buyer and the products of it that every purchase forms, formed
    // once in the same order.
    struct GoodTerms {
        float price;   // a thousand at the day's price
        float charged; // price x (1 + tariff)
        float shared;  // share x price
        float levied;  // tariff x price
    };
    GoodTerms PriceFor(const BuyerTerms& terms, int good) const;
    // The buyer's running sums that every purchase adds to, held here through one country's
    // purchases and written back after them: the same additions in the same order.
    struct Till {
        float tariffBase;
        float cash;
        float dayIncome;
        float yearIncome;
        float dayExpense;
        float yearExpense;
    };
    static Till OpenTill(const CQZCountry& country);
    static void CloseTill(CQZCountry& country, const Till& till);
    // Buy with the country's terms worked out once; the same checks, in the same order.
    float BuyOne(CPop* pop, const BuyerTerms& terms, Till& till, int good, float need);
    // The purchase itself, past the checks, paid from the buyer's cash.
    float BuyFrom(float& cash, const BuyerTerms& terms, const GoodTerms& priced, Till& till,
                  int good, float need);
    // The same for a pop being served, the good's pool, sales and view read and written once.
    float BuyHeld(float& cash, bool domesticFirst, float share, const GoodTerms& priced, Till& till,
                  float* salesRow, const NeedEntry& entry, uint32_t served, float need);

    // The existing countries, highest ranking score first.
    const std::vector<CQZCountry*>& RankingOrder();
    // Adds the pool's share of what the countries left unsold, capped and cut.
    void PoolLeftovers();
    // One country's sales and pay; in the day, only the pay's rates, for the buying to pay the
    // pops listed for it.
    void PreSell(CQZCountry* country, bool inDay);
    // With the flag, the walk also lists every country's buyers for the day.
    void DomesticNeeds(bool listBuyers);
    // Sorts the country's pops into the ten lists, home-area pops first.
    void GatherPops(CQZCountry* country);
    // The gathered pops of one country buy; in the day, those of the day's lists, each first
    // paid at the rates PreSell left.
    void ServePops(CQZCountry* country, bool inDay);
    // The goods of each type's need layers that are not 0; the layers hold those of them
    // available today.
    void BuildNeedLists();
    // The domestic view of a good for the pop being served: the sales row until it is touched.
    float& View(int number, int good);

    // One country's pops in province order, as the market walks them: a range of m_DayRuns, and
    // outside the day also of m_DayPops.
    struct ProvinceRun {
        CProvince* province;
    };
    struct CountryPops {
        uint32_t firstRun = 0;
        uint32_t lastRun = 0;
        uint32_t firstPop = 0;
    };
    // Appends the country's pops to the day's table; the pops stay in their lists.
    void CollectPops(CQZCountry* country);
    // A country's owned provinces in list order, copied again once the list has changed.
    struct CountryProvinces {
        uint64_t stamp = 0;
        const CProvince* records = nullptr;
        bool known = false;
        std::vector<CProvince*> provinces;
    };
    const std::vector<CProvince*>& ProvincesOf(const CQZCountry* country);
    // The country's entry of the day's table, collected afresh outside the day.
    const CountryPops& PopsOf(CQZCountry* country);
    // A country's accepted cultures as bits, kept while its culture and their list stand (a
    // list's stamps are never reused), so they are not made from the list every day.
    struct KeptCultures {
        const CQZCulture* culture = nullptr;
        uint64_t stamp = 0;
        uint64_t bits[6] = {};
    };
    const uint64_t* AcceptedBits(const CQZCountry* country);

    std::vector<CQZCountry*> m_Order;
    // The day's table: the lists are walked once, the pops stay put until the day is done. The
    // pops of a country collected outside the day, for asking for them ahead.
    std::vector<CPop*> m_DayPops;
    std::vector<ProvinceRun> m_DayRuns;
    CountryPops m_CountryPops[kCountries];
    CountryProvinces m_Provinces[kCountries];
    // The last for a country out of range.
    KeptCultures m_Cultures[kCountries + 1];
    bool m_bDayPops = false;
    // A pop to serve. Listed for the day: its province's copy of its values, its place
    // there, its weighted size and which of the day's rates pays it (0 none).
    struct ListedPop {
        CPop* pop;
        CPopValues* values;
        float size;
        uint32_t slot;
        int32_t rate;
    };
    std::vector<ListedPop> m_PopLists[10];
    // The pops outside the home area, while a walk sorts them.
    std::vector<ListedPop> m_LaterPops[10];
    // The day's buyers of all countries, each country's lists one after the other in type
    // order; a country's list of a type is at m_DayListAt[number][type] up to the next.
    std::vector<ListedPop> m_DayListed;
    uint32_t m_DayListAt[kCountries][10 + 1] = {};
    // The serving country's rates of pay: none, rich, rich in trusts, middle, poor, poor in
    // trusts.
    float m_Rates[6] = {};
    std::vector<NeedEntry> m_Needs[10][3];
    // Each type's goods of all three layers, and the mark of these lists on the pops. A pop
    // served under a mark keeps its unmet shares in the order of its type's goods there, at
    // the start of its row; a pop that had no cash, mark -1, keeps nothing (all are 1).
    std::vector<int32_t> m_NeedGoods[10];
    std::vector<int32_t> m_NeedScratch;
    int32_t m_nNeedMark = 0;
    // The serving pop's unmet shares, in the order of its type's goods; all 0 between pops.
    float m_Unmet[kGoods] = {};
    // The serial of the pop whose view a good holds; a good of another serial shows the row.
    uint32_t m_ViewStamp[kGoods] = {};
    uint32_t m_nServed = 0;
    // The serving country's terms of every good.
    GoodTerms m_Priced[kGoods] = {};
};
