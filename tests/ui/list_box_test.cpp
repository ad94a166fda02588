/*
 * Checks two list boxes: the newer one made of entry objects and the older one made of text lines.
 * The tests build a box, fill it, then scroll, drag, click or draw it and read back its lines,
 * position and pixels. Wrapping is measured against the real font, so widths are derived from
 * measured words and not written as fixed numbers. Dragging also depends on the shared left button
 * flag, which the tests set themselves before sending mouse events.
 */
#include "window_fixture.h"

#include "ui/button.h"
#include "ui/input_codes.h"
#include "ui/list_box.h"
#include "ui/new_list_box.h"

#include <string>
#include <vector>

namespace {

class ListBoxTest : public WindowTest {
protected:
    // A box of `entries` dividers of 10 pixels in an area 40 high, at (100, 100).
    static CNewListBox* Dividers(int entries, ListBoxType type = LISTBOX_STANDARD, int height = 40)
    {
        // The caller owns the box. With the default height four dividers fill it exactly, since 4
        // * 10 = 40, so five is the smallest number that scrolls.
        auto* box = new CNewListBox(200, height, type, 0);
        box->MoveTo(100, 100);
        for (int i = 0; i < entries; ++i)
            box->AddEntry(new CNewListBoxDivider(200, 10, 0));
        box->ResetPos();
        return box;
    }

    static std::vector<std::string> Lines(const CNewListBox& box)
    {
        std::vector<std::string> lines;
        // The cast is unchecked, so this is for boxes holding text entries only, never for those
        // made by Dividers.
        for (CNewListBoxEntry* entry : box)
            lines.push_back(static_cast<CNewListBoxString*>(entry)->GetFullText());
        return lines;
    }

    static std::vector<std::string> Lines(const CListBox& box)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetLineCount(); ++i)
            lines.push_back(box.GetLine(i).text);
        return lines;
    }
};

TEST_F(ListBoxTest, AnEntryStartingAtTheBottomEdgeScrollsOneExactFitNever)
{
    // The tops lie at 0, 10, 20, 30 and 40, and the fifth is level with the bottom edge. One step
    // down brings it into view and is already the end, hence position 1.
    std::unique_ptr<CNewListBox> five(Dividers(5));
    EXPECT_TRUE(five->CanScrollDown());
    EXPECT_FALSE(five->CanScrollUp());
    five->ScrollDown();
    EXPECT_FALSE(five->CanScrollDown());
    EXPECT_TRUE(five->CanScrollUp());
    EXPECT_FLOAT_EQ(five->GetCurrentPos(), 1.0f);

    std::unique_ptr<CNewListBox> four(Dividers(4));
    EXPECT_FALSE(four->NeedsScrolling());
    // With nothing to scroll the call must change nothing, so the head stays the first visible
    // entry.
    four->ScrollDown();
    EXPECT_EQ(*four->GetFirstVisible(), *four->Head());
    // No scroll column is drawn: the arrows' place stays as it was.
    CVideo::pBackBuffer->Fill16Bit(0x1234);
    // The fill value acts as a marker: if the pixel 8 in from the arrow's corner still holds it,
    // no arrow was drawn there. The same probe on the scrolling box must find something else.
    four->Draw(0);
    const CQZBtn& up = *four->_pUpArrow;
    EXPECT_EQ(Back(up._nX + 8, up._nY + 8), 0x1234);
    CVideo::pBackBuffer->Fill16Bit(0x1234);
    five->Draw(0);
    EXPECT_NE(Back(five->_pUpArrow->_nX + 8, five->_pUpArrow->_nY + 8), 0x1234);
    // The track's columns below the thumb: black at 2, then light, in the standard look.
    std::unique_ptr<CNewListBox> tall(Dividers(30, LISTBOX_STANDARD, 200));
    tall->Draw(0);
    // The track's left edge is taken down to an even column, then 3 further left. The probed row
    // is 2 below the thumb, which rests at the top of the track as the box is unscrolled.
    const int trackX = (tall->_pTrack->_nX & ~1) - 3;
    const int below = tall->_pTrack->_nY + tall->_pThumb->GetHeight() + 2;
    EXPECT_EQ(Back(trackX + 2, below), Rgb(0, 0, 0));
    EXPECT_EQ(Back(trackX + 3, below), Rgb(255, 236, 176));
}

TEST_F(ListBoxTest, TextsWrapAtBlanksAndLineEnds)
{
    CFont* font = Regular();
    const int both = font->Length("one two");
    CNewListBox wide(both + 20, 200, LISTBOX_STANDARD, 0);
    wide.AddText("one two\r\nthree", 0);
    EXPECT_EQ(Lines(wide), (std::vector<std::string>{"one two", "three"}));
    // One pixel less than the measured words forces a break at the blank. The blank stays at the
    // end of the first line, and the carriage return and line feed together make one break, not
    // two.
    CNewListBox narrow(both - 1, 200, LISTBOX_STANDARD, 0);
    narrow.AddText("one two\r\nthree", 0);
    EXPECT_EQ(Lines(narrow), (std::vector<std::string>{"one ", "two", "three"}));

    // A line wider than its entry is shortened.
    CNewListBoxString line(font, "a rather long line of text", 40, 0, false, true);
    const std::string shown = line.GetShownText();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_STREQ(line.GetFullText(), "a rather long line of text");
}

