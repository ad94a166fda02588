/*
 * Applies war events to countries: a declaration, a country joining or leaving a war, a war
 * splitting in two, neutrality, and a country broken by rebels. A declaration runs in stages:
 * handleSetUpWar builds the war and its two sides, then sends one local event to the declarer and
 * one to the target, which settle costs, allies and messages. The shared state is the war list in
 * gGlobal together with the relations held by the countries, so peace and war are marked on both
 * countries as sides change. Objects are looked up again by id or country number, because a war or
 * country may be gone when its event arrives.
 */
#include "country/country.h"

#include "ai/ai_router.h"
#include "country/diplomacy_handler_helpers.h"
#include "country/full_war.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "engine/player_session.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/new_text.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using diplomacy_handlers::Copy;
using diplomacy_handlers::Live;
using diplomacy_handlers::Today;

constexpr int kDeclareWarSound = 12;
// The message types of a declaration: to the target, and to everyone else.
constexpr MessageType kMessageDeclareWar = 25;
constexpr MessageType kMessageDeclareColonialWar = 26;
constexpr MessageType kMessageDeclareWarOther = 49;
constexpr MessageType kMessageDeclareColonialWarOther = 50;
constexpr MessageType kMessageJoinWarOther = 52;
// The number that marks rebels both as controller of a province and as owner of a unit.
constexpr CQZCountryID kRebels = 296;
// Upper limit for militancy and consciousness in a province taken back from rebels.
constexpr int kBrokenRevoltCeiling = 5;

// Linear search of the war list. Null means no listed war has this id, for instance because it has
// ended, and the handlers test for that. The cast relies on the list holding nothing but wars.
CQZWar* FindWar(const CQZID& id)
{
    for (CQZObj* object : gGlobal._Wars) {
        auto* war = static_cast<CQZWar*>(object);
        if (war->GetID() == id)
            return war;
    }
    return nullptr;
}

// The names of a side's countries, ", " between them and "INVAND" before the last.
std::string CountryNames(const CQZAlliance* side, CQZCountryID without = -1)
{
    std::string names;
    if (side == nullptr)
        return names;
    // The excluded country is dropped before joining, so that the separators are chosen from the
    // final count.
    std::vector<CQZCountryID> members;
    for (CQZCountryID member : side->_Participants)
        if (member != without)
            members.push_back(member);
    for (size_t i = 0; i < members.size(); ++i) {
        // With three names, i = 1 gives ", " and i = 2 gives INVAND, since 2 + 1 equals the size.
        // With two names INVAND is the sole separator. No spaces are added around it, so the text
        // must bring its own.
        if (i > 0)
            names += i + 1 == members.size() ? TextStrings.GetString("INVAND") : ", ";
        names += CCountryDB::IDToName(members[i]);
    }
    return names;
}

} // namespace

