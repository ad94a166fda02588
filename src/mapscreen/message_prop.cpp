/*
 * Lets the player choose how one message type is shown, writing each choice straight into the
 * shared record instead of holding it until OK. The constructor copies the record's three flags,
 * and pressing Cancel puts them back, so OK has nothing left to store. The buttons serve two
 * coordinate systems: Draw places them relative to the window's own surface, and PlaceForInput
 * then moves them back to screen positions, where the next event has to find them. Live() tracks
 * the windows so that a reset can delete them.
 */
#include "mapscreen/message_prop.h"

#include "engine/reset.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "script/new_text.h"
#include "ui/radio_button.h"
#include "ui/video.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kRegular = "gfx\\fonts\\proforma12.bmp";
constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr const char* kRadio = "gfx\\settings\\btn_radio.bmp";
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 14;
constexpr int kButtonWidth = 64;
constexpr int kButtonTop = 127;
constexpr int kEntryX = 16;
constexpr int kEntryStep = 17;
constexpr int kEntryDrawnY = 60;
constexpr int kEntryInputY = 56;
constexpr int kLabelX = 38;

// The destructor takes the window out of Live(), so the list shrinks on each pass and the loop
// ends. Iterating over the vector instead would break, because each delete erases from it.
const CResetRegistration kReset(ResetStage::kObjects, "message prop windows", [] {
    while (!CMessageProp::Live().empty())
        delete CMessageProp::Live().front();
});

// The fallback keeps the result non-null, both before the font database exists and when it has no
// such font, so callers use it unchecked.
CFont* Font(const char* file)
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(file) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

const char* Text(const char* key)
{
    return TextStrings.GetString(key);
}

// A button 64 wide centred on 66 starts at x 34.
void PlaceCentred(CQZGenericButton* button, int centre, int top)
{
    button->MoveTo(centre - button->GetWidth() / 2, top);
}

} // namespace

std::vector<CMessageProp*>& CMessageProp::Live()
{
    static std::vector<CMessageProp*> windows;
    return windows;
}

// An out-of-range type is clamped to the nearest record, so -1 edits record 0. The pointer leads
// into the shared table, which is why edits take effect at once.
CMessageProp::CMessageProp(MessageType type, CPoint* point)
    : CWindow(point, CPoint(300, 155), 8),
      _pRecord(&CMessageHandler::_MessType[std::clamp(type, 0, kMessageTypes - 1)])
{
    _nSavedLog = _pRecord->log;
    _nSavedBox = _pRecord->box;
    _nSavedPause = _pRecord->pause;

    _pModes = new CNewRadioButton;
    _pModes->SetDestinationImage(_pSurface);
    for (int value = DISPLAY_NONE; value <= DISPLAY_PAUSE; ++value) {
        // A proposal cannot be hidden, so it gets no such entry and slot 0 stays null. The other
        // entries keep their slots and rows, since both come from value - 1.
        if (value == DISPLAY_NONE && _pRecord->kind == MESSAGE_ANSWER)
            continue;
        CQZMenuBtn* entry = _pModes->AddEntry(kRadio, value, false);
        entry->_bRectangleHit = true;
        entry->_nXOffset = kEntryX;
        entry->_nYOffset = kEntryDrawnY + (value - 1) * kEntryStep;
        _pModeEntries[value - 1] = entry;
    }

    CFont* font = Font(kRegular);
    _pCancel = new CQZGenericButton(Text("CANCEL"), font, kButtonWidth);
    _pOK = new CQZGenericButton(Text("OK"), font, kButtonWidth);
    _pDefault = new CQZGenericButton(Text("DEFAULT"), font, kButtonWidth);
    _pOK->_nHotKey = kReturnKey;
    _pCancel->_nHotKey = kEscapeKey;
    for (CQZGenericButton* button : {_pCancel, _pOK, _pDefault})
        button->SetDestinationImage(_pSurface);

    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
    Live().push_back(this);
    _pModes->SetSelected(GetDisplayMode(*_pRecord));

    _pDescription = new CNewListBox(224, 56, LISTBOX_STANDARD, 0);
    _pDescription->SetDestinationImage(_pSurface);
    _pDescription->_bCentreLines = true;
    const std::string key = std::string(_pRecord->key) + "_SETUP";
    // The text key is the record's own key with "_SETUP" added.
    _pDescription->AddText(Text(key.c_str()), 0xFFFF);
    _pDescription->MoveTo(kLabelX, _pDescription->GetSize() == 1 ? 34 : 27);
    // Without this call the controls would have no screen position until the first Draw.
    PlaceForInput();
}

