/*
 * Divides the map into connected areas of land, sea and lake, keeps count of their borders and
 * finds routes between them. InitAllOwnerAreas floods provinces into areas and then counts
 * borders; after that NotifyOwnerChanged moves one province at a time, splitting, merging,
 * founding or retiring land areas. A province points to its area while the area lists the
 * province, and a border is counted on both sides, so the halves of either link must change
 * together. Changes raise a shared counter that outdates the groups cached for
 * MayReachThroughOwned, while route searches stamp areas with a number of their own.
 */
#include "world/owner_area.h"

#include "ai/ai_router.h"
#include "country/country.h"
#include "military/country_relations.h"
#include "military/diplomacy.h"
#include "world/area.h"
#include "world/province.h"

#include <algorithm>

CList<CQZSeaArea*> CQZOwnerArea::_SeaList;
CList<CQZLakeArea*> CQZOwnerArea::_LakeList;

namespace {

// Set while a game's areas exist: changes of control before they are built, or after they
// are gone, have no area to follow.
bool gAreasBuilt = false;
// Changes of areas, borders and owners so far, and groups found; never 0 once counted.
uint64_t gLinkChanges = 1;
uint64_t gGroups = 0;

// Counts a change when made and when left, so that nothing found in between is kept.
struct CLinkChange {
    CLinkChange() { CQZOwnerArea::NoteLinksChanged(); }
    ~CLinkChange() { CQZOwnerArea::NoteLinksChanged(); }
    CLinkChange(const CLinkChange&) = delete;
    CLinkChange& operator=(const CLinkChange&) = delete;
};

// Topologies of open water.
constexpr int kOceanTopology = 5;
constexpr int kLakeTopology = 6;

// The first province stands for its whole area: controller, owner and access are read from it
// alone. Null for an empty area.
CProvince* First(const CQZOwnerArea& area)
{
    auto head = area._Provinces.Head();
    return head ? *head : nullptr;
}

// Deletes through the concrete type, found by asking the area for each kind in turn.
void DeleteArea(CQZOwnerArea* area)
{
    if (CQZLandArea* land = area->GetLandArea())
        delete land;
    else if (CQZSeaArea* sea = area->GetSeaArea())
        delete sea;
    else if (CQZLakeArea* lake = area->GetLakeArea())
        delete lake;
}

// Both sides of one border move by delta.
void Touch(CQZOwnerArea* a, CQZOwnerArea* b, int delta)
{
    a->ModifyNeighborCount(b, delta);
    b->ModifyNeighborCount(a, delta);
}

template <class Visit>
void ForEachNeighbor(const CProvince& province, Visit visit)
{
    for (int i = 0; i < province._nNeighborCount; ++i) {
        if (CProvince* next = CProvince::GetProvince(province._pNeighbors[i].province))
            visit(*next);
    }
}

// A land area being deleted: no list keeps an entry for it, its country lets it go and the
// router hears of it.
void Retire(CQZLandArea* area, CQZCountry* country)
{
    const CLinkChange change;
    // Relies on borders being held on both sides: the result of Find goes straight to erase, so
    // each neighbour must have an entry for this area.
    for (const CQZNeighborArea& entry : area->_Neighbors)
        entry.area->_Neighbors.erase(entry.area->_Neighbors.Find(area));
    area->_Neighbors.clear();
    if (country != nullptr)
        country->RemoveLandArea(*area);
    // The router is told while the pointer is still valid, after the neighbours and the country
    // have dropped it.
    CAIRouter::NotifyAreaRemoved(area);
    delete area;
}

// One step of the route search, by its index in the search's steps.
struct CNode {
    CQZOwnerArea* area;
    int32_t previous; // -1 for a first step
};

// An open step: its cost and its index, which is also its push order, so that pushes of
// equal cost leave in the order they came.
struct COpen {
    float cost;
    uint32_t node;
};

struct CLater {
    bool operator()(const COpen& a, const COpen& b) const
    {
        // The standard heap keeps its greatest element in front, so "later" is the ordering that
        // puts the cheapest step there, and among equal costs the one with the lowest index.
        return b.cost < a.cost || (b.cost == a.cost && b.node < a.node);
    }
};

// The open steps as one queue by cost, then push order. A step pushed at no less than the
// last one waiting in `run` joins it, which keeps the run sorted; any other goes to the heap.
// Routes of even costs then leave almost all through the run, without the heap's sifting.
class COpenSteps {
public:
    void Clear()
    {
        _vRun.clear();
        _nRunHead = 0;
        _vHeap.clear();
    }
    bool Empty() const { return _nRunHead == _vRun.size() && _vHeap.empty(); }
    void Push(COpen step)
    {
        // A drained run starts over with any cost, even one above the heap's front: only the run
        // itself must be sorted, since Pop compares both fronts.
        if (_nRunHead == _vRun.size()) {
            _vRun.clear();
            _nRunHead = 0;
            _vRun.push_back(step);
        } else if (step.cost >= _vRun.back().cost) {
            _vRun.push_back(step);
        } else {
            _vHeap.push_back(step);
            std::push_heap(_vHeap.begin(), _vHeap.end(), CLater());
        }
    }
    // Takes the earlier of the two fronts. Pushing costs 1, 2 and 1.5 leaves 1 and 2 in the run
    // and 1.5 in the heap; they come out as 1, 1.5, 2. Must not be called when Empty() is true.
    COpen Pop()
    {
        if (_nRunHead < _vRun.size() &&
            (_vHeap.empty() || CLater()(_vHeap.front(), _vRun[_nRunHead])))
            return _vRun[_nRunHead++];
        std::pop_heap(_vHeap.begin(), _vHeap.end(), CLater());
        const COpen step = _vHeap.back();
        _vHeap.pop_back();
        return step;
    }

private:
    std::vector<COpen> _vRun;
    size_t _nRunHead = 0;
    std::vector<COpen> _vHeap;
};

// The steps and open list, kept from search to search so that a search allocates nothing.
struct CSearchSpace {
    std::vector<CNode> nodes;
    COpenSteps open;
    bool busy = false;
};
CSearchSpace gSearchSpace;
// Number of the latest search. An area is reached or taken in a search when its stamp equals that
// number, so stamps from earlier searches need no clearing.
uint64_t gSearch = 0;

} // namespace

