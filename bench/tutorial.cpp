// The tutorial on a 1280 x 1024 screen: its stepping rule on every tick with a long script, the
// on-map markers through a stream of events, and the reading of a long script.
#include "mapscreen/tutorial.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/math_tables.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "mapscreen/map_base.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_info.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Measures three tutorial costs: asking the current step whether it is done, passing events to the
// on-map markers, and parsing a script. Screen prepares the video, the game shell, the map view
// and the tutorial, and sets its ready flag only once all of that has succeeded. The benchmarks
// obtain it through bench_screen::Ready and return early on null. Script() generates the text for
// the two that parse, and each benchmark frees the steps or markers it made.
struct Screen {
    Screen()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-tutorial-XXXXXX", bench_screen::kToolkit,
                                             1280, 1024))
            return;
        bench_screen::MakeGameShell();
        gGlobal._pScenarioInfo = new CQZScenarioInformation;
        gGlobal._pScenarioInfo->_bTutorial = true;
        CGameMapBase::SetMapWindow(CRect(244, 0, 1280, 1024));
        CGameMapBase::SetFocus(2000, 1500);
        CPlayerInfoList::Init();
        CMath::Init();
        tutorial = std::make_unique<CQZTutorial>(30);
        ready = true;
    }
    bool ready = false;
    std::unique_ptr<CQZTutorial> tutorial;
};

// A script of `rows` steps of every parameter kind, 23 cells a row.
std::string Script(int rows)
{
    // The order matters: row 0 takes the first entry, and the per-tick benchmark relies on that
    // step never completing. With 200 rows the first four kinds appear 29 times and the other
    // three 28 times.
    const char* const kinds[] = {"CheckNumArmies;0;1000;0",
                                 "ShowMessage;0;0;0;TUT_WELCOME",
                                 "AddArrowsPid;0;0;0;12;13;14",
                                 "DisableButtons;0;0;0;BUTTON_MAPMODE_POLITICAL;BUTTON_STATES",
                                 "CheckMilAlliance;1;0;0;ENG;FRA;SWE",
                                 "AddArrowsPos;0;0;0;100;200;700;300;0;0",
                                 "WaitForScroll;0;3;0"};
    std::string text = "Token;Flag;Value;Extra\r\n";
    for (int i = 0; i < rows; ++i) {
        std::string row = kinds[i % 7];
        // A row has one more cell than it has semicolons, hence the start at 1. CheckNumArmies has
        // 3 semicolons, so 4 cells, and gets 19 more semicolons to reach 23 cells; AddArrowsPos
        // has 10 cells and gets 13.
        int cells = 1;
        for (char c : row)
            cells += c == ';';
        for (; cells < 23; ++cells)
            row += ";";
        text += row + "\r\n";
    }
    return text;
}

void BM_TutorialCheckPartPerTick(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    CQZTutorial& tutorial = *screen->tutorial;
    const std::string script = Script(200);
    tutorial.ParseTutorial(script.data(), script.size());
    // The first step waits for armies the player never has: every tick asks it again.
    for (auto _ : state)
        tutorial.CheckPart();
    state.counters["steps"] = double(tutorial.Steps().GetSize());
    // The waiting step is completed while the steps still exist; they are freed afterwards.
    tutorial.CompletePart();
    DeleteAll(tutorial.Steps());
}
BENCHMARK(BM_TutorialCheckPartPerTick)->Unit(benchmark::kMicrosecond);

void BM_MarkerListTenThousandEventsFiftyMarkers(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    // Gives 17 markers of the first kind, 17 of the second and 16 timers.
    for (int i = 0; i < 50; ++i) {
        if (i % 3 == 0)
            gpPlayerInfo->Append(new CPlayerInfoArrow(10 + i, 0, CDate(0, 0, 300)));
        else if (i % 3 == 1)
            gpPlayerInfo->Append(new CPlayerInfoArrow(CPoint(20 * i, 300), nullptr));
        else
            gpPlayerInfo->Append(new CPlayerInfoTimer(1000000, "countdown"));
    }
    // One event object serves the whole stream, so building events is not part of the time. An
    // iteration covers 10,000 updates, so 1 ms reported means 100 ns for each.
    CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, ALLID);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(gpPlayerInfo->Update(&loop));
    // Counted after the stream, so a marker that left the list on the way would show as a number
    // below 50.
    state.counters["markers"] = double(gpPlayerInfo->GetSize());
    DeleteAll(*static_cast<CList<CPlayerInfo*>*>(gpPlayerInfo));
}
BENCHMARK(BM_MarkerListTenThousandEventsFiftyMarkers)->Unit(benchmark::kMillisecond);

void BM_ParseTutorialFiveHundredRows(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    CQZTutorial& tutorial = *screen->tutorial;
    const std::string script = Script(500);
    for (auto _ : state) {
        tutorial.ParseTutorial(script.data(), script.size());
        // The steps are freed with the clock stopped, so that only parsing is measured and they do
        // not pile up from pass to pass.
        state.PauseTiming();
        DeleteAll(tutorial.Steps());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseTutorialFiveHundredRows)->Unit(benchmark::kMillisecond);

} // namespace
