/*
 * Runs the navy of a computer country for its king. Each ordinary tick finds the bases and the sea
 * zones worth protecting, derives from them how many fleets of what size are wanted, shifts ships
 * between fleets, and then gives orders for invasion, defence, attack and repair. Fleets stand in
 * _Fleets and in role lists for base, attack, defence and transport; the steps move them between
 * these lists, so their order in NotifyTick() matters. Base fleets act as the pool from which
 * other fleets are filled and into which surplus ships go. Between ticks, NotifyFleetMoved() sends
 * ships against enemy fleets that come near.
 */
#include "ai/ai_admiral.h"

#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_invasion_plan.h"
#include "ai/ai_king.h"
#include "ai/ai_military_plan.h"
#include "ai/ai_naval_defence_plan.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/dynamic_object.h"
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war_flags.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The value of GetPlanType() by which IsDefended() knows a naval defence plan among the
// sub-agents.
constexpr int kPlanNavalDefence = 15;

// Turns 0, negative and too large numbers into null, so results that mean "none" can be passed in
// directly and tested once.
CProvince* ProvinceOf(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// Fleet sizes in this code are counts of ships, whatever their condition: three badly damaged
// ships still count 3.
int Ships(const CQZUnit& fleet)
{
    return fleet._Divisions.GetSize();
}

bool IsMoving(const CQZUnit& unit)
{
    return !unit._Path.IsEmpty();
}

// A fleet in port stands in a land province and so is not at sea. A fleet without a province is
// not either.
bool AtSea(const CQZUnit& unit)
{
    const CProvince* here = unit.GetProvince();
    return here != nullptr && !here->IsLand();
}

float Distance(int a, int b)
{
    return CQZCountry::GetDistance(a, b);
}

// Ships that are neither of these types nor transports are the "others" that
// BuildTransportFleets() sends away.
bool IsWarship(int type)
{
    return type >= 4 && type <= 22;
}

bool IsTransport(int type)
{
    return type == 23 || type == 24;
}

// The neighbours of a province, in the order of its table.
template <class F>
void ForNeighbours(const CProvince& province, F&& f)
{
    // The callback returns true to end the walk and false to go on. Table entries that name no
    // province are passed over.
    for (int i = 0; i < province._nNeighborCount; ++i)
        if (CProvince* other = ProvinceOf(province._pNeighbors[i].province))
            if (f(*other))
                return;
}

// A country without preferences gets one shared default object, kept static so that the returned
// reference stays valid.
const CQZPreferences& PrefsOf(const CQZCountry& country)
{
    static const CQZPreferences kDefaults;
    return country._pAI != nullptr ? *country._pAI : kDefaults;
}

} // namespace

// A snapshot of a fleet list to loop over. The loops disband fleets, move them to other lists and
// create new ones, which would upset a walk over the list itself. Only the pointers are copied.
// The buffers are lent from the admiral's _SpareCopies and returned at the end, so the admiral
// must outlive the copy.
class CAIAdmiral::CFleetsCopy {
public:
    CFleetsCopy(CAIAdmiral& admiral, const CQZUnitList& list) : spare_(admiral._SpareCopies)
    {
        // A used buffer brings its capacity along, which spares an allocation in nearly every loop
        // once a few exist. Nested copies each take a buffer of their own.
        if (!spare_.empty()) {
            fleets_ = std::move(spare_.back());
            spare_.pop_back();
        }
        fleets_.reserve(static_cast<size_t>(list.GetSize()));
        // Null entries and units that are not naval are dropped here, which makes the cast valid
        // and lets the loops use the fleets without a test.
        for (CQZUnit* unit : list)
            if (unit != nullptr && unit->isNavalUnit())
                fleets_.push_back(static_cast<CQZNavalUnit*>(unit));
    }
    ~CFleetsCopy()
    {
        // Emptied but not freed: the capacity goes back to the admiral for the next copy.
        fleets_.clear();
        spare_.push_back(std::move(fleets_));
    }
    CFleetsCopy(const CFleetsCopy&) = delete;
    CFleetsCopy& operator=(const CFleetsCopy&) = delete;

    std::vector<CQZNavalUnit*>::const_iterator begin() const { return fleets_.begin(); }
    std::vector<CQZNavalUnit*>::const_iterator end() const { return fleets_.end(); }

private:
    std::vector<std::vector<CQZNavalUnit*>>& spare_;
    std::vector<CQZNavalUnit*> fleets_;
};

// Patrol zones open to every country. PatrolTarget() weighs them by distance alone, and on equal
// cost the earlier entry wins.
const int CAIAdmiral::CoreSeazone[27] = {373,  208,  742,  1292, 2531, 1242, 1197, 509, 1123,
                                         2030, 2797, 1377, 1329, 1242, 201,  274,  198, 1727,
                                         1196, 1219, 1723, 1586, 2306, 2799, 1137, 508, 2661};

CAIAdmiral::~CAIAdmiral()
{
    _Fleets.RemoveAll();
}

// --- queries ---

bool CAIAdmiral::IsTaskforceBigEnough(const CQZNavalUnit* fleet)
{
    // The upper bound counts as much as the lower: a fleet of 5 fails, and BuildDefenceFleets()
    // then takes ships off it. Null counts as no ships.
    const int ships = fleet != nullptr ? Ships(*fleet) : 0;
    return ships >= 2 && ships <= 4;
}

bool CAIAdmiral::HasWeakShips(const CQZNavalUnit* fleet)
{
    if (fleet == nullptr)
        return false;
    // One ship is enough, and either value can condemn it: with a maximum strength of 100, a ship
    // at 74 is weak and one at 75 is not. An empty fleet has no weak ships.
    for (const CDivision* ship : fleet->_Divisions)
        if (ship->_vElan < 0.75f * ship->GetCurrMaxElan() ||
            ship->_vStrength < 0.75f * ship->GetMaxStrength())
            return true;
    return false;
}

bool CAIAdmiral::HasTransports(const CQZNavalUnit* fleet)
{
    if (fleet == nullptr)
        return false;
    for (const CDivision* ship : fleet->_Divisions)
        if (IsTransport(ship->_nType))
            return true;
    return false;
}

