// The armed forces on the sample world: start-up reading of the unit files, trait tables and
// random names; 10,000 divisions made, written and read back; 10,000 divisions firing at
// 10,000 others and taking their losses through the losses events; and the attrition rate of
// 10,000 divisions, the monthly work of the armies.
#include "country/country.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/leader_server.h"
#include "military/name_base.h"
#include "military/unit.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "world/province.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Also the number of divisions on each side of the firing benchmark and the count expected back
// from the written file.
constexpr int kDivisions = 10000;

// Province records, the templates and one country; freed at the end.
struct World {
    World()
    {
        CLexer::InitTokens();
        gGlobal.Reset();
        CIdentity::TotalInit(NOID, 0);
        // World owns the record array, and CProvince only borrows it through its static pointer,
        // which is set before gGlobal.Init and the country's creation.
        records = std::make_unique<CProvince[]>(CProvince::kRecords);
        CProvince::_pRecords = records.get();
        CQZCountry::InitCountryArray();
        gGlobal.Init();
        CQZLeader::InitDB();
        country = std::make_unique<CQZCountry>(1);
        // Entered after InitCountryArray has set up the array, so the entry is not lost to that
        // call.
        CQZCountry::_pCountry[1] = country.get();
    }
    // The body runs before the members are destroyed, so the static pointers are dropped while
    // their targets still exist. Then country goes first and records last, in reverse order of
    // declaration.
    ~World()
    {
        CQZCountry::InitCountryArray();
        gGlobal.Reset();
        CProvince::_pRecords = nullptr;
        CIdentity::TotalCleanup();
    }
    std::unique_ptr<CProvince[]> records;
    std::unique_ptr<CQZCountry> country;
};

// Makes kDivisions divisions for one country, all pointing at the same unit, which may be null.
// The unit is borrowed, so callers declare it before the divisions and it outlives them.
std::vector<std::unique_ptr<CLandDivision>> MakeDivisions(CQZCountry* country, CQZUnit* unit)
{
    std::vector<std::unique_ptr<CLandDivision>> divisions;
    divisions.reserve(kDivisions);
    for (int i = 0; i < kDivisions; ++i) {
        auto division = std::make_unique<CLandDivision>();
        division->SetCountry(country);
        division->Create();
        // The three remainders mix template and extra, and the pattern repeats every 132
        // divisions: number 13 gets template arguments 1 and 1 and extra 2.
        division->Init(gGlobal.FindDivisionTemplate(i % 4, i % 3), TARQDivisionExtra(i % 11));
        division->InitQuality();
        division->_pUnit = unit;
        divisions.push_back(std::move(division));
    }
    return divisions;
}

void BM_StartUpTables(benchmark::State& state)
{
    CLexer::InitTokens();
    for (auto _ : state) {
        // Resetting first makes each iteration load the tables anew, not on top of those from the
        // one before.
        gGlobal.Reset();
        gGlobal.Init();
        CQZLeader::InitDB();
        // Frees the array of the previous iteration; on a null pointer delete[] does nothing. The
        // new array has to be in place before the names are parsed.
        delete[] CQZLeaderServer::_NameBase;
        CQZLeaderServer::_NameBase = new CQZNameBase[kCountryCount];
        CQZLeaderServer::ParseRandomLeaderNames();
    }
    gGlobal.Reset();
}
BENCHMARK(BM_StartUpTables)->Unit(benchmark::kMillisecond);

void BM_DivisionsMadeWrittenAndRead(benchmark::State& state)
{
    World world;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CLandDivision>> divisions =
            MakeDivisions(world.country.get(), nullptr);
        const std::string path = GetFixedFileName("scenarios\\save games\\bench_divisions.txt");
        {
            // The inner block ends the writing parser's life before the file is opened again for
            // reading.
            CQZParser parser("scenarios\\save games\\bench_divisions.txt", "w");
            for (const auto& division : divisions) {
                CLSymbol symbol("landdivision", division->GetScript());
                symbol.Write(parser, 0);
            }
            parser.Write();
        }
        // The originals are dropped so that the final count covers only the divisions read back.
        divisions.clear();
        std::ifstream in(path, std::ios::binary);
        // The lexer gets a pointer into this string and its length; declared before the parser,
        // the string outlives it.
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        CQZParser parser;
        parser.lexer = new CLexer("divisions", text.data(), text.size());
        // Each turn expects a statement whose value opens a brace, and ParseFields then reads the
        // body. Anything else, such as the end of the text, stops the loop, and a premature stop
        // shows up in the count below.
        while (parser.ParseSimpleStatement() == 1 && parser.GetValueToken().type == TOK_LBRACE) {
            auto division = std::make_unique<CLandDivision>();
            division->SetCountry(world.country.get());
            division->ParseFields(parser);
            divisions.push_back(std::move(division));
        }
        if (divisions.size() != kDivisions)
            state.SkipWithError("not every division came back");
    }
}
BENCHMARK(BM_DivisionsMadeWrittenAndRead)->Unit(benchmark::kMillisecond);

void BM_FireAndLossesOfOnePhase(benchmark::State& state)
{
    World world;
    CQZUnit unit;
    unit._nOwner = 1;
    std::vector<std::unique_ptr<CLandDivision>> attackers =
        MakeDivisions(world.country.get(), &unit);
    std::vector<std::unique_ptr<CLandDivision>> targets = MakeDivisions(world.country.get(), &unit);
    // A fixed seed gives std::rand the same sequence in every run, which keeps runs comparable.
    std::srand(1);
    for (auto _ : state) {
        for (int i = 0; i < kDivisions; ++i)
            attackers[size_t(i)]->FireAt(1.0f, 1.0f, targets[size_t(i)].get());
        for (const auto& target : targets) {
            target->TakeLosses(false, 2);
            // Hits are cleared once the losses are taken, so they do not pile up into the next
            // iteration.
            target->_nHits = 0;
        }
        // The losses travel as events, so they are processed before strength is restored;
        // otherwise they would strike the refilled targets. The external list is then emptied so
        // that it does not grow from one iteration to the next.
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        // Back to full strength, so each iteration fires at equal targets. The attackers are never
        // shot at and need no refill.
        for (const auto& target : targets)
            target->_vStrength = target->GetMaxStrength();
    }
}
BENCHMARK(BM_FireAndLossesOfOnePhase)->Unit(benchmark::kMillisecond);

void BM_AttritionOf10000Divisions(benchmark::State& state)
{
    World world;
    CQZUnit unit;
    unit._nOwner = 1;
    unit._nLocation = 100;
    // Places the unit of country 1 in a province owned by country 2, so attrition is worked out on
    // foreign soil.
    CProvince::GetProvince(100)->SetOwner(2);
    std::vector<std::unique_ptr<CLandDivision>> divisions =
        MakeDivisions(world.country.get(), &unit);
    for (auto _ : state) {
        int total = 0;
        for (const auto& division : divisions)
            total += division->GetAttrition(1, 40);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_AttritionOf10000Divisions)->Unit(benchmark::kMicrosecond);

} // namespace
