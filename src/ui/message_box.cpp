/*
 * Builds message windows whose pictures and texts are painted into the window's surface once,
 * while buttons are painted again at each Draw. In the illustrated boxes text goes into the parts
 * first; Init then measures them, creates the surface and paints it, so later changes to a part do
 * not show by themselves. Buttons need surface coordinates for drawing and screen coordinates for
 * input, and each class switches between the two. Boxes enter the interface's window list on
 * construction and leave it on destruction. The question box and the plain box ask to be closed by
 * returning kRemoveMe from Update.
 */
#include "ui/message_box.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "mapscreen/player.h"
#include "mapscreen/player_info.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/list_box.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kPartWidth = 160;
constexpr int kPartHeight = 320;
constexpr int kBaseHeight = 86;
constexpr int kPartGap = 5;
constexpr int kReturnKey = 13;
constexpr int kMessageWrap = 300;

// Falls back to SmallFont when the database or the file is missing, so callers can use the result
// without a null check.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";

void ToUpper(std::string& text)
{
    // The cast matters for characters above 127: toupper does not accept the negative values a
    // signed char would give.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
}

void ToUpper(char* text)
{
    for (; *text != '\0'; ++text)
        *text = char(std::toupper(static_cast<unsigned char>(*text)));
}

bool SinglePlayerGame()
{
    return CQZGame::InGame() && !CQZGame::IsMultiPlayer();
}

// Init uses this both to size the window and to stack the parts, so the two agree. Three lines of
// a 14-high font take 47, and an empty part still takes the gap of 5.
int PartLinesHeight(CNewListBox* part)
{
    return part->GetSize() * part->GetFont()->GetCellHeight() + kPartGap;
}

// Every list is built kPartHeight high whatever its text; the room it takes in the box comes from
// PartLinesHeight. The caller owns the result.
CNewListBox* MakePart(CFont* font, unsigned short colour, int width)
{
    auto* part = new CNewListBox(width, kPartHeight, LISTBOX_STANDARD, 0);
    part->_bCentreLines = true;
    part->SetFont(font);
    part->_nTextColour = colour;
    return part;
}

void Register(CDrawable* window)
{
    if (gpInterface != nullptr)
        gpInterface->AddWindow(window);
}

void Unregister(CDrawable* window)
{
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(window);
}

} // namespace

CNiceMsgBoxBase::CNiceMsgBoxBase(CQZCountryID country) : _nCountry(country)
{
    struct PartLook {
        const char* font;
        int r, g, b;
    };
    // One look for each part index. The bold parts, 3 and 5, are the ones InsertText turns to
    // upper case.
    static constexpr PartLook kLooks[kParts] = {
        {kRegular, 208, 232, 248}, {"gfx\\fonts\\Quenterre30.bmp", 255, 255, 255},
        {kRegular, 208, 232, 248}, {kBold, 255, 255, 255},
        {kRegular, 208, 232, 248}, {kBold, 255, 255, 255},
        {kRegular, 208, 232, 248}, {kRegular, 208, 232, 248},
    };
    SetBanner("dip");
    for (int i = 0; i < kParts; ++i)
        _pParts[i] = MakePart(Font(kLooks[i].font),
                              TrueToHigh(kLooks[i].r, kLooks[i].g, kLooks[i].b), kPartWidth);
    Register(this);
}

CNiceMsgBoxBase::~CNiceMsgBoxBase()
{
    // Leaves the window list first, so the interface no longer holds the box while its parts are
    // deleted.
    Unregister(this);
    delete _pShield;
    for (CNewListBox*& part : _pParts) {
        delete part;
        part = nullptr;
    }
}

void CNiceMsgBoxBase::SetPicture(const char* file)
{
    _sPicture = file != nullptr ? file : "";
}