bool CAIAdmiral::IsAtABase(const CQZNavalUnit* fleet) const
{
    return fleet != nullptr && _Bases.Contains(fleet->_nLocation);
}

CQZNavalUnit* CAIAdmiral::GetBaseFleetAt(int province) const
{
    for (CQZUnit* fleet : _BaseFleets)
        if (fleet->_nLocation == province)
            return static_cast<CQZNavalUnit*>(fleet);
    return nullptr;
}

int CAIAdmiral::GetClosestBase(const CQZNavalUnit* fleet) const
{
    // The tick's fleet steps are skipped while there are no bases, so they do not meet this value.
    if (_Bases.IsEmpty())
        return 1;
    if (_Bases.GetSize() == 1 || fleet == nullptr)
        return *_Bases.Head();
    int best = *_Bases.Head();
    float bestDistance = 999999.0f;
    for (int base : _Bases) {
        // Fractions are cut off, so bases at 12.3 and 12.9 are equally far and the one listed
        // first wins.
        const float d = std::trunc(Distance(fleet->_nLocation, base));
        if (d < bestDistance) {
            bestDistance = d;
            best = base;
        }
    }
    return best;
}

int CAIAdmiral::GetClosestPort(int province) const
{
    const CQZAI& country = GetCountry();
    int best = 0;
    float bestDistance = 1e9f;
    for (int controlled : country._ControlledProvinces) {
        const float d = Distance(province, controlled);
        if (d < bestDistance) {
            bestDistance = d;
            best = controlled;
        }
    }
    // With no controlled province the home area's best port stands in. Without a home area the
    // result stays 0, which ProvinceOf() turns into null.
    if (best == 0)
        if (const CQZOwnerArea* home = country.GetHomeArea())
            best = home->GetBestPort();
    return best;
}

int CAIAdmiral::GetBaseClosestTo(int province) const
{
    const CQZAI& country = GetCountry();
    // A province we control is its own answer. A fixed base therefore stays put while we hold it
    // and moves to the nearest controlled port once it is lost.
    if (const CProvince* p = ProvinceOf(province);
        p != nullptr && p->GetController() == GetCountryID())
        return province;
    int best = 0;
    float bestDistance = 99999999.0f;
    for (int controlled : country._ControlledProvinces) {
        const CProvince* p = ProvinceOf(controlled);
        if (p == nullptr || !p->HasPort())
            continue;
        const float d = std::trunc(Distance(province, controlled));
        if (d < bestDistance) {
            bestDistance = d;
            best = controlled;
        }
    }
    if (best == 0)
        if (const CQZOwnerArea* home = country.GetHomeArea())
            best = home->GetBestPort();
    return best;
}

// Adds up what borders the zone. A neighbour with 4 pops, a strategic value of 6, a capital and 2
// factories gives 10 + 50 + 20 = 80. An entry with a crossing adds 1000, which normally outweighs
// all the rest.
float CAIAdmiral::GetDefensiveImportance(const CProvince& zone)
{
    float importance = 0.0f;
    for (int i = 0; i < zone._nNeighborCount; ++i) {
        const Adjacent& entry = zone._pNeighbors[i];
        const CProvince* other = ProvinceOf(entry.province);
        if (other == nullptr)
            continue;
        importance += static_cast<float>(other->_Pops.GetSize() + other->_nStrategicValue);
        if (other->HasCapital())
            importance += 50.0f;
        if (other->_pState != nullptr)
            importance += 10.0f * static_cast<float>(other->_pState->_Factories.GetSize());
        if (entry.crossed != 0)
            importance += 1000.0f;
    }
    return importance;
}

bool CAIAdmiral::IsEnemyCountry(int country) const
{
    return CAIRouter::IsAtWarWith(country, GetCountryID());
}

// --- life cycle ---

void CAIAdmiral::Start()
{
    CAIPeon::Start();
    _nWantedAttackFleets = 0;
    _nWantedDefenceFleets = 0;
    _nBaseCountPlusOne = 0;
    _nWantedAttackFleetSize = 1;
    // The order matters: the protect list takes in the bases, and the needs are counted from both.
    CalcBases();
    BuildProtectList();
    DetermineNeeds();
    // Only an enemy's fleet moving is anything to us (NotifyFleetMoved).
    _nFleetMovesEnemyOf = GetCountryID();
    Subscribe(kAINotifyFleetMoved);
    Subscribe(kAINotifyConvoyAttacked);
    // The first tick comes almost at once and carries 0, the value of an ordinary tick.
    Tick(1, 0);
}

void CAIAdmiral::Cleanup()
{
    Unsubscribe(kAINotifyFleetMoved);
    Unsubscribe(kAINotifyConvoyAttacked);
    CAIPeon::Cleanup();
    // The king forgets the units' agents next: no deletion will reach these lists any more.
    _Fleets.RemoveAll();
    _BaseFleets.RemoveAll();
    _AttackFleets.RemoveAll();
    _DefenceFleets.RemoveAll();
    _TransportFleets.RemoveAll();
}

void CAIAdmiral::NotifyTick(int value)
{
    if (!IsRunning())
        return;
    // While a human controls the country, no fleet gets orders here. The tick only comes back
    // every 15 to 24 with value 1, which marks it as one from that time.
    if (GetCountry().IsControlled()) {
        Tick(15 + std::rand() % 10, 1);
    } else {
        // A tick left over from the control's time resumes the ordinary ticks.
        if (value == 0) {
            CalcBases();
            // Without a base there is nowhere to gather or repair ships, so every step is left out
            // until one is found.
            if (!_Bases.IsEmpty()) {
                BuildProtectList();
                DetermineNeeds();
                // Must follow DetermineNeeds(), whose wanted size decides which ships are spare,
                // and come before the steps that hand ships out, since it sees to the base fleets
                // they draw on.
                SortFleets();
                UpdateInvasions();
                UnloadOldInvasions();
                UpdateDefend();
                MoveExtraToBase();
                BuildAttackFleets();
                UpdateAttack();
                MaintainFleets();
            }
        }
        Tick(8 + std::rand() % 4, 0);
    }
    // Runs in both cases, also while the country is controlled.
    DisbandEmptyFleets();
}

