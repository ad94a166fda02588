/*
 * Spreads a country's garrison armies over its provinces and areas. Ticks at random intervals call
 * DeployArmies, which rates provinces through CalcProvincePrio, works out what each land area
 * wants and has, moves armies within an area, and sends surplus ones to areas in need by land or
 * by sea. The ratings rest on the neighbour list that FindNeighborProvs rebuilds first. Transports
 * are remembered by army and by area until the agent ends or the army is assigned again, so an
 * area is not supplied twice. The remaining methods answer requests for armies and report
 * readiness for war.
 */
#include "ai/ai_garrison_minister.h"

#include "ai/ai.h"
#include "ai/ai_front.h"
#include "ai/ai_king.h"
#include "ai/ai_lookup.h"
#include "ai/ai_military_plan.h"
#include "country/country.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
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

using ai_lookup::Copy;
using ai_lookup::CountryOf;
using ai_lookup::LandAreaOf;
using ai_lookup::PrefsOf;
using ai_lookup::ProvinceOf;
using ai_lookup::Sane;
constexpr CQZCountryID kRebels = kRebelCountry;

constexpr int kPlanTransport = 6;
// Values of a province's topology that change the cost of moving cavalry in DeployArmies; other
// values cost nothing extra.
constexpr int kMountain = 0;
constexpr int kHills = 1;
constexpr int kPlains = 3;
constexpr int kMarsh = 4;

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Values that are not finite give
// 0, and the clamp keeps the result within a 32-bit long, since lround has no defined result
// outside the range of its type.
long Round(double value)
{
    return std::isfinite(value) ? std::lround(std::clamp(value, -1e9, 1e9)) : 0;
}

// Makes a separate list of the usable land armies, dropping null entries and units being deleted,
// so callers can walk it while the original list changes.
std::vector<CQZLandUnit*> ArmiesOf(const CQZUnitList& list)
{
    std::vector<CQZLandUnit*> armies;
    armies.reserve(static_cast<size_t>(list.GetSize()));
    for (CQZUnit* unit : list)
        if (unit != nullptr && unit->isLandUnit() && !unit->_bDeleting)
            armies.push_back(static_cast<CQZLandUnit*>(unit));
    return armies;
}

bool IsMoving(const CQZUnit& army)
{
    return !army._Path.IsEmpty();
}

// An idle army stands in a province and is neither marching, fighting nor retreating. Only such
// armies are sorted or redeployed.
bool IsIdle(const CQZUnit& army)
{
    return army._nLocation != 0 && army.GetProvince() != nullptr && !IsMoving(army) &&
           !army.InCombat() && !army._bRetreating;
}

// An army without divisions is not cavalry, so it gets none of the cavalry bonuses.
bool AllCavalry(const CQZUnit& army)
{
    if (army._Divisions.IsEmpty())
        return false;
    for (const CDivision* division : army._Divisions)
        if (division->_nType != DIV_CAVALRY)
            return false;
    return true;
}

// The one type of the army's divisions; -1 for a mixed or empty army.
int SingleType(const CQZUnit& army)
{
    int type = -1;
    for (const CDivision* division : army._Divisions) {
        if (type == -1)
            type = division->_nType;
        else if (type != division->_nType)
            return -1;
    }
    return type;
}

// Irregulars may join an infantry army, but infantry may not join an irregular one.
bool Takes(int armyType, int divisionType)
{
    return armyType == divisionType || (armyType == DIV_INFANTRY && divisionType == DIV_IRREGULAR);
}

bool Contains(const std::vector<CQZLandUnit*>& list, const CQZUnit* unit)
{
    return std::find(list.begin(), list.end(), unit) != list.end();
}

// How many provinces ahead the rating walk asks for a province, and for its neighbour row.
constexpr size_t kRowAhead = 6;
// Smaller than kRowAhead, so the province itself has been asked for some steps before its
// neighbour row pointer is read.
constexpr size_t kNeighboursAhead = 3;

} // namespace

CAIGarrisonMinister::~CAIGarrisonMinister()
{
    _Armies.RemoveAll();
    _Fleets.RemoveAll();
}

// The first tick comes after 1 to 3 units of tick time, chosen at random.
void CAIGarrisonMinister::Start()
{
    CAIPlan::Start();
    SetPriority(100.0f);
    Tick(std::rand() % 3 + 1, 0);
}

// The next tick, 4 to 13 away, is ordered even when nothing was deployed. Without that the plan
// would stop for good after one tick spent idle or under outside control.
void CAIGarrisonMinister::NotifyTick(int)
{
    if (IsRunning() && !GetCountry().IsControlled())
        DeployArmies();
    Tick(std::rand() % 10 + 4, 0);
}

// The count of the list's entries stays in step, so that the next tick's repair of the lists
// need not count the long list again.
void CAIGarrisonMinister::DetachArmy(CQZLandUnit& army)
{
    RemoveListed(_Armies, army);
}

// An army handed to this plan is no longer on its way, so its transport entries are cleared first.
bool CAIGarrisonMinister::AssignArmy(CQZLandUnit& army)
{
    ClearTransportLists(army);
    AcceptUnit(army);
    return true;
}

bool CAIGarrisonMinister::AssignFleet(CQZNavalUnit& fleet)
{
    AcceptUnit(fleet);
    return true;
}

// Drops the armies and the cached knowledge about neighbours. Setting the cached country to -1
// makes the next FindNeighborProvs count the borders again, whatever the stamps say.
void CAIGarrisonMinister::Cleanup()
{
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
    _Fleets.RemoveAll();
    _TransportAreas.RemoveAll();
    _InTransit.clear();
    _Neighbors.clear();
    _ClaimsSeen.clear();
    _Borders.clear();
    _nBordersUs = -1;
}

// Does nothing for a unit that is not recorded as in transit. Otherwise it forgets the unit and
// also frees the area the unit stands in, so that DeployArmies may ship more troops there.
void CAIGarrisonMinister::ClearTransportLists(CQZUnit& unit)
{
    auto found = std::find(_InTransit.begin(), _InTransit.end(), unit.GetID());
    if (found == _InTransit.end())
        return;
    _InTransit.erase(found);
    if (unit._nLocation != 0)
        if (CQZLandArea* area = LandAreaOf(unit.GetProvince()))
            _TransportAreas.Remove(area);
}

// Handles finished and cancelled transports alike. Agents of another king or with another type of
// plan are ignored.
void CAIGarrisonMinister::OnTransportEnded(CAIAgent& agent)
{
    CAIPlan* plan = agent.GetPlan();
    if (plan == nullptr || plan->GetPlanType() != kPlanTransport || agent.GetKing() != GetKing())
        return;
    const CAIMilitaryPlan* military = plan->GetMilitaryPlan();
    // The target area is freed by the plan's destination, because after a cancelled transport the
    // armies may stand somewhere else.
    CProvince* destination = military != nullptr ? military->GetTargetProvince() : nullptr;
    CQZUnitList* armies = agent.GetArmyList();
    if (armies == nullptr)
        return;
    // Walks a copy, so the loop does not depend on the agent's list staying as it is.
    for (CQZUnit* army : Copy(*armies)) {
        if (CQZLandArea* area = LandAreaOf(destination))
            _TransportAreas.Remove(area);
        ClearTransportLists(*army);
    }
}

