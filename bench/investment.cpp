// The investment server and the naval distances on the sample world: a request through the
// server with its execution on the host; the naval distance matrix rebuilt and written, as on the
// first start after a changed map; and the stored matrix loaded, as at every other start.
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/scheduler.h"
#include "mapscreen/game_map.h"
#include "script/lexer.h"
#include "world/investment_server.h"
#include "world/price.h"
#include "world/province.h"
#include "world/world_market.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void LoadMap()
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
}

void BM_RequestThroughTheServerAndItsExecution(benchmark::State& state)
{
    ResetGame();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    gGlobal._pWorldMarket = new CWorldMarket;
    auto country = std::make_unique<CQZCountry>(5);
    CQZCountry::_pCountry[5] = country.get();
    CWorldMarket::Get()->_vPool[7] = 1e9f;
    CQZInvestmentServer server;
    float goods[52] = {};
    goods[3 + 7] = 1;
    int round = 0;
    for (auto _ : state) {
        // A tax change and a purchase, in turn: one country record, one world market check.
        if (++round % 2 == 0) {
            CQZTaxEvent tax(CQZEVT_CHANGE_TAX, INVESTMENT_SERVER, 5, 0.2f, 0.3f, 0.4f);
            server.Update(&tax);
        } else {
            CQZPriceEvent buy(CQZEVT_BUY_AT_WORLD_PRICES, INVESTMENT_SERVER, country->GetID(),
                              goods);
            server.Update(&buy);
        }
    }
    benchmark::DoNotOptimize(country->_vResources[7]);
    gEventScheduler.EmptyExternalList();
    CQZCountry::_pCountry[5] = nullptr;
    country.reset();
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    ResetGame();
}
BENCHMARK(BM_RequestThroughTheServerAndItsExecution)->Unit(benchmark::kMicrosecond);

void BM_NavalDistancesRebuiltAndWritten(benchmark::State& state)
{
    LoadMap();
    for (auto _ : state) {
        remove_fixed("map\\navaldist.tbl");
        CProvince::CalcNavalDistances();
    }
    state.counters["naval provinces"] = CProvince::_nNavalCount;
    ResetGame();
}
BENCHMARK(BM_NavalDistancesRebuiltAndWritten)->Unit(benchmark::kMillisecond);

void BM_StoredNavalDistancesLoaded(benchmark::State& state)
{
    LoadMap(); // leaves the table written
    for (auto _ : state)
        CProvince::CalcNavalDistances();
    ResetGame();
}
BENCHMARK(BM_StoredNavalDistancesLoaded)->Unit(benchmark::kMillisecond);

} // namespace
