/*
 * Tests the message log from storing a line to clicking on it. LogText puts a record into the
 * history list, gives it an entry in the list box and writes it to the history file; RemoveTop
 * takes the oldest one out of both lists but not out of the file. An entry has a usable screen
 * position only after a tick has gone through Update, so the cases call Tick before they aim a
 * click with Inside. Other cases build entries directly to check how text is wrapped into lines.
 */
#include "screen_fixture.h"

#include "engine/log.h"
#include "events/generic_event.h"
#include "events/input_event.h"
#include "mapscreen/game_map.h"
#include "mapscreen/map_base.h"
#include "mapscreen/map_shared.h"
#include "mapscreen/message_log.h"
#include "mapscreen/message_prop.h"
#include "mapscreen/player.h"
#include "script/lexer.h"
#include "ui/button.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class MessageLogTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The history file stays open where it was first written: an earlier case of this
        // process wrote it in a folder of its own.
        CloseLogs();
        gpLogHistory = new CMessageHistoryList;
    }
    void TearDown() override
    {
        CloseLogs();
        ScreenTest::TearDown();
    }

    // A province or state of -1 means that the line has no such target; with both left at -1 it
    // leads nowhere, like a chat line.
    static CHistoryLog* Record(const std::string& text, int province = -1, int state = -1)
    {
        auto* record = new CHistoryLog(text.c_str());
        record->_nProvince = province;
        record->_nState = CQZPlayerState(state);
        return record;
    }

    static CQZReturnType Send(CQZEvtType type, CPoint at, int value = 0)
    {
        CQZInputEvent event(type, value, 0, at);
        return gpLogHistory->Update(&event);
    }

    // Places the visible entries, as every tick does.
    static void Tick()
    {
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        gpLogHistory->Update(&tick);
    }

    // The index must be below the number of entries: the loop stops at the end of the list, but
    // the position it stops at is dereferenced either way.
    static CGameLogEntry* Entry(int index)
    {
        auto it = gpLogHistory->_pListBox->Head();
        for (int i = 0; i < index && it; ++i)
            ++it;
        return static_cast<CGameLogEntry*>(*it);
    }

    // Uses the position the entry has at the time of the call, so a tick must come first, and a
    // result kept from before a scroll or fold may no longer fit.
    static CPoint Inside(CGameLogEntry* entry) { return CPoint(entry->_nX + 30, entry->_nY + 2); }

    static std::vector<std::string> Lines(CWrappedEntry& entry)
    {
        std::vector<std::string> lines;
        for (char* line : entry)
            lines.emplace_back(line);
        return lines;
    }
};

TEST_F(MessageLogTest, TheOldestLineGoesWhileTheHistoryFileKeepsEveryLine)
{
    for (int i = 0; i < 101; ++i)
        gpLogHistory->LogText(Record("line " + std::to_string(i)), -1);
    // Logging does not trim: the 101 lines stay in both lists until RemoveTop is called.
    EXPECT_EQ(gpLogHistory->GetSize(), 101);
    EXPECT_EQ(gpLogHistory->_pListBox->GetSize(), 101);
    gpLogHistory->RemoveTop();
    EXPECT_EQ(gpLogHistory->GetSize(), 100);
    EXPECT_EQ(gpLogHistory->_pListBox->GetSize(), 100);
    EXPECT_EQ((*gpLogHistory->Head())->_szText, "line 1");
    // The entry shown first must point to the record that is now the oldest; if the lists lost
    // different lines, the entry would be left with a removed record.
    EXPECT_EQ(Entry(0)->_pRecord, *gpLogHistory->Head());
    std::ifstream file("history.txt");
    int lines = 0;
    // Counts only lines that contain "line ", so anything else in the file does not disturb the
    // total. The file is read before the logs are closed, so the lines must already have been
    // written through.
    for (std::string line; std::getline(file, line);)
        lines += line.find("line ") != std::string::npos;
    EXPECT_EQ(lines, 101);
    // Drawing after the trim still finds its first line.
    Tick();
    gpLogHistory->Draw(0);
    while (!gpLogHistory->IsEmpty())
        gpLogHistory->RemoveTop();
    // One call more than there are lines: on an empty list it must do nothing, and so must the
    // tick after it.
    gpLogHistory->RemoveTop();
    Tick();
}

TEST_F(MessageLogTest, LineBreaksAndLongWordsWrapWithinTheBuffers)
{
    CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp");
    CGameLogEntry crlf(font, "first\r\nsecond", nullptr, 740, 0);
    // Carriage return and line feed each end a line here, which leaves an empty one between the
    // two words. The height counts three lines, each one pixel taller than the font's cell.
    EXPECT_EQ(Lines(crlf), (std::vector<std::string>{"first", "", "second"}));
    EXPECT_EQ(crlf.GetHeight(), 3 * (font->GetCellHeight() + 1));

    CGameLogEntry empty(font, "", nullptr, 740, 0);
    // An empty text gives no line at all, rather than one blank line.
    EXPECT_EQ(empty.GetHeight(), 0);

    // A chat line from another machine with one 300-character word.
    const std::string word(300, 'w');
    CGameLogEntry chat(font, ("say " + word + " end").c_str(), nullptr, 740, 0);
    std::string joined;
    for (const std::string& line : Lines(chat)) {
        // No piece may be longer than 255 characters, so the long word has to be split.
        EXPECT_LE(line.size(), 255u);
        joined += line;
    }
    // Neither "say" nor "end" contains a "w", so a count of 300 means that splitting the word lost
    // no letter and doubled none.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), 'w'), 300);
    EXPECT_NE(joined.find("end"), std::string::npos);

    // A narrow entry breaks before the word that does not fit and indents the next line.
    CGameLogEntry narrow(font, "alpha beta gamma delta", nullptr, 20 + font->Length("alpha beta "),
                         0);
    // Stops the test here if nothing was wrapped, since the next check reads the second line.
    ASSERT_GE(Lines(narrow).size(), 2u);
    EXPECT_EQ(Lines(narrow)[1].rfind("    ", 0), 0u);
}

