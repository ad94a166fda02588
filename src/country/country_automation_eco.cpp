/*
 * Makes a country's economic choices for it: taxes and spending, factories, RGOs, workers, forts,
 * convoys and the conversion of pops. Much of the work is spread over the days by comparing the
 * date with the country's number, so that countries take turns. AutoFactory and AutoFort first
 * store a plan in the country and carry it out in the same or a later call once it is possible,
 * holding the construction mode until then. AutoExpandRGO likewise fills a list on some days and
 * spends it on others. AutoMoveWorkers empties factories, and the two assigning methods put
 * unemployed pops to work.
 */
#include "country/country.h"
#include "country/province_row.h"
#include "country/unit_tally.h"

#include "engine/game.h"
#include "engine/global.h"
#include "engine/reused_vector.h"
#include "script/ai_prefs.h"
#include "world/building.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/workforce.h"
#include "world/world_market.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMachinePartsFactory = 33;
// How many provinces ahead the RGOs' hiring asks for a province's record, then for its RGO's
// record and its pops' values.
constexpr std::size_t kRGOsFar = 8;
constexpr std::size_t kRGOsNear = 4;

CProvince* ProvinceAt(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

CDate Today()
{
    const CDate* today = CQZGame::GetCurrentDate();
    return today != nullptr ? *today : CDate();
}

int DayOfMonth()
{
    return Today().day;
}

// Counts each month as 30 days, which is enough to space out work but not to measure time. Year
// 1836, month 1, day 5 gives 660995, the turn of the countries whose number ends in 95.
int DayIndex()
{
    const CDate today = Today();
    return (today.year * 12 + today.month) * 30 + today.day;
}

bool ValidGood(int good)
{
    return good > 0 && good < kPriceGoods;
}

int Good(const char* token)
{
    const int good = CGoods::FindType(token);
    return ValidGood(good) ? good : 0;
}

// Its workers, which change while they are taken off, copied into `workers`.
void CopyWorkers(const CBuilding& building, std::vector<CPop*>& workers)
{
    workers.clear();
    for (CPop* pop : building)
        workers.push_back(pop);
}

bool HasFactoryOf(const CState& state, int type, const CBuilding** found)
{
    for (const CBuilding* factory : state._Factories) {
        if (factory->_nType == type) {
            *found = factory;
            return true;
        }
    }
    return false;
}

float FreePlaces(const CState& state)
{
    float free = 0;
    for (const CBuilding* factory : state._Factories)
        free += factory->_fLevel * 5 - static_cast<float>(factory->GetNumberOfWorkers());
    return free;
}

// How many provinces ahead the sliders' count of pops asks for a province's pop array.
constexpr std::size_t kPopPlacesAhead = 3;

// Asks for what the sliders read of the province's pops: their kind, militancy and cash.
void PrefetchSliderPops(const CProvince& province)
{
    for (const CPop* pop : province.GetPopArray()) {
        __builtin_prefetch(&pop->_nWorkforce);
        __builtin_prefetch(&pop->_vCash);
    }
}

} // namespace

// The shortfall is the balance minus its target, so a negative one asks for money. The cap is
// remembered at its highest: a later, tighter call cannot narrow what an earlier one allowed, even
// one that had nothing to raise.
float CBudgetAccount::SaveMax(float shortfall, float cap)
{
    _vCap = std::max(_vCap, cap);
    if (shortfall >= 0)
        return 0;
    return AdjustMax(shortfall, _vCap);
}

float CBudgetAccount::AdjustMax(float shortfall, float cap)
{
    // Nothing can be gained from an empty base, and the division below needs one.
    if (_vBase == 0)
        return 0;
    // Income rises and spending falls to close the gap. With a base of 200 and a shortfall of -20,
    // a tax of 0.1 goes to 0.2 and a spending of 1 to 0.9, each returning 20; if a cap stops the
    // tax at 0.15, it returns 10.
    float value = _vProposal + (_bIncome ? -shortfall / _vBase : shortfall / _vBase);
    value = std::max(value, _vLowest);
    value = std::min(value, _vHighest);
    value = std::min(value, cap);
    const float old = _vProposal;
    _vProposal = value;
    return _bIncome ? (value - old) * _vBase : (old - value) * _vBase;
}

