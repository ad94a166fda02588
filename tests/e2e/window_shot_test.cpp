// The front end in a real window on an X server (Xvfb): a screenshot of the window taken with
// xwd shows what the frame tap read back, to 5 bits a channel.

#include "e2e/road.h"
#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, top row first
    uint32_t at(int x, int y) const { return rgb[size_t(y) * width + x]; }
};

uint32_t Big32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

// A 24-bit TrueColor XWD file of 32 bits a pixel.
Shot ReadXwd(const fs::path& path)
{
    Shot shot;
    const std::string bytes = ReadAll(path);
    if (bytes.size() < 100)
        return shot;
    const uint32_t headerSize = Big32(bytes, 0), width = Big32(bytes, 16),
                   height = Big32(bytes, 20), byteOrder = Big32(bytes, 28),
                   bitsPerPixel = Big32(bytes, 44), bytesPerLine = Big32(bytes, 48),
                   colours = Big32(bytes, 76);
    const size_t start = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || bytes.size() < start + size_t(bytesPerLine) * height)
        return shot;
    shot.width = int(width);
    shot.height = int(height);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * 4;
            const uint32_t word = byteOrder == 1 ? Big32(bytes, at)
                                                 : uint32_t(uint8_t(bytes[at])) |
                                                       uint32_t(uint8_t(bytes[at + 1])) << 8 |
                                                       uint32_t(uint8_t(bytes[at + 2])) << 16;
            shot.rgb.push_back(word & 0xFFFFFF);
        }
    return shot;
}

Shot ReadPpm(const fs::path& path)
{
    Shot shot;
    std::istringstream in(ReadAll(path));
    std::string magic;
    int maximum = 0;
    in >> magic >> shot.width >> shot.height >> maximum;
    in.get();
    const std::string rgb(std::istreambuf_iterator<char>(in), {});
    if (magic != "P6" || rgb.size() < size_t(shot.width) * shot.height * 3)
        return Shot();
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        shot.rgb.push_back(uint32_t(uint8_t(rgb[i])) << 16 | uint32_t(uint8_t(rgb[i + 1])) << 8 |
                           uint8_t(rgb[i + 2]));
    return shot;
}

uint32_t FiveBits(uint32_t rgb)
{
    return rgb & 0xF8F8F8;
}

} // namespace

using road::Spawn;

