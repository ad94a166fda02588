// A tutorial chapter played through in the real program, headless: the tutorial page's first
// chapter, its message, the arrow on the capital, three scroll steps, the disabled political
// button, the terrain button and the end; then the game saved in the middle is loaded and
// goes on at the step that was current.
//
// The main menu has no way to the tutorial page: a lesson started from the single-player list
// whose script ends at once leads there, as the end of every tutorial does.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using road::Differing;
using road::Picture;
using road::ReadPpm;

namespace {

struct Rgb {
    int r, g, b;
};

// A colour of the arrows' palette, which the world generator writes.
Rgb PaletteColour(const fs::path& data, int index)
{
    const std::string act = ReadAll(data / "gfx" / "palette" / "arrows.act");
    const size_t at = size_t(index) * 3;
    if (act.size() < at + 3)
        return {-1, -1, -1};
    return {uint8_t(act[at]), uint8_t(act[at + 1]), uint8_t(act[at + 2])};
}

// The 16-bit screen keeps the top five or six bits of each part.
bool IsColour(uint32_t pixel, Rgb colour)
{
    const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
    return (r >> 3) == (colour.r >> 3) && (g >> 3) == (colour.g >> 3) &&
           (b >> 3) == (colour.b >> 3);
}

struct Blob {
    int count = 0;
    long sumX = 0, sumY = 0;
    int shadowed = 0;
    int x() const { return count > 0 ? int(sumX / count) : -1; }
    int y() const { return count > 0 ? int(sumY / count) : -1; }
};

// The arrow's pixels on the map, and how many of those whose point 5 right and 5 down is no
// arrow pixel show there the picture without the arrow at half intensity: the shadow.
Blob ArrowOf(const Picture& picture, const Picture& without, Rgb colour, int left = 0, int top = 60,
             int right = 1030, int bottom = 900)
{
    Blob blob;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!IsColour(picture.at(x, y), colour))
                continue;
            ++blob.count;
            blob.sumX += x;
            blob.sumY += y;
            if (!IsColour(picture.at(x + 5, y + 5), colour) &&
                road::IsHalfOf(picture.at(x + 5, y + 5), without.at(x + 5, y + 5)))
                ++blob.shadowed;
        }
    return blob;
}

// The white of the running clock in the top bar's date, centred on x = 760; a standing
// clock's date is grey. The bar's white figures stand left and right of it.
int WhiteDate(const Picture& picture)
{
    return road::Marked(picture, 690, 14, 880, 42);
}

// Single player, the scenario's row, Germany's shield and Start. A save that names Germany and
// its player has it chosen already (`chosen`): a click on the shield would put it down again.
void StartFromList(road::Timeline& script, int row, bool chosen = false)
{
    script.Key("s");
    script.Click(40, 110 + 14 * row + 6);
    if (!chosen)
        script.Click(296 + 64 * 2 + 8, 30);
    script.Click(828, 738);
}

// Three steps right.
void Scroll(road::Timeline& script)
{
    for (int i = 0; i < 3; ++i) {
        script.Key("0xF703");
        script.ms += 400;
    }
}

// The colour of a pixel of an 8-bit BMP's bytes; none when they are not one.
Rgb BmpColour(const std::string& bytes, int x, int y)
{
    const auto word = [&bytes](size_t at) {
        return int(uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
                   uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24);
    };
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || uint8_t(bytes[28]) != 8)
        return {-1, -1, -1};
    const int width = word(18), height = word(22), stride = (width + 3) & ~3;
    const size_t pixel = size_t(word(10)) + size_t(height - 1 - y) * stride + x;
    if (x >= width || y >= height || bytes.size() <= pixel)
        return {-1, -1, -1};
    const size_t entry = 14 + size_t(word(14)) + 4 * size_t(uint8_t(bytes[pixel]));
    if (bytes.size() < entry + 3)
        return {-1, -1, -1};
    return {uint8_t(bytes[entry + 2]), uint8_t(bytes[entry + 1]), uint8_t(bytes[entry])};
}

// The tutorial page stands: the front end's size, and its background where no button is, all
// but one place (the pointer's) in the colour of the page's picture.
bool ShowsTutorialPage(const Picture& frame, const fs::path& data)
{
    if (frame.width != 1024 || frame.height != 768)
        return false;
    const std::string background =
        ReadAll(data / "gfx" / "interface" / "frontend" / "bg_tutorial.bmp");
    static constexpr int kPlaces[][2] = {{40, 40},   {40, 140},  {980, 40}, {980, 140},
                                         {40, 700},  {980, 700}, {700, 300}, {120, 400}};
    int differing = 0;
    for (const auto& place : kPlaces)
        differing += !IsColour(frame.at(place[0], place[1]),
                               BmpColour(background, place[0], place[1]));
    return differing <= 1;
}

