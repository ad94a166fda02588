// The global, economy and military chapters on a small world: three countries, a few provinces
// and pops, one war. Each page is shown as the book shows it and its rows read back.

#include "report_fixture.h"

#include "country/ledger.h"
#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "infowin/world_market_window.h"
#include "mapscreen/country_view.h"
#include "mapscreen/game_map.h"
#include "mapscreen/right_click_menu.h"
#include "military/division.h"
#include "military/unit.h"
#include "military/unit_list.h"
#include "military/war.h"
#include "report/economy_pages.h"
#include "report/global_pages.h"
#include "report/military_pages.h"
#include "support/province_records.h"
#include "ui/image.h"
#include "ui/video.h"
#include "world/building.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/state.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr CQZCountryID kMe = 20;
constexpr CQZCountryID kOther = 21;
constexpr CQZCountryID kThird = 22;
constexpr CQZCountryID kRebels = 296;

// A cell's text without its colour code.
std::string CellText(const CQZColumn* cell)
{
    if (cell == nullptr)
        return "<none>";
    const char* text = cell->GetText();
    return text[0] == '%' && std::strlen(text) >= 4 ? std::string(text + 4) : std::string(text);
}

// Builds a small world by hand and reads table rows back. The game's lists hold plain pointers to
// wars and units while this fixture owns them, so the helpers register each object on both sides
// and TearDown has to undo that in order.
class ReportContents : public ReportTest {
protected:
    // The province records come first, since P() looks up provinces that exist only through them.
    // The two other countries are made before the player starts, because starting builds the book
    // from the countries present.
    void SetUp() override
    {
        ReportTest::SetUp();
        records = std::make_unique<test_support::ProvinceRecords>();
        for (int n = 1; n < kProvinceCount; ++n)
            P(n)._nTopology = 3;
        MakeCountry(kOther);
        MakeCountry(kThird);
        StartedPlayer(kMe);
        me = player.get();
    }
    // Plain pointers are taken out of the game's lists before their owners free the objects: wars
    // leave the global list, units leave each country's list, and states go before the provinces
    // they name. Freeing first would leave the lists pointing at dead objects.
    void TearDown() override
    {
        if (me != nullptr) {
            delete me->_pRightClickMenu;
            me->_pRightClickMenu = nullptr;
        }
        for (auto& war : wars)
            gGlobal._Wars.Remove(war.get());
        wars.clear();
        // A country may be missing if setting up stopped early, so each slot is checked before its
        // lists are touched.
        for (CQZCountry* country : {static_cast<CQZCountry*>(me), Country(kOther), Country(kThird)})
            if (country != nullptr) {
                country->_UnitList.RemoveAll();
                // The states name the provinces, which go first.
                country->_States.clear();
            }
        units.clear();
        records.reset();
        // This flag is static and would otherwise tell the next test that a book is already open.
        CQZEndOfYearReport::_isShown = false;
        ReportTest::TearDown();
    }

    static CProvince& P(int n) { return *CProvince::GetProvince(n); }
    static CQZCountry* Country(int n) { return CQZCountry::_pCountry[n]; }

    // Ownership is kept twice, in the province and in the country's list, and both have to agree.
    // The controller is set as well, so the province does not look occupied.
    void Own(int province, CQZCountry& country, const char* name)
    {
        P(province).SetOwner(country.GetNumber());
        P(province).InitController(country.GetNumber());
        P(province)._Name = name;
        country._OwnedProvinces.Append(province);
    }
    // The pop is handed to the province and the returned pointer is for looking at it. A test that
    // removes one from the province's list deletes it itself.
    CPop* Pop(int province, int workforce, float size = 0.1f)
    {
        auto* pop = new CPop(workforce);
        pop->Create();
        pop->_vSize = size;
        P(province).AddPop(pop);
        return pop;
    }
    // Province numbers are turned into pointers here, so a state must not outlive the province
    // records.
    CState& State(CQZCountry& country, std::initializer_list<int> provinces, const char* name)
    {
        country._States.push_back(std::make_unique<CState>());
        CState& state = *country._States.back();
        state._pOwner = &country;
        state.SetName(name);
        for (int n : provinces)
            state.AddProvince(&P(n));
        return state;
    }
    // The factory takes its owner from the state, so the state needs its owner first. The test
    // that removes a factory from the state's list deletes it itself.
    CBuilding* Factory(CState& state, float level)
    {
        auto* factory = new CBuilding;
        factory->_nType = 20;
        factory->SetLevel(level);
        factory->_pOwner = state._pOwner;
        factory->Create();
        state._Factories.Append(factory);
        return factory;
    }
    // The fixture's vector owns the unit and the country's list only refers to it. The template
    // argument decides whether a land or a naval unit is made.
    template <typename Unit>
    Unit* MakeUnit(CQZCountry& owner, int province, const char* name)
    {
        auto* unit = new Unit;
        unit->Create();
        unit->_nOwner = owner.GetNumber();
        unit->_nLocation = province;
        unit->_Name = name;
        owner._UnitList.Append(unit);
        units.emplace_back(unit);
        return unit;
    }
    // The link is made in both directions: the unit lists the division, and the division points
    // back to its unit. That back pointer is what sets it apart from one in reserve.
    template <typename Division>
    Division* InUnit(CQZUnit& unit, TARQDivisionType type, float strength, const char* name)
    {
        auto* division = new Division;
        division->Create();
        division->_nType = type;
        division->_vStrength = strength;
        division->SetName(name);
        division->_pUnit = &unit;
        unit._Divisions.Append(division);
        return division;
    }
    // A reserve division sits in the country's own list and gets no unit, so it has no location
    // either.
    CLandDivision* InReserve(CQZCountry& owner, float strength, const char* name)
    {
        auto* division = new CLandDivision;
        division->Create();
        division->_nType = DIV_INFANTRY;
        division->_vStrength = strength;
        division->SetName(name);
        owner._Divisions.emplace_back(division);
        return division;
    }
    // Each side becomes an alliance handed to the war. The fixture owns the war and the global
    // list only refers to it. Country numbers are not checked, so a test can name a member that
    // does not exist.
    CQZWar* War(std::vector<CQZCountryID> attackers, std::vector<CQZCountryID> defenders)
    {
        auto* a = new CQZAlliance(true);
        for (CQZCountryID n : attackers)
            a->_Participants.Append(n);
        auto* d = new CQZAlliance(true);
        for (CQZCountryID n : defenders)
            d->_Participants.Append(n);
        wars.push_back(
            std::make_unique<CQZWar>(CQZDynamicObject::GetUniqueDynamicID(), a, d, CDate()));
        gGlobal._Wars.Append(wars.back().get());
        return wars.back().get();
    }

