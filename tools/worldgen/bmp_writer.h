#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The BMP files of the sample world: 8-bit pictures with a full colour table (plain or RLE8)
// and 24-bit pictures with their pixels at byte 54. Never 16-bit: the game reads those into an
// 8-bit surface.
namespace worldgen {

struct Rgb {
    uint8_t r, g, b;
};
using Palette = std::array<Rgb, 256>;

// Rows are given top row first; the file stores them bottom-up.
std::vector<uint8_t> EncodeBmp8(int width, int height, const std::vector<uint8_t>& indexes,
                                const Palette& palette, bool rle8 = false);
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<Rgb>& pixels);
// An 8-bit drawing stored as 24-bit: for button pictures the game prints labels into, which
// in an 8-bit picture would get a glyph's shade as colour index, index 1 being transparent.
// Indexes 0 and 1 stay transparent.
std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint8_t>& indexes,
                                 const Palette& palette);

// The screen palette "pol.bmp": 0 transparent and 1 shadow (both black), a 6 x 6 x 6 colour
// cube from 2, greys above it.
Palette ScreenPalette();

// Writes the bytes, making the file's folders; false when it cannot.
bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes);

// "gfx\dummy.bmp", "gfx\palette\pol.bmp" and the game palette "gfx\palette\palette.act" below
// the data folder.
bool WriteToolkitPictures(const std::string& dataFolder);

} // namespace worldgen
