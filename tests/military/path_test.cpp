/*
 * Checks the path searches, the open set behind them, the days a step or a whole path takes and
 * the access to canals, on tiny hand-made maps. PathMap prepares flat terrain costs and two
 * countries; Build then turns rows of characters into provinces, and Crossing, Fleet and Army add
 * to that map, so they come after it. Each case of the big table goes through PathCases::Run,
 * which remakes the provinces, searches and compares province numbers. The searches keep their
 * working fields in the provinces themselves, so several tests also look for leftovers through
 * DirtyProvince.
 */
#include "country/country.h"
#include "engine/reset.h"
#include "military/division.h"
#include "military/path.h"
#include "military/unit.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/owner_area.h"
#include "world/province.h"
#include "world/terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::SetNeighbours;

constexpr int kUs = 1;
constexpr int kThem = 2;
// Distance between the unit points of two cells side by side. With the costs of SetUp a plains
// step of this length costs 15, which many sums below start from.
constexpr int kCell = 256;

// Row and column count from 0, while province numbers count from 1; N turns one into the other.
struct Cell {
    int row;
    int column;
};

// An army that marches at the pace it is given.
class PacedArmy : public CQZLandUnit {
public:
    // The same pace whatever the province, so that the expected days depend on the step alone and
    // not on the divisions' own speeds.
    float GetMovementSpeed(CProvince&) override { return _vSpeed; }
};

