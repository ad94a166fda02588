/*
 * Tests how a ledger books income and expenses, rolls them over by day and by year, and survives
 * being saved and read back. Amounts go into the running tables, UpdateDay and UpdateYear move
 * them into the last-day and last-year ones, and the text form passes through the script parser
 * both ways. Exports are the special case: whether they count towards a total depends on the path
 * taken.
 */
#include "country/block_reader.h"
#include "country/ledger.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using country_test::Read;

// The ledger's block as a saved game writes it.
std::string Write(const CLedger& ledger)
{
    TempFolder folder;
    const std::string path = folder / "ledger.txt";
    {
        // The parser goes out of scope before the file is opened for reading.
        CQZParser parser(path.c_str(), "w");
        CLSymbol symbol("ledger", ledger.GetScript());
        EXPECT_EQ(symbol.Write(parser, 0), 0);
        EXPECT_EQ(parser.Write(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Ledger, RollsTheDayAndTheYearOver)
{
    CLedger ledger;
    ledger.AddIncome(INCOME_EXPORT, 5.0f);
    ledger.AddExpense(EXPENSE_ARMY, 2.0f);
    ledger.UpdateDay();
    // The export of 5 keeps its own entry but is left out of the day's total.
    EXPECT_EQ(ledger._vLastDayIncomeTotal, 0.0f);
    EXPECT_EQ(ledger._vLastDayIncome[INCOME_EXPORT], 5.0f);
    EXPECT_EQ(ledger._vLastDayExpenseTotal, 2.0f);
    EXPECT_EQ(ledger._vDayIncome[INCOME_EXPORT], 0.0f);

    ledger.AddIncome(INCOME_TAX_POOR, 3.0f);
    // The running total does include exports: 5 from the day before and 3 from today.
    EXPECT_EQ(ledger.GetTotalIncome(), 8.0f);
    EXPECT_EQ(ledger.GetTotalExpense(), 2.0f);
    ledger.UpdateYear();
    // Of the 8 booked only the 3 in tax count, as exports are left out here too.
    EXPECT_EQ(ledger._vLastYearIncomeTotal, 3.0f);
    EXPECT_EQ(ledger._vLastYearIncome[INCOME_EXPORT], 0.0f);
    EXPECT_EQ(ledger._vLastYearExpenseTotal, 2.0f);
    EXPECT_EQ(ledger.GetTotalIncome(), 0.0f);
    EXPECT_EQ(ledger._vDayIncome[INCOME_TAX_POOR], 0.0f);

    // A category outside the tables books nothing and writes nowhere.
    ledger.AddIncome(IncomeType(8), 1.0f);
    ledger.AddExpense(ExpenseType(-1), 1.0f);
    EXPECT_EQ(ledger.GetTotalIncome() + ledger.GetTotalExpense(), 0.0f);
}

TEST(Ledger, NamesItsCategories)
{
    EXPECT_STREQ(CLedger::GetIncomeTag(INCOME_EVENTS), "EVENTS");
    EXPECT_STREQ(CLedger::GetExpenseTag(EXPENSE_DIPLOMACY), "EIDIPLOMACY");
    EXPECT_STREQ(CLedger::GetExpenseTag(ExpenseType(13)), "NONE");
    EXPECT_STREQ(CLedger::GetIncomeTag(IncomeType(-1)), "NONE");
    EXPECT_EQ(CLedger::GetIncomeType("inc_tariff"), INCOME_TARIFF);
    // An unknown name gives a regular category and no error value, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(CLedger::GetIncomeType("nothing"), INCOME_TAX_RICH);
    EXPECT_EQ(CLedger::GetExpenseType("expenseinterest"), EXPENSE_INTEREST);
    EXPECT_EQ(CLedger::GetExpenseType("nothing"), EXPENSE_DEVELOPMENT);
}

TEST(Ledger, ReadsAndWritesItsBlock)
{
    CLedger ledger;
    // The text begins after the block's opening brace, hence the closing one without a partner.
    // Tables may be shorter than their number of categories.
    ASSERT_EQ(Read(ledger, "lastmonthexpense = 4.5 lastyearincome = { 1, 2 3 4 5 6 7 8 } "
                           "expense = { 1 2 3 4 5 6 7 8 } income = { 0.25 } }"),
              "");
    // The sum of 1 to 8. A total built while reading counts exports, unlike the one UpdateYear
    // makes.
    EXPECT_EQ(ledger._vLastYearIncomeTotal, 36.0f); // exports included
    EXPECT_EQ(ledger._vYearExpense[7], 8.0f);
    EXPECT_EQ(ledger._vYearExpense[12], 0.0f);
    EXPECT_EQ(ledger._vLastDayExpenseTotal, 4.5f);

    const std::string written = Write(ledger);
    EXPECT_NE(written.find("lastmonthexpense = 4.500"), std::string::npos) << written;
    CLedger again;
    const size_t open = written.find('{');
    ASSERT_NE(open, std::string::npos);
    ASSERT_EQ(Read(again, written.substr(open + 1)), "");
    // Writing what was read must reproduce the same text exactly.
    EXPECT_EQ(Write(again), written);

    // Fourteen values are one too many for the 13 expenses, and nine one too many for the 8
    // incomes. The last body breaks off inside its table and must end in an error too.
    const struct {
        const char* body;
        const char* message;
    } errors[] = {
        {"expense = { 1 2 3 4 5 6 7 8 9 10 11 12 13 14 } }", "Too many values for ledger-table"},
        {"income = { 1 2 3 4 5 6 7 8 9 } }", "Too many values for ledger-table"},
        {"income = { 1 x } }", "ledger-table: Unexpected field"},
        {"tax = 3 }", "Ledger : Unexpected field"},
        {"income = 3 }", "Ledger : Unexpected field"},
        {"income = { 1 2", "ledger-table: Unexpected field"},
    };
    for (const auto& error : errors) {
        CLedger other;
        const std::string message = Read(other, error.body);
        EXPECT_NE(message.find(error.message), std::string::npos) << error.body << ": " << message;
    }
}

} // namespace
