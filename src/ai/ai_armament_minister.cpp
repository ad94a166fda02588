/*
 * Runs a country's arms programme from a repeating tick. A tick first moves finished developments
 * to fleets or the pool, then puts pooled ships into fleets, then scraps obsolete ships, and last
 * places new orders. The steps share the country's lists of units, developments and pooled
 * divisions, and the ordering step works on its own copy of the country's build wishes in _nNeeds.
 * Ordering is a loop: choose the most needed type, price it, test it against money and upkeep,
 * start it, then choose again from the reduced needs. It ends when no type is needed, a limit is
 * hit or kMaxOrders passes are used.
 */
#include "ai/ai_armament_minister.h"

#include "ai/ai.h"
#include "country/ledger.h"
#include "country/unit_tally.h"
#include "engine/dynamic_object.h"
#include "engine/game.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/diplomacy.h"
#include "military/division_template.h"
#include "military/servers.h"
#include "military/unit.h"
#include "script/ai_prefs.h"
#include "world/owner_area.h"
#include "world/price.h"
#include "world/world_market.h"
#include "world/province.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace {

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    // Without a game date a default CDate stands in, so callers need no null check.
    return today != nullptr ? *today : CDate();
}

bool AtWar(const CQZCountry& country)
{
    return country._pDiplomacy != nullptr && country.AmIAtWar();
}

// The daily upkeep the country can still take on without spending more than it earns: the last
// booked day's income, less its expenses other than the forces, less the upkeep of the forces it
// has and of those on order. Nothing before a day is booked.
float UpkeepRoom(const CQZCountry& country)
{
    const CLedger& ledger = *country._pLedger;
    if (ledger._vLastDayIncomeTotal == 0 && ledger._vLastDayExpenseTotal == 0)
        return 0.0f;
    // Army and fleet expenses are taken out of the booked total because the present upkeep is
    // added back below. Leaving them in would count the forces twice.
    const float other = ledger._vLastDayExpenseTotal - ledger._vLastDayExpense[EXPENSE_ARMY] -
                        ledger._vLastDayExpense[EXPENSE_FLEET];
    float upkeep = country.GetArmyMaintenance() + country.GetNavyMaintenance();
    // Only unfinished developments are added, at the land or naval maintenance rate that fits
    // their kind. The division by 30 turns their cost into a daily share, the unit the rest of the
    // sum uses.
    for (const auto& development : country._Developments)
        if (!development->IsFinished())
            upkeep += development->GetMaintenanceCost() *
                      (development->IsArmy() ? country._vLandMaintenance
                                             : country._vNavalMaintenance) /
                      30.0f;
    const float room = ledger._vLastDayIncomeTotal - other - upkeep;
    // An infinite or undefined result counts as no room, so OrderDivisions cannot take it for
    // unlimited upkeep.
    return std::isfinite(room) ? room : 0.0f;
}

// The daily upkeep of one more division of the type, as a finished development counts it.
float UpkeepOf(const CQZCountry& country, TARQDivisionType type, TARQDivisionExtra brigade,
               const CDivisionTemplate* best, const CDivisionTemplate* upgrade,
               const CDivisionTemplate* extra)
{
    float supply = 0.0f;
    for (const CDivisionTemplate* part : {best, upgrade, extra})
        if (part != nullptr)
            supply += part->_vSupplyConsumption;
    // A brigade adds a fifth to the supply and a primitive country pays a fifth of the result.
    // With supply 3, a brigade and maintenance 1, the day costs 3 * 1.2 / 30 = 0.12, or 0.024 for
    // a primitive country.
    float factor = brigade != EXTRA_NONE ? 1.2f : 1.0f;
    if (country._bPrimitive)
        factor *= 0.2f;
    const float maintenance =
        CDivision::IsLand(type) ? country._vLandMaintenance : country._vNavalMaintenance;
    return supply * factor * maintenance / 30.0f;
}

// A price in money: its cash and its goods at the world market's prices.
float MoneyWorth(const CPrice& price)
{
    // Negative cash and negative goods add nothing, so one part of a price cannot offset another.
    float worth = std::max(0.0f, price._vCash);
    for (int good = 0; good < kPriceGoods; ++good)
        if (price._vGoods[good] > 0)
            worth += price._vGoods[good] * CWorldMarket::GetPrice(good);
    return std::isfinite(worth) ? worth : 0.0f;
}

