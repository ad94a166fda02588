// The sample's historical event as France meets it in the real program: on its day the event
// window shows its title and two buttons; the first button logs the choice; a save then holds
// the event among those that happened, and that save's reload schedules nothing for it. Resting
// the pointer on the first button lists its effects a line each, and taking it adds its money to
// the figure on the top bar.

#include "e2e/road.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/reset.h"
#include "events/event.h"
#include "events/records_general.h"
#include "events/scheduler.h"
#include "history/game_event.h"
#include "history/game_event_server.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/file_lines.h"
#include "support/scheduled_checks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

// The sample's France, as the newcomer's road chooses it.
int ShieldOfFrance(const fs::path& scenario)
{
    const std::string text = ReadAll(scenario);
    const size_t at = text.find("selectable = {");
    std::istringstream in(text.substr(at + 14, text.find('}', at) - at - 14));
    int index = 0;
    for (std::string tag; in >> tag; ++index)
        if (tag == "FRA")
            return index;
    return -1;
}

// The numbers of a top-level list of a saved game ("history = { 1 2 }").
std::vector<int> ListOf(const std::string& save, const std::string& keyword)
{
    std::vector<int> numbers;
    const size_t start = save.find("\n" + keyword + " = {");
    if (start == std::string::npos)
        return numbers;
    std::istringstream in(save.substr(start + keyword.size() + 5,
                                      save.find('}', start) - start - keyword.size() - 5));
    for (int number; in >> number;)
        numbers.push_back(number);
    return numbers;
}

// The first language's text of a key in the data folder's text files.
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

struct Folder {
    fs::path root, data, program;
};

Folder MakeRun(const fs::path& root)
{
    Folder run{root, root / "Meridane Data Files", road::MakeProgramFolder(root)};
    return run;
}

// Plays the script; answers whether the program ended by itself.
bool Play(const Folder& run, int seconds)
{
    const fs::path output = run.root / "output.txt";
    const pid_t game = road::Spawn({run.program.string()},
                                   {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen",
                                    "QZ_HOST_SCRIPT=" + (run.root / "script.txt").string()},
                                   output);
    const int status = road::WaitFor(game, seconds);
    const bool ended = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ended) {
        // What the program printed last says where the road stood.
        const std::vector<std::string> lines = Lines(output);
        for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            std::cout << "| " << lines[i] << "\n";
    }
    return ended;
}

// The event window's grey in its lower part, which the question a declared war opens about the
// allies does not reach.
int WindowGrey(const Picture& picture)
{
    int count = 0;
    for (int y = 330; y < 400; ++y)
        for (int x = 330; x < 590; ++x)
            count += picture.at(x, y) == 0xAD948C;
    return count;
}

std::string Frame(const Folder& run, const std::string& name)
{
    return (run.root / (name + ".ppm")).string();
}

// A line of a road's script, its time counted from Begin.
struct Step {
    int ms;
    std::string line;
};

// The road into a scenario or saved game of the list as France, Begin, then the lines given, a
// console save under `saveAs` and a close.
void WriteScript(const Folder& run, const std::string& file, const std::vector<Step>& steps,
                 const std::string& saveAs, int saveMs)
{
    const int shield = ShieldOfFrance(run.data / "scenarios" / file);
    std::ofstream script(run.root / "script.txt");
    const int begin =
        road::IntoTheGame(script, run.data, file, {}, 304 + 64 * std::max(shield, 0)) + 1000;
    script << begin << " key 13\n";
    for (const Step& step : steps)
        script << begin + step.ms << " " << step.line << "\n";
    // The console takes keys once it is drawn open, and the save is made on the tick after the
    // command: a loaded machine hands queued keys over before either.
    script << begin + saveMs << " key 0xF70F\n";
    road::Sync(script, begin + saveMs);
    const int ms = road::Type(script, begin + saveMs + 500, "save " + saveAs);
    script << ms << " key 13\n";
    road::Sync(script, ms);
    script << ms + 1000 << " key 0xF70F\n";
    road::Sync(script, ms + 1000);
    script << ms + 4000 << " close\n";
}

// The lines that wait for the day of the sample's French event, 3 January: its window holds
// the clock there.
std::vector<Step> UntilTheEvent(const Folder& run, int ms)
{
    const std::string day = road::DayAfterStart(run.data / "scenarios" / "sample.qzg", 2);
    return {{ms, "repeat 250 until " + day + "\nend"}, {ms, "sync"}};
}

// A press and release of the event window's first button, each once what came before is
// drawn.
std::vector<Step> Press(int ms)
{
    return {{ms, "sync"}, {ms, "down 541 361"}, {ms, "sync"}, {ms + 50, "up 541 361"}};
}

// A frame once what came before is drawn.
std::vector<Step> ShotAt(const Folder& run, int ms, const std::string& name)
{
    return {{ms, "sync"}, {ms, "frame " + Frame(run, name)}, {ms, "sync"}};
}

// A glyph of a font strip: its ink, row by row, and the pen's advance past it.
struct Glyph {
    int width = 0;
    std::vector<std::string> rows; // '#' for ink
};

