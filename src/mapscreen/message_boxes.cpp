/*
 * Runs the on-screen boxes that tell the player about game events. A box lists itself in Live when
 * constructed, InitBox lays it out and creates its buttons, Update offers events to those buttons
 * and turns presses into actions, and Draw paints them on the box's own surface. The derived
 * classes differ in the buttons InitBox makes; Update is shared and skips the button pointers left
 * null. The destructor frees the buttons and takes the box off the list.
 */
#include "mapscreen/message_boxes.h"

#include "engine/game.h"
#include "engine/reset.h"
#include "events/input_event.h"
#include "frontend/chat.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/player.h"
#include "ui/button.h"
#include "ui/font.h"
#include "script/new_text.h"

#include <algorithm>

namespace {

constexpr int kReturnKey = 13;
constexpr int kSpaceKey = 32;

const CResetRegistration kReset(ResetStage::kObjects, "game message boxes", [] {
    // A box erases itself from Live as it is destroyed, so the front is taken afresh until none is
    // left; a range loop would walk an invalidated list.
    while (!CGameMessageBox::Live().empty())
        delete CGameMessageBox::Live().front();
});

CFont* BoldFont12()
{
    return gpFontDB != nullptr ? gpFontDB->GetFont("gfx\\fonts\\proformaB12.bmp") : nullptr;
}

} // namespace

std::vector<CGameMessageBox*>& CGameMessageBox::Live()
{
    static std::vector<CGameMessageBox*> boxes;
    return boxes;
}

CGameMessageBox::CGameMessageBox(CQZCountryID country, MessageType type)
    : CNiceMsgBoxBasePause(type, country)
{
    if (type >= 0 && type < kMessageTypes)
        SetBanner(CMessageHandler::_MessType[type].banner);
    Live().push_back(this);
}

CGameMessageBox::~CGameMessageBox()
{
    // _pClose and the other named pointers alias these entries, so deleting through the list is
    // enough.
    for (SButton& entry : _Buttons)
        delete entry.button;
    std::erase(Live(), this);
}

CQZGenericButton* CGameMessageBox::AddButton(const char* text, Place place)
{
    // Without the fonts (a world without its art) the button is a blank one.
    CFont* font = BoldFont12();
    auto* button = font != nullptr ? new CQZGenericButton(text != nullptr ? text : "", font, 0)
                                   : new CQZGenericButton();
    _Buttons.push_back({button, place});
    // The entry has to be stored first, since PlaceOf looks the button up there and would centre
    // an unknown one.
    const CPoint at = PlaceOf(button);
    button->MoveTo(_nX + at.x, _nY + at.y);
    button->SetDestinationImage(_pSurface);
    return button;
}

// Offsets are within the box, 16 above its bottom edge. Integer division sets the two layouts
// slightly apart: with a width of 402 and a button of 100, kLeftOfTwo gives 51 and kEventLeft 50.
CPoint CGameMessageBox::PlaceOf(const CQZGenericButton* button) const
{
    Place place = kCentre;
    for (const SButton& entry : _Buttons)
        if (entry.button == button)
            place = entry.place;
    const int w = _nWidth;
    const int bw = button->GetWidth();
    const int y = _nHeight - button->GetHeight() - 16;
    switch (place) {
    case kLeftOfTwo:
        return CPoint(w / 2 - w / 4 - bw / 2, y);
    case kRightOfTwo:
        return CPoint(w / 2 + w / 4 - bw / 2, y);
    case kEventLeft:
        return CPoint(w / 4 - bw / 2, y);
    case kEventRight:
        return CPoint((w / 4) * 3 - bw / 2, y);
    default:
        return CPoint(w / 2 - bw / 2, y);
    }
}