// Keeps at most three characters; clearing the buffer first guarantees the terminator. Null leaves
// it empty.
void CNiceMsgBoxBase::SetBanner(const char* code)
{
    std::memset(_szBanner, 0, sizeof _szBanner);
    if (code != nullptr)
        std::memcpy(_szBanner, code, strnlen(code, sizeof _szBanner - 1));
}

// The font's cell height counts towards the window's height, so set it before Init. An index out
// of range is ignored.
void CNiceMsgBoxBase::SetPart(int index, CFont* font, unsigned short colour)
{
    if (index < 0 || index >= kParts)
        return;
    _pParts[index]->SetFont(font);
    _pParts[index]->_nTextColour = colour;
}

// Unlike SetPart this throws the old list away with its text, and a pointer got earlier from
// GetPart is no longer valid.
void CNiceMsgBoxBase::SetNewPart(int index, CFont* font, unsigned short colour, int width)
{
    if (index < 0 || index >= kParts)
        return;
    delete _pParts[index];
    _pParts[index] = MakePart(font, colour, width);
}

// Splits the text at semicolons and hands the pieces to parts 0 to 6 in order, so "Head;Body;;yes"
// gives part 2 an empty piece and part 3 "YES". Part 7 is not reached, and anything after the
// seventh semicolon is dropped. Each call starts at part 0 again.
void CNiceMsgBoxBase::InsertText(const char* text)
{
    if (text == nullptr)
        return;
    const char* p = text;
    for (int j = 0; j < kParts - 1; ++j) {
        const char* end = std::strchr(p, ';');
        const size_t length = end != nullptr ? size_t(end - p) : std::strlen(p);
        // A longer piece is cut.
        std::string piece(p, std::min(length, kPieceChars));
        if (j == 3 || j == 5)
            ToUpper(piece);
        _pParts[j]->AddText(piece.c_str());
        if (end == nullptr)
            return;
        p = end + 1;
    }
}

void CNiceMsgBoxBase::SetToUpper(int index)
{
    if (index < 0 || index >= kParts)
        return;
    // Entries that are not strings fail the cast and are skipped. Both the shown and the full text
    // are changed, so they stay alike.
    for (CNewListBoxEntry* entry : *_pParts[index])
        if (auto* line = dynamic_cast<CNewListBoxString*>(entry)) {
            ToUpper(line->_szShown);
            ToUpper(line->_szFull);
        }
}

// Needs the surface, so it can run only after CWindow::Init. One sprite is drawn twice, at the
// left and at the right.
void CNiceMsgBoxBase::InitShield(CQZCountryID country)
{
    delete _pShield;
    _pShield = new CSprite(CQZCountry::GetShieldName(country));
    _pShield->SetTotalFrames(4);
    _pShield->SetFrame(0);
    _pShield->SetLocalPalette(CPalette::FindPalette("shield palette.bmp"));
    _pShield->SetDestinationImage(_pSurface);
    _pShield->MoveTo(12, 14);
    _pShield->Draw(0);
    _pShield->MoveTo(254, 14);
    _pShield->Draw(0);
}

// Works in a fixed order: measure, create the surface, point the parts at it, then paint from top
// to bottom.
void CNiceMsgBoxBase::Init()
{
    int height = kBaseHeight;
    CSprite* picture = nullptr;
    if (!_sPicture.empty()) {
        picture = new CSprite(_sPicture.c_str());
        height += picture->GetHeight();
    }
    // Part 0 is left out of the sum, so its lines must fit into kBaseHeight, together with the 17
    // above the first part and the margin below the last.
    for (int i = 1; i < kParts; ++i)
        height += PartLinesHeight(_pParts[i]);
    CWindow::Init(nullptr, CPoint(kWidth, height), 16);
    for (CNewListBox* part : _pParts)
        part->SetDestinationImage(_pSurface);
    int y = 17;
    if (picture != nullptr) {
        picture->SetDestinationImage(_pSurface);
        picture->MoveTo((kWidth - picture->GetWidth()) / 2, 16);
        picture->Draw(0);
        y = picture->GetHeight() + 17;
        // The sprite's pixels are in the surface by now, so it is no longer needed.
        delete picture;
    }
    InitShield(_nCountry);
    for (CNewListBox* part : _pParts) {
        part->MoveTo((kWidth - part->GetWidth()) / 2, y);
        part->Draw(0);
        y += PartLinesHeight(part);
    }
}