void CAIGarrisonMinister::NotifyAgentFinished(CAIAgent& agent)
{
    OnTransportEnded(agent);
}

void CAIGarrisonMinister::NotifyAgentCanceled(CAIAgent& agent)
{
    OnTransportEnded(agent);
}

// Gives the armies back to the king. With keepCapital set, those standing in the capital stay,
// while an army without a province is still returned. The transport records are dropped in both
// cases.
void CAIGarrisonMinister::ReturnUnits(bool keepCapital)
{
    CAIKing& king = GetAIKing();
    if (!keepCapital) {
        GiveUnits(king, _Armies);
    } else {
        const int capital = GetCountry()._nCapital;
        // Copied because handing an army to the king may take it out of the list being walked.
        for (CQZUnit* unit : Copy(_Armies)) {
            CProvince* at = unit->GetProvince();
            if (at == nullptr || at->GetNumber() != capital)
                king.AssignArmy(static_cast<CQZLandUnit&>(*unit));
        }
    }
    _TransportAreas.RemoveAll();
    _InTransit.clear();
}

// True if at least three quarters of our controlled provinces facing the target hold some unit.
// Without a common land border the answer is false.
bool CAIGarrisonMinister::AreWeReadyForWarWith(CQZCountryID target) const
{
    int border = 0;
    int held = 0;
    for (int number : GetCountry()._ControlledProvinces) {
        CProvince* province = ProvinceOf(number);
        if (province == nullptr)
            continue;
        bool facing = false;
        for (int i = 0; i < province->_nNeighborCount && !facing; ++i) {
            const CProvince* next = ProvinceOf(province->_pNeighbors[i].province);
            facing = next != nullptr && next->IsLand() && next->GetController() == target;
        }
        if (!facing)
            continue;
        ++border;
        // Any unit counts, whatever its size, owner or plan.
        if (!province->_Units.IsEmpty())
            ++held;
    }
    // Whole numbers avoid rounding: 3 of 4 provinces held passes with 12 against 12, while 3 of 5
    // fails with 12 against 15.
    return border > 0 && held * 4 >= border * 3;
}

// --- ratings ---

float CAIGarrisonMinister::GetThreatLevel(const CQZCountry* other) const
{
    // The threat grows with the other country's land score and with the distance of the relation
    // value from 200. It is never negative, and it is 0 for ourselves and for null.
    const CQZAI& we = GetCountry();
    if (other == nullptr || other == &we)
        return 0.0f;
    const CQZGarrisonPrefs& prefs = PrefsOf(we)._Garrison;
    const CQZCountryID them = other->GetNumber();
    // Adding 100 to both scores dampens the ratio between small countries: 300 against 100 gives
    // 400 / 200 = 2. The ratio is then held between 0.15 and 4, and one that is not finite counts
    // as 4.
    float r = (other->_vLandScore + 100.0f) / (100.0f + we._vLandScore);
    r = std::isfinite(r) ? std::clamp(r, 0.15f, 4.0f) : 4.0f;
    // With a ratio of 2, a relation of 100 gives 2 * 25 = 50 and a relation of 200 gives 0.
    float threat = r * std::fabs((we._pDiplomacy->_Relations[them]._vValue - 200.0f) * 0.25f);
    if (other->IsGreatPower())
        threat *= 1.25f;
    if (other->_bPrimitive)
        threat *= 0.5f;
    // The cap comes before the claim and human additions, so those can lift the threat above 90.
    threat = std::min(threat, 90.0f);
    const bool allied = we.IsAllied(them);
    if (!allied) {
        // We own a province on the other country's national list, so that country has a claim
        // against us.
        if (OwnsCoreOf(*other))
            threat += static_cast<float>(prefs._nClaimThreat);
        if (!other->IsAI())
            threat += static_cast<float>(prefs._nHumanBorder);
    }
    for (const TARQCountryValue* entry : prefs._CountryPriorities) {
        if (entry->country != them)
            continue;
        // A configured value of 0 or less silences the country altogether. A positive one acts as
        // a floor: 70 lifts a threat of 50 to 70 but leaves 85 as it is. The first matching entry
        // decides.
        threat = entry->value <= 0 ? 0.0f : std::max(threat, static_cast<float>(entry->value));
        break;
    }
    return std::isfinite(threat) ? std::max(threat, 0.0f) : 0.0f;
}

// Tells whether we own a province on the other country's national list. The answer is cached per
// country, because the walk over the list is repeated for every threat rating.
bool CAIGarrisonMinister::OwnsCoreOf(const CQZCountry& other) const
{
    const CQZCountryID us = GetCountry().GetNumber();
    auto walk = [&] {
        for (int core : other._NationalProvinces) {
            const CProvince* p = ProvinceOf(core);
            if (p != nullptr && p->GetOwner() == us)
                return true;
        }
        return false;
    };
    // The lists' stamps are unique among all lists, so another country's list read under the
    // same number never passes for the one cached.
    const CQZCountryID them = other.GetNumber();
    auto found = std::find_if(_ClaimsSeen.begin(), _ClaimsSeen.end(),
                              [them](const CClaimSeen& seen) { return seen._nThem == them; });
    // The new entry is filled with just the country number; the stamp comparison below then
    // decides whether the walk must run.
    if (found == _ClaimsSeen.end()) {
        _ClaimsSeen.push_back({});
        found = _ClaimsSeen.end() - 1;
        found->_nThem = them;
    }
    CClaimSeen& seen = *found;
    const uint64_t cores = other._NationalProvinces.GetStamp();
    const uint64_t owners = CProvince::OwnerChanges();
    // The cached answer holds only while the national list, the global count of owner changes and
    // our own country number are unchanged. Whatever new input the walk comes to read must be
    // added to this test.
    if (seen._nCores != cores || seen._nOwners != owners || seen._nUs != us)
        seen = {cores, owners, them, us, walk()};
    // Debug builds repeat the walk to prove the cache right; with NDEBUG this costs nothing.
    assert(seen._bClaimed == walk());
    return seen._bClaimed;
}

// The pointer leads into _Neighbors and is valid only until FindNeighborProvs rebuilds that list.
CNeighborInfo* CAIGarrisonMinister::FindNeighbor(CQZCountryID country)
{
    for (CNeighborInfo& info : _Neighbors)
        if (info._nCountry == country)
            return &info;
    return nullptr;
}

