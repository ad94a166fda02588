#include "world/world_market.h"

#include "country/country.h"
#include "country/country_db.h"
#include "country/ledger.h"
#include "engine/edition.h"
#include "engine/file.h"
#include "engine/global.h"
#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_list.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/goods.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/price.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kPoolCap = 99999.0f;
constexpr float kPoolCut = 10000.0f;
constexpr int kTrusts = 55;
// How many pops ahead a walk asks for a pop's fields.
constexpr uint32_t kPopsAhead = 16;
// How many provinces ahead a walk over a country's pop values asks for them, and for the
// provinces' records where the walk has not just read them.
constexpr uint32_t kRunsAhead = 6;
constexpr uint32_t kRecordsAhead = 12;
// How many buyers ahead the buying asks for a pop, and for its row of unmet shares once the
// pop is in.
constexpr size_t kBuyersAhead = 16;
constexpr size_t kRowsAhead = 8;

bool IsColonyProvince(const CProvince* province)
{
    return province != nullptr && province->_pState != nullptr && province->_pState->_bColony;
}

// Always inlined: a function that only asks for memory looks free of effects to the
// optimiser, which drops its calls.
inline __attribute__((always_inline)) void PrefetchBytes(const void* where, size_t size)
{
    const char* at = static_cast<const char*>(where);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(at + offset);
    __builtin_prefetch(at + size - 1);
}

// The walks over all countries read each one's trade deal and stock: the record is asked for
// some countries ahead, then, once it is in, the deal and the stock it points to nearer.
constexpr size_t kCountriesAhead = 8;
constexpr size_t kDealsAhead = 4;

inline __attribute__((always_inline)) void PrefetchDeals(const std::vector<CQZCountry*>& order,
                                                         size_t at)
{
    if (at + kCountriesAhead < order.size())
        __builtin_prefetch(&order[at + kCountriesAhead]->_pTradeDeal);
    if (at + kDealsAhead < order.size()) {
        const CQZCountry* later = order[at + kDealsAhead];
        const CTradeDeal* deal = later->_pTradeDeal.get();
        __builtin_prefetch(deal->_bSell);
        PrefetchBytes(deal->_vAmount, sizeof(deal->_vAmount));
        PrefetchBytes(later->_vResources, sizeof(float) * CWorldMarket::kGoods);
    }
}

// The economic policy of the country's ruling party; -1 without one.
int EconomicPolicy(const CQZCountry* country)
{
    return country->GetRulingPolicy(0);
}

CProvince* Owned(int number)
{
    return CProvince::GetProvince(number);
}

constexpr size_t kCultureWords = (kCultureCount + 63) / 64;

// The cultures a country accepts, as bits: the pay pass asks once per pop.
class AcceptedCultures {
public:
    AcceptedCultures(const CQZCulture* accepted, const uint64_t* bits) : accepted_(accepted)
    {
        std::copy_n(bits, kCultureWords, bits_);
    }
    bool Contains(int culture) const
    {
        if (accepted_ == nullptr)
            return false;
        if (culture >= 0 && culture < kCultureCount)
            return (bits_[culture / 64] >> (culture % 64) & 1) != 0;
        return accepted_->IsAccepted(culture);
    }

private:
    const CQZCulture* accepted_;
    uint64_t bits_[kCultureWords] = {};
};

// Every set of need lists the market has laid pops' rows out by: a mark's lists are at the
// mark's number less one, so a row stays readable whatever lists came after it. Never
// destroyed: a pop may outlive every other static.
using NeedLayout = std::array<std::vector<int32_t>, kWorkforceTypes>;
std::vector<NeedLayout>& NeedLayouts()
{
    static auto* layouts = new std::vector<NeedLayout>;
    return *layouts;
}

// Moves a pop's unmet shares from the serving scratch to its row and leaves the scratch all 0
// for the next pop. A row is a handful of floats: stored one by one, not through two library
// calls per pop.
inline __attribute__((always_inline)) void MoveShares(float* scratch, float* row, size_t count)
{
    switch (count) {
#define QZ_SHARE(n)                                                                                \
    case n:                                                                                        \
        row[n - 1] = scratch[n - 1];                                                               \
        scratch[n - 1] = 0;                                                                        \
        [[fallthrough]];
        QZ_SHARE(12)
        QZ_SHARE(11)
        QZ_SHARE(10)
        QZ_SHARE(9)
        QZ_SHARE(8)
        QZ_SHARE(7)
        QZ_SHARE(6)
        QZ_SHARE(5)
        QZ_SHARE(4)
        QZ_SHARE(3)
        QZ_SHARE(2)
        QZ_SHARE(1)
#undef QZ_SHARE
    case 0:
        return;
    default:
        std::copy_n(scratch, count, row);
        std::fill_n(scratch, count, 0.0f);
        return;
    }
}

int FactoryCount(const CQZCountry* country)
{
    int count = 0;
    for (const auto& state : country->_States)
        count += state->_Factories.GetSize();
    return count;
}

} // namespace

CWorldMarket::CWorldMarket()
{
    // Without the file every base price stays 0. Every new game and every reading of a save
    // makes a market: the file is opened once, not once to look and once to read.
    const char* const kPath = "db\\economy\\resource-prices.txt";
    if (FILE* file = fopen_fixed(kPath, "r")) {
        // A read error ends the text where it happened, as the end of the file would.
        std::string text;
        char block[4096];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, file)) > 0)
            text.append(block, n);
        std::fclose(file);
        CQZParser parser;
        parser.lexer = new CLexer(kPath, text.data(), text.size());
        for (;;) {
            const int result = parser.ParseSimpleStatement();
            if (result == -1)
                break;
            if (result == 0) {
                parser.lexer->getTok();
                continue;
            }
            if (parser.GetValueToken().type == TOK_LBRACE) {
                parser.SkipBlock();
                continue;
            }
            const int good = CGoods::FindType(parser.GetNameToken());
            if (good != 0)
                _vBasePrice[good] = qsk_atof(parser.GetValueToken().text);
        }
    }
    m_Order.reserve(kCountries);
}

