/*
 * Works straight on an image's own pixels: tints rectangles, draws lines, floods areas and fills
 * triangles. Apart from the flat triangle, which needs one byte per pixel, the operations reach
 * 16-bit pixels through Pixels16, which holds the lock for one scope. _RGBFormat 0 selects 5-6-5
 * channels, other values 5-5-5 with a spare top bit. Coordinates are limited to the image before a
 * pixel is touched, because Pixels16 checks none. A shaded triangle passes through shared edge
 * tables: SetupGouraudLine must fill both sides before a scanline routine reads them.
 */
#include "ui/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// Scratch edges of one triangle, indexed by image row and shared by all images. Their contents
// only mean something between the setup calls and the fill of that triangle, so two triangles
// can't be in progress at once.
CImage::ScanlineData CImage::_Left[CImage::kScanlineRows];
CImage::ScanlineData CImage::_Right[CImage::kScanlineRows];

namespace {

// A 16-bit image locked for one operation.
class Pixels16 {
public:
    // An image of another depth is not locked at all, and base_ stays null just as after a failed
    // lock. Callers must test the object before using at().
    explicit Pixels16(CImage* image) : image_(image)
    {
        if (image->_nBytesPerPixel == 2) {
            base_ = image->Lock();
            // The pitch is in bytes, while at() counts in 16-bit pixels.
            pitch_ = image->_nPitch / 2;
        }
    }
    ~Pixels16()
    {
        // Only a lock that was obtained is given back, so early returns in the callers need no
        // cleanup.
        if (base_ != nullptr)
            image_->Unlock();
    }
    // A copy would unlock the same image a second time.
    Pixels16(const Pixels16&) = delete;
    Pixels16& operator=(const Pixels16&) = delete;

    explicit operator bool() const { return base_ != nullptr; }
    uint16_t& at(int x, int y)
    {
        return reinterpret_cast<uint16_t*>(base_)[ptrdiff_t(y) * pitch_ + x];
    }

private:
    CImage* image_;
    unsigned char* base_ = nullptr;
    int pitch_ = 0;
};

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Half-way toward the pen, channel by channel, with an arithmetic shift.
uint16_t BlendHalf(uint16_t c, uint16_t pen, bool is565)
{
    // The shift rounds down, so 5 toward 10 gives 7, and 10 toward 5 gives 10 + (-5 >> 1) = 7. A
    // channel equal to the pen's stays as it is.
    auto mix = [](int a, int b) { return a + ((b - a) >> 1); };
    if (is565) {
        const int r = mix(c >> 11, pen >> 11), g = mix((c >> 5) & 63, (pen >> 5) & 63),
                  b = mix(c & 31, pen & 31);
        return uint16_t((r << 11) | (g << 5) | b);
    }
    const int r = mix((c >> 10) & 31, (pen >> 10) & 31), g = mix((c >> 5) & 31, (pen >> 5) & 31),
              b = mix(c & 31, pen & 31);
    return uint16_t((c & 0x8000) | (r << 10) | (g << 5) | b);
}

// The pixels of a line as the game chooses them; `plot(x, y, onLine)` is told whether the point
// is a line pixel or only a point whose neighbours an anti-aliased line blends.
template <class Plot>
void WalkLine(int x1, int y1, int x2, int y2, bool aliased, Plot plot)
{
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    if (dy == 0) {
        // Runs left to right whichever end came first and leaves out the right end: x from 2 to 5
        // plots 2, 3 and 4.
        const int from = std::min(x1, x2);
        for (int i = 0; i < dx; ++i)
            plot(from + i, y1, true, true);
    } else if (dx == 0) {
        for (int i = 0; i < dy; ++i) {
            plot(x1, y1 + i * sy, true, false);
            if (aliased)
                plot(x1, y1 + (i + 1) * sy, false, true);
        }
    } else if (dx < dy) {
        // Steep line: one row per step, and a column whenever err drops below zero. It ends after
        // dx column steps, which falls exactly on y2. From (0,0) to (2,5) it plots (0,1), (1,2),
        // (1,3), (1,4) and (2,5), without the start point.
        int err = dy - dx, x = x1, y = y1, steps = 0;
        while (steps < dx) {
            y += sy;
            err -= dx;
            if (err < 0) {
                err += dy;
                x += sx;
                ++steps;
            }
            plot(x, y, true, true);
        }
    } else {
        // Shallow or diagonal line: one column per step, with neither end plotted. From (0,0) to
        // (4,2) it plots (1,0), (2,1) and (3,1).
        int err = dx - dy, x = x1, y = y1;
        for (int i = 0; i < dx - 1; ++i) {
            x += sx;
            err -= dy;
            if (err < 0) {
                err += dx;
                y += sy;
            }
            plot(x, y, true, true);
        }
        if (aliased)
            plot(x2, y2, false, true);
    }
}

} // namespace

