#include "country/country.h"
#include "country/pop_base_costs.h"
#include "country/province_row.h"
#include "country/unit_tally.h"
#include "engine/day_parts.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "engine/text_format.h"
#include "events/event_classes_province.h"
#include "events/posting.h"
#include "military/development.h"
#include "military/division.h"
#include "military/unit.h"
#include "script/new_text.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/pop_pass.h"
#include "world/pop_value_changes.h"
#include "world/price.h"
#include "world/province.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

void CQZCountry::CalcPopSize()
{
    std::fill(std::begin(_vPopulation), std::end(_vPopulation), 0.0f);
    std::fill(std::begin(_vWeightedPopulation), std::end(_vWeightedPopulation), 0.0f);
    _vTotalPopulation = 0;
    _vAcceptedPopulation = 0;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops) {
            const int type = pop->_nWorkforce;
            if (type < 0 || type >= kWorkforceTypes)
                continue;
            _vPopulation[type] += pop->_vSize;
            _vWeightedPopulation[type] += pop->GetWeightedSize(this);
            _vTotalPopulation += pop->_vSize;
            if (AcceptsCulture(pop->_nCulture))
                _vAcceptedPopulation += pop->_vSize;
        }
    }
}

namespace {
// The ruling party's policy of a kind, or -1 for a computer country, whose sliders keep the
// default limits.
int SliderPolicy(const CQZCountry& country, int kind)
{
    return country.IsComputerControlled() ? -1 : country.GetRulingPolicy(kind);
}
} // namespace

float CQZCountry::GetMinTax() const
{
    const int economy = SliderPolicy(*this, 0);
    return economy == 2 ? 0.2f : economy == 3 ? 0.5f : 0.0f;
}

float CQZCountry::GetMaxTax() const
{
    return SliderPolicy(*this, 0) == 0 ? 0.5f : 1.0f;
}

float CQZCountry::GetMinSocial() const
{
    switch (SliderPolicy(*this, 0)) {
    case 1:
        return 0.1f;
    case 2:
        return 0.2f;
    case 3:
        return 0.3f;
    default:
        return 0.0f;
    }
}

float CQZCountry::GetMaxSocial() const
{
    const int economy = SliderPolicy(*this, 0);
    return economy == 0 ? 0.5f : economy == 1 ? 0.8f : 1.0f;
}

float CQZCountry::GetMinDefense() const
{
    const int war = SliderPolicy(*this, 4);
    return war == 14 ? 0.3f : war == 15 ? 0.1f : 0.0f;
}

float CQZCountry::GetMaxDefense() const
{
    const int war = SliderPolicy(*this, 4);
    return war == 16 ? 0.8f : war == 17 ? 0.5f : 1.0f;
}

float CQZCountry::GetMinTariffs() const
{
    return SliderPolicy(*this, 1) == 5 ? -0.25f : -1.0f;
}

float CQZCountry::GetMaxTariffs() const
{
    return SliderPolicy(*this, 1) == 4 ? 0.25f : 1.0f;
}

void CQZCountry::LimitSliders()
{
    // The maximum first, then the minimum; a value that is no number takes the minimum.
    auto limit = [](float& value, float low, float high) {
        value = std::isnan(value) ? low : std::max(std::min(value, high), low);
    };
    const float lowestTax = GetMinTax();
    const float highestTax = GetMaxTax();
    for (float* tax : {&_vRichTax, &_vMiddleTax, &_vPoorTax})
        limit(*tax, lowestTax, highestTax);
    limit(_vSocial, GetMinSocial(), GetMaxSocial());
    limit(_vDefense, GetMinDefense(), GetMaxDefense());
    limit(_vTariff, GetMinTariffs(), GetMaxTariffs());
    limit(_vPolice, 0.0f, 1.0f);
    limit(_vEducation, 0.0f, 1.0f);
}

float CQZCountry::CalcMonthlyRP(float factor)
{
    float sum = 0.0f;
    for (int number : _OwnedProvinces) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr)
            continue;
        for (const CPop* pop : province->_Pops)
            sum += pop->GetRPGain(this);
    }
    if (_vAcceptedPopulation != 0)
        sum /= _vAcceptedPopulation;
    return sum * factor;
}

float CQZCountry::GetTechSizeMod()
{
    if (_vMonthlyRP == 0)
        _vMonthlyRP = CalcMonthlyRP(1.0f);
    const float rp = _vMonthlyRP;
    float mod = 1.0f;
    if (rp >= 8)
        mod = 0.75f;
    else if (rp >= 4)
        mod = 0.8333333f;
    else if (rp >= 2.5f)
        mod = 0.9166667f;
    else if (rp >= 1)
        mod = 1.0f;
    else if (rp > 0.8f)
        mod = 1.0833334f;
    else if (rp > 0.4f)
        mod = 1.1666666f;
    return _bPrimitive ? mod * 2 : mod;
}

// --- the day's accounts ---

namespace {
constexpr int kEducationAccount = 0;
constexpr int kPoliceAccount = 1;
constexpr int kSocialAccount = 2;
constexpr int kDefenseAccount = 3;
constexpr int kFirstCorruption = 50;
constexpr int kCorruptionKinds = 9;
constexpr int kPublicMeetingsTable = 4;

const CProvince* OwnedProvince(int number)
{
    return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
}

bool IsColony(const CProvince& province)
{
    return province._pState != nullptr && province._pState->_bColony;
}

// The reform levels in the order of the world's reform tables.
void ReformLevels(const CQZCountry& country, int (&levels)[kReformTables])
{
    const int values[kReformTables] = {
        country._nVotingRights,          country._nPressRights,       country._nPoliticalParties,
        country._nTradeUnions,           country._bPublicMeetings,    country._nMaximumWorkhours,
        country._nMinimumWages,          country._nSafetyRegulations, country._nHealthCare,
        country._nUnemploymentSubsidies, country._nPensionFunds,
    };
    std::copy(std::begin(values), std::end(values), std::begin(levels));
}
} // namespace

