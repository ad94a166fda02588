/*
 * Works out what a country needs and how strong it stands: its goods, what to construct, its
 * wanted forces, its desperation and deficit, its capacity for war and how another country would
 * value a deal. The military part first counts what exists, then derives desired sizes, then a
 * build wish for each division type. Much of the input is kept in static tables indexed by country
 * number and guarded by change stamps, with one spare entry for numbers out of range. A change to
 * the lists behind these tables has to move their stamps, or old answers are returned. The
 * prefetches affect speed and no result.
 */
#include "country/country.h"
#include "country/full_war.h"
#include "country/province_row.h"
#include "country/unit_tally.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/world_market.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Null both for a number out of range and for an empty slot, so callers test the result once.
CQZCountry* Existing(int32_t number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

// Number 0 is not a province here: it gives null, as does anything past the table.
const CProvince* ProvinceAt(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// The war policy's weight on the wanted forces.
float WarPolicyFactor(const CQZCountry& country)
{
    switch (country.GetRulingPolicy(4)) {
    case 14: // jingoism
        return 1.5f;
    case 15: // pro military
        return 1.25f;
    case 16: // anti military
        return 0.75f;
    case 17: // pacifism
        return 0.66f;
    default:
        return 1.0f;
    }
}

// The same as country.GetCurrentRank() < places, reading only those places of the table.
bool RankedAbove(const CQZCountry& country, int places)
{
    // Places count from 0, so asking for 8 covers the first eight entries. The argument must not
    // exceed the table's length.
    const CRankInfo* table = gGlobal._Ranks[kRankOverall];
    const int32_t self = country.GetNumber();
    for (int place = 0; place < places; ++place) {
        if (table[place].country == self)
            return true;
    }
    return false;
}

bool IsGreat(const CQZCountry& country)
{
    return RankedAbove(country, 8);
}

// Which countries the overall ranking holds, found again whenever the table differs from the
// copy it was found from (a loaded table need not hold every country).
const bool* RankedCountries()
{
    // The answer lives in static storage, and a later call may rewrite it, so callers use the
    // pointer at once instead of keeping it.
    static CRankInfo seen[kRankEntries];
    static bool ranked[kCountryCount];
    static bool known = false;
    const CRankInfo* table = gGlobal._Ranks[kRankOverall];
    if (known && std::memcmp(seen, table, sizeof seen) == 0)
        return ranked;
    std::memcpy(seen, table, sizeof seen);
    // Cleared before refilling, so a country that has dropped out of the table loses its mark.
    std::fill(std::begin(ranked), std::end(ranked), false);
    for (int place = 0; place < kRankEntries; ++place) {
        const int32_t number = table[place].country;
        if (number >= 0 && number < kCountryCount)
            ranked[number] = true;
    }
    known = true;
    return ranked;
}

// The scaling the army and the navy share: great power, war policy, a floor of 2, and war. Read
// once for a country's estimate: it does not change while the estimate is made.
struct Scale {
    explicit Scale(const CQZCountry& country)
        : great(IsGreat(country)), policy(WarPolicyFactor(country)),
          fullWar(country._pDiplomacy->_bAtFullWar), atWar(country.AmIAtWar())
    {
    }
    // The floor comes before the war factor. A size of 4 for a great power with policy 1.5 becomes
    // 6, then 9, and 18 at full war; a size of 1 with policy 0.75 is raised to 2 and becomes 3 in
    // an ordinary war. A larger input cannot give a smaller result, which DesiredArmySize relies
    // on for its early return.
    float operator()(float size) const
    {
        if (great)
            size *= 1.5f;
        size *= policy;
        size = std::max(2.0f, size);
        if (fullWar)
            size *= 2;
        else if (atWar)
            size *= 1.5f;
        return size;
    }
    bool great;
    float policy;
    bool fullWar;
    bool atWar;
};

// Division types by number.
enum : int {
    kInfantry = 0,
    kCavalry = 1,
    kDragoon = 2,
    kIrregular = 3,
    kBattleship = 4,
    kEarlyBattleship = 5,
    kLateBattleship = 6,
    kEarlyBattlecruiser = 7,
    kLateBattlecruiser = 8,
    kEarlyCruiser = 9,
    kLateCruiser = 10,
    kCruiser = 11,
    kModernCruiser = 12,
    kGreatwarCarrier = 13,
    kEarlyCarrier = 14,
    kLateCarrier = 15,
    kDreadnought = 16,
    kMonitor = 17,
    kIronclad = 18,
    kManowar = 19,
    kFrigate = 20,
    kCommerceRaider = 21,
    kSubmarine = 22,
    kSteamerTransport = 23,
    kClipperTransport = 24,
};

bool IsArmyType(int type)
{
    return type >= 0 && type < DIV_FIRST_NAVAL;
}

// Treats a month as 30 days, so the number is fit for differences and not for exact dates: from 28
// February to 1 March it gives 3 days.
int DayIndex(const CDate& date)
{
    return (date.year * 12 + date.month) * 30 + date.day;
}

} // namespace

// Adds up the day's goods in two passes. Owned provinces give their raw output, then the states'
// factories add their needs, the inputs they bought and their output. DetermineConstructionMode
// later compares the needs with the capacity found here. The target stock is just cleared.
void CQZCountry::AnalyseEco()
{
    // The day's mode test reads the neighbour table right after this: asked for now, it
    // arrives while the goods are counted.
    for (std::size_t offset = 0; offset < sizeof _bNeighbour; offset += 64)
        __builtin_prefetch(&_bNeighbour[offset]);
    // The table need not start on a cache line, so steps of 64 bytes could miss its tail; this
    // asks for the last byte's line.
    __builtin_prefetch(&_bNeighbour[sizeof _bNeighbour - 1]);
    _FactoryNeeds.Clear();
    _Production.Clear();
    _BoughtInputs.Clear();
    _TargetStock.Clear();
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->_pRGO == nullptr)
            continue;
        // Good 0 and numbers beyond the priced goods are left out, which also keeps the index
        // inside the table.
        const int good = province->_pRGO->GetOutput();
        if (good > 0 && good < kPriceGoods)
            _Production._vGoods[good] += province->_pRGO->_vLastOutput;
    }
    // Capacity starts from the raw output and then grows by factory level, where production grows
    // by what the factory really made. A level 3 factory that last made 1 adds 3 to one and 1 to
    // the other.
    _Capacity = _Production;
    for (const auto& state : _States) {
        for (CBuilding* factory : state->_Factories) {
            _FactoryNeeds += factory->GetNeed(this);
            // The needs above count for a factory whatever its state, but its last input counts as
            // bought only if nothing was lacking.
            if (!factory->_bLackingInput)
                _BoughtInputs += factory->_LastInput;
            const int good = factory->GetOutput();
            if (good <= 0 || good >= kPriceGoods)
                continue;
            _Production._vGoods[good] += factory->_vLastOutput;
            _Capacity._vGoods[good] += factory->_fLevel;
        }
    }
}

