#include "ai/ai_request.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "ai/ai_lookup.h"
#include "ai/ai_plan.h"
#include "engine/game.h"
#include "events/event_classes_general.h"
#include "events/posting.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using ai_lookup::Copy;

float SquaredDistance(const CProvince& a, const CProvince& b)
{
    const float dx = static_cast<float>(a._UnitPoint.x) - static_cast<float>(b._UnitPoint.x);
    const float dy = static_cast<float>(a._UnitPoint.y) - static_cast<float>(b._UnitPoint.y);
    return dx * dx + dy * dy;
}

// The agent holding the unit, null for none.
CAIAgent* HolderOf(const CQZUnit& unit)
{
    return unit._AgentID == NOID ? nullptr : CAIAgent::GetAgent(unit._AgentID);
}

} // namespace

// What the scans of a country's units ask again and again: each holder's agent and kind, and
// each unit's province, area and ability to move. Agents are deleted only by a queued event,
// never during a distribution, so a holder found stays the same object until the distribution
// ends; the king keeps the memo from one distribution to the next and checks at the start of
// each what may have changed in between.
class CAIScanMemo {
public:
    struct Holder {
        CQZID id;
        CAIAgent* agent = nullptr;
        CAIPlan* plan = nullptr;
        bool transport = false; // a plan of kind 6
        bool military = false;
    };

    // A null agent for a unit without one.
    Holder Find(const CQZUnit& unit)
    {
        const int known = FindIndex(unit);
        if (known >= 0)
            return _Holders[static_cast<size_t>(known)];
        if (known == kNone)
            return {};
        return Read(unit._AgentID, *::HolderOf(unit));
    }
    const Holder& HolderAt(int index) const { return _Holders[static_cast<size_t>(index)]; }

    // What an army request's scan asks of each unit, and the unit's change count and divisions'
    // stamp when it was read: while they hold, no assignment changed the answers. The holder
    // goes by the agent's identity, the province by the location, the ability to move by the
    // divisions' list within a distribution (the divisions' elan moves from day to day).
    struct Fact {
        // What every walk reads.
        CQZUnit* unit = nullptr;
        uint64_t divisions = kUnstamped;
        uint32_t changes = 0;
        // The remembered holder of a unit able to serve, or kSkip, kNone, kUnlisted.
        int state = kSkip;
        int areaSlot = 0; // into the area costs: the memo's area plus one, 0 for none
        float x = 0.0f;
        float y = 0.0f;
        // What a refresh alone reads.
        int holder = kStale;
        int area = -1; // into the memo's areas; -1 for none
        // Owned by us, neither retreating nor fighting, in a province, a land unit, and not in
        // a war zone; eligible if it can move too.
        bool qualified = false;
        bool eligible = false;
        bool land = false;
        bool movable = false;
        uint64_t movableStamp = kUnstamped;
        CQZID agentID;
        int location = -1;
        CProvince* at = nullptr;
#ifndef NDEBUG
        const void* battle = nullptr;
        int32_t owner = 0;
        bool retreating = false;
#endif

        bool Holds(const CQZUnit& u) const
        {
            return changes == u._nChanges && divisions == u._Divisions.GetStamp();
        }
#ifndef NDEBUG
        // What the change count stands for: a unit whose fields moved without it is a fault.
        bool Matches(const CQZUnit& u) const
        {
            return agentID == u._AgentID && location == u._nLocation && owner == u._nOwner &&
                   retreating == u._bRetreating && battle == u._pBattle;
        }
#endif
    };
    // Holders beyond these are looked up again at each unit.
    static constexpr size_t kRemembered = 64;
    static constexpr int kSkip = -4;
    static constexpr int kStale = -3;
    static constexpr int kUnlisted = -2; // a holder beyond the remembered ones
    static constexpr int kNone = -1;
    // No list's stamp: a list never changed has none and is read again each time.
    static constexpr uint64_t kUnstamped = ~uint64_t{0};
    // Facts past the last, so that a walk may look ahead without a bound.
    static constexpr size_t kPadding = 8;