CWorldMarket* CWorldMarket::Get()
{
    return gGlobal._pWorldMarket;
}

namespace {

float Of(const float (&table)[CWorldMarket::kGoods], int good)
{
    return good >= 0 && good < CWorldMarket::kGoods ? table[good] : 0.0f;
}

} // namespace

float CWorldMarket::GetPrice(int good)
{
    return Get() != nullptr ? Of(Get()->_vPrice, good) : 0.0f;
}

float CWorldMarket::GetSupply(int good)
{
    return Get() != nullptr ? Of(Get()->_vSupply, good) : 0.0f;
}

float CWorldMarket::GetDemand(int good)
{
    return Get() != nullptr ? Of(Get()->_vDemand, good) : 0.0f;
}

float CWorldMarket::GetPool(int good)
{
    return Get() != nullptr ? Of(Get()->_vPool, good) : 0.0f;
}

// ---- the block ---------------------------------------------------------------------------

namespace {

CLScript* PoolScript(const float* pool)
{
    // The goods of this edition: the base edition writes no radio (its reader skips the goods
    // it does not know). Every save writes the pool: one node, not two a good.
    auto* block = new CLStatementBlock(static_cast<size_t>(edition::kLastGood));
    for (int good = 1; good <= edition::kLastGood; ++good)
        block->Float(CGoods::GetToken(good), pool[good]);
    return block;
}

} // namespace

CLScript* CWorldMarket::GetScript() const
{
    return PoolScript(_vPool);
}

CLScript* CWorldMarket::GetEmptyScript()
{
    const float empty[kGoods] = {};
    return PoolScript(empty);
}

int CWorldMarket::ParseFields(CQZParser& parser)
{
    if (parser.GetValueToken().type != TOK_LBRACE)
        parser.ParseError("No Left Curly");
    return parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        if (value.type == TOK_LBRACE) {
            const int country = CCountryDB::TagToID(key);
            // A tag that names no country keeps nobody's deal.
            if (country == 0 && stricmp(key, CCountryDB::IDToTag(0)) != 0)
                parser.SkipBlock();
            else
                _WorkDeals[country].ParseFields(parser);
            return;
        }
        const int good = CGoods::FindType(key);
        if (good != 0)
            _vPool[good] = qsk_atof(value.text);
    });
}

// ---- the day -----------------------------------------------------------------------------

const std::vector<CQZCountry*>& CWorldMarket::RankingOrder()
{
    m_Order.clear();
    bool seen[kCountries] = {};
    for (const CRankInfo& entry : gGlobal._Ranks[0]) {
        const int number = entry.country;
        if (number < 0 || number >= kCountries || seen[number])
            continue;
        seen[number] = true;
        if (CQZCountry* country = CQZCountry::_pCountry[number])
            m_Order.push_back(country);
    }
    // Countries the table does not hold yet come last, by number.
    for (int number = 0; number < kCountries; ++number) {
        if (!seen[number] && CQZCountry::_pCountry[number] != nullptr)
            m_Order.push_back(CQZCountry::_pCountry[number]);
    }
    return m_Order;
}

void CWorldMarket::DailyProcess()
{
    for (int number = 0; number < kCountries; ++number) {
        if (CQZCountry* country = CQZCountry::_pCountry[number])
            country->_vTariffBase = 0;
        std::fill(std::begin(_vSales[number]), std::end(_vSales[number]), 0.0f);
    }
    DomesticNeeds(true);
    // Nothing adds, removes or moves a pop until the day is done.
    m_bDayPops = true;
    CalculateSupply();
    CalculatePrivateNeeds();
    CalculateDemand();
    CalculatePrices();
    // A country's pops buy only from the pool and their own country's sales, so each country
    // can sell and then buy before the next sells: the same as all selling first.
    BuildNeedLists();
    const std::vector<CQZCountry*>& order = RankingOrder();
    for (size_t at = 0; at < order.size(); ++at) {
        // Within a country the buying asks for its pops ahead; the next country's first ones
        // are asked for here.
        if (at + 1 < order.size()) {
            const int next = order[at + 1]->GetNumber();
            if (next >= 0 && next < kCountries) {
                const uint32_t first = m_DayListAt[next][0];
                const uint32_t last = std::min(m_DayListAt[next][kWorkforceTypes],
                                               first + static_cast<uint32_t>(kBuyersAhead));
                for (uint32_t listed = first; listed < last; ++listed) {
                    PrefetchBytes(m_DayListed[listed].pop, sizeof(CPop));
                    __builtin_prefetch(m_DayListed[listed].values, 1);
                }
            }
        }
        PreSell(order[at], true);
        ServePops(order[at], true);
    }
    for (auto& list : m_PopLists)
        list.clear();
    for (auto& list : m_LaterPops)
        list.clear();
    m_bDayPops = false;
    PoolLeftovers();
    PerformBuys();
    for (int good = 0; good < kGoods; ++good) {
        _vPool[good] = std::max(0.0f, _vPool[good] - _PrivateDeal._vAmount[good]);
        if (_vPopNeedTotal[good] > 0 && _vPopNeedTotal[good] < _vPool[good])
            _vPool[good] = _vPopNeedTotal[good];
    }
}

void CWorldMarket::InitPrices()
{
    CalculateDomesticNeeds();
    CalculateSupply();
    CalculatePrivateNeeds();
    CalculateDemand();
    CalculatePrices();
}

void CWorldMarket::PoolLeftovers()
{
    for (int number = 0; number < kCountries; ++number) {
        if (CQZCountry::_pCountry[number] == nullptr)
            continue;
        for (int good = 0; good < kGoods; ++good) {
            float pool = _vPool[good] + _vSales[number][good];
            if (pool > kPoolCap)
                pool = kPoolCap;
            if (pool > kPoolCut)
                pool = pool - (pool - kPoolCut) * 0.45f;
            _vPool[good] = pool;
        }
    }
}

