/*
 * Follows a map arrow from its points to its pixels. Points are added, Calc turns each
 * neighbouring pair into a leg of samples, Show sets how many samples are revealed, animation
 * ticks reveal more, and Draw paints to the back buffer. The checks read the arrow's own fields as
 * well as the screen. The display list, the map view and the one pointer sprite are shared, so
 * SetUp builds them and TearDown undoes them in reverse.
 */
#include "ui_fixture.h"

#include "events/anim_tick_event.h"
#include "mapscreen/map_base.h"
#include "ui/arrow.h"
#include "ui/display_list.h"
#include "ui/sprite.h"

#include <cmath>
#include <vector>

namespace {

class ArrowTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        CQZArrow2::Startup();
        // World pixels near the origin show where they are.
        CGameMapBase::SetMapWindow(CRect(0, 0, 1024, 768));
        // Half of the 1024 x 768 window, which puts world (0, 0) at the window's top left corner.
        CGameMapBase::SetFocus(512, 384);
        gpDisplayList = new CDisplayList;
    }
    void TearDown() override
    {
        delete gpDisplayList;
        gpDisplayList = nullptr;
        CQZArrow2::Shutdown();
        VideoTest::TearDown();
    }

    // Gives every point the same pointer flag. Calc comes last because the sample counts are read
    // after it.
    static void Path(CQZArrow2& arrow, const std::vector<CPoint>& points, bool pointers = true)
    {
        for (const CPoint& p : points)
            arrow.AddPoint(p, pointers);
        arrow.Calc();
    }

    static void Animate(CQZArrow2& arrow, int ticks)
    {
        CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, ticks);
        EXPECT_EQ(arrow.Update(&tick), kNotHandled);
    }

    static void ClearScreen()
    {
        CImage& screen = *CVideo::pBackBuffer;
        // Only this 700 x 200 corner gets the marker colour, so a point given to Painted must fall
        // inside it.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 700; ++x)
                Pixel(screen, x, y) = 0x1234;
        screen.Unlock();
    }

    // Takes any colour but the marker for paint, so the answer means something only after
    // ClearScreen.
    static bool Painted(int worldX, int worldY)
    {
        CPoint at;
        CGameMapBase::WorldToScreen(CPoint(worldX, worldY), at);
        const bool painted = Pixel(*CVideo::pBackBuffer, at.x, at.y) != 0x1234;
        CVideo::pBackBuffer->Unlock();
        return painted;
    }
};

