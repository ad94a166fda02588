// The scripted events: reading the sample's event files, and one day's draws of the event
// server for 200 countries on the full-size world (goal: under 30 µs), the invention draw for
// every country and the campaign draw for those whose day it is.

#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "full_world.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "script/lexer.h"
#include "support/economy_tables.h"
#include "world/map_province.h"
#include "worldgen/events.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Times two costs of the scripted events: building a CQZGameEventServer from the sample files, and
// running its draws for a day. Both benchmarks first write the files to disk and then read the
// ones NamedFiles() lists. The day benchmark also sets up a world of countries with land, which
// has to exist before the server's draws run over it.
constexpr int kCountries = 200;

// The sample's event files, written below the data folder.
void WriteEventFiles()
{
    GetFixedFileName("db/events");
    for (const auto& [path, text] : worldgen::EventFiles()) {
        // The path is copied because the pair is const, and its backslashes become slashes so that
        // parent_path() finds the folders on the host.
        std::string name = path;
        for (char& c : name)
            c = c == '\\' ? '/' : c;
        // An ofstream creates no folders, so they must exist before the file is opened.
        std::filesystem::create_directories(std::filesystem::path(name).parent_path());
        std::ofstream(name, std::ios::binary) << text;
    }
}

std::vector<std::string> NamedFiles()
{
    std::vector<std::string> named;
    const std::string statements = worldgen::EventStatements();
    // Takes the text between each pair of quotes: in a "x" b "y" the first pair is at 2 and 4,
    // giving x, and the search goes on from 5. Quotes must come in pairs.
    for (size_t at = statements.find('"'); at != std::string::npos;) {
        const size_t end = statements.find('"', at + 1);
        named.push_back(statements.substr(at + 1, end - at - 1));
        at = statements.find('"', end + 1);
    }
    return named;
}

void BM_ReadSampleEventFiles(benchmark::State& state)
{
    CLexer::InitTokens();
    WriteEventFiles();
    const std::vector<std::string> named = NamedFiles();
    for (auto _ : state) {
        // The whole loop body is timed, so the result includes this reset, the server's deletion
        // and the scheduler's erasure as well as the reading.
        CIdentity::TotalInit(NOID, 0);
        auto* server = new CQZGameEventServer;
        for (const std::string& file : named)
            server->ReadDatabase(file.c_str());
        benchmark::DoNotOptimize(server->GetEvents().GetSize());
        delete server;
        gEventScheduler.Erase();
    }
    CIdentity::TotalCleanup();
}
BENCHMARK(BM_ReadSampleEventFiles)->Unit(benchmark::kMicrosecond);

void BM_DayOfDraws(benchmark::State& state)
{
    ResetGame();
    CLexer::InitTokens();
    test_support::InitEconomyTables();
    CGameMapProvince::InitProvinces();
    CQZGlobal::ClearCountryControl();
    CIdentity::TotalInit(NOID, 0);
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    bench_world::LoadFullWorld();
    WriteEventFiles();
    const std::vector<std::vector<CProvince*>> lands = bench_world::CountryLands(kCountries);
    for (int c = 1; c <= kCountries; ++c) {
        CQZCountry* country = CQZCountry::ConstructCountry(c);
        for (CProvince* province : lands[size_t(c)])
            province->Conquer(c);
        // The first province serves as capital, so each country needs at least one.
        country->_nCapital = lands[size_t(c)].front()->GetNumber();
    }
    auto* server = new CQZGameEventServer;
    gGlobal._pGameEventServer = server;
    for (const std::string& file : NamedFiles())
        server->ReadDatabase(file.c_str());
    unsigned seed = 1;
    for (auto _ : state) {
        std::srand(seed++);
        for (int c = 1; c <= kCountries; ++c) {
            // The seed has already moved on here: the first pass draws with 1 but compares with 2,
            // so countries 2, 92 and 182 get a campaign draw. Remainders 1 to 20 match three
            // countries, the others two.
            server->GoInventionEvent(c);
            if (c % 90 == static_cast<int>(seed % 90))
                server->GoCampaignEvent(c);
        }
        // Scheduled events, pending flags and inventions are cleared with the clock stopped, so
        // that one pass's results neither carry into the next nor count as drawing time.
        state.PauseTiming();
        gEventScheduler.Erase();
        for (CQZGameEvent* event : server->GetEvents())
            event->_bPending = false;
        for (int c = 1; c <= kCountries; ++c)
            CQZCountry::_pCountry[c]->_Inventions.RemoveAll();
        state.ResumeTiming();
    }
    // The global pointer is cleared first so that it never refers to a deleted server.
    gGlobal._pGameEventServer = nullptr;
    delete server;
    for (CQZCountry* country : CQZCountry::_pCountry)
        delete country;
    CQZCountry::InitCountryArray();
    ResetGame();
}
BENCHMARK(BM_DayOfDraws)->Unit(benchmark::kMicrosecond);

} // namespace