// Creates the war between declarer and target from ids carried in the event, or widens a colonial
// war they already have. Refused input also returns kHandled, so the caller cannot tell a refusal
// from success.
CQZReturnType CQZCountry::handleSetUpWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID declarer = record->declarer;
    const CQZCountryID target = record->declaredOn;
    CQZCountry* d = Live(declarer);
    if (d == nullptr || Live(target) == nullptr || declarer == target)
        return kHandled;
    // Charged ahead of the branch below, so turning a colonial war into a full one costs prestige
    // as well.
    d->AddPrestige(-d->CalcDeclareWarPrestigeLoss(target));

    // A colonial war with the target becomes a full war in place. The ids in the record stay
    // unused, and allies are called for whichever side this country already holds.
    if (CQZWar* existing = _pDiplomacy->GetWarWith(target);
        existing != nullptr && existing->_bColonial) {
        existing->_bColonial = false;
        MarkWarSidesChanged();
        CQZAlliance* own = existing->_pDefenders->IsParticipant(GetNumber())
                               ? existing->_pDefenders
                               : existing->_pAttackers;
        ConsiderCallAllies(target, own->GetID(), existing->GetID(), false);
        return kHandled;
    }
    // Identities a request cannot have taken: a repeated or forged event makes nothing.
    if (CQZDynamicObject::GetObjectFromID(record->war) != nullptr ||
        CQZDynamicObject::GetObjectFromID(record->declaringAlliance) != nullptr ||
        CQZDynamicObject::GetObjectFromID(record->otherAlliance) != nullptr ||
        record->war == NOID || record->declaringAlliance == NOID || record->otherAlliance == NOID ||
        record->war == record->declaringAlliance || record->war == record->otherAlliance ||
        record->declaringAlliance == record->otherAlliance)
        return kHandled;
    // The sides start empty and take their ids from the record rather than drawing new ones, so
    // the events sent below can name the same war and alliances.
    auto* war = new CQZWar(record->war, new CQZAlliance(record->declaringAlliance, true),
                           new CQZAlliance(record->otherAlliance, true), Today());
    war->_bColonial = record->keptFlag != 0;
    MarkWarSidesChanged();
    // Undated while its sides fill, so that the flags do not end it as a war of empty sides.
    war->_StartDate = CDate();
    // AddToAlliance finds its side by id alone, so the alliances must exist by now. The order is
    // undated war, list entry, both members, then the date.
    gGlobal._Wars.Append(war);
    AddToAlliance(record->declaringAlliance, declarer, true);
    AddToAlliance(record->otherAlliance, target, true);
    // Both sides have their member now, so the date can come back.
    war->SetStartDate(Today());
    // The score tables are indexed by country number, so all rows are cleared and not just those
    // of the two opponents.
    for (CQZWarScore& score : war->_AttackerScore._Scores)
        score.Clear();
    for (CQZWarScore& score : war->_DefenderScore._Scores)
        score.Clear();
    // Both events carry the same ids and countries and differ in type and addressee: the
    // declarer's half goes first, the target's second.
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_WE_DECLARE_WAR, d->GetID(), record->war,
                                      record->declaringAlliance, record->otherAlliance, declarer,
                                      target, false));
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_THEY_DECLARE_WAR, CQZID(kCountryKind, target),
                                      record->war, record->declaringAlliance, record->otherAlliance,
                                      declarer, target, false));
    gGlobal.UpdateWars();
    return kHandled;
}

// The declarer's half: pays influence and money, spoils relations, drops ties to the target, gains
// badboy and calls allies. The costs apply even if the war is no longer found; just the steps that
// need the war are skipped.
CQZReturnType CQZCountry::handleWeDeclareWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID target = record->declaredOn;
    if (target < 0 || target >= kCountryCount)
        return kHandled;
    CQZCountry* other = Live(target);
    // Influence is held between 0 and 10: with 1.5 left and a cost of 2 it ends at 0, not at -0.5.
    _vInfluence = std::clamp(_vInfluence - static_cast<float>(CQZDiplomacy::GetDiploCost(
                                               kDipDeclareWar, kDipProposal, other)),
                             0.0f, 10.0f);
    AddExpense(EXPENSE_DIPLOMACY,
               _pDiplomacy->GetDiploMoneyCost(kDipDeclareWar, kDipProposal, other));
    InternalModifyRelation(target, -100);
    // 0 is the value for no such tie. A tie naming the target cannot outlast a declaration against
    // it.
    if (_pDiplomacy->_nSatellite == target)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == target)
        _pDiplomacy->_nDominion = 0;
    _pDiplomacy->_Relations[target]._bDeclaringWar = false;
    CQZWar* war = FindWar(record->war);
    // A non-primitive country attacking a primitive one has a step of 0, other cases 1. A truce
    // multiplies by 5, so a broken truce normally costs 5, while 0 stays 0.
    float step = other != nullptr && other->_bPrimitive && !_bPrimitive ? 0.0f : 1.0f;
    if (DoWeHaveTruce(target))
        step *= 5;
    if (war != nullptr) {
        // A colonial war declared by a non-primitive country adds no badboy, whatever the step
        // came to.
        if (!(war->_bColonial && !_bPrimitive))
            _vBadboy = std::max(_vBadboy + step, 0.0f);
        // The test keeps a country from being listed twice as already called into this war.
        if (!war->_CalledCountries.Contains(GetNumber()))
            war->_CalledCountries.Append(GetNumber());
        if (!war->_bColonial)
            ConsiderCallAllies(target, record->declaringAlliance, record->war, true);
    }
    RefreshWindows();
    SetAtWar(target);
    return kHandled;
}

