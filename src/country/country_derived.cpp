/*
 * Works out the figures of a country that follow from the rest of the world: capital, scores,
 * distances, neighbours, drift of relations, party votes, manpower, states, ports and war
 * payments. The methods mostly write their results into the country's fields, where later ones
 * read them: the distances and home ports need the capital, and the drift of relations needs the
 * neighbours marked by RefreshKnowledge. CalcMaxManPower sums the pops, then takes off the
 * divisions and the developments. Its two inner steps keep last results by country number and redo
 * them when the stamps, marks, prices or lists they were made from differ.
 */
#include "country/country.h"
#include "country/pop_base_costs.h"
#include "country/province_row.h"
#include "country/unit_tally.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "military/development.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/area.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/ideology.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Each division of the units of the country registered under `number`, in UnitDivisions' order,
// without making its list.
template <class Visit>
void ForEachUnitDivision(int number, Visit&& visit)
{
    // Number 0 and numbers outside the table count as no country, so nothing is visited and the
    // caller keeps its starting values.
    const CQZCountry* country =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    if (country == nullptr)
        return;
    // The list is held by reference for the whole walk, so a visitor must not do anything that
    // changes the country's divisions.
    const std::vector<CDivision*>& divisions = CurrentUnitDivisions(*country).divisions;
    // Fetches the first few divisions up front; the main loop then asks for one more at each step,
    // staying kDivisionsAhead in front. Prefetching affects speed and leaves the result alone.
    for (std::size_t i = 0; i < kDivisionsAhead && i < divisions.size(); ++i)
        PrefetchDivision(divisions[i]);
    for (std::size_t i = 0; i < divisions.size(); ++i) {
        if (i + kDivisionsAhead < divisions.size())
            PrefetchDivision(divisions[i + kDivisionsAhead]);
        visit(divisions[i]);
    }
}

// The province number a country gets as capital when it has none.
constexpr int kDefaultCapital = 399;
// The map wraps east to west.
constexpr int kMapWidth = 29952;
// Stands for "no distance known". The east-west part of a real distance is at most 149.76, half
// the map width over 100, so this lies far beyond it.
constexpr float kNoDistance = 9999.0f;
// This and the next are values of a province's _nCorruption; CalcPartySupport doubles the votes of
// certain pops under either.
constexpr int kMachinePolitics = 51;
constexpr int kRottenBoroughs = 52;
// Workforce numbers: the size of pops of this type goes into leadership, that of the next into
// manpower.
constexpr int kOfficers = 1;
constexpr int kSoldiers = 6;

// Indexed by division type. The length follows DIV_LAST, so a type added there needs its weight
// here in the same place; an entry left out at the end would silently be 0.
constexpr float kTypeWeight[DIV_LAST + 1] = {
    1.0f, 1.5f, 1.25f, 0.2f, 2.0f,  4.0f, 5.0f, 1.5f, 1.5f, 0.35f, 0.35f, 0.25f, 0.25f,
    6.0f, 5.0f, 4.0f,  3.0f, 0.25f, 1.1f, 1.0f, 0.1f, 0.1f, 0.1f,  0.0f,  0.0f,
};
// Indexed by a division's extra and added to the type weight before the quality factor is applied,
// so poor quality shrinks the bonus too.
constexpr float kExtraBonus[EXTRA_LAST + 1] = {
    0.0f, 2.0f, 1.0f, 0.25f, 0.5f, 0.5f,  1.0f, 0.5f,
    0.5f, 1.2f, 1.2f, 0.2f,  0.5f, 0.25f, 0.2f, 0.2f,
};
constexpr float kQualityFactor[4] = {1.0f, 0.8f, 0.3f, 0.1f};

// What the divisions' manpower takes, one division after another in CalcMaxManPower's order
// (the units' divisions, then the pool), with what each cost was made of: it holds while the
// same divisions stand in the same places, all of the country, and the last value stamp has not
// moved. A division's cost reads its own values and its kind's level, so the costs of one kind
// hold while the kind's stamp of the country and its level stand. The division templates' costs
// are read from the files once and never written after.
struct KeptDivisionManpower {
    // Room for most countries' divisions, taken before the first day.
    static constexpr std::size_t kRoom = 64;
    // The three lists run in parallel: entry i of each belongs to the same division, so they are
    // cleared, filled and grown together.
    KeptDivisionManpower()
    {
        divisions.reserve(kRoom);
        kinds.reserve(kRoom);
        costs.reserve(kRoom);
    }
    // False until a walk has found each division to be the country's own; while false,
    // ChangedKinds asks for a fresh walk.
    bool known = false;
    // The last value stamp as it stood when the costs were kept. It belongs to no single country,
    // so when it moves the whole row is dropped and not just one kind.
    uint64_t loose = 0;
    // By kind: land, then the others.
    uint64_t stamps[2] = {};
    // Kept as bit patterns, so a level counts as the same only if it is identical to the last bit.
    uint32_t levels[2] = {};
    // How many entries at the front came from the units; the rest are the pool's.
    std::size_t unitDivisions = 0;
    // Compared by address with the present lists before they are followed, so an entry for a
    // division that has since gone is not read.
    std::vector<const CDivision*> divisions;
    std::vector<uint8_t> kinds;
    std::vector<float> costs;
    // The figure the subtractions started from and ended at.
    uint32_t from = 0;
    float left = 0.0f;
};

// The result is an index into stamps and levels and also the bit number in a mask of changed
// kinds, so the numbering must agree in all these places.
int KindOf(const CDivision& division)
{
    return division.IsLand() ? 0 : 1;
}

// The levels a division's cost reads, by its kind.
void LevelsOf(const CQZCountry& country, uint32_t (&levels)[2])
{
    // Index 0 is land and 1 the rest, matching KindOf; swapping them would refresh the costs of
    // the wrong kind.
    levels[0] = std::bit_cast<uint32_t>(country._vLandMaintenance);
    levels[1] = std::bit_cast<uint32_t>(country._vNavalMaintenance);
}