void CQZCountry::AutoSliders()
{
    const CLedger& ledger = *_pLedger;
    if (ledger._vLastDayIncomeTotal == 0 && ledger._vLastDayExpenseTotal == 0)
        return;
    const float efficiency = GetTaxEfficiency();
    float education = 0;
    float military = 0;
    GetPopBaseCosts(education, military);
    const TroopUpkeep upkeep = DailyTroopUpkeep(*this);
    // The order is fixed by the indexes used below: 0 income, 1 expense, 2 to 4 the tax bases of
    // rich, middle and poor, 5 to 8 education, police, social and defence, 9 navy, 10 army.
    const float today[kRunningAverages] = {ledger._vLastDayIncomeTotal,
                                           ledger._vLastDayExpenseTotal,
                                           _vRich * _vRichStrata * efficiency,
                                           _vMiddle * _vMiddleStrata * efficiency,
                                           _vPoor * _vPoorStrata * efficiency,
                                           education,
                                           GetPoliceBaseCost(),
                                           GetSocialBaseCost(),
                                           military,
                                           upkeep.navy,
                                           upkeep.army};
    // The averages take in each call's figures, while the sliders move on days that match the
    // number's last digit: country 37 on the 7th, 17th and 27th.
    for (int i = 0; i < kRunningAverages; ++i)
        _Averages[i].Add(today[i]);
    if (DayOfMonth() % 10 != GetNumber() % 10)
        return;
    // A payment that leaves the loan as it was (no server took it) ends the repaying.
    while (CanPayLoan()) {
        const float loan = _vLoan;
        PayLoan();
        if (_vLoan >= loan)
            break;
    }

    int pops[3] = {};
    int over35[3] = {};
    int over55[3] = {};
    int over65[3] = {};
    bool corruption = false;
    // The pops are read through the provinces' arrays, the next province's asked for while
    // this one's are counted: the walk is all waiting for pops otherwise.
    const std::vector<int>& owned = OwnedRow(*this);
    const std::size_t places = owned.size();
    for (std::size_t i = 0; i < places; ++i) {
        if (i + kPopPlacesAhead < places) {
            if (const CProvince* later = ProvinceAt(owned[i + kPopPlacesAhead]))
                later->PrefetchPopRecord();
        }
        if (i + 1 < places) {
            if (const CProvince* next = ProvinceAt(owned[i + 1]))
                PrefetchSliderPops(*next);
        }
        const CProvince* province = ProvinceAt(owned[i]);
        if (province == nullptr)
            continue;
        corruption = corruption || province->_nCorruption >= 0;
        for (const CPop* pop : province->GetPopArray()) {
            const int kind = pop->IsRich() ? 0 : pop->IsMiddle() ? 1 : pop->IsPoor() ? 2 : -1;
            if (kind < 0)
                continue;
            ++pops[kind];
            // A pop with 10000 or more in cash counts in its class's total but not among the
            // militant, which makes the class look calmer.
            if (pop->_vCash >= 10000)
                continue;
            over35[kind] += pop->_vMilitancy > 3.5f ? 1 : 0;
            over55[kind] += pop->_vMilitancy > 5.5f ? 1 : 0;
            over65[kind] += pop->_vMilitancy > 6.5f ? 1 : 0;
        }
    }
    // A class without pops fails every test.
    auto calm = [&pops](const int(&counts)[3], int kind) {
        // Calm means under a tenth: 3 militant pops of 40 pass, 4 do not.
        return pops[kind] > 0 &&
               static_cast<float>(counts[kind]) / static_cast<float>(pops[kind]) < 0.1f;
    };

    const float base =
        _Averages[2].GetAverage() + _Averages[3].GetAverage() + _Averages[4].GetAverage();
    // 360 days of full tax income plus 1000 serve as the reserve. With a base of 10, f is 4600:
    // over 9200 in cash the budget may lose 0.5 a day, over 4600 it must break even, and below
    // that it has to gain 0.5, or 2.5 at war.
    const float f = base * 360 + 1000;
    const bool war = AmIAtWar();
    float target;
    if (_vCash > 2 * f)
        target = base * -0.05f;
    else if (_vCash > f)
        target = 0;
    else
        target = base * (war ? 0.25f : 0.05f);

    enum {
        kRich,
        kMiddle,
        kPoor,
        kEducation,
        kPolice,
        kSocial,
        kDefence,
        kNaval,
        kLand
    };
    CBudgetAccount accounts[9];
    auto make = [&accounts](int index, bool income, float average, float current, float lowest,
                            float highest, float proposal) {
        CBudgetAccount& account = accounts[index];
        account._bIncome = income ? 1 : 0;
        account._vBase = average;
        account._vCurrent = current;
        account._vLowest = lowest;
        account._vHighest = highest;
        account._vProposal = proposal;
    };
    const int economic = GetRulingPolicy(0);
    float richHighest = std::min(GetMaxTax(), 0.49f);
    if (economic == 0 || economic == 1)
        richHighest = 0;
    // Taxes start at their lowest and spending at its highest. The steps further down then give up
    // as much of this as the target demands.
    make(kRich, true, _Averages[2].GetAverage(), _vRichTax, GetMinTax(), richHighest, GetMinTax());
    make(kMiddle, true, _Averages[3].GetAverage(), _vMiddleTax, GetMinTax(),
         std::min(GetMaxTax(), 0.49f), GetMinTax());
    make(kPoor, true, _Averages[4].GetAverage(), _vPoorTax, GetMinTax(), GetMaxTax(), GetMinTax());
    make(kEducation, false, _Averages[5].GetAverage(), _vEducation, 0, 1, 1);
    make(kPolice, false, _Averages[6].GetAverage(), _vPolice, 0, 1, 1);
    make(kSocial, false, _Averages[7].GetAverage(), _vSocial, GetMinSocial(), GetMaxSocial(),
         GetMaxSocial());
    make(kDefence, false, _Averages[8].GetAverage(), _vDefense, GetMinDefense(), GetMaxDefense(),
         GetMaxDefense());
    make(kNaval, false, _Averages[9].GetAverage(), _vNavalMaintenance, 0, 1, 1);
    make(kLand, false, _Averages[10].GetAverage(), _vLandMaintenance, 0, 1, 1);

    float balance = _Averages[0].GetAverage() - _Averages[1].GetAverage();
    // Forecasts the balance under the proposals by adding each slider's move to the average
    // result: a tax base of 100 going from 0.3 to 0 takes off 30, a spending base of 100 going
    // from 0.5 to 1 takes off 50.
    for (const CBudgetAccount& account : accounts) {
        const float sign = account._bIncome ? 1.0f : -1.0f;
        balance += sign * account._vBase * (account._vProposal - account._vCurrent);
    }
    // What a step gains goes into the balance at once, so later steps see a smaller gap and do
    // nothing once the target is met. The order of the calls is therefore the order of sacrifice.
    auto adjust = [&](int index, float cap) {
        balance += accounts[index].SaveMax(balance - target, cap);
    };
    const int taxes[3] = {kRich, kMiddle, kPoor};
    // Police is cut first, but only without corruption and with all three classes calm at the
    // highest threshold.
    if (!corruption && calm(over65, 0) && calm(over65, 1) && calm(over65, 2))
        adjust(kPolice, 1.0f);
    // From here the tax room depends on unrest: a class calm at 3.5 may be taxed up to its own
    // highest, one calm just at 5.5 up to 0.5, at 6.5 up to 0.4.
    for (int kind = 0; kind < 3; ++kind) {
        if (calm(over35, kind))
            adjust(taxes[kind], 1.0f);
    }
    if (!war) {
        adjust(kNaval, 1.0f);
        adjust(kDefence, 1.0f);
    }
    for (int kind = 0; kind < 3; ++kind) {
        if (calm(over55, kind))
            adjust(taxes[kind], 0.5f);
    }
    for (int kind = 0; kind < 3; ++kind) {
        if (calm(over65, kind))
            adjust(taxes[kind], 0.4f);
    }
    // A cap of 0 opens no new room for the rich, who can pay more here only within an earlier cap;
    // the others can go to 0.33 whatever their militancy.
    adjust(kRich, 0);
    adjust(kMiddle, 0.33f);
    adjust(kPoor, 0.33f);
    // Judged before the last cuts, so a shortage at this point brings the highest tariff even if
    // the steps below close it.
    const float tariff = balance < target - 0.01f ? GetMaxTariffs() : 0.0f;
    for (int index : {kRich, kMiddle, kPoor, kSocial, kPolice, kEducation})
        adjust(index, 1.0f);
    if (!war)
        adjust(kLand, 1.0f);
    if (_vCash < _vLoan)
        adjust(kDefence, 1.0f);

    // Shifts that add up to 0.005 or less in a group are dropped. Above that the group's values
    // all go out together.
    auto moved = [&accounts](std::initializer_list<int> indices) {
        float sum = 0;
        for (int index : indices)
            sum += std::fabs(accounts[index]._vProposal - accounts[index]._vCurrent);
        return sum > 0.005f;
    };
    if (moved({kEducation, kPolice, kSocial, kDefence}))
        ChangeCredit(accounts[kEducation]._vProposal, accounts[kPolice]._vProposal,
                     accounts[kSocial]._vProposal, accounts[kDefence]._vProposal);
    if (moved({kLand, kNaval}))
        ChangeMaintenance(accounts[kLand]._vProposal, accounts[kNaval]._vProposal);
    if (moved({kRich, kMiddle, kPoor}))
        ChangeTax(accounts[kRich]._vProposal, accounts[kMiddle]._vProposal,
                  accounts[kPoor]._vProposal);
    if (std::fabs(tariff - _vTariff) > 0.001f)
        SetTariff(tariff);
}

