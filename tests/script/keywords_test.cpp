/*
 * Checks the keyword table that gives each script word its number. Numbers must be unique and fill
 * 11 to 1468 except for a listed set of gaps, and texts must be unique words whatever their case.
 * Selected pairs of number and word are pinned, as is the order at both ends of the table. Finally
 * every entry is looked up through CLexer once InitTokens has run, and near misses must get the
 * same answer from the lexer and its tree.
 */
#include "script/keywords.h"
#include "script/lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The numbers of 11-1468 that no keyword has.
std::set<int> Gaps()
{
    std::set<int> gaps;
    const std::pair<int, int> ranges[] = {
        {119, 119}, {123, 124}, {272, 274}, {332, 332}, {336, 336},   {348, 348},
        {370, 370}, {478, 479}, {503, 504}, {509, 511}, {513, 514},   {519, 520},
        {524, 526}, {530, 532}, {535, 536}, {539, 543}, {578, 579},   {597, 598},
        {649, 654}, {696, 715}, {722, 729}, {793, 795}, {1339, 1346}, {1442, 1448},
    };
    for (auto [first, last] : ranges) {
        for (int n = first; n <= last; ++n)
            gaps.insert(n);
    }
    return gaps;
}

TEST(KeywordTableTest, NumbersFillTheirRangeButForTheGaps)
{
    std::set<int> numbers;
    for (const CTokDescriptor& entry : tokDescriptor) {
        EXPECT_GE(entry.number, 11);
        EXPECT_LE(entry.number, 1468);
        EXPECT_TRUE(numbers.insert(entry.number).second) << "twice: " << entry.number;
    }
    // The 1458 numbers from 11 to 1468, less the 90 gaps.
    EXPECT_EQ(numbers.size(), 1368u);

    std::set<int> gaps = Gaps();
    EXPECT_EQ(gaps.size(), 83u + 7u); // and the seven token kinds 1442-1448
    // Both counts are 0 or 1, so unequal means that each number is either a keyword or a gap,
    // never both and never neither.
    for (int n = 11; n <= 1468; ++n)
        EXPECT_NE(numbers.count(n), gaps.count(n)) << n;
}

TEST(KeywordTableTest, TextsAreUniqueWordsIgnoringCase)
{
    std::vector<std::string> lowered;
    int withCapitals = 0;
    for (const CTokDescriptor& entry : tokDescriptor) {
        const size_t length = std::strlen(entry.text);
        EXPECT_GE(length, 1u);
        EXPECT_LE(length, 41u);
        bool onlyNumberCharacters = true;
        bool capital = false;
        std::string low;
        for (const char* p = entry.text; *p != '\0'; ++p) {
            // The character functions are undefined for negative values other than EOF, which a
            // plain char can hold.
            unsigned char c = static_cast<unsigned char>(*p);
            EXPECT_TRUE(std::isalnum(c) || c == '_') << entry.text;
            // A keyword needs at least one character that cannot belong to a number: group1
            // passes, 123 would not.
            onlyNumberCharacters =
                onlyNumberCharacters && (std::isdigit(c) || c == '.' || c == '-');
            capital = capital || std::isupper(c);
            low.push_back(static_cast<char>(std::tolower(c)));
        }
        EXPECT_FALSE(onlyNumberCharacters) << entry.text;
        withCapitals += capital;
        lowered.push_back(low);
    }
    std::sort(lowered.begin(), lowered.end());
    // Sorting brings equal texts together, so comparing neighbours finds any duplicate.
    EXPECT_EQ(std::adjacent_find(lowered.begin(), lowered.end()), lowered.end());
    EXPECT_EQ(withCapitals, 11);
}

TEST(KeywordTableTest, KeepsTheNumbersTheFileFormatReliesOn)
{
    const std::pair<int, const char*> rows[] = {
        {361, "history"},
        {362, "name"},
        {366, "country"},
        {384, "globaldata"},
        {386, "year"},
        {388, "month"},
        {389, "day"},
        {392, "january"},
        {403, "december"},
        {404, "tag"},
        {417, "yes"},
        {418, "no"},
        {462, "type"},
        {471, "land"},
        {472, "naval"},
        {587, "header"},
        {618, "x"},
        {619, "y"},
        {624, "status"},
        {691, "province"},
        {731, "event"},
        {732, "sleepevent"},
        {752, "tutorial"},
        {917, "pop"},
        {918, "eyr"},
        {929, "interface"},
        {930, "mouse"},
        {931, "mapmode"},
        {932, "map"},
        {933, "zoom"},
        {937, "combat"},
        {951, "option"},
        {992, "group1"},
        {1000, "group9"},
        {1001, "group0"},
        {1002, "include"},
        {1441, "id"},
        {1449, "religion_extra_0"},
        {1468, "religion_extra_19"},
        {47, "may_use_TA"},
        {380, "controllingCountry"},
        {1379, "max_AA_level"},
        {1422, "increase_minimum_colonization_life_rating"},
    };
    for (auto [number, text] : rows)
        EXPECT_STREQ(CLexer::GetString(number), text) << number;
}

TEST(KeywordTableTest, KeepsTheTableOrderAtBothEnds)
{
    // Table order is not number order: 17 comes after 36 here, while the last twenty entries run
    // from 1449 to 1468 in sequence.
    const int first[] = {14, 35, 36, 17, 112};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tokDescriptor[i].number, first[i]);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(tokDescriptor[kKeywordCount - 20 + i].number, 1449 + i);
}

TEST(KeywordTableTest, TheKeywordTreeKnowsEveryEntry)
{
    CLexer::InitTokens();
    for (const CTokDescriptor& entry : tokDescriptor) {
        std::string upper(entry.text);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(CLexer::GetTokenType(entry.text), entry.number);
        EXPECT_EQ(CLexer::GetTokenType(upper.c_str()), entry.number);
        EXPECT_EQ(CLexer::_TokenTree.GetID(upper.c_str()), entry.number);
        // Near misses are no keywords, for the tree as for the lexer.
        for (const std::string& miss :
             {std::string(entry.text) + "s", upper.substr(1), std::string(entry.text) + "\xC9"}) {
            // A changed word could itself be a keyword, so the expected answer comes from the
            // tree: a negative ID must match TOK_STRING, anything else the same number. Dropping
            // the first letter of x leaves an empty text.
            EXPECT_EQ(CLexer::GetTokenType(miss.c_str()),
                      CLexer::_TokenTree.GetID(miss.c_str()) < 0
                          ? TOK_STRING
                          : CLexer::_TokenTree.GetID(miss.c_str()))
                << miss;
        }
    }
    // One character more than the longest text the table may hold, which is 41.
    EXPECT_EQ(CLexer::GetTokenType(std::string(42, 'a').c_str()), TOK_STRING);
    EXPECT_EQ(CLexer::GetTokenType(""), TOK_STRING);
}

} // namespace
