/*
 * Checks how CImage draws palette pictures, keyed 16-bit pictures and run-length frames, along
 * with scrolling, clipping, missing files, locks and the image cache. Most tests write a tiny
 * bitmap, load it, draw it over a known fill and read pixels back. In a plain palette picture
 * index 0 keeps the destination, index 1 halves it and the others are looked up in
 * CVideo::pPalette. Encode replaces the surface by run-length codes, after which Draw works from
 * those codes and _nImageType selects the blend. Expected colours are 5-5-5 unless a test calls
 * UseFormat(0).
 */
#include "ui_fixture.h"

#include "engine/hash_table.h"
#include "engine/log.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

class ImageTest : public VideoTest {};

// The run-length codes of a one-row frame of these indexes.
std::vector<uint8_t> Codes(const std::vector<uint8_t>& row, int frames = 1)
{
    const int w = int(row.size());
    EXPECT_TRUE(worldgen::WriteBinaryFile(
        "row.bmp", worldgen::EncodeBmp8(w, 1, row, worldgen::ScreenPalette())));
    CImage image("row.bmp", IMAGE_SYSTEM);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a vector.
    EXPECT_TRUE(image.Encode(frames));
    // The frame belongs to the image, which ends with this function, so its codes are copied out
    // before returning.
    const CRLEFrame* f = image._pRLE->table[0];
    return std::vector<uint8_t>(f->codes, f->codes + f->count);
}

} // namespace

TEST_F(ImageTest, DrawingRoundsXAndTheSourceEdgesDownToEven)
{
    std::unique_ptr<CImage> source(Solid8(16, 10, 2 + 5 * 36));
    CImage dest(32, 16, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    // The arguments are the point, the source rectangle, the clip, the destination and the area
    // already covered; the right and bottom edges of a rectangle are not part of it.
    EXPECT_TRUE(source->Draw(5, 0, CRect(3, 0, 9, 10), nullptr, &dest, nullptr));
    const uint16_t red = CVideo::TrueToHigh(255, 0, 0);
    // (2, 0, 8, 10) drawn at 4: columns 4 to 9.
    EXPECT_EQ(Pixel(dest, 3, 0), 0);
    EXPECT_EQ(Pixel(dest, 4, 0), red);
    EXPECT_EQ(Pixel(dest, 9, 9), red);
    EXPECT_EQ(Pixel(dest, 10, 0), 0);
    EXPECT_EQ(Pixel(dest, 4, 10), 0);
}

TEST_F(ImageTest, PaletteCopyKeepsUnderIndexZeroAndHalvesUnderIndexOne)
{
    // The first row holds only indexes 0 and 1, the second only palette colours, so each rule can
    // be read from its own pixels.
    Write8("mask.bmp", 4, 2, {0, 0, 1, 1, 2, 2, 255, 255});
    CImage source("mask.bmp", IMAGE_SYSTEM);
    CImage dest(4, 2, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0x7FFF);
    source.Draw(0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 0, 0), 0x7FFF);
    EXPECT_EQ(Pixel(dest, 2, 0), 0x3DEF);
    EXPECT_EQ(Pixel(dest, 0, 1), uint16_t(CVideo::pPalette->_Normal[2]));
    EXPECT_EQ(Pixel(dest, 3, 1), uint16_t(CVideo::pPalette->_Normal[255]));
    // The dark variant uses the dark table.
    source._nPaletteVariant = 1;
    // The destination is not filled again, so pixels under index 1 are halved a second time. Only
    // an index with a colour of its own gives a comparable result here.
    source.Draw(0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 3, 1), uint16_t(CVideo::pPalette->_Dark[255]));
}

