#include "military/unit.h"

#include "country/country.h"
#include "mapscreen/cheats_seam.h"
#include "military/country_relations_seam.h"
#include "military/division.h"
#include "military/path.h"
#include "world/province.h"

namespace {

// A canal and the land province that guards it.
struct Canal {
    int canal;
    int guard;
};
constexpr Canal kCanals[] = {{1002, 1322}, {1723, 1735}};

} // namespace

namespace {

bool Exists(int32_t country)
{
    return country > 0 && country < kCountryCount && CQZCountry::_pCountry[country] != nullptr;
}

bool IsPrimitive(int32_t country)
{
    return Exists(country) && CQZCountry::_pCountry[country]->_bPrimitive;
}

} // namespace

// (Alliances, military and naval access, full wars and colonial states come with the relation
// flags and the states: until then no country is allied or grants access, a full war is a war,
// and no province lies in a colony.)
bool CQZUnit::IsFriendly(const CProvince& province) const
{
    if (!province.IsLand() || province._Units.IsEnemy(this))
        return false;
    const int32_t controller = province.GetController();
    const int32_t owner = province.GetOwner();
    if (controller == _nOwner || controller == GetController() || owner == 0 ||
        IsFriendCountry(_nOwner, owner))
        return true;
    if (controller == 0)
        return false;
    return IsEnemyCountry(_nOwner, controller) || IsEnemyCountry(GetController(), controller);
}

bool CQZUnit::HaveAccess(CProvince& province)
{
    for (const Canal& canal : kCanals) {
        if (province.GetNumber() != canal.canal)
            continue;
        const CProvince* guard = CProvince::GetProvince(canal.guard);
        return province._bCanal &&
               (guard == nullptr || !IsEnemyCountry(guard->GetController(), _nOwner));
    }
    if (IsFriendly(province) || isNavalUnit()) {
        if (!isNavalUnit() || !province._pPort)
            return true;
        const int32_t port =
            province.GetController() != 0 ? province.GetController() : province._nClaimant;
        return Exists(port) && (port == _nOwner || IsFriendCountry(_nOwner, port));
    }
    const int32_t owner = province.GetOwner();
    const int32_t controller = province.GetController();
    if (owner == 0 || IsEnemyCountry(_nOwner, owner))
        return true;
    if ((IsPrimitive(owner) || IsPrimitive(_nOwner)) && IsEnemyCountry(_nOwner, owner))
        return true;
    if (controller == 0 || IsEnemyCountry(_nOwner, controller))
        return true;
    if ((IsPrimitive(controller) || IsPrimitive(_nOwner)) && IsEnemyCountry(_nOwner, controller))
        return true;
    if (controller == _nOwner || owner == _nOwner)
        return true;
    const CProvince* here = GetProvince();
    return here != nullptr && here->GetOwner() == owner;
}

bool CQZUnit::CanMoveTo(int number)
{
    CProvince* province = CProvince::GetProvince(number);
    if (province == nullptr || number == 0)
        return false;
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
        if (province->_bCoastal && province->HasPort() &&
            (province->GetOwner() == _nOwner || province->_nClaimant == _nOwner))
            return true;
        return HaveAccess(*province);
    }
    if (sea)
        return false;
    if (auto* army = dynamic_cast<CQZLandUnit*>(this); army != nullptr && army->_pFleet != nullptr)
        return army->_pFleet->CanUnload(*province);
    const int32_t controller = province->GetController();
    if (controller == 0)
        return false;
    return IsFriendly(*province) || IsEnemyCountry(_nOwner, controller) ||
           IsFriendCountry(_nOwner, controller);
}

bool CQZUnit::CanMoveToForSure(int number)
{
    CProvince* here = GetProvince();
    CProvince* goal = CProvince::GetProvince(number);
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
    return exists ? _nController : _nOwner;
}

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
    if (!isNavalUnit() || _bRetreating || InCombat() || CQZCheats::_isNoFOW)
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

float CQZUnit::GetAverageElan() const
{
    if (_Divisions.IsEmpty())
        return 0;
    float elan = 0;
    for (CDivision* division : _Divisions)
        elan += division->_vElan;
    return elan / static_cast<float>(_Divisions.GetSize());
}
