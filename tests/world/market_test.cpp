#include "country/country.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/state.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"
#include "world/world_test_util.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace world_test {
namespace {

constexpr int kGrain = 12;
constexpr int kCoal = 13;

// Countries 5 and 6 owning provinces 10 and 11, a market of their own, blocks read from texts.
class Market : public BlockTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Read(Table());
        for (int number : {5, 6}) {
            countries_[number] = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = countries_[number].get();
            countries_[number]->_pCulture->Add(1);
        }
        Own(10, 5);
        Own(11, 6);
        market_ = std::make_unique<CWorldMarket>();
        std::fill(std::begin(market_->_vBasePrice), std::end(market_->_vBasePrice), 0.0f);
        gGlobal._pWorldMarket = market_.get();
        Rank({5, 6});
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        std::fill(std::begin(gGlobal._bGoodsAvailable), std::end(gGlobal._bGoodsAvailable), true);
    }
    void TearDown() override
    {
        gGlobal._pWorldMarket = nullptr;
        market_.reset();
        delete gpTimer;
        gpTimer = nullptr;
        for (auto& country : countries_) {
            if (country) {
                CQZCountry::_pCountry[country->GetNumber()] = nullptr;
                country.reset();
            }
        }
        CPop::ResetTables();
        MapTest::TearDown();
    }

    void Own(int province, int country)
    {
        P(province).SetOwner(country);
        P(province).InitController(country);
        C(country)._OwnedProvinces.Append(province);
    }
    // The overall ranking, best first.
    static void Rank(std::initializer_list<int> order)
    {
        for (CRankInfo& entry : gGlobal._Ranks[0])
            entry = {-1, -1};
        int place = 0;
        for (int number : order)
            gGlobal._Ranks[0][place++] = {number, 100.0f - static_cast<float>(place)};
    }
    CQZCountry& C(int number) { return *countries_[number]; }
    CWorldMarket& M() { return *market_; }
    CPop* MakePop(int workforce, float size, float cash, int province = 10)
    {
        auto* pop = new CPop(workforce);
        pop->SetSize(size);
        pop->SetCash(cash);
        pop->SetCulture(1);
        pop->Create();
        P(province).AddPop(pop);
        return pop;
    }

    std::unique_ptr<CQZCountry> countries_[7];
    std::unique_ptr<CWorldMarket> market_;
};

TEST_F(Market, PricesFollowDemandOverSupply)
{
    struct Case {
        float base, demand, supply, price;
    };
    const Case cases[] = {
        {16, 16, 1, 32},      // demand^0.25 times the base
        {100, 0, 1, 0.5f},    // no demand costs the floor, whatever the base
        {500, 10000, 1, 999}, // capped
        {20, 1, 16, 10},      // plenty brings the price down
        {0.1f, 1, 1, 0.5f},   // never below the floor
    };
    for (const Case& c : cases) {
        M()._vBasePrice[kCoal] = c.base;
        M()._vDemand[kCoal] = c.demand;
        M()._vSupply[kCoal] = c.supply;
        M().CalculatePrices();
        EXPECT_FLOAT_EQ(M()._vPrice[kCoal], c.price) << c.base << " " << c.demand;
    }
    // Nobody selling leaves a supply of 1; a stock above a new deal's 1000 is offered.
    C(5)._vResources[kCoal] = 1500;
    M().CalculateSupply();
    EXPECT_EQ(M()._vSupply[kGrain], 1.0f);
    EXPECT_EQ(M()._vSupply[kCoal], 500.0f);
}

TEST_F(Market, TheHigherRankedCountryBuysFirst)
{
    for (int number : {5, 6}) {
        C(number)._pTradeDeal->_bSell[kCoal] = false;
        C(number)._pTradeDeal->_vAmount[kCoal] = 80;
    }
    for (auto order : {std::pair{5, 6}, std::pair{6, 5}}) {
        Rank({order.first, order.second});
        for (int number : {5, 6})
            C(number)._vResources[kCoal] = C(number)._vBoughtToday[kCoal] = 0;
        M()._vPool[kCoal] = 100;
        M().PerformBuys();
        EXPECT_EQ(C(order.first)._vResources[kCoal], 80.0f);
        EXPECT_EQ(C(order.second)._vResources[kCoal], 20.0f);
        EXPECT_EQ(C(order.second)._vBoughtToday[kCoal], 20.0f);
        EXPECT_EQ(M()._vPool[kCoal], 0.0f);
    }
}

