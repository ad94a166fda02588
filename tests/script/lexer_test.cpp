#include "engine/settings.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using script_test::Lex;
using script_test::Tok;

namespace {

class LexerTest : public ::testing::Test {
protected:
    // The tokens of the text read from a file; read from memory, it must give the same.
    std::vector<Tok> LexText(const std::string& text, int* lines = nullptr)
    {
        int fileLines = 0;
        std::vector<Tok> tokens = Lex(folder_.write("input.txt", text), &fileLines);
        CLexer fromMemory("input", text.data(), text.size());
        int memoryLines = 0;
        EXPECT_EQ(Lex(fromMemory, &memoryLines), tokens) << "from memory: " << text;
        EXPECT_EQ(memoryLines, fileLines) << "from memory: " << text;
        if (lines != nullptr)
            *lines = fileLines;
        return tokens;
    }

    script_test::Folder folder_;
};

struct Case {
    const char* input;
    std::vector<Tok> tokens;
};

TEST_F(LexerTest, GivesTheTokensOfEachKindOfInput)
{
    const Case cases[] = {
        // Keywords ignore letter case; a quoted keyword is a string.
        {"YES Yes yes \"yes\" ", {{417, "YES"}, {417, "Yes"}, {417, "yes"}, {1445, "yes"}}},
        {"no NO ", {{418, "no"}, {418, "NO"}}},
        {"a=b ", {{1445, "a"}, {1, "="}, {1445, "b"}}},
        {"abc;def\nqq ", {{1445, "abc"}, {1445, "qq"}}},
        {"abc!def\nqq ", {{1445, "abc"}, {1445, "qq"}}},
        {"abc#def\nqq ", {{1445, "abc"}, {1445, "qq"}}},
        {"- 1.5 007 2-3 1.2.3 ",
         {{1442, "-"}, {1442, "1.5"}, {1442, "007"}, {1442, "2-3"}, {1442, "1.2.3"}}},
        {"1e5 x1 ", {{1445, "1e5"}, {1445, "x1"}}},
        {"{ } ( ) , = ", {{3, "{"}, {4, "}"}, {5, "("}, {6, ")"}, {8, ","}, {1, "="}}},
        {"x={1,2}", {{618, "x"}, {1, "="}, {3, "{"}, {1442, "1"}, {8, ","}, {1442, "2"}, {4, "}"}}},
        {"\"a b\"\"c\"", {{1445, "a b"}, {1445, "c"}}},
        {"\"\" ", {{1445, ""}}},
        {"tag=\"ENG\" ", {{404, "tag"}, {1, "="}, {1445, "ENG"}}},
        {"may_use_ta MAX_AA ", {{47, "may_use_ta"}, {1378, "MAX_AA"}}},
        // Bytes above 127 belong to words.
        {"G\xF6taland ", {{1445, "G\xF6taland"}}},
        // A word before a quote or a directive byte ends there.
        {"ab\"cd\"", {{1445, "ab"}, {1445, "cd"}}},
        // The last word of a file without a final blank is not delivered.
        {"a = b", {{1445, "a"}, {1, "="}}},
        {"a = \"b", {{1445, "a"}, {1, "="}, {1445, "b"}}},
        {"a # comment to the end", {{1445, "a"}}},
        {"", {}},
        {"  \r\n\t ", {}},
        // CR LF line ends read like LF.
        {"a = 1\r\nb = 2\r\n",
         {{1445, "a"}, {1, "="}, {1442, "1"}, {1445, "b"}, {1, "="}, {1442, "2"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LexText(c.input), c.tokens) << "input: " << c.input;
}

TEST_F(LexerTest, PeekShowsTheEndAndRepeatsUntilTaken)
{
    CLexer::InitTokens();
    CLexer lexer(folder_.write("input.txt", "a b").c_str(), "r");
    EXPECT_EQ(lexer.peek().type, TOK_STRING);
    EXPECT_EQ(lexer.peek().type, TOK_STRING);
    EXPECT_EQ(lexer.getTok(), 1);
    EXPECT_STREQ(lexer.GetToken().text, "a");
    // "b" ends the file without white space after it.
    EXPECT_EQ(lexer.peek().type, TOK_END);
    EXPECT_EQ(lexer.getTok(), 0);
    EXPECT_EQ(lexer.peek().type, TOK_END);
}

TEST_F(LexerTest, KeepsTheLineWhereEachTokenBegins)
{
    const std::string text = "a\n\nb c\n# note\n\"x\ny\" d ";
    CLexer lexer("input", text.data(), text.size());
    std::vector<std::pair<std::string, int>> lines;
    while (lexer.peek().type != TOK_END) {
        lexer.getTok();
        lines.emplace_back(lexer.GetToken().text, lexer.GetTokenLine());
    }
    // Newlines inside a string are not counted, like everywhere else.
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{
                         {"a", 0}, {"b", 2}, {"c", 2}, {"x\ny", 4}, {"d", 4}}));
    EXPECT_EQ(lexer.GetTokenLine(), 4); // the end of input
    EXPECT_EQ(lexer.GetFileName(), std::string("input"));
}

TEST_F(LexerTest, CountsNewlinesOutsideStrings)
{
    int lines = -1;
    LexText("\"one\ntwo\nthree\" ", &lines);
    EXPECT_EQ(lines, 0);
    LexText("# comment\nx ", &lines);
    EXPECT_EQ(lines, 1);
    LexText("a\nb\n\nc\n", &lines);
    EXPECT_EQ(lines, 4);
    LexText("a\r\nb\r\n", &lines);
    EXPECT_EQ(lines, 2);
    // A comment takes its newline; the last one ends with the file.
    LexText("a ; one\n! two\n\n# three", &lines);
    EXPECT_EQ(lines, 3);
}

TEST_F(LexerTest, CutsLongTokensWithoutLosingTheNext)
{
    const std::string longWord(600, 'w');
    const std::string longString(2000, 's');
    auto tokens = LexText(longWord + " \"" + longString + "\" next ");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], (Tok{1445, std::string(511, 'w')}));
    EXPECT_EQ(tokens[1], (Tok{1445, std::string(511, 's')}));
    EXPECT_EQ(tokens[2], (Tok{1445, "next"}));
    // A cut word still ends at punctuation, and a cut string at its quote.
    tokens = LexText(longWord + "{\"" + std::string(512, 's') + "\"} ");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[0], (Tok{1445, std::string(511, 'w')}));
    EXPECT_EQ(tokens[1], (Tok{3, "{"}));
    EXPECT_EQ(tokens[2], (Tok{1445, std::string(511, 's')}));
    EXPECT_EQ(tokens[3], (Tok{4, "}"}));
}

