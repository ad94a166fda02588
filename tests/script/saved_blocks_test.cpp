// The blocks of a save that are written as one node each (the market's pool, a country's trade
// deal, ledger and unit templates) write the bytes of the lists of symbols they were built as.
#include "country/ledger.h"
#include "engine/edition.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/upgrade_templates.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/parser.h"
#include "script/token.h"
#include "script_test_util.h"
#include "world/goods.h"
#include "world/price.h"
#include "world/trade_deal.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Values a number is written in several ways by: zero, signs, fractions, extremes, NaN.
float Value(int i)
{
    static const float kValues[] = {0.0f,  1.0f,    -0.25f,  1e-4f,    123456.789f, 2.0f / 3.0f,
                                    -7.5f, FLT_MAX, FLT_MIN, INFINITY, NAN,         1000.0f};
    // The index wraps after twelve values: Value(13) is Value(1), which is 1.0. Callers can add
    // seeds and offsets without minding the size of the table.
    return kValues[i % (sizeof kValues / sizeof kValues[0])];
}

// Answers a new list that the caller has to hand on; here it goes into a symbol of a larger tree,
// which Written frees in the end.
CLSList* Floats(const float* values, int size)
{
    auto* list = new CLSList;
    for (int i = 0; i < size; ++i)
        list->Append(new CLFloat(values[i]));
    return list;
}

// The lists of symbols, as the blocks were written before.
CLScript* PoolAsSymbols(const CWorldMarket& market)
{
    auto* list = new CLSList;
    // Good 0 is left out. The test fills its pool entry as well, so a block that wrote it would
    // differ.
    for (int good = 1; good <= edition::kLastGood; ++good)
        list->Append(new CLSymbol(CGoods::GetToken(good), new CLFloat(market._vPool[good])));
    return list;
}

CLScript* DealAsSymbols(const CTradeDeal& deal)
{
    // Each flag is written as the integer 1 or 0, one for each good, so the two lists of a deal
    // match by position.
    auto* sells = new CLSList;
    for (bool sell : deal._bSell)
        sells->Append(new CLInteger(sell ? 1 : 0));
    auto* list = new CLSList;
    list->Append(new CLSymbol("amount", Floats(deal._vAmount, CTradeDeal::kGoods)));
    list->Append(new CLSymbol("sell", sells));
    return list;
}

CLScript* LedgerAsSymbols(const CLedger& ledger)
{
    // The order of the symbols is part of the bytes compared. The thismonth keys take the day
    // tables and the lastmonth keys the totals of the last day, and those totals are single
    // numbers where the others are lists.
    auto* list = new CLSList;
    list->Append(new CLSymbol("income", Floats(ledger._vYearIncome, kIncomeTypes)));
    list->Append(new CLSymbol("expense", Floats(ledger._vYearExpense, kExpenseTypes)));
    list->Append(new CLSymbol("thismonthincome", Floats(ledger._vDayIncome, kIncomeTypes)));
    list->Append(new CLSymbol("thismonthexpense", Floats(ledger._vDayExpense, kExpenseTypes)));
    list->Append(new CLSymbol("lastyearincome", Floats(ledger._vLastYearIncome, kIncomeTypes)));
    list->Append(new CLSymbol("lastyearexpense", Floats(ledger._vLastYearExpense, kExpenseTypes)));
    list->Append(new CLSymbol("lastmonthincome", new CLFloat(ledger._vLastDayIncomeTotal)));
    list->Append(new CLSymbol("lastmonthexpense", new CLFloat(ledger._vLastDayExpenseTotal)));
    return list;
}

CLScript* PriceAsSymbols(const CPrice& price)
{
    auto* list = new CLSList;
    auto add = [&](const char* key, float value) {
        // Zero, negative values and NaN are all left out, since none of them compares greater than
        // zero. A value of 1e-4 is still written, although three decimals show it as 0.000.
        if (value > 0)
            list->Append(new CLSymbol(key, new CLFloat(value)));
    };
    add("cash", price._vCash);
    add("leadership", price._vLeadership);
    add("manpower", price._vManpower);
    // Unlike the pool, a price starts at good 0.
    for (int good = 0; good <= edition::kLastGood; ++good)
        add(CGoods::GetToken(good), price._vGoods[good]);
    return list;
}

