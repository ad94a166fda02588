// The king's military upkeep: mobilisation, the sharing of each land area's divisions between
// its fronts, the garrison and the colonial warfare minister, and the armies brought home.

#include "ai/ai.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_lookup.h"
#include "ai/ai_plan.h"
#include "ai/ai_redeploy_plan.h"
#include "country/country.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/reused_vector.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using ai_lookup::Copy;
using ai_lookup::CopyInto;
using ai_lookup::kPrefetchAhead;
using ai_lookup::LandAreaOf;
using ai_lookup::PrefsOf;
using ai_lookup::ProvinceOf;
using ai_lookup::Sane;

// Plan types as GetPlanType answers them. RequestDivisions makes armies held by such plans dearer,
// by 20 and 25 points, and cancels the plan when it takes one of them.
constexpr int kPlanTransport = 6;
constexpr int kPlanInvasion = 16;

// The unit's province as CQZUnit::GetProvince finds it, without the calls: the walks below
// ask it of every army of the country, some once per land area.
CProvince* PlaceOf(const CQZUnit& unit)
{
    // Location 0, a negative one, one at or past kRecords, or unloaded records all answer null, so
    // callers have to test the result before they use it.
    const int at = unit._nLocation;
    return at > 0 && at < CProvince::kRecords && CProvince::_pRecords != nullptr
               ? &CProvince::_pRecords[at]
               : nullptr;
}

// The whole part, kept to what a division count can hold.
// LandAreaOf(unit.GetProvince()) == area without their calls: only a land area is its own
// land area, so the province's owner area is the area itself.
bool StandsIn(const CQZUnit& unit, const CQZLandArea* area)
{
    const CProvince* here = PlaceOf(unit);
    // With no area given, the unit matches when its province has no land area either. A unit
    // without a province then goes through LandAreaOf with null instead of the member read below.
    if (area == nullptr)
        return LandAreaOf(here) == nullptr;
    return here != nullptr && here->_pOwnerArea == area;
}

// Drops the fraction toward zero, so 3.9 gives 3 and -0.5 gives 0. NaN and the infinities give 0,
// and the clamp comes before the cast because casting a double outside the range of int is
// undefined.
int Whole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

// Falls back to a default-made date when the game has no current one, so callers can compare
// without a null test.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Sums unit sizes over the unit list and leaves out naval units. Divisions that only stand in the
// country's division list and belong to no unit are not seen here.
int TotalLandSize(const CQZCountry& country)
{
    int size = 0;
    for (const CQZUnit* unit : country._UnitList)
        if (unit->isLandUnit())
            size += unit->GetUnitSize();
    return size;
}

// A unit counts as moving for as long as any of its path is left, whatever order gave it that
// path.
bool IsMoving(const CQZUnit& unit)
{
    return !unit._Path.IsEmpty();
}

CAIAgent* HolderOf(const CQZUnit& unit)
{
    return unit._AgentID == NOID ? nullptr : CAIAgent::GetAgent(unit._AgentID);
}

// Answers -1 for no agent and for an agent without a plan, which matches neither plan constant.
// The const_cast is there only to call GetPlan on a const agent.
int PlanKindOf(const CAIAgent* agent)
{
    const CAIPlan* plan = agent != nullptr ? const_cast<CAIAgent*>(agent)->GetPlan() : nullptr;
    return plan != nullptr ? plan->GetPlanType() : -1;
}

// The front's divisions over its length.
double Density(const CFront& front, int length)
{
    // The length is raised to at least 1 so that an empty front cannot divide by zero. Six
    // divisions over a length of 4 give 1.5.
    return static_cast<double>(front.CalcTotalDivs()) / static_cast<double>(std::max(length, 1));
}

// The largest of 1, the enemy divisions and the province count, the latter raised by 2 with the
// margin. Three provinces facing 4 enemy divisions give 5 with the margin and 4 without.
// BalanceArmies uses the margin to compare a front with its wanted strength, and leaves it out
// when it looks for a front that can spare an army.
int LengthOf(const CFront& front, bool withMargin)
{
    const int provinces = front.GetSize() + (withMargin ? 2 : 0);
    return std::max({1, static_cast<int>(front._nEnemyDivisions), provinces});
}

} // namespace

// --- mobilisation ---

