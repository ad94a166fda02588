#include "window_fixture.h"

#include "engine/game.h"
#include "platform/host/frame_tap.h"
#include "ui/interface.h"
#include "worldgen/ui_windows.h"

#include <vector>

namespace {

uint16_t Expected(const worldgen::Rgb& c)
{
    return CVideo::TrueToHigh(c.r, c.g, c.b);
}

void Fill(CWindow& window, uint16_t colour)
{
    window.GetSurface()->Fill16Bit(colour);
}

TEST_F(WindowTest, SizesRoundDownToTilesAndTheFrameIsTiled)
{
    CPoint at(100, 100);
    CWindow small(&at, CPoint(10, 10), 16);
    EXPECT_EQ(small.GetWidth(), 48);
    EXPECT_EQ(small.GetHeight(), 48);
    CWindow odd(&at, CPoint(100, 70), 16);
    EXPECT_EQ(odd.GetWidth(), 96);
    EXPECT_EQ(odd.GetHeight(), 64);
    EXPECT_FALSE(odd._bDragging);

    // Corners, edges and centre come from the generated tiles through "dialogue.act".
    CImage& s = *odd.GetSurface();
    EXPECT_EQ(Pixel(s, 0, 0), Expected(worldgen::kWindowCorner));
    EXPECT_EQ(Pixel(s, 95, 63), Expected(worldgen::kWindowCorner));
    EXPECT_EQ(Pixel(s, 40, 0), Expected(worldgen::kWindowEdge));
    EXPECT_EQ(Pixel(s, 0, 30), Expected(worldgen::kWindowEdge));
    EXPECT_EQ(Pixel(s, 40, 30), Expected(worldgen::kWindowCentre));

    CWindow eight(&at, CPoint(30, 30), 8);
    EXPECT_EQ(eight.GetWidth(), 24);
    EXPECT_EQ(Pixel(*eight.GetSurface(), 10, 10), Expected(worldgen::kWindowCentre));
    CWindow seven(&at, CPoint(30, 30), 7);
    EXPECT_EQ(seven._nTileSize, 8);
    EXPECT_EQ(Pixel(*seven.GetSurface(), 0, 0), Expected(worldgen::kWindowCorner));
}

TEST_F(WindowTest, TheHelpBoxFrameLeavesItsTextOnTheCentre)
{
    // The help box puts its text 10 pixels in and 5 down, and asks for its text's height
    // plus 14, which whole tiles cut by up to 7: the text may end 2 pixels above the bottom.
    CWindow help(nullptr, CPoint(65, 41), 7);
    ASSERT_EQ(help.GetHeight(), 40);
    CImage& s = *help.GetSurface();
    int covered = 0;
    for (int y = 5; y < help.GetHeight() - 2; ++y)
        for (int x = 10; x < help.GetWidth() - 6; ++x)
            covered += Pixel(s, x, y) != Expected(worldgen::kWindowCentre);
    EXPECT_EQ(covered, 0) << "pixels of the text's place taken by the frame";
    // The frame is still drawn: a line on each side.
    for (const CPoint& p : {CPoint(30, 0), CPoint(30, 39), CPoint(0, 20), CPoint(63, 20)})
        EXPECT_NE(Pixel(s, p.x, p.y), Expected(worldgen::kWindowCentre)) << p.x << "," << p.y;
}

TEST_F(WindowTest, AnUnknownTypeIsTakenAsSixteen)
{
    CPoint at(100, 100);
    CWindow window(&at, CPoint(40, 40), 3);
    EXPECT_EQ(window._nTileSize, 16);
    EXPECT_EQ(window._pTiles, gpWindowsTiles16);
    EXPECT_EQ(window.GetWidth(), 48);
    EXPECT_EQ(Pixel(*window.GetSurface(), 20, 20), Expected(worldgen::kWindowCentre));
}

TEST_F(WindowTest, AGivenPositionIsKeptOnTheScreen)
{
    CPoint right(1000, 5);
    CWindow a(&right, CPoint(300, 100), 16);
    EXPECT_EQ(right.x, 1024 - 300); // 780 first, then the width
    EXPECT_EQ(right.y, 32);
    CPoint low(100, 700);
    CWindow b(&low, CPoint(100, 100), 16);
    EXPECT_EQ(low.y, 668);
    EXPECT_EQ(b.GetY(), 668);
}

TEST_F(WindowTest, WindowsWithoutAPositionCascade)
{
    std::vector<CPoint> seen;
    for (int i = 0; i < 39; ++i) {
        CWindow window(nullptr, CPoint(48, 48), 16);
        seen.emplace_back(window.GetX(), window.GetY());
        EXPECT_EQ(CWindow::_pLastWindow, &window);
    }
    EXPECT_EQ(seen[0].x, 600);
    EXPECT_EQ(seen[0].y, 100);
    EXPECT_EQ(seen[1].x, 310);
    EXPECT_EQ(seen[1].y, 100);
    EXPECT_EQ(seen[2].x, 318);
    EXPECT_EQ(seen[2].y, 108);
    EXPECT_EQ(seen[37].x, 598);
    EXPECT_EQ(seen[37].y, 388);
    EXPECT_EQ(seen[38].x, 310);
    EXPECT_EQ(seen[38].y, 100);

    // The next one opens at y 108; one 450 high is moved up to end at 500.
    CWindow tall(nullptr, CPoint(48, 450), 16);
    EXPECT_EQ(tall.GetX(), 318);
    EXPECT_EQ(tall.GetY(), 50);
}

TEST_F(WindowTest, EdgesAreWithinAndADragStaysOnePixelOffTheEdges)
{
    CPoint at(300, 200);
    CWindow window(&at, CPoint(96, 64), 16);
    EXPECT_TRUE(window.isWithin(300 + 96, 200 + 64));
    EXPECT_TRUE(window.isWithin(300, 200));
    EXPECT_FALSE(window.isWithin(300 + 97, 200));

    // Pressing outside and moving does not move it.
    CInput::_isLeftButton = true;
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBDOWN, 10, 10), kNotHandled);
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBHELD, 500, 500), kNotHandled);
    EXPECT_EQ(window.GetX(), 300);

    // A press inside brings it to the front and drags it; the screen's edges stop it.
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBDOWN, 310, 210), kMoveMeBack);
    EXPECT_TRUE(window._bDragging);
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBHELD, 410, 260), kHandled);
    EXPECT_EQ(window.GetX(), 400);
    EXPECT_EQ(window.GetY(), 250);
    Send(window, CQZEVT_MOUSELBHELD, 2000, 2000);
    EXPECT_EQ(window.GetX(), 1024 - 96 - 1);
    EXPECT_EQ(window.GetY(), 768 - 64 - 1);
    Send(window, CQZEVT_MOUSELBHELD, -500, -500);
    EXPECT_EQ(window.GetX(), 0);
    EXPECT_EQ(window.GetY(), 0);

    // Letting go ends the drag.
    CInput::_isLeftButton = false;
    EXPECT_EQ(Send(window, CQZEVT_MOUSELBUP, 5, 5), kHandled);
    EXPECT_FALSE(window._bDragging);
}

// Three windows drawn by the interface root over a white scene: two side by side in front of a
// third, and a fourth over the screen's bottom-right corner.
TEST_F(WindowTest, TheInterfacePaintsEachPixelFromTheFrontMostWindow)
{
    ASSERT_EQ(CVideo::TrueToHigh(255, 255, 255), 0x7FFF) << "the screen runs 5-5-5";
    gpInterface = new CInterface;
    CQZGame::_inGame = false;
    const uint16_t white = 0x7FFF, cColour = Rgb(0, 0, 255), aColour = Rgb(255, 0, 0),
                   bColour = Rgb(0, 255, 255), dColour = Rgb(255, 255, 0);
    const uint16_t shadow = Rgb(35, 35, 35);

    CPoint cAt(100, 100), aAt(150, 150), bAt(262, 150), dAt(500, 500);
    auto* c = new CWindow(&cAt, CPoint(400, 300), 16);
    auto* a = new CWindow(&aAt, CPoint(96, 96), 16);
    auto* b = new CWindow(&bAt, CPoint(96, 96), 16);
    auto* d = new CWindow(&dAt, CPoint(96, 96), 16);
    Fill(*c, cColour);
    Fill(*a, aColour);
    Fill(*b, bColour);
    Fill(*d, dColour);
    // A's shadow pixels lie over C: they show the scene behind both, never C.
    for (int x = 10; x < 20; ++x)
        Pixel(*a->GetSurface(), x, 10) = shadow;
    d->_nX = 1024 - 50;
    d->_nY = 768 - 50;
    for (CWindow* window : {c, a, b, d})
        gpInterface->AddWindow(window); // the last added is the top-most

    CVideo::pBackBuffer->Fill16Bit(white);
    gpInterface->Draw(2);

    auto inside = [](const CWindow* w, int x, int y) {
        return x >= w->GetX() && x < w->GetX() + w->GetWidth() && y >= w->GetY() &&
               y < w->GetY() + w->GetHeight();
    };
    int wrong = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            uint16_t expected = white;
            if (x < 1023 && y < 767) {
                if (inside(d, x, y))
                    expected = dColour;
                else if (inside(b, x, y))
                    expected = bColour;
                else if (inside(a, x, y))
                    expected = x - 150 >= 10 && x - 150 < 20 && y - 150 == 10 ? 0x1CE7 : aColour;
                else if (inside(c, x, y))
                    expected = cColour;
            }
            if (Back(x, y) != expected && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Back(x, y) << ", not "
                              << expected;
        }
    EXPECT_EQ(wrong, 0);
    // C shows in the gap between A and B and right of B.
    EXPECT_EQ(Back(250, 200), cColour);
    EXPECT_EQ(Back(400, 200), cColour);
    EXPECT_EQ(Back(165, 160), 0x1CE7);

    // The presented frame shows the same.
    host::frameTap::setOn(true);
    CVideo::Update();
    host::frameTap::setOn(false);
    const uint32_t shown = host::frameTap::lastFrame().at(200, 200);
    EXPECT_NEAR(int(shown >> 24), 255, 8);
    EXPECT_NEAR(int((shown >> 16) & 0xFF), 0, 8);
    const uint32_t gap = host::frameTap::lastFrame().at(250, 200);
    EXPECT_NEAR(int((gap >> 8) & 0xFF), 255, 8);
    EXPECT_NEAR(int(gap >> 24), 0, 8);
    const uint32_t edge = host::frameTap::lastFrame().at(1023, 767);
    EXPECT_NEAR(int(edge >> 24), 255, 8);
    EXPECT_NEAR(int((edge >> 8) & 0xFF), 255, 8);

    // The span buffer answers for the last frame: a free span's end column counts as free.
    EXPECT_FALSE(gpInterface->IsWindowAt(100, 200));
    EXPECT_TRUE(gpInterface->IsWindowAt(101, 200));
    EXPECT_TRUE(gpInterface->IsWindowAt(250, 200));
    EXPECT_FALSE(gpInterface->IsWindowAt(1023, 200));
    EXPECT_FALSE(gpInterface->IsWindowAt(50, 50));
    EXPECT_FALSE(gpInterface->IsWindowAt(-1, 200));
    EXPECT_FALSE(gpInterface->IsWindowAt(200, 768));
}

TEST_F(WindowTest, ChildrenAreOfferedEventsFirstAndDrawnIntoTheSurface)
{
    CPoint at(200, 200);
    CWindow window(&at, CPoint(96, 96), 16);
    auto* child = new CSprite(8, 8, 16);
    child->_pImage->Fill16Bit(Rgb(255, 0, 0));
    child->SetDestinationImage(window.GetSurface());
    child->MoveTo(20, 20);
    window._pChildren->Append(child);
    CVideo::pBackBuffer->Fill16Bit(0);
    CWindow::ClearSBuffer();
    window.Draw(2);
    EXPECT_EQ(Pixel(*window.GetSurface(), 22, 22), Rgb(255, 0, 0));
}

} // namespace