bool CImage::ClampRect(CRect* r, int inset) const
{
    int w = _nWidth, h = _nHeight;
    if (pBackBuffer != nullptr) {
        w = std::min(w, pBackBuffer->_nWidth);
        h = std::min(h, pBackBuffer->_nHeight);
    }
    // Too small an image would turn the clamp ranges below upside down.
    if (w - inset < 1 || h - inset < 1)
        return false;
    // The inset keeps that many columns and rows free at the right and bottom. With a width of 640
    // and an inset of 1, left stays within 0 to 638 and right within 1 to 639, so column 639 is
    // never reached.
    r->top = Clamp(r->top, 0, h - 1 - inset);
    r->bottom = Clamp(r->bottom, 1, h - inset);
    r->left = Clamp(r->left, 0, w - 1 - inset);
    r->right = Clamp(r->right, 1, w - inset);
    return r->left < r->right && r->top < r->bottom;
}

void CImage::GammaRect(CRect* rect, int k)
{
    if (rect == nullptr || _nBytesPerPixel != 2)
        return;
    // The work is done on a copy, so the caller's rectangle keeps its values.
    CRect r = *rect;
    if (!ClampRect(&r, 0))
        return;
    r.left &= ~1;
    r.right &= ~1;
    // k picks the column in a 32 by 32 table whose row is the channel value. Beyond 31 it would
    // run into the next channel value's row.
    k = Clamp(k, 0, 31);
    Pixels16 px(this);
    if (!px)
        return;
    const bool is565 = _RGBFormat == 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            uint16_t& p = px.at(x, y);
            if (is565) {
                const int red = _Alphatab[(p >> 11) * 32 + k];
                // Green has six bits here but the table has only 32 rows, so its lowest bit is
                // dropped on reading and comes back as zero.
                const int green = _Alphatab[((p >> 6) & 31) * 32 + k];
                const int blue = _Alphatab[(p & 31) * 32 + k];
                p = uint16_t((red << 11) | (green << 6) | blue);
            } else {
                const int red = _Alphatab[((p >> 10) & 31) * 32 + k];
                const int green = _Alphatab[((p >> 5) & 31) * 32 + k];
                const int blue = _Alphatab[(p & 31) * 32 + k];
                p = uint16_t((p & 0x8000) | (red << 10) | (green << 5) | blue);
            }
        }
    }
}

void CImage::ColorRect(CRect* rect, float fr, float fg, float fb)
{
    if (rect == nullptr || _nBytesPerPixel != 2)
        return;
    CRect r = *rect;
    // The inset of 1 leaves the last usable row and column untouched.
    if (!ClampRect(&r, 1))
        return;
    Pixels16 px(this);
    if (!px)
        return;
    // The product is cut to a whole number and then limited: 20 times 1.5 gives 30, 31 times 1.5
    // gives 46 and is held at 31, and a negative factor gives 0.
    auto scale = [](int c, float f, int max) { return Clamp(int(float(c) * f), 0, max); };
    const bool is565 = _RGBFormat == 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            uint16_t& p = px.at(x, y);
            if (is565) {
                p = uint16_t((scale(p >> 11, fr, 31) << 11) | (scale((p >> 5) & 63, fg, 63) << 5) |
                             scale(p & 31, fb, 31));
            } else {
                p = uint16_t((p & 0x8000) | (scale((p >> 10) & 31, fr, 31) << 10) |
                             (scale((p >> 5) & 31, fg, 31) << 5) | scale(p & 31, fb, 31));
            }
        }
    }
}