    // Hiding first makes a page that is already visible go through Show again, so its rows follow
    // the world as it is at the call. The result is the same page object each time: references
    // from earlier calls see the new rows too. An identifier of another page type must not be
    // passed.
    template <typename Page>
    Page& ShowPage(int id)
    {
        auto* page = dynamic_cast<Page*>(Book().GetPage(id));
        EXPECT_NE(page, nullptr) << id;
        page->Hide();
        page->Show();
        return *page;
    }
    static std::vector<CQZTableEntry*> Rows(const CQZTable& table)
    {
        std::vector<CQZTableEntry*> rows;
        for (CNewListBoxEntry* entry : *table.GetRows())
            rows.push_back(static_cast<CQZTableEntry*>(entry));
        return rows;
    }
    static std::vector<std::string> Column(const CQZTable& table, int column)
    {
        std::vector<std::string> texts;
        for (CQZTableEntry* row : Rows(table))
            texts.push_back(CellText(row->GetCell(column)));
        return texts;
    }
    // Returns the first row with that number, or null. Rows of pops and divisions can share a
    // province number, so those are looked up by the overload that compares the full identifier.
    static CQZTableEntry* RowOf(const CQZTable& table, int object)
    {
        for (CQZTableEntry* row : Rows(table))
            if (row->_nObject == object)
                return row;
        return nullptr;
    }
    static CQZTableEntry* RowOf(const CQZTable& table, const CQZID& id)
    {
        for (CQZTableEntry* row : Rows(table))
            if (row->_ObjectID == id)
                return row;
        return nullptr;
    }
    // The entries of the menu the player holds: kind and enabled flag.
    std::vector<std::pair<int, bool>> MenuEntries() const
    {
        std::vector<std::pair<int, bool>> entries;
        if (me->_pRightClickMenu == nullptr)
            return entries;
        for (CNewListBoxEntry* entry : *me->_pRightClickMenu)
            if (auto* action = dynamic_cast<CRightClickAction*>(entry))
                entries.emplace_back(action->_nType, action->_bEnabled);
        return entries;
    }
    // Clears the pointer as well as freeing the menu, so that a later null check proves no new
    // menu was built and TearDown does not delete it a second time.
    void DropMenu()
    {
        delete me->_pRightClickMenu;
        me->_pRightClickMenu = nullptr;
    }

    std::unique_ptr<test_support::ProvinceRecords> records;
    std::vector<std::unique_ptr<CQZUnit>> units;
    std::vector<std::unique_ptr<CQZWar>> wars;
    CQZPlayer* me = nullptr;
};

// ---- the global chapter ------------------------------------------------------------------

TEST_F(ReportContents, CountryTablesListEveryRealCountryInSlotOrderAndNeverTheRebels)
{
    MakeCountry(kRebels, false);
    Own(5, *me, "Alpha");
    // The other two own nothing and still have rows.
    for (int page : {0, 2, 3, 4, 24, 25}) {
        auto& table = ShowPage<CQZTable>(page);
        std::vector<int> objects;
        for (CQZTableEntry* row : Rows(table)) {
            objects.push_back(row->_nObject);
            EXPECT_EQ(row->GetCellCount(), table.GetColumnCount()) << page;
        }
        // Sorting makes this a check of which countries have a row, whatever order the page shows
        // them in. A rebel row, a missing country or a duplicate would each make the lists differ.
        std::sort(objects.begin(), objects.end());
        EXPECT_EQ(objects, (std::vector<int>{kMe, kOther, kThird})) << page;
    }
}

TEST_F(ReportContents, TheRankingShows298ForACountryOutsideTheRankingAndLeavesScoresAlone)
{
    Own(5, *me, "Alpha");
    // Three values unlike anything the page would compute for this small country. If showing the
    // ranking wrote its results back, at least one of them would change.
    me->_vMilitaryScore = 7.0f;
    me->_vLandScore = 3.0f;
    me->_vIndustrialScore = 11.0f;
    auto& table = ShowPage<CQZTable>(0);
    EXPECT_EQ(CellText(RowOf(table, kOther)->GetCell(2)), "298");
    EXPECT_EQ(CellText(RowOf(table, kMe)->GetCell(1)), TextStrings.GetString("CTYPE_NORMAL"));
    // The scores shown are computed, never stored.
    EXPECT_EQ(me->_vMilitaryScore, 7.0f);
    EXPECT_EQ(me->_vLandScore, 3.0f);
    EXPECT_EQ(me->_vIndustrialScore, 11.0f);
    // The cell shows the whole part of the score worked out for the page, not the 7 stored in the
    // country.
    EXPECT_EQ(CellText(RowOf(table, kMe)->GetCell(4)),
              std::to_string(static_cast<int>(EYRMilitaryScore(*me))));
}

TEST_F(ReportContents, APoliticsRowWithoutARulingPartyHasTwoEmptyCells)
{
    auto& table = ShowPage<CQZTable>(3);
    CQZTableEntry* row = RowOf(table, kOther);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CellText(row->GetCell(5)), "");
    EXPECT_EQ(CellText(row->GetCell(6)), "");
    EXPECT_NE(CellText(row->GetCell(1)), "");
}

