// Thirty days of the generated world driven by the test: the market, the states' buildings, the
// income processes, the analysis and, on the host, the computer countries' automation through
// their commands. Two programs on 127.0.0.1 must end with the same workers, orders and stocks;
// two runs on one machine from the same seed must ask the same of the host's servers.
#include "ai/ai.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/program_state.h"
#include "engine/reset.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/event_holders.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "net/client.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "platform/dplay/dplay_settings.h"
#include "platform/host/clock.h"
#include "script/ai_prefs.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "support/automation_day.h"
#include "support/countries.h"
#include "support/economy_tables.h"
#include "support/free_port.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/investment_server.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Both tests post this many days, and the client leaves its wait only when gDays equals it
// exactly.
constexpr int kDays = 30;

// Counts the calls of Day in this process; StartGame sets it back to zero.
int gDays = 0;
// Filled by the recording server alone and emptied by StartGame, so a run's list has to be copied
// before the next game starts.
std::vector<std::string> gRequests;

// The requests that reach the host's servers, in order: code, target and record bytes.
class CRecordingServer : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // Only a host records, and an event for BASIC_SERVER is left out even though it passes
        // through here too.
        const CQZID target = event->GetTarget();
        if (target.type == kServerKind && target != BASIC_SERVER && CQZGame::IsHost()) {
            // The net copy gives the event's record as plain bytes, read before the base class
            // handles the event.
            CQZNetEvent copy(event);
            std::ostringstream line;
            // The type and target are written before std::hex is set, so they stay decimal while
            // the bytes are hexadecimal: type 286 for server 3 with bytes 1 and 255 gives
            // "286@3:1.ff.".
            line << event->GetType() << "@" << target.number << ":";
            const unsigned char* bytes = copy.GetNetData()->Record();
            for (int i = 0; i < copy.GetDataSize(); ++i)
                line << std::hex << int(bytes[i]) << ".";
            gRequests.push_back(line.str());
        }
        // Recording changes nothing in the handling: the same event goes on to the ordinary
        // server.
        return CQZServer::Update(event);
    }
};

// The day as the test drives it; the world market has run in the global state's day.
void Day(CQZEvent* event)
{
    ++gDays;
    // Each pass covers all the countries before the next begins, so no country's income is worked
    // out while another's states still wait for their update.
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        for (const auto& state : country->_States)
            state->Update(event);
    }
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country != nullptr)
            country->IncomeProcess();
    }
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        country->AnalyseEco();
        country->DetermineMode();
    }
    // A client stops here. The automation's choices must come to it from the host as events, or
    // the two programs would each decide for themselves.
    if (!CQZGame::IsHost())
        return;
    for (CQZCountry* c : CQZCountry::_pCountry) {
        if (c != nullptr && c->IsAI() && CQZCountry::IsRealCountry(c->GetNumber()))
            test_support::RunAIAutomation(*c);
    }
}

// The interface's turn in the events for all: the day runs there.
CQZReturnType DayInterface(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_TIMER_DAY)
        Day(event);
    // Day events are also reported as not handled, so this hook does not claim them.
    return kNotHandled;
}

// The generated world, read on this machine: a computer country is an AI on the host only.
void LoadWorld()
{
    test_support::InitEconomyTables();
    std::fill(std::begin(gGlobal._bGoodsAvailable), std::end(gGlobal._bGoodsAvailable), true);
    saved::Extras().Clear();
    CQZParser parser("scenarios\\sample.qzg", "r");
    parser.Parse();
    CQZOwnerArea::InitAllOwnerAreas();
    for (CQZCountry* country : CQZCountry::_pCountry) {
        if (country == nullptr)
            continue;
        country->SetMilneed();
        country->_pAI->_Colony._vSize = 1; // every one colonises
    }
}

// Builds the global objects that EndGame deletes; callers run it before LoadWorld. The recording
// server and the day hook are installed here, so both host and client use them.
void StartGame()
{
    CIdentity::TotalInit(NOID, CNetwork::GetLocalPlayer());
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1836);
    gpClient = new CQZClient;
    gpServer = new CRecordingServer;
    gGlobal._pInvestmentServer = new CQZInvestmentServer;
    gEventHolders.interface = DayInterface;
    CQZGame::_inGame = true;
    gWait = true;
    gDays = 0;
    gRequests.clear();
}

