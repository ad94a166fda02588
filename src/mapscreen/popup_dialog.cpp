/*
 * Runs a proposal's dialog through its two forms, a blinking icon in the player's popup column and
 * an open window with two buttons. The constructor registers it with the player and takes it off
 * the interface's window list; Open puts it back there. Update turns clicks, lost validity and the
 * deadline into OnOk or OnCancel and answers kRemoveMe when the dialog is finished. Draw gives the
 * icon its place in the column, which Update's click test then relies on.
 */
#include "mapscreen/popup_dialog.h"

#include "country/country.h"
#include "engine/timer.h"
#include "events/anim_tick_event.h"
#include "events/event_type.h"
#include "events/input_event.h"
#include "mapscreen/country_view.h"
#include "mapscreen/message_handler.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/player.h"
#include "script/new_text.h"
#include "ui/button.h"
#include "ui/font.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/new_list_box.h"
#include "ui/palette.h"
#include "ui/sprite.h"

namespace {

constexpr const char* kBold = "gfx\\fonts\\proformaB12.bmp";
constexpr int kWarningDays = 7;
constexpr int kColumnStep = 26;

// Falls back to SmallFont when the database or the font is absent, so the buttons get a usable
// pointer either way.
CFont* DialogFont()
{
    CFont* font = gpFontDB != nullptr ? gpFontDB->GetFont(kBold) : nullptr;
    return font != nullptr ? font : &SmallFont;
}

CDate Today()
{
    return gpTimer != nullptr ? gpTimer->_Date : CDate();
}

// Valid for mouse events alone: the event's data is cast to an input record without a check.
CPoint PointOf(CQZEvent* event)
{
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    return CPoint(record->x, record->y);
}

// Number 0 counts as no country, as does one outside the table.
CQZCountry* Live(CQZCountryID number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

} // namespace

CPopupDialog::CPopupDialog(CQZPlayer* player, int, CQZCountryID shield)
    : CNiceMsgBoxBase(shield), _pPlayer(player)
{
    _Deadline = Today() + CDate(0, 1, 0);
    if (_pPlayer != nullptr)
        _pPlayer->AddPopup(this);
    _pAccept = new CQZGenericButton(TextStrings.GetString("INVACCEPT"), DialogFont(), 0);
    _pAccept->_nHotKey = kAcceptKey;
    _pDecline = new CQZGenericButton(TextStrings.GetString("INVDECLINE"), DialogFont(), 0);
    _pDecline->_nHotKey = kDeclineKey;
    _pStrip = new CSprite("gfx\\interface\\dipstrip.bmp");
    _pStrip->SetLocalPalette(CPalette::FindPalette("dipstrip_palette.bmp"));
    // Pictures are shared by file name: another dialog may have encoded it already.
    if (_pStrip->_pImage != nullptr && !_pStrip->_pImage->_bEncoded)
        _pStrip->_pImage->Encode(kStripFrames);
    _pStrip->SetTotalFrames(kStripFrames);
    _pIcon = new CSprite("gfx\\interface\\diplopup.bmp");
    // While small, the dialog must not be among the interface's windows.
    if (gpInterface != nullptr)
        gpInterface->RemoveWindow(this);
}

CPopupDialog::~CPopupDialog()
{
    // Leaves the player's list first, so the list does not keep a pointer to a dialog that is
    // gone.
    if (_pPlayer != nullptr)
        _pPlayer->RemovePopup(this);
    delete _pIcon;
    delete _pStrip;
    delete _pAccept;
    delete _pDecline;
}

// _nMessageType has to be set before this runs, since it decides whether the dialog opens at once
// or waits as an icon.
void CPopupDialog::Init()
{
    _pParts[7]->AddText(TextStrings.GetString("POPRESP"));
    CNiceMsgBoxBase::Init();
    _pAccept->SetDestinationImage(_pSurface);
    _pDecline->SetDestinationImage(_pSurface);
    if (gMessageHandler.IsTab(_nMessageType))
        Open();
}

void CPopupDialog::Open()
{
    // _bSmall guards against a second call, which would add the window twice.
    if (!_bSmall)
        return;
    _bSmall = 0;
    if (gpInterface != nullptr)
        gpInterface->AddWindow(this);
}

void CPopupDialog::PrintDiplomatFromCountry(CQZCountryID country)
{
    CQZCountry* from = Live(country);
    if (from == nullptr)
        return;
    _pParts[0]->AddText(TextStrings.GetString("POPDIPLO"));
    _pParts[1]->AddText(from->GetName());
}

bool CPopupDialog::WithinSmall(int x, int y)
{
    return _bSmall != 0 && _pIcon != nullptr && _pIcon->Within(x, y);
}

// A triangle wave with a period of 64: it climbs from 0 to 32 and falls back, so 10 gives 10 and
// 40 gives 24. A counter of 0 is special and gives 31, which keeps the strip visible before
// blinking starts.
int CPopupDialog::StripLevel(int counter)
{
    if (counter == 0)
        return 31;
    int level = counter % 64;
    if (level < 0)
        level += 64;
    return level > 31 ? 64 - level : level;
}

// Centres Accept on x + 254 and Decline on x + 58. With a window 200 high and a button 24 high and
// 80 wide, Accept's corner is at x + 214, y + 160.
void CPopupDialog::PlaceButtons(int x, int y)
{
    const int top = y + _nHeight - _pAccept->GetHeight() - 16;
    _pAccept->MoveTo(x + 254 - _pAccept->GetWidth() / 2, top);
    _pDecline->MoveTo(x + 58 - _pDecline->GetWidth() / 2, top);
}

CQZReturnType CPopupDialog::Update(CQZEvent* event)
{
    // Tested before the null check on the event, so a proposal that has lapsed is cancelled on a
    // call without an event too.
    if (!IsValid()) {
        OnCancel();
        return kRemoveMe;
    }
    if (event == nullptr)
        return kNotHandled;
    const int type = event->GetType();
    CDate warning = _Deadline;
    warning.AddDays(-kWarningDays);
    // With a deadline of the 20th, blinking starts on the 14th. The deadline itself ends an open
    // window alone: a late icon stays, and once opened is cancelled by the next Update.
    if (Today() > warning) {
        if (!_bSmall && Today() > _Deadline) {
            OnCancel();
            return kRemoveMe;
        }
        if (_bSmall && type == CQZEVT_TICK_ANIMATIONS)
            _nBlinkCounter += static_cast<CQZAnimTickEvent*>(event)->GetTicks();
    }
    if (type == CQZEVT_MOUSERBUP && !_bSmall) {
        CPoint at = PointOf(event);
        if (isWithin(at.x, at.y)) {
            new CMessageProp(_nMessageType, &at);
            return kHandled;
        }
    }
    // An icon reacts to nothing but a left button release on itself; other events stay unhandled,
    // free for someone else.
    if (_bSmall) {
        if (type != CQZEVT_MOUSELBUP)
            return kNotHandled;
        const CPoint at = PointOf(event);
        if (!WithinSmall(at.x, at.y))
            return kNotHandled;
        Open();
        return kHandled;
    }
    // Hit tests need the buttons at screen coordinates.
    PlaceButtons(_nX, _nY);
    // Cleared first, so that a set flag afterwards means this very event pressed the button.
    _pAccept->_bPressed = false;
    if (const CQZReturnType answer = _pAccept->Update(event); answer != kNotHandled) {
        if (_pAccept->_bPressed) {
            OnOk();
            return kRemoveMe;
        }
        return answer;
    }
    _pDecline->_bPressed = false;
    if (const CQZReturnType answer = _pDecline->Update(event); answer != kNotHandled) {
        if (_pDecline->_bPressed) {
            OnCancel();
            return kRemoveMe;
        }
        return answer;
    }
    return CWindow::Update(event);
}

int CPopupDialog::Draw(CQZDrawType type)
{
    if (!IsValid())
        return 0;
    if (_bSmall) {
        // Each call moves the column down a step, so it must be made once per icon in a drawing
        // pass.
        const CPoint at = _pPlayer != nullptr ? _pPlayer->GetNextPopupPosition() : CPoint();
        _pIcon->MoveTo(at.x, at.y);
        _pIcon->Draw(0);
        _pStrip->_nOpacity = StripLevel(_nBlinkCounter);
        const bool encoded = _pStrip->_pImage != nullptr && _pStrip->_pImage->_bEncoded;
        // An unencoded picture blinks by being left out: drawn for counters 0 to 7, skipped for 8
        // to 15, and so on.
        if (encoded || (_nBlinkCounter & 8) == 0) {
            _pStrip->MoveTo(at.x + 38, at.y + 3);
            _pStrip->Draw(0);
        }
        if (const CQZCountry* shown = Live(_nCountry)) {
            CSprite& flag = CCountryView::GetFlagSprite(*shown);
            flag.MoveTo(at.x + 2, at.y + 3);
            flag.Draw(0);
        }
        return 0;
    }
    // The buttons draw into the dialog's own surface, so they are placed relative to its corner
    // and then moved back to screen coordinates.
    PlaceButtons(0, 0);
    _pAccept->Draw(type);
    _pDecline->Draw(type);
    PlaceButtons(_nX, _nY);
    return CWindow::Draw(type);
}

CPoint CQZPlayer::GetNextPopupPosition()
{
    // The step comes before the answer: from 100, the first icon lands at 126 and the next at 152.
    _nPopupY += kColumnStep;
    return CPoint(_nPopupX, _nPopupY);
}

void CQZPlayer::AddPopup(CPopupDialog* dialog)
{
    _ScreenSprites.Append(dialog);
}

void CQZPlayer::RemovePopup(CPopupDialog* dialog)
{
    _ScreenSprites.Remove(dialog);
}
