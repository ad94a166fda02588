// The real program, headless, on a freshly generated world: start-up to the front end, a pointer
// move seen in a presented frame, and a close that ends it through the window procedure.

#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines that end with one of the `wanted` texts, in file order (the video's own log lines
// run into the progress lines).
std::vector<std::string> Progress(const std::vector<std::string>& lines,
                                  const std::vector<std::string>& wanted)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        for (const std::string& w : wanted)
            if (line.size() >= w.size() && line.compare(line.size() - w.size(), w.size(), w) == 0) {
                found.push_back(w);
                break;
            }
    return found;
}

// A binary PPM as the frame tap writes it.
struct Picture {
    int width = 0, height = 0;
    std::string rgb;
    uint32_t at(int x, int y) const
    {
        const size_t i = (size_t(y) * width + x) * 3;
        return uint32_t(uint8_t(rgb[i])) << 16 | uint32_t(uint8_t(rgb[i + 1])) << 8 |
               uint8_t(rgb[i + 2]);
    }
};

Picture ReadPpm(const fs::path& path)
{
    Picture picture;
    std::istringstream in(ReadAll(path));
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    picture.rgb.assign(std::istreambuf_iterator<char>(in), {});
    if (magic != "P6" || picture.rgb.size() < size_t(picture.width) * picture.height * 3)
        picture.width = picture.height = 0;
    return picture;
}

// Runs the program with the environment added; answers its wait status.
int RunProgram(const fs::path& program, const std::vector<std::string>& environment, int seconds)
{
    const pid_t child = fork();
    if (child == 0) {
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        alarm(unsigned(seconds));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// A fresh program folder: the program, its resources and a generated world.
fs::path MakeProgramFolder(const fs::path& root)
{
    const fs::path program = root / "sunderlines";
    fs::copy_file(QZ_SUNDERLINES, program);
    fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 (root / "Meridane Data Files").string() + "\" >/dev/null";
    EXPECT_EQ(std::system(generate.c_str()), 0);
    return program;
}

// The place of a scenario's row in the list: the folder's order, files ending in ".qzg".
int RowOf(const fs::path& folder, const std::string& name)
{
    DIR* directory = opendir(folder.c_str());
    int row = 0, found = -1;
    while (const dirent* entry = directory != nullptr ? readdir(directory) : nullptr) {
        const std::string file = entry->d_name;
        if (fs::is_directory(folder / file) || file.size() <= 4 ||
            file.compare(file.size() - 4, 4, ".qzg") != 0)
            continue;
        if (file == name)
            found = row;
        ++row;
    }
    if (directory != nullptr)
        closedir(directory);
    return found;
}

// The pixels of a rectangle that differ between two pictures.
int Differing(const Picture& a, const Picture& b, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            count += a.at(x, y) != b.at(x, y);
    return count;
}

} // namespace

TEST(EndToEnd, TheRoadFromTheMainMenuThroughSinglePlayerToABuiltGame)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = MakeProgramFolder(root);
    const fs::path data = root / "Meridane Data Files";
    {
        std::string settings = ReadAll(data / "settings.cfg");
        settings.replace(settings.find("SCREEN_SIZE_X 1024"), 18, "SCREEN_SIZE_X 1280");
        settings.replace(settings.find("SCREEN_SIZE_Y 768"), 17, "SCREEN_SIZE_Y 1024");
        std::ofstream(data / "settings.cfg", std::ios::binary) << settings;
    }
    const int row = RowOf(data / "scenarios", "sample.qzg");
    ASSERT_GE(row, 0);
    const int rowY = 110 + 14 * row + 6;
    std::ofstream script(root / "script.txt");
    auto frame = [&](int ms, const char* name) {
        script << ms << " frame " << (root / name).string() << "\n";
    };
    frame(2500, "menu.ppm");
    script << "3000 key s\n";
    frame(4500, "single.ppm");
    script << "5000 down 40 " << rowY << "\n5050 up 40 " << rowY << "\n";
    frame(6500, "shields.ppm");
    script << "7000 down 304 30\n7050 up 304 30\n";
    frame(8500, "nation.ppm");
    script << "9000 move 828 738\n9100 down 828 738\n9150 up 828 738\n";
    frame(30000, "game.ppm");
    script << "32000 close\n";
    script.close();

    const int status = RunProgram(program,
                                  {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                   "QZ_HOST_SCRIPT=" + (root / "script.txt").string()},
                                  170);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists(data / "config.qz"));
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);

    const Picture menu = ReadPpm(root / "menu.ppm"), single = ReadPpm(root / "single.ppm");
    const Picture shields = ReadPpm(root / "shields.ppm"), nation = ReadPpm(root / "nation.ppm");
    for (const Picture* picture : {&menu, &single, &shields, &nation}) {
        ASSERT_EQ(picture->width, 1024);
        ASSERT_EQ(picture->height, 768);
    }
    EXPECT_GT(Differing(menu, single, 0, 0, 1024, 768), 100000) << "another page";
    EXPECT_GT(Differing(single, shields, 296, 22, 296 + 64 * 4, 38), 200) << "the shields";
    EXPECT_GT(Differing(single, shields, 400, 100, 800, 150), 100) << "the start date";
    EXPECT_GT(Differing(shields, nation, 640, 160, 960, 384), 1000) << "the small map";
    EXPECT_GT(Differing(shields, nation, 296, 122, 600, 160), 100) << "the nation's name";

    const Picture game = ReadPpm(root / "game.ppm");
    EXPECT_EQ(game.width, 1280) << "the game runs at the chosen size";
    EXPECT_EQ(game.height, 1024);
}

