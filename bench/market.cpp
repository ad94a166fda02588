// The world market's day, the states' day and the pops' day on the full-size sample world: 200 countries
// sharing its 1,700 land provinces and 35,000 pops, one state each holding their
// provinces, three staffed factories and a resource producer per province.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/timer_event.h"
#include "full_world.h"
#include "mapscreen/game_map.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kCountries = 200;

struct World {
    std::vector<std::unique_ptr<CQZCountry>> countries;

    World()
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        CPriceDB::InitDB();
        CBuilding::InitPriceDB();
        CQZWorkforce::InitPriceDB();
        CPop::InitPriceDB();
        CGoods::InitDB();
        bench_world::LoadFullWorld();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        gGlobal._pWorldMarket = new CWorldMarket;
        std::fill(std::begin(gGlobal._bGoodsAvailable), std::end(gGlobal._bGoodsAvailable), true);
        const std::vector<std::vector<CProvince*>> lands = bench_world::CountryLands(kCountries);
        size_t handed = 0;
        for (int c = 1; c <= kCountries; ++c) {
            countries.push_back(std::make_unique<CQZCountry>(c));
            CQZCountry& country = *countries.back();
            CQZCountry::_pCountry[c] = &country;
            country._pCulture->Add(CQZCulture::Which("british"));
            for (int type = 0; type < kEfficiencyBuildingTypes; ++type)
                country._vBuildingEff[type] = CBuilding::_vDefaultEff[type];
            for (int type = kFirstFactoryType; type < kFirstFactoryType + 5; ++type)
                country._bAllowedBuilding[type] = 1;
            for (int good = 1; good < kGoodSlots; ++good)
                country._vResources[good] = static_cast<float>((good * 37 + c * 11) % 2000);
            for (int good = 1; good < kGoodSlots; good += 7)
                country._pTradeDeal->_bSell[good] = false;
            auto state = std::make_unique<CState>();
            state->_pOwner = &country;
            for (CProvince* province : lands[size_t(c)]) {
                const size_t i = handed++;
                province->SetOwner(c);
                province->InitController(c);
                country._OwnedProvinces.Append(province->_nNumber);
                state->AddProvince(province);
                province->_pRGO = Staffed(province, 11 + static_cast<int>(i % 2), &country);
            }
            for (int f = 0; f < 3; ++f) {
                CBuilding* factory = Staffed(lands[size_t(c)].front(), 20 + f, &country);
                state->_Factories.Append(factory);
            }
            state->RecountFactoryWorkers();
            country._States.push_back(std::move(state));
            country.CalcPopSize();
        }
        gGlobal.CalcRanks();
        // The provinces' copies of their pop lists, as any day but the first finds them.
        for (const std::vector<CProvince*>& country : lands)
            for (const CProvince* province : country)
                province->GetPopArray();
    }
    ~World()
    {
        for (int c = 1; c <= kCountries; ++c)
            CQZCountry::_pCountry[c] = nullptr;
        countries.clear();
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        delete gGlobal._pWorldMarket;
        gGlobal._pWorldMarket = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    static CBuilding* Staffed(CProvince* province, int type, CQZCountry* owner)
    {
        auto* building = new CBuilding;
        building->_nType = type;
        building->_pOwner = owner;
        for (CPop* pop : province->_Pops) {
            if (pop->_pEmployer == nullptr && building->CanHaveWorker(pop) &&
                building->GetNumberOfWorkers() < 5)
                building->AddWorker(pop, province->_pState);
        }
        return building;
    }
};

void BM_WorldMarketDay(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        gGlobal._pWorldMarket->DailyProcess();
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_WorldMarketDay)->Unit(benchmark::kMillisecond);

void BM_StatesDay(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        for (const auto& country : world.countries) {
            for (const auto& own : country->_States)
                own->Update(&day);
        }
    }
    state.counters["states"] = kCountries;
}
BENCHMARK(BM_StatesDay)->Unit(benchmark::kMillisecond);

// Every province's day step (occupation, pop conversions, moves, drift), as the map offers the
// day to provinces 0 to 2863.
void BM_ProvincesDay(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Update(&day);
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_ProvincesDay)->Unit(benchmark::kMillisecond);

// Every province's month step: conversions, pop bonuses, growth, the capitalists, strategy.
void BM_ProvincesMonth(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(30);
        CQZTimerEvent month(CQZEVT_TIMER_MONTH, ALLID, gpTimer->_Date);
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Update(&month);
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_ProvincesMonth)->Unit(benchmark::kMillisecond);

// The pops' daily pass of every country's income with their politics: each pop's step, its
// counts and sums, and the revolt scores.
void BM_PopsDay(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        for (const auto& country : world.countries) {
            const CPopPolitics view(country.get());
            CPopDaySums sums;
            for (int owned : country->_OwnedProvinces) {
                CProvince* province = CProvince::GetProvince(owned);
                benchmark::DoNotOptimize(CPop::DailyPass(view, *province, sums));
            }
            benchmark::DoNotOptimize(sums);
        }
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_PopsDay)->Unit(benchmark::kMillisecond);

} // namespace

// The monthly ranking: every country's military and industrial score, then four sorts.
void BM_CalcRanks(benchmark::State& state)
{
    World world;
    for (auto _ : state)
        gGlobal.CalcRanks();
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_CalcRanks)->Unit(benchmark::kMillisecond);

// The monthly relation drift of every country toward every other.
void BM_JealousNeighboursMonth(benchmark::State& state)
{
    World world;
    for (const auto& country : world.countries)
        country->RefreshKnowledge();
    for (auto _ : state)
        for (const auto& country : world.countries)
            country->MakeJealousNeighbours();
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_JealousNeighboursMonth)->Unit(benchmark::kMillisecond);

// The daily income process of every country: spending, literacy, the pops' day with their
// politics and the statistics, manpower, leadership and research.
void BM_IncomeProcess(benchmark::State& state)
{
    World world;
    for (const auto& country : world.countries) {
        country->CalcMaxManPower();
        country->CalcMonthlyReformsCost();
    }
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        for (const auto& country : world.countries)
            country->IncomeProcess();
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_IncomeProcess)->Unit(benchmark::kMillisecond);

// Every country's whole day as the timer event reaches it: the states and the income process
// with the rest of the day's steps; the month's steps once.
void BM_CountriesDay(benchmark::State& state)
{
    World world;
    for (const auto& country : world.countries) {
        country->CalcMaxManPower();
        country->CalcMonthlyReformsCost();
    }
    const bool month = state.range(0) != 0;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        CQZTimerEvent timer(month ? CQZEVT_TIMER_MONTH : CQZEVT_TIMER_DAY, ALLID, gpTimer->_Date);
        for (const auto& country : world.countries)
            benchmark::DoNotOptimize(country->Update(&timer));
    }
    state.counters["countries"] = kCountries;
}
BENCHMARK(BM_CountriesDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
