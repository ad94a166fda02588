/*
 * Paints the small 8-bit strength bars, with colours held as palette indices that all bars share.
 * The palette has to be set before InitColors runs and before a bar is constructed, because the
 * constructor attaches it and fills the image with its nearest black. Both ReDraw calls only
 * choose an index; DrawBar then rewrites the inner rows and leaves the black frame alone.
 */
#include "mapscreen/status_bar.h"

#include "country/country.h"
#include "engine/reset.h"
#include "ui/image.h"
#include "ui/palette.h"

#include <algorithm>
#include <cstring>
#include <iterator>

CPalette* CQZStatusBar::_pPalette = nullptr;
unsigned char CQZStatusBar::DefaultColorIndex[kStatusBarColors] = {};
unsigned char CQZStatusBar::CountryColorIndex[kStatusBarCountries] = {};

namespace {

// The palette is one of the palettes' list, which a reset deletes.
const CResetRegistration kResetColors(ResetStage::kValues, "status bar colours", [] {
    CQZStatusBar::_pPalette = nullptr;
    std::fill(std::begin(CQZStatusBar::DefaultColorIndex),
              std::end(CQZStatusBar::DefaultColorIndex), 0);
    std::fill(std::begin(CQZStatusBar::CountryColorIndex),
              std::end(CQZStatusBar::CountryColorIndex), 0);
});

constexpr int kWidth = 44;
constexpr int kHeight = 7;
constexpr unsigned char kEmpty = 255;

constexpr struct {
    int r, g, b;
} kBarColors[kStatusBarColors] = {
    {0, 255, 0}, {128, 255, 0}, {255, 255, 0}, {255, 160, 0}, {255, 0, 0}};

// Index 0 stands in while no palette is set, so callers need no check of their own.
unsigned char Closest(int r, int g, int b)
{
    return CQZStatusBar::_pPalette != nullptr
               ? static_cast<unsigned char>(CQZStatusBar::_pPalette->FindClosestColor(r, g, b))
               : 0;
}

} // namespace

void CQZStatusBar::InitColors()
{
    for (int i = 0; i < kStatusBarColors; ++i)
        DefaultColorIndex[i] = Closest(kBarColors[i].r, kBarColors[i].g, kBarColors[i].b);
    for (int n = 0; n < kStatusBarCountries; ++n) {
        // Red sits in the lowest byte, so 0x0000FF is pure red.
        const uint32_t colour = CQZCountry::GetCountryColor(n);
        CountryColorIndex[n] =
            Closest(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    }
}

CQZStatusBar::CQZStatusBar() : CSpriteWorld(kWidth, kHeight, 8)
{
    SetLocalPalette(_pPalette);
    if (_pImage != nullptr)
        _pImage->Fill8Bit(Closest(0, 0, 0));
    _bRectangleHit = true;
}

void CQZStatusBar::ReDraw(int value, StatusBarColor colour)
{
    DrawBar(value, DefaultColorIndex[std::clamp<int>(colour, 0, kStatusBarColors - 1)]);
}

void CQZStatusBar::ReDraw(int value, int32_t country)
{
    // A number outside the table gets black instead of a read past its end.
    DrawBar(value, country >= 0 && country < kStatusBarCountries ? CountryColorIndex[country]
                                                                 : Closest(0, 0, 0));
}

void CQZStatusBar::DrawBar(int value, unsigned char index)
{
    if (_pImage == nullptr)
        return;
    unsigned char* pixels = _pImage->Lock();
    if (pixels == nullptr)
        return;
    const int width = _pImage->GetWidth();
    value = std::clamp(value, 0, 100);
    // At width 44 there are 40 inner columns: value 50 fills 20, and value 0 still fills the
    // minimum of 2.
    const int length = std::max(value * (width - 4) / 100, 2);
    for (int row = 2; row <= 4; ++row) {
        unsigned char* line = pixels + static_cast<size_t>(row) * _pImage->_nPitch;
        // Columns past the filled length are overwritten too, so a shrinking bar leaves no old
        // colour behind.
        for (int x = 2; x <= width - 3; ++x)
            line[x] = x < 2 + length ? index : kEmpty;
    }
    _pImage->Unlock();
}