// Null when the number has no registered country, which the callers treat as no unit divisions;
// the pool is still counted.
const std::vector<CDivision*>* RegisteredUnitDivisions(int number)
{
    const CQZCountry* country =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    return country != nullptr ? &CurrentUnitDivisions(*country).divisions : nullptr;
}

// Lies outside the masks 0 to 3 that ChangedKinds can otherwise return.
constexpr int kWalkAfresh = -1;

// The kinds (bit 0 land, bit 1 the others) whose kept costs may have changed, or kWalkAfresh
// when the row itself no longer holds.
int ChangedKinds(const KeptDivisionManpower& kept, const CQZCountry& country,
                 const std::vector<CDivision*>* units)
{
    const int self = country.GetNumber();
    const std::size_t count = units != nullptr ? units->size() : 0;
    const auto& pool = country._Divisions;
    // The sizes must agree before the lists are compared, because the comparisons below read the
    // kept list by position. The unit count is checked on its own: 5 unit and 2 pool divisions
    // have the same total as 4 and 3, yet the row is a different one.
    if (!kept.known || kept.loose != gDivisionValueStamps[kDivisionStampCountries] ||
        kept.unitDivisions != count || kept.divisions.size() != count + pool.size())
        return kWalkAfresh;
    // The order counts as well as the members: floats are subtracted one after another, and
    // another order can round differently.
    if (count != 0 && !std::equal(units->begin(), units->end(), kept.divisions.begin()))
        return kWalkAfresh;
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (kept.divisions[count + i] != pool[i].get())
            return kWalkAfresh;
    uint32_t levels[2];
    LevelsOf(country, levels);
    int changed = 0;
    // Builds the mask. If the land stamp and level stand but the naval maintenance has changed,
    // the result is 1 << 1 = 2, and just the costs that are not land are asked again.
    for (int kind = 0; kind < 2; ++kind)
        if (kept.stamps[kind] != gDivisionKindStamps[kind][self] || kept.levels[kind] != levels[kind])
            changed |= 1 << kind;
    return changed;
}

// Declares the kept costs current, so it has to follow the asking of the costs. Called without
// that, it would make old costs pass as fresh ones.
void KeepMarks(KeptDivisionManpower& kept, const CQZCountry& country)
{
    const int self = country.GetNumber();
    kept.loose = gDivisionValueStamps[kDivisionStampCountries];
    for (int kind = 0; kind < 2; ++kind)
        kept.stamps[kind] = gDivisionKindStamps[kind][self];
    LevelsOf(country, kept.levels);
}

// Walks the divisions, keeping each cost; the row is only kept when every division is the
// country's, so that each of their changes moves the country's stamps.
float SubtractAfresh(KeptDivisionManpower& kept, const CQZCountry& country,
                     const std::vector<CDivision*>* units, float manpower)
{
    const std::size_t count = units != nullptr ? units->size() : 0;
    const auto& pool = country._Divisions;
    const std::size_t total = count + pool.size();
    // Takes double the need, so that a country gaining divisions one by one does not grow the
    // lists each time. Clearing them below keeps the room.
    if (kept.divisions.capacity() < total) {
        kept.divisions.reserve(2 * total);
        kept.kinds.reserve(2 * total);
        kept.costs.reserve(2 * total);
    }
    kept.divisions.clear();
    kept.kinds.clear();
    kept.costs.clear();
    bool keepable = true;
    // Takes one cost off the running figure and notes it at once, so the kept costs stand in the
    // very order of subtraction. LessDivisionsManpower can then repeat the sum and reach the same
    // bits.
    const auto subtract = [&](const CDivision* division) {
        const float cost = division->GetManpowerBuildCost();
        manpower -= cost;
        kept.divisions.push_back(division);
        kept.kinds.push_back(static_cast<uint8_t>(KindOf(*division)));
        kept.costs.push_back(cost);
        keepable = keepable && division->_pCountry == &country;
    };
    if (units != nullptr) {
        for (std::size_t i = 0; i < kDivisionsAhead && i < count; ++i)
            PrefetchDivision((*units)[i]);
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kDivisionsAhead < count)
                PrefetchDivision((*units)[i + kDivisionsAhead]);
            subtract((*units)[i]);
        }
    }
    for (std::size_t i = 0; i < kDivisionsAhead && i < pool.size(); ++i)
        PrefetchDivision(pool[i].get());
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (i + kDivisionsAhead < pool.size())
            PrefetchDivision(pool[i + kDivisionsAhead].get());
        subtract(pool[i].get());
    }
    // A row with a foreign division still gives the right figure for this call; it is just not
    // reused, and the next call walks again.
    kept.known = keepable;
    KeepMarks(kept, country);
    kept.unitDivisions = count;
    kept.left = manpower;
    return manpower;
}

// Asks again the costs of the divisions of the changed kinds, in place.
void RefreshKinds(KeptDivisionManpower& kept, int changed)
{
    const std::size_t count = kept.divisions.size();
    // Tests the division's kind in the mask: with changed = 2, kind 1 gives (2 >> 1) & 1 = 1 and
    // is asked again, while kind 0 gives 0 and keeps its cost.
    const auto wanted = [&](std::size_t i) { return ((changed >> kept.kinds[i]) & 1) != 0; };
    for (std::size_t i = 0; i < kDivisionsAhead && i < count; ++i)
        if (wanted(i))
            PrefetchDivision(kept.divisions[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kDivisionsAhead < count && wanted(i + kDivisionsAhead))
            PrefetchDivision(kept.divisions[i + kDivisionsAhead]);
        if (wanted(i))
            kept.costs[i] = kept.divisions[i]->GetManpowerBuildCost();
    }
}

