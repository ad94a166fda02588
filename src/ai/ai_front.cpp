/*
 * Runs one front of a country's AI: it keeps a record for each province of the front, weighs the
 * enemy next to it and shifts armies to where they are short. Start subscribes to army news and
 * asks for a tick; NotifyTick then plans the deployment, checks retreats and either launches an
 * offensive or counts a tick without one. Planning rebuilds the figures in the records first, and
 * the later steps (panic request, capital guard, redistribution, rear armies, pause) all read
 * those figures. The front's own list and the enemy list own their records, while units are only
 * pointed to, so deleted armies must be taken out of them. CDivision counts, strengths and shares
 * are therefore valid only for the plan that computed them.
 */
#include "ai/ai_front.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "ai/ai_lookup.h"
#include "ai/ai_redeploy_plan.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/object_id.h"
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using ai_lookup::Copy;
using ai_lookup::CountryOf;
using ai_lookup::LandAreaOf;
using ai_lookup::ProvinceOf;
constexpr CQZCountryID kRebels = kRebelCountry;

// Scales elan down in steps, more sharply the lower it is, so that poorly motivated troops count
// for little. An elan of 4 gives 0.8, 12 gives 6, 24 gives 20, and from 30 on it passes unchanged.
// Each test relies on the ones above having returned.
float ElanWithPenalty(float e)
{
    if (e < 5)
        return e / 5;
    if (e < 10)
        return e / 3;
    if (e < 15)
        return e * 0.5f;
    if (e < 20)
        return e / 1.5f;
    if (e < 25)
        return e / 1.2f;
    if (e < 30)
        return e / 1.1f;
    return e;
}

// Turns NaN and infinity into 0, so that one bad figure or a division by a zero total cannot
// spread through the sums and comparisons.
float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// A value read from an AI file: negative or no number gives the default.
float Odds(float value, float fallback)
{
    // Zero is kept as a real setting; the fallback applies only below it or when the value is no
    // number.
    return std::isfinite(value) && value >= 0 ? value : fallback;
}

// Anything above zero marks a province as fought over. As a neighbour held by this country it is
// then handled as enemy ground, and as a front province its value and pressure are doubled.
float SiegeOf(const CProvince& province)
{
    return province._vOccupation;
}

} // namespace

// --- CFrontProvince ---

void CFrontProvince::Reset()
{
    // The province number stays, so the record still stands for the same place. The lists hold
    // borrowed pointers, and emptying them frees no unit.
    _Units.RemoveAll();
    _Neighbors.RemoveAll();
    _Attackers.RemoveAll();
    _nDivisions = 0;
    _vStrength = 0;
    _nScore = 0;
    _vEnemyStrength = 0;
    _nAdjacentEnemyDivs = 0;
    _vTerrainBonus = 0;
    _vNeededStrength = 0;
    _vValue = 0;
    _bExposed = false;
    _bNextToExposed = false;
    _nDepth = 0;
    _bSufficient = false;
    _vStoredOdds = 0;
    _nArrivalDays = 0;
    _bContested = false;
    _bNotWorth = false;
}

// Sums the strength factors of the attackers, leaving out those in retreat and counting a unit
// that comes across a river at 60 percent. A factor of 10 across a river adds 6.
float CFrontProvince::GetAttackingPower() const
{
    float power = 0;
    for (const CQZUnit* unit : _Attackers) {
        if (unit->_bRetreating)
            continue;
        // A unit that already stands in the target is judged by the province it came from, because
        // the river lies on its way in. With no previous province known, its present location is
        // used.
        const int from = unit->_nLocation == _nProvince && unit->_nPrevProv != 0 ? unit->_nPrevProv
                                                                                 : unit->_nLocation;
        float factor = Finite(unit->GetStrengthFactor());
        if (const CProvince* origin = ProvinceOf(from);
            origin != nullptr && origin->IsRiverCrossing(_nProvince))
            factor *= 0.6f;
        power += factor;
    }
    return power;
}

// Sums the strength factors of the defenders that are not retreating, each raised by its dig-in.
float CFrontProvince::GetDefendingPower() const
{
    float power = 0;
    for (const CQZUnit* unit : _Units) {
        if (unit->_bRetreating)
            continue;
        float digIn = 0;
        if (unit->isLandUnit())
            digIn = static_cast<const CQZLandUnit*>(unit)->_vDigIn;
        // Dig-in works as a percentage: a factor of 10 with a dig-in of 20 counts as 12. Units
        // that are not land units keep a dig-in of 0.
        power += Finite(unit->GetStrengthFactor()) * (1 + digIn * 0.01f);
    }
    return power;
}

// --- CFront: queries ---

CFront::CFront(CAIKing& king) : CAIPlan(king) {}

// The front owns both kinds of record. A province's back pointer is cleared before its record
// goes, and only where it still names this front, since JoinFront may have handed the province to
// another one.
CFront::~CFront()
{
    for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this))
        if (CProvince* province = ProvinceOf(record->_nProvince);
            province != nullptr && province->_pFront == this)
            province->_pFront = nullptr;
    DeleteAll(*static_cast<CList<CFrontProvince*>*>(this));
    DeleteAll(_EnemyFrontProvinces);
}

// Reads the front settings of the country's AI and replaces unusable ones. Without AI preferences
// the defaults of Prefs come back; otherwise source points into the country's own preferences, so
// it is borrowed and must not outlive them.
CFront::Prefs CFront::GetPrefs() const
{
    Prefs prefs;
    const CQZPreferences* all = GetCountry()._pAI.get();
    if (all == nullptr)
        return prefs;
    const TARQFrontPrefs& front = all->_Front;
    prefs.source = &front;
    prefs.enemyReinfDays = front._nEnemyReinfDays;
    prefs.panicVsAI = Odds(front._vPanicRatioVsAI, 1.5f);
    prefs.panicVsHuman = Odds(front._vPanicRatioVsHuman, 1.0f);
    prefs.baseAttackOdds = Odds(front._vBaseAttackOdds, 2.5f);
    prefs.minAttackOdds = Odds(front._vMinAttackOdds, 1.0f);
    prefs.maxAttackOdds = Odds(front._vMaxAttackOdds, 3.0f);
    prefs.reinforceOdds = Odds(front._vReinforceOdds, 1.0f);
    prefs.withdrawOdds = Odds(front._vWithdrawOdds, 0.5f);
    // A choice outside its range leaves the default of Prefs in place, so later code can compare
    // these numbers without checking them again.
    if (front._nRecklessness >= 0 && front._nRecklessness <= 3)
        prefs.recklessness = front._nRecklessness;
    if (front._nDistribVsAI >= 0 && front._nDistribVsAI <= 2)
        prefs.distribVsAI = front._nDistribVsAI;
    if (front._nDistribVsHuman >= 0 && front._nDistribVsHuman <= 2)
        prefs.distribVsHuman = front._nDistribVsHuman;
    return prefs;
}