// Picks the mode in layers, each able to overrule the one before: a weighted random roll, then a
// shortage of building materials, which forces mode 1, then unfinished railroads, which force mode
// 2. Mode 1 goes with the factory preference, 2 with railroads and 4 with fortresses.
void CQZCountry::DetermineConstructionMode()
{
    _nConstructionMode = 2;
    // A one-time signal: it is cleared as it is read, and skips the roll and the later layers in
    // favour of mode 2.
    if (_bNoFactorySite) {
        _bNoFactorySite = false;
        return;
    }
    const TARQConstructionPrefs& prefs = _pAI->_Construction;
    const float f = 10 * prefs._vFactoryPref;
    const float r = 10 * prefs._vRailroadPref;
    const float t = 10 * prefs._vFortressPref;
    int n = static_cast<int>(f + t + r);
    if (f + t + r < 1)
        n = 1;
    // With preferences of 0.5 for factories, 0.3 for railroads and 0.2 for fortresses the roll
    // runs from 0 to 9. Rolls 0 to 5 give mode 1, 6 to 8 keep mode 2, and 9 gives mode 4. The
    // lower bound of 1 avoids a division by zero when the preferences are all zero.
    int roll = std::rand() % std::max(n, 1);
    roll = static_cast<int>(static_cast<float>(roll) - f);
    if (roll < 1) {
        _nConstructionMode = 1;
    } else {
        roll = static_cast<int>(static_cast<float>(roll) - r);
        if (roll >= 1 && static_cast<int>(static_cast<float>(roll) - t) < 1)
            _nConstructionMode = 4;
    }
    const CWorldMarket* market = gGlobal._pWorldMarket;
    if (_nConstructionMode != 1 && market != nullptr) {
        // Looked up once, on the first call that gets here, and kept for the rest of the run, so
        // the goods have to be loaded by then.
        static const int kMaterials[] = {CGoods::FindType("lumber"), CGoods::FindType("steel"),
                                         CGoods::FindType("cement")};
        for (const int good : kMaterials) {
            if (good <= 0 || good >= kPriceGoods)
                continue;
            // Short at home and scarce on the market: a need of 3 against a capacity of 3.2 passes
            // the first test, since 3.5 is greater, and the supply must also be below 200. One
            // such material is enough.
            if (_FactoryNeeds._vGoods[good] + 0.5f > _Capacity._vGoods[good] &&
                market->_vSupply[good] < 200) {
                _nConstructionMode = 1;
                break;
            }
        }
    }
    static const int cement = CBuilding::FindType("cement_factory");
    static const int lumber = CBuilding::FindType("lumber_mill");
    const bool mills = (cement >= 0 && cement < kBuildingTypes && _nBuildingSize[cement] > 0) ||
                       (lumber >= 0 && lumber < kBuildingTypes && _nBuildingSize[lumber] > 0);
    // The last layer wins over a shortage: with a mill and some railroad level, one owned province
    // outside the colonies that is below that level sends construction back to mode 2.
    if (mills && _nRailroadLevel > 0) {
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceAt(number);
            if (province != nullptr && province->_pState != nullptr &&
                !province->_pState->_bColony && province->_nRailroadLevel < _nRailroadLevel) {
                _nConstructionMode = 2;
                break;
            }
        }
    }
}

// Full war comes first. When it ends, mode 3 falls back to 0 for one pass even if the country is
// threatened, and the threat is weighed on the next call. Mode 2 is not set here; it stays until
// full war or a threat replaces it. Machines other than the host leave the mode alone.
void CQZCountry::DetermineMode()
{
    if (!CQZGame::IsHost())
        return;
    if (_pDiplomacy->_bAtFullWar)
        _nAIMode = 3;
    else if (_nAIMode == 3)
        _nAIMode = 0;
    else if (IsThreatened())
        _nAIMode = 1;
    else if (_nAIMode != 2)
        _nAIMode = 0;
}

// A great power is threatened by the other great powers wherever they lie, and by ranked
// neighbours; the rest look at ranked neighbours alone.
bool CQZCountry::IsThreatened() const
{
    const float p = _vMilitaryScore;
    const CQZCountryID self = GetNumber();
    auto threatens = [&](int32_t number) {
        // A threat has more than 85% of our military score: against a score of 100, 86 counts and
        // 85 does not. It must also either like us less than 10, by its own record, or be run by a
        // player, whose friendship is not taken into account.
        const CQZCountry* other = Existing(number);
        if (other == nullptr || other == this || other->_vMilitaryScore <= 0.85f * p)
            return false;
        return other->_pDiplomacy->_Relations[self].GetValue() < 10 || !other->IsAI();
    };
    const CRankInfo* ranking = gGlobal._Ranks[kRankOverall];
    if (IsGreat(*this)) {
        for (int place = 0; place < 8; ++place) {
            if (threatens(ranking[place].country))
                return true;
        }
    }
    // Any ranked neighbour that threatens: the test reads nothing it changes, so the neighbours
    // are taken from our own table, and the far records of all of them asked for at once.
    const bool* ranked = RankedCountries();
    int32_t near[kCountryCount];
    int count = 0;
    for (int number = 0; number < kCountryCount; ++number) {
        // Reads eight one-byte neighbour flags as one number. If they are all zero, 7 is added
        // here and the loop's own step makes it 8. The bound keeps the read inside the table.
        if (number % 8 == 0 && number + 8 <= kCountryCount) {
            uint64_t eight = 0;
            std::memcpy(&eight, &_bNeighbour[number], sizeof eight);
            if (eight == 0) {
                number += 7;
                continue;
            }
        }
        if (!_bNeighbour[number] || !ranked[number])
            continue;
        const CQZCountry* other = Existing(number);
        if (other == nullptr || other == this)
            continue;
        __builtin_prefetch(&other->_vMilitaryScore);
        __builtin_prefetch(&other->_pDiplomacy);
        near[count++] = number;
    }
    // Packs the strong neighbours to the front of the same array. The write position cannot pass
    // the read position, so no unread entry is lost. The pointer needs no null test, as the first
    // pass kept existing countries alone.
    int stronger = 0;
    for (int i = 0; i < count; ++i) {
        const CQZCountry* other = Existing(near[i]);
        if (other->_vMilitaryScore <= 0.85f * p)
            continue;
        __builtin_prefetch(&other->_pDiplomacy->_Relations[self]);
        near[stronger++] = near[i];
    }
    for (int i = 0; i < stronger; ++i) {
        if (threatens(near[i]))
            return true;
    }
    return false;
}

// Hands SetMax the cost of building plus upgrading for every allowed type that has both a best and
// an upgrade template. A ship type also needs a home port, since without one it could not be
// built.
void CQZCountry::SetMilneed()
{
    _DivisionNeed.Clear();
    _BrigadeNeed.Clear();
    for (int type = 0; type < kDivisionTypes; ++type) {
        const auto division = static_cast<TARQDivisionType>(type);
        if (!IsDivisionTypeAllowed(division))
            continue;
        const CDivisionTemplate* best = FindBestTemplate(division);
        const CDivisionTemplate* upgrade = FindUpgradeTemplate(division);
        if (best != nullptr && upgrade != nullptr && (best->IsLand() || _nHomePorts > 0))
            _DivisionNeed.SetMax(best->_Cost + upgrade->_Cost);
    }
    for (int type = 0; type < kBrigadeTypes; ++type) {
        if (!_bAllowedBrigade[type])
            continue;
        const auto brigade = static_cast<TARQDivisionExtra>(type);
        const CDivisionTemplate* best = FindExtra(brigade);
        const CDivisionTemplate* upgrade = FindUpgradeExtra(brigade);
        if (best != nullptr && upgrade != nullptr)
            _BrigadeNeed.SetMax(best->_Cost + upgrade->_Cost);
    }
}

// Gives 0 in peace. In war it is the share of nearby national provinces that the enemy holds, plus
// 0.2 for a lost capital. With 10 counted and 7 held it is 0.3, and 0.5 if the capital is gone as
// well.
float CQZCountry::CalcDesperation() const
{
    if (!AmIAtWar())
        return 0;
    const CQZOwnerArea* home = GetHomeArea();
    const CQZCountryID self = GetNumber();
    int counted = 0;
    int held = 0;
    for (int number : _NationalProvinces) {
        const CProvince* province = ProvinceAt(number);
        // Nearby means in the home area or in one next to it. Without a home area no province
        // passes and the share stays 0.
        if (province == nullptr || province->_pOwnerArea == nullptr || home == nullptr ||
            (province->_pOwnerArea != home && !home->IsAdjacent(province->_pOwnerArea)))
            continue;
        const CQZCountry* controller = Existing(province->GetController());
        if (controller == nullptr || province->GetController() == 0)
            continue;
        if (controller == this)
            ++held;
        // A province held by a country that is not at war with us counts on neither side, so it
        // does not look like an enemy gain.
        if (controller == this || controller->_pDiplomacy->_Relations[self]._bAtWar)
            ++counted;
    }
    // With nothing near home to count, only the capital speaks.
    float d = counted > 0 ? 1.0f - static_cast<float>(held) / static_cast<float>(counted) : 0.0f;
    const CProvince* capital = ProvinceAt(_nCapital);
    // A capital that does not exist is treated like one that has been lost.
    if (capital == nullptr || capital->GetController() != self)
        d += 0.2f;
    return d;
}

// Interest as a share of income. It reads as 0 until the books have any entry and the loan is at
// least 100 and no smaller than the cash. Interest of 20 against an income of 80 gives 0.25.
float CQZCountry::CalcDeficit() const
{
    const CLedger& ledger = *_pLedger;
    if ((ledger._vLastDayIncomeTotal == 0 && ledger._vLastDayExpenseTotal == 0) ||
        _vLoan < _vCash || _vLoan < 100)
        return 0;
    float w = GetTaxEfficiency() *
                  (_vRich * _vRichStrata + _vMiddle * _vMiddleStrata + _vPoor * _vPoorStrata) +
              _vBondSaleMod * _vStateBonds / 30 + _vTariffEff * _vTariffBase;
    // The estimate is not allowed to fall below the kept average, so one poor day does not inflate
    // the share.
    w = std::max(w, _Averages[0]._vAverage);
    const float interest = ledger._vLastDayExpense[EXPENSE_INTEREST];
    // With interest to weigh and no income at all the deficit is set to 1 instead of dividing by
    // zero.
    return w > 0 ? interest / w : 1.0f;
}