// Past the first checks a call does one of two things: it waits for and carries out a stored plan,
// or it picks a type and a state and stores the plan.
void CQZCountry::AutoFactory()
{
    static const int coal = Good("coal");
    if (_bPrimitive || coal == 0 || gGlobal._vWorldProduction[coal] <= 0 || GetRulingPolicy(0) == 0)
        return;
    auto dropFactoryMode = [this] {
        if (_nConstructionMode == 1)
            _nConstructionMode = 0;
    };
    if (_nPlannedFactory != kNoBuilding) {
        const int type = _nPlannedFactory;
        const int number = _nPlannedFactoryProvince;
        if (!CanAffordFactory(type, number, true))
            return;
        // Counted as soon as the plan can be paid, so that the next country to choose already sees
        // it in the world's total.
        if (type >= 0 && type < kWorldBuildingTypes)
            gGlobal._vBuildingTotals[type] += 1;
        dropFactoryMode();
        const CProvince* province = ProvinceAt(number);
        const CBuilding* existing = nullptr;
        // A state that has such a factory by now gets it expanded instead of a second one. The
        // plan is dropped afterwards even when the ruling policy, at 1 or below 0, rules out
        // building.
        if (province != nullptr && province->_pState != nullptr &&
            HasFactoryOf(*province->_pState, type, &existing)) {
            ExpandFactory(existing);
        } else {
            const int economic = GetRulingPolicy(0);
            if (economic >= 0 && economic != 1)
                BuildFactory(static_cast<QZBuildingType>(type), number, false);
        }
        _nPlannedFactory = kNoBuilding;
        _nPlannedFactoryProvince = 0;
        return;
    }
    int idle = 0;
    for (int count : _nIdleBuildings)
        idle += count;
    // No new factory while idle buildings outnumber the states: with 5 states, 5 idle ones are
    // tolerated and 6 are not.
    if (idle > static_cast<int>(_States.size())) {
        dropFactoryMode();
        return;
    }

    CPrice demand = _FactoryNeeds;
    if (_nColonisationTarget != 0)
        demand +=
            CProvinceProject::GetBuildCost(static_cast<CQZProvinceProject>(_nColonisationProject));
    for (const CPrice& price : CQZWorkforce::_Price)
        demand.SetMax(price);
    CPrice surplus = _Production - _FactoryNeeds;
    const CWorldMarket* market = gGlobal._pWorldMarket;
    auto supply = [market](int good) { return market != nullptr ? market->_vSupply[good] : 0; };
    auto wanted = [market](int good) { return market != nullptr ? market->_vDemand[good] : 0; };
    auto price = [market](int good) { return market != nullptr ? market->_vPrice[good] : 0; };
    auto producer = [](int good) { return ValidGood(good) ? CGoods::_Producer[good] : -1; };
    auto idleOf = [this](int type) {
        return type >= 0 && type < kBuildingTypes ? static_cast<float>(_nIdleBuildings[type]) : 0;
    };
    const float states = static_cast<float>(_States.size());

    int choice = kNoBuilding;
    float best = -999999;
    for (int type = kFirstFactoryType; type <= kLastFactoryType; ++type) {
        if (!CBuilding::IsFactory(type) || !_bAllowedBuilding[type])
            continue;
        const float w = gGlobal._vBuildingTotals[type] + 1;
        float input = 0;
        bool usable = true;
        int inputs = 0;
        for (const CQZResourceInfo& need : CBuilding::_InputQuick[type]) {
            const int g = need.good;
            if (!ValidGood(g))
                continue;
            ++inputs;
            const float s = surplus._vGoods[g];
            input += s;
            // A surplus counts 21 times, a shortage once. A surplus of 2 with a production of 10
            // gives 2 + 40 + 10 = 52, a shortage of 3 with a production of 4 gives 1.
            if (s > 0)
                input += 20 * s;
            input += _Production._vGoods[g];
            // With hardly any production of its own the country depends on the market; if less
            // than 0.3 is left there, the input score loses a million points.
            if (_Production._vGoods[g] < 0.5f) {
                const float left = supply(g) - wanted(g);
                input += left;
                if (left < 0.3f)
                    input -= 1000000;
            }
            const int p = producer(g);
            bool scarce = false;
            // The input is scarce when its producers cannot feed w factories: 10 of them at
            // efficiency 1 and a need of 2 can feed 5, so a sixth is too many. Inputs made by
            // types below the factory range are measured by world production instead.
            if (need.amount != 0) {
                if (p >= kFirstFactoryType && p <= kLastFactoryType)
                    scarce = w > (gGlobal._vBuildingTotals[p] / need.amount) *
                                     CBuilding::_vDefaultEff[p];
                else if (p >= 0 && p < kFirstFactoryType)
                    scarce = w > gGlobal._vWorldProduction[g] / need.amount;
            }
            // Scarcity alone does not mark the type as unusable; the production ratio must be
            // under 0.5 as well.
            if (scarce && gGlobal._vProductionRatio[g] < 0.5f)
                usable = false;
        }
        if (inputs > 0)
            input /= static_cast<float>(inputs);
        const int o = CBuilding::GetOutput(type);
        if (!ValidGood(o))
            continue;
        // The added 1 avoids a division by zero for a type the country does not have yet, and a
        // larger holding lowers the weighted part of the score.
        const float levels = static_cast<float>(_nBuildingSize[type]) + 1;
        const float base = (demand._vGoods[o] + 1 - idleOf(producer(o)) / 3) * price(o) + input +
                           demand._vGoods[o] * 10;
        // The random 0 to 49 lets near equals change places from call to call, and each idle
        // building of the type costs 500 points.
        float score = (base + static_cast<float>(std::rand() % 50)) *
                          _pAI->_Factory._vWeights[type] / levels -
                      idleOf(type) * 500 + 500 / supply(o);
        score /= gGlobal._vProductionRatio[o];
        if (CGoods::_isForInfra[o])
            score *= states / levels;
        if (!usable)
            score /= 10000;
        if (score > best) {
            best = score;
            choice = type;
        }
    }
    // Overrides the scores: as long as the country has none and may build it, this type comes
    // first.
    if (_nBuildingSize[kMachinePartsFactory] == 0 && _bAllowedBuilding[kMachinePartsFactory])
        choice = kMachinePartsFactory;
    auto noSite = [&] {
        dropFactoryMode();
        _bNoFactorySite = true;
    };
    if (choice == kNoBuilding) {
        noSite();
        return;
    }
    for (const auto& state : _States) {
        if (state->IsEmpty())
            continue;
        int inactive = 0;
        float use = 0;
        for (const CBuilding* factory : state->_Factories) {
            inactive += factory->IsActive() ? 0 : 1;
            if (factory->_fLevel > 0)
                use += static_cast<float>(factory->GetNumberOfWorkers()) / (factory->_fLevel * 5);
        }
        const int factories = state->_Factories.GetSize();
        // A state qualifies with more than 5 unemployed for each inactive factory, so over 10 with
        // two of them, or with its factories filled above three quarters on average.
        const bool qualifies = state->_vUnemployed > 5.0f * static_cast<float>(inactive) ||
                               (factories > 0 && use / static_cast<float>(factories) > 0.75f);
        if (!qualifies)
            continue;
        const int first = state->GetCapital();
        const CBuilding* existing = nullptr;
        if (HasFactoryOf(*state, choice, &existing)) {
            if (existing->IsExpanding())
                continue;
        } else if (!CanBuildFactory(choice, first)) {
            continue;
        }
        _nPlannedFactory = choice;
        _nPlannedFactoryProvince = first;
        // Calls itself to carry out the plan at once if it can be paid. The stored plan leads to
        // the first branch, so this goes one level deep.
        AutoFactory();
        return;
    }
    noSite();
}

