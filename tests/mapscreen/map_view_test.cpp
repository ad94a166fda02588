/*
 * Checks the arithmetic of the map view on a world 29952 pixels wide and 11520 high: focus, screen
 * and world coordinates, zoom, distance and lookup. The map classes keep the view in static
 * members, so the focus and zoom carry over from one step to the next, and the fixture calls
 * ResetGame before and after each test. The zoom must be set before SetFocus, which derives the
 * top-left corner from it.
 */
#include "engine/reset.h"
#include "mapscreen/game_map.h"

#include <gtest/gtest.h>

namespace {

class MapView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        // Half of this window is 512 by 384, the offset from the focus to the top-left corner at
        // zoom 0.
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
    }
    void TearDown() override { ResetGame(); }
};

TEST_F(MapView, TheFocusWrapsAcrossAndClampsDown)
{
    CGameMapBase::SetFocus(29957, 5);
    EXPECT_EQ(CGameMapBase::nFocusX, 5);
    EXPECT_EQ(CGameMapBase::nFocusY, 5);
    EXPECT_LT(CGameMapBase::nWorldY, 0);
    // 5 - 384 is -379, and masking with -32 rounds down to -384, so the corner may lie above the
    // world.
    EXPECT_EQ(CGameMapBase::nWorldY, -384);
    EXPECT_EQ(CGameMapBase::nWorldX, (5 - 512 + 29952) & -32);
    CGameMapBase::SetFocus(-1, 20000);
    EXPECT_EQ(CGameMapBase::nFocusX, 29951);
    EXPECT_EQ(CGameMapBase::nFocusY, 11519);
    // At zoom 2 the top-left is aligned to 128 world pixels.
    CGameMapBase::nZoomLevel = 2;
    CGameMapBase::SetFocus(5000, 5000);
    EXPECT_EQ(CGameMapBase::nWorldX, (5000 - 2048) & -128);
    EXPECT_EQ(CGameMapBase::nWorldY, (5000 - 1536) & -128);
}

TEST_F(MapView, ScreenPointsBecomeWorldPointsAndBack)
{
    CGameMapBase::SetFocus(512, 384 + 4000);
    EXPECT_EQ(CGameMapBase::ScreenToWorld(CPoint(10, 20)).x, 10);
    EXPECT_EQ(CGameMapBase::ScreenToWorld(CPoint(10, 20)).y, 4020);
    EXPECT_EQ(CGameMapBase::WorldToScreen(CPoint(10, 4020)).x, 10);
    // Left of the seam is the far east; the short way round reaches back.
    CGameMapBase::SetFocus(100, 5000);
    const CPoint east = CGameMapBase::ScreenToWorld(CPoint(0, 0));
    EXPECT_EQ(east.x, (100 - 512 + 29952) & -32);
    EXPECT_EQ(CGameMapBase::WorldToScreen(CPoint(50, 5000)).x, 50 + 29952 - CGameMapBase::nWorldX);
    // Above the world is row 0.
    CGameMapBase::SetFocus(5000, 10);
    EXPECT_EQ(CGameMapBase::ScreenToWorld(CPoint(300, 5)).y, 0);
}

TEST_F(MapView, ZoomStopsAtItsEnds)
{
    EXPECT_EQ(CGameMap::ZoomIn(), 0);
    EXPECT_EQ(CGameMapBase::nZoomLevel, 0);
    for (int z = 1; z <= 3; ++z)
        EXPECT_EQ(CGameMap::ZoomOut(), 1);
    EXPECT_EQ(CGameMap::ZoomOut(), 0);
    EXPECT_EQ(CGameMapBase::nZoomLevel, 3);
    EXPECT_EQ(CGameMap::ZoomIn(), 1);
    EXPECT_EQ(CGameMapBase::nZoomLevel, 2);
}

TEST_F(MapView, DistanceTakesTheShortWayRound)
{
    struct Case {
        int a, b, expected;
    };
    // Differences beyond half the width, 14976, are wrapped: 100 - 29900 is -29800, plus 29952
    // gives 152. Exactly half keeps its sign.
    const Case cases[] = {
        {5, 5, 0},         {10, 20, -10},      {20, 10, 10},
        {100, 29900, 152}, {29900, 100, -152}, {0, 14976, -14976},
        {14976, 0, 14976}, {0, 14977, 14975},  {14977, 0, -14975},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGameMap::Distance(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(MapView, LookupsAndCentresOutsideTheWorldAnswerNothing)
{
    EXPECT_EQ(CGameMap::GetId(-1, 50), 0);
    EXPECT_EQ(CGameMap::GetId(50, 11520), 0);
    CGameMap::_Boxes[1] = {100, 200, 355, 455};
    // The id -1 reads box 1, whose midpoint 227.5 is cut to 227.
    EXPECT_EQ(CGameMap::GetCenterPoint(-1).x, 227);
    EXPECT_EQ(CGameMap::GetCenterPoint(-1).y, 327);
    EXPECT_EQ(CGameMap::GetCenterPoint(2868).x, 0);
    EXPECT_EQ(CGameMap::GetCenterPoint(-2).y, 0);
    EXPECT_EQ(CGameMap::Select(0), 0);
    EXPECT_EQ(CGameMap::Select(-3), 0);
}

} // namespace
