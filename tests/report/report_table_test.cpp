// The report's tables as functions of their rows: cell texts, sorting, totals, scrolling and
// the remembered top row.

#include "report_fixture.h"

#include "engine/timer.h"
#include "military/war.h"
#include "report/report_table.h"
#include "ui/button.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The shown text of a cell, without its colour code.
std::string Shown(const CQZColumn& cell)
{
    // A cell's text opens with a four-character colour code, a percent sign and three digits. A
    // text shorter than that would make substr throw.
    return std::string(cell.GetText()).substr(4);
}

// Builds small tables from literal rows and reads them back as shown texts, so a test can compare
// a whole column in its current order. The order under test comes from Show, Sort or a header
// click.
class ReportTableTest : public ReportTest {
protected:
    // A table of a name column and a number column, rows appended in the order given.
    struct Row {
        const char* name;
        int number;
        // Goes into the row's _ObjectID.number. The scrolling tests recognise the top row by it;
        // the others leave it 0.
        unsigned identity;
    };
    std::unique_ptr<CQZTable> Table(const std::vector<Row>& rows)
    {
        auto table = std::make_unique<CQZTable>("test", 600);
        table->AddColumn("Name", 0, nullptr);
        table->AddColumn("Number", 80, nullptr);
        Fill(*table, rows);
        return table;
    }
    // Also refills a table after Hide, which empties the row list. Cells must follow the order of
    // the AddColumn calls in Table, as Column finds a cell by its column number.
    static void Fill(CQZTable& table, const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            CQZTableEntry* entry = table.NewRow();
            entry->AddCell(new CQZStringColumn(row.name));
            entry->AddCell(new CQZIntegerColumn(row.number));
            entry->_ObjectID.number = row.identity;
            table.AppendRow(entry);
        }
    }
    static std::vector<std::string> Column(const CQZTable& table, int column)
    {
        std::vector<std::string> texts;
        for (CNewListBoxEntry* entry : *table.GetRows())
            texts.push_back(Shown(*static_cast<CQZTableEntry*>(entry)->GetCell(column)));
        return texts;
    }
    // Sends a press and a release at one point just inside the button's corner, and returns the
    // table's answer to the release.
    CQZReturnType ClickHeader(CQZTable& table, int column)
    {
        CQZMenuBtn* button = table._HeaderButtons[size_t(column)];
        const CPoint at(button->GetPosition().x + 3, button->GetPosition().y + 3);
        CQZInputEvent down(CQZEVT_MOUSELBDOWN, 0, 0, at);
        table.Update(&down);
        CQZInputEvent up(CQZEVT_MOUSELBUP, 0, 0, at);
        return table.Update(&up);
    }
};

TEST_F(ReportTableTest, CellsShowTheirValuesInTheirOwnFormat)
{
    struct Case {
        float value;
        const char* text;
    };
    // One unit of the value counts as 100 000: 12.345 is 1 234 500 and shows as "1, 234 000", with
    // what lies below a thousand dropped. The group after the comma is filled to three digits, as
    // 10.05 shows with "005".
    for (const Case& c : {Case{12.345f, "1, 234 000"}, Case{9.92f, "0, 992 000"},
                          Case{0.5f, "50 000"}, Case{5.0f, "500 000"}, Case{10.05f, "1, 005 000"},
                          Case{10.5f, "1, 050 000"}, Case{0.0f, "0 000"}}) {
        EXPECT_EQ(Shown(CQZPopulationColumn(c.value)), c.text) << c.value;
        EXPECT_STREQ(CQZPopulationColumn(c.value).GetText(),
                     ("%777" + std::string(c.text)).c_str());
    }
    // 2.25 is exact in binary, a true tie between 2.2 and 2.3, and goes to the even digit.
    EXPECT_EQ(Shown(CQZNumericalColumn(2.25f)), "2.2");
    EXPECT_EQ(Shown(CQZMoneyColumn(3.5f)), "3.50 $");
    EXPECT_EQ(Shown(CQZNumericalColumn2Decimals(1.0f)), "1.00");
    EXPECT_EQ(Shown(CQZIntegerColumn(-7)), "-7");
    EXPECT_EQ(Shown(CQZEmptyColumn(9.0f)), " ");
    EXPECT_EQ(CQZEmptyColumn(9.0f).GetValue(), 9.0f);
    EXPECT_EQ(CQZStringColumn("Name").GetValue(), 0.0f);
    // A null text becomes an empty one behind the colour code, which is still there for Shown to
    // cut off.
    EXPECT_EQ(Shown(CQZStringColumn(nullptr)), "");
}

TEST_F(ReportTableTest, TextsFromDataFilesAreCutToTheirBytes)
{
    const std::string longName(600, 'n');
    CQZStringColumn cell(longName.c_str());
    // GetText includes the colour code, so the limit covers it too; one byte stays for the
    // terminating zero.
    EXPECT_EQ(std::strlen(cell.GetText()), size_t(kEYRTextSize - 1));
    CQZTable table(longName.c_str(), 600);
    EXPECT_EQ(std::strlen(table.GetTitle()), size_t(kEYRTextSize - 1));
}

