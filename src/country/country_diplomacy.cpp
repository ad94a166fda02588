#include "country/country.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/local_player_seam.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_general.h"
#include "events/event_type.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "mapscreen/message_handler.h"
#include "military/war.h"
#include "ui/new_text.h"
#include "ui/sound.h"
#include "world/province.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kDiplomatPauseDays = 7;
constexpr int kTruceDays = 1800;
constexpr int kDeclareWarSound = 12;
// The message types of a declaration: to the target, and to everyone else.
constexpr MessageType kMessageDeclareWar = 25;
constexpr MessageType kMessageDeclareColonialWar = 26;
constexpr MessageType kMessageDeclareWarOther = 49;
constexpr MessageType kMessageDeclareColonialWarOther = 50;

CQZCountry* Live(CQZCountryID number)
{
    return number >= 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CQZObj* FindIn(CQZObjectList& list, const CQZID& id)
{
    for (CQZObj* object : list) {
        if (auto* dynamic = dynamic_cast<CQZDynamicObject*>(object);
            dynamic != nullptr && dynamic->GetID() == id)
            return object;
    }
    return nullptr;
}

CQZWar* FindWar(const CQZID& id)
{
    return static_cast<CQZWar*>(FindIn(gGlobal._Wars, id));
}

// The names of a side's countries, ", " between them and "INVAND" before the last.
std::string CountryNames(const CQZAlliance* side, CQZCountryID without = -1)
{
    std::string names;
    if (side == nullptr)
        return names;
    std::vector<CQZCountryID> members;
    for (CQZCountryID member : side->_Participants)
        if (member != without)
            members.push_back(member);
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
            names += i + 1 == members.size() ? TextStrings.GetString("INVAND") : ", ";
        names += CCountryDB::IDToName(members[i]);
    }
    return names;
}

} // namespace

// ---- permission tests ------------------------------------------------------------------

bool CQZCountry::CanWeSendDiplomats(CQZCountryID other) const
{
    if (!IsRealCountry(other) || other == GetNumber() || Live(other) == nullptr)
        return false;
    return !(_DiplomaticDates[other] > Today());
}

bool CQZCountry::DoWeHaveTruce(CQZCountryID other) const
{
    if (other == GetNumber() || other < 0 || other >= kCountryCount)
        return false;
    return Today().GetDayNumber() - _WarDates[other].GetDayNumber() <= kTruceDays;
}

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
    if (IsSatellite() && _pDiplomacy->_nSatellite != target)
        return false;
    if (IsDominion() && _pDiplomacy->_nDominion != target)
        return false;
    if (relation._bAtWar || (!force && _pDiplomacy->_bAtFullWar) || relation._bDeclaringWar ||
        relation._bCoBelligerent)
        return false;
    return force || CanWeSendDiplomats(target);
}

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
    if (_bPrimitive && !_bNeighbour[target] && _pDiplomacy->_nSatellite != target &&
        _pDiplomacy->_nDominion != target)
        return false;
    if (relation._bCoBelligerent || (!force && _pDiplomacy->_bAtFullWar) || relation._bAtWar ||
        relation._bDeclaringWar)
        return false;
    if (const CQZCountry* other = Live(target); other != nullptr && !_bPrimitive &&
                                                !other->_bPrimitive &&
                                                (!HasColonies() || !other->HasColonies()))
        return false;
    return force || CanWeSendDiplomats(target);
}

bool CQZCountry::CanWeHonorAlliance(CQZCountryID enemy, CQZCountryID) const
{
    return enemy >= 0 && enemy < kCountryCount && !_pDiplomacy->_Relations[enemy]._bAtWar;
}

bool CQZCountry::CanLeaveAlliance(CQZAlliance* alliance) const
{
    return alliance != nullptr && !AmIAtWar() && alliance->IsParticipant(GetNumber());
}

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

bool CQZCountry::CanInviteToAlliances(CQZCountryID other) const
{
    return other >= 0 && other < kCountryCount && !_pDiplomacy->_Relations[other]._bAtWar &&
           CanWeSendDiplomats(other) && GetAllianceWith(other) == nullptr && !IsSatellite();
}

bool CQZCountry::CanInviteToOneOfOurAlliances(CQZCountryID other) const
{
    return CanInviteToAlliances(other) && !IsAllied(other);
}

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

