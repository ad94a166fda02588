/*
 * Runs the owner areas, the groups of touching provinces under one controller or in one sea
 * region, through conquests, merges, splits and route searches on a made map. A test lays out
 * provinces and edges first, then calls InitAllOwnerAreas, since control changes before that build
 * no areas; after it, SetController reshapes the areas and updates the neighbour counts. The
 * fixture also records the notices sent to the AI router, which tell whether an area was removed.
 * Small cost classes steer the searches: a negative cost closes an area.
 */
#include "ai/ai_router.h"
#include "country/country.h"
#include "support/owner_area_map.h"
#include "world/area.h"
#include "world/owner_area.h"
#include "world/port.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// The made map, with the AI router's notices of the areas recorded.
class OwnerAreas : public test_support::OwnerAreaMap {
public:
    void SetUp() override
    {
        OwnerAreaMap::SetUp();
        CAIRouter::_bRecordAreaNotices = true;
        CAIRouter::_AreaNotices.clear();
    }
    void TearDown() override
    {
        // The notices hold area pointers, so they are dropped last, together with whatever the
        // base teardown adds.
        OwnerAreaMap::TearDown();
        CAIRouter::_bRecordAreaNotices = false;
        CAIRouter::_AreaNotices.clear();
    }

    void Sea(int province, int region)
    {
        P(province)._nTopology = 5;
        P(province)._nArea = kSeaArea;
        P(province)._nRegion = region;
    }
    bool Removed(const CQZOwnerArea* area) const
    {
        return std::any_of(CAIRouter::_AreaNotices.begin(), CAIRouter::_AreaNotices.end(),
                           [area](const CAIRouter::AreaNotice& notice) {
                               // Only the address is compared, so this may be asked about an area
                               // that no longer exists.
                               return notice.kind == CAIRouter::kAreaRemoved && notice.area == area;
                           });
    }
};

// Gives the same answer for any area and counts the calls, so a test can limit how often a search
// asks.
class CountingCost : public CAreaCostCallback {
public:
    explicit CountingCost(float answer) : answer_(answer) {}
    float Cost(CQZOwnerArea*) override
    {
        ++questions;
        return answer_;
    }
    int questions = 0;

private:
    float answer_;
};

TEST_F(OwnerAreas, BordersCountProvincePairsBothWaysAndFollowAConquest)
{
    // Country 5 holds 1-2-3, country 6 holds 4-5-6 alongside, pairs 1-4, 2-5, 3-6.
    for (int p : {1, 2, 3})
        Land(p, 5);
    for (int p : {4, 5, 6})
        Land(p, 6);
    Edge(1, 2), Edge(2, 3), Edge(4, 5), Edge(5, 6);
    Edge(1, 4), Edge(2, 5), Edge(3, 6);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* mine = A(1);
    CQZOwnerArea* theirs = A(4);
    EXPECT_EQ(Numbers(mine), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Count(mine, theirs), 3);
    EXPECT_EQ(Count(theirs, mine), 3);
    EXPECT_EQ(mine->GetOwner(), &C(5));
    EXPECT_TRUE(mine->IsAdjacent(&C(6)));

    CAIRouter::_AreaNotices.clear();
    C(7);
    P(1).SetController(7);
    EXPECT_EQ(A(1), C(7)._LandAreas.GetSize() == 1 ? *C(7)._LandAreas.Head() : nullptr);
    EXPECT_EQ(A(2), mine);
    // Pair 1-4 now belongs to 7's area, which leaves 2-5 and 3-6 here. Edge 1-2, inside one area
    // until now, becomes a border with a count of 1.
    EXPECT_EQ(Count(mine, theirs), 2);
    EXPECT_EQ(Count(theirs, mine), 2);
    EXPECT_EQ(Count(A(1), mine), 1);
    EXPECT_EQ(Count(A(1), theirs), 1);
    ASSERT_FALSE(CAIRouter::_AreaNotices.empty());
    EXPECT_EQ(CAIRouter::_AreaNotices.back().kind, CAIRouter::kNeighborAdded);
}

