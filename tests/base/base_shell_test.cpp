// The base edition's shell, with the real programs headless: a terminate request while the
// game loop runs ends `meridane` with status 1 and `sunderlines` with 0; leaving through the
// menus ends both with 0; both programs read the one sample folder and play a game from it.
// Discovery: each edition's requests are answered only by its own games.
#include "e2e/road.h"
#include "engine/file.h"
#include "platform/dplay/discovery_wire.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Program {
    const char* name;
    const char* built;
    int terminated; // the exit status a terminate request while the loop runs ends with
};

const Program kPrograms[] = {{"meridane", QZ_MERIDANE, 1}, {"sunderlines", QZ_SUNDERLINES, 0}};

// Both programs side by side, as the installed base game holds them, beside one sample folder.
class BaseShellPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const Program& program : kPrograms)
            fs::copy_file(program.built, root / program.name);
        fs::copy(fs::path(QZ_SUNDERLINES).parent_path() / "resources", root / "resources",
                 fs::copy_options::recursive);
        const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                     data.string() + "\" >/dev/null";
        ASSERT_EQ(std::system(generate.c_str()), 0);
    }
    pid_t Start(const Program& program)
    {
        return road::Spawn({(root / program.name).string()},
                           {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                            "QZ_HOST_SCRIPT=" + (root / "script.txt").string()});
    }
    // Waits for the frame, then sends SIGTERM; the wait status, -1 when it had to be killed.
    int TerminateAt(const Program& program, const fs::path& frame, int seconds)
    {
        fs::remove(frame);
        const pid_t game = Start(program);
        EXPECT_TRUE(road::AppearsWithin(frame, seconds)) << program.name << " " << frame;
        kill(game, SIGTERM);
        return road::WaitFor(game, 60);
    }

    TempFolder folder;
    fs::path root = folder.path();
    fs::path data = root / "Meridane Data Files";
};

TEST_F(BaseShellPrograms, ATerminateRequestInTheFrontEndEndsEachEditionItsWay)
{
    const fs::path frame = root / "menu.ppm";
    std::ofstream(root / "script.txt") << "2500 frame " << frame.string() << "\n";
    for (const Program& program : kPrograms) {
        const int status = TerminateAt(program, frame, 120);
        ASSERT_NE(status, -1) << program.name << ": SIGTERM left it running";
        ASSERT_TRUE(WIFEXITED(status)) << program.name << ": status " << status;
        EXPECT_EQ(WEXITSTATUS(status), program.terminated) << program.name;
    }
}

TEST_F(BaseShellPrograms, LeavingThroughTheMainMenuEndsBothWithZero)
{
    const fs::path frame = root / "menu.ppm";
    // Esc works the main menu's exit button.
    std::ofstream(root / "script.txt") << "2500 frame " << frame.string() << "\n3000 key 27\n";
    for (const Program& program : kPrograms) {
        const pid_t game = Start(program);
        const int status = road::WaitFor(game, 120);
        ASSERT_NE(status, -1) << program.name << ": the exit button left it running";
        ASSERT_TRUE(WIFEXITED(status)) << program.name << ": status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0) << program.name;
    }
}

TEST_F(BaseShellPrograms, BothProgramsPlayAGameFromTheOneSampleFolder)
{
    road::WriteScript(root, data);
    const fs::path frame = root / "running.ppm";
    for (const Program& program : kPrograms) {
        const int status = TerminateAt(program, frame, 240);
        ASSERT_NE(status, -1) << program.name << ": SIGTERM left it running";
        ASSERT_TRUE(WIFEXITED(status)) << program.name << ": status " << status;
        EXPECT_EQ(WEXITSTATUS(status), program.terminated) << program.name;
    }
}

TEST(BaseDiscovery, EachEditionAnswersOnlyItsOwnRequests)
{
    struct Case {
        const char* searcher;
        const char* host;
        bool answered;
    };
    const Case cases[] = {{"Meridane", "Meridane", true},
                          {"Sunderlines", "Meridane", false},
                          {"Meridane", "Sunderlines", false},
                          {"Sunderlines", "Sunderlines", true}};
    for (const Case& t : cases) {
        const std::vector<uint8_t> request = Korva::discovery::encodeRequest(t.searcher, 7);
        Korva::discovery::Datagram datagram;
        EXPECT_EQ(Korva::discovery::decode(request.data(), request.size(), t.host, datagram),
                  t.answered)
            << t.searcher << " to " << t.host;
    }
}

TEST(BaseFiles, BackslashesBecomeSlashes)
{
    char name[] = "sound\\music\\theme.wav";
    ConvertBackslashToSlash(name);
    EXPECT_STREQ(name, "sound/music/theme.wav");
    char empty[] = "";
    ConvertBackslashToSlash(empty);
    EXPECT_STREQ(empty, "");
    ConvertBackslashToSlash(nullptr);
}

} // namespace
