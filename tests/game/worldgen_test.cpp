#include "country/country_db.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes, by relative path.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
        } else {
            files[relative + "/"] = "";
        }
    }
    return files;
}

int Generate(int seed, const std::string& out)
{
    const std::string command =
        std::string(QZ_WORLDGEN) + " --seed " + std::to_string(seed) + " --out '" + out + "'";
    return std::system(command.c_str());
}

// The text files as one figure. The pictures and sounds stay out: the fonts they are drawn from
// belong to the machine.
std::string TextDigest(const std::map<std::string, std::string>& files)
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const std::string& bytes) {
        for (unsigned char byte : bytes) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [path, bytes] : files) {
        const std::string extension = fs::path(path).extension().string();
        if (extension == ".bmp" || extension == ".wav")
            continue;
        add(path);
        add(bytes);
    }
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016" PRIx64, hash);
    return text;
}

// Each event grant of a model that the world's unit files do not define, as "type model".
std::vector<std::string> UndefinedGrants(const std::map<std::string, std::string>& files)
{
    static const std::regex grant(R"(type = new_model which = (\w+) value = (\d+))");
    std::vector<std::string> undefined;
    for (const auto& [path, text] : files) {
        if (path.rfind("db/events/", 0) != 0)
            continue;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), grant);
             it != std::sregex_iterator(); ++it) {
            const auto units = files.find("db/units/" + (*it)[1].str() + ".txt");
            size_t models = 0;
            for (size_t at = units != files.end() ? units->second.find("model = {")
                                                  : std::string::npos;
                 at != std::string::npos; at = units->second.find("model = {", at + 1))
                ++models;
            if (std::stoul((*it)[2]) >= models)
                undefined.push_back((*it)[1].str() + " " + (*it)[2].str());
        }
    }
    return undefined;
}

TEST(WorldgenTest, WritesTheSameBytesForTheSameSeed)
{
    TempFolder folder;
    ASSERT_EQ(Generate(7, folder / "a"), 0);
    ASSERT_EQ(Generate(7, folder / "b"), 0);
    ASSERT_EQ(Generate(8, folder / "c"), 0);
    const auto a = Contents(folder / "a");
    EXPECT_EQ(a, Contents(folder / "b"));
    EXPECT_NE(a, Contents(folder / "c"));
    // The same with every compiler and optimisation: a world that came out otherwise drew its
    // random numbers in another order, as the language leaves the order open between two rolls
    // in one expression. A change meant to alter the world records the new figure.
    EXPECT_EQ(TextDigest(a), "0xb23e7aa8426031fd");
    for (const char* file :
         {"settings.cfg", "music.ini", "scenarios/sample.qzg", "scenarios/full.qzg",
          "scenarios/data/full_world.qzg", "db/reforms.csv", "db/revolt.txt", "ai/default.ai",
          "db/pops/sample.csv", "db/units/clipper_transport.txt", "db/units/minesweeper.txt",
          "scenarios/save games/", "gfx/dummy.bmp", "gfx/palette/pol.bmp",
          "db/events/sample_history.txt", "db/events/sample_random.txt"})
        EXPECT_EQ(a.count(file), 1u) << file;
    int units = 0;
    for (const auto& [path, bytes] : a)
        units += path.rfind("db/units/", 0) == 0 && path.back() != '/';
    EXPECT_EQ(units, 41);
    // Both worlds' scenarios read these events: a model granted must be one the unit files hold.
    EXPECT_EQ(UndefinedGrants(a), std::vector<std::string>{});
    EXPECT_EQ(UndefinedGrants(Contents(folder / "c")), std::vector<std::string>{});
    // Settings are read line by line with CR LF.
    EXPECT_EQ(a.at("settings.cfg").substr(0, 3), "0\r\n");
    // A division without a brigade costs what its type costs, no more, and is built as soon.
    const std::string& none = a.at("db/units/none.txt");
    EXPECT_NE(none.find("cost = { cash = 0 manpower = 0 }"), std::string::npos) << none;
    EXPECT_NE(none.find("buildtime = 0\n"), std::string::npos) << none;
    EXPECT_NE(Generate(1, ""), 0);
}

// A name a player reads and the file it comes from.
struct Named {
    std::string where;
    std::string name;
};

