// The report's graphs, text pages and technology counts, and the "eyr" block of saved games.

#include "report_fixture.h"

#include "engine/identity.h"
#include "engine/log.h"
#include "engine/object_id.h"
#include "report/technology_graphs.h"
#include "script/cl_list.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "ui/image.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Carries a fatal error's message out of the parser as an exception, so that a test can compare
// it.
struct Fatal {
    std::string message;
};
// Must not return to its caller; throwing meets that and unwinds to the catch in ReadError.
[[noreturn]] void ThrowFatal(const char* message)
{
    throw Fatal{message};
}
// Installs ThrowFatal for its own lifetime and then puts the earlier handler back. Copying is
// deleted because a copy would restore the handler a second time.
class CatchFatal {
public:
    CatchFatal() : previous_(SetFatalHandler(ThrowFatal)) {}
    ~CatchFatal() { SetFatalHandler(previous_); }
    CatchFatal(const CatchFatal&) = delete;
    CatchFatal& operator=(const CatchFatal&) = delete;

private:
    FatalHandler previous_;
};

// Adds access to the book's pages and a round trip of the saved block. WriteEYR and ReadEYR are
// static and take no player, so the tests start one before calling them.
class ReportGraphTest : public ReportTest {
protected:
    // The page must be one of the graph pages, since the result of the cast is dereferenced
    // directly.
    CQZGraph& Graph(int page) { return *dynamic_cast<CQZGraph*>(Book().GetPage(page)); }
    CQZTextPage& History() { return *dynamic_cast<CQZTextPage*>(Book().GetPage(EYR_HISTORY)); }
    std::vector<std::string> HistoryRows()
    {
        std::vector<std::string> rows;
        for (CNewListBoxEntry* entry : *History().GetList())
            rows.emplace_back(static_cast<CNewListBoxString*>(entry)->GetFullText());
        return rows;
    }

    // The book's block as the saved-game writer writes it.
    static std::string WriteEYR()
    {
        std::string text;
        {
            // The lexer gets text as its target. Commit follows the last write, and the inner
            // scope ends the parser before text is returned.
            CQZParser parser;
            parser.lexer = new CLexer("eyr", text);
            CLSymbol block(KW_eyr, CQZParser::GetEYR());
            block.Write(parser, 0);
            parser.lexer->Commit();
        }
        return text;
    }
    // Reads a block written as WriteEYR writes it.
    static void ReadEYR(const std::string& text)
    {
        CQZParser parser;
        parser.lexer = new CLexer("eyr", text.c_str(), text.size());
        // The statement's opening has to be consumed before ParseEYR takes over; on any other
        // result the ASSERT leaves without reading the block.
        ASSERT_EQ(parser.ParseSimpleStatement(), 1);
        parser.ParseEYR();
    }
    // The message of the fatal error that reading the text ends with; empty without one.
    static std::string ReadError(const std::string& text)
    {
        // Declared outside the try block, so the throwing handler is in place for the whole read
        // and the previous one returns on either way out.
        CatchFatal fatal;
        try {
            ReadEYR(text);
        } catch (const Fatal& error) {
            return error.message;
        }
        return "";
    }
};

TEST_F(ReportGraphTest, ALineKeepsItsValuesWithinBoundsAndItsMaximumBeyondThem)
{
    CQZLine line(0, "ENG", 0);
    // Values are clamped to the range 0 to 1e6: -1 is stored as 0 and 2e6 as 1e6.
    line.AddEntry(-1.0f);
    line.AddEntry(2e6f);
    EXPECT_EQ(line.GetValue(0), 0.0f);
    EXPECT_EQ(line.GetValue(1), 1e6f);
    // Two entries are already in, so counting from 2 fills the line to exactly its capacity of
    // 301.
    for (int i = 2; i < CQZLine::kCapacity; ++i)
        line.AddEntry(1.0f);
    ASSERT_EQ(line.GetCount(), 301);
    CQZLine small(0, "FRA", 0);
    for (int i = 0; i < CQZLine::kCapacity; ++i)
        small.AddEntry(3.0f);
    // Entry 302 finds the line full: the count stays 301 and the last value stays 3, yet the
    // maximum still rises to 50.
    small.AddEntry(50.0f);
    EXPECT_EQ(small.GetCount(), 301);
    EXPECT_EQ(small.GetValue(300), 3.0f);
    EXPECT_EQ(small.GetMax(), 50.0f);
}

