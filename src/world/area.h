#pragma once

#include "engine/list.h"

#include <cstdint>

// An area number: 0 "-", 1-494 named areas, 495-595 "AREA_EXTRA_0" to "AREA_EXTRA_100",
// 596 "Sea", 597 "Lake". The tables work with plain numbers; events carry the type.
enum QZArea : int32_t {
    AREA_NONE = 0,
    AREA_SEA = 596,
    AREA_LAKE = 597
};
// A continent number: 0 "-", 1 America, 2 Europe, 3 Asia, 4 Oceania, 5 Africa.
enum QZContinent : int32_t {
    CON_NONE = 0,
    CON_AMERICA,
    CON_EUROPE,
    CON_ASIA,
    CON_OCEANIA,
    CON_AFRICA
};

inline constexpr int kAreaCount = 598;
inline constexpr int kContinentCount = 6;
inline constexpr int kClimateCount = 8;
inline constexpr int kSeaArea = 596;
inline constexpr int kLakeArea = 597;

class CProvince;

// The static geography: the names of areas, regions, continents and climates, the provinces of
// each, and which areas border by land.
class CQZAreaDB {
public:
    // Case-blind; the first match wins; 0 when none. An unknown non-empty area name is fatal.
    static int WhichArea(const char* name);
    static int WhichRegion(const char* name);
    static int WhichContinent(const char* name);
    static int WhichClimate(const char* name);
    // The area of a name without stopping: -1 for a non-empty name that matches none.
    static int FindArea(const char* name);

    // Each looks the name up as above, appends the province to the entry's list and answers
    // the number.
    static int AddToArea(const char* name, int province);
    static int AddToRegion(const char* name, int province);
    static int AddToContinent(const char* name, int province);
    static int AddToClimate(const char* name, int province);

    // The tag written in data files; "-" outside the table.
    static const char* GetAreaTag(int area);
    static const char* GetAreaKey(int area);
    static const char* GetRegionName(int region);
    static const char* GetContinentKey(int continent);
    static const char* GetClimateName(int climate);
    // The display texts of the keys.
    static const char* GetAreaName(int area);
    static const char* GetContinentName(int continent);

    // Empties every province list and the area neighbours; before each read of the table.
    static void Reset();
    // Fills the area neighbours from the provinces' neighbours; after the table is read.
    static void CalculateNeighbors();

    static CList<int> _Areas[kAreaCount];
    static CList<int> _Region[88];
    static CList<int> _Continent[kContinentCount];
    static CList<int> _Climate[kClimateCount];
    static CList<int> _NeighborAreas[kAreaCount];
};
