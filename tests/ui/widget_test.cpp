/*
 * Drives edit boxes, sliders, a radio group, drop-downs, graphs and pie charts, then checks their
 * fields or the pixels they leave. Input goes in as event objects passed to Update, through Type
 * for keys and mostly through Send for the mouse. Button and shift state also lives in the CInput
 * statics, which the tests set before the events or calls that rely on them and the base fixture
 * clears around each test. A picture made by Write8 must exist before the widget that names it is
 * built.
 */
#include "window_fixture.h"

#include "events/anim_tick_event.h"
#include "ui/button.h"
#include "ui/drop_down.h"
#include "ui/edit_box.h"
#include "ui/graph.h"
#include "ui/new_list_box.h"
#include "ui/radio_button.h"
#include "ui/slider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class WidgetTest : public WindowTest {
protected:
    // One call is one keystroke: the box takes its input from the key-up event, whose value is a
    // control code or the character itself. Update's answer is dropped here.
    static void Type(CEditBox& box, int code)
    {
        CQZInputEvent key(CQZEVT_KEYUP, code, 0, CPoint());
        box.Update(&key);
    }
    static std::string Text(const CEditBox& box) { return box.GetString(); }

    // A button picture of four 16 x 16 frames, for the radio group's buttons.
    static const char* ButtonFile() { return "gfx\\interface\\btn_dropdown.bmp"; }
};

TEST_F(WidgetTest, AnEditBoxKeepsToItsCapacity)
{
    CEditBox box(10, 10, 200, 5, Regular(), CVideo::pBackBuffer, "abcdefgh");
    EXPECT_EQ(Text(box), "abcde"); // the given text is cut as well
    Type(box, 17);                 // End
    Type(box, 'f');
    EXPECT_EQ(Text(box), "abcde");
    Type(box, 16); // Home
    Type(box, 8);  // Backspace at 0 changes nothing
    EXPECT_EQ(Text(box), "abcde");
    // Taking out the 'a' under the cursor leaves four characters, which makes room for the next
    // key in a box of 5.
    Type(box, 7); // Delete at 0
    EXPECT_EQ(Text(box), "bcde");
    Type(box, 255); // F1 types the character 255
    EXPECT_EQ(Text(box), std::string("\xFF") + "bcde");
    Type(box, '%'); // ignored
    EXPECT_EQ(box._nCursor, 1);
    Type(box, 13);
    EXPECT_TRUE(box._bEntered);

    // A longer stored name is cut at the capacity.
    box.StoreString(std::string(300, 'n').c_str());
    EXPECT_EQ(Text(box), "nnnnn");
    CEditBox field(0, 0, 200, 128, Regular(), CVideo::pBackBuffer, nullptr);
    field.StoreString(std::string(400, 'f').c_str());
    EXPECT_EQ(Text(field).size(), 128u);

    // Each 7 comes out as 224, that is 7 * 32, for red and green, and the leading 0 is blue's. The
    // shorter code gives the same colour, as if a zero stood in front.
    box.SetColor("%077");
    EXPECT_EQ(box._nColour, CVideo::TrueToHigh(224, 224, 0));
    box.SetColor("%77");
    EXPECT_EQ(box._nColour, CVideo::TrueToHigh(224, 224, 0));

    // Without punctuation the separators are refused.
    box.ClearString();
    box._bNoPunctuation = true;
    Type(box, ':');
    Type(box, 'x');
    EXPECT_EQ(Text(box), "x");
}