CLScript* TemplateAsSymbols(const CDivisionTemplate& model)
{
    auto* list = new CLSList;
    auto add = [&](const char* key, float value) {
        // Only zero is left out here, so negative values and NaN are written, unlike in a price.
        if (value != 0.0f)
            list->Append(new CLSymbol(key, new CLFloat(value)));
    };
    // The cost is written even when it is empty, and comes before the fields that may be missing.
    list->Append(new CLSymbol("cost", PriceAsSymbols(model._Cost)));
    if (model._nBuildTime != 0)
        list->Append(new CLSymbol("buildtime", new CLInteger(model._nBuildTime)));
    add("maxspeed", model._vMaxSpeed);
    add("supplyconsumption", model._vSupplyConsumption);
    if (const auto* land = dynamic_cast<const CLandDivisionTemplate*>(&model)) {
        add("defense", land->_vDefense);
        add("shock_attack", land->_vShockAttack);
        add("fire_attack", land->_vFireAttack);
        add("transportweight", land->_vTransportWeight);
    } else {
        // A template that is neither land nor naval makes this reference cast throw, rather than
        // compare an incomplete list. Defense has its own place in each branch: first for land,
        // third for naval.
        const auto& naval = dynamic_cast<const CNavalDivisionTemplate&>(model);
        add("detection", naval._vDetection);
        add("visibility", naval._vVisibility);
        add("defense", naval._vDefense);
        add("gun_attack", naval._vGunAttack);
        add("torpedo_attack", naval._vTorpedoAttack);
        add("shorebombardment", naval._vShoreBombardment);
        add("transportcapability", naval._vTransportCapability);
        add("range", naval._vRange);
    }
    add("defaultorganisation", model._vOrganisation);
    add("max_elan", model._vElan);
    add("reliability", model._vReliability);
    return list;
}

CLScript* TemplatesAsSymbols(const CUpgradeTemplates& templates)
{
    auto* list = new CLSList;
    for (int type = 0; type < kDivisionTypes; ++type)
        list->Append(new CLSymbol(CDivision::GetTypeToken(type),
                                  TemplateAsSymbols(*templates._pTemplates[type])));
    // Brigades follow the division types in the same array, so brigade 0 is at index
    // kDivisionTypes.
    for (int extra = 0; extra < kBrigadeTypes; ++extra)
        list->Append(
            new CLSymbol(CDivision::GetExtraToken(extra),
                         TemplateAsSymbols(*templates._pTemplates[kDivisionTypes + extra])));
    return list;
}

// Every field of a template from the table of values, some left zero (those are not written).
void Fill(CDivisionTemplate& model, int seed)
{
    // Just one of the two arrays is filled, depending on the kind of template. The entries left
    // null are skipped when the fields are gathered below.
    float* land[] = {nullptr, nullptr, nullptr};
    float* naval[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    if (auto* l = dynamic_cast<CLandDivisionTemplate*>(&model)) {
        land[0] = &l->_vShockAttack;
        land[1] = &l->_vFireAttack;
        land[2] = &l->_vTransportWeight;
    } else {
        auto& n = dynamic_cast<CNavalDivisionTemplate&>(model);
        float* fields[] = {&n._vDetection,     &n._vVisibility,       &n._vGunAttack,
                           &n._vTorpedoAttack, &n._vShoreBombardment, &n._vTransportCapability,
                           &n._vRange};
        // The copy does not check the size of its target: naval must have room for every entry of
        // fields, seven at present.
        std::copy(std::begin(fields), std::end(fields), naval);
    }
    std::vector<float*> fields = {&model._vMaxSpeed,     &model._vSupplyConsumption,
                                  &model._vOrganisation, &model._vElan,
                                  &model._vReliability,  &model._vDefense};
    for (float* field : land)
        if (field != nullptr)
            fields.push_back(field);
    for (float* field : naval)
        if (field != nullptr)
            fields.push_back(field);
    // Steps of 5 through a table of 12 reach every value before one repeats. The 9 fields of a
    // land template all differ in their table entry; of the 13 naval ones the last has the same
    // entry as the first. With seed 1 the first three fields get 1.0, -7.5 and 1000.
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i] = Value(seed + static_cast<int>(i) * 5);
    // Covers a time that is left out, a negative and a positive one: seed 3 gives 0, seed 1 gives
    // -29 and seed 4 gives 4.
    model._nBuildTime = seed % 3 == 0 ? 0 : seed * 11 - 40;
    model._Cost._vCash = Value(seed + 1);
    model._Cost._vGoods[1 + seed % 5] = Value(seed + 2);
}

class SavedBlocks : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }

    // What the node writes at the depth; the node is freed.
    std::string Written(CLScript* node, int depth)
    {
        const std::string path = folder_ / "out.txt";
        {
            // The parser ends with this scope, so the file is finished before it is read back
            // below.
            CQZParser parser(path.c_str(), "w");
            EXPECT_EQ(node->Write(parser, depth), 0);
        }
        // The node comes in without a reference held by the caller. Counting one up and down again
        // frees it, so it must not be used after the call.
        CLScript::AddRef(node);
        CLScript::Release(node);
        return script_test::ReadFile(path);
    }

    // The block and its list of symbols write the same at every depth that changes the layout.
    void ExpectSame(CLScript* block, CLScript* symbols, const char* what)
    {
        // Written frees what it is given, so each depth works on copies. The originals are written
        // last, which also tests them apart from their copies and frees them; a caller must not
        // use either pointer afterwards.
        for (int depth : {0, 1, 2, 3}) {
            const std::string expected = Written(symbols->Copy(), depth);
            EXPECT_EQ(Written(block->Copy(), depth), expected) << what << " at depth " << depth;
        }
        EXPECT_EQ(Written(block, 0), Written(symbols, 0)) << what;
    }

    script_test::Folder folder_;
};

