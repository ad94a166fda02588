/*
 * Draws rectangular outlines with an optional caption set into the top edge, straight into the
 * picture a sprite or button owns. The constructors do the whole job: they size the picture, pick
 * colours and pass on to the painting code, so nothing is redrawn later. Plain frames go through
 * Paint, which clears, outlines and then may fill; the button instead calls DrawFrameOutline four
 * times to lay its looks side by side in one strip.
 */
#include "ui/frame.h"

#include "ui/font.h"
#include "ui/image.h"

#include <algorithm>

namespace {

// With a caption the top edge drops to this row, so text printed from row 0 straddles the line
// instead of sitting under it.
constexpr int kCaptionRow = 6;
constexpr int kCaptionX = 5;

// Falls back to SmallFont when there is no registry yet or the file is not in it, so callers
// always get a font to print with.
CFont* CaptionFont()
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
    return font != nullptr ? font : &SmallFont;
}

unsigned short FrameColour()
{
    return CVideo::TrueToHigh(116, 101, 94);
}

unsigned short FillColour()
{
    return CVideo::TrueToHigh(168, 148, 137);
}

// The pen colour is state of the image and stays set after the call.
void Line(CImage* image, unsigned short colour, int x1, int y1, int x2, int y2)
{
    image->_nPenColor = colour;
    image->DrawLine16(CPoint(x1, y1), CPoint(x2, y2));
}

// The outline and caption of a frame sprite, flood-filled from the centre unless the fill is
// the key colour.
void Paint(CSprite* sprite, int width, int height, const char* caption, unsigned short line,
           bool fill, unsigned short fillColour)
{
    CImage* image = sprite->_pImage;
    // The constructors raise the picture to at least 1 by 1 but hand the asked size on, so a zero
    // or negative size ends here.
    if (image == nullptr || width <= 0 || height <= 0)
        return;
    // The order matters: clearing sets the key colour everywhere, and the outline must stand
    // before the flood fill, which it bounds.
    image->Clear();
    DrawFrameOutline(image, 0, width, height, caption, line, line, line);
    if (fill)
        image->FloodFill(width / 2, height / 2, fillColour);
    // Without this flag PixelCopy would move whole rows, key colour included, and the unfilled
    // inside would show.
    image->_bHasTransparency = true;
}

} // namespace

void DrawFrameOutline(CImage* image, int x0, int width, int height, const char* caption,
                      unsigned short light, unsigned short dark, unsigned short captionColour)
{
    // Last column and row belonging to the frame: x0 160 with width 80 gives 239, so the next
    // frame of a strip can start at 240.
    const int r = x0 + width - 1, b = height - 1;
    if (caption == nullptr || *caption == '\0') {
        Line(image, light, x0, 0, r, 0);
        Line(image, light, x0, 0, x0, b);
        Line(image, dark, r, 0, r, b);
        Line(image, dark, x0, b, r, b);
        return;
    }
    CFont* font = CaptionFont();
    Line(image, dark, r, kCaptionRow, r, b);
    Line(image, dark, x0, b, r, b);
    Line(image, light, x0, kCaptionRow, x0, b);
    font->Print(caption, x0 + kCaptionX, 0, image, captionColour);
    // First column after the text. For x0 0 and a caption 40 wide the left piece covers 0 to 4,
    // the text starts at 5 and the right piece begins at 45. A caption reaching past the right
    // edge gets no right piece.
    const int gapEnd = x0 + font->Length(caption) + kCaptionX;
    Line(image, light, x0, kCaptionRow, x0 + kCaptionX - 1, kCaptionRow);
    if (gapEnd <= r)
        Line(image, light, gapEnd, kCaptionRow, r, kCaptionRow);
}

CQZFrame::CQZFrame(int width, int height, const char* caption)
    : CSprite(std::max(width, 1), std::max(height, 1), 16)
{
    Paint(this, width, height, caption, FrameColour(), false, 0);
}

CQZBlackFrame::CQZBlackFrame(int width, int height, const char* caption)
    : CSprite(std::max(width, 1), std::max(height, 1), 16)
{
    Paint(this, width, height, caption, TrueToHigh(0, 0, 0), true, FillColour());
}

CQZSolidFrame::CQZSolidFrame(int width, int height, const char* caption, int lineColour,
                             int fillColour)
    : CSprite(std::max(width, 1), std::max(height, 1), 16)
{
    // The parameters are int so that -1 stays apart from the 16-bit colours: 65535 is taken as a
    // colour.
    const unsigned short line = lineColour == -1 ? FrameColour() : uint16_t(lineColour);
    const unsigned short fill = fillColour == -1 ? FillColour() : uint16_t(fillColour);
    Paint(this, width, height, caption, line, true, fill);
}

CQZClickableFrame::CQZClickableFrame(int width, int height, const char* caption)
    : CQZBtn(4 * std::max(width, 1), std::max(height, 1), 16)
{
    const unsigned short light = TrueToHigh(225, 210, 200), mid = TrueToHigh(200, 185, 178),
                         dark = TrueToHigh(116, 101, 94), black = TrueToHigh(0, 0, 0);
    struct Look {
        unsigned short topLeft, bottomRight, caption;
    };
    // One entry per button frame, in strip order. The third swaps the edge colours of the first,
    // which turns a raised look into a sunken one.
    const Look looks[4] = {
        {mid, dark, dark}, {light, black, dark}, {dark, mid, dark}, {dark, dark, black}};
    if (_pImage != nullptr) {
        _pImage->Clear();
        // Frames start at multiples of the width: 0, 80, 160 and 240 for a width of 80.
        for (int frame = 0; frame < 4; ++frame)
            DrawFrameOutline(_pImage, frame * width, width, height, caption, looks[frame].topLeft,
                             looks[frame].bottomRight, looks[frame].caption);
        _pImage->_bHasTransparency = true;
    }
    SetTotalFrames(4);
    _bRectangleHit = true;
}
