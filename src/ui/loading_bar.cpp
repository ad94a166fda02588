/*
 * Paints a progress band over the bottom of the back buffer and, separately, marks provinces on
 * the mini-map with dots. For the band, InitUndo must run first: it saves the pixels underneath
 * and builds the bar, and each Draw puts those pixels back before painting bar and text, so frames
 * do not pile up. For the dots, SetMode decides what is shown. Units and fleets are collected
 * there once, while battles are looked up afresh at each Draw.
 */
#include "ui/loading_bar.h"

#include "country/country.h"
#include "engine/game.h"
#include "engine/rect.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "mapscreen/game_map.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/score_bar.h"
#include "military/unit.h"
#include "platform/shell/simple_sound.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <algorithm>
#include <cstring>

CLoadingBar::~CLoadingBar()
{
    delete _pBar;
    delete[] _pText;
}

// Call it when the back buffer holds the picture the band should lie on. A repeated call replaces
// both the saved pixels and the bar.
void CLoadingBar::InitUndo()
{
    CImage* back = pBackBuffer;
    if (back == nullptr)
        return;
    const int width = back->GetWidth();
    // A buffer of 768 rows is saved from row 518 down; one lower than kBand is saved whole.
    const int top = std::max(back->GetHeight() - kBand, 0);
    const int rows = back->GetHeight() - top;
    // The copy is packed at two bytes a pixel, while rows in the surface lie _nPitch bytes apart,
    // so it has to go row by row.
    _Saved.assign(static_cast<size_t>(width) * rows, 0);
    if (uint8_t* pixels = back->Lock()) {
        for (int row = 0; row < rows; ++row)
            std::memcpy(&_Saved[static_cast<size_t>(row) * width],
                        pixels + static_cast<size_t>(top + row) * back->_nPitch,
                        static_cast<size_t>(width) * 2);
        back->Unlock();
    }
    delete _pBar;
    const bool wide = width == 1280;
    _pBar = new CScoreBar(100, wide ? 1280 : 1024, 26, 101, 0);
    _pBar->_nHeight = wide ? 5 : 12;
    _pBar->_bBorder = 0;
    _pBar->_bNumber = 0;
}

// Does nothing until InitUndo has saved a band. The row count comes from the saved size and the
// present width, so the width must still be the one InitUndo saw.
void CLoadingBar::DrawUndo()
{
    CImage* back = pBackBuffer;
    if (back == nullptr || _Saved.empty())
        return;
    const int width = back->GetWidth();
    const int top = std::max(back->GetHeight() - kBand, 0);
    const int rows = static_cast<int>(_Saved.size() / static_cast<size_t>(width));
    if (uint8_t* pixels = back->Lock()) {
        for (int row = 0; row < rows && top + row < back->GetHeight(); ++row)
            std::memcpy(pixels + static_cast<size_t>(top + row) * back->_nPitch,
                        &_Saved[static_cast<size_t>(row) * width], static_cast<size_t>(width) * 2);
        back->Unlock();
    }
}

// Keeps its own copy, so the caller's buffer may go away afterwards; null removes the text.
void CLoadingBar::SetText(const char* text)
{
    delete[] _pText;
    _pText = nullptr;
    if (text == nullptr)
        return;
    const size_t length = std::strlen(text);
    _pText = new char[length + 1];
    std::memcpy(_pText, text, length + 1);
}