TEST_F(ListBoxTest, LongWordsAndTextsStayInsideTheBuffers)
{
    // The huge width keeps pixel wrapping out of the way, so that the limit of 255 characters a
    // line does the cutting.
    CNewListBox box(100000, 200, LISTBOX_STANDARD, 0);
    const std::string word(700, 'w');
    box.AddText((word + " " + std::string(4096, 'x') + " end").c_str(), 0);
    size_t total = 0;
    for (const std::string& line : Lines(box)) {
        EXPECT_LE(line.size(), 255u);
        total += line.size();
    }
    // Cutting must not lose a character. The blanks between the words are counted too: 700 + 1 +
    // 4096 + 1 + 3 = 4801.
    EXPECT_EQ(total, 700u + 1 + 4096 + 1 + 3);
    box.AppendText(std::string(600, 'z').c_str(), 0);
    for (const std::string& line : Lines(box))
        EXPECT_LE(line.size(), 255u);
}

TEST_F(ListBoxTest, DraggingTheThumbPastTheTrackGivesTheEnds)
{
    std::unique_ptr<CNewListBox> box(Dividers(40, LISTBOX_STANDARD, 200));
    CQZBtn& thumb = *box->_pThumb;
    const int top = box->_pTrack->_nY;
    // The thumb's top can travel the track's height less its own. It must be above 0 here, or the
    // two ends would be the same place.
    const int run = box->_pTrack->_nHeight - thumb.GetHeight();
    ASSERT_GT(run, 0);
    // No real button is pressed, so the flag is set by hand for the drag and cleared before the
    // release.
    CInput::_isLeftButton = true;
    EXPECT_EQ(Send(*box, CQZEVT_MOUSELBDOWN, thumb._nX + 2, thumb._nY + 2), kHandled);
    ASSERT_TRUE(thumb.isDown());
    // The pointer is 50 above the track, yet the thumb stops at the top. The next move goes far
    // past the bottom and stops at top + run.
    EXPECT_EQ(Send(*box, CQZEVT_MOUSELBHELD, thumb._nX + 2, top - 50), kHandled);
    EXPECT_EQ(thumb._nY, top);
    EXPECT_FLOAT_EQ(box->GetCurrentPos(), 0.0f);
    EXPECT_EQ(Send(*box, CQZEVT_MOUSELBHELD, thumb._nX + 2, top + run + 300), kHandled);
    EXPECT_EQ(thumb._nY, top + run);
    EXPECT_FLOAT_EQ(box->GetCurrentPos(), 1.0f);
    EXPECT_FALSE(box->CanScrollDown());
    CInput::_isLeftButton = false;
    // The point (0, 0) lies outside the box, which starts at (100, 100). A drag in progress must
    // still take the release and end.
    EXPECT_EQ(Send(*box, CQZEVT_MOUSELBUP, 0, 0), kHandled);
    EXPECT_FALSE(box->_bDragging);
}

TEST_F(ListBoxTest, AThumbAsTallAsItsTrackDragsToTheTop)
{
    // Arrows and thumb 16 high in an area of 48 leave a track of 16: no run at all.
    std::unique_ptr<CNewListBox> box(Dividers(20, LISTBOX_STANDARD, 48));
    ASSERT_EQ(box->_pTrack->_nHeight, box->_pThumb->GetHeight());
    CInput::_isLeftButton = true;
    CQZBtn& thumb = *box->_pThumb;
    Send(*box, CQZEVT_MOUSELBDOWN, thumb._nX + 2, thumb._nY + 2);
    // With a run of 0 a fraction of the run has no value. The move is still taken, and the box has
    // to settle on position 0 with the thumb at the track's top.
    EXPECT_EQ(Send(*box, CQZEVT_MOUSELBHELD, thumb._nX + 2, thumb._nY + 40), kHandled);
    EXPECT_FLOAT_EQ(box->GetCurrentPos(), 0.0f);
    EXPECT_EQ(thumb._nY, box->_pTrack->_nY);
}

