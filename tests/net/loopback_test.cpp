// Two programs on 127.0.0.1 over the real transport: the host in a child process, the client in
// this one, each in a folder of its own. A small driver plays the lobby pages: the client lacks
// the scenario, gets it from the host, both start a game from the host's seed, hand-shake and
// advance 60 days in step. A third machine cannot join once the game has started.
#include "engine/date.h"
#include "engine/file.h"
#include "net/file_transfer.h"
#include "net/loopback_game.h"
#include "platform/dplay/direct_play_imp4.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace Windows;

constexpr int kDays = 60;
const char* const kScenario = "scenarios\\sample";

// Host and client each build the same text in memory, so the client can check its copy without
// reading the host's folder. The 3000 lines come to 76890 bytes, far more than one chunk.
std::string ScenarioBytes()
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += "province = { id = " + std::to_string(i) + " }\r\n";
    return bytes;
}

// What the driver of one machine knows and has seen.
struct Lobby : loopback::Machine {
    // Owned here: created when the client asks, deleted at the lobby refresh that finds the
    // transfer complete, and null outside that time.
    CFrontFileHost* sending = nullptr;
    CFrontFileClient receiving;
    // Stays true once the file is out. It opens the way to the game start and makes the host
    // ignore late requests.
    bool transferred = false;
    bool announcedAgain = false;
    int gameStarted = 0; // 73s seen
    int chunks = 0;
    int maxChunk = 0;
    // Chosen by the host before its first frame; the client takes it from the scenario
    // announcement.
    int seed = 0;
    // One entry for each day event this machine saw, later compared between the two machines.
    std::vector<std::string> days;
};
// Held by pointer so that Prepare can make a new state after the game reset. TheLobby must not be
// called before that.
std::unique_ptr<Lobby> gLobbyState;
Lobby& TheLobby()
{
    return *gLobbyState;
}

// Size and checksum of a scenario as event 2 counts them.
bool Matches(const CQZSetScenarioEventData& announced)
{
    FILE* file = fopen_fixed((std::string(announced.fileName) + ".qzg").c_str(), "rb");
    // A missing file counts as no match, which is what makes the client ask for the transfer.
    if (file == nullptr)
        return false;
    int32_t size = 0;
    // The sum starts from the seed, so the same file announced with another seed has another
    // checksum.
    uint32_t checksum = static_cast<uint32_t>(announced.randomSeed);
    int byte;
    while ((byte = std::fgetc(file)) != EOF) {
        // Bytes count as signed: 0x41 adds 65, while 0xFF takes 1 away. Summing them unsigned
        // would differ from the announced value for bytes of 0x80 and above.
        checksum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(byte)));
        ++size;
    }
    std::fclose(file);
    return size == announced.value152 && static_cast<int32_t>(checksum) == announced.checksum;
}

// BeginGame makes the timer and the client object before GameBuilt sets `started`, because from
// then on each frame checks for the players.
void BuildGame()
{
    loopback::BeginGame();
    loopback::GameBuilt(TheLobby());
}

