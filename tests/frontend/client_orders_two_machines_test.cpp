// A client's orders on two programs on 127.0.0.1 over the real transport: the host in a child
// process plays England, the client in this one France, in the generated sample. The host's
// lobby has listed a game saved earlier. France's player hires and dismisses workers as the
// province and factory menus do; the host serves each order as it would its own player's, and
// both machines end with the same workers and the same save.
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "frontend/frontend_scenario.h"
#include "game/game_test_util.h"
#include "game/sample_two_machines.h"
#include "game/unattended_start.h"
#include "military/leader.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "support/two_machine_game.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
using two_machines::SaveOf;
using two_machines::Tag;

constexpr int kSeed = 53;
// A game the host's player saved before: the host's lobby lists it with the rest.
constexpr char kEarlier[] = "scenarios\\save games\\client_orders_earlier.qzg";
// The orders are given on the second day; the rest let the host's answers come back.
constexpr int kOrderDay = 2;
constexpr int kDays = 8;

// Which test runs: the forces' orders, else the workers'.
bool gForces = false;

struct Machine : two_machines::Machine {
    bool ordered = false;
    std::string orders; // the client's, one a line
    // The client's forces as it held them before its orders and once the frame that gave
    // them had ended.
    std::string before, atOnce;
};
using Sample = two_machines::SampleGame<Machine, kSeed>;
Machine& M()
{
    return Sample::M();
}

CQZCountry* France()
{
    return CQZCountry::_pCountry[Tag("FRA")];
}

// The player's orders as the province and factory menus give them: a pop hired into a
// province's raw goods and the first worker of a factory dismissed. Each is noted as
// "hire|dismiss building pop".
void GiveOrders()
{
    CQZCountry* france = France();
    if (france == nullptr)
        return;
    bool hired = false;
    bool dismissed = false;
    std::ostringstream orders;
    for (const auto& state : france->_States) {
        for (CBuilding* building : state->_Factories) {
            if (dismissed || building->IsEmpty() ||
                !france->CanRemoveWorker(building, *building->Head()))
                continue;
            const CPop* pop = *building->Head();
            france->RemoveWorker(building, pop);
            orders << "dismiss " << Id(building->GetID()) << " " << Id(pop->GetID()) << "\n";
            dismissed = true;
        }
        for (const CProvince* province : *state) {
            if (hired || province->_pRGO == nullptr)
                continue;
            for (CPop* pop : province->_Pops) {
                if (!france->CanAddWorker(province->_pRGO, pop))
                    continue;
                france->AddWorker(province->_pRGO, pop);
                orders << "hire " << Id(province->_pRGO->GetID()) << " " << Id(pop->GetID())
                       << "\n";
                hired = true;
                break;
            }
        }
    }
    M().orders = orders.str();
}

// France's armies with their tasks, as both machines must hold them.
std::string Forces()
{
    std::ostringstream out;
    const CQZCountry* france = France();
    if (france == nullptr)
        return "no France\n";
    for (const CQZUnit* unit : france->_UnitList)
        out << "unit " << Id(unit->GetID()) << " task " << unit->_nTask << " " << unit->_nTaskProv
            << "\n";
    return out.str();
}

// The player's order as the map gives it: an army sent to another of France's provinces.
// Noted as "task unit province".
void GiveForcesOrders()
{
    CQZCountry* france = France();
    if (france == nullptr)
        return;
    std::ostringstream orders;
    for (CQZUnit* unit : france->_UnitList) {
        if (!unit->isLandUnit() || unit->InCombat())
            continue;
        int goal = 0;
        for (int number : france->_OwnedProvinces)
            if (goal == 0 && number != unit->_nLocation)
                goal = number;
        if (goal == 0)
            continue;
        CQZUnitList selection;
        selection.Append(unit);
        selection.AddMovementTo(goal, CDate(), true);
        orders << "task " << Id(unit->GetID()) << " " << goal << "\n";
        break;
    }
    M().orders = orders.str();
}

void Frame(CNetwork& facade)
{
    two_machines::Receive(facade, M());
    const bool ordering = !M().host && !M().ordered && M().days >= kOrderDay;
    if (ordering) {
        M().ordered = true;
        if (gForces) {
            M().before = Forces();
            GiveForcesOrders();
        } else {
            GiveOrders();
        }
    }
    two_machines::SendDayAndEnd(M(), M().daysSent < kDays);
    // No answer of the host's can have come within the frame.
    if (ordering && gForces)
        M().atOnce = Forces();
}

void Prepare(bool host)
{
    Sample::Prepare(host);
    static CGameView view;
    Sample::Listen(&view, 4646);
    // The player's own placement stays out of the way: only the orders below are given.
    gpSettings->GetRecord().autoPopsToFactories = 0;
    gpSettings->GetRecord().autoPopsToResources = 0;
}

// France's buildings with their workers, as both machines must hold them.
std::string Workers()
{
    std::ostringstream out;
    const CQZCountry* france = France();
    if (france == nullptr)
        return "no France\n";
    for (const auto& state : france->_States) {
        auto line = [&](const CBuilding& building) {
            out << "building " << Id(building.GetID());
            for (const CPop* pop : building)
                out << " " << Id(pop->GetID());
            out << "\n";
        };
        for (const CBuilding* building : state->_Factories)
            line(*building);
        for (const CProvince* province : *state)
            if (province->_pRGO != nullptr)
                line(*province->_pRGO);
    }
    return out.str();
}