TEST_F(ListBoxTest, WheelArrowsClicksAndTheTrackPage)
{
    std::unique_ptr<CNewListBox> box(Dividers(40, LISTBOX_STANDARD, 100));
    // A value of -1 scrolls towards the end and 1 back towards the start. The pointer lies inside
    // the box, which the wheel needs.
    EXPECT_EQ(Send(*box, CQZEVT_MOUSEWHEEL, 150, 110, -1), kHandled);
    EXPECT_TRUE(box->CanScrollUp());
    EXPECT_EQ(Send(*box, CQZEVT_MOUSEWHEEL, 150, 110, 1), kHandled);
    EXPECT_FALSE(box->CanScrollUp());
    // Outside the box the wheel goes on to the entries, which do not take it.
    EXPECT_EQ(Send(*box, CQZEVT_MOUSEWHEEL, 50, 50, -1), kNotHandled);

    // A release on the track below the thumb pages down by about the area's height.
    CNewListBoxBar& track = *box->_pTrack;
    Send(*box, CQZEVT_MOUSELBUP, track._nX, track._nY + track._nHeight - 1);
    int before = 0;
    // Counts the entries scrolled out above the view. A page of 100 pixels over entries of 10
    // makes 10.
    for (auto it = box->Head(); it && it != box->GetFirstVisible(); ++it)
        ++before;
    EXPECT_EQ(before, 10);

    // A release on an entry selects it; on empty space the selection is cleared.
    std::unique_ptr<CNewListBox> short_(Dividers(2));
    // The two dividers cover rows 100 to 119, so 105 meets the first. Row 130 is inside the box
    // but below both, and there the release is not taken although it clears the selection.
    EXPECT_EQ(Send(*short_, CQZEVT_MOUSELBUP, 150, 105), kHandled);
    EXPECT_EQ(short_->_pSelected, *short_->Head());
    EXPECT_EQ(Send(*short_, CQZEVT_MOUSELBUP, 150, 130), kNotHandled);
    EXPECT_EQ(short_->_pSelected, nullptr);
}

TEST_F(ListBoxTest, TheOlderListWrapsWithItsPrefixAndCodesCostNoWidth)
{
    CFont* font = Regular();
    CListBox box(0, 0, 400, 5, "", font, font, nullptr, nullptr, false);
    box.AddText("one two", "%777", false);
    // Words are each followed by a blank, also the last one, and the prefix is put in front of the
    // line.
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"%777one two "}));

    CListBox breaks(0, 0, 400, 5, "", font, font, nullptr, nullptr, false);
    // A backslash followed by the letter n breaks a line just as a real line feed does. The
    // closing line feed opens one more line, which holds the prefix alone.
    breaks.AddText("one\\ntwo\n", "%777", false);
    EXPECT_EQ(Lines(breaks), (std::vector<std::string>{"%777one", "%777two", "%777"}));

    // "ab" exactly fits: the code inside it adds nothing.
    const int ab = font->Length("ab");
    CListBox tight(0, 0, ab, 5, "", font, font, nullptr, nullptr, false);
    // The code stays in the stored text but is not measured. The blank added at the end does not
    // push the line over the width either.
    tight.AddText("a%070b", "", false);
    EXPECT_EQ(Lines(tight), (std::vector<std::string>{"a%070b "}));
}

TEST_F(ListBoxTest, TheOlderListScrollsToANewLineOnlyWithArrows)
{
    CFont* font = Regular();
    const char* up = "gfx\\interface\\btn_pil_up.bmp";
    const char* down = "gfx\\interface\\btn_pil_down.bmp";
    CListBox box(0, 0, 400, 3, "title", font, font, down, up, false);
    for (const char* line : {"a", "b", "c"})
        box.AddString(line, 0, true, NOID, nullptr);
    // Three lines fill the box without scrolling. The fourth moves the first shown line to 1, so
    // b, c and d are in view.
    EXPECT_FALSE(box._bScrollShown);
    box.AddString("d", 0, true, NOID, nullptr);
    EXPECT_TRUE(box._bScrollShown);
    EXPECT_EQ(box._nFirstLine, 1);
    box.Draw(0);

    // Without arrows the flag is never set and the first lines stay in view.
    CListBox bare(0, 0, 400, 3, "", font, font, nullptr, nullptr, false);
    bare.AddText("one\ntwo\nthree\nfour\nfive", "", false);
    EXPECT_EQ(bare.GetLineCount(), 5);
    EXPECT_FALSE(bare._bScrollShown);
    EXPECT_EQ(bare._nFirstLine, 0);
    // Drawing has to manage without arrow sprites. All five lines are kept, but with no scrolling
    // the wheel is left for others.
    bare.Draw(0);
    CQZInputEvent wheel(CQZEVT_MOUSEWHEEL, 1, 0, CPoint(10, 20));
    EXPECT_EQ(bare.Update(&wheel), kNotHandled);
}

TEST_F(ListBoxTest, TheOlderListsBuffersHoldARunOfColourCodes)
{
    CFont* font = Regular();
    CListBox box(0, 0, 60, 3, "", font, font, nullptr, nullptr, false);
    std::string codes;
    // These 150 codes make 600 characters of no width, so the pixel limit alone would never break
    // the run.
    for (int i = 0; i < 150; ++i)
        codes += "%070";
    box.AddText((codes + "x " + std::string(400, 'y')).c_str(), "%777", false);
    ASSERT_GT(box.GetLineCount(), 2);
    size_t kept = 0;
    for (const std::string& line : Lines(box)) {
        EXPECT_LE(line.size(), 255u);
        kept += line.size();
    }
    // The codes, the x and the 400 letters make 600 + 401 = 1001 characters. The prefixes and
    // added blanks may raise the total, so this is a lower bound.
    EXPECT_GE(kept, codes.size() + 401);
}

} // namespace
