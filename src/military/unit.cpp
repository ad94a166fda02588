/*
 * Decides where a unit may go, whom it fights, what it costs and how strong it is, and carries it
 * through changes of owner and battle. A lent unit acts for two countries, so many checks ask
 * first for its owner and then for the country GetController returns. Orders pass through
 * CanMoveTo, which leans on IsFriendly and HaveAccess or, in battle, on the retreat rules;
 * CanMoveToForSure adds the path search. Changes of owner, battle or agent call MarkChanged, so
 * that readers holding kept values notice.
 */
#include "military/unit.h"

#include "ai/ai_agent.h"
#include "ai/ai_router.h"
#include "country/country.h"
#include "engine/game.h"
#include "engine/player_session.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/leader_server.h"
#include "military/path.h"
#include "world/province.h"
#include "world/state.h"

#include <cmath>

namespace {

// A canal and the land province that guards it.
struct Canal {
    int canal;
    int guard;
};
// A province listed here is settled by the canal rule alone: HaveAccess returns from the loop as
// soon as the number matches.
constexpr Canal kCanals[] = {{1002, 1322}, {1723, 1735}};

} // namespace

namespace {

bool Exists(int32_t country)
{
    return CountryByNumber(country) != nullptr;
}

// The war flag of the relation, fought in a colony or by or against a primitive country.
bool ColonialWar(const CProvince& province, int32_t country, int32_t other)
{
    const bool colony = province._pState != nullptr && province._pState->_bColony;
    return (colony || IsPrimitiveCountry(other) || IsPrimitiveCountry(country)) &&
           IsEnemyCountry(country, other);
}

} // namespace

bool CQZUnit::IsFriendly(const CProvince& province) const
{
    // Enemy units outweigh ownership: even the owner's own land is not friendly while they stand
    // in it.
    if (!province.IsLand() || province._Units.IsEnemy(this))
        return false;
    const int32_t controller = province.GetController();
    const int32_t owner = province.GetOwner();
    const int32_t lender = GetController();
    if (controller == _nOwner || controller == lender || owner == 0 ||
        IsFriendCountry(_nOwner, owner))
        return true;
    if (controller == 0)
        return false;
    // Land held by an opponent in a full war also passes, which lets an army walk into enemy
    // ground that nobody defends.
    if (IsAtFullWar(_nOwner, controller))
        return true;
    // Without a state the colonial rule is skipped here, even when a primitive country is
    // involved; HaveAccess asks it without that condition.
    if (province._pState != nullptr && ColonialWar(province, _nOwner, controller))
        return true;
    if (IsAtFullWar(lender, controller))
        return true;
    return province._pState != nullptr && ColonialWar(province, lender, controller);
}

bool CQZUnit::HaveAccess(CProvince& province)
{
    for (const Canal& canal : kCanals) {
        if (province.GetNumber() != canal.canal)
            continue;
        const CProvince* guard = CProvince::GetProvince(canal.guard);
        // A guard province that cannot be found does not close the canal, but a cleared canal flag
        // does. Only the owner's wars count here, not the lender's.
        return province._bCanal &&
               (guard == nullptr || !IsEnemyCountry(guard->GetController(), _nOwner));
    }
    // Every fleet is answered inside this branch, so the tests after it concern only units that
    // are not fleets, on land that is not friendly.
    if (IsFriendly(province) || isNavalUnit()) {
        if (!isNavalUnit() || !province._pPort)
            return true;
        // A port nobody controls is judged by its claimant. If that number has no country either,
        // the port stays closed.
        const int32_t port =
            province.GetController() != 0 ? province.GetController() : province.GetClaimant();
        return Exists(port) && (port == _nOwner || IsAlliedCountry(_nOwner, port) ||
                                IsFriendCountry(_nOwner, port) || HasAccessWith(_nOwner, port) ||
                                HasAccessWith(_nOwner, port, true));
    }
    // From here each test can only grant entry; a refusal comes at the very end, when none of them
    // has matched.
    const int32_t owner = province.GetOwner();
    const int32_t controller = province.GetController();
    const int32_t lender = GetController();
    if (owner == 0)
        return true;
    if (CQZCountry* country = CountryByNumber(owner)) {
        if (country->GetRelation(_nOwner)._bAllied || country->GetRelation(lender)._bAllied)
            return true;
    }
    if (IsAtFullWar(_nOwner, owner) || ColonialWar(province, _nOwner, owner))
        return true;
    if (controller == 0 || IsAtFullWar(_nOwner, controller) ||
        ColonialWar(province, _nOwner, controller))
        return true;
    if (HasAccessWith(_nOwner, controller) || HasAccessWith(_nOwner, owner) ||
        HasAccessWith(lender, controller) || HasAccessWith(lender, owner))
        return true;
    if (const CQZCountry* country = CountryByNumber(_nOwner);
        country != nullptr && country->IsAllied(controller))
        return true;
    if (controller == _nOwner || owner == _nOwner)
        return true;
    // A unit already standing on this owner's land may go on through it, even when no treaty or
    // war opens the province.
    const CProvince* here = GetProvince();
    return here != nullptr && here->GetOwner() == owner;
}

