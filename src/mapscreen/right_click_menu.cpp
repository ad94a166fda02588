/*
 * Opens a framed list of actions at the mouse and turns the chosen one into a command for the
 * player. The entries are added first; Init then measures them, makes the window and lines the
 * list up with it. After that Update decides whether the menu stays open, Draw paints the list
 * onto the window's surface, and OnSelected puts the window out of reach and runs the command. The
 * menu owns its window and deletes it in its destructor.
 */
#include "mapscreen/right_click_menu.h"

#include "events/event.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "ui/video.h"

#include <algorithm>

namespace {

constexpr int kFrameTile = 8;
constexpr int kDividerHeight = 5;
// Where a chosen menu's window waits out of sight until the mouse moves.
constexpr int kAway = -10000;

// Indexed by the enum's value, so the order must follow RCDMType: index 4 is RCDM_MERGE. A new
// kind needs its key at the same index and a larger kRCDMTypes; a key left out at the end would be
// a null pointer.
const char* const kKeys[kRCDMTypes] = {"RCDM_LOCATEARMIES",   "RCDM_LOCATENAVIES",
                                       "RCDM_SELECTALL",      "RCDM_CREATENEW",
                                       "RCDM_MERGE",          "RCDM_UNLOAD",
                                       "RCDM_VIEWSTATE",      "RCDM_VIEWFACTORY",
                                       "RCDM_NEWFACTORY",     "RCDM_ENTERPROVINCE",
                                       "RCDM_BUILDTRAIN",     "RCDM_BUILDFORT",
                                       "RCDM_ADD_WORKER",     "RCDM_REM_WORKER",
                                       "RCDM_ADD_FWORKER",    "RCDM_REM_FWORKER",
                                       "RCDM_VIEWPROVINCE",   "RCDM_DECLAREWAR",
                                       "RCDM_OFFERPEACE",     "RCDM_SENDDIPLO",
                                       "RCDM_DEMOB_POP",      "RCDM_MOB_POP",
                                       "RCDM_EDU_POP",        "RCDM_LABO_POP",
                                       "RCDM_FARMER_POP",     "RCDM_EXPAND_FACTORY",
                                       "RCDM_CLERK_POP",      "RCDM_OFFICER_POP",
                                       "RCDM_CAPITALIST_POP", "RCDM_ARMY",
                                       "RCDM_NAVY",           "RCDM_REINFORCE",
                                       "RCDM_EXPAND_RGO",     "RCDM_BUILD_NAVAL_BASE"};

CFont* MenuFont()
{
    return gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
}

int TextWidth(const char* text)
{
    CFont* font = MenuFont();
    return font != nullptr && text != nullptr ? font->Length(text) : 0;
}

unsigned short Highlight()
{
    return CVideo::TrueToHigh(208, 232, 248);
}

} // namespace

const char* RCDMKey(RCDMType type)
{
    return type >= 0 && type < kRCDMTypes ? kKeys[type] : "";
}

CRightClickAction::CRightClickAction(RCDMType type, const char* text, bool enabled, int value)
    : CSelectableListBoxString(MenuFont(), text, TextWidth(text), value, NOID), _nType(type),
      _nTextWidth(TextWidth(text))
{
    _bEnabled = enabled;
    _bSelectable = enabled;
    _nColour = CVideo::TrueToHigh(255, 255, 255);
    _nHighlightColour = Highlight();
}

CQZReturnType CRightClickWindow::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_MOUSELBUP)
        return kNotHandled;
    return CWindow::Update(event);
}

CRightClickMenu::CRightClickMenu() : CNewListBox(0, 0, LISTBOX_STANDARD, 0)
{
    SetFont(MenuFont());
}

CRightClickMenu::~CRightClickMenu()
{
    // The window is taken out of the interface before it is freed, so that the interface keeps no
    // pointer to it.
    if (_pWindow != nullptr) {
        if (gpInterface != nullptr)
            gpInterface->RemoveWindow(_pWindow);
        delete _pWindow;
    }
}

