// The country's budget: the day's bookings, the income process, corruption buildings,
// maintenance, influence, and the derived values of ports, indemnities and technologies.
#include "country/country.h"
#include "country/unit_tally.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/scheduler.h"
#include "military/development.h"
#include "military/division.h"
#include "military/division_template.h"
#include "military/unit.h"
#include "military/war.h"
#include "support/province_records.h"
#include "support/text_keys.h"
#include "world/building.h"
#include "world/culture.h"
#include "world/owner_area.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/production_efficiency.h"
#include "world/price.h"
#include "world/reform.h"
#include "world/state.h"
#include "world/technology.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the figures of a country's daily budget against amounts worked out by hand or walked
// afresh. A test builds countries, provinces, pops and divisions straight through their fields,
// calls a booking or calculation method and reads the day's ledger or the country's stored
// figures. The fixture registers its countries, timer and province records in global tables and
// resets these around each test. Later tests run a table of named changes in order on one country,
// each step building on the last, and compare the kept sums with an independent walk by their
// exact bits. Tests that borrow static prices or stack objects detach or restore them at their
// end.
class BudgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that the records and the timer made next start from empty
        // global state. The tests depend on the order, since the helpers below reach provinces
        // through records_ and registered countries through the global table.
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        gpTimer = new CQZTimer(15);
        // CDate takes day, month and year, so this is 5 January 1850. Tests about developments
        // move the date from here, because a development is done or waiting by comparison with it.
        gpTimer->_Date = CDate(5, 1, 1850);
    }
    void TearDown() override
    {
        // The difficulty test points gpGame at a game on its own stack, which has ended by now, so
        // the pointer is dropped before the rest of the teardown can read it.
        gpGame = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        // The countries go while the province records still stand, so nothing a country refers to
        // on its way out has been freed yet. The pointers left in the global table are not to be
        // used between here and the reset.
        countries_.clear();
        records_.reset();
        ResetGame();
    }

    // The fixture owns the country and the global table holds only a raw pointer. Because the
    // vector stores unique pointers, a returned reference stays valid when more countries are
    // added. Control defaults to the local player, so help given to computer countries appears
    // only where a test asks for it.
    CQZCountry& Country(int number, int32_t control = kControlLocal)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        gCountryControl[number] = control;
        return *countries_.back();
    }
    CProvince& Province(int number) { return (*records_)[number]; }
    // Ownership stands in three places that must agree: the province's owner, its controller and
    // the country's row of owned provinces. Tests that need an occupied or a given-up province
    // change just one of them afterwards.
    void Own(CQZCountry& country, int province)
    {
        Province(province).SetOwner(country.GetNumber());
        Province(province).InitController(country.GetNumber());
        country._OwnedProvinces.Append(province);
    }
    // Size and culture are written before the pop joins the province, so whatever is noted on
    // joining already sees the final values. A later change has to go through the pop's setters
    // where a test checks kept sums.
    CPop& AddPop(int province, int workforce, float size, int culture = 0)
    {
        auto* pop = new CPop(workforce);
        pop->_vSize = size;
        pop->_nCulture = culture;
        Province(province).AddPop(pop);
        return *pop;
    }
    // Reads the day's row of the ledger, not the year's, so it shows what was booked since the
    // day's books were opened.
    static float Expense(const CQZCountry& country, ExpenseType type)
    {
        return country._pLedger->_vDayExpense[type];
    }
    // A division type's template, as the scenario's would be, with the figures a test reads.
    static CDivisionTemplate* Model(TARQDivisionType type, float supply, float manpower)
    {
        // One arm is cast to the base class because pointers to two different derived classes have
        // no common type in a conditional expression.
        CDivisionTemplate* made = CDivision::IsLand(type)
                                      ? static_cast<CDivisionTemplate*>(new CLandDivisionTemplate)
                                      : new CNavalDivisionTemplate;
        made->_nType = type;
        made->_vSupplyConsumption = supply;
        made->_Cost._vManpower = manpower;
        // The global list gets the raw pointer. Both tests that call this helper empty the
        // template lists with DeleteAll at their end, so no model reaches the next test.
        gGlobal._DivisionTemplates[type].Append(made);
        return made;
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
};

// Each class pays its income times its tax rate, its strata factor and the country's tax
// efficiency. For the rich that is 100 * 0.5 * 0.8 * 0.5 = 20, for the middle class 22.5 and for
// the poor 20.
TEST_F(BudgetTest, DailyTaxesBondsAndInterestByFormula)
{
    CQZCountry& c = Country(5);
    c._vRich = 100;
    c._vMiddle = 200;
    c._vPoor = 400;
    c._vRichTax = 0.5f;
    c._vMiddleTax = 0.25f;
    c._vPoorTax = 0.1f;
    c._vRichStrata = 0.8f;
    c._vMiddleStrata = 0.9f;
    c._vPoorStrata = 1.0f;
    c._vTaxEff = 0.5f;
    c._vStateBonds = 300;
    c._vBondSaleMod = 0.2f;
    c._vLoan = 720;
    c._vLoanInterestRate = 0.1f;
    c.BookDailyTaxes();
    const float* income = c._pLedger->_vDayIncome;
    EXPECT_FLOAT_EQ(income[INCOME_TAX_RICH], 100 * 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(income[INCOME_TAX_MIDDLE], 200 * 0.25f * 0.9f * 0.5f);
    EXPECT_FLOAT_EQ(income[INCOME_TAX_POOR], 400 * 0.1f * 1.0f * 0.5f);
    // Bonds are spread over a month of 30 days and interest over a year of 360: 0.2 * 300 / 30 = 2
    // comes in, and 720 * 0.1 / 360 = 0.2 goes out.
    EXPECT_FLOAT_EQ(income[INCOME_STATE_BONDS], 0.2f * 300 / 30);
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_INTEREST), 720 * 0.1f / 360);
    // The country starts with no cash, and booking moves the cash at once, so the cash equals the
    // day's income less its expense: 64.5 - 0.2 = 64.3.
    EXPECT_FLOAT_EQ(c._vCash, 20 + 22.5f + 20 + 2 - 0.2f);

    // A primitive country collects at the primitive penalty; a negative loan costs nothing.
    CQZCountry& p = Country(6);
    p._vRich = 100;
    // With the other two rates at zero and the efficiency at 1, only the rich and the penalty are
    // left in the sum. The strata factor is not set here, so the expected value also relies on its
    // starting value being 1.
    p._vRichTax = 1;
    p._vMiddleTax = p._vPoorTax = 0;
    p._vTaxEff = 1;
    p._bPrimitive = true;
    p._vLoan = -50;
    p.BookDailyTaxes();
    EXPECT_FLOAT_EQ(p._pLedger->_vDayIncome[INCOME_TAX_RICH], 100 * CPriceDB::_vPrimitivePenalty);
    EXPECT_EQ(Expense(p, EXPENSE_INTEREST), 0.0f);
}