// The manpower less what the country's divisions take: most days few of the costs have
// changed, and often neither has the figure they are taken from.
float LessDivisionsManpower(const CQZCountry& country, float manpower)
{
    const int self = country.GetNumber();
    const std::vector<CDivision*>* units = RegisteredUnitDivisions(self);
    if (self < 0 || self >= kDivisionStampCountries) {
        static KeptDivisionManpower scratch;
        return SubtractAfresh(scratch, country, units, manpower);
    }
    static KeptDivisionManpower kept[kDivisionStampCountries];
    KeptDivisionManpower& mine = kept[self];
    // The starting figure is compared by bits, since an equal start with equal costs must give
    // exactly the kept result.
    const uint32_t from = std::bit_cast<uint32_t>(manpower);
    const int changed = ChangedKinds(mine, country, units);
    if (changed == kWalkAfresh) {
        // Set here because SubtractAfresh notes only the end figure; the early return further down
        // needs both to belong to the same run.
        mine.from = from;
        return SubtractAfresh(mine, country, units, manpower);
    }
    // The costs first, then the marks: the marks must describe the costs that are now in the row.
    if (changed != 0) {
        RefreshKinds(mine, changed);
        KeepMarks(mine, country);
    }
#ifndef NDEBUG
    // Debug builds ask each cost again and stop when a kept one differs, which is how a change
    // that failed to move a stamp shows itself.
    for (std::size_t i = 0; i < mine.divisions.size(); ++i)
        assert(std::bit_cast<uint32_t>(mine.divisions[i]->GetManpowerBuildCost()) ==
               std::bit_cast<uint32_t>(mine.costs[i]));
#endif
    if (changed == 0 && from == mine.from)
        return mine.left;
    // Repeats the subtraction from the kept costs without touching the divisions. With costs 3 and
    // 2, a start of 20 left 15; when the soldiers raise the start to 21, the same two costs leave
    // 16.
    for (const float cost : mine.costs)
        manpower -= cost;
    mine.from = from;
    mine.left = manpower;
    return manpower;
}

// Province numbers start at 1. Number 0 and those past the end give null, so callers can pass
// unchecked numbers but must check the result.
CProvince* ProvinceOf(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// Null both when the identity is not found and when it names an object that is not a party.
const CParty* PartyOf(const CQZID& id)
{
    return dynamic_cast<const CParty*>(CIdentity::GetObjectFromID(id));
}

const CParty* RulingParty(const CQZCountry& country)
{
    return dynamic_cast<const CParty*>(country._pRulingParty);
}

// Which workforce types may vote under a voting-rights level.
bool MayVote(int votingRights, int workforce)
{
    // Each level widens the one before. Officers (1) vote from level 1, while soldiers (6) vote at
    // level 3 alone; at level 0 or an unlisted one nobody votes.
    switch (votingRights) {
    case 1:
        return workforce >= 0 && workforce <= 2;
    case 2:
        return workforce >= 0 && workforce <= 4;
    case 3:
        return workforce >= 0 && workforce <= 8;
    default:
        return false;
    }
}

// The ideology a pop votes with: the angry move one step outward.
int VotingIdeology(const CPop& pop)
{
    // Below 8 the pop keeps its own ideology. From 8 on, ideology 2 votes as 3, 4 as 5 and 1 as 0;
    // the others have no step to take.
    if (pop._vMilitancy < 8)
        return pop._nIdeology;
    switch (pop._nIdeology) {
    case 2:
        return 3;
    case 4:
        return 5;
    case 1:
        return 0;
    default:
        return pop._nIdeology;
    }
}

// The monthly step toward target l from value o, before the division by 40.
float DriftStep(float o, float l)
{
    // Relations move faster away from zero than back: toward a positive target they rise by 1/24
    // of the gap and fall by 1/100, and for a target of zero or less it is the other way round.
    // From 0 to 48 the step is 2; from 100 down to 50 it is -0.5. Equal values give 0.
    if (l > 0)
        return o > l ? (o - l) / -100.0f : (l - o) / 24.0f;
    return o > l ? (o - l) / -24.0f : (l - o) / 100.0f;
}
} // namespace

void CQZCountry::SetCapital()
{
    // The default comes first so that the ownership test below judges it too: a country that does
    // not own province 399 ends with the first province of its row.
    if (_nCapital == 0)
        _nCapital = kDefaultCapital;
    // Looked up side by side: the list's nodes lie scattered.
    const std::vector<int>& owned = OwnedRow(*this);
    // A country without provinces keeps its capital number, since there is nothing to move it to.
    if (!owned.empty() && std::find(owned.begin(), owned.end(), _nCapital) == owned.end())
        _nCapital = owned.front();
}

// Counts the technologies of groups 2 and 4. The added one keeps the level above zero: none gives
// 1/61, about 0.016, and 60 give exactly 1. There is no upper limit here.
void CQZCountry::CalculateTechIndAndEcoLevel()
{
    int count = 0;
    for (const CQZID& tech : _TechApps) {
        const int group = CTechnology::GetGroup(tech.number);
        if (group == 2 || group == 4)
            ++count;
    }
    _vEcoLevel = static_cast<float>(count + 1) / 61.0f;
}

float CQZCountry::CalcMilitaryScore()
{
    // Both scores start at 0.1, so neither is zero for a country without divisions, and their sum
    // is then 0.2.
    _vLandScore = 0.1f;
    _vNavalScore = 0.1f;
    ForEachUnitDivision(GetNumber(), [&](const CDivision* division) {
        const int type = division->_nType;
        const int extra = division->_nExtra;
        const int quality = division->_nQuality;
        if (type < 0 || type > DIV_LAST)
            return;
        // An unknown extra adds nothing and an unknown quality counts in full, whereas an unknown
        // type was skipped above. Type 0 with extra 1 and quality 1 is worth (1.0 + 2.0) * 0.8 =
        // 2.4.
        const float bonus = extra >= 0 && extra <= EXTRA_LAST ? kExtraBonus[extra] : 0.0f;
        const float factor = quality >= 0 && quality < 4 ? kQualityFactor[quality] : 1.0f;
        const float value = (kTypeWeight[type] + bonus) * factor;
        if (CDivision::IsLand(static_cast<TARQDivisionType>(type)))
            _vLandScore += value;
        else
            _vNavalScore += value;
    });
    // Mobilization counts as land strength, 0.9 a point, and has to be added before the total is
    // formed.
    if (_nMobilization > 0)
        _vLandScore += 0.9f * static_cast<float>(_nMobilization);
    _vMilitaryScore = _vLandScore + _vNavalScore;
    return _vMilitaryScore;
}

