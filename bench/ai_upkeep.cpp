// The king's upkeep at war and a garrison deployment on the full-size sample world: 200 computer
// countries sharing its land, started as a game from a save. The first computer country with a
// foreign land neighbour holds armies of three divisions in each of its first eight provinces
// and, at war, faces its neighbour's armies across a front of its border provinces.
#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace {

constexpr char kSave[] = "scenarios\\save games\\ai_upkeep_bench.qzg";

using bench_world::EndGame;
using bench_world::ServeAll;

// Fields are set directly and the army joins the map and its country's unit list only at the end,
// once its divisions are attached.
void AddArmy(CQZCountry& country, int province, int divisions)
{
    // One counter serves armies and divisions and runs on across both benchmarks, so no number
    // comes twice: the first army takes 1, its three divisions 2 to 4, the next army 5.
    static unsigned long made = 0;
    auto* army = new CQZLandUnit;
    army->_nOwner = country.GetNumber();
    army->_nController = country.GetNumber();
    army->Create(DynamicID(CQZID{6300, ++made}));
    for (int d = 0; d < divisions; ++d) {
        auto* division = new CLandDivision;
        if (CDivisionTemplate* model = country.FindBestTemplate(DIV_INFANTRY))
            division->Init(model);
        // Set after Init, and also when no template was found, so the division is infantry either
        // way.
        division->_nType = DIV_INFANTRY;
        division->Create(DynamicID(CQZID{6301, ++made}));
        division->SetCountry(&country);
        division->_vStrength = division->GetMaxStrength();
        division->_vElan = 50.0f;
        // The link goes both ways: the division points to its army and the army lists the
        // division.
        division->_pUnit = army;
        army->_Divisions.Append(division);
    }
    army->SetInProvince(province);
    country._UnitList.Append(army);
}

// A null country means that no candidate qualified; enemy 0 means none chosen yet, which works
// because only controllers above 0 are accepted.
struct Setting {
    CQZAI* country = nullptr;
    CQZCountryID enemy = 0;
    std::vector<int> border; // our provinces beside the enemy's
};

Setting Prepare(bool war)
{
    Setting found;
    for (CQZCountry* candidate : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(candidate);
        if (ai == nullptr || ai->GetKing() == nullptr || !ai->GetKing()->IsRunning())
            continue;
        for (int number : ai->_ControlledProvinces) {
            const CProvince* p = CProvince::GetProvince(number);
            for (int i = 0; p != nullptr && i < p->_nNeighborCount; ++i) {
                const CProvince* next = CProvince::GetProvince(p->_pNeighbors[i].province);
                if (next == nullptr || !next->IsLand() || next->GetController() <= 0 ||
                    next->GetController() == ai->GetNumber())
                    continue;
                // The first foreign neighbour met fixes the enemy for the whole search. If that is
                // country 5, a later province touching only country 7 stays out of the border.
                if (found.enemy == 0)
                    found.enemy = next->GetController();
                if (next->GetController() == found.enemy) {
                    found.border.push_back(number);
                    // Stops at the first match, so a province touching several enemy provinces is
                    // listed once.
                    break;
                }
            }
        }
        // With no enemy found the border is still empty too, so the next candidate starts from a
        // clean setting.
        if (found.enemy != 0) {
            found.country = ai;
            break;
        }
    }
    if (found.country == nullptr)
        return found;
    CQZAI& country = *found.country;
    int placed = 0;
    // Up to eight armies of three against six of four below: 24 divisions a side when both
    // countries have provinces enough.
    for (int number : country._ControlledProvinces)
        if (placed++ < 8)
            AddArmy(country, number, 3);
    CQZCountry& enemy = *CQZCountry::_pCountry[found.enemy];
    int theirs = 0;
    for (int number : enemy._ControlledProvinces)
        if (theirs++ < 6)
            AddArmy(enemy, number, 4);
    CAIKing& king = *country.GetKing();
    // Takes in every land unit on the list, those from the save included.
    for (CQZUnit* unit : country._UnitList)
        if (unit->isLandUnit())
            king.GetGarrisonMinister()->AssignArmy(static_cast<CQZLandUnit&>(*unit));
    if (war) {
        // Each side keeps its own relation and flags, so the pair is walked in both orders.
        for (auto [a, b] : {std::pair<CQZCountry*, CQZCountry*>{&country, &enemy},
                            std::pair<CQZCountry*, CQZCountry*>{&enemy, &country}}) {
            a->GetRelation(b->GetNumber())._bAtWar = true;
            a->_pDiplomacy->_bAtWar = true;
            a->_pDiplomacy->_bAtFullWar = true;
        }
        auto* front = new CFront(king);
        front->Create(king);
        king.AddAgent(*front);
        front->Start();
        // The border can't be empty here: choosing the enemy also pushed its first province.
        front->_pArea = CProvince::GetProvince(found.border.front())->_pOwnerArea->GetLandArea();
        // The front keeps to one land area, so it may hold fewer provinces than the border.
        for (int number : found.border)
            if (CProvince::GetProvince(number)->_pOwnerArea->GetLandArea() == front->_pArea)
                front->Append(new CFrontProvince(number));
        front->_nEnemyDivisions = 12;
        king.GetFrontList()->Append(front);
        king.GetGarrisonMinister()->ReturnUnits(true);
    }
    ServeAll();
    return found;
}

void BM_KingUpkeepAtWar(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    const Setting setting = Prepare(true);
    if (setting.country == nullptr) {
        state.SkipWithError("no computer country with a land neighbour");
        // Unlike at the earlier return, the game has been started by now and has to be ended.
        EndGame();
        return;
    }
    CAIKing& king = *setting.country->GetKing();
    for (auto _ : state) {
        king.UpdateFronts();
        king.CheckMobilization();
        king.BalanceArmies();
        king.RetrieveArmies();
        // What the calls queued is served off the clock, before the next pass.
        state.PauseTiming();
        ServeAll();
        state.ResumeTiming();
    }
    // Read before EndGame, while the country still stands.
    state.counters["border"] = static_cast<double>(setting.border.size());
    state.counters["armies"] = static_cast<double>(setting.country->_UnitList.GetSize());
    EndGame();
}
// Passes build on the state left by earlier ones, so a fixed count keeps runs comparable.
BENCHMARK(BM_KingUpkeepAtWar)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_GarrisonDeployment(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    // Without war no front is made and no war flags are set.
    const Setting setting = Prepare(false);
    if (setting.country == nullptr) {
        state.SkipWithError("no computer country with a land neighbour");
        EndGame();
        return;
    }
    CAIGarrisonMinister& garrison = *setting.country->GetKing()->GetGarrisonMinister();
    for (auto _ : state) {
        garrison.DeployArmies();
        state.PauseTiming();
        ServeAll();
        state.ResumeTiming();
    }
    // Counts the minister's own list, where the other benchmark counts all the country's units.
    state.counters["armies"] = static_cast<double>(garrison.GetArmyList()->GetSize());
    EndGame();
}
BENCHMARK(BM_GarrisonDeployment)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
