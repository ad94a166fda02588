// The computer countries' force ministers on the full-size sample world: 200 computer countries
// sharing its land, started as a game from a save. One armament tick at the desired sizes, one
// at war (up to 20 orders), and one reinforcement tick with nothing to reinforce.
#include "ai/ai.h"
#include "ai/ai_armament_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_reinforcements.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/program_state.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "military/development.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "platform/host/clock.h"
#include "script/ai_prefs.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/economy_tables.h"
#include "world/culture.h"
#include "world/map_province.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using bench_world::kCountries;
// Times single calls to a minister's own method, outside the event loop, so the king and the other
// agents stay off the clock. Each benchmark writes the save, starts a game from it, picks a
// country with FirstComputerCountry, gives it troops with AddArmies and bends its figures to the
// case wanted. ServeAll then empties the event queue before timing begins, so that events left by
// the setup are not waiting during the first tick. Once the game has started, every way out must
// pass through EndGame.
constexpr char kSave[] = "scenarios\\save games\\ai_forces_bench.qzg";

using bench_world::EndGame;
using bench_world::ServeAll;

// The first computer country with a running king, null when none started.
CQZAI* FirstComputerCountry()
{
    // Slots without a country or with one that is no CQZAI come out of the cast as null and are
    // passed over. The king is tested for null and for running because the benchmarks fetch their
    // minister from it without a further check.
    for (CQZCountry* country : CQZCountry::_pCountry) {
        auto* ai = dynamic_cast<CQZAI*>(country);
        if (ai != nullptr && ai->GetKing() != nullptr && ai->GetKing()->IsRunning())
            return ai;
    }
    return nullptr;
}

// Four armies of five full-strength infantry divisions in the capital.
void AddArmies(CQZAI& country)
{
    // Lives as long as the process, so repeated runs never reuse a number. Armies and divisions
    // draw on the same counter: the first army takes 1 and its divisions 2 to 6, the next army
    // takes 7, and one call uses up 24.
    static unsigned long made = 0;
    CDivisionTemplate* model = country.FindBestTemplate(DIV_INFANTRY);
    for (int a = 0; a < 4; ++a) {
        auto* army = new CQZLandUnit;
        army->_nOwner = country.GetNumber();
        army->_nController = country.GetNumber();
        army->Create(DynamicID(CQZID{6100, ++made}));
        for (int d = 0; d < 5; ++d) {
            auto* division = new CLandDivision;
            division->Create(DynamicID(CQZID{6101, ++made}));
            // Without a template the division keeps what its constructor gave it. The type is set
            // after Init, so it is infantry either way.
            if (model != nullptr)
                division->Init(model);
            division->_nType = DIV_INFANTRY;
            division->SetCountry(&country);
            // Read only after template, type and country are set, so that the maximum is that of
            // the finished division.
            division->_vStrength = division->GetMaxStrength();
            division->_pUnit = army;
            army->_Divisions.Append(division);
        }
        army->SetInProvince(country._nCapital);
        country._UnitList.Append(army);
    }
}

