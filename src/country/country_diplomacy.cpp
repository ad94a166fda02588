/*
 * Answers what a country may do in diplomacy and turns its decisions into events. The const tests
 * come first and read relations, alliances, treaties and dates without changing them. The command
 * methods mostly change nothing themselves: they build a request event, fill in its record and
 * hand it on for the host. The later methods, such as SetAtWar, SetAtPeace and SeperatePeace,
 * change the state directly. The two halves meet in shared data: SetAtPeace writes the dates that
 * DoWeHaveTruce reads, and SendDiplomaticEvent sets the pause that CanWeSendDiplomats enforces.
 */
#include "country/country.h"

#include "ai/ai_router.h"
#include "country/diplomacy_handler_helpers.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/event_classes_province.h"
#include "events/event_classes_variable.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/war.h"
#include "script/new_text.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/technology.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using diplomacy_handlers::Copy;
using diplomacy_handlers::Live;
using diplomacy_handlers::Today;

// Days during which no further diplomats may go to the same country. SendDiplomaticEvent adds it
// to today, and CanWeSendDiplomats compares against the result.
constexpr int kDiplomatPauseDays = 7;
// Counted from the day SetAtPeace stores in _WarDates, with the last day included.
constexpr int kTruceDays = 1800;

} // namespace

// ---- permission tests ------------------------------------------------------------------

bool CQZCountry::CanWeSendDiplomats(CQZCountryID other) const
{
    // Three refusals come before the date lookup: a number that is no real country, ourselves, and
    // a country that is not live.
    if (!IsRealCountry(other) || other == GetNumber() || Live(other) == nullptr)
        return false;
    // The stored date is itself a free day. With a pause set on day 100 the date is day 107, so
    // days 100 to 106 are refused and day 107 is allowed.
    return !(_DiplomaticDates[other] > Today());
}

// Measures the days since _WarDates[other], which SetAtPeace sets to the day peace was made. Peace
// on day 5000 gives a truce up to and including day 6800; on day 6801 the difference is 1801 and
// the truce is over.
bool CQZCountry::DoWeHaveTruce(CQZCountryID other) const
{
    if (other == GetNumber() || other < 0 || other >= kCountryCount)
        return false;
    return Today().GetDayNumber() - _WarDates[other].GetDayNumber() <= kTruceDays;
}

// Tests an ordinary war. The force argument lifts the bars of alliance, access, full war and the
// diplomat pause, but not the others: a primitive country on either side, an overlord other than
// the target, or a war that already runs or is being declared still refuses.
bool CQZCountry::CanWeDeclareWar(CQZCountryID target, bool force) const
{
    const CQZCountry* other = Live(target);
    if (!IsRealCountry(target) || target < 0 || target >= kCountryCount || _bPrimitive ||
        (other != nullptr && other->_bPrimitive))
        return false;
    const CQZDipRelation& relation = _pDiplomacy->_Relations[target];
    if (!force && (relation._bAllied || relation._bAccess))
        return false;
    if (target == GetNumber())
        return false;
    // A satellite may fight its own overlord and nobody else; the next test holds a dominion to
    // the same rule. SetAtWar then ends the bond.
    if (IsSatellite() && _pDiplomacy->_nSatellite != target)
        return false;
    if (IsDominion() && _pDiplomacy->_nDominion != target)
        return false;
    if (relation._bAtWar || (!force && _pDiplomacy->_bAtFullWar) || relation._bDeclaringWar ||
        relation._bCoBelligerent)
        return false;
    return force || CanWeSendDiplomats(target);
}

// Tests a colonial war, which unlike CanWeDeclareWar is open to primitive countries on either
// side. Here access does not stand in the way, while an alliance still does unless force is set.
bool CQZCountry::CanWeDeclareColonialWar(CQZCountryID target, bool force) const
{
    if (!IsRealCountry(target) || target < 0 || target >= kCountryCount || target == GetNumber())
        return false;
    const CQZDipRelation& relation = _pDiplomacy->_Relations[target];
    if (!force && relation._bAllied)
        return false;
    if (IsSatellite() && _pDiplomacy->_nSatellite != target)
        return false;
    if (IsDominion() && _pDiplomacy->_nDominion != target)
        return false;
    // A primitive attacker reaches only its neighbours, apart from its own overlord, which it may
    // fight even without a common border.
    if (_bPrimitive && !_bNeighbour[target] && _pDiplomacy->_nSatellite != target &&
        _pDiplomacy->_nDominion != target)
        return false;
    if (relation._bCoBelligerent || (!force && _pDiplomacy->_bAtFullWar) || relation._bAtWar ||
        relation._bDeclaringWar)
        return false;
    // Between two countries that are not primitive, both must hold colonies. If either one is
    // primitive the colonies are not looked at.
    if (const CQZCountry* other = Live(target); other != nullptr && !_bPrimitive &&
                                                !other->_bPrimitive &&
                                                (!HasColonies() || !other->HasColonies()))
        return false;
    return force || CanWeSendDiplomats(target);
}

// The only bar is a war with this enemy that already runs. The range test must come first because
// the number indexes _Relations; the second country plays no part in the answer.
bool CQZCountry::CanWeHonorAlliance(CQZCountryID enemy, CQZCountryID) const
{
    return enemy >= 0 && enemy < kCountryCount && !_pDiplomacy->_Relations[enemy]._bAtWar;
}

// Finds the war we share with the enemy, sorts its two sides into ours and theirs, and leaves the
// decision to CanOfferPeace. A war that lacks either side gets no offer.
bool CQZCountry::CanWeOfferPeace(CQZCountryID enemy) const
{
    if (enemy <= 0 || enemy >= kCountryCount || !_pDiplomacy->_Relations[enemy]._bAtWar)
        return false;
    CQZWar* war = _pDiplomacy->GetWarWith(enemy);
    if (war == nullptr || war->_pAttackers == nullptr || war->_pDefenders == nullptr)
        return false;
    // The attackers are taken as our side at first; finding the enemy among them shows the guess
    // was the wrong way round, and the two are swapped.
    CQZAlliance* ours = war->_pAttackers;
    CQZAlliance* theirs = war->_pDefenders;
    if (ours->IsParticipant(enemy))
        std::swap(ours, theirs);
    return CanOfferPeace(GetNumber(), enemy, ours, theirs, war->GetID());
}

// A zero in "to" addresses the whole other side instead of one country. The diplomats then go to
// that side's leader, so it is the pause towards the leader that counts.
bool CQZCountry::CanOfferPeace(CQZCountryID from, CQZCountryID to, CQZAlliance* ourSide,
                               CQZAlliance* theirSide, const DynamicID& war) const
{
    if (IsPeaceOfferBetween(from, to, ourSide, theirSide, war))
        return false;
    const CQZCountryID receiver = to != 0 ? to : theirSide != nullptr ? theirSide->GetLeader() : 0;
    return CanWeSendDiplomats(receiver);
}