// The range test comes first because the country number is used as an index into the relations. A
// country without diplomacy is at war with nobody.
bool CFront::AtWarWith(int country) const
{
    return country >= 0 && country < kCountryCount && GetCountry()._pDiplomacy != nullptr &&
           GetCountry()._pDiplomacy->_Relations[country]._bAtWar;
}

// Zero is turned away before the country is asked, as a province with controller 0 is treated as
// held by nobody.
bool CFront::IsEnemyCountry(int country) const
{
    return country > 0 && GetCountry().IsEnemy(country);
}

// Rebels are hostile without any war being declared, so they need a test of their own beside the
// war relation.
bool CFront::IsHostile(int country) const
{
    return country == kRebels || AtWarWith(country);
}

// Orders to guard the capital, fill the front from the rear or merge and split armies start only
// from units that pass this test, so that a march, retreat or battle is not disturbed.
bool CFront::IsIdle(const CQZUnit& unit)
{
    return unit._Path.IsEmpty() && !unit._bRetreating && !unit.InCombat();
}

bool CFront::IsMoving(const CQZUnit& unit)
{
    return !unit._Path.IsEmpty();
}

bool CFront::IsAttrition(int province) const
{
    const CProvince* p = ProvinceOf(province);
    return p != nullptr && p->IsAttritionProv(&GetCountry());
}

// Searches the front's own records in order and gives null for a province outside the front. The
// record stays owned by the front.
CFrontProvince* CFront::GetFrontProvince(int province) const
{
    for (CFrontProvince* record : *static_cast<const CList<CFrontProvince*>*>(this))
        if (record->_nProvince == province)
            return record;
    return nullptr;
}

// Takes the area of the first record that has one, so a front is treated as lying in a single land
// area.
CQZLandArea* CFront::GetLandArea() const
{
    for (const CFrontProvince* record : *static_cast<const CList<CFrontProvince*>*>(this))
        if (const CProvince* province = ProvinceOf(record->_nProvince))
            if (CQZLandArea* area = LandAreaOf(*province))
                return area;
    return nullptr;
}

// The returned text lives in _Name and is rebuilt by each call, so a caller that needs it longer
// has to copy it.
const char* CFront::GetFrontName()
{
    _Name.clear();
    for (const CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this)) {
        if (!_Name.empty())
            _Name += '-';
        if (const CProvince* province = ProvinceOf(record->_nProvince))
            _Name += province->GetName();
    }
    return _Name.c_str();
}

// Calls visit with the target province and the division for each running redeploy plan of the king
// whose division still waits in the country's pool. A division that has left the pool is passed
// over.
template <typename Visit>
void CFront::ForEachDivEnroute(Visit&& visit) const
{
    // A pool division is on its way where a redeploy plan of the king takes it. Without any
    // redeploy plan the king's many agents need no walk.
    if (CAIRedeployPlan::LiveCount() == 0)
        return;
    const CQZAI& country = GetCountry();
    for (CAIAgent* agent : GetAIKing().GetSubAgents()) {
        CAIPlan* plan = agent->GetPlan();
        if (plan == nullptr || plan->GetPlanType() != 15 || !plan->IsRunning())
            continue;
        // The naval defence plans answer the same type.
        auto* redeploy = dynamic_cast<CAIRedeployPlan*>(plan);
        if (redeploy == nullptr)
            continue;
        CDivision* division = redeploy->GetDivision();
        if (division != nullptr && country.IsInPool(division))
            visit(redeploy->GetRedeployProvince(), division);
    }
}

void CFront::FetchDivsEnroute(int province, CList<CDivision*>* list) const
{
    ForEachDivEnroute([&](int to, CDivision* division) {
        if (to == province)
            list->Append(division);
    });
}

// Adds the divisions of the front's armies to those under way from the pool to one of its
// provinces, so that reinforcements already ordered are not asked for again by the panic step.
int CFront::CalcTotalDivs() const
{
    // The king's plans are walked once, each matched against the records.
    int total = _Armies.GetTotalSize();
    ForEachDivEnroute([&](int to, CDivision*) {
        for (const CFrontProvince* record : *static_cast<const CList<CFrontProvince*>*>(this))
            if (record->_nProvince == to)
                ++total;
    });
    return total;
}

// Enemy divisions per own division: 12 against 8 gives 1.5. The enemy count is the one left by the
// last PlanDeployment. With no divisions at all, 10000 stands in for the ratio and avoids a
// division by zero.
float CFront::GetCurrentForceRatio() const
{
    const int divisions = CalcTotalDivs();
    if (divisions == 0)
        return 10000.0f;
    return static_cast<float>(_nEnemyDivisions) / static_cast<float>(divisions);
}

// Counts armies that stand in the province, fighting ones included, but not those marching or
// retreating. Callers use it to avoid taking away the last army that holds a place.
int CFront::GetNrOfArmies(int province) const
{
    int count = 0;
    for (const CQZUnit* army : _Armies)
        if (army->_nLocation == province && !IsMoving(*army) && !army->_bRetreating)
            ++count;
    return count;
}

// Looks at the units that are really in the province, not at its controller, so an enemy that has
// entered own ground is found too. Only land units count.
bool CFront::EnemiesPresent(int province) const
{
    const CProvince* p = ProvinceOf(province);
    if (p == nullptr)
        return false;
    for (const CQZUnit* unit : p->_Units)
        if (unit->isLandUnit() && (AtWarWith(unit->_nOwner) || unit->GetController() == kRebels))
            return true;
    return false;
}

// True when the province borders ground held by an enemy, or a province of this country that is
// under occupation. Provinces that cause attrition are ruled out first, whatever they border.
bool CFront::IsFrontProvince(int province) const
{
    const CProvince* p = ProvinceOf(province);
    if (p == nullptr || p->IsAttritionProv(&GetCountry()))
        return false;
    const int us = GetCountryID();
    for (int i = 0; i < p->_nNeighborCount; ++i) {
        const CProvince* n = ProvinceOf(p->_pNeighbors[i].province);
        if (n == nullptr || !n->IsLand())
            continue;
        if (IsEnemyCountry(n->GetController()) || (n->GetController() == us && SiegeOf(*n) > 0))
            return true;
    }
    return false;
}

