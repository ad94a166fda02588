// The local player's fog of war on the full-size sample world in the political mode: 200
// countries share the land, 300 armies stand on it, a hundred of them the player's, and the
// player has allies and a country that lent it its armies.
#include "full_world.h"
#include "mapscreen/map_base.h"
#include "mapscreen/player.h"
#include "military/unit.h"

#include <benchmark/benchmark.h>

namespace {

constexpr CQZCountryID kPlayer = 1;

struct World {
    World()
    {
        ResetGame();
        CLexer::InitTokens();
        test_support::InitEconomyTables();
        CGameMapProvince::InitProvinces();
        CQZGlobal::ClearCountryControl();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1836);
        bench_world::LoadFullWorld();
        const std::vector<CProvince*> land = bench_world::LandProvinces();
        if (land.empty())
            return;
        gCountryControl[kPlayer] = kControlLocal;
        const std::vector<std::vector<CProvince*>> lands =
            bench_world::CountryLands(bench_world::kCountries);
        for (int c = 1; c <= bench_world::kCountries; ++c) {
            CQZCountry::ConstructCountry(c);
            for (CProvince* province : lands[size_t(c)])
                province->Conquer(c);
        }
        player = static_cast<CQZPlayer*>(CQZCountry::_pCountry[kPlayer]);
        for (CQZCountryID ally : {2, 3, 4})
            player->_pDiplomacy->_Relations[ally]._bAllied = true;
        CQZCountry::_pCountry[5]->_bControl[kPlayer] = 1;
        for (int i = 0; i < 300; ++i) {
            CQZCountry* owner = CQZCountry::_pCountry[i < 100 ? kPlayer : 2 + i % 150];
            auto* army = new CQZLandUnit();
            army->_nOwner = owner->GetNumber();
            owner->_UnitList.Append(army);
            army->SetInProvince(land[size_t(i) * 37 % land.size()]->GetNumber());
        }
        CGameMapBase::MapMode.coding = 0;
    }
    CQZPlayer* player = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_FogOfWarPolitical300Units(benchmark::State& state)
{
    CQZPlayer* player = TheWorld().player;
    if (player == nullptr) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state)
        player->GenerateFogOfWar();
}
BENCHMARK(BM_FogOfWarPolitical300Units)->Unit(benchmark::kMicrosecond);

} // namespace