TEST_F(LexerTest, TakesPlainIntegersAsGetTokWould)
{
    struct Taking {
        const char* input;
        // The values taken before the first token that TakeInteger leaves.
        std::vector<int> taken;
    };
    const Taking cases[] = {
        {"1 22 333\n", {1, 22, 333}},
        {"  -7\t007 -0\r\n", {-7, 7, 0}},
        {"\n\n123456789 1234567890 5 ", {123456789}},
        {"12} 3 ", {}},
        {"12,3 ", {}},
        {"1.5 2 ", {}},
        {"- 2 ", {}},
        {"--2 2 ", {}},
        {"2x 2 ", {}},
        {"4 \"5\" 6 ", {4}},
        {"4 \xA4I on\n5 ", {4}},
        {"4 # 5\n6 ", {4}},
        // The last word of the file is not delivered, nor taken.
        {"8 9", {8}},
        {"", {}},
        {"   ", {}},
    };
    for (const Taking& c : cases) {
        const std::string text = c.input;
        CLexer plain("input", text.data(), text.size());
        CLexer fast("input", text.data(), text.size());
        std::vector<int> taken;
        bool leftOne = false;
        // Token by token, both lexers stand at the same place.
        for (;;) {
            int value = 0;
            const bool took = fast.TakeInteger(value);
            if (took) {
                if (!leftOne)
                    taken.push_back(value);
            } else {
                leftOne = true;
                const int more = fast.getTok();
                ASSERT_EQ(plain.getTok(), more) << text;
                if (more == 0)
                    break;
            }
            if (took)
                ASSERT_EQ(plain.getTok(), 1) << text;
            EXPECT_EQ(fast.GetToken().type, plain.GetToken().type) << text;
            EXPECT_STREQ(fast.GetToken().text, plain.GetToken().text) << text;
            EXPECT_EQ(fast.GetTokenLine(), plain.GetTokenLine()) << text;
            EXPECT_EQ(fast.GetLine(), plain.GetLine()) << text;
            if (took)
                EXPECT_EQ(value, std::atoi(plain.GetToken().text)) << text;
        }
        EXPECT_EQ(fast.GetLine(), plain.GetLine()) << text;
        EXPECT_EQ(taken, c.taken) << text;
    }
}

TEST_F(LexerTest, TakesNoIntegerWhileATokenIsPeeked)
{
    const std::string text = "1 2 ";
    CLexer lexer("input", text.data(), text.size());
    EXPECT_STREQ(lexer.peek().text, "1");
    int value = 0;
    EXPECT_FALSE(lexer.TakeInteger(value));
    EXPECT_EQ(lexer.getTok(), 1);
    EXPECT_STREQ(lexer.GetToken().text, "1");
    EXPECT_TRUE(lexer.TakeInteger(value));
    EXPECT_EQ(value, 2);
}

TEST_F(LexerTest, KeepsAFileNameOfAtMost255Characters)
{
    std::string name = folder_.write(std::string(240, 'n'), "x ");
    ASSERT_GT(name.size(), 255u);
    CLexer lexer(name.c_str(), "r");
    EXPECT_EQ(std::string(lexer.GetFileName()), name.substr(0, 255));
}

