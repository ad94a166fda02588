// Two real programs on 127.0.0.1: the client's program is suspended (SIGSTOP) for 20 s or
// more. The host lists its player in the lagging-players dialog and keeps him in the game all
// that time; once the client runs again the host's player closes the dialog with its third
// button, which starts the waiting over, and both play on. Both machines then save: each header
// names both nations' players.
#include "e2e/two_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = road::kMapWidth;
constexpr auto kSuspended = std::chrono::seconds(20);
// Past this with the client still stopped and no dialog shown, the road gives up: the lag is
// counted in timer ticks, which a loaded machine loses, so the dialog may come well after the
// 15 s that the threshold means.
constexpr auto kGiveUp = std::chrono::seconds(100);
// Time enough for the host to press the button once.
constexpr auto kOnePress = std::chrono::milliseconds(1500);

std::vector<std::string> Lines(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
    return lines;
}

// A text of the data folder's tables.
std::string TextOf(const fs::path& data, const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(data / "config")) {
        if (entry.path().extension() != ".csv")
            continue;
        for (const std::string& line : Lines(entry.path()))
            if (line.compare(0, key.size() + 1, key + ";") == 0)
                return line.substr(key.size() + 1, line.find(';', key.size() + 1) - key.size() - 1);
    }
    return "";
}

// The runs of a colour the frame shows in a font, whichever 16-bit layout the screen has and
// however it widened the pixel back to 24 bits.
std::vector<road::ReadText> TextsIn(const Picture& frame, const fs::path& strip, uint32_t rgb)
{
    auto widened = [rgb](int red, int green, int blue) {
        auto part = [rgb](int shift, int bits) {
            const uint32_t kept = (rgb >> shift & 0xFF) >> (8 - bits);
            return (kept << (8 - bits) | kept >> (2 * bits - 8)) << shift;
        };
        return part(16, red) | part(8, green) | part(0, blue);
    };
    std::vector<road::ReadText> runs;
    for (const uint32_t colour : {rgb, widened(5, 5, 5), widened(5, 6, 5)}) {
        const std::vector<road::ReadText> more =
            road::ReadTexts(frame, strip, colour, 0, 0, frame.width, frame.height);
        runs.insert(runs.end(), more.begin(), more.end());
    }
    return runs;
}

// The dialog's row of a lagging player: the red mark and the player's name under it.
struct LagRow {
    bool shown = false;
    int markRight = 0, markTop = 0;
};
LagRow LagRowOf(const Picture& frame, const fs::path& data, const std::string& player)
{
    const fs::path plain = data / "gfx" / "fonts" / "proforma12.bmp";
    LagRow row;
    for (const road::ReadText& mark : TextsIn(frame, plain, 0xFF0000))
        if (mark.text == "!!!!!!")
            for (const road::ReadText& name : TextsIn(frame, plain, 0xD0E8F8))
                if (name.text == player && name.top > mark.top && name.top < mark.top + 40) {
                    row = {true, mark.right, mark.top};
                }
    return row;
}

// Where the dialog's third button may stand: the dialog opens at the next place of the windows'
// cascade, a diagonal of 8-pixel steps, wherever the road's earlier windows left it.
std::vector<CPoint> ThirdButtonPlaces()
{
    std::vector<CPoint> places;
    for (int step = -24; step <= 40; ++step)
        places.emplace_back(422 + 8 * step, 206 + 8 * step);
    return places;
}

// The header line of a saved game that names a nation's player.
bool NamesPlayer(const std::string& save, const std::string& nation, const std::string& player)
{
    const size_t header = save.find("country = {");
    return save.substr(0, header).find("playername = \"" + nation + " : " + player + "\"") !=
           std::string::npos;
}

} // namespace

