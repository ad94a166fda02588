/*
 * Runs one country for the AI by sharing its armies, fleets, provinces and resources among
 * sub-agents and taking them back when those end. Start builds the sub-agents in a fixed order and
 * books the first tick; from then on NotifyTick serves pending requests, redraws the fronts, frees
 * canceled agents, evens out the armies and books the next tick. Notices of war, peace and changed
 * provinces run parts of the same cycle early, and new resources or units wake the requests that
 * wait for them. UpdateFronts is the hub: it settles who holds each army, then has RehomeFronts
 * tidy the old fronts and FindThreats draw new ones. Many calls here change the lists being
 * walked, so such walks go over copies.
 */
#include "ai/ai_king.h"

#include "ai/ai.h"
#include "ai/ai_admiral.h"
#include "ai/ai_architect.h"
#include "ai/ai_armament_minister.h"
#include "ai/ai_colonial_warfare_minister.h"
#include "ai/ai_foreign_minister.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_general.h"
#include "ai/ai_lookup.h"
#include "ai/ai_plan.h"
#include "ai/ai_reinforcements.h"
#include "country/full_war.h"
#include "engine/game.h"
#include "engine/global.h"
#include "events/event_classes_general.h"
#include "military/diplomacy.h"
#include "military/servers.h"
#include "military/unit.h"
#include "military/war.h"
#include "platform/support/xj_assert.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/state.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using ai_lookup::Copy;
using ai_lookup::LandAreaOf;
using ai_lookup::ProvinceOf;

// How many entries ahead the army walks prefetch: at index 0 they ask for entry 6. It is a hint
// for speed and has no effect on results.
constexpr size_t kAhead = 6;

// Leaves out the square root because the result is only compared, never used as a length: offsets
// of 3 and 4 give 25, not 5.
float SquaredDistance(const CProvince& a, const CProvince& b)
{
    const float dx = static_cast<float>(a._UnitPoint.x) - static_cast<float>(b._UnitPoint.x);
    const float dy = static_cast<float>(a._UnitPoint.y) - static_cast<float>(b._UnitPoint.y);
    return dx * dx + dy * dy;
}

// Only reports the bad value; the callers test again before they store anything.
void CheckFinite(float value, const char* expression)
{
    if (!std::isfinite(value))
        XJ_assert_failed(expression, "ai_king", __LINE__);
}

} // namespace

CAIKing::CAIKing(CQZAI& country) : CAIAgent(country) {}

CAIKing::~CAIKing()
{
    // The records themselves, not the list: they may have gone first.
    for (int number = 0; number < CProvince::kRecords; ++number)
        if (CProvince* province = CProvince::GetProvince(number);
            province != nullptr && province->_pAIHolder == this)
            province->_pAIHolder = nullptr;
    // Requests still queued belong to the king and are deleted here, so each queue is emptied
    // afterwards to leave no dangling pointers.
    for (auto& queue : _Requests) {
        for (CAIRequest* request : queue) {
            if (request->GetPlanPtr() != nullptr)
                request->SetCanceled();
            delete request;
        }
        queue.RemoveAll();
    }
    // NotifyAgentCanceled took these agents out of the agent list, so _Canceled is what still
    // leads to them if no tick came to release them.
    DeleteAll(_Canceled);
}

// The agent is registered with the king before its Start runs, so Start can already rely on that
// link. The caller stores the returned pointer only afterwards: while the agent starts, the king's
// own field for it still has its earlier value.
template <class T>
T* CAIKing::StartSubAgent(T* agent)
{
    agent->Create(*this);
    AddAgent(*agent);
    agent->Start();
    return agent;
}

// A country without a diplomacy record counts as at peace.
bool CAIKing::IsAtWar() const
{
    return GetCountry()._pDiplomacy != nullptr && GetCountry().AmIAtWar();
}

