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
#include <string>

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
    EXPECT_EQ(TextDigest(a), "0x93bd029d58b0843c");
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
    // Settings are read line by line with CR LF.
    EXPECT_EQ(a.at("settings.cfg").substr(0, 3), "0\r\n");
    EXPECT_NE(Generate(1, ""), 0);
}

} // namespace
