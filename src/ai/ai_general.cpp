/*
 * Weighs military plans for one area, starts the best of them and passes units on to the running
 * ones. A notice leads to ConsiderPlan, which scores a prototype for a province; AddConsideration
 * puts an acceptable one into a short list sorted by priority and schedules a tick, and
 * StartConsideredPlans then starts, swaps or deletes the candidates. CAIGeneral adds the invasion
 * prototype, the threat estimate and the choice of base for a land area. The area must be set
 * before the base is computed, and the prototype must be in place before a notice can yield a
 * plan.
 */
#include "ai/ai_general.h"

#include "ai/ai.h"
#include "ai/ai_invasion_plan.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPlanDefend = 12;
constexpr int kPlanLandAttack = 2;
constexpr int kPlanInvasion = 16;
// The most plans one offer of a unit weighs.
constexpr size_t kOfferTable = 100;

float SquaredDistance(const CProvince& a, const CProvince& b)
{
    // Left squared because sorting by distance needs no root; CheckCloseness takes the root
    // itself, since it compares with a length of 400.
    const float dx = static_cast<float>(a._UnitPoint.x) - static_cast<float>(b._UnitPoint.x);
    const float dy = static_cast<float>(a._UnitPoint.y) - static_cast<float>(b._UnitPoint.y);
    return dx * dx + dy * dy;
}

// A plan of the minister's own that runs for a province, not the standing defence kind.
CAIPlan* TargetingPlan(CAIAgent& agent)
{
    CAIPlan* plan = agent.GetPlan();
    return plan != nullptr && plan->GetPlanType() != kPlanDefend ? plan : nullptr;
}

CProvince* TargetOf(CAIPlan& plan)
{
    CAIMilitaryPlan* military = plan.GetMilitaryPlan();
    return military != nullptr ? military->GetTargetProvince() : nullptr;
}

} // namespace

CAIMilitaryMinister::~CAIMilitaryMinister()
{
    DeletePrototypes();
    for (CAIMilitaryPlan*& plan : _pConsidered) {
        delete plan;
        plan = nullptr;
    }
    _nConsidered = 0;
}

void CAIMilitaryMinister::DeletePrototypes()
{
    for (CAIMilitaryPlan*& plan : _pPrototypes) {
        delete plan;
        plan = nullptr;
    }
}

void CAIMilitaryMinister::Start(CQZOwnerArea& area)
{
    // The area goes first: CalcPlanLimit and CalcBase both read it, and CAIGeneral::CalcBase
    // leaves the base untouched while it is null.
    _pArea = &area;
    CalcPlanLimit();
    CalcBase();
    CAIAgent::Start();
    Tick(GetTickTime(10, 30), 1);
    Subscribe(kAINotifyPeace);
    Subscribe(kAINotifyWar);
    Subscribe(kAINotifyProvinceOwnerChanged);
}

void CAIMilitaryMinister::Tick(int days, int value)
{
    if (value == 0) {
        // Several candidates added before the tick arrives thus share one pending tick; other
        // values are scheduled without this check.
        if (_bConsiderTickScheduled)
            return;
        _bConsiderTickScheduled = true;
    }
    CAISubscriber::Tick(days, value);
}

void CAIMilitaryMinister::NotifyTick(int value)
{
    if (value == 0) {
        // Cleared before the work, or Tick would drop later requests for value 0 and new
        // candidates would wait forever.
        _bConsiderTickScheduled = false;
        if (_nConsidered > 0)
            StartConsideredPlans();
        return;
    }
    // A value other than 0 is the recurring tick. It empties the rejection list, so a refusal
    // noted there lasts only until this point, and then schedules itself again.
    ClearRejectionList();
    Tick(GetTickTime(12, 16), 1);
}

void CAIMilitaryMinister::CalcPlanLimit()
{
    int limit = 4;
    if (_pArea != nullptr)
        limit += _pArea->GetNumberOfProvinces() / 3 + static_cast<int>(_pArea->_Neighbors.size());
    if (limit < 4)
        limit = 4;
    _nPlanLimit = std::min(limit, 2);
}

void CAIMilitaryMinister::Cleanup()
{
    Unsubscribe(kAINotifyPeace);
    Unsubscribe(kAINotifyWar);
    Unsubscribe(kAINotifyProvinceOwnerChanged);
    CAIMinister::Cleanup();
}

