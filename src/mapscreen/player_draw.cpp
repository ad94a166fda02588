/*
 * Draws the player's layers over the map. Draw picks the layer from its type: menu, top bar and
 * help, the year report and pause display, selection markers, notices, or by default the side
 * panel. Drawing also sets positions that input relies on: DrawDeBuffIcons places the problem
 * icons, and the icon hit tests use the places left by the last draw. Most methods do without a
 * missing font or optional window by leaving that part out.
 */
#include "infowin/information_window.h"
#include "mapscreen/player.h"
#include "mapscreen/popup_dialog.h"

#include "engine/game.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "engine/text_helpers.h"
#include "engine/timer.h"
#include "frontend/chat.h"
#include "mapscreen/cheats.h"
#include "mapscreen/game_map.h"
#include "mapscreen/pause.h"
#include "mapscreen/right_click_menu.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "ui/button_db.h"
#include "ui/confirm_dialog.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "ui/window.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kHelpWidthMax = 320;
constexpr int kHelpHeightMax = 590;
constexpr int kHelpPadding = 23;
// The mouse must have been still for more than this many ticks before the delayed help text
// appears.
constexpr int kRestTicks = 50;
constexpr int kIconsX = 248;
constexpr int kIconsY = 54;
constexpr int kIconStep = 40;
constexpr int kRevoltCoding = 11;

// The state each problem icon opens (-1: the icon changes the map instead), and its help key.
struct SProblemIcon {
    int state;
    const char* key;
};
// The index is shared: entry k here belongs to _pProblemIcons[k], to flag k in DrawDeBuffIcons and
// to frame k of the icon image. Reordering one means reordering all.
constexpr SProblemIcon kIcons[kShownProblems] = {
    {33, "DEBUFF_BUDGET"}, {18, "DEBUFF_WORLDMARKET"},   {26, "DEBUFF_MILITARY_MOBILIZED"},
    {23, "DEBUFF_TECH"},   {-1, "DEBUFF_REVOLT_CODING"}, {26, "DEBUFF_FORCEPOOL"}};

CFont* Font(const char* file)
{
    return gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
}

unsigned short White()
{
    return CVideo::TrueToHigh(255, 255, 255);
}

bool ClockRuns()
{
    return gpTimer != nullptr && gpTimer->_bRunning;
}

} // namespace

void CQZPlayer::DrawDeBuffIcons()
{
    const bool present[kShownProblems] = {_Problems._bBudget,       _Problems._bWorldMarket,
                                          _Problems._bMobilisation, _Problems._bTechnology,
                                          _Problems._bRevoltRisk,   _Problems._bForcePool};
    // Present icons are packed from the left without gaps: if only the first and the fourth
    // problem exist, they stand at x 248 and 288.
    int x = kIconsX;
    for (int k = 0; k < kShownProblems; ++k) {
        CQZBtn* icon = _pProblemIcons[k];
        if (!present[k]) {
            // An absent icon is parked far off the screen, not just left undrawn, because its old
            // place would still answer to Within.
            icon->MoveTo(-1000, -1000);
            continue;
        }
        icon->SetFrame(k);
        icon->MoveTo(x, kIconsY);
        icon->Draw(0);
        x += kIconStep;
    }
}

CQZReturnType CQZPlayer::UpdateDeBuffIcons(CQZEvent* event, CQZReturnType result, bool& switched)
{
    // The icons get the event only while the result is still 0, but their pressed flags are looked
    // at either way.
    if (result == 0)
        for (CQZBtn* icon : _pProblemIcons)
            icon->Update(event);
    for (int k = 0; k < kShownProblems; ++k) {
        if (!_pProblemIcons[k]->_bPressed)
            continue;
        // The revolt icon has no state to open; its -1 must not reach SwitchState, so it recolours
        // the map instead.
        if (k == 4) {
            CGameMap::SetColorCoding(CGameMapBase::MapMode.country, kRevoltCoding);
        } else if (k == 3) {
            if (_nState == 24)
                continue;
            gpPlayer->SwitchState(kIcons[k].state, true);
        } else {
            // An icon whose state is already open is passed over, and the search goes on to the
            // next pressed one.
            if (_nState == kIcons[k].state)
                continue;
            gpPlayer->SwitchState(kIcons[k].state, true);
        }
        // At most one icon takes effect per call. The flag is only ever raised here, so the caller
        // must start it at false.
        switched = true;
        break;
    }
    return result;
}

bool CQZPlayer::IsDebuffIconAt(const CPoint& point)
{
    for (CQZBtn* icon : _pProblemIcons)
        if (icon->Within(point.x, point.y))
            return true;
    return false;
}

