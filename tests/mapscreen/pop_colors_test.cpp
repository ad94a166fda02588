/*
 * Checks the colour lookups for workforces and cultures, and the culture table's tags, keys and
 * emigration rule. The colour functions read the global CVideo::_RGBFormat, so the tests switch it
 * and compare the packed value each setting gives. Indexes outside a table answer 0 or a null tag.
 */
#include "mapscreen/pop_colors.h"
#include "ui/video.h"
#include "world/culture.h"

#include <gtest/gtest.h>

namespace {

TEST(PopColors, WorkforceColoursAreTheTablesInTheScreensFormat)
{
    const int format = CVideo::_RGBFormat;
    for (int screen : {0, 1}) {
        SCOPED_TRACE(screen);
        CVideo::_RGBFormat = screen;
        EXPECT_EQ(CPopColors::GetWorkforceColor(3), CVideo::TrueToHigh(255, 255, 0));
        EXPECT_EQ(CPopColors::GetWorkforceColor(9), CVideo::TrueToHigh(190, 160, 100));
        EXPECT_EQ(CPopColors::GetWorkforceColor(10), 0);
        EXPECT_EQ(CPopColors::GetWorkforceColor(-1), 0);
    }
    CVideo::_RGBFormat = format;
}

TEST(Cultures, TagsKeysColoursAndEmigration)
{
    EXPECT_EQ(CQZCulture::Which("SPANISH"), 1);
    EXPECT_EQ(CQZCulture::Which("culture_extra_12"), 241);
    EXPECT_EQ(CQZCulture::Which("mexican"), 228);
    EXPECT_EQ(CQZCulture::Which("klingon"), 0);
    EXPECT_EQ(CQZCulture::Which(nullptr), 0);
    EXPECT_STREQ(CQZCulture::GetKey(0), "CULTURE_NONE");
    EXPECT_STREQ(CQZCulture::GetKey(CQZCulture::Which("galla")), "CULTURE_GALLA_");
    EXPECT_STREQ(CQZCulture::GetKey(CQZCulture::Which("anglo_canadian")), "CULTURE_ANGLO_CANADIAN");
    EXPECT_STREQ(CQZCulture::GetKey(241), "_CULTURE_EXTRA_12_");
    EXPECT_EQ(CQZCulture::GetTag(329), nullptr);
    // ((c + 8) % 14) << 11 + (c % 4) << 8 + c / 8 on a 5-6-5 screen.
    EXPECT_EQ(CPopColors::GetCultureColor(21), (1 << 11) + (1 << 8) + 2);
    CVideo::_RGBFormat = 1;
    // With setting 1 the two upper fields sit one bit lower. For 21 the parts are 29 % 14 = 1, 21
    // % 4 = 1 and 21 / 8 = 2, so the result is 1024 + 128 + 2 = 1154.
    EXPECT_EQ(CPopColors::GetCultureColor(21), (1 << 10) + (1 << 7) + 2);
    CVideo::_RGBFormat = 2;

    auto emigrates = [](int c) {
        return (c >= 1 && c <= 40) || (c >= 50 && c <= 52) || (c >= 88 && c <= 106) || c == 219 ||
               c == 220 || (c >= 229 && c <= 253);
    };
    // The range runs past both ends, so -1, 0 and 330 must answer false as well.
    for (int c = -1; c <= 330; ++c)
        EXPECT_EQ(CQZCulture::MayEmigrate(c), emigrates(c)) << c;
}

} // namespace
