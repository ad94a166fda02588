/*
 * Loads fonts from picture strips, keeps each glyph as run-length codes, and prints and measures
 * text. CFont::Init cuts the strip into cells and CCharRLE::Init packs each one. The aligned print
 * methods set the shadow flag, shift x by Length and end in the Print that takes the clip before
 * the image, which walks the text and hands glyphs to DrawGlyph. Print, Length and GetLineBreaks
 * each parse the codes inside a text for themselves, so a new code has to be added to all three.
 * InitFonts makes gpFontDB before it loads the fonts, because Init registers a font only when the
 * database exists.
 */
#include "ui/font.h"

#include "engine/file.h"
#include "engine/log.h"
#include "engine/reset.h"
#include "ui/bitmap.h"
#include "ui/image.h"
#include "ui/sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

CFontDB* gpFontDB = nullptr;
CFont SmallFont;
CFont BoldFont;
CFont LargeFont;
CFont Font20;
CFont ExtraTinyFont;

namespace {

constexpr unsigned char kSection = 167; // '§'
// Print and Length advance over it like a space, but GetLineBreaks does not take it as a place to
// wrap.
constexpr unsigned char kNoBreakSpace = 160;
constexpr int kSpace = 32;

bool IsBreak(unsigned char c)
{
    return c == '\r' || c == '\n';
}

// The colour of a '§' code, or false for a letter that is none.
bool SectionColour(unsigned char letter, unsigned short* colour)
{
    switch (letter) {
    case 'Y':
        *colour = CVideo::TrueToHigh(208, 232, 248);
        return true;
    case 'W':
        *colour = CVideo::TrueToHigh(255, 255, 255);
        return true;
    case 'G':
        *colour = CVideo::TrueToHigh(116, 101, 94);
        return true;
    case 'B':
        *colour = CVideo::TrueToHigh(0, 0, 0);
        return true;
    default:
        // The colour is left as it was; Print then advances by one space and goes on with the
        // letter as ordinary text.
        return false;
    }
}

void ResetFonts()
{
    ShutDownFonts();
    for (CFont* font : {&SmallFont, &BoldFont, &LargeFont, &Font20, &ExtraTinyFont})
        font->Clear();
}

const CResetRegistration kReset(ResetStage::kValues, "fonts", ResetFonts);

} // namespace

// Packs one cell, in which 255 is background. Each code holds the run length less one in its upper
// four bits and the shade in the lower four: five pixels of shade 3 become 0x43. Runs carry on
// from one row into the next, so the codes can be read only with the same width.
void CCharRLE::Init(int pitch, int cellWidth, int cellHeight, const unsigned char* pixels)
{
    delete[] _pCodes;
    _pCodes = nullptr;
    _nCodes = 0;
    int right = -1;
    // Finds the rightmost inked column of the whole cell. Each row is searched only to the right
    // of the best column so far.
    for (int y = 0; y < cellHeight; ++y)
        for (int x = cellWidth - 1; x > right; --x)
            if (pixels[size_t(y) * size_t(pitch) + size_t(x)] != 255) {
                right = x;
                break;
            }
    // A blank cell gets no codes but stays one pixel wide, so the width that DrawGlyph wraps at is
    // not zero.
    if (right < 0) {
        _nWidth = 1;
        return;
    }
    const int width = right + 1;
    _nWidth = int16_t(std::min(width, 32767));
    std::vector<uint8_t> codes;
    int shade = -1;
    int run = 0;
    for (int y = 0; y < cellHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const int v = pixels[size_t(y) * size_t(pitch) + size_t(x)];
            const int read = v == 255 ? 0 : v;
            // A run stops at 16, as 15 is the most that four bits hold. Twenty gap pixels become
            // 0xF0 and 0x30.
            if (shade >= 0 && read == shade && run < 16) {
                ++run;
                continue;
            }
            if (shade >= 0)
                codes.push_back(uint8_t(((run - 1) << 4) | shade));
            // Both 255 and 0 become shade 0, the gap. Values above 15 keep their low four bits but
            // do not join a run, because the test above compares the full value: three pixels of
            // 0x13 give three codes of 0x03.
            shade = v == 255 || v == 0 ? 0 : v & 0x0F;
            run = 1;
        }
    }
    // The loop stores a run only when the next one starts, so the last is still pending here.
    codes.push_back(uint8_t(((run - 1) << 4) | shade));
    _nCodes = int32_t(codes.size());
    _pCodes = new uint8_t[codes.size()];
    std::memcpy(_pCodes, codes.data(), codes.size());
}

