// The book through the local player: built at the start, opened by the Statistics button,
// turned by its arrows, keys and chapter buttons, appended at each year's end.

#include "report_fixture.h"

#include "events/timer_event.h"
#include "report/report_page.h"
#include "ui/button.h"
#include "ui/input.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStatisticsButton = 19;

// Helpers on top of the shared report fixture. They drive the book through the player's own input
// and event path, so the tests also cover how the player passes buttons, keys and ticks on to it.
class ReportBookTest : public ReportTest {
protected:
    void Open()
    {
        player->HandleButtonPressed(kStatisticsButton);
        // The buttons' states follow the page at the book's next event.
        Send(CQZEVT_TIMER_TICK_LOOP);
    }
    // From the page shown, n presses of the right arrow key.
    void Forward(int n)
    {
        // The presses are sent back to back and a single tick follows, so the arrow buttons are
        // brought up to date once, for the page finally reached. A press on the last page has no
        // effect.
        for (int i = 0; i < n; ++i)
            Key(kEYRKeyRight);
        Send(CQZEVT_TIMER_TICK_LOOP);
    }
    void Year()
    {
        // The two events do different work. The report event adds one value in either kind of
        // game; the year event adds a further one outside the tutorial. One call therefore takes a
        // new graph from 1 value to 2 in the tutorial and to 3 elsewhere.
        CQZTimerEvent year(CQZEVT_TIMER_YEAR, ALLID, CDate());
        Send(year);
        Send(CQZEVT_YEAR_REPORT);
    }
    // Only for page numbers that hold a graph: on another kind of page the cast gives null, which
    // is dereferenced at once.
    CQZGraph& Graph(int page) { return *dynamic_cast<CQZGraph*>(Book().GetPage(page)); }
};

TEST_F(ReportBookTest, TheGameStartBuildsTheBookOnceWithItsFirstYear)
{
    EXPECT_EQ(StartedPlayer(20).GetPage(0) != nullptr, true);
    // The counts add up to 27. Page numbers run on across the chapters, so these counts also fix
    // each chapter's first page: 0, 9, 17, 22 and 26.
    const int counts[kEYRChapters] = {9, 8, 5, 4, 1};
    for (int c = 0; c < kEYRChapters; ++c)
        EXPECT_EQ(Book().GetChapter(c).GetPageCount(), counts[c]) << c;
    for (int id = 0; id < kEYRPages; ++id)
        EXPECT_EQ(Book().GetPage(id)->GetPageID(), id);
    // One past the last page is answered with null, so a caller may probe without checking the
    // range first.
    EXPECT_EQ(Book().GetPage(kEYRPages), nullptr);
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetCount(), 1);
    // A second start (a loaded game's) neither rebuilds nor appends.
    Send(CQZEVT_GAME_STARTED);
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetCount(), 1);
}

TEST_F(ReportBookTest, ThePageBeforeTheBookIsBuiltIsNone)
{
    // MakePlayer creates the player without the start event, and it is that event which builds the
    // book. Until then even valid page numbers, first and last, give null.
    MakePlayer(20);
    EXPECT_FALSE(Book().IsInitialised());
    EXPECT_EQ(Book().GetPage(0), nullptr);
    EXPECT_EQ(Book().GetPage(26), nullptr);
}

TEST_F(ReportBookTest, OpensOnTheRankingAndReopensWhereItWasClosed)
{
    StartedPlayer(20);
    EXPECT_FALSE(CQZEndOfYearReport::_isShown);
    Open();
    EXPECT_TRUE(CQZEndOfYearReport::_isShown);
    EXPECT_EQ(Book().GetCurrentChapter(), 0);
    EXPECT_EQ(ShownPage(), 0);
    EXPECT_STREQ(Book().GetCurrentPage()->GetTitle(), TextStrings.GetString("EYR_RANKING"));
    // Three turns from page 0 lead to page 3. The right arrow sent after closing must not count,
    // so reopening shows 3 and not 4.
    Forward(3);
    EXPECT_EQ(ShownPage(), 3);
    Key(kEYRKeyEscape);
    EXPECT_FALSE(CQZEndOfYearReport::_isShown);
    // Keys reach the book only while it is open.
    Key(kEYRKeyRight);
    Open();
    EXPECT_EQ(ShownPage(), 3);
}

