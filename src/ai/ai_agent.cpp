/*
 * Runs the common life of the AI agents, which form a tree: a parent lists its sub-agents and owns
 * those created under it. An agent that finishes, or is cancelled, first empties its own branch
 * and then tells its parent, which unlists it and calls Kill. Kill returns money, units and
 * provinces to the king and posts an event, and the object is deleted when Update receives that
 * event. Units enter an agent through AcceptUnit, which takes them from their former holder. Move
 * orders search a path first and then send events, so an order without a path changes nothing.
 */
#include "ai/ai_agent.h"

#include "ai/ai.h"
#include "ai/ai_cast.h"
#include "ai/ai_king.h"
#include "ai/ai_transport_plan.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/settings.h"
#include "events/event.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/combat.h"
#include "military/country_relations.h"
#include "military/path.h"
#include "military/servers.h"
#include "military/unit.h"
#include "world/port.h"
#include "world/province.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr TARQTask kTaskMove = static_cast<TARQTask>(1);
constexpr auto kMoney = static_cast<AIResourceType>(0);
constexpr auto kBarrack = static_cast<AIResourceType>(7);
constexpr auto kPort = static_cast<AIResourceType>(8);

// The king records a plan as an owner of what it was given.
void RecordOwner(CAIAgent& giver, CAIAgent& plan, AIResourceType kind)
{
    if (!plan.IsPlan())
        return;
    // The king keeps the record even when the giver is some other agent, so the giver serves here
    // just to reach the king.
    CAIAgent* king = giver.GetKing();
    CAIPlan* asPlan = plan.GetPlan();
    if (king != nullptr && asPlan != nullptr)
        king->AddResourceOwner(kind, *asPlan);
}

// Answers 1 while no settings are loaded; otherwise the setting is held within 0 to 4, the range
// GetTickTime counts on to keep its shortening at 40 percent or less.
int Aggressiveness()
{
    if (gpSettings == nullptr)
        return 1;
    return std::clamp(int{gpSettings->GetRecord().aiAggressiveness}, 0, 4);
}

// Whatever is not a land unit gets the fleet list. The answer may be null for an agent that keeps
// no such list, so callers test it.
CQZUnitList* ListOfKind(CAIAgent& agent, const CQZUnit& unit)
{
    return unit.isLandUnit() ? agent.GetArmyList() : agent.GetFleetList();
}

// Goes through the holder's own detach method, so that an agent which sorts its units further, as
// the admiral does, can update all its lists.
void Detach(CAIAgent& agent, CQZUnit& unit)
{
    if (unit.isLandUnit())
        agent.DetachArmy(static_cast<CQZLandUnit&>(unit));
    else if (unit.isNavalUnit())
        agent.DetachFleet(static_cast<CQZNavalUnit&>(unit));
}

// The move events of a found path: the unit server schedules the legs on this machine, every
// machine learns the task.
void PostPathMoves(CQZUnit& unit, CQZPath& path)
{
    // True for the first leg alone. The dated MoveUnit, which sends a whole journey as one event,
    // passes true as well.
    bool first = true;
    for (CProvince& step : path) {
        const auto number = static_cast<unsigned short>(step.GetNumber());
        ProcessLocalEvent(new CQZUnitMoveAddDestEvent(unit.GetID(), number, CDate(), first));
        ProcessGlobalEvent(new CQZTaskEvent(unit.GetID(), kTaskMove, step.GetNumber()));
        first = false;
    }
}

// Cuts steps from the far end, so the unit halts short of its target. With 3 steps and a count of
// 1 it keeps the first 2; with a count of 5 the path ends up empty, which callers must expect.
void Trim(CQZPath& path, int count)
{
    for (int i = 0; i < count && !path.IsEmpty(); ++i)
        path.RemoveTail();
}

bool IsDeleted(const CQZUnit& unit)
{
    return unit._bDeleting;
}

} // namespace

CAIAgent::CAIAgent(CQZAI& country) : _pCountry(&country) {}

// Deletes the branch directly instead of through Kill, so nothing is handed to the king here. Each
// sub-agent leaves the list before its deletion, so the list never holds a dead pointer.
CAIAgent::~CAIAgent()
{
    ClearRejectionList();
    while (!_SubAgents.IsEmpty()) {
        CAIAgent* agent = *_SubAgents.Head();
        _SubAgents.RemoveHead();
        delete agent;
    }
}

