#pragma once

#include "script/scripter.h"

#include <cstdint>

class CQZParser;

// Income categories; 5 (exports) is booked in the ledger only.
enum IncomeType : int32_t {
    INCOME_TAX_RICH = 0,
    INCOME_TAX_MIDDLE = 1,
    INCOME_TAX_POOR = 2,
    INCOME_TARIFF = 3,
    INCOME_STATE_BONDS = 4,
    INCOME_EXPORT = 5,
    INCOME_EVENTS = 6,
    INCOME_DIPLOMACY = 7,
};
inline constexpr int kIncomeTypes = 8;

enum ExpenseType : int32_t {
    EXPENSE_ARMY = 0,
    EXPENSE_FLEET = 1,
    EXPENSE_EDUCATION = 2,
    EXPENSE_CRIME_FIGHTING = 3,
    EXPENSE_SOCIAL = 4,
    EXPENSE_DEFENCE = 5,
    EXPENSE_DEVELOPMENT = 6,
    EXPENSE_IMPORT = 7,
    EXPENSE_TARIFF = 8,
    EXPENSE_LOAN = 9,
    EXPENSE_INTEREST = 10,
    EXPENSE_EVENTS = 11,
    EXPENSE_DIPLOMACY = 12,
};
inline constexpr int kExpenseTypes = 13;

// A country's book of accounts by category: this day, last day, this year and last year.
class CLedger : public CLScripter {
public:
    CLScript* GetScript() const override;
    void SetScript(CLScript*) override {}
    // Any order of keys; then last year's totals are summed, exports included.
    virtual int ParseFields(CQZParser& parser);
    // A braced list of at most `size` numbers into `table`; the rest stays as it was.
    int ParseTable(CQZParser& parser, float* table, int size);

    void AddIncome(IncomeType type, float amount);
    void AddExpense(ExpenseType type, float amount);
    void UpdateDay();
    void UpdateYear();
    // This year's sums.
    float GetTotalIncome() const;
    float GetTotalExpense() const;

    static const char* GetIncomeTag(IncomeType type);
    static const char* GetExpenseTag(ExpenseType type);
    static const char* GetIncomeName(IncomeType type);
    static const char* GetExpenseName(ExpenseType type);
    // Case-blind; 0 (income) or 6 (expense) for an unknown key.
    static IncomeType GetIncomeType(const char* key);
    static ExpenseType GetExpenseType(const char* key);

    float _vLastDayIncome[kIncomeTypes] = {};
    float _vLastDayExpense[kExpenseTypes] = {};
    float _vDayIncome[kIncomeTypes] = {};        // "thismonthincome"
    float _vDayExpense[kExpenseTypes] = {};      // "thismonthexpense"
    float _vLastYearIncome[kIncomeTypes] = {};   // "lastyearincome"
    float _vLastYearExpense[kExpenseTypes] = {}; // "lastyearexpense"
    float _vYearIncome[kIncomeTypes] = {};       // "income"
    float _vYearExpense[kExpenseTypes] = {};     // "expense"
    float _vLastYearIncomeTotal = 0.0f;
    float _vLastYearExpenseTotal = 0.0f;
    float _vLastDayIncomeTotal = 0.0f;  // "lastmonthincome", exports left out
    float _vLastDayExpenseTotal = 0.0f; // "lastmonthexpense"
};
