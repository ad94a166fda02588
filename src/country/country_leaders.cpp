// The leader, mobilisation and army revolt handlers.

#include "country/country.h"
#include "country/leader_hand_over.h"
#include "country/ledger.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/player_session.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/unit.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Used both as an index into _pCountry and as the country number that revolting armies are handed
// to, so the two uses have to stay the same number.
constexpr CQZCountryID kRebels = 296;
constexpr MessageType kMessageMobilize = 10;
constexpr CQZPlayerState kMobilizeState = static_cast<CQZPlayerState>(26);

// Falls back to a default-constructed CDate while the game has no current date, so callers never
// dereference a null pointer.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CQZID CountryID(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

} // namespace

// --- leaders ---

void CQZCountry::SendLeaderToPool(CQZLeader* leader)
{
    // Ends with the leader detached from its unit and owned by exactly one pool entry. The other
    // handlers call it before giving a leader a new unit, so a leader in command is still owned by
    // _Leaders and the unit holds a plain pointer to it.
    if (leader == nullptr)
        return;
    // A leader in the pool commands nothing: a unit it still led would save it a second time.
    if (CQZUnit* unit = leader->_pUnit) {
        // The unit may already have been given another commander, and that one must stay.
        if (unit->_pCommander == leader)
            unit->_pCommander = nullptr;
        // release() and not reset(): the object has to survive, because the pool takes over
        // ownership further down.
        if (unit->_pOwnCommander.get() == leader)
            unit->_pOwnCommander.release();
    }
    leader->SetUnit(nullptr);
    // A second unique_ptr for the same leader would delete it twice, so a leader already listed
    // here is left where it is.
    const bool inPool = std::any_of(_Leaders.begin(), _Leaders.end(),
                                    [&](const auto& owned) { return owned.get() == leader; });
    if (inPool)
        return;
    // Held by another pool or a table, it moves; else it comes from a unit's own block.
    if (!TakeOverLeader(*this, *leader))
        _Leaders.emplace_back(leader);
}

// Leaves the unit without a commander; a commander read from the unit's own block goes to the
// pool rather than with the unit.
void CQZCountry::TakeCommander(CQZUnit& unit)
{
    CQZLeader* leader = unit._pCommander;
    unit._pCommander = nullptr;
    if (leader == nullptr)
        return;
    // SendLeaderToPool looks only at the unit the leader itself points to. Releasing here covers a
    // leader whose own unit pointer is empty or names a different unit.
    if (unit._pOwnCommander.get() == leader)
        unit._pOwnCommander.release();
    SendLeaderToPool(leader);
}

CQZReturnType CQZCountry::handleCreateLeader(CQZCreateLeaderEvent* event)
{
    // An id that already exists is ignored, so a repeated event does not create a second leader.
    if (CQZLeader::GetLeader(event->GetRecord()->id32) != nullptr)
        return kHandled;
    auto* leader = new CQZLeader;
    leader->Init(event->GetRecord());
    leader->SetCountry(this);
    // A new leader starts in the pool without a unit; one of the handlers below gives it a
    // command.
    _Leaders.emplace_back(leader);
    return kHandled;
}

CQZReturnType CQZCountry::handleActivateLeader(CQZActivateLeaderEvent* event)
{
    const CQZActivateLeaderEventData* r = event->GetRecord();
    CQZLeader* leader = CQZLeader::GetLeader(r->leader);
    if (leader == nullptr)
        return kHandled;
    CQZUnit* unit = GetUnit(r->unit);
    // With no usable unit to lead, the leader still leaves its present command and waits in the
    // pool.
    if (unit == nullptr || unit->_bDeleting) {
        SendLeaderToPool(leader);
        return kHandled;
    }
    if (leader->_pUnit != nullptr && leader->_pUnit != unit)
        leader->_pUnit->_pCommander = nullptr;
    // The displaced commander goes to the pool first, otherwise overwriting the pointer would
    // leave him believing he still leads this unit.
    if (unit->_pCommander != nullptr && unit->_pCommander != leader)
        TakeCommander(*unit);
    // Must come before the two assignments below, because it clears the leader's unit and that
    // unit's commander pointer.
    SendLeaderToPool(leader);
    unit->_pCommander = leader;
    leader->SetUnit(unit);
    return kHandled;
}