TEST_F(OwnerAreas, AProvinceBetweenAreasOfFiveAndSevenJoinsThemIntoThirteen)
{
    // 1-5 and 7-13 are country 5's, 6 between them country 6's; sea 20 touches 1 and 13.
    for (int p = 1; p <= 13; ++p) {
        Land(p, p == 6 ? 6 : 5);
        if (p > 1)
            Edge(p - 1, p);
    }
    Sea(20, 60);
    Edge(20, 1), Edge(20, 13);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* five = A(1);
    CQZOwnerArea* seven = A(7);
    CQZOwnerArea* sea = A(20);
    EXPECT_EQ(Count(sea, five), 1);
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 2);

    P(6).SetController(5);
    // The larger neighbour keeps its object: the area of 7 to 13 takes in 6 and 1 to 5, so 7 + 1 +
    // 5 = 13, while the smaller area is removed.
    EXPECT_EQ(A(6), seven);
    for (int p = 1; p <= 13; ++p)
        EXPECT_EQ(A(p), seven) << p;
    EXPECT_EQ(seven->GetNumberOfProvinces(), 13);
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 1);
    EXPECT_EQ(C(6)._LandAreas.GetSize(), 0);
    EXPECT_TRUE(Removed(five));
    // The sea bordered both areas with one pair each, 20-1 and 20-13. The merge must add them into
    // one neighbour with a count of 2, not keep a second entry or a pointer to the removed area.
    ASSERT_EQ(sea->_Neighbors.size(), 1u);
    EXPECT_EQ(Count(sea, seven), 2);
    EXPECT_EQ(Count(seven, sea), 2);
    EXPECT_EQ(seven->_Neighbors.size(), 1u);
}

TEST_F(OwnerAreas, LosingTheMiddleOfAChainSplitsAndLosingTheLastDeletes)
{
    Land(1, 5), Land(2, 5), Land(3, 5), Land(4, 6);
    Edge(1, 2), Edge(2, 3), Edge(3, 4);
    // A level on province 3 alone lets the values below tell the parts apart: 1.0 for 3, and 0.4
    // for 1, where none is set.
    P(3)._nRailroadLevel = 6;
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* old = A(1);
    CQZOwnerArea* east = A(4);
    CAIRouter::_AreaNotices.clear();

    P(2).SetController(6);
    // Provinces 1 and 3 lose their link through 2. The part with 1 keeps the old object and 3 gets
    // a new one, which country 5 must hold in its list as well.
    EXPECT_EQ(A(1), old);
    EXPECT_EQ(Numbers(old), (std::vector<int>{1}));
    CQZOwnerArea* split = A(3);
    ASSERT_NE(split, old);
    EXPECT_EQ(Numbers(split), (std::vector<int>{3}));
    EXPECT_TRUE(C(5)._LandAreas.Contains(split->GetLandArea()));
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 2);
    // Province 2 sits alone: 6's area {4} does not touch it.
    EXPECT_NE(A(2), east);
    EXPECT_EQ(Count(split, east), 1);
    EXPECT_EQ(Count(split, A(2)), 1);
    EXPECT_EQ(Count(old, A(2)), 1);
    EXPECT_FALSE(old->IsAdjacent(split));
    EXPECT_FLOAT_EQ(split->_vInfrastructure, 1.0f);
    EXPECT_FLOAT_EQ(old->_vInfrastructure, 0.4f);

    CAIRouter::_AreaNotices.clear();
    // This takes the old area's last province, so the area goes, and 1 joins the area of 2, which
    // 6 already controls.
    P(1).SetController(6);
    EXPECT_TRUE(Removed(old));
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 1);
    EXPECT_EQ(A(1), A(2));
}