// Whether the building's line in `workers` names the pop.
bool Works(const std::string& workers, const std::string& building, const std::string& pop)
{
    std::istringstream in(workers);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word, id;
        words >> word >> id;
        if (id != building)
            continue;
        for (std::string worker; words >> worker;)
            if (worker == pop)
                return true;
    }
    return false;
}

int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare(true);
    // The lobby's list reads the header of every game it shows.
    std::string name, message;
    if (!gForces &&
        !CFrontendScenario::ReadsAsGame(GetFixedFileName(kEarlier).c_str(), name, message))
        return 14;
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    auto frame = [&facade] { Frame(facade); };
    if (const int failed = two_machines::StartTheGame(frame, kSampleName, kSeed, Sample::BuildGame))
        return failed;
    if (!test_support::RunFramesUntil(
            frame, [] { return M().days == kDays; }, 120s))
        return 13;
    two_machines::LetTheLastDayIn(frame);
    std::ofstream(root / "host.txt", std::ios::binary) << (gForces ? Forces() : Workers());
    std::ofstream(root / "host_save.qzg", std::ios::binary) << SaveOf("client_orders.qzg");
    facade.ShutDown();
    test_support::EndMachine();
    return 0;
}

// A few days of the sample on this machine alone, saved where the host's lobby lists games.
void SaveAnEarlierGame()
{
    ResetOnTheManualClock();
    ASSERT_NO_FATAL_FAILURE(StartUnattendedGame(kSample, 5));
    for (int day = 0; day < 3; ++day)
        PlayDay();
    ASSERT_TRUE(gpGame->SaveAs(kEarlier));
    test_support::EndMachine();
}

TEST(ClientOrdersTwoMachines, TheHostServesTheClientsWorkerOrdersAndBothHoldTheSameWorkers)
{
    gForces = false;
    ASSERT_NO_FATAL_FAILURE(SaveAnEarlierGame());
    const std::filesystem::path root =
        two_machines::OpenLoopback("ClientOrders", "client_orders_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 200);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(test_support::RunFramesUntil(
        frame, [] { return M().days == kDays; }, 150s));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 5000));

    const std::string ours = Workers();
    const std::string host = script_test::ReadFile((root / "host.txt").string());
    EXPECT_EQ(host, ours);
    // Both orders were given, and on both machines the hired pop works where it was hired and
    // the dismissed one no longer does.
    std::istringstream orders(M().orders);
    int count = 0;
    for (std::string order, building, pop; orders >> order >> building >> pop; ++count) {
        const bool hire = order == "hire";
        EXPECT_EQ(Works(ours, building, pop), hire) << order << " " << pop << "\n" << ours;
        EXPECT_EQ(Works(host, building, pop), hire) << order << " " << pop << "\n" << host;
    }
    EXPECT_EQ(count, 2) << M().orders;
    const std::string save = SaveOf("client_orders.qzg");
    ASSERT_FALSE(save.empty());
    EXPECT_TRUE(script_test::ReadFile((root / "host_save.qzg").string()) == save)
        << "the saves differ";

    two_machines::EndClient(facade);
    std::filesystem::remove(GetFixedFileName(kEarlier));
    std::filesystem::remove_all(root);
}

// The move order's task is the player's decision: the client only sends it, the host runs it
// where it comes among its days and sends it on, and the client runs it when it comes back, so
// both machines take it at the same point of the same day.
TEST(ClientOrdersTwoMachines, TheClientsMoveOrderRunsOnceWhereTheHostPutsIt)
{
    gForces = true;
    const std::filesystem::path root =
        two_machines::OpenLoopback("ClientForces", "client_forces_two_machines");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root, ready); }, 200);
    ASSERT_GE(child, 0);

    Prepare(false);
    CNetwork facade(1);
    auto frame = [&facade] { Frame(facade); };
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(test_support::RunFramesUntil(
        frame, [] { return M().days == kDays; }, 150s));
    ASSERT_NO_FATAL_FAILURE(two_machines::ExpectHostEndsWell(child, frame, 5000));

    const std::string ours = Forces();
    EXPECT_EQ(script_test::ReadFile((root / "host.txt").string()), ours);
    // Nothing of the order ran on the client before the host sent it back; then the unit
    // took the task's province on both machines.
    EXPECT_EQ(M().atOnce, M().before);
    std::istringstream orders(M().orders);
    std::string order, unit, goal;
    ASSERT_TRUE(orders >> order >> unit >> goal) << M().orders;
    std::istringstream lines(ours);
    bool found = false;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("unit " + unit + " task ", 0) == 0) {
            found = true;
            EXPECT_EQ(line.substr(line.rfind(' ') + 1), goal) << line;
        }
    EXPECT_TRUE(found) << ours;
    const std::string save = SaveOf("client_orders.qzg");
    ASSERT_FALSE(save.empty());
    EXPECT_TRUE(script_test::ReadFile((root / "host_save.qzg").string()) == save)
        << "the saves differ";

    two_machines::EndClient(facade);
    std::filesystem::remove_all(root);
}

} // namespace
