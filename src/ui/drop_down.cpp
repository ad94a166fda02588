/*
 * A drop-down field made of two sets of parts: a frame and button for the closed state, and a
 * frame, button and list for the open one. MoveTo puts the set in use on the screen and parks the
 * other far outside it, so every change of state is followed by a MoveTo to the same place. Update
 * feeds events to all the parts whatever the state and relies on that parking to keep the hidden
 * ones from being hit. Entries are unique by their shown text in capitals, which an index checks
 * without walking the list.
 */
#include "ui/drop_down.h"

#include "events/event.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/input_codes.h"
#include "ui/new_list_box.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int kParked = -1000;

// As toupper in the C locale, the game's, without a call a character.
std::string Upper(const char* name)
{
    std::string text = name != nullptr ? name : "";
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace

// The closed frame must exist before MakeOpenFrame, which takes its width and the place of the
// dividing line from it. The destination is set last because that touches every part.
CDropDown::CDropDown(int width, int height, DropDownMode mode) : _nMode(mode)
{
    _pFont = gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp") : nullptr;
    if (_pFont == nullptr)
        _pFont = &SmallFont;
    const int fh = _pFont->GetCellHeight();
    const bool dark = mode == DROPDOWN_DARK;
    if (dark)
        _pClosedFrame = new CQZSolidFrame(width, fh + 4, nullptr, TrueToHigh(192, 168, 0), 0);
    else
        _pClosedFrame = new CQZSolidFrame(width, fh + 4, nullptr, -1, -1);
    _pClosedFrame->_bRectangleHit = true;
    MakeOpenFrame(height, dark);
    const char* art =
        dark ? "gfx\\interface\\btn_dropdown_dark.bmp" : "gfx\\interface\\btn_dropdown.bmp";
    _pClosedButton = new CQZBtn(art, 0, char(-1));
    _pOpenButton = new CQZBtn(art, 0, char(-1));
    // The list gets the height of the whole rows that fit, less the closed part and 10 pixels.
    // With a cell height of 14, a height of 200 and a closed frame of 18, that is 14 rows, or 196
    // - 18 - 10 = 168. A font without height gives no rows instead of a division by zero.
    const int rows = fh > 0 ? height / fh : 0;
    _pList = new CNewListBox(width - 24, fh * rows - _pClosedFrame->GetHeight() - 10,
                             LISTBOX_NOSHADOW, 0);
    _pList->_nTextColour = TrueToHigh(171, 155, 98);
    _pNoSelection = TextStrings.GetString("DROPDOWN_NO_SELECTION");
    SetDestinationImage(pBackBuffer);
}

CDropDown::~CDropDown()
{
    delete _pClosedButton;
    delete _pOpenButton;
    delete _pClosedFrame;
    delete _pOpenFrame;
    delete _pList;
}

void CDropDown::MakeOpenFrame(int height, bool dark)
{
    // The old frame's destination is fetched before the frame is deleted, so a rebuilt frame goes
    // on drawing to the same image. Its position is not carried over; the MoveTo in Draw sets it.
    CImage* dest = _pOpenFrame != nullptr ? _pOpenFrame->GetDestinationImage() : pBackBuffer;
    delete _pOpenFrame;
    const int width = _pClosedFrame->GetWidth();
    const unsigned short line = dark ? TrueToHigh(192, 168, 0) : TrueToHigh(116, 101, 94);
    if (dark)
        _pOpenFrame = new CQZSolidFrame(width, height, nullptr, line, 0);
    else
        _pOpenFrame = new CQZSolidFrame(width, height, nullptr, -1, -1);
    _pOpenFrame->_bRectangleHit = true;
    _pOpenFrame->SetDestinationImage(dest);
    if (CImage* image = _pOpenFrame->_pImage) {
        image->_nPenColor = line;
        // The last pixel row of the closed part, so the line parts the selected text from the list
        // below it.
        const int y = _pClosedFrame->GetHeight() - 1;
        image->DrawLine16(CPoint(0, y), CPoint(width - 1, y));
    }
}

// Rebuilds the index only when the list's stamp differs from the remembered one, that is, when the
// list changed by some way other than the add methods here. Entries that are not text lines are
// left out.
void CDropDown::SyncIndex() const
{
    if (_nShownStamp != _pList->GetStamp()) {
        _Shown.clear();
        for (CNewListBoxEntry* entry : *_pList)
            if (auto* line = dynamic_cast<CNewListBoxString*>(entry))
                _Shown.insert(Upper(line->GetShownText()));
        _nShownStamp = _pList->GetStamp();
    }
}

bool CDropDown::HasEntry(const std::string& upper) const
{
    SyncIndex();
    return _Shown.count(upper) != 0;
}

void CDropDown::Indexed(const char* shown, std::string&& upper)
{
    // HasEntry has just brought the index up to the list as it was before this entry.
    if (upper == shown)
        _Shown.insert(std::move(upper));
    else
        _Shown.insert(Upper(shown));
    // Taking over the new stamp tells SyncIndex that this entry is already counted; otherwise each
    // addition would cause a full rebuild.
    _nShownStamp = _pList->GetStamp();
}

void CDropDown::AddEntry(const char* name, int value, bool selectable)
{
    // One look-up finds a name already listed and enters a new one into the index.
    SyncIndex();
    const auto [kept, fresh] = _Shown.insert(Upper(name));
    if (!fresh)
        return;
    auto* entry = new CSelectableListBoxString(_pFont, kept->c_str(),
                                               _pClosedFrame->GetWidth() - 20, value, NOID);
    entry->_bDropShadow = false;
    entry->SetSelectable(selectable);
    entry->_nColour = _nMode == DROPDOWN_DARK ? TrueToHigh(160, 160, 160) : TrueToHigh(0, 0, 0);
    // The first entry of an empty list becomes the initial choice, so this test has to come before
    // the entry is added.
    if (_pList->IsEmpty())
        _pSelected = entry;
    _pList->AddEntry(entry);
    _pList->_pSelected = entry;
    // The index holds the shown texts: a name cut short is entered as shown.
    if (*kept != entry->GetShownText()) {
        // Erasing comes first because an insert may rehash the set and make kept invalid.
        _Shown.erase(kept);
        _Shown.insert(Upper(entry->GetShownText()));
    }
    _nShownStamp = _pList->GetStamp();
}

// Adds a grey line of the plain string class. Update accepts only CSelectableListBoxString as a
// choice, so this line can never be selected.
void CDropDown::AddDisabledEntry(const char* name)
{
    std::string upper = Upper(name);
    if (HasEntry(upper))
        return;
    auto* entry = new CNewListBoxString(_pFont, upper.c_str(), _pClosedFrame->GetWidth() - 20,
                                        TrueToHigh(128, 128, 128), false, true);
    entry->_bDropShadow = false;
    _pList->AddEntry(entry);
    Indexed(entry->GetShownText(), std::move(upper));
}

// Gives -1 while nothing is selected, the same as for an entry whose value is -1.
int CDropDown::GetInt() const
{
    return _pSelected != nullptr ? _pSelected->_nValue : -1;
}

const char* CDropDown::GetSelectedString() const
{
    return _pSelected != nullptr ? _pSelected->GetShownText() : nullptr;
}

// The upper limit is applied last and wins, so the frame never stands taller than its contents
// need. With a list height of 150, contents of 60 and a closed frame of 18, a request for 100
// first grows to 166 and then shrinks to 60 + 18 + 8 = 86.
void CDropDown::Resize(int height)
{
    height = std::max(height, _pList->GetHeight() + 16);
    height = std::min(height, _pList->GetTotalHeight() + _pClosedFrame->GetHeight() + 8);
    MakeOpenFrame(height, false);
}

void CDropDown::MoveTo(int x, int y)
{
    _nX = x;
    _nY = y;
    const int width = _pClosedFrame->GetWidth();
    if (_bClosed) {
        _pClosedButton->MoveTo(x + width - _pClosedButton->GetWidth(), y);
        _pClosedFrame->MoveTo(x, y);
        _pOpenButton->MoveTo(kParked, kParked);
        _pOpenFrame->MoveTo(kParked, kParked);
        _pList->MoveTo(kParked, kParked);
    } else {
        _pClosedButton->MoveTo(kParked, kParked);
        _pClosedFrame->MoveTo(kParked, kParked);
        _pOpenButton->MoveTo(x + width - _pOpenButton->GetWidth(), y);
        _pOpenFrame->MoveTo(x, y);
        _pList->MoveTo(x + 4, y + 23);
    }
}

void CDropDown::SetDestinationImage(CImage* image)
{
    _pDest = image;
    _pClosedFrame->SetDestinationImage(image);
    _pOpenFrame->SetDestinationImage(image);
    _pClosedButton->SetDestinationImage(image);
    _pOpenButton->SetDestinationImage(image);
    _pList->SetDestinationImage(image);
}

int CDropDown::Draw(CQZDrawType type)
{
    // Places the parts again before each draw, which also puts a frame rebuilt by Resize where it
    // belongs.
    MoveTo(_nX, _nY);
    if (_bClosed) {
        _pClosedFrame->Draw(type);
        _pClosedButton->Draw(type);
    } else {
        _pOpenFrame->Draw(type);
        _pOpenButton->Draw(type);
        _pList->Draw(type);
    }
    // The selected text stands at the same place in both states, and is printed last to lie over
    // the frame. With no selection a red notice takes its place.
    if (_pDest != nullptr) {
        if (_pSelected != nullptr)
            _pFont->Print(_pSelected->GetShownText(), _nX + 4, _nY + 2, _pDest,
                          TrueToHigh(255, 255, 255));
        else
            _pFont->Print(_pNoSelection, _nX + 4, _nY + 2, _pDest, TrueToHigh(255, 0, 0));
    }
    return 0;
}

// Asks the list first, then the two buttons, and stops at the first part that handles the event.
// Only an event that none of them wanted can close the field from outside.
CQZReturnType CDropDown::Update(CQZEvent* event)
{
    if (event == nullptr)
        return kNotHandled;
    CQZReturnType answer = _pList->Update(event);
    if (answer != kNotHandled) {
        auto* chosen = dynamic_cast<CSelectableListBoxString*>(_pList->_pSelected);
        // Picking the current choice again, or a line that cannot be selected, leaves the field
        // open, though the event still counts as handled.
        if (chosen != nullptr && chosen != _pSelected && chosen->IsSelectable()) {
            _pSelected = chosen;
            _bClosed = true;
            MoveTo(_nX, _nY);
        }
        return answer;
    }
    answer = _pClosedButton->Update(event);
    if (answer != kNotHandled) {
        if (_pClosedButton->_bPressed) {
            _bClosed = false;
            MoveTo(_nX, _nY);
        }
        return answer;
    }
    answer = _pOpenButton->Update(event);
    if (answer != kNotHandled) {
        if (_pOpenButton->_bPressed) {
            _bClosed = true;
            MoveTo(_nX, _nY);
        }
        return answer;
    }
    if (_bClosed)
        return kNotHandled;
    const CQZEvtType type = event->GetType();
    const bool pointer = type == CQZEVT_MOUSEMOVE || type == CQZEVT_MOUSELBUP ||
                         type == CQZEVT_MOUSERBUP || type == CQZEVT_MOUSELBDOWN ||
                         type == CQZEVT_MOUSELBHELD || type == CQZEVT_MOUSELBDOUBLECLICK ||
                         type == CQZEVT_POINTER_RESERVED;
    if (pointer) {
        const CPoint at = EventPoint(event);
        // Any pointer event outside the open frame closes the field, even a plain mouse move. The
        // answer remains kNotHandled, so whatever lies under the pointer can still use the event.
        if (!_pOpenFrame->Within(at.x, at.y)) {
            _bClosed = true;
            MoveTo(_nX, _nY);
        }
    }
    return kNotHandled;
}
