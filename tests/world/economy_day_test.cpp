// Days of the world market, the states and the countries' income processes with their pops on
// the generated worlds, checked against a hash of every value they leave behind. The figures
// were recorded from the code as it stood; a change made only to run faster must leave them
// as they are. A change meant to alter the results records the new figure the failure prints.
#include "country/country.h"
#include "country/ledger.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/timer_event.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/countries.h"
#include "support/economy_tables.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/map_province.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"
#include "worldgen/country_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// FNV-1a over the bytes of the values, in the order they are given.
class Hash {
public:
    // Mixes in the raw bytes, so the figures depend on each type's size and byte order, and even
    // 0.0f and -0.0f differ. Only arithmetic types pass, because padding bytes in a struct could
    // change the result from run to run.
    template <class T>
    void Add(const T& value)
    {
        static_assert(std::is_arithmetic_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            value_ ^= byte;
            value_ *= 1099511628211ull;
        }
    }
    // Takes arrays one element at a time, and an array of arrays by calling itself for each row.
    // The length is not mixed in, so the fixed order of the calls is what keeps values apart.
    template <class T, size_t N>
    void Add(const T (&values)[N])
    {
        for (const T& value : values)
            Add(value);
    }
    void Add(const CPrice& price) { Add(price._vGoods); }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

// The set and order of these calls are part of the recorded figures: adding, dropping or moving
// one changes the hash though the world is the same. AddBuilding and AddCountry are bound in the
// same way.
void AddPop(Hash& hash, const CPop& pop)
{
    hash.Add(pop.GetID().number);
    hash.Add(pop._nCulture);
    hash.Add(pop._nReligion);
    hash.Add(pop._nWorkforce);
    hash.Add(pop._nIdeology);
    hash.Add(pop._nDominantIssue);
    hash.Add(pop._nSecondaryIssue);
    hash.Add(pop._vMilitancy);
    hash.Add(pop._vConsciousness);
    hash.Add(pop._vSize);
    hash.Add(pop._vCash);
    hash.Add(pop._vLifeNeed);
    hash.Add(pop._vEverydayNeed);
    hash.Add(pop._vLuxuryNeed);
    for (int good = 0; good < kPriceGoods; ++good)
        hash.Add(CWorldMarket::UnmetShare(pop, good));
    hash.Add(pop._nIdeologyReset);
    hash.Add(pop._nIssueReset);
    hash.Add(pop._nDecidedBuilding);
    // The employer goes in by its type, with -1 for none, since the pointer's value could differ
    // between runs.
    hash.Add(pop._pEmployer != nullptr ? pop._pEmployer->_nType : -1);
    hash.Add(pop._Rebel.number);
}

void AddBuilding(Hash& hash, const CBuilding& building)
{
    hash.Add(building._nType);
    hash.Add(building._fLevel);
    hash.Add(building.GetNumberOfWorkers());
    // Workers go in by id in list order, so the same crew hired in another order gives another
    // hash.
    for (const CPop* pop : building)
        hash.Add(pop->GetID().number);
    hash.Add(building._Shortfall);
    hash.Add(building._LastInput);
    hash.Add(building._bLackingInput);
    hash.Add(building._vLastOutput);
}

// Covers the country, its ledger, its states and their factories. Resource producers are not added
// here because WorldHash reaches them through the provinces.
void AddCountry(Hash& hash, const CQZCountry& c)
{
    hash.Add(c.GetNumber());
    hash.Add(c._vCash);
    hash.Add(c._vManpower);
    hash.Add(c._vLeadership);
    hash.Add(c._vLiteracy);
    hash.Add(c._vResearchPoints);
    hash.Add(c._vResources);
    hash.Add(c._vProducedToday);
    hash.Add(c._vBuildingDemand);
    hash.Add(c._vBuildingConsumption);
    hash.Add(c._vSoldToday);
    hash.Add(c._vBoughtToday);
    hash.Add(c._vRich);
    hash.Add(c._vMiddle);
    hash.Add(c._vPoor);
    hash.Add(c._vStateBonds);
    hash.Add(c._vTariffBase);
    hash.Add(c._vPopulation);
    hash.Add(c._vWeightedPopulation);
    hash.Add(c._vTotalPopulation);
    hash.Add(c._vAcceptedPopulation);
    hash.Add(c._nPopCount);
    hash.Add(c._vAverageConsciousness);
    hash.Add(c._vAverageMilitancy);
    hash.Add(c._nTotalPops);
    hash.Add(c._vTotalConsciousness);
    hash.Add(c._vTotalMilitancy);
    const CLedger& ledger = *c._pLedger;
    hash.Add(ledger._vDayIncome);
    hash.Add(ledger._vDayExpense);
    hash.Add(ledger._vYearIncome);
    hash.Add(ledger._vYearExpense);
    for (const auto& state : c._States) {
        hash.Add(state->GetSize());
        hash.Add(state->_vClergyCount);
        hash.Add(state->_vUnemployed);
        hash.Add(state->_vCapitalistSize);
        hash.Add(state->_nFactoryWorkers);
        for (const CBuilding* factory : state->_Factories)
            AddBuilding(hash, *factory);
    }
}

// Every pop, province, country, state, factory, resource producer and market value.
uint64_t WorldHash()
{
    Hash hash;
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince& province = *CProvince::GetProvince(number);
        // A province with neither pops nor a producer is skipped whole, so a change in its revolt
        // score would not show in the hash.
        if (province._Pops.IsEmpty() && province._pRGO == nullptr)
            continue;
        hash.Add(number);
        hash.Add(province._vRevoltScore);
        for (const CPop* pop : province._Pops)
            AddPop(hash, *pop);
        if (province._pRGO != nullptr)
            AddBuilding(hash, *province._pRGO);
    }
    for (const CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr)
            AddCountry(hash, *country);
    const CWorldMarket& market = *CWorldMarket::Get();
    hash.Add(market._vPool);
    hash.Add(market._vPrice);
    hash.Add(market._vSupply);
    hash.Add(market._vDemand);
    hash.Add(market._vPopNeedTotal);
    hash.Add(market._vDomesticView);
    for (int number = 0; number < CWorldMarket::kCountries; ++number) {
        hash.Add(market._vSales[number]);
        hash.Add(market._WorkDeals[number]._vAmount);
        hash.Add(market._WorkDeals[number]._vDemand);
    }
    return hash.Value();
}