    // Whether a distribution is under way with the memo.
    bool InUse() const
    {
        return _bInUse;
    }
    void Enter()
    {
        _bInUse = true;
        _bChecked = false;
    }
    void Leave()
    {
        _bInUse = false;
    }
    // Checks, once a distribution and only for one that scans units, what may have changed
    // since the last: the units' list, the holders' agents, the provinces' areas and whether
    // they are war zones, the units' elan.
    void Open(const CList<CQZUnit*>& list, CQZCountryID owner)
    {
        if (_bChecked)
            return;
        _bChecked = true;
        // A unit gone from the list may be gone altogether: its facts are never read again.
        if (!FactsHold(list, owner))
            _Facts.clear();
        bool holders = true;
        for (const Holder& holder : _Holders) {
            CAIAgent* agent = CAIAgent::GetAgent(holder.id);
            if (agent != holder.agent) {
                holders = false;
                break;
            }
            const Holder now = Read(holder.id, *agent);
            if (now.plan != holder.plan || now.transport != holder.transport ||
                now.military != holder.military) {
                holders = false;
                break;
            }
        }
        if (!holders) {
            _Holders.clear();
            _nLast = 0;
        }
        // An area may have gone since: the areas are gathered again from the provinces.
        _AreaList.clear();
        _WarZones.clear();
        // The wanted areas' costs are asked again; their room is kept.
        for (auto& [area, known] : _AreaCosts)
            known.resize(1);
        const size_t count = FactCount();
        for (size_t i = 0; i < count; ++i) {
            Fact& fact = _Facts[i];
            fact.movableStamp = kUnstamped;
            if (fact.divisions == kUnstamped || !holders || !fact.Holds(*fact.unit)) {
                fact.divisions = kUnstamped;
                fact.holder = kStale;
                fact.location = -1;
                continue;
            }
            fact.area = -1;
            if (fact.at != nullptr && fact.at->_pOwnerArea != nullptr)
                fact.area = AreaIndex(*fact.at->_pOwnerArea);
            fact.areaSlot = fact.area + 1;
            Qualify(fact);
            Settle(fact);
        }
    }

public:
    // The facts of the list's units in its order, kPadding more behind the last.
    [[gnu::noinline]] Fact* Facts(const CList<CQZUnit*>& list, CQZCountryID owner)
    {
        if (!FactsHold(list, owner)) {
            _Facts.clear();
            _Facts.reserve(static_cast<size_t>(list.GetSize()) + kPadding);
            for (CQZUnit* unit : list) {
                Fact fact;
                fact.unit = unit;
                fact.land = unit->isLandUnit();
                _Facts.push_back(fact);
            }
            const Fact last = _Facts.empty() ? Fact{} : _Facts.back();
            for (size_t i = 0; i < kPadding; ++i)
                _Facts.push_back(last);
            _pFacts = &list;
            _nFactsStamp = list.GetStamp();
            _nFactsOwner = owner;
        }
        return _Facts.data();
    }
    size_t FactCount() const
    {
        return _Facts.empty() ? 0 : _Facts.size() - kPadding;
    }
    bool FactsHold(const CList<CQZUnit*>& list, CQZCountryID owner) const
    {
        return _pFacts == &list && _nFactsStamp == list.GetStamp() && list.GetStamp() != 0 &&
               _nFactsOwner == owner && !_Facts.empty();
    }
    // Reads again what changed of the fact's unit. Kept out of the walks, which it would slow.
    [[gnu::noinline]] void Refresh(Fact& fact)
    {
        const CQZUnit& unit = *fact.unit;
        fact.changes = unit._nChanges;
        if (fact.holder == kStale || !(fact.agentID == unit._AgentID)) {
            fact.agentID = unit._AgentID;
            fact.holder = FindIndex(unit);
        }
        if (fact.location != unit._nLocation) {
            fact.location = unit._nLocation;
            fact.at = unit.GetProvince();
            fact.area = -1;
            if (fact.at != nullptr) {
                fact.x = static_cast<float>(fact.at->_UnitPoint.x);
                fact.y = static_cast<float>(fact.at->_UnitPoint.y);
                if (const CQZOwnerArea* area = fact.at->_pOwnerArea)
                    fact.area = AreaIndex(*area);
            }
            fact.areaSlot = fact.area + 1;
        }
#ifndef NDEBUG
        fact.owner = unit._nOwner;
        fact.retreating = unit._bRetreating;
        fact.battle = unit._pBattle;
#endif
        const uint64_t stamp = unit._Divisions.GetStamp();
        fact.divisions = stamp == 0 ? kUnstamped : stamp;
        Qualify(fact);
        Settle(fact);
    }
    // Wars and areas change only by queued events, never during a distribution: each area is
    // asked once whether it is a war zone, and once per wanted area what lying there adds to a
    // unit's cost. The costs go by the fact's area slot.
    [[gnu::noinline]] const float* AreaCosts(const CQZOwnerArea* wanted)
    {
        std::vector<float>* costs = nullptr;
        for (auto& [area, known] : _AreaCosts)
            if (area == wanted)
                costs = &known;
        if (costs == nullptr)
            costs = &_AreaCosts.emplace_back(wanted, std::vector<float>{0.0f}).second;
        while (costs->size() < _AreaList.size() + 1) {
            const CQZOwnerArea* area = _AreaList[costs->size() - 1];
            const float cost = wanted == nullptr || wanted == area ? 0.0f
                               : wanted->IsAdjacent(area)          ? 250000.0f
                                                                   : 1000000.0f;
            costs->push_back(cost);
        }
        return costs->data();
    }
    size_t HolderCount() const
    {
        return _Holders.size();
    }
    size_t AreaCount() const
    {
        return _AreaList.size();
    }

private:
    static Holder Read(const CQZID& id, CAIAgent& agent)
    {
        CAIPlan* plan = agent.GetPlan();
        return {id, &agent, plan, plan != nullptr && plan->GetPlanType() == 6,
                plan != nullptr && plan->IsMilitaryPlan()};
    }
    // The tests of a unit that go by the fields its change count covers, and its area's war.
    void Qualify(Fact& fact) const
    {
        const CQZUnit& unit = *fact.unit;
        fact.qualified = unit._nOwner == _nFactsOwner && !unit._bRetreating &&
                         unit._pBattle == nullptr && fact.location > 0 && fact.at != nullptr &&
                         fact.land &&
                         !(fact.area >= 0 && _WarZones[static_cast<size_t>(fact.area)]);
    }
    // Asks whether a qualified unit can move unless its divisions have not changed since, and
    // sums up the fact for the walks.
    void Settle(Fact& fact) const
    {
        fact.eligible = false;
        if (fact.qualified) {
            // Asked only of a unit neither retreating nor fighting: the rest of CanMove reads
            // the divisions alone.
            const uint64_t stamp = fact.unit->_Divisions.GetStamp();
            if (fact.movableStamp != stamp || stamp == 0) {
                fact.movableStamp = stamp;
                fact.movable = fact.unit->CanMove();
            }
            fact.eligible = fact.movable;
        }
        if (fact.holder == kNone)
            fact.state = kNone;
        else if (!fact.eligible)
            fact.state = kSkip;
        else
            fact.state = fact.holder;
    }
    // The holder's place among the remembered; kNone for no agent, kUnlisted for one found
    // but not remembered.
    int FindIndex(const CQZUnit& unit)
    {
        if (unit._AgentID == NOID)
            return kNone;
        // Units of one holder tend to stand together in the list.
        if (_nLast < _Holders.size() && _Holders[_nLast].id == unit._AgentID)
            return static_cast<int>(_nLast);
        for (size_t i = 0; i < _Holders.size(); ++i)
            if (_Holders[i].id == unit._AgentID) {
                _nLast = i;
                return static_cast<int>(i);
            }
        CAIAgent* agent = ::HolderOf(unit);
        if (agent == nullptr)
            return kNone;
        if (_Holders.size() >= kRemembered)
            return kUnlisted;
        _Holders.push_back(Read(unit._AgentID, *agent));
        return static_cast<int>(_Holders.size() - 1);
    }
    int AreaIndex(const CQZOwnerArea& area)
    {
        for (size_t i = 0; i < _AreaList.size(); ++i)
            if (_AreaList[i] == &area)
                return static_cast<int>(i);
        _AreaList.push_back(&area);
        _WarZones.push_back(area.IsWarZone() ? 1 : 0);
        return static_cast<int>(_AreaList.size() - 1);
    }