float CQZCountry::GetDistance(int a, int b)
{
    // Equal numbers give 0 before any lookup, even for a number that is no province. Callers must
    // therefore sort out missing capitals themselves.
    if (a == b)
        return 0.0f;
    const CProvince* first = ProvinceOf(a);
    const CProvince* second = ProvinceOf(b);
    if (first == nullptr || second == nullptr)
        return kNoDistance;
    // Takes the shorter way round the map. For x of 1000 and 29000 the plain gap is 28000, more
    // than half the width, so it becomes 29952 - 28000 = 1952; on the same y that is a distance of
    // 19.52.
    int dx = std::abs(first->_CityPoint.x - second->_CityPoint.x);
    if (dx > kMapWidth / 2)
        dx = kMapWidth - dx;
    const double dy = first->_CityPoint.y - second->_CityPoint.y;
    return static_cast<float>(std::sqrt(double(dx) * dx + dy * dy) / 100.0);
}

void CQZCountry::CalculateDistances()
{
    for (int other = 0; other < kCountryCount; ++other) {
        const CQZCountry* country = _pCountry[other];
        // Without the tests for 0, two countries that both lack a capital would be 0 apart,
        // because GetDistance takes equal numbers as the same place.
        _vCapitalDistance[other] = country != nullptr && _nCapital != 0 && country->_nCapital != 0
                                       ? GetDistance(_nCapital, country->_nCapital)
                                       : kNoDistance;
    }
}

void CQZCountry::RefreshKnowledge()
{
    // The loops below only set or add, so marks of former neighbours would remain without this
    // clearing.
    std::fill(std::begin(_bNationalOwners), std::end(_bNationalOwners), 0);
    std::fill(std::begin(_bNeighbour), std::end(_bNeighbour), 0);
    std::fill(std::begin(_vBorderWeight), std::end(_vBorderWeight), 0.0f);
    const CQZCountryID self = GetNumber();
    // Marks the owners of national provinces that are in other hands. Owner 0 passes the range
    // test as well, so entry 0 can be marked.
    for (int number : _NationalProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province != nullptr && province->GetOwner() != self && province->GetOwner() >= 0 &&
            province->GetOwner() < kCountryCount)
            _bNationalOwners[province->GetOwner()] = 1;
    }
    const CProvince* capital = ProvinceOf(_nCapital);
    const CQZOwnerArea* home = GetHomeArea();
    _nHomePorts = 0;
    float borders = 0.0f;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province == nullptr)
            continue;
        // A port counts as a home port if it shares the capital's owner area or its continent. The
        // null test on the home area keeps provinces without an area from matching a country
        // without one.
        if (province->HasPort() &&
            ((home != nullptr && province->_pOwnerArea == home) ||
             (capital != nullptr && province->_nContinent == capital->_nContinent)))
            ++_nHomePorts;
        // Counts borders and not provinces: a foreign province that touches two owned ones adds 2
        // to its owner's weight.
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            const CProvince* neighbour = ProvinceOf(province->_pNeighbors[i].province);
            if (neighbour == nullptr)
                continue;
            const int owner = neighbour->GetOwner();
            if (owner == self || owner < 0 || owner >= kCountryCount || _pCountry[owner] == nullptr)
                continue;
            _bNeighbour[owner] = 1;
            _vBorderWeight[owner] += 1.0f;
            borders += 1.0f;
        }
    }
    // Turns the counts into shares that add up to about 1: three borders with one country and one
    // with another become 0.75 and 0.25. Without foreign borders the weights stay 0 and the
    // division is avoided.
    if (borders > 0)
        for (float& weight : _vBorderWeight)
            weight /= borders;
}

void CQZCountry::MakeJealousNeighbours()
{
    const CQZCountryID self = GetNumber();
    const CParty* ours = RulingParty(*this);
    for (int number = 0; number < kCountryCount; ++number) {
        const CQZCountry* other = _pCountry[number];
        if (other == nullptr)
            continue;
        // The current value is where the drift starts; everything below builds the target it
        // drifts toward.
        const CQZDipRelation& relation = GetRelation(number);
        const float o = relation.GetValue();
        float a = 0.0f;
        const CParty* theirs = RulingParty(*other);
        // If either side lacks a ruling party, this part of the target stays 0.
        if (ours != nullptr && theirs != nullptr) {
            a = ours->_nIdeology == theirs->_nIdeology ? 0.0f : -50.0f;
            // The penalty depends on the direction: policy 6 facing 9 costs 50, but 9 facing 6
            // only 25, so two countries can drift toward different values of each other.
            const int religion = ours->_nPolicies[2];
            const int otherReligion = theirs->_nPolicies[2];
            if (religion == 6 && (otherReligion == 9 || ours->_nReligion != theirs->_nReligion))
                a -= 50.0f;
            else if (religion == 9 && otherReligion == 6)
                a -= 25.0f;
            a += ours->_nPolicies[1] == theirs->_nPolicies[1] ? 5.0f : -10.0f;
        }
        // The four comparisons together add between -20 and 40. With the same ideology and the
        // same policy 1 the start is 5; a _vBadboy of 10 makes it -5, and four matches lift it to
        // 35.
        float b = a - _vBadboy;
        auto alike = [&b](bool equal) { b += equal ? 10.0f : -5.0f; };
        alike(_nExecutiveDesignation == other->_nExecutiveDesignation);
        alike(_nPartySystem == other->_nPartySystem);
        alike(_nNationalValue == other->_nNationalValue);
        alike(_nVotingRights == other->_nVotingRights);
        if (relation._bAtWar)
            b -= 50.0f;
        if (relation._bAllied)
            b += 50.0f;
        if (relation.AmIGuaranteeing())
            b += 20.0f;
        // Asked from both sides, so the bonus applies whichever of the two countries holds the
        // tie.
        if (_pDiplomacy->_nDominion == number || other->_pDiplomacy->_nDominion == self)
            b += 10.0f;
        if (_pDiplomacy->_nSatellite == number || other->_pDiplomacy->_nSatellite == self)
            b += 10.0f;
        float l = b;
        // Reads the marks made by RefreshKnowledge, so that must have run since borders last
        // changed. Only neighbours lose from here: up to 10 for being behind in inventions and
        // technologies, 25 for another primary culture and 150 for a colonial rivalry.
        if (_bNeighbour[number]) {
            float h = 0.0f;
            if (other->_Inventions.GetSize() < _Inventions.GetSize())
                h += 5.0f;
            if (other->_TechApps.GetSize() < _TechApps.GetSize())
                h += 5.0f;
            if (GetPrimaryCulture() != other->GetPrimaryCulture())
                l -= 25.0f;
            l -= h;
            if (_nColonialRival == number || other->_nColonialRival == self)
                l -= 150.0f;
        }
        // A target 48 above the present value gives a step of 2, so one call moves the relation by
        // 0.05.
        InternalModifyRelation(number, DriftStep(o, l) / 40.0f);
    }
}

