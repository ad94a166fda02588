// What a country may do with its divisions.

#include "country/country.h"
#include "engine/edition.h"
#include "engine/global.h"
#include "military/country_relations.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "world/culture.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/province.h"

#include <algorithm>

namespace {

// Answers whether a country may train, attach, upgrade, reinforce, merge or deploy divisions, and
// fills two tables that set the divisions its soldiers could man beside those it already has, by
// culture. The tests are chains of early refusals, so a later check may rely on the null and range
// checks before it. Most only read, but both IsLegalDeployment overloads fill in a missing home or
// location on the object they are given, and that change stays even when the answer is no. The
// helpers here compare owner areas and look for enemy units.
bool InHomeArea(const CQZCountry& country, const CProvince* province)
{
    const CQZOwnerArea* home = country.GetHomeArea();
    return home != nullptr && OwnerAreaOf(province) == home;
}

// Compares the area pointers themselves, so two null results count as the same area, whereas
// InHomeArea refuses when the country has no home area.
bool SameOwnerArea(int a, int b)
{
    return OwnerAreaOf(CProvince::GetProvince(a)) == OwnerAreaOf(CProvince::GetProvince(b));
}

// A unit of a country that counts the country as its enemy stands in the province.
bool HostileUnitIn(const CProvince& province, CQZCountryID country)
{
    for (const CQZUnit* unit : province._Units) {
        // The owner number is checked before it indexes the country table; a unit with a number
        // outside it is passed over. The enmity is asked of the unit's owner, not of the country
        // being tested.
        const CQZCountry* owner = unit->_nOwner >= 0 && unit->_nOwner < kCountryCount
                                      ? CQZCountry::_pCountry[unit->_nOwner]
                                      : nullptr;
        if (owner != nullptr && owner->IsEnemy(country))
            return true;
    }
    return false;
}

float Sum(const CDivisionTemplate* a, const CDivisionTemplate* b, float CDivisionTemplate::*field)
{
    // A missing template adds zero, so callers can sum a base and an upgrade without testing
    // either for null.
    return (a != nullptr ? a->*field : 0.0f) + (b != nullptr ? b->*field : 0.0f);
}

} // namespace

bool CQZCountry::IsDivisionTypeAllowed(TARQDivisionType type) const
{
    // The range check must stay first, because the type indexes _bAllowedDivision at the end.
    if (type < 0 || type >= kDivisionTypes)
        return false;
    if (type == DIV_IRREGULAR && !_bPrimitive)
        return false;
    // A flag a file gives the base edition for a carrier is kept but never opens the type.
    if (!edition::kCarriers && CDivision::IsCarrier(type))
        return false;
    return _bAllowedDivision[type] != 0;
}

bool CQZCountry::HasModel(TARQDivisionType type, int model) const
{
    // The range checks guard the index into _DivisionModels, so an invalid type simply has no
    // models.
    return type >= 0 && type < kDivisionTypes && _DivisionModels[type].Contains(model);
}

bool CQZCountry::CanAttach(TARQDivisionExtra brigade, TARQDivisionType type)
{
    // Brigades 4 and 5 and division type 1 belong only to one another. Brigade 4 on type 1 passes,
    // while brigade 4 on type 0 and brigade 3 on type 1 are both refused here.
    if (brigade == 4 || brigade == 5 || type == 1)
        return type == 1 && (brigade == 4 || brigade == 5);
    // Refused before the naval range is tested, so these types take no brigade wherever that range
    // begins and ends.
    if (type == DIV_IRREGULAR || type == 22 || type == 23 || type == 24)
        return false;
    // Brigades 4 and 5 may lie inside this range but were already turned away above.
    if (type == 0 || type == 2)
        return brigade >= 0 && brigade <= EXTRA_LAST_LAND;
    if (type >= DIV_FIRST_NAVAL && type <= DIV_LAST)
        return brigade >= 11 && brigade <= EXTRA_LAST;
    return false;
}

