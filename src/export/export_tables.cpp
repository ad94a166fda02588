/*
 * Turns the raw bytes of the export's CSV tables into maps and vectors. Each reader runs its own
 * CExcelParse over the bytes, takes the row count as an upper limit and reads cell after cell, so
 * the order of the parse calls has to match the column order. When a parse call fails, the reader
 * stops and returns the rows gathered so far without reporting an error.
 */
#include "export/export_tables.h"

#include "script/excel_parse.h"

namespace {

// Stands in the number column of the tech table and marks the change from technology rows to flag
// rows.
constexpr int kSeparator = 10001658;
constexpr int kTextCell = 256;

// Integers up to the first of 0 or less; false when the bytes ended first.
bool ReadIds(CExcelParse& parse, std::vector<int>& ids)
{
    for (;;) {
        int value = 0;
        if (!parse.parse_int(&value))
            return false;
        if (value <= 0)
            return true;
        ids.push_back(value);
    }
}

} // namespace

// Listed in the same order as the readers below.
const char* const kExportTableFiles[5] = {"db\\zov2tarqTech.csv", "db\\zov2tarqProvince.csv",
                                          "db\\zov2tarqcountry.csv", "db\\techteams.csv",
                                          "db\\deadTechTeams.csv"};

CTechTable ReadTechTable(const std::string& bytes)
{
    CTechTable table;
    CExcelParse parse(bytes.data(), bytes.size());
    const int rows = parse.CountRows();
    bool flags = false;
    for (int row = 0; row < rows; ++row) {
        if (!flags) {
            int number = 0;
            if (!parse.parse_int(&number))
                break;
            if (number == kSeparator) {
                parse.skip_rows(1);
                flags = true;
                continue;
            }
            std::vector<int> ids;
            // The ids are stored before more is tested, so a last row without its terminator is
            // kept. Reading goes on right after the terminator, with no skip_rows. A repeated
            // number replaces the earlier row.
            const bool more = ReadIds(parse, ids);
            table.technologies[number] = ids;
            if (!more)
                break;
        } else {
            char name[kTextCell];
            int id = 0;
            if (!parse.parse_string(name) || !parse.parse_int(&id))
                break;
            // A flag row carries a single id, and the rest of the row is skipped.
            table.flags[name] = {id};
            if (!parse.skip_rows(1))
                break;
        }
    }
    return table;
}

CProvinceTable ReadProvinceTable(const std::string& bytes)
{
    CProvinceTable table;
    CExcelParse parse(bytes.data(), bytes.size());
    const int rows = parse.CountRows();
    for (int row = 0; row < rows; ++row) {
        if (!parse.skip_entries(1))
            break;
        std::vector<int> ids;
        const bool more = ReadIds(parse, ids);
        // Both lists grow by one per row, so they share the row's position as index, and a row
        // without ids adds 0 and an empty list to hold its place. The front id has to be read
        // before ids is moved away.
        table.first.push_back(ids.empty() ? 0 : ids.front());
        table.targets.push_back(std::move(ids));
        if (!more || !parse.skip_rows(1))
            break;
    }
    return table;
}

std::map<std::string, std::string> ReadCountryTable(const std::string& bytes)
{
    std::map<std::string, std::string> map;
    CExcelParse parse(bytes.data(), bytes.size());
    const int rows = parse.CountRows();
    for (int row = 0; row < rows; ++row) {
        char source[kTextCell];
        char target[kTextCell];
        if (!parse.parse_string(source) || !parse.parse_string(target))
            break;
        // A source tag that appears twice keeps its last target.
        map[source] = target;
        if (!parse.skip_rows(1))
            break;
    }
    return map;
}

std::map<std::string, std::vector<std::string>> ReadTechTeamTable(const std::string& bytes)
{
    std::map<std::string, std::vector<std::string>> table;
    CExcelParse parse(bytes.data(), bytes.size());
    const int rows = parse.CountRows();
    for (int row = 0; row < rows; ++row) {
        char key[kTextCell];
        if (!parse.parse_string(key))
            break;
        std::vector<std::string> cells;
        bool ended = false;
        for (;;) {
            char cell[kTextCell];
            const bool more = parse.parse_string(cell);
            // Tested before more, so an "x" that ends the bytes still closes its row normally. The
            // "x" itself is not stored, which leaves the name and picture pairs that
            // CTechTeam::Print indexes.
            if (std::string(cell) == "x")
                break;
            if (!more) {
                ended = true;
                break;
            }
            cells.emplace_back(cell);
        }
        table[key] = std::move(cells);
        if (ended)
            break;
    }
    return table;
}

// The label only has to be present; it is read to reach the two numbers and then dropped.
std::vector<std::pair<int, int>> ReadDeadTechTeams(const std::string& bytes)
{
    std::vector<std::pair<int, int>> blocks;
    CExcelParse parse(bytes.data(), bytes.size());
    const int rows = parse.CountRows();
    for (int row = 0; row < rows; ++row) {
        char label[kTextCell];
        int first = 0;
        int last = 0;
        if (!parse.parse_string(label) || !parse.parse_int(&first) || !parse.parse_int(&last))
            break;
        blocks.emplace_back(first, last);
        if (!parse.skip_rows(1))
            break;
    }
    return blocks;
}
