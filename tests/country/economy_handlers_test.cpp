/*
 * Hands economic events straight to the country, province or investment server that handles them,
 * and checks the money, levels, pops, projects and claims that result. The fixture puts countries
 * in the global array and ties provinces to owners, states and neighbours, which the handlers
 * read. Events are built on the stack and passed to Update, so no queue stands between a request
 * and its effect. The last tests go through CQZInvestmentServer, which checks a request before it
 * changes anything.
 */
#include "country/country.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/reset.h"
#include "engine/timer.h"
#include "events/event_classes.h"
#include "events/int_event.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "support/province_records.h"
#include "world/building.h"
#include "world/investment_server.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/price.h"
#include "world/province.h"
#include "world/province_project.h"
#include "world/state.h"
#include "world/trade_deal.h"
#include "world/world_market.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

CQZID CountryID(int number)
{
    return CQZID(kCountryKind, static_cast<unsigned long>(number));
}

class EconomyHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGame();
        records_ = std::make_unique<test_support::ProvinceRecords>();
        // Projects count their completion date from this timer, so it has to exist before one is
        // started.
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(5, 1, 1850);
    }
    void TearDown() override
    {
        // The provinces are cleaned first, while the states and countries they refer to still
        // exist. The records go last of these, since Province reads through them.
        for (int number = 1; number < kProvinceCount; ++number)
            Province(number).Cleanup();
        states_.clear();
        gpGame = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        countries_.clear();
        records_.reset();
        ResetGame();
    }

    // The vector owns the country and the global array only points at it. The object lives on the
    // heap, so the returned reference stays valid when later countries make the vector grow.
    CQZCountry& Country(int number)
    {
        countries_.push_back(std::make_unique<CQZCountry>(number));
        CQZCountry::_pCountry[number] = countries_.back().get();
        return *countries_.back();
    }
    CProvince& Province(int number) { return (*records_)[number]; }
    // Ownership is recorded twice, as a number in the province and as an entry in the country's
    // list. Both are written, because a handler may start from either side.
    void Own(CQZCountry& country, int province)
    {
        Province(province).SetOwner(country.GetNumber());
        Province(province).InitController(country.GetNumber());
        country._OwnedProvinces.Append(province);
    }
    // The state lists its provinces and each province points back at its state; a building event
    // finds the state from the province it names.
    CState& State(std::initializer_list<int> provinces)
    {
        states_.push_back(std::make_unique<CState>());
        for (int number : provinces) {
            states_.back()->Append(&Province(number));
            Province(number)._pState = states_.back().get();
        }
        return *states_.back();
    }
    CPop& AddPop(int province, float militancy)
    {
        auto* pop = new CPop(0);
        pop->_vMilitancy = militancy;
        Province(province).AddPop(pop);
        return *pop;
    }
    // A neighbour entry goes one way only, so each province gets one for the other.
    void Link(int a, int b)
    {
        Province(a).AddNeighbor(Adjacent{b, 0, 0});
        Province(b).AddNeighbor(Adjacent{a, 0, 0});
    }

    std::unique_ptr<test_support::ProvinceRecords> records_;
    std::vector<std::unique_ptr<CQZCountry>> countries_;
    std::vector<std::unique_ptr<CState>> states_;
};