// The target's half, run on the attacked country. Unlike the declarer's half it stops at once when
// the war is missing, because allies, guarantors and messages all need its sides.
CQZReturnType CQZCountry::handleTheyDeclareWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID declarer = record->declarer;
    CQZWar* war = FindWar(record->war);
    if (war == nullptr || declarer < 0 || declarer >= kCountryCount)
        return kHandled;
    const CQZCountryID self = GetNumber();
    if (!war->_CalledCountries.Contains(self))
        war->_CalledCountries.Append(self);
    // Marks this country's view of the declarer; handleWeDeclareWar makes the matching call for
    // the other direction.
    SetAtWar(declarer);
    _pDiplomacy->_Relations[declarer]._bDeclaringWar = false;
    if (CQZCountry* d = Live(declarer))
        CAIRouter::NotifyWar(*d, *this);
    // A full war calls the target's allies in. A colonial war does so just when the target itself
    // is primitive.
    if (!(war->_bColonial && !_bPrimitive))
        ConsiderCallAllies(declarer, record->otherAlliance, record->war, false);
    RefreshWindows();
    AfterWarPeace();
    if (CQZCountry* d = Live(declarer))
        d->AfterWarPeace();
    if (_pDiplomacy->_nSatellite == declarer)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == declarer)
        _pDiplomacy->_nDominion = 0;
    // Asks the countries that guarantee this one to join its side. The declarer and this country
    // are passed over, and so is a guarantor already at war with this one, which would otherwise
    // be asked to defend its own enemy.
    for (CQZCountryID other = 0; other < kCountryCount; ++other) {
        CQZCountry* guarantor = Live(other);
        if (guarantor == nullptr || other == declarer || other == self ||
            _pDiplomacy->_Relations[other]._bAtWar ||
            !guarantor->_pDiplomacy->AmIGuaranteeing(self))
            continue;
        ProcessLocalEvent(new CQZHonorAllianceEvent(
            CQZEVT_REQUEST_HONOR_GUARANTEE, guarantor->GetID(), DynamicID(),
            DynamicID(record->otherAlliance), DynamicID(record->war), declarer, self));
    }
    const std::string attackers = CountryNames(war->_pAttackers);
    const std::string defenders = CountryNames(war->_pDefenders);
    CQZCountry* d = Live(declarer);
    // The declarer is looked up afresh and may be gone; the message then gets 0 as its province.
    const int capital = d != nullptr ? d->_nCapital : 0;
    if (self == GetLocalPlayerCountry()) {
        // War number 10 gives MESS_BADWORDS3, since 10 % 4 is 2 and 1 is added. The four keys in
        // use end in 1 to 4.
        char key[32];
        // Drawn from the war, not the shared generator: only this machine would draw.
        std::snprintf(key, sizeof key, "MESS_BADWORDS%d",
                      static_cast<int>(record->war.number % 4) + 1);
        GameView().ShowMessage(war->_bColonial ? kMessageDeclareColonialWar : kMessageDeclareWar,
                               declarer, TextStrings.GetString(key), attackers.c_str(), capital);
        GameView().PlaySound(kDeclareWarSound);
    } else {
        GameView().ShowMessage(
            war->_bColonial ? kMessageDeclareColonialWarOther : kMessageDeclareWarOther, declarer,
            CCountryDB::IDToName(declarer), attackers.c_str(), defenders.c_str(), capital);
    }
    return kHandled;
}

