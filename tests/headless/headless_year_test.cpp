// A year of the model alone: this program links no presentation (once the model no longer
// calls into it), yet its save must be the one the game's own libraries write with the
// screen's view installed.

#include "headless/sample_year.h"
#include "support/loaded_libraries.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Where two saves first differ, with the text around it.
std::string Difference(const std::string& a, const std::string& b)
{
    const size_t at = static_cast<size_t>(
        std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    const size_t from = at < 80 ? 0 : at - 80;
    return "the saves differ from byte " + std::to_string(at) + " of " + std::to_string(a.size()) +
           " and " + std::to_string(b.size()) + ":\n" + a.substr(from, 160) + "\n---\n" +
           b.substr(from, 160);
}

// The save of the same year played by the program with the screen; empty when it failed.
std::string ScreenYear()
{
    // The game moves into its data folder: the path must not depend on where it is.
    const std::string out = (std::filesystem::current_path() / "screen_year.qzg").string();
    std::remove(out.c_str());
    const pid_t child = fork();
    if (child == 0) {
        execl(QZ_SCREEN_YEAR, QZ_SCREEN_YEAR, out.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the program with the screen failed (status " << status << ")";
        return {};
    }
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ModelAloneYear, SavesTheYearTheGameWithItsScreenSaves)
{
    const std::string screen = ScreenYear();
    ASSERT_FALSE(screen.empty());
    const std::string alone = sample_year::Play();
    ASSERT_FALSE(alone.empty());
    if (alone != screen)
        ADD_FAILURE() << Difference(alone, screen);
}

#if QZ_MODEL_ALONE
TEST(ModelAloneYear, NoDrawingOrSoundLibraryComesWithTheModel)
{
    const std::string loaded = loaded_libraries::Maps();
    ASSERT_NE(loaded.find("libc.so"), std::string::npos);
    for (const char* name : loaded_libraries::kPresentation)
        EXPECT_EQ(loaded.find(name), std::string::npos) << name << " is loaded:\n" << loaded;
}
#endif

} // namespace