TEST_F(ReportGraphTest, ValueLabelsArePrintedOnceEach)
{
    struct Case {
        float maximum;
        std::vector<std::string> labels;
    };
    // The expected labels fit fifths of the maximum cut to whole numbers, with repeats left out.
    // For 7 that is 7, 5.6, 4.2, 2.8 and 1.4, giving 7, 5, 4, 2, 1; for 2 it is 2, 1.6, 1.2, 0.8
    // and 0.4, giving 2, 1, 0.
    for (const Case& c :
         {Case{7.0f, {"7", "5", "4", "2", "1"}}, Case{2.0f, {"2", "1", "0"}}, Case{0.0f, {"0"}}}) {
        CQZGraph graph("graph");
        auto* line = new CQZLine(0xFFFF, "ENG", 0);
        line->AddEntry(c.maximum);
        line->AddEntry(0.0f);
        graph.AddLine(line);
        graph.Draw(0);
        EXPECT_EQ(graph.GetValueLabels(), c.labels) << c.maximum;
        // With nothing above zero there is no maximum to divide by, so the scale is expected to be
        // 0.
        if (c.maximum == 0.0f)
            EXPECT_EQ(graph.GetLastScale(), 0.0f);
    }
}

TEST_F(ReportGraphTest, LegendsGoFiveToARowAndHiddenLinesStillSetTheScale)
{
    CQZGraph graph("graph");
    for (int i = 0; i < 6; ++i) {
        auto* line = new CQZLine(0xFFFF, "ENG", 0);
        // The line to be hidden is the one with the largest value, so the scale shows whether it
        // still counts.
        line->AddEntry(i == 5 ? 100.0f : 10.0f);
        graph.AddLine(line);
    }
    // A click on the sixth legend hides its line.
    graph.Draw(0);
    // Read after a Draw, which lays out the legends. The offset of 2 puts the click inside the
    // legend instead of on its corner.
    const CPoint sixth = graph.GetLine(5)->GetPosition();
    CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, CPoint(sixth.x + 2, sixth.y + 2));
    graph.Update(&down);
    CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, CPoint(sixth.x + 2, sixth.y + 2));
    graph.Update(&up);
    // A legend that is up stands for a hidden line; its neighbour must stay down, so the click hit
    // one legend alone.
    EXPECT_TRUE(graph.GetLine(5)->isUp());
    EXPECT_TRUE(graph.GetLine(4)->isDown());
    graph.Draw(0);
    // Legends are 157 apart: 100, 257, 414, 571, 728. The sixth starts again at 100, in a row 20
    // lower.
    const int xs[] = {100, 257, 414, 571, 728, 100};
    const int row = graph.GetLine(0)->GetPosition().y;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(graph.GetLine(i)->GetPosition().x, xs[i]) << i;
        EXPECT_EQ(graph.GetLine(i)->GetPosition().y, i < 5 ? row : row + 20) << i;
    }
    // Dividing by 100 means the hidden line is counted. Were it left out, the maximum would be 10
    // and the scale ten times as large.
    const float expected = float(graph._pVerticalAxis->GetHeight() - 47) / 100.0f;
    EXPECT_FLOAT_EQ(graph.GetLastScale(), expected);
}

TEST_F(ReportGraphTest, ALineOfOneValueDrawsNoSegment)
{
    const unsigned short colour = CVideo::TrueToHigh(255, 0, 255);
    // Draws a fresh graph holding the given number of equal values and counts the pixels in the
    // line's colour.
    auto plotted = [&](int values) {
        CQZGraph graph("graph");
        auto* line = new CQZLine(colour, "ENG", 0);
        for (int i = 0; i < values; ++i)
            line->AddEntry(5.0f);
        graph.AddLine(line);
        // Cleared first, so that pixels of the previous call's graph are not counted.
        CVideo::pBackBuffer->Fill16Bit(0);
        graph.Draw(0);
        int found = 0;
        // Above the axis, where only the plot draws.
        for (int y = 110; y < graph._nOriginY - 1; ++y)
            for (int x = 106; x < 970; ++x) {
                unsigned short pixel = 0;
                // Copies the two bytes of the 16-bit pixel out while the buffer is locked; each
                // Lock is paired with an Unlock.
                std::memcpy(&pixel, CVideo::pBackBuffer->Lock(x, y), sizeof pixel);
                CVideo::pBackBuffer->Unlock();
                found += pixel == colour;
            }
        return found;
    };
    EXPECT_EQ(plotted(1), 0);
    // Two equal values make a level line. The scan covers 864 columns, from 106 to 969, so more
    // than 800 hits means it spans nearly the full width.
    EXPECT_GT(plotted(2), 800);
}