// One day as the game runs it for these three: the market, each state, each income process.
void RunDay()
{
    // The date moves first, so the market, the event and the income processes all work on the new
    // day.
    gpTimer->_Date.AddDays(1);
    CWorldMarket::Get()->DailyProcess();
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        for (const auto& state : country->_States)
            state->Update(&day);
    }
    // A loop of its own, so that each country's states have been updated before the first income
    // process runs. Merged with the loop above, the first country would settle its income while
    // later countries' states still stood at the day before.
    for (CQZCountry* country : CQZCountry::_pCountry)
        if (country != nullptr)
            country->IncomeProcess();
}

std::string Hex(uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, value);
    return text;
}

class EconomyDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        test_support::InitEconomyTables();
        std::fill(std::begin(gGlobal._bGoodsAvailable), std::end(gGlobal._bGoodsAvailable), true);
        gpTimer = new CQZTimer(15);
    }
    void TearDown() override
    {
        // The made countries are this fixture's to free.
        for (const auto& country : made_)
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        // Countries go before parties, since their _pRulingParty is a plain pointer to an object
        // that parties_ owns. Their slots in the country table are already null, so
        // DeleteCountries does not find them there.
        made_.clear();
        parties_.clear();
        test_support::DeleteCountries();
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        delete gGlobal._pWorldMarket;
        gGlobal._pWorldMarket = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    static void Parse(const char* file)
    {
        saved::Extras().Clear();
        CQZParser parser(file, "r");
        parser.Parse();
    }

    // Makes a building and hires up to most pops that have no employer, in the order of the
    // province's list; the caller gets a raw pointer to keep. The province must already be in its
    // state, because each hire is given province->_pState. A pop hired by one call is passed over
    // by the next, so the order of calls decides who works where.
    static CBuilding* Staffed(CProvince* province, int type, CQZCountry* owner, int most)
    {
        auto* building = new CBuilding;
        building->_nType = type;
        building->_pOwner = owner;
        for (CPop* pop : province->_Pops) {
            if (pop->_pEmployer == nullptr && building->CanHaveWorker(pop) &&
                building->GetNumberOfWorkers() < most)
                building->AddWorker(pop, province->_pState);
        }
        return building;
    }

    // The full-size world's 35,000 pops under 200 countries of every kind of government,
    // policy and tax, some provinces occupied, some states colonies.
    void MakeFullWorld()
    {
        Parse("scenarios\\data\\full_world.qzg");
        std::vector<int> land;
        for (int number = 1; number < kProvinceCount; ++number)
            if (!CProvince::GetProvince(number)->_Pops.IsEmpty())
                land.push_back(number);
        const char* const cultures[] = {"french", "north_german", "swedish", "irish"};
        constexpr int kCountries = 200;
        // Indexed by country number from 1 to 200, so it needs 201 entries, and each run used has
        // to hold a province because the factories are put in its first.
        const std::vector<std::vector<int>> runs = CountryRuns(land, kCountries);
        size_t handed = 0;
        for (int c = 1; c <= kCountries; ++c) {
            made_.push_back(std::make_unique<CQZCountry>(c));
            CQZCountry& country = *made_.back();
            CQZCountry::_pCountry[c] = &country;
            country._pCulture->Add(CQZCulture::Which("british"));
            // Country c gets c % 4 further cultures from a rotating start: country 6 gets two,
            // entries 2 and 3, swedish and irish, while country 4 gets none.
            for (int extra = 0; extra < c % 4; ++extra)
                country._pCulture->Add(CQZCulture::Which(cultures[(c + extra) % 4]));
            for (int type = 0; type < kEfficiencyBuildingTypes; ++type)
                country._vBuildingEff[type] = CBuilding::_vDefaultEff[type];
            for (int type = kFirstFactoryType; type < kFirstFactoryType + 5; ++type)
                country._bAllowedBuilding[type] = 1;
            // Stocks from 0 to 1999 by arithmetic alone, with no random numbers, so that each run
            // makes the same world: good 1 of country 200 gets (37 + 2200) % 2000 = 237.
            for (int good = 1; good < kGoodSlots; ++good)
                country._vResources[good] = static_cast<float>((good * 37 + c * 11) % 2000);
            for (int good = 1; good < kGoodSlots; good += 7)
                country._pTradeDeal->_bSell[good] = false;
            // The settings below follow the country's number with differing divisors, so they
            // change out of step and many combinations turn up. Country 5, for one, gets
            // government 0 and national value 2.
            country._nGovernment = static_cast<QZGovernment>(c % 5);
            country._nNationalValue = static_cast<QZNationalValue>(c % 3);
            country._vPlurality = 0.5f * static_cast<float>(c % 9);
            country._vRichTax = 0.1f * static_cast<float>(c % 7);
            country._vMiddleTax = 0.1f * static_cast<float>(c % 5);
            country._vPoorTax = 0.15f * static_cast<float>(c % 6);
            country._vTariff = 0.1f * static_cast<float>(c % 7 - 3);
            country._vTariffEff = 1;
            country._vWarExhaustion = static_cast<float>(c % 4);
            country._vLiteracy = 0.1f + 0.1f * static_cast<float>(c % 8);
            country._vSocial = 0.07f * static_cast<float>(c % 11);
            country._nVotingRights = c % 4;
            country._nPressRights = c % 3;
            country._nPoliticalParties = c % 3;
            country._nTradeUnions = (c / 3) % 4;
            country._bPublicMeetings = static_cast<uint8_t>(c % 2);
            country._nMinimumWages = c % 5;
            country._nMaximumWorkhours = (c / 2) % 5;
            country._nSafetyRegulations = (c / 4) % 5;
            country._nHealthCare = (c / 5) % 5;
            country._nUnemploymentSubsidies = (c / 6) % 5;
            country._nPensionFunds = (c / 7) % 5;
            country._bSlaves = c % 6 == 0;
            country._bRevanchism = static_cast<uint8_t>(c % 11 == 0);
            country._bNationalTrauma = static_cast<uint8_t>(c % 13 == 0);
            country._bSeparatism = static_cast<uint8_t>(c % 8 == 0);
            country._bPrimitive = c % 23 == 0;
            gCountryControl[c] = c % 10 == 0 ? kControlLocal : kControlComputer;
            for (int p = 0; p < 3; ++p) {
                parties_.push_back(std::make_unique<CParty>());
                CParty& party = *parties_.back();
                // Four ids are set aside for each country and three used, so none clash: 4 to 6
                // for country 1, 8 to 10 for country 2.
                party.Create(CQZID(kPartyKind, static_cast<unsigned long>(c * 4 + p)));
                party._nCountry = c;
                party._nIdeology = (c + 2 * p) % 7;
                party._nCulture = CQZCulture::Which(p == 0 ? "british" : cultures[c % 4]);
                // Each slot draws from its own range of policy numbers: 0 to 3, 4 to 5, 6 to 9, 10
                // to 13 and 14 to 17. The third party of country 1 gets 3, 5, 8, 13 and 17.
                party._nPolicies[0] = (c + p) % 4;
                party._nPolicies[1] = 4 + (c + p) % 2;
                party._nPolicies[2] = 6 + (c * p) % 4;
                party._nPolicies[3] = 10 + (c + 3 * p) % 4;
                party._nPolicies[4] = 14 + (c + p) % 4;
                country._Parties.Append(party.GetID());
            }
            if (c % 7 != 0) {
                // Counts back from the newest party, so it stays within the three just made: a
                // remainder of 0 picks the third, 1 the second and 2 the first. Holding parties by
                // unique_ptr keeps this address valid as parties_ grows.
                const CParty& ruling = *parties_[parties_.size() - 1 - c % 3];
                country._RulingParty = ruling.GetID();
                country._pRulingParty = const_cast<CParty*>(&ruling);
            }
            if (c % 9 == 0)
                country._BannedParties.Append(parties_.back()->GetID());

            auto state = std::make_unique<CState>();
            state->_pOwner = &country;
            state->_bColony = c % 10 == 3;
            for (const int number : runs[size_t(c)]) {
                // Counts on across countries, so the patterns below spread over the whole world
                // instead of starting again with each country.
                const size_t i = handed++;
                CProvince* province = CProvince::GetProvince(number);
                province->SetOwner(c);
                // One province in 17 is held by the next country, with 200 wrapping round to 1.
                // That country is usually not made yet, so just its number is given here.
                province->InitController(i % 17 == 5 ? c % kCountries + 1 : c);
                province->_bHasSlaves = i % 5 == 0;
                country._OwnedProvinces.Append(province->_nNumber);
                state->AddProvince(province);
                province->_pRGO = Staffed(province, 11 + static_cast<int>(i % 2), &country, 5);
            }
            // The three factories stand in the run's first province and hire after its producer,
            // so they choose from the pops it left; each takes up to 5.
            for (int f = 0; f < 3; ++f)
                state->_Factories.Append(
                    Staffed(CProvince::GetProvince(runs[size_t(c)].front()), 20 + f, &country, 5));
            state->RecountFactoryWorkers();
            country._States.push_back(std::move(state));
            country.CalcPopSize();
        }
        // Waits until all 200 countries exist, as an occupied province can name a country made one
        // step later; the ranks come last, from the finished countries.
        for (const auto& country : made_) {
            country->CalcMaxManPower();
            country->CalcMonthlyReformsCost();
        }
        gGlobal.CalcRanks();
    }

    std::vector<std::unique_ptr<CQZCountry>> made_;
    std::vector<std::unique_ptr<CParty>> parties_;
};

TEST_F(EconomyDay, TheSampleWorldsDaysLeaveTheRecordedValues)
{
    gpTimer->_Date = CDate(0, 0, 1836);
    Parse("scenarios\\sample.qzg");
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        country->CalcPopSize();
        country->CalcMaxManPower();
        country->CalcMonthlyReformsCost();
    }
    gGlobal.CalcRanks();
    // Forty days are longer than a month, so at least one change of month falls inside the run.
    for (int day = 0; day < 40; ++day)
        RunDay();
    EXPECT_EQ(Hex(WorldHash()), "0xaaf9b736bf343995");
}

TEST_F(EconomyDay, TheFullSizeWorldsDaysLeaveTheRecordedValues)
{
    gpTimer->_Date = CDate(0, 0, 1846);
    MakeFullWorld();
    for (int day = 0; day < 8; ++day)
        RunDay();
    EXPECT_EQ(Hex(WorldHash()), "0x21ce8f2354fbe27f");
}

} // namespace
