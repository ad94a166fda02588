/*
 * Answers what a country must pay to build in a province and whether it may start, extend or claim
 * a colony. The railroad and naval base queries funnel into one cost method and one start check,
 * so each project kind follows the same path. The colony questions are separate tests of life
 * rating, range, number of open areas and prestige; the last three pass at once when the country
 * already claims part of the area. A final test weighs the claim buildings standing in an area.
 * Results leave through return values and reference arguments, and no country or province is
 * changed.
 */
#include "country/country.h"

#include "engine/global.h"
#include "military/war.h"
#include "world/area.h"
#include "world/port.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"

namespace {

// Zero and numbers outside the province table give null, so callers can feed in raw neighbour or
// area entries and need to test only the pointer.
const CProvince* ProvinceNumbered(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

float PrestigeOf(int32_t number)
{
    const CQZCountry* country =
        number > 0 && number < kCountryCount ? CQZCountry::_pCountry[number] : nullptr;
    return country != nullptr ? country->_vPrestige : 0.0f;
}

bool StoppedOn(int32_t country, int continent)
{
    // The treaty list holds objects of several kinds, so the cast picks out treaties and the null
    // test skips the rest.
    for (const CQZObj* object : gGlobal._Treaties) {
        const auto* treaty = dynamic_cast<const CQZTreaty*>(object);
        if (treaty != nullptr && treaty->_nType == kTreatyColonyStop &&
            treaty->_nSecond == country && treaty->_nContinent == continent)
            return true;
    }
    return false;
}

bool AreaClaimedBy(int area, int32_t country)
{
    if (area < 0 || area >= kAreaCount)
        return false;
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* province = ProvinceNumbered(number);
        if (province != nullptr && province->GetClaimant() == country)
            return true;
    }
    return false;
}

int HarbourLevel(const CProvince& province)
{
    return province._pPort != nullptr ? province._pPort->GetLevel() : 0;
}

} // namespace

CPrice CQZCountry::GetProvinceProjectCost(CQZProvinceProject type, int number) const
{
    CPrice cost = CProvinceProject::GetBuildCost(type);
    if (type == PP_RAILROAD) {
        const CProvince* province = ProvinceNumbered(number);
        const float level = province != nullptr ? static_cast<float>(province->_nRailroadLevel) : 0;
        // Each railroad level already built adds half the base price: at level 2 the factor is 1 +
        // 0.5 * 2, so the next step costs double before the country's modifier. An unknown
        // province counts as level 0.
        cost *= _vRailroadCostMod * (1.0f + 0.5f * level);
    } else {
        cost *= _vFactoryCostMod;
    }
    return cost;
}

CPrice CQZCountry::GetRailRoadExpansionPrice(const CProvince& province) const
{
    return GetProvinceProjectCost(PP_RAILROAD, province.GetNumber());
}

CPrice CQZCountry::GetNavalBaseExpansionPrice(const CProvince& province) const
{
    return GetProvinceProjectCost(PP_NAVAL_BASE, province.GetNumber());
}

bool CQZCountry::CanExpandRailroad(const CProvince& province, bool cashCounts, bool free) const
{
    return CanStartProvinceProject(PP_RAILROAD, province.GetNumber(), cashCounts, free, true);
}

bool CQZCountry::CanExpandNavalBase(const CProvince& province, bool cashCounts, bool free) const
{
    return CanStartProvinceProject(PP_NAVAL_BASE, province.GetNumber(), cashCounts, free, true);
}

bool CQZCountry::CanBuildColonyLifeRating(const CProvince* province) const
{
    // The minimum is a fraction and the rating is on a scale of 100, hence the factor. The extra
    // 0.1 keeps float rounding from refusing an exact match: a minimum of 0.2 accepts a rating of
    // 20.
    return province != nullptr && static_cast<float>(province->_nLifeSustainability) + 0.1f >=
                                      100.0f * _vMinimumColonizationLifeRating;
}

bool CQZCountry::CanBuildColonyRange(float& range, const CQZCountry* country,
                                     const CProvince* province) const
{
    // This large value stays in place when the answer comes from a claim or a neighbour, or when
    // no harbour reaches the province, so a caller must not read it as a measured distance.
    range = 100000.0f;
    if (province == nullptr || country == nullptr)
        return false;
    if (AreaClaimedBy(province->_nArea, GetNumber()))
        return true;
    for (int i = 0; i < province->_nNeighborCount; ++i) {
        const CProvince* next = ProvinceNumbered(province->_pNeighbors[i].province);
        if (next != nullptr && next->_nOwner == country->GetNumber())
            return true;
    }
    for (int number : country->_OwnedProvinces) {
        const CProvince* port = ProvinceNumbered(number);
        if (port == nullptr || HarbourLevel(*port) < 1)
            continue;
        const float distance = port->GetNavalDistance(province->GetNumber());
        // Each harbour level takes 10 off the distance, and the smallest result wins. A port 60
        // away with a level 3 harbour counts as 30 and passes the limit of 40; with level 2 it
        // counts as 40 and fails. Distances of zero or less are skipped.
        if (distance > 0)
            range = std::min(range, distance - 10.0f * static_cast<float>(HarbourLevel(*port)));
    }
    return range < 40.0f;
}