CRightClickAction* CRightClickMenu::AddAction(RCDMType type, bool enabled)
{
    auto* entry = new CRightClickAction(type, TextStrings.GetString(RCDMKey(type)), enabled, 0);
    AddEntry(entry);
    return entry;
}

void CRightClickMenu::AddDivider()
{
    AddEntry(new CNewListBoxAdaptableDivider(this, kDividerHeight, Highlight()));
}

CRightClickAction* CRightClickMenu::FindAction(RCDMType type) const
{
    // Dividers fail the cast and are passed over. If a kind was added twice, the first entry is
    // the answer.
    for (CNewListBoxEntry* entry : *this)
        if (auto* action = dynamic_cast<CRightClickAction*>(entry);
            action != nullptr && action->_nType == type)
            return action;
    return nullptr;
}

void CRightClickMenu::Init()
{
    int height = 0;
    int width = 0;
    for (CNewListBoxEntry* entry : *this) {
        height += entry->GetHeight();
        width = std::max(width, entry->GetWidth());
    }
    // Heights add up while the widest entry sets the width. Fifty actions of 12 pixels make 600,
    // cut to 570; the window is then 570 + 2 * 12 = 594 high.
    _nHeight = std::min(height, kMaxHeight);
    _nWidth = width;
    delete _pWindow;
    _pWindow = new CRightClickWindow;
    _pWindow->Init(nullptr, CPoint(_nWidth + 2 * kInsetX, _nHeight + 2 * kInsetY), kFrameTile);
    const CPoint mouse = CInput::GetMousePosition();
    _pWindow->_nX = mouse.x - kMouseOffsetX;
    _pWindow->_nY = mouse.y - kMouseOffsetY;
    if (gpInterface != nullptr)
        gpInterface->AddWindow(_pWindow);
    SetDestinationImage(_pWindow->GetSurface());
    // This may shift the window, so the list takes its position from the window afterwards and not
    // from the mouse.
    _pWindow->SetWithinScreen();
    MoveTo(_pWindow->_nX + kInsetX, _pWindow->_nY + kInsetY);
    ResetPos();
}

CQZReturnType CRightClickMenu::Update(CQZEvent* event)
{
    const CPoint mouse = CInput::GetMousePosition();
    // Tested before the list sees the event, so a menu the mouse has left takes no further input.
    if (_pWindow == nullptr || !_pWindow->isWithin(mouse.x, mouse.y))
        return kRemoveMe;
    if (const CQZReturnType answer = CNewListBox::Update(event); answer != kNotHandled)
        return answer;
    // A left release inside the window that the list had no use for, such as one on the frame,
    // still counts as handled.
    return event != nullptr && event->GetType() == CQZEVT_MOUSELBUP ? kHandled : kNotHandled;
}

int CRightClickMenu::Draw(CQZDrawType type)
{
    if (_pWindow == nullptr)
        return 0;
    // The frame is painted afresh so that a highlight that moved on leaves no trace.
    _pWindow->Redraw();
    // The list paints into the window's surface, which starts at the window's own corner, so only
    // the inset counts while drawing. Then it returns to its screen position: for a window at 100,
    // 80 that is 110, 92, the same place Init gave it.
    CNewListBox::MoveTo(kInsetX, kInsetY);
    CNewListBox::Draw(type);
    CNewListBox::MoveTo(_pWindow->_nX + kInsetX, _pWindow->_nY + kInsetY);
    return 0;
}

void CRightClickMenu::OnSelected(CNewListBoxEntry* entry)
{
    auto* action = dynamic_cast<CRightClickAction*>(entry);
    if (action == nullptr || !action->_bEnabled)
        return;
    _pSelected = entry;
    // No mouse position on the screen lies within the window there, so the next Update answers
    // that the menu should be removed. The menu does not delete itself here, where its own method
    // is still running.
    if (_pWindow != nullptr) {
        _pWindow->_nX = kAway;
        _pWindow->_nY = kAway;
    }
    if (gpPlayer != nullptr)
        gpPlayer->PerformRCMD(action->_nType);
}
