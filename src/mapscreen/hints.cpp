/*
 * Pages through numbered hint texts in a window and moves the map to a place the player types in.
 * The hint window keeps its position in the settings record as the next number in the current
 * direction, so Forward and Backward correct it when the direction turns, and the destructor saves
 * it. Buttons stay in screen coordinates for Update, while Draw shifts them onto the window's
 * surface and back. The goto box opens on a key, passes the text to Resolve once the edit box
 * reports it entered, and then sets the focus in CGameMapBase.
 */
#include "mapscreen/hints.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/settings.h"
#include "engine/text_format.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/input_codes.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "script/new_text.h"
#include "ui/sprite.h"
#include "ui/video.h"
#include "world/province.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

CQZGotoBox* gpGotoBox = nullptr;

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kMissing = "UNKNOWN STRING WANTED\n";
constexpr int kTextX = 18;
constexpr int kTextY = 36;
constexpr int kEscape = 14;
constexpr int kBackslashKey = -89;
constexpr int kQuestionMark = 63;
constexpr int kLastNumberedProvince = 2862;

// Falls back to SmallFont when the database or the font is missing, so callers use the result
// without a null check.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

// Answers null when the table has no text for the number, which can show as null, an empty string
// or kMissing.
const char* HintText(int number)
{
    char key[32];
    std::snprintf(key, sizeof key, "HINT_%d", number);
    const char* text = TextStrings.GetString(key);
    if (text == nullptr || *text == '\0' || std::strcmp(text, kMissing) == 0)
        return nullptr;
    return text;
}

// Without settings this is 1 and StoreHint drops its number, so the position is not kept.
int StoredHint()
{
    return gpSettings != nullptr ? gpSettings->GetRecord().nextHint : 1;
}

void StoreHint(int number)
{
    if (gpSettings != nullptr)
        gpSettings->GetRecord().nextHint = number;
}

} // namespace

// --- hints ---

CHints::CHints()
{
    Init(nullptr, CPoint(300, 200), 16);
    _pCheck = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    _pCheck->_bRectangleHit = true;
    CFont* font = Font(kRegular);
    _pClose = new CQZGenericButton(TextStrings.GetString("HINT_BTN_CLOSE"), font, 0);
    _pNext = new CQZGenericButton(TextStrings.GetString("HINT_BTN_NEXT"), font, 0);
    _pPrevious = new CQZGenericButton(TextStrings.GetString("HINT_BTN_PREVIOUS"), font, 0);
    _bShowHints = gpSettings != nullptr && gpSettings->GetRecord().showHints != 0;
    if (_bShowHints)
        _pCheck->Down();
    // _bForward is still true here, so this shows the stored hint itself and creates _pText.
    Forward();
    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
}

CHints::~CHints()
{
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
    if (gpSettings != nullptr) {
        gpSettings->GetRecord().showHints = _bShowHints ? 1 : 0;
        gpSettings->SaveSettings();
    }
    delete _pCheck;
    delete _pClose;
    delete _pNext;
    delete _pPrevious;
    delete _pText;
}

void CHints::NewText()
{
    delete _pText;
    _pText = new CNewListBox(264, 94, LISTBOX_STANDARD, 0);
    _pText->SetFont(Font(kRegular));
    _pText->_nTextColour = CVideo::TrueToHigh(255, 255, 255);
    _pText->SetDestinationImage(_pSurface);
    _pText->MoveTo(kTextX, kTextY);
}

// The stored number is the next hint in the last direction. After Forward shows 5 it is 6, which
// the next call takes as it is; after Backward shows 5 it is 4, so turning round adds 2 and also
// gives 6.
void CHints::Forward()
{
    NewText();
    int number = StoredHint() + (_bForward ? 0 : 2);
    const char* text = HintText(number);
    // The first number without text ends the run, which starts again at 1.
    if (text == nullptr) {
        number = 1;
        text = TextStrings.GetString("HINT_1");
    }
    _nShown = number;
    StoreHint(number + 1);
    _pText->AddText(text);
    // Centres the text on y 83: a height of 40 starts at 63.
    const int height = _pText->GetSize() * _pText->GetFont()->GetCellHeight();
    _pText->MoveTo(kTextX, 83 - height / 2);
    _bForward = true;
}

