#include "frontend/front_end_page_seam.h"

#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/new_text.h"
#include "ui/video.h"

#include <cstdint>

void CFrontEndPageBase::DrawTextOnButton(const char* key, CQZBtn* button, CFont* font)
{
    if (button == nullptr || button->_pImage == nullptr)
        return;
    if (font == nullptr || font == reinterpret_cast<CFont*>(intptr_t(-1)))
        font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
    if (font == nullptr)
        return;
    CImage* strip = button->_pImage;
    const int w = strip->GetWidth() / 4;
    const int y = (strip->GetHeight() - font->GetCellHeight()) / 2;
    const char* text = TextStrings.GetString(key);
    const uint16_t colours[4] = {
        CVideo::TrueToHigh(255, 255, 255), CVideo::TrueToHigh(208, 232, 248),
        CVideo::TrueToHigh(208, 232, 248), CVideo::TrueToHigh(128, 128, 128)};
    for (int k = 0; k < 4; ++k)
        font->PrintDropCenter(text, w / 2 + k * w, y, strip, colours[k]);
}