// A small map drawn as rows of cells, province r * width + c + 1 for row r and column c:
// '.' plains, '#' plains with railroad level 2, 'm' mountain, '~' sea, 'o' plains whose harbour
// opens on its first sea neighbour, ' ' no province. Neighbours are the cells beside each other;
// every province is ours.
class PathMap : public ::testing::Test {
public:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        // Flat costs keep the expected sums easy: 1 for the ground, nothing for vegetation, and 3
        // for kind 0, the mountain of the maps. A step onto a mountain is then 3 x 15 = 45.
        for (double& cost : CTerrain::TopologyMoveCost)
            cost = 1;
        CTerrain::TopologyMoveCost[0] = 3;
        for (double& cost : CTerrain::VegetationMoveCost)
            cost = 0;
        us_ = std::make_unique<CQZCountry>(kUs);
        them_ = std::make_unique<CQZCountry>(kThem);
        // The table holds plain pointers; us_ and them_ own the countries.
        CQZCountry::_pCountry[kUs] = us_.get();
        CQZCountry::_pCountry[kThem] = them_.get();
    }
    void TearDown() override
    {
        // The lists point at units that units_ owns, so they are emptied while both the provinces
        // and the units still exist.
        for (int i = 0; i < kProvinceCount; ++i)
            P(i)._Units.RemoveAll();
        us_.reset();
        them_.reset();
        records_.reset();
        ResetGame();
    }

    CProvince& P(int number) { return (*records_)[number]; }
    // In a map 3 cells wide, row 1 and column 0 give 1 * 3 + 0 + 1 = 4. Number 0 is never a cell
    // of the map.
    int N(int row, int column) const { return row * width_ + column + 1; }
    CProvince& At(int row, int column) { return P(N(row, column)); }

    // Works in two passes, because neighbours and harbours depend on the kinds of cells that come
    // later in the rows. The first row sets the width, and the others must be just as long.
    void Build(const std::vector<std::string>& rows)
    {
        rows_ = rows;
        width_ = static_cast<int>(rows[0].size());
        // Places outside the map read as blanks, so that cells on the edge need no case of their
        // own.
        auto cell = [&](int r, int c) {
            if (r < 0 || c < 0 || r >= static_cast<int>(rows.size()) || c >= width_)
                return ' ';
            return rows[r][c];
        };
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < width_; ++c) {
                CProvince& p = At(r, c);
                const char kind = cell(r, c);
                p._nTopology = kind == '~' ? 5 : (kind == 'm' ? 0 : 3);
                p._nVegetation = 4;
                p._nRailroadLevel = kind == '#' ? 2 : 0;
                p._nArea = kind == '~' ? kSeaArea : 1;
                // The middle of the cell: column 1 of row 0 stands at (384, 128).
                p._UnitPoint = CPoint(c * kCell + kCell / 2, r * kCell + kCell / 2);
                // Sea cells and blanks stay without an owner or controller.
                if (kind != '~' && kind != ' ') {
                    p.SetOwner(kUs);
                    p.InitController(kUs);
                }
            }
        }
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < width_; ++c) {
                if (cell(r, c) == ' ')
                    continue;
                std::vector<Adjacent> entries;
                // Up, left, right, down: rising province numbers. A harbour opens on the first sea
                // cell in this order, so one with sea both above and below it takes the one above.
                const int steps[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
                for (const auto& step : steps) {
                    if (cell(r + step[0], c + step[1]) != ' ')
                        entries.push_back({N(r + step[0], c + step[1]), 0, 0});
                }
                SetNeighbours(At(r, c), entries);
                if (cell(r, c) == 'o') {
                    for (const Adjacent& entry : entries) {
                        if (P(entry.province)._nTopology == 5) {
                            At(r, c).InitPort(new CQZPort(1));
                            At(r, c)._pPort->_nSeaProvince = entry.province;
                            break;
                        }
                    }
                }
            }
        }
    }

    // A crossing between two provinces over a third, both ways.
    void Crossing(Cell from, Cell to, Cell crossed)
    {
        // The present neighbours are copied before the crossing is added, so the cells beside each
        // province stay reachable. The 1 marks the entry as a crossing, and the last number is the
        // province it passes over.
        for (auto [a, b] : {std::pair{from, to}, std::pair{to, from}}) {
            CProvince& p = At(a.row, a.column);
            std::vector<Adjacent> entries(p._pNeighbors.get(),
                                          p._pNeighbors.get() + p._nNeighborTableSize);
            entries.push_back({N(b.row, b.column), 1, N(crossed.row, crossed.column)});
            SetNeighbours(p, entries);
        }
    }
    // The division types decide whether the fleet can close a crossing, and a retreating one does
    // not count.
    void Fleet(Cell at, int owner, std::vector<int> types, bool retreating = false)
    {
        MakeUnit<CQZNavalUnit>(owner, &At(at.row, at.column), std::move(types))._bRetreating =
            retreating;
    }
    void Army(Cell at, int owner) { MakeUnit<CQZLandUnit>(owner, &At(at.row, at.column), {0}); }

    // Each country keeps its own relation to the other, so the war is set on both sides.
    void AtWar()
    {
        us_->GetRelation(kThem)._bAtWar = true;
        them_->GetRelation(kUs)._bAtWar = true;
    }

    // A unit of the test, standing in the province's list when given one.
    template <class Unit>
    Unit& MakeUnit(int owner, CProvince* in = nullptr, std::vector<int> divisionTypes = {})
    {
        // The unit stays owned by units_ until the fixture goes; the province's list gets only a
        // pointer. The divisions must be of the class that fits the unit, hence the question to
        // isNavalUnit.
        auto unit = std::make_unique<Unit>();
        unit->_nOwner = owner;
        for (int type : divisionTypes) {
            CDivision* division = nullptr;
            if (unit->isNavalUnit())
                division = new CNavalDivision;
            else
                division = new CLandDivision;
            division->_nType = TARQDivisionType(type);
            division->_pUnit = unit.get();
            unit->_Divisions.Append(division);
        }
        if (in != nullptr)
            in->_Units.Append(unit.get());
        // Taken before the move, which leaves the local pointer empty. The reference stays good
        // when units_ grows, since the unit itself does not move.
        Unit& result = *unit;
        units_.push_back(std::move(unit));
        return result;
    }

    // In marching order. The start is not part of a path, so a march from 1 to 3 along a row gives
    // 2, 3.
    static std::vector<int> Numbers(const CQZPath& path)
    {
        std::vector<int> numbers;
        for (CProvince& p : path)
            numbers.push_back(p.GetNumber());
        return numbers;
    }

    // The first province whose search fields are not all zero, 0 when none.
    int DirtyProvince()
    {
        // A search that leaves any of these fields set could mislead the next one, which starts
        // from the same provinces.
        for (int i = 0; i < kProvinceCount; ++i) {
            const CProvince& p = P(i);
            if (p._pPathPrev != nullptr || p._vPathCost != 0 || p._vPathEstimate != 0 ||
                p._nPathOpen != 0 || p._nPathAtSea != 0)
                return i;
        }
        return 0;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::unique_ptr<CQZCountry> us_, them_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
    std::vector<std::string> rows_;
    // Set by Build. N and At depend on it, so they have no meaning for a map made without Build.
    int width_ = 0;
};