bool Allowed(const CQZCountry& country, int type)
{
    return country.IsDivisionTypeAllowed(static_cast<TARQDivisionType>(type));
}

// A fleet of the country that it controls and that stands somewhere.
CQZNavalUnit* PlacedFleet(const CQZCountry& country, CQZUnit* unit)
{
    // Location 0 stands for no province. The control test leaves out fleets that are in the
    // country's list but run by another country. The cast below relies on the isNavalUnit test
    // made here.
    if (!unit->isNavalUnit() || unit->GetController() != country.GetNumber() ||
        unit->_nLocation == 0)
        return nullptr;
    return static_cast<CQZNavalUnit*>(unit);
}

} // namespace

void CAIArmamentMinister::Start()
{
    CAIPeon::Start();
    // The first tick is set 1 to 3 ahead at random, which spreads the ministers of different
    // countries over several ticks.
    Tick(std::rand() % 3 + 1, 0);
}

void CAIArmamentMinister::NotifyTick(int)
{
    ActOnPlans();
    // The next tick comes after 2 to 6 at war and after 20 to 39 in peace. NotifyTick must set it
    // each time, as nothing else here keeps the minister going.
    Tick(AtWar(GetCountry()) ? std::rand() % 5 + 2 : std::rand() % 20 + 20, 0);
}

void CAIArmamentMinister::ActOnPlans()
{
    // The order matters: developments that find no fleet go to the pool before the pool is
    // searched, and orders come last so that they see the forces after deployment.
    DeployDevelopments();
    DeployPool();
    UpgradeDivisions();
    OrderDivisions();
}

CQZNavalUnit* CAIArmamentMinister::NewFleet(int province)
{
    // The identity is drawn first because CreateFleet hands nothing back here; the new fleet is
    // then found by that identity. Callers must be ready for null.
    CQZAI& country = GetCountry();
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    country.CreateFleet(id, province);
    CQZUnit* unit = country.GetUnit(id);
    return unit != nullptr && unit->isNavalUnit() ? static_cast<CQZNavalUnit*>(unit) : nullptr;
}

void CAIArmamentMinister::DeployDevelopments()
{
    CQZAI& country = GetCountry();
    const CQZOwnerArea* home = country.GetHomeArea();
    // A copy: a deployment takes the development out of the list.
    std::vector<CDevelopment*> finished;
    // Each development lies apart: its date is asked for some places ahead.
    constexpr std::size_t kDatesAhead = 6;
    const std::size_t count = country._Developments.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The bound keeps the look-ahead inside the list: with 10 developments the last one asked
        // for early is number 9, at i = 3.
        if (i + kDatesAhead < count)
            __builtin_prefetch(&country._Developments[i + kDatesAhead]->_Date);
        CDevelopment* development = country._Developments[i].get();
        if (development->IsFinished())
            finished.push_back(development);
    }
    for (CDevelopment* development : finished) {
        // Army divisions go straight to the pool. DeployPool picks up naval divisions only, so
        // this minister does not place them on the map.
        if (development->IsArmy()) {
            country.DeployToPool(development);
            continue;
        }
        // A type read from a file that names none is left alone.
        if (!development->IsNavy())
            continue;
        CQZNavalUnit* into = nullptr;
        // The first fleet in the list that stands in the home area and may legally take the ship
        // wins; there is no search for a better one. Without a home area no existing fleet
        // qualifies and the port search below decides.
        for (CQZUnit* unit : country._UnitList) {
            CQZNavalUnit* fleet = PlacedFleet(country, unit);
            if (fleet == nullptr)
                continue;
            const CProvince* where = CProvince::GetProvince(fleet->_nLocation);
            if (where == nullptr || home == nullptr || where->_pOwnerArea != home)
                continue;
            if (country.IsLegalDeployment(development, fleet->_nLocation)) {
                into = fleet;
                break;
            }
        }
        if (into != nullptr) {
            country.DeployDevelopment(development, into->_nLocation, into);
            continue;
        }
        // The port found is written into the development, so the choice stays with it.
        if (development->_nLocation == 0)
            development->_nLocation = country.GetGoodHomePort();
        int province = development->_nLocation;
        // A province that has no port is swapped for the best port of its owner area. If the
        // province is unknown or belongs to no area the result is 0, which sends the ship to the
        // pool.
        if (const CProvince* where = CProvince::GetProvince(province);
            province != 0 && (where == nullptr || !where->HasPort()))
            province = where != nullptr && where->_pOwnerArea != nullptr
                           ? where->_pOwnerArea->GetBestPort()
                           : 0;
        // A fleet where the ship may not be deployed would stay empty, and the next tick would
        // make another.
        CQZNavalUnit* fleet = province != 0 && country.IsLegalDeployment(development, province)
                                  ? NewFleet(province)
                                  : nullptr;
        if (fleet != nullptr)
            country.DeployDevelopment(development, province, fleet);
        else
            country.DeployToPool(development);
    }
}