void CAIKing::CheckMobilization()
{
    // One walk over the countries does two jobs: a threatening neighbour mobilises us at once and
    // ends the walk, while the land sizes of both sides are added up for the comparison after it.
    CQZAI& we = GetCountry();
    if (we._pDiplomacy == nullptr || !we.CanMobilize())
        return;
    const CQZCountryID us = we.GetNumber();
    const CQZDiplomacy& ours = *we._pDiplomacy;
    const bool atWar = ours._bAtWar;
    // Starts with our own land units; the walk adds those of co-belligerents while we are at war.
    int own = TotalLandSize(we);
    int enemy = 0;
    for (CQZCountryID number = 1; number < kCountryCount; ++number) {
        const CQZCountry* other = CQZCountry::_pCountry[number];
        if (other == nullptr || other == &we || other->_pDiplomacy == nullptr)
            continue;
        const CQZDipRelation& relation = ours._Relations[number];
        if (other->_bNeighbour[us] != 0) {
            // A neighbour counts as strong above three quarters of our land score: against our 40,
            // a score of 31 counts and 30 does not. When our own score is zero the ratio cannot be
            // formed, so any positive score counts.
            const bool stronger = we._vLandScore > 0.0f
                                      ? other->_vLandScore / we._vLandScore > 0.75f
                                      : other->_vLandScore > 0.0f;
            if (stronger || !other->IsAI()) {
                // A strong or human neighbour leads to mobilisation if we are at full war with it,
                // or at any war in which one of the two sides is primitive.
                if (ours.AmIAtFullWarWith(number) ||
                    (relation._bAtWar && (other->_bPrimitive || we._bPrimitive))) {
                    we.Mobilize();
                    return;
                }
            }
            // This test needs no war: a human neighbour that is not our ally is enough once its
            // mobilisation value is below zero.
            if (!other->IsAI() && other->_nMobilization < 0 && !we.IsAllied(number)) {
                we.Mobilize();
                return;
            }
        }
        // Each other country is added to one side at most; being at war with us goes before being
        // a co-belligerent.
        if (atWar) {
            if (relation._bAtWar)
                enemy += TotalLandSize(*other);
            else if (relation._bCoBelligerent)
                own += TotalLandSize(*other);
        }
    }
    // Reached only if no neighbour settled the matter. Whole numbers compare our side with three
    // quarters of the enemy: 30 against 41 gives 120 < 123 and mobilises, 30 against 40 does not.
    // The second test looks at our own land units alone, so strong co-belligerents do not hide
    // that we have none.
    if (ours._bAtFullWar && (4 * own < 3 * enemy || TotalLandSize(we) <= 0))
        we.Mobilize();
}

// --- redeployment ---

namespace {

// Packs the type into the upper half and the number into the lower, so that an identity can be
// sorted and searched as one integer.
uint64_t KeyOf(const CQZID& id)
{
    return (uint64_t{id.type} << 32) | id.number;
}

} // namespace

// Works in two steps: it gathers the divisions that running redeploy plans already carry, then
// starts a plan for each other land division that has a location. Calling it again is harmless as
// long as those plans run, since their divisions are then skipped.
void CAIKing::StartRedeployPlans()
{
    CQZAI& we = GetCountry();
    // The divisions under way, by identity: the plans are the only record, so none is lost or
    // left stale when a plan ends or a game is loaded without them.
    std::vector<uint64_t>& planned = _RedeployKeys;
    // The list is a member only to keep its memory; its content is rebuilt on each call and means
    // nothing between calls.
    planned.clear();
    // Without a live redeploy plan there is nothing to gather, and the walk over the sub-agents is
    // spared.
    if (CAIRedeployPlan::LiveCount() > 0)
        for (CAIAgent* agent : GetSubAgents()) {
            CAIPlan* plan = agent->GetPlan();
            // 15 is the plan type looked for here; the dynamic_cast below confirms the class
            // before the division is read. A plan that no longer runs does not count, so its
            // division can get a new one.
            if (plan == nullptr || plan->GetPlanType() != 15 || !plan->IsRunning())
                continue;
            if (auto* redeploy = dynamic_cast<CAIRedeployPlan*>(plan))
                planned.push_back(KeyOf(redeploy->GetDivisionID()));
        }
    // The binary search below needs the keys in order.
    std::sort(planned.begin(), planned.end());
    // Starting a plan leaves the pool as it is: its first look comes days later.
    for (const auto& owned : we._Divisions) {
        // Location 0 means the division is bound for no province; those are left to BalanceArmies,
        // which gathers them into armies. Keys of plans started here are not added to the sorted
        // list, because the walk meets each division once.
        CDivision& division = *owned;
        if (!division.IsLand() || division._nLocation == 0 || division.GetID() == NOID ||
            std::binary_search(planned.begin(), planned.end(), KeyOf(division.GetID())))
            continue;
        // The plan is added to the king's agents before it starts, which is also where the next
        // call looks for it.
        auto* plan = new CAIRedeployPlan(*this, division, division._nLocation);
        plan->Create(*this);
        AddAgent(*plan);
        plan->Start();
    }
}

