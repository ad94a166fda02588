/*
 * Builds bitmap and palette files byte by byte or with the world generator, loads them through
 * CBitmap, CImage and CPalette, and compares the pixels, colours and tables that come out.
 * Headers, WithTable and Put make the raw files, which lets a test break one field or cut a file
 * short. Palettes are found by name and shared, and UseFormat switches the screen's 16-bit format
 * for pictures and palette tables alike, so the order of loading and switching matters.
 */
#include "ui_fixture.h"

#include "engine/log.h"

#include <stdexcept>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, lowest first, as the BMP format stores its numbers: 0x4D42 in two
// bytes becomes 0x42, 0x4D, the letters "BM".
void Put(Bytes& out, uint32_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The two headers of a file; `pixels` is where its rows start.
Bytes Headers(int32_t w, int32_t h, int bits, uint32_t compression, uint32_t pixels)
{
    // The file header takes 14 bytes and the information header 40, so the result is 54 bytes long
    // and the information header starts at byte 14.
    Bytes out;
    Put(out, 0x4D42, 2);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, pixels, 4);
    Put(out, 40, 4);
    Put(out, uint32_t(w), 4);
    // A negative height goes in as its two's complement, which is how a BMP marks rows stored from
    // the top down.
    Put(out, uint32_t(h), 4);
    Put(out, 1, 2);
    Put(out, uint32_t(bits), 2);
    Put(out, compression, 4);
    // Image size, the two resolutions and the two colour counts. Zero colours used means the full
    // 256 at 8 bits.
    for (int i = 0; i < 5; ++i)
        Put(out, 0, 4);
    return out;
}

// Adds 256 table entries of 4 bytes, all zero. The header given must already name 54 + 1024 as the
// start of its pixels.
Bytes WithTable(Bytes out)
{
    out.resize(54 + 1024, 0);
    return out;
}

class BitmapTest : public VideoTest {};

// Takes _nWidth bytes of each row and drops the rest of the pitch, so rows compare alike whatever
// their padding. One byte a pixel: for 8-bit bitmaps only.
std::vector<uint8_t> Rows(const CBitmap& b)
{
    std::vector<uint8_t> rows;
    for (int y = 0; y < b._nHeight; ++y)
        rows.insert(rows.end(), b._pPixels + y * b._nPitch, b._pPixels + y * b._nPitch + b._nWidth);
    return rows;
}

} // namespace

TEST_F(BitmapTest, RunLengthFileDecodesIntoTheRowsOfItsPlainTwin)
{
    // 6 x 3, top row first: a delta skips two pixels of the middle row, which stay 0.
    const std::vector<uint8_t> rows = {9, 8, 7, 6, 5, 5, //
                                       3, 0, 0, 4, 4, 4, //
                                       2, 2, 2, 2, 2, 2};
    Write8("plain.bmp", 6, 3, rows);
    Bytes rle = WithTable(Headers(6, 3, 8, 1, 54 + 1024));
    // The codes run from the bottom row up, the reverse of `rows`. In the middle row one 3, a skip
    // of two and three 4s give 3, 0, 0, 4, 4, 4.
    const Bytes codes = {6, 2, 0, 0,             // bottom row: a run, end of line
                         1, 3, 0, 2, 2, 0, 3, 4, // a pixel, a delta of two, a run
                         0, 0,                   // end of line
                         0, 5, 9, 8, 7, 6, 5, 0, // an odd literal and its pad byte
                         1, 5, 0, 0, 0, 1};
    rle.insert(rle.end(), codes.begin(), codes.end());
    WriteBytes("rle.bmp", rle);

    CBitmap plain("plain.bmp"), packed("rle.bmp");
    ASSERT_EQ(packed._nWidth, 6);
    ASSERT_EQ(packed._nHeight, 3);
    EXPECT_EQ(Rows(plain), rows);
    EXPECT_EQ(Rows(packed), rows);
    // The generator's own run-length form reads back the same.
    Write8("gen.bmp", 6, 3, rows, true);
    EXPECT_EQ(Rows(CBitmap("gen.bmp")), rows);
}

