#pragma once

#include "engine/object_id.h"
#include "report/report_page.h"
#include "ui/new_list_box.h"
#include "ui/radio_button.h"
#include "world/goods.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CFont;
class CQZMenuBtn;
class CQZTable;
class CSprite;

// One cell of a table row: a colour code of the font ("%777" unless said otherwise) followed by
// the text shown, and the value it was built with.
class CQZColumn {
public:
    CQZColumn();
    virtual ~CQZColumn() = default;
    CQZColumn(const CQZColumn&) = delete;
    CQZColumn& operator=(const CQZColumn&) = delete;

    // A table shows a cell per pop and column and drops them all when hidden: cells come from
    // free lists kept by size, which grow to the largest table shown and are never given back.
    static void* operator new(size_t size);
    static void operator delete(void* cell, size_t size);

    virtual float GetValue() const { return 0.0f; }
    virtual bool operator>(const CQZColumn&) const { return false; }
    virtual bool IsValue() const { return false; }
    virtual bool IsSymbol() const { return false; }
    virtual bool IsMoney() const { return false; }
    virtual bool IsPercent() const { return false; }
    virtual void Refresh() {}
    virtual CSprite* GetSprite() const { return nullptr; }
    virtual int GetSymbol() const { return 0; }

    const char* GetText() const { return _pLong != nullptr ? _pLong.get() : _szText; }

protected:
    // The colour code and the display text, cut to kEYRTextSize - 1 bytes.
    void SetText(const char* colour, const char* text);
    // The colour code and the value as printf's "%.<decimals>f" writes it, then the suffix.
    void SetFixed(const char* colour, double value, int decimals, const char* suffix);

private:
    // A table holds a cell per pop and column, so short texts, nearly all, stay inline.
    static constexpr size_t kInline = 40;
    char _szText[kInline] = {};
    std::unique_ptr<char[]> _pLong;
};

class CQZNumericalColumn : public CQZColumn {
public:
    explicit CQZNumericalColumn(float value);
    float GetValue() const override { return _vValue; }
    bool operator>(const CQZColumn& other) const override { return _vValue > other.GetValue(); }
    bool IsValue() const override { return true; }

protected:
    // For the kinds that show the value their own way.
    CQZNumericalColumn(float value, int decimals, const char* suffix);
    float _vValue = 0.0f;
};

class CQZMoneyColumn : public CQZNumericalColumn {
public:
    explicit CQZMoneyColumn(float value) : CQZNumericalColumn(value, 2, " $") {}
    bool IsMoney() const override { return true; }
};

class CQZPercentColumn : public CQZNumericalColumn {
public:
    explicit CQZPercentColumn(float value) : CQZNumericalColumn(value, 1, "\\%") {}
    bool IsPercent() const override { return true; }
};

class CQZEmptyColumn : public CQZNumericalColumn {
public:
    explicit CQZEmptyColumn(float value);
};

// A number of people in units of 100 000.
class CQZPopulationColumn : public CQZNumericalColumn {
public:
    explicit CQZPopulationColumn(float value);
    // The population text of a value: "1, 234 000" for 12.345.
    static void Format(float value, char* out, int size);
};

class CQZNumericalColumn2Decimals : public CQZColumn {
public:
    explicit CQZNumericalColumn2Decimals(float value);
    float GetValue() const override { return _vValue; }
    bool operator>(const CQZColumn& other) const override { return _vValue > other.GetValue(); }
    bool IsValue() const override { return true; }

    float _vValue = 0.0f;
};

class CQZIntegerColumn : public CQZColumn {
public:
    explicit CQZIntegerColumn(int value);
    float GetValue() const override { return static_cast<float>(_nValue); }
    bool operator>(const CQZColumn& other) const override { return GetValue() > other.GetValue(); }
    bool IsValue() const override { return true; }

    int _nValue = 0;
};

// A fort level with the player's fort icon of that level.
class CQZFortColumn : public CQZIntegerColumn {
public:
    explicit CQZFortColumn(int level) : CQZIntegerColumn(level) {}
    CSprite* GetSprite() const override;
};

// A railway level with the player's railway icon of that level.
class CQZTrainColumn : public CQZIntegerColumn {
public:
    explicit CQZTrainColumn(int level) : CQZIntegerColumn(level) {}
    CSprite* GetSprite() const override;
};

// A text; "greater" is earlier in the alphabet, letter case ignored, colour code included.
class CQZStringColumn : public CQZColumn {
public:
    explicit CQZStringColumn(const char* text);
    bool operator>(const CQZColumn& other) const override;
};