const char* CQZPlayer::GetDebuffInstantRollover(const CPoint& point)
{
    for (int k = 0; k < kShownProblems; ++k)
        if (_pProblemIcons[k]->Within(point.x, point.y))
            return TextStrings.GetString(kIcons[k].key);
    return nullptr;
}

// Gives the war line for two countries, or an empty text when they are not at war, are the same
// country, or one is missing. A null first country stands for this player.
char* CQZPlayer::GetAlliancesRollover(CQZCountry* a, CQZCountry* b)
{
    // The text lives in one static buffer: it must not be freed, and the next call overwrites it.
    static char buffer[4096];
    buffer[0] = '\0';
    if (a == nullptr)
        a = this;
    if (b == nullptr || a == b || a->_pDiplomacy == nullptr)
        return buffer;
    // The number is checked before it is used as an index into _Relations.
    const CQZCountryID other = b->GetNumber();
    if (other < 0 || other >= kCountryCount || !a->_pDiplomacy->_Relations[other]._bAtWar)
        return buffer;
    char line[256];
    FormatText(line, TextStrings.GetString("ALR_WAR"), {a->GetName(), b->GetName()});
    // The limit is the room left in the buffer, less one for the terminating zero that strncat
    // adds beyond its count.
    std::strncat(buffer, line, sizeof buffer - std::strlen(buffer) - 1);
    return buffer;
}

void CQZPlayer::DrawTop()
{
    // The bar is laid out for a width of 1024 and centred on wider screens: at 1280, x0 is 128 and
    // the bar starts at 372.
    const int x0 = (GetBackBufferWidth() - 1024) / 2;
    const int barX = x0 + 244;
    _pTopBar->MoveTo(barX, 0);
    _pTopBar->Draw(0);
    const int centre = barX + _pTopBar->GetWidth() / 2;
    if (_pButtonDB != nullptr)
        if (CQZInterfaceBaseBtn* pause = _pButtonDB->GetButton(kPauseButton)) {
            // Sets the button's right edge flush with that of the bar, whatever the two widths
            // are.
            pause->MoveTo(barX + _pTopBar->GetWidth() - pause->GetWidth(), 10);
            pause->Draw(0);
        }
    if (gpTimer != nullptr)
        if (CFont* font = Font("gfx\\fonts\\Quenterre30.bmp")) {
            char date[128];
            ConvertToLocaleDate(date, gpTimer->_Date);
            // The date is grey while the clock stands still and white while it runs.
            const unsigned short colour = ClockRuns() ? White() : CVideo::TrueToHigh(128, 128, 128);
            font->PrintDropCenter(date, centre, 18, pBackBuffer, colour);
        }
    DrawDeBuffIcons();

    CFont* font = Font("gfx\\fonts\\proforma12.bmp");
    struct SResource {
        int icon;
        int iconX;
        int valueX;
        bool integer;
        float value;
    };
    // The first column is the index into _pResourceIcons, not the position on the bar. Integer
    // values are cut off and the others rounded, so 12.7 shows as 12 for manpower but as 13 for
    // prestige.
    const SResource resources[6] = {
        {2, 266, 296, true, _vManpower},        {1, 374, 404, true, _vLeadership},
        {4, 482, 512, false, _vResearchPoints}, {5, 750, 780, false, _vPrestige},
        {3, 856, 878, false, _vCash},           {0, 958, 980, true, 0.0f}};
    for (const SResource& r : resources) {
        _pResourceIcons[r.icon]->MoveTo(x0 + r.iconX, 13);
        _pResourceIcons[r.icon]->Draw(0);
        if (font == nullptr)
            continue;
        char text[64];
        if (r.integer)
            std::snprintf(text, sizeof text, "%d", static_cast<int>(r.value));
        else
            std::snprintf(text, sizeof text, "%.0f", r.value);
        font->PrintDrop(text, x0 + r.valueX, 24, pBackBuffer, White());
    }
}