TEST_F(BitmapTest, RunLengthRunsBeyondThePictureWriteNothingOutsideIt)
{
    Bytes rle = WithTable(Headers(4, 2, 8, 1, 54 + 1024));
    const Bytes codes = {200, 7,           // a run far past the row's end
                         0,   2, 250, 250, // a delta past the picture
                         9,   3, 0,   0};
    for (int i = 0; i < 300; ++i)
        rle.insert(rle.end(), {0, 0}); // more line ends than rows
    // After 300 line ends the position is far above the two rows, so neither the runs nor the
    // delta may write a byte, yet the load still succeeds.
    rle.insert(rle.end(), codes.begin(), codes.end());
    rle.insert(rle.end(), {0, 1});
    WriteBytes("over.bmp", rle);
    // Exactly as big as the picture, so AddressSanitizer sees any write beyond.
    CBitmap reader;
    std::vector<unsigned char> memory(8);
    CFile file("over.bmp");
    EXPECT_TRUE(reader.Load(&file, memory.data(), 4, memory.size()));
    EXPECT_EQ(memory, std::vector<unsigned char>(8, 0));

    Bytes first = WithTable(Headers(4, 2, 8, 1, 54 + 1024));
    // The run of 200 is cut to the four pixels of the bottom row and does not spill into the next.
    // After the line end the run of 9 fills the top row, which comes first in memory.
    first.insert(first.end(), {200, 7, 0, 0, 9, 3, 0, 1});
    WriteBytes("first.bmp", first);
    CFile again("first.bmp");
    EXPECT_TRUE(reader.Load(&again, memory.data(), 4, memory.size()));
    EXPECT_EQ(memory, (std::vector<unsigned char>{3, 3, 3, 3, 7, 7, 7, 7}));
}

TEST_F(BitmapTest, RowsGoIntoAtMostThePitchAndTheCallersMemory)
{
    // 16-bit, 3 pixels: 6 bytes of pixels in an 8-byte file row.
    Bytes file16 = Headers(3, 2, 16, 0, 54);
    // Bytes 1 to 8 are the bottom row and 9 to 16 the top one. The last two of each are padding
    // and must not reach memory: the rows become 9 to 14, then 1 to 6.
    for (int i = 0; i < 16; ++i)
        file16.push_back(uint8_t(i + 1));
    WriteBytes("wide.bmp", file16);
    CBitmap reader;
    std::vector<unsigned char> memory(12);
    {
        CFile file("wide.bmp");
        EXPECT_TRUE(reader.Load(&file, memory.data(), 6, memory.size()));
    }
    EXPECT_EQ(memory, (std::vector<unsigned char>{9, 10, 11, 12, 13, 14, 1, 2, 3, 4, 5, 6}));
    CFile file("wide.bmp");
    EXPECT_FALSE(reader.Load(&file, memory.data(), 8, memory.size())); // 2 rows of 8 > 12
}

TEST_F(BitmapTest, TwentyFourBitRowsArePaddedAndConvertedAtLoad)
{
    // Five pixels take 15 bytes, padded to 16. If the pad byte were not skipped, the row read
    // second would come out shifted.
    std::vector<worldgen::Rgb> pixels(5 * 2, {255, 0, 0});
    pixels[4] = {0, 255, 0};
    WriteBytes("true.bmp", worldgen::EncodeBmp24(5, 2, pixels));
    CImage image("true.bmp", IMAGE_SYSTEM);
    ASSERT_EQ(image._nWidth, 5);
    EXPECT_EQ(image._nBitsPerPixel, 16);
    // Red is 0x7C00 and green 0x3E0 in 5-5-5, one 16-bit value a pixel. Green at (4, 0) also shows
    // that the first row given is the top one.
    EXPECT_EQ(Pixel(image, 0, 0), 0x7C00);
    EXPECT_EQ(Pixel(image, 4, 0), 0x3E0);
    EXPECT_EQ(Pixel(image, 4, 1), 0x7C00);
    image.Unlock();
    EXPECT_TRUE(image._bHasTransparency);
    // The same file in 5-6-5 gives that format's pixels.
    UseFormat(0);
    CImage other("true.bmp", IMAGE_SYSTEM);
    EXPECT_EQ(Pixel(other, 0, 0), 0xF800);
}

