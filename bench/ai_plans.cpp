// An invasion plan's tick on the full-size sample world: 200 computer countries sharing its
// land, started as a game from a save; the first computer country whose capital can ship an
// army to a foreign harbour is at war with its holder, with four armies of five divisions and a
// transport fleet; the armies go by transport sub-plans.
#include "ai/ai.h"
#include "ai/ai_invasion_plan.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr char kSave[] = "scenarios\\save games\\ai_plans_bench.qzg";

using bench_world::EndGame;
using bench_world::ServeAll;

// A harbour held by another country that the army can be carried to; null when none.
CProvince* ForeignHarbour(CQZAI& country, CQZLandUnit& army, CProvince& from)
{
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || !province->IsLand() || !province->HasPort() ||
            province->GetSeaProvince() == nullptr || province->GetController() == 0 ||
            province->GetController() == country.GetNumber())
            continue;
        // Only an enemy's harbour is open to the landing.
        const CQZCountryID enemy = province->GetController();
        country.GetRelation(enemy)._bAtWar = true;
        CQZTransportPath path;
        if (path.Find(&army, from, *province))
            return province;
        country.GetRelation(enemy)._bAtWar = false;
    }
    return nullptr;
}

CQZUnit& AddUnit(CQZAI& country, bool fleet, int province, int divisions)
{
    static unsigned long made = 0;
    CQZUnit* unit = fleet ? static_cast<CQZUnit*>(new CQZNavalUnit) : new CQZLandUnit;
    unit->_nOwner = country.GetNumber();
    unit->_nController = country.GetNumber();
    unit->Create(DynamicID(CQZID{6200, ++made}));
    for (int d = 0; d < divisions; ++d) {
        CDivision* division = nullptr;
        if (fleet) {
            auto* ship = new CNavalDivision;
            if (CDivisionTemplate* model = country.FindBestTemplate(TARQDivisionType(23)))
                ship->Init(model);
            ship->_nType = TARQDivisionType(23);
            ship->_vTransportCapability = 10.0f;
            division = ship;
        } else {
            division = new CLandDivision;
            if (CDivisionTemplate* model = country.FindBestTemplate(DIV_INFANTRY))
                division->Init(model);
            division->_nType = DIV_INFANTRY;
        }
        division->Create(DynamicID(CQZID{6201, ++made}));
        division->SetCountry(&country);
        division->_vStrength = division->GetMaxStrength();
        division->_pUnit = unit;
        unit->_Divisions.Append(division);
    }
    unit->SetInProvince(province);
    country._UnitList.Append(unit);
    return *unit;
}

void BM_InvasionPlanTick(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    // The first computer country whose capital can ship an army to a foreign harbour.
    CQZAI* country = nullptr;
    CQZLandUnit* first = nullptr;
    CProvince* target = nullptr;
    for (CQZCountry* candidate : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(candidate);
        if (ai == nullptr || ai->GetKing() == nullptr || !ai->GetKing()->IsRunning())
            continue;
        CQZLandUnit probe;
        probe._nOwner = ai->GetNumber();
        probe._nController = ai->GetNumber();
        probe._nLocation = ai->_nCapital;
        CProvince* from = CProvince::GetProvince(ai->_nCapital);
        if (from == nullptr || !from->_bCoastal)
            continue;
        if (CProvince* harbour = ForeignHarbour(*ai, probe, *from)) {
            country = ai;
            target = harbour;
            first = &static_cast<CQZLandUnit&>(AddUnit(*ai, false, ai->_nCapital, 5));
            break;
        }
    }
    if (target == nullptr) {
        state.SkipWithError("no computer country or no foreign harbour");
        EndGame();
        return;
    }
    const CQZCountryID enemy = target->GetController();
    country->GetRelation(enemy)._bAtWar = true;
    CQZCountry::_pCountry[enemy]->GetRelation(country->GetNumber())._bAtWar = true;
    country->_pDiplomacy->_bAtWar = true;
    AddUnit(*country, true, target->GetSeaProvince()->GetNumber(), 4);
    CAIKing& king = *country->GetKing();
    auto* plan = new CAIInvasionPlan(king);
    plan->Create(king);
    plan->Evaluate(*target, nullptr);
    king.AddAgent(*plan);
    plan->Start();
    plan->AssignArmy(*first);
    for (int a = 1; a < 4; ++a)
        plan->AssignArmy(
            static_cast<CQZLandUnit&>(AddUnit(*country, false, country->_nCapital, 5)));
    ServeAll();
    for (auto _ : state) {
        plan->NotifyTick(0);
        state.PauseTiming();
        ServeAll();
        state.ResumeTiming();
    }
    state.counters["running"] = plan->IsRunning() ? 1 : 0;
    state.counters["wanted"] = plan->GetWantedPower();
    state.counters["mine"] = plan->GetMyPower();
    state.counters["transports"] = static_cast<double>(plan->GetSubAgents().GetSize());
    EndGame();
}
BENCHMARK(BM_InvasionPlanTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
