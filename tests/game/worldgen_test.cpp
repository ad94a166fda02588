#include "support/temp_folder.h"

#include <gtest/gtest.h>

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

TEST(WorldgenTest, WritesTheSameBytesForTheSameSeed)
{
    TempFolder folder;
    ASSERT_EQ(Generate(7, folder / "a"), 0);
    ASSERT_EQ(Generate(7, folder / "b"), 0);
    ASSERT_EQ(Generate(8, folder / "c"), 0);
    const auto a = Contents(folder / "a");
    EXPECT_EQ(a, Contents(folder / "b"));
    EXPECT_NE(a, Contents(folder / "c"));
    for (const char* file : {"settings.cfg", "music.ini", "scenarios/sample.qzg", "db/reforms.csv",
                             "db/revolt.txt", "ai/default.ai", "db/pops/sample.csv",
                             "db/units/clipper_transport.txt", "db/units/minesweeper.txt",
                             "scenarios/save games/", "gfx/dummy.bmp", "gfx/palette/pol.bmp"})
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