TEST_F(BitmapTest, SixteenBitFileGetsASixteenBitImage)
{
    Bytes file = Headers(2, 1, 16, 0, 54);
    Put(file, 0x1234, 2);
    Put(file, 0x3E0, 2);
    WriteBytes("sixteen.bmp", file);
    CImage image("sixteen.bmp", IMAGE_SYSTEM);
    EXPECT_STREQ(image._szName, "sixteen.bmp");
    // A 16-bit file's values are kept as they are, not matched to a palette.
    EXPECT_EQ(image._nBitsPerPixel, 16);
    EXPECT_EQ(Pixel(image, 0, 0), 0x1234);
    EXPECT_EQ(Pixel(image, 1, 0), 0x3E0);
}

TEST_F(BitmapTest, MalformedFilesFallBackToTheDummy)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes truncated = WithTable(Headers(16, 16, 8, 0, 54 + 1024));
    // The picture needs 16 x 16 = 256 bytes of pixels and gets 100.
    truncated.resize(truncated.size() + 100);
    Bytes wrongType = WithTable(Headers(4, 4, 8, 0, 54 + 1024));
    wrongType[0] = 'X';
    wrongType.resize(wrongType.size() + 16);
    Bytes shortHeader = Headers(4, 4, 8, 0, 54);
    // Byte 14 is the low byte of the information header's size, 40 before this. The 1040 bytes
    // added below are room for a table and 16 pixels.
    shortHeader[14] = 12;
    shortHeader.resize(shortHeader.size() + 1040);
    const Bytes cut = Headers(4, 4, 8, 0, 54);
    const Case cases[] = {
        {"empty", {}},
        {"headers cut short", Bytes(cut.begin(), cut.begin() + 30)},
        {"rows cut short", truncated},
        {"not BM", wrongType},
        {"small information header", shortHeader},
        {"top-down", WithTable(Headers(4, -4, 8, 0, 54 + 1024))},
        {"zero width", WithTable(Headers(0, 4, 8, 0, 54 + 1024))},
        {"huge", WithTable(Headers(100000, 100000, 8, 0, 54 + 1024))},
        {"32 bits", Headers(2, 2, 32, 0, 54)},
        {"1 bit", WithTable(Headers(8, 1, 1, 0, 54 + 1024))},
        {"compression 2", WithTable(Headers(4, 4, 8, 2, 54 + 1024))},
        {"run-length 24-bit", Headers(4, 4, 24, 1, 54)},
        {"pixels beyond the file", Headers(4, 4, 8, 0, 1u << 30)},
        {"run-length without end",
         [] {
             Bytes b = WithTable(Headers(4, 4, 8, 1, 54 + 1024));
             // Two rows of codes and then the end of the file, without the closing 0, 1.
             b.insert(b.end(), {4, 9, 0, 0, 4, 9});
             return b;
         }()},
    };
    for (const Case& c : cases) {
        WriteBytes("bad.bmp", c.bytes);
        // CImage answers a bad file with the dummy picture, known by its name and its width of 16,
        // while CBitmap reports false and leaves the choice to its caller.
        CImage image("bad.bmp", IMAGE_SYSTEM);
        EXPECT_STREQ(image._szName, "gfx\\dummy.bmp") << c.what;
        EXPECT_EQ(image._nWidth, 16) << c.what;
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.CreateBitmap("bad.bmp")) << c.what;
    }
}

TEST_F(BitmapTest, GeneratedToolkitPicturesLoad)
{
    CImage dummy("gfx\\dummy.bmp", IMAGE_SYSTEM);
    EXPECT_STREQ(dummy._szName, "gfx\\dummy.bmp");
    EXPECT_EQ(dummy._nWidth, 16);
    EXPECT_EQ(dummy._nBitsPerPixel, 8);
    EXPECT_EQ(Index(dummy, 0, 0), 217);
    CPalette* pol = CPalette::FindPalette("pol.bmp");
    EXPECT_EQ(pol, CVideo::pPalette);
    const worldgen::Palette screen = worldgen::ScreenPalette();
    for (int i : {2, 100, 217, 255}) {
        EXPECT_EQ(pol->_Entries[i].r, screen[size_t(i)].r) << i;
        EXPECT_EQ(pol->_Entries[i].b, screen[size_t(i)].b) << i;
    }
    // The colour cube starts at entry 2 and red steps by 36, so 2 + 5 * 36 = 182 is full red. The
    // mask takes one of the two copies of the colour in the entry.
    EXPECT_EQ(pol->_Normal[2 + 5 * 36] & 0xFFFF, CVideo::TrueToHigh(255, 0, 0));
}