    bool _bInUse = false;
    bool _bChecked = true;
    std::vector<Holder> _Holders;
    size_t _nLast = 0;
    const CList<CQZUnit*>* _pFacts = nullptr;
    uint64_t _nFactsStamp = 0;
    CQZCountryID _nFactsOwner = 0;
    std::vector<Fact> _Facts;
    std::vector<const CQZOwnerArea*> _AreaList;
    std::vector<unsigned char> _WarZones;
    std::vector<std::pair<const CQZOwnerArea*, std::vector<float>>> _AreaCosts;
};

void CAIScanMemoDeleter::operator()(CAIScanMemo* memo) const
{
    delete memo;
}

namespace {

using CScanMemo = CAIScanMemo;

// The memo of the distribution under way, shared by its requests.
CScanMemo* gDistributionMemo = nullptr;

// The king's own memo, or one of the scope's own while the king's is in use already.
class CDistributionScope {
public:
    explicit CDistributionScope(CAIScanMemoPtr& kept) : _pOuter(gDistributionMemo)
    {
        if (kept == nullptr)
            kept.reset(new CScanMemo);
        if (kept->InUse()) {
            _pOwn.reset(new CScanMemo);
            _pMemo = _pOwn.get();
        } else {
            _pMemo = kept.get();
        }
        _pMemo->Enter();
        gDistributionMemo = _pMemo;
    }
    ~CDistributionScope()
    {
        _pMemo->Leave();
        gDistributionMemo = _pOuter;
    }
    CDistributionScope(const CDistributionScope&) = delete;
    CDistributionScope& operator=(const CDistributionScope&) = delete;

private:
    CAIScanMemoPtr _pOwn;
    CScanMemo* _pMemo = nullptr;
    CScanMemo* _pOuter;
};

constexpr size_t kMaxCandidates = 100;
constexpr size_t kAhead = 6;

// The units a request may take, in the order met, with what each would cost.
struct CCandidates {
    float cost[kMaxCandidates];
    CQZUnit* unit[kMaxCandidates];
    size_t count = 0;