float CQZCountry::CalcPartySupport(const CQZID& id) const
{
    const CParty* party = PartyOf(id);
    // A banned party gets 0 without a count, as does a number that is no party or a country where
    // nobody votes.
    if (_nVotingRights == 0 || party == nullptr || _BannedParties.Contains(id))
        return 0.0f;
    // A policy value below 0 or from 13 up lets colonies vote. A province without a state is not
    // treated as a colony and votes in either case.
    const int citizenship = GetRulingPolicy(3);
    const bool colonyVotes = citizenship < 0 || citizenship >= 13;
    double votes = 0.0;
    double cast = 0.0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province == nullptr ||
            (!colonyVotes && province->_pState != nullptr && province->_pState->_bColony))
            continue;
        for (const CPop* pop : province->_Pops) {
            if (!MayVote(_nVotingRights, pop->_nWorkforce))
                continue;
            // Decides which scores lead: by ideology a perfect party gets 100 + 10 + 5 = 115, by
            // issues 10 + 100 + 50 = 160.
            const bool byIdeology = pop->_vConsciousness >= 7 || _bVoteOnIdeology;
            const bool machine =
                province->_nCorruption == kMachinePolitics && !AcceptsCulture(pop->_nCulture);
            const bool rotten = province->_nCorruption == kRottenBoroughs &&
                                (pop->_nWorkforce == 0 || pop->_nWorkforce == 3);
            // Pops under machine politics vote with their own ideology, however angry they are.
            const int ideology = machine ? pop->_nIdeology : VotingIdeology(*pop);
            const CParty* choice = nullptr;
            // Starts below the lowest score, so a party that matches in nothing can still be
            // chosen. On equal scores the earlier party in the list wins.
            int best = -1;
            for (const CQZID& candidateId : _Parties) {
                const CParty* candidate = PartyOf(candidateId);
                if (candidate == nullptr || !candidate->IsActive() ||
                    (candidate->_nCulture != 0 && candidate->_nCulture != pop->_nCulture))
                    continue;
                int score = 0;
                const int gap = std::abs(candidate->_nIdeology - ideology);
                if (gap == 0)
                    score = byIdeology ? 100 : 10;
                else if (gap == 1)
                    score = byIdeology ? 50 : 5;
                if (candidate->HasPolicy(pop->_nDominantIssue))
                    score += byIdeology ? 10 : 100;
                if (candidate->HasPolicy(pop->_nSecondaryIssue))
                    score += byIdeology ? 5 : 50;
                if (score > best) {
                    best = score;
                    choice = candidate;
                }
            }
            if (choice == nullptr)
                continue;
            // Either kind of corruption doubles the pop's vote and both tests are joined, so the
            // factor stays 2. With the doubling for favoured parties below, a pop of 100 can cast
            // 400.
            double weight = pop->_vSize * ((machine || rotten) ? 2.0 : 1.0);
            // A vote for a banned party is lost: it does not pass to the pop's second choice, and
            // it is left out of the total too, which raises the share of the others.
            if (_BannedParties.Contains(choice->GetID()))
                weight = 0.0;
            else if (_nPartySystem == QZPartySystem(1) &&
                     _DoubleVotingParties.Contains(choice->GetID()))
                weight *= 2.0;
            cast += weight;
            if (choice == party)
                votes += weight;
        }
    }
    // The share runs from 0 to 1, and is 0 when nobody cast a vote.
    return cast > 0 ? static_cast<float>(votes / cast) : 0.0f;
}

CQZID CQZCountry::FindPartyByIdeology(int ideology) const
{
    // Stays NOID when no party has the ideology or one close to it.
    CQZID best = NOID;
    int bestScore = 0;
    for (const CQZID& id : _Parties) {
        const CParty* party = PartyOf(id);
        if (party == nullptr)
            continue;
        const bool active = party->IsActive();
        const bool banned = _BannedParties.Contains(id);
        int score = 0;
        if (party->_nIdeology == ideology) {
            // The first active party of the very ideology that is not banned ends the search.
            // Otherwise the scores rank the rest: the same ideology but banned (1024) or inactive
            // (512), then a close one that is free (256), banned (128) or inactive (64). Equal
            // scores keep the earlier party.
            if (active && !banned)
                return id;
            score = active ? 1024 : 512;
        } else if (CQZIdeology::IsCloseMatch(party->_nIdeology, ideology)) {
            score = !active ? 64 : banned ? 128 : 256;
        }
        if (score > bestScore) {
            bestScore = score;
            best = id;
        }
    }
    return best;
}