// Returns true when a peace offer stands in the way of a new one. It also returns true when this
// country has no right to speak, so CanOfferPeace can treat both answers as a refusal. A zero for
// either country means that the whole side is meant.
bool CQZCountry::IsPeaceOfferBetween(CQZCountryID country, CQZCountryID other, CQZAlliance* ourSide,
                                     CQZAlliance* theirSide, const DynamicID& war) const
{
    const CQZCountryID me = GetNumber();
    // We can speak only for ourselves, or for our whole side when we lead it. The second test also
    // guarantees that ourSide is not null whenever country is zero, which the choice of selfList
    // below relies on.
    if (country != 0 && country != me)
        return true;
    if (country == 0 && (ourSide == nullptr || ourSide->GetLeader() != me))
        return true;
    // Without a country of our own the own side stands in for it.
    CQZCountryList self;
    self.Append(me);
    CQZCountryList* selfList = country != 0 ? &self : &ourSide->_Participants;
    // With a single country on the far side, three pairings block a new offer: ours to it, its
    // offer to our side, and one between the two whole sides.
    if (other != 0) {
        CQZCountryList them;
        them.Append(other);
        return CQZDiplomacy::DoesPeaceOfferExistBetween(selfList, &them, war) ||
               CQZDiplomacy::DoesPeaceOfferExistBetween(&them, ourSide, war) ||
               CQZDiplomacy::DoesPeaceOfferExistBetween(ourSide, theirSide, war);
    }
    if (CQZDiplomacy::DoesPeaceOfferExistBetween(selfList, theirSide, war) ||
        CQZDiplomacy::DoesPeaceOfferExistBetween(ourSide, theirSide, war))
        return true;
    // For an offer to the whole far side, offers made by either leader alone to the opposing side
    // count as well, since a leader speaks for its side.
    if (ourSide != nullptr && theirSide != nullptr) {
        CQZCountryList ourLeader;
        ourLeader.Append(ourSide->GetLeader());
        CQZCountryList theirLeader;
        theirLeader.Append(theirSide->GetLeader());
        if (CQZDiplomacy::DoesPeaceOfferExistBetween(&ourLeader, theirSide, war) ||
            CQZDiplomacy::DoesPeaceOfferExistBetween(&theirLeader, ourSide, war) ||
            CQZDiplomacy::DoesPeaceOfferExistBetween(&ourSide->_Participants,
                                                     &theirSide->_Participants, war))
            return true;
    }
    return false;
}

// Membership alone is not enough: a country at war with anyone, not just with an enemy of this
// alliance, has to stay in.
bool CQZCountry::CanLeaveAlliance(CQZAlliance* alliance) const
{
    return alliance != nullptr && !AmIAtWar() && alliance->IsParticipant(GetNumber());
}

// Accepts only an alliance that has not grown past one participant, such as one just founded by
// OfferAlliance whose invitation is still open. Its leader must be a live country and none of its
// members may be at war with us.
bool CQZCountry::CanJoinAlliance(CQZAlliance* alliance) const
{
    if (alliance == nullptr || alliance->GetNumOfParticipants() > 1 ||
        alliance->IsParticipant(GetNumber()) || !CQZDiplomacy::isAllianceValid(alliance))
        return false;
    const CQZCountryID leader = alliance->GetLeader();
    if (!IsRealCountry(leader) || Live(leader) == nullptr)
        return false;
    for (CQZCountryID member : alliance->_Participants) {
        if (member >= 0 && member < kCountryCount && _pDiplomacy->_Relations[member]._bAtWar)
            return false;
    }
    return true;
}

// A satellite may not invite anyone, while a dominion is not held back here. The range and war
// tests run before the calls that follow.
bool CQZCountry::CanInviteToAlliances(CQZCountryID other) const
{
    return other >= 0 && other < kCountryCount && !_pDiplomacy->_Relations[other]._bAtWar &&
           CanWeSendDiplomats(other) && GetAllianceWith(other) == nullptr && !IsSatellite();
}

bool CQZCountry::CanInviteToOneOfOurAlliances(CQZCountryID other) const
{
    return CanInviteToAlliances(other) && !IsAllied(other);
}

// Handles the peaceful case, so a target at war with anybody is refused. For a country we are
// fighting, CanWeAnnexFromWar applies instead.
bool CQZCountry::CanWeAnnex(CQZCountryID target) const
{
    const CQZCountry* other = Live(target);
    if (other == nullptr || other->AmIAtWar() || !_bNeighbour[target])
        return false;
    bool inAlliance = false;
    for (CQZObj* object : gGlobal._Alliances)
        inAlliance = inAlliance || static_cast<CQZAlliance*>(object)->IsParticipant(target);
    return inAlliance && CanWeSendDiplomats(target);
}

// Full annexation in war needs every province of the target outside its colonies to be out of its
// own control, and its capital in our hands. Colonies are passed over, so a target that still
// holds five of them can be annexed.
bool CQZCountry::CanWeAnnexFromWar(CQZCountryID target) const
{
    const CQZCountry* other = Live(target);
    if (other == nullptr || target == GetNumber() || !_pDiplomacy->_Relations[target]._bAtWar)
        return false;
    int heartland = 0;
    for (int number : other->_OwnedProvinces) {
        if (number < 0 || number >= kProvinceCount)
            continue;
        const CProvince& province = *CProvince::GetProvince(number);
        if (IsInColonyState(province))
            continue;
        // One heartland province still held by its owner is enough to refuse, whatever the total.
        if (province.GetController() == target)
            return false;
        ++heartland;
    }
    // Three heartland provinces are still few enough and a fourth rules annexation out. Primitive
    // countries have no such limit.
    if (heartland > 3 && !other->_bPrimitive)
        return false;
    // Occupation by an ally will do for the other provinces, but the capital must be controlled by
    // this country itself.
    const CProvince* capital = other->GetCapitalProvince();
    return capital != nullptr && capital->GetController() == GetNumber();
}

bool CQZCountry::CanTradeForTech(const CTechnologyApp* tech) const
{
    return tech != nullptr && !_TechApps.Contains(tech->GetID()) && tech->GetStatus(this) == 0;
}

