#include "country/country.h"
#include "engine/timer.h"
#include "support/text_keys.h"
#include "world/pop.h"
#include "world_test_util.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace world_test {
namespace {

using ProvinceTable = MapTest;

TEST_F(ProvinceTable, ReadsEachRowIntoItsRecord)
{
    AddTextsNamedByTheirKeys({"PROV6"});
    Read(Table([](int i, Row& row) {
        if (i == 5) {
            row.topology = "Ocean";
            row.area = "Sea";
            row.vegetation = "jungle";
        }
        if (i == 6) {
            row.topology = "tundra";
            row.goods = "Coal";
            row.amount = "40";
            row.life = "19";
            row.harbour = "5";
            row.harbourLevel = "150";
            row.name = "PROV6";
        }
        if (i == 7) {
            row.harbour = "5";
            row.harbourLevel = "3";
            row.points[4] = "700";
            row.points[5] = "-8";
            row.area = "abyssinia";
            row.region = "nowhere";
        }
        if (i == 8)
            row.number = "3000";
    }));
    EXPECT_EQ(P(5)._nTopology, 5);
    EXPECT_FALSE(P(5).IsLand());
    EXPECT_EQ(P(5)._nVegetation, 2);
    EXPECT_EQ(P(6)._nTopology, 3);
    EXPECT_EQ(P(6)._nVegetation, 4);
    EXPECT_EQ(P(6)._nResource, 13);
    EXPECT_EQ(P(6)._nResourceAmount, 40);
    EXPECT_STREQ(P(6).GetName(), "PROV6");
    ASSERT_NE(P(6)._pPort, nullptr);
    EXPECT_EQ(P(6)._pPort->GetLevel(), 0);
    EXPECT_EQ(P(6)._pPort->_nSeaProvince, 5);
    EXPECT_EQ(P(7)._pPort->GetLevel(), 3);
    EXPECT_EQ(P(7)._pPort->_Position.x, 700);
    EXPECT_EQ(P(7)._nArea, 1);
    EXPECT_EQ(P(7)._nRegion, 0);
    EXPECT_EQ(P(7)._nContinent, 2);
    // Naval indices in row order: the sea province, then the two harbours.
    EXPECT_EQ(P(5)._nNavalIndex, 0);
    EXPECT_EQ(P(6)._nNavalIndex, 1);
    EXPECT_EQ(P(7)._nNavalIndex, 2);
    EXPECT_EQ(P(4)._nNavalIndex, -1);
    EXPECT_EQ(CProvince::_nNavalCount, 3);
    // A number past the map leaves the record as the defaults have it.
    EXPECT_EQ(P(8)._nTopology, 0);
    EXPECT_EQ(P(9)._nTopology, 3);
    EXPECT_TRUE(CQZAreaDB::_Areas[596].Contains(5));
    EXPECT_FALSE(CQZAreaDB::_Areas[495].Contains(8));
    // The border records of the map's drawing.
    EXPECT_EQ(P(2866)._nTexture, 24 | 0x20);
    EXPECT_TRUE(P(2865)._bViewable);
    EXPECT_EQ(P(2867).GetID(), CQZID(4, 2867));
}

TEST_F(ProvinceTable, PointsLeftAtZeroTakeTheBoxCentre)
{
    std::string boxes;
    for (int p = 0; p < kProvinceCount; ++p) {
        Put(boxes, p * 10);
        Put(boxes, 100);
        Put(boxes, p * 10 + 6);
        Put(boxes, 120);
    }
    CProvince::LoadBoundBoxes(boxes.data(), boxes.size(), "map\\boundbox.tbl");
    Read(Table([](int i, Row& row) {
        if (i == 7) {
            row.harbour = "5";
            row.points[0] = "1";
        }
    }));
    EXPECT_EQ(P(7)._CityPoint.x, 1);
    EXPECT_EQ(P(7)._CityPoint.y, 0);
    EXPECT_EQ(P(7)._UnitPoint.x, 73);
    EXPECT_EQ(P(7)._StartUnitPoint.y, 110);
    EXPECT_EQ(P(7)._pPort->_Position.x, 73);
}

TEST_F(ProvinceTable, BadRowsAndFilesAreDataErrors)
{
    auto tooManyNaval = [](int i, Row& row) {
        if (i >= 1 && i <= 2001)
            row.area = "Sea";
    };
    const struct {
        const char* what;
        std::function<void()> step;
        std::string message;
    } cases[] = {
        {"row 8 numbered 7",
         [&] { Read(Table([](int i, Row& row) { row.number = i == 8 ? "7" : row.number; })); },
         "db\\province.csv: row 8 carries the province number 7"},
        {"a negative number",
         [&] { Read(Table([](int i, Row& row) { row.number = i == 3 ? "-3" : row.number; })); },
         "db\\province.csv: row 3 carries the province number -3"},
        {"a harbour beyond the map",
         [&] { Read(Table([](int i, Row& row) { row.harbour = i == 9 ? "2864" : "0"; })); },
         "db\\province.csv: row 9 opens a harbour on province 2864, beyond the map"},
        {"2001 naval provinces", [&] { Read(Table(tooManyNaval)); },
         "db\\province.csv: row 2001 makes more than 2000 naval provinces"},
        {"an unknown area",
         [&] { Read(Table([](int i, Row& row) { row.area = i == 4 ? "Atlantis" : row.area; })); },
         "Unknown area 'Atlantis'"},
        {"adjacency one byte short",
         [&] {
             std::string file = AdjacencyFile({{}, {{2, 0, 0}}, {{1, 0, 0}}});
             file.pop_back();
             LoadAdjacency(file);
         },
         "map\\adjacent.tbl: 11483 bytes do not hold the 2 records its offsets name"},
        {"a decreasing offset",
         [&] {
             std::string file = AdjacencyFile({{}, {{2, 0, 0}}, {{1, 0, 0}}});
             file[4 * 5] = 3; // province 5 starts at 3, past province 6's start
             LoadAdjacency(file);
         },
         "map\\adjacent.tbl: the offset of province 6 decreases"},
        {"neighbour 2864",
         [&] {
             LoadAdjacency(AdjacencyFile({{}, {{2864, 0, 0}}}));
         },
         "map\\adjacent.tbl: record 0 names the neighbour 2864"},
        {"neighbour 0",
         [&] {
             LoadAdjacency(AdjacencyFile({{}, {{0, 0, 0}}}));
         },
         "map\\adjacent.tbl: record 0 names the neighbour 0"},
        {"crossed 2864",
         [&] {
             LoadAdjacency(AdjacencyFile({{}, {{3, 1, 2864}}}));
         },
         "map\\adjacent.tbl: record 0 crosses the province 2864"},
        {"a short box table",
         [&] {
             const std::string boxes(45823, '\0');
             CProvince::LoadBoundBoxes(boxes.data(), boxes.size(), "map\\boundbox.tbl");
         },
         "map\\boundbox.tbl: 45823 bytes where 45824 were expected"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FatalOf(c.step), c.message) << c.what;
    // The largest naval count the matrix holds reads through.
    EXPECT_EQ(
        FatalOf([&] {
            Read(Table([](int i, Row& row) { row.area = i >= 1 && i <= 2000 ? "Sea" : row.area; }));
        }),
        "");
}

TEST_F(ProvinceTable, NeighboursPutRiversLastAndStraitsBetween)
{
    Read(Table([](int i, Row& row) {
        if (i == 1406)
            row.topology = "river";
        if (i == 1002 || i == 1405)
            row.topology = "sea";
    }));
    std::vector<std::vector<Adjacent>> entries(kProvinceCount);
    entries[1404] = {{1405, 0, 0}, {1406, 0, 0}, {1403, 0, 0}};
    entries[1403] = {{1404, 0, 0}};
    LoadAdjacency(AdjacencyFile(entries));
    CProvince& p = P(1404);
    EXPECT_EQ(p._nNeighborCount, 1);
    EXPECT_EQ(p._nNeighborTableSize, 3);
    EXPECT_TRUE(p._bCoastal);
    EXPECT_TRUE(P(1405)._nNeighborCount == 0);
    CProvince::InitStraits();
    ASSERT_EQ(p._nNeighborCount, 4);
    ASSERT_EQ(p._nNeighborTableSize, 6);
    const int expected[6] = {1405, 1323, 1322, 1321, 1406, 1403};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p._pNeighbors[i].province, expected[i]) << i;
    EXPECT_EQ(p._pNeighbors[2].crossing, 1);
    EXPECT_EQ(p._pNeighbors[2].crossed, 1002);
    EXPECT_EQ(p._nStraitCount, 3);
    EXPECT_TRUE(p._bHasCrossing);
    EXPECT_TRUE(p.IsAdjacent(1321));
    EXPECT_FALSE(p.IsAdjacent(1406));
    EXPECT_TRUE(p.IsRiverCrossing(1322));
    EXPECT_TRUE(P(1321).IsAdjacent(1404));
    EXPECT_EQ(P(0)._nNeighborCount, 0);
}

TEST_F(ProvinceTable, QueriesOfLifeAndNationalism)
{
    const struct {
        int life;
        int frame;
    } frames[] = {{19, 0}, {20, 1}, {24, 3}, {47, 14}, {60, 14}};
    for (const auto& c : frames) {
        P(3)._nLifeSustainability = c.life;
        EXPECT_EQ(P(3).GetLifeFrame(), c.frame) << c.life;
    }
    CQZTimer timer(15);
    gpTimer = &timer;
    P(3)._NationalismDate = CDate(0, 0, 1840);
    const struct {
        int days;
        float modifier;
    } dates[] = {{0, 1.0f}, {1800, 0.5f}, {3600, 0.0f}, {3601, 0.0f}};
    for (const auto& c : dates) {
        timer._Date = CDate(0, 0, 1840);
        timer._Date.AddDays(c.days);
        EXPECT_FLOAT_EQ(P(3).GetNationalismModifier(), c.modifier) << c.days;
    }
    gpTimer = nullptr;
}

TEST_F(ProvinceTable, PrimaryCultureTakesTheLowerOnATie)
{
    for (int culture : {12, 7, 12}) {
        auto* pop = new CPop(7);
        pop->SetCulture(culture);
        pop->SetSize(culture == 7 ? 200.0f : 100.0f);
        P(3).AddPop(pop);
    }
    EXPECT_EQ(P(3).GetPrimaryCulture(), 7);
    EXPECT_FLOAT_EQ(P(3).GetTotalPopulation(), 400.0f);
    EXPECT_EQ(P(4).GetPrimaryCulture(), 0);
}

TEST_F(ProvinceTable, PrimaryCultureWeighsEveryCultureOfTheList)
{
    std::vector<std::pair<int, float>> many;
    for (int culture = 1; culture <= 20; ++culture)
        many.push_back({culture, culture == 19 ? 2.0f : 1.0f});
    std::vector<std::pair<int, float>> even;
    for (int culture = 20; culture >= 1; --culture)
        even.push_back({culture, 1.0f});
    const struct {
        const char* what;
        std::vector<std::pair<int, float>> pops;
        int primary;
    } cases[] = {
        {"culture 0 wins its tie", {{12, 1.0f}, {0, 1.0f}}, 0},
        {"pops of size 0 leave culture 0", {{5, 0.0f}, {9, 0.0f}}, 0},
        {"sums of parts tie", {{9, 0.25f}, {3, 0.5f}, {9, 0.75f}, {3, 0.5f}}, 3},
        {"twenty cultures", many, 19},
        {"twenty even cultures", even, 1},
    };
    for (const auto& c : cases) {
        P(3).Cleanup();
        for (const auto& [culture, size] : c.pops) {
            auto* pop = new CPop(7);
            pop->SetCulture(culture);
            pop->SetSize(size);
            P(3).AddPop(pop);
        }
        EXPECT_EQ(P(3).GetPrimaryCulture(), c.primary) << c.what;
    }
}

TEST_F(ProvinceTable, ReadingAgainStartsTheListsAfresh)
{
    Read(Table());
    Read(Table());
    EXPECT_EQ(CQZAreaDB::_Climate[3].GetSize(), kProvinceCount);
    EXPECT_EQ(CQZAreaDB::_Areas[495].GetSize(), kProvinceCount);
    EXPECT_EQ(CQZAreaDB::_Region[CQZAreaDB::WhichRegion("Central Europe")].GetSize(),
              kProvinceCount);
}

} // namespace
} // namespace world_test