void CAIArmamentMinister::DeployPool()
{
    CQZAI& country = GetCountry();
    const CDate today = Today();
    // A copy: each deployment takes the division out of the pool.
    std::vector<CDivision*> ready;
    // The comparison is strict: a ship whose date is today waits until a later day. Land divisions
    // stay in the pool.
    for (const auto& division : country._Divisions)
        if (today > division->_Date && division->IsNaval())
            ready.push_back(division.get());
    for (CDivision* division : ready) {
        CQZNavalUnit* into = nullptr;
        // Unlike DeployDevelopments, this accepts a fleet outside the home area, as long as the
        // deployment there is legal.
        for (CQZUnit* unit : country._UnitList) {
            CQZNavalUnit* fleet = PlacedFleet(country, unit);
            if (fleet != nullptr && country.IsLegalDeployment(division, fleet->_nLocation)) {
                into = fleet;
                break;
            }
        }
        if (into == nullptr) {
            // With no port, or when the fleet could not be made, the ship stays in the pool and is
            // tried again on a later tick.
            const int port = country.GetGoodPort();
            into = port != 0 ? NewFleet(port) : nullptr;
        }
        if (into != nullptr)
            country.AddDivision(static_cast<CQZUnit*>(into), division);
    }
}

void CAIArmamentMinister::UpgradeDivisions()
{
    CQZAI& country = GetCountry();
    bool port = false;
    for (int number : country._OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province != nullptr && province->HasPort()) {
            port = true;
            break;
        }
    }
    // Without a single owned port, naval units are demobilised, except those fighting, retreating
    // or with a path still to travel.
    if (!port) {
        for (CQZUnit* unit : country._UnitList)
            if (unit->isNavalUnit() && !unit->InCombat() && !unit->_bRetreating &&
                unit->_Path.IsEmpty())
                country.DemobilizeUnit(unit);
    }
    // Indexed by division type. Each test marks types as obsolete once another type is allowed,
    // and the marks add up: type 19 is marked by type 4 or by type 16, type 20 by 12, 11 or 9.
    bool obsolete[kDivisionTypes] = {};
    if (Allowed(country, 4))
        obsolete[19] = obsolete[24] = true;
    if (Allowed(country, 12))
        obsolete[21] = obsolete[20] = true;
    if (Allowed(country, 11) || Allowed(country, 9))
        obsolete[20] = true;
    if (Allowed(country, 16))
        obsolete[18] = obsolete[17] = obsolete[19] = true;
    // Only divisions of an obsolete type are scrapped: when the units hold none, by the kept
    // counts of their divisions' types, no fleet need be walked.
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    bool held = false;
    for (int type = 0; type < kDivisionTypes; ++type)
        held = held || (obsolete[type] && row.byType[type] > 0);
#ifndef NDEBUG
    bool seen = false;
    for (const CQZUnit* unit : country._UnitList)
        for (const CDivision* division : unit->_Divisions)
            seen = seen || (division->_nType >= 0 && division->_nType < kDivisionTypes &&
                            obsolete[division->_nType]);
    // Debug builds walk the units' divisions to check that the kept counts agree. If the counts
    // missed an obsolete ship, the return below would skip its scrapping unnoticed.
    assert(seen == held);
#endif
    if (!held)
        return;
    for (CQZUnit* unit : country._UnitList) {
        CQZNavalUnit* fleet = PlacedFleet(country, unit);
        // Fleets in battle, retreating or with troops aboard keep their obsolete ships for now; a
        // later tick looks at them again.
        if (fleet == nullptr || fleet->InCombat() || fleet->_bRetreating || fleet->HasTroopsOn())
            continue;
        for (CDivision* division : fleet->_Divisions) {
            const int type = division->_nType;
            // The range test must come before the lookup, since obsolete has only kDivisionTypes
            // entries.
            if (type < 0 || type >= kDivisionTypes || !obsolete[type])
                continue;
            // Posted: the walk of the fleet's divisions must not change under it.
            PostGlobalEvent(new CQZKillDivisionEvent(CQZEVT_KILL_DIVISION, country.GetID(),
                                                     division->GetID(), true));
            _nNeeds[type] = 0;
        }
    }
}