namespace {

// The four sums of the owned provinces' pops that CalcMaxManPower makes, in one chain across
// the provinces.
struct PopManpowerSums {
    // Floats added pop by pop in the order of the owned row. Subtotals by province would round
    // differently, so a record holds the four results for the whole row.
    float soldiers = 0.0f;
    float officers = 0.0f;
    float education = 0.0f;
    float military = 0.0f;
};

// The sums as last made, with all they were made of: the owned row, each province's size mark
// and colony flag, and the prices. They hold while all of these stand.
struct KeptPopManpower {
    // Room for most countries' provinces, taken before the first day.
    static constexpr std::size_t kRoom = 64;
    KeptPopManpower()
    {
        row.reserve(kRoom);
        marks.reserve(kRoom);
        colonies.reserve(kRoom);
    }
    bool known = false;
    // Position i of the row, the marks and the colony flags belongs to the same province.
    std::vector<int> row;
    std::vector<uint64_t> marks;
    std::vector<uint8_t> colonies;
    uint32_t literacy = 0;
    uint32_t militaryPrice = 0;
    float educationCost[kWorkforceTypes] = {};
    PopManpowerSums sums;
};

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

#ifndef NDEBUG
bool SameBits(const PopManpowerSums& a, const PopManpowerSums& b)
{
    return Bits(a.soldiers) == Bits(b.soldiers) && Bits(a.officers) == Bits(b.officers) &&
           Bits(a.education) == Bits(b.education) && Bits(a.military) == Bits(b.military);
}
#endif

// Compared bit for bit, since a price that differs at all changes the sums. The table compared
// here must have the kWorkforceTypes floats that the record keeps.
bool SamePrices(const KeptPopManpower& kept)
{
    return kept.literacy == Bits(CPriceDB::_vLiteracy) &&
           kept.militaryPrice == Bits(CPriceDB::_vMilitary) &&
           std::memcmp(kept.educationCost, CQZWorkforce::_vEducationCost,
                       sizeof kept.educationCost) == 0;
}

bool IsColony(const CState* state)
{
    return state != nullptr && state->_bColony;
}

// A province without a state does not count against the country.
bool OwnsState(const CQZCountry& country, const CState* state)
{
    return state == nullptr || state->_pOwner == &country;
}

// The walk over the provinces' kept pop values; into the kept record too when one is given.
PopManpowerSums WalkPopsAfresh(const CQZCountry& country, const std::vector<int>& owned,
                               bool& ownStates, KeptPopManpower* kept)
{
    PopManpowerSums sums;
    ownStates = true;
    if (kept != nullptr) {
        // Cleared first and set again at the end, so a record that is only partly filled does not
        // count as valid.
        kept->known = false;
        kept->row = owned;
        kept->marks.clear();
        kept->colonies.clear();
    }
    // The provinces side by side, their records, then their values and states, asked for some
    // provinces ahead.
    constexpr std::size_t kFar = 8;
    // Two distances because the second fetch follows pointers held in the record: the record is
    // asked for 8 provinces ahead, so that it has likely arrived when its pointers are read 4
    // ahead.
    constexpr std::size_t kNear = 4;
    // The first provinces are asked for before the walk, the records first.
    for (std::size_t i = 0; i < kFar && i < owned.size(); ++i)
        if (const CProvince* later = ProvinceOf(owned[i])) {
            later->PrefetchPopRecord();
            __builtin_prefetch(&later->_pState);
        }
    for (std::size_t i = 0; i < kNear && i < owned.size(); ++i)
        if (const CProvince* later = ProvinceOf(owned[i])) {
            later->PrefetchPopValues();
            __builtin_prefetch(later->_pState);
        }
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (i + kFar < owned.size())
            if (const CProvince* later = ProvinceOf(owned[i + kFar])) {
                later->PrefetchPopRecord();
                __builtin_prefetch(&later->_pState);
            }
        if (i + kNear < owned.size())
            if (const CProvince* later = ProvinceOf(owned[i + kNear])) {
                later->PrefetchPopValues();
                __builtin_prefetch(later->_pState);
            }
        const CProvince* province = ProvinceOf(owned[i]);
        if (province == nullptr) {
            // Keeps a place for the missing province, so the later entries still line up with the
            // row.
            if (kept != nullptr) {
                kept->marks.push_back(0);
                kept->colonies.push_back(0);
            }
            continue;
        }
        const CState* state = province->_pState;
        ownStates = ownStates && OwnsState(country, state);
        const bool colony = IsColony(state);
        // Daily: the province's kept values, side by side, rather than the scattered pops.
        for (const CPopValues& pop : province->GetPopValues()) {
            if (pop.workforce == kSoldiers)
                sums.soldiers += pop.size;
            else if (pop.workforce == kOfficers)
                sums.officers += pop.size;
            sums.education += CPop::EducationBaseCost(pop.workforce, pop.size, colony);
            sums.military += CPop::MilitaryBaseCost(pop.workforce, pop.size, colony);
        }
        if (kept != nullptr) {
            // Read after GetPopValues, which can move the mark; a mark read earlier would be out
            // of date at once and force a fresh walk next time.
            kept->marks.push_back(province->_nPopSizeMark);
            kept->colonies.push_back(colony ? 1 : 0);
        }
    }
    if (kept != nullptr) {
        kept->literacy = Bits(CPriceDB::_vLiteracy);
        kept->militaryPrice = Bits(CPriceDB::_vMilitary);
        std::memcpy(kept->educationCost, CQZWorkforce::_vEducationCost,
                    sizeof kept->educationCost);
        kept->sums = sums;
        kept->known = true;
    }
    return sums;
}

