/*
 * Finds routes between provinces for armies, fleets and armies carried by sea, and turns them into
 * days of travel. Find runs the search and asks virtual methods which steps are allowed and what
 * they cost, so the derived paths change the rules without touching the loop. The shared heap
 * orders the open provinces by estimate, while costs, predecessors and flags lie in the province
 * records themselves. A province must therefore be registered with Touch when a search first
 * writes to it, so that CleanUp can reset it before the next search.
 */
#include "military/path.h"

#include "country/country.h"
#include "military/country_relations.h"
#include "military/unit.h"
#include "world/province.h"
#include "world/terrain.h"

#include <cmath>

CQZPathHeap CQZPath::_Heap;

namespace {

constexpr int kWorldWidth = 29952;
constexpr int kHalfWorldWidth = 14976;
// An estimate above this marks a province the search has reached.
constexpr float kReached = 0.0001f;

// The neighbour tables hold only numbers 1 to 2863 (checked when they are read).
CProvince* Neighbour(const Adjacent& adjacency)
{
    const int number = adjacency.province;
    return number > 0 && number < kProvinceCount && CProvince::_pRecords != nullptr
               ? &CProvince::_pRecords[number]
               : nullptr;
}

bool IsSea(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

CQZCountryID OwnerOf(const CQZUnit* unit)
{
    return unit != nullptr ? unit->_nOwner : 0;
}

// Without a unit there is nobody whose access could be refused, so every province may be entered.
bool MayEnter(CQZUnit* unit, CProvince& province)
{
    return unit == nullptr || unit->HaveAccess(province);
}

bool IsEnemyController(const CQZUnit* unit, const CProvince& province)
{
    return IsEnemyCountry(OwnerOf(unit), province.GetController());
}

bool HoldsEnemies(const CQZUnit* unit, const CProvince& province)
{
    return unit != nullptr && province.HasEnemyUnits(OwnerOf(unit));
}

// The sea province the harbour opens on, 0 without a harbour.
int HarbourSea(const CProvince& province)
{
    return province._pPort ? province._pPort->_nSeaProvince : 0;
}

bool IsLandWithoutHarbour(const CProvince& province)
{
    return province.IsLand() && HarbourSea(province) == 0;
}

bool PortOpensOn(const CProvince& port, const CProvince& sea)
{
    return port.HasPort() && HarbourSea(port) == sea.GetNumber();
}

// The horizontal difference b - a, the short way around the world.
double WrappedDx(int a, int b)
{
    // With a = 100 and b = 29900 the difference is 29800, more than half the width, so it becomes
    // -152.
    double dx = static_cast<double>(b) - a;
    if (dx > kHalfWorldWidth)
        dx -= kWorldWidth;
    else if (dx <= -(kHalfWorldWidth + 1))
        dx += kWorldWidth;
    return dx;
}

double MapDistance(const CProvince& a, const CProvince& b)
{
    const double dx = WrappedDx(a._UnitPoint.x, b._UnitPoint.x);
    const double dy = static_cast<double>(b._UnitPoint.y) - a._UnitPoint.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The country's distance between two provinces.
double CountryDistance(const CProvince& a, const CProvince& b)
{
    return MapDistance(a, b) / 100.0;
}

bool ClaimantExists(const CProvince& province)
{
    const CQZCountryID claimant = province.GetClaimant();
    return claimant > 0 && claimant < kCountryCount && CQZCountry::_pCountry[claimant] != nullptr;
}

// Whole days; a speed of 0 or less gives a long wait instead of an undefined conversion.
int Days(double cost, double divisor)
{
    constexpr double kLongest = 1000000.0;
    double days = divisor > 0 ? cost / divisor : kLongest;
    // The negated test also sends NaN to the cap, since NaN fails every comparison. The cast drops
    // the fraction: a cost of 10 at speed 3 gives 3 days.
    if (!(days < kLongest))
        days = kLongest;
    return static_cast<int>(days);
}

const Adjacent* SearchedAdjacency(const CProvince& from, const CProvince& to)
{
    for (int i = 0; i < from._nNeighborCount; ++i) {
        if (from._pNeighbors[i].province == to.GetNumber())
            return &from._pNeighbors[i];
    }
    return nullptr;
}

// No enemy fleet that could stop the crossing lies in the crossed province: one not
// retreating, with a division, and more divisions than transports.
bool CrossingOpen(const CQZUnit& unit, const Adjacent& adjacency)
{
    // An adjacency that names no existing province has nowhere for a fleet to lie, so the crossing
    // counts as open.
    const CProvince* crossed = CProvince::GetProvince(adjacency.crossed);
    if (crossed == nullptr)
        return true;
    for (CQZUnit* other : crossed->_Units) {
        auto* fleet = dynamic_cast<CQZNavalUnit*>(other);
        if (fleet == nullptr || fleet->_bRetreating ||
            !IsEnemyCountry(unit._nOwner, fleet->_nOwner))
            continue;
        const int size = fleet->GetUnitSize();
        if (size >= 1 && size > fleet->GetTransportUnitSize())
            return false;
    }
    return true;
}

// An estimate of zero is what marks a province as not yet reached. A value left over from one
// search would make the next one compare against a stale cost.
void ResetSearchFields(CProvince& province)
{
    province._pPathPrev = nullptr;
    province._vPathCost = 0;
    province._vPathEstimate = 0;
    province._nPathOpen = 0;
    province._nPathAtSea = 0;
}

} // namespace

// The entries have one slot more than there are provinces because the heap counts from 1. That
// leaves position 0 free to mean "not in the heap", which is also what the zeroed array starts
// with.
CQZPathHeap::CQZPathHeap()
    : CHeap<CProvince*>(0), entries_(std::make_unique<Entry[]>(kProvinceCount + 1)),
      position_(std::make_unique<int[]>(kProvinceCount)),
      touched_(std::make_unique<CProvince*[]>(kProvinceCount))
{
}

inline bool CQZPathHeap::Before(const CProvince* a, const CProvince* b)
{
    return b->_vPathEstimate > a->_vPathEstimate;
}

bool CQZPathHeap::HasPriority(CProvince* a, CProvince* b)
{
    return Before(a, b);
}

// Every move of an entry goes through here, so that position_ stays in step with entries_; Refresh
// relies on it to find a province without a scan.
inline void CQZPathHeap::Place(int at, const Entry& entry)
{
    entries_[at] = entry;
    position_[entry.number] = at;
}

// The moves of CHeap::PushBy and PopBy, step for step: an entry rises only past parents after
// it and sinks past children not after it, the left child on a tie.
inline void CQZPathHeap::SiftUp(int at, const Entry& entry)
{
    // The entry is held aside while later parents move down into the gap, and is written once at
    // the end. From position 5 the parents are 2 and then 1.
    while (at > 1) {
        const int parent = at / 2;
        if (!Before(entry, entries_[parent]))
            break;
        Place(at, entries_[parent]);
        at = parent;
    }
    Place(at, entry);
}

inline void CQZPathHeap::SiftDown(int at, const Entry& entry)
{
    // Positions above count_ / 2 have no children. With 5 entries, position 2 has the children 4
    // and 5, and position 3 is already a leaf.
    while (at <= count_ / 2) {
        int child = 2 * at;
        // The right child is read only when it exists; at child == count_ the left one is the last
        // entry.
        if (child < count_ && Before(entries_[child + 1], entries_[child]))
            ++child;
        // An equal child still moves up, whereas SiftUp stops at an equal parent. This decides
        // which of several equal provinces leaves first, and so can decide between equally good
        // routes.
        if (Before(entry, entries_[child]))
            break;
        Place(at, entries_[child]);
        at = child;
    }
    Place(at, entry);
}

bool CQZPathHeap::Push(CProvince* value)
{
    // The province number is also the index into position_, so a number outside the table is
    // refused before anything is written.
    if (count_ >= kProvinceCount || value->GetNumber() < 0 || value->GetNumber() >= kProvinceCount)
        return false;
    SiftUp(++count_, Entry{value->_vPathEstimate, value->GetNumber(), value});
    return true;
}

CProvince* CQZPathHeap::Pop()
{
    if (count_ == 0)
        return nullptr;
    CProvince* top = entries_[1].province;
    // Cleared before the sift, so that a later Refresh ignores the removed province. If it was the
    // only entry, nothing is sifted and the 0 stands.
    position_[entries_[1].number] = 0;
    const Entry last = entries_[count_];
    --count_;
    if (count_ > 0)
        SiftDown(1, last);
    return top;
}

void CQZPathHeap::Refresh(const CProvince* province)
{
    const int number = province->GetNumber();
    if (number < 0 || number >= kProvinceCount)
        return;
    const int at = position_[number];
    if (at <= 0 || at > count_)
        return;
    // A copy is needed: the sifts overwrite entries_[at] while they still compare against the
    // moving entry.
    Entry entry = entries_[at];
    const float was = entry.estimate;
    entry.estimate = province->_vPathEstimate;
    // Left where it stands, an entry that fell could wait behind a dearer goal.
    if (entry.estimate < was)
        SiftUp(at, entry);
    else if (was < entry.estimate)
        SiftDown(at, entry);
}

void CQZPathHeap::Touch(CProvince* province)
{
    if (touchedCount_ < kProvinceCount)
        touched_[touchedCount_++] = province;
    else
        overflow_ = true;
}

void CQZPathHeap::CleanUp()
{
    // A search that reaches its goal leaves open provinces behind. Their positions are cleared
    // while count_ still tells how many there are.
    for (int i = 1; i <= count_; ++i)
        position_[entries_[i].number] = 0;
    count_ = 0;
    for (int i = 0; i < touchedCount_; ++i)
        ResetSearchFields(*touched_[i]);
    touchedCount_ = 0;
    if (overflow_) {
        for (int number = 0; number < kProvinceCount; ++number) {
            if (CProvince* province = CProvince::GetProvince(number))
                ResetSearchFields(*province);
        }
        overflow_ = false;
    }
}

// An A* search: the province with the lowest cost so far plus estimated rest is popped, and its
// neighbours are offered the way through it. The search ends when the goal is popped, not when it
// is first seen, so a cheaper way to it found in between still counts.
bool CQZPath::Find(CQZUnit* unit, CProvince& start, CProvince& goal)
{
    // The old path goes first, so a refused request also leaves an empty list.
    RemoveAll();
    if (!IsValidArgument(unit, start, goal))
        return false;
    _Heap.Touch(&start);
    start._pPathPrev = nullptr;
    NewHead(start);
    start._vPathCost = 0;
    start._vPathEstimate = EstimateDistCost(unit, start, goal);
    _Heap.Push(&start);
    start._nPathOpen = 1;
    while (!_Heap.IsEmpty()) {
        CProvince& cur = *_Heap.Pop();
        cur._nPathOpen = 0;
        if (IsTargetReached(unit, goal, cur)) {
            // Bounded: a chain can be no longer than the map.
            int steps = 0;
            // The predecessors lead from the goal back to the start, which is itself left out.
            for (CProvince* p = &cur; p != nullptr && p != &start && steps < kProvinceCount;
                 p = p->_pPathPrev, ++steps)
                Insert(*p);
            // The fields may be cleared only now, because CleanUp erases the _pPathPrev links the
            // loop above has followed.
            _Heap.CleanUp();
            return true;
        }
        for (int i = 0; i < cur._nNeighborCount; ++i) {
            const Adjacent& adjacency = cur._pNeighbors[i];
            CProvince* next = Neighbour(adjacency);
            if (next == nullptr || !IsValidTarget(unit, goal, cur, *next, adjacency))
                continue;
            const float cost = cur._vPathCost + CalcCost(unit, cur, *next, adjacency);
            if (next->_vPathEstimate > kReached) {
                // A province already reached changes only for a strictly lower cost: at 40, a new
                // way of 40 is dropped and one of 35 replaces it.
                if (!(next->_vPathCost > cost))
                    continue;
            } else {
                _Heap.Touch(next);
            }
            next->_pPathPrev = &cur;
            // The order matters: NewHead may read the predecessor just set, and the estimate below
            // may read the flag that NewHead sets.
            NewHead(*next);
            next->_vPathCost = cost;
            next->_vPathEstimate = cost + EstimateDistCost(unit, *next, goal);
            // A province popped earlier can return here with a lower cost. It is pushed again, so
            // that its neighbours are offered the cheaper way too.
            if (next->_nPathOpen == 0) {
                _Heap.Push(next);
                next->_nPathOpen = 1;
            } else {
                _Heap.Refresh(next);
            }
        }
    }
    _Heap.CleanUp();
    return false;
}

bool CQZPath::IsValidArgument(CQZUnit*, CProvince& start, CProvince& goal)
{
    // Province number 0 is not accepted as an end of a path, and neither is a goal equal to the
    // start.
    return start.GetNumber() != goal.GetNumber() && start.GetNumber() != 0 && goal.GetNumber() != 0;
}

bool CQZPath::IsValidTarget(CQZUnit* unit, CProvince&, CProvince& cur, CProvince& next,
                            const Adjacent& adjacency)
{
    // Going straight back to the predecessor cannot make a route cheaper, so the step is dropped
    // before the fleet check.
    if (&next == cur._pPathPrev || next.GetNumber() == 0)
        return false;
    return adjacency.crossing != 1 || unit == nullptr || CrossingOpen(*unit, adjacency);
}

bool CQZPath::IsTargetReached(CQZUnit*, CProvince& goal, CProvince& province)
{
    return province.GetNumber() == goal.GetNumber();
}

double CQZPath::TerrainCost(const CQZUnit& unit, const CProvince& to, const Adjacent& adjacency)
{
    // If the two terrain costs add up to 2, the step costs 30. For an army on land a crossing
    // raises that to 37.5, and a railroad of level 2 then halves it to 18.75.
    double cost = 15.0 * (CTerrain::TopologyMoveCost[to._nTopology] +
                          CTerrain::VegetationMoveCost[to._nVegetation]);
    if (to.IsLand() && unit.isLandUnit()) {
        if (adjacency.crossing == 1)
            cost *= 1.25;
        cost /= 1.0 + 0.5 * to._nRailroadLevel;
    }
    return cost < 1.0 ? 1.0 : cost;
}

float CQZPath::CalcCost(CQZUnit* unit, CProvince&, CProvince& to, const Adjacent& adjacency)
{
    // Without a unit each step counts the same; CQZSeaPath multiplies this 1 by the distance.
    if (unit == nullptr)
        return 1.0f;
    return static_cast<float>(TerrainCost(*unit, to, adjacency));
}

float CQZPath::EstimateDistCost(CQZUnit*, CProvince& province, CProvince& goal)
{
    // The weight follows the province being judged, not the goal: 1000 points away, a land
    // province is estimated at 12 and any other at 2.
    const float weight = province.IsLand() ? LANDPATH_PROV_WEIGHT : NAVALPATH_PROV_WEIGHT;
    return static_cast<float>(MapDistance(province, goal)) * weight;
}

void CQZPath::NewHead(CProvince&) {}

int CQZPath::CalcMovementTime(CQZUnit& unit, CProvince& from, CProvince& to,
                              const Adjacent& adjacency)
{
    const bool landAndSea = (IsSea(from) && to.IsLand()) || (from.IsLand() && IsSea(to));
    // A fleet entering or leaving land pays a fixed 10 whatever the terrain: at speed 4 that is 2
    // days.
    if (unit.isNavalUnit() && landAndSea)
        return Days(10.0, unit.GetMovementSpeed(to));
    double cost = TerrainCost(unit, to, adjacency);
    double divisor;
    const CQZCountryID owner = unit._nOwner;
    // An army passing between land and sea divides by a fixed 4 instead of its own speed. A cost
    // of 30 takes 7 days, or 3 when a friendly port halves it.
    if (unit.isLandUnit() && landAndSea) {
        if (from.GetController() != 0 || ClaimantExists(from)) {
            // The port left behind is judged first. The port ahead counts only if the first
            // province has no port under a controller, so the cost is halved at most once.
            if (from.HasPort() && from.GetController() != 0) {
                if (IsFriendCountry(owner, from.GetController()))
                    cost /= 2;
            } else if (to.HasPort() && to.GetController() != 0) {
                if (IsFriendCountry(owner, to.GetController()))
                    cost /= 2;
            }
        }
        // Each unit of size adds a tenth against an enemy controller, so a size of 10 doubles the
        // cost.
        if (IsEnemyCountry(owner, to.GetController()))
            cost *= 1.0 + 0.1 * unit.GetUnitSize();
        divisor = 4;
    } else {
        divisor = unit.GetMovementSpeed(to);
    }
    // Stepping from the lake area onto enemy land triples the cost, on top of the surcharge for
    // size if that applied.
    if (unit.isLandUnit() && from._nArea == kLakeArea && to.IsLand() &&
        IsEnemyCountry(owner, to.GetController()))
        cost *= 3;
    return Days(cost, divisor);
}

int CQZPath::CalcMovementTime(CQZUnit& unit, CProvince& from, CProvince& to)
{
    // Neighbours are answered from their adjacency without a search, so the list on this object
    // stays as it was.
    if (const Adjacent* adjacency = SearchedAdjacency(from, to))
        return CalcMovementTime(unit, from, to, *adjacency);
    if (!Find(&unit, from, to))
        return 1;
    int days = 0;
    // The list omits the start, so the first pair must begin with it. Days are cut to whole
    // numbers at each step: two steps of 2.5 days add up to 4.
    CProvince* previous = &from;
    for (CProvince& step : *this) {
        if (const Adjacent* adjacency = SearchedAdjacency(*previous, step))
            days += CalcMovementTime(unit, *previous, step, *adjacency);
        previous = &step;
    }
    return days;
}

// --- armies ---

bool CQZLandPath::IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal)
{
    // A goal with _bShore set passes without an access check; any other must be land the unit may
    // enter.
    return CQZPath::IsValidArgument(unit, start, goal) &&
           (goal._bShore || (goal.IsLand() && MayEnter(unit, goal)));
}

bool CQZLandPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                                const Adjacent& adjacency)
{
    // The goal is exempt from the land and access tests because IsValidArgument has already judged
    // it. An army can thus end in a province it could not pass through.
    return CQZPath::IsValidTarget(unit, goal, cur, next, adjacency) &&
           (&next == &goal || (next.IsLand() && MayEnter(unit, next)));
}

