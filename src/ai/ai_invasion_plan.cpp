/*
 * Scores, supplies and ends an attack on a coastal province whose armies may have to go by sea, on
 * top of the land attack plan. Evaluate rates a target for the minister; once started, the plan
 * takes armies through AssignArmy, sends the first ones to a gathering port and lets MoveArmy
 * choose between marching and shipping. A cancelled sub agent only sets a flag, which the next
 * tick turns into the end of the plan. Start and Cleanup keep the king's count of running
 * invasions, which the minister and the tick both test.
 */
#include "ai/ai_invasion_plan.h"

#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "military/diplomacy.h"
#include "military/path.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// These are positions in _vFactors, so the numbers must match the layout of the preferences and
// cannot be renumbered freely.
enum InvasionFactor {
    kBase = 0,
    kRandom = 1,
    kDistance = 4,
    kPocket = 5,
    kIsland = 6,
    kEnemy = 7,
    kAdjacentEnemy = 8,
};

const CQZInvasionPrefs& InvasionPrefsOf(const CQZCountry& country)
{
    // Static because a reference is returned; it serves countries that have no AI of their own.
    static const CQZInvasionPrefs kDefaults;
    return country._pAI != nullptr ? country._pAI->_Invasion : kDefaults;
}

bool IsCoastal(const CProvince& province)
{
    return province.IsLand() && province._bCoastal;
}

float Distance(const CProvince& a, const CProvince& b)
{
    return CQZCountry::GetDistance(a.GetNumber(), b.GetNumber());
}

// A country without a capital measures from nowhere: no distance at all.
const CProvince* CapitalOf(const CQZCountry& country)
{
    return country.GetActingCapital() > 0 ? country.GetCapitalProvince() : nullptr;
}

int ControlledCount(CQZCountryID country)
{
    const CQZCountry* holder =
        country > 0 && country < kCountryCount ? CQZCountry::_pCountry[country] : nullptr;
    // A number out of range or an empty slot counts as holding nothing, which Evaluate treats like
    // a holder down to its last province.
    return holder != nullptr ? holder->_ControlledProvinces.GetSize() : 0;
}

} // namespace

void CAIInvasionPlan::Start()
{
    CAILandAttackPlan::Start();
    // The flag pairs one increment with one decrement: a second Start does not count twice, and a
    // Cleanup of a plan that never started takes nothing off.
    if (!_bCounted) {
        ++_pKing->_nRunningInvasions;
        _bCounted = true;
    }
    _bTransportFailed = false;
}

void CAIInvasionPlan::Cleanup()
{
    if (_bCounted) {
        --_pKing->_nRunningInvasions;
        _bCounted = false;
    }
    CAILandAttackPlan::Cleanup();
}

void CAIInvasionPlan::Finish()
{
    CAILandAttackPlan::Finish();
}

void CAIInvasionPlan::Cancel()
{
    CAILandAttackPlan::Cancel();
}

void CAIInvasionPlan::NotifyTick(int value)
{
    if (!_bRunning)
        return;
    CQZAI& country = GetCountry();
    if (_pTargetProvince != nullptr && _pTargetProvince->GetController() == country.GetNumber()) {
        Finish();
        return;
    }
    // The plan goes on only with fewer than two fronts in the home area, fewer than five invasions
    // running, this one included, and enough fleet capacity for the armies on its own list.
    int homeFronts = 0;
    const CQZOwnerArea* home = country.GetHomeArea();
    for (CFront* front : *_pKing->GetFrontList())
        if (front != nullptr && home != nullptr && front->_pArea == home)
            ++homeFronts;
    // The fleets' capacity, a walk of every unit, is asked last.
    if (!_bTransportFailed && homeFronts < 2 && _pKing->_nRunningInvasions < 5 &&
        CountryTPC(country) >= static_cast<float>(_Armies.GetWeight()))
        CAILandAttackPlan::NotifyTick(value);
    else
        Cancel();
}

int CAIInvasionPlan::ChargeUnit(CQZUnit& unit, CProvince& target, int trim)
{
    if (!unit.isLandUnit())
        return CAILandAttackPlan::ChargeUnit(unit, target, trim);
    return MoveArmy(static_cast<CQZLandUnit&>(unit), target);
}

