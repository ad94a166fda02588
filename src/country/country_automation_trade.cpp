/*
 * Turns a country's stocks, needs and cash into one signed order per priced good, positive to buy
 * and negative to sell. A reserve gathered from ships, projects, units and buildings is added to
 * the factories' needs to give _TargetStock. The loop over the goods then compares stock and
 * capacity with that target, while a running cash figure limits purchases. An event goes out only
 * if some order moved enough.
 */
#include "country/country.h"
#include "country/unit_tally.h"

#include "engine/settings.h"
#include "events/event_classes.h"
#include "events/kept_event.h"
#include "events/posting.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/province_project.h"
#include "world/trade_deal.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// An order whose size moves by no more than this is left as it stands.
constexpr float kOrderChange = 0.8f;

// Index 0 is refused along with goods at or past kPriceGoods, so callers test for a value above
// zero before indexing.
int Good(const char* token)
{
    const int good = CGoods::FindType(token);
    return good > 0 && good < kPriceGoods ? good : -1;
}

bool Automated(bool local, int good)
{
    if (!local || gpSettings == nullptr)
        return true;
    return gpSettings->GetRecord().autoTradeGood[good] != 0;
}

// The deal's orders are read only at the end: asked for while the reserve is reckoned.
void PrefetchDeal(const CTradeDeal& deal)
{
    // This range relies on _bSell lying before _vAmount in the deal.
    const char* from = reinterpret_cast<const char*>(&deal._bSell[0]);
    const char* to = reinterpret_cast<const char*>(&deal._vAmount[kPriceGoods - 1]);
    for (std::ptrdiff_t offset = 0; offset < to - from; offset += 64)
        __builtin_prefetch(from + offset);
    __builtin_prefetch(to);
}

} // namespace

void CQZCountry::AutoTrade()
{
    if (_pTradeDeal == nullptr)
        return;
    PrefetchDeal(*_pTradeDeal);
    const bool computer = IsAI();
    CPrice reserve;
    // The vocabulary is fixed: each name is looked up once a program.
    static const int partsFactory = CBuilding::FindType("machine_parts_factory");
    static const int parts = Good("machine_parts");
    static const int clippers = Good("clipper_convoy");
    static const int steamers = Good("steamer_convoy");
    if (partsFactory < 0 || partsFactory >= kBuildingTypes || _nBuildingSize[partsFactory] < 2) {
        if (parts > 0) {
            // A stock of 10 keeps 10 in a primitive country and 40 in another; a stock of 250
            // keeps 100 in both.
            float keep = std::min(100.0f, _vResources[parts]);
            if (!_bPrimitive)
                keep = std::max(keep, 40.0f);
            reserve._vGoods[parts] = keep;
        }
    }
    const float ships = GetShipsNeeded();
    // These plain assignments must come before the SetMax calls, whose results they would
    // overwrite. With 8 ships needed they hold 10 clippers and 2.5 steamers.
    if (clippers > 0)
        reserve._vGoods[clippers] = 1.25f * ships;
    if (steamers > 0)
        reserve._vGoods[steamers] = 1.25f * ships * 0.25f;
    if (!_bPrimitive) {
        for (int project = 0; project < kProvinceProjectKinds; ++project)
            reserve.SetMax(CProvinceProject::GetBuildCost(CQZProvinceProject(project)));
    }
    if (!computer || WantsArmyAbove(*this, _nArmyCount) || _nNavyCount < CalcDesiredNavySize())
        reserve.SetMax(_DivisionNeed + _BrigadeNeed);
    const float k = !computer ? 1.0f : AmIAtWar() ? 3.0f : 2.0f;
    if (IsLocal()) {
        for (int type = 0; type < kBuildingTypes; ++type) {
            if (CBuilding::IsFactory(type) && _bAllowedBuilding[type])
                reserve.SetMax(CBuilding::GetConstructionCost(type, this));
        }
        for (const CPrice& price : CQZWorkforce::_Price)
            reserve.SetMax(price);
    }
    if (_nPlannedFactory != kNoBuilding)
        reserve.SetMax(CBuilding::GetConstructionCost(_nPlannedFactory, this));
    if (_nRailroadTarget != 0 || !computer)
        reserve.SetMax(GetProvinceProjectCost(PP_RAILROAD, _nRailroadTarget));
    if (_nFortTarget != 0 || !computer)
        reserve.SetMax(GetProvinceProjectCost(PP_FORT, _nFortTarget));
    _TargetStock = _FactoryNeeds + reserve;
    if (_nColonisationTarget != 0)
        _TargetStock += GetProvinceProjectCost(
            static_cast<CQZProvinceProject>(_nColonisationProject), _nColonisationTarget);

    const CWorldMarket* market = CWorldMarket::Get();
    float cash = _vCash;
    // Goods start at slot 3 and the first three slots stay zero, so kPriceGoods may be at most 49.
    float orders[52] = {};
    bool changed = false;
    const bool local = IsLocal();
    for (int good = 0; good < kPriceGoods; ++good) {
        const float present = _pTradeDeal->_vAmount[good];
        float& order = orders[3 + good];
        // A good that is not automated keeps this value, so its present order is sent along
        // unchanged.
        order = _pTradeDeal->_bSell[good] ? -present : present;
        if (!Automated(local, good))
            continue;
        const float need = _FactoryNeeds._vGoods[good];
        const float prod = _Production._vGoods[good];
        const float cap = _Capacity._vGoods[good];
        const float stock = _vResources[good];
        const float target = _TargetStock._vGoods[good];
        const float price = market != nullptr ? market->_vPrice[good] : 0.0f;
        // Buys when use outruns production and stock covers at most ten times the need, or when
        // stock is short and spare capacity is too small to help: with target 48, capacity 5 and
        // need 4, the spare 1 is within 48 / 24 = 2.
        if ((need > prod && need * 10 >= stock) || (stock < target && cap - need <= target / 24)) {
            float want = std::max(4 * need, target) - stock;
            // Cash is shared, so goods earlier in the index order are paid for first. The division
            // runs only when want * price exceeds a cash above 0.1, so price cannot be zero there.
            if (cash < want * price)
                want = cash > 0.1f ? cash / price : 0.0f;
            const float level = stock + want;
            cash -= price * want;
            order = std::max(level, stock);
        } else if (cap > 0 || CGoods::_isForConsumer[good]) {
            // The floor of 1 keeps the order negative, hence a sale. For a non-army good with
            // target 10 and need 6, 2 * 10 gives 20, then 4 * 6 raises it to 24 and the order is
            // -24.
            float keep = std::trunc(CGoods::_isForArmy[good] ? k * target : 2 * target);
            if (keep < 1)
                keep = 1;
            if (keep < target)
                keep = std::trunc(target);
            if (keep < 4 * need)
                keep = std::trunc(4 * need);
            order = -keep;
        } else {
            order = -1000;
        }
        if (std::fabs(std::fabs(order) - present) > kOrderChange)
            changed = true;
    }
    if (changed)
        ProcessToHostEvent(
            new CKeptEvent<CQZPriceEvent>(CQZEVT_AUTO_TRADE, INVESTMENT_SERVER, GetID(), orders));
}