const std::vector<CProvince*>& CWorldMarket::ProvincesOf(const CQZCountry* country)
{
    CountryProvinces& entry = m_Provinces[country->GetNumber()];
    const CList<int>& owned = country->_OwnedProvinces;
    if (!entry.known || entry.stamp != owned.GetStamp() || entry.records != CProvince::_pRecords) {
        entry.provinces.clear();
        for (int number : owned)
            if (CProvince* province = Owned(number))
                entry.provinces.push_back(province);
        entry.stamp = owned.GetStamp();
        entry.records = CProvince::_pRecords;
        entry.known = true;
    }
    return entry.provinces;
}

void CWorldMarket::CollectPops(CQZCountry* country)
{
    CountryPops& entry = m_CountryPops[country->GetNumber()];
    entry.firstRun = static_cast<uint32_t>(m_DayRuns.size());
    entry.firstPop = static_cast<uint32_t>(m_DayPops.size());
    for (CProvince* province : ProvincesOf(country)) {
        for (const CPopValues& pop : province->GetPopValues())
            m_DayPops.push_back(pop.pop);
        m_DayRuns.push_back({province});
    }
    entry.lastRun = static_cast<uint32_t>(m_DayRuns.size());
}

const CWorldMarket::CountryPops& CWorldMarket::PopsOf(CQZCountry* country)
{
    if (!m_bDayPops) {
        m_DayPops.clear();
        m_DayRuns.clear();
        CollectPops(country);
    }
    return m_CountryPops[country->GetNumber()];
}

namespace {

// What the pay and the listing of buyers read of a province: its record's lines, then, once
// they are in, its pop values and its state's colony flag.
inline __attribute__((always_inline)) void PrefetchPayRecord(const CProvince* province)
{
    province->PrefetchPopRecord();
    __builtin_prefetch(&province->_nCorruption);
    __builtin_prefetch(&province->_pState);
    __builtin_prefetch(&province->_pOwnerArea);
}

inline __attribute__((always_inline)) void PrefetchPayValues(const CProvince* province)
{
    province->PrefetchPopValues();
    if (province->_pState != nullptr)
        __builtin_prefetch(&province->_pState->_bColony);
}

// Which of the day's rates pays a pop of the type; 0 for none.
int32_t RateOf(int workforce, bool trusts)
{
    if (CPop::IsRich(workforce))
        return trusts ? 2 : 1;
    if (CPop::IsMiddle(workforce))
        return 3;
    if (CPop::IsPoor(workforce))
        return trusts ? 5 : 4;
    return 0;
}

} // namespace

void CWorldMarket::DomesticNeeds(bool listBuyers)
{
    m_DayPops.clear();
    m_DayRuns.clear();
    // The day's table of all countries' provinces first, so that the walk over their copies of
    // the pop values asks for them ahead across the countries, not only within each: the pops
    // themselves come in when their country buys.
    for (int number = 0; number < kCountries; ++number) {
        CQZCountry* country = CQZCountry::_pCountry[number];
        if (country == nullptr)
            continue;
        CountryPops& entry = m_CountryPops[number];
        entry.firstRun = static_cast<uint32_t>(m_DayRuns.size());
        entry.firstPop = static_cast<uint32_t>(m_DayPops.size());
        for (CProvince* province : ProvincesOf(country))
            m_DayRuns.push_back({province});
        entry.lastRun = static_cast<uint32_t>(m_DayRuns.size());
    }
    const size_t runs = m_DayRuns.size();
    if (listBuyers)
        m_DayListed.clear();
    for (size_t at = 0; at < kRecordsAhead && at < runs; ++at) {
        if (listBuyers)
            PrefetchPayRecord(m_DayRuns[at].province);
        else
            m_DayRuns[at].province->PrefetchPopRecord();
    }
    for (int number = 0; number < kCountries; ++number) {
        CQZCountry* country = CQZCountry::_pCountry[number];
        if (listBuyers)
            std::fill(std::begin(m_DayListAt[number]), std::end(m_DayListAt[number]),
                      static_cast<uint32_t>(m_DayListed.size()));
        if (country == nullptr)
            continue;
        CTradeDeal& deal = _WorkDeals[number];
        std::fill(std::begin(deal._vAmount), std::end(deal._vAmount), 0.0f);
        float all[kWorkforceTypes] = {};
        float rich[kWorkforceTypes] = {};
        const CountryPops& entry = m_CountryPops[number];
        if (!listBuyers) {
            for (size_t at = entry.firstRun; at < entry.lastRun; ++at) {
                // The records far enough ahead, then the values nearer, once the record is in.
                if (at + kRecordsAhead < runs)
                    m_DayRuns[at + kRecordsAhead].province->PrefetchPopRecord();
                if (at + kRunsAhead < runs)
                    m_DayRuns[at + kRunsAhead].province->PrefetchPopValues();
                for (const CPopValues& pop : m_DayRuns[at].province->GetPopValues()) {
                    const int type = pop.workforce;
                    if (type < 0 || type >= kWorkforceTypes)
                        continue;
                    all[type] += pop.size;
                    if (pop.cash >= 100)
                        rich[type] += pop.size;
                }
            }
        } else {
            // The same walk lists the buyers for the day, type by type, the home area's in
            // province order, then the others, with their weighted sizes for the pay. Nothing
            // the market does before the country buys changes what these read, so the values
            // are read once, not again in a pay pass.
            for (auto& list : m_PopLists)
                list.clear();
            for (auto& list : m_LaterPops)
                list.clear();
            const CQZOwnerArea* home = country->GetHomeArea();
            // GetWeightedSize's country terms, once: the citizenship share of a foreign culture.
            const float foreignShare = CPop::CitizenshipShare(country->GetRulingPolicy(3));
            const AcceptedCultures accepted(country->_pCulture.get(), AcceptedBits(country));
            for (size_t at = entry.firstRun; at < entry.lastRun; ++at) {
                if (at + kRecordsAhead < runs)
                    PrefetchPayRecord(m_DayRuns[at + kRecordsAhead].province);
                if (at + kRunsAhead < runs)
                    PrefetchPayValues(m_DayRuns[at + kRunsAhead].province);
                CProvince* const province = m_DayRuns[at].province;
                const bool trusts = province->_nCorruption == kTrusts;
                // Every pop of the run is the province's own (AddPop made it so).
                const bool colony = IsColonyProvince(province);
                const bool inHome = home == nullptr || OwnerAreaOf(province) == home;
                std::vector<ListedPop>* const lists = inHome ? m_PopLists : m_LaterPops;
                const std::vector<CPopValues>& values = province->GetPopValues();
                CPopValues* const first = const_cast<CPopValues*>(values.data());
                for (size_t slot = 0; slot < values.size(); ++slot) {
                    const CPopValues& pop = values[slot];
                    const int type = pop.workforce;
                    if (type < 0 || type >= kWorkforceTypes)
                        continue;
                    all[type] += pop.size;
                    if (pop.cash >= 100)
                        rich[type] += pop.size;
                    // The unpaid are no buyers: they are not listed.
                    if (!CPop::IsBuyer(type))
                        continue;
                    const int32_t rate = RateOf(type, trusts);
                    float size = 0;
                    if (rate != 0) {
                        size = pop.size;
                        if (colony)
                            size *= 0.5f;
                        if (!accepted.Contains(pop.culture))
                            size *= foreignShare;
                    }
                    lists[type].push_back(
                        {pop.pop, first + slot, size, static_cast<uint32_t>(slot), rate});
                }
            }
            for (int type = 0; type < kWorkforceTypes; ++type) {
                m_DayListAt[number][type] = static_cast<uint32_t>(m_DayListed.size());
                m_DayListed.insert(m_DayListed.end(), m_PopLists[type].begin(),
                                   m_PopLists[type].end());
                m_DayListed.insert(m_DayListed.end(), m_LaterPops[type].begin(),
                                   m_LaterPops[type].end());
            }
            m_DayListAt[number][kWorkforceTypes] = static_cast<uint32_t>(m_DayListed.size());
        }
        const float level = country->GetTechIndAndEcoLevel();
        for (int type = 0; type < kWorkforceTypes; ++type) {
            if (all[type] <= 0)
                continue;
            // The layers' sum good by good, in the order of the whole-price sum.
            const float* life = CPop::_Life[type]._vGoods;
            const float* everyday = CPop::_Everyday[type]._vGoods;
            const float* luxury = CPop::_Luxury[type]._vGoods;
            for (int good = 0; good < kGoods; ++good)
                deal._vAmount[good] += (life[good] * level + everyday[good] * level) * all[type] +
                                       luxury[good] * rich[type] * level;
        }
        std::copy(std::begin(deal._vAmount), std::end(deal._vAmount), std::begin(deal._vDemand));
    }
}

