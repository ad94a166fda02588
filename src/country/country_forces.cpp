// The armed forces handlers, unit construction and removal.

#include "ai/ai_router.h"
#include "country/country.h"
#include "country/leader_hand_over.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/kept_event.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/leader.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/network.h"
#include "world/culture.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Units of this country number are risings: the number selects the revolt messages, the higher
// retreat morale, the templates borrowed from a province's owner and the calming of a home
// province when a division is gone.
constexpr CQZCountryID kRebels = 296;
constexpr int kRevoltSound = 31;
constexpr MessageType kMessageRevolt = 131;
constexpr MessageType kMessagePartisans = 132;
constexpr MessageType kMessageDivisionDefected = 134;
constexpr MessageType kMessageDivisionDefectedUs = 135;
constexpr MessageType kMessageArmyDestroyed = 139;
constexpr MessageType kMessageArmyWasted = 140;
constexpr MessageType kMessageNavyDestroyed = 141;
constexpr MessageType kMessageNavyWasted = 142;

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CQZCountry* CountryNumbered(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Null when the id is unknown or names something other than a division; the handlers treat that as
// an event with nothing left to do.
CDivision* DivisionOf(const CQZID& id)
{
    return dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

// A rebel division that is gone calms the province it rose in: its risen pops go home.
void CrushRebellionOf(const CDivision& division)
{
    if (CProvince* home = CProvince::GetProvince(division._nHome))
        home->RebellionCrushed(division.GetID());
}

// Battleship to late carrier, ironclad and man-of-war: the ships whose count is prestige.
bool IsPrestigeShip(int type)
{
    return (type >= 4 && type <= 15) || type == 18 || type == 19;
}

// The division leaves its unit, whose sprite the drawing refreshes.
void LeaveUnit(CDivision& division)
{
    // This detaches without passing ownership on: the caller has to put the division in a pool or
    // another unit, or delete it, or nothing would own it.
    if (division._pUnit != nullptr)
        division._pUnit->_Divisions.Remove(&division);
    division._pUnit = nullptr;
}

} // namespace

// --- the country's pool of divisions ---

bool CQZCountry::IsInPool(const CDivision* division) const
{
    return std::any_of(_Divisions.begin(), _Divisions.end(),
                       [&](const auto& owned) { return owned.get() == division; });
}

// Hands ownership to the caller. Null means the division was not in this pool, which
// DeleteDivision uses to go on searching.
CDivision* CQZCountry::TakeFromPool(CDivision* division)
{
    for (auto it = _Divisions.begin(); it != _Divisions.end(); ++it) {
        if (it->get() == division) {
            // The pointer is released before the entry is erased; erasing it first would destroy
            // the division along with the entry.
            CDivision* taken = it->release();
            _Divisions.erase(it);
            MarkPoolChanged();
            return taken;
        }
    }
    return nullptr;
}

void CQZCountry::PutInPool(CDivision* division)
{
    // A second entry for the same division would make two owners, each of which would delete it.
    if (division != nullptr && !IsInPool(division)) {
        _Divisions.emplace_back(division);
        MarkPoolChanged();
    }
}

// A division in a unit is the unit's, one in the pool the pool's: it goes from either.
void CQZCountry::DeleteDivision(CDivision* division)
{
    if (division == nullptr)
        return;
    // The name goes first, while _pUnit still points to the unit whose owner counts it; LeaveUnit
    // clears that pointer.
    ForgetName(*division);
    LeaveUnit(*division);
    // The division's own country is tried first. If the division is not in its pool, the pools of
    // all countries are searched, because an entry left in one would delete the division a second
    // time.
    CQZCountry* owner = division->GetCountry();
    if (owner == nullptr || owner->TakeFromPool(division) == nullptr) {
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country != nullptr && country->TakeFromPool(division) != nullptr)
                break;
        }
    }
    delete division;
}

// The division's name leaves the countries that count it: its unit's owner, or its own.
void CQZCountry::ForgetName(const CDivision& division)
{
    if (division._pUnit != nullptr) {
        if (CQZCountry* owner = CountryNumbered(division._pUnit->_nOwner))
            owner->_UsedNames.Remove(&division);
    }
    if (CQZCountry* owner = division.GetCountry())
        owner->_UsedNames.Remove(&division);
}

void CQZCountry::RenameDivision(const CDivision& division)
{
    if (division._pUnit != nullptr) {
        if (CQZCountry* owner = CountryNumbered(division._pUnit->_nOwner))
            owner->_UsedNames.Rename(&division, division.GetName());
    }
    if (CQZCountry* owner = division.GetCountry())
        owner->_UsedNames.Rename(&division, division.GetName());
}

// A unit and its divisions leave the country's names, or join them.
void CQZCountry::ForgetNames(const CQZUnit& unit)
{
    _UsedNames.Remove(&unit);
    for (const CDivision* division : unit._Divisions)
        _UsedNames.Remove(division);
}

void CQZCountry::LearnNames(const CQZUnit& unit)
{
    _UsedNames.Add(&unit, unit.GetName());
    for (const CDivision* division : unit._Divisions)
        _UsedNames.Add(division, division->GetName());
}