// The glyphs of the characters in a font strip of the data folder: an 8-bit picture of square
// cells one under the other from the character 33 on, ink wherever a cell is not white.
std::map<char, Glyph> ReadGlyphs(const fs::path& strip, const std::string& characters)
{
    std::map<char, Glyph> glyphs;
    const std::string bytes = ReadAll(strip);
    auto word = [&bytes](size_t at) {
        return int32_t(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                       uint32_t(uint8_t(bytes[at + 2])) << 16 |
                       uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return glyphs;
    const int offset = word(10), width = word(18), height = word(22);
    const int stride = (width + 3) & ~3;
    if (width <= 0 || height < width || bytes.size() < size_t(offset) + size_t(stride) * height)
        return glyphs;
    const int cell = width;
    // Rows are stored bottom-up.
    auto ink = [&](int x, int y) {
        return uint8_t(bytes[size_t(offset) + size_t(height - 1 - y) * stride + x]) != 255;
    };
    for (char c : characters) {
        const int top = (uint8_t(c) - 33) * cell;
        Glyph glyph;
        for (int y = 0; y < cell; ++y) {
            std::string row;
            for (int x = 0; x < cell; ++x) {
                row += ink(x, top + y) ? '#' : ' ';
                if (row.back() == '#')
                    glyph.width = std::max(glyph.width, x + 1);
            }
            glyph.rows.push_back(row);
        }
        glyphs[c] = glyph;
    }
    return glyphs;
}

bool White(const Picture& picture, int x, int y)
{
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
           picture.at(x, y) == 0xFFFFFF;
}

// Whether the glyph stands in white at the pen, ink and nothing else in its cell.
bool StandsAt(const Picture& picture, const Glyph& glyph, int x, int y)
{
    if (glyph.width == 0)
        return false;
    for (size_t row = 0; row < glyph.rows.size(); ++row)
        for (int column = 0; column < glyph.width; ++column)
            if ((glyph.rows[row][size_t(column)] == '#') !=
                White(picture, x + column, y + int(row)))
                return false;
    return true;
}

// The text a font printed in white from a pen, read glyph by glyph; the cell's top may lie a few
// rows off the row given.
std::string ReadWhiteText(const Picture& picture, const std::map<char, Glyph>& glyphs, int x, int y)
{
    for (int top = y - 4; top <= y + 4; ++top) {
        std::string text;
        for (int pen = x;;) {
            const auto found = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& glyph) {
                return StandsAt(picture, glyph.second, pen, top);
            });
            if (found == glyphs.end())
                break;
            text += found->first;
            pen += found->second.width;
        }
        if (!text.empty())
            return text;
    }
    return "";
}

// The treasury as the top bar shows it, in the bar's font at its place for the frame's width.
std::optional<long> MoneyFigure(const Folder& run, const Picture& picture)
{
    const std::map<char, Glyph> glyphs =
        ReadGlyphs(run.data / "gfx" / "fonts" / "proforma12.bmp", "-0123456789");
    const std::string text = ReadWhiteText(picture, glyphs, (picture.width - 1024) / 2 + 878, 24);
    if (text.empty() || text == "-")
        return std::nullopt;
    return std::stol(text);
}

// The rows of a help box whose top left corner stands at a place: its border's colour there,
// its fill's a border below, as far down as either goes.
int HelpBoxHeight(const Picture& picture, int x, int y)
{
    const uint32_t border = picture.at(x, y);
    const uint32_t fill = picture.at(x, y + 8);
    int height = 0;
    while (y + height < picture.height &&
           (picture.at(x, y + height) == border || picture.at(x, y + height) == fill))
        ++height;
    return height;
}

} // namespace

TEST(ScriptedEvent, TheFirstButtonListsItsEffectsAndItsTreasuryReachesTheMoneyFigure)
{
    TempFolder folder;
    const Folder run = MakeRun(folder.path());
    // The pointer rests on the first button, then takes it.
    const int restMs = 6000;
    const int clickMs = restMs + 4000;
    std::vector<Step> steps = UntilTheEvent(run, 1000);
    for (const std::vector<Step>& part : {ShotAt(run, restMs - 500, "before"),
                                          {{restMs, "move 541 361"}, {restMs, "sync"}},
                                          ShotAt(run, restMs + 3000, "rested"),
                                          Press(clickMs),
                                          ShotAt(run, clickMs + 300, "after")})
        steps.insert(steps.end(), part.begin(), part.end());
    WriteScript(run, "sample.qzg", steps, "money", clickMs + 3000);
    EXPECT_TRUE(Play(run, 150));
    road::KeepFrames(run.root, "money-");

    const Picture before = road::ReadPpm(Frame(run, "before"));
    const Picture rested = road::ReadPpm(Frame(run, "rested"));
    const Picture after = road::ReadPpm(Frame(run, "after"));
    ASSERT_GT(before.width, 0);
    ASSERT_GT(rested.width, 0);
    ASSERT_GT(after.width, 0);
    EXPECT_GT(WindowGrey(before), 5000) << "no event window";
    EXPECT_LT(WindowGrey(after), 500) << "the window stayed";

    // The help box stands below and right of the pointer: a line of the regular font, 14 rows,
    // for each command, and 14 rows more of frame, in tiles of 8 rows.
    const int lines = (HelpBoxHeight(rested, 541 + 32 + 2, 361 + 32) + 7) / 14 - 1;
    EXPECT_EQ(lines, 4) << "treasury, relation, war and add_division";

    // The action's treasury command adds 50.
    const std::optional<long> money = MoneyFigure(run, before);
    const std::optional<long> then = MoneyFigure(run, after);
    ASSERT_TRUE(money.has_value()) << "no money figure before";
    ASSERT_TRUE(then.has_value()) << "no money figure after";
    EXPECT_EQ(*then - *money, 50) << *money << " then " << *then;
}