const CQZOwnerArea* OwnerAreaOf(const CProvince* province)
{
    return province != nullptr ? province->_pOwnerArea : nullptr;
}

// Changes only the list, and a province already in it is not added again. Setting the province's
// _pOwnerArea, the border counts and the port and values is left to the caller.
void CQZOwnerArea::AddProvince(CProvince* province)
{
    const CLinkChange change;
    if (!_Provinces.Contains(province))
        _Provinces.Append(province);
}

// The province keeps its _pOwnerArea and the borders keep their counts; the caller must update
// both. The best port is chosen again here because it may have been this province.
void CQZOwnerArea::RemoveProvince(CProvince* province)
{
    const CLinkChange change;
    _Provinces.Remove(province);
    CalculateBestPort();
}

// Gives the controller of the first province, not that province's owner; null for an empty area.
CQZCountry* CQZOwnerArea::GetOwner() const
{
    const CProvince* first = First(*this);
    return first != nullptr ? CountryOf(first->GetController()) : nullptr;
}

bool CQZOwnerArea::IsAdjacent(const CQZOwnerArea* area) const
{
    return _Neighbors.Find(area) != _Neighbors.end();
}

// Only bordering land areas count, so a sea or lake under the country's control does not make it
// adjacent.
bool CQZOwnerArea::IsAdjacent(const CQZCountry* country) const
{
    for (const CQZNeighborArea& entry : _Neighbors) {
        if (entry.area->GetLandArea() != nullptr && entry.area->GetOwner() == country)
            return true;
    }
    return false;
}

bool CQZOwnerArea::IsWarZone() const
{
    const CQZCountry* mine = GetOwner();
    if (mine == nullptr)
        return false;
    // Bordering areas of every kind count here, sea and lake included, each judged by the
    // controller of its first province.
    for (const CQZNeighborArea& entry : _Neighbors) {
        const CQZCountry* other = entry.area->GetOwner();
        if (other != nullptr && other->IsEnemy(mine->GetNumber()))
            return true;
    }
    return false;
}

// Whether a flood may step from one province to the next. The neighbour must be free and have the
// same controller, and must match the area's kind. Seas must also share the region, so a flood
// does not run from one sea region into another.
bool CQZOwnerArea::Fits(const CProvince& from, const CProvince& neighbour) const
{
    if (neighbour._pOwnerArea != nullptr || neighbour.GetController() != from.GetController())
        return false;
    switch (_nType) {
    case kLand:
        return neighbour.IsLand();
    case kLake:
        return neighbour._nArea == kLakeArea;
    case kSea:
        return neighbour._nArea == kSeaArea && neighbour._nRegion == from._nRegion;
    }
    return false;
}

