/*
 * Checks which palette and flag a country gets for its tag, using small bitmaps written into a
 * scratch folder. FlatPalette writes a file and loads it into the shared store CPalette::_DB, and
 * the country view is then expected to return the same pointers. The fixture empties that store
 * before and after each test, because it outlives the folder.
 */
#include "country/country.h"
#include "engine/file.h"
#include "mapscreen/country_view.h"
#include "support/temp_folder.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "worldgen/bmp_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs in a scratch folder that the palettes are written to.
class CountryView : public testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is entered once, at the first file opened; before the scratch one.
        SetDataPath();
        // Fails as well when the path does not fit the buffer, so TearDown has a folder to return
        // to.
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        CPalette::_DB.DeleteAll();
    }
    void TearDown() override
    {
        CPalette::_DB.DeleteAll();
        // Leaves the scratch folder before folder_ is destroyed.
        ASSERT_EQ(chdir(previous_), 0);
    }

    TempFolder folder_;
    char previous_[4096] = {};
};

// A palette file of one colour, loaded.
CPalette* FlatPalette(const char* name, int r, int g, int b)
{
    worldgen::Palette colours{};
    // Starts at 1, so entry 0 keeps its default colour.
    for (size_t i = 1; i < colours.size(); ++i)
        colours[i] = worldgen::Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
    const std::string path = std::string("gfx/palette/") + name;
    if (!worldgen::WriteBinaryFile(path, worldgen::EncodeBmp8(2, 1, {1, 1}, colours)))
        return nullptr;
    return CPalette::FindPalette(name);
}

TEST_F(CountryView, TheCounterPaletteIsTheTagsOwnWhenThereIsOneAndFollowsTheTag)
{
    CPalette* plain = FlatPalette("counter.bmp", 1, 2, 3);
    CPalette* own = FlatPalette("counter_ENG.bmp", 4, 5, 6);
    ASSERT_TRUE(plain != nullptr && own != nullptr);
    CQZCountry country(69);
    EXPECT_EQ(CCountryView::GetCounterPalette(country), nullptr) << "no tag yet";
    // No counter_FRA.bmp was written, so the plain palette stands in.
    country.SetTag("FRA");
    EXPECT_EQ(CCountryView::GetCounterPalette(country), plain);
    country.SetTag("ENG");
    EXPECT_EQ(CCountryView::GetCounterPalette(country), own);
    // Once the palettes are loaded again, the one of the store.
    CPalette::_DB.DeleteAll();
    // The earlier pointers went with the store, so only this one is compared from here on.
    CPalette* again = CPalette::FindPalette("counter_ENG.bmp");
    EXPECT_EQ(CCountryView::GetCounterPalette(country), again);
}

TEST_F(CountryView, TheFlagSpriteShowsTheFlagOfTheTagInTheFlagPalette)
{
    CPalette* flags = FlatPalette("flag palette.bmp", 7, 8, 9);
    ASSERT_NE(flags, nullptr);
    worldgen::Palette colours{};
    // One pixel for each frame, in a picture one pixel high.
    const std::vector<uint8_t> pixels(kFlagFrames, 1);
    ASSERT_TRUE(worldgen::WriteBinaryFile("gfx/map/flags/ENG.bmp",
                                          worldgen::EncodeBmp8(kFlagFrames, 1, pixels, colours)));
    CQZCountry country(69);
    EXPECT_EQ(CCountryView::GetFlagSprite(country).GetLocalPalette(), nullptr) << "no tag yet";
    country.SetTag("ENG");
    CSprite& flag = CCountryView::GetFlagSprite(country);
    EXPECT_EQ(flag.GetLocalPalette(), flags);
    EXPECT_EQ(flag._nTotalFrames, kFlagFrames);
    EXPECT_EQ(&CCountryView::GetFlagSprite(country), &flag) << "made once";
}

} // namespace