void CImage::HalfIntensity(CRect* rect)
{
    if (rect == nullptr || _nBytesPerPixel != 2)
        return;
    CRect r = *rect;
    if (!ClampRect(&r, 0))
        return;
    // Pixels are halved in pairs, so both edges round down to even columns: 5 to 9 becomes 4 to 8.
    r.left &= ~1;
    r.right &= ~1;
    Pixels16 px(this);
    if (!px)
        return;
    // Shifting the whole word pushes each channel's lowest bit into the top of its neighbour, and
    // the mask clears those bits. In 5-6-5, white 0xFFFF shifts to 0x7FFF and is masked to 0x7BEF,
    // which is 15, 31, 15.
    const uint32_t mask = _RGBFormat == 0 ? 0x7BEF7BEFu : 0x3DEF3DEFu;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x + 1 < r.right; x += 2) {
            uint32_t w;
            std::memcpy(&w, &px.at(x, y), 4);
            w = (w >> 1) & mask;
            std::memcpy(&px.at(x, y), &w, 4);
        }
    }
}

void CImage::DrawLine16(CPoint from, CPoint to)
{
    if (_nBytesPerPixel != 2 || _nWidth < 1 || _nHeight < 1)
        return;
    // Each end is clamped on its own. All walked points lie between the ends and so inside the
    // image, but a line that crosses the edge changes its slope.
    const int x1 = Clamp(from.x, 0, _nWidth - 1), y1 = Clamp(from.y, 0, _nHeight - 1);
    const int x2 = Clamp(to.x, 0, _nWidth - 1), y2 = Clamp(to.y, 0, _nHeight - 1);
    Pixels16 px(this);
    if (!px)
        return;
    const uint16_t pen = _nPenColor;
    WalkLine(x1, y1, x2, y2, false, [&](int x, int y, bool onLine, bool) {
        if (onLine)
            px.at(x, y) = pen;
    });
}

void CImage::DrawLine16Aliased(CPoint from, CPoint to)
{
    if (_nBytesPerPixel != 2 || _nWidth < 3 || _nHeight < 3)
        return;
    // The ends stay one pixel away from the border because blending touches all four neighbours.
    // An image three pixels wide leaves just column 1.
    const int x1 = Clamp(from.x, 1, _nWidth - 2), y1 = Clamp(from.y, 1, _nHeight - 2);
    const int x2 = Clamp(to.x, 1, _nWidth - 2), y2 = Clamp(to.y, 1, _nHeight - 2);
    Pixels16 px(this);
    if (!px)
        return;
    const uint16_t pen = _nPenColor;
    const bool is565 = _RGBFormat == 0;
    WalkLine(x1, y1, x2, y2, true, [&](int x, int y, bool onLine, bool blend) {
        if (blend) {
            // Neighbours that are already line pixels survive this, since mixing the pen with
            // itself changes nothing.
            for (auto [nx, ny] : {std::pair{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}})
                px.at(nx, ny) = BlendHalf(px.at(nx, ny), pen, is565);
        }
        if (onLine)
            px.at(x, y) = pen;
    });
}

void CImage::FloodFill(int x, int y, unsigned short colour)
{
    const uint16_t key = Transparent16Bit;
    // Filling with the key itself would never run out of points.
    if (colour == key || _nBytesPerPixel != 2 || _nWidth < 1 || _nHeight < 1)
        return;
    x = Clamp(x, 0, _nWidth - 1);
    y = Clamp(y, 0, _nHeight - 1);
    Pixels16 px(this);
    // Only an area of the transparent colour is filled; a start point of another colour ends the
    // call.
    if (!px || px.at(x, y) != key)
        return;
    // An explicit stack takes the place of recursion, so a large area can't exhaust the call
    // stack.
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        // Painted before the neighbours are tested, so they don't push this point again. A point
        // may still be stacked twice by different neighbours, which only repaints it.
        px.at(cx, cy) = colour;
        // The four tests stop one pixel short of the border, which stays unfilled unless the start
        // point lies on it.
        if (cx + 1 < _nWidth - 1 && px.at(cx + 1, cy) == key)
            stack.emplace_back(cx + 1, cy);
        if (cy - 1 >= 1 && px.at(cx, cy - 1) == key)
            stack.emplace_back(cx, cy - 1);
        if (cy + 1 < _nHeight - 1 && px.at(cx, cy + 1) == key)
            stack.emplace_back(cx, cy + 1);
        if (cx - 1 >= 1 && px.at(cx - 1, cy) == key)
            stack.emplace_back(cx - 1, cy);
    }
}