void CQZCountry::BookDailyTaxes()
{
    const float efficiency = GetTaxEfficiency();
    AddIncome(INCOME_TAX_RICH, _vRich * _vRichTax * _vRichStrata * efficiency);
    AddIncome(INCOME_TAX_POOR, _vPoor * _vPoorTax * _vPoorStrata * efficiency);
    AddIncome(INCOME_TAX_MIDDLE, _vMiddle * _vMiddleTax * _vMiddleStrata * efficiency);
    AddIncome(INCOME_STATE_BONDS, _vBondSaleMod * _vStateBonds / 30.0f);
    AddExpense(EXPENSE_INTEREST, std::max(0.0f, _vLoan * _vLoanInterestRate / 360.0f));
}

float CQZCountry::GetMonthlyReformsCost() const
{
    int levels[kReformTables];
    ReformLevels(*this, levels);
    const CReform* reforms[kReformTables] = {};
    bool countsPops = false;
    for (int table = 0; table < kReformTables; ++table) {
        const int level = levels[table];
        if (level < 0 || level >= kReformLevels[table])
            continue;
        reforms[table] = gGlobal._pReforms[table][level];
        countsPops = countsPops || (reforms[table] != nullptr && reforms[table]->_vMonthly > 0 &&
                                    reforms[table]->_nKind != REFORM_ARISTO_CAP_EFF);
    }
    // The base edition asks this every day: the pops are walked once for all the reforms.
    const CReformPopSums sums = countsPops ? CReform::SumPops(*this) : CReformPopSums{};
    float sum = 0.0f;
    for (const CReform* reform : reforms)
        if (reform != nullptr)
            sum += reform->GetMonthlyCostFromSums(this, sums);
    sum *= _vAccountEff[kSocialAccount];
    return _bPrimitive ? sum / 3.0f : sum;
}

namespace {
// A province's share of the police's base cost.
float PoliceCostOf(const CProvince& province)
{
    float cost = static_cast<float>(province._Pops.GetSize()) / (IsColony(province) ? 40 : 10);
    if (province._nCorruption >= 0)
        cost += 1.0f;
    return cost;
}
} // namespace

float CQZCountry::GetPoliceBaseCost() const
{
    float provinces = 0.0f;
    for (int number : OwnedRow(*this))
        if (const CProvince* province = OwnedProvince(number))
            provinces += PoliceCostOf(*province);
    return PoliceBaseCost(provinces);
}

float CQZCountry::PoliceBaseCost(float provinces) const
{
    float cost = provinces;
    for (const auto& state : _States)
        for (const CBuilding* factory : state->_Factories)
            if (!factory->_bFrozen)
                cost += CPriceDB::_vFactoryCrime;
    if (_bPrimitive)
        cost /= 3.0f;
    return cost * CPriceDB::_vCrime * _vAccountEff[kPoliceAccount];
}

namespace {
// The pops' base costs summed afresh, before the country's factors.
void PopBaseCostsWalked(const CQZCountry& country, float& education, float& military);

// What a walk over a country's pop values summed, and what the sums stood on.
struct PopCostsCopy {
    const CQZCountry* country = nullptr;
    uint64_t owned = 0;
    uint64_t popLists = 0;
    uint64_t popValues = 0;
    uint64_t stateLists = 0;
    float literacy = 0;
    float militaryPrice = 0;
    // The country's states and whether each was a colony: a province's colony flag is its
    // state's.
    std::vector<std::pair<const CState*, bool>> states;
    float education = 0;
    float military = 0;
    bool known = false;
};

PopCostsCopy* CostsCopy(const CQZCountry& country)
{
    static PopCostsCopy copies[kCountryCount];
    const int number = country.GetNumber();
    return number >= 0 && number < kCountryCount ? &copies[number] : nullptr;
}

bool SameStates(const PopCostsCopy& copy, const CQZCountry& country)
{
    if (copy.states.size() != country._States.size())
        return false;
    for (std::size_t i = 0; i < copy.states.size(); ++i)
        if (copy.states[i].first != country._States[i].get() ||
            copy.states[i].second != country._States[i]->_bColony)
            return false;
    return true;
}

const PopCostsCopy* HeldCosts(const CQZCountry& country)
{
    const PopCostsCopy* copy = CostsCopy(country);
    if (copy == nullptr || !copy->known || copy->country != &country ||
        copy->owned != country._OwnedProvinces.GetStamp() ||
        copy->popLists != gListStampOf<CPop*>.load(std::memory_order_relaxed) ||
        copy->popValues != gPopValueChanges ||
        copy->stateLists != gListStampOf<CProvince*>.load(std::memory_order_relaxed) ||
        copy->literacy != CPriceDB::_vLiteracy || copy->militaryPrice != CPriceDB::_vMilitary ||
        !SameStates(*copy, country))
        return nullptr;
    return copy;
}
} // namespace

