#pragma once

#include "engine/text_format.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/video.h"

#include <initializer_list>
#include <string>

// What the nation's windows share for their texts: the fonts, the text table and the colours.
namespace nation_text {

inline constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
inline constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
inline constexpr const char* kLarge = "gfx\\fonts\\Quenterre30.bmp";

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

inline std::string Formatted(const char* format, std::initializer_list<FormatArg> args)
{
    char line[1024];
    FormatText(line, format, args);
    return line;
}

inline unsigned short Label()
{
    return CVideo::TrueToHigh(116, 101, 94);
}

inline unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}

inline unsigned short Black()
{
    return 0;
}

} // namespace nation_text