bool CQZUnit::CanMoveTo(int number)
{
    CProvince* province = CProvince::GetProvince(number);
    if (province == nullptr || number == 0)
        return false;
    // In battle the retreat rules replace the ordinary ones entirely, and a unit that is neither
    // army nor fleet may not leave.
    if (InCombat()) {
        if (auto* army = dynamic_cast<CQZLandUnit*>(this))
            return army->CanRetreatTo(number);
        if (auto* fleet = dynamic_cast<CQZNavalUnit*>(this))
            return fleet->CanRetreatTo(number);
        return false;
    }
    const bool sea = province->_nTopology == 5 || province->_nTopology == 6;
    if (isNavalUnit()) {
        if (sea)
            return true;
        // An owned or claimed port on the coast is accepted before HaveAccess is asked, so its
        // controller does not matter here.
        if (province->_bCoastal && province->HasPort() &&
            (province->GetOwner() == _nOwner || province->GetClaimant() == _nOwner))
            return true;
        return HaveAccess(*province);
    }
    if (sea)
        return false;
    // An army aboard is judged by its fleet, before the controller test below could refuse an
    // uncontrolled province.
    if (auto* army = dynamic_cast<CQZLandUnit*>(this); army != nullptr && army->_pFleet != nullptr)
        return army->_pFleet->CanUnload(*province);
    const int32_t controller = province->GetController();
    if (controller == 0)
        return false;
    // The enemy test is not redundant: a province with enemy units in it fails IsFriendly, yet an
    // army must be able to attack it.
    return IsFriendly(*province) || IsEnemyCountry(_nOwner, controller) ||
           IsFriendCountry(_nOwner, controller);
}

bool CQZUnit::CanMoveToForSure(int number)
{
    CProvince* here = GetProvince();
    CProvince* goal = CProvince::GetProvince(number);
    // The cheap tests come first, so a path is searched only for a goal that is allowed and for a
    // unit with divisions.
    if (!CanMoveTo(number) || _Divisions.IsEmpty() || here == nullptr || goal == nullptr)
        return false;
    if (isNavalUnit()) {
        CQZNavalPath path;
        return path.Find(this, *here, *goal);
    }
    CQZLandPath path;
    return path.Find(this, *here, *goal);
}

bool CQZUnit::CanMove() const
{
    if (_bRetreating || InCombat() || _Divisions.IsEmpty())
        return false;
    // Mean morale below 1 holds an army in place, while a fleet may sail whatever its morale.
    return !isLandUnit() || GetAverageElan() >= 1;
}

int CQZNavalUnit::GetTransportUnitSize() const
{
    int count = 0;
    for (CDivision* division : _Divisions)
        count += division->_nType == 23 || division->_nType == 24 ? 1 : 0;
    return count;
}

int32_t CQZUnit::GetController() const
{
    // 195 records no controller, though a country of that number exists.
    const bool exists = _nController != kNoController && _nController > 0 &&
                        _nController < kCountryCount && CQZCountry::_pCountry[_nController];
    // A lender that has ceased to exist is passed over here, though the number stays recorded
    // until SetCountry clears it. The range is tested before the array is read.
    return exists ? _nController : _nOwner;
}

// Compares up to four pairs: owner with owner, owner with the other's lender, and then the same
// two for this unit's lender. Pairs that would only repeat an owner are skipped when a unit is not
// lent.
bool CQZUnit::IsEnemy(const CQZUnit* other) const
{
    if (other == nullptr)
        return false;
    if (IsEnemyCountry(_nOwner, other->_nOwner))
        return true;
    const int32_t otherController = other->GetController();
    const bool otherLent = otherController != other->_nOwner;
    if (otherLent && IsEnemyCountry(otherController, _nOwner))
        return true;
    const int32_t controller = GetController();
    if (controller == _nOwner)
        return false;
    return IsEnemyCountry(controller, other->_nOwner) ||
           (otherLent && IsEnemyCountry(otherController, controller));
}

