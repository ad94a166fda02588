// The year-end report through the real program, headless, on a fresh world: a single-player
// game plays its first year, the Statistics button opens the book, the arrow keys turn its
// pages and Esc closes it; the economy chapter's first row jumps to its province and a
// population row's menu converts a pop, the book showing again; a save from the console
// carries the book's block, and the same save loaded shows the same army technology graph.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using road::Differing;
using road::Picture;
using road::ReadPpm;

namespace {

// The Statistics button (19) at (60, 742), the technology chapter's button at (268, 745).
constexpr int kStatisticsX = 60 + 12, kStatisticsY = 742 + 10;
constexpr int kTechnologyX = 28 + 120 * 2 + 40, kTechnologyY = 745 + 8;
constexpr int kGlobalX = 28 + 40, kEconomyX = 28 + 120 + 40, kChapterY = 745 + 8;
// The game menu's "back to the game" button.
constexpr int kMenuBackX = 634, kMenuBackY = 588;

int StartYear(const fs::path& scenario)
{
    const std::string text = ReadAll(scenario);
    static const std::regex kDate(R"(startdate = \{ year = ([0-9]+))");
    std::smatch match;
    return std::regex_search(text, match, kDate) ? std::stoi(match[1]) : 0;
}

// The pixels of a rectangle in the book's page colour (the generated "eyr.bmp").
int PageColoured(const Picture& picture, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += road::As565(picture.at(x, y)) == road::As565(0x003333);
    return count;
}

class Script {
public:
    // With `stood`, the game starts at the slowest speed and its clock stands at once.
    Script(const fs::path& root, const fs::path& data, const std::string& file, bool stood = false)
        : root_(root), out_(root / "script.txt")
    {
        Frame(2500, "menu");
        // The year's save names England and its player: the page has England chosen.
        begin_ = road::IntoTheGame(out_, data, file, {}, 304, file != "sample.qzg") + 1000;
        if (stood)
            SlowestSpeed(begin_);
        out_ << begin_ << " key 13\n";
        if (stood) {
            Sync(begin_ + 100);
            Line(begin_ + 100, "key /");
        }
    }
    // When Return took the start box.
    int Begin() const { return begin_; }
    void Frame(int ms, const std::string& name) { road::Shot(out_, ms, root_, name); }
    void Line(int ms, const std::string& line) { out_ << ms << " " << line << "\n"; }
    // The lines after wait until what came before is drawn.
    void Sync(int ms) { road::Sync(out_, ms); }
    // Closes a repeat's lines.
    void End() { out_ << "end\n"; }
    // The slowest speed, its keys all just before `ms`.
    void SlowestSpeed(int ms) { road::SlowestSpeed(out_, ms - 70, 10); }
    void Click(int ms, int x, int y) { road::Click(out_, ms, x, y); }
    // Return and a click on each of an event box's buttons close what came up; Escape declines
    // a diplomat's question that Return does not accept (a peace offer would stand over the
    // book and take the book's own Escape), or, with none open, calls up the game menu, whose
    // "back to the game" button the next click takes; then the hints' and a message box's Close
    // buttons.
    void Closers(int at)
    {
        out_ << at << " key 13\n" << at + 60 << " key 27\n";
        Click(at + 100, kMenuBackX, kMenuBackY);
        for (int i = 0; i < 3; ++i) {
            const int y = 361 + 14 * i;
            Click(at + 300 + 160 * i, 541, y);
        }
        Click(at + 800, 749, 243);
        Click(at + 1000, 445, 321);
    }

private:
    fs::path root_;
    std::ofstream out_;
    int begin_ = 0;
};

int RunScript(const fs::path& program, const fs::path& root, int seconds)
{
    const pid_t child =
        road::Spawn({program.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    const int status = road::WaitFor(child, seconds);
    // QZ_ROAD_FRAMES keeps the frames in that folder, for a person to look at.
    if (const char* keep = std::getenv("QZ_ROAD_FRAMES"))
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.path().extension() == ".ppm")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    return status;
}

// The values of the land graph's first line in a saved game.
std::string FirstLandLine(const std::string& save)
{
    const size_t land = save.find("land = {", save.find("eyr = {"));
    if (land == std::string::npos)
        return "";
    const size_t open = save.find('{', land + 8);
    return save.substr(open, save.find('}', open) - open + 1);
}

} // namespace

TEST(ReportRoad, TheYearEndReportOpensTurnsClosesAndTravelsWithASave)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    const int year = StartYear(data / "scenarios" / "sample.qzg");
    ASSERT_GT(year, 0);
    {
        Script script(root, data, "sample.qzg");
        int ms = script.Begin() + 1000;
        for (int i = 0; i < 7; ++i, ms += 100)
            script.Line(ms, "key .");
        for (; ms < script.Begin() + 3000; ms += 1000)
            script.Closers(ms);
        script.Line(ms, "repeat 1500 until " + std::to_string(year + 1) + ".1.2");
        script.Closers(0);
        script.End();
        // The clock stands once the year is over: a peace offer of the days after would come
        // up over the book. The slowest speed first, which no box takes: should a note of that
        // moment take the pause key, days still come too seldom to bring another.
        script.SlowestSpeed(ms);
        script.Line(ms + 100, "key /");
        script.Closers(ms + 500);
        script.Closers(ms + 2000);
        ms += 3500;
        script.Frame(ms, "map");
        script.Click(ms + 500, kStatisticsX, kStatisticsY);
        script.Frame(ms + 2000, "page0");
        script.Line(ms + 2500, "key 0xF703");
        script.Line(ms + 3000, "key 0xF703");
        script.Frame(ms + 4500, "page2");
        script.Click(ms + 5000, kTechnologyX, kTechnologyY);
        script.Frame(ms + 6500, "land");
        // The economy chapter; a double click on its first province row.
        int t = ms + 7000;
        script.Click(t, kEconomyX, kChapterY);
        script.Frame(t + 1500, "economy");
        script.Sync(t + 2000);
        script.Line(t + 2000, "move 512 95");
        script.Line(t + 2100, "down 512 95");
        script.Sync(t + 2100);
        script.Line(t + 2150, "up 512 95");
        script.Sync(t + 2150);
        script.Line(t + 2200, "ddown 512 95");
        script.Sync(t + 2200);
        script.Line(t + 2250, "up 512 95");
        script.Frame(t + 3500, "jumped");
        // Back in the book: the population page, a right click on its second row, the menu's
        // second entry (a labourer becomes a craftsman).
        script.Click(t + 4000, kStatisticsX, kStatisticsY);
        script.Click(t + 5000, kGlobalX, kChapterY);
        for (int i = 0; i < 5; ++i)
            script.Line(t + 6000 + 300 * i, "key 0xF703");
        script.Frame(t + 8000, "population");
        script.Sync(t + 8500);
        script.Line(t + 8500, "move 512 115");
        script.Line(t + 8600, "rdown 512 115");
        script.Sync(t + 8600);
        script.Line(t + 8650, "rup 512 115");
        script.Frame(t + 9500, "popmenu");
        script.Click(t + 10000, 518, 129);
        // The pointer leaves the page, so that no help box covers what the frame compares.
        script.Line(t + 10400, "move 700 4");
        script.Frame(t + 11500, "chosen");
        script.Sync(t + 12000);
        script.Line(t + 12000, "key 27");
        script.Frame(t + 13500, "closed");
        ms = t + 14000;
        script.Line(ms, "key 0xF70F");
        ms += 500;
        for (char c : std::string("save report")) {
            script.Line(ms,
                        std::string("key ") + (c == ' ' ? std::string("32") : std::string(1, c)));
            ms += 100;
        }
        script.Line(ms, "key 13");
        script.Line(ms + 3000, "key 0xF70F");
        script.Line(ms + 6000, "close");
    }
    const int status = RunScript(program, root, 700);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;

