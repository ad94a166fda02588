/*
 * Makes 16-bit pixel colours for cultures and workforce types.
 */
#include "mapscreen/pop_colors.h"

#include "ui/video.h"
#include "world/workforce.h"

namespace {

// The screen's format: 5-5-5 when the video layer says so, else 5-6-5.
bool ScreenIs565()
{
    return CVideo::_RGBFormat != 1;
}

} // namespace

// Packs three parts of the number into the pixel. For culture 10 in 5-6-5 they are 4 << 11, 2 << 8
// and 1, giving 8705; in 5-5-5 the result is 4353.
uint16_t CPopColors::GetCultureColor(int c)
{
    const int high = ScreenIs565() ? 11 : 10;
    const int middle = ScreenIs565() ? 8 : 7;
    return static_cast<uint16_t>((((c + 8) % 14) << high) + ((c % 4) << middle) + c / 8);
}

uint16_t CPopColors::GetWorkforceColor(int type)
{
    int r = 0, g = 0, b = 0;
    CQZWorkforce::GetRGB(type, r, g, b);
    return CVideo::TrueToHigh(r, g, b);
}
