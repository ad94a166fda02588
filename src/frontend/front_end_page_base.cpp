/*
 * Gives the front-end pages their common ground: an owned background picture, a short count of
 * swallowed events and the labelling of four-frame buttons. A derived page calls Update first and
 * goes on only when the answer is kNotHandled, and calls Draw first so that its own parts land on
 * top of the background.
 */
#include "frontend/front_end_page_base.h"

#include "app/start_up.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/video.h"

#include <cstdint>

CFrontEndPageBase::CFrontEndPageBase(const char* background)
{
    if (background != nullptr)
        LoadBackground(background);
}

CFrontEndPageBase::~CFrontEndPageBase()
{
    delete _pBackground;
}

void CFrontEndPageBase::LoadBackground(const char* file)
{
    // The page owns its background; deleting null is harmless, so this also serves a page built
    // without one.
    delete _pBackground;
    _pBackground = new CImage(file, 1);
}

const char* CFrontEndPageBase::StartPictureName()
{
    switch (gFrontBack) {
    case 1:
        return "GFX\\interface\\frontend\\bg_start1.bmp";
    case 2:
        return "GFX\\interface\\frontend\\bg_start2.bmp";
    default:
        return "GFX\\interface\\frontend\\bg_start.bmp";
    }
}

CQZReturnType CFrontEndPageBase::Update(CQZEvent*)
{
    // With the starting count of 5, the first five events are answered as handled and the sixth is
    // the first to reach the derived page.
    if (_nSettling > 0) {
        --_nSettling;
        return kHandled;
    }
    return kNotHandled;
}

int CFrontEndPageBase::Draw(CQZDrawType)
{
    if (_pBackground != nullptr && CVideo::pBackBuffer != nullptr)
        _pBackground->Draw(0, 0, CRect(0, 0, 1024, 768), nullptr, CVideo::pBackBuffer, nullptr);
    return 0;
}

void CFrontEndPageBase::DrawTextOnButton(const char* key, CQZBtn* button, CFont* font)
{
    if (button == nullptr || button->_pImage == nullptr)
        return;
    if (font == nullptr || font == reinterpret_cast<CFont*>(intptr_t(-1)))
        font = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
    if (font == nullptr)
        return;
    CImage* strip = button->_pImage;
    // The four frames lie side by side in one strip. A strip 400 pixels wide has frames of 100, so
    // the text is centred at x 50, 150, 250 and 350, one colour per frame.
    const int w = strip->GetWidth() / 4;
    const int y = (strip->GetHeight() - font->GetCellHeight()) / 2;
    const char* text = TextStrings.GetString(key);
    const uint16_t colours[4] = {
        CVideo::TrueToHigh(255, 255, 255), CVideo::TrueToHigh(208, 232, 248),
        CVideo::TrueToHigh(208, 232, 248), CVideo::TrueToHigh(128, 128, 128)};
    for (int k = 0; k < 4; ++k)
        font->PrintDropCenter(text, w / 2 + k * w, y, strip, colours[k]);
}