// The list runs from highest to lowest priority. It takes ownership of the plan only when it
// answers true; on false the plan stays with the caller.
bool CAIMilitaryMinister::AddConsideration(CAIMilitaryPlan* plan)
{
    if (plan == nullptr)
        return false;
    const float priority = plan->GetPriority();
    // With two plans held, the newcomer must strictly beat the second, so a tie keeps the older
    // plan. Written as a negation, the test also refuses a priority that is not a number.
    if (_nConsidered >= 2 && !(priority > _pConsidered[1]->GetPriority()))
        return false;
    // Insertion from the back, with the third slot as spill room. With 300 and 200 held, a plan of
    // 250 moves 200 to slot 2 and takes slot 1; slot 2 is then deleted and the count stays at two.
    int at = _nConsidered;
    while (at > 0 && priority > _pConsidered[at - 1]->GetPriority()) {
        _pConsidered[at] = _pConsidered[at - 1];
        --at;
    }
    _pConsidered[at] = plan;
    if (_nConsidered < 2) {
        ++_nConsidered;
    } else {
        delete _pConsidered[2];
        _pConsidered[2] = nullptr;
    }
    Tick(1, 0);
    return true;
}

bool CAIMilitaryMinister::ConsiderPlan(AIConsiderType type, CProvince& province)
{
    if (GetPlan(province) != nullptr || type < 0 || type > 1)
        return false;
    CAIMilitaryPlan* prototype = _pPrototypes[type];
    if (prototype == nullptr)
        return false;
    prototype->Evaluate(province, _pArea);
    // A negative priority is how Evaluate turns a province down. After a refusal the prototype
    // stays in its slot and is evaluated again for the next province.
    if (!(prototype->GetPriority() >= 0.0f) || !AddConsideration(prototype))
        return false;
    // The prototype now belongs to the considered list, so a fresh one must take its slot;
    // otherwise the next Evaluate would overwrite the priority of the waiting candidate.
    _pPrototypes[type] = prototype->Construct(GetAIKing());
    if (_pPrototypes[type] != nullptr)
        _pPrototypes[type]->Create(*this);
    return true;
}

CAIMilitaryPlan* CAIMilitaryMinister::GetPlan(CProvince& province)
{
    for (CAIAgent* agent : GetSubAgents())
        if (CAIPlan* plan = TargetingPlan(*agent))
            if (CAIMilitaryPlan* military = plan->GetMilitaryPlan();
                military != nullptr && military->GetTargetProvince() == &province)
                return military;
    for (int i = 0; i < _nConsidered && i < 2; ++i)
        if (_pConsidered[i]->GetTargetProvince() == &province)
            return _pConsidered[i];
    return nullptr;
}

CAIPlan* CAIMilitaryMinister::GetWorstPlan()
{
    // Stays null when no sub agent has a plan of another type than 12; on equal priority the first
    // one met is kept.
    CAIPlan* worst = nullptr;
    for (CAIAgent* agent : GetSubAgents())
        if (CAIPlan* plan = TargetingPlan(*agent))
            if (worst == nullptr || plan->GetPriority() < worst->GetPriority())
                worst = plan;
    return worst;
}

void CAIMilitaryMinister::StartConsideredPlans()
{
    // Chosen before new plans are added, so that a plan started below cannot itself become the one
    // to give way.
    CAIPlan* worst = GetWorstPlan();
    const int invasions = GetAIKing()._nRunningInvasions;
    for (int i = 0; i < _nConsidered; ++i) {
        CAIMilitaryPlan* plan = _pConsidered[i];
        // With four invasions running, a further one is skipped here and deleted with the
        // leftovers below.
        if (plan->GetPlanType() == kPlanInvasion && invasions >= 4)
            continue;
        if (GetNumPlans() < _nPlanLimit) {
            // Emptying the slot hands the plan over to the sub agents; the cleanup loop below
            // would otherwise delete a running plan.
            _pConsidered[i] = nullptr;
            AddAgent(*plan);
            plan->Start();
            continue;
        }
        // With no room left, one candidate at most may push out the worst running plan, and the
        // loop ends either way. With a limit of 2, plans of 150 and 240 running and candidates of
        // 300 and 200, the 300 starts, the 200 is deleted and the 150 is cancelled at the end.
        if (worst != nullptr && plan->GetPriority() > worst->GetPriority()) {
            _pConsidered[i] = nullptr;
            AddAgent(*plan);
            plan->Start();
        }
        break;
    }
    for (CAIMilitaryPlan*& plan : _pConsidered) {
        delete plan;
        plan = nullptr;
    }
    _nConsidered = 0;
    // The replaced plan is cancelled only now, after the newcomer was added and the list emptied,
    // so the number of plans exceeds the limit for a moment.
    if (GetNumPlans() > _nPlanLimit && worst != nullptr)
        worst->Cancel();
}