float CQZLandPath::CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                            const Adjacent& adjacency)
{
    const float cost = CQZPath::CalcCost(unit, from, to, adjacency);
    // The flat 3 makes enemy-held provinces less attractive without closing them, so a detour pays
    // only when it costs less than that.
    return HoldsEnemies(unit, to) ? cost + 3.0f : cost;
}

bool CQZLandPath::HasAttritionProvinces(const CQZCountry* country)
{
    // This reads the path left by the last Find; after a failed search the list is empty and the
    // answer is false.
    for (CProvince& province : *this) {
        if (province.IsAttritionProv(country))
            return true;
    }
    return false;
}

bool CQZSafeLandPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                                    const Adjacent& adjacency)
{
    // Enemies in the goal do not rule it out, so such an army can still be sent against them.
    return CQZLandPath::IsValidTarget(unit, goal, cur, next, adjacency) &&
           (&next == &goal || !HoldsEnemies(unit, next));
}

// --- fleets ---

bool CQZNavalPath::IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal)
{
    return CQZPath::IsValidArgument(unit, start, goal) && MayEnter(unit, goal);
}

bool CQZNavalPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                                 const Adjacent& adjacency)
{
    if (!CQZPath::IsValidTarget(unit, goal, cur, next, adjacency))
        return false;
    // Two provinces with ports may be neighbours over land, which is no way for a fleet.
    if (cur.HasPort() && next.HasPort())
        return false;
    if (!MayEnter(unit, next))
        return false;
    // A fleet moves from sea to sea, or between a port and the one sea province its harbour opens
    // on. It therefore cannot use a port between two seas as a short cut.
    return (IsSea(cur) && IsSea(next)) || PortOpensOn(cur, next) || PortOpensOn(next, cur);
}