void CAIAdmiral::DisbandEmptyFleets()
{
    // Empty fleets in port are kept, because new fleets wait there for MoveShip() to fill them.
    // The _bDeleting test keeps a fleet from being disbanded twice.
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _Fleets))
        if (Ships(*fleet) == 0 && AtSea(*fleet) && !fleet->_bDeleting)
            GetCountry().DemobilizeUnit(fleet);
}

// --- fleets ---

bool CAIAdmiral::AssignArmy(CQZLandUnit& army)
{
    return GetAIKing().AssignArmy(army);
}

bool CAIAdmiral::AssignFleet(CQZNavalUnit& fleet)
{
    // Before Start() and after the end the fleet is refused, and no list is touched.
    if (!IsRunning())
        return false;
    AcceptUnit(fleet);
    // A fleet is filed anew: it stands in one role list at a time.
    _BaseFleets.Remove(&fleet);
    _AttackFleets.Remove(&fleet);
    _DefenceFleets.Remove(&fleet);
    _TransportFleets.Remove(&fleet);
    if (fleet.GetController() != fleet._nOwner)
        _AttackFleets.Append(&fleet);
    // Each base keeps one base fleet, and the first fitting fleet found there becomes it. A fleet
    // with transports is not used, since base fleets are drained ship by ship into others.
    if (IsAtABase(&fleet) && !HasBaseFleet(fleet._nLocation) && !HasTransports(&fleet))
        _BaseFleets.Append(&fleet);
    else if (Ships(fleet) == 0 && _nSpareShips == 0) {
        // With no ships to spare, an empty fleet waits among the attack fleets; with some to spare
        // it falls through to the defence list. The test avoids a second entry for a fleet filed
        // there just above.
        if (!_AttackFleets.Contains(&fleet))
            _AttackFleets.Append(&fleet);
    } else if (HasTransports(&fleet))
        _TransportFleets.Append(&fleet);
    else
        _DefenceFleets.Append(&fleet);
    return true;
}

// Has to clear every list that can hold the fleet, since they store plain pointers. A new role
// list needs its line here, in AssignFleet() and in Cleanup().
void CAIAdmiral::DetachFleet(CQZNavalUnit& fleet)
{
    _Fleets.Remove(&fleet);
    _BaseFleets.Remove(&fleet);
    _AttackFleets.Remove(&fleet);
    _DefenceFleets.Remove(&fleet);
    _TransportFleets.Remove(&fleet);
}

CQZNavalUnit* CAIAdmiral::NewFleetAt(int province)
{
    // The id is drawn first so that the fleet can be found by it once created. The result is null
    // if no fleet came of it.
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    GetCountry().CreateFleet(id, province);
    return dynamic_cast<CQZNavalUnit*>(CQZDynamicObject::GetObjectFromID(id));
}

void CAIAdmiral::MoveShip(CQZNavalUnit& from, CQZNavalUnit& to)
{
    // Takes the last ship of the list. An empty source changes nothing, and the caller is not
    // told, so the loops around this count their tries or compare sizes.
    if (!from._Divisions.IsEmpty())
        GetCountry().AddDivision(&to, *from._Divisions.Tail());
}

// --- protect list ---

bool CAIAdmiral::IsDefended(const CProvince& zone)
{
    // Looks at the plans themselves and keeps no record of its own: a zone is defended for as long
    // as one of the sub-agents has a naval defence plan aimed at it.
    for (CAIAgent* agent : GetSubAgents()) {
        CAIPlan* plan = agent->GetPlan();
        if (plan != nullptr && plan->GetPlanType() == kPlanNavalDefence) {
            CAIMilitaryPlan* military = plan->GetMilitaryPlan();
            if (military != nullptr && military->GetTargetProvince() == &zone)
                return true;
        }
    }
    return false;
}

void CAIAdmiral::AddProtect(CProvince& zone)
{
    if (IsDefended(zone))
        return;
    CAIProtectArea record;
    record._nProvince = zone.GetNumber();
    record._vImportance = GetDefensiveImportance(zone);
    if (_ProtectList.Contains(record))
        return;
    // Keeps the list falling in importance, so that its head is the most important zone left. A
    // zone equal to one already there goes behind it.
    auto at = _ProtectList.Head();
    while (at && !((*at)._vImportance < record._vImportance))
        ++at;
    _ProtectList.InsertBefore(record, at);
}

void CAIAdmiral::AddProtectTo(std::vector<CAIProtectArea>& list, CProvince& zone)
{
    if (IsDefended(zone))
        return;
    CAIProtectArea record;
    record._nProvince = zone.GetNumber();
    record._vImportance = GetDefensiveImportance(zone);
    if (std::find(list.begin(), list.end(), record) != list.end())
        return;
    // The same order as in AddProtect(), on a plain vector: the first record that is less
    // important marks the place.
    auto at = list.begin();
    while (at != list.end() && !(at->_vImportance < record._vImportance))
        ++at;
    list.insert(at, record);
}

void CAIAdmiral::CheckReassign(CAINavalDefencePlan* plan)
{
    if (plan == nullptr || _ProtectList.IsEmpty())
        return;
    CProvince* current = plan->GetTargetProvince();
    const CAIProtectArea head = *_ProtectList.Head();
    CProvince* zone = ProvinceOf(head._nProvince);
    if (current == nullptr || zone == nullptr || zone == current)
        return;
    if (!(GetDefensiveImportance(*current) > head._vImportance))
        return;
    plan->Evaluate(*zone, nullptr);
    plan->SetPriority(head._vImportance);
    // The zone is defended now; no second plan goes there before the list is rebuilt.
    _ProtectList.RemoveHead();
}

// --- the tick's steps ---

void CAIAdmiral::CalcBases()
{
    // The bases seldom change: the list is written only when they do.
    int bases[4];
    const int count = FindBases(bases);
    bool same = _Bases.GetSize() == count;
    int i = 0;
    // Compared place by place, so the same bases in another order count as a change.
    for (auto at = _Bases.Head(); same && at; ++at)
        same = *at == bases[i++];
    if (same)
        return;
    _Bases.RemoveAll();
    for (i = 0; i < count; ++i)
        _Bases.Append(bases[i]);
}