// The two countries differ only in who controls them, so any difference between their results is
// the help given to the computer. The help raises gains and never the bill: manpower grows by 10
// instead of 0.2 * 10 = 2, and leadership by 15 / 7.5 = 2 instead of 0.4.
TEST_F(BudgetTest, ComputerCountryAtDifficultyFourGainsAsIfAtFullDefence)
{
    CQZGame game;
    game._nDifficulty = 4;
    gpGame = &game;
    // Each country owns the province that bears its own number, with the same three pops of an
    // accepted culture. Total and accepted population must therefore both come to 30 + 15 + 50 =
    // 95.
    auto make = [&](int number, int32_t control) -> CQZCountry& {
        CQZCountry& c = Country(number, control);
        c._pCulture->Add(7);
        Own(c, number);
        AddPop(number, 6, 30, 7); // soldiers
        AddPop(number, 1, 15, 7); // officers
        AddPop(number, 4, 50, 7); // clerks
        c._vDefense = 0.2f;
        c._vEducation = 0.4f;
        c._vMaxManpower = 7200; // a gain base of 10 a day
        c._vMaxLeadership = 1000;
        for (float& mod : c._vPopResearchMod)
            mod = 1;
        return c;
    };
    CQZCountry& human = make(5, kControlLocal);
    CQZCountry& computer = make(6, kControlComputer);
    // The base cost is read before the day is run, and the check that it is above zero keeps the
    // two defence comparisons from passing as zero against zero.
    const float military = human.GetMilitaryBaseCost();
    ASSERT_GT(military, 0.0f);
    for (CQZCountry* c : {&human, &computer})
        c->IncomeProcess();
    EXPECT_FLOAT_EQ(human._vManpower, 0.2f * 10);
    EXPECT_FLOAT_EQ(computer._vManpower, 10);
    EXPECT_FLOAT_EQ(human._vLeadership, 0.2f * 15 / 7.5f);
    EXPECT_FLOAT_EQ(computer._vLeadership, 15 / 7.5f);
    // Both pay defence at the real slider.
    EXPECT_FLOAT_EQ(Expense(human, EXPENSE_DEFENCE), 0.2f * military);
    EXPECT_FLOAT_EQ(Expense(computer, EXPENSE_DEFENCE), 0.2f * military);
    // The research help: (0.9 + education) against education alone.
    ASSERT_GT(human._vResearchPoints, 0.0f);
    // Dividing the two results cancels the pops and modifiers they share and leaves the education
    // terms alone: (0.9 + 0.4) / 0.4 = 3.25.
    EXPECT_FLOAT_EQ(computer._vResearchPoints / human._vResearchPoints, 1.3f / 0.4f);

    EXPECT_EQ(human._nTotalPops, 3);
    EXPECT_EQ(human._nPopCount[6], 1);
    EXPECT_FLOAT_EQ(human._vTotalPopulation, 95);
    EXPECT_FLOAT_EQ(human._vAcceptedPopulation, 95);
    EXPECT_FLOAT_EQ(human._vPopulation[4], 50);
    EXPECT_TRUE(human._ActiveParties.IsEmpty());
}

// A country without land has no pops, so averages and shares have nothing to divide by. The day
// must still run through and leave every expense at zero, even though a reform with a monthly cost
// is in place, since its cost comes through the pops.
TEST_F(BudgetTest, CountryWithoutProvincesBooksOnlyFixedCostsAndRollsNothing)
{
    CQZCountry& c = Country(5);
    // With the slider at zero, crime fighting books nothing whatever its base cost may be.
    c._vPolice = 0;
    auto* reform = new CReform;
    reform->_vMonthly = 1;
    gGlobal._pReforms[0][0] = reform;
    c.CalcMonthlyReformsCost();
    c.IncomeProcess();
    for (int type = 0; type < kExpenseTypes; ++type)
        EXPECT_EQ(Expense(c, ExpenseType(type)), 0.0f) << type;
    EXPECT_EQ(c._nTotalPops, 0);
    EXPECT_EQ(c._vTotalPopulation, 0.0f);

    std::srand(7);
    // Restarting with the same seed gives the same sequence. The number drawn after the call
    // equals this one only if the call drew none itself, because a single hidden draw would shift
    // the sequence by one place.
    const int first = std::rand();
    std::srand(7);
    c.UpdateCorruptionBuildings();
    EXPECT_EQ(std::rand(), first); // no number was drawn
    // The reform was made with new and put in the global table, so it is deleted here together
    // with the table's other entries.
    gGlobal.DeleteReforms();
}

TEST_F(BudgetTest, SpendingFollowsTheSlidersAndBaseCosts)
{
    CQZCountry& c = Country(5);
    c._pCulture->Add(7);
    for (int number : {1, 2})
        Own(c, number);
    // Twenty pops stand in a province without a state and one in a colony, so that the ordinary
    // and the colonial weight both enter the police cost and can be told apart.
    for (int i = 0; i < 20; ++i)
        AddPop(1, 7, 1, 7);
    AddPop(2, 7, 1, 7);
    Province(2)._nCorruption = 55;
    auto state = std::make_unique<CState>();
    state->AddProvince(&Province(2));
    state->_bColony = true;
    // Of the two factories only the running one adds to crime. The frozen one is there to show
    // that it is left out of the count.
    auto* factory = new CBuilding;
    state->_Factories.Append(factory);
    auto* frozen = new CBuilding;
    frozen->_bFrozen = true;
    state->_Factories.Append(frozen);
    c._States.push_back(std::move(state));
    c._vAccountEff[1] = 0.5f;
    // An ordinary pop weighs a tenth and a colonial one a fortieth: 20 / 10 + 1 / 40 + 1 = 3.025,
    // plus the crime of one factory. The whole is multiplied by the crime price and by the account
    // efficiency of 0.5.
    const float police =
        (20.0f / 10 + 1.0f / 40 + 1 + CPriceDB::_vFactoryCrime) * CPriceDB::_vCrime * 0.5f;
    EXPECT_FLOAT_EQ(c.GetPoliceBaseCost(), police);

    // The reform's cost comes from the social cost of the pops' type. Setting it to 1 makes that
    // cost positive, which the assertion below needs. It goes back to zero at the end because the
    // table is static and shared by all countries.
    CQZWorkforce::_vSocialCost[7] = 1;
    auto* voting = new CReform;
    voting->_vMonthly = 2;
    // The reform is placed at the country's present voting rights level, so it is the one in force
    // whatever level a new country starts with.
    gGlobal._pReforms[0][c._nVotingRights] = voting;
    c.CalcMonthlyReformsCost();
    const float reforms = voting->GetMonthlyCostForCountry(&c);
    ASSERT_GT(reforms, 0.0f);
    EXPECT_FLOAT_EQ(c._vMonthlyReformsCost, reforms);
    // The cost is stored in the country, so a change of the flag shows only after another call.
    // The flag is put back and the cost worked out again before the day is run, so that the
    // bookings below start from the full cost.
    c._bPrimitive = true;
    c.CalcMonthlyReformsCost();
    EXPECT_FLOAT_EQ(c._vMonthlyReformsCost, reforms / 3);
    c._bPrimitive = false;
    c.CalcMonthlyReformsCost();

    c._vSocial = 0.5f;
    c._vPolice = 0.4f;
    c.IncomeProcess();
    // The social base cost is twice the month's reforms, so a slider of 0.5 books exactly one
    // times the reforms.
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_SOCIAL), 2 * reforms * 0.5f);
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_CRIME_FIGHTING), 0.4f * police);
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_EDUCATION), c._vEducation * c.GetEducationBaseCost());
    EXPECT_FLOAT_EQ(c.GetSocialBaseCost(), 2 * reforms);
    EXPECT_EQ(c._nTotalReformLevel, c._nVotingRights + c._nPressRights + c._nPoliticalParties +
                                        c._nTradeUnions + c._nMaximumWorkhours);
    // The state belongs to the country, which is destroyed before the province records. The
    // provinces must not keep pointing at it.
    Province(1)._pState = Province(2)._pState = nullptr;
    gGlobal.DeleteReforms();
    CQZWorkforce::_vSocialCost[7] = 0;
}

TEST_F(BudgetTest, LiteracyStaysWithinItsBounds)
{
    CQZCountry& c = Country(5);
    struct Case {
        float education, literacy, expected;
    };
    // Monthly rates are spread over 30 days. At full education 0.5 rises by 0.000025 to 0.500025,
    // and without education it falls by 0.0000125 to 0.4999875. The last two rows stand at the
    // upper and lower bound, where a day must leave them unchanged.
    const Case cases[] = {
        {1.0f, 0.5f, 0.5f + 0.5f * 0.002f * 0.75f / 30},
        {0.0f, 0.5f, 0.5f - 0.5f * 0.00075f / 30},
        {1.0f, 0.9999f, 0.9999f},
        {0.0f, 0.01f, 0.01f},
    };
    for (const Case& k : cases) {
        c._vEducation = k.education;
        c._vLiteracy = k.literacy;
        c.IncomeProcess();
        EXPECT_FLOAT_EQ(c._vLiteracy, k.expected) << k.education << " " << k.literacy;
    }
}

