/*
 * Packs 8-bit images into run-length codes, frame by frame, and draws them onto 16-bit surfaces.
 * Encode cuts the picture into side-by-side frames and swaps the pixel buffer for the codes in
 * _pRLE. DrawRLE picks the frame, pixel format and drawing mode; WalkFrame then decodes the codes
 * and hands each visible pixel to the lambda of that mode. Pixel value 0 means transparent and 1
 * means shadow on both sides, so encoder and decoder must change together.
 */
#include "ui/image.h"
#include "ui/palette.h"

#include <cstring>
#include <vector>

// Opacity blends of one pixel toward a source colour.
void Opacity555(uint16_t& dest, const uint16_t& src, const uint8_t* table, int opacity);
void Opacity565(uint16_t& dest, const uint16_t& src, const uint8_t* table, int opacity);

namespace {

// Moves channel d toward s by a step from the table, which has a row for each distance 0 to 31 and
// a column for each of 32 opacities. With d = 10, s = 20 and o = 16 it adds entry 10 * 32 + 16 =
// 336; with d and s swapped the same entry is subtracted.
int Blend(int d, int s, const uint8_t* table, int o)
{
    return d < s ? d + table[(s - d) * 32 + o] : d - table[(d - s) * 32 + o];
}

// Channel access: red, green (its upper five bits in 5-6-5) and blue as 5-bit values.
struct Channels555 {
    static int R(uint16_t p) { return (p >> 10) & 31; }
    static int G(uint16_t p) { return (p >> 5) & 31; }
    static int B(uint16_t p) { return p & 31; }
    // Bit 15 keeps its value.
    static uint16_t Make(uint16_t old, int r, int g, int b)
    {
        return uint16_t((old & 0x8000) | (r << 10) | (g << 5) | b);
    }
    // Clears the bits that cross into the next channel when a pixel is shifted right by one: bit 5
    // lands on 4, bit 10 on 9 and bit 15 on 14.
    static constexpr uint16_t kHalf = 0x3DEF;
};

struct Channels565 {
    static int R(uint16_t p) { return (p >> 11) & 31; }
    static int G(uint16_t p) { return (p >> 6) & 31; }
    static int B(uint16_t p) { return p & 31; }
    // The lowest green bit becomes 0.
    static uint16_t Make(uint16_t, int r, int g, int b)
    {
        return uint16_t((r << 11) | (g << 6) | b);
    }
    static constexpr uint16_t kHalf = 0x7BEF;
};

enum class Kind {
    Transparent,
    Shadow,
    Colour
};

// Walks the codes of one frame; `pixel(kind, value, p)` is asked for each pixel that lands.
// A transparent run that the mode leaves alone is skipped as a whole.
template <bool PaintsTransparent, class Pixel>
void WalkFrame(const CRLEFrame& frame, int frameWidth, int s, int mask, const CRect& clip,
               uint16_t* dest, int destX, int destY, int destWidth, int destHeight, int pitch,
               Pixel pixel)
{
    // i is the source column and row the scaled row; the two phases count source columns and rows
    // modulo 2^s, and a pixel lands only where both are 0.
    int i = 0, row = 0, colPhase = 0, rowPhase = 0;
    const int rowTop = clip.top >> s, rowBottom = clip.bottom >> s;
    const uint8_t* c = frame.codes;
    const uint8_t* end = frame.codes + frame.count;
    while (c < end) {
        // The top two bits choose the group and the low six the length: 130 is group 2 with length
        // 2, a repeat whose value follows, and 194 is group 3, two literal values.
        const int code = *c++;
        const int n = code & 63;
        const int group = code >> 6;
        const Kind kind = group == 0 ? Kind::Transparent : group == 1 ? Kind::Shadow : Kind::Colour;
        const uint8_t* values = nullptr;
        int repeat = -1;
        if (group == 2) {
            if (c >= end)
                break;
            repeat = *c++;
        } else if (group == 3) {
            // Codes that are cut short end the walk, so nothing is read past frame.count.
            if (end - c < n)
                break;
            values = c;
            c += n;
        }
        const bool rowIn = rowPhase == 0 && row >= rowTop && row < rowBottom;
        if (kind == Kind::Transparent && !PaintsTransparent) {
            // The phase must advance over skipped pixels too: with mask 3, phase 2 and n = 5 it
            // becomes 7 & 3 = 3.
            colPhase = (colPhase + n) & mask;
            i += n;
        } else {
            for (int k = 0; k < n; ++k, ++i) {
                if (rowIn && colPhase == 0 && i >= clip.left && i < clip.right) {
                    // The clip selects pixels without shifting them: with s = 1, source column 6
                    // goes to destX + 3 whatever clip.left is.
                    const int dx = destX + (i >> s), dy = destY + row;
                    if (dx >= 0 && dy >= 0 && dx < destWidth && dy < destHeight) {
                        const int v = kind == Kind::Transparent ? 0
                                      : kind == Kind::Shadow    ? 1
                                      : values != nullptr       ? values[k]
                                                                : repeat;
                        pixel(kind, v, dest[ptrdiff_t(dy) * pitch + dx]);
                    }
                }
                colPhase = (colPhase + 1) & mask;
            }
        }
        // Encode starts a new code at each row, so i reaches frameWidth exactly and one check per
        // code is enough.
        if (i >= frameWidth) {
            i -= frameWidth;
            rowPhase = (rowPhase + 1) & mask;
            if (rowPhase == 0)
                ++row;
        }
    }
}

struct DrawTarget {
    uint16_t* pixels;
    int x, y, width, height, pitch;
};

template <class Ch>
void DrawNormal(const CRLEFrame& f, int fw, int s, int mask, const CRect& clip, const DrawTarget& t,
                const uint32_t* table)
{
    WalkFrame<false>(f, fw, s, mask, clip, t.pixels, t.x, t.y, t.width, t.height, t.pitch,
                     [&](Kind kind, int v, uint16_t& p) {
                         if (kind == Kind::Shadow)
                             p = uint16_t((p >> 1) & Ch::kHalf);
                         else
                             p = uint16_t(table[v]);
                     });
}

template <class Ch>
void DrawAlpha(const CRLEFrame& f, int fw, int s, int mask, const CRect& clip, const DrawTarget& t)
{
    const uint8_t* tab = CImageBase::_Alphatab;
    WalkFrame<false>(f, fw, s, mask, clip, t.pixels, t.x, t.y, t.width, t.height, t.pitch,
                     [&](Kind, int v, uint16_t& p) {
                         // Values 0 to 255 shrink to 0 to 31 to pick a table column, so a shadow,
                         // value 1, uses column 0. The palette plays no part.
                         const int a = v >> 3;
                         p = Ch::Make(p, tab[Ch::R(p) * 32 + a], tab[Ch::G(p) * 32 + a],
                                      tab[Ch::B(p) * 32 + a]);
                     });
}

template <class Ch>
void DrawMul(const CRLEFrame& f, int fw, int s, int mask, const CRect& clip, const DrawTarget& t)
{
    const uint8_t* tab = CImageBase::_Multiplytab;
    // Value 0 is a factor here and not a hole, so transparent runs are painted too; 255 leaves the
    // pixel alone.
    WalkFrame<true>(f, fw, s, mask, clip, t.pixels, t.x, t.y, t.width, t.height, t.pitch,
                    [&](Kind, int v, uint16_t& p) {
                        if (v == 255)
                            return;
                        const int m = v >> 3;
                        p = Ch::Make(p, tab[Ch::R(p) * 32 + m], tab[Ch::G(p) * 32 + m],
                                     tab[Ch::B(p) * 32 + m]);
                    });
}

template <bool Is565>
void DrawOpacity(const CRLEFrame& f, int fw, int s, int mask, const CRect& clip,
                 const DrawTarget& t, const uint32_t* table, int opacity)
{
    const uint8_t* tab = CImageBase::_Transtab;
    const uint16_t half = Is565 ? 0x7BEF : 0x3DEF;
    WalkFrame<false>(f, fw, s, mask, clip, t.pixels, t.x, t.y, t.width, t.height, t.pitch,
                     [&](Kind kind, int v, uint16_t& p) {
                         // The shadow target is worked out from the pixel before blending, so the
                         // opacity also sets how dark a shadow gets.
                         const uint16_t target =
                             kind == Kind::Shadow ? uint16_t((p >> 1) & half) : uint16_t(table[v]);
                         if (Is565)
                             Opacity565(p, target, tab, opacity);
                         else
                             Opacity555(p, target, tab, opacity);
                     });
}

} // namespace