    const Picture map = ReadPpm(root / "map.ppm"), page0 = ReadPpm(root / "page0.ppm");
    const Picture page2 = ReadPpm(root / "page2.ppm"), closed = ReadPpm(root / "closed.ppm");
    const Picture land = ReadPpm(root / "land.ppm");
    for (const Picture* picture : {&map, &page0, &page2, &closed, &land})
        ASSERT_EQ(picture->width, 1024);
    // The book covers the screen: its page colour where the map was.
    const int area = 400 * 100;
    EXPECT_GT(PageColoured(page0, 300, 600, 700, 700), area * 9 / 10);
    EXPECT_LT(PageColoured(map, 300, 600, 700, 700), area / 10);
    // The title of page 0 in white, the page number at the foot; page 2 has others.
    EXPECT_GT(road::Marked(page0, 312, 20, 712, 60), 50) << "the title";
    EXPECT_GT(road::Marked(page0, 490, 705, 534, 740), 5) << "the foot";
    EXPECT_GT(Differing(page0, page2, 312, 20, 712, 60), 50) << "another title";
    EXPECT_GT(Differing(page0, page2, 490, 705, 534, 740), 5) << "another number";
    // The technology chapter plots its lines over the page.
    EXPECT_GT(Differing(page2, land, 100, 110, 990, 640), 500) << "the graph";
    // Esc: the map again.
    EXPECT_LT(PageColoured(closed, 300, 600, 700, 700), area / 10);