void CAIMilitaryMinister::NotifyAgentFinished(CAIAgent& agent)
{
    // Kind and target are read before the base class handles the agent, so that nothing here
    // touches the agent or its plan afterwards.
    CAIPlan* plan = agent.GetPlan();
    const int kind = plan != nullptr ? plan->GetPlanType() : -1;
    CProvince* target = plan != nullptr ? TargetOf(*plan) : nullptr;
    CAIMinister::NotifyAgentFinished(agent);
    if (IsRunning() && target != nullptr)
        NotifyPlanFinished(kind, *target);
}

void CAIMilitaryMinister::NotifyAgentCanceled(CAIAgent& agent)
{
    // Same order as in NotifyAgentFinished: read first, then let the base class act, then report.
    CAIPlan* plan = agent.GetPlan();
    const int kind = plan != nullptr ? plan->GetPlanType() : -1;
    CProvince* target = plan != nullptr ? TargetOf(*plan) : nullptr;
    CAIMinister::NotifyAgentCanceled(agent);
    if (IsRunning() && target != nullptr)
        NotifyPlanCanceled(kind, *target);
}

bool CAIMilitaryMinister::GiveToClosestPlan(CQZUnit& unit)
{
    const CProvince* at = unit.GetProvince();
    if (at == nullptr || unit._bDeleting)
        return false;
    // Each call its own table: a plan that takes the unit may start moves whose notices reach
    // another minister's offer before this one is done.
    struct Offer {
        float distance;
        CQZID plan;
    };
    std::vector<Offer> offers;
    for (CAIAgent* agent : GetSubAgents()) {
        if (offers.size() >= kOfferTable)
            break;
        CAIPlan* plan = TargetingPlan(*agent);
        if (plan == nullptr || plan->HasRejectedUnit(unit))
            continue;
        const CProvince* target = TargetOf(*plan);
        // A plan without a target province gets an infinite distance and so is asked last.
        const float d = target != nullptr ? SquaredDistance(*at, *target) : HUGE_VALF;
        // The ID is kept rather than the pointer, because the plan may be gone by the time its
        // turn comes.
        offers.push_back({d, plan->GetID()});
    }
    // Stable, so plans at equal distance are asked in the order of the sub agents.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.distance < b.distance; });
    const DynamicID id = unit.GetID();
    for (const Offer& offer : offers) {
        // An earlier offer may have ended the unit or the plan.
        if (CQZDynamicObject::GetObjectFromID(id) != &unit || unit._bDeleting)
            return false;
        // Looked up afresh by ID, and it must still be a sub agent of this minister; a plan that
        // ended or moved elsewhere is passed over.
        CAIAgent* plan = GetAgent(offer.plan);
        if (plan == nullptr || plan->GetParent() != this || !GetSubAgents().Contains(plan))
            continue;
        if (GiveUnit(*plan, unit))
            return true;
    }
    return false;
}

void CAIMilitaryMinister::NotifyProvinceOwnerChanged(CQZCountry*, CProvince& province)
{
    // Gaining a province may offer a better base, while losing one matters only when it was the
    // base itself.
    if (&province == _pBase || province.GetOwner() == GetCountryID())
        CalcBase();
}

void CAIMilitaryMinister::NotifyWar(CQZCountry& first, CQZCountry& second)
{
    const CQZAI& country = GetCountry();
    if ((&first == &country || &second == &country) && _nPlanLimit != 0)
        ConsiderAttack();
}

void CAIMilitaryMinister::NotifyUnitMoved(CQZUnit& unit)
{
    // The area first: most moves happen elsewhere.
    CProvince* at = unit.GetProvince();
    if (at == nullptr || _pArea == nullptr || at->_pOwnerArea != _pArea)
        return;
    if (_nPlanLimit == 0 || unit._AgentID == GetID())
        return;
    if (CheckThreat(*at) >= 0.1f && GetCountry().IsEnemy(unit._nOwner))
        ConsiderAttack(*at);
}

// --- the general ---

CAIGeneral::~CAIGeneral()
{
    _Armies.RemoveAll();
}

void CAIGeneral::NotifyArmyMoved(CQZLandUnit& army)
{
    NotifyUnitMoved(army);
}

CQZLandArea* CAIGeneral::GetLandArea() const
{
    return _pArea != nullptr ? _pArea->GetLandArea() : nullptr;
}

void CAIGeneral::Start(CQZLandArea& area)
{
    auto* invasion = new CAIInvasionPlan(GetAIKing());
    invasion->Create(*this);
    // Only the invasion slot is filled. The attack slot stays null, so ConsiderPlan answers false
    // for that type.
    _pPrototypes[kAIConsiderInvasion] = invasion;
    // The cast picks the overload for an owner area; without it the call would name the pure
    // virtual Start for a land area.
    CAIMilitaryMinister::Start(static_cast<CQZOwnerArea&>(area));
    // Its notice of moves acts only on those into its own area.
    _pArmyMovesArea = _pArea;
    Subscribe(kAINotifyArmyMoved);
    Subscribe(kAINotifyProvinceControllerChanged);
    Subscribe(kAINotifyRevoltOccurred, false);
}