// Fills the array and returns how many entries are used, at most four. Three countries have fixed
// places for their bases, each replaced by the nearest controlled port when lost: if country 72
// holds 671 but not 886, its bases are 671 and the controlled port closest to 886. Any other
// country gets one base, the best port of its home area.
int CAIAdmiral::FindBases(int (&bases)[4]) const
{
    const CQZAI& country = GetCountry();
    if (country._nHomePorts == 0)
        return 0;
    static const int kFrance[] = {671, 886};
    static const int kUnitedStates[] = {1198, 518};
    static const int kEngland[] = {253, 1296, 2792, 1911};
    const int* fixed = nullptr;
    int count = 0;
    switch (GetCountryID()) {
    case 72:
        fixed = kFrance;
        count = 2;
        break;
    case 141:
        fixed = kUnitedStates;
        count = 2;
        break;
    case 69:
        fixed = kEngland;
        count = 4;
        break;
    default:
        break;
    }
    int found = 0;
    if (fixed != nullptr) {
        for (int i = 0; i < count; ++i)
            // A base that names no province is none.
            if (const int base = GetBaseClosestTo(fixed[i]); ProvinceOf(base) != nullptr)
                bases[found++] = base;
        return found;
    }
    const CQZOwnerArea* home = country.GetHomeArea();
    if (home == nullptr)
        return 0;
    int best = 0;
    int bestScore = 0;
    for (const CProvince* p : home->_Provinces) {
        if (p->GetOwner() != GetCountryID() || !p->HasPort())
            continue;
        // Pops, railroad and fortress count alike: 3 + 2 + 1 = 6 beats a port with 5, and a tie
        // keeps the earlier port. Testing for 0 lets the first port in even with a score of 0.
        const int score = p->_Pops.GetSize() + p->_nRailroadLevel + p->GetLandFortressLevel();
        if (best == 0 || score > bestScore) {
            best = p->GetNumber();
            bestScore = score;
        }
    }
    if (best != 0)
        bases[found++] = best;
    return found;
}

void CAIAdmiral::BuildProtectList()
{
    // Made aside and written over the list only when it differs, the list is seldom rebuilt.
    std::vector<CAIProtectArea>& next = _NextProtect;
    next.clear();
    const CQZAI& country = GetCountry();
    if (const CQZOwnerArea* home = country.GetHomeArea())
        for (CProvince* p : home->_Provinces)
            if (p->HasPort())
                if (CProvince* sea = p->GetSeaProvince())
                    AddProtectTo(next, *sea);
    // Bases may lie outside the home area. One inside it yields a record equal to one already
    // made, which AddProtectTo() drops.
    for (int base : _Bases)
        if (CProvince* p = ProvinceOf(base); p != nullptr && p->HasPort())
            if (CProvince* sea = p->GetSeaProvince())
                AddProtectTo(next, *sea);
    // UpdateDefend() takes zones off _ProtectList. Those that got no plan appear in the new list
    // again, so the two differ and the zones come back.
    bool same = _ProtectList.GetSize() == static_cast<int>(next.size());
    size_t i = 0;
    for (auto at = _ProtectList.Head(); same && at; ++at, ++i)
        same = (*at)._nProvince == next[i]._nProvince && (*at)._vImportance == next[i]._vImportance;
    if (same)
        return;
    _ProtectList.RemoveAll();
    for (const CAIProtectArea& record : next)
        _ProtectList.Append(record);
}

void CAIAdmiral::DetermineNeeds()
{
    const CQZAI& country = GetCountry();
    const CQZCountryID us = GetCountryID();
    // Three countries start from 3 attack fleets, the others from 1, and every full dozen of ships
    // adds one: country 69 with 30 ships wants 3 + 2 = 5.
    _nWantedAttackFleets = us == 69 || us == 126 || us == 141 ? 3 : 1;
    int ships = 0;
    for (const CQZUnit* unit : country._UnitList)
        if (unit->isNavalUnit())
            ships += Ships(*unit);
    _nWantedAttackFleets += ships / 12;
    _nBaseCountPlusOne = _Bases.GetSize() + 1;
    // Half the zones, rounded down, plus one: five zones ask for 3 fleets.
    _nWantedDefenceFleets = _ProtectList.GetSize() / 2 + 1;
    int size = 5;
    // Who is at war with us changes far more seldom than the admiral looks: the list is read
    // again only when some war flag may have moved or an enemy left its place.
    bool still = _nEnemiesRead == WarFlagChanges() && _nEnemiesOf == us;
    // The stored pointers are compared with the slots, because a country can vanish or be replaced
    // without a war flag changing.
    for (size_t i = 0; still && i < _Enemies.size(); ++i)
        still = CQZCountry::_pCountry[_Enemies[i].first] == _Enemies[i].second;
    if (!still) {
        ReadEnemies();
        _nEnemiesRead = WarFlagChanges();
        _nEnemiesOf = us;
    }
#ifndef NDEBUG
    {
        // Debug builds read the list afresh each time and compare. A war that begins or ends
        // without being counted by WarFlagChanges() stops the program here.
        const std::vector<std::pair<int, const CQZCountry*>> kept = _Enemies;
        ReadEnemies();
        assert(kept == _Enemies);
    }
#endif
    // Aims two ships above a larger enemy fleet. Starting from 5, a fleet of 6 raises the size to
    // 8, and a fleet of 7 met after it changes nothing. The limit is 12, so an enemy fleet of 15
    // gives 12 and not 17.
    for (const auto& enemy : _Enemies)
        for (const CQZUnit* unit : enemy.second->_UnitList)
            if (unit->isNavalUnit() && Ships(*unit) > size)
                size = Ships(*unit) + 2;
    _nWantedAttackFleetSize = size > 12 ? 12 : size;
}

void CAIAdmiral::ReadEnemies()
{
    const CQZCountryID us = GetCountryID();
    _Enemies.clear();
    // Each country's relation to us lies in a record of its own. Fetched in two sweeps that
    // wait on nothing, the records' pointers first and then the relations, the fetches overlap
    // instead of following one another.
    const CQZDiplomacy* diplomacies[kCountryCount] = {};
    for (int other = 1; other < kCountryCount; ++other)
        if (const CQZCountry* c = CQZCountry::_pCountry[other])
            diplomacies[other] = c->_pDiplomacy.get();
    // A prefetch is only a hint: without this loop the list would be the same, just slower to
    // read.
    for (const CQZDiplomacy* diplomacy : diplomacies)
        if (diplomacy != nullptr)
            __builtin_prefetch(&diplomacy->_Relations[us]._bAtWar);
    // Rising country numbers keep the order stable, which the comparison in DetermineNeeds()
    // relies on.
    for (int other = 1; other < kCountryCount; ++other)
        if (IsEnemyCountry(other))
            _Enemies.emplace_back(other, CQZCountry::_pCountry[other]);
}