// Counts contacts rather than provinces: a foreign province touching two of ours adds 2 to its
// owner's count. The entries come in the order in which the owners are first met.
void CAIGarrisonMinister::CountBorders(std::vector<CBorderSeen>& out) const
{
    out.clear();
    const CQZCountryID us = GetCountryID();
    for (int number : GetCountry()._OwnedProvinces) {
        const CProvince* province = ProvinceOf(number);
        if (province == nullptr)
            continue;
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            const CProvince* next = ProvinceOf(province->_pNeighbors[i].province);
            if (next == nullptr)
                continue;
            // Borders go by owner, so land we merely occupy does not count as ours and an occupier
            // does not appear as a neighbour.
            const CQZCountryID owner = next->GetOwner();
            if (owner == us)
                continue;
            auto found = std::find_if(out.begin(), out.end(), [owner](const CBorderSeen& seen) {
                return seen._nOwner == owner;
            });
            if (found != out.end())
                ++found->_nCount;
            else
                out.push_back({owner, 1});
        }
    }
}

void CAIGarrisonMinister::FindNeighborProvs()
{
    // The borders change only with owners or our list; the threats are weighed anew each time.
    const CQZCountryID us = GetCountryID();
    const uint64_t list = GetCountry()._OwnedProvinces.GetStamp();
    const uint64_t owners = CProvince::OwnerChanges();
    // The three values together identify the state the counts were made for; a change in one of
    // them forces a new count.
    if (_nBordersList != list || _nBordersOwners != owners || _nBordersUs != us) {
        CountBorders(_Borders);
        _nBordersList = list;
        _nBordersOwners = owners;
        _nBordersUs = us;
    }
#ifndef NDEBUG
    {
        // The check compares entry by entry, so CountBorders must yield the same order for the
        // same state.
        std::vector<CBorderSeen> fresh;
        CountBorders(fresh);
        assert(fresh.size() == _Borders.size());
        for (size_t i = 0; i < fresh.size(); ++i)
            assert(fresh[i]._nOwner == _Borders[i]._nOwner &&
                   fresh[i]._nCount == _Borders[i]._nCount);
    }
#endif
    // Rebuilt on each call, which also sets the consultation counts back to 0 for the ratings that
    // follow. Owners that match no country are dropped here.
    _Neighbors.clear();
    for (const CBorderSeen& seen : _Borders)
        if (CQZCountry* other = CountryOf(seen._nOwner))
            _Neighbors.push_back({seen._nOwner, GetThreatLevel(other), seen._nCount, 0});
}

// True if a foreign country with a threat above 0 holds a land province next to this one.
bool CAIGarrisonMinister::IsHotBorderProvince(const CProvince* province) const
{
    if (province == nullptr || province->GetController() <= 0)
        return false;
    const CQZCountryID us = GetCountryID();
    for (int i = 0; i < province->_nNeighborCount; ++i) {
        const CProvince* next = ProvinceOf(province->_pNeighbors[i].province);
        if (next == nullptr || !next->IsLand())
            continue;
        const CQZCountryID holder = next->GetController();
        if (holder <= 0 || holder == us)
            continue;
        // Real threats are never negative, so -1 marks a holder missing from _Neighbors, such as
        // an occupier that owns no bordering province. Its threat is then worked out directly.
        float threat = -1.0f;
        for (const CNeighborInfo& info : _Neighbors)
            if (info._nCountry == holder)
                threat = info._vThreat;
        if (threat < 0.0f)
            threat = GetThreatLevel(CountryOf(holder));
        if (threat > 0.0f)
            return true;
    }
    return false;
}

// True if a country at war with us holds an adjacent land province; with needUnits, that province
// must also hold some unit.
bool CAIGarrisonMinister::IsFrontProvince(const CProvince* province, bool needUnits) const
{
    if (province == nullptr || province->GetController() <= 0)
        return false;
    const CQZAI& we = GetCountry();
    for (int i = 0; i < province->_nNeighborCount; ++i) {
        const CProvince* next = ProvinceOf(province->_pNeighbors[i].province);
        if (next == nullptr || !next->IsLand())
            continue;
        // The range check must come before the holder is used as an index into the relations.
        const CQZCountryID holder = next->GetController();
        if (holder <= 0 || holder >= kCountryCount || holder == we.GetNumber() ||
            !we._pDiplomacy->_Relations[holder]._bAtWar)
            continue;
        if (!needUnits || !next->_Units.IsEmpty())
            return true;
    }
    return false;
}

// Rates how much the province needs a garrison and stores the result in the province, where
// DeployArmies and GetClosestArmy read it. A call also advances the consultation counts of the
// neighbours, so rating the same province again may give another value.
float CAIGarrisonMinister::CalcProvincePrio(CProvince* province)
{
    if (province == nullptr)
        return 0.0f;
    CQZAI& we = GetCountry();
    CAIKing& king = GetAIKing();
    const CQZCountryID us = we.GetNumber();
    const CQZGarrisonPrefs& prefs = PrefsOf(we)._Garrison;
    const int number = province->GetNumber();
    // Each neighbour is a province far in memory whose controller is read below: all are asked
    // for at once, before the fronts are walked.
    for (int i = 0; i < province->_nNeighborCount; ++i)
        if (const CProvince* next = ProvinceOf(province->_pNeighbors[i].province))
            __builtin_prefetch(&next->_nController);
    bool onFront = false;
    // Fronts are searched only in wartime, and only those in the province's own land area.
    if (we.AmIAtWar()) {
        const CQZLandArea* area = LandAreaOf(province);
        for (CFront* front : *king.GetFrontList()) {
            if (front->_pArea != area)
                continue;
            for (const CFrontProvince* entry : *front)
                onFront = onFront || entry->_nProvince == number;
        }
    }
    // The capital's configured value is the starting point, and the first matching entry for the
    // province is added to it.
    float prio = number == we._nCapital ? static_cast<float>(prefs._nCapital) : 0.0f;
    for (const TARQProvinceValue* entry : prefs._ProvincePriorities)
        if (entry->province == number) {
            prio += static_cast<float>(entry->value);
            break;
        }
    // Occupation adds 400, which alone puts the province above the 200 at which GetClosestArmy
    // starts to guard its garrison.
    if (province->_vOccupation > 0.0f)
        prio += 400.0f;
    float largest = 0.0f;
    bool warTarget = false;
    for (int i = 0; i < province->_nNeighborCount; ++i) {
        const CProvince* next = ProvinceOf(province->_pNeighbors[i].province);
        if (next == nullptr)
            continue;
        const CQZCountryID holder = next->GetController();
        const CQZCountry* other = CountryOf(holder);
        // Our own land, allies and our satellites call for no guard.
        if (other == nullptr || holder == us || we.IsAllied(holder) ||
            other->_pDiplomacy->_nSatellite == us)
            continue;
        if (holder == king._nWarTarget)
            warTarget = true;
        // The holder is looked up in a list built from owners, so an occupier without a bordering
        // province of its own adds nothing here.
        CNeighborInfo* info = FindNeighbor(holder);
        if (info == nullptr)
            continue;
        ++info->_nConsulted;
        // Every third consultation of a neighbour with a threat below 50 ignores the border
        // length. With a threat of 20 and 15 contacts, the first two provinces get 50 and the
        // third gets 40, so that the ratings along a long quiet border differ.
        const float b =
            info->_nConsulted % 3 == 0 && info->_vThreat < 50.0f
                ? 2.0f * info->_vThreat
                : std::trunc(2.0f * static_cast<float>(info->_nBorderCount) + info->_vThreat);
        // Only the most dangerous neighbour counts; several neighbours do not add up.
        largest = std::max(largest, b);
    }
    // A province on an active front gets neither the neighbour share nor the war target bonus, as
    // the front's own armies stand there.
    if (!onFront) {
        prio += largest;
        if (warTarget)
            prio += static_cast<float>(prefs._nWarTarget);
    }
    // Attrition overrides everything above, the capital value included, so the province does not
    // get listed for a garrison.
    if (province->IsAttritionProv(&we))
        prio = 0.0f;
    if (!std::isfinite(prio))
        prio = 0.0f;
    province->_vAIPriority = prio;
    return prio;
}