TEST_F(EconomyHandlers, LoansSlidersAndEfficiencies)
{
    CQZCountry& c = Country(5);
    c._vCash = 1000;
    c._vLoan = 400;
    // At an efficiency of 0.5 a payment of 100 takes the full 100 from the cash but lowers the
    // debt by just 50, from 400 to 350.
    c._vLoanRepaymentEff = 0.5f;
    CQZLoanEvent pay(CQZEVT_PAY_LOAN, CountryID(5), 5, 100);
    EXPECT_EQ(c.Update(&pay), kHandled);
    EXPECT_FLOAT_EQ(c._vCash, 900);
    EXPECT_FLOAT_EQ(c._vLoan, 350);

    // Taking a loan wipes out the 80 in state bonds, and the 50 borrowed brings the debt from 350
    // back to 400.
    c._vStateBonds = 80;
    CQZLoanEvent loan(CQZEVT_TAKE_LOAN, CountryID(5), 5, 50);
    c.Update(&loan);
    EXPECT_FLOAT_EQ(c._vStateBonds, 0);
    EXPECT_FLOAT_EQ(c._vLoan, 400);

    c._vAccountEff[1] = 0.02f;
    CQZAccountEvent account(CQZEVT_ACCOUNT_EFFICIENCY, CountryID(5), static_cast<TARQAccount>(1),
                            5);
    c.Update(&account);
    EXPECT_FLOAT_EQ(c._vAccountEff[1], 0.01f);

    c._vLiteracy = 0.95f;
    // 0.95 + 0.1 would pass 1, so the share stops at 1.
    CQZResourceEvent literacy(CQZEVT_ADD_LITERACY, CountryID(5), 0.1f, false);
    c.Update(&literacy);
    EXPECT_FLOAT_EQ(c._vLiteracy, 1.0f);

    struct Case {
        int current, value, expected;
    };
    // The level only rises and has a ceiling: from 4, a 7 is too high and a 3 too low, and both
    // are ignored, while 6 is taken.
    for (const Case& k : {Case{4, 7, 4}, Case{4, 3, 4}, Case{4, 6, 6}}) {
        c._nRailroadLevel = k.current;
        CQZIntEvent level(CQZEVT_RAILROAD_LEVEL, CountryID(5), k.value);
        c.Update(&level);
        EXPECT_EQ(c._nRailroadLevel, k.expected) << k.current << " " << k.value;
    }
}

TEST_F(EconomyHandlers, InfrastructureStaysWithinItsLevels)
{
    CQZCountry& c = Country(5);
    struct Case {
        int level;
        float value;
        int expected;
    };
    // Level 5 does not move for 2 more, 1 - 3 stops at 0, and 2 + 1.4 gives 3 with the fraction
    // lost.
    for (const Case& k : {Case{5, 2, 5}, Case{1, -3, 0}, Case{2, 1.4f, 3}}) {
        Province(7)._nRailroadLevel = k.level;
        CQZInfrastructureEvent event(CQZEVT_INFRASTRUCTURE, CountryID(5), 7, k.value);
        c.Update(&event);
        EXPECT_EQ(Province(7)._nRailroadLevel, k.expected) << k.level << " " << k.value;
    }
}

