// The sample world's map: which province is sea, lake, river or land, the province table, the
// terrain cost tables, and the box and adjacency files that follow from the cell layout.
#include "map.h"

#include "tokens.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr const char* kEol = "\r\n";
constexpr int kColumns = MapLayout::kColumns;
constexpr int kCell = 256;

// Sea provinces the game names: the straits' crossings and the patrol zones.
const int kNamedSeas[] = {1723, 1002, 896,  1324, 274,  372,  369,  1636, 1121, 1995, 373,  208,
                          742,  1292, 2531, 1242, 1197, 509,  1123, 2030, 2797, 1377, 1329, 201,
                          198,  1727, 1196, 1219, 1586, 2306, 2799, 1137, 508,  2661};
// Land provinces the game names: the straits' ends, the fallback capital, the admiral bases.
const int kNamedLands[] = {1734, 1735, 1404, 1321, 1322, 1323, 971, 994,  1297, 1289, 312,
                           311,  309,  308,  336,  313,  381,  377, 376,  1587, 1588, 1625,
                           1626, 1127, 1119, 611,  606,  602,  616, 614,  603,  259,  2022,
                           2021, 399,  671,  886,  1198, 518,  253, 1296, 2792, 1911};

const char* const kLandTopologies[] = {"mountain", "hills", "broken", "clear", "marsh"};
const char* const kVegetations[] = {"forest", "woodland", "steppe", "desert", "clear", "frozen"};
const char* const kGoods[] = {"cotton", "dye",   "tobacco", "tea",  "coffee", "wool",   "cattle",
                              "fish",   "fruit", "grain",   "coal", "iron",   "timber", "oil"};
// The tropical south starts at this row, the far east at this column (above America).
constexpr int kTropicalRow = 17;
constexpr int kEastColumn = 90;
const char* const kLandRegions[] = {"Central Europe", "West Europe", "North Europe",
                                    "South Europe",   "East Europe", "Ukraine"};
const char* const kSeaRegions[] = {"NAtlanticSea", "NorthSeaSea", "WMedSea", "EMedSea"};

uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352d;
    value ^= value >> 15;
    value *= 0x846ca68b;
    value ^= value >> 16;
    return value;
}

void Put(std::string& bytes, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((v >> shift) & 0xFF);
}

// Grid rows and columns of the continents and the two named American areas.
bool Within(int province, int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    const int row = (province - 1) / kColumns, column = (province - 1) % kColumns;
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
}

bool InAmerica(int province)
{
    return Within(province, 14, 24, 80, kColumns - 1);
}

bool InOceania(int province)
{
    return Within(province, 20, 24, 1, 30);
}

} // namespace

MapLayout::MapLayout(uint32_t seed)
    : kind(kProvinces, Kind::kLand), harbour(kProvinces, 0),
      continent(kProvinces, Continent::kEurope), island(kProvinces, false), seed_(seed)
{
    const std::set<int> seas(std::begin(kNamedSeas), std::end(kNamedSeas));
    const std::set<int> lands(std::begin(kNamedLands), std::end(kNamedLands));
    for (int p = 1; p < kProvinces; ++p) {
        const uint32_t roll = Mix(static_cast<uint32_t>(p) * 2654435761u ^ seed) % 100;
        // The northern and western edges are open sea: a fleet can sail from corner to corner.
        const bool edge = p <= kColumns || (p - 1) % kColumns == 0;
        if (seas.count(p) != 0)
            kind[p] = Kind::kSea;
        else if (lands.count(p) != 0)
            kind[p] = Kind::kLand;
        else if (edge)
            kind[p] = Kind::kSea;
        else if (roll < 24)
            kind[p] = Kind::kSea;
        else if (roll < 26)
            kind[p] = Kind::kLake;
        else if (roll < 28)
            kind[p] = Kind::kRiver;
    }
    // A land province beside the sea gets a harbour on its first sea neighbour, one in three.
    for (int p = 1; p < kProvinces; ++p) {
        if (kind[p] != Kind::kLand)
            continue;
        const bool named = lands.count(p) != 0;
        for (int n : GridNeighbours(p)) {
            if (kind[n] == Kind::kSea && (named || Mix(static_cast<uint32_t>(p) ^ seed) % 3 == 0)) {
                harbour[p] = n;
                break;
            }
        }
    }
    for (int p = 1; p < kProvinces; ++p) {
        if (InAmerica(p))
            continent[p] = Continent::kAmerica;
        else if (InOceania(p))
            continent[p] = Continent::kOceania;
    }
    // The landmasses, each filled from its lowest province; all but the largest are islands.
    auto onLand = [this](int p) { return kind[p] == Kind::kLand || kind[p] == Kind::kRiver; };
    std::vector<int> mass;
    const std::vector<int> sizes = Components(onLand, mass);
    const auto largest =
        static_cast<int>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
    for (int p = 1; p < kProvinces; ++p)
        island[p] = mass[p] >= 0 && mass[p] != largest;
    Components([this](int p) { return kind[p] == Kind::kSea; }, water);
}