void CWorldMarket::CalculateSupply()
{
    std::fill(std::begin(_vSupply), std::end(_vSupply), 0.0f);
    const std::vector<CQZCountry*>& order = RankingOrder();
    for (size_t at = 0; at < order.size(); ++at) {
        PrefetchDeals(order, at);
        const CQZCountry* country = order[at];
        const CTradeDeal& deal = *country->_pTradeDeal;
        // Without a branch: the sums start at +0 and only grow, so adding 0 leaves them be.
        for (int good = 0; good < kGoods; ++good) {
            const float excess = country->_vResources[good] - deal._vAmount[good];
            _vSupply[good] += deal._bSell[good] && excess > 0 ? excess : 0.0f;
        }
    }
    for (float& supply : _vSupply)
        supply = std::max(supply, 1.0f);
}

void CWorldMarket::CalculatePrivateNeeds()
{
    float* need = _PrivateDeal._vAmount;
    std::fill(need, need + kGoods, 0.0f);
    float officers = 0;
    float ports = 0;
    float capital = 0;
    for (const CQZCountry* country : RankingOrder()) {
        if (country->_bPrimitive)
            continue;
        officers += country->_vPopulation[WF_OFFICERS];
        ports += static_cast<float>(country->_nHomePorts);
        float share = 0.1f;
        switch (EconomicPolicy(country)) {
        case 0:
            share = 1.0f;
            break;
        case 1:
            share = 0.25f;
            break;
        case 3:
            share = 0;
            break;
        default:
            break;
        }
        const float e = country->_vPopulation[WF_CAPITALISTS] * 5 * share;
        capital += e;
        for (int type = kFirstFactoryType; type <= kLastFactoryType; ++type) {
            if (!country->_bAllowedBuilding[type])
                continue;
            for (const CQZResourceInfo& input : CBuilding::_InputQuick[type]) {
                if (input.amount > 0 && input.good >= 0 && input.good < kGoods)
                    need[input.good] += e * input.amount;
            }
        }
    }
    need[31] += ports / 5;   // clipper convoys
    need[32] += ports / 5;   // steamer convoys
    need[35] += capital / 5; // aeroplanes
    for (int good = 0; good < kGoods; ++good) {
        float weight = CGoods::_isForArmy[good] ? 2.0f : CGoods::_isForNavy[good] ? 1.0f : 0.0f;
        if (good == 26 || good == 40) // small arms, canned food
            weight *= 4;
        need[good] += 2 * weight * officers;
        if (CGoods::_isForInfra[good] || CGoods::_isForEducation[good])
            need[good] += capital;
        const float pool = _vPool[good];
        const float divisor = pool < 10    ? 10.0f
                              : pool < 25  ? 9.0f
                              : pool < 50  ? 8.0f
                              : pool < 100 ? 7.0f
                              : pool < 200 ? 5.0f
                              : pool < 400 ? 3.0f
                              : pool < 600 ? 2.0f
                                           : 1.0f;
        need[good] /= divisor;
    }
}

void CWorldMarket::CalculateDemand()
{
    std::copy(std::begin(_PrivateDeal._vAmount), std::end(_PrivateDeal._vAmount),
              std::begin(_vDemand));
    std::fill(std::begin(_vPopNeedTotal), std::end(_vPopNeedTotal), 0.0f);
    const std::vector<CQZCountry*>& order = RankingOrder();
    for (size_t at = 0; at < order.size(); ++at) {
        PrefetchDeals(order, at);
        const CQZCountry* country = order[at];
        const CTradeDeal& deal = *country->_pTradeDeal;
        const CTradeDeal& work = _WorkDeals[country->GetNumber()];
        for (int good = 0; good < kGoods; ++good) {
            if (!deal._bSell[good])
                _vDemand[good] += std::max(0.0f, deal._vAmount[good] - country->_vResources[good]);
            _vDemand[good] += work._vDemand[good];
            _vPopNeedTotal[good] += work._vDemand[good];
        }
    }
}

