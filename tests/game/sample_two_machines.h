#pragma once

// A game of this folder's data on two programs on 127.0.0.1 over the real transport, from one
// seed: the host in a child process seats England, the client in this one France. What the tests
// that play it do alike on each machine: the state made fresh, the client taking the host's game,
// the start box, the host's days and the test's end.

#include "country/country_db.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "script/script_test_util.h"
#include "support/two_machine_game.h"
#include "support/two_machines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace two_machines {

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSampleName[] = "scenarios\\sample";

// What every machine's driver knows.
struct Machine {
    bool host = false;
    bool built = false;
    bool clockRunning = false;
    int daysSent = 0; // by the host's clock
    int days = 0;
};

inline CQZCountryID Tag(const char* tag)
{
    return CCountryDB::TagToID(tag);
}

// A fresh game state on this machine: texts, world, timer and settings, nobody's countries.
inline void ResetMachine()
{
    ResetGame();
    Windows::initPerformanceCounter();
    CLexer::InitTokens();
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
}

// The driver's handlers take the events, the view shows them and the session is made. Each
// machine's own draws differ; the host's seeds reach both.
inline void Listen(bool host, CQZReturnType (*frontEnd)(CQZEvent*),
                   CQZReturnType (*game)(CQZEvent*), CGameView* view, uint32_t checksum)
{
    std::srand(host ? 1234 : 5678);
    gEventHolders.frontEnd = frontEnd;
    gEventHolders.interface = game;
    SetGameView(view);
    CQZGame::_Version.checksum = checksum;
    CNetwork::CreateDirectPlay();
}

// The scenario built from the seed on this machine.
inline void BuildGame(Machine& machine, const char* scenario, int seed)
{
    CNetwork::pDP->CountryControl();
    gpGame = new CQZGame(scenario, seed);
    gWait = true;
    machine.built = true;
}

// The client keeps the host's player table and builds the game on the host's word.
inline CQZReturnType TakeTheHostsGame(CQZEvent* event, const Machine& machine, void (*build)())
{
    switch (event->GetType()) {
    case CQZEVT_PLAYER_DATA:
        if (!machine.host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!machine.host && !machine.built)
            build();
        return kHandled;
    default:
        return kNotHandled;
    }
}

// The start box's part: each player starts once the game is built, and the clock follows. True
// for those two events.
inline bool TakeGameStart(CQZEvent* event, Machine& machine)
{
    switch (event->GetType()) {
    case CQZEVT_GAME_STARTED:
        test_support::EnterPlayer(machine.host);
        return true;
    case CQZEVT_START_GAME_TIMER:
        machine.clockRunning = true;
        return true;
    default:
        return false;
    }
}

// One test's machine, `T` a Machine with the test's own fields, and the handlers it listens
// with: the client takes the host's game of the sample built from `Seed`, each player starts
// with the start box and the days are counted.
template <class T, int Seed>
struct SampleGame {
    static T& M() { return *machine; }

    // A fresh state and a fresh machine.
    static T& Prepare(bool host)
    {
        ResetMachine();
        machine = std::make_unique<T>();
        machine->host = host;
        return *machine;
    }

    // The handlers take the events and `view` shows them.
    static void Listen(CGameView* view, uint32_t checksum)
    {
        two_machines::Listen(machine->host, FrontEnd, Game, view, checksum);
    }

    static void BuildGame() { two_machines::BuildGame(M(), kSample, Seed); }

    static CQZReturnType FrontEnd(CQZEvent* event)
    {
        return TakeTheHostsGame(event, M(), BuildGame);
    }

    static CQZReturnType Game(CQZEvent* event)
    {
        if (!TakeGameStart(event, M()) && event->GetType() == CQZEVT_TIMER_DAY)
            ++M().days;
        return kNotHandled;
    }

private:
    static inline std::unique_ptr<T> machine;
};

// A frame's start: what came is received and run, and the built game looks for its players.
inline void Receive(CNetwork& facade, const Machine& machine)
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    if (machine.built)
        facade.CheckForPlayers(nullptr);
    gEventScheduler.ProcessAll();
}

// On the host with its clock running, while `more`: one more day. Then the frame ends: what it
// posted is run and sent.
inline void SendDayAndEnd(Machine& machine, bool more)
{
    if (machine.host && machine.clockRunning && more) {
        ++machine.daysSent;
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
    }
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// The game saved under "save games" on this machine, as read back.
inline std::string SaveOf(const char* name)
{
    const std::string file = std::string("scenarios\\save games\\") + name;
    if (gpGame == nullptr || !gpGame->SaveAs(file.c_str()))
        return "";
    return script_test::ReadFile(GetFixedFileName(file.c_str()));
}

// An identity as both machines write it down.
inline std::string Id(const CQZID& id)
{
    return std::to_string(id.type) + ":" + std::to_string(id.number);
}

// In the host: England and France seated, the scenario named and the game started. Answers 0,
// else the child's exit status for what failed.
inline int StartTheGame(const std::function<void()>& frame, const char* scenarioName, int seed,
                        void (*build)())
{
    if (!test_support::SeatPlayers(frame, Tag("ENG"), Tag("FRA")))
        return 12;
    CNetwork::pDP->SendScenarioFile(scenarioName, seed);
    CNetwork::pDP->SendStartGame();
    build();
    return 0;
}

// In the host, once its game is done: whatever the last day sent comes in meanwhile.
inline void LetTheLastDayIn(const std::function<void()>& frame)
{
    using namespace std::chrono_literals;
    test_support::RunFramesUntil(
        frame, [] { return false; }, 2s);
}

// The test's machines on 127.0.0.1 under a game name, in an empty folder of that name.
inline std::filesystem::path OpenLoopback(const char* gameName, const std::string& folder)
{
    host::clock::useReal();
    test_support::UseLoopback(gameName);
    return test_support::FreshFolder(folder);
}

// In the client: frames go on until the host has ended, at most `tries` of them; it ended by
// itself with status 0.
inline void ExpectHostEndsWell(pid_t child, const std::function<void()>& frame, int tries)
{
    const int status = test_support::AwaitHost(child, frame, tries);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The client's end: the session, the network settings and the machine's game gone.
inline void EndClient(CNetwork& facade)
{
    facade.ShutDown();
    test_support::RestoreNetworkSettings();
    test_support::EndMachine();
}

} // namespace two_machines