void CAIInvasionPlan::NotifyAgentCanceled(CAIAgent& agent)
{
    DestroySubAgent(agent);
    // The plan is not cancelled from within this notice; NotifyTick sees the flag and does it.
    _bTransportFailed = true;
}

bool CAIInvasionPlan::AssignArmy(CQZLandUnit& army)
{
    if (army._bRetreating)
        return false;
    // An army already standing in the target needs neither merging nor transport, so it skips the
    // capacity check too.
    if (army.GetProvince() != nullptr && army.GetProvince() == _pTargetProvince) {
        AcceptUnit(army);
        return true;
    }
    // An army the fleets cannot carry besides the others, those aboard its transports too,
    // would end the whole invasion once they are all back; one coming back is counted already.
    const CAIAgent* holder = army.GetAgent();
    // With a capacity of 10 and 8 already committed, an army of 3 is refused, since 11 would not
    // fit; one of 2 is accepted.
    if ((holder == nullptr || holder->GetParent() != this) &&
        CountryTPC(GetCountry()) < static_cast<float>(ArmiesWeight() + army.GetWeight())) {
        RejectUnit(army);
        return false;
    }
    // The first army fixes the gathering place. The sub agents are checked as well, because with
    // the armies aboard transports the list can be empty in mid-invasion.
    if (_Armies.IsEmpty() && _SubAgents.IsEmpty())
        _pGatherProvince = CalcGatherProvince(&army);
    AcceptUnit(army);
    // Merging can end this army, so it is found again by ID afterwards and the old reference is
    // not used. If it is gone, the answer is still true, as the army was accepted.
    const DynamicID id = army.GetID();
    MergeArmy(army);
    CQZUnit* still = LiveUnit(id);
    if (still == nullptr || !still->isLandUnit())
        return true;
    auto& kept = static_cast<CQZLandUnit&>(*still);
    CProvince* destination = _pTargetProvince;
    // In mode 0 armies go to the gathering province first; in other modes, or once there, they
    // head for the target.
    if (_nMode == 0 && _pGatherProvince != nullptr && kept.GetProvince() != _pGatherProvince)
        destination = _pGatherProvince;
    if (destination != nullptr)
        MoveArmy(kept, *destination);
    return true;
}

int CAIInvasionPlan::ArmiesWeight()
{
    // Armies held by the sub agents are added to those on the list, so ones already under way
    // still use up capacity.
    int weight = _Armies.GetWeight();
    for (CAIAgent* agent : _SubAgents)
        if (CQZUnitList* armies = agent != nullptr ? agent->GetArmyList() : nullptr)
            weight += armies->GetWeight();
    return weight;
}

int CAIInvasionPlan::MoveArmy(CQZLandUnit& army, CProvince& destination)
{
    CQZAI& country = GetCountry();
    CProvince* here = army.GetProvince();
    const bool home =
        destination._pOwnerArea != nullptr && destination._pOwnerArea == country.GetHomeArea();
    bool ship = false;
    // The route is examined only for a destination outside the home area and an army not standing
    // in an attrition province. Otherwise marching is tried first.
    if (!home && (here == nullptr || !here->IsAttritionProv(&country))) {
        CQZSafeLandPath path;
        // Tested from left to right: a missing province must be caught before it is dereferenced,
        // and the path is asked about attrition only once it has been found.
        ship = here == nullptr || !path.Find(&army, *here, destination) ||
               path.HasAttritionProvinces(&country);
        if (!ship) {
            const CQZCountryID us = country.GetNumber();
            for (const CProvince& step : path) {
                // One step held by a country that is neither us nor grants us access rules out the
                // land route. A controller of 0 blocks nothing.
                const CQZCountryID holder = step.GetController();
                if (holder != 0 && holder != us && !country._pDiplomacy->HasAccessWith(holder)) {
                    ship = true;
                    break;
                }
            }
        }
    }
    if (ship)
        return Transport(army, destination);
    const int result = MoveUnit(army, destination, 0);
    // Marching can still fail for want of a path or ability to move, and then shipping is the
    // fallback, also for a destination in the home area.
    if (result == kAIMoveNoPath || result == kAIMoveCannot)
        return Transport(army, destination);
    return result;
}