bool CAIAgent::Create()
{
    // One counter serves the agents of all countries. It is raised before use, so the first agent
    // gets number 1.
    static uint32_t number = 0;
    return CAISubscriber::Create(CQZID(kAIAgentKind, ++number));
}

// Second half of Kill. The agent is looked up by its identity instead of being carried as a
// pointer, so an event whose agent is already gone deletes nothing. The agent deleted may be this
// one, therefore no member is touched between the deletion and the return.
CQZReturnType CAIAgent::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_KILL) {
        const CQZID id = static_cast<CQZIdentityEvent*>(event)->GetRecord()->id20;
        if (CAIAgent* agent = GetAgent(id))
            delete agent;
        return kHandled;
    }
    return CAISubscriber::Update(event);
}

// Sets the parent but does not enter the agent in the parent's list; AddAgent does that
// separately, as Transport shows.
bool CAIAgent::Create(CAIAgent& parent)
{
    _pParent = &parent;
    return CAIAgent::Create();
}

void CAIAgent::Start()
{
    _bRunning = true;
}

void CAIAgent::Cleanup()
{
    // Cleared before the sub-agents go. When this agent is the king, their Kill then finds a king
    // that is not running and skips the hand-over to an agent that is itself closing down.
    _bRunning = false;
    // The head is read anew each round, because cancelling a sub-agent leads back through
    // NotifyAgentCanceled to this agent and shortens the list during the walk.
    while (!_SubAgents.IsEmpty()) {
        CAIAgent& agent = **_SubAgents.Head();
        if (agent.IsRunning())
            agent.Cancel();
        else
            DestroySubAgent(agent);
        // A sub-agent that stays listed after its cancel is destroyed, so the loop ends.
        if (!_SubAgents.IsEmpty() && *_SubAgents.Head() == &agent)
            DestroySubAgent(agent);
    }
}

void CAIAgent::Finish()
{
    // Set before Cleanup, so that AcceptUnit already refuses units which the closing sub-agents
    // might pass this way.
    _bFinished = true;
    Cleanup();
    if (_pParent != nullptr)
        _pParent->NotifyAgentFinished(*this);
}

// Unlike Finish, an agent without a parent kills itself here, since nobody above it would do so.
void CAIAgent::Cancel()
{
    _bCanceled = true;
    Cleanup();
    if (_pParent != nullptr)
        _pParent->NotifyAgentCanceled(*this);
    else
        Kill();
}

void CAIAgent::Shutdown()
{
    // The qualified call runs this class's Cancel even where a derived class overrides it.
    CAIAgent::Cancel();
}

// Finished and cancelled sub-agents get the same default end. An override that keeps the agent
// listed must reckon with Cleanup, which destroys it anyway.
void CAIAgent::NotifyAgentFinished(CAIAgent& agent)
{
    DestroySubAgent(agent);
}

void CAIAgent::NotifyAgentCanceled(CAIAgent& agent)
{
    DestroySubAgent(agent);
}

void CAIAgent::AddAgent(CAIAgent& agent)
{
    _SubAgents.Append(&agent);
}

void CAIAgent::RemoveAgent(CAIAgent& agent)
{
    _SubAgents.Remove(&agent);
}

void CAIAgent::DestroySubAgent(CAIAgent& agent)
{
    RemoveAgent(agent);
    // An agent listed here but created under another parent is merely unlisted; ending it is left
    // to that parent.
    if (agent._pParent == this)
        agent.Kill();
}

