// The owner areas on the sample world: building them all, a change of control that splits the
// largest land area and one that joins two areas, and a route across the map.
#include "country/country.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "mapscreen/game_map.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/held_world.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/technology.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void LoadSample()
{
    ResetGame();
    CLexer::InitTokens();
    CGameMapProvince::InitProvinces();
    CTechnology::Init();
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    saved::Extras().Clear();
    CQZParser parser("scenarios\\sample.qzg", "r");
    parser.Parse();
    test_support::HandOutLand();
}

void UnloadSample()
{
    CQZOwnerArea::CleanupAllOwnerAreas();
    delete gpTimer;
    gpTimer = nullptr;
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    ResetGame();
}

CQZLandArea* Largest()
{
    CQZLandArea* largest = nullptr;
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        for (CQZLandArea* area : country->_LandAreas) {
            if (largest == nullptr ||
                area->GetNumberOfProvinces() > largest->GetNumberOfProvinces())
                largest = area;
        }
    }
    return largest;
}

// A country other than the province's controller that exists.
int Other(const CProvince& province)
{
    for (int number = 1; number < kCountryCount - 1; ++number) {
        if (number != province.GetController() && CQZCountry::_pCountry[number] != nullptr)
            return number;
    }
    return 0;
}

// A province of the area whose loss leaves its neighbours of the area apart: a real split.
CProvince* Cut(CQZLandArea* area)
{
    std::vector<CProvince*> members;
    for (CProvince* province : area->_Provinces)
        members.push_back(province);
    CQZCountry* owner = area->GetOwner();
    for (CProvince* province : members) {
        const int before = owner->_LandAreas.GetSize();
        const int was = province->GetController();
        province->SetController(Other(*province));
        const int after = owner->_LandAreas.GetSize();
        province->SetController(was);
        if (after > before)
            return province;
    }
    return nullptr;
}

void BM_InitAllOwnerAreas(benchmark::State& state)
{
    LoadSample();
    for (auto _ : state)
        CQZOwnerArea::InitAllOwnerAreas();
    UnloadSample();
}
BENCHMARK(BM_InitAllOwnerAreas)->Unit(benchmark::kMicrosecond);

// Taking the cut province splits the largest area; giving it back joins the parts again.
void BM_SplitAndJoinTheLargestArea(benchmark::State& state)
{
    LoadSample();
    CQZOwnerArea::InitAllOwnerAreas();
    CProvince* cut = Cut(Largest());
    if (cut == nullptr) {
        state.SkipWithError("no province splits the largest area");
        UnloadSample();
        return;
    }
    const int was = cut->GetController();
    const int other = Other(*cut);
    for (auto _ : state) {
        cut->SetController(other);
        cut->SetController(was);
    }
    state.counters["provinces"] = Largest()->GetNumberOfProvinces();
    UnloadSample();
}
BENCHMARK(BM_SplitAndJoinTheLargestArea)->Unit(benchmark::kMicrosecond);

// The change of control alone that splits the largest area (each edition its own way); giving
// the province back is not timed.
void BM_SplitTheLargestArea(benchmark::State& state)
{
    LoadSample();
    CQZOwnerArea::InitAllOwnerAreas();
    CProvince* cut = Cut(Largest());
    if (cut == nullptr) {
        state.SkipWithError("no province splits the largest area");
        UnloadSample();
        return;
    }
    const int was = cut->GetController();
    const int other = Other(*cut);
    for (auto _ : state) {
        cut->SetController(other);
        state.PauseTiming();
        cut->SetController(was);
        state.ResumeTiming();
    }
    state.counters["provinces"] = Largest()->GetNumberOfProvinces();
    UnloadSample();
}
BENCHMARK(BM_SplitTheLargestArea)->Unit(benchmark::kMicrosecond);

// A change that joins two areas and the one that parts them again, on a small area.
void BM_JoinTwoAreas(benchmark::State& state)
{
    LoadSample();
    CQZOwnerArea::InitAllOwnerAreas();
    // A land province whose neighbours hold two areas of one other country.
    CProvince* bridge = nullptr;
    int joiner = 0;
    for (int number = 1; number < kProvinceCount && bridge == nullptr; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (!province->IsLand() || province->_pOwnerArea == nullptr)
            continue;
        for (int i = 0; i < province->_nNeighborCount && bridge == nullptr; ++i) {
            const CProvince* a = CProvince::GetProvince(province->_pNeighbors[i].province);
            for (int j = i + 1; j < province->_nNeighborCount; ++j) {
                const CProvince* b = CProvince::GetProvince(province->_pNeighbors[j].province);
                if (a->IsLand() && b->IsLand() && a->_pOwnerArea != nullptr &&
                    b->_pOwnerArea != nullptr && a->_pOwnerArea != b->_pOwnerArea &&
                    a->GetController() == b->GetController() && a->GetController() > 0 &&
                    a->GetController() != province->GetController()) {
                    bridge = province;
                    joiner = a->GetController();
                    break;
                }
            }
        }
    }
    if (bridge == nullptr) {
        state.SkipWithError("no province joins two areas");
        UnloadSample();
        return;
    }
    const int was = bridge->GetController();
    for (auto _ : state) {
        bridge->SetController(joiner);
        bridge->SetController(was);
    }
    UnloadSample();
}
BENCHMARK(BM_JoinTwoAreas)->Unit(benchmark::kMicrosecond);

class Open : public CAreaCostCallback {
public:
    float Cost(CQZOwnerArea*) override { return 1; }
};

void BM_FindBestPathAcrossTheMap(benchmark::State& state)
{
    LoadSample();
    CQZOwnerArea::InitAllOwnerAreas();
    // The first and the last area by province number, through land and sea.
    CQZOwnerArea* from = nullptr;
    CQZOwnerArea* to = nullptr;
    for (int number = 1; number < kProvinceCount; ++number) {
        if (CQZOwnerArea* area = CProvince::GetProvince(number)->_pOwnerArea) {
            if (from == nullptr)
                from = area;
            to = area;
        }
    }
    Open open;
    int steps = 0;
    for (auto _ : state) {
        CList<CQZOwnerArea*> path;
        benchmark::DoNotOptimize(CQZOwnerArea::FindBestPath(from, to, open, path));
        steps = path.GetSize();
    }
    state.counters["steps"] = steps;
    UnloadSample();
}
BENCHMARK(BM_FindBestPathAcrossTheMap)->Unit(benchmark::kMicrosecond);

} // namespace
