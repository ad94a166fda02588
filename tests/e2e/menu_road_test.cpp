// The in-game menu and the end of a game through the real program, headless, on a fresh world:
// a single-player game saves from the menu under a typed name, changes the music volume in the
// settings and quits to the end page, whose OK leads to the main menu and its credits. Then two
// programs on loopback: a chat line from the client shows over the host's map.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/free_port.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The menu button (17) at (124, 742); the menu's background of 480 x 420 centred right of the
// side panel: its left at (1024 - 244) / 2 - 240 + 244, its top at (768 - 420) / 2.
constexpr int kMenuButtonX = 124 + 12, kMenuButtonY = 742 + 10;
// The buttons are clicked left of their labels, whose letters let clicks through.
constexpr int kLeft = 394, kTop = 174, kButtonX = kLeft + 240 - 90;

class Script {
public:
    explicit Script(const fs::path& root) : root_(root), out_(root / "script.txt") {}
    void At(int ms, const std::string& line) { out_ << ms << " " << line << "\n"; }
    void Frame(int ms, const std::string& name) { road::Shot(out_, ms, root_, name); }
    void Click(int ms, int x, int y) { road::Click(out_, ms, x, y); }
    int Type(int ms, const std::string& text)
    {
        for (char c : text) {
            At(ms, "key " + (c == ' ' ? std::string("32") : std::string(1, c)));
            ms += 80;
        }
        return ms;
    }
    // Into the sample's first nation and past its start box; answers when Return took it.
    int StartGame(const fs::path& data)
    {
        Frame(2500, "main");
        const int begin = road::IntoTheGame(out_, data) + 1000;
        At(begin, "key 13");
        // No days: the sample's war on day 3 would bring an ally's question over the menus.
        At(begin + 300, "key /");
        // The hints that open with the game.
        Click(begin + 1500, 749, 243);
        return begin;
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

// The music volume at offset 596 of "config.qz".
int StoredMusicVolume(const fs::path& data)
{
    const std::string config = Bytes(data / "config.qz");
    int32_t value = -1;
    if (config.size() >= 600)
        std::memcpy(&value, config.data() + 596, 4);
    return value;
}

// The problem icons' row right of the side panel: from y 54, 36 high.
constexpr int kIconsTop = 54, kIconsBottom = 54 + 36;

// The line's white text over the map, below the top bar, left of the pause's notice.
bool ChatLineOver(const road::Picture& frame, const road::Picture& before)
{
    return road::Marked(frame, 252, 40, 540, 150) - road::Marked(before, 252, 40, 540, 150) > 40;
}

// The line's marks on the problem icons' row.
int ChatMarksAmongIcons(const road::Picture& frame, const road::Picture& before)
{
    return road::Marked(frame, 252, kIconsTop, 540, kIconsBottom) -
           road::Marked(before, 252, kIconsTop, 540, kIconsBottom);
}

} // namespace

TEST(EndToEnd, TheMenuSavesSetsTheMusicAndQuitsToTheEndPageAndTheCredits)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    {
        Script script(root);
        int ms = script.StartGame(data) + 3000;
        script.Click(ms, kMenuButtonX, kMenuButtonY);
        script.Frame(ms + 1500, "menu");
        script.Click(ms + 2000, kButtonX, kTop + 110 + 16); // Save
        script.Frame(ms + 3500, "savedialog");
        ms += 4000;
        script.At(ms, "key 0xF72B"); // to the end of the proposed name
        for (int i = 0; i < 40; ++i)
            script.At(ms += 40, "key 127");
        ms = script.Type(ms + 100, "menu road");
        script.Frame(ms + 300, "typed");
        script.Click(ms + 600, kLeft + 240 - 48 + 6, kTop + 380 + 12); // the file dialog's OK
        ms += 4000;

        script.Click(ms, kMenuButtonX, kMenuButtonY);
        script.Click(ms + 1500, kButtonX, kTop + 204 + 16); // Options
        script.Frame(ms + 3000, "options");
        script.Click(ms + 3500, kLeft + 62 + 10, kTop + 72 + 5 * 14 + 4); // the music row
        for (int i = 0; i < 6; ++i)
            script.Click(ms + 4500 + 400 * i, 553, 497); // its slider's minus
        script.Frame(ms + 7500, "slider");
        script.Click(ms + 8000, kLeft + 182 + 6, kTop + 403 + 8); // OK
        ms += 10000;

        script.Click(ms, kMenuButtonX, kMenuButtonY);
        script.Click(ms + 1500, kButtonX, kTop + 345 + 16); // Quit
        script.Frame(ms + 3000, "question");
        script.Click(ms + 3500, 438, 281); // Yes
        script.Frame(ms + 7000, "end");
        script.At(ms + 8000, "key 13");
        script.Frame(ms + 10000, "back");
        script.At(ms + 11000, "key c");
        script.Frame(ms + 14000, "credits");
        script.At(ms + 15000, "close");
    }
    const pid_t child = road::Spawn({program.string()},
                                    {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                     "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                    root / "stdout.txt");
    EXPECT_NE(road::WaitFor(child, 240), -1) << "the program did not close";
    if (const char* keep = std::getenv("QZ_MENU_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        fs::create_directories(keep);
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }

    const fs::path saved = data / "scenarios" / "save games" / "menu road.qzg";
    ASSERT_TRUE(fs::exists(saved)) << "the menu's save";
    EXPECT_NE(ReadAll(saved).find("saved = yes"), std::string::npos);
    const int music = StoredMusicVolume(data);
    EXPECT_GE(music, 0);
    EXPECT_NE(music, 100) << "the slider moved from the default volume";

    const road::Picture end = road::ReadPpm(root / "end.ppm");
    const road::Picture credits = road::ReadPpm(root / "credits.ppm");
    const road::Picture back = road::ReadPpm(root / "back.ppm");
    const road::Picture main = road::ReadPpm(root / "main.ppm");
    ASSERT_EQ(end.width, 1024);
    for (int k = 0; k < 8; ++k) {
        const int x = 138 + 100 * k;
        EXPECT_GT(road::Colours(end, x, 125, x + 30, 160), 1) << "shield " << k;
    }
    ASSERT_EQ(back.width, main.width);
    // Only the pointer differs.
    EXPECT_LT(road::Differing(back, main, 0, 0, 1024, 768), 400) << "OK led to the main menu";
    EXPECT_EQ(credits.width, 640);
    EXPECT_EQ(credits.height, 480);
}

TEST(LobbyRoad, AChatLineFromTheClientShowsOverTheHostsMap)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const uint16_t server = FreeUdpPort(), discovery = FreeUdpPort();
    struct Machine {
        fs::path root, program, data;
    };
    auto make = [&](const fs::path& place) {
        fs::create_directories(place);
        Machine machine{place, road::MakeProgramFolder(place), place / "Meridane Data Files"};
        std::ofstream(machine.data / "network.cfg")
            << "SERVER_PORT " << server << "\nDISCOVERY_PORT " << discovery
            << "\nSEARCH_PORT 0\nDISCOVERY_TARGET 127.0.0.1\n";
        return machine;
    };
    const Machine host = make(root / "host");
    const Machine client = make(root / "client");
    const int row = road::RowOf(host.data / "scenarios", "sample.qzg");
    ASSERT_GE(row, 0);
    const std::string startDay = road::DayAfterStart(host.data / "scenarios" / "sample.qzg", 0);
    ASSERT_FALSE(startDay.empty());
    // Each program goes on when what it needs has come: a frame of the other's, or the host's
    // frame that shows the line.
    road::Conductor conductor;
    conductor.WhenShown(client.root, "shields", road::ShowsLobbyShields);
    conductor.WhenShown(host.root, "chat", [&](const road::Picture& frame) {
        const road::Picture before = road::ReadPpm(host.root / "before.ppm");
        return before.width == frame.width && ChatLineOver(frame, before);
    });
    {
        std::ofstream out(host.root / "script.txt");
        road::Timeline script(out, host.root);
        script.Frame("menu");
        script.Key("m");
        script.Type("Host", 6);
        script.Click(512, 340, 300); // TCP/IP
        script.Frame("tcpip");
        script.Click(512, 260, 300); // Host
        script.Frame("lobby");
        script.Click(40, 110 + 14 * row + 6, 300);
        script.Frame("chosen");
        script.Click(296 + 8, 30, 300);
        script.Frame("picked");
        script.Wait(client.root / "picked.ppm");
        script.StartUntilBuilt(startDay);
        script.Key("13");            // the start box
        script.Key("/");             // no days, so no random event window on either side
        script.Click(749, 243, 300); // the hints
        script.Frame("before");
        script.UntilShown("chat");
        script.Close();
    }
    {
        std::ofstream out(client.root / "script.txt");
        road::Timeline script(out, client.root);
        script.Frame("menu");
        script.Key("m");
        script.Type("Guest", 6);
        script.Click(512, 340, 300);
        script.Frame("tcpip");
        script.Type("127.0.0.1", 20);
        script.Frame("address");
        // The host's session is open once its lobby is drawn.
        script.Wait(host.root / "lobby.ppm");
        script.Click(512, 300, 300); // Join
        script.Frame("lobby");
        // A nation without the sample's scripted events, whose windows would take the Tab.
        script.UntilShown("shields");
        script.Click(296 + 128 + 8, 30, 300);
        script.Frame("picked");
        script.UntilDay(startDay);
        script.Key("13");
        script.Click(749, 243, 300);
        script.Wait(host.root / "before.ppm");
        script.Key("0x9"); // Tab (a lone "9" would type the digit) opens the chat line
        script.Frame("chatline");
        script.Type("hello host");
        script.Frame("typed");
        script.Key("13");
        script.Frame("sent");
        // Leaving would put its news on the host's screen.
        script.Wait(host.root / "chat.ppm");
        script.Close();
    }
    auto start = [](const Machine& machine) {
        return road::Spawn({machine.program.string()},
                           {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                            "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                           machine.root / "stdout.txt");
    };
    // A guard against a hang, many times what the road takes.
    const std::vector<int> statuses = conductor.Run({start(host), start(client)}, 850);
    EXPECT_NE(statuses[0], -1) << "the host did not close";
    EXPECT_NE(statuses[1], -1) << "the client did not close";
    if (const char* keep = std::getenv("QZ_MENU_ROAD_KEEP"); keep != nullptr && *keep != '\0') {
        for (const Machine* machine : {&host, &client}) {
            const fs::path target = fs::path(keep) / machine->root.filename();
            fs::create_directories(target);
            for (const auto& entry : fs::directory_iterator(machine->root))
                if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                    fs::copy_file(entry.path(), target / entry.path().filename(),
                                  fs::copy_options::overwrite_existing);
        }
    }
    const road::Picture before = road::ReadPpm(host.root / "before.ppm");
    const road::Picture chat = road::ReadPpm(host.root / "chat.ppm");
    ASSERT_GT(before.width, 0);
    ASSERT_EQ(chat.width, before.width);
    EXPECT_TRUE(ChatLineOver(chat, before)) << "the client's line over the host's map";
    // The sample's font is smaller than the one the line's place was made for: the sender's
    // name starts below the icons all the same.
    EXPECT_LE(ChatMarksAmongIcons(chat, before), 4) << "the line under the problem icons";
}
