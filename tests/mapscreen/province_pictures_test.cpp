/*
 * Opens bitmap files by their game paths and checks the figures the sprites depend on: strip width
 * as frames times frame width, and 8 bits per pixel.
 */
#include "support/generated_world.h"
#include "ui/bitmap.h"

#include <gtest/gtest.h>

using namespace generated_world;

TEST_F(GeneratedWorld, TheProvinceSpritesPicturesRead)
{
    const struct {
        const char* file;
        int width;
    } strips[] = {{"gfx\\interface\\map_corruption.bmp", 9 * 16},
                  {"gfx\\interface\\under_siege.bmp", 31 * 16},
                  {"gfx\\interface\\cities.bmp", 4 * 40},
                  {"gfx\\map\\harbour.bmp", 4 * 16},
                  {"gfx\\map\\overlay_panama.bmp", 32}};
    // A missing file ends the whole test, because its width could not be read.
    for (const auto& strip : strips) {
        CBitmap picture;
        ASSERT_NE(picture.CreateBitmap(strip.file), 0) << strip.file;
        EXPECT_EQ(picture._nWidth, strip.width) << strip.file;
        EXPECT_EQ(picture._nBitsPerPixel, 8) << strip.file;
    }
    // Four bytes for each of 256 entries.
    unsigned char entries[1024];
    for (const char* palette : {"gfx\\palette\\colonisation_palette.bmp", "gfx\\palette\\tile.bmp"})
        EXPECT_EQ(CBitmap().LoadPalette(palette, entries), 256) << palette;
}