TEST_F(MessageLogTest, AWordWiderThanTheEntryTakesALineOfItsOwn)
{
    CFont* font = gpFontDB->GetFont("gfx\\fonts\\proforma12.bmp");
    ASSERT_GT(font->Length("    "), 0);
    // Down to no room at all, where not even the indent fits.
    for (const int width : {28, 24, 21, 20, 0}) {
        // The widths run from little room to none, and the result must stay the same: one word to
        // a line, and an indent on each line but the first. Wrapping must also come to an end when
        // no word ever fits.
        CGameLogEntry entry(font, "a few words\nend", nullptr, width, 0);
        // A line feed right after a break ends nothing more.
        EXPECT_EQ(Lines(entry),
                  (std::vector<std::string>{"a ", "    few ", "    words", "    end"}))
            << width;
    }
    const std::string word(300, 'w');
    CMessageHandEntry settings(font, word.c_str(), nullptr, 20, 0);
    ASSERT_EQ(Lines(settings).size(), 2u);
    // The word of 300 letters is cut at 255, and the remaining 45 follow on an indented line.
    EXPECT_EQ(Lines(settings)[0], std::string(255, 'w'));
    EXPECT_EQ(Lines(settings)[1], "    " + std::string(45, 'w'));
}

TEST_F(MessageLogTest, ADoubleClickGoesToTheLinesProvinceOrWindowAndAChatLineIsOnlyTaken)
{
    CLexer::InitTokens();
    CQZPlayer player;
    // The expected focus is the middle of this box: (4000 + 6000) / 2 = 5000 across and (2000 +
    // 4000) / 2 = 3000 down.
    CGameMap::_Boxes[12] = {4000, 2000, 6000, 4000};
    // Cleared first, so that the check below can tell that the double click set it.
    CGameMap::InvalidMap = false;
    // The second argument of LogText is the message type, which the right click needs later; -1
    // marks a line without one.
    gpLogHistory->LogText(Record("goto", 12), 5);
    gpLogHistory->LogText(Record("detail", -1, 7), 9);
    gpLogHistory->LogText(Record("chat"), -1);
    Tick();
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOUBLECLICK, Inside(Entry(0))), kHandled);
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOUBLECLICK, Inside(Entry(1))), kHandled);
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOUBLECLICK, Inside(Entry(2))), kHandled);
    // Checked after the three double clicks, so the values also show that the chat line, though it
    // took its click, moved neither the map nor the player window.
    EXPECT_EQ(CGameMapBase::nFocusX, 5000);
    EXPECT_EQ(CGameMapBase::nFocusY, 3000);
    EXPECT_TRUE(CGameMap::InvalidMap);
    EXPECT_EQ(player._nState, 7);

    // A right click opens the property window of the line's type, none for a chat line.
    EXPECT_EQ(Send(CQZEVT_MOUSERBUP, Inside(Entry(2))), kHandled);
    EXPECT_TRUE(CMessageProp::Live().empty());
    EXPECT_EQ(Send(CQZEVT_MOUSERBUP, Inside(Entry(0))), kHandled);
    ASSERT_EQ(CMessageProp::Live().size(), 1u);
    EXPECT_EQ(CMessageProp::Live()[0]->_pRecord->type, 5);
    // The boxes are static and outlive the test, so the entry is put back to zero for the cases
    // that follow.
    CGameMap::_Boxes[12] = {};
}

TEST_F(MessageLogTest, FoldedTheLogLetsClicksThroughAndItsToggleStillAnswers)
{
    gpLogHistory->LogText(Record("goto", 12), 5);
    Tick();
    const CPoint line = Inside(Entry(0));
    // A copy that may be modified goes to IsOver, while the click point stays constant for the
    // events below.
    CPoint strip = line;
    EXPECT_TRUE(gpLogHistory->IsOver(strip));

    EXPECT_EQ(Send(CQZEVT_KEYUP, CPoint(), '<'), kHandled);
    EXPECT_FALSE(gpLogHistory->_bOpen);
    EXPECT_FALSE(gpLogHistory->IsOver(strip));
    // Not handled means that the click can go on to what lies under the folded log. The notes and
    // windows checked next prove that it had no effect here either.
    EXPECT_EQ(Send(CQZEVT_MOUSELBDOUBLECLICK, line), kNotHandled);
    EXPECT_EQ(Send(CQZEVT_MOUSERBUP, line), kNotHandled);
    EXPECT_TRUE(TraceNotes().empty());
    EXPECT_TRUE(CMessageProp::Live().empty());

    // Logged while folded, shown once unfolded.
    gpLogHistory->LogText(Record("later"), -1);
    EXPECT_EQ(Send(CQZEVT_KEYUP, CPoint(), '<'), kHandled);
    EXPECT_TRUE(gpLogHistory->_bOpen);
    // The entry added while folded gets its place from this tick; only then can Inside aim at it.
    Tick();
    EXPECT_EQ(gpLogHistory->_pListBox->GetSize(), 2);
    EXPECT_EQ(Send(CQZEVT_MOUSELBUP, Inside(Entry(1))), kHandled);
}

} // namespace
