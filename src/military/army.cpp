/*
 * Implements the army side of units: where an army is listed, how it boards and lands, how it digs
 * in, whether it is supplied, how fast it moves and where it may retreat. Being aboard a fleet,
 * marked by _pFleet, changes many answers: the fleet's list holds the army, its attrition value is
 * used, supply is assured and digging in stops. Supply feeds into movement speed, and the check
 * for room at sea feeds into the choice of a retreat province.
 */
#include "country/country.h"
#include "engine/game.h"
#include "military/country_relations.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <algorithm>

namespace {

bool IsSea(const CProvince& province)
{
    return province._nTopology == 5 || province._nTopology == 6;
}

} // namespace

CQZLandUnit::CQZLandUnit()
{
    _BuiltInLeader._nCategory = kGeneral;
}

CQZLandUnit::~CQZLandUnit()
{
    // An army aboard is removed from its fleet's list, any other from the list the base class
    // finds, so that no list keeps a pointer to the freed unit.
    if (CQZUnitList* list = GetProvinceUnitList())
        list->Remove(this);
}

CQZUnitList* CQZLandUnit::GetProvinceUnitList() const
{
    if (_pFleet != nullptr)
        return _pFleet->_pArmies.get();
    return CQZUnit::GetProvinceUnitList();
}

void CQZLandUnit::SetInProvince(int province, CQZNavalUnit* fleet)
{
    // With a fleet given, the army's own location tells boarding from landing. A location other
    // than 0 means it boards, and the province number is ignored; location 0 means it leaves the
    // fleet and is then placed in the province.
    if (fleet != nullptr && _nLocation != 0) {
        fleet->LoadArmy(*this);
        NotifyRouterMoved();
        return;
    }
    if (fleet != nullptr) {
        fleet->UnloadArmy(*this);
        CQZUnit::SetInProvince(province);
        return;
    }
    const CProvince* target = CProvince::GetProvince(province);
    // Without a fleet an army cannot enter the sea: the call does nothing and the army stays where
    // it was.
    if (target != nullptr && IsSea(*target))
        return;
    CQZUnit::SetInProvince(province);
}

bool CQZLandUnit::CanLoadTo(CProvince& province)
{
    const CProvince* here = GetProvince();
    const CQZCountry* owner =
        _nOwner > 0 && _nOwner < kCountryCount ? CQZCountry::_pCountry[_nOwner] : nullptr;
    if (here == nullptr || owner == nullptr || !IsSea(province) ||
        !here->IsAdjacent(province.GetNumber()))
        return false;
    const float room = province._Units.GetAvailableTPC(*owner);
    const float size = static_cast<float>(GetUnitSize());
    // There must be room for the army and also for the weight already being loaded there: with
    // size 3, loading weight 2 and room 4 the army fits alone, but 4 is less than 5 and the answer
    // is no.
    return room >= size &&
           room >= size + static_cast<float>(CQZUnitList::GetLoadingWeight(*owner, province));
}

int CQZLandUnit::GetUnitType() const
{
    int cavalry = 0;
    for (const CDivision* division : _Divisions)
        cavalry += division->_nType == DIV_CAVALRY ? 1 : 0;
    // A mix has no single type: one cavalry division among three gives DIV_NONE, as does an empty
    // army. Without any cavalry the answer is DIV_INFANTRY, whatever the other divisions are.
    if (_Divisions.IsEmpty() || (cavalry > 0 && cavalry < _Divisions.GetSize()))
        return DIV_NONE;
    return cavalry > 0 ? DIV_CAVALRY : DIV_INFANTRY;
}

float CQZLandUnit::GetAttritionValue(CProvince& province)
{
    if (GetUnitSize() == 0)
        return 0;
    // Uses the weight of the province's whole list, not this army's own: a weight of 250 gives
    // 2.5.
    return static_cast<float>(province._Units.GetWeight()) / 100.0f;
}

float CQZLandUnit::GetAttritionValue()
{
    if (_pFleet != nullptr)
        return _pFleet->GetAttritionValue();
    CProvince* province = GetProvince();
    return province != nullptr ? GetAttritionValue(*province) : 0;
}