    bool Full() const { return count >= kMaxCandidates; }
    void Add(float value, CQZUnit* candidate)
    {
        cost[count] = value;
        unit[count] = candidate;
        ++count;
    }
    // Pairwise exchange: an entry moves behind a later one only when strictly dearer. One pass
    // settles the entry at `i` for good, so the entries are settled one at a time as they are
    // taken: a request filled by its first few is not made to sort the rest.
    void SettleCheapest(size_t i)
    {
        float least = cost[i];
        size_t j = i + 1;
        for (;;) {
            j = FindBelow(least, j);
            if (j >= count)
                return;
            std::swap(cost[i], cost[j]);
            std::swap(unit[i], unit[j]);
            least = cost[i];
            ++j;
        }
    }

private:
    // The first entry from `from` on strictly cheaper than the bound; count for none.
    size_t FindBelow(float bound, size_t from) const
    {
        size_t j = from;
#if defined(__SSE2__)
        const __m128 limit = _mm_set1_ps(bound);
        for (; j + 4 <= count; j += 4) {
            const int below = _mm_movemask_ps(_mm_cmplt_ps(_mm_loadu_ps(cost + j), limit));
            if (below != 0)
                return j + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(below)));
        }
#endif
        for (; j < count; ++j)
            if (cost[j] < bound)
                return j;
        return count;
    }
};

} // namespace

float CAIRequest::GetPriority() const
{
    return _pPlan == nullptr ? 0.0f : _pPlan->GetPriority();
}

void CAIRequest::SetCanceled()
{
    if (_pPlan != nullptr && _pPlan->RequestSlot(_nType) == this)
        _pPlan->RequestSlot(_nType) = nullptr;
    _pPlan = nullptr;
}

CAIRequest* CAIRequest::Construct(CAIPlan* plan, AIResourceType type)
{
    CAIRequest* request = nullptr;
    switch (type) {
    case kAIMoney:
        request = new CAIMoneyRequest(plan);
        break;
    case kAIManPower:
        request = new CAIManPowerRequest(plan);
        break;
    case kAIColonists:
        request = new CAIColonistRequest(plan);
        break;
    case kAIDiplomats:
        request = new CAIDiplomatRequest(plan);
        break;
    case kAIMerchants:
        request = new CAIMerchantRequest(plan);
        break;
    case kAIArmy:
        request = new CAIArmyRequest(plan, type);
        break;
    case kAIFleet:
        request = new CAIFleetRequest(plan, type);
        break;
    case kAIBarrack:
        request = new CAIBarrackRequest(plan, type);
        request->SetValue(1.0f);
        break;
    case kAIPort:
        request = new CAIPortRequest(plan, type);
        request->SetValue(1.0f);
        break;
    default:
        break;
    }
    return request;
}

namespace {

// How one pooled resource moves: the source's pool of it, the handing over, and the filing of
// a request for it.
struct CPooled {
    float (CAIAgent::*pool)();
    void (CAIAgent::*give)(CAIAgent&, float);
    void (CAIKing::*file)(CAIPlan&, float);
};

void CollectPooled(CAIValueRequest& request, CAIAgent& source, const CPooled& resource)
{
    const float pool = (source.*resource.pool)();
    const float take = request.GetValue() < pool ? request.GetValue() : pool;
    CAIPlan* plan = request.GetPlanPtr();
    if (!(take > 0.0f) || plan == nullptr)
        return;
    request.SetValue(request.GetValue() - take);
    (source.*resource.give)(*plan, take);
    // The donor asks to be made whole again.
    CAIPlan* donor = source.GetPlan();
    if (donor != nullptr && donor->IsRunning())
        (plan->GetAIKing().*resource.file)(*donor, take);
}

} // namespace

void CAIMoneyRequest::Collect(CAIAgent& source)
{
    CollectPooled(*this, source,
                  {&CAIAgent::GetMoney, &CAIAgent::GiveMoney, &CAIKing::RequestMoney});
}

void CAIManPowerRequest::Collect(CAIAgent& source)
{
    CollectPooled(*this, source,
                  {&CAIAgent::GetManPower, &CAIAgent::GiveManPower, &CAIKing::RequestManPower});
}

void CAIColonistRequest::Collect(CAIAgent& source)
{
    CollectPooled(*this, source,
                  {&CAIAgent::GetColonists, &CAIAgent::GiveColonists, &CAIKing::RequestColonists});
}