namespace {

// What the navy's size reads of the country's areas, kept while no province list anywhere has
// changed and its area list stands: the home area's provinces side by side, and each other
// area's term in list order.
struct NavyAreas {
    const CList<CQZLandArea*>* list = nullptr;
    uint64_t listStamp = 0;
    const CQZOwnerArea* home = nullptr;
    uint64_t provinceLists = 0;
    std::vector<const CProvince*> homeProvinces;
    std::vector<float> terms;
};

// Returns the kept entry or rebuilds it in place, so the reference stays good until the same
// country is asked for after a change. Numbers out of range share the last entry, which is rebuilt
// each time.
const NavyAreas& AreasOf(const CQZCountry& country, const CQZOwnerArea* home)
{
    static NavyAreas kept[kCountryCount + 1];
    const int number = country.GetNumber();
    const bool own = number >= 0 && number < kCountryCount;
    NavyAreas& areas = kept[own ? number : kCountryCount];
    const CList<CQZLandArea*>& list = country._LandAreas;
    const uint64_t provinceLists = gListStampOf<CProvince*>.load(std::memory_order_relaxed);
    // A zero stamp does not count as a match. The province lists' stamp is needed besides the area
    // list's own, because the terms depend on how many provinces an area has.
    if (own && areas.list == &list && areas.listStamp == list.GetStamp() && list.GetStamp() != 0 &&
        areas.home == home && areas.provinceLists == provinceLists && provinceLists != 0)
        return areas;
    areas.list = &list;
    areas.listStamp = list.GetStamp();
    areas.home = home;
    areas.provinceLists = provinceLists;
    areas.homeProvinces.clear();
    areas.terms.clear();
    if (home != nullptr) {
        for (const CProvince* province : home->_Provinces)
            areas.homeProvinces.push_back(province);
    }
    // Half an area's provinces, but at least 1: an area of 6 adds 3 and an area of 1 still adds 1.
    // The home area is left out because its ports are counted one by one.
    for (const CQZLandArea* area : list) {
        if (area != home)
            areas.terms.push_back(
                std::max(1.0f, 0.5f * static_cast<float>(area->GetNumberOfProvinces())));
    }
    return areas;
}

} // namespace

namespace {

// Whether GetGoodPort finds one: the first owned, controlled port answers, without the walk
// over the rest for the one with the most pops.
bool HasGoodPort(const CQZCountry& country)
{
    constexpr std::size_t kAhead = 8;
    const std::vector<int>& owned = OwnedRow(country);
    bool found = false;
    for (std::size_t i = 0; i < owned.size() && !found; ++i) {
        if (i + kAhead < owned.size())
            if (const CProvince* later = ProvinceAt(owned[i + kAhead])) {
                __builtin_prefetch(&later->_nController);
                __builtin_prefetch(&later->_pPort);
            }
        const CProvince* province = ProvinceAt(owned[i]);
        found = province != nullptr && province->GetController() == country.GetNumber() &&
                province->HasPort();
    }
    // Debug builds check the short walk against the full search, which takes away the gain in
    // speed there.
    assert(found == (country.GetGoodPort() != 0));
    return found;
}

} // namespace

// Without a port the answer is 0, even where the preferences name a size. A size set in the
// preferences is returned as it stands, with no scaling for war or rank.
int CQZCountry::CalcDesiredNavySize() const
{
    if (!HasGoodPort(*this))
        return 0;
    if (_pAI->_Military._nDesiredNavySize >= 1)
        return _pAI->_Military._nDesiredNavySize;
    const NavyAreas& areas = AreasOf(*this, GetHomeArea());
    const std::vector<const CProvince*>& home = areas.homeProvinces;
    constexpr std::size_t kPortsAhead = 4;
    int h = 0;
    for (std::size_t i = 0; i < home.size(); ++i) {
        if (i + kPortsAhead < home.size()) {
            __builtin_prefetch(&home[i + kPortsAhead]->_pPort);
            __builtin_prefetch(&home[i + kPortsAhead]->_nController);
        }
        h += home[i]->HasPort() ? 1 : 0;
    }
    // Home ports count a half each and the others a fifth, rounded down as whole numbers. With 13
    // ports, 4 of them at home, this is 1 + 2 = 3. Another area of 6 provinces makes it 6, and a
    // great power at peace with a neutral policy then wants 9.
    float s = static_cast<float>((_nHomePorts - h) / 5) + 0.5f * static_cast<float>(h);
    s = std::max(1.0f, s);
    for (const float term : areas.terms)
        s += term;
    return static_cast<int>(std::lroundf(Scale(*this)(s)));
}

namespace {

// What the day asks of a country's units (its land divisions for each neighbour, whether any
// division is a partisan), kept with the stamps of its unit list and of each unit's divisions:
// while none has changed, the answers hold, and the check reads the units side by side instead
// of walking the lists. A division is marked a partisan before it joins a unit.
struct UnitTally {
    const CList<CQZUnit*>* list = nullptr;
    uint64_t listStamp = 0;
    // Side by side: the units in list order and the stamps of their divisions.
    std::vector<CQZUnit*> units;
    // Runs parallel to the units: the stamp at a position belongs to the division list of the unit
    // at that position.
    std::vector<uint64_t> stamps;
    // The units' divisions side by side, and where each unit's begin.
    std::vector<CDivision*> divisions;
    // Has one entry more than there are units, so a unit's divisions run from its own entry up to
    // the next one.
    std::vector<uint32_t> first;
    std::array<int32_t, kDivisionTypes> byType{};
    // Divisions whose type lies outside the table, kept apart so that the counts still add up.
    int32_t untyped = 0;
    int land = 0;
    bool partisans = false;
    // The latest division list stamp when the tally was last found right: while it stands, no
    // division list anywhere has changed, so a neighbour's tally needs no walk of its units.
    uint64_t checked = 0;
};

// Rebuilds the tally from nothing. Clearing the vectors keeps their memory for the next count.
void Count(const CList<CQZUnit*>& list, UnitTally& tally)
{
    tally.list = &list;
    tally.listStamp = list.GetStamp();
    tally.units.clear();
    tally.stamps.clear();
    tally.divisions.clear();
    tally.first.clear();
    tally.byType.fill(0);
    tally.untyped = 0;
    tally.land = 0;
    tally.partisans = false;
    for (CQZUnit* unit : list) {
        tally.units.push_back(unit);
        tally.stamps.push_back(unit->_Divisions.GetStamp());
        tally.first.push_back(static_cast<uint32_t>(tally.divisions.size()));
        // The land total adds the sizes of land units, while the counts below take in the
        // divisions of units at sea as well.
        if (unit->isLandUnit())
            tally.land += unit->GetUnitSize();
        for (CDivision* division : unit->_Divisions) {
            tally.divisions.push_back(division);
            tally.partisans |= division->_bPartisan;
            const int type = division->_nType;
            ++(type >= 0 && type < kDivisionTypes ? tally.byType[type] : tally.untyped);
        }
    }
    // The closing entry, which gives the last unit an end like the others.
    tally.first.push_back(static_cast<uint32_t>(tally.divisions.size()));
    // Recorded last, so the tally counts as right for the division lists as they now stand.
    tally.checked = gListStampOf<CDivision*>.load(std::memory_order_relaxed);
}

UnitTally& Entry(const CQZCountry& country)
{
    static UnitTally tallies[kCountryCount + 1];
    const int number = country.GetNumber();
    // A number out of the table shares the last entry, counted afresh each time.
    return tallies[number >= 0 && number < kCountryCount ? number : kCountryCount];
}

// The tally holds the list's units as they are now (their divisions may have changed since).
bool SameUnits(const CQZCountry& country, const UnitTally& tally)
{
    // The stored list address and stamp have to match the country's list. Only then may the kept
    // unit pointers be followed, since a changed list may have lost some of them.
    const CList<CQZUnit*>& list = country._UnitList;
    const int number = country.GetNumber();
    return number >= 0 && number < kCountryCount && tally.list == &list &&
           tally.listStamp == list.GetStamp() && list.GetStamp() != 0;
}

// Tries the cheapest proof first. If no division list has changed since the last check, the tally
// is right. Otherwise each unit's stamp is compared, and a full count follows if one differs or
// the unit list itself has changed.
const UnitTally& Tally(const CQZCountry& country)
{
    UnitTally& tally = Entry(country);
    const uint64_t lists = gListStampOf<CDivision*>.load(std::memory_order_relaxed);
    if (SameUnits(country, tally)) {
        if (tally.checked == lists)
            return tally;
        bool same = true;
        const std::size_t count = tally.units.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kUnitsAhead < count)
                __builtin_prefetch(&tally.units[i + kUnitsAhead]->_Divisions);
            same &= tally.units[i]->_Divisions.GetStamp() == tally.stamps[i];
        }
        if (same) {
            // The change was in some other unit's list; noting the new stamp spares the next call
            // this walk.
            tally.checked = lists;
            return tally;
        }
    }
    Count(country._UnitList, tally);
    return tally;
}