void CAIGeneral::Cleanup()
{
    // Notices are stopped before the prototypes go, since the handlers for controller changes and
    // revolts evaluate a prototype.
    Unsubscribe(kAINotifyProvinceControllerChanged);
    Unsubscribe(kAINotifyArmyMoved);
    Unsubscribe(kAINotifyRevoltOccurred);
    DeletePrototypes();
    CAIMilitaryMinister::Cleanup();
    _Armies.RemoveAll();
}

bool CAIGeneral::AssignArmy(CQZLandUnit& army)
{
    if (GiveToClosestPlan(army))
        return true;
    // The general does not keep an army that no plan wants: it notes the refusal and answers
    // false.
    RejectUnit(army);
    return false;
}

void CAIGeneral::CalcBase()
{
    if (_pArea == nullptr)
        return;
    const CQZCountryID us = GetCountryID();
    CProvince* best = nullptr;
    int bestScore = 0;
    for (CProvince* p : _pArea->_Provinces) {
        if (p->GetController() != us)
            continue;
        // A fortress level is worth 2, a coast costs 4 and a border 10. A border province of level
        // 5 scores 0 and loses to an inland one of level 1 with 2.
        int score = 2 * p->GetLandFortressLevel();
        if (p->_bCoastal)
            score -= 4;
        if (p->IsBorder())
            score -= 10;
        // Scores can be negative, so the first candidate is taken whatever its score; later ones
        // must be strictly better. If we control nothing in the area, the base becomes null.
        if (best == nullptr || score > bestScore) {
            best = p;
            bestScore = score;
        }
    }
    _pBase = best;
}

void CAIGeneral::NotifyProvinceControllerChanged(CQZCountry&, CProvince& province)
{
    if (_pArea != nullptr && province._pOwnerArea == _pArea)
        ConsiderPlan(kAIConsiderInvasion, province);
}

void CAIGeneral::NotifyRevoltOccurred(CProvince& province)
{
    if (_pArea != nullptr && province._pOwnerArea == _pArea)
        ConsiderPlan(kAIConsiderInvasion, province);
}

void CAIGeneral::NotifyPlanFinished(int kind, CProvince& target)
{
    if (kind == kPlanLandAttack && target.GetOwner() != 0)
        ConsiderAttack();
}

void CAIGeneral::NotifyPlanCanceled(int kind, CProvince& target)
{
    if (kind == kPlanLandAttack && target.GetOwner() != 0)
        ConsiderAttack();
}

float CAIGeneral::CheckThreat(CProvince& province)
{
    int enemy = 0;
    int neutral = 0;
    int friendly = 0;
    province.GetTroopStrength(GetCountry(), enemy, neutral, friendly);
    // Neutral troops weigh half as much as enemy ones, friendly ones nothing, and the sum stops at
    // 1. With 5000 enemy and 4000 neutral this gives 0.5 + 0.2 = 0.7; in a province of our own the
    // result is 0.42 + 0.4 = 0.82.
    const float troops = std::min(1.0f, static_cast<float>(enemy) / 10000.0f +
                                            static_cast<float>(neutral) / 20000.0f);
    return troops * 0.6f + CheckCloseness(province) * 0.4f;
}

float CAIGeneral::CheckCloseness(CProvince& province)
{
    if (province.GetOwner() == GetCountryID())
        return 1.0f;
    if (province.CanSupply(&GetCountry()))
        return 0.9f;
    // Falls off in a straight line from the nearest province of the area, whoever holds it: 100
    // away gives 0.75, and 400 or more gives 0, as does a missing area.
    float nearest = 400.0f;
    if (_pArea != nullptr)
        for (const CProvince* p : _pArea->_Provinces)
            nearest = std::min(nearest, std::sqrt(SquaredDistance(province, *p)));
    return std::max(0.0f, 1.0f - nearest / 400.0f);
}

int CAIGeneral::GetProvinceType(CProvince& province)
{
    const CQZCountryID us = GetCountryID();
    if (province.GetOwner() != us)
        return 0;
    // A single neighbour that is sea, foreign or not found makes our province type 2; type 3 means
    // it is surrounded by our own land.
    for (int i = 0; i < province._nNeighborCount; ++i) {
        const CProvince* other = CProvince::GetProvince(province._pNeighbors[i].province);
        if (other == nullptr || !other->IsLand() || other->GetOwner() != us)
            return 2;
    }
    return 3;
}
