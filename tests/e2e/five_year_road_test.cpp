// The player's long road through the real program, headless: a great power of the full-size
// world for five game years at the fastest speed, every box answered as it comes. Twice a year
// the pause key stops the clock while boxes stand; they are answered with Return and clicks, and
// the game's date must not have moved meanwhile. Then the in-game menu saves under a typed
// name, quits to the front end through its question (answered with Return), and the front end
// loads the save back: the same date, the same nation.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

constexpr const char* kScenario = "full.qzg";
constexpr int kNationIndex = 1; // France
constexpr int kFirstYear = 1836, kYears = 5;
// The months of each year in which the pause is tried.
constexpr int kPauseMonths[] = {4, 10};
// A guard against a hang: under the sanitizers on a loaded machine the road took 18 minutes.
constexpr int kHangGuardS = 4500;

// The menu button (17) at (124, 742); the menu's buttons, clicked left of their labels, and its
// file dialog's OK; the game menu's "back to the game" button.
constexpr int kMenuButtonX = 124 + 12, kMenuButtonY = 742 + 10;
constexpr int kLeft = 394, kTop = 174, kButtonX = kLeft + 240 - 90;
constexpr int kSaveY = kTop + 110 + 16, kQuitY = kTop + 345 + 16;
constexpr int kDialogOkX = kLeft + 240 - 48 + 6, kDialogOkY = kTop + 380 + 12;
constexpr int kMenuBackX = 634, kMenuBackY = 588;
// Where an event window's choice buttons stand at every place of the windows' cascade.
constexpr int kChoiceX = 680;
// The Close button of the hints that open with the game.
constexpr int kHintCloseX = 749, kHintCloseY = 243;
// The single player page's list of saved games at (36, 502): its first row; its Start.
constexpr int kSavedRowX = 40, kSavedRowY = 502 + 6;
constexpr int kStartX = 828, kStartY = 738;
constexpr const char* kSaveName = "five years";

// Where the pause text stands over the map: centred at ((1024 - 244) / 2 + 244, 58).
int PauseTextPixels(const Picture& frame)
{
    return road::Marked(frame, 634 - 60, 54, 634 + 60, 70);
}

// The side panel's row of buttons at the bottom of the game's screen, which no box covers.
int PanelButtonsDiffer(const Picture& a, const Picture& b)
{
    return road::Differing(a, b, 0, 742, 244, 768);
}

// The date a saved game stands at: its header's start date. Only the file's beginning is read,
// so that a save still being written is read as far as it goes.
std::optional<std::string> DateOfSave(const fs::path& save)
{
    std::ifstream in(save, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    static const std::regex kDate(
        R"(startdate = \{ year = ([0-9]+) month = ([a-z]+) day = ([0-9]+) \})");
    std::smatch match;
    if (!std::regex_search(head, match, kDate))
        return std::nullopt;
    return match[1].str() + " " + match[2].str() + " " + match[3].str();
}

// The selectable nation that a saved game's header gives a player's name.
std::string PlayerOfSave(const fs::path& save)
{
    std::istringstream in(ReadAll(save));
    std::string line, nation;
    static const std::regex kNation(R"(^    ([A-Z][A-Z0-9]{2}) = \{)");
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, kNation))
            nation = match[1];
        if (line.find("playername = ") != std::string::npos)
            return nation;
        if (line.rfind("country = {", 0) == 0)
            break;
    }
    return "";
}

// One try of the pause: the console's saves when the pause began and once the boxes were
// answered, and the frames of both moments.
struct PauseTry {
    std::string name;
    fs::path before, after;
};

// The road's script, each line at the time reached.
class Script {
public:
    Script(const fs::path& root, const fs::path& data) : root_(root), data_(data)
    {
        out_.open(root / "script.txt");
    }