void CQZLandUnit::DigIn()
{
    const CProvince* province = GetProvince();
    const CDate* today = CQZGame::GetCurrentDate();
    // An army with a path whose departure date is still ahead counts as standing and goes on
    // digging in. Without a current date, any path counts as moving.
    const bool moving = !_Path.IsEmpty() && (today == nullptr || !(_DepartureDate > *today));
    if (moving || _pFleet != nullptr || InCombat() ||
        (province != nullptr && province->_vOccupation > 0.00001f))
        return;
    float rate = 0;
    int engineers = 0;
    const float organisation = _pCommander != nullptr ? _pCommander->Mod(MOD_ORGANISATION)
                                                      : CQZLeader::NoTraitsMod(MOD_ORGANISATION);
    // Because the total is scaled at each step, the order of divisions matters. Rates 1.0 at
    // organisation 100 and then 0.5 at 50 give (1.0 + 0.5) * 0.5 = 0.75; the other way round they
    // give 0.25 + 1.0 = 1.25.
    ForEachDivision([&](const CDivision* division) {
        static const float kRates[] = {1.0f, 0.5f, 0.75f, 0.05f};
        rate += division->_nType >= 0 && division->_nType < 4 ? kRates[division->_nType] : 0.0f;
        // The running total is scaled, not the division's own rate alone.
        rate *= (division->_pUnit == this ? division->OrganisationWith(organisation)
                                          : division->GetOrganisation()) /
                100.0f;
        engineers += division->_nExtra == 8 ? 1 : 0;
    });
    const int divisions = _Divisions.GetSize();
    if (divisions > 0)
        rate /= static_cast<float>(divisions);
    const int32_t controller = GetController();
    const bool country = CountryByNumber(controller) != nullptr;
    float cap = 20.0f * static_cast<float>(country ? FortLevelOf(controller) : 1);
    // Integer division: two such divisions among 19 give 9 and earn the bonus, among 20 they give
    // 10 and do not.
    if (engineers > 0 && divisions / engineers <= 9)
        cap += 20.0f;
    // The cap also works downwards: if it drops to 40 while the army stands at 55, the value falls
    // to 40 at once.
    _vDigIn = std::min(cap, _vDigIn + rate);
}

bool CQZLandUnit::HasSupply() const
{
    if (_pFleet != nullptr)
        return true;
    const CProvince* province = GetProvince();
    const CQZCountry* owner = CountryByNumber(_nOwner);
    if (province == nullptr || owner == nullptr)
        return false;
    if (owner->IsProvinceSupplyForUs(*province))
        return true;
    // Neighbouring land helps only during combat; outside it the province itself must supply the
    // army.
    if (!InCombat())
        return false;
    // In battle the army still draws on its own land beside it, or an ally's home.
    for (int i = 0; i < province->_nNeighborCount; ++i) {
        const CProvince* next = CProvince::GetProvince(province->_pNeighbors[i].province);
        if (next == nullptr || next->_pOwnerArea == nullptr)
            continue;
        const CQZCountryID controller = next->GetController();
        if (controller == _nOwner)
            return true;
        const CQZCountry* ally = CountryByNumber(controller);
        if (ally != nullptr && ally->IsAllied(_nOwner) && next->_pOwnerArea == ally->GetHomeArea())
            return true;
    }
    return false;
}

float CQZLandUnit::GetMovementSpeed(CProvince&)
{
    CProvince* province = GetProvince();
    // Starts as an upper limit, and the slowest division brings it down. The province given as
    // argument is not used: bonuses come from the one the army is in.
    float speed = 200;
    bool disorganised = false;
    for (CDivision* division : _Divisions) {
        float pace = division->GetSpeed();
        if (province != nullptr) {
            pace += division->GetSpeedBonus(*province);
            if (division->_nType == 3 && province->GetOwner() != _nOwner)
                pace /= 2;
        }
        speed = std::min(speed, pace);
        disorganised = disorganised || division->GetOrganisation() < 1;
    }
    // A retreating army escapes both penalties. Otherwise one division below organisation 1 slows
    // the whole army: a pace of 12 becomes 6, without supply 2, and the final halving returns 1.
    if (!_bRetreating) {
        if (disorganised)
            speed *= 0.5f;
        if (!HasSupply())
            speed /= 3;
    }
    // The result never falls below 0.5, so an army cannot come to a standstill through penalties.
    return speed >= 1 ? speed * 0.5f : 0.5f;
}