bool CNiceMsgBoxBase::AddCountryList(std::string& out, CQZCountryList* list, CQZCountryID a,
                                     CQZCountryID b)
{
    if (list == nullptr)
        return false;
    bool found = false;
    // Names are gathered before any is written, because the joining word depends on which one is
    // last. Invalid or missing countries are dropped here, so they cannot upset the separators.
    std::vector<CQZCountryID> shown;
    for (CQZCountryID country : *list) {
        if (country == a || country == b) {
            found = true;
            continue;
        }
        if (country < 0 || country >= kCountryCount || CQZCountry::_pCountry[country] == nullptr)
            continue;
        shown.push_back(country);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        // Three names are joined as first, comma, second, "INVAND" text, third; two get only the
        // "INVAND" text. No spaces are added around it, so they must come from the text itself.
        if (i > 0)
            out += i + 1 == shown.size() ? TextStrings.GetString("INVAND") : ", ";
        out += CCountryDB::IDToName(shown[i]);
    }
    return found;
}

CNiceMsgBoxBasePause::CNiceMsgBoxBasePause(MessageType type, CQZCountryID country)
    : CNiceMsgBoxBase(country), _nType(type)
{
    // The clock is held only in a running single-player game, and only for message types that ask
    // for it.
    if (SinglePlayerGame() && IsPausingMessageType(type))
        _ClockHold.Take();
}

CNiceMsgBoxBasePause::~CNiceMsgBoxBasePause()
{
    if (gpGame != nullptr && !CQZGame::IsMultiPlayer())
        _ClockHold.Release();
}

CInterfaceWindow::CInterfaceWindow(bool, CQZCountryID country)
    : CNiceMsgBoxBase(country), _pButtons(new CSpriteList)
{
}

CInterfaceWindow::~CInterfaceWindow()
{
    delete _pButtons;
}

void CInterfaceWindow::Init()
{
    CNiceMsgBoxBase::Init();
}

void CInterfaceWindow::AddButton(CQZBtn* button)
{
    button->_bRectangleHit = true;
    _pButtons->Append(button);
}

// The height of the buttons stacked with a gap of 4 below each: two buttons 20 high give 48, and
// GetMinSize then gives 168.
int CInterfaceWindow::GetExtraSize()
{
    int size = 0;
    for (CDrawable* drawable : *_pButtons)
        size += static_cast<CQZBtn*>(drawable)->GetHeight() + 4;
    return size;
}

// Offers the event to the buttons in list order and stops at the first that is pressed or answers;
// the window itself gets only what they all leave.
CQZReturnType CInterfaceWindow::Update(CQZEvent* event)
{
    for (CDrawable* drawable : *_pButtons) {
        auto* button = static_cast<CQZBtn*>(drawable);
        // Input comes in screen coordinates, so the parent is put at the window's present place,
        // undoing the zero left by Draw.
        button->_nParentX = _nX;
        button->_nParentY = _nY;
        // The enabled state is worked out again for each event, so IsDisabled may change its
        // answer while the window is open.
        button->Enable();
        if (IsDisabled(button->_nID))
            button->Disable();
        const CQZReturnType answer = button->Update(event);
        // Checked before the answer, so a press always reaches the handler, whose result becomes
        // the window's.
        if (button->_bPressed)
            return HandleButtonPressed(button->_nID);
        if (answer != kNotHandled)
            return answer;
    }
    return CWindow::Update(event);
}