// Multiplies the summed strength by the summed elan over the number of provinces in the front,
// then by 0.01. Because the front's size is part of it, two figures compare fairly only when taken
// while the front has the same number of records. No divisions or an empty front give 0.
float CFront::CalcStrengthFactor(const CList<CDivision*>* divisions, bool elanPenalty) const
{
    const int provinces = GetSize();
    if (divisions == nullptr || divisions->IsEmpty() || provinces == 0)
        return 0.0f;
    float strength = 0;
    float elan = 0;
    for (const CDivision* division : *divisions) {
        const bool rebel = division->_pUnit != nullptr && division->_pUnit->_nOwner == kRebels;
        // Divisions of type 3 and those of rebel units count for a third of their strength, so 90
        // becomes 30.
        strength +=
            division->_nType == 3 || rebel ? division->_vStrength / 3 : division->_vStrength;
        elan += elanPenalty ? ElanWithPenalty(division->_vElan) : division->_vElan;
    }
    return Finite(strength * (elan / static_cast<float>(provinces)) * 0.01f);
}

float CFront::UnitFactor(const CQZUnit& unit) const
{
    return CalcStrengthFactor(&unit._Divisions, false);
}

// Weighs attack against defence after forts, small areas and terrain. Attack 100 against defence
// 50 at fortress level 2 meets 75, which gives 1.33; topology 1 lowers that to about 1.07 and
// vegetation 1 to 0.96.
float CFront::CalcOdds(float attack, float defence, const CProvince& province)
{
    // This test comes before the one for an empty defence, so nothing against nothing gives 0 and
    // not a certain win.
    if (attack == 0 || !std::isfinite(attack))
        return 0.0f;
    if (defence == 0)
        return 1000000.0f;
    // The step per level doubles from level 4 on: level 3 multiplies the defence by 1.75, level 4
    // by 3.
    const int fort = province.GetLandFortressLevel();
    if (fort >= 4)
        defence *= 1 + 0.5f * static_cast<float>(fort);
    else if (fort >= 1)
        defence *= 1 + 0.25f * static_cast<float>(fort);
    if (CQZLandArea* area = LandAreaOf(province);
        area != nullptr && area->GetNumberOfProvinces() == 1) {
        // In an area of just one province the defence is lowered: to half where it is the
        // controller's home area, otherwise to 0.8.
        const CQZCountry* controller = CountryOf(province.GetController());
        defence *= controller != nullptr && controller->GetHomeArea() == area ? 0.5f : 0.8f;
    }
    float odds = attack / defence;
    switch (province._nTopology) {
    case 1:
        odds *= 0.8f;
        break;
    case 2:
        odds *= 0.9f;
        break;
    case 0:
    case 4:
        odds *= 0.5f;
        break;
    default:
        break;
    }
    if (province._nVegetation == 0)
        odds *= 0.75f;
    else if (province._nVegetation == 1)
        odds *= 0.9f;
    return Finite(odds);
}

// Asks for a quarter of the present divisions, at least 2, and more if the front would still have
// fewer divisions than provinces. With 10 divisions and 8 provinces the quarter is 2.5 and rounds
// to 3; with 3 divisions and 8 provinces the minimum of 2 is not enough, so the request is 5.
int CFront::PanicRequest(int divisions, int provinces)
{
    int extra = static_cast<int>(std::lround(0.25 * divisions));
    if (extra < 2)
        extra = 2;
    if (divisions + extra < provinces)
        extra = provinces - divisions;
    return extra;
}

// --- CFront: plan operations ---

void CFront::Start()
{
    CAIPlan::Start();
    SetPriority(1000.0f);
    Subscribe(kAINotifyArmyCreated);
    // The records keep units from one tick to the next, the enemy's among them.
    Subscribe(kAINotifyArmyDeleted);
    // Start itself plans nothing. The first plan comes with this tick, and NotifyTick then asks
    // for each following one.
    Tick(1, 0);
}

// The result is always true and says nothing about whether the army was taken; NotifyArmyCreated
// looks at the army's agent ID for that.
bool CFront::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    return true;
}

// The army leaves the records as well as the army list, since otherwise BalanceArmies or
// Redistribute could still give orders to it through a record.
void CFront::DetachArmy(CQZLandUnit& army)
{
    _Armies.Remove(&army);
    for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this))
        record->_Units.Remove(&army);
}

// Takes in a new army only if this country controls it and it appeared in a province of this
// front.
void CFront::NotifyArmyCreated(CQZLandUnit& army)
{
    if (army.GetController() != GetCountryID())
        return;
    if (CFrontProvince* record = GetFrontProvince(army._nLocation)) {
        AssignArmy(army);
        // The army is entered only if it now carries this front's ID, and only once, in case it is
        // already in the list.
        if (army._AgentID == GetID() && !record->_Units.Contains(&army))
            record->_Units.Append(&army);
    }
}

// Takes the dying army out of own and enemy records alike, as the pointers would otherwise dangle
// until the next plan rebuilds the lists.
void CFront::NotifyArmyDeleted(CQZLandUnit& army)
{
    for (CList<CFrontProvince*>* records :
         {static_cast<CList<CFrontProvince*>*>(this), &_EnemyFrontProvinces})
        for (CFrontProvince* record : *records) {
            record->_Units.Remove(&army);
            record->_Attackers.Remove(&army);
        }
}

void CFront::NotifyAgentCanceled(CAIAgent& agent)
{
    DestroySubAgent(agent);
}

// Puts the enemy records aside for reuse instead of freeing them, because each plan needs a new
// set. They are reset first: NotifyArmyDeleted does not reach the spare ones, so they must hold no
// unit pointers.
void CFront::DeleteEnemyProvinces()
{
    for (CFrontProvince* record : _EnemyFrontProvinces) {
        record->Reset();
        _SpareEnemyRecords.emplace_back(record);
    }
    _EnemyFrontProvinces.RemoveAll();
}