void CQZCountry::AutoOpenCloseFactories()
{
    const CQZCountryID self = GetNumber();
    if (DayIndex() % 100 != self % 100)
        return;
    float production[kPriceGoods];
    // A working copy, reduced with each closure, so that later factories for the same good are
    // judged by the production that remains.
    std::copy(std::begin(_Production._vGoods), std::end(_Production._vGoods), production);
    for (const auto& state : _States) {
        if (state->IsEmpty())
            continue;
        const CProvince* first = ProvinceAt(state->GetCapital());
        for (const CBuilding* factory : state->_Factories) {
            const int good = factory->GetOutput();
            if (!ValidGood(good))
                continue;
            // The loss a factory may run up. A military one making 5 of 20 units gets -100 * 5 /
            // 20 = -25; if needs exceed production this doubles to -50, and if they are half of it
            // or less it halves to -12.5.
            float threshold = -1;
            if (CGoods::_isForMilitary[good])
                threshold = -100;
            if (CGoods::_isForInfra[good])
                threshold = -20;
            if (production[good] != 0)
                threshold *= factory->_vLastOutput / production[good];
            if (_FactoryNeeds._vGoods[good] > production[good])
                threshold *= 2;
            else if (_FactoryNeeds._vGoods[good] <= production[good] / 2)
                threshold /= 2;
            // Reopening asks for a potential profit above 1 while closing needs a loss, so a
            // factory near zero keeps its state.
            if (factory->_bFrozen) {
                if (first != nullptr && factory->GetPotentialProfit(this, *first) > 1)
                    UnFreezeBuilding(factory);
            } else if (factory->IsActive() && factory->GetProfit() < threshold) {
                FreezeBuilding(factory);
                production[good] -= factory->_vLastOutput;
            }
        }
    }
}

