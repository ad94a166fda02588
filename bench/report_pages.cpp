// The year-end report's live pages on a large country: 200 countries, the local player owning
// 400 provinces of 12 pops each in 40 states of 5 factories, 40 armies and 10 fleets of 10
// divisions. Showing the population, province and factory tables and the compare tables, one
// drawing of the shown population page, and the yearly append of the country and ledger graphs.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/unit.h"
#include "report/end_of_year_report.h"
#include "report/report_page.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "support/province_records.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Gives the local player a large country made by hand and times single pages of the year-end
// report on it. The constructor works from the outside in: countries, the player, empty states,
// provinces with their pops, factories, then units with their divisions. InitEYR comes last, when
// all these holdings are in place. The benchmarks reach a page by its number through World::Page.
// Five of them share ShowPage, which times showing alone, while the others time drawing and the
// yearly append.
constexpr int kCountries = 200;
constexpr int kProvinces = 400;
constexpr int kPopsEach = 12;
constexpr int kStates = 40;
constexpr int kFactoriesEach = 5;
constexpr int kUnits = 50;
constexpr int kDivisionsEach = 10;

struct World {
    World()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-report-pages-XXXXXX",
                                             bench_screen::kToolkitAndCountries))
            return;
        CCountryDB::Init();
        bench_screen::MakeGameShell();
        gGlobal._pScenarioInfo = &info;
        // Supplies the province objects that the loop further down fills by number.
        records = std::make_unique<test_support::ProvinceRecords>();

        for (int number = 2; number <= kCountries; ++number) {
            countries.emplace_back(CQZCountry::ConstructCountry(number));
            // Numbers 2 to 60 here and the player's 1 below make sixty selectable nations.
            if (number <= 60)
                info._pNations[number] = new CQZSelectableNation(number);
        }
        gCountryControl[1] = kControlLocal;
        info._pNations[1] = new CQZSelectableNation(1);
        player = std::make_unique<CQZPlayer>(1);
        gpPlayer = player.get();
        CQZPlayer& me = *player;
        // The states are made empty first, because the province loop picks them by index.
        for (int s = 0; s < kStates; ++s) {
            me._States.push_back(std::make_unique<CState>());
            CState& state = *me._States.back();
            state._pOwner = &me;
            state.SetName(("State " + std::to_string(s)).c_str());
        }
        for (int n = 1; n <= kProvinces; ++n) {
            CProvince& province = (*records)[n];
            province._nTopology = 3;
            province._Name = "Province " + std::to_string(n);
            province.SetOwner(1);
            province.InitController(1);
            // Wraps at 300, so the amounts lie between 0 and 299: province 300 gets 0 and province
            // 301 gets 1.
            province._nResourceAmount = n % 300;
            me._OwnedProvinces.Append(n);
            // Deals the provinces out in turn: 1, 41, 81 and so on go to state 0, which leaves ten
            // in every state.
            me._States[static_cast<size_t>((n - 1) % kStates)]->AddProvince(&province);
            for (int p = 0; p < kPopsEach; ++p) {
                // Twelve pops over ten kinds, so kinds 0 and 1 occur twice in a province. The
                // sizes run from 0.05 to 0.16 and add up to 1.26 a province, about 504 for the
                // country.
                auto* pop = new CPop(p % 10);
                pop->Create();
                pop->_vSize = 0.05f + 0.01f * static_cast<float>(p);
                province.AddPop(pop);
            }
        }
        for (auto& state : me._States) {
            for (int f = 0; f < kFactoriesEach; ++f) {
                auto* factory = new CBuilding;
                factory->_nType = 20 + f;
                // The five factories get the levels 1, 2, 3, 1 and 2. The fourth also lacks input
                // and the fifth is frozen, so each state has three factories with neither flag.
                factory->SetLevel(1 + f % 3);
                factory->_pOwner = &me;
                factory->Create();
                factory->_bFrozen = f == 4;
                factory->_bLackingInput = f == 3;
                state->_Factories.Append(factory);
            }
        }
        for (int u = 0; u < kUnits; ++u) {
            // Units 0 to 39 are armies and 40 to 49 fleets; this one flag also decides the class,
            // type and strength of their divisions.
            const bool land = u < 40;
            CQZUnit* unit = land ? static_cast<CQZUnit*>(new CQZLandUnit)
                                 : static_cast<CQZUnit*>(new CQZNavalUnit);
            unit->Create();
            unit->_nOwner = 1;
            // Provinces 1 to 50, all of them among the player's 400.
            unit->_nLocation = 1 + u;
            unit->_Name = "Unit " + std::to_string(u);
            for (int d = 0; d < kDivisionsEach; ++d) {
                CDivision* division = land ? static_cast<CDivision*>(new CLandDivision)
                                           : static_cast<CDivision*>(new CNavalDivision);
                division->Create();
                // Armies cycle through types 0 to 3. Fleets get 4 to 13, as d stays below 10 and
                // the modulus has no effect with this many divisions.
                division->_nType = static_cast<TARQDivisionType>(land ? d % 4 : 4 + d % 21);
                division->_vStrength = land ? 0.9f : 90.0f;
                // Keeps the names distinct as long as a unit has at most 100 divisions: division 7
                // of unit 3 is called 307.
                division->SetName(("Division " + std::to_string(u * 100 + d)).c_str());
                // The link is set from both sides, the division's pointer here and the unit's list
                // in the next step.
                division->_pUnit = unit;
                unit->_Divisions.Append(division);
            }
            me._UnitList.Append(unit);
            // This vector owns the unit, while the player's list above holds the same pointer.
            units.emplace_back(unit);
        }
        player->InitEYR();
        ready = true;
    }

    // The result of GetPage is dereferenced without a test, so id has to be a page the report has.
    CQZPage& Page(int id) { return *player->GetPage(id); }

    bool ready = false;
    CQZScenarioInformation info;
    std::unique_ptr<test_support::ProvinceRecords> records;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    // Declared before the player, so the units are destroyed after the player whose list points to
    // them.
    std::vector<std::unique_ptr<CQZUnit>> units;
    std::unique_ptr<CQZPlayer> player;
};

