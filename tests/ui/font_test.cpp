#include "ui_fixture.h"

#include "engine/log.h"
#include "ui/font.h"
#include "ui/sprite.h"
#include "worldgen/ui_files.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ink = std::vector<std::pair<int, int>>; // inked (x, y) of one cell

class FontTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        ASSERT_TRUE(worldgen::WriteFontStrips("."));
        previous_ = SetFatalHandler(Throw);
    }
    void TearDown() override
    {
        SetFatalHandler(previous_);
        VideoTest::TearDown();
    }

    [[noreturn]] static void Throw(const char* message) { throw std::runtime_error(message); }

    // A strip of the cells, one under the other, ink 15 on 255; `rows` cuts it short.
    static std::string WriteStrip(const std::string& name, int width, int height,
                                  const std::vector<Ink>& cells, int rows = -1)
    {
        const int total = rows >= 0 ? rows : height * int(cells.size());
        std::vector<uint8_t> pixels(size_t(width * std::max(total, 1)), 255);
        for (size_t c = 0; c < cells.size(); ++c)
            for (auto [x, y] : cells[c]) {
                const int row = int(c) * height + y;
                if (row < total)
                    pixels[size_t(row * width + x)] = 15;
            }
        Write8(name, width, std::max(total, 1), pixels);
        return name;
    }

    // A font of the characters with the given cells.
    std::unique_ptr<CFont> MakeFont(const char* characters, int width, int height,
                                    const std::vector<Ink>& cells)
    {
        WriteStrip("strip.bmp", width, height, cells);
        auto font = std::make_unique<CFont>();
        font->Init("strip.bmp", height, characters);
        return font;
    }

    // An exactly sized copy, so that a read past its zero is seen by the address sanitizer.
    static std::unique_ptr<char[]> Exact(const char* text)
    {
        const size_t n = std::strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[n]);
        std::memcpy(copy.get(), text, n);
        return copy;
    }

    FatalHandler previous_ = nullptr;
};

// A cell with ink in its first `width` columns on row 2.
Ink Bar(int width)
{
    Ink ink;
    for (int x = 0; x < width; ++x)
        ink.emplace_back(x, 2);
    return ink;
}

TEST_F(FontTest, LoadsTheFiveGeneratedFontsWithTheirPictureCharacters)
{
    InitFonts();
    const int heights[] = {14, 14, 30, 20, 8};
    CFont* fonts[] = {&SmallFont, &BoldFont, &LargeFont, &Font20, &ExtraTinyFont};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fonts[i]->GetCellHeight(), heights[i]);
        EXPECT_EQ(gpFontDB->GetFont(fonts[i]->_pFileName), fonts[i]);
        EXPECT_GT(fonts[i]->Length("Abc"), 3);
    }
    EXPECT_EQ(SmallFont.GetGlyph('$')->_nWidth, 8);
    EXPECT_EQ(Font20.GetGlyph('$')->_nWidth, 12);
    EXPECT_EQ(Font20.GetGlyph(163)->_nWidth, 8);
    EXPECT_EQ(ExtraTinyFont._pSprites[36], nullptr);
    EXPECT_EQ(SmallFont.GetGlyph(' ')->_nWidth, 14 / 6);
    EXPECT_EQ(gpFontDB->GetFont("gfx\\fonts\\none.bmp"), nullptr);
}

TEST_F(FontTest, GlyphsAreRunsOfOneShadeUpToSixteenPixels)
{
    std::vector<uint8_t> cell(size_t(20 * 2), 255);
    cell[6] = 15; // row 0 reaches column 6
    for (int x = 0; x < 20; ++x)
        cell[size_t(20 + x)] = 0x3F; // 0x3F is shade 15
    CCharRLE narrow;
    narrow.Init(20, 20, 1, cell.data());
    EXPECT_EQ(narrow._nWidth, 7);
    ASSERT_EQ(narrow._nCodes, 2);
    EXPECT_EQ(narrow._pCodes[0], (5 << 4) | 0);
    EXPECT_EQ(narrow._pCodes[1], 15);
    CCharRLE wide;
    wide.Init(20, 20, 2, cell.data());
    EXPECT_EQ(wide._nWidth, 20);
    CCharRLE empty;
    std::vector<uint8_t> blank(size_t(20), 255);
    empty.Init(20, 20, 1, blank.data());
    EXPECT_EQ(empty._nWidth, 1);
    EXPECT_EQ(empty._nCodes, 0);
}