bool CQZCountry::CanBuildColonyNumbers(const CProvince* province) const
{
    if (province == nullptr)
        return false;
    const int32_t self = GetNumber();
    if (AreaClaimedBy(province->_nArea, self))
        return true;
    int count = 0;
    for (int area = 0; area < kAreaCount; ++area) {
        for (int number : CQZAreaDB::_Areas[area]) {
            const CProvince* member = ProvinceNumbered(number);
            if (member != nullptr && member->_nOwner == 0 && member->GetClaimant() == self) {
                // The break below makes an area count once however many of its provinces are
                // claimed. Four such areas still allow a new one; the fifth found refuses it.
                if (++count > 4)
                    return false;
                break;
            }
        }
    }
    return true;
}

// The contested flag is only ever raised here, so the caller must clear it beforehand. It stays
// untouched when the country already has a claim in the area.
bool CQZCountry::CanBuildColonyPrestige(QZArea area, const CQZCountry* country,
                                        bool& contested) const
{
    if (country == nullptr || area < 0 || area >= kAreaCount)
        return false;
    if (AreaClaimedBy(area, country->GetNumber()))
        return true;
    float highest = 0;
    bool any = false;
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* member = ProvinceNumbered(number);
        if (member == nullptr || member->GetClaimant() == 0 ||
            member->GetClaimant() == country->GetNumber())
            continue;
        contested = true;
        const float prestige = PrestigeOf(member->GetClaimant());
        // The first rival's prestige replaces the starting zero, so negative values compare
        // properly: against a lone rival at -5, a country at -3 passes. Equal prestige passes too.
        highest = any ? std::max(highest, prestige) : prestige;
        any = true;
    }
    return !any || country->_vPrestige >= highest;
}

bool CQZCountry::CanWeClaimColony(QZArea area) const
{
    if (area < 0 || area >= kAreaCount)
        return false;
    const int32_t self = GetNumber();
    // Most areas hold no claim building of ours: those answer after a light look.
    bool any = false;
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* province = ProvinceNumbered(number);
        if (province != nullptr && province->_nOwner == 0 && province->GetClaimant() == self &&
            province->_nClaimBuilding != 0) {
            any = true;
            break;
        }
    }
    if (!any)
        return false;
    int count = 0;
    int ours = 0;
    bool kinds[5] = {};
    bool blocker = false;
    bool coastal = false;
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* province = ProvinceNumbered(number);
        if (province == nullptr || province->_nOwner != 0)
            continue;
        ++count;
        if (province->GetClaimant() == self && province->_nClaimBuilding != 0) {
            ++ours;
            if (province->_nClaimBuilding >= 1 && province->_nClaimBuilding <= 4)
                kinds[province->_nClaimBuilding] = true;
        }
        // A project other than a railroad marks the province as busy. A busy or unclaimed province
        // blocks a partial claim, and a busy one does not raise the need for the coastal building
        // kind.
        const bool works =
            province->_pProject != nullptr && province->_pProject->_nType != PP_RAILROAD;
        if (works || province->GetClaimant() == 0)
            blocker = true;
        if (!works && province->_bCoastal)
            coastal = true;
    }
    if (ours == 0)
        return false;
    // With a claim building of ours in each unowned province, the kinds do not matter. Otherwise
    // kinds 2, 3 and 4 must be present, plus kind 1 if a coastal province is not busy. Three
    // buildings of kinds 2, 3 and 4 among four claimed inland provinces are enough.
    if (ours < count) {
        if (!kinds[2] || !kinds[3] || !kinds[4] || (coastal && !kinds[1]) || blocker)
            return false;
    }
    // Owned provinces are checked as well, so a colony stop treaty on the continent of a single
    // member bars the whole area.
    for (int number : CQZAreaDB::_Areas[area]) {
        const CProvince* province = ProvinceNumbered(number);
        if (province != nullptr && StoppedOn(self, province->_nContinent))
            return false;
    }
    return true;
}
