#include "app/game_screen.h"
#include "engine/file.h"
#include "engine/settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// "config.qz" as a fresh start writes it, built here byte by byte from the record's layout.
std::string DefaultConfig()
{
    std::string bytes(692, '\0');
    auto put = [&](size_t offset, int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
    };
    put(0, 256);
    put(4, 692);
    put(8, 154);
    // The message handler's built-in display settings: log at 16, box at 170, pause at 324.
    for (int type = 0; type < 154; ++type) {
        bytes[16 + type] = 1;
        bytes[170 + type] = 1;
    }
    for (int type : {2,  3,  4,  16, 47, 48,  49,  50,  51,  52,  53,
                     56, 59, 61, 65, 69, 105, 107, 109, 112, 114, 116})
        bytes[170 + type] = 0;
    for (int type : {22, 136, 137, 138}) {
        bytes[16 + type] = 0;
        bytes[170 + type] = 0;
    }
    std::memcpy(&bytes[478], "Player", 6);
    const int32_t words[] = {1, 2, 2, 1, 100, 100, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0};
    for (size_t i = 0; i < std::size(words); ++i)
        put(576 + 4 * i, words[i]);
    for (int good = 0; good < 49; ++good)
        bytes[640 + good] = 1;
    return bytes;
}

void PutInt(std::string& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

class SettingsTest : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath();
        InTempDir::SetUp();
        SetGameView(&TheGameScreen());
    }

    void TearDown() override
    {
        // The message handler's settings live for the whole program: put the built-in ones
        // back for the next test.
        WriteFile("restore.cfg", DefaultConfig());
        CSettings().GetOptions("restore.cfg");
        SetGameView(nullptr);
        InTempDir::TearDown();
    }
};

} // namespace

TEST_F(SettingsTest, AFreshStartWritesTheDefaults)
{
    CSettings settings;
    settings.Init();
    const std::string written = ReadFile("config.qz");
    ASSERT_EQ(written.size(), 692u);
    EXPECT_EQ(written, DefaultConfig());

    const CSettingsRecord& r = settings.GetRecord();
    EXPECT_STREQ(r.playerName, "Player");
    EXPECT_STREQ(r.lastIp, "");
    EXPECT_EQ(r.gameSpeed, 2);
    EXPECT_EQ(r.musicVolume, 100);
    EXPECT_EQ(r.autoTradeGood[48], 1);
}