void CQZOwnerArea::BuildArea(CProvince* province)
{
    const CLinkChange change;
    // Depth first as a recursion would go, each frame remembering its next neighbour: a
    // recursion could nest as deep as the map is large.
    struct Frame {
        CProvince* province;
        int next;
    };
    std::vector<Frame> stack;
    // Only provinces without an area join, so none is in the list yet.
    _Provinces.Append(province);
    // Marked as soon as it is listed, not when it is left: Fits refuses provinces that have an
    // area, so none is entered twice.
    province->_pOwnerArea = this;
    stack.push_back({province, 0});
    while (!stack.empty()) {
        // This reference is dead once a frame is pushed, as the vector may move its storage; the
        // push below is therefore the last step of the round.
        Frame& top = stack.back();
        if (top.next >= top.province->_nNeighborCount) {
            stack.pop_back();
            continue;
        }
        // The index advances before the descent, so the frame resumes at its next neighbour when
        // it is on top again.
        CProvince* next = CProvince::GetProvince(top.province->_pNeighbors[top.next++].province);
        if (next == nullptr || !Fits(*top.province, *next))
            continue;
        _Provinces.Append(next);
        next->_pOwnerArea = this;
        stack.push_back({next, 0});
    }
    CalculateBestPort();
    CalculateValues();
}

// Counts one for each pair of touching provinces across a border: three such pairs with the same
// area give a count of 3. Fills this side only, and needs the other areas to be built already,
// since neighbours without an area are passed over.
void CQZOwnerArea::BuildNeighborList()
{
    const CLinkChange change;
    _Neighbors.clear();
    for (CProvince* province : _Provinces) {
        ForEachNeighbor(*province, [this](CProvince& next) {
            if (next._pOwnerArea != nullptr && next._pOwnerArea != this)
                ModifyNeighborCount(next._pOwnerArea, 1);
        });
    }
}

// Moves one side of a border; the caller must move the other by the same amount. An entry of 2
// survives the first -1 and is erased by the second. The router hears only of entries that appear
// or vanish, and a decrease for an area not listed does nothing.
void CQZOwnerArea::ModifyNeighborCount(CQZOwnerArea* other, int delta)
{
    const CLinkChange change;
    if (other == this)
        return;
    auto entry = _Neighbors.Find(other);
    if (entry != _Neighbors.end()) {
        entry->count += delta;
        if (entry->count <= 0) {
            _Neighbors.erase(entry);
            CAIRouter::NotifyAreaNeighborRemoved(this, other);
        }
    } else if (delta >= 1) {
        _Neighbors.push_back({other, delta});
        CAIRouter::NotifyAreaNeighborAdded(this, other);
    }
}

// Drops the entry whatever its count and without telling the router; a merge uses it before
// reporting the whole area as removed.
void CQZOwnerArea::ForgetNeighbor(const CQZOwnerArea* other)
{
    const CLinkChange change;
    auto entry = _Neighbors.Find(other);
    if (entry != _Neighbors.end())
        _Neighbors.erase(entry);
}

// The first province in list order that has a port; without one the first province, and 0 for an
// empty area. The answer thus depends on the order of the list.
void CQZOwnerArea::CalculateBestPort()
{
    _nBestPort = 0;
    for (const CProvince* province : _Provinces) {
        if (province->HasPort()) {
            _nBestPort = province->GetNumber();
            return;
        }
    }
    if (const CProvince* first = First(*this))
        _nBestPort = first->GetNumber();
}

// Stores the mean infrastructure of the provinces and the blockaded share of the ports: 1
// blockaded port out of 4 gives 0.25. With no provinces or no ports the value is 0 instead of a
// division by zero.
void CQZOwnerArea::CalculateValues()
{
    float infrastructure = 0;
    int ports = 0;
    int blockaded = 0;
    for (const CProvince* province : _Provinces) {
        infrastructure += province->GetInfrastructure();
        if (province->HasPort()) {
            ++ports;
            if (province->_bBlockaded)
                ++blockaded;
        }
    }
    const int count = _Provinces.GetSize();
    _vInfrastructure = count > 0 ? infrastructure / static_cast<float>(count) : 0.0f;
    _vBlockaded = ports > 0 ? static_cast<float>(blockaded) / static_cast<float>(ports) : 0.0f;
}