bool CQZCountry::CanUpgrade(const CDivision* division) const
{
    // An upgrade is allowed when a land division has an older model than the latest, or when the
    // templates now promise a higher value than the division carries in one of the compared
    // fields.
    if (division == nullptr || division->GetCountry() != this)
        return false;
    const CQZUnit* unit = division->_pUnit;
    // A division outside any unit skips the location rules. One inside a unit must be under this
    // country's control in its home area, and a naval one must also be in a province with a port.
    if (unit != nullptr) {
        if (unit->GetController() != GetNumber())
            return false;
        const CProvince* here = unit->GetProvince();
        if (!InHomeArea(*this, here))
            return false;
        if (division->IsNaval() && (here == nullptr || !here->HasPort()))
            return false;
    }
    const TARQDivisionType type = division->_nType;
    // An outdated land model settles the answer, so the values are compared only for naval
    // divisions and for land divisions already at the latest model.
    if (division->IsLand() && division->_nModel < GetLatestDivisionModel(type))
        return true;
    const CDivisionTemplate* model = FindTemplate(type, division->_nModel);
    const CDivisionTemplate* upgrade = FindUpgradeTemplate(type);
    const bool brigade = division->_nExtra != EXTRA_NONE;
    const CDivisionTemplate* extra =
        brigade ? gGlobal.FindBrigadeTemplate(division->_nExtra) : nullptr;
    const CDivisionTemplate* extraUpgrade = brigade ? FindUpgradeExtra(division->_nExtra) : nullptr;
    // Adds the model and its upgrade, and on request the brigade and its upgrade. With 30 from the
    // model, 5 from the upgrade and 2 from the brigade the sum is 37, so a division holding 35 can
    // still gain.
    auto value = [&](float CDivisionTemplate::*field, bool withBrigade) {
        float sum = Sum(model, upgrade, field);
        if (withBrigade)
            sum += Sum(extra, extraUpgrade, field);
        return sum;
    };
    // The comparisons are strict, so a division that already equals the sums does not qualify.
    // Defense is compared without the brigade's share.
    if (value(&CDivisionTemplate::_vOrganisation, true) > division->_vOrganisation ||
        value(&CDivisionTemplate::_vMaxSpeed, true) > division->_vMaxSpeed ||
        value(&CDivisionTemplate::_vSupplyConsumption, true) > division->_vSupplyConsumption ||
        value(&CDivisionTemplate::_vDefense, false) > division->_vDefense)
        return true;
    if (const auto* ship = dynamic_cast<const CNavalDivision*>(division)) {
        auto naval = [&](float CNavalDivisionTemplate::*field) {
            // A template that is null or not naval casts to null and counts as zero. The naval
            // fields leave the brigade out altogether.
            const auto* a = dynamic_cast<const CNavalDivisionTemplate*>(model);
            const auto* b = dynamic_cast<const CNavalDivisionTemplate*>(upgrade);
            return (a != nullptr ? a->*field : 0.0f) + (b != nullptr ? b->*field : 0.0f);
        };
        return naval(&CNavalDivisionTemplate::_vGunAttack) > ship->_vGunAttack ||
               naval(&CNavalDivisionTemplate::_vTorpedoAttack) > ship->_vTorpedoAttack ||
               naval(&CNavalDivisionTemplate::_vShoreBombardment) > ship->_vShoreBombardment ||
               naval(&CNavalDivisionTemplate::_vDetection) > ship->_vDetection ||
               naval(&CNavalDivisionTemplate::_vRange) > ship->_vRange ||
               naval(&CNavalDivisionTemplate::_vVisibility) > ship->_vVisibility ||
               naval(&CNavalDivisionTemplate::_vTransportCapability) > ship->_vTransportCapability;
    }
    if (const auto* land = dynamic_cast<const CLandDivision*>(division)) {
        // Land values start from the best template of the type rather than from the division's own
        // model, then add the upgrade, the brigade and the brigade's upgrade.
        const auto* best = dynamic_cast<const CLandDivisionTemplate*>(FindBestTemplate(type));
        const auto* b = dynamic_cast<const CLandDivisionTemplate*>(upgrade);
        const auto* c = dynamic_cast<const CLandDivisionTemplate*>(extra);
        const auto* d = dynamic_cast<const CLandDivisionTemplate*>(extraUpgrade);
        auto landValue = [&](float CLandDivisionTemplate::*field) {
            float sum = 0;
            for (const CLandDivisionTemplate* t : {best, b, c, d})
                sum += t != nullptr ? t->*field : 0.0f;
            return sum;
        };
        return landValue(&CLandDivisionTemplate::_vShockAttack) > land->_vShockAttack ||
               landValue(&CLandDivisionTemplate::_vFireAttack) > land->_vFireAttack ||
               landValue(&CLandDivisionTemplate::_vTransportWeight) > land->_vTransportWeight;
    }
    return false;
}