TEST_F(OwnerAreas, SeasKeepToTheirRegionAndOnlyLandChangesArea)
{
    Sea(30, 60), Sea(31, 60), Sea(32, 61);
    Edge(30, 31), Edge(31, 32);
    Land(1, 5);
    Edge(1, 32);
    CQZOwnerArea::InitAllOwnerAreas();
    EXPECT_EQ(A(30), A(31));
    // Provinces 31 and 32 touch, but regions 60 and 61 keep them in separate sea areas with a
    // border count of 1.
    EXPECT_NE(A(31), A(32));
    ASSERT_NE(A(32), nullptr);
    EXPECT_NE(A(32)->GetSeaArea(), nullptr);
    EXPECT_EQ(Count(A(31), A(32)), 1);
    EXPECT_EQ(CQZOwnerArea::_SeaList.GetSize(), 2);

    // A controller on a sea province leaves it in its sea area.
    CQZOwnerArea* sea = A(32);
    P(32).SetController(5);
    EXPECT_EQ(A(32), sea);
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 1);
    EXPECT_EQ(Count(A(1), sea), 1);
}

TEST_F(OwnerAreas, RouteToItselfIsEmptyAndClosedAreasBlock)
{
    Land(1, 5), Land(2, 6);
    Edge(1, 2);
    CQZOwnerArea::InitAllOwnerAreas();
    CList<CQZOwnerArea*> path;
    CountingCost open(1);
    EXPECT_TRUE(CQZOwnerArea::FindBestPath(A(1), A(1), open, path));
    EXPECT_EQ(path.GetSize(), 0);
    CountingCost closed(-1);
    // An entry already in the list shows that a failed search neither clears nor extends it.
    path.Append(A(2));
    EXPECT_FALSE(CQZOwnerArea::FindBestPath(A(1), A(2), closed, path));
    EXPECT_EQ(path.GetSize(), 1);
    path.RemoveAll();
    EXPECT_TRUE(CQZOwnerArea::FindBestPath(A(1), A(2), open, path));
    // The route leaves out the start and ends with the target, so two neighbouring areas give one
    // entry.
    ASSERT_EQ(path.GetSize(), 1);
    EXPECT_EQ(*path.Head(), A(2));
}

TEST_F(OwnerAreas, ACheckerboardRouteAsksEachBorderAtMostOnce)
{
    constexpr int kSide = 12;
    auto at = [](int row, int column) { return 1 + row * kSide + column; };
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            // No two neighbours share a controller, so each province is an area of its own: 12 *
            // 12 = 144.
            Land(at(row, column), (row + column) % 2 == 0 ? 5 : 6);
            if (column > 0)
                Edge(at(row, column - 1), at(row, column));
            if (row > 0)
                Edge(at(row - 1, column), at(row, column));
        }
    }
    CQZOwnerArea::InitAllOwnerAreas();
    EXPECT_EQ(C(5)._LandAreas.GetSize() + C(6)._LandAreas.GetSize(), kSide * kSide);
    CountingCost open(1);
    CList<CQZOwnerArea*> path;
    ASSERT_TRUE(CQZOwnerArea::FindBestPath(A(at(0, 0)), A(at(kSide - 1, kSide - 1)), open, path));
    // 11 steps down and 11 across make 22, the start not counted.
    EXPECT_EQ(path.GetSize(), 22);
    EXPECT_EQ(*path.Tail(), A(at(kSide - 1, kSide - 1)));
    // There are 2 * 12 * 11 = 264 borders, and each may be asked about once from either side: 528.
    EXPECT_LE(open.questions, 528);
}

// Costs that differ from area to area and tie often, and one area that cannot be entered.
class PatchyCost : public CAreaCostCallback {
public:
    explicit PatchyCost(CQZOwnerArea* closed) : closed_(closed) {}
    float Cost(CQZOwnerArea* area) override
    {
        if (area == closed_)
            return -1;
        // The areas of the test below are single provinces, so the number is that province's: 20
        // costs 20 % 3 = 2. Costs of 0 occur too, for 21 say.
        const int number =
            area->_Provinces.IsEmpty() ? 0 : (*area->_Provinces.begin())->GetNumber();
        return static_cast<float>(number % 3);
    }

private:
    CQZOwnerArea* closed_;
};

