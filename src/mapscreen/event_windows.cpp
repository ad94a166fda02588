/*
 * Runs two windows: the decision on a historical event and the paged scroll of an event message.
 * The decision window measures its texts and buttons first, makes its surface to fit, and draws
 * the texts into it once; a pressed button stores the player and the choice in the event and asks
 * for the window's removal. The message window enters itself in the interface when made and leaves
 * it when destroyed. It starts as a closed scroll and redraws its surface whenever the scroll
 * opens or a page button is pressed. In both, buttons are drawn in the window's image but take
 * input at their screen place.
 */
#include "mapscreen/event_windows.h"

#include "engine/game.h"
#include "events/event.h"
#include "history/game_event.h"
#include "mapscreen/cheats.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/sprite.h"
#include "ui/video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kTitle30 = "gfx\\fonts\\Quenterre30.bmp";
constexpr const char* kTitle36 = "gfx\\fonts\\Quenterre36.bmp";
constexpr int kReturnKey = 13;
constexpr size_t kEffectChars = 1024;
constexpr int kLeftUp = 14;
constexpr int kLeftDown = 17;
constexpr int kDoubleClick = 20;
constexpr int kKey = 22;
constexpr int kScrollCentre = 180;

// Without a font database, or when it has no such font, the small font is used, so callers need no
// null check.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

unsigned short Pale()
{
    return CVideo::TrueToHigh(208, 232, 248);
}

} // namespace

// --- historical-event window ---

CEventWindow::CEventWindow(CQZGameEvent* event)
    : CInterfaceWindow(false, GetLocalPlayerCountry()), _pEvent(event)
{
    // The clock is held only in a single-player game that is not hands-off. The destructor
    // releases the hold without asking whether it was taken.
    if (!CQZGame::IsMultiPlayer() && !CQZCheats::_isHandsOff)
        _ClockHold.Take();
}

CEventWindow::~CEventWindow()
{
    _ClockHold.Release();
}

bool CEventWindow::HasChoice(int choice) const
{
    return _pEvent != nullptr && !_pEvent->GetChoice(choice).IsEmpty();
}

std::string CEventWindow::EffectText(int choice) const
{
    std::string text;
    if (_pEvent == nullptr)
        return text;
    for (const CQZCommand* command : _pEvent->GetChoice(choice)) {
        // The buffer is cleared for each command, so a command that writes nothing leaves an empty
        // string and adds no blank line.
        char effect[kEffectChars] = {};
        command->BuildEffectString(effect, sizeof effect);
        if (effect[0] == '\0')
            continue;
        text += effect;
        // Some lines end with their own break.
        if (text.back() != '\n')
            text += '\n';
    }
    return text;
}

const char* CEventWindow::GetButtonRollover(int id)
{
    // The text is kept in the window because the caller gets a bare pointer into it, good until
    // the next rollover replaces the string.
    _sRollover = id >= 0 && id < CQZGameEvent::kChoices ? EffectText(id) : "";
    return _sRollover.c_str();
}