int LandDivisions(const CQZCountry& country)
{
    return Tally(country).land;
}

// The wars' sides as the full-war test reads them, side by side: each war's colonial flag and
// sides, and of each side what its validity reads and its members. Kept while the war list, each
// war's sides and flag, and each side's flags and member list (by its stamp) stand: a general
// war's hundred wars are then checked from a few lines each, all asked for at once, instead of
// walking every side's list for every country.
struct KeptSide {
    const CQZAlliance* side = nullptr;
    // The stamp of the side's member list, not the number of its members.
    uint64_t members = 0;
    int openOffers = 0;
    bool warSide = false;
    // Where its members begin in the table's row; they end where the next side's begin.
    uint32_t first = 0;
};
struct KeptWar {
    const CQZWar* war = nullptr;
    bool colonial = false;
    // Attackers, defenders; either null as the war holds it.
    KeptSide sides[2];
};
struct WarSides {
    // The stamp of the war list from which the table was built.
    uint64_t list = 0;
    // The country lists' stamp and the change mark when the sides were last found standing.
    uint64_t countryLists = 0;
    uint64_t mark = 0;
    bool known = false;
    std::vector<KeptWar> wars;
    std::vector<CQZCountryID> members;
    // Where the last side's members end, as no later side marks it.
    uint32_t end = 0;
    // Each country's enemies as the walk over the sides finds them, made at its first asking
    // after each rebuild.
    std::vector<CQZCountryID> enemies[kCountryCount];
    bool enemiesKnown[kCountryCount] = {};
};

// The start is set even for a null side. It then has an empty run of members, and the side before
// it still ends in the right place.
void Keep(KeptSide& kept, const CQZAlliance* side, std::vector<CQZCountryID>& members)
{
    kept.side = side;
    kept.first = static_cast<uint32_t>(members.size());
    if (side == nullptr)
        return;
    kept.members = side->_Participants.GetStamp();
    kept.openOffers = side->_nOpenOffers;
    kept.warSide = side->_bWarSide;
    for (CQZCountryID member : side->_Participants)
        members.push_back(member);
}

// Compares the pointer first and follows it only when it matches and is not null. The member list
// is compared by its stamp, so the members need not be read.
bool Same(const KeptSide& kept, const CQZAlliance* side)
{
    return kept.side == side &&
           (side == nullptr ||
            (kept.members == side->_Participants.GetStamp() &&
             kept.openOffers == side->_nOpenOffers && kept.warSide == side->_bWarSide));
}

// Whether every war and side still holds what the table kept of it.
bool StillSame(const WarSides& kept)
{
    // Follows the kept war pointers, so the caller must first have found the war list's stamp
    // unchanged.
    const std::size_t count = kept.wars.size();
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const KeptWar& next = kept.wars[i + kAhead];
            __builtin_prefetch(&next.war->_bColonial);
            __builtin_prefetch(&next.war->_pDefenders);
            for (const KeptSide& side : next.sides) {
                if (side.side != nullptr) {
                    __builtin_prefetch(&side.side->_bWarSide);
                    __builtin_prefetch(&side.side->_Participants);
                }
            }
        }
        const KeptWar& war = kept.wars[i];
        if (war.colonial != war.war->_bColonial || !Same(war.sides[0], war.war->_pAttackers) ||
            !Same(war.sides[1], war.war->_pDefenders))
            return false;
    }
    return true;
}

// Works in three steps: nothing has moved, so the table stands; something moved but no war's side
// differs, so the new stamps are noted; or the table is built again. The returned reference is to
// a single shared table.
WarSides& KeptWarSides()
{
    static WarSides kept;
    const CQZObjectList& list = gGlobal._Wars;
    // A side's members change with a country list's stamp, its other fields and a war's flag
    // with the mark, and a war's sides only where it is made, so while none of these moved since
    // the sides were last found standing they still do.
    const uint64_t countryLists = gListStampOf<CQZCountryID>.load(std::memory_order_relaxed);
    const uint64_t mark = gWarSidesMark.load(std::memory_order_relaxed);
    if (kept.known && kept.list == list.GetStamp()) {
        if (kept.countryLists == countryLists && kept.mark == mark) {
            assert(StillSame(kept));
            return kept;
        }
        if (StillSame(kept)) {
            kept.countryLists = countryLists;
            kept.mark = mark;
            return kept;
        }
    }
    kept.known = true;
    kept.list = list.GetStamp();
    kept.countryLists = countryLists;
    kept.mark = mark;
    kept.wars.clear();
    kept.members.clear();
    for (CQZObj* object : list) {
        const auto* war = static_cast<const CQZWar*>(object);
        KeptWar& entry = kept.wars.emplace_back();
        entry.war = war;
        entry.colonial = war->_bColonial;
        Keep(entry.sides[0], war->_pAttackers, kept.members);
        Keep(entry.sides[1], war->_pDefenders, kept.members);
    }
    kept.end = static_cast<uint32_t>(kept.members.size());
    // The enemy rows were drawn from the old sides, so they are forgotten here and made again when
    // asked for.
    std::fill(std::begin(kept.enemiesKnown), std::end(kept.enemiesKnown), false);
    return kept;
}

// Sets marks and clears none, so the caller provides an array that is already in the state it
// wants.
void WalkEnemies(const WarSides& kept, CQZCountryID self, bool (&enemies)[kCountryCount])
{
    const std::size_t count = kept.wars.size();
    // Side k's members end where the next side's begin, the last at the row's end.
    auto last = [&](std::size_t war, int side) {
        if (side == 0)
            return kept.wars[war].sides[1].first;
        return war + 1 < count ? kept.wars[war + 1].sides[0].first : kept.end;
    };
    auto valid = [&](std::size_t war, int side) {
        const KeptSide& s = kept.wars[war].sides[side];
        // A side counts if it is a war side, has an open offer or has at least two members.
        return s.warSide || s.openOffers > 0 || last(war, side) - s.first > 1;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const KeptWar& war = kept.wars[i];
        // Colonial wars and wars that lack a side do not count as full war.
        if (war.colonial || war.sides[0].side == nullptr || war.sides[1].side == nullptr)
            continue;
        // Tries the country on both sides in turn. If it is found among one side's members, those
        // of the opposite side are marked as enemies.
        for (int ours = 0; ours < 2; ++ours) {
            const int theirs = 1 - ours;
            if (!valid(i, ours) || !valid(i, theirs))
                continue;
            const uint32_t from = war.sides[ours].first;
            const uint32_t to = last(i, ours);
            bool member = false;
            for (uint32_t m = from; m < to && !member; ++m)
                member = kept.members[m] == self;
            if (!member)
                continue;
            for (uint32_t m = war.sides[theirs].first; m < last(i, theirs); ++m) {
                const CQZCountryID enemy = kept.members[m];
                if (enemy >= 0 && enemy < kCountryCount)
                    enemies[enemy] = true;
            }
        }
    }
}

// Keeps a country's enemies as a row and copies it into the caller's array, so later calls skip
// the walk. A number out of range has no row and is walked for each time.
void MarkEnemies(WarSides& kept, CQZCountryID self, bool (&enemies)[kCountryCount])
{
    if (self < 0 || self >= kCountryCount) {
        WalkEnemies(kept, self, enemies);
        return;
    }
    std::vector<CQZCountryID>& row = kept.enemies[self];
    if (!kept.enemiesKnown[self]) {
        // A separate array, because the caller's may already hold marks that must not end up in
        // this country's row.
        bool found[kCountryCount] = {};
        WalkEnemies(kept, self, found);
        row.clear();
        for (CQZCountryID enemy = 0; enemy < kCountryCount; ++enemy)
            if (found[enemy])
                row.push_back(enemy);
        kept.enemiesKnown[self] = true;
    }
    for (const CQZCountryID enemy : row)
        enemies[enemy] = true;
}