    std::ostream& out() { return out_; }
    void Sync() { road::Sync(out_, ms); }
    void Key(const std::string& key, int wait = 300)
    {
        out_ << ms << " key " << key << "\n";
        Sync();
        ms += wait;
    }
    void Frame(const std::string& name)
    {
        road::Shot(out_, ms, root_, name);
        ms += 300;
    }
    void Click(int x, int y, int wait = 1000)
    {
        road::Click(out_, ms, x, y);
        ms += wait;
    }
    void Type(const std::string& text) { ms = road::Type(out_, ms, text); }
    // Return closes whatever box came up (their close buttons take it). Escape declines a
    // diplomat's question that Return does not accept; with no question open it calls up the
    // game menu instead, whose "back to the game" button the next click takes. An event of two
    // choices takes a click on a button, which stands lower under a longer description.
    // The lines come at `at` and the 950 ms after.
    void Closers(int at)
    {
        out_ << at << " key 13\n" << at + 100 << " key 27\n";
        out_ << at + 150 << " move " << kMenuBackX << " " << kMenuBackY << "\n"
             << at + 170 << " down " << kMenuBackX << " " << kMenuBackY << "\n"
             << at + 190 << " up " << kMenuBackX << " " << kMenuBackY << "\n";
        for (int i = 0; i < 10; ++i) {
            const int y = 361 + 14 * i;
            out_ << at + 250 + 70 * i << " move " << kChoiceX << " " << y << "\n"
                 << at + 270 + 70 * i << " down " << kChoiceX << " " << y << "\n"
                 << at + 290 + 70 * i << " up " << kChoiceX << " " << y << "\n";
        }
    }
    // Every box answered as it comes until the game's date reaches the day.
    void AnswerUntil(int year, int month, int day)
    {
        out_ << ms << " repeat 1000 until " << year << "." << month << "." << day << "\n";
        Closers(0);
        out_ << "end\n";
        Sync();
        ms += 1000;
    }
    // The console's save under the name into the scenarios folder, the console closed again.
    // The console takes keys once it is drawn open, and the save is made on a tick after the
    // command.
    fs::path ConsoleSave(const std::string& name)
    {
        Key("0xF70F", 1000);
        Type("save " + name);
        Key("13", 500);
        Key("0xF70F", 1000);
        return data_ / "scenarios" / (name + ".qzg");
    }
    // The pause key, once what would take it is answered: an event window takes every key
    // while it stands, the slash too. At the lowest of the speeds, a day in several seconds,
    // hardly a window comes between the answers and the key; the frame after shows what the
    // key did, and the test checks it.
    void PauseKey(const std::string& frame)
    {
        for (int i = 0; i < 7; ++i)
            Key(",", 100);
        for (int round = 0; round < 2; ++round) {
            Closers(ms);
            ms += 1000;
            Sync();
        }
        Key("/");
        Frame(frame);
    }
    // The days run on unanswered for a while at the fastest speed, so that boxes stand, and the
    // pause key stops the clock. The speed keys (which no window takes) set the fastest again,
    // the boxes are answered while the pause alone holds the clock, and the pause key lifts it.
    PauseTry TryThePause(const std::string& name)
    {
        Sync();
        ms += 3000;
        PauseTry made{name, {}, {}};
        PauseKey(name + "-paused");
        // At the fastest speed a pause that a box lifted shows in a day or two.
        for (int i = 0; i < 7; ++i)
            Key(".", 100);
        made.before = ConsoleSave(name + "a");
        // Return closes the box on top, the next the one under it.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 4; ++i)
                Key("13");
            Closers(ms);
            ms += 1000;
            Sync();
            Click(kHintCloseX, kHintCloseY);
        }
        // What an answer opened (a province's window, the game menu) is closed again.
        Key("27");
        Click(kMenuBackX, kMenuBackY);
        Frame(name + "-answered");
        made.after = ConsoleSave(name + "b");
        Key("/");
        Frame(name + "-running");
        return made;
    }

    int ms = 0;

private:
    fs::path root_, data_;
    std::ofstream out_;
};

class FiveYearRoad : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path root = folder.path();
    fs::path data = root / "Meridane Data Files";
};

} // namespace

