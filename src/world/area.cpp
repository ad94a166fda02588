/*
 * Turns the names of areas, regions, continents and climates into numbers and back, and keeps a
 * list of provinces under each number. The lists are static and shared by the whole program, so
 * the order of calls matters: Reset empties them, the AddTo methods fill them as provinces are
 * read, and CalculateNeighbors then derives which areas touch by land from the finished provinces.
 * Display names are not stored here but fetched from TextStrings by key.
 */
#include "world/area.h"

#include "engine/log.h"
#include "engine/reset.h"
#include "platform/win32/stricmp.h"
#include "script/new_text.h"
#include "world/area_names.h"
#include "world/province.h"

#include <cstdio>

CList<int> CQZAreaDB::_Areas[kAreaCount];
// WhichRegion's answer indexes this array unchecked, so kRegionNames must not grow past 88
// entries.
CList<int> CQZAreaDB::_Region[88];
CList<int> CQZAreaDB::_Continent[kContinentCount];
CList<int> CQZAreaDB::_Climate[kClimateCount];
CList<int> CQZAreaDB::_NeighborAreas[kAreaCount];

namespace {

constexpr int kFirstExtra = 495;
constexpr int kLastExtra = 595;

const char* const kContinents[kContinentCount] = {"-",    "America", "Europe",
                                                  "Asia", "Oceania", "Africa"};
const char* const kContinentKeys[kContinentCount] = {"CON_-",    "CON_America", "CON_Europe",
                                                     "CON_Asia", "CON_Oceania", "CON_Africa"};
const char* const kClimates[kClimateCount] = {"-",     "Arctic",        "Subarctic",   "Temperate",
                                              "Muddy", "Mediterranean", "Subtropical", "Tropical"};

// The spare areas' tags, which are also their keys.
const char* ExtraTag(int area)
{
    static char names[kLastExtra - kFirstExtra + 1][32];
    char* name = names[area - kFirstExtra];
    if (name[0] == '\0')
        std::snprintf(name, sizeof names[0], "AREA_EXTRA_%d", area - kFirstExtra);
    return name;
}

template <size_t N>
int Which(const char* const (&names)[N], const char* name)
{
    if (name == nullptr)
        return 0;
    for (size_t i = 0; i < N; ++i) {
        if (stricmp(names[i], name) == 0)
            return static_cast<int>(i);
    }
    // No match gives the same answer as the "-" entry at 0, so a misspelt region, continent or
    // climate is filed there without a report.
    return 0;
}

const CResetRegistration kResetAreas(ResetStage::kValues, "areas", [] { CQZAreaDB::Reset(); });

} // namespace

int CQZAreaDB::FindArea(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return 0;
    // Searches through GetAreaTag, so the extra areas, "Sea" and "Lake" are found like the named
    // ones. Numbers without a name also give "-", but "-" itself stops at area 0.
    for (int area = 0; area < kAreaCount; ++area) {
        if (stricmp(GetAreaTag(area), name) == 0)
            return area;
    }
    return -1;
}

int CQZAreaDB::WhichArea(const char* name)
{
    const int area = FindArea(name);
    if (area < 0)
        AssertRelease("Unknown area '%s'", name);
    return area;
}

int CQZAreaDB::WhichRegion(const char* name)
{
    return Which(kRegionNames, name);
}

int CQZAreaDB::WhichContinent(const char* name)
{
    return Which(kContinents, name);
}

int CQZAreaDB::WhichClimate(const char* name)
{
    return Which(kClimates, name);
}

// The answer of WhichArea is used as an index at once, which relies on an unknown name never
// getting past AssertRelease. Nothing here checks for a province already listed, so Reset has to
// run before provinces are added again.
int CQZAreaDB::AddToArea(const char* name, int province)
{
    const int area = WhichArea(name);
    _Areas[area].Append(province);
    return area;
}

int CQZAreaDB::AddToRegion(const char* name, int province)
{
    const int region = WhichRegion(name);
    _Region[region].Append(province);
    return region;
}

int CQZAreaDB::AddToContinent(const char* name, int province)
{
    const int continent = WhichContinent(name);
    _Continent[continent].Append(province);
    return continent;
}

int CQZAreaDB::AddToClimate(const char* name, int province)
{
    const int climate = WhichClimate(name);
    _Climate[climate].Append(province);
    return climate;
}

const char* CQZAreaDB::GetAreaTag(int area)
{
    // The name table has no entry for area 0, so area 1 sits at index 0. GetAreaKey must keep the
    // same ranges.
    if (area >= 1 && area <= kNamedAreas)
        return kAreaNames[area - 1].tag;
    if (area >= kFirstExtra && area <= kLastExtra)
        return ExtraTag(area);
    if (area == kSeaArea)
        return "Sea";
    if (area == kLakeArea)
        return "Lake";
    return "-";
}

const char* CQZAreaDB::GetAreaKey(int area)
{
    if (area >= 1 && area <= kNamedAreas)
        return kAreaNames[area - 1].key;
    if (area >= kFirstExtra && area <= kLastExtra)
        return ExtraTag(area);
    if (area == kSeaArea)
        return "AREA_Sea";
    if (area == kLakeArea)
        return "AREA_Lake";
    return "AREA_-";
}

const char* CQZAreaDB::GetRegionName(int region)
{
    return region >= 0 && region < kRegionCount ? kRegionNames[region] : kRegionNames[0];
}

const char* CQZAreaDB::GetContinentKey(int continent)
{
    return continent >= 0 && continent < kContinentCount ? kContinentKeys[continent]
                                                         : kContinentKeys[0];
}

const char* CQZAreaDB::GetClimateName(int climate)
{
    return climate >= 0 && climate < kClimateCount ? kClimates[climate] : kClimates[0];
}

const char* CQZAreaDB::GetAreaName(int area)
{
    return TextStrings.GetString(GetAreaKey(area));
}

const char* CQZAreaDB::GetContinentName(int continent)
{
    return TextStrings.GetString(GetContinentKey(continent));
}

void CQZAreaDB::Reset()
{
    for (CList<int>& list : _Areas)
        list.RemoveAll();
    for (CList<int>& list : _NeighborAreas)
        list.RemoveAll();
    for (CList<int>& list : _Region)
        list.RemoveAll();
    for (CList<int>& list : _Continent)
        list.RemoveAll();
    // Left standing, the climate lists would grow at every game set-up.
    for (CList<int>& list : _Climate)
        list.RemoveAll();
}

// A land province whose neighbour is land in another area adds that area to its own area's list
// only; the reverse entry comes when the neighbour's province is visited. If a province of area 12
// touches two provinces of area 30, Contains keeps 30 from being listed twice. The lists are not
// emptied first, so entries from earlier provinces would remain without Reset.
void CQZAreaDB::CalculateNeighbors()
{
    for (int number = 1; number < kProvinceCount; ++number) {
        const CProvince* province = CProvince::GetProvince(number);
        if (province == nullptr || !province->IsLand())
            continue;
        const int area = province->_nArea;
        if (area == 0 || area == kSeaArea)
            continue;
        for (int i = 0; i < province->_nNeighborCount; ++i) {
            const CProvince* other = CProvince::GetProvince(province->_pNeighbors[i].province);
            if (other == nullptr || !other->IsLand() || other->_nArea == area)
                continue;
            if (!_NeighborAreas[area].Contains(other->_nArea))
                _NeighborAreas[area].Append(other->_nArea);
        }
    }
}
