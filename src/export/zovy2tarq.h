#pragma once

#include "export/export_records.h"
#include "export/export_tables.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Constructing it with a path writes the running game there as one scenario of the sibling war
// game, through the mapping tables of the data folder; the running game changes in nothing.
// A missing table or a file that cannot be written gets a message box, and no file is made.
class CZovy2Tarq {
public:
    explicit CZovy2Tarq(const char* path);

    // What a run needs from outside, for callers that supply their own.
    struct Inputs {
        // The tables' bytes in the order of kExportTableFiles; null reads the data folder.
        const std::string* tables = nullptr;
        // The game file names to read them from instead of kExportTableFiles.
        const char* const* files = nullptr;
        CExportRandom* random = nullptr;
        // Receives the failure text; null shows a message box.
        std::function<void(const std::string&)> report;
    };
    CZovy2Tarq(const char* path, const Inputs& inputs);
    ~CZovy2Tarq();
    CZovy2Tarq(const CZovy2Tarq&) = delete;
    CZovy2Tarq& operator=(const CZovy2Tarq&) = delete;

    // The text the run wrote (also when the file could not be).
    const std::string& Output() const { return m_Out; }
    bool Succeeded() const { return m_bSucceeded; }

    std::map<std::string, std::vector<int>>
    CalcUnclaimedProvinces(const std::map<std::string, std::string>& countryMap,
                           const CProvinceTable& provinceTable, std::set<int>& claimedProvinces);
    void CreateNewProvinceData();
    void CreateNewCountryData();
    void CreateNewAllianceData();
    void CreateNewUnitData(std::vector<CUnitData>& units, const CQZCountry& country);
    bool CheckIfRelationIsValid(const CQZDipRelation& relation) const;

    void PrintHeader();
    void PrintTopCountriesAndPlayer();
    void PrintGlobalData();
    void PrintWarData();
    void PrintMap();
    void WriteNewProvinceData();
    void PrintNewCountryData();

    float _vTotalPopulation = 0.0f;
    float _vICScale = 1900.0f;
    float _vWorldIndustrialScore = 0.0f;
    std::map<int, std::string> _ProvinceOwners;
    std::set<int> _ClaimedProvinces;
    std::map<int, std::string> _ProvinceControllers;
    CProvinceTable _ProvinceTable;
    std::map<std::string, std::vector<int>> _ClaimsByTag;
    CTechTable _TechTable;
    std::vector<CCountryData> _CountryRecords;
    std::map<int, CProvinceData> _ProvinceRecords;
    std::map<std::string, std::string> _CountryMap;
    std::set<std::string> _ExportedTags;
    std::map<std::string, std::vector<CDivisionData>> _DivisionRecords;
    std::map<std::string, std::vector<std::string>> _TechTeamTable;
    std::vector<std::pair<int, int>> _DeadTechTeams;
    CAllianceDataManager _AllianceManager;

private:
    void Run(const char* path, const Inputs& inputs);
    // The row of a source province, or none beyond the table (with a log line).
    const std::vector<int>* RowOf(int source) const;
    int FirstTargetOf(int source) const;

    std::unique_ptr<CExportRandom> m_pOwnRandom;
    CExportRandom* m_pRandom = nullptr;
    std::string m_Out;
    bool m_bSucceeded = false;
};