CQZReturnType CGameMessageBox::Update(CQZEvent* event)
{
    // Return and Space belong to an open chat line.
    const bool chatOpen =
        CQZGame::IsMultiPlayer() && gpPlayer != nullptr && gpPlayer->_pChat != nullptr;
    // Set again on each event, so the keys come back once the chat line closes.
    if (_pClose != nullptr)
        _pClose->_nHotKey = chatOpen ? -1 : kReturnKey;
    for (CQZGenericButton* action : {_pGoto, _pDetail})
        if (action != nullptr)
            action->_nHotKey = chatOpen ? -1 : kSpaceKey;

    // The first of these buttons to take the event ends the routing. kRemoveMe leaves removing the
    // box to the caller.
    if (_pClose != nullptr) {
        if (const CQZReturnType answer = _pClose->Update(event); answer != kNotHandled)
            return _pClose->_bPressed ? kRemoveMe : answer;
    }
    if (_pGoto != nullptr) {
        if (const CQZReturnType answer = _pGoto->Update(event); answer != kNotHandled) {
            if (!_pGoto->_bPressed)
                return answer;
            const CPoint centre = CGameMap::GetCenterPoint(_nProvince);
            CGameMapBase::SetFocus(centre.x, centre.y);
            CGameMap::InvalidateMap();
            return kHandled;
        }
    }
    if (_pDetail != nullptr) {
        if (const CQZReturnType answer = _pDetail->Update(event); answer != kNotHandled) {
            if (!_pDetail->_bPressed)
                return answer;
            if (gpPlayer != nullptr) {
                // CMessageBoxDEvent leaves this flag false, so its detail button switches state
                // without calling ClearStack.
                if (_bClearsStack)
                    gpPlayer->ClearStack();
                gpPlayer->SwitchState(_nState, true);
            }
            return kHandled;
        }
    }
    if (_pOther != nullptr) {
        // Enabled again for each event and disabled after a press, which leaves the box open.
        // Other answers fall through to the code below.
        _pOther->Enable();
        if (_pOther->Update(event) != kNotHandled && _pOther->_bPressed) {
            _pOther->Disable();
            return kHandled;
        }
    }
    if (event->GetType() == CQZEVT_MOUSERBUP) {
        const auto* record = static_cast<CQZInputEventData*>(event->GetData());
        if (isWithin(record->x, record->y)) {
            CPoint at(record->x, record->y);
            new CMessageProp(_nType, &at);
            return kHandled;
        }
    }
    return CWindow::Update(event);
}

int CGameMessageBox::Draw(CQZDrawType type)
{
    CWindow::Draw(type);
    for (const SButton& entry : _Buttons) {
        const CPoint at = PlaceOf(entry.button);
        // Drawing goes to the box's surface, so the button needs box coordinates for the moment;
        // screen coordinates are put back for Update.
        entry.button->MoveTo(at.x, at.y);
        entry.button->Draw(type);
        entry.button->MoveTo(_nX + at.x, _nY + at.y);
    }
    return 0;
}

void CMessageBoxNormal::InitBox(const char* close)
{
    // Init goes before AddButton, which reads the box's size, position and surface.
    Init();
    _pClose = AddButton(close, kCentre);
}

void CMessageBoxGoto::InitBox(const char* close, const char* goTo, int province)
{
    Init();
    _nProvince = province;
    _pClose = AddButton(close, kLeftOfTwo);
    _pGoto = AddButton(goTo, kRightOfTwo);
}

void CMessageBoxDetail::InitBox(const char* close, const char* detail, CQZPlayerState state)
{
    Init();
    _nState = state;
    _bClearsStack = true;
    _pClose = AddButton(close, kLeftOfTwo);
    _pDetail = AddButton(detail, kRightOfTwo);
}

void CMessageBoxEvent::InitBox(const char* close, const char* second, int province)
{
    Init();
    _nProvince = province;
    _pOther = AddButton(second, kEventLeft);
    _pClose = AddButton(close, kEventRight);
}

void CMessageBoxGEvent::InitBox(const char* close, const char* goTo, int province)
{
    Init();
    _nProvince = province;
    _pOther = AddButton(TextStrings.GetString("HISTORY"), kEventLeft);
    _pClose = AddButton(close, kCentre);
    _pGoto = AddButton(goTo, kEventRight);
}

void CMessageBoxDEvent::InitBox(const char* close, const char* detail, int state)
{
    Init();
    // The state arrives as an int because the override shares the base signature.
    _nState = static_cast<CQZPlayerState>(state);
    _pOther = AddButton(TextStrings.GetString("History"), kEventLeft);
    _pClose = AddButton(close, kCentre);
    _pDetail = AddButton(detail, kEventRight);
}