void CAIDiplomatRequest::Collect(CAIAgent& source)
{
    CollectPooled(*this, source,
                  {&CAIAgent::GetDiplomats, &CAIAgent::GiveDiplomats, &CAIKing::RequestDiplomats});
}

void CAIMerchantRequest::Collect(CAIAgent& source)
{
    CollectPooled(*this, source,
                  {&CAIAgent::GetMerchants, &CAIAgent::GiveMerchants, &CAIKing::RequestMerchants});
}

namespace {

// The source's province nearest to the request's, by the build requests' costs; null for none.
CProvince* BestBuildProvince(CProvince& wanted, CList<CProvince*>& list, CQZCountryID country,
                             bool port)
{
    const CQZOwnerArea* area = wanted._pOwnerArea;
    CProvince* best = nullptr;
    float bestCost = 0.0f;
    for (CProvince* candidate : list) {
        const bool hostile = candidate->HasEnemyUnits(country);
        if (port && hostile)
            continue;
        float cost = SquaredDistance(wanted, *candidate);
        if (!port && hostile)
            cost += 250000.0f;
        if (candidate->_pOwnerArea != area) {
            if (port) {
                if (area != nullptr)
                    cost += 1000000.0f;
            } else if (area == nullptr || area->IsAdjacent(candidate->_pOwnerArea)) {
                cost += 40000.0f;
            } else {
                cost += 4000000.0f;
            }
        }
        if (best == nullptr || cost < bestCost) {
            best = candidate;
            bestCost = cost;
        }
    }
    return best;
}

CProvince* MilitaryTarget(CAIPlan& plan)
{
    CAIMilitaryPlan* military = plan.GetMilitaryPlan();
    return military == nullptr ? nullptr : military->GetTargetProvince();
}

} // namespace

void CAIBarrackRequest::Collect(CAIAgent& source)
{
    CList<CProvince*>* list = source.GetBarrackList();
    if (_pProvince == nullptr || _pPlan == nullptr || list == nullptr || list->IsEmpty())
        return;
    CProvince* best = BestBuildProvince(*_pProvince, *list, source.GetCountryID(), false);
    if (best == nullptr)
        return;
    CAIPlan& plan = *_pPlan;
    SetFullfilled();
    source.GiveBarrack(plan, *best);
    CAIPlan* donor = source.GetPlan();
    if (donor != nullptr && donor->IsRunning())
        if (CProvince* target = MilitaryTarget(*donor))
            plan.GetAIKing().RequestBarrack(*donor, *target);
}

void CAIPortRequest::Collect(CAIAgent& source)
{
    CList<CProvince*>* list = source.GetPortList();
    if (_pProvince == nullptr || _pPlan == nullptr || list == nullptr || list->IsEmpty())
        return;
    CProvince* best = BestBuildProvince(*_pProvince, *list, source.GetCountryID(), true);
    if (best == nullptr)
        return;
    CAIPlan& plan = *_pPlan;
    SetFullfilled();
    source.GivePort(plan, *best);
    CAIPlan* donor = source.GetPlan();
    if (donor != nullptr && donor->IsRunning())
        if (CProvince* target = MilitaryTarget(*donor))
            plan.GetAIKing().RequestPort(*donor, *target);
}

