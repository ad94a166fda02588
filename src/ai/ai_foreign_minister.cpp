/*
 * Chooses at most one diplomatic action per tick for its country and carries it out. A tick resets
 * the best proposal and the kept figures, finds the worst enemy and the contested colony, and runs
 * the war or the peace selection, whose scoring functions hand their results to Propose, which
 * keeps the highest. Armies are then lent or handed back, and Act performs the winner if it scored
 * above 50. A score of -1 is a refusal. While _bChoosing is set, kept figures are reused, so
 * nothing they were read from may change before it is cleared.
 */
#include "ai/ai_foreign_minister.h"

#include "ai/ai.h"
#include "ai/ai_cast.h"
#include "ai/ai_front.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_king.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "country/diplomacy_handler_helpers.h"
#include "country/full_war.h"
#include "engine/global.h"
#include "engine/object_id.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_type.h"
#include "military/diplomacy.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/ai_prefs.h"
#include "world/area.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/province.h"
#include "world/technology.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Each country's objects of the list, a country entered once per object and in the list's
// order: counted first, then filled in, so that country c's run from from[c] to from[c + 1].
// `members(object, visit)` visits the object's members.
template <class Object, class Members>
void IndexByMember(const CQZObjectList& objects, Members&& members, std::vector<Object*>& index,
                   int (&from)[kCountryCount + 1])
{
    // Holds the position of the last object that entered each country, so a country named twice by
    // one object counts once and nothing is cleared between objects.
    int seen[kCountryCount];
    auto once = [&](Object& object, int at, auto&& visit) {
        members(object, [&](CQZCountryID member) {
            if (member >= 0 && member < kCountryCount && seen[member] != at) {
                seen[member] = at;
                visit(member);
            }
        });
    };
    std::fill(std::begin(from), std::end(from), 0);
    std::fill(std::begin(seen), std::end(seen), -1);
    int at = 0;
    for (CQZObj* object : objects)
        once(*static_cast<Object*>(object), at++, [&](CQZCountryID member) { ++from[member + 1]; });
    // Counts were stored one slot up. With 2, 0 and 3 objects for the first three countries, the
    // slots 0, 2, 0, 3 become 0, 2, 2, 5: country 1 has an empty run and country 2 has entries 2
    // to 4.
    for (int c = 0; c < kCountryCount; ++c)
        from[c + 1] += from[c];
    index.assign(static_cast<size_t>(from[kCountryCount]), nullptr);
    int next[kCountryCount];
    // The write positions advance on a copy, because the callers need the starts in from
    // unchanged.
    std::copy(std::begin(from), std::end(from) - 1, std::begin(next));
    // Positions start again at 0, and stale stamps would make this pass skip entries that the
    // first one counted.
    std::fill(std::begin(seen), std::end(seen), -1);
    at = 0;
    for (CQZObj* object : objects) {
        auto* typed = static_cast<Object*>(object);
        once(*typed, at++,
             [&](CQZCountryID member) { index[static_cast<size_t>(next[member]++)] = typed; });
    }
}

using diplomacy_handlers::Today;

// Countries 0 to 295 are scored; 296 (the rebels) never is.
constexpr int kScoredCountries = 296;
constexpr CQZCountryID kRebels = 296;

CQZCountry* CountryOf(CQZCountryID number)
{
    // Null covers both a number out of range and a country without a record, so callers need a
    // single test.
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CProvince* ProvinceAt(int number)
{
    return number >= 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

// A ratio whose divisor may be 0: then 10 for a positive numerator, else 0.
float SafeRatio(float numerator, float denominator)
{
    // An infinite or NaN divisor is treated like 0.
    if (denominator == 0.0f || !std::isfinite(denominator))
        return numerator > 0.0f ? 10.0f : 0.0f;
    const float ratio = numerator / denominator;
    return std::isfinite(ratio) ? ratio : 0.0f;
}

const CQZPreferences& PrefsOf(const CQZCountry& country)
{
    // Returned by reference, so it has to outlive the call; all countries without preferences of
    // their own share it.
    static const CQZPreferences kDefaults;
    return country._pAI != nullptr ? *country._pAI : kDefaults;
}

const CParty* PartyOf(const CQZCountry& country)
{
    // Null comes back for a missing party as well as for one of another class, so callers have to
    // allow for it.
    return ai_cast::Cast<const CParty>(country._pRulingParty);
}

int IdeologyDistance(const CParty* p, const CParty* q)
{
    // A missing party counts as no distance at all, not as a large one.
    return p != nullptr && q != nullptr ? std::abs(p->_nIdeology - q->_nIdeology) : 0;
}

int IdeologyDistance(const CQZCountry& a, const CQZCountry& b)
{
    return IdeologyDistance(PartyOf(a), PartyOf(b));
}

// The religious quarrel between the parties: 25 or 15 (moralism against atheism or another
// religion), else 0; counted only when both parties exist.
int ReligiousQuarrel(const CParty* p, const CParty* q)
{
    if (p == nullptr || q == nullptr)
        return 0;
    const int ours = p->_nPolicies[2];
    const int theirs = q->_nPolicies[2];
    // The quarrel is not symmetrical: a moralist party holds 25 against an atheist one, which
    // holds only 15 in return. Two moralist parties still quarrel at 25 when their religions
    // differ.
    if (ours == RP_MORALISM && (theirs == RP_ATHEISM || p->_nReligion != q->_nReligion))
        return 25;
    if (ours == RP_ATHEISM && theirs == RP_MORALISM)
        return 15;
    return 0;
}

int TotalUnitSize(const CQZCountry& country, bool landOnly)
{
    int size = 0;
    for (const CQZUnit* unit : country._UnitList)
        if (!landOnly || unit->isLandUnit())
            size += unit->GetUnitSize();
    return size;
}

// The scoring of one country reads a few fields of its record, far from the last one's:
// they are fetched some countries ahead, the record's lines first, then what they lead to.
// The ruling party is fetched by its address alone: casting it would wait for its record.
constexpr int kRecordsAhead = 8;
constexpr int kLinksAhead = 4;

void FetchPartyAt(const CIdentity* party)
{
    if (party == nullptr)
        return;
    // A prefetch is only a hint and reads no value, so the address is enough; the two requests lie
    // 64 bytes apart.
    const auto* bytes = reinterpret_cast<const char*>(party);
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
}

void FetchAhead(CQZCountryID next, CQZCountryID worstEnemy, CQZCountryID self)
{
    // At country 10 this asks for lines of record 18, and the second half follows the pointers of
    // record 14, whose own lines were asked for four steps earlier. Swapping the two distances
    // would make the second half wait for memory.
    if (next + kRecordsAhead < kCountryCount)
        if (const CQZCountry* ahead = CQZCountry::_pCountry[next + kRecordsAhead]) {
            __builtin_prefetch(&ahead->_nCapital);
            __builtin_prefetch(&ahead->_pDiplomacy);
            __builtin_prefetch(&ahead->_pRulingParty);
            __builtin_prefetch(&ahead->_vMilitaryScore);
            if (worstEnemy >= 0 && worstEnemy < kCountryCount)
                __builtin_prefetch(&ahead->_bNeighbour[worstEnemy]);
            if (self >= 0 && self < kCountryCount)
                __builtin_prefetch(&ahead->_bNeighbour[self]);
        }
    if (next + kLinksAhead < kCountryCount)
        if (const CQZCountry* ahead = CQZCountry::_pCountry[next + kLinksAhead]) {
            if (const CProvince* capital = ProvinceAt(ahead->_nCapital))
                __builtin_prefetch(&capital->_nContinent);
            if (ahead->_pDiplomacy != nullptr)
                __builtin_prefetch(&ahead->_pDiplomacy->_nSatellite);
            FetchPartyAt(ahead->_pRulingParty);
        }
}

// Our own relations row is read country by country too, a line or two each, cold by the time a
// tick comes: it is fetched further ahead.
void FetchRelationAhead(const CQZCountry& we, CQZCountryID next)
{
    if (next + 16 < kCountryCount && we._pDiplomacy != nullptr) {
        const CQZDipRelation& ahead = we._pDiplomacy->_Relations[next + 16];
        __builtin_prefetch(&ahead);
        __builtin_prefetch(&ahead._bAtWar);
    }
}

// The worst enemy's reckoning reads each country's ruling party, a record of its own.
void FetchPartyAhead(CQZCountryID next)
{
    if (next + kRecordsAhead < kCountryCount)
        if (const CQZCountry* ahead = CQZCountry::_pCountry[next + kRecordsAhead])
            __builtin_prefetch(&ahead->_pRulingParty);
    if (next + kLinksAhead < kCountryCount)
        if (const CQZCountry* ahead = CQZCountry::_pCountry[next + kLinksAhead])
            FetchPartyAt(ahead->_pRulingParty);
}

int CapitalContinent(const CQZCountry& country)
{
    const CProvince* capital = ProvinceAt(country._nCapital);
    // Two countries without a capital both get 0 and so compare as sharing a continent.
    return capital != nullptr ? capital->_nContinent : 0;
}

int MonthsSince(const CDate& date)
{
    const CDate today = Today();
    // Days are ignored: from 31 January to 1 February counts as one month.
    return (today.year * 12 + today.month) - (date.year * 12 + date.month);
}

bool IsAIControlled(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount && gCountryControl[number] == 0;
}

int TechKindOf(const CQZID& tech)
{
    const CTechnologyApp* app = CTechnologyApp::Find(tech);
    // An unknown technology gets -1, which Tradable lets through because it refuses only kind 3.
    return app != nullptr ? app->_nCategory : -1;
}

// Kind 3 technologies never change hands through the minister.
bool Tradable(const CQZID& tech)
{
    return TechKindOf(tech) != 3;
}

} // namespace

// The event serves for the minister's whole life as the buffer of the best deal:
// EvaluateOpenNegotiations fills its record and Act reads it. The event and both lists are owned
// here and deleted in the destructor.
CAIForeignMinister::CAIForeignMinister(CAIKing& king)
    : CAIMinister(king),
      _pDealEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER, kDipTrade,
                                         kDipProposal, king.GetCountry().GetNumber(), 0, 0.0f, 0.0f,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)),
      _pNationalOccupiers(new CQZCountryList), _pAccessNeeded(new CQZCountryList)
{
}