void CAIAdmiral::SortFleets()
{
    for (int base : _Bases)
        if (!HasBaseFleet(base))
            NewFleetAt(base);
    // Spare ships are those above the wanted size in attack fleets plus all ships in base fleets.
    // With a wanted size of 7, attack fleets of 9 and 5 and a base fleet of 4 give 2 + 0 + 4 = 6.
    // AssignFleet() and BuildDefenceFleets() read the number.
    _nSpareShips = 0;
    for (CQZUnit* fleet : _AttackFleets)
        if (Ships(*fleet) > _nWantedAttackFleetSize)
            _nSpareShips += Ships(*fleet) - _nWantedAttackFleetSize;
    for (CQZUnit* fleet : _BaseFleets)
        _nSpareShips += Ships(*fleet);
    BuildTransportFleets();
    BuildDefenceFleets();
}

void CAIAdmiral::BuildTransportFleets()
{
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _TransportFleets)) {
        // A fleet carrying troops, or one controlled by another country than its owner, keeps its
        // ships as they are.
        if (fleet->HasTroopsOn() || fleet->GetController() != fleet->_nOwner)
            continue;
        int warships = 0;
        int transports = 0;
        int others = 0;
        for (const CDivision* ship : fleet->_Divisions) {
            if (IsWarship(ship->_nType))
                ++warships;
            else if (IsTransport(ship->_nType))
                ++transports;
            else
                ++others;
        }
        if (others == 0 && transports >= warships)
            continue;
        // The ships to be shed go to the base fleet at the same place, or to a new fleet there if
        // none exists. Without such a fleet nothing is moved.
        CQZNavalUnit* base = GetBaseFleetAt(fleet->_nLocation);
        if (base == nullptr)
            base = NewFleetAt(fleet->_nLocation);
        if (base == nullptr || base == fleet)
            continue;
        // One warship may stay for each transport. A fleet of 3 transports, 5 warships and 1 other
        // ship keeps 3 warships and gives up the other 3 ships.
        int escorts = transports;
        // Copied first, because AddDivision() takes ships out of the list that would otherwise be
        // walked.
        std::vector<CDivision*> ships;
        for (CDivision* ship : fleet->_Divisions)
            ships.push_back(ship);
        for (CDivision* ship : ships) {
            if (IsTransport(ship->_nType))
                continue;
            if (IsWarship(ship->_nType) && escorts > 0) {
                --escorts;
                continue;
            }
            GetCountry().AddDivision(base, ship);
        }
    }
}

void CAIAdmiral::BuildDefenceFleets()
{
    // New fleets are made only when there are ships to put in them.
    if (_DefenceFleets.GetSize() < _nWantedDefenceFleets && _nSpareShips > 0)
        for (int base : _Bases)
            NewFleetAt(base);
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _DefenceFleets)) {
        CQZNavalUnit* base = GetBaseFleetAt(GetClosestBase(fleet));
        if (base == nullptr || base == fleet || fleet->GetController() != fleet->_nOwner)
            continue;
        if (!IsAtABase(fleet)) {
            // Away from base, only an idle fleet of the wrong size is called in. One of 2 to 4
            // ships stays where it is.
            if (!IsTaskforceBigEnough(fleet) && !IsMoving(*fleet) && !fleet->InCombat())
                if (CProvince* to = ProvinceOf(GetClosestBase(fleet)))
                    MoveFleet(*fleet, *to, 0);
            continue;
        }
        // Each step moves one ship; a move that did not happen ends the shifting.
        for (int guard = Ships(*fleet) + Ships(*base); guard > 0; --guard) {
            if (IsTaskforceBigEnough(fleet) || Ships(*base) == 0)
                break;
            const int before = Ships(*fleet);
            // Sizes 2 to 4 have ended the loop already, so this means a fleet of 0 or 1, which
            // takes ships, against one of 5 or more, which gives them. A fleet of 6 goes to 5 and
            // then 4 and stops.
            if (before < 4)
                MoveShip(*base, *fleet);
            else
                MoveShip(*fleet, *base);
            if (Ships(*fleet) == before)
                break;
        }
    }
}

void CAIAdmiral::UpdateInvasions()
{
    CQZAI& country = GetCountry();
    CAIKing& king = GetAIKing();
    // Transport capacity of the whole navy sets how many invasions may run at once: 25 allows
    // three, exactly 6 only one, none at all allows none.
    float capacity = 0.0f;
    for (const CQZUnit* unit : country._UnitList)
        if (unit->isNavalUnit())
            capacity += FleetTPC(*static_cast<const CQZNavalUnit*>(unit));
    int allowed = 0;
    if (capacity > 40)
        allowed = 4;
    else if (capacity > 20)
        allowed = 3;
    else if (capacity > 6)
        allowed = 2;
    else if (capacity > 0)
        allowed = 1;
    const int running = king._nRunningInvasions;
    if (running > allowed || !country.AmIAtWar() || country._nHomePorts == 0)
        return;
    // While there is a front in the home area, no new invasion starts.
    if (const CList<CFront*>* fronts = king.GetFrontList())
        for (const CFront* front : *fronts)
            if (front->_pArea != nullptr && front->_pArea == country.GetHomeArea())
                return;
    const CQZCountryID us = GetCountryID();
    // The running count was read before the loop, so plans started in it do not shorten it: with 3
    // allowed and 1 running there are two rounds.
    for (int round = 0; round < allowed - running; ++round) {
        // A throwaway plan that only scores provinces. It is never started or added as an agent;
        // the winner gets a plan of its own below.
        CAIInvasionPlan scratch(king);
        CProvince* best = nullptr;
        float bestPriority = 0.0f;
        for (int number = 1; number < kProvinceCount; ++number) {
            CProvince* p = CProvince::GetProvince(number);
            if (p == nullptr || !p->IsLand() || !p->HasPort() || !IsEnemyCountry(p->GetOwner()))
                continue;
            const CQZCountry* owner = CQZCountry::_pCountry[p->GetOwner()];
            // When neither side is primitive, only a full war opens the enemy's ports to invasion.
            if (!country._bPrimitive && !owner->_bPrimitive && p->GetOwner() != us &&
                !owner->_pDiplomacy->AmIAtFullWarWith(us))
                continue;
            scratch.Evaluate(*p, nullptr);
            // The start value of 0 means that a province must earn a priority above 0, or the
            // search ends without a plan.
            if (scratch.GetPriority() > bestPriority) {
                bestPriority = scratch.GetPriority();
                best = p;
            }
        }
        if (best == nullptr)
            return;
        auto* plan = new CAIInvasionPlan(king);
        plan->Create(*this);
        plan->Evaluate(*best, nullptr);
        AddAgent(*plan);
        plan->Start();
    }
}