// Adds our own score to those of our live alliance partners. useSecond picks the land score and
// wins over useThird, which picks the naval score; with neither set the military score is used. A
// partner is added once for each alliance it shares with us.
float CQZCountry::GetAlliedMilitaryScore(CQZCountryList* counted, CQZCountryID exception,
                                         bool notDefensive, bool useSecond, bool useThird) const
{
    auto score = [&](const CQZCountry& country) {
        return useSecond ? country._vLandScore
                         : (useThird ? country._vNavalScore : country._vMilitaryScore);
    };
    const CQZCountryID self = GetNumber();
    float total = score(*this);
    for (CQZObj* object : gGlobal._Alliances) {
        const auto* alliance = static_cast<const CQZAlliance*>(object);
        // Skips alliances we are not in, defensive ones when notDefensive is set, and those that
        // exempt the given country. An exception of zero switches the last filter off.
        if (!alliance->IsParticipant(self) || (notDefensive && alliance->_bDefensive) ||
            (exception != 0 && alliance->_nException == exception))
            continue;
        for (CQZCountryID member : alliance->_Participants) {
            const CQZCountry* country = member == self ? nullptr : Live(member);
            if (country == nullptr)
                continue;
            total += score(*country);
            // Collecting the partners is optional, so counted may be null. We are never appended
            // ourselves, although our score is in the total.
            if (counted != nullptr)
                counted->Append(member);
        }
    }
    return total;
}

// Stops at the first owned province in colony state. CanWeDeclareColonialWar asks this of both
// countries.
bool CQZCountry::HasColonies() const
{
    for (int number : _OwnedProvinces) {
        if (number >= 0 && number < kProvinceCount &&
            IsInColonyState(*CProvince::GetProvince(number)))
            return true;
    }
    return false;
}

// Decides whether an action can be chosen against a target. The target must be live and we must be
// able to pay; after that each action has its own rule. The type is ignored, and the price is that
// of a proposal in every case.
bool CQZCountry::CanPerformDiplomaticAction(TARQDiplomacyAction action, TARQDiplomacyType,
                                            CQZCountryID target) const
{
    CQZCountry* other = Live(target);
    if (other == nullptr)
        return false;
    if (_vInfluence < static_cast<float>(CQZDiplomacy::GetDiploCost(action, kDipProposal, other)) ||
        _vCash < _pDiplomacy->GetDiploMoneyCost(action, kDipProposal, other))
        return false;
    const CQZCountryID self = GetNumber();
    const CQZDiplomacy& theirs = *other->_pDiplomacy;
    // True only when the overlord is a third country. Our own satellite or dominion does not
    // count, so the actions guarded by this flag stay open towards it.
    const bool vassalOfOther = (theirs._nSatellite != 0 && theirs._nSatellite != self) ||
                               (theirs._nDominion != 0 && theirs._nDominion != self);
    // The switch runs on the plain number because several actions are told apart here by number
    // alone.
    switch (static_cast<int>(action)) {
    case 0:
        return CanWeDeclareWar(target, false);
    case 1:
        return !vassalOfOther && CanInviteToOneOfOurAlliances(target);
    case 2:
        return !IsAllied(target) && CanWeSendDiplomats(target);
    case 3:
        // Having no alliance with the target is no obstacle here; an existing one must be one we
        // are able to leave, which a war prevents.
        if (CQZAlliance* alliance = GetAllianceWith(target);
            alliance != nullptr && !CanLeaveAlliance(alliance))
            return false;
        return CanWeSendDiplomats(target);
    case 5:
    case 20:
    case 21:
        return !vassalOfOther && CanWeSendDiplomats(target);
    case 8: {
        // Naval access is worth asking for only when the target owns at least one port, so all its
        // provinces are searched for one.
        bool port = false;
        for (int number : other->_OwnedProvinces)
            port = port || (number >= 0 && number < kProvinceCount &&
                            CProvince::GetProvince(number)->HasPort());
        return !vassalOfOther && port && CanWeSendDiplomats(target);
    }
    case 11:
        // Needs an ally that is not already bound to us as overlord or vassal, in either
        // direction.
        return IsAllied(target) && theirs._nSatellite != self && theirs._nDominion != self &&
               _pDiplomacy->_nSatellite != target && _pDiplomacy->_nDominion != target &&
               CanWeSendDiplomats(target);
    case 12:
        // Neither this action nor the annexation below waits for the diplomat pause.
        return !IsEnemy(target);
    case 14:
        return CanWeAnnexFromWar(target);
    case 17:
        return true;
    case 18:
        // The only action here that requires a running war with the target.
        return _pDiplomacy->_Relations[target]._bAtWar && CanWeSendDiplomats(target);
    case 19:
        return CanWeDeclareColonialWar(target, false);
    // Actions with no rule of their own depend on the diplomat pause and on the cost checked
    // above. Numbers not listed at all fall to the default, where the cost is the only bar.
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 13:
    case 15:
    case 16:
    case 22:
        return CanWeSendDiplomats(target);
    default:
        return true;
    }
}

namespace {

// A great power's place is among the first eight: only those are read.
bool HoldsGreatPlace(const CQZCountry& country)
{
    for (int place = 0; place < 8; ++place)
        if (gGlobal._Ranks[kRankOverall][place].country == country.GetNumber())
            return true;
    return false;
}

} // namespace

// Works out the prestige a declaration of war costs, always between 1 and 100. The base compares
// both prestiges, each raised by 100, so attacking a lesser country costs more. With 50 against 0
// it is 150 / 100 * 50 = 75, and a monarchy pays 75 * 0.8 = 60.
float CQZCountry::CalcDeclareWarPrestigeLoss(CQZCountryID target) const
{
    const CQZCountry* other = Live(target);
    const CQZCountryID self = GetNumber();
    // A peace treaty between the two, stored in either order, sets the full 100 at once; no
    // discount below applies to it.
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        if (treaty->_nType == kTreatyPeace &&
            ((treaty->_nFirst == self && treaty->_nSecond == target) ||
             (treaty->_nFirst == target && treaty->_nSecond == self)))
            return 100.0f;
    }
    const float theirPrestige = other != nullptr ? other->_vPrestige : 0.0f;
    float loss = (_vPrestige + 100) / (theirPrestige + 100) * 50;
    const bool great = other != nullptr && HoldsGreatPlace(*other);
    // Halved once for a target that is a great power or primitive; being both does not halve it
    // twice.
    if (other != nullptr && (great || other->_bPrimitive))
        loss /= 2;
    switch (_nGovernment) {
    case GOVERNMENT_MONARCHY:
        loss *= 0.8f;
        break;
    case GOVERNMENT_PROLETARIAN_DICTATORSHIP:
        loss *= 0.9f;
        break;
    // A democracy pays half as much again against another democracy, the plain amount against a
    // constitutional monarchy, and 0.9 of it against anyone else, a target that is not live
    // included.
    case GOVERNMENT_DEMOCRACY:
        if (other != nullptr && other->_nGovernment == GOVERNMENT_DEMOCRACY)
            loss *= 1.5f;
        else if (other == nullptr || other->_nGovernment != GOVERNMENT_CONSTITUTIONAL_MONARCHY)
            loss *= 0.9f;
        break;
    default:
        break;
    }
    // Revanchism halves the loss again when a great power owns at least one of our national
    // provinces. The break keeps it to a single halving: a base of 50 falls to 25 for the great
    // power and to 12.5 here, however many provinces are owned.
    if (_bRevanchism && great) {
        for (int number : _NationalProvinces) {
            if (number >= 0 && number < kProvinceCount &&
                CProvince::GetProvince(number)->GetOwner() == target) {
                loss /= 2;
                break;
            }
        }
    }
    // The upper limit matters with very unequal countries: 300 against 0 gives 400 / 100 * 50 =
    // 200, which is cut to 100.
    return std::clamp(loss, 1.0f, 100.0f);
}