void Opacity555(uint16_t& dest, const uint16_t& src, const uint8_t* table, int o)
{
    using Ch = Channels555;
    dest = Ch::Make(dest, Blend(Ch::R(dest), Ch::R(src), table, o),
                    Blend(Ch::G(dest), Ch::G(src), table, o),
                    Blend(Ch::B(dest), Ch::B(src), table, o));
}

void Opacity565(uint16_t& dest, const uint16_t& src, const uint8_t* table, int o)
{
    using Ch = Channels565;
    // In this mode the lowest green bit keeps its value.
    const uint16_t low = dest & 0x20;
    dest = uint16_t(Ch::Make(dest, Blend(Ch::R(dest), Ch::R(src), table, o),
                             Blend(Ch::G(dest), Ch::G(src), table, o),
                             Blend(Ch::B(dest), Ch::B(src), table, o)) |
                    low);
}

// Counts the pixels from x that fit a literal run: each is a colour above 1 and differs from its
// right neighbour. The last pixel of a row has no neighbour and is left to a run. For the row 5 6
// 7 7 the result at x = 0 is 2, since the first 7 begins a repeat.
int CImageBase::CheckNotEqual(const unsigned char* row, int x, int frameWidth)
{
    if (x >= frameWidth - 1)
        return 0;
    int count = 0;
    for (int c = x; c <= frameWidth - 2 && count < 62; ++c) {
        if (row[c] == 0 || row[c] == 1 || row[c] == row[c + 1])
            break;
        ++count;
    }
    return count;
}

