/*
 * Keeps a state's provinces and factories, runs its day and finds work for its unemployed.
 * Province walks go through a flat copy of the province list, rebuilt when the list's stamp has
 * moved; the day's update uses it to total the provinces' tallies before the factories run.
 * Placing gathers jobless pops, offers them to factories with room, and leaves the clerks still
 * without work in a list with a flat copy of its own, kept in step by the same kind of stamp.
 * Saving and loading mirror each other, with provinces written ahead of the RGOs that refer to
 * them.
 */
#include "world/state.h"

#include "country/country.h"
#include "country/country_db.h"
#include "engine/game.h"
#include "engine/log.h"
#include "events/event.h"
#include "events/event_type.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/pop.h"
#include "world/production_efficiency.h"
#include "world/province.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFirstProvince = 1;
constexpr int kLastProvince = 2863;

bool Is(const CToken& token, const char* word)
{
    return stricmp(token.text, word) == 0;
}

// Five places per level; a part level holds its part of the places.
float Capacity(const CBuilding* building)
{
    return building->_fLevel * 5.0f;
}

bool Accepts(const CQZCountry* country, int culture)
{
    return country != nullptr && country->AcceptsCulture(culture);
}

const char* CountryName(int number)
{
    return CCountryDB::IDToName(number);
}

} // namespace

CState::~CState()
{
    // AddProvince overwrites a province's state without taking it out of an earlier state's list,
    // so a province here may belong to another state by now. Only those that still point to this
    // state are cleared.
    for (CProvince* province : *this) {
        if (province->_pState == this)
            province->_pState = nullptr;
    }
    RemoveAll();
    DeleteAll(_Factories);
    _UnemployedClerks.RemoveAll();
}

void CState::AddProvince(CProvince* province)
{
    Append(province);
    province->_pState = this;
    // The area's name only fills a gap. GetScript writes the name ahead of the provinces, so on
    // loading a saved name is already set here and stays.
    if (GetName()[0] == '\0')
        GenerateName();
}

void CState::GenerateName()
{
    // The name comes from the first province's area, so without provinces there is nothing to read
    // and the name stays as it was.
    if (IsEmpty())
        return;
    SetName(CQZAreaDB::GetAreaName((*Head())->_nArea));
}

int CState::GetCapital() const
{
    return IsEmpty() ? 0 : (*Head())->_nNumber;
}

// Returns the flat copy of the province list, refilling it first if the list's stamp has moved.
// The cache fields are mutable so that const walks can refresh them. On null, count is left
// untouched and the caller must walk the list itself.
CProvince* const* CState::ProvinceRow(size_t& count) const
{
    // Every add and unlink moves the stamp; a locked removal only marks its node, which the
    // walk still visits, as the row does until Unlock unlinks it.
    if (!_bProvinceRowKnown || _nProvinceRowStamp != GetStamp()) {
        uint32_t n = 0;
        if (GetSize() >= 0 && static_cast<uint32_t>(GetSize()) <= kProvinceRoom) {
            for (CProvince* province : *this) {
                // The size test above does not bound this walk by itself: the walk also visits
                // nodes that are only marked as removed. Checking at each step keeps the write
                // inside the array's 16 places.
                if (n == kProvinceRoom) {
                    n = kNoProvinceRow;
                    break;
                }
                _ProvinceRow[n++] = province;
            }
        } else {
            n = kNoProvinceRow;
        }
        _nProvinceRow = n;
        // The stamp is kept for a list that is too long as well, so the failed copy is not tried
        // again until the list changes.
        _nProvinceRowStamp = GetStamp();
        _bProvinceRowKnown = true;
    }
    // kNoProvinceRow is one more than the room, 17 against 16, so this one test tells "too many"
    // from every real length, 0 included.
    if (_nProvinceRow > kProvinceRoom)
        return nullptr;
#ifndef NDEBUG
    {
        uint32_t i = 0;
        for (CProvince* province : *this)
            assert(i < _nProvinceRow && _ProvinceRow[i++] == province);
        assert(i == _nProvinceRow);
    }
#endif
    count = _nProvinceRow;
    return _ProvinceRow.data();
}