void CQZCountry::AutoExpandRGO()
{
    if (_bPrimitive)
        return;
    // The list is rebuilt on days that match, for country 20 the 5th and the 20th; calls on other
    // days spend at most one entry.
    if (DayOfMonth() % 15 == GetNumber() % 15) {
        _ExpandList.clear();
        for (int number : _OwnedProvinces) {
            const CProvince* province = ProvinceAt(number);
            const CBuilding* rgo = province != nullptr ? province->_pRGO : nullptr;
            // Expansion is considered for a full RGO that unemployed pops of the province could
            // join. Four such pops and a resource amount of 10 score 4 * 10 * 0.05 = 2.
            if (rgo == nullptr || static_cast<float>(rgo->GetNumberOfWorkers()) < rgo->_fLevel * 5)
                continue;
            int free = 0;
            for (const CPop* pop : province->_Pops)
                free += pop->_pEmployer == nullptr && rgo->CanHaveWorker(pop) ? 1 : 0;
            if (free > 0)
                _ExpandList.push_back({number, static_cast<float>(free) *
                                                   static_cast<float>(province->_nResourceAmount) *
                                                   0.05f});
        }
        return;
    }
    auto best = _ExpandList.end();
    for (auto entry = _ExpandList.begin(); entry != _ExpandList.end(); ++entry) {
        // The entries may be days old, so province, RGO and permission are checked anew. An
        // expanded province leaves the list until the next rebuild.
        const CProvince* province = ProvinceAt(entry->_nProvince);
        if (province == nullptr || province->_pRGO == nullptr || !CanExpandFactory(province->_pRGO))
            continue;
        if (best == _ExpandList.end() || entry->_vScore > best->_vScore)
            best = entry;
    }
    if (best == _ExpandList.end())
        return;
    ExpandFactory(ProvinceAt(best->_nProvince)->_pRGO);
    _ExpandList.erase(best);
}

