/*
 * Draws the game's bitmap fonts from TrueType faces, and the small coin pictures beside them.
 * WriteFontStrips opens FreeType, takes each entry of FontStrips through RenderStrip to a buffer
 * of palette indices, and hands that to the 8-bit BMP encoder and the file writer. The coins need
 * no face, so they follow once the library is closed. After a failure the remaining steps are
 * skipped and the result is false.
 */
#include "worldgen/bmp_writer.h"
#include "worldgen/ui_files.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace worldgen {

namespace {

constexpr const char* kFaceFolder = "/usr/share/fonts/truetype/dejavu/";
// Cell i holds code 33 + i, so the 223 cells run from 33 to 255.
constexpr int kFirst = 33;
constexpr int kCells = 223;

// One strip: every cell rendered with its glyph's pen at the cell's left and the baseline at
// the face's ascender, hinted in one bit: at the small sizes a thin stem's coverage stays
// below half, and an "n" read from grey levels lost its right stem.
bool RenderStrip(FT_Library library, const FontStrip& strip, std::vector<uint8_t>& pixels)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, (std::string(kFaceFolder) + strip.face).c_str(), 0, &face) != 0)
        return false;
    const int cell = strip.cellHeight;
    const int width = cell;
    // Three quarters of the cell's height, but at least 6: a cell of 14 gives 10, one of 8 gives
    // 6.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(cell * 3 / 4, 6)));
    // FreeType keeps its metrics in 64ths of a pixel; the shift makes whole pixels of them.
    const int baseline = int(face->size->metrics.ascender >> 6);
    pixels.assign(size_t(width) * size_t(cell) * kCells, 255);
    for (int i = 0; i < kCells; ++i) {
        const FT_ULong code = FT_ULong(kFirst + i); // Latin-1 is the first block of Unicode
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        // A glyph that reaches left of its pen is moved right to the cell's edge instead of losing
        // its first columns.
        const int left = std::max(face->glyph->bitmap_left, 0);
        const int top = baseline - face->glyph->bitmap_top;
        for (int y = 0; y < int(bitmap.rows); ++y)
            for (int x = 0; x < int(bitmap.width); ++x) {
                const int px = left + x;
                const int py = top + y;
                if (px < 0 || px >= width || py < 0 || py >= cell)
                    continue;
                // One bit a pixel, the highest bit first, and pitch bytes to a row: x = 10 is bit
                // 5 of the row's second byte.
                const unsigned char bits = bitmap.buffer[y * bitmap.pitch + x / 8];
                if ((bits >> (7 - x % 8) & 1) != 0)
                    pixels[size_t(i * cell + py) * size_t(width) + size_t(px)] = 15;
            }
    }
    FT_Done_Face(face);
    return true;
}

// A coin: a disc of colour 200 inside a transparent square.
std::vector<uint8_t> Coin(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width * height), 0);
    const int r = std::min(width, height) / 2 - 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Offsets are doubled because the centre of an even side lies between two pixels,
            // hence 4 * r * r below. At 8 by 14, r is 3 and the middle rows fill columns 1 to 6.
            const int dx = 2 * x + 1 - width;
            const int dy = 2 * y + 1 - height;
            if (dx * dx + dy * dy <= 4 * r * r)
                pixels[size_t(y * width + x)] = 200;
        }
    return pixels;
}

} // namespace

const std::vector<FontStrip>& FontStrips()
{
    static const std::vector<FontStrip> strips = {
        {"proforma12.bmp", "DejaVuSans.ttf", 14},   {"proformaB12.bmp", "DejaVuSans-Bold.ttf", 14},
        {"Quenterre36.bmp", "DejaVuSerif.ttf", 30}, {"Quenterre30.bmp", "DejaVuSerif.ttf", 20},
        {"arial8.bmp", "DejaVuSans.ttf", 8},
    };
    return strips;
}

bool WriteFontStrips(const std::string& dataFolder)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    bool written = true;
    const Palette palette = ScreenPalette();
    for (const FontStrip& strip : FontStrips()) {
        std::vector<uint8_t> pixels;
        written = written && RenderStrip(library, strip, pixels) &&
                  WriteBinaryFile(
                      dataFolder + "/gfx/fonts/" + strip.file,
                      EncodeBmp8(strip.cellHeight, strip.cellHeight * kCells, pixels, palette));
    }
    FT_Done_FreeType(library);
    struct Picture {
        const char* name;
        int width, height;
    };
    for (const Picture& picture :
         {Picture{"14.bmp", 8, 14}, Picture{"20.bmp", 12, 20}, Picture{"30.bmp", 18, 30}})
        written =
            written && WriteBinaryFile(dataFolder + "/gfx/fonts/additional/" + picture.name,
                                       EncodeBmp8(picture.width, picture.height,
                                                  Coin(picture.width, picture.height), palette));
    return written;
}

} // namespace worldgen
