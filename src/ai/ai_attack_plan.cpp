/*
 * Drives an attack on one target province, from gathering units to charging and finishing. The
 * plan compares its own power with a wanted power derived from the enemy in the target, and asks
 * the king for the difference. Mode 0 gathers and mode 1 attacks, while _bCharged records that the
 * units have been sent. Ticks refresh mode, power and request in turn, and events about moves,
 * battles and peace can end the plan between ticks. The land plan supplies the army list, the
 * requests and the rules for choosing a province and refusing armies, and runs its own tick body
 * before the shared one.
 */
#include "ai/ai_attack_plan.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <cstdlib>

namespace {

// UpdateRequest uses this kind to find the army request the plan already has open.
constexpr auto kArmyResource = static_cast<AIResourceType>(5);

// An army or fleet counts as one towards a plan's power.
float UnitPower(const CQZUnit&)
{
    return 1.0f;
}

// Tallies one side of a battle for CheckForRetreat, which compares the two sides by share of
// broken divisions and by power.
struct SideStrength {
    int divisions = 0;
    int broken = 0;
    float power = 0.0f;

    void Add(const CQZUnit& unit)
    {
        for (const CDivision* division : unit._Divisions) {
            if (division == nullptr)
                continue;
            ++divisions;
            const float stored = division->GetDefaultOrganisation();
            // Either low organisation or low strength makes a division broken. With
            // GetOrganisation at 60 the limit is 15, so a stored value of 10 is broken even at
            // full strength.
            if (stored <= 0.25f * division->GetOrganisation() || division->_vStrength <= 15.0f)
                ++broken;
            // Losses not yet applied are taken off first. Strength 80 with 5 pending and a stored
            // value of 40 gives 75 * 40 * 0.01 = 30.
            power += (division->_vStrength - division->_vPendingStrengthLoss) * stored * 0.01f;
        }
    }
};

} // namespace

// --- attack plan ---

void CAIAttackPlan::Start()
{
    CAIMilitaryPlan::Start();
    Subscribe(kAINotifyPeace);
    Subscribe(kAINotifyBattleResult);
    // Both powers must be known before UpdateRequest, which asks for wanted power less own power.
    CalcWantedPower();
    CalcMyPower();
    UpdateRequest();
    _nMode = 0;
    _pGatherProvince = CalcGatherProvince(nullptr);
    Tick(1, 0);
}

void CAIAttackPlan::Cleanup()
{
    Unsubscribe(kAINotifyBattleResult);
    Unsubscribe(kAINotifyPeace);
    CAIMilitaryPlan::Cleanup();
}

float CAIAttackPlan::CalcEnemyPower()
{
    // The added 1 makes the plan want some power even against an empty province; without a target
    // it wants exactly 1.
    return _pTargetProvince != nullptr ? static_cast<float>(GetEnemyPower(*_pTargetProvince)) + 1.0f
                                       : 1.0f;
}

float CAIAttackPlan::CalcMyImmediatePower()
{
    CQZUnitList* units = GetUnitList();
    return units != nullptr ? static_cast<float>(units->GetTotalSize()) : 0.0f;
}

float CAIAttackPlan::CalcMyPower()
{
    float power = CalcMyImmediatePower();
    // Armies held by sub-agents count as the plan's own, so their strength is not requested a
    // second time.
    for (CAIAgent* agent : _SubAgents)
        if (agent != nullptr)
            if (CQZUnitList* armies = agent->GetArmyList())
                power += static_cast<float>(armies->GetTotalSize());
    _vMyPower = power;
    return power;
}

float CAIAttackPlan::CalcWantedPower()
{
    _vWantedPower = CalcEnemyPower();
    return _vWantedPower;
}

CProvince* CAIAttackPlan::CalcGatherProvince(CQZUnit*)
{
    // The base plan has no gathering place. With null here, CheckForModeChange goes straight to
    // mode 1 and AssignUnit sends units to the target.
    return nullptr;
}

bool CAIAttackPlan::HasWon()
{
    if (_pTargetProvince == nullptr)
        return true;
    const CProvince& target = *_pTargetProvince;
    CQZAI& country = GetCountry();
    const CQZCountryID us = country.GetNumber();
    // A province we own is not won back while another country controls it, even if no enemy unit
    // stands there.
    if (target.GetOwner() == us && target.GetController() != us)
        return false;
    // Losing access also ends the fight, since our units could no longer enter.
    return !target.HasEnemyUnits(us) || !country.HaveAccess(target, false);
}

