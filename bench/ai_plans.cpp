// The military plans and ministers on the full-size sample world: 200 computer countries sharing
// its land, started as a game from a save.
// - An invasion plan's tick: the first computer country whose capital can ship an army to a
//   foreign harbour is at war with its holder, with four armies of five divisions and a
//   transport fleet; the armies go by transport sub-plans.
// - With 20 wars between countries that have ports, each side holding a transport fleet and two
//   armies: an admiral's tick with its invasion search, a general's notice of an army moving
//   outside its area, and a colonial warfare minister's tick of a country without claims.
#include "ai/ai.h"
#include "ai/ai_admiral.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_general.h"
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
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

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

constexpr int kWars = 20;

// A harbour of the country's home area with its sea zone, where its admiral sets its base;
// null for none.
CProvince* HarbourOf(const CQZCountry& country)
{
    const CQZOwnerArea* home = country.GetHomeArea();
    if (home == nullptr)
        return nullptr;
    for (CProvince* p : home->_Provinces)
        if (p->GetOwner() == country.GetNumber() && p->HasPort() && p->GetSeaProvince() != nullptr)
            return p;
    return nullptr;
}

// Starts the game and sets 20 wars going between computer countries with harbours at home,
// neighbours by their runs of land; each side's king gets a fleet of four transports in its
// harbour's sea and two armies of five divisions at its capital. Answers the countries at war,
// attackers first.
std::vector<CQZAI*> StartWars()
{
    if (!bench_world::WriteFullGame(kSave))
        return {};
    bench_world::StartGame(kSave);
    std::vector<CQZAI*> coastal;
    for (CQZCountry* candidate : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(candidate);
        if (ai != nullptr && ai->GetKing() != nullptr && ai->GetKing()->IsRunning() &&
            HarbourOf(*ai) != nullptr && ai->_nCapital > 0)
            coastal.push_back(ai);
    }
    std::vector<CQZAI*> atWar;
    for (size_t k = 0; k + 1 < coastal.size() && atWar.size() < 2 * kWars; k += 2) {
        coastal[k]->DeclareWar(coastal[k + 1]->GetNumber(), false);
        atWar.push_back(coastal[k]);
        atWar.push_back(coastal[k + 1]);
    }
    ServeAll();
    for (CQZAI* country : atWar) {
        CAIKing& king = *country->GetKing();
        king.AssignFleet(static_cast<CQZNavalUnit&>(
            AddUnit(*country, true, HarbourOf(*country)->GetSeaProvince()->GetNumber(), 4)));
        for (int a = 0; a < 2; ++a)
            king.AssignArmy(
                static_cast<CQZLandUnit&>(AddUnit(*country, false, country->_nCapital, 5)));
    }
    ServeAll();
    return atWar;
}

void BM_AdmiralTickAtWar(benchmark::State& state)
{
    const std::vector<CQZAI*> atWar = StartWars();
    CAIAdmiral* admiral = atWar.empty() ? nullptr : atWar.front()->GetKing()->GetAdmiral();
    if (admiral == nullptr) {
        state.SkipWithError("no war or no admiral");
        EndGame();
        return;
    }
    double invasions = 0;
    for (auto _ : state) {
        admiral->NotifyTick(0);
        state.PauseTiming();
        // The invasions it started are called off, so that every tick searches again.
        for (CAIAgent* agent : Listed(admiral->GetSubAgents()))
            if (auto* invasion = dynamic_cast<CAIInvasionPlan*>(agent)) {
                ++invasions;
                invasion->Cancel();
            }
        ServeAll();
        state.ResumeTiming();
    }
    state.counters["invasions_a_tick"] = invasions / static_cast<double>(state.iterations());
    state.counters["bases"] = static_cast<double>(admiral->GetBases().GetSize());
    state.counters["at_war"] = atWar.front()->AmIAtWar() ? 1 : 0;
    state.counters["home_ports"] = atWar.front()->_nHomePorts;
    state.counters["running_invasions"] = atWar.front()->GetKing()->_nRunningInvasions;
    state.counters["fleets"] = static_cast<double>(admiral->GetFleetList()->GetSize());
    state.counters["wars"] = static_cast<double>(atWar.size() / 2);
    EndGame();
}
BENCHMARK(BM_AdmiralTickAtWar)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_GeneralNoticeOutsideItsArea(benchmark::State& state)
{
    const std::vector<CQZAI*> atWar = StartWars();
    CAIGeneral* general = nullptr;
    CQZLandUnit* army = nullptr;
    if (atWar.size() >= 2) {
        for (CAIGeneral* first : atWar[0]->GetKing()->GetGenerals()) {
            general = first;
            break;
        }
        // An enemy army, standing at its own capital.
        for (CQZUnit* unit : atWar[1]->_UnitList)
            if (general != nullptr && unit->isLandUnit() && unit->GetProvince() != nullptr &&
                unit->GetProvince()->_pOwnerArea != general->GetArea())
                army = static_cast<CQZLandUnit*>(unit);
    }
    if (general == nullptr || army == nullptr) {
        state.SkipWithError("no general or no army outside its area");
        EndGame();
        return;
    }
    CAIAgent& agent = *general;
    for (auto _ : state) {
        agent.NotifyArmyMoved(*army);
        benchmark::ClobberMemory();
    }
    EndGame();
}
BENCHMARK(BM_GeneralNoticeOutsideItsArea)->Unit(benchmark::kMicrosecond);

void BM_ColonialTickWithoutClaims(benchmark::State& state)
{
    const std::vector<CQZAI*> atWar = StartWars();
    CAIColonialWarfareMinister* minister =
        atWar.empty() ? nullptr : atWar.front()->GetKing()->GetColonialWarfareMinister();
    if (minister == nullptr) {
        state.SkipWithError("no war or no colonial warfare minister");
        EndGame();
        return;
    }
    for (auto _ : state) {
        minister->NotifyTick(0);
        state.PauseTiming();
        ServeAll();
        state.ResumeTiming();
    }
    state.counters["own_claims"] = static_cast<double>(minister->GetOwnClaims().GetSize());
    state.counters["enemy_claims"] = static_cast<double>(minister->GetEnemyClaims().GetSize());
    EndGame();
}
BENCHMARK(BM_ColonialTickWithoutClaims)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