void KeepPopBaseCosts(const CQZCountry& country, float education, float military,
                      bool ownStates)
{
    PopCostsCopy* copy = CostsCopy(country);
    if (copy == nullptr)
        return;
    // A province in another country's state would take a colony flag not watched here.
    copy->known = ownStates;
    if (!ownStates)
        return;
    copy->country = &country;
    copy->owned = country._OwnedProvinces.GetStamp();
    copy->popLists = gListStampOf<CPop*>.load(std::memory_order_relaxed);
    copy->popValues = gPopValueChanges;
    copy->stateLists = gListStampOf<CProvince*>.load(std::memory_order_relaxed);
    copy->literacy = CPriceDB::_vLiteracy;
    copy->militaryPrice = CPriceDB::_vMilitary;
    copy->states.clear();
    for (const auto& state : country._States)
        copy->states.emplace_back(state.get(), state->_bColony);
    copy->education = education;
    copy->military = military;
    copy->known = true;
}

void CQZCountry::GetPopBaseCosts(float& education, float& military) const
{
    education = 0.0f;
    military = 0.0f;
    const PopCostsCopy* held = HeldCosts(*this);
#ifdef NDEBUG
    if (held != nullptr) {
        education = held->education;
        military = held->military;
    } else
#endif
    {
        PopBaseCostsWalked(*this, education, military);
        // Debug builds walk every time and hold the kept sums to the walk's, bit for bit.
        assert(held == nullptr ||
               (std::bit_cast<uint32_t>(held->education) == std::bit_cast<uint32_t>(education) &&
                std::bit_cast<uint32_t>(held->military) == std::bit_cast<uint32_t>(military)));
    }
    if (_bPrimitive) {
        education /= 3.0f;
        military /= 3.0f;
    }
    education *= _vAccountEff[kEducationAccount];
    military *= _vAccountEff[kDefenseAccount];
}

namespace {
void PopBaseCostsWalked(const CQZCountry& country, float& education, float& military)
{
    // The provinces' records asked for some provinces ahead, their pop values nearer.
    constexpr std::size_t kRecordsAhead = 8;
    constexpr std::size_t kValuesAhead = 4;
    const std::vector<int>& owned = OwnedRow(country);
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (i + kRecordsAhead < owned.size())
            if (const CProvince* next = OwnedProvince(owned[i + kRecordsAhead])) {
                next->PrefetchPopRecord();
                __builtin_prefetch(&next->_pState);
            }
        if (i + kValuesAhead < owned.size())
            if (const CProvince* next = OwnedProvince(owned[i + kValuesAhead])) {
                next->PrefetchPopValues();
                __builtin_prefetch(next->_pState);
            }
        if (const CProvince* province = OwnedProvince(owned[i])) {
            const bool colony = IsColony(*province);
            for (const CPopValues& pop : province->GetPopValues()) {
                education += CPop::EducationBaseCost(pop.workforce, pop.size, colony);
                military += CPop::MilitaryBaseCost(pop.workforce, pop.size, colony);
            }
        }
    }
}
} // namespace

float CQZCountry::GetEducationBaseCost() const
{
    float education = 0;
    float military = 0;
    GetPopBaseCosts(education, military);
    return education;
}

float CQZCountry::GetMilitaryBaseCost() const
{
    float education = 0;
    float military = 0;
    GetPopBaseCosts(education, military);
    return military;
}

float CQZCountry::GetArmyMaintenance() const
{
    return GetArmyMaintenance(_vLandMaintenance);
}

float CQZCountry::GetArmyMaintenance(float level) const
{
    float cost = 0.0f;
    for (const CQZUnit* unit : _UnitList)
        if (!unit->isNavalUnit())
            cost += unit->_nOwner == GetNumber() ? unit->GetMaintenanceCostAt(level)
                                                 : unit->GetMaintenanceCost();
    for (const auto& division : _Divisions)
        if (division->IsLand())
            cost += division->GetMaintenanceCost() * level / 30.0f;
    for (const auto& development : _Developments)
        if (development->IsArmy() && development->IsFinished())
            cost += development->GetMaintenanceCost() * level / 30.0f;
    return cost;
}

float CQZCountry::GetNavyMaintenance() const
{
    return GetNavyMaintenance(_vNavalMaintenance);
}

float CQZCountry::GetNavyMaintenance(float level) const
{
    float cost = 0.0f;
    for (const CQZUnit* unit : _UnitList)
        if (unit->isNavalUnit())
            cost += unit->_nOwner == GetNumber() ? unit->GetMaintenanceCostAt(level)
                                                 : unit->GetMaintenanceCost();
    for (const auto& division : _Divisions)
        if (division->IsNaval())
            cost += division->GetMaintenanceCost() * level / 30.0f;
    for (const auto& development : _Developments)
        if (development->IsNavy() && development->IsFinished())
            cost += development->GetMaintenanceCost() * level / 30.0f;
    return std::max(0.0f, cost);
}