void CAIAgent::Kill()
{
    CAIAgent* king = GetKing();
    // Nothing is returned when the king itself is dying or has stopped. In those cases just the
    // rejections are cleared and the event is posted.
    if (king != nullptr && king != this && king->IsRunning()) {
        // The sums are added to the king without being taken off here, since this agent is about
        // to be deleted.
        if (const float money = GetMoney(); money != 0.0f)
            king->AddMoney(money);
        if (const float manpower = GetManPower(); manpower != 0.0f)
            king->AddManPower(manpower);
        if (const float merchants = GetMerchants(); merchants != 0.0f)
            king->AddMerchants(merchants);
        if (const float colonists = GetColonists(); colonists != 0.0f)
            king->AddColonists(colonists);
        if (const float diplomats = GetDiplomats(); diplomats != 0.0f)
            king->AddDiplomats(diplomats);
        if (CQZUnitList* armies = GetArmyList())
            GiveUnits(*king, *armies);
        if (CQZUnitList* fleets = GetFleetList())
            GiveUnits(*king, *fleets);
        if (CList<CProvince*>* barracks = GetBarrackList())
            GiveBarracks(*king, *barracks);
        if (CList<CProvince*>* ports = GetPortList())
            GivePorts(*king, *ports);
        // Catches units that still carry this agent's identity but stood in neither list, or were
        // left over when GiveUnits stopped at a refusal. It must run while this object exists,
        // because AcceptUnit asks the unit for its former agent and detaches it there.
        for (CQZUnit* unit : _pCountry->_UnitList) {
            if (unit != nullptr && unit->_AgentID == GetID())
                king->AcceptUnit(*unit);
        }
    }
    ClearRejectionList();
    // Posted instead of deleting at once, because Kill is often reached from the agent's own
    // Cancel or Finish, by way of the parent, and those calls still have to return into this
    // object.
    PostLocalEvent(new CQZIdentityEvent(CQZEVT_KILL, GetID(), GetID()));
}

// Each level of aggressiveness cuts base and spread by a tenth, in whole numbers. With base 30,
// spread 10 and level 2 they become 24 and 8, so the result lies between 24 and 31. Both are kept
// at 1 or more, which prevents a wait of zero and a division by zero.
int CAIAgent::GetTickTime(int base, int spread)
{
    const int level = Aggressiveness();
    const int shortBase = base - base * level / 10;
    const int shortSpread = spread - spread * level / 10;
    return (shortBase > 0 ? shortBase : 1) + std::rand() % (shortSpread > 0 ? shortSpread : 1);
}

// --- hand-over ---

void CAIAgent::GiveMoney(CAIAgent& receiver, float amount)
{
    // The plan is recorded as an owner even if it is not running yet. The money moves just to a
    // running receiver, whereas the other Give methods for amounts do not ask.
    RecordOwner(*this, receiver, kMoney);
    if (receiver.IsRunning()) {
        RemoveMoney(amount);
        receiver.AddMoney(amount);
    }
}

void CAIAgent::GiveManPower(CAIAgent& receiver, float amount)
{
    RemoveManPower(amount);
    receiver.AddManPower(amount);
}

void CAIAgent::GiveColonists(CAIAgent& receiver, float amount)
{
    RemoveColonists(amount);
    receiver.AddColonists(amount);
}

void CAIAgent::GiveDiplomats(CAIAgent& receiver, float amount)
{
    RemoveDiplomats(amount);
    receiver.AddDiplomats(amount);
}

void CAIAgent::GiveMerchants(CAIAgent& receiver, float amount)
{
    RemoveMerchants(amount);
    receiver.AddMerchants(amount);
}

void CAIAgent::AssignBarrack(CProvince& province)
{
    // The holder is set before AddBarrack so that an agent which passes the province on can
    // overwrite it. The test afterwards then records this agent as owner solely if the province
    // stayed with it.
    province._pAIHolder = this;
    AddBarrack(province);
    if (province._pAIHolder == this)
        RecordOwner(*this, *this, kBarrack);
}

void CAIAgent::AssignPort(CProvince& province)
{
    province._pAIHolder = this;
    AddPortA(province);
    // As with barracks, no record is made if AddPortA has given the province to another holder.
    if (province._pAIHolder == this)
        RecordOwner(*this, *this, kPort);
}

void CAIAgent::GiveBarrack(CAIAgent& receiver, CProvince& province)
{
    RemoveBarrack(province);
    receiver.AssignBarrack(province);
}

void CAIAgent::GivePort(CAIAgent& receiver, CProvince& province)
{
    RemovePort(province);
    receiver.AssignPort(province);
}

void CAIAgent::GiveBarracks(CAIAgent& receiver, CList<CProvince*>& provinces)
{
    // The list may be this agent's own, which every hand-over shortens.
    for (CProvince* province : Listed(provinces))
        if (province != nullptr)
            GiveBarrack(receiver, *province);
}

void CAIAgent::GivePorts(CAIAgent& receiver, CList<CProvince*>& provinces)
{
    // Walks a copy too, since GivePort removes the province from this agent's ports while the loop
    // runs.
    for (CProvince* province : Listed(provinces))
        if (province != nullptr)
            GivePort(receiver, *province);
}