// Picks the path class in MakePath and the unit that Run sends: a fleet for kNaval, none for kSea,
// an army for the rest.
enum class Kind {
    kLand,
    kSafeLand,
    kNaval,
    kTransport,
    kSea
};

// One row of the table. The set-up may be empty and runs once the map is built, so it can use the
// cells of the map.
struct PathCase {
    const char* name;
    Kind kind;
    std::vector<std::string> rows;
    Cell start;
    Cell goal;
    // Extra set-up: units, wars, crossings.
    std::function<void(PathMap&)> setUp;
    bool found;
    std::vector<Cell> path; // checked when given
};

class PathCases : public PathMap {
public:
    std::unique_ptr<CQZPath> MakePath(Kind kind)
    {
        switch (kind) {
        case Kind::kLand:
            return std::make_unique<CQZLandPath>();
        case Kind::kSafeLand:
            return std::make_unique<CQZSafeLandPath>();
        case Kind::kNaval:
            return std::make_unique<CQZNavalPath>();
        case Kind::kTransport:
            return std::make_unique<CQZTransportPath>();
        case Kind::kSea:
            return std::make_unique<CQZSeaPath>();
        }
        return nullptr;
    }

public:
    void Run(const PathCase& test);
};

// Runs one case from a fresh map. The countries live on from case to case, so what a set-up
// changed in them has to be undone here by hand.
void PathCases::Run(const PathCase& test)
{
    SCOPED_TRACE(test.name);
    for (int i = 0; i < kProvinceCount; ++i)
        P(i)._Units.RemoveAll();
    // The old records go before the new ones are made; assigning straight away would build the new
    // set while the old one still lived.
    records_.reset();
    records_ = std::make_unique<test_support::ProvinceRecords>();
    us_->GetRelation(kThem)._bAtWar = false;
    them_->GetRelation(kUs)._bAtWar = false;
    Build(test.rows);
    if (test.setUp)
        test.setUp(*this);
    const bool naval = test.kind == Kind::kNaval || test.kind == Kind::kSea;
    CQZUnit* unit = nullptr;
    // The sea path is searched without a unit. The others get one that stands in no province's
    // list, so it cannot get in the way of the search.
    if (test.kind != Kind::kSea) {
        unit = naval ? static_cast<CQZUnit*>(&MakeUnit<CQZNavalUnit>(kUs, nullptr, {4}))
                     : static_cast<CQZUnit*>(&MakeUnit<CQZLandUnit>(kUs, nullptr, {0}));
    }
    auto path = MakePath(test.kind);
    const bool found = path->Find(unit, At(test.start.row, test.start.column),
                                  At(test.goal.row, test.goal.column));
    EXPECT_EQ(found, test.found);
    // A failed search must not leave part of a way behind.
    if (!test.found)
        EXPECT_TRUE(path->IsEmpty());
    if (!test.path.empty()) {
        std::vector<int> expected;
        for (const Cell& cell : test.path)
            expected.push_back(N(cell.row, cell.column));
        EXPECT_EQ(Numbers(*path), expected);
    }
    EXPECT_EQ(DirtyProvince(), 0);
}