// Whether the kept sums still hold; the states' ownership is asked of every province meanwhile,
// as the walk would.
bool KeptSumsHold(const KeptPopManpower& kept, const CQZCountry& country,
                  const std::vector<int>& owned, bool& ownStates)
{
    // Equal rows also mean equal lengths, which is what allows marks and colonies to be read by
    // the row's index below.
    if (!kept.known || kept.row != owned || !SamePrices(kept))
        return false;
    // Only the records now, asked for some provinces ahead.
    constexpr std::size_t kAhead = 8;
    auto ask = [](const CProvince* later) {
        later->PrefetchPopRecord();
        __builtin_prefetch(&later->_nPopSizeMark);
        __builtin_prefetch(&later->_pState);
    };
    for (std::size_t i = 0; i < kAhead && i < owned.size(); ++i)
        if (const CProvince* later = ProvinceOf(owned[i]))
            ask(later);
    ownStates = true;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (i + kAhead < owned.size())
            if (const CProvince* later = ProvinceOf(owned[i + kAhead]))
                ask(later);
        const CProvince* province = ProvinceOf(owned[i]);
        if (province == nullptr) {
            // A missing province was kept with mark 0, so another mark means there was a province
            // here when the sums were made.
            if (kept.marks[i] != 0)
                return false;
            continue;
        }
        // A changed list is copied again here, moving the mark.
        (void)province->GetPopValues();
        const CState* state = province->_pState;
        if (province->_nPopSizeMark != kept.marks[i] ||
            kept.colonies[i] != (IsColony(state) ? 1 : 0))
            return false;
        // A state changing hands leaves the sums as they are, so it does not end the check, but it
        // must be reported. After an early false this flag is incomplete; WalkPopsAfresh then sets
        // it anew.
        ownStates = ownStates && OwnsState(country, state);
    }
    return true;
}

} // namespace

void CQZCountry::CalcMaxManPower()
{
    const std::vector<int>& owned = OwnedRow(*this);
    const int self = GetNumber();
    bool ownStates = true;
    PopManpowerSums sums;
    // Only numbers 1 to 296 have a record of their own; for the others the pops are walked at each
    // call.
    if (self > 0 && self < kCountryCount) {
        static KeptPopManpower kept[kCountryCount];
        KeptPopManpower& mine = kept[self];
        if (KeptSumsHold(mine, *this, owned, ownStates)) {
            sums = mine.sums;
#ifndef NDEBUG
            // Debug builds repeat the full walk and compare bits, so a change to the pops that
            // moves no mark stops the program here.
            bool freshOwn = true;
            assert(SameBits(WalkPopsAfresh(*this, owned, freshOwn, nullptr), sums));
            assert(freshOwn == ownStates);
#endif
        } else {
            sums = WalkPopsAfresh(*this, owned, ownStates, &mine);
        }
    } else {
        sums = WalkPopsAfresh(*this, owned, ownStates, nullptr);
    }
    const float soldiers = sums.soldiers;
    const float officers = sums.officers;
    const float education = sums.education;
    const float military = sums.military;
    KeepPopBaseCosts(*this, education, military, ownStates);
    // The soldiers' size is converted first and the divisions' costs come off the result. This
    // step sets no lower limit, so the figure can fall below zero.
    float manpower = LessDivisionsManpower(*this, GetSizeForManPower(soldiers));
    // Less what the unfinished developments take, kept by the troop upkeep while it holds.
    _vMaxManpower = LessWaitingDevelopmentsManpower(*this, manpower);
    // Leadership is raised to the officer cost when the officers would give less.
    _vMaxLeadership = std::max(GetSizeForManPower(officers), CPriceDB::_vOfficerCost);
}

void CQZCountry::GenerateStates()
{
    // The areas are gathered first, each once, so that several loose provinces of one area end up
    // in the same state.
    std::vector<int> areas;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province != nullptr && province->_pState == nullptr &&
            std::find(areas.begin(), areas.end(), province->_nArea) == areas.end())
            areas.push_back(province->_nArea);
    }
    const CQZCountryID self = GetNumber();
    for (int area : areas) {
        if (area < 0 || area >= kAreaCount)
            continue;
        // Looks for a state the country already has in the area and extends it; a second state is
        // made only when there is none.
        CState* state = nullptr;
        for (int number : CQZAreaDB::_Areas[area]) {
            const CProvince* province = ProvinceOf(number);
            if (province != nullptr && province->GetOwner() == self &&
                province->_pState != nullptr) {
                state = province->_pState;
                break;
            }
        }
        if (state == nullptr) {
            // The list owns the new state. The plain pointer taken from it stays good when the
            // list grows, because the state itself does not move.
            _States.push_back(std::make_unique<CState>());
            state = _States.back().get();
            state->_pOwner = this;
        }
        for (int number : CQZAreaDB::_Areas[area]) {
            CProvince* province = ProvinceOf(number);
            // Provinces that already belong to a state are passed over, even if it is not the one
            // found above.
            if (province != nullptr && province->GetOwner() == self && province->_pState == nullptr)
                state->AddProvince(province);
        }
    }
}

const CQZOwnerArea* CQZCountry::GetHomeArea() const
{
    return OwnerAreaOf(GetCapitalProvince());
}

bool CQZCountry::HaveAreaPath(int fromProvince, int toProvince)
{
    const CProvince* a = ProvinceOf(fromProvince);
    const CProvince* b = ProvinceOf(toProvince);
    CQZOwnerArea* from = a != nullptr ? a->_pOwnerArea : nullptr;
    CQZOwnerArea* to = b != nullptr ? b->_pOwnerArea : nullptr;
    // A province that does not exist or has no area can neither start nor end a path.
    if (from == nullptr || to == nullptr)
        return false;
    if (from == to)
        return true;
    // The costs are asked on behalf of this country, so the answer depends on its access. The path
    // itself is dropped; only whether one was found matters.
    CAccessAreaCostCallback access(this);
    CList<CQZOwnerArea*> path;
    return CQZOwnerArea::FindBestPath(from, to, access, path);
}