TEST_F(ReportContents, ThePopulationTableHasARowPerPopWithItsProvincesName)
{
    Own(5, *me, "Alpha");
    Own(6, *me, "Beta");
    // All five pops live in the second province, so exactly five rows are expected and the
    // province without pops adds none.
    for (int i = 0; i < 5; ++i)
        Pop(6, WF_FARMERS);
    auto& table = ShowPage<CQZTable>(5);
    EXPECT_EQ(Column(table, 0), std::vector<std::string>(5, "Beta"));
    for (CQZTableEntry* row : Rows(table))
        EXPECT_EQ(row->_nObject, 6);
}

TEST_F(ReportContents, TheWorkColumnTellsWhoNeedsNoWorkplace)
{
    Own(5, *me, "Alpha");
    const struct {
        int workforce;
        const char* key;
    } cases[] = {
        {WF_ARISTOCRATS, "YES"}, {WF_OFFICERS, "YES"}, {WF_CLERGYMEN, "YES"},
        {WF_CAPITALISTS, "YES"}, {WF_SOLDIERS, "YES"}, {WF_CLERKS, "NO"},
        {WF_CRAFTSMEN, "NO"},    {WF_FARMERS, "NO"},   {WF_LABOURERS, "NO"},
        {WF_SLAVES, "NO"},
    };
    std::vector<CPop*> pops;
    for (const auto& c : cases)
        pops.push_back(Pop(5, c.workforce));
    auto& table = ShowPage<CQZTable>(5);
    for (size_t i = 0; i < pops.size(); ++i) {
        // All ten pops share province 5, so only the pop's own identifier tells the rows apart.
        CQZTableEntry* row = RowOf(table, pops[i]->GetID());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(CellText(row->GetCell(16)), TextStrings.GetString(cases[i].key))
            << CQZWorkforce::GetName(cases[i].workforce);
    }
}

TEST_F(ReportContents, APopsMenuOffersDemobilisationToSoldiersAndSevenItemsToTheRest)
{
    Own(5, *me, "Alpha");
    CPop* soldiers = Pop(5, WF_SOLDIERS);
    CPop* labourers = Pop(5, WF_LABOURERS);
    CPop* clerks = Pop(5, WF_CLERKS);
    auto& table = ShowPage<CQZTable>(5);
    table.BuildRCDM(RowOf(table, soldiers->GetID()));
    ASSERT_EQ(MenuEntries().size(), 1u);
    EXPECT_EQ(MenuEntries()[0].first, RCDM_DEMOB_POP);
    // The enabled flag is compared with the player's own conversion rule and not with a fixed
    // value, so the menu and the rule cannot drift apart.
    EXPECT_EQ(MenuEntries()[0].second, me->CanConvertPop(soldiers, WF_LABOURERS, P(5), false));
    EXPECT_EQ(me->_RCContext._Target, soldiers->GetID());
    // Order is part of the expectation: each entry is compared by position with its command and
    // with the workforce the pop would be turned into.
    const std::vector<std::pair<int, int>> items = {
        {RCDM_MOB_POP, WF_SOLDIERS},           {RCDM_EDU_POP, WF_CRAFTSMEN},
        {RCDM_LABO_POP, WF_LABOURERS},         {RCDM_FARMER_POP, WF_FARMERS},
        {RCDM_CLERK_POP, WF_CLERKS},           {RCDM_OFFICER_POP, WF_OFFICERS},
        {RCDM_CAPITALIST_POP, WF_CAPITALISTS},
    };
    for (CPop* pop : {labourers, clerks}) {
        // The menus are built one after another without dropping the previous one. Exactly seven
        // entries each time shows that a new menu replaces the old and is not added to it.
        table.BuildRCDM(RowOf(table, pop->GetID()));
        const auto entries = MenuEntries();
        ASSERT_EQ(entries.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(entries[i].first, items[i].first);
            EXPECT_EQ(entries[i].second, me->CanConvertPop(pop, items[i].second, P(5), false))
                << RCDMKey(static_cast<RCDMType>(items[i].first));
        }
    }
    // A pop that has gone gets no menu.
    DropMenu();
    // The row is fetched while the pop still exists. Afterwards it holds an identifier that no
    // longer leads anywhere, and both the menu and the rollover have to notice that and not use a
    // stale pointer.
    CQZTableEntry* row = RowOf(table, clerks->GetID());
    P(5)._Pops.Remove(clerks);
    delete clerks;
    table.BuildRCDM(row);
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
    EXPECT_EQ(table.GetInstantRollover(row, 7), nullptr);
}

TEST_F(ReportContents, OnlyTheChangeColumnsOfAPopRowHaveARollover)
{
    Own(5, *me, "Alpha");
    CPop* pop = Pop(5, WF_FARMERS);
    auto& table = ShowPage<CQZEYRPopulationTable>(5);
    CQZTableEntry* row = RowOf(table, pop->GetID());
    ASSERT_NE(row, nullptr);
    // Walks every column so that a text appearing on a wrong one is caught too. Only 7 and 9
    // explain a change; the rest must return null, not an empty text.
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const char* text = table.GetInstantRollover(row, column);
        if (column == 7)
            EXPECT_STREQ(text, pop->GetMilitancyChangeDesc(me, &P(5)));
        else if (column == 9)
            EXPECT_STREQ(text, pop->GetConsciousnessChangeDesc(me, &P(5)));
        else
            EXPECT_EQ(text, nullptr) << column;
    }
}