// The size only grows with the threat seen so far, so once that much settles a size above
// `settled`, the rest of the neighbours are not walked.
int DesiredArmySize(const CQZCountry& country, int settled)
{
    // A size set in the preferences is final: no scaling and no cap.
    if (country._pAI->_Military._nDesiredArmySize >= 1)
        return country._pAI->_Military._nDesiredArmySize;
    const float byPopulation = 0.25f * country._vAcceptedPopulation;
    const float cap = country._bPrimitive ? 200.0f : 500.0f;
    const Scale scaled(country);
    const auto size = [&](float threat) {
        // The cap comes after the scaling, so war cannot push the size past it. An accepted
        // population of 80 gives 20, and a great power with a neutral policy at full war then
        // wants 60.
        const float s = std::min(scaled(std::max(threat, byPopulation)), cap);
        return static_cast<int>(std::lroundf(s));
    };
    // Population alone sets the least size. CalcDesiredArmySize passes the largest int as the
    // settled size, so no early return can be taken for it.
    if (const int least = size(0); least > settled)
        return least;
    // The neighbours first, their far lines asked for at once; the walk below reads them in
    // the same order as before.
    int32_t near[kCountryCount];
    int count = 0;
    // The last country number is left out of the walk.
    for (int number = 0; number < kCountryCount - 1; ++number) {
        // Our own table first: most countries are no neighbours, eight of them at a time.
        if (number % 8 == 0 && number + 8 <= kCountryCount - 1) {
            uint64_t eight = 0;
            std::memcpy(&eight, &country._bNeighbour[number], sizeof eight);
            if (eight == 0) {
                number += 7;
                continue;
            }
        }
        if (!country._bNeighbour[number])
            continue;
        const CQZCountry* other = Existing(number);
        if (other == nullptr || other == &country)
            continue;
        __builtin_prefetch(&other->_UnitList);
        __builtin_prefetch(&other->_nMobilization);
        __builtin_prefetch(&Entry(*other));
        __builtin_prefetch(&country._pDiplomacy->_Relations[number]);
        near[count++] = number;
    }
    // Without neighbours there is no threat to weigh.
    if (count == 0)
        return size(0);
    // Whom we are at full war with, from the kept sides of the wars rather than a walk a
    // neighbour.
    bool atFullWar[kCountryCount] = {};
    // The array starts out cleared, as the marks are only added to it.
    MarkEnemies(KeptWarSides(), country.GetNumber(), atFullWar);
    float threat = 0;
    for (int i = 0; i < count; ++i) {
        const int number = near[i];
        const CQZCountry* other = Existing(number);
        const int land = LandDivisions(*other);
        // A full war weighs 2. Otherwise the weight falls as relations improve: 1 at -100, 0.5 at
        // 0 and 0 at 100. An army of 40 with nothing mobilised is a threat of 40 at -100, and of
        // 80 in a full war.
        const float f = atFullWar[number]
                            ? 2.0f
                            : 0.5f - country._pDiplomacy->_Relations[number].GetValue() / 200;
        const float seen = threat;
        // The strongest single neighbour counts, not the sum of them. As the threat starts at 0, a
        // friendly neighbour with a negative weight cannot lower it.
        threat =
            std::max(threat, (static_cast<float>(land) + static_cast<float>(other->_nMobilization) *
                                                             CPriceDB::_vMobilizeSize) *
                                 f);
        // The size is worked out again just when the threat grew, since otherwise the previous
        // test still holds.
        if (threat != seen) {
            if (const int least = size(threat); least > settled)
                return least;
        }
    }
    return size(threat);
}

} // namespace

// Adds to the marks already in the array, so a caller that wants this country's enemies alone has
// to clear it first.
void MarkFullWarEnemies(CQZCountryID self, bool (&enemies)[kCountryCount])
{
    MarkEnemies(KeptWarSides(), self, enemies);
}

int CQZCountry::CalcDesiredArmySize() const
{
    return DesiredArmySize(*this, std::numeric_limits<int>::max());
}

// The size may come back lower than the full estimate, because the walk stops once the count is
// passed, but the comparison gives the same answer.
bool WantsArmyAbove(const CQZCountry& country, int count)
{
    return DesiredArmySize(country, count) > count;
}

bool MayHavePartisans(const CQZCountry& country)
{
    return Tally(country).partisans;
}

UnitDivisionRow CurrentUnitDivisions(const CQZCountry& country)
{
    const UnitTally& tally = Tally(country);
    return {tally.units, tally.divisions, tally.first, tally.byType, tally.untyped};
}

// Brings the units up to date but not their division data, which may be older until the full tally
// is asked for. The reference refers to the shared tally and changes with the next recount.
const std::vector<CQZUnit*>& CurrentUnits(const CQZCountry& country)
{
    UnitTally& tally = Entry(country);
    if (!SameUnits(country, tally))
        Count(country._UnitList, tally);
    return tally.units;
}

// Rates a claimed, unowned province from 0 to 100 for this country, by what the claim does for its
// set of claim buildings in the area. The value 101 is a signal outside that range: this one claim
// would complete the set, which CalcDiploDealSweetness tests for.
int CQZCountry::CalcCBWorth(int number) const
{
    const CProvince* q = ProvinceAt(number);
    if (q == nullptr || q->GetOwner() != 0 || q->GetClaimant() == 0)
        return 0;
    const int k = q->_nClaimBuilding;
    const CQZCountryID self = GetNumber();
    int total = 0;
    int mine = 0;
    int counts[5] = {};
    bool free = false;
    bool coastal = false;
    if (q->_nArea >= 0 && q->_nArea < kAreaCount) {
        for (int member : CQZAreaDB::_Areas[q->_nArea]) {
            const CProvince* province = ProvinceAt(member);
            if (province == nullptr || province->GetOwner() != 0)
                continue;
            // Unowned provinces of the area make up the total. Our claims with a building count as
            // ours, and kinds 1 to 4 are also counted one by one.
            ++total;
            if (province->GetClaimant() == self && province->_nClaimBuilding != 0) {
                ++mine;
                if (province->_nClaimBuilding >= 1 && province->_nClaimBuilding <= 4)
                    ++counts[province->_nClaimBuilding];
            }
            free = free || province->GetClaimant() == 0;
            coastal = coastal || province->_bCoastal;
        }
    }
    bool complete = false;
    bool onlyGap = false;
    bool kMissing = false;
    // Kind 1 is required only in an area with a coast where we do not yet hold every claim. If it
    // is required and missing, the set is incomplete, and this province can be the only gap if its
    // own building is of kind 1.
    if (mine >= total || !coastal || counts[1] != 0) {
        complete = onlyGap = true;
    } else {
        onlyGap = kMissing = k == 1;
    }
    // Kinds 2 to 4 are required everywhere. A missing kind other than this province's own means
    // that gaining the claim would not finish the set.
    for (int kind = 2; kind <= 4; ++kind) {
        if (counts[kind] != 0)
            continue;
        if (k == kind)
            kMissing = true;
        else
            onlyGap = false;
        complete = false;
    }
    // A province in the area that nobody claims keeps the set from being complete, whatever
    // buildings we have.
    if (free)
        onlyGap = complete = false;
    float v;
    if (q->GetClaimant() == self) {
        // Our own claim in a complete set is worth 100, otherwise 35 for each claim held: two give
        // 70, and three give 105, which is cut to 100.
        v = complete ? 100.0f : static_cast<float>(mine) * 35;
    } else {
        // For another country's claim a finished set leaves nothing to gain, so it is worth 0.
        // This test must come before the one for the single gap, which is also true for a complete
        // set.
        if (complete)
            return 0;
        if (onlyGap)
            return 101;
        // With 5 unowned provinces and 1 of them ours the claim is worth 100 / 5 * 2 = 40, halved
        // to 20 if it brings a kind that we already have.
        v = 100.0f / static_cast<float>(total) * static_cast<float>(mine + 1);
        if (!kMissing)
            v /= 2;
    }
    return static_cast<int>(std::lroundf(std::clamp(v, 0.0f, 100.0f)));
}

