// The host's revolt server for every country of the full-size sample world (1,700 owned
// provinces of 200 countries) in one day, and a tag change in a world of 200 countries and 30
// wars.
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "mapscreen/game_map.h"
#include "military/war.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCountries = 200;
constexpr int kWars = 30;

struct World {
    std::vector<std::unique_ptr<CQZCountry>> countries;

    World()
    {
        ResetGame();
        CLexer::InitTokens();
        CGameMapProvince::InitProvinces();
        CPop::InitPriceDB();
        bench_world::LoadFullWorld();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        const std::vector<std::vector<CProvince*>> lands = bench_world::CountryLands(kCountries);
        for (int c = 1; c <= kCountries; ++c) {
            countries.push_back(std::make_unique<CQZCountry>(c));
            CQZCountry::_pCountry[c] = countries.back().get();
        }
        countries.push_back(std::make_unique<CQZCountry>(kRebelCountry));
        CQZCountry::_pCountry[kRebelCountry] = countries.back().get();
        for (int c = 1; c <= kCountries; ++c) {
            CQZCountry& country = *CQZCountry::_pCountry[c];
            for (CProvince* province : lands[size_t(c)])
                province->Conquer(c);
            country._nCapital = lands[size_t(c)].front()->GetNumber();
            country.GenerateStates();
        }
    }
    ~World()
    {
        for (int number = 0; number < kProvinceCount; ++number)
            CProvince::GetProvince(number)->_pState = nullptr;
        for (auto& country : countries)
            country->_States.clear();
        for (int c = 0; c < kCountryCount; ++c)
            CQZCountry::_pCountry[c] = nullptr;
        countries.clear();
        gEventScheduler.Erase();
        delete gpTimer;
        gpTimer = nullptr;
        ResetGame();
    }
};

// The daily pass of every country: each controlled province's check draws once; no province
// is rebel-held, so no country forms and no capital falls.
void BM_RevoltServerDay(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        gpTimer->_Date.AddDays(1);
        for (int c = 1; c <= kCountries; ++c)
            CQZCountry::_pCountry[c]->RevoltServer();
    }
}
BENCHMARK(BM_RevoltServerDay)->Unit(benchmark::kMicrosecond);

// Country 1, at war in every one of the 30 wars with another country on each side, takes
// number 250 and back: each iteration is two tag changes.
void BM_TagChange(benchmark::State& state)
{
    World world;
    for (int w = 0; w < kWars; ++w) {
        auto* attackers = new CQZAlliance(CIdentity::GetRandomID(), true);
        auto* defenders = new CQZAlliance(CIdentity::GetRandomID(), true);
        attackers->_Participants.Append(w % 2 == 0 ? 1 : 2 + w);
        attackers->_Participants.Append(40 + w);
        defenders->_Participants.Append(w % 2 == 0 ? 2 + w : 1);
        gGlobal._Wars.Append(new CQZWar(CIdentity::GetRandomID(), attackers, defenders, CDate()));
    }
    CQZCountry* mover = CQZCountry::_pCountry[1];
    for (auto _ : state) {
        for (const CQZCountryID to : {250, 1}) {
            CQZCountryEvent event(CQZEVT_CHANGE_TAG, mover->GetID(), to, false);
            mover->Update(&event);
        }
    }
    benchmark::DoNotOptimize(mover->GetNumber());
}
BENCHMARK(BM_TagChange)->Unit(benchmark::kMicrosecond);

} // namespace
