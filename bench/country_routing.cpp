// Countries: a day, a month and a game start routed through every one of the 297 country slots,
// each country with two units and a diplomacy object to offer the event to.
#include "country/country.h"
#include "engine/reset.h"
#include "events/generic_event.h"
#include "events/timer_event.h"
#include "military/diplomacy.h"
#include "military/unit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Owns the countries and their units for one benchmark, and resets the game before building them
// and again while taking them down.
struct World {
    World()
    {
        ResetGame();
        for (int number = 0; number < kCountryCount; ++number) {
            countries.push_back(std::make_unique<CQZCountry>(number));
            CQZCountry& country = *countries.back();
            // The diplomacy object is given its country's address. The country is on the heap, so
            // that address holds while the vector grows.
            country._pDiplomacy = std::make_unique<CQZDiplomacy>(&country);
            for (int i = 0; i < 2; ++i) {
                units.push_back(std::make_unique<CQZUnit>());
                // The list takes a bare pointer; the units vector stays the owner.
                country._UnitList.Append(units.back().get());
            }
        }
    }
    ~World()
    {
        // Members are destroyed in reverse order, units before countries, so without this the
        // lists would still point at freed units when the countries go.
        for (auto& country : countries)
            country->_UnitList.RemoveAll();
        ResetGame();
    }

    CQZReturnType Route(CQZEvent& event)
    {
        // The sum only gives the caller one value that depends on every Update, so that no answer
        // is dropped.
        CQZReturnType answers = 0;
        for (auto& country : countries)
            answers += country->Update(&event);
        return answers;
    }

    std::vector<std::unique_ptr<CQZCountry>> countries;
    std::vector<std::unique_ptr<CQZUnit>> units;
};

void BM_DayThroughAllCountries(benchmark::State& state)
{
    World world;
    // One event with a fixed date serves all iterations: the same day is routed again and again,
    // over countries that keep whatever earlier passes changed.
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLCOUNTRIES, CDate(2, 1, 1836));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Route(day));
    state.SetItemsProcessed(state.iterations() * kCountryCount);
}
BENCHMARK(BM_DayThroughAllCountries)->Unit(benchmark::kMicrosecond);

void BM_MonthThroughAllCountries(benchmark::State& state)
{
    World world;
    CQZTimerEvent month(CQZEVT_TIMER_MONTH, ALLCOUNTRIES, CDate(1, 2, 1836));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Route(month));
    state.SetItemsProcessed(state.iterations() * kCountryCount);
}
BENCHMARK(BM_MonthThroughAllCountries)->Unit(benchmark::kMicrosecond);

void BM_GameStartThroughAllCountries(benchmark::State& state)
{
    World world;
    // The start is repeated on one world, so only the first pass meets freshly built countries.
    CQZGenericEvent started(CQZEVT_GAME_STARTED, ALLID);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Route(started));
    state.SetItemsProcessed(state.iterations() * kCountryCount);
}
BENCHMARK(BM_GameStartThroughAllCountries)->Unit(benchmark::kMicrosecond);

} // namespace