// The row and its length are taken once, before the first visit, so the visitor must not add or
// remove provinces of this state.
template <class Visit>
void CState::VisitProvinces(Visit&& visit) const
{
    size_t count = 0;
    if (CProvince* const* row = ProvinceRow(count)) {
        // Their lines are asked for all at once, not one node and one record after another.
        for (size_t i = 0; i < count; ++i)
            row[i]->PrefetchPopRecord();
        for (size_t i = 0; i < count; ++i)
            visit(row[i]);
    } else {
        for (CProvince* province : *this)
            visit(province);
    }
}

void CState::CalculateValues()
{
    float sum = 0;
    for (const CProvince* province : *this)
        sum += province->GetInfrastructure();
    // The plain mean over the provinces: 1.0, 0.5 and 0 give 0.5. An empty state gets 0 instead of
    // a division by zero.
    _vInfrastructure = IsEmpty() ? 0.0f : sum / static_cast<float>(GetSize());
}

// Counts pops, not people, by walking every pop. Update writes the same field from the provinces'
// tallies, so whichever ran last decides its value.
void CState::CalcUnemployed()
{
    int count = 0;
    for (const CProvince* province : *this) {
        for (const CPop* pop : province->_Pops) {
            if (pop->_pEmployer == nullptr && pop->WorkInFactory())
                ++count;
        }
    }
    _vUnemployed = static_cast<float>(count);
}

float CState::GetTotalPopulation() const
{
    int count = 0;
    for (const CProvince* province : *this)
        count += province->_Pops.GetSize();
    return static_cast<float>(count);
}

// Divides summed growth by summed population, so large provinces weigh more than they would in a
// mean of rates. Growth of 2 among 100 and 0 among 300 gives 2 / 400 = 0.005. A total near zero
// gives 0 and avoids the division.
float CState::GetPopulationChange() const
{
    float growth = 0;
    float total = 0;
    for (const CProvince* province : *this) {
        growth += province->_vLastGrowth;
        total += province->GetTotalPopulation();
    }
    return total < 0.0001f ? 0.0f : growth / total;
}

// The filled share of all places taken together, not a mean per factory: levels 2 and 1 have 15
// places, so 9 workers give 0.6. With less than one place in total the result is 0.
float CState::GetFactoryEfficiency() const
{
    float workers = 0;
    float capacity = 0;
    for (const CBuilding* factory : _Factories) {
        workers += static_cast<float>(factory->GetNumberOfWorkers());
        capacity += Capacity(factory);
    }
    return capacity < 1 ? 0.0f : workers / capacity;
}

void CState::BuildFreeFactoryList(CList<CBuilding*>& list) const
{
    list.RemoveAll();
    for (CBuilding* factory : _Factories) {
        // The comparison is strict and the capacity is not rounded: a factory of level 0.5 has 2.5
        // places, so it is free with 2 workers and full with 3.
        if (Capacity(factory) > static_cast<float>(factory->GetNumberOfWorkers()))
            list.Append(factory);
    }
}

// Scans every jobless pop the building accepts and returns the heaviest, or null if there is none.
// On equal weight the first one found stays. An accepted pop of 500 beats a foreign one of 900,
// which weighs 450.
CPop* CState::GetBestPopFor(const CBuilding* building) const
{
    CPop* best = nullptr;
    float bestSize = 0;
    for (CProvince* province : *this) {
        // A building without a location, 0, draws from the whole state; one with a location draws
        // only from that province.
        if (building->_nLocation != 0 && province->_nNumber != building->_nLocation)
            continue;
        // The owner number is checked before it indexes the country table. Without an owner no
        // culture is accepted, so all pops of that province weigh half.
        const CQZCountry* owner = province->GetOwner() >= 0 && province->GetOwner() < kCountryCount
                                      ? CQZCountry::_pCountry[province->GetOwner()]
                                      : nullptr;
        for (CPop* pop : province->_Pops) {
            if (pop->_pEmployer != nullptr || !building->CanHaveWorker(pop))
                continue;
            const float size = Accepts(owner, pop->_nCulture) ? pop->_vSize : pop->_vSize * 0.5f;
            if (best == nullptr || size > bestSize) {
                best = pop;
                bestSize = size;
            }
        }
    }
    return best;
}

