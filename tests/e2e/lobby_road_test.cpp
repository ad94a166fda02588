// Two real programs on 127.0.0.1, headless, each in a fresh program folder with its own ports
// from "network.cfg": one hosts at TCP/IP, the other joins at the typed address with a copy of
// the sample changed by one byte, fetches the host's copy, each takes a nation, the host starts,
// and both build the same game.

#include "road.h"

#include "support/free_port.h"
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

Machine MakeMachine(const fs::path& root, uint16_t server, uint16_t discovery)
{
    fs::create_directories(root);
    Machine machine{root, road::MakeProgramFolder(root), root / "Meridane Data Files"};
    std::ofstream(machine.data / "network.cfg")
        << "SERVER_PORT " << server << "\nDISCOVERY_PORT " << discovery
        << "\nSEARCH_PORT 0\nDISCOVERY_TARGET 127.0.0.1\n";
    return machine;
}

class Script {
public:
    explicit Script(const fs::path& root) : root_(root), out_(root / "script.txt") {}
    void At(int ms, const std::string& line) { out_ << ms << " " << line << "\n"; }
    void Click(int ms, int x, int y) { road::Click(out_, ms, x, y); }
    // Deletes forward over the settings' "Player", then the text.
    int Type(int ms, const std::string& text, int erase)
    {
        for (int i = 0; i < erase; ++i, ms += 80)
            At(ms, "key 0xF728");
        for (char c : text) {
            At(ms, "key " + (c == ' ' ? std::string("32") : std::string(1, c)));
            ms += 80;
        }
        return ms;
    }
    void Frame(int ms, const std::string& name) { road::Shot(out_, ms, root_, name); }
    void Sync(int ms) { road::Sync(out_, ms); }
    void Wait(int ms, const fs::path& file) { road::Wait(out_, ms, file); }
    void UntilShown(int ms, const std::string& name) { road::UntilShown(out_, ms, root_, name); }
    // The console's save; the frame "saved" comes once it is written.
    void Save(int ms, const std::string& name)
    {
        Sync(ms);
        At(ms, "key 0xF70F");
        Sync(ms);
        ms = Type(ms + 1000, "save " + name, 0);
        At(ms + 300, "key 13");
        Frame(ms + 800, "saved");
    }
    // Until the game is built and its first day drawn.
    void UntilBuilt(int ms, const std::string& day) { road::UntilDay(out_, ms, day); }
    // Start stays disabled until every player has a nation: pressed until the game is built.
    void StartUntilBuilt(int ms, const std::string& day)
    {
        out_ << ms << " repeat 2000 until " << day
             << "\n0 move 828 738\n100 down 828 738\n150 up 828 738\nend\n";
        Sync(ms);
    }

private:
    fs::path root_;
    std::ofstream out_;
};

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name at offset 478 of "config.qz".
std::string StoredName(const fs::path& data)
{
    const std::string config = Bytes(data / "config.qz");
    return config.size() > 478 ? std::string(config.c_str() + 478) : std::string();
}

constexpr int kShieldY = 30;
int ShieldX(int index)
{
    return 296 + 64 * index + 8;
}

} // namespace