namespace {

// rand() mod (trunc(random x 5) + 1). The preference comes from a file: a spread below 1 or
// not finite counts as 1, and one beyond every draw leaves the draw whole.
int RandomPart(float random)
{
    // A preference of 0.5 gives trunc(2.5) + 1 = 3, so the draw is 0, 1 or 2; a preference of 0
    // gives 1, so the draw is 0.
    const float spread = std::trunc(random * 5.0f) + 1.0f;
    if (!std::isfinite(spread) || spread < 1.0f)
        return std::rand() % 1; // the draw is still taken: every machine draws alike
    if (spread > static_cast<float>(RAND_MAX))
        return std::rand();
    return std::rand() % static_cast<int>(spread);
}

} // namespace

CAIMilitaryPlan* CAIInvasionPlan::Construct(CAIKing& king)
{
    return new CAIInvasionPlan(king);
}

void CAIInvasionPlan::Evaluate(CProvince& province, CQZOwnerArea* area)
{
    CAIMilitaryPlan::Evaluate(province, area);
    CQZAI& country = GetCountry();
    const CQZCountryID us = country.GetNumber();
    if (!IsCoastal(province) || province.GetController() == us) {
        // ConsiderPlan refuses negative priorities, so this drops a province that is inland or
        // already ours.
        _vPriority = -1.0f;
        return;
    }
    const float* f = InvasionPrefsOf(country)._vFactors;
    const CProvince* capital = CapitalOf(country);
    const float d = capital != nullptr ? Distance(province, *capital) : 0.0f;
    // With a base factor of 1, a random factor of 0, a distance factor of 1 and a capital 100
    // away, this is 500 - 50 = 450.
    float value = std::trunc(static_cast<float>(RandomPart(f[kRandom])) + f[kBase] * 500.0f -
                             d * 0.5f * f[kDistance]);
    if (ControlledCount(province.GetController()) < 2)
        value += f[kPocket];
    if (province.IsIsland())
        value += f[kIsland];
    if (value > 1.0f) {
        // Defenders lower the score but never below 1 here, so strength alone does not rule a
        // target out. From 450, with both factors at 1, enemy power 20 and adjacent power 25, it
        // drops by 40 and 5 to 405; units in the province halve that to 202.5.
        value = value - 2.0f * f[kEnemy] * static_cast<float>(GetEnemyPower(province)) -
                static_cast<float>(GetEnemyAdjacentPower(province) / 5) * f[kAdjacentEnemy];
        value = std::max(value, 1.0f);
        if (province.AreUnitsInProvince())
            value *= 0.5f;
    }
    if (province.HasCapital())
        value += 50.0f;
    // Added after the halving, so a listed value counts in full; a negative one can still push the
    // target below 0. Only the first entry for the province is used.
    for (const TARQProvinceValue* listed : InvasionPrefsOf(country)._Targets)
        if (listed != nullptr && listed->province == province.GetNumber()) {
            value += static_cast<float>(listed->value);
            break;
        }
    if (value < 0.0f) {
        _vPriority = -1.0f;
        return;
    }
    if (_pKing->GetFrontList()->GetSize() < 3)
        value += 100.0f;
    // The offset lifts an accepted target to at least 135, clear of the negative range that means
    // refusal.
    _vPriority = value + 135.0f;
}

float CAIInvasionPlan::CalcWantedPower()
{
    if (_pTargetProvince == nullptr) {
        _vWantedPower = 1.0f;
        return _vWantedPower;
    }
    CProvince& target = *_pTargetProvince;
    float wanted = static_cast<float>(GetEnemyPower(target)) + 1.0f;
    const int provinces =
        target._pOwnerArea != nullptr ? target._pOwnerArea->GetNumberOfProvinces() : 0;
    // Neighbouring enemies count only where the area has more than one province, and an area of
    // more than three asks for 2 extra and at least 6. Enemy power 4 with 3 adjacent in an area of
    // five gives 5 + 3 + 2 = 10.
    if (provinces > 1)
        wanted += static_cast<float>(GetEnemyAdjacentPower(target));
    if (provinces > 3)
        wanted = std::max(wanted + 2.0f, 6.0f);
    const float capacity = CountryTPC(GetCountry());
    const CProvince* from =
        _pGatherProvince != nullptr ? _pGatherProvince : CapitalOf(GetCountry());
    const float d = from != nullptr ? Distance(target, *from) : 0.0f;
    // The farther the target, the less is asked for, down to half the capacity. With a capacity of
    // 20, a distance of 50 allows 15 and one of 300 allows 10. The result is at least 1 even
    // without any fleet.
    const float cap = std::max(std::round(capacity * 0.5f), std::round(capacity - d / 10.0f));
    _vWantedPower = std::max(std::min(wanted, cap), 1.0f);
    return _vWantedPower;
}