namespace {
// The owned, controlled port with the most pops among the provinces the filter lets through.
template <class Filter>
int BestPort(const CQZCountry& country, Filter filter)
{
    int best = 0;
    // Below any count, so a port in a province without pops can still be chosen. On equal counts
    // the earlier province in the row wins, and 0 means there is no such port.
    int most = -1;
    // Side by side, with the controller's and the port's lines asked for some provinces ahead.
    constexpr std::size_t kAhead = 8;
    const std::vector<int>& owned = OwnedRow(country);
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (i + kAhead < owned.size())
            if (const CProvince* later = ProvinceOf(owned[i + kAhead])) {
                __builtin_prefetch(&later->_nController);
                __builtin_prefetch(&later->_pPort);
            }
        const int number = owned[i];
        const CProvince* province = ProvinceOf(number);
        if (province == nullptr || province->GetController() != country.GetNumber() ||
            !province->HasPort() || !filter(*province))
            continue;
        if (province->_Pops.GetSize() > most) {
            most = province->_Pops.GetSize();
            best = number;
        }
    }
    return best;
}
} // namespace

int CQZCountry::GetGoodPort() const
{
    return BestPort(*this, [](const CProvince&) { return true; });
}

int CQZCountry::GetGoodHomePort() const
{
    const CQZOwnerArea* home = GetHomeArea();
    // Without this, a country with no home area would match provinces that have no area either.
    if (home == nullptr)
        return 0;
    return BestPort(*this,
                    [home](const CProvince& province) { return OwnerAreaOf(&province) == home; });
}

// Asks one ship for each province of the land areas overseas that have a port. With a home area,
// one of 7 provinces with a port and one of 3 without, the need is 7.
float CQZCountry::GetShipsNeeded() const
{
    const CQZOwnerArea* home = GetHomeArea();
    int ships = 0;
    for (const CQZLandArea* area : _LandAreas) {
        if (area == nullptr || area == home)
            continue;
        const CProvince* harbour = ProvinceOf(area->GetBestPort());
        if (harbour != nullptr && harbour->HasPort())
            ships += area->GetNumberOfProvinces();
    }
    return static_cast<float>(ships);
}

float CQZCountry::GetSeaEfficiency() const
{
    const float needed = GetShipsNeeded();
    // A country that needs no ships is fully efficient, and the division by zero is avoided.
    if (needed < 1)
        return 1.0f;
    // Clippers and steamers count alike: 10 and 20 against a need of 40 give 0.75. Ships beyond
    // the need add nothing.
    return std::min(1.0f, (_vClipperConvoy + _vSteamerConvoy) / needed);
}

void CQZCountry::PayWarIndemnities()
{
    const CQZCountryID self = GetNumber();
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = dynamic_cast<const CQZTreaty*>(object);
        // The first country receives, the second pays.
        if (treaty == nullptr || treaty->_nType != kTreatyWarIndemnities ||
            treaty->_nSecond != self)
            continue;
        const CQZCountryID receiver = treaty->_nFirst;
        CQZCountry* other =
            receiver >= 0 && receiver < kCountryCount ? _pCountry[receiver] : nullptr;
        // Fifteen times the last day's income for each treaty, so two treaties cost thirty times.
        // The payer is charged even if the receiver is not a registered country.
        const float amount = 15.0f * _pLedger->_vLastDayIncomeTotal;
        if (other != nullptr)
            other->AddIncome(INCOME_DIPLOMACY, amount);
        AddExpense(EXPENSE_DIPLOMACY, amount);
    }
}

CList<CQZID>* CQZCountry::GetGivableTechs(CQZCountryID number) const
{
    // The caller owns the list and must delete it. It is empty, not null, when the other country
    // does not exist.
    auto* list = new CList<CQZID>;
    const CQZCountry* other = number >= 0 && number < kCountryCount ? _pCountry[number] : nullptr;
    if (other == nullptr)
        return list;
    for (const CQZID& tech : _TechApps) {
        if (other->_TechApps.Contains(tech))
            continue;
        bool ready = true;
        // A technology without a record here has no requirements to check and counts as ready.
        if (const CTechnologyApp* app = CTechnologyApp::Find(tech)) {
            for (const CQZID& id : app->_Required) {
                // A requirement the other country has but has deactivated counts as missing.
                if (!other->_TechApps.Contains(id) || other->_Deactivated.Contains(id)) {
                    ready = false;
                    break;
                }
            }
        }
        if (ready)
            list->Append(tech);
    }
    return list;
}

int CQZCountry::GetTotalNumberOfFactories() const
{
    int count = 0;
    // Adds up the sizes of building types 20 to 49, so a factory of size 3 counts as 3.
    for (int type = 20; type <= 49; ++type)
        count += _nBuildingSize[type];
    return count;
}

void CQZCountry::AfterWarPeace()
{
    // The combat server hears of the change and supply is updated before the occupations are
    // looked at.
    if (gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->DiplomaticRelationChanged(this);
    CProvince::UpdateAllSupply(this);
    for (int number : _ControlledProvinces) {
        if (number < 1 || number >= kProvinceCount)
            continue;
        CProvince& province = *CProvince::GetProvince(number);
        // Touches occupations under way, above 0 and below 2; a province at 0 or from 2 up is left
        // as it is.
        if (!(province._vOccupation > 0 && province._vOccupation < 2))
            continue;
        bool enemyStands = false;
        // An enemy holds the occupation only while it stands still: units that retreat or have a
        // path to follow do not count. Enemies are judged as relations are now, so the peace must
        // already be entered in them.
        for (const CQZUnit* unit : province._Units)
            enemyStands = enemyStands || (IsEnemy(unit->GetController()) && !unit->_bRetreating &&
                                          unit->_Path.IsEmpty());
        if (!enemyStands)
            province._vOccupation = 0;
    }
}
