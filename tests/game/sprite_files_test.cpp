// Every picture the game's screens name is in the generated data folder, so that none is drawn
// as the placeholder: the names written in the code, the buttons' pictures of "db\buttons.txt",
// the unit pictures of the units' sprite file and each listed country's flag and shield.
#include "country/country_db.h"
#include "engine/file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Empty when the picture is there as an 8-, 16- or 24-bit BMP of some size, else what is wrong.
std::string Problem(const std::string& name)
{
    const std::string bytes = ReadAll(GetFixedFileName(name.c_str()));
    if (bytes.empty())
        return "missing";
    auto number = [&](size_t at, size_t size) {
        long value = 0;
        for (size_t i = size; i-- > 0;)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0)
        return "not a BMP";
    const long bits = number(28, 2);
    if (number(18, 4) <= 0 || number(22, 4) == 0 || (bits != 8 && bits != 16 && bits != 24))
        return "not a picture the game reads";
    return "";
}

// The pictures a list of names leaves out, one a line with what is wrong.
std::string Absent(const std::set<std::string>& names)
{
    std::string absent;
    for (const std::string& name : names)
        if (const std::string problem = Problem(name); !problem.empty())
            absent += name + ": " + problem + "\n";
    return absent;
}

// The picture names spelt out in the game's sources ("gfx\..." in any case, no conversion).
std::set<std::string> NamesInTheCode()
{
    // Not from __FILE__: a compiler launcher may make it relative, and the data folder moves the
    // working folder.
    const fs::path sources =
        fs::path(QZ_TEST_DATA_DIR).parent_path().parent_path().parent_path() / "src";
    EXPECT_TRUE(fs::exists(sources / "engine")) << sources;
    const std::regex literal(R"re("([Gg][Ff][Xx]\\\\[^"%]*\.[Bb][Mm][Pp])")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            names.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\\\)"), "\\"));
    }
    return names;
}

// The words of a script, braces and commas apart.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    auto end = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == '"') {
            end();
        } else if (c == '{' || c == '}' || c == '=') {
            end();
            words.emplace_back(1, c);
        } else {
            word += c;
        }
    }
    end();
    return words;
}

TEST(SpriteFiles, EveryPictureTheCodeNamesIsThere)
{
    const std::set<std::string> names = NamesInTheCode();
    // The scan found the screens' own pictures.
    for (const char* known : {"gfx\\interface\\topbar.bmp", "gfx\\map\\flags\\flag_retreat.bmp",
                              "gfx\\map\\counter_strip.bmp"})
        EXPECT_EQ(names.count(known), 1u) << known;
    EXPECT_EQ(Absent(names), "");
}

// A button without a picture of its own over its background shows the placeholder there.
TEST(SpriteFiles, EveryButtonHasItsPicturesAndAnOverlay)
{
    const std::vector<std::string> words = Words(ReadAll(GetFixedFileName("db\\buttons.txt")));
    std::set<std::string> pictures;
    std::string without;
    int buttons = 0;
    for (size_t i = 0; i + 2 < words.size(); ++i) {
        const std::string& kind = words[i];
        if ((kind != "press" && kind != "hold" && kind != "lighted" && kind != "generic") ||
            words[i + 1] != "=" || words[i + 2] != "{")
            continue;
        ++buttons;
        std::string id;
        bool overlay = false;
        int depth = 0;
        for (size_t j = i + 2; j < words.size(); ++j) {
            depth += words[j] == "{" ? 1 : words[j] == "}" ? -1 : 0;
            if (depth == 0)
                break;
            if (depth != 1 || j + 2 >= words.size() || words[j + 1] != "=")
                continue;
            const std::string& value = words[j + 2];
            if (words[j] == "id")
                id = value;
            if (words[j] == "bitmap") {
                overlay = true;
                if (kind != "generic")
                    pictures.insert("gfx\\interface\\button area\\" + value);
            }
            if (words[j] == "background")
                pictures.insert((kind == "lighted" ? "gfx\\interface\\piw\\buildings\\"
                                                   : "gfx\\interface\\button area\\") +
                                value);
        }
        if (!overlay)
            without += id + "\n";
    }
    EXPECT_GE(buttons, 13);
    EXPECT_EQ(without, "");
    EXPECT_EQ(Absent(pictures), "");
}