bool CQZUnit::ShowFor(int32_t country) const
{
    if (!isNavalUnit() || _bRetreating || InCombat() || gSessionCheats._bNoFOW)
        return true;
    return !IsEnemyCountry(country, _nOwner);
}

float CQZUnit::GetTotalStrength() const
{
    float strength = 0;
    for (CDivision* division : _Divisions)
        strength += division->_vStrength;
    return strength;
}

// Asked of each resting unit every day: no kind of division is a rocket, so the answer needs no
// division read.
bool CQZUnit::IsPureRocket() const
{
    // Without this test the loop would find nothing to object to and an empty unit would count as
    // all rockets.
    if (_Divisions.IsEmpty())
        return false;
    for (const CDivision* division : _Divisions)
        if (!division->IsRocket())
            return false;
    return true;
}

bool CQZUnit::IsSteam() const
{
    for (const CDivision* division : _Divisions) {
        const int type = division->_nType;
        // Type 24 is a transport for GetTransportUnitSize but not steam here, so a fleet of type
        // 24 alone answers false.
        if ((type >= 4 && type <= 18) || (type >= 21 && type <= 23))
            return true;
    }
    return false;
}

bool CQZUnit::IsHorse() const
{
    if (_Divisions.IsEmpty())
        return false;
    for (const CDivision* division : _Divisions)
        if (division->_nType != 1 && division->_nType != 2)
            return false;
    return true;
}

int CQZUnit::GetUnitType() const
{
    return DIV_NONE;
}

float CQZUnit::GetAverageElan() const
{
    if (_Divisions.IsEmpty())
        return 0;
    float elan = 0;
    for (CDivision* division : _Divisions)
        elan += division->_vElan;
    // Each division weighs the same whatever its strength: morale of 40 and 80 gives 60.
    return elan / static_cast<float>(_Divisions.GetSize());
}

void CQZUnit::SetCountry(CQZCountry* country)
{
    if (_nController != kNoController && !Exists(_nController))
        _nController = kNoController;
    // The owner is set before the built-in leader is named, because the name is drawn with the
    // owner's number. A null country leaves the unit with owner 0.
    _nOwner = country != nullptr ? country->GetNumber() : 0;
    MarkChanged();
    _BuiltInLeader.SetCountry(country);
    _BuiltInLeader.SetName(
        CQZLeaderServer::GetRandomLeaderName(_nOwner, static_cast<int>(GetID().number)));
    _BuiltInLeader._nCategory = isNavalUnit() ? kAdmiral : kGeneral;
    if (_pCommander != nullptr)
        _pCommander->SetCountry(country);
    RefreshStatusBar();
    ShowRegularFlag();
    for (CDivision* division : _Divisions)
        division->SetCountry(country);
}

void CQZLandUnit::SetCountry(CQZCountry* country)
{
    if (country != nullptr) {
        _nNationality = country->GetUnitNationality();
        _nPaletteCountry = country->GetNumber();
    }
    // The sprite is chosen before the base class changes the owner, so it must not rely on the new
    // _nOwner; fleets do these steps in the opposite order.
    SetCorrectSprite();
    CQZUnit::SetCountry(country);
}

void CQZNavalUnit::SetCountry(CQZCountry* country)
{
    CQZUnit::SetCountry(country);
    if (country != nullptr)
        _nNationality = country->GetUnitNationality();
    SetCorrectSprite();
}

namespace {

// Turns monthly cost into a day's: divisions costing 60 together at a share of 0.5 come to 1.
float Upkeep(const CList<CDivision*>& divisions, float share)
{
    float cost = 0;
    for (const CDivision* division : divisions)
        cost += division->GetMaintenanceCost();
    return cost * (share / 30.0f);
}

} // namespace

float CQZUnit::GetMaintenanceCostAt(float share) const
{
    return Upkeep(_Divisions, share);
}

float CQZLandUnit::GetMaintenanceCost() const
{
    const CQZCountry* owner = CountryByNumber(_nOwner);
    return Upkeep(_Divisions, owner != nullptr ? owner->_vLandMaintenance : 0.0f);
}

float CQZNavalUnit::GetMaintenanceCost() const
{
    const CQZCountry* owner = CountryByNumber(_nOwner);
    return Upkeep(_Divisions, owner != nullptr ? owner->_vNavalMaintenance : 0.0f);
}

