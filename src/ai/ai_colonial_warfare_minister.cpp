/*
 * Garrisons the forts on a country's colonial claims and contests its enemies' claims. Each tick
 * rebuilds the claim lists, the fort count and the per-area flags from the province table.
 * Redeploy then returns surplus armies, marches others on enemy claims and fills uncovered forts,
 * by land where a path exists and otherwise by a transport order. A shipped army is recorded by
 * fort in _Transports and by id in _InTransit, and both records outlive the tick that made them.
 * The wanted count and the redeployment read the last refresh, so RefreshClaimLists has to run
 * before them.
 */
#include "ai/ai_colonial_warfare_minister.h"

#include "ai/ai.h"
#include "ai/ai_king.h"
#include "country/country.h"
#include "military/combat.h"
#include "military/diplomacy.h"
#include "military/path.h"
#include "military/unit.h"
#include "world/province.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPlanTransport = 6;
constexpr int kFort = 3;

CProvince* ProvinceOf(int number)
{
    // Number 0 means no province here and gives null, just as a number past the table does.
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

bool HasSafeLandPath(CQZUnit& army, CProvince& from, CProvince& to)
{
    // Standing on the goal counts as reachable without a search, so an army can be offered the
    // very province it stands in.
    if (&from == &to)
        return true;
    CQZSafeLandPath path;
    return path.Find(&army, from, to);
}

bool StandsInFort(const CQZUnit& army)
{
    const CProvince* here = army.GetProvince();
    return here != nullptr && here->_nClaimBuilding == kFort;
}

std::vector<CQZLandUnit*> ArmiesOf(const CQZUnitList& list)
{
    // Redeploy gives orders while it walks the result, so it gets a snapshot that changes to the
    // list cannot disturb. The pointers are not owned, and the cast to a land unit rests on the
    // isLandUnit test.
    std::vector<CQZLandUnit*> armies;
    for (CQZUnit* unit : list)
        if (unit != nullptr && unit->isLandUnit() && !unit->_bDeleting)
            armies.push_back(static_cast<CQZLandUnit*>(unit));
    return armies;
}

} // namespace

CAIColonialWarfareMinister::~CAIColonialWarfareMinister()
{
    _Armies.RemoveAll();
    _Fleets.RemoveAll();
}

void CAIColonialWarfareMinister::Start()
{
    CAIPlan::Start();
    SetPriority(100.0f);
    Tick(std::rand() % 3 + 1, 0);
}

void CAIColonialWarfareMinister::Cleanup()
{
    CAIPlan::Cleanup();
    _Transports.clear();
    _Armies.RemoveAll();
    _Fleets.RemoveAll();
}

void CAIColonialWarfareMinister::NotifyTick(int)
{
    if (IsRunning() && !GetCountry().IsControlled()) {
        RefreshClaimLists();
        if (_Armies.GetUnitSize() >= 1)
            Redeploy();
    }
    // Asked for outside the test above, so a tick that did nothing still leads to the next one, 4
    // to 13 later.
    Tick(std::rand() % 10 + 4, 0);
}

bool CAIColonialWarfareMinister::AssignArmy(CQZLandUnit& army)
{
    // An army handed over here is no longer on its way, so its transport records go first. From
    // then on its own location or destination tells Redeploy which fort it covers.
    ClearTransportLists(army);
    AcceptUnit(army);
    return true;
}

bool CAIColonialWarfareMinister::AssignFleet(CQZNavalUnit& fleet)
{
    AcceptUnit(fleet);
    return true;
}

void CAIColonialWarfareMinister::ClearTransportLists(CQZUnit& unit)
{
    const DynamicID id = unit.GetID();
    auto found = std::find(_InTransit.begin(), _InTransit.end(), id);
    if (found == _InTransit.end())
        return;
    _InTransit.erase(found);
    // At location 0 the army leaves the in-transit list but keeps its fort assignment, so Redeploy
    // goes on counting that fort as covered.
    if (unit._nLocation == 0)
        return;
    auto assigned = std::find_if(_Transports.begin(), _Transports.end(),
                                 [&id](const CAIUnitProvince& entry) { return entry._Unit == id; });
    if (assigned != _Transports.end())
        _Transports.erase(assigned);
}