// A country's name, coloured by its relation to the local player, with its flag. Keeps the
// country's number.
class CQZCountryColumn : public CQZStringColumn {
public:
    explicit CQZCountryColumn(CQZCountryID country);
    CSprite* GetSprite() const override;

    CQZCountryID _nCountry = 0;
};

// A good's name with the player's icon of the good.
class CQZResourceColumn : public CQZStringColumn {
public:
    explicit CQZResourceColumn(CQZResource resource);
    float GetValue() const override { return 0.0f; }
    CSprite* GetSprite() const override;

    CQZResource _nResource = static_cast<CQZResource>(0);
};

class CBuilding;

// A building's state, looked up by identity before each drawing; a building that is gone keeps
// the last text.
class CQZBuildingInfoColumn : public CQZStringColumn {
public:
    explicit CQZBuildingInfoColumn(CBuilding* building);
    void Refresh() override;

    DynamicID _ID;
};

// One row of a table: one cell per column, the object (a province or country number) and a
// second object's identity it stands for. Owns its cells.
class CQZTableEntry : public CNewListBoxEntry {
public:
    CQZTableEntry(int cells, CFont* font, CQZTable* table);
    ~CQZTableEntry() override;

    // Appends a cell; one beyond the capacity is deleted and not added.
    void AddCell(CQZColumn* cell);
    CQZColumn* GetCell(int index) const;
    int GetCellCount() const { return static_cast<int>(_Cells.size()); }

    int GetHeight() override { return 20; }
    int GetWidth() override;
    void HighlightOn(int) override {}
    int Draw(CQZDrawType type) override;

    std::vector<CQZColumn*> _Cells;
    int _nCapacity = 0;
    CFont* _pFont = nullptr;
    CQZTable* _pTable = nullptr;
    int _nObject = 0;
    CQZID _ObjectID;

    // Every second row drawn is darkened; cleared at the start of each table drawing.
    static bool _bStripe;
};

// The column headers: a radio group whose selected button is the sort column.
class CQZTableHeader : public CNewRadioButton {
public:
    CQZTableHeader() = default;
    ~CQZTableHeader() override;

    CQZMenuBtn* AddColumn(const char* name, int width);
    // The name of column i, in column order; null outside.
    const char* GetColumnName(int column) const;

    CFont* _pFont = nullptr;
    int _nLeft = 0;
    int _nTop = 0;
    int _nRight = 0;
    int _nBottom = 0;
    // Column order (the Part keeps them newest first; the order is only ever read by column).
    std::vector<char*> _Names;
};

// A sortable table: header buttons, a scrolling list of rows, an optional bottom line of
// totals and a frame. The rows exist only while the page is shown.
class CQZTable : public CQZPage {
public:
    static constexpr int kMaxColumns = 23;
    static constexpr int kFramePieces = 11;

    CQZTable(const char* title, int height);
    ~CQZTable() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    void Show() override;
    void Hide() override;
    int GetStartX() override { return _nAnchorX - _nTotalWidth / 2; }
    int GetStartY() override { return _nAnchorY; }
    const char* GetInstantRollover(int x, int y) override;
    void OnDoubleClick(CPoint point) override;
    void BuildRCDM(CPoint point) override;

    virtual bool IsBottomLine() { return false; }
    virtual void CreateBottomLine();
    virtual void OnDoubleClick(CQZTableEntry*) {}
    virtual void BuildRCDM(CQZTableEntry*) {}
    virtual const char* GetInstantRollover(CQZTableEntry*, int) { return nullptr; }

    void AddColumn(const char* name, int width, const char* rollover);
    void Sort(int column);
    // A new row with one cell place per column, in the row font; the page appends it.
    CQZTableEntry* NewRow();
    void AppendRow(CQZTableEntry* row);

    int GetColumnCount() const { return _nColumns; }
    int GetOffset(int index) const;
    CNewListBox* GetRows() const { return _pRows; }
    CQZTableEntry* GetBottomLine() const { return _pBottomLine; }

    CQZTableHeader _Header;
    CQZTableEntry* _pBottomLine = nullptr;
    CNewListBox* _pRows = nullptr;
    int _nTotalWidth = 0;
    int _nHeight = 0;
    bool _bSortDirection = true;
    int _nOffsets[kMaxColumns + 1] = {};
    int _nColumns = 0;
    char _szTopText[kEYRTextSize] = {};
    unsigned _nTopNumber = 0;
    bool _bTopRemembered = false;
    CSprite* _pFrame[kFramePieces] = {};
    std::vector<CQZMenuBtn*> _HeaderButtons;
    CFont* _pRowFont = nullptr;

private:
    void PlaceRows();
    void DrawFrame();
    char _szRollover[2 * kEYRTextSize] = {};
};