// The rolls come from std::rand, so the test looks for a seed that makes both of them succeed and
// restarts from it before each call. The building and the removal are then certain without any
// change to the code under test.
TEST_F(BudgetTest, CorruptionBuildingsComeAndGoByTheHostsRolls)
{
    CQZCountry& c = Country(5);
    for (int number = 1; number <= 10; ++number)
        Own(c, number);
    // The only building standing at first is in province 4, so the removal has a single candidate
    // and its result can be checked by number.
    Province(4)._nCorruption = 53;
    c._vPolice = 0.5f; // both rolls pass below 10
    // A seed whose build roll and removal roll both come out 0.
    unsigned seed = 1;
    // The loop copies the order of draws in the method: the build roll, two further draws, then
    // the removal roll. Each roll is 0 once in 300, so a fitting seed turns up about once in
    // 90000. A change in the number or order of draws there has to be repeated here.
    for (;; ++seed) {
        std::srand(seed);
        const int build = std::rand() % 300;
        std::rand();
        std::rand();
        if (build == 0 && std::rand() % 300 == 0)
            break;
    }
    // These are the corruption building types. Switching them all off leaves the first call
    // nothing to build even though its build roll succeeds.
    for (int type = 50; type <= 58; ++type)
        c._bAllowedBuilding[type] = 0;
    std::srand(seed);
    auto corruption = [&] {
        std::vector<int> types;
        for (int number = 1; number <= 10; ++number)
            types.push_back(Province(number)._nCorruption);
        return types;
    };
    const std::vector<int> before = corruption();
    c.UpdateCorruptionBuildings(); // no type enabled: no building, and no removal either
    EXPECT_EQ(corruption(), before);

    c._bAllowedBuilding[50] = 1;
    // The search and the earlier call have moved the sequence on, so the seed is set again to
    // bring the same rolls back for this call.
    std::srand(seed);
    c.UpdateCorruptionBuildings();
    // Posted: the day's books stand as it began on every machine; the changes follow it.
    EXPECT_EQ(corruption(), before);
    // Running the scheduler carries out the posted changes. The new building's province depends on
    // the draws, so the test counts how many provinces hold type 50 and does not name one.
    gEventScheduler.ProcessAll();
    const std::vector<int> after = corruption();
    EXPECT_EQ(Province(4)._nCorruption, -1);                  // the one standing goes
    EXPECT_EQ(std::count(after.begin(), after.end(), 50), 1); // a new one comes
}

// A country that beats a slot takes it, and the one pushed out does not move on to the next slot.
// The order of the countries therefore matters, not only their spending.
TEST_F(BudgetTest, ArmamentPrestigeGoesToThreeSlotsWithoutShifting)
{
    // Spending 5, 10, 3 and 20: the 10 takes the 5's slot, the 20 the 10's.
    const float spending[] = {5, 10, 3, 20};
    for (int i = 0; i < 4; ++i) {
        CQZCountry& c = Country(10 + i);
        c._pLedger->_vLastDayIncomeTotal = spending[i];
        c._vDefense = 1;
    }
    // The 5 takes the first slot, the 10 pushes it out, the 3 finds the second slot free and the
    // 20 pushes out the 10. The slots end as 20 and 3, so the country spending 3 earns prestige
    // while the one spending 10 gets none.
    const float expected[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CQZCountry::_pCountry[10 + i]->GetPrestigeFromDefenseSpending(), expected[i])
            << i;
}

TEST_F(BudgetTest, DailyInfluence)
{
    struct Case {
        bool war;
        float prestige, efficiency;
        bool satellite, primitive;
        int32_t control;
        float perYear;
    };
    // War adds 1 and prestige 30 adds 0.25, which gives 2.25. A low efficiency cannot bring the
    // figure under 1, but a satellite and a primitive country are each halved after that, down to
    // 0.25. Computer control doubles 1 to 2, yet a primitive computer country stays at 0.5.
    const Case cases[] = {
        {false, 0, 1, false, false, kControlLocal, 1},
        {true, 30, 1, false, false, kControlLocal, 2.25f},
        {false, 3000, 2, false, false, kControlLocal, 4},
        {false, 0, 0.5f, false, false, kControlLocal, 1}, // at least 1
        {false, 0, 1, true, true, kControlLocal, 0.25f},
        {false, 0, 1, false, false, kControlComputer, 2},
        {false, 0, 1, false, true, kControlComputer, 0.5f},
    };
    int number = 10;
    for (const Case& k : cases) {
        // Numbers start at 10, so the second row, at war with prestige 30, becomes country 11. The
        // breakdown below looks it up by that number, so moving the rows would change what it
        // tests.
        CQZCountry& c = Country(number++, k.control);
        c._pDiplomacy->_bAtWar = k.war;
        c._vPrestige = k.prestige;
        c._vDiplomaticEfficiency = k.efficiency;
        c._pDiplomacy->_nSatellite = k.satellite ? 1 : 0;
        c._bPrimitive = k.primitive;
        EXPECT_FLOAT_EQ(c.CalcDailyDI(), k.perYear / 360) << number - 1;
    }

    // The breakdown leaves out the computer's doubling; each line is given its amount.
    for (const char* key : {"ROL_DI_BASE", "ROL_DI_GP", "ROL_DI_WAR", "ROL_DI_PRE_25",
                            "ROL_DI_PRE_100", "ROL_DI_EFF", "ROL_DI_SAT", "ROL_DI_PRI"}) {
        // Cutting seven characters removes the common prefix, so ROL_DI_WAR becomes the text "WAR
        // %.2f;". The finished description then names its own lines and shows which were used and
        // in what order.
        const std::string text = std::string(key).substr(7) + " %.2f;";
        char* copy = new char[text.size() + 1];
        std::strcpy(copy, text.c_str());
        // The array the key held before is freed before the new one goes in. If there was none,
        // deleting a null pointer does nothing.
        delete[] TextStrings.Get(key);
        TextStrings.Add(key, copy);
    }
    CQZCountry& c = *CQZCountry::_pCountry[11]; // at war, prestige 30
    c._vDiplomaticEfficiency = 1.5f;
    c._bPrimitive = true;
    gCountryControl[11] = kControlComputer;
    // Only the lines that apply appear: there is none for a satellite or for the higher prestige
    // step. The country is now under computer control, and no line or amount shows it.
    EXPECT_STREQ(c.GetMonthlyDIDesc(), "BASE 1.00;WAR 1.00;PRE_25 0.25;EFF 1.50;PRI 0.50;");
    ClearTexts();
}

// A division costs its strength in hundredths times its supply, times the maintenance setting,
// over 30 days. The land division gives 1 * 0.6 / 30 = 0.02 and the half-strength ship 0.5 * 2 *
// 0.3 / 30 = 0.01. Both stand in the country's pool and in no unit.
TEST_F(BudgetTest, TroopMaintenanceOfPoolAndFinishedDevelopments)
{
    CQZCountry& c = Country(5);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    auto land = std::make_unique<CLandDivision>();
    land->_vStrength = 100;
    land->_vSupplyConsumption = 1;
    auto naval = std::make_unique<CNavalDivision>();
    naval->_vStrength = 50;
    naval->_vSupplyConsumption = 2;
    c._Divisions.push_back(std::move(land));
    c._Divisions.push_back(std::move(naval));
    EXPECT_FLOAT_EQ(c.GetArmyMaintenance(), 1.0f * 0.6f / 30);
    EXPECT_FLOAT_EQ(c.GetNavyMaintenance(), 1.0f * 0.3f / 30);
    c.PayTroopMaintenance();
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_ARMY), 0.02f);
    EXPECT_FLOAT_EQ(Expense(c, EXPENSE_FLEET), 0.01f);
}

// The same sum for divisions inside units. The ship at half strength with supply 4 counts as 2, so
// the fleet costs 2 * 0.3 / 30 = 0.02. The different settings would show an army charged at the
// naval rate or the reverse.
TEST_F(BudgetTest, ArmiesAndFleetsCostTheirDivisionsAtTheirOwnSetting)
{
    CQZCountry& c = Country(5);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    auto* army = new CQZLandUnit;
    army->_nOwner = 5;
    auto* land = new CLandDivision;
    land->_vStrength = 100;
    land->_vSupplyConsumption = 1;
    army->_Divisions.Append(land);
    auto* fleet = new CQZNavalUnit;
    fleet->_nOwner = 5;
    auto* naval = new CNavalDivision;
    naval->_vStrength = 50;
    naval->_vSupplyConsumption = 4;
    fleet->_Divisions.Append(naval);
    c._UnitList.Append(army);
    c._UnitList.Append(fleet);
    EXPECT_FLOAT_EQ(c.GetArmyMaintenance(), 1.0f * 0.6f / 30);
    EXPECT_FLOAT_EQ(c.GetNavyMaintenance(), 2.0f * 0.3f / 30);
}