void CAIColonialWarfareMinister::OnTransportEnded(CAIAgent& agent)
{
    CAIPlan* plan = agent.GetPlan();
    // Only transport plans run under this minister's own king can concern the records kept here.
    if (plan == nullptr || plan->GetPlanType() != kPlanTransport || agent.GetKing() != GetKing())
        return;
    const CAIMilitaryPlan* military = plan->GetMilitaryPlan();
    const CProvince* destination = military != nullptr ? military->GetTargetProvince() : nullptr;
    CQZUnitList* armies = agent.GetArmyList();
    if (armies == nullptr)
        return;
    for (CQZUnit* army : Listed(*armies)) {
        // For each army one entry is dropped by the destination's province, then
        // ClearTransportLists looks for one by the army's id. Either search may find nothing.
        if (destination != nullptr) {
            const int number = destination->GetNumber();
            auto assigned = std::find_if(
                _Transports.begin(), _Transports.end(),
                [number](const CAIUnitProvince& entry) { return entry._nProvince == number; });
            if (assigned != _Transports.end())
                _Transports.erase(assigned);
        }
        ClearTransportLists(*army);
    }
}

void CAIColonialWarfareMinister::NotifyAgentFinished(CAIAgent& agent)
{
    OnTransportEnded(agent);
}

void CAIColonialWarfareMinister::NotifyAgentCanceled(CAIAgent& agent)
{
    OnTransportEnded(agent);
}

bool CAIColonialWarfareMinister::IsEnemyCountry(int country) const
{
    // Turning away 0 and numbers out of range first keeps both table reads below within bounds.
    if (country <= 0 || country >= kCountryCount || country == GetCountryID())
        return false;
    const CQZCountry* other = CQZCountry::_pCountry[country];
    return other != nullptr && GetCountry()._pDiplomacy->_Relations[country]._bAtWar;
}

void CAIColonialWarfareMinister::RefreshClaimLists()
{
    _OwnClaims.RemoveAll();
    _EnemyClaims.RemoveAll();
    _nFortCount = 0;
    // Clears the flags but keeps the vector's size; it grows only when a higher area number turns
    // up.
    _ForeignClaimInArea.assign(_ForeignClaimInArea.size(), false);
    const CQZCountryID us = GetCountryID();
    // An unclaimed province counts for nothing here, so only the claimed ones are read.
    CProvince::ForEachClaimed([&](int number) {
        if (number < 1 || number >= kProvinceCount)
            return;
        const CProvince* p = CProvince::GetProvince(number);
        // Only land without an owner is tallied, so a claimed province that has gained an owner
        // drops out at the next refresh.
        if (p == nullptr || !p->IsLand() || p->GetOwner() != 0)
            return;
        const int claimant = p->GetClaimant();
        if (claimant != 0 && claimant != us && p->_nArea >= 0) {
            // Area 12 on a vector of 5 flags grows it to 13, with the new ones false.
            if (static_cast<size_t>(p->_nArea) >= _ForeignClaimInArea.size())
                _ForeignClaimInArea.resize(static_cast<size_t>(p->_nArea) + 1, false);
            _ForeignClaimInArea[static_cast<size_t>(p->_nArea)] = true;
        }
        if (claimant == us) {
            _OwnClaims.Append(number);
            if (p->_nClaimBuilding == kFort)
                ++_nFortCount;
        } else if (IsEnemyCountry(claimant)) {
            _EnemyClaims.Append(number);
        }
    });
}

int CAIColonialWarfareMinister::GetWantedNrOfDivs() const
{
    int wanted = _nFortCount - _Armies.GetUnitSize();
    const CQZAI& country = GetCountry();
    const CQZDiplomacy* diplomacy = country._pDiplomacy.get();
    // Each enemy that counts turns n into 2n + 1: with 3 forts and 2 held, 1 becomes 3 after one
    // enemy and 7 after two. A balance of -1 stays -1 and -2 falls to -3, so war never turns a
    // surplus into a demand.
    if (!country._bPrimitive && diplomacy != nullptr && diplomacy->_bAtWar &&
        !diplomacy->_bAtFullWar)
        for (int other = 1; other < kCountryCount; ++other)
            if (IsEnemyCountry(other) && !CQZCountry::_pCountry[other]->_bPrimitive)
                wanted = 2 * wanted + 1;
    return wanted;
}