void CQZUnit::CombatStarted(const DynamicID& combat, bool attacker)
{
    // Read before _pBattle is set below, since InCombat looks at that pointer.
    const bool wasFighting = InCombat();
    _bRetreating = false;
    _bPatrol = false;
    // (The battle objects come with the battles: the identity stands for the battle.)
    _CombatID = combat;
    // The pointer leads to the unit's own member and serves only as a mark that it is fighting; it
    // must not be deleted or read as a battle object.
    _pBattle = &_CombatID;
    MarkChanged();
    _bAttacker = attacker;
    // A unit drawn into a second battle keeps the step remembered from the first. Its path is gone
    // by then, and storing again would overwrite that step with 0.
    if (!wasFighting) {
        if (!_Path.IsEmpty()) {
            _nResumeProv = GetNextProv();
            const CDate* today = CQZGame::GetCurrentDate();
            // Departing on day 100 and stopped on day 103 gives 3 days marched; a departure today
            // or later gives 0. This must run before CancelAllMovement drops the path.
            _nResumeDays = today != nullptr && *today > _DepartureDate
                               ? today->GetDayNumber() - _DepartureDate.GetDayNumber()
                               : 0;
        } else {
            _nResumeProv = 0;
        }
    }
    CancelAllMovement();
    SetStack(attacker ? kStackAttacker : kStackDefender);
    _nAction = 2;
    _nDirection = attacker ? 1 : 5;
    // (The province's local-combat marker comes with the main screen.)
    if (isLandUnit())
        CAIRouter::NotifyArmyInCombat(static_cast<CQZLandUnit&>(*this));
    else if (isNavalUnit())
        CAIRouter::NotifyFleetInCombat(static_cast<CQZNavalUnit&>(*this));
}

void CQZUnit::CombatEnded(const DynamicID& combat)
{
    // News of another battle leaves the current one running, though the picture is still
    // refreshed. The answer is kept because _pBattle is cleared before the router is told.
    const bool ended = InCombat() && _CombatID == combat;
    if (ended) {
        _pBattle = nullptr;
        MarkChanged();
        _CombatID = DynamicID();
        _bAttacker = false;
    }
    // CombatStarted cancels the path, so one found when the battle ends was given during it, and
    // the unit shows as marching.
    if (!_Path.IsEmpty()) {
        SetMovementSprite();
        SetStack(kStackMoving);
    } else {
        _nAction = 0;
        _nDirection = 10;
        SetStack(kStackStanding);
    }
    RefreshStatusBar();
    if (ended) {
        if (isLandUnit())
            CAIRouter::NotifyArmyFinishedCombat(static_cast<CQZLandUnit&>(*this));
        else if (isNavalUnit())
            CAIRouter::NotifyFleetFinishedCombat(static_cast<CQZNavalUnit&>(*this));
    }
}

void CQZUnit::NotifyRouterMoved()
{
    // The casts hold only while isLandUnit and isNavalUnit answer true for these classes and those
    // derived from them.
    if (isLandUnit())
        CAIRouter::NotifyArmyMoved(static_cast<CQZLandUnit&>(*this));
    else if (isNavalUnit())
        CAIRouter::NotifyFleetMoved(static_cast<CQZNavalUnit&>(*this));
}

void CQZUnit::NotifyRouterStopped()
{
    if (isLandUnit())
        CAIRouter::NotifyArmyStopped(static_cast<CQZLandUnit&>(*this));
    else if (isNavalUnit())
        CAIRouter::NotifyFleetStopped(static_cast<CQZNavalUnit&>(*this));
}

float CQZUnit::GetStrengthFactor() const
{
    if (_Divisions.IsEmpty())
        return 0;
    float elan = 0;
    float strength = 0;
    for (const CDivision* division : _Divisions) {
        elan += division->_vElan;
        // Only strength is cut for type 3, not its part in the mean morale. Morale 50 and 70 with
        // strengths 10 and 9, the second of type 3, gives 60 * 13 * 0.01 = 7.8.
        strength += division->_nType == 3 ? division->_vStrength / 3 : division->_vStrength;
    }
    return elan / static_cast<float>(_Divisions.GetSize()) * strength * 0.01f;
}

float CQZUnit::CalcPathAttrition()
{
    float total = 0;
    for (const int step : _Path) {
        if (CProvince* province = CProvince::GetProvince(step))
            total = std::trunc(total + GetAttritionValue(*province));
    }
    return total;
}

CAIAgent* CQZUnit::GetAgent() const
{
    return CAIAgent::GetAgent(_AgentID);
}

void CQZUnit::SetAgent(CAIAgent* agent)
{
    // Only the identity is stored, not the pointer, so GetAgent looks the agent up at each call.
    _AgentID = agent != nullptr ? agent->GetID() : NOID;
    MarkChanged();
}