int CAIArmamentMinister::MostNeeded() const
{
    const CQZAI& country = GetCountry();
    const float d = country.CalcDesperation();
    // The search normally covers types 0 to 4 when the army comes first, otherwise 5 to 24.
    // Moderate desperation, above 0.05 and up to 0.1, forces 0 to 4.
    int low = country._bArmyFirst ? 0 : 5;
    int high = country._bArmyFirst ? 4 : 24;
    if (d > 0.1f) {
        // Above 0.1 the answer ignores _nNeeds, so repeated calls keep giving the same type and
        // OrderDivisions stops only at a limit or at kMaxOrders. If neither type is allowed, the
        // normal range is searched.
        if (Allowed(country, DIV_IRREGULAR))
            return DIV_IRREGULAR;
        if (Allowed(country, DIV_INFANTRY))
            return DIV_INFANTRY;
    } else if (d > 0.05f) {
        low = 0;
        high = 4;
    }
    int best = kNoType;
    int most = 0;
    for (int type = low; type <= high; ++type) {
        // Only needs above zero count, and on a tie the lower type wins. Needs of 2, 5 and 5 for
        // types 0, 1 and 2 give type 1.
        if (_nNeeds[type] > most) {
            most = _nNeeds[type];
            best = type;
        }
    }
    return best;
}

TARQDivisionExtra CAIArmamentMinister::ChooseBrigade(int type) const
{
    const CQZAI& country = GetCountry();
    const float* chances = country._pAI->_Military._vBrigades;
    const bool land = CDivision::IsLand(static_cast<TARQDivisionType>(type));
    // One roll from 0 to 99 is walked through the chances of the matching kind. With chances 30
    // and 20, a roll of 45 fails the first, drops to 15 and takes the second; a roll of 70 ends
    // with no brigade.
    float r = static_cast<float>(std::rand() % 100);
    // Extra 0 is no brigade: it belongs to neither kind.
    for (int j = 1; j < kBrigadeTypes; ++j) {
        const auto extra = static_cast<TARQDivisionExtra>(j);
        if (CDivision::IsLand(extra) != land)
            continue;
        if (r < chances[j] && CQZCountry::CanAttach(extra, static_cast<TARQDivisionType>(type)) &&
            country._bAllowedBrigade[j] != 0)
            return extra;
        // The chance is taken off even when the extra cannot be attached. A roll of 10 on a barred
        // extra with chance 30 becomes -20, so the next usable extra of the kind is taken.
        r -= chances[j];
    }
    return EXTRA_NONE;
}