// Inside the map-mode buttons at x = 8: terrain (normal) at y 666, political at 681.
constexpr int kTerrainX = 12, kTerrainY = 670;

} // namespace

TEST(TutorialRoad, TheFirstChapterPlayedThroughAndASavedLessonResumed)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);

    // The door: chapter 1 under another name in the scenario list, with a script that ends.
    std::string lesson = ReadAll(data / "Tutorial" / "Chapter1.qzg");
    const std::string own = "tutorialfile = \"db\\tutorial1.csv\"";
    ASSERT_NE(lesson.find(own), std::string::npos);
    ASSERT_NE(lesson.find("tutorial = yes"), std::string::npos);
    lesson.replace(lesson.find(own), own.size(), "tutorialfile = \"db\\door.csv\"");
    std::ofstream(data / "scenarios" / "door.qzg", std::ios::binary) << lesson;
    std::ofstream(data / "db" / "door.csv", std::ios::binary)
        << "Token;Flag;Value;Extra\r\nEndTutorial;0;0;0;;;;;;;;;;;;;;;;;;;\r\n";
    // The save of the lesson takes this file's place in the list.
    std::ofstream(data / "scenarios" / "tut.qzg", std::ios::binary) << lesson;
    const int doorRow = road::RowOf(data / "scenarios", "door.qzg");
    const int savedRow = road::RowOf(data / "scenarios", "tut.qzg");
    ASSERT_GE(doorRow, 0);
    ASSERT_GE(savedRow, 0);

    // Each step waits for what it needs: the page, the lesson's box or arrow, the clock.
    const Rgb five = PaletteColour(data, 5);
    road::Conductor conductor;
    for (const char* page : {"chapters", "again", "ended"})
        conductor.WhenShown(root, page, [&](const Picture& frame) {
            return ShowsTutorialPage(frame, data);
        });
    // The box stops the clock as it comes.
    conductor.WhenShown(
        root, "message",
        [](const Picture& frame) { return frame.width == 1280 && WhiteDate(frame) == 0; }, 2);
    conductor.WhenShown(root, "arrow", [&](const Picture& frame) {
        const Picture message = ReadPpm(root / "message.ppm");
        return frame.width == 1280 && message.width == 1280 &&
               ArrowOf(frame, message, five).count > 300;
    });
    // The main menu again, as it first stood: only the pointer differs.
    conductor.WhenShown(root, "back", [&](const Picture& frame) {
        const Picture menu = ReadPpm(root / "menu.ppm");
        return frame.width == 1024 && menu.width == 1024 &&
               Differing(menu, frame, 0, 0, 1024, 768) < 2000;
    });
    conductor.WhenShown(root, "resumed", [](const Picture& frame) {
        return frame.width == 1280 && WhiteDate(frame) > 20;
    });
    {
        std::ofstream out(root / "script.txt");
        road::Timeline script(out, root);
        script.ms = 2500;
        script.Frame("menu");
        StartFromList(script, doorRow);
        script.UntilShown("chapters");
        // Chapter 1: the page's first button, centred on x = 400 at y = 160.
        script.Click(400, 172);
        script.UntilShown("message", "move 590 4");
        // A day a loaded machine had under way as the box came may still end: the clock is
        // seen standing from the frame after it.
        script.ms += 3000;
        script.Frame("message2");
        script.ms += 3000;
        script.Frame("message3");
        script.Key("13");
        script.UntilShown("arrow");
        // The save in the middle, from the console, while the scroll wait is current.
        script.Save("tut");
        Scroll(script);
        script.Frame("scrolled");
        script.Click(kTerrainX, kTerrainY);
        script.UntilShown("again", "move 590 4");
        // Back to the main menu (the page's seventh button) and the saved lesson.
        script.Click(400, 160 + 40 * 6 + 12);
        // The menu's key would be lost on the page before it.
        script.UntilShown("back", "move 590 4");
        StartFromList(script, savedRow, true);
        script.UntilShown("resumed", "move 590 4");
        Scroll(script);
        script.Frame("resumed_scrolled");
        script.Click(kTerrainX, kTerrainY);
        script.UntilShown("ended", "move 590 4");
        script.Close();
    }

    const pid_t game =
        road::Spawn({program.string()}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                         "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    // A guard against a hang, many times what the road takes.
    const int status = conductor.Run({game}, 850).front();
    road::KeepFrames(root, "tutorial-");
    ASSERT_NE(status, -1) << "the program did not close";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const Picture menu = ReadPpm(root / "menu.ppm"), chapters = ReadPpm(root / "chapters.ppm");
    ASSERT_EQ(chapters.width, 1024);
    EXPECT_GT(Differing(menu, chapters, 0, 0, 1024, 768), 100000) << "the tutorial page";

    const Picture message = ReadPpm(root / "message.ppm"),
                  message2 = ReadPpm(root / "message2.ppm");
    const Picture arrow = ReadPpm(root / "arrow.ppm"), scrolled = ReadPpm(root / "scrolled.ppm");
    const Picture again = ReadPpm(root / "again.ppm");
    for (const Picture* picture : {&message, &message2, &arrow, &scrolled})
        ASSERT_EQ(picture->width, 1280);
    // The message box stands at the tutorial's place, (8, 50), and the clock stands with it.
    EXPECT_GT(Differing(message, arrow, 8, 50, 328, 200), 1000) << "the message box";
    EXPECT_EQ(WhiteDate(message), 0);
    const Picture message3 = ReadPpm(root / "message3.ppm");
    ASSERT_EQ(message3.width, 1280);
    EXPECT_EQ(Differing(message2, message3, 690, 14, 880, 42), 0) << "the date stands";
    EXPECT_GT(WhiteDate(arrow), 20) << "Return closed the box and the clock runs";

    // The arrow on the map, in palette colour 5 over its shadow, beside the capital at the
    // map's centre.
    const Blob drawn = ArrowOf(arrow, message, five);
    EXPECT_GT(drawn.count, 300);
    EXPECT_GT(drawn.shadowed, 40);
    EXPECT_EQ(ArrowOf(message, message, five).count, 0);
    EXPECT_NEAR(drawn.x(), 650, 80);
    EXPECT_NEAR(drawn.y(), 515, 80);

    // Three steps scrolled the map and ended the wait: the map arrow went, an arrow points at
    // the terrain button, and the political button is drawn disabled.
    EXPECT_GT(Differing(arrow, scrolled, 300, 300, 1000, 800), 10000) << "the map moved";
    EXPECT_EQ(ArrowOf(scrolled, scrolled, five, drawn.x() - 150, drawn.y() - 150, drawn.x() + 150,
                      drawn.y() + 150)
                  .count,
              0);
    EXPECT_GT(ArrowOf(scrolled, scrolled, five, 0, 560, 160, 700).count, 100)
        << "the arrow beside the terrain button";
    EXPECT_GT(Differing(arrow, scrolled, 8, 681, 40, 695), 20) << "the political button";
    EXPECT_LT(Differing(arrow, scrolled, 14, 700, 34, 736), 10) << "the other mode buttons";
    // The terrain button ended the lesson: the tutorial page is back.
    ASSERT_EQ(again.width, 1024);
    EXPECT_LT(Differing(chapters, again, 0, 0, 1024, 768), 2000);

    // The save held the step counter and the lesson's own script.
    const std::string saved = ReadAll(data / "scenarios" / "tut.qzg");
    EXPECT_NE(saved.find("tutorial = 3 "), std::string::npos);
    EXPECT_NE(saved.find("tutorialfile = \"db\\tutorial1.csv\""), std::string::npos);

    // Loaded, the lesson goes on at the scroll wait: no message box, no arrow on the map;
    // three steps lead to the disabled political button and the terrain button to the end.
    const Picture resumed = ReadPpm(root / "resumed.ppm");
    const Picture resumedScrolled = ReadPpm(root / "resumed_scrolled.ppm");
    const Picture ended = ReadPpm(root / "ended.ppm");
    ASSERT_EQ(resumed.width, 1280);
    EXPECT_GT(WhiteDate(resumed), 20) << "no message stops the clock";
    // The panel's marks beside its three ranks (x 206 to 217) are in the arrows' blue until
    // the ranks move, which takes days: they are no arrow.
    EXPECT_EQ(ArrowOf(resumed, resumed, five).count -
                  ArrowOf(resumed, resumed, five, 200, 90, 224, 160).count,
              0);
    EXPECT_GT(ArrowOf(resumedScrolled, resumedScrolled, five, 0, 560, 160, 700).count, 100);
    EXPECT_GT(Differing(resumed, resumedScrolled, 8, 681, 40, 695), 20) << "the political button";
    EXPECT_LT(Differing(scrolled, resumedScrolled, 8, 666, 40, 740), 200)
        << "the mode buttons look as in the first run";
    ASSERT_EQ(ended.width, 1024);
    EXPECT_LT(Differing(chapters, ended, 0, 0, 1024, 768), 2000);
}