// --- army balancing ---

void CAIKing::BalanceArmies()
{
    // Handles one land area at a time in six steps, with the garrison minister as the hub: loose
    // divisions and surplus front armies flow into it, and reinforcements for fronts and colonial
    // wars flow out. Without a running garrison minister nothing is done. The order matters, since
    // each step counts on the holders that the steps before it have set.
    CQZAI& we = GetCountry();
    CAIGarrisonMinister* garrison = _pGarrisonMinister;
    if (garrison == nullptr || !garrison->IsRunning())
        return;
    const CQZCountryID us = we.GetNumber();
    const CQZPreferences& prefs = PrefsOf(we);
    static const CQZPreferences defaults;
    const float maxFrontRatio = Sane(prefs._vMaxFrontRatio, defaults._vMaxFrontRatio);
    const float maxGarrison = Sane(prefs._vMaxGarrisonProp, defaults._vMaxGarrisonProp);
    const float minGarrison = Sane(prefs._vMinGarrisonProp, defaults._vMinGarrisonProp);
    const CQZOwnerArea* homeArea = we.GetHomeArea();
    const CDate today = Today();
    CAIColonialWarfareMinister* colonial = _pColonialWarfareMinister;

    // A pass may start another through the orders it gives: each takes the kept blocks or,
    // nested, makes its own.
    Reused<CQZLandArea*> keptAreas(_BalanceSpares.areas);
    Reused<CDivision*> keptPool(_BalanceSpares.pool);
    Reused<CQZUnit*> keptArmies(_BalanceSpares.armies);
    Reused<CFront*> keptFronts(_BalanceSpares.fronts);
    Reused<double> keptWanted(_BalanceSpares.wanted);
    for (CQZLandArea* area : CopyInto(we._LandAreas, *keptAreas)) {
        // 1. the pool
        int arriving = 0;
        // The pool holds land divisions that have no location, whose date has come and whose home
        // fits this area. It is emptied for each area because the memory is shared by the whole
        // pass.
        std::vector<CDivision*>& pool = *keptPool;
        pool.clear();
        const auto& divisions = we._Divisions;
        for (size_t i = 0; i < divisions.size(); ++i) {
            // The divisions lie apart in memory; the walk waits on each one otherwise.
            if (i + kPrefetchAhead < divisions.size()) {
                const CDivision* ahead = divisions[i + kPrefetchAhead].get();
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->_nLocation);
            }
            CDivision* division = divisions[i].get();
            if (!division->IsLand())
                continue;
            // Divisions under way are not pooled. Those bound for this area are counted, unless
            // they go to a front province, so that step 5.4 can treat them as garrison to come.
            if (division->_nLocation != 0) {
                CProvince* bound = ProvinceOf(division->_nLocation);
                if (LandAreaOf(bound) == area && !garrison->IsFrontProvince(bound, false))
                    ++arriving;
                continue;
            }
            if (!(today >= division->_Date))
                continue;
            const CQZLandArea* at = LandAreaOf(ProvinceOf(division->_nHome));
            // A home inside the area or in one adjacent to it qualifies. A division with home 0
            // belongs to the home area, while one whose home is set but has no land area joins no
            // pool.
            if (at == nullptr ? division->_nHome == 0 && area == homeArea
                              : at == area || area->IsAdjacent(at))
                pool.push_back(division);
        }
        // 2. the king's armies in the area find a holder
        for (CQZUnit* unit : CopyInto(_Armies, *keptArmies)) {
            // Only armies still held by the king itself are placed, and none that is fighting or
            // retreating. The walk goes over a copy because assigning an army to another holder
            // changes the king's list.
            if (!unit->isLandUnit() || unit->_nOwner != us || unit->InCombat() ||
                unit->_bRetreating || unit->_AgentID != GetID())
                continue;
            CProvince* here = unit->GetProvince();
            if (LandAreaOf(here) != area)
                continue;
            auto& army = static_cast<CQZLandUnit&>(*unit);
            // The first running front that contains the province takes the army, even one on the
            // move. Any other moving army stays with the king until it has arrived. Standing
            // armies in unowned land go to the colonial warfare minister if it wants divisions,
            // and the rest go to the garrison.
            CFront* front = nullptr;
            for (CFront* f : _Fronts)
                if (f->IsRunning() && f->ContainsProvince(here->GetNumber())) {
                    front = f;
                    break;
                }
            if (front != nullptr)
                front->AssignArmy(army);
            else if (IsMoving(army))
                continue;
            else if (here->GetOwner() == 0 && colonial != nullptr &&
                     colonial->GetWantedNrOfDivs() > 0)
                colonial->AssignArmy(army);
            else
                garrison->AssignArmy(army);
        }
        // 3. the area's fronts
        std::vector<CFront*>& fronts = *keptFronts;
        fronts.clear();
        bool facingHuman = false;
        int F = 0;
        // Empty fronts are left out, which is what allows step 5 to read a front's first province
        // without a test. F counts the divisions of the fronts kept.
        for (CFront* front : _Fronts) {
            if (front->_pArea != area || front->IsEmpty())
                continue;
            fronts.push_back(front);
            facingHuman = facingHuman || front->_bFacingHuman;
            F += front->GetArmyList()->GetTotalSize();
        }
        // 4. the garrison gathers the pool
        auto garrisonDivisions = [&] {
            // Counts the garrison's divisions in this area only. Step 6 calls it again for a fresh
            // count, after the sharing has moved armies about.
            int divisions = 0;
            for (const CQZUnit* army : *garrison->GetArmyList())
                if (StandsIn(*army, area))
                    divisions += army->GetUnitSize();
            return divisions;
        };
        int G = garrisonDivisions();
        if (!pool.empty()) {
            // The pool goes into the garrison army nearest to the acting capital, among those we
            // control in this area. A moving army is measured from its destination, since that is
            // where it will stand.
            CQZUnit* collector = nullptr;
            float nearest = 0.0f;
            const int capital = we.GetActingCapital();
            for (CQZUnit* army : *garrison->GetArmyList()) {
                if (army->GetController() != us || !StandsIn(*army, area))
                    continue;
                const int from = IsMoving(*army) ? army->GetFinalDestination() : army->_nLocation;
                const float d = CQZCountry::GetDistance(from, capital);
                if (collector == nullptr || d < nearest) {
                    collector = army;
                    nearest = d;
                }
            }
            // With no such army a new one is made: at the capital if this is the home area and we
            // control the capital, otherwise in the area's first province if we control that. If
            // neither holds, the divisions stay in the pool for a later pass.
            if (collector == nullptr) {
                int at = 0;
                const CProvince* seat = ProvinceOf(we._nCapital);
                if (area == homeArea && seat != nullptr && seat->GetController() == us)
                    at = seat->GetNumber();
                else if (!area->_Provinces.IsEmpty() &&
                         we._ControlledProvinces.Contains((*area->_Provinces.begin())->GetNumber()))
                    at = (*area->_Provinces.begin())->GetNumber();
                if (at != 0) {
                    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
                    we.CreateArmy(id, at);
                    if (auto* made = dynamic_cast<CQZLandUnit*>(we.GetUnit(id))) {
                        garrison->AssignArmy(*made);
                        collector = made;
                    }
                }
            }
            if (collector != nullptr)
                for (CDivision* division : pool) {
                    // G is kept in step by hand with each division that joins, because the sharing
                    // below works from G and does not count again.
                    we.AddDivision(collector, division);
                    ++G;
                }
        }
        // 5. the sharing between the garrison and the fronts
        const int T = G + F;
        // T stays fixed during the sharing, since armies only change sides between garrison and
        // fronts. It must be above zero because the garrison's share is divided by it.
        if (!fronts.empty() && T > 0) {
            float g = static_cast<float>(G) / static_cast<float>(T);
            const float r = maxFrontRatio;
            std::vector<double>& wanted = *keptWanted;
            wanted.clear();
            for (CFront* front : fronts) {
                // The wanted density of a front. Being the only front of the area raises the base
                // by a factor of 2.5, as no other front competes for the divisions.
                double w = fronts.size() == 1 ? r * 2.5 : r;
                const CProvince* first = ProvinceOf((*front->begin())->_nProvince);
                const CQZCountry* facing = nullptr;
                // Looks for a country at war with us among the neighbours of the front's first
                // province; if there are several, the last one found counts.
                for (int i = 0; first != nullptr && i < first->_nNeighborCount; ++i) {
                    const CProvince* next = ProvinceOf(first->_pNeighbors[i].province);
                    const CQZCountryID holder = next != nullptr ? next->GetController() : 0;
                    if (holder > 0 && holder < kCountryCount && holder != us &&
                        we._pDiplomacy->_Relations[holder]._bAtWar &&
                        CQZCountry::_pCountry[holder] != nullptr)
                        facing = CQZCountry::_pCountry[holder];
                }
                if (facing != nullptr && std::isfinite(facing->_vMilitaryScore))
                    w += facing->_vMilitaryScore / 100.0;
                // A front facing a human gains a quarter, and the area's other fronts are halved
                // in its favour. With a ratio of 1, two fronts and an enemy score of 50, the base
                // is 1.5: the front facing the human wants 1.875 and the other 0.75.
                if (front->_bFacingHuman)
                    w *= 1.25;
                else if (facingHuman)
                    w *= 0.5;
                wanted.push_back(w);
            }
            // 5.2 over-strength fronts give back
            for (size_t i = 0; i < fronts.size(); ++i) {
                // Fronts give back from 1.25 times the wanted density and are reinforced below
                // 0.75 times. The gap between keeps armies from going to and fro on each pass. At
                // length 4 and a wanted density of 1, a front gives back from 5 divisions and is
                // reinforced below 3.
                CFront& front = *fronts[i];
                const int L = LengthOf(front, true);
                // A front with no more than one division per province gives nothing back, however
                // low its wanted density is.
                if (front.IsEmpty() || front.CalcTotalDivs() <= front.GetSize())
                    continue;
                while (Density(front, L) >= wanted[i] * 1.25 &&
                       front.GetArmyList()->GetSize() > front.GetSize()) {
                    CQZLandUnit* army = front.GetLeastNeededArmy();
                    if (army == nullptr)
                        break;
                    // If the front's army count does not fall, the handover did not take and the
                    // loop would pick armies without end. G grows only after that check.
                    const int before = front.GetArmyList()->GetSize();
                    garrison->AssignArmy(*army);
                    if (front.GetArmyList()->GetSize() >= before)
                        break;
                    G += army->GetUnitSize();
                    g = static_cast<float>(G) / static_cast<float>(T);
                }
            }
            // 5.3 under-strength fronts are reinforced
            for (size_t i = 0; i < fronts.size(); ++i) {
                CFront& front = *fronts[i];
                const int L = LengthOf(front, true);
                if (front.IsEmpty() || Density(front, L) >= wanted[i] * 0.75)
                    continue;
                // The front asks for what brings it to its wanted density, and the garrison offers
                // the part of G above its maximum share. With 1.5 wanted at length 6 and 4
                // divisions present, want is 5; with 12 garrison divisions out of 16 and a maximum
                // of 0.5, available is 3, so 3 are requested.
                const int want = Whole(wanted[i] * L - front.CalcTotalDivs());
                const int available = Whole((g - maxGarrison) * static_cast<float>(G));
                const int n = std::min(want, available);
                if (n < 1)
                    break;
                CQZUnitList given;
                garrison->RequestForces(n, (*front.begin())->_nProvince, &given);
                for (CQZUnit* unit : Copy(given)) {
                    auto& army = static_cast<CQZLandUnit&>(*unit);
                    CProvince* best = nullptr;
                    float nearest = 0.0f;
                    // Picks the nearest province of the front as the destination. The search ends
                    // after the first province without attrition, so the order of the front's
                    // entries matters: those behind it are not measured.
                    for (const CFrontProvince* entry : front) {
                        CProvince* p = ProvinceOf(entry->_nProvince);
                        if (p == nullptr)
                            continue;
                        const float d = CQZCountry::GetDistance(army._nLocation, p->GetNumber());
                        if (best == nullptr || d < nearest) {
                            best = p;
                            nearest = d;
                        }
                        if (!p->IsAttritionProv(&we))
                            break;
                    }
                    G -= army.GetUnitSize();
                    front.AssignArmy(army);
                    if (best != nullptr)
                        front.MoveUnit(army, *best, 0);
                }
            }
            // 5.4 the garrison is refilled
            g = static_cast<float>(arriving + G) / static_cast<float>(T);
            while (g <= minGarrison) {
                CFront* densest = nullptr;
                double highest = 0.0;
                for (CFront* front : fronts) {
                    const double ratio = Density(*front, LengthOf(*front, false));
                    if (densest == nullptr || ratio > highest) {
                        densest = front;
                        highest = ratio;
                    }
                }
                // The front with the most divisions for its length gives, but only at 0.75 or
                // more. If even the densest is thinner, the garrison stays below its minimum.
                CQZLandUnit* army =
                    densest != nullptr && highest >= 0.75 ? densest->GetLeastNeededArmy() : nullptr;
                if (army == nullptr)
                    break;
                const int before = densest->GetArmyList()->GetSize();
                garrison->AssignArmy(*army);
                // As in step 5.2, an unchanged army count ends the loop, which would otherwise
                // never reach its goal.
                if (densest->GetArmyList()->GetSize() >= before)
                    break;
                G += army->GetUnitSize();
                g = static_cast<float>(G) / static_cast<float>(T);
            }
        }
        // 6. the colonial warfare minister
        if (colonial != nullptr && colonial->IsRunning() && colonial->GetWantedNrOfDivs() > 0) {
            CQZLandUnit* army = garrison->GetLeastNeededArmy(area, true);
            // Where the area has a need, the garrison must keep at least 2 divisions and a tenth
            // of that need. With a need of 30, keeping 2 blocks the handover and keeping 4 allows
            // it.
            if (army != nullptr && area->_nNeed > 0) {
                const int left = garrisonDivisions() - army->GetUnitSize();
                if (left < 2 || static_cast<double>(left) / area->_nNeed < 0.1)
                    army = nullptr;
            }
            if (army != nullptr && army->_nLocation != 0) {
                // The army is split into armies of one division each: three divisions become two
                // new armies plus the old one with the last division. The copy is needed because
                // moving a division out changes the army's own list. If an army cannot be made,
                // the remaining divisions go together with the old one.
                const std::vector<CDivision*> divisions = Copy(army->_Divisions);
                for (size_t i = 0; i + 1 < divisions.size() && army->GetUnitSize() > 1; ++i) {
                    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
                    we.CreateArmy(id, army->_nLocation);
                    auto* made = dynamic_cast<CQZLandUnit*>(we.GetUnit(id));
                    if (made == nullptr)
                        break;
                    we.AddDivision(made, divisions[i]);
                    colonial->AssignArmy(*made);
                }
                colonial->AssignArmy(*army);
            }
        }
    }
}