// The day's one walk for both upkeeps gives what each gives alone, after each change of the
// units it walks.
TEST_F(BudgetTest, BothUpkeepsOfOneWalkAreEachUpkeepAloneAfterEveryChangeOfTheUnits)
{
    CQZCountry& c = Country(5);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    // Builds a unit with one division for each strength given and puts it in the country's list,
    // even when the owner number is another country's. The naval test picks the division's class,
    // so units and divisions are always of the same kind.
    auto unit = [&](CQZUnit* made, int owner, std::initializer_list<float> strengths) {
        made->_nOwner = owner;
        for (float strength : strengths) {
            CDivision* division = made->isNavalUnit() ? static_cast<CDivision*>(new CNavalDivision)
                                                      : new CLandDivision;
            division->_vStrength = strength;
            division->_vSupplyConsumption = 1.5f;
            made->_Divisions.Append(division);
        }
        c._UnitList.Append(made);
        return made;
    };
    auto pool = std::make_unique<CLandDivision>();
    pool->_vStrength = 70;
    pool->_vSupplyConsumption = 1;
    c._Divisions.push_back(std::move(pool));
    auto docked = std::make_unique<CNavalDivision>();
    docked->_vStrength = 30;
    docked->_vSupplyConsumption = 3;
    c._Divisions.push_back(std::move(docked));
    // The comparison is exact, without a float tolerance, so the joint walk has to add the same
    // terms in the same order as each separate one. Rounding depends on that order.
    auto same = [&](const char* step) {
        const TroopUpkeep upkeep = DailyTroopUpkeep(c);
        EXPECT_EQ(upkeep.army, c.GetArmyMaintenance()) << step;
        EXPECT_EQ(upkeep.navy, c.GetNavyMaintenance()) << step;
    };
    CQZUnit* army = unit(new CQZLandUnit, 5, {100, 37});
    unit(new CQZNavalUnit, 6, {80}); // lent: at its owner's setting
    CQZUnit* fleet = unit(new CQZNavalUnit, 5, {45, 12});
    same("first");
    // Two zeros would also be equal, so both sums are shown to be above zero once.
    EXPECT_GT(DailyTroopUpkeep(c).army, 0);
    EXPECT_GT(DailyTroopUpkeep(c).navy, 0);
    unit(new CQZLandUnit, 5, {90});
    same("an army more");
    (*army->_Divisions.Head())->_vStrength = 10;
    same("a division weakened");
    auto* joining = new CLandDivision;
    joining->_vStrength = 64;
    joining->_vSupplyConsumption = 2;
    army->_Divisions.Append(joining);
    same("a division joined");
    // Taking the unit from the list does not free it, so it is detached first and deleted after.
    // In the other order the list would hold a dead pointer for a moment.
    c._UnitList.Remove(fleet);
    delete fleet;
    same("a fleet gone");
    c._vLandMaintenance = 0.9f;
    same("another setting");
}

// The units' and the pool's upkeep is kept between calls: after each change of what it reads,
// the next two calls (the second from the kept sum) give the walks' values, bit for bit.
TEST_F(BudgetTest, KeptUpkeepFollowsEveryChangeOfTheDivisionsItReads)
{
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    // Unlike the test before, the strength goes in through SetStrength after the country is set,
    // as the steps below do, so the kept sum gets to know of the changes the way it would in play.
    auto made = [&](bool naval, float strength, float supply) {
        CDivision* division = naval ? static_cast<CDivision*>(new CNavalDivision)
                                    : new CLandDivision;
        division->SetCountry(&c);
        division->SetStrength(strength);
        division->_vSupplyConsumption = supply;
        return division;
    };
    // The division's pointer to its unit and the unit's list have to agree, so the two are always
    // set together.
    auto join = [](CQZUnit& unit, CDivision* division) {
        division->_pUnit = &unit;
        unit._Divisions.Append(division);
    };
    auto* army = new CQZLandUnit;
    army->_nOwner = 5;
    join(*army, made(false, 100, 1.5f));
    join(*army, made(false, 37, 2));
    auto* fleet = new CQZNavalUnit;
    fleet->_nOwner = 5;
    join(*fleet, made(true, 45, 3));
    c._UnitList.Append(army);
    c._UnitList.Append(fleet);
    c._Divisions.emplace_back(made(false, 70, 1));
    c._Divisions.emplace_back(made(true, 30, 3));

    // It holds the division that is out of the pool between two steps, so it must outlive the step
    // that takes it out.
    std::unique_ptr<CDivision> taken;
    // Comparing the bits catches a difference in the last place, and between zero and minus zero,
    // which a tolerant comparison would let pass.
    auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"a unit's division weakened", [&] { (*army->_Divisions.Head())->SetStrength(12.5f); }},
        {"a fleet's ship repaired", [&] { (*fleet->_Divisions.Head())->SetStrength(46.2f); }},
        {"a pool division of another quality",
         [&] { c._Divisions[0]->SetQuality(QUALITY_RESERVE); }},
        {"a pool ship weakened", [&] { c._Divisions[1]->SetStrength(3); }},
        {"a pool division into the army",
         [&] {
             // The pool owns its divisions through unique pointers. Release gives up ownership
             // before the empty slot is erased, so the division lives on in the army and is not
             // deleted with the slot.
             CDivision* division = c._Divisions[0].release();
             c._Divisions.erase(c._Divisions.begin());
             join(*army, division);
         }},
        {"an army division ended and another in its place",
         [&] {
             // The army has as many divisions afterwards as before, and the allocator may even
             // hand out the freed address again. Neither the count nor the pointers are therefore
             // enough to notice the exchange.
             CDivision* gone = *army->_Divisions.Head();
             army->_Divisions.Remove(gone);
             delete gone;
             CDivision* next = made(false, 81, 1.25f);
             next->_pUnit = army;
             army->_Divisions.Insert(next);
         }},
        {"a pool division ended and another in its place",
         [&] { c._Divisions[0].reset(made(true, 64, 2.5f)); }},
        {"another land setting", [&] { c._vLandMaintenance = 0.9f; }},
        {"another naval setting", [&] { c._vNavalMaintenance = 0.45f; }},
        {"the fleet lent to another country", [&] { fleet->_nOwner = 6; }},
        {"the fleet back", [&] { fleet->_nOwner = 5; }},
        {"a pool ship moved to another country",
         [&] {
             // The ship still lies in this country's pool while it belongs to another one, and is
             // then weakened. The kept sum has to notice a change in a division whose country is
             // not the one that holds it.
             c._Divisions[0]->SetCountry(&other);
             c._Divisions[0]->SetStrength(20);
         }},
        {"the ship back", [&] { c._Divisions[0]->SetCountry(&c); }},
        {"the pool ship taken out and a land division put in, the row and size as they were",
         [&] {
             // The reserve keeps the vector from moving when a division is added, and the call
             // after it fills the kept sum for the present pool. The exchange then leaves the same
             // storage and the same length, so only a real record of the change can reveal it.
             c._Divisions.reserve(4);
             DailyTroopUpkeep(c);
             taken.reset(c.TakeFromPool(c._Divisions[0].get()));
             c.PutInPool(made(false, 50, 1));
         }},
        {"the ship back in place of the land division",
         [&] {
             // The two divisions change places again: the land division is taken out, the ship
             // goes back, and the land division stays in the holder, which frees it at the end of
             // the test.
             std::unique_ptr<CDivision> land(c.TakeFromPool(c._Divisions[0].get()));
             c.PutInPool(taken.release());
             taken = std::move(land);
         }},
        {"both sides weakened",
         [&] {
             (*army->_Divisions.Head())->SetStrength(20);
             (*fleet->_Divisions.Head())->SetStrength(40);
         }},
        {"a ship carried in the army", [&] { join(*army, made(true, 40, 2)); }},
        {"the carried ship weakened", [&] { (*army->_Divisions.Tail())->SetStrength(35); }},
        {"the carried ship gone",
         [&] {
             // The ship was appended last and nothing has been appended to this army since, so the
             // tail is still the carried ship.
             CDivision* ship = *army->_Divisions.Tail();
             army->_Divisions.Remove(ship);
             delete ship;
         }},
        {"an army more",
         [&] {
             auto* more = new CQZLandUnit;
             more->_nOwner = 5;
             join(*more, made(false, 55, 1));
             c._UnitList.Append(more);
         }},
        {"the fleet gone",
         [&] {
             c._UnitList.Remove(fleet);
             delete fleet;
         }},
    };
    for (const Step& step : steps) {
        step.change();
        // The first call has to notice the change, and the second has to answer from what the
        // first one kept.
        for (int call = 0; call < 2; ++call) {
            const TroopUpkeep upkeep = DailyTroopUpkeep(c);
            EXPECT_EQ(bits(upkeep.army), bits(c.GetArmyMaintenance())) << step.name << call;
            EXPECT_EQ(bits(upkeep.navy), bits(c.GetNavyMaintenance())) << step.name << call;
        }
    }
    EXPECT_GT(DailyTroopUpkeep(c).army, 0);
    EXPECT_GT(DailyTroopUpkeep(c).navy, 0);
}

