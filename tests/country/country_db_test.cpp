#include "country/country_db.h"
#include "engine/file.h"
#include "engine/log.h"
#include "script/excel_parse.h"
#include "script/new_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

struct Fatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Throw(const char* message)
{
    throw Fatal(message);
}

class FatalScope {
public:
    FatalScope() : previous_(SetFatalHandler(Throw)) {}
    ~FatalScope() { SetFatalHandler(previous_); }
    FatalScope(const FatalScope&) = delete;
    FatalScope& operator=(const FatalScope&) = delete;

private:
    FatalHandler previous_;
};

// Runs in a scratch folder.
class CountryDBFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is entered once, at the first file opened; before the scratch one.
        SetDataPath();
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(previous_), 0); }

    TempFolder folder_;
    char previous_[4096] = {};
};

void ReadTable(const std::string& text)
{
    CExcelParse table(text.data(), text.size());
    CCountryDB::Read(table);
}

TEST(CountryDB, LooksUpTagsAndNumbers)
{
    EXPECT_EQ(CCountryDB::TagToID("reb"), 296);
    EXPECT_EQ(CCountryDB::TagToID("eng"), 69);
    EXPECT_EQ(CCountryDB::TagToID("XYZ"), 0);
    EXPECT_EQ(CCountryDB::TagToID("---"), 0);
    EXPECT_STREQ(CCountryDB::IDToTag(297), "MIN");
    EXPECT_STREQ(CCountryDB::IDToTag(-1), "MIN");
    EXPECT_STREQ(CCountryDB::IDToTag(0), "---");
    EXPECT_STREQ(CCountryDB::IDToTag(195), "MIN");
    EXPECT_STREQ(CCountryDB::IDToName(400), TextStrings.GetString("MIN"));
}

// The tag lookup answers as a letter-case-blind compare with every tag in turn: each tag in any
// case finds its own number, and a text that is no tag only by its length, a byte outside A to
// Z folded or a sign finds none.
TEST(CountryDB, FindsEveryTagInAnyCaseAndNothingElse)
{
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return text;
    };
    for (CQZCountryID number = 1; number < kCountryCount; ++number) {
        const std::string tag = kCountryTags[number];
        SCOPED_TRACE(tag);
        std::string mixed = tag;
        mixed[1] = lower(tag.substr(1, 1))[0];
        for (const std::string& text : {tag, lower(tag), mixed})
            EXPECT_EQ(CCountryDB::TagToID(text.c_str()), number);
        for (const std::string& text : {tag.substr(0, 2), tag + "A", tag + " ", " " + tag,
                                        tag.substr(0, 2) + "\xC5", tag.substr(0, 2) + "-"})
            EXPECT_EQ(CCountryDB::TagToID(text.c_str()), 0) << text;
    }
    // Bytes that other case rules would fold onto a letter of a tag.
    for (const char* text : {"", "E", "\xC5NG", "EN\xC7", "ENG\xFF", "{NG", "@NG", "ENG\n", "--"})
        EXPECT_EQ(CCountryDB::TagToID(text), 0) << text;
    EXPECT_EQ(CCountryDB::TagToID(nullptr), 0);
}

TEST(CountryDB, NamesColours)
{
    EXPECT_EQ(CCountryDB::GetColor("Mauve"), 18);
    EXPECT_EQ(CCountryDB::GetColor("darkbrown"), 15);
    EXPECT_EQ(CCountryDB::GetColor("Black"), 0);
    EXPECT_EQ(CCountryDB::GetColor("DarkOrange"), 22);
    EXPECT_EQ(CCountryDB::GetColor(nullptr), 18);
}

TEST_F(CountryDBFile, StopsOnAnUnknownOrEmptyCountry)
{
    const char* const rows[] = {
        "---;Red;ENG;ENG;db_first;db_first;0;0;\r\n",
        "XYZ;Red;ENG;ENG;db_first;db_first;0;0;\r\n",
        "ENG;Red;---;ENG;db_first;db_first;0;0;\r\n",
        "ENG;Red;ENG;QQQ;db_first;db_first;0;0;\r\n",
        "ENG;Red;ENG",
    };
    for (const char* row : rows) {
        FatalScope scope;
        try {
            ReadTable(std::string("header\r\n") + row);
            ADD_FAILURE() << row;
        } catch (const Fatal& fatal) {
            EXPECT_STREQ(fatal.what(), "Error in DB") << row;
        }
    }
}

TEST_F(CountryDBFile, EndsAtTheEndOfTheFileWithoutEnd)
{
    ReadTable("");
    ReadTable("header\r\n");
    ReadTable("header\r\nEND");
    SUCCEED();
}
} // namespace
