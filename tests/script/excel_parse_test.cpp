/*
 * Checks the reader of semicolon-separated tables against small byte strings, most of them written
 * to a file first. A field ends at a semicolon or a carriage return, line feeds are dropped, and
 * rows are counted by their carriage returns. A read that runs into the end of the table returns
 * false, but a string read still hands over what it found. Reads and skips move one shared
 * position, which Reset and CountRows put back to the start.
 */
#include "engine/file.h"
#include "script/excel_parse.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ExcelParseTest : public InTempDir {
protected:
    void SetUp() override
    {
        SetDataPath();
        InTempDir::SetUp();
    }

    // Writes the table and opens a reader on it.
    std::unique_ptr<CExcelParse> Table(const std::string& bytes)
    {
        fs::create_directories("db");
        // Binary mode keeps the line ends exactly as given. The stream is a temporary, closed at
        // the end of this statement, so the file is complete before the reader opens it.
        std::ofstream("db/table.csv", std::ios::binary) << bytes;
        return std::make_unique<CExcelParse>("db\\table.csv");
    }
};

} // namespace

TEST_F(ExcelParseTest, ACrLfRowReadsFieldByField)
{
    auto table = Table("a;b;c\r\nd;e\r\n");
    char field[16];
    const char* expected[] = {"a", "b", "c", "d", "e"};
    for (const char* text : expected) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(table->parse_string(field));
        EXPECT_STREQ(field, text); // the line feed is dropped at the start of the next field
    }
    // Only the final line feed is left; it is dropped and the field comes out empty.
    EXPECT_FALSE(table->parse_string(field));
    EXPECT_STREQ(field, "");
    EXPECT_EQ(table->CountRows(), 2);
}

TEST_F(ExcelParseTest, CrOnlyLineEndsReadAlike)
{
    auto table = Table("a;b\rc\r");
    char field[16];
    for (const char* text : {"a", "b", "c"}) {
        EXPECT_TRUE(table->parse_string(field));
        EXPECT_STREQ(field, text);
    }
    EXPECT_EQ(table->CountRows(), 2);
}

TEST_F(ExcelParseTest, AnLfOnlyTableHasNoRows)
{
    // The last field of each line runs into the first field of the next.
    auto table = Table("a;b\nc;d\n");
    EXPECT_EQ(table->CountRows(), 0);
    char field[16];
    EXPECT_TRUE(table->parse_string(field));
    EXPECT_STREQ(field, "a");
    EXPECT_TRUE(table->parse_string(field));
    EXPECT_STREQ(field, "bc");
    // The end of the file closes this field, not a separator, hence false with the text filled in.
    EXPECT_FALSE(table->parse_string(field));
    EXPECT_STREQ(field, "d");
    EXPECT_FALSE(table->skip_rows(1));
}

TEST_F(ExcelParseTest, ALastRowWithoutCarriageReturn)
{
    auto table = Table("h1;h2\r\nx;last");
    // The last row has no carriage return and does not count.
    EXPECT_EQ(table->CountRows(), 1);
    EXPECT_TRUE(table->skip_rows(1));
    char field[16];
    EXPECT_TRUE(table->parse_string(field));
    EXPECT_STREQ(field, "x");
    EXPECT_FALSE(table->parse_string(field));
    EXPECT_STREQ(field, "last");
}

TEST_F(ExcelParseTest, EmptyFields)
{
    auto table = Table("a;;b;\r\n");
    char field[16];
    for (const char* text : {"a", "", "b", ""}) {
        EXPECT_TRUE(table->parse_string(field));
        EXPECT_STREQ(field, text);
    }
}

TEST_F(ExcelParseTest, NumbersAsTheCLibraryReadsThem)
{
    struct Case {
        const char* field;
        int asInt;
        double asDouble;
    };
    const Case cases[] = {
        {"3.7", 3, 3.7},
        {"12abc", 12, 12.0},
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"-42", -42, -42.0},
        {" 7", 7, 7.0},
        {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The same field three times, one for each number type, each closed by a separator so that
        // the reads return true.
        auto table = Table(std::string(c.field) + ";" + c.field + ";" + c.field + "\r");
        // No case expects -1, so a field read as 0 is seen to have been written.
        int i = -1;
        double d = -1;
        float f = -1;
        EXPECT_TRUE(table->parse_int(&i));
        EXPECT_TRUE(table->parse_double(&d));
        EXPECT_TRUE(table->parse_float(&f));
        EXPECT_EQ(i, c.asInt);
        EXPECT_DOUBLE_EQ(d, c.asDouble);
        EXPECT_FLOAT_EQ(f, static_cast<float>(c.asDouble));
    }
}