void BM_ArmamentTickAtDesiredSizes(benchmark::State& state)
{
    // A failure here comes before any game is started, so this return needs no EndGame, while the
    // later ones do.
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    CQZAI* country = FirstComputerCountry();
    if (country == nullptr) {
        state.SkipWithError("no computer country runs");
        EndGame();
        return;
    }
    AddArmies(*country);
    // Matches what AddArmies has just made: 4 armies of 5 divisions are 20, so there is no
    // shortfall to order for. The navy's 1 is met by the single ship below.
    country->_pAI->_Military._nDesiredArmySize = 20;
    country->_pAI->_Military._nDesiredNavySize = 1;
    // A ship waiting in the pool, ready only far ahead, keeps the navy at its size.
    auto* ship = new CNavalDivision;
    ship->Create(DynamicID(CQZID{6102, 1}));
    ship->_nType = TARQDivisionType(23);
    ship->SetCountry(country);
    ship->_Date = gpTimer->_Date;
    ship->_Date.AddDays(100000);
    country->PutInPool(ship);
    CAIArmamentMinister& minister = *country->GetKing()->GetArmamentMinister();
    ServeAll();
    // Nothing is served or put back between these ticks, unlike in the benchmark at war.
    for (auto _ : state)
        minister.ActOnPlans();
    // Actual and desired sizes are reported side by side, so that a run that was not at its
    // desired sizes shows in the figures. They are read before EndGame, while the country still
    // exists.
    state.counters["army"] = country->_nArmyCount;
    state.counters["desired_army"] = country->_nDesiredArmySize;
    state.counters["navy"] = country->_nNavyCount;
    state.counters["desired_navy"] = country->_nDesiredNavySize;
    EndGame();
}
// With a minimum time the library may call the function several times with growing iteration
// counts, and each call starts a new game.
BENCHMARK(BM_ArmamentTickAtDesiredSizes)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// At full war, short of its army: every tick orders up to 20 divisions; between ticks the
// orders are served and taken back, so that each tick starts alike.
void BM_ArmamentTickAtWar(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    CQZAI* country = FirstComputerCountry();
    if (country == nullptr) {
        state.SkipWithError("no computer country runs");
        EndGame();
        return;
    }
    AddArmies(*country);
    // With 20 divisions standing, the army is 180 short, far more than one tick's orders can fill.
    country->_pAI->_Military._nDesiredArmySize = 200;
    // The flags are set directly, without DeclareWar, so the country counts as at war though no
    // opponent is named here.
    country->_pDiplomacy->_bAtWar = true;
    country->_pDiplomacy->_bAtFullWar = true;
    CAIArmamentMinister& minister = *country->GetKing()->GetArmamentMinister();
    ServeAll();
    long orders = 0;
    for (auto _ : state) {
        minister.ActOnPlans();
        state.PauseTiming();
        for (int type = 0; type < kDivisionTypes; ++type) {
            // Added up before being zeroed. Left standing, a first tick's 20 orders would be
            // counted again after the second.
            orders += country->_nOrderedDivisions[type];
            country->_nOrderedDivisions[type] = 0;
        }
        // Served before the clearing below, so that developments arising from the tick's events
        // are taken back as well.
        ServeAll();
        // The names are released by the developments' raw pointers, so this has to come before
        // clear() lets go of the objects.
        for (const auto& development : country->_Developments)
            country->_UsedNames.Remove(development.get());
        country->_Developments.clear();
        // Refilled so that what one tick spends does not leave the next with less to order from.
        country->_vCash = 5000;
        country->_vManpower = 1000;
        state.ResumeTiming();
    }
    // An average over all ticks: 6000 orders in 300 iterations give 20.
    state.counters["orders_per_tick"] =
        static_cast<double>(orders) / static_cast<double>(state.iterations());
    EndGame();
}
BENCHMARK(BM_ArmamentTickAtWar)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// AddArmies sets every division to its maximum strength, which is why these troops need no
// reinforcement. The loop therefore measures the cost of looking through the units.
void BM_ReinforcementTickNothingToReinforce(benchmark::State& state)
{
    if (!bench_world::WriteFullGame(kSave)) {
        state.SkipWithError("the full game could not be written");
        return;
    }
    bench_world::StartGame(kSave);
    CQZAI* country = FirstComputerCountry();
    if (country == nullptr) {
        state.SkipWithError("no computer country runs");
        EndGame();
        return;
    }
    AddArmies(*country);
    country->_vManpower = 100;
    CAIReinforcements& minister = *country->GetKing()->GetReinforcements();
    ServeAll();
    for (auto _ : state)
        minister.ReinforceUnits();
    // Counts the whole unit list, so units the country had from the save come on top of the four
    // armies added.
    state.counters["units"] = country->_UnitList.GetSize();
    EndGame();
}
BENCHMARK(BM_ReinforcementTickNothingToReinforce)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