// The order matters. The admiral must exist before the units are dealt out, since fleets go
// straight to him, and the generals come after CAIAgent::Start because NotifyLandAreaAdded ignores
// a king that is not running.
void CAIKing::Start()
{
    CQZAI& country = GetCountry();
    _pAdmiral = StartSubAgent(new CAIAdmiral(*this));
    // A copy: the hand-over may change the country's list.
    const std::vector<CQZUnit*> units = Copy(country._UnitList);
    for (CQZUnit* unit : units) {
        if (auto* army = dynamic_cast<CQZLandUnit*>(unit))
            AssignArmy(*army);
        else if (auto* fleet = dynamic_cast<CQZNavalUnit*>(unit))
            _pAdmiral->AssignFleet(*fleet);
    }
    for (int number : country._OwnedProvinces) {
        if (CProvince* province = ProvinceOf(number)) {
            _Provinces.Append(province);
            province->_pAIHolder = this;
        }
    }
    CAIAgent::Start();
    _pReinforcements = StartSubAgent(new CAIReinforcements(*this));
    _pArchitect = StartSubAgent(new CAIArchitect(*this));
    _pForeignMinister = StartSubAgent(new CAIForeignMinister(*this));
    _pArmamentMinister = StartSubAgent(new CAIArmamentMinister(*this));
    // Fronts take their armies from the king before the garrison minister exists; in peace he then
    // gets what is left in _Armies, while in war the rest stays with the king.
    UpdateFronts();
    _pGarrisonMinister = StartSubAgent(new CAIGarrisonMinister(*this));
    _pColonialWarfareMinister = StartSubAgent(new CAIColonialWarfareMinister(*this));
    if (!IsAtWar())
        GiveUnits(*_pGarrisonMinister, _Armies);
    for (CQZLandArea* area : country._LandAreas)
        NotifyLandAreaAdded(*area);
    Subscribe(kAINotifyWar);
    Subscribe(kAINotifyPeace);
    Subscribe(kAINotifyProvinceOwnerChanged);
    Subscribe(kAINotifyProvinceControllerChanged);
    Tick(GetDistributionDelay(), 0);
}

// Gives 20 to 39 days in peace and, by whole-number division, 5 to 9 in war: a roll of 27 becomes
// 27 / 4 = 6. The floor of 2 would matter only if these ranges were lowered.
int CAIKing::GetDistributionDelay() const
{
    int days = std::rand() % 20 + 20;
    if (IsAtWar())
        days /= 4;
    return days < 2 ? 2 : days;
}

// A king that is not running returns without booking another tick, so the chain ends there and
// only Start begins it again.
void CAIKing::NotifyTick(int)
{
    if (!IsRunning())
        return;
    // The range is tested before the table is read, so a stale or foreign number cannot index
    // outside _pCountry.
    if (_nWarTarget < 0 || _nWarTarget >= kCountryCount ||
        CQZCountry::_pCountry[_nWarTarget] == nullptr)
        _nWarTarget = 0;
    for (int type = 0; type < kAIResourceCount; ++type)
        if (HasPendingRequests(static_cast<AIResourceType>(type)))
            TickResource(static_cast<AIResourceType>(type));
    // Must come before ReleaseCanceled. It looks up the holder of each army by ID and takes back
    // those whose holder is canceled; once that agent was killed, the armies would still carry the
    // ID of something gone.
    UpdateFronts();
    // The repair pass has taken their armies back: nothing holds them any more.
    ReleaseCanceled();
    CheckMobilization();
    StartRedeployPlans();
    BalanceArmies();
    if (!GetCountry().IsControlled())
        RetrieveArmies();
    Tick(GetDistributionDelay(), 0);
}

// Each agent is unlinked before Kill, so the list never keeps one that has been killed. The head
// is read afresh each time, so agents added meanwhile are released in the same call.
void CAIKing::ReleaseCanceled()
{
    while (!_Canceled.IsEmpty()) {
        CAIAgent* agent = *_Canceled.begin();
        _Canceled.RemoveHead();
        agent->Kill();
    }
}

CQZReturnType CAIKing::Update(CQZEvent* event)
{
    if (event != nullptr && event->GetType() == CQZEVT_TICK_RESOURCE) {
        const AIResourceType type =
            static_cast<CQZTickResourceEvent*>(event)->GetRecord()->resource20;
        // The type comes from the event record and indexes _bTickPending, hence the range test in
        // both branches. A king that is not running still clears the mark, because the event it
        // stood for is now used up. kAIManPower matches neither branch, and its event is merely
        // reported as handled.
        if (IsRunning() && type >= 0 && type < kAIResourceCount && type != kAIManPower)
            HandleRequest(type);
        else if (type >= 0 && type < kAIResourceCount && type != kAIManPower)
            _bTickPending[type] = false;
        return kHandled;
    }
    return CAIAgent::Update(event);
}

void CAIKing::AddMoney(float amount)
{
    const float before = _vMoney;
    // The amount and the sum are both tested, since two finite floats can still overflow: 3e38 +
    // 3e38 is infinite. A rejected amount leaves _vMoney as it was.
    const float after = before + amount;
    CheckFinite(after, "std::isfinite( _vMoney )");
    // One bad amount must not spread through every plan.
    if (std::isfinite(amount) && std::isfinite(after))
        _vMoney = after;
    if (IsRunning() && HasPendingRequests(kAIMoney))
        TickResource(kAIMoney);
}

// There is no floor at zero: 50 less 80 leaves -30. No request is woken, as less money cannot help
// one.
void CAIKing::RemoveMoney(float amount)
{
    const float after = _vMoney - amount;
    CheckFinite(after, "std::isfinite( _vMoney )");
    if (std::isfinite(amount) && std::isfinite(after))
        _vMoney = after;
}