TEST_F(OwnerAreas, OneSearchForSeveralTargetsFindsEachRouteAsASearchOfItsOwn)
{
    constexpr int kSide = 8;
    auto at = [](int row, int column) { return 1 + row * kSide + column; };
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            Land(at(row, column), (row + column) % 2 == 0 ? 5 : 6);
            if (column > 0)
                Edge(at(row, column - 1), at(row, column));
            if (row > 0)
                Edge(at(row - 1, column), at(row, column));
        }
    }
    // An island of its own, reached from nowhere.
    Land(kSide * kSide + 1, 5);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* from = A(at(2, 3));
    // Besides plain targets the list holds the start itself, the island, a null and the far corner
    // twice; each slot needs its own answer, duplicates included.
    const std::vector<CQZOwnerArea*> targets = {A(at(7, 7)),          from,        A(at(0, 0)),
                                                A(kSide * kSide + 1), A(at(2, 4)), nullptr,
                                                A(at(7, 7)),          A(at(5, 1))};
    for (CQZOwnerArea* closed : {static_cast<CQZOwnerArea*>(nullptr), A(at(3, 3)), A(at(7, 7))}) {
        PatchyCost cost(closed);
        std::vector<std::vector<CQZOwnerArea*>> routes;
        std::vector<char> reached;
        CQZOwnerArea::FindBestPaths(from, targets, cost, routes, reached);
        ASSERT_EQ(routes.size(), targets.size());
        ASSERT_EQ(reached.size(), targets.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            CList<CQZOwnerArea*> path;
            const bool alone = CQZOwnerArea::FindBestPath(from, targets[i], cost, path);
            EXPECT_EQ(reached[i] != 0, alone) << "target " << i;
            std::vector<CQZOwnerArea*> single;
            for (CQZOwnerArea* area : path)
                single.push_back(area);
            // Routes must match area by area, not just in cost, so ties have to fall the same way
            // in both searches. An unreached target must have an empty route.
            EXPECT_EQ(routes[i], single) << "target " << i;
        }
    }
}

// Open wherever the first province has an owner: the widest a search can go.
class OwnedOnlyCost : public CAreaCostCallback {
public:
    float Cost(CQZOwnerArea* area) override
    {
        const CProvince* first = area->_Provinces.IsEmpty() ? nullptr : *area->_Provinces.begin();
        return first != nullptr && first->GetOwner() != 0 ? 1.0f : -1.0f;
    }
};

TEST_F(OwnerAreas, WhatNoSearchCanReachIsToldApartAndCountedAgainAfterEachChange)
{
    // 1 (5) - 2 (6) - 3 (5) - 6 (8, no owner) - 5 (7); 4 (5) an island; sea 7 off 1 and 4.
    for (auto [province, country] : {std::pair{1, 5}, {2, 6}, {3, 5}, {4, 5}, {5, 7}, {6, 8}})
        Land(province, country);
    // Owner and controller are set apart: these five get their controller as owner, while 6 is
    // controlled by 8 but has no owner, which closes it.
    for (int province : {1, 2, 3, 4, 5})
        P(province).ChangeOwner(P(province).GetController());
    Sea(7, 1);
    Edge(1, 2), Edge(2, 3), Edge(3, 6), Edge(6, 5), Edge(1, 7), Edge(4, 7);
    CQZOwnerArea::InitAllOwnerAreas();
    // The answer is exactly whether the widest search finds a route.
    auto agreesWithSearch = [&](const char* when) {
        OwnedOnlyCost cost;
        for (int from : {1, 2, 3, 4, 5, 6, 7}) {
            for (int to : {1, 2, 3, 4, 5, 6, 7}) {
                if (A(from) == nullptr || A(to) == nullptr)
                    continue;
                CList<CQZOwnerArea*> path;
                const bool found =
                    A(from) == A(to) || CQZOwnerArea::FindBestPath(A(from), A(to), cost, path);
                EXPECT_EQ(CQZOwnerArea::MayReachThroughOwned(A(from), A(to)), found)
                    << when << ": " << from << " to " << to;
            }
        }
    };
    agreesWithSearch("at the start");
    EXPECT_TRUE(CQZOwnerArea::MayReachThroughOwned(A(1), A(3)));
    // Province 4 touches only sea 7, which no country owns, and 5 lies behind 6.
    EXPECT_FALSE(CQZOwnerArea::MayReachThroughOwned(A(1), A(4)));
    EXPECT_FALSE(CQZOwnerArea::MayReachThroughOwned(A(1), A(5)));
    EXPECT_FALSE(CQZOwnerArea::MayReachThroughOwned(A(1), nullptr));
    // An owner for 6 opens the way to 5.
    P(6).ChangeOwner(8);
    EXPECT_TRUE(CQZOwnerArea::MayReachThroughOwned(A(1), A(5)));
    agreesWithSearch("after 6 gained an owner");
    // 2 left without a controller leaves its area: 1 and 3 no longer touch.
    P(2).SetController(0);
    // Province 1 is left with sea 7 as its only neighbour, so 3 is out of reach although its own
    // area did not change.
    EXPECT_FALSE(CQZOwnerArea::MayReachThroughOwned(A(1), A(3)));
    agreesWithSearch("after 2 lost its controller");
    // Country 5 takes 6: 3 and 6 join one area, still out of 1's reach.
    P(6).SetController(5);
    EXPECT_EQ(A(3), A(6));
    agreesWithSearch("after 5 took 6");
}