// Prefers a spare record, which was reset when it was put aside, and allocates only when there is
// none. Ownership passes to the caller, which must append it to the enemy list so that it is
// recycled or deleted later.
CFrontProvince* CFront::NewEnemyRecord(int province)
{
    if (_SpareEnemyRecords.empty())
        return new CFrontProvince(province);
    CFrontProvince* record = _SpareEnemyRecords.back().release();
    _SpareEnemyRecords.pop_back();
    record->_nProvince = province;
    return record;
}

void CFront::Cleanup()
{
    CAIKing& king = GetAIKing();
    king.GetFrontList()->Remove(this);
    // The armies go back to the king only while he is running; otherwise they are just dropped
    // from the list at the end.
    if (king.IsRunning())
        GiveUnits(king, _Armies);
    Unsubscribe(kAINotifyArmyCreated);
    Unsubscribe(kAINotifyArmyDeleted);
    // Each record is unlinked before it is deleted, so the list never holds a freed pointer. The
    // province forgets this front only if no other front has taken it over.
    while (!IsEmpty()) {
        CFrontProvince* record = *begin();
        RemoveHead();
        if (CProvince* province = ProvinceOf(record->_nProvince);
            province != nullptr && province->_pFront == this)
            province->_pFront = nullptr;
        delete record;
    }
    DeleteEnemyProvinces();
    CAIPlan::Cleanup();
    _Armies.RemoveAll();
}

// Takes over the provinces and armies of another front of the same country and then cancels that
// front. Null, the front itself and a front of another country are ignored.
void CFront::JoinFront(CFront* other)
{
    if (other == nullptr || other == this || other->GetCountryID() != GetCountryID())
        return;
    while (!other->IsEmpty()) {
        CFrontProvince* record = *other->begin();
        other->RemoveHead();
        const int number = record->_nProvince;
        delete record;
        if (CProvince* province = ProvinceOf(number))
            province->_pFront = this;
        // A fresh record is made because the old one may hold units and neighbours from the other
        // front's last plan. Its figures stay empty until the next PlanDeployment.
        Append(new CFrontProvince(number));
    }
    // Works on a copy, since taking over an army can change the list it comes from.
    for (CQZUnit* unit : Copy(other->_Armies))
        AssignArmy(static_cast<CQZLandUnit&>(*unit));
    // Cancelled only after its provinces and armies have been taken over, so that its cleanup
    // finds no province left to release.
    other->Cancel();
    if (!IsEmpty())
        if (const CProvince* first = ProvinceOf((*begin())->_nProvince))
            _pArea = LandAreaOf(*first);
}

// Returns an ID rather than a pointer; the caller has to look the army up and be ready for it not
// to be found.
DynamicID CFront::CreateNewArmy(int province)
{
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    GetCountry().CreateArmy(id, province);
    return id;
}

// Creates an army in the province and moves divisions to it from the front of the list while more
// agrees. The callback gets the number still left and the number already taken, before each move.
// Null means that no new army was found; otherwise moved tells how many divisions were handed
// over.
CQZLandUnit* CFront::SplitOff(CQZLandUnit& army, int province, int& moved,
                              const std::function<bool(int armyLeft, int taken)>& more)
{
    moved = 0;
    const DynamicID id = CreateNewArmy(province);
    auto* fresh = dynamic_cast<CQZLandUnit*>(CQZDynamicObject::GetObjectFromID(id));
    if (fresh == nullptr)
        return nullptr;
    // The divisions go by a copy: a hand-over may or may not have taken effect yet.
    const std::vector<CDivision*> divisions = Copy(army._Divisions);
    int left = static_cast<int>(divisions.size());
    for (CDivision* division : divisions) {
        if (!more(left, moved))
            break;
        GetCountry().AddDivision(fresh, division);
        --left;
        ++moved;
    }
    return fresh;
}

// --- deployment ---

void CFront::NotifyTick(int)
{
    _bBusy = true;
    // Against a human the front ticks at every step, otherwise after 1 or 2 at random. The flag is
    // read before planning, so it is the finding of the previous plan.
    int delay = _bFacingHuman ? 1 : 1 + std::rand() % 2;
    CQZAI& country = GetCountry();
    if (IsRunning() && !IsCanceled() && !IsEmpty()) {
        ++_nTickCount;
        const bool controlled = country.IsControlled();
        if (!controlled)
            PlanDeployment();
        // PlanDeployment clears the flag when it ends, so it has to be set again for the retreats
        // and the offensive.
        _bBusy = true;
        CheckForRetreats();
        // An offensive chooses the next delay itself. A tick without one raises the count, which
        // makes the next plan redistribute the armies again.
        if (!_bOffensivePaused && !controlled)
            delay = LaunchOffensive(0);
        else
            ++_nNoOffensiveCount;
    }
    Tick(delay, 0);
    _bBusy = false;
}

// Gives the part of all divisions a province should hold: by needed strength in mode 1, by value
// in mode 2, otherwise evenly. A need of 30 out of 120 gives 0.25, as does an even split over 4
// provinces.
float CFront::Share(const CFrontProvince& record, int mode, float totalNeeded,
                    float totalValue) const
{
    float share;
    if (mode == 1)
        share = record._vNeededStrength / totalNeeded;
    else if (mode == 2)
        share = record._vValue / totalValue;
    else
        share = 1.0f / static_cast<float>(GetSize());
    // A total of zero makes 0/0 above, which becomes a share of 0 here.
    return Finite(share);
}

