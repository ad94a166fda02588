/*
 * Runs the attacks of a front: picks enemy provinces worth attacking, gathers armies for them,
 * orders the marches, and later breaks off battles that go badly. LaunchOffensive rates and sorts
 * the targets, then draws armies through GetBestArmyForAttack until the odds suffice, while
 * holding back a garrison where one is needed. CheckForRetreats weighs the running battles and
 * stores their odds in the target records, where the next LaunchOffensive reads them.
 * NotifyBreakthrough refills the records around one province and starts an offensive against that
 * province alone. The front province records are shared state, so the attacker lists left in them
 * carry over between calls.
 */
#include "ai/ai.h"

#include "ai/ai_front.h"
#include "ai/ai_lookup.h"
#include "country/country.h"
#include "engine/date.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reused_vector.h"
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ai_lookup::CopyInto;
using ai_lookup::CountryOf;
using ai_lookup::LandAreaOf;
using ai_lookup::ProvinceOf;
constexpr CQZCountryID kRebels = kRebelCountry;

// Falls back to a default CDate while the game has no current date, so callers need no null check.
CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// Looks at the steps of the unit's path and not at where it stands; a unit without a path gives
// false.
bool OnPath(const CQZUnit& unit, int province)
{
    for (int step : unit._Path)
        if (step == province)
            return true;
    return false;
}

// Travel time in days, never negative. Without a unit server the answer is 0, which callers take
// as immediate arrival.
int Estimate(CQZUnit& unit, int to)
{
    if (gGlobal._pUnitServer == nullptr)
        return 0;
    return std::max(0, gGlobal._pUnitServer->GetEstimatedMovementTime(&unit, unit._nLocation, to));
}

int CountDivisions(const CQZUnitList& units)
{
    return units.GetTotalSize();
}

} // namespace

// Counts the distinct provinces the units came from. Units whose previous province is 0 are left
// out, so previous provinces 12, 12, 40 and 0 give 2, and a list of such zeros gives 0.
int CFront::CountSources(const CQZUnitList& units)
{
    std::vector<int> seen;
    for (const CQZUnit* unit : units)
        if (unit->_nPrevProv != 0 &&
            std::find(seen.begin(), seen.end(), unit->_nPrevProv) == seen.end())
            seen.push_back(unit->_nPrevProv);
    return static_cast<int>(seen.size());
}

// Goes through the unit server when there is one; the unit cancels its own movement only as the
// fallback.
void CFront::CancelMoves(CQZUnit& unit)
{
    if (gGlobal._pUnitServer != nullptr)
        gGlobal._pUnitServer->CancelMovements(&unit);
    else
        unit.CancelAllMovement();
}

// Asks the unit's own side of the combat to retreat. Nothing happens for a unit outside combat,
// for a unit that is not a land unit, or when there is no province to retreat to, so a cornered
// army fights on.
void CFront::Withdraw(CQZUnit& unit)
{
    CQZCombat* combat = CombatOf(&unit);
    if (combat == nullptr || !unit.isLandUnit())
        return;
    if (static_cast<CQZLandUnit&>(unit).GetRetreatProvinceID() != 0)
        combat->Side(unit.isAttackerCombat()).Retreat(&unit, 0);
}