// Which developments are done, and the others' manpower, is kept across days: after each change
// of the date, the list or the levels, the next two calls (the second from the kept ones) give
// the walks' values, bit for bit, and so does the manpower before and after them.
TEST_F(BudgetTest, KeptDoneDevelopmentsFollowTheDateTheListAndTheLevels)
{
    CQZCountry& c = Country(5);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    const TARQDivisionType landType = TARQDivisionType(0);
    const TARQDivisionType navalType = DIV_FIRST_NAVAL;
    CDivisionTemplate* landModel = Model(landType, 1.7f, 0.0f);
    Model(navalType, 2.9f, 0.0f);
    // Each development takes 1.37 times the manpower of the one before: 0.5, 0.685, about 0.94 and
    // so on. No two are alike, so mistaking one for another changes the sum.
    float manpower = 0.5f;
    // Appends a development that is done from its date on and marks the list as changed. Code that
    // edits the list or a date without changing the length has to set the mark itself, as the
    // steps below do.
    auto start = [&](TARQDivisionType type, CDate date, QZDivisionQuality quality) {
        auto* development = new CDevelopment;
        development->_nType = type;
        development->_Date = date;
        development->_nQuality = quality;
        development->_pCountry = &c;
        development->_Cost._vManpower = manpower;
        manpower *= 1.37f;
        c._Developments.emplace_back(development);
        c.MarkDevelopmentsChanged();
    };
    // On 2 January the first two developments are done, the second on its very day, and those of 6
    // and 20 January still wait. The steps can thus cross the next date in both directions.
    gpTimer->_Date = CDate(2, 1, 1850);
    start(landType, CDate(1, 1, 1850), QUALITY_REGULAR);
    start(navalType, CDate(2, 1, 1850), QUALITY_REGULAR);
    start(landType, CDate(6, 1, 1850), QUALITY_RESERVE);
    start(navalType, CDate(20, 1, 1850), QUALITY_COLONIAL);

    auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"the next day: none more done", [&] { gpTimer->_Date = CDate(3, 1, 1850); }},
        {"the day one more is done", [&] { gpTimer->_Date = CDate(6, 1, 1850); }},
        {"a day back: it is not done again", [&] { gpTimer->_Date = CDate(5, 1, 1850); }},
        {"a month on, the same day", [&] { gpTimer->_Date = CDate(5, 2, 1850); }},
        {"one started", [&] { start(landType, CDate(9, 2, 1850), QUALITY_REGULAR); }},
        {"one put in without the mark",
         [&] {
             // Nothing is marked here, so the kept answer can only notice the addition from the
             // list itself having grown.
             c._Developments.emplace_back(new CDevelopment);
             c._Developments.back()->_nType = landType;
             c._Developments.back()->_Date = CDate(1, 1, 1850);
             c._Developments.back()->_pCountry = &c;
         }},
        {"a done one deployed and another started in its place",
         [&] {
             // One goes and one comes, so the length stays the same. Both the old one of 6 January
             // and the new one of 4 February are done on 5 February, and only the mark set by
             // start tells of the change.
             c._Developments.erase(c._Developments.begin() + 2);
             start(landType, CDate(4, 2, 1850), QUALITY_REGULAR);
         }},
        {"the last one moved to the front",
         [&] {
             // The members stay the same and only their order changes. That is enough to change
             // the last bits of a float sum, so the mark is needed here too.
             std::rotate(c._Developments.begin(), c._Developments.end() - 1, c._Developments.end());
             c.MarkDevelopmentsChanged();
         }},
        {"the first one's date brought to today",
         [&] {
             c._Developments.front()->_Date = gpTimer->_Date;
             c.MarkDevelopmentsChanged();
         }},
        {"another land setting", [&] { c._vLandMaintenance = 0.9f; }},
        {"another naval setting", [&] { c._vNavalMaintenance = 0.45f; }},
        {"the land model uses more", [&] { landModel->_vSupplyConsumption = 2.3f; }},
        {"more waiting than are noted",
         [&] {
             // The development of 9 February is still waiting, so adding kMostWaiting more brings
             // the number to one above what can be noted. The answer then has to be right without
             // a complete note.
             for (int i = 0; i < KeptDoneDevelopments::kMostWaiting; ++i)
                 start(landType, CDate(i % 9, 3, 1850), QUALITY_REGULAR);
         }},
        {"some of them done, still more than are noted",
         [&] { gpTimer->_Date = CDate(1, 3, 1850); }},
        {"more done than are noted",
         [&] {
             // These are done at once and come on top of those already done, so the total passes
             // kMost. Land and naval types alternate, so both upkeeps have to cope with it.
             for (int i = 0; i < KeptDoneDevelopments::kMost; ++i)
                 start(i % 2 == 0 ? landType : navalType, CDate(1, 2, 1850), QUALITY_REGULAR);
         }},
        {"weeks later: all done", [&] { gpTimer->_Date = CDate(10, 3, 1850); }},
        {"all gone",
         [&] {
             c._Developments.clear();
             c.MarkDevelopmentsChanged();
         }},
    };
    // The reference walk: it starts from the given value and subtracts in list order, just as the
    // tested function must, since a sum taken first and subtracted once could round differently.
    auto lessWaiting = [&](float from) {
        for (const auto& development : c._Developments)
            if (!development->IsFinished())
                from -= development->_Cost._vManpower;
        return from;
    };
    float army = 0;
    float navy = 0;
    float least = 1000;
    for (const Step& step : steps) {
        step.change();
        // Asked before the upkeep, so the manpower function has to bring the kept notes up to date
        // by itself and cannot lean on the upkeep call having done it.
        EXPECT_EQ(bits(LessWaitingDevelopmentsManpower(c, 1000)), bits(lessWaiting(1000)))
            << step.name;
        for (int call = 0; call < 2; ++call) {
            const TroopUpkeep upkeep = DailyTroopUpkeep(c);
            EXPECT_EQ(bits(upkeep.army), bits(c.GetArmyMaintenance())) << step.name << call;
            EXPECT_EQ(bits(upkeep.navy), bits(c.GetNavyMaintenance())) << step.name << call;
            EXPECT_EQ(bits(LessWaitingDevelopmentsManpower(c, 1000)), bits(lessWaiting(1000)))
                << step.name << call;
            // The last step leaves the list empty and the sums at zero, so the extremes are
            // collected along the way. They show that some step had a cost for each side and
            // waiting developments that took more than 1 manpower.
            army = std::max(army, upkeep.army);
            navy = std::max(navy, upkeep.navy);
            least = std::min(least, lessWaiting(1000));
        }
    }
    EXPECT_GT(army, 0);
    EXPECT_GT(navy, 0);
    EXPECT_LT(least, 999);
    // The models made for this test are freed from the global lists, which other tests fill as
    // well.
    for (auto& list : gGlobal._DivisionTemplates)
        DeleteAll(list);
}

