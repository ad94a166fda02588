/*
 * Lets the player pick one of five continents and send the diplomacy target a proposal naming it.
 * InitState fills the list; Update then copies the selected row's value into _nContinent and
 * performs the action when the button fires. The target is asked of the player afresh by Update,
 * Draw and the rollover, and each of them allows for there being none.
 */
#include "infowin/colony_stop_window.h"

#include "engine/text_format.h"
#include "infowin/proposal_window_aids.h"
#include "mapscreen/player.h"
#include "ui/frame.h"
#include "ui/new_list_box.h"
#include "world/area.h"

using namespace proposal;

namespace {

constexpr TARQDiplomacyAction kStopColonialism{20};
// Must outlive the call that fills it, since GetDelayedRollover returns a pointer to it.
char gRollover[1024];

} // namespace

CColonyStopWindow::CColonyStopWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pShield = new CSprite();
    _pContinents = new CNewListBox(180, 75, LISTBOX_STANDARD, 0);
    _pFrame = new CQZFrame(214, 100, Text("CONTINENT"));
    _pSend = new CQZGenericButton(Text("BTNSENDDEMAND"), Font(kBold), 0);
}

CColonyStopWindow::~CColonyStopWindow()
{
    delete _pShield;
    delete _pContinents;
    delete _pFrame;
    delete _pSend;
}

void CColonyStopWindow::InitShield(CQZCountryID country)
{
    SetShield(_pShield, country);
}

void CColonyStopWindow::InitState()
{
    Empty(_pContinents);
    // Each row becomes the selection as it is added, so the loop ends with continent 5 both
    // selected and in _nContinent, and a demand can be sent without a click on the list.
    for (int continent = 1; continent <= 5; ++continent) {
        auto* row = new CSelectableListBoxString(
            Font(kBold), CQZAreaDB::GetContinentName(continent), 180, continent, NOID);
        row->_nColour = 0;
        _pContinents->AddEntry(row);
        _pContinents->_pSelected = row;
        _nContinent = QZContinent(continent);
    }
    _pContinents->ResetPos();
}

CQZReturnType CColonyStopWindow::Update(CQZEvent* event)
{
    CQZReturnType answer = CInformationWindow::Update(event);
    bool fired = false;
    if (answer == kNotHandled) {
        answer = _pContinents->Update(event);
        // Follows the selection after any event that gets this far, not just a click, so the
        // colours and _nContinent agree with the list before the button is tried.
        if (auto* chosen = dynamic_cast<CSelectableListBoxString*>(_pContinents->_pSelected)) {
            for (CNewListBoxEntry* row : *_pContinents)
                row->_nColour = row == chosen ? White() : 0;
            _nContinent = QZContinent(chosen->_nValue);
        }
        if (answer == kNotHandled)
            answer = Press(_pSend, event, fired);
    }
    CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    // The permission is asked at the moment of the press; if it is refused, the press changes
    // nothing and the ordinary answer is returned.
    if (fired && target != nullptr &&
        _pPlayer->CanPerformDiplomaticAction(kStopColonialism, kDipProposal, target->GetNumber())) {
        _pPlayer->PerformDiplomaticAction(kStopColonialism, kDipProposal, target->GetNumber(),
                                          false, _pPlayer->GetNumber(), _nContinent);
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    return answer;
}

int CColonyStopWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int y0 = _nY;
    _pPlayer->SetHeader(Text("TREATY_COLONY_STOP"));
    if (CQZCountry* target = _pPlayer->GetDiplomacyTarget()) {
        InitShield(target->GetNumber());
        _pShield->MoveTo(110, y0 + 30);
        _pShield->Draw(0);
    }
    _pFrame->MoveTo(16, y0 + 80);
    _pFrame->Draw(0);
    _pContinents->MoveTo(28, y0 + 94);
    _pContinents->Draw(0);
    _pSend->MoveTo(70, y0 + 205);
    _pSend->Draw(0);
    return 0;
}

char* CColonyStopWindow::GetDelayedRollover(int x, int y)
{
    if (!_pContinents->Within(x, y))
        return nullptr;
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    FormatText(gRollover, Text("DIPROL_COLSTOP_CONT"),
               {target != nullptr ? target->GetName() : ""});
    return gRollover;
}
