// A front's tick on the full-size sample world: 200 computer countries sharing its land,
// started as a game from a save; the first computer country with eight provinces beside
// foreign land is at war with every neighbour there and holds a front over those eight, with
// an army of three divisions in each and an enemy army of two across every border.
#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "full_world.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds a small war by hand inside a started game and times one front's tick in it. The search
// takes a country with enough border provinces, using ForeignNeighbours as the test. The setup
// then registers the front with the king, gives it provinces and armies, and sets the war flags
// and enemy armies across the border. The area is taken and the queue emptied only after that, so
// the first timed tick finds the front complete. Events posted by a tick are served with the timer
// paused.
constexpr char kSave[] = "scenarios\\save games\\ai_fronts_bench.qzg";
// Both a minimum and a cut: a country with 7 border provinces is passed over, and one with 12
// keeps the first 8 found.
constexpr int kFrontProvinces = 8;

using bench_world::EndGame;
using bench_world::ServeAll;

// Makes an army of full-strength infantry, places it and enters it in the country's unit list; the
// reference returned is to that same listed army. The counter is shared by armies and divisions
// and outlives the call: an army of three takes 1 and its divisions 2 to 4, so the next army gets
// 5.
CQZLandUnit& AddArmy(CQZCountry& country, int province, int divisions)
{
    static unsigned long made = 0;
    auto* army = new CQZLandUnit;
    army->_nOwner = country.GetNumber();
    army->_nController = country.GetNumber();
    army->Create(DynamicID(CQZID{6300, ++made}));
    for (int d = 0; d < divisions; ++d) {
        auto* division = new CLandDivision;
        // The template is optional; type, strength and elan are set afterwards and hold with or
        // without it.
        if (CDivisionTemplate* model = country.FindBestTemplate(DIV_INFANTRY))
            division->Init(model);
        division->_nType = DIV_INFANTRY;
        division->Create(DynamicID(CQZID{6301, ++made}));
        division->SetCountry(&country);
        division->_vStrength = division->GetMaxStrength();
        division->_vElan = 60;
        division->_pUnit = army;
        army->_Divisions.Append(division);
    }
    army->SetInProvince(province);
    country._UnitList.Append(army);
    return *army;
}

// The foreign land neighbours' controllers of the province.
std::vector<CQZCountryID> ForeignNeighbours(const CProvince& province, CQZCountryID us)
{
    // Holds one entry for each neighbouring province, not for each country, so a neighbour
    // touching with two provinces appears twice. The caller only asks whether the list is empty.
    std::vector<CQZCountryID> found;
    for (int i = 0; i < province._nNeighborCount; ++i) {
        const CProvince* n = CProvince::GetProvince(province._pNeighbors[i].province);
        // Sea, land without a controller (0) and our own land do not count as foreign.
        if (n != nullptr && n->IsLand() && n->GetController() != 0 && n->GetController() != us)
            found.push_back(n->GetController());
    }
    return found;
}

void BM_FrontTick(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    CQZAI* country = nullptr;
    std::vector<CProvince*> border;
    for (CQZCountry* candidate : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(candidate);
        if (ai == nullptr || ai->GetKing() == nullptr || !ai->GetKing()->IsRunning())
            continue;
        // The list is shared by all candidates. Without this, one with 5 border provinces followed
        // by one with 4 would pass as 9.
        border.clear();
        for (int number : ai->_ControlledProvinces) {
            CProvince* province = CProvince::GetProvince(number);
            if (province != nullptr && !ForeignNeighbours(*province, ai->GetNumber()).empty())
                border.push_back(province);
        }
        if (static_cast<int>(border.size()) >= kFrontProvinces) {
            country = ai;
            border.resize(kFrontProvinces);
            break;
        }
    }
    // The country is the sign of success, not the border list, which may still hold the last
    // candidate's too few provinces.
    if (country == nullptr) {
        state.SkipWithError("no computer country with eight border provinces");
        EndGame();
        return;
    }
    const CQZCountryID us = country->GetNumber();
    CAIKing& king = *country->GetKing();
    auto* front = new CFront(king);
    front->Create(king);
    king.AddAgent(*front);
    front->Start();
    // The king's front list is separate from its agents, so the front is entered in both.
    king.GetFrontList()->Append(front);
    for (CProvince* province : border) {
        // The link is made both ways: the front lists the province, and the province points back
        // to its front.
        front->Append(new CFrontProvince(province->GetNumber()));
        province->_pFront = front;
        front->AssignArmy(AddArmy(*country, province->GetNumber(), 3));
        // The same test as in ForeignNeighbours, repeated because the province itself is needed
        // here to station an enemy army in it.
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            CProvince* n = CProvince::GetProvince(province->_pNeighbors[i].province);
            if (n == nullptr || !n->IsLand() || n->GetController() == 0 || n->GetController() == us)
                continue;
            const CQZCountryID enemy = n->GetController();
            // The war is set flag by flag on both sides, without DeclareWar. An enemy met again
            // through another province is already marked and is skipped.
            if (!country->GetRelation(enemy)._bAtWar) {
                country->GetRelation(enemy)._bAtWar = true;
                CQZCountry::_pCountry[enemy]->GetRelation(us)._bAtWar = true;
                CQZCountry::_pCountry[enemy]->_pDiplomacy->_bAtWar = true;
            }
            // An enemy province can border two of the eight and so be met twice. It gets its 2
            // divisions once, not 4, and one that already held units gets none.
            if (n->_Units.IsEmpty())
                AddArmy(*CQZCountry::_pCountry[enemy], n->GetNumber(), 2);
        }
    }
    // Once is enough for our side: every border province was chosen for having a foreign
    // neighbour, so at least one enemy exists.
    country->_pDiplomacy->_bAtWar = true;
    // Asked for only now that the front has its provinces.
    front->_pArea = front->GetLandArea();
    ServeAll();
    for (auto _ : state) {
        front->NotifyTick(0);
        state.PauseTiming();
        ServeAll();
        state.ResumeTiming();
    }
    // The setup gives 8 provinces and 8 armies; other figures here mean that the ticks or the
    // events served between them changed the front.
    state.counters["provinces"] = front->GetSize();
    state.counters["armies"] = front->_Armies.GetSize();
    state.counters["targets"] = front->_EnemyFrontProvinces.GetSize();
    state.counters["enemy_divs"] = front->_nEnemyDivisions;
    EndGame();
}
// The fixed count spares the library its trial runs, so the costly setup is not repeated to find
// one.
BENCHMARK(BM_FrontTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
