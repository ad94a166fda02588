/*
 * Builds the map's right-click menu and carries out the entry chosen from it. BuildRCDM asks what
 * lies under the point, fills _RCContext with a target identity, a province number or a unit list,
 * and offers the actions that fit; InitRCDM installs a menu handed to it together with its
 * context. PerformRCMD later turns that context back into objects and gives the order, either by
 * switching the interface's state or through the country's own methods. The context must therefore
 * be filled before an action is performed.
 */
#include "engine/dynamic_object.h"
#include "engine/identity.h"
#include "mapscreen/game_map.h"
#include "mapscreen/mini_map.h"
#include "mapscreen/player.h"
#include "mapscreen/right_click_menu.h"
#include "mapscreen/unit_view.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "ui/loading_bar.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

// The right-click menu's contents and orders. The menu keeps identities, never pointers: its
// object is looked up again when an entry is chosen, and every order is tested again where a
// refusal on the host would cost the player.

namespace {

// GetSelectionAt's codes for a unit that may be selected: 1 is its figure or status bar, 3 its
// stack flag, 12 a hit from UnitUnloadPluppAt.
constexpr int kUnitMenuCodes[] = {1, 3, 12};
// GetWhichProvince gives 6 for the player's own land and 8 for another country's. Unowned land
// gives 7 and gets no menu.
constexpr int kOwnProvinceCode = 6;
constexpr int kForeignProvinceCode = 8;
// Where the cargo of an unloading fleet stands beside its figure.
constexpr int kUnloadDX = 16;
constexpr int kUnloadDY = -6;

// Zero, which stands for no province under the cursor, gives null like any other number out of
// range.
CProvince* Province(int n)
{
    return n >= 1 && n <= kLastProvinceNumber ? CProvince::GetProvince(n) : nullptr;
}

// Unowned land has owner 0, which gives null here; a number within range may still find an empty
// slot.
CQZCountry* Live(CQZCountryID n)
{
    return n > 0 && n < kCountryCount ? CQZCountry::_pCountry[n] : nullptr;
}

// One soldier pop is enough, whatever its size.
bool HasSoldiers(const CProvince& province)
{
    for (const CPop* pop : province._Pops)
        if (pop->_nWorkforce == WF_SOLDIERS)
            return true;
    return false;
}

// Slot 0 of a party's policies is the economic one. A country whose ruling party cannot be found
// counts as laissez-faire, which offers neither the factory nor the railway entry.
QZPolicy EconomicPolicy(const CQZCountry& country)
{
    const auto* party =
        dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(country._RulingParty));
    return party != nullptr ? party->_nPolicies[0] : EP_LAISSEZ_FAIRE;
}

// The menu is gone: its unit list is emptied and orders go to the selection again.
void DropMenu(CQZPlayer& player)
{
    // Deleting null does nothing, so this may be called with no menu open, as BuildRCDM does.
    delete player._pRightClickMenu;
    player._pRightClickMenu = nullptr;
    player._RCContext._pUnits->Erase();
    player._RCContext._pSelection = player._pSelection;
}

} // namespace

// Takes over a menu made by the caller. Another menu still open is dropped first, before the
// pointer is overwritten; handing in the current one keeps it and only renews its context. A null
// menu closes the old one and leaves none open, though the value and identity are stored all the
// same.
void CQZPlayer::InitRCDM(CRightClickMenu* menu, int value, CQZID identity)
{
    if (_pRightClickMenu != nullptr && _pRightClickMenu != menu)
        DropMenu(*this);
    _pRightClickMenu = menu;
    _RCContext._nValue = value;
    _RCContext._Target = identity;
    if (menu != nullptr)
        menu->Init();
}