void CQZPlayer::DrawHelp()
{
    CFont* font = Font("gfx\\fonts\\proforma12.bmp");
    const auto width = [&](const std::string& text) {
        return font != nullptr ? font->Length(text.c_str()) : 0;
    };
    // A text 200 wide gives a box of 223; one of 400 is held at 320. Without a font the text
    // counts as 0 wide.
    int w = std::min(width(_szInstantHelp) + kHelpPadding, kHelpWidthMax);
    const CPoint mouse = CInput::GetMousePosition();
    int x = mouse.x + 32;
    int y = mouse.y + 32;
    // The box is filled anew on each draw, and it is emptied before the early return so that no
    // old text is left in it when there is no help to show.
    DeleteAll(*_pHelpBox);
    const bool rested =
        gpTimer != nullptr && gpTimer->_nRealTicks - CInput::_LastMoved > kRestTicks;
    const bool delayed = !_szDelayedHelp.empty() && rested;
    if (_szInstantHelp.empty() && !delayed)
        return;
    if (!_szInstantHelp.empty())
        _pHelpBox->AddText(_szInstantHelp.c_str());
    if (delayed) {
        // The box grows to the wider of the two texts. The divider is added only when both are
        // shown, and it must go in between the two AddText calls.
        w = std::max(w, std::min(width(_szDelayedHelp) + kHelpPadding, kHelpWidthMax));
        if (!_szInstantHelp.empty())
            _pHelpBox->AddEntry(new CNewListBoxDivider(w - kHelpPadding, 4, 0));
        _pHelpBox->AddText(_szDelayedHelp.c_str());
    }
    // The height can be asked for only now, after the texts are in the box.
    const int h = std::min(_pHelpBox->GetTotalHeight() + 14, kHelpHeightMax);
    // Keeps 8 pixels free at the right and bottom edges. On a 1024 wide screen with the mouse at x
    // 900 and a box of 223, x would be 932 and is pulled back to 793.
    if (x + w > GetBackBufferWidth() - 8)
        x = GetBackBufferWidth() - w - 8;
    if (y + h > GetBackBufferHeight() - 8)
        y = GetBackBufferHeight() - h - 8;
    // Clears the lowest bit, which makes x even: 793 becomes 792. It can only move the box left,
    // so the margin on the right still holds.
    x &= ~1;
    SetHelpWindow(w, h);
    _nHelpX = x;
    _nHelpY = y;
    _nHelpWidth = w;
    _nHelpHeight = h;
    if (_pHelpWindow != nullptr && _pHelpWindow->GetSurface() != nullptr)
        _pHelpWindow->GetSurface()->Draw(x, y, pBackBuffer);
    _pHelpBox->MoveTo(x + 10, y + 5);
    _pHelpBox->Draw(0);
    if (_nHelpShield != 0 && _pHelpShield != nullptr) {
        _pHelpShield->MoveTo(x - _pHelpShield->GetWidth() - 2, y);
        _pHelpShield->Draw(0);
    }
}

void CQZPlayer::DrawSelection()
{
    if (_pSelection == nullptr || _pSelection->IsEmpty())
        return;
    const bool counters = gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0;
    for (CQZUnit* unit : *_pSelection) {
        CProvince* province = unit->GetProvince();
        if (province == nullptr)
            continue;
        // One marker sprite serves several units: it is moved and drawn at once for each. With
        // counters on, all units share the counter marker. Otherwise a naval unit in a land
        // province, that is in port, is marked at the harbour point, and the rest at the unit
        // point.
        CSpriteWorld* marker = nullptr;
        CPoint at = province->_UnitPoint;
        if (counters) {
            marker = _pCounterMarker;
        } else if (unit->isNavalUnit() && province->IsLand()) {
            marker = _pSelectMarkers[2];
            at = province->_HarbourPoint;
        } else {
            marker = _pSelectMarkers[unit->isNavalUnit() ? 0 : 1];
        }
        marker->MoveTo(at.x, at.y);
        marker->Draw(3);
    }
}

void CQZPlayer::DrawTransported()
{
    if ((CGameMapBase::MapMode.flags & 1) == 0)
        return;
    CQZUnitList list;
    for (CQZUnit* unit : _UnitList) {
        if (!unit->isLandUnit() || static_cast<CQZLandUnit*>(unit)->_pFleet == nullptr)
            continue;
        if (unit->_bSelected && _nState == 8)
            list.Append(unit);
    }
    list.RemoveAll();
}

