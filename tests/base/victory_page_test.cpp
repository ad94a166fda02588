// The base edition's victory page: the typed number kept above the minimum and at most the
// maximum, the number box following the choice, and how the page is left.
#include "events/generic_event.h"
#include "frontend/victory_page.h"
#include "ui/button.h"
#include "ui/edit_box.h"
#include "ui/font.h"
#include "ui/radio_button.h"
#include "ui/sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

// A button that answers and fires as the test says, wherever the event is.
class FakeButton : public CQZBtn {
public:
    CQZReturnType Update(CQZEvent*) override
    {
        // The press flag is overwritten from fire on each call, so a test sets fire rather than
        // _bPressed, whose value would be lost at the next Update.
        _bPressed = fire;
        return answer;
    }
    CQZReturnType answer = 0;
    bool fire = false;
};

class VictoryPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        buttons_ = {new FakeButton, new FakeButton};
        box_ = new CEditBox(0, 0, 100, 10, &SmallFont, nullptr, "");
    }
    void TearDown() override
    {
        // The page goes first: its end moves the button pair, as the last test shows, so both
        // buttons must still exist then.
        page_.reset();
        delete box_;
        delete buttons_.first;
        delete buttons_.second;
        delete close_;
    }
    // A new page with new choices and state sprite, which it owns.
    CFEVictory& Page(int minimum, int maximum, bool readOnly = false)
    {
        // The old page is ended before the new one is built. A plain assignment would end it
        // afterwards and park the pair the new page already uses.
        page_.reset();
        choices_ = new CNewRadioButton;
        state_ = new CSprite;
        // Two frames, as the tests expect frame 0 or 1 depending on the choice.
        state_->_nTotalFrames = 2;
        page_ = std::make_unique<CFEVictory>(choices_, box_, &value_, minimum, maximum, readOnly,
                                             &SmallFont, state_, buttons_, close_);
        return *page_;
    }
    FakeButton& Accept() { return static_cast<FakeButton&>(*buttons_.first); }
    FakeButton& Back() { return static_cast<FakeButton&>(*buttons_.second); }

    CQZGenericEvent event_{CQZEVT_TIMER_TICK_LOOP, NOID};
    std::pair<CQZBtn*, CQZBtn*> buttons_;
    CEditBox* box_ = nullptr;
    CSprite* state_ = nullptr;
    CNewRadioButton* choices_ = nullptr;
    FakeButton* close_ = nullptr;
    // A number that no test expects the page to write, so an untouched value can be told from a
    // written one.
    int value_ = -7;
    std::unique_ptr<CFEVictory> page_;
};

TEST_F(VictoryPage, TheTypedNumberIsKeptAboveTheMinimumAndAtMostTheMaximum)
{
    struct Case {
        int minimum;
        int maximum;
        const char* typed;
        int kept;
    };
    // With a minimum of 0 the lowest number kept is 1, since the minimum itself is excluded. In
    // the last three rows the range is empty; the results fit raising first, 7 to 11, and then
    // cutting to 5, so the maximum has the last word. Text that is no number ends like a number
    // that is too low.
    const Case cases[] = {
        {0, 100, "0", 1},
        {0, 100, "250", 100},
        {0, 100, "abc", 1},
        {0, 100, "", 1},
        {0, 100, "42", 42},
        {0, 100, "99999999999999999999", 100}, // beyond a long: no overflow
        {0, 100, "-99999999999999999999", 1},
        {10, 5, "7", 5},
        {10, 5, "100", 5},
        {10, 5, "x", 5},
    };
    for (const Case& t : cases) {
        CFEVictory& page = Page(t.minimum, t.maximum);
        box_->StoreString(t.typed);
        page.UpdateStandard();
        EXPECT_EQ(value_, t.kept) << t.typed;
        EXPECT_EQ(std::atoi(box_->GetString()), t.kept) << t.typed;
    }
}

TEST_F(VictoryPage, TheNumberBoxFollowsTheChoice)
{
    CFEVictory& page = Page(0, 100);
    box_->StoreString("30");
    choices_->_nSelected = 2;
    EXPECT_EQ(page.Update(&event_), 0);
    EXPECT_FALSE(box_->_bFocused);
    EXPECT_FALSE(box_->_bCursorShown);
    EXPECT_EQ(state_->_nCurrentFrame, 1);
    // Every event that reaches the end writes the kept value.
    EXPECT_EQ(value_, 30);
    choices_->_nSelected = 0;
    EXPECT_EQ(page.Update(&event_), 0);
    EXPECT_TRUE(box_->_bFocused);
    EXPECT_TRUE(box_->_bCursorShown);
    EXPECT_EQ(state_->_nCurrentFrame, 0);
}

TEST_F(VictoryPage, AcceptWritesTheValueAndBackLeavesWithoutAccepting)
{
    {
        CFEVictory& page = Page(0, 100);
        // Over the maximum on purpose: the 100 expected below shows that accepting goes through
        // the same limits as typing.
        box_->StoreString("250");
        Accept().answer = 3;
        Accept().fire = true;
        EXPECT_EQ(page.Update(&event_), 1);
        EXPECT_TRUE(page._bAccepted);
        EXPECT_EQ(value_, 100);
    }
    // The box and the buttons outlive the first page, so Accept is silenced and value_ put back.
    // The -7 at the end then proves that Back did not write the 50.
    Accept().answer = 0;
    Accept().fire = false;
    value_ = -7;
    CFEVictory& page = Page(0, 100);
    box_->StoreString("50");
    Back().answer = 3;
    Back().fire = true;
    EXPECT_EQ(page.Update(&event_), 1);
    EXPECT_FALSE(page._bAccepted);
    EXPECT_EQ(value_, -7);
}

TEST_F(VictoryPage, ReadOnlyKeepsTheBoxOffAndLeavesOnlyByClose)
{
    // Made before Page(), which hands the pointer to the constructor; in the other tests it stays
    // null.
    close_ = new FakeButton;
    CFEVictory& page = Page(0, 100, true);
    Accept().answer = 3;
    Accept().fire = true;
    EXPECT_EQ(page.Update(&event_), 0);
    EXPECT_FALSE(box_->_bFocused);
    close_->answer = 3;
    // fire stays false here, so the page is left on the answer and this state, not on _bPressed.
    close_->_nState = 1;
    EXPECT_EQ(page.Update(&event_), 1);
    EXPECT_FALSE(page._bAccepted);
}

TEST_F(VictoryPage, LeavingParksTheButtonPair)
{
    Page(0, 100);
    // Set after the page is built, so the -1 below comes from the page's end.
    buttons_.first->_nHotKey = 13;
    page_.reset();
    EXPECT_EQ(buttons_.first->GetPosition().x, -1000);
    EXPECT_EQ(buttons_.second->GetPosition().y, -1000);
    EXPECT_EQ(buttons_.first->_nHotKey, -1);
}

} // namespace