TEST(WindowShot, TheWindowShowsWhatTheFrameTapRead)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwd", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb or xwd";
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = root / "sunderlines";
    fs::copy_file(QZ_SUNDERLINES, program);
    fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 (root / "Meridane Data Files").string() + "\" >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);

    const road::XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb gave no display";

    // The shot is taken once a later frame is written: the window has shown the tapped one by
    // then, and the screen stands still until the program is told to end.
    const fs::path frame = root / "frame.ppm", later = root / "later.ppm";
    std::ofstream(root / "script.txt")
        << "0 sync\n2000 key s\n2000 sync\n4000 move 600 500\n4000 sync\n6000 frame "
        << frame.string() << "\n6000 sync\n6000 frame " << later.string() << "\n";
    const pid_t game = Spawn({program.string()},
                             {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                              "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                             "");
    const bool shown = road::FrameWhileRunning(later, game, 120);
    const fs::path shotFile = root / "shot.xwd";
    if (shown) {
        const pid_t xwd = Spawn({"/usr/bin/xwd", "-display", server.display(), "-name",
                                 "Sunderlines", "-silent"},
                                {}, shotFile);
        road::WaitFor(xwd, 60);
    }
    kill(game, SIGTERM);
    const int gameStatus = road::WaitFor(game, 60);

    ASSERT_TRUE(shown) << "the frames were not written";
    ASSERT_NE(gameStatus, -1) << "the program did not end when asked";
    ASSERT_TRUE(WIFEXITED(gameStatus));
    EXPECT_EQ(WEXITSTATUS(gameStatus), 0);
    const Shot tapped = ReadPpm(frame);
    const Shot shot = ReadXwd(shotFile);
    ASSERT_EQ(tapped.width, 1024);
    ASSERT_EQ(tapped.height, 768);
    ASSERT_EQ(shot.width, tapped.width);
    ASSERT_EQ(shot.height, tapped.height);
    int differing = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            differing += FiveBits(shot.at(x, y)) != FiveBits(tapped.at(x, y));
    EXPECT_EQ(differing, 0);
}

TEST(WindowShot, TheWholeRoadInAWindowShowsWhatTheFrameTapRead)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xwd", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb or xwd";
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = road::MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    road::SetGameSize(data);
    // The start box waits for Return a while: the screen stands still for the shot.
    road::WriteScript(root, data, 4000);
    // More frames while the start box waits: what changes among them is the map's animated
    // pictures (a province's project shows where the player sees it), which no shot can meet.
    std::vector<std::string> lines;
    {
        std::ifstream in(root / "script.txt");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    // They follow the start box's frame and the sync after it.
    const auto gameFrame = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(" frame ") != std::string::npos &&
               line.find("game.ppm") != std::string::npos;
    });
    ASSERT_TRUE(gameFrame != lines.end() && gameFrame + 1 != lines.end());
    const int gameMs = std::atoi(gameFrame->c_str());
    std::vector<fs::path> still;
    std::vector<std::string> stillLines;
    // The script stands after the first of them until the shot is taken, so that the shot falls
    // among them however late a loaded machine starts xwd.
    const fs::path shotTaken = root / "shot.taken";
    for (int ms = gameMs + 250; ms <= gameMs + 3000; ms += 250) {
        still.push_back(root / ("still" + std::to_string(ms - gameMs) + ".ppm"));
        // Each once the one before is written: a loaded machine draws late.
        for (const std::string& line :
             {std::string("sync"), "frame " + still.back().string(), std::string("sync")})
            stillLines.push_back(std::to_string(ms) + " " + line);
        if (still.size() == 1)
            stillLines.push_back(std::to_string(ms) + " wait " + shotTaken.string());
    }
    lines.insert(gameFrame + 2, stillLines.begin(), stillLines.end());
    {
        std::ofstream out(root / "script.txt");
        for (const std::string& line : lines)
            out << line << "\n";
    }

    const road::XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb gave no display";
    const pid_t game = Spawn({program.string()},
                             {"DISPLAY=" + server.display(), "SDL_AUDIODRIVER=dummy",
                              "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                             "");
    // The first still frame comes after a sync that followed the start box's frame: the window
    // has shown that frame, and the box stands for a while after.
    const fs::path frame = root / "game.ppm";
    const bool shown = road::FrameWhileRunning(still.front(), game, 300);
    const fs::path shotFile = root / "shot.xwd";
    if (shown) {
        const pid_t xwd = Spawn({"/usr/bin/xwd", "-display", server.display(), "-name",
                                 "Sunderlines", "-silent"},
                                {}, shotFile);
        road::WaitFor(xwd, 60);
    }
    std::ofstream(shotTaken).put('\n');
    const int gameStatus = road::WaitFor(game, 600);

    ASSERT_TRUE(shown) << "the start box's frames were not written";
    ASSERT_NE(gameStatus, -1) << "the road did not close";
    ASSERT_TRUE(WIFEXITED(gameStatus));
    EXPECT_EQ(WEXITSTATUS(gameStatus), 0);
    const Shot tapped = ReadPpm(frame);
    const Shot shot = ReadXwd(shotFile);
    ASSERT_EQ(tapped.width, 1280);
    ASSERT_EQ(tapped.height, 1024);
    ASSERT_EQ(shot.width, tapped.width);
    ASSERT_EQ(shot.height, tapped.height);
    std::vector<Shot> stills;
    for (const fs::path& path : still)
        stills.push_back(ReadPpm(path));
    int differing = 0, moving = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            bool steady = true;
            for (const Shot& other : stills)
                steady = steady && other.width == tapped.width && other.height == tapped.height &&
                         other.at(x, y) == tapped.at(x, y);
            moving += !steady;
            if (steady)
                differing += FiveBits(shot.at(x, y)) != FiveBits(tapped.at(x, y));
        }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(moving, 2000) << "the screen hardly moves while the start box waits";
    // The rest of the road ran in the window as well: the console's save is there.
    for (const char* name : {"running", "political", "console", "typed"})
        EXPECT_TRUE(fs::exists(root / (std::string(name) + ".ppm"))) << name;
    EXPECT_TRUE(fs::exists(data / "scenarios" / "road.qzg"));
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);
}