void CWorldMarket::CalculatePrices()
{
    for (int good = 0; good < kGoods; ++good) {
        // Two square roots rather than pow: every machine rounds them alike.
        const float ratio = _vDemand[good] / _vSupply[good];
        const float price = _vBasePrice[good] * std::sqrt(std::sqrt(ratio));
        _vPrice[good] = std::clamp(price, 0.5f, 999.0f);
    }
}

void CWorldMarket::PerformPreSales()
{
    m_bDayPops = false;
    for (CQZCountry* country : RankingOrder())
        PreSell(country, false);
}

void CWorldMarket::PreSell(CQZCountry* country, bool inDay)
{
    const float wage = CPriceDB::_vBaseIncome + CPriceDB::_vBaseIncomeModifier;
    const int number = country->GetNumber();
    const CTradeDeal& deal = *country->_pTradeDeal;
    float value = 0;
    for (int good = 0; good < kGoods; ++good) {
        if (!deal._bSell[good])
            continue;
        const float excess = std::max(0.0f, country->_vResources[good] - deal._vAmount[good]);
        _vSales[number][good] = excess;
        country->AddResource(good, -excess);
        country->_vSoldToday[good] += excess;
        value += excess * _vPrice[good];
    }
    country->AddIncome(INCOME_EXPORT, value);

    float richWeight = 0, middleWeight = 0, poorWeight = 0;
    bool richThere = false, middleThere = false, poorThere = false;
    float rich = 0, middle = 0, poor = 0;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        const float n = country->_vWeightedPopulation[type];
        float base = wage * n;
        if (country->_bPrimitive)
            base *= 0.25f;
        if (CPop::IsRich(type)) {
            if (n > 0) {
                richWeight += 25 * n;
                richThere = true;
            }
            rich += 4 * base;
        } else if (CPop::IsMiddle(type)) {
            if (n > 0) {
                middleWeight += 5 * n;
                middleThere = true;
            }
            middle += 2 * base;
        } else if (CPop::IsPoor(type)) {
            if (n > 0) {
                poorWeight += n;
                poorThere = true;
            }
            poor += base;
        }
    }
    const float weights = richWeight + middleWeight + poorWeight;
    if (weights > 0) {
        rich += richWeight / weights * value;
        middle += middleWeight / weights * value;
        poor += poorWeight / weights * value;
    }
    if (richThere && !middleThere) {
        rich += middle;
        middle = 0;
    }
    if (!richThere) {
        if (middleThere)
            middle += rich;
        else
            poor += rich + middle;
        if (!middleThere)
            middle = 0;
        rich = 0;
    }
    if (!poorThere) {
        if (middleThere)
            middle += poor;
        else
            rich += poor;
        poor = 0;
    }
    country->_vRich = rich;
    country->_vMiddle = middle;
    country->_vPoor = poor;

    float richRate = rich * (1 - country->_vRichTax);
    if (richWeight / 25 > 0)
        richRate /= richWeight / 25;
    float middleRate = middle * (1 - country->_vMiddleTax);
    if (middleWeight / 5 > 0)
        middleRate /= middleWeight / 5;
    float poorRate = poor * (1 - country->_vPoorTax);
    if (poorWeight > 0)
        poorRate /= poorWeight;

    if (inDay) {
        // The day's walk listed the pops with their weighted sizes: the buying pays each, as
        // the pop would have its pay by then, and the pop is written once, not twice.
        m_Rates[0] = 0;
        m_Rates[1] = richRate;
        m_Rates[2] = richRate * 2;
        m_Rates[3] = middleRate;
        m_Rates[4] = poorRate;
        m_Rates[5] = poorRate * 0.5f;
        return;
    }
    const CountryPops& pops = PopsOf(country);
    // The weighted size's country terms, once: the citizenship share of a foreign culture.
    const float foreignShare = CPop::CitizenshipShare(country->GetRulingPolicy(3));
    const AcceptedCultures accepted(country->_pCulture.get(), AcceptedBits(country));
    uint32_t at = pops.firstPop;
    for (uint32_t run = pops.firstRun; run < pops.lastRun; ++run) {
        if (run + kRecordsAhead < pops.lastRun)
            PrefetchPayRecord(m_DayRuns[run + kRecordsAhead].province);
        if (run + kRunsAhead < pops.lastRun)
            PrefetchPayValues(m_DayRuns[run + kRunsAhead].province);
        const bool trusts = m_DayRuns[run].province->_nCorruption == kTrusts;
        // Every pop of the run is the province's own (AddPop made it so).
        const bool colony = IsColonyProvince(m_DayRuns[run].province);
        for (const CPopValues& v : m_DayRuns[run].province->GetPopValues()) {
            if (at + kPopsAhead < m_DayPops.size())
                PrefetchBytes(m_DayPops[at + kPopsAhead], sizeof(CPop));
            ++at;
            float rate = 0;
            if (CPop::IsRich(v.workforce))
                rate = trusts ? richRate * 2 : richRate;
            else if (CPop::IsMiddle(v.workforce))
                rate = middleRate;
            else if (CPop::IsPoor(v.workforce))
                rate = trusts ? poorRate * 0.5f : poorRate;
            else
                continue;
            // GetWeightedSize, with the country's terms taken once.
            float size = v.size;
            if (colony)
                size *= 0.5f;
            if (!accepted.Contains(v.culture))
                size *= foreignShare;
            // AddCash, inlined.
            v.pop->AddCashLater(size * rate);
            v.pop->SyncCash();
        }
    }
}