bool CAIAgent::GiveUnit(CAIAgent& receiver, CQZUnit& unit)
{
    // An agent that is not running gets nothing, and the unit stays with its present holder.
    if (!receiver.IsRunning())
        return false;
    if (unit.isLandUnit())
        return receiver.AssignArmy(static_cast<CQZLandUnit&>(unit));
    if (unit.isNavalUnit())
        return receiver.AssignFleet(static_cast<CQZNavalUnit&>(unit));
    return false;
}

// Stops at the first refusal and leaves the remaining units where they are. Units being deleted
// are skipped and do not count as refused; an empty list answers true.
bool CAIAgent::GiveUnits(CAIAgent& receiver, CQZUnitList& units)
{
    for (CQZUnit* unit : Listed(units)) {
        if (unit == nullptr || IsDeleted(*unit))
            continue;
        if (!GiveUnit(receiver, *unit))
            return false;
    }
    return true;
}

// --- units ---

void CAIAgent::AcceptUnit(CQZUnit& unit)
{
    // The former holder lets go first, even when the next test then refuses the unit because this
    // agent has ended.
    if (CAIAgent* current = unit.GetAgent(); current != nullptr && current != this)
        Detach(*current, unit);
    if (_bCanceled || _bFinished)
        return;
    // Set before the list is looked up, so an agent without a list for this kind still holds the
    // unit, and Kill finds it by identity.
    unit.SetAgent(this);
    CQZUnitList* list = ListOfKind(*this, unit);
    if (list == nullptr)
        return;
    // Taken again, it moves to the front rather than being listed twice.
    constexpr int kCountedFrom = 16;
    // Below 16 entries, or while the list is locked, a plain search is used. Longer lists ask the
    // count first, so a unit that is new to a list of 200 goes in without a search through all
    // 200.
    if (list->IsLocked() || list->GetSize() < kCountedFrom) {
        list->Remove(&unit);
        list->Insert(&unit);
        return;
    }
    int& listed = _Listed.Of(*list, unit);
    if (listed > 0) {
        list->Remove(&unit);
        --listed;
    }
    list->Insert(&unit);
    ++listed;
    // Of recounts when the list's stamp differs from the one it knows, so each change made through
    // the count ends with Seal to keep the count in use.
    _Listed.Seal(*list);
}

bool CAIAgent::IsListed(const CQZUnitList& list, const CQZUnit& unit)
{
    // Find is enough while the count matches the list. Otherwise Of counts the list afresh, and
    // may add a slot with count 0 for a unit it has not met.
    if (_Listed.Holds(list))
        return _Listed.Find(unit) > 0;
    return _Listed.Of(list, unit) > 0;
}

void CAIAgent::AppendListed(CQZUnitList& list, CQZUnit& unit)
{
    // Taken before the append. Afterwards a recount would already include the new entry, and the
    // increment would count it twice.
    int& listed = _Listed.Of(list, unit);
    list.Append(&unit);
    ++listed;
    _Listed.Seal(list);
}

bool CAIAgent::RemoveListed(CQZUnitList& list, CQZUnit& unit)
{
    // A locked list only marks the entry, which the count still counts, as the list does.
    if (list.IsLocked() || !_Listed.Holds(list))
        return list.Remove(&unit);
    // The count falls just when the list reports a removal, so a unit listed twice still counts as
    // listed after one call.
    int& listed = _Listed.Of(list, unit);
    const bool removed = list.Remove(&unit);
    if (removed && listed > 0)
        --listed;
    _Listed.Seal(list);
    return removed;
}

// Answers how often the unit stands in the list, as a reference the caller adjusts along with its
// own change. The table is rebuilt for another list, a changed stamp or a stamp of 0. The
// reference holds until the next call, which may rebuild or enlarge the table.
int& CAIAgent::CListedCount::Of(const CQZUnitList& list, const CQZUnit& unit)
{
    if (_pList != &list || _nStamp != list.GetStamp() || _nStamp == 0) {
        _pList = &list;
        _nStamp = list.GetStamp();
        size_t capacity = 32;
        // Capacity stays a power of two so that a mask can replace the remainder. A list of 20
        // needs 44 slots and gets 64; the extra 4 leave room for two further units before Slot has
        // to grow.
        while (capacity < 2 * static_cast<size_t>(list.GetSize()) + 4)
            capacity *= 2;
        _Slots.assign(capacity, {nullptr, 0});
        _nUsed = 0;
        // At most half full: no growing while the list is counted.
        const size_t mask = capacity - 1;
        for (const CQZUnit* listed : list) {
            if (listed == nullptr)
                continue;
            // Walks on from the hashed place to the unit's slot or a free one. A null key means
            // free, which is why null entries of the list are passed over above.
            for (size_t at = Hash(listed) & mask;; at = (at + 1) & mask) {
                std::pair<const CQZUnit*, int>& slot = _Slots[at];
                if (slot.first == listed) {
                    ++slot.second;
                    break;
                }
                if (slot.first == nullptr) {
                    slot = {listed, 1};
                    ++_nUsed;
                    break;
                }
            }
        }
    }
    return Slot(&unit);
}