// Refuses an image that is not 8-bit, is already encoded or cannot be split into frames at least
// one pixel wide. The size limits keep the int16_t fields of CRLEData from overflowing.
bool CImageBase::Encode(int frames)
{
    if (_nBitsPerPixel != 8 || _bEncoded || _pRLE != nullptr || frames < 1 || frames > _nWidth)
        return false;
    // Leftover columns are dropped: a width of 100 in 3 frames gives 33 each, and column 99 is not
    // encoded.
    const int frameWidth = _nWidth / frames;
    if (frameWidth > 32767 || _nHeight > 32767 || frames > 32767)
        return false;
    unsigned char* pixels = Lock();
    if (pixels == nullptr)
        return false;
    auto* data = new CRLEData;
    data->frames = int16_t(frames);
    data->frameWidth = int16_t(frameWidth);
    data->height = int16_t(_nHeight);
    data->table = new CRLEFrame*[size_t(frames)]();
    std::vector<uint8_t> codes;
    for (int k = 0; k < frames; ++k) {
        codes.clear();
        for (int y = 0; y < _nHeight; ++y) {
            const unsigned char* row =
                pixels + size_t(y) * size_t(_nPitch) + size_t(k) * size_t(frameWidth);
            for (int x = 0; x < frameWidth;) {
                const int literal = CheckNotEqual(row, x, frameWidth);
                if (literal > 0) {
                    codes.push_back(uint8_t(192 + literal));
                    codes.insert(codes.end(), row + x, row + x + literal);
                    x += literal;
                    continue;
                }
                const unsigned char v = row[x];
                int n = 1;
                // Six bits hold the length, so 63 is the limit: 100 equal pixels of colour 7
                // become 191 7 165 7.
                while (n < 63 && x + n < frameWidth && row[x + n] == v)
                    ++n;
                if (v == 0) {
                    codes.push_back(uint8_t(n));
                } else if (v == 1) {
                    codes.push_back(uint8_t(64 + n));
                } else {
                    codes.push_back(uint8_t(128 + n));
                    codes.push_back(v);
                }
                x += n;
            }
        }
        auto* frame = new CRLEFrame;
        frame->count = int(codes.size());
        frame->codes = new uint8_t[codes.size() + 1];
        std::memcpy(frame->codes, codes.data(), codes.size());
        data->table[k] = frame;
    }
    // The codes are complete by now, so the pixel buffer can go; _pRLE takes over data.
    Unlock();
    RemoveBuffer();
    _pRLE = data;
    _bEncoded = true;
    ReleaseSurface();
    return true;
}

// Draws currentFrame with its top left corner at x, y; src limits it in source pixels. A palette
// is required in each mode, though only normal and opacity drawing look colours up in it.
void CImageBase::DrawRLE(CImage* dest, int x, int y, CRect src)
{
    if (_pRLE == nullptr || dest == nullptr || dest->_nBytesPerPixel != 2 || _pPalette == nullptr)
        return;
    const int frame = _pRLE->currentFrame;
    if (frame < 0 || frame >= _pRLE->frames || _pRLE->table[frame] == nullptr)
        return;
    const int s = _nScale;
    // Scaling keeps one pixel in 2^s per direction: s = 2 gives mask 3, so columns 0, 4 and 8 of
    // the top row are drawn.
    const int mask = s >= 1 && s <= 5 ? (1 << s) - 1 : 0;
    unsigned char* base = dest->Lock();
    if (base == nullptr)
        return;
    const DrawTarget target{
        reinterpret_cast<uint16_t*>(base), x, y, dest->_nWidth, dest->_nHeight, dest->_nPitch / 2};
    const CRLEFrame& f = *_pRLE->table[frame];
    const int fw = _pRLE->frameWidth;
    const uint32_t* table = _pPalette->Table(_nPaletteVariant);
    const bool is565 = _RGBFormat == 0;
    // The blend table has 32 entries per distance, so an opacity outside 0 to 31 would read from a
    // neighbouring row.
    const int opacity = _nOpacity < 0 ? 0 : _nOpacity > 31 ? 31 : _nOpacity;
    switch (_nImageType) {
    case IMAGE_OPACITY:
        if (is565)
            DrawOpacity<true>(f, fw, s, mask, src, target, table, opacity);
        else
            DrawOpacity<false>(f, fw, s, mask, src, target, table, opacity);
        break;
    case IMAGE_MULTIPLY:
        if (is565)
            DrawMul<Channels565>(f, fw, s, mask, src, target);
        else
            DrawMul<Channels555>(f, fw, s, mask, src, target);
        break;
    case IMAGE_ALPHA:
        if (is565)
            DrawAlpha<Channels565>(f, fw, s, mask, src, target);
        else
            DrawAlpha<Channels555>(f, fw, s, mask, src, target);
        break;
    default:
        if (is565)
            DrawNormal<Channels565>(f, fw, s, mask, src, target, table);
        else
            DrawNormal<Channels555>(f, fw, s, mask, src, target, table);
        break;
    }
    dest->Unlock();
}