TEST(ScriptedEvent, TheSamplesHistoricalEventOpensItsWindowAndItsChoiceIsKept)
{
    TempFolder folder;
    const Folder run = MakeRun(folder.path());
    // The event comes on 3 January, the window holds the clock; its first button is taken.
    const int clickMs = 7000;
    std::vector<Step> steps = UntilTheEvent(run, 1000);
    for (const std::vector<Step>& part : {ShotAt(run, 6000, "event"),
                                          {{clickMs, "sync"}, {clickMs, "move 541 361"}},
                                          Press(clickMs + 100),
                                          ShotAt(run, clickMs + 2000, "chosen")})
        steps.insert(steps.end(), part.begin(), part.end());
    WriteScript(run, "sample.qzg", steps, "evt", clickMs + 3000);
    EXPECT_TRUE(Play(run, 150));
    road::KeepFrames(run.root, "event-");

    const Picture event = road::ReadPpm(Frame(run, "event"));
    ASSERT_GT(event.width, 0);
    EXPECT_GT(WindowGrey(event), 5000) << "no event window";
    // The title and both buttons' names in white on the window.
    EXPECT_GT(road::Marked(event, 460, 250, 620, 270), 50) << "no title";
    EXPECT_GT(road::Marked(event, 480, 354, 600, 368), 50) << "no first button";
    EXPECT_GT(road::Marked(event, 480, 376, 600, 390), 50) << "no second button";
    const Picture chosen = road::ReadPpm(Frame(run, "chosen"));
    ASSERT_GT(chosen.width, 0);
    EXPECT_LT(WindowGrey(chosen), 500) << "the window stayed";

    // The choice's line in the history, filled from the data folder's texts.
    const std::string format = TextOf(run.data, "EVENT_SELECTION");
    ASSERT_NE(format.find("%s"), std::string::npos);
    const std::string expected = TextOf(run.data, "EVENTACT5001A");
    const std::vector<std::string> history = Lines(run.data / "history.txt");
    const auto line = std::find_if(history.begin(), history.end(), [&](const std::string& l) {
        return l.find(expected) != std::string::npos &&
               l.find(TextOf(run.data, "EVENTNAME5001")) != std::string::npos;
    });
    EXPECT_TRUE(line != history.end()) << "no EVENT_SELECTION line";
    if (line != history.end()) {
        EXPECT_EQ(line->find("%s"), std::string::npos) << *line;
    }

    const fs::path save = run.data / "scenarios" / "evt.qzg";
    ASSERT_TRUE(road::AppearsWithin(save, 5));
    EXPECT_EQ(ListOf(ReadAll(save), "history"), std::vector<int>{5001});

    // What the save's reload reads of the events: its history and its event files (the whole
    // save's reload is game/SampleReload's).
    const std::string saved = ReadAll(save);
    std::string reload = "history = { 5001 } ";
    static const std::regex kEventFile(R"((^|[ \n])event = ("[^"]*"))");
    for (std::sregex_iterator it(saved.begin(), saved.end(), kEventFile), end; it != end; ++it)
        reload += "event = " + (*it)[2].str() + " ";
    std::ofstream(run.data / "reload.txt") << reload;
    // The program's own move into its data folder comes first, then ours into the run's.
    GetFixedFileName("reload.txt");
    const fs::path previous = fs::current_path();
    fs::current_path(run.data);
    ResetGame();
    CLexer::InitTokens();
    CIdentity::TotalInit(NOID, 0);
    gGlobal._pGameEventServer = new CQZGameEventServer;
    {
        CQZParser parser("reload.txt", "r");
        parser.Parse();
    }
    fs::current_path(previous);
    EXPECT_NE(CQZGameEvent::GetEvent(5001), nullptr);
    EXPECT_EQ(gGlobal._pGameEventServer->_EventFiles.size(), 2u);
    EXPECT_EQ(ScheduledChecksOf(5001), 0) << "the reload schedules the event that happened";
    gEventScheduler.Erase();
    delete gGlobal._pGameEventServer;
    gGlobal._pGameEventServer = nullptr;
    ResetGame();
}