namespace {

// The pool's divisions counted by type, kept while the pool's change mark, row and size hold and
// the last of gDivisionValueStamps stands. A division's type is set before it joins a pool (made,
// read) and never changes there; one that takes an ended one's address moved that stamp. The row
// and size catch a test's direct write that leaves the mark.
struct PoolTypes {
    bool known = false;
    // The division stamp that belongs to no single country, as it stood at the last count.
    uint64_t loose = 0;
    uint64_t changes = 0;
    const std::unique_ptr<CDivision>* data = nullptr;
    std::size_t size = 0;
    int32_t byType[kDivisionTypes] = {};
};

void CountPool(const CQZCountry& country, int32_t (&byType)[kDivisionTypes])
{
    std::fill(std::begin(byType), std::end(byType), 0);
    for (const auto& division : country._Divisions) {
        const int type = division->_nType;
        if (type >= 0 && type < kDivisionTypes)
            ++byType[type];
    }
}

// Returns a table that stays in place until the next recount for the same country. A number out of
// range has no entry of its own, so its pool is counted at each call.
const int32_t* PoolByType(const CQZCountry& country)
{
    static PoolTypes kept[kCountryCount + 1];
    const int number = country.GetNumber();
    const bool own = number >= 0 && number < kCountryCount;
    PoolTypes& entry = kept[own ? number : kCountryCount];
    if (!own) {
        CountPool(country, entry.byType);
        return entry.byType;
    }
    const uint64_t loose = gDivisionValueStamps[kDivisionStampCountries];
    const auto& pool = country._Divisions;
    if (!entry.known || entry.loose != loose || entry.changes != country._nPoolChanges ||
        entry.data != pool.data() || entry.size != pool.size()) {
        CountPool(country, entry.byType);
        entry.loose = loose;
        entry.changes = country._nPoolChanges;
        entry.data = pool.data();
        entry.size = pool.size();
        entry.known = true;
    }
#ifndef NDEBUG
    // Debug builds count again and compare, so a change to the pool that fails to move the mark
    // shows up here.
    int32_t fresh[kDivisionTypes];
    CountPool(country, fresh);
    assert(std::equal(std::begin(fresh), std::end(fresh), std::begin(entry.byType)));
#endif
    return entry.byType;
}

} // namespace

// Fills the caller's table of allowed types, sets the army and navy counts, and returns how many
// outdated ships are serving in units. Both recalculations start with it, as the later steps read
// these counts.
int CQZCountry::CountMilitaryForces(bool (&allowedType)[kDivisionTypes])
{
    // The preferences lie far away; they are asked for now, read after the types.
    __builtin_prefetch(&_pAI->_Military._bRelativeBuildScheme);
    for (int type = 0; type < kDivisionTypes; ++type)
        allowedType[type] = IsDivisionTypeAllowed(static_cast<TARQDivisionType>(type));
    auto allowed = [&allowedType](int type) { return allowedType[type]; };
    bool obsolete[kDivisionTypes] = {};
    struct Replacement {
        int by;
        std::initializer_list<int> old;
    };
    // If the first type may be built, the listed ones are outdated. A row names just its own
    // predecessors, so a late carrier retires the early one, while the great war carrier goes when
    // the early carrier is allowed.
    const Replacement replacements[] = {
        {kEarlyCarrier, {kGreatwarCarrier}},
        {kLateCarrier, {kEarlyCarrier}},
        {kEarlyBattleship, {kDreadnought}},
        {kLateBattleship, {kEarlyBattleship}},
        {kLateCruiser, {kEarlyCruiser}},
        {kEarlyCruiser, {kModernCruiser}},
        {kLateBattlecruiser, {kEarlyBattlecruiser}},
        {kDreadnought, {kBattleship, kMonitor, kIronclad, kManowar}},
        {kBattleship, {kMonitor, kIronclad, kManowar}},
        {kIronclad, {kManowar}},
        {kMonitor, {kManowar}},
        {kModernCruiser, {kCruiser, kCommerceRaider, kFrigate}},
        {kCommerceRaider, {kFrigate}},
        {kCruiser, {kCommerceRaider, kFrigate}},
    };
    for (const Replacement& r : replacements) {
        if (allowed(r.by)) {
            for (int old : r.old)
                obsolete[old] = true;
        }
    }
    const CQZMilitaryPrefs& prefs = _pAI->_Military;
    const bool relative = prefs._bRelativeBuildScheme;
    _nArmyCount = 0;
    _nNavyCount = 0;
    auto count = [this](int type) { (IsArmyType(type) ? _nArmyCount : _nNavyCount) += 1; };
    for (int type = 0; type < kDivisionTypes; ++type) {
        // In the relative scheme the counts by type are cleared and filled from real divisions.
        // Otherwise they copy the orders, and the real divisions below add to the army and navy
        // totals alone.
        if (relative) {
            _nOrderedDivisions[type] = 0;
            _nCountedDivisions[type] = 0;
        } else if (!obsolete[type]) {
            _nCountedDivisions[type] = _nOrderedDivisions[type];
            (IsArmyType(type) ? _nArmyCount : _nNavyCount) += _nOrderedDivisions[type];
        }
    }
    // Counts a single division and is used for those still in development. Those in units and in
    // the pool come as ready sums by type and are added in one step.
    auto tally = [&](int type) {
        if (type < 0 || type >= kDivisionTypes || obsolete[type])
            return;
        if (relative)
            ++_nCountedDivisions[type];
        count(type);
    };
    // The units' divisions by their kept counts: each type's count is what one tally a
    // division would add.
    int obsoleteAtSea = 0;
    const UnitDivisionRow row = CurrentUnitDivisions(*this);
    for (int type = 0; type < kDivisionTypes; ++type) {
        const int32_t many = row.byType[type];
        if (many == 0)
            continue;
        // Outdated types stay out of the totals. The ships among them are counted apart for the
        // return value, but those in the pool are not.
        if (obsolete[type]) {
            if (type >= DIV_FIRST_NAVAL && type <= DIV_LAST)
                obsoleteAtSea += many;
            continue;
        }
        if (relative)
            _nCountedDivisions[type] += many;
        (IsArmyType(type) ? _nArmyCount : _nNavyCount) += many;
    }
    // The pool by its kept counts by type, as a tally a division would add.
    const int32_t* pool = PoolByType(*this);
    for (int type = 0; type < kDivisionTypes; ++type) {
        const int32_t many = pool[type];
        if (many == 0 || obsolete[type])
            continue;
        if (relative)
            _nCountedDivisions[type] += many;
        (IsArmyType(type) ? _nArmyCount : _nNavyCount) += many;
    }
    for (const auto& development : _Developments)
        tally(development->_nType);
    // Mobilisation counts as its expected divisions before they exist, and as infantry where types
    // are counted. Fractions are dropped.
    if (_nMobilization > 0) {
        const float mobilised = static_cast<float>(_nMobilization) * CPriceDB::_vMobilizeSize;
        if (relative)
            _nCountedDivisions[kInfantry] =
                static_cast<int32_t>(static_cast<float>(_nCountedDivisions[kInfantry]) + mobilised);
        _nArmyCount = static_cast<int32_t>(static_cast<float>(_nArmyCount) + mobilised);
    }
    return obsoleteAtSea;
}

// The transports' turn leaves the navy uncounted.
bool CQZCountry::CountsTransportsOnly(bool port) const
{
    // Reads the army count, so CountMilitaryForces must have run first. The turn applies to a
    // country with a port, not primitive, among the first 30 ranks, at peace and with more than 15
    // army divisions.
    return port && !_bPrimitive && _nArmyCount > 15 && RankedAbove(*this, 30) && !AmIAtWar();
}

// Gives the same counts as RecalcMilitaryNeeds without working out any wishes. The cheap tests are
// repeated in front so that the search for a port is often spared.
void CQZCountry::RecalcMilitaryCounts()
{
    bool allowedType[kDivisionTypes];
    CountMilitaryForces(allowedType);
    // The same test as below, the cheap parts first: none of them changes anything.
    if (!_bPrimitive && _nArmyCount > 15 && CountsTransportsOnly(HasGoodPort(*this)))
        _nNavyCount = 0;
}