// Returns the strongest army in the source that is free to attack the target, or null. Armies in
// the committed list or already among the target's attackers are passed over, which is how
// repeated calls from LaunchOffensive walk through the source one army at a time. The caller must
// therefore append the result before asking again.
CQZLandUnit* CFront::GetBestArmyForAttack(CFrontProvince* source, CFrontProvince* target,
                                          CQZUnitList* committed)
{
    const CProvince* from = ProvinceOf(source->_nProvince);
    // A source with a battle in it gives up no army, however many stand there.
    if (from == nullptr || from->HasCombat())
        return nullptr;
    const CProvince* goal = ProvinceOf(target->_nProvince);
    CQZLandUnit* best = nullptr;
    float bestScore = 0;
    for (CQZUnit* unit : source->_Units) {
        // An army must stand in the source itself, be at rest and hold at least one division; the
        // record's unit list alone does not prove this.
        if (!unit->isLandUnit() || unit->_nLocation != source->_nProvince || IsMoving(*unit) ||
            unit->_bRetreating || unit->GetUnitSize() < 1)
            continue;
        if ((committed != nullptr && committed->Contains(unit)) ||
            target->_Attackers.Contains(unit))
            continue;
        float score = CalcStrengthFactor(&unit->_Divisions, true);
        // Units of type 1 are weighted by the target's terrain. A strength of 10 becomes 2 on
        // topology 0 or 4, 4 on topology 1 or 2, and 50 on topology 3; vegetation 0 then divides
        // by 2.5 again, so that 50 ends as 20.
        if (unit->GetUnitType() == 1 && goal != nullptr) {
            switch (goal->_nTopology) {
            case 0:
            case 4:
                score /= 5;
                break;
            case 1:
            case 2:
                score /= 2.5f;
                break;
            case 3:
                score *= 5;
                break;
            default:
                break;
            }
            if (goal->_nVegetation == 0)
                score /= 2.5f;
        }
        // The null test lets the first candidate through even with a score of 0. On equal scores
        // the earlier army stays.
        if (best == nullptr || score > bestScore) {
            best = static_cast<CQZLandUnit*>(unit);
            bestScore = score;
        }
    }
    return best;
}