CAIForeignMinister::~CAIForeignMinister()
{
    delete _pDealEvent;
    delete _pNationalOccupiers;
    delete _pAccessNeeded;
}

void CAIForeignMinister::Start()
{
    CAIMinister::Start();
    for (CAINotificationType type :
         {kAINotifyPeace, kAINotifyWar, kAINotifyRevoltOccurred, kAINotifyCBRecieved,
          kAINotifyBattleResult, kAINotifyJoinAlliance, kAINotifyLeftAlliance,
          kAINotifyProvinceControllerChanged})
        Subscribe(type);
    Tick(std::rand() % 10 + 5, 0);
}

void CAIForeignMinister::Cleanup()
{
    for (CAINotificationType type :
         {kAINotifyProvinceControllerChanged, kAINotifyPeace, kAINotifyWar, kAINotifyRevoltOccurred,
          kAINotifyCBRecieved, kAINotifyBattleResult})
        Unsubscribe(type);
    // Walks a range of enum values, so adding or moving a notification type between these two
    // changes what is released here.
    for (int type = kAINotifyJoinAlliance; type <= kAINotifyVassalizationCancelled; ++type)
        Unsubscribe(static_cast<CAINotificationType>(type));
    CAIMinister::Cleanup();
}

void CAIForeignMinister::SetNextTick()
{
    Tick(std::rand() % 30 + 20, 0);
}

// ---- the tick ----------------------------------------------------------------------------

void CAIForeignMinister::NotifyTick(int)
{
    if (!IsRunning())
        return;
    // Asked for before any work, so no later return can leave the running minister without a next
    // tick. The delay is 20 to 49.
    SetNextTick();
    _nAllianceEnemy = 0;
    _bAllianceDefensive = false;
    _nWarTarget = 0;
    _vWarTargetScore = 0.0f;
    _vBestWarScore = 0.0f;
    _bBestWarColonial = false;
    _vLastOwnPeaceOfferScore = -1.0f;
    _nLastOwnPeaceOfferTarget = 0;
    _vLastReceivedPeaceOfferScore = -1.0f;
    _nLastReceivedPeaceOfferSender = 0;
    // Propose takes only scores strictly above this one, so refusals and zeros never win. The
    // chosen action keeps its old value, and its readers therefore test the score too.
    _vChosenScore = 0.0f;
    ForgetTickCaches();
    _bChoosing = true;

    // The occupiers come first because the worst enemy's score reads them; the selections then
    // read both, along with the contested colony.
    CalcNationalOccupiers();
    _nWorstEnemy = CalcWorstEnemy();
    CalcContestedColony();

    CQZCountry& we = GetCountry();
    if (we.AmIAtWar()) {
        NeutralWarAI();
    } else {
        NeutralPeaceAI();
    }
    // Handing armies over changes what the figures were read from.
    _bChoosing = false;
    SendExpeditionaryForces();
    Act();
}

void CAIForeignMinister::Act()
{
    // EvaluateWar uses the same limit of 50 before it consults the garrison minister, so the two
    // belong together.
    if (!(_vChosenScore > 50.0f))
        return;
    CQZCountry& we = GetCountry();
    TARQDiplomacyAction action = _nChosenAction;
    // Both kinds of war are proposed under one action; the flag left by EvaluateWar tells them
    // apart here.
    if (action == kDipDeclareWar && _bBestWarColonial)
        action = kDipColonialWar;
    if (action == kDipTrade) {
        // The terms were written into this record while the deal was being scored; nothing is
        // worked out again.
        CQZDiplomaticEventData& deal = *_pDealEvent->GetRecord();
        auto& lists = deal.arrays44;
        we.OfferDeal(CountryOf(deal.country32), deal.float164, deal.float168, lists[0], lists[1],
                     lists[2], lists[3], lists[4], lists[5]);
    } else if (action == kDipGuarantee) {
        we.Guarantee(_nChosenTarget);
    } else if (action == kDipBringToAlliance) {
        we.OfferAlliance(_nChosenTarget, _bAllianceDefensive, _nAllianceEnemy);
    } else {
        const CProvince* colony = ProvinceAt(_nContestedColony);
        // The continent goes along with each action that takes this branch, and is 0 when there is
        // no contested colony.
        const auto continent =
            static_cast<QZContinent>(colony != nullptr ? colony->_nContinent : 0);
        we.PerformDiplomaticAction(action, _nChosenType, _nChosenTarget, false, 0, continent);
    }
}

void CAIForeignMinister::Propose(const DiplomaticProposal& proposal)
{
    Propose(proposal.action, proposal.type, proposal.target, proposal.score);
}

void CAIForeignMinister::Propose(TARQDiplomacyAction action, TARQDiplomacyType type,
                                 CQZCountryID target, float score)
{
    // The comparison is strict, so among equal scores the first one proposed is kept.
    if (target < 0 || target >= kCountryCount || !std::isfinite(score) || !(score > _vChosenScore))
        return;
    const CQZCountry& we = GetCountry();
    const CDate today = Today();
    const CDate& allowed = we._DiplomaticDates[target];
    if (allowed > today)
        return;
    // A country under other control than the AI's is left alone for 45 days more: if the date
    // allowed is day 100, the AI's countries can be approached from day 100 and the others from
    // day 145.
    if (gCountryControl[target] != 0 && today.GetDayNumber() - allowed.GetDayNumber() < 45)
        return;
    _nChosenAction = action;
    _nChosenType = type;
    _nChosenTarget = target;
    _vChosenScore = score;
    // The candidate terms belong to the latest target evaluated and the next one overwrites them,
    // so they are copied the moment this target wins.
    if (action == kDipBringToAlliance) {
        _nAllianceEnemy = _nCandidateAllianceEnemy;
        _bAllianceDefensive = _bCandidateAllianceDefensive;
    }
}

// ---- the tick's readings -----------------------------------------------------------------

void CAIForeignMinister::CalcNationalOccupiers()
{
    _pNationalOccupiers->RemoveAll();
    const CQZCountryID self = GetCountryID();
    for (int number : GetCountry()._NationalProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr)
            continue;
        const CQZCountryID owner = province->GetOwner();
        // A country is entered once however many of our national provinces it owns; which
        // provinces those are is looked up again when a deal is drawn up.
        if (owner > 0 && owner != self && CountryOf(owner) != nullptr &&
            !_pNationalOccupiers->Contains(owner))
            _pNationalOccupiers->Append(owner);
    }
}

CQZCountryID CAIForeignMinister::CalcWorstEnemy()
{
    CQZCountry& we = GetCountry();
    const CQZPreferences& prefs = PrefsOf(we);
    const CParty* ours = PartyOf(we);
    // The answer when no country scores above 0.
    CQZCountryID worst = 195;
    int best = 0;
    for (CQZCountryID c = 0; c < kScoredCountries; ++c) {
        FetchRelationAhead(we, c);
        if (ours != nullptr)
            FetchPartyAhead(c);
        const CQZCountry* other = CountryOf(c);
        if (other == nullptr)
            continue;
        const CQZDipRelation& relation = we.GetRelation(c);
        // An enemy with 20 units and a relation of -100 starts at 20 + 1001 + 100 = 1121, while a
        // country at peace with the same relation starts at 101. A running war thus weighs far
        // more than the 50 for a border.
        const float base =
            (relation._bAtWar ? static_cast<float>(TotalUnitSize(*other, false) + 1001) : 1.0f) -
            relation.GetValue();
        int score = static_cast<int>(base);
        if (we._bNeighbour[c])
            score += 50;
        if (const CParty* theirs = ours != nullptr ? PartyOf(*other) : nullptr)
            score += 10 * IdeologyDistance(ours, theirs) + ReligiousQuarrel(ours, theirs);
        if (_pNationalOccupiers->Contains(c))
            score += we._bRevanchism && IsGreat(other->GetNumber()) ? 100 : 25;
        // Befriending counts half, in whole numbers: a value of 25 takes off 12.
        score += prefs.GetEradicateVal(c) - prefs.GetBefriendVal(c) / 2;
        if (score > best) {
            best = score;
            worst = c;
        }
    }
    return worst;
}