TEST_F(FontTest, ColourCodesPicturesAndBreaks)
{
    auto font = MakeFont("abc%\xA7\\", 10, 6, {Bar(3), Bar(4), Bar(5), Bar(6), Bar(7), Bar(2)});
    CImage image(200, 40, 16, IMAGE_SYSTEM);
    image.Fill16Bit(0x1234);
    const uint16_t red = CVideo::TrueToHigh(224, 0, 0);
    const uint16_t blue = CVideo::TrueToHigh(0, 0, 224);
    const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
    EXPECT_EQ(font->Print("%007a%700b\xA7W"
                          "c",
                          0, 0, &image, 0),
              3 + 4 + 5);
    EXPECT_EQ(Pixel(image, 0, 2), red);
    EXPECT_EQ(Pixel(image, 3, 2), blue);
    EXPECT_EQ(Pixel(image, 7, 2), white);
    // '%' before a blank is itself; '§' before another letter is a gap.
    const int space = 10 / 6;
    EXPECT_EQ(font->Print("% a", 0, 10, &image, 0), 6 + space + 3);
    EXPECT_EQ(font->Print("\xA7"
                          "ab",
                          0, 20, &image, 0),
              space + 3 + 4);
    // The measure reads every '%' and the '§' before another letter as a code of four.
    EXPECT_EQ(font->Length("ab% abc"), 3 + 4 + 5);
    EXPECT_EQ(font->Length("\xA7"
                           "abca"),
              3);
    // A backslash-n breaks the line; the printer starts b at x on the next one.
    image.Fill16Bit(0x1234);
    EXPECT_EQ(font->Length("a\\nb"), 3 + 4);
    EXPECT_EQ(font->Print("a\\nb", 5, 0, &image, white), 5 + 4);
    EXPECT_EQ(Pixel(image, 8, 6 + 2), white);
    EXPECT_EQ(font->Print("a\r\nb", 5, 0, &image, white), 5 + 4);
    // A path's backslash is read as an escape; shown as a path, its separators stay.
    EXPECT_EQ(font->Length("a\\b"), 3 + 4);
    EXPECT_EQ(font->Length(ShownPath("a\\nb").c_str()), font->Length("a/nb"));
    EXPECT_EQ(ShownPath("scenarios\\save games\\x.qzg"), "scenarios/save games/x.qzg");
    // No glyph for 'z': a picture cannot stand in for it.
    EXPECT_EQ(font->AddSprite("gfx\\fonts\\additional\\14.bmp", 'z'), 0);
    EXPECT_EQ(font->AddSprite("gfx\\fonts\\additional\\14.bmp", 'a'), 8);
}

TEST_F(FontTest, AlignsAndClipsWholeGlyphs)
{
    auto font = MakeFont("ab", 101, 6, {Bar(101), Bar(4)});
    CImage image(400, 20, 16, IMAGE_SYSTEM);
    image.Fill16Bit(0x1234);
    EXPECT_EQ(font->PrintCenter("a", 200, 0, &image, 0x7FFF), 150 + 101);
    EXPECT_EQ(Pixel(image, 149, 2), 0x1234);
    EXPECT_EQ(Pixel(image, 150, 2), 0x7FFF);
    EXPECT_EQ(font->PrintRight("b", 300, 10, &image, 0x7FFF), 300);
    // The 'a' would end one past the clip: it is left out, the 'b' still advances and draws.
    image.Fill16Bit(0x1234);
    CRect clip(0, 0, 100, 20);
    EXPECT_EQ(font->Print("ab", 0, 0, &clip, &image, 0x7FFF), 105);
    EXPECT_EQ(Pixel(image, 0, 2), 0x1234);
    EXPECT_EQ(Pixel(image, 100, 2), 0x1234);
}

TEST_F(FontTest, CountsWrappedLines)
{
    auto font = MakeFont("onetw", 10, 6, {Bar(5), Bar(5), Bar(5), Bar(5), Bar(5)});
    const int space = 10 / 6;
    EXPECT_EQ(font->GetLineBreaks("one two", 15 + space + 5), 2);
    EXPECT_EQ(font->GetLineBreaks("one two", 30 + space), 1);
    EXPECT_EQ(font->GetLineBreaks("one ", 100), 1);
    EXPECT_EQ(font->GetLineBreaks("", 100), 0);
    EXPECT_EQ(font->GetLineBreaks("one\\ntwo", 100), 2);
    EXPECT_EQ(font->GetLineBreaks("ooooo", 12), 3); // a word wider than the line
}

