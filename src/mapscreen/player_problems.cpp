/*
 * Works out which problem icons the player should see. CalculateProblems reads one country and
 * overwrites its six flags, with IsRed, HasRevlotRisk and ForcePoolWaits supplying the three that
 * need a search. Each search stops at its first hit. The flags are a snapshot and stand until the
 * next call.
 */
#include "country/country.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "mapscreen/player.h"
#include "military/development.h"
#include "military/division.h"
#include "world/goods.h"
#include "world/province.h"

namespace {

constexpr float kShortStock = 2.5f;
constexpr float kRevoltRisk = 0.04f;

// A finished development is enough by itself. A division counts when it has no unit and its date
// is past; a date equal to today does not count yet. Without a current date only developments are
// judged.
bool ForcePoolWaits(const CQZCountry& country)
{
    for (const auto& development : country._Developments)
        if (development->IsFinished())
            return true;
    const CDate* today = CQZGame::GetCurrentDate();
    if (today == nullptr)
        return false;
    for (const auto& division : country._Divisions)
        if (division->_pUnit == nullptr && *today > division->_Date)
            return true;
    return false;
}

} // namespace

// One good must meet all three conditions: a factory good in demand is red at a stock of 2.4 but
// not at 2.5.
bool CPlayerProblems::IsRed(const CQZCountry& country)
{
    for (int good = 0; good < CGoods::kGoods; ++good)
        if (country._vResources[good] < kShortStock && CGoods::_isForFactories[good] &&
            country._vBuildingDemand[good] > 0)
            return true;
    return false;
}

bool CPlayerProblems::HasRevlotRisk(const CQZCountry& country)
{
    for (int number : country._OwnedProvinces) {
        CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        // Under a claimant's building the risk is recounted into the province's score: the
        // player's look leaves the day's value as every machine has it.
        const float score = province->_vRevoltScore;
        const float risk = province->GetRevoltRisk();
        province->_vRevoltScore = score;
        if (risk > kRevoltRisk)
            return true;
    }
    return false;
}

void CPlayerProblems::CalculateProblems(const CQZCountry& country)
{
    // Without the icons nothing is found wrong, so none is ever shown.
    if (!edition::kProblemIcons)
        return;
    _bBudget = !country._bNetWorthRose;
    _bTechnology = country._Projects.empty();
    _bMobilisation = country._nMobilization < 0;
    _bWorldMarket = IsRed(country);
    _bRevoltRisk = HasRevlotRisk(country);
    _bForcePool = ForcePoolWaits(country);
}
