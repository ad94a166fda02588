// Two real programs and the lobby service of tests/support on 127.0.0.1: both open the online
// lobby and join channel MAIN; the first hosts, the second finds the game in its list and
// joins it; both reach their lobby pages, the host starts and both build the game, and the
// channel server has heard the host's launch.

#include "road.h"

#include "lobby/rpc.h"

#include "support/free_port.h"
#include "support/lobby_server.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Machine {
    fs::path root, program, data;
};

Machine MakeMachine(const fs::path& root, uint16_t server, uint16_t discovery, uint16_t lobby)
{
    fs::create_directories(root);
    Machine machine{root, road::MakeProgramFolder(root), root / "Meridane Data Files"};
    std::ofstream(machine.data / "network.cfg")
        << "SERVER_PORT " << server << "\nDISCOVERY_PORT " << discovery
        << "\nSEARCH_PORT 0\nDISCOVERY_TARGET 127.0.0.1\nLOBBY_PORT " << lobby << "\n";
    return machine;
}

// Page 13's places.
constexpr int kOnlineLobbyX = 512, kOnlineLobbyY = 300;
constexpr int kChannelsX = 731, kChannelsY = 140;
constexpr int kMainX = 600, kMainY = 176;
constexpr int kHostX = 800, kHostY = 606;
constexpr int kJoinX = 800, kJoinY = 646;
constexpr int kFirstGameX = 795, kFirstGameY = 157;
constexpr int kShieldY = 30;
int ShieldX(int index)
{
    return 296 + 64 * index + 8;
}

// Where the pointer rests between steps: over the chat, which takes no move.
constexpr int kRestX = 300, kRestY = 450;

// The way into channel MAIN from the main menu: the name typed, the online lobby, its channels
// once the drop-down lists them ("channels"), MAIN; the lines after wait until both players are
// in the channel (the marker) and its page is drawn ("main").
void IntoMain(road::Timeline& script, const std::string& name, const fs::path& inMain)
{
    const std::string rest = "move " + std::to_string(kRestX) + " " + std::to_string(kRestY);
    script.Frame("menu");
    script.Key("m");
    script.Type(name, 6);
    script.Click(kOnlineLobbyX, kOnlineLobbyY, 300);
    script.Frame("online");
    // A box tells that the channel list has come, and takes the first event that comes two
    // seconds after it: the pointer moves until the list's line in the chat stands without it.
    script.UntilShown("told", rest);
    script.Click(kChannelsX, kChannelsY, 300);
    script.UntilShown("channels");
    script.Click(kMainX, kMainY, 300);
    script.Wait(inMain);
    // The box that says the channel was found goes with the next event.
    script.Move(kRestX, kRestY);
    script.Frame("main");
}

// One of the page's boxes stands over the page: its face, at the right of the stripe at the
// top, differs from the stripe's colour at the left.
bool ShowsABox(const road::Picture& frame)
{
    return frame.at(900, 150) == frame.at(700, 160) && frame.at(900, 150) != frame.at(400, 150);
}

// The chat says that the channel list has come: a short line, below those of the tries to get
// it, which are longer.
bool ToldTheChannels(const road::Picture& frame)
{
    for (int top = 177; top < 177 + 14 * 12; top += 14)
        if (road::Marked(frame, 80, top, 168, top + 11) > 20 &&
            road::Marked(frame, 168, top, 240, top + 11) == 0)
            return true;
    return false;
}

// The open drop-down lists the channels: MAIN's row holds text.
bool ListsTheChannels(const road::Picture& frame)
{
    return road::Colours(frame, 532, 168, 640, 182) >= 2;
}

} // namespace