void CEventWindow::Init()
{
    const size_t length = _pEvent != nullptr ? std::strlen(_pEvent->GetDescription()) : 0;
    // The text widens in steps with the description: 1500 characters still give 400 pixels, 1501
    // give 500 and 2001 give 600.
    _nTextWidth = length <= 1500 ? 400 : length <= 2000 ? 500 : 600;
    struct Look {
        const char* font;
        int r, g, b;
    };
    static constexpr Look kLooks[kParts] = {
        {kRegular, 208, 232, 248}, {kTitle30, 255, 255, 255}, {kRegular, 208, 232, 248},
        {kBold, 255, 255, 255},    {kRegular, 208, 232, 248}, {kBold, 255, 255, 255},
        {kRegular, 208, 232, 248}, {kRegular, 208, 232, 248},
    };
    for (int i = 0; i < kParts; ++i)
        SetNewPart(i, Font(kLooks[i].font),
                   CVideo::TrueToHigh(kLooks[i].r, kLooks[i].g, kLooks[i].b), _nTextWidth);
    const int width = _nTextWidth + 64;

    char file[512];
    std::snprintf(file, sizeof file, "gfx\\interface\\events\\%s.bmp",
                  _pEvent != nullptr ? _pEvent->GetPicture() : "");
    SetPicture(file);
    auto* picture = new CSprite(file);
    picture->SetLocalPalette(CPalette::FindPalette("events_picture_palette.bmp"));
    const int pictureHeight = picture->GetHeight();

    if (_pEvent != nullptr) {
        _pParts[1]->AddText(_pEvent->GetTitle());
        _pParts[2]->AddText(_pEvent->GetDescription());
    }
    // The last choice found ends up in single, so it identifies the sole choice only when choices
    // is 1.
    int single = -1, choices = 0;
    for (int c = 0; c < CQZGameEvent::kChoices; ++c)
        if (HasChoice(c)) {
            ++choices;
            single = c;
        }
    const int commandsA = _pEvent != nullptr ? _pEvent->GetChoice(0).GetSize() : 0;
    // Effects are printed in the window only when the first choice is the sole one and has one to
    // four commands. With five commands the general hint appears instead, and the effects stay in
    // the button's rollover.
    if (choices == 1 && single == 0 && commandsA >= 1 && commandsA <= 4)
        _pParts[3]->AddText(EffectText(0).c_str());
    else
        _pParts[3]->AddText(TextStrings.GetString("EVENTBUTTON_INFO"));

    // Places run downwards from the picture. A picture 200 high puts the title at 232; with one
    // title line of 30 the description starts at 290, which leaves 28 pixels between them.
    const int titleY = pictureHeight + 32;
    const int titleHeight = _pParts[1]->GetSize() * _pParts[1]->GetFont()->GetCellHeight();
    const int descriptionY = pictureHeight + titleHeight + 60;
    const int descriptionHeight = _pParts[2]->GetSize() * _pParts[2]->GetFont()->GetCellHeight();
    const int infoY = descriptionY + descriptionHeight + 21;
    const int infoHeight = _pParts[3]->GetSize() * _pParts[3]->GetFont()->GetCellHeight();
    int y = infoY + infoHeight + 5;
    std::vector<CQZGenericButton*> buttons;
    for (int c = 0; c < CQZGameEvent::kChoices; ++c) {
        if (!HasChoice(c))
            continue;
        CFont* font = Font(kBold);
        auto* button = new CQZGenericButton(_pEvent->GetButtonName(c), font, _nTextWidth);
        // The id is the choice's own number, not the button's position, because
        // HandleButtonPressed passes it on as the selection even when an earlier choice is empty.
        button->_nID = c;
        // Return answers only when there is nothing to choose between.
        if (choices == 1)
            button->_nHotKey = kReturnKey;
        button->MoveTo((width - button->GetWidth()) / 2, y);
        y += button->GetHeight() + 4;
        buttons.push_back(button);
    }
    // The height is rounded up to a multiple of 16 and 16 more is added: y of 400 gives 416, and
    // 401 gives 432.
    const int height = (y + 15) / 16 * 16 + 16;
    CWindow::Init(nullptr, CPoint(width, height), 16);
    // The surface exists only from CWindow::Init on, which in turn needed the finished layout. The
    // picture is drawn into it once and is not needed afterwards.
    picture->SetDestinationImage(_pSurface);
    picture->MoveTo((_nWidth - picture->GetWidth()) / 2, 16);
    picture->Draw(0);
    delete picture;
    InitShield(_nCountry);
    const int places[4] = {0, titleY, descriptionY, infoY};
    // Parts from number 4 on are put at the window's lower edge, and only parts 1 to 3, which were
    // given text above, are drawn.
    for (int i = 0; i < kParts; ++i) {
        _pParts[i]->SetDestinationImage(_pSurface);
        _pParts[i]->MoveTo((_nWidth - _pParts[i]->GetWidth()) / 2, i < 4 ? places[i] : height);
        if (i >= 1 && i <= 3)
            _pParts[i]->Draw(0);
    }
    for (CQZGenericButton* button : buttons) {
        button->SetDestinationImage(_pSurface);
        AddButton(button);
    }
}

// An id outside the choices is left unhandled and the window stays open. A valid one records the
// local player as the decider, sets the selection and has the window removed.
int CEventWindow::HandleButtonPressed(int id)
{
    if (id < 0 || id >= CQZGameEvent::kChoices || _pEvent == nullptr)
        return kNotHandled;
    _pEvent->_nDecidingPlayer = GetLocalPlayerCountry();
    _pEvent->SetSelection(id);
    return kRemoveMe;
}