void CQZPlayer::DrawNotices()
{
    CFont* bold = Font("gfx\\fonts\\proformaB12.bmp");
    if (CQZCheats::_isShowID && bold != nullptr) {
        const CPoint mouse = CInput::GetMousePosition();
        const int w = GetBackBufferWidth();
        const int h = GetBackBufferHeight();
        const int fh = bold->GetCellHeight();
        char line[64];
        // The three debug lines are stacked upwards from the bottom right corner, one cell height
        // apart, and each is set against the right edge by its own length.
        std::snprintf(line, sizeof line, "PROV #%d", GetWhichProvince(mouse));
        bold->PrintDrop(line, w - bold->Length(line) - 16, h - fh - 1, pBackBuffer, White());
        std::snprintf(line, sizeof line, "ScrX:%d ScrY:%d", mouse.x, mouse.y);
        bold->PrintDrop(line, w - bold->Length(line) - 4, h - 2 * fh - 1, pBackBuffer, White());
        const CPoint world = CGameMapBase::ScreenToWorld(mouse);
        std::snprintf(line, sizeof line, "Wx:%d Wy:%d", world.x, world.y);
        bold->PrintDrop(line, w - bold->Length(line) - 4, h - 3 * fh - 1, pBackBuffer, White());
    }
    _nPopupX = GetBackBufferWidth() - 64;
    _nPopupY = 42;
    // An opened answer dialog is drawn among the interface's windows.
    for (CDrawable* drawable : _ScreenSprites)
        if (auto* popup = dynamic_cast<CPopupDialog*>(drawable); popup == nullptr || popup->_bSmall)
            drawable->Draw(0);
    // The autosave text wins when both kinds of save are due.
    const char* key = nullptr;
    if (_bAutosaveNotice)
        key = "AUTOSAVE";
    else if (gpGame != nullptr && gpGame->_bSaveRequested)
        key = "NORMALSAVE";
    // Centred in the area to the right of the 244 pixel side panel: on a 1024 wide screen that is
    // x 634. The line sits 16 pixels lower while the clock is stopped.
    if (key != nullptr && bold != nullptr)
        bold->PrintDropCenter(TextStrings.GetString(key), (GetBackBufferWidth() - 244) / 2 + 244,
                              ClockRuns() ? 72 : 88, pBackBuffer, White());
    // The notice lasts for one draw and must be set again to reappear; the normal save text stays
    // for as long as the game's own flag is set.
    _bAutosaveNotice = false;
}

void CQZPlayer::DrawSidePanel()
{
    if ((CGameMapBase::MapMode.flags & 1) != 0 && CInput::LeftButtonHold() && IsTrulyDragBoxing() &&
        pBackBuffer != nullptr) {
        // The box is drawn as four lines from corner to corner, so it needs no sorting of corners
        // while the mouse is still moving.
        const CPoint a(_nDragX, _nDragY);
        const CPoint b = CInput::GetMousePosition();
        pBackBuffer->DrawLine16(a, CPoint(b.x, a.y));
        pBackBuffer->DrawLine16(CPoint(b.x, a.y), b);
        pBackBuffer->DrawLine16(b, CPoint(a.x, b.y));
        pBackBuffer->DrawLine16(CPoint(a.x, b.y), a);
    }
    // Entries of the back stack are 18 pixels apart and the header follows them: with top at 100
    // and two entries, these stand at 102 and 120 and the header at 138.
    const int top = gpInterface != nullptr ? gpInterface->GetHeaderEndPos() : 0;
    int i = 0;
    for (CStateSelection* entry : _BackStack) {
        entry->MoveTo(6, top + 2 + 18 * i++);
        entry->Draw(0);
    }
    // The window goes first so that the header, its text and the previous/next buttons are drawn
    // over it.
    CurrentWindow()->Draw(0);
    const int y = top + 2 + 18 * i;
    _pHeader->MoveTo(6, y);
    _pHeader->Draw(0);
    if (_pTextFont != nullptr)
        _pTextFont->PrintCenter(_szHeader, 122, y, pBackBuffer, White());
    if (CurrentWindow()->IsPrevNext())
        CurrentWindow()->DrawPrevNext(0, y);
    if (_pChat != nullptr)
        _pChat->Draw(0);
    if (_pChatDisplay != nullptr) {
        const CQZBtn* icon = _pProblemIcons[0];
        // Tells the chat display where the row of problem icons ends: with icons 32 high, 54 + 32
        // + 2 = 88.
        _pChatDisplay->_nClearBelow = kIconsY + (icon != nullptr ? icon->GetHeight() : 0) + 2;
        _pChatDisplay->Draw(0);
    }
    // Drawn last in this layer, so the question lies above the panel and the chat.
    if (_pConfirm != nullptr)
        _pConfirm->Draw(0);
}

int CQZPlayer::Draw(CQZDrawType type)
{
    switch (type) {
    case 5:
        // Within this layer the order decides what covers what: the menu lies below the top bar,
        // and the help box is on top of both.
        if (_pRightClickMenu != nullptr)
            _pRightClickMenu->Draw(0);
        // While the year report is shown DrawTop is skipped, so the problem icons are not moved
        // and keep the places of the last draw.
        if (!CQZEndOfYearReport::_isShown)
            DrawTop();
        DrawHelp();
        break;
    case 4:
        CQZEndOfYearReport::Draw(0);
        if (_pPauseHandler != nullptr)
            _pPauseHandler->Draw(4);
        break;
    case 6:
        DrawTransported();
        break;
    case 3:
        DrawSelection();
        break;
    case 2:
        DrawNotices();
        break;
    default:
        DrawSidePanel();
        break;
    }
    return 0;
}