CQZReturnType CQZCountry::handleReplaceLeader(CQZActivateLeaderEvent* event)
{
    const CQZActivateLeaderEventData* r = event->GetRecord();
    CQZUnit* unit = GetUnit(r->unit);
    if (unit == nullptr)
        return kHandled;
    CQZLeader* leader = CQZLeader::GetLeader(r->leader);
    if (leader == nullptr) {
        // NOID is the request to leave the unit without a commander. Any other id that finds no
        // leader changes nothing.
        if (r->leader == NOID)
            TakeCommander(*unit);
        return kHandled;
    }
    // Returning here also spares the divisions the élan loss below when the commander does not
    // change.
    if (unit->_pCommander == leader)
        return kHandled;
    TakeCommander(*unit);
    if (leader->_pUnit != nullptr)
        leader->_pUnit->_pCommander = nullptr;
    // A change of commander costs each division 5 élan, with a floor of 0: 50 becomes 45 and 3
    // becomes 0.
    for (CDivision* division : unit->_Divisions)
        division->_vElan = std::max(0.0f, division->_vElan - 5.0f);
    SendLeaderToPool(leader);
    // SendLeaderToPool sets the country only when it takes the leader from a pool or table by way
    // of TakeOverLeader, so it is set here for the remaining cases.
    leader->SetCountry(this);
    unit->_pCommander = leader;
    leader->SetUnit(unit);
    return kHandled;
}

CQZReturnType CQZCountry::handleTransferOneLeader(CQZTransferLeaderEvent* event)
{
    const CQZTransferLeaderEventData* r = event->GetRecord();
    CQZUnit* from = GetUnit(r->id20);
    CQZUnit* to = GetUnit(r->id28);
    if (from == nullptr || to == nullptr || from == to)
        return kHandled;
    CQZLeader* leader = from->_pCommander;
    if (leader == nullptr)
        return kHandled;
    // The leader still points to its old unit at this stage, which lets SendLeaderToPool release
    // it from that unit's own block.
    from->_pCommander = nullptr;
    if (to->_pCommander != nullptr)
        TakeCommander(*to);
    SendLeaderToPool(leader);
    to->_pCommander = leader;
    leader->SetUnit(to);
    return kHandled;
}

CQZReturnType CQZCountry::handleTransferAllLeaders(CQZTransferTroopsEvent* event)
{
    const CQZTransferTroopsEventData* r = event->GetRecord();
    CQZUnit* from = GetUnit(r->id20);
    CQZUnit* to = GetUnit(r->id28);
    // The from == to test matters: TakeCommander below would otherwise empty the very unit the
    // leader is read from, and the null leader would then be used.
    if (from == nullptr || to == nullptr || from == to || from->_pCommander == nullptr)
        return kHandled;
    TakeCommander(*to);
    CQZLeader* leader = from->_pCommander;
    from->_pCommander = nullptr;
    if (from->_pOwnCommander.get() == leader)
        from->_pOwnCommander.release();
    SendLeaderToPool(leader);
    to->_pCommander = leader;
    leader->SetUnit(to);
    return kHandled;
}