TEST_F(SavedBlocks, WriteTheBytesOfTheirListsOfSymbols)
{
    // Seed 0 stands for blocks mostly empty or as constructed, and the other seeds shift which
    // value lands in which field.
    for (int seed : {0, 1, 4}) {
        auto market = std::make_unique<CWorldMarket>();
        for (int good = 0; good < CWorldMarket::kGoods; ++good)
            market->_vPool[good] = seed == 0 ? 0.0f : Value(good + seed);
        ExpectSame(market->GetScript(), PoolAsSymbols(*market), "pool");

        CTradeDeal deal;
        for (int good = 0; good < CTradeDeal::kGoods; ++good) {
            if (seed != 0) {
                deal._bSell[good] = (good + seed) % 3 != 0;
                // With seed 4 the index moves in steps of 4, so the amounts go round 0, 123456.789
                // and FLT_MIN.
                deal._vAmount[good] = Value(good * seed);
            }
        }
        ExpectSame(deal.GetScript(), DealAsSymbols(deal), "trade deal");

        CLedger ledger;
        // The three income tables must come first, because the loop picks the length by t < 3.
        // Since 13 is one more than the table of values holds, each table starts one value further
        // than the one before.
        float* tables[] = {ledger._vYearIncome,  ledger._vDayIncome,  ledger._vLastYearIncome,
                           ledger._vYearExpense, ledger._vDayExpense, ledger._vLastYearExpense};
        for (int t = 0; t < 6; ++t) {
            for (int i = 0; i < (t < 3 ? kIncomeTypes : kExpenseTypes); ++i)
                tables[t][i] = seed == 0 ? 0.0f : Value(t * 13 + i + seed);
        }
        ledger._vLastDayIncomeTotal = Value(seed + 3);
        ledger._vLastDayExpenseTotal = Value(seed + 7);
        ExpectSame(ledger.GetScript(), LedgerAsSymbols(ledger), "ledger");

        CUpgradeTemplates templates;
        for (int i = 0; i < kUpgradeTemplates; ++i) {
            if (seed != 0)
                Fill(*templates._pTemplates[i], i + seed);
        }
        ExpectSame(templates.GetScript(), TemplatesAsSymbols(templates), "unit templates");

        // A cost of every good, the radio too, and one of none.
        CPrice price;
        // Seed 0 has a cash of 123456.789 and a leadership of 1 beside empty goods. Manpower is
        // zero for seed 4 as well, where the index 12 wraps to the first value.
        price._vCash = Value(seed + 4);
        price._vLeadership = Value(seed + 1);
        price._vManpower = seed == 0 ? 0.0f : Value(seed * 3);
        for (int good = 0; good < kPriceGoods; ++good)
            price._vGoods[good] = seed == 0 ? 0.0f : Value(good + seed);
        ExpectSame(price.GetScript(), PriceAsSymbols(price), "cost");
        ExpectSame(CPrice().GetScript(), PriceAsSymbols(CPrice()), "no cost");
    }
}

// A number's text is the formatter's text of three decimals, also for halves of a thousandth
// (rounded to even), negative zeros, the largest numbers and what is no number.
TEST(FloatText, IsTheTextOfThreeDecimals)
{
    // 0.0625 is exactly 62.5 thousandths and becomes 0.062, while 0.1875 is 187.5 and becomes
    // 0.188. A small negative such as -4e-4 keeps its sign as -0.000.
    std::vector<float> values = {0.0f,      -0.0f,      0.0625f,     0.1875f,     -0.0625f,
                                 2.5e-4f,   -4e-4f,     0.0005f,     1.0005f,     999.9995f,
                                 8.0e12f,   9.1e12f,    -9.1e12f,    1e20f,       FLT_MAX,
                                 -FLT_MAX,  FLT_MIN,    -FLT_MIN,    NAN,         INFINITY,
                                 -INFINITY, 4294967.5f, 16777216.0f, 123456.789f, -7.5f};
    // Every sign and exponent, a spread of fractions each.
    for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 40009) {
        // The counter has 64 bits because one of 32 would wrap before reaching the loop's limit. A
        // step of 40009 gives about 107,000 patterns, some 209 for each pair of sign and exponent.
        const auto pattern = static_cast<uint32_t>(bits);
        float value;
        // Copies the bits unchanged; a conversion would turn the pattern into the nearest number
        // instead.
        std::memcpy(&value, &pattern, sizeof value);
        values.push_back(value);
    }
    for (const float value : values) {
        // What is no finite number is shown as one: NaN as 0.000, and an infinity as the largest
        // float of the same sign.
        const float shown = std::isnan(value)   ? 0.0f
                            : std::isinf(value) ? std::copysign(FLT_MAX, value)
                                                : value;
        // The longest text is that of -FLT_MAX: a sign, 39 digits, the point, three decimals and
        // the terminator, 45 bytes in all.
        char expected[CToken::kFloatSize];
        std::snprintf(expected, sizeof expected, "%.3f", static_cast<double>(shown));
        char text[CToken::kFloatSize];
        const size_t length = CToken::FormatFloat(value, text);
        EXPECT_EQ(std::string(text, length), expected) << value;
        // The length answered leaves out the terminator, which must still be written.
        EXPECT_EQ(std::strlen(text), length) << value;
    }
}

} // namespace