// Over the map an open menu stays and no second one is built, while over the side bar or the
// year's report the old one is dropped first.
void CQZPlayer::BuildRCDM(CPoint& point)
{
    if (CQZEndOfYearReport::_isShown) {
        DropMenu(*this);
        CQZEndOfYearReport::BuildRCDM(point);
        return;
    }
    CRightClickMenu* menu = nullptr;
    if (IsOverSideBar(point)) {
        DropMenu(*this);
        // Of the side bar only the mini map has a menu. Its entries concern no unit or province,
        // so the target and value are cleared.
        if (CGameMap::MiniMap == nullptr || !CGameMap::MiniMap->Within(point.x, point.y))
            return;
        menu = new CRightClickMenu;
        menu->AddAction(RCDM_LOCATEARMIES, true);
        menu->AddAction(RCDM_LOCATENAVIES, true);
        _RCContext._Target = NOID;
        _RCContext._nValue = 0;
    } else {
        if (_pRightClickMenu != nullptr)
            return;
        int code = GetSelectionAt(point.x, point.y);
        // Codes 2 and 4 are units in sight that may not be selected, so the menu is for the
        // province beneath them.
        if (code == 2 || code == 4)
            code = GetWhichProvince(point);
        const bool unitMenu = std::find(std::begin(kUnitMenuCodes), std::end(kUnitMenuCodes),
                                        code) != std::end(kUnitMenuCodes);
        CQZUnit* unit = _pUnitUnderCursor;
        CProvince* province = Province(_nProvinceUnderCursor);
        if (unitMenu && unit != nullptr) {
            _RCContext._Target = unit->GetID();
            _RCContext._nValue = 0;
            SetActionUnit(unit);
            // The menu speaks for the whole stack: the player's own units in the unit's province
            // are gathered into _pUnits, and the context's selection points there until DropMenu
            // points it back. Units of other owners in the same stack are left out.
            _RCContext._pUnits->Erase();
            _RCContext._pSelection = _RCContext._pUnits;
            if (CQZUnitList* stack = unit->GetProvinceUnitList())
                for (CQZUnit* member : *stack)
                    if (member->_nOwner == GetNumber())
                        _RCContext._pUnits->Append(member);
            menu = new CRightClickMenu;
            menu->AddAction(RCDM_SELECTALL, true);
            menu->AddDivider();
            menu->AddAction(RCDM_CREATENEW, true);
            menu->AddAction(RCDM_MERGE, CanMerge(_RCContext._pSelection));
            if (unit->isNavalUnit()) {
                menu->AddDivider();
                menu->AddAction(RCDM_UNLOAD, static_cast<CQZNavalUnit*>(unit)->CanUnload());
            }
        } else if (code == kOwnProvinceCode && province != nullptr) {
            const int n = province->_nNumber;
            _RCContext._Target = NOID;
            _RCContext._nValue = n;
            menu = new CRightClickMenu;
            menu->AddAction(RCDM_VIEWSTATE, true);
            menu->AddAction(RCDM_ENTERPROVINCE, true);
            menu->AddAction(RCDM_VIEWFACTORY, true);
            menu->AddDivider();
            const QZPolicy policy = EconomicPolicy(*this);
            // State capitalism and a planned economy get both the factory and the railway entry,
            // laissez-faire gets neither, and any other policy gets the railway alone.
            if (policy == EP_STATE_CAPITALISM || policy == EP_PLANNED_ECONOMY)
                menu->AddAction(RCDM_NEWFACTORY, true);
            if (policy != EP_LAISSEZ_FAIRE)
                menu->AddAction(RCDM_BUILDTRAIN, CanExpandRailroad(*province, false, false));
            menu->AddAction(RCDM_BUILDFORT, CanStartProvinceProject(PP_FORT, n, true, false, true));
            if (province->IsLand() && province->_bCoastal)
                menu->AddAction(RCDM_BUILD_NAVAL_BASE, true);
            // A missing state or resource site leaves best null, as does a state with no fitting
            // pop. The entry's test then stops before CanAddWorker is asked.
            const CPop* best = province->_pState != nullptr && province->_pRGO != nullptr
                                   ? province->_pState->GetBestPopFor(province->_pRGO)
                                   : nullptr;
            menu->AddAction(RCDM_ADD_WORKER,
                            best != nullptr && CanAddWorker(province->_pRGO, best));
            menu->AddDivider();
            menu->AddAction(RCDM_ARMY, HasSoldiers(*province));
            menu->AddAction(RCDM_NAVY, province->HasPort());
        } else if (code == kForeignProvinceCode && province != nullptr) {
            const CQZCountryID owner = province->GetOwner();
            _RCContext._Target = NOID;
            _RCContext._nValue = province->_nNumber;
            menu = new CRightClickMenu;
            menu->AddAction(RCDM_VIEWPROVINCE, true);
            menu->AddDivider();
            // During a truce the war entry is left out altogether; otherwise it is added with the
            // answer of CanWeDeclareWar.
            if (!DoWeHaveTruce(owner))
                menu->AddAction(RCDM_DECLAREWAR, CanWeDeclareWar(owner, false));
            menu->AddAction(RCDM_OFFERPEACE, CanWeOfferPeace(owner));
            menu->AddDivider();
            menu->AddAction(RCDM_SENDDIPLO, CanWeSendDiplomats(owner));
        }
    }
    // Reached for open sea, unowned land, harbours and construction sites, and where the unit or
    // province did not resolve.
    if (menu == nullptr)
        return;
    _pRightClickMenu = menu;
    menu->Init();
}