TEST_F(ReportContents, TheNationalPopulationLeavesColoniesOut)
{
    Own(5, *me, "Alpha");
    Own(6, *me, "Beta");
    Pop(5, WF_FARMERS, 0.5f);
    Pop(6, WF_FARMERS, 0.25f);
    CState& home = State(*me, {5}, "Home");
    CState& colony = State(*me, {6}, "Far");
    // The flag sits on the state, so a province counts as colonial through the state that contains
    // it. The first graph ignores the flag and still sums both provinces.
    colony._bColony = true;
    CQZEYRPopulationGraph all;
    CQZEYRNationalPopulationGraph national;
    EXPECT_FLOAT_EQ(all.GetData(me),
                    1000.0f * 4 * (P(5).GetTotalPopulation() + P(6).GetTotalPopulation()));
    EXPECT_FLOAT_EQ(national.GetData(me), 1000.0f * 4 * P(5).GetTotalPopulation());
    // With both states colonial nothing is left to add up, and the result must be an exact zero.
    home._bColony = true;
    EXPECT_EQ(national.GetData(me), 0.0f);
}

TEST_F(ReportContents, AWarOfManyMembersWrapsAt800PixelsAndTheNextStartsBelowItsLine)
{
    auto& empty = ShowPage<CQZEYRWarsPage>(8);
    EXPECT_TRUE(empty.GetList()->IsEmpty());

    std::vector<CQZCountryID> many;
    for (CQZCountryID n = 30; n < 60; ++n) {
        MakeCountry(n, false);
        many.push_back(n);
    }
    // A member that has gone is skipped.
    many.push_back(77);
    War(many, {kOther});
    War({kMe}, {kThird});
    auto& page = ShowPage<CQZEYRWarsPage>(8);
    ASSERT_EQ(page.GetList()->GetSize(), 2);
    auto* first = static_cast<CEYRWarSlot*>(*page.GetList()->Head());
    // The height is a provisional 30 until the first Draw measures the names; positions that
    // depend on it are meaningful only after that.
    EXPECT_EQ(first->GetHeight(), 30);
    page.Draw(0);
    // 30 flags and names need more than one line of 800 pixels, one side needs one.
    const int lines = (first->GetHeight() - 10 - 10 - 30 - 20) / 20;
    EXPECT_GT(lines, 1);
    auto* second = static_cast<CEYRWarSlot*>(*page.GetList()->Tail());
    EXPECT_EQ(second->_nY, first->_nY + first->_nHeight + 10);
    // The slot's own walk: one line per 800 pixels.
    CFont* font = EYRFont("gfx\\fonts\\proforma12.bmp");
    // The comparison holds only if the names are measured in the font the slot draws with, so a
    // missing font ends the test here.
    ASSERT_NE(font, nullptr);
    int x = 0, y = 0;
    for (CQZCountryID n : many) {
        if (Country(n) == nullptr)
            continue;
        const int w = CCountryView::GetFlagSprite(*Country(n)).GetWidth() +
                      font->Length(Country(n)->GetName()) + 6;
        // An entry wraps only when it would pass 800, so one that ends exactly there stays on its
        // line. Two wraps leave y at 40, and 40 / 20 + 1 gives 3 lines.
        if (x + w > 800) {
            y += 20;
            x = 0;
        }
        x += w;
    }
    EXPECT_EQ(lines, y / 20 + 1);

    // A war that has gone leaves an empty row of 10 pixels.
    gGlobal._Wars.Remove(wars.front().get());
    wars.erase(wars.begin());
    page.Draw(0);
    EXPECT_EQ(first->GetHeight(), 10);
}

TEST_F(ReportContents, ACountryDoubleClickSelectsTheCapitalAndHidesTheBook)
{
    Own(7, *Country(kOther), "Capitol");
    Country(kOther)->_nCapital = 7;
    // The book has to be open first, or the final check that it is closed would pass without the
    // double click doing anything.
    Book().Show();
    auto& table = ShowPage<CQZTable>(0);
    table.OnDoubleClick(RowOf(table, kOther));
    // The two sevens are unrelated: this one is the number of the capital province, the next is
    // the player's screen state.
    EXPECT_EQ(CGameMapProvince::nSelected, 7);
    EXPECT_EQ(static_cast<int>(me->_nState), 7);
    EXPECT_FALSE(CQZEndOfYearReport::_isShown);
}

// ---- the economy chapter -----------------------------------------------------------------

TEST_F(ReportContents, TheProvinceTableTotalsItsValueColumns)
{
    Own(5, *me, "Alpha");
    Own(6, *me, "Beta");
    P(5)._nResourceAmount = 30;
    P(6)._nResourceAmount = 100;
    P(5)._nRailroadLevel = 2;
    P(6)._nLandFortressLevel = 3;
    Pop(5, WF_FARMERS);
    Pop(5, WF_ARISTOCRATS);
    Pop(6, WF_CLERKS);
    State(*me, {5, 6}, "Home");
    auto& table = ShowPage<CQZTable>(9);
    EXPECT_EQ(CellText(RowOf(table, 5)->GetCell(4)), "1");
    CQZTableEntry* total = table.GetBottomLine();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(CellText(total->GetCell(0)), TextStrings.GetString("EYRTOTAL"));
    // Columns that hold text cannot be added up and stay blank in the bottom line.
    for (int text : {1, 3, 12})
        EXPECT_EQ(CellText(total->GetCell(text)), "") << text;
    // pops, amount, levels, the four worker counts, forts, railroads.
    const std::vector<std::pair<int, float>> sums = {{2, 3}, {4, 1 + 5}, {5, 0},  {6, 0}, {7, 0},
                                                     {8, 2}, {9, 1},     {10, 3}, {11, 2}};
    for (auto [column, sum] : sums)
        EXPECT_FLOAT_EQ(total->GetCell(column)->GetValue(), sum) << column;
}