TEST_F(FiveYearRoad, TheFullWorldsGreatPowerPausesSavesQuitsAndLoadsBack)
{
    const fs::path program = road::MakeProgramFolder(root);
    const std::string tag = road::OfferedTag(data / "scenarios" / kScenario, kNationIndex);
    ASSERT_FALSE(tag.empty());
    const fs::path menuSave = data / "scenarios" / "save games" / (std::string(kSaveName) + ".qzg");
    const fs::path saved = root / "saved", seenEnd = root / "end.seen";

    std::vector<PauseTry> tries;
    fs::path loaded;
    {
        Script script(root, data);
        script.ms = road::IntoTheGame(script.out(), data, kScenario, root, 304 + 64 * kNationIndex);
        script.Frame("start");
        // Begin, and the fastest of the eight speeds whatever the settings held.
        script.Key("13");
        for (int i = 0; i < 7; ++i)
            script.Key(".", 100);
        // The hints that open with the game.
        script.Click(kHintCloseX, kHintCloseY);
        for (int year = kFirstYear; year < kFirstYear + kYears; ++year)
            for (int month : kPauseMonths) {
                script.AnswerUntil(year, month, 1);
                tries.push_back(script.TryThePause("pause" + std::to_string(year) + "-" +
                                                   std::to_string(month)));
            }
        script.AnswerUntil(kFirstYear + kYears, 1, 2);
        // The clock stands while the menus are used, and what stood is answered.
        script.PauseKey("before-menu");
        for (int i = 0; i < 4; ++i)
            script.Key("13");
        script.Closers(script.ms);
        script.ms += 1000;
        script.Sync();

        // The menu's Save under a typed name.
        script.Click(kMenuButtonX, kMenuButtonY, 1500);
        script.Frame("menu-open");
        script.Click(kButtonX, kSaveY, 1500);
        script.Frame("save-dialog");
        script.Key("0xF72B", 100); // to the end of the proposed name
        for (int i = 0; i < 40; ++i)
            script.out() << (script.ms += 40) << " key 127\n";
        script.ms += 100;
        script.Type(kSaveName);
        script.Frame("typed");
        script.Click(kDialogOkX, kDialogOkY);
        script.Sync();
        road::Wait(script.out(), script.ms, saved);
        script.Sync();

        // The menu's Quit; Return answers Yes to its question.
        script.Click(kMenuButtonX, kMenuButtonY, 1500);
        script.Click(kButtonX, kQuitY, 1500);
        script.Frame("question");
        script.Key("13");
        road::UntilShown(script.out(), script.ms, root, "end");
        // The end page's OK leads to the main menu.
        script.Key("13", 1000);
        road::UntilShown(script.out(), script.ms, root, "front");

        // Single player, the saved game's row (its nation chosen by the save), Start.
        script.Key("s", 1500);
        script.Frame("single-again");
        script.Click(kSavedRowX, kSavedRowY, 1500);
        script.Frame("picked");
        script.Click(kStartX, kStartY, 1000);
        road::UntilShown(script.out(), script.ms, root, "loaded");
        loaded = script.ConsoleSave("loaded");
        script.Frame("loaded-saved");
        script.out() << script.ms << " close\n";
    }

    road::Conductor conductor;
    conductor.When(saved, [&] { return DateOfSave(menuSave).has_value(); });
    conductor.WhenShown(root, "end", [&](const Picture& frame) {
        const Picture question = road::ReadPpm(root / "question.ppm");
        return question.width == frame.width &&
               road::Differing(question, frame, 0, 0, frame.width, frame.height) >
                   frame.width * frame.height / 2;
    });
    // Only the pointer differs from the main menu the program opened with.
    conductor.WhenShown(root, "front", [&](const Picture& frame) {
        const Picture menu = road::ReadPpm(root / "menu.ppm");
        return menu.width == frame.width &&
               road::Differing(menu, frame, 0, 0, frame.width, frame.height) < 400;
    });
    // The loaded game's screen: the side panel's buttons as the first game showed them.
    conductor.WhenShown(root, "loaded", [&](const Picture& frame) {
        const Picture start = road::ReadPpm(root / "start.ppm");
        return start.width == frame.width && PanelButtonsDiffer(start, frame) < 244 * 26 / 10;
    });

    // A pause that a box lifted lets the days run on: the road stops there rather than wait
    // for the days it counted on.
    const auto lifted = [&]() -> const PauseTry* {
        for (const PauseTry& t : tries) {
            const auto before = DateOfSave(t.before), after = DateOfSave(t.after);
            if (before && after && *before != *after)
                return &t;
        }
        return nullptr;
    };
    const auto began = std::chrono::steady_clock::now();
    const pid_t game = road::Spawn({program.string()},
                                   {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                    "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                   root / "stdout.txt");
    int status = 0;
    bool ended = false;
    const PauseTry* liftedBy = nullptr;
    while (!ended && liftedBy == nullptr &&
           std::chrono::steady_clock::now() < began + std::chrono::seconds(kHangGuardS)) {
        conductor.Check();
        ended = waitpid(game, &status, WNOHANG) == game;
        liftedBy = lifted();
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!ended) {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    std::printf("The road took %lld s\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                           std::chrono::steady_clock::now() - began)
                                           .count()));
    road::KeepFrames(root, "five-");

    ASSERT_EQ(liftedBy, nullptr) << liftedBy->name << ": the date moved while paused, from "
                                 << *DateOfSave(liftedBy->before) << " to "
                                 << *DateOfSave(liftedBy->after);
    ASSERT_TRUE(ended) << "the road did not end within " << kHangGuardS << " s";
    conductor.ExpectAllCame();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The pause held through every box, and showed its text once they were answered.
    for (const PauseTry& t : tries) {
        const auto before = DateOfSave(t.before), after = DateOfSave(t.after);
        ASSERT_TRUE(before) << t.before;
        ASSERT_TRUE(after) << t.after;
        EXPECT_EQ(*before, *after) << t.name;
        // The pause showed its text from the key on, and no more once the key lifted it.
        for (const char* moment : {"-paused", "-answered", "-running"}) {
            const Picture frame = road::ReadPpm(root / (t.name + moment + ".ppm"));
            ASSERT_GT(frame.width, 0) << t.name << moment;
            EXPECT_EQ(PauseTextPixels(frame) > 0, std::string(moment) != "-running")
                << t.name << moment;
        }
    }

    // The menu's save holds the five years and the nation chosen.
    ASSERT_TRUE(fs::exists(menuSave));
    EXPECT_NE(ReadAll(menuSave).find("saved = yes"), std::string::npos);
    const std::optional<std::string> date = DateOfSave(menuSave);
    ASSERT_TRUE(date);
    EXPECT_GE(std::stoi(*date), kFirstYear + kYears) << *date;
    EXPECT_EQ(PlayerOfSave(menuSave), tag);
    // The list's first row was that save: the only one.
    int savedGames = 0;
    for (const auto& entry : fs::directory_iterator(menuSave.parent_path()))
        savedGames += entry.path().extension() == ".qzg";
    EXPECT_EQ(savedGames, 1);

    // Loaded back: the same date and nation.
    ASSERT_TRUE(fs::exists(loaded)) << "the loaded game's save";
    EXPECT_EQ(DateOfSave(loaded), date);
    EXPECT_EQ(PlayerOfSave(loaded), tag);
}