void CQZOwnerArea::Cleanup()
{
    const CLinkChange change;
    // A province that has passed to another area keeps its new pointer. The neighbours' own lists
    // are not touched, so they still name this area afterwards.
    for (CProvince* province : _Provinces) {
        if (province->_pOwnerArea == this)
            province->_pOwnerArea = nullptr;
    }
    _Provinces.RemoveAll();
    _Neighbors.clear();
}

// Rebuilds everything from the current controllers. All areas are made first and borders are
// counted in a second round, because a border can be seen only when the provinces on both sides
// have their areas.
void CQZOwnerArea::InitAllOwnerAreas()
{
    const CLinkChange change;
    CleanupAllOwnerAreas();
    for (int number = 0; number < kCountryCount; ++number) {
        CQZCountry* country = CQZCountry::_pCountry[number];
        if (country == nullptr)
            continue;
        for (int id : country->_ControlledProvinces) {
            CProvince* province = CProvince::GetProvince(id);
            // Provinces already swept up by an earlier flood are skipped, so each connected piece
            // of a country's land yields one area.
            if (id <= 0 || id >= kProvinceCount || province == nullptr ||
                province->_pOwnerArea != nullptr || !province->IsLand())
                continue;
            auto* area = new CQZLandArea;
            area->BuildArea(province);
            country->AddLandArea(*area);
        }
    }
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_pOwnerArea != nullptr)
            continue;
        // Land areas exist by now, so only provinces still without one are looked at. Topology
        // decides before _nArea does: a province of lake topology starts a sea area.
        if (province->_nTopology == kOceanTopology || province->_nTopology == kLakeTopology) {
            auto* area = new CQZSeaArea;
            _SeaList.Append(area);
            area->BuildArea(province);
        } else if (province->_nArea == kLakeArea) {
            auto* area = new CQZLakeArea;
            _LakeList.Append(area);
            area->BuildArea(province);
        }
    }
    for (CQZSeaArea* area : _SeaList)
        area->BuildNeighborList();
    for (CQZLakeArea* area : _LakeList)
        area->BuildNeighborList();
    for (int number = 1; number < kCountryCount; ++number) {
        if (CQZCountry* country = CQZCountry::_pCountry[number]) {
            for (CQZLandArea* area : country->_LandAreas)
                area->BuildNeighborList();
        }
    }
    // Set last, so that changes of control are followed only once areas and borders both stand.
    gAreasBuilt = true;
}

void CQZOwnerArea::CleanupAllOwnerAreas()
{
    const CLinkChange change;
    gAreasBuilt = false;
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || province->_pOwnerArea == nullptr)
            continue;
        // Areas are found through their provinces. Cleanup clears the pointer of each member that
        // points here, so later provinces of the same area are skipped and it is deleted once.
        CQZOwnerArea* area = province->_pOwnerArea;
        area->Cleanup();
        DeleteArea(area);
    }
    for (int number = 0; number < kCountryCount; ++number) {
        // These lists still hold pointers to the deleted land areas and must be emptied before
        // anyone walks them.
        if (CQZCountry* country = CQZCountry::_pCountry[number])
            country->_LandAreas.RemoveAll();
    }
    _SeaList.RemoveAll();
    _LakeList.RemoveAll();
}