CFont::~CFont()
{
    Clear();
}

// Leaves an empty font that Init can load again. With no glyphs, Print skips every character
// except line breaks.
void CFont::Clear()
{
    KillSprites();
    for (CCharRLE*& glyph : _pGlyphs) {
        delete glyph;
        glyph = nullptr;
    }
    delete[] _pFileName;
    _pFileName = nullptr;
    _nCellWidth = 0;
    _nCellHeight = 0;
    _bDropShadow = false;
}

int CFont::Init(const char* file, int cellHeight, const char* characters)
{
    FILE* probe = fopen_fixed(file, "rb");
    if (probe == nullptr) {
        superdebug("Font %s not found.", file);
        AssertRelease("didnt find FONT : %s\n", file);
    }
    std::fclose(probe);
    // Frees what an earlier Init loaded, including _pFileName, so file must not point to this
    // font's own name.
    Clear();
    if (gpFontDB != nullptr)
        gpFontDB->Add(file, this);
    _pFileName = new char[std::strlen(file) + 1];
    std::strcpy(_pFileName, file);

    CBitmap strip;
    // Without a character list the strip holds the codes 33 to 255 in order, which makes 223
    // cells.
    const int cells = characters != nullptr ? int(std::strlen(characters)) : 223;
    // A strip that is no 8-bit picture, or shorter than its cells, would be read past its end.
    if (!strip.CreateBitmap(file) || strip._nBitsPerPixel != 8 || strip._pPixels == nullptr ||
        cellHeight < 1 || int64_t(cells) * cellHeight > strip._nHeight)
        AssertRelease("font strip '%s' does not hold %d cells of %d rows\n", file, cells,
                      cellHeight);
    _nCellHeight = cellHeight;
    // The cells are stacked in one column, so the strip's width is the cell's width; each glyph is
    // trimmed to its own width later.
    _nCellWidth = strip._nWidth;

    _pGlyphs[kSpace] = new CCharRLE;
    // The default strip starts at code 33 and has no cell for the space, so its width is set to a
    // sixth of the cell: 6 for a cell 36 wide.
    _pGlyphs[kSpace]->_nWidth = int16_t(std::min(_nCellWidth / 6, 32767));

    if (characters == nullptr)
        superdebug("<<<<");
    const unsigned char* cell = strip._pPixels;
    for (int i = 0; i < cells; ++i) {
        const int c = characters != nullptr ? static_cast<unsigned char>(characters[i]) : 33 + i;
        if (characters == nullptr)
            superdebug("%c\n", c);
        // The slot may be taken already, by the space made above or by a character that the list
        // repeats.
        delete _pGlyphs[c];
        _pGlyphs[c] = new CCharRLE;
        _pGlyphs[c]->Init(strip._nPitch, _nCellWidth, cellHeight, cell);
        cell += size_t(cellHeight) * size_t(strip._nPitch);
    }
    if (characters == nullptr)
        superdebug(">>>>>\n");
    return true;
}

// Makes a picture stand in for a character that has a glyph. Without a glyph nothing is loaded and
// the result is 0.
int CFont::AddSprite(const char* file, int character)
{
    character &= 0xFF;
    if (_pGlyphs[character] == nullptr)
        return 0;
    delete _pSprites[character];
    _pSprites[character] = new CSprite(file);
    // Print and Length both advance by the glyph's width, so it has to match the picture drawn in
    // its place.
    _pGlyphs[character]->_nWidth = int16_t(_pSprites[character]->GetWidth());
    return _pGlyphs[character]->_nWidth;
}