bool CQZLandUnit::CanRetreatTo(int number)
{
    const CProvince* here = GetProvince();
    CProvince* province = CProvince::GetProvince(number);
    if (number == 0 || province == nullptr || here == nullptr || _nOwner == kRebels ||
        !here->IsAdjacent(number))
        return false;
    // A sea province is a way out only if the units there can take this army aboard.
    if (IsSea(*province) && !province->_Units.CanLoadArmy(*this))
        return false;
    if (!HaveAccess(*province))
        return false;
    const CQZCountryID owner = province->GetOwner();
    const CQZCountry* self = CountryByNumber(_nOwner);
    return (self != nullptr && self->HaveAccess(*province, false)) || owner == 0 ||
           province->GetController() == 0 || IsFriendCountry(_nOwner, owner) ||
           IsEnemyCountry(_nOwner, owner);
}

int CQZLandUnit::GetRetreatProvinceID()
{
    CProvince* here = GetProvince();
    // Only the host chooses; elsewhere the answer is 0, the same as when no neighbour qualifies.
    if (!CQZGame::IsHost() || _nOwner == kRebels || here == nullptr)
        return 0;
    const CProvince* previous = _nPrevProv != 0 ? CProvince::GetProvince(_nPrevProv) : nullptr;
    const CQZCountry* self = CountryByNumber(_nOwner);
    const CQZOwnerArea* homeArea = self != nullptr ? self->GetHomeArea() : nullptr;
    int best = 0;
    float bestScore = 0;
    for (int i = 0; i < here->_nNeighborTableSize; ++i) {
        const int number = here->_pNeighbors[i].province;
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        float score = 0;
        if (province->IsLand()) {
            CQZSafeLandPath path;
            if (!path.Find(this, *here, *province) || !HaveAccess(*province))
                continue;
            // An attacker falls back to where it came from or to a province bordering that one,
            // not past the defender.
            if (InCombat() && _bAttacker && previous != nullptr && number != _nPrevProv &&
                !previous->IsAdjacent(number))
                continue;
            const CQZCountryID controller = province->GetController();
            const bool exists = controller > 0 && controller < kCountryCount &&
                                CQZCountry::_pCountry[controller] != nullptr;
            if (!exists || IsEnemyCountry(controller, _nOwner))
                continue;
            const CQZOwnerArea* area = OwnerAreaOf(province);
            const int areaProvinces = area != nullptr ? area->GetNumberOfProvinces() : 0;
            // The bonuses are added before infrastructure multiplies them. An own province in an
            // area of 21 at infrastructure 0.5 scores (21 + 199 + 10) * 0.5 = 115; without supply
            // that becomes 11.5.
            score = static_cast<float>(areaProvinces + 199);
            if (province->GetOwner() == _nOwner)
                score += 10;
            if (number == _nPrevProv)
                score += 70;
            const float infrastructure = province->GetInfrastructure();
            score *= infrastructure;
            const bool home = area != nullptr && area == homeArea;
            // Poor land outside the home area loses its whole score and keeps only the
            // infrastructure figure, so it is chosen only when little else is left.
            if (!home && infrastructure < 0.33f)
                score = infrastructure;
            if (self == nullptr || !self->IsProvinceSupplyForUs(*province))
                score *= 0.1f;
            if (province->_vOccupation > 0.00001f)
                score *= 0.1f;
            // Drops the weakest choices: 0.2 from the line above survives, but with the supply
            // penalty it is 0.02 and goes.
            if (score <= 0.1f)
                continue;
        } else if (IsSea(*province) && CanLoadTo(*province)) {
            // A fixed middle value: boarding beats land without supply, such as the 11.5 above,
            // but loses to well supplied land.
            score = 50;
        } else {
            continue;
        }
        // Strictly greater, so on equal scores the neighbour that comes first in the table wins.
        if (score > bestScore) {
            bestScore = score;
            best = number;
        }
    }
    return best;
}