// Every match of the pattern's first group in the text.
std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::vector<Named> PlayerNames(const std::map<std::string, std::string>& files)
{
    std::vector<Named> names;
    auto add = [&names](const std::string& where, const std::vector<std::string>& found) {
        for (const std::string& name : found)
            names.push_back({where, name});
    };
    // Past the scenario's own name (its first line): states, leaders, armies, fleets, divisions.
    static const std::regex inScenario(R"(\n\s*name = "([^"]*)\")");
    static const std::regex csvSecond(R"((?:^|\n)[^;\r\n]*;([^;\r\n]*))");
    static const std::regex csvThird(R"((?:^|\n)[^;\r\n]*;[^;\r\n]*;([^;\r\n]*))");
    static const std::regex shownText(R"((?:^|\n)(?:PROV\d+|AREA_[^;\r\n]*);([^;\r\n]*))");
    for (const auto& [path, text] : files) {
        const bool scenario = fs::path(path).extension() == ".qzg";
        if (scenario || path.rfind("db/leaders/leaders.", 0) == 0)
            add(path, Matches(text, inScenario));
        if (path == "db/randomleaders.csv")
            add(path, Matches(text, csvSecond));
        if (path == "db/unitnames.csv")
            add(path, Matches(text, csvThird));
        if (path == "config/text.csv")
            add(path, Matches(text, shownText));
    }
    return names;
}

// A name a generator left unfinished: a country's tag, a bare number, a stand-in word.
std::string Placeholder(const std::string& name)
{
    for (const std::string& word : Matches(name, std::regex(R"(\b([A-Z]{3})\b)")))
        if (CCountryDB::TagToID(word.c_str()) != 0)
            return "a country's tag";
    static const struct {
        const char* what;
        std::regex pattern;
    } kPatterns[] = {
        {"a bare number", std::regex(R"(\b\d+\b)")},
        {"a stand-in word",
         std::regex(R"(\b(Sample|SAMPLE|Leader|General|Placeholder|Marches|Overseas)\b)")},
        {"a table key", std::regex(R"(\b(trait|PROV|AREA_)\d)")},
        {"nothing", std::regex(R"(^\s*$)")},
    };
    for (const auto& [what, pattern] : kPatterns)
        if (std::regex_search(name, pattern))
            return what;
    return "";
}

TEST(WorldgenTest, NamesAPlayerReadsBelongToTheirNations)
{
    TempFolder folder;
    ASSERT_EQ(Generate(1, folder / "w"), 0);
    const auto files = Contents(folder / "w");
    const std::vector<Named> names = PlayerNames(files);
    std::set<std::string> sources;
    for (const Named& named : names) {
        sources.insert(named.where);
        EXPECT_EQ(Placeholder(named.name), "") << named.where << ": \"" << named.name << "\"";
    }
    for (const char* source :
         {"scenarios/sample.qzg", "scenarios/full.qzg", "db/leaders/leaders.ENG",
          "db/randomleaders.csv", "db/unitnames.csv", "config/text.csv"})
        EXPECT_EQ(sources.count(source), 1u) << "no names read from " << source;

    // The game tells states, leaders and divisions apart by name: within the world no name
    // comes twice.
    const std::string& sample = files.at("scenarios/sample.qzg");
    const std::pair<const char*, std::regex> kUnique[] = {
        {"state", std::regex(R"(state = \{\s*name = "([^"]*)\")")},
        {"leader", std::regex(R"(leader = \{\s*id = \{[^}]*\}\s*name = "([^"]*)\")")},
        // The roads find a division by its name, and so does a player in the lists.
        {"division",
         std::regex(R"((?:division|development) = \{\s*id = \{[^}]*\}\s*name = "([^"]*)\")")},
    };
    for (const auto& [what, pattern] : kUnique) {
        const std::vector<std::string> found = Matches(sample, pattern);
        EXPECT_GT(found.size(), 4u) << what;
        std::set<std::string> seen;
        for (const std::string& name : found)
            EXPECT_TRUE(seen.insert(name).second) << what << " \"" << name << "\" twice";
    }
    std::set<std::string> leaders;
    for (const std::string& name :
         Matches(files.at("db/randomleaders.csv"), std::regex(R"(;([^;\r\n]+))")))
        EXPECT_TRUE(leaders.insert(name).second) << "random leader \"" << name << "\" twice";

    // Every country the game may show has its own map flag and shield, not the stand-in drawn
    // for a missing file.
    for (CQZCountryID number = 1; number < kCountryCount; ++number)
        for (const char* kind : {"flags", "shields"}) {
            const std::string path =
                std::string("gfx/map/") + kind + "/" + kCountryTags[number] + ".bmp";
            EXPECT_EQ(files.count(path), 1u) << path;
        }
}

} // namespace