    // The economy chapter opens on the province table, page 10 at its foot.
    const Picture economy = ReadPpm(root / "economy.ppm"), jumped = ReadPpm(root / "jumped.ppm");
    const Picture population = ReadPpm(root / "population.ppm");
    const Picture popmenu = ReadPpm(root / "popmenu.ppm"), chosen = ReadPpm(root / "chosen.ppm");
    for (const Picture* picture : {&economy, &jumped, &population, &popmenu, &chosen})
        ASSERT_EQ(picture->width, 1024);
    EXPECT_GT(PageColoured(economy, 300, 600, 700, 680), 400 * 80 * 8 / 10);
    EXPECT_GT(Differing(page0, economy, 312, 20, 712, 60), 50) << "the province table's title";
    EXPECT_GT(Differing(page2, economy, 312, 20, 712, 60), 50);
    EXPECT_GT(road::Marked(economy, 490, 705, 534, 740), road::Marked(page0, 490, 705, 534, 740))
        << "two digits at the foot";
    // Its rows: the first row's province name, a value in the pops column.
    EXPECT_LT(PageColoured(economy, 100, 88, 500, 104), 400 * 16 - 300) << "the first row";
    // The double click: the book gone, the side panel and the map moved to the province.
    EXPECT_LT(PageColoured(jumped, 300, 600, 700, 660), area / 10);
    EXPECT_GT(Differing(map, jumped, 0, 0, 244, 200), 500) << "the side panel";
    EXPECT_GT(Differing(map, jumped, 300, 100, 1000, 600), 5000) << "the map centred";
    // The population page's right-click menu at the mouse, its seven entries in text.
    // The population table may fill its page: the book is told by the strip left of the title.
    const int strip = 340 * 36;
    EXPECT_GT(PageColoured(population, 40, 20, 380, 56), strip * 9 / 10);
    EXPECT_LT(PageColoured(map, 40, 20, 380, 56), strip / 10);
    EXPECT_GT(Differing(population, popmenu, 498, 99, 598, 200), 500) << "the menu";
    // An entry chosen: the menu gone, where it stood the book as before it came, on the same
    // page and top row; the second row's pop took up the work, so its type reads otherwise.
    EXPECT_LT(Differing(population, chosen, 498, 99, 598, 200) * 10,
              Differing(population, popmenu, 498, 99, 598, 200))
        << "the menu closed";
    EXPECT_GT(Differing(population, chosen, 192, 109, 232, 125), 20) << "the row's new type";
    EXPECT_LT(Differing(population, chosen, 192, 89, 232, 105), 5) << "the first row's type";
    EXPECT_GT(PageColoured(chosen, 40, 20, 380, 56), strip * 9 / 10);
    EXPECT_LT(Differing(population, chosen, 312, 20, 712, 60), 20) << "the same page";
    EXPECT_LT(Differing(population, chosen, 40, 88, 140, 104), 20) << "the same top row";

