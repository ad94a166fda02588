/*
 * Turns a left button release on the map into a new unit selection, a new province selection or
 * another side-panel state. LeftRelease filters out releases over the bars, lets the diplomatic
 * map mode and a finished drag box take theirs, and only then asks GetSelectionAt what was hit.
 * Unit hits go to OwnUnitClick; other hits mostly pick a province and change _nState. The paths
 * that pick units share _pSelection and change it before they call SwitchToCorrectUnitState.
 * UpdateRCDM stands apart: it feeds the open right-click menu and resets its context once the menu
 * asks to be removed.
 */
#include "mapscreen/player.h"

#include "engine/settings.h"
#include "events/input_event.h"
#include "mapscreen/game_map.h"
#include "mapscreen/right_click_menu.h"
#include "mapscreen/unit_view.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/button_db.h"
#include "ui/screen_parts.h"
#include "ui/sound.h"
#include "world/port.h"
#include "world/province.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kSoundInfantry = 17;
constexpr int kSoundCavalry = 34;
constexpr int kSoundSailing = 38;
constexpr int kSoundSteam = 40;
constexpr int kSoundClick = 21;
constexpr int kDiplomaticMapMode = 2;
constexpr int kUnloadArmyButton = 12;
constexpr int kDiplomacyState = 2;

void Play(int sound)
{
    if (gpSound != nullptr)
        gpSound->Play(sound);
}

void PlaySelected(CQZUnit* unit)
{
    if (unit->isLandUnit())
        Play(unit->IsHorse() ? kSoundCavalry : kSoundInfantry);
    else
        Play(unit->IsSteam() ? kSoundSteam : kSoundSailing);
}

// The first fleet in the province's port; null when none.
CQZUnit* FirstFleetInPort(int n)
{
    // The range test comes first, so GetProvince is not asked for province 0 or for a number past
    // kLastProvinceNumber.
    const CProvince* p = n >= 1 && n <= kLastProvinceNumber ? CProvince::GetProvince(n) : nullptr;
    if (p == nullptr || p->_pPort == nullptr || !p->_pPort->HasShips())
        return nullptr;
    return *p->_pPort->_Fleets.Head();
}

// The fleet that carries the army; null when none.
CQZUnit* CarrierOf(CQZUnit* army)
{
    // The cast below is valid only for land units, so a naval unit, like a null pointer, leaves
    // here with null.
    if (army == nullptr || !army->isLandUnit())
        return nullptr;
    return static_cast<CQZLandUnit*>(army)->_pFleet;
}

// The province under a screen point; 0 for none.
int ProvinceAt(CPoint p)
{
    const CPoint world = CGameMapBase::ScreenToWorld(p);
    return CGameMap::GetId(world.x, world.y);
}

CProvince* Province(int n)
{
    return n >= 1 && n <= kLastProvinceNumber ? CProvince::GetProvince(n) : nullptr;
}

// Every unit of a country: land units first, then naval ones.
template <class F>
void ForUnits(CQZCountry* country, F&& visit)
{
    if (country == nullptr)
        return;
    // The units are copied out before the first visit, so a visitor that adds to or removes from
    // _UnitList cannot upset the iteration. A null country is simply skipped, which lets callers
    // pass empty slots of _pCountry.
    std::vector<CQZUnit*> units;
    for (CQZUnit* unit : country->_UnitList)
        if (unit->isLandUnit())
            units.push_back(unit);
    for (CQZUnit* unit : country->_UnitList)
        if (unit->isNavalUnit())
            units.push_back(unit);
    for (CQZUnit* unit : units)
        visit(unit);
}

} // namespace

CQZReturnType CQZPlayer::UpdateRCDM(CQZEvent* event)
{
    if (_pRightClickMenu == nullptr)
        return kNotHandled;
    const CQZReturnType answer = _pRightClickMenu->Update(event);
    // Answers other than kRemoveMe go straight back to the caller and leave the menu open.
    // kRemoveMe does not leave this method: it is turned into kHandled once the menu is gone.
    if (answer != kRemoveMe)
        return answer;
    delete _pRightClickMenu;
    _pRightClickMenu = nullptr;
    // With the menu gone, the context falls back to the selected province and the current
    // selection. The action unit is cleared first, so it stays null when nothing is selected and
    // is otherwise the head of the selection.
    _RCContext._pUnits->Erase();
    _RCContext._nProvince = CGameMapProvince::nSelected;
    _RCContext._pSelection = _pSelection;
    SetActionUnit(nullptr);
    if (!_pSelection->IsEmpty())
        SetActionUnit(*_pSelection->Head());
    return kHandled;
}