TEST_F(ReportTableTest, ANewTableShowsTheGreatestFirstAndTextsFromA)
{
    auto table = Table({{"b", 2, 0}, {"a", 1, 0}, {"c", 3, 0}});
    table->Show();
    EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"a", "b", "c"}));
    table->Hide();
    table->_Header.SetSelected(1);
    // Hide has emptied the list, so the rows must be added again before Show can sort them by the
    // newly selected column.
    Fill(*table, {{"b", 2, 0}, {"a", 1, 0}, {"c", 3, 0}});
    table->Show();
    EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(ReportTableTest, EveryCompletedHeaderClickReversesTheOrder)
{
    // Names and numbers run opposite ways: a has the greatest number, c the least. The direction
    // starts greatest first and flips with each of the three clicks, ending at least first, which
    // for names means c, b, a.
    auto table = Table({{"b", 2, 0}, {"a", 3, 0}, {"c", 1, 0}});
    table->Show();
    ASSERT_EQ(Column(*table, 0), (std::vector<std::string>{"a", "b", "c"}));
    // A new column sorts the other way round from before, the same column again reverses.
    EXPECT_EQ(ClickHeader(*table, 1), kHandled);
    EXPECT_EQ(table->_Header.GetSelected(), 1);
    EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"1", "2", "3"}));
    ClickHeader(*table, 1);
    EXPECT_EQ(Column(*table, 1), (std::vector<std::string>{"3", "2", "1"}));
    ClickHeader(*table, 0);
    EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(ReportTableTest, EqualRowsKeepTheirOrderGreatestFirstAndComeReversedLeastFirst)
{
    auto table = Table({{"first", 5, 0}, {"second", 5, 0}, {"third", 7, 0}});
    table->_Header.SetSelected(1);
    table->Show();
    EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"third", "first", "second"}));
    table->_bSortDirection = false;
    table->Sort(1);
    // The exact mirror of the order above. A stable ascending sort would give first, second, third
    // instead, as the first two both hold 5.
    EXPECT_EQ(Column(*table, 0), (std::vector<std::string>{"second", "first", "third"}));
}

TEST_F(ReportTableTest, TheBottomLineTotalsTheValueColumns)
{
    CQZTable table("totals", 600);
    table.AddColumn("Name", 0, nullptr);
    table.AddColumn("Count", 0, nullptr);
    table.AddColumn("Money", 0, nullptr);
    table.AddColumn("Share", 0, nullptr);
    table.CreateBottomLine();
    EXPECT_EQ(table.GetBottomLine()->GetCellCount(), 0);
    for (int i = 1; i <= 3; ++i) {
        CQZTableEntry* row = table.NewRow();
        row->AddCell(new CQZStringColumn("row"));
        row->AddCell(new CQZIntegerColumn(i));
        row->AddCell(new CQZMoneyColumn(1.25f * i));
        row->AddCell(new CQZPercentColumn(10.0f));
        // A cell beyond the row's columns is not kept.
        row->AddCell(new CQZIntegerColumn(99));
        EXPECT_EQ(row->GetCellCount(), 4);
        table.AppendRow(row);
    }
    // Created anew now that the rows are in: the line made above came from an empty table and has
    // no cells.
    table.CreateBottomLine();
    const CQZTableEntry& bottom = *table.GetBottomLine();
    ASSERT_EQ(bottom.GetCellCount(), 4);
    EXPECT_EQ(Shown(*bottom.GetCell(0)), TextStrings.GetString("EYRTOTAL"));
    // Integer cells total into a figure with one decimal: 1 + 2 + 3 shows as 6.0.
    EXPECT_EQ(Shown(*bottom.GetCell(1)), "6.0");
    EXPECT_EQ(Shown(*bottom.GetCell(2)), "7.50 $");
    EXPECT_TRUE(bottom.GetCell(3)->IsPercent());
    // Shares are summed, not averaged: three rows of 10 give 30.
    EXPECT_EQ(bottom.GetCell(3)->GetValue(), 30.0f);
}

TEST_F(ReportTableTest, PageKeysScrollTwentyRows)
{
    std::vector<Row> rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back({"r", i, unsigned(i)});
    auto table = Table(rows);
    table->_Header.SetSelected(1);
    table->Show();
    auto top = [&] { return static_cast<CQZTableEntry*>(*table->GetRows()->GetFirstVisible()); };
    // Numbers 0 to 99 sorted greatest first put 99 on top. One page down moves 20 rows to 79, a
    // second to 59, and page up returns to 79.
    EXPECT_EQ(top()->_ObjectID.number, 99u);
    CQZInputEvent down(CQZEVT_KEYUP, kEYRKeyPageDown, 0, CPoint());
    EXPECT_EQ(table->Update(&down), kHandled);
    EXPECT_EQ(top()->_ObjectID.number, 79u);
    table->Update(&down);
    CQZInputEvent up(CQZEVT_KEYUP, kEYRKeyPageUp, 0, CPoint());
    table->Update(&up);
    EXPECT_EQ(top()->_ObjectID.number, 79u);
}