void CImage::FlatTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned char index)
{
    if (_nBytesPerPixel != 1)
        return;
    struct V {
        int x, y;
    } v[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    std::stable_sort(v, v + 3, [](const V& a, const V& b) { return a.y < b.y; });
    const V top = v[0], mid = v[1], bottom = v[2];
    // Change of x per row in 16.16 fixed point, widened to 64 bits so the shift can't overflow. A
    // level edge gets 0, which is never used because no row falls between its ends.
    auto step = [](const V& a, const V& b) {
        return b.y == a.y ? 0 : int((int64_t(b.x - a.x) << 16) / (b.y - a.y));
    };
    const int longStep = step(top, bottom), upperStep = step(top, mid),
              lowerStep = step(mid, bottom);
    unsigned char* pixels = Lock();
    if (pixels == nullptr)
        return;
    // Each row spans from the long edge, top to bottom, to whichever short edge covers it. With
    // (0,0), (10,5) and (0,10), row 3 has a = 0 and b = 6 and fills columns 0 to 6, both included.
    // The bottom row is left out, so a triangle without height draws nothing.
    for (int y = top.y; y < bottom.y; ++y) {
        if (y < 0 || y >= _nHeight)
            continue;
        const int64_t a = (int64_t(top.x) << 16) + int64_t(y - top.y) * longStep;
        const int64_t b = y < mid.y ? (int64_t(top.x) << 16) + int64_t(y - top.y) * upperStep
                                    : (int64_t(mid.x) << 16) + int64_t(y - mid.y) * lowerStep;
        const int left = int(std::min(a, b) >> 16), right = int(std::max(a, b) >> 16);
        if (left < 0 || left >= _nWidth)
            continue;
        // Rows are addressed by the image's own width: the span stops at its right edge.
        const int last = std::min(right, _nWidth - 1);
        std::memset(pixels + size_t(y) * size_t(_nPitch) + size_t(left), index,
                    size_t(last - left + 1));
    }
    Unlock();
}

void CImage::SetupGouraudLine(ScanlineData* table, CPoint a, CPoint b, int ia, int ib)
{
    if ((a.x < 0 && b.x < 0) || (a.x > _nWidth && b.x > _nWidth) || (a.y < 0 && b.y < 0) ||
        (a.y > _nHeight && b.y > _nHeight))
        return;
    // A level edge has one row and stores its first point, so the order of a and b matters here.
    if (a.y == b.y) {
        if (a.y >= 0 && a.y < kScanlineRows)
            table[a.y] = {a.x << 16, ia << 16};
        return;
    }
    // The rows are walked downward, and each intensity must travel with its point.
    if (a.y > b.y) {
        std::swap(a, b);
        std::swap(ia, ib);
    }
    const int dy = b.y - a.y;
    // From (0,0) to (10,4) the step is 2.5 columns, stored as 163840, and row 3 holds 7.5.
    const int xStep = int((int64_t(b.x - a.x) * 65536) / dy);
    const int iStep = int((int64_t(ib - ia) * 65536) / dy);
    int x = a.x << 16, intensity = ia << 16;
    for (int y = a.y; y < b.y; ++y) {
        if (y >= 0 && y < kScanlineRows)
            table[y] = {x, intensity};
        x += xStep;
        intensity += iStep;
    }
    // The last row takes the end point itself, free of the rounding gathered by the steps.
    if (b.y >= 0 && b.y < kScanlineRows)
        table[b.y] = {b.x << 16, ib << 16};
}

void CImage::FillScanlineBuffer(int top, int bottom, unsigned short* ramp)
{
    Pixels16 px(this);
    if (!px)
        return;
    for (int y = top; y <= bottom; ++y) {
        const int left = _Left[y].x >> 16, right = _Right[y].x >> 16;
        // An empty or reversed row is skipped, which also keeps the division by span away from
        // zero.
        if (left >= right)
            continue;
        const int span = right - left;
        // Columns 10 to 14 with intensities 0 to 8 step by 2 and read ramp entries 0, 2, 4 and 6.
        // The ramp must reach as far as the largest intensity passed in.
        const int step = (_Right[y].intensity - _Left[y].intensity) / span;
        int intensity = _Left[y].intensity;
        for (int x = left; x < right; ++x, intensity += step) {
            if (x >= 0 && x < _nWidth)
                px.at(x, y) = ramp[std::max(intensity, 0) >> 16];
        }
    }
}

void CImage::ShadowScanlineBuffer(int top, int bottom)
{
    Pixels16 px(this);
    if (!px)
        return;
    // Same halving as in HalfIntensity, one pixel at a time.
    const uint16_t half = _RGBFormat == 0 ? 0x7BEF : 0x3DEF;
    for (int y = top; y <= bottom; ++y) {
        const int left = std::max(_Left[y].x >> 16, 0),
                  right = std::min(_Right[y].x >> 16, _nWidth);
        for (int x = left; x < right; ++x)
            px.at(x, y) = uint16_t((px.at(x, y) >> 1) & half);
    }
}

void CImage::DrawGouraudTriangle(CPoint& p1, CPoint& p2, CPoint& p3, int i1, int i2, int i3,
                                 unsigned short* ramp, CPoint offset)
{
    // The edge tables have one entry per row, so a taller image can't be drawn into.
    if (_nHeight > kScanlineRows || _nWidth < 1 || _nHeight < 1 || _nBytesPerPixel != 2)
        return;
    CPoint v[3] = {p1, p2, p3};
    const int in[3] = {i1, i2, i3};
    for (CPoint& p : v) {
        p.x = Clamp(p.x + offset.x, 0, _nWidth - 1);
        p.y = Clamp(p.y + offset.y, 0, _nHeight - 1);
    }
    const int minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    const int minX = std::min({v[0].x, v[1].x, v[2].x}), maxX = std::max({v[0].x, v[1].x, v[2].x});
    // After the clamping, a triangle wholly left of or above the image has collapsed into column 0
    // or row 0 and leaves here.
    if (maxY <= 0 || minY >= _nHeight || maxX <= 0 || minX >= _nWidth)
        return;
    // Starts at the topmost point, the leftmost one on a tie, and keeps the given order around the
    // triangle.
    int t = 0;
    for (int k = 1; k < 3; ++k) {
        if (v[k].y < v[t].y || (v[k].y == v[t].y && v[k].x < v[t].x))
            t = k;
    }
    const int a = t, b = (t + 1) % 3, c = (t + 2) % 3;
    SetupGouraudLine(_Left, v[a], v[b], in[a], in[b]);
    // The middle edge continues the left side when b lies above c, otherwise it belongs to the
    // right. Both tables thus get an entry for each row from minY to maxY. Points given in the
    // opposite order put left beyond right, and nothing is drawn.
    SetupGouraudLine(v[b].y < v[c].y ? _Left : _Right, v[b], v[c], in[b], in[c]);
    // Comes last so that its x wins on a row shared with a level bottom edge, where the call
    // before stored b instead of c.
    SetupGouraudLine(_Right, v[c], v[a], in[c], in[a]);
    // An offset makes this the shadow pass, which darkens what is there and ignores ramp and
    // intensities.
    if (offset.x != 0 || offset.y != 0)
        ShadowScanlineBuffer(minY, maxY);
    else if (ramp != nullptr) {
        FillScanlineBuffer(minY, maxY, ramp);
    }
}