bool CQZSafeNavalPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur,
                                     CProvince& next, const Adjacent& adjacency)
{
    return CQZNavalPath::IsValidTarget(unit, goal, cur, next, adjacency) &&
           (&next == &goal || !HoldsEnemies(unit, next));
}

// --- sea distances ---

bool CQZSeaPath::IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal)
{
    return CQZPath::IsValidArgument(unit, start, goal) && !IsLandWithoutHarbour(goal);
}

bool CQZSeaPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur, CProvince& next,
                               const Adjacent& adjacency)
{
    // Land may be entered only from a province that is not land, and only if it has a harbour;
    // lakes are left out altogether.
    return CQZPath::IsValidTarget(unit, goal, cur, next, adjacency) &&
           !(cur.IsLand() && next.IsLand()) && !IsLandWithoutHarbour(next) &&
           next._nArea != kLakeArea;
}

float CQZSeaPath::CalcCost(CQZUnit* unit, CProvince& from, CProvince& to, const Adjacent& adjacency)
{
    // Without a unit the cost is pure distance: steps of 300 and 500 map points cost 3 and 5.
    return CQZPath::CalcCost(unit, from, to, adjacency) *
           static_cast<float>(CountryDistance(from, to));
}

// --- armies by sea ---

bool CQZTransportPath::IsValidArgument(CQZUnit* unit, CProvince& start, CProvince& goal)
{
    if (!CQZPath::IsValidArgument(unit, start, goal) || !goal.IsLand())
        return false;
    const bool naval = unit != nullptr && unit->isNavalUnit();
    const CQZCountry* owner = CountryByNumber(OwnerOf(unit));
    // The goal must be open to the owner, without a controller, or held by an enemy. Land of a
    // third country that grants no access is refused.
    return (owner != nullptr && owner->HaveAccess(goal, naval)) || goal.GetController() == 0 ||
           IsEnemyController(unit, goal);
}