// A country played by the computer feels only a fifth of its bad reputation, so 10 counts as 2.
// The stored value is not changed.
float CQZCountry::GetAppliedBadBoy() const
{
    const CQZCountryID self = GetNumber();
    const bool computer =
        self >= 0 && self < kCountryCount && gCountryControl[self] == kControlComputer;
    return computer ? _vBadboy / 5 : _vBadboy;
}

namespace {

// The two canals and the land province on the far side of each.
struct CCanal {
    // The province whose passage is being decided, and next to it the province whose controller
    // can close that passage.
    int canal;
    int farSide;
};
constexpr CCanal kCanals[] = {{1002, 1322}, {1723, 1735}};

bool IsOpenWater(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

} // namespace

// Decides whether we may enter a province. Controlled land is settled at once by who holds it;
// what remains is open water and land without a controller, where canals and ports have rules of
// their own.
bool CQZCountry::HaveAccess(const CProvince& province, bool naval) const
{
    const CQZCountryID self = GetNumber();
    const CQZCountryID controller = province.GetController();
    // Land with no owner is open even when somebody controls it. Naval access counts only for a
    // naval move, whereas ordinary access and alliance count for both kinds.
    if (!IsOpenWater(province) && controller != 0)
        return controller == self || province.GetOwner() == 0 ||
               _pDiplomacy->HasAccessWith(controller) ||
               (naval && _pDiplomacy->HasNavalAccessWith(controller)) || IsAllied(controller);
    for (const CCanal& canal : kCanals) {
        if (province.GetNumber() != canal.canal)
            continue;
        // Until the canal is built the passage is closed to everyone.
        if (!province._bCanal)
            return false;
        const CProvince* farSide = CProvince::GetProvince(canal.farSide);
        // Passage depends on the far side: for canal 1002, whoever controls province 1322. If
        // nobody live holds it the way is free, and otherwise only a holder that is our enemy
        // closes it.
        const CQZCountry* guard = farSide != nullptr && farSide->GetController() != 0
                                      ? Live(farSide->GetController())
                                      : nullptr;
        return guard == nullptr || !guard->IsEnemy(self);
    }
    // Uncontrolled land with a port can be entered only if a live country claims it. Uncontrolled
    // land without a port, and water that is no canal, are open.
    if (!IsOpenWater(province) && province._pPort != nullptr)
        return province.GetClaimant() != 0 && Live(province.GetClaimant()) != nullptr;
    return true;
}

// Our home area supplies us before any controller is looked at, so even an occupied province there
// counts. Elsewhere the province needs an owner area and a controller that is us, an ally or a
// country granting access; naval access is not enough.
bool CQZCountry::IsProvinceSupplyForUs(const CProvince& province) const
{
    const CQZOwnerArea* area = OwnerAreaOf(&province);
    if (area != nullptr && area == GetHomeArea())
        return true;
    const CQZCountryID controller = province.GetController();
    if (area == nullptr || controller == 0)
        return false;
    return controller == GetNumber() || IsAllied(controller) ||
           _pDiplomacy->HasAccessWith(controller);
}

// ---- commands and state changes --------------------------------------------------------

void CQZCountry::DeclareWar(CQZCountryID target, bool colonial)
{
    // Only asks for the war. The permission tests are not repeated here, so callers consult
    // CanWeDeclareWar or CanWeDeclareColonialWar first.
    ProcessToHostEvent(new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, NOID, NOID, NOID,
                                       GetNumber(), target, colonial));
}

namespace {

// The cast yields null both for an unknown identity and for an object of another class, so callers
// need only one test.
template <class Object>
Object* Find(const DynamicID& id)
{
    return dynamic_cast<Object*>(CQZDynamicObject::GetObjectFromID(id));
}

// The four answers to a call to arms share one record: this country first.
void SendHonour(CQZEvtType type, CQZCountryID self, const DynamicID& alliance,
                const DynamicID& side, const DynamicID& war, CQZCountryID enemy,
                CQZCountryID caller)
{
    auto* request =
        new CQZHonorAllianceEvent(type, DIPLOMACY_SERVER, alliance, side, war, enemy, caller);
    // The constructor has no argument for the answering country, so its number goes into the
    // record, and this must be done before the event is handed over.
    request->GetRecord()->value20 = self;
    ProcessToHostEvent(request);
}

// The acting country and the other one fill fixed places in the record. For a join, the acting
// country is the one that enters, no matter which of the two sends the request.
void SendAlliance(CQZEvtType type, const DynamicID& alliance, CQZCountryID acting,
                  CQZCountryID other)
{
    auto* request = new CQZAllianceEvent(type, DIPLOMACY_SERVER, alliance, acting);
    request->GetRecord()->otherCountry = other;
    ProcessToHostEvent(request);
}

// The other country comes first and the sender second. The meaning of the two flags depends on the
// event code: for access the first one tells naval (true) from military (false), while a release
// uses them for units and vassal.
void SendTwoCountry(CQZEvtType code, CQZCountryID other, CQZCountryID self, bool first, bool second)
{
    ProcessToHostEvent(new CQZTwoCountryEvent(code, DIPLOMACY_SERVER, other, self, first, second));
}

} // namespace

// Sends a copy of the offer's provinces and terms to the host under a new identity. Without a war
// behind the offer nothing is sent.
void CQZCountry::OfferPeace(CQZPeaceOffer* offer)
{
    CQZWar* war = offer != nullptr ? offer->GetWar() : nullptr;
    if (war == nullptr)
        return;
    CList<int> provinces;
    CList<CQZCountryID> owners;
    // Bounded by both the stated count and the size of the arrays, so a count that is too large
    // cannot read past their end.
    for (int i = 0; i < offer->_nProvinceCount && i < CQZPeaceOffer::kMaxProvinces; ++i) {
        const int number = offer->_nProvinces[i];
        const CQZCountryID newOwner = offer->_nNewOwners[i];
        // A computer country leaves out land it cannot hand over: land occupied by somebody other
        // than its owner or the proposed new owner. If A owns a province, B holds it and C is to
        // receive it, it is dropped. A player's list is passed on as it stands.
        if (IsAI() && number > 0 && number < kProvinceCount) {
            const CProvince& province = *CProvince::GetProvince(number);
            if (province.GetController() != province.GetOwner() &&
                province.GetController() != newOwner)
                continue;
        }
        // The two lists are read in step, so each province must be appended together with its new
        // owner or skipped with it.
        provinces.Append(number);
        owners.Append(newOwner);
    }
    auto* request = new CQZCreatePeaceOfferEvent(
        CQZEVT_REQ_CREATE_PEACE_OFFER, DIPLOMACY_SERVER, CQZDynamicObject::GetUniqueDynamicID(),
        war->GetID(), GetNumber(), offer->_nTo, provinces, owners);
    CQZCreatePeaceOfferEventData* record = request->GetRecord();
    // The terms are copied first because the two flags below overwrite part of them. When a side
    // has several members and is led by the country that speaks for it, the copied flag stays.
    offer->CopyTermsTo(*record);
    record->country20 = GetNumber();
    // A side of one country never makes a separate peace; a side led by another than the
    // country that speaks for it does.
    CQZAlliance* ours = war->GetSideOf(GetNumber());
    CQZAlliance* theirs = war->GetOtherSide(GetNumber());
    if (ours != nullptr) {
        if (ours->GetNumOfParticipants() <= 1)
            record->flag56 = 0;
        else if (ours->GetLeader() != GetNumber())
            record->flag56 = 1;
    }
    if (theirs != nullptr) {
        if (theirs->GetNumOfParticipants() <= 1)
            record->flag57 = 0;
        else if (theirs->GetLeader() != offer->_nTo)
            record->flag57 = 1;
    }
    ProcessToHostEvent(request);
}

