// Countries: the ledger blocks of 200 countries read and written as a saved game holds them,
// and the day and year roll-overs of the 297 country slots' ledgers.
#include "country/country_db.h"
#include "country/ledger.h"
#include "engine/log.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int kBlocks = 200;

std::string LedgerBody(int seed)
{
    std::string body;
    const char* const keys[] = {"income",           "expense",        "thismonthincome",
                                "thismonthexpense", "lastyearincome", "lastyearexpense"};
    for (int k = 0; k < 6; ++k) {
        body += std::string(keys[k]) + " = { ";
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
    CLedger ledgers[kBlocks];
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
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_LedgerBlocksReadAndWritten)->Unit(benchmark::kMillisecond);

void BM_LedgerDayAndYearThrough297Slots(benchmark::State& state)
{
    static CLedger ledgers[kCountryCount];
    int day = 0;
    for (auto _ : state) {
        for (CLedger& ledger : ledgers) {
            ledger.AddIncome(INCOME_TAX_POOR, 1.5f);
            ledger.AddExpense(EXPENSE_ARMY, 0.5f);
            ledger.UpdateDay();
        }
        if (++day % 360 == 0) {
            for (CLedger& ledger : ledgers)
                ledger.UpdateYear();
        }
        benchmark::DoNotOptimize(ledgers[1]._vLastDayIncomeTotal);
    }
    state.SetItemsProcessed(state.iterations() * kCountryCount);
}
BENCHMARK(BM_LedgerDayAndYearThrough297Slots)->Unit(benchmark::kMicrosecond);

} // namespace
