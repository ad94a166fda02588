// A client's orders for its leaders and divisions on two programs on 127.0.0.1 over the real
// transport: the host in a child process plays England, the client in this one France, in the
// generated sample. France's player names a division as its sheet does, asks for a new leader
// and dismisses him once he waits idle, as the leader window does. Each order runs once, where
// the host puts it among its days: nothing of it on the client within the frame that gave it,
// and every day's save alike on both machines.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "game/game_test_util.h"
#include "game/sample_two_machines.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "support/two_machine_game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace game_test;

namespace {

using namespace std::chrono_literals;
using two_machines::Id;
using two_machines::kSample;
using two_machines::kSampleName;
using two_machines::Tag;

constexpr int kSeed = 53;
// The name and the new leader are asked for on this day; the idle leader is dismissed on the
// first frame that finds him, and the days after let the host's copies come back.
constexpr int kOrderDay = 2;
constexpr int kDays = 16;
constexpr char kNewName[] = "Garde Nouvelle";

struct Machine : two_machines::Machine {
    bool named = false;
    std::string division; // the named division's identity
    std::string leader;   // the dismissed leader's
    // France's leaders and the division's name as the client held them before each order and
    // once the frame that gave it had ended.
    std::string beforeName, nameAtOnce, beforeDismissal, dismissalAtOnce;
    // The saves of each day from the order day on, as the day before left the world.
    std::map<int, std::string> saves;
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

void BuildGame()
{
    two_machines::BuildGame(M(), kSample, kSeed);
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    return two_machines::TakeTheHostsGame(event, M(), BuildGame);
}

CQZReturnType Game(CQZEvent* event)
{
    if (two_machines::TakeGameStart(event, M()))
        return kNotHandled;
    if (event->GetType() == CQZEVT_TIMER_DAY) {
        // On each machine everything of the day before came before the next day's date.
        if (M().built && M().days >= kOrderDay && M().days <= kDays)
            M().saves[M().days] =
                test_support::LockedSave("scenarios\\save games\\client_leader.qzg");
        ++M().days;
    }
    return kNotHandled;
}

CQZCountry* France()
{
    return CQZCountry::_pCountry[Tag("FRA")];
}

CDivision* FirstDivision()
{
    CQZCountry* france = France();
    if (france == nullptr)
        return nullptr;
    for (CQZUnit* unit : france->_UnitList)
        if (unit != nullptr && !unit->_Divisions.IsEmpty())
            return *unit->_Divisions.begin();
    return nullptr;
}

// France's leaders, one a line, with what each commands.
std::string Leaders()
{
    const CQZCountry* france = France();
    if (france == nullptr)
        return "no France\n";
    std::ostringstream out;
    for (const auto& leader : france->_Leaders)
        out << "leader " << Id(leader->GetID()) << " unit "
            << (leader->_pUnit != nullptr ? Id(leader->_pUnit->GetID()) : "-") << "\n";
    for (const CQZUnit* unit : france->_UnitList)
        if (unit->_pCommander != nullptr)
            out << "commander " << Id(unit->_pCommander->GetID()) << " of " << Id(unit->GetID())
                << "\n";
    return out.str();
}

std::string DivisionName()
{
    const CDivision* division = FirstDivision();
    return division != nullptr ? std::string(division->GetName()) : "no division";
}

CQZLeader* IdleLeader()
{
    CQZCountry* france = France();
    if (france == nullptr)
        return nullptr;
    for (const auto& leader : france->_Leaders)
        if (leader->_pUnit == nullptr)
            return leader.get();
    return nullptr;
}

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    CQZCountry* france = France();
    const bool naming = !M().host && !M().named && M().days >= kOrderDay && france != nullptr;
    if (naming) {
        M().named = true;
        M().beforeName = DivisionName();
        if (const CDivision* division = FirstDivision()) {
            M().division = Id(division->GetID());
            france->NameDivision(division, kNewName);
        }
        france->CreateLeader(false);
    }
    CQZLeader* idle =
        !M().host && M().named && !naming && M().leader.empty() ? IdleLeader() : nullptr;
    if (idle != nullptr) {
        M().leader = Id(idle->GetID());
        M().beforeDismissal = Leaders();
        france->DismissLeader(idle);
    }
    two_machines::SendDayAndEnd(M(), M().daysSent < kDays + 1);
    // No answer of the host's can have come within the frame.
    if (naming)
        M().nameAtOnce = DivisionName();
    if (idle != nullptr)
        M().dismissalAtOnce = Leaders();
}

void Prepare(bool host)
{
    two_machines::ResetMachine();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    static CGameView view;
    two_machines::Listen(host, FrontEnd, Game, &view, 4848);
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kSampleName, kSeed, BuildGame))
        return failed;
    if (!test_support::RunFramesUntil(
            frame, [] { return M().days == kDays + 1; }, 150s))
        return 13;
    two_machines::LetTheLastDayIn(frame);
    std::ofstream(root / "host.txt", std::ios::binary) << Leaders() << DivisionName() << "\n";
    for (const auto& [day, save] : M().saves)
        std::ofstream(root / ("host_save_" + std::to_string(day) + ".qzg"), std::ios::binary)
            << save;
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

TEST(ClientLeaderAndDivisionTwoMachines, ANameAndADismissalRunOnceWhereTheHostPutsThem)
{
    const std::filesystem::path root =
        two_machines::OpenLoopback("ClientLeader", "client_leader_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 200);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(test_support::RunFramesUntil(
        frame, [] { return M().days == kDays + 1; }, 180s));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 5000));

    // Both orders were given, and nothing of either ran on the client before the host sent it
    // back.
    ASSERT_FALSE(M().division.empty());
    ASSERT_FALSE(M().leader.empty()) << "no idle leader came\n" << Leaders();
    EXPECT_EQ(M().nameAtOnce, M().beforeName);
    EXPECT_EQ(M().dismissalAtOnce, M().beforeDismissal);
    // Then both machines hold the new name and no longer the leader.
    const std::string ours = Leaders() + DivisionName() + "\n";
    EXPECT_EQ(script_test::ReadFile((root / "host.txt").string()), ours);
    EXPECT_EQ(DivisionName(), kNewName);
    EXPECT_EQ(ours.find(M().leader), std::string::npos) << ours;
    // Every day's save is the same on both machines.
    ASSERT_FALSE(M().saves.empty());
    for (const auto& [day, save] : M().saves) {
        const std::filesystem::path host = root / ("host_save_" + std::to_string(day) + ".qzg");
        ASSERT_TRUE(std::filesystem::exists(host)) << day;
        EXPECT_TRUE(script_test::ReadFile(host.string()) == save)
            << "the saves of day " << day << " differ";
    }

    two_machines::EndClient(facade);
    std::filesystem::remove_all(root);
}

} // namespace