// The offer is named by its identity and the country that made it is added to the record. Our own
// number goes in as the one who answers, just as in DeclinePeace.
void CQZCountry::AcceptPeace(CQZCountryID from, const DynamicID& offer)
{
    auto* request =
        new CQZPeaceOfferEvent(CQZEVT_REQ_ACCEPT_PEACE, DIPLOMACY_SERVER, offer, GetNumber());
    request->GetRecord()->otherCountry = from;
    ProcessToHostEvent(request);
}

void CQZCountry::DeclinePeace(CQZCountryID from, const DynamicID& offer)
{
    auto* request =
        new CQZPeaceOfferEvent(CQZEVT_REQ_DECLINE_PEACE, DIPLOMACY_SERVER, offer, GetNumber());
    request->GetRecord()->otherCountry = from;
    ProcessToHostEvent(request);
}

// Calls our alliance partners into a war that already exists. Each call is posted to the partner
// itself, which answers with one of the honour methods below, and the war is looked up first
// because the calls refer to it.
void CQZCountry::RequestCallAllies(CQZCountryID enemy, const DynamicID& side, const DynamicID& war)
{
    auto* found = Find<CQZWar>(war);
    if (found == nullptr)
        return;
    const bool attacker =
        found->_pAttackers != nullptr && found->_pAttackers->IsParticipant(GetNumber());
    for (CQZObj* object : gGlobal._Alliances) {
        auto* alliance = static_cast<CQZAlliance*>(object);
        // A defensive alliance is not called when we are among the attackers, and neither is one
        // that exempts this very enemy.
        if (!alliance->IsParticipant(GetNumber()) || (alliance->_bDefensive && attacker) ||
            alliance->_nException == enemy)
            continue;
        for (CQZCountryID ally : alliance->_Participants) {
            CQZCountry* country = Live(ally);
            // Partners that are already in this war, on either side, or that fight the enemy in
            // another one are not called again.
            if (country == nullptr || ally == GetNumber() || found->HasMember(ally) ||
                (enemy >= 0 && enemy < kCountryCount && country->GetRelation(enemy)._bAtWar))
                continue;
            PostGlobalEvent(new CQZHonorAllianceEvent(CQZEVT_REQUEST_HONOR_ALLIANCE,
                                                      country->GetID(), alliance->GetID(), side,
                                                      war, enemy, GetNumber()));
        }
    }
}

void CQZCountry::HonorAlliance(const DynamicID& alliance, const DynamicID& side,
                               const DynamicID& war, CQZCountryID enemy, CQZCountryID caller)
{
    SendHonour(CQZEVT_REQ_HONOR_ALLIANCE, GetNumber(), alliance, side, war, enemy, caller);
}

void CQZCountry::DisHonorAlliance(const DynamicID& alliance, const DynamicID& side,
                                  const DynamicID& war, CQZCountryID enemy, CQZCountryID caller)
{
    SendHonour(CQZEVT_REQ_DISHONOR_ALLIANCE, GetNumber(), alliance, side, war, enemy, caller);
}

void CQZCountry::HonorGuarantee(const DynamicID& alliance, const DynamicID& side,
                                const DynamicID& war, CQZCountryID enemy, CQZCountryID caller)
{
    SendHonour(CQZEVT_REQ_HONOR_GUARANTEE, GetNumber(), alliance, side, war, enemy, caller);
}

void CQZCountry::DisHonorGuarantee(const DynamicID& alliance, const DynamicID& side,
                                   const DynamicID& war, CQZCountryID enemy, CQZCountryID caller)
{
    SendHonour(CQZEVT_REQ_DISHONOR_GUARANTEE, GetNumber(), alliance, side, war, enemy, caller);
}

void CQZCountry::GiveControl(CQZUnit* unit, CQZCountry* to)
{
    if (unit == nullptr || to == nullptr)
        return;
    ProcessToHostEvent(
        new CQZUnitControlEvent(CQZEVT_UNIT_CONTROL, UNIT_SERVER, unit->GetID(), to->GetNumber()));
}

// Founds a new alliance and then invites the target to it. The identity is drawn here so that both
// events name the same alliance, and the founding comes first because the invitation refers to an
// alliance that must exist by then.
void CQZCountry::OfferAlliance(CQZCountryID target, bool defensive, CQZCountryID exception)
{
    if (target == GetNumber())
        return;
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    ProcessGlobalEvent(new CQZCreateAllianceEvent(CQZEVT_CREATE_ALLIANCE, GetID(), Today(), id,
                                                  GetNumber(), defensive, exception));
    InviteToJoinAlliance(id, target, defensive, exception);
}

// Uses the same kind of event as the founding, so the invitation carries the terms along with it;
// the invited country is added to the record.
void CQZCountry::InviteToJoinAlliance(const DynamicID& alliance, CQZCountryID target,
                                      bool defensive, CQZCountryID exception)
{
    auto* request =
        new CQZCreateAllianceEvent(CQZEVT_REQ_INVITE_ALLIANCE, DIPLOMACY_SERVER, Today(), alliance,
                                   GetNumber(), defensive, exception);
    request->GetRecord()->otherCountry = target;
    ProcessToHostEvent(request);
}

void CQZCountry::JoinAlliance(const DynamicID& alliance, CQZCountryID inviter)
{
    SendAlliance(CQZEVT_REQ_JOIN_ALLIANCE, alliance, GetNumber(), inviter);
}

// Sends the same request as JoinAlliance, but with the applicant as the acting country, because it
// is the applicant that enters and not we who allow it.
void CQZCountry::AllowToJoinAlliance(const DynamicID& alliance, CQZCountryID applicant)
{
    SendAlliance(CQZEVT_REQ_JOIN_ALLIANCE, alliance, applicant, GetNumber());
}

