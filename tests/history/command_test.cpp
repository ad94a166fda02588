// Effect commands as read: the keyword table, the words of a command block turned into numbers,
// the action block and the reading errors.
#include "history/command.h"
#include "history/game_event.h"
#include "script/keywords.h"
#include "script/lexer.h"
#include "script/new_text.h"
#include "script/parser.h"
#include "script/script_test_util.h"
#include "script/token.h"
#include "support/text_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using script_test::CatchFatal;
using script_test::Fatal;

// Reads a block body (its opening brace taken); answers the fatal message, empty when none.
template <class Read>
std::string ReadBody(const std::string& body, Read&& read)
{
    // The guard must exist before the lexer and parser run: while it lives, a fatal reading error
    // reaches the catch below as a Fatal exception, whose message becomes the answer.
    CatchFatal catching;
    CQZParser parser;
    // The body is passed with its length, and the name commands.txt is what a reading error
    // quotes; BadBlocksAreParseErrorsNamingTheFile looks for it in the message.
    parser.lexer = new CLexer("commands.txt", body.data(), body.size());
    try {
        read(parser);
    } catch (const Fatal& fatal) {
        return fatal.message;
    }
    return "";
}

std::string ReadCommand(CQZCommand& command, const std::string& body)
{
    // The command is captured by reference, so its fields can be examined once the parser is gone.
    // The body has to bring its own closing brace; without one the read ends in an end of file
    // error.
    return ReadBody(body, [&command](CQZParser& parser) { command.ParseFields(parser); });
}

std::string ReadAction(CQZCommandList& list, const std::string& body)
{
    return ReadBody(body,
                    [&list](CQZParser& parser) { CQZGameEvent::ParseCommandList(parser, &list); });
}

class CommandTest : public ::testing::Test {
protected:
    // Keywords are looked up among CLexer's tokens, so these have to be set up before a test asks
    // for a token or reads a block.
    void SetUp() override { CLexer::InitTokens(); }
    void TearDown() override { ClearTexts(); }
};

TEST_F(CommandTest, TheKeywordTableHoldsEveryTypeOnce)
{
    const auto keywords = CQZCommand::GetKeywords();
    EXPECT_EQ(keywords.size(), 202u);
    std::set<int> types;
    std::set<std::string> texts;
    for (const CQZCommandKeyword& keyword : keywords) {
        types.insert(keyword.type);
        // Comparing in lower case makes two keywords that differ only in case count as the same
        // word.
        std::string lower = keyword.text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_TRUE(texts.insert(lower).second) << keyword.text;
        // A block names its type with a keyword of the script language.
        EXPECT_NE(CLexer::GetTokenType(keyword.text), TOK_STRING) << keyword.text;
        EXPECT_EQ(CQZCommand::GetCommandType(keyword.text), keyword.type) << keyword.text;
    }
    // 202 keywords for 201 types means that exactly one type has two keywords. The gaps agree: 0
    // to 215 is 216 numbers, and the 15 missing ones leave 201.
    EXPECT_EQ(types.size(), 201u);
    std::vector<int> missing;
    for (int type = 0; type <= 215; ++type)
        if (types.count(type) == 0)
            missing.push_back(type);
    EXPECT_EQ(missing,
              (std::vector<int>{2, 3, 4, 5, 16, 19, 21, 29, 40, 42, 44, 53, 124, 128, 151}));
    // The loop above looks at 0 to 215 only, so these two bounds make sure that no keyword has a
    // type outside it.
    EXPECT_EQ(*types.begin(), 0);
    EXPECT_EQ(*types.rbegin(), 215);
    // An unknown word answers -1, while a number without a keyword answers an empty string and not
    // a null pointer.
    EXPECT_EQ(CQZCommand::GetCommandType("fly"), -1);
    EXPECT_STREQ(CQZCommand::GetKeyword(16), "");
}

// What one command block reads as.
struct Read {
    const char* body;
    int type;
    int which;
    float value = 0;
    int when = 0;
    int where = 0;
    const char* text = "";
    // Set when which was found as a brigade: artillery gives 2 with this flag under prestige, but
    // 27 without it under resource, where it is one of the goods.
    bool extra = false;
};