void CAIArmamentMinister::OrderDivisions()
{
    CQZAI& country = GetCountry();
    country.RecalcMilitaryNeeds();
    // Both forces must have reached their desired size to stop here; a shortfall in one is enough
    // to go on.
    if (country._nArmyCount >= country._nDesiredArmySize &&
        country._nNavyCount >= country._nDesiredNavySize)
        return;
    // The loop lowers this copy as it orders, leaving the country's own wishes untouched.
    std::copy(std::begin(country._nBuildWish), std::end(country._nBuildWish), _nNeeds);
    int type = MostNeeded();
    const int first = type;
    const float mobSize = CPriceDB::_vMobilizeSize;
    const CDate today = Today();
    bool mobilised = false;
    float room = UpkeepRoom(country);
    // The host takes each order's price later: what this tick has promised is not yet spent.
    float promised = 0.0f;
    for (int order = 0; order < kMaxOrders && type != kNoType; ++order) {
        bool mobilise = false;
        const float level = static_cast<float>(country._nMobilization);
        const float infantry = static_cast<float>(std::max(1, country._nCountedDivisions[0]));
        // Mobilisation replaces an infantry order at most once a tick, and only in peace. With
        // level 10, a step of 5 and 100 counted infantry, the preferred share must be at least 15
        // / 100 = 0.15. The floor of 1 on infantry avoids a division by zero.
        if (!mobilised && static_cast<float>(_nNeeds[0]) >= mobSize &&
            country._nMobilization >= 0 && type == DIV_INFANTRY && !AtWar(country) &&
            country._pAI->_Military._vMobInfantryShare >= (level + mobSize) / infantry &&
            country.CanIncreaseMobilization()) {
            int land = 0;
            for (const CQZUnit* unit : country._UnitList)
                if (unit->isLandUnit())
                    land += unit->_Divisions.GetSize();
            const float provinces = static_cast<float>(country._OwnedProvinces.GetSize());
            // The level may reach 1.2 times the number of pops, so 50 pops allow it up to 60. The
            // land units must also hold at least one division for ten owned provinces.
            mobilise = 0.1f * level <= 0.12f * country.GetNumberOfPops() && land > 0 &&
                       static_cast<float>(land) >= provinces / 10;
        }
        const auto divisionType = static_cast<TARQDivisionType>(type);
        const TARQDivisionExtra brigade = ChooseBrigade(type);
        const CDivisionTemplate* best = country.FindBestTemplate(divisionType);
        const CDivisionTemplate* upgrade = country.FindUpgradeTemplate(divisionType);
        const CDivisionTemplate* extra =
            brigade != EXTRA_NONE ? country.FindExtra(brigade) : nullptr;
        int days = 0;
        CPrice price;
        // The template, its upgrade and the brigade are bought as one order, so build times and
        // costs are summed. Missing parts add nothing.
        for (const CDivisionTemplate* part : {best, upgrade, extra}) {
            if (part != nullptr) {
                days += part->_nBuildTime;
                price += part->_Cost;
            }
        }
        CDate done = today;
        done.AddDays(std::max(1, days));
        if (mobilise) {
            // When the step cannot be paid for, ordering ends for this tick; no other type is
            // tried.
            if (!country.GetIncreaseMobCost().CanAfford(&country, false))
                break;
            mobilised = true;
            _nNeeds[0] = static_cast<int>(static_cast<float>(_nNeeds[0]) - mobSize);
            country.IncreaseMobilization();
        } else {
            // A type without a model cannot be built: its need is dropped.
            if (best == nullptr) {
                _nNeeds[type] = 0;
                type = MostNeeded();
                // The pass still counts towards kMaxOrders, which keeps the loop finite even if
                // MostNeeded returns the same type again.
                continue;
            }
            // Orders paid with borrowed money, or past what the income keeps up, end in
            // loans and bankruptcy; the goods they take from stock are bought again. A full
            // war lifts the limits of debt, deficit and upkeep, never the need for the money.
            const bool fullWar =
                country._pDiplomacy != nullptr && country._pDiplomacy->_bAtFullWar;
            const float upkeep = UpkeepOf(country, divisionType, brigade, best, upgrade, extra);
            const float worth = MoneyWorth(price);
            // With cash 500, a loan of 200 and 100 already promised, 200 is left to spend, or 400
            // in a full war.
            const float money = country._vCash - (fullWar ? 0.0f : country._vLoan) - promised;
            // The negated comparisons here and below also stop the loop when a value is not a
            // number, which a plain greater-than test would let through.
            if (!price.CanAfford(&country, true) || !(worth <= money))
                break;
            if (!fullWar && (!(country.CalcDeficit() < 0.15f) || upkeep > room))
                break;
            // Later orders in this tick see less room and less money, so together they stay within
            // the limits that were tested one by one.
            room -= upkeep;
            promised += worth;
            --_nNeeds[type];
            ++country._nOrderedDivisions[type];
            const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
            const char* name = CQZUnitServer::GetDivisionName(&country, type, 0);
            country.StartDevelopment(id, divisionType, brigade, country._nCapital, done, name,
                                     country.GetLatestDivisionModel(divisionType),
                                     static_cast<QZCultureType>(country.GetPrimaryCulture()),
                                     country._bPrimitive ? QUALITY_NATIVE : QUALITY_REGULAR);
            // Land divisions get priority. A ship gets it only if the tick's first choice was
            // irregulars and it would be done sooner than the development at the front, say in 60
            // days against 90.
            bool prio = CDivision::IsLand(divisionType);
            if (!prio && first == DIV_IRREGULAR && !country._Developments.empty())
                prio = days < country._Developments.front()->_Date.GetDayNumber() -
                                  today.GetDayNumber();
            if (prio)
                country.PrioDevelopment(id);
        }
        type = MostNeeded();
    }
}