void CAIForeignMinister::CalcContestedColony()
{
    // ProvinceAt turns -1 into null, so readers of this field need only a null test.
    _nContestedColony = -1;
    const CQZCountryID self = GetCountryID();
    // Only claimed records can be ours: the others are never read.
    bool found = false;
    CProvince::ForEachClaimed([&](int i) {
        // The callback has no way to stop the walk, so once a colony is found the remaining calls
        // return at once.
        if (found || i > kLastProvinceNumber)
            return;
        const CProvince* province = ProvinceAt(i);
        if (province == nullptr || province->GetClaimant() != self || province->GetOwner() > 0)
            return;
        const int area = province->_nArea;
        if (area < 0 || area >= kAreaCount)
            return;
        for (int j : CQZAreaDB::_Areas[area]) {
            const CProvince* other = ProvinceAt(j);
            if (j == i || other == nullptr)
                continue;
            const CQZCountryID owner = other->GetOwner();
            const CQZCountryID claimant = other->GetClaimant();
            // The neighbour in the area is either unowned and claimed by another country, or owned
            // by one. What is kept is that province, not our own claim, so that its claimant or
            // owner names the rival.
            if ((claimant > 0 && claimant != self && owner <= 0) || (owner > 0 && owner != self)) {
                _nContestedColony = j;
                found = true;
                return;
            }
        }
    });
    if (found)
        return;
    // Only when no claims collide are our own colonial provinces searched for a border with
    // another country's.
    for (int number : GetCountry()._OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || !IsInColonyState(*province))
            continue;
        for (int e = 0; e < province->_nNeighborTableSize; ++e) {
            const CProvince* next = ProvinceAt(province->_pNeighbors[e].province);
            if (next != nullptr && next->GetOwner() > 0 && next->GetOwner() != self &&
                IsInColonyState(*next)) {
                _nContestedColony = next->GetNumber();
                return;
            }
        }
    }
}

void CAIForeignMinister::CheckAccessNeeded(CQZCountryList* list)
{
    if (list == nullptr)
        return;
    // Emptied before the search, so the list holds only countries whose land the present routes
    // cross.
    list->RemoveAll();
    CQZCountry& we = GetCountry();
    const CQZCountryID self = we.GetNumber();
    CMilAccessAreaCostCallback cost(&we);
    std::vector<CQZOwnerArea*> targets;
    std::vector<std::vector<CQZOwnerArea*>> routes;
    std::vector<char> reached;
    // The routes from one area to each of our areas without a port, all found in one search.
    auto crossAll = [&](const CQZOwnerArea* from) {
        if (from == nullptr)
            return;
        targets.clear();
        for (CQZLandArea* area : we._LandAreas) {
            if (area == nullptr || area == from)
                continue;
            // An area with a port of its own is left out. GetBestPort is not relied on to name a
            // province that has one, so HasPort is asked too.
            const CProvince* reference = ProvinceAt(area->GetBestPort());
            if (reference != nullptr && reference->HasPort())
                continue;
            // One out of reach would have the search walk all it can reach, and find nothing.
            if (!CQZOwnerArea::MayReachThroughOwned(const_cast<CQZOwnerArea*>(from), area))
                continue;
            targets.push_back(area);
        }
        if (targets.empty())
            return;
        CQZOwnerArea::FindBestPaths(const_cast<CQZOwnerArea*>(from), targets, cost, routes,
                                    reached);
        // Entry i of routes and of reached answers for targets[i]; an area that was not reached is
        // skipped before its route is looked at.
        for (size_t i = 0; i < targets.size(); ++i) {
            if (reached[i] == 0)
                continue;
            for (CQZOwnerArea* area : routes[i]) {
                const CQZCountry* owner = area->GetOwner();
                if (owner == nullptr)
                    continue;
                const CQZCountryID number = owner->GetNumber();
                // Only countries whose consent is still needed are listed: not ourselves, not an
                // ally, and none that already grants access.
                if (number != self && !list->Contains(number) &&
                    !we._pDiplomacy->HasAccessWith(number) && !we.IsAllied(number))
                    list->Append(number);
            }
        }
    };
    // In war the routes are also followed from each enemy's home area to our portless areas.
    if (we.AmIAtWar()) {
        for (CQZCountryID e = 0; e < kScoredCountries; ++e) {
            const CQZCountry* enemy = CountryOf(e);
            if (enemy == nullptr || !we.GetRelation(e)._bAtWar)
                continue;
            crossAll(enemy->GetHomeArea());
        }
    }
    // With a single area there is nothing to cross to.
    if (we._LandAreas.GetSize() >= 2)
        crossAll(we.GetHomeArea());
}

// ---- the selections ----------------------------------------------------------------------

void CAIForeignMinister::NeutralPeaceAI()
{
    CQZCountry& we = GetCountry();
    // Without diplomats nothing is proposed, but the king still learns that no war is planned.
    if (we._vInfluence < 1.0f) {
        GetAIKing()._nWarTarget = _nWarTarget;
        return;
    }
    ForgetTickCaches();
    const CQZCountryID self = we.GetNumber();
    const bool mayPatronise = !we._bPrimitive && IsGreat(we.GetNumber());
    // In the tick the list is drawn up when first read: the search, a fifth of a tick, is
    // seldom needed.
    if (!_bChoosing)
        CheckAccessNeeded(_pAccessNeeded);
    // Each target goes through its proposals in a fixed order, which decides between equal scores.
    for (CQZCountryID t = 0; t < kScoredCountries; ++t) {
        FetchAhead(t, _nWorstEnemy, self);
        FetchRelationAhead(we, t);
        if (t == self || CountryOf(t) == nullptr)
            continue;
        Propose(kDipStopColonialism, kDipProposal, t, EvaluateDemandColonyStop(t));
        // The evaluation runs as an argument, so its candidate terms are already in place when
        // Propose copies them.
        if (we.IsAllied(t))
            Propose(kDipLeaveAlliance, kDipProposal, t, EvaluateLeaveAlliance(t));
        else if (!we.GetRelation(t)._bAtWar)
            Propose(kDipBringToAlliance, kDipProposal, t, EvaluateBringToAlliance(t));
        Propose(kDipDeclareWar, kDipProposal, t, EvaluateWar(t));
        if (mayPatronise) {
            Propose(kDipGuarantee, kDipProposal, t, EvaluateGuaranteeIndependence(t));
            Propose(kDipAskMilitaryAccess, kDipProposal, t, EvaluateMilitaryAccess(t));
        }
        Propose(kDipInfluence, kDipProposal, t, EvaluateInfluenceNation(t));
        Propose(kDipTrade, kDipProposal, t, EvaluateOpenNegotiations(t));
    }
    // The king is told the war target even when another action won the tick or the war itself was
    // refused.
    GetAIKing()._nWarTarget = _nWarTarget;
}

void CAIForeignMinister::NeutralWarAI()
{
    CQZCountry& we = GetCountry();
    ForgetTickCaches();
    if (!_bChoosing)
        CheckAccessNeeded(_pAccessNeeded);
    const CQZCountryID self = we.GetNumber();
    std::vector<CQZCountryID> distant;
    for (CQZCountryID t = 0; t < kScoredCountries; ++t) {
        if (t == self || CountryOf(t) == nullptr || !we.GetRelation(t)._bAtWar)
            continue;
        // Enemies without a border with us are gathered here, so that the second walk can look for
        // neighbours of ours that border them.
        if (!we._bNeighbour[t])
            distant.push_back(t);
        Propose(kDipAnnex, kDipProposal, t, EvaluateAnnex(t));
    }
    // EvaluateAnnex gives 1000 for a possible annexation, so once one has been accepted the second
    // walk could add nothing better.
    if (_nChosenAction == kDipAnnex && _vChosenScore > 500.0f)
        return;
    for (CQZCountryID t = 0; t < kScoredCountries; ++t) {
        FetchAhead(t, _nWorstEnemy, self);
        FetchRelationAhead(we, t);
        const CQZCountry* other = CountryOf(t);
        if (t == self || other == nullptr)
            continue;
        const bool atWar = we.GetRelation(t)._bAtWar;
        if (!we.IsAllied(t) && !atWar)
            Propose(kDipBringToAlliance, kDipProposal, t, EvaluateBringToAlliance(t));
        // A true answer ends the selection at once; whatever was proposed for lower-numbered
        // countries stays chosen.
        if (atWar && EvaluatePeaceOffer(t))
            return;
        // Passage is asked only of a neighbour at peace that borders one of the distant enemies.
        if (!other->AmIAtWar() && !distant.empty() && we._bNeighbour[t]) {
            const bool bordersEnemy =
                std::any_of(distant.begin(), distant.end(),
                            [&](CQZCountryID e) { return other->_bNeighbour[e] != 0; });
            if (bordersEnemy)
                Propose(kDipAskMilitaryAccess, kDipProposal, t, EvaluateMilitaryAccess(t));
        }
    }
}