TEST_F(WidgetTest, TypingIntoANarrowEditBoxKeepsTheCursorInView)
{
    CEditBox box(10, 10, 30, 40, Regular(), CVideo::pBackBuffer, nullptr);
    for (int i = 0; i < 20; ++i) {
        Type(box, 'm');
        int sum = 0;
        // Adds up the glyphs from the first shown one to the cursor, each with one pixel of
        // spacing; the sum may not pass the box's width of 30.
        for (int c = box._nFirstShown; c < box._nCursor; ++c)
            sum += GlyphWidth(Regular(), 'm') + 1;
        EXPECT_LE(sum, 30) << "after " << i + 1;
    }
    EXPECT_GT(box._nFirstShown, 0);
    CVideo::pBackBuffer->Fill16Bit(0);
    box.Draw(0);
    // Clicking outside unfocuses it; keys then pass.
    EXPECT_EQ(Send(box, CQZEVT_MOUSELBUP, 500, 500), kNotHandled);
    CQZInputEvent key(CQZEVT_KEYUP, 'a', 0, CPoint());
    EXPECT_EQ(box.Update(&key), kNotHandled);
}

TEST_F(WidgetTest, ASliderDraggedToAQuarterWithCapsReadsTheLowerCap)
{
    const char* arrow = "gfx\\interface\\btn_pil_up.bmp";
    const char* knob = "gfx\\interface\\btn_slider.bmp";
    Write8("track.bmp", 200, 8, std::vector<uint8_t>(200 * 8, 50));
    CSlider slider(0, 100, 10, 5, arrow, arrow, knob, "track.bmp");
    slider._fLowerCap = 0.5f;
    slider._fUpperCap = 1.0f;
    slider.MoveTo(300, 300);
    // The start value 10 out of 100 is 20 pixels along the 200 pixel track, and the knob's left
    // edge lies 8 before that point. The lower cap does not move the knob here; it acts on the
    // drag below.
    EXPECT_EQ(slider._pKnob->_nX, 300 + 20 - 8);
    CInput::_isLeftButton = true;
    CBullet& bullet = *slider._pKnob;
    EXPECT_EQ(Send(slider, CQZEVT_MOUSELBDOWN, bullet._nX + 8, bullet._nY + 4), kHandled);
    ASSERT_TRUE(bullet.isDown());
    // 50 of 200 pixels is a quarter, which would read 25; the cap at 0.5 of the range lifts it to
    // 50.
    EXPECT_EQ(Send(slider, CQZEVT_MOUSELBHELD, 300 + 50, 304), kHandled);
    EXPECT_FLOAT_EQ(slider._fValue, 50.0f);
    EXPECT_TRUE(slider._bChangedByDrag);
    CInput::_isLeftButton = false;
    EXPECT_EQ(Send(slider, CQZEVT_MOUSELBUP, 350, 304), kHandled);

    // The right arrow held at the maximum keeps the value there.
    slider._fValue = 100;
    slider._pRightArrow->_bRepeat = false;
    CInput::_isLeftButton = true;
    CQZBtn& right = *slider._pRightArrow;
    Send(slider, CQZEVT_MOUSELBDOWN, right._nX + 8, right._nY + 8);
    EXPECT_FLOAT_EQ(slider._fValue, 100.0f);

    // Within: a band three track heights tall over the track's width.
    EXPECT_TRUE(slider.Within(310, 300 - 8));
    // With the track at y 300 and 8 high, the band runs from 292 to 315: one height above, the
    // track itself and one below. Row 316 is the first one out.
    EXPECT_TRUE(slider.Within(310, 300 + 15));
    EXPECT_FALSE(slider.Within(310, 300 + 16));
}

TEST_F(WidgetTest, ASliderWithoutARangeOrTrackStandsAtItsStart)
{
    const char* arrow = "gfx\\interface\\btn_pil_up.bmp";
    const char* knob = "gfx\\interface\\btn_slider.bmp";
    Write8("track.bmp", 200, 8, std::vector<uint8_t>(200 * 8, 50));
    // Minimum and maximum are equal, so a value's share of the range would divide by zero; the
    // knob is expected at the track's start.
    CSlider flat(5, 5, 5, 1, arrow, arrow, knob, "track.bmp");
    flat.MoveTo(100, 100);
    EXPECT_EQ(flat._pKnob->_nX, 100 - 8);
    EXPECT_FLOAT_EQ(flat._fValue, 5.0f);

    // A track scaled down to nothing is 0 wide.
    CSlider empty(0, 10, 7, 1, arrow, arrow, knob, "track.bmp");
    empty._nScale = 8;
    empty.MoveTo(100, 100);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty._pKnob->_nX, 100 - 8);
    EXPECT_FLOAT_EQ(empty._fValue, 0.0f);
    empty._fUpperCap = 0.0f;
    CInput::_isLeftButton = true;
    Send(empty, CQZEVT_MOUSELBDOWN, empty._pKnob->_nX + 8, empty._pKnob->_nY + 4);
    Send(empty, CQZEVT_MOUSELBHELD, 180, 100);
    EXPECT_FLOAT_EQ(empty._fValue, 0.0f);
}