namespace {

// A development's kind and date, which every day reads (the rest only once it is done).
void PrefetchDevelopment(const CDevelopment* development)
{
    __builtin_prefetch(&development->_nType);
    __builtin_prefetch(&development->_Date);
}

// The units' and the pool's part of the upkeep, summed in DailyTroopUpkeep's order. keepable:
// every unit is the country's own, every unit division names its unit and is of its kind (land
// in armies), and every pool division names the country and no unit, so that the value stamps
// of the country see each of their changes, the land stamp each change of the army's part.
struct ForcesUpkeep {
    float army = 0.0f;
    float navy = 0.0f;
    bool keepable = true;
};

ForcesUpkeep SumForcesUpkeep(const CQZCountry& country, const UnitDivisionRow& row, float land,
                             float naval)
{
    const int self = country.GetNumber();
    ForcesUpkeep sum;
    float& army = sum.army;
    float& navy = sum.navy;
    // A unit's own upkeep is CQZUnit::GetMaintenanceCostAt's sum, from the side-by-side
    // divisions, asked for across units.
    const std::vector<CQZUnit*>& units = row.units;
    const std::vector<CDivision*>& divisions = row.divisions;
    const auto& pool = country._Divisions;
    // The first of each row asked for together, before any walk waits on one: the divisions in
    // hand arrive while the units are walked.
    for (std::size_t i = 0; i < kDivisionsAhead && i < divisions.size(); ++i)
        PrefetchDivisionUpkeep(divisions[i]);
    for (std::size_t i = 0; i < kDivisionsAhead && i < pool.size(); ++i)
        PrefetchDivision(pool[i].get());
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i + kUnitsAhead < units.size())
            PrefetchUnit(units[i + kUnitsAhead]);
        const CQZUnit* unit = units[i];
        const bool atSea = unit->isNavalUnit();
        float& cost = atSea ? navy : army;
        if (unit->_nOwner != self) {
            sum.keepable = false;
            cost += unit->GetMaintenanceCost();
            continue;
        }
        float own = 0.0f;
        for (std::size_t k = row.first[i]; k < row.first[i + 1]; ++k) {
            if (k + kDivisionsAhead < divisions.size())
                PrefetchDivisionUpkeep(divisions[k + kDivisionsAhead]);
            own += divisions[k]->GetMaintenanceCost();
            sum.keepable = sum.keepable && divisions[k]->_pUnit == unit &&
                           divisions[k]->IsLand() != atSea;
        }
        cost += own * ((atSea ? naval : land) / 30.0f);
    }
    // The divisions in hand, each asked for a few ahead.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        if (i + kDivisionsAhead < pool.size())
            PrefetchDivision(pool[i + kDivisionsAhead].get());
        const CDivision& division = *pool[i];
        if (division.IsLand())
            army += division.GetMaintenanceCost() * land / 30.0f;
        if (division.IsNaval())
            navy += division.GetMaintenanceCost() * naval / 30.0f;
        sum.keepable =
            sum.keepable && division._pCountry == &country && division._pUnit == nullptr;
    }
    return sum;
}

// A country's ForcesUpkeep with what it was summed from: it holds while the country's units and
// divisions are the same objects in the same places, the units its own and of the same kind, the
// two levels the same, and no division value stamp it reads has moved.
struct KeptForcesUpkeep {
    // Room for most countries' forces, taken before the first day: a later day seldom needs
    // more.
    static constexpr std::size_t kRoom = 32;
    KeptForcesUpkeep()
    {
        units.reserve(kRoom);
        atSea.reserve(kRoom);
        first.reserve(kRoom + 1);
        divisions.reserve(kRoom);
        pool.reserve(kRoom);
        poolSides.reserve(kRoom);
    }
    bool known = false;
    // The country's stamps of its land divisions and of the others (gDivisionKindStamps).
    uint64_t landStamp = 0;
    uint64_t otherStamp = 0;
    uint64_t loose = 0;
    // The pool's change mark, row and size when kept: the row and size catch a test's direct
    // write that leaves the mark.
    uint64_t poolChanges = 0;
    const std::unique_ptr<CDivision>* poolData = nullptr;
    uint32_t land = 0;
    uint32_t naval = 0;
    std::vector<const CQZUnit*> units;
    std::vector<uint8_t> atSea;
    std::vector<uint32_t> first;
    std::vector<const CDivision*> divisions;
    std::vector<const CDivision*> pool;
    // Each pool division's side: kArmySide when land, kNavySide when naval.
    std::vector<uint8_t> poolSides;
    float army = 0.0f;
    float navy = 0.0f;
};

constexpr int kArmySide = 1;
constexpr int kNavySide = 2;
constexpr int kWholeUpkeep = -1;

template <class Kept, class Now>
bool SameRow(const std::vector<Kept>& kept, const std::vector<Now>& now)
{
    return kept.size() == now.size() && std::equal(kept.begin(), kept.end(), now.begin());
}

// The sides (kArmySide, kNavySide) whose kept sum may have changed, or kWholeUpkeep when the
// rows no longer hold.
int ChangedSides(const KeptForcesUpkeep& kept, const CQZCountry& country,
                 const UnitDivisionRow& row, uint32_t land, uint32_t naval)
{
    const int self = country.GetNumber();
    if (!kept.known || kept.loose != gDivisionValueStamps[kDivisionStampCountries] ||
        !SameRow(kept.units, row.units) || !SameRow(kept.first, row.first) ||
        !SameRow(kept.divisions, row.divisions) || kept.poolChanges != country._nPoolChanges ||
        kept.poolData != country._Divisions.data() || kept.pool.size() != country._Divisions.size())
        return kWholeUpkeep;
#ifndef NDEBUG
    for (std::size_t i = 0; i < kept.pool.size(); ++i)
        assert(kept.pool[i] == country._Divisions[i].get());
#endif
    const std::size_t count = row.units.size();
    for (std::size_t i = 0; i < kUnitsAhead && i < count; ++i)
        __builtin_prefetch(row.units[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kUnitsAhead < count)
            __builtin_prefetch(row.units[i + kUnitsAhead]);
        const CQZUnit* unit = row.units[i];
        if (unit->_nOwner != self || unit->isNavalUnit() != (kept.atSea[i] != 0))
            return kWholeUpkeep;
    }
    int changed = 0;
    if (kept.landStamp != gDivisionKindStamps[0][self] || kept.land != land)
        changed |= kArmySide;
    if (kept.otherStamp != gDivisionKindStamps[1][self] || kept.naval != naval)
        changed |= kNavySide;
    return changed;
}

