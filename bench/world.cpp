// The world state and the game session on the sample world: a game built from the sample
// scenario, run for 360 days and saved; and a full scenario header with 297 nations and 297 AI
// preference blocks written and read back.
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "script/ai_prefs.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Times a whole game session and a large script round through the parser. The session runs on a
// manual clock, so game time moves only when the loop advances it, and it works through globals
// that are set up before the loop and taken down after it. Each of its passes creates the game,
// plays it, saves it and deletes it. The second benchmark writes a source script once, then in
// each pass parses it into records and writes those records to another file.
void BM_SampleGameLoad360DaysAndSave(benchmark::State& state)
{
    CLexer::InitTokens();
    // The clock is made manual before the timer is created, so the timer starts at 0.0 and not at
    // real time.
    host::clock::useManual(0.0);
    InitTimer(15);
    gpSettings = new CSettings;
    gpSettings->GetRecord().gameSpeed = 7;
    // Has to run before the local player is entered below, as it would clear that entry too.
    CQZGlobal::ClearCountryControl();
    // The game clock counts only while a local player exists.
    gCountryControl[69] = kControlLocal;
    for (auto _ : state) {
        gpGame = new CQZGame("scenarios\\sample.qzg", 0);
        gWait = true;
        // Handles what loading has queued before the event that starts the game timer is posted;
        // the second call then handles that one.
        gEventScheduler.ProcessAll();
        PostLocalEvent(new CQZGenericEvent(CQZEVT_START_GAME_TIMER, ALLID));
        gEventScheduler.ProcessAll();
        for (int day = 0; day < 360; ++day) {
            // The order within a step matters: the clock moves 90 ms, timers now due fire, the
            // game timer is polled, and only then are the resulting events processed. 360 steps
            // make 32,400 ms of manual time.
            host::clock::advanceMs(90);
            host::RunLoop::main().fireDueTimers();
            gpTimer->Poll();
            gEventScheduler.ProcessAll();
            // Emptied at each step so that events in this list do not pile up over the 360 steps.
            gEventScheduler.EmptyExternalList();
            gpGame->PollSaveLoad();
        }
        if (!gpGame->SaveAs("scenarios\\save games\\bench.qzg"))
            state.SkipWithError("the save failed");
        // The game is deleted even when the save failed, and the pointer is cleared before the
        // next pass makes a new one.
        delete gpGame;
        gpGame = nullptr;
    }
    KillTimer();
    host::clock::useReal();
    delete gpSettings;
    gpSettings = nullptr;
    gGlobal.Reset();
}
BENCHMARK(BM_SampleGameLoad360DaysAndSave)->Unit(benchmark::kMillisecond);

// A header naming every country as a playable nation, and an AI block with full lists.
std::string WriteHeaderAndPrefs(const std::string& path)
{
    // Some list entries have a value (ENG = 2) and some stand bare (FRA, 7), so both forms are
    // read.
    const std::string preferences =
        "war = 60 combat = { ENG = 2 FRA } befriend = { SWE = 3 } target = { 12 = 3 44 = 5 } "
        "garrison = { area_multiplier = { 7 = 1.5 9 = 2 } country_priorities = { ENG = 9 } } "
        "front = { state_multiplier = { 3 = 1.25 } enemy_handicap = { GER = 2 } } "
        "technology = { preference = { 5 = 2 6 = 3 7 } army = 3 } "
        "construction = { fort_borders = { ENG FRA } fortress = { 3 = 2 } } "
        "colony = { primary = { AREA_EXTRA_3 } } flags = { a = 1 b = 2 } ";
    std::string text = "header = { tag = \"BENCH\" selectable = {";
    // Names countries 1 to 296 and leaves out 0; the loop below writes a block for each of the
    // same countries.
    for (int country = 1; country < 297; ++country)
        text += std::string(" ") + CCountryDB::IDToTag(country);
    text += " } ";
    for (int country = 1; country < 297; ++country)
        text += std::string(CCountryDB::IDToTag(country)) + " = { desc = \"D\" vpcondition = 1 } ";
    text += "} ";
    // Numbers 0 to 296 give 297 blocks, which must match the number of records the benchmark
    // reads.
    for (int country = 0; country < 297; ++country)
        text += "ai = { " + preferences + "} ";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return path;
}

void BM_HeaderAnd297AIBlocksWrittenAndRead(benchmark::State& state)
{
    CLexer::InitTokens();
    const std::string source = WriteHeaderAndPrefs(GetFixedFileName("bench_source.txt"));
    const std::string written = GetFixedFileName("bench_written.txt");
    for (auto _ : state) {
        auto info = std::make_unique<CQZScenarioInformation>();
        // Declared outside both inner blocks, since the records are filled by the first parser and
        // written by the second.
        std::unique_ptr<CQZPreferences> prefs[297];
        {
            CQZParser parser(source.c_str(), "r");
            parser.ParseSimpleStatement();
            info->ParseFields(parser);
            for (auto& record : prefs) {
                // Each call moves to the next statement, whose fields the record then reads. This
                // follows the order of the file: the header first, then the AI blocks.
                parser.ParseSimpleStatement();
                record = std::make_unique<CQZPreferences>();
                record->ParseFields(parser);
            }
        }
        {
            CQZParser parser(written.c_str(), "w");
            CLSymbol header("header", info->GetScript());
            header.Write(parser, 0);
            for (auto& record : prefs) {
                CLSymbol block("ai", record->GetScript());
                block.Write(parser, 0);
            }
            // The result of this last write is the one checked, and any value but 0 counts as a
            // failure.
            if (parser.Write(TOK_NEWLINE) != 0)
                state.SkipWithError("the write failed");
        }
        benchmark::DoNotOptimize(info->_nNationCount);
    }
}
BENCHMARK(BM_HeaderAnd297AIBlocksWrittenAndRead)->Unit(benchmark::kMillisecond);

} // namespace