bool CQZTransportPath::IsValidTarget(CQZUnit* unit, CProvince& goal, CProvince& cur,
                                     CProvince& next, const Adjacent& adjacency)
{
    if (!CQZPath::IsValidTarget(unit, goal, cur, next, adjacency) || next._nArea == kLakeArea)
        return false;
    // The goal was judged by IsValidArgument, so it may hold enemies or belong to one.
    if (&next == &goal)
        return true;
    // Once landed, the path stays ashore.
    const bool seaAfterLanding = cur._nPathAtSea != 0 && cur.IsLand() && IsSea(next);
    return !seaAfterLanding && MayEnter(unit, next) && !HoldsEnemies(unit, next);
}

float CQZTransportPath::CalcCost(CQZUnit* unit, CProvince& from, CProvince& to,
                                 const Adjacent& adjacency)
{
    float cost = CQZPath::CalcCost(unit, from, to, adjacency);
    // A basic cost of 30 becomes 90 on enemy-controlled land and 20 at sea, which favours the sea
    // leg.
    if (!IsSea(to)) {
        if (IsEnemyController(unit, to))
            cost *= 3.0f;
    } else {
        cost /= 1.5f;
    }
    return cost;
}

float CQZTransportPath::EstimateDistCost(CQZUnit* unit, CProvince& province, CProvince& goal)
{
    const float estimate = CQZPath::EstimateDistCost(unit, province, goal);
    // A plain estimate of 12 becomes 8 at sea and stays 12 on land after the voyage. On land
    // before it, the value is 1.2, or 60 under an enemy controller, so the search is drawn along
    // friendly ground towards the coast.
    if (province._nPathAtSea != 0 || !province.IsLand())
        return IsSea(province) ? estimate / 1.5f : estimate;
    return IsEnemyController(unit, province) ? estimate * 5.0f : estimate / 10.0f;
}

// The flag passes on from the predecessor, so it stays set after landing; IsValidTarget uses it to
// tell landed troops from those that have not sailed.
void CQZTransportPath::NewHead(CProvince& province)
{
    if (IsSea(province) ||
        (province._pPathPrev != nullptr && province._pPathPrev->_nPathAtSea != 0))
        province._nPathAtSea = 1;
}