namespace {

// The cheapest-first walk from `from`: `taken(area, node, nodes)` is told of each area as it is
// taken, in cost order, and answers true to end the walk.
template <class Taken>
void WalkCheapestFirst(CQZOwnerArea* from, CAreaCostCallback& callback, Taken&& taken)
{
    // A callback that searches again gets space of its own.
    CSearchSpace own;
    CSearchSpace& space = gSearchSpace.busy ? own : gSearchSpace;
    space.busy = true;
    std::vector<CNode>& nodes = space.nodes;
    COpenSteps& open = space.open;
    nodes.clear();
    open.Clear();
    const uint64_t search = ++gSearch;
    // The start counts as taken from the outset, so it is neither entered again nor reported to
    // `taken`.
    from->_nTakenIn = search;
    CQZOwnerArea* area = from;
    float base = 0;
    int32_t previous = -1;
    for (;;) {
        for (const CQZNeighborArea& entry : area->_Neighbors) {
            CQZOwnerArea* next = entry.area;
            if (next->_nTakenIn == search)
                continue;
            const bool reached = next->_nReachedIn == search;
            // Reached already at no more than any step from here costs: nothing to ask.
            if (reached && next->_vReachedCost <= base)
                continue;
            // A negative answer closes the area to this step. Other costs are zero or more, so
            // `base` never falls, and the first step popped for an area is its cheapest.
            const float cost = callback.Cost(next);
            if (cost < 0)
                continue;
            const float total = base + cost;
            // An earlier step to it that costs no more leaves first: this one would only be
            // taken after it and skipped.
            if (reached && next->_vReachedCost <= total)
                continue;
            // An area reached at 5 and found again at 3 gets a second node with its own
            // predecessor. The older node stays queued and is skipped when popped, as the area has
            // been taken by then.
            next->_nReachedIn = search;
            next->_vReachedCost = total;
            const auto index = static_cast<uint32_t>(nodes.size());
            nodes.push_back({next, previous});
            open.Push({total, index});
        }
        COpen step{};
        do {
            if (open.Empty())
                break;
            step = open.Pop();
            area = nodes[step.node].area;
        } while (area->_nTakenIn == search);
        // A taken area here means the queue ran dry: `area` is then the one just expanded or that
        // of a stale step, and both are already taken.
        if (area->_nTakenIn == search)
            break;
        area->_nTakenIn = search;
        if (taken(area, static_cast<int32_t>(step.node), nodes))
            break;
        base = step.cost;
        previous = static_cast<int32_t>(step.node);
    }
    space.busy = false;
}

} // namespace

bool CQZOwnerArea::FindBestPath(CQZOwnerArea* from, CQZOwnerArea* to, CAreaCostCallback& callback,
                                CList<CQZOwnerArea*>& path)
{
    // Equal ends succeed without touching `path`, two nulls included.
    if (from == to)
        return true;
    if (from == nullptr || to == nullptr)
        return false;
    bool found = false;
    WalkCheapestFirst(from, callback,
                      [&](CQZOwnerArea* area, int32_t node, const std::vector<CNode>& nodes) {
                          if (area != to)
                              return false;
                          // Follows the predecessors back from the target. The first step has -1,
                          // so `from` is not part of the path. Nothing clears `path`, so entries
                          // it already had remain.
                          for (int32_t at = node; at >= 0; at = nodes[at].previous)
                              path.Insert(nodes[at].area);
                          found = true;
                          return true;
                      });
    return found;
}

void CQZOwnerArea::FindBestPaths(CQZOwnerArea* from, const std::vector<CQZOwnerArea*>& targets,
                                 CAreaCostCallback& callback,
                                 std::vector<std::vector<CQZOwnerArea*>>& routes,
                                 std::vector<char>& reached)
{
    routes.assign(targets.size(), {});
    reached.assign(targets.size(), 0);
    size_t left = 0;
    // A target equal to `from` is reached at once with an empty route, and a null one stays
    // unreached otherwise. For targets A, A, `from` and null, `left` is 2: duplicates count
    // separately.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] == from)
            reached[i] = 1;
        else if (from != nullptr && targets[i] != nullptr)
            ++left;
    }
    // Also keeps a null `from` out of the walk, since `left` cannot grow without a start.
    if (left == 0)
        return;
    // Reaching one target only records its route; the walk goes on to the others.
    WalkCheapestFirst(from, callback,
                      [&](CQZOwnerArea* area, int32_t node, const std::vector<CNode>& nodes) {
                          // No early exit after a match: the same area may be listed more than
                          // once, and each of its places gets the route.
                          for (size_t i = 0; i < targets.size(); ++i) {
                              if (targets[i] != area || reached[i] != 0)
                                  continue;
                              std::vector<CQZOwnerArea*>& route = routes[i];
                              for (int32_t at = node; at >= 0; at = nodes[at].previous)
                                  route.push_back(nodes[at].area);
                              // The nodes were collected from the target backwards; reversed, the
                              // route runs from the first area after `from` to the target.
                              std::reverse(route.begin(), route.end());
                              reached[i] = 1;
                              --left;
                          }
                          return left == 0;
                      });
}

