/*
 * Finds what lies under a screen point and keeps the player's unit selection in step with the
 * window shown for it. GetSelectionAt tries units in a fixed order and hands over to
 * GetWhichProvince for harbours, construction sites and provinces; both return a small code and
 * leave what was hit in the fields named UnderCursor. Those fields belong to the latest pick, so
 * they are to be read before another is made. SelectUnit and DeselectUnit change _pSelection, and
 * SwitchToCorrectUnitState picks the window that suits it. Map modes are saved and restored on a
 * stack of copies.
 */
#include "mapscreen/player.h"

#include "engine/settings.h"
#include "frontend/options_menu.h"
#include "infowin/diplomacy_window.h"
#include "mapscreen/cheats.h"
#include "mapscreen/construction_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/message_log.h"
#include "mapscreen/province_sprites.h"
#include "mapscreen/province_view.h"
#include "mapscreen/unit_view.h"
#include "military/combat.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "script/new_text.h"
#include "ui/input.h"
#include "ui/interface.h"
#include "world/construction.h"
#include "world/port.h"
#include "world/province.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kFirstProvince = 1;
constexpr int kLastPickable = 2862;
constexpr int kNoProvinceFrom = 2863;
constexpr int kLastPortProvince = 2863;
constexpr int kCountrySlots = 297;
constexpr int kMilitaryOverview = 26;
constexpr int kDiplomacyWindow = 2;

CProvince* Province(int n)
{
    return n >= 1 && n < kProvinceCount ? CProvince::GetProvince(n) : nullptr;
}

bool Viewable(int n)
{
    const CProvince* province = Province(n);
    return province != nullptr && province->_bViewable;
}

bool UnitsShown()
{
    return (CGameMapBase::MapMode.flags & CQZMapMode::kShowUnits) != 0;
}

// Bit 4 of the flags, value 16, shows construction sites.
bool ConstructionsShown()
{
    return (CGameMapBase::MapMode.flags & (1u << 4)) != 0;
}

// Without settings the counters count as off.
bool CountersOn()
{
    return gpSettings != nullptr && gpSettings->GetRecord().unitCounters != 0;
}

// The province's harbour picture where the map draws it.
bool HarbourHit(const CProvince& province, int x, int y)
{
    if (!province.HasPort())
        return false;
    // The sprite is put in its place as part of the test, so the answer does not depend on the
    // harbour having been drawn there before.
    CSpriteWorld& harbour = CProvinceView::Sprites(province).harbour;
    harbour.MoveTo(province._HarbourPoint.x, province._HarbourPoint.y);
    return harbour.Within(x, y);
}

// The first site whose picture holds the point wins. When none does, hit is left untouched.
bool ConstructionHit(const CProvince& province, CPoint screen, CQZConstruction*& hit)
{
    for (CQZConstruction* construction : province._Constructions)
        if (CConstructionView::Within(*construction, screen.x, screen.y)) {
            hit = construction;
            return true;
        }
    return false;
}

// Whether any of the unit's pictures (figure, counters, flag, all placed from its map point)
// can reach the world point: most units are far off, and are passed over without a look-up.
bool Near(const CQZUnit& unit, CPoint world)
{
    constexpr int kReach = 256;
    int dx = std::abs(unit._MapPosition.x - world.x);
    // The map wraps round from east to west: on a world W wide, points at 10 and W - 10 are 20
    // apart, not W - 20. North to south there is no wrap.
    dx = std::min(dx, CGameMapBase::kWorldWidth - dx);
    return dx <= kReach && std::abs(unit._MapPosition.y - world.y) <= kReach;
}

} // namespace