// ---- gates and per-tick figures ----------------------------------------------------------

bool CAIForeignMinister::PassesStandardGates(TARQDiplomacyAction action, CQZCountry& target)
{
    // Influence is one field read, so it is tested before the price, which may need the ranking.
    return !(GetCountry()._vInfluence < 1.0f) && Affordable(action, target);
}

bool CAIForeignMinister::Affordable(TARQDiplomacyAction action, CQZCountry& target)
{
    CQZCountry& we = GetCountry();
    // No action costs more than influence between the first and the last rank; below that
    // the rank lookups, the bulk of a tick's work, are needed.
    constexpr float kMostCost = 300.0f + 7.0f * kRankEntries;
    if (!(we._vCash < kMostCost))
        return true;
    const CQZCountry* owner = we._pDiplomacy->_pCountry;
    // Outside the choice the kept ranks could be out of date, so the diplomacy record works out
    // the price itself.
    if (!_bChoosing || owner == nullptr)
        return !(we._vCash < we._pDiplomacy->GetDiploMoneyCost(action, kDipProposal, &target));
    const float cost = CQZDiplomacy::GetDiploMoneyCostAt(action, RankOf(owner->GetNumber()) -
                                                                     RankOf(target.GetNumber()));
    return !(we._vCash < cost);
}

int CAIForeignMinister::RankOf(CQZCountryID country)
{
    if (!_bRanksKnown) {
        // A country missing from the ranking keeps kRankEntries, one past the last place.
        std::fill(std::begin(_nRank), std::end(_nRank), kRankEntries);
        // From the last place up, so that a country listed twice keeps its first place.
        for (int place = kRankEntries - 1; place >= 0; --place) {
            const CQZCountryID ranked = gGlobal._Ranks[kRankOverall][place].country;
            if (ranked >= 0 && ranked < kCountryCount)
                _nRank[ranked] = place;
        }
        _bRanksKnown = true;
    }
    return country >= 0 && country < kCountryCount ? _nRank[country] : kRankEntries;
}

bool CAIForeignMinister::AtFullWarWith(CQZCountryID country)
{
    const CQZDiplomacy& diplomacy = *GetCountry()._pDiplomacy;
    if (!_bChoosing || country < 0 || country >= kCountryCount)
        return diplomacy.AmIAtFullWarWith(country);
    // The whole row at the first question, from the kept sides of the wars.
    if (!_bFullWarKnown) {
        bool row[kCountryCount] = {};
        MarkFullWarEnemies(diplomacy.GetNumber(), row);
        for (CQZCountryID c = 0; c < kCountryCount; ++c)
            _nFullWar[c] = row[c] ? 1 : 0;
        _bFullWarKnown = true;
    }
    // A failure in a debug build means that a war changed during the choice or that the two ways
    // of reading the wars have drifted apart.
    assert((_nFullWar[country] != 0) == diplomacy.AmIAtFullWarWith(country));
    return _nFullWar[country] != 0;
}

int CAIForeignMinister::OwnLandSize()
{
    if (!_bChoosing)
        return TotalUnitSize(GetCountry(), true);
    if (_nOwnLandSize < 0)
        _nOwnLandSize = TotalUnitSize(GetCountry(), true);
    return _nOwnLandSize;
}

bool CAIForeignMinister::IsGreat(CQZCountryID country)
{
    // Kept whether or not a choice is under way, so a change in the ranking shows only after the
    // next ForgetTickCaches.
    if (!_bGreatPowersKnown) {
        std::fill(std::begin(_bGreatPower), std::end(_bGreatPower), false);
        // A great power holds one of the first eight places of the overall ranking.
        for (int place = 0; place < 8; ++place) {
            const CQZCountryID ranked = gGlobal._Ranks[kRankOverall][place].country;
            if (ranked >= 0 && ranked < kCountryCount)
                _bGreatPower[ranked] = true;
        }
        _bGreatPowersKnown = true;
    }
    return country >= 0 && country < kCountryCount && _bGreatPower[country];
}

bool CAIForeignMinister::IsVassal() const
{
    const CQZCountry& we = GetCountry();
    return we.IsSatellite() || we.IsDominion();
}

// A satellite or dominion deals only with its master, and nobody fights its own vassal.
bool CAIForeignMinister::VassalForbids(const CQZCountry& target) const
{
    const CQZCountry& we = GetCountry();
    const CQZCountryID t = target.GetNumber();
    const CQZCountryID self = we.GetNumber();
    // The master itself is not refused by this test, so a satellite may still be weighed against
    // it.
    if (we.IsSatellite() && we._pDiplomacy->_nSatellite != t)
        return true;
    if (we.IsDominion() && we._pDiplomacy->_nDominion != t)
        return true;
    return target._pDiplomacy->_nSatellite == self || target._pDiplomacy->_nDominion == self;
}

bool CAIForeignMinister::InWar(CQZCountryID country)
{
    if (!_bWarMembersKnown) {
        // The flags take in the members of every side present, while the index below also asks
        // that the side be valid. A flagged country can therefore have an empty run of wars.
        std::fill(std::begin(_bInWar), std::end(_bInWar), false);
        for (CQZObj* object : gGlobal._Wars) {
            const auto* war = static_cast<const CQZWar*>(object);
            for (const CQZAlliance* side : {war->_pAttackers, war->_pDefenders})
                if (side != nullptr)
                    for (CQZCountryID member : side->_Participants)
                        if (member >= 0 && member < kCountryCount)
                            _bInWar[member] = true;
        }
        // Each country's wars as HasMember tells them: a member of a valid side.
        IndexByMember<CQZWar>(
            gGlobal._Wars,
            [](const CQZWar& war, auto&& visit) {
                for (const CQZAlliance* side : {war._pAttackers, war._pDefenders})
                    if (side != nullptr && side->IsValid())
                        for (CQZCountryID member : side->_Participants)
                            visit(member);
            },
            _MemberWars, _nWarsFrom);
        _bWarMembersKnown = true;
    }
    return country >= 0 && country < kCountryCount && _bInWar[country];
}

float CAIForeignMinister::AlliedMilitaryScore(const CQZCountry& country, CQZCountryID exception,
                                              bool notDefensive)
{
    const CQZCountryID self = country.GetNumber();
    if (!_bChoosing || self < 0 || self >= kCountryCount)
        return country.GetAlliedMilitaryScore(nullptr, exception, notDefensive, false, false);
    if (!_bAlliancesKnown) {
        // As the countries' own walk of the alliances reads them: a member of a valid one.
        IndexByMember<const CQZAlliance>(
            gGlobal._Alliances,
            [](const CQZAlliance& alliance, auto&& visit) {
                if (alliance.IsValid())
                    for (CQZCountryID member : alliance._Participants)
                        visit(member);
            },
            _MemberAlliances, _nAlliancesFrom);
        _bAlliancesKnown = true;
    }
    float total = country._vMilitaryScore;
    for (int i = _nAlliancesFrom[self]; i < _nAlliancesFrom[self + 1]; ++i) {
        const CQZAlliance* alliance = _MemberAlliances[static_cast<size_t>(i)];
        // With notDefensive set, defensive pacts are left out, and so is an alliance whose
        // exception is the country asked about. An exception of 0 excludes nothing.
        if ((notDefensive && alliance->_bDefensive) ||
            (exception != 0 && alliance->_nException == exception))
            continue;
        // A country that shares two alliances with this one is added once for each.
        for (CQZCountryID member : alliance->_Participants) {
            const CQZCountry* ally = member == self ? nullptr : diplomacy_handlers::Live(member);
            if (ally != nullptr)
                total += ally->_vMilitaryScore;
        }
    }
    // The floats can match exactly only if they are added in the same order as in the country's
    // own walk, so the order of these loops must not change.
    assert(total == country.GetAlliedMilitaryScore(nullptr, exception, notDefensive, false, false));
    return total;
}

std::pair<CQZWar* const*, CQZWar* const*> CAIForeignMinister::WarsOf(CQZCountryID country)
{
    // Called for its side effect: it builds the index of wars if that has not been done since the
    // last reset.
    InWar(country);
    // Two null pointers make an empty range, so a caller's loop simply does not run.
    if (country < 0 || country >= kCountryCount || _MemberWars.empty())
        return {nullptr, nullptr};
    CQZWar* const* base = _MemberWars.data();
    return {base + _nWarsFrom[country], base + _nWarsFrom[country + 1]};
}

const std::vector<CQZCountryID>& CAIForeignMinister::Neighbours()
{
    if (!_bNeighboursKnown) {
        _Neighbours.clear();
        const CQZCountry& we = GetCountry();
        for (CQZCountryID n = 0; n < kScoredCountries; ++n)
            if (we._bNeighbour[n])
                _Neighbours.push_back(n);
        _bNeighboursKnown = true;
    }
    // The reference leads to the kept list, whose contents are replaced at the first call after a
    // reset.
    return _Neighbours;
}