// First pass: each record is reset and refilled with terrain, own strength, neighbouring enemies,
// need and value, and its armies are balanced. A second pass raises the need beside exposed
// provinces. After that come the panic request, the capital's guard, redistribution, rear armies
// and the decision to pause the offensive, all resting on the figures of the first two passes.
void CFront::PlanDeployment()
{
    _bBusy = true;
    _nEnemyDivisions = 0;
    _bOffensivePaused = false;
    _bFacingHuman = false;
    CQZAI& country = GetCountry();
    const int us = country.GetNumber();
    const Prefs prefs = GetPrefs();
    CQZUnitList armies;
    // Armies owned by other countries can be part of the front, but they are left out of the
    // capital's guard, the rear moves and the pause.
    for (CQZUnit* army : _Armies)
        if (army->_nOwner == us)
            armies.Append(army);
    DeleteEnemyProvinces();

    const CProvince* capital = ProvinceOf(country._nCapital);
    const CState* capitalState = capital != nullptr ? capital->_pState : nullptr;
    float totalNeeded = 0;
    float totalValue = 0;
    std::vector<int>& looked = _Looked;
    // Nothing the records' pass does starts or ends a redeploy plan, so the plans are read once.
    _Enroute.clear();
    ForEachDivEnroute([this](int to, CDivision* division) { _Enroute.emplace_back(to, division); });
    for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this)) {
        record->Reset();
        CProvince* here = ProvinceOf(record->_nProvince);
        if (here == nullptr)
            continue;
        // Terrain bonus.
        float bonus = 5.0f * static_cast<float>(here->GetLandFortressLevel());
        // The bonus is a percentage: fortress level 2 with vegetation 1 and topology 1 gives 10 +
        // 10 + 20 = 40.
        if (here->_nVegetation == 0)
            bonus += 25;
        else if (here->_nVegetation == 1)
            bonus += 10;
        if (here->_nTopology == 0)
            bonus += 45;
        else if (here->_nTopology == 1)
            bonus += 20;
        else if (here->_nTopology == 2)
            bonus += 10;
        else if (here->_nTopology == 4)
            bonus += 40;

        float strength = 0;
        for (CQZUnit* unit : here->_Units) {
            if (!unit->isLandUnit())
                continue;
            if (unit->_AgentID == GetID() && unit->_nOwner == us) {
                strength += UnitFactor(*unit);
                if (!IsMoving(*unit)) {
                    record->_Units.Append(unit);
                    record->_nDivisions += unit->GetUnitSize();
                } else if (CFrontProvince* goal = GetFrontProvince(unit->GetFinalDestination())) {
                    goal->_nDivisions += unit->GetUnitSize();
                    goal->_Units.Append(unit);
                }
            } else if (AtWarWith(unit->_nOwner) || unit->GetController() == kRebels) {
                _nEnemyDivisions += unit->GetUnitSize();
            }
        }
        CList<CDivision*> enroute;
        for (const auto& [to, division] : _Enroute)
            if (to == record->_nProvince)
                enroute.Append(division);
        // Divisions under way from the pool add to the strength but not to _nDivisions, so they
        // soften the shortage seen by SendRearArmies without changing the shares in Redistribute.
        record->_vStrength = strength + CalcStrengthFactor(&enroute, false);

        int ownNeighbours = 0;
        bool lastBordersEnemy = false;
        bool notWorth = true;
        looked.clear();
        for (int i = 0; i < here->_nNeighborCount; ++i) {
            CProvince* n = ProvinceOf(here->_pNeighbors[i].province);
            if (n == nullptr || n->GetController() == 0)
                continue;
            const int controller = n->GetController();
            bool enemyHeld = IsEnemyCountry(controller);
            if (!enemyHeld) {
                if (controller != us)
                    continue;
                // An own province under occupation is handled like an enemy one from here on. It
                // gets an enemy record and does not count as an own neighbour.
                if (SiegeOf(*n) > 0) {
                    enemyHeld = true;
                } else {
                    ++ownNeighbours;
                    // Only provinces of this same front become neighbours here; the search for
                    // donors walks along these links.
                    if (CFrontProvince* other = GetFrontProvince(n->GetNumber());
                        other != nullptr && !record->_Neighbors.Contains(other))
                        record->_Neighbors.Append(other);
                    bool bordersEnemy = false;
                    for (int j = 0; j < n->_nNeighborCount && !bordersEnemy; ++j) {
                        const CProvince* m = ProvinceOf(n->_pNeighbors[j].province);
                        bordersEnemy = m != nullptr && m->GetController() != 0 &&
                                       IsHostile(m->GetController());
                    }
                    lastBordersEnemy = bordersEnemy;
                    continue;
                }
            }
            // Skips a province that the neighbour list names twice, as its units would otherwise
            // be added to the enemy strength twice.
            const int number = n->GetNumber();
            bool seen = false;
            for (int done : looked)
                seen = seen || done == number;
            if (seen)
                continue;
            looked.push_back(number);
            CFrontProvince* enemy = nullptr;
            for (CFrontProvince* known : _EnemyFrontProvinces)
                if (known->_nProvince == number)
                    enemy = known;
            // Several front provinces can touch the same enemy province. Each adds its full
            // strength, but the record, its units and the front's enemy total are filled only at
            // the first contact: 6 divisions bordering two provinces count 6 for each and 6, not
            // 12, for the front.
            const bool made = enemy == nullptr;
            if (made) {
                enemy = NewEnemyRecord(number);
                _EnemyFrontProvinces.Append(enemy);
            }
            float total = 0;
            int divisions = 0;
            for (CQZUnit* unit : n->_Units) {
                if (!unit->isLandUnit() || !IsEnemyCountry(unit->GetController()))
                    continue;
                total += UnitFactor(*unit);
                divisions += unit->GetUnitSize();
                if (made)
                    enemy->_Units.Append(unit);
            }
            record->_vEnemyStrength += total;
            record->_nAdjacentEnemyDivs += divisions;
            if (made) {
                enemy->_vStrength = total;
                enemy->_nDivisions = divisions;
                _nEnemyDivisions += divisions;
                // A controller without a country object counts as human as well, which leads to
                // the more watchful settings.
                const CQZCountry* holder = CountryOf(controller);
                if (controller != us && (holder == nullptr || !holder->IsAI()))
                    _bFacingHuman = true;
            }
            const CQZCountry* holder = CountryOf(controller);
            // Ground is poor when it sustains little life and lies outside its holder's home area.
            // One neighbour that is not poor makes the front province worth holding; with no enemy
            // neighbour at all it stays marked as not worth it, and Redistribute sends nothing
            // there.
            const bool poor = n->_nLifeSustainability < 0.1f &&
                              (holder == nullptr || n->_pOwnerArea != holder->GetHomeArea());
            if (!poor)
                notWorth = false;
        }
        // Exposed means no own neighbour at all, or a single one that itself borders hostile
        // ground. With fewer than two own neighbours the last answer is the only one, so keeping
        // just that is enough.
        record->_bExposed = ownNeighbours < 2 && (ownNeighbours == 0 || lastBordersEnemy);
        record->_bNotWorth = notWorth;
        record->_vTerrainBonus = bonus;

        // The value starts at the number of population groups and gains 4 per factory of the
        // state: 5 groups and 3 factories give 17. The capital's state adds 10 and the capital
        // itself another 20.
        float value = static_cast<float>(here->_Pops.GetSize());
        if (const CState* state = here->_pState) {
            value += 4.0f * static_cast<float>(state->_Factories.GetSize());
            if (state == capitalState)
                value += 10;
            if (prefs.source != nullptr)
                for (const TARQProvinceFloat* entry : prefs.source->_StateMultipliers) {
                    const CProvince* listed = ProvinceOf(entry->province);
                    if (listed != nullptr && listed->_pState == state) {
                        value += Finite(entry->value);
                        // Only the first entry that lies in this state counts, however many
                        // provinces of it are listed.
                        break;
                    }
                }
        }
        if (here == capital)
            value += 20;
        float pressure = record->_vEnemyStrength;
        if (here == capital)
            pressure *= 2;
        // This comes after the additions and the doubling for the capital, so an occupied capital
        // faces four times the plain enemy strength.
        if (SiegeOf(*here) > 0) {
            value *= 2;
            pressure *= 2;
        }
        // Good terrain lowers the need: a pressure of 70 with a bonus of 40 needs 50.
        record->_vNeededStrength = Finite(pressure / (1 + bonus / 100));
        record->_vValue = Finite(value);
        totalNeeded += record->_vNeededStrength;
        totalValue += record->_vValue;
        BalanceArmies(record);
    }

    // Needs a pass of its own, because a neighbour's exposed flag may be set only after the record
    // itself was done. The need doubles for each exposed neighbour, so two of them make it four
    // times as large. Areas of three provinces or fewer are left alone.
    const CQZLandArea* area = _pArea;
    const bool wide = area != nullptr && area->GetNumberOfProvinces() > 3;
    for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this))
        for (CFrontProvince* neighbour : record->_Neighbors)
            if (neighbour->_bExposed && wide) {
                record->_vNeededStrength *= 2;
                record->_bNextToExposed = true;
            }

    // Panic.
    const int divisions = CalcTotalDivs();
    // No alarm in the first four ticks, and against an AI none before the front has been deployed
    // once.
    if (_nTickCount > 4 && (_bDeployed || _bFacingHuman)) {
        const float limit = _bFacingHuman ? prefs.panicVsHuman : prefs.panicVsAI;
        // The test for zero divisions comes first and guards the division. With the fallback limit
        // of 1.5 against an AI, 15 enemy divisions against 10 reach it.
        if (divisions == 0 ||
            static_cast<float>(_nEnemyDivisions) / static_cast<float>(divisions) >= limit) {
            const int extra = PanicRequest(divisions, GetSize());
            // Against an AI the first alarm is only counted, and help is asked for if the next
            // plan finds the same. Against a human the request goes out at once.
            if (_nPanicCount < 1 && !_bFacingHuman) {
                ++_nPanicCount;
            } else {
                const CFrontProvince* target = nullptr;
                int best = 0;
                for (const CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this)) {
                    const CProvince* p = ProvinceOf(record->_nProvince);
                    if (p == nullptr || p->IsAttritionProv(&country))
                        continue;
                    if (target == nullptr || p->_nLifeSustainability > best) {
                        target = record;
                        best = p->_nLifeSustainability;
                    }
                }
                if (target != nullptr) {
                    GetAIKing().RequestDivisions(extra, this, target->_nProvince);
                    _nPanicCount = 0;
                }
            }
        } else {
            // A plan below the limit ends the alarm, so a later one has to build up again from the
            // start.
            _nPanicCount = 0;
        }
    }

    // The capital's guard.
    if (CFrontProvince* home =
            capital != nullptr ? GetFrontProvince(capital->GetNumber()) : nullptr;
        home != nullptr && home->_Units.IsEmpty() && armies.GetTotalSize() < GetSize()) {
        // Only one army is sent, the first that is idle and neither faces enemies where it stands
        // nor stands on enemy ground.
        for (CQZUnit* army : armies) {
            const CProvince* at = army->GetProvince();
            if (at == nullptr || !IsIdle(*army) || EnemiesPresent(at->GetNumber()))
                continue;
            if (at->GetController() != 0 && IsEnemyCountry(at->GetController()))
                continue;
            MoveUnit(*army, *const_cast<CProvince*>(capital), 0);
            break;
        }
    }

    // Runs on the first plan and after ticks without an offensive, so that armies are not shuffled
    // about in every plan.
    if (!_bDeployed || _nNoOffensiveCount > 0)
        Redistribute(_bFacingHuman ? prefs.distribVsHuman : prefs.distribVsAI, totalNeeded,
                     totalValue);

    SendRearArmies(armies);

    // Pause.
    if (!armies.IsEmpty()) {
        int moving = 0;
        for (const CQZUnit* army : armies)
            if (IsMoving(*army))
                ++moving;
        const int total = armies.GetTotalSize();
        int enemy = 0;
        if (!_EnemyFrontProvinces.IsEmpty()) {
            // The first enemy record stands for the opponent of the whole front. If that province
            // is an occupied one of this country, the controller of an enemy unit in it is used,
            // and 0 remains if there is none.
            const CProvince* first = ProvinceOf((*_EnemyFrontProvinces.begin())->_nProvince);
            if (first != nullptr) {
                enemy = first->GetController();
                if (enemy == us) {
                    enemy = 0;
                    for (const CQZUnit* unit : first->_Units)
                        if (IsEnemyCountry(unit->GetController()))
                            enemy = unit->GetController();
                }
            }
        }
        if (prefs.recklessness < 2 && enemy != kRebels && _EnemyFrontProvinces.GetSize() >= 2 &&
            total > 0 && static_cast<float>(moving) / static_cast<float>(total) > 0.25f)
            _bOffensivePaused = true;
        if (enemy != 0 && !_bFacingHuman) {
            if (country.CanWeAnnex(enemy)) {
                _bOffensivePaused = true;
            } else if (prefs.source != nullptr) {
                // Holds the offensive for a number of days after the war began: with a value of 30
                // and 12 days passed it pauses, from day 30 on it does not. Only the first entry
                // for the enemy is read.
                for (const TARQCountryValue* entry : prefs.source->_EnemyHandicaps) {
                    if (entry->country != enemy)
                        continue;
                    if (const CQZWar* war = country._pDiplomacy->GetWarWith(enemy)) {
                        const CDate* today = CQZGame::GetCurrentDate();
                        const int passed = today == nullptr ? 0
                                                            : today->GetDayNumber() -
                                                                  war->_StartDate.GetDayNumber();
                        if (entry->value > passed)
                            _bOffensivePaused = true;
                    }
                    break;
                }
            }
        }
    }
    _bDeployed = true;
    _bBusy = false;
}

