#pragma once

// What the windows that compose proposals (alliance, colony stop, negotiations, peace, vassal)
// share: fonts with a stand-in, live countries by number, texts, event points and presses.

#include "country/country.h"
#include "events/input_event.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"

namespace proposal {

inline constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
inline constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
inline constexpr const char* kBig = "gfx\\fonts\\Quenterre30.bmp";
inline constexpr int kShieldFrames = 4;

// Without the font table (a game loaded with no screen) the built-in font stands in.
inline CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

inline CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

inline const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

inline CPoint PointOf(CQZEvent* event)
{
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    return CPoint(record->x, record->y);
}

inline bool IsLeftRelease(CQZEvent* event)
{
    return event != nullptr && event->GetType() == CQZEVT_MOUSELBUP;
}

// Gives the button the event; `fired` tells whether it was pressed by it.
inline CQZReturnType Press(CQZBtn* button, CQZEvent* event, bool& fired)
{
    button->_bPressed = false;
    const CQZReturnType answer = button->Update(event);
    fired = button->_bPressed && !button->_bDisabled;
    button->_bPressed = false;
    return answer;
}

// A tick box: each press turns it over; it shows down while ticked.
inline CQZReturnType Tick(CQZBtn* box, CQZEvent* event, bool& ticked)
{
    bool fired = false;
    const CQZReturnType answer = Press(box, event, fired);
    if (fired)
        ticked = !ticked;
    if (ticked && !box->isDown())
        box->Down();
    else if (!ticked && box->isDown())
        box->Up();
    return answer;
}

inline void SetShield(CSprite* sprite, CQZCountryID country)
{
    if (Live(country) == nullptr)
        return;
    sprite->SetBitmap(CQZCountry::GetShieldName(country));
    sprite->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    sprite->SetTotalFrames(kShieldFrames);
    sprite->SetFrame(0);
}

// Deletes every row and forgets the selection.
inline void Empty(CNewListBox* list)
{
    DeleteAll(*list);
    list->_pSelected = nullptr;
    list->ResetPos();
}

inline unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}

} // namespace proposal