// What the divisions' manpower takes is kept between calls: after each change of what it reads,
// the next two calls (the second from the kept row) give the walk's figure, bit for bit.
TEST_F(BudgetTest, KeptManpowerFollowsEveryChangeOfTheDivisionsItReads)
{
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    Own(c, 3);
    // The soldiers start at 0.4 and a later step adds 0.35, which makes the 0.75 that the last
    // check uses.
    AddPop(3, WF_SOLDIERS, 0.4f);
    c._vLandMaintenance = 0.6f;
    c._vNavalMaintenance = 0.3f;
    const TARQDivisionType landType = TARQDivisionType(0);
    const TARQDivisionType navalType = DIV_FIRST_NAVAL;
    // Both models have a supply of zero and a manpower cost of their own, 3.7 for land and 1.3 for
    // naval, so a division counted with the wrong model changes the figure.
    Model(landType, 0.0f, 3.7f);
    Model(navalType, 0.0f, 1.3f);
    auto made = [&](bool naval, float strength) {
        CDivision* division = naval ? static_cast<CDivision*>(new CNavalDivision)
                                    : new CLandDivision;
        division->_nType = naval ? navalType : landType;
        division->SetCountry(&c);
        division->SetStrength(strength);
        return division;
    };
    auto join = [](CQZUnit& unit, CDivision* division) {
        division->_pUnit = &unit;
        unit._Divisions.Append(division);
    };
    auto* army = new CQZLandUnit;
    army->_nOwner = 5;
    join(*army, made(false, 100));
    join(*army, made(false, 37));
    auto* fleet = new CQZNavalUnit;
    fleet->_nOwner = 5;
    join(*fleet, made(true, 45));
    c._UnitList.Append(army);
    c._UnitList.Append(fleet);
    c._Divisions.emplace_back(made(false, 70));
    c._Divisions.emplace_back(made(true, 30));
    // Its date in 1900 keeps it waiting, so it takes 0.25 manpower. A later step moves the date to
    // 1800, after which it is finished and takes nothing.
    auto* development = new CDevelopment;
    development->_Cost._vManpower = 0.25f;
    development->_Date = CDate(1, 1, 1900);
    c._Developments.emplace_back(development);

    // The figure walked afresh: the soldiers, less the units' divisions, the pool's and what the
    // unfinished developments take, in that order.
    auto walked = [&] {
        float soldiers = 0;
        for (int number : c._OwnedProvinces)
            for (const CPop* pop : Province(number)._Pops)
                if (pop->_nWorkforce == WF_SOLDIERS)
                    soldiers += pop->_vSize;
        float manpower = c.GetSizeForManPower(soldiers);
        for (const CQZUnit* unit : c._UnitList)
            for (const CDivision* division : unit->_Divisions)
                manpower -= division->GetManpowerBuildCost();
        for (const auto& division : c._Divisions)
            manpower -= division->GetManpowerBuildCost();
        for (const auto& development : c._Developments)
            if (!development->IsFinished())
                manpower -= development->_Cost._vManpower;
        return manpower;
    };
    auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"a unit's division weakened", [&] { (*army->_Divisions.Head())->SetStrength(12.5f); }},
        {"a fleet's ship repaired", [&] { (*fleet->_Divisions.Head())->SetStrength(46.2f); }},
        {"a pool ship weakened", [&] { c._Divisions[1]->SetStrength(3); }},
        {"more soldiers", [&] { AddPop(3, WF_SOLDIERS, 0.35f); }},
        {"a pool division into the army",
         [&] {
             CDivision* division = c._Divisions[0].release();
             c._Divisions.erase(c._Divisions.begin());
             join(*army, division);
         }},
        {"an army division ended and another in its place",
         [&] {
             CDivision* gone = *army->_Divisions.Head();
             army->_Divisions.Remove(gone);
             delete gone;
             CDivision* next = made(false, 81);
             next->_pUnit = army;
             army->_Divisions.Insert(next);
         }},
        {"a pool division ended and another in its place",
         [&] { c._Divisions[0].reset(made(true, 64)); }},
        {"the army's divisions in another order",
         [&] {
             // The first division goes to the end and nothing else changes. Since the costs are
             // subtracted one after another, the new order may round differently, and the kept row
             // has to follow it.
             CDivision* first = *army->_Divisions.Head();
             army->_Divisions.Remove(first);
             army->_Divisions.Append(first);
         }},
        {"another land setting", [&] { c._vLandMaintenance = 0.9f; }},
        {"another naval setting", [&] { c._vNavalMaintenance = 0.45f; }},
        {"a pool ship moved to another country",
         [&] {
             c._Divisions[0]->SetCountry(&other);
             c._Divisions[0]->SetStrength(20);
         }},
        {"the ship back", [&] { c._Divisions[0]->SetCountry(&c); }},
        {"a brigade added", [&] { c._Divisions[0]->_nExtra = TARQDivisionExtra(1);
                                  // The brigade is written straight into the field, which tells
                                  // nobody, so the division has to be marked by hand for the kept
                                  // value to be dropped.
                                  c._Divisions[0]->MarkValuesChanged(); }},
        {"the development done", [&] { development->_Date = CDate(1, 1, 1800); }},
        {"an army more",
         [&] {
             auto* more = new CQZLandUnit;
             more->_nOwner = 5;
             join(*more, made(false, 55));
             c._UnitList.Append(more);
         }},
        {"the fleet gone",
         [&] {
             c._UnitList.Remove(fleet);
             delete fleet;
         }},
    };
    for (const Step& step : steps) {
        step.change();
        for (int call = 0; call < 2; ++call) {
            // The method stores its result in the country, and that stored value is what the next
            // line compares with the fresh walk.
            c.CalcMaxManPower();
            EXPECT_EQ(bits(c._vMaxManpower), bits(walked())) << step.name << call;
        }
    }
    // 0.75 is all the soldiers together, so the final figure must differ from what they alone
    // would give. Otherwise the divisions would have taken nothing and the comparisons would prove
    // little.
    EXPECT_NE(c._vMaxManpower, c.GetSizeForManPower(0.75f));
    for (auto& list : gGlobal._DivisionTemplates)
        DeleteAll(list);
}

TEST_F(BudgetTest, IndemnitiesPassFifteenDaysOfIncome)
{
    CQZCountry& payer = Country(5);
    CQZCountry& receiver = Country(6);
    payer._pLedger->_vLastDayIncomeTotal = 2;
    // In both treaties country 6 stands first and country 5 second. Only the indemnities make the
    // second pay the first, so the peace treaty is there to show that it moves no money.
    for (ZOVTreatyType type : {kTreatyWarIndemnities, kTreatyPeace}) {
        auto* treaty = new CQZTreaty(type);
        treaty->_nFirst = 6;
        treaty->_nSecond = 5;
        gGlobal._Treaties.Append(treaty);
    }
    payer.PayWarIndemnities();
    receiver.PayWarIndemnities(); // it pays nothing
    // The day's income of 2 times fifteen is 30. It leaves the payer once and reaches the receiver
    // as income and cash; had the peace treaty counted too, it would be 60.
    EXPECT_FLOAT_EQ(Expense(payer, EXPENSE_DIPLOMACY), 30);
    EXPECT_FLOAT_EQ(receiver._pLedger->_vDayIncome[INCOME_DIPLOMACY], 30);
    EXPECT_FLOAT_EQ(receiver._vCash, 30);
    EXPECT_EQ(Expense(receiver, EXPENSE_DIPLOMACY), 0.0f);
}

// Provinces 2, 3 and 4 have harbours with one, three and five pops. The best port is 3, because
// the larger 4 is controlled by another country. Without a home area there is no home port at all.
TEST_F(BudgetTest, PortsShipsAndSeaEfficiency)
{
    CQZCountry& c = Country(5);
    for (int number : {1, 2, 3, 4})
        Own(c, number);
    for (int number : {2, 3, 4})
        Province(number)._pPort = std::make_unique<CQZPort>(1);
    AddPop(2, 7, 1);
    for (int i = 0; i < 3; ++i)
        AddPop(3, 7, 1);
    for (int i = 0; i < 5; ++i)
        AddPop(4, 7, 1);
    Province(4).InitController(6); // occupied
    EXPECT_EQ(c.GetGoodPort(), 3);
    EXPECT_EQ(c.GetGoodHomePort(), 0); // no home area yet

    EXPECT_EQ(c.GetSeaEfficiency(), 1.0f);
    // The first area has four provinces and a port, the second seven provinces and no port. Only
    // the first needs shipping, so the ships needed come to 4.
    CQZLandArea abroad, inland;
    for (int number = 1; number <= 4; ++number)
        abroad._Provinces.Append(&Province(number));
    abroad._nBestPort = 2;
    for (int number = 5; number <= 11; ++number)
        inland._Provinces.Append(&Province(number));
    c.AddLandArea(abroad);
    c.AddLandArea(inland);
    EXPECT_EQ(c.GetShipsNeeded(), 4.0f);
    EXPECT_EQ(c.GetMonthlyExtraTransports(), 0); // no home port
    c._nHomePorts = 8;
    EXPECT_EQ(c.GetMonthlyExtraTransports(), 2);
    c._vClipperConvoy = 1;
    c._vSteamerConvoy = 1;
    // One clipper and one steamer convoy against four needed give one half. Nine steamers are more
    // than enough, and the efficiency then stops at 1.
    EXPECT_FLOAT_EQ(c.GetSeaEfficiency(), 0.5f);
    c._vSteamerConvoy = 9;
    EXPECT_EQ(c.GetSeaEfficiency(), 1.0f);
    // The areas live on this test's stack while the country lives until the teardown, so the
    // country's list is emptied first. The areas then let go of provinces they do not own.
    c._LandAreas.RemoveAll();
    abroad._Provinces.RemoveAll();
    inland._Provinces.RemoveAll();
}

