// Two programs on 127.0.0.1 over the real transport, the host in a child process: the client
// orders its own army four provinces away and the host's army too. Each machine notes where and
// from which day its armies stand; the host's notes are compared with the client's.
#include "country/country.h"
#include "engine/global.h"
#include "engine/server.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/loopback_game.h"
#include "platform/dplay/direct_play_imp4.h"
#include "support/province_records.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Windows;

constexpr int kDays = 21;
constexpr int kHostCountry = 1;
constexpr int kClientCountry = 2;

// An army that notes each province it enters, with the day of the machine and the day the
// host gave the step.
class CTrackedArmy : public CQZLandUnit {
public:
    float GetMovementSpeed(CProvince&) override { return 0.5f; } // two days a province
    void SetInProvince(int province) override
    {
        CQZLandUnit::SetInProvince(province);
        if (gpTimer != nullptr)
            notes.push_back(std::to_string(province) + " on " + Text(gpTimer->_Date));
    }
    static std::string Text(const CDate& date)
    {
        return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
               std::to_string(date.year);
    }
    std::vector<std::string> notes;
};

struct Machine : loopback::Machine {
    bool ordered = false;
    int days = 0;
    std::unique_ptr<test_support::ProvinceRecords> records;
    std::vector<std::unique_ptr<CQZCountry>> countries;
    CTrackedArmy* ours = nullptr;   // the client's army
    CTrackedArmy* theirs = nullptr; // the host's army
};
std::unique_ptr<Machine> gMachine;
Machine& M()
{
    return *gMachine;
}

// The same world on both machines: eight land provinces in a row, the host's country and the
// client's, an army of each.
void BuildGame()
{
    CDirectPlay* session = CNetwork::pDP;
    session->_Players[0].country = kHostCountry;
    session->_Players[1].country = kClientCountry;
    loopback::BeginGame();
    M().records = std::make_unique<test_support::ProvinceRecords>();
    for (double& cost : CTerrain::TopologyMoveCost)
        cost = 1.0 / 15;
    for (double& cost : CTerrain::VegetationMoveCost)
        cost = 0;
    for (int n : {kHostCountry, kClientCountry}) {
        M().countries.push_back(std::make_unique<CQZCountry>(n));
        CQZCountry::_pCountry[n] = M().countries.back().get();
        M().countries.back()
            ->GetRelation(n == kHostCountry ? kClientCountry : kHostCountry)
            ._bAtWar = false;
    }
    for (int p = 1; p <= 8; ++p) {
        CProvince& province = (*M().records)[p];
        province._nTopology = 3;
        province._nVegetation = 4;
        province._nArea = 1;
        province._UnitPoint = CPoint(p * 256, 0);
        province.SetOwner(p <= 5 ? kClientCountry : kHostCountry);
        province.InitController(p <= 5 ? kClientCountry : kHostCountry);
    }
    for (int p = 1; p <= 8; ++p) {
        std::vector<Adjacent> entries;
        if (p > 1)
            entries.push_back({p - 1, 0, 0});
        if (p < 8)
            entries.push_back({p + 1, 0, 0});
        CProvince& province = (*M().records)[p];
        const int count = static_cast<int>(entries.size());
        province.SetNeighborTable(std::make_unique<Adjacent[]>(static_cast<size_t>(count)), count,
                                  count);
        for (int e = 0; e < count; ++e)
            province.SetNeighbor(e, entries[static_cast<size_t>(e)]);
    }
    gpServer = new CQZServer;
    gGlobal._pUnitServer = new CQZUnitServer;
    auto make = [](int owner, int province, unsigned long number) {
        auto* army = new CTrackedArmy;
        army->Create(DynamicID(CQZID{kLandUnitKind, number}));
        army->_nOwner = owner;
        auto* division = new CLandDivision;
        division->_pUnit = army;
        army->_Divisions.Append(division);
        army->SetInProvince(province);
        army->notes.clear();
        CQZCountry::_pCountry[owner]->_UnitList.Append(army);
        return army;
    };
    M().ours = make(kClientCountry, 1, 1);
    M().theirs = make(kHostCountry, 8, 2);
    loopback::GameBuilt(M());
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    return loopback::StartOnceBothAreIn(event, M(), BuildGame);
}