TEST_F(PathCases, SearchesOnSmallMaps)
{
    // The crossing between (0,0) and (0,2) over the sea cell (0,1); the long way round is
    // through the mountains below.
    const std::vector<std::string> strait = {".~.", "mmm"};
    // The war belongs to the set-up because a fleet at peace with us leaves the crossing open, as
    // the friendly fleet case shows.
    auto crossing = [](PathMap& m) {
        m.Crossing({0, 0}, {0, 2}, {0, 1});
        m.AtWar();
    };
    // clang-format off
    const std::vector<PathCase> cases = {
        {"to the start", Kind::kLand, {"..."}, {0, 0}, {0, 0}, nullptr, false, {}},
        {"land, straight", Kind::kLand, {"..."}, {0, 0}, {0, 2}, nullptr, true, {{0, 1}, {0, 2}}},
        {"land to a coastal sea", Kind::kLand, {"..~"}, {0, 0}, {0, 2}, nullptr, true,
         {{0, 1}, {0, 2}}},
        {"land never through the sea", Kind::kLand, {".~."}, {0, 0}, {0, 2}, nullptr, false, {}},
        {"fleet: port to port only by sea", Kind::kNaval, {"oo", "~~"}, {0, 0}, {0, 1}, nullptr,
         true, {{1, 0}, {1, 1}, {0, 1}}},
        {"fleet: no land step", Kind::kNaval, {"~..~"}, {0, 0}, {0, 3}, nullptr, false, {}},
        {"crossing open", Kind::kLand, strait, {0, 0}, {0, 2}, crossing, true, {{0, 2}}},
        {"crossing blocked by warships", Kind::kLand, strait, {0, 0}, {0, 2},
         [&](PathMap& m) {
             // One warship, type 4, is enough to close the crossing even with a transport, type
             // 23, beside it. The army then goes round by the mountains.
             crossing(m);
             m.Fleet({0, 1}, kThem, {4, 23});
         },
         true, {{1, 0}, {1, 1}, {1, 2}, {0, 2}}},
        {"crossing open past transports", Kind::kLand, strait, {0, 0}, {0, 2},
         [&](PathMap& m) {
             // Types 23 and 24 alone are transports, and the crossing stays open in spite of the
             // war.
             crossing(m);
             m.Fleet({0, 1}, kThem, {23, 24});
         },
         true, {{0, 2}}},
        {"crossing open past a retreating fleet", Kind::kLand, strait, {0, 0}, {0, 2},
         [&](PathMap& m) {
             // The same kind of warships as would close the strait, but on the run.
             crossing(m);
             m.Fleet({0, 1}, kThem, {4, 5}, true);
         },
         true, {{0, 2}}},
        {"crossing open past a friendly fleet", Kind::kLand, strait, {0, 0}, {0, 2},
         [&](PathMap& m) {
             // No war is declared here, so only the peace keeps the warships from closing the
             // crossing.
             m.Crossing({0, 0}, {0, 2}, {0, 1});
             m.Fleet({0, 1}, kThem, {4, 5});
         },
         true, {{0, 2}}},
        // Over the mountain 60; along the railroad 7.5 a step, 37.5.
        {"railroad wins", Kind::kLand, {".m.", "###"}, {0, 0}, {0, 2}, nullptr, true,
         {{1, 0}, {1, 1}, {1, 2}, {0, 2}}},
        // Over the plains 30, still below the railroad's 37.5.
        {"railroad loses to a cheaper short way", Kind::kLand, {"...", "###"}, {0, 0}, {0, 2},
         nullptr, true, {{0, 1}, {0, 2}}},
        {"safe land avoids enemies", Kind::kSafeLand, {"...", "..."}, {0, 0}, {0, 2},
         [](PathMap& m) {
             // The straight way has two steps and the way round four, so cost alone would lead
             // through the enemy.
             m.AtWar();
             m.Army({0, 1}, kThem);
         },
         true, {{1, 0}, {1, 1}, {1, 2}, {0, 2}}},
        {"transport: one sea leg", Kind::kTransport, {".~~."}, {0, 0}, {0, 3}, nullptr, true,
         {{0, 1}, {0, 2}, {0, 3}}},
        {"transport: no second sea leg", Kind::kTransport, {".~.~."}, {0, 0}, {0, 4}, nullptr,
         false, {}},
        {"sea path: lakes are closed", Kind::kSea, {"o~~o"}, {0, 0}, {0, 3},
         [](PathMap& m) { m.At(0, 2)._nArea = kLakeArea; }, false, {}},
        {"sea path between harbours", Kind::kSea, {"o~~o"}, {0, 0}, {0, 3}, nullptr, true,
         {{0, 1}, {0, 2}, {0, 3}}},
        {"sea path to land without harbour", Kind::kSea, {"o~~."}, {0, 0}, {0, 3}, nullptr, false,
         {}},
    };
    // clang-format on
    for (const PathCase& test : cases)
        Run(test);
}