// --- armies abroad ---

void CAIKing::RetrieveArmies()
{
    // Gathers the armies of the garrison, the king, the colonial warfare minister and the fronts,
    // then decides for each one standing still: stay, pass to an ally, walk home, or be shipped.
    // They are copied into one list first, because the orders given below can change the holders'
    // lists.
    CQZAI& we = GetCountry();
    const CQZCountryID us = we.GetNumber();
    CAIGarrisonMinister* garrison = _pGarrisonMinister;
    CAIColonialWarfareMinister* colonial = _pColonialWarfareMinister;
    // The home candidates once: the bonus of each and its place in the list.
    struct Candidate {
        CProvince* province;
        int bonus;
    };
    std::vector<Candidate> homes;
    bool homesKnown = false;
    std::vector<CQZUnit*> armies;
    size_t listed = 0;
    // Adds up the list sizes so that the memory for all armies is reserved at once.
    const auto count = [&listed](CAIAgent* holder) {
        if (holder != nullptr)
            if (CQZUnitList* list = holder->GetArmyList())
                listed += static_cast<size_t>(list->GetSize());
    };
    count(garrison);
    count(this);
    count(colonial);
    for (CFront* front : _Fronts)
        count(front);
    armies.reserve(listed);
    auto take = [&armies](CAIAgent* holder) {
        if (holder == nullptr)
            return;
        if (CQZUnitList* list = holder->GetArmyList())
            for (CQZUnit* unit : *list)
                armies.push_back(unit);
    };
    take(garrison);
    take(this);
    take(colonial);
    for (CFront* front : _Fronts)
        take(front);
    std::vector<std::pair<float, size_t>> order;
    for (CQZUnit* unit : armies) {
        if (unit == nullptr || !unit->isLandUnit() || unit->_bDeleting || unit->_nOwner != us ||
            IsMoving(*unit) || unit->_bRetreating || unit->InCombat())
            continue;
        CProvince* here = PlaceOf(*unit);
        if (here == nullptr)
            continue;
        auto& army = static_cast<CQZLandUnit&>(*unit);
        const CQZCountryID holder = here->GetController();
        // 1.
        if (holder == 0 && colonial != nullptr && army._AgentID == colonial->GetID())
            continue;
        // In our own land there is nothing to retrieve, and in enemy land the army is at work.
        if (holder == us || we.IsEnemy(holder))
            continue;
        // 2.
        CQZCountry* ally =
            holder > 0 && holder < kCountryCount ? CQZCountry::_pCountry[holder] : nullptr;
        // Control is passed on only for an army that we still control ourselves, in an ally's land
        // whose area is a war zone.
        if (ally != nullptr && we.IsAllied(holder) && army.GetController() == us &&
            here->_pOwnerArea != nullptr && here->_pOwnerArea->IsWarZone()) {
            std::vector<CQZUnit*> parts;
            // For an AI ally the army is cut into armies of up to two divisions, and the last two
            // stay in the old one: 7 divisions become 2, 2, 1 and the old army with 2. A human
            // ally gets the army whole.
            if (ally->IsAI()) {
                CQZUnit* last = nullptr;
                int left = army.GetUnitSize();
                int inLast = 0;
                for (CDivision* division : Copy(army._Divisions)) {
                    if (left <= 2)
                        break;
                    if (last == nullptr || inLast >= 2) {
                        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
                        we.CreateArmy(id, army._nLocation);
                        last = we.GetUnit(id);
                        // When no army can be made, the cutting stops; the rest stays in the old
                        // army, which is handed over in any case.
                        if (last == nullptr)
                            break;
                        parts.push_back(last);
                        inLast = 0;
                    }
                    we.AddDivision(last, division);
                    ++inLast;
                    --left;
                }
            }
            parts.push_back(&army);
            for (CQZUnit* part : parts)
                we.GiveControl(part, ally);
            continue;
        }
        // 3. home: the candidates in the order of the best score they could reach
        if (!homesKnown) {
            // The list of homes is built for the first army that needs it and then kept for the
            // others, so a call without such an army never pays for it. Provinces on a front get
            // 50 points off and are preferred.
            homesKnown = true;
            for (int number : we._ControlledProvinces)
                if (CProvince* p = ProvinceOf(number))
                    homes.push_back(
                        {p, garrison != nullptr && garrison->IsFrontProvince(p, false) ? -50 : 0});
        }
        // The score before any path search: distance plus bonus, without its fraction. The index
        // is kept beside it so that the list order can still settle ties after sorting.
        order.clear();
        for (size_t i = 0; i < homes.size(); ++i)
            order.emplace_back(std::trunc(CQZCountry::GetDistance(here->GetNumber(),
                                                                  homes[i].province->GetNumber()) +
                                          static_cast<float>(homes[i].bonus)),
                               i);
        std::sort(order.begin(), order.end());
        CProvince* best = nullptr;
        float bestScore = 10000.0f;
        size_t bestIndex = 0;
        for (const auto& [plain, index] : order) {
            // A land path earns 100 points, so plain - 100 is the best a candidate can reach. As
            // the list is sorted, the first one that cannot win ends the search and spares the
            // remaining path searches. With a best score of -20, a candidate at 81 reaches only
            // -19 and stops it.
            const float bound = plain - 100.0f;
            if (!(bound < bestScore ||
                  (best != nullptr && bound == bestScore && index < bestIndex)))
                break;
            CProvince* p = homes[index].province;
            CQZSafeLandPath path;
            const float score = path.Find(&army, *here, *p) ? bound : plain;
            // Lower scores win, and equal scores go to the province that comes first in the list
            // of homes, as if the list had been walked in its own order.
            if (score < bestScore || (best != nullptr && score == bestScore && index < bestIndex)) {
                best = p;
                bestScore = score;
                bestIndex = index;
            }
        }
        // Only an order that was really given ends the matter. Otherwise the army is sent by
        // transport to a port in our land areas, and without any port it stays where it is.
        if (best != nullptr && MoveUnit(army, *best, 0) == kAIMoveOrdered)
            continue;
        CProvince* port = nullptr;
        for (CQZLandArea* area : we._LandAreas)
            for (CProvince* p : area->_Provinces)
                if (p->HasPort()) {
                    port = p;
                    break;
                }
        if (port != nullptr)
            Transport(army, *port);
    }
}

