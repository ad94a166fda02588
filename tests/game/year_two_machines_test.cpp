// A year of the generated sample's computer countries on two programs on 127.0.0.1 over the
// real transport, from one seed: the host in a child process seats England, the client in this
// one France, and nobody plays either. Both machines save the game as the year's last day
// begins, before anything of it has run, and the two saves are the same, byte for byte.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "game_test_util.h"
#include "sample_two_machines.h"
#include "support/two_machine_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace game_test;

namespace {

using namespace std::chrono_literals;
using two_machines::kSample;
using two_machines::kSampleName;
using two_machines::Tag;

constexpr int kSeed = 11;
constexpr int kDays = 360;

struct Machine : two_machines::Machine {
    std::string save; // as the last day began
};
using Sample = two_machines::SampleGame<Machine, kSeed>;
Machine& M()
{
    return Sample::M();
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
    two_machines::Receive(facade, M());
    two_machines::SendDayAndEnd(M(), M().days == M().daysSent && M().daysSent < kDays);
}

void Prepare(bool host)
{
    Sample::Prepare(host);
    gEventHolders.options = DayBegins;
    static CGameView view;
    Sample::Listen(&view, 4747);
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kSampleName, kSeed, Sample::BuildGame))
        return failed;
    test_support::RunFramesUntil(
        frame, [] { return M().days >= kDays; }, 250s);
    two_machines::LetTheLastDayIn(frame);
    std::ofstream(root / "host_save.qzg", std::ios::binary) << M().save;
    facade.ShutDown();
    test_support::EndMachine();
    return M().days >= kDays ? 0 : 13;
}

TEST(YearTwoMachines, TheComputerCountriesYearSavesAlikeOnHostAndClient)
{
    const std::filesystem::path root =
        two_machines::OpenLoopback("YearTwoMachines", "year_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 290);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 260000));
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

    two_machines::EndClient(facade);
    if (alike)
        std::filesystem::remove_all(root);
    else
        std::printf("both saves are in %s\n", root.c_str());
}

} // namespace