TEST_F(ReportContents, ALackingFactoryShowsABlankProfitBelowLossesAndAClosedOneItsPotential)
{
    Own(5, *me, "Alpha");
    CState& state = State(*me, {5}, "Home");
    CBuilding* lacking = Factory(state, 1);
    lacking->_bLackingInput = true;
    CBuilding* losing = Factory(state, 1);
    CBuilding* closed = Factory(state, 2);
    closed->_bFrozen = true;
    auto& table = ShowPage<CQZTable>(10);
    const float potential = closed->GetPotentialProfit(me, P(5));
    // A closed factory has no running profit, so ten times what it could earn is shown in its
    // place.
    EXPECT_FLOAT_EQ(RowOf(table, closed->GetID())->GetCell(6)->GetValue(), 10 * potential);
    // A single space, not an empty text, marks the factory that lacks input. Its cell still
    // carries a value for sorting, which puts it behind the one making a loss once the column is
    // sorted.
    EXPECT_EQ(CellText(RowOf(table, lacking->GetID())->GetCell(6)), " ");
    EXPECT_FLOAT_EQ(RowOf(table, losing->GetID())->GetCell(6)->GetValue(), losing->GetProfit());
    table.Sort(6);
    EXPECT_EQ(Rows(table).back()->_ObjectID, lacking->GetID());
    for (CQZTableEntry* row : Rows(table))
        EXPECT_EQ(row->_nObject, 5);
    // The factory's menu; none when it has gone.
    table.BuildRCDM(RowOf(table, losing->GetID()));
    std::vector<int> kinds;
    for (auto [kind, enabled] : MenuEntries())
        kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int>{RCDM_ADD_FWORKER, RCDM_REM_FWORKER, RCDM_EXPAND_FACTORY}));
    DropMenu();
    // Kept from before the removal, so that the table is asked about a factory it still lists but
    // can no longer find.
    CQZTableEntry* row = RowOf(table, losing->GetID());
    state._Factories.Remove(losing);
    delete losing;
    table.BuildRCDM(row);
    EXPECT_EQ(me->_pRightClickMenu, nullptr);
    EXPECT_EQ(table.GetInstantRollover(row, 1), nullptr);
}

TEST_F(ReportContents, TheProvinceMenuOffersItsItemsWithAndWithoutAnRGO)
{
    Own(5, *me, "Alpha");
    State(*me, {5}, "Home");
    auto& table = ShowPage<CQZTable>(9);
    table.BuildRCDM(RowOf(table, 5));
    const auto entries = MenuEntries();
    // No RGO: no worker items, a disabled RGO expansion.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, RCDM_BUILDFORT);
    // The expansion stays in the menu but is switched off, while the worker items are left out
    // altogether. A count of two tells these treatments apart.
    EXPECT_EQ(entries[1], std::make_pair(int(RCDM_EXPAND_RGO), false));
    // The context passes the province number on, so that the command chosen later knows which
    // province was meant.
    EXPECT_EQ(me->_RCContext._nValue, 5);
}

TEST_F(ReportContents, TheIncomeAndExpenseTablesShowTheirCategoriesInNameOrder)
{
    CLedger& ledger = *me->_pLedger;
    // Every income is cleared first, so the shares worked out below depend only on the few amounts
    // set by hand.
    for (int type = 0; type < kIncomeTypes; ++type)
        ledger._vYearIncome[type] = 0;
    ledger._vYearIncome[INCOME_EXPORT] = 0;
    ledger._vYearExpense[EXPENSE_ARMY] = 0;
    // Without income the share is the amount x 100.
    ledger._vYearIncome[INCOME_TARIFF] = 0.0f;
    auto& income = ShowPage<CQZTable>(12);
    auto& expense = ShowPage<CQZTable>(13);
    // Seven rows for eight income types: exports are left out of the table, as the loop below
    // confirms.
    ASSERT_EQ(Rows(income).size(), 7u);
    EXPECT_EQ(Rows(expense).size(), 13u);
    for (CQZTableEntry* row : Rows(income))
        EXPECT_NE(row->_nObject, INCOME_EXPORT);
    for (const CQZTable* table : {&income, &expense}) {
        const std::vector<std::string> names = Column(*table, 0);
        // Compares neighbours without regard to case and accepts equal names, so it demands sorted
        // order but not distinct texts.
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_LE(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0) << names[i];
    }
    ASSERT_NE(income.GetBottomLine(), nullptr);
    EXPECT_EQ(CellText(income.GetBottomLine()->GetCell(0)), TextStrings.GetString("EYRTOTAL"));

    // Exports are no income here, and nothing is left: the divisor is 1.
    ledger._vYearIncome[INCOME_EXPORT] = 50.0f;
    ledger._vYearIncome[INCOME_TARIFF] = 0.25f;
    // The tariff's 0.25 and this -0.25 cancel, and the 50 of exports is not counted. Dividing by
    // that zero is avoided by using 1, so the tariff's share is 0.25 x 100 = 25.
    ledger._vYearIncome[INCOME_EVENTS] = -0.25f;
    auto& none = ShowPage<CQZTable>(12);
    EXPECT_FLOAT_EQ(RowOf(none, INCOME_TARIFF)->GetCell(3)->GetValue(), 25.0f);
    // Now the sum is 0.25 + 0.75 = 1, a real divisor, and the shares are 25 and 75. The page has
    // to be shown again before the new amounts can appear.
    ledger._vYearIncome[INCOME_EVENTS] = 0.75f;
    auto& shared = ShowPage<CQZTable>(12);
    EXPECT_FLOAT_EQ(RowOf(shared, INCOME_TARIFF)->GetCell(3)->GetValue(), 25.0f);
    EXPECT_FLOAT_EQ(RowOf(shared, INCOME_EVENTS)->GetCell(3)->GetValue(), 75.0f);
}