TEST(EndToEnd, StartsToTheFrontEndShowsThePointerAndEndsOnACloseWithStatusZero)
{
    TempFolder folder;
    const fs::path root = folder.path();
    const fs::path program = root / "sunderlines";
    fs::copy_file(QZ_SUNDERLINES, program);
    fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
             fs::copy_options::recursive);
    const fs::path data = root / "Meridane Data Files";
    const std::string generate =
        std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" + data.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);

    const fs::path frame = root / "frame.ppm";
    const fs::path script = root / "script.txt";
    std::ofstream(script) << "# times from the start of the main loop\n"
                          << "300 move 400 300\n"
                          << "900 frame " << frame.string() << "\n"
                          << "4000 close\n";

    // The settings record that start-up wrote goes: only the shutdown writes it again.
    std::thread remover([&] {
        for (int i = 0; i < 600 && !fs::exists(frame); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::error_code ignored;
        fs::remove(data / "config.qz", ignored);
    });
    const int status = RunProgram(
        program,
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "QZ_HOST_SCRIPT=" + script.string()},
        120);
    remover.join();
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::vector<std::string> order = {"About to Initialize video!",
                                            "Video Initialized!",
                                            "Backbuffer cleared",
                                            "Phase A",
                                            "Phase B",
                                            "Font: 001",
                                            "Font: 009",
                                            "Fonts Initialized!",
                                            "Loadimage!",
                                            "Loadimage used!",
                                            "Starting to Initialize sound!",
                                            "Sound fully initialized!",
                                            "Network initialized!",
                                            "MainPalettes initialized!",
                                            "Core GFX initialized!",
                                            "Initialising Map!",
                                            "Map okay."};
    EXPECT_EQ(Progress(Lines(data / "savedebug.txt"), order), order);
    ASSERT_TRUE(fs::exists(data / "history.txt"));
    EXPECT_EQ(fs::file_size(data / "history.txt"), 0u);
    ASSERT_TRUE(fs::exists(data / "config.qz")) << "the shutdown saved the settings";
    EXPECT_EQ(fs::file_size(data / "config.qz"), 692u);

    // The active cursor, white, with its tip at the pointer.
    const Picture picture = ReadPpm(frame);
    ASSERT_EQ(picture.width, 1024);
    ASSERT_EQ(picture.height, 768);
    EXPECT_EQ(picture.at(400, 300), 0xFFFFFFu);
    EXPECT_EQ(picture.at(402, 310), 0xFFFFFFu);
    EXPECT_NE(picture.at(420, 320), 0xFFFFFFu);
    EXPECT_NE(picture.at(100, 100), 0xFFFFFFu);
}