// Finds the unit's slot or claims a free one with count 0. A slot whose count drops to 0 keeps its
// key, because freeing it would cut the walk to keys placed behind it.
int& CAIAgent::CListedCount::Slot(const CQZUnit* unit)
{
    // Keeps the table at most half full, so every walk meets a free slot and ends. With 32 slots,
    // a call that finds 16 used doubles the table to 64. The old keys then fill a quarter of it,
    // so the calls that carry them over cannot grow it again.
    if (2 * (_nUsed + 1) > _Slots.size()) {
        std::vector<std::pair<const CQZUnit*, int>> old(_Slots.size() * 2, {nullptr, 0});
        old.swap(_Slots);
        _nUsed = 0;
        for (const auto& [key, count] : old)
            if (key != nullptr)
                Slot(key) = count;
    }
    const size_t mask = _Slots.size() - 1;
    for (size_t at = Hash(unit) & mask;; at = (at + 1) & mask) {
        if (_Slots[at].first == unit)
            return _Slots[at].second;
        if (_Slots[at].first == nullptr) {
            _Slots[at].first = unit;
            ++_nUsed;
            return _Slots[at].second;
        }
    }
}

void CAIAgent::StopUnit(CQZUnit& unit)
{
    if (unit._Path.IsEmpty() || !unit.CanMove())
        return;
    CAIAgent* former = unit.GetAgent();
    // During the cancelling the unit has no agent and stands in neither list, so whatever the
    // cancelling sets off does not find it here. Both are restored below.
    unit.SetAgent(nullptr);
    CQZUnitList* armies = GetArmyList();
    CQZUnitList* fleets = GetFleetList();
    const bool inArmies = armies != nullptr && armies->Remove(&unit);
    const bool inFleets = fleets != nullptr && fleets->Remove(&unit);
    if (gGlobal._pUnitServer != nullptr)
        gGlobal._pUnitServer->CancelMovements(&unit);
    else
        unit.CancelAllMovement();
    // Cancelling can end with the unit marked for deletion; such a unit is not listed again and
    // gets no agent back.
    if (IsDeleted(unit))
        return;
    // It returns at the end of the list, not at its former place.
    if (inArmies)
        armies->Append(&unit);
    if (inFleets)
        fleets->Append(&unit);
    unit.SetAgent(former);
}

// --- rejections ---

void CAIAgent::RejectUnit(CQZUnit& unit)
{
    // A unit that cannot move at present is not recorded, so HasRejectedUnit does not report it on
    // account of this call.
    if (unit.CanMove())
        AddRejection(unit);
}

// The two lists hold each pair once, on both sides, so either answers; the shorter is searched.
void CAIAgent::AddRejection(CQZUnit& unit)
{
    if (unit._RejectingAgents.Contains(this))
        return;
    _RejectedUnits.Insert(&unit);
    unit._RejectingAgents.Insert(this);
}

bool CAIAgent::HasRejectedUnit(CQZUnit& unit)
{
    if (_RejectedUnits.GetSize() < unit._RejectingAgents.GetSize())
        return _RejectedUnits.Contains(&unit);
    return unit._RejectingAgents.Contains(this);
}

void CAIAgent::RemoveRejection(CQZUnit& unit)
{
    _RejectedUnits.Remove(&unit);
    unit._RejectingAgents.Remove(this);
}

void CAIAgent::ClearRejectionList()
{
    // Each unit forgets this agent before the own list is emptied. The destructor and Kill both
    // depend on this, as a unit would otherwise keep a pointer to a deleted agent.
    for (CQZUnit* unit : _RejectedUnits)
        if (unit != nullptr)
            unit->_RejectingAgents.Remove(this);
    _RejectedUnits.RemoveAll();
}

// --- move orders ---

