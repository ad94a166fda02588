// The credits sheet on the manual clock: it waits seven seconds, scrolls at ten points a second
// and stops at the end of its text; the overlay panel only beeps.

#include "platform/host/clock.h"
#include "platform/host/run_loop.h"
#include "platform/host/text_sheet.h"
#include "platform/shell/scrolly_about_box.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << SDL_GetError();
        host::clock::useManual();
    }
    void TearDown() override { host::clock::useReal(); }

    static void RunFor(double ms)
    {
        for (double t = 0; t < ms; t += 100) {
            host::clock::advanceMs(100);
            host::RunLoop::main().fireDueTimers();
        }
    }
};

} // namespace

TEST_F(CreditsTest, TheHtmlIsReadAsLines)
{
    EXPECT_EQ(host::LinesOfHtml("<html><h1>Title</h1><p>One &amp; two<br>three</p>\n<p>  four "
                                "  five </p></html>"),
              (std::vector<std::string>{"Title", "One & two", "three", "four five"}));
}

TEST_F(CreditsTest, ALongTextWaitsThenScrollsAndAShortOneNeverDoes)
{
    ScrollyAboutBox box;
    box.awakeFromNib();
    ASSERT_NE(box.sheet(), nullptr);
    EXPECT_FALSE(box.sheet()->textHeight() == 0) << "the shipped credits";
    box.sheet()->setLines(std::vector<std::string>(100, "a line"));
    box.go(nullptr);
    RunFor(6900);
    EXPECT_EQ(box.sheet()->scrolled(), 0);
    RunFor(10200);
    EXPECT_NEAR(box.sheet()->scrolled(), 100, 2);
    EXPECT_TRUE(box.timerRunning());
    // Up to the end of the text, then the timer stops.
    RunFor(1000000);
    EXPECT_EQ(box.sheet()->scrolled(),
              100 * host::TextSheet::kLineHeight - ScrollyAboutBox::kViewHeight);
    EXPECT_FALSE(box.timerRunning());
    box.done();

    ScrollyAboutBox shortBox;
    shortBox.awakeFromNib();
    shortBox.sheet()->setLines({"one", "two"});
    shortBox.go(nullptr);
    RunFor(8000);
    EXPECT_EQ(shortBox.sheet()->scrolled(), 0);
    EXPECT_FALSE(shortBox.timerRunning());

    // Closed during the wait: no step ever runs.
    ScrollyAboutBox closed;
    closed.go(nullptr);
    RunFor(3000);
    closed.done();
    EXPECT_FALSE(closed.timerRunning());
    EXPECT_FALSE(closed.sheet()->isShown());
}

TEST_F(CreditsTest, TheOverlayPanelIsBorderlessAndAClickOnlyBeeps)
{
    host::OverlayPanel panel(10, 10, 200, 100);
    EXPECT_TRUE(panel.isBorderless());
    panel.performClick();
    EXPECT_EQ(panel.beeps(), 1);
}