CQZReturnType CEventWindow::Update(CQZEvent* event)
{
    // With no button there would be no way to decide, so the window goes at once.
    if (_pButtons->IsEmpty())
        return kRemoveMe;
    // The buttons stand in the window's image; their screen place follows the window.
    for (CDrawable* drawable : *_pButtons) {
        auto* button = static_cast<CQZBtn*>(drawable);
        button->_nParentX = _nX;
        button->_nParentY = _nY;
    }
    // The base window and its buttons have the event first; only input they leave unanswered
    // reaches the check below.
    const CQZReturnType answer = CInterfaceWindow::Update(event);
    if (answer != kNotHandled)
        return answer;
    const int type = event->GetType();
    // The input it holds back comes to the front with it: boxes opened later must not bury a
    // window that takes every key and click.
    if (type == kLeftUp || type == kLeftDown || type == kDoubleClick || type == kKey)
        return kMoveMeBack;
    return kNotHandled;
}

// --- event message window ---

CEventMessage::CEventMessage(const char* title, const char* text, const char* longText,
                             int province)
    : _nProvince(province), _sTitle(title != nullptr ? title : "")
{
    // What is made with new here is deleted in the destructor. _pGoto stays null when the province
    // is 0 or less, and later code tests for that.
    _pNext = new CQZBtn("gfx\\interface\\btn_eventpage_right.bmp", 0, 0);
    _pPrevious = new CQZBtn("gfx\\interface\\btn_eventpage_left.bmp", 0, 0);
    _pClose = new CQZGenericButton(TextStrings.GetString("EVENTWINDOW_CLOSE"), Font(kBold), 0);
    _pClose->_nHotKey = kReturnKey;
    if (province > 0)
        _pGoto = new CQZGenericButton(TextStrings.GetString("EVENTWINDOW_GOTO"), Font(kBold), 0);
    _pScroll = new CQZBtn("gfx\\interface\\btn_scroll.bmp", 0, 0);
    _pBackground = new CSprite("gfx\\interface\\bgbox_event.bmp");
    _pScrollOpen = new CSprite("gfx\\interface\\scroll_open.bmp");
    _pPageBox = new CSprite("gfx\\interface\\box_pagenumber.bmp");

    // The window takes its size from the background, so that sprite is loaded first; the sprites
    // can be given the surface only after this call.
    CWindow::Init(nullptr, CPoint(_pBackground->GetWidth(), _pBackground->GetHeight()), 8);
    for (CSprite* sprite : {_pBackground, _pScrollOpen}) {
        sprite->SetDestinationImage(_pSurface);
        sprite->MoveTo(0, 0);
    }
    _pBackground->Draw(0);
    PrintTitle(24);

    // This box serves only to split the short text into lines for printing on the closed scroll,
    // and is gone when the constructor ends.
    CNewListBox shortText(200, 400, LISTBOX_BLANK, 0);
    shortText.SetFont(Font(kRegular));
    shortText.AddText(text != nullptr ? text : "");
    CFont* regular = Font(kRegular);
    int y = 68;
    for (CNewListBoxEntry* entry : shortText) {
        if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
            regular->PrintDropCenter(line->GetFullText(), kScrollCentre, y, _pSurface, 0xFFFF);
        // An entry that is not a string prints nothing but still takes up a line's height.
        y += regular->GetCellHeight();
    }

    _pLongText = new CNewListBox(161, 189, LISTBOX_BLANK, 0);
    _pLongText->SetFont(regular);
    _pLongText->MoveTo(80, 68);
    _pLongText->AddText(longText != nullptr ? longText : "");
    const int lines = _pLongText->GetSize();
    // Pages count from 0: ten lines give a last page of 0, eleven give 1 and twenty-five give 2.
    // An empty text also gives 0.
    _nLastPage = lines > 0 ? (lines - 1) / kPageLines : 0;
    _nPage = 0;

    // With both buttons, Goto ends at 170 and Close starts at 190, ten pixels either side of the
    // centre. Alone, Close is centred.
    if (_pGoto != nullptr) {
        _nGotoX = 170 - _pGoto->GetWidth();
        _nCloseX = 190;
    } else {
        _nCloseX = kScrollCentre - _pClose->GetWidth() / 2;
    }
    // Entered last, when the surface, buttons and pages are ready for events and drawing.
    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
}

CEventMessage::~CEventMessage()
{
    // Taken out of the interface before its parts are deleted, so that the interface no longer
    // holds a window whose buttons are gone.
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
    delete _pNext;
    delete _pPrevious;
    delete _pClose;
    delete _pGoto;
    delete _pScroll;
    delete _pBackground;
    delete _pScrollOpen;
    delete _pPageBox;
    delete _pLongText;
}

