/*
 * Checks how the settings file's bytes become eleven lines, how those lines become choices, and
 * how changed choices go back into the lines and into the start-up globals. SettingsFile reads and
 * writes the lines and fills in what is absent; choicesFromLines interprets them, and applyChoices
 * rewrites the lines that carry a choice and sets the globals in the same step. The tests write
 * raw bytes themselves, so that line endings, junk and cut-off files reach the reader as they are.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/shell/settings_file.h"

#include "support/temp_folder.h"

namespace {

// A file of this test in a folder of this run alone: test programs of other builds may run
// side by side.
std::string tempPath(const char* name)
{
    // The folder is made once, at the first call. The running test's name keeps equal file names
    // of different tests apart, so this may be called just from inside a test.
    static const TempFolder folder;
    return folder / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     "_" + name + ".cfg");
}

void writeRaw(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of the statement, so the bytes are on file before
    // the caller reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readRaw(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* const kElevenLines =
    "0\r\n1\r\n2\r\n\"SCREEN_SIZE_X 1280\"\r\n\"SCREEN_SIZE_Y 1024\"\r\n\"MUSIC_OFF\"\r\n"
    "\"lobby.test\"\r\nNO_SETTINGS_DIALOG\r\n3\r\nSTRETCHED_VIDEO\r\nWINDOWED_MODE\r\n";

} // namespace

TEST(SettingsFile, ReadsElevenLinesAndShowsTheirChoices)
{
    const std::string path = tempPath("eleven");
    writeRaw(path, kElevenLines);
    Korva::SettingsFile f;
    ASSERT_TRUE(f.read(path.c_str()));
    ASSERT_EQ(f.lines.size(), 11u);
    const Korva::SettingsChoices c = Korva::choicesFromLines(f);
    EXPECT_TRUE(c.bigScreen);
    EXPECT_FALSE(c.music);
    EXPECT_EQ(c.host, "lobby.test");
    EXPECT_TRUE(c.dontShowAgain);
    EXPECT_TRUE(c.stretched);
    EXPECT_TRUE(c.windowed);
    // Written back unchanged, byte for byte.
    ASSERT_TRUE(f.write(path.c_str()));
    EXPECT_EQ(readRaw(path), kElevenLines);
}

// A readable file is accepted whatever it holds: the read answers true and leaves eleven lines,
// none over the maximum length.
TEST(SettingsFile, OlderShortAndMalformedFiles)
{
    struct Case {
        const char* name;
        std::string bytes;
        size_t lines;
        bool windowed, stretched, music, bigScreen;
    };
    const std::string nine =
        "0\r\n0\r\n0\r\n\"SCREEN_SIZE_X 800\"\r\n\"SCREEN_SIZE_Y 600\"\r\nMUSIC_ON\r\n\"h\"\r\n"
        "SHOW_SETTINGS_DIALOG\r\n0\r\n";
    // The 1280 in the line without LF does not count, since that line is dropped and the default
    // stands in. The junk is given its length, 6, because its leading zero byte would end a C
    // string at once. Of the thirteen lines in the last case the first eleven decide.
    const std::vector<Case> cases = {
        // Older version: lines 10 and 11 added, both boxes off; 800 shows as 1024x768; music
        // without quotes shows the box off.
        {"nine lines", nine, 11, false, false, false, false},
        {"empty", "", 11, false, false, true, false},
        {"last line without LF dropped", "0\n0\n0\n\"SCREEN_SIZE_X 1280\"", 11, false, false, true,
         false},
        {"binary junk", std::string("\0\xff\r\r\n\x01", 6), 11, false, false, true, false},
        {"long line cut", std::string(5000, 'x') + "\n", 11, false, false, true, false},
        {"too many lines", std::string(kElevenLines) + "extra\r\nmore\r\n", 11, true, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath("case");
        writeRaw(path, c.bytes);
        Korva::SettingsFile f;
        ASSERT_TRUE(f.read(path.c_str()));
        EXPECT_EQ(f.lines.size(), c.lines);
        for (const std::string& l : f.lines)
            EXPECT_LE(l.size(), Korva::SettingsFile::kMaxLineLength);
        const Korva::SettingsChoices ch = Korva::choicesFromLines(f);
        EXPECT_EQ(ch.windowed, c.windowed);
        EXPECT_EQ(ch.stretched, c.stretched);
        EXPECT_EQ(ch.music, c.music);
        EXPECT_EQ(ch.bigScreen, c.bigScreen);
    }
}

TEST(SettingsFile, AFailedWriteLeavesThePreviousFileWhole)
{
    const std::string path = tempPath("kept");
    const std::string previous = "0\r\n0\r\n0\r\nprevious\r\n";
    writeRaw(path, previous);
    // The new file is written beside the old one; here it cannot be made.
    std::filesystem::create_directory(path + ".tmp");
    Korva::SettingsFile f = Korva::SettingsFile::defaults();
    EXPECT_FALSE(f.write(path.c_str()));
    EXPECT_EQ(readRaw(path), previous);
    std::filesystem::remove(path + ".tmp");
    // Written whole, it takes the old file's place.
    ASSERT_TRUE(f.write(path.c_str()));
    EXPECT_EQ(readRaw(path).substr(0, 3), "0\r\n");
    // Both files begin with the same line, so this is what shows that the contents were replaced.
    EXPECT_NE(readRaw(path), previous);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

// A failed read answers false but still leaves eleven usable default lines, so a caller may go on
// without a file.
TEST(SettingsFile, MissingFileGivesDefaults)
{
    Korva::SettingsFile f;
    EXPECT_FALSE(f.read(tempPath("missing-never-written").c_str()));
    const Korva::SettingsChoices c = Korva::choicesFromLines(f);
    EXPECT_FALSE(c.bigScreen);
    EXPECT_TRUE(c.music);
    EXPECT_FALSE(c.dontShowAgain);
    EXPECT_FALSE(c.windowed);
    EXPECT_EQ(f.lines[3], "\"SCREEN_SIZE_X 1024\"");
}

TEST(SettingsFile, ChoicesRewriteTheLinesAndSetStartUpSettings)
{
    Korva::SettingsFile f = Korva::SettingsFile::defaults();
    // Text that no default has, in two lines that carry no choice, shows that applyChoices leaves
    // them alone.
    f.lines[0] = "keep";
    f.lines[8] = "keep too";
    Korva::SettingsChoices c;
    c.bigScreen = true;
    c.music = false;
    c.windowed = true;
    c.stretched = true;
    c.dontShowAgain = true;
    // The host is quoted in its line but goes into FernholtName without quotes, blanks kept.
    c.host = "my host with spaces";
    Korva::applyChoices(f, c);
    EXPECT_EQ(f.lines[0], "keep");
    EXPECT_EQ(f.lines[3], "\"SCREEN_SIZE_X 1280\"");
    EXPECT_EQ(f.lines[4], "\"SCREEN_SIZE_Y 1024\"");
    EXPECT_EQ(f.lines[5], "\"MUSIC_OFF\"");
    EXPECT_EQ(f.lines[6], "\"my host with spaces\"");
    EXPECT_EQ(f.lines[7], "NO_SETTINGS_DIALOG");
    EXPECT_EQ(f.lines[8], "keep too");
    EXPECT_EQ(f.lines[9], "STRETCHED_VIDEO");
    EXPECT_EQ(f.lines[10], "WINDOWED_MODE");
    EXPECT_EQ(gScreenWidth, 1280);
    EXPECT_EQ(gScreenHeight, 1024);
    EXPECT_TRUE(nomusic);
    EXPECT_STREQ(FernholtName, "my host with spaces");
    EXPECT_FALSE(gShowSettingsDialog);
    EXPECT_TRUE(gUseStretchedVideoModes);
    EXPECT_TRUE(gWindowedMode);
}