std::vector<int> MapLayout::Components(const std::function<bool(int)>& member,
                                       std::vector<int>& component)
{
    component.assign(kProvinces, -1);
    std::vector<int> sizes;
    for (int p = 1; p < kProvinces; ++p) {
        if (!member(p) || component[p] >= 0)
            continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        std::vector<int> open = {p};
        component[p] = id;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            ++sizes.back();
            for (int n : GridNeighbours(at)) {
                if (member(n) && component[n] < 0) {
                    component[n] = id;
                    open.push_back(n);
                }
            }
        }
    }
    return sizes;
}

bool MapLayout::IsLand(int province) const
{
    return kind[province] == Kind::kLand;
}

bool MapLayout::IsEuropeanMainland(int province) const
{
    return IsLand(province) && !island[province] && continent[province] == Continent::kEurope;
}

bool MapLayout::IsNamedLand(int province)
{
    return std::find(std::begin(kNamedLands), std::end(kNamedLands), province) !=
           std::end(kNamedLands);
}

int MapLayout::NavalCount() const
{
    int count = 0;
    for (int p = 1; p < kProvinces; ++p)
        count += kind[p] == Kind::kSea || harbour[p] != 0 ? 1 : 0;
    return count;
}

std::string LandAreaTag(int province)
{
    return "AREA_EXTRA_" + std::to_string((province / 29) % 101);
}

std::string MapLayout::AreaTag(int province) const
{
    if (std::find(ownArea.begin(), ownArea.end(), province) != ownArea.end())
        return kOwnAreaTag;
    if (Within(province, 14, 16, 80, 89))
        return kMigrationAreaTag;
    if (Within(province, 14, 16, 90, 99))
        return kMinnesotaTag;
    return LandAreaTag(province);
}

int LandLife(int province, uint32_t seed)
{
    const uint32_t roll = Mix(static_cast<uint32_t>(province) ^ (seed * 0x9e3779b9u));
    // As on a real map, only some of the deserts and the frozen land (a tenth of all land) are
    // too poor to live off: armies away from home cannot be kept there.
    const std::string vegetation = kVegetations[(roll >> 16) % std::size(kVegetations)];
    const bool barren = (vegetation == "desert" || vegetation == "frozen") && (roll >> 24) % 10 < 3;
    if (barren)
        return 15 + static_cast<int>((roll >> 12) % 15);
    return 30 + static_cast<int>((roll >> 12) % 25);
}

namespace {

const char* const kContinentNames[] = {"Europe", "America", "Oceania"};

const char* LandRegion(const MapLayout& map, int province)
{
    switch (map.continent[province]) {
    case MapLayout::Continent::kAmerica:
        return "American Midwest";
    case MapLayout::Continent::kOceania:
        return "Australia";
    default:
        return kLandRegions[(province / 97) % 6];
    }
}

} // namespace

namespace {

uint32_t ProvinceRoll(int p, uint32_t seed)
{
    return Mix(static_cast<uint32_t>(p) ^ (seed * 0x9e3779b9u));
}

} // namespace

// As on a real map, some goods grow or lie in a part of the world only: the forest of the
// tropical south gives tropical wood and rubber, the open land of the far east silk and opium,
// one mountain in eight sulphur or precious metal. Elsewhere the common goods, as drawn.
int MapLayout::LandGoods(int province) const
{
    const uint32_t roll = ProvinceRoll(province, seed_);
    const std::string vegetation = kVegetations[(roll >> 16) % std::size(kVegetations)];
    const std::string topology = kLandTopologies[roll % std::size(kLandTopologies)];
    const uint32_t pick = Mix(roll ^ 0x27d4eb2du);
    const int row = (province - 1) / kColumns, column = (province - 1) % kColumns;
    const char* goods = kGoods[(roll >> 3) % std::size(kGoods)];
    if (row >= kTropicalRow && vegetation == "forest")
        goods = pick % 2 == 0 ? "tropical_wood" : "rubber";
    else if (continent[static_cast<size_t>(province)] == Continent::kEurope &&
             column >= kEastColumn && (vegetation == "clear" || vegetation == "steppe"))
        goods = pick % 2 == 0 ? "silk" : "opium";
    else if (topology == "mountain" && (pick >> 1) % 8 == 0)
        goods = (pick >> 4) % 2 == 0 ? "sulphur" : "precious_metal";
    for (int good = 1; good <= worldgen::kGoodCount; ++good)
        if (std::string(worldgen::kGoodTokens[good]) == goods)
            return good;
    return 0;
}