int CLoadingBar::Draw(CQZDrawType)
{
    CImage* back = pBackBuffer;
    if (back == nullptr)
        return 0;
    DrawUndo();
    const int width = back->GetWidth();
    // Both heights must fall inside the saved band, or DrawUndo would not erase the old bar and
    // text.
    const int y = width == 1280 ? 810 : 624;
    if (_pBar != nullptr) {
        _pBar->_nX = 0;
        _pBar->_nY = y;
        _pBar->_pTarget = back;
        // Only the percentage is limited: a progress of 130 gives 100 here and 130 in _nValue.
        _pBar->_nPercent = std::clamp(_nProgress, 0, 100);
        _pBar->_nValue = _nProgress;
        _pBar->Draw(0);
    }
    if (_pText != nullptr && gpFontDB != nullptr) {
        if (CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp"))
            font->PrintDropCenter(_pText, width / 2, y, back, TrueToHigh(255, 255, 255));
    }
    TickleQTSoundtrack();
    CRect band(0, back->GetHeight() - kBand, width, back->GetHeight() - 1);
    CVideo::Update(&band);
    CVideo::Update(&band);
    return 0;
}

CShowDots::CShowDots(int32_t player) : _nPlayer(player)
{
    _pDots[kDotRed] = new CSprite("gfx\\interface\\dot_red.bmp");
    _pDots[kDotPink] = new CSprite("gfx\\interface\\dot_pink.bmp");
    SetMode(kShowDotsBattles);
}

CShowDots::~CShowDots()
{
    delete _pDots[kDotRed];
    delete _pDots[kDotPink];
}

// Takes a snapshot: units that move later keep their old dots until the mode is set again. An
// invalid player or missing country leaves no marks.
void CShowDots::SetMode(CQZShowDotsMode mode)
{
    _nMode = mode;
    _Marked.clear();
    const CQZCountry* me =
        _nPlayer >= 0 && _nPlayer < kCountryCount ? CQZCountry::_pCountry[_nPlayer] : nullptr;
    if (me == nullptr || mode == kShowDotsBattles)
        return;
    for (const CQZUnit* unit : me->_UnitList) {
        const auto* fleet = dynamic_cast<const CQZNavalUnit*>(unit);
        // Units mode takes land units and fleets carrying troops; the remaining mode takes every
        // naval unit, loaded or not.
        const bool marked = mode == kShowDotsUnits
                                ? unit->isLandUnit() || (fleet != nullptr && fleet->HasTroopsOn())
                                : fleet != nullptr;
        if (marked)
            _Marked.push_back(unit->_nLocation);
    }
}

void CShowDots::ShowNothingSoon()
{
    CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return;
    // Works on a copy, since AddDays on the pointer would move the game's own date.
    CDate when = *today;
    when.AddDays(10);
    ScheduleLocalEvent(
        new CQZGenericEvent(CQZEVT_SHOW_NOTHING,
                            CQZID(kCountryKind, static_cast<unsigned long>(_nPlayer))),
        when);
}

void CShowDots::DrawDot(int x, int y, ShowDotsColor colour)
{
    // Any value but pink falls back to red, which keeps the index inside the two sprites whatever
    // Draw cast to a colour.
    CSprite* dot = _pDots[colour == kDotPink ? kDotPink : kDotRed];
    const CPoint at = CMiniMap::WorldToMinimap(x, y);
    dot->MoveTo(at.x, at.y);
    dot->Draw(0);
}

int CShowDots::Draw(CQZDrawType)
{
    if (_nMode == kShowDotsBattles) {
        const CQZCountry* me =
            _nPlayer >= 0 && _nPlayer < kCountryCount ? CQZCountry::_pCountry[_nPlayer] : nullptr;
        if (me == nullptr || me->_pDiplomacy == nullptr || !me->AmIAtWar())
            return 0;
        for (int n = 0; n < kProvinceCount; ++n) {
            const CProvince* p = CProvince::GetProvince(n);
            if (p == nullptr || p->_Combats.IsEmpty())
                continue;
            // True when exactly one of owner and controller is the player: own land held by
            // another, or foreign land the player holds. Battles elsewhere get no dot.
            if ((p->_nOwner == _nPlayer) != (p->_nController == _nPlayer)) {
                const CPoint centre = CGameMap::GetCenterPoint(n);
                DrawDot(centre.x, centre.y, kDotRed);
            }
        }
        return 0;
    }
    for (int value : _Marked) {
        if (value == 0)
            continue;
        // The low 16 bits are the province and the high 16 the colour, so 0x10005 is a pink dot on
        // province 5.
        const CPoint centre = CGameMap::GetCenterPoint(value & 0xFFFF);
        DrawDot(centre.x, centre.y, static_cast<ShowDotsColor>((value >> 16) & 0xFFFF));
    }
    return 0;
}
