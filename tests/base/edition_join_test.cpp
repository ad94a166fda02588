// The two editions on the network, with the real programs headless on 127.0.0.1: a host of one
// edition opens its lobby, a client types the address and joins. A client of the other edition
// finds no game there and is told so ("No game answered at 127.0.0.1."), and both programs go on
// and close; a client of the same edition joins the lobby and shows the host's shields.
#include "e2e/road.h"
#include "e2e/two_programs.h"
#include "support/free_port.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

struct Edition {
    const char* name;
    const char* built;
};
const Edition kBase{"meridane", QZ_MERIDANE};
const Edition kExpansion{"sunderlines", QZ_SUNDERLINES};

struct Machine {
    fs::path root, program, data;
};

// The edition's program beside its resources and a copy of the one generated world, with the
// ports both machines share.
Machine MakeMachine(const fs::path& root, const Edition& edition, const fs::path& world,
                    uint16_t server, uint16_t discovery)
{
    fs::create_directories(root);
    Machine machine{root, root / edition.name, root / "Meridane Data Files"};
    fs::copy_file(edition.built, machine.program);
    fs::copy(fs::path(edition.built).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    fs::copy(world, machine.data, fs::copy_options::recursive);
    std::ofstream(machine.data / "network.cfg")
        << "SERVER_PORT " << server << "\nDISCOVERY_PORT " << discovery
        << "\nSEARCH_PORT 0\nDISCOVERY_TARGET 127.0.0.1\n";
    return machine;
}

constexpr int kShieldY = 30;
int ShieldX(int index)
{
    return 296 + 64 * index + 8;
}

// The message box's text, in light grey, in whichever 16-bit layout the screen has.
std::vector<std::string> TextsOf(const Picture& frame, const fs::path& data)
{
    const fs::path strip = data / "gfx" / "fonts" / "proforma12.bmp";
    std::vector<std::string> texts;
    for (const uint32_t colour : {0xE0E0E0u, 0xE6E6E6u, 0xE7E3E7u, 0xE7E7E7u})
        for (const road::ReadText& run :
             road::ReadTexts(frame, strip, colour, 0, 0, frame.width, frame.height))
            texts.push_back(run.text);
    return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& shown : texts)
        if (shown.find(text) != std::string::npos)
            return true;
    return false;
}

class EditionJoin : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                     world.string() + "\" >/dev/null";
        ASSERT_EQ(std::system(generate.c_str()), 0);
    }
    TempFolder folder;
    fs::path world = fs::path(folder.path()) / "world";
};