std::string ProvinceTable(const MapLayout& map, uint32_t seed)
{
    std::string text = "number;name;area;region;continent;climate;topology;vegetation;goods;"
                       "amount;kept;life;harbour;cx;cy;ux;uy;hx;hy;fx;fy;ignored";
    for (int i = 23; i <= 50; ++i)
        text += ";c" + std::to_string(i);
    text += std::string(";") + kEol;
    // Row 0: the province that stands for none.
    text += "0" + std::string(50, ';') + kEol;
    for (int p = 1; p < MapLayout::kProvinces; ++p) {
        const uint32_t roll = ProvinceRoll(p, seed);
        std::string area, region, topology, goods, amount = "0", life = "35";
        switch (map.kind[p]) {
        case MapLayout::Kind::kSea:
            area = "Sea";
            region = kSeaRegions[roll % 4];
            topology = roll % 2 == 0 ? "sea" : "Ocean";
            break;
        case MapLayout::Kind::kLake:
            area = "Lake";
            region = "Lake";
            topology = "lake";
            break;
        case MapLayout::Kind::kRiver:
            area = map.AreaTag(p);
            region = LandRegion(map, p);
            topology = "river";
            break;
        case MapLayout::Kind::kLand:
            area = map.AreaTag(p);
            region = LandRegion(map, p);
            topology = kLandTopologies[roll % 5];
            goods = worldgen::kGoodTokens[map.LandGoods(p)];
            // Every producer has a deposit to work: of eight rolls none is empty.
            amount = std::to_string(((roll >> 8) % 8 + 1) * 10);
            life = std::to_string(LandLife(p, seed));
            break;
        }
        const bool land =
            map.kind[p] != MapLayout::Kind::kSea && map.kind[p] != MapLayout::Kind::kLake;
        std::string row = std::to_string(p) + ";PROV" + std::to_string(p) + ";" + area + ";" +
                          region + ";" + kContinentNames[static_cast<int>(map.continent[p])] + ";" +
                          (land ? "Temperate" : "-") + ";" + topology + ";" +
                          kVegetations[(roll >> 16) % 6] + ";" + goods + ";" + amount + ";0;" +
                          life + ";" + std::to_string(map.harbour[p]) + ";";
        // City, unit, harbour and fourth points: 0, 0 takes the box centre.
        row += "0;0;0;0;0;0;0;0;0;";
        // Four terrain decorations, none counted, then fifteen skipped cells.
        for (int i = 0; i < 12 + 15; ++i)
            row += "0;";
        // The harbour level: a few harbours start built up.
        row += std::to_string(map.harbour[p] != 0 ? static_cast<int>((roll >> 20) % 3) : 0) + ";";
        text += row + kEol;
    }
    return text;
}

std::string TerrainTable(bool topology)
{
    static const char* const kTopologyRows[] = {"mountain;2", "hills;1.5", "broken;1.2", "clear;1",
                                                "marsh;1.5",  "ocean;1",   "lake;1",     "river;1"};
    static const char* const kVegetationRows[] = {"forest;1.5", "woodland;1.2", "steppe;1",
                                                  "desert;1.2", "clear;1",      "frozen;1.5"};
    std::string text = std::string("name;cost") + kEol;
    if (topology) {
        for (const char* row : kTopologyRows)
            text += std::string(row) + kEol;
    } else {
        for (const char* row : kVegetationRows)
            text += std::string(row) + kEol;
    }
    return text;
}

std::string BoundBoxes()
{
    std::string bytes;
    for (int p = 0; p < MapLayout::kProvinces; ++p) {
        // Province 0 has no cell; its box is empty.
        const int cell = p - 1;
        const int left = p == 0 ? 0 : (cell % kColumns) * kCell;
        const int top = p == 0 ? 0 : (cell / kColumns) * kCell;
        Put(bytes, left);
        Put(bytes, top);
        Put(bytes, p == 0 ? 0 : left + kCell - 1);
        Put(bytes, p == 0 ? 0 : top + kCell - 1);
    }
    return bytes;
}

std::string Adjacency(const MapLayout& map)
{
    std::string offsets, records;
    int count = 0;
    Put(offsets, 0); // province 0: none
    for (int p = 1; p < MapLayout::kProvinces; ++p) {
        Put(offsets, count);
        std::vector<int> neighbours = MapLayout::GridNeighbours(p);
        // River neighbours come after all others.
        std::stable_partition(neighbours.begin(), neighbours.end(),
                              [&](int n) { return map.kind[n] != MapLayout::Kind::kRiver; });
        for (int n : neighbours) {
            Put(records, n);
            Put(records, 0);
            Put(records, 0);
            ++count;
        }
    }
    Put(offsets, count);
    return offsets + records;
}
