// The year-end report book of a large world: 200 countries, 60 of them playable with a hundred
// inventions each and ten years (twenty appends) in every line. The book's yearly append, one
// opening and drawing of a technology graph page, and one drawing of a table page of 300 rows.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player.h"
#include "report/end_of_year_report.h"
#include "report/report_table.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "world/technology.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fills a report book with many countries, inventions and past years, then times how it grows and
// how its pages are drawn. The constructor makes the inventions before the countries that refer to
// them by id, and the player after both; InitEYR then prepares the book before the first year is
// appended. The player is itself the report, so the benchmarks use it through a reference to that
// base. The table is separate from the book and gets its rows only in the benchmark that draws it.
constexpr int kCountries = 200;
constexpr int kPlayable = 60;
constexpr int kInventions = 100;
constexpr int kYears = 10;

struct Book {
    Book()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-report-XXXXXX",
                                             bench_screen::kToolkitAndCountries))
            return;
        CCountryDB::Init();
        bench_screen::MakeGameShell();
        gGlobal._pScenarioInfo = &info;

        // Inventions spread over the five groups' areas.
        for (int group = 0; group < kTechGroups; ++group)
            for (int area = 0; area < kTechAreas; ++area)
                CTechnology::_TechGroups[group]._Areas[area].Create(
                    CQZID(kTechnologyKind, uint32_t(50000 + group * 10 + area)));
        apps.resize(kInventions);
        // The areas got their ids above because each invention copies one here. With five groups,
        // invention 7 falls to group 2, and 7 / 5 gives area 1.
        for (int i = 0; i < kInventions; ++i) {
            apps[size_t(i)] = std::make_unique<CTechnologyApp>();
            apps[size_t(i)]->Create(CQZID(kTechnologyKind, uint32_t(60000 + i)));
            apps[size_t(i)]->_Area =
                CTechnology::_TechGroups[i % kTechGroups]._Areas[(i / 5) % kTechAreas].GetID();
        }
        // Starts at 2, as number 1 is the player made further down. The ids appended to each
        // country repeat the 60000 + i given to the inventions, so every country holds all
        // hundred.
        for (int number = 2; number <= kCountries; ++number) {
            countries.emplace_back(CQZCountry::ConstructCountry(number));
            // Countries 2 to 60 become selectable here and the player's number 1 below, which
            // makes the 60 of kPlayable.
            if (number <= kPlayable)
                info._pNations[number] = new CQZSelectableNation(number);
            for (int i = 0; i < kInventions; ++i)
                countries.back()->_TechApps.Append(CQZID(kTechnologyKind, uint32_t(60000 + i)));
        }
        // Country 1 is marked as locally controlled before its player object is constructed.
        gCountryControl[1] = kControlLocal;
        info._pNations[1] = new CQZSelectableNation(1);
        player = std::make_unique<CQZPlayer>(1);
        gpPlayer = player.get();
        player->InitEYR();
        for (int i = 0; i < 2 * kYears; ++i)
            player->AddAnotherYear();
        // The flag is raised just while the 3,000 lines are added and is down again before
        // anything is timed.
        CQZGame::_inGame = true;
        for (int i = 0; i < 3000; ++i)
            CQZEndOfYearReport::AddHistory(
                ("Line " + std::to_string(i) + " of the message log, as long as most of them are.")
                    .c_str());
        CQZGame::_inGame = false;

        table = std::make_unique<CQZTable>("Three hundred rows", 600);
        // The order of the columns must match the order in which FillTable adds the cells of a
        // row.
        for (const char* column : {"Country", "Population", "Money", "Share", "Forts"})
            table->AddColumn(column, 0, nullptr);
        ready = true;
    }

    // Adds the rows and then shows the table, so that the caller can go straight to drawing it.
    void FillTable()
    {
        for (int i = 0; i < 300; ++i) {
            CQZTableEntry* row = table->NewRow();
            // Gives the numbers 2 to 200 and then starts over: row 198 names country 200 and row
            // 199 country 2 again. The player's number 1 does not occur.
            row->AddCell(new CQZCountryColumn(2 + i % (kCountries - 1)));
            row->AddCell(new CQZPopulationColumn(float(i) * 0.37f));
            row->AddCell(new CQZMoneyColumn(float(i) * 12.5f));
            row->AddCell(new CQZPercentColumn(float(i % 100)));
            row->AddCell(new CQZFortColumn(i % 7));
            row->_nObject = i;
            table->AppendRow(row);
        }
        table->Show();
    }

    bool ready = false;
    // gGlobal keeps a pointer to this member. Being declared before the player, the countries and
    // the inventions, it is destroyed after them.
    CQZScenarioInformation info;
    std::vector<std::unique_ptr<CTechnologyApp>> apps;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    std::unique_ptr<CQZPlayer> player;
    std::unique_ptr<CQZTable> table;
};

void BM_ReportAddAnotherYear(benchmark::State& state)
{
    Book* made = bench_screen::Ready<Book>(state, "no video");
    if (made == nullptr)
        return;
    CQZEndOfYearReport& book = *made->player;
    // Nothing resets the book between iterations, so each append comes on top of the earlier ones.
    for (auto _ : state)
        book.AddAnotherYear();
}
BENCHMARK(BM_ReportAddAnotherYear)->Unit(benchmark::kMillisecond);

void BM_ReportShowAndDrawTechnologyPage(benchmark::State& state)
{
    Book* made = bench_screen::Ready<Book>(state, "no video");
    if (made == nullptr)
        return;
    CQZEndOfYearReport& book = *made->player;
    book.SetChapter(EYR_CHAPTER_TECHNOLOGY);
    // Hidden first, so that the first timed Show starts from the same state as the later ones.
    book.Hide();
    for (auto _ : state) {
        book.Show();
        // The book's own drawing, not the player's pass of that number.
        book.CQZEndOfYearReport::Draw(0);
        // Part of the timed work: one iteration is a full round of showing, drawing and hiding.
        book.Hide();
    }
}
BENCHMARK(BM_ReportShowAndDrawTechnologyPage)->Unit(benchmark::kMillisecond);

void BM_ReportDrawTablePageOf300Rows(benchmark::State& state)
{
    Book* book = bench_screen::Ready<Book>(state, "no video");
    if (book == nullptr)
        return;
    // Filling and showing stay outside the loop, so only the drawing is timed.
    book->FillTable();
    for (auto _ : state)
        book->table->Draw(0);
    book->table->Hide();
}
BENCHMARK(BM_ReportDrawTablePageOf300Rows)->Unit(benchmark::kMillisecond);

} // namespace