TEST_F(EconomyHandlers, BuildingsComeGoAndGrow)
{
    CQZCountry& c = Country(5);
    Own(c, 3);
    CState& state = State({3});
    // A factory of a type the state has raises that one's level.
    CQZBuildingEvent first(CQZEVT_ADD_BUILDING, CountryID(5),
                           CQZDynamicObject::GetUniqueDynamicID(), QZBuildingType(25), 3, false);
    c.Update(&first);
    CQZBuildingEvent second(CQZEVT_ADD_BUILDING, CountryID(5),
                            CQZDynamicObject::GetUniqueDynamicID(), QZBuildingType(25), 3, false);
    c.Update(&second);
    // The list must hold one factory before its head is read on the next line, hence an assertion
    // that ends the test.
    ASSERT_EQ(state._Factories.GetSize(), 1);
    EXPECT_FLOAT_EQ((*state._Factories.Head())->_fLevel, 2.0f);

    // spoil_system lifts a pop at 9 to 10, leaves one at 9.5; its removal leaves one at 1.
    CPop& nine = AddPop(3, 9);
    CPop& high = AddPop(3, 9.5f);
    CPop& one = AddPop(3, 1);
    CQZBuildingEvent spoil(CQZEVT_ADD_BUILDING, CountryID(5),
                           CQZDynamicObject::GetUniqueDynamicID(), QZBuildingType(50), 3, false);
    c.Update(&spoil);
    // The province stores the type of this building, 50, and goes back to -1 when it is removed.
    EXPECT_EQ(Province(3)._nCorruption, 50);
    // A pop moves by 1 only if it stays in range: 9 becomes 10 and 1 becomes 2, but 9.5 would
    // reach 10.5 and is left alone.
    EXPECT_FLOAT_EQ(nine._vMilitancy, 10);
    EXPECT_FLOAT_EQ(high._vMilitancy, 9.5f);
    EXPECT_FLOAT_EQ(one._vMilitancy, 2);
    // The pop stood at 2 after the building came, and a removal would take it to 1 in the ordinary
    // way. Starting from 1 tests the lower limit.
    one._vMilitancy = 1;
    CQZBuildingEvent unspoil(CQZEVT_REMOVE_BUILDING, CountryID(5), DynamicID(), QZBuildingType(50),
                             3, true);
    c.Update(&unspoil);
    EXPECT_EQ(Province(3)._nCorruption, -1);
    EXPECT_FLOAT_EQ(one._vMilitancy, 1);
    EXPECT_FLOAT_EQ(nine._vMilitancy, 9);

    // An RGO at level 1 stays at 1 when removed.
    CQZBuildingEvent rgo(CQZEVT_ADD_BUILDING, CountryID(5), CQZDynamicObject::GetUniqueDynamicID(),
                         QZBuildingType(2), 3, false);
    c.Update(&rgo);
    ASSERT_NE(Province(3)._pRGO, nullptr);
    CQZBuildingEvent less(CQZEVT_REMOVE_BUILDING, CountryID(5), Province(3)._pRGO->GetID(),
                          QZBuildingType(2), 3, false);
    c.Update(&less);
    ASSERT_NE(Province(3)._pRGO, nullptr);
    EXPECT_FLOAT_EQ(Province(3)._pRGO->_fLevel, 1.0f);

    // A scripted RGO 288 in a province with an RGO changes nothing.
    CBuilding* before = Province(3)._pRGO;
    CQZBuildingEvent again(CQZEVT_BUILD_FACTORY, CountryID(5),
                           CQZDynamicObject::GetUniqueDynamicID(), QZBuildingType(4), 3, true);
    c.Update(&again);
    // The same object with the same type 2 must still be there, neither replaced nor changed into
    // type 4.
    EXPECT_EQ(Province(3)._pRGO, before);
    EXPECT_EQ(before->_nType, 2);
}

TEST_F(EconomyHandlers, TradeOrdersAndPurchases)
{
    CQZCountry& c = Country(5);
    float values[52] = {};
    // Good g sits at index 3 + g of the event's values. A 0 is stored as a sell order down to 0,
    // and the 12 for good 8 as an order that does not sell.
    values[3 + 7] = 0;
    values[3 + 8] = 12;
    CQZPriceEvent orders(CQZEVT_AUTO_TRADE, CountryID(5), CountryID(5), values);
    c.Update(&orders);
    EXPECT_TRUE(c._pTradeDeal->_bSell[7]);
    EXPECT_FLOAT_EQ(c._pTradeDeal->_vAmount[7], 0);
    EXPECT_FALSE(c._pTradeDeal->_bSell[8]);
    EXPECT_FLOAT_EQ(c._pTradeDeal->_vAmount[8], 12);

    // Buying 0 of a good touches neither the market nor the ledger.
    const float cash = c._vCash;
    const float stock = c._vResources[7];
    float none[52] = {};
    CQZPriceEvent buy(CQZEVT_BUY_AT_WORLD_PRICES, CountryID(5), CountryID(5), none);
    c.Update(&buy);
    EXPECT_FLOAT_EQ(c._vCash, cash);
    EXPECT_FLOAT_EQ(c._vResources[7], stock);
    EXPECT_FLOAT_EQ(c._pLedger->_vDayExpense[EXPENSE_IMPORT], 0);
}