const uint64_t* CWorldMarket::AcceptedBits(const CQZCountry* country)
{
    static_assert(std::size(KeptCultures{}.bits) == kCultureWords);
    const int number = country->GetNumber();
    KeptCultures& kept = m_Cultures[number >= 0 && number < kCountries ? number : kCountries];
    const CQZCulture* culture = country->_pCulture.get();
    if (culture == nullptr)
        return kept.bits;
    if (kept.culture != culture || kept.stamp != culture->_Cultures.GetStamp()) {
        kept.culture = culture;
        kept.stamp = culture->_Cultures.GetStamp();
        std::fill(std::begin(kept.bits), std::end(kept.bits), 0);
        for (int accepted : culture->_Cultures)
            if (accepted >= 0 && accepted < kCultureCount)
                kept.bits[accepted / 64] |= uint64_t{1} << (accepted % 64);
    }
    return kept.bits;
}

void CWorldMarket::GatherPops(CQZCountry* country)
{
    for (auto& list : m_PopLists)
        list.clear();
    const CQZOwnerArea* home = country->GetHomeArea();
    const CountryPops& pops = PopsOf(country);
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (uint32_t run = pops.firstRun; run < pops.lastRun; ++run) {
            const bool inHome = home != nullptr && OwnerAreaOf(m_DayRuns[run].province) == home;
            if (inHome != (sweep == 0))
                continue;
            for (const CPopValues& pop : m_DayRuns[run].province->GetPopValues())
                if (pop.workforce >= 0 && pop.workforce < kWorkforceTypes)
                    m_PopLists[pop.workforce].push_back({pop.pop, nullptr, 0, 0, 0});
        }
    }
}

void CWorldMarket::BuildNeedLists()
{
    bool changed = m_nNeedMark == 0;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        const CPrice* layers[3] = {&CPop::_Life[type], &CPop::_Everyday[type],
                                   &CPop::_Luxury[type]};
        // Built in a block kept from day to day: the goods seldom change.
        std::vector<int32_t>& goods = m_NeedScratch;
        goods.clear();
        for (int layer = 0; layer < 3; ++layer) {
            m_Needs[type][layer].clear();
            for (int good = 0; good < kGoods; ++good) {
                if (layers[layer]->_vGoods[good] == 0)
                    continue;
                const auto place = std::find(goods.begin(), goods.end(), good);
                const auto slot = static_cast<int32_t>(place - goods.begin());
                if (place == goods.end())
                    goods.push_back(good);
                if (gGlobal._bGoodsAvailable[good]) {
                    bool again = false;
                    for (int earlier = 0; earlier < layer; ++earlier)
                        for (const NeedEntry& entry : m_Needs[type][earlier])
                            again = again || entry.good == good;
                    m_Needs[type][layer].push_back(
                        {good, slot, layers[layer]->_vGoods[good], again});
                }
            }
        }
        if (goods != m_NeedGoods[type]) {
            m_NeedGoods[type] = goods;
            changed = true;
        }
    }
    if (!changed)
        return;
    // The same lists as before keep their mark: the rows laid out by it read alike.
    std::vector<NeedLayout>& layouts = NeedLayouts();
    size_t known = 0;
    while (known < layouts.size() &&
           !std::equal(layouts[known].begin(), layouts[known].end(), std::begin(m_NeedGoods)))
        ++known;
    if (known == layouts.size())
        layouts.emplace_back();
    std::copy(std::begin(m_NeedGoods), std::end(m_NeedGoods), layouts[known].begin());
    m_nNeedMark = static_cast<int32_t>(known) + 1;
}

float CWorldMarket::UnmetShare(const CPop& pop, int good)
{
    if (good < 0 || good >= kPriceGoods)
        return 0;
    const int32_t mark = pop._nUnmetMark;
    if (mark == -1)
        return 1;
    // Never served: a row of the goods in order.
    if (mark <= 0)
        return pop._vUnmet[good];
    const size_t layout = static_cast<size_t>(mark / 16 - 1);
    const int type = mark % 16 - 1;
    const std::vector<NeedLayout>& layouts = NeedLayouts();
    if (layout >= layouts.size() || type < 0 || type >= kWorkforceTypes)
        return 0;
    const std::vector<int32_t>& goods = layouts[layout][static_cast<size_t>(type)];
    const auto place = std::find(goods.begin(), goods.end(), good);
    return place != goods.end() ? pop._vUnmet[place - goods.begin()] : 0.0f;
}

float& CWorldMarket::View(int number, int good)
{
    if (m_ViewStamp[good] != m_nServed) {
        m_ViewStamp[good] = m_nServed;
        _vDomesticView[good] = _vSales[number][good];
    }
    return _vDomesticView[good];
}

void CWorldMarket::PopBuys()
{
    m_bDayPops = false;
    BuildNeedLists();
    for (CQZCountry* country : RankingOrder()) {
        GatherPops(country);
        ServePops(country, false);
    }
    for (auto& list : m_PopLists)
        list.clear();
}

