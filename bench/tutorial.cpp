// The tutorial on a 1280 x 1024 screen: its stepping rule on every tick with a long script, the
// on-map markers through a stream of events, and the reading of a long script.
#include "mapscreen/tutorial.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/math_tables.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "headless_screen.h"
#include "mapscreen/map_base.h"
#include "mapscreen/message_log.h"
#include "mapscreen/player_info.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/scenario_info.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Screen {
    Screen()
    {
        if (!bench_screen::EnterScratchFolder("qzbench-tutorial-XXXXXX"))
            return;
        worldgen::WriteToolkitPictures(".");
        worldgen::WriteToolkitFiles(".");
        worldgen::WriteFontStrips(".");
        ready = bench_screen::OpenVideo() && CVideo::SetMode(1280, 1024, 16, 0);
        TextStrings.Init(0);
        InitFonts();
        CLexer::InitTokens();
        gpTimer = new CQZTimer(15);
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpLogHistory = new CMessageHistoryList;
        gpGame = new CQZGame;
        gGlobal._pScenarioInfo = new CQZScenarioInformation;
        gGlobal._pScenarioInfo->_bTutorial = true;
        CGameMapBase::SetMapWindow(CRect(244, 0, 1280, 1024));
        CGameMapBase::SetFocus(2000, 1500);
        CPlayerInfoList::Init();
        CMath::Init();
        tutorial = std::make_unique<CQZTutorial>(30);
    }
    bool ready = false;
    std::unique_ptr<CQZTutorial> tutorial;
};

Screen& TheScreen()
{
    static Screen screen;
    return screen;
}

// A script of `rows` steps of every parameter kind, 23 cells a row.
std::string Script(int rows)
{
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
    if (!TheScreen().ready) {
        state.SkipWithError("no video");
        return;
    }
    CQZTutorial& tutorial = *TheScreen().tutorial;
    const std::string script = Script(200);
    tutorial.ParseTutorial(script.data(), script.size());
    // The first step waits for armies the player never has: every tick asks it again.
    for (auto _ : state)
        tutorial.CheckPart();
    state.counters["steps"] = double(tutorial.Steps().GetSize());
    tutorial.CompletePart();
    DeleteAll(tutorial.Steps());
}
BENCHMARK(BM_TutorialCheckPartPerTick)->Unit(benchmark::kMicrosecond);

void BM_MarkerListTenThousandEventsFiftyMarkers(benchmark::State& state)
{
    if (!TheScreen().ready) {
        state.SkipWithError("no video");
        return;
    }
    for (int i = 0; i < 50; ++i) {
        if (i % 3 == 0)
            gpPlayerInfo->Append(new CPlayerInfoArrow(10 + i, 0, CDate(0, 0, 300)));
        else if (i % 3 == 1)
            gpPlayerInfo->Append(new CPlayerInfoArrow(CPoint(20 * i, 300), nullptr));
        else
            gpPlayerInfo->Append(new CPlayerInfoTimer(1000000, "countdown"));
    }
    CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, ALLID);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(gpPlayerInfo->Update(&loop));
    state.counters["markers"] = double(gpPlayerInfo->GetSize());
    DeleteAll(*static_cast<CList<CPlayerInfo*>*>(gpPlayerInfo));
}
BENCHMARK(BM_MarkerListTenThousandEventsFiftyMarkers)->Unit(benchmark::kMillisecond);

void BM_ParseTutorialFiveHundredRows(benchmark::State& state)
{
    if (!TheScreen().ready) {
        state.SkipWithError("no video");
        return;
    }
    CQZTutorial& tutorial = *TheScreen().tutorial;
    const std::string script = Script(500);
    for (auto _ : state) {
        tutorial.ParseTutorial(script.data(), script.size());
        state.PauseTiming();
        DeleteAll(tutorial.Steps());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseTutorialFiveHundredRows)->Unit(benchmark::kMillisecond);

} // namespace