// The king's share never stays above the country's own manpower by more than a rounding error:
// with a cap of 10, adding 3 to 9 leaves 10, while 10.00005 is let stand.
void CAIKing::AddManPower(float amount)
{
    _vManPower += amount;
    const float cap = GetCountry()._vManpower;
    if (_vManPower > cap + 0.0001f)
        _vManPower = cap;
    if (IsRunning() && HasPendingRequests(kAIManPower))
        TickResource(kAIManPower);
}

void CAIKing::AddColonists(float amount)
{
    _vColonists += amount;
    if (IsRunning() && HasPendingRequests(kAIColonists))
        TickResource(kAIColonists);
}

void CAIKing::AddDiplomats(float amount)
{
    _vDiplomats += amount;
    if (IsRunning() && HasPendingRequests(kAIDiplomats))
        TickResource(kAIDiplomats);
}

void CAIKing::AddMerchants(float amount)
{
    _vMerchants += amount;
    if (IsRunning() && HasPendingRequests(kAIMerchants))
        TickResource(kAIMerchants);
}

// Also the way back for armies whose holder has ended, through UpdateFronts. A king not yet
// running only stores the army; a running one wakes the army requests so that it can be handed on.
bool CAIKing::AssignArmy(CQZLandUnit& army)
{
    AcceptUnit(army);
    if (IsRunning())
        TickResource(kAIArmy);
    return true;
}

// Takes the army off the list only; its _AgentID is not touched here.
void CAIKing::DetachArmy(CQZLandUnit& army)
{
    _Armies.Remove(&army);
}

// While the king runs, fleets go on to the admiral at once; before that, or without an admiral,
// they wait in _Fleets.
bool CAIKing::AssignFleet(CQZNavalUnit& fleet)
{
    if (IsRunning() && _pAdmiral != nullptr)
        _pAdmiral->AssignFleet(fleet);
    else
        AcceptUnit(fleet);
    if (IsRunning())
        TickResource(kAIFleet);
    return true;
}

void CAIKing::DetachFleet(CQZNavalUnit& fleet)
{
    _Fleets.Remove(&fleet);
}

// Only an army the king holds himself can serve a request, and only once it is free to move; for
// one held by another agent nothing happens here.
void CAIKing::NotifyArmyMoved(CQZLandUnit& army)
{
    if (army._AgentID == GetID() && army.CanMove())
        TickResource(kAIArmy);
}

void CAIKing::NotifyArmyFinishedCombat(CQZLandUnit& army)
{
    NotifyArmyMoved(army);
}

void CAIKing::NotifyFleetMoved(CQZNavalUnit& fleet)
{
    if (fleet._AgentID == GetID() && fleet.CanMove())
        TickResource(kAIFleet);
}

void CAIKing::NotifyFleetFinishedCombat(CQZNavalUnit& fleet)
{
    NotifyFleetMoved(fleet);
}

void CAIKing::HandleArmyOverflow()
{
    // An army still listed is still held by the king: an army leaves the list as its agent
    // changes, and units are deleted by a queued event, never during this walk. The holder is
    // read instead of searching the list, which made the walk quadratic.
    const std::vector<CQZUnit*> armies = Copy(_Armies);
    for (size_t i = 0; i < armies.size(); ++i) {
        // The armies lie apart in memory; the walk waits on each one otherwise.
        if (i + kAhead < armies.size())
            __builtin_prefetch(&armies[i + kAhead]->_AgentID);
        if (armies[i]->_AgentID == GetID())
            GiveToClosestGeneral(static_cast<CQZLandUnit&>(*armies[i]));
    }
}

void CAIKing::HandleFleetOverflow()
{
    // Handing over one fleet may move others out of _Fleets, so each is looked up again before it
    // is given away.
    const std::vector<CQZUnit*> fleets = Copy(_Fleets);
    for (CQZUnit* unit : fleets)
        if (_Fleets.Contains(unit))
            GiveToClosestAdmiral(static_cast<CQZNavalUnit&>(*unit));
}

bool CAIKing::GiveToClosestAdmiral(CQZNavalUnit& fleet)
{
    if (_pAdmiral == nullptr || !fleet.CanMove() || fleet._bDeleting)
        return false;
    return _pAdmiral->AssignFleet(fleet);
}