TEST(OnlineLobbyRoad, TwoProgramsMeetInAChannelAndBuildTheHostedGame)
{
    CJWIdentity::TotalInit(JWCID::JWNOID);
    CRPC::TotalInit();
    lobby_test::LobbyServer server({"Main", "Other"});
    TempFolder folder;
    const fs::path root = folder.path();
    const uint16_t udp = FreeUdpPort(), discovery = FreeUdpPort();
    const Machine host = MakeMachine(root / "host", udp, discovery, server.DirectoryPort());
    const Machine client = MakeMachine(root / "client", udp, discovery, server.DirectoryPort());
    const int row = road::RowOf(host.data / "scenarios", "sample.qzg");
    ASSERT_GE(row, 0);
    const std::string startDay = road::DayAfterStart(host.data / "scenarios" / "sample.qzg", 0);
    ASSERT_FALSE(startDay.empty());

    // Each program goes on when what it needs has come: the test leaves a marker once the
    // server has heard it, or once a program's frame shows it.
    const fs::path inMain = root / "in-main", launched = root / "launched";
    road::Conductor conductor;
    conductor.When(inMain, [&] {
        // A player's greeting in the channel follows its login and its Host button's enabling.
        return server.ReceivedFrom(0, kRpcChatToServer, "Host") &&
               server.ReceivedFrom(0, kRpcChatToServer, "Guest");
    });
    conductor.When(launched, [&] { return server.ReceivedFrom(0, kRpcLaunch, "Host"); });
    for (const Machine* machine : {&host, &client}) {
        // The box comes in the pass after the line at the latest: two frames without it.
        conductor.WhenShown(
            machine->root, "told",
            [](const road::Picture& frame) {
                return ToldTheChannels(frame) && !ShowsABox(frame);
            },
            2);
        conductor.WhenShown(machine->root, "channels", ListsTheChannels);
    }
    conductor.WhenShown(client.root, "listed", [&](const road::Picture& frame) {
        const road::Picture main = road::ReadPpm(client.root / "main.ppm");
        return main.width > 0 && road::Differing(main, frame, 788, 150, 990, 175) > 20;
    });
    conductor.WhenShown(client.root, "shields", road::ShowsLobbyShields);
    {
        std::ofstream out(host.root / "script.txt");
        road::Timeline script(out, host.root);
        IntoMain(script, "Host", inMain);
        // Hosting waits until the client's page without the game is drawn.
        script.Wait(client.root / "main.ppm");
        script.Click(kHostX, kHostY, 300);
        script.Frame("hosting");
        script.Click(40, 110 + 14 * row + 6, 300);
        script.Frame("chosen");
        script.Click(ShieldX(0), kShieldY, 300);
        script.Frame("picked");
        script.Wait(client.root / "picked.ppm");
        script.StartUntilBuilt(startDay);
        script.Frame("game");
        // Leaving would put its news on the client's screen.
        script.Wait(client.root / "game.ppm");
        script.Wait(launched);
        script.Close();
    }
    {
        std::ofstream out(client.root / "script.txt");
        road::Timeline script(out, client.root);
        IntoMain(script, "Guest", inMain);
        script.UntilShown("listed");
        script.Click(kFirstGameX, kFirstGameY, 300);
        script.Frame("selected");
        script.Click(kJoinX, kJoinY, 300);
        script.Frame("joined");
        // The host's choice of scenario reaches the lobby when it comes.
        script.UntilShown("shields");
        script.Click(ShieldX(1), kShieldY, 300);
        script.Frame("picked");
        script.UntilDay(startDay);
        script.Frame("game");
        script.Close();
    }

    auto start = [](const Machine& machine) {
        return road::Spawn({machine.program.string()},
                           {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                            "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                           machine.root / "stdout.txt");
    };
    // A guard against a hang: the road takes 20 s on a quiet machine, three minutes with every
    // core busy.
    constexpr int kHangSeconds = 850;
    const std::vector<int> statuses = conductor.Run({start(host), start(client)}, kHangSeconds);
    EXPECT_NE(statuses[0], -1) << "the host did not close";
    EXPECT_NE(statuses[1], -1) << "the client did not close";

    if (const char* keep = std::getenv("QZ_ONLINE_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        for (const Machine* machine : {&host, &client}) {
            const fs::path target = fs::path(keep) / machine->root.filename();
            fs::create_directories(target);
            for (const auto& entry : fs::directory_iterator(machine->root))
                if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
    }

    // The client's list showed the host's game before it joined: its row is drawn.
    const road::Picture online = road::ReadPpm(client.root / "main.ppm");
    const road::Picture listed = road::ReadPpm(client.root / "listed.ppm");
    ASSERT_GT(listed.width, 0);
    EXPECT_GT(road::Differing(online, listed, 788, 150, 990, 175), 20) << "the game's row";
    EXPECT_EQ(server.Received(0, kRpcLogin), 2);
    EXPECT_EQ(server.Received(0, kRpcHost), 1);
    EXPECT_EQ(server.Received(0, kRpcJoin), 1);
    EXPECT_TRUE(server.ReceivedFrom(0, kRpcLaunch, "Host")) << "the host's launch";

    // Both built the game: the map and the same top bar instead of the front end.
    const road::Picture hostGameFrame = road::ReadPpm(host.root / "game.ppm");
    const road::Picture clientGameFrame = road::ReadPpm(client.root / "game.ppm");
    const road::Picture hostLobby = road::ReadPpm(host.root / "picked.ppm");
    ASSERT_GT(hostGameFrame.width, 0);
    ASSERT_GT(clientGameFrame.width, 0);
    EXPECT_GT(road::Colours(hostGameFrame, 0, 100, 600, 600), 8) << "the map";
    EXPECT_EQ(road::Differing(hostGameFrame, clientGameFrame, 560, 14, 710, 40), 0)
        << "the top bar's date is the same on both";
    EXPECT_GT(road::Differing(hostGameFrame, hostLobby, 560, 14, 710, 40), 100)
        << "the lobby's shields gave way to the top bar";
}