void CHints::Backward()
{
    NewText();
    int number = StoredHint() - (_bForward ? 2 : 0);
    // Going back from hint 1 gives 0, so the search starts at 100 and falls to the highest hint
    // with text; gaps in the numbers are skipped.
    if (number < 1)
        number = kHighestHint;
    // Without any hint the count ends at 0, which shows the first.
    while (number > 0 && HintText(number) == nullptr)
        --number;
    const char* text = number > 0 ? HintText(number) : TextStrings.GetString("HINT_1");
    _nShown = number;
    StoreHint(number - 1);
    _pText->AddText(text);
    _bForward = false;
}

// The x offsets are button centres from the window's corner: a Next button 100 wide starts at _nX
// + 196. Update calls this first, so the buttons follow a moved window.
void CHints::PlaceButtons()
{
    _pNext->MoveTo(_nX + 246 - _pNext->GetWidth() / 2, _nY + 136);
    _pPrevious->MoveTo(_nX + 54 - _pPrevious->GetWidth() / 2, _nY + 136);
    _pClose->MoveTo(_nX + 150 - _pClose->GetWidth() / 2, _nY + 136);
    _pCheck->MoveTo(_nX + 18 - _pCheck->GetWidth() / 2, _nY + 162 - _pCheck->GetHeight() / 2);
}

CQZReturnType CHints::Update(CQZEvent* event)
{
    PlaceButtons();
    if (const CQZReturnType answer = _pNext->Update(event); answer != kNotHandled) {
        // An event can be handled without completing a press, so only _bPressed turns the page.
        if (_pNext->_bPressed)
            Forward();
        return answer;
    }
    if (const CQZReturnType answer = _pPrevious->Update(event); answer != kNotHandled) {
        if (_pPrevious->_bPressed)
            Backward();
        return answer;
    }
    if (const CQZReturnType answer = _pClose->Update(event); answer != kNotHandled) {
        if (_pClose->_bPressed)
            return kRemoveMe;
        return answer;
    }
    // The answer is ignored, so the event also reaches CWindow::Update.
    _pCheck->Update(event);
    if (_pCheck->_bPressed) {
        _bShowHints = !_bShowHints;
        if (_bShowHints)
            _pCheck->Down();
        else
            _pCheck->Up();
    }
    return CWindow::Update(event);
}

int CHints::Draw(CQZDrawType type)
{
    Redraw();
    for (CQZBtn* button : {static_cast<CQZBtn*>(_pNext), static_cast<CQZBtn*>(_pPrevious),
                           static_cast<CQZBtn*>(_pClose), _pCheck}) {
        button->SetDestinationImage(_pSurface);
        const CPoint p = button->GetPosition();
        // The surface starts at the window's corner, so a button at screen x 346 in a window at
        // 300 is drawn at 46, then put back for Update's hit test.
        button->MoveTo(p.x - _nX, p.y - _nY);
        button->Draw(type);
        button->MoveTo(p.x, p.y);
    }
    PlaceButtons();
    if (_pText != nullptr)
        _pText->Draw(type);
    const unsigned short colour = CVideo::TrueToHigh(208, 232, 248);
    char header[256];
    FormatText(header, TextStrings.GetString("HINT_HEADER"), {_nShown});
    Font(kBold)->PrintDropCenter(header, 150, 12, _pSurface, colour);
    Font(kRegular)->PrintDrop(TextStrings.GetString("HINT_SHOWHINTS"),
                              _pCheck->GetPosition().x - _nX + 24, 164, _pSurface, colour);
    return CWindow::Draw(type);
}

// --- goto box ---

