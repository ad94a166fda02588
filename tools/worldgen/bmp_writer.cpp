/*
 * Builds 8-bit and 24-bit BMP files in memory, stores byte buffers on disk and makes the palette
 * the sample pictures share. An encoder starts from Headers, appends a colour table if it has one,
 * then the pixel rows from the bottom up, and closes with Finish, which fills in the sizes that
 * were left at zero. The encoders trust their caller to pass width * height pixels.
 * WriteToolkitPictures puts the pieces together for the palette files and the dummy picture.
 */
#include "bmp_writer.h"

#include <filesystem>
#include <fstream>

namespace worldgen {

namespace {

// Appends the low bytes of the value, lowest first, which is the order BMP wants whatever the
// host's own order. At most 4 bytes may be asked for, since a 32-bit value cannot be shifted
// further.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// File header and 40-byte information header; the sizes are patched in at the end.
std::vector<uint8_t> Headers(int width, int height, int bits, uint32_t compression,
                             uint32_t colours)
{
    std::vector<uint8_t> out;
    // Comes out as the letters "BM", the mark a BMP file starts with.
    Put(out, 0x4D42, 2);
    Put(out, 0, 4); // file size
    Put(out, 0, 4);
    // Where the pixels start: 54 bytes of headers plus 4 per colour, so 1078 with 256 colours and
    // 54 with none. Finish reads this field back.
    Put(out, 54 + colours * 4, 4);
    Put(out, 40, 4);
    Put(out, uint32_t(width), 4);
    // A positive height tells readers that the bottom row comes first, which is how both encoders
    // store them.
    Put(out, uint32_t(height), 4);
    Put(out, 1, 2);
    Put(out, uint32_t(bits), 2);
    Put(out, compression, 4);
    Put(out, 0, 4); // image size
    // Pixels per metre, across and then down; about 72 to the inch.
    Put(out, 2834, 4);
    Put(out, 2834, 4);
    Put(out, colours, 4);
    Put(out, 0, 4);
    return out;
}

// Must come last, when the buffer has its final length. The image size is the total less the pixel
// offset held at byte 10: a plain 16 x 16 picture of 8 bits has 1334 bytes in all and 256 of
// pixels.
void Finish(std::vector<uint8_t>& out)
{
    const uint32_t size = uint32_t(out.size());
    const uint32_t offset = uint32_t(out[10] | out[11] << 8 | out[12] << 16 | out[13] << 24);
    for (int i = 0; i < 4; ++i) {
        out[2 + i] = uint8_t(size >> (8 * i));
        out[34 + i] = uint8_t((size - offset) >> (8 * i));
    }
}

// Encodes one row as RLE8: a repeated pixel becomes a count and a value, a stretch without repeats
// becomes a zero, a count and the pixels themselves. Runs do not cross into the next row.
void EncodeRleRow(std::vector<uint8_t>& out, const uint8_t* row, int width)
{
    int x = 0;
    while (x < width) {
        int run = 1;
        // The count is stored in one byte, hence the stop at 255; a longer run goes on as a new
        // pair.
        while (x + run < width && run < 255 && row[x + run] == row[x])
            ++run;
        if (run >= 2) {
            out.push_back(uint8_t(run));
            out.push_back(row[x]);
            x += run;
            continue;
        }
        // A literal of pixels that differ from their right neighbour; shorter than 3 goes as runs
        // of one.
        int literal = 1;
        // Stops before a pixel that equals its right neighbour, leaving that pair to the run
        // branch. The row 5 6 7 7 gives a literal of 2, too short, so it is written as 1 5, 1 6, 2
        // 7.
        while (x + literal < width && literal < 255 &&
               (x + literal + 1 >= width || row[x + literal] != row[x + literal + 1]))
            ++literal;
        // After a zero, the counts 0, 1 and 2 are commands of the format (end of line, end of
        // picture, move), so a literal cannot be that short.
        if (literal < 3) {
            out.push_back(1);
            out.push_back(row[x]);
            ++x;
            continue;
        }
        out.push_back(0);
        out.push_back(uint8_t(literal));
        out.insert(out.end(), row + x, row + x + literal);
        // Literals are padded to an even number of bytes; without this the reader would be one
        // byte off from here on.
        if (literal & 1)
            out.push_back(0);
        x += literal;
    }
    out.push_back(0);
    out.push_back(0);
}

} // namespace

std::vector<uint8_t> EncodeBmp8(int width, int height, const std::vector<uint8_t>& indexes,
                                const Palette& palette, bool rle8)
{
    std::vector<uint8_t> out = Headers(width, height, 8, rle8 ? 1 : 0, 256);
    // The colour table is stored blue first with a spare zero byte, unlike the member order of
    // Rgb.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    // Plain rows are padded to a multiple of 4 bytes: a width of 198 takes 200. RLE rows need no
    // such padding, as they end with a marker.
    const int rowBytes = (width + 3) / 4 * 4;
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = indexes.data() + size_t(y) * size_t(width);
        if (rle8) {
            EncodeRleRow(out, row, width);
        } else {
            out.insert(out.end(), row, row + width);
            out.insert(out.end(), size_t(rowBytes - width), 0);
        }
    }
    // The end-of-picture marker, after the last row's end-of-line marker.
    if (rle8) {
        out.push_back(0);
        out.push_back(1);
    }
    Finish(out);
    return out;
}

