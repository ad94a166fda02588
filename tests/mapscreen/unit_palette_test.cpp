/*
 * Checks that a semicolon-separated country table is parsed into CCountryDB rows, and that the two
 * palettes a row names are mixed into one unit palette. One test writes small BMP palettes to a
 * scratch folder, loads them through CPalette and feeds table text through CExcelParse; the other
 * reads the table from the data folder. Results are looked up by country number. Both tests set
 * the shared CVideo format to 0 while they run and empty the shared CPalette::_DB, so neither
 * leaves palettes or a format behind.
 */
#include "country/country.h"
#include "country/country_db.h"
#include "engine/file.h"
#include "mapscreen/country_view.h"
#include "script/excel_parse.h"
#include "support/temp_folder.h"
#include "ui/palette.h"
#include "ui/video.h"
#include "worldgen/bmp_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

// The unit counters' palettes that the country table names.

namespace {

// Runs in a scratch folder that the palettes are written to.
class CountryDBFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is entered once, at the first file opened; before the scratch one.
        SetDataPath();
        ASSERT_NE(getcwd(previous_, sizeof previous_), nullptr);
        // FlatPalette writes to a relative path, so the working directory has to be the scratch
        // folder before a test makes a palette.
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        CPalette::_DB.DeleteAll();
        // The 16-bit tables are made in the screen's format.
        previousFormat_ = CVideo::_RGBFormat;
        CVideo::_RGBFormat = 0;
    }
    void TearDown() override
    {
        CPalette::_DB.DeleteAll();
        CVideo::_RGBFormat = previousFormat_;
        ASSERT_EQ(chdir(previous_), 0);
    }

    TempFolder folder_;
    char previous_[4096] = {};
    int previousFormat_ = 2;
};

// A palette file whose entries all have one colour except entry 0, loaded.
CPalette* FlatPalette(const char* name, int r, int g, int b)
{
    worldgen::Palette colours{};
    for (size_t i = 1; i < colours.size(); ++i)
        colours[i] = worldgen::Rgb{uint8_t(r), uint8_t(g), uint8_t(b)};
    // The file goes under gfx/palette/, yet the lookup below is given the bare name. Null is
    // returned when the write fails.
    const std::string path = std::string("gfx/palette/") + name;
    if (!worldgen::WriteBinaryFile(path, worldgen::EncodeBmp8(2, 1, {1, 1}, colours)))
        return nullptr;
    return CPalette::FindPalette(name);
}

void ReadTable(const std::string& text)
{
    CExcelParse table(text.data(), text.size());
    CCountryDB::Read(table);
}

TEST_F(CountryDBFile, ReadsRowsByNumberAndMixesTheSecondPalette)
{
    FlatPalette("t-infantry c-min.bmp", 1, 1, 1);
    const CPalette* first = FlatPalette("db_first.bmp", 10, 20, 30);
    const CPalette* second = FlatPalette("db_second.bmp", 200, 100, 50);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // Guards the comparison further down: with equal colours in both palettes, the mix would look
    // right whichever one an entry came from.
    ASSERT_NE(first->_Normal[5], second->_Normal[5]);
    // Covers parsing details: a lower-case tag, a capital cell that is no number, a negative
    // portrait and a surplus cell.
    ReadTable("tag;colour;names;units;pal;pal2;capital;portrait;\r\n"
              "ENG;DarkBrown;SCO;FRA;db_first;db_second;7;12;\r\n"
              "fra;Mauve;ENG;ENG;db_first;db_first;x3;-2;extra;\r\n"
              "END;\r\n"
              "SPA;Red;ENG;ENG;db_first;db_first;1;1;\r\n");
    const CCountryDB& eng = CCountryDB::Get(69);
    EXPECT_EQ(eng._nColor, 15);
    EXPECT_EQ(eng._nLeaderNames, 76);
    EXPECT_EQ(eng._nUnitNationality, 72);
    EXPECT_EQ(eng._nCapitalFrame, 7);
    EXPECT_EQ(eng._nPortraitFrame, 12);
    for (int variant = 0; variant < 3; ++variant) {
        for (int entry = 0; entry < 256; ++entry) {
            // Entries 225 to 239, fifteen of them, come from the second palette, and the rest from
            // the first.
            const CPalette* from = entry >= 225 && entry <= 239 ? second : first;
            EXPECT_EQ(CCountryView::GetUnitPalette(69).Table(variant)[entry],
                      from->Table(variant)[entry])
                << variant << " " << entry;
        }
    }
    // The top byte is the colour number: 0x0F is 15, and 0x12 is 18 for the second row.
    EXPECT_EQ(CQZCountry::GetCountryColor(69), 0x0F204080u);

    const CCountryDB& fra = CCountryDB::Get(72);
    EXPECT_EQ(fra._nColor, 18);
    // The cell "x3" does not start with a digit and reads as 0.
    EXPECT_EQ(fra._nCapitalFrame, 0);
    EXPECT_EQ(fra._nPortraitFrame, -2);
    EXPECT_EQ(CQZCountry::GetCountryColor(72), 0x1200C0FFu);
    // Rows after "END" are not read.
    EXPECT_EQ(CCountryDB::Get(77)._nLeaderNames, 30);
}

TEST(CountryDBGenerated, ReadsTheSampleWorldsTable)
{
    SetDataPath();
    const int format = CVideo::_RGBFormat;
    CVideo::_RGBFormat = 0;
    CCountryDB::Init();
    EXPECT_EQ(CCountryDB::Get(69)._nColor, CCountryDB::GetColor("Red"));
    EXPECT_EQ(CCountryDB::Get(46)._nUnitNationality, 30);
    EXPECT_EQ(CCountryDB::Get(296)._nLeaderNames, 30);
    // The second palette's white accents reach entries 225 to 239 only.
    EXPECT_EQ(CCountryView::GetUnitPalette(69)._Normal[230] & 0xFFFF,
              CVideo::TrueToHigh(255, 255, 230));
    EXPECT_NE(CCountryView::GetUnitPalette(69)._Normal[240] & 0xFFFF,
              CVideo::TrueToHigh(255, 255, 240));
    // Put back by hand, since this test runs without the fixture.
    CVideo::_RGBFormat = format;
    CPalette::_DB.DeleteAll();
}

} // namespace
