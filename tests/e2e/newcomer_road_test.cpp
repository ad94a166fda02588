// The road a newcomer takes through the real program: the main menu, single player, a scenario
// and one of its nations, Start, Begin, then a game year at the fastest speed with every box
// closed as it comes, and Ctrl-C. Once for the full-size world and its first nation, once for
// the sample and France; headless through the frame tap and in a window on an X server.

#include "e2e/road.h"
#include "mapscreen/message_handler.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using road::Picture;

namespace {

struct Road {
    const char* file;   // the scenario in the list
    const char* nation; // the tag chosen; empty for the scenario's first nation
    int yearMs;         // the fastest speed's year on a quick machine
    // How much longer than that the year may take before the road counts as hung: each
    // quarter's save waits for the quarter's game day, however slow the machine.
    int hangGuardS;
    bool solvent; // whether its countries' money is checked
};

constexpr Road kFull{"full.qzg", "", 120000, 420, true};
constexpr Road kSample{"sample.qzg", "FRA", 60000, 240, true};

// The game menu's "back to the game" button at 1024 x 768.
constexpr int kMenuBackX = 634, kMenuBackY = 588;
// Where an event window's choice buttons stand at every place of the windows' cascade.
constexpr int kChoiceX = 680;

// The words of "selectable = { ... }" in a scenario's header.
std::vector<std::string> Selectable(const fs::path& scenario)
{
    const std::string text = ReadAll(scenario);
    std::vector<std::string> tags;
    const size_t at = text.find("selectable = {");
    if (at == std::string::npos)
        return tags;
    std::istringstream in(text.substr(at + 14, text.find('}', at) - at - 14));
    for (std::string tag; in >> tag;)
        tags.push_back(tag);
    return tags;
}

int YearOfSave(const fs::path& save);

// The timed script of the road; answers the frames it asks for and the saves it makes.
struct Script {
    std::vector<fs::path> frames;
    std::vector<fs::path> saves;
    int endMs = 0; // the script's last time, on a machine quick enough never to wait
    fs::path done;  // the frame drawn after the last save was written
};

Script WriteRoad(const fs::path& root, const fs::path& data, const Road& road, int nationIndex)
{
    Script made;
    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const std::string& name) {
        made.frames.push_back(root / (name + ".ppm"));
        road::Shot(script, ms, root, name);
    };
    auto keys = [&](int& ms, const std::string& text) {
        for (char c : text) {
            script << ms << " key " << (c == ' ' ? std::string("32") : std::string(1, c)) << "\n";
            ms += 100;
        }
    };
    // The console's "save", its file landing in the scenarios folder; the time after it. F12 is
    // handed to the console as it comes while the typed keys wait for the next frame, so the
    // closing F12 comes well after Return, and a second try follows: on a slow machine both may
    // fall in one frame, Return then reaching a closed console, its line left to be erased.
    auto save = [&](int ms, int number) {
        const std::string name = "road" + std::to_string(number);
        made.saves.push_back(data / "scenarios" / (name + ".qzg"));
        for (int attempt = 0; attempt < 2; ++attempt) {
            script << ms << " key 0xF70F\n";
            ms += 500;
            for (int i = 0; i < 12; ++i, ms += 100)
                script << ms << " key 0x8\n";
            keys(ms, "save " + name);
            script << ms << " key 13\n" << ms + 4000 << " key 0xF70F\n";
            ms += 5000;
        }
        return ms;
    };