void CQZCountry::AutoAssignToRGO()
{
    // Directly only where no other machine has to learn it.
    const bool direct = !CQZGame::IsMultiPlayer();
    const std::vector<int>& owned = OwnedRow(*this);
    auto askProvince = [](int number) {
        if (const CProvince* next = ProvinceAt(number)) {
            __builtin_prefetch(&next->_pRGO);
            next->PrefetchPopRecord();
        }
    };
    auto askRGO = [](int number) {
        if (const CProvince* next = ProvinceAt(number))
            if (const CBuilding* rgo = next->_pRGO) {
                rgo->PrefetchRecord();
                // A scan that will likely be skipped reads no values.
                if (next->_HireMark.idleAt != next->_HireMark.changes)
                    next->PrefetchPopValues();
            }
    };
    for (std::size_t i = 0; i < kRGOsFar && i < owned.size(); ++i)
        askProvince(owned[i]);
    for (std::size_t i = 0; i < kRGOsNear && i < owned.size(); ++i)
        askRGO(owned[i]);
    ForEachProvince(_OwnedProvinces, owned, [&](int number, auto ahead) {
        askProvince(ahead(kRGOsFar));
        askRGO(ahead(kRGOsNear));
        CProvince* province = ProvinceAt(number);
        CBuilding* rgo = province != nullptr ? province->_pRGO : nullptr;
        if (rgo == nullptr)
            return;
        // Asked for and not yet there count as placed.
        int workers = rgo->GetNumberOfWorkers();
        // The count only grows below: a full or idle RGO takes none of the pops.
        int levels = static_cast<int>(rgo->_fLevel);
        // A level under construction is not counted: an expanding RGO of level 4 has room for 15
        // workers here, not 20.
        if (rgo->IsExpanding())
            --levels;
        if (static_cast<float>(workers) >= rgo->_fLevel * 5 || workers >= 5 * levels ||
            !rgo->IsActive())
            return;
        // The kept values say who is employed without a visit to every pop; hiring changes
        // none of the province's pops or their order.
        const std::vector<CPopValues>& pops = province->GetPopValues();
        // The kinds it may hire as bits, so that a pop is judged without a branch that the
        // mix of employed and other kinds would mispredict.
        uint32_t hires = 0;
        for (int type : {WF_FARMERS, WF_LABOURERS, WF_SLAVES, WF_CRAFTSMEN, WF_CLERKS})
            hires |= rgo->MayHire(type) ? 1u << type : 0u;
        auto candidate = [&](size_t at) {
            const auto kind = static_cast<uint32_t>(pops[at].workforce);
            const auto free = static_cast<uint32_t>(!pops[at].employed);
            // The mask keeps the shift within 32 bits, and the second term turns the result to 0
            // for a kind that has no bit.
            const uint32_t takes = (hires >> (kind & 31)) & static_cast<uint32_t>(kind < 32);
            return (free & takes) != 0;
        };
        // Whom the scan meets hangs on the values' workforce and employment and the kinds
        // only: most days nothing of them changed since it met nobody.
        auto& mark = province->_HireMark;
        if (mark.idleAt == mark.changes && mark.idleKinds == hires) {
#ifndef NDEBUG
            for (size_t at = 0; at < pops.size(); ++at)
                assert(!candidate(at));
#endif
            return;
        }
        bool met = false;
        for (size_t at = 0; at < pops.size(); ++at) {
            if (!candidate(at))
                continue;
            // Set before the check for room, so that a full RGO with candidates left is not marked
            // as idle, and neither is one whose candidates CanAddWorker refused.
            met = true;
            if (static_cast<float>(workers) >= rgo->_fLevel * 5)
                break;
            CPop* pop = pops[at].pop;
            if (!CanAddWorker(rgo, pop))
                continue;
            if (direct) {
                rgo->AddWorker(pop, nullptr);
                workers = rgo->GetNumberOfWorkers();
            } else {
                AddWorker(rgo, pop);
                ++workers;
            }
        }
        if (!met) {
            mark.idleAt = mark.changes;
            mark.idleKinds = hires;
        }
    });
}

void CQZCountry::AutoAssignToFactories()
{
    const bool direct = !CQZGame::IsMultiPlayer();
    for (const auto& state : _States) {
        if (state->_vUnemployed > 0)
            state->AddAllUnemployed(direct);
    }
}

void CQZCountry::AutoMoveWorkers()
{
    // On one day index in 100, states with more than one factory have their factory workers taken
    // off, so that they can be spread anew. With a single factory there is nothing to spread.
    if (DayIndex() % 100 != GetNumber() % 100)
        return;
    const bool direct = !CQZGame::IsMultiPlayer();
    static std::vector<CPop*> spare;
    Reused<CPop*> reused(spare);
    std::vector<CPop*>& workers = *reused;
    for (const auto& state : _States) {
        if (state->_Factories.GetSize() <= 1)
            continue;
        for (CBuilding* factory : state->_Factories) {
            CopyWorkers(*factory, workers);
            for (CPop* pop : workers) {
                if (direct)
                    factory->RemoveWorker(pop, state.get());
                else
                    RemoveWorker(factory, pop);
            }
        }
    }
}