// With breakthrough 0 the enemy provinces of the front are rated and attacked in order of score;
// otherwise that one province is the sole target. Returns 6 for a front without provinces, 2 when
// a launched attack arrives later than today, and 1 in the remaining cases.
int CFront::LaunchOffensive(int breakthrough)
{
    if (IsEmpty())
        return 6;
    CQZAI& country = GetCountry();
    const int us = country.GetNumber();
    const Prefs prefs = GetPrefs();
    const float base = prefs.baseAttackOdds;
    // Supply is judged by the first province of the front and then holds for the whole offensive.
    const CProvince* first = ProvinceOf((*begin())->_nProvince);
    const bool supplied = first != nullptr && country.IsProvinceSupplyForUs(*first);
    const CDate today = Today();
    CDate latest = today;
    bool launched = false;
    // Armies sent against one target are collected here, so that a later target in the same run
    // cannot claim them again.
    CQZUnitList committed;
    // An offensive may start another (a breakthrough told while armies move): each takes the
    // kept blocks or, nested, makes its own.
    Reused<CFrontProvince*> keptAttacked(_OffensiveSpares.attacked);
    Reused<CFrontProvince*> keptTargets(_OffensiveSpares.targets);
    Reused<CFrontProvince*> keptSources(_OffensiveSpares.sources);
    Reused<int> keptFrom(_OffensiveSpares.from);
    Reused<CQZUnit*> keptAttackers(_OffensiveSpares.attackers);
    std::vector<CFrontProvince*>& attacked = *keptAttacked;
    std::vector<CFrontProvince*>& targets = *keptTargets;
    // Stays null in an ordinary offensive. For a breakthrough it owns a record made just for this
    // call, which must be deleted at the end.
    CFrontProvince* own = nullptr;
    const CQZOwnerArea* home = country.GetHomeArea();

    if (breakthrough == 0) {
        // The exposed and contested marks are set in a walk of their own, because the rating walk
        // below reads the exposed mark of other targets and needs them complete.
        for (CFrontProvince* target : _EnemyFrontProvinces) {
            const CProvince* p = ProvinceOf(target->_nProvince);
            if (p == nullptr)
                continue;
            const int holder = p->GetController();
            const CQZCountry* controller = CountryOf(holder);
            int friendly = 0;
            target->_bContested = false;
            for (int i = 0; i < p->_nNeighborCount; ++i) {
                const CProvince* n = ProvinceOf(p->_pNeighbors[i].province);
                if (n == nullptr)
                    continue;
                const int c = n->GetController();
                if (c != 0 && (c == holder ||
                               (controller != nullptr && controller->_pDiplomacy->AreWeAllied(c))))
                    ++friendly;
                // Contested means that another front of ours, one that still has provinces, also
                // borders this target.
                if (c == us && n->_pFront != nullptr && n->_pFront != this &&
                    n->_pFront->GetCountryID() == us && !n->_pFront->IsEmpty())
                    target->_bContested = true;
            }
            // A target is exposed when fewer than two of its neighbours are held by its holder or
            // that holder's allies.
            target->_bExposed = friendly < 2;
        }
        for (CFrontProvince* target : _EnemyFrontProvinces) {
            const CProvince* p = ProvinceOf(target->_nProvince);
            if (p == nullptr)
                continue;
            const int holder = p->GetController();
            // Rebels in a third country's province are left alone, unless we are at war with the
            // owner or allied to it.
            if (holder == kRebels) {
                const int owner = p->GetOwner();
                if (owner != us && !AtWarWith(owner) && !country.IsAllied(owner))
                    continue;
            }
            // Stored odds of at least 80% of the base mean the fight there already goes well: with
            // a base of 2.0, a target at 1.6 is skipped. The negated comparison also skips a
            // stored value that is not a number. A target with 31 or more divisions attacking
            // takes no more either.
            if (!(target->_vStoredOdds < 0.8f * base) || CountDivisions(target->_Attackers) >= 31)
                continue;
            target->_Attackers.RemoveAll();
            if (holder != us)
                if (CQZCountry* controller = CountryOf(holder))
                    for (CQZUnit* unit : controller->_UnitList) {
                        // Enemy armies marching to or through the target count as defenders if
                        // they can be there within enemyReinfDays. The test against the target's
                        // own units keeps an army from being added twice.
                        if (!unit->isLandUnit() || unit->GetController() != holder ||
                            !IsMoving(*unit) || !OnPath(*unit, target->_nProvince) ||
                            target->_Units.Contains(unit))
                            continue;
                        if (Estimate(*unit, target->_nProvince) < prefs.enemyReinfDays) {
                            target->_Units.Append(unit);
                            target->_vStrength += UnitFactor(*unit);
                        }
                    }
            // Each neighbour we hold gives 100 and each pop entry 15, so three such neighbours and
            // four pops make 360. Being the holder's capital lifts that to 100460, and being
            // contested adds 200000 more, which puts contested targets ahead of ordinary capitals.
            int score = 0;
            for (int i = 0; i < p->_nNeighborCount; ++i) {
                const CProvince* n = ProvinceOf(p->_pNeighbors[i].province);
                if (n == nullptr)
                    continue;
                if (n->GetController() == us)
                    score += 100;
                for (const CFrontProvince* other : _EnemyFrontProvinces)
                    if (other->_nProvince == n->GetNumber() && other->_bExposed) {
                        // Bordering an exposed target matters only if that target's land area has
                        // more than three provinces.
                        const CQZLandArea* area = LandAreaOf(*n);
                        if (area != nullptr && area->GetNumberOfProvinces() > 3)
                            target->_bNextToExposed = true;
                    }
            }
            score += 15 * p->_Pops.GetSize();
            if (const CQZCountry* controller = CountryOf(holder);
                controller != nullptr && controller->_nCapital == p->GetNumber())
                score += 100100;
            if (target->_bContested)
                score += 200000;
            const CQZLandArea* area = LandAreaOf(*p);
            // Land with no life sustainability is attacked only if its area adjoins our home area.
            if ((area == nullptr || !area->IsAdjacent(home)) && p->_nLifeSustainability <= 0)
                continue;
            target->_nScore = score;
            // Insertion keeps the highest score first; targets with equal scores stay in the order
            // of the front's list.
            auto at = targets.begin();
            while (at != targets.end() && (*at)->_nScore >= score)
                ++at;
            targets.insert(at, target);
        }
    } else {
        // The record is not part of the front's own lists, so none of the marks set in the walks
        // above apply to it.
        own = new CFrontProvince(breakthrough);
        if (const CProvince* p = ProvinceOf(breakthrough))
            for (CQZUnit* unit : p->_Units)
                if (unit->isLandUnit() && IsHostile(unit->_nOwner)) {
                    own->_Units.Append(unit);
                    own->_vStrength += UnitFactor(*unit);
                }
        targets.push_back(own);
    }

    for (CFrontProvince* target : targets) {
        CProvince* p = ProvinceOf(target->_nProvince);
        if (p == nullptr)
            continue;
        // Each offensive in a row that launched nothing lowers the demand by 0.15, down to
        // minAttackOdds: a base of 2.0 after three such runs asks for 1.55. A breakthrough starts
        // at the minimum.
        float required = breakthrough != 0 ? prefs.minAttackOdds
                                           : base - 0.15f * static_cast<float>(_nNoOffensiveCount);
        required = std::max(required, prefs.minAttackOdds);
        // These two cases go below the minimum on purpose of the assignment order: they come after
        // the floor is applied, and the supply test comes last, so an unsupplied front uses half
        // the minimum even for a contested target.
        if (target->_bContested)
            required = 0.7f * prefs.minAttackOdds;
        if (!supplied)
            required = 0.5f * prefs.minAttackOdds;

        std::vector<CFrontProvince*>& sources = *keptSources;
        // The kept vector still holds the sources of the target before this one.
        sources.clear();
        for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this))
            if (const CProvince* r = ProvinceOf(record->_nProvince);
                r != nullptr && r->IsAdjacent(target->_nProvince))
                sources.push_back(record);

        // An attack under way.
        CQZUnitList underway;
        for (CQZUnit* army : _Armies)
            if (IsMoving(*army) && !army->_bRetreating && OnPath(*army, target->_nProvince) &&
                army->_nLocation != target->_nProvince)
                underway.Append(army);
        if (!underway.IsEmpty()) {
            for (CQZUnit* army : underway)
                if (!target->_Attackers.Contains(army))
                    target->_Attackers.Append(army);
            // Distinct starting provinces are counted, since the defenders' power is scaled by the
            // number of directions the attack comes from.
            std::vector<int>& from = *keptFrom;
            from.clear();
            for (const CQZUnit* army : underway)
                if (std::find(from.begin(), from.end(), army->_nLocation) == from.end())
                    from.push_back(army->_nLocation);
            const float odds = CalcOdds(
                target->GetAttackingPower(),
                target->GetDefendingPower() * SourceFactor(static_cast<int>(from.size())), *p);
            // Odds stored from the last retreat check are added to the fresh ones. A running
            // attack is called off only below the smaller of the two limits, so it needs less than
            // a new attack to go on. After calling it off, the code falls through and may build a
            // new attack on the same target.
            if (odds + target->_vStoredOdds < std::min(required, prefs.reinforceOdds)) {
                // Walks a copy, so the loop does not depend on the attacker list staying unchanged
                // while moves are cancelled.
                for (CQZUnit* army : CopyInto(target->_Attackers, *keptAttackers))
                    CancelMoves(*army);
                target->_Attackers.RemoveAll();
            } else {
                // Counts as attacked, which removes its units from the threat that later targets'
                // sources must guard against.
                attacked.push_back(target);
                continue;
            }
        }

        // A fresh attack.
        int k = -1;
        for (CFrontProvince* source : sources) {
            if (target->_bSufficient)
                break;
            CQZLandUnit* army = GetBestArmyForAttack(source, target, &committed);
            if (army == nullptr)
                continue;
            ++k;
            const CProvince* s = ProvinceOf(source->_nProvince);
            // An exposed source in an area of more than two provinces attacks only if at least two
            // neighbours of the target are ours, allied or open to us, or if recklessness is 2 or
            // more. Coastal sources outside the home area are exempt.
            if (source->_bExposed && _pArea != nullptr && !(s->_bCoastal && _pArea != home) &&
                _pArea->GetNumberOfProvinces() > 2) {
                int held = 0;
                for (int i = 0; i < p->_nNeighborCount; ++i) {
                    const int c = ProvinceOf(p->_pNeighbors[i].province) != nullptr
                                      ? ProvinceOf(p->_pNeighbors[i].province)->GetController()
                                      : 0;
                    if (c != 0 &&
                        (c == us || country.IsAllied(c) || country._pDiplomacy->HasAccessWith(c)))
                        ++held;
                }
                if (held < 2 && prefs.recklessness < 2)
                    continue;
            }
            const float factor = static_cast<float>(1 - k / 10);
            CQZUnitList chosen;
            // Adds one army per round, until the odds suffice, the source has no free army left,
            // or the garrison rule stops it.
            while (army != nullptr && !target->_bSufficient) {
                // The garrison the source keeps.
                int others = 0;
                int threat = 0;
                for (CFrontProvince* other : targets) {
                    if (other == target)
                        continue;
                    const CProvince* op = ProvinceOf(other->_nProvince);
                    if (op == nullptr || !op->IsAdjacent(source->_nProvince))
                        continue;
                    // Every other target next to the source counts here, but only those not yet
                    // under attack add their divisions to the threat.
                    ++others;
                    if (std::find(attacked.begin(), attacked.end(), other) == attacked.end())
                        threat += other->_Units.GetTotalSize();
                }
                const CQZLandArea* targetArea = LandAreaOf(*p);
                const int reck = prefs.recklessness;
                // The tests below overrule one another in order, so their sequence matters: the
                // one-province coastal rule can demand a garrison again, and recklessness 3 has
                // the last word and drops it.
                bool needed = true;
                if (!s->HasCombat() &&
                    ((targetArea == nullptr || targetArea->GetNumberOfProvinces() < 3) ||
                     others == 0 || (target->_bContested && !supplied && reck > 0) || threat == 0 ||
                     (p->GetNumber() == country._nCapital && reck > 0) ||
                     (CountryOf(p->GetController()) != nullptr &&
                      CountryOf(p->GetController())->_nCapital == p->GetNumber() && reck > 0)))
                    needed = false;
                if (p->GetController() == kRebels ||
                    (p->GetController() == us && s->GetNumber() != country._nCapital))
                    needed = false;
                const CQZLandArea* sourceArea = LandAreaOf(*s);
                if (sourceArea != nullptr && sourceArea->GetNumberOfProvinces() == 1 &&
                    s->_bCoastal && others > 0)
                    needed = true;
                if (reck == 3)
                    needed = false;
                if (needed) {
                    // Half the threat, at most 5; next to an exposed target it is three quarters
                    // with no cap. A threat of 12 asks for 5 in the first case and 9 in the
                    // second. The coastal exemption outside the home area applies here too.
                    int garrison = std::min(5, static_cast<int>(std::lround(0.5 * threat)));
                    if (source->_bNextToExposed && !(s->_bCoastal && _pArea != home))
                        garrison = static_cast<int>(std::lround(0.75 * threat));
                    if (garrison == 0 && threat >= 1)
                        garrison = 1;
                    int count = 0;
                    int held = 0;
                    // Counts the idle divisions still in the source, leaving out armies already
                    // promised. The army under consideration is not in either list yet, so it is
                    // part of the sum.
                    for (const CQZUnit* unit : _Armies)
                        if (unit->_nLocation == source->_nProvince && IsIdle(*unit) &&
                            !committed.Contains(const_cast<CQZUnit*>(unit)) &&
                            !chosen.Contains(const_cast<CQZUnit*>(unit))) {
                            ++count;
                            held += unit->GetUnitSize();
                        }
                    const int size = army->GetUnitSize();
                    if (held <= garrison)
                        break;
                    // Splits off just enough to fill the garrison. With 6 divisions held, a
                    // garrison of 4 and an army of 5, one division stays anyway, so three are
                    // split off and two march. The army keeps at least one division, and armies
                    // under another controller are not split.
                    if (size > 1 && army->GetController() == us && held - size < garrison) {
                        const int rest = held - size;
                        int moved = 0;
                        SplitOff(*army, source->_nProvince, moved, [&](int left, int done) {
                            return left >= 2 && rest + done < garrison;
                        });
                    } else if (count < 2) {
                        // An army that is not split may leave only if a second idle army stays
                        // behind in the source.
                        break;
                    }
                }
                target->_Attackers.Append(army);
                chosen.Append(army);
                const float odds =
                    CalcOdds(target->GetAttackingPower(), target->GetDefendingPower() * factor, *p);
                // Reaching maxAttackOdds ends the gathering for this target, in this source and in
                // those after it.
                target->_bSufficient = odds + target->_vStoredOdds >= prefs.maxAttackOdds;
                army = GetBestArmyForAttack(source, target, &committed);
            }
        }
        if (!target->_bSufficient) {
            const float odds =
                CalcOdds(target->GetAttackingPower(),
                         target->GetDefendingPower() * static_cast<float>(1 - k / 10), *p);
            // An attack short of maxAttackOdds still goes ahead if it meets the required odds.
            // Otherwise the attackers are released and, not being committed yet, stay available to
            // the next target.
            if (odds + target->_vStoredOdds < required) {
                target->_Attackers.RemoveAll();
                continue;
            }
        }
        // Launch: every attacker arrives with the slowest.
        attacked.push_back(target);
        // With travel times of 3, 5 and 9 days, the common arrival is 9 days from today.
        int slowest = 0;
        for (CQZUnit* attacker : target->_Attackers)
            slowest = std::max(slowest, Estimate(*attacker, target->_nProvince));
        CDate arrival = today;
        arrival.AddDays(slowest);
        target->_nArrivalDays = slowest;
        if (arrival > latest)
            latest = arrival;
        for (CQZUnit* attacker : CopyInto(target->_Attackers, *keptAttackers)) {
            // Marks the army as spoken for before the order is given, for the sake of the targets
            // still to come.
            committed.Append(attacker);
            // A separate copy for each order, so that no call can shift the arrival date of the
            // next army.
            CDate when = arrival;
            MoveUnit(*attacker, *p, when, static_cast<TARQTask>(1));
        }
        launched = true;
    }
    // The target lists may still hold this pointer, so they must not be read from here on.
    delete own;
    // Attacks merely kept under way do not count as a launch, so the count also grows while old
    // attacks run, which lowers the odds asked for next time.
    if (launched)
        _nNoOffensiveCount = 0;
    else
        ++_nNoOffensiveCount;
    return latest > today ? 2 : 1;
}