TEST_F(ImageTest, WidePaletteRowsDrawEveryPixelAroundTheirClearStretches)
{
    // Clear stretches of eight and more, between and across blocks, a shadow, a short tail.
    constexpr int kWidth = 38;
    std::vector<uint8_t> row(kWidth, 0);
    // Column 9 is the shadow and the others hold 2 + x, so column 20 holds 22 and a pixel taken
    // from a neighbouring column has a different index. The longest clear stretch runs from column
    // 10 to 19.
    for (int x : {3, 8, 9, 20, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
        row[size_t(x)] = uint8_t(x == 9 ? 1 : 2 + x);
    std::vector<uint8_t> rows = row;
    rows.insert(rows.end(), row.begin(), row.end());
    Write8("stretches.bmp", kWidth, 2, rows);
    CImage source("stretches.bmp", IMAGE_SYSTEM);
    // Two spare columns on each side catch a write before or after the row.
    CImage dest(kWidth + 4, 2, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0x7FFF);
    source.Draw(2, 0, &dest);
    for (int x = 0; x < kWidth + 4; ++x) {
        const int from = x - 2;
        uint16_t expected = 0x7FFF;
        if (from >= 0 && from < kWidth && row[size_t(from)] == 1)
            expected = 0x3DEF;
        else if (from >= 0 && from < kWidth && row[size_t(from)] > 1)
            expected = uint16_t(CVideo::pPalette->_Normal[row[size_t(from)]]);
        EXPECT_EQ(Pixel(dest, x, 0), expected) << x;
        EXPECT_EQ(Pixel(dest, x, 1), expected) << x;
    }
}

TEST_F(ImageTest, ScaleShiftOneSamplesEveryOtherPixelOfEveryOtherRow)
{
    std::vector<uint8_t> rows(8 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rows[size_t(y * 8 + x)] = uint8_t(2 + y * 8 + x);
    Write8("grid.bmp", 8, 8, rows);
    CImage source("grid.bmp", IMAGE_SYSTEM);
    // The scale is a shift, so 1 makes 4 x 4 out of 8 x 8. Destination (3, 1) reads source (6, 2),
    // whose index is 2 + 2 * 8 + 6 = 24.
    source._nScale = 1;
    CImage dest(8, 8, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    source.Draw(0, 0, &dest);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(dest, x, y), uint16_t(CVideo::pPalette->_Normal[2 + y * 16 + x * 2]));
    EXPECT_EQ(Pixel(dest, 4, 0), 0);
    EXPECT_EQ(Pixel(dest, 0, 4), 0);
}

TEST_F(ImageTest, CoveredAreaHidesOnlyWhatLiesWhollyInside)
{
    std::unique_ptr<CImage> source(Solid8(8, 8, 100));
    CImage dest(32, 32, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    CRect covered(0, 0, 16, 16);
    // Columns and rows 4 to 11 lie inside the covered 16 x 16, so nothing is drawn and the call
    // returns false.
    EXPECT_FALSE(source->Draw(4, 4, CRect(0, 0, 8, 8), nullptr, &dest, &covered));
    EXPECT_EQ(Pixel(dest, 4, 4), 0);
    // Columns 10 to 17 reach past 16, so the picture is drawn whole, including the part inside the
    // covered area.
    EXPECT_TRUE(source->Draw(10, 4, CRect(0, 0, 8, 8), nullptr, &dest, &covered));
    EXPECT_NE(Pixel(dest, 10, 4), 0);
    EXPECT_NE(Pixel(dest, 17, 11), 0);
}

TEST_F(ImageTest, ScrollOffsetMakesTheDestinationARing)
{
    CImage ring(1024, 768, 16, IMAGE_SYSTEM);
    // One image size is added or taken off: -10 + 1024 = 1014, and 2000 - 768 = 1232, which is
    // still more than the height.
    ring.SetScrollOffset(-10, 2000);
    EXPECT_EQ(ring._nScrollX, 1014);
    EXPECT_EQ(ring._nScrollY, 1232);
    // Drawing wraps the point fully into the image: 1232 rows down is row 464.
    std::unique_ptr<CImage> source(Solid8(4, 2, 100));
    ring.SetScrollOffset(-2, 2000);
    ring.Fill16Bit(0);
    // The column offset is -2 + 1024 = 1022, so the four columns land on 1022, 1023, 0 and 1, and
    // column 2 stays clear.
    source->Draw(0, 0, &ring);
    EXPECT_NE(Pixel(ring, 1022, 464), 0);
    EXPECT_NE(Pixel(ring, 1, 465), 0); // the row's end continues at its start
    EXPECT_EQ(Pixel(ring, 2, 465), 0);
    ring.SetScrollOffset(1000, 0);
    ring.Fill16Bit(0);
    // Offset and point add up to 1100, which wraps to 1100 - 1024 = 76.
    source->Draw(100, 0, &ring);
    EXPECT_NE(Pixel(ring, 76, 0), 0);
    EXPECT_EQ(Pixel(ring, 74, 0), 0);
    // Counts from the current offset: 1000 + 30 wraps to 6, and 0 - 1 wraps to 767.
    ring.SetScrollOffsetRelative(30, -1);
    EXPECT_EQ(ring._nScrollX, 6);
    EXPECT_EQ(ring._nScrollY, 767);
}

TEST_F(ImageTest, SixteenBitCopyKeepsTheKeyTransparent)
{
    // Pure green is the key, so the first and last pixel must leave the 0x1234 below them.
    std::vector<worldgen::Rgb> pixels = {{0, 255, 0}, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}};
    WriteBytes("keyed.bmp", worldgen::EncodeBmp24(4, 1, pixels));
    CImage source("keyed.bmp", IMAGE_SYSTEM);
    ASSERT_TRUE(source._bHasTransparency);
    CImage dest(4, 1, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0x1234);
    source.Draw(0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 0, 0), 0x1234);
    EXPECT_EQ(Pixel(dest, 1, 0), 0x7FFF);
    EXPECT_EQ(Pixel(dest, 2, 0), 0x1F);
    EXPECT_EQ(Pixel(dest, 3, 0), 0x1234);
}

TEST_F(ImageTest, KeyedCopiesKeepTheDestinationUnderTheKeyAtAnyWidthAndOverlap)
{
    // Wider than any vector register, with the key scattered and at both ends.
    constexpr int kWidth = 70;
    // Green stands in each fifth column and in the last one. The other pixels have full blue, so
    // none of them can equal the key by chance.
    std::vector<worldgen::Rgb> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(x % 5 == 0 || x == kWidth - 1
                                 ? worldgen::Rgb{0, 255, 0}
                                 : worldgen::Rgb{uint8_t(x * 3), uint8_t(y * 40), 255});
    WriteBytes("wide.bmp", worldgen::EncodeBmp24(kWidth, 2, pixels));
    CImage source("wide.bmp", IMAGE_SYSTEM);
    ASSERT_TRUE(source._bHasTransparency);
    CImage dest(kWidth + 10, 2, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0x1234);
    // The source's first row lands on the last.
    source.Draw(4, 1, &dest);
    for (int x = 0; x < kWidth; ++x) {
        // The expected value is read from the loaded picture, so the check does not depend on how
        // 24-bit colours are converted.
        const uint16_t from = Pixel(source, x, 0);
        EXPECT_EQ(Pixel(dest, x + 4, 1), from == CImage::Transparent16Bit ? 0x1234 : from) << x;
    }
    EXPECT_EQ(Pixel(dest, 3, 1), 0x1234);
    EXPECT_EQ(Pixel(dest, kWidth + 4, 1), 0x1234);
    // Onto itself, two pixels on: each pixel is read before it is written over.
    std::vector<uint16_t> before;
    for (int x = 0; x < kWidth; ++x)
        before.push_back(Pixel(source, x, 0));
    source.Draw(2, 0, CRect(0, 0, kWidth - 2, 1), nullptr, &source, nullptr);
    // The loop below changes the array it reads from, left to right, so a copied pixel is copied
    // on: column 1 reaches 3, then 5, and so on up to 69. Column 0 is the key, so column 2 keeps
    // its own colour and passes that on to the even columns. The draw has to give this same
    // result.
    std::vector<uint16_t> expected = before;
    for (int x = 0; x + 2 < kWidth; ++x)
        if (expected[size_t(x)] != CImage::Transparent16Bit)
            expected[size_t(x + 2)] = expected[size_t(x)];
    for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(Pixel(source, x, 0), expected[size_t(x)]) << x;
}

TEST_F(ImageTest, BlitScrollRotatesTheSource)
{
    CImage source(4, 2, 16, IMAGE_SYSTEM);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            Pixel(source, x, y) = uint16_t(y * 10 + x);
    source.Unlock();
    CImage dest(4, 2, 16, IMAGE_SYSTEM);
    source.BlitScroll(0, 0, 0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 3, 1), 13);
    // Destination (x, y) takes source (x + 1, y + 1), wrapped at 4 and 2: (0, 0) reads (1, 1) =
    // 11, (3, 0) reads (0, 1) = 10 and (0, 1) reads (1, 0) = 1.
    source.BlitScroll(0, 0, 1, 1, &dest);
    EXPECT_EQ(Pixel(dest, 0, 0), 11);
    EXPECT_EQ(Pixel(dest, 3, 0), 10);
    EXPECT_EQ(Pixel(dest, 0, 1), 1);
}

TEST_F(ImageTest, TransparencyOfPixelsAndFills)
{
    Write8("t.bmp", 4, 1, {0, 1, 2, 3});
    CImage image("t.bmp", IMAGE_SYSTEM);
    // Both the clear index 0 and the shadow index 1 count as transparent, while a point outside
    // the picture does not.
    EXPECT_TRUE(image.IsPixelTransparent(0, 0));
    EXPECT_TRUE(image.IsPixelTransparent(1, 0));
    EXPECT_FALSE(image.IsPixelTransparent(2, 0));
    EXPECT_FALSE(image.IsPixelTransparent(9, 0));
    CImage wide(4, 1, 16, IMAGE_SYSTEM);
    // Clear fills a 16-bit image with its key, which the pixel test and the scan must both
    // recognise.
    wide.Clear();
    EXPECT_TRUE(wide.IsPixelTransparent(3, 0));
    EXPECT_TRUE(wide.ScanTransparency());
}

TEST_F(ImageTest, MissingFilesAndLongNames)
{
    // Closing first lets a log left open by an earlier test be removed, so the file starts empty.
    // The second CloseLogs gets the text to disk before it is read.
    CloseLogs();
    std::remove("savedebug.txt");
    CImage missing("gfx\\nothing.bmp", IMAGE_SYSTEM);
    // The image takes over the placeholder's name and size, so its name no longer tells which file
    // was asked for; the log does.
    EXPECT_STREQ(missing._szName, "gfx\\dummy.bmp");
    EXPECT_EQ(missing._nWidth, 16);
    CImage found("gfx\\dummy.bmp", IMAGE_SYSTEM);
    CloseLogs();
    // The missing file is named once; the one found is not.
    std::ifstream log("savedebug.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}),
              "picture gfx\\nothing.bmp not loaded: the placeholder is drawn\n");
    const std::string longName = "gfx\\" + std::string(600, 'a') + ".bmp";
    CImage cut(longName.c_str(), IMAGE_SCREEN);
    // The 608 characters asked for are cut to 511.
    EXPECT_EQ(std::strlen(cut._szName), 511u);
    CImage blank(7, 3, 8, IMAGE_SYSTEM); // an odd width still has room for its last byte
    blank.Fill8Bit(9);
    EXPECT_EQ(Index(blank, 6, 2), 9);
}

TEST_F(ImageTest, RunLengthCodesOfRows)
{
    struct Case {
        std::vector<uint8_t> row;
        std::vector<uint8_t> codes;
    };
    // 65 different values exceed what one literal code takes here: 254 is 192 + 62, then 194
    // covers two more, and the last pixel is a run of one, 129.
    std::vector<uint8_t> different(65), codes65 = {254};
    for (int i = 0; i < 65; ++i)
        different[size_t(i)] = uint8_t(2 + i);
    codes65.insert(codes65.end(), different.begin(), different.begin() + 62);
    codes65.insert(codes65.end(), {194, 64, 65, 129, 66});
    // The top two bits give the kind and the low six the count: 0 clear, 64 shadow, 128 a run
    // followed by its index, 192 literals followed by each index. The first row reads 3 clear, 128
    // + 3 times 5, 192 + 1 literal 7, 64 + 1 shadow. A run holds at most 63, so seventy equal
    // pixels become 63 and 7.
    const Case cases[] = {
        {{0, 0, 0, 5, 5, 5, 7, 1}, {3, 131, 5, 193, 7, 65}},
        {{2, 3, 4, 4}, {194, 2, 3, 130, 4}},
        {{9, 8}, {193, 9, 129, 8}},
        {std::vector<uint8_t>(70, 4), {191, 4, 135, 4}},
        {different, codes65},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Codes(c.row), c.codes) << c.row.size();
    Write8("one.bmp", 2, 1, {9, 9});
    CImage single("one.bmp", IMAGE_SYSTEM);
    EXPECT_FALSE(single.Encode(0)); // no frames, or frames narrower than a pixel
    EXPECT_FALSE(single.Encode(3));
    // Two frames of one pixel each: 129 followed by 9, hence a count of 2.
    ASSERT_TRUE(single.Encode(2));
    EXPECT_EQ(single._pRLE->table[1]->count, 2);
    EXPECT_EQ(single._pRLE->table[1]->codes[0], 129);
    // Encoding gives up the surface, so the pixels are gone and a second Encode must fail.
    EXPECT_EQ(single._pSurface, nullptr);
    EXPECT_FALSE(single.Encode(1));
    CImage wide(4, 4, 16, IMAGE_SYSTEM);
    EXPECT_FALSE(wide.Encode(1));
}

TEST_F(ImageTest, RunLengthModesBlendAsTheirTablesSay)
{
    struct Case {
        int type;
        uint8_t index;
        uint16_t below;
        uint16_t expected;
    };
    // When multiplying or blending by alpha the index is a strength, not a colour, and counts in
    // eighths: 128 gives 16, 248 gives 31 and 1 gives 0. That is why index 0 blackens under
    // IMAGE_MULTIPLY but leaves the destination in the other modes.
    const Case cases[] = {
        {IMAGE_MULTIPLY, 128, 0x7FFF, 0x3DEF}, // M = 16 halves each channel
        {IMAGE_MULTIPLY, 255, 0x1234, 0x1234}, {IMAGE_MULTIPLY, 0, 0x7FFF, 0},
        {IMAGE_ALPHA, 248, 0, 0x7FFF}, // A = 31 on black gives white
        {IMAGE_ALPHA, 0, 0x1234, 0x1234},      {IMAGE_ALPHA, 1, 0x1234, 0x1234},
        {IMAGE_SYSTEM, 1, 0x7FFF, 0x3DEF}, // the shadow of the normal mode
        {IMAGE_OPACITY, 0, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        Write8("m.bmp", 2, 1, {c.index, c.index});
        CImage sprite("m.bmp", IMAGE_SYSTEM);
        ASSERT_TRUE(sprite.Encode(1));
        // The mode is read when drawing, so the same codes serve each mode and it can be set after
        // Encode.
        sprite._nImageType = c.type;
        CImage dest(2, 1, 16, IMAGE_SYSTEM);
        dest.Fill16Bit(c.below);
        sprite.Draw(0, 0, &dest);
        EXPECT_EQ(Pixel(dest, 1, 0), c.expected) << c.type << " " << int(c.index);
    }
    // Opacity 16 takes channel 0 toward 31 to 15.
    CPalette* pol = CVideo::pPalette;
    const int white = 2 + 215;
    Write8("o.bmp", 2, 1, {uint8_t(white), uint8_t(white)});
    CImage sprite("o.bmp", IMAGE_SYSTEM);
    ASSERT_TRUE(sprite.Encode(1));
    sprite._nImageType = IMAGE_OPACITY;
    sprite._nOpacity = 16;
    CImage dest(2, 1, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    sprite.Draw(0, 0, &dest);
    // The expected 15 holds only if this index is white, so that is checked before the comparison.
    ASSERT_EQ(uint16_t(pol->_Normal[white]), 0x7FFF);
    EXPECT_EQ(Pixel(dest, 0, 0), (15 << 10) | (15 << 5) | 15);
}

TEST_F(ImageTest, RunLengthModesInFiveSixFive)
{
    UseFormat(0);
    Write8("m.bmp", 2, 1, {128, 1});
    CImage sprite("m.bmp", IMAGE_SYSTEM);
    ASSERT_TRUE(sprite.Encode(1));
    CImage dest(2, 1, 16, IMAGE_SYSTEM);
    sprite._nImageType = IMAGE_MULTIPLY;
    dest.Fill16Bit(0xFFFF);
    // Both indexes act as strengths here: 128 gives 16, about half, while 1 gives 0 and turns the
    // pixel black.
    sprite.Draw(0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 0, 0), (15 << 11) | (15 << 6) | 15); // the low green bit cleared
    EXPECT_EQ(Pixel(dest, 1, 0), 0);
    sprite._nImageType = IMAGE_SYSTEM;
    dest.Fill16Bit(0xFFFF);
    // Drawn normally, index 1 is a shadow again and halves green in all six bits, 63 to 31. That
    // gives 0x7BEF, where the multiplied pixel above has only 30 in green.
    sprite.Draw(0, 0, &dest);
    EXPECT_EQ(Pixel(dest, 1, 0), 0x7BEF);
    EXPECT_EQ(Pixel(dest, 0, 0), uint16_t(CVideo::pPalette->_Normal[128]));
}

TEST_F(ImageTest, ScaledRunLengthFrameAndClipping)
{
    // Two 32 x 32 frames side by side; the second one is drawn.
    std::vector<uint8_t> rows(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            rows[size_t(y * 64 + x)] = x < 32 ? 2 : uint8_t(10 + y);
    Write8("strip.bmp", 64, 32, rows);
    CImage sprite("strip.bmp", IMAGE_SYSTEM);
    ASSERT_TRUE(sprite.Encode(2));
    sprite._nScale = 1;
    CImage dest(64, 64, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    // The left edge 32 with frames 32 wide selects the second frame. At scale 1 it covers 16 x 16
    // pixels, and destination row 1 shows source row 2, index 12.
    EXPECT_TRUE(sprite.Draw(8, 8, CRect(32, 0, 64, 32), nullptr, &dest, nullptr));
    int covered = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            covered += Pixel(dest, x, y) != 0;
    EXPECT_EQ(covered, 16 * 16);
    EXPECT_EQ(Pixel(dest, 8, 8), uint16_t(CVideo::pPalette->_Normal[10]));
    EXPECT_EQ(Pixel(dest, 8, 9), uint16_t(CVideo::pPalette->_Normal[12]));
    // Partly above the clip: exactly the destination rows above it are lost.
    dest.Fill16Bit(0);
    CRect clip(0, 12, 64, 64);
    // Row 12 is four rows below the top at 8, so it shows source row 8, index 18. The last row,
    // 23, shows source row 30, index 40; clipping must not shift the rows.
    sprite.Draw(8, 8, CRect(32, 0, 64, 32), &clip, &dest, nullptr);
    EXPECT_EQ(Pixel(dest, 8, 11), 0);
    EXPECT_EQ(Pixel(dest, 8, 12), uint16_t(CVideo::pPalette->_Normal[18]));
    EXPECT_EQ(Pixel(dest, 23, 23), uint16_t(CVideo::pPalette->_Normal[40]));
    EXPECT_EQ(Pixel(dest, 8, 24), 0);
}

TEST_F(ImageTest, RunLengthFrameBeyondTheCountDrawsNothing)
{
    std::unique_ptr<CImage> sprite(Solid8(8, 4, 50));
    ASSERT_TRUE(sprite->Encode(2));
    CImage dest(32, 8, 16, IMAGE_SYSTEM);
    dest.Fill16Bit(0);
    // Frames are 4 wide, so a left edge of 8 asks for frame 2 of a picture that has 0 and 1, and
    // -8 for a negative one. Both calls still return true.
    EXPECT_TRUE(sprite->Draw(0, 0, CRect(8, 0, 16, 4), nullptr, &dest, nullptr));
    EXPECT_TRUE(sprite->Draw(0, 0, CRect(-8, 0, 0, 4), nullptr, &dest, nullptr));
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(Pixel(dest, x, 0), 0) << x;
    // DrawRLE uses currentFrame as it stands, so the number is tested there too, without a Draw to
    // set it.
    sprite->_pRLE->currentFrame = 5;
    sprite->DrawRLE(&dest, 0, 0, CRect(0, 0, 4, 4));
    EXPECT_EQ(Pixel(dest, 0, 0), 0);
    // A sprite hanging over every edge of the destination writes only inside it.
    sprite->Draw(-2, -2, CRect(0, 0, 4, 4), nullptr, &dest, nullptr);
    // At (30, 6) only 2 x 2 of the 4 x 4 pixels fall inside the 32 x 8 destination.
    sprite->DrawRLE(&dest, 30, 6, CRect(0, 0, 4, 4));
    EXPECT_NE(Pixel(dest, 31, 7), 0);
}

TEST_F(ImageTest, BoundedLocksGiveUp)
{
    CImage image(8, 8, 16, IMAGE_SYSTEM);
    Windows::DDSURFACEDESC2 desc{};
    // DirectDraw requires the size of the structure to be filled in before the call.
    desc.dwSize = sizeof desc;
    ASSERT_EQ(image._pSurface->Lock(nullptr, &desc, 0, nullptr), 0);
    // The surface is held elsewhere: every lock fails with the one failure code.
    EXPECT_EQ(image.Lock(), nullptr);
    EXPECT_EQ(CVideo::pDD->LockSurface(image._pSurface), nullptr);
    image.Fill16Bit(1); // draws nothing and returns
    // Releases the lock taken directly on the surface, after which the image can be locked again.
    image._pSurface->Unlock(nullptr);
    EXPECT_NE(image.Lock(), nullptr);
}

TEST_F(ImageTest, CachedImagesAreKeyedByName)
{
    CImageDescriptor plain("ab"), accented("\xe9");
    // The hash is the sum of the characters modulo the table size, 195 here. The byte 0xE9 counts
    // as -23, which wraps to 4294967273 and leaves 273.
    EXPECT_EQ(plain.GetHashValue(1000), (97u + 98u) % 1000);
    EXPECT_EQ(accented.GetHashValue(1000), uint32_t(-23) % 1000u); // bytes count as signed
    // Names compare without regard to case, but over their whole length: a name that only begins
    // with the other is different.
    EXPECT_TRUE(CImageDescriptor("GFX\\A.bmp") == CImageDescriptor("gfx\\a.BMP"));
    EXPECT_FALSE(CImageDescriptor("a.bmp") == CImageDescriptor("a.bmpx"));
    CHashTable<CImageDescriptor, CImageNode> cache(64);
    Write8("gfx/one.bmp", 2, 2, {2, 3, 4, 5});
    auto* node = new CImageNode("gfx\\one.bmp", false);
    EXPECT_EQ(node->_nRefCount, 1);
    EXPECT_EQ(node->_nImageType, IMAGE_SYSTEM);
    cache.Add(node);
    EXPECT_EQ(cache.Find(CImageDescriptor("gfx\\one.bmp")), node);
    EXPECT_EQ(cache.Find(CImageDescriptor("gfx\\two.bmp")), nullptr);
    // Remove only unlinks the node, which the test still owns. It has to come before the delete,
    // or the table would keep a pointer to freed memory.
    cache.Remove(node->_Descriptor);
    delete node;
    // A node made from a size has no file behind it and gets a fixed name, yet starts with one
    // reference like the loaded one.
    CImageNode blank(8, 4, 16);
    EXPECT_STREQ(blank._szName, "sized image");
    EXPECT_EQ(blank._nRefCount, 1);
}
