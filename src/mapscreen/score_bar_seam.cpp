/*
 * Paints a left-to-right colour ramp into the locked 16-bit back buffer. The shown value only
 * decides whether the bar appears, while its length comes from the other value.
 */
#include "mapscreen/score_bar_seam.h"

#include "ui/image.h"
#include "ui/video.h"

#include <algorithm>

CScoreBar::CScoreBar(unsigned maximum, unsigned width, int red, int green, int blue)
    : _nMaximum(maximum), _nWidth(width), _nRed(red), _nGreen(green), _nBlue(blue)
{
}

void CScoreBar::Draw()
{
    CImage* back = CVideo::pBackBuffer;
    if (_nShownValue <= 0 || back == nullptr || _nMaximum == 0)
        return;
    // The 64-bit product cannot overflow; value 50 of 200 at width 120 gives 30 columns.
    const int columns = static_cast<int>(static_cast<long long>(_nValue) * _nWidth / _nMaximum);
    uint8_t* pixels = back->Lock();
    if (pixels == nullptr)
        return;
    for (int i = 0; i < columns; ++i) {
        const int x = _Position.x + i;
        if (x < 0 || x >= back->GetWidth())
            continue;
        // The ramp divides by the full width, so a half-filled bar ends near half brightness.
        const int w = static_cast<int>(_nWidth);
        const uint16_t colour = CVideo::TrueToHigh(_nRed * i / w, _nGreen * i / w, _nBlue * i / w);
        for (int row = 0; row <= _nBarHeight; ++row) {
            const int y = _Position.y + row;
            if (y >= 0 && y < back->GetHeight())
                reinterpret_cast<uint16_t*>(pixels + static_cast<size_t>(y) * back->_nPitch)[x] =
                    colour;
        }
    }
    back->Unlock();
}