namespace world_test {
namespace {

TEST_F(ProvinceTable, RecordsOutsideTheArrayAreNone)
{
    EXPECT_EQ(CProvince::GetProvince(-1), nullptr);
    EXPECT_EQ(CProvince::GetProvince(2868), nullptr);
    EXPECT_EQ(CProvince::GetProvince(2867), &P(2867));
}

TEST_F(ProvinceTable, HarboursIslandsAndBorders)
{
    Read(Table([](int i, Row& row) {
        if (i == 20 || i == 30)
            row.area = i == 20 ? "Sea" : "Lake";
        if (i == 20)
            row.topology = "sea";
        if (i == 30)
            row.topology = "lake";
        if (i == 21 || i == 31)
            row.harbour = std::to_string(i - 1);
    }));
    std::vector<std::vector<Adjacent>> entries(kProvinceCount);
    entries[20] = {{21, 0, 0}, {22, 0, 0}};
    entries[21] = {{20, 0, 0}};
    entries[22] = {{20, 0, 0}, {23, 0, 0}};
    entries[23] = {{22, 0, 0}};
    entries[30] = {{31, 0, 0}};
    entries[31] = {{30, 0, 0}};
    LoadAdjacency(AdjacencyFile(entries));
    EXPECT_TRUE(P(21).IsIsland());
    EXPECT_FALSE(P(22).IsIsland());
    EXPECT_TRUE(P(20)._bShore);
    EXPECT_EQ(P(20).GetSeaProvince(), &P(20));
    // Without a controller a harbour serves only a coaling station's claimant off a sea.
    EXPECT_FALSE(P(21).HasPort());
    P(21).SetClaimant(5);
    P(21)._nClaimBuilding = 1;
    EXPECT_TRUE(P(21).HasPort());
    EXPECT_EQ(P(21).GetSeaProvince(), &P(20));
    P(31).SetClaimant(5);
    P(31)._nClaimBuilding = 1;
    EXPECT_FALSE(P(31).HasPort());
    P(31).InitController(7);
    EXPECT_TRUE(P(31).HasPort());
    EXPECT_EQ(P(23).GetSeaProvince(), nullptr);
    P(22).SetOwner(4);
    EXPECT_TRUE(P(23).IsBorder());
    EXPECT_FALSE(P(21).IsBorder());
    EXPECT_TRUE(P(23).IsAdjacentToOwned(4));
    EXPECT_FALSE(P(23).IsAdjacentToControlled(4));
    P(22).InitController(4);
    EXPECT_TRUE(P(23).IsAdjacentToControlled(4));
    EXPECT_TRUE(P(23).IsAdjacentToOwnerController(4));
    EXPECT_FALSE(P(21).IsAdjacentToOwned(4));
    CQZCountry owner(4);
    owner._nCapital = 22;
    CQZCountry::_pCountry[4] = &owner;
    EXPECT_TRUE(P(22).HasCapital());
    EXPECT_FALSE(P(23).HasCapital());
    CQZCountry::_pCountry[4] = nullptr;
}

TEST_F(ProvinceTable, LightTextureAndFortressLevels)
{
    CProvince& p = P(3);
    p.SetLight(40);
    EXPECT_EQ(p._nLight, 31);
    p.SetLightRelative(-50);
    EXPECT_EQ(p._nLight, 0);
    p.SetViewable(false);
    p.SetTexture(5);
    EXPECT_EQ(p._nTexture, 5 | 0x20);
    p.SetViewable(true);
    EXPECT_EQ(p._nTexture, 5);
    p.SetTexture(0x25);
    EXPECT_EQ(p._nTexture, 5);
    const struct {
        float level;
        int stored;
    } levels[] = {{-2.5f, 0}, {3.9f, 3}, {99.5f, 99}, {100.0f, 99}, {1e9f, 99}};
    for (const auto& c : levels) {
        p.SetLandFortressLevel(c.level);
        p.SetCoastalFortressLevel(c.level);
        EXPECT_EQ(p.GetLandFortressLevel(), c.stored) << c.level;
        EXPECT_EQ(p.GetCoastalFortressLevel(), c.stored) << c.level;
    }
}

} // namespace
} // namespace world_test