bool CAIColonialWarfareMinister::IsIdle(const CQZUnit& army)
{
    const CProvince* here = army.GetProvince();
    return army._nLocation != 0 && here != nullptr && !here->HasCombat() && !army.InCombat() &&
           !army._bRetreating && army._Path.IsEmpty();
}

void CAIColonialWarfareMinister::Redeploy()
{
    CAIKing& king = GetAIKing();
    // Surplus goes back to the king.
    for (CQZLandUnit* army : ArmiesOf(_Armies)) {
        // Asked again before each army, because the balance follows the current size of _Armies;
        // the returns stop once it is 0 or more.
        if (GetWantedNrOfDivs() >= 0)
            break;
        if (IsIdle(*army))
            king.AssignArmy(*army);
    }
    // Enemy claims are contested by the nearest army that can walk there.
    for (CQZLandUnit* army : ArmiesOf(_Armies)) {
        if (!IsIdle(*army))
            continue;
        // IsIdle has already ruled out a missing province, so this pointer can be dereferenced.
        CProvince* here = army->GetProvince();
        CProvince* best = nullptr;
        // Claims at a distance of 10000 or more are never chosen.
        float bestDistance = 10000.0f;
        for (int claim : _EnemyClaims) {
            CProvince* p = ProvinceOf(claim);
            if (p == nullptr)
                continue;
            const float d = CQZCountry::GetDistance(army->_nLocation, claim);
            // The distance is compared first, so the path search runs only for a claim nearer than
            // the best one found so far.
            if (d < bestDistance && HasSafeLandPath(*army, *here, *p)) {
                bestDistance = d;
                best = p;
            }
        }
        if (best != nullptr)
            MoveUnit(*army, *best, 0);
    }
    // Forts in areas that others claim too get a garrison.
    for (int claim : _OwnClaims) {
        CProvince* fort = ProvinceOf(claim);
        if (fort == nullptr || fort->_nClaimBuilding != kFort)
            continue;
        const auto area = static_cast<size_t>(fort->_nArea);
        // A negative area turns into a huge index in the cast above, and the first test stops it
        // before use. An area past the vector's end had no foreign claim at the last refresh.
        if (fort->_nArea < 0 || area >= _ForeignClaimInArea.size() || !_ForeignClaimInArea[area])
            continue;
        // A fort is covered by an army being shipped to it, standing in it or heading for it;
        // without the assignments a second army would be sent while the first is at sea.
        bool covered =
            std::any_of(_Transports.begin(), _Transports.end(),
                        [claim](const CAIUnitProvince& e) { return e._nProvince == claim; });
        for (const CQZUnit* army : _Armies)
            covered = covered || army->_nLocation == claim || army->GetFinalDestination() == claim;
        if (covered)
            continue;
        bool sent = false;
        for (CQZLandUnit* army : ArmiesOf(_Armies)) {
            // An army already in a fort is not pulled out to fill another.
            if (!IsIdle(*army) || StandsInFort(*army))
                continue;
            if (HasSafeLandPath(*army, *army->GetProvince(), *fort)) {
                MoveUnit(*army, *fort, 0);
                sent = true;
                break;
            }
        }
        if (sent)
            continue;
        // Shipping is tried only after no idle army could walk to the fort.
        for (CQZLandUnit* army : ArmiesOf(_Armies)) {
            if (sent)
                break;
            if (!IsIdle(*army) || StandsInFort(*army))
                continue;
            for (int other : _OwnClaims) {
                CProvince* port = ProvinceOf(other);
                // The army is shipped to a port among our own claims from which it can walk on to
                // the fort. The assignment below records the fort, not the port, since that is
                // what the covered test looks up.
                if (port == nullptr || !port->HasPort() || !HasSafeLandPath(*army, *port, *fort))
                    continue;
                if (Transport(*army, *port) == kAIMoveOrdered) {
                    _Transports.push_back({claim, army->GetID()});
                    _InTransit.push_back(army->GetID());
                    sent = true;
                }
                // One request per army: a failed one moves on to the next army.
                break;
            }
        }
    }
}