void CQZPlayer::FinishDragBox(CPoint p)
{
    // Without shift the box replaces the selection; with shift it adds to it.
    if (!CInput::_isShift)
        _pSelection->DeSelectAll();
    // The corners are put in order so that the box has left <= right and top <= bottom. A drag
    // from (300, 200) to (100, 250) swaps only x and gives the box 100, 200, 300, 250. The start
    // point in _nDragX and _nDragY is overwritten by this, and _bBoxCornersSwapped stays set while
    // the units are tested.
    if (p.x < _nDragX) {
        std::swap(p.x, _nDragX);
        _bBoxCornersSwapped = true;
    }
    if (p.y < _nDragY) {
        std::swap(p.y, _nDragY);
        _bBoxCornersSwapped = true;
    }
    const CRect box(_nDragX, _nDragY, p.x, p.y);
    const bool counters = gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0;
    // The Contains test keeps a unit from being selected twice. It matters with shift held, and
    // also because this player's units are offered first and come up again when the loop reaches
    // the player's own slot in _pCountry.
    auto take = [&](CQZUnit* unit) {
        if (UnitIntersects(*unit, box, counters) && !_pSelection->Contains(unit) &&
            CanSelectUnit(unit))
            SelectUnit(unit);
    };
    ForUnits(this, take);
    for (CQZCountryID n = 0; n < kCountryCount; ++n)
        ForUnits(CQZCountry::_pCountry[n], take);
    _bBoxCornersSwapped = false;
    _bDragStarted = false;
    if (!_pSelection->IsEmpty())
        PlaySelected(*_pSelection->Head());
    SwitchToCorrectUnitState(true);
}

CQZReturnType CQZPlayer::OwnUnitClick(CQZUnit* unit)
{
    // In state 2 the click is turned down without touching the selection; LeftRelease passes this
    // answer on as its own.
    if (_nState == kDiplomacyState)
        return kNotHandled;
    if (!CInput::_isShift) {
        // Clicking the stack again goes on to its next unit; the stack's order is left alone,
        // as it is game state that every machine must share.
        if (_pSelection->GetSize() == 1) {
            CQZUnit* selected = *_pSelection->Head();
            CQZUnitList* stack = unit->GetProvinceUnitList();
            if (selected->_nLocation == unit->_nLocation && stack != nullptr &&
                stack->Contains(selected)) {
                // Only units that CanSelectUnit accepts take part in the cycle. With A, B and C
                // selectable, B selected leads to C, and C wraps round to A. If the selected unit
                // is not among them, the unit under the cursor is kept.
                std::vector<CQZUnit*> selectable;
                for (CQZUnit* member : *stack)
                    if (CanSelectUnit(member))
                        selectable.push_back(member);
                const auto at = std::find(selectable.begin(), selectable.end(), selected);
                if (at != selectable.end())
                    unit = std::next(at) != selectable.end() ? *std::next(at) : selectable.front();
            }
        }
        _pSelection->DeSelectAll();
        // A unit in combat can still be selected; it just makes no sound.
        const bool allowed = CanSelectUnit(unit);
        if (!unit->InCombat() && allowed)
            PlaySelected(unit);
        if (allowed) {
            SelectUnit(unit);
            SwitchToCorrectUnitState(true);
        }
    } else if (_pSelection->Contains(unit)) {
        DeselectUnit(unit);
        SwitchToCorrectUnitState(true);
    }
    _bDragStarted = false;
    return kHandled;
}

