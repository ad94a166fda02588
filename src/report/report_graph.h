#pragma once

#include "report/report_page.h"
#include "ui/button.h"

#include <vector>

class CLSList;
class CQZCountry;

// The legend entry of a line, which is also its check box: down shows the line, up hides it.
class CQZGraphLegend : public CQZBtn {
public:
    CQZGraphLegend(const char* name, unsigned short colour, CQZCountryID country);

    int Draw(CQZDrawType type) override;
    int GetTotalWidth();
    void SetName(const char* name) { CopyEYRText(_szName, name); }
    const char* GetLineName() const { return _szName; }

    char _szName[kEYRTextSize] = {};
    CQZCountryID _nCountry = 0;
    unsigned short _nColour = 0;
};

// One data series: up to 301 values, the largest value ever added, and its legend.
class CQZLine : public CQZGraphLegend {
public:
    static constexpr int kCapacity = 301;

    CQZLine(unsigned short colour, const char* name, CQZCountryID country);

    void AddEntry(float value);
    void Plot(int start, int end, float scale);
    // Reads a saved value list after its opening brace, up to and including the closing one.
    int ParseFields(CQZParser& parser) override;
    // A new list of the values, one float node each.
    CLSList* GetScript() const;
    void SetScript(CLScript*) {}

    int GetCount() const { return static_cast<int>(_Values.size()); }
    float GetValue(int index) const { return _Values[static_cast<size_t>(index)]; }
    float GetMax() const { return _vMax; }

    std::vector<float> _Values;
    int _nOriginX = 0;
    int _nOriginY = 0;
    float _vMax = 0.0f;
};

// A line graph over the years: axes, five value labels, five year labels, the lines and their
// legends below.
class CQZGraph : public CQZPage {
public:
    explicit CQZGraph(const char* title);
    ~CQZGraph() override;

    CQZReturnType Update(CQZEvent* event) override;
    int Draw(CQZDrawType type) override;
    int ParseFields(CQZParser&) override { return 0; }
    CLScript* GetScript() override;

    virtual void AddLine(CQZLine* line);
    virtual void GetHeightInfo(char* text, int value);
    virtual int GetMinimumMax() { return 0; }

    // The first line of that name, letter case ignored; null for none.
    CQZLine* FindLine(const char* name) const;
    int GetLineCount() const { return static_cast<int>(_Lines.size()); }
    CQZLine* GetLine(int index) const { return _Lines[static_cast<size_t>(index)]; }
    // The value labels of the last drawing, top down.
    const std::vector<std::string>& GetValueLabels() const { return _ValueLabels; }
    float GetLastScale() const { return _vLastScale; }

    std::vector<CQZLine*> _Lines;
    CSprite* _pVerticalAxis = nullptr;
    CSprite* _pHorizontalAxis = nullptr;
    int _nOriginX = 0;
    int _nOriginY = 0;

    static int XPos[5];
    static int YPos[5];

private:
    std::vector<std::string> _ValueLabels;
    float _vLastScale = 0.0f;
};

// A graph of one line per playable country, which gains one value per country with each
// appended year.
class CQZMajorCountryGraph : public CQZGraph {
public:
    explicit CQZMajorCountryGraph(const char* title);

    int ParseFields(CQZParser& parser) override;
    void AddAnotherYear() override;
    void ChangeGraphs(CQZCountryID newId, CQZCountryID oldId) override;
    // This year's value of the country.
    virtual float GetData(CQZCountry*) { return 0.0f; }
};