TEST(SpriteFiles, EveryUnitPictureAndCountryFlagIsThere)
{
    std::set<std::string> pictures;
    const std::vector<std::string> words =
        Words(ReadAll(GetFixedFileName("gfx\\map\\units\\units.txt")));
    for (size_t i = 0; i + 2 < words.size(); ++i)
        if (words[i] == "bitmap" && words[i + 1] == "=")
            pictures.insert("gfx\\map\\units\\bmp\\" + words[i + 2]);
    EXPECT_FALSE(pictures.empty());
    std::istringstream table(ReadAll(GetFixedFileName("db\\country.csv")));
    std::string row;
    std::getline(table, row); // the heading
    int countries = 0;
    while (std::getline(table, row)) {
        const std::string tag = row.substr(0, row.find(';'));
        if (tag == "END")
            break;
        ++countries;
        for (const char* folder : {"gfx\\map\\flags\\", "gfx\\map\\shields\\"})
            pictures.insert(folder + tag + ".bmp");
    }
    EXPECT_GE(countries, 4);
    EXPECT_EQ(Absent(pictures), "");
}

// A country outside the sample's list (a breakaway, or one of the full-size world) draws its
// shield in the standings and the diplomacy window as well.
TEST(SpriteFiles, EveryCountryOfTheTagTableHasItsShield)
{
    std::set<std::string> shields;
    for (CQZCountryID number = 1; number < kCountryCount; ++number)
        shields.insert(std::string("gfx\\map\\shields\\") + kCountryTags[number] + ".bmp");
    EXPECT_EQ(shields.count("gfx\\map\\shields\\BRE.bmp"), 1u);
    EXPECT_EQ(Absent(shields), "");
}

// An event's flag name is an extension the country's tag takes in front of it: the flag and
// shield the event switches to are there under that name.
TEST(SpriteFiles, EveryFlagNameOfTheEventsHasItsFlagAndShield)
{
    std::set<std::string> pictures;
    int commands = 0;
    for (const auto& entry : fs::directory_iterator(GetFixedFileName("db\\events"))) {
        const std::vector<std::string> words = Words(ReadAll(entry.path()));
        std::string country;
        for (size_t i = 0; i + 2 < words.size(); ++i) {
            if (words[i] == "event")
                country.clear();
            if (words[i] == "country" && words[i + 1] == "=")
                country = words[i + 2];
            if (words[i] != "type" || words[i + 2] != "flagname")
                continue;
            ++commands;
            EXPECT_EQ(country.size(), 3u) << "a flag name outside a country's event";
            for (size_t j = i + 3; j + 2 < words.size() && words[j] != "}"; ++j)
                if (words[j] == "which")
                    for (const char* folder : {"gfx\\map\\flags\\", "gfx\\map\\shields\\"})
                        pictures.insert(folder + country + words[j + 2] + ".bmp");
        }
    }
    EXPECT_GE(commands, 1);
    EXPECT_EQ(pictures.count("gfx\\map\\flags\\FRA_republic.bmp"), 1u);
    EXPECT_EQ(Absent(pictures), "");
}

// An 8-bit or 24-bit picture's colours: each pixel's red, green and blue, and the opaque ones
// apart (palette entry 0 or black, the transparent ones, left out).
struct Colours {
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> opaque;
    std::array<int, 3> at(int x, int y) const { return pixel[size_t(y * width + x)]; }
    std::vector<std::array<int, 3>> pixel;
};

