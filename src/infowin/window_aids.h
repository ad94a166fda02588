#pragma once

// What the province, state, population and research windows share: fonts, colours, texts,
// look-ups by number and list aids.

#include "country/country.h"
#include "engine/text_format.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <cstdint>
#include <initializer_list>

namespace window_aids {

inline constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
inline constexpr const char* kBig36 = "gfx\\fonts\\Quenterre36.bmp";
inline constexpr const char* kBig30 = "gfx\\fonts\\Quenterre30.bmp";
inline constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";

// Without the font table (a game loaded with no screen) the built-in font stands in.
inline CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

inline const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

inline unsigned short Label()
{
    return CVideo::TrueToHigh(116, 101, 94);
}
inline unsigned short Brown()
{
    return CVideo::TrueToHigh(116, 101, 94);
}

inline unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}
inline constexpr unsigned short kBlack = 0;

inline CQZCountry* Live(int number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

inline CProvince* ProvinceOf(int number)
{
    return number > 0 ? CProvince::GetProvince(number) : nullptr;
}

// A text table's format filled with the values, into the buffer.
template <size_t N>
char* Fill(char (&buffer)[N], const char* key, std::initializer_list<FormatArg> args)
{
    FormatText(buffer, Text(key), args);
    return buffer;
}

// A rule in the label colour.
inline void Rule(int x1, int y1, int x2, int y2)
{
    if (CVideo::pBackBuffer == nullptr)
        return;
    CVideo::pBackBuffer->_nPenColor = Label();
    CVideo::pBackBuffer->DrawLine16(CPoint(x1, y1), CPoint(x2, y2));
}

// The country's small flag into the sprite, read again only when the country changes.
inline void LoadFlag(CSprite& sprite, int& loadedFor, int country)
{
    if (country == loadedFor)
        return;
    loadedFor = country;
    sprite.SetBitmap(CQZCountry::GetFlagName(country));
    sprite.SetTotalFrames(25);
    sprite.SetLocalPalette(CPalette::FindPalette("flag palette.bmp"));
}

// A 0xRRGGBB colour on this machine's screen.
inline unsigned short FromRgb(uint32_t rgb)
{
    return CVideo::TrueToHigh(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// A line of the pen colour into the back buffer.
inline void Line(int x1, int y1, int x2, int y2, unsigned short colour)
{
    if (CVideo::pBackBuffer == nullptr)
        return;
    CVideo::pBackBuffer->_nPenColor = colour;
    CVideo::pBackBuffer->DrawLine16(CPoint(x1, y1), CPoint(x2, y2));
}

// The shown row of a list under a point; null for none.
inline CNewListBoxEntry* RowAt(CNewListBox& list, int x, int y)
{
    if (!list.Within(x, y))
        return nullptr;
    int top = list.GetY();
    for (auto it = list.GetFirstVisible(); it && top < list.GetY() + list.GetHeight(); ++it) {
        CNewListBoxEntry* entry = *it;
        const int height = entry->GetHeight();
        if (y >= top && y < top + height)
            return entry;
        top += height;
    }
    return nullptr;
}

// Deletes every row of a list and scrolls it to the start.
inline void ClearList(CNewListBox& list)
{
    while (!list.IsEmpty()) {
        CNewListBoxEntry* entry = *list.Head();
        list.RemoveHead();
        delete entry;
    }
    list._pSelected = nullptr;
    list.ResetPos();
}

} // namespace window_aids
