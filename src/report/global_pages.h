#pragma once

#include "country/country.h"
#include "engine/dynamic_object.h"
#include "engine/object_id.h"
#include "report/report_graph.h"
#include "report/report_table.h"
#include "report/text_page.h"
#include "ui/new_list_box.h"

class CPop;
class CProvince;
class CQZCountryList;
class CQZPlayer;
class CRightClickMenu;

// What every chapter's pages share: the player who acts, the lookups of a row's objects and
// the jumps that hide the book.

// The local player the pages act for; null without one.
CQZPlayer* EYRPlayer();
// The live country of a registry slot; null for an empty slot or a number outside.
CQZCountry* EYRCountry(int number);
// The province of that number; null outside.
CProvince* EYRProvince(int number);
// The object a row names, looked up again; null when it has gone.
CQZDynamicObject* EYRObject(const CQZID& id);
// The rows of the country tables: registry slots 0 to 296 holding a country that is neither
// "no country" nor the rebels, in slot order.
template <typename Visit>
void ForEachReportCountry(Visit&& visit)
{
    for (int number = 0; number < kCountryCount; ++number) {
        CQZCountry* country = CQZCountry::_pCountry[number];
        if (country != nullptr && CQZCountry::IsRealCountry(number))
            visit(*country);
    }
}
// Hides the book of this machine.
void HideEYR();
// The double click on a country row: its capital selected, the foreign-province window, the map
// centred there, the book hidden. Nothing for a country that has gone.
void EYRCountryJump(int country);
// The province jump of the province tables: state list, state, own province, the map centred,
// the book hidden.
void EYRProvinceJump(int province);
// The country's military and industrial scores as the model computes them, taken without
// leaving the figures in the country or its states.
float EYRMilitaryScore(CQZCountry& country);
float EYRIndustrialScore(CQZCountry& country);
// The status text of a country (great power, primitive, satellite, dominion or normal).
const char* EYRStatusText(const CQZCountry& country);
// 4 x the owned provinces' population, in single precision; colonies left out when asked.
float EYROwnedPopulation(const CQZCountry& country, bool withoutColonies);

// A table of this chapter's fonts and row height, columns given as key and width.
class CQZReportTable : public CQZTable {
public:
    struct Column {
        const char* key;
        int width;
    };
    CQZReportTable(const char* titleKey, int height, int page, const Column* columns, int count);
    // A new row for the object number and identity; the page fills and appends it.
    CQZTableEntry* Row(int object, const CQZID& id);
};

// Page 0: rank, prestige and scores of every country.
class CQZEYRRankingTable : public CQZReportTable {
public:
    CQZEYRRankingTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
};

// Page 2: population, provinces, factories and forces of every country.
class CQZEYRCountriesTable : public CQZReportTable {
public:
    CQZEYRCountriesTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
};

// Page 3: government, party system and ruling party of every country.
class CQZEYRPoliticsTable : public CQZReportTable {
public:
    CQZEYRPoliticsTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
};

// Page 4: the reform levels of every country.
class CQZEYRReformsTable : public CQZReportTable {
public:
    CQZEYRReformsTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
};

// Page 5: every pop of the local player, province by province.
class CQZEYRPopulationTable : public CQZReportTable {
public:
    CQZEYRPopulationTable();
    void Show() override;
    void OnDoubleClick(CQZTableEntry* row) override;
    void BuildRCDM(CQZTableEntry* row) override;
    const char* GetInstantRollover(CQZTableEntry* row, int column) override;
    using CQZTable::BuildRCDM;
    using CQZTable::GetInstantRollover;
    using CQZTable::OnDoubleClick;

    // The menu of a pop, null when the pop has gone; the caller installs it.
    static CRightClickMenu* NewPopMenu(const CPop& pop, const CProvince& province);
};

class CQZEYRPrestigeGraph : public CQZMajorCountryGraph {
public:
    CQZEYRPrestigeGraph();
    float GetData(CQZCountry* country) override;
    void GetHeightInfo(char* text, int value) override;
};

class CQZEYRPopulationGraph : public CQZMajorCountryGraph {
public:
    CQZEYRPopulationGraph();
    float GetData(CQZCountry* country) override;
    void GetHeightInfo(char* text, int value) override;
};

class CQZEYRNationalPopulationGraph : public CQZMajorCountryGraph {
public:
    CQZEYRNationalPopulationGraph();
    float GetData(CQZCountry* country) override;
    void GetHeightInfo(char* text, int value) override;
};

// One war of the wars page: the attackers, "versus", the defenders and a line below. Keeps the
// war's identity only.
class CEYRWarSlot : public CNewListBoxEntry {
public:
    static constexpr int kWidth = 800;

    explicit CEYRWarSlot(const DynamicID& war);
    ~CEYRWarSlot() override = default;

    int Draw(CQZDrawType type) override;
    int GetHeight() override { return _nHeight + 10; }
    int GetWidth() override { return kWidth; }
    // Draws one side at y and answers the y below its last line.
    int ShowCountries(const CQZCountryList& list, int y);

    DynamicID _ID;
    int _nHeight = 20;
};

// Page 8: every war of the world.
class CQZEYRWarsPage : public CQZTextPage {
public:
    CQZEYRWarsPage();
    void Show() override;
};

// The global chapter's page of that number (0 to 8); null for any other.
CQZPage* NewGlobalPage(int page);
