/*
 * Turns main-screen button ids into side panel states, map zoom, map colour codings or a pause
 * event, and carries disbanding through its yes-or-no dialog. ConfirmAction only opens the dialog;
 * PerformConfirmedAction does the work on the division named by _DisbandDivision, so that identity
 * has to be set beforehand.
 */
#include "engine/dynamic_object.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "frontend/options_menu.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "net/network.h"
#include "script/new_text.h"
#include "ui/confirm_dialog.h"

namespace {

constexpr int kStateList = 12;
constexpr int kCountryState = 32;
constexpr int kMilitaryOverview = 26;

} // namespace

void CQZPlayer::HandleButtonPressed(int id)
{
    const int me = GetNumber();
    switch (id) {
    case 0:
    case 1:
    case 2:
        ClearStack();
        // Id 0 opens state 12, id 1 state 32 and id 2 state 26, each on a freshly cleared back
        // stack.
        SwitchState(id == 0 ? kStateList : id == 1 ? kCountryState : kMilitaryOverview, true);
        break;
    case 3:
        CGameMap::ZoomIn();
        break;
    case 4:
        CGameMap::ZoomOut();
        break;
    case 17:
        // A press while the options menu exists does nothing, so there is one menu at a time.
        if (gpOptions == nullptr)
            gpOptions = new COptMain;
        break;
    case 19:
        Show();
        break;
    case 20:
        if (_nState == 2 || _nState == 3 || _nState == 4 || _nState == 8)
            SwitchState(0, true);
        CGameMap::SetColorCoding(me, 0);
        RemoveAllButtons();
        RefreshFogOfWar();
        AddButtons();
        break;
    case 21:
        if (_nState == 2)
            SwitchState(0, true);
        CGameMap::SetColorCoding(me, 1);
        RemoveAllButtons();
        AddButtons();
        RefreshFogOfWar();
        break;
    case 22:
    case 23:
    case 24:
        CGameMap::_pActiveCountry = this;
        // Id 22 gives coding 5, 23 gives 8 and 24 gives 11; unlike codings 0 and 1, these also
        // drop the unit selection below.
        CGameMap::SetColorCoding(me, id == 22 ? 5 : id == 23 ? 8 : 11);
        RemoveAllButtons();
        AddButtons();
        RefreshFogOfWar();
        if (!_pSelection->IsEmpty()) {
            _pSelection->DeSelectAll();
            SwitchToCorrectUnitState(true);
        }
        break;
    case 27:
        if (!CQZEndOfYearReport::_isShown)
            PostGlobalEvent(new CQZPauseEvent(CQZEVT_PAUSE, CNetwork::GetLocalPlayer()));
        break;
    default:
        break;
    }
}

void CQZPlayer::ConfirmAction(QZConfirmedPlayerAction action)
{
    _szInstantHelp.clear();
    _szDelayedHelp.clear();
    const char* text = action == CONFIRM_DISBAND ? TextStrings.GetString("CONFIRMDISBAND") : "";
    // Replaces a dialog that is still open; deleting null is harmless.
    delete _pConfirm;
    _pConfirm = new CConfirmDialog(text, action, this);
}

void CQZPlayer::PerformConfirmedAction(QZConfirmedPlayerAction action)
{
    if (action != CONFIRM_DISBAND)
        return;
    // A division that vanished while the dialog was open yields null here, and nothing happens.
    auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(_DisbandDivision));
    if (division == nullptr || division->_pUnit == nullptr)
        return;
    CQZUnit* unit = division->_pUnit;
    // The kill may delete the unit with its last division: it is looked up again after it.
    const DynamicID unitId = unit->GetID();
    if (_pSelection->IsEmpty())
        SelectUnit(unit);
    ResetPrevious();
    // Read before the kill, since the unit may be gone afterwards. With 3 divisions the method
    // stops after the kill; with 1 it goes on to clear up the emptied unit.
    const int divisions = unit->GetUnitSize();
    KillDivision(division, true);
    if (divisions != 1)
        return;
    if (auto* still = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(unitId)))
        DemobilizeUnit(still);
    _pSelection->DeSelectAll();
    ClearStack();
    SwitchState(kMilitaryOverview, true);
}