// The lowest score wins, and on a tie the earlier general stays. A general of the army's own area
// is asked at once and his answer is final. Generals who have rejected this army are skipped; if
// none remain, the result is false and the army stays where it was.
bool CAIKing::GiveToClosestGeneral(CQZLandUnit& army)
{
    CProvince* at = army.GetProvince();
    if (at == nullptr || !army.CanMove() || army._bDeleting)
        return false;
    const CQZLandArea* armyArea = LandAreaOf(*at);
    CAIGeneral* best = nullptr;
    float bestScore = 0.0f;
    for (CAIGeneral* general : _Generals) {
        if (general->HasRejectedUnit(army))
            continue;
        CQZLandArea* area = general->GetLandArea();
        if (area != nullptr && area == armyArea)
            return general->AssignArmy(army);
        // An adjacent area scores 0 with the capital and 1 without; others score the squared
        // distance to their first province. A general without usable land scores one more than the
        // best so far, so he is taken only if he comes first. Example: offsets 30 and 40 give
        // 2500, an adjacent area then wins with 1, and a landless general gets 1 + 1 = 2 and
        // loses.
        float score;
        if (area == nullptr || area->_Provinces.IsEmpty())
            score = bestScore + 1.0f;
        else if (armyArea != nullptr && area->IsAdjacent(armyArea))
            score = area->HasCapital() ? 0.0f : 1.0f;
        else
            score = SquaredDistance(*at, **area->_Provinces.begin());
        if (best == nullptr || score < bestScore) {
            best = general;
            bestScore = score;
        }
    }
    return best != nullptr && best->AssignArmy(army);
}

bool CAIKing::RemoveBarrack(CProvince& province)
{
    return province._pAIHolder == this;
}

// A province can serve building requests only if this king holds it, his country controls it and
// its provincial limit is above zero. Port requests also need a port there.
void CAIKing::NotifyAvailableProvince(CProvince& province)
{
    if (!IsRunning() || province._pAIHolder != this || province.GetController() != GetCountryID())
        return;
    if (GetCountry().GetProvincialLimit(province.GetNumber()) <= 0)
        return;
    if (HasPendingRequests(kAIBarrack))
        TickResource(kAIBarrack);
    if (province.HasPort() && HasPendingRequests(kAIPort))
        TickResource(kAIPort);
}

// Expects to be called after the change, because it reads the new owner from the province itself;
// the old one comes only as the parameter.
void CAIKing::NotifyProvinceOwnerChanged(CQZCountry* previous, CProvince& province)
{
    if (!IsRunning())
        return;
    if (province.GetOwner() == GetCountryID()) {
        _Provinces.Append(&province);
        province._pAIHolder = this;
        NotifyAvailableProvince(province);
    } else if (previous == &GetCountry()) {
        _Provinces.Remove(&province);
    }
}

void CAIKing::NotifyLandAreaAdded(CQZLandArea& area)
{
    if (IsRunning())
        AddGeneral(area);
}

// Keeps one general per area, so a second notice for the same area does nothing. StartSubAgent
// does not fit here because this Start takes the area.
void CAIKing::AddGeneral(CQZLandArea& area)
{
    if (GetGeneral(area) != nullptr)
        return;
    auto* general = new CAIGeneral(*this);
    general->Create(*this);
    AddAgent(*general);
    // Generals of the capital's area go to the front of the list, which makes them win ties in
    // GiveToClosestGeneral.
    if (area.HasCapital())
        _Generals.Insert(general);
    else
        _Generals.Append(general);
    general->Start(area);
}

CAIGeneral* CAIKing::GetGeneral(const CQZLandArea& area) const
{
    for (CAIGeneral* general : _Generals)
        if (general->GetLandArea() == &area)
            return general;
    return nullptr;
}

void CAIKing::NotifyLandAreaRemoved(CQZLandArea& area)
{
    // The loop ends because a canceled general leaves _Generals through NotifyAgentCanceled;
    // without that, GetGeneral would keep finding the same one.
    while (CAIGeneral* general = GetGeneral(area))
        general->Cancel();
    // The area is deleted next: a front that kept it would read freed memory, and a new area
    // made at the same address would pass for it.
    for (CFront* front : _Fronts)
        if (front->_pArea == &area)
            front->_pArea = nullptr;
    if (_pGarrisonMinister != nullptr)
        _pGarrisonMinister->ForgetLandArea(area);
}

void CAIKing::NotifyWar(CQZCountry& first, CQZCountry& second)
{
    CQZAI& country = GetCountry();
    if (&first != &country && &second != &country)
        return;
    // The garrisons give up their armies first, so that the redrawn fronts and BalanceArmies can
    // use them.
    if (_pGarrisonMinister != nullptr)
        _pGarrisonMinister->ReturnUnits(true);
    // The flag is used up here: this one notice skips the redrawing of the fronts, and the next
    // one does it again.
    if (country._bCivilWar)
        country._bCivilWar = false;
    else
        UpdateFronts();
    BalanceArmies();
    if (_pArchitect != nullptr)
        _pArchitect->NotifyWar(first, second);
}