// A walk over buildings keeps the sea efficiency of each owner it met and the last province's
// value; whatever the order of asks, each must be the value asked afresh.
TEST_F(BudgetTest, AProductionWalkGivesEachProvinceItsOwnValue)
{
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    for (int number : {1, 2, 3, 4})
        Own(c, number);
    Own(other, 5);
    Own(other, 6);
    for (int number : {2, 3, 4})
        Province(number)._pPort = std::make_unique<CQZPort>(1);
    // The first area lies around country 5's own harbour and the second is served by that same
    // harbour although country 6 owns the land. The two follow different branches of the
    // calculation.
    CQZLandArea abroad, inland;
    for (int number = 1; number <= 4; ++number) {
        abroad._Provinces.Append(&Province(number));
        Province(number)._pOwnerArea = &abroad;
    }
    abroad._nBestPort = 2;
    abroad._vInfrastructure = 0.3f;
    for (int number : {5, 6}) {
        inland._Provinces.Append(&Province(number));
        Province(number)._pOwnerArea = &inland;
    }
    // Another owner's harbour: the area's infrastructure counts, and the province's own
    // owner's sea efficiency.
    inland._nBestPort = 4;
    inland._vInfrastructure = 0.2f;
    inland._vBlockaded = 0.25f;
    c.AddLandArea(abroad);
    c._vClipperConvoy = 1;
    c._vSteamerConvoy = 0.5f;
    Province(1)._nRailroadLevel = 2;
    Province(6)._nRailroadLevel = 1;
    Province(6)._nCorruption = 53;
    // If both owners had the same sea efficiency, a walk that gave one owner's value to the other
    // would go unnoticed.
    ASSERT_LT(c.GetSeaEfficiency(), 1.0f);
    ASSERT_EQ(other.GetSeaEfficiency(), 1.0f);

    const struct {
        std::vector<int> order;
        const char* what;
    } cases[] = {
        {{1, 5, 1, 6}, "owners in turn"},
        {{5, 1, 1, 2, 6, 6}, "the other owner first, a province twice in a row"},
        {{3, 1, 4, 5}, "ports between"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        // Every order gets a new walk, so what was kept for one order cannot help or spoil the
        // next.
        CProductionWalk walk;
        for (int number : one.order) {
            SCOPED_TRACE(number);
            // The plain value is worked out without the walk and serves as the reference. The
            // first ask through the walk may calculate, while the second, for the same province,
            // can already use the value just kept.
            const float plain = Province(number).GetProductionEfficiency();
            EXPECT_EQ(walk.Of(Province(number)), plain);
            EXPECT_EQ(ProductionEfficiencyOf(Province(number), &walk), plain);
        }
    }
    // The values the table checks are the ones of each branch.
    EXPECT_FLOAT_EQ(Province(1).GetProductionEfficiency(), 0.6f * c.GetSeaEfficiency());
    // A province starts at 0.4 and gains 0.1 for each railroad level. Here that is 0.4 plus the
    // area's 0.2, times the 0.75 left by the blockade, halved: 0.225. The next province has one
    // level and loses 0.05 for its corruption: 0.2625 - 0.05 = 0.2125.
    EXPECT_FLOAT_EQ(Province(5).GetProductionEfficiency(), (0.4f + 0.2f) * 0.75f / 2);
    EXPECT_FLOAT_EQ(Province(6).GetProductionEfficiency(), (0.5f + 0.2f) * 0.75f / 2 - 0.05f);

    c._LandAreas.RemoveAll();
    for (int number = 1; number <= 6; ++number)
        Province(number)._pOwnerArea = nullptr;
    abroad._Provinces.RemoveAll();
    inland._Provinces.RemoveAll();
}

TEST_F(BudgetTest, GivableTechnologiesNeedTheirPrerequisitesActive)
{
    CQZCountry& giver = Country(5);
    CQZCountry& taker = Country(6);
    auto tech = [](uint32_t number) { return CQZID(kTechnologyKind, number); };
    CTechnologyApp needsTwo;
    needsTwo.Create(tech(12));
    needsTwo._Required.Append(tech(10));
    needsTwo._Required.Append(tech(11));
    CTechnologyApp needsOne;
    needsOne.Create(tech(13));
    needsOne._Required.Append(tech(10));
    // The list is out of number order on purpose. The result follows the giver's own order, 13
    // before 11, and leaves out 10 and 14, which the taker already has.
    for (uint32_t number : {13u, 10u, 12u, 14u, 11u})
        giver._TechApps.Append(tech(number));
    taker._TechApps.Append(tech(10));
    taker._TechApps.Append(tech(14));
    // The caller owns the returned list, hence the smart pointer, which frees the old list at each
    // reset.
    std::unique_ptr<CList<CQZID>> list(giver.GetGivableTechs(6));
    std::vector<uint32_t> numbers;
    for (const CQZID& id : *list)
        numbers.push_back(id.number);
    EXPECT_EQ(numbers, (std::vector<uint32_t>{13, 11})); // 12 needs 11 first
    // A technology the taker has but has deactivated does not count as a fulfilled requirement, so
    // 13 drops out and only 11 is left.
    taker._Deactivated.Append(tech(10));
    list.reset(giver.GetGivableTechs(6));
    EXPECT_EQ(list->GetSize(), 1); // 13 waits for 10 to be active again
    // No country 7 exists in this test. The answer is then an empty list and not a null pointer.
    list.reset(giver.GetGivableTechs(7));
    EXPECT_TRUE(list->IsEmpty());

    // Types 20 and 49 both count as factories, 2 + 3 = 5, while type 19 just below them does not.
    // If it did, the total would be 10.
    giver._nBuildingSize[19] = 5; // an oil rig is no factory
    giver._nBuildingSize[20] = 2;
    giver._nBuildingSize[49] = 3;
    EXPECT_EQ(giver.GetTotalNumberOfFactories(), 5);
}

} // namespace