TEST_F(EconomyHandlers, WorksTakeTheirDaysAndFinishOnTheDay)
{
    CQZCountry& c = Country(5);
    c._vCash = 1000;
    Own(c, 10);
    Own(c, 11);
    Own(c, 12);
    // Land neighbours 1.0 and 2.0 away.
    Province(11)._CityPoint = CPoint(100, 0);
    Province(12)._CityPoint = CPoint(200, 200);
    Province(10)._CityPoint = CPoint(200, 0);
    Link(10, 11);
    Link(10, 12);
    Province(10)._nRailroadLevel = 1;
    // The price is set so that the unchanged cash below proves that the free flag was obeyed, and
    // not that the work cost nothing anyway.
    CProvinceProject::_ProvinceProjectCosts[PP_RAILROAD]._vCash = 50;
    CQZIntBoolBoolEvent railroad(CQZEVT_EXPAND_RAILROAD, CQZID(kProvinceKind, 10), 10, false, true);
    Province(10).Update(&railroad);
    ASSERT_NE(Province(10)._pProject, nullptr);
    CDate due = gpTimer->_Date;
    due.AddDays(185);
    EXPECT_TRUE(Province(10)._pProject->_Date == due);
    EXPECT_FLOAT_EQ(c._vCash, 1000); // the free flag: unpaid

    // Not a day later: on the completion day the level rises.
    gpTimer->_Date = due;
    gpTimer->_Date.AddDays(-1);
    Province(10).UpdateProvinceProject();
    EXPECT_EQ(Province(10)._nRailroadLevel, 1);
    gpTimer->_Date = due;
    Province(10).UpdateProvinceProject();
    EXPECT_EQ(Province(10)._nRailroadLevel, 2);
    // A finished work leaves the province's project empty, and the naval base below needs that
    // place.
    EXPECT_EQ(Province(10)._pProject, nullptr);

    // A naval base at railroad level 2 takes 210 days.
    Province(10)._pPort = std::make_unique<CQZPort>(1);
    CQZIntBoolEvent base(CQZEVT_EXPAND_NAVAL_BASE, CQZID(kProvinceKind, 10), 10, false);
    Province(10).Update(&base);
    ASSERT_NE(Province(10)._pProject, nullptr);
    CDate baseDue = gpTimer->_Date;
    baseDue.AddDays(210);
    EXPECT_TRUE(Province(10)._pProject->_Date == baseDue);
}

TEST_F(EconomyHandlers, ColonisationTests)
{
    CQZCountry& c = Country(5);
    c._vCash = 100000;
    Own(c, 20);
    // Forts: level 6 never, level 2 with fort_level 2 only free.
    Province(20)._nLandFortressLevel = 6;
    EXPECT_FALSE(c.CanStartProvinceProject(PP_FORT, 20, true, true, true));
    Province(20)._nLandFortressLevel = 2;
    c._nFortLevel = 2;
    // The middle one of the three flags means free. The standing fort already equals the country's
    // level 2, so the paid call is refused and the free one passes.
    EXPECT_FALSE(c.CanStartProvinceProject(PP_FORT, 20, true, false, true));
    EXPECT_TRUE(c.CanStartProvinceProject(PP_FORT, 20, true, true, true));

    // The expansion's railroads: level 5 still takes one (to 6), level 6 none.
    Province(20)._nRailroadLevel = 5;
    EXPECT_TRUE(c.CanStartProvinceProject(PP_RAILROAD, 20, true, true, true));
    Province(20)._nRailroadLevel = 6;
    EXPECT_FALSE(c.CanStartProvinceProject(PP_RAILROAD, 20, true, true, true));
    Province(20)._nRailroadLevel = 0;

    // A railroad without controller is refused.
    Link(20, 21);
    // Province 21 borders an owned province and the country's railroad level is raised to 5, so
    // neither can be the reason for the refusal; what 21 lacks is a controller.
    c._nRailroadLevel = 5;
    EXPECT_FALSE(c.CanStartProvinceProject(PP_RAILROAD, 21, true, true, true));

    // A railroad at level 2 costs twice its base times railroad_cost_mod.
    CProvinceProject::_ProvinceProjectCosts[PP_RAILROAD]._vCash = 30;
    c._vRailroadCostMod = 1.5f;
    Province(20)._nRailroadLevel = 2;
    // That is 90 for this province.
    EXPECT_FLOAT_EQ(c.GetProvinceProjectCost(PP_RAILROAD, 20)._vCash, 2 * 30 * 1.5f);
}