void CState::AddAllUnemployed(bool direct)
{
    // The state's own lists, kept from call to call so that the day allocates nothing; a call
    // made while one runs takes lists of its own.
    Placing own;
    Placing& lists = _bPlacing ? own : _Placing;
    // Only the outermost call lowers the flag. If a nested call did so, the next nested one would
    // take the shared lists and clear them while the outer call is still walking them.
    const bool outer = !_bPlacing;
    _bPlacing = true;
    PlaceUnemployed(direct, lists);
    if (outer)
        _bPlacing = false;
}

// Works in two passes. Clerks and craftsmen go first, one per round, each round starting again at
// the first free factory. The remaining workers are then spread out, one per factory before any
// factory gets a second.
void CState::PlaceUnemployed(bool direct, Placing& lists)
{
    // The list and refill use the same test for a free place as BuildFreeFactoryList, but fill a
    // vector that keeps its memory between days.
    std::vector<CBuilding*>& free = lists.free;
    auto refill = [&]() {
        free.clear();
        for (CBuilding* factory : _Factories)
            if (Capacity(factory) > static_cast<float>(factory->GetNumberOfWorkers()))
                free.push_back(factory);
    };
    // Without a free place the unemployed are not asked for.
    refill();
    if (free.empty()) {
        // With no free place the list ends empty, even if there are clerks without work.
        _UnemployedClerks.RemoveAll();
        _nClerkRow = 0;
        // Read after RemoveAll, so that the empty row matches the list as it now stands and the
        // next KeepUnemployedClerks can start from it.
        _nClerkRowStamp = _UnemployedClerks.GetStamp();
        _bClerkRowKnown = true;
        return;
    }
    // Each list is taken from its front; `first` marks where what is left begins.
    std::vector<CPop*>& clerks = lists.pops[0];
    std::vector<CPop*>& craftsmen = lists.pops[1];
    std::vector<CPop*>& rest = lists.pops[2];
    for (std::vector<CPop*>& list : lists.pops)
        list.clear();
    size_t firstClerk = 0;
    size_t firstCraftsman = 0;
    // Sorts the jobless by workforce from the provinces' pop values, so that employed pops and
    // other types are passed over without reading their records.
    auto gather = [&](const CProvince* province) {
        for (const CPopValues& pop : province->GetPopValues()) {
            if (!CPop::IsWorkerType(pop.workforce) || pop.employed)
                continue;
            // The clerks and craftsmen are asked about by record below: asked for now.
            if (pop.workforce == WF_CLERKS) {
                __builtin_prefetch(pop.pop);
                clerks.push_back(pop.pop);
            } else if (pop.workforce == WF_CRAFTSMEN) {
                __builtin_prefetch(pop.pop);
                craftsmen.push_back(pop.pop);
            } else
                rest.push_back(pop.pop);
        }
    };
    VisitProvinces(gather);

    // Without an owner nobody is allowed anywhere. This also covers the owner's pointer in place,
    // which is reached only after this test has passed.
    auto allowed = [&](CBuilding* factory, CPop* pop) {
        return _pOwner != nullptr && _pOwner->CanAddWorker(factory, pop);
    };
    auto place = [&](CBuilding* factory, CPop* pop) {
        if (direct)
            factory->AddWorker(pop, this);
        else
            _pOwner->AddWorker(factory, pop);
    };
    // Asks for the list again once it has run empty; false when it stays empty.
    auto again = [&]() {
        if (free.empty())
            refill();
        return !free.empty();
    };

    // A round places at most one pop, so this many rounds is enough, and the loop ends even if the
    // factories go on accepting.
    const size_t rounds = clerks.size() + craftsmen.size() + rest.size();
    for (size_t round = 0; round < rounds; ++round) {
        bool placed = false;
        // Factories are not taken out of the list in this pass, so the first one can receive pop
        // after pop until CanAddWorker refuses.
        for (CBuilding* factory : free) {
            if (!factory->IsActive())
                continue;
            // The clerk comes first at each factory, not over all of them: if the first factory
            // refuses the clerk but takes the craftsman, the craftsman is placed, even where a
            // later factory would have taken the clerk. Only the front pop of each list is tried.
            if (firstClerk < clerks.size() && allowed(factory, clerks[firstClerk])) {
                place(factory, clerks[firstClerk++]);
                placed = true;
                break;
            }
            if (firstCraftsman < craftsmen.size() && allowed(factory, craftsmen[firstCraftsman])) {
                place(factory, craftsmen[firstCraftsman++]);
                placed = true;
                break;
            }
        }
        // A round that places nobody changes nothing: every later round would ask the same.
        if (!placed || !again())
            break;
    }

    if (!free.empty()) {
        // With A and B free and three pops, the first goes to A, the second to B, and the emptied
        // list is then refilled for the third. A pop that no listed factory takes is passed over
        // and the next one is tried.
        for (CPop* pop : rest) {
            for (auto at = free.begin(); at != free.end(); ++at) {
                if ((*at)->IsActive() && allowed(*at, pop)) {
                    place(*at, pop);
                    // Erasing invalidates the iterator, so the loop must be left right after it.
                    free.erase(at);
                    break;
                }
            }
            if (!again())
                break;
        }
    }

    // Clerks before firstClerk have been placed. Craftsmen and the others left over are not
    // remembered.
    KeepUnemployedClerks(clerks, firstClerk);
}