void CQZOwnerArea::NoteLinksChanged()
{
    // Outdates all cached groups at once, since each is valid only for the count it was found
    // under. Whatever changes an area, a border or a province's owner must come through here, or
    // GroupOf answers from the old state.
    ++gLinkChanges;
}

namespace {

// Asks for the first province's owner, not its controller as CQZOwnerArea::GetOwner does; 0 means
// unowned.
bool Owned(const CQZOwnerArea& area)
{
    const CProvince* first = First(area);
    return first != nullptr && first->GetOwner() != 0;
}

// The group of owned areas that the owned area lies in, found for all of it at once.
uint64_t GroupOf(CQZOwnerArea& area)
{
    // An area stamped with the current count was covered by an earlier flood, so repeated
    // questions between two changes cost only this comparison.
    if (area._nGroupIn == gLinkChanges)
        return area._nGroup;
    const uint64_t group = ++gGroups;
    std::vector<CQZOwnerArea*> open{&area};
    area._nGroupIn = gLinkChanges;
    area._nGroup = group;
    while (!open.empty()) {
        CQZOwnerArea* at = open.back();
        open.pop_back();
        for (const CQZNeighborArea& entry : at->_Neighbors) {
            CQZOwnerArea* next = entry.area;
            // Areas are stamped when pushed, so none is queued twice. Unowned areas are neither
            // entered nor crossed, which is what separates one group from another.
            if (next->_nGroupIn == gLinkChanges || !Owned(*next))
                continue;
            next->_nGroupIn = gLinkChanges;
            next->_nGroup = group;
            open.push_back(next);
        }
    }
    return group;
}

} // namespace

// A quick test for a chain of borders from `from` to `to` with only owned areas after the start;
// `from` itself may be unowned. False rules out a route under a callback that refuses unowned
// areas, as CMilAccessAreaCostCallback does. True promises no route, since the callback may still
// refuse an area on the way.
bool CQZOwnerArea::MayReachThroughOwned(CQZOwnerArea* from, CQZOwnerArea* to)
{
    if (from == nullptr || to == nullptr)
        return false;
    if (from == to)
        return true;
    if (!Owned(*to))
        return false;
    const uint64_t group = GroupOf(*to);
    for (const CQZNeighborArea& entry : from->_Neighbors)
        if (Owned(*entry.area) && GroupOf(*entry.area) == group)
            return true;
    return false;
}

// Judged by the country that controls the first province, and by whether its home area is this
// one.
bool CQZLandArea::HasCapital() const
{
    const CQZCountry* owner = GetOwner();
    return owner != nullptr && owner->GetHomeArea() == this;
}