// --- construction and removal ---

CQZLandUnit* CQZCountry::ConstructArmy(int province, const DynamicID& id, CDate date,
                                       const CQZID& leader, const DynamicID&, const CQZID& agent)
{
    const CQZCountryID local = GetLocalPlayerCountry();
    if (const CProvince* where = CProvince::GetProvince(province); where != nullptr && local > 0) {
        const CQZCountryID controller = where->GetController();
        const CQZCountryID self = GetNumber();
        // The local player hears of a revolt in a province he controls, or in one he owns that the
        // rebels already hold. Another country's army appearing in a province he controls without
        // owning is reported as partisans.
        if (self == kRebels &&
            (controller == local || (controller == kRebels && where->GetOwner() == local))) {
            GameView().PlaySound(kRevoltSound);
            GameView().ShowMessage(kMessageRevolt, local, "", where->GetName(), province);
        } else if (controller == local && where->GetOwner() != local && self != local) {
            GameView().ShowMessage(kMessagePartisans, local, "", where->GetName(), province);
        }
    }
    auto* army = new CQZLandUnit;
    army->Create(id);
    army->_CompletionDate = date;
    army->SetCountry(this);
    army->_vRetreatMorale = GetNumber() == kRebels ? 1.0f : 0.5f;
    // The agent and the commander are set on the host alone. The link to the commander is made
    // from both sides, army to leader and leader to army, and the two have to agree.
    if (CQZGame::IsHost()) {
        if (!(agent == NOID)) {
            army->_AgentID = agent;
            army->MarkChanged();
        }
        if (CQZLeader* commander = CQZLeader::GetLeader(leader)) {
            army->_pCommander = commander;
            commander->SetUnit(army);
        }
    }
    army->SetInProvince(province);
    _UnitList.Append(army);
    LearnNames(*army);
    if (GetNumber() == kRebels)
        if (CProvince* where = CProvince::GetProvince(province))
            CAIRouter::NotifyRevoltOccurred(*where);
    ProcessLocalEvent(new CQZUnitFinishedEvent(CQZEVT_UNIT_FINISH, army->GetID(), true));
    if (CQZGame::IsHost() && gGlobal._pUnitServer != nullptr)
        gGlobal._pUnitServer->GenerateName(army);
    return army;
}

// The same steps as ConstructArmy for a naval unit, without the revolt and partisan messages and
// without the notice of a rising to the AI.
CQZNavalUnit* CQZCountry::ConstructFleet(int province, const DynamicID& id, CDate date,
                                         const CQZID& leader, const DynamicID&, const CQZID& agent)
{
    auto* fleet = new CQZNavalUnit;
    fleet->Create(id);
    fleet->_CompletionDate = date;
    fleet->SetCountry(this);
    fleet->_vRetreatMorale = GetNumber() == kRebels ? 1.0f : 0.5f;
    if (CQZGame::IsHost()) {
        if (!(agent == NOID)) {
            fleet->_AgentID = agent;
            fleet->MarkChanged();
        }
        if (CQZLeader* commander = CQZLeader::GetLeader(leader)) {
            fleet->_pCommander = commander;
            commander->SetUnit(fleet);
        }
    }
    fleet->SetInProvince(province);
    ProcessLocalEvent(new CQZUnitFinishedEvent(CQZEVT_UNIT_FINISH, fleet->GetID(), true));
    _UnitList.Append(fleet);
    LearnNames(*fleet);
    if (CQZGame::IsHost() && gGlobal._pUnitServer != nullptr)
        gGlobal._pUnitServer->GenerateName(fleet);
    return fleet;
}