// Five sea provinces: S = 1, A = 2, X = 3, B = 4, G = 5. The way by A reaches the goal first,
// at 13.34, and X dearer still, so X waits below the goal in the open set; the way by B then
// reaches X at 6.83, and the goal by X at 7.83.
TEST_F(PathMap, AnOpenProvinceFoundCheaperLeavesBeforeADearerGoal)
{
    // The costs are distances divided by 100. S to A is 4.12 and A to G 9.22, together 13.34; A to
    // X is 9.49, so X first costs 13.61. S to B is 5.83, and B to X adds 1.
    const std::vector<std::pair<int, CPoint>> points = {
        {1, CPoint(500, 100)}, {2, CPoint(900, 0)}, {3, CPoint(0, 300)},
        {4, CPoint(0, 400)},   {5, CPoint(0, 200)},
    };
    for (const auto& [number, point] : points) {
        P(number)._nTopology = 5;
        P(number)._nArea = kSeaArea;
        P(number)._UnitPoint = point;
    }
    auto to = [](int number) { return Adjacent{number, 0, 0}; };
    SetNeighbours(P(1), {to(2), to(4)});
    SetNeighbours(P(2), {to(5), to(1), to(3)});
    SetNeighbours(P(3), {to(5), to(2), to(4)});
    // B does not touch the goal, so the cheap way has to pass through X after X is already
    // waiting.
    SetNeighbours(P(4), {to(1), to(3)});
    SetNeighbours(P(5), {to(2), to(3)});
    CQZSeaPath path;
    ASSERT_TRUE(path.Find(nullptr, P(1), P(5)));
    // Taking the goal at its first price would give 2, 5 instead.
    EXPECT_EQ(Numbers(path), (std::vector<int>{4, 3, 5}));
    EXPECT_EQ(DirtyProvince(), 0);
}

// The open set hands out the smallest estimate first however the estimates of its entries
// changed since they were pushed.
TEST_F(PathMap, TheOpenSetPopsInOrderAfterEstimatesFallAndRise)
{
    struct Change {
        int number;
        float estimate;
    };
    const std::vector<std::pair<const char*, std::vector<Change>>> cases = {
        {"a leaf falls below the root", {{8, 0.5f}}},
        {"an inner entry falls below the root", {{2, 0.5f}}},
        {"the root rises past the leaves", {{1, 20}}},
        {"an inner entry rises past its children", {{2, 9.5f}}},
        {"falls and rises together", {{7, 1.5f}, {1, 7.5f}, {6, 0.5f}, {2, 11}}},
    };
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        CQZPathHeap heap;
        // Pushed in rising order, the entries need no reordering: 1 is the root and 8 the last
        // leaf.
        for (int number = 1; number <= 8; ++number) {
            P(number)._vPathEstimate = static_cast<float>(number);
            heap.Push(&P(number));
        }
        // The estimate is written first and the heap told after, one entry at a time. The last
        // case ends as 0.5, 1.5, 3, 4, 5, 7.5, 8, 11.
        for (const Change& change : changes) {
            P(change.number)._vPathEstimate = change.estimate;
            heap.Refresh(&P(change.number));
        }
        std::vector<float> popped;
        while (CProvince* province = heap.Pop())
            popped.push_back(province->_vPathEstimate);
        // The order alone would also hold if entries had been lost, so the number is checked too.
        EXPECT_EQ(popped.size(), 8u);
        EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
        for (int number = 1; number <= 8; ++number)
            P(number)._vPathEstimate = 0;
    }
}

