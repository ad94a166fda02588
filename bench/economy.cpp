// The economy on the full-size sample world (1,700 owned provinces of 200 countries, 35,000
// pops): a day's work of every RGO, staffed from its province's pops, and of three factories per
// country; reading the start-up tables; and every province's pop blocks written and read.
#include "country/country.h"
#include "engine/file.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "full_world.h"
#include "mapscreen/game_map.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times three separate jobs: a day of production, the reading of tables, and a save and reload of
// pops. The production benchmark builds a World, which hires pops into buildings and hooks its
// countries and timer into the global tables; its destructor unhooks them again in a fixed order.
// The other two work on the global game state directly. All three begin and end with ResetGame, so
// none inherits a world from the one before.
constexpr int kCountries = 200;

void ReadTables()
{
    ReadPriceTables();
    CGoods::InitDB();
}

// The world of the day benchmark: countries, their provinces' RGOs and their factories.
struct World {
    std::vector<std::unique_ptr<CQZCountry>> countries;
    // One state per country holding all its provinces, its factories in the first.
    std::vector<std::unique_ptr<CState>> states;
    // Owns only its building. The owner belongs to the countries vector and the province to the
    // global province records, so the sites have to go before both.
    struct Site {
        CQZCountry* owner;
        CProvince* province;
        std::unique_ptr<CBuilding> building;
    };
    std::vector<Site> rgos;
    std::vector<Site> factories;

    // Builds on global state, so the order counts: reset, lexer tokens, provinces and tables come
    // before the world is loaded, and the lands can be shared out only once its provinces exist.
    explicit World(bool bonuses)
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        ReadTables();
        bench_world::LoadFullWorld();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        // Indexed by country number, from 1 to 200. Each country needs at least one province here,
        // because its factories are placed in front() of its list.
        const std::vector<std::vector<CProvince*>> lands = bench_world::CountryLands(kCountries);
        size_t handed = 0;
        for (int c = 1; c <= kCountries; ++c) {
            countries.push_back(std::make_unique<CQZCountry>(c));
            CQZCountry* country = countries.back().get();
            CQZCountry::_pCountry[c] = country;
            CQZCountry& e = *country;
            for (int type = 0; type < kEfficiencyBuildingTypes; ++type)
                e._vBuildingEff[type] = CBuilding::_vDefaultEff[type];
            // Stocked once. The timed loop never tops the goods up, so the days of a run all draw
            // on and add to the same stock.
            for (float& stock : e._vResources)
                stock = 99999;
            // With the bonuses the farms and factories also sum their aristocrats and
            // capitalists.
            e._vAristocratBonus = bonuses ? 0.1f : 0.0f;
            e._vCapitalistBonus = bonuses ? 0.1f : 0.0f;
            e._pCulture->Add(CQZCulture::Which("british"));
            states.push_back(std::make_unique<CState>());
            for (CProvince* province : lands[size_t(c)]) {
                // Counts provinces across all countries, so the RGO types 11 and 12 alternate over
                // the whole world: province 0 gets 11, province 1 gets 12, province 2 gets 11
                // again, whoever owns them.
                const size_t i = handed++;
                states.back()->AddProvince(province);
                province->SetOwner(c);
                province->InitController(c);
                rgos.push_back({country, province, Staffed(province, 11 + int(i % 2))});
            }
            // Types 20, 21 and 22, all in the country's first province. They are staffed after its
            // RGO and in this order, so each chooses only among pops that still have no employer.
            for (int f = 0; f < 3; ++f)
                factories.push_back({country, lands[size_t(c)].front(),
                                     Staffed(lands[size_t(c)].front(), 20 + f)});
        }
    }
    // Buildings go first, while their owners and provinces still exist. The country table is
    // emptied before the countries are freed, so no lookup by number can find a dead one, and the
    // timer outlives them all.
    ~World()
    {
        rgos.clear();
        factories.clear();
        // The states unlink themselves from their provinces, which the reset frees.
        states.clear();
        for (int c = 1; c <= kCountries; ++c)
            CQZCountry::_pCountry[c] = nullptr;
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->_pState = nullptr;
        countries.clear();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }

    // Makes a building of the given type and offers it the province's pops in list order. The
    // building itself decides through CanHaveWorker, so it may end with few workers or none.
    static std::unique_ptr<CBuilding> Staffed(CProvince* province, int type)
    {
        auto building = std::make_unique<CBuilding>();
        building->_nType = type;
        for (CPop* pop : province->_Pops) {
            if (pop->_pEmployer == nullptr && building->CanHaveWorker(pop))
                building->AddWorker(pop, nullptr);
        }
        return building;
    }
};

// Argument 1: with the aristocrat and capitalist bonuses.
void BM_RGOAndFactoryDay(benchmark::State& state)
{
    World world(state.range(0) != 0);
    for (auto _ : state) {
        // The date and the buildings carry over from one iteration to the next: each pass is the
        // following day of the same world, not the first day again.
        gpTimer->_Date.AddDays(1);
        for (auto& site : world.rgos)
            site.building->Process(site.owner, *site.province);
        for (auto& site : world.factories)
            site.building->Process(site.owner, *site.province);
    }
    state.counters["rgos"] = static_cast<double>(world.rgos.size());
    state.counters["factories"] = static_cast<double>(world.factories.size());
}
BENCHMARK(BM_RGOAndFactoryDay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reset stands outside the loop, so from the second iteration on the tables are read over
// those already loaded.
void BM_ReadStartUpTables(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    for (auto _ : state)
        ReadTables();
    ResetGame();
}
BENCHMARK(BM_ReadStartUpTables)->Unit(benchmark::kMillisecond);

void BM_FullWorldPopBlocksWrittenAndRead(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    bench_world::LoadFullWorld();
    const std::string path = GetFixedFileName("scenarios/save games/pops.qzg");
    for (auto _ : state) {
        {
            // The inner scope destroys the writing parser before the same path is opened for
            // reading below.
            CQZParser parser(path.c_str(), "w");
            for (int number = 0; number < kProvinceCount; ++number) {
                CProvince* province = CProvince::GetProvince(number);
                if (!province->ShouldSave())
                    continue;
                CLSymbol symbol("province", province->GetScript());
                symbol.Write(parser, 0);
            }
        }
        // Runs on every province, also those skipped in writing, and its time counts. From the
        // second iteration on, the blocks written come from what the previous one read back.
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->Cleanup();
        CQZParser parser(path.c_str(), "r");
        parser.Parse();
    }
    ResetGame();
}
BENCHMARK(BM_FullWorldPopBlocksWrittenAndRead)->Unit(benchmark::kMillisecond);

} // namespace