bool CAIForeignMinister::NeedsAccessThrough(CQZCountryID country)
{
    // Nothing the list is drawn from changes before the tick's first action.
    if (_bChoosing && !_bAccessNeededKnown) {
        CheckAccessNeeded(_pAccessNeeded);
        _bAccessNeededKnown = true;
    }
    // Outside the choice this reads the list as last drawn up, which both selections see to
    // themselves when _bChoosing is off.
    return _pAccessNeeded->Contains(country);
}

float CAIForeignMinister::CapitalDistance(const CQZCountry& other)
{
    const CQZCountryID number = other.GetNumber();
    if (!_bChoosing || number < 0 || number >= kCountryCount)
        return CQZCountry::GetDistance(GetCountry()._nCapital, other._nCapital);
    // Each distance carries the round in which it was worked out, so raising _nRound outdates the
    // whole table without clearing it.
    if (_nDistanceRound[number] != _nRound) {
        _vDistance[number] = CQZCountry::GetDistance(GetCountry()._nCapital, other._nCapital);
        _nDistanceRound[number] = _nRound;
    }
    return _vDistance[number];
}

void CAIForeignMinister::ForgetTickCaches()
{
    // Each kept figure needs its reset here, or it would live on into the next tick. The counts
    // and the average use -1 for unknown because 0 is a possible answer.
    ++_nRound;
    _bWarMembersKnown = false;
    _bAlliancesKnown = false;
    _bNeighboursKnown = false;
    _nAllyCount = -1;
    _vAverageTechs = -1.0f;
    _bGreatPowersKnown = false;
    _bRanksKnown = false;
    _nOwnLandSize = -1;
    _bFullWarKnown = false;
    _bAccessNeededKnown = false;
}

int CAIForeignMinister::AllyCount()
{
    if (_nAllyCount < 0) {
        _nAllyCount = 0;
        const CQZCountry& we = GetCountry();
        for (CQZCountryID c = 1; c < kCountryCount; ++c)
            if (we.IsAllied(c))
                ++_nAllyCount;
    }
    return _nAllyCount;
}

float CAIForeignMinister::AverageTechs()
{
    if (_vAverageTechs < 0.0f) {
        int sum = 0;
        for (CQZCountryID c = 0; c < kCountryCount; ++c)
            if (const CQZCountry* country = CountryOf(c))
                sum += country->_TechApps.GetSize();
        // The divisor is fixed, so absent countries pull the mean down: 100 countries with 30
        // technologies each give 3000 / 296, about 10.1.
        _vAverageTechs = static_cast<float>(sum) / 296.0f;
    }
    return _vAverageTechs;
}

// ---- the scoring functions ---------------------------------------------------------------

float CAIForeignMinister::EvaluateAnnex(CQZCountryID target)
{
    // The 1000 lies well above the 500 at which NeutralWarAI stops looking further.
    return CountryOf(target) != nullptr && GetCountry().CanWeAnnexFromWar(target) ? 1000.0f : -1.0f;
}

float CAIForeignMinister::EvaluateWar(CQZCountryID target)
{
    CQZCountry* other = CountryOf(target);
    CQZCountry& we = GetCountry();
    if (other == nullptr || target == we.GetNumber())
        return -1.0f;
    const CQZDipRelation& relation = we.GetRelation(target);
    if (relation._bAtWar || we.IsAllied(target) || VassalForbids(*other))
        return -1.0f;
    // The cheap refusals first: the permission tests walk our provinces for colonies.
    if (OwnLandSize() <= 0 || we._vInfluence < 1.0f || we.DoWeHaveTruce(target))
        return -1.0f;
    // The right to a colonial war alone is enough to go on; the candidate then counts as colonial
    // from the start.
    const bool regular = we.CanWeDeclareWar(target, false);
    if (!regular && !we.CanWeDeclareColonialWar(target, false))
        return -1.0f;
    const CQZPreferences& prefs = PrefsOf(we);
    const bool uncivilized = we._bPrimitive;
    const bool neighbour = we._bNeighbour[target] != 0;

    // The draw gives -40 to -89, and half the relation is taken off: at -200 the score starts
    // between 11 and 60. With a relation of -80 or better it cannot start above 0.
    float s = -static_cast<float>(std::rand() % 50 + 40) - 0.5f * relation.GetValue();
    if (s > 0.0f && other->AmIAtWar())
        s += 10.0f * other->_vWarExhaustion;
    s -= 200.0f * we.CalcDeficit();
    if (target == _nWorstEnemy)
        s += 50.0f;
    const float r = SafeRatio(other->_vLandScore, we._vLandScore);
    // For a primitive country or one with at most three provinces, a bordering target costs more
    // the weaker it is: 100 at half our land score, 500 at a tenth. A ratio of 0 is left out
    // because it would divide.
    if (other->_bNeighbour[we.GetNumber()] && r <= 1.0f && r != 0.0f &&
        (uncivilized || we._OwnedProvinces.GetSize() <= 3))
        s += -50.0f / r;
    // Their side counts defensive pacts but no alliance that makes an exception of us; our side
    // counts neither defensive pacts nor alliances that except the target.
    float c = SafeRatio(AlliedMilitaryScore(*other, we.GetNumber(), false),
                        AlliedMilitaryScore(we, target, true));
    const float threshold = uncivilized ? 0.5f : 0.8f;
    // For a country that is not primitive, a ratio of 1 costs 100, 0.7 changes nothing, 0.5 adds
    // 20 and 0.25 adds 40. From 0.2 down the gain stays at 50, and a ratio of exactly 0 gives
    // none.
    if (c >= threshold) {
        s -= 100.0f * c;
    } else if (c < 0.66f && c != 0.0f) {
        if (c > 0.2f) {
            s += 10.0f / c;
        } else {
            c = 0.2f;
            s += 50.0f;
        }
    }
    // A target's bad name adds to the score only if its side is less than 1.3 times as strong as
    // ours.
    if (c < 1.3f)
        s += 10.0f * other->GetAppliedBadBoy();
    if (!neighbour)
        s -= 50.0f;
    if (_pNationalOccupiers->Contains(target))
        s += we._bRevanchism && IsGreat(other->GetNumber()) ? 80.0f : 40.0f;
    s += 10.0f * static_cast<float>(IdeologyDistance(we, *other));
    if (we._nGovernment == 0)
        s -= 25.0f;
    else if (we._nGovernment == 1)
        s -= 15.0f;
    const int eradicate = prefs.GetEradicateVal(target);
    if (eradicate >= 1) {
        // The test above keeps the spread at 2 or more, so the remainder never divides by 0. A
        // value of 30 adds between 0 and 59.
        const long spread = std::lround(2.0 * eradicate);
        s += static_cast<float>(std::rand() % spread);
    }
    const int protect = prefs.GetProtectVal(target);
    const int befriend = prefs.GetBefriendVal(target);
    // A war preference of 50 leaves the score as it is, 0 halves it and 100 makes it half as large
    // again. The two wishes are cut to whole numbers first: protecting at 10 takes off 7,
    // befriending at 5 takes off 2.
    float result = static_cast<float>(prefs._nWar + 50) / 100.0f *
                   (s - static_cast<float>((3 * protect) / 4) - static_cast<float>(befriend / 2) -
                    we.CalcDeclareWarPrestigeLoss(target) / 5.0f);

    bool colonial = !regular;
    const bool americanNeighbour = neighbour && CapitalContinent(we) == CON_AMERICA;
    if (regular) {
        const float c2 = EvaluateColonialWar(target);
        if (c2 > result) {
            result = c2;
            // A bordering target is fought in a regular war when our capital lies in America, even
            // if the colonial score was the better one.
            colonial = !americanNeighbour;
        }
    }
    if (colonial || americanNeighbour) {
        const CProvince* colony = ProvinceAt(_nContestedColony);
        // The 30 is added only when the target is the claimant of the contested province.
        if (colony != nullptr && colony->GetClaimant() == target)
            result += 30.0f;
    }
    const bool theyUncivilized = other->_bPrimitive;
    if (!uncivilized && theyUncivilized)
        result += static_cast<float>(std::rand() % 50);
    // This draw comes on top of the one before, so a great power that is not primitive itself
    // gains 0 to 98 against a primitive target.
    if (IsGreat(we.GetNumber()) && theyUncivilized)
        result += static_cast<float>(std::rand() % 50);
    if (IsGreat(we.GetNumber()) && IsGreat(other->GetNumber()))
        result -= static_cast<float>(std::rand() % 100);
    if (other->_vLandScore == 0.0f)
        result += 50.0f;
    // The price goes by the action, so it can be tested only now that the kind of war is settled.
    if (!Affordable(colonial ? kDipColonialWar : kDipDeclareWar, *other))
        return -1.0f;
    if (!std::isfinite(result))
        return -1.0f;
    if (result > _vBestWarScore) {
        _vBestWarScore = result;
        _bBestWarColonial = colonial;
    }
    if (!(result > 50.0f))
        return result;
    // A first war target needs more than 60, and a later one has to beat it by more than 60: after
    // one at 70, only a score above 130 replaces it.
    if (result > _vWarTargetScore + 60.0f) {
        _nWarTarget = target;
        _vWarTargetScore = result;
    }
    const CAIGarrisonMinister* garrison = GetAIKing().GetGarrisonMinister();
    // The war target has been set by now, so the king can learn of a war for which the garrisons
    // are not yet ready, while the proposal itself waits.
    if (garrison == nullptr || !garrison->AreWeReadyForWarWith(target))
        return -1.0f;
    return result;
}

