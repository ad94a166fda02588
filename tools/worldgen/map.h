#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Province p (1 to 2863) is cell p - 1 of a grid 117 cells wide, row by row; its neighbours are
// the cells beside it. The spare cells past the last province are the map drawing's business.
struct MapLayout {
    static constexpr int kProvinces = 2864;
    static constexpr int kColumns = 117; // cells of 256 world pixels, one level-3 block each
    enum class Kind {
        kLand,
        kSea,
        kLake,
        kRiver
    };
    // The south-east corner of the grid is America, a stretch of the south-west Oceania, the
    // rest Europe.
    enum class Continent {
        kEurope,
        kAmerica,
        kOceania
    };

    explicit MapLayout(uint32_t seed);
    bool IsLand(int province) const;
    // Land in Europe on the largest landmass.
    bool IsEuropeanMainland(int province) const;
    static std::vector<int> GridNeighbours(int province)
    {
        const int column = (province - 1) % kColumns;
        std::vector<int> result;
        auto add = [&](int other) {
            if (other >= 1 && other < kProvinces)
                result.push_back(other);
        };
        add(province - kColumns);
        if (column > 0)
            add(province - 1);
        if (column < kColumns - 1)
            add(province + 1);
        add(province + kColumns);
        return result;
    }
    // A land province the game names: a strait's end, the fallback capital, an admiral base.
    static bool IsNamedLand(int province);
    // Sea provinces and harbours: the naval distance matrix holds at most 2000.
    int NavalCount() const;
    // The area the province table gives a land or river province.
    std::string AreaTag(int province) const;
    // The good (a number of tokens.h, one a resource producer gathers) the province table gives
    // a land province.
    int LandGoods(int province) const;
    // Provinces taken out of their strips into an area of their own (kOwnAreaTag).
    std::vector<int> ownArea;

    std::vector<Kind> kind;
    std::vector<int> harbour; // the sea province a land province's harbour opens on, 0 for none
    std::vector<Continent> continent;
    // Land and river provinces that no land path joins to the largest landmass.
    std::vector<bool> island;
    // For a sea province, the stretch of open sea it belongs to (sea provinces joined by sea);
    // -1 for the others.
    std::vector<int> water;

private:
    uint32_t seed_;
    // Fills `component` with the number of the group of joined members each province is in
    // (-1 for none), groups numbered from their lowest province; answers the groups' sizes.
    static std::vector<int> Components(const std::function<bool(int)>& member,
                                       std::vector<int>& component);
};

// The area a land or river province belongs to outside the named American areas.
std::string LandAreaTag(int province);
// The strips number their areas 0 to 98: this one is left for a few provinces apart.
inline constexpr const char* kOwnAreaTag = "AREA_EXTRA_99";
// The life rating the province table gives a land province.
int LandLife(int province, uint32_t seed);
// A migration rule favours Scandinavians in area 251 and calls it Minnesota, which the area
// table numbers otherwise: the sample's American land lies in both.
inline constexpr const char* kMigrationAreaTag = "Mian";
inline constexpr const char* kMinnesotaTag = "Minnesota";
// "db\province.csv": a header row and 2864 rows of 50 cells, each ended by ';'.
std::string ProvinceTable(const MapLayout& map, uint32_t seed);
// "db\topology.csv" or "db\vegetation.csv".
std::string TerrainTable(bool topology);
// "map\boundbox.tbl" and "map\adjacent.tbl".
std::string BoundBoxes();
std::string Adjacency(const MapLayout& map);
