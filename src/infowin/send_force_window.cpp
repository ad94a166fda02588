/*
 * Lets the player pick one of its own units and hand control of it to the current diplomacy
 * target. InitState stores the target's number and fills the list. Update then reads the selected
 * row, enables OK while both unit and target resolve, and calls GiveControl on a press. The target
 * is kept as a number and looked up through Live at each update, so no country pointer is held
 * between events. OK and Cancel both leave through ResetPrevious.
 */
#include "infowin/send_force_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "infowin/multi_unit_window.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "ui/button.h"
#include "ui/frame.h"

#include <cstdio>

using namespace window_aids;

// ---- the window ------------------------------------------------------------------------------

CSendForceWindow::CSendForceWindow(CQZPlayer* player) : CInformationWindow(player)
{
    _pUnits = new CNewListBox(204, 432, LISTBOX_STANDARD, 0);
    _pUnits->SetFont(Font(kRegular));
    _pOK = new CQZOKButton();
    _pCancel = new CQZCancelButton();
    _pFrame = new CQZFrame(214, 72, "");
}

CSendForceWindow::~CSendForceWindow()
{
    // ClearList takes the list by reference, so it has to run while the list still exists.
    ClearList(*_pUnits);
    delete _pUnits;
    delete _pOK;
    delete _pCancel;
    delete _pFrame;
}

void CSendForceWindow::InitState()
{
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    // Without a target the number is 0, the value the field also starts with.
    _nTarget = target != nullptr ? target->GetNumber() : 0;
    CGameMap::UnSelectProvince();
    RefreshUnitList();
    _pPlayer->SetHeader(Text("EXP_SELECT"));
}

void CSendForceWindow::RefreshUnitList()
{
    // Old rows go first, so a repeated call rebuilds the list instead of adding duplicates.
    ClearList(*_pUnits);
    const CQZCountryID me = _pPlayer->GetNumber();
    for (CQZUnit* unit : _pPlayer->_UnitList)
        // Lent units have another controller; borrowed ones another owner.
        if (unit != nullptr && unit->GetController() == me && unit->_nOwner == me) {
            // The multi-unit window's row: outside state 9 its clicks only select it here.
            auto* row = new CIWUnitSlot(unit, this);
            row->_bSelectable = true;
            _pUnits->AddEntry(row);
        }
    _pUnits->ResetPos();
}

CQZUnit* CSendForceWindow::GetSelectedUnit() const
{
    // A dynamic_cast of null gives null, so an empty selection needs no test of its own.
    const auto* row = dynamic_cast<CIWUnitSlot*>(_pUnits->_pSelected);
    return row != nullptr ? row->GetUnit() : nullptr;
}

CQZReturnType CSendForceWindow::Update(CQZEvent* event)
{
    // One row whose unit is gone has the whole list rebuilt. The break is needed because
    // RefreshUnitList empties the list this loop is walking. The static_cast holds because
    // RefreshUnitList adds no other kind of row.
    for (CNewListBoxEntry* entry : *_pUnits) {
        const auto* row = static_cast<CIWUnitSlot*>(entry);
        if (row->GetUnit() == nullptr) {
            RefreshUnitList();
            break;
        }
    }
    CQZReturnType answer = _pCancel->Update(event);
    if (_pCancel->_bPressed && !_pCancel->_bDisabled) {
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    // The button is set before the list sees this event, so a row selected now enables OK at the
    // next Update.
    _pOK->Enable();
    CQZUnit* unit = GetSelectedUnit();
    CQZCountry* target = Live(_nTarget);
    if (unit == nullptr || target == nullptr)
        _pOK->Disable();
    answer = _pOK->Update(event);
    if (_pOK->_bPressed && !_pOK->_bDisabled && unit != nullptr && target != nullptr) {
        _pPlayer->GiveControl(unit, target);
        _pPlayer->ResetPrevious();
        return kHandled;
    }
    if (answer != kNotHandled)
        return answer;
    answer = _pUnits->Update(event);
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

std::string CSendForceWindow::SummaryText() const
{
    const CQZUnit* unit = GetSelectedUnit();
    if (unit == nullptr)
        return "";
    char line[512];
    FormatText(line, Text("EXP_SEND"), {unit->GetName()});
    return line;
}

int CSendForceWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    // A window without a width is laid out as 246 wide. The summary is then centred at x + 123, OK
    // at x + 184 and Cancel at x + 65.
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pUnits->MoveTo(x + 12, y + 22);
    _pUnits->Draw(type);
    _pFrame->MoveTo(x + 16, y + 482);
    _pFrame->Draw(0);
    if (const std::string summary = SummaryText(); !summary.empty())
        Font(kRegular)->PrintDropCenter(summary.c_str(), x + width / 2, y + 497,
                                        CVideo::pBackBuffer, White());
    _pOK->MoveTo(x + 3 * width / 4 - _pOK->GetWidth() / 2, y + 516);
    _pOK->Draw(0);
    _pCancel->MoveTo(x + width / 4 - _pCancel->GetWidth() / 2 + 4, y + 516);
    _pCancel->Draw(0);
    return 0;
}