// One side's sum from the kept rows, in SumForcesUpkeep's order: only that side's divisions
// are read.
float SumKeptSide(const KeptForcesUpkeep& kept, int side, float land, float naval)
{
    const bool atSea = side == kNavySide;
    const float level = atSea ? naval : land;
    float cost = 0.0f;
    const std::size_t count = kept.units.size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((kept.atSea[i] != 0) != atSea)
            continue;
        const std::size_t to = kept.first[i + 1];
        for (std::size_t k = kept.first[i]; k < to && k < kept.first[i] + kDivisionsAhead; ++k)
            PrefetchDivisionUpkeep(kept.divisions[k]);
        float own = 0.0f;
        for (std::size_t k = kept.first[i]; k < to; ++k)
            own += kept.divisions[k]->GetMaintenanceCost();
        cost += own * (level / 30.0f);
    }
    for (std::size_t i = 0; i < kept.pool.size(); ++i)
        if (kept.poolSides[i] == side)
            cost += kept.pool[i]->GetMaintenanceCost() * level / 30.0f;
    return cost;
}

void Keep(KeptForcesUpkeep& kept, const CQZCountry& country, const UnitDivisionRow& row,
          uint32_t land, uint32_t naval, const ForcesUpkeep& sum)
{
    kept.known = sum.keepable;
    if (!kept.known)
        return;
    kept.landStamp = gDivisionKindStamps[0][country.GetNumber()];
    kept.otherStamp = gDivisionKindStamps[1][country.GetNumber()];
    kept.loose = gDivisionValueStamps[kDivisionStampCountries];
    kept.poolChanges = country._nPoolChanges;
    kept.poolData = country._Divisions.data();
    kept.land = land;
    kept.naval = naval;
    // Twice the room a row outgrows.
    const auto room = [](auto& row, std::size_t size) {
        if (row.capacity() < size)
            row.reserve(2 * size);
    };
    room(kept.units, row.units.size());
    room(kept.atSea, row.units.size());
    room(kept.first, row.first.size());
    room(kept.divisions, row.divisions.size());
    room(kept.pool, country._Divisions.size());
    room(kept.poolSides, country._Divisions.size());
    kept.units.assign(row.units.begin(), row.units.end());
    kept.atSea.clear();
    for (const CQZUnit* unit : row.units)
        kept.atSea.push_back(unit->isNavalUnit() ? 1 : 0);
    kept.first.assign(row.first.begin(), row.first.end());
    kept.divisions.assign(row.divisions.begin(), row.divisions.end());
    kept.pool.clear();
    kept.poolSides.clear();
    for (const auto& division : country._Divisions) {
        kept.pool.push_back(division.get());
        kept.poolSides.push_back(static_cast<uint8_t>(division->IsLand()    ? kArmySide
                                                      : division->IsNaval() ? kNavySide
                                                                            : 0));
    }
    kept.army = sum.army;
    kept.navy = sum.navy;
}

// How many developments ahead their walk asks for one's lines.
constexpr std::size_t kDevelopmentsAhead = 4;

// Whether the kept done developments are still the done ones: the list is as it was, and today
// lies between the day they were found and the first day one of the others is done.
bool HoldsDone(const KeptDoneDevelopments& done, const CQZCountry& country, const CDate* today)
{
    if (!done.known || today == nullptr || done.changes != country._nDevelopmentChanges ||
        done.data != country._Developments.data() || done.size != country._Developments.size())
        return false;
    const int32_t now = KeptDoneDevelopments::Order(*today);
    return done.from <= now && now < done.until;
}

// Adds the done developments' upkeep to the sums, each asked for a few ahead; with `keep`,
// notes which are done and until when, or that there are too many to note, and the others'
// manpower.
void SumDevelopments(const CQZCountry& country, float land, float naval, float& army, float& navy,
                     KeptDoneDevelopments* keep)
{
    const auto& developments = country._Developments;
    const CDate* today = CQZGame::GetCurrentDate();
    int32_t until = INT32_MAX;
    bool fits = developments.size() <= UINT16_MAX;
    uint8_t count = 0;
    int waiting = 0;
    for (std::size_t i = 0; i < developments.size(); ++i) {
        if (i + kDevelopmentsAhead < developments.size())
            PrefetchDevelopment(developments[i + kDevelopmentsAhead].get());
        const CDevelopment& development = *developments[i];
        const bool finished = development.IsFinished();
        if (!finished) {
            until = std::min(until, KeptDoneDevelopments::Order(development._Date));
            if (keep != nullptr && waiting < KeptDoneDevelopments::kMostWaiting)
                keep->waitingManpower[waiting] = development._Cost._vManpower;
            ++waiting;
        } else if (count == KeptDoneDevelopments::kMost)
            fits = false;
        else if (keep != nullptr)
            keep->done[count++] = static_cast<uint16_t>(i);
        if (development.IsArmy() && finished)
            army += development.GetMaintenanceCost() * land / 30.0f;
        if (development.IsNavy() && finished)
            navy += development.GetMaintenanceCost() * naval / 30.0f;
    }
    if (keep == nullptr || today == nullptr)
        return;
    keep->known = fits;
    keep->changes = country._nDevelopmentChanges;
    keep->data = developments.data();
    keep->size = static_cast<uint32_t>(developments.size());
    keep->from = KeptDoneDevelopments::Order(*today);
    keep->until = until;
    keep->count = count;
    keep->waitingKept = waiting <= KeptDoneDevelopments::kMostWaiting;
    keep->waiting = static_cast<uint8_t>(keep->waitingKept ? waiting : 0);
}

} // namespace