int CAIAgent::MoveUnit(CQZUnit& unit, CProvince& target, CQZPath& path, int trim)
{
    // The caller's path object decides which kind of route is searched; the overloads below differ
    // in that choice. A unit already at the target counts as there even if it could not move, and
    // its standing orders are left alone.
    CProvince* here = unit.GetProvince();
    if (here == &target)
        return kAIMoveThere;
    if (!unit.CanMove())
        return kAIMoveCannot;
    if (here == nullptr || !path.Find(&unit, *here, target))
        return kAIMoveNoPath;
    Trim(path, trim);
    // The trim used up the whole way, so the unit is near enough. It is stopped, because it may
    // still be following an older order.
    if (path.IsEmpty()) {
        StopUnit(unit);
        return kAIMoveThere;
    }
    PostPathMoves(unit, path);
    return kAIMoveOrdered;
}

int CAIAgent::MoveUnit(CQZUnit& unit, CProvince& target, int trim)
{
    if (unit.isLandUnit()) {
        CQZSafeLandPath path;
        return MoveUnit(unit, target, path, trim);
    }
    CQZSafeNavalPath path;
    return MoveUnit(unit, target, path, trim);
}

int CAIAgent::MoveFleet(CQZNavalUnit& fleet, CProvince& target, int trim)
{
    CQZSafeNavalPath path;
    return MoveUnit(fleet, target, path, trim);
}

// Does what MoveUnit does, but searches with the plain path classes in place of the safe ones.
int CAIAgent::ChargeUnit(CQZUnit& unit, CProvince& target, int trim)
{
    if (unit.isLandUnit()) {
        CQZLandPath path;
        return MoveUnit(unit, target, path, trim);
    }
    CQZNavalPath path;
    return MoveUnit(unit, target, path, trim);
}

// Orders a journey that should end on the arrival date. The path found here just proves that a way
// exists; the event carries the target alone, not the legs.
int CAIAgent::MoveUnit(CQZUnit& unit, CProvince& target, CDate& arrival, TARQTask task)
{
    CProvince* here = unit.GetProvince();
    if (here == &target)
        return kAIMoveThere;
    if (!unit.CanMove())
        return kAIMoveCannot;
    bool found = false;
    if (here != nullptr) {
        if (unit.isLandUnit()) {
            CQZLandPath path;
            found = path.Find(&unit, *here, target);
        } else {
            CQZNavalPath path;
            found = path.Find(&unit, *here, target);
        }
    }
    if (!found)
        return kAIMoveNoPath;
    // Counts back from a copy, so the caller's date is unchanged: with arrival on day 20 and an
    // estimate of 6 days, the start is day 14. Without a unit server the start is the arrival date
    // itself.
    CDate start = arrival;
    if (gGlobal._pUnitServer != nullptr)
        start.AddDays(-gGlobal._pUnitServer->GetEstimatedMovementTime(&unit, here->GetNumber(),
                                                                      target.GetNumber()));
    const auto number = static_cast<unsigned short>(target.GetNumber());
    ProcessToHostEvent(new CQZUnitMoveAddDestEvent(unit.GetID(), number, start, true));
    ProcessGlobalEvent(new CQZTaskEvent(unit.GetID(), task, target.GetNumber()));
    return kAIMoveOrdered;
}

// Answers 1 for accepted and 0 for not, instead of the move codes of MoveUnit. In the tutorial it
// answers 1 and does nothing.
int CAIAgent::AcceptAndMove(CQZUnit& unit, CProvince& target, CQZPath& path, int trim)
{
    if (CQZGame::IsTutorial())
        return 1;
    if (unit.GetProvince() == &target) {
        // From here on the unit that TrySplitUnit returns is stopped and accepted, not necessarily
        // the one passed in.
        CQZUnit& split = TrySplitUnit(unit);
        if (!_bCanceled && !_bFinished) {
            StopUnit(split);
            AcceptUnit(split);
        }
        return 1;
    }
    // The path is searched before the split, so a unit that cannot reach the target is not divided
    // for nothing.
    CProvince* here = unit.GetProvince();
    if (!unit.CanMove() || here == nullptr || !path.Find(&unit, *here, target))
        return 0;
    CQZUnit& split = TrySplitUnit(unit);
    if (_bCanceled || _bFinished)
        return 0;
    AcceptUnit(split);
    // A trim that empties the path posts no moves; the unit is accepted all the same and the
    // answer is still 1.
    Trim(path, trim);
    PostPathMoves(split, path);
    return 1;
}