CProvince* CAIInvasionPlan::CalcGatherProvince(CQZUnit* unit)
{
    if (unit == nullptr)
        return _pTargetProvince;
    CProvince* at = unit->GetProvince();
    if (at == nullptr || _pTargetProvince == nullptr)
        return at;
    CProvince& target = *_pTargetProvince;
    CProvince* reference = at;
    const float power = 1.0f;
    // The unit's own province starts 1000 ahead of the other armies, so another army becomes the
    // reference only when it stands more than 1000 nearer the target.
    float score = std::trunc(9000.0f - power / 10.0f) + Distance(*at, target);
    for (CQZUnit* other : _Armies) {
        CProvince* there = other != nullptr ? other->GetProvince() : nullptr;
        if (there == nullptr)
            continue;
        const float s = std::trunc(10000.0f - power / 10.0f) + Distance(*there, target);
        if (s < score) {
            score = s;
            reference = there;
        }
    }
    CQZOwnerArea* area = at->_pOwnerArea;
    if (area == nullptr)
        return at;
    const CQZOwnerArea* targetArea = target._pOwnerArea;
    CProvince* best = nullptr;
    float bestCost = 100000.0f;
    for (CProvince* candidate : area->_Provinces) {
        if (candidate == nullptr || !candidate->HasPort())
            continue;
        // Area and target area are the same for all candidates, so only adjacency to the target
        // sets their base costs apart. It is worth 500, 1000 or 6000, depending on how the two
        // areas lie; beyond that the shortest way from the reference through the port to the
        // target wins.
        float cost = 0.0f;
        if (candidate->IsAdjacent(target.GetNumber()))
            cost = 6500.0f;
        else if (area == targetArea)
            cost = 7000.0f;
        else if (targetArea != nullptr && area->IsAdjacent(targetArea))
            cost = 7500.0f;
        else
            cost = 12500.0f;
        cost += Distance(*reference, *candidate) + Distance(*candidate, target);
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    // An area without a port leaves the army gathering where it stands.
    return best != nullptr ? best : at;
}

bool CAIInvasionPlan::HasWon()
{
    if (_pTargetProvince == nullptr)
        return true;
    CProvince& target = *_pTargetProvince;
    CQZAI& country = GetCountry();
    const CQZCountryID holder = target.GetController();
    if (holder == 0)
        return true;
    if (country.IsEnemy(holder))
        return false;
    int balance = 0;
    // Units of countries that are not our enemies add their size, whether they are ours or not;
    // enemy units subtract theirs.
    auto count = [&](const CProvince& province) {
        for (const CQZUnit* unit : province._Units)
            if (unit != nullptr)
                balance +=
                    country.IsEnemy(unit->_nOwner) ? -unit->GetUnitSize() : unit->GetUnitSize();
    };
    count(target);
    for (int i = 0; i < target._nNeighborCount; ++i) {
        const CProvince* next = CProvince::GetProvince(target._pNeighbors[i].province);
        // Sea provinces and land without a controller are left out of the balance.
        if (next == nullptr || !next->IsLand() || next->GetController() == 0)
            continue;
        count(*next);
        if (country.IsEnemy(next->GetController()))
            balance -= 3;
    }
    // An island needs any surplus, other targets more than 2. With 7 friendly in the target and
    // one enemy-held neighbour containing 1, the balance is 7 - 1 - 3 = 3, which is enough.
    return (target.IsIsland() && balance > 0) || balance > 2;
}