// State shared by one recursive search. Donors are kept sorted by depth, nearest first, while
// visited also holds provinces that had nothing to give.
struct CFront::DonorSearch {
    CList<CFrontProvince*> donors;
    CList<CFrontProvince*> visited;
    float totalNeeded = 0;
    float totalValue = 0;
    int divisions = 0;
    int mode = 0;
};

// Walks the front from neighbour to neighbour and collects provinces that hold more than their
// share.
void CFront::CalcFromProvinces(CFrontProvince* province, DonorSearch& search, int depth)
{
    // A donor reached again by a shorter way is taken out of both lists and handled anew, so its
    // depth and those beyond it can shrink. Any other visited province ends the walk there, which
    // keeps the recursion finite.
    if (search.donors.Contains(province)) {
        if (province->_nDepth <= depth)
            return;
        search.donors.Remove(province);
        search.visited.Remove(province);
    } else if (search.visited.Contains(province)) {
        return;
    }
    const float d = static_cast<float>(search.divisions);
    const float surplus = static_cast<float>(province->_nDivisions) / d -
                          Share(*province, search.mode, search.totalNeeded, search.totalValue);
    // The surplus must be worth at least one whole division: 8 of 16 divisions against a share of
    // 0.25 leave 4 to give.
    if (surplus > 0 && province->_nDivisions > 0 && static_cast<int>(d * surplus) > 0) {
        province->_nDepth = depth;
        auto it = search.donors.begin();
        // Passes the donors of the same or a smaller depth, so that the new one goes in just
        // before the first that is farther away.
        while (it != search.donors.end() && (*it)->_nDepth <= depth)
            ++it;
        if (it == search.donors.end())
            search.donors.Append(province);
        else
            search.donors.InsertBefore(province, it);
    }
    search.visited.Append(province);
    for (CFrontProvince* next : Copy(province->_Neighbors))
        CalcFromProvinces(next, search, depth + 1);
}