// Acts only when the last war is over: after peace with one of two enemies IsAtWar still holds and
// nothing changes.
void CAIKing::NotifyPeace(CQZCountry& first, CQZCountry& second)
{
    CQZAI& country = GetCountry();
    if (!IsRunning() || (&first != &country && &second != &country) || IsAtWar())
        return;
    if (_pArchitect != nullptr)
        _pArchitect->NotifyPeace(first, second);
    UpdateFronts();
    BalanceArmies();
}

void CAIKing::RemoveFromGenerals(CAIAgent& agent)
{
    if (CAIMinister* minister = agent.GetMinister(); minister != nullptr && minister->IsGeneral())
        _Generals.Remove(minister->GetGeneral());
}

void CAIKing::NotifyAgentFinished(CAIAgent& agent)
{
    RemoveFromGenerals(agent);
    CAIAgent::NotifyAgentFinished(agent);
}

// The agent is parked rather than killed, because armies may carry its ID until UpdateFronts takes
// them back; NotifyTick then releases it. The Contains test keeps a second notice from listing it
// twice, which would kill it twice.
void CAIKing::NotifyAgentCanceled(CAIAgent& agent)
{
    RemoveFromGenerals(agent);
    RemoveAgent(agent);
    if (!_Canceled.Contains(&agent))
        _Canceled.Append(&agent);
}

// First repairs the link between armies and holders: a live holder gets the army back on its list
// if it is missing there, and an army with a canceled, stopped or vanished holder returns to the
// king. Then the fronts are redrawn, unless the country is controlled.
void CAIKing::UpdateFronts()
{
    // A nested call, from a notice the walk caused, takes lists of its own.
    std::vector<CQZUnit*> ownUnits;
    std::vector<std::pair<CQZID, CAIAgent*>> ownAgents;
    // The member lists keep their storage from call to call. A nested call that cleared them would
    // pull them from under the outer walk, so the flag decides which lists are used.
    const bool nested = _bUpdatingFronts;
    std::vector<CQZUnit*>& units = nested ? ownUnits : _FrontUnits;
    units.clear();
    for (CQZUnit* unit : GetCountry()._UnitList)
        units.push_back(unit);
    // Agents go only through a queued event, so the few holders are looked up once.
    std::vector<std::pair<CQZID, CAIAgent*>>& agents = nested ? ownAgents : _FrontAgents;
    agents.clear();
    _bUpdatingFronts = true;
    for (size_t i = 0; i < units.size(); ++i) {
        if (i + kAhead < units.size())
            __builtin_prefetch(&units[i + kAhead]->_AgentID);
        CQZUnit* unit = units[i];
        if (!unit->isLandUnit() || unit->_AgentID == NOID)
            continue;
        auto* army = static_cast<CQZLandUnit*>(unit);
        CAIAgent* agent = nullptr;
        // Kept apart from the pointer so that an ID with no agent behind it is remembered too and
        // not looked up again for each army.
        bool known = false;
        for (const auto& [id, found] : agents)
            if (id == army->_AgentID) {
                agent = found;
                known = true;
                break;
            }
        if (!known) {
            agent = GetAgent(army->_AgentID);
            agents.emplace_back(army->_AgentID, agent);
        }
        if (agent != nullptr && agent->IsRunning() && !agent->IsCanceled()) {
            CQZUnitList* list = agent->GetArmyList();
            if (list == nullptr)
                continue;
            if (!agent->IsListed(*list, *army))
                agent->AppendListed(*list, *army);
        } else {
            AssignArmy(*army);
        }
    }
    // Puts back the value found on entry, so a nested call leaves the flag set and only the
    // outermost one clears it.
    _bUpdatingFronts = nested;
    if (GetCountry().IsControlled())
        return;
    RehomeFronts();
    FindThreats();
}

// The area is set before Start, so whatever Start does can already read it. The front joins
// _Fronts only after that.
CFront* CAIKing::NewFront(CQZLandArea* area)
{
    auto* front = new CFront(*this);
    front->Create(*this);
    AddAgent(*front);
    front->_pArea = area;
    front->Start();
    _Fronts.Append(front);
    return front;
}

// The armies go back to the king before the cancel, so none is left with an ended front. The test
// lets a front that is already canceled be passed in.
void CAIKing::DissolveFront(CFront& front)
{
    GiveUnits(*this, front._Armies);
    _Fronts.Remove(&front);
    if (!front.IsCanceled())
        front.Cancel();
}

namespace {

// Takes the province's record out of the front and deletes it.
void DropRecord(CFront& front, CProvince& province)
{
    // The front owns its records, so one is unlinked before it is deleted. The province's pointer
    // is cleared only if it names this front, as another may have taken the province.
    if (CFrontProvince* record = front.GetFrontProvince(province.GetNumber())) {
        front.Remove(record);
        delete record;
    }
    if (province._pFront == &front)
        province._pFront = nullptr;
}

} // namespace