void CQZCountry::AutoFort()
{
    if (_bPrimitive || _nConstructionMode != 4)
        return;
    // A chosen target is kept until the project can start, and then the mode is given back. No
    // other target is sought meanwhile.
    if (_nFortTarget != 0) {
        if (CanStartProvinceProject(PP_FORT, _nFortTarget, true, false, true)) {
            StartProvinceProject(PP_FORT, _nFortTarget, false);
            _nFortTarget = 0;
            _nConstructionMode = 0;
        }
        return;
    }
    if (DayOfMonth() % 10 == GetNumber() % 10 || _nFortLevel < 1)
        return;
    const TARQConstructionPrefs& prefs = _pAI->_Construction;
    int chosen = 0;
    float best = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = ProvinceAt(number);
        if (province == nullptr || province->GetLandFortressLevel() >= _nFortLevel ||
            province->_pProject != nullptr)
            continue;
        float weight = 0;
        for (const TARQProvinceFloat* entry : prefs._Fortresses) {
            if (entry->province == number)
                weight = entry->value;
        }
        const float people = static_cast<float>(province->_Pops.GetSize()) - 5;
        float s = people + weight;
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            const CProvince* next = ProvinceAt(province->_pNeighbors[i].province);
            if (next != nullptr && next->GetOwner() != 0 &&
                prefs._FortBorders.Contains(next->GetOwner()))
                s += 6;
        }
        // The population alone is not enough: there has to be a gain from the weight or from a
        // border. A province of 20 pops next to two provinces of listed countries scores 15 + 12 =
        // 27 and passes.
        if (s > people && s > best) {
            best = s;
            chosen = number;
        }
    }
    if (chosen == 0)
        _nConstructionMode = 0;
    else
        _nFortTarget = chosen;
}

void CQZCountry::AutoAssignConvoys()
{
    int needed = static_cast<int>(GetShipsNeeded());
    // Five in a hundred plus one on top in wartime: 40 ships become 43.
    if (AmIAtWar())
        needed = needed * 105 / 100 + 1;
    const int d = needed - static_cast<int>(_vClipperConvoy + _vSteamerConvoy);
    if (d == 0)
        return;
    float steamers = 0;
    float clippers = 0;
    if (d > 0) {
        static const int clipperGood = Good("clipper_convoy");
        static const int steamerGood = Good("steamer_convoy");
        const float clipperStock = clipperGood != 0 ? _vResources[clipperGood] : 0;
        const float steamerStock = steamerGood != 0 ? _vResources[steamerGood] : 0;
        // Whole ships alone are assigned, clippers first: if 10 are missing and 6.7 clippers are
        // in stock, 6 clippers and up to 4 steamers go.
        clippers = std::floor(std::min(static_cast<float>(d), std::max(0.0f, clipperStock)));
        if (clippers < static_cast<float>(d))
            steamers = std::floor(
                std::min(static_cast<float>(d) - clippers, std::max(0.0f, steamerStock)));
    } else {
        // Withdrawal runs the other way, steamers first: with 5 too many and 3.4 steamers, 3
        // steamers and 2 clippers come back, passed on as negative counts.
        const float surplus = static_cast<float>(-d);
        const float fromSteamers = std::min(surplus, std::floor(std::max(0.0f, _vSteamerConvoy)));
        steamers = -fromSteamers;
        clippers = -(surplus - fromSteamers);
    }
    AddShipsToConvoy(steamers, clippers);
}