// --- divisions for a front ---

int CAIKing::RequestDivisions(int count, CAIAgent* caller, int target)
{
    // Takes armies one at a time, the lowest score first, until count is reached or nothing fits.
    // The result is the number of divisions in the armies taken; they have been ordered to move
    // but need not have arrived.
    CQZAI& we = GetCountry();
    CProvince* goal = ProvinceOf(target);
    CQZLandArea* area = LandAreaOf(goal);
    if (goal == nullptr || area == nullptr || count <= 0)
        return 0;
    static const CQZPreferences defaults;
    const float minGarrison = Sane(PrefsOf(we)._vMinGarrisonProp, defaults._vMinGarrisonProp);
    CAIGarrisonMinister* garrison = _pGarrisonMinister;
    const CQZID garrisonID = garrison != nullptr ? garrison->GetID() : NOID;
    std::vector<CQZLandUnit*> candidates;
    int all = 0;
    int held = 0;
    for (CQZUnit* unit : we._UnitList) {
        // The candidates are collected once from the goal's land area. The total stays fixed from
        // here on, while the garrison's part falls with each army taken from it.
        if (!unit->isLandUnit() || unit->_bDeleting || !StandsIn(*unit, area))
            continue;
        all += unit->GetUnitSize();
        if (unit->_AgentID == garrisonID && garrisonID != NOID)
            held += unit->GetUnitSize();
        candidates.push_back(static_cast<CQZLandUnit*>(unit));
    }
    if (all == 0)
        return 0;
    CFront* callerFront = nullptr;
    if (caller != nullptr && caller->IsFront())
        callerFront = static_cast<CFront*>(caller->GetPlan());
    const CQZID callerID = caller != nullptr ? caller->GetID() : NOID;
    int brought = 0;
    // Remembers the chosen armies, because without a caller an army keeps its holder and would be
    // picked again.
    std::vector<CQZLandUnit*> taken;
    while (brought < count) {
        const int missing = count - brought;
        // Judged anew for each army. The garrison gives while its share is above the minimum: with
        // 20 divisions in all and a minimum of 0.25, it gives at 6 and no longer at 5. A front
        // with fewer than two divisions per province may take from it regardless.
        const bool garrisonOpen =
            static_cast<float>(held) / static_cast<float>(all) > minGarrison ||
            (callerFront != nullptr && callerFront->CalcTotalDivs() < 2 * callerFront->GetSize());
        CQZLandUnit* best = nullptr;
        float bestScore = 100000.0f;
        for (CQZLandUnit* army : candidates) {
            // An army larger than what is still missing is passed over, so the result never
            // exceeds count. Armies that the caller already holds bring it nothing new.
            if (army->InCombat() || army->_bRetreating || army->GetProvince() == nullptr ||
                army->_bDeleting || (callerID != NOID && army->_AgentID == callerID) ||
                army->GetUnitSize() > missing ||
                std::find(taken.begin(), taken.end(), army) != taken.end())
                continue;
            CAIAgent* holder = HolderOf(*army);
            float score = CQZCountry::GetDistance(target, army->_nLocation);
            const int kind = PlanKindOf(holder);
            if (kind == kPlanTransport)
                score += 20.0f;
            else if (kind == kPlanInvasion)
                score += 25.0f;
            if (holder != nullptr && holder == garrison && !garrisonOpen)
                continue;
            if (callerFront != nullptr && holder != nullptr && holder != caller &&
                holder->IsFront()) {
                auto& other = static_cast<CFront&>(*holder->GetPlan());
                // Taking from another front is a last resort: 100 points are added, and that front
                // must have ticked 5 times, have a force ratio of at most four fifths of the
                // caller's, and keep one division per province.
                score += 100.0f;
                const int keeps = other.CalcTotalDivs() - army->GetUnitSize();
                if (other._nTickCount < 5 ||
                    other.GetCurrentForceRatio() * 1.25f > callerFront->GetCurrentForceRatio() ||
                    keeps < other.GetSize())
                    continue;
                // The last army standing in a front province is not pulled away, which would leave
                // a gap there.
                if (garrison != nullptr && garrison->IsFrontProvince(army->GetProvince(), false) &&
                    other.GetNrOfArmies(army->_nLocation) < 2)
                    continue;
                const int own = callerFront->CalcTotalDivs();
                // Once the caller has a division for each province, it may take only if the giver
                // is afterwards no worse off in enemies per division. If the giver keeps 4 against
                // 6 it has 1.5, so a caller with 5 against 10, at 2.0, gets the army.
                if (own >= callerFront->GetSize()) {
                    if (keeps <= 0)
                        continue;
                    const double theirs = static_cast<double>(other._nEnemyDivisions) / keeps;
                    const double ours = static_cast<double>(callerFront->_nEnemyDivisions) /
                                        (own > 0 ? static_cast<double>(own) : 0.00001);
                    if (theirs > ours)
                        continue;
                }
            }
            // Comes before the path search, so that only an army that would become the best is
            // searched for.
            if (best != nullptr && !(score < bestScore))
                continue;
            CProvince* here = army->GetProvince();
            // An army in an attrition province, or already at the goal, is accepted without a
            // search. Others need a path to the goal that crosses no attrition province.
            bool reachable = here->IsAttritionProv(&we) || here == goal;
            if (!reachable) {
                CQZSafeLandPath path;
                reachable = path.Find(army, *here, *goal) && !path.HasAttritionProvinces(&we);
            }
            if (reachable) {
                best = army;
                bestScore = score;
            }
        }
        if (best == nullptr)
            break;
        // Size and holder are read before the army is handed over, since the handover can change
        // them.
        brought += best->GetUnitSize();
        taken.push_back(best);
        CAIAgent* holder = HolderOf(*best);
        if (holder == garrison && garrison != nullptr)
            held -= best->GetUnitSize();
        const int kind = PlanKindOf(holder);
        // The transport or invasion plan loses its army, so it is cancelled before the caller
        // accepts the unit. The king itself is never cancelled here.
        if (holder != nullptr && (kind == kPlanTransport || kind == kPlanInvasion) &&
            holder != this)
            holder->Cancel();
        if (caller != nullptr)
            caller->AcceptUnit(*best);
        MoveUnit(*best, *goal, 0);
        if (best->GetUnitSize() == 0)
            break;
    }
    return brought;
}