void CQZCountry::DeclineAlliance(const DynamicID& alliance, CQZCountryID inviter)
{
    SendAlliance(CQZEVT_REQ_DECLINE_ALLIANCE_OFFER, alliance, GetNumber(), inviter);
}

// Unlike AllowToJoinAlliance, this names us as the acting country: the refusal is our act and the
// applicant is the other party.
void CQZCountry::DeclineToJoinAlliance(const DynamicID& alliance, CQZCountryID applicant)
{
    SendAlliance(CQZEVT_REQ_DECLINE_ALLIANCE_JOIN, alliance, GetNumber(), applicant);
}

void CQZCountry::DissolveAlliance(const DynamicID& alliance, bool flag)
{
    auto* request =
        new CQZAllianceEvent(CQZEVT_REQ_DESTROY_ALLIANCE, DIPLOMACY_SERVER, alliance, GetNumber());
    request->GetRecord()->flag36 = flag;
    ProcessToHostEvent(request);
}

// The five military access requests differ only in their event code; the first flag is false in
// all of them.
void CQZCountry::AskForMilitaryAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_ASK_ACCESS, other, GetNumber(), false, true);
}
void CQZCountry::AcceptMilitaryAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_ACCEPT_ACCESS, other, GetNumber(), false, true);
}
void CQZCountry::DeclineMilitaryAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_DECLINE_ACCESS, other, GetNumber(), false, true);
}
void CQZCountry::CancelMilitaryAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_CANCEL_ACCESS, other, GetNumber(), false, true);
}
void CQZCountry::RevokeMilitaryAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_REVOKE_ACCESS, other, GetNumber(), false, true);
}
// Naval access uses the same event codes as military access and is set apart only by the first
// flag being true.
void CQZCountry::AskForNavalAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_ASK_ACCESS, other, GetNumber(), true, true);
}
void CQZCountry::AcceptNavalAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_ACCEPT_ACCESS, other, GetNumber(), true, true);
}
void CQZCountry::DeclineNavalAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_DECLINE_ACCESS, other, GetNumber(), true, true);
}
void CQZCountry::CancelNavalAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_CANCEL_ACCESS, other, GetNumber(), true, true);
}
void CQZCountry::RevokeNavalAccess(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_REVOKE_ACCESS, other, GetNumber(), true, true);
}
void CQZCountry::Guarantee(CQZCountryID other)
{
    SendTwoCountry(CQZEVT_GUARANTEE, other, GetNumber(), true, true);
}
// Here the two flags carry choices of the caller: whether units go along and whether the new
// nation becomes a vassal.
void CQZCountry::LiberateVassal(CQZCountryID nation, bool units, bool vassal)
{
    SendTwoCountry(CQZEVT_RELEASE_NATION, nation, GetNumber(), units, vassal);
}

// The country that made the offer comes first and we, who would be annexed, second.
// DeclineAnnexation keeps the same order.
void CQZCountry::AcceptAnnexation(CQZCountryID offerer)
{
    ProcessToHostEvent(
        new CQZAnnexationEvent(CQZEVT_REQ_SET_ANNEXATION, DIPLOMACY_SERVER, offerer, GetNumber()));
}

void CQZCountry::DeclineAnnexation(CQZCountryID offerer)
{
    ProcessToHostEvent(new CQZAnnexationEvent(CQZEVT_REQ_DECLINE_ANNEXATION, DIPLOMACY_SERVER,
                                              offerer, GetNumber()));
}

// Sends each action on its way. War, alliance and access have requests of their own, which carry
// no type, so an answer to them has to go through methods such as AcceptMilitaryAccess. Everything
// else goes out as a general diplomatic event with its type and continent.
void CQZCountry::PerformDiplomaticAction(TARQDiplomacyAction action, TARQDiplomacyType type,
                                         CQZCountryID target, bool flag, CQZCountryID exception,
                                         QZContinent continent)
{
    switch (static_cast<int>(action)) {
    case 0:
        DeclareWar(target, false);
        return;
    case 19:
        DeclareWar(target, true);
        return;
    case 1:
    case 2:
        // A second alliance with the same country is not offered. The flag serves as the defensive
        // term here, and this is the only place where flag and exception are used.
        if (GetAllianceWith(target) == nullptr)
            OfferAlliance(target, flag, exception);
        return;
    case 3:
        if (CQZAlliance* alliance = GetAllianceWith(target))
            DissolveAlliance(alliance->GetID(), true);
        return;
    case 5:
        AskForMilitaryAccess(target);
        return;
    case 8:
        AskForNavalAccess(target);
        return;
    default:
        PostToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER, action,
                                               type, GetNumber(), target, 0, continent));
        return;
    }
}

// Always sends a proposal. The receiver answers through AcceptTrade or DeclineTrade, which send
// the amounts and the six lists back unchanged.
void CQZCountry::OfferDeal(CQZCountry* to, float first, float second, int* a, int* b, int* c,
                           int* d, int* e, int* f)
{
    if (to == nullptr)
        return;
    ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER, kDipTrade,
                                              kDipProposal, GetNumber(), to->GetNumber(), first,
                                              second, a, b, c, d, e, f));
}

namespace {

// An answer to a deal carries the deal as it was offered.
void AnswerTrade(TARQDiplomacyType type, CQZCountryID self, const CQZDiplomaticEventData* offer)
{
    if (offer == nullptr)
        return;
    const auto& lists = offer->arrays44;
    // The first country is taken from the offer and the answering country stands second, so the
    // pair keeps the order it had in OfferDeal instead of being turned round.
    ProcessToHostEvent(new CQZDiplomaticEvent(CQZEVT_DIPLOMATIC_ACTION, DIPLOMACY_SERVER, kDipTrade,
                                              type, offer->country28, self, offer->float164,
                                              offer->float168, lists[0], lists[1], lists[2],
                                              lists[3], lists[4], lists[5]));
}

} // namespace

void CQZCountry::AcceptTrade(CQZDiplomaticEventData* offer)
{
    AnswerTrade(kDipAcceptance, GetNumber(), offer);
}

void CQZCountry::DeclineTrade(CQZDiplomaticEventData* offer)
{
    AnswerTrade(kDipRefusal, GetNumber(), offer);
}

// In this answer, as in the three that follow, we are the first country and the asking one is the
// target, since PerformDiplomaticAction puts the caller first. That differs from the answers to a
// trade.
void CQZCountry::AcceptExclusionAct(CQZCountry* from, QZContinent continent)
{
    if (from != nullptr)
        PerformDiplomaticAction(kDipExclusionAct, kDipAcceptance, from->GetNumber(), false, 0,
                                continent);
}