void CQZCountry::AutoConvert()
{
    if (_bPrimitive || DayOfMonth() % 15 != GetNumber() % 15)
        return;
    int levels = 0;
    for (int type = kFirstFactoryType; type <= kLastFactoryType; ++type)
        levels += _nBuildingSize[type];
    // The share of clerks and craftsmen aimed at grows with time and industry: in 1861 with 20
    // levels it is 0.1 + 0.05 + 0.1 = 0.25, or 50 for a population of 200. It stops at 0.6.
    const float share = std::min(0.6f, static_cast<float>(Today().year - 1836) / 250 + 0.05f +
                                           0.005f * static_cast<float>(levels));
    const float target = share * _vTotalPopulation;
    const CProvince* capital = ProvinceAt(_nCapital);
    static std::vector<CState*> spare;
    Reused<CState*> reused(spare);
    std::vector<CState*>& candidates = *reused;
    for (const auto& state : _States) {
        if (state->_bColony)
            continue;
        bool craftsmen = false;
        int pops = 0;
        // The kinds from the provinces' copies of the pops' values, side by side.
        for (const CProvince* province : *state) {
            pops += static_cast<int>(province->_Pops.GetSize());
            if (craftsmen)
                continue;
            for (const CPopValues& pop : province->GetPopValues())
                craftsmen = craftsmen || pop.workforce == WF_CRAFTSMEN;
        }
        const bool factories = !state->_Factories.IsEmpty();
        // A state becomes a candidate with unemployed clerks, as home of the capital, with a free
        // factory place, or, without factories, with more than 20 pops, none of them craftsmen,
        // and next to no unemployment.
        if (!state->_UnemployedClerks.IsEmpty() ||
            (capital != nullptr && capital->_pState == state.get()) ||
            (factories && FreePlaces(*state) >= 1) ||
            (!factories && state->_vUnemployed <= 0.01f && pops > 20 && !craftsmen))
            candidates.push_back(state.get());
    }
    const float workers = _vPopulation[WF_CLERKS] + _vPopulation[WF_CRAFTSMEN];
    if ((candidates.empty() && workers >= target) || levels < 1)
        return;
    const float limit = target * 0.4f;
    for (CState* state : candidates) {
        if (state->_Factories.IsEmpty())
            continue;
        CPop* chosen = nullptr;
        CProvince* where = nullptr;
        float best = 0;
        for (CProvince* province : *state) {
            for (CPop* pop : province->_Pops) {
                float score;
                if (pop->_nWorkforce == WF_CLERKS && pop->_pEmployer == nullptr &&
                    state->_UnemployedClerks.Contains(pop->GetID())) {
                    score = 100000000;
                } else if (IsLegalConversion(pop->_nWorkforce, WF_CLERKS) ||
                           IsLegalConversion(pop->_nWorkforce, WF_CRAFTSMEN)) {
                    switch (pop->_nWorkforce) {
                    case WF_ARISTOCRATS:
                    case WF_OFFICERS:
                    case WF_CAPITALISTS:
                        // A score of 0 is never chosen, because a pop has to beat the starting
                        // best of 0.
                        score = 0;
                        break;
                    case WF_CLERGYMEN:
                        score = pop->_vSize / 20;
                        break;
                    case WF_SOLDIERS:
                        score = pop->_vSize * 0.5f;
                        break;
                    default:
                        score = pop->_vSize;
                        break;
                    }
                    if (const CBuilding* employer = pop->_pEmployer) {
                        // Pops with a job rank far lower. One of size 40 falls to 4, to 1 if it
                        // makes military goods, to 0.5 if the good is also short and to 0.25 if it
                        // is not a consumer good. A building's sole worker gets -1 and stays.
                        score /= 10;
                        const int good = employer->GetOutput();
                        if (ValidGood(good)) {
                            if (CGoods::_isForMilitary[good])
                                score *= 0.25f;
                            if (_FactoryNeeds._vGoods[good] > _vResources[good])
                                score *= 0.5f;
                            if (!CGoods::_isForConsumer[good])
                                score *= 0.5f;
                        }
                        if (employer->GetNumberOfWorkers() == 1)
                            score = -1;
                    }
                } else {
                    continue;
                }
                if (score > best) {
                    best = score;
                    chosen = pop;
                    where = province;
                }
            }
        }
        if (chosen == nullptr)
            continue;
        // With unemployed clerks in the state, or once clerks reach 40 percent of the target, the
        // pop becomes a craftsman; otherwise a clerk.
        const bool toCraftsmen =
            !state->_UnemployedClerks.IsEmpty() || limit <= _vPopulation[WF_CLERKS];
        const int type = toCraftsmen ? WF_CRAFTSMEN : WF_CLERKS;
        if (!CanConvertPop(chosen, type, *where, true))
            continue;
        ConvertPop(chosen, static_cast<QZWorkforceType>(type), true);
        // The new clerk is listed as unemployed here, so a later run finds it and, if it still has
        // no employer, prefers it for conversion to a craftsman.
        if (!toCraftsmen && !state->_UnemployedClerks.Contains(chosen->GetID()))
            state->_UnemployedClerks.Append(chosen->GetID());
    }
}

void CQZCountry::AutoMakeCapitalists()
{
    if (_bPrimitive || _vPopulation[WF_CAPITALISTS] >= 0.1f * _vTotalPopulation ||
        DayOfMonth() % 15 != GetNumber() % 15)
        return;
    for (const auto& state : _States) {
        if (state->_bColony)
            continue;
        float capitalists = 0;
        for (const CProvince* province : *state) {
            for (const CPop* pop : province->_Pops) {
                if (pop->_nWorkforce != WF_CAPITALISTS)
                    continue;
                if (pop->_vSize > 0.01f)
                    return;
                capitalists += pop->_vSize;
            }
        }
        const float v = 1 + capitalists * _vCapitalistBonus * 0.1f;
        int workers = 0;
        for (const CBuilding* factory : state->_Factories)
            workers += factory->GetNumberOfWorkers();
        if (v >= 1.1f || static_cast<float>(workers) / 10 + 1 < v || state->_Factories.IsEmpty())
            continue;
        CPop* chosen = nullptr;
        CProvince* where = nullptr;
        float best = 0;
        for (CProvince* province : *state) {
            for (CPop* pop : province->_Pops) {
                if (pop->_nWorkforce != WF_CLERKS)
                    continue;
                // Unemployed clerks count ten times: one of size 10 outweighs an employed one of
                // 60. A building with fewer than 3 workers loses none, since 0 does not beat the
                // starting best.
                float score = pop->_vSize;
                if (pop->_pEmployer == nullptr)
                    score = pop->_vSize * 10;
                else if (pop->_pEmployer->GetNumberOfWorkers() < 3)
                    score = 0;
                if (score > best) {
                    best = score;
                    chosen = pop;
                    where = province;
                }
            }
        }
        if (chosen == nullptr)
            continue;
        if (CanConvertPop(chosen, WF_CAPITALISTS, *where, true))
            ConvertPop(chosen, WF_CAPITALISTS, true);
        // One attempt in a run, even if the conversion was not allowed; the remaining states wait
        // for a later run.
        return;
    }
}