bool CAIAttackPlan::AssignUnit(CQZUnit& unit)
{
    CQZUnitList* units = GetUnitList();
    // A newcomer that outweighs the present list may shift the gathering place, so it is worked
    // out again with that unit before a destination is chosen.
    if (units == nullptr || units->IsEmpty() ||
        UnitPower(unit) > static_cast<float>(units->GetPower()))
        _pGatherProvince = CalcGatherProvince(&unit);
    CProvince* destination =
        _nMode == 0 && _pGatherProvince != nullptr ? _pGatherProvince : _pTargetProvince;
    // A unit that has nowhere to go or cannot be accepted is rejected, and the request is
    // refreshed because the need it was meant to fill remains.
    if (destination == nullptr || AcceptAndMove(unit, *destination, _bCharged ? 0 : 1) == 0) {
        RejectUnit(unit);
        UpdateRequest();
        return false;
    }
    return true;
}

void CAIAttackPlan::DetachUnit(CQZUnit& unit)
{
    if (CQZUnitList* units = GetUnitList())
        units->Remove(&unit);
    // A plan that is finished, cancelled or not running only drops the unit; renewing the request
    // then would call for armies nobody will use.
    if (_bRunning && !_bFinished && !_bCanceled) {
        CalcMyPower();
        UpdateRequest();
    }
}

void CAIAttackPlan::NotifyPeace(CQZCountry& first, CQZCountry& second)
{
    const CQZCountry* us = &GetCountry();
    if ((&first == us || &second == us) && HasWon())
        Finish();
}

void CAIAttackPlan::NotifyUnitInCombat(CQZUnit& unit)
{
    if (!_bRunning)
        return;
    if (HasWon()) {
        if (!ContinueAdjacent())
            Finish();
        return;
    }
    // Fighting in the target commits the whole plan: the other units are sent too, unless they
    // have been already.
    if (unit.GetProvince() == _pTargetProvince) {
        if (!_bCharged)
            Charge();
        return;
    }
    // A unit caught in battle elsewhere goes back to the king. Power is then counted again so that
    // the request covers the loss.
    GiveUnit(*_pKing, unit);
    CalcMyPower();
    UpdateRequest();
}

void CAIAttackPlan::NotifyUnitMoved(CQZUnit& unit)
{
    // Only a unit that has just left a target already won matters here; other moves change
    // nothing.
    if (!_bRunning || _pTargetProvince == nullptr ||
        unit._nPrevProv != _pTargetProvince->GetNumber() || !HasWon())
        return;
    _bCharged = false;
    CProvince* at = unit.GetProvince();
    // Hunting makes the province the unit entered the new target and charges at once. _bCharged
    // was cleared because the old charge is over.
    if (at != nullptr && MayHunt(*at)) {
        _pTargetProvince = at;
        Charge();
    } else if (!ContinueAdjacent()) {
        Finish();
    }
}

void CAIAttackPlan::CheckForModeChange()
{
    const int kind = GetPlanType();
    // These plan types, and plans without a gathering place, attack at once.
    if (kind == 3 || kind == 14 || kind == 15 || _pGatherProvince == nullptr) {
        _nMode = 1;
        return;
    }
    if (_nMode == 1) {
        // The two limits lie far apart so that the mode does not flip back and forth. With a
        // wanted power of 8, gathering can end above 6 and starts again only below 2.
        if (_vMyPower < 0.25f * _vWantedPower) {
            _pGatherProvince = CalcGatherProvince(nullptr);
            _nMode = 0;
        }
        return;
    }
    if (_vMyPower <= 0.75f * _vWantedPower)
        return;
    CQZUnitList* units = GetUnitList();
    if (units == nullptr)
        return;
    float gathered = 0.0f;
    bool all = true;
    for (CQZUnit* unit : *units) {
        if (unit == nullptr)
            continue;
        CProvince* at = unit->GetProvince();
        if (at != nullptr && (at == _pTargetProvince || at == _pGatherProvince))
            gathered += UnitPower(*unit);
        else
            all = false;
    }
    // Either all units have arrived or enough of them have. An empty list leaves all true, so a
    // plan whose power sits wholly with sub-agents also goes to mode 1.
    if (all || gathered > 0.75f * _vWantedPower)
        _nMode = 1;
}

bool CAIAttackPlan::CanCharge()
{
    // While gathering, Charge only moves units to the gathering place, so their organisation does
    // not matter yet.
    if (_nMode == 0)
        return true;
    CQZUnitList* units = GetUnitList();
    if (units == nullptr)
        return true;
    for (CQZUnit* unit : *units) {
        if (unit == nullptr || !unit->isLandUnit())
            continue;
        for (const CDivision* division : unit->_Divisions)
            if (division != nullptr &&
                division->GetOrganisation() < 0.98f * division->GetDefaultOrganisation())
                return false;
    }
    return true;
}

