/*
 * Checks the six warnings that CPlayerProblems works out for a country: budget, research,
 * mobilisation, market, revolt risk and force pool. The fixture builds a country in which none of
 * them is due; a table then spoils one value at a time and compares all six flags, so a change
 * that raises a second warning shows up too. Cases on both sides of a limit fix where it lies. The
 * country table, the clock and the goods' flags are global, which is why set-up and tear-down run
 * once more around each case.
 */
#include "country/country.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "mapscreen/player.h"
#include "military/development.h"
#include "military/division.h"
#include "support/province_records.h"
#include "world/goods.h"
#include "world/province.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kUs = 1;
constexpr int kOurs = 20;
constexpr int kCoal = 7;

// Our country with one province and a clock, its day's values set so that nothing is wrong.
class PlayerProblems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15); // the reset's to delete
        gpTimer->_Date = CDate(10, 4, 1850);
        us = std::make_unique<CQZCountry>(kUs);
        CQZCountry::_pCountry[kUs] = us.get();
        (*records)[kOurs].SetOwner(kUs);
        us->_OwnedProvinces.Append(kOurs);
        us->_bNetWorthRose = true;
        us->_Projects.push_back(std::make_unique<CTechApplicationProject>(us.get()));
        for (float& stock : us->_vResources)
            stock = 10.0f;
        // With the flags cleared, coal is the one good that counts as a factory good, so the
        // market flag hangs on its stock and demand alone.
        for (bool& used : CGoods::_isForFactories)
            used = false;
        CGoods::_isForFactories[kCoal] = true;
        // A good must also be in demand to be missed; with no demand a low stock raises nothing.
        us->_vBuildingDemand[kCoal] = 1.0f;
    }
    void TearDown() override
    {
        CGoods::_isForFactories[kCoal] = false;
        // The table holds a plain pointer, so the entry is cleared before the country it points to
        // is destroyed.
        CQZCountry::_pCountry[kUs] = nullptr;
        us.reset();
        records.reset();
        ResetGame();
    }

    std::unique_ptr<test_support::ProvinceRecords> records;
    std::unique_ptr<CQZCountry> us;
};

TEST_F(PlayerProblems, EachFlagAsATableOfCases)
{
    // The dates are taken from the clock the fixture sets, and each later SetUp sets the same
    // date, so they hold for all the cases.
    const CDate today = gpTimer->_Date;
    CDate yesterday = today;
    yesterday.AddDays(-1);
    CDate tomorrow = today;
    tomorrow.AddDays(1);
    const struct {
        // An empty list in the table means six times false, since members left out are set to
        // zero.
        const char* name;
        std::function<void(CQZCountry&, CProvince&)> change;
        // budget, research, mobilised, market, revolt, force pool
        bool flags[6];
    } cases[] = {
        {"nothing wrong", [](CQZCountry&, CProvince&) {}, {}},
        {"unchanged cash",
         [](CQZCountry& c, CProvince&) { c._bNetWorthRose = false; },
         {true, false, false, false, false, false}},
        {"no project",
         [](CQZCountry& c, CProvince&) { c._Projects.clear(); },
         {false, true, false, false, false, false}},
        {"mobilised",
         [](CQZCountry& c, CProvince&) { c._nMobilization = -3; },
         {false, false, true, false, false, false}},
        {"a factory good at 2.4",
         [](CQZCountry& c, CProvince&) { c._vResources[kCoal] = 2.4f; },
         {false, false, false, true, false, false}},
        {"a factory good at 2.5",
         [](CQZCountry& c, CProvince&) { c._vResources[kCoal] = 2.5f; },
         {}},
        {"short but not needed",
         [](CQZCountry& c, CProvince&) {
             // The same stock that raises the market flag two cases above, where 2.4 is short and
             // 2.5 is enough; here the demand is taken away.
             c._vResources[kCoal] = 2.4f;
             c._vBuildingDemand[kCoal] = 0.0f;
         },
         {}},
        {"a good factories never use",
         [](CQZCountry& c, CProvince&) { c._vResources[3] = 0.0f; },
         {}},
        {"revolt risk",
         [](CQZCountry&, CProvince& p) { p._vRevoltScore = 0.02f; },
         {false, false, false, false, true, false}},
        {"no revolt risk", [](CQZCountry&, CProvince& p) { p._vRevoltScore = 0.01f; }, {}},
        {"a finished development",
         [today](CQZCountry& c, CProvince&) {
             c._Developments.push_back(std::make_unique<CDevelopment>());
             // A development counts as finished on its very date; one dated tomorrow does not.
             c._Developments.back()->_Date = today;
         },
         {false, false, false, false, false, true}},
        {"a development under way",
         [tomorrow](CQZCountry& c, CProvince&) {
             c._Developments.push_back(std::make_unique<CDevelopment>());
             c._Developments.back()->_Date = tomorrow;
         },
         {}},
        {"a reserve due yesterday",
         [yesterday](CQZCountry& c, CProvince&) {
             c._Divisions.push_back(std::make_unique<CLandDivision>());
             // For a reserve the date itself must have passed: yesterday raises the flag and today
             // does not, unlike a development's date.
             c._Divisions.back()->_Date = yesterday;
         },
         {false, false, false, false, false, true}},
        {"a reserve due today",
         [today](CQZCountry& c, CProvince&) {
             c._Divisions.push_back(std::make_unique<CLandDivision>());
             c._Divisions.back()->_Date = today;
         },
         {}},
    };
    for (const auto& c : cases) {
        // A fresh country for each case, so that one case's change cannot leak into the next.
        SetUp();
        c.change(*us, (*records)[kOurs]);
        CPlayerProblems problems;
        problems.CalculateProblems(*us);
        // The order must match the flags column of the table, as the two are compared by index.
        const bool got[6] = {problems._bBudget,      problems._bTechnology, problems._bMobilisation,
                             problems._bWorldMarket, problems._bRevoltRisk, problems._bForcePool};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(got[i], c.flags[i]) << c.name << ", flag " << i;
        TearDown();
    }
    // The loop ends torn down; this gives the framework's own TearDown a fixture to take down.
    SetUp();
}

TEST_F(PlayerProblems, TheRevoltTestLeavesTheDaysScoreUnderAClaimantsBuilding)
{
    CProvince& ours = (*records)[kOurs];
    ours._nClaimBuilding = 2;
    ours.SetClaimant(kUs);
    // Far above the 0.02 that raises the flag in the table, yet the answer below is no: under a
    // claimant's building the stored score does not decide.
    ours._vRevoltScore = 0.5f;
    EXPECT_FALSE(CPlayerProblems::HasRevlotRisk(*us)); // no pops, no risk
    // Asking is a pure question: the day's score must still be there afterwards.
    EXPECT_EQ(ours._vRevoltScore, 0.5f);
    ours.SetClaimant(0);
}

} // namespace