TEST_F(EconomyHandlers, ColonyRangeByNavalDistance)
{
    CQZCountry& c = Country(5);
    Own(c, 30);
    Province(30)._pPort = std::make_unique<CQZPort>(2);
    Province(30)._nNavalIndex = 0;
    Province(40)._nNavalIndex = 1;
    CProvince::_vNavalDistance.assign(static_cast<size_t>(kMaxNavalProvinces) * kMaxNavalProvinces,
                                      0.0f);
    struct Case {
        float distance, range;
        bool passes;
    };
    for (const Case& k : {Case{55, 35, true}, Case{60, 40, false}}) {
        // The table is a square laid out row by row: entry 1 is the way from naval index 0 to 1,
        // and entry kMaxNavalProvinces the way back. Both are set so that the direction of the
        // lookup does not matter.
        CProvince::_vNavalDistance[1] = k.distance;
        CProvince::_vNavalDistance[kMaxNavalProvinces] = k.distance;
        float range = 0;
        EXPECT_EQ(c.CanBuildColonyRange(range, &c, &Province(40)), k.passes) << k.distance;
        // The range comes back through the first argument as the distance less 20: 55 gives 35,
        // which passes, and 60 gives 40, which does not.
        EXPECT_FLOAT_EQ(range, k.range);
    }
    // A harbour to an inland province is 0.
    EXPECT_FLOAT_EQ(Province(30).GetNavalDistance(41), 0);
    // The table is static and would outlive the test.
    CProvince::_vNavalDistance.clear();
}

TEST_F(EconomyHandlers, ClaimsInFiveAreasAndColonies)
{
    CQZCountry& c = Country(5);
    // Claims in five areas allow projects there, in no sixth.
    for (int area = 1; area <= 5; ++area) {
        const int number = 100 + area;
        Province(number)._nArea = area;
        CQZAreaDB::_Areas[area].Append(number);
        Province(number).SetClaimant(5);
    }
    Province(120)._nArea = 6;
    CQZAreaDB::_Areas[6].Append(120);
    // Area 1 is among the five already claimed. Province 120 would open a sixth, so it is refused
    // although nobody claims it.
    EXPECT_TRUE(c.CanBuildColonyNumbers(&Province(101)));
    EXPECT_FALSE(c.CanBuildColonyNumbers(&Province(120)));

    // An area whose unowned provinces all carry this country's claims may become its colony
    // without the four kinds.
    Province(101)._nClaimBuilding = 2;
    EXPECT_TRUE(c.CanWeClaimColony(QZArea(1)));
    // Province 130 joins area 1 without a claim. Now not every free province there is claimed, so
    // the shortcut is gone and the answer turns.
    Province(130)._nArea = 1;
    CQZAreaDB::_Areas[1].Append(130);
    EXPECT_FALSE(c.CanWeClaimColony(QZArea(1))); // an unclaimed one, and kinds missing
    // The area lists are static, so what was appended here is taken out by hand.
    for (int area = 1; area <= 6; ++area)
        CQZAreaDB::_Areas[area].RemoveAll();
}

TEST_F(EconomyHandlers, ServerClaimTakesOnlyTheFreeProvinces)
{
    CQZCountry& c = Country(5);
    CQZCountry& other = Country(6);
    Own(other, 201);
    for (int number : {201, 202, 203}) {
        Province(number)._nArea = 7;
        CQZAreaDB::_Areas[7].Append(number);
    }
    for (int number : {202, 203}) {
        Province(number).SetClaimant(5);
        Province(number)._nClaimBuilding = 1;
    }
    // The free provinces need a state, because the colony mark is set on the state and not on the
    // provinces.
    State({202, 203});
    CQZInvestmentServer server;
    const float prestige = c._vPrestige;
    CQZColonyEvent claim(CQZEVT_CLAIM_COLONY, INVESTMENT_SERVER, CountryID(5), QZArea(7));
    server.Update(&claim);
    EXPECT_EQ(Province(201)._nOwner, 6);
    // Two free provinces bring 10 each and the colony another 10, so 30. The province of country 6
    // earns nothing and keeps its owner.
    EXPECT_FLOAT_EQ(c._vPrestige - prestige, 10 * 2 + 10);
    EXPECT_TRUE(Province(202)._pState->_bColony);
    CQZAreaDB::_Areas[7].RemoveAll();
}