// Turns the counts into a build wish for each type: the desired sizes come first, then a possible
// turn for transports, then the preferences' shares, and last the subtraction of what is already
// counted.
void CQZCountry::RecalcMilitaryNeeds()
{
    bool allowedType[kDivisionTypes];
    const int obsoleteAtSea = CountMilitaryForces(allowedType);
    auto allowed = [&allowedType](int type) { return allowedType[type]; };
    const CQZMilitaryPrefs& prefs = _pAI->_Military;
    int wish[kDivisionTypes] = {};
    // Both sizes are at least 1, so the ratios below cannot divide by zero. Outdated ships in
    // service raise the navy's goal by their number: 10 wanted and 3 outdated give 13.
    _nDesiredArmySize = std::max(1, CalcDesiredArmySize());
    _nDesiredNavySize = std::max(1, CalcDesiredNavySize()) + obsoleteAtSea;
    const float armyRatio = static_cast<float>(_nArmyCount) / static_cast<float>(_nDesiredArmySize);
    const float navyRatio = static_cast<float>(_nNavyCount) / static_cast<float>(_nDesiredNavySize);
    const bool port = HasGoodPort(*this);
    if (CountsTransportsOnly(port)) {
        const int have =
            _nCountedDivisions[kSteamerTransport] + _nCountedDivisions[kClipperTransport];
        float x = 0;
        for (const CQZLandArea* area : _LandAreas) {
            // An area with a port asks for one transport, or half of one if it has a single
            // province. The sum is raised to at least 3 before a few country numbers multiply it.
            if (area->GetBestPort() != 0)
                x += area->GetNumberOfProvinces() >= 2 ? 1.0f : 0.5f;
        }
        x = std::max(x, 3.0f);
        const CQZCountryID self = GetNumber();
        if (self == 30 || self == 46 || self == 72)
            x *= 3;
        else if (self == 62 || self == 66 || self == 126)
            x *= 2;
        _nNavyCount = 0;
        const int wanted = static_cast<int>(std::lroundf(x));
        // A shortage of transports replaces the other wishes and ends the calculation. If there
        // are enough, the normal shares follow, and the choice between army and navy still uses
        // the ratio taken before the navy count was set to 0.
        if (have < wanted) {
            _bArmyFirst = false;
            std::fill(std::begin(_nBuildWish), std::end(_nBuildWish), 0);
            _nBuildWish[allowed(kSteamerTransport) ? kSteamerTransport : kClipperTransport] =
                wanted - have;
            return;
        }
    }
    // The branch that is further from its goal goes first. An army at 20 of 40 against a navy at 6
    // of 10 gives 0.5 and 0.6, so the army leads. Without a port it leads in any case.
    _bArmyFirst = !port || navyRatio >= armyRatio;
    const int army = _nDesiredArmySize;
    const int navy = _nDesiredNavySize;
    // A percentage of a size: 40 percent with a factor of 0.5 of a navy of 25 is 5.
    auto share = [](float percent, float factor, int size) {
        return static_cast<int>(std::lroundf(percent / 100 * factor * static_cast<float>(size)));
    };
    // One row for each land preference, with the wanted type first and its substitutes after it.
    const std::initializer_list<int> landOrders[4] = {
        {kInfantry, kIrregular, kDragoon, kCavalry},
        {kCavalry, kDragoon, kInfantry, kIrregular},
        {kDragoon, kCavalry, kInfantry, kIrregular},
        {kIrregular, kInfantry, kDragoon, kCavalry},
    };
    for (int kind = 0; kind < 4; ++kind) {
        for (int type : landOrders[kind]) {
            if (allowed(type)) {
                // Added rather than set, because several preferences may end at the same type. If
                // infantry alone is allowed, all four shares go there.
                wish[type] += share(prefs._vLand[kind], 1, army);
                break;
            }
        }
    }
    // Returns the first allowed type in the order given, so the lists below put the preferred ship
    // first.
    auto firstAllowed = [&](std::initializer_list<int> types, int otherwise) {
        for (int type : types) {
            if (allowed(type))
                return type;
        }
        return otherwise;
    };
    if (port) {
        const float line = prefs._vNaval[0];
        const float fast = prefs._vNaval[1];
        if (allowed(kSubmarine))
            wish[kSubmarine] = share(prefs._vNaval[2], 1, navy);
        wish[firstAllowed({kLateBattleship, kEarlyBattleship, kDreadnought, kBattleship, kIronclad},
                          kManowar)] = share(line, 1, navy);
        // The carriers' quarter of the line share comes on top of the battle line, not out of it.
        // Where no carrier is allowed, -1 means that nothing is wished for.
        const int carrier = firstAllowed({kLateCarrier, kGreatwarCarrier, kEarlyCarrier}, -1);
        if (carrier >= 0)
            wish[carrier] = share(line, 0.25f, navy);
        // In the years of monitors, before battleships and dreadnoughts, the line share is dealt
        // out again: half each with ironclads, or the whole to monitors without them. The
        // ironclads' earlier full share is overwritten.
        if (allowed(kMonitor) && !allowed(kBattleship) && !allowed(kDreadnought)) {
            if (allowed(kIronclad)) {
                wish[kIronclad] = share(line, 0.5f, navy);
                wish[kMonitor] = share(line, 0.5f, navy);
            } else {
                wish[kMonitor] = share(line, 1, navy);
            }
        }
        wish[firstAllowed({kModernCruiser, kCruiser, kCommerceRaider}, kFrigate)] =
            share(fast, 1, navy);
        const int battlecruiser = firstAllowed({kLateBattlecruiser, kEarlyBattlecruiser}, -1);
        if (battlecruiser >= 0)
            wish[battlecruiser] = share(fast, 0.5f, navy);
        wish[allowed(kSteamerTransport) ? kSteamerTransport : kClipperTransport] =
            share(prefs._vNaval[3], 1, navy);
    }
    long long sum = 0;
    for (int w : wish)
        sum += w;
    // The rest of the wanted forces go to one type, in one step.
    const long long wanted = static_cast<long long>(army) + navy;
    // Rounding, or preferences below 100 percent, can leave the shares short. With 40 army and 10
    // navy wanted and 46 shared out, the other 4 go to infantry or to transports, by whichever
    // branch goes first.
    if (sum < wanted) {
        const int type = _bArmyFirst                  ? kInfantry
                         : allowed(kSteamerTransport) ? kSteamerTransport
                                                      : kClipperTransport;
        wish[type] += static_cast<int>(wanted - sum);
    }
    // A type with more divisions than are wanted ends up with a negative wish.
    for (int type = 0; type < kDivisionTypes; ++type)
        _nBuildWish[type] = wish[type] - _nCountedDivisions[type];
}

// Scores from 0 to 100 how well the country can go on fighting. A base from the capital,
// mobilisation and exhaustion is multiplied by the balance of land forces and the preference for
// ferocity, then reduced for rebels and debt.
int CQZCountry::CalcCapacityForWar() const
{
    const CQZCountryID self = GetNumber();
    const CProvince* capital = ProvinceAt(_nCapital);
    float c = capital != nullptr && capital->GetController() == self ? 100.0f : 50.0f;
    const CDate* today = CQZGame::GetCurrentDate();
    const int days = today != nullptr ? DayIndex(*today) - DayIndex(_MobilizationDate) : 0;
    if (_nMobilization > 0 || days < 90 - 7 * _nRailroadLevel)
        c += static_cast<float>(_nMobilization) * 30;
    // Exhaustion weighs tenfold, so 2.5 takes away 25 points.
    c -= static_cast<float>(std::lroundf(_vWarExhaustion * 10));
    float ours = 0;
    float theirs = 0;
    for (const CQZObj* object : gGlobal._Wars) {
        const auto* war = static_cast<const CQZWar*>(object);
        const CQZAlliance* own = war->GetSideOf(self);
        if (own == nullptr)
            continue;
        const CQZAlliance* other = own == war->_pAttackers ? war->_pDefenders : war->_pAttackers;
        // Our own land score counts in full and an ally's at a fifth. This is added up war by war,
        // so a country that fights in two wars beside us counts twice.
        for (CQZCountryID member : own->_Participants) {
            if (const CQZCountry* country = Existing(member))
                ours += member == self ? country->_vLandScore : country->_vLandScore / 5;
        }
        if (other == nullptr)
            continue;
        for (CQZCountryID member : other->_Participants) {
            // An enemy next to us counts in full and a distant one at a fifth. The test for
            // existence comes first and also keeps the neighbour index in range.
            if (const CQZCountry* country = Existing(member))
                theirs += _bNeighbour[member] ? country->_vLandScore : country->_vLandScore / 5;
        }
    }
    // The 10 on both sides gives a ratio of 1 when there is no war and softens small numbers.
    // Scores of 50 and 20 give 60 / 30 = 2. The limits keep one side's weight from deciding
    // everything.
    const float ratio = std::clamp((ours + 10) / (theirs + 10), 0.34f, 3.0f);
    long v = std::lroundf(ratio * c * _pAI->_Peace._vFerocity);
    const int n = _ControlledProvinces.GetSize();
    // Without a controlled province there is nothing to fight with, and the share of rebels below
    // would divide by zero.
    if (n < 1)
        return 0;
    int rebels = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province != nullptr && province->GetController() == kRebelCountry)
            ++rebels;
    }
    // Owned provinces in rebel hands are set against the number we control: 3 of them against 30
    // take away 10 points.
    if (rebels >= 1)
        v -= std::lroundf(static_cast<float>(rebels) * 100 / static_cast<float>(n));
    // A deficit of 0.25 takes away 25 points.
    v -= std::lroundf(CalcDeficit() * 100);
    return static_cast<int>(std::clamp(v, 0L, 100L));
}