TEST_F(WidgetTest, ARadioGroupKeepsItsSelectedButtonDown)
{
    CNewRadioButton group;
    for (int id = 1; id <= 4; ++id) {
        CQZMenuBtn* button = group.AddEntry(ButtonFile(), id, false);
        // The 16 pixel buttons start 20 apart, so ids 1 to 4 stand at x 100, 120, 140 and 160; the
        // press at 124 below falls on id 2.
        button->_nXOffset = 20 * (id - 1);
        button->_bRectangleHit = true;
    }
    group._nX = 100;
    group._nY = 100;
    group.Draw(0);
    group.SetSelected(3);
    auto button = [&](int id) {
        for (CDrawable* d : *group._pButtons)
            if (static_cast<CQZMenuBtn*>(d)->_nID == id)
                return static_cast<CQZMenuBtn*>(d);
        return static_cast<CQZMenuBtn*>(nullptr);
    };
    EXPECT_TRUE(button(3)->isDown());
    CInput::_isLeftButton = true;
    CQZInputEvent press(CQZEVT_MOUSELBDOWN, 0, 0, CPoint(100 + 20 + 4, 104));
    EXPECT_EQ(group.Update(&press), kHandled);
    EXPECT_EQ(group.GetSelected(), 2);
    EXPECT_TRUE(button(2)->isDown());
    EXPECT_TRUE(button(3)->isUp());
    // A second press on the chosen button must not toggle it up, or no button would be down.
    group.Update(&press);
    EXPECT_EQ(group.GetSelected(), 2);
    EXPECT_TRUE(button(2)->isDown());
}

TEST_F(WidgetTest, ADropDownHoldsOneEntryPerNameAndShowsItsEmptyStateInRed)
{
    CDropDown empty(200, 120, DROPDOWN_NORMAL);
    EXPECT_EQ(empty.GetInt(), -1);
    EXPECT_EQ(empty.GetSelectedString(), nullptr);
    empty.MoveTo(100, 100);
    CVideo::pBackBuffer->Fill16Bit(0);
    empty.Draw(0);
    int red = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 280; ++x)
            red += Back(x, y) == Rgb(255, 0, 0);
    EXPECT_GT(red, 10);

    CDropDown box(200, 120, DROPDOWN_NORMAL);
    box.AddEntry("France", 3, true);
    box.AddEntry("FRANCE", 4, true);
    box.AddEntry("Spain", 5, true);
    // Names match without regard to case, so three calls leave two entries. The repeated name
    // replaces the spelling but not the number: the entry still answers 3 and now reads FRANCE.
    EXPECT_EQ(box._pList->GetSize(), 2);
    EXPECT_EQ(box.GetInt(), 3);
    EXPECT_STREQ(box.GetSelectedString(), "FRANCE");
    box.MoveTo(100, 100);
    box.Draw(0);

    // The closed button opens it; a move off the open frame closes it again.
    CQZBtn& open = *box._pClosedButton;
    CInput::_isLeftButton = true;
    Send(box, CQZEVT_MOUSELBDOWN, open._nX + 8, open._nY + 8);
    CInput::_isLeftButton = false;
    Send(box, CQZEVT_MOUSELBUP, open._nX + 8, open._nY + 8);
    EXPECT_FALSE(box.IsClosed());
    box.Draw(0);
    EXPECT_EQ(Send(box, CQZEVT_MOUSEMOVE, 700, 700), kNotHandled);
    EXPECT_TRUE(box.IsClosed());
}