TEST_F(OwnerAreas, MendedCases)
{
    struct Case {
        const char* what;
        void (*run)(OwnerAreas&);
    };
    const Case cases[] = {
        {"an area left with one province takes its values anew",
         [](OwnerAreas& t) {
             t.Land(1, 5), t.Land(2, 5);
             t.Edge(1, 2);
             t.P(2)._nRailroadLevel = 6;
             CQZOwnerArea::InitAllOwnerAreas();
             // The mean of 0.4 for 1 and 1.0 for 2; once they part, each area must show its own
             // value.
             EXPECT_FLOAT_EQ(t.A(1)->_vInfrastructure, 0.7f);
             t.C(6);
             t.P(2).SetController(6);
             EXPECT_FLOAT_EQ(t.A(1)->_vInfrastructure, 0.4f);
             EXPECT_FLOAT_EQ(t.A(2)->_vInfrastructure, 1.0f);
         }},
        {"a split part takes its values and best port",
         [](OwnerAreas& t) {
             t.Land(1, 5), t.Land(2, 5), t.Land(3, 5);
             t.Edge(1, 2), t.Edge(2, 3);
             t.P(3)._nRailroadLevel = 2;
             t.P(3)._pPort = std::make_unique<CQZPort>(1);
             CQZOwnerArea::InitAllOwnerAreas();
             EXPECT_EQ(t.A(1)->GetBestPort(), 3);
             t.C(6);
             t.P(2).SetController(6);
             // No port stands in 1, so its best port comes out as 1, its only province, and not as
             // the 3 it had before the split.
             EXPECT_EQ(t.A(1)->GetBestPort(), 1);
             EXPECT_EQ(t.A(3)->GetBestPort(), 3);
             EXPECT_FLOAT_EQ(t.A(3)->_vInfrastructure, 0.6f);
         }},
        {"control changing before the areas exist builds none",
         [](OwnerAreas& t) {
             t.Land(1, 5);
             t.C(6);
             t.P(1).SetController(6);
             // Before InitAllOwnerAreas a control change reaches the province but makes no area;
             // the build then groups by the new controller.
             EXPECT_EQ(t.A(1), nullptr);
             CQZOwnerArea::InitAllOwnerAreas();
             EXPECT_EQ(t.A(1)->GetOwner(), &t.C(6));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture object, so each starts with a teardown and a new set-up; the
        // framework's own TearDown then pairs with the last SetUp here.
        TearDown();
        countries_.clear();
        // The cases use provinces 1 to 3 only, so just these are reset. The controller is written
        // directly because SetController would bring in the area code.
        for (int p = 1; p <= 3; ++p) {
            P(p).SetNeighborTable(nullptr, 0, 0);
            P(p)._pPort.reset();
            P(p)._nRailroadLevel = 0;
            P(p)._nController = 0;
        }
        SetUp();
        c.run(*this);
    }
}

} // namespace