// For each province below its share, searches outwards for provinces above theirs and moves whole
// armies or split-off divisions until the want is met or no donor has any left.
void CFront::Redistribute(int mode, float totalNeeded, float totalValue)
{
    const int us = GetCountryID();
    CQZUnitList armies;
    for (CQZUnit* army : _Armies)
        if (army->_nOwner == us)
            armies.Append(army);
    const int divisions = armies.GetTotalSize();
    if (divisions <= 0)
        return;
    const float d = static_cast<float>(divisions);
    for (CFrontProvince* record : Copy(*static_cast<CList<CFrontProvince*>*>(this))) {
        if (IsAttrition(record->_nProvince) || record->_bNotWorth)
            continue;
        const float deficit = Share(*record, mode, totalNeeded, totalValue) -
                              static_cast<float>(record->_nDivisions) / d;
        if (!(deficit > 0))
            continue;
        // Fractions are dropped: a share of 0.25 of 10 divisions with 1 present is short by 1.5
        // and asks for 1.
        int want = static_cast<int>(deficit * d);
        if (want == 0) {
            // With an even split an empty province still gets one division, even if its share is
            // less than a whole one.
            if (record->_nDivisions == 0 && mode == 0)
                want = 1;
            else
                continue;
        }
        CProvince* goal = ProvinceOf(record->_nProvince);
        if (goal == nullptr)
            continue;
        DonorSearch search;
        search.totalNeeded = totalNeeded;
        search.totalValue = totalValue;
        search.divisions = divisions;
        search.mode = mode;
        // Marking the receiving province as visited keeps it from being found as its own donor.
        search.visited.Append(record);
        for (CFrontProvince* neighbour : Copy(record->_Neighbors))
            CalcFromProvinces(neighbour, search, 1);
        for (CFrontProvince* donor : Copy(search.donors)) {
            if (want < 1)
                break;
            const CProvince* from = ProvinceOf(donor->_nProvince);
            // A province in battle gives nothing away, even if it holds more than its share.
            if (from == nullptr || from->HasCombat())
                continue;
            int surplus = static_cast<int>((static_cast<float>(donor->_nDivisions) / d -
                                            Share(*donor, mode, totalNeeded, totalValue)) *
                                           d);
            for (CQZUnit* unit : Copy(donor->_Units)) {
                if (surplus < 1)
                    break;
                if (!unit->isLandUnit() || IsMoving(*unit) || unit->InCombat() ||
                    unit->_bRetreating)
                    continue;
                auto& army = static_cast<CQZLandUnit&>(*unit);
                const int size = army.GetUnitSize();
                CQZLandUnit* sent = nullptr;
                int count = 0;
                float factor = 0;
                // A whole army goes only if it exceeds neither the surplus nor the want and
                // another standing army remains behind.
                if (size <= surplus && size <= want && GetNrOfArmies(donor->_nProvince) > 1) {
                    sent = &army;
                    count = size;
                    factor = UnitFactor(army);
                    donor->_Units.Remove(&army);
                } else if (want > 0 && size > 1 && army.GetController() == us) {
                    CList<CDivision*> moved;
                    int taken = 0;
                    const int limit = want;
                    const int cap = surplus;
                    const std::vector<CDivision*> all = Copy(army._Divisions);
                    sent = SplitOff(army, donor->_nProvince, taken, [&](int left, int done) {
                        // At least one division must stay. An army of 5 with a want of 3 and a
                        // surplus of 2 gives up 2.
                        const bool go = done < limit && left >= 2 && done < cap;
                        // The callback learns only counts, so the divisions are looked up in a
                        // copy taken in the same order SplitOff uses. The list is needed
                        // afterwards to work out the strength that moves.
                        if (go)
                            moved.Append(all[static_cast<size_t>(done)]);
                        return go;
                    });
                    if (sent == nullptr || taken == 0)
                        continue;
                    count = taken;
                    factor = CalcStrengthFactor(&moved, false);
                } else {
                    continue;
                }
                surplus -= count;
                want -= count;
                // The counts change at once, before any army has arrived, so that the provinces
                // handled next see the divisions as already moved.
                donor->_nDivisions -= count;
                donor->_vStrength -= factor;
                record->_nDivisions += count;
                record->_vStrength += factor;
                MoveUnit(*sent, *goal, 0);
                if (!record->_Units.Contains(sent))
                    record->_Units.Append(sent);
            }
        }
    }
}