// --- armies ---

int CAIGarrisonMinister::GetNrOfGarrDivs(int number) const
{
    // Counts the divisions of this plan's land units at rest here, whoever controls them and even
    // if they are retreating. CountOwnDivisions is the stricter count.
    const CProvince* province = ProvinceOf(number);
    if (province == nullptr)
        return 0;
    int divisions = 0;
    for (const CQZUnit* unit : province->_Units)
        if (unit->isLandUnit() && !IsMoving(*unit) && unit->_AgentID == GetID())
            divisions += unit->GetUnitSize();
    return divisions;
}

// Counts the divisions standing in the province and, with includeMoving, those marching to it. An
// army on its way out counts at its destination and no longer here.
int CAIGarrisonMinister::CountProvinceDivisions(const std::vector<CQZLandUnit*>& source, int number,
                                                bool includeMoving)
{
    int divisions = 0;
    for (const CQZUnit* unit : source) {
        if (unit == nullptr || unit->_bRetreating)
            continue;
        if ((unit->_nLocation == number && !IsMoving(*unit)) ||
            (includeMoving && IsMoving(*unit) && unit->GetFinalDestination() == number))
            divisions += unit->GetUnitSize();
    }
    return divisions;
}

// Leaves out retreating units and those under another controller, unlike GetNrOfGarrDivs.
// DeployArmies uses this number to decide what a province can give away.
int CAIGarrisonMinister::CountOwnDivisions(int number) const
{
    const CProvince* province = ProvinceOf(number);
    if (province == nullptr)
        return 0;
    int divisions = 0;
    for (const CQZUnit* unit : province->_Units)
        if (unit->isLandUnit() && unit->GetController() == GetCountryID() && !unit->_bRetreating &&
            !IsMoving(*unit) && unit->_AgentID == GetID())
            divisions += unit->GetUnitSize();
    return divisions;
}

// Collects divisions that have a location of their own in the area, then those of the king's
// armies marching into it. The results are appended, so the caller must clear the vector first.
void CAIGarrisonMinister::FetchRedeployingDivisions(CQZLandArea* area,
                                                    std::vector<CDivision*>& out) const
{
    if (area == nullptr)
        return;
    const auto& divisions = GetCountry()._Divisions;
    for (size_t i = 0; i < divisions.size(); ++i) {
        // The divisions lie apart in memory; the walk waits on each one otherwise.
        if (i + ai_lookup::kPrefetchAhead < divisions.size())
            __builtin_prefetch(&divisions[i + ai_lookup::kPrefetchAhead]->_nLocation);
        const CDivision* division = divisions[i].get();
        if (division->_nLocation != 0 && LandAreaOf(ProvinceOf(division->_nLocation)) == area)
            out.push_back(divisions[i].get());
    }
    for (CQZUnit* army : *GetAIKing().GetArmyList())
        if (IsMoving(*army) && LandAreaOf(ProvinceOf(army->GetFinalDestination())) == area)
            for (CDivision* division : army->_Divisions)
                out.push_back(division);
}

// Picks the army of this plan with the lowest adjusted distance in the target's land area. Armies
// that are fighting, retreating or excluded are passed over, and null means that no army can come.
CQZLandUnit* CAIGarrisonMinister::GetClosestArmy(int number, CQZUnitList* exclude)
{
    CProvince* target = ProvinceOf(number);
    if (target == nullptr)
        return nullptr;
    CQZAI& we = GetCountry();
    const CQZLandArea* area = LandAreaOf(target);
    CQZLandUnit* best = nullptr;
    float bestDistance = 0.0f;
    for (CQZLandUnit* army : ArmiesOf(_Armies)) {
        CProvince* here = army->GetProvince();
        if (here == nullptr || army->InCombat() || army->_bRetreating || LandAreaOf(here) != area ||
            (exclude != nullptr && exclude->Contains(army)))
            continue;
        float d = CQZCountry::GetDistance(number, here->GetNumber());
        // The acting capital and provinces rated above 200 must keep a garrison: an army may leave
        // only if at least two of ours stand there, and its distance is then raised by 10.
        if (here->_vAIPriority > 200.0f || here->GetNumber() == we.GetActingCapital()) {
            int standing = 0;
            for (const CQZUnit* unit : here->_Units)
                if (unit->isLandUnit() && unit->_AgentID == GetID() && !IsMoving(*unit))
                    ++standing;
            if (standing < 2)
                continue;
            d += 10.0f;
        }
        // Cavalry counts as 20 nearer and an army under another controller as 20 farther, so
        // cavalry at 50 beats our infantry at 35.
        if (AllCavalry(*army))
            d -= 20.0f;
        if (army->GetController() != we.GetNumber())
            d += 20.0f;
        if (best == nullptr || d < bestDistance) {
            best = army;
            bestDistance = d;
        }
    }
    if (best == nullptr)
        return nullptr;
    CProvince* here = best->GetProvince();
    // An army already suffering attrition, or already in the target, is taken without a look at
    // the path.
    if (here->IsAttritionProv(&we) || here == target)
        return best;
    CQZLandPath path;
    // If the best army has no path free of attrition the answer is null; the second best is not
    // tried.
    if (!path.Find(best, *here, *target) || path.HasAttritionProvinces(&we))
        return nullptr;
    return best;
}

