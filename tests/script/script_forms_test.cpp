/*
 * Reads dates, points and identities from short script blocks and checks the fields that result,
 * then writes their script trees to a file and compares the text. For reading, Block stores the
 * text in a temporary file and takes the opening brace, because ParseFields begins behind it. For
 * writing, Written hangs the tree on a symbol named v and returns what the file holds. The test of
 * float tokens stands outside the fixture and uses neither files nor a parser.
 */
#include "engine/date.h"
#include "engine/object_id.h"
#include "engine/point.h"
#include "engine/text_helpers.h"
#include "script/cl_literals.h"
#include "script/cl_symbol.h"
#include "script/keywords.h"
#include "script/parser.h"
#include "script_test_util.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>

using script_test::CatchFatal;
using script_test::Fatal;

namespace {

// Reading and writing the script forms of dates, points and identities.
class ScriptFormTest : public ::testing::Test {
protected:
    void SetUp() override { CLexer::InitTokens(); }

    // A parser on "{ <body>", the opening brace taken.
    std::unique_ptr<CQZParser> Block(const std::string& body)
    {
        const std::string path = folder_.write("in.txt", "{ " + body);
        auto parser = std::make_unique<CQZParser>(path.c_str(), "r");
        parser->lexer->getTok();
        return parser;
    }

    CDate ReadDate(const std::string& body, CDate date = CDate())
    {
        auto parser = Block(body);
        EXPECT_EQ(date.ParseFields(*parser), 0) << body;
        // ParseFields must take the closing brace itself: the bodies end in one, and nothing may
        // be left behind it.
        EXPECT_EQ(parser->lexer->peek().type, TOK_END) << body;
        return date;
    }

    std::string Written(CLScript* tree)
    {
        const std::string path = folder_ / "out.txt";
        {
            // The parser's scope ends before ReadFile opens the file, so that what it wrote is
            // there to be read.
            CQZParser parser(path.c_str(), "w");
            CLSymbol symbol("v", tree);
            EXPECT_EQ(symbol.Write(parser, 0), 0);
        }
        return script_test::ReadFile(path);
    }