bool CQZCountry::CanReinforce(const CDivision* division) const
{
    if (division == nullptr || division->_pUnit == nullptr)
        return false;
    const CQZUnit* unit = division->_pUnit;
    // A division at full strength, the usual case, is told apart before the supply is asked.
    if (!(division->_vStrength < division->GetMaxStrength()) || _vManpower < 1.0f)
        return false;
    // Men reach a unit only while it has supply and is neither fighting nor retreating.
    if (!unit->HasSupply() || unit->InCombat() || unit->_bRetreating)
        return false;
    // The division's country, the unit's owner and the unit's controller must all be this country;
    // a unit lent to another controller is refused.
    if (division->GetCountry() != this || unit->_nOwner != GetNumber() ||
        unit->GetController() != GetNumber() || division->_bPartisan)
        return false;
    const CProvince* here = unit->GetProvince();
    // Ships need a known land province, so one at sea is refused. A land division whose unit has
    // no province passes both this test and the occupation test below.
    if (division->IsNaval() && (here == nullptr || !here->IsLand()))
        return false;
    return here == nullptr || here->_vOccupation <= 0;
}

bool CQZCountry::CanMerge(const CQZSelectedUnitList* selection) const
{
    // Merging needs at least two units, all in one province and out of combat, before the units
    // are looked at singly.
    if (selection == nullptr || selection->GetSize() < 2 || selection->InCombat() ||
        !selection->InSameProvince())
        return false;
    for (const CQZUnit* unit : *selection) {
        // A unit with a path still set is on the move and blocks the whole merge.
        if (unit->_nOwner != GetNumber() || unit->GetController() != GetNumber() ||
            !unit->_Path.IsEmpty())
            return false;
        // Neither an army aboard a fleet nor a fleet with troops on it may merge.
        if (const auto* army = dynamic_cast<const CQZLandUnit*>(unit); army && army->_pFleet)
            return false;
        if (const auto* fleet = dynamic_cast<const CQZNavalUnit*>(unit);
            fleet && fleet->HasTroopsOn())
            return false;
    }
    return true;
}

bool CQZCountry::IsLegalDeployment(CDevelopment* development, int province)
{
    if (development == nullptr)
        return false;
    const CProvince* where = CProvince::GetProvince(province < 0 ? 0 : province);
    if (where == nullptr || where->GetOwner() != GetNumber())
        return false;
    if (development->IsNavy() && !where->HasPort())
        return false;
    // An occupied province is refused unless the development is already placed there. This runs
    // before the default location is filled in, so a location of 0 is compared as it stands.
    if (where->GetController() != where->GetOwner() && development->_nLocation != province)
        return false;
    if (where->_pState == nullptr)
        return false;
    // Location 0 means not chosen yet. It has to be filled before the area test below, which
    // compares it with the target.
    if (development->_nLocation == 0)
        development->_nLocation = development->IsNavy() ? GetGoodHomePort() : _nCapital;
    if (HostileUnitIn(*where, GetNumber()))
        return false;
    // Only qualities 0 to 3 are tied to the owner area of their location; other values may go
    // further afield.
    if (development->_nQuality >= 0 && development->_nQuality <= 3 &&
        !SameOwnerArea(development->_nLocation, province))
        return false;
    return true;
}

