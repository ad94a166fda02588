/*
 * Works out a province's occupation, supply, blockade, worth, output and unrest from its units,
 * pops, neighbours and the countries that own and control it. Occupation grows with the enemy
 * units standing there, and at 1 the host posts an event for the change of control instead of
 * making it here. Supply floods from province to province, marking with _bSupplyVisited, and a
 * second walk writes the result and clears the marks, so they must all be unset between updates. A
 * blockade that starts or ends sets off a new supply update. Production efficiency can go through
 * a walk object that remembers its last answers.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "events/event_classes_general.h"
#include "events/host_decisions.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/production_efficiency.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

constexpr MessageType kMessageNativesKill = 133;
constexpr int kMafia = 53;
constexpr int kTerroristCells = 57;

// Number 0 counts as nobody here, so an unowned or uncontrolled province gives null.
CQZCountry* Live(int32_t number)
{
    return number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

float Within0To10(float value)
{
    return std::clamp(value, 0.0f, 10.0f);
}

} // namespace

// --- occupation ---

void CProvince::UpdateOccupation()
{
    if (!IsLand())
        return;
    // Without a controller the claimant is the one to be driven out. A running battle only pauses
    // the progress, while an empty province loses it.
    const int32_t defender = _nController != 0 ? _nController : _nClaimant;
    if (defender == 0 || !_Combats.IsEmpty())
        return;
    if (_Units.IsEmpty()) {
        if (_vOccupation > 0)
            _vOccupation = 0;
        return;
    }
    const int primary = GetPrimaryCulture();
    float sum = 0;
    int32_t occupier = 0;
    for (const CQZUnit* unit : _Units) {
        // Only units that stand still count: those retreating or with a path left to walk add
        // nothing.
        if (unit->_bRetreating || !unit->_Path.IsEmpty() ||
            !IsEnemyCountry(unit->_nOwner, defender))
            continue;
        const bool primitive = IsPrimitiveCountry(unit->_nOwner);
        for (const CDivision* division : unit->_Divisions) {
            // Strength 100 with organisation 100 gives 2 * 1 = 2, and a commander makes it 2.5. A
            // primitive country gets half and no commander bonus. Fighting in the home province
            // and sharing its primary culture each double the value, so both together give four
            // times as much.
            float s = division->_vStrength * 0.02f;
            if (primitive)
                s *= 0.5f;
            else if (unit->_pCommander != nullptr)
                s *= 1.25f;
            s *= division->_vOrganisation * 0.005f + 0.5f;
            if (division->_bPartisan)
                s /= 3;
            if (division->_nHome == _nNumber)
                s *= 2;
            if (division->_nCulture == primary)
                s *= 2;
            sum += s;
        }
        // All the enemies' strength is summed, but the last counted unit in the list names the
        // occupier.
        occupier = unit->_nOwner;
    }
    if (occupier == 0) {
        _vOccupation = 0;
        return;
    }
    // The fort level divides the strength: level 1 changes nothing, level 4 leaves a quarter.
    if (_nLandFortressLevel > 0)
        sum /= static_cast<float>(_nLandFortressLevel);
    // A sum of 2 adds 0.02. The step is capped at 0.12, so even the largest force needs nine
    // updates to get from 0 to 1.
    const float progress = sum > 12 ? 0.12f : sum / 100;
    // Controlled land falls by degrees; a mere claim changes hands at once, below.
    if (_nController != 0) {
        AddOccupation(progress, Live(occupier));
        return;
    }
    // Rebels wipe out the claim with its building and project, other occupiers take the claim
    // over, and a primitive country leaves it as it is. The message goes first because it names
    // the claimant about to be cleared.
    if (occupier == kRebels) {
        CQZCountry* claimant = Live(_nClaimant);
        if (claimant != nullptr && claimant->IsLocal())
            GameView().ShowMessage(kMessageNativesKill, claimant->GetNumber(), GetName());
        SetClaimant(0);
        _nClaimBuilding = 0;
        _pProject.reset();
    } else if (!IsPrimitiveCountry(occupier)) {
        SetClaimant(occupier);
    }
}

float CProvince::AddOccupation(float x, CQZCountry* occupier)
{
    _vOccupation += x;
    // Looked up before the test for 1 because partial progress already counts as action in the war
    // between this country and the controller.
    CQZCountry* best = GetBestOccupier(occupier);
    if (x > 0 && best != nullptr) {
        if (CQZWar* war = best->_pDiplomacy->GetWarWith(_nController))
            war->SetWarAction(Today());
    }
    if (_vOccupation >= 1) {
        // Progress restarts on each machine, but only the host posts the change, and only if the
        // best occupier is not already in control.
        _vOccupation = 0;
        if (best != nullptr && best->GetNumber() != _nController && CQZGame::IsHost()) {
            const CHostDecisions afterTheDay;
            ProcessGlobalEvent(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, best->GetID(), _nNumber));
        }
    }
    return _vOccupation;
}

float CProvince::ClearOccupation()
{
    _vOccupation = 0;
    CQZCountry* owner = Live(_nOwner);
    // Ending an occupation also gives control back to the owner, again by an event from the host.
    if (owner != nullptr && _nOwner != _nController && CQZGame::IsHost()) {
        const CHostDecisions afterTheDay;
        ProcessGlobalEvent(new CQZProvEvent(CQZEVT_PROVCHANGECONTROL, owner->GetID(), _nNumber));
    }
    return 0;
}

// --- supply ---

bool CProvince::CanTraceSupply(const CQZCountry* country) const
{
    // Supply passes through land of friends and of enemies alike, as long as someone controls it;
    // an owner who is neither blocks the way.
    return country != nullptr && _nController != 0 &&
           (country->IsFriend(_nOwner) || country->IsEnemy(_nOwner));
}

bool CProvince::IsTrueSupplySource(const CQZCountry* country) const
{
    // Stricter than tracing: owner and controller must both be friends. An occupied enemy province
    // can pass supply on but is no source.
    return country != nullptr && _nOwner != 0 && _nController != 0 && country->IsFriend(_nOwner) &&
           country->IsFriend(_nController);
}

bool CProvince::HasAdjacentSupplySource(const CQZCountry* country) const
{
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->_nSupply > 0 && next->CanTraceSupply(country))
            return true;
    }
    return false;
}

bool CProvince::CanSupply(const CQZCountry* country) const
{
    if (_nNumber == 0)
        return false;
    // Water is in supply at once, except topology 7, which is held to the same rule as land.
    if (!IsLand() && _nTopology != 7)
        return true;
    if (_nSupply > 0 && CanTraceSupply(country))
        return true;
    // Supply reaches one province past the traced region, so a unit just ahead of it is still
    // supplied.
    return HasAdjacentSupplySource(country);
}

// The walks keep their own stack: a region may span most of the map.
int CProvince::CountSupplySources(const CQZCountry* country)
{
    if (country == nullptr)
        return 0;
    int sources = 0;
    // Counts the true sources in the region reachable from here. The start is taken without a
    // trace test, so the caller checks it first.
    std::vector<CProvince*> stack{this};
    _bSupplyVisited = true;
    while (!stack.empty()) {
        CProvince* at = stack.back();
        stack.pop_back();
        if (at->IsTrueSupplySource(country))
            ++sources;
        for (int i = 0; i < at->_nNeighborCount; ++i) {
            CProvince* next = GetProvince(at->_pNeighbors[i].province);
            if (next != nullptr && !next->_bSupplyVisited && next->CanTraceSupply(country)) {
                // Marked when pushed, not when popped, so a province with several marked
                // neighbours is counted once. The marks stay set for SupplyAllVisited to follow.
                next->_bSupplyVisited = true;
                stack.push_back(next);
            }
        }
    }
    return sources;
}

void CProvince::SupplyAllVisited(int value)
{
    // Writes the value into the marked region around this province, but not into this province
    // itself, which must be unmarked by now. Clearing each mark on the way is what ends the walk.
    std::vector<CProvince*> stack{this};
    while (!stack.empty()) {
        CProvince* at = stack.back();
        stack.pop_back();
        for (int i = 0; i < at->_nNeighborCount; ++i) {
            CProvince* next = GetProvince(at->_pNeighbors[i].province);
            if (next != nullptr && next->_bSupplyVisited) {
                next->_bSupplyVisited = false;
                next->_nSupply = value;
                stack.push_back(next);
            }
        }
    }
}

void CProvince::UpdateSupply(const CQZCountry* country)
{
    if (country == nullptr || _nController == 0)
        return;
    // The -1 means not reached yet. A flood that comes round to another neighbour overwrites it,
    // so a region touching this province in several places is counted once.
    for (int i = 0; i < _nNeighborCount; ++i) {
        CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->CanTraceSupply(country))
            next->_nSupply = -1;
    }
    const int self = IsTrueSupplySource(country) ? 1 : 0;
    int total = self;
    for (int i = 0; i < _nNeighborCount; ++i) {
        CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next == nullptr || next->_nSupply != -1)
            continue;
        // Marks this province as a wall during the count, so regions joined only through it are
        // counted apart. Unmarked again before the values are spread.
        _bSupplyVisited = true;
        const int count = next->CountSupplySources(country);
        _bSupplyVisited = false;
        total += count;
        // With regions of 3 and 2 sources around a province that is a source itself, the regions
        // get 4 and 3 and the province gets 3 + 2 + 1 = 6.
        SupplyAllVisited(count + self);
    }
    _nSupply = CanTraceSupply(country) ? total : 0;
}

void CProvince::UpdateAllSupply(const CQZCountry* country)
{
    if (country == nullptr)
        return;
    // Cleared first, because a supply of 0 is how the next loop knows a province still to be done.
    // One update fills whole regions, so provinces it gave supply to are skipped.
    for (int number : country->_ControlledProvinces) {
        if (CProvince* province = GetProvince(number))
            province->_nSupply = 0;
    }
    for (int number : country->_OwnedProvinces) {
        CProvince* province = GetProvince(number);
        if (province != nullptr && province->_nController == country->GetNumber() &&
            province->_nSupply == 0)
            province->UpdateSupply(country);
    }
}

// --- blockade ---

void CProvince::UpdateBlockade()
{
    if (!HasPort() || _nController == 0) {
        _bBlockaded = false;
        return;
    }
    float strength = 0;
    if (const CProvince* sea = GetSeaProvince()) {
        for (const CQZUnit* unit : sea->_Units) {
            // Ships in battle or retreating blockade nothing; the others add up until their total
            // strength reaches 1.
            if (unit->isNavalUnit() && !unit->InCombat() && !unit->_bRetreating &&
                IsEnemyCountry(unit->_nOwner, _nController))
                strength += unit->GetTotalStrength();
        }
    }
    _bBlockaded = strength >= 1;
    if (_pOwnerArea != nullptr)
        _pOwnerArea->CalculateValues();
}

void CProvince::UpdateAdjacentBlockades()
{
    if (!_bShore)
        return;
    for (int i = 0; i < _nNeighborCount; ++i) {
        CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next == nullptr)
            continue;
        const bool was = next->_bBlockaded;
        next->UpdateBlockade();
        // Supply is worked out again only when the flag flips, since an update may flood a large
        // part of the map.
        if (next->_bBlockaded != was)
            next->UpdateSupply(Live(next->_nController));
    }
}

// --- values ---

bool CProvince::HasEnemyUnits(int32_t country) const
{
    for (CQZUnit* unit : _Units) {
        if (!unit->_bRetreating && IsEnemyCountry(unit->_nOwner, country))
            return true;
    }
    return false;
}

bool CProvince::IsAttritionProv(const CQZCountry* country) const
{
    if (!IsLand() || _nNumber == 0)
        return false;
    // Land with sustainability 0 wears down anyone, even with no country given. From 1 to 29 it
    // spares a country within its own home area.
    if (_nLifeSustainability == 0)
        return true;
    return country != nullptr && _nLifeSustainability < 30 && _pOwnerArea != country->GetHomeArea();
}

int CProvince::GetAdjacentFortValue(int32_t country) const
{
    int value = 0;
    for (int i = 0; i < _nNeighborTableSize; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next == nullptr || !IsEnemyCountry(country, next->GetController()))
            continue;
        // Only forts from level 4 count, less 3: neighbours at levels 3, 4 and 6 give 0 + 1 + 3 =
        // 4.
        if (next->_nLandFortressLevel >= 4)
            value += next->_nLandFortressLevel - 3;
    }
    return value;
}

void CProvince::DetemineStrategicValue()
{
    if (!IsLand() || _nOwner == 0) {
        _nStrategicValue = 0;
        return;
    }
    const int n = _nNeighborCount;
    // Half the neighbours, rounded down, plus 1 for each under another controller: 5 neighbours
    // with 2 such and no forts give 2 + 2 = 4. A province alone in its area gets 2 more, or 1 if
    // it has no neighbours.
    int value = n / 2;
    if (_pOwnerArea == nullptr || _pOwnerArea->GetNumberOfProvinces() <= 1)
        value = n > 0 ? n / 2 + 2 : n / 2 + 1;
    for (int i = 0; i < n; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        if (next != nullptr && next->_nController != 0 && next->_nController != _nController)
            value = static_cast<int>(static_cast<float>(value) +
                                     static_cast<float>(next->_nLandFortressLevel) * 0.02f + 1);
    }
    _nStrategicValue = value;
}

float CProvince::GetWarValue(const CQZCountry* country) const
{
    if (country == nullptr)
        return 0;
    const int primary = country->GetPrimaryCulture();
    float v = 0;
    for (const CPop* pop : _Pops) {
        if (pop->_nCulture == primary)
            v += 1;
        else if (country->AcceptsCulture(pop->_nCulture))
            v += 0.75f;
        else
            v += 0.5f;
    }
    v +=
        0.5f * static_cast<float>(_nLandFortressLevel) + 0.5f * static_cast<float>(_nRailroadLevel);
    if (HasPort())
        v += 2;
    // Sustainability 35 leaves the value as it is. Four pops of the primary culture, fort 2,
    // railroad 2 and a port give 8, and a resource amount of 40 makes 10. A colony halves that to
    // 5, land that is not national to 2.5.
    v = (v + static_cast<float>(_nResourceAmount) * 0.05f) *
        static_cast<float>(_nLifeSustainability) / 35;
    if (_pState != nullptr && _pState->_bColony)
        v /= 2;
    if (!country->_NationalProvinces.Contains(_nNumber))
        v /= 2;
    return std::max(v, 1.0f);
}

float CProvince::GetPeaceCost(const CQZCountry* country) const
{
    if (country == nullptr)
        return 0;
    const int year = Today().year;
    // The same war value costs less as the years pass: 6 costs 8 before 1850, 6 until 1889, 4
    // until 1899 and 2 from then on. The result is never below 1.
    const float k = year < 1850 ? 4.0f : year < 1890 ? 3.0f : year < 1900 ? 2.0f : 1.0f;
    return std::max(GetWarValue(country) / 3 * k, 1.0f);
}

void CProvince::GetTroopStrength(const CQZCountry& country, int& enemy, int& neutral,
                                 int& friendly) const
{
    enemy = neutral = friendly = 0;
    for (const CQZUnit* unit : _Units) {
        // Enemies are tested first, and whoever is neither enemy nor friend counts as neutral.
        if (country.IsEnemy(unit->_nOwner))
            enemy += unit->GetUnitSize();
        else if (country.IsFriend(unit->_nOwner))
            friendly += unit->GetUnitSize();
        else
            neutral += unit->GetUnitSize();
    }
}

int CProvince::GetEnemyPower(const CQZCountry& country) const
{
    return _Units.GetEnemyPower(country);
}

int CProvince::GetAdjacentEnemyPower(const CQZCountry& country) const
{
    int power = 0;
    for (int i = 0; i < _nNeighborCount; ++i) {
        const CProvince* next = GetProvince(_pNeighbors[i].province);
        // Sea neighbours are left out, and so is this province's own garrison.
        if (next != nullptr && next->IsLand())
            power += next->GetEnemyPower(country);
    }
    return power;
}

float CProvince::GetProductionEfficiency() const
{
    return ProductionEfficiencyOf(*this, nullptr);
}

float ProductionEfficiencyOf(const CProvince& province, CProductionWalk* walk)
{
    const CQZCountry* owner = Live(province._nOwner);
    if (owner == nullptr)
        return 0;
    const CQZOwnerArea* area = province._pOwnerArea;
    const CState* state = province._pState;
    // The result is a mean of infrastructures, with k as the number of terms. In the home area but
    // outside the capital's state, 0.6 here, 0.4 for the area and 0.5 for the state give 1.5 / 3 =
    // 0.5. Overseas, a province with its own port uses its own figure alone.
    float x = province.GetInfrastructure();
    float k = 1;
    if (area != nullptr && area == owner->GetHomeArea()) {
        const CProvince* capital = owner->GetCapitalProvince();
        if (state != (capital != nullptr ? capital->_pState : nullptr)) {
            x += area->_vInfrastructure;
            k = 2;
        }
        if (state != nullptr) {
            x += state->_vInfrastructure;
            k += 1;
        }
    } else if (!province.HasPort() && area != nullptr) {
        const int best = area->GetBestPort();
        const CProvince* harbour = CProvince::GetProvince(best);
        // Overseas land without a port depends on the area's best one; with no valid port it
        // produces nothing.
        if (best < 0 || best > 3000 || harbour == nullptr)
            return 0;
        if (harbour->_nOwner != province._nOwner) {
            x += area->_vInfrastructure;
            k = 2;
        }
        if (state != nullptr) {
            x += state->_vInfrastructure;
            k += 1;
        }
        if (harbour->HasPort()) {
            // Goods that go by sea are scaled by the owner's sea efficiency and by the unblockaded
            // share: a blockade of 0.25 leaves three quarters, one of 1 leaves nothing.
            const float sea =
                walk != nullptr ? walk->SeaEfficiency(*owner) : owner->GetSeaEfficiency();
            x *= sea * (1 - area->_vBlockaded);
        }
    }
    x /= k;
    // Taken off after the mean, so the full 0.05 is lost however many terms there were.
    if (province._nCorruption == kMafia)
        x -= 0.05f;
    return std::max(x, 0.0f);
}

namespace {

#ifndef NDEBUG
bool SameBits(float a, float b)
{
    // Two NaNs count as the same, since a plain comparison would fail the asserts below on equal
    // results.
    return a == b || (a != a && b != b);
}
#endif

} // namespace

float CProductionWalk::SeaEfficiency(const CQZCountry& owner)
{
    // Keeps the last owner's value under its address. Nothing here notices a change in that value,
    // so a walk must not be kept across one; with asserts on, each answer is checked against a
    // fresh one.
    if (_pSeaOwner != &owner) {
        _vSea = owner.GetSeaEfficiency();
        _pSeaOwner = &owner;
    }
    assert(SameBits(_vSea, owner.GetSeaEfficiency()));
    return _vSea;
}

float CProductionWalk::Of(const CProvince& province)
{
    // Room for one province: asking for A, A, B, A computes three times. It therefore helps
    // callers that ask about the same province in a row.
    if (_pProvince != &province) {
        _vProduction = ProductionEfficiencyOf(province, this);
        _pProvince = &province;
    }
    assert(SameBits(_vProduction, province.GetProductionEfficiency()));
    return _vProduction;
}

float CProvince::GetRevoltRisk()
{
    if (_nClaimBuilding != 0) {
        if (const CQZCountry* claimant = Live(_nClaimant)) {
            float sum = 0.0f;
            for (const CPop* pop : _Pops)
                sum += pop->GetRevoltScore(claimant, this);
            // Claimed land stores the sum of its pops' scores and returns it cut to a whole
            // number, 3.9 as 3. Owned land, below, only reads the stored score.
            _vRevoltScore = sum;
            return std::trunc(sum);
        }
    }
    const CQZCountry* owner = Live(_nOwner);
    if (owner == nullptr)
        return 0.0f;
    // Police at 0.5 multiplies the score by 2.5, at 1.0 by 1.5: a score of 10 gives a risk of 25
    // or 15. Terrorist cells double that before the cap of 100.
    float risk = (1.25f - (owner->_vPolice - 0.5f)) * 2.0f * _vRevoltScore;
    if (_nCorruption == kTerroristCells)
        risk *= 2.0f;
    return std::min(risk, 100.0f);
}

void CProvince::RebellionCrushed(const DynamicID& rebel)
{
    for (CPop* pop : _Pops) {
        if (pop->_Rebel == rebel) {
            pop->_vMilitancy = Within0To10(pop->_vMilitancy - 1);
            pop->_vConsciousness = Within0To10(pop->_vConsciousness - 1);
            pop->_Rebel = NOID;
            // Keeps the beaten rebels' pops, which have just lost a full point, from also taking
            // the smaller loss below.
            continue;
        }
        // Other pops calm down only from above 5, so 5.1 drops to 4.85 and then stays there.
        if (pop->_vMilitancy > 5)
            pop->_vMilitancy = Within0To10(pop->_vMilitancy - 0.25f);
        if (pop->_vConsciousness > 5)
            pop->_vConsciousness = Within0To10(pop->_vConsciousness - 0.25f);
    }
}