TEST_F(WidgetTest, GraphLinesNeedTwoValuesAndKeepTheNewest)
{
    Write8("graph.bmp", 20, 30, std::vector<uint8_t>(20 * 30, 60));
    CGraph graph("graph.bmp");
    graph.MoveTo(100, 100);
    const uint16_t colour = Rgb(255, 0, 0);
    graph.AddLine(colour, "Money");
    graph.AddEntry("money", 5);
    graph.AddEntry("nobody", 9); // no such line
    CVideo::pBackBuffer->Fill16Bit(0);
    graph.Draw(0);
    int lit = 0;
    for (int y = 95; y < 135; ++y)
        for (int x = 95; x < 125; ++x)
            lit += Back(x, y) == colour;
    EXPECT_EQ(lit, 0);

    for (int i = 0; i < 30; ++i)
        graph.AddEntry("Money", float(i));
    CGraphLine* line = graph.FindLine("MONEY");
    ASSERT_NE(line, nullptr);
    // 31 values went in, 5 and then 0 to 29. The line holds 20, equal to the picture's width, and
    // drops the oldest, which leaves 10 to 29.
    EXPECT_EQ(line->GetSize(), 20);
    EXPECT_FLOAT_EQ(*line->Head(), 10.0f);
    EXPECT_FLOAT_EQ(*line->Tail(), 29.0f);
    graph.CalcHeight();
    EXPECT_FLOAT_EQ(graph._fMaximum, 29.0f);

    // Two equal values: one segment across the whole width, three pixels below the top.
    CGraph flat("graph.bmp");
    flat.MoveTo(100, 100);
    flat.AddLine(colour, "Flat");
    flat.AddEntry("Flat", 10);
    flat.AddEntry("Flat", 10);
    CVideo::pBackBuffer->Fill16Bit(0);
    flat.Draw(0);
    for (int x = 101; x < 119; ++x)
        EXPECT_EQ(Back(x, 103), colour) << x;
    EXPECT_NE(Back(101, 104), colour);
}

TEST_F(WidgetTest, PieSlicesAreFilledUnlessShiftIsHeld)
{
    CPieChart one(40, 40, nullptr);
    one._Slices.Append(new CPieChartEntry{Rgb(255, 0, 0), 2.0f});
    one.Generate();
    CImage& picture = *one._pImage;
    EXPECT_EQ(Pixel(picture, 0, 0), 0);
    EXPECT_EQ(Pixel(picture, 20, 0), 0);
    for (int y = 1; y < 39; ++y)
        for (int x = 1; x < 39; ++x)
            ASSERT_EQ(Pixel(picture, x, y), Rgb(255, 0, 0)) << x << "," << y;

    CPieChart pie(40, 40, nullptr);
    pie._Slices.Append(new CPieChartEntry{Rgb(255, 0, 0), 3.0f});
    pie._Slices.Append(new CPieChartEntry{Rgb(0, 0, 255), 1.0f});
    pie.Generate();
    auto count = [&](uint16_t colour) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                n += Pixel(*pie._pImage, x, y) == colour;
        return n;
    };
    // A 3 to 1 split of the 38 x 38 inner pixels is about 1083 to 361; the looser bounds leave
    // room for how the slice edges fall.
    EXPECT_GT(count(Rgb(255, 0, 0)), 2 * count(Rgb(0, 0, 255)));
    EXPECT_GT(count(Rgb(0, 0, 255)), 100);

    // Generate takes the shift flag into account when it runs, so the picture has to be made again
    // for it to show.
    CInput::_isShift = true;
    pie.Generate();
    EXPECT_LT(count(Rgb(255, 0, 0)), 60); // only the boundary lines
    EXPECT_GT(count(CImageBase::Transparent16Bit), 1000);
    pie.Clear();
    EXPECT_TRUE(pie._Slices.IsEmpty());
}

} // namespace
