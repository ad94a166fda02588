/*
 * Keeps a country's income and expenses by type, for the current day, the running year and the
 * year before. Each booking goes into the day and year tables at once; UpdateDay then moves the
 * day's amounts to the last-day tables and UpdateYear closes the year. When both fall due
 * together, UpdateDay has to run first, because UpdateYear also empties the day tables. Saving
 * writes the tables as lists of numbers, and loading restores them and recomputes the last year's
 * totals.
 */
#include "country/ledger.h"

#include "engine/text_helpers.h"
#include "platform/win32/stricmp.h"
#include "script/cl_float_list.h"
#include "script/cl_list.h"
#include "script/cl_literals.h"
#include "script/cl_statement_block.h"
#include "script/cl_symbol.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/parser.h"

#include <vector>

namespace {

// Indexed by IncomeType, so the order must follow that enum. A missing entry would leave a null
// pointer that GetIncomeType passes to stricmp.
const char* const kIncomeTags[kIncomeTypes] = {"INC_TAX_RICH", "INC_TAX_MIDDLE",  "INC_TAX_POOR",
                                               "INC_TARIFF",   "INC_STATE_BONDS", "INC_EXPORT",
                                               "EVENTS",       "EIDIPLOMACY"};
const char* const kExpenseTags[kExpenseTypes] = {
    "EXPENSEAM",          "EXPENSEFM",           "EXP_EDUCATION",
    "EXP_CRIME_FIGHTING", "EXP_SOCIAL_SPENDING", "EXP_DEFENCE_SPENDING",
    "EXP_DEVELOPMENT",    "EXPENSEIMPORT",       "EXPENSETARIFF",
    "EXPENSELOAN",        "EXPENSEINTEREST",     "EVENTS",
    "EIDIPLOMACY"};

// One node for the table, not one a number: every country's ledger is saved.
CLScript* Table(const float* values, int size)
{
    return new CLFloatList(std::vector<float>(values, values + size));
}

float Sum(const float* values, int size)
{
    float sum = 0.0f;
    for (int i = 0; i < size; ++i)
        sum += values[i];
    return sum;
}

} // namespace

// Eight entries: six tables and two totals. The "month" keys hold the day's figures. The last
// year's totals are not written, since ParseFields can sum them again, and neither are the
// last-day tables, of which only the totals survive a save.
CLScript* CLedger::GetScript() const
{
    auto* block = new CLStatementBlock(8);
    block->Node("income", Table(_vYearIncome, kIncomeTypes));
    block->Node("expense", Table(_vYearExpense, kExpenseTypes));
    block->Node("thismonthincome", Table(_vDayIncome, kIncomeTypes));
    block->Node("thismonthexpense", Table(_vDayExpense, kExpenseTypes));
    block->Node("lastyearincome", Table(_vLastYearIncome, kIncomeTypes));
    block->Node("lastyearexpense", Table(_vLastYearExpense, kExpenseTypes));
    block->Float("lastmonthincome", _vLastDayIncomeTotal);
    block->Float("lastmonthexpense", _vLastDayExpenseTotal);
    return block;
}

// Reads up to and including the closing brace. Commas are optional, and a list shorter than the
// table leaves the remaining entries as they were.
int CLedger::ParseTable(CQZParser& parser, float* table, int size)
{
    int count = 0;
    for (;;) {
        const CToken& next = parser.lexer->peek();
        if (next.type == TOK_RBRACE) {
            parser.lexer->getTok();
            return 0;
        }
        if (next.type == TOK_COMMA) {
            parser.lexer->getTok();
            continue;
        }
        if (next.type != TOK_NUMBER)
            parser.ParseError("ledger-table: Unexpected field");
        // Tested before the store: with eight income values read, a ninth is an error.
        if (count == size)
            parser.ParseError("Too many values for ledger-table");
        // The text is converted while the token is still only peeked at, before getTok moves the
        // lexer on.
        table[count++] = qsk_atof(next.text);
        parser.lexer->getTok();
    }
}

// Keys match without regard to case, but the kind of value must fit too: a table key followed by a
// plain number, or a total followed by a block, ends as an unexpected field.
int CLedger::ParseFields(CQZParser& parser)
{
    const int result = parser.ParseStatements([&](int, const CToken& value) {
        const char* key = parser.GetNameToken().text;
        const bool block = value.type == TOK_LBRACE;
        struct Entry {
            const char* key;
            float* table;
            int size;
        };
        const Entry tables[] = {
            {"income", _vYearIncome, kIncomeTypes},
            {"expense", _vYearExpense, kExpenseTypes},
            {"thismonthincome", _vDayIncome, kIncomeTypes},
            {"thismonthexpense", _vDayExpense, kExpenseTypes},
            {"lastyearincome", _vLastYearIncome, kIncomeTypes},
            {"lastyearexpense", _vLastYearExpense, kExpenseTypes},
        };
        for (const Entry& entry : tables) {
            if (stricmp(key, entry.key) == 0 && block) {
                ParseTable(parser, entry.table, entry.size);
                return;
            }
        }
        if (!block && stricmp(key, "lastmonthincome") == 0)
            _vLastDayIncomeTotal = qsk_atof(value.text);
        else if (!block && stricmp(key, "lastmonthexpense") == 0)
            _vLastDayExpenseTotal = qsk_atof(value.text);
        else
            parser.ParseError("Ledger : Unexpected field");
    });
    // Derived here because the save holds only the tables.
    _vLastYearIncomeTotal = Sum(_vLastYearIncome, kIncomeTypes);
    _vLastYearExpenseTotal = Sum(_vLastYearExpense, kExpenseTypes);
    return result;
}

