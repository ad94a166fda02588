/*
 * Applies economic events to a country: loans and budget settings, goods and trade orders,
 * buildings, railroads and the colonial status of states. A handler reads the event's record,
 * checks the numbers and identities it will use, changes the country or its provinces and returns
 * kHandled even when it ignored the event, so the result does not tell whether anything changed.
 * Buildings are created under the identity the event carries and found again by it later. A
 * factory belongs to its state's list, a resource producer to its province, and a corruption
 * building exists only as a type number on the province. Workers must be released before a
 * building is deleted.
 */
#include "country/country.h"
#include "country/country_handlers.h"

#include "engine/dynamic_object.h"
#include "engine/edition.h"
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "events/event_classes_country.h"
#include "events/event_classes_general.h"
#include "events/event_classes_province.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "net/network.h"
#include "world/building.h"
#include "world/construction.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/trade_deal.h"
#include "world/world_market.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The one corruption type whose arrival and removal also move the militancy of the province's
// pops.
constexpr int kSpoilSystem = 50;
constexpr MessageType kMessageCorruption = 12;
constexpr MessageType kMessageLostCorruption = 13;

CDate Today()
{
    // Without a running game date a default date is returned, so callers need no null check.
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

CProvince* ProvinceNumbered(int number)
{
    // Number 0 and numbers past the table give null. The table entry itself may be null too, so
    // callers test the result.
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

bool ValidType(int type)
{
    // Guards lookups by type, such as the construction time table.
    return type >= 0 && type < kBuildingKinds;
}

CBuilding* BuildingOf(const CQZID& id)
{
    // An identity that belongs to another class of object fails the cast and gives null, just like
    // an unknown one.
    return dynamic_cast<CBuilding*>(CQZDynamicObject::GetObjectFromID(DynamicID(id)));
}

// Moves only pops above the lower bound and up to the upper one, then keeps the result between 0
// and 10. With bounds -1 and 9 and a change of 1, a militancy of 8.5 becomes 9.5 while 9.5 stays
// put.
void ShiftMilitancy(CProvince& province, float above, float below, float change)
{
    for (CPop* pop : province._Pops) {
        const float militancy = pop->_vMilitancy;
        if (militancy > above && militancy <= below)
            pop->_vMilitancy = std::clamp(militancy + change, 0.0f, 10.0f);
    }
}

CPrice PriceOf(const CQZRecordPrice& record)
{
    CPrice price;
    price._vCash = record.values[0];
    price._vManpower = record.values[1];
    price._vLeadership = record.values[2];
    // Goods follow the three leading values, so good 5 is read from values[8].
    for (int good = 0; good < kPriceGoods; ++good)
        price._vGoods[good] = record.values[3 + good];
    return price;
}

} // namespace

// ---- money, loans and budget settings ------------------------------------------------------

CQZReturnType CQZCountry::handleGetLoan(CQZLoanEvent* event)
{
    const float amount = event->GetRecord()->float24;
    // Cash and debt rise by the same amount, and the state bonds are set to zero with every loan
    // taken.
    _vCash += amount;
    _vLoan += amount;
    _vStateBonds = 0;
    return kHandled;
}

CQZReturnType CQZCountry::handlePayLoan(CQZLoanEvent* event)
{
    const float amount = event->GetRecord()->float24;
    _vCash -= amount;
    // The debt shrinks by the payment times the repayment efficiency: paying 100 at an efficiency
    // of 0.9 costs 100 in cash and clears 90.
    _vLoan -= amount * _vLoanRepaymentEff;
    return kHandled;
}

CQZReturnType CQZCountry::handleTerminateLoans(CQZGenericEvent*)
{
    // Writes the debt off without touching cash.
    _vLoan = 0;
    return kHandled;
}

CQZReturnType CQZCountry::handleGainMoney(CQZMoneyEvent* event)
{
    // Booked under its own income category through AddIncome rather than added to the cash here.
    AddIncome(INCOME_EVENTS, event->GetRecord()->amount);
    return kHandled;
}

CQZReturnType CQZCountry::handleLoseMoney(CQZMoneyEvent* event)
{
    AddExpense(EXPENSE_EVENTS, event->GetRecord()->amount);
    return kHandled;
}

CQZReturnType CQZCountry::handleSetTariff(CQZLoanEvent* event)
{
    _vTariff = event->GetRecord()->float24;
    // Runs after the new tariff is stored, so that the limits are applied to the new setting.
    LimitSliders();
    return kHandled;
}

CQZReturnType CQZCountry::handleChangeTax(CQZTaxEvent* event)
{
    const auto* r = event->GetRecord();
    _vRichTax = r->float24;
    _vMiddleTax = r->float28;
    _vPoorTax = r->float32;
    // All three rates are stored first, so the limits see the new set and not a mix of old and
    // new.
    LimitSliders();
    return kHandled;
}

CQZReturnType CQZCountry::handleChangeCredit(CQZCreditPercentageEvent* event)
{
    const auto* r = event->GetRecord();
    _vEducation = r->float24;
    _vPolice = r->float28;
    _vSocial = r->float32;
    _vDefense = r->float36;
    LimitSliders();
    return kHandled;
}

CQZReturnType CQZCountry::handleSetMaintenance(CQZMaintenanceEvent* event)
{
    _vLandMaintenance = event->GetRecord()->float24;
    _vNavalMaintenance = event->GetRecord()->float28;
    return kHandled;
}

CQZReturnType CQZCountry::handleChangeProduction(CQZInvestmentEvent* event)
{
    const auto* r = event->GetRecord();
    _vConsumer = r->float24;
    _vSupply = r->float28;
    _vResearch = r->float32;
    _vProduction = r->float36;
    return kHandled;
}

CQZReturnType CQZCountry::handleAccountEfficiency(CQZAccountEvent* event)
{
    const int account = event->GetRecord()->account20;
    // The account number comes from the event and indexes an array, so it is checked first.
    if (account < 0 || account >= kAccounts)
        return kHandled;
    float& efficiency = _vAccountEff[account];
    // The event gives percentage points: 5 lowers an efficiency of 0.80 to 0.75. The floor of 0.01
    // below keeps it above zero.
    efficiency -= 0.01f * event->GetRecord()->float24;
    if (efficiency < 0.01f)
        efficiency = 0.01f;
    return kHandled;
}

// ---- goods and resources ---------------------------------------------------------------

CQZReturnType CQZCountry::handleGetGoods(CQZGoodsEvent* event)
{
    AddResource(event->GetRecord()->resource20, event->GetRecord()->amount);
    return kHandled;
}

CQZReturnType CQZCountry::handleResource(CQZResourceEvent* event)
{
    const float value = event->GetRecord()->amount;
    // One handler serves several event types, told apart by number: 411 is prestige, 412
    // leadership and 413 literacy. Other types change nothing.
    switch (static_cast<int>(event->GetType())) {
    case 411:
        // Another player may only give up prestige; gains come from the host or this
        // machine's own run.
        if (event->_nOriginPlayer != CNetwork::GetLocalPlayer() && !FromHostMachine(*event) &&
            !(value < 0)) {
            // Zero and NaN end up here as well, since the test asks whether the value is not below
            // zero.
            std::fprintf(stderr, "Country %d drops a prestige gain of %.2f from player %d\n",
                         GetNumber(), static_cast<double>(value), event->_nOriginPlayer);
            break;
        }
        AddPrestigeAndModify(value, event->GetRecord()->flag24 != 0, false, false);
        break;
    case 412:
        AddLeadership(value);
        break;
    case 413:
        // Literacy is a share and stops at 1, so 0.97 plus 0.05 gives 1.
        _vLiteracy = std::min(_vLiteracy + value, 1.0f);
        break;
    default:
        break;
    }
    return kHandled;
}

CQZReturnType CQZCountry::handleAddShipsToConvoys(CQZConvoyEvent* event)
{
    const float steamers = event->GetRecord()->float24;
    const float clippers = event->GetRecord()->float28;
    // Ships move from the stock to the convoys: steamers are good 32 and clippers good 31, and
    // what the convoys gain the stock loses.
    _vClipperConvoy += clippers;
    _vSteamerConvoy += steamers;
    AddResource(32, -steamers);
    AddResource(31, -clippers);
    return kHandled;
}

CQZReturnType CQZCountry::handleBuyPrice(CQZPriceEvent* event)
{
    // Only the goods of the price are used; its cash, manpower and leadership play no part in a
    // purchase.
    const CPrice price = PriceOf(event->GetRecord()->price);
    CWorldMarket* market = CWorldMarket::Get();
    for (int good = 0; good < kPriceGoods; ++good) {
        const float amount = price._vGoods[good];
        // Written as a negated test so that NaN is skipped along with zero and negative amounts.
        if (!(amount > 0))
            continue;
        // The cost is worked out before the pool is reduced. Buying 10 at a price of 2.5 books 25
        // as import expense, and without a market object the purchase still goes through, only no
        // pool shrinks.
        const float cost = CWorldMarket::GetPrice(good) * amount;
        if (market != nullptr)
            market->_vPool[good] -= amount;
        AddExpense(EXPENSE_IMPORT, cost);
        AddResource(good, amount);
    }
    return kHandled;
}

// ---- trade orders ----------------------------------------------------------------------

CQZReturnType CQZCountry::handleSetTradeDeal(CQZTradeDealEvent* event)
{
    const auto* r = event->GetRecord();
    // The good indexes the deal's arrays, so both the deal and the range are checked before the
    // four entries are overwritten.
    if (_pTradeDeal == nullptr || r->resource28 < 0 || r->resource28 >= CTradeDeal::kGoods)
        return kHandled;
    const int good = r->resource28;
    _pTradeDeal->_bSell[good] = r->flag32 != 0;
    _pTradeDeal->_vPrice[good] = r->float44;
    _pTradeDeal->_vDemand[good] = r->float40;
    _pTradeDeal->_vAmount[good] = r->float36;
    return kHandled;
}

CQZReturnType CQZCountry::handleComplexTradeDeal(CQZPriceEvent* event)
{
    if (_pTradeDeal == nullptr)
        return kHandled;
    const CPrice price = PriceOf(event->GetRecord()->price);
    for (int good = 0; good < CTradeDeal::kGoods; ++good) {
        const float amount = price._vGoods[good];
        // The sign carries the direction: 20 becomes a purchase of 20, -20 a sale of 20, and 0 a
        // sale of nothing. Every good in the deal is rewritten, while its price and demand entries
        // are left alone.
        _pTradeDeal->_bSell[good] = !(amount > 0);
        _pTradeDeal->_vAmount[good] = amount > 0 ? amount : -amount;
    }
    return kHandled;
}

// ---- buildings -------------------------------------------------------------------------

namespace {

// A building of the event's type and identity, owned by the country; null for a type outside
// the table or an identity that is taken.
CBuilding* NewBuilding(CQZCountry& country, const CQZBuildingEventData& r)
{
    // The identity must still be free, or two objects would answer to the same one.
    if (!ValidType(r.building28) || ProvinceNumbered(r.int32) == nullptr ||
        CQZDynamicObject::GetObjectFromID(DynamicID(r.id20)) != nullptr)
        return nullptr;
    // Nothing here keeps the new building, so the caller has to attach it to a state or a
    // province.
    auto* building = new CBuilding;
    building->Create(DynamicID(r.id20));
    building->_nType = r.building28;
    building->_pOwner = &country;
    building->_nLocation = r.int32;
    return building;
}

} // namespace

CQZReturnType CQZCountry::handleBuildFactory(CQZBuildingEvent* event)
{
    const auto& r = *event->GetRecord();
    CProvince* province = ProvinceNumbered(r.int32);
    if (province == nullptr || !ValidType(r.building28))
        return kHandled;
    const int type = r.building28;
    // Factories are stored in the state's list, so a province without a state cannot take one.
    if (CBuilding::IsFactory(type) && province->_pState == nullptr)
        return kHandled;
    // A second resource producer would leave the first one's workers naming it.
    if (!CBuilding::IsFactory(type) && !CBuilding::IsCorruption(type) && province->_pRGO != nullptr)
        return kHandled;
    // A corruption type is attached nowhere: it is paid for and nothing more.
    CBuilding* building = CBuilding::IsCorruption(type) ? nullptr : NewBuilding(*this, r);
    if (building == nullptr && !CBuilding::IsCorruption(type))
        return kHandled;
    // Payment comes after the refusals above, so an event that cannot build costs nothing. A
    // flag36 other than 0 builds without charge.
    if (r.flag36 == 0)
        CBuilding::GetConstructionCost(type, this).Use(this, 1.0f, EXPENSE_DEVELOPMENT);
    if (building == nullptr)
        return kHandled;
    if (CBuilding::IsFactory(type))
        province->_pState->_Factories.Append(building);
    else
        province->_pRGO = building;
    // The date lies ahead by the type's construction time, whereas handleAddBuilding sets the
    // current day.
    building->_Date = Today() + CBuilding::_ConstructionTime[type];
    return kHandled;
}

CQZReturnType CQZCountry::handleAddBuilding(CQZBuildingEvent* event)
{
    const auto& r = *event->GetRecord();
    CProvince* province = ProvinceNumbered(r.int32);
    if (province == nullptr || !ValidType(r.building28))
        return kHandled;
    const int type = r.building28;
    // Adding raises what is there before it creates anything new: a factory of the same type in
    // the state goes up one level, say from 2 to 3, and no second one appears.
    if (CBuilding::IsFactory(type)) {
        if (province->_pState == nullptr)
            return kHandled;
        for (CBuilding* factory : province->_pState->_Factories) {
            if (factory->_nType == type) {
                factory->SetLevel(factory->_fLevel + 1.0f);
                return kHandled;
            }
        }
    } else if (!CBuilding::IsCorruption(type) && province->_pRGO != nullptr) {
        // The existing producer is raised whatever producer type the event names, because a
        // province has room for just one.
        province->_pRGO->SetLevel(province->_pRGO->_fLevel + 1.0f);
        return kHandled;
    }
    if (CBuilding::IsCorruption(type)) {
        // The province keeps the corruption building by its type.
        province->_nCorruption = type;
        if (IsLocal())
            GameView().ShowMessage(kMessageCorruption, GetNumber(), "", province->GetName(),
                                   province->GetNumber());
        // The bounds spare pops already above 9, so adding 1 does not push anyone past 10.
        if (type == kSpoilSystem)
            ShiftMilitancy(*province, -1.0f, 9.0f, 1.0f);
        return kHandled;
    }
    // Reached only when there was nothing to raise, so the event's identity is needed for a new
    // building.
    CBuilding* building = NewBuilding(*this, r);
    if (building == nullptr)
        return kHandled;
    building->_Date = Today();
    if (CBuilding::IsFactory(type))
        province->_pState->_Factories.Append(building);
    else
        province->_pRGO = building;
    return kHandled;
}

CQZReturnType CQZCountry::handleRemoveBuilding(CQZBuildingEvent* event)
{
    const auto& r = *event->GetRecord();
    CBuilding* building = nullptr;
    CState* owning = nullptr;
    CProvince* province = ProvinceNumbered(r.int32);
    // An identity names a building. Without one, the event can only mean the corruption building
    // of the province it gives.
    if (DynamicID(r.id20) != NOID) {
        building = BuildingOf(r.id20);
        if (building == nullptr)
            return kHandled;
        // The state is found by searching the lists. A building in none of them may be a resource
        // producer, so its own location then decides the province.
        for (auto& state : _States)
            if (state->_Factories.Find(building))
                owning = state.get();
        if (owning == nullptr && building->_nLocation > 0)
            province = ProvinceNumbered(building->_nLocation);
    } else {
        // The province keeps its corruption building by type alone, so a removal that names a
        // corruption type means that building, flag or not.
        const bool corruption = r.flag36 != 0 || CBuilding::IsCorruption(r.building28);
        // A negative _nCorruption means the province has no corruption building to lose.
        if (province == nullptr || !corruption || province->_nCorruption < 0)
            return kHandled;
    }
    // Only the branch without an identity gets here, and it has already made sure of the province,
    // which is why it is used without a check.
    if (building == nullptr) {
        if (IsLocal())
            GameView().ShowMessage(kMessageLostCorruption, GetNumber(), "", province->GetName(),
                                   province->GetNumber());
        // The type is saved before it is cleared, because the militancy change below depends on
        // it.
        const int type = province->_nCorruption;
        province->_nCorruption = -1;
        // The reverse of the shift in handleAddBuilding: a militancy of 9.5 drops to 8.5, while
        // pops at 1 or below are left as they are.
        if (type == kSpoilSystem)
            ShiftMilitancy(*province, 1.0f, 10.0f, -1.0f);
        return kHandled;
    }
    // A resource producer has no owning state: it stays, one level lower.
    if (!building->IsFactory()) {
        if (owning == nullptr && province != nullptr && province->_pRGO == building &&
            province->_pState != nullptr) {
            // Takes the first worker until none is left, so the loop ends only because
            // RemoveWorker shortens the list. An empty building skips it.
            while (CPop* worker = building->GetSize() > 0 ? *building->Head() : nullptr)
                building->RemoveWorker(worker, province->_pState);
            // The level stops at 1: a producer at 3 falls to 2, one at 1 stays there.
            building->SetLevel(std::max(building->_fLevel - 1.0f, 1.0f));
        }
        return kHandled;
    }
    if (owning == nullptr)
        return kHandled;
    // The workers leave while the state still owns the building, then it is taken off the list,
    // and only then deleted, so neither pops nor state keep a pointer to it.
    while (CPop* worker = building->GetSize() > 0 ? *building->Head() : nullptr)
        building->RemoveWorker(worker, owning);
    owning->_Factories.Remove(building);
    delete building;
    return kHandled;
}

CQZReturnType CQZCountry::handleDestroyBuilding(CQZIdentityEvent* event)
{
    CBuilding* building = BuildingOf(event->GetRecord()->id20);
    if (building == nullptr)
        return kHandled;
    // No owning state has been looked up here, so the workers are released with a null state.
    while (CPop* worker = building->GetSize() > 0 ? *building->Head() : nullptr)
        building->RemoveWorker(worker, nullptr);
    for (auto& state : _States)
        state->_Factories.Remove(building);
    // Every province is searched, not just the building's location, so that no _pRGO is left
    // pointing at the deleted object. Numbering starts at 1, as in ProvinceNumbered.
    for (int number = 1; number < kProvinceCount; ++number) {
        CProvince* province = CProvince::GetProvince(number);
        if (province != nullptr && province->_pRGO == building)
            province->_pRGO = nullptr;
    }
    delete building;
    return kHandled;
}

CQZReturnType CQZCountry::handleFreezeBuilding(CQZIdentityEvent* event)
{
    CBuilding* building = BuildingOf(event->GetRecord()->id20);
    if (building == nullptr)
        return kHandled;
    // The building stays in place with its level; only its workers are sent away.
    building->_bFrozen = true;
    while (CPop* worker = building->GetSize() > 0 ? *building->Head() : nullptr)
        building->RemoveWorker(worker, nullptr);
    return kHandled;
}

CQZReturnType CQZCountry::handleUnfreezeBuilding(CQZIdentityEvent* event)
{
    if (CBuilding* building = BuildingOf(event->GetRecord()->id20))
        building->_bFrozen = false;
    return kHandled;
}

CQZReturnType CQZCountry::handleActivateBuildingType(CQZActivateBuildingTypeEvent* event)
{
    const int type = event->GetRecord()->building20;
    if (type < 0 || type >= kBuildingTypes)
        return kHandled;
    // No research opens the other edition's factories.
    if (type > edition::kLastFactory && CBuilding::IsFactory(type))
        return kHandled;
    _bAllowedBuilding[type] = 1;
    // Opening a type also marks its product as available in the global table, not just for this
    // country. A type whose output lies outside the goods marks none.
    const int good = CBuilding::GetOutput(type);
    if (good >= 0 && good < kPriceGoods)
        gGlobal._bGoodsAvailable[good] = true;
    return kHandled;
}

// ---- other -----------------------------------------------------------------------------

CQZReturnType CQZCountry::handleCancelConstructionEvent(CQZIdentityEvent* event)
{
    // An identity that is unknown or names something other than a construction is ignored.
    auto* construction = dynamic_cast<CQZConstruction*>(
        CQZDynamicObject::GetObjectFromID(DynamicID(event->GetRecord()->id20)));
    if (construction == nullptr)
        return kHandled;
    const int province = construction->_nProvince;
    // The construction is not deleted here. A local event addressed to its province carries the
    // construction's identity and asks for it to expire.
    ProcessLocalEvent(new CQZConstructionSpriteEvent(
        CQZEVT_EXPIRE_CONSTRUCTION, CQZID(kProvinceKind, static_cast<unsigned long>(province)),
        construction->GetID(), province));
    return kHandled;
}

CQZReturnType CQZCountry::handleInfrastructure(CQZInfrastructureEvent* event)
{
    CProvince* province = ProvinceNumbered(event->GetRecord()->int20);
    if (province == nullptr)
        return kHandled;
    const float value = event->GetRecord()->float24;
    // NaN and infinity count as no change, and the clamp comes before rounding so the value always
    // fits a long. Level 3 with a change of 2.6 rounds to 3, makes 6 and is held at 5.
    const long change = std::isfinite(value) ? std::lround(std::clamp(value, -10.0f, 10.0f)) : 0;
    province->_nRailroadLevel =
        static_cast<int>(std::clamp(province->_nRailroadLevel + change, 0L, 5L));
    return kHandled;
}

CQZReturnType CQZCountry::handleRailRoadLevel(CQZIntEvent* event)
{
    const int level = event->GetValue();
    // The country's level only rises, and not past 6: from 4, an event with 5 is taken, while 3
    // and 7 are ignored.
    if (level > _nRailroadLevel && level <= 6)
        _nRailroadLevel = level;
    return kHandled;
}

CQZReturnType CQZCountry::handleGrantStatehood(CQZIntEvent* event)
{
    CProvince* province = ProvinceNumbered(event->GetValue());
    // Colonial status belongs to the state, so naming one province changes it for the whole state.
    // handleClaimColony sets the same flag the other way.
    if (province != nullptr && province->_pState != nullptr)
        province->_pState->_bColony = false;
    return kHandled;
}

CQZReturnType CQZCountry::handleClaimColony(CQZProvEvent* event)
{
    CProvince* province = ProvinceNumbered(event->GetRecord()->province20);
    if (province != nullptr && province->_pState != nullptr)
        province->_pState->_bColony = true;
    return kHandled;
}

CQZReturnType CQZCountry::handleIndustry(CQZIndustryEvent*)
{
    // Accepts the event and changes nothing.
    return kHandled;
}

CQZReturnType CQZCountry::handleCheckEcoData(CQZIntEvent*)
{
    return kHandled;
}
