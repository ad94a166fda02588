/*
 * Short scripts are written to a temporary folder, read by CQZParser, and judged by what they
 * leave behind: countries, province records, the saved extras, gGlobal, the event server, or the
 * text of a fatal error. That state outlives a single parser, so the fixture resets it around each
 * test. Many tests go through ParseText, which reads a whole file and turns a fatal error into a
 * string. Others call one reading method at a time and step the lexer by hand, since the list
 * methods expect their opening brace to have been taken before the call.
 */
#include "engine/game.h"
#include "engine/game_view.h"
#include "engine/global.h"
#include "history/game_event_server.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script/saved_extras.h"
#include "script/scenario_info.h"
#include "script_test_util.h"
#include "support/countries.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "support/unit_groups_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using script_test::CatchFatal;
using script_test::Fatal;

namespace {

// Notes the event files a game names instead of reading them.
struct CNamingEventServer : CQZGameEventServer {
    // Names are kept in the order of the calls and with repeats, so a test can read off the order
    // in which statements and included files took effect.
    void ReadDatabase(const char* file, bool) override { _EventFiles.emplace_back(file); }
};

class ParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLexer::InitTokens();
        saved::Extras().Clear();
        gGlobal.Reset();
        // Set after the reset, so that whatever the reset does to the globals, the parser finds
        // this server.
        gGlobal._pGameEventServer = &server_;
        AddTextsNamedByTheirKeys({"INIT_SCENARIO"});
    }
    void TearDown() override
    {
        test_support::DeleteCountries();
        saved::Extras().Clear();
        // The server is a member of the fixture and dies with it, so the global must not keep its
        // address.
        gGlobal._pGameEventServer = nullptr;
        gGlobal.Reset();
        ClearTexts();
    }

    test_support::ProvinceRecords provinces_;
    CNamingEventServer server_;

    // Writes the text and answers the full path. Tests that need several files at once give each
    // its own name; Error expects the default one.
    std::string File(const std::string& text, const std::string& name = "input.txt")
    {
        return folder_.write(name, text);
    }

    // Parses the text as a whole file and answers the fatal error it ended with, if any.
    std::string ParseText(const std::string& text)
    {
        // Has to be in place before the parser is built, so that a fatal error in opening or in
        // parsing arrives here as a thrown Fatal.
        CatchFatal fatal;
        try {
            CQZParser parser(File(text).c_str(), "r");
            parser.Parse();
        } catch (const Fatal& error) {
            return error.message;
        }
        // An empty answer means that Parse came back without a fatal error, which is how tests
        // state that a text reads.
        return "";
    }

    // The text of a parse error in the file written by ParseText.
    std::string Error(const std::string& message, const std::string& statement, int line)
    {
        return "ERROR : (" + message + ") '" + statement + "' Line = " + std::to_string(line) +
               " file = " + (folder_ / "input.txt");
    }

    script_test::Folder folder_;
};

TEST_F(ParserTest, ReadsStatementsOneByOne)
{
    CQZParser parser(File("a = b c = { day = 1 } }").c_str(), "r");
    // The result is 1 for a statement read, 0 in front of a closing brace and -1 at the end of the
    // file.
    ASSERT_EQ(parser.ParseSimpleStatement(), 1);
    EXPECT_STREQ(parser.GetNameToken().text, "a");
    EXPECT_EQ(parser.GetEqualsToken().type, TOK_EQUALS);
    EXPECT_STREQ(parser.GetValueToken().text, "b");
    ASSERT_EQ(parser.ParseSimpleStatement(), 1);
    // For a block the value is just the opening brace. The next call goes on inside the block, so
    // nesting is left to the caller.
    EXPECT_EQ(parser.GetValueToken().type, TOK_LBRACE);
    ASSERT_EQ(parser.ParseSimpleStatement(), 1);
    EXPECT_EQ(parser.GetNameToken().type, 389); // day
    EXPECT_EQ(parser.ParseSimpleStatement(), 0);
    EXPECT_EQ(parser.ParseSimpleStatement(), 0); // the brace is not taken
    // The caller takes the closing brace through the lexer; until then each call answers 0 again.
    // The second brace then gives another 0, and the end of the file gives -1.
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseSimpleStatement(), 0);
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseSimpleStatement(), -1);
}

