#pragma once

#include "country/country.h"
#include "engine/date.h"
#include "engine/point.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "events/event.h"
#include "events/input_event.h"
#include "military/development.h"
#include "military/division.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/video.h"
#include "world/province.h"

#include <cstdio>
#include <initializer_list>
#include <string>

// The small aids the forces windows share.
namespace forces {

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
    char line[2048];
    FormatText(line, format, args);
    return line;
}

inline unsigned short Rule()
{
    return CVideo::TrueToHigh(116, 101, 94);
}

inline unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}

inline void Line(int x0, int x1, int y, unsigned short colour)
{
    if (CVideo::pBackBuffer == nullptr)
        return;
    CVideo::pBackBuffer->_nPenColor = colour;
    CVideo::pBackBuffer->DrawLine16(CPoint(x0, y), CPoint(x1, y));
}

inline void Print(const char* font, const std::string& text, int x, int y, unsigned short colour)
{
    Font(font)->Print(text.c_str(), x, y, CVideo::pBackBuffer, colour);
}

inline std::string DateText(const CDate& date)
{
    char text[128];
    ConvertToLocaleDate(text, date);
    return text;
}

inline const char* ProvinceName(int number)
{
    const CProvince* province = CProvince::GetProvince(number);
    return province != nullptr ? province->GetName() : "";
}

inline CPoint PointOf(CQZEvent* event)
{
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    return CPoint(record->x, record->y);
}

// Copies into a static buffer the windows hand out as their tooltip.
inline char* Give(const std::string& text)
{
    static char buffer[4096];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    return buffer;
}

// A button's click: the flag is its own, cleared before the offer.
template <class Button>
inline bool Fired(Button* button)
{
    return button->_bPressed && !button->_bDisabled;
}

// The legality test may fill in a missing home province or clear a location: what the player
// only looks at on one machine must change nothing the others do not see.
inline bool LegalPlace(CQZCountry& country, CDevelopment* development, int province)
{
    if (development == nullptr)
        return false;
    const int32_t home = development->_nLocation;
    const bool legal = country.IsLegalDeployment(development, province);
    development->_nLocation = home;
    return legal;
}

inline bool LegalPlace(CQZCountry& country, CDivision* division, int province)
{
    if (division == nullptr)
        return false;
    const int32_t home = division->_nHome;
    const int32_t location = division->_nLocation;
    const bool legal = country.IsLegalDeployment(division, province);
    division->_nHome = home;
    division->_nLocation = location;
    return legal;
}

} // namespace forces
