/*
 * Runs the window in which the player proposes an alliance to the diplomacy target, with a choice
 * of defensive or normal and at most one excepted country. InitState fills the country list and
 * resets the choices each time. Update passes the event from control to control until one handles
 * it, keeping the tick box, the selected row and _nException in step, and sends the proposal when
 * the button is pressed. Draw shows the same state.
 */
#include "infowin/alliance_window.h"

#include "country/country_db.h"
#include "engine/text_format.h"
#include "infowin/proposal_window_aids.h"
#include "mapscreen/player.h"
#include "ui/frame.h"
#include "ui/new_list_box.h"
#include "ui/radio_button.h"

using namespace proposal;

namespace {

constexpr TARQDiplomacyAction kBringToAlliance{1};
// The last number tried, inclusive.
constexpr int kLastCountry = 295;
// Holds the tooltip after GetDelayedRollover returns; the next tooltip overwrites it, so callers
// must not keep the pointer.
char gRollover[1024];

} // namespace

CAllianceWindow::CAllianceWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pShield = new CSprite();
    _pCountries = new CNewListBox(180, 330, LISTBOX_STANDARD, 0);
    _pFrame = new CQZFrame(214, 360, Text("COUNTRIES"));
    _pExceptionBox = new CQZBtn("gfx\\interface\\btn_kryssruta_small.bmp", 0, 0);
    _pExceptionBox->_bRectangleHit = true;
    _pKind = new CNewRadioButton();
    // Entry 0 stands on the left with the DEFENSIVE label and entry 1 on the right with NORMAL.
    // Update sends the comparison with 0 as the defensive flag, so the order of these calls
    // matters.
    CQZMenuBtn* left = _pKind->AddEntry("gfx\\settings\\btn_radio.bmp", 0, false);
    left->_nXOffset = 24;
    left->_nYOffset = 159;
    CQZMenuBtn* right = _pKind->AddEntry("gfx\\settings\\btn_radio.bmp", 1, false);
    right->_nXOffset = 205;
    right->_nYOffset = 159;
    _pSend = new CQZGenericButton(Text("BTNSEND"), Font(kBold), 0);
}

CAllianceWindow::~CAllianceWindow()
{
    delete _pShield;
    delete _pCountries;
    delete _pFrame;
    delete _pExceptionBox;
    delete _pKind;
    delete _pSend;
}

void CAllianceWindow::InitShield(CQZCountryID country)
{
    SetShield(_pShield, country);
}

void CAllianceWindow::InitState()
{
    Empty(_pCountries);
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    // Without a target t is 0, so the test below leaves out no further real country.
    const CQZCountryID t = target != nullptr ? target->GetNumber() : 0;
    for (CQZCountryID number = 0; number <= kLastCountry; ++number) {
        const CQZCountry* country = Live(number);
        if (country == nullptr || number == _pPlayer->GetNumber() || number == t)
            continue;
        auto* row =
            new CSelectableListBoxString(Font(kBold), country->GetName(), 180, number, NOID);
        row->_nColour = 0;
        _pCountries->AddEntry(row);
    }
    // An exception of 0 means none. Box, flag and number are reset together, as Update derives
    // each from the others.
    _nException = 0;
    _bExcepting = false;
    _pExceptionBox->Up();
    _pCountries->ResetPos();
    _pKind->SetSelected(1);
    _pKind->SetEnableAll();
}

CQZReturnType CAllianceWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = CInformationWindow::Update(event);
    bool sent = false;
    if (answer == kNotHandled) {
        answer = Tick(_pExceptionBox, event, _bExcepting);
        // A ticked box must have a country: with no selection the first row is taken. An unticked
        // box drops both selection and exception.
        if (_bExcepting) {
            if (!_pCountries->IsEmpty() && _pCountries->_pSelected == nullptr) {
                _pCountries->_pSelected = *_pCountries->Head();
                // The static_cast holds because InitState fills the list with this row type alone.
                _nException =
                    static_cast<CSelectableListBoxString*>(_pCountries->_pSelected)->_nValue;
            }
        } else {
            _pCountries->_pSelected = nullptr;
            _nException = 0;
        }
    }
    if (answer == kNotHandled) {
        answer = _pCountries->Update(event);
        auto* chosen = dynamic_cast<CSelectableListBoxString*>(_pCountries->_pSelected);
        for (CNewListBoxEntry* row : *_pCountries)
            row->_nColour = row == chosen ? White() : 0;
        // Choosing a row also ticks the box. Without this the unticked branch above would drop the
        // selection again at the next event.
        if (chosen != nullptr) {
            _nException = chosen->_nValue;
            _bExcepting = true;
            _pExceptionBox->Down();
        }
    }
    if (answer == kNotHandled)
        answer = Press(_pSend, event, sent);
    if (answer == kNotHandled) {
        answer = _pKind->Update(event);
        _pKind->SetUpOthers();
    }
    if (sent) {
        // Without a target nothing is proposed, but ResetPrevious is still called and the event
        // counts as handled.
        if (const CQZCountry* target = _pPlayer->GetDiplomacyTarget())
            _pPlayer->PerformDiplomaticAction(kBringToAlliance, kDipProposal, target->GetNumber(),
                                              _pKind->GetSelected() == 0, _nException,
                                              QZContinent(0));
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    return answer;
}

int CAllianceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x0 = _nX;
    const int y0 = _nY;
    _pPlayer->SetHeader(Text("DIP_BRING_TO_ALLIANCE"));
    if (const CQZCountry* target = _pPlayer->GetDiplomacyTarget()) {
        InitShield(target->GetNumber());
        _pShield->MoveTo(110, y0 + 30);
        _pShield->Draw(0);
    }
    _pKind->Draw(type);
    CFont* bold = Font(kBold);
    bold->PrintDrop(Text("DEFENSIVE"), x0 + 45, 159, CVideo::pBackBuffer, White());
    bold->PrintDropRight(Text("NORMAL"), x0 + 193, 159, CVideo::pBackBuffer, White());
    _pExceptionBox->MoveTo(21, y0 + 120);
    _pExceptionBox->Draw(0);
    char line[512];
    if (_nException != 0)
        FormatText(line, "%s: %s", {Text("EXCEPTION"), CCountryDB::IDToName(_nException)});
    else
        FormatText(line, "%s", {Text("NOEXCEPTION")});
    bold->PrintDrop(line, 46, y0 + 122, CVideo::pBackBuffer, White());
    _pFrame->MoveTo(16, y0 + 150);
    _pFrame->Draw(0);
    _pCountries->MoveTo(28, y0 + 164);
    _pCountries->Draw(0);
    _pSend->MoveTo(74, y0 + 535);
    _pSend->Draw(0);
    return 0;
}

char* CAllianceWindow::GetDelayedRollover(int x, int y)
{
    const char* key = nullptr;
    // The box and the list are tested first; the strip from 160 to 178 serves both kinds of
    // alliance with one text.
    if (_pExceptionBox->Within(x, y) || _pCountries->Within(x, y))
        key = "DIPROL_ALLEXCEPTION";
    else if (x <= 219 && y >= 160 && y <= 178)
        key = "DIPROL_ALLDEFENSIVE";
    if (key == nullptr)
        return nullptr;
    FormatText(gRollover, Text(key), {});
    return gRollover;
}
