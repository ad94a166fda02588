#pragma once

#include "engine/point.h"
#include "ui/drawable.h"

#include <cstddef>
#include <cstdint>

// The least of the world map that the provinces need: the province records, the bounding boxes
// behind the box centres, and the adjacency table. The map's drawing replaces the rest.
class CGameMap : public CDrawable {
public:
    static constexpr int kBoxFileSize = 2864 * 16;

    // Notes "map refresh <country>".
    static void TotalMapRefresh(int32_t country);

    // Makes the province records when there are none and reads "map\boundbox.tbl"; false when
    // that file cannot be opened (the boxes stay empty).
    static bool Init();
    // Stand-ins for the rest of the map until it lands: fitting the view to a new screen size
    // (noted "map resize") and letting go of its pictures (noted "map shut down").
    static void Resize(CPoint* points = nullptr, int count = 0);
    static void ShutDown();
    // A box table of exactly 2864 records of 16 bytes; anything else is a data error.
    static void LoadBoundBoxes(const char* bytes, size_t size, const char* file);
    // The centre of the province's bounding box.
    static CPoint GetCenterPoint(int province);
    // Reveals a province to a country; the map shows every province, so nothing changes.
    static void Reveal(int32_t, int) {}

    struct Box {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    static Box _Boxes[2864];
};

extern CGameMap* gpMap;

class CExcelParse;

class CGameMapProvince {
public:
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
};