// Brings each front back in line with the map: records of provinces we no longer control are
// dropped, and provinces now in another land area move to a front of that area. Busy fronts are
// left alone. A front emptied by such moves stays listed until the next call dissolves it.
void CAIKing::RehomeFronts()
{
    const CQZCountryID us = GetCountryID();
    for (CFront* front : Copy(_Fronts)) {
        if (front->_bBusy)
            continue;
        // A front still stands at 50 ticks and goes at 51, even with provinces left. FindThreats,
        // which runs next, clears their pointers to the canceled front and sets up a new one where
        // the threat remains.
        if (front->IsEmpty() || front->_nTickCount > 50) {
            DissolveFront(*front);
            continue;
        }
        // The fronts this pass made for the old front's provinces of other areas.
        std::vector<CFront*> made;
        for (CFrontProvince* record : Copy(*static_cast<CList<CFrontProvince*>*>(front))) {
            CProvince* province = ProvinceOf(record->_nProvince);
            if (province == nullptr || province->GetController() != us) {
                front->Remove(record);
                if (province != nullptr && province->_pFront == front)
                    province->_pFront = nullptr;
                delete record;
                if (front->IsEmpty()) {
                    DissolveFront(*front);
                    break;
                }
                continue;
            }
            CQZLandArea* area = LandAreaOf(*province);
            if (area == front->_pArea)
                continue;
            // One new front per area is enough: if a front of area A also holds two provinces in B
            // and one in C, B gets a single front with both and C gets its own. Only fronts made
            // for this old front are considered.
            CFront* home = nullptr;
            for (CFront* other : made)
                if (other->_pArea == area)
                    home = other;
            if (home == nullptr) {
                home = NewFront(area);
                made.push_back(home);
            }
            front->Remove(record);
            home->Append(record);
            province->_pFront = home;
            // Armies standing in the moved province go with it; the rest stay with the old front.
            for (CQZUnit* unit : Copy(front->_Armies))
                if (unit->_nLocation == province->GetNumber())
                    home->AssignArmy(static_cast<CQZLandUnit&>(*unit));
        }
    }
}

