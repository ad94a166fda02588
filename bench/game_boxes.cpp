// The game-screen boxes on a 1024 x 768 screen: the console drawing a full history of 200 lines,
// one console command run, the standings box drawn, and the end-of-game check that the player
// makes on each event it handles.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/object_list.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "mapscreen/console.h"
#include "mapscreen/message_log.h"
#include "mapscreen/objective_boxes.h"
#include "mapscreen/player.h"
#include "net/client.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// Four benchmarks share one Screen, built by the first that asks for it through Ready and kept to
// the end of the program. Its constructor sets up the globals that the boxes read: client, dates,
// ranks and the player's country. The two console benchmarks also share one console, opened once,
// so what either leaves in it is there for the other. What a benchmark sets for itself, such as
// gpConsole or gpGameQ, it puts back before it returns.
constexpr int kCountries[] = {5, 9, 12, 20, 33, 41, 50, 61, 69, 77, 80, 90};
constexpr CQZCountryID kPlayer = 69;

struct Screen {
    Screen()
    {
        // An early return leaves ready false, which Ready turns into a skipped benchmark.
        if (!bench_screen::OpenToolkitScreen("qzbench-game-boxes-XXXXXX",
                                             bench_screen::kToolkitAndCountries))
            return;
        CWindow::InitClass();
        bench_screen::MakeGameShell();
        gpClient = new CQZClient;
        gGlobal._EndDate = CDate(0, 0, 1936);
        gpTimer->_Date = CDate(0, 0, 1900);
        // Scores fall by one a place, so the table is already in order: country 5 has 100, and the
        // player, 69, stands ninth with 92.
        for (int i = 0; i < 12; ++i)
            gGlobal._Ranks[kRankOverall][i] = {kCountries[i], float(100 - i)};
        gCountryControl[kPlayer] = kControlLocal;
        player = std::make_unique<CQZPlayer>(kPlayer);
        // The table gets a plain pointer while the unique_ptr keeps ownership; Kept never deletes
        // the Screen, so the pointer stays good.
        CQZCountry::_pCountry[kPlayer] = player.get();
        ready = true;
    }
    bool ready = false;
    std::unique_ptr<CQZPlayer> player;
};

void Type(CConsole& console, const char* text)
{
    // The cast keeps a character above 127 from reaching the event as a negative key code.
    for (const char* c = text; *c != '\0'; ++c) {
        CQZInputEvent key(CQZEVT_KEYUP, static_cast<unsigned char>(*c), 0, CPoint());
        console.Update(&key);
    }
}

CConsole& OpenConsole()
{
    static CConsole console;
    // The event is a toggle, so it is sent only while the console is closed.
    if (!console.IsOpen()) {
        CQZGenericEvent toggle(CQZEVT_TOGGLE_CONSOLE, ALLID);
        console.Update(&toggle);
    }
    return console;
}

void BM_ConsoleDrawsTwoHundredLines(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CConsole& console = OpenConsole();
    // The doubled percent sign prints as one, so the first line begins "%777line 0".
    for (int i = 0; i < CConsole::kHistory; ++i)
        console.printf("%%777line %d of the console's history\n", i);
    for (auto _ : state)
        benchmark::DoNotOptimize(console.Draw(0));
}
BENCHMARK(BM_ConsoleDrawsTwoHundredLines);

void BM_ConsoleRunsACommand(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CConsole& console = OpenConsole();
    gpConsole = &console;
    for (auto _ : state)
        Type(console, "teleport 0\r");
    gpConsole = nullptr;
}
BENCHMARK(BM_ConsoleRunsACommand);

void BM_StandingsBoxDrawn(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CInfoBox box(kPlayer);
    box.SetText("STANDARDGAME_INFO");
    box.InitBox();
    for (auto _ : state) {
        // The clearing is inside the timed loop, so the figure covers it as well as the drawing.
        CWindow::ClearSBuffer();
        benchmark::DoNotOptimize(box.Draw(0));
    }
}
BENCHMARK(BM_StandingsBoxDrawn);

// A started single-player game before its end date with several countries left: the check the
// player makes before handling each event.
void BM_EndOfGameCheck(benchmark::State& state)
{
    Screen* screen = bench_screen::Ready<Screen>(state, "no video");
    if (screen == nullptr)
        return;
    gpGame->_isStarted = true;
    gpGameQ = new CQZObjectList;
    CQZObj a("a"), b("b");
    gpGameQ->Append(&a);
    gpGameQ->Append(&b);
    for (auto _ : state)
        screen->player->CheckWinner();
    // The list holds the addresses of two objects on the stack, so they are taken out before it is
    // deleted.
    gpGameQ->RemoveAll();
    delete gpGameQ;
    gpGameQ = nullptr;
    gpGame->_isStarted = false;
}
BENCHMARK(BM_EndOfGameCheck);

} // namespace
