// The game messages on a 1024 x 768 screen: a message of a log type and of a box type, a
// thousand lines into the log, a 20-point movement arrow and the main-screen button script.
#include "worldgen/messages.h"
#include "engine/timer.h"
#include "mapscreen/map_base.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_log.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "toolkit_screen.h"
#include "ui/arrow.h"
#include "ui/button_db.h"
#include "ui/font.h"
#include "ui/interface.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fixture for all the benchmarks here: the toolkit screen, then the timer, interface, map view and
// arrow start-up. It makes no message log; each log benchmark creates its own and deletes it.
struct Screen {
    Screen()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-messages-XXXXXX",
                                             bench_screen::kToolkitAndCountries))
            return;
        gpTimer = new CQZTimer(15);
        gpInterface = new CInterface;
        // The map takes the screen right of x = 244, which is 780 by 768 pixels. The focus set
        // next lies among the points that Path adds.
        CGameMapBase::SetMapWindow(CRect(244, 0, 1024, 768));
        CGameMapBase::SetFocus(2000, 1500);
        CQZArrow2::Startup();
        ready = true;
    }
    bool ready = false;
};

// Keeps the log at the player's hundred lines, as the player's update does.
void Trim()
{
    // A loop, not a single removal, so the log returns to 100 lines however many one message
    // added; the top line goes first.
    while (gpLogHistory->GetSize() > 100)
        gpLogHistory->RemoveTop();
}

void BM_ShowMessageOfALogType(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    // Trim works on this global, so it has to be set before the loop. It is nulled after the
    // delete so that no stale pointer is left for the next benchmark.
    gpLogHistory = new CMessageHistoryList;
    for (auto _ : state) {
        gMessageHandler.ShowMessage(2, 1, "Oslo", "Bergen", "Trondheim");
        Trim();
    }
    delete gpLogHistory;
    gpLogHistory = nullptr;
}
BENCHMARK(BM_ShowMessageOfALogType);

void BM_ShowMessageOfABoxType(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    gpLogHistory = new CMessageHistoryList;
    for (auto _ : state) {
        // Unlike the log type's call, this one also passes a number, 12, after the three names.
        gMessageHandler.ShowMessage(5, 1, "Oslo", "Bergen", "Trondheim", 12);
        Trim();
    }
    delete gpLogHistory;
    gpLogHistory = nullptr;
}
BENCHMARK(BM_ShowMessageOfABoxType);

void BM_LogTextOfAThousandLines(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    const std::string line = "1 January 1836 : The people of Oslo ask for a new harbour and roads";
    for (auto _ : state) {
        // A fresh list for each iteration keeps the count at a thousand lines. There is no
        // trimming here, and deleting the list is timed as well.
        gpLogHistory = new CMessageHistoryList;
        for (int i = 0; i < 1000; ++i)
            gpLogHistory->LogText(new CHistoryLog(line.c_str()), -1);
        delete gpLogHistory;
        gpLogHistory = nullptr;
    }
}
BENCHMARK(BM_LogTextOfAThousandLines)->Unit(benchmark::kMillisecond);

// Lays a zigzag of 20 points: x goes from 1700 to 2270 in steps of 30, and y cycles through 1400,
// 1425 and 1450. Every fourth point passes true, so i = 4 adds (1820, 1425) with the flag set.
void Path(CQZArrow2& arrow)
{
    for (int i = 0; i < 20; ++i)
        arrow.AddPoint(CPoint(1700 + i * 30, 1400 + (i % 3) * 25), i % 4 == 0);
}

void BM_ArrowCalcOfTwentyPoints(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CQZArrow2 arrow(nullptr);
    // The points are added once, before the loop; adding them inside would lengthen the arrow with
    // every iteration.
    Path(arrow);
    for (auto _ : state) {
        arrow.Calc();
        benchmark::DoNotOptimize(arrow._vSamples.data());
    }
}
BENCHMARK(BM_ArrowCalcOfTwentyPoints);

void BM_ArrowDrawOfTwentyPoints(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CQZArrow2 arrow(nullptr);
    Path(arrow);
    // Calculated and shown before the loop, so that only Draw is timed; Hide undoes Show before
    // the local arrow is destroyed.
    arrow.Calc();
    arrow.Show(false);
    for (auto _ : state)
        arrow.Draw(0);
    arrow.Hide();
}
BENCHMARK(BM_ArrowDrawOfTwentyPoints);

void BM_ReadTheButtonScript(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    for (auto _ : state) {
        // The database is built and destroyed in every iteration, so the time covers both reading
        // the script and releasing the result.
        CQZButtonDB db("db\\buttons.txt");
        benchmark::DoNotOptimize(db.GetButton(27));
    }
}
BENCHMARK(BM_ReadTheButtonScript)->Unit(benchmark::kMicrosecond);

} // namespace