    script_test::Folder folder_;
};

TEST_F(ScriptFormTest, ReadsDates)
{
    // A number is cut to its field's width before the range applies: a day of 200 becomes -56 as a
    // signed byte and ends at 0, while 100 stays 100 and is held at 29. A year keeps 16 bits, so
    // 70000 gives 70000 - 65536 = 4464. Numeric months count from zero: 3 gives 3, but MARCH gives
    // 2.
    const std::pair<const char*, CDate> cases[] = {
        {"year = 1836 month = january day = 0 } ", CDate(0, 0, 1836)},
        {"day = 0 month = 0 year = 1836 } ", CDate(0, 0, 1836)},
        {"year = 1836 month = 12 } ", CDate(0, 11, 1836)},
        {"year = 1836 month = -1 } ", CDate(0, 0, 1836)},
        {"year = 1836 month = MARCH } ", CDate(0, 2, 1836)},
        {"year = 1836 month = 3 } ", CDate(0, 3, 1836)},
        {"year = 1836 month = never } ", CDate(0, 0, 1836)},
        {"year = 1836 month = 200 } ", CDate(0, 0, 1836)},
        {"year = 1836 day = 30 } ", CDate(29, 0, 1836)},
        {"year = 1836 day = 100 } ", CDate(29, 0, 1836)},
        {"year = 1836 day = 200 } ", CDate(0, 0, 1836)},
        {"year = 1836 day = -3 } ", CDate(0, 0, 1836)},
        {"year = 70000 } ", CDate(0, 0, 4464)},
        {"year = soon } ", CDate(0, 0, 0)},
        {"} ", CDate(0, 0, 0)},
    };
    for (const auto& [body, expected] : cases) {
        CDate read = ReadDate(body);
        EXPECT_TRUE(read == expected)
            << body << " gave " << int(read.day) << " " << int(read.month) << " " << read.year;
    }
}

TEST_F(ScriptFormTest, KeepsTheFieldsADateBlockLeavesOut)
{
    CDate read = ReadDate("year = 1900 } ", CDate(5, 6, 1850));
    EXPECT_TRUE(read == CDate(5, 6, 1900));
    // A day statement holds the day in range even when its value is no number.
    CDate old;
    // Set directly, so that a day out of range is there before reading: the word x leaves 45 alone
    // and the limit makes it 29.
    old.day = 45;
    EXPECT_TRUE(ReadDate("month = may day = x } ", old) == CDate(29, 4, 0));
}

TEST_F(ScriptFormTest, RefusesAnUnknownDateField)
{
    CatchFatal fatal;
    auto parser = Block("year = 1836 hour = 3 } ");
    CDate date;
    try {
        date.ParseFields(*parser);
        FAIL();
    } catch (const Fatal& error) {
        EXPECT_EQ(error.message, "ERROR : (Date : Unexpected field) 'hour = 3' Line = 1 file = " +
                                     (folder_ / "in.txt"));
    }
    auto cut = Block("year = 1836 ");
    EXPECT_THROW(date.ParseFields(*cut), Fatal);
}

TEST_F(ScriptFormTest, WritesDates)
{
    CDate date(0, 0, 1836);
    EXPECT_EQ(Written(date.GetScript()), "v = { year = 1836 month = january day = 0 } ");
    // Months run from 0 to 11, so 12 and -1 come out as january. A negative year keeps its sign.
    const std::pair<CDate, const char*> months[] = {
        {CDate(29, 1, 1900), "v = { year = 1900 month = february day = 29 } "},
        {CDate(3, 11, -5), "v = { year = -5 month = december day = 3 } "},
        {CDate(0, 12, 1), "v = { year = 1 month = january day = 0 } "},
        {CDate(0, -1, 1), "v = { year = 1 month = january day = 0 } "},
    };
    for (const auto& [d, text] : months)
        EXPECT_EQ(Written(d.GetScript()), text);
}

TEST_F(ScriptFormTest, ReadsAndWritesPoints)
{
    // Unlike a date, a point skips fields it does not know. The nested block must go together with
    // its own brace, or that brace would end the point before x = 12 is read.
    auto parser = Block("y = -7 z = { a = 1 } name = q x = 12 } ");
    CPoint point;
    EXPECT_EQ(point.ParseFields(*parser), 0);
    EXPECT_EQ(point.x, 12);
    EXPECT_EQ(point.y, -7);
    EXPECT_EQ(Written(point.GetScript()), "v = { x = 12 y = -7 } ");
}

TEST_F(ScriptFormTest, ReadsIdentities)
{
    const std::pair<const char*, CQZID> cases[] = {
        {"type = 4715 id = 12 } ", CQZID(4715, 12)},
        {"id = 5 } ", CQZID(1, 5)}, // the kind stays the caller's
        {"type = 32759 id = 5 } ", CQZID(32759, 5)},
        {"type = 4 id = -1 } ", CQZID(4, 0xFFFFFFFF)},
    };
    for (const auto& [body, expected] : cases) {
        auto parser = Block(body);
        CQZID id(1, 0);
        EXPECT_EQ(id.ParseFields(*parser), 0);
        EXPECT_EQ(id, expected) << body;
    }

    CatchFatal fatal;
    // Kind 32759 was accepted above, so 32760 is the first one too high, and 0 is too low. The
    // last body lacks its closing brace.
    for (const char* bad :
         {"type = 32760 } ", "type = 0 } ", "type = x } ", "number = 1 } ", "id = 1 "}) {
        auto parser = Block(bad);
        CQZID id;
        EXPECT_THROW(id.ParseFields(*parser), Fatal) << bad;
    }
}

TEST_F(ScriptFormTest, WritesIdentities)
{
    std::unique_ptr<CLID> node(CQZID(4715, 12).GetScript());
    EXPECT_EQ(*node->GetID(), CQZID(4715, 12));
    EXPECT_EQ(Written(CQZID(4715, 12).GetScript()), "v = { type = 4715 id = 12 } ");
    EXPECT_EQ(Written(CQZID(3, 296).GetScript()), "v = REB ");
}

TEST(FloatToken, ANumberBeyondAFloatIsWrittenAsOneThatReadsBack)
{
    // A block read from a file may hold a number no float holds, or a sum may overflow.
    const struct {
        float value;
        float readBack;
    } cases[] = {
        {1.5f, 1.5f},
        {INFINITY, FLT_MAX},
        {-INFINITY, -FLT_MAX},
        {NAN, 0.0f},
    };
    for (const auto& c : cases) {
        const CToken token(c.value);
        EXPECT_EQ(qsk_atof(token.text), c.readBack) << token.text;
        // Writing the value read back must give the same text, so a second round trip changes
        // nothing. The std::string makes this compare characters, not pointers.
        EXPECT_EQ(CToken(qsk_atof(token.text)).text, std::string(token.text));
    }
}

} // namespace