// Times Show alone. Hiding happens while the clock is stopped, so every iteration starts from a
// hidden page without its cost entering the result. The page is fetched once, before the loop.
void ShowPage(benchmark::State& state, int id)
{
    World* world = bench_screen::Ready<World>(state, "no video");
    if (world == nullptr)
        return;
    CQZPage& page = world->Page(id);
    for (auto _ : state) {
        page.Show();
        state.PauseTiming();
        page.Hide();
        state.ResumeTiming();
    }
}

void BM_ReportShowPopulationTable(benchmark::State& state)
{
    ShowPage(state, 5);
}
BENCHMARK(BM_ReportShowPopulationTable)->Unit(benchmark::kMillisecond);

void BM_ReportShowProvinceTable(benchmark::State& state)
{
    ShowPage(state, 9);
}
BENCHMARK(BM_ReportShowProvinceTable)->Unit(benchmark::kMillisecond);

void BM_ReportShowFactoriesTable(benchmark::State& state)
{
    ShowPage(state, 10);
}
BENCHMARK(BM_ReportShowFactoriesTable)->Unit(benchmark::kMillisecond);

void BM_ReportShowCompareArmies(benchmark::State& state)
{
    ShowPage(state, 24);
}
BENCHMARK(BM_ReportShowCompareArmies)->Unit(benchmark::kMillisecond);

void BM_ReportShowCompareNavies(benchmark::State& state)
{
    ShowPage(state, 25);
}
BENCHMARK(BM_ReportShowCompareNavies)->Unit(benchmark::kMillisecond);

void BM_ReportDrawShownPopulationPage(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state, "no video");
    if (world == nullptr)
        return;
    CQZPage& page = world->Page(5);
    // Shown once up front and hidden after the loop, so the time holds nothing but drawing.
    page.Show();
    for (auto _ : state)
        page.Draw(0);
    page.Hide();
}
BENCHMARK(BM_ReportDrawShownPopulationPage)->Unit(benchmark::kMillisecond);

void BM_ReportAppendGlobalAndEconomyGraphs(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state, "no video");
    if (world == nullptr)
        return;
    // One iteration appends to five pages, so the time is their sum. Nothing is taken back, so the
    // graphs receive a further append with every iteration.
    for (auto _ : state)
        for (int id : {1, 6, 7, 14, 15})
            world->Page(id).AddAnotherYear();
}
BENCHMARK(BM_ReportAppendGlobalAndEconomyGraphs)->Unit(benchmark::kMicrosecond);

} // namespace