// Brings this country into a running war. The record's declaringAlliance means the side being
// joined here, which can be the defenders as well as the attackers.
CQZReturnType CQZCountry::handleJoinWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID joiner = GetNumber();
    AddToAlliance(record->declaringAlliance, joiner, true);
    CQZWar* war = FindWar(record->war);
    // The cast gives null both for an unknown id and for an id that belongs to another kind of
    // object.
    auto* side =
        dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(record->declaringAlliance));
    // The side must be one of this war's own two. Without that test, an alliance from elsewhere
    // would be taken for the defenders by the choices below.
    if (war == nullptr || side == nullptr || (side != war->_pAttackers && side != war->_pDefenders))
        return kHandled;
    // A joiner of better rank leads the side.
    if (CQZCountry* leader = Live(side->GetLeader());
        leader != nullptr && leader != this && GetCurrentRank() < leader->GetCurrentRank()) {
        // The lower number is the better rank, so a joiner ranked 3 displaces a leader ranked 7.
        // Membership stays the same; taking the country out and inserting it again changes its
        // place in the list, which decides the leader.
        side->_Participants.Remove(joiner);
        side->_Participants.Insert(joiner);
    }
    CQZAlliance* enemies = side == war->_pAttackers ? war->_pDefenders : war->_pAttackers;
    CQZWarScoreDB& scores = side == war->_pAttackers ? war->_AttackerScore : war->_DefenderScore;
    // A country that fought here before may have left points behind, so its own row is cleared,
    // then its column in the rows of its side's table.
    scores._Scores[joiner].Clear();
    for (CQZWarScore& score : scores._Scores)
        score._nPoints[joiner] = 0;
    {
        // The joiner is left out of both lists because the message names it separately.
        const std::string ownSide = CountryNames(side, joiner);
        const std::string otherSide = CountryNames(enemies, joiner);
        GameView().ShowMessage(kMessageJoinWarOther, joiner, CCountryDB::IDToName(joiner),
                               CCountryDB::IDToName(joiner), ownSide.c_str(), otherSide.c_str(),
                               _nCapital);
    }
    // Runs over a copy, so that calls which alter the enemy side cannot disturb the loop.
    for (CQZCountryID enemy : Copy(enemies->_Participants)) {
        CQZCountry* e = Live(enemy);
        if (e == nullptr)
            continue;
        // An alliance with a new enemy is broken before the two are marked at war. The host alone
        // starts this, so it is not repeated on each machine.
        if (CQZGame::IsHost()) {
            if (CQZAlliance* alliance = GetAllianceWith(enemy))
                DisHonorAlliance(alliance->GetID(), DynamicID(), DynamicID(), joiner, enemy);
        }
        // War is marked in both directions, once on each country, before the AI is told.
        e->SetAtWar(joiner);
        SetAtWar(enemy);
        CAIRouter::NotifyWar(*this, *e);
        if (e->_pDiplomacy->_nSatellite == joiner)
            e->_pDiplomacy->_nSatellite = 0;
        if (e->_pDiplomacy->_nDominion == joiner)
            e->_pDiplomacy->_nDominion = 0;
    }
    // Becomes true if the joiner shares a defensive alliance with some member of its side. It then
    // does not call its own allies, so the chain of calls stops with it.
    bool defensive = false;
    for (CQZCountryID member : Copy(side->_Participants)) {
        if (const CQZAlliance* alliance = GetAllianceWith(member))
            defensive = defensive || alliance->_bDefensive;
        if (CQZCountry* m = Live(member))
            m->AfterWarPeace();
    }
    if (!war->_CalledCountries.Contains(joiner))
        war->_CalledCountries.Append(joiner);
    // The test for an empty side comes first because the enemy leader is passed on as the country
    // to fight.
    if (!enemies->_Participants.IsEmpty() && !defensive)
        ConsiderCallAllies(enemies->GetLeader(), side->GetID(), war->GetID(), false);
    RefreshWindows();
    gGlobal.UpdateWars();
    return kHandled;
}