TEST_F(BitmapTest, PalettesAreSharedByNameAndLoadedByTheirEnding)
{
    EXPECT_EQ(CPalette::FindPalette("pol.bmp"), CPalette::FindPalette("pol.bmp"));
    ASSERT_TRUE(worldgen::WriteBinaryFile(
        "gfx/palette/upper.BMP", worldgen::EncodeBmp8(1, 1, {2}, worldgen::ScreenPalette())));
    EXPECT_EQ(CPalette::FindPalette("upper.BMP")->_Entries[255].r,
              worldgen::ScreenPalette()[255].r);
    Bytes act;
    // Three bytes an entry, without a header: entry 10 is 10, 7, 255 - 10 = 245.
    for (int i = 0; i < 256; ++i)
        act.insert(act.end(), {uint8_t(i), 7, uint8_t(255 - i)});
    WriteBytes("gfx/palette/ramp.act", act);
    CPalette* ramp = CPalette::FindPalette("ramp.act");
    EXPECT_EQ(ramp->_Entries[10].r, 10);
    EXPECT_EQ(ramp->_Entries[10].g, 7);
    EXPECT_EQ(ramp->_Entries[10].b, 245);
    // 100 bytes are fewer than the 768 of a full table, and the entries stay 0 instead of taking
    // the 9s.
    WriteBytes("gfx/palette/short.act", Bytes(100, 9));
    EXPECT_EQ(CPalette::FindPalette("short.act")->_Entries[0].r, 0);
    // An ending other than the two known ones leaves both the entries and the 16-bit tables at
    // zero.
    WriteBytes("gfx/palette/some.pal", Bytes(1024, 9));
    CPalette* other = CPalette::FindPalette("some.pal");
    EXPECT_EQ(other->_Entries[5].r, 0);
    EXPECT_EQ(other->_Normal[5], 0u);
}

TEST_F(BitmapTest, MissingBmpPaletteIsFatal)
{
    // The handler throws, so the fatal call leaves FindPalette and the test goes on to read the
    // message. It must be reset afterwards, or later tests would get exceptions too.
    SetFatalHandler([](const char* message) { throw std::runtime_error(message); });
    try {
        CPalette::FindPalette("absent.bmp");
        ADD_FAILURE() << "no fatal error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Palette 'gfx\\palette\\absent.bmp' not found!");
    }
    SetFatalHandler(nullptr);
}

TEST_F(BitmapTest, SixteenBitTablesFollowTheFormat)
{
    CPalette* pol = CPalette::FindPalette("pol.bmp");
    const int white = 2 + 5 * 36 + 5 * 6 + 5; // (255, 255, 255)
    // Each table entry holds the 16-bit colour twice, which is what multiplying by 0x10001 does.
    // Dark halves 255 to 127, and bright has nowhere to go above white.
    EXPECT_EQ(pol->_Normal[white], 0x7FFF7FFFu);
    EXPECT_EQ(pol->_Dark[white], uint32_t(CVideo::TrueToHigh(127, 127, 127)) * 0x10001u);
    EXPECT_EQ(pol->_Bright[white], 0x7FFF7FFFu);
    // The palette was loaded before the switch, so its tables must be rebuilt with the format:
    // white goes from 0x7FFF to 0xFFFF.
    UseFormat(0);
    EXPECT_EQ(pol->_Normal[white], 0xFFFFFFFFu);
}

TEST_F(BitmapTest, ClosestColourNeverAnswersEntryZero)
{
    CPalette* p = CPalette::FindPalette("pol.bmp");
    for (PaletteEntry& e : p->_Entries)
        e = {200, 200, 200, 0};
    p->_Entries[0] = {0, 0, 0, 0};
    p->_Entries[7] = {0, 0, 0, 0};
    // Entry 0 matches black exactly and is still passed over for entry 7.
    EXPECT_EQ(p->FindClosestColor(0, 0, 0), 7);
    p->_Entries[7] = {10, 0, 0, 0};
    p->_Entries[9] = {0, 10, 0, 0};
    // Entries 7 and 9 are each 10 away in one channel; the lower index is the answer.
    EXPECT_EQ(p->FindClosestColor(0, 0, 0), 7);
}