void CFont::KillSprites()
{
    for (CSprite*& sprite : _pSprites) {
        delete sprite;
        sprite = nullptr;
    }
}

int CFont::SpaceWidth() const
{
    return _pGlyphs[kSpace] != nullptr ? _pGlyphs[kSpace]->_nWidth : _nCellWidth;
}

int CFont::CharWidth(unsigned char c) const
{
    return _pGlyphs[c] != nullptr ? _pGlyphs[c]->_nWidth : _nCellWidth;
}

// Decodes a glyph straight into the pixels of a locked image. The glyph itself is not clipped: the
// caller must have checked that all of it lies inside the bounds, and clip serves only the shadow.
// In an 8-bit image the shade is written as the pixel and colour is ignored.
void CFont::DrawGlyph(const CCharRLE& glyph, int x, int y, const CRect& clip, CImage* image,
                      unsigned short colour)
{
    unsigned char* pixels = image->_pPixels;
    const int pitch = image->_nPitch;
    const bool wide = image->_nBitsPerPixel == 16;
    auto put = [&](int px, int py, unsigned value) {
        unsigned char* row = pixels + ptrdiff_t(py) * pitch;
        if (wide)
            reinterpret_cast<uint16_t*>(row)[px] = uint16_t(value);
        else
            row[px] = uint8_t(value);
    };
    const int width = glyph._nWidth;
    // Where the next code starts, from the glyph's top left.
    int col = 0;
    int row = 0;
    if (wide && !_bDropShadow) {
        // The common case: one colour, no shadow, a row's pixels found once per row.
        auto line = [&] {
            return reinterpret_cast<uint16_t*>(pixels + ptrdiff_t(y + row) * pitch) + x;
        };
        uint16_t* at = line();
        for (int i = 0; i < glyph._nCodes && row < _nCellHeight; ++i) {
            const int shade = glyph._pCodes[i] & 0x0F;
            const int run = (glyph._pCodes[i] >> 4) + 1;
            // A gap can be skipped in one step. With width 10, column 7 and a run of 16, the
            // column goes 23, 13, 3 and the row moves down two. The test for a positive width
            // keeps the subtracting loop from running forever.
            if (shade == 0 && width > 0) {
                col += run;
                if (col >= width) {
                    while (col >= width) {
                        col -= width;
                        ++row;
                    }
                    // The row pointer is renewed only for rows inside the cell, so it is never
                    // formed below the glyph.
                    if (row < _nCellHeight)
                        at = line();
                }
                continue;
            }
            // Inked runs go pixel by pixel, because a run may continue on the next row.
            for (int n = 0; n < run && row < _nCellHeight; ++n) {
                if (shade != 0)
                    at[col] = uint16_t(colour);
                if (++col >= width) {
                    col = 0;
                    if (++row < _nCellHeight)
                        at = line();
                }
            }
        }
        return;
    }
    for (int i = 0; i < glyph._nCodes && row < _nCellHeight; ++i) {
        const int shade = glyph._pCodes[i] & 0x0F;
        const int run = (glyph._pCodes[i] >> 4) + 1;
        if (shade == 0 && width > 0) {
            // A gap only moves the pen.
            col += run;
            while (col >= width) {
                col -= width;
                ++row;
            }
            continue;
        }
        for (int n = 0; n < run; ++n) {
            if (shade != 0 && row < _nCellHeight) {
                // The shadow lands one right and one down, on a pixel that comes later in the
                // decoding order, so ink found there afterwards covers it.
                const int cx = x + col, cy = y + row;
                put(cx, cy, wide ? colour : unsigned(shade));
                // The shadow is clipped like the glyph: it may fall one past its right or
                // bottom edge.
                if (_bDropShadow && cx + 1 < clip.right && cy + 1 < clip.bottom)
                    put(cx + 1, cy + 1, 0);
            }
            if (++col >= width) {
                col = 0;
                ++row;
            }
        }
    }
}