// Takes the unit out of play without freeing it here: it leaves the lists, names, selection,
// province and combat, is marked as deleting, and a CQZEVT_KILL event is posted for it. The result
// is 0 on each path and so tells the caller nothing.
int CQZCountry::DeleteUnit(const DynamicID& id)
{
    auto* unit = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(id));
    if (unit == nullptr)
        return 0;
    // A unit waits for its kill event with the flag set, so a second request in the meantime must
    // do nothing.
    if (unit->_bDeleting)
        return 0;
    // Armies aboard go down with their fleet. Each is taken off the fleet's list first, which lets
    // the loop end even when its owner cannot be found, and is deleted through its own country, as
    // that country holds it in its lists.
    if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit)) {
        while (!fleet->_pArmies->IsEmpty()) {
            CQZUnit* army = *fleet->_pArmies->Head();
            fleet->_pArmies->Remove(army);
            if (auto* owner = CountryNumbered(army->_nOwner))
                owner->DeleteUnit(army->GetID());
        }
    }
    if (unit->isLandUnit())
        CAIRouter::NotifyArmyDeleted(static_cast<CQZLandUnit&>(*unit));
    else if (unit->isNavalUnit())
        CAIRouter::NotifyFleetDeleted(static_cast<CQZNavalUnit&>(*unit));
    // A unit marked _bRemoved goes without display or message. handleDisbandUnit marks empty units
    // so, and handleUpgradeDivision a unit whose last division left for an upgrade.
    if (!unit->_bRemoved)
        GameView().UnitDestroyed(*unit);
    if (!unit->_bRemoved && GetNumber() == GetLocalPlayerCountry() && unit->GetUnitSize() < 1) {
        const auto* army = dynamic_cast<const CQZLandUnit*>(unit);
        const int where = army != nullptr && army->_pFleet != nullptr ? army->_pFleet->_nLocation
                                                                      : unit->_nLocation;
        const bool wasted = unit->_bLostToAttrition;
        const MessageType type = army != nullptr
                                     ? (wasted ? kMessageArmyWasted : kMessageArmyDestroyed)
                                     : (wasted ? kMessageNavyWasted : kMessageNavyDestroyed);
        const CProvince* province = CProvince::GetProvince(where);
        GameView().ShowMessage(type, GetNumber(), "",
                               province != nullptr ? province->GetName() : "", where);
    }
    _UnitList.Remove(unit);
    ForgetNames(*unit);
    if (auto* army = dynamic_cast<CQZLandUnit*>(unit); army != nullptr && army->_pFleet != nullptr)
        army->_pFleet->UnloadArmy(*army);
    DeselectUnit(unit);
    if (CQZUnitList* list = unit->GetProvinceUnitList())
        list->Remove(unit);
    // The commander goes back through the country that controls the unit, which need not be the
    // owner; if that number has no country, this one takes him.
    if (unit->_pCommander != nullptr) {
        CQZCountry* keeper =
            unit->GetController() == GetNumber() ? this : CountryNumbered(unit->GetController());
        (keeper != nullptr ? keeper : this)->TakeCommander(*unit);
    }
    if (CQZCombat* combat = CombatOf(unit))
        combat->UnitRemoved(unit, unit->_bAttacker, false);
    // The divisions are still attached and are just read here. A fleet lost with three prestige
    // ships costs 6 prestige.
    for (const CDivision* division : unit->_Divisions) {
        if (GetNumber() == kRebels)
            CrushRebellionOf(*division);
        if (IsPrestigeShip(division->_nType) && division->IsNaval())
            AddPrestige(-2.0f);
    }
    // The flag goes up before the event is posted, so that handleUnitDelete and
    // handleSwitchAllegiance pass the unit over in the meantime.
    unit->_bDeleting = true;
    PostLocalEvent(new CKeptEvent<CQZIdentityEvent>(CQZEVT_KILL, unit->GetID(), unit->GetID()));
    return 0;
}

// --- armies and fleets ---

CQZReturnType CQZCountry::handleCreateArmy(CQZBuildArmyEvent* event)
{
    const CQZBuildArmyEventData* r = event->GetRecord();
    // An id already in use means there is nothing to build, so a repeated event does not make a
    // second army.
    if (CQZDynamicObject::GetObjectFromID(DynamicID(r->id52)) != nullptr)
        return kHandled;
    ConstructArmy(r->value20, DynamicID(r->id52), Today(), r->id68, DynamicID(r->newArmy), r->id36);
    return kHandled;
}

CQZReturnType CQZCountry::handleCreateFleet(CQZBuildFleetEvent* event)
{
    const CQZBuildFleetEventData* r = event->GetRecord();
    if (CQZDynamicObject::GetObjectFromID(DynamicID(r->id52)) != nullptr)
        return kHandled;
    ConstructFleet(r->value20, DynamicID(r->id52), Today(), r->id60, DynamicID(r->newFleet),
                   r->id36);
    return kHandled;
}

CQZReturnType CQZCountry::handleCreateArmyOnFleet(CQZCreateArmyOnFleetEvent* event)
{
    const CQZCreateArmyOnFleetEventData* r = event->GetRecord();
    auto* fleet =
        dynamic_cast<CQZNavalUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(r->id36)));
    if (fleet == nullptr || CQZDynamicObject::GetObjectFromID(DynamicID(r->id44)) != nullptr)
        return kHandled;
    // The army is built in province 0, meaning no place ashore, with no leader and no agent;
    // loading it then puts it aboard.
    CQZLandUnit* army =
        ConstructArmy(0, DynamicID(r->id44), Today(), NOID, DynamicID(r->id52), NOID);
    fleet->LoadArmy(*army);
    return kHandled;
}

