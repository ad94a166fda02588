// One event's run before its window opens (goal: under 50 µs): `Init` resolves the placeholders
// of an action of 12 commands for a country of 100 provinces, and `IsValid` judges them.

#include "country/country.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "history/game_event.h"
#include "script/lexer.h"
#include "support/province_records.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// Times the resolving and checking of one event's commands, without executing them. World sets up
// three countries, the first of which owns all the provinces, and the benchmark gives one event an
// action whose targets are mostly placeholders. Each iteration calls Init and then IsValid on that
// same event. World must outlive the event's use, since the event points to its first country.
constexpr int kFirst = 10;
constexpr int kProvinces = 100;

struct World {
    World()
    {
        CLexer::InitTokens();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1861);
        for (int number = 1; number <= 3; ++number) {
            // The index is the country's number, so countries[0] stays empty and the destructor
            // tests for that.
            countries[number] = std::make_unique<CQZCountry>(number);
            CQZCountry::_pCountry[number] = countries[number].get();
        }
        CQZCountry& us = *countries[1];
        for (int p = kFirst; p < kFirst + kProvinces; ++p) {
            records[p].SetOwner(1);
            records[p].InitController(1);
            records[p]._nResource = p % 4;
            // Ten of the hundred provinces, 10, 20 and so on up to 100, get this value, the
            // capital among them.
            if (p % 10 == 0)
                records[p]._nCorruption = 51;
            // The single neighbour lies outside the owned range: 10 borders 1010, and 109 borders
            // 1109.
            records[p].AddNeighbor({p + 1000, 0, 0});
            us._OwnedProvinces.Append(p);
        }
        us._nCapital = kFirst;
        us._bAllowedBuilding[2] = 1;
    }
    ~World()
    {
        // The slots are cleared before the members are destroyed, so the array never points to a
        // freed country.
        for (auto& country : countries)
            if (country)
                CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
    }

    // Declared before the countries, so the records are built first and destroyed last.
    test_support::ProvinceRecords records;
    std::unique_ptr<CQZCountry> countries[4];
};

// Fills only the fields as read; Init has to work out the real targets from them.
CQZCommand* Make(const char* keyword, int which, int where = 0, float value = 0.0f)
{
    auto* command = new CQZCommand;
    command->_nType = CQZCommand::GetCommandType(keyword);
    command->_nWhichRead = which;
    command->_nWhereRead = where;
    command->_vValueRead = value;
    return command;
}

void BM_InitAndValidity(benchmark::State& state)
{
    World world;
    CQZGameEvent event;
    CQZCommandList& action = event.GetChoice(0);
    // Negative numbers are the placeholders. They stand in `which` for most commands, but in
    // `where` for add_pop, pop_militancy and resource_value.
    action.Append(Make("land_fort", -1, 0, 1));
    action.Append(Make("railroad", -3, 0, 1));
    action.Append(Make("province_revoltrisk", -4, 0, 2));
    action.Append(Make("add_pop", 0, -1, 100));
    action.Append(Make("pop_militancy", 0, -3, 1));
    action.Append(Make("relation", -1, 0, 10));
    action.Append(Make("alliance", -1));
    action.Append(Make("capital", -2));
    action.Append(Make("remove_corruption", -1));
    action.Append(Make("resource_value", 3, -1, 5));
    action.Append(Make("addcore", -1));
    action.Append(Make("gain_building", -1, 0, 2));
    event._pCurrentCountry = world.countries[1].get();
    std::srand(7);
    for (auto _ : state) {
        event.Init();
        benchmark::DoNotOptimize(event.IsValid());
    }
    // With fewer commands the timing would cover less work, so a changed count is reported as an
    // error.
    if (action.GetSize() != 12)
        state.SkipWithError("a command was dropped");
}
BENCHMARK(BM_InitAndValidity)->Unit(benchmark::kMicrosecond);

} // namespace