void CAIAdmiral::UnloadOldInvasions()
{
    CQZAI& country = GetCountry();
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _Fleets)) {
        if (!fleet->HasTroopsOn() || fleet->InCombat())
            continue;
        CProvince* landing = nullptr;
        // Only a fleet lying still can land its troops; one on the move goes straight on to the
        // order home below.
        if (!IsMoving(*fleet))
            if (const CProvince* sea = fleet->GetProvince()) {
                int bestScore = 0;
                ForNeighbours(*sea, [&](CProvince& n) {
                    if (n.IsLand() && n.HasPort() && IsEnemyCountry(n.GetController())) {
                        // The fewer units in the port, the better: 3 give 997 and beat 12 with
                        // 988. A port holding 1000 or more is not considered.
                        const int score = 1000 - n._Units.GetTotalSize();
                        if (score > bestScore) {
                            bestScore = score;
                            landing = &n;
                        }
                    }
                    // Never stops early, since all neighbours must be compared to find the weakest
                    // port.
                    return false;
                });
            }
        if (landing != nullptr) {
            // The order goes to the troops on board, not to the fleet, which stays at sea beside
            // the port.
            fleet->_pArmies->AddMovementTo(landing->GetNumber(), CDate(), true);
            continue;
        }
        // With nowhere to land, the troops are taken to the home area's best port, even if the
        // fleet was already under way.
        if (const CQZOwnerArea* home = country.GetHomeArea())
            if (CProvince* port = ProvinceOf(home->GetBestPort()))
                MoveFleet(*fleet, *port, 0);
    }
}

void CAIAdmiral::UpdateDefend()
{
    // Only fleets of 2 to 4 ships without a weak one are given a zone. The others stay in the list
    // for the steps that follow.
    std::vector<CQZNavalUnit*> candidates;
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _DefenceFleets))
        if (IsTaskforceBigEnough(fleet) && !HasWeakShips(fleet))
            candidates.push_back(fleet);
    // Zones are served by importance, each by the nearest fleet left. Every pass removes the head,
    // whether or not a plan came of it, so the loop ends.
    while (!candidates.empty() && !_ProtectList.IsEmpty()) {
        const CAIProtectArea head = *_ProtectList.Head();
        CProvince* zone = ProvinceOf(head._nProvince);
        size_t best = candidates.size();
        double bestDistance = 1e11;
        for (size_t i = 0; zone != nullptr && i < candidates.size(); ++i) {
            const double d = Distance(candidates[i]->_nLocation, head._nProvince);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // If the zone was null, the search never ran and best still equals the size, so this test
        // also guards the use of zone after it.
        if (best < candidates.size() && zone->GetSeaProvince() != nullptr) {
            auto* plan = new CAINavalDefencePlan(GetAIKing());
            plan->Create(*this);
            plan->Evaluate(*zone, nullptr);
            plan->Start();
            AddAgent(*plan);
            // Set after Evaluate(), so that the importance from the list is the priority that
            // stands.
            plan->SetPriority(head._vImportance);
            plan->AssignFleet(*candidates[best]);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
            // The need is now partly met, so BuildAttackFleets() will move fewer attack fleets
            // over to defence.
            --_nWantedDefenceFleets;
        }
        _ProtectList.RemoveHead();
    }
    // One fleet is kept back for defence and the rest join the attack list: of four, three move
    // over. BuildAttackFleets() may return some if too few are left.
    while (_DefenceFleets.GetSize() > 1) {
        CQZUnit* first = *_DefenceFleets.Head();
        _DefenceFleets.RemoveHead();
        _AttackFleets.Append(first);
    }
}

void CAIAdmiral::MoveExtraToBase()
{
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _DefenceFleets)) {
        if (!IsAtABase(fleet)) {
            if (!IsMoving(*fleet) && !fleet->InCombat()) {
                if (CProvince* to = ProvinceOf(GetClosestBase(fleet)))
                    MoveUnit(*fleet, *to, 0);
            } else if (Ships(*fleet) == 0) {
                // Reached only by a fleet that is moving or fighting; an idle one gets the order
                // to a base instead.
                GetCountry().DemobilizeUnit(fleet);
            }
            continue;
        }
        CQZNavalUnit* base = GetBaseFleetAt(fleet->_nLocation);
        if (base == nullptr || base == fleet)
            continue;
        // The fleet is about to be merged into the base fleet, so it leaves the lists and its
        // agent first. Otherwise they could keep a pointer to a fleet that no longer exists.
        _DefenceFleets.Remove(fleet);
        _Fleets.Remove(fleet);
        fleet->SetAgent(nullptr);
        CQZUnitList one;
        one.Append(fleet);
        MergeTheseUnits(*base, &one);
    }
}