namespace {

// Whether the colour code after a '%' (at p) is cut short by the text's end.
bool CutCode(const unsigned char* p)
{
    // The tests stop at the first zero, so nothing behind the text's end is read.
    return p[0] == '\0' || p[1] == '\0' || p[2] == '\0';
}

} // namespace

// Draws the text and returns the pen's x after the last character of the last line. With a null
// text or image, or when the image cannot be locked, it returns x unchanged.
int CFont::Print(const char* text, int x, int y, CRect* clip, CImage* image, unsigned short colour)
{
    if (text == nullptr || image == nullptr)
        return x;
    if (image->Lock() == nullptr)
        return x;
    // Never past the image, whatever clip the caller gave.
    CRect bounds(0, 0, image->_nWidth, image->_nHeight);
    if (clip != nullptr)
        bounds =
            CRect(std::max(clip->left, 0), std::max(clip->top, 0),
                  std::min(clip->right, image->_nWidth), std::min(clip->bottom, image->_nHeight));
    const bool drawable = image->_nBitsPerPixel == 16 || image->_nBitsPerPixel == 8;

    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int penX = x;
    int penY = y;
    auto newLine = [&] {
        penY += _nCellHeight;
        penX = x;
    };
    // Draws one character and advances the pen. The glyph must exist; the callers test that first.
    auto draw = [&](unsigned char c) {
        if (_pSprites[c] != nullptr) {
            // One sprite serves every place its character is printed, so it gets its image and
            // position anew each time. The clip is not applied to it here.
            _pSprites[c]->SetDestinationImage(image);
            _pSprites[c]->MoveTo(penX, penY);
            _pSprites[c]->Draw(0);
        } else if (drawable && penX >= bounds.left && penX + _pGlyphs[c]->_nWidth <= bounds.right &&
                   penY >= bounds.top && penY <= bounds.bottom - _nCellHeight) {
            // A glyph that does not fit the bounds completely is left out rather than cut, but the
            // pen still advances, so the rest of the line keeps its place.
            DrawGlyph(*_pGlyphs[c], penX, penY, bounds, image, colour);
        }
        penX += _pGlyphs[c]->_nWidth;
    };
    while (*p != '\0') {
        const unsigned char c = *p++;
        if (IsBreak(c)) {
            newLine();
            // A second break character is swallowed with the first, so a CR LF pair moves down one
            // line.
            if (IsBreak(*p))
                ++p;
            continue;
        }
        // This test comes before the codes are read, so a code works only in a font that has a
        // glyph for its first character. A font made from digits alone would print "%070" as 070.
        if (_pGlyphs[c] == nullptr)
            continue;
        // A backslash followed by the letter n starts a new line. Any other character behind it is
        // drawn as it is, which is how a text can show a percent sign or a backslash itself.
        if (c == '\\') {
            if (*p == '\0')
                break;
            const unsigned char next = *p++;
            if (next == 'n')
                newLine();
            else if (_pGlyphs[next] != nullptr)
                draw(next);
            continue;
        }
        if (c == '%') {
            // A percent sign before a space is text, not a code.
            if (*p == ' ') {
                draw(c);
                continue;
            }
            // A text that ends before the code's three digits ends in a percent sign.
            if (CutCode(p)) {
                draw(c);
                continue;
            }
            // "%070" gives TrueToHigh(0, 224, 0) and "%373" gives (96, 224, 96). The colour holds
            // for the rest of the text, across line breaks, until another code changes it.
            colour = TrueToHigh((p[2] - '0') * 32, (p[1] - '0') * 32, (p[0] - '0') * 32);
            p += 3;
            continue;
        }
        if (c == kSection) {
            if (*p == '\0')
                break;
            if (SectionColour(*p, &colour))
                ++p;
            else
                penX += SpaceWidth();
            continue;
        }
        if (c == ' ' || c == kNoBreakSpace) {
            penX += SpaceWidth();
            continue;
        }
        draw(c);
    }
    image->Unlock();
    return penX;
}

