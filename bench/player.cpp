// The local player on a 1280 x 1024 screen: its six drawing passes of one frame, and a stream of
// events through its update (days, tick loops, pointer moves and animation ticks).
#include "mapscreen/player.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "events/timer_event.h"
#include "mapscreen/map_base.h"
#include "mapscreen/message_log.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds a local player without a running game and times its two entry points, Draw and Update.
// The map window and the focus are set before the player is constructed, and its problem flags and
// help text are filled in by hand. Every benchmark gets the fixture from Ready and returns before
// its timed loop when the pointer is null.
struct Screen {
    Screen()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-player-XXXXXX", bench_screen::kToolkit, 1280,
                                             1024))
            return;
        bench_screen::MakeGameShell();
        CGameMapBase::SetMapWindow(CRect(244, 0, 1280, 1024));
        CGameMapBase::SetFocus(2000, 1500);
        player = std::make_unique<CQZPlayer>();
        player->_Problems._bBudget = true;
        player->_Problems._bTechnology = true;
        player->_szInstantHelp = "The help of what lies under the pointer";
        ready = true;
    }
    // Set in the last step of the constructor, so a screen that fails to open leaves it false and
    // player null.
    bool ready = false;
    std::unique_ptr<CQZPlayer> player;
};

void BM_PlayerSixPasses(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    CQZPlayer& player = *screen->player;
    // One iteration is all six passes, so the reported time is that of a whole frame and not of
    // one pass.
    for (auto _ : state)
        for (CQZDrawType type : {3, 6, 0, 2, 4, 5})
            benchmark::DoNotOptimize(player.Draw(type));
}
BENCHMARK(BM_PlayerSixPasses)->Unit(benchmark::kMicrosecond);

void BM_PlayerUpdateTenThousandEvents(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    CQZPlayer& player = *screen->player;
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate());
    CQZGenericEvent loop(CQZEVT_TIMER_TICK_LOOP, ALLID);
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 500));
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    CQZEvent* events[] = {&day, &loop, &move, &tick};
    // i % 4 deals the four events out in turn, 2,500 of each in an iteration. A reading of 1 ms
    // therefore means 100 ns an event on average.
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            benchmark::DoNotOptimize(player.Update(events[i % 4]));
}
BENCHMARK(BM_PlayerUpdateTenThousandEvents)->Unit(benchmark::kMillisecond);

void BM_PlayerDayEvent(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    CQZPlayer& player = *screen->player;
    // Built once outside the loop, so only Update is timed.
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate());
    for (auto _ : state)
        benchmark::DoNotOptimize(player.Update(&day));
}
BENCHMARK(BM_PlayerDayEvent)->Unit(benchmark::kMicrosecond);

} // namespace
