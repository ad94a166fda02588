/*
 * Draws what the report's pages share, a centred title and page number, and gives them helpers for
 * bounded text copies, fonts, palettes and text lookup.
 */
#include "report/report_page.h"

#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/palette.h"
#include "ui/sprite.h"

#include <cstdio>
#include <cstring>

void CopyEYRText(char* to, const char* from, int size)
{
    if (size <= 0)
        return;
    if (from == nullptr)
        from = "";
    // strnlen stops at the limit, so a source without a terminator in its first size - 1 bytes is
    // cut, not read further.
    const size_t length = strnlen(from, static_cast<size_t>(size - 1));
    std::memcpy(to, from, length);
    to[length] = '\0';
}

CFont* EYRFont(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

void UseEYRPalette(CSprite* sprite)
{
    if (sprite != nullptr)
        sprite->SetLocalPalette(CPalette::FindPalette("pol.bmp"));
}

const char* EYRText(const char* key)
{
    return TextStrings.GetString(key);
}

CQZPage::CQZPage(const char* title) : CDrawable("page")
{
    CopyEYRText(_szTitle, title);
}

int CQZPage::Draw(CQZDrawType)
{
    CFont* font = EYRFont("gfx\\fonts\\Quenterre36.bmp");
    if (font == nullptr || pBackBuffer == nullptr)
        return 0;
    font->PrintCenter(_szTitle, 512, 22, pBackBuffer, TrueToHigh(255, 255, 255));
    char number[16];
    // _nPageID counts from 0, so the page with ID 8 prints 9.
    std::snprintf(number, sizeof number, "%d", _nPageID + 1);
    font->PrintCenter(number, 512, 707, pBackBuffer, 0xFFFF);
    return 0;
}
