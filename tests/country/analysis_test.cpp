// The country's analysis: economic vectors, construction and AI modes, wanted forces and the
// war, debt and claim figures.
#include "country/country.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "script/ai_prefs.h"
#include "support/province_records.h"
#include "world/area.h"
#include "world/building.h"
#include "world/owner_area.h"
#include "world/province.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class Analysis : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
    }
    void TearDown() override
    {
        CQZOwnerArea::CleanupAllOwnerAreas();
        for (CList<int>& area : CQZAreaDB::_Areas)
            area.RemoveAll();
        delete gpTimer;
        gpTimer = nullptr;
        for (auto& country : countries_)
            CQZCountry::_pCountry[country->GetNumber()] = nullptr;
        countries_.clear();
        records_.reset();
        ResetGame();
    }

    CQZCountry& Country(int number)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& P(int number) { return (*records_)[number]; }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
};

TEST_F(Analysis, AnEmptyEconomyHasZeroVectors)
{
    CQZCountry& c = Country(5);
    c._TargetStock._vGoods[3] = 7;
    c._Production._vCash = 2;
    c.AnalyseEco();
    for (const CPrice* vector :
         {&c._FactoryNeeds, &c._Production, &c._Capacity, &c._BoughtInputs, &c._TargetStock}) {
        EXPECT_EQ(vector->_vCash, 0);
        for (float good : vector->_vGoods)
            EXPECT_EQ(good, 0);
    }
}

TEST_F(Analysis, ConstructionModeUnderZeroPreferencesIsFactories)
{
    CQZCountry& c = Country(5);
    c._pAI->_Construction._vFactoryPref = 0;
    c._pAI->_Construction._vRailroadPref = 0;
    c._pAI->_Construction._vFortressPref = 0;
    std::srand(7);
    c.DetermineConstructionMode();
    EXPECT_EQ(c._nConstructionMode, 1);
    // A factory site that could not be found leaves railroads, once.
    c._bNoFactorySite = true;
    c.DetermineConstructionMode();
    EXPECT_EQ(c._nConstructionMode, 2);
    EXPECT_FALSE(c._bNoFactorySite);
}

TEST_F(Analysis, DesiredArmyStaysWithinItsBounds)
{
    struct Case {
        float acceptedPopulation;
        bool primitive;
        int preference;
        int expected;
    };
    const Case cases[] = {
        {0, false, -1, 2},      // never below 2
        {1e7f, false, -1, 500}, // a civilised country's cap
        {1e7f, true, -1, 200},  // a primitive one's
        {400, false, -1, 100},  // a quarter of the accepted population
        {1e7f, false, 900, 900},
    };
    CQZCountry& c = Country(5);
    for (const Case& t : cases) {
        c._vAcceptedPopulation = t.acceptedPopulation;
        c._bPrimitive = t.primitive;
        c._pAI->_Military._nDesiredArmySize = t.preference;
        EXPECT_EQ(c.CalcDesiredArmySize(), t.expected) << t.acceptedPopulation;
    }
}

TEST_F(Analysis, DeficitIsTheInterestOverTheLargerOfTaxBaseAndIncome)
{
    CQZCountry& c = Country(5);
    c._vTariffEff = 0;
    c._pLedger->_vLastDayIncomeTotal = 40;
    c._pLedger->_vLastDayExpense[EXPENSE_INTEREST] = 10;
    c._Averages[0]._vAverage = 40;
    c._vLoan = 500;
    c._vCash = 100;
    EXPECT_FLOAT_EQ(c.CalcDeficit(), 0.25f);
    c._vCash = 600; // the loan is below the cash
    EXPECT_EQ(c.CalcDeficit(), 0);
    c._vCash = 10;
    c._vLoan = 99;
    EXPECT_EQ(c.CalcDeficit(), 0);
}

TEST_F(Analysis, ModeFollowsFullWarThenThreat)
{
    CQZCountry& c = Country(5);
    CQZCountry& neighbour = Country(6); // human controlled, stronger
    c._vMilitaryScore = 10;
    neighbour._vMilitaryScore = 8;
    c._bNeighbour[6] = 1;
    gGlobal._Ranks[kRankOverall][0] = {6, 1};
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 0); // not above 0.85 of its score
    neighbour._vMilitaryScore = 9.5f;
    c._pDiplomacy->_bAtFullWar = true;
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 3);
    c._pDiplomacy->_bAtFullWar = false;
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 0);
    c.DetermineMode();
    EXPECT_EQ(c._nAIMode, 1);
}

TEST_F(Analysis, DesperationCountsTheLandNearHome)
{
    CQZCountry& c = Country(5);
    EXPECT_EQ(c.CalcDesperation(), 0);
    c._pDiplomacy->_bAtWar = true;
    // Nothing near home counts: only the lost capital speaks.
    EXPECT_FLOAT_EQ(c.CalcDesperation(), 0.2f);
    CQZCountry& enemy = Country(6);
    enemy._pDiplomacy->_Relations[5]._bAtWar = true;
    for (int p : {1, 2, 3, 4}) {
        P(p)._nTopology = 3;
        P(p).InitController(p == 4 ? 6 : 5);
        (p == 4 ? enemy : c)._ControlledProvinces.Append(p);
        c._NationalProvinces.Append(p);
        if (p > 1) {
            P(p - 1).AddNeighbor({p, 0, 0});
            P(p).AddNeighbor({p - 1, 0, 0});
        }
    }
    c._nCapital = 1;
    CQZOwnerArea::InitAllOwnerAreas();
    EXPECT_FLOAT_EQ(c.CalcDesperation(), 0.25f);
}

TEST_F(Analysis, ClaimWorth)
{
    // Area 5: q (10) claimed by country 6 with a mission, 11 and 12 by this country.
    CQZCountry& c = Country(5);
    Country(6);
    for (int p : {10, 11, 12}) {
        CQZAreaDB::_Areas[5].Append(p);
        P(p)._nArea = 5;
    }
    auto claim = [this](int p, int country, int building) {
        P(p)._nClaimant = country;
        P(p)._nClaimBuilding = building;
    };
    claim(10, 6, 2);
    claim(11, 5, 3);
    claim(12, 5, 4);
    // The one kind this country lacks, nothing left unclaimed: 101.
    EXPECT_EQ(c.CalcCBWorth(10), 101);
    claim(12, 0, 0); // an unclaimed province
    EXPECT_EQ(c.CalcCBWorth(10), 67);
    claim(10, 0, 0);
    EXPECT_EQ(c.CalcCBWorth(10), 0); // nobody claims it
    claim(10, 6, 2);
    P(10).SetOwner(6);
    EXPECT_EQ(c.CalcCBWorth(10), 0); // owned
    EXPECT_EQ(c.CalcCBWorth(0), 0);
    EXPECT_EQ(c.CalcCBWorth(5000), 0);
}

} // namespace