TEST_F(ParserTest, ReportsAParseErrorWithTheStatementLineAndFile)
{
    const std::string path = std::string(QZ_TEST_DATA_DIR) + "/faulty.txt";
    CatchFatal fatal;
    try {
        CQZParser parser(path.c_str(), "r");
        parser.Parse();
        FAIL() << "read a faulty file";
    } catch (const Fatal& error) {
        // The message shows the three tokens as they were read, so the brace appears in the place
        // where the equals sign was expected.
        EXPECT_EQ(error.message, "ERROR : (Missing = in statement.) 'country { Test' Line = 2 "
                                 "file = " +
                                     path);
    }
}

TEST_F(ParserTest, CutsALongParseErrorMessage)
{
    const std::string word(600, 'w');
    // The lexer cuts each word to 511 characters. The message opens with 36 characters, then come
    // the first word and " = ", 550 in all, which leaves 473 of the 1023 for the second word. The
    // closing quote, line and file name are cut off. The final blank is needed because a word that
    // the file ends in is not delivered.
    std::string message = ParseText(word + " = " + word + " ");
    EXPECT_EQ(message.size(), 1023u);
    const std::string start = "ERROR : (Illegal top level object) '" + std::string(511, 'w');
    EXPECT_EQ(message.rfind(start + " = ", 0), 0u);
}

TEST_F(ParserTest, StopsOnEveryErrorOfTheTopLevel)
{
    const std::pair<const char*, std::string> cases[] = {
        {"bogus = 1 ", Error("Illegal top level object", "bogus = 1", 1)},
        // The newline that ends the statement's last word is counted.
        {"qqq = 1\n", Error("Illegal top level object", "qqq = 1", 2)},
        {"\nbogus = 1\n\n", Error("Illegal top level object", "bogus = 1", 3)},
        {"\nbogus = \"1\"\n\n", Error("Illegal top level object", "bogus = 1", 2)},
        {"globaldata = 1 ", Error("No left curly", "globaldata = 1", 1)},
        {"header = x ", Error("No left curly", "header = x", 1)},
        {"eyr = 1 ", Error("No left curly", "eyr = 1", 1)},
        {"interface = 1 ", Error("No left curly", "interface = 1", 1)},
        {"province = { id = 2864 }", Error("illegal province id", "id = 2864", 1)},
        {"province = { id = -1 }", Error("illegal province id", "id = -1", 1)},
        {"province = { owner = 3 }", Error("id HAS to be first in province", "owner = 3", 1)},
        {"country = { tag = XXX }", Error("unknown tag", "tag = XXX", 1)},
        {"country = { capital = 3 }", Error("tag HAS to be first in country", "capital = 3", 1)},
        {"eyr = { army = { } }", Error("unknown EYR page", "army = {", 1)},
        {"interface = { zoom = 2\nsize = 3 }", Error("unknown interface data", "size = 3", 2)},
        {"interface = { group1 = { unit = { } } }",
         Error("not id field in unitlist", "unit = {", 1)},
        {"interface = { group3 = { id = { type = 0 } } }",
         Error("ID type out of range >32760", "type = 0", 1)},
        {"interface = { group3 = { id = { kind = 4 } } }",
         Error("unexpected field in ID", "kind = 4", 1)},
        {"interface = { map = { x = 1 ", Error("Unexpected end of file", "x = 1", 1)},
        {"globaldata = { enddate = { year = 1836 }\n",
         Error("Unexpected end of file", "year = 1836", 2)},
        {"globaldata = { a = 1 }", Error("Globals : Unexpected field", "a = 1", 1)},
        {"country = { tag = ENG\n", Error("Unexpected end of file", "tag = ENG", 2)},
    };
    for (const auto& [text, expected] : cases) {
        // SetUp runs once for the whole table, so what an interface case stored before its error
        // is dropped here.
        saved::Extras().Clear();
        EXPECT_EQ(ParseText(text), expected) << text;
    }
}