// Creates an army in the same province and moves up to count divisions into it, always leaving one
// behind: asking for 5 out of 5 moves 4. The new army belongs to this plan. It may be returned
// empty, so callers must check the number moved as well as the pointer.
CQZLandUnit* CAIGarrisonMinister::SplitOff(CQZLandUnit& army, int count, int* moved)
{
    // The number is drawn beforehand because it is the means of finding the new army again after
    // CreateArmy.
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    CQZAI& we = GetCountry();
    we.CreateArmy(id, army._nLocation);
    auto* made = dynamic_cast<CQZLandUnit*>(we.GetUnit(id));
    if (made == nullptr)
        return nullptr;
    AssignArmy(*made);
    // A copy keeps the walk and the original size steady while divisions leave the army.
    const std::vector<CDivision*> divisions = Copy(army._Divisions);
    int sent = 0;
    for (CDivision* division : divisions) {
        if (sent >= count || static_cast<int>(divisions.size()) - sent <= 1)
            break;
        we.AddDivision(made, division);
        ++sent;
    }
    if (moved != nullptr)
        *moved = sent;
    return made;
}

// Gathers armies for the province until count divisions are found or no army is left. The list is
// both the result and the exclusion list, so armies already in it are not taken twice.
void CAIGarrisonMinister::RequestForces(int count, int number, CQZUnitList* list)
{
    if (list == nullptr)
        return;
    while (count > 0) {
        CQZLandUnit* army = GetClosestArmy(number, list);
        if (army == nullptr)
            return;
        const int size = army->GetUnitSize();
        // Asking for 4 with armies of 3 and 5 takes the first whole and splits 1 off the second.
        // An army under another controller is not split, so the total may exceed the request.
        if (count < size && army->GetController() == GetCountryID()) {
            int moved = 0;
            CQZLandUnit* part = SplitOff(*army, count, &moved);
            if (part == nullptr || moved == 0)
                return;
            list->Append(part);
            count -= moved;
        } else {
            list->Append(army);
            // An empty army counts as one division, so each round brings the count down.
            count -= std::max(size, 1);
        }
    }
}

// Returns the army in the area whose province has the lowest rating, or null. The ratings are
// worked out afresh, so the call rewrites the stored priorities and moves the consultation counts
// on.
CQZLandUnit* CAIGarrisonMinister::GetLeastNeededArmy(CQZLandArea* area, bool spareHotBorders)
{
    const CQZCountryID us = GetCountryID();
    CQZLandUnit* best = nullptr;
    float bestValue = 0.0f;
    for (CQZLandUnit* army : ArmiesOf(_Armies)) {
        CProvince* here = army->GetProvince();
        if (here == nullptr || LandAreaOf(here) != area)
            continue;
        // On a threatened border the army may be taken only if another land unit of this plan
        // stands in the same province.
        if (spareHotBorders && IsHotBorderProvince(here)) {
            bool other = false;
            for (const CQZUnit* unit : here->_Units)
                other = other || (unit != army && unit->isLandUnit() && unit->_AgentID == GetID());
            if (!other)
                continue;
        }
        float value = CalcProvincePrio(here);
        // Armies under another controller are taken later than ours from provinces of similar
        // rating.
        if (army->GetController() != us)
            value += 50.0f;
        if (best == nullptr || value < bestValue) {
            best = army;
            bestValue = value;
        }
    }
    return best;
}

// --- deployment ---

void CAIGarrisonMinister::SortMixedArmies(const std::vector<CQZLandUnit*>& garrison)
{
    // Turns mixed armies into armies of one type. The type of the first division stays; the others
    // go to a fitting idle army in the province or, failing that, into a new one.
    CQZAI& we = GetCountry();
    const CQZCountryID us = we.GetNumber();
    for (CQZLandUnit* army : garrison) {
        if (!IsIdle(*army) || army->GetController() != us || SingleType(*army) != -1 ||
            army->GetUnitSize() < 2)
            continue;
        CProvince* here = army->GetProvince();
        const std::vector<CDivision*> divisions = Copy(army->_Divisions);
        const int reference = divisions.front()->_nType;
        for (CDivision* division : divisions) {
            // The last division is never taken out, so no army is left empty.
            if (division->_nType == reference || army->GetUnitSize() < 2)
                continue;
            CQZUnit* into = nullptr;
            for (CQZUnit* unit : here->_Units) {
                if (unit == army || !unit->isLandUnit() || unit->GetController() != us ||
                    !IsIdle(*unit))
                    continue;
                const int type = SingleType(*unit);
                // An army made for one division can take the next of the same type: infantry with
                // two cavalry divisions leads to one cavalry army, not two.
                if (type != -1 && Takes(type, division->_nType)) {
                    into = unit;
                    break;
                }
            }
            if (into == nullptr) {
                const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
                we.CreateArmy(id, here->GetNumber());
                auto* made = dynamic_cast<CQZLandUnit*>(we.GetUnit(id));
                if (made == nullptr)
                    continue;
                AssignArmy(*made);
                into = made;
            }
            we.AddDivision(into, division);
        }
    }
}