bool CQZCountry::HasColonies() const
{
    for (int number : _OwnedProvinces) {
        if (number >= 0 && number < kProvinceCount &&
            IsInColonyState(*CProvince::GetProvince(number)))
            return true;
    }
    return false;
}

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
    const bool vassalOfOther = (theirs._nSatellite != 0 && theirs._nSatellite != self) ||
                               (theirs._nDominion != 0 && theirs._nDominion != self);
    switch (static_cast<int>(action)) {
    case 0:
        return CanWeDeclareWar(target, false);
    case 1:
        return !vassalOfOther && CanInviteToOneOfOurAlliances(target);
    case 2:
        return !IsAllied(target) && CanWeSendDiplomats(target);
    case 3:
        if (CQZAlliance* alliance = GetAllianceWith(target);
            alliance != nullptr && !CanLeaveAlliance(alliance))
            return false;
        return CanWeSendDiplomats(target);
    case 5:
    case 20:
    case 21:
        return !vassalOfOther && CanWeSendDiplomats(target);
    case 8: {
        bool port = false;
        for (int number : other->_OwnedProvinces)
            port = port || (number >= 0 && number < kProvinceCount &&
                            CProvince::GetProvince(number)->HasPort());
        return !vassalOfOther && port && CanWeSendDiplomats(target);
    }
    case 11:
        return IsAllied(target) && theirs._nSatellite != self && theirs._nDominion != self &&
               _pDiplomacy->_nSatellite != target && _pDiplomacy->_nDominion != target &&
               CanWeSendDiplomats(target);
    case 12:
        return !IsEnemy(target);
    case 14: {
        // Annexing from war: the target holds nothing of its own outside colonies, is small or
        // primitive, and its capital is ours.
        if (!_pDiplomacy->_Relations[target]._bAtWar)
            return false;
        int own = 0;
        for (int number : other->_OwnedProvinces) {
            if (number < 0 || number >= kProvinceCount)
                continue;
            const CProvince& province = *CProvince::GetProvince(number);
            if (IsInColonyState(province))
                continue;
            ++own;
            if (province.GetController() == target)
                return false;
        }
        const int capital = other->_nCapital;
        return (own <= 3 || other->_bPrimitive) && capital >= 0 && capital < kProvinceCount &&
               CProvince::GetProvince(capital)->GetController() == self;
    }
    case 17:
        return true;
    case 18:
        return _pDiplomacy->_Relations[target]._bAtWar && CanWeSendDiplomats(target);
    case 19:
        return CanWeDeclareColonialWar(target, false);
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

float CQZCountry::CalcDeclareWarPrestigeLoss(CQZCountryID target) const
{
    const CQZCountry* other = Live(target);
    const CQZCountryID self = GetNumber();
    for (CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = static_cast<const CQZTreaty*>(object);
        if (treaty->_nType == kTreatyPeace &&
            ((treaty->_nFirst == self && treaty->_nSecond == target) ||
             (treaty->_nFirst == target && treaty->_nSecond == self)))
            return 100.0f;
    }
    const float theirPrestige = other != nullptr ? other->_vPrestige : 0.0f;
    float loss = (_vPrestige + 100) / (theirPrestige + 100) * 50;
    if (other != nullptr && (other->IsGreatPower() || other->_bPrimitive))
        loss /= 2;
    switch (_nGovernment) {
    case GOVERNMENT_MONARCHY:
        loss *= 0.8f;
        break;
    case GOVERNMENT_PROLETARIAN_DICTATORSHIP:
        loss *= 0.9f;
        break;
    case GOVERNMENT_DEMOCRACY:
        if (other != nullptr && other->_nGovernment == GOVERNMENT_DEMOCRACY)
            loss *= 1.5f;
        else if (other == nullptr || other->_nGovernment != GOVERNMENT_CONSTITUTIONAL_MONARCHY)
            loss *= 0.9f;
        break;
    default:
        break;
    }
    if (_bRevanchism && other != nullptr && other->IsGreatPower()) {
        for (int number : _NationalProvinces) {
            if (number >= 0 && number < kProvinceCount &&
                CProvince::GetProvince(number)->GetOwner() == target) {
                loss /= 2;
                break;
            }
        }
    }
    return std::clamp(loss, 1.0f, 100.0f);
}

float CQZCountry::GetAppliedBadBoy() const
{
    const CQZCountryID self = GetNumber();
    const bool computer =
        self >= 0 && self < kCountryCount && gCountryControl[self] == kControlComputer;
    return computer ? _vBadboy / 5 : _vBadboy;
}

// ---- commands and state changes --------------------------------------------------------

void CQZCountry::DeclareWar(CQZCountryID target, bool colonial)
{
    ProcessToHostEvent(new CQZWarEvent(CQZEVT_REQ_SETUP_WAR, DIPLOMACY_SERVER, NOID, NOID, NOID,
                                       GetNumber(), target, colonial));
}

void CQZCountry::SendDiplomaticEvent(CQZEvent* event, CQZCountryID other)
{
    CDate until = Today();
    until.AddDays(kDiplomatPauseDays);
    ProcessGlobalEvent(
        new CQZSetAllowedToSendDateEvent(CQZEVT_SET_SEND_DATE, GetID(), other, until));
    ProcessGlobalEvent(event);
}

void CQZCountry::SetAtWar(CQZCountryID enemy)
{
    if (enemy < 0 || enemy >= kCountryCount)
        return;
    const CQZCountryID self = GetNumber();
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
            gGlobal._Treaties.Delete(object);
            break;
        }
    }
    // The alliance's dissolution and the units standing in the enemy's land wait for the
    // alliance requests and the units.
    _pDiplomacy->_Relations[enemy]._bAtWar = true;
    _pDiplomacy->Validate();
    if (_pDiplomacy->_nSatellite == enemy)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == enemy)
        _pDiplomacy->_nDominion = 0;
}