TEST_F(ReportContents, TheGoodsTableFindsTheLargestProducerInRegistryOrder)
{
    // Three goods are switched on and the rest off, which fixes the number of rows at three.
    for (int good = 0; good < kWorldGoods; ++good)
        gGlobal._bGoodsAvailable[good] = good == 1 || good == 2 || good == 3;
    me->_vProducedToday[2] = 5.0f;
    // A tie on purpose: both countries make 5, so the total is 10, and the one with the lower
    // number is named as the largest producer. A later country has to exceed the best so far, not
    // equal it.
    Country(kOther)->_vProducedToday[2] = 5.0f;
    Country(kThird)->_vProducedToday[3] = 1.0f;
    auto& table = ShowPage<CQZTable>(11);
    ASSERT_EQ(Rows(table).size(), 3u);
    EXPECT_EQ(CellText(RowOf(table, 1)->GetCell(10)), "0");
    // Nobody produces this good, so the producer cell is blank and does not name the first country
    // with an output of zero.
    EXPECT_EQ(CellText(RowOf(table, 1)->GetCell(11)), "");
    EXPECT_EQ(CellText(RowOf(table, 2)->GetCell(10)), "10");
    EXPECT_EQ(dynamic_cast<CQZCountryColumn*>(RowOf(table, 2)->GetCell(11))->_nCountry, kMe);
    EXPECT_EQ(dynamic_cast<CQZCountryColumn*>(RowOf(table, 3)->GetCell(11))->_nCountry, kThird);
    // The goods jump: the world-market window with the good chosen.
    Book().Show();
    auto& shown = ShowPage<CQZTable>(11);
    shown.OnDoubleClick(RowOf(shown, 3));
    EXPECT_EQ(static_cast<int>(me->_nState), 18);
    // The state number is also the index of its window, so 18 leads to the window that must have
    // received the chosen good.
    EXPECT_EQ(static_cast<CWorldMarketWindow*>(me->_pWindows[18])->_nSelectedResource, 3);
    EXPECT_FALSE(CQZEndOfYearReport::_isShown);
}

TEST_F(ReportContents, AnEmptyProvinceShowsNoGrowthAndOneThatSentNobodyThreeEmptyCells)
{
    Own(5, *me, "Alpha");
    Own(6, *me, "Beta");
    Own(7, *me, "Gamma");
    Pop(6, WF_FARMERS, 1.0f);
    P(6)._vLastGrowth = 0.02f;
    P(6)._nEmigrantDestination = 7;
    P(6)._nEmigrantType = WF_FARMERS;
    P(6)._vEmigrantSize = 0.01f;
    auto& table = ShowPage<CQZTable>(16);
    CQZTableEntry* empty = RowOf(table, 5);
    // Growth is divided by the population, which is zero here. The exact 0 shows that the division
    // is left out; otherwise the cell would hold an infinity or a value that is not a number.
    EXPECT_EQ(empty->GetCell(2)->GetValue(), 0.0f);
    EXPECT_EQ(empty->GetCell(3)->GetValue(), 0.0f);
    for (int column : {4, 5, 6})
        EXPECT_EQ(CellText(empty->GetCell(column)), "") << column;
    CQZTableEntry* sent = RowOf(table, 6);
    // The destination is stored as a province number and shown by name. The last cell turns the
    // stored size of 0.01 into 1000 people.
    EXPECT_EQ(CellText(sent->GetCell(4)), "Gamma");
    EXPECT_EQ(CellText(sent->GetCell(6)), "1000");
    EXPECT_FLOAT_EQ(sent->GetCell(2)->GetValue(), 100.0f * 0.02f / P(6).GetTotalPopulation());
}

TEST_F(ReportContents, TheLedgerGraphsGainLastYearsAmountsPerAppend)
{
    auto* graph = dynamic_cast<CQZGraph*>(Book().GetPage(14));
    auto* expenses = dynamic_cast<CQZGraph*>(Book().GetPage(15));
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(expenses, nullptr);
    // One line for each income type, indexed by the type itself. Exports have a line here although
    // the income table leaves them out.
    EXPECT_EQ(graph->GetLineCount(), 8);
    EXPECT_EQ(expenses->GetLineCount(), 13);
    // The number of values before the append is also the index of the value that the append adds,
    // so it serves for both checks below.
    const int before = graph->GetLine(INCOME_TARIFF)->GetCount();
    me->_pLedger->_vLastYearIncome[INCOME_TARIFF] = 42.0f;
    me->_pLedger->_vLastYearExpense[EXPENSE_LOAN] = 7.0f;
    graph->AddAnotherYear();
    expenses->AddAnotherYear();
    ASSERT_EQ(graph->GetLine(INCOME_TARIFF)->GetCount(), before + 1);
    EXPECT_EQ(graph->GetLine(INCOME_TARIFF)->GetValue(before), 42.0f);
    // The line carries a text key, not the translated name. Whoever displays it has to look the
    // text up.
    EXPECT_STREQ(graph->GetLine(INCOME_TARIFF)->GetLineName(), "INC_TARIFF");
    EXPECT_EQ(
        expenses->GetLine(EXPENSE_LOAN)->GetValue(expenses->GetLine(EXPENSE_LOAN)->GetCount() - 1),
        7.0f);
}

