#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Province p (1 to 2863) is cell p - 1 of a grid 117 cells wide, row by row; its neighbours are
// the cells beside it. The spare cells past the last province are the map drawing's business.
struct MapLayout {
    static constexpr int kProvinces = 2864;
    enum class Kind {
        kLand,
        kSea,
        kLake,
        kRiver
    };

    explicit MapLayout(uint32_t seed);
    bool IsLand(int province) const;
    static std::vector<int> GridNeighbours(int province);
    // Sea provinces and harbours: the naval distance matrix holds at most 2000.
    int NavalCount() const;

    std::vector<Kind> kind;
    std::vector<int> harbour; // the sea province a land province's harbour opens on, 0 for none
};

// The area a land or river province belongs to.
std::string LandAreaTag(int province);
// "db\province.csv": a header row and 2864 rows of 50 cells, each ended by ';'.
std::string ProvinceTable(const MapLayout& map, uint32_t seed);
// "db\topology.csv" or "db\vegetation.csv".
std::string TerrainTable(bool topology);
// "map\boundbox.tbl" and "map\adjacent.tbl".
std::string BoundBoxes();
std::string Adjacency(const MapLayout& map);