// Pending events are erased first, while the countries, provinces and servers still exist. The
// pointers are nulled after deletion, and deleting a null one does nothing, so a game that never
// made a world market ends the same way.
void EndGame()
{
    gEventScheduler.Erase();
    CQZOwnerArea::CleanupAllOwnerAreas();
    test_support::DeleteCountries();
    for (int number = 0; number < kProvinceCount; ++number)
        CProvince::GetProvince(number)->Cleanup();
    delete gGlobal._pWorldMarket;
    gGlobal._pWorldMarket = nullptr;
    delete gGlobal._pInvestmentServer;
    gGlobal._pInvestmentServer = nullptr;
    delete gpServer;
    gpServer = nullptr;
    gEventHolders.interface = nullptr;
    delete gpClient;
    gpClient = nullptr;
    delete gpTimer;
    gpTimer = nullptr;
    // The technology areas keep their identities between games: the next test starts without.
    CTechnology::Shutdown();
    for (CTechnology& group : CTechnology::_TechGroups)
        for (CTechnologyArea& area : group._Areas)
            area.Destroy();
    ResetGame();
}

// Posts a one-day step of the date and processes the queue; the day event that follows reaches Day
// through DayInterface. Nothing is sent from here: in the network game that waits for Frame.
void AdvanceOneDay()
{
    PostGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, BASIC_CLIENT, 1));
    gEventScheduler.ProcessAll();
}

// What both machines must agree on: every country's orders and stocks, every building's
// workers.
std::string Shared()
{
    // Floats print with the stream's default six significant digits, so 1234.567 becomes 1234.57
    // and smaller differences between the machines do not show.
    std::ostringstream out;
    // Pops are written in the building's own order, so the same workers in another order count as
    // a difference. Type 6 with pops 12 and 15 gives " [6 12 15]".
    auto workers = [&](const CBuilding& building) {
        out << " [" << building._nType;
        for (const CPop* pop : building)
            out << " " << pop->GetID().number;
        out << "]";
    };
    for (const CQZCountry* c : CQZCountry::_pCountry) {
        if (c == nullptr)
            continue;
        out << "country " << c->GetNumber() << " orders";
        // A minus marks a good being sold and a plus one that is not, so equal amounts in opposite
        // directions still differ.
        for (int good = 0; good < CTradeDeal::kGoods; ++good)
            out << " " << (c->_pTradeDeal->_bSell[good] ? "-" : "+")
                << c->_pTradeDeal->_vAmount[good];
        out << "\n stocks";
        for (float stock : c->_vResources)
            out << " " << stock;
        out << "\n workers";
        for (const auto& state : c->_States)
            for (const CBuilding* factory : state->_Factories)
                workers(*factory);
        for (int number : c->_OwnedProvinces) {
            const CProvince* p = CProvince::GetProvince(number);
            if (p->_pRGO != nullptr)
                workers(*p->_pRGO);
        }
        out << "\n";
    }
    return out.str();
}

std::vector<std::string> SeededRun()
{
    ResetGame();
    StartGame();
    LoadWorld();
    // Seeding after the load makes the days start from the same point of the random sequence,
    // however many numbers the loading drew.
    std::srand(2024);
    for (int day = 0; day < kDays; ++day)
        AdvanceOneDay();
    std::vector<std::string> requests = gRequests;
    EndGame();
    return requests;
}