int CAIAgent::AcceptAndMove(CQZLandUnit& army, CProvince& target, int trim)
{
    CQZSafeLandPath path;
    return AcceptAndMove(army, target, path, trim);
}

int CAIAgent::AcceptAndMove(CQZUnit& unit, CProvince& target, int trim)
{
    if (unit.isLandUnit()) {
        CQZSafeLandPath path;
        return AcceptAndMove(unit, target, path, trim);
    }
    CQZSafeNavalPath path;
    return AcceptAndMove(unit, target, path, trim);
}

int CAIAgent::Transport(CQZLandUnit& army, CProvince& destination)
{
    if (army.GetProvince() == &destination)
        return kAIMoveThere;
    if (!army.CanMove())
        return kAIMoveCannot;
    auto* king = dynamic_cast<CAIKing*>(GetKing());
    if (king == nullptr)
        return kAIMoveNoPath;
    // The plan gets this agent as its parent before it is evaluated, but it is neither listed nor
    // started yet. A poor verdict can therefore delete it directly, without the hand-over and
    // event of Kill.
    auto* plan = new CAITransportPlan(*king);
    plan->Create(*this);
    plan->Evaluate(army, destination);
    // Its own verdict: under a plan, GetPriority would answer the root's.
    if (plan->GetOwnPriority() < -0.1f) {
        delete plan;
        return kAIMoveNoPath;
    }
    // Listed before the start, so that a plan which ends during Start is found and removed by the
    // usual notices. The army leaves its present agent first and is free when the plan takes it.
    AddAgent(*plan);
    if (CAIAgent* current = army.GetAgent(); current != nullptr)
        Detach(*current, army);
    plan->Start(army);
    return kAIMoveOrdered;
}

// --- merging ---

namespace {

// Units in a province with combat, or in retreat, are left as they are.
bool MayMerge(const CQZUnit& unit)
{
    const CProvince* here = unit.GetProvince();
    return here != nullptr && !here->HasCombat() && !unit._bRetreating;
}

void RequestMerge(CQZUnit& kept, CQZUnit& absorbed)
{
    ProcessToHostEvent(
        new CQZUnitMergeEvent(CQZEVT_REQUEST_MERGE, ALLSERVER, kept.GetID(), absorbed.GetID()));
}

} // namespace

// Merges what the caller's list holds at the unit's location, without comparing destinations or
// controllers as MergeUnit does. True means that at least one request was sent to the host.
bool CAIAgent::MergeTheseUnits(CQZUnit& unit, CQZUnitList* list)
{
    if (list == nullptr || !MayMerge(unit))
        return false;
    bool sent = false;
    for (CQZUnit* other : Listed(*list)) {
        if (other == nullptr || other == &unit || other->_nLocation != unit._nLocation)
            continue;
        if (CAIAgent* agent = other->GetAgent(); agent != nullptr && agent->IsFront())
            if (other->isLandUnit())
                DetachArmy(static_cast<CQZLandUnit&>(*other));
        // The absorbed unit is released and unlisted before the request goes out, so the list does
        // not keep a unit that the merge is to use up.
        other->SetAgent(nullptr);
        list->Remove(other);
        RequestMerge(unit, *other);
        sent = true;
    }
    return sent;
}

bool CAIAgent::MergeUnit(CQZUnit& unit, CQZUnitList* list)
{
    if (list == nullptr || !MayMerge(unit) || unit.GetController() != unit._nOwner)
        return false;
    CProvince* here = unit.GetProvince();
    const CQZUnitList* candidates = &here->_Units;
    // A fleet in a land province lies in its port, so its partners are sought among the port's
    // fleets and not among the province's units.
    if (unit.isNavalUnit() && here->IsLand()) {
        if (here->_pPort == nullptr)
            return false;
        candidates = &here->_pPort->_Fleets;
    }
    // Partners must share the final destination, since the merged unit can follow just one
    // journey.
    const int destination = unit.GetFinalDestination();
    bool sent = false;
    for (CQZUnit* other : Listed(*candidates)) {
        if (other == nullptr || other == &unit || other->GetAgent() != this ||
            other->_bRetreating || other->GetFinalDestination() != destination ||
            other->isLandUnit() != unit.isLandUnit() ||
            other->GetController() != unit.GetController())
            continue;
        Detach(*this, *other);
        list->Remove(other);
        RequestMerge(unit, *other);
        sent = true;
    }
    return sent;
}