// The shadow flag belongs to the font and keeps its last value, so each public method that comes
// through here sets it first. A direct call to the Print that takes the clip before the image uses
// whatever the previous call left.
int CFont::Positioned(const char* text, int x, int y, CImage* image, unsigned short colour,
                      CRect* clip)
{
    return Print(text, x, y, clip, image, colour);
}

int CFont::Print(const char* text, int x, int y, CImage* image, unsigned short colour, CRect* clip)
{
    _bDropShadow = false;
    return Positioned(text, x, y, image, colour, clip);
}

int CFont::PrintDrop(const char* text, int x, int y, CImage* image, unsigned short colour,
                     CRect* clip)
{
    _bDropShadow = true;
    return Positioned(text, x, y, image, colour, clip);
}

int CFont::PrintRight(const char* text, int x, int y, CImage* image, unsigned short colour,
                      CRect* clip)
{
    _bDropShadow = false;
    // x is the right edge. Length adds up all lines of a text and Print returns to the same left
    // edge after a break, so this aligns only single-line texts.
    return Positioned(text, x - Length(text), y, image, colour, clip);
}

int CFont::PrintDropRight(const char* text, int x, int y, CImage* image, unsigned short colour,
                          CRect* clip)
{
    _bDropShadow = true;
    return Positioned(text, x - Length(text), y, image, colour, clip);
}

int CFont::PrintCenter(const char* text, int x, int y, CImage* image, unsigned short colour,
                       CRect* clip)
{
    _bDropShadow = false;
    // The half is rounded down: a text 25 wide starts 12 pixels left of x.
    return Positioned(text, x - Length(text) / 2, y, image, colour, clip);
}

int CFont::PrintDropCenter(const char* text, int x, int y, CImage* image, unsigned short colour,
                           CRect* clip)
{
    _bDropShadow = true;
    return Positioned(text, x - Length(text) / 2, y, image, colour, clip);
}

namespace {

// Passes over the code that starts at p (just after a '%' or '§'), never past the terminating
// zero: the measure's view of codes.
const unsigned char* SkipCode(const unsigned char* p, int count)
{
    for (int i = 0; i < count && *p != '\0'; ++i)
        ++p;
    return p;
}

bool IsSectionLetter(unsigned char c)
{
    return c == 'Y' || c == 'W' || c == 'G' || c == 'B';
}

} // namespace

// Adds up the widths of the characters that show; colour codes and line breaks add nothing.
// "ab%070c" measures as a, b and c together.
int CFont::Length(const char* text)
{
    if (text == nullptr)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int width = 0;
    while (*p != '\0') {
        const unsigned char c = *p++;
        if (IsBreak(c))
            continue;
        if (c == ' ' || c == kNoBreakSpace) {
            width += SpaceWidth();
        } else if (c == '\\') {
            if (*p == '\0')
                break;
            const unsigned char next = *p++;
            if (next != 'n')
                width += CharWidth(next);
        } else if (c == kSection) {
            p = SkipCode(p, IsSectionLetter(*p) ? 1 : 3);
        } else if (c == '%' && !CutCode(p)) {
            p = SkipCode(p, 3);
        } else {
            width += CharWidth(c);
        }
    }
    return width;
}