// Takes this country out of the war named by id20 and makes peace with the whole opposite side.
// Nothing happens if the war is gone or the country is not in it.
CQZReturnType CQZCountry::handleLeaveWar(CQZLeaveWarEvent* event)
{
    CQZWar* war = FindWar(event->GetRecord()->id20);
    if (war == nullptr)
        return kHandled;
    const CQZCountryID self = GetNumber();
    CQZAlliance* side = war->GetSideOf(self);
    if (side == nullptr)
        return kHandled;
    CQZAlliance* enemies = side == war->_pAttackers ? war->_pDefenders : war->_pAttackers;
    // Peace is made before the membership changes, while the war and its enemy side surely still
    // exist.
    for (CQZCountryID enemy : enemies->_Participants) {
        SetAtPeace(enemy);
        if (CQZCountry* e = Live(enemy)) {
            e->SetAtPeace(self);
            CAIRouter::NotifyPeace(*this, *e);
        }
    }
    // The last member does not leave an empty side behind: the war itself is deleted and the flags
    // are set anew. The war and its sides must not be used after that.
    if (side->GetNumOfParticipants() == 1) {
        gGlobal._Wars.Delete(war);
        CQZDipRelation::SetFlags();
    } else {
        side->_Participants.Remove(self);
    }
    return kHandled;
}

// Takes this country out of the war it shares with `other`, making peace with all of that side and
// not with `other` alone. A null `other` or no common war leaves everything unchanged.
void CQZCountry::RemoveFromWar(CQZCountry* other, bool giveBack, bool secede)
{
    if (other == nullptr)
        return;
    const CQZCountryID self = GetNumber();
    CQZWar* war = _pDiplomacy->GetWarWith(other->GetNumber());
    if (war == nullptr)
        return;
    CQZAlliance* side = war->GetSideOf(self);
    CQZAlliance* enemies = war->GetOtherSide(self);
    if (side == nullptr || enemies == nullptr)
        return;
    // Holds numbers rather than pointers, gathered while the sides are intact, because the war may
    // be deleted before AfterWarPeace runs.
    std::vector<CQZCountryID> affected{self, other->GetNumber()};
    for (CQZCountryID enemy : Copy(enemies->_Participants)) {
        CQZCountry* e = Live(enemy);
        affected.push_back(enemy);
        SetAtPeace(enemy);
        if (e != nullptr) {
            e->SetAtPeace(self);
            CAIRouter::NotifyPeace(*this, *e);
        }
        // secede wins when both flags are set: provinces go back in one direction, then secession
        // follows. giveBack alone returns them in both directions, and with neither flag
        // occupation is not touched here.
        if (secede) {
            GiveBackOccupiedProvince(self, enemy);
            SecedeOccupiedProvince(self, enemy);
        } else if (giveBack) {
            GiveBackOccupiedProvince(self, enemy);
            GiveBackOccupiedProvince(enemy, self);
        }
    }
    war->_CalledCountries.Remove(self);
    // Must be read before the removal, after which the leader is no longer this country. The new
    // leader is chosen afterwards, so the leaver cannot be picked.
    const bool led = side->GetLeader() == self;
    side->_Participants.Remove(self);
    if (led)
        side->CalculateNewLeader();
    if (side->_Participants.IsEmpty())
        gGlobal._Wars.Delete(war);
    for (CQZCountryID country : affected)
        if (CQZCountry* c = Live(country))
            c->AfterWarPeace();
}

