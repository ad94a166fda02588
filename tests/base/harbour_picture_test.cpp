// The base edition's harbour picture: its harbours have no level, so the strip holds the two
// pictures of an empty harbour and one with ships, drawn with the buildings' palette, which the
// sample world's data folder holds.
#include "engine/file.h"
#include "engine/reset.h"
#include "mapscreen/province_sprites.h"
#include "support/temp_folder.h"
#include "ui/palette.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(HarbourPicture, TwoFramesInTheBuildingsPaletteOfTheSampleData)
{
    TempFolder folder;
    const fs::path data = fs::path(folder.path()) / "Meridane Data Files";
    const std::string generate = std::string("\"") + QZ_WORLDGEN + "\" --seed 1 --out \"" +
                                 data.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(generate.c_str()), 0);
    ASSERT_TRUE(fs::exists(data / "gfx" / "palette" / "buildings_palette.bmp"));

    // The opener enters its own folder once; the sample's is the one read here.
    SetDataPath();
    const fs::path before = fs::current_path();
    fs::current_path(data);
    ResetGame();
    {
        auto province = std::make_unique<CProvince>();
        const CProvinceSprites sprites(*province);
        EXPECT_EQ(sprites.harbour._nTotalFrames, 2);
        EXPECT_EQ(sprites.harbour.GetLocalPalette(),
                  CPalette::FindPalette("buildings_palette.bmp"));
    }
    ResetGame();
    fs::current_path(before);
}

} // namespace
