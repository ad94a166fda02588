/*
 * Lists the selected units, lets a click narrow the selection, and offers to merge or reorganise
 * what is selected. A click on a row changes the player's selection and then asks the player for
 * the state that fits it. The reorganise button is the window's own and fires inside Update,
 * whereas the merge button belongs to the player's button table and reports through
 * HandleButtonPressed. Update places both and greys them by asking the owner whether the selection
 * can merge, and the rollover explains that greying.
 */
#include "infowin/multi_unit_window.h"

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "infowin/forces_common.h"
#include "mapscreen/game_map.h"
#include "mapscreen/player.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/button.h"
#include "ui/button_db.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/new_list_box.h"

#include <vector>

using namespace forces;

namespace {

constexpr int kMultiUnitState = 9;
constexpr int kReorganiseState = 10;
constexpr int kMergeButton = 11;
// A button's number; it has nothing to do with kMultiUnitState, which is also 9.
constexpr int kReorganiseArmyButton = 9;

CQZCountry* OwnerOf(const CQZUnit* unit)
{
    // A null unit takes number 0, which the range test below refuses together with numbers past
    // the country table.
    const int number = unit != nullptr ? unit->_nOwner : 0;
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// The carrying fleet's province for an army on board.
int StandsIn(const CQZUnit& unit)
{
    if (const auto* army = dynamic_cast<const CQZLandUnit*>(&unit); army && army->_pFleet)
        return army->_pFleet->_nLocation;
    return unit._nLocation;
}

// Why the selection cannot merge: a pending move is the common case and the player's to undo.
const char* MergeRefusal(const CQZSelectedUnitList& selection)
{
    for (const CQZUnit* unit : selection)
        if (!unit->_Path.IsEmpty())
            return "UIW_MERGE_MOVING";
    return "UIW_MERGE_DIS";
}

} // namespace

// ---- a unit's row ----------------------------------------------------------------------------

CIWUnitSlot::CIWUnitSlot(CQZUnit* unit, CInformationWindow* window)
    : CIWUnitInfoSlot(unit), _pWindow(window)
{
}

CQZReturnType CIWUnitSlot::Update(CQZEvent* event)
{
    MakeParts();
    _pFrame->MoveTo(_nX, _nY);
    // The frame sees every event so that it can follow the press; its answer is dropped, and only
    // whether it fired counts.
    _pFrame->Update(event);
    const bool pressed = Fired(_pFrame);
    CQZPlayer* player = gpPlayer;
    // Only the release of the left button counts, and only while the player is in this window's
    // state.
    if (event == nullptr || event->GetType() != CQZEVT_MOUSELBUP || player == nullptr ||
        player->_nState != kMultiUnitState)
        return kNotHandled;
    CQZUnit* unit = GetUnit();
    const CPoint at = PointOf(event);
    if (unit == nullptr || !Within(at.x, at.y))
        return kNotHandled;
    if (CInput::_isShift && pressed) {
        // Deselecting re-enters the state, whose rebuild deletes this row: nothing of it is
        // touched after.
        player->DeselectUnit(unit);
        player->SwitchToCorrectUnitState(true);
        return kHandled;
    }
    // A release over the row that did not fire its frame is still used up here, so it reaches
    // nothing behind the row.
    if (!pressed)
        return kHandled;
    // Emptying the selection first leaves this unit as the only one. The change of state comes
    // last, since it may delete this row.
    player->_pSelection->DeSelectAll();
    player->SelectUnit(unit);
    // The map is moved only for a real province; a number of 0 or less leaves the view where it
    // is.
    if (const int province = StandsIn(*unit); province > 0) {
        const CPoint centre = CGameMap::GetCenterPoint(province);
        CGameMapBase::SetFocus(centre.x, centre.y);
    }
    CGameMap::InvalidateMap();
    player->SwitchToCorrectUnitState(true);
    return kHandled;
}

// ---- the window ------------------------------------------------------------------------------

CMultiUnitWindow::CMultiUnitWindow(CQZPlayer* player) : CInformationWindow(player)
{
    // Without a width of its own the window counts as 246 wide, which makes the list 204. Update
    // falls back to the same number when it centres the buttons, so the two must stay equal.
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    _pUnits = new CNewListBox(width - 42, 460, LISTBOX_STANDARD, 0);
    _pUnits->SetFont(Font(kRegular));
    _pReorganise = new CQZGenericButton(Text("IWUNIT_REORG"), Font(kRegular), 0);
    _pReorganise->MoveTo(-1000, -1000);
    // The merge button is shared, so the window registers as its handler to have the presses sent
    // to HandleButtonPressed.
    if (player != nullptr && player->_pButtonDB != nullptr)
        if (CQZInterfaceBaseBtn* merge = player->_pButtonDB->GetButton(kMergeButton))
            merge->_pHandler = this;
}

CMultiUnitWindow::~CMultiUnitWindow()
{
    // Gives the button up only if this window is still its handler: another's registration is left
    // alone, and no pointer to a deleted window remains.
    if (_pPlayer != nullptr && _pPlayer->_pButtonDB != nullptr)
        if (CQZInterfaceBaseBtn* merge = _pPlayer->_pButtonDB->GetButton(kMergeButton);
            merge != nullptr && merge->_pHandler == this)
            merge->_pHandler = nullptr;
    DeleteAll(*_pUnits);
    delete _pUnits;
    delete _pReorganise;
}

void CMultiUnitWindow::RefreshUnitList()
{
    DeleteAll(*_pUnits);
    // The selected row has just been deleted.
    _pUnits->_pSelected = nullptr;
    if (_pPlayer->_pSelection != nullptr)
        for (CQZUnit* unit : *_pPlayer->_pSelection)
            _pUnits->AddEntry(new CIWUnitSlot(unit, this));
    _pUnits->ResetPos();
}

void CMultiUnitWindow::InitState()
{
    CGameMap::UnSelectProvince();
    RefreshUnitList();
}

void CMultiUnitWindow::EndState()
{
    // An empty selection has no head to take a province from, and nothing is killed while the unit
    // list is locked. After a merge the head is the unit that stayed selected, so it is its
    // province that gets cleared of empty units.
    CQZSelectedUnitList* selection = _pPlayer->_pSelection;
    if (selection == nullptr || selection->IsEmpty() || _pPlayer->_UnitList.IsLocked())
        return;
    KillEmptyUnitsAt(_pPlayer, (*selection->Head())->_nLocation);
}

CQZReturnType CMultiUnitWindow::Update(CQZEvent* event)
{
    CQZPlayer& me = *_pPlayer;
    CQZSelectedUnitList& selection = *me._pSelection;
    // The size is tested first, which guarantees a head to ask about combat. Fewer than two units,
    // or a first unit in battle, belong to another state.
    if (selection.GetSize() < 2 || (*selection.Head())->InCombat()) {
        me.SwitchToCorrectUnitState(true);
        return kNotHandled;
    }
    for (CNewListBoxEntry* entry : *_pUnits)
        if (static_cast<CIWUnitSlot*>(entry)->GetUnit() == nullptr) {
            RefreshUnitList();
            // The refresh deleted the rows this loop walks, so it must stop here; the new list is
            // complete anyway.
            break;
        }
    const int width = GetWidth() > 0 ? GetWidth() : 246;
    CQZInterfaceBaseBtn* merge =
        me._pButtonDB != nullptr ? me._pButtonDB->GetButton(kMergeButton) : nullptr;
    // Centred: a button 100 wide in a window of 246 starts 73 pixels in.
    _pReorganise->MoveTo(_nX + (width - _pReorganise->GetWidth()) / 2, _nY + 540);
    if (selection.InSameProvince()) {
        // Both are enabled first and greyed below if the owner refuses, so an earlier refusal does
        // not stick.
        _pReorganise->Enable();
        if (merge != nullptr) {
            merge->MoveTo(_nX + (width - merge->GetWidth()) / 2, _nY + 560);
            merge->Enable();
        }
        const CQZCountry* owner = OwnerOf(*selection.Head());
        if (owner == nullptr || !owner->CanMerge(&selection)) {
            _pReorganise->Disable();
            if (merge != nullptr)
                merge->Disable();
        }
    } else if (me._pButtonDB != nullptr) {
        me._pButtonDB->Hide(kMergeButton);
        me._pButtonDB->Hide(kReorganiseArmyButton);
    }
    // The shortcuts come before the rows and the button, so an event they answer goes no further.
    CQZReturnType answer = me.HandleUnitShortcuts(event);
    if (answer != kNotHandled)
        return answer;
    answer = _pUnits->Update(event);
    if (answer != kNotHandled)
        return answer;
    answer = _pReorganise->Update(event);
    if (Fired(_pReorganise)) {
        // Returns straight after the change of state, without offering the event to the plain
        // window.
        me.SwitchState(kReorganiseState, false);
        return kHandled;
    }
    return answer != kNotHandled ? answer : CInformationWindow::Update(event);
}

void CMultiUnitWindow::HandleButtonPressed(int id)
{
    if (id != kMergeButton) {
        CInformationWindow::HandleButtonPressed(id);
        return;
    }
    CQZPlayer& me = *_pPlayer;
    CQZSelectedUnitList& selection = *me._pSelection;
    CQZCountry* owner = selection.IsEmpty() ? nullptr : OwnerOf(*selection.Head());
    // Asked again because the button's look dates from the last Update and the selection may have
    // changed since.
    if (owner == nullptr || !owner->CanMerge(&selection))
        return;
    // Identities, not pointers, are kept for afterwards, because the merge may delete units.
    std::vector<DynamicID> merged;
    for (const CQZUnit* unit : selection)
        merged.push_back(unit->GetID());
    // The host merges at once and deselects each unit it deletes: the merge walks a copy.
    CQZSelectedUnitList units;
    for (CQZUnit* unit : selection)
        units.Append(unit);
    selection.DeSelectAll();
    owner->Merge(&units);
    // Its units are not the copy's to deselect.
    units.RemoveAll();
    // The merge goes into the first unit: on a client the others are still there until the
    // host's merge arrives, so the first is the one that stays selected.
    for (const DynamicID& id : merged) {
        auto* unit = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
        // A unit already marked for deletion is passed over, so the selection does not hold one
        // about to vanish.
        if (unit != nullptr && !unit->_bDeleting) {
            me.SelectUnit(unit);
            break;
        }
    }
    me.SwitchToCorrectUnitState(true);
}

char* CMultiUnitWindow::GetInstantRollover(int px, int py)
{
    const CQZSelectedUnitList* selection = _pPlayer->_pSelection;
    if (selection == nullptr || selection->GetSize() < 2)
        return nullptr;
    CQZInterfaceBaseBtn* merge =
        _pPlayer->_pButtonDB != nullptr ? _pPlayer->_pButtonDB->GetButton(kMergeButton) : nullptr;
    // A hidden merge button may still cover the point, so it must not answer.
    const bool overGreyed =
        (_pReorganise->_bDisabled && _pReorganise->Within(px, py)) ||
        (merge != nullptr && merge->_bDisabled && !merge->_bHidden && merge->Within(px, py));
    return overGreyed ? Give(Text(MergeRefusal(*selection))) : nullptr;
}

int CMultiUnitWindow::Draw(CQZDrawType type)
{
    CInformationWindow::Draw(type);
    const int x = _nX;
    const int y = _nY;
    Print(kRegular, Text("MIL_ARMYNAVY"), x + 16, y + 26, Rule());
    Print(kRegular, "#", x + 192, y + 26, Rule());
    Line(x + 16, x + 230, y + 38, Rule());
    Line(x + 16, x + 230, y + 515, Rule());
    // The list runs from y + 44 for 460 pixels to y + 504, just above the lower rule at y + 515.
    _pUnits->MoveTo(x + 16, y + 44);
    _pUnits->Draw(type);
    // Update has already placed it. The merge button is not drawn here, as it belongs to the
    // player's button table.
    _pReorganise->Draw(type);
    return 0;
}