TEST_F(ArrowTest, PointerFramesFollowTheDirectionClockwiseFromUp)
{
    const struct {
        float dx, dy;
        int frame;
    } cases[] = {{0, -1, 0}, {1, -1, 1}, {1, 0, 2},  {1, 1, 3},
                 {0, 1, 4},  {-1, 1, 5}, {-1, 0, 6}, {-1, -1, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(CQZArrow2::PointerFrame(c.dx, c.dy), c.frame) << c.dx << "," << c.dy;
    CQZArrow2 arrow(nullptr);
    Path(arrow, {{100, 100}, {300, 100}, {300, 300}});
    // A point holds the frame of the leg that leaves it: to (300, 100) is right, frame 2, and on
    // to (300, 300) is down, frame 4.
    auto it = arrow._Points.Head();
    EXPECT_EQ((*it++)->pointerFrame, 2);
    EXPECT_EQ((*it)->pointerFrame, 4);
}

TEST_F(ArrowTest, OnePointDrawsNothingAndTwoMakeOneLegWithoutPointers)
{
    CQZArrow2 one(nullptr);
    Path(one, {{100, 100}});
    EXPECT_EQ(one._nSampleCount, 0);
    one.Show(false);
    ClearScreen();
    one.Draw(0);
    EXPECT_FALSE(Painted(100, 100));

    CQZArrow2 two(nullptr);
    Path(two, {{100, 100}, {400, 100}});
    EXPECT_EQ(two._nSampleCount, 16);
    EXPECT_EQ(two._vSamples.size(), 16u);
    // The sprite is shared, so it is parked first: an x still at -77 after Draw means no pointer
    // was placed.
    CQZArrow2::_pPointer->MoveTo(-77, -77);
    two.Show(false);
    two.Draw(0);
    EXPECT_TRUE(Painted(250, 100));
    EXPECT_EQ(CQZArrow2::_pPointer->GetPosition().x, -77);

    // An inner point with its pointer shown gets one.
    CQZArrow2 three(nullptr);
    Path(three, {{100, 100}, {300, 100}, {500, 100}});
    three.Show(false);
    three.Draw(0);
    EXPECT_EQ(CQZArrow2::_pPointer->GetPosition().x, 300 - CQZArrow2::_pPointer->GetWidth() / 2);
}

TEST_F(ArrowTest, APathAcrossTheSeamBendsTheShortWay)
{
    CQZArrow2 arrow(nullptr);
    Path(arrow, {{29900, 500}, {50, 500}});
    ASSERT_EQ(arrow._vSamples.size(), 16u);
    // The world is 29952 wide: -29850 + 29952 = 102, so the leg runs on to 30002 instead of back
    // across the map. Half the width, 14976, stays as it is.
    for (const CQZArrow2::Sample& sample : arrow._vSamples) {
        EXPECT_GE(sample.centreX, 29900);
        EXPECT_LE(sample.centreX, 29900 + 110);
        EXPECT_EQ(sample.centreY, 500);
    }
    EXPECT_EQ(CQZArrow2::Wrap(-29850), 102);
    EXPECT_EQ(CQZArrow2::Wrap(29850), -102);
    EXPECT_EQ(CQZArrow2::Wrap(14976), 14976);
}

TEST_F(ArrowTest, ShownToGrowItRevealsASampleATickAndShortensByALeg)
{
    CQZArrow2 arrow(nullptr);
    Path(arrow, {{100, 100}, {300, 100}, {500, 100}});
    arrow.Show(true);
    EXPECT_EQ(arrow._nRevealed, 1);
    Animate(arrow, 1);
    EXPECT_EQ(arrow._nRevealed, 2);
    Animate(arrow, 3);
    EXPECT_EQ(arrow._nRevealed, 5);
    Animate(arrow, 100);
    EXPECT_EQ(arrow._nRevealed, 32);
    // Each point taken away takes a leg's 16 samples from both counts, 32 - 16 = 16. Without legs
    // the revealed count stops at 1.
    arrow.RemoveFirstPoint();
    EXPECT_EQ(arrow._nSampleCount, 16);
    EXPECT_EQ(arrow._nRevealed, 16);
    arrow.RemoveFirstPoint();
    arrow.RemoveFirstPoint();
    EXPECT_EQ(arrow._nRevealed, 1);
    EXPECT_EQ(arrow.GetFirstPoint(), nullptr);
    arrow.RemoveFirstPoint();
    arrow.Draw(0);

    CQZArrow2 whole(nullptr);
    Path(whole, {{100, 100}, {300, 100}});
    whole.Show(false);
    EXPECT_EQ(whole._nRevealed, 16);
    whole.Hide();
    EXPECT_FALSE(whole._bShown);
}

TEST_F(ArrowTest, ALegBetweenTwoPointsWithoutPointersIsSkipped)
{
    CQZArrow2 arrow(nullptr);
    arrow.AddPoint(CPoint(100, 100), false);
    arrow.AddPoint(CPoint(300, 100), false);
    arrow.AddPoint(CPoint(500, 100), true);
    arrow.Calc();
    arrow.Show(false);
    ClearScreen();
    arrow.Draw(0);
    // A leg is left out when both its ends lack a pointer. The second leg is drawn because its far
    // end has one.
    EXPECT_FALSE(Painted(200, 100));
    EXPECT_TRUE(Painted(310, 100));
    EXPECT_TRUE(Painted(400, 100));
}

TEST_F(ArrowTest, TwoPointsAtOnePlaceGiveStillEdgesAndDrawSafely)
{
    CQZArrow2 arrow(nullptr);
    Path(arrow, {{100, 100}, {100, 100}});
    ASSERT_EQ(arrow._vSamples.size(), 16u);
    // The leg has no length and so no direction to set its edges apart; they must fall on the
    // point itself.
    for (const CQZArrow2::Sample& sample : arrow._vSamples) {
        EXPECT_EQ(sample.leftX, 100);
        EXPECT_EQ(sample.rightY, 100);
        EXPECT_EQ(sample.centreX, 100);
    }
    arrow.Show(false);
    arrow.Draw(0);
}

} // namespace