TEST(AutomationDays, TwoSeededRunsAskTheSame)
{
    const std::vector<std::string> first = SeededRun();
    const std::vector<std::string> second = SeededRun();
    // Two empty lists would compare equal, so the first run must have asked for something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// --- host and client ---

void Frame()
{
    // Received events are queued before processing and the outgoing list is emptied last, so an
    // answer to a message can leave in the same frame.
    CNetwork::pDP->Receive();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
}

// Tests the condition before the first frame, so one already met returns true at once. The limit
// is checked between frames, and false means it ran out.
template <class Done>
bool RunFrames(Done done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The client learns the session's player table from the host.
CQZReturnType FrontEnd(CQZEvent* event)
{
    if (event->GetType() != CQZEVT_PLAYER_DATA || CNetwork::IsHost())
        return kNotHandled;
    const auto* record = static_cast<const CQZSendPlayerEventData*>(event->GetData());
    // The player row lies inside the event's record from value20 on; it is copied into a proper
    // structure before being stored.
    DPPLAYERSend row{};
    std::memcpy(&row, &record->value20, sizeof row);
    CNetwork::pDP->StorePlayerData(&row);
    return kHandled;
}

// Runs once in each process after the fork. The hook and checksum are set after ResetGame so that
// the reset cannot undo them, and both sides get the same checksum.
void Prepare()
{
    ResetGame();
    gEventHolders.frontEnd = FrontEnd;
    CQZGame::_Version.checksum = 4545;
    CNetwork::CreateDirectPlay();
}

// The result becomes the child's exit status: 10 no session, 11 the pipe write failed, 12 no
// second player within 20 seconds, 13 no sign of the client's world within 60, 0 success.
int RunHost(const std::filesystem::path& root, int readyPipe)
{
    Prepare();
    CNetwork facade(1);
    CDirectPlay* session = CNetwork::pDP;
    if (!session->Host("Host", nullptr))
        return 10;
    session->ClearPlayers();
    session->EnumPlayer();
    char ready = 1;
    // Written only once the session is open, so the client does not search before there is
    // something to find.
    if (write(readyPipe, &ready, 1) != 1)
        return 11;
    if (!RunFrames(
            [] {
                CNetwork::pDP->EnumPlayer();
                return CNetwork::pDP->_nPlayers == 2;
            },
            20s))
        return 12;
    for (int row = 0; row < 2; ++row)
        session->AddPlayer(row);
    StartGame();
    LoadWorld();
    std::srand(2024);
    // The client reads the world too before the first day goes out.
    if (!RunFrames([&] { return std::filesystem::exists(root / "client_ready"); }, 60s))
        return 13;
    for (int day = 0; day < kDays; ++day) {
        AdvanceOneDay();
        // One frame after each day sends out that day's events and takes in what the client sent.
        Frame();
    }
    // The condition is never true, so this simply runs frames for a second and a half and ignores
    // the result, letting the last traffic pass before the state is written.
    RunFrames([] { return false; }, 1500ms);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // process exits.
    std::ofstream(root / "host.txt") << Shared();
    facade.ShutDown();
    EndGame();
    return 0;
}

TEST(AutomationDays, HostAndClientEndWithTheSameWorkersOrdersAndStocks)
{
    host::clock::useReal();
    std::strcpy(gGameName, "AutomationDays");
    std::strcpy(gEnumerationTarget, "127.0.0.1");
    // Ports and directory are chosen before the fork, so both processes hold the same values; the
    // process number in the name keeps concurrent runs apart.
    gEnumerationTargetPort = FreeUdpPort();
    gServerPort = FreeUdpPort();
    gEnumerationPort = 0;
    const std::filesystem::path root =
        std::filesystem::absolute("automation_days_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A host that hangs is ended by the alarm signal after 170 seconds. _exit then keeps the
        // child from returning into the test framework it inherited.
        alarm(170);
        close(ready[0]);
        _exit(RunHost(root, ready[1]));
    }
    // With the parent's write end closed, a host that fails early makes the read return 0 instead
    // of blocking for good.
    close(ready[1]);
    char byte = 0;
    const bool hostUp = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    ASSERT_TRUE(hostUp);

    Prepare();
    CNetwork facade(1);
    CDirectPlay* session = CNetwork::pDP;
    session->_nSessions = 0;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (session->_nSessions == 0 && std::chrono::steady_clock::now() < deadline) {
        session->GetSessions();
        session->ReceiveTick();
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(session->_nSessions, 1);
    ASSERT_EQ(session->Join("Client", 0), 0);
    ASSERT_TRUE(RunFrames([] { return CNetwork::pDP->_nPlayers == 2; }, 20s));
    StartGame();
    LoadWorld();
    std::ofstream(root / "client_ready") << "ready\n";
    // The client posts no days itself; its count rises only as the host's events arrive. A failure
    // here does not leave the test, so the child is still waited for below.
    EXPECT_TRUE(RunFrames([] { return gDays == kDays; }, 120s));

    int status = 0;
    pid_t waited = 0;
    // Up to 3000 tries with 20 ms pauses give the host at least a minute to finish, while frames
    // keep taking in its last events.
    for (int i = 0; i < 3000 && waited == 0; ++i) {
        Frame();
        waited = waitpid(child, &status, WNOHANG);
        if (waited == 0)
            std::this_thread::sleep_for(20ms);
    }
    if (waited == 0) {
        // The second wait blocks until the killed child is collected; its status then fails the
        // WIFEXITED check.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    const std::string ours = Shared();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(root / "host.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(ours.empty());
    EXPECT_EQ(text.str(), ours);
    // The host's orders reached this machine: some deal is no longer the opening one.
    int ordered = 0;
    for (const CQZCountry* c : CQZCountry::_pCountry) {
        if (c == nullptr)
            continue;
        // Selling exactly 1000 adds 0; selling 999, or 1000 not marked for sale, adds 1.
        for (int good = 0; good < CTradeDeal::kGoods; ++good)
            ordered +=
                c->_pTradeDeal->_bSell[good] && c->_pTradeDeal->_vAmount[good] == 1000 ? 0 : 1;
    }
    EXPECT_GT(ordered, 0);

    facade.ShutDown();
    EndGame();
    // These globals outlive the test, so later tests in the process do not inherit the ports and
    // address used here.
    gServerPort = 25712;
    gEnumerationTargetPort = 25713;
    gEnumerationPort = 25711;
    std::strcpy(gEnumerationTarget, "255.255.255.255");
    std::filesystem::remove_all(root);
}

} // namespace
