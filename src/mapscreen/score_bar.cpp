/*
 * Paints a horizontal bar into a 16-bit back buffer: a border with a dimmed inside, a coloured
 * fill and a centred number, each over the one before. The fill and the border lines write pixels
 * directly between Lock and Unlock, and every such write goes through the clipping of PixelAt. A
 * target whose pixels are not two bytes is left untouched.
 */
#include "mapscreen/score_bar.h"

#include "engine/rect.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The back buffer's pixel, or null outside it: every part of the bar is clipped to it.
uint16_t* PixelAt(CImage& target, uint8_t* pixels, int x, int y)
{
    if (x < 0 || y < 0 || x >= target.GetWidth() || y >= target.GetHeight())
        return nullptr;
    // The pitch counts bytes, so the row is found on the byte pointer before the cast; x then
    // counts 16-bit pixels.
    return reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(y) * target._nPitch) + x;
}

// A horizontal or vertical line, both ends included.
void StraightLine(CImage& target, uint8_t* pixels, int x1, int y1, int x2, int y2, uint16_t colour)
{
    // The ends may come in either order, as they do for the border's bottom and left lines;
    // unsorted, the loops would draw nothing.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (uint16_t* pixel = PixelAt(target, pixels, x, y))
                *pixel = colour;
}

} // namespace

CScoreBar::CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue)
    : _pTarget(pBackBuffer), _nMaximum(maximum), _nWidth(width), _nRed(red), _nGreen(green),
      _nBlue(blue), _nDark(TrueToHigh(65, 65, 65)), _nLight(TrueToHigh(172, 172, 172))
{
}

int CScoreBar::Draw(CQZDrawType)
{
    if (_pTarget == nullptr || _pTarget->_nBytesPerPixel != 2)
        return 0;
    if (_bBorder)
        DrawBorder();
    const int percent = std::clamp(_nPercent, 0, 100);
    // The colours divide by the width: a bar without one has only its border and number.
    if (_nValue > 0 && _nMaximum != 0 && percent != 0 && _nWidth != 0) {
        if (uint8_t* pixels = _pTarget->Lock()) {
            // The position is 16.16 fixed point and runs over the full width while the columns
            // advance by one. At 50 percent the step is 2.0, so a width of 100 fills columns 0 to
            // 50, and the last one still has the full colour.
            const auto step = static_cast<uint64_t>(100.0 / percent * 65536);
            const uint64_t width = _nWidth;
            uint64_t position = 0;
            for (int column = 0; (position >> 16) <= width; position += step, ++column) {
                // Each channel rises from 0 along the bar: red 200 at position 50 of 100 gives 200
                // * 50 / 100 = 100. The 64-bit position keeps the product from overflowing before
                // the shift.
                const auto r = static_cast<unsigned>(((position * unsigned(_nRed)) >> 16) / width);
                const auto g =
                    static_cast<unsigned>(((position * unsigned(_nGreen)) >> 16) / width);
                const auto b = static_cast<unsigned>(((position * unsigned(_nBlue)) >> 16) / width);
                const uint16_t colour = TrueToHigh(int(r), int(g), int(b));
                const int x = _nX + column;
                // Later columns lie further right, so the fill can end here. Columns left of the
                // image are only skipped, since later ones may still be in view.
                if (x >= _pTarget->GetWidth())
                    break;
                for (int y = _nY; y <= _nY + _nHeight; ++y)
                    if (uint16_t* pixel = PixelAt(*_pTarget, pixels, x, y))
                        *pixel = colour;
            }
            _pTarget->Unlock();
        }
    }
    // The number is the value itself, not the percentage, and it is printed even when a zero or
    // negative value leaves the bar without a fill.
    if (_bNumber && gpFontDB != nullptr) {
        if (CFont* font = gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp")) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", _nValue);
            font->PrintDropCenter(text, _nX + int(_nWidth) / 2, _nY + 1, _pTarget, 0xffff);
        }
    }
    return 0;
}

void CScoreBar::DrawBorder()
{
    if (_pTarget == nullptr || _pTarget->_nBytesPerPixel != 2)
        return;
    const int x = _nX, y = _nY, w = int(_nWidth), h = _nHeight;
    CRect inside(x, y, x + w, y + h);
    _pTarget->HalfIntensity(&inside);
    uint8_t* pixels = _pTarget->Lock();
    if (pixels == nullptr)
        return;
    // The fill covers x to x + w and y to y + h, both ends included, so these lines start one
    // pixel outside it and reach two pixels out. A light and a dark line pair up on each side.
    const struct {
        bool light;
        int x1, y1, x2, y2;
    } lines[] = {
        {true, x - 2, y - 2, x + w + 1, y - 2},
        {false, x - 1, y - 1, x + w, y - 1},
        {true, x + w + 1, y - 2, x + w + 1, y + h + 1},
        {false, x + w + 2, y - 2, x + w + 2, y + h + 2},
        {true, x + w + 1, y + h + 1, x, y + h + 1},
        {false, x + w + 2, y + h + 2, x - 1, y + h + 2},
        {true, x - 2, y + h + 2, x - 2, y - 2},
        {false, x - 1, y + h + 2, x - 1, y - 1},
    };
    for (const auto& line : lines)
        StraightLine(*_pTarget, pixels, line.x1, line.y1, line.x2, line.y2,
                     line.light ? _nLight : _nDark);
    _pTarget->Unlock();
}