// Works in a fixed order: neighbours, areas, then for each area its ratings, its need and the
// moves inside it, and last the transfers between areas. The transfers read the needs and the
// spare armies gathered from all areas, so they cannot start earlier.
void CAIGarrisonMinister::DeployArmies()
{
    CQZAI& we = GetCountry();
    CAIKing& king = GetAIKing();
    const CQZCountryID us = we.GetNumber();
    const CQZPreferences& all = PrefsOf(we);
    const CQZGarrisonPrefs& prefs = all._Garrison;
    const CQZGarrisonPrefs defaults;
    const float homeMultiplier = Sane(prefs._vHomeMultiplier, defaults._vHomeMultiplier);
    const float overseasMultiplier =
        Sane(prefs._vOverseasMultiplier, defaults._vOverseasMultiplier);
    const float warZoneOdds = Sane(prefs._vWarZoneOdds, defaults._vWarZoneOdds);
    const bool atWar = we.AmIAtWar();
    const CQZOwnerArea* homeArea = we.GetHomeArea();

    // Must come first, as CalcProvincePrio reads the neighbour list and its consultation counts.
    FindNeighborProvs();

    // No tick of ours runs inside a deployment, so the kept lists are free here.
    assert(!_Deploy.inUse);
    _Deploy.inUse = true;
    // Lowers the flag on every way out of the function; a flag left standing would trip the
    // assertion at the next deployment.
    struct CRelease {
        bool& inUse;
        ~CRelease() { inUse = false; }
    } release{_Deploy.inUse};

    // 1. front areas and the areas to garrison
    std::vector<CQZLandArea*>& frontAreas = _Deploy.frontAreas;
    std::vector<CQZLandArea*>& areas = _Deploy.areas;
    frontAreas.clear();
    areas.clear();
    // Rebel areas containing a province we own are treated both as fronts and as areas to
    // garrison.
    if (CQZCountry* rebels = CountryOf(kRebels)) {
        for (CQZLandArea* area : rebels->_LandAreas) {
            bool ours = false;
            for (const CProvince* p : area->_Provinces)
                ours = ours || p->GetOwner() == us;
            if (ours) {
                frontAreas.push_back(area);
                areas.push_back(area);
            }
        }
    }
    // Stays true only if no front lies outside the home area; step 3 also demands that no other
    // area is in need.
    bool allHome = true;
    for (CQZLandArea* area : we._LandAreas) {
        bool hasFront = false;
        for (const CFront* front : *king.GetFrontList())
            hasFront = hasFront || front->_pArea == area;
        if (hasFront) {
            if (std::find(frontAreas.begin(), frontAreas.end(), area) == frontAreas.end())
                frontAreas.push_back(area);
            if (area != homeArea)
                allHome = false;
        }
        if (!area->_Provinces.IsEmpty())
            areas.push_back(area);
    }
    auto isFrontArea = [&frontAreas](const CQZLandArea* area) {
        return std::find(frontAreas.begin(), frontAreas.end(), area) != frontAreas.end();
    };
    const float desperation = we.CalcDesperation();
    const CProvince* capital = ProvinceOf(we._nCapital);
    const CQZLandArea* home = LandAreaOf(capital);
    // This is the number from the last deployment; it must be read before the loop below
    // overwrites it.
    const int lastHomeHave = home != nullptr ? home->_nHave : 0;
    const bool troubled = desperation > 0.15f || capital == nullptr ||
                          capital->GetController() != us || lastHomeHave < 1;

    std::vector<CQZLandArea*>& byNeed = _Deploy.byNeed;
    std::vector<CQZLandUnit*>& spare = _Deploy.spare;
    byNeed.clear();
    spare.clear();

    // 2. each area
    for (CQZLandArea* area : areas) {
        if (area->_Provinces.IsEmpty())
            continue;
        const bool isHome = area == homeArea;
        const bool front = isFrontArea(area);
        // a.
        std::vector<CQZLandUnit*>& garrison = _Deploy.garrison;
        garrison.clear();
        int have = 0;
        // Nothing in these walks changes the army list, so it is walked as it stands.
        for (CQZUnit* unit : _Armies) {
            if (unit == nullptr || !unit->isLandUnit() || unit->_bDeleting)
                continue;
            auto* army = static_cast<CQZLandUnit*>(unit);
            if (army->_nOwner == us && LandAreaOf(army->GetProvince()) == area) {
                garrison.push_back(army);
                have += army->GetUnitSize();
            }
        }
        std::vector<CDivision*>& redeploying = _Deploy.redeploying;
        redeploying.clear();
        FetchRedeployingDivisions(area, redeploying);
        have += static_cast<int>(redeploying.size());
        // b.
        SortMixedArmies(garrison);
        // Gathered again because sorting may have created armies. G counts only divisions in
        // garrison armies, while have also includes those being redeployed.
        garrison.clear();
        int G = 0;
        for (CQZUnit* unit : _Armies) {
            if (unit == nullptr || !unit->isLandUnit() || unit->_bDeleting)
                continue;
            auto* army = static_cast<CQZLandUnit*>(unit);
            if (army->_nOwner == us && LandAreaOf(army->GetProvince()) == area) {
                garrison.push_back(army);
                G += army->GetUnitSize();
            }
        }
        // c.
        double total = 0.001;
        std::vector<CProvince*>& listed = _Deploy.listed;
        listed.clear();
        // The rating reads each province's neighbours, far in memory: the provinces come side
        // by side, each asked for some places ahead, its neighbour row nearer, the neighbours
        // themselves just before. Nothing here changes the area's list.
        std::vector<CProvince*>& provinces = _Deploy.provinces;
        ai_lookup::CopyInto(area->_Provinces, provinces);
        const size_t many = provinces.size();
        for (size_t index = 0; index < many; ++index) {
            if (index + kRowAhead < many) {
                const CProvince* ahead = provinces[index + kRowAhead];
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->_pNeighbors);
            }
            if (index + kNeighboursAhead < many)
                __builtin_prefetch(provinces[index + kNeighboursAhead]->_pNeighbors.get());
            if (index + 1 < many) {
                const CProvince* next = provinces[index + 1];
                for (int i = 0; i < next->_nNeighborCount; ++i)
                    if (const CProvince* n = ProvinceOf(next->_pNeighbors[i].province))
                        __builtin_prefetch(&n->_nController);
            }
            CProvince* p = provinces[index];
            const float prio = CalcProvincePrio(p);
            // Provinces without a rating keep a count of 0, and those rated below 1 are not listed
            // at all.
            p->_nGarrisonCount = 0;
            if (std::trunc(prio) <= 0.0f)
                continue;
            p->_nGarrisonCount = CountOwnDivisions(p->GetNumber());
            total += prio;
            const int divisions = GetNrOfGarrDivs(p->GetNumber());
            // Highest rating first. Among equals, the province with fewer divisions comes first,
            // so the cut below falls on the better manned one.
            auto at = listed.begin();
            while (at != listed.end() && ((*at)->_vAIPriority > prio ||
                                          ((*at)->_vAIPriority == prio &&
                                           GetNrOfGarrDivs((*at)->GetNumber()) < divisions)))
                ++at;
            listed.insert(at, p);
        }
        // d.
        while (static_cast<int>(listed.size()) > have) {
            // Drops the lowest ratings until there is a division for every listed province: with
            // 12 listed and 8 divisions, four go. Taking them out of the total as well leaves
            // their share to the rest.
            total -= listed.back()->_vAIPriority;
            listed.pop_back();
        }
        if (listed.empty()) {
            for (CProvince* p : area->_Provinces)
                if (!p->IsAttritionProv(&we)) {
                    // With nothing listed, the first province free of attrition serves as the
                    // place to gather.
                    p->_vAIPriority = 10.0f;
                    listed.push_back(p);
                    break;
                }
        }
        // e.
        int points = 0;
        // A province under our control counts 1, or 0 if it causes attrition, and one held by
        // somebody else counts 2. Five normal provinces, one with attrition and two lost ones make
        // 9.
        bool coreHeld = false;
        for (CProvince* p : area->_Provinces) {
            if (p->GetController() == us && !p->IsAttritionProv(&we))
                ++points;
            else if (p->GetController() != us)
                points += 2;
            // Only a national province outside a colonial state counts; one without a state
            // passes.
            if (!coreHeld && we._NationalProvinces.Contains(p->GetNumber()) &&
                (p->_pState == nullptr || !p->_pState->_bColony))
                coreHeld = true;
        }
        // f.
        const bool skip = troubled && (!coreHeld || (!isHome && !front));
        // g.
        long wanted = 0;
        if (isHome) {
            // The home area always wants at least one division; in peace the configured cap then
            // limits it.
            wanted = std::max(1L, Round(points * static_cast<double>(homeMultiplier)));
            if (!atWar)
                wanted = std::min(wanted, static_cast<long>(prefs._nHomePeaceCap));
        } else {
            // The first configured entry whose province lies in this area replaces the general
            // multiplier, and a front area always uses 1.
            float m = overseasMultiplier;
            for (const TARQProvinceFloat* entry : prefs._AreaMultipliers) {
                const CProvince* p = ProvinceOf(entry->province);
                if (p != nullptr && LandAreaOf(p) == area) {
                    m = Sane(entry->value, overseasMultiplier);
                    break;
                }
            }
            if (front)
                m = 1.0f;
            wanted = Round(points * static_cast<double>(m));
            // A small multiplier still earns one division: 9 points at 0.05 round to 0 and are
            // lifted to 1. A multiplier of 0 means no garrison at all.
            if (wanted < 1 && m > 0.0f)
                wanted = 1;
            if (skip)
                wanted = 0;
        }
        // h.
        if (!frontAreas.empty() && wanted > 0 && !front) {
            // Each front area reachable from here cuts the wish to a third, so 30 becomes 10 and
            // then 3, but never less than 1. The first province of each area stands for the whole
            // area.
            const int from = (*area->_Provinces.begin())->GetNumber();
            for (CQZLandArea* other : frontAreas) {
                if (other->_Provinces.IsEmpty())
                    continue;
                if (we.HaveAreaPath(from, (*other->_Provinces.begin())->GetNumber()))
                    wanted = std::max(1L, wanted / 3);
            }
        }
        // i.
        if (wanted > 1 && !atWar && !frontAreas.empty() && !front)
            wanted = 1;
        // j.
        long need = wanted - have;
        // k.
        if (!frontAreas.empty() && front && (isHome || !skip)) {
            // Armies of the fronts standing in the area count as present from here on. The earlier
            // need and the cut of the province list were worked out without them.
            for (CFront* f : *king.GetFrontList())
                for (const CQZUnit* army : *f->GetArmyList())
                    if (LandAreaOf(army->GetProvince()) == area)
                        have += army->GetUnitSize();
            // Counts only enemy divisions in provinces touching land we control, within
            // neighbouring areas whose owner is at war with us.
            long enemy = 0;
            for (const CQZNeighborArea& next : area->_Neighbors) {
                CQZLandArea* land = next.area != nullptr ? next.area->GetLandArea() : nullptr;
                const CQZCountry* holder = land != nullptr ? land->GetOwner() : nullptr;
                if (holder == nullptr || holder->GetNumber() == us ||
                    !we._pDiplomacy->_Relations[holder->GetNumber()]._bAtWar)
                    continue;
                for (const CProvince* p : land->_Provinces) {
                    bool touches = false;
                    for (int i = 0; i < p->_nNeighborCount && !touches; ++i) {
                        const CProvince* next = ProvinceOf(p->_pNeighbors[i].province);
                        touches = next != nullptr && next->GetController() == us;
                    }
                    if (!touches)
                        continue;
                    for (const CQZUnit* unit : p->_Units) {
                        const CQZCountryID owner = unit->_nOwner;
                        if (unit->isLandUnit() && owner > 0 && owner < kCountryCount &&
                            owner != us && we._pDiplomacy->_Relations[owner]._bAtWar)
                            enemy += unit->GetUnitSize();
                    }
                }
            }
            // Aims at twice the enemy's strength: 8 enemy divisions against 10 of ours give a need
            // of at least 6.
            need = std::max(need, 2 * enemy - have);
            // Away from the capital's area, the configured odds scale the need, which may be
            // negative at this point.
            if (!isFrontArea(LandAreaOf(capital)))
                need = Round(need * static_cast<double>(warZoneOdds));
        }
        // l.
        area->_nNeed = static_cast<int32_t>(std::clamp(need, -1000000L, 1000000L));
        area->_nWanted = static_cast<int32_t>(std::clamp(wanted, -1000000L, 1000000L));
        // Kept for the next deployment, which reads the home area's number to judge whether we are
        // in trouble.
        area->_nHave = have;
        // Greatest need first, so step 4 serves the neediest areas while spare armies last.
        auto at = byNeed.begin();
        while (at != byNeed.end() && (*at)->_nNeed >= area->_nNeed)
            ++at;
        byNeed.insert(at, area);
        // m.
        const int R = static_cast<int>(redeploying.size());
        // The divisions to share out; front armies are not part of the pool.
        const double pool = static_cast<double>(G + R);
        std::vector<CQZLandUnit*>& moved = _Deploy.moved;
        moved.clear();
        for (CProvince* p : listed) {
            if (p->IsAttritionProv(&we))
                continue;
            // The part of the pool due to this province, in proportion to its rating.
            const double share = p->_vAIPriority / total;
            // Redeploying divisions already in or bound for this province count as delivered.
            int bound = 0;
            for (const CDivision* division : redeploying)
                if (division->_nLocation == p->GetNumber() ||
                    (division->_pUnit != nullptr &&
                     division->_pUnit->GetFinalDestination() == p->GetNumber()))
                    ++bound;
            const int presentDivisions = CountProvinceDivisions(garrison, p->GetNumber(), true);
            // With a pool of 20, a share of 0.25, 3 divisions present and 1 bound, one is missing.
            long missing = Round(pool * share - presentDivisions - bound);
            while (missing > 0) {
                CQZLandUnit* donor = nullptr;
                double bestCost = 100000.0;
                for (CQZLandUnit* army : garrison) {
                    // An army in the moved list has its orders for this run, so it cannot be sent
                    // twice.
                    if (!IsIdle(*army) || army->_nLocation == p->GetNumber() ||
                        Contains(moved, army))
                        continue;
                    CProvince* from = army->GetProvince();
                    const float fromPrio = from->_vAIPriority;
                    const double fromShare = fromPrio / total;
                    if (fromPrio > 0.0f) {
                        // t is what the donor's province is due and k what it still has. A
                        // province without a surplus gives nothing, one with more than 3 divisions
                        // may keep one too many, and a single division never leaves. So 5 with 4
                        // due stays, but 3 with 2 due may give.
                        const long t = Round(pool * fromShare);
                        const long k = from->_nGarrisonCount;
                        if (t >= k || (k > 3 && k <= t + 1) || (k <= 3 && k == 1))
                            continue;
                        // Between equally rated provinces, moving one division would merely swap
                        // the surplus, and the next run could move it back.
                        if (army->GetUnitSize() == 1 && fromShare == share &&
                            presentDivisions + 1 == k)
                            continue;
                    }
                    double cost = fromPrio;
                    // The signs draw cavalry out of mountains, marsh and hills and onto plains:
                    // leaving a mountain for plains saves 125, and the reverse adds the same.
                    if (AllCavalry(*army)) {
                        if (p->_nTopology == kMountain || p->_nTopology == kMarsh)
                            cost += 100;
                        else if (p->_nTopology == kHills)
                            cost += 25;
                        else if (p->_nTopology == kPlains)
                            cost -= 25;
                        if (from->_nTopology == kMountain || from->_nTopology == kMarsh)
                            cost -= 100;
                        else if (from->_nTopology == kPlains)
                            cost += 25;
                        else if (from->_nTopology == kHills)
                            cost -= 25;
                    }
                    if (fromPrio == 0.0f)
                        cost -= 20;
                    if (!from->IsAttritionProv(&we))
                        cost -= 100;
                    // Distance weighs tenfold, so the terrain bonuses above decide mainly between
                    // donors at similar distances.
                    cost += 10.0 * CQZCountry::GetDistance(from->GetNumber(), p->GetNumber());
                    if (cost < bestCost) {
                        bestCost = cost;
                        donor = army;
                    }
                }
                if (donor == nullptr)
                    break;
                CProvince* from = donor->GetProvince();
                CQZLandUnit* mover = donor;
                int size = std::max(donor->GetUnitSize(), 1);
                if (from->_vAIPriority > 0.0f) {
                    const long t = Round(pool * (from->_vAIPriority / total));
                    // Sends no more than is missing here and no more than the donor's province has
                    // beyond its due. With 3 missing, 7 there and 5 due, an army of 5 is split and
                    // 2 leave.
                    const long j = std::min(
                        missing, CountProvinceDivisions(garrison, from->GetNumber(), true) - t);
                    if (j > 0 && j < donor->GetUnitSize() && donor->GetUnitSize() > 1 &&
                        donor->GetController() == us) {
                        int sent = 0;
                        if (CQZLandUnit* part = SplitOff(*donor, static_cast<int>(j), &sent);
                            part != nullptr && sent > 0) {
                            mover = part;
                            size = sent;
                        }
                    }
                }
                // A whole army may overshoot, which leaves the number negative and ends the loop.
                missing -= size;
                // The donor's count must fall at once, since the surplus test for later provinces
                // reads it.
                from->_nGarrisonCount -= size;
                moved.push_back(mover);
                if (mover != donor)
                    moved.push_back(donor);
                MoveUnit(*mover, *p, 0);
            }
        }
        // n.
        if (need < 0)
            for (CQZLandUnit* army : garrison)
                if (IsIdle(*army) && !Contains(moved, army))
                    spare.push_back(army);
    }

    // 3.
    if (allHome)
        for (const CQZLandArea* area : byNeed)
            if (area != homeArea && area->_nNeed > 0)
                allHome = false;

    // 4. overseas
    for (CQZLandArea* area : byNeed) {
        if (spare.empty())
            break;
        // Troops are already at sea for this area; it waits until their transport has ended or the
        // army is assigned again.
        if (_TransportAreas.Contains(area))
            continue;
        long t = area->_nNeed;
        // When nothing else calls, a home need of up to 9, even a negative one, is raised to 10,
        // so that idle surplus armies are brought home.
        if (allHome && t <= 9 && area == homeArea)
            t = 10;
        else if (t <= 0)
            continue;
        CProvince* landing = nullptr;
        bool port = false;
        // The first province of ours with a port is preferred. Without one, the last province we
        // own in the area serves as the goal, but then only a land route will do.
        for (CProvince* p : area->_Provinces)
            if (p->GetOwner() == us && p->HasPort()) {
                landing = p;
                port = true;
                break;
            }
        if (landing == nullptr)
            for (CProvince* p : area->_Provinces)
                if (p->GetOwner() == us)
                    landing = p;
        if (landing == nullptr)
            continue;
        bool shipped = false;
        bool ended = false;
        // The index advances only past armies already in this area; the other branches remove the
        // entry or end the loop.
        for (size_t i = 0; i < spare.size() && t > 0 && !ended;) {
            CQZLandUnit* army = spare[i];
            if (LandAreaOf(army->GetProvince()) == area) {
                ++i;
                continue;
            }
            CQZLandArea* source = nullptr;
            for (auto it = byNeed.rbegin(); it != byNeed.rend() && source == nullptr; ++it)
                if (*it == LandAreaOf(army->GetProvince()))
                    source = *it;
            // An area with no surplus left gives nothing more, so its army leaves the spare list
            // for the remaining areas too.
            if (source == nullptr || source->_nNeed >= 0) {
                spare.erase(spare.begin() + static_cast<long>(i));
                continue;
            }
            // Takes no more than the source's surplus and no more than is still needed: a surplus
            // of 4 and a need of 6 split 4 divisions off an army of 5.
            const long n = std::min(static_cast<long>(-source->_nNeed), t);
            int size = army->GetUnitSize();
            if (n < size && size > 1 && army->GetController() == us) {
                int sent = 0;
                if (CQZLandUnit* part = SplitOff(*army, static_cast<int>(n), &sent);
                    part != nullptr && sent > 0) {
                    army = part;
                    // The split part takes the army's place in the list; the remainder stays where
                    // it is and is no longer spare.
                    spare[i] = part;
                    size = sent;
                }
            }
            CProvince* here = army->GetProvince();
            CQZSafeLandPath path;
            // A land route is tried first. After the order the army passes to the king and the
            // source's surplus shrinks by its size.
            if (here != nullptr && path.Find(army, *here, *landing)) {
                MoveUnit(*army, *landing, 0);
                spare.erase(spare.begin() + static_cast<long>(i));
                t -= size;
                source->_nNeed += size;
                king.AssignArmy(*army);
            } else if (port && here != nullptr) {
                std::vector<std::pair<CQZLandUnit*, int>> parts;
                int left = size;
                // Shipments hold at most 3 divisions, so 8 go as 3, 3 and 2. The last part is the
                // original army itself.
                while (left > 3) {
                    int sent = 0;
                    CQZLandUnit* part = SplitOff(*army, 3, &sent);
                    if (part == nullptr || sent == 0)
                        break;
                    parts.emplace_back(part, sent);
                    left -= sent;
                }
                parts.emplace_back(army, left);
                // Removed before the transports are ordered, so a refused army is not tried again
                // in this run.
                spare.erase(spare.begin() + static_cast<long>(i));
                for (const auto& [part, divisions] : parts) {
                    // The first refusal ends the work for this area; the parts already ordered
                    // stay on their way and are counted.
                    if (Transport(*part, *landing) != kAIMoveOrdered) {
                        ended = true;
                        break;
                    }
                    t -= divisions;
                    source->_nNeed += divisions;
                    // Recorded by ID, which is what ClearTransportLists searches for when the army
                    // returns to this plan.
                    _InTransit.push_back(part->GetID());
                    shipped = true;
                }
            } else {
                ended = true;
            }
        }
        // Blocks further deliveries to this area in later runs while a shipment is under way.
        if (shipped && !_TransportAreas.Contains(area))
            _TransportAreas.Append(area);
    }
}