TEST_F(ExcelParseTest, NumbersAtTheEndOfTheFileLeaveTheOutput)
{
    auto table = Table("5");
    int i = 9;
    // Unlike parse_string, a number ended by the end of the file is not delivered: the 9 stays.
    EXPECT_FALSE(table->parse_int(&i));
    EXPECT_EQ(i, 9);
    double d = 9;
    float f = 9;
    EXPECT_FALSE(table->parse_double(&d));
    EXPECT_FALSE(table->parse_float(&f));
    EXPECT_EQ(d, 9);
    EXPECT_EQ(f, 9);
}

TEST_F(ExcelParseTest, SkippingFieldsAndRows)
{
    auto table = Table("tag;name;colour\r\nENG;England;1\r\nFRA;France;2\r\n");
    // Zero and negative counts succeed without moving, as the landing on FRA below confirms.
    EXPECT_TRUE(table->skip_entries(0));
    EXPECT_TRUE(table->skip_rows(-1));
    EXPECT_TRUE(table->skip_rows(2)); // the heading and the first row
    char field[16];
    EXPECT_TRUE(table->parse_string(field));
    EXPECT_STREQ(field, "FRA");
    EXPECT_TRUE(table->skip_entries(1));
    int colour = 0;
    EXPECT_TRUE(table->parse_int(&colour));
    EXPECT_EQ(colour, 2);
    EXPECT_FALSE(table->skip_entries(1));

    ASSERT_TRUE(table->Reset());
    // Passes tag, name, colour and ENG.
    EXPECT_TRUE(table->skip_entries(4)); // a carriage return ends a field too
    EXPECT_TRUE(table->parse_string(field));
    EXPECT_STREQ(field, "England");
    // The reader stands in the second row, with only two carriage returns ahead.
    EXPECT_FALSE(table->skip_rows(3));
    EXPECT_EQ(table->CountRows(), 3);
    EXPECT_TRUE(table->parse_string(field)); // CountRows leaves the reader at the start
    EXPECT_STREQ(field, "tag");
}

TEST_F(ExcelParseTest, ALongFieldIsCutToTheBuffer)
{
    auto table = Table(std::string(600, 'x') + ";next;" + std::string(300, '7') + ";\r");
    auto field = std::make_unique<char[]>(8); // exact size, so an overrun is caught
    EXPECT_TRUE(table->parse_string(field.get(), 8));
    EXPECT_EQ(std::string(field.get()), "xxxxxxx");
    // The cut field was still read to its end, so this one starts after its semicolon.
    EXPECT_TRUE(table->parse_string(field.get(), 8));
    EXPECT_STREQ(field.get(), "next");
    int number = 0;
    EXPECT_TRUE(table->parse_int(&number));
    EXPECT_EQ(number, INT_MAX);
}

TEST_F(ExcelParseTest, ATableInMemoryReadsLikeItsFile)
{
    const std::string bytes = "a;12;x\r\nb;;y\r\nlast";
    auto file = Table(bytes);
    CExcelParse memory(bytes.data(), bytes.size());
    for (CExcelParse* table : {file.get(), &memory}) {
        EXPECT_EQ(table->CountRows(), 2);
        char field[8];
        int number = -1;
        EXPECT_TRUE(table->parse_string(field));
        EXPECT_STREQ(field, "a");
        EXPECT_TRUE(table->parse_int(&number));
        EXPECT_EQ(number, 12);
        // The rest of the current row counts as the first one skipped, the b row as the second.
        EXPECT_TRUE(table->skip_rows(2));
        EXPECT_FALSE(table->parse_string(field));
        EXPECT_STREQ(field, "last");
    }
    CExcelParse empty(nullptr, 0);
    EXPECT_EQ(empty.CountRows(), 0);
}

TEST_F(ExcelParseTest, AMissingTableIsFatal)
{
    // The message is matched as a regular expression, where a backslash is itself escaped; the
    // four in the source stand for one in the message.
    EXPECT_DEATH(CExcelParse("db\\missing.csv"), "excel file 'db\\\\missing.csv' not found");
}