void CQZCountry::DeclineExclusionAct(CQZCountry* from, QZContinent continent)
{
    if (from != nullptr)
        PerformDiplomaticAction(kDipExclusionAct, kDipRefusal, from->GetNumber(), false, 0,
                                continent);
}

void CQZCountry::AcceptColonyStop(CQZCountry* from, QZContinent continent)
{
    if (from != nullptr)
        PerformDiplomaticAction(kDipStopColonialism, kDipAcceptance, from->GetNumber(), false, 0,
                                continent);
}

void CQZCountry::DeclineColonyStop(CQZCountry* from, QZContinent continent)
{
    if (from != nullptr)
        PerformDiplomaticAction(kDipStopColonialism, kDipRefusal, from->GetNumber(), false, 0,
                                continent);
}

void CQZCountry::AcceptMilitaryControl(CQZCountryID from)
{
    PerformDiplomaticAction(TARQDiplomacyAction{11}, kDipAcceptance, from, false, 0, QZContinent{});
}

void CQZCountry::ClaimColony(QZArea area)
{
    ProcessToHostEvent(new CQZColonyEvent(CQZEVT_CLAIM_COLONY, INVESTMENT_SERVER, GetID(), area));
}

// Sets the pause towards the other country and then sends the event itself. The date travels as an
// event too and is stored by handleSetSendDate, after which CanWeSendDiplomats refuses that
// country until the date is reached.
void CQZCountry::SendDiplomaticEvent(CQZEvent* event, CQZCountryID other)
{
    CDate until = Today();
    until.AddDays(kDiplomatPauseDays);
    ProcessGlobalEvent(
        new CQZSetAllowedToSendDateEvent(CQZEVT_SET_SEND_DATE, GetID(), other, until));
    ProcessGlobalEvent(event);
}

// Puts this country at war with the enemy. Access and guarantees are cleared on both sides, but
// the war flag is set on ours alone, so the enemy needs a call of its own.
void CQZCountry::SetAtWar(CQZCountryID enemy)
{
    if (enemy < 0 || enemy >= kCountryCount)
        return;
    const CQZCountryID self = GetNumber();
    // A date ten years back, written over both guarantees so that neither reaches into the war.
    CDate ended = Today();
    ended.AddYears(-10);
    CQZCountry* other = Live(enemy);
    _pDiplomacy->_Relations[enemy]._bAccess = false;
    _pDiplomacy->_Relations[enemy]._Guaranteed = ended;
    if (other != nullptr) {
        other->_pDiplomacy->_Relations[self]._bAccess = false;
        other->_pDiplomacy->_Relations[self]._Guaranteed = ended;
    }
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        if ((treaty->_nFirst == self && treaty->_nSecond == enemy) ||
            (treaty->_nFirst == enemy && treaty->_nSecond == self)) {
            // Deleting changes the list being walked, so the loop has to end here. Only the first
            // treaty between the two is removed, whatever its kind.
            gGlobal._Treaties.Delete(object);
            break;
        }
    }
    // Dissolving sends a request, so only the host does it; otherwise each machine that runs this
    // method would send one of its own.
    if (CQZGame::IsHost()) {
        if (CQZAlliance* alliance = GetAllianceWith(enemy))
            DissolveAlliance(alliance->GetID(), true);
    }
    // Units are gathered before anything is done to them, because giving up control could change
    // the unit lists while they are being walked.
    if (other != nullptr) {
        // Units in the enemy's land: those of the enemy under our control, and our own.
        std::vector<CQZUnit*> caught;
        auto inEnemyLand = [enemy](const CQZUnit* unit) {
            const CProvince* province = unit->GetProvince();
            return province != nullptr && province->GetOwner() == enemy &&
                   !unit->_Divisions.IsEmpty();
        };
        for (CQZUnit* unit : other->_UnitList)
            if (unit->GetController() == self && inEnemyLand(unit))
                caught.push_back(unit);
        for (CQZUnit* unit : _UnitList)
            if (unit->_nOwner == self && inEnemyLand(unit))
                caught.push_back(unit);
        for (CQZUnit* unit : caught) {
            // Each division caught in enemy land costs 5 prestige, so a unit of four costs 20. Its
            // divisions also lose 3 reliability and all their elan.
            AddPrestige(-5.0f * static_cast<float>(unit->_Divisions.GetSize()));
            for (CDivision* division : unit->_Divisions) {
                division->ChangeReliability(-3);
                division->_vElan = 0;
            }
            // A unit lent to us goes back to its owner.
            if (CQZGame::IsHost() && unit->_nOwner != self)
                GiveControl(unit, Live(unit->_nOwner));
        }
    }
    // The flag is set only after the alliance and the units have been dealt with, and before
    // Validate, which then works on the new state.
    _pDiplomacy->_Relations[enemy]._bAtWar = true;
    CQZDipRelation::NoteDerived(self, enemy);
    _pDiplomacy->Validate();
    // War with the overlord ends the bond, whether we were its satellite or its dominion.
    if (_pDiplomacy->_nSatellite == enemy)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == enemy)
        _pDiplomacy->_nDominion = 0;
}

// Ends the war on our side only; SeperatePeace calls it once for each direction. Today's date
// starts the truce that DoWeHaveTruce measures.
void CQZCountry::SetAtPeace(CQZCountryID other)
{
    if (other < 0 || other >= kCountryCount)
        return;
    const CQZCountryID self = GetNumber();
    _WarDates[other] = Today();
    if (Live(other) != nullptr) {
        // Looks for a peace treaty in either order of the two countries. When the second side
        // makes peace it finds the treaty the first one made, so the pair does not get two.
        bool treaty = false;
        for (CQZObj* object : gGlobal._Treaties) {
            const auto* t = static_cast<const CQZTreaty*>(object);
            treaty = treaty ||
                     (t->_nType == kTreatyPeace && ((t->_nFirst == self && t->_nSecond == other) ||
                                                    (t->_nFirst == other && t->_nSecond == self)));
        }
        if (!treaty) {
            auto* peace = new CQZTreaty(kTreatyPeace);
            // Every machine makes the treaty: its identity is the game-wide counter's.
            peace->Create(DynamicID(CIdentity::GetSharedID()));
            peace->_nFirst = self;
            peace->_nSecond = other;
            gGlobal._Treaties.Append(peace);
        }
    }
    _pDiplomacy->_Relations[other]._bAtWar = false;
    _pDiplomacy->Validate();
}