TroopUpkeep DailyTroopUpkeep(const CQZCountry& country)
{
    // Each sum adds its terms in the order of GetArmyMaintenance and GetNavyMaintenance.
    const float land = country._vLandMaintenance;
    const float naval = country._vNavalMaintenance;
    const int self = country.GetNumber();
    const auto& developments = country._Developments;
    const CDate* today = CQZGame::GetCurrentDate();
    KeptDoneDevelopments& done = country._KeptDoneDevelopments;
    const bool doneHolds = HoldsDone(done, country, today);
    if (!doneHolds)
        for (std::size_t i = 0; i < kDevelopmentsAhead && i < developments.size(); ++i)
            PrefetchDevelopment(developments[i].get());
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    // The units' and the pool's part is kept: on most calls none of its inputs has changed.
    ForcesUpkeep forces;
    if (self >= 0 && self < kDivisionStampCountries) {
        static KeptForcesUpkeep kept[kDivisionStampCountries];
        KeptForcesUpkeep& mine = kept[self];
        const uint32_t landBits = std::bit_cast<uint32_t>(land);
        const uint32_t navalBits = std::bit_cast<uint32_t>(naval);
        const int changed = ChangedSides(mine, country, row, landBits, navalBits);
        if (changed != kWholeUpkeep && changed != (kArmySide | kNavySide)) {
            // Often only the fleets' repair has moved a stamp: the army's sum holds.
            if (changed == kArmySide)
                mine.army = SumKeptSide(mine, kArmySide, land, naval);
            else if (changed == kNavySide)
                mine.navy = SumKeptSide(mine, kNavySide, land, naval);
            mine.landStamp = gDivisionKindStamps[0][self];
            mine.otherStamp = gDivisionKindStamps[1][self];
            mine.land = landBits;
            mine.naval = navalBits;
            forces.army = mine.army;
            forces.navy = mine.navy;
#ifndef NDEBUG
            const ForcesUpkeep fresh = SumForcesUpkeep(country, row, land, naval);
            assert(std::bit_cast<uint32_t>(fresh.army) == std::bit_cast<uint32_t>(forces.army));
            assert(std::bit_cast<uint32_t>(fresh.navy) == std::bit_cast<uint32_t>(forces.navy));
#endif
        } else {
            forces = SumForcesUpkeep(country, row, land, naval);
            Keep(mine, country, row, landBits, navalBits, forces);
        }
    } else {
        forces = SumForcesUpkeep(country, row, land, naval);
    }
    float army = forces.army;
    float navy = forces.navy;
    if (doneHolds) {
        // Only the done ones add a term: the others' dates still lie ahead.
#ifndef NDEBUG
        float freshArmy = army;
        float freshNavy = navy;
        SumDevelopments(country, land, naval, freshArmy, freshNavy, nullptr);
#endif
        for (uint8_t k = 0; k < done.count; ++k) {
            const CDevelopment& development = *developments[done.done[k]];
            if (development.IsArmy() && development.IsFinished())
                army += development.GetMaintenanceCost() * land / 30.0f;
            if (development.IsNavy() && development.IsFinished())
                navy += development.GetMaintenanceCost() * naval / 30.0f;
        }
        assert(std::bit_cast<uint32_t>(freshArmy) == std::bit_cast<uint32_t>(army));
        assert(std::bit_cast<uint32_t>(freshNavy) == std::bit_cast<uint32_t>(navy));
    } else {
        SumDevelopments(country, land, naval, army, navy, today != nullptr ? &done : nullptr);
    }
    return {army, std::max(0.0f, navy)};
}

float LessWaitingDevelopmentsManpower(const CQZCountry& country, float manpower)
{
    const KeptDoneDevelopments& done = country._KeptDoneDevelopments;
    if (done.waitingKept && HoldsDone(done, country, CQZGame::GetCurrentDate())) {
#ifndef NDEBUG
        float fresh = manpower;
        for (const auto& development : country._Developments)
            if (!development->IsFinished())
                fresh -= development->_Cost._vManpower;
#endif
        for (uint8_t i = 0; i < done.waiting; ++i)
            manpower -= done.waitingManpower[i];
        assert(std::bit_cast<uint32_t>(fresh) == std::bit_cast<uint32_t>(manpower));
        return manpower;
    }
    for (const auto& development : country._Developments)
        if (!development->IsFinished())
            manpower -= development->_Cost._vManpower;
    return manpower;
}

void CQZCountry::PayTroopMaintenance()
{
    const TroopUpkeep upkeep = DailyTroopUpkeep(*this);
    AddExpense(EXPENSE_ARMY, upkeep.army);
    AddExpense(EXPENSE_FLEET, upkeep.navy);
}

float CQZCountry::GetPrestigeFromDefenseSpending() const
{
    struct Slot {
        const CQZCountry* country = nullptr;
        float value = 0.0f;
    };
    Slot slots[3];
    for (const CQZCountry* country : _pCountry) {
        if (country == nullptr)
            continue;
        const float value = country->_pLedger->_vLastDayIncomeTotal * country->_vDefense;
        for (Slot& slot : slots) {
            if (slot.country == nullptr || slot.value < value) {
                slot = {country, value};
                break;
            }
        }
    }
    for (const Slot& slot : slots)
        if (slot.country == this)
            return 1.0f;
    return 0.0f;
}

float CQZCountry::GetLiteracyChange(float education) const
{
    return education > 0.5f ? (education - 0.5f) * 0.002f * (1.25f - _vLiteracy)
                            : (0.5f - education) * -0.00075f;
}

float CQZCountry::GetManpowerImprovement() const
{
    return std::max(0.0f, _vMaxManpower / 720.0f) * _vDefense;
}

float CQZCountry::GetLeaderShipImprovement() const
{
    float gain = 0.0f;
    for (int number : _OwnedProvinces)
        if (const CProvince* province = OwnedProvince(number))
            for (const CPop* pop : province->_Pops)
                if (AcceptsCulture(pop->_nCulture))
                    gain += pop->GetLeadershipGain();
    return gain * _vDefense;
}

