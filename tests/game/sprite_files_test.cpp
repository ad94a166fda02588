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

// An 8-bit picture's colours: each pixel's palette entry as red, green and blue (entry 0, the
// transparent one, left out).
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
    if (number(28, 2) != 8 || number(30, 4) != 0)
        return colours;
    const long offset = number(10, 4);
    colours.width = int(number(18, 4));
    colours.height = int(number(22, 4));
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

} // namespace