TEST(TwoMachineLagRoad, ASuspendedClientIsListedAsLaggingKeptAndPlaysOnOnceItRunsAgain)
{
    road::TwoRoad two(0, 1);
    road::TwoPrograms& game = two.game;
    road::Machine &host = two.host, &client = two.client;
    const fs::path sample = host.data / "scenarios" / "sample.qzg";
    const std::string met = road::DayAfterStart(sample, 3), later = road::DayAfterStart(sample, 40);
    ASSERT_FALSE(met.empty());
    ASSERT_FALSE(later.empty());

    // Both meet on a day; the client is stopped once it has shown that day, and then says
    // nothing until it runs again. Return closes a note that may stand on the host.
    int ms = road::TwoPrograms::kRunningMs;
    host.script->RepeatUntil(ms, 500, met, {{0, "key 13"}});
    client.script->RepeatUntil(ms, 500, met);
    client.script->Frame(ms + 1500, "met");
    client.script->RepeatUntil(ms + 2000, 500, later, {{0, "key 13"}});
    host.script->UntilShown(ms + 1000, "lagging");
    host.script->UntilShown(ms + 1100, "kept");
    // Once the client runs again, the host's player takes the dialog's third button, which
    // starts the waiting over: the dialog goes and the clock runs again. The test leaves a
    // marker for every place but the button's before the host comes to them.
    const std::vector<CPoint> places = ThirdButtonPlaces();
    auto skip = [&](size_t i) { return host.root / ("place" + std::to_string(i) + ".skip"); };
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string at = std::to_string(places[i].x) + " " + std::to_string(places[i].y);
        host.script->At(ms + 1200, "repeat 2000 until file " + skip(i).string() + "\n0 move " + at +
                                       "\n100 down " + at + "\n150 up " + at + "\nend");
    }
    host.script->At(ms + 1300, "move 700 4");
    host.script->UntilShown(ms + 1400, "closed");
    host.script->RepeatUntil(ms + 1500, 500, later, {{0, "key 13"}});
    // The host stands the clock there for both saves; Return closes a note first.
    host.script->At(ms + 1500, "key /");
    Clock::time_point stopped{}, resumed{}, listed{};
    bool gaveUp = false;
    road::Conductor conductor;
    conductor.WhenShown(host.root, "lagging", [&](const Picture& frame) {
        if (stopped == Clock::time_point{} || !LagRowOf(frame, host.data, "Guest").shown)
            return false;
        listed = Clock::now();
        return true;
    });
    const std::string third = road::WithoutSpaces(TextOf(host.data, "HOST_DROP_MSG_CLIENT_BTN2"));
    ASSERT_FALSE(third.empty());
    const fs::path bold = host.data / "gfx" / "fonts" / "proformaB12.bmp";
    int pressed = -1;
    std::string buttons;
    conductor.WhenShown(host.root, "kept", [&](const Picture& frame) {
        if (stopped == Clock::time_point{} || Clock::now() - stopped < kSuspended ||
            !LagRowOf(frame, host.data, "Guest").shown)
            return false;
        for (const road::ReadText& run : TextsIn(frame, bold, 0xFFFFFF)) {
            buttons += run.text + " at " + std::to_string(run.left) + "," +
                       std::to_string(run.top) + "; ";
            for (size_t i = 0; i < places.size() && run.text == third && pressed < 0; ++i)
                if (std::abs(places[i].x - (run.left + run.right) / 2) <= 12 &&
                    std::abs(places[i].y - (run.top + 6)) <= 6)
                    pressed = int(i);
        }
        for (size_t i = 0; i < places.size(); ++i)
            if (int(i) != pressed)
                std::ofstream(skip(i)) << "";
        return true;
    });
    conductor.WhenShown(host.root, "closed", [&](const Picture& frame) {
        return resumed != Clock::time_point{} && !LagRowOf(frame, host.data, "Guest").shown;
    });
    game.WhilePlaying([&](pid_t hostGame, pid_t clientGame) {
        conductor.Check();
        const auto now = Clock::now();
        if (stopped == Clock::time_point{} && fs::exists(client.script->FramePath("met"))) {
            kill(clientGame, SIGSTOP);
            stopped = now;
        }
        // One press is enough.
        if (pressed >= 0 && resumed != Clock::time_point{} && now - resumed > kOnePress &&
            !fs::exists(skip(size_t(pressed))))
            std::ofstream(skip(size_t(pressed))) << "";
        if (resumed != Clock::time_point{} && !fs::exists(host.root / "closed.seen") &&
            now - resumed > kGiveUp && !gaveUp) {
            gaveUp = true;
            ADD_FAILURE() << "the dialog stayed after the client ran again";
            kill(hostGame, SIGTERM);
            kill(clientGame, SIGTERM);
        }
        if (stopped != Clock::time_point{} && resumed == Clock::time_point{} &&
            (fs::exists(host.root / "kept.seen") || now - stopped > kGiveUp)) {
            kill(clientGame, SIGCONT);
            resumed = now;
            if (!fs::exists(host.root / "kept.seen")) {
                ADD_FAILURE() << "the host showed no lagging client for the suspension";
                kill(hostGame, SIGTERM);
                kill(clientGame, SIGTERM);
            }
        }
    });
    EXPECT_TRUE(two.SaveBothAndPlay(ms + 2500, "resumed"));
    conductor.ExpectAllCame();

    ASSERT_NE(stopped, Clock::time_point{}) << "the client never met the host on " << met;
    ASSERT_NE(listed, Clock::time_point{}) << "never listed as lagging";
    EXPECT_GE(resumed - stopped, kSuspended);

    EXPECT_GE(pressed, 0) << "the third button, \"" << third << "\", stands at none of the places; "
                          << buttons;

    // The dialog showed the player all along, and went with the third button.
    const Picture lagging = host.Frame("lagging"), kept = host.Frame("kept");
    const Picture closed = host.Frame("closed");
    ASSERT_EQ(lagging.width, kWidth);
    EXPECT_TRUE(LagRowOf(lagging, host.data, "Guest").shown);
    EXPECT_TRUE(LagRowOf(kept, host.data, "Guest").shown);
    ASSERT_EQ(closed.width, kWidth);
    EXPECT_FALSE(LagRowOf(closed, host.data, "Guest").shown);

    // The game went on past the suspension on both machines, with both players in it.
    const std::string atHost = host.Save("resumed"), atClient = client.Save("resumed");
    ASSERT_FALSE(atHost.empty());
    ASSERT_FALSE(atClient.empty());
    const std::string hostNation = TextOf(host.data, two.hostTag);
    const std::string nation = TextOf(host.data, two.tag);
    ASSERT_FALSE(hostNation.empty());
    ASSERT_FALSE(nation.empty());
    for (const std::string* save : {&atHost, &atClient}) {
        EXPECT_NE(save->find("startdate"), std::string::npos);
        EXPECT_TRUE(NamesPlayer(*save, hostNation, "Host")) << save->substr(0, 2000);
        EXPECT_TRUE(NamesPlayer(*save, nation, "Guest")) << save->substr(0, 2000);
    }
}