// Checks each province we control. A threatened one without a front joins a neighbouring front or
// gets a new one, and one no longer threatened is taken off its front. The country must have its
// _pDiplomacy.
void CAIKing::FindThreats()
{
    CQZAI& country = GetCountry();
    const CQZCountryID us = country.GetNumber();
    CQZDiplomacy& diplomacy = *country._pDiplomacy;
    // No war starts or ends while the fronts are redrawn, so the countries we fight in a war
    // that is not colonial are read once, at the first question.
    bool fullWar[kCountryCount];
    bool fullWarKnown = false;
    // The argument indexes the table directly, so it must be a valid country number; the caller
    // asks only after finding a holder within range. The assert compares the stored answer with
    // diplomacy in debug builds.
    auto atFullWar = [&](CQZCountryID c) {
        if (!fullWarKnown) {
            std::fill(std::begin(fullWar), std::end(fullWar), false);
            MarkFullWarEnemies(us, fullWar);
            fullWarKnown = true;
        }
        assert(fullWar[c] == diplomacy.AmIAtFullWarWith(c));
        return fullWar[c];
    };
    // The outermost pass keeps its copy of an area's provinces between ticks; a nested one,
    // from a notice the pass caused, takes its own.
    std::vector<CProvince*> ownProvinces;
    const bool nested = _bFindingThreats;
    std::vector<CProvince*>& provinces = nested ? ownProvinces : _ThreatProvinces;
    _bFindingThreats = true;
    for (CQZLandArea* area : Copy(country._LandAreas)) {
        provinces.clear();
        for (CProvince* p : area->_Provinces)
            provinces.push_back(p);
        for (size_t at = 0; at < provinces.size(); ++at) {
            // The provinces and their neighbours lie apart in memory: each is asked for ahead.
            if (at + ai_lookup::kPrefetchAhead < provinces.size())
                __builtin_prefetch(&provinces[at + ai_lookup::kPrefetchAhead]->_nController);
            CProvince* p = provinces[at];
            if (p->GetController() != us)
                continue;
            for (int i = 0; i < p->_nNeighborCount; ++i)
                if (const CProvince* n = ProvinceOf(p->_pNeighbors[i].province)) {
                    __builtin_prefetch(n);
                    __builtin_prefetch(&n->_pFront);
                    __builtin_prefetch(&n->_nController);
                }
            if (CFront* recorded = p->_pFront) {
                // A canceled front leaves only a stale pointer to clear. A front of another king,
                // as after a conquest, loses its record of the province, unless it is busy; then
                // the province is skipped this time.
                if (recorded->IsCanceled()) {
                    p->_pFront = nullptr;
                } else if (recorded->GetKing() != this) {
                    if (recorded->_bBusy)
                        continue;
                    DropRecord(*recorded, *p);
                }
            }
            CFront* f1 = nullptr;
            CFront* f2 = nullptr;
            CFront* f3 = nullptr;
            bool threatened = false;
            // Such a province never counts as threatened, so it also loses any front it had.
            const bool attrition = p->IsAttritionProv(&country);
            for (int i = 0; i < p->_nNeighborCount; ++i) {
                CProvince* n = ProvinceOf(p->_pNeighbors[i].province);
                if (n == nullptr || !n->IsLand())
                    continue;
                // Notes up to three different running fronts of this king among the neighbours.
                // The loop does not stop at the first threat, because these are still needed for
                // joining and merging below.
                if (CFront* front = n->_pFront;
                    front != nullptr && front->IsRunning() && front->GetKing() == this) {
                    if (f1 == nullptr)
                        f1 = front;
                    else if (f2 == nullptr && front != f1)
                        f2 = front;
                    else if (f2 != nullptr && f3 == nullptr && front != f1 && front != f2)
                        f3 = front;
                }
                const CQZCountryID c = n->GetController();
                const CQZCountry* holder =
                    c > 0 && c < kCountryCount ? CQZCountry::_pCountry[c] : nullptr;
                // Our own neighbour is a threat only while occupied. Controller 296 is judged by
                // the land's owner, us or an ally, not by wars. For others a full war suffices,
                // while a lesser war counts only if either country is primitive or the neighbour
                // lies in a colonial state. Allies and provinces without a valid controller pose
                // no threat.
                bool threat = false;
                if (c == us) {
                    threat = n->_vOccupation > 0;
                } else if (holder != nullptr) {
                    const bool allied = country.IsAllied(c);
                    if (c == 296)
                        threat = n->GetOwner() == us || country.IsAllied(n->GetOwner());
                    else if (!allied && atFullWar(c))
                        threat = true;
                    else if (!allied && diplomacy._Relations[c]._bAtWar)
                        threat = holder->_bPrimitive || country._bPrimitive ||
                                 (n->_pState != nullptr && n->_pState->_bColony);
                }
                if (threat && !attrition)
                    threatened = true;
            }
            if (!threatened) {
                // Mostly no front holds the province, and then there is nothing to drop.
                bool held = false;
                for (const CFront* front : _Fronts)
                    held = held || front->ContainsProvince(p->GetNumber());
                if (!held)
                    continue;
                // Dissolving a front changes _Fronts, hence the copy. A front goes as soon as its
                // last province does.
                for (CFront* front : Copy(_Fronts)) {
                    if (!front->ContainsProvince(p->GetNumber()))
                        continue;
                    DropRecord(*front, *p);
                    if (front->IsEmpty())
                        DissolveFront(*front);
                }
                continue;
            }
            // A province already on a front is left as it is, so fronts are merged only when a
            // newly added province links them.
            if (p->_pFront != nullptr)
                continue;
            CFront* front = f1 != nullptr ? f1 : NewFront(area);
            front->Append(new CFrontProvince(p->GetNumber()));
            p->_pFront = front;
            // Takes only armies held by the king himself or his garrison minister, so those
            // working for other agents are not pulled away. The null test keeps a missing minister
            // from matching an army without a holder.
            auto take = [&](CProvince& place) {
                for (CQZUnit* unit : Copy(place._Units)) {
                    if (!unit->isLandUnit() || unit->_nOwner != us)
                        continue;
                    CAIAgent* holder = unit->GetAgent();
                    if (holder == this || (holder != nullptr && holder == _pGarrisonMinister))
                        front->AssignArmy(static_cast<CQZLandUnit&>(*unit));
                }
            };
            take(*p);
            for (int i = 0; i < p->_nNeighborCount; ++i)
                if (CProvince* n = ProvinceOf(p->_pNeighbors[i].province))
                    take(*n);
            // The smaller army joins the larger; on a tie the first noted goes.
            auto merge = [&](CFront* kept, CFront* other) {
                CFront* from = kept;
                CFront* into = other;
                if (other->_Armies.GetTotalSize() < kept->_Armies.GetTotalSize()) {
                    from = other;
                    into = kept;
                }
                _Fronts.Remove(from);
                into->JoinFront(from);
                return into;
            };
            // The front that survives the first merge is weighed against the third: with army
            // sizes 4, 9 and 6, the first joins the second, which then meets the third.
            CFront* survivor = f1;
            if (f2 != nullptr)
                survivor = merge(f1, f2);
            if (f3 != nullptr && survivor != nullptr && survivor != f3)
                merge(survivor, f3);
        }
    }
    _bFindingThreats = nested;
}