    const int started = road::IntoTheGame(script, data, road.file, root, 304 + 64 * nationIndex);
    for (const char* name : {"menu", "single", "shields", "nation"})
        made.frames.push_back(root / (std::string(name) + ".ppm"));
    frame(started, "start");
    // Begin: Return takes the start box's button.
    script << started + 1000 << " key 13\n";
    int ms = save(started + 2000, 0);
    // The fastest of the eight speeds, whatever the settings held.
    for (int i = 0; i < 7; ++i, ms += 100)
        script << ms << " key .\n";
    const int quarter = road.yearMs / 4;
    // Return closes whatever box came up (their close buttons take it). Escape declines a
    // diplomat's question that Return does not accept, such as a peace offer, which would cover
    // what stands under it; with no question open it calls up the game menu instead, whose
    // "back to the game" button the next click takes. An event of two choices takes a click on
    // a button, which stands lower under a longer description, down to the windows' lowest
    // place; x 680 lies on its buttons wherever the windows' cascade put it.
    auto closers = [&](int at) {
        script << at << " key 13\n" << at + 100 << " key 27\n";
        script << at + 150 << " move " << kMenuBackX << " " << kMenuBackY << "\n"
               << at + 170 << " down " << kMenuBackX << " " << kMenuBackY << "\n"
               << at + 190 << " up " << kMenuBackX << " " << kMenuBackY << "\n";
        for (int i = 0; i < 10; ++i) {
            const int y = 361 + 14 * i;
            script << at + 250 + 70 * i << " move " << kChoiceX << " " << y << "\n"
                   << at + 270 + 70 * i << " down " << kChoiceX << " " << y << "\n"
                   << at + 290 + 70 * i << " up " << kChoiceX << " " << y << "\n";
        }
    };
    // The game days that each quarter's save waits for, the last once the year has ended.
    const int year = YearOfSave(data / "scenarios" / road.file);
    EXPECT_GT(year, 0) << road.file;
    const std::string quarterDays[4] = {
        std::to_string(year) + ".3.20", std::to_string(year) + ".6.20",
        std::to_string(year) + ".9.20", std::to_string(year + 1) + ".1.2"};
    for (int q = 1; q <= 4; ++q) {
        const int end = ms + quarter;
        for (int at = ms + 500; at < end - 1000; at += 1000) {
            closers(at);
            if ((at - ms) % 6000 < 1000)
                frame(at + 1000, "year" + std::to_string(q) + "-" + std::to_string(at - ms));
        }
        // A slow machine's game has not got there yet: the boxes are closed until it has.
        script << end << " repeat 1000 until " << quarterDays[q - 1] << "\n";
        closers(0);
        script << "end\n";
        ms = save(end + 1000, q);
    }
    // A save is written at the end of the frame that handled its Return.
    made.done = root / "saved.ppm";
    frame(ms, "saved");
    made.endMs = ms;
    return made;
}

// The stand-in picture of a missing file: 4-pixel squares of two palette colours, read from
// the data folder's own copy.
struct Checker {
    uint32_t a = 0, b = 0; // 5-6-5
};

std::optional<Checker> ReadChecker(const fs::path& data)
{
    const std::string bmp = ReadAll(data / "gfx" / "dummy.bmp");
    if (bmp.size() < 54 + 1024 + 256)
        return std::nullopt;
    const auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bmp[at])) | uint32_t(uint8_t(bmp[at + 1])) << 8 |
               uint32_t(uint8_t(bmp[at + 2])) << 16 | uint32_t(uint8_t(bmp[at + 3])) << 24;
    };
    const size_t pixels = u32(10);
    const size_t header = 14 + u32(14);
    const auto colour = [&](uint8_t index) {
        const size_t at = header + size_t(index) * 4; // blue, green, red, unused
        return road::As565(uint32_t(uint8_t(bmp[at + 2])) << 16 |
                           uint32_t(uint8_t(bmp[at + 1])) << 8 | uint8_t(bmp[at]));
    };
    if (pixels + 256 > bmp.size())
        return std::nullopt;
    // Rows are stored bottom up; the first row's first two squares give the two colours.
    Checker checker{colour(uint8_t(bmp[pixels])), colour(uint8_t(bmp[pixels + 4]))};
    if (checker.a == checker.b)
        return std::nullopt;
    return checker;
}

// Where a picture holds an 8 x 8 piece of the checker, if anywhere.
std::optional<std::pair<int, int>> FindChecker(const Picture& picture, const Checker& checker)
{
    const auto is = [&](int x, int y, uint32_t colour) {
        return road::As565(picture.at(x, y)) == colour;
    };
    const auto square = [&](int x, int y, uint32_t colour) {
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 4; ++dx)
                if (!is(x + dx, y + dy, colour))
                    return false;
        return true;
    };
    for (int y = 0; y + 8 <= picture.height; ++y)
        for (int x = 0; x + 8 <= picture.width; ++x)
            for (const auto& [first, second] :
                 {std::pair{checker.a, checker.b}, std::pair{checker.b, checker.a}})
                if (is(x, y, first) && square(x, y, first) && square(x + 4, y, second) &&
                    square(x, y + 4, second) && square(x + 4, y + 4, first))
                    return std::pair{x, y};
    return std::nullopt;
}

// The first language's text of a key in the data folder's text files, if there.
std::optional<std::string> TextOf(const fs::path& data, const std::string& key)
{
    for (const auto& entry : fs::directory_iterator(data / "config")) {
        if (entry.path().extension() != ".csv")
            continue;
        for (const std::string& line : Lines(entry.path())) {
            if (line.size() > key.size() && line.compare(0, key.size() + 1, key + ";") == 0) {
                const size_t end = line.find(';', key.size() + 1);
                return line.substr(key.size() + 1, end - key.size() - 1);
            }
        }
    }
    return std::nullopt;
}

// The longest piece of a text that no conversion, title or colour code interrupts.
std::string LiteralPiece(const std::string& text)
{
    static const std::regex kCodes(R"(%[0-7]{3}|%[-+0#]*[0-9]*(\.[0-9]+)?l?[a-zA-Z%])");
    std::string longest;
    std::sregex_token_iterator it(text.begin(), text.end(), kCodes, -1), end;
    for (; it != end; ++it)
        if (it->length() > long(longest.size()))
            longest = *it;
    return longest;
}