TEST_F(ReportGraphTest, TheLandAndNavalGraphsAndTheHistoryTravelInTheSavedBlock)
{
    MakeCountry(30);
    StartedPlayer(20);
    // Adds a second entry to the one from the game's start, which is why the naval line is
    // expected to hold 2 values after the read.
    Send(CQZEVT_YEAR_REPORT);
    CQZLine* mine = Graph(EYR_LANDTECH).FindLine(CCountryDB::IDToTag(20));
    ASSERT_NE(mine, nullptr);
    // Known fractions replace the recorded values, so they can be found in the text and compared
    // after reading.
    mine->_Values = {1.5f, 2.25f};
    // AddHistory is static, so the country and the in-game flag are set up for it beforehand.
    CQZEndOfYearReport::_pCountry = player.get();
    CQZGame::_inGame = true;
    CQZEndOfYearReport::AddHistory("A \"quoted\" line");
    const std::string longLine(400, 'w');
    CQZEndOfYearReport::AddHistory(
        (std::string(120, 'a') + " " + std::string(120, 'b') + " " + std::string(120, 'c'))
            .c_str());
    CQZGame::_inGame = false;
    const std::vector<std::string> rows = HistoryRows();
    // The second history text has 362 characters and must wrap: with one row for the first text,
    // more than two rows in all means it took at least two.
    ASSERT_GT(rows.size(), 2u);

    const std::string text = WriteEYR();
    const size_t land = text.find("land"), naval = text.find("naval"),
                 history = text.find("history");
    ASSERT_NE(land, std::string::npos);
    EXPECT_LT(land, naval);
    EXPECT_LT(naval, history);
    EXPECT_NE(text.find(std::string(CCountryDB::IDToTag(20)) + " = {"), std::string::npos) << text;
    EXPECT_NE(text.find("1.500"), std::string::npos) << text;
    EXPECT_NE(text.find("2.250"), std::string::npos) << text;
    // The first double quote after "A " must be the one that closes the string, right behind
    // "line". A quote kept around "quoted" would be found earlier.
    EXPECT_EQ(text.find('"', text.find("A ") + 1), text.find("line\"") + 4) << text;
    // The page shows what the save holds.
    EXPECT_EQ(HistoryRows()[0], "A 'quoted' line");

    ReadEYR(text);
    // Looked up afresh instead of going on with the pointer taken before the read.
    CQZLine* read = Graph(EYR_LANDTECH).FindLine(CCountryDB::IDToTag(20));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->_Values, (std::vector<float>{1.5f, 2.25f}));
    EXPECT_EQ(Graph(EYR_NAVALTECH).FindLine(CCountryDB::IDToTag(30))->GetCount(), 2);
    // The industry line is empty after the read, while the land and naval lines have their values
    // back.
    EXPECT_EQ(Graph(EYR_INDUSTRYTECH).GetLine(0)->GetCount(), 0);
    std::vector<std::string> expected = rows;
    expected[0] = "A 'quoted' line";
    EXPECT_EQ(HistoryRows(), expected);
    // Writing what was just read must give the same text, so a save does not drift when it is
    // loaded and saved again.
    EXPECT_EQ(WriteEYR(), text);
}

TEST_F(ReportGraphTest, SavedBlocksAreCheckedAsTheyAreRead)
{
    // Not playable, so its tag is known to the country table but it gets no line in the graphs.
    MakeCountry(30, false);
    StartedPlayer(20);
    const std::string me = CCountryDB::IDToTag(20);
    const std::string known = CCountryDB::IDToTag(30);
    struct Case {
        std::string text;
        std::string error;
    };
    // An empty error means the text must read cleanly; otherwise the message has to contain the
    // given words. The cases cover bad tags, tokens and pages, and input that ends inside a block.
    const Case cases[] = {
        {"eyr = { land = { " + me + " = { 1, 2 } " + known + " = { 5 } } }", ""},
        {"eyr = { land = { QQQ = { 1 } } }", "unknown country tag"},
        {"eyr = { land = { " + me + " = { 1 x } } }", "unexpected token in eyr graph"},
        {"eyr = { land = { " + me + " = { 1 = } } }", "unexpected token in eyr graph"},
        {"eyr = { naval = { " + me + " = { 1 ", "Unexpected end of file"},
        {"eyr = { history = { name = \"a\" ", "Unexpected end of file"},
        {"eyr = { history = { name = \"a\" other = \"b\" } }", "unknown lhs in eyr history"},
        {"eyr = { history = { name = { } } }", "unexpected block in eyr history"},
        {"eyr = { prestige = { } }", "unknown EYR page"},
    };
    for (const Case& c : cases) {
        const std::string error = ReadError(c.text);
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.text;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave " << error;
    }
    // A known tag without a line is read and dropped.
    ReadEYR("eyr = { land = { " + me + " = { 1, 2 } " + known + " = { 5 } } }");
    // The one line is the player's; the value 5 for the other country has created none.
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLineCount(), 1);
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->_Values, (std::vector<float>{1.0f, 2.0f}));

    // Writes the 400 values 0 to 399, separated by blanks instead of commas. The first 301 are
    // kept, so index 300 holds 300, while the maximum still takes in the dropped ones and reaches
    // 399.
    std::string many = "eyr = { land = { " + me + " = { ";
    for (int i = 0; i < 400; ++i)
        many += std::to_string(i) + " ";
    ReadEYR(many + "} } }");
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetCount(), 301);
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetValue(300), 300.0f);
    EXPECT_EQ(Graph(EYR_LANDTECH).GetLine(0)->GetMax(), 399.0f);
}