TEST_F(EconomyHandlers, ServerRefusesWhatDoesNotFit)
{
    CQZCountry& c = Country(5);
    Own(c, 50);
    CState& state = State({50});
    CQZInvestmentServer server;
    auto* pop = new CPop(0);
    pop->Create();
    Province(50).AddPop(pop);
    // A share of 1.5 is refused.
    c._vConsumer = 0.4f;
    CQZInvestmentEvent shares(CQZEVT_REQUEST_INVESTMENT_CHANGE, INVESTMENT_SERVER, 5, 1.5f, 0, 0,
                              0);
    server.Update(&shares);
    EXPECT_FLOAT_EQ(c._vConsumer, 0.4f);
    // 0.5 + 0.1 + 0.2 + 0.2 makes 1, so this division is taken.
    CQZInvestmentEvent fine(CQZEVT_REQUEST_INVESTMENT_CHANGE, INVESTMENT_SERVER, 5, 0.5f, 0.1f,
                            0.2f, 0.2f);
    server.Update(&fine);
    EXPECT_FLOAT_EQ(c._vConsumer, 0.5f);
    // Shares that do not divide the whole investment are refused, past a rounding's 0.001.
    const struct {
        float shares[4];
        bool taken;
    } divisions[] = {{{0.4f, 0.1f, 0.2f, 0.2f}, false},
                     {{0.25f, 0.25f, 0.25f, 0.2505f}, true},
                     {{0.25f, 0.25f, 0.25f, 0.252f}, false},
                     {{0.3f, 0.3f, 0.3f, 0.3f}, false},
                     {{0.0f, 0.0f, 0.0f, 0.0f}, false}};
    // The sums are 0.9, 1.0005, 1.002, 1.2 and 0. Only the second lies within 0.001 of 1.
    for (const auto& d : divisions) {
        // A division that is taken overwrites this share, so it is put back before each case; 0.5
        // afterwards then means refused.
        c._vConsumer = 0.5f;
        CQZInvestmentEvent request(CQZEVT_REQUEST_INVESTMENT_CHANGE, INVESTMENT_SERVER, 5,
                                   d.shares[0], d.shares[1], d.shares[2], d.shares[3]);
        server.Update(&request);
        EXPECT_FLOAT_EQ(c._vConsumer, d.taken ? d.shares[0] : 0.5f) << d.shares[3];
    }

    // A building type beyond the factories is refused.
    c._bAllowedBuilding[25] = 1;
    CQZBuildingEvent strange(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER,
                             CQZDynamicObject::GetUniqueDynamicID(), QZBuildingType(52), 50, false);
    server.Update(&strange);
    // An accepted province building would have left its type here, as 50 does in the earlier test;
    // -1 means that none was made.
    EXPECT_EQ(Province(50)._nCorruption, -1);
    // The copy of a building already made is refused.
    const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
    CQZBuildingEvent factory(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER, id, QZBuildingType(25), 50,
                             true);
    server.Update(&factory);
    CQZBuildingEvent copy(CQZEVT_BUILD_FACTORY, INVESTMENT_SERVER, id, QZBuildingType(25), 50,
                          true);
    server.Update(&copy);
    EXPECT_EQ(state._Factories.GetSize(), 1);

    // A pop that works in no building is not removed from one.
    CBuilding* built = *state._Factories.Head();
    CQZPopEvent remove(CQZEVT_REMOVE_WORKER, INVESTMENT_SERVER, built->GetID(), pop->GetID());
    server.Update(&remove);
    EXPECT_EQ(pop->_pEmployer, nullptr);
    // Nor is a pop that works elsewhere added.
    CBuilding elsewhere;
    pop->SetEmployer(&elsewhere);
    CQZPopEvent add(CQZEVT_ADD_WORKER, INVESTMENT_SERVER, built->GetID(), pop->GetID());
    server.Update(&add);
    EXPECT_EQ(built->GetSize(), 0);
    // The pop outlives this function and is dealt with in TearDown, while elsewhere ends here. The
    // pointer to it must be gone before that.
    pop->SetEmployer(nullptr);
}

} // namespace