int CQZCountry::GetMonthlyExtraTransports() const
{
    if (_nHomePorts <= 0)
        return 0;
    return (_LandAreas.GetSize() + _nHomePorts) / 5;
}

float CQZCountry::GetNumberOfPops() const
{
    return _vTotalPopulation;
}

float CQZCountry::CalcDailyDI() const
{
    float di = IsGreatPower() ? 2.0f : 1.0f;
    if (AmIAtWar())
        di += 1.0f;
    for (const float threshold : {25.0f, 100.0f, 500.0f, 2500.0f})
        if (_vPrestige > threshold)
            di += 0.25f;
    di = std::max(1.0f, di * _vDiplomaticEfficiency);
    if (IsSatellite() || IsDominion())
        di /= 2.0f;
    if (_bPrimitive)
        di /= 2.0f;
    else if (IsComputerControlled())
        di *= 2.0f;
    return di / 360.0f;
}

const char* CQZCountry::GetMonthlyDIDesc() const
{
    static char text[1024];
    size_t length = 0;
    auto line = [&length](const char* key, double amount) {
        if (length >= sizeof text - 1)
            return;
        length +=
            FormatText(text + length, sizeof text - length, TextStrings.GetString(key), {amount});
    };
    text[0] = '\0';
    line("ROL_DI_BASE", 1.0);
    if (IsGreatPower())
        line("ROL_DI_GP", 1.0);
    if (AmIAtWar())
        line("ROL_DI_WAR", 1.0);
    const struct {
        float threshold;
        const char* key;
    } prestige[] = {{25, "ROL_DI_PRE_25"},
                    {100, "ROL_DI_PRE_100"},
                    {500, "ROL_DI_PRE_500"},
                    {2500, "ROL_DI_PRE_2500"}};
    for (const auto& step : prestige)
        if (_vPrestige > step.threshold)
            line(step.key, 0.25);
    if (_vDiplomaticEfficiency != 1.0f)
        line("ROL_DI_EFF", _vDiplomaticEfficiency);
    if (IsSatellite() || IsDominion())
        line("ROL_DI_SAT", 0.5);
    if (_bPrimitive)
        line("ROL_DI_PRI", 0.5);
    return text;
}

void CQZCountry::UpdateCorruptionBuildings()
{
    const int n = _OwnedProvinces.GetSize();
    if (n == 0)
        return;
    int a = static_cast<int>(static_cast<float>(n) * (2.0f - 2.0f * _vPolice));
    if (_nNationalValue == NATIONAL_VALUE_ORDER)
        a = static_cast<int>(static_cast<float>(a) * 0.9f);
    const int b = 2 * n - a;
    // The provinces as the day found them, taken only on the rare days that build or pull down:
    // the events may change the list.
    // The copy's room is kept from call to call.
    static std::vector<int> owned;
    bool taken = false;
    auto takeOwned = [&] {
        if (taken)
            return;
        taken = true;
        owned.clear();
        for (int number : _OwnedProvinces)
            owned.push_back(number);
    };
    int built = 0;
    if (30 * (std::rand() % 300) < a) {
        takeOwned();
        int type = kFirstCorruption + std::rand() % kCorruptionKinds;
        while (type >= kFirstCorruption && !_bAllowedBuilding[type])
            --type;
        if (type < kFirstCorruption)
            return;
        const int start = std::rand() % n;
        for (int i = 0; i < n; ++i) {
            const int number = owned[static_cast<size_t>((start + i) % n)];
            const CProvince* province = OwnedProvince(number);
            if (province == nullptr || province->_nCorruption >= 0)
                continue;
            built = number;
            // Posted: the host decides during its day, which a client has already booked when
            // the change reaches it, so every machine applies it after the day.
            PostGlobalEvent(new CQZBuildingEvent(CQZEVT_ADD_BUILDING, GetID(),
                                                 CQZDynamicObject::GetUniqueDynamicID(),
                                                 QZBuildingType(type), number, false));
            break;
        }
    }
    const int r = _bPrimitive ? std::rand() % 600 : std::rand() % 300;
    if (30 * r >= b)
        return;
    takeOwned();
    for (int number : owned) {
        const CProvince* province = OwnedProvince(number);
        if (province == nullptr || province->_nCorruption < 0 || number == built)
            continue;
        // The province keeps its corruption building by type alone: it has no identity. Posted,
        // as a new one is.
        PostGlobalEvent(new CQZBuildingEvent(CQZEVT_REMOVE_BUILDING, GetID(), DynamicID(),
                                             QZBuildingType(province->_nCorruption), number,
                                             false));
        break;
    }
}