CQZReturnType CQZCountry::handleLeaderKilled(CQZLeaderEvent* event)
{
    // A client may end only the leaders of the country its player plays.
    if (!MayDecideFor(*event, GetNumber())) {
        std::fprintf(stderr, "Country %d drops a leader's death from player %d\n", GetNumber(),
                     event->_nOriginPlayer);
        // A refused event is still passed on to the sub-objects; only the leader's removal is
        // skipped.
        UpdateSubObjects(event);
        return kNotHandled;
    }
    CQZLeader* leader = CQZLeader::GetLeader(event->GetRecord()->id20);
    if (leader != nullptr && leader->_nCountry == GetNumber()) {
        // Ended only by its holder: one of ours, its unit's own block or our pool or table.
        std::unique_ptr<CQZLeader> held;
        if (CQZUnit* unit = leader->_pUnit) {
            unit->_pCommander = nullptr;
            if (unit->_pOwnCommander.get() == leader)
                held = std::move(unit->_pOwnCommander);
            leader->SetUnit(nullptr);
            // A running battle must let go of the leader before held destroys it at the end of
            // this block.
            if (CQZCombat* combat = CombatOf(unit))
                combat->RemoveOldLeader(leader);
        }
        if (_pLeaderTable != nullptr && _pLeaderTable->Remove(leader))
            held.reset(leader);
        auto owned = std::find_if(_Leaders.begin(), _Leaders.end(),
                                  [&](const auto& pooled) { return pooled.get() == leader; });
        if (owned != _Leaders.end()) {
            // Moving the pointer out before erasing the slot keeps the leader alive until the
            // block ends, so the code below can still use it.
            held = std::move(*owned);
            _Leaders.erase(owned);
        }
        // Without an owner found, nothing is deleted. The leader has lost its unit but the object
        // lives on, so reading its id here is valid.
        if (held == nullptr)
            std::fprintf(stderr, "Country %d cannot end leader %u: another holds it\n", GetNumber(),
                         leader->GetID().number);
    }
    UpdateSubObjects(event);
    return kNotHandled;
}

namespace {

bool Pools(const CQZCountry& country, const CQZLeader& leader)
{
    return std::any_of(country._Leaders.begin(), country._Leaders.end(),
                       [&](const auto& held) { return held.get() == &leader; });
}

bool Tables(const CQZCountry& country, CQZLeader& leader)
{
    return country._pLeaderTable != nullptr && country._pLeaderTable->Contains(&leader);
}

// The country whose pool or table holds the leader, its own country's asked first.
CQZCountry* HolderOf(CQZLeader& leader)
{
    // A leader owned by a unit's own block is in no pool or table, so the search ends with nullptr
    // for it.
    if (CQZCountry* own = leader._pCountry;
        own != nullptr && (Pools(*own, leader) || Tables(*own, leader)))
        return own;
    for (int number = 0; number < kCountryCount; ++number)
        if (CQZCountry* country = CQZCountry::_pCountry[number])
            if (Pools(*country, leader) || Tables(*country, leader))
                return country;
    return nullptr;
}

} // namespace

// Moves ownership to the taker's pool and sets the leader's country. False means no pool or table
// held it, and the caller must then supply the ownership itself.
bool TakeOverLeader(CQZCountry& taker, CQZLeader& leader)
{
    CQZCountry* from = HolderOf(leader);
    if (from == nullptr)
        return false;
    auto pooled = std::find_if(from->_Leaders.begin(), from->_Leaders.end(),
                               [&](const auto& held) { return held.get() == &leader; });
    // HolderOf found the leader with this country, so if it is not in the pool it is in the table,
    // and the table pointer cannot be null.
    if (pooled == from->_Leaders.end()) {
        from->_pLeaderTable->Remove(&leader);
        taker._Leaders.emplace_back(&leader);
    } else if (from != &taker) {
        // The two pools are different vectors here, so push_back cannot invalidate the iterator
        // that erase needs next.
        taker._Leaders.push_back(std::move(*pooled));
        from->_Leaders.erase(pooled);
    }
    leader.SetCountry(&taker);
    return true;
}

CQZReturnType CQZCountry::handleUnitRevolt(CQZUnitRevoltEvent*)
{
    return kHandled;
}

// --- mobilisation ---

CQZReturnType CQZCountry::handleIncreaseMobilization(CQZCountryEvent*)
{
    // The sum is cut to a whole number: 10 plus a step of 2.5 gives 12. Only the increase is paid
    // for; the decrease refunds nothing.
    _nMobilization =
        static_cast<int32_t>(static_cast<float>(_nMobilization) + CPriceDB::_vMobilizeSize);
    _MobilizationDate = Today();
    GetIncreaseMobCost().Use(this, 1, EXPENSE_DEFENCE);
    return kHandled;
}

