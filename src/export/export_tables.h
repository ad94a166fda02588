#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The exporter's tables, read from bytes so that a missing file is the exporter's own error and
// never the table reader's fatal one. Every reader stops at the end of the bytes.

struct CTechTable {
    std::map<int, std::vector<int>> technologies;
    std::map<std::string, std::vector<int>> flags;
};
CTechTable ReadTechTable(const std::string& bytes);

struct CProvinceTable {
    // Per source province (row order): every target id, and the first one (0 for none).
    std::vector<std::vector<int>> targets;
    std::vector<int> first;
};
CProvinceTable ReadProvinceTable(const std::string& bytes);

// Source tag to target tag; a later row replaces an earlier one.
std::map<std::string, std::string> ReadCountryTable(const std::string& bytes);

// A key to its cells, the closing "x" left out.
std::map<std::string, std::vector<std::string>> ReadTechTeamTable(const std::string& bytes);

// The blocks of ids of the teams no living country owns, each first to last.
std::vector<std::pair<int, int>> ReadDeadTechTeams(const std::string& bytes);

// The five tables' game file names, in the order the run reads them (the dead teams last).
extern const char* const kExportTableFiles[5];
