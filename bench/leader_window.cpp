// The leader window's list of 200 leaders, generals and admirals with names that repeat but for
// case: its refresh, and one update with the row check that decides on it.
#include "headless_screen.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/timer.h"
#include "events/input_event.h"
#include "infowin/leader_window.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "mapscreen/player_view.h"
#include "military/leader.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/interface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// One World, made on first use, gives the player 200 leaders and then opens the leader window, on
// which both benchmarks time a single call. The leaders must exist before the window opens,
// because ready is judged by the list it then holds. If the list does not have all 200, both
// benchmarks are skipped.
constexpr int kPlayer = 5;
constexpr int kLeaders = 200;

struct World {
    World()
    {
        if (!bench_screen::OpenMapWorld(kPlayer))
            return;
        player = bench_screen::MakePlayer(kPlayer);
        const char* const names[] = {"Arthur Vane", "ARTHUR VANE", "Bertram Cole", "Cecil Ward",
                                     "cecil ward",  "Dorian Hale", "Edmund Roe"};
        for (int i = 0; i < kLeaders; ++i) {
            auto* leader = new CQZLeader;
            leader->Create(CQZID(4712, static_cast<unsigned long>(800000 + i)));
            // Seven names and thirteen numbers repeat together only after 91 leaders: 0 and 91 are
            // both "Arthur Vane 0", while 78 is "ARTHUR VANE 0", the same but for case.
            leader->SetName((std::string(names[i % 7]) + " " + std::to_string(i % 13)).c_str());
            // Every third leader is an admiral, which makes 67 admirals and 133 generals.
            leader->_nCategory = i % 3 == 0 ? kAdmiral : kGeneral;
            leader->SetPictureName(("generic" + std::to_string(i % 22)).c_str());
            leader->SetCountry(player);
            player->_Leaders.emplace_back(leader);
        }
        player->SwitchState(11, true);
        // The cast is unchecked and relies on slot 11 holding the leader window, the same number
        // as the state switched to above.
        window = static_cast<CLeaderWindow*>(player->_pWindows[11]);
        ready = window->_pLeaders->GetSize() == kLeaders;
    }
    bool ready = false;
    CQZPlayer* player = nullptr;
    CLeaderWindow* window = nullptr;
};

void LeaderListRefresh(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state, "no video or no leaders");
    if (world == nullptr)
        return;
    for (auto _ : state)
        world->window->RefreshLeaderList();
}
BENCHMARK(LeaderListRefresh)->Unit(benchmark::kMicrosecond);

void LeaderWindowUpdate(benchmark::State& state)
{
    World* world = bench_screen::Ready<World>(state, "no video or no leaders");
    if (world == nullptr)
        return;
    // One event at a fixed point serves all passes, so building it is not timed.
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 500));
    for (auto _ : state)
        benchmark::DoNotOptimize(world->window->Update(&move));
}
BENCHMARK(LeaderWindowUpdate)->Unit(benchmark::kMicrosecond);

} // namespace