float CAIForeignMinister::EvaluateColonialWar(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    // Only the country marked as our colonial rival can be the target of a colonial war.
    if (target != we._nColonialRival || target == 0 || other == nullptr || target == we.GetNumber())
        return -1.0f;
    if (we.GetRelation(target)._bAtWar || we.IsAllied(target) || we._pDiplomacy->_bAtFullWar ||
        VassalForbids(*other))
        return -1.0f;
    // A rival without colonies still qualifies if it claims at least one province.
    if (!other->HasColonies()) {
        bool claims = false;
        CProvince::ForEachClaimed([&](int i) {
            const CProvince* province = i <= kLastProvinceNumber ? ProvinceAt(i) : nullptr;
            claims = claims || (province != nullptr && province->GetClaimant() == target);
        });
        if (!claims)
            return -1.0f;
    }
    const CQZPreferences& prefs = PrefsOf(we);
    float s = static_cast<float>(std::rand() % 40 - 20) - 0.5f * we.GetRelation(target).GetValue();
    if (target == _nWorstEnemy)
        s += 80.0f;
    // The colony preference multiplies the whole score, so at 0 nothing is left whatever the
    // grudge.
    const float result = static_cast<float>(prefs._nWar + 50) / 100.0f *
                         (static_cast<float>(prefs.GetEradicateVal(target) / 2) + s) *
                         prefs._Colony._vSize;
    return std::isfinite(result) ? result : -1.0f;
}

float CAIForeignMinister::EvaluateBringToAlliance(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    const CQZCountryID self = we.GetNumber();
    if (other == nullptr || target == self || target == kRebels)
        return -1.0f;
    if (we.IsAllied(target) || we.GetRelation(target)._bAtWar)
        return -1.0f;
    if ((we.IsSatellite() && we._pDiplomacy->_nSatellite != target) ||
        (we.IsDominion() && we._pDiplomacy->_nDominion != target))
        return -1.0f;
    if (!PassesStandardGates(kDipBringToAlliance, *other))
        return -1.0f;
    const bool neighbour = we._bNeighbour[target] != 0;
    // A country on another continent is considered only if it borders us.
    if (CapitalContinent(*other) != CapitalContinent(we) && !neighbour)
        return -1.0f;
    if (target == _nWorstEnemy)
        return -1.0f;
    const CQZPreferences& prefs = PrefsOf(we);
    // The terms are reset only after these refusals. That is enough, because a refusal returns -1,
    // which Propose turns down before it copies any terms.
    _nCandidateAllianceEnemy = 0;
    _bCandidateAllianceDefensive = false;

    float e = static_cast<float>(std::rand() % 100 - 50) + 0.5f * we.GetRelation(target).GetValue();
    if (_nWorstEnemy >= 0 && _nWorstEnemy < kCountryCount && other->_bNeighbour[_nWorstEnemy])
        e += 50.0f;
    float f;
    if (other->_bNeighbour[self]) {
        // Equal strength costs a neighbour 40, and only one at least five times as strong as we
        // are loses nothing; strength never raises the score above its start.
        const float g = SafeRatio(other->_vMilitaryScore, we._vMilitaryScore);
        f = e - 50.0f + (g > 5.0f ? 50.0f : 10.0f * g);
    } else {
        // A country without a border loses a third of the distance between the capitals: 90 costs
        // 30 points.
        f = e - CapitalDistance(*other) / 3.0f;
    }
    const CParty* ours = PartyOf(we);
    const CParty* theirs = PartyOf(*other);
    f -= 10.0f * static_cast<float>(IdeologyDistance(ours, theirs));
    f -= static_cast<float>(ReligiousQuarrel(ours, theirs));
    float t = static_cast<float>(prefs.GetBefriendVal(target) / 3) + f -
              5.0f * static_cast<float>(std::abs(static_cast<int>(we._nGovernment) -
                                                 static_cast<int>(other->_nGovernment))) -
              static_cast<float>(prefs.GetEradicateVal(target));
    // Each ally we already have makes another country run by the AI less welcome: two allies cost
    // 60 points.
    if (IsAIControlled(target) && AllyCount() > 0)
        t -= 30.0f * static_cast<float>(AllyCount());
    if (we._pDiplomacy->_nSatellite == target)
        t += 75.0f;
    if (other->_pDiplomacy->_nSatellite == self)
        t += 75.0f;
    if (we._pDiplomacy->_nDominion == target)
        t += 75.0f;
    if (other->_pDiplomacy->_nDominion == self)
        t += 75.0f;

    // Out of 100, the chance that the pact will be defensive only. A war preference of 50 gives 0;
    // a pacifist ruling party raises that to 66, and a great power courted by a lesser country
    // adds 50, which together make it certain.
    int d = 50 - prefs._nWar;
    if (!IsGreat(we.GetNumber()) && IsGreat(other->GetNumber()))
        d += 50;
    const int warPolicy = we.GetRulingPolicy(4);
    if (warPolicy == WP_ANTI_MILITARY)
        d += 33;
    else if (warPolicy == WP_PACIFISM)
        d += 66;
    const int landSize = OwnLandSize();
    // Without land units of our own, only a defensive pact is considered.
    const bool defensive = d > std::rand() % 100 || landSize <= 0;
    _bCandidateAllianceDefensive = defensive;

    float D = 0.0f;
#ifndef NDEBUG
    // The target's wars are the ones the world's list holds it in, in the list's order.
    if (InWar(target)) {
        auto [at, end] = WarsOf(target);
        for (CQZObj* object : gGlobal._Wars) {
            if (!static_cast<CQZWar*>(object)->HasMember(target))
                continue;
            assert(at != end && *at == object);
            ++at;
        }
        assert(at == end);
    }
#endif
    // Only the target's own wars are walked.
    for (auto [at, end] = WarsOf(target); at != end; ++at) {
        const CQZAlliance* opposite = (*at)->GetOtherSide(target);
        if (opposite == nullptr)
            continue;
        float sum = 0.0f;
        int counted = 0;
        // Weighing a war changes no side, so the side is walked as it stands.
        for (CQZCountryID member : opposite->_Participants) {
            if (member < 0 || member >= kCountryCount || CountryOf(member) == nullptr)
                continue;
            // The alliance would set us against this member, so one that is our ally, or whose
            // entry in _WarDates is less than 60 months old, rules it out.
            if (we.IsAllied(member) || MonthsSince(we._WarDates[member]) < 60)
                return -1.0f;
            // A defensive pact brings no new war, and a full war already running brings no new
            // enemy, so neither is weighed.
            if (!defensive && !AtFullWarWith(member)) {
                // Besides its score, this updates the best war and the war target as for any other
                // caller. A refused war enters the mean as -1.
                sum += EvaluateWar(member);
                ++counted;
            }
        }
        // A quarter of the mean: enemies scored at 40 and 80 give 60, and so 15.
        if (counted > 0)
            D = sum / static_cast<float>(counted) * 0.25f;
    }
    if (D != 0.0f && landSize <= 0)
        return -1.0f;
    const float E = t + D - prefs._vNeutrality - 5.0f * other->GetAppliedBadBoy();
    if (!std::isfinite(E))
        return -1.0f;
    // Only a promising pact that is not merely defensive goes on to look for an enemy to name in
    // it.
    if (!(E > 0.0f) || defensive)
        return E;

    CQZCountryID common = 0;
    int best = 0;
    for (CQZCountryID n : Neighbours()) {
        const CQZCountry* neighbour = CountryOf(n);
        if (neighbour == nullptr || n == target || n == _nWorstEnemy || n == self)
            continue;
        const float ratio = SafeRatio(neighbour->_vMilitaryScore, we._vMilitaryScore);
        // One eighth of the way from the relation up to 200: a relation of 0 gives 25 and one of
        // -200 gives 50. A neighbour twice as strong as we are doubles that.
        const float grudge = std::trunc((200.0f - we.GetRelation(n).GetValue()) * 0.125f);
        const float value = std::trunc(ratio * grudge);
        // The upper bound keeps the conversion to int within range.
        if (value > static_cast<float>(best) && value < 1e9f) {
            best = static_cast<int>(value);
            common = n;
        }
    }
    // The best value doubles as a chance: at 50 the enemy is named in half the draws, from 100 on
    // in all of them. Otherwise the enemy stays 0.
    if (common != 0 && best > std::rand() % 100)
        _nCandidateAllianceEnemy = common;
    return E;
}