TEST_F(SettingsTest, AnUnsoundConfigIsReplacedByTheDefaults)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = DefaultConfig();
    auto withInt = [&](size_t offset, int32_t value) {
        std::string bytes = good;
        PutInt(bytes, offset, value);
        return bytes;
    };
    auto withText = [&](size_t offset, size_t size) {
        std::string bytes = good;
        std::memset(&bytes[offset], 'A', size);
        return bytes;
    };
    const Case cases[] = {
        {"153 message types (the base edition's record)", withInt(8, 153)},
        {"another first header value", withInt(0, 255)},
        {"another record size", withInt(4, 693)},
        {"cut by one byte", good.substr(0, 691)},
        {"only the header", good.substr(0, 12)},
        {"empty", ""},
        {"AI aggressiveness 5", withInt(576, 5)},
        {"difficulty -1", withInt(580, -1)},
        {"game speed 8", withInt(584, 8)},
        {"effects volume 101", withInt(592, 101)},
        {"music volume -1", withInt(596, -1)},
        {"autosave choice 5", withInt(600, 5)},
        {"player name without its end", withText(478, 64)},
        {"address without its end", withText(542, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("config.qz", c.bytes);
        CSettings settings;
        settings.Init();
        EXPECT_EQ(ReadFile("config.qz"), good);
        EXPECT_EQ(settings.GetRecord().gameSpeed, 2);
        EXPECT_STREQ(settings.GetRecord().playerName, "Player");
    }
}

TEST_F(SettingsTest, ASoundConfigIsKeptWithItsMessageSettings)
{
    std::string bytes = DefaultConfig();
    PutInt(bytes, 584, 7);
    PutInt(bytes, 608, 42);
    std::memcpy(&bytes[478], "Anna\0", 5);
    std::memcpy(&bytes[542], "10.0.0.2", 8);
    bytes[16 + 5] = 0;  // type 5 hidden
    bytes[324 + 7] = 1; // type 7 holds the clock
    bytes[640 + 3] = 0;
    WriteFile("config.qz", bytes);

    CSettings settings;
    settings.Init();
    const CSettingsRecord& r = settings.GetRecord();
    EXPECT_EQ(r.gameSpeed, 7);
    EXPECT_EQ(r.nextHint, 42);
    EXPECT_STREQ(r.playerName, "Anna");
    EXPECT_STREQ(r.lastIp, "10.0.0.2");
    EXPECT_EQ(r.autoTradeGood[3], 0);
    // The message settings went to the message handler and come back from it on the save.
    fs::remove("config.qz");
    settings.SaveSettings();
    EXPECT_EQ(ReadFile("config.qz"), bytes);
}

TEST_F(SettingsTest, OptionFilesOfSaves)
{
    CSettings settings;
    settings.Init();
    fs::create_directories("scenarios/save games");

    settings.GetRecord().difficulty = 4;
    settings.SetOptions("scenarios\\save games\\game.qzg.cfg");
    std::string saved = ReadFile("scenarios/save games/game.qzg.cfg");
    ASSERT_EQ(saved.size(), 692u);

    // A sound option file is taken and saved as the user's settings.
    settings.GetRecord().difficulty = 0;
    settings.GetOptions("scenarios\\save games\\game.qzg.cfg");
    EXPECT_EQ(settings.GetRecord().difficulty, 4);
    EXPECT_EQ(ReadFile("config.qz"), saved);

    // One with another header, or none at all, changes nothing.
    std::string other = saved;
    PutInt(other, 8, 153);
    WriteFile("other.cfg", other);
    settings.GetRecord().difficulty = 1;
    settings.GetOptions("other.cfg");
    settings.GetOptions("missing.cfg");
    EXPECT_EQ(settings.GetRecord().difficulty, 1);
    EXPECT_EQ(ReadFile("config.qz"), saved);
}

TEST_F(SettingsTest, AFailedWriteKeepsThePreviousFile)
{
    CSettings settings;
    settings.Init();
    const std::string before = ReadFile("config.qz");

    // The temporary file cannot be made: a folder stands in its way.
    fs::create_directory("config.qz.tmp");
    settings.SetPlayerName("Changed");
    settings.SaveSettings();
    EXPECT_EQ(ReadFile("config.qz"), before);

    settings.SetOptions("no folder\\game.cfg");
    EXPECT_FALSE(fs::exists("no folder"));
}

TEST_F(SettingsTest, TextsAreCutToTheirFields)
{
    CSettings settings;
    settings.Init();
    settings.SetLastIp("192.168.100.200");
    settings.SetPlayerName(std::string(100, 'n').c_str());
    const CSettingsRecord& r = settings.GetRecord();
    EXPECT_EQ(std::strlen(r.playerName), 63u);
    EXPECT_STREQ(r.lastIp, "192.168.100.200");

    settings.SetLastIp(std::string(40, '1').c_str());
    EXPECT_EQ(std::strlen(r.lastIp), 31u);
    EXPECT_EQ(r.aiAggressiveness, 1); // the field after the address is untouched
}

TEST_F(SettingsTest, ParseOptions)
{
    CSettings settings;
    EXPECT_TRUE(settings.AddParseOption(new CParseOption("fantasy", "Fantasy", true)));
    EXPECT_TRUE(settings.AddParseOption(new CParseOption("no_natives", "No natives", false)));
    // A second option with the same tag, in other letters, is not added (and not leaked).
    EXPECT_FALSE(settings.AddParseOption(new CParseOption("FANTASY", "Again", false)));
    EXPECT_EQ(settings.GetParseOptions().GetSize(), 2);

    EXPECT_TRUE(settings.IsParseOption("Fantasy"));
    EXPECT_FALSE(settings.IsParseOption("no_natives"));
    EXPECT_FALSE(settings.IsParseOption("unknown"));
    ASSERT_NE(settings.GetOption("NO_NATIVES"), nullptr);
    EXPECT_STREQ(settings.GetOption("NO_NATIVES")->GetName(), "No natives");
    EXPECT_EQ(settings.GetOption("unknown"), nullptr);

    settings.ClearParseOptions();
    EXPECT_TRUE(settings.GetParseOptions().IsEmpty());
    EXPECT_FALSE(settings.IsParseOption("fantasy"));

    // Options still held when the settings go are deleted with them.
    settings.AddParseOption(new CParseOption(std::string(300, 't').c_str(), "", true));
    EXPECT_EQ(std::strlen((*settings.GetParseOptions().Head())->GetTag()), 255u);
}