CQZReturnType CQZCountry::handleDecreaseMobilization(CQZCountryEvent*)
{
    _nMobilization =
        static_cast<int32_t>(static_cast<float>(_nMobilization) - CPriceDB::_vMobilizeSize);
    _MobilizationDate = Today();
    return kHandled;
}

CQZReturnType CQZCountry::handleMobilize(CQZCountryEvent*)
{
    if (const CQZCountryID local = GetLocalPlayerCountry(); local > 0 && GetNumber() != local)
        GameView().ShowMessage(kMessageMobilize, GetNumber(), "", CCountryDB::IDToName(GetNumber()),
                               kMobilizeState);
    // The loops below count _nMobilization down, so the original size is kept for the final
    // assignment.
    const int32_t size = _nMobilization;
    // Only the host picks pops and raises divisions; the other machines just change the sign at
    // the end.
    if (CQZGame::IsHost()) {
        // Each railroad level takes 7 off the delay: level 0 gives 90, level 5 gives 55.
        const int delay = 90 - 7 * _nRailroadLevel;
        const TARQDivisionType type = _bPrimitive ? DIV_IRREGULAR : DIV_INFANTRY;
        // Each pass widens the choice: first pops without an employer, then also those employed
        // outside factories, finally factory workers too. The loops stop once the quota is used
        // up.
        for (int pass = 1; pass <= 3 && _nMobilization > 0; ++pass) {
            for (const int number : _OwnedProvinces) {
                if (_nMobilization <= 0)
                    break;
                const CProvince* province = CProvince::GetProvince(number);
                if (province == nullptr ||
                    (province->_pState != nullptr && province->_pState->_bColony))
                    continue;
                for (CPop* pop : province->_Pops) {
                    if (_nMobilization <= 0)
                        break;
                    const int workforce = pop->_nWorkforce;
                    if (10.0f * pop->_vSize <= 1.0f ||
                        (workforce != WF_CLERKS && workforce != WF_CRAFTSMEN &&
                         workforce != WF_FARMERS && workforce != WF_LABOURERS))
                        continue;
                    const CBuilding* work = pop->_pEmployer;
                    const bool allowed =
                        work == nullptr || pass == 3 || (pass == 2 && !work->IsFactory());
                    if (!allowed)
                        continue;
                    // A pop of size 0.25 can supply 2 divisions, as 2.5 is cut down. The pop is
                    // converted whole afterwards, even if the quota ran out before this number was
                    // reached.
                    const int most = static_cast<int>(10.0f * pop->_vSize);
                    for (int i = 0; i < most && _nMobilization > 0; ++i) {
                        CreateDivision(CQZDynamicObject::GetUniqueDynamicID(), type, EXTRA_NONE, 0,
                                       number, QZCultureType(pop->_nCulture), QUALITY_RESERVE,
                                       delay, 1.0f, pop->GetID(), false);
                        --_nMobilization;
                    }
                    ConvertPop(pop, WF_SOLDIERS, false);
                    PostGlobalEvent(new CQZIntEvent(CQZEVT_GAIN_MANPOWER, GetID(),
                                                    static_cast<int>(100.0f * pop->_vSize)));
                }
            }
        }
    }
    // A negative value marks the country as mobilised and keeps the full size, even if too few
    // pops were found: 12 becomes -12, and demobilising turns it back into 12.
    _nMobilization = -size;
    return kHandled;
}