CMessageProp::~CMessageProp()
{
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
    std::erase(Live(), this);
    delete _pModes;
    delete _pOK;
    delete _pCancel;
    delete _pDefault;
    delete _pDescription;
}

void CMessageProp::SetConfig()
{
    SetDisplayMode(*_pRecord, _pModes->GetSelected());
}

void CMessageProp::PlaceForInput()
{
    // The input rows start at 56, 4 pixels above the drawn rows at 60. Slot 0 may be null, see the
    // constructor.
    for (int i = 0; i < 4; ++i)
        if (_pModeEntries[i] != nullptr)
            _pModeEntries[i]->MoveTo(_nX + kEntryX, _nY + kEntryInputY + i * kEntryStep);
    PlaceCentred(_pDefault, _nX + 66, _nY + kButtonTop);
    PlaceCentred(_pCancel, _nX + 150, _nY + kButtonTop);
    PlaceCentred(_pOK, _nX + 222, _nY + kButtonTop);
}

CQZReturnType CMessageProp::Update(CQZEvent* event)
{
    if (_pModes->Update(event) != kNotHandled) {
        SetConfig();
        return kHandled;
    }
    if (_pDefault->Update(event) != kNotHandled) {
        // The button can answer an event without being pressed; the defaults are loaded only on a
        // press. The radio group is then set from the record so that both agree.
        if (_pDefault->_bPressed) {
            _pRecord->log = _pRecord->defaultLog;
            _pRecord->box = _pRecord->defaultBox;
            _pRecord->pause = _pRecord->defaultPause;
            _pModes->SetSelected(GetDisplayMode(*_pRecord));
        }
        return kHandled;
    }
    if (const CQZReturnType answer = _pOK->Update(event); answer != kNotHandled)
        return _pOK->_bPressed ? kRemoveMe : answer;
    if (_pCancel->Update(event) != kNotHandled) {
        if (_pCancel->isDown()) {
            _pRecord->log = _nSavedLog;
            _pRecord->box = _nSavedBox;
            _pRecord->pause = _nSavedPause;
        }
        return kRemoveMe;
    }
    return CWindow::Update(event);
}

int CMessageProp::Draw(CQZDrawType type)
{
    Redraw();
    // These are positions on the window's surface. PlaceForInput at the end of this method must
    // undo them, or clicks would be tested near the screen's top left corner.
    PlaceCentred(_pDefault, 66, kButtonTop);
    PlaceCentred(_pCancel, 150, kButtonTop);
    PlaceCentred(_pOK, 222, kButtonTop);
    _pModes->Draw(type);
    for (CQZGenericButton* button : {_pDefault, _pCancel, _pOK})
        button->Draw(type);

    const unsigned short colour = CVideo::TrueToHigh(208, 232, 248);
    Font(kBold)->PrintCenter(Text("MESSAGE_HEADER_PROPERTIES"), 140, 12, _pSurface, colour);
    CFont* regular = Font(kRegular);
    if (_pModeEntries[0] != nullptr)
        regular->Print(Text("DO_NOT_DISPLAY"), kLabelX, 59, _pSurface, colour);
    const bool proposal = _pRecord->kind == MESSAGE_ANSWER;
    regular->Print(Text(proposal ? "DISPLAY_TAB" : "DISPLAY_IN_LOG"), kLabelX, 76, _pSurface,
                   colour);
    regular->Print(Text("DISPLAY_IN_BOX"), kLabelX, 93, _pSurface, colour);
    regular->Print(Text("DISPLAY_PAUSE"), kLabelX, 107, _pSurface, colour);
    _pDescription->Draw(type);

    PlaceForInput();
    return CWindow::Draw(type);
}