float CAIForeignMinister::EvaluateLeaveAlliance(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    if (other == nullptr || !we.IsAllied(target) || IsVassal())
        return -1.0f;
    const CQZCountryID self = we.GetNumber();
    if (other->_pDiplomacy->_nSatellite == self || other->_pDiplomacy->_nDominion == self)
        return -1.0f;
    if (!PassesStandardGates(kDipLeaveAlliance, *other))
        return -1.0f;
    // The draw gives -50 to -21 and the relation is taken off, so an ally with a relation of -100
    // scores between 50 and 79. The 100 taken off in war usually keeps the alliance together.
    float s = static_cast<float>(std::rand() % 30 - 50) - we.GetRelation(target).GetValue();
    if (we.AmIAtWar())
        s -= 100.0f;
    s += 10.0f * static_cast<float>(IdeologyDistance(we, *other));
    return s + PrefsOf(we)._vNeutrality;
}

float CAIForeignMinister::EvaluateGuaranteeIndependence(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    if (other == nullptr || !CQZCountry::IsRealCountry(target) || target == we.GetNumber())
        return -1.0f;
    if (we.GetRelation(target)._bAtWar || we.IsAllied(target) ||
        we._pDiplomacy->AmIGuaranteeing(target) || !IsGreat(we.GetNumber()) || IsVassal())
        return -1.0f;
    if (!PassesStandardGates(kDipGuarantee, *other))
        return -1.0f;
    // Our military score has to be at least one and a half times theirs. A target with a score of
    // 0 passes as long as ours is positive, since SafeRatio then gives 10.
    if (SafeRatio(we._vMilitaryScore, other->_vMilitaryScore) < 1.5f)
        return -1.0f;
    const CQZPreferences& prefs = PrefsOf(we);
    return static_cast<float>(prefs.GetProtectVal(target) + std::rand() % 50) +
           0.5f * we.GetRelation(target).GetValue() - prefs._vNeutrality;
}

float CAIForeignMinister::EvaluateMilitaryAccess(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    if (other == nullptr || target == we.GetNumber() || target == kRebels)
        return -1.0f;
    if (we.IsAllied(target) || IsVassal() || !PassesStandardGates(kDipAskMilitaryAccess, *other))
        return -1.0f;
    // The access list is asked last, because its first use in a tick runs the path search.
    if (target == _nWorstEnemy || !NeedsAccessThrough(target))
        return -1.0f;
    const CQZPreferences& prefs = PrefsOf(we);
    float f = static_cast<float>(std::rand() % 60 + 60 - prefs.GetEradicateVal(target));
    if (!IsGreat(other->GetNumber()))
        f += 50.0f;
    if (!we.AmIAtWar())
        f += 25.0f;
    const int theirs = other->_OwnedProvinces.GetSize();
    const int ours = we._OwnedProvinces.GetSize();
    // The two bonuses add up: with 20 provinces of our own, a target with fewer than 10 gives 20
    // and one with fewer than 5 gives 45.
    if (theirs < ours / 2)
        f += 20.0f;
    if (theirs < ours / 4)
        f += 25.0f;
    const float militancy = we._vTotalMilitancy;
    if (militancy > 6.0f)
        f += 5.0f * militancy;
    return 0.25f * we.GetRelation(target).GetValue() + f;
}

float CAIForeignMinister::EvaluateInfluenceNation(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    if (other == nullptr || target == we.GetNumber() || IsVassal() ||
        !CQZCountry::IsRealCountry(target) || we.GetRelation(target)._bAtWar)
        return -1.0f;
    // Neither the worst enemy nor a neighbour it could overrun is courted: with diplomats and
    // money to spare at every tick, a country would else be loved by all around it, and no
    // war would be worth declaring.
    if (target == _nWorstEnemy)
        return -1.0f;
    // The ratio and its bound of 0.66 match those under which EvaluateWar starts to add points for
    // a weak target.
    if (we._bNeighbour[target] && !we.IsAllied(target) &&
        SafeRatio(AlliedMilitaryScore(*other, we.GetNumber(), false),
                  AlliedMilitaryScore(we, target, true)) < 0.66f)
        return -1.0f;
    if (!PassesStandardGates(kDipInfluence, *other))
        return -1.0f;
    const float relation = we.GetRelation(target).GetValue();
    // The draw gives -10 to 39. A relation strictly between -50 and 150 adds 30, so courting pays
    // most where the standing is neither hopeless nor already high.
    float c = static_cast<float>(std::rand() % 50 - 10);
    if (relation > -50.0f && relation < 150.0f)
        c += 30.0f;
    if (we.IsAllied(target))
        c += 50.0f;
    if (we._bNeighbour[target])
        c += 20.0f;
    return static_cast<float>(PrefsOf(we).GetBefriendVal(target)) + c -
           CapitalDistance(*other) / 3.0f;
}

float CAIForeignMinister::EvaluateDemandColonyStop(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    const CProvince* colony = ProvinceAt(_nContestedColony);
    if (colony == nullptr || other == nullptr || target == we.GetNumber())
        return -1.0f;
    // Each test only refuses: the selective ones go before the walk of the wars.
    if (colony->GetClaimant() != target || colony->GetOwner() > 0 || IsVassal() ||
        !IsGreat(we.GetNumber()) || we.IsAllied(target))
        return -1.0f;
    // The full war is asked of the diplomacy record directly, since the few targets that get this
    // far do not need the kept row.
    if (we._pDiplomacy->AmIAtFullWarWith(target) ||
        !PassesStandardGates(kDipStopColonialism, *other))
        return -1.0f;
    const CQZCountryID self = we.GetNumber();
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        // A treaty binds both ways round, so either order of the two countries counts. Only one on
        // the colony's own continent rules out a new demand.
        const bool pair = (treaty->_nFirst == self && treaty->_nSecond == target) ||
                          (treaty->_nFirst == target && treaty->_nSecond == self);
        if (pair && treaty->_nType == kTreatyColonyStop &&
            treaty->_nContinent == colony->_nContinent)
            return -1.0f;
    }
    float s = static_cast<float>(std::rand() % 40 - 20);
    const float r = SafeRatio(we._vMilitaryScore, other->_vMilitaryScore);
    // Without the upper hand only the draw of -20 to 19 comes back, which stays below the 50 that
    // Act asks for.
    if (r <= 1.0f)
        return s;
    // Twice their strength adds 20, three times 30, and more than that no further points.
    s += r > 3.0f ? 30.0f : 10.0f * r;
    // Goodwill weighs double: a relation of 100 costs 20 points, while one of -100 adds only 10.
    float relation = we.GetRelation(target).GetValue();
    if (relation > 0.0f)
        relation *= 2.0f;
    s += relation / -10.0f;
    if (target == _nWorstEnemy)
        s += 40.0f;
    s += static_cast<float>(PrefsOf(we).GetEradicateVal(target) / 3);
    return s;
}