int CInterfaceWindow::Draw(CQZDrawType type)
{
    for (CDrawable* drawable : *_pButtons) {
        auto* button = static_cast<CQZBtn*>(drawable);
        // The buttons paint into the window's own surface, where the origin is its top-left
        // corner.
        button->_nParentX = 0;
        button->_nParentY = 0;
        button->Draw(type);
    }
    return CWindow::Draw(type);
}

// A miss gives an empty string, but a hit gives whatever GetButtonRollover returns, which is null
// in this class.
const char* CInterfaceWindow::GetWindowInstantRollover(CPoint& point)
{
    for (CDrawable* drawable : *_pButtons) {
        auto* button = static_cast<CQZBtn*>(drawable);
        // The point is on the screen, the button in the window, wherever its parent now is.
        if (button->Within(point.x - _nX + button->_nParentX, point.y - _nY + button->_nParentY))
            return GetButtonRollover(button->_nID);
    }
    return "";
}

CQuestionBox::CQuestionBox(const char* key, int number)
    : CNiceMsgBoxBase(GetLocalPlayerCountry()), _sKey(key != nullptr ? key : ""),
      _PlayerID(kCountryKind, uint32_t(GetLocalPlayerCountry())), _nNumber(number)
{
    // Outside multiplayer the clock is held from here until the destructor, whatever the question.
    if (!CQZGame::IsMultiPlayer())
        _ClockHold.Take();
    InitBox();
}

CQuestionBox::~CQuestionBox()
{
    if (!CQZGame::IsMultiPlayer())
        _ClockHold.Release();
    delete _pYes;
    delete _pNo;
}

// Joins the texts with semicolons for InsertText: the header goes to part 0 and "_1" to "_6" to
// the parts of the same number, so "_3" and "_5" appear in upper case. A semicolon inside a text
// would shift all that follow.
void CQuestionBox::InitBox()
{
    auto lookUp = [&](const char* suffix) {
        return std::string(TextStrings.GetString((_sKey + suffix).c_str()));
    };
    std::string text = lookUp("_HEADER") + ";" + lookUp("_1");
    for (const char* suffix : {"_2", "_3", "_4", "_5", "_6"}) {
        const std::string line = lookUp(suffix);
        // The first empty text ends the list: with "_3" empty, "_4" is not looked up.
        if (line.empty())
            break;
        text += ";" + line;
    }
    InsertText(text.c_str());
    // Must come after the text, which sets the height, and before the buttons, which need the
    // surface and the final size.
    Init();
    CFont* font = Font(kBold);
    _pYes = new CQZGenericButton(lookUp("_BTN1").c_str(), font, 0);
    _pYes->_nHotKey = kReturnKey;
    _pNo = new CQZGenericButton(lookUp("_BTN2").c_str(), font, 0);
    for (CQZGenericButton* button : {_pYes, _pNo}) {
        const CPoint place = ButtonPlace(button, button == _pYes ? -1 : 1);
        button->MoveTo(_nX + place.x, _nY + place.y);
        button->SetDestinationImage(_pSurface);
    }
}

// Centres the buttons on the quarter lines: in a window 320 wide, a button 60 wide goes to x 50
// for side -1 and 210 for side 1.
CPoint CQuestionBox::ButtonPlace(const CQZBtn* button, int side) const
{
    return CPoint(_nWidth / 2 + side * (_nWidth / 4) - button->GetWidth() / 2,
                  _nHeight - button->GetHeight() - 16);
}

CQZReturnType CQuestionBox::Update(CQZEvent* event)
{
    for (CQZGenericButton* button : {_pYes, _pNo}) {
        const CQZReturnType answer = button->Update(event);
        if (answer == kNotHandled)
            continue;
        // A button may use up an event without being pressed, such as one that only changes its
        // look; the box then stays open.
        if (!button->_bPressed)
            return answer;
        const auto type =
            button == _pYes ? CQZEVT_QUESTION_FIRST_BUTTON : CQZEVT_QUESTION_SECOND_BUTTON;
        PostLocalEvent(new CQZQuestionEvent(type, _PlayerID, _nNumber));
        return kRemoveMe;
    }
    return CWindow::Update(event);
}