void CState::KeepUnemployedClerks(const std::vector<CPop*>& clerks, size_t first)
{
    // The clerks left over, by identity. The list keeps what it already says: the clerks placed
    // since leave its head, and only what differs after that is made anew.
    // A locked list would only mark what is removed: it is made anew, as it always was.
    // Either way it ends as clerks[first..] by identity, which the row copies; while the list's
    // stamp stands the row is read in its place, sparing a walk of scattered nodes.
    const bool known = _bClerkRowKnown && _nClerkRowStamp == _UnemployedClerks.GetStamp() &&
                       !_UnemployedClerks.IsLocked();
#ifndef NDEBUG
    if (known) {
        size_t i = 0;
        for (const CQZID& id : _UnemployedClerks)
            assert(i < _nClerkRow && ClerkRow()[i++] == id);
        assert(i == _nClerkRow);
    }
#endif
    if (known) {
        const CQZID* row = ClerkRow();
        // Take a row of A B C D and C D E left over: C is found at 2, so A and B leave the head, C
        // and D match and stay, and E is appended. If the first clerk is not in the row, head
        // stays 0, nothing matches, and the whole list is replaced from its tail.
        size_t head = 0;
        if (first < clerks.size()) {
            const CQZID id = clerks[first]->GetID();
            const CQZID* found = std::find(row, row + _nClerkRow, id);
            if (found != row + _nClerkRow)
                head = static_cast<size_t>(found - row);
        }
        for (size_t i = 0; i < head; ++i)
            _UnemployedClerks.RemoveHead();
        size_t same = head;
        size_t at = first;
        while (same < _nClerkRow && at < clerks.size() && row[same] == clerks[at]->GetID()) {
            ++same;
            ++at;
        }
        // What differs is the tail: taken off from its end, no node before it is read.
        for (size_t i = same; i < _nClerkRow; ++i)
            _UnemployedClerks.RemoveTail();
        for (; at < clerks.size(); ++at)
            _UnemployedClerks.Append(clerks[at]->GetID());
    } else {
        // The search from the head runs only after Contains has found the clerk, so it stops at a
        // match and cannot empty the list and read a missing head.
        if (_UnemployedClerks.IsLocked())
            _UnemployedClerks.RemoveAll();
        else if (first < clerks.size() && _UnemployedClerks.Contains(clerks[first]->GetID()))
            while (*_UnemployedClerks.Head() != clerks[first]->GetID())
                _UnemployedClerks.RemoveHead();
        size_t at = first;
        auto kept = _UnemployedClerks.Head();
        while (kept && at < clerks.size() && *kept == clerks[at]->GetID()) {
            ++kept;
            ++at;
        }
        // The iterator moves on before its node is removed; afterwards the node could no longer
        // lead to the next one.
        while (kept)
            _UnemployedClerks.Remove(kept++);
        for (; at < clerks.size(); ++at)
            _UnemployedClerks.Append(clerks[at]->GetID());
    }
    // The sizes are unsigned: without the minimum, a first beyond the end would wrap round to a
    // huge count.
    const size_t left = clerks.size() - std::min(first, clerks.size());
    // The old row lies in this same storage, so it is overwritten only now that the comparison
    // above is done with it.
    CQZID* row = _ClerkRoom.data();
    // The limit must be the one ClerkRow uses, since that picks the storage by length alone. For
    // 33 clerks the block gets 66 places and is not resized again until more than 66 are left.
    if (left > kClerkRoom) {
        // Room to spare, so that a growing list seldom takes a new block.
        if (_ClerkBlock.size() < left)
            _ClerkBlock.resize(std::max<size_t>(64, 2 * left));
        row = _ClerkBlock.data();
    }
    for (size_t at = first; at < clerks.size(); ++at)
        *row++ = clerks[at]->GetID();
    _nClerkRow = left;
    // Taken after the last change to the list; an earlier stamp would make the new row look
    // outdated at once.
    _nClerkRowStamp = _UnemployedClerks.GetStamp();
    _bClerkRowKnown = !_UnemployedClerks.IsLocked();
}