// Scores from 0 to 100 how gladly the other country would take a deal offered by this one. What it
// receives adds up to the gain and what it hands over to the cost. Relations, our reputation and
// an alliance then change the cost, and the ratio of the two gives the score.
int CQZCountry::CalcDiploDealSweetness(CQZCountry* other, float moneyGiven, float moneyAsked,
                                       const int* provincesGiven, const int* provincesTaken,
                                       const int* claimsGiven, const int* claimsTaken,
                                       const int* techGiven, const int* techTaken) const
{
    if (other == nullptr)
        return 0;
    if (gSessionCheats._bAcceptDiplo && !IsAI())
        return 100;
    const CQZCountryID self = GetNumber();
    const CQZCountryID them = other->GetNumber();
    float gain = 0;
    float m = std::max(0.0f, moneyGiven);
    // Money is worth less the richer the receiver is: full value up to 10000 in cash, a fifth for
    // the stretch up to 50000, and a tenth beyond. With 4000 in cash, a gift of 10000 counts 6000
    // in full and the remaining 4000 as 800, together 6800.
    const float a = 10000 - other->_vCash;
    const float b = other->_vCash > 10000 ? 50000 - other->_vCash : 40000;
    if (a > 0) {
        const float part = std::min(m, a);
        gain += part;
        m -= part;
    }
    if (m > 0 && b > 0) {
        const float part = std::min(m, b);
        gain += part / 5;
        m -= part;
    }
    if (m > 0)
        gain += m / 10;
    // Money asked for counts double, and asking for more than the other country has ends the
    // matter with 0.
    float cost = std::max(0.0f, 2 * moneyAsked);
    if (moneyAsked > other->_vCash)
        return 0;
    // The lists come from the network: an entry out of range, or an item its giver does not
    // hold, is empty.
    auto entry = [](const int* list, int index) { return list != nullptr ? list[index] : 0; };
    auto province = [](int number) -> const CProvince* {
        return number >= 1 && number <= kLastProvinceNumber ? CProvince::GetProvince(number)
                                                            : nullptr;
    };
    const CRankInfo* ranking = gGlobal._Ranks[kRankOverall];
    auto techWorth = [ranking](const CQZID& tech) {
        int n = 0;
        for (int place = 0; place < 14; ++place) {
            const CQZCountry* ranked = Existing(ranking[place].country);
            if (ranked != nullptr && ranked->_TechApps.Contains(tech))
                ++n;
        }
        // The rarer a technology is among the first 14 countries, the more it is worth: about
        // 15000 if none of them has it and about 5000 if they all do.
        return static_cast<float>(21 - n) * 714.2857f;
    };
    auto claimWorth = [&](const CProvince& q, float national) {
        const float base =
            CProvinceProject::GetBuildCost(CProvinceProject::CBtoPP(q._nClaimBuilding))._vCash;
        // The claim is rated from the other country's point of view. A rating of 20 is worth twice
        // the building's cost, and the floor of 0.2 still leaves 0.4 times the cost for a rating
        // of 0.
        const int w = other->CalcCBWorth(q.GetNumber());
        float v = std::max(0.2f, static_cast<float>(w) / 20) * 2 * base;
        if (other->_NationalProvinces.Contains(q.GetNumber()))
            v *= national;
        return v;
    };
    auto provinceBase = [&](const CProvince& q, float national) {
        // A tenth of the population times 30000, but not below 30000: a population of 25 gives
        // 75000. An accepted culture doubles it and the other country's primary culture doubles it
        // again, so both give 300000.
        const float p = q.GetTotalPopulation() / 10;
        float v = p > 1 ? 30000 * p : 30000;
        const int culture = q.GetPrimaryCulture();
        if (other->AcceptsCulture(culture))
            v *= 2;
        if (culture == other->GetPrimaryCulture())
            v *= 2;
        if (other->_NationalProvinces.Contains(q.GetNumber()))
            v *= national;
        return v;
    };
    bool completion = false;
    int techsGiven = 0;
    int techsTaken = 0;
    for (int i = 0; i < 5; ++i) {
        if (const int t = entry(techGiven, i); t > 0) {
            const CQZID tech(kTechnologyKind, static_cast<unsigned long>(t));
            // An item counts only if its giver really holds it, which is checked for technologies,
            // claims and provinces alike.
            if (_TechApps.Contains(tech)) {
                gain += techWorth(tech);
                ++techsGiven;
            }
        }
        if (const int t = entry(techTaken, i); t > 0) {
            const CQZID tech(kTechnologyKind, static_cast<unsigned long>(t));
            if (other->_TechApps.Contains(tech)) {
                cost += techWorth(tech);
                ++techsTaken;
            }
        }
        if (const CProvince* q = province(entry(claimsGiven, i));
            q != nullptr && q->GetClaimant() == self && q->_nClaimBuilding >= 1 &&
            q->_nClaimBuilding <= 4) {
            // The value 101 means that this claim would finish the other country's set. That later
            // keeps bad relations from spoiling the deal, unless a province changes hands further
            // on in the lists.
            if (other->CalcCBWorth(q->GetNumber()) == 101)
                completion = true;
            gain += claimWorth(*q, 4);
        }
        if (const CProvince* q = province(entry(claimsTaken, i));
            q != nullptr && q->GetClaimant() == them && q->_nClaimBuilding >= 1 &&
            q->_nClaimBuilding <= 4)
            cost += claimWorth(*q, 6);
        if (const CProvince* q = province(entry(provincesGiven, i));
            q != nullptr && q->GetOwner() == self) {
            float v = provinceBase(*q, 2);
            // A province that does not touch the receiver's land is worth nothing inland, half on
            // an island and a quarter on another coast.
            if (!q->IsAdjacentToOwned(them))
                v *= !q->_bCoastal ? 0.0f : q->IsIsland() ? 0.5f : 0.25f;
            gain += v;
            completion = false;
        }
        if (const CProvince* q = province(entry(provincesTaken, i));
            q != nullptr && q->GetOwner() == them) {
            // Giving up a national province costs 20 times its base, ten times the bonus for
            // receiving one. Land outside the capital's area is a quarter cheaper.
            float v = provinceBase(*q, 20);
            const CProvince* capital = province(other->_nCapital);
            if (capital == nullptr || q->_pOwnerArea != capital->_pOwnerArea)
                v *= 0.75f;
            cost += v;
            completion = false;
        }
    }
    // Two AI countries that swap at least one technology each way agree at once, whatever else is
    // in the deal, provided that this country has research points.
    if (techsGiven >= 1 && techsTaken >= 1 && other->IsAI() && IsAI() && _vResearchPoints > 0)
        return 100;
    // Good relations lower the cost and a bad reputation raises it, by at most 2. A relation of
    // 150 and no bad reputation give 1, so the cost falls to two thirds.
    float x = (_pDiplomacy->_Relations[them].GetValue() - 50) / 100 - std::min(2.0f, _vBadboy / 50);
    if (completion && x < 0.5f)
        x = 0.5f;
    // The penalty steepens in steps: -0.4 multiplies the cost by 2.6, -0.5 already falls in the
    // next step and multiplies it by 5, and from -1 downward the factor is at least 17.
    if (x > 0)
        cost *= 1 - x / 3;
    else if (x > -0.5f)
        cost *= 1 - 4 * x;
    else if (x > -1)
        cost *= 1 - 8 * x;
    else
        cost *= 1 - 16 * x;
    if (!other->IsAllied(self))
        cost *= 1.25f;
    // Nothing gained is refused before a free deal is accepted, so an empty offer scores 0, not
    // 100.
    if (gain <= 0)
        return 0;
    if (cost <= 0)
        return 100;
    // A gain of half the cost scores 0 and one equal to the cost scores 100. In between it is
    // linear: 60 against 80 is 0.75, which gives 50.
    const long s = std::lroundf((gain / cost - 0.5f) * 2 * 100);
    return static_cast<int>(std::clamp(s, 0L, 100L));
}