CQZReturnType CQZCountry::handleTransferAllArmies(CQZTransferTroopsEvent* event)
{
    const CQZTransferTroopsEventData* r = event->GetRecord();
    auto* from = dynamic_cast<CQZNavalUnit*>(GetUnit(r->id20));
    auto* to = dynamic_cast<CQZNavalUnit*>(GetUnit(r->id28));
    // One fleet given as both ends must be refused: the loop would put each army back aboard the
    // fleet it is emptying and not end.
    if (from == nullptr || to == nullptr || from == to)
        return kHandled;
    while (from->HasTroopsOn()) {
        auto* army = dynamic_cast<CQZLandUnit*>(*from->_pArmies->Head());
        from->UnloadArmy(*army);
        army->_nLocation = from->_nLocation;
        army->MarkChanged();
        to->LoadArmy(*army);
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleDisbandUnit(CQZUnitEvent* event)
{
    CQZUnit* unit = GetUnit(event->GetRecord()->id20);
    if (unit == nullptr)
        return kHandled;
    if (unit->GetUnitSize() <= 0)
        unit->_bRemoved = true;
    TakeCommander(*unit);
    DeleteUnit(unit->GetID());
    return kHandled;
}

CQZReturnType CQZCountry::handleUnitDelete(CQZUnitEvent* event)
{
    auto* unit = dynamic_cast<CQZUnit*>(
        CQZDynamicObject::GetObjectFromID(DynamicID(event->GetRecord()->id20)));
    if (unit != nullptr && !unit->_bDeleting)
        DeleteUnit(unit->GetID());
    // Runs whether or not the unit was found. The result is kNotHandled, unlike the other handlers
    // here, which leaves the event open to the caller.
    UpdateSubObjects(event);
    return kNotHandled;
}

CQZReturnType CQZCountry::handleSwitchAllegiance(CQZUnitEvent* event)
{
    // Every machine makes this change itself; one that another client sends is not taken.
    if (CNetwork::IsConnected()) {
        const int origin = event->_nOriginPlayer;
        const bool mine = origin == CNetwork::GetLocalPlayer();
        const bool fromHost = CNetwork::IsHost() ? mine : origin == 0;
        if (!mine && !fromHost) {
            std::fprintf(stderr, "Country %d drops a change of allegiance from player %d\n",
                         GetNumber(), origin);
            return kHandled;
        }
    }
    const CQZUnitEventData* r = event->GetRecord();
    auto* unit = dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(r->id20)));
    if (unit == nullptr || unit->_bDeleting)
        return kHandled;
    CQZCountry* old = CountryNumbered(unit->_nOwner);
    // With flag 0 the old country takes the commander back. Otherwise he changes sides with the
    // unit, unless he is the unit's own commander, who is left as he is.
    if (r->flag28 == 0 && old != nullptr)
        old->TakeCommander(*unit);
    else if (unit->_pCommander != nullptr && unit->_pOwnCommander.get() != unit->_pCommander)
        TakeOverLeader(*this, *unit->_pCommander);
    // Its agent, of the old country, would keep it in its lists and outlive it there.
    CAIRouter::NotifyUnitChangedOwner(*unit);
    if (old != nullptr) {
        // The old country lets go before SetCountry and the new one takes hold after it, so the
        // unit is not in two countries' lists at once.
        old->_UnitList.Remove(unit);
        old->ForgetNames(*unit);
        old->DeselectUnit(unit);
    }
    unit->SetCountry(this);
    _UnitList.Append(unit);
    LearnNames(*unit);
    // (The AI king takes the unit, and the combat server looks at its province, when they land.)
    unit->_AgentID = NOID;
    unit->MarkChanged();
    const int here = unit->_nLocation;
    // SetInProvince is called for the province the unit already stands in. During the call the
    // previous province is set to the same number, so that it does not look like a move from
    // elsewhere; the true one is restored afterwards.
    const int previous = unit->_nPrevProv;
    unit->_nPrevProv = here;
    if (here != 0)
        unit->SetInProvince(here);
    unit->_nPrevProv = previous;
    if (!unit->InCombat() && here != 0 && gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->NewUnitArrived(unit, here);
    return kHandled;
}

// --- divisions ---

CQZReturnType CQZCountry::handleCreateDivision(CQZDivisionEvent* event)
{
    const CQZDivisionEventData* r = event->GetRecord();
    const int type = r->divisionType28;
    const int extra = r->divisionExtra32;
    const int model = r->int48;
    const int province = r->int36;
    const int quality = r->quality44;
    const float strength = r->float56;
    // One bad value drops the whole record, since these numbers become types, levels and table
    // indexes. Province 0 is allowed and means no home. The strength test is negated so that a NaN
    // is refused as well.
    if (type < 0 || type >= kDivisionTypes || extra < 0 || extra >= kBrigadeTypes || model < 0 ||
        quality < 0 || quality > 3 || r->culture40 < 0 || r->culture40 >= kCultureCount ||
        (province != 0 && (province < 1 || province >= kProvinceCount)) ||
        !(strength >= 0.0f && strength <= 1.0f)) {
        std::fprintf(stderr, "Country %d drops a division record out of range\n", GetNumber());
        return kHandled;
    }
    if (CQZDynamicObject::GetObjectFromID(DynamicID(r->id20)) != nullptr)
        return kHandled;
    CDivisionTemplate* model_ = FindTemplate(TARQDivisionType(type), model);
    // Rebels are equipped from the templates of the country they rise in; if the province has no
    // valid owner, the rebels' own template stands.
    if (GetNumber() == kRebels) {
        const CProvince* where = CProvince::GetProvince(province);
        if (where != nullptr && CountryNumbered(where->GetOwner()) != nullptr)
            model_ =
                CountryNumbered(where->GetOwner())->FindTemplate(TARQDivisionType(type), model);
    }
    if (model_ == nullptr)
        return kHandled;
    CDivision* division = nullptr;
    if (model_->IsLand())
        division = new CLandDivision;
    else
        division = new CNavalDivision;
    division->SetCountry(this);
    division->Create(DynamicID(r->id20));
    division->Init(model_, TARQDivisionExtra(extra));
    division->_nCulture = r->culture40;
    division->SetQuality(QZDivisionQuality(quality));
    division->_nHome = province;
    division->InitQuality();
    division->_bPartisan = r->flag68 != 0;
    division->SetName(CQZUnitServer::GetDivisionName(this, type, 0));
    division->_pUnit = nullptr;
    CDate ready = Today();
    ready.AddDays(r->int52);
    division->_Date = ready;
    // From here the pool owns the division. It has no unit until handleAddDivision gives it one,
    // and _Date holds the day it is ready.
    _Divisions.emplace_back(division);
    MarkPoolChanged();
    _UsedNames.Add(division, division->GetName());
    // The record holds a share of the starting strength: 0.5 turns a division that starts at 100
    // into one of 50.
    division->SetStrength(division->_vStrength * strength);
    if (auto* pop = dynamic_cast<CPop*>(CQZDynamicObject::GetObjectFromID(DynamicID(r->id60)))) {
        division->AssignPop(pop);
        // A rising's division, the rebels' or partisans': every machine marks the pop risen,
        // not the host alone.
        if (GetNumber() == kRebels || r->flag68 != 0)
            pop->_Rebel = division->GetID();
    }
    if (_pCulture != nullptr && !_pCulture->IsAccepted(r->culture40))
        division->ChangeReliability(-2.0f);
    if (division->IsNaval() && IsPrestigeShip(type))
        AddPrestige(2.0f);
    ScrapOldShip(type);
    return kHandled;
}

// A new ship of four types retires one old ship: a modern cruiser (12) the first 20 or 21 found, a
// dreadnought (16) the first 17, 18 or 19. Fleets in battle, in retreat, under foreign control or
// at location 0 are passed over.
void CQZCountry::ScrapOldShip(int type)
{
    auto scraps = [&](int old) {
        switch (type) {
        case 4: // battleship
            return old == 19;
        case 11: // cruiser
            return old == 20;
        case 12: // modern cruiser
            return old == 20 || old == 21;
        case 16: // dreadnought
            return old == 17 || old == 18 || old == 19;
        default:
            return false;
        }
    };
    for (CQZUnit* unit : _UnitList) {
        if (!unit->isNavalUnit() || unit->InCombat() || unit->_bRetreating ||
            unit->GetController() != GetNumber() || unit->_nLocation == 0)
            continue;
        for (CDivision* division : unit->_Divisions) {
            if (scraps(division->_nType)) {
                // Returning at once keeps it to one ship and is needed for the loops too, because
                // the kill takes the division out of the list being walked. The flag gives the
                // full manpower refund and spares the prestige loss.
                KillDivisionNow(division, true);
                return;
            }
        }
    }
}

CQZReturnType CQZCountry::handleAddDivision(CQZAddDivisionEvent* event)
{
    const CQZAddDivisionEventData* r = event->GetRecord();
    CQZUnit* unit = GetUnit(r->id20);
    CDivision* division = DivisionOf(r->id28);
    if (unit == nullptr || division == nullptr)
        return kHandled;
    // Remembered before LeaveUnit clears the pointer; the dig-in step below still needs the old
    // unit.
    const CQZUnit* from = division->_pUnit;
    if (from != nullptr) {
        LeaveUnit(*division);
        // Moving from unit to unit costs 5 points of elan, down to 0 at the lowest, when
        // gCountryControl is set for this country; a division from the pool pays nothing.
        if (gCountryControl[GetNumber()] != 0)
            division->_vElan = std::max(0.0f, division->_vElan - 5.0f);
    }
    if (auto* army = dynamic_cast<CQZLandUnit*>(unit)) {
        const auto* old = dynamic_cast<const CQZLandUnit*>(from);
        const float oldDigIn = old != nullptr ? old->_vDigIn : 0.0f;
        // The newcomer is averaged in before it is appended. An army of three divisions with
        // dig-in 4 that receives one with 0 gets 4 + (0 - 4) / 4 = 3. A division from the pool
        // counts as 0.
        army->_vDigIn += (oldDigIn - army->_vDigIn) / static_cast<float>(unit->GetUnitSize() + 1);
    }
    // Ownership passes from the pool to the unit; left in both, the division would have two
    // owners.
    TakeFromPool(division);
    unit->_Divisions.Append(division);
    division->_nLocation = 0;
    division->_pUnit = unit;
    division->_Date = CDate();
    // The first division turns an empty unit into one that can fight, so the host has the combat
    // server look at its province.
    if (unit->GetUnitSize() == 1 && !unit->InCombat() && CQZGame::IsHost() &&
        gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->NewUnitArrived(unit, unit->_nLocation);
    return kHandled;
}

CQZReturnType CQZCountry::handleRemoveDivision(CQZAddDivisionEvent* event)
{
    const CQZAddDivisionEventData* r = event->GetRecord();
    // Here id20 is the division, whereas in handleAddDivision it is the unit.
    CDivision* division = DivisionOf(r->id20);
    if (division == nullptr)
        return kHandled;
    if (CQZUnit* unit = division->_pUnit) {
        LeaveUnit(*division);
        CProvince* here = unit->GetProvince();
        // The division keeps the unit's location if that province is open to the unit and the
        // unit's controller is no enemy; otherwise its location becomes 0.
        const bool open =
            here != nullptr && unit->HaveAccess(*here) && !IsEnemy(unit->GetController());
        division->_nLocation = open ? unit->_nLocation : 0;
    }
    CDate ready = Today();
    if (division->IsNaval()) {
        // A ship returns to full strength and waits a day for each missing point plus one: at 60
        // of 100 that is 41 days. The days are counted before the strength is restored. A land
        // division keeps its strength and waits 3 days.
        ready.AddDays(static_cast<int>(division->GetMaxStrength() - division->_vStrength + 1.0f));
        division->SetStrength(division->GetMaxStrength());
    } else {
        ready.AddDays(3);
    }
    division->_Date = ready;
    division->_nReinforcing = 0;
    PutInPool(division);
    return kHandled;
}

void CQZCountry::KillDivisionNow(CDivision* division, bool flag)
{
    CQZUnit* unit = division->_pUnit;
    LeaveUnit(*division);
    if (division->_vStrength > 0) {
        float cost = 0;
        if (const CDivisionTemplate* model = FindTemplate(division->_nType, division->_nModel))
            cost += model->_Cost._vManpower;
        if (division->_nExtra != EXTRA_NONE) {
            if (const CDivisionTemplate* extra = FindExtra(division->_nExtra))
                cost += extra->_Cost._vManpower;
        }
        // With a manpower cost of 10 and strength 50, the flag gives back 5 and its absence 2.5.
        // The manpower goes to whoever controls the unit, which may not be this country.
        const float refund = cost * division->_vStrength / (flag ? 100.0f : 200.0f);
        CQZCountry* to = this;
        if (unit != nullptr && unit->GetController() != GetNumber()) {
            if (CQZCountry* controller = CountryNumbered(unit->GetController()))
                to = controller;
        }
        to->AddManPower(refund);
    }
    if (GetNumber() == kRebels)
        CrushRebellionOf(*division);
    const int type = division->_nType;
    if (!flag && division->IsNaval() &&
        ((type >= 4 && type <= 6) || (type >= 9 && type <= 15) || type == 18 || type == 19))
        AddPrestige(-2.0f);
    // Comes last because it frees the division that the steps above read.
    DeleteDivision(division);
}

CQZReturnType CQZCountry::handleKillDivision(CQZKillDivisionEvent* event)
{
    const CQZKillDivisionEventData* r = event->GetRecord();
    if (CDivision* division = DivisionOf(r->id20))
        KillDivisionNow(division, r->flag28 != 0);
    return kHandled;
}

CQZReturnType CQZCountry::handleReinforceDivision(CQZReinforceDivisionEvent* event)
{
    CDivision* division = DivisionOf(event->GetRecord()->division);
    if (division == nullptr)
        return kHandled;
    const float cost = division->GetRequiredToReinforce();
    // With too little manpower the division gets the part that can be paid for: a cost of 4
    // against 1 in stock gives a share of 0.25, spends 1 and leaves 0.
    float share = 1.0f;
    if (cost > 0 && _vManpower < cost)
        share = _vManpower / cost;
    _vManpower -= cost * share;
    // One hundredth of the missing strength, cut to the share paid for. At 60 of 100 with a share
    // of 0.25 it is 0.1: strength rises by 10, elan falls by 10 but not below 0, and _nReinforcing
    // becomes 2.
    const float amount = (division->GetMaxStrength() - division->_vStrength) * 0.01f * share;
    division->_nReinforcing = static_cast<int32_t>(std::lround(20.0f * amount));
    division->SetStrength(division->_vStrength + 100.0f * amount);
    division->_vElan = std::max(0.0f, division->_vElan - 100.0f * amount);
    return kHandled;
}

CQZReturnType CQZCountry::handleTransferDivision(CQZTransferDivisionEvent* event)
{
    const CQZTransferDivisionEventData* r = event->GetRecord();
    CDivision* division = DivisionOf(r->id20);
    CQZCountry* receiver = CountryNumbered(r->country28);
    // A division serving in a unit cannot be handed over; it has to be in this country's pool.
    if (division == nullptr || receiver == nullptr || !IsInPool(division))
        return kHandled;
    // Released here before the receiver stores it, so that it has one owner at a time; the name
    // moves along with it.
    TakeFromPool(division);
    _UsedNames.Remove(division);
    receiver->PutInPool(division);
    receiver->_UsedNames.Add(division, division->GetName());
    division->SetCountry(receiver);
    return kHandled;
}

// This country is the one that gains the division; the loser is read from the division before
// SetCountry changes it.
CQZReturnType CQZCountry::handleDefectDivision(CQZIdentityEvent* event)
{
    CDivision* division = DivisionOf(event->GetRecord()->id20);
    if (division == nullptr || division->_pUnit == nullptr)
        return kHandled;
    const CQZUnit* unit = division->_pUnit;
    CQZCountry* old = division->GetCountry();
    const CQZCountryID local = GetLocalPlayerCountry();
    // The messages go out before the division leaves its unit, as they name the unit's place. The
    // loser and the gainer get different ones, and a player who is neither gets none.
    if (const CProvince* where = unit->GetProvince(); where != nullptr && local > 0) {
        const CQZCountryID before = old != nullptr ? old->GetNumber() : 0;
        const char* name = CCountryDB::IDToName(GetNumber());
        if (before == local)
            GameView().ShowMessage(kMessageDivisionDefected, GetNumber(), division->GetName(),
                                   where->GetName(), name, unit->_nLocation);
        else if (GetNumber() == local)
            GameView().ShowMessage(kMessageDivisionDefectedUs, before, division->GetName(),
                                   where->GetName(), name, unit->_nLocation);
    }
    // The division waits in the pool of its new country rather than belonging nowhere.
    LeaveUnit(*division);
    if (old != nullptr)
        old->TakeFromPool(division);
    division->SetCountry(this);
    PutInPool(division);
    return kHandled;
}

// --- scripted changes of a division type's or an extra's values ---

namespace {

// The value kinds of the scripted changes.
constexpr int kLastDivisionValue = 19;

// Kinds for land values do nothing to a ship and the ship kinds nothing to a land division,
// because the casts give null. Kinds 3, 4, 5, 18 and 19 change nothing here, though kind 4 changes
// the build time of a template.
void ChangeDivisionValue(CDivision& division, int kind, float amount)
{
    auto* land = dynamic_cast<CLandDivision*>(&division);
    auto* ship = dynamic_cast<CNavalDivision*>(&division);
    auto atLeastZero = [&](float& value) { value = std::max(0.0f, value + amount); };
    switch (kind) {
    case 0:
        if (land != nullptr)
            land->_vShockAttack += amount;
        break;
    case 1:
        if (land != nullptr)
            land->_vFireAttack += amount;
        break;
    case 2:
        division._vDefense += amount;
        break;
    case 6:
        division._vMaxSpeed += amount;
        break;
    case 8:
        division._vMaxElan += amount;
        break;
    case 7:
        atLeastZero(division._vOrganisation);
        break;
    case 9:
        division.ChangeReliability(amount);
        break;
    case 10:
        atLeastZero(division._vSupplyConsumption);
        break;
    case 11:
        if (ship != nullptr)
            ship->_vGunAttack += amount;
        break;
    case 12:
        if (ship != nullptr)
            ship->_vTorpedoAttack += amount;
        break;
    case 13:
        if (ship != nullptr)
            atLeastZero(ship->_vShoreBombardment);
        break;
    case 14:
        if (ship != nullptr)
            atLeastZero(ship->_vRange);
        break;
    case 15:
        if (ship != nullptr)
            atLeastZero(ship->_vVisibility);
        break;
    case 16:
        if (ship != nullptr)
            atLeastZero(ship->_vDetection);
        break;
    case 17:
        if (ship != nullptr)
            atLeastZero(ship->_vTransportCapability);
        break;
    default:
        break;
    }
}

// Uses the same kind numbers as ChangeDivisionValue, so the two switches have to be kept in step.
// Null is accepted, and callers pass on whatever the lookup gives.
void ChangeTemplateValue(CDivisionTemplate* model, int kind, float amount)
{
    if (model == nullptr)
        return;
    auto* land = dynamic_cast<CLandDivisionTemplate*>(model);
    auto* ship = dynamic_cast<CNavalDivisionTemplate*>(model);
    switch (kind) {
    case 0:
        if (land != nullptr)
            land->_vShockAttack += amount;
        break;
    case 1:
        if (land != nullptr)
            land->_vFireAttack += amount;
        break;
    case 2:
        model->_vDefense += amount;
        break;
    case 4:
        model->_nBuildTime += static_cast<int32_t>(std::lround(amount));
        break;
    case 6:
        model->_vMaxSpeed += amount;
        break;
    case 7:
        model->_vOrganisation += amount;
        break;
    case 8:
        model->_vElan += amount;
        break;
    case 9:
        model->_vReliability += amount;
        break;
    case 10:
        model->_vSupplyConsumption += amount;
        break;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17: {
        if (ship == nullptr)
            break;
        // The entries stand in the order of kinds 11 to 17: kind 13 reads entry 2, the shore
        // bombardment. Moving an entry would send the change to the wrong value.
        float CNavalDivisionTemplate::*const fields[] = {
            &CNavalDivisionTemplate::_vGunAttack,          &CNavalDivisionTemplate::_vTorpedoAttack,
            &CNavalDivisionTemplate::_vShoreBombardment,   &CNavalDivisionTemplate::_vRange,
            &CNavalDivisionTemplate::_vVisibility,         &CNavalDivisionTemplate::_vDetection,
            &CNavalDivisionTemplate::_vTransportCapability};
        ship->*fields[kind - 11] += amount;
        break;
    }
    default:
        break;
    }
}

} // namespace

CQZReturnType CQZCountry::handleDivisionUpgrade(CQZUpdateDivisionEvent* event)
{
    const CQZUpdateDivisionData* r = event->GetRecord();
    const int kind = r->divisionValue32;
    const int type = r->int28;
    if (kind < 0 || kind > kLastDivisionValue || type < 0 || type >= kDivisionTypes) {
        std::fprintf(stderr, "Country %d drops a division type change: kind %d, type %d\n",
                     GetNumber(), kind, type);
        return kHandled;
    }
    // With int24 at 0 the change reaches divisions already built as well as the template; with
    // another value the template alone changes.
    if (r->int24 == 0) {
        // Units are picked by controller and not by owner, so those this country controls are
        // looked for in the lists of all countries. Divisions in the pool have no unit and are
        // walked separately.
        for (CQZCountry* country : CQZCountry::_pCountry) {
            if (country == nullptr)
                continue;
            for (CQZUnit* unit : country->_UnitList) {
                if (unit->GetController() != GetNumber())
                    continue;
                for (CDivision* division : unit->_Divisions) {
                    if (division->_nType == type)
                        ChangeDivisionValue(*division, kind, r->amount);
                }
            }
        }
        for (const auto& division : _Divisions) {
            if (division->_nType == type)
                ChangeDivisionValue(*division, kind, r->amount);
        }
    }
    ChangeTemplateValue(FindUpgradeTemplate(TARQDivisionType(type)), kind, r->amount);
    return kHandled;
}

// Works like handleDivisionUpgrade but matches the attached brigade, _nExtra, and walks the units
// on this country's own list.
CQZReturnType CQZCountry::handleDivisionExtraUpgrade(CQZUpdateDivisionEvent* event)
{
    const CQZUpdateDivisionData* r = event->GetRecord();
    const int kind = r->divisionValue32;
    const int extra = r->int28;
    if (kind < 0 || kind > kLastDivisionValue || extra < 0 || extra >= kBrigadeTypes) {
        std::fprintf(stderr, "Country %d drops a brigade change: kind %d, extra %d\n", GetNumber(),
                     kind, extra);
        return kHandled;
    }
    if (r->int24 == 0) {
        for (CQZUnit* unit : _UnitList) {
            for (CDivision* division : unit->_Divisions) {
                if (division->_nExtra == extra)
                    ChangeDivisionValue(*division, kind, r->amount);
            }
        }
        for (const auto& division : _Divisions) {
            if (division->_nExtra == extra)
                ChangeDivisionValue(*division, kind, r->amount);
        }
    }
    ChangeTemplateValue(FindUpgradeExtra(TARQDivisionExtra(extra)), kind, r->amount);
    return kHandled;
}

// --- the upgrade of a division to a newer model ---

CQZReturnType CQZCountry::handleUpgradeDivision(CQZUpgradeDivisionEvent* event)
{
    // The old division is not altered: it is deleted, and a development started by the host stands
    // in for it.
    CDivision* division = DivisionOf(event->GetRecord()->id20);
    if (division == nullptr)
        return kHandled;
    const TARQDivisionType type = division->_nType;
    const int latest = GetLatestDivisionModel(type);
    CQZUnit* unit = division->_pUnit;
    // A division in a unit must stand in the home area, and a ship in a port there as well. One
    // waiting in the pool has no such condition.
    if (unit != nullptr) {
        const CProvince* here = unit->GetProvince();
        const CQZOwnerArea* home = GetHomeArea();
        if (home == nullptr || OwnerAreaOf(here) != home)
            return kHandled;
        if (division->IsNaval() && (here == nullptr || !here->HasPort()))
            return kHandled;
    }
    // Ships keep their model and are merely refitted, as is a land division already at the latest
    // model.
    const int model =
        division->IsNaval() || division->_nModel == latest ? division->_nModel : latest;
    const CDivisionTemplate* target = FindTemplate(type, model);
    if (target == nullptr)
        return kHandled;
    const float e = (division->GetMaxStrength() - division->_vStrength) / 100.0f;
    // The missing strength costs its full share of the build time and the rest a part. With 100
    // days and strength 60 of 100, e is 0.4: a refit takes 0.4 + 0.6 * 0.2 = 0.52, or 52 days, and
    // a newer model 0.4 + 0.6 * 0.5 = 0.7, or 70 days.
    const float kept = model == division->_nModel ? 0.2f : 0.5f;
    const float days = static_cast<float>(target->_nBuildTime) * (e + (1.0f - e) * kept);
    // The host alone draws the new id, so one development is started and not one per machine. It
    // takes name, culture, quality and extra from the old division, which must therefore still
    // exist.
    if (CQZGame::IsHost()) {
        CDate ready = Today();
        ready.AddDays(static_cast<int>(std::lround(days)));
        StartDevelopment(CQZDynamicObject::GetUniqueDynamicID(), type, division->_nExtra, model,
                         ready, division->GetName(), division->_nLocation,
                         QZCultureType(division->_nCulture), division->_nQuality);
    }
    if (unit != nullptr) {
        LeaveUnit(*division);
        // The emptied unit goes by a posted event, marked so that DeleteUnit reports no loss.
        if (unit->_Divisions.IsEmpty()) {
            unit->_bRemoved = true;
            PostLocalEvent(new CQZUnitEvent(CQZEVT_UNITDELETE, GetID(), unit->GetID(), true));
        }
    }
    DeleteDivision(division);
    return kHandled;
}