void CAIArmyRequest::CollectUnits(CAIKing& king)
{
    if (_pPlan == nullptr)
        return;
    if (!_pPlan->IsRunning()) {
        SetCanceled();
        return;
    }
    CAIPlan& plan = *_pPlan;
    CQZAI& country = king.GetCountry();
    if (country._UnitList.IsEmpty() || _pProvince == nullptr)
        return;
    const float threshold = GetPriority() - 1.0f;
    const CQZOwnerArea* wantedArea = _pProvince->_pOwnerArea;
    const CQZCountryID owner = country.GetNumber();
    CCandidates candidates;
    CScanMemo local;
    CScanMemo& memo = gDistributionMemo != nullptr ? *gDistributionMemo : local;
    memo.Open(country._UnitList, owner);
    // Every test is a plain question; only the attaching of a unit without an agent changes
    // anything, and it comes first as ever. What depends on the holder or the area alone is
    // asked once per request, for each holder and area met.
    CScanMemo::Fact* const first = memo.Facts(country._UnitList, owner);
    const size_t total = memo.FactCount();
    // Per holder, what taking its unit adds to the cost: 0 for a holder that is no plan,
    // 10000 for a plan; or not yet asked, or passed over.
    constexpr float kUnasked = -1.0f;
    constexpr float kPassed = -2.0f;
    std::array<float, CScanMemo::kRemembered> held;
    held.fill(kUnasked);
    const auto askHolder = [&](int index) -> float {
        const CScanMemo::Holder& holder = memo.HolderAt(index);
        const bool skip = holder.agent == &plan || holder.transport ||
                          (holder.military && holder.plan->GetPriority() > threshold);
        return skip ? kPassed : holder.plan != nullptr ? 10000.0f : 0.0f;
    };
    // War zones are left out by the facts; the other areas cost by their distance.
    const float* areaCosts = memo.AreaCosts(wantedArea);
    size_t knownAreas = memo.AreaCount();
    // A plan that has rejected nothing rejects no unit, whatever the units' own lists say.
    const bool mayReject = !plan.GetRootPlan().GetRejectedUnits().IsEmpty();
    const float wantedX = static_cast<float>(_pProvince->_UnitPoint.x);
    const float wantedY = static_cast<float>(_pProvince->_UnitPoint.y);
    // Nothing the walk calls adds or removes facts. A walk for each answer of whether the plan
    // rejects units, so that the common one asks nothing.
    const auto walk = [&](auto rejecting) -> size_t {
        size_t found = 0;
        for (size_t u = 0; u < total; ++u) {
            // The units lie apart in memory; the walk waits on each one otherwise. The facts go on
            // past the last.
            __builtin_prefetch(&first[u + kAhead].unit->_nChanges);
            CScanMemo::Fact& fact = first[u];
            CQZUnit* unit = fact.unit;
            if (!fact.Holds(*unit)) [[unlikely]] {
                memo.Refresh(fact);
                if (memo.AreaCount() != knownAreas) {
                    areaCosts = memo.AreaCosts(wantedArea);
                    knownAreas = memo.AreaCount();
                }
            }
            assert(fact.Matches(*unit));
            const int state = fact.state;
            float extra;
            if (state >= 0) [[likely]] {
                extra = held[static_cast<size_t>(state)];
                if (extra < 0.0f) {
                    if (extra == kPassed)
                        continue;
                    extra = askHolder(state);
                    held[static_cast<size_t>(state)] = extra;
                    if (extra < 0.0f)
                        continue;
                }
            } else if (state == CScanMemo::kSkip) {
                continue;
            } else if (state == CScanMemo::kNone) {
                unit->_AgentID = king.GetID();
                unit->MarkChanged();
                continue;
            } else {
                const CScanMemo::Holder holder = memo.Find(*unit);
                if (holder.agent == &plan || holder.transport ||
                    (holder.military && holder.plan->GetPriority() > threshold))
                    continue;
                extra = holder.plan != nullptr ? 10000.0f : 0.0f;
            }
            if constexpr (decltype(rejecting)::value)
                if (plan.HasRejectedUnit(*unit))
                    continue;
            const float dx = wantedX - fact.x;
            const float dy = wantedY - fact.y;
            float cost = dx * dx + dy * dy;
            cost += areaCosts[fact.areaSlot];
            cost += extra;
            candidates.cost[found] = cost;
            candidates.unit[found] = unit;
            if (++found == kMaxCandidates)
                break;
        }
        return found;
    };
    const size_t found = mayReject ? walk(std::true_type{}) : walk(std::false_type{});
    candidates.count = found;
    for (size_t i = 0; i < candidates.count; ++i) {
        if (IsFullfilled() || IsCanceled())
            break;
        candidates.SettleCheapest(i);
        CQZUnit* candidate = candidates.unit[i];
        if (candidate->_bDeleting)
            continue;
        if (!plan.IsRunning()) {
            SetCanceled();
            return;
        }
        auto& army = static_cast<CQZLandUnit&>(*candidate);
        const int size = army.GetUnitSize();
        if (plan.AssignArmy(army)) {
            SetValue(GetValue() - static_cast<float>(size));
            if (GetValue() < 0.5f)
                SetFullfilled();
        }
    }
}

