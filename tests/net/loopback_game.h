#pragma once

// What the loopback games of this folder play alike: each machine's driver in a folder of its
// own, the lobby that starts once both players are in, the start-up window closed, the host's
// clock sending days, and the test's end.

#include "engine/file.h"
#include "engine/game.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "net/client.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "support/two_machine_game.h"
#include "support/two_machines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace loopback {

// What every machine's driver knows.
struct Machine {
    bool host = false;
    bool started = false; // the game is built
    bool clockRunning = false;
    int daysSent = 0; // by the host's clock
};

// The test's machines on 127.0.0.1 under a game name, in an empty folder of that name.
inline std::filesystem::path OpenLoopback(const char* gameName, const std::string& folder)
{
    host::clock::useReal();
    test_support::UseLoopback(gameName);
    return test_support::FreshFolder(folder);
}

// A fresh game state working in the machine's folder, which has an empty "scenarios".
inline void EnterFolder(const std::filesystem::path& folder)
{
    ResetGame();
    SetDataPath();
    std::filesystem::create_directories(folder / "scenarios");
    std::filesystem::current_path(folder);
}

// The scenario both machines hold alike, so that none is transferred.
inline void WriteSample()
{
    std::ofstream(GetFixedFileName("scenarios/sample.qzg"), std::ios::binary) << "sample\r\n";
}

// The driver's handlers take the events, and the session is made.
inline void Listen(CQZReturnType (*frontEnd)(CQZEvent*), CQZReturnType (*game)(CQZEvent*),
                   uint32_t checksum)
{
    gEventHolders.frontEnd = frontEnd;
    gEventHolders.interface = game;
    CQZGame::_Version.checksum = checksum;
    CNetwork::CreateDirectPlay();
}

// The game begins on this machine: the countries under the players' control, the first day
// of 1836, the client's object.
inline void BeginGame()
{
    CNetwork::pDP->CountryControl();
    CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(1, 0, 1836);
    gpClient = new CQZClient;
    CQZGame::_inGame = true;
    gWait = true;
}

// The game is built: the machine says it is ready.
inline void GameBuilt(Machine& machine)
{
    machine.started = true;
    CNetwork::EnableCheckForPlayers();
}

// The lobby of games whose scenario both machines hold: the host names it and starts once both
// players are in; the client builds the game on the host's word.
inline CQZReturnType StartOnceBothAreIn(CQZEvent* event, Machine& machine, void (*build)())
{
    CDirectPlay* session = CNetwork::pDP;
    switch (event->GetType()) {
    case CQZEVT_LOBBY_REFRESH:
        if (!machine.host || machine.started)
            break;
        session->EnumPlayer();
        session->SendScenarioFile(const_cast<char*>("scenarios\\sample"), 1234);
        if (session->_nPlayers == 2) {
            session->SendStartGame();
            build();
        }
        return kHandled;
    case CQZEVT_PLAYER_DATA:
        if (!machine.host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!machine.host && !machine.started)
            build();
        return kHandled;
    default:
        break;
    }
    return kNotHandled;
}

// The game's start as the interface sees it: the player closes the start-up window, and the
// host's clock is started. True for those two events.
inline bool TakeGameStart(CQZEvent* event, Machine& machine)
{
    switch (event->GetType()) {
    case CQZEVT_GAME_STARTED:
        CNetwork::DisableCheckForPlayers();
        test_support::EnterPlayer(machine.host);
        return true;
    case CQZEVT_START_GAME_TIMER:
        machine.clockRunning = true;
        return true;
    default:
        return false;
    }
}

// One frame: receive, run what arrived, and on the host, while its clock runs and `hold` is
// false, up to `perFrame` more of `days` days; then `then`, and what was posted is sent.
inline void Frame(CNetwork& facade, Machine& machine, int days, int perFrame, bool hold = false,
                  const std::function<void()>& then = {})
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    if (machine.started)
        facade.CheckForPlayers(nullptr);
    gEventScheduler.ProcessAll();
    if (machine.host && machine.clockRunning && machine.daysSent < days && !hold) {
        const int step = std::min(perFrame, days - machine.daysSent);
        machine.daysSent += step;
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, step));
        gEventScheduler.ProcessAll();
    }
    if (then) {
        then();
        gEventScheduler.ProcessAll();
    }
    gEventScheduler.EmptyExternalList();
}

inline void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::ofstream out(file);
    for (const std::string& line : lines)
        out << line << "\n";
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// In the client: frames go on until the host has ended; it ended by itself with status 0.
inline void ExpectHostEndsWell(pid_t child, const std::function<void()>& frame)
{
    const int status = test_support::AwaitHost(child, frame, 300);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The test's end: the folder and the network settings as before.
inline void LeaveLoopback(const std::filesystem::path& root)
{
    std::filesystem::current_path(root.parent_path());
    test_support::RestoreNetworkSettings();
    ResetGame();
    std::filesystem::remove_all(root);
}

} // namespace loopback