// Brings idle armies from behind the line to the front province with the largest excess of enemy
// over own strength. Adjacent front provinces are preferred, and the whole front is considered
// only when there are none. The orders do not change the records' strengths, so armies with the
// same choice of provinces get the same target.
void CFront::SendRearArmies(const CQZUnitList& armies)
{
    for (CQZUnit* army : Copy(armies)) {
        CProvince* at = army->GetProvince();
        if (at == nullptr || army->_bRetreating || at->HasCombat() || !IsIdle(*army))
            continue;
        if (at->GetController() != 0 && IsEnemyCountry(at->GetController()))
            continue;
        if (IsFrontProvince(at->GetNumber()))
            continue;
        std::vector<CFrontProvince*> candidates;
        for (int i = 0; i < at->_nNeighborCount; ++i)
            if (CFrontProvince* record = GetFrontProvince(at->_pNeighbors[i].province);
                record != nullptr && !IsAttrition(record->_nProvince))
                candidates.push_back(record);
        if (candidates.empty())
            candidates = Copy(*static_cast<CList<CFrontProvince*>*>(this));
        CFrontProvince* target = nullptr;
        float best = -100000.0f;
        for (CFrontProvince* record : candidates) {
            if (IsAttrition(record->_nProvince))
                continue;
            const float surplus = record->_vEnemyStrength - record->_vStrength;
            if (surplus > best) {
                best = surplus;
                target = record;
            }
        }
        if (target == nullptr && !IsEmpty() && !IsAttrition((*begin())->_nProvince))
            target = *begin();
        if (target != nullptr)
            if (CProvince* goal = ProvinceOf(target->_nProvince))
                MoveUnit(*army, *goal, 0);
    }
}

// Evens out the armies in one province: small ones merge while there are more armies than
// provinces, those over 5 divisions hand some on or are split, and one more army is split off when
// there are too few. Nothing happens with enemies present.
bool CFront::BalanceArmies(CFrontProvince* record)
{
    if (record == nullptr || EnemiesPresent(record->_nProvince))
        return false;
    const int us = GetCountryID();
    const int provinces = GetSize();
    int armyCount = _Armies.GetSize();
    CQZAI& country = GetCountry();
    for (CQZUnit* unit : Copy(record->_Units)) {
        // The loop runs over a copy, and merging can take units out of the record meanwhile, so
        // each one is looked up again before it is used.
        if (!record->_Units.Contains(unit) || !unit->isLandUnit() || !IsIdle(*unit) ||
            unit->GetController() != us)
            continue;
        auto& army = static_cast<CQZLandUnit&>(*unit);
        int size = army.GetUnitSize();
        const bool cavalry = army.GetUnitType() == 1;
        if (size <= 2 && armyCount > provinces) {
            // A merged army stays within 5 divisions: one of 2 has room for 3, so it can take an
            // army of 2 and then one of 1.
            int room = 5 - size;
            CQZUnitList collected;
            for (CQZUnit* other : record->_Units) {
                if (room < 1)
                    break;
                if (other == unit || !other->isLandUnit() || IsMoving(*other) ||
                    other->InCombat() || other->GetUnitSize() > room ||
                    other->GetController() != army.GetController())
                    continue;
                // An army of type 1 takes in only its own type, whereas others accept either.
                if (cavalry && other->GetUnitType() != 1)
                    continue;
                collected.Append(other);
                room -= other->GetUnitSize();
                --armyCount;
            }
            // The merge waits until the loop is over, because it could change the list being
            // walked.
            if (!collected.IsEmpty())
                MergeTheseUnits(army, &collected);
            continue;
        }
        for (CQZUnit* other : Copy(record->_Units)) {
            if (size <= 5)
                break;
            if (other == unit || !other->isLandUnit() || IsMoving(*other) || other->InCombat() ||
                other->GetController() != army.GetController())
                continue;
            const bool intoCavalry = other->GetUnitType() == 1;
            // The size is counted along here, since a hand-over may not show in the army straight
            // away.
            int held = other->GetUnitSize();
            for (CDivision* division : Copy(army._Divisions)) {
                if (held >= 5)
                    break;
                if (division->_pUnit != &army)
                    continue;
                // Divisions of type 1 go only to armies of type 1, and the others only to the
                // rest.
                if ((division->_nType == 1) != intoCavalry)
                    continue;
                country.AddDivision(other, division);
                ++held;
                --size;
            }
        }
        // Where the neighbouring armies had no room, one division starts a new army; an army of 7
        // goes down to 6 in this plan.
        if (size > 5) {
            int moved = 0;
            if (SplitOff(army, record->_nProvince, moved, [](int, int done) { return done < 1; }) !=
                nullptr) {
                size -= moved;
                ++armyCount;
            }
        }
        // Splits off a single division while there are fewer armies than provinces, so that more
        // places can be held. An army of one division is left whole.
        if (armyCount < provinces && size > 1) {
            int moved = 0;
            if (SplitOff(army, record->_nProvince, moved, [](int, int done) { return done < 1; }) !=
                nullptr)
                ++armyCount;
        }
    }
    return true;
}

// Finds the army the front can best do without: the lowest score wins, and null comes back when
// none can be spared. Enemy strength 10 against own 40 with a unit factor of 5 gives -35, and an
// average elan of 20 raises it to 65. The same army away from the front's provinces scores -900
// and goes first.
CQZLandUnit* CFront::GetLeastNeededArmy()
{
    const int us = GetCountryID();
    CQZLandUnit* best = nullptr;
    float bestScore = 0;
    for (CQZUnit* unit : _Armies) {
        if (unit->_bRetreating || !unit->isLandUnit() || EnemiesPresent(unit->_nLocation))
            continue;
        float score;
        if (const CFrontProvince* record = GetFrontProvince(unit->_nLocation)) {
            // The last standing army of a front province is never offered.
            if (GetNrOfArmies(unit->_nLocation) <= 1)
                continue;
            score = record->_vEnemyStrength - record->_vStrength - UnitFactor(*unit);
        } else {
            score = -1000.0f;
        }
        // Armies controlled by another country are given up sooner, while high elan and unit type
        // 1 push the score up and keep an army here.
        if (unit->GetController() != us)
            score -= 500;
        score += 5 * Finite(unit->GetAverageElan());
        if (unit->GetUnitType() == 1)
            score += 500;
        if (best == nullptr || score < bestScore) {
            best = static_cast<CQZLandUnit*>(unit);
            bestScore = score;
        }
    }
    return best;
}
