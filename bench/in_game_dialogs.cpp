// The in-game dialogs on a 1024 x 768 screen: the chat shown over the map taking a tick with 20
// lines up, the lag check of a running game of eight players, and the drawing of the menu and of
// its settings dialog.
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/event_classes_variable.h"
#include "frontend/chat.h"
#include "frontend/game_settings.h"
#include "frontend/options_menu.h"
#include "net/network.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "toolkit_screen.h"
#include "ui/display_list.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// One Screen, made on first use and kept to the end of the program, serves all four benchmarks.
// Its constructor fills in the globals the dialogs read and ends with a session that it owns and
// lends to CNetwork::pDP, the player rows written by hand instead of by hosting or joining. The
// lag check works on those rows, while the other three put a chat or a menu of their own on the
// screen and time one call on it.
struct Screen {
    Screen()
    {
        if (!bench_screen::OpenToolkitScreen("qzbench-dialogs-XXXXXX"))
            return;
        CWindow::InitClass();
        gpTimer = new CQZTimer(15);
        gpSettings = new CSettings;
        gpDisplayList = new CDisplayList;
        gpInterface = new CInterface;
        gpGame = new CQZGame;
        session = std::make_unique<CDirectPlay>();
        CNetwork::pDP = session.get();
        session->_bConnected = true;
        session->_nPlayers = 8;
        for (int row = 0; row < 8; ++row) {
            // Row 0 gets id 100 and country 5, row 7 gets id 107 and country 12, so no two players
            // share either.
            session->_Players[row].dpid = Windows::DPID(100 + row);
            session->_Players[row].name = "Player " + std::to_string(row);
            session->_Players[row].country = 5 + row;
            session->_Players[row].booted = true;
        }
        // Set last, so that a set-up that stopped early is never taken for a ready one.
        ready = true;
    }
    bool ready = false;
    std::unique_ptr<CDirectPlay> session;
};

void ChatTickWithTwentyLines(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    CChatShowText shown;
    for (int i = 0; i < 20; ++i) {
        CQZChatEvent line("a line of chat between the players", 1 + i % 7, ALLID);
        line._nOriginPlayer = 1 + i % 7;
        shown.Update(&line);
    }
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(shown.Update(&tick));
}
BENCHMARK(ChatTickWithTwentyLines);

void LagCheckOfEightPlayers(benchmark::State& state)
{
    Screen& screen = bench_screen::Kept<Screen>();
    int now = 0;
    for (auto _ : state) {
        // Lag goes back to zero before each check, so that none carries over from the pass before;
        // row 0 is left alone.
        for (int row = 1; row < 8; ++row)
            screen.session->_Players[row].lag = 0;
        benchmark::DoNotOptimize(CNetwork::CheckLag(now, now + 1));
        ++now;
    }
}
BENCHMARK(LagCheckOfEightPlayers);

void MenuDraw(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    COptMain menu;
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.Draw(0));
}
BENCHMARK(MenuDraw)->Unit(benchmark::kMicrosecond);

void SettingsDraw(benchmark::State& state)
{
    if (bench_screen::Ready<Screen>(state, "no video") == nullptr)
        return;
    COptMain menu;
    // The dialog is opened by setting the menu's own fields, with no click to route, and is given
    // the menu's background.
    menu._pSettings = new CGameSettings(menu._pBackground);
    menu._bSettingsOpen = true;
    menu._pSettings->_pRowAt[5]->_bClicked = true; // the music slider shown
    for (auto _ : state)
        benchmark::DoNotOptimize(menu.Draw(0));
}
BENCHMARK(SettingsDraw)->Unit(benchmark::kMicrosecond);

} // namespace