// Rebuilds the count from the factories' worker lists. The saved block has no key for it, so
// ParseFields calls this once all factories are read.
void CState::RecountFactoryWorkers()
{
    int count = 0;
    for (const CBuilding* factory : _Factories) {
        for (const CPop* pop : *factory) {
            if (pop->WorkInFactory())
                ++count;
        }
    }
    _nFactoryWorkers = count;
}

CQZReturnType CState::Update(CQZEvent* event)
{
    // A walk of its own, so nothing is shared with the owner's other states; a caller that updates
    // several passes one walk to the other overload.
    CProductionWalk walk;
    return Update(event, walk);
}

CQZReturnType CState::Update(CQZEvent* event, CProductionWalk& walk)
{
    // Returning on an empty state also guards the capital below, which is read from the list's
    // head.
    if (event->GetType() != CQZEVT_TIMER_DAY || IsEmpty())
        return 0;
    // Production hires and fires nobody, so one walk counts the clergy and the unemployed.
    // The same walk sums the capitalists the factories' efficiency reads, unless a factory
    // has already summed them today.
    int clergy = 0;
    int unemployed = 0;
    float capitalists = 0;
    // The factories' records are asked for first, to arrive while the provinces are counted.
    for (const CBuilding* factory : _Factories)
        factory->PrefetchRecord();
    // Each province counts its pops again only once their values have changed.
    CProvince* first = nullptr;
    VisitProvinces([&](CProvince* province) {
        if (first == nullptr)
            first = province;
        const CPopTally& tally = province->GetPopTally();
        clergy += tally.clergy;
        unemployed += tally.unemployed;
        capitalists += tally.capitalists;
    });
    const CDate* today = CQZGame::GetCurrentDate();
    const int day = today != nullptr ? today->GetDayNumber() : -1;
    // Set before the factories run, because they read it. Without a current date, day is -1 and
    // the earlier sum stays.
    if (day >= 0 && _nCapitalistSizeDay != day) {
        _vCapitalistSize = capitalists;
        _nCapitalistSizeDay = day;
    }
    _vClergyCount = static_cast<float>(clergy);
    // The first province visited is the capital, so its pointer is reused instead of reading the
    // list's head again.
    CProvince& capital = first != nullptr ? *first : **Head();
    // Their workers once the records are in.
    for (const CBuilding* factory : _Factories)
        factory->PrefetchWorkers();
    for (CBuilding* factory : _Factories)
        factory->Process(_pOwner, capital, &walk);
    // Stored only after the factories have run, whereas the clergy count is already today's while
    // they do.
    _vUnemployed = static_cast<float>(unemployed);
    return 0;
}

