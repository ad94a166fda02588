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

void PutInt(std::string& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

// Without a view the message settings of the record are neither filled nor taken.
class SettingsTest : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath();
        InTempDir::SetUp();
    }
};

} // namespace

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