TEST_F(EditionJoin, OnlyAClientOfTheHostsEditionJoinsItsGame)
{
    struct Case {
        const Edition& host;
        const Edition& client;
        bool joins;
    };
    const Case cases[] = {{kBase, kExpansion, false},
                          {kExpansion, kBase, false},
                          {kBase, kBase, true},
                          {kExpansion, kExpansion, true}};
    int run = 0;
    for (const Case& t : cases) {
        const std::string label = std::string(t.client.name) + " joining " + t.host.name;
        SCOPED_TRACE(label);
        const fs::path root = fs::path(folder.path()) / ("run" + std::to_string(run++));
        const uint16_t server = FreeUdpPort(), discovery = FreeUdpPort();
        const Machine host = MakeMachine(root / "host", t.host, world, server, discovery);
        const Machine client = MakeMachine(root / "client", t.client, world, server, discovery);
        const int row = road::RowOf(host.data / "scenarios", "sample.qzg");
        ASSERT_GE(row, 0);

        // Both close once the client has shown how its join went, the host after the client.
        road::HostScript hostScript(host.root), clientScript(client.root);
        hostScript.Frame(1000, "menu");
        hostScript.At(1500, "key m");
        hostScript.Sync(1800);
        int ms = hostScript.Type(2000, "Host", 6);
        hostScript.Click(ms + 300, CPoint(512, 340)); // TCP/IP
        hostScript.Sync(ms + 800);
        hostScript.Click(ms + 1000, CPoint(512, 260)); // Host
        hostScript.Frame(ms + 1500, "lobby");
        hostScript.Click(ms + 2000, CPoint(40, 110 + 14 * row + 6));
        hostScript.Sync(ms + 2500);
        hostScript.Click(ms + 3000, CPoint(ShieldX(0), kShieldY));
        hostScript.Frame(ms + 3500, "picked");
        hostScript.At(ms + 4000, "wait " + (client.root / "closing").string());
        hostScript.Frame(ms + 4000, "after");
        hostScript.At(ms + 4500, "close");
        hostScript.Close();

        clientScript.Frame(1000, "menu");
        clientScript.At(1500, "key m");
        clientScript.Sync(1800);
        ms = clientScript.Type(2000, "Guest", 6);
        clientScript.Click(ms + 300, CPoint(512, 340));
        clientScript.Sync(ms + 800);
        ms = clientScript.Type(ms + 1000, "127.0.0.1", 20);
        clientScript.Click(ms + 300, CPoint(512, 300)); // Join
        // The search stands the program for up to ten seconds; then a box or the lobby.
        clientScript.UntilShown(ms + 1000, "answered");
        // The page draws on after the box's four seconds.
        clientScript.Frame(ms + 6000, "later");
        clientScript.At(ms + 6000, "frame " + (client.root / "closing").string());
        clientScript.Sync(ms + 7000);
        clientScript.At(ms + 7000, "close");
        clientScript.Close();

        const fs::path data = client.data;
        road::Conductor conductor;
        conductor.WhenShown(client.root, "answered", [&](const Picture& frame) {
            return t.joins ? road::ShowsLobbyShields(frame)
                           : Shows(TextsOf(frame, data), "Nogameansweredat127.0.0.1.");
        });
        auto start = [](const Machine& machine) {
            return road::Spawn({machine.program.string()},
                               {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                                "QZ_HOST_SCRIPT=" + (machine.root / "script.txt").string()},
                               machine.root / "stdout.txt");
        };
        // The client starts once the host's session is open.
        const pid_t hostGame = start(host);
        if (!road::FrameWhileRunning(host.root / "picked.ppm", hostGame, 300)) {
            kill(hostGame, SIGKILL);
            road::WaitFor(hostGame, 60);
            FAIL() << "the host's lobby has no scenario and nation";
        }
        const pid_t clientGame = start(client);
        std::vector<int> statuses(2, 0);
        road::WhileRunningUntil(clientGame, 300, [&] {
            conductor.Check();
            return false;
        });
        statuses[1] = road::WaitFor(clientGame, 60);
        statuses[0] = road::WaitFor(hostGame, 120);
        conductor.ExpectAllCame();
        if (const char* keep = std::getenv("QZ_EDITION_JOIN_KEEP"); keep != nullptr && *keep)
            for (const Machine* machine : {&host, &client}) {
                const fs::path target = fs::path(keep) / root.filename() / machine->root.filename();
                fs::create_directories(target);
                for (const auto& entry : fs::directory_iterator(machine->root))
                    if (entry.path().extension() == ".ppm" || entry.path().extension() == ".txt")
                        fs::copy_file(entry.path(), target / entry.path().filename(),
                                      fs::copy_options::overwrite_existing);
            }
        for (int i = 0; i < 2; ++i) {
            const char* who = i == 0 ? "the host" : "the client";
            ASSERT_NE(statuses[i], -1) << who << " did not close";
            EXPECT_TRUE(WIFEXITED(statuses[i])) << who << " ended with status " << statuses[i];
        }
        // Whatever the client saw, the host's lobby still stands after it.
        EXPECT_TRUE(road::ShowsLobbyShields(road::ReadPpm(host.root / "after.ppm")));
    }
}

} // namespace