// Counts the lines a text takes when wrapped at maxWidth; null gives 0. With every character 10
// wide and a limit of 50, "abc def" passes the limit at e, the word moves to a new line that
// starts 20 wide, and the result is 2.
int CFont::GetLineBreaks(const char* text, int maxWidth)
{
    if (text == nullptr)
        return 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    int lines = 0;
    int lineWidth = 0;
    int spaces = 0;
    int wordWidth = 0;
    bool wordEmpty = true;
    bool finishedWord = false;
    auto endLine = [&] {
        ++lines;
        lineWidth = 0;
        spaces = 0;
        wordWidth = 0;
        wordEmpty = true;
        finishedWord = false;
    };
    while (*p != '\0') {
        unsigned char c = *p++;
        if (c == ' ') {
            lineWidth += SpaceWidth();
            ++spaces;
            // Remembers that the line holds a word, so one with trailing spaces still counts at
            // the end, while a text of spaces alone gives 0.
            if (!wordEmpty)
                finishedWord = true;
            wordWidth = 0;
            wordEmpty = true;
            continue;
        }
        if (IsBreak(c)) {
            // The line counts even when it is empty, but a break at the very end opens no further
            // line: "a" and a line feed give 1.
            endLine();
            continue;
        }
        if (c == '\\') {
            if (*p == '\0')
                break;
            // The escaped character replaces the backslash and is measured below like any other.
            c = *p++;
            if (c == 'n') {
                endLine();
                continue;
            }
        } else if (c == kSection) {
            p = SkipCode(p, IsSectionLetter(*p) ? 1 : 3);
            continue;
        } else if (c == '%' && !CutCode(p)) {
            p = SkipCode(p, 3);
            continue;
        }
        const int w = CharWidth(c);
        wordWidth += w;
        wordEmpty = false;
        lineWidth += w;
        if (lineWidth > maxWidth) {
            ++lines;
            // After a space the whole current word moves down and its width so far starts the new
            // line. A word that fills the line by itself is split, and only the character that
            // went over moves.
            if (spaces > 0) {
                lineWidth = wordWidth;
            } else {
                wordWidth = w;
                lineWidth = w;
            }
            // The new line starts with no space in front of the word, so if the same word goes
            // over again it is split.
            spaces = 0;
            finishedWord = false;
        }
    }
    if (!wordEmpty || finishedWord)
        ++lines;
    return lines;
}

void InitFonts()
{
    delete gpFontDB;
    // Must exist before the Init calls below, which register their fonts in it.
    gpFontDB = new CFontDB;
    SmallFont.Init("gfx\\fonts\\proforma12.bmp", 14, nullptr);
    BoldFont.Init("gfx\\fonts\\proformaB12.bmp", 14, nullptr);
    LargeFont.Init("gfx\\fonts\\Quenterre36.bmp", 30, nullptr);
    Font20.Init("gfx\\fonts\\Quenterre30.bmp", 20, nullptr);
    ExtraTinyFont.Init("gfx\\fonts\\arial8.bmp", 8, nullptr);
    // The pictures come after Init, since AddSprite needs the glyph and Init clears earlier
    // sprites.
    for (CFont* font : {&SmallFont, &BoldFont}) {
        font->AddSprite("gfx\\fonts\\additional\\14.bmp", '$');
        font->AddSprite("gfx\\fonts\\additional\\14.bmp", 163);
    }
    LargeFont.AddSprite("gfx\\fonts\\additional\\30.bmp", '$');
    LargeFont.AddSprite("gfx\\fonts\\additional\\30.bmp", 163);
    Font20.AddSprite("gfx\\fonts\\additional\\20.bmp", '$');
    Font20.AddSprite("gfx\\fonts\\additional\\14.bmp", 163);
}

void ShutDownFonts()
{
    delete gpFontDB;
    gpFontDB = nullptr;
    // ExtraTinyFont is not in the list because InitFonts gives it no sprites. The glyphs stay
    // until Clear or the destructor.
    for (CFont* font : {&SmallFont, &BoldFont, &LargeFont, &Font20})
        font->KillSprites();
}

// Works on a copy with forward slashes, so "gfx\fonts" is returned as "gfx/fonts" and the caller's
// text stays as it is.
std::string ShownPath(std::string_view text)
{
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\\', '/');
    return shown;
}
