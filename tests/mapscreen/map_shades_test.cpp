/*
 * Follows the map's colour scales from text to the 16-bit table ColorShades32. ReadScales parses
 * 26 scales of four control points, each with red, green, blue and a shade, into the array it is
 * given. RecalcColors works from the static CGameMap::control instead, so control must be filled
 * before the call, and blends between neighbouring points. In the table a row of 64 entries is one
 * shade, a column is one scale, and a second set of columns starts at 32.
 */
#include "engine/file.h"
#include "engine/reset.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_shades.h"
#include "ui/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class MapShades : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        CVideo::_RGBFormat = 1;
    }
    void TearDown() override { ResetGame(); }

    // Builds a whole scale file in which all 26 scales have the same row: one header line, then a
    // label line and a value line for each scale.
    static std::string Table(const std::string& row)
    {
        std::string text = "header\r\n";
        for (int j = 0; j < 26; ++j)
            text += "scale\r\n" + row + "\r\n";
        return text;
    }
};

TEST_F(MapShades, FileValuesAreDarkenedAndMissingPointsStayZero)
{
    ColorSet scales[26 * 4];
    std::string text = Table("255;0;128;0;10;20;30;21;1;2;3;42;4;5;6;64;");
    CGameMapCreate::ReadScales(text.data(), text.size(), scales);
    // Colours are darkened on reading, 255 to 251, while the shades below come through unchanged.
    EXPECT_EQ(static_cast<int>(scales[0].red), 251);
    EXPECT_EQ(scales[0].green, 0);
    EXPECT_EQ(scales[1].shade, 21);
    EXPECT_EQ(scales[3].shade, 64);
    EXPECT_EQ(static_cast<int>(scales[25 * 4].red), 251);
    // A short file: the scales it does not reach stay as they were.
    ColorSet few[26 * 4];
    text = "header\r\nscale\r\n255;0;128;0;10;20;30;21;1;2;3;42;4;5;6;64;\r\n";
    CGameMapCreate::ReadScales(text.data(), text.size(), few);
    EXPECT_EQ(few[3].shade, 64);
    EXPECT_EQ(few[4].red, 0);
    EXPECT_EQ(few[25 * 4 + 3].shade, 0);
}

TEST_F(MapShades, TheSegmentsFillTheMiddleShadesWithoutAGap)
{
    // A marker value in every entry shows afterwards which ones RecalcColors did not write.
    for (uint16_t& entry : ColorShades32)
        entry = 0x1234;
    for (int j = 0; j < 26; ++j) {
        ColorSet* p = &CGameMap::control[j * 4];
        p[0] = {200, 180, 160, 0};
        p[1] = {150, 130, 110, 21};
        p[2] = {100, 80, 60, 42};
        p[3] = {44, 36, 20, 64};
    }
    // An empty segment writes nothing and divides by nothing.
    CGameMap::control[5 * 4 + 2].shade = 21;
    CGameMap::RecalcColors();
    EXPECT_TRUE(CGameMap::InvalidMap);
    for (int j = 0; j < 26; ++j)
        for (int s = 4; s < 128; ++s) {
            if (j == 5 && s >= 32 + 21 && s < 32 + 42)
                continue;
            ASSERT_NE(ColorShades32[s * 64 + j], 0x1234) << "scale " << j << " shade " << s;
            ASSERT_NE(ColorShades32[s * 64 + j + 32], 0x1234) << "scale " << j << " shade " << s;
        }
    // Row 32 already holds the first step, so the last point, at shade 64, is reached in row 32 +
    // 63.
    EXPECT_EQ(ColorShades32[(32 + 63) * 64], CVideo::TrueToHigh(44, 36, 20));
    // Shade 32 is P0 plus one step of the first segment.
    EXPECT_EQ(ColorShades32[32 * 64], CVideo::TrueToHigh(static_cast<int>(200 - 50.0 / 21),
                                                         static_cast<int>(180 - 50.0 / 21),
                                                         static_cast<int>(160 - 50.0 / 21)));
    // The second set of columns holds half the colour. Row 72 is step 41, which is 20 of 21 steps
    // from point 1 to point 2: red is 150 - 50 * 20 / 21, about 102, and half of that is 51.
    EXPECT_EQ(ColorShades32[(32 + 40) * 64 + 32], CVideo::TrueToHigh(51, 41, 31));
    // The top rows are not halved, so both sets of columns agree there.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(ColorShades32[s * 64 + 3], ColorShades32[s * 64 + 35]);
    EXPECT_EQ(ColorShades32[4 * 64], CVideo::TrueToHigh(255, 245, 220));
    EXPECT_EQ(ColorShades32[4 * 64 + 32], CVideo::TrueToHigh(255, 245, 220));
    // The scales beyond the 26 are never filled.
    EXPECT_EQ(ColorShades32[40 * 64 + 26], 0x1234);
}

TEST_F(MapShades, AMissingScaleFileLeavesTheScalesAsTheyWere)
{
    SetDataPath(); // once per process: it would move into the data folder later
    const std::filesystem::path previous = std::filesystem::current_path();
    // mkdtemp writes the real name over the X's, so it needs a string it can change, and pattern
    // names the folder from then on.
    std::string pattern = (std::filesystem::temp_directory_path() / "qzshades-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::current_path(pattern);
    ColorSet scales[26 * 4];
    scales[7].red = 12;
    EXPECT_EQ(CGameMap::Create.BuildShades("palette.act", scales), 1);
    // The working directory belongs to the whole process. It has to be put back before the folder
    // is removed, and before later tests use relative paths.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
    EXPECT_EQ(scales[7].red, 12);
    EXPECT_EQ(scales[0].red, 0);
}

TEST_F(MapShades, ShadesOutsideTheTableAreClamped)
{
    ColorSet scales[26 * 4];
    const std::string text = Table("10;10;10;-500;20;20;20;0;30;30;30;64;40;40;40;9000;");
    CGameMapCreate::ReadScales(text.data(), text.size(), scales);
    // Shade s lands in row 32 + s, so -32 is row 0 and 223 is row 255, the two ends of the table.
    EXPECT_EQ(scales[0].shade, -32);
    EXPECT_EQ(scales[3].shade, 223);
    for (int i = 0; i < 26 * 4; ++i)
        CGameMap::control[i] = scales[i];
    CGameMap::RecalcColors(); // writes only inside the table (the sanitizer watches)
    EXPECT_NE(ColorShades32[254 * 64], 0);
}

} // namespace