// The manpower walk keeps the pops' education and defence base costs for the budget's later
// ask: every change under them (a pop's size or type, a new pop, a colony flag, a province
// moved into another state or given up) must show in the next ask.
TEST_F(BudgetTest, KeptPopBaseCostsFollowEveryChangeUnderThem)
{
    struct Case {
        const char* change;
        // The changes are plain function pointers, so they capture nothing and get all they touch
        // as arguments. This lets every case run on a fresh country of its own.
        void (*apply)(CQZCountry& country, CProvince& first, CProvince& second, CPop& soldiers);
    };
    const Case cases[] = {
        {"nothing", [](CQZCountry&, CProvince&, CProvince&, CPop&) {}},
        {"a pop's size", [](CQZCountry&, CProvince&, CProvince&, CPop& pop) { pop.SetSize(7); }},
        {"a pop's type",
         [](CQZCountry&, CProvince&, CProvince&, CPop& pop) { pop.SetWorkforce(WF_CLERKS); }},
        {"a new pop",
         [](CQZCountry&, CProvince& first, CProvince&, CPop&) {
             auto* pop = new CPop(WF_SOLDIERS);
             pop->_vSize = 5;
             first.AddPop(pop);
         }},
        {"a colony flag",
         [](CQZCountry& country, CProvince&, CProvince&, CPop&) {
             country._States[0]->_bColony = true;
         }},
        {"a province in a new colony",
         [](CQZCountry& country, CProvince&, CProvince& second, CPop&) {
             // The province leaves its first state before it joins the new one, so it never
             // belongs to two, and its pops change from ordinary to colonial costs.
             country._States[0]->Remove(&second);
             auto state = std::make_unique<CState>();
             state->_pOwner = &country;
             state->_bColony = true;
             state->AddProvince(&second);
             country._States.push_back(std::move(state));
         }},
        {"a province given up",
         [](CQZCountry& country, CProvince&, CProvince& second, CPop&) {
             // Only the country's row of owned provinces changes and the province itself still
             // names its owner. The costs must follow the row, as the reference walk below does.
             country._OwnedProvinces.Remove(second._nNumber);
         }},
    };
    // The prices are static and shared, so the old ones are kept and put back at the end. The
    // values set here are above zero, so the costs cannot all vanish from the comparison.
    const float education = CQZWorkforce::_vEducationCost[WF_SOLDIERS];
    const float literacy = CPriceDB::_vLiteracy;
    const float military = CPriceDB::_vMilitary;
    CQZWorkforce::_vEducationCost[WF_SOLDIERS] = 1;
    CPriceDB::_vLiteracy = 0.5f;
    CPriceDB::_vMilitary = 3;
    int number = 5;
    for (const Case& k : cases) {
        CQZCountry& c = Country(number);
        // Country 5 gets provinces 10 and 11, country 6 gets 12 and 13 and so on, so pops left
        // behind by one case never enter another.
        CProvince& first = Province(2 * number);
        CProvince& second = Province(2 * number + 1);
        Own(c, first._nNumber);
        Own(c, second._nNumber);
        CPop& soldiers = AddPop(first._nNumber, WF_SOLDIERS, 10);
        AddPop(second._nNumber, WF_SOLDIERS, 20);
        auto state = std::make_unique<CState>();
        state->_pOwner = &c;
        state->AddProvince(&first);
        state->AddProvince(&second);
        c._States.push_back(std::move(state));
        // This call fills the kept base costs before the change is made. Without it the asks below
        // would have nothing outdated to give away.
        c.CalcMaxManPower();
        k.apply(c, first, second, soldiers);
        // The base costs as the pops now stand, province by province.
        float wantEducation = 0;
        float wantMilitary = 0;
        for (int owned : c._OwnedProvinces) {
            const CProvince& province = Province(owned);
            const bool colony = province._pState != nullptr && province._pState->_bColony;
            for (const CPop* pop : province._Pops) {
                wantEducation += CPop::EducationBaseCost(pop->_nWorkforce, pop->_vSize, colony);
                wantMilitary += CPop::MilitaryBaseCost(pop->_nWorkforce, pop->_vSize, colony);
            }
        }
        ASSERT_GT(wantMilitary, 0.0f) << k.change;
        EXPECT_FLOAT_EQ(c.GetEducationBaseCost(), wantEducation) << k.change;
        EXPECT_FLOAT_EQ(c.GetMilitaryBaseCost(), wantMilitary) << k.change;
        // The provinces drop their pointers before the states are destroyed, as the province
        // records outlive them.
        first._pState = second._pState = nullptr;
        c._States.clear();
        ++number;
    }
    CQZWorkforce::_vEducationCost[WF_SOLDIERS] = education;
    CPriceDB::_vLiteracy = literacy;
    CPriceDB::_vMilitary = military;
}

// The manpower walk keeps its four pop sums while the owned row, every owned province's size
// mark, the colony flags and the prices stand: after every change the kept answer must be the
// bits a fresh walk gives (a price moved away and back forces one).
TEST_F(BudgetTest, KeptPopManpowerSumsMatchAFreshWalkAfterEveryChange)
{
    const float literacy = CPriceDB::_vLiteracy;
    const float military = CPriceDB::_vMilitary;
    CPriceDB::_vLiteracy = 0.5f;
    CPriceDB::_vMilitary = 3;
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    CProvince& first = Province(10);
    CProvince& second = Province(11);
    CProvince& third = Province(12);
    Own(c, first._nNumber);
    Own(c, second._nNumber);
    Own(other, third._nNumber);
    // The references are kept because later steps change these same pops, one of them after it has
    // moved and one after its province is lost.
    CPop& soldiers = AddPop(first._nNumber, WF_SOLDIERS, 1000);
    CPop& officers = AddPop(first._nNumber, WF_OFFICERS, 300);
    CPop& farmers = AddPop(second._nNumber, WF_FARMERS, 5000);
    AddPop(second._nNumber, WF_SOLDIERS, 700);
    AddPop(third._nNumber, WF_SOLDIERS, 900);
    auto state = std::make_unique<CState>();
    state->_pOwner = &c;
    state->AddProvince(&first);
    state->AddProvince(&second);
    c._States.push_back(std::move(state));
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"nothing", [] {}},
        {"a pop's cash", [&] { soldiers.SetCash(55); }},
        {"a pop grows", [&] { soldiers.SetSize(1250); }},
        {"a pop's type", [&] { farmers.SetWorkforce(WF_SOLDIERS); }},
        {"an officer more", [&] { officers.SetSize(301); }},
        {"a pop moves to another owned province",
         [&] {
             // Removing the pop from the first list only detaches it, so the same object can join
             // the other province. The country's totals stay equal while two provinces and the
             // order of summing change.
             first._Pops.Remove(&soldiers);
             second.AddPop(&soldiers);
         }},
        {"a new pop", [&] { AddPop(first._nNumber, WF_OFFICERS, 40); }},
        {"a colony", [&] { c._States[0]->_bColony = true; }},
        {"no colony", [&] { c._States[0]->_bColony = false; }},
        {"a province gained from another country",
         [&] {
             other._OwnedProvinces.Remove(third._nNumber);
             Own(c, third._nNumber);
         }},
        {"the state given away", [&] { c._States[0]->_pOwner = &other; }},
        {"the state back", [&] { c._States[0]->_pOwner = &c; }},
        {"a province given up",
         [&] {
             // The farmers, by now soldiers, live in this province. When they grow in the last
             // step they belong to another country, and this country's figures must not move with
             // them.
             c._OwnedProvinces.Remove(second._nNumber);
             Own(other, second._nNumber);
         }},
        {"another defence price", [&] { CPriceDB::_vMilitary = 2; }},
        {"a pop of the lost province grows", [&] { farmers.SetSize(6000); }},
    };
    c.CalcMaxManPower();
    for (const Step& step : steps) {
        step.apply();
        // The first call takes in the change and the second answers from the kept sums, so the
        // figures read next are the kept ones.
        c.CalcMaxManPower();
        c.CalcMaxManPower();
        const uint32_t kept[] = {std::bit_cast<uint32_t>(c._vMaxManpower),
                                 std::bit_cast<uint32_t>(c._vMaxLeadership),
                                 std::bit_cast<uint32_t>(c.GetEducationBaseCost()),
                                 std::bit_cast<uint32_t>(c.GetMilitaryBaseCost())};
        const float price = CPriceDB::_vLiteracy;
        // The price moves from 0.5 to 1.5 and back, with a call at each value. The kept sums
        // belong to the other price each time, so the last call has to walk the pops afresh under
        // the true price.
        CPriceDB::_vLiteracy = price + 1;
        c.CalcMaxManPower();
        CPriceDB::_vLiteracy = price;
        c.CalcMaxManPower();
        const uint32_t fresh[] = {std::bit_cast<uint32_t>(c._vMaxManpower),
                                  std::bit_cast<uint32_t>(c._vMaxLeadership),
                                  std::bit_cast<uint32_t>(c.GetEducationBaseCost()),
                                  std::bit_cast<uint32_t>(c.GetMilitaryBaseCost())};
        // The figures are, in order, the maximum manpower, the maximum leadership, the education
        // base cost and the defence base cost. A failure message gives the number of the one that
        // differs.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(kept[i], fresh[i]) << step.change << ", figure " << i;
    }
    first._pState = second._pState = nullptr;
    c._States.clear();
    CPriceDB::_vLiteracy = literacy;
    CPriceDB::_vMilitary = military;
}
