// A year of the generated sample's computer countries on two programs on 127.0.0.1 over the
// real transport, from one seed: the host in a child process seats England, the client in this
// one France, and nobody plays either. Both machines save the game as the year's last day
// begins, before anything of it has run, and the two saves are the same, byte for byte.
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/settings.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "game_test_util.h"
#include "net/network.h"
#include "platform/host/clock.h"
#include "platform/win32/win_time.h"
#include "script/lexer.h"
#include "support/two_machine_game.h"
#include "support/two_machines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace game_test;

namespace {

using namespace std::chrono_literals;

constexpr char kSample[] = "scenarios\\sample.qzg";
constexpr char kSampleName[] = "scenarios\\sample";
constexpr int kSeed = 11;
constexpr int kDays = 360;

struct Machine {
    bool host = false;
    bool built = false;
    bool clockRunning = false;
    int daysSent = 0;
    int days = 0;
    std::string save; // as the last day began
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

CQZCountryID Tag(const char* tag)
{
    return CCountryDB::TagToID(tag);
}

void BuildGame()
{
    CNetwork::pDP->CountryControl();
    gpGame = new CQZGame(kSample, kSeed);
    gWait = true;
    M().built = true;
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_PLAYER_DATA:
        if (!M().host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!M().host && !M().built)
            BuildGame();
        return kHandled;
    default:
        break;
    }
    return kNotHandled;
}

CQZReturnType Game(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_GAME_STARTED:
        test_support::EnterPlayer(M().host);
        break;
    case CQZEVT_START_GAME_TIMER:
        M().clockRunning = true;
        break;
    case CQZEVT_TIMER_DAY:
        ++M().days;
        break;
    default:
        break;
    }
    return kNotHandled;
}

// The first to hear each of the day's timer events, before any object of the game. The host's
// decisions of a day reach a client after the client's whole day and apply there only then, so
// the two machines are alike between days, not in the middle of one.
CQZReturnType DayBegins(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_TIMER_MONTH:
    case CQZEVT_TIMER_YEAR:
    case CQZEVT_TIMER_DAY:
        if (M().days + 1 == kDays && M().save.empty())
            M().save = test_support::LockedSave("scenarios\\save games\\year_two_machines.qzg");
        break;
    default:
        break;
    }
    return kNotHandled;
}

void Frame(CNetwork& facade)
{
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    if (M().built)
        facade.CheckForPlayers(nullptr);
    gEventScheduler.ProcessAll();
    if (M().host && M().clockRunning && M().days == M().daysSent && M().daysSent < kDays) {
        ++M().daysSent;
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
    }
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

void Prepare(bool host)
{
    ResetGame();
    Windows::initPerformanceCounter();
    CLexer::InitTokens();
    gGlobal.Init();
    InitTimer(15);
    gpSettings = new CSettings;
    CQZGlobal::ClearCountryControl();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    // Each machine's own draws differ; the host's seeds reach both.
    std::srand(host ? 1234 : 5678);
    gEventHolders.frontEnd = FrontEnd;
    gEventHolders.interface = Game;
    gEventHolders.options = DayBegins;
    static CGameView view;
    SetGameView(&view);
    CQZGame::_Version.checksum = 4747;
    CNetwork::CreateDirectPlay();
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (!test_support::SeatPlayers(frame, Tag("ENG"), Tag("FRA")))
        return 12;
    CNetwork::pDP->SendScenarioFile(kSampleName, kSeed);
    CNetwork::pDP->SendStartGame();
    BuildGame();
    test_support::RunFramesUntil(
        frame, [] { return M().days >= kDays; }, 250s);
    // Whatever the last day sent comes in meanwhile.
    test_support::RunFramesUntil(
        frame, [] { return false; }, 2s);
    std::ofstream(root / "host_save.qzg", std::ios::binary) << M().save;
    facade.ShutDown();
    test_support::EndMachine();
    return M().days >= kDays ? 0 : 13;
}

TEST(YearTwoMachines, TheComputerCountriesYearSavesAlikeOnHostAndClient)
{
    host::clock::useReal();
    test_support::UseLoopback("YearTwoMachines");
    const std::filesystem::path root = test_support::FreshFolder("year_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 290);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    const int status = test_support::AwaitHost(child, frame, 260000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(M().days, kDays);

    const std::string host = script_test::ReadFile((root / "host_save.qzg").string());
    const std::string& client = M().save;
    ASSERT_FALSE(client.empty());
    ASSERT_FALSE(host.empty());
    const bool alike = host == client;
    if (!alike) {
        // Both stay in the folder for a look.
        std::ofstream(root / "client_save.qzg", std::ios::binary) << client;
        const size_t at = static_cast<size_t>(
            std::mismatch(host.begin(), host.end(), client.begin(), client.end()).first -
            host.begin());
        const size_t from = at < 200 ? 0 : at - 200;
        ADD_FAILURE() << "the saves differ from byte " << at << ":\n"
                      << host.substr(from, 300) << "\n--- client:\n"
                      << client.substr(from, 300);
    }

    facade.ShutDown();
    test_support::RestoreNetworkSettings();
    test_support::EndMachine();
    if (alike)
        std::filesystem::remove_all(root);
    else
        std::printf("both saves are in %s\n", root.c_str());
}

} // namespace