void CAIAttackPlan::Charge()
{
    _bCharged = true;
    CProvince* destination =
        _nMode == 1 || _pGatherProvince == nullptr ? _pTargetProvince : _pGatherProvince;
    CQZUnitList* units = GetUnitList();
    if (units == nullptr || destination == nullptr)
        return;
    if (!units->IsEmpty())
        if (CQZUnit* first = LiveUnit((*units->begin())->GetID()))
            MergeUnit(*first, units);
    // Merging and moving can remove units, so the loop walks a list of identities and looks each
    // one up again. A unit that is gone or has passed to another agent is skipped.
    for (const DynamicID& id : UnitIDs(*units)) {
        CQZUnit* unit = LiveUnit(id);
        if (unit == nullptr || unit->GetAgent() != this)
            continue;
        if (!unit->_Path.IsEmpty() || unit->InCombat())
            continue;
        CProvince* at = unit->GetProvince();
        if (at == _pTargetProvince || at == destination)
            continue;
        const int result = ChargeUnit(*unit, *destination, 0);
        // A unit that cannot reach the destination is handed to the king instead of staying idle
        // in the plan.
        if (result == kAIMoveNoPath || result == kAIMoveCannot)
            GiveUnit(*_pKing, *unit);
    }
}

bool CAIAttackPlan::CheckForRetreat()
{
    if (_pTargetProvince == nullptr)
        return false;
    CProvince& target = *_pTargetProvince;
    CQZAI& country = GetCountry();
    const CQZCountryID us = country.GetNumber();
    bool fallback = false;
    // Retreat needs a neighbouring land province held by us, an ally or a country that grants
    // access. Without one the units fight on, whatever the odds.
    for (int i = 0; i < target._nNeighborCount && !fallback; ++i) {
        const CProvince* next = CProvince::GetProvince(target._pNeighbors[i].province);
        if (next == nullptr || !next->IsLand())
            continue;
        const CQZCountryID holder = next->GetController();
        if (holder == 0)
            continue;
        fallback = holder == us || country._pDiplomacy->AreWeAllied(holder) ||
                   country._pDiplomacy->HasAccessWith(holder);
    }
    if (!fallback)
        return false;
    // The enemy in the target first: without one fighting there, our units need no count.
    SideStrength enemy;
    for (CQZUnit* unit : target._Units)
        if (unit != nullptr && !unit->_bDeleting && unit->InCombat() &&
            country.IsEnemy(unit->_nOwner))
            enemy.Add(*unit);
    if (enemy.divisions < 1)
        return false;
    SideStrength own;
    if (CQZUnitList* units = GetUnitList())
        for (CQZUnit* unit : *units)
            if (unit != nullptr && !unit->_bDeleting && unit->InCombat())
                own.Add(*unit);
    if (own.divisions < 1)
        return false;
    const float ownBroken = static_cast<float>(own.broken) / static_cast<float>(own.divisions);
    const float enemyBroken =
        static_cast<float>(enemy.broken) / static_cast<float>(enemy.divisions);
    // With 3 of 4 own divisions broken and 1 of 4 enemy ones, 0.75 exceeds 0.58 and the answer is
    // retreat. The checks for fewer than one division above keep both shares from dividing by
    // zero.
    if (ownBroken > enemyBroken + 0.33f)
        return true;
    // An enemy with nothing left to fire cannot outweigh us.
    if (enemy.power <= 0.0f)
        return false;
    // Less than half the enemy's power also means retreat: 30 against 80 is 0.375.
    return own.power / enemy.power < 0.5f;
}

void CAIAttackPlan::NotifyTick(int value)
{
    if (!_bRunning)
        return;
    CheckForModeChange();
    // The value -74 comes from TickBody and means that the caller has already set the next tick.
    // Setting another here would double the ticks.
    if (value != -74)
        Tick(GetTickTime(2, 3), 0);
    // A retreat verdict ends the tick before the request is renewed or a charge begins.
    if (CheckForRetreat())
        return;
    if (HasWon()) {
        if (!ContinueAdjacent())
            Finish();
        return;
    }
    CalcWantedPower();
    CalcMyPower();
    UpdateRequest();
    if (!_bCharged && CanCharge())
        Charge();
}

void CAIAttackPlan::TickBody()
{
    // The call names the class on purpose. A virtual call from a land plan would reach its own
    // NotifyTick, which leads back here without end.
    CAIAttackPlan::NotifyTick(-74);
}

// --- land attack plan ---

void CAILandAttackPlan::Start()
{
    CAIAttackPlan::Start();
}

void CAILandAttackPlan::Cleanup()
{
    CAIAttackPlan::Cleanup();
}

void CAILandAttackPlan::NotifyTick(int)
{
    LandTickBody(true);
}