// A type out of range is dropped silently. Amounts are added unchecked, so a negative one lowers
// both tables.
void CLedger::AddIncome(IncomeType type, float amount)
{
    if (type < 0 || type >= kIncomeTypes)
        return;
    _vDayIncome[type] += amount;
    _vYearIncome[type] += amount;
}

void CLedger::AddExpense(ExpenseType type, float amount)
{
    if (type < 0 || type >= kExpenseTypes)
        return;
    _vDayExpense[type] += amount;
    _vYearExpense[type] += amount;
}

// Closes the day: its amounts become the last day's and the day tables restart at zero, while the
// year tables are untouched because they were booked at the same time.
void CLedger::UpdateDay()
{
    _vLastDayIncomeTotal = 0.0f;
    _vLastDayExpenseTotal = 0.0f;
    for (int i = 0; i < kExpenseTypes; ++i) {
        _vLastDayExpense[i] = _vDayExpense[i];
        _vLastDayExpenseTotal += _vDayExpense[i];
        _vDayExpense[i] = 0.0f;
    }
    for (int i = 0; i < kIncomeTypes; ++i) {
        _vLastDayIncome[i] = _vDayIncome[i];
        // Exports are kept in the table but not in the total: 10 of tax and 5 of exports give a
        // total of 10.
        if (i != INCOME_EXPORT)
            _vLastDayIncomeTotal += _vDayIncome[i];
        _vDayIncome[i] = 0.0f;
    }
}

// Closes the year. The totals are rebuilt from zero, so they must be cleared before the loops add
// to them.
void CLedger::UpdateYear()
{
    _vLastYearIncomeTotal = 0.0f;
    _vLastYearExpenseTotal = 0.0f;
    for (int i = 0; i < kIncomeTypes; ++i) {
        // Skipping exports leaves their last-year entry at its former value as well as out of the
        // total.
        if (i == INCOME_EXPORT)
            continue;
        _vLastYearIncome[i] = _vYearIncome[i];
        _vLastYearIncomeTotal += _vYearIncome[i];
    }
    for (int i = 0; i < kExpenseTypes; ++i) {
        _vLastYearExpense[i] = _vYearExpense[i];
        _vLastYearExpenseTotal += _vYearExpense[i];
    }
    // Clears the day tables too, so amounts not yet passed through UpdateDay never reach the
    // last-day figures.
    for (int i = 0; i < kExpenseTypes; ++i)
        _vYearExpense[i] = _vDayExpense[i] = 0.0f;
    for (int i = 0; i < kIncomeTypes; ++i)
        _vYearIncome[i] = _vDayIncome[i] = 0.0f;
}

// Sums the running year, exports included, and so drops to 0 right after UpdateYear.
float CLedger::GetTotalIncome() const
{
    return Sum(_vYearIncome, kIncomeTypes);
}

float CLedger::GetTotalExpense() const
{
    return Sum(_vYearExpense, kExpenseTypes);
}

// The range test comes first because the value indexes the table directly; "NONE" then goes to
// GetIncomeName as a text key.
const char* CLedger::GetIncomeTag(IncomeType type)
{
    return type >= 0 && type < kIncomeTypes ? kIncomeTags[type] : "NONE";
}

const char* CLedger::GetExpenseTag(ExpenseType type)
{
    return type >= 0 && type < kExpenseTypes ? kExpenseTags[type] : "NONE";
}

const char* CLedger::GetIncomeName(IncomeType type)
{
    return TextStrings.GetString(GetIncomeTag(type));
}

const char* CLedger::GetExpenseName(ExpenseType type)
{
    return TextStrings.GetString(GetExpenseTag(type));
}

// A null key skips the loop, and like an unknown key it yields the rich tax type, so callers
// cannot tell a failed lookup from a real match.
IncomeType CLedger::GetIncomeType(const char* key)
{
    for (int i = 0; key != nullptr && i < kIncomeTypes; ++i) {
        if (stricmp(key, kIncomeTags[i]) == 0)
            return IncomeType(i);
    }
    return INCOME_TAX_RICH;
}

// "EVENTS" and "EIDIPLOMACY" occur in both tag tables, so the caller must choose the income or the
// expense lookup. Null and unknown keys count as development.
ExpenseType CLedger::GetExpenseType(const char* key)
{
    for (int i = 0; key != nullptr && i < kExpenseTypes; ++i) {
        if (stricmp(key, kExpenseTags[i]) == 0)
            return ExpenseType(i);
    }
    return EXPENSE_DEVELOPMENT;
}