// ---- the saved block ---------------------------------------------------------------------

CLScript* CState::GetScript() const
{
    auto* list = new CLSList;
    // Each key is appended as a symbol of its own, so province, factory and rgo may occur many
    // times in one block.
    auto add = [&](const char* key, CLScript* value) { list->Append(new CLSymbol(key, value)); };
    add("name", new CLString(GetName()));
    add("colony", new CLBool(_bColony));
    for (const CProvince* province : *this)
        add("province", new CLInteger(province->_nNumber));
    for (const CBuilding* factory : _Factories)
        add("factory", factory->GetScript());
    // RGOs come after the provinces because ParseFields accepts one only if its province is
    // already in the state.
    for (const CProvince* province : *this) {
        if (province->_pRGO != nullptr)
            add("rgo", province->_pRGO->GetScript());
    }
    return list;
}

int CState::ParseFields(CQZParser& parser)
{
    // Country 0 stands for no owner, as it does in the province check below.
    const int owner = _pOwner != nullptr ? _pOwner->GetNumber() : 0;
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const CToken& name = parser.GetNameToken();
        // Only factory and rgo take a brace block. A block under another key, or a plain value
        // under these two, is an error.
        const bool block = value.type == TOK_LBRACE;
        const bool wantsBlock = Is(name, "factory") || Is(name, "rgo");
        if (block != wantsBlock)
            parser.ParseError("Unknown type in state");
        if (Is(name, "name")) {
            SetName(value.text);
        } else if (Is(name, "colony")) {
            _bColony = Is(value, "yes");
        } else if (Is(name, "province")) {
            // A value that is not a number becomes 0, which lies below the first province and so
            // fails the range check.
            const int number = value.type == TOK_NUMBER ? ScriptAtoi(value.text) : 0;
            if (number < kFirstProvince || number > kLastProvince)
                parser.ParseError("Province out of range in state");
            CProvince* province = CProvince::GetProvince(number);
            if (province == nullptr)
                parser.ParseError("Province out of range in state");
            const char* pname = province->_Name.c_str();
            if (Contains(province))
                AssertRelease("%s (%d) is specified twice in a state.", pname, number);
            if (province->GetOwner() == 0)
                AssertRelease(
                    "%s (%d) is set to be in a state own by %s but province has NO owner.", pname,
                    number, CountryName(owner));
            if (province->GetOwner() != owner)
                AssertRelease("%s (%d) is already owned by %s when %s wants it for a state.", pname,
                              number, CountryName(province->GetOwner()), CountryName(owner));
            AddProvince(province);
        } else if (Is(name, "factory")) {
            auto* factory = new CBuilding;
            // Joins the list before it is parsed, so the state's destructor frees it even if
            // parsing is cut short.
            _Factories.Append(factory);
            factory->_pOwner = _pOwner;
            factory->ParseFields(parser);
        } else if (Is(name, "rgo")) {
            // Held here until the province takes it over, so that leaving early frees it. The
            // province is known only after parsing, from the building's own location.
            auto rgo = std::make_unique<CBuilding>();
            rgo->_pOwner = _pOwner;
            rgo->ParseFields(parser);
            const int number = rgo->_nLocation;
            CProvince* province = number >= kFirstProvince && number <= kLastProvince
                                      ? CProvince::GetProvince(number)
                                      : nullptr;
            if (province == nullptr)
                parser.ParseError("RGO province out of range in state");
            if (!Contains(province))
                parser.ParseError("RGO of a province outside the state");
            if (province->_pRGO != nullptr)
                parser.ParseError("Second RGO of a province in state");
            // From here on the province holds the building. The checks above make sure it is a
            // member of this state and has no RGO yet that would be overwritten.
            province->_pRGO = rgo.release();
        } else {
            parser.ParseError("Unknown type in state");
        }
    });
    RecountFactoryWorkers();
    return result;
}