void CAIAdmiral::BuildAttackFleets()
{
    if (_AttackFleets.GetSize() < _nWantedAttackFleets)
        for (int base : _Bases)
            NewFleetAt(base);
    // Fleets change sides only while attack has too many and defence too few, so neither list is
    // pushed past what it needs.
    while (_AttackFleets.GetSize() > _nWantedAttackFleets &&
           _DefenceFleets.GetSize() < _nWantedDefenceFleets) {
        CQZUnit* smallest = nullptr;
        // Walked from the end with a strict comparison: of several smallest fleets, the one
        // nearest the tail goes.
        for (auto it = _AttackFleets.Tail(); it; --it)
            if (smallest == nullptr || Ships(**it) < Ships(*smallest))
                smallest = *it;
        _AttackFleets.Remove(smallest);
        _DefenceFleets.Append(smallest);
    }
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _AttackFleets)) {
        const int closest = GetClosestBase(fleet);
        CQZNavalUnit* base = GetBaseFleetAt(closest);
        if (base == nullptr || base == fleet || fleet->GetController() != fleet->_nOwner)
            continue;
        if (fleet->_nLocation != closest) {
            // Only an undersized idle fleet is called back to be filled; a full one stays out.
            if (!IsMoving(*fleet) && !fleet->InCombat() && Ships(*fleet) < _nWantedAttackFleetSize)
                if (CProvince* to = ProvinceOf(closest))
                    MoveFleet(*fleet, *to, 0);
            continue;
        }
        // Fills up from the base fleet, then sheds what is too much. With 7 wanted, a fleet of 5
        // and a base fleet of 4 end as 7 and 2. The guards limit the tries to the ships there at
        // the start, so a move that fails cannot loop for ever.
        for (int guard = Ships(*base);
             guard > 0 && Ships(*fleet) < _nWantedAttackFleetSize && Ships(*base) > 0; --guard)
            MoveShip(*base, *fleet);
        for (int guard = Ships(*fleet); guard > 0 && Ships(*fleet) > _nWantedAttackFleetSize;
             --guard)
            MoveShip(*fleet, *base);
    }
}

bool CAIAdmiral::AttackAdjacent(CQZNavalUnit& fleet)
{
    const CProvince* here = fleet.GetProvince();
    if (here == nullptr)
        return false;
    const CQZAI& country = GetCountry();
    CProvince* target = nullptr;
    ForNeighbours(*here, [&](CProvince& n) {
        if (n.IsLand())
            return false;
        const int enemy = n._Units.GetEnemyUnitSize(country);
        // Takes the first sea neighbour whose enemies are no larger than the fleet: 5 ships go
        // against 5, but not against 6.
        if (enemy > 0 && enemy <= Ships(fleet)) {
            target = &n;
            return true;
        }
        return false;
    });
    // True only if the order was given. On false, UpdateAttack() tries the next kind of attack.
    return target != nullptr && MoveUnit(fleet, *target, 0) == kAIMoveOrdered;
}

bool CAIAdmiral::ProbeAdjacent(CQZNavalUnit& fleet)
{
    const CProvince* here = fleet.GetProvince();
    if (here == nullptr)
        return false;
    const CQZAI& country = GetCountry();
    const int power = 1;
    CProvince* target = nullptr;
    ForNeighbours(*here, [&](CProvince& zone) {
        // With a power of 1 this leaves only sea zones free of enemies. The fleet steps into one
        // that borders a beatable enemy, from where AttackAdjacent() can reach it on a later tick.
        if (zone.IsLand() || !(zone._Units.GetEnemyUnitSize(country) < power))
            return false;
        bool beyond = false;
        ForNeighbours(zone, [&](CProvince& n) {
            const int enemy = n._Units.GetEnemyUnitSize(country);
            beyond = !n.IsLand() && enemy > 0 && enemy <= Ships(fleet);
            return beyond;
        });
        if (beyond)
            target = &zone;
        return beyond;
    });
    return target != nullptr && MoveUnit(fleet, *target, 0) == kAIMoveOrdered;
}

bool CAIAdmiral::HuntMajorFleet(CQZNavalUnit& fleet)
{
    const float ours = fleet.GetTotalStrength() * fleet.GetAverageElan();
    CProvince* target = nullptr;
    // Also the reach of the hunt: a fleet at a distance of 60 or more is ignored.
    float bestDistance = 60.0f;
    for (int other = 1; other < kCountryCount; ++other) {
        if (!IsEnemyCountry(other))
            continue;
        for (const CQZUnit* unit : CQZCountry::_pCountry[other]->_UnitList) {
            if (!unit->isNavalUnit() || !AtSea(*unit))
                continue;
            // Accepts long odds, as only a third of the enemy's strength counts. With 40 of our
            // own, an enemy of 120 is hunted (39.6) and one of 130 is not (42.9).
            if (!(unit->GetTotalStrength() * unit->GetAverageElan() * 0.33f < ours))
                continue;
            const float d = Distance(fleet._nLocation, unit->_nLocation);
            if (d < bestDistance) {
                bestDistance = d;
                target = unit->GetProvince();
            }
        }
    }
    return target != nullptr && MoveUnit(fleet, *target, 0) == kAIMoveOrdered;
}

int CAIAdmiral::PatrolTarget(const CQZNavalUnit& fleet) const
{
    // In peace there is no zone to patrol, and Patrol() sends the fleet to its closest base
    // instead.
    if (!GetCountry().AmIAtWar())
        return 0;
    // Every attack fleet already in the zone or bound for it doubles the distance, which spreads
    // the fleets out: 40 becomes 160 if two others are there.
    auto distance = [&](int zone) {
        float d = Distance(fleet._nLocation, zone);
        for (const CQZUnit* other : _AttackFleets)
            if (other->_nLocation == zone || other->GetFinalDestination() == zone)
                d *= 2.0f;
        return d;
    };
    int best = 0;
    // With the 500 added to each cost, a core zone is taken only within a distance of 200.
    float bestCost = 700.0f;
    for (int zone : CoreSeazone) {
        if (zone < 1)
            break;
        if (ProvinceOf(zone) == nullptr)
            continue;
        const float cost = distance(zone) + 500.0f;
        if (cost < bestCost) {
            bestCost = cost;
            best = zone;
        }
    }
    for (const TARQProvinceValue* entry : PrefsOf(GetCountry())._Admiral._Targets) {
        if (entry == nullptr || ProvinceOf(entry->province) == nullptr)
            continue;
        // A target's value is taken off its distance: one worth 100 is still considered up to a
        // distance of 300, and it beats a core zone at the same distance.
        const float cost = distance(entry->province) - static_cast<float>(entry->value) + 500.0f;
        if (cost < bestCost) {
            bestCost = cost;
            best = entry->province;
        }
    }
    return best;
}