void CAIFleetRequest::CollectUnits(CAIKing& king)
{
    if (_pPlan == nullptr)
        return;
    if (!_pPlan->IsRunning()) {
        SetCanceled();
        return;
    }
    CAIPlan& plan = *_pPlan;
    CQZAI& country = king.GetCountry();
    if (country._UnitList.IsEmpty() || _pProvince == nullptr)
        return;
    const float threshold = GetPriority() - 1.0f;
    CCandidates candidates;
    CScanMemo local;
    CScanMemo& memo = gDistributionMemo != nullptr ? *gDistributionMemo : local;
    memo.Open(country._UnitList, country.GetNumber());
    for (CQZUnit* unit : country._UnitList) {
        if (candidates.Full())
            break;
        const CScanMemo::Holder known = memo.Find(*unit);
        CAIAgent* holder = known.agent;
        if (holder == nullptr) {
            unit->_AgentID = king.GetID();
            unit->MarkChanged();
            if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit);
                fleet != nullptr && !king.GetFleetList()->Contains(fleet))
                king.GetFleetList()->Append(fleet);
            continue;
        }
        auto* fleet = dynamic_cast<CQZNavalUnit*>(unit);
        if (holder == &plan || unit->_nOwner != country.GetNumber() || fleet == nullptr)
            continue;
        CProvince* at = unit->GetProvince();
        if (at == nullptr || !unit->CanMove() || unit->_bRetreating || unit->InCombat())
            continue;
        if (known.military && known.plan->GetPriority() > threshold)
            continue;
        if (plan.HasRejectedUnit(*unit) || fleet->HasTroopsOn())
            continue;
        if (_nTransportWanted > 0 && !(fleet->GetTPC() > 0.0f))
            continue;
        if (fleet->GetAttritionValue() >= 0.9f)
            continue;
        candidates.Add(SquaredDistance(*_pProvince, *at), unit);
    }
    for (size_t i = 0; i < candidates.count; ++i) {
        if (IsFullfilled() || IsCanceled())
            break;
        candidates.SettleCheapest(i);
        CQZUnit* candidate = candidates.unit[i];
        if (candidate->_bDeleting)
            continue;
        if (!plan.IsRunning()) {
            SetCanceled();
            return;
        }
        auto& fleet = static_cast<CQZNavalUnit&>(*candidate);
        CQZUnitList* fleets = plan.GetFleetList();
        const int before = fleets == nullptr ? 0 : fleets->GetPower();
        const int capacity = static_cast<int>(fleet.GetTPC());
        if (plan.AssignFleet(fleet)) {
            const int after = fleets == nullptr ? before : fleets->GetPower();
            SetValue(GetValue() - static_cast<float>(after - before));
            if (GetValue() < 0.9f)
                SetValue(0.0f);
            _nTransportWanted = _nTransportWanted > capacity ? _nTransportWanted - capacity : 0;
        }
    }
}

// --- the king's side ---

void CAIKing::RequestMoney(CAIPlan& plan, float amount)
{
    const bool tick = !(amount > _vMoney && _Owners[kAIMoney].IsEmpty());
    AddValueRequest(plan, kAIMoney, amount, tick);
}

void CAIKing::RequestManPower(CAIPlan& plan, float amount)
{
    AddValueRequest(plan, kAIManPower, amount, amount <= _vManPower);
}

void CAIKing::RequestColonists(CAIPlan& plan, float amount)
{
    AddValueRequest(plan, kAIColonists, amount, amount <= _vColonists);
}

void CAIKing::RequestDiplomats(CAIPlan& plan, float amount)
{
    AddValueRequest(plan, kAIDiplomats, amount, amount <= _vDiplomats);
}

void CAIKing::RequestMerchants(CAIPlan& plan, float amount)
{
    AddValueRequest(plan, kAIMerchants, amount, amount <= _vMerchants);
}

void CAIKing::RequestArmy(CAIPlan& plan, float divisions, CProvince& province, CQZLeaderType leader)
{
    if (!plan.IsRunning())
        return;
    if (CAIRequest* existing = plan.RequestSlot(kAIArmy)) {
        existing->SetValue(existing->GetValue() + divisions);
        return;
    }
    auto* request = static_cast<CAIArmyRequest*>(CAIRequest::Construct(&plan, kAIArmy));
    request->SetValue(divisions);
    request->_pProvince = &province;
    request->_nLeaderType = static_cast<int32_t>(leader);
    plan.RequestSlot(kAIArmy) = request;
    AddRequest(kAIArmy, request, true);
}

void CAIKing::RequestFleet(CAIPlan& plan, float power, int transport, CProvince& province,
                           CQZLeaderType leader)
{
    if (!plan.IsRunning())
        return;
    if (auto* existing = static_cast<CAIFleetRequest*>(plan.RequestSlot(kAIFleet))) {
        existing->SetValue(existing->GetValue() + power);
        existing->_nTransportWanted += transport;
        return;
    }
    auto* request = static_cast<CAIFleetRequest*>(CAIRequest::Construct(&plan, kAIFleet));
    request->SetValue(power);
    request->_nTransportWanted = transport;
    request->_pProvince = &province;
    request->_nLeaderType = static_cast<int32_t>(leader);
    plan.RequestSlot(kAIFleet) = request;
    AddRequest(kAIFleet, request, true);
}

void CAIKing::RequestBarrack(CAIPlan& plan, CProvince& province)
{
    if (plan.IsRunning())
        AddBuildRequest(plan, kAIBarrack, province, true);
}

void CAIKing::RequestPort(CAIPlan& plan, CProvince& province)
{
    AddBuildRequest(plan, kAIPort, province, true);
}