TEST_F(ReportTableTest, HideAndShowKeepTheTopRowWhileItExists)
{
    std::vector<Row> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back({"r", i, unsigned(i)});
    auto table = Table(rows);
    table->_Header.SetSelected(1);
    table->Show();
    CQZInputEvent down(CQZEVT_KEYUP, kEYRKeyPageDown, 0, CPoint());
    table->Update(&down);
    auto top = [&] { return static_cast<CQZTableEntry*>(*table->GetRows()->GetFirstVisible()); };
    ASSERT_EQ(top()->_ObjectID.number, 39u);
    table->Hide();
    EXPECT_TRUE(table->GetRows()->IsEmpty());
    Fill(*table, rows);
    table->Show();
    // Fill has made new entries, so the old top row can only be found again by its identity, not
    // by its pointer.
    EXPECT_EQ(top()->_ObjectID.number, 39u);
    // Gone: the first row again.
    table->Update(&down);
    table->Hide();
    Fill(*table, {{"r", 1, 1}, {"r", 2, 2}});
    table->Show();
    // The page down had left row 19 on top. Neither new row has that identity, so the list starts
    // at its first row, the one with the greater number.
    EXPECT_EQ(top()->_ObjectID.number, 2u);
}

TEST_F(ReportTableTest, CountryCellsAreColouredByTheirRelationToThePlayer)
{
    CQZCountry* enemy = MakeCountry(30, false);
    CQZCountry* ally = MakeCountry(31, false);
    MakeCountry(32, false);
    CQZPlayer& me = MakePlayer(20);
    auto* attackers = new CQZAlliance(true);
    attackers->_Participants.Append(me.GetNumber());
    auto* defenders = new CQZAlliance(true);
    defenders->_Participants.Append(enemy->GetNumber());
    // The player stands on the attacking side and country 30 on the defending side; this war is
    // what makes 30 an enemy.
    gGlobal._Wars.Append(
        new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders, CDate()));
    me._pDiplomacy->_Relations[ally->GetNumber()]._bAllied = true;

    struct Case {
        CQZCountryID country;
        const char* colour;
    };
    // In order: an enemy at war, an ally, the player's own country, and a country with neither
    // tie, which gets the same code as plain texts.
    for (const Case& c : {Case{30, "%006"}, Case{31, "%060"}, Case{20, "%067"}, Case{32, "%777"}}) {
        CQZCountryColumn cell(c.country);
        EXPECT_EQ(std::string(cell.GetText()).substr(0, 4), c.colour) << c.country;
        EXPECT_EQ(Shown(cell), CQZCountry::_pCountry[c.country]->GetName());
    }
    // A country that does not exist keeps its name from the table, uncoloured.
    CQZCountryColumn gone(60);
    EXPECT_EQ(std::string(gone.GetText()).substr(0, 4), "%777");
    EXPECT_EQ(gone.GetSprite(), nullptr);
}

} // namespace

// The cells write their figures without printf; what they show must be what printf wrote.
TEST_F(ReportTableTest, FiguresReadAsPrintfWritesThem)
{
    // Includes exact ties such as 0.125 and 0.25, decimals a float can only come near such as
    // 1.005, negatives that round to zero but keep their minus sign, figures of 39 digits, and
    // values that are not finite.
    const float values[] = {0.0f,        -0.0f,    0.005f,      0.015f,       0.125f,  1.005f,
                            2.675f,      -2.675f,  0.05f,       0.25f,        -0.25f,  99.95f,
                            1e-7f,       -1e-7f,   123456.789f, -98765.4321f, 3.4e38f, -3.4e38f,
                            1.0f / 3.0f, INFINITY, -INFINITY,   NAN,          -NAN};
    for (float v : values) {
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.2f $", static_cast<double>(v));
        // Five bytes of the cell are not available to the figure: four for the colour code and one
        // for the terminating zero. A longer figure is cut there, so the expected text is cut
        // alike.
        EXPECT_EQ(Shown(CQZMoneyColumn(v)), std::string(expected).substr(0, kEYRTextSize - 5)) << v;
        // The format yields a backslash before the percent sign, so 0.25 gives "0.2\%".
        std::snprintf(expected, sizeof expected, "%.1f\\%%", static_cast<double>(v));
        EXPECT_EQ(Shown(CQZPercentColumn(v)), std::string(expected).substr(0, kEYRTextSize - 5))
            << v;
        std::snprintf(expected, sizeof expected, "%.1f", static_cast<double>(v));
        EXPECT_EQ(Shown(CQZNumericalColumn(v)), std::string(expected).substr(0, kEYRTextSize - 5))
            << v;
        std::snprintf(expected, sizeof expected, "%.2f", static_cast<double>(v));
        EXPECT_EQ(Shown(CQZNumericalColumn2Decimals(v)),
                  std::string(expected).substr(0, kEYRTextSize - 5))
            << v;
    }
    // The least int is written as a subtraction because 2147483648 by itself does not fit an int.
    for (int v : {0, 7, -7, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(Shown(CQZIntegerColumn(v)), std::to_string(v));
    }
}
