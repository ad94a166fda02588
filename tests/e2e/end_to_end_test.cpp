// The real program, headless, on a freshly generated world: start-up to the front end, a pointer
// move seen in a presented frame, and a close that ends it through the window procedure.

#include "support/file_lines.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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

} // namespace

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