CQZGotoBox::CQZGotoBox()
{
    _pPanel = new CSprite("gfx\\interface\\searchpanel.bmp");
    _pEdit = new CEditBox(0, 0, 550, 100, Font(kBold), CVideo::pBackBuffer, "");
    _pEdit->SetColor("%777");
}

CQZGotoBox::~CQZGotoBox()
{
    if (gpGotoBox == this)
        gpGotoBox = nullptr;
    delete _pPanel;
    delete _pEdit;
}

int CQZGotoBox::Resolve(const char* text)
{
    if (text == nullptr)
        return -1;
    // atoi reads leading digits, so "12abc" is province 12, while a plain name gives 0 and goes on
    // to the name search.
    const int number = std::atoi(text);
    if (number >= 1 && number <= kLastNumberedProvince)
        return number;
    for (int p = 0; p < kProvinceCount; ++p) {
        const CProvince* province = CProvince::GetProvince(p);
        if (province != nullptr && strcasecmp(province->GetName(), text) == 0)
            return p;
    }
    // Province names come first, so a name shared with a country finds the province.
    for (int c = 0; c < kCountryCount; ++c) {
        if (strcasecmp(CCountryDB::IDToName(c), text) == 0) {
            const CQZCountry* country = CQZCountry::_pCountry[c];
            return country != nullptr ? country->GetActingCapital() : -1;
        }
    }
    return -1;
}

void CQZGotoBox::Close()
{
    _bOpen = false;
    _ClockHold.Release();
}

CQZReturnType CQZGotoBox::Update(CQZEvent* event)
{
    CQZInputEvent* input = AsInput(event);
    const bool key = input != nullptr && event->GetType() == CQZEVT_KEYUP;
    const int code = key ? input->GetRecord()->value : 0;
    if (!_bOpen) {
        if (!key || (code != kBackslashKey && code != kQuestionMark))
            return kNotHandled;
        _pEdit->ClearString();
        // Close leaves _bEntered set after a successful search, so without this reset the old
        // state could count as a new entry.
        _pEdit->_bEntered = false;
        _pPrompt = TextStrings.GetString("GOTOBOX");
        _bOpen = true;
        if (!CQZGame::IsMultiPlayer())
            _ClockHold.Take();
        return kHandled;
    }
    const CQZReturnType answer = _pEdit->Update(event);
    if (_pEdit->_bEntered) {
        const int province = Resolve(_pEdit->GetString());
        if (province < 0) {
            // Cleared so that the next event does not look the same text up again; the box stays
            // open.
            _pEdit->_bEntered = false;
            _pPrompt = TextStrings.GetString("GOTOBOX_FAIL");
            return answer;
        }
        const CPoint centre = CGameMap::GetCenterPoint(province);
        CGameMapBase::SetFocus(centre.x, centre.y);
        // SetFocus only changes numbers; this marks the map for redrawing.
        CGameMap::InvalidateMap();
        Close();
        return answer;
    }
    if (key && code == kEscape) {
        Close();
        return kHandled;
    }
    return answer;
}

int CQZGotoBox::Draw(CQZDrawType type)
{
    if (!_bOpen)
        return 0;
    const int cx = CVideo::GetBackBufferWidth() / 2, cy = CVideo::GetBackBufferHeight() / 2;
    _pPanel->SetDestinationImage(CVideo::pBackBuffer);
    _pPanel->MoveTo(cx - 300, cy - 32);
    _pPanel->Draw(type);
    // The back buffer is renewed with every change of display mode.
    _pEdit->_pDest = CVideo::pBackBuffer;
    _pEdit->MoveTo(cx - 250, cy);
    _pEdit->Draw(type);
    if (_pPrompt != nullptr)
        Font(kBold)->PrintDrop(_pPrompt, cx - 290, cy - 21, CVideo::pBackBuffer,
                               CVideo::TrueToHigh(208, 232, 248));
    return 0;
}