// Checks battles in two walks: first those in enemy provinces, where our side attacks, then those
// in our own provinces, where it defends. The attacker lists are filled from the units actually
// fighting before the odds are computed.
void CFront::CheckForRetreats()
{
    CQZAI& country = GetCountry();
    const Prefs prefs = GetPrefs();
    for (CFrontProvince* target : _EnemyFrontProvinces) {
        const CProvince* p = ProvinceOf(target->_nProvince);
        if (p == nullptr || !p->HasCombat())
            continue;
        const int holder = p->GetController();
        const CQZCountry* controller = CountryOf(holder);
        CQZUnitList joined;
        for (CQZUnit* unit : p->_Units) {
            if (!unit->isLandUnit() || unit->_bRetreating || !unit->InCombat() || unit->_bDeleting)
                continue;
            const CQZCountry* steering = CountryOf(unit->GetController());
            // Units steered by a human player do not count towards the attack.
            if (steering == nullptr || !steering->IsAI())
                continue;
            // If a real country holds the province, a unit counts as an attacker only when that
            // country is at war with the unit's controller. Under rebels or no holder, every
            // fighting unit that passed the tests above counts.
            if (holder != 0 && holder != kRebels &&
                !(controller != nullptr &&
                  controller->_pDiplomacy->_Relations[unit->GetController()]._bAtWar))
                continue;
            joined.Append(unit);
            if (!target->_Attackers.Contains(unit))
                target->_Attackers.Append(unit);
        }
        // The low threshold of 0.3 applies while no attacker has a supplied province to fall back
        // to. One unit with such a province is enough to switch to withdrawOdds.
        float threshold = 0.3f;
        for (CQZUnit* unit : joined)
            if (const CProvince* back =
                    ProvinceOf(static_cast<CQZLandUnit*>(unit)->GetRetreatProvinceID());
                back != nullptr && country.IsProvinceSupplyForUs(*back)) {
                threshold = prefs.withdrawOdds;
                break;
            }
        const float odds =
            CalcOdds(target->GetAttackingPower(),
                     target->GetDefendingPower() * SourceFactor(CountSources(joined)), *p);
        // The fight goes on only with odds above the threshold and an average elan of at least 10.
        // The stored odds then tell LaunchOffensive how this target stands.
        if (odds > threshold && target->_Attackers.GetAverageElan() >= 10) {
            if (!target->_Attackers.IsEmpty())
                target->_vStoredOdds = odds;
            continue;
        }
        for (CQZUnit* unit : target->_Attackers)
            if (unit->InCombat()) {
                // The first fighting unit speaks for the attack; the loop stops after it.
                Withdraw(*unit);
                break;
            }
        target->_Attackers.RemoveAll();
    }

    // Weighed at the first province fought over: the ones passed before change nothing, and
    // most fronts have none.
    float desperation = 0.0f;
    bool desperationKnown = false;
    for (CFrontProvince* record : *static_cast<CList<CFrontProvince*>*>(this)) {
        const CProvince* p = ProvinceOf(record->_nProvince);
        // Our capital and provinces with a land fortress above level 3 are never given up here.
        if (p == nullptr || p->GetNumber() == country._nCapital || p->GetLandFortressLevel() > 3 ||
            !p->HasCombat())
            continue;
        if (!desperationKnown) {
            desperation = country.CalcDesperation();
            desperationKnown = true;
        }
        const int holder = p->GetController();
        const CQZCountry* controller = CountryOf(holder);
        CQZUnitList joined;
        for (CQZUnit* unit : p->_Units) {
            if (!unit->isLandUnit() || unit->_bRetreating || !unit->InCombat() || unit->_bDeleting)
                continue;
            // The controller indexes the relations table, so its range is checked first.
            if (holder != 0 && holder != kRebels &&
                !(controller != nullptr && unit->GetController() >= 0 &&
                  unit->GetController() < kCountryCount &&
                  controller->_pDiplomacy->_Relations[unit->GetController()]._bAtWar))
                continue;
            joined.Append(unit);
            if (!record->_Attackers.Contains(unit))
                record->_Attackers.Append(unit);
        }
        const float odds =
            CalcOdds(record->GetAttackingPower(),
                     record->GetDefendingPower() * SourceFactor(CountSources(joined)), *p);
        // The division drops the fraction: 25 keypoints and a desperation of 0.3 give 2 + 2 + 3 =
        // 7. The higher the limit, the worse the attackers' odds must look before the defenders
        // leave. A desperation that is not finite counts as 0.
        const float limit = static_cast<float>(p->_nKeypoints / 10) + 2 +
                            10 * (std::isfinite(desperation) ? desperation : 0.0f);
        // Written as a negation so that odds that are not a number lead to withdrawal. Staying
        // needs odds below the limit and an average elan above 5.
        if (!(odds < limit && record->_Units.GetAverageElan() > 5))
            for (CQZUnit* unit : record->_Units)
                if (unit->InCombat()) {
                    Withdraw(*unit);
                    break;
                }
        // The list served this check only and is emptied whether or not the defenders stay.
        record->_Attackers.RemoveAll();
    }
}

// Called with the province that was broken through. Each front record next to it is reset and
// refilled with our land units standing in that province, and then an offensive is launched
// against it. A front that is not running ignores the call.
void CFront::NotifyBreakthrough(int province)
{
    if (!IsRunning())
        return;
    // Stays raised until the offensive has returned, so an early return added in between must
    // lower it too.
    _bBusy = true;
    const int us = GetCountryID();
    if (const CProvince* lost = ProvinceOf(province)) {
        for (int i = 0; i < lost->_nNeighborCount; ++i) {
            CFrontProvince* record = GetFrontProvince(lost->_pNeighbors[i].province);
            if (record == nullptr)
                continue;
            record->Reset();
            for (CQZUnit* unit : lost->_Units)
                if (unit->isLandUnit() && unit->GetController() == us)
                    record->_Units.Append(unit);
        }
    }
    // A province number of 0 would make this an ordinary offensive against the whole front.
    LaunchOffensive(province);
    _bBusy = false;
}