TEST_F(ReportGraphTest, TheHistoryPageScrollsThirtyRowsAndShowsItsOldestFirst)
{
    StartedPlayer(20);
    CQZGame::_inGame = true;
    for (int i = 0; i < 100; ++i)
        CQZEndOfYearReport::AddHistory(("line " + std::to_string(i)).c_str());
    CQZGame::_inGame = false;
    CNewListBox& list = *History().GetList();
    // Gives the text of the topmost visible row, which is how the test measures scrolling.
    auto top = [&] {
        return std::string(static_cast<CNewListBoxString*>(*list.GetFirstVisible())->GetFullText());
    };
    // Adding 100 lines leaves the view at the oldest one instead of following the newest.
    EXPECT_EQ(top(), "line 0");
    CQZInputEvent down(CQZEVT_KEYUP, kEYRKeyPageDown, 0, CPoint());
    EXPECT_EQ(History().Update(&down), kHandled);
    EXPECT_EQ(top(), "line 30");
    CQZInputEvent up(CQZEVT_KEYUP, kEYRKeyPageUp, 0, CPoint());
    History().Update(&up);
    EXPECT_EQ(top(), "line 0");
    // The page keeps its lines when shown.
    History().Show();
    EXPECT_EQ(list.GetSize(), 100);
}

TEST_F(ReportGraphTest, ControlBytesOfAHistoryLineShowAsTheBlanksTheSaveHolds)
{
    StartedPlayer(20);
    CQZGame::_inGame = true;
    // The hex escape ends at the "t", which is no hex digit. A following word that began with a to
    // f would be taken into the escape.
    CQZEndOfYearReport::AddHistory("one\ttwo\x7fthree");
    CQZGame::_inGame = false;
    ASSERT_EQ(HistoryRows(), (std::vector<std::string>{"one two three"}));
    const std::string text = WriteEYR();
    // The blanks are already in place before saving, so reading and writing again changes neither
    // the row nor the text.
    ReadEYR(text);
    EXPECT_EQ(HistoryRows(), (std::vector<std::string>{"one two three"}));
    EXPECT_EQ(WriteEYR(), text);
}

TEST_F(ReportGraphTest, AnInventionCountsOnceInItsOwnGroupOnly)
{
    CQZCountry* country = MakeCountry(30);
    // Two inventions of the army, one of the navy; an identity without an object.
    CTechnologyArea& army = CTechnology::_TechGroups[0]._Areas[1];
    CTechnologyArea& navy = CTechnology::_TechGroups[1]._Areas[0];
    army.Create(CQZID(kTechnologyKind, 9011));
    navy.Create(CQZID(kTechnologyKind, 9012));
    CTechnologyApp apps[3];
    const uint32_t numbers[3] = {9001, 9002, 9003};
    for (int i = 0; i < 3; ++i) {
        apps[i].Create(CQZID(kTechnologyKind, numbers[i]));
        // An invention points to its area by identity. 9001 and 9002 go to the army and 9003 to
        // the navy, which gives the expected counts 2 and 1.
        apps[i]._Area = (i < 2 ? army : navy).GetID();
    }
    for (uint32_t n : numbers)
        country->_TechApps.Append(CQZID(kTechnologyKind, n));
    // No object is created for 9999, so the count has to pass over it.
    country->_TechApps.Append(CQZID(kTechnologyKind, 9999));
    const int expected[kTechGroups] = {2, 1, 0, 0, 0};
    for (int group = 0; group < kTechGroups; ++group)
        EXPECT_EQ(CQZEYRTechnologyGraph::CountInventions(*country, group), expected[group])
            << group;
    // Started after the inventions are in place, because the first entry of each graph is recorded
    // at the start.
    StartedPlayer(20);
    const std::string tag = CCountryDB::IDToTag(30);
    // The technology pages follow the order of the groups, so the distance from EYR_LANDTECH is
    // the group's index.
    for (int page = EYR_LANDTECH; page <= EYR_INDUSTRYTECH; ++page)
        EXPECT_EQ(Graph(page).FindLine(tag.c_str())->GetValue(0),
                  float(expected[page - EYR_LANDTECH]))
            << page;
    // The country lives until TearDown but the inventions are locals of this test, so its list is
    // emptied before they go.
    country->_TechApps.RemoveAll();
    army.Destroy();
    navy.Destroy();
}

} // namespace
