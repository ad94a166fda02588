#include "support/temp_dir.h"

#include "engine/file.h"
#include "engine/reset.h"
#include "script/new_text.h"
#include "script/text.h"
#include "worldgen/ui_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kUnknown = "UNKNOWN STRING WANTED\n";

// Ten texts of a row, "<word>0" to "<word>9".
std::string Columns(const std::string& word)
{
    std::string row;
    for (int i = 0; i < 10; ++i)
        row += ";" + word + std::to_string(i);
    return row;
}

class TextTable : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath();
        InTempDir::SetUp();
    }
    void TearDown() override
    {
        ResetGame();
        InTempDir::TearDown();
    }
};

TEST_F(TextTable, LoadsTheGeneratedTablesInTheChosenLanguage)
{
    ASSERT_TRUE(worldgen::WriteTextTables("."));
    EXPECT_TRUE(TextStrings.Init(0));
    EXPECT_STREQ(TextStrings.GetString("MARCH"), "March");
    EXPECT_STREQ(TextStrings.GetString("init_scenario"), "Reading the scenario");
    EXPECT_STREQ(TextStrings.GetString("MISSING_KEY"), kUnknown);
    EXPECT_TRUE(TextStrings.Init(3));
    EXPECT_STREQ(TextStrings.GetString("March"), "March [3]");
    for (const worldgen::TextEntry& entry : worldgen::ShownTexts())
        EXPECT_STRNE(TextStrings.GetString(entry.key), kUnknown) << entry.key;
}

TEST_F(TextTable, ReadsRowsAsTheFileFormatSays)
{
    WriteFile("config/text.csv",
              "#comment;" + Columns("c") +
                  ";\r\n" // a comment row
                  "X" +
                  Columns("x") +
                  ";\r\n" // a key of one character
                  "LINES;one\\ntwo" +
                  Columns("l") +
                  ";\r\n" // backslash-n
                  "ENDED_BY_CR" +
                  Columns("e") +
                  "\r\n" // CR after the tenth text
                  "SKIPPED" +
                  Columns("s") +
                  ";\r\n" // so this row is skipped
                  "KEYED" +
                  Columns("k") +
                  ";\r\n"
                  "PREFIXED_KEY" +
                  Columns("p") + ";\r\n"); // no end row
    TextStrings.ParseFile("config\\text.csv", 0);
    EXPECT_STREQ(TextStrings.GetString("#comment"), kUnknown);
    EXPECT_STREQ(TextStrings.GetString("X"), kUnknown);
    EXPECT_STREQ(TextStrings.GetString("LINES"), "one\r\ntwo");
    EXPECT_STREQ(TextStrings.GetString("ENDED_BY_CR"), "e0");
    EXPECT_STREQ(TextStrings.GetString("SKIPPED"), kUnknown);
    EXPECT_STREQ(TextStrings.GetString("keyed"), "k0");
    EXPECT_STREQ(TextStrings.GetString("PREFIXED_KEY"), "p0");
    // A prefix of stored keys is no key.
    EXPECT_STREQ(TextStrings.GetString("PREFIXED"), kUnknown);
    EXPECT_STREQ(TextStrings.GetString("KEY"), kUnknown);
    // A missing file adds nothing and says nothing.
    TextStrings.ParseFile("config\\missing.csv", 0);
}

TEST_F(TextTable, EndsAtTheEndRowWhateverItsCase)
{
    WriteFile("config/text.csv",
              "BEFORE" + Columns("b") + ";\r\n#eof;\r\nAFTER" + Columns("a") + ";\r\n");
    TextStrings.ParseFile("config\\text.csv", 2);
    EXPECT_STREQ(TextStrings.GetString("BEFORE"), "b2");
    EXPECT_STREQ(TextStrings.GetString("AFTER"), kUnknown);
}

// A key that comes twice keeps one text and frees the other: loaded, the tree's order of
// inserting picks the first row; read into the built table, the later row replaces.
TEST_F(TextTable, AKeyThatComesTwiceKeepsOneText)
{
    WriteFile("config/text.csv", "ALPHA" + Columns("a") + ";\r\nTWICE" + Columns("first") +
                                     ";\r\ntwice" + Columns("second") + ";\r\nZULU" +
                                     Columns("z") + ";\r\n");
    EXPECT_TRUE(TextStrings.Init(1));
    EXPECT_STREQ(TextStrings.GetString("TWICE"), "first1");
    EXPECT_STREQ(TextStrings.GetString("ALPHA"), "a1");
    EXPECT_STREQ(TextStrings.GetString("ZULU"), "z1");
    EXPECT_EQ(TextStrings.GetCount(), 4); // every insertion counts, the same key's too

    TextStrings.ParseFile("config\\text.csv", 2);
    EXPECT_STREQ(TextStrings.GetString("TWICE"), "second2");
    EXPECT_STREQ(TextStrings.GetString("ALPHA"), "a2");
    EXPECT_EQ(TextStrings.GetCount(), 8);
    // Loading again over a filled table replaces every text.
    TextStrings.Lock();
    TextStrings.ParseFile("config\\text.csv", 3);
    TextStrings.Unlock();
    EXPECT_STREQ(TextStrings.GetString("TWICE"), "first3");
    EXPECT_STREQ(TextStrings.GetString("ZULU"), "z3");
}

using TextTableDeathTest = TextTable;

TEST_F(TextTableDeathTest, StopsAtAKeyWithABlank)
{
    WriteFile("config/text.csv", "TWO WORDS" + Columns("t") + ";\r\n");
    EXPECT_DEATH(TextStrings.ParseFile("config\\text.csv", 0),
                 "ERROR in language file, token 'TWO WORDS'");
}

TEST(NamedTexts, FindsTextsByIdAndIdsByName)
{
    CText tree;
    EXPECT_STREQ(tree.GetString(1), kUnknown);
    const char* names[] = {"m", "c", "x", "a", "e"};
    const int ids[] = {30, 10, 50, 0, 20}; // ids grow with the names
    for (int i = 0; i < 5; ++i)
        tree.Insert(names[i], names[i], ids[i]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(tree.GetString(ids[i]), names[i]);
        EXPECT_EQ(tree.GetID(names[i]), ids[i]);
    }
    EXPECT_STREQ(tree.GetString(15), kUnknown);
}

} // namespace
