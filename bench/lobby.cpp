// The host's lobby page on the sample world, headless: one Update and one Draw with eight
// players in the session and the sample's nations shown. Start-up makes the process's one
// window, so it runs once.
#include "app/start_up.h"
#include "engine/file.h"
#include "events/input_event.h"
#include "frontend/front_end_host.h"
#include "frontend/front_end_widgets.h"
#include "frontend/new_front_end.h"
#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"
#include "platform/dplay/direct_play_lobby_imp3.h"
#include "platform/host/application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

// Starts the whole application, replaces its network session with one on a fake transport, and
// opens the host page through the front end. Mouse events then pick the sample scenario as a user
// would, and only after that are Update and Draw timed. The session has to be in place before the
// page is activated, and a set-up that falls short skips the benchmark.
void BM_HostLobbyUpdateAndDraw(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SetDataPath();
    auto* app = new host::Application;
    app->startSdl();
    WinMain(nullptr, nullptr, const_cast<char*>(""), 0);
    gFrontEnd.Deactivate();

    auto* transport = new net_test::FakeTransport;
    transport->localId = 1;
    for (Windows::DPID id = 1; id <= 8; ++id)
        transport->players.push_back({id, "Player " + std::to_string(id)});
    // The old session is deleted before its pointer is overwritten; transport is kept here to
    // reach its record of sent messages later.
    delete CNetwork::pDP;
    CNetwork::pDP = new CDirectPlay(transport, new Korva::IDirectPlayLobbyImp3);
    CNetwork::pDP->Host("Player 1", nullptr);
    CNetwork::pDP->ClearPlayers();
    gFrontEnd.Activate(7);
    auto* page = dynamic_cast<CFrontEndHost*>(gFrontEnd.GetPage());
    CQZInputEvent move(CQZEVT_MOUSEMOVE, 0, 0, CPoint(600, 300));
    for (int i = 0; i < 6; ++i)
        gFrontEnd.Update(&move);
    CFrontEndEntry* sample = nullptr;
    // The key is compared as text, not by address, and with several matches the last one wins.
    for (CNewListBoxEntry* entry : *page->_pLists[0])
        if (std::string(static_cast<CFrontEndEntry*>(entry)->GetKey()) == "sample")
            sample = static_cast<CFrontEndEntry*>(entry);
    if (sample == nullptr) {
        state.SkipWithError("no sample in the list");
        return;
    }
    for (CQZEvtType type : {CQZEVT_MOUSELBDOWN, CQZEVT_MOUSELBUP}) {
        // Press and release both land four pixels inside the entry's corner.
        CQZInputEvent click(type, 0, 0, CPoint(sample->_nX + 4, sample->_nY + 4));
        gFrontEnd.Update(&click);
    }
    if (page->_pScenario == nullptr || CNetwork::pDP->_nPlayers != 8) {
        state.SkipWithError("no scenario or not eight players");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(gFrontEnd.Update(&move));
        benchmark::DoNotOptimize(gFrontEnd.Draw(0));
        // Emptied on each pass, so that recorded messages do not pile up over the 300 iterations.
        transport->sent.clear();
    }
}
BENCHMARK(BM_HostLobbyUpdateAndDraw)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