void CWorldMarket::ServePops(CQZCountry* country, bool inDay)
{
    const int number = country->GetNumber();
    const float level = country->GetTechIndAndEcoLevel();
    const int policy = EconomicPolicy(country);
    float bond = 0;
    if (policy >= 0) {
        const float factories = static_cast<float>(FactoryCount(country));
        const float extra = factories * CPriceDB::_vFactoryExtraCost;
        if (policy == 0)
            bond = extra + CPriceDB::_vFactoryMinPriceLaissezFaire;
        else if (policy == 1)
            bond = extra + CPriceDB::_vFactoryMinPriceInterventionism;
        else
            bond = 200 * (extra + CPriceDB::_vFactoryMinPriceInStateCapitalism);
    }
    // Buy finds the buyer by number, so this does too.
    const BuyerTerms terms =
        Buyer(number >= 0 && number < kCountries ? CQZCountry::_pCountry[number] : nullptr, number);
    Till till = terms.country != nullptr ? OpenTill(*terms.country) : Till{};
    // The need lists hold goods within range only.
    const bool buyer = terms.number >= 0 && terms.number < kCountries && terms.country != nullptr;
    if (buyer)
        for (int good = 0; good < kGoods; ++good)
            m_Priced[good] = PriceFor(terms, good);
    float* const salesRow = buyer ? _vSales[terms.number] : nullptr;
    // The day's lists of the country lie one after the other: the pops are asked for ahead
    // across them.
    const ListedPop* const dayEnd = inDay && number >= 0 && number < kCountries
                                        ? m_DayListed.data() + m_DayListAt[number][kWorkforceTypes]
                                        : nullptr;
    for (int type = 0; type < kWorkforceTypes; ++type) {
        if (!CPop::IsBuyer(type))
            continue;
        // The row holds the shares of the type's goods only, in their order, written once.
        const int32_t mark = m_nNeedMark * 16 + type + 1;
        const size_t shares = m_NeedGoods[type].size();
        const ListedPop* list = m_PopLists[type].data();
        size_t listed = m_PopLists[type].size();
        if (dayEnd != nullptr) {
            list = m_DayListed.data() + m_DayListAt[number][type];
            listed = m_DayListAt[number][type + 1] - m_DayListAt[number][type];
        }
        const ListedPop* const ahead = dayEnd != nullptr ? dayEnd : list + listed;
        for (size_t at = 0; at < listed; ++at) {
            if (list + at + kBuyersAhead < ahead) {
                const ListedPop& later = list[at + kBuyersAhead];
                PrefetchBytes(later.pop, sizeof(CPop));
                if (later.values != nullptr)
                    __builtin_prefetch(later.values, 1);
            }
            // The unmet shares are kept apart from the pop: asked for once the pop is in, if
            // it will have cash to buy with (without, its row is left alone).
            if (list + at + kRowsAhead < ahead) {
                const ListedPop& later = list[at + kRowsAhead];
                const int laterType = at + kRowsAhead < listed ? type : later.pop->_nWorkforce;
                const size_t laterShares = laterType >= 0 && laterType < kWorkforceTypes
                                               ? m_NeedGoods[laterType].size()
                                               : 0;
                if (laterShares != 0 && later.pop->_vCash + later.size * m_Rates[later.rate] > 0)
                    PrefetchBytes(later.pop->_vUnmet, sizeof(float) * laterShares);
            }
            const ListedPop& entry = list[at];
            CPop* pop = entry.pop;
            pop->_vLifeNeed = pop->_vEverydayNeed = pop->_vLuxuryNeed = 0;
            // The pop's cash through its pay and purchases, written back after them.
            float cash = pop->_vCash;
            if (inDay) {
                // The pay pass's pay, AddCashLater.
                const float pay = entry.rate != 0 ? entry.size * m_Rates[entry.rate] : 0.0f;
                cash = std::clamp(cash + pay, 0.0f, 99999.0f);
            }
            const float cashBefore = cash;
            // A new serial: every good's view starts again from the sales row.
            if (++m_nServed == 0) {
                std::fill(std::begin(m_ViewStamp), std::end(m_ViewStamp), 0u);
                m_nServed = 1;
            }
            if (!(cash > 0)) {
                pop->_nUnmetMark = -1;
            } else {
                pop->_nUnmetMark = mark;
                const float scale = pop->_vSize * level;
                // All 0 between pops.
                float* const unmetRow = m_Unmet;
                const uint32_t served = m_nServed;
                const int layerCount = cashBefore >= 100 ? 3 : 2;
                for (int layer = 0; layer < layerCount; ++layer) {
                    float sum = 0;
                    int count = 0;
                    for (const NeedEntry& need : m_Needs[type][layer]) {
                        const float amount = need.amount * scale;
                        if (amount == 0)
                            continue;
                        // BuyOne's checks, those of the country taken once.
                        float unmet = 1;
                        if (cash < 0.000001f)
                            unmet = 1;
                        else if (amount < 0.00001f)
                            unmet = 0;
                        else if (buyer)
                            unmet =
                                BuyHeld(cash, terms.domesticFirst, terms.share, m_Priced[need.good],
                                        till, salesRow, need, served, amount);
                        unmetRow[need.slot] += unmet;
                        sum += unmet;
                        ++count;
                    }
                    if (count != 0) {
                        const float met = 1 - sum / static_cast<float>(count);
                        if (layer == 0)
                            pop->_vLifeNeed = met;
                        else if (layer == 1)
                            pop->_vEverydayNeed = met;
                        else
                            pop->_vLuxuryNeed = met;
                    }
                }
                MoveShares(unmetRow, pop->_vUnmet, shares);
            }
            pop->_vCash = cash;
            // SyncCash, with the place in the province's copy known from the listing.
            if (entry.values != nullptr && pop->_pProvince != nullptr &&
                pop->_nValueSlot == entry.slot)
                entry.values->cash = cash;
            else
                pop->SyncCash();
            if (policy >= 0 && pop->_vCash > 3.2f * bond) {
                pop->AddCash(-3.2f * bond);
                country->_vStateBonds += 1;
            }
        }
    }
    if (terms.country != nullptr)
        CloseTill(*terms.country, till);
}

CWorldMarket::Till CWorldMarket::OpenTill(const CQZCountry& country)
{
    const CLedger& ledger = *country._pLedger;
    return {country._vTariffBase,
            country._vCash,
            ledger._vDayIncome[INCOME_TARIFF],
            ledger._vYearIncome[INCOME_TARIFF],
            ledger._vDayExpense[EXPENSE_TARIFF],
            ledger._vYearExpense[EXPENSE_TARIFF]};
}

void CWorldMarket::CloseTill(CQZCountry& country, const Till& till)
{
    CLedger& ledger = *country._pLedger;
    country._vTariffBase = till.tariffBase;
    country._vCash = till.cash;
    ledger._vDayIncome[INCOME_TARIFF] = till.dayIncome;
    ledger._vYearIncome[INCOME_TARIFF] = till.yearIncome;
    ledger._vDayExpense[EXPENSE_TARIFF] = till.dayExpense;
    ledger._vYearExpense[EXPENSE_TARIFF] = till.yearExpense;
}

float CWorldMarket::BuyOne(CPop* pop, const BuyerTerms& terms, Till& till, int good, float need)
{
    if (pop->_vCash < 0.000001f)
        return 1;
    if (need < 0.00001f)
        return 0;
    if (terms.number < 0 || terms.number >= kCountries || good < 0 || good >= kGoods)
        return 1;
    if (terms.country == nullptr)
        return 1;
    return BuyFrom(pop->_vCash, terms, PriceFor(terms, good), till, good, need);
}