// Takes a land province out of the old country's area and puts it into one of the new country's.
// The province must already have its new controller: the expansion's TrySplit claims any free land
// the old country controls, and would draw it back in.
void CQZLandArea::NotifyOwnerChanged(CProvince* province, CQZCountry* now, CQZCountry* old)
{
    const CLinkChange change;
    // Sea and lake provinces keep to their own areas whoever controls them.
    if (!gAreasBuilt || province == nullptr || !province->IsLand() ||
        (province->_pOwnerArea != nullptr && province->_pOwnerArea->GetLandArea() == nullptr))
        return;
    CQZLandArea* area = old != nullptr && province->_pOwnerArea != nullptr
                            ? province->_pOwnerArea->GetLandArea()
                            : nullptr;
    // Nothing to move when the country stays the same. A province without an area goes on even
    // then, so that it is given one.
    if (now == old && area != nullptr)
        return;
    if (area != nullptr) {
        // Takes back the province's share of the outer borders. If it has two neighbours in its
        // own area A and one in B, A and B lose 1 here; should it then join B, the last loop adds
        // 2 for the neighbours left behind in A.
        ForEachNeighbor(*province, [area](CProvince& next) {
            if (next._pOwnerArea != nullptr && next._pOwnerArea != area)
                Touch(area, next._pOwnerArea, -1);
        });
        area->_Provinces.Remove(province);
        province->_pOwnerArea = nullptr;
        // An emptied area is retired. A single remaining province cannot fall apart, so a split is
        // tried only from two upwards.
        const int left = area->GetNumberOfProvinces();
        if (left == 0) {
            Retire(area, old);
        } else {
            if (left >= 2)
                area->TrySplit(province, old);
            // Every machine's production reads these values, however few provinces are left.
            area->CalculateBestPort();
            area->CalculateValues();
        }
    }
    // Without a new country the province stays outside any area.
    if (now == nullptr)
        return;
    CQZLandArea* target = nullptr;
    // Gathers the new country's land areas around the province into one, since the province now
    // connects them. Neighbours of an area already merged point to `target` after Join and are
    // passed over.
    ForEachNeighbor(*province, [&target, now](CProvince& next) {
        if (next.GetController() != now->GetNumber() || next._pOwnerArea == nullptr)
            return;
        CQZLandArea* other = next._pOwnerArea->GetLandArea();
        if (other == nullptr || other == target)
            return;
        if (target == nullptr) {
            target = other;
            return;
        }
        // The larger area survives, so fewer provinces have to move: with 3 provinces found first
        // and then 7, the 7 become `target` and take in the 3. On a tie the one held so far stays.
        if (other->GetNumberOfProvinces() > target->GetNumberOfProvinces())
            std::swap(target, other);
        target->Join(other);
        // Join leaves out the direct border between the two, so what may remain of it is dropped
        // here. No neighbour list may name `other` once it is deleted.
        for (const CQZNeighborArea& entry : target->_Neighbors)
            entry.area->ForgetNeighbor(other);
        target->ForgetNeighbor(other);
        now->RemoveLandArea(*other);
        CAIRouter::NotifyAreaRemoved(other);
        delete other;
    });
    if (target == nullptr)
        target = new CQZLandArea;
    target->AddProvince(province);
    province->_pOwnerArea = target;
    // Counts the province's borders from its new place. The area it left is included if it still
    // touches the province, and links inside `target` add nothing.
    ForEachNeighbor(*province, [target](CProvince& next) {
        if (next._pOwnerArea != nullptr && next._pOwnerArea != target)
            Touch(target, next._pOwnerArea, 1);
    });
    // A count of 1 means the area was founded just now: an existing one had at least one province
    // before this joined, and its country already lists it.
    if (target->GetNumberOfProvinces() == 1)
        now->AddLandArea(*target);
    target->CalculateBestPort();
    target->CalculateValues();
}

// Moves the provinces and borders of `other` into this area, leaving `other` empty for the caller
// to unlist and delete. The two must be different areas; port and values are not refreshed here.
void CQZLandArea::Join(CQZLandArea* other)
{
    const CLinkChange change;
    for (CProvince* province : other->_Provinces) {
        _Provinces.Append(province);
        province->_pOwnerArea = this;
    }
    other->_Provinces.RemoveAll();
    const CQZNeighborAreaList borders = other->_Neighbors;
    for (const CQZNeighborArea& entry : borders) {
        if (entry.area == this)
            continue;
        // Both sides of each border are carried over. If `other` touches X 2 times and this area
        // touches X 3 times, both sides end at 5, and X's entry for `other` falls to 0 and
        // disappears.
        ModifyNeighborCount(entry.area, entry.count);
        entry.area->ModifyNeighborCount(this, entry.count);
        entry.area->ModifyNeighborCount(other, -entry.count);
    }
    other->_Neighbors.clear();
}

// Each open area costs the same 1, so the cheapest route is the one entering the fewest areas.
// Access to the first province decides for the whole area; without a province or a country it is
// closed.
float CAccessAreaCostCallback::Cost(CQZOwnerArea* area)
{
    CProvince* first = First(*area);
    if (first == nullptr || _pCountry == nullptr)
        return -1;
    return _pCountry->HaveAccess(*first, false) ? 1.0f : -1.0f;
}

float CMilAccessAreaCostCallback::Cost(CQZOwnerArea* area)
{
    CProvince* first = First(*area);
    if (first == nullptr || first->GetOwner() == 0 || _pCountry == nullptr)
        return -1;
    const CQZCountryID owner = first->GetOwner();
    if (_pCountry->HaveAccess(*first, false))
        return 1;
    if (owner == _pCountry->GetNumber())
        return 0;
    // Without access, another real country's area is priced by relation: a relation of 50 costs
    // 150, one of -100 costs 300. Routes thus favour areas with access, then friendlier owners. A
    // relation above 200 would give a negative cost, which the walk takes as closed.
    if (CQZCountry::IsRealCountry(owner) && CountryOf(owner) != nullptr)
        return 200.0f - _pCountry->GetRelation(owner).GetValue();
    return -1;
}