TEST_F(FontTest, DropShadowsAreClippedLikeTheGlyph)
{
    // Ink in the cell's last column and last row.
    auto font = MakeFont("a", 10, 14, {{{9, 0}, {4, 13}, {3, 3}}});
    CImage image(20, 20, 16, IMAGE_SYSTEM);
    image.Fill16Bit(0x1234);
    CRect clip(0, 0, 10, 14);
    font->PrintDrop("a", 0, 0, &image, 0x7FFF, &clip);
    EXPECT_EQ(Pixel(image, 9, 0), 0x7FFF);
    EXPECT_EQ(Pixel(image, 4, 4), 0); // an inner shadow
    EXPECT_EQ(Pixel(image, 10, 1), 0x1234);
    EXPECT_EQ(Pixel(image, 5, 14), 0x1234);
    // At the image's own edges too.
    CImage exact(10, 14, 16, IMAGE_SYSTEM);
    exact.Fill16Bit(0x1234);
    font->PrintDrop("a", 0, 0, &exact, 0x7FFF);
    EXPECT_EQ(Pixel(exact, 4, 13), 0x7FFF);
}

TEST_F(FontTest, OneColourGlyphsInkTheSamePixelsAsTheirShadesAndTheShadowedOnes)
{
    // Cells of gaps longer than a run and than a row, ink up to the last column and row.
    Ink scattered, dense;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 21; ++x) {
            if ((x * 7 + y * 3) % 11 < 3 || (x == 20 && y == 8))
                scattered.emplace_back(x, y);
            if ((x + y) % 2 == 0)
                dense.emplace_back(x, y);
        }
    auto font = MakeFont("ab", 21, 9, {scattered, dense});
    CImage shades(64, 12, 8, IMAGE_SYSTEM);
    CImage plain(64, 12, 16, IMAGE_SYSTEM);
    CImage shadowed(64, 12, 16, IMAGE_SYSTEM);
    std::memset(shades.Lock(), 0, size_t(shades._nPitch) * 12);
    shades.Unlock();
    plain.Fill16Bit(0x1234);
    shadowed.Fill16Bit(0x1234);
    font->Print("ab", 3, 1, &shades, 0x7FFF);
    font->Print("ab", 3, 1, &plain, 0x7FFF);
    font->PrintDrop("ab", 3, 1, &shadowed, 0x7FFF);
    int inked = 0;
    const unsigned char* shade = shades.Lock();
    ASSERT_NE(shade, nullptr);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool ink = shade[y * shades._nPitch + x] != 0;
            inked += ink ? 1 : 0;
            EXPECT_EQ(Pixel(plain, x, y), ink ? 0x7FFF : 0x1234) << x << ", " << y;
            if (ink)
                EXPECT_EQ(Pixel(shadowed, x, y), 0x7FFF) << x << ", " << y;
        }
    shades.Unlock();
    EXPECT_EQ(inked, int(scattered.size() + dense.size()));
}

TEST_F(FontTest, TextsEndingInsideACodeStopAtTheirEndAndShowACutPercentSign)
{
    auto font = MakeFont("ab%\xA7\\", 10, 6, {Bar(3), Bar(4), Bar(5), Bar(6), Bar(2)});
    CImage image(100, 20, 16, IMAGE_SYSTEM);
    for (const char* text : {"ab%", "ab%0", "ab%07", "ab\xA7", "ab\\", "a\xA7x"}) {
        auto exact = Exact(text);
        font->PrintDrop(exact.get(), 0, 0, &image, 0x7FFF);
        font->Length(exact.get());
        font->GetLineBreaks(exact.get(), 5);
    }
    // A percent sign the text ends too soon after for a code is printed as itself.
    // (The digits have no glyph here: the printer skips them.)
    for (const char* text : {"ab%", "ab%0", "ab%07"})
        EXPECT_EQ(font->Print(Exact(text).get(), 0, 0, &image, 0), 3 + 4 + 5) << text;
    EXPECT_EQ(font->Length(Exact("ab%").get()), 3 + 4 + 5);
    EXPECT_EQ(font->GetLineBreaks(Exact("ab%").get(), 3 + 4 + 4), 2);
    EXPECT_EQ(font->GetLineBreaks(Exact("ab%").get(), 3 + 4 + 5), 1);
    EXPECT_EQ(font->Print(Exact("ab%007").get(), 0, 0, &image, 0), 3 + 4);
    EXPECT_EQ(font->Length(Exact("ab%007").get()), 3 + 4);
}

TEST_F(FontTest, AMissingOrShortStripIsAnErrorNamingTheFile)
{
    CFont font;
    try {
        font.Init("gfx\\fonts\\missing.bmp", 14, nullptr);
        FAIL() << "loaded a missing font";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "didnt find FONT : gfx\\fonts\\missing.bmp\n");
    }
    WriteStrip("short.bmp", 10, 14, {Bar(3), Bar(3)}, 20);
    try {
        font.Init("short.bmp", 14, "ab");
        FAIL() << "loaded a short strip";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("short.bmp"), std::string::npos);
    }
}

} // namespace