TEST_F(ReportBookTest, TheArrowsAreEnabledWhereThereIsAPageToTurnTo)
{
    StartedPlayer(20);
    Open();
    for (int page = 0; page < kEYRPages; ++page) {
        ASSERT_EQ(ShownPage(), page);
        EXPECT_EQ(Book()._pPageBack->_bDisabled, page == 0) << page;
        EXPECT_EQ(Book()._pPageForward->_bDisabled, page == kEYRPages - 1) << page;
        // On the last pass this presses the arrow on page 26, where there is nowhere to go. The
        // check after the loop proves that the book neither wraps round nor runs past its end.
        Forward(1);
    }
    EXPECT_EQ(ShownPage(), kEYRPages - 1);
}

TEST_F(ReportBookTest, TurningAcrossAChapterEndGoesToTheNeighbouringPage)
{
    StartedPlayer(20);
    Open();
    // Page 16 is the last of the second chapter (9 + 8 pages, counted from 0), so the next turn
    // has to change the chapter as well as the page, and the turn back has to undo both.
    Forward(16);
    EXPECT_EQ(ShownPage(), 16);
    Forward(1);
    EXPECT_EQ(ShownPage(), 17);
    EXPECT_EQ(Book().GetCurrentChapter(), EYR_CHAPTER_TECHNOLOGY);
    Key(kEYRKeyLeft);
    EXPECT_EQ(ShownPage(), 16);
    EXPECT_EQ(Book().GetCurrentChapter(), EYR_CHAPTER_ECONOMY);
}

TEST_F(ReportBookTest, AChapterButtonEntersItsFirstPage)
{
    StartedPlayer(20);
    Open();
    Forward(12);
    ASSERT_EQ(ShownPage(), 12);
    const int firstPages[kEYRChapters] = {0, 9, 17, 22, 26};
    // The first button belongs to the chapter already shown, whose page 12 is open. Pressing it
    // must go back to page 9 and not count as a change to the same place. The others jump forwards
    // and backwards.
    for (int c : {1, 3, 0, 4, 2, 1}) {
        CQZGenericButton* button = Book()._pChapterButtons[c];
        const CPoint at = button->GetPosition();
        Click(at.x + button->GetWidth() / 2, at.y + button->GetHeight() / 2);
        EXPECT_EQ(Book().GetCurrentChapter(), c);
        EXPECT_EQ(ShownPage(), firstPages[c]) << c;
        EXPECT_TRUE(CQZEndOfYearReport::_isShown);
    }
}

TEST_F(ReportBookTest, TheArrowsRolloverNamesThePageTheyTurnTo)
{
    StartedPlayer(20);
    Open();
    // Asks for the rollover at the middle of a button, which is how the mouse would find it, so
    // the button's position and size are tested along with the text.
    auto over = [&](CQZBtn* button) {
        const CPoint at = button->GetPosition();
        return Book().GetInstantRollover(at.x + button->GetWidth() / 2,
                                         at.y + button->GetHeight() / 2);
    };
    EXPECT_EQ(over(Book()._pPageBack), nullptr);
    EXPECT_STREQ(over(Book()._pPageForward), TextStrings.GetString("EYRPRESTIGE"));
    // Page 8 ends the first chapter, so the forward text comes from the next one. The later 18
    // turns lead from 8 to 26, the last page, where there is no forward text.
    Forward(8);
    EXPECT_STREQ(over(Book()._pPageForward), TextStrings.GetString("EYR_PROVINCE"));
    EXPECT_STREQ(over(Book()._pPageBack), TextStrings.GetString("EYR_NPOP"));
    Forward(18);
    EXPECT_EQ(ShownPage(), 26);
    EXPECT_EQ(over(Book()._pPageForward), nullptr);
    EXPECT_STREQ(over(Book()._pPageBack), TextStrings.GetString("EYRCOMNAVIES"));
}

TEST_F(ReportBookTest, ThePlayersHelpShowsTheBooksRolloverWhileItIsOpen)
{
    StartedPlayer(20);
    Open();
    Forward(8);
    CQZBtn* forward = Book()._pPageForward;
    // The mouse position is a static that SetHelpText reads, so it is set directly here and
    // cleared at the end to keep it from affecting other tests.
    CInput::_ClippedPos =
        CPoint(forward->GetPosition().x + forward->GetWidth() / 2, forward->GetPosition().y + 4);
    player->SetHelpText();
    EXPECT_EQ(player->_szInstantHelp, TextStrings.GetString("EYR_PROVINCE"));
    Key(kEYRKeyEscape);
    player->SetHelpText();
    EXPECT_NE(player->_szInstantHelp, TextStrings.GetString("EYR_PROVINCE"));
    CInput::_ClippedPos = CPoint();
}