// The order of the tests decides what a click means, since an earlier hit hides a later one: first
// the selected units' own controls, then stack flags, the player's figures, other countries'
// figures, and last the province. Units give 1, 2, 3, 4 or 12; the other codes come from
// GetWhichProvince. When the map mode hides units, only the province is asked for.
int CQZPlayer::GetSelectionAt(int x, int y)
{
    // A unit found by an earlier pick may be gone since: only this pick's may be named.
    _pUnitUnderCursor = nullptr;
    if (!UnitsShown())
        return GetWhichProvince(CPoint(x, y));
    const CPoint point(x, y);
    const CPoint world = CGameMapBase::ScreenToWorld(point);

    if (!_pSelection->IsEmpty()) {
        if (CQZUnit* unit = UnitUnloadPluppAt(*_pSelection, point);
            unit != nullptr && CanSelectUnit(unit)) {
            _pUnitUnderCursor = unit;
            return 12;
        }
        if (CQZUnit* unit = UnitStatusBarAt(*_pSelection, point);
            unit != nullptr && CanSelectUnit(unit)) {
            _pUnitUnderCursor = unit;
            return 1;
        }
    }

    // A stack flag: 3 when it may be selected, 4 when not and its province is in sight.
    int code = 0;
    // The result says whether the search may stop, and the kind of hit goes out through code. A
    // flag that can neither be selected nor seen is passed over, so another one at the same point
    // can still be found.
    const auto flagOf = [&](CQZUnit* unit) {
        if (!Near(*unit, world) || !UnitFlagHit(*unit, point))
            return false;
        _pUnitUnderCursor = unit;
        if (CanSelectUnit(unit))
            code = 3;
        else if (Viewable(unit->_nLocation))
            code = 4;
        else
            return false;
        return true;
    };
    for (int n = 0; n < kCountrySlots; ++n)
        if (CQZCountry* country = CQZCountry::_pCountry[n])
            for (CQZUnit* unit : country->_UnitList)
                if (flagOf(unit))
                    return code;
    // Fleets in harbour are kept in the port's own list, so the ports are walked as well, but only
    // those in sight.
    for (int n = kFirstProvince; n <= kLastPortProvince && n < kProvinceCount; ++n) {
        const CProvince* province = CProvince::GetProvince(n);
        if (province == nullptr || province->_pPort == nullptr || !province->_bViewable)
            continue;
        for (CQZUnit* unit : province->_pPort->_Fleets)
            if (flagOf(unit))
                return code;
    }

    const bool counters = CountersOn();
    for (CQZUnit* unit : _UnitList) {
        if (!CanSelectUnit(unit))
            continue;
        bool hit;
        const CProvince* province = Province(unit->_nLocation);
        // A naval unit in a land province is in harbour. With counters on it has a picture of its
        // own to hit; without them the harbour picture stands for it.
        if (unit->isNavalUnit() && province != nullptr && province->IsLand())
            hit = counters ? Near(*unit, world) && UnitFigureHit(*unit, point, true)
                           : HarbourHit(*province, x, y);
        else
            hit = Near(*unit, world) && UnitFigureHit(*unit, point, counters);
        if (hit) {
            _pUnitUnderCursor = unit;
            return 1;
        }
    }

    // Two passes let a selectable unit win over one that is merely in sight, wherever they stand
    // in the table. A single pass could return 2 for a unit of country 5 before reaching a
    // selectable one of country 9.
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n < kCountrySlots; ++n) {
            CQZCountry* country = CQZCountry::_pCountry[n];
            if (country == nullptr || country == this)
                continue;
            for (CQZUnit* unit : country->_UnitList) {
                if (!Near(*unit, world) || !UnitFigureHit(*unit, point, counters))
                    continue;
                _pUnitUnderCursor = unit;
                const bool selectable = _pSelection->CanSelect(unit, false);
                if (pass == 0 && selectable)
                    return 1;
                if (pass == 1 && !selectable && Viewable(unit->_nLocation))
                    return 2;
            }
        }
    return GetWhichProvince(point);
}

