#include "infowin/send_force_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "infowin/window_aids.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "ui/button.h"
#include "ui/frame.h"

#include <cstdio>

using namespace window_aids;

// ---- a unit's row ----------------------------------------------------------------------------

CIWForceSlot::CIWForceSlot(const CQZUnit* unit)
    : _Unit(unit != nullptr ? unit->GetID() : NOID), _pFrame(new CQZClickableFrame(198, 29, ""))
{
    _bSelectable = true;
}

CIWForceSlot::~CIWForceSlot()
{
    delete _pFrame;
}

CQZUnit* CIWForceSlot::GetUnit() const
{
    return _Unit == NOID ? nullptr
                         : dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(_Unit));
}

CQZReturnType CIWForceSlot::Update(CQZEvent* event)
{
    _pFrame->MoveTo(_nX, _nY);
    // The frame only shows the press: the list selects the row.
    _pFrame->Update(event);
    return kNotHandled;
}

int CIWForceSlot::Draw(CQZDrawType)
{
    const CQZUnit* unit = GetUnit();
    if (unit == nullptr)
        return 0;
    _pFrame->MoveTo(_nX, _nY);
    _pFrame->Draw(0);
    CImage* back = CVideo::pBackBuffer;
    const unsigned short colour = _bHighlighted ? CVideo::TrueToHigh(208, 232, 248) : White();
    CRect clip(_nX, _nY, _nX + 170, _nY + 16);
    Font(kBold)->Print(unit->GetName(), _nX + 6, _nY + 1, back, colour, &clip);
    char text[32];
    std::snprintf(text, sizeof text, "%d", unit->_Divisions.GetSize());
    Font(kRegular)->PrintRight(text, _nX + 192, _nY + 14, back, White());
    const CProvince* province = unit->GetProvince();
    Font(kRegular)->Print(province != nullptr ? province->GetName() : "", _nX + 6, _nY + 14, back,
                          kBlack);
    return 0;
}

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
    ClearList(*_pUnits);
    delete _pUnits;
    delete _pOK;
    delete _pCancel;
    delete _pFrame;
}

void CSendForceWindow::InitState()
{
    const CQZCountry* target = _pPlayer->GetDiplomacyTarget();
    _nTarget = target != nullptr ? target->GetNumber() : 0;
    CGameMap::UnSelectProvince();
    RefreshUnitList();
    _pPlayer->SetHeader(Text("EXP_SELECT"));
}

void CSendForceWindow::RefreshUnitList()
{
    ClearList(*_pUnits);
    const CQZCountryID me = _pPlayer->GetNumber();
    for (const CQZUnit* unit : _pPlayer->_UnitList)
        // Lent units have another controller; borrowed ones another owner.
        if (unit != nullptr && unit->GetController() == me && unit->_nOwner == me)
            _pUnits->AddEntry(new CIWForceSlot(unit));
    _pUnits->ResetPos();
}

CQZUnit* CSendForceWindow::GetSelectedUnit() const
{
    const auto* row = dynamic_cast<CIWForceSlot*>(_pUnits->_pSelected);
    return row != nullptr ? row->GetUnit() : nullptr;
}

CQZReturnType CSendForceWindow::Update(CQZEvent* event)
{
    for (CNewListBoxEntry* entry : *_pUnits) {
        const auto* row = static_cast<CIWForceSlot*>(entry);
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