void CQZCountry::SetAtPeace(CQZCountryID other)
{
    if (other < 0 || other >= kCountryCount)
        return;
    const CQZCountryID self = GetNumber();
    _WarDates[other] = Today();
    if (Live(other) != nullptr) {
        bool treaty = false;
        for (CQZObj* object : gGlobal._Treaties) {
            const auto* t = static_cast<const CQZTreaty*>(object);
            treaty = treaty ||
                     (t->_nType == kTreatyPeace && ((t->_nFirst == self && t->_nSecond == other) ||
                                                    (t->_nFirst == other && t->_nSecond == self)));
        }
        if (!treaty) {
            auto* peace = new CQZTreaty(kTreatyPeace);
            peace->Create(CQZDynamicObject::GetUniqueDynamicID());
            peace->_nFirst = self;
            peace->_nSecond = other;
            gGlobal._Treaties.Append(peace);
        }
    }
    _pDiplomacy->_Relations[other]._bAtWar = false;
    _pDiplomacy->Validate();
}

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

void CQZCountry::InternalModifyRelation(CQZCountryID other, float change)
{
    CQZCountry* them = Live(other);
    if (them == nullptr)
        return;
    CQZDipRelation& ours = _pDiplomacy->_Relations[other];
    ours.SetValue(ours._vValue + change);
    them->_pDiplomacy->_Relations[GetNumber()].SetValue(ours._vValue);
}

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
    if (record->country20 >= 0 && record->country20 < kCountryCount)
        _DiplomaticDates[record->country20] = record->date24.Get();
    return kHandled;
}

CQZReturnType CQZCountry::handleSetUpWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID declarer = record->declarer;
    const CQZCountryID target = record->declaredOn;
    CQZCountry* d = Live(declarer);
    if (d == nullptr || Live(target) == nullptr || declarer == target)
        return kHandled;
    d->AddPrestige(-d->CalcDeclareWarPrestigeLoss(target));

    if (CQZWar* existing = _pDiplomacy->GetWarWith(target);
        existing != nullptr && existing->_bColonial) {
        existing->_bColonial = false;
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
    auto* war = new CQZWar(record->war, new CQZAlliance(record->declaringAlliance, true),
                           new CQZAlliance(record->otherAlliance, true), Today());
    war->_bColonial = record->keptFlag != 0;
    // Undated while its sides fill, so that the flags do not end it as a war of empty sides.
    war->_StartDate = CDate();
    gGlobal._Wars.Append(war);
    AddToAlliance(record->declaringAlliance, declarer, true);
    AddToAlliance(record->otherAlliance, target, true);
    war->SetStartDate(Today());
    for (CQZWarScore& score : war->_AttackerScore._Scores)
        score.Clear();
    for (CQZWarScore& score : war->_DefenderScore._Scores)
        score.Clear();
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_WE_DECLARE_WAR, d->GetID(), record->war,
                                      record->declaringAlliance, record->otherAlliance, declarer,
                                      target, false));
    ProcessLocalEvent(new CQZWarEvent(CQZEVT_THEY_DECLARE_WAR, CQZID(kCountryKind, target),
                                      record->war, record->declaringAlliance, record->otherAlliance,
                                      declarer, target, false));
    gGlobal.UpdateWars();
    return kHandled;
}