void CAIKing::CancelMyRequests(CAIPlan& plan)
{
    if (!IsRunning())
        return;
    for (int i = 0; i < kAIResourceCount; ++i) {
        const auto type = static_cast<AIResourceType>(i);
        RemoveResourceOwner(type, plan);
        if (CAIRequest* request = plan.RequestSlot(type)) {
            request->SetFullfilled();
            request->SetCanceled();
        }
    }
}

void CAIKing::AddValueRequest(CAIPlan& plan, AIResourceType type, float amount, bool tick)
{
    CAIRequest* request = plan.RequestSlot(type);
    if (request == nullptr) {
        request = CAIRequest::Construct(&plan, type);
        if (request == nullptr)
            return;
        plan.RequestSlot(type) = request;
        AddRequest(type, request, tick);
    }
    request->SetValue(request->GetValue() + amount);
}

void CAIKing::AddBuildRequest(CAIPlan& plan, AIResourceType type, CProvince& province, bool tick)
{
    CAIRequest* request = plan.RequestSlot(type);
    if (request == nullptr) {
        request = CAIRequest::Construct(&plan, type);
        if (request == nullptr)
            return;
        plan.RequestSlot(type) = request;
        AddRequest(type, request, tick);
    }
    request->SetValue(request->GetValue() + 1.0f);
    static_cast<CAIBuildRequest*>(request)->_pProvince = &province;
}

void CAIKing::AddRequest(AIResourceType type, CAIRequest* request, bool tick)
{
    CAIRequestList& queue = _Requests[type];
    const float priority = request->GetPriority();
    auto position = queue.begin();
    while (position != queue.end() &&
           ((*position)->IsCanceled() || !((*position)->GetPriority() < priority)))
        ++position;
    if (position == queue.end())
        queue.Append(request);
    else
        queue.InsertBefore(request, position);
    if (tick)
        TickResource(type);
}

void CAIKing::TickResource(AIResourceType type)
{
    if (_bTickPending[type])
        return;
    _bTickPending[type] = true;
    CDate when = *CQZGame::GetCurrentDate();
    when.AddDays(1);
    ScheduleLocalEvent(new CQZTickResourceEvent(GetID(), type), when);
}

void CAIKing::AddResourceOwner(AIResourceType type, CAIPlan& plan)
{
    CList<CAIPlan*>& owners = _Owners[type];
    if (owners.Contains(&plan))
        return;
    const float priority = plan.GetPriority();
    auto position = owners.begin();
    while (position != owners.end() &&
           (*position == nullptr || !((*position)->GetPriority() > priority)))
        ++position;
    if (position == owners.end())
        owners.Append(&plan);
    else
        owners.InsertBefore(&plan, position);
}

void CAIKing::RemoveResourceOwner(AIResourceType type, CAIPlan& plan)
{
    CList<CAIPlan*>& owners = _Owners[type];
    if (!_bDistributing) {
        owners.Remove(&plan);
        return;
    }
    // A null entry keeps the walk under way in step; it goes when the walk ends.
    if (auto it = owners.Find(&plan)) {
        owners.InsertBefore(static_cast<CAIPlan*>(nullptr), it);
        owners.Remove(it);
    }
}

void CAIKing::HandleRequest(AIResourceType type)
{
    _bTickPending[type] = false;
    const CDistributionScope scope(_pScanMemo);
    CAIRequestList& queue = _Requests[type];
    // A copy: serving a request may file new ones.
    const std::vector<CAIRequest*> requests = Copy(queue);
    for (CAIRequest* request : requests) {
        if (request->IsFullfilled() || request->IsCanceled())
            continue;
        if (request->IsUnitRequest()) {
            request->CollectUnits(*this);
            continue;
        }
        request->Collect(*this);
        if (request->IsFullfilled() || request->IsCanceled())
            continue;
        _bDistributing = true;
        CList<CAIPlan*>& owners = _Owners[type];
        const std::vector<CAIPlan*> holders = Copy(owners);
        for (CAIPlan* owner : holders) {
            if (request->IsFullfilled() || request->IsCanceled())
                break;
            if (owner == nullptr || !owners.Contains(owner))
                continue;
            if (owner->GetPriority() + 0.1f >= request->GetPriority())
                break;
            request->Collect(*owner);
        }
        while (owners.Remove(static_cast<CAIPlan*>(nullptr))) {}
        _bDistributing = false;
    }
    std::vector<CAIRequest*> done;
    for (CAIRequest* request : queue)
        if (request->IsCanceled() || request->IsFullfilled())
            done.push_back(request);
    for (CAIRequest* request : done) {
        queue.Remove(request);
        request->SetCanceled();
        delete request;
    }
    if (type == kAIArmy)
        HandleArmyOverflow();
    else if (type == kAIFleet)
        HandleFleetOverflow();
}