float CAIForeignMinister::EvaluateOpenNegotiations(CQZCountryID target)
{
    CQZCountry& we = GetCountry();
    CQZCountry* other = CountryOf(target);
    const CQZCountryID self = we.GetNumber();
    if (other == nullptr || target == self || we.GetRelation(target)._bAtWar || IsVassal())
        return -1.0f;
    if (!PassesStandardGates(kDipTrade, *other))
        return -1.0f;
    float s = 0.5f * we.GetRelation(target).GetValue();
    // Half the relation has to exceed 1, so no deal is drawn up with a country whose relation is 2
    // or less.
    if (!(s > 1.0f))
        return s;

    // Each kind has room for five numbers, and the slots not filled stay 0.
    int provincesAsked[5] = {};
    int coloniesAsked[5] = {};
    int techsOffered[5] = {};
    int techAsked[5] = {};
    bool found = false;
    bool askTech = false;
    const CProvince* colony = ProvinceAt(_nContestedColony);
    // One kind of demand is tried: a national province the target owns, else the contested colony,
    // else a technology. A target that owns national provinces of ours but none that can be asked
    // for ends without a deal; the other kinds are not tried.
    if (_pNationalOccupiers->Contains(target)) {
        s += static_cast<float>(std::rand() % 50);
        for (int number : we._NationalProvinces) {
            const CProvince* province = ProvinceAt(number);
            // The province must touch land of ours and must not be a national province of the
            // target as well.
            if (province != nullptr && province->GetOwner() == target &&
                province->IsAdjacentToOwnerController(self) && !province->IsNational(target)) {
                provincesAsked[0] = number;
                found = true;
                break;
            }
        }
    } else if (colony != nullptr && !we._bPrimitive && PrefsOf(we)._Colony._vSize >= 1.0f &&
               colony->GetOwner() <= 0 && colony->GetClaimant() == target) {
        s += static_cast<float>(std::rand() % 40 + 20);
        int n = 0;
        const int area = colony->_nArea;
        if (area >= 0 && area < kAreaCount) {
            for (int number : CQZAreaDB::_Areas[area]) {
                const CProvince* province = ProvinceAt(number);
                if (province != nullptr && province->GetClaimant() == target &&
                    province->GetOwner() <= 0) {
                    // At most two colonies of the area are asked for, well within the five slots.
                    coloniesAsked[n++] = number;
                    if (n == 2)
                        break;
                }
            }
        }
        found = n > 0;
    } else if (!(we._vResearchPoints < 0.0f)) {
        // Technology is asked of a country the AI does not run only while we have fewer
        // technologies than the average.
        if (static_cast<float>(we._TechApps.GetSize()) < AverageTechs() || IsAIControlled(target)) {
            for (const CQZID& tech : other->_TechApps) {
                if (!we._TechApps.Contains(tech) && Tradable(tech)) {
                    techAsked[0] = static_cast<int>(tech.number);
                    found = true;
                    askTech = true;
                    break;
                }
            }
            if (found)
                s += static_cast<float>(std::rand() % 40);
        }
    }
    if (!found)
        return -1.0f;

    // W's technologies that T lacks, in W's order.
    std::vector<int> givable;
    for (const CQZID& tech : we._TechApps)
        if (!other->_TechApps.Contains(tech) && Tradable(tech))
            givable.push_back(static_cast<int>(tech.number));
    size_t next = 0;
    int offered = 0;
    const float money = 1500.0f;
    // An AI country asked for a technology is offered one from the start, before the sweetness is
    // measured.
    if (askTech && IsAIControlled(target) && next < givable.size())
        techsOffered[offered++] = givable[next++];
    // An AI country has to find the deal sweeter, 50 against 20, than one that is not run by the
    // AI.
    const int wanted = IsAIControlled(target) ? 50 : 20;
    // Only technologies are added to sweeten the deal, one per round, while the money stays fixed.
    // The loop ends when the deal is sweet enough, or gives up when all five slots are full or
    // nothing is left to give.
    while (we.CalcDiploDealSweetness(other, money, 0.0f, nullptr, provincesAsked, nullptr,
                                     coloniesAsked, techsOffered, techAsked) < wanted) {
        if (offered >= 5 || next >= givable.size())
            return -1.0f;
        techsOffered[offered++] = givable[next++];
    }
    // A deal scoring no higher than the best proposal so far must not overwrite the terms that Act
    // may still read.
    if (s > _vChosenScore) {
        CQZDiplomaticEventData& deal = *_pDealEvent->GetRecord();
        deal.country32 = target;
        deal.float164 = money;
        deal.float168 = 0.0f;
        const int* lists[6] = {nullptr,       provincesAsked, nullptr,
                               coloniesAsked, techsOffered,   techAsked};
        // All 30 slots are written, zeros included, because the record is reused and leftovers of
        // an earlier deal would join this one.
        for (int l = 0; l < 6; ++l)
            for (int i = 0; i < 5; ++i)
                deal.arrays44[l][i] = lists[l] != nullptr ? lists[l][i] : 0;
    }
    return s;
}

// ---- expeditionary forces ----------------------------------------------------------------

void CAIForeignMinister::SendExpeditionaryForces()
{
    CQZCountry& we = GetCountry();
    const CQZCountryID self = we.GetNumber();
    bool ownerAtPeace = false;
    // Handed back after the walk: a hand-over may move the army between the lists walked.
    std::vector<CQZUnit*> back;
    // Only a unit serving under us is handed back: without one, no list need be walked.
    const bool lent = CQZUnitController::UnitsHolding(self) > 0;
    for (CQZCountryID c = 0; lent && c < kCountryCount; ++c) {
        CQZCountry* country = CountryOf(c);
        if (country == nullptr || c == self || we.GetRelation(c)._bAtWar)
            continue;
        for (CQZUnit* unit : country->_UnitList) {
            // A lent army names us as its controller: a field read spares most of the walk.
            if (unit->_nController != self)
                continue;
            // The field alone does not settle it: GetController has to agree, and our own units,
            // ships and units in combat stay as they are.
            if (!unit->isLandUnit() || unit->GetController() != self || unit->_nOwner == self ||
                unit->InCombat())
                continue;
            const CQZCountry* owner = CountryOf(unit->_nOwner);
            if (owner != nullptr && !owner->AmIAtWar())
                ownerAtPeace = true;
            const CProvince* province = ProvinceAt(unit->_nLocation);
            if (unit->_nLocation == 0 || province == nullptr)
                continue;
            const CQZOwnerArea* area = OwnerAreaOf(province);
            if (area == nullptr)
                continue;
            // In a war zone a unit stays with us unless we control the ground it stands on.
            if (area->IsWarZone() && province->GetController() != self)
                continue;
            if (province->GetController() == unit->_nOwner || ownerAtPeace)
                back.push_back(unit);
        }
    }
    for (CQZUnit* unit : back)
        we.GiveControl(unit, &we);

    // With a front of our own no forces go abroad, whatever the wars: they are looked up only
    // without one.
    if (!GetAIKing().GetFrontList()->IsEmpty())
        return;
    CQZWar* war = nullptr;
    for (CQZCountryID c = 0; c < kScoredCountries; ++c) {
        FetchRelationAhead(we, c);
        if (!we.GetRelation(c)._bAtWar)
            continue;
        CQZWar* found = we._pDiplomacy->GetWarWith(c);
        // A later match replaces an earlier one, so the war with the highest-numbered enemy is
        // used. Colonial wars are passed over while we are in a full war.
        if (found != nullptr && !(found->_bColonial && we._pDiplomacy->_bAtFullWar))
            war = found;
    }
    if (war == nullptr)
        return;
    const CQZAlliance* side = war->GetSideOf(self);
    // This also rules out a division by 0 when the quota is worked out.
    if (side == nullptr || side->GetNumOfParticipants() <= 0)
        return;
    // A unit stands in its owner's list only, so with none lent to us our own list holds every
    // one counted: the world's units need not be walked.
    const auto countedIn = [self](const CQZCountry& country) {
        int sum = 0;
        for (const CQZUnit* unit : country._UnitList)
            if ((unit->_nController == self || unit->_nOwner == self) && unit->isLandUnit() &&
                unit->GetController() == self)
                sum += unit->GetUnitSize();
        return sum;
    };
    const auto countedEverywhere = [&countedIn]() {
        int sum = 0;
        for (CQZCountryID c = 0; c < kCountryCount; ++c)
            if (const CQZCountry* country = CountryOf(c))
                sum += countedIn(*country);
        return sum;
    };
    const int divisions =
        CQZUnitController::UnitsHolding(self) > 0 ? countedEverywhere() : countedIn(we);
    assert(divisions == countedEverywhere());
    // Whole numbers: 30 divisions on a side of four give a quota of 7.
    const int quota = divisions / side->GetNumOfParticipants();
    // The participants and the areas are walked as copies, because control of units changes hands
    // meanwhile.
    for (CQZCountryID x : diplomacy_handlers::Copy(side->_Participants)) {
        const CQZCountry* ally = CountryOf(x);
        if (x == self || ally == nullptr || !we._bNeighbour[x])
            continue;
        // CheckExpeditionary runs once for each area in a war zone, so an ally with two of them
        // may be lent two armies.
        for (const CQZLandArea* area : diplomacy_handlers::Copy(ally->_LandAreas))
            if (area->IsWarZone())
                CheckExpeditionary(x, quota);
    }
}

void CAIForeignMinister::CheckExpeditionary(CQZCountryID country, int quota)
{
    CQZCountry& we = GetCountry();
    CQZCountry* ally = CountryOf(country);
    const CQZCountryID self = we.GetNumber();
    if (ally == nullptr || country == self || we.GetRelation(country)._bAtWar ||
        !we._bNeighbour[country])
        return;
    for (const CQZUnit* unit : ally->_UnitList)
        if (unit->isLandUnit() && unit->GetController() == self && unit->_nOwner == country)
            quota -= unit->GetUnitSize();
    // Only a quota below 0 refuses: 3 divisions shared among four give 0, which still lets one
    // army go.
    if (quota < 0)
        return;
    const CProvince* capital = ProvinceAt(ally->_nCapital);
    if (capital == nullptr)
        return;
    CQZUnit* nearest = nullptr;
    int best = 999999999;
    for (CQZUnit* unit : we._UnitList) {
        // Ships, units of other owners, units already under this ally and units at location 0
        // cannot be chosen.
        if (!unit->isLandUnit() || unit->_nOwner != self || unit->GetController() == country ||
            unit->_nLocation == 0)
            continue;
        if (CAIAgent* agent = unit->GetAgent()) {
            if (CAIPlan* plan = agent->GetPlan()) {
                const int kind = plan->GetPlanType();
                // A unit whose plan is of type 16 or 6 stays with that plan; 6 is the number the
                // colonial warfare minister uses for a transport.
                if (kind == 16 || kind == 6)
                    continue;
            }
        }
        // Fractions are dropped, so 12.9 and 12.2 count as equal and the unit listed first is
        // kept.
        const int distance =
            static_cast<int>(CQZCountry::GetDistance(unit->_nLocation, ally->_nCapital));
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    // At most one army is handed over per call, the one nearest to the ally's capital.
    if (nearest != nullptr)
        we.GiveControl(nearest, ally);
}