TEST_F(LexerTest, FailsOnAFileThatCannotBeOpened)
{
    script_test::CatchFatal fatal;
    std::string path = folder_ / "missing.txt";
    try {
        CLexer lexer(path.c_str(), "r");
        FAIL() << "opened a missing file";
    } catch (const script_test::Fatal& error) {
        EXPECT_EQ(error.message, "Couldn't open file:" + path + "\n");
    }
}

TEST(LexerTextTest, GivesTheTextOfEveryNumber)
{
    const std::pair<int, const char*> texts[] = {
        {1, "="},
        {2, "\""},
        {3, "{"},
        {4, "}"},
        {5, "("},
        {6, ")"},
        {8, ","},
        {9, "#"},
        {10, "\xA4"},
        {1446, "\n"},
        {1447, "    "},
        {1448, " "},
        {14, "convoy"},
        {417, "yes"},
        {47, "may_use_TA"},
        {1441, "id"},
        {1468, "religion_extra_19"},
    };
    for (auto [number, text] : texts)
        EXPECT_STREQ(CLexer::GetString(number), text) << number;
    for (int number : {0, 7, 119, 1442, 1443, 1444, 1445, 1469, -1, 5000})
        EXPECT_EQ(CLexer::GetString(number), nullptr) << number;
}

TEST(LexerTextTest, FindsKeywordsIgnoringCase)
{
    CLexer::InitTokens();
    CLexer::InitTokens(); // a second call changes nothing
    EXPECT_EQ(CLexer::GetTokenType("controllingcountry"), 380);
    EXPECT_EQ(CLexer::GetTokenType("ControllingCountry"), 380);
    EXPECT_EQ(CLexer::GetTokenType("notakeyword"), TOK_STRING);
    EXPECT_EQ(CLexer::GetTokenType("12"), TOK_STRING);
}

// Directive lines, with one scenario option set.
class DirectiveTest : public LexerTest {
protected:
    void SetUp() override
    {
        previous_ = gpSettings;
        gpSettings = &settings_;
        settings_.AddParseOption(new CParseOption("on", "On", true));
        settings_.AddParseOption(new CParseOption("off", "Off", false));
    }
    void TearDown() override { gpSettings = previous_; }

    CSettings settings_;
    CSettings* previous_ = nullptr;
};

TEST_F(DirectiveTest, SkipsTextForOptionsThatAreSet)
{
    const Case cases[] = {
        {"a \xA4IF on\nskipped = { \" words \xA4 b ", {{1445, "a"}, {1445, "b"}}},
        {"a \xA4IF ON\nskipped\n\xA4 b ", {{1445, "a"}, {1445, "b"}}},
        // Not skipping, the next directive byte starts a directive line of its own.
        {"a \xA4IF off\nkept \xA4 b ", {{1445, "a"}, {1445, "kept"}}},
        {"a \xA4IF unknown\nkept\n\xA4ZZ\nb ", {{1445, "a"}, {1445, "kept"}, {1445, "b"}}},
        // ELSE inverts: the text after it is skipped for an option that is not set.
        {"\xA4IF off\nkept \xA4"
         "ELSE\nskipped \xA4 end ",
         {{1445, "kept"}, {1445, "end"}}},
        {"\xA4IF on\nskipped \xA4 x \xA4"
         "ELSE\nkept ",
         {{618, "x"}, {1445, "kept"}}},
        // Another directive line leaves the state as it is.
        {"\xA4ZZ\nkept ", {{1445, "kept"}}},
        // The directive byte ends a word.
        {"word\xA4ZZ\nnext ", {{1445, "word"}, {1445, "next"}}},
        // A line of one character, one that the file ends in, or an IF without a blank ends
        // the token stream.
        {"a \xA4I\nb ", {{1445, "a"}}},
        {"a \xA4IF on", {{1445, "a"}}},
        {"a \xA4IFon\nb ", {{1445, "a"}}},
        // The file ends inside skipped text.
        {"a \xA4IF on\nb c ", {{1445, "a"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LexText(c.input), c.tokens) << "input: " << c.input;
}

TEST_F(DirectiveTest, KeepsACarriageReturnInTheTag)
{
    // The tag runs to the end of the line, so "on\r" is no option.
    EXPECT_EQ(LexText("\xA4IF on\r\nkept "), (std::vector<Tok>{{1445, "kept"}}));
}

TEST_F(DirectiveTest, CountsTheLinesOfDirectivesAndSkippedText)
{
    int lines = 0;
    LexText("\xA4IF on\none\ntwo\n\xA4\nb\n", &lines);
    EXPECT_EQ(lines, 5);
}

TEST_F(DirectiveTest, CutsALongDirectiveLine)
{
    // The tag is cut with the line at 8191 characters; the rest of the line is still consumed.
    std::string line = "IF " + std::string(10000, 'o');
    EXPECT_EQ(LexText("\xA4" + line + "\nkept "), (std::vector<Tok>{{1445, "kept"}}));
}

TEST_F(DirectiveTest, ReadsWithoutSettings)
{
    gpSettings = nullptr;
    EXPECT_EQ(LexText("\xA4IF on\nkept "), (std::vector<Tok>{{1445, "kept"}}));
}

} // namespace