TEST_F(Market, PopsBuyTheirNeedsWithTheCashTheyHave)
{
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 100;
    CPop::_Luxury[WF_FARMERS]._vGoods[kCoal] = 1000;
    M()._vPrice[kGrain] = M()._vPrice[kCoal] = 1;
    M()._vPool[kGrain] = M()._vPool[kCoal] = 100;
    CPop* broke = MakePop(WF_FARMERS, 61, 0);
    CPop* poor = MakePop(WF_FARMERS, 61, 50);
    CPop* rich = MakePop(WF_FARMERS, 61, 500);
    M().PopBuys();

    // Without cash every good is unmet and nothing is fulfilled.
    for (int good = 0; good < kPriceGoods; ++good)
        EXPECT_EQ(CWorldMarket::UnmetShare(*broke, good), 1.0f) << good;
    EXPECT_EQ(broke->_vLifeNeed, 0.0f);
    EXPECT_EQ(broke->_vEverydayNeed, 0.0f);
    EXPECT_EQ(broke->_vLuxuryNeed, 0.0f);
    // A need of 100 x 61 x 1/61 is a tenth of a market unit: 1000 x 0.1 x 0.1 cash at
    // price 1.
    EXPECT_NEAR(poor->_vLifeNeed, 1.0f, 1e-4);
    EXPECT_NEAR(poor->_vCash, 40, 1e-3);
    // Below 100 before buying, luxuries are not bought.
    EXPECT_EQ(poor->_vLuxuryNeed, 0.0f);
    EXPECT_EQ(CWorldMarket::UnmetShare(*poor, kCoal), 0.0f);
    EXPECT_NEAR(rich->_vLuxuryNeed, 1.0f, 1e-4);
    EXPECT_NEAR(rich->_vCash, 500 - 10 - 100, 1e-2);
    EXPECT_NEAR(M()._vPool[kCoal], 99, 1e-3);
    // A pop that cannot pay for all of it meets the share it could pay.
    CPop* strapped = MakePop(WF_FARMERS, 61, 150);
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 2000;
    M().PopBuys();
    EXPECT_EQ(strapped->_vCash, 0.0f);
    EXPECT_EQ(strapped->_vLifeNeed, 0.0f);

    // Every good's unmet share starts the day at 0, whatever the pop was before.
    broke->SetCash(500);
    rich->SetWorkforce(WF_LABOURERS);
    rich->SetCash(500);
    M()._vPool[kGrain] = 0;
    M().PopBuys();
    for (int good = 0; good < CWorldMarket::kGoods; ++good) {
        EXPECT_EQ(CWorldMarket::UnmetShare(*broke, good), good == kGrain ? 1.0f : 0.0f) << good;
        EXPECT_EQ(CWorldMarket::UnmetShare(*rich, good), 0.0f) << good;
    }
}

