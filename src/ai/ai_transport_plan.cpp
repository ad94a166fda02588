/*
 * Moves an army over water by splitting its route at two points: the first sea zone and the first
 * land after it. Start orders the walk to the shore and asks the king for a fleet; AssignFleet
 * sends one to the sea zone, and arrivals on either side lead to TryLoad. Once the army is aboard,
 * StartUnload sails the fleets on, TryUnload puts it ashore and Finish hands the units on.
 * _bLoading tells which half is under way and so what _pStepProvince means. Evaluate builds the
 * path, so it must come before Start; NotifyTick retries steps that stalled.
 */
#include "ai/ai_transport_plan.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "engine/game.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/path.h"
#include "military/unit.h"
#include "world/province.h"

#include <cstdlib>

namespace {

constexpr auto kFleetResource = static_cast<AIResourceType>(6);
constexpr auto kTransportLeader = static_cast<CQZLeaderType>(1);

// Sea zones (terrain kinds 5 and 6) are where a fleet takes the army aboard.
bool IsSeaZone(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

// With replace set the province starts a new route, otherwise it extends the present one; the
// loops over a path pass true for their first step only.
void OrderStep(CQZUnit& unit, const CProvince& province, bool replace)
{
    const auto number = static_cast<unsigned short>(province.GetNumber());
    ProcessLocalEvent(new CQZUnitMoveAddDestEvent(unit.GetID(), number, CDate(), replace));
}

// Orders the units of the list that are still there.
void OrderLive(const CQZUnitList& units, const CProvince& province, bool replace)
{
    CQZUnitList live;
    // Working from ids drops units that vanished since the list was filled.
    for (const DynamicID& id : UnitIDs(units))
        if (CQZUnit* unit = LiveUnit(id))
            live.Append(unit);
    live.AddMovementTo(province.GetNumber(), CDate(), replace);
    live.RemoveAll();
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

} // namespace

CAITransportPlan::CAITransportPlan(CAIKing& king) : CAIMilitaryPlan(king) {}

CAITransportPlan::~CAITransportPlan() = default;

CQZTransportPath* CAITransportPlan::GetPath()
{
    return _pPath.get();
}

void CAITransportPlan::Evaluate(CQZLandUnit& army, CProvince& target)
{
    CAIMilitaryPlan::Evaluate(target, nullptr);
    // Equality passes: a weight of 12 needs a CountryTPC of at least 12.0.
    if (CountryTPC(GetCountry()) < static_cast<float>(army.GetWeight())) {
        _vPriority = -1.0f;
        return;
    }
    if (army._pFleet != nullptr && army._pFleet->GetAgent() != army.GetAgent()) {
        _vPriority = -1.0f;
        return;
    }
    // An army aboard has no province of its own, so its route starts where its fleet is.
    CProvince* from = army._pFleet != nullptr ? army._pFleet->GetProvince() : army.GetProvince();
    _pPath = std::make_unique<CQZTransportPath>();
    if (from == nullptr || !_pPath->Find(&army, *from, target)) {
        _vPriority = -1.0f;
        return;
    }
    if (!_pPath->IsEmpty() && &*_pPath->begin() == army.GetProvince())
        _pPath->RemoveHead();
    if (_pPath->IsEmpty())
        _vPriority = -1.0f;
}

void CAITransportPlan::Start(CQZLandUnit& army)
{
    // Cleared so that StartUnload, for an army already aboard, reads the path from its head.
    _pStepProvince = nullptr;
    CAIMilitaryPlan::Start();
    AcceptUnit(army);
    if (army.GetProvince() == nullptr) {
        if (CQZNavalUnit* fleet = army._pFleet) {
            // The former holder must let go of the fleet before this plan accepts it, or both
            // would count it as theirs.
            if (CAIAgent* holder = fleet->GetAgent(); holder != nullptr && holder != this)
                holder->DetachFleet(*fleet);
            AcceptUnit(*fleet);
        }
        if (_pPath != nullptr && !_pPath->IsEmpty())
            StartUnload();
        else
            Finish();
        Tick(2 + std::rand() % 3, 0);
        return;
    }
    if (_pPath == nullptr || _pPath->IsEmpty()) {
        Finish();
        return;
    }
    if (!army.CanMove()) {
        Cancel();
        return;
    }
    bool walked = false;
    // Orders only the land steps before the water: for land P, land Q, sea S, land T the army gets
    // P and Q, and S becomes the boarding zone. A path without sea is walked whole, and
    // NotifyArmyMoved then finishes the plan.
    for (CProvince& step : *_pPath) {
        if (IsSeaZone(step)) {
            _pStepProvince = &step;
            break;
        }
        OrderStep(army, step, !walked);
        walked = true;
    }
    // With no land step to walk, the army boards from where it stands; an older route would carry
    // it away.
    if (!walked && !army._Path.IsEmpty())
        StopUnit(army);
    if (_pStepProvince != nullptr) {
        _bLoading = true;
        _pKing->RequestFleet(*this, 0.0f, army.GetWeight(), *_pStepProvince, kTransportLeader);
    } else {
        _bLoading = false;
    }
    Tick(2 + std::rand() % 4, 0);
}

bool CAITransportPlan::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

void CAITransportPlan::DetachArmy(CQZLandUnit& army)
{
    _Armies.Remove(&army);
    // A plan with no army left has nothing to carry, so it cancels unless it is already ending.
    if (_bRunning && !_bCanceled && !_bFinished && _Armies.IsEmpty())
        Cancel();
}

bool CAITransportPlan::AssignFleet(CQZNavalUnit& fleet)
{
    CProvince* here = fleet.GetProvince();
    const bool there = here != nullptr && here == _pStepProvince;
    CQZNavalPath path;
    if (!there && (here == nullptr || _pStepProvince == nullptr ||
                   !path.Find(&fleet, *here, *_pStepProvince))) {
        RejectUnit(fleet);
        return false;
    }
    CQZNavalUnit& taken = TrySplitFleet(fleet);
    // Checked again after the split: a plan no longer running takes no fleet.
    if (!_bRunning)
        return false;
    AcceptUnit(taken);
    // Merging may remove this fleet, so it is looked up again by id before it gets orders.
    const DynamicID id = taken.GetID();
    MergeFleet(taken);
    CQZUnit* still = LiveUnit(id);
    if (still == nullptr || !still->isNavalUnit())
        return true;
    auto& kept = static_cast<CQZNavalUnit&>(*still);
    // A fleet already in place has no move to report, so its arrival is handled here.
    if (there) {
        NotifyFleetMoved(kept);
    } else {
        bool first = true;
        for (CProvince& step : path) {
            OrderStep(kept, step, first);
            first = false;
        }
    }
    return true;
}

void CAITransportPlan::TryLoad()
{
    if (_pStepProvince == nullptr || _Armies.IsEmpty() || _Fleets.IsEmpty())
        return;
    CQZUnit* first = LiveUnit((*_Armies.begin())->GetID());
    if (first == nullptr || !first->isLandUnit())
        return;
    auto& army = static_cast<CQZLandUnit&>(*first);
    if (_Fleets.GetProvince() != _pStepProvince || !_Fleets.CanLoadArmy(army))
        return;
    // The army boards by moving into the sea zone; one that still has a route keeps it.
    if (army._Path.IsEmpty())
        OrderStep(army, *_pStepProvince, true);
    if (CAIRequest* request = RequestSlot(kFleetResource))
        request->SetFullfilled();
}

void CAITransportPlan::StartUnload()
{
    if (_pPath == nullptr)
        return;
    auto step = _pPath->begin();
    // Skips past the boarding zone. With sea S1, sea S2, land T and boarding at S1, the fleets are
    // ordered to S2 and T becomes the landing province. Called again with T last on the path, it
    // finds nothing to sail and only retries the landing.
    if (_pStepProvince != nullptr) {
        while (step != _pPath->end() && &*step != _pStepProvince)
            ++step;
        if (step != _pPath->end())
            ++step;
    }
    bool sailed = false;
    for (; step != _pPath->end(); ++step) {
        CProvince& province = *step;
        if (province.IsLand()) {
            _pStepProvince = &province;
            break;
        }
        OrderLive(_Fleets, province, !sailed);
        sailed = true;
    }
    _bLoading = false;
    // Without a sea leg no fleet arrival would follow to start the landing.
    if (!sailed)
        TryUnload();
}

void CAITransportPlan::TryUnload()
{
    if (_pStepProvince == nullptr || _Armies.IsEmpty())
        return;
    if (!_Fleets.CanUnloadTo(*_pStepProvince))
        return;
    CQZUnit* first = LiveUnit((*_Armies.begin())->GetID());
    // An army that still has a route is not ordered again, so repeated calls leave a landing under
    // way alone.
    if (first == nullptr || !first->_Path.IsEmpty())
        return;
    OrderLive(_Armies, *_pStepProvince, true);
}

void CAITransportPlan::NotifyArmyMoved(CQZLandUnit& army)
{
    if (!_bRunning || army.GetAgent() != this || !army._Path.IsEmpty())
        return;
    if (!_bLoading) {
        Finish();
        return;
    }
    // No province means the army is aboard; otherwise it has stopped on land and can board if the
    // fleets are waiting.
    if (army.GetProvince() == nullptr)
        StartUnload();
    else
        TryLoad();
}

void CAITransportPlan::NotifyFleetMoved(CQZNavalUnit& fleet)
{
    if (!_bRunning || fleet.GetAgent() != this)
        return;
    if (_Armies.IsEmpty()) {
        Cancel();
        return;
    }
    const DynamicID id = fleet.GetID();
    if (_Fleets.GetSize() > 1)
        MergeFleet(fleet);
    CQZUnit* still = LiveUnit(id);
    if (still == nullptr || !still->_Path.IsEmpty())
        return;
    if (_bLoading)
        TryLoad();
    else
        TryUnload();
}

void CAITransportPlan::NotifyTick(int)
{
    if (!_bRunning)
        return;
    if (_Fleets.IsEmpty()) {
        CDate limit = _StartDate + CDate(1, 1, 1);
        // The comparison is strict: the plan gives up only after the limit day has passed.
        if (Today() > limit) {
            Cancel();
            return;
        }
    }
    if (_Fleets.GetSize() > 1) {
        if (CQZUnit* first = LiveUnit((*_Fleets.begin())->GetID()))
            MergeTheseUnits(*first, &_Fleets);
        // What did not merge stays with the plan until the plan goes.
        while (_Fleets.GetSize() > 1)
            _Fleets.RemoveTail();
    }
    // The flags gather what the fleets need, so each attempt is made at most once a tick, after
    // the walk over the ids.
    bool unload = false;
    bool load = false;
    for (const DynamicID& id : UnitIDs(_Fleets)) {
        CQZUnit* unit = LiveUnit(id);
        if (unit == nullptr || !unit->isNavalUnit())
            continue;
        auto& fleet = static_cast<CQZNavalUnit&>(*unit);
        if (!_bLoading) {
            if (fleet.HasTroopsOn() && fleet._Path.IsEmpty())
                unload = true;
            continue;
        }
        if (!fleet.HasTroopsOn())
            load = true;
        // An idle fleet away from the boarding zone is sent there again, unless it is fighting.
        if (_pStepProvince != nullptr && fleet.GetProvince() != _pStepProvince &&
            fleet._Path.IsEmpty() && !fleet.InCombat())
            OrderStep(fleet, *_pStepProvince, true);
    }
    if (unload)
        StartUnload();
    if (load)
        TryLoad();
    // Each tick schedules the next, 3 to 7 days ahead; the early returns above end the chain.
    Tick(3 + std::rand() % 5, 0);
}

void CAITransportPlan::Finish()
{
    // Marked first: handing the last army on must not read as losing it.
    _bFinished = true;
    if (_pParent != nullptr)
        GiveUnits(*_pParent, _Armies);
    GiveUnits(*_pKing, _Fleets);
    CAIMilitaryPlan::Finish();
}

void CAITransportPlan::Cancel()
{
    CAIMilitaryPlan::Cancel();
    // Units go back only to a king that is itself still running.
    if (_pKing->IsRunning()) {
        GiveUnits(*_pKing, _Fleets);
        GiveUnits(*_pKing, _Armies);
    }
}
