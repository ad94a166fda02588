// The settings file as the game screen keeps it: the message handler's settings go into the
// record before each write and come out of it after each read.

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