// Repeats a land and a naval search after searches of other kinds and expects the same ways, which
// fails if one search leaves traces for the next.
TEST_F(PathCases, ConsecutiveSearchesOfDifferentKindsAgree)
{
    Build({"o~~o", "....", "...."});
    CQZLandUnit& army = MakeUnit<CQZLandUnit>(kUs, nullptr, {0});
    CQZNavalUnit& fleet = MakeUnit<CQZNavalUnit>(kUs, nullptr, {4});
    auto land = [&] {
        CQZLandPath path;
        path.Find(&army, At(2, 0), At(0, 3));
        return Numbers(path);
    };
    auto naval = [&] {
        CQZNavalPath path;
        path.Find(&fleet, At(0, 0), At(0, 3));
        return Numbers(path);
    };
    CQZLandPath none;
    // Build gives province 0 no neighbours, so this search fails at once, and it must leave
    // nothing behind either.
    EXPECT_FALSE(none.Find(&army, P(0), At(0, 1)));
    const auto landAlone = land();
    const auto navalAlone = naval();
    CQZTransportPath transport;
    EXPECT_TRUE(transport.Find(&army, At(0, 0), At(2, 3)));
    EXPECT_EQ(naval(), navalAlone);
    EXPECT_EQ(land(), landAlone);
    EXPECT_EQ(DirtyProvince(), 0);
}

TEST_F(PathMap, StepDays)
{
    Build({"o.", "~~"});
    PacedArmy& army = MakeUnit<PacedArmy>(kUs, nullptr, {0, 0});
    CQZNavalUnit& fleet = MakeUnit<CQZNavalUnit>(kUs, nullptr, {4});
    army._vSpeed = 2;
    (*fleet._Divisions.Head())->_vMaxSpeed = 3;
    CQZPath path;
    // Days drop their fraction: 15 / 2 = 7.5 gives 7, and over the crossing 18.75 / 2 = 9.375
    // gives 9.
    const Adjacent plain{N(0, 1), 0, 0};
    // 15 a plains step at speed 2.
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(0, 1), plain), 7);
    // Over a crossing 1.25 times as long; a railroad of level 2 halves it.
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(0, 1), Adjacent{N(0, 1), 1, 0}), 9);
    At(0, 1)._nRailroadLevel = 2;
    // 7.5 / 2 = 3.75 gives 3; the railroad level is that of the province entered.
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(0, 1), plain), 3);
    // A fleet entering or leaving a port: 10 / speed.
    EXPECT_EQ(path.CalcMovementTime(fleet, At(1, 0), At(0, 0), Adjacent{N(0, 0), 0, 0}), 3);
    // Embarking from our own port: 15 halved, divided by 4.
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(1, 0), Adjacent{N(1, 0), 0, 0}), 1);
    // Landing in an enemy province: x (1 + 0.1 x 2 divisions), divided by 4; 15 / 2 from the
    // port... which is the enemy's now, so no halving.
    AtWar();
    At(0, 0).InitController(kThem);
    // 15 x 1.2 / 4 = 4.5 gives 4. The 4 takes the place of the army's speed of 2, which does not
    // enter the sum.
    EXPECT_EQ(path.CalcMovementTime(army, At(1, 0), At(0, 0), Adjacent{N(0, 0), 0, 0}), 4);
    // From the lake onto enemy land: three times as long.
    At(1, 0)._nArea = kLakeArea;
    // 4.5 x 3 = 13.5 gives 13. The fraction is dropped at the end, since 3 x 4 would be 12.
    EXPECT_EQ(path.CalcMovementTime(army, At(1, 0), At(0, 0), Adjacent{N(0, 0), 0, 0}), 13);
    // A speed of 0 waits long instead of dividing by zero.
    army._vSpeed = 0;
    EXPECT_GT(path.CalcMovementTime(army, At(0, 0), At(0, 1), plain), 1000);
}

