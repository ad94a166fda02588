// The base edition's split of a land area that lost a province: only the lost province's
// neighbours are placed again.
#include "ai/ai_router.h"
#include "country/country.h"
#include "support/owner_area_map.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using LandAreaSplit = test_support::OwnerAreaMap;

TEST_F(LandAreaSplit, AProvinceWithoutNeighboursOfTheCountryChangesNothing)
{
    // 1-2-3 are country 5's; 9, country 6's, touches only 8 of country 6.
    for (int p : {1, 2, 3})
        Land(p, 5);
    Land(8, 6);
    Land(9, 6);
    Edge(1, 2), Edge(2, 3), Edge(8, 9), Edge(3, 8);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZLandArea* area = A(1)->GetLandArea();
    CQZOwnerArea* theirs = A(8);
    area->TrySplit(&P(9), &C(5));
    EXPECT_EQ(Numbers(area), (std::vector<int>{1, 2, 3}));
    for (int p : {1, 2, 3})
        EXPECT_EQ(A(p), area);
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 1);
    EXPECT_EQ(Count(area, theirs), 1);
}

TEST_F(LandAreaSplit, AChainKeepsWhatTouchesTheOldAreaAndMovesTheRest)
{
    // A(1) - P(2) - B(3) - D(4), all country 5's; 1 also touches country 6's 10.
    for (int p : {1, 2, 3, 4})
        Land(p, 5);
    Land(10, 6);
    Edge(1, 2), Edge(2, 3), Edge(3, 4), Edge(1, 10);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* old = A(1);
    CQZOwnerArea* theirs = A(10);
    ASSERT_EQ(Count(old, theirs), 1);

    C(7);
    P(2).SetController(7);
    EXPECT_EQ(A(3), old);
    EXPECT_EQ(A(4), old);
    EXPECT_EQ(Numbers(old), (std::vector<int>{3, 4}));
    ASSERT_NE(A(1), nullptr);
    EXPECT_NE(A(1), old);
    EXPECT_EQ(Numbers(A(1)), (std::vector<int>{1}));
    ASSERT_EQ(C(5)._LandAreas.GetSize(), 2);
    EXPECT_TRUE(C(5)._LandAreas.Contains(A(1)->GetLandArea()));
    // The border with 10 went with 1.
    EXPECT_EQ(Count(old, theirs), 0);
    EXPECT_EQ(Count(theirs, old), 0);
    EXPECT_EQ(Count(A(1), theirs), 1);
    EXPECT_EQ(Count(theirs, A(1)), 1);
    EXPECT_EQ(Count(A(1), old), 0);
    // The lost province's new area borders both parts.
    EXPECT_EQ(Count(A(2), old), 1);
    EXPECT_EQ(Count(A(2), A(1)), 1);
}

TEST_F(LandAreaSplit, TwoTouchingNeighboursBecomeOneNewArea)
{
    // P(2) touches 1, 3 and 4; 1 and 3 touch each other only; 4 leads on to 5.
    for (int p : {1, 2, 3, 4, 5})
        Land(p, 5);
    Edge(2, 1), Edge(2, 3), Edge(1, 3), Edge(2, 4), Edge(4, 5);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* old = A(1);
    C(7);
    P(2).SetController(7);
    EXPECT_EQ(Numbers(old), (std::vector<int>{4, 5}));
    ASSERT_NE(A(1), nullptr);
    EXPECT_NE(A(1), old);
    EXPECT_EQ(A(3), A(1));
    EXPECT_EQ(Numbers(A(1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 2);
}

TEST_F(LandAreaSplit, AnAreaOfOnlyTheNeighboursStaysWhole)
{
    // 1 and 3 touch only P(2): the old area is nothing but P's neighbours and keeps both.
    for (int p : {1, 2, 3})
        Land(p, 5);
    Edge(1, 2), Edge(2, 3);
    CQZOwnerArea::InitAllOwnerAreas();
    CQZOwnerArea* old = A(1);
    C(7);
    P(2).SetController(7);
    EXPECT_EQ(A(1), old);
    EXPECT_EQ(A(3), old);
    EXPECT_EQ(Numbers(old), (std::vector<int>{1, 3}));
    EXPECT_EQ(C(5)._LandAreas.GetSize(), 1);
}

} // namespace
