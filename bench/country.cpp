// Countries: the ledger blocks of 200 countries read and written as a saved game holds them,
// the day and year roll-overs of the 297 country slots' ledgers, and 200 full country blocks
// read and written.
#include "country/country.h"
#include "country/country_db.h"
#include "country/ledger.h"
#include "engine/log.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBlocks = 200;

// Builds the inside of a ledger block without its opening brace but with the closing one, because
// the benchmark hands the text straight to ParseFields.
std::string LedgerBody(int seed)
{
    std::string body;
    const char* const keys[] = {"income",           "expense",        "thismonthincome",
                                "thismonthexpense", "lastyearincome", "lastyearexpense"};
    for (int k = 0; k < 6; ++k) {
        body += std::string(keys[k]) + " = { ";
        // Even keys are income lists and odd keys expense lists, each with its own length. Seed 40
        // at i = 2 gives (1240 + 14) % 1000 = 254, written as "254.125"; the fraction .125 is
        // exact in binary.
        for (int i = 0; i < (k % 2 == 0 ? kIncomeTypes : kExpenseTypes); ++i)
            body += std::to_string((seed * 31 + i * 7) % 1000) + ".125 ";
        body += "} ";
    }
    return body + "lastmonthincome = 12.5 lastmonthexpense = 3.25 }";
}

void BM_LedgerBlocksReadAndWritten(benchmark::State& state)
{
    std::string bodies[kBlocks];
    for (int i = 0; i < kBlocks; ++i)
        bodies[i] = LedgerBody(i);
    // The ledgers outlive the loop, so from the second iteration on each parse goes into a ledger
    // that already holds values.
    CLedger ledgers[kBlocks];
    // mkstemp fills in the XXXXXX in place, so the path must be a writable array. Its descriptor
    // is closed at once because the writer opens the file by name.
    char path[] = "/tmp/qzbench-ledger-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    for (auto _ : state) {
        for (int i = 0; i < kBlocks; ++i) {
            CQZParser parser;
            parser.lexer = new CLexer("ledger", bodies[i].data(), bodies[i].size());
            ledgers[i].ParseFields(parser);
        }
        CQZParser out(path, "w");
        for (const CLedger& ledger : ledgers) {
            CLSymbol symbol("ledger", ledger.GetScript());
            symbol.Write(out, 1);
        }
        benchmark::DoNotOptimize(out.Write());
    }
    std::remove(path);
    // One item is a block both read and written, not one of the two.
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_LedgerBlocksReadAndWritten)->Unit(benchmark::kMillisecond);

void BM_LedgerDayAndYearThrough297Slots(benchmark::State& state)
{
    // Being static, the ledgers keep their totals when the library calls the function again with
    // another iteration count, while day starts again from 0.
    static CLedger ledgers[kCountryCount];
    int day = 0;
    for (auto _ : state) {
        for (CLedger& ledger : ledgers) {
            ledger.AddIncome(INCOME_TAX_POOR, 1.5f);
            ledger.AddExpense(EXPENSE_ARMY, 0.5f);
            ledger.UpdateDay();
        }
        // The count is raised before the test, so the year rolls over on iterations 360, 720 and
        // so on; a run of fewer than 360 iterations holds no roll-over.
        if (++day % 360 == 0) {
            for (CLedger& ledger : ledgers)
                ledger.UpdateYear();
        }
        benchmark::DoNotOptimize(ledgers[1]._vLastDayIncomeTotal);
    }
    state.SetItemsProcessed(state.iterations() * kCountryCount);
}
BENCHMARK(BM_LedgerDayAndYearThrough297Slots)->Unit(benchmark::kMicrosecond);

// A full country block as the writer gives it, past its tag: every key, a ledger, stockpiles
// and province lists filled.
std::string CountryBody(const char* path)
{
    // The number and the tag searched for below belong together: if the written block does not say
    // ENG, only a closing brace is returned.
    CQZCountry country(69);
    country._vCash = 12345.5f;
    for (int good = 1; good < kGoodSlots; ++good)
        country._vResources[good] = float(good * 3);
    for (int province = 1; province <= 40; ++province) {
        country._OwnedProvinces.Append(province);
        country._NationalProvinces.Append(province);
    }
    for (int i = 0; i < kIncomeTypes; ++i)
        country._pLedger->_vYearIncome[i] = float(i) + 0.5f;
    {
        CQZParser out(path, "w");
        CLSymbol symbol("country", country.GetScript());
        symbol.Write(out, 0);
        // Commit comes before the file is opened for reading, and the inner scope ends the
        // writer's life there as well.
        out.lexer->Commit();
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t tag = text.find("tag = ENG");
    // "tag = ENG" is nine characters long; adding 10 also skips the one character after it, so the
    // body starts past the tag's line.
    return tag == std::string::npos ? std::string("}") : text.substr(tag + 10);
}

void BM_CountryBlocksReadAndWritten(benchmark::State& state)
{
    CLexer::InitTokens();
    char path[] = "/tmp/qzbench-country-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    // Made once, outside the timing. The loop writes to the same path, which does no harm because
    // the body is held in memory by then.
    const std::string body = CountryBody(path);
    for (auto _ : state) {
        std::vector<std::unique_ptr<CQZCountry>> countries;
        for (int i = 0; i < kBlocks; ++i) {
            // New countries in each iteration, so no parse meets values from an earlier one;
            // building and destroying them is part of the measured time. Numbers run from 1 to
            // 200, though all of them read the same body.
            countries.push_back(std::make_unique<CQZCountry>(i + 1));
            CQZParser parser;
            parser.lexer = new CLexer("country", body.data(), body.size());
            countries.back()->ParseFields(parser);
        }
        CQZParser out(path, "w");
        for (const auto& country : countries) {
            CLSymbol symbol("country", country->GetScript());
            symbol.Write(out, 0);
        }
        benchmark::DoNotOptimize(out.lexer->Commit());
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * kBlocks);
    // Only the bytes read are counted; the written text is not added.
    state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<long>(body.size()));
}
BENCHMARK(BM_CountryBlocksReadAndWritten)->Unit(benchmark::kMillisecond);

} // namespace