namespace {

// A new war of the split: one country against what remains of the other side, their points
// against each other taken from the old war.
void SplitOff(CQZWar& old, const DynamicID& id, const DynamicID& loneSide,
              const DynamicID& restSide, CQZCountryID lone, bool loneAttacks)
{
    // Tested before anything is allocated, so a refused split creates no objects, and no two
    // objects end up sharing an id.
    if (CQZDynamicObject::GetObjectFromID(id) != nullptr ||
        CQZDynamicObject::GetObjectFromID(loneSide) != nullptr ||
        CQZDynamicObject::GetObjectFromID(restSide) != nullptr || id == loneSide ||
        id == restSide || loneSide == restSide)
        return;
    auto* single = new CQZAlliance(loneSide, true);
    auto* rest = new CQZAlliance(restSide, true);
    // The lone country keeps the role it had, attacker or defender, and the new war keeps the old
    // start date.
    auto* war = loneAttacks ? new CQZWar(id, single, rest, old._StartDate)
                            : new CQZWar(id, rest, single, old._StartDate);
    war->_bColonial = old._bColonial;
    MarkWarSidesChanged();
    war->SetWarAction(Today());
    gGlobal._Wars.Append(war);
    CQZCountry* country = Live(lone);
    if (country == nullptr)
        return;
    // handleSplitWar has already removed both countries from the old war, so the one that made
    // peace with `lone` is not among these.
    const CQZAlliance* remaining = loneAttacks ? old._pDefenders : old._pAttackers;
    country->AddToAlliance(loneSide, lone, false);
    // `country` is merely the object the call is made on; the second argument says who joins.
    for (CQZCountryID member : remaining->_Participants)
        country->AddToAlliance(restSide, member, false);
    for (CQZWarScore& score : war->_AttackerScore._Scores)
        score.Clear();
    for (CQZWarScore& score : war->_DefenderScore._Scores)
        score.Clear();
    // Picks the old and new tables by role, so that the copy below is the same for an attacker and
    // a defender.
    CQZWarScoreDB& loneOld = loneAttacks ? old._AttackerScore : old._DefenderScore;
    CQZWarScoreDB& restOld = loneAttacks ? old._DefenderScore : old._AttackerScore;
    CQZWarScoreDB& loneNew = loneAttacks ? war->_AttackerScore : war->_DefenderScore;
    CQZWarScoreDB& restNew = loneAttacks ? war->_DefenderScore : war->_AttackerScore;
    // Copies both directions of each pair: the member's points against the lone country and the
    // reverse. The number is checked because it indexes the tables, and points are capped at
    // kMaxPoints before narrowing to a byte.
    for (CQZCountryID member : rest->_Participants) {
        if (member < 0 || member >= kCountryCount)
            continue;
        restNew._Scores[member]._nPoints[lone] = static_cast<uint8_t>(
            std::min<int>(restOld._Scores[member]._nPoints[lone], CQZWarScore::kMaxPoints));
        loneNew._Scores[lone]._nPoints[member] = static_cast<uint8_t>(
            std::min<int>(loneOld._Scores[lone]._nPoints[member], CQZWarScore::kMaxPoints));
    }
}

} // namespace