TEST_F(CommandTest, WordsBecomeTheNumbersTheyStandFor)
{
    // The hours rows fit (16 - hours) / 2 cut to a whole number: 8 gives 4, 13 and 14 both give 1,
    // and 1 gives 7; -2 is kept as it is. Order inside a block matters, since a which is turned
    // into a number as it is met: farmers is 7 before its type is known and 59 after
    // activate_building_type. An unknown word passes where the type has a "none": bogus gives 0
    // for voting_rights and 4 for establishment, while prestige refuses such a word.
    const Read cases[] = {
        // Hours of work become a reform step.
        {"type = maximum_workhours which = 8 }", 80, 4},
        {"type = maximum_workhours which = 13 }", 80, 1},
        {"type = maximum_workhours which = 15 }", 80, 0},
        {"type = maximum_workhours which = 14 }", 80, 1},
        {"type = maximum_workhours which = 1 }", 80, 7},
        {"type = maximum_workhours which = -2 }", 80, -2},
        {"type = leader which = 3 }", 10, 3},
        {"type = wakeleader which = 3 }", 10, 3},
        // A which before its type is read as for a type without a vocabulary.
        {"which = farmers type = activate_building_type }", 98, 7},
        {"type = activate_building_type which = farmers }", 98, 59},
        {"which = artillery type = resource }", 86, 2, 0, 0, 0, "", true},
        // The goods commands know goods first; others find the brigade of that name first.
        {"type = resource which = artillery }", 86, 27},
        {"type = prestige which = artillery }", 54, 2, 0, 0, 0, "", true},
        {"type = resource_type which = coal where = 12 }", 88, 13, 0, 0, 12},
        // A tag beats every other kind of name, but not the hours of work.
        {"type = add_countryculture which = min }", 138, 195},
        {"type = resource which = ENG }", 86, 69},
        {"type = maximum_workhours which = ENG }", 80, 0},
        // Names kept as text, before or after numbers.
        {"type = flagname which = 12 }", 194, 0, 0, 0, 0, "12"},
        {"type = ai which = \"prudent.ai\" }", 193, 0, 0, 0, 0, "prudent.ai"},
        {"type = setflag which = 12 }", 206, 12},
        {"type = local_setflag which = reformed value = 3 }", 209, 0, 3, 0, 0, "reformed"},
        // The types' own vocabularies, their "none" included.
        {"type = trade_unions which = socialist }", 78, 2},
        {"type = rebel_spawn_rate which = socialist value = 0.5 }", 161, 4, 0.5f},
        {"type = prestige which = socialist }", 54, 4},
        {"type = voting_rights which = suffrage }", 75, 3},
        {"type = voting_rights which = bogus }", 75, 0},
        {"type = establishment which = bogus }", 62, 4},
        {"type = minimum_wages which = good }", 81, 4},
        {"type = pop_research_mod which = clerks }", 145, 4},
        // The fixed words, and numbers as written.
        {"type = prestige value = yes }", 54, 0, 1},
        {"type = prestige value = no }", 54, 0, 0},
        {"type = strata_income_mod which = rich value = -2.5 }", 122, 8, -2.5f},
        {"type = shock_attack which = hussars value = 2 when = on_upgrade }", 165, 5, 2, 1, 0, "",
         true},
        {"type = pop_militancy which = 2.9 where = -4 }", 134, 2, 0, 0, -4},
        {"type = gain_building which = 7 value = -2 }", 68, 7, -2},
        // A key given twice keeps the last value.
        {"type = prestige value = 1 value = 7 }", 54, 0, 7},
    };
    for (const Read& c : cases) {
        CQZCommand command;
        ASSERT_EQ(ReadCommand(command, c.body), "") << c.body;
        EXPECT_EQ(command._nType, c.type) << c.body;
        EXPECT_EQ(command._nWhich, c.which) << c.body;
        // Each number is held twice. Right after reading, the Read copy must equal the working
        // field.
        EXPECT_EQ(command._nWhichRead, c.which) << c.body;
        // Exact comparison works because the values used, such as 0.5 and -2.5, have exact binary
        // forms.
        EXPECT_EQ(command._vValue, c.value) << c.body;
        EXPECT_EQ(command._vValueRead, c.value) << c.body;
        EXPECT_EQ(command._nWhen, c.when) << c.body;
        EXPECT_EQ(command._nWhenRead, c.when) << c.body;
        EXPECT_EQ(command._nWhere, c.where) << c.body;
        EXPECT_EQ(command._nWhereRead, c.where) << c.body;
        EXPECT_EQ(command._Text, c.text) << c.body;
        EXPECT_EQ(command._bExtra, c.extra) << c.body;
    }
}