Colours ReadColours(const std::string& name)
{
    const std::string bytes = ReadAll(GetFixedFileName(name.c_str()));
    Colours colours;
    if (bytes.size() < 54)
        return colours;
    auto number = [&](size_t at, size_t size) {
        long value = 0;
        for (size_t i = size; i-- > 0;)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const long bits = number(28, 2);
    if ((bits != 8 && bits != 24) || number(30, 4) != 0)
        return colours;
    const long offset = number(10, 4);
    colours.width = int(number(18, 4));
    colours.height = int(number(22, 4));
    if (bits == 24) {
        // A button the game prints its label into; black is its transparent key.
        const size_t stride = size_t((colours.width * 3 + 3) & ~3);
        if (bytes.size() < size_t(offset) + stride * size_t(colours.height))
            return {};
        colours.pixel.resize(size_t(colours.width * colours.height));
        for (int y = 0; y < colours.height; ++y)
            for (int x = 0; x < colours.width; ++x) {
                const size_t at = size_t(offset) + size_t(colours.height - 1 - y) * stride +
                                  3 * size_t(x);
                const std::array<int, 3> rgb = {static_cast<unsigned char>(bytes[at + 2]),
                                                static_cast<unsigned char>(bytes[at + 1]),
                                                static_cast<unsigned char>(bytes[at])};
                colours.pixel[size_t(y * colours.width + x)] = rgb;
                if (rgb != std::array<int, 3>{0, 0, 0})
                    colours.opaque.push_back(rgb);
            }
        return colours;
    }
    const size_t stride = size_t((colours.width + 3) & ~3);
    const size_t palette = 14 + size_t(number(14, 4));
    if (bytes.size() < size_t(offset) + stride * size_t(colours.height))
        return {};
    colours.pixel.resize(size_t(colours.width * colours.height));
    for (int y = 0; y < colours.height; ++y)
        for (int x = 0; x < colours.width; ++x) {
            const auto index = static_cast<unsigned char>(
                bytes[size_t(offset) + size_t(colours.height - 1 - y) * stride + size_t(x)]);
            const size_t entry = palette + 4 * size_t(index);
            const std::array<int, 3> rgb = {static_cast<unsigned char>(bytes[entry + 2]),
                                            static_cast<unsigned char>(bytes[entry + 1]),
                                            static_cast<unsigned char>(bytes[entry])};
            colours.pixel[size_t(y * colours.width + x)] = rgb;
            if (index != 0)
                colours.opaque.push_back(rgb);
        }
    return colours;
}

double Luminance(const std::array<int, 3>& rgb)
{
    double channel[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgb[size_t(i)] / 255.0;
        channel[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * channel[0] + 0.7152 * channel[1] + 0.0722 * channel[2];
}

double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The top bar's figures are told apart by their icons, and the main screen's buttons by theirs:
// each icon is a sign of more than one colour, and its main colour stands out from the bar's
// ground as a non-text mark must (3 to 1). The bar's white figures read on it as text must
// (4.5 to 1).
TEST(SpriteFiles, TheTopBarsIconsAreSignsThatStandOutFromTheBar)
{
    const Colours bar = ReadColours("gfx\\interface\\topbar.bmp");
    ASSERT_GT(bar.width, 0) << "topbar.bmp is no 8-bit picture";
    const std::array<int, 3> ground = bar.at(bar.width / 2, bar.height / 2);
    EXPECT_GE(Contrast(ground, {255, 255, 255}), 4.5) << "white figures on the bar";
    for (const char* name :
         {"gfx\\interface\\dip.bmp", "gfx\\interface\\leadership_icon.bmp",
          "gfx\\interface\\manpower_icon.bmp", "gfx\\interface\\cash_icon.bmp",
          "gfx\\interface\\research_icon.bmp", "gfx\\interface\\prestige_icon.bmp",
          "gfx\\interface\\button area\\states_icon.bmp",
          "gfx\\interface\\button area\\country_icon.bmp",
          "gfx\\interface\\button area\\military_icon.bmp"}) {
        SCOPED_TRACE(name);
        const Colours icon = ReadColours(name);
        ASSERT_FALSE(icon.opaque.empty()) << "no 8-bit picture with something drawn";
        std::map<std::array<int, 3>, int> counts;
        for (const auto& rgb : icon.opaque)
            ++counts[rgb];
        EXPECT_GE(counts.size(), 3u) << "a patch of one colour, not a sign";
        std::array<int, 3> main{};
        int most = 0;
        for (const auto& [rgb, count] : counts)
            if (rgb != std::array<int, 3>{0, 0, 0} && count > most) {
                most = count;
                main = rgb;
            }
        EXPECT_GE(Contrast(main, ground), 3.0) << "its main colour is lost on the bar";
    }
}

using Rgb = std::array<int, 3>;
constexpr Rgb kWhite = {255, 255, 255}, kPale = {208, 232, 248}, kBlack = {0, 0, 0},
              kGreyLabel = {128, 128, 128};

// The ground of frame `frame` of `frames` at (x, y) of that frame.
Rgb GroundAt(const Colours& picture, int frames, int frame, int x, int y)
{
    return picture.at(frame * (picture.width / frames) + x, y);
}

// Every text the game prints on a picture of the data folder, in the colour its code prints
// it, reads on the picture's ground under it as text must (4.5 to 1); a disabled button's
// label is dimmed on purpose and only has to stay legible (3 to 1).
TEST(TextContrast, EveryLabelReadsOnTheGroundItIsPrintedOn)
{
    struct Case {
        std::string picture;
        int frames, frame;
        int x, y; // in the frame; -1 the frame's middle
        Rgb text;
        const char* what;
        double least = 4.5;
    };
    std::vector<Case> cases;
    // The labels the front end prints into its buttons' up, hover, pressed and disabled frames
    // (and the save and load dialog's), white, pale, pale and grey.
    for (const char* button :
         {"gfx\\interface\\frontend\\btn_frontend.bmp",
          "gfx\\interface\\frontend\\btn_frontend_big.bmp", "gfx\\interface\\btn_saveload.bmp"})
        for (const auto& [frame, colour] : {std::pair{0, kWhite}, std::pair{1, kPale},
                                            std::pair{2, kPale}, std::pair{3, kGreyLabel}})
            cases.push_back({button, 4, frame, -1, -1, colour, "a button's label",
                             frame == 3 ? 3.0 : 4.5});
    // The windows' buttons, made of tiles of each look, white labels and a grey disabled one.
    for (const char* set : {"tb", "tbsmall"})
        for (const char* part : {"l", "c", "r"})
            for (const auto& [look, colour] :
                 {std::pair{"plain", kWhite}, std::pair{"over", kWhite}, std::pair{"down", kWhite},
                  std::pair{"dis", Rgb{100, 100, 100}}}) {
                cases.push_back({std::string("gfx\\interface\\") + set + "_" + look + "_" + part +
                                     ".bmp",
                                 1, 0, -1, -1, colour, "a window button's label",
                                 std::string(look) == "dis" ? 3.0 : 4.5});
            }
    // The pages' and boxes' headings and lines, white and pale.
    for (const char* page :
         {"gfx\\interface\\frontend\\bg_start.bmp", "gfx\\interface\\frontend\\bg_start1.bmp",
          "gfx\\interface\\frontend\\bg_start2.bmp", "gfx\\interface\\frontend\\bg_tutorial.bmp",
          "gfx\\interface\\frontend\\bg_frontend.bmp", "gfx\\interface\\frontend\\endgame.bmp",
          "gfx\\interface\\frontend\\plate.bmp", "gfx\\interface\\frontend\\box_options.bmp",
          "gfx\\interface\\frontend\\box_doublesize.bmp",
          "gfx\\interface\\frontend\\box_triplesize.bmp", "gfx\\settings\\setupscreen_bg.bmp",
          "gfx\\settings\\bg_settings_listbox.bmp", "gfx\\interface\\bgbox_event.bmp",
          "gfx\\interface\\searchpanel.bmp", "gfx\\interface\\top.bmp",
          "gfx\\interface\\middle.bmp", "gfx\\interface\\bottom.bmp"})
        for (const Rgb& colour : {kWhite, kPale}) {
            cases.push_back({page, 1, 0, -1, -1, colour, "a line on a page"});
            cases.push_back({page, 1, 0, 10, 10, colour, "a heading at the page's top"});
        }
    // The open scroll of an event: its pale title over the black lines of its page.
    cases.push_back({"gfx\\interface\\scroll_open.bmp", 1, 0, 180, 30, kPale, "the title"});
    cases.push_back({"gfx\\interface\\scroll_open.bmp", 1, 0, 180, 120, kBlack, "the page"});

    for (const Case& c : cases) {
        const Colours picture = ReadColours(c.picture);
        ASSERT_GT(picture.width, 0) << c.picture << " is no picture this test reads";
        const int w = picture.width / c.frames;
        const Rgb ground = GroundAt(picture, c.frames, c.frame, c.x < 0 ? w / 2 : c.x,
                                    c.y < 0 ? picture.height / 2 : c.y);
        EXPECT_GE(Contrast(c.text, ground), c.least)
            << c.what << " on " << c.picture << " frame " << c.frame << ": text " << c.text[0]
            << "," << c.text[1] << "," << c.text[2] << " on " << ground[0] << "," << ground[1]
            << "," << ground[2];
    }
}

// The controls drawn without a label: each frame a player can meet, up, hover and pressed (or
// chosen), shows a mark that stands out from the window it sits on (3 to 1), and the four
// frames are told apart; a labelled button's disabled frame is dimmer than its up frame.
TEST(TextContrast, EveryControlStandsOutInEachOfItsStates)
{
    const Colours list = ReadColours("gfx\\settings\\bg_settings_listbox.bmp");
    ASSERT_GT(list.width, 0);
    const Rgb window = list.at(list.width / 2, list.height / 2);
    struct Control {
        const char* picture;
        int frames;
    };
    for (const Control& control :
         {Control{"gfx\\settings\\btn_radio.bmp", 4},
          Control{"gfx\\interface\\btn_kryssruta_small.bmp", 4},
          Control{"gfx\\interface\\btn_eventpage_left.bmp", 4},
          Control{"gfx\\interface\\btn_eventpage_right.bmp", 4},
          Control{"gfx\\interface\\btn_scroll.bmp", 4},
          Control{"gfx\\settings\\msg_setting_log.bmp", 1},
          Control{"gfx\\settings\\msg_setting_box.bmp", 1},
          Control{"gfx\\settings\\msg_setting_pause.bmp", 1}}) {
        SCOPED_TRACE(control.picture);
        const Colours picture = ReadColours(control.picture);
        ASSERT_GT(picture.width, 0);
        const int w = picture.width / control.frames;
        std::set<std::vector<Rgb>> looks;
        for (int frame = 0; frame < control.frames; ++frame) {
            std::map<Rgb, int> counts;
            std::vector<Rgb> look;
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < w; ++x) {
                    const Rgb rgb = GroundAt(picture, control.frames, frame, x, y);
                    look.push_back(rgb);
                    if (rgb != window && rgb != kBlack)
                        ++counts[rgb];
                }
            looks.insert(look);
            if (frame == 3)
                continue; // disabled: shown, not to be read
            Rgb mark = window;
            int most = 0;
            for (const auto& [rgb, count] : counts)
                if (count > most) {
                    most = count;
                    mark = rgb;
                }
            EXPECT_GE(Contrast(mark, window), 3.0)
                << "frame " << frame << ": its mark is lost on the window";
        }
        EXPECT_EQ(looks.size(), size_t(control.frames)) << "two states look the same";
    }
    for (const char* button :
         {"gfx\\interface\\frontend\\btn_frontend.bmp",
          "gfx\\interface\\frontend\\btn_frontend_big.bmp", "gfx\\interface\\btn_saveload.bmp"}) {
        SCOPED_TRACE(button);
        const Colours picture = ReadColours(button);
        ASSERT_GT(picture.width, 0);
        const int w = picture.width / 4, h = picture.height;
        std::set<Rgb> grounds;
        for (int frame = 0; frame < 4; ++frame)
            grounds.insert(GroundAt(picture, 4, frame, w / 2, h / 2));
        EXPECT_EQ(grounds.size(), 4u) << "two states look the same";
        EXPECT_LT(Luminance(GroundAt(picture, 4, 3, w / 2, h / 2)),
                  Luminance(GroundAt(picture, 4, 0, w / 2, h / 2)))
            << "a disabled button stands out more than one that works";
    }
}

} // namespace