// Takes one country out of a war against a whole side. It makes peace in both directions with each
// member, wipes the points held against it, returns occupied land both ways and finally leaves its
// own side.
void CQZCountry::SeperatePeace(CQZPeaceSide* ours, CQZPeaceSide* theirs)
{
    if (ours == nullptr || theirs == nullptr || theirs->_pAlliance == nullptr)
        return;
    const CQZCountryID self = ours->_nCountry;
    CQZCountry* country = Live(self);
    if (country == nullptr)
        return;
    // Works on a copy of the members, so the loop does not depend on the alliance staying
    // unchanged while peace is being made.
    const std::vector<CQZCountryID> members = Copy(theirs->_pAlliance->_Participants);
    for (CQZCountryID member : members) {
        country->SetAtPeace(member);
        if (CQZCountry* m = Live(member)) {
            m->SetAtPeace(self);
            CAIRouter::NotifyPeace(*country, *m);
        }
        if (theirs->_pScore != nullptr && member >= 0 && member < kCountryCount)
            theirs->_pScore->_Scores[member]._nPoints[self] = 0;
        GiveBackOccupiedProvince(self, member);
        GiveBackOccupiedProvince(member, self);
    }
    if (CQZAlliance* side = ours->_pAlliance) {
        // Leadership has to be read before the country is removed, and a new leader is chosen only
        // if the old one has left.
        const bool led = side->GetLeader() == self;
        side->_Participants.Remove(self);
        if (led)
            side->CalculateNewLeader();
    }
}

// Returns to the owner what the occupier controls of its land; ownership itself does not change.
// An owner marked for annexation gets nothing back.
void CQZCountry::GiveBackOccupiedProvince(CQZCountryID occupier, CQZCountryID owner)
{
    CQZCountry* holder = Live(occupier);
    const CQZCountry* owned = Live(owner);
    if (holder == nullptr || (owned != nullptr && owned->_bAnnexationMark))
        return;
    // The numbers are copied first because changing a controller can alter the very list that is
    // being walked.
    const std::vector<int> held = Copy(holder->_ControlledProvinces);
    for (int number : held) {
        if (number > 0 && number < kProvinceCount &&
            CProvince::GetProvince(number)->GetOwner() == owner)
            CProvince::GetProvince(number)->SetController(owner);
    }
}

// The counterpart of GiveBackOccupiedProvince: land that "to" already controls is conquered from
// "from" for good instead of being returned. A giver marked for annexation is skipped here as
// well.
void CQZCountry::SecedeOccupiedProvince(CQZCountryID from, CQZCountryID to)
{
    CQZCountry* taker = Live(to);
    const CQZCountry* giver = Live(from);
    if (taker == nullptr || (giver != nullptr && giver->_bAnnexationMark))
        return;
    const std::vector<int> held = Copy(taker->_ControlledProvinces);
    for (int number : held) {
        if (number > 0 && number < kProvinceCount &&
            CProvince::GetProvince(number)->GetOwner() == from)
            CProvince::GetProvince(number)->Conquer(to);
    }
}

bool CQZCountry::MoveAllUnitsToFriendlyProvinces(CQZCountryList*)
{
    return CQZGame::IsHost();
}

// Adds a live country once; a repeated call leaves the list as it is. A caller that adds several
// can pass false for recompute and must then have the relation flags set afterwards. The windows
// are refreshed in either case.
void CQZCountry::AddToAlliance(const DynamicID& id, CQZCountryID country, bool recompute)
{
    auto* alliance = dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(id));
    if (alliance != nullptr && Live(country) != nullptr &&
        !alliance->_Participants.Contains(country)) {
        alliance->_Participants.Append(country);
        if (recompute)
            CQZDipRelation::SetFlags();
    }
    RefreshWindows();
}

void CQZCountry::RefreshWindows()
{
    PostLocalEvent(new CQZGenericEvent(CQZEVT_REFRESHWINDOWS, ALLID));
}

// Keeps the relation the same on both sides. The other side receives the value as SetValue left it
// in ours rather than the change, so two values that had drifted apart are equal again afterwards.
void CQZCountry::InternalModifyRelation(CQZCountryID other, float change)
{
    CQZCountry* them = Live(other);
    if (them == nullptr)
        return;
    CQZDipRelation& ours = _pDiplomacy->_Relations[other];
    ours.SetValue(ours._vValue + change);
    them->_pDiplomacy->_Relations[GetNumber()].SetValue(ours._vValue);
}

// Works like InternalModifyRelation: our new frustration is copied to the other side, not added to
// it.
void CQZCountry::InternalModifyFrustration(CQZCountryID other, float change)
{
    CQZCountry* them = Live(other);
    if (them == nullptr)
        return;
    CQZDipRelation& ours = _pDiplomacy->_Relations[other];
    ours.SetFrustration(ours._vFrustration + change);
    them->_pDiplomacy->_Relations[GetNumber()].SetFrustration(ours._vFrustration);
}

// ---- handlers --------------------------------------------------------------------------

CQZReturnType CQZCountry::handleSetSendDate(CQZSetAllowedToSendDateEvent* event)
{
    const auto* record = event->GetRecord();
    // The number comes from the event and is used as an index, so one outside the range is
    // ignored. The event counts as handled all the same.
    if (record->country20 >= 0 && record->country20 < kCountryCount)
        _DiplomaticDates[record->country20] = record->date24.Get();
    return kHandled;
}

// Looks for a great war that has us as a member. The quick test for being at war saves the search
// in peacetime.
bool CQZCountry::IsInGreatWar() const
{
    if (!AmIAtWar())
        return false;
    for (CQZObj* object : gGlobal._Wars)
        if (const auto* war = dynamic_cast<CQZWar*>(object);
            war != nullptr && war->IsGreatWar() && war->HasMember(GetNumber()))
            return true;
    return false;
}

// Lists the nations we could release as vassals: those not live now, marked as possible vassals,
// and with at least one of their provinces owned by us. The caller's list is only added to, not
// emptied first.
void CQZCountry::BuildPossibleVassalList(CQZCountryList& list) const
{
    const CDate today = Today();
    for (CQZCountryID n = 1; n < kCountryCount - 1; ++n) {
        if (Live(n) != nullptr)
            continue;
        const CQZCountryCreationInfo& info = gGlobal._RevoltData[n];
        // Both limits are strict, so a nation is not yet available on its start date and no longer
        // available on its expiry date.
        if (!(today > info._Date) || !(info._ExpiryDate > today) || !info._bVassal)
            continue;
        // Owning the province is not enough: if anyone other than us or country 296 controls it,
        // it does not count.
        const auto ours = [&](int number) {
            const CProvince* province = CProvince::GetProvince(number);
            return province != nullptr && province->GetOwner() == GetNumber() &&
                   (province->GetController() == GetNumber() || province->GetController() == 296);
        };
        // A single province from either the minimum or the extra list is enough; the whole minimum
        // need not be ours.
        bool found = false;
        for (int number : info._Minimum)
            found = found || ours(number);
        for (int number : info._Extra)
            found = found || ours(number);
        if (found)
            list.Append(n);
    }
}

// Builds the full list just to see whether it is empty, so the answer always agrees with
// BuildPossibleVassalList.
bool CQZCountry::CanLiberateVassals() const
{
    CQZCountryList list;
    BuildPossibleVassalList(list);
    return !list.IsEmpty();
}