CQZReturnType CQZCountry::handleDeMobilize(CQZCountryEvent*)
{
    // Soldiers return as labourers, whatever they worked as before mobilisation.
    auto dismiss = [](CDivision& division) {
        if (CPop* pop = division.GetAssignedPop();
            pop != nullptr && pop->_nWorkforce == WF_SOLDIERS)
            pop->SetWorkforce(WF_LABOURERS);
    };
    for (CQZUnit* unit : _UnitList) {
        // Collected first, so that deleting divisions does not disturb the list being walked.
        std::vector<CDivision*> leaving;
        for (CDivision* division : unit->_Divisions) {
            if (division->_nQuality == QUALITY_RESERVE || division->_bPartisan)
                leaving.push_back(division);
        }
        if (leaving.empty())
            continue;
        for (CDivision* division : leaving) {
            dismiss(*division);
            DeleteDivision(division);
        }
        // The emptied unit is flagged and its deletion posted as an event, rather than being
        // erased from _UnitList inside this loop.
        if (unit->_Divisions.IsEmpty()) {
            unit->_bLostToAttrition = false;
            unit->_bRemoved = true;
            PostLocalEvent(new CQZUnitEvent(CQZEVT_UNITDELETE, GetID(), unit->GetID(), true));
        }
    }
    // Divisions in the country's own list need the same treatment. After an erase the next one
    // slides into slot i, so the index advances only when a division stays.
    for (size_t i = 0; i < _Divisions.size();) {
        CDivision& division = *_Divisions[i];
        if (division._nQuality == QUALITY_RESERVE || division._bPartisan) {
            dismiss(division);
            _UsedNames.Remove(&division);
            _Divisions.erase(_Divisions.begin() + static_cast<std::ptrdiff_t>(i));
            MarkPoolChanged();
        } else {
            ++i;
        }
    }
    _nMobilization = -_nMobilization;
    return kHandled;
}

// --- army revolt ---

CQZReturnType CQZCountry::handleArmyRevolt(CQZIntFloatEvent* event)
{
    const CQZIntFloatEventData* r = event->GetRecord();
    const long percent = std::lround(r->float24);
    // A percentage that rounds to 0 turns no division.
    if (percent == 0)
        return kHandled;
    // Every n-th division turns, and starting halfway spreads the picks: 10 percent gives every =
    // 10 and counter = 5, so the 6th, 16th and 26th divisions go. Above 50 percent the step is 1
    // and each division turns.
    int every = static_cast<int>(100 / percent);
    int counter = 1;
    if (every > 0)
        counter = std::max(1, every / 2);
    else
        every = 1;
    const CProvince* named = CProvince::GetProvince(r->int20);
    // Province 0, or a province without a state, leaves this null, and the revolt then covers the
    // whole country.
    const CState* state = r->int20 != 0 && named != nullptr ? named->_pState : nullptr;
    const CQZCountry* rebels = CQZCountry::_pCountry[kRebels];
    // Gathered before any event runs, because the armies created below must not join the list
    // being walked or be picked again.
    std::vector<CQZUnit*> armies;
    for (CQZUnit* unit : _UnitList) {
        if (!unit->isLandUnit() || unit->InCombat() || unit->_bRetreating ||
            unit->GetController() != GetNumber() || unit->_nLocation == 0)
            continue;
        if (state != nullptr) {
            const CProvince* here = unit->GetProvince();
            if (here == nullptr || here->_pState != state)
                continue;
        }
        armies.push_back(unit);
    }
    for (CQZUnit* army : armies) {
        std::vector<CDivision*> divisions;
        for (CDivision* division : army->_Divisions)
            divisions.push_back(division);
        for (CDivision* division : divisions) {
            // The count runs on from one army to the next, so small armies are also reached.
            if (counter < every) {
                ++counter;
                continue;
            }
            // The new army's identities are game-wide, the same on every machine.
            const DynamicID id(CIdentity::GetSharedID());
            const DynamicID second(CIdentity::GetSharedID());
            // The three events are processed at once and in this order: the army must exist before
            // the division joins it, and the division must be in it before it changes sides.
            ProcessLocalEvent(new CQZBuildArmyEvent(CQZEVT_CREATE_ARMY, GetID(), Today(), id,
                                                    second, army->_nLocation, NOID, NOID));
            ProcessLocalEvent(
                new CQZAddDivisionEvent(CQZEVT_ADD_DIVISION, GetID(), id, division->GetID(), 0));
            if (rebels != nullptr)
                ProcessLocalEvent(
                    new CQZUnitEvent(CQZEVT_SWITCH_ALLEGIANCE, CountryID(kRebels), id, true));
            counter = 1;
        }
    }
    return kHandled;
}
