#pragma once

#include "report/global_pages.h"

class CDivision;

// Pages 22 and 23: the local player's divisions, in its units and in reserve.
class CQZEYRDivisionTable : public CQZReportTable {
public:
    CQZEYRDivisionTable(const char* titleKey, int page, bool land);
    bool IsBottomLine() override { return true; }
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    void BuildRCDM(CQZTableEntry* row) override;
    using CQZTable::BuildRCDM;
    using CQZTable::OnDoubleClick;

    // The division's menu (reinforcement); without items when the division has gone.
    static CRightClickMenu* NewDivisionMenu(const CDivision* division);

    bool _bLand = true;
};

class CQZEYRArmyTable : public CQZEYRDivisionTable {
public:
    CQZEYRArmyTable() : CQZEYRDivisionTable("EYRARMIES", 22, true) {}
};

class CQZEYRNavyTable : public CQZEYRDivisionTable {
public:
    CQZEYRNavyTable() : CQZEYRDivisionTable("EYRFLEETS", 23, false) {}
};

// Pages 24 and 25: the divisions of every country's units counted by type.
class CQZEYRCompareTable : public CQZReportTable {
public:
    CQZEYRCompareTable(const char* titleKey, int page, bool land);
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    using CQZTable::OnDoubleClick;

    bool _bLand = true;
};

class CQZEYRCompareArmyTable : public CQZEYRCompareTable {
public:
    CQZEYRCompareArmyTable() : CQZEYRCompareTable("EYRCOMARMIES", 24, true) {}
};

class CQZEYRCompareNavyTable : public CQZEYRCompareTable {
public:
    CQZEYRCompareNavyTable() : CQZEYRCompareTable("EYRCOMNAVIES", 25, false) {}
};

// The military chapter's page of that number (22 to 25); null for any other.
CQZPage* NewMilitaryPage(int page);
