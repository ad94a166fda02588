#pragma once

#include "report/global_pages.h"

#include <cstdint>
#include <vector>

class CBuilding;

// The line colours of a graph: entry i of the palette for line i. A palette that holds fewer
// entries than lines gives the lines beyond white, and a log line names the file.
std::vector<uint16_t> EYRPaletteColours(const char* palette, int lines);

// Page 9: the local player's provinces, with a bottom line of totals.
class CQZEYRProvinceTable : public CQZReportTable {
public:
    CQZEYRProvinceTable();
    bool IsBottomLine() override { return true; }
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    void BuildRCDM(CQZTableEntry* row) override;
    using CQZTable::BuildRCDM;
    using CQZTable::OnDoubleClick;

    // The menu of a province's row; the caller installs it.
    static CRightClickMenu* NewProvinceMenu(const CProvince& province);
};

// Page 10: every factory of the local player's states.
class CQZEYRFactoriesTable : public CQZReportTable {
public:
    CQZEYRFactoriesTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    void BuildRCDM(CQZTableEntry* row) override;
    const char* GetInstantRollover(CQZTableEntry* row, int column) override;
    using CQZTable::BuildRCDM;
    using CQZTable::GetInstantRollover;
    using CQZTable::OnDoubleClick;

    static CRightClickMenu* NewFactoryMenu(const CBuilding& factory, const CProvince* province);
};

// Page 11: the goods available in the world, the player's and the world's figures.
class CQZEYRGoodsTable : public CQZReportTable {
public:
    CQZEYRGoodsTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    const char* GetInstantRollover(CQZTableEntry* row, int column) override;
    using CQZTable::GetInstantRollover;
    using CQZTable::OnDoubleClick;
};

// Page 12: this year's and last year's income by category, exports left out.
class CQZEYRIncomeTable : public CQZReportTable {
public:
    CQZEYRIncomeTable();
    bool IsBottomLine() override { return true; }
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    using CQZTable::OnDoubleClick;
};

// Page 13: this year's and last year's expenses by category.
class CQZEYRExpenseTable : public CQZReportTable {
public:
    CQZEYRExpenseTable();
    bool IsBottomLine() override { return true; }
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    using CQZTable::OnDoubleClick;
};

// Pages 14 and 15: one line per ledger category, last year's amount at each append.
class CQZEYRLedgerGraph : public CQZGraph {
public:
    CQZEYRLedgerGraph(const char* titleKey, int page, bool incomes);
    void AddAnotherYear() override;
    int ParseFields(CQZParser& parser) override;

    bool _bIncomes = true;
};

class CQZEYRIncomesGraph : public CQZEYRLedgerGraph {
public:
    CQZEYRIncomesGraph() : CQZEYRLedgerGraph("EYRINCOMES", 14, true) {}
};

class CQZEYRExpensesGraph : public CQZEYRLedgerGraph {
public:
    CQZEYRExpensesGraph() : CQZEYRLedgerGraph("EYREXPENSES", 15, false) {}
};

// Page 16: growth, immigration and the last emigration of each owned province.
class CQZEYREmigrationTable : public CQZReportTable {
public:
    CQZEYREmigrationTable();
    bool IsBottomLine() override { return false; }
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    using CQZTable::OnDoubleClick;
};

// The economy chapter's page of that number (9 to 16); null for any other.
CQZPage* NewEconomyPage(int page);