void CAIAdmiral::Patrol(CQZNavalUnit& fleet)
{
    int target = PatrolTarget(fleet);
    if (target == 0)
        target = GetClosestBase(&fleet);
    if (fleet._nLocation == target)
        return;
    if (CProvince* to = ProvinceOf(target))
        MoveUnit(fleet, *to, 0);
}

void CAIAdmiral::UpdateAttack()
{
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _AttackFleets)) {
        if (fleet->InCombat() || IsMoving(*fleet))
            continue;
        const int closest = GetClosestBase(fleet);
        CQZNavalUnit* base = GetBaseFleetAt(closest);
        // A fleet short of ships is filled or sent to its base before anything else, but only if
        // the base fleet has ships to give. Otherwise it fights on with what it has.
        if (Ships(*fleet) < _nWantedAttackFleetSize && fleet->GetController() == fleet->_nOwner &&
            base != nullptr && base != fleet && Ships(*base) > 0) {
            if (fleet->_nLocation == closest) {
                for (int guard = Ships(*base);
                     guard > 0 && Ships(*fleet) < _nWantedAttackFleetSize && Ships(*base) > 0;
                     --guard)
                    MoveShip(*base, *fleet);
            } else if (CProvince* to = ProvinceOf(closest)) {
                MoveFleet(*fleet, *to, 0);
            }
            // A fleet that was filled or sent home gets no attack order in this tick.
            continue;
        }
        if (!HasWeakShips(fleet) && fleet->GetAverageElan() > 7.5f) {
            // From the nearest chance to the farthest: strike next door, step towards an enemy,
            // hunt a distant fleet. Each is tried only if the one before gave no order, and patrol
            // is what remains.
            if (!AttackAdjacent(*fleet) && !ProbeAdjacent(*fleet) && !HuntMajorFleet(*fleet))
                Patrol(*fleet);
            continue;
        }
        // Weak or worn fleets at sea go to port; those in port already are left to recover.
        if (AtSea(*fleet))
            if (CProvince* port = ProvinceOf(GetClosestPort(fleet->_nLocation)))
                MoveFleet(*fleet, *port, 0);
    }
}

void CAIAdmiral::MaintainFleets()
{
    if (GetCountry()._nHomePorts == 0)
        return;
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _Fleets)) {
        if (IsMoving(*fleet) || fleet->InCombat() || !AtSea(*fleet))
            continue;
        const int ships = Ships(*fleet);
        // One reason is enough to go to port. A fleet that has travelled 100 needs a range of 125,
        // and four ships need a total strength of 320.
        if (HasWeakShips(fleet) || fleet->IsOutOfRange() ||
            fleet->GetRange() < 1.25f * fleet->GetMaxTravelled() ||
            fleet->GetTotalStrength() < 80.0f * static_cast<float>(ships)) {
            if (CProvince* port = ProvinceOf(GetClosestPort(fleet->_nLocation)))
                MoveFleet(*fleet, *port, 0);
        } else if (HasTransports(fleet) || fleet->HasTroopsOn()) {
            // Sound fleets with transports or troops are not left idle at sea but return to the
            // closest base.
            if (CProvince* base = ProvinceOf(GetClosestBase(fleet)))
                MoveFleet(*fleet, *base, 0);
        }
    }
}

// --- handlers ---

void CAIAdmiral::ScrambleAttackFleet(int province)
{
    CProvince* p = ProvinceOf(province);
    if (p == nullptr)
        return;
    const CQZAI& country = GetCountry();
    // Asks for one ship more than the enemy has there. Against 4, a fleet of 3 and one of 2 bring
    // the need from 5 to 0 and end the search.
    int needed = p->_Units.GetEnemyUnitSize(country) + 1;
    const int enemyHere = p->_Units.GetEnemyPower(country);
    for (CQZNavalUnit* fleet : CFleetsCopy(*this, _AttackFleets)) {
        if (needed <= 0)
            break;
        if (fleet->InCombat())
            continue;
        if (IsMoving(*fleet)) {
            const CProvince* to = ProvinceOf(fleet->GetFinalDestination());
            // A fleet already on its way to a stronger enemy keeps its course.
            if (to != nullptr && to->_Units.GetEnemyPower(country) > enemyHere)
                continue;
        }
        // Only fresh fleets less than 20 away are sent, and one already in the province needs no
        // order.
        if (fleet->GetAverageElan() < 20.0f || !(Distance(fleet->_nLocation, province) < 20.0f) ||
            fleet->_nLocation == province)
            continue;
        MoveFleet(*fleet, *p, 0);
        needed -= Ships(*fleet);
    }
}

void CAIAdmiral::NotifyFleetMoved(CQZNavalUnit& fleet)
{
    if (!IsRunning() || !IsEnemyCountry(fleet._nOwner))
        return;
    CProvince* at = fleet.GetProvince();
    if (at == nullptr)
        return;
    const CQZCountryID us = GetCountryID();
    bool beside = false;
    // Only a fleet next to a province we control matters; the first such neighbour settles it.
    ForNeighbours(*at, [&](CProvince& n) {
        beside = n.GetController() == us;
        return beside;
    });
    if (!beside)
        return;
    // Troops on board may mean a landing, so attack fleets farther off are called in besides the
    // ships next door.
    if (fleet.HasTroopsOn())
        ScrambleAttackFleet(at->GetNumber());
    const int enemyShips = Ships(fleet);
    int sent = 0;
    // Our own ships in the neighbouring provinces go out, whichever list their fleet is in, until
    // they outnumber the enemy: against 4, units of 3 and 2 are enough.
    ForNeighbours(*at, [&](CProvince& n) {
        for (CQZUnit* unit : Listed(n._Units)) {
            if (sent > enemyShips)
                return true;
            if (!unit->isNavalUnit() || unit->_nOwner != us || unit->InCombat() ||
                unit->_bRetreating || IsMoving(*unit))
                continue;
            // Only ships whose order was given count, so a refused move lets the next unit be
            // tried.
            if (MoveUnit(*unit, *at, 0) == kAIMoveOrdered)
                sent += Ships(*unit);
        }
        return sent > enemyShips;
    });
}