// What the log holds that is no finished text: the lost-text marker, a bare message key (a
// type's key, or one of its texts' keys), or a conversion nobody filled.
std::vector<std::string> UnfinishedLines(const std::vector<std::string>& lines)
{
    CMessageHandler::ResetTable();
    std::set<std::string> keys;
    for (const SMessType& type : CMessageHandler::_MessType)
        if (type.key != nullptr && std::string(type.key).size() >= 4)
            keys.insert(type.key);
    static const std::regex kColour("%[0-7]{3}");
    static const std::regex kConversion(R"(%[-+0#]*[0-9]*(\.[0-9]+)?l?[sdiufeEgGxXct])");
    static const std::regex kWord("[A-Z][A-Z0-9_]{3,}");
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        bool unfinished = line.find("UNKNOWN STRING WANTED") != std::string::npos;
        const std::string plain = std::regex_replace(line, kColour, "");
        unfinished = unfinished || std::regex_search(plain, kConversion);
        for (std::sregex_iterator it(plain.begin(), plain.end(), kWord), end;
             !unfinished && it != end; ++it) {
            const std::string word = it->str();
            const size_t cut = word.find('_');
            unfinished = keys.count(word) != 0 ||
                         (cut != std::string::npos && keys.count(word.substr(0, cut)) != 0);
        }
        if (unfinished)
            found.push_back(line);
    }
    return found;
}

// A number field of the country block of `tag` in a saved game ("    name = value" lines).
struct Country {
    std::map<std::string, double> fields;
};

std::optional<Country> CountryInSave(const fs::path& save, const std::string& tag)
{
    std::istringstream in(ReadAll(save));
    std::string line;
    bool inBlock = false, mine = false;
    Country country;
    static const std::regex kField(R"(^    ([a-z_]+) = (-?[0-9.]+) *$)");
    while (std::getline(in, line)) {
        if (line.rfind("country = {", 0) == 0) {
            if (mine)
                return country;
            inBlock = true;
            country.fields.clear();
            continue;
        }
        if (!inBlock)
            continue;
        if (line.rfind("    tag = ", 0) == 0) {
            std::string value = line.substr(10);
            value.erase(value.find_last_not_of(' ') + 1);
            mine = value == tag;
        }
        std::smatch match;
        if (std::regex_match(line, match, kField) && country.fields.count(match[1]) == 0)
            country.fields[match[1]] = std::stod(match[2]);
        if (line.rfind("}", 0) == 0) {
            if (mine)
                return country;
            inBlock = false;
        }
    }
    if (mine)
        return country;
    return std::nullopt;
}