// Takes the result so far and hands it back when the release needs no answer of its own; kHandled
// marks a release that was used up here.
CQZReturnType CQZPlayer::LeftRelease(CQZEvent* event, CQZReturnType result)
{
    const auto* record = static_cast<CQZInputEventData*>(event->GetData());
    const CPoint p(record->x, record->y);
    if (IsOverSideBar(p))
        return kHandled;
    if (_pTopBar != nullptr && _pTopBar->Within(p.x, p.y))
        return kHandled;
    // In this map mode a release names a country, not a unit: the owner of the province becomes
    // the diplomacy target. Owner 0 counts as nobody, so such a province changes nothing.
    if (CGameMapBase::MapMode.coding == kDiplomaticMapMode) {
        const CProvince* province = Province(ProvinceAt(p));
        if (province != nullptr && province->GetOwner() != 0) {
            Play(kSoundClick);
            CGameMap::SelectProvince(p.x, p.y);
            SetDiplomacyTarget(CQZCountry::_pCountry[province->GetOwner()]);
        }
        return result;
    }
    // The drag box has to be dealt with before the hit test, or the end of a drag would also count
    // as a click on whatever lies under the cursor.
    if (IsTrulyDragBoxing()) {
        FinishDragBox(p);
        return kHandled;
    }

    const int hit = GetSelectionAt(p.x, p.y);
    // Only a unit pick names a unit; after a province pick the field is not this click's.
    const bool unitHit = (hit >= 1 && hit <= 4) || hit == 12;
    CQZUnit* unit = unitHit ? _pUnitUnderCursor : nullptr;
    // Hits 1 and 3 go to the unit whoever controls it. Hits 2 and 4 do so only for a unit this
    // player controls; otherwise they fall through to the switch and pick the province below.
    const bool ownTaken = unit != nullptr && unit->GetController() == GetNumber();
    if (hit == 1 || hit == 3 || ((hit == 2 || hit == 4) && ownTaken))
        return unit != nullptr ? OwnUnitClick(unit) : result;

    switch (hit) {
    case 2:
    case 4: {
        if (_nState == kDiplomacyState)
            break;
        const int n = ProvinceAt(p);
        CProvince* province = Province(n);
        if (province == nullptr)
            return unit != nullptr ? OwnUnitClick(unit) : result;
        // Unowned water gets no reaction. An owned province opens state 7, unowned land state 6.
        if (province->GetOwner() != 0 || province->IsLand()) {
            Play(kSoundClick);
            CGameMap::Select(n);
            ClearStack();
            SwitchState(province->GetOwner() != 0 ? 7 : 6, true);
        }
        break;
    }
    case 6: {
        if (_nProvinceUnderCursor == CGameMapProvince::nSelected && _nState == 5)
            break;
        Play(kSoundClick);
        // The old number must be saved before SelectProvince, since the comparison below needs
        // both the earlier and the new selection.
        const int old = CGameMapProvince::nSelected;
        CGameMap::SelectProvince(p.x, p.y);
        if (_nState == kDiplomacyState)
            break;
        ClearStack();
        const int now = CGameMapProvince::nSelected;
        const CProvince* oldProvince = Province(old);
        const CProvince* newProvince = Province(now);
        // The null test on _pState keeps two provinces without a state from passing as neighbours
        // in the same one.
        const bool sameState = oldProvince != nullptr && newProvince != nullptr &&
                               oldProvince->_pState != nullptr &&
                               oldProvince->_pState == newProvince->_pState;
        // Worked out before SwitchState changes _nState. A first click on a province stops at
        // state 13, a second click on it goes on to 5, and a third is ignored by the test at the
        // top of this case. From 13 or 5, another province of the same state leads straight to 5.
        const bool deeper = now == old || ((_nState == 13 || _nState == 5) && sameState);
        SwitchState(12, true);
        CGameMap::Select(now);
        SwitchState(13, false);
        if (deeper) {
            CGameMap::Select(now);
            SwitchState(5, false);
        }
        CGameMap::SetColorCoding(CGameMapBase::MapMode.country, CGameMapBase::MapMode.coding);
        break;
    }
    case 7:
        ClearStack();
        CGameMap::SelectProvince(p.x, p.y);
        SwitchState(6, true);
        break;
    case 8:
        Play(kSoundClick);
        CGameMap::SelectProvince(p.x, p.y);
        if (_nState == kDiplomacyState)
            break;
        ClearStack();
        SwitchState(7, true);
        break;
    case 9: {
        // Both the port and its first fleet must belong to this player; a foreign fleet in an own
        // port is not picked up.
        CQZUnit* fleet = FirstFleetInPort(_nProvinceUnderCursor);
        const CProvince* port = Province(_nProvinceUnderCursor);
        if (fleet != nullptr && port != nullptr && port->GetOwner() == GetNumber() &&
            fleet->_nOwner == GetNumber()) {
            _pSelection->DeSelectAll();
            SelectUnit(fleet);
            SwitchToCorrectUnitState(true);
        }
        break;
    }
    case 12: {
        // The carrying fleet is selected and the state switched before the button is pressed, so
        // the press comes when the fleet, not the army, is the selection.
        CQZUnit* carrier = CarrierOf(unit);
        _pSelection->DeSelectAll();
        if (carrier != nullptr)
            SelectUnit(carrier);
        SwitchToCorrectUnitState(true);
        if (_pButtonDB != nullptr)
            if (CQZInterfaceBaseBtn* unload = _pButtonDB->GetButton(kUnloadArmyButton))
                unload->OnDown();
        _bDragStarted = false;
        return kHandled;
    }
    default:
        break;
    }
    return result;
}