int CQuestionBox::Draw(CQZDrawType type)
{
    CWindow::Draw(type);
    for (CQZGenericButton* button : {_pYes, _pNo}) {
        const CPoint place = ButtonPlace(button, button == _pYes ? -1 : 1);
        // Moves the button to its place in the surface for drawing, then back to screen
        // coordinates, which Update relies on. In a window at x 200, a button placed at 50 is
        // drawn at 50 and left at 250.
        button->MoveTo(place.x, place.y);
        button->Draw(type);
        button->MoveTo(_nX + place.x, _nY + place.y);
    }
    return 0;
}

CMessageBox::CMessageBox(const char* title, const char* text, int seconds)
{
    const int lines = Font(kRegular)->GetLineBreaks(text, kMessageWrap);
    LayOutList(title, text, lines);
    InitMsgBox(seconds);
}

CMessageBox::CMessageBox(const char* text, int seconds)
{
    CFont* font = Font(kRegular);
    const int lines = font->GetLineBreaks(text, kMessageWrap);
    // The count is of breaks, not lines, so 0 means the text fits on one line and the window can
    // shrink to its length plus 64.
    if (lines >= 1) {
        LayOutList("", text, lines);
    } else {
        const char* shown = text != nullptr ? text : "";
        CWindow::Init(nullptr, CPoint(font->Length(shown) + 64, 64), 16);
        font->PrintDropCenter(shown, _nWidth / 2, 16, _pSurface, 0xFFFF);
    }
    InitMsgBox(seconds);
}

// Two breaks make three lines, so a 14-high font gives a window of 3 * 14 + 80 = 122. The list is
// only a local helper: its text is painted into the surface and it is gone on return.
void CMessageBox::LayOutList(const char* title, const char* text, int lines)
{
    CFont* font = Font(kRegular);
    CWindow::Init(nullptr, CPoint(364, (lines + 1) * font->GetCellHeight() + 80), 16);
    CListBox list(16, 0, 300, lines + 2, title, font, font, nullptr, nullptr, false);
    list.AddText(text, "%777", false);
    list.SetDestinationImage(_pSurface);
    list._bCentreOnImage = true;
    list.Draw(0);
}

// Needs the surface made by either layout path. Registering comes last, because Update and Draw
// use the button and the countdown without checking them.
void CMessageBox::InitMsgBox(int seconds)
{
    _pOK = new CQZOKButton;
    _pOK->SetDestinationImage(_pSurface);
    _pCountdown = new CPlayerInfoTimer(seconds, nullptr);
    Register(this);
}

CMessageBox::~CMessageBox()
{
    Unregister(this);
    delete _pCountdown;
    delete _pOK;
}

CQZReturnType CMessageBox::Update(CQZEvent* event)
{
    // The button's answer is ignored, so the countdown sees the event as well unless the button
    // was pressed.
    _pOK->Update(event);
    if (_pOK->_bPressed)
        return kRemoveMe;
    if (_pCountdown->Update(event) == kRemoveMe)
        return kRemoveMe;
    return CWindow::Update(event);
}

int CMessageBox::Draw(CQZDrawType type)
{
    // Centred, 8 above the lower edge: in a window 364 wide, a button 60 wide is drawn at x 152
    // and then moved back to screen coordinates for Update.
    const int x = _nWidth / 2 - _pOK->GetWidth() / 2, y = _nHeight - _pOK->GetHeight() - 8;
    _pOK->MoveTo(x, y);
    _pOK->Draw(type);
    _pOK->MoveTo(_nX + x, _nY + y);
    return CWindow::Draw(type);
}