    const fs::path save = data / "scenarios" / "report.qzg";
    ASSERT_TRUE(fs::exists(save));
    const std::string text = ReadAll(save);
    const size_t eyr = text.find("eyr = {");
    ASSERT_NE(eyr, std::string::npos);
    const size_t landAt = text.find("land = {", eyr), navalAt = text.find("naval = {", eyr),
                 historyAt = text.find("history = {", eyr);
    ASSERT_NE(landAt, std::string::npos);
    EXPECT_LT(landAt, navalAt);
    EXPECT_LT(navalAt, historyAt);
    EXPECT_NE(historyAt, std::string::npos);
    const std::string values = FirstLandLine(text);
    // Three appends (the start and the year's two), each a number with three decimals.
    EXPECT_TRUE(std::regex_search(
        values,
        std::regex(R"(\{ *[0-9]+\.[0-9]{3} *,? *[0-9]+\.[0-9]{3} *,? *[0-9]+\.[0-9]{3} *\})")))
        << values;

    // The same save loaded: the army technology graph as it was. The clock that Return starts
    // stands again at once, and a box of the days before cannot cover the book.
    {
        Script script(root, data, "report.qzg", true);
        int ms = script.Begin() + 1000;
        for (int i = 0; i < 3; ++i, ms += 1500)
            script.Closers(ms);
        script.Click(ms + 500, kStatisticsX, kStatisticsY);
        script.Click(ms + 1500, kTechnologyX, kTechnologyY);
        script.Frame(ms + 3000, "loaded");
        script.Line(ms + 4000, "close");
    }
    const int again = RunScript(program, root, 150);
    ASSERT_TRUE(WIFEXITED(again)) << "status " << again;
    const Picture loaded = ReadPpm(root / "loaded.ppm");
    ASSERT_EQ(loaded.width, 1024);
    EXPECT_GT(PageColoured(loaded, 300, 600, 700, 700), area * 9 / 10);
    // The plot's line left of the middle and the legends; the clock stood still since the
    // first frame. The year's message boxes may stand over the middle of the book in either
    // run, wherever the cascade puts them, but never reach those strips.
    EXPECT_LT(Differing(land, loaded, 100, 110, 300, 170) +
                  Differing(land, loaded, 100, 595, 650, 620),
              50);
    if (HasFailure()) {
        fs::copy_file(root / "land.ppm", fs::temp_directory_path() / "report_road_land.ppm",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(root / "loaded.ppm", fs::temp_directory_path() / "report_road_loaded.ppm",
                      fs::copy_options::overwrite_existing);
    }
}

// F2 opens the book and Esc closes it; F1 is the standings' key, and the book stays shut.
TEST(ReportRoad, F2OpensTheBookAndF1LeavesItToTheStandings)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    {
        Script script(root, data, "sample.qzg", true);
        int ms = script.Begin() + 1000;
        for (int i = 0; i < 2; ++i, ms += 1500)
            script.Closers(ms);
        script.Frame(ms, "map");
        script.Line(ms + 500, "key 0xF705");
        script.Frame(ms + 2000, "f2");
        script.Line(ms + 2500, "key 27");
        script.Line(ms + 3500, "key 0xF704");
        script.Frame(ms + 5000, "f1");
        script.Line(ms + 5500, "close");
    }
    const int status = RunScript(program, root, 150);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    const Picture map = ReadPpm(root / "map.ppm"), f2 = ReadPpm(root / "f2.ppm");
    const Picture f1 = ReadPpm(root / "f1.ppm");
    for (const Picture* picture : {&map, &f2, &f1})
        ASSERT_EQ(picture->width, 1024);
    const int area = 400 * 100;
    EXPECT_LT(PageColoured(map, 300, 600, 700, 700), area / 10);
    EXPECT_GT(PageColoured(f2, 300, 600, 700, 700), area * 9 / 10) << "F2: the book";
    EXPECT_LT(PageColoured(f1, 300, 600, 700, 700), area / 10) << "F1: no book";
    EXPECT_GT(Differing(map, f1, 0, 0, 1024, 768), 2000) << "F1: the standings";
}