TEST_F(ReportBookTest, AYearAddsOneValueInTheTutorialAndTwoOutside)
{
    for (const bool tutorial : {true, false}) {
        info._bTutorial = tutorial;
        // The second country has to exist before the game start, because the graphs get their
        // lines when the book is built. That gives the two lines asserted below.
        MakeCountry(30);
        StartedPlayer(20);
        for (int page = EYR_LANDTECH; page <= EYR_INDUSTRYTECH; ++page)
            ASSERT_EQ(Graph(page).GetLineCount(), 2) << page;
        Year();
        for (int page = EYR_LANDTECH; page <= EYR_INDUSTRYTECH; ++page)
            for (int l = 0; l < 2; ++l)
                EXPECT_EQ(Graph(page).GetLine(l)->GetCount(), tutorial ? 2 : 3)
                    << "tutorial " << tutorial << " page " << page << " line " << l;
        // Shown or not, the year's end appends.
        Open();
        Send(CQZEVT_YEAR_REPORT);
        EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetCount(), tutorial ? 3 : 4);
        // Both passes run in one test, so the world is taken down by hand between them. gpPlayer
        // is cleared because it would otherwise point at the destroyed player.
        player.reset();
        gpPlayer = nullptr;
        countries.clear();
        info.Close();
    }
}

TEST_F(ReportBookTest, HistoryLinesCountOnlyWhileAGameRunsWithABuiltBook)
{
    auto rows = [&] {
        return dynamic_cast<CQZTextPage*>(Book().GetPage(EYR_HISTORY))->GetList()->GetSize();
    };
    // The call is static and must do nothing while there is no player, no built book or no running
    // game. An empty text is dropped even in a game, which leaves one row from five calls.
    CQZEndOfYearReport::AddHistory("before any player");
    MakePlayer(20);
    CQZEndOfYearReport::AddHistory("before the start");
    Send(CQZEVT_GAME_STARTED);
    EXPECT_EQ(rows(), 0);
    // Not yet in a game.
    CQZEndOfYearReport::AddHistory("outside a game");
    EXPECT_EQ(rows(), 0);
    CQZGame::_inGame = true;
    CQZEndOfYearReport::AddHistory("in the game");
    CQZEndOfYearReport::AddHistory("");
    EXPECT_EQ(rows(), 1);
    // The message log's lines reach the page.
    gpLogHistory->LogText(new CHistoryLog("logged"), -1);
    EXPECT_EQ(rows(), 2);
    CQZGame::_inGame = false;
}

TEST_F(ReportBookTest, ATagChangeKeepsTheLineUnderTheNewTag)
{
    MakeCountry(30);
    StartedPlayer(20);
    const std::string oldTag = CCountryDB::IDToTag(30);
    const std::string newTag = CCountryDB::IDToTag(31);
    CQZLine* line = Graph(EYR_NAVALTECH).FindLine(oldTag.c_str());
    ASSERT_NE(line, nullptr);
    // The new number comes first and the old one second. The line object itself is kept and
    // renamed, so its collected values and pointers to it stay valid.
    CQZEndOfYearReport::ChangeGraphs(31, 30);
    EXPECT_EQ(Graph(EYR_NAVALTECH).FindLine(oldTag.c_str()), nullptr);
    EXPECT_EQ(Graph(EYR_NAVALTECH).FindLine(newTag.c_str()), line);
    EXPECT_EQ(line->GetCount(), 1);
    EXPECT_EQ(line->_nCountry, 31);
    // A number without a line changes nothing.
    CQZEndOfYearReport::ChangeGraphs(40, 50);
    EXPECT_EQ(Graph(EYR_NAVALTECH).GetLineCount(), 2);
}

TEST_F(ReportBookTest, WhileOpenTheBookTakesTheMouseAndKeysButNotTheRightButton)
{
    StartedPlayer(20);
    Open();
    EXPECT_EQ(Mouse(CQZEVT_MOUSEMOVE, 500, 300), kHandled);
    EXPECT_EQ(Mouse(CQZEVT_MOUSELBDOWN, 500, 300), kHandled);
    EXPECT_EQ(Key('x'), kHandled);
    // The right button goes on to the player, which builds the page's menu.
    CQZInputEvent right(CQZEVT_MOUSERBUP, 0, 0, CPoint(5, 5));
    // The qualified call runs the book's handler alone. Sending the event to the player would also
    // run the player's own handling and hide whether the book had refused it.
    EXPECT_EQ(player->CQZEndOfYearReport::Update(&right), kNotHandled);
    // A double click leaves the player marked to ignore the button release that follows it.
    Mouse(CQZEVT_MOUSELBDOUBLECLICK, 500, 300);
    EXPECT_TRUE(player->_bSwallowNextRelease);
}

} // namespace