// The losing king first halts armies bound for the province, whoever took it. The fronts are then
// updated by one side: the gaining king if his country is not controlled, or the loser if the new
// controller is not an AI. When one AI takes land from another, the gaining king does the work for
// both.
void CAIKing::NotifyProvinceControllerChanged(CQZCountry& previous, CProvince& province)
{
    CQZAI& country = GetCountry();
    const CQZCountryID now = province.GetController();
    if (IsRunning() && &previous == &country) {
        const CQZLandArea* area = LandAreaOf(province);
        auto stop = [&](CQZUnitList* armies) {
            if (armies == nullptr)
                return;
            for (CQZUnit* unit : Copy(*armies)) {
                // Armies that stand still, fight or retreat are left alone; the others stop only
                // if their path crosses the lost province.
                if (unit->_Path.IsEmpty() || unit->InCombat() || unit->_bRetreating)
                    continue;
                bool through = false;
                for (int step : unit->_Path)
                    through = through || step == province.GetNumber();
                if (!through)
                    continue;
                if (gGlobal._pUnitServer != nullptr)
                    gGlobal._pUnitServer->CancelMovements(unit);
                else
                    unit->CancelAllMovement();
            }
        };
        if (_pGarrisonMinister != nullptr)
            stop(_pGarrisonMinister->GetArmyList());
        // The test for null keeps a province without an area from matching fronts whose _pArea was
        // cleared.
        for (CFront* front : Copy(_Fronts))
            if (front == province._pFront || (area != nullptr && front->_pArea == area))
                stop(front->GetArmyList());
    }
    if (!IsRunning())
        return;
    const CQZCountry* controller =
        now > 0 && now < kCountryCount ? CQZCountry::_pCountry[now] : nullptr;
    const bool newIsAI = controller != nullptr && controller->IsAI();
    if (!((now == country.GetNumber() && !country.IsControlled()) ||
          (&previous == &country && !newIsAI)))
        return;
    if (CFront* front = province._pFront; front != nullptr && !front->_bBusy) {
        DropRecord(*front, province);
        // The front belongs to the king who lost the province. If it still has other provinces, it
        // is told of the breakthrough and its king redraws his fronts. An empty one hands its
        // armies to that king, if he is running, and is canceled.
        if (newIsAI && front->GetKing() != this) {
            CAIKing& other = front->GetAIKing();
            if (!front->IsEmpty() && front->IsRunning()) {
                front->NotifyBreakthrough(province.GetNumber());
                other.UpdateFronts();
                // The redraw just done may have dissolved or emptied this front, so its state is
                // read again before it plans.
                if (front->IsRunning() && !front->IsCanceled() && !front->IsEmpty())
                    front->PlanDeployment();
            } else if (front->IsEmpty()) {
                if (other.IsRunning() && !other.IsCanceled()) {
                    other._Fronts.Remove(front);
                    front->GiveUnits(other, front->_Armies);
                }
                if (!front->IsCanceled())
                    front->Cancel();
            }
        }
    }
    UpdateFronts();
    BalanceArmies();
}

// Unsubscribing comes first, so that taking the agents down sends no notices back into this king.
// The minister pointers are only references and are cleared after the base class has cleaned up.
void CAIKing::Cleanup()
{
    Unsubscribe(kAINotifyWar);
    Unsubscribe(kAINotifyPeace);
    Unsubscribe(kAINotifyProvinceOwnerChanged);
    Unsubscribe(kAINotifyProvinceControllerChanged);
    CAIAgent::Cleanup();
    _Generals.RemoveAll();
    _pArchitect = nullptr;
    _pForeignMinister = nullptr;
    _pArmamentMinister = nullptr;
    _pGarrisonMinister = nullptr;
    _pColonialWarfareMinister = nullptr;
    _pAdmiral = nullptr;
    _pReinforcements = nullptr;
    // Frees each unit of the country, whichever agent held it. UpdateFronts skips armies without
    // an agent, so they stay unassigned until Start deals them out again.
    for (CQZUnit* unit : GetCountry()._UnitList) {
        unit->_AgentID = NOID;
        unit->MarkChanged();
    }
    _Armies.RemoveAll();
    _Fleets.RemoveAll();
    _vMoney = _vManPower = _vColonists = _vDiplomats = _vMerchants = 0.0f;
    // Each front leaves the list before its cancel, so whatever the cancel does to _Fronts cannot
    // upset the loop.
    while (!_Fronts.IsEmpty()) {
        CFront* front = *_Fronts.begin();
        _Fronts.RemoveHead();
        if (front->IsRunning())
            front->Cancel();
    }
}