void CEventMessage::PrintTitle(int y)
{
    Font(kTitle36)->PrintDropCenter(_sTitle.c_str(), kScrollCentre, y, _pSurface, Pale());
}

void CEventMessage::PrintPage()
{
    CFont* font = Font(kRegular);
    int index = 0, y = 86;
    for (CNewListBoxEntry* entry : *_pLongText) {
        if (index >= _nPage * kPageLines && index < (_nPage + 1) * kPageLines) {
            if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
                font->PrintCenter(line->GetFullText(), kScrollCentre, y, _pSurface, 0);
            y += font->GetCellHeight();
        }
        ++index;
    }
}

void CEventMessage::ShowOpenScroll()
{
    // The background goes first to cover the previous page, whose text would otherwise show
    // through the new one.
    _pBackground->Draw(0);
    _pScrollOpen->Draw(0);
    PrintTitle(22);
    PrintPage();
}

void CEventMessage::Place(CQZBtn* button, int x, int y, bool screen)
{
    button->SetDestinationImage(_pSurface);
    // With the window at 100, 50, a button at height 294 is drawn at 294 in the image and takes
    // input at 344 on the screen.
    button->MoveTo(screen ? _nX + x : x, screen ? _nY + y : y);
}

CQZReturnType CEventMessage::Update(CQZEvent* event)
{
    Place(_pClose, _nCloseX, 294, true);
    // Any answer from Close ends the event here, but the window is removed only when the button
    // was pressed.
    if (const CQZReturnType answer = _pClose->Update(event); answer != kNotHandled)
        return _pClose->_bPressed ? kRemoveMe : answer;
    if (_pGoto != nullptr) {
        Place(_pGoto, _nGotoX, 294, true);
        _pGoto->Update(event);
        // The press is tested, not the answer, so events that do not press Goto go on to the
        // buttons below. The message stays open after the map has moved.
        if (_pGoto->_bPressed) {
            const CPoint centre = CGameMap::GetCenterPoint(_nProvince);
            CGameMapBase::SetFocus(centre.x, centre.y);
            CGameMap::InvalidateMap();
            return kHandled;
        }
    }
    // A text of one page needs no page buttons, so this branch also serves the opened scroll and
    // they are never updated for it.
    if (_bScrollClosed || _nLastPage == 0) {
        Place(_pScroll, 42, 123, true);
        const CQZReturnType answer = _pScroll->Update(event);
        if (answer != kNotHandled && _pScroll->_bPressed) {
            _bScrollClosed = false;
            ShowOpenScroll();
            return answer;
        }
        return CWindow::Update(event);
    }
    Place(_pNext, 204, 229, true);
    Place(_pPrevious, 142, 229, true);
    if (const CQZReturnType answer = _pNext->Update(event); answer != kNotHandled) {
        if (_pNext->_bPressed) {
            // Paging stops at the last page, as it does at 0 in the other direction, without
            // wrapping round.
            _nPage = std::min(_nPage + 1, _nLastPage);
            ShowOpenScroll();
        }
        return answer;
    }
    if (const CQZReturnType answer = _pPrevious->Update(event); answer != kNotHandled) {
        if (_pPrevious->_bPressed) {
            _nPage = std::max(_nPage - 1, 0);
            ShowOpenScroll();
        }
        return answer;
    }
    return CWindow::Update(event);
}

int CEventMessage::Draw(CQZDrawType type)
{
    // Each button is moved into the image for drawing and then back to its screen place, where the
    // next input must find it.
    auto draw = [&](CQZBtn* button, int x, int y) {
        Place(button, x, y, false);
        button->Draw(type);
        Place(button, x, y, true);
    };
    if (_bScrollClosed) {
        draw(_pScroll, 42, 123);
    } else if (_nLastPage > 0) {
        draw(_pNext, 204, 229);
        draw(_pPrevious, 142, 229);
        _pPageBox->SetDestinationImage(_pSurface);
        _pPageBox->MoveTo(172, 229);
        _pPageBox->Draw(type);
    }
    draw(_pClose, _nCloseX, 294);
    if (_pGoto != nullptr)
        draw(_pGoto, _nGotoX, 294);
    // The base draw comes last, once the buttons are in the window's image.
    return CWindow::Draw(type);
}
