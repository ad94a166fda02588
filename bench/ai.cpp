// The computer opponents on the full-size sample world: 200 computer countries sharing 1,700
// provinces, three armies each, the game started from a save so that every king starts as in
// play. Measured: one army's step as the router tells it to every general, a king's tick that
// serves 20 army requests from 300 armies, and the opponents' share of a day at peace (the same
// days with the kings stopped).
#include "ai/ai.h"
#include "ai/ai_general.h"
#include "ai/ai_king.h"
#include "ai/ai_plan.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "military/division.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/economy_tables.h"
#include "world/culture.h"
#include "world/map_province.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

using bench_world::kCountries;
constexpr int kArmiesEach = 3;
constexpr char kSave[] = "scenarios\\save games\\ai_bench.qzg";

std::vector<int> Provinces(const CQZCountry& country)
{
    std::vector<int> provinces;
    for (int number : country._OwnedProvinces)
        provinces.push_back(number);
    return provinces;
}

// Each country's armies of one division stand in its provinces in turn; made once the kings
// run, they are the kings' as new armies are.
void RaiseArmies(CQZCountry& country, int count)
{
    static unsigned long division = 900000;
    const std::vector<int> provinces = Provinces(country);
    if (provinces.empty())
        return;
    for (int i = 0; i < count; ++i) {
        auto* army = new CQZLandUnit;
        army->Create(CQZDynamicObject::GetUniqueDynamicID());
        army->_nOwner = country.GetNumber();
        auto* d = new CLandDivision;
        d->Create(DynamicID(CQZID{kScenarioDivisionKind, division++}));
        d->_vStrength = 10.0f;
        d->_vElan = 20.0f;
        d->_vOrganisation = 30.0f;
        d->_pUnit = army;
        army->_Divisions.Append(d);
        army->SetInProvince(provinces[static_cast<size_t>(i) % provinces.size()]);
        country._UnitList.Append(army);
        CAIRouter::NotifyArmyCreated(*army);
    }
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// The game started from the save with no local player, its clock running, every country with
// its armies.
bool StartGame()
{
    if (!bench_world::WriteFullGame(kSave))
        return false;
    CLexer::InitTokens();
    host::clock::useManual(0.0);
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    std::srand(1);
    gpGame = new CQZGame(kSave, 0);
    gWait = true;
    gEventScheduler.ProcessAll();
    PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
    gEventScheduler.ProcessAll();
    for (int c = 1; c <= kCountries; ++c)
        if (CQZCountry* country = CQZCountry::_pCountry[c])
            RaiseArmies(*country, kArmiesEach);
    return true;
}

void EndGame()
{
    ResetGame();
    host::clock::useReal();
}

void ServeAll()
{
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

CQZAI* Computer(int number)
{
    return dynamic_cast<CQZAI*>(CQZCountry::_pCountry[number]);
}

void CountWorld(benchmark::State& state)
{
    int kings = 0, generals = 0, armies = 0;
    for (int c = 1; c <= kCountries; ++c) {
        CQZAI* ai = Computer(c);
        if (ai == nullptr)
            continue;
        for (const CQZUnit* unit : ai->_UnitList)
            armies += unit->isLandUnit() ? 1 : 0;
        if (ai->GetKing() != nullptr && ai->GetKing()->IsRunning()) {
            ++kings;
            generals += ai->GetKing()->GetGenerals().GetSize();
        }
    }
    state.counters["kings"] = kings;
    state.counters["generals"] = generals;
    state.counters["armies"] = armies;
}

// One step of an army into the next province as the router tells it: to the army's agent, then
// to every general of every country. A running general listens from its start; one that does
// not yet is subscribed, so that each is told once.
void BM_AIArmyStep(benchmark::State& state)
{
    if (!StartGame()) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    const auto& listeners = CAIRouter::_SubscriberList[kAINotifyArmyMoved];
    const std::set<const CAISubscriber*> listening(listeners.begin(), listeners.end());
    for (int c = 1; c <= kCountries; ++c)
        if (CQZAI* ai = Computer(c); ai != nullptr && ai->GetKing() != nullptr)
            for (CAIGeneral* general : ai->GetKing()->GetGenerals())
                if (listening.count(general) == 0)
                    general->Subscribe(kAINotifyArmyMoved, false);
    CQZLandUnit* army = nullptr;
    for (CQZUnit* unit : Computer(kCountries / 2)->_UnitList)
        if (unit->isLandUnit() && army == nullptr)
            army = static_cast<CQZLandUnit*>(unit);
    if (army == nullptr) {
        state.SkipWithError("no army");
        EndGame();
        return;
    }
    for (auto _ : state)
        CAIRouter::NotifyArmyMoved(*army);
    state.counters["listeners"] = static_cast<double>(listeners.size());
    CountWorld(state);
    EndGame();
}
BENCHMARK(BM_AIArmyStep)->Unit(benchmark::kMicrosecond);

// A plan that takes every army it is offered.
class CTakingPlan : public CAIPlan {
public:
    CTakingPlan(CAIKing& king, float priority) : CAIPlan(king) { SetPriority(priority); }
    int GetPlanType() const override { return 11; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    bool AssignArmy(CQZLandUnit& army) override
    {
        AcceptUnit(army);
        return true;
    }
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }

    CQZArmyList _Armies;
};

// The king's tick with 20 plans each asking for two divisions somewhere in the country, served
// from 300 one-division armies; the plans hand their armies back between the ticks. The tick
// hands the armies to the garrison minister, so the plans rank above it to be served.
void BM_AIKingTick(benchmark::State& state)
{
    if (!StartGame()) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    CQZAI* ai = Computer(1);
    RaiseArmies(*ai, 300 - kArmiesEach);
    CAIKing& king = *ai->GetKing();
    std::vector<CTakingPlan*> plans;
    const std::vector<int> provinces = Provinces(*ai);
    for (int i = 0; i < 20; ++i) {
        auto* plan = new CTakingPlan(king, 102.0f + 0.05f * static_cast<float>(i));
        plan->Create(king);
        king.AddAgent(*plan);
        plan->Start();
        plans.push_back(plan);
    }
    auto ask = [&] {
        for (size_t i = 0; i < plans.size(); ++i)
            king.RequestArmy(*plans[i], 2.0f,
                             *CProvince::GetProvince(provinces[i % provinces.size()]),
                             CQZLeaderType{});
    };
    ask();
    int served = 0;
    // Which armies went to which plans, in order: the same figure means the same choices.
    uint64_t digest = 0;
    double tickUs = 0, handleUs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        king.NotifyTick(0);
        const Clock::time_point t1 = Clock::now();
        king.HandleRequest(kAIArmy);
        const Clock::time_point t2 = Clock::now();
        tickUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
        handleUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
        state.PauseTiming();
        for (size_t i = 0; i < plans.size(); ++i) {
            served += plans[i]->_Armies.GetSize();
            for (const CQZUnit* army : plans[i]->_Armies)
                digest = (digest * 1000003u + i * 131u + army->GetID().number) % 1000000007u;
            plans[i]->GiveUnits(king, plans[i]->_Armies);
        }
        ask();
        state.ResumeTiming();
    }
    state.counters["armies_served_per_tick"] =
        static_cast<double>(served) / static_cast<double>(state.iterations());
    // The tick itself (the repair pass among it) and the distribution it schedules, apart.
    state.counters["tick_us"] = tickUs / static_cast<double>(state.iterations());
    state.counters["distribution_us"] = handleUs / static_cast<double>(state.iterations());
    state.counters["king_armies"] = king.GetArmyList()->GetSize();
    state.counters["king_generals"] = king.GetGenerals().GetSize();
    state.counters["choices"] = static_cast<double>(digest);

    CountWorld(state);
    EndGame();
}
BENCHMARK(BM_AIKingTick)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Days at peace with the kings running, and the same game's days once every king is stopped:
// the difference is the opponents' share of the day.
void RunDays(benchmark::State& state, bool stopped)
{
    if (!StartGame()) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    if (stopped) {
        for (int c = 1; c <= kCountries; ++c)
            if (CQZAI* ai = Computer(c))
                ai->Cleanup();
        ServeAll();
    }
    for (auto _ : state) {
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        ServeAll();
    }
    state.counters["days/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    CountWorld(state);
    EndGame();
}

void BM_AIDayWithOpponents(benchmark::State& state)
{
    RunDays(state, false);
}
BENCHMARK(BM_AIDayWithOpponents)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void BM_AIDayOpponentsStopped(benchmark::State& state)
{
    RunDays(state, true);
}
BENCHMARK(BM_AIDayOpponentsStopped)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace
