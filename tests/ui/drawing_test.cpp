/*
 * Draws onto small images and reads single pixels back to pin down halving, gamma, tint, lines,
 * flood fill and triangles, then checks the paint and event order of CDisplayList. Each drawing
 * test starts from a known fill, and its expected values are 5-5-5 colours until a test calls
 * UseFormat(0). The display list tests use drawables that append to one log string, so comparing
 * that string proves at once who was called, in which order, and who was deleted.
 */
#include "ui_fixture.h"

#include "events/anim_tick_event.h"
#include "ui/display_list.h"

#include <string>

namespace {

class DrawingTest : public VideoTest {};

// Sums the comparisons themselves, each worth 0 or 1, so asking for the background colour of an
// untouched 32 x 32 image gives 1024.
int Painted(CImage& image, uint16_t colour)
{
    int n = 0;
    for (int y = 0; y < image._nHeight; ++y)
        for (int x = 0; x < image._nWidth; ++x)
            n += VideoTest::Pixel(image, x, y) == colour;
    return n;
}

} // namespace

TEST_F(DrawingTest, HalvingGammaAndTint)
{
    CImage image(8, 4, 16, IMAGE_SYSTEM);
    CRect all(0, 0, 8, 4);
    image.Fill16Bit(0x7FFF);
    // White is 31 in each channel and halving rounds down to 15: 0x3C00 + 0x1E0 + 0xF = 0x3DEF.
    image.HalfIntensity(&all);
    EXPECT_EQ(Pixel(image, 7, 3), 0x3DEF);
    image.Fill16Bit(0);
    image.GammaRect(&all, 31);
    EXPECT_EQ(Pixel(image, 0, 0), 0x7FFF);
    image.Fill16Bit(0x1234);
    image.GammaRect(&all, 0);
    EXPECT_EQ(Pixel(image, 3, 3), 0x1234);
    image.Fill16Bit(0x7FFF);
    image.ColorRect(&all, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(Pixel(image, 0, 0), (15 << 10) | (15 << 5) | 15);
    EXPECT_EQ(Pixel(image, 7, 3), 0x7FFF); // the tint leaves the last row and column
    image.Fill16Bit((20 << 10) | (20 << 5) | 20);
    // Twice 20 is 40, more than five bits hold. Each channel has to stop at 31, or the excess
    // would spill into the channel above it.
    image.ColorRect(&all, 2.0f, 2.0f, 2.0f);
    EXPECT_EQ(Pixel(image, 1, 1), 0x7FFF);
    // In 5-6-5 green has six bits, so 31, 63, 31 halve to 15, 31, 15, which is 0x7BEF.
    UseFormat(0);
    image.Fill16Bit(0xFFFF);
    image.HalfIntensity(&all);
    EXPECT_EQ(Pixel(image, 0, 0), 0x7BEF);
}

TEST_F(DrawingTest, RectanglesStayInsideASmallImage)
{
    // The back buffer is 1024 x 768; this image is far smaller.
    CImage small(4, 4, 16, IMAGE_SYSTEM);
    small.Fill16Bit(0x7FFF);
    // Reaches past all four sides, so each operation has to cut it to the 4 x 4 pixels before
    // writing. The check on the last pixel shows that the rectangle is cut and not refused.
    CRect big(-50, -50, 1000, 700);
    small.HalfIntensity(&big);
    small.GammaRect(&big, 8);
    small.ColorRect(&big, 0.5f, 0.5f, 0.5f);
    EXPECT_NE(Pixel(small, 3, 3), 0x7FFF);
}

TEST_F(DrawingTest, LinesChooseTheirPixels)
{
    CImage image(16, 16, 16, IMAGE_SYSTEM);
    image._nPenColor = 0x7C00;
    image.Fill16Bit(0);
    // Drawn right to left: the start column 10 stays out and the end column 3 is painted, seven
    // pixels in all.
    image.DrawLine16(CPoint(10, 5), CPoint(3, 5));
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(Pixel(image, x, 5) == 0x7C00, x >= 3 && x <= 9) << x;
    image.Fill16Bit(0);
    // A line without length paints nothing, which also leaves the image clear for the count of the
    // vertical line that follows.
    image.DrawLine16(CPoint(0, 0), CPoint(0, 0));
    EXPECT_EQ(Painted(image, 0x7C00), 0);
    image.DrawLine16(CPoint(2, 1), CPoint(2, 4)); // vertical: start in, end out
    EXPECT_EQ(Painted(image, 0x7C00), 3);
    EXPECT_EQ(Pixel(image, 2, 1), 0x7C00);
    image.Fill16Bit(0);
    // The longer side gives the pixel count: rows 1 to 6 here, and columns 1 to 5 for the shallow
    // line below.
    image.DrawLine16(CPoint(0, 0), CPoint(2, 6)); // steep: start out, end in
    EXPECT_EQ(Painted(image, 0x7C00), 6);
    EXPECT_EQ(Pixel(image, 0, 0), 0);
    EXPECT_EQ(Pixel(image, 2, 6), 0x7C00);
    image.Fill16Bit(0);
    image.DrawLine16(CPoint(0, 0), CPoint(6, 2)); // shallow: neither end
    EXPECT_EQ(Painted(image, 0x7C00), 5);
    image.Fill16Bit(0);
    // Row 40 and columns -5 and 100 are pulled to the nearest edge. That leaves columns 0 to 15
    // with one end unpainted, hence 15.
    image.DrawLine16(CPoint(-5, 40), CPoint(100, 40)); // clamped into the image
    EXPECT_EQ(Painted(image, 0x7C00), 15);
    // Anti-aliased: the neighbours are blended half-way toward the pen.
    image.Fill16Bit(0);
    image.DrawLine16Aliased(CPoint(4, 8), CPoint(9, 8));
    EXPECT_EQ(Pixel(image, 5, 8), 0x7C00);
    EXPECT_EQ(Pixel(image, 5, 7), 15 << 10);
    EXPECT_EQ(Pixel(image, 3, 8), 15 << 10);
}

TEST_F(DrawingTest, FloodFillStaysInsideItsAreaAndTheBorder)
{
    const uint16_t key = CImageBase::Transparent16Bit, wall = 0x1F, paint = 0x7C00;
    CImage image(12, 10, 16, IMAGE_SYSTEM);
    image.Fill16Bit(key);
    // A wall across column 6 splits the image in two key areas.
    for (int y = 0; y < 10; ++y)
        Pixel(image, 6, y) = wall;
    image.Unlock();
    image.FloodFill(2, 4, paint);
    // Columns 1 to 5 of rows 1 to 8: the outer border is never reached.
    EXPECT_EQ(Painted(image, paint), 5 * 8);
    EXPECT_EQ(Pixel(image, 0, 4), key);
    EXPECT_EQ(Pixel(image, 2, 0), key);
    EXPECT_EQ(Pixel(image, 7, 4), key);
    image.FloodFill(6, 4, 0x3333); // not on the key: nothing
    EXPECT_EQ(Painted(image, 0x3333), 0);
    image.FloodFill(9, 4, key); // the key as the colour: nothing, and it ends
    // Of 120 pixels, 10 are wall and 40 were painted by the first fill, so 70 still hold the key.
    EXPECT_EQ(Painted(image, key), 12 * 10 - 10 - 40);
    // The corner lies on the outer border, which a fill does not spread into, yet the start pixel
    // is written before that rule applies.
    image.FloodFill(0, 0, paint); // the start point itself is always set
    EXPECT_EQ(Pixel(image, 0, 0), paint);
}

TEST_F(DrawingTest, TrianglesFillAndShadow)
{
    CImage image(32, 32, 16, IMAGE_SYSTEM);
    unsigned short ramp[256];
    // The ramp begins at 0x100, so even shade 0 gives a colour that differs from the cleared
    // background of 0.
    for (int i = 0; i < 256; ++i)
        ramp[i] = uint16_t(0x100 + i);
    image.Fill16Bit(0);
    CPoint a(2, 2), b(20, 20), c(2, 20);
    image.DrawGouraudTriangle(a, b, c, 0, 0, 0, ramp, CPoint(0, 0));
    EXPECT_EQ(Painted(image, 0), 32 * 32); // this order has its edges swapped: nothing
    image.DrawGouraudTriangle(a, c, b, 0, 0, 0, ramp, CPoint(0, 0));
    // Half of 18 x 18 is 162 pixels; 100 is a loose lower bound that does not depend on how the
    // edges round.
    EXPECT_GT(32 * 32 - Painted(image, 0), 100);
    EXPECT_EQ(Pixel(image, 3, 15), 0x100 + 0);
    EXPECT_EQ(Pixel(image, 25, 5), 0);
    image.Fill16Bit(0x7FFF);
    // With (1, 1) as the last point the same triangle darkens what is below it and does not use
    // the ramp: 0x7FFF becomes 0x3DEF.
    image.DrawGouraudTriangle(a, c, b, 0, 0, 0, ramp, CPoint(1, 1));
    EXPECT_EQ(Pixel(image, 4, 15), 0x3DEF);
    EXPECT_EQ(Pixel(image, 25, 5), 0x7FFF);

    CImage flat(64, 16, 8, IMAGE_SYSTEM);
    flat.Fill8Bit(0);
    // The apex is at (10, 0) and each side moves one column per row, so row 9 runs from 10 - 9 = 1
    // to 10 + 9 = 19.
    flat.FlatTriangle(10, 0, 20, 10, 0, 10, 7);
    EXPECT_EQ(Index(flat, 10, 0), 7);
    EXPECT_EQ(Index(flat, 1, 9), 7);
    EXPECT_EQ(Index(flat, 19, 9), 7);
    EXPECT_EQ(Index(flat, 10, 10), 0); // the bottom row is not drawn
    EXPECT_EQ(Index(flat, 30, 5), 0);
}

namespace {

// Writes what it is asked into a shared log.
struct Probe : CDrawable {
    Probe(std::string n, std::string* log, CQZReturnType answer = kNotHandled)
        : name(std::move(n)), log(log), answer(answer)
    {
    }
    // Also logs, so a deletion by the list shows up. The log string must be declared before its
    // probes, because probes on the stack still write to it when the test ends.
    ~Probe() override { *log += "~" + name + " "; }
    CQZReturnType Update(CQZEvent*) override
    {
        *log += "u" + name + " ";
        return answer;
    }
    int Draw(CQZDrawType type) override
    {
        *log += "d" + name + std::to_string(type) + " ";
        return 0;
    }
    std::string name;
    std::string* log;
    CQZReturnType answer;
};

} // namespace

TEST(DisplayList, OrderOfPaintingAndOfEvents)
{
    std::string log;
    CDisplayList list;
    Probe a("A", &log), b("B", &log), c("C", &log), d("D", &log);
    // Painting goes by the second argument, lowest first, whatever the third one is: 100, 500,
    // 500, 600, 2200, 9000. Of the two at 500 the later one, B, is painted first.
    list.Add(&a, 500, 0);
    list.Add(&b, 500, 0);
    list.Add(&c, 9000, 0);
    list.Add(&d, 100, 0);
    list.Add(&d, 2200, 4);
    list.Add(&d, 600, 2);
    list.Draw();
    EXPECT_EQ(log, "dD0 dB0 dA0 dD2 dD4 dC0 ");
    log.clear();
    EXPECT_EQ(list.Update(nullptr), kNotHandled);
    EXPECT_EQ(log, "uC uA uB uD "); // front-most first, each drawable once
    // Without a type all three entries of D go, leaving A, B and C. With a type the call returns
    // how many it took off, 0 once D is gone.
    list.RemoveThis(&d);
    EXPECT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list.RemoveThis(&d, 0), 0);
    EXPECT_EQ(list.Delete(&d, 0), 0);
    EXPECT_EQ(list.RemoveThis(&c, 0), 1);
    list.RemoveThis(&a);
    list.RemoveThis(&b);
}

TEST(DisplayList, AnAnswerOfOneDeletesThatDrawableAndEndsTheWalk)
{
    std::string log;
    CDisplayList list;
    Probe front("F", &log), back("K", &log), layer("L", &log);
    // Allocated with new because the list deletes a drawable that answers kRemoveMe; the other
    // probes live on the stack and must never give that answer.
    auto* finished = new Probe("X", &log, kRemoveMe);
    list.Add(&back, 100, 0);
    list.Add(finished, 200, 0);
    list.Add(&layer, 250, 2); // never offered events
    list.Add(&front, 300, 0);
    // The walk stops at X, so K behind it is not offered the event, and the caller sees kHandled
    // rather than kRemoveMe.
    EXPECT_EQ(list.Update(nullptr), kHandled);
    EXPECT_EQ(log, "uF uX ~X ");
    log.clear();
    list.Draw();
    EXPECT_EQ(log, "dK0 dL2 dF0 ");
    list.RemoveThis(&back);
    list.RemoveThis(&layer);
    list.RemoveThis(&front);
}

TEST(DisplayList, RemovalsDuringAWalkAreSafe)
{
    std::string log;
    CDisplayList list;
    // Takes out the drawable the walk would reach next, then itself, while the list is still
    // inside its Update. The walk must not go on through either removed entry.
    struct Remover : CDrawable {
        CDisplayList* list;
        CDrawable* victim;
        CQZReturnType Update(CQZEvent*) override
        {
            list->RemoveThis(victim);
            list->RemoveThis(this);
            return kNotHandled;
        }
    } remover;
    Probe victim("V", &log);
    remover.list = &list;
    remover.victim = &victim;
    list.Add(&victim, 100, 0);
    list.Add(&remover, 200, 0);
    EXPECT_EQ(list.Update(nullptr), kNotHandled);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(list.IsEmpty());
}

TEST(DisplayList, AnimationTicksReachTheGlobalList)
{
    std::string log;
    gpDisplayList = new CDisplayList;
    Probe p("P", &log);
    gpDisplayList->Add(&p, 0, 0);
    CQZAnimTickEvent tick(CQZEVT_TICK_ANIMATIONS, 3);
    EXPECT_EQ(tick.Process(), kNotHandled);
    EXPECT_EQ(log, "uP ");
    delete gpDisplayList;
    // delete leaves the pointer as it was, so it has to be cleared before the next Process, which
    // then finds no list and reports the tick as not handled.
    gpDisplayList = nullptr;
    EXPECT_EQ(tick.Process(), kNotHandled);
}
