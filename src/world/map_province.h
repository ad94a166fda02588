#pragma once

#include <cstddef>
#include <vector>

class CExcelParse;

// The base that gives the map classes the province records: their start-up, the adjacency
// table and the selected province. The records are the world's: a game without a map screen
// reads them here too.
class CGameMapProvince {
public:
    virtual ~CGameMapProvince() = default;

    // Makes the province records, when nobody else did, and reads their boxes.
    static void InitRecords();
    // The whole file; a file that cannot be opened is fatal.
    static std::vector<char> ReadWhole(const char* file);

    // Reads the province table, finishes the four border records, loads the adjacency table
    // and adds the straits; makes the records and boxes first when there are none.
    static int InitProvinces();
    // The records live to the end of the program.
    static void ShutDownProvinces() {}

    // Reads "map\adjacent.tbl" into the provinces.
    static int LoadAdjacencyTable(const char* file);
    // The table's bytes: 2865 offsets, the last the record count N, then N records of 12
    // bytes. The size must match, the offsets never decrease, neighbours lie in 1-2863 and
    // crossed provinces in 0-2863; anything else is a data error naming the file.
    static void LoadAdjacencyTable(const char* bytes, size_t size, const char* file);
    // Reads the province table from its start and finishes the four border records.
    static void ReadProvinceTable(CExcelParse& table, const char* file);

    // The selected province; 0 for none.
    static int nSelected;
};