// Gives 6 for the player's own land, 7 for unowned land, 8 for another country's, 9 for a harbour,
// 10 for sea, 11 for a construction site and 0 where nothing can be picked. For a harbour,
// _nProvinceUnderCursor is moved from the sea that was clicked to the land province holding the
// port.
int CQZPlayer::GetWhichProvince(CPoint point)
{
    _pConstructionUnderCursor = nullptr;
    const CPoint world = CGameMapBase::ScreenToWorld(point);
    const int n = CGameMap::GetId(world.x, world.y);
    // Number 2862 is kept as it is, while 2863 and above are stored as 0.
    _nProvinceUnderCursor = n < kNoProvinceFrom ? n : 0;
    if (n < kFirstProvince || n > kLastPickable)
        return 0;
    CProvince* province = CProvince::GetProvince(n);
    if (province == nullptr)
        return 0;
    // Runs the visitor until it accepts a neighbour and tells whether it did. Neighbours that do
    // not resolve to a province are skipped.
    const auto neighbours = [province](auto&& visit) {
        for (int i = 0; i < province->_nNeighborCount; ++i)
            if (CProvince* neighbour = Province(province->_pNeighbors[i].province))
                if (visit(*neighbour))
                    return true;
        return false;
    };

    // Harbours are tried twice for a click on the sea. Here only those with ships count, so they
    // win over a construction site; the second try, at the end, takes empty ones too, which a site
    // can hide.
    if (!province->IsLand() && neighbours([&](CProvince& neighbour) {
            if (!neighbour.HasPort() || !neighbour._bViewable || !neighbour._pPort->HasShips() ||
                !HarbourHit(neighbour, point.x, point.y))
                return false;
            _nProvinceUnderCursor = neighbour._nNumber;
            return true;
        }))
        return 9;

    if (ConstructionsShown()) {
        CQZConstruction* hit = nullptr;
        // The province's own sites come before its neighbours', whose pictures may reach across
        // the border.
        if ((province->_bViewable && ConstructionHit(*province, point, hit)) ||
            neighbours([&](CProvince& neighbour) {
                return neighbour._bViewable && ConstructionHit(neighbour, point, hit);
            })) {
            _pConstructionUnderCursor = hit;
            return 11;
        }
    }

    if (province->IsLand()) {
        if (province->GetOwner() == 0)
            return 7;
        return province->GetOwner() == GetNumber() ? 6 : 8;
    }
    if (neighbours([&](CProvince& neighbour) {
            if (!neighbour.HasPort() || !neighbour._bViewable ||
                !HarbourHit(neighbour, point.x, point.y))
                return false;
            _nProvinceUnderCursor = neighbour._nNumber;
            return true;
        }))
        return 9;
    return 10;
}

// True where the interface covers the map, so that a click there is not taken for the map beneath.
bool CQZPlayer::IsOverSideBar(CPoint point)
{
    if (gpOptions != nullptr && gpOptions->IsOver(point))
        return true;
    if (gpLogHistory != nullptr && gpLogHistory->IsOver(point))
        return true;
    const int bottom = gpInterface != nullptr ? gpInterface->GetBottomPos() : 0;
    // The left column is 244 wide and ends at the interface's bottom edge. Without an interface
    // that edge is 0, and the column covers nothing on the screen.
    if (point.x <= 243 && point.y < bottom)
        return true;
    if (_pExtraPicture != nullptr && _pExtraPicture->Within(point.x, point.y))
        return true;
    // The diplomacy window's confirmation stands half over the map.
    const auto* diplomacy = dynamic_cast<CDiplomacyWindow*>(_pWindows[kDiplomacyWindow]);
    return _nState == kDiplomacyWindow && diplomacy != nullptr &&
           diplomacy->IsConfirmPopupAt(point);
}

bool CQZPlayer::IsTrulyDragBoxing()
{
    if (_bBoxCornersSwapped)
        return true;
    const CPoint p = CInput::GetMousePosition();
    // The distances across and down are added: 10 and 6 make 16, which is still a click, while 10
    // and 7 make a drag.
    return _bDragStarted && std::abs(p.x - _nDragX) + std::abs(p.y - _nDragY) > 16;
}

bool CQZPlayer::CanSelectUnit(CQZUnit* unit)
{
    if (unit == nullptr)
        return false;
    // Any one of the three is enough, so a unit of another country passes when the selection
    // accepts it or total control is on.
    return CQZCheats::_isTotalControl || _pSelection->CanSelect(unit, false) ||
           unit->_nOwner == GetNumber();
}