// If the context names a target that is gone, the whole action is dropped. Without a target the
// object pointers are all null, and the cases that work on an object test for it, so an entry
// lacking its object does nothing.
void CQZPlayer::PerformRCMD(RCDMType type)
{
    CQZDynamicObject* object = nullptr;
    if (_RCContext._Target != NOID) {
        object = CQZDynamicObject::GetObjectFromID(_RCContext._Target);
        if (object == nullptr)
            return;
    }
    // The same object is tried as each kind, and a cast that does not fit gives null.
    auto* unit = dynamic_cast<CQZUnit*>(object);
    auto* pop = dynamic_cast<CPop*>(object);
    auto* building = dynamic_cast<CBuilding*>(object);
    auto* division = dynamic_cast<CDivision*>(object);
    const int n = _RCContext._nValue;
    CProvince* province = Province(n);
    CQZCountry* owner = province != nullptr ? Live(province->GetOwner()) : nullptr;

    // Opens a chain of states on a cleared stack. For {12, 13, 14}, state 12 is entered with true,
    // then 13 and 14 with false, and the province is selected again before each state after the
    // first.
    const auto show = [&](std::initializer_list<int> states) {
        ClearStack();
        bool first = true;
        for (int state : states) {
            if (!first)
                CGameMap::Select(n);
            SwitchState(state, first);
            first = false;
        }
    };
    const auto convert = [&](QZWorkforceType to) {
        if (pop != nullptr)
            ConvertPop(pop, to, false);
    };

    // Set once a new unit's state has been opened, to keep the refresh at the end from running
    // over it.
    bool created = false;
    switch (type) {
    case RCDM_LOCATEARMIES:
    case RCDM_LOCATENAVIES:
        if (CShowDots* dots = GetShowDots()) {
            dots->SetMode(type == RCDM_LOCATEARMIES ? kShowDotsUnits : kShowDotsFleets);
            dots->ShowNothingSoon();
        }
        break;
    case RCDM_SELECTALL:
        if (unit == nullptr)
            break;
        _pSelection->DeSelectAll();
        // CanSelectUnit is wider than ownership, so this can take in units that the menu's own
        // list leaves out.
        if (CQZUnitList* stack = unit->GetProvinceUnitList())
            for (CQZUnit* member : *stack)
                if (CanSelectUnit(member))
                    SelectUnit(member);
        SwitchToCorrectUnitState(true);
        break;
    case RCDM_CREATENEW: {
        if (unit == nullptr)
            break;
        _pSelection->DeSelectAll();
        SelectUnit(unit);
        SwitchToCorrectUnitState(true);
        CQZCountry* unitOwner = CQZCountry::_pCountry[unit->_nOwner];
        if (unitOwner == nullptr)
            break;
        // The identity is drawn before the unit is made, because it is the only link to the
        // result: the new unit is found by looking it up. If that fails, the old unit simply stays
        // selected.
        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
        if (unit->isNavalUnit())
            unitOwner->CreateFleet(id, unit->_nLocation);
        else
            unitOwner->CreateArmy(id, unit->_nLocation);
        if (auto* made = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id))) {
            _pSelection->DeSelectAll();
            // Both units are selected before state 10 opens, so that it has the old and the new
            // one to work with.
            SelectUnit(unit);
            SelectUnit(made);
            SwitchState(10, false);
            created = true;
        }
        break;
    }
    case RCDM_MERGE: {
        CQZUnitList* stack = unit != nullptr ? unit->GetProvinceUnitList() : nullptr;
        if (stack == nullptr)
            break;
        // The stack is read afresh instead of using the menu's list, so units that arrived or left
        // while the menu was open are counted as they now stand.
        CQZSelectedUnitList mine;
        for (CQZUnit* member : *stack)
            if (member->_nOwner == GetNumber())
                mine.Append(member);
        Merge(&mine);
        mine.Erase();
        break;
    }
    case RCDM_UNLOAD: {
        if (unit == nullptr || !unit->isNavalUnit())
            break;
        auto* fleet = static_cast<CQZNavalUnit*>(unit);
        _pSelection->DeSelectAll();
        // The cargo's pictures are set beside the fleet: with the fleet at (500, 300) they go to
        // (516, 294). Only the sprite and counter move; this loop leaves the armies in the fleet's
        // list and makes them the selection.
        const CPoint at = UnitView(*fleet)._Sprite.GetPosition();
        for (CQZUnit* army : *fleet->_pArmies) {
            CUnitView& view = UnitView(*army);
            view._Sprite.MoveTo(at.x + kUnloadDX, at.y + kUnloadDY);
            view._Counter.MoveTo(at.x + kUnloadDX, at.y + kUnloadDY);
            SelectUnit(army);
        }
        SwitchToCorrectUnitState(true);
        break;
    }
    case RCDM_VIEWSTATE:
        show({12, 13});
        break;
    case RCDM_VIEWFACTORY:
        show({12, 13, 14});
        break;
    case RCDM_NEWFACTORY:
        show({12, 13, 14});
        SwitchState(17, false);
        break;
    case RCDM_ENTERPROVINCE:
        show({12, 13, 5});
        break;
    case RCDM_BUILDTRAIN:
        if (province != nullptr && CanExpandRailroad(*province, false, false))
            ExpandRailroad(*province, false, false);
        break;
    case RCDM_BUILDFORT:
        if (province != nullptr)
            StartProvinceProject(PP_FORT, n, false);
        break;
    case RCDM_ADD_WORKER:
        // The best pop is looked up now, since the context holds only the province number.
        if (province != nullptr && province->_pState != nullptr && province->_pRGO != nullptr)
            if (const CPop* best = province->_pState->GetBestPopFor(province->_pRGO))
                AddWorker(province->_pRGO, best);
        break;
    case RCDM_REM_WORKER:
        // The worker at the head of the list is the one to go, so an empty site has to be ruled
        // out before Head is followed.
        if (province != nullptr && province->_pRGO != nullptr && !province->_pRGO->IsEmpty())
            RemoveWorker(province->_pRGO, *province->_pRGO->Head());
        break;
    case RCDM_ADD_FWORKER:
        // Needs both halves of the context: the target is the building, while the value gives the
        // province whose state proposes the pop.
        if (building != nullptr && province != nullptr && province->_pState != nullptr)
            if (const CPop* best = province->_pState->GetBestPopFor(building))
                AddWorker(building, best);
        break;
    case RCDM_REM_FWORKER:
        if (building != nullptr && !building->IsEmpty())
            RemoveWorker(building, *building->Head());
        break;
    case RCDM_VIEWPROVINCE:
        ClearStack();
        CGameMap::Select(n);
        SwitchState(7, true);
        break;
    case RCDM_DECLAREWAR:
        if (owner != nullptr && CanWeDeclareWar(owner->GetNumber(), false))
            DeclareWar(owner->GetNumber(), false);
        break;
    case RCDM_OFFERPEACE:
        if (owner != nullptr && CanWeOfferPeace(owner->GetNumber())) {
            ClearStack();
            CGameMap::Select(n);
            SwitchState(7, true);
            SwitchState(2, false);
            // The country is named before state 44 is opened on top of the diplomacy window.
            SetDiplomacyTarget(owner);
            SwitchState(44, false);
        }
        break;
    case RCDM_SENDDIPLO:
        if (owner != nullptr) {
            ClearStack();
            CGameMap::Select(n);
            SwitchState(7, true);
            SwitchState(2, false);
        }
        break;
    // Demobilising a pop and making it labourers are the same conversion.
    case RCDM_DEMOB_POP:
    case RCDM_LABO_POP:
        convert(WF_LABOURERS);
        break;
    case RCDM_MOB_POP:
        convert(WF_SOLDIERS);
        break;
    case RCDM_EDU_POP:
        convert(WF_CRAFTSMEN);
        break;
    case RCDM_FARMER_POP:
        convert(WF_FARMERS);
        break;
    case RCDM_CLERK_POP:
        convert(WF_CLERKS);
        break;
    case RCDM_OFFICER_POP:
        convert(WF_OFFICERS);
        break;
    case RCDM_CAPITALIST_POP:
        convert(WF_CAPITALISTS);
        break;
    case RCDM_EXPAND_FACTORY:
        if (building != nullptr)
            ExpandFactory(building);
        break;
    case RCDM_ARMY:
    case RCDM_NAVY:
        ClearStack();
        SwitchState(26, true);
        // Set between the two switches, so the province is already known when state 29 or 30
        // opens.
        _nBuildProvince = n;
        SwitchState(type == RCDM_ARMY ? 29 : 30, false);
        break;
    case RCDM_REINFORCE:
        if (division != nullptr && CanReinforce(division))
            ReinforceDivision(division);
        break;
    case RCDM_EXPAND_RGO:
        // A resource site is expanded through the same call as a factory.
        if (province != nullptr && province->_pRGO != nullptr)
            ExpandFactory(province->_pRGO);
        break;
    case RCDM_BUILD_NAVAL_BASE:
        if (province != nullptr && CanExpandNavalBase(*province, false, false))
            ExpandNavalBase(*province, false);
        break;
    }
    // While the year's report is up, the screen is hidden and shown again after the order.
    if (!created && CQZEndOfYearReport::_isShown) {
        Hide();
        Show();
    }
}
