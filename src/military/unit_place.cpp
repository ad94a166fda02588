/*
 * Finds the province a unit stands in and moves it from one province to another. SetInProvince
 * takes the unit off its old list, changes _nLocation, puts it on the new list, then updates
 * stack, fog of war, combat server and sprite. GetProvinceUnitList works from _nLocation, so the
 * removal has to come before that write and the second lookup after it.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "military/country_relations.h"
#include "military/servers.h"
#include "military/unit.h"
#include "world/province.h"

CProvince* CQZUnit::GetProvince() const
{
    // Location 0 means no province, as for an army read in aboard a fleet.
    return _nLocation > 0 ? CProvince::GetProvince(_nLocation) : nullptr;
}

CQZUnitList* CQZUnit::GetProvinceUnitList() const
{
    CProvince* province = GetProvince();
    return province != nullptr ? &province->_Units : nullptr;
}

void CQZUnit::SetInProvince(int province)
{
    const int previousLocation = _nLocation;
    // The province's own lists go through the province, others (a fleet's cargo) directly.
    CProvince* here = GetProvince();
    if (CQZUnitList* list = GetProvinceUnitList()) {
        if (here != nullptr && list == here->GetListHolding(this))
            here->RemoveUnit(this);
        else
            list->Remove(this);
    }
    CProvince* target = CProvince::GetProvince(province);
    // A number with no province behind it becomes 0, so the unit does not point at a missing one.
    _nLocation = target != nullptr ? province : 0;
    MarkChanged();
    if (CQZUnitList* list = GetProvinceUnitList()) {
        if (target != nullptr && list == target->GetListHolding(this))
            target->AddUnit(this);
        else
            list->Append(this);
    }
    if (!_Path.IsEmpty()) {
        SetStack(kStackMoving);
    } else if (!_bPatrol) {
        // An arrival from elsewhere ends a move order; a feint stays.
        if (_nPrevProv != 0 && _nPrevProv != province && _nTask != 2)
            _nTask = 0;
        SetStack(kStackStanding);
    }
    // The fog of war of whoever sees through the unit.
    const int32_t controller = GetController();
    if (controller != _nOwner) {
        if (CQZCountry* lender = CountryByNumber(controller))
            lender->RefreshFogOfWar();
    }
    if (CQZCountry* owner = CountryByNumber(_nOwner)) {
        // A local player whose satellite or dominion owns the unit gets a fresh view too.
        const int32_t local = GetLocalPlayerCountry();
        if (local != 0 && local != _nOwner &&
            (owner->_pDiplomacy->_nSatellite == local || owner->_pDiplomacy->_nDominion == local)) {
            if (CQZCountry* player = CountryByNumber(local))
                player->RefreshFogOfWar();
        }
        owner->RefreshFogOfWar();
    }
    // A call that leaves the location unchanged is not an arrival, nor is the placing of a unit
    // still under development.
    if (CQZGame::IsHost() && CQZGame::InGame() && _nLocation != previousLocation &&
        !_bUnderDevelopment && gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->NewUnitArrived(this, _nLocation);
    SetCorrectSprite();
    NotifyRouterMoved();
}