std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<Rgb>& pixels)
{
    std::vector<uint8_t> out = Headers(width, height, 24, 0, 0);
    // The padding after a row of three-byte pixels: a width of 3 takes 9 bytes and needs 3 more.
    const int pad = (width * 3 + 3) / 4 * 4 - width * 3;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& c = pixels[size_t(y) * size_t(width) + size_t(x)];
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.insert(out.end(), size_t(pad), 0);
    }
    Finish(out);
    return out;
}

std::vector<uint8_t> EncodeBmp24(int width, int height, const std::vector<uint8_t>& indexes,
                                 const Palette& palette)
{
    std::vector<Rgb> pixels;
    pixels.reserve(indexes.size());
    // The transparent indexes become the green that a 16-bit picture is keyed on.
    for (uint8_t index : indexes)
        pixels.push_back(index <= 1 ? Rgb{0, 255, 0} : palette[index]);
    return EncodeBmp24(width, height, pixels);
}

Palette ScreenPalette()
{
    Palette p{};
    // The cube's entry for r, g, b is 2 + 36r + 6g + b, so it fills 2 to 217. The loop below goes
    // on from 218 with 38 greys, from level 8 up to 248.
    int i = 2;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p[size_t(i++)] = {uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)};
    for (int k = 0; i < 256; ++i, ++k) {
        const uint8_t v = uint8_t(8 + k * 240 / 37);
        p[size_t(i)] = {v, v, v};
    }
    return p;
}

bool WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // A failure to make the folders is not reported here; opening the file then fails and the
    // stream's state gives false.
    std::error_code ignored;
    const std::filesystem::path file(path);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool WriteToolkitPictures(const std::string& dataFolder)
{
    const Palette palette = ScreenPalette();
    // The palette's picture shows every entry once, 16 to a row.
    std::vector<uint8_t> entries(256);
    for (int i = 0; i < 256; ++i)
        entries[size_t(i)] = uint8_t(i);
    // The stand-in for a picture that could not be read: a checkerboard of two colours.
    std::vector<uint8_t> dummy(16 * 16);
    // Squares of 4 x 4 pixels: index 217 (white) where x / 4 + y / 4 is even, as at the top left,
    // and 182 (red) where it is odd.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dummy[size_t(y * 16 + x)] = ((x / 4 + y / 4) & 1) != 0 ? 182 : 217;
    // The game's palette, set at every game's start, holds the same colours: the pictures
    // without a palette of their own are drawn in it.
    std::vector<uint8_t> act;
    // Three bytes a colour, red first and without a header: 768 bytes in all.
    for (const Rgb& colour : palette)
        act.insert(act.end(), {colour.r, colour.g, colour.b});
    return WriteBinaryFile(dataFolder + "/gfx/palette/pol.bmp",
                           EncodeBmp8(16, 16, entries, palette)) &&
           WriteBinaryFile(dataFolder + "/gfx/palette/palette.act", act) &&
           WriteBinaryFile(dataFolder + "/gfx/dummy.bmp", EncodeBmp8(16, 16, dummy, palette));
}

} // namespace worldgen