TEST(LobbyRoad, AHostAndAClientOnLoopbackPickNationsAndBuildTheSameGame)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const uint16_t server = FreeUdpPort(), discovery = FreeUdpPort();
    const Machine host = MakeMachine(root / "host", server, discovery);
    const Machine client = MakeMachine(root / "client", server, discovery);

    // The client's copy differs from the host's in one byte.
    const fs::path sample = fs::path("scenarios") / "sample.qzg";
    std::string changed = Bytes(client.data / sample);
    ASSERT_FALSE(changed.empty());
    changed.back() = changed.back() == ' ' ? '\n' : ' ';
    std::ofstream(client.data / sample, std::ios::binary) << changed;
    ASSERT_NE(Bytes(client.data / sample), Bytes(host.data / sample));

    const int row = road::RowOf(host.data / "scenarios", "sample.qzg");
    ASSERT_GE(row, 0);
    const std::string startDay = road::DayAfterStart(host.data / sample, 0);
    ASSERT_FALSE(startDay.empty());
    {
        Script script(host.root);
        script.Frame(2500, "menu");
        script.At(3000, "key m");
        script.Frame(4500, "connection");
        int ms = script.Type(5000, "Host", 6);
        script.Frame(ms + 300, "named");
        script.Click(ms + 600, 512, 340); // TCP/IP
        script.Frame(ms + 2500, "tcpip");
        script.Click(ms + 3000, 512, 260); // Host
        script.Frame(ms + 5000, "lobby");
        script.Click(ms + 5500, 40, 110 + 14 * row + 6);
        script.Frame(ms + 7500, "chosen");
        script.Click(ms + 8000, ShieldX(0), kShieldY);
        script.Frame(ms + 9000, "picked");
        script.StartUntilBuilt(ms + 10000, startDay);
        script.Frame(ms + 11000, "game");
        script.Save(ms + 12000, "lobbysave");
        // The client's game goes with the host's: it saves first.
        script.Wait(ms + 12000, client.root / "saved.ppm");
        script.At(ms + 12000, "close");
    }
    {
        Script script(client.root);
        script.Frame(2500, "menu");
        script.At(3000, "key m");
        script.Sync(3000);
        int ms = script.Type(5000, "Guest", 6);
        script.Click(ms + 600, 512, 340); // TCP/IP
        script.Frame(ms + 2500, "tcpip");
        ms = script.Type(ms + 3000, "127.0.0.1", 20);
        script.Frame(ms + 300, "address");
        // The host's session is open once its lobby has its scenario and nation.
        script.Wait(ms + 300, host.root / "picked.ppm");
        script.Click(ms + 600, 512, 300); // Join
        script.Frame(ms + 1500, "lobby");
        // The host's answer names the scenario; the copy that differs is fetched, and its
        // shields stand when it has come.
        script.UntilShown(ms + 2000, "received");
        script.Click(ms + 2500, ShieldX(1), kShieldY);
        script.Frame(ms + 4000, "picked");
        script.UntilBuilt(ms + 4500, startDay);
        script.Frame(ms + 5000, "game");
        script.Save(ms + 6000, "lobbysave");
        script.Wait(ms + 6000, host.root / "saved.ppm");
        script.At(ms + 6000, "close");
    }

    auto start = [](const Machine& machine) {
        return road::Spawn({machine.program.string()},
                           {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                            "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                           machine.root / "stdout.txt");
    };
    road::Conductor conductor;
    conductor.WhenShown(client.root, "received", road::ShowsLobbyShields);
    // A guard against a hang, many times what the road takes.
    const std::vector<int> statuses = conductor.Run({start(host), start(client)}, 850);
    EXPECT_NE(statuses[0], -1) << "the host did not close";
    EXPECT_NE(statuses[1], -1) << "the client did not close";

    // For a look at the road: its frames, outputs and saves copied out.
    if (const char* keep = std::getenv("QZ_LOBBY_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        for (const Machine* machine : {&host, &client}) {
            const fs::path target = fs::path(keep) / machine->root.filename();
            fs::create_directories(target);
            for (const auto& entry : fs::directory_iterator(machine->root))
                if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
            for (const auto& entry : fs::directory_iterator(machine->data / "scenarios"))
                if (entry.path().filename().string().rfind("lobby", 0) == 0)
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
    }

    EXPECT_EQ(StoredName(host.data), "Host");
    EXPECT_EQ(StoredName(client.data), "Guest");
    EXPECT_EQ(Bytes(client.data / sample), Bytes(host.data / sample))
        << "the client fetched the host's copy";

    // Both built the game: the map and the top bar instead of the front end.
    const road::Picture hostGameFrame = road::ReadPpm(host.root / "game.ppm");
    const road::Picture clientGameFrame = road::ReadPpm(client.root / "game.ppm");
    const road::Picture hostLobby = road::ReadPpm(host.root / "picked.ppm");
    ASSERT_GT(hostGameFrame.width, 0);
    ASSERT_GT(clientGameFrame.width, 0);
    ASSERT_GT(hostLobby.width, 0);
    EXPECT_GT(road::Colours(hostGameFrame, 0, 100, 600, 600), 8) << "the map";
    EXPECT_EQ(road::Differing(hostGameFrame, clientGameFrame, 560, 14, 710, 40), 0)
        << "the top bar's date is the same on both";
    EXPECT_GE(road::Colours(hostGameFrame, 560, 14, 710, 40), 2) << "a date is shown";
    EXPECT_GT(road::Differing(hostGameFrame, hostLobby, 560, 14, 710, 40), 100)
        << "the lobby's shields gave way to the top bar";

    // The same game on both: saves made before the clock runs are alike byte for byte.
    const std::string hostSave = Bytes(host.data / "scenarios" / "lobbysave.qzg");
    const std::string clientSave = Bytes(client.data / "scenarios" / "lobbysave.qzg");
    ASSERT_FALSE(hostSave.empty());
    ASSERT_FALSE(clientSave.empty());
    EXPECT_TRUE(hostSave == clientSave) << "the two machines' games differ";
}
