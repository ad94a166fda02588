// Two programs on 127.0.0.1 over the real transport, the host in a child process: the client
// orders its own army four provinces away and the host's army too. Each machine notes where and
// from which day its armies stand; the host's notes are compared with the client's.
#include "country/country.h"
#include "engine/date.h"
#include "engine/file.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/client.h"
#include "net/network.h"
#include "platform/dplay/direct_play_imp4.h"
#include "platform/host/clock.h"
#include "support/province_records.h"
#include "support/two_machines.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Windows;

constexpr int kDays = 21;
constexpr int kHostCountry = 1;
constexpr int kClientCountry = 2;
const char* const kScenario = "scenarios\\sample";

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

struct Machine {
    bool host = false;
    bool started = false;
    bool clockRunning = false;
    bool ordered = false;
    int daysSent = 0;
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
    CNetwork::pDP->CountryControl();
    CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(1, 0, 1836);
    gpClient = new CQZClient;
    CQZGame::_inGame = true;
    gWait = true;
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
    M().started = true;
    CNetwork::EnableCheckForPlayers();
}

CQZReturnType FrontEnd(CQZEvent* event)
{
    CDirectPlay* session = CNetwork::pDP;
    switch (event->GetType()) {
    case CQZEVT_LOBBY_REFRESH:
        if (!M().host || M().started)
            break;
        session->EnumPlayer();
        session->SendScenarioFile(const_cast<char*>(kScenario), 1234);
        if (session->_nPlayers == 2) {
            session->SendStartGame();
            BuildGame();
        }
        return kHandled;
    case CQZEVT_PLAYER_DATA:
        if (!M().host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!M().host && !M().started)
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
        CNetwork::DisableCheckForPlayers();
        if (M().host)
            PostLocalEvent(new CQZBootUpEvent(CQZEVT_PLAYER_START, CNetwork::GetLocalPlayer()));
        else
            PostGlobalEvent(new CQZBootUpEvent(CQZEVT_PLAYER_START, CNetwork::GetLocalPlayer()));
        break;
    case CQZEVT_START_GAME_TIMER:
        M().clockRunning = true;
        break;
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
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    if (M().started)
        facade.CheckForPlayers(nullptr);
    gEventScheduler.ProcessAll();
    // The host's clock waits after the first day until the client's order has come.
    const bool waiting =
        M().started && M().daysSent >= 1 && M().ours->_Path.IsEmpty() && M().ours->_nLocation == 1;
    if (M().host && M().clockRunning && M().daysSent < kDays && !waiting) {
        ++M().daysSent;
        PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
        gEventScheduler.ProcessAll();
    }
    gEventScheduler.EmptyExternalList();
}

void Prepare(bool host, const std::filesystem::path& folder)
{
    ResetGame();
    SetDataPath();
    std::filesystem::create_directories(folder / "scenarios");
    std::filesystem::current_path(folder);
    std::ofstream(GetFixedFileName("scenarios/sample.qzg"), std::ios::binary) << "sample\r\n";
    gMachine = std::make_unique<Machine>();
    M().host = host;
    gEventHolders.frontEnd = FrontEnd;
    gEventHolders.interface = Game;
    CQZGame::_Version.checksum = 4343;
    CNetwork::CreateDirectPlay();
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
    std::ofstream out("../host_seen.txt");
    for (const std::string& line : Seen())
        out << line << "\n";
    out.close();
    RunFrames(
        facade, [] { return false; }, 2s);
    facade.ShutDown();
    Cleanup();
    return 0;
}

TEST(NetMoveOrders, AClientsOrderMarchesAlikeOnBothMachines)
{
    host::clock::useReal();
    test_support::UseLoopback("MoveOrders");
    const std::filesystem::path root = test_support::FreshFolder("move_loopback");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root / "host", ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    CNetwork facade(1);
    ASSERT_TRUE(test_support::JoinHost("Client"));
    EXPECT_TRUE(RunFrames(
        facade, [] { return M().days == kDays; }, 40s));

    const int status = test_support::AwaitHost(
        child, [&] { Frame(facade); }, 300);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> mine = Seen();
    std::ifstream hostSeen(root / "host_seen.txt");
    std::vector<std::string> theirs;
    for (std::string line; std::getline(hostSeen, line);)
        theirs.push_back(line);
    EXPECT_EQ(theirs, mine);
    // Four provinces, two days each, from the first day's order; the host's army stays put.
    EXPECT_EQ(M().ours->notes.size(), 4u);
    EXPECT_EQ(M().ours->_nLocation, 5);
    EXPECT_EQ(mine.back(), "host's army at 8 with 0 steps, task 0");

    facade.ShutDown();
    Cleanup();
    std::filesystem::current_path(root.parent_path());
    test_support::RestoreNetworkSettings();
    ResetGame();
    std::filesystem::remove_all(root);
}

} // namespace