void CQZCountry::IncomeProcess()
{
    // 1. The reform level and the ruling party.
    int levels[kReformTables];
    ReformLevels(*this, levels);
    _nTotalReformLevel = _bPublicMeetings ? 1 : 0;
    for (int table = 0; table < kReformTables; ++table)
        if (table != kPublicMeetingsTable)
            _nTotalReformLevel += levels[table];
    _pRulingParty = CIdentity::GetObjectFromID(_RulingParty);

    // 2. Social spending. The police's cost (3.) is summed during the pop pass, which walks
    // the same provinces and changes nothing it counts, and booked right after it: nothing in
    // between reads the treasury or the ledger.
    AddExpense(EXPENSE_SOCIAL, GetSocialBaseCost() * _vSocial);

    // 4. Each quarter's first day: prestige from armament and vassals.
    const CDate* today = CQZGame::GetCurrentDate();
    if (today != nullptr && today->month % 3 == 0 && today->day == 1) {
        AddPrestigeAndModify(GetPrestigeFromDefenseSpending(), false, false, true);
        const CQZCountryID self = GetNumber();
        for (const CQZCountry* vassal : _pCountry) {
            if (vassal == nullptr)
                continue;
            const CQZDiplomacy& diplomacy = *vassal->_pDiplomacy;
            const CQZCountryID overlord =
                diplomacy._nSatellite != 0 ? diplomacy._nSatellite : diplomacy._nDominion;
            if (overlord != self)
                continue;
            // The rank's search is the costly part: only the vassals need it.
            const int rank = vassal->GetCurrentRank();
            if (rank > 0)
                AddPrestige(10.0f / static_cast<float>(rank));
        }
    }

    // 5. Literacy.
    _vLiteracy = std::clamp(_vLiteracy + GetLiteracyChange(_vEducation) / 30.0f, 0.01f, 0.9999f);

    // 6.-7. The parties the pops choose among: the pops' view below lists the active ones
    // itself, and nothing else reads them, so the country's list stays empty.
    _ActiveParties.RemoveAll();

    // 8. The pops' day, province by province in list order.
    if (gpPopPassWatch != nullptr)
        gpPopPassWatch->Enter();
    const CPopPolitics view(this);
    CPopDaySums sums;
    float police = 0.0f;
    auto numbered = [](int number) {
        return number > 0 && number < kProvinceCount ? CProvince::GetProvince(number) : nullptr;
    };
    // A province's few pops leave its own pass no time to ask ahead for them. The provinces
    // side by side: the walk waits on no list node.
    constexpr std::size_t kPlacesAhead = 4;
    constexpr std::size_t kArraysAhead = 2;
    const std::vector<int>& owned = OwnedRow(*this);
    for (std::size_t i = 0; i < kPlacesAhead && i < owned.size(); ++i)
        if (const CProvince* later = numbered(owned[i]))
            PrefetchPopPassPlace(*later);
    for (std::size_t i = 0; i < kArraysAhead && i < owned.size(); ++i)
        if (const CProvince* later = numbered(owned[i]))
            PrefetchPopPassArray(*later);
    if (!owned.empty())
        if (const CProvince* later = numbered(owned[0]))
            PrefetchPopPassPops(*later);
    ForEachProvince(_OwnedProvinces, owned, [&](int number, auto ahead) {
        if (const CProvince* later = numbered(ahead(kPlacesAhead)))
            PrefetchPopPassPlace(*later);
        if (const CProvince* later = numbered(ahead(kArraysAhead)))
            PrefetchPopPassArray(*later);
        if (const CProvince* later = numbered(ahead(1)))
            PrefetchPopPassPops(*later);
        CProvince* province = numbered(number);
        if (province == nullptr)
            return;
        police += PoliceCostOf(*province);
        province->_vRevoltScore = CPop::DailyPass(view, *province, sums);
    });
    if (gpPopPassWatch != nullptr)
        gpPopPassWatch->Leave();
    AddExpense(EXPENSE_CRIME_FIGHTING, _vPolice * PoliceBaseCost(police));

    // 9.-10. The statistics, and research per accepted head.
    _vTotalPopulation = sums.population;
    _vAcceptedPopulation = sums.acceptedPopulation;
    _nTotalPops = sums.count;
    _vTotalConsciousness = sums.consciousness;
    _vTotalMilitancy = sums.militancy;
    if (_nTotalPops > 0) {
        _vTotalConsciousness /= static_cast<float>(_nTotalPops);
        _vTotalMilitancy /= static_cast<float>(_nTotalPops);
    }
    for (int type = 0; type < kWorkforceTypes; ++type) {
        _nPopCount[type] = sums.countByType[type];
        _vPopulation[type] = sums.sizeByType[type];
        _vWeightedPopulation[type] = sums.weightedSizeByType[type];
        const float count = static_cast<float>(_nPopCount[type]);
        _vAverageConsciousness[type] = count > 0 ? sums.consciousnessByType[type] / count : 0.0f;
        _vAverageMilitancy[type] = count > 0 ? sums.militancyByType[type] / count : 0.0f;
    }
    float education = sums.education;
    float military = sums.military;
    const float leadership = sums.leadership;
    float research = sums.research;
    if (_vAcceptedPopulation > 0)
        research /= _vAcceptedPopulation;

    // 11. Costs per slider level.
    if (_bPrimitive) {
        military /= 3.0f;
        education /= 3.0f;
    }
    military *= _vAccountEff[kDefenseAccount];
    education *= _vAccountEff[kEducationAccount];

    // 12.-13. The manpower base, and the computer's help by difficulty.
    const float manpowerBase = std::max(0.0f, _vMaxManpower / 720.0f);
    float g = _vDefense;
    float h = 0.0f;
    if (IsComputerControlled()) {
        switch (CQZGame::GetDifficulty()) {
        case 2:
            g = std::max(g, 0.25f);
            h = 0.1f;
            break;
        case 3:
            g = std::max(g, 0.5f);
            h = 0.4f;
            break;
        case 4:
            g = 1.0f;
            h = 0.9f;
            break;
        default:
            break;
        }
    }

    // 14.-16. Spending at the real sliders; the gains.
    AddExpense(EXPENSE_EDUCATION, _vEducation * education);
    AddExpense(EXPENSE_DEFENCE, _vDefense * military);
    _vLeadership += g * leadership;
    AddManPower(g * manpowerBase);
    _vResearchPoints += (h + _vEducation) * research / 30.0f;

    // 17.
    _ActiveParties.RemoveAll();
}