// The year of the date a saved game stands at (the header's start date).
int YearOfSave(const fs::path& save)
{
    const std::string text = ReadAll(save);
    static const std::regex kDate(R"(startdate = \{ year = ([0-9]+))");
    std::smatch match;
    return std::regex_search(text, match, kDate) ? std::stoi(match[1]) : 0;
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

// The pictures the program logged as drawn by the placeholder.
std::string NotLoaded(const std::vector<std::string>& debug)
{
    std::string names;
    for (const std::string& line : debug)
        if (line.find("not loaded") != std::string::npos)
            names += line + "; ";
    return names.empty() ? "none logged" : names;
}

class NewcomersRoad : public ::testing::Test {
protected:
    // Plays the road in a fresh program folder, in the X server when one is given, and checks
    // what the player met.
    void Play(const Road& road, const road::XServer* server)
    {
        TempFolder folder;
        const fs::path root = folder.path();
        const fs::path program = road::MakeProgramFolder(root);
        const fs::path data = root / "Meridane Data Files";
        const std::vector<std::string> nations = Selectable(data / "scenarios" / road.file);
        ASSERT_FALSE(nations.empty()) << road.file << " lists no nation to choose";
        const std::string tag = *road.nation != '\0' ? road.nation : nations.front();
        const auto chosen = std::find(nations.begin(), nations.end(), tag);
        ASSERT_NE(chosen, nations.end()) << tag;
        const Script script = WriteRoad(root, data, road, int(chosen - nations.begin()));

        std::vector<std::string> environment = {"SDL_AUDIODRIVER=dummy",
                                                "QZ_HOST_SCRIPT=" + (root / "script.txt").string()};
        environment.push_back(server != nullptr ? "DISPLAY=" + server->display()
                                                : "SDL_VIDEODRIVER=offscreen");
        const pid_t game = road::Spawn({program.string()}, environment);
        const bool saved =
            road::FrameWhileRunning(script.done, game, script.endMs / 1000 + road.hangGuardS) &&
            fs::exists(script.saves.back());
        kill(game, SIGINT);
        const int status = road::WaitFor(game, 60);
        // QZ_ROAD_FRAMES keeps the frames in that folder, for a person to look at.
        if (const char* keep = std::getenv("QZ_ROAD_FRAMES"))
            for (const fs::path& frame : script.frames)
                if (fs::exists(frame))
                    fs::copy_file(frame, fs::path(keep) / frame.filename(),
                                  fs::copy_options::overwrite_existing);

        // Ctrl-C ends it as a quit does.
        ASSERT_NE(status, -1) << "SIGINT left the program running";
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ASSERT_TRUE(fs::exists(data / "config.qz"));
        EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);
        EXPECT_TRUE(saved) << "the year's last save never came";

        // The player plays the nation chosen, and a whole game year went by.
        if (fs::exists(script.saves.front())) {
            EXPECT_EQ(PlayerOfSave(script.saves.front()), tag);
        }
        if (saved) {
            EXPECT_GE(YearOfSave(script.saves.back()), 1837) << "the year did not end";
        }

        // Every logged text is finished.
        const std::vector<std::string> history = Lines(data / "history.txt");
        EXPECT_FALSE(history.empty());
        const std::vector<std::string> unfinished = UnfinishedLines(history);
        EXPECT_TRUE(unfinished.empty())
            << unfinished.size()
            << " unfinished lines, the first: " << (unfinished.empty() ? "" : unfinished.front());
        const std::vector<std::string> debug = Lines(data / "savedebug.txt");
        const auto lost = std::find_if(debug.begin(), debug.end(), [](const std::string& line) {
            return line.find("UNKNOWN STRING WANTED") != std::string::npos;
        });
        EXPECT_TRUE(lost == debug.end()) << "savedebug.txt: " << *lost;

        // No country went bankrupt: no line of either bankruptcy message was logged.
        const std::vector<const char*> bankruptcies =
            road.solvent ? std::vector<const char*>{"BANKRUPT_LOG", "BANKRUPT_1",
                                                    "BANKRUPTOTHER_LOG", "BANKRUPTOTHER_1"}
                         : std::vector<const char*>{};
        for (const char* key : bankruptcies) {
            const std::optional<std::string> text = TextOf(data, key);
            const std::string piece = text ? LiteralPiece(*text) : std::string();
            if (piece.size() < 6)
                continue;
            const auto bankrupt = std::find_if(history.begin(), history.end(), [&](auto& line) {
                return line.find(piece) != std::string::npos;
            });
            EXPECT_TRUE(bankrupt == history.end()) << key << ": " << *bankrupt;
        }

        // The top bar's values of the player's country at each save: manpower and leadership
        // (cut to integers, never below 0), research points, prestige and cash.
        for (const fs::path& save : script.saves) {
            if (!fs::exists(save)) {
                ADD_FAILURE() << save << " is missing";
                continue;
            }
            const std::optional<Country> country = CountryInSave(save, tag);
            ASSERT_TRUE(country) << tag << " in " << save;
            for (const char* field :
                 {"manpower", "leadership", "research_points", "prestige", "cash"}) {
                const auto value = country->fields.find(field);
                ASSERT_NE(value, country->fields.end()) << field << " in " << save;
                const bool money = std::string(field) == "prestige" || std::string(field) == "cash";
                if (road.solvent || !money)
                    EXPECT_GE(value->second, 0.0) << field << " in " << save;
                EXPECT_LT(value->second, 1e7) << field << " in " << save;
            }
        }

        // No frame shows the picture of a missing file.
        const std::optional<Checker> checker = ReadChecker(data);
        ASSERT_TRUE(checker) << "gfx/dummy.bmp";
        int frames = 0;
        for (const fs::path& frame : script.frames) {
            const Picture picture = road::ReadPpm(frame);
            if (picture.width == 0)
                continue;
            ++frames;
            const auto at = FindChecker(picture, *checker);
            EXPECT_FALSE(at) << frame.filename() << " shows the checker at " << at->first << ", "
                             << at->second << "; pictures not loaded: " << NotLoaded(debug);
        }
        EXPECT_GT(frames, 5);
    }
};

} // namespace

TEST_F(NewcomersRoad, TheFullWorldsYearHeadless)
{
    Play(kFull, nullptr);
}

TEST_F(NewcomersRoad, TheSamplesYearHeadless)
{
    Play(kSample, nullptr);
}

TEST_F(NewcomersRoad, TheFullWorldsYearInAWindow)
{
    road::XServer server;
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Play(kFull, &server);
}

TEST_F(NewcomersRoad, TheSamplesYearInAWindow)
{
    road::XServer server;
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Play(kSample, &server);
}
