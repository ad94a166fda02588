// Every picture the game's screens name is in the generated data folder, so that none is drawn
// as the placeholder: the names written in the code, the buttons' pictures of "db\buttons.txt",
// the unit pictures of the units' sprite file and each listed country's flag and shield.
#include "country/country_db.h"
#include "engine/file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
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

} // namespace
