// Path searches across the generated sample world: by land and by sea from corner to corner,
// and a goal that no army reaches, so that the whole land is searched; and the daily update and
// monthly attrition of 3,000 armies spread over its land.
#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "script/lexer.h"
#include "world/province.h"
#include "world/terrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

bool IsSea(const CProvince& p)
{
    return p._nTopology == 5 || p._nTopology == 6;
}

void LoadWorld()
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    CTerrain::Init();
}

template <class Test>
CProvince* First(int from, int step, Test test)
{
    for (int p = from; p > 0 && p < kProvinceCount; p += step) {
        CProvince* province = CProvince::GetProvince(p);
        if (test(*province) && province->_nNeighborCount > 0)
            return province;
    }
    return nullptr;
}

void Search(benchmark::State& state, CQZPath& path, CQZUnit& unit, CProvince* start,
            CProvince* goal, bool found)
{
    if (start == nullptr || goal == nullptr || path.Find(&unit, *start, *goal) != found) {
        state.SkipWithError("no such path on this world");
        return;
    }
    state.counters["steps"] = path.GetSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(path.Find(&unit, *start, *goal));
}

void BM_LandPathCornerToCorner(benchmark::State& state)
{
    LoadWorld();
    CQZLandUnit army;
    army._nOwner = 1;
    CQZLandPath path;
    auto land = [](const CProvince& p) { return p.IsLand(); };
    Search(state, path, army, First(119, 1, land), First(kProvinceCount - 1, -1, land), true);
    ResetGame();
}
BENCHMARK(BM_LandPathCornerToCorner)->Unit(benchmark::kMicrosecond);

void BM_NavalPathCornerToCorner(benchmark::State& state)
{
    LoadWorld();
    CQZNavalUnit fleet;
    fleet._nOwner = 1;
    CQZNavalPath path;
    CProvince* goal = First(kProvinceCount - 1, -1, [](const CProvince& p) {
        return IsSea(p) && (p.GetNumber() - 1) % 117 == 0;
    });
    Search(state, path, fleet, CProvince::GetProvince(117), goal, true);
    ResetGame();
}
BENCHMARK(BM_NavalPathCornerToCorner)->Unit(benchmark::kMicrosecond);

// A land province with no land neighbour, from the first land province.
void BM_LandPathUnreachableSearchesAll(benchmark::State& state)
{
    LoadWorld();
    CQZLandUnit army;
    army._nOwner = 1;
    CQZLandPath path;
    CProvince* island = First(kProvinceCount - 1, -1, [](const CProvince& p) {
        if (!p.IsLand())
            return false;
        for (int i = 0; i < p._nNeighborCount; ++i) {
            if (CProvince::GetProvince(p._pNeighbors[i].province)->IsLand())
                return false;
        }
        return true;
    });
    Search(state, path, army, First(119, 1, [](const CProvince& p) { return p.IsLand(); }), island,
           false);
    ResetGame();
}
BENCHMARK(BM_LandPathUnreachableSearchesAll)->Unit(benchmark::kMicrosecond);

// 3,000 armies of three divisions each, a few to a land province.
class Armies {
public:
    Armies()
    {
        std::vector<int> land;
        for (int p = 1; p < kProvinceCount; ++p) {
            if (CProvince::GetProvince(p)->IsLand())
                land.push_back(p);
        }
        for (int i = 0; i < 3000; ++i) {
            auto army = std::make_unique<CQZLandUnit>();
            army->_nOwner = 1 + i % 200;
            for (int d = 0; d < 3; ++d) {
                // Without a country a division wears nothing off: the work of a month
                // without its losses, so that it repeats.
                auto* division = new CLandDivision;
                division->_vOrganisation = 50;
                division->_vMaxElan = 100;
                division->_vStrength = 100;
                division->_pUnit = army.get();
                army->_Divisions.Append(division);
            }
            army->SetInProvince(land[static_cast<size_t>(i) % land.size()]);
            units_.push_back(std::move(army));
        }
    }
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

void BM_DailyUpdateOf3000Armies(benchmark::State& state)
{
    LoadWorld();
    {
        Armies armies;
        for (auto _ : state) {
            for (auto& unit : armies.units_)
                unit->DailyUpdate();
        }
    }
    ResetGame();
}
BENCHMARK(BM_DailyUpdateOf3000Armies)->Unit(benchmark::kMicrosecond);

void BM_MonthlyAttritionOf3000Armies(benchmark::State& state)
{
    LoadWorld();
    {
        Armies armies;
        for (auto _ : state) {
            for (auto& unit : armies.units_)
                unit->CheckAttrition();
        }
    }
    ResetGame();
}
BENCHMARK(BM_MonthlyAttritionOf3000Armies)->Unit(benchmark::kMicrosecond);

} // namespace