// The shares read back good by good: a good two layers need adds up, and a pop's row reads
// the same after the lists it was served by have changed, or once it no longer buys.
TEST_F(Market, UnmetSharesReadBackWhateverListsCameAfter)
{
    constexpr int kIron = 5;
    CPop::_Life[WF_FARMERS]._vGoods[kCoal] = 100;
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 100;
    CPop::_Everyday[WF_FARMERS]._vGoods[kGrain] = 100;
    CPop::_Everyday[WF_FARMERS]._vGoods[kIron] = 100;
    M()._vPrice[kGrain] = M()._vPrice[kCoal] = M()._vPrice[kIron] = 1;
    // Coal for half the need, no grain, iron enough.
    M()._vPool[kCoal] = 0.05f;
    M()._vPool[kGrain] = 0;
    M()._vPool[kIron] = 100;
    CPop* pop = MakePop(WF_FARMERS, 61, 500);
    CPop* later = MakePop(WF_FARMERS, 61, 500);
    M().PopBuys();
    auto expected = [](int good) { return good == kGrain ? 2.0f : good == kCoal ? 0.5f : 0.0f; };
    for (int good = -1; good <= kPriceGoods; ++good)
        EXPECT_NEAR(CWorldMarket::UnmetShare(*pop, good), expected(good), 1e-5f) << good;
    for (int good = 0; good < kPriceGoods; ++good)
        EXPECT_EQ(CWorldMarket::UnmetShare(*later, good), good == kGrain ? 2.0f : good == kCoal)
            << good;

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the pop is a slave", [&] { pop->SetWorkforce(WF_SLAVES); }},
        {"the farmers' goods change",
         [] {
             CPop::_Life[WF_FARMERS]._vGoods[kCoal] = 0;
             CPop::_Luxury[WF_FARMERS]._vGoods[kIron + 1] = 100;
         }},
        {"the lists change back",
         [] {
             CPop::_Life[WF_FARMERS]._vGoods[kCoal] = 100;
             CPop::_Luxury[WF_FARMERS]._vGoods[kIron + 1] = 0;
         }},
        {"a new market",
         [&] {
             market_ = std::make_unique<CWorldMarket>();
             gGlobal._pWorldMarket = market_.get();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        M().PopBuys();
        for (int good = 0; good < kPriceGoods; ++good)
            EXPECT_NEAR(CWorldMarket::UnmetShare(*pop, good), expected(good), 1e-5f) << good;
    }

    // A type of many goods, more than a cache line of shares: none of them in the pools.
    for (int good = 1; good <= 30; ++good)
        CPop::_Life[WF_CLERKS]._vGoods[good] = 10;
    std::vector<CPop*> clerks;
    for (int i = 0; i < 20; ++i)
        clerks.push_back(MakePop(WF_CLERKS, 61, 500));
    std::fill(std::begin(M()._vPool), std::end(M()._vPool), 0.0f);
    M().PopBuys();
    for (const CPop* clerk : clerks)
        for (int good = 0; good < kPriceGoods; ++good)
            EXPECT_EQ(CWorldMarket::UnmetShare(*clerk, good), good >= 1 && good <= 30 ? 1.0f : 0.0f)
                << good;
}

TEST_F(Market, APopThatGetsAllItNeedsReadsNoUnmetShareWhateverItsRowHeldBefore)
{
    CPop::_Life[WF_FARMERS]._vGoods[kCoal] = 100;
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 100;
    M()._vPrice[kGrain] = M()._vPrice[kCoal] = 1;
    CPop* pop = MakePop(WF_FARMERS, 61, 500);
    struct Step {
        const char* what;
        float coal, grain, cash; // the pools before buying, the pop's cash
        float coalShare, grainShare;
    };
    const Step steps[] = {
        {"half the coal", 0.05f, 100, 500, 0.5f, 0},
        {"all of both", 100, 100, 500, 0, 0},
        {"no grain", 100, 0, 500, 0, 1},
        {"all of both again", 100, 100, 500, 0, 0},
        {"all of both once more", 100, 100, 500, 0, 0},
        {"no cash", 100, 100, 0, 1, 1},
        {"all of both after no cash", 100, 100, 500, 0, 0},
        {"half the coal after all", 0.05f, 100, 500, 0.5f, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        M()._vPool[kCoal] = step.coal;
        M()._vPool[kGrain] = step.grain;
        pop->SetCash(step.cash);
        M().PopBuys();
        for (int good = 0; good < kPriceGoods; ++good) {
            const float expected = good == kCoal    ? step.coalShare
                                   : good == kGrain ? step.grainShare
                                   : step.cash > 0  ? 0.0f
                                                    : 1.0f;
            EXPECT_NEAR(CWorldMarket::UnmetShare(*pop, good), expected, 1e-5f) << good;
        }
        EXPECT_NEAR(pop->_vLifeNeed, 1 - (step.coalShare + step.grainShare) / 2, 1e-5f);
    }
}

TEST_F(Market, ATrancheCostsPriceTimesAmountAndBooksTheTariff)
{
    M()._vPrice[kCoal] = 2;
    M()._vPool[kCoal] = 5;
    CPop* pop = MakePop(WF_FARMERS, 1, 1000);
    gCountryControl[5] = kControlLocal;
    // Need 10 is 0.01 market units at 2000 a unit: 2 cash, no tariff at tariff 0.
    EXPECT_EQ(M().Buy(pop, 5, kCoal, 10), 0.0f);
    EXPECT_FLOAT_EQ(pop->_vCash, 998);
    EXPECT_EQ(C(5)._pLedger->_vDayIncome[INCOME_TARIFF], 0.0f);
    EXPECT_FLOAT_EQ(C(5)._vTariffBase, 0.1f * 2000 * 0.01f);
    // A tariff of 0.5 at full efficiency: the pop pays half more, a tenth of that is booked.
    C(5)._vTariff = 0.5f;
    C(5)._vTariffEff = 1;
    EXPECT_EQ(M().Buy(pop, 5, kCoal, 10), 0.0f);
    EXPECT_FLOAT_EQ(pop->_vCash, 995);
    EXPECT_FLOAT_EQ(C(5)._pLedger->_vDayIncome[INCOME_TARIFF], 0.5f * 2000 * 0.01f * 0.1f);
    // An empty pool leaves the need unmet; a pop without cash meets nothing.
    M()._vPool[kCoal] = 0;
    EXPECT_FLOAT_EQ(M().Buy(pop, 5, kCoal, 10), 1.0f);
    pop->SetCash(0);
    EXPECT_EQ(M().Buy(pop, 5, kCoal, 0), 1.0f);
    // A computer's pops raise three tenths of the price as the tariff base.
    gCountryControl[5] = kControlComputer;
    pop->SetCash(100);
    M()._vPool[kCoal] = 5;
    C(5)._vTariffBase = 0;
    M().Buy(pop, 5, kCoal, 10);
    EXPECT_FLOAT_EQ(C(5)._vTariffBase, 0.3f * 2000 * 0.01f);
}

TEST_F(Market, DomesticNeedsFollowTheProvincesACountryGainsAndLosesBetweenDays)
{
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 100;
    MakePop(WF_FARMERS, 10, 0, 10);
    MakePop(WF_FARMERS, 30, 0, 11);
    auto grain = [&](int country) { return M()._WorkDeals[country]._vAmount[kGrain]; };
    M().CalculateDomesticNeeds();
    const float perSize = grain(5) / 10;
    ASSERT_GT(perSize, 0.0f);
    EXPECT_FLOAT_EQ(grain(6), 30 * perSize);

    // Province 11 changes hands: its pops are counted for their new owner the next day.
    C(6)._OwnedProvinces.Remove(11);
    Own(11, 5);
    M().CalculateDomesticNeeds();
    EXPECT_FLOAT_EQ(grain(5), 40 * perSize);
    EXPECT_EQ(grain(6), 0.0f);

    C(5)._OwnedProvinces.Remove(10);
    M().CalculateDomesticNeeds();
    EXPECT_FLOAT_EQ(grain(5), 30 * perSize);
}

// In the day, a country's pops of one type buy home area first, each part in province order:
// with grain for one pop, the first of them gets it all.
TEST_F(Market, TheHomeAreasPopsBuyFirstThenTheRestInProvinceOrder)
{
    CPop::_Life[WF_FARMERS]._vGoods[kGrain] = 100;
    Own(12, 5);
    CQZLandArea west, east;
    P(10)._pOwnerArea = &west;
    P(12)._pOwnerArea = &east;
    CPop* inTen = MakePop(WF_FARMERS, 61, 500, 10);
    CPop* inTwelve = MakePop(WF_FARMERS, 61, 500, 12);
    struct Case {
        int capital;
        CPop* first;
    };
    const Case cases[] = {{12, inTwelve}, {10, inTen}, {0, inTen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capital);
        C(5)._nCapital = c.capital;
        M()._vPool[kGrain] = 0.1f;
        M().DailyProcess();
        CPop* second = c.first == inTen ? inTwelve : inTen;
        EXPECT_NEAR(c.first->_vLifeNeed, 1.0f, 1e-4);
        EXPECT_NEAR(CWorldMarket::UnmetShare(*c.first, kGrain), 0.0f, 1e-4);
        EXPECT_NEAR(second->_vLifeNeed, 0.0f, 1e-4);
        EXPECT_NEAR(CWorldMarket::UnmetShare(*second, kGrain), 1.0f, 1e-4);
    }
    P(10)._pOwnerArea = P(12)._pOwnerArea = nullptr;
}

TEST_F(Market, PoolsAreCappedAndCutOncePerExistingCountry)
{
    // Country 5 puts 20000 on the market; nothing else moves.
    C(5)._vResources[kCoal] = 21000;
    CQZCountry::_pCountry[6] = nullptr;
    M().DailyProcess();
    EXPECT_FLOAT_EQ(M()._vPool[kCoal], 15500);
    EXPECT_EQ(C(5)._vSoldToday[kCoal], 20000.0f);
    // With a second country the pool is cut again after its (empty) addition.
    CQZCountry::_pCountry[6] = countries_[6].get();
    M()._vPool[kCoal] = 0;
    C(5)._vResources[kCoal] = 21000;
    M().DailyProcess();
    EXPECT_FLOAT_EQ(M()._vPool[kCoal], 15500 - 5500 * 0.45f);
}

TEST_F(Market, WagesByClassAndThePrimitivePenalty)
{
    CPriceDB::_vBaseIncome = 1;
    CPriceDB::_vBaseIncomeModifier = 0;
    C(5)._vPoorTax = 0;
    CPop* farmer = MakePop(WF_FARMERS, 10, 0);
    C(5).CalcPopSize();
    EXPECT_FLOAT_EQ(C(5)._vPopulation[WF_FARMERS], 10);
    CQZCountry::_pCountry[6] = nullptr;
    M().PerformPreSales();
    EXPECT_FLOAT_EQ(C(5)._vPoor, 10);
    EXPECT_FLOAT_EQ(farmer->_vCash, 10);
    C(5)._bPrimitive = true;
    M().PerformPreSales();
    EXPECT_FLOAT_EQ(C(5)._vPoor, 2.5f);

    // Only rich pops: the poor and middle pools go to them.
    farmer->SetWorkforce(WF_ARISTOCRATS);
    C(5)._bPrimitive = false;
    C(5).CalcPopSize();
    M().PerformPreSales();
    EXPECT_FLOAT_EQ(C(5)._vRich, 4 * 10 + 2 * 0 + 0);
    EXPECT_EQ(C(5)._vPoor, 0.0f);
    EXPECT_EQ(C(5)._vMiddle, 0.0f);
}

// The day pays each pop what the pay pass alone pays it, whatever its class, culture and
// province, and the province's copy of the cash follows; slaves, no buyers, are left alone.
TEST_F(Market, TheDayPaysAsThePayPassAndKeepsTheProvincesCopy)
{
    CPriceDB::_vBaseIncome = 1.5f;
    CPriceDB::_vBaseIncomeModifier = 0.25f;
    C(5)._vPoorTax = 0.1f;
    C(5)._vMiddleTax = 0.2f;
    C(5)._vRichTax = 0.3f;
    Own(12, 5);
    P(12)._nCorruption = 55; // trusts: the rich are paid double, the poor half
    struct Case {
        int workforce;
        float cash;
        int culture;
        int province;
    };
    const Case cases[] = {
        {WF_FARMERS, 3, 1, 10},       {WF_FARMERS, 0, 2, 12},     {WF_CLERKS, 7.5f, 1, 12},
        {WF_ARISTOCRATS, 40, 1, 10},  {WF_CAPITALISTS, 0, 2, 12}, {WF_SLAVES, 2, 1, 10},
        {WF_CRAFTSMEN, 99990, 1, 10},
    };
    std::vector<CPop*> pops;
    for (const Case& c : cases) {
        pops.push_back(
            MakePop(c.workforce, 13.0f + static_cast<float>(pops.size()), c.cash, c.province));
        pops.back()->SetCulture(c.culture);
    }
    C(5).CalcPopSize();
    CQZCountry::_pCountry[6] = nullptr;
    M().PerformPreSales();
    std::vector<float> paid;
    for (size_t at = 0; at < pops.size(); ++at) {
        paid.push_back(pops[at]->_vCash);
        pops[at]->SetCash(cases[at].cash);
    }
    M().DailyProcess();
    for (size_t at = 0; at < pops.size(); ++at) {
        SCOPED_TRACE(at);
        const CPop& pop = *pops[at];
        if (pop._nWorkforce == WF_SLAVES)
            EXPECT_EQ(pop._vCash, cases[at].cash);
        else
            EXPECT_EQ(pop._vCash, paid[at]);
        EXPECT_EQ(pop._pProvince->GetPopValues()[pop._nValueSlot].cash, pop._vCash);
    }
    EXPECT_GT(paid[2], cases[2].cash);
    P(12)._nCorruption = -1;
}

// The accepted cultures are kept from day to day: the pay must follow each change of them.
TEST_F(Market, TheDaysPayFollowsTheAcceptedCulturesAsTheyChange)
{
    CPriceDB::_vBaseIncome = 1.5f;
    CParty party;
    party._nPolicies[3] = MP_SLAVERY; // a foreign culture is paid for half its size
    C(5)._pRulingParty = &party;
    CPop* home = MakePop(WF_FARMERS, 20, 0);
    CPop* other = MakePop(WF_FARMERS, 20, 0);
    other->SetCulture(2);
    C(5).CalcPopSize();
    CQZCountry::_pCountry[6] = nullptr;
    auto fresh = [&](std::initializer_list<int> cultures) {
        C(5)._pCulture = std::make_unique<CQZCulture>();
        for (int culture : cultures)
            C(5)._pCulture->Add(culture);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        float otherPerHome; // the foreign pop's pay over the home one's
    };
    const Step steps[] = {
        {"the first only", [] {}, 0.5f},
        {"the second added", [&] { C(5)._pCulture->Add(2); }, 1},
        {"unchanged", [] {}, 1},
        {"the second removed", [&] { C(5)._pCulture->_Cultures.Remove(2); }, 0.5f},
        {"a new culture with both",
         [&] {
             fresh({1, 2});
         },
         1},
        {"a new culture with the first only", [&] { fresh({1}); }, 0.5f},
        {"all removed and the second added",
         [&] {
             C(5)._pCulture->_Cultures.RemoveAll();
             C(5)._pCulture->Add(2);
         },
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        home->SetCash(0);
        other->SetCash(0);
        M().DailyProcess();
        ASSERT_GT(home->_vCash, 0.0f);
        EXPECT_EQ(other->_vCash, home->_vCash * step.otherPerHome);
    }
    C(5)._pRulingParty = nullptr;
}

TEST_F(Market, APrimitiveCountryAddsNoPrivateNeed)
{
    C(5)._bAllowedBuilding[20] = true;
    C(5)._vPopulation[WF_CAPITALISTS] = 100;
    CBuilding::_InputQuick[20] = {{kCoal, 2.0f}};
    M()._vPool[kCoal] = 1000;
    CQZCountry::_pCountry[6] = nullptr;
    M().CalculatePrivateNeeds();
    // No ruling party: a tenth of five times the capitalists, times the input.
    EXPECT_FLOAT_EQ(M()._PrivateDeal._vAmount[kCoal], 100 * 5 * 0.1f * 2);
    C(5)._bPrimitive = true;
    M().CalculatePrivateNeeds();
    EXPECT_EQ(M()._PrivateDeal._vAmount[kCoal], 0.0f);
    CBuilding::_InputQuick[20].clear();
}

TEST_F(Market, TheBlockHoldsThePoolsAndSkipsWhatItDoesNotKnow)
{
    M()._vPool[kCoal] = 12;
    const std::string written = Written(M().GetScript());
    EXPECT_NE(written.find("coal = 12.000"), std::string::npos);
    EXPECT_NE(written.find("radio = 0.000"), std::string::npos);
    EXPECT_EQ(written.find("none ="), std::string::npos);
    CWorldMarket read;
    EXPECT_EQ(ReadText("block = { coal = 7 grain = 3.5 unknown = 4 XYZ = { a = { } } ENG = { "
                       "sell = { 0 } } }",
                       [&](CQZParser& p) {
                           p.ParseSimpleStatement();
                           read.ParseFields(p);
                       }),
              "");
    EXPECT_EQ(read._vPool[kCoal], 7.0f);
    EXPECT_EQ(read._vPool[kGrain], 3.5f);
    EXPECT_FALSE(read._WorkDeals[CCountryDB::TagToID("ENG")]._bSell[0]);
    // A block cut by the end of the input is an error.
    EXPECT_NE(ReadText("block = { coal = 7",
                       [&](CQZParser& p) {
                           p.ParseSimpleStatement();
                           read.ParseFields(p);
                       }),
              "");
}

TEST_F(Market, TradeDeals)
{
    CTradeDeal deal;
    for (int good = 0; good < CTradeDeal::kGoods; ++good) {
        EXPECT_TRUE(deal._bSell[good]);
        EXPECT_EQ(deal._vAmount[good], 1000.0f);
    }
    // Three sell flags change goods 0 to 2 only; demand and price are read, not written.
    EXPECT_EQ(ReadText("sell = { 0, 0, 0 } amount = { 5 6 } demand = { 7 } price = { 8 } }",
                       [&](CQZParser& p) { deal.ParseFields(p); }),
              "");
    EXPECT_FALSE(deal._bSell[2]);
    EXPECT_TRUE(deal._bSell[3]);
    EXPECT_EQ(deal._vAmount[1], 6.0f);
    EXPECT_EQ(deal._vAmount[2], 1000.0f);
    EXPECT_EQ(deal._vDemand[0], 7.0f);
    EXPECT_EQ(deal._vPrice[0], 8.0f);
    const std::string written = Written(deal.GetScript());
    EXPECT_EQ(written.find("demand"), std::string::npos);
    EXPECT_EQ(written.find("price"), std::string::npos);
    CTradeDeal again;
    const std::string path = folder_ / "written.txt";
    {
        CQZParser parser(path.c_str(), "r");
        parser.ParseSimpleStatement();
        again.ParseFields(parser);
    }
    for (int good = 0; good < CTradeDeal::kGoods; ++good) {
        EXPECT_EQ(again._bSell[good], deal._bSell[good]);
        EXPECT_EQ(again._vAmount[good], deal._vAmount[good]);
        EXPECT_EQ(again._vDemand[good], 0.0f);
    }

    // A list of more than 49 values keeps 49 and ends at its own brace.
    std::string fifty;
    for (int i = 0; i < 50; ++i)
        fifty += std::to_string(i) + " ";
    CTradeDeal full;
    EXPECT_EQ(ReadText("amount = { " + fifty + "} sell = { 0 } }",
                       [&](CQZParser& p) { full.ParseFields(p); }),
              "");
    EXPECT_EQ(full._vAmount[48], 48.0f);
    EXPECT_FALSE(full._bSell[0]);
    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad bad[] = {
        {"amount = { 1 x 2 } }", "Not a number in tradedeal"},
        {"amount = { 1 2 ", "Unexpected end of file in tradedeal"},
        {"sell = { 1 } ", "Unexpected end of file"},
        {"buy = { 1 } }", "Unknown type in tradedeal"},
        {"amount = 4 }", "Unknown type in tradedeal"},
    };
    for (const Bad& b : bad) {
        CTradeDeal other;
        const std::string fatal = ReadText(b.text, [&](CQZParser& p) { other.ParseFields(p); });
        EXPECT_NE(fatal.find(b.message), std::string::npos) << b.text << " gave " << fatal;
    }
}

} // namespace
} // namespace world_test