CWorldMarket::GoodTerms CWorldMarket::PriceFor(const BuyerTerms& terms, int good) const
{
    const float price = _vPrice[good] * 1000;
    return {price, price * (1 + terms.tariff), terms.share * price, terms.tariff * price};
}

float CWorldMarket::Buy(CPop* pop, int number, int good, float need)
{
    CQZCountry* country =
        number >= 0 && number < kCountries ? CQZCountry::_pCountry[number] : nullptr;
    const BuyerTerms terms = Buyer(country, number);
    Till till = country != nullptr ? OpenTill(*country) : Till{};
    const float unmet = BuyOne(pop, terms, till, good, need);
    if (country != nullptr)
        CloseTill(*country, till);
    pop->SyncCash();
    return unmet;
}

CWorldMarket::BuyerTerms CWorldMarket::Buyer(CQZCountry* country, int number)
{
    if (country == nullptr)
        return {nullptr, number, 0, 0, false};
    // The rebels pay like human players.
    const float share = country->IsComputerControlled() && number != kRebelCountry ? 0.3f : 0.1f;
    return {country, number, country->_vTariff * country->_vTariffEff, share,
            country->_vTariff < 0};
}

namespace {

// One tranche of a purchase: its cost, the tariff base and the tariff the buyer's treasury books.
// Booking nothing changes nothing; the treasury gains what the ledger books, either way.
template <class Terms, class Register>
inline __attribute__((always_inline)) void Tranche(const Terms& priced, Register& till, float share,
                                                   float a, float& cost)
{
    cost += priced.charged * a * 0.1f;
    till.tariffBase += priced.shared * a;
    const float income = priced.levied * a * share;
    if (income > 0) {
        till.cash += income;
        till.dayIncome += income;
        till.yearIncome += income;
    } else if (income < 0) {
        till.dayExpense += -income;
        till.yearExpense += -income;
        till.cash += -(-income);
    }
}

} // namespace

inline __attribute__((always_inline)) float CWorldMarket::BuyFrom(float& cash,
                                                                  const BuyerTerms& terms,
                                                                  const GoodTerms& priced,
                                                                  Till& till, int good, float need)
{
    const int number = terms.number;
    float q = need * 0.001f;
    const float share = terms.share;
    float cost = 0;
    auto tranche = [&](float a) { Tranche(priced, till, share, a, cost); };
    float& sales = _vSales[number][good];
    float& view = View(number, good);
    auto domestic = [&]() {
        const float a = std::min(q, view);
        sales -= a;
        view -= std::min(view, 1000 * a);
        q -= a;
        tranche(a);
    };
    if (terms.domesticFirst && view > 0)
        domestic();
    if (_vPool[good] > 0 && q > 0) {
        const float a = std::min(q, _vPool[good]);
        _vPool[good] -= a;
        q -= a;
        tranche(a);
    }
    if (view > 0 && q > 0)
        domestic();
    if (sales < 0)
        sales = 0;
    // CPop::AddCashLater: the callers bring the province's copy of the cash up to date.
    cash = std::clamp(cash + -cost, 0.0f, 99999.0f);
    const float wanted = need * 0.001f;
    if (q > 0.0001f)
        return q / wanted;
    if (cost > cash)
        return 1 - cash / cost;
    return 0;
}

inline __attribute__((always_inline)) float
CWorldMarket::BuyHeld(float& cash, bool domesticFirst, float share, const GoodTerms& priced,
                      Till& till, float* salesRow, const NeedEntry& entry, uint32_t served,
                      float need)
{
    const int good = entry.good;
    // The good's stock held in registers: each is read once and written once. A good's first
    // purchase of the pop always starts from the sales row.
    float view;
    if (!entry.again || m_ViewStamp[good] != served) {
        m_ViewStamp[good] = served;
        view = salesRow[good];
    } else {
        view = _vDomesticView[good];
    }
    float pool = _vPool[good];
    const float wanted = need * 0.001f;
    if (!(pool > 0) && !(view > 0)) {
        // Nothing to buy: nothing is booked, and the sales, never below 0 between purchases,
        // need no clamp.
        _vDomesticView[good] = view;
        cash = std::clamp(cash + -0.0f, 0.0f, 99999.0f);
        return wanted > 0.0001f ? wanted / wanted : 0.0f;
    }
    float sales = salesRow[good];
    float q = wanted;
    float cost = 0;
    auto tranche = [&](float a) { Tranche(priced, till, share, a, cost); };
    auto domestic = [&]() {
        const float a = std::min(q, view);
        sales -= a;
        view -= std::min(view, 1000 * a);
        q -= a;
        tranche(a);
    };
    if (domesticFirst && view > 0)
        domestic();
    if (pool > 0 && q > 0) {
        const float a = std::min(q, pool);
        pool -= a;
        q -= a;
        tranche(a);
    }
    if (view > 0 && q > 0)
        domestic();
    if (sales < 0)
        sales = 0;
    salesRow[good] = sales;
    _vPool[good] = pool;
    _vDomesticView[good] = view;
    cash = std::clamp(cash + -cost, 0.0f, 99999.0f);
    if (q > 0.0001f)
        return q / wanted;
    if (cost > cash)
        return 1 - cash / cost;
    return 0;
}

void CWorldMarket::PerformBuys()
{
    const std::vector<CQZCountry*>& order = RankingOrder();
    for (size_t at = 0; at < order.size(); ++at) {
        PrefetchDeals(order, at);
        CQZCountry* country = order[at];
        const CTradeDeal& deal = *country->_pTradeDeal;
        float value = 0;
        for (int good = 0; good < kGoods; ++good) {
            if (deal._bSell[good])
                continue;
            const float wanted = std::max(0.0f, deal._vAmount[good] - country->_vResources[good]);
            const float got = std::min(wanted, _vPool[good]);
            _vPool[good] -= got;
            country->AddResource(good, got);
            country->_vBoughtToday[good] += got;
            value += got * _vPrice[good];
        }
        country->AddExpense(EXPENSE_IMPORT, country->GetImportCostFraction() * value);
    }
}
