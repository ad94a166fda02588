/*
 * Draws the small price pictures and their amounts for the price row, and remembers the icon
 * widths that the row is laid out with. The sprites belong to gpPlayer, so without a player Draw
 * does nothing.
 */
#include "mapscreen/price_icons.h"

#include "engine/reset.h"
#include "mapscreen/player.h"
#include "ui/font.h"
#include "ui/video.h"

namespace {

// Indexed by Icon, so the size must grow with that enum.
int gWidths[5] = {};

// After a reset the widths are 0 until SetWidth is called again.
const CResetRegistration kResetPriceIcons(ResetStage::kValues, "price icons", [] {
    for (int& width : gWidths)
        width = 0;
});

} // namespace

int CPriceIcons::GetWidth(Icon icon)
{
    return gWidths[icon];
}

void CPriceIcons::SetWidth(Icon icon, int width)
{
    gWidths[icon] = width;
}

void CPriceIcons::Draw(Icon icon, int frame, int x, int y)
{
    if (gpPlayer == nullptr)
        return;
    CSprite* picture = nullptr;
    switch (icon) {
    case kGoods:
        picture = gpPlayer->_pSmallResources;
        break;
    case kSeparator:
        picture = gpPlayer->_pSmallPictures[0];
        break;
    case kCash:
        picture = gpPlayer->_pSmallPictures[2];
        break;
    case kLeadership:
        picture = gpPlayer->_pSmallPictures[3];
        break;
    case kManpower:
        picture = gpPlayer->_pSmallPictures[4];
        break;
    }
    // Null when the art is absent or the icon has no case above.
    if (picture == nullptr)
        return;
    // The goods strip is one shared sprite, so its frame is chosen anew for each drawing.
    if (icon == kGoods)
        picture->SetFrame(frame);
    picture->MoveTo(x, y);
    picture->Draw(0);
}

void CPriceIcons::Print(const char* text, int x, int y, int width, bool red)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
    if (font == nullptr || text == nullptr || CVideo::pBackBuffer == nullptr)
        return;
    const unsigned short colour = red ? CVideo::TrueToHigh(255, 0, 0) : 0;
    // With x 100 and width 35 the text is centred on 117; a width of 0 or less starts it at x.
    if (width > 0)
        font->PrintCenter(text, x + width / 2, y, CVideo::pBackBuffer, colour);
    else
        font->Print(text, x, y, CVideo::pBackBuffer, colour);
}