TEST_F(ParserTest, ReadsAnEmptyFile)
{
    EXPECT_EQ(ParseText(""), "");
    CQZParser parser(File("").c_str(), "r");
    // With no name to find the result is -1, and the game name is an empty string rather than
    // null.
    EXPECT_EQ(parser.ParseOnlyName(), -1);
    EXPECT_STREQ(parser.GetGameName(), "");
}

TEST_F(ParserTest, TakesTheGameNameFromTheTextTable)
{
    CQZParser parser(
        File("name = \"GAME_KEY\" header = { tag = \"T\" } country = { tag = ENG }").c_str(), "r");
    // Reading stops after the header. The country block behind it stays unread, so slot 69, which
    // belongs to ENG, is still null below.
    EXPECT_EQ(parser.ParseOnlyHeader(), 0);
    // Without a loaded text table a key stands for itself.
    EXPECT_STREQ(parser.GetGameName(), "GAME_KEY");
    EXPECT_STREQ(gGlobal._szGameName, "GAME_KEY");
    ASSERT_NE(gGlobal._pScenarioInfo, nullptr);
    EXPECT_STREQ(gGlobal._pScenarioInfo->_szTag, "T");
    EXPECT_EQ(CQZCountry::_pCountry[69], nullptr);
}

TEST_F(ParserTest, CutsAGameNameOf256CharactersOrMore)
{
    // 400 characters pass the lexer's own limit of 511, so the cut to 255 comes from storing the
    // name.
    EXPECT_EQ(ParseText("name = \"" + std::string(400, 'n') + "\" "), "");
    EXPECT_EQ(std::string(gGlobal._szGameName), std::string(255, 'n'));
}