// The lobby pages' part.
CQZReturnType FrontEnd(CQZEvent* event)
{
    CDirectPlay* session = CNetwork::pDP;
    switch (event->GetType()) {
    case CQZEVT_LOBBY_REFRESH:
        if (!TheLobby().host)
            break;
        // The sender is watched here, not where the acknowledgements arrive: it is done when the
        // bytes done equal the size.
        if (TheLobby().sending != nullptr &&
            TheLobby().sending->_Transfer.done == TheLobby().sending->_Transfer.size) {
            delete TheLobby().sending;
            TheLobby().sending = nullptr;
            TheLobby().transferred = true;
        }
        session->EnumPlayer();
        // Repeated at every refresh, so a client that has joined since the last one still learns
        // of the scenario.
        session->SendScenarioFile(const_cast<char*>(kScenario), TheLobby().seed);
        // The start waits for the transfer and happens once, after the announcement above, so the
        // client has the seed before it is told to begin.
        if (TheLobby().transferred && !TheLobby().announcedAgain) {
            TheLobby().announcedAgain = true;
            session->SendStartGame();
            BuildGame();
        }
        return kHandled;
    case APPMSG_SCENARIO:
        if (!TheLobby().host) {
            const auto* record = static_cast<const CQZSetScenarioEventData*>(event->GetData());
            TheLobby().seed = record->randomSeed;
            // A client whose file already matches asks for nothing. Until the file is complete,
            // each new announcement can lead to another request.
            if (!Matches(*record) && TheLobby().receiving.Choose(record->fileName))
                PostExternalEvent(new CQZIntEvent(CQZEVT_FILE_TRANSFER_REQUEST, ALLID,
                                                  CNetwork::GetLocalPlayer()));
        }
        return kHandled;
    case CQZEVT_PLAYER_DATA:
        if (!TheLobby().host)
            test_support::StorePlayerRow(event);
        return kHandled;
    case CQZEVT_FILE_TRANSFER_REQUEST:
        // Repeated requests are dropped while a transfer runs and after it has finished; otherwise
        // the file would start again from the beginning.
        if (TheLobby().host && TheLobby().sending == nullptr && !TheLobby().transferred)
            TheLobby().sending = new CFrontFileHost(
                kScenario, static_cast<const CQZIntData*>(event->GetData())->value, true);
        return kHandled;
    case CQZEVT_FILE_TRANSFER_ACK:
        // An acknowledgement that arrives after the sender was deleted is consumed without effect.
        if (TheLobby().sending != nullptr)
            TheLobby().sending->Update(event);
        return kHandled;
    case CQZEVT_FILE_TRANSFER_BEGIN:
    case CQZEVT_FILE_TRANSFER_CHUNK:
        // The chunk is counted before the receiver handles it, so the figures do not depend on
        // what the receiver makes of it.
        if (event->GetType() == CQZEVT_FILE_TRANSFER_CHUNK) {
            const int used = static_cast<const CQZPacketData*>(event->GetData())->bytesUsed;
            ++TheLobby().chunks;
            TheLobby().maxChunk = std::max(TheLobby().maxChunk, used);
        }
        TheLobby().receiving.Update(event);
        return kHandled;
    case APPMSG_LOADGAME:
        if (!TheLobby().host && !TheLobby().started)
            BuildGame();
        return kHandled;
    default:
        break;
    }
    return kNotHandled;
}

// The game's part: the interface sees what reaches every object.
CQZReturnType Game(CQZEvent* event)
{
    if (event->GetType() == CQZEVT_GAME_STARTED)
        ++TheLobby().gameStarted;
    // TakeGameStart runs for each event because it also acts on the start events; its place before
    // the test for the day event matters. Every path answers kNotHandled, so this handler does not
    // claim the events it observes.
    if (loopback::TakeGameStart(event, TheLobby()) || event->GetType() != CQZEVT_TIMER_DAY)
        return kNotHandled;
    const CDate date = static_cast<const CQZTimerEventData*>(event->GetData())->date.Get();
    TheLobby().days.push_back(std::to_string(date.day) + "." + std::to_string(date.month) + "." +
                              std::to_string(date.year));
    return kNotHandled;
}

// One frame: receive, run what arrived, send what was posted; the host's clock a week at most.
void Frame(CNetwork& facade)
{
    // At most 7 days a frame: the 60 days go out as eight steps of 7 and a last one of 4.
    loopback::Frame(facade, TheLobby(), kDays, 7);
}

// The order matters: EnterFolder resets the game and changes the working folder, then the lobby
// state is made, and Listen comes last because its handlers read that state.
void Prepare(bool host, const std::filesystem::path& folder)
{
    loopback::EnterFolder(folder);
    gLobbyState = std::make_unique<Lobby>();
    TheLobby().host = host;
    loopback::Listen(FrontEnd, Game, 4242);
}

// `done` is a plain function pointer, so the conditions passed in cannot capture and read their
// state through TheLobby.
bool RunFrames(CNetwork& facade, bool (*done)(), std::chrono::seconds limit)
{
    return test_support::RunFramesUntil([&] { Frame(facade); }, done, limit);
}