TEST_F(CommandTest, TokensTellWhatKindOfWordWasGivenAndReadingClearsThemFirst)
{
    CQZCommand command;
    ASSERT_EQ(ReadCommand(command, "type = setflag which = reformed value = yes when = 3 }"), "");
    // A keyword leaves its own token, so yes gives KW_yes although its value becomes 1; reformed
    // is no keyword and leaves TOK_STRING.
    EXPECT_EQ(command._nTypeToken, CLexer::GetTokenType("setflag"));
    EXPECT_EQ(command._nWhichToken, TOK_STRING);
    EXPECT_EQ(command._nValueToken, KW_yes);
    EXPECT_EQ(command._nWhenToken, TOK_NUMBER);
    // Token 0 marks a word that was not given, which the number alone cannot tell from a written
    // 0.
    EXPECT_EQ(command._nWhereToken, 0);

    ASSERT_EQ(ReadCommand(command, "type = shock_attack which = hussars }"), "");
    EXPECT_TRUE(command._bExtra);
    // A second reading starts from nothing.
    ASSERT_EQ(ReadCommand(command, "type = prestige }"), "");
    EXPECT_EQ(command._nType, 54);
    EXPECT_EQ(command._Text, "");
    EXPECT_FALSE(command._bExtra);
    EXPECT_EQ(command._nWhichToken, 0);
    EXPECT_EQ(command._nValueToken, 0);
    EXPECT_EQ(command._nWhenToken, 0);
    EXPECT_EQ(command._nWhich, 0);
    EXPECT_EQ(command._nWhenRead, 0);
    EXPECT_EQ(command._vValueRead, 0.0f);

    // A command's text holds 223 characters.
    const std::string name(300, 'f');
    // The 77 characters beyond the limit are dropped without a reading error.
    ASSERT_EQ(ReadCommand(command, "type = clrflag which = " + name + " }"), "");
    EXPECT_EQ(command._Text, name.substr(0, 223));
}

TEST_F(CommandTest, TheActionKeepsItsNameChanceAndCommands)
{
    char* accept = new char[7];
    std::strcpy(accept, "Accept");
    TextStrings.Add("EVENTACT7A", accept);

    // A name that is a key of the text table becomes its text, in either case of letters; a name
    // without an entry is kept as written. ai_event is the exception: it gets no entry here, yet
    // all three spellings come out as AI_EVENT.
    const struct {
        const char* body;
        const char* name;
    } names[] = {
        {"name = EVENTACT7A }", "Accept"},           {"name = eventact7a }", "Accept"},
        {"name = \"No such key\" }", "No such key"}, {"name = ai_event }", "AI_EVENT"},
        {"name = Ai_Event }", "AI_EVENT"},           {"name = AI_EVENT }", "AI_EVENT"},
    };
    for (const auto& c : names) {
        CQZCommandList list;
        ASSERT_EQ(ReadAction(list, c.body), "") << c.body;
        EXPECT_EQ(list._Name, c.name) << c.body;
    }

    CQZCommandList list;
    ASSERT_EQ(ReadAction(list, "ai_chance = 40 command = { type = prestige value = 5 } "
                               "command = { type = treasury value = 100 } }"),
              "");
    EXPECT_EQ(list._nAIChance, 40);
    ASSERT_EQ(list.GetSize(), 2);
    std::vector<int> types;
    for (const CQZCommand* command : list)
        types.push_back(command->_nType);
    // The commands stay in the order of the block: prestige is 54, treasury 149.
    EXPECT_EQ(types, (std::vector<int>{54, 149}));
}

TEST_F(CommandTest, BadBlocksAreParseErrorsNamingTheFile)
{
    // A number is no type, so 54 is refused although prestige reads as 54. The action block
    // reports bad keys with the same words as a command block, also for known keys with the wrong
    // kind of value, such as ai_chance = { }. When the inner block is closed but the action block
    // is not, the input still ends too early.
    const struct {
        const char* body;
        bool action; // an action block, else a command block
        const char* message;
    } cases[] = {
        {"type = fly }", false, "Illegal Command Type"},
        {"type = 54 }", false, "Illegal Command Type"},
        {"type = { } }", false, "Illegal Command Type"},
        {"colour = red }", false, "unknown lhs in command"},
        {"type = prestige colour = red }", false, "unknown lhs in command"},
        {"type = prestige which = nonsense }", false, "Unrecognisable which or value"},
        {"type = prestige which = { } }", false, "Unrecognisable which or value"},
        // The flag command's name is only text once the type is known.
        {"which = reformed type = setflag }", false, "Unrecognisable which or value"},
        {"type = prestige value = 5", false, "end of file"},
        {"speed = 3 }", true, "unknown lhs in command"},
        {"command = 5 }", true, "unknown lhs in command"},
        {"name = { } }", true, "unknown lhs in command"},
        {"ai_chance = { } }", true, "unknown lhs in command"},
        {"command = { type = prestige value = 5 }", true, "end of file"},
        {"command = { type = prestige value = 5", true, "end of file"},
    };
    for (const auto& c : cases) {
        std::string message;
        if (c.action) {
            CQZCommandList list;
            message = ReadAction(list, c.body);
        } else {
            CQZCommand command;
            message = ReadCommand(command, c.body);
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.body << ": " << message;
        EXPECT_NE(message.find("file = commands.txt"), std::string::npos) << c.body;
    }
}

} // namespace