TEST_F(PathMap, DaysAlongAPath)
{
    Build({"....", "...."});
    // The pace is left at its starting value; the sums below count on 1, so a step of 15 takes 15
    // days.
    PacedArmy& army = MakeUnit<PacedArmy>(kUs, nullptr, {0});
    CQZLandPath path;
    // A neighbour: one step; three steps away: their sum; unreachable: 1.
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(0, 1)), 15);
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(0, 3)), 45);
    At(0, 3)._nTopology = 5;
    At(1, 3)._nTopology = 5;
    // Both neighbours of the start become dead ends, so no way leads on to (1,2).
    SetNeighbours(At(1, 0), {});
    SetNeighbours(At(0, 1), {});
    EXPECT_EQ(path.CalcMovementTime(army, At(0, 0), At(1, 2)), 1);
    EXPECT_EQ(DirtyProvince(), 0);
}

TEST_F(PathMap, AttritionProvincesOfAPath)
{
    Build({"...."});
    // The home is the owner area of the capital.
    us_->_nCapital = N(0, 0);
    // The capital and the controlled provinces are in place before the owner areas are made, so
    // that all four cells belong to our home.
    for (int column = 0; column < 4; ++column)
        us_->_ControlledProvinces.Append(N(0, column));
    CQZOwnerArea::InitAllOwnerAreas();
    CQZLandUnit& army = MakeUnit<CQZLandUnit>(kUs, nullptr, {0});
    CQZLandPath path;
    ASSERT_TRUE(path.Find(&army, At(0, 0), At(0, 3)));
    EXPECT_FALSE(path.HasAttritionProvinces(us_.get()));
    // Poor land is worn down only outside the home; no life at all everywhere.
    At(0, 2)._nLifeSustainability = 20;
    // The same path and the same poor province give two answers: (0,2) lies in our home but not in
    // theirs.
    EXPECT_FALSE(path.HasAttritionProvinces(us_.get()));
    EXPECT_TRUE(path.HasAttritionProvinces(them_.get()));
    At(0, 2)._nLifeSustainability = 0;
    EXPECT_TRUE(path.HasAttritionProvinces(us_.get()));
    CQZOwnerArea::CleanupAllOwnerAreas();
}

TEST_F(PathMap, CanalsOpenOnlyByTheirFlagAndTheirGuard)
{
    CQZLandUnit& army = MakeUnit<CQZLandUnit>(kUs);
    CQZNavalUnit& fleet = MakeUnit<CQZNavalUnit>(kUs);
    // Province 1322 guards the canal 1002, so its controller decides whose war shuts it.
    P(1322).InitController(kThem);
    for (CQZUnit* unit : {static_cast<CQZUnit*>(&army), static_cast<CQZUnit*>(&fleet)}) {
        P(1002)._bCanal = false;
        EXPECT_FALSE(unit->HaveAccess(P(1002)));
        P(1002)._bCanal = true;
        EXPECT_TRUE(unit->HaveAccess(P(1002)));
        AtWar();
        EXPECT_FALSE(unit->HaveAccess(P(1002)));
        // Peace again, so that the fleet starts from the same state as the army.
        us_->GetRelation(kThem)._bAtWar = them_->GetRelation(kUs)._bAtWar = false;
    }
    EXPECT_TRUE(army.HaveAccess(P(1001)));
}

} // namespace
