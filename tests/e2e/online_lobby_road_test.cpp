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

class Script {
public:
    explicit Script(const fs::path& root) : root_(root), out_(root / "script.txt") {}
    void At(int ms, const std::string& line) { out_ << ms << " " << line << "\n"; }
    void Click(int ms, int x, int y)
    {
        At(ms, "move " + std::to_string(x) + " " + std::to_string(y));
        At(ms + 50, "down " + std::to_string(x) + " " + std::to_string(y));
        At(ms + 100, "up " + std::to_string(x) + " " + std::to_string(y));
    }
    int Type(int ms, const std::string& text, int erase)
    {
        for (int i = 0; i < erase; ++i, ms += 80)
            At(ms, "key 0xF728");
        for (char c : text) {
            At(ms, "key " + std::string(1, c));
            ms += 80;
        }
        return ms;
    }
    void Frame(int ms, const std::string& name)
    {
        At(ms, "frame " + (root_ / (name + ".ppm")).string());
    }

private:
    fs::path root_;
    std::ofstream out_;
};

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

// The way into channel MAIN from the main menu; answers the time after it.
int IntoMain(Script& script, const std::string& name)
{
    script.Frame(2500, "menu");
    script.At(3000, "key m");
    int ms = script.Type(5000, name, 6);
    script.Click(ms + 600, kOnlineLobbyX, kOnlineLobbyY);
    script.Frame(ms + 3500, "online");
    script.Click(ms + 4000, kChannelsX, kChannelsY);
    script.Frame(ms + 5000, "channels");
    script.Click(ms + 5500, kMainX, kMainY);
    script.Frame(ms + 8000, "main");
    return ms + 8000;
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
    {
        Script script(host.root);
        IntoMain(script, "Host");
        script.Click(18000, kHostX, kHostY);
        script.Frame(20000, "hosting");
        script.Click(28000, 40, 110 + 14 * row + 6);
        script.Frame(30000, "chosen");
        script.Click(32000, ShieldX(0), kShieldY);
        script.Frame(44000, "picked");
        script.Click(46000, 828, 738); // Start
        script.Frame(76000, "game");
        script.At(90000, "close");
    }
    {
        Script script(client.root);
        IntoMain(script, "Guest");
        script.Frame(21000, "listed");
        script.Click(22000, kFirstGameX, kFirstGameY);
        script.Frame(23000, "selected");
        script.Click(23500, kJoinX, kJoinY);
        script.Frame(27000, "joined");
        script.Click(38000, ShieldX(1), kShieldY);
        script.Frame(42000, "picked");
        script.Frame(76000, "game");
        script.At(90000, "close");
    }

    auto start = [](const Machine& machine) {
        return road::Spawn({machine.program.string()},
                           {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                            "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                           machine.root / "stdout.txt");
    };
    const pid_t hostGame = start(host);
    const pid_t clientGame = start(client);
    const int hostStatus = road::WaitFor(hostGame, 150);
    const int clientStatus = road::WaitFor(clientGame, 150);
    EXPECT_NE(hostStatus, -1) << "the host did not close";
    EXPECT_NE(clientStatus, -1) << "the client did not close";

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