// Adds to the selection without clearing it or changing the window, both of which are left to the
// caller. It also forgets the last recalled group.
void CQZPlayer::SelectUnit(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    _pSelection->SelectUnit(unit);
    _nLastGroup = -1;
    // Starts the marker animation over; a marker that had run to its end needs _bFinished cleared
    // to play again.
    for (CSpriteWorld* marker : _pSelectMarkers) {
        if (marker == nullptr)
            continue;
        marker->SetFrame(1);
        marker->_nTickCount = 0;
        marker->_nTicksPerFrame = 3;
        marker->_bFinished = false;
    }
}

void CQZPlayer::DeselectUnit(CQZUnit* unit)
{
    if (unit == nullptr || _pSelection == nullptr)
        return;
    // A lent unit's deselection comes back here from the unit: only a selected one is taken out.
    if (_pSelection->Contains(unit)) {
        _pSelection->DeSelectUnit(unit);
        SwitchToCorrectUnitState(true);
    }
    // The open menu may hold the unit too. Its selection can be the same list as the map's, which
    // was dealt with above, so only a separate one is touched.
    if (_RCContext._pSelection != nullptr && _RCContext._pSelection != _pSelection)
        _RCContext._pSelection->Remove(unit);
    if (_RCContext._pUnits != nullptr)
        _RCContext._pUnits->Remove(unit);
}

void CQZPlayer::SetActionUnit(CQZUnit* unit)
{
    _RCContext._ActionUnit = unit != nullptr ? unit->GetID() : NOID;
}

// Chooses the state from the selection: 0 for none, 3 when the lead unit is in battle, 8 for a
// single unit and 9 for several. Only the lead is asked about battle.
void CQZPlayer::SwitchToCorrectUnitState(bool reset)
{
    CQZPlayerState target = CQZPlayerState(0);
    if (!_pSelection->IsEmpty()) {
        if (reset) {
            ClearStack();
            // The military overview goes in first, so it is what lies behind the unit window on
            // the back stack.
            _BackStack.Append(new CStateSelection(TextStrings.GetString("MILITARYOVERVIEW"),
                                                  CQZPlayerState(kMilitaryOverview), NOID));
        }
        CQZUnit* lead = *_pSelection->Head();
        if (lead->InCombat()) {
            // By identity: the battle object may not be made yet for a unit read from a save.
            const auto* combat =
                dynamic_cast<CQZCombat*>(CQZDynamicObject::GetObjectFromID(lead->_CombatID));
            // A battle with a side already gone is ending: the panel stays as it is.
            if (combat == nullptr || combat->Side(true).GetUnits()->IsEmpty() ||
                combat->Side(false).GetUnits()->IsEmpty())
                return;
            target = CQZPlayerState(3);
        } else {
            target = CQZPlayerState(_pSelection->GetSize() == 1 ? 8 : 9);
        }
    }
    SwitchState(target, reset);
}

// Saves a copy that belongs to _MapModes until PopCurrentMapMode takes it out and deletes it.
void CQZPlayer::PushCurrentMapMode()
{
    _MapModes.Insert(new CQZMapMode(CGameMapBase::MapMode));
}

// With nothing saved the current mode stays. Otherwise the mode is put back before the colours,
// the map and the fog are renewed, and the copy is freed last because its coding is still read on
// the way.
void CQZPlayer::PopCurrentMapMode()
{
    if (_MapModes.IsEmpty())
        return;
    CQZMapMode* mode = _MapModes.Pop();
    CGameMapBase::MapMode = *mode;
    CGameMap::SetColorCoding(GetNumber(), static_cast<ColorCodings>(mode->coding));
    CGameMap::InvalidateMap();
    GenerateFogOfWar();
    delete mode;
}

// The pick is made for the fields it fills; its code does not affect the cursor, which is the
// active one over everything.
void CQZPlayer::SetCursor()
{
    const CPoint p = CInput::GetMousePosition();
    GetSelectionAt(p.x, p.y);
    if (gpInterface != nullptr)
        gpInterface->SetCursor(CURSOR_ACTIVE);
}