// The result tells how the host ended: 0 for success, the value from OpenSession if that failed,
// 12 when the days did not pass in time, 13 when the game start was not seen exactly once. The
// client accepts 0 alone.
int RunHost(const std::filesystem::path& folder, int readyPipe)
{
    Prepare(true, folder);
    std::ofstream(GetFixedFileName("scenarios/sample.qzg"), std::ios::binary) << ScenarioBytes();
    TheLobby().seed = 987654;
    CNetwork facade(1);
    if (const int failed = test_support::OpenSession(readyPipe))
        return failed;
    // daysSent counts what the clock posted and days what came back through Game, so the host
    // waits for both.
    if (!RunFrames(
            facade, [] { return TheLobby().daysSent == kDays && TheLobby().days.size() == kDays; },
            40s))
        return 12;
    // The working folder is the host's own, so this lands in the shared root, where the client
    // reads it.
    loopback::WriteLines("../host_days.txt", TheLobby().days);
    // Keep the session up while the client finishes and a third machine tries to join.
    RunFrames(
        facade, [] { return false; }, 3s);
    facade.ShutDown();
    return TheLobby().gameStarted == 1 ? 0 : 13;
}

TEST(NetLoopback, TwoProgramsTransferStartAndAdvanceInStep)
{
    const std::filesystem::path root = loopback::OpenLoopback("Loopback", "loopback");

    const pid_t child =
        test_support::StartHost([&](int ready) { return RunHost(root / "host", ready); });
    ASSERT_GE(child, 0);

    Prepare(false, root / "client");
    // If the client already had the file, no transfer would take place and the chunk checks below
    // would fail.
    ASSERT_FALSE(std::filesystem::exists("scenarios/sample.qzg"));
    CNetwork facade(1);
    CDirectPlay* session = CNetwork::pDP;
    ASSERT_TRUE(test_support::FindHost());
    // The found session carries the checksum that Prepare gave to Listen.
    EXPECT_EQ(session->_FoundSessions[0].dwUser1, 4242u);
    EXPECT_EQ(session->_FoundSessions[0].dwUser2, 200107u);
    const GUID instance = session->_FoundSessions[0].guidInstance;
    ASSERT_EQ(session->Join("Client", 0), 0);

    EXPECT_TRUE(RunFrames(
        facade, [] { return TheLobby().days.size() == kDays; }, 40s));
    EXPECT_EQ(session->_nPlayers, 2);
    EXPECT_EQ(session->_nLocalPlayer, 1);
    EXPECT_EQ(TheLobby().gameStarted, 1);
    // At least one chunk shows that the scenario came over the network.
    EXPECT_GT(TheLobby().chunks, 0);
    EXPECT_LE(TheLobby().maxChunk, kTransferChunk);
    EXPECT_EQ(TheLobby().seed, 987654);
    std::ifstream copy("scenarios/sample.qzg", std::ios::binary);
    std::stringstream bytes;
    bytes << copy.rdbuf();
    EXPECT_TRUE(bytes.str() == ScenarioBytes());

    // A third machine: the session no longer takes players.
    {
        // Uses the transport directly, because CNetwork::pDP still holds this process's client
        // session.
        auto* third = new Korva::IDirectPlayImp4;
        DPSESSIONDESC2 join{};
        join.dwSize = sizeof join;
        join.guidInstance = instance;
        // Either step may refuse the late machine, at opening or when creating the player. This
        // has to happen during the host's last three seconds, while its session is still up.
        HRESULT opened = third->Open(&join, DPOPEN_JOIN);
        DPID id = 0;
        DPNAME name{};
        name.dwSize = sizeof name;
        char text[] = "Late";
        name.lpszShortNameA = text;
        const bool joined =
            opened == DP_OK && third->CreatePlayer(&id, &name, nullptr, nullptr, 0, 0) == DP_OK;
        EXPECT_FALSE(joined);
        third->Release();
    }

    // The client goes on running frames while it waits for the host. The wrapper is needed because
    // a failed ASSERT inside the helper returns from the helper alone.
    ASSERT_NO_FATAL_FAILURE(loopback::ExpectHostEndsWell(child, [&] { Frame(facade); }));
    // Read after the host has ended, so the file is complete. Equal lists mean both machines saw
    // the same dates in the same order.
    EXPECT_EQ(loopback::ReadLines(root / "host_days.txt"), TheLobby().days);

    facade.ShutDown();
    loopback::LeaveLoopback(root);
}

} // namespace