// Ends the fighting between two opponents while each goes on against the other's partners. If A
// and C fight B and D and the split names A and B, the old war keeps C against D, and the new ones
// are A against D and C against B.
CQZReturnType CQZCountry::handleSplitWar(CQZSplitWarEvent* event)
{
    const auto* record = event->GetRecord();
    CQZWar* old = FindWar(record->id20);
    if (old != nullptr && old->_pAttackers != nullptr && old->_pDefenders != nullptr) {
        // The two countries in either order: the attacker first.
        CQZCountryID a = record->country76;
        CQZCountryID b = record->country80;
        // After the swap `a` should be the attacker. The test below then confirms both roles, so
        // two countries of the same side, or one outside the war, change nothing.
        if (!old->_pAttackers->IsParticipant(a))
            std::swap(a, b);
        if (old->_pAttackers->IsParticipant(a) && old->_pDefenders->IsParticipant(b) && a >= 0 &&
            a < kCountryCount && b >= 0 && b < kCountryCount) {
            CQZCountry* attacker = Live(a);
            CQZCountry* defender = Live(b);
            if (attacker != nullptr && defender != nullptr) {
                attacker->SetAtPeace(b);
                defender->SetAtPeace(a);
                CAIRouter::NotifyPeace(*attacker, *defender);
            }
            for (auto [side, country] :
                 {std::pair{old->_pAttackers, a}, std::pair{old->_pDefenders, b}}) {
                // Leadership is read before the removal and replaced after it, as in
                // RemoveFromWar.
                const bool led = side->GetLeader() == country;
                side->_Participants.Remove(country);
                if (led)
                    side->CalculateNewLeader();
            }
            // Each split needs three ids of its own: the war, the lone side and the rest. Both
            // calls come after the removals, since they copy what is left of the old sides.
            SplitOff(*old, DynamicID(record->id28), DynamicID(record->id44),
                     DynamicID(record->id52), a, true);
            SplitOff(*old, DynamicID(record->id36), DynamicID(record->id60),
                     DynamicID(record->id68), b, false);
        }
    }
    // Done after both splits, when the new sides have their members; a pass in between would see a
    // half-built set of wars.
    CQZDipRelation::SetFlags();
    RefreshWindows();
    return kHandled;
}

// Dissolves this country's alliances on the host, then drops other countries' satellite ties that
// name it and clears its access entries for living countries. The event itself carries nothing
// that is used.
CQZReturnType CQZCountry::handleNeutrality(CQZGenericEvent*)
{
    const CQZCountryID self = GetNumber();
    if (CQZGame::IsHost())
        diplomacy_handlers::DissolveAlliancesOf(*this);
    for (CQZCountryID other = 0; other < kCountryCount; ++other) {
        CQZCountry* country = Live(other);
        if (country == nullptr)
            continue;
        if (country->_pDiplomacy->_nSatellite == self)
            country->_pDiplomacy->_nSatellite = 0;
        _pDiplomacy->_Relations[other]._bAccess = false;
    }
    return kHandled;
}

// Returns rebel-held provinces to this owner, calms their pops, has idle rebel units disbanded,
// and ends the country's satellite and dominion ties. Provinces held by another country's troops
// are left alone.
CQZReturnType CQZCountry::handleCountryBroken(CQZGenericEvent*)
{
    const CQZCountryID self = GetNumber();
    // A copy is walked because changing a controller might touch the country's lists.
    for (int number : Copy(_OwnedProvinces)) {
        // Valid numbers start at 1, so 0 is rejected as well before the lookup.
        if (number < 1 || number >= kProvinceCount)
            continue;
        CProvince* province = CProvince::GetProvince(number);
        if (province->GetController() != kRebels)
            continue;
        province->SetController(self);
        for (CPop* pop : province->_Pops) {
            // A pop at 8 drops to 5, while one at 3 stays at 3.
            pop->_vMilitancy = std::min<float>(pop->_vMilitancy, kBrokenRevoltCeiling);
            pop->_vConsciousness = std::min<float>(pop->_vConsciousness, kBrokenRevoltCeiling);
        }
        // Control and pops change on whichever machine runs this, but the disband requests come
        // from the host alone, so they are not posted several times.
        if (!CQZGame::IsHost())
            continue;
        // Gathered before posting, so that no request goes out while the province's unit list is
        // being walked.
        std::vector<CQZUnit*> rebels;
        for (CQZUnit* unit : province->_Units)
            if (unit->_nOwner == kRebels)
                rebels.push_back(unit);
        // A rebel unit in battle is killed by its side of the battle, which comes with the
        // battles; any other is disbanded.
        for (CQZUnit* unit : rebels)
            if (!unit->InCombat())
                PostGlobalEvent(
                    new CQZUnitEvent(CQZEVT_REQUEST_DISBAND_UNIT, ALLSERVER, unit->GetID(), true));
    }
    if (IsSatellite())
        _pDiplomacy->_nSatellite = 0;
    if (IsDominion())
        _pDiplomacy->_nDominion = 0;
    return kHandled;
}