CQZReturnType CQZCountry::handleWeDeclareWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID target = record->declaredOn;
    if (target < 0 || target >= kCountryCount)
        return kHandled;
    CQZCountry* other = Live(target);
    _vInfluence = std::clamp(_vInfluence - static_cast<float>(CQZDiplomacy::GetDiploCost(
                                               kDipDeclareWar, kDipProposal, other)),
                             0.0f, 10.0f);
    AddExpense(EXPENSE_DIPLOMACY,
               _pDiplomacy->GetDiploMoneyCost(kDipDeclareWar, kDipProposal, other));
    InternalModifyRelation(target, -100);
    if (_pDiplomacy->_nSatellite == target)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == target)
        _pDiplomacy->_nDominion = 0;
    _pDiplomacy->_Relations[target]._bDeclaringWar = false;
    CQZWar* war = FindWar(record->war);
    float step = other != nullptr && other->_bPrimitive && !_bPrimitive ? 0.0f : 1.0f;
    if (DoWeHaveTruce(target))
        step *= 5;
    if (war != nullptr) {
        if (!(war->_bColonial && !_bPrimitive))
            _vBadboy = std::max(_vBadboy + step, 0.0f);
        if (!war->_CalledCountries.Contains(GetNumber()))
            war->_CalledCountries.Append(GetNumber());
        if (!war->_bColonial)
            ConsiderCallAllies(target, record->declaringAlliance, record->war, true);
    }
    RefreshWindows();
    SetAtWar(target);
    return kHandled;
}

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
    SetAtWar(declarer);
    _pDiplomacy->_Relations[declarer]._bDeclaringWar = false;
    if (!(war->_bColonial && !_bPrimitive))
        ConsiderCallAllies(declarer, record->otherAlliance, record->war, false);
    RefreshWindows();
    if (_pDiplomacy->_nSatellite == declarer)
        _pDiplomacy->_nSatellite = 0;
    if (_pDiplomacy->_nDominion == declarer)
        _pDiplomacy->_nDominion = 0;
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
    const int capital = d != nullptr ? d->_nCapital : 0;
    if (self == CLocalPlayerSeam::GetCountry()) {
        char key[32];
        // Drawn from the war, not the shared generator: only this machine would draw.
        std::snprintf(key, sizeof key, "MESS_BADWORDS%d",
                      static_cast<int>(record->war.number % 4) + 1);
        gMessageHandler.ShowMessage(
            war->_bColonial ? kMessageDeclareColonialWar : kMessageDeclareWar, declarer,
            TextStrings.GetString(key), attackers.c_str(), capital);
        if (gpSound != nullptr)
            gpSound->Play(kDeclareWarSound);
    } else {
        const std::string both = attackers + "|" + defenders;
        gMessageHandler.ShowMessage(
            war->_bColonial ? kMessageDeclareColonialWarOther : kMessageDeclareWarOther, declarer,
            CCountryDB::IDToName(declarer), both.c_str(), capital);
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleJoinWar(CQZWarEvent* event)
{
    const auto* record = event->GetRecord();
    const CQZCountryID joiner = GetNumber();
    AddToAlliance(record->declaringAlliance, joiner, true);
    CQZWar* war = FindWar(record->war);
    auto* side =
        dynamic_cast<CQZAlliance*>(CQZDynamicObject::GetObjectFromID(record->declaringAlliance));
    if (war == nullptr || side == nullptr || (side != war->_pAttackers && side != war->_pDefenders))
        return kHandled;
    // A joiner of better rank leads the side.
    if (CQZCountry* leader = Live(side->GetLeader());
        leader != nullptr && leader != this && GetCurrentRank() < leader->GetCurrentRank()) {
        side->_Participants.Remove(joiner);
        side->_Participants.Insert(joiner);
    }
    CQZAlliance* enemies = side == war->_pAttackers ? war->_pDefenders : war->_pAttackers;
    CQZWarScoreDB& scores = side == war->_pAttackers ? war->_AttackerScore : war->_DefenderScore;
    scores._Scores[joiner].Clear();
    for (CQZWarScore& score : scores._Scores)
        score._nPoints[joiner] = 0;
    for (CQZCountryID enemy : enemies->_Participants) {
        CQZCountry* e = Live(enemy);
        if (e == nullptr)
            continue;
        e->SetAtWar(joiner);
        SetAtWar(enemy);
        if (e->_pDiplomacy->_nSatellite == joiner)
            e->_pDiplomacy->_nSatellite = 0;
        if (e->_pDiplomacy->_nDominion == joiner)
            e->_pDiplomacy->_nDominion = 0;
    }
    if (!war->_CalledCountries.Contains(joiner))
        war->_CalledCountries.Append(joiner);
    RefreshWindows();
    gGlobal.UpdateWars();
    return kHandled;
}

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
    for (CQZCountryID enemy : enemies->_Participants) {
        SetAtPeace(enemy);
        if (CQZCountry* e = Live(enemy))
            e->SetAtPeace(self);
    }
    if (side->GetNumOfParticipants() == 1) {
        gGlobal._Wars.Delete(war);
        CQZDipRelation::SetFlags();
    } else {
        side->_Participants.Remove(self);
    }
    return kHandled;
}