void CAILandAttackPlan::LandTickBody(bool reschedule)
{
    if (!_bRunning)
        return;
    CalcMyPower();
    CheckForModeChange();
    // A charged plan looks again after 2 to 4, one still waiting after 2 to 6.
    if (reschedule)
        Tick(_bCharged ? 2 + std::rand() % 3 : 2 + std::rand() % 5, 0);
    // This runs even when the plan has charged before, so armies that joined later are sent on as
    // well. It sets _bCharged, which keeps TickBody from charging a second time.
    if (CanCharge())
        Charge();
    TickBody();
}

void CAILandAttackPlan::NotifyArmyMoved(CQZLandUnit& army)
{
    NotifyUnitMoved(army);
}

void CAILandAttackPlan::NotifyArmyInCombat(CQZLandUnit& army)
{
    NotifyUnitInCombat(army);
}

void CAILandAttackPlan::NotifyProvinceControllerChanged(CQZCountry&, CProvince& province)
{
    // A change of controller that closes the target to our armies cancels the plan, since they
    // could no longer reach it.
    if (_bRunning && &province == _pTargetProvince && !GetCountry().HaveAccess(province, false))
        Cancel();
}

bool CAILandAttackPlan::RefusesArmy(CQZLandUnit& army)
{
    // With a wanted power of 4, one more army is taken at 5, as 6 does not exceed 6, but refused
    // at 6. The last test helps small plans: wanting 1 and having 1, a second army is still
    // accepted.
    return _vMyPower > 0.01f && _vMyPower + UnitPower(army) > 1.5f * _vWantedPower &&
           _vMyPower > _vWantedPower;
}

bool CAILandAttackPlan::AssignArmy(CQZLandUnit& army)
{
    // RefusesArmy reads the stored powers, so both are brought up to date first.
    CalcMyPower();
    CalcWantedPower();
    if (RefusesArmy(army)) {
        RejectUnit(army);
        UpdateRequest();
        return false;
    }
    return AssignUnit(army);
}

void CAILandAttackPlan::DetachArmy(CQZLandUnit& army)
{
    DetachUnit(army);
}

CAIMilitaryPlan* CAILandAttackPlan::Construct(CAIKing& king)
{
    return new CAILandAttackPlan(king);
}

void CAILandAttackPlan::Evaluate(CProvince& province, CQZOwnerArea* area)
{
    CAIAttackPlan::Evaluate(province, area);
    // Priority -1 marks a province as no target: it is not land, lies in another area than the one
    // asked for, or is already won.
    if (!province.IsLand() ||
        (area != nullptr && province._pOwnerArea != nullptr && province._pOwnerArea != area) ||
        HasWon()) {
        _vPriority = -1.0f;
        return;
    }
    const CQZCountryID us = GetCountry().GetNumber();
    float value = GetFriendlyProvinceValue(province);
    // Own land under foreign control is strongly preferred: a value of 10 becomes 140 and ends as
    // priority 160, against 30 otherwise.
    if (province.GetOwner() == us && province.GetController() != us)
        value = 4.0f * value + 100.0f;
    _vPriority = value < 0.0f ? 20.0f : value + 20.0f;
}

bool CAILandAttackPlan::MayHunt(CProvince& province)
{
    // The roll comes last, so only an accessible land province gets the 40 percent chance of a
    // pursuit.
    return province.IsLand() && GetCountry().HaveAccess(province, false) && std::rand() % 100 < 40;
}

void CAILandAttackPlan::RequestReplacement(CQZUnit& unit)
{
    if (_pTargetProvince != nullptr)
        _pKing->RequestArmy(*this, UnitPower(unit), *_pTargetProvince, CQZLeaderType(0));
}

void CAILandAttackPlan::UpdateRequest()
{
    if (!_bRunning || _pTargetProvince == nullptr)
        return;
    const float need = _vWantedPower - _vMyPower;
    if (CAIRequest* request = RequestSlot(kArmyResource)) {
        // An open request is closed once at most 1 is missing, otherwise adjusted to the present
        // need. A new one is made only when none is open.
        if (need <= 1.0f)
            request->SetFullfilled();
        else
            request->SetValue(need);
    } else if (need > 0.0f) {
        _pKing->RequestArmy(*this, need, *_pTargetProvince, CQZLeaderType(0));
    }
    if (need <= 0.0f)
        return;
    // Counts the units that are neither in the plan nor turned down. With 12 units, 5 here and 7
    // rejected none is left, so the rejections are cleared and those armies can be considered
    // again.
    const int free = GetCountry()._UnitList.GetSize() - _Armies.GetSize() -
                     GetRootPlan().GetRejectedUnits().GetSize();
    if (free <= 0)
        ClearRejectionList();
}