bool CQZCountry::IsLegalDeployment(CDivision* division, int province)
{
    CProvince* where = CProvince::GetProvince(province);
    if (division == nullptr || where == nullptr)
        return false;
    // A controller number outside the country table gives null, and the enemy test below then does
    // not apply.
    const CQZCountry* controller =
        where->GetController() >= 0 && where->GetController() < kCountryCount
            ? CQZCountry::_pCountry[where->GetController()]
            : nullptr;
    const bool naval = division->IsNaval();
    if ((controller != nullptr && controller->IsEnemy(GetNumber())) || !where->IsLand() ||
        !HaveAccess(*where, naval))
        return false;
    if (HostileUnitIn(*where, GetNumber()))
        return false;
    // A division without a home gets the capital, which the area test and the port rule below both
    // read.
    if (division->_nHome == 0)
        division->_nHome = _nCapital;
    if (division->_nQuality >= 0 && division->_nQuality <= 3 &&
        !SameOwnerArea(division->_nHome, province))
        return false;
    // Losing access to the home province does not refuse the deployment; it only clears the
    // division's stored location.
    if (CProvince* home = CProvince::GetProvince(division->_nHome);
        home != nullptr && !HaveAccess(*home, naval))
        division->_nLocation = 0;
    if (naval) {
        const CProvince* home = CProvince::GetProvince(division->_nHome);
        // A naval division whose home has a port may deploy only there. With home 120 holding a
        // port, province 95 is refused; if 120 had none, 95 would pass provided it has a port.
        if (division->_nHome != 0 && division->_nHome != province && home != nullptr &&
            home->_pPort != nullptr)
            return false;
        if (!where->HasPort())
            return false;
    }
    return true;
}

void CQZCountry::BuildAvailableDivisionInfo(float* table) const
{
    std::fill(table, table + kCultureCount, 0.0f);
    const CDivisionTemplate* infantry = FindTemplate(DIV_INFANTRY, 0);
    // A template that needs no men counts as none: the share would divide by zero.
    float per = 0.1f;
    // The divisor is a hundredth of the infantry template's manpower. A cost of 10 gives 0.1, the
    // same as the fallback, and a soldier pop of size 5 then adds 50 to its culture. Fractions are
    // kept.
    if (infantry != nullptr && infantry->_Cost._vManpower != 0)
        per = 0.01f * infantry->_Cost._vManpower;
    for (const int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            // The culture is checked before it indexes the table, which must have room for
            // kCultureCount entries.
            if (pop->_nWorkforce == WF_SOLDIERS && pop->_nCulture >= 0 &&
                pop->_nCulture < kCultureCount)
                table[pop->_nCulture] += pop->_vSize / per;
        }
    }
}

void CQZCountry::BuildCurrentDivisionInfo(int* table) const
{
    std::fill(table, table + kCultureCount, 0);
    // A division or development with a culture outside the table is left uncounted.
    auto count = [&](int culture) {
        if (culture >= 0 && culture < kCultureCount)
            ++table[culture];
    };
    // Three sources add up: divisions in land units, land divisions the country holds directly,
    // and army developments still under way. Units are judged as a whole, the other two entry by
    // entry.
    for (const CQZUnit* unit : _UnitList) {
        if (!unit->isLandUnit())
            continue;
        for (const CDivision* division : unit->_Divisions)
            count(division->_nCulture);
    }
    for (const auto& division : _Divisions) {
        if (division->IsLand())
            count(division->_nCulture);
    }
    for (const auto& development : _Developments) {
        if (development->IsArmy())
            count(development->_nCulture);
    }
}