bool CAIAgent::MergeArmy(CQZLandUnit& army)
{
    return MergeUnit(army, GetArmyList());
}

bool CAIAgent::MergeFleet(CQZNavalUnit& fleet)
{
    return MergeUnit(fleet, GetFleetList());
}

bool CAIAgent::MergeUnit(CQZUnit& unit)
{
    return MergeUnit(unit, ListOfKind(*this, unit));
}

// --- province valuation ---

float CAIAgent::GetEnemyProvinceValue(CProvince& province)
{
    // Example: fortress 2, a capital, next to our land but not to our acting capital, supply 8,
    // strategic value 3. 6 - 2 + 5 is 9, and (9 + 25) * 2 is 68. Three supply cuts leave about
    // 41.8, and the strategic 30 gives about 71.8. Next to our capital too, the 68 would first
    // become 186.
    const CQZCountryID us = GetCountryID();
    float value = 6.0f - static_cast<float>(province.GetLandFortressLevel());
    if (province.HasCapital())
        value += 5.0f;
    if (province.IsNational(us))
        value += 10.0f;
    if (const int capital = _pCountry->GetActingCapital();
        capital > 0 && province.IsAdjacent(capital))
        value = (value + 25.0f) * 2.0f;
    if (province.IsAdjacentToOwnerController(us))
        value = (value + 25.0f) * 2.0f;
    const int supply = province.GetSupplyLimit();
    // The limits add up: a supply of 3 meets all four and keeps about 52 percent, a supply of 25
    // meets one and keeps 85. The strategic value is added later and escapes the cuts.
    for (const bool holds : {supply <= 4, supply <= 9, supply < 20, supply < 30})
        if (holds)
            value *= 0.85f;
    return 10.0f * static_cast<float>(province._nStrategicValue) + value;
}

float CAIAgent::GetFriendlyProvinceValue(CProvince& province)
{
    // Example: fortress 1, owned and controlled by us, supply 15, no other bonus. 5 doubles to 10,
    // the two supply cuts leave 4, control raises it to 10, and the final half gives 5.
    const CQZCountryID us = GetCountryID();
    float value = 6.0f - static_cast<float>(province.GetLandFortressLevel());
    if (province.HasCapital())
        value *= 2.0f;
    if (province.GetOwner() == us)
        value *= 2.0f;
    else if (province.GetController() == us)
        value *= 1.5f;
    else if (province.IsAdjacentToOwnerController(us))
        value *= 2.5f;
    if (province.IsNational(us))
        value *= 5.0f;
    // These cuts also add up and are far steeper than for enemy land: a supply of 3 keeps about a
    // thirtieth, a supply of 25 keeps four fifths.
    const int supply = province.GetSupplyLimit();
    if (supply <= 4)
        value *= 0.25f;
    if (supply <= 9)
        value /= 3.0f;
    if (supply < 20)
        value *= 0.5f;
    if (supply < 30)
        value /= 1.25f;
    if (province._pOwnerArea != nullptr && province._pOwnerArea == _pCountry->GetHomeArea())
        value *= 1.1f;
    if (province.GetController() == us)
        value *= 2.5f;
    return value * 0.5f;
}

int CAIAgent::GetEnemyPower(CProvince& province)
{
    return province._Units.GetEnemyPower(*_pCountry);
}

// Sums the enemy power in neighbours of the same kind, land beside land or sea beside sea. Units
// in the province itself are left to GetEnemyPower.
int CAIAgent::GetEnemyAdjacentPower(CProvince& province)
{
    int power = 0;
    for (int i = 0; i < province._nNeighborCount; ++i) {
        CProvince* other = CProvince::GetProvince(province._pNeighbors[i].province);
        if (other != nullptr && other->IsLand() == province.IsLand())
            power += GetEnemyPower(*other);
    }
    return power;
}

CQZCountryID CAIAgent::GetCountryID() const
{
    return _pCountry->GetNumber();
}

CAIAgent* CAIAgent::GetAgent(const CQZID& id)
{
    // The empty identity is answered without a lookup. Callers must test for null, as Update does
    // before it deletes.
    if (id == NOID)
        return nullptr;
    return ai_cast::Cast<CAIAgent>(CIdentity::GetObjectFromID(id));
}