TEST_F(ParserTest, GoesOnAfterAStrayClosingBrace)
{
    // A brace that closes nothing is passed over at the start, and also when two follow each
    // other.
    EXPECT_EQ(ParseText("} event = \"a.txt\" } } event = \"b.txt\" "), "");
    EXPECT_EQ(server_._EventFiles, (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(ParserTest, HandsEachTopLevelBlockToItsOwner)
{
    // A tag is found in lower case too, 2863 is the highest province id accepted, and a province
    // that is empty or no block at all is not an error. Commas in the event lists are optional,
    // even after the last number.
    EXPECT_EQ(ParseText("country = { tag = eng capital = 3 }\n"
                        "province = { id = 0 }\n"
                        "province = { id = 2863 points = 4 }\n"
                        "province = { }\n"
                        "province = 5\n"
                        "combat = { a = 1 } combat = { b = 2 }\n"
                        "history = { 4 5 } sleepevent = { 6, 7, }\n"),
              "");
    ASSERT_NE(CQZCountry::_pCountry[69], nullptr);
    EXPECT_EQ(CQZCountry::_pCountry[69]->_nCapital, 3);
    EXPECT_EQ(provinces_[2863]._nKeypoints, 4);
    // Battles with keys of no battle are dropped whole.
    EXPECT_TRUE(provinces_[1]._Combats.IsEmpty());
    std::vector<CQZID> fired = script_test::ToVector(server_._History);
    std::vector<CQZID> sleeping = script_test::ToVector(server_._SleepingEvents);
    // The lists hold bare numbers, and the reader adds the type 7: 4 in the history block becomes
    // {7, 4}.
    EXPECT_EQ(fired, (std::vector<CQZID>{{7, 4}, {7, 5}}));
    EXPECT_EQ(sleeping, (std::vector<CQZID>{{7, 6}, {7, 7}}));
}

TEST_F(ParserTest, ProvinceWithoutANumberLeavesTheRestToTheTopLevel)
{
    // The id is no number, so the province ends at x. The event behind it is then read as a
    // top-level statement, and the closing brace left over is passed over as a stray one.
    EXPECT_EQ(ParseText("province = { id = x event = \"e.txt\" }"), "");
    EXPECT_EQ(provinces_[0]._nKeypoints, 0);
    EXPECT_EQ(server_._EventFiles, (std::vector<std::string>{"e.txt"}));
}

// What a file is checked for before it replaces a game: its country blocks' tags, read past
// every other block and without taking effect; a file cut inside a block does not read.
TEST_F(ParserTest, ReadsTheTagsOfCountryBlocksAloneAndTakesNoEffect)
{
    const CQZCountryID england = 69, france = CCountryDB::TagToID("FRA");
    // Only a tag that comes first in its block is collected: the country with its capital before
    // the tag adds nothing, nor do an empty block and country = 5. A tag no country has is
    // collected as 0 instead of being an error. The brace inside the quoted text of the first case
    // must not count as a nesting level.
    const struct {
        const char* text;
        std::vector<CQZCountryID> tags;
        const char* error; // the start of the fatal message; null when it reads
    } cases[] = {
        {"name = \"A\" header = { ENG = { desc = \"{ x\" } }\n"
         "country = { tag = ENG capital = 3 ai = { a = { b = 1 } } }\n"
         "province = { id = 2 points = 4 } country = { tag = FRA } history = { 4 5 }",
         {england, france}, nullptr},
        {"} country = { } country = 5 country = { capital = 1 tag = ENG } event = \"a.txt\"",
         {}, nullptr},
        {"country = { tag = XYZ }", {0}, nullptr},
        {"", {}, nullptr},
        {"country = { tag = ENG capital = 3", {}, "ERROR : (Unexpected end of file)"},
        {"country = { }\nprovince = { id = 2 ", {}, "ERROR : (Unexpected end of file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CQZCountryID> tags;
        std::string error;
        {
            // The parser and the catcher end with this scope, before the results are compared.
            CatchFatal fatal;
            try {
                CQZParser parser(File(c.text).c_str(), "r");
                parser.ReadCountryTags(tags);
            } catch (const Fatal& thrown) {
                error = thrown.message;
            }
        }
        if (c.error == nullptr) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(tags, c.tags);
        } else {
            // Only the start is compared, since the statement, line and file name follow it. The
            // tags are not checked after an error.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
        // The first case names ENG and gives province 2 four points, and the second names an event
        // file; none of it may have been stored.
        EXPECT_EQ(CQZCountry::_pCountry[england], nullptr);
        EXPECT_EQ(provinces_[2]._nKeypoints, 0);
        EXPECT_TRUE(server_._EventFiles.empty());
    }
}

// The loading bar that follows: tests/app/game_screen_test.cpp.
TEST_F(ParserTest, TellsTheViewOfEachCountryStatement)
{
    struct CLoadingView : CGameView {
        void LoadingAdvanced(const char* textKey) override { keys.emplace_back(textKey); }
        std::vector<std::string> keys;
    } view;
    // The view is a local object, so it is taken out again before the test leaves its scope.
    SetGameView(&view);
    EXPECT_EQ(ParseText("country = { tag = ENG } country = 1 country = { tag = FRA }"), "");
    SetGameView(nullptr);
    // There are three notices for three statements, although country = 1 is no block: the notice
    // does not depend on the value.
    EXPECT_EQ(view.keys,
              (std::vector<std::string>{"INIT_SCENARIO", "INIT_SCENARIO", "INIT_SCENARIO"}));
}

TEST_F(ParserTest, ReadsTheInterfaceBlock)
{
    CUnitGroupsView view;
    SetGameView(&view);
    // The fields of a position or an id may come in either order, and an unknown field inside
    // mouse is skipped together with its block.
    EXPECT_EQ(ParseText("interface = { mouse = { x = 3 y = 4 z = { 1 } } map = { y = 7 x = 8 }\n"
                        "mapmode = 5 zoom = 2 tutorial = 6\n"
                        "group1 = { id = { type = 4712 id = 9 } id = { id = 3 type = 4713 } }\n"
                        "group0 = { id = { type = 4714 id = -1 } } }"),
              "");
    saved::CExtras& world = saved::Extras();
    EXPECT_EQ(world.mouse.x, 3);
    EXPECT_EQ(world.mouse.y, 4);
    EXPECT_EQ(world.mapFocus.x, 8);
    EXPECT_EQ(world.mapFocus.y, 7);
    EXPECT_EQ(world.colorCoding, 5);
    EXPECT_EQ(world.zoomLevel, 2);
    EXPECT_EQ(view._nTutorialSteps, 6);
    SetGameView(nullptr);
    // Slots run from 0, so group1 is in slot 0, while group0 is in the last one, slot 9. An id of
    // -1 is kept as the unsigned 0xFFFFFFFF.
    std::vector<CQZID> first = script_test::ToVector(view._Groups[0]);
    std::vector<CQZID> last = script_test::ToVector(view._Groups[9]);
    EXPECT_EQ(first, (std::vector<CQZID>{{4712, 9}, {4713, 3}}));
    EXPECT_EQ(last, (std::vector<CQZID>{{4714, 0xFFFFFFFF}}));
}

TEST_F(ParserTest, ReadsIncludedFilesDepthFirst)
{
    File("event = \"c1\" ", "c.txt");
    File("event = \"b1\" include = \"" + (folder_ / "c.txt") + "\" event = \"b2\" ", "b.txt");
    EXPECT_EQ(ParseText("event = \"a1\" include = \"" + (folder_ / "b.txt") +
                        "\" event = \"a2\" include = \"" + (folder_ / "c.txt") + "\" "),
              "");
    // An included file is read to its end before the including file goes on, so c1 comes between
    // b1 and b2. Reading c.txt a second time is allowed, because it is no longer open by then.
    EXPECT_EQ(server_._EventFiles, (std::vector<std::string>{"a1", "b1", "c1", "b2", "a2", "c1"}));
}

TEST_F(ParserTest, RefusesAFileThatIncludesItself)
{
    const std::string self = folder_ / "input.txt";
    EXPECT_EQ(ParseText("include = \"" + self + "\" "),
              Error("Recursive include", "include = " + self, 1));

    // Two files that include each other.
    const std::string other = File("include = \"" + self + "\" ", "other.txt");
    std::string message = ParseText("include = \"" + other + "\" ");
    // The statement reported is the one in other.txt that leads back to the first file. The line
    // and file name behind it are not compared.
    EXPECT_EQ(message.rfind("ERROR : (Recursive include) 'include = " + self + "'", 0), 0u)
        << message;
}

TEST_F(ParserTest, TextInMemoryIsNoFileThatAnIncludeWouldRepeat)
{
    // The text bears the file's name, yet including the file reads it once.
    const std::string file = File("event = \"f\" ", "named.txt");
    const std::string text = "include = \"" + file + "\" event = \"m\" ";
    CatchFatal fatal;
    try {
        CQZParser parser;
        // The lexer reads from memory and bears the name only for messages, so the name must not
        // count as a file being read.
        parser.lexer = new CLexer(file.c_str(), text.data(), text.size());
        parser.Parse();
    } catch (const Fatal& error) {
        FAIL() << error.message;
    }
    EXPECT_EQ(server_._EventFiles, (std::vector<std::string>{"f", "m"}));
}

TEST_F(ParserTest, RefusesIncludesNestedTooDeeply)
{
    // Each file names the next under another spelling of the same folder, so only the depth
    // tells that it never ends.
    const std::string last = File("", "f20.txt");
    // f0 to f19 each include the next and f20 is empty, so the chain would end after 21 includes
    // and no file repeats. An error can therefore only come from the limit on depth.
    for (int i = 19; i >= 0; --i) {
        std::string next = folder_ / ("./f" + std::to_string(i + 1) + ".txt");
        File("include = \"" + next + "\" ", "f" + std::to_string(i) + ".txt");
    }
    std::string message = ParseText("include = \"" + (folder_ / "f0.txt") + "\" ");
    EXPECT_EQ(message.rfind("ERROR : (Recursive include)", 0), 0u) << message;
}

TEST_F(ParserTest, ReadsListsOfNumbers)
{
    CQZParser parser(File("{ 3 0 -2 0 5 } { 1, 2 ,3 } { 4 x }").c_str(), "r");
    CList<int> list;
    // Takes the opening brace; ParseListValues then reads up to and including the closing one, so
    // the next getTok gives the next list's brace.
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseListValues(list), 0);
    // Of 3 0 -2 0 5 three numbers remain: the negative one and one of the two zeros are left out.
    EXPECT_EQ(script_test::ToVector(list), (std::vector<int>{3, 0, 5}));
    CList<int> commas;
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseListValues(commas), 0);
    EXPECT_EQ(script_test::ToVector(commas), (std::vector<int>{1, 2, 3}));

    CatchFatal fatal;
    CList<int> bad;
    parser.lexer->getTok();
    // A word among the numbers is a fatal error, not a result to be checked.
    EXPECT_THROW(parser.ParseListValues(bad), Fatal);
}

TEST_F(ParserTest, ReadsListsOfCountries)
{
    CQZParser parser(File("{ ENG, fra XXX } { GER").c_str(), "r");
    CQZCountryList list;
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseCountryListValues(list), 0);
    // An unknown tag is kept as 0, so the list has one entry for each tag written.
    EXPECT_EQ(script_test::ToVector(list), (std::vector<int>{69, 72, 0}));

    CatchFatal fatal;
    CQZCountryList cut;
    parser.lexer->getTok();
    // GER ends the file without a blank and is not delivered, so the list meets the end of the
    // file right after its brace, which is fatal.
    EXPECT_THROW(parser.ParseCountryListValues(cut), Fatal);
}

TEST_F(ParserTest, ReadsListsOfIdentities)
{
    CQZParser parser(File("{ 1, 2 3 } { 4 x 5 } { 6 -1 } { 7 ").c_str(), "r");
    const std::vector<std::vector<CQZID>> expected = {
        {{9, 1}, {9, 2}, {9, 3}}, {{9, 4}}, {{9, 6}}, {{9, 7}}};
    // 0 stands for a list that reached its closing brace, and -2 for one stopped by a word, a
    // negative number or the end of the file. What was read before the stop stays in the list, so
    // { 4 x 5 } gives just {9, 4}.
    const int results[] = {0, -2, -2, -2};
    for (int i = 0; i < 4; ++i) {
        CList<CQZID> list;
        // An unfinished list leaves its tokens: skip to the next list.
        while (parser.lexer->peek().type != TOK_LBRACE)
            parser.lexer->getTok();
        // The skipping above has no check for the end of the file, so the text must hold a list
        // for each expected result.
        parser.lexer->getTok();
        EXPECT_EQ(parser.ParseIDList(9, list), results[i]) << i;
        EXPECT_EQ(script_test::ToVector(list), expected[i]) << i;
    }
}

TEST_F(ParserTest, ReadsListsOfDatedIdentities)
{
    // Each element is a run of date fields closed by a brace and then a number. The opening brace
    // belongs to the whole list, so the second element starts straight at day = 4.
    CQZParser parser(File("{ year = 1836 month = march day = 3 } 5, day = 4 } 6 }\n"
                          "{ year = 1900 } x }")
                         .c_str(),
                     "r");
    CList<CQZTimeID> list;
    parser.lexer->getTok();
    EXPECT_EQ(parser.ParseTimeIDList(7, list), 0);
    std::vector<CQZTimeID> read = script_test::ToVector(list);
    ASSERT_EQ(read.size(), 2u);
    // CDate takes day, month and year, and its months count from 0, so march is 2.
    EXPECT_EQ(read[0], CQZTimeID(CDate(3, 2, 1836), CQZID(7, 5)));
    // A field an element leaves out keeps the previous element's value.
    EXPECT_EQ(read[1], CQZTimeID(CDate(4, 2, 1836), CQZID(7, 6)));

    CList<CQZTimeID> bad;
    parser.lexer->getTok();
    // The date is complete, but x is no number to go with it, so no element is added.
    EXPECT_EQ(parser.ParseTimeIDList(7, bad), -2);
    EXPECT_TRUE(bad.IsEmpty());
}

} // namespace
