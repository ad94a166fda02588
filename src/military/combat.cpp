// A battle and its two sides: joining, phases, fire, losses, retreats, leaders and the end.
#include "military/combat.h"

#include "ai/ai_agent.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "events/event_classes_country.h"
#include "events/event_classes_military.h"
#include "events/event_classes_variable.h"
#include "events/posting.h"
#include "military/country_relations.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "world/price.h"
#include "world/province.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Runs a battle as a chain of events handled by CQZCombat::Update: the start event prepares both
// sides, each phase trades fire, applies losses and tests for retreat, and the end event releases
// the units. CQZCombat holds two CQZCombatant sides, and each side keeps its unit list, leader,
// countries and retreat state. The host decides and broadcasts, while clients replay the outcome
// through the same handlers. A side is finished once its units are gone or it has retreated as a
// whole, and a side wins when it is unfinished and its opponent is finished. Each phase ends the
// battle or schedules the next one.
CQZID CountryTarget(CQZCountryID number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

CDate TodayDate()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

// What the host decides reaches every machine; what a client derives from the host's events it
// carries out for itself alone, so that nothing it does goes out once more.
void Broadcast(CQZEvent* event)
{
    if (CQZGame::IsHost())
        ProcessGlobalEvent(event);
    else
        ProcessLocalEvent(event);
}

// Gives null when the id names nothing or names an object that is not a unit, so callers must
// allow for null.
CQZUnit* UnitOf(const CQZID& id)
{
    return dynamic_cast<CQZUnit*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

// The units of a list as they stand now: the walks below may take units off the list.
std::vector<CQZUnit*> Snapshot(const CQZUnitList& list)
{
    std::vector<CQZUnit*> units;
    units.reserve(static_cast<size_t>(list.GetSize()));
    for (CQZUnit* unit : list)
        units.push_back(unit);
    return units;
}

// Province 0 means no destination. Armies and fleets each apply their own rule, and a unit that is
// neither can't retreat anywhere.
bool CanRetreatTo(CQZUnit* unit, int province)
{
    if (province == 0)
        return false;
    if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
        return army->CanRetreatTo(province);
    if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
        return fleet->CanRetreatTo(province);
    return false;
}

int OwnRetreatProvince(CQZUnit* unit)
{
    if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
        return army->GetRetreatProvinceID();
    if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
        return fleet->GetRetreatProvinceID();
    return 0;
}

void RemoveThroughServer(CQZCombat* combat, CQZUnit* unit, bool attacker)
{
    if (gGlobal._pCombatServer != nullptr)
        gGlobal._pCombatServer->RemoveUnit(combat, unit, attacker);
}

// GetModifierName indexes this table by BM_ value, so the names must stay in the order of that
// enumeration. A missing name would leave a null entry at the end instead of failing to build.
constexpr const char* kModifierNames[BM_COUNT] = {
    "BM_LEADER",       "BM_ENCIRCLED",        "BM_ENVELOPED",     "BM_FORTIFICATION",
    "BM_TOPOLOGY",     "BM_VEGETATION",       "BM_CLIMATE",       "BM_INFRASTRUCTURE",
    "BM_TANKS",        "BM_ARTILLERY",        "BM_GAS",           "BM_RIVER",
    "BM_AMPH_PENALTY", "BM_DIVISION_PENALTY", "BM_SHORE_BOMBARD", "BM_DUGIN_MODIFIER",
    "BM_EXP",          "BM_STORM_TROOPERS"};

} // namespace

// The static_cast checks nothing. It relies on _pBattle holding a CQZCombat, as UnitCombatStarted
// sets it.
CQZCombat* CombatOf(const CQZUnit* unit)
{
    return unit != nullptr ? static_cast<CQZCombat*>(unit->_pBattle) : nullptr;
}

void ForgetBattle(CQZUnit* unit)
{
    CQZCombat* combat = CombatOf(unit);
    // The battle is the live one the unit's identity names, wherever the unit stands now: an
    // annexed country's armies stand nowhere when they are freed with it.
    if (combat == nullptr ||
        dynamic_cast<CQZCombat*>(CQZDynamicObject::GetObjectFromID(unit->_CombatID)) != combat)
        return;
    // Goes to the sides directly, not through CQZCombat::UnitRemoved, so the battle doesn't end
    // here even if a side runs empty. That side is only marked finished, for a later termination
    // check to find. With keep true the side doesn't call UnitCombatEnded, which is why the unit's
    // pointer is cleared by hand below.
    combat->_pAttacker->UnitRemoved(unit, true);
    combat->_pDefender->UnitRemoved(unit, true);
    unit->_pBattle = nullptr;
    unit->MarkChanged();
}

// --- the side ---

void CQZCombatant::CalculateModifiers(CQZCombatant& opponent)
{
    for (CQZUnit* unit : *GetUnits())
        CalculateModifiers(unit, opponent);
}

// Pools the target side's divisions across its units, up to kMaxTargets, and lets each of this
// side's divisions fire once at a random one. The pool is static to reuse its memory and holds
// plain pointers, so this must not be re-entered and no division may be freed while firing goes
// on.
void CQZCombatant::FireAt(CQZCombatant& target)
{
    static std::vector<CDivision*> targets;
    targets.clear();
    for (CQZUnit* unit : *target.GetUnits()) {
        for (CDivision* division : unit->_Divisions) {
            if (targets.size() >= static_cast<size_t>(kMaxTargets))
                break;
            targets.push_back(division);
        }
    }
    if (targets.empty())
        return;
    const int count = static_cast<int>(targets.size());
    for (CQZUnit* unit : *GetUnits()) {
        for (CDivision* division : unit->_Divisions) {
            CDivision* chosen = nullptr;
            // Up to three draws look for a division that can still be hit. If all three fail, the
            // last one drawn is fired at anyway. With half the pool unable to be hit, that happens
            // about one time in eight.
            for (int draw = 0; draw < 3; ++draw) {
                chosen = targets[static_cast<size_t>(std::rand() % count)];
                if (chosen->CanHit())
                    break;
            }
            division->FireAt(division->_vAttackFactor, chosen->_vDefenceFactor, chosen);
        }
    }
}

// Clears the old leader first, so null leaves the side without one. _pLeaderCountry is not cleared
// then, and still names the last leader's country. A leader who commands no unit on this side gets
// his id recorded, but _LeadingUnit stays NOID and Leader() returns null.
void CQZCombatant::SetLeader(CQZLeader* leader)
{
    _LeadingUnit = NOID;
    _LeaderID = CQZID();
    if (leader == nullptr)
        return;
    for (CQZUnit* unit : *GetUnits()) {
        if (unit->GetCommander() == leader) {
            _LeadingUnit = unit->GetID();
            break;
        }
    }
    _LeaderID = leader->GetID();
    _pLeaderCountry = CountryOf(leader->_nCountry);
}

// Finds the leader through the leading unit each time, so it returns whoever commands that unit
// now, even if that is no longer the leader in _LeaderID.
CQZLeader* CQZCombatant::Leader() const
{
    if (_LeadingUnit == NOID)
        return nullptr;
    for (CQZUnit* unit : *GetUnits())
        if (unit->GetID() == _LeadingUnit)
            return unit->GetCommander();
    return nullptr;
}

// Returns whether the unit was on this side, which lets callers ask both sides without knowing
// which one holds it. With keep true the unit is not told that its battle is over.
bool CQZCombatant::UnitRemoved(CQZUnit* unit, bool keep)
{
    CQZUnitList& units = *GetUnits();
    if (unit == nullptr || !units.Contains(unit))
        return false;
    // Noted before the removal, while the new leader is picked after it, so that the choice can't
    // fall on the unit that is leaving.
    const bool ledIt = _LeadingUnit != NOID && unit->GetID() == _LeadingUnit;
    units.Remove(unit);
    if (!keep)
        UnitCombatEnded(unit, _pCombat);
    if (units.IsEmpty()) {
        _bFinished = true;
        SetLeader(nullptr);
    } else if (ledIt) {
        SetLeader(units.GetHighestRankingLeader());
    }
    return true;
}

void CQZCombatant::UnitDeleted(CQZUnit* unit)
{
    if (unit == nullptr || unit->_bDeleting)
        return;
    if (CQZCountry* owner = CountryOf(unit->_nOwner))
        owner->DeleteUnit(unit->GetID());
}

void CQZCombatant::RemoveOldLeader(CQZLeader* leader)
{
    if (leader != nullptr && _LeadingUnit != NOID && _LeaderID == leader->GetID())
        SetLeader(GetUnits()->GetHighestRankingLeader());
}

void CQZCombatant::KillAll()
{
    if (!CQZGame::IsHost())
        return;
    CQZUnitList& units = *GetUnits();
    while (!units.IsEmpty()) {
        CQZUnit* first = *units.Head();
        KillUnit(first);
        // KillUnit leaves the removal to the combat server. If the same unit still heads the list
        // afterwards, it is dropped here, otherwise the loop would never end.
        if (!units.IsEmpty() && *units.Head() == first)
            units.Remove(first);
    }
}

void CQZCombatant::HandleCombatEnded()
{
    const bool won = IsWinner();
    SetLeader(nullptr);
    CQZUnitList& units = *GetUnits();
    // Units come straight off the list and not through UnitRemoved, so emptying it does not mark
    // this side finished. The other side's IsWinner and the result events sent later still depend
    // on those flags.
    while (!units.IsEmpty()) {
        CQZUnit* unit = *units.Head();
        units.Remove(unit);
        UnitCombatEnded(unit, _pCombat);
        if (CQZGame::IsHost() && won && unit->_nResumeProv != 0 && gGlobal._pUnitServer != nullptr)
            gGlobal._pUnitServer->ScheduleRestartedMove(unit);
    }
}

void CQZCombatant::BattleWon(CQZCombatant*)
{
    if (!CQZGame::IsHost())
        return;
    // Rebuilds the countries from the units still present, so a country whose units have all left
    // or died is not told that it won.
    _Countries.RemoveAll();
    for (CQZUnit* unit : *GetUnits()) {
        if (CountryOf(unit->_nOwner) != nullptr && !_Countries.Contains(unit->_nOwner))
            _Countries.Append(unit->_nOwner);
    }
}

// Only announces the retreat; the units move when the event comes back through HandleRetreat.
// Orders given before the minimum number of phases are dropped. A null unit travels as NOID and
// means the whole side.
void CQZCombatant::Retreat(CQZUnit* unit, int province)
{
    if (!CQZGame::IsHost() || _pCombat->_nPhaseCount < _pCombat->GetMinimumPhases())
        return;
    Broadcast(new CQZRetreatEvent(CQZEVT_COMBAT_RETREAT, _pCombat->GetID(),
                                  unit != nullptr ? DynamicID(unit->GetID()) : DynamicID(NOID),
                                  province, _bAttacker));
}

void CQZCombatant::HandleRetreat(CQZUnit* unit, int province)
{
    // Stored before anything else because RetreatNow and AddUnit read it later. The order for a
    // single unit sets it too, but leaves _bRetreating alone, so the rest of the side fights on.
    _nRetreatProvince = province;
    if (unit != nullptr) {
        unit->Retreat(province);
        return;
    }
    _bRetreating = true;
    for (CQZUnit* member : *GetUnits()) {
        if (!member->_bRetreating)
            member->Retreat(province);
    }
}

void CQZCombatant::RetreatNow(CQZUnit* unit)
{
    if (!CQZGame::IsHost())
        return;
    std::vector<CQZUnit*> units;
    if (unit != nullptr)
        units.push_back(unit);
    else
        units = Snapshot(*GetUnits());
    // Each unit tries the ordered province, then its own retreat province, and is killed if it can
    // reach neither. TakeLosses orders province 0, which CanRetreatTo refuses, so in that case
    // each unit falls back on its own. The walk uses a copy because units leave the side's list on
    // the way.
    for (CQZUnit* member : units) {
        int destination = _nRetreatProvince;
        if (!CanRetreatTo(member, destination)) {
            destination = OwnRetreatProvince(member);
            if (!CanRetreatTo(member, destination))
                destination = 0;
        }
        if (destination == 0) {
            KillUnit(member);
            continue;
        }
        const DynamicID id = member->GetID();
        RemoveThroughServer(_pCombat, member, _bAttacker);
        ProcessLocalEvent(new CQZUnitMoveAddDestEvent(id, static_cast<unsigned short>(destination),
                                                      CDate(), true));
    }
    // A whole-side retreat finishes the side even if some unit is still listed. A single unit's
    // retreat does so only when it was the last one.
    if (unit == nullptr || GetUnits()->IsEmpty())
        _bFinished = true;
}

CQZCombatant& CQZCombatant::GetOpponent() const
{
    return _bAttacker ? *_pCombat->_pDefender : *_pCombat->_pAttacker;
}

// If both sides are finished, neither has won.
bool CQZCombatant::IsWinner() const
{
    return !_bFinished && GetOpponent()._bFinished;
}

void CQZCombatant::GainExp()
{
    for (CQZUnit* unit : *GetUnits()) {
        const CQZLeader* commander = unit->GetCommander();
        float g = CPriceDB::_vExperience;
        if (unit->isNavalUnit())
            g *= 3.0f;
        // With _vExperience at 30 and a commander modifier of 20, g is 30 * 1.2 / 30 = 1.2 for a
        // land unit, so a division with organisation 50 gains 0.6. A naval unit's divisions would
        // gain three times that, 1.8.
        g = g * (1.0f + 0.01f * (commander != nullptr ? commander->GetExpModifier() : 0.0f)) /
            30.0f;
        for (CDivision* division : unit->_Divisions)
            division->_vExperience += division->_vOrganisation * g / 100.0f;
    }
}

void CQZCombatant::TakeLosses()
{
    const CQZCountry* enemy = GetOpponent()._pLeaderCountry;
    const int32_t enemyNumber = enemy != nullptr ? enemy->GetNumber() : 0;
    static std::vector<CDivision*> divisions;
    // Both the units and each unit's divisions are walked as copies, since the kills below can
    // take entries off the live lists.
    for (CQZUnit* unit : Snapshot(*GetUnits())) {
        divisions = Listed(unit->_Divisions);
        for (CDivision* division : divisions) {
            division->TakeLosses(false, enemyNumber);
            // The pending losses and hits are cleared once applied, or the next phase would count
            // them again.
            division->_vPendingStrengthLoss = 0.0f;
            division->_vPendingElanLoss = 0.0f;
            division->_nHits = 0;
            if (division->_vStrength < 0.1f)
                KillDivision(division);
        }
        if (unit->_Divisions.IsEmpty()) {
            KillUnit(unit);
            continue;
        }
        // An attacker with _nTask 2 leaves after one phase: if it survives its losses, it is taken
        // out of the battle and sent back to _nPrevProv. The Contains test skips a unit that is
        // already off this side's list.
        if (_bAttacker && unit->_nTask == 2 && GetUnits()->Contains(unit)) {
            const DynamicID id = unit->GetID();
            RemoveThroughServer(_pCombat, unit, _bAttacker);
            unit->_nTask = 1;
            unit->_nTaskProv = unit->_nPrevProv;
            unit->Retreat(unit->_nPrevProv);
            ProcessLocalEvent(new CQZUnitMoveAddDestEvent(
                id, static_cast<unsigned short>(unit->_nPrevProv), CDate(), true));
        }
    }
    // A worn-out side retreats only while its opponent is still fighting. If the opponent is
    // finished, this side has won and holds its ground, however weak it is.
    if (GetCurrentStrength() < 1.0f && !GetOpponent()._bFinished)
        Retreat(nullptr, 0);
    if (GetCurrentElan() < 5.0f && !GetOpponent()._bFinished)
        Retreat(nullptr, 0);
}

void CQZCombatant::LeaderCheck()
{
    const CQZLeader* leader = Leader();
    if (!CQZGame::IsHost() || leader == nullptr || leader->_nPersonality == 0)
        return;
    // About 5 in 1000 checks pass here, and the second roll passes for 86 to 99, which is 14 in
    // 100. Together that is roughly 7 deaths in 10,000 checks for each side, and checks begin with
    // the fifth phase.
    if (std::rand() % 1000 > 4)
        return;
    if (std::rand() % 100 > 85)
        Broadcast(new CQZLeaderEvent(CQZEVT_KILL_LEADER, _pCombat->GetID(), leader->GetID()));
}

void CQZCombatant::KillUnit(CQZUnit* unit)
{
    if (unit == nullptr)
        return;
    // The id is read before the unit is removed, and the delete event carries the id instead of
    // the pointer.
    const DynamicID id = unit->GetID();
    RemoveThroughServer(_pCombat, unit, _bAttacker);
    Broadcast(new CQZCombatUnitEvent(CQZEVT_COMBAT_DELETE_UNIT, _pCombat->GetID(),
                                     _pCombat->GetID(), id, _bAttacker));
}

void CQZCombatant::KillDivision(CDivision* division)
{
    CQZCountry* country =
        division->_pUnit != nullptr ? CountryOf(division->_pUnit->_nOwner) : division->GetCountry();
    if (country == nullptr)
        return;
    if (CQZGame::IsHost())
        country->KillDivision(division, false);
    else
        ProcessLocalEvent(new CQZKillDivisionEvent(CQZEVT_KILL_DIVISION, country->GetID(),
                                                   division->GetID(), false));
}

void CQZCombatant::UpdateLeader(CQZLeader* leader)
{
    // Fills a vacancy only. A newcomer of higher rank does not displace a leader already in place.
    if (Leader() == nullptr && leader != nullptr)
        SetLeader(leader);
}

void CQZCombatant::AddUnit(CQZUnit* unit)
{
    CQZUnitList& units = *GetUnits();
    // A second join would count the unit's size twice in _nInitialSize, which CalcMajorBattle
    // measures losses against. UnitRemoved does not lower that total when a unit leaves.
    if (units.Contains(unit))
        return;
    if (CountryOf(unit->_nOwner) != nullptr && !_Countries.Contains(unit->_nOwner))
        _Countries.Append(unit->_nOwner);
    _nInitialSize += unit->GetUnitSize();
    // The unit must be listed before UpdateLeader runs, because SetLeader searches the list for
    // the unit its leader commands.
    units.Append(unit);
    UpdateLeader(unit->GetCommander());
    UnitCombatStarted(unit, _pCombat, _bAttacker);
    // A unit that joins a side already in retreat gets the same order as the rest.
    if (_bRetreating)
        unit->Retreat(_nRetreatProvince);
}

// --- the battle ---

CQZCombat::CQZCombat(CProvince* province, const DynamicID& id, CQZCombatant* attacker,
                     CQZCombatant* defender, int type)
    : _nType(type), _pProvince(province), _pAttacker(attacker), _pDefender(defender),
      _nProvince(province != nullptr ? province->GetNumber() : 0)
{
    // The id must exist before RebuildName, which puts it in the name. The battle owns both sides
    // from here on and deletes them in its destructor.
    Create(id);
    _pAttacker->_pCombat = this;
    _pDefender->_pCombat = this;
    RebuildName();
}

CQZCombat::~CQZCombat()
{
    // The units are told that the battle is over while it still exists, and the lists are emptied
    // before the sides are deleted.
    for (CQZCombatant* side : {_pAttacker, _pDefender}) {
        for (CQZUnit* unit : *side->GetUnits())
            UnitCombatEnded(unit, this);
        side->GetUnits()->RemoveAll();
    }
    delete _pAttacker;
    delete _pDefender;
}

void CQZCombat::RebuildName()
{
    char name[96];
    std::snprintf(name, sizeof name, "%s %d in Prov%d", GetTypeName(),
                  static_cast<int>(GetID().number), _nProvince);
    SetName(name);
}

const char* CQZCombat::GetModifierName(int modifier)
{
    return modifier >= 0 && modifier < BM_COUNT ? kModifierNames[modifier] : nullptr;
}

CQZReturnType CQZCombat::Update(CQZEvent* event)
{
    switch (event->GetType()) {
    case CQZEVT_COMBAT_ADD_UNIT:
    case CQZEVT_COMBAT_DELETE_UNIT:
    case CQZEVT_COMBAT_REMOVE_UNIT: {
        auto* e = dynamic_cast<CQZCombatUnitEvent*>(event);
        if (e == nullptr)
            return 0;
        CQZUnit* unit = UnitOf(e->GetRecord()->id28);
        const bool attacker = e->GetRecord()->flag36 != 0;
        if (event->GetType() == CQZEVT_COMBAT_ADD_UNIT)
            AddUnit(unit, attacker);
        else if (event->GetType() == CQZEVT_COMBAT_DELETE_UNIT)
            UnitDeleted(unit, attacker);
        else
            UnitRemoved(unit, attacker, false);
        return 0;
    }
    case CQZEVT_COMBAT_PHASE:
        // A phase that was already scheduled when the battle ended does nothing.
        if (_bEnded)
            return 0;
        // While this is set, UnitRemoved does not end the battle when a side runs empty. Losses
        // can then be worked through on both sides, and ExecuteCombatPhase makes the termination
        // check itself at the end.
        _bInPhase = true;
        _pAttacker->GainExp();
        _pDefender->GainExp();
        ExecuteCombatPhase();
        UpdateWar();
        _bInPhase = false;
        return 0;
    case CQZEVT_COMBAT_STARTED:
        RebuildName();
        _bInPhase = true;
        CombatStarted();
        return 0;
    case CQZEVT_COMBAT_ENDED:
        HandleCombatEnded();
        return 0;
    case CQZEVT_COMBAT_RETREAT: {
        auto* e = dynamic_cast<CQZRetreatEvent*>(event);
        if (e == nullptr)
            return 0;
        const CQZRetreatEventData* r = e->GetRecord();
        HandleRetreat(r->id20 == NOID ? nullptr : UnitOf(r->id20), r->int28, r->flag32 != 0);
        return 0;
    }
    case CQZEVT_KILL_LEADER: {
        auto* e = dynamic_cast<CQZLeaderEvent*>(event);
        CQZLeader* leader = e != nullptr ? CQZLeader::GetLeader(e->GetRecord()->id20) : nullptr;
        if (leader == nullptr)
            return 0;
        _pAttacker->HandleLeaderKilled(leader);
        _pDefender->HandleLeaderKilled(leader);
        // Passed on locally, because the event being handled has itself been carried to the
        // machines that need it.
        ProcessLocalEvent(new CQZLeaderEvent(CQZEVT_KILL_LEADER, CountryTarget(leader->_nCountry),
                                             leader->GetID()));
        return 0;
    }
    default:
        return 0;
    }
}

void CQZCombat::CalcMajorBattle(CQZCombatant* winner, CQZCombatant* loser)
{
    const int winnerLosses = winner->_nInitialSize - winner->GetSize();
    const int loserLosses = loser->_nInitialSize - loser->GetSize();
    // Both sides must have started with at least 10,000. If the loser started with 15,000 and lost
    // 10,000, that passes the two-thirds mark of about 9,990, and the battle is major if the
    // winner lost fewer than 5,000.
    _bMajorBattle = winner->_nInitialSize > 9999 && loser->_nInitialSize > 9999 &&
                    winnerLosses < static_cast<int>(loserLosses * 0.5) &&
                    loserLosses >= static_cast<int>(loser->_nInitialSize * 0.666);
}

bool CQZCombat::IsValid() const
{
    if (_pAttacker->_Countries.IsEmpty() || _pDefender->_Countries.IsEmpty())
        return false;
    const CQZUnitList& attackers = *_pAttacker->GetUnits();
    const CQZUnitList& defenders = *_pDefender->GetUnits();
    for (const CQZUnit* unit : attackers) {
        if (!defenders.IsEnemy(unit) || attackers.IsEnemy(unit))
            return false;
    }
    for (const CQZUnit* unit : defenders) {
        if (!attackers.IsEnemy(unit) || defenders.IsEnemy(unit))
            return false;
    }
    return true;
}

void CQZCombat::AddUnit(CQZUnit* unit, bool attacker)
{
    if (unit == nullptr || unit->_bDeleting)
        return;
    Side(attacker).AddUnit(unit);
    _pAttacker->CalculateModifiers(*_pDefender);
    _pDefender->CalculateModifiers(*_pAttacker);
}

bool CQZCombat::UnitRemoved(CQZUnit* unit, bool, bool keep)
{
    // Both results are stored first, since joining the calls with || would skip the defenders
    // whenever the attackers had the unit.
    const bool fromAttackers = _pAttacker->UnitRemoved(unit, keep);
    const bool fromDefenders = _pDefender->UnitRemoved(unit, keep);
    const bool had = fromAttackers || fromDefenders;
    if (had && CQZGame::IsHost() && !_bInPhase && TerminationCheck())
        EndCombat();
    return had;
}

void CQZCombat::UnitDeleted(CQZUnit* unit, bool)
{
    _pAttacker->UnitDeleted(unit);
    _pDefender->UnitDeleted(unit);
}

void CQZCombat::HandleRetreat(CQZUnit* unit, int province, bool attacker)
{
    CQZCombatant& side = Side(attacker);
    // Both flags are read before the side's handler can set its own. A repeated order therefore
    // doesn't move the side twice, and a side whose opponent is already retreating doesn't leave
    // the field as well.
    const bool wasRetreating = side._bRetreating;
    const bool opponentWasRetreating = side.GetOpponent()._bRetreating;
    side.HandleRetreat(unit, province);
    if (CQZGame::IsHost() && !wasRetreating && !opponentWasRetreating)
        side.RetreatNow(unit);
}

void CQZCombat::RemoveOldLeader(CQZLeader* leader)
{
    _pAttacker->RemoveOldLeader(leader);
    _pDefender->RemoveOldLeader(leader);
}

void CQZCombat::HandleCombatEnded()
{
    if (_bEnded)
        return;
    // Set before the sides are released, so a repeated end event, or the list's destructor after a
    // normal end, finds nothing left to do.
    _bEnded = true;
    _pAttacker->HandleCombatEnded();
    _pDefender->HandleCombatEnded();
}

bool CQZCombat::TryToJoin(CQZUnit* unit)
{
    if (unit == nullptr || _pAttacker->GetUnits()->Contains(unit) ||
        _pDefender->GetUnits()->Contains(unit))
        return false;
    const bool defendersFight = IsValidOpponent(*_pDefender->GetUnits(), unit);
    const bool attackersFight = IsValidOpponent(*_pAttacker->GetUnits(), unit);
    // The unit must be a valid opponent of exactly one side, and it joins the other. If it could
    // fight both or neither, it stays out.
    if (defendersFight == attackersFight)
        return false;
    if (defendersFight)
        AddAttacker(unit);
    else
        AddDefender(unit);
    return true;
}

void CQZCombat::AddAttacker(CQZUnit* unit)
{
    if (unit == nullptr || unit->_bDeleting)
        return;
    Broadcast(
        new CQZCombatUnitEvent(CQZEVT_COMBAT_ADD_UNIT, GetID(), GetID(), unit->GetID(), true));
}

void CQZCombat::AddDefender(CQZUnit* unit)
{
    if (unit == nullptr || unit->_bDeleting)
        return;
    Broadcast(
        new CQZCombatUnitEvent(CQZEVT_COMBAT_ADD_UNIT, GetID(), GetID(), unit->GetID(), false));
}

void CQZCombat::CombatStarted()
{
    Init();
    // Update sets _bInPhase before calling this, so both ways out clear it. Left set, it would
    // keep UnitRemoved from ending the battle before the next phase.
    if (CQZGame::IsHost() && TerminationCheck()) {
        _bInPhase = false;
        EndCombat();
        return;
    }
    ScheduleNextPhase();
    _bInPhase = false;
    if (gpGame == nullptr || !gpGame->_isStarted)
        return;
    const CQZCountry* rebels = CountryOf(kRebelCountry);
    const bool land = _nType == kLandCombat;
    const char* provinceName = _pProvince != nullptr ? _pProvince->GetName() : "";
    // At most one message is shown, and the defender's view comes first. Nothing is shown to a
    // local country whose opponents include the rebels.
    for (CQZCountryID number : _pDefender->_Countries) {
        const CQZCountry* country = CountryOf(number);
        if (country != nullptr && country->IsLocal() && !_pAttacker->IsParticipating(rebels)) {
            const CQZCountry* them = _pAttacker->_pLeaderCountry;
            GameView().ShowMessage(land ? 148 : 146, them != nullptr ? them->GetNumber() : 0, "",
                                   provinceName, them != nullptr ? them->GetName() : "",
                                   _nProvince);
            return;
        }
    }
    for (CQZCountryID number : _pAttacker->_Countries) {
        const CQZCountry* country = CountryOf(number);
        if (country != nullptr && country->IsLocal() && !_pDefender->IsParticipating(rebels)) {
            GameView().ShowMessage(land ? 147 : 145, country->GetNumber(), "", provinceName,
                                   _nProvince);
            return;
        }
    }
}

void CQZCombat::EndCombat()
{
    if (_bEnded)
        return;
    // Must come before the end event, whose handler empties the unit lists that BattleWon and
    // CalcMajorBattle work from.
    if (_pAttacker->IsWinner()) {
        _pAttacker->BattleWon(_pDefender);
        CalcMajorBattle(_pAttacker, _pDefender);
    } else if (_pDefender->IsWinner()) {
        _pDefender->BattleWon(_pAttacker);
        CalcMajorBattle(_pDefender, _pAttacker);
    }
    Broadcast(new CQZCombatEvent(CQZEVT_COMBAT_ENDED, GetID(), _nType, GetID(), TodayDate()));
    SendBattleResultEvents();
    // Queued, so that the battle outlives the phase or the handler that ended it.
    PostLocalEvent(
        new CQZCombatEvent(CQZEVT_COMBAT_ENDED, COMBAT_SERVER, _nType, GetID(), TodayDate()));
}

// The host's phase goes to every machine when it comes due, ahead of what it decides: a client
// that kept its own would run it behind the host's losses, retreats and end that reach it in the
// same frame, and gain less experience, or none.
void CQZCombat::ScheduleNextPhase()
{
    if (!CQZGame::IsHost())
        return;
    CDate when = TodayDate();
    when.AddDays(1);
    ScheduleGlobalEvent(
        new CQZCombatEvent(CQZEVT_COMBAT_PHASE, GetID(), _nType, GetID(), TodayDate()), when);
}

void CQZCombat::SendBattleResultEvents()
{
    if (!CQZGame::IsHost())
        return;
    // Without a winner the defenders merely stand in for one. No won or lost events go out then,
    // and the router hears BATTLE_NO_DECISION for every country.
    CQZCombatant& winner = _pAttacker->IsWinner() ? *_pAttacker : *_pDefender;
    CQZCombatant& loser = winner.GetOpponent();
    const bool decided = winner.IsWinner();
    CList<CQZCountryID> beaten;
    for (CQZCountryID country : loser._Countries)
        beaten.Append(country);
    // The computer opponents hear every country's result; the first notice alone may free
    // the province.
    bool first = true;
    const auto tellRouter = [&](CQZCountryID country, QZBattleResultType result) {
        CAIRouter::NotifyBattleResult(country, *this, decided ? result : BATTLE_NO_DECISION, first);
        first = false;
    };
    for (CQZCountryID country : Listed(winner._Countries)) {
        if (decided)
            ProcessGlobalEvent(new CQZBattleWonEvent(CQZEVT_PROVBATTLEWON, CountryTarget(country),
                                                     _nProvince, beaten));
        tellRouter(country, BATTLE_WON);
    }
    for (CQZCountryID country : Listed(loser._Countries)) {
        if (decided)
            ProcessGlobalEvent(new CQZBattleLostEvent(CQZEVT_PROVBATTLELOST, CountryTarget(country),
                                                      _nProvince, _bMajorBattle ? 1 : 0));
        tellRouter(country, BATTLE_LOST);
    }
}

void CQZCombat::Init()
{
    _pAttacker->Init();
    _pDefender->Init();
    CalculateModifiers();
}

void CQZCombat::CalculateModifiers()
{
    _nModifierFlags = 0;
    _pAttacker->CalculateModifiers(*_pDefender);
    _pDefender->CalculateModifiers(*_pAttacker);
}

void CQZCombat::ExecuteCombatPhase()
{
    CalculateModifiers();
    ++_nPhaseCount;
    if (_nPhaseCount > 4)
        LeaderCheck();
    // Both sides fire before either takes losses, so a division destroyed in this phase still gets
    // its shot. Fortress damage comes in between because it reads the defenders' pending losses,
    // which TakeLosses clears.
    _pAttacker->FireAt(*_pDefender);
    _pDefender->FireAt(*_pAttacker);
    TakeFortressLosses();
    _pAttacker->TakeLosses();
    _pDefender->TakeLosses();
    if (CQZGame::IsHost() && !_pAttacker->_bFinished && !_pDefender->_bFinished) {
        bool retreat = false;
        // The call stands before || so that every unit is asked, even after one has said yes. The
        // order follows the loop because a retreat takes units off the list being walked.
        // Defenders are asked only if no attacker wants to leave.
        for (CQZUnit* unit : *_pAttacker->GetUnits())
            retreat = (CheckForRetreat(unit)) || retreat;
        if (retreat) {
            _pAttacker->Retreat(nullptr, _nProvince);
        } else {
            for (CQZUnit* unit : *_pDefender->GetUnits())
                retreat = (CheckForRetreat(unit)) || retreat;
            if (retreat)
                _pDefender->Retreat(nullptr, _nProvince);
        }
    }
    if (TerminationCheck())
        EndCombat();
    else
        ScheduleNextPhase();
}

void CQZCombat::LeaderCheck()
{
    _pAttacker->LeaderCheck();
    _pDefender->LeaderCheck();
}

bool CQZCombat::TerminationCheck() const
{
    return _pAttacker->_bFinished || _pDefender->_bFinished;
}

void CQZCombat::UpdateWar()
{
    if (_nType != kLandCombat)
        return;
    const CDate today = TodayDate();
    for (CQZCountryID a : _pAttacker->_Countries) {
        for (CQZCountryID d : _pDefender->_Countries) {
            const CQZCountry* attacker = CountryOf(a);
            if (attacker == nullptr || CountryOf(d) == nullptr || attacker->_pDiplomacy == nullptr)
                continue;
            // The rebels have no war with anyone.
            if (CQZWar* war = attacker->_pDiplomacy->GetWarWith(d))
                war->SetWarAction(today);
        }
    }
}

void CQZCombat::TakeFortressLosses()
{
    if (!CQZGame::IsHost() || _pProvince == nullptr)
        return;
    float sum = 0.0f;
    for (CQZUnit* unit : *_pDefender->GetUnits()) {
        for (CDivision* division : unit->_Divisions)
            sum += division->_vPendingStrengthLoss;
    }
    if (!(sum > 0.0f))
        return;
    // A tenth of the defenders' pending losses, cut to a whole number and capped at 1: a sum of 9
    // gives 0, while 25 and 250 both give 1. The minimum with each fortress level keeps damage
    // from exceeding what is there.
    int damage = static_cast<int>(sum * 0.1f);
    if (damage > 1)
        damage = 1;
    const int land = std::min(damage, _pProvince->GetLandFortressLevel());
    const int coastal = std::min(damage, _pProvince->GetCoastalFortressLevel());
    if (land > 0 || coastal > 0)
        ProcessGlobalEvent(new CQZFortressEvent(
            CQZEVT_FORTRESS_DAMAGE, CQZID(kProvinceKind, static_cast<unsigned long>(_nProvince)),
            land, coastal));
}

CQZCombatList::~CQZCombatList()
{
    // Only an owning list ends and frees its battles. Each one comes off the list first, so the
    // list never holds a freed battle.
    if (!_bOwning)
        return;
    while (!IsEmpty()) {
        CQZCombat* combat = *Head();
        Remove(combat);
        combat->HandleCombatEnded();
        delete combat;
    }
}

void UnitCombatStarted(CQZUnit* unit, CQZCombat* combat, bool attacker)
{
    if (unit == nullptr || combat == nullptr)
        return;
    unit->CombatStarted(combat->GetID(), attacker);
    unit->_pBattle = combat;
    unit->MarkChanged();
}

void UnitCombatEnded(CQZUnit* unit, CQZCombat* combat)
{
    // A unit that has since been tied to another battle is left alone.
    if (unit == nullptr || combat == nullptr || unit->_pBattle != combat)
        return;
    unit->CombatEnded(combat->GetID());
}

// The test is not symmetric: only the first unit must have divisions. Land units and other units
// never oppose each other, nor does a unit that is retreating or being deleted.
bool IsValidOpponent(const CQZUnit* unit, const CQZUnit* other)
{
    if (unit == nullptr || other == nullptr || unit == other || unit->_nOwner == other->_nOwner)
        return false;
    if (unit->_bDeleting || other->_bDeleting || unit->_Divisions.IsEmpty())
        return false;
    if (unit->_bRetreating || other->_bRetreating)
        return false;
    if (unit->isLandUnit() != other->isLandUnit())
        return false;
    // The range test guards the relation lookup for owner numbers outside the country table.
    // Co-belligerents don't fight even if IsEnemy would say otherwise.
    if (CQZCountry* owner = CountryOf(unit->_nOwner);
        owner != nullptr && other->_nOwner >= 0 && other->_nOwner < kCountryCount &&
        owner->GetRelation(other->_nOwner)._bCoBelligerent)
        return false;
    return unit->IsEnemy(other);
}

// The unit must be a valid opponent of every member. An empty list gives false, so a side without
// units can't draw anyone in against it.
bool IsValidOpponent(const CQZUnitList& list, const CQZUnit* unit)
{
    if (unit == nullptr || list.IsEmpty())
        return false;
    for (const CQZUnit* member : list) {
        if (!IsValidOpponent(member, unit))
            return false;
    }
    return true;
}

// A unit without an agent never asks to retreat here.
bool CheckForRetreat(const CQZUnit* unit)
{
    CAIAgent* agent = unit != nullptr ? unit->GetAgent() : nullptr;
    return agent != nullptr && agent->CheckForRetreat();
}