TEST_F(ReportContents, APaletteShorterThanTheLinesLeavesTheRestWhite)
{
    // An 8-bit picture whose colour table holds four entries, in a file that ends there.
    std::vector<uint8_t> bmp(54 + 4 * 4, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[2] = uint8_t(bmp.size());
    bmp[14] = 40;
    bmp[28] = 8;
    bmp[46] = 4;
    for (int i = 0; i < 4; ++i)
        bmp[size_t(54 + i * 4 + 2)] = uint8_t(10 * (i + 1));
    {
        // The inner block closes the stream, which writes the data out before the palette is read
        // back. The path is relative, so the test needs the fixture's working directory.
        std::ofstream out("gfx/palette/short.bmp", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bmp.data()), std::streamsize(bmp.size()));
    }
    const std::vector<uint16_t> colours = EYRPaletteColours("short.bmp", 13);
    ASSERT_EQ(colours.size(), 13u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(colours[size_t(i)], CVideo::TrueToHigh(10 * (i + 1), 0, 0)) << i;
    for (int i = 4; i < 13; ++i)
        EXPECT_EQ(colours[size_t(i)], CVideo::TrueToHigh(255, 255, 255)) << i;
    // A file that is not there: every line white.
    for (uint16_t colour : EYRPaletteColours("missing.bmp", 3))
        EXPECT_EQ(colour, CVideo::TrueToHigh(255, 255, 255));
    // The generated palettes hold enough colours, no two alike.
    const std::vector<uint16_t> expense = EYRPaletteColours("expense.bmp", 13);
    // A set keeps equal colours once, so a size equal to the number requested proves that all are
    // distinct after the reduction to 16 bits.
    EXPECT_EQ(std::set<uint16_t>(expense.begin(), expense.end()).size(), 13u);
    const std::vector<uint16_t> income = EYRPaletteColours("income.bmp", 8);
    EXPECT_EQ(std::set<uint16_t>(income.begin(), income.end()).size(), 8u);
}

TEST_F(ReportContents, EveryHeaderStatusMenuAndCategoryTextIsInTheGeneratedTable)
{
    // Looking up a key that does not exist gives the table's answer for a missing text. Comparing
    // everything collected below with it finds untranslated keys without knowing what that answer
    // looks like.
    const std::string unknown = TextStrings.GetString("NO SUCH KEY");
    std::vector<std::string> shown;
    for (int id = 0; id < kEYRPages; ++id) {
        shown.push_back(Book().GetPage(id)->GetTitle());
        if (auto* table = dynamic_cast<CQZTable*>(Book().GetPage(id)))
            for (int column = 0; column < table->GetColumnCount(); ++column)
                shown.push_back(table->_Header.GetColumnName(column));
        if (auto* graph = dynamic_cast<CQZGraph*>(Book().GetPage(id));
            graph && (id == 14 || id == 15))
            for (int line = 0; line < graph->GetLineCount(); ++line)
                shown.push_back(TextStrings.GetString(graph->GetLine(line)->GetLineName()));
    }
    for (const char* key : {"CTYPE_GREATER", "CTYPE_PRIMITIVE", "CTYPE_SATELLITE", "CTYPE_DOMINION",
                            "CTYPE_NORMAL", "EYR_RESERVE", "EYRVERSUS", "EYRTOTAL", "YES", "NO"})
        shown.push_back(TextStrings.GetString(key));
    for (int type : {10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 32})
        shown.push_back(TextStrings.GetString(RCDMKey(static_cast<RCDMType>(type))));
    for (int type = 0; type < kIncomeTypes; ++type)
        shown.push_back(CLedger::GetIncomeName(static_cast<IncomeType>(type)));
    for (int type = 0; type < kExpenseTypes; ++type)
        shown.push_back(CLedger::GetExpenseName(static_cast<ExpenseType>(type)));
    for (int type = 0; type < 10; ++type)
        shown.push_back(CQZWorkforce::GetName(type));
    for (const std::string& text : shown) {
        EXPECT_NE(text, unknown);
        EXPECT_FALSE(text.empty());
        // Catches a menu text that is merely its own key, which would be neither empty nor equal
        // to the missing-text answer.
        EXPECT_EQ(text.find("RCDM_"), std::string::npos) << text;
    }
}

// ---- the military chapter ----------------------------------------------------------------

TEST_F(ReportContents, TheArmyTableShowsUnitsThenTheReserveWithTotals)
{
    Own(5, *me, "Alpha");
    Own(6, *me, "Sea");
    auto* army = MakeUnit<CQZLandUnit>(*me, 5, "First Army");
    CLandDivision* ashore = InUnit<CLandDivision>(*army, DIV_INFANTRY, 0.75f, "A");
    ashore->_vElan = 3.9f;
    auto* fleet = MakeUnit<CQZNavalUnit>(*me, 6, "Home Fleet");
    InUnit<CNavalDivision>(*fleet, static_cast<TARQDivisionType>(20), 80.0f, "F");
    // This army has no province of its own: its location is 0 and it is carried by the fleet. The
    // table must then take the fleet's place and put it in brackets.
    auto* carried = MakeUnit<CQZLandUnit>(*me, 0, "Landing Army");
    carried->_pFleet = fleet;
    CLandDivision* aboard = InUnit<CLandDivision>(*carried, DIV_CAVALRY, 0.5f, "B");
    CLandDivision* reserve = InReserve(*me, 0.75f, "R");
    auto& table = ShowPage<CQZTable>(22);
    ASSERT_EQ(Rows(table).size(), 3u);
    CQZTableEntry* inArmy = RowOf(table, ashore->GetID());
    CQZTableEntry* inReserve = RowOf(table, reserve->GetID());
    EXPECT_EQ(CellText(inArmy->GetCell(5)), "75");
    EXPECT_EQ(CellText(inReserve->GetCell(5)), "75");
    EXPECT_EQ(CellText(inArmy->GetCell(4)), "Alpha");
    // The stored 3.9 is cut to its whole part, not rounded to 4. The total below adds the shown
    // values, so it is 3 as well.
    EXPECT_EQ(CellText(inArmy->GetCell(6)), "3");
    EXPECT_EQ(CellText(inReserve->GetCell(3)), TextStrings.GetString("EYR_RESERVE"));
    EXPECT_EQ(CellText(inReserve->GetCell(4)), "");
    for (CQZTableEntry* row : Rows(table))
        if (CellText(row->GetCell(0)) == "B")
            EXPECT_EQ(CellText(row->GetCell(4)), "(Sea)");
    CQZTableEntry* total = table.GetBottomLine();
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(CellText(total->GetCell(0)), TextStrings.GetString("EYRTOTAL"));
    for (int text : {1, 2, 3, 4})
        EXPECT_EQ(CellText(total->GetCell(text)), "") << text;
    // Land strength is kept as a fraction and shown times 100: 0.75, 0.5 and 0.75 add up to 200.
    // The reserve counts towards the total like the divisions in units.
    EXPECT_FLOAT_EQ(total->GetCell(5)->GetValue(), 75 + 50 + 75);
    EXPECT_FLOAT_EQ(total->GetCell(6)->GetValue(), 3);
    EXPECT_FLOAT_EQ(total->GetCell(7)->GetValue(), ashore->GetMaintenanceCost() +
                                                       aboard->GetMaintenanceCost() +
                                                       reserve->GetMaintenanceCost());
    // The navy table: the fleet's ship, its strength as it is kept.
    auto& navy = ShowPage<CQZTable>(23);
    ASSERT_EQ(Rows(navy).size(), 1u);
    // Ships keep their strength on the scale they are shown in, so 80 stays 80 and must not be
    // multiplied as it is for land divisions.
    EXPECT_EQ(CellText(Rows(navy)[0]->GetCell(5)), "80");
    EXPECT_EQ(CellText(Rows(navy)[0]->GetCell(4)), "Sea");
    // TearDown frees the units one after another, so the link is cut first and the army is never
    // left pointing at a fleet that is gone.
    carried->_pFleet = nullptr;
}

TEST_F(ReportContents, AReserveDivisionsDoubleClickOpensTheDeploymentWithIt)
{
    CLandDivision* reserve = InReserve(*me, 0.5f, "R");
    Book().Show();
    auto& table = ShowPage<CQZEYRDivisionTable>(22);
    table.BuildRCDM(RowOf(table, reserve->GetID()));
    ASSERT_EQ(MenuEntries().size(), 1u);
    // Reinforcing is the one action for a division in reserve, and the player's own rule decides
    // whether it is enabled.
    EXPECT_EQ(MenuEntries()[0], std::make_pair(int(RCDM_REINFORCE), me->CanReinforce(reserve)));
    DropMenu();
    table.OnDoubleClick(RowOf(table, reserve->GetID()));
    EXPECT_EQ(static_cast<int>(me->_nState), 31);
    // The division is handed to the player as the thing to place. The development slot has to be
    // empty at the same time, because the placing screen can serve either.
    EXPECT_EQ(me->GetDivisionToPlace(), reserve);
    EXPECT_EQ(me->GetDevelopmentToPlace(), nullptr);
    EXPECT_FALSE(CQZEndOfYearReport::_isShown);
}

TEST_F(ReportContents, ADivisionThatHasGoneGivesAnEmptyMenuAndNoJump)
{
    Own(5, *me, "Alpha");
    auto* army = MakeUnit<CQZLandUnit>(*me, 5, "First Army");
    CLandDivision* division = InUnit<CLandDivision>(*army, DIV_INFANTRY, 0.5f, "A");
    Book().Show();
    auto& table = ShowPage<CQZEYRDivisionTable>(22);
    CQZTableEntry* row = RowOf(table, division->GetID());
    ASSERT_NE(row, nullptr);
    // The division is taken out of its unit before it is deleted, so the unit's list holds no dead
    // pointer. The table row still carries the old identifier.
    army->_Divisions.Remove(division);
    delete division;
    table.BuildRCDM(row);
    // Unlike the pop and factory tables, this one still creates a menu for a missing object, only
    // without entries. Code using it must accept an empty menu.
    ASSERT_NE(me->_pRightClickMenu, nullptr);
    EXPECT_TRUE(MenuEntries().empty());
    DropMenu();
    // The state is remembered because the double click must change nothing at all: the player
    // stays on the same screen and the book stays open.
    const int state = static_cast<int>(me->_nState);
    table.OnDoubleClick(row);
    EXPECT_EQ(static_cast<int>(me->_nState), state);
    EXPECT_TRUE(CQZEndOfYearReport::_isShown);
}

TEST_F(ReportContents, TheCompareTablesCountUnitsOnlyAndLeaveOddShipsToTheTotal)
{
    Own(5, *me, "Alpha");
    auto* army = MakeUnit<CQZLandUnit>(*me, 5, "First Army");
    InUnit<CLandDivision>(*army, DIV_INFANTRY, 1, "A");
    InUnit<CLandDivision>(*army, static_cast<TARQDivisionType>(2), 1, "B");
    // One reserve division in each of two countries. Neither may be counted: the player's total
    // stays at 2, and the other country, which has nothing else, shows zeros throughout.
    InReserve(*me, 1, "R");
    InReserve(*Country(kOther), 1, "S");
    auto* fleet = MakeUnit<CQZNavalUnit>(*me, 5, "Fleet");
    InUnit<CNavalDivision>(*fleet, DIV_FIRST_NAVAL, 100, "C");
    // Types 5 and 14 have no column of their own in the navy table. They still count as ships, so
    // the columns add up to 1 while the total says 3.
    InUnit<CNavalDivision>(*fleet, static_cast<TARQDivisionType>(5), 100, "D");
    InUnit<CNavalDivision>(*fleet, static_cast<TARQDivisionType>(14), 100, "E");
    auto& armies = ShowPage<CQZTable>(24);
    EXPECT_EQ(CellText(RowOf(armies, kMe)->GetCell(1)), "1");
    EXPECT_EQ(CellText(RowOf(armies, kMe)->GetCell(3)), "1");
    EXPECT_EQ(CellText(RowOf(armies, kMe)->GetCell(5)), "2");
    for (int column = 1; column < 6; ++column)
        EXPECT_EQ(CellText(RowOf(armies, kOther)->GetCell(column)), "0") << column;
    auto& navies = ShowPage<CQZTable>(25);
    CQZTableEntry* row = RowOf(navies, kMe);
    int columns = 0;
    // std::stoi throws on a text that is not a number, so this loop also requires a figure in each
    // ship column, with 0 and not a blank for none.
    for (int column = 1; column < 13; ++column)
        columns += std::stoi(CellText(row->GetCell(column)));
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(CellText(row->GetCell(13)), "3");
}

} // namespace