CQZReturnType Game(CQZEvent* event)
{
    if (loopback::TakeGameStart(event, M()))
        return kNotHandled;
    switch (event->GetType()) {
    case CQZEVT_TIMER_DAY:
        ++M().days;
        // The client's player orders both armies on the first day.
        if (!M().host && !M().ordered) {
            M().ordered = true;
            CQZUnitList mine;
            mine.Append(M().ours);
            mine.AddMovementTo(5, CDate(), true);
            CQZUnitList other;
            other.Append(M().theirs);
            other.AddMovementTo(6, CDate(), true);
        }
        break;
    default:
        break;
    }
    return kNotHandled;
}

void Frame(CNetwork& facade)
{
    // The host's clock waits after the first day until the client's order has come.
    const bool waiting =
        M().started && M().daysSent >= 1 && M().ours->_Path.IsEmpty() && M().ours->_nLocation == 1;
    loopback::Frame(facade, M(), kDays, 1, waiting);
}

void Prepare(bool host, const std::filesystem::path& folder)
{
    loopback::EnterFolder(folder);
    loopback::WriteSample();
    gMachine = std::make_unique<Machine>();
    M().host = host;
    loopback::Listen(FrontEnd, Game, 4343);
}

bool RunFrames(CNetwork& facade, bool (*done)(), std::chrono::seconds limit)
{
    return test_support::RunFramesUntil([&] { Frame(facade); }, done, limit);
}

// What one machine saw: the client's army's provinces and days, its last arrival date, and
// where the host's army stands.
std::vector<std::string> Seen()
{
    std::vector<std::string> seen = M().ours->notes;
    seen.push_back("arrival " + CTrackedArmy::Text(M().ours->_ArrivalDate));
    seen.push_back("host's army at " + std::to_string(M().theirs->_nLocation) + " with " +
                   std::to_string(M().theirs->_Path.GetSize()) + " steps, task " +
                   std::to_string(M().theirs->_nTask));
    return seen;
}

void Cleanup()
{
    gEventScheduler.Erase();
    M().countries.clear();
    delete gGlobal._pUnitServer;
    gGlobal._pUnitServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    M().records.reset();
}

int RunHost(const std::filesystem::path& folder, int readyPipe)
{
    Prepare(true, folder);
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    if (!RunFrames(
            facade, [] { return M().daysSent == kDays && M().days == kDays; }, 40s))
        return 12;
    loopback::WriteLines("../host_seen.txt", Seen());
    RunFrames(
        facade, [] { return false; }, 2s);
    facade.ShutDown();
    Cleanup();
    return 0;
}

TEST(NetMoveOrders, AClientsOrderMarchesAlikeOnBothMachines)
{
    const std::filesystem::path root = loopback::OpenLoopback("MoveOrders", "move_loopback");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root / "host", ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(RunFrames(
        facade, [] { return M().days == kDays; }, 40s));

    ASSERT_NO_FATAL_FAILURE(loopback::ExpectHostEndsWell(child, [&] { Frame(facade); }));

    const std::vector<std::string> mine = Seen();
    EXPECT_EQ(loopback::ReadLines(root / "host_seen.txt"), mine);
    // Four provinces, two days each, from the first day's order; the host's army stays put.
    EXPECT_EQ(M().ours->notes.size(), 4u);
    EXPECT_EQ(M().ours->_nLocation, 5);
    EXPECT_EQ(mine.back(), "host's army at 8 with 0 steps, task 0");

    facade.ShutDown();
    Cleanup();
    loopback::LeaveLoopback(root);
}

} // namespace
