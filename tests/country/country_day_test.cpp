// The country's day, month, year, tick and game start: war exhaustion, elections, bankruptcy,
// loans, research, the start's manpower, a country that lost its provinces, the month's draws,
// and what the host alone decides reaching every machine.
#include "ai/ai.h"
#include "country/country.h"
#include "country/ledger.h"
#include "country/province_row.h"
#include "country/unit_tally.h"
#include "engine/game.h"
#include "engine/global.h"
#include "engine/server.h"
#include "engine/settings.h"
#include "engine/trace_notes.h"
#include "events/event_classes.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/division.h"
#include "military/leader.h"
#include "military/military_world.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/network.h"
#include "support/event_world.h"
#include "support/noting_event_server.h"
#include "world/building.h"
#include "world/party.h"
#include "world/pop.h"
#include "world/port.h"
#include "world/province.h"
#include "world/state.h"
#include "world/technology.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// These numbers index both CQZCountry::_pCountry and gCountryControl, and they are the owner and
// controller numbers written into provinces and units.
constexpr int kUs = 1;
constexpr int kThem = 2;

// A country that notes the codes of the events it is offered.
template <class Base>
class CSeen : public Base {
public:
    explicit CSeen(CQZCountryID number) : Base(number) {}
    CQZReturnType Update(CQZEvent* event) override
    {
        // The code is noted before the base class handles the event, so Saw answers true for an
        // offered event whatever the base makes of it.
        codes.push_back(event->GetType());
        return Base::Update(event);
    }
    // The list of codes grows for as long as the country lives and nothing empties it, so a test
    // that needs a fresh answer makes a new country for each case.
    bool Saw(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    std::vector<int> codes;
};

// A fleet whose wear the test sets: with the supply limit always 0 no fleet that stands
// still wears.
class CWornFleet : public CQZNavalUnit {
public:
    // Both overloads give the same field, so the test's value holds whichever of the two is asked
    // for.
    float GetAttritionValue(CProvince&) override { return attrition; }
    float GetAttritionValue() override { return attrition; }
    float attrition = 0.06f;
};

// Stands in for the host's unit server and keeps the move orders it is sent.
class CMoveOrders : public CQZUnitServer {
public:
    // Nothing is passed on to the base server and every event counts as handled, so an order is
    // kept here but moves no unit.
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_UNITMOVE_ADD_DEST) {
            // The cast rests on the type code tested just above; an event with another code must
            // not get this far.
            const auto* r = static_cast<CQZUnitMoveAddDestEvent*>(event)->GetRecord();
            // The destination and the flag are kept as a pair, so one comparison of the vector
            // checks the number of orders, their order and their contents.
            orders.emplace_back(r->destination, r->flag30 != 0);
        }
        return kHandled;
    }
    std::vector<std::pair<int, bool>> orders;
};

// Shared ground for the tests: a fixed date, a few numbered provinces and an event server whose
// notes can be read back. Tests give events straight to one country's Update, so its day or month
// can be watched without running the rest of the game.
class CountryDay : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // A fixed date makes the results repeatable. Tests work out their own dates from Today(),
        // so they don't depend on this one being any special day.
        gpTimer->_Date = CDate(10, 4, 1850);
        for (int number : {5, 6, 7, 8})
            CProvince::GetProvince(number)->_nNumber = number;
        // 3 is the topology given to the provinces used as land and 5 to the sea, the same split
        // the fleet test makes on its larger map.
        CProvince::GetProvince(5)->_nTopology = 3;
        CProvince::GetProvince(7)->_nTopology = 3;
        CProvince::GetProvince(6)->_nTopology = 5;
        gGlobal._pGameEventServer = new CNotingEventServer;
        // Notes pile up across tests in one process, so they are dropped here before a test starts
        // counting.
        TraceNotes().clear();
    }
    void TearDown() override
    {
        delete gGlobal._pGameEventServer;
        // The global is set to null after the delete so that the base teardown, which follows,
        // finds no pointer to a freed server.
        gGlobal._pGameEventServer = nullptr;
        session_.reset();
        MilitaryTest::TearDown();
    }

    template <class Kind = CQZCountry>
    CSeen<Kind>& Make(int number, int32_t control, int province)
    {
        // The country is owned by countries_, while _pCountry holds a bare pointer to it. A loop
        // that makes the same number again therefore clears countries_ and calls InitCountryArray
        // before the next round. The returned reference stays good while countries_ grows, since
        // the object itself lives on the heap.
        auto country = std::make_unique<CSeen<Kind>>(number);
        CSeen<Kind>& made = *country;
        countries_.push_back(std::move(country));
        CQZCountry::_pCountry[number] = &made;
        gCountryControl[number] = control;
        // Province 0 stands for no province: the country then starts with empty lists and its
        // capital untouched.
        if (province != 0)
            Own(made, province);
        return made;
    }
    // Ownership is kept in two places, on the province and in the country's lists, and both must
    // agree. The Contains tests keep a second call from entering a number twice. The capital
    // follows the last call: Make with 5 and then Own with 7 leaves the capital at 7.
    static void Own(CQZCountry& country, int province)
    {
        CProvince& p = *CProvince::GetProvince(province);
        p.SetOwner(country.GetNumber());
        p.InitController(country.GetNumber());
        if (!country._OwnedProvinces.Contains(province))
            country._OwnedProvinces.Append(province);
        if (!country._ControlledProvinces.Contains(province))
            country._ControlledProvinces.Append(province);
        country._nCapital = province;
    }
    // The session of a connected game, this machine its host or a client.
    void Connect(bool host) { session_ = std::make_unique<event_world::CFakeSession>(true, host); }

    static CDate Today() { return gpTimer->_Date; }
    // The date is not moved here, so a first Day runs on the date the test set up. The expected
    // kNotHandled means the country has taken its day without using the event up.
    static void Day(CQZCountry& country)
    {
        CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, Today());
        EXPECT_EQ(country.Update(&day), kNotHandled);
    }
    static void NextDay(CQZCountry& country)
    {
        // The date moves before the event is made, because the event carries Today() and the
        // country's date rules must see the same day.
        gpTimer->_Date.AddDays(1);
        Day(country);
    }
    // The date stays where it is, so a test can run hundreds of months in a row and have nothing
    // vary but the draws.
    static void Month(CQZCountry& country)
    {
        CQZTimerEvent month(CQZEVT_TIMER_MONTH, ALLID, Today());
        EXPECT_EQ(country.Update(&month), kNotHandled);
    }

    // CreateDivision takes the id instead of returning the object, so the division is looked up
    // under that id afterwards. It lies in the country's pool, in no unit, until a test calls
    // AddDivision.
    CDivision& Division(CQZCountry& country, int type = 0)
    {
        const DynamicID id(CIdentity::GetRandomID());
        country.CreateDivision(id, TARQDivisionType(type), TARQDivisionExtra(0), 0, 5,
                               QZCultureType(0), QUALITY_REGULAR, 0, 1.0f, DynamicID(), false);
        auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(id));
        EXPECT_NE(division, nullptr);
        return *division;
    }
    CQZUnit& Army(CQZCountry& country, int province = 5)
    {
        // The id is drawn here so that the army can be found again through the country once
        // CreateArmy has made it.
        const DynamicID id(CIdentity::GetRandomID());
        country.CreateArmy(id, province);
        CQZUnit* unit = country.GetUnit(id);
        EXPECT_NE(unit, nullptr);
        return *unit;
    }

    std::unique_ptr<event_world::CFakeSession> session_;
};

TEST_F(CountryDay, WarExhaustionGrowsAtFullWarFallsInPeaceAndStaysAtWarOtherwise)
{
    struct Case {
        bool atWar;
        bool fullWar;
        float change;
    };
    const Case cases[] = {
        {true, true, 1.0f / 720.0f},
        {true, false, 0.0f},
        {false, false, -1.0f / 180.0f},
    };
    CQZCountry& c = Make(kUs, kControlComputer, 5);
    for (const Case& k : cases) {
        // The value goes back to 1 for each case because the same country serves all three. One
        // day then gives 1 + 1/720, about 1.0014, at full war, exactly 1 in a lesser war, and 1 -
        // 1/180, about 0.9944, in peace.
        c._vWarExhaustion = 1.0f;
        c._pDiplomacy->_bAtWar = k.atWar;
        c._pDiplomacy->_bAtFullWar = k.fullWar;
        Day(c);
        EXPECT_FLOAT_EQ(c._vWarExhaustion, 1.0f + k.change) << k.atWar << k.fullWar;
    }
}

TEST_F(CountryDay, ElectionsHeldOnTheHostAtDay270AndStartedByTheHostAlonePast1709)
{
    // The two outcomes have separate columns because they fall on different days: 270 days bring
    // the election, 1710 a new campaign, and 1709 is the last day that brings neither.
    struct Case {
        bool host;
        int days;
        bool held;    // the host's election event
        bool started; // the new campaign's event
    };
    const Case cases[] = {
        {true, 270, true, false},    {false, 270, false, false}, {true, 1710, false, true},
        {false, 1710, false, false}, {true, 1709, false, false},
    };
    for (const Case& k : cases) {
        // The session comes before the country and its day, since the day's outcome depends on
        // whether this machine is the host.
        Connect(k.host);
        auto& c = Make(kUs, kControlComputer, 5);
        c._nVotingRights = 1;
        c._nGovernment = GOVERNMENT_DEMOCRACY;
        // The campaign is dated back from today. For 270 days the country sees a campaign that
        // began exactly 270 days ago, as Day does not move the date first.
        CDate start = Today();
        start.AddDays(-k.days);
        c._LastCampaignStart = start;
        Day(c);
        EXPECT_EQ(c.Saw(395), k.held) << k.host << " " << k.days;
        EXPECT_EQ(c.Saw(396), k.started) << k.host << " " << k.days;
        // The start date may move to today only together with the new campaign's event. On a
        // client at 1710 days it must stay put, since the host decides.
        EXPECT_EQ(c._LastCampaignStart == Today(), k.started) << k.host << " " << k.days;
        // The next case makes the same country number again, so the old country is freed and the
        // global array reset, or _pCountry would still point at freed memory.
        countries_.clear();
        CQZCountry::InitCountryArray();
        session_.reset();
    }
}

TEST_F(CountryDay, TheCampaignEventsRunOnTheHostOnTheCountrysDayOfTheQuarter)
{
    for (const bool host : {true, false}) {
        Connect(host);
        auto& c = Make(kUs, kControlComputer, 5);
        c._nVotingRights = 1;
        c._nGovernment = GOVERNMENT_DEMOCRACY;
        CDate start = Today();
        // The country's number shifts its day within the quarter: for country 1 the campaign began
        // 91 days ago. The test runs day 91 and day 92 and wants one note in all, so an event that
        // is missed and one that repeats the next day both fail.
        start.AddDays(-(90 + kUs));
        c._LastCampaignStart = start;
        // Cleared on each pass, or the note from the host's pass would be counted again in the
        // client's.
        TraceNotes().clear();
        Day(c);
        NextDay(c);
        const auto notes = TraceNotes();
        EXPECT_EQ(std::count(notes.begin(), notes.end(), "campaign 1"), host ? 1 : 0);
        countries_.clear();
        CQZCountry::InitCountryArray();
        session_.reset();
    }
}

// A year's income I, and so a limit of I * 4 / 360; with no closed year 10 times the interest.
TEST_F(CountryDay, BankruptcyByLastYearsIncomeTheDaysInterestAndTheCash)
{
    struct Case {
        float lastYearIncome;
        float cash;
        bool bankrupt;
    };
    // The day's interest is 1 (a loan of 3600 at 10 %).
    const Case cases[] = {
        {0, 50, false},   // the first year: nobody
        {36, 50, true},   // 1 above 0.4
        {360, 50, false}, // 1 below 4
        {36, 150, false}, // too much cash
        {36, 100, true},  // 100 is still little enough
    };
    for (const Case& k : cases) {
        auto& c = Make(kUs, kControlComputer, 5);
        c._vLoan = 3600;
        c._vLoanInterestRate = 0.1f;
        c._pLedger->_vLastYearIncomeTotal = k.lastYearIncome;
        // Income and expense are both 0 in the first case, which is how a ledger without a closed
        // year looks. Any other case needs last year's figures to be present, so the expense gets
        // a small value of its own.
        c._pLedger->_vLastYearExpenseTotal = k.lastYearIncome > 0 ? 10.0f : 0.0f;
        c._vCash = k.cash + 1; // the interest is paid before the test
        c._vPrestige = 1000;
        Day(c);
        // A loan wiped to 0 is the sign of bankruptcy. With an income of 36 the limit is 36 * 4 /
        // 360 = 0.4; the interest of 1 is above it, and cash of 101 less the interest leaves 100,
        // which still counts as little enough. With 360 the limit is 4 and the loan stays.
        EXPECT_EQ(c._vLoan == 0, k.bankrupt) << k.lastYearIncome << " " << k.cash;
        // The loss of prestige is checked as more than 300 instead of an exact figure, so other
        // small changes of the same day don't disturb it.
        EXPECT_EQ(c._vPrestige < 1000 - 300, k.bankrupt) << k.lastYearIncome << " " << k.cash;
        countries_.clear();
        CQZCountry::InitCountryArray();
    }
}

TEST_F(CountryDay, ABankruptHumanCountryLosesItsStockAndAQuarterOfItsBuildingsAnAINeither)
{
    for (const int32_t control : {kControlLocal, kControlComputer}) {
        auto& c = Make(kUs, control, 5);
        // The figures make bankruptcy certain for both kinds of control: interest of 3600 * 0.1 /
        // 360 = 1 against a limit of 0.4, with only 10 in cash. What differs afterwards comes from
        // the control alone.
        c._vLoan = 3600;
        c._vLoanInterestRate = 0.1f;
        c._pLedger->_vLastYearIncomeTotal = 36;
        c._pLedger->_vLastYearExpenseTotal = 10;
        c._vCash = 10;
        c._vResources[3] = 40;
        auto state = std::make_unique<CState>();
        state->_pOwner = &c;
        state->AddProvince(CProvince::GetProvince(5));
        // Eight numbers in a row give two factories for each remainder of 4, so whatever the day
        // is, exactly two of them match it and a quarter is lost.
        for (unsigned number = 800; number < 808; ++number) {
            auto* factory = new CBuilding;
            factory->_nType = 20;
            factory->_pOwner = &c;
            factory->Create(DynamicID(kBuildingKind, number));
            state->_Factories.Append(factory);
        }
        // The state is filled before it is handed over; from here the country owns it, and the
        // test reaches it through _States.
        c._States.push_back(std::move(state));
        Day(c);
        // The numbers are collected after the day, because the factories that were lost must not
        // be touched again.
        std::vector<unsigned> left;
        for (const CBuilding* factory : c._States.front()->_Factories)
            left.push_back(factory->GetID().number);
        const bool human = control == kControlLocal;
        // The buildings lost are those whose number leaves the same remainder as the day when
        // divided by 4. With a day of 10 the remainder is 2, so 802 and 806 go and six are left.
        const unsigned day = static_cast<unsigned>(Today().day % 4);
        EXPECT_EQ(c._vLoan, 0.0f);
        EXPECT_EQ(c._vResources[3], human ? 0.0f : 40.0f);
        EXPECT_EQ(left.size(), human ? 6u : 8u);
        for (unsigned number : left)
            EXPECT_TRUE(!human || number % 4 != day) << number;
        countries_.clear();
        CQZCountry::InitCountryArray();
    }
}

TEST_F(CountryDay, TheLoanLoopTakesLoansOfHundredUntilTheCashIsNotNegativeAndEndsTheBonds)
{
    auto& c = Make(kUs, kControlComputer, 5);
    c._vCash = -250;
    c._vStateBonds = 70;
    c._vBondSaleMod = 0;
    Day(c);
    // From -250, loans of 100 give -150, -50 and 50, so three are taken and the debt is 300.
    EXPECT_FLOAT_EQ(c._vLoan, 300.0f);
    EXPECT_EQ(c._vStateBonds, 0.0f);
    EXPECT_GE(c._vCash, 0.0f);
    // Cash of 100 or more would mean one loan too many. The range leaves room for the day's own
    // income and costs.
    EXPECT_LT(c._vCash, 100.0f);

    // A debt that another 100 does not change ends the loop.
    c._vCash = -1.0e30f;
    // A float near 1e30 has steps far wider than 100, so cash plus 100 is the same number again. A
    // loop that waited for cash to reach 0 would never end; it has to notice that nothing changed,
    // and the loan stays at 0.
    c._vLoan = 0;
    Day(c);
    EXPECT_EQ(c._vLoan, 0.0f);
}

TEST_F(CountryDay, AProjectWhoseTimeRunsAheadOfItsPointsSlipsADayEveryDay)
{
    auto& c = Make(kUs, kControlComputer, 5);
    // The project only points at this local object, so the projects must be gone before the test
    // returns. The Clear at the end sees to that.
    CTechnologyApp app;
    app._vTime = 100;
    auto project = std::make_unique<CTechApplicationProject>(&c);
    project->_pApplication = &app;
    project->_vCost = 100;
    project->_vDone = 10;
    CDate due = Today();
    due.AddDays(10); // 90 of 100 days gone, a tenth of the points done
    project->_Date = due;
    c._Projects.push_back(std::move(project));
    for (int day = 1; day <= 3; ++day) {
        // Points are taken away before each day so that no progress is bought and the tenth
        // already done stays a tenth.
        c._vResearchPoints = 0;
        if (day == 1)
            Day(c);
        else
            NextDay(c);
        // The expected date is counted from the first due date, so the slips must add up: after
        // three days the project is due three days later than planned, not one.
        CDate expected = due;
        expected.AddDays(day);
        // An assertion and not an expectation, since the next lines read element 0.
        ASSERT_EQ(c._Projects.size(), 1u);
        EXPECT_EQ(c._Projects[0]->_Date, expected) << day;
        EXPECT_FALSE(c._Projects[0]->_bProgressing);
    }

    // Points that keep pace leave the date alone; done points and date finish the project.
    c._Projects[0]->_vDone = 95;
    // Three slips have put the due date 13 days after the start, and this day is the third after
    // it, so 10 of 100 days remain. With 90 parts of the time gone and 95 of the points done, the
    // project counts as progressing.
    c._vResearchPoints = 0;
    NextDay(c);
    EXPECT_TRUE(c._Projects[0]->_bProgressing);
    c._Projects.clear();
}

TEST_F(CountryDay, AStartManpowerDeficitScalesEveryLandDivisionOnce)
{
    auto& c = Make(kUs, kControlComputer, 5);
    CQZUnit& first = Army(c);
    CQZUnit& second = Army(c);
    std::vector<CDivision*> land;
    // The first army comes up twice, giving it two divisions and the second army one. With the
    // pool's division added below, the scaling has to reach each place a division can be, and
    // reach it once.
    for (CQZUnit* unit : {&first, &second, &first}) {
        CDivision& division = Division(c);
        c.AddDivision(unit->GetID(), &division);
        land.push_back(&division);
    }
    land.push_back(&Division(c)); // in the pool
    float cost = 0;
    std::vector<float> before;
    for (CDivision* division : land) {
        // Strengths are taken before the start event, since the event overwrites them and the
        // check needs the ratio.
        before.push_back(division->_vStrength);
        cost += division->GetManpowerBuildCost();
    }
    // The cost is divided by below, so it has to be clearly above 0.
    ASSERT_GT(cost, 0.001f);
    auto* soldiers = new CPop(6);
    // The soldiers are kept tiny so that the men they give fall short of the divisions' cost; the
    // assertion below makes sure of it.
    soldiers->_vSize = 0.02f;
    CProvince::GetProvince(5)->AddPop(soldiers);
    const float men = c.GetSizeForManPower(soldiers->_vSize);
    ASSERT_LT(men, cost);
    // The share of the men that are there, with a floor of 0.001. For example, a cost of 4 and 1
    // man give 1 - 3 / 4 = 0.25, so each division keeps a quarter of its strength. A second
    // scaling would give 0.0625 and fail.
    const float factor = std::max(0.001f, 1.0f - (cost - men) / cost);

    CQZGenericEvent started(CQZEVT_GAME_STARTED, ALLID);
    c.Update(&started);
    for (std::size_t i = 0; i < land.size(); ++i)
        EXPECT_NEAR(land[i]->_vStrength, before[i] * factor, 1e-4f * before[i]) << i;
}

TEST_F(CountryDay, ACountryWithoutProvincesGoesOnItsNextDayNotOnATick)
{
    // Made with a plain new and kept out of countries_, because the annexation deletes the
    // country. A second owner would free it twice.
    auto* c = new CQZCountry(kThem);
    CQZCountry::_pCountry[kThem] = c;
    gCountryControl[kThem] = kControlComputer;
    // An empty date serves as a marker: if the tick did the day's work on the war dates, it would
    // no longer be empty.
    c->_LastPeace = CDate();
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    c->Update(&tick);
    // An assertion, because the lines after it still use c and that is only allowed while the
    // country lives.
    ASSERT_EQ(CQZCountry::_pCountry[kThem], c);
    EXPECT_EQ(c->_LastPeace, CDate());
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, Today());
    c->Update(&day); // the annexation frees it: no event is under way
    EXPECT_EQ(CQZCountry::_pCountry[kThem], nullptr);
}

TEST_F(CountryDay, TheDaySetsTheWarDatesAndMovesALostCapitalTheTickNot)
{
    auto& c = Make(kUs, kControlComputer, 5);
    Own(c, 7);
    CProvince::GetProvince(7)->_nRailroadLevel = 2;
    // Own has just made 7 the capital, so the lost capital has to be set after it.
    c._nCapital = 8; // not ours
    c._LastPeace = CDate();
    CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
    c.Update(&tick);
    EXPECT_EQ(c._LastPeace, CDate());
    EXPECT_EQ(c._nCapital, 8);
    Day(c);
    EXPECT_EQ(c._LastPeace, Today());
    EXPECT_EQ(c._nCapital, 7); // the better railroad
    // Only the flag changes between the two days, so the war date of the second day can come from
    // nothing else.
    c._pDiplomacy->_bAtWar = true;
    NextDay(c);
    EXPECT_EQ(c._LastWar, Today());
}

TEST_F(CountryDay, TheLocalPlayersFleetWornByAYearAtSeaSailsForTheNearestPortItCanReach)
{
    // Sea 6, 8 and 9 in a row, the fleet on 8. Our ports: 5 on 6 and 7 on 9, 7 the nearer;
    // 10 nearer still but on no sea the fleet can reach; 11 nearest, but the enemy holds it.
    struct Case {
        const char* name;
        int32_t control;
        // The first case is the one that sails; each of the others changes one condition of it.
        // They fix the limits: 12 months or an attrition of 0.05 is not yet enough, while 13
        // months and 0.06 are.
        int months;
        float attrition;
        bool moving;
        bool fighting;
        bool sent;
    };
    const Case cases[] = {
        {"worn, idle, 13 months out", kControlLocal, 13, 0.06f, false, false, true},
        {"12 months out", kControlLocal, 12, 0.06f, false, false, false},
        {"attrition 0.05", kControlLocal, 13, 0.05f, false, false, false},
        {"under way", kControlLocal, 13, 0.06f, true, false, false},
        {"in battle", kControlLocal, 13, 0.06f, false, true, false},
        {"a computer's fleet", kControlComputer, 13, 0.06f, false, false, false},
    };
    const std::pair<int, int> edges[] = {{5, 6}, {6, 8}, {8, 9}, {9, 7}, {10, 12}, {11, 9}};
    // Thirteen entries so that a province number, at most 12 here, can be used directly as the
    // index.
    std::vector<std::vector<Adjacent>> neighbours(13);
    for (const auto& [a, b] : edges) {
        // Each edge is entered on both sides, since a search for a path reads the neighbours of
        // the province it stands on.
        neighbours[static_cast<size_t>(a)].push_back({b, 0, 0});
        neighbours[static_cast<size_t>(b)].push_back({a, 0, 0});
    }
    for (int number = 5; number <= 12; ++number) {
        CProvince& p = *CProvince::GetProvince(number);
        p._nNumber = number;
        p._nTopology = number == 6 || number == 8 || number == 9 || number == 12 ? 5 : 3;
        const std::vector<Adjacent>& entries = neighbours[static_cast<size_t>(number)];
        const int n = static_cast<int>(entries.size());
        // The table is sized to the number of neighbours and given to the province before the
        // entries are written into it one by one.
        p.SetNeighborTable(std::make_unique<Adjacent[]>(static_cast<size_t>(n)), n, n);
        for (int i = 0; i < n; ++i)
            p.SetNeighbor(i, entries[static_cast<size_t>(i)]);
    }
    // The fleet's province lies at 0, so the x value is the distance: 11 at 50, 10 at 100, 7 at
    // 200 and 5 at 300. Distance alone would pick 11, then 10; both must be ruled out on other
    // grounds before 7 wins over 5.
    const int xs[] = {0, 0, 0, 0, 0, 300, 0, 200, 0, 0, 100, 50, 0};
    for (int number = 5; number <= 12; ++number)
        CProvince::GetProvince(number)->_CityPoint = CPoint(xs[number], 0);
    for (const auto& [port, sea] : {std::pair{5, 6}, {7, 9}, {10, 12}, {11, 9}}) {
        // A port is tied to the sea province it opens on. Port 10 opens on 12, which has no edge
        // to 6, 8 or 9.
        CProvince::GetProvince(port)->InitPort(new CQZPort(1));
        CProvince::GetProvince(port)->_pPort->_nSeaProvince = sea;
    }
    gpServer = new CQZServer;
    auto* server = new CMoveOrders;
    gGlobal._pUnitServer = server;
    // Only the address is used, as a battle pointer that is not null. It is never read as a
    // battle, so it must be taken off the fleet before the fleet is freed.
    int battle = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& us = Make(kUs, c.control, 5);
        for (int port : {7, 10, 11})
            Own(us, port);
        // This has to follow Own, which makes us the controller. We still own 11 and it stays in
        // our lists; only the province itself names the enemy.
        CProvince::GetProvince(11)->InitController(kThem);
        auto* fleet = new CWornFleet;
        fleet->_nOwner = kUs;
        fleet->Create(DynamicID(CIdentity::GetRandomID()));
        fleet->_Divisions.Append(new CNavalDivision);
        fleet->SetInProvince(8);
        us._UnitList.Append(fleet);
        fleet->_nMonthsAtSea = c.months;
        fleet->attrition = c.attrition;
        if (c.moving)
            fleet->_Path.Append(9);
        fleet->_pBattle = c.fighting ? &battle : nullptr;
        server->orders.clear();
        CQZGenericEvent tick(CQZEVT_TIMER_TICK_LOOP, ALLID);
        us.Update(&tick);
        using Orders = std::vector<std::pair<int, bool>>;
        // The whole list is compared, so a sent fleet must get one order for port 7 with its flag
        // set, and the other cases must give no order at all.
        EXPECT_EQ(server->orders, (c.sent ? Orders{{7, true}} : Orders{}));
        fleet->_pBattle = nullptr;
        countries_.clear();
        CQZCountry::InitCountryArray();
        // Control is set per case, local or computer, so the next case starts from cleared values.
        CQZGlobal::ClearCountryControl();
    }
    // The global lets go of the test's server before it is deleted, so the teardown can't reach
    // it.
    gGlobal._pUnitServer = nullptr;
    delete server;
    delete gpServer;
    gpServer = nullptr;
}

TEST_F(CountryDay, TheHostsRemovalOfAnEmptiedComputerUnitReachesEveryMachine)
{
    for (const bool host : {true, false}) {
        Connect(host);
        auto& c = Make<CQZAI>(kUs, kControlComputer, 5);
        CQZUnit& army = Army(c);
        CDivision& partisan = Division(c);
        // Marked before it joins the army, whose only division it is. The day disbands it and so
        // leaves the army with nothing.
        partisan._bPartisan = true;
        c.AddDivision(army.GetID(), &partisan);
        // The id is copied now because the army may be deleted while the events run; from then on
        // it is looked up by id and the reference is not used.
        const DynamicID id = army.GetID();
        Day(c);
        // The army is empty but still there after the day on both machines. Its removal is a
        // separate event.
        EXPECT_EQ(army.GetUnitSize(), 0);
        // ProcessAll carries out the queued events on this machine, and EmptyExternalList then
        // hands over what is meant for the others, which the fake session keeps in sent.
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        int sent = 0;
        for (const auto& copy : session_->sent)
            sent += copy.type == CQZEVT_DISBAND_UNIT ? 1 : 0;
        EXPECT_EQ(sent, host ? 1 : 0);
        // On a client the empty army stays, since it waits for the host's event and none arrives
        // in this test.
        EXPECT_EQ(c.GetUnit(id) == nullptr, host) << host;
        // Leftover events are dropped so that the next pass does not run them against a country
        // that has been freed.
        gEventScheduler.Erase();
        countries_.clear();
        CQZCountry::InitCountryArray();
        session_.reset();
    }
}

// The other machines end him once they have run the whole day: so does the host, and the rest
// of its day still has him.
TEST_F(CountryDay, TheHostEndsLeadersPastTheirDateOnEveryMachineAfterTheDay)
{
    for (const bool host : {true, false}) {
        Connect(host);
        auto& c = Make(kUs, kControlComputer, 5);
        // One leader's date passed a year ago and the other's lies a year ahead, so the count
        // tells whether the right number went.
        for (const int years : {-1, 1}) {
            auto* leader = new CQZLeader;
            leader->Create(CIdentity::GetRandomID());
            leader->SetCountry(&c);
            leader->_DeathDate = Today();
            leader->_DeathDate.AddYears(years);
            c._Leaders.emplace_back(leader);
        }
        Day(c);
        // Both leaders must outlast the day itself, on the host too. The one past his date goes
        // only when the queued event is run below.
        EXPECT_EQ(c._Leaders.size(), 2u) << host;
        gEventScheduler.ProcessAll();
        gEventScheduler.EmptyExternalList();
        int sent = 0;
        for (const auto& copy : session_->sent)
            sent += copy.type == CQZEVT_KILL_LEADER ? 1 : 0;
        EXPECT_EQ(sent, host ? 1 : 0);
        // The host has run its own event and keeps one. The client gets no event here and keeps
        // both, which shows that it does not decide for itself.
        EXPECT_EQ(c._Leaders.size(), host ? 1u : 2u);
        countries_.clear();
        CQZCountry::InitCountryArray();
        session_.reset();
    }
}

TEST_F(CountryDay, BadboyDecaysByTheMonthSlowerForTheLocalPlayerAtHardLevels)
{
    struct Case {
        int32_t control;
        int difficulty;
        float decay;
    };
    const Case cases[] = {
        {kControlComputer, 4, 1.0f / 24.0f},
        {kControlLocal, 2, 1.0f / 24.0f},
        {kControlLocal, 3, 1.0f / 48.0f},
        {kControlLocal, 4, 1.0f / 72.0f},
    };
    gpSettings = new CSettings;
    for (const Case& k : cases) {
        // Difficulty is set before the month because the decay is chosen from it: at level 3 the
        // local player goes from 2 to 2 - 1/48, about 1.979, where a computer at level 4 still
        // drops by 1/24.
        gpSettings->GetRecord().difficulty = k.difficulty;
        auto& c = Make(kUs, k.control, 5);
        c._vBadboy = 2;
        Month(c);
        EXPECT_FLOAT_EQ(c._vBadboy, 2 - k.decay) << k.control << " " << k.difficulty;
        // 0.01 is less than even the slowest decay, 1/72 or about 0.0139, so every case would go
        // below 0 and has to stop there.
        c._vBadboy = 0.01f;
        Month(c);
        EXPECT_EQ(c._vBadboy, 0.0f);
        countries_.clear();
        CQZCountry::InitCountryArray();
    }
    // The setting object belongs to this test, and the pointer is cleared so later tests don't
    // read freed memory.
    delete gpSettings;
    gpSettings = nullptr;
}

TEST_F(CountryDay, TheMonthsRandomEventsFireOnTheHostByTheirOddsAndWeights)
{
    struct Case {
        const char* note;
        int lowest;
        int highest;
    };
    // 600 months with every chance made certain: one in three, four, four and five.
    const Case cases[] = {
        {"event check 1 23000", 150, 250},
        {"event 1 22023", 110, 190},
        {"event check 1 22024", 110, 190},
        {"event check 1 23071", 85, 155},
    };
    for (const bool host : {true, false}) {
        Connect(host);
        auto& c = Make(kUs, kControlComputer, 5);
        for (int event : {23000, 22023, 22024, 23071}) {
            auto* chance = new CIDFloat;
            chance->_ID = CQZID(kGameEventKind, static_cast<unsigned long>(event));
            // A chance this large leaves only the draw between events to luck, so the counts below
            // measure the weights.
            chance->_vValue = 1.0e6f;
            c._EventChances.Append(chance);
        }
        TraceNotes().clear();
        // The seed makes a run repeatable, but rand gives different numbers on different
        // platforms. The bounds are therefore wide around the expected counts: 600 / 3 = 200, 600
        // / 4 = 150 and 600 / 5 = 120.
        std::srand(77);
        for (int month = 0; month < 600; ++month)
            Month(c);
        const auto notes = TraceNotes();
        for (const Case& k : cases) {
            const auto count = std::count(notes.begin(), notes.end(), k.note);
            if (host) {
                EXPECT_GE(count, k.lowest) << k.note;
                EXPECT_LE(count, k.highest) << k.note;
            } else {
                // A client must not draw for itself, or its events would differ from the host's.
                EXPECT_EQ(count, 0) << k.note;
            }
        }
        countries_.clear();
        CQZCountry::InitCountryArray();
        session_.reset();
    }
}

TEST_F(CountryDay, APlannedEconomyNeverDrawsTheEventThatOthersDrawAtFullWeight)
{
    auto& c = Make(kUs, kControlComputer, 5);
    CParty party;
    // The policy in the first slot is what the month looks at here; the party is a local object,
    // so the country must let go of it before the test ends.
    party._nPolicies[0] = EP_PLANNED_ECONOMY;
    c._pRulingParty = &party;
    TraceNotes().clear();
    std::srand(5);
    int planned = 0;
    for (int month = 0; month < 300; ++month) {
        // Set again before each month, so that each draw sees the planned economy even if a month
        // has changed the ruling party.
        c._pRulingParty = &party;
        Month(c);
    }
    for (const std::string& note : TraceNotes())
        planned += note == "event check 1 23071" ? 1 : 0;
    // Weight 0 fires only on a draw of exactly 0.
    EXPECT_LE(planned, 1);
    c._pRulingParty = nullptr;
}

TEST_F(CountryDay, AfterWarPeaceRecomputesSupplyAndClearsOccupationsWithoutAnEnemy)
{
    auto& c = Make(kUs, kControlComputer, 5);
    CProvince& held = *CProvince::GetProvince(7);
    held.InitController(kUs);
    // The province goes on the controlled list only. That is the case to be tested: held by us,
    // yet not among the owned provinces.
    c._ControlledProvinces.Append(7);
    held._nSupply = 99; // ours to hold, not owned: no supply of ours
    held._vOccupation = 0.5f;
    // Called directly instead of through a peace event, so both changes can be put down to this
    // one method.
    c.AfterWarPeace();
    EXPECT_EQ(held._nSupply, 0);
    EXPECT_EQ(held._vOccupation, 0.0f);
}

TEST_F(CountryDay, TheFlagNameEventSetsTheExtensionFromAnUnterminatedRecord)
{
    auto& c = Make(kUs, kControlComputer, 5);
    CQZFlagNameEvent flag(CQZEVT_FLAG_NAME, c.GetID(), "_rev");
    // The name fills the record to its last character and leaves no terminator, so the receiver
    // can't rely on finding one and has to stop at the size of the field.
    std::fill(std::begin(flag.GetRecord()->flagName), std::end(flag.GetRecord()->flagName), 'x');
    EXPECT_EQ(c.Update(&flag), kHandled);
    // Building the string reads up to a terminator, so equality shows that 64 characters arrived
    // and that the country put an end after them.
    EXPECT_EQ(std::string(c._szFlagName), std::string(64, 'x'));
}

} // namespace

// The daily trade's question and the analysis's size count a neighbour's land divisions as they
// stand after every change of its units, however often they were counted before.
TEST_F(CountryDay, TheArmyWantedAgainstANeighbourFollowsEachChangeOfItsUnits)
{
    auto& us = Make(kUs, kControlComputer, 5);
    auto& them = Make(kThem, kControlComputer, 6);
    // Only a country marked as neighbour is counted, so without this flag the other's divisions
    // would not matter.
    us._bNeighbour[kThem] = 1;
    us._vAcceptedPopulation = 0;
    CQZUnit& army = Army(them, 6);
    std::vector<CDivision*> divisions;
    for (int i = 0; i < 8; ++i) {
        divisions.push_back(&Division(them));
        them.AddDivision(army.GetID(), divisions.back());
    }
    // Half the neighbour's land divisions at neutral relations, never below 2.
    auto expect = [&](int wanted) {
        EXPECT_EQ(us.CalcDesiredArmySize(), wanted);
        // Both sides of the limit are asked: with 4 wanted, an army of 3 must call for more and
        // one of 4 must not. This ties the quick question to the full calculation.
        for (int count : {wanted - 1, wanted})
            EXPECT_EQ(WantsArmyAbove(us, count), count < wanted) << count;
    };
    expect(4);
    // Two of eight divisions go, so half of the six left is 3. The count had been read just
    // before, so an old count of 8 would give 4 and fail.
    them.DeleteDivision(divisions[0]);
    them.DeleteDivision(divisions[1]);
    expect(3);
    CQZUnit& second = Army(them, 6);
    // The four new divisions go into a second army, so the count must span units: 6 + 4 = 10, and
    // half of that is 5.
    for (int i = 0; i < 4; ++i)
        them.AddDivision(second.GetID(), &Division(them));
    expect(5);
    // A fleet's divisions are no land divisions.
    auto* fleet = new CQZNavalUnit;
    fleet->_nOwner = kThem;
    fleet->Create(DynamicID(CIdentity::GetRandomID()));
    fleet->_Divisions.Append(new CNavalDivision);
    fleet->_Divisions.Append(new CNavalDivision);
    fleet->SetInProvince(6);
    // The fleet brings two more divisions to the same list. Counted as land divisions they would
    // make 12 and a wish of 6.
    them._UnitList.Append(fleet);
    expect(5);
}

// A partisan that joins a unit after a peaceful day without one is still disbanded the next.
TEST_F(CountryDay, APartisanJoiningAfterADayWithoutOneIsDisbandedTheNextDay)
{
    auto& c = Make(kUs, kControlComputer, 5);
    CQZUnit& army = Army(c);
    // An ordinary division keeps the army from being emptied, so the army is still there to check
    // on the second day.
    c.AddDivision(army.GetID(), &Division(c));
    // This day finds no partisan. If the country remembers that answer, adding one below has to
    // undo it.
    Day(c);
    ASSERT_EQ(army.GetUnitSize(), 1);
    CDivision& partisan = Division(c);
    partisan._bPartisan = true;
    c.AddDivision(army.GetID(), &partisan);
    ASSERT_EQ(army.GetUnitSize(), 2);
    NextDay(c);
    // One of the two is gone, and the loop after this makes sure that it was the partisan and not
    // the ordinary division.
    EXPECT_EQ(army.GetUnitSize(), 1);
    for (const CDivision* division : army._Divisions)
        EXPECT_FALSE(division->_bPartisan);
}

namespace {

// A fleet that notes each day it is given and, on its first, may put another fleet on its
// owner's list.
class CNotingFleet : public CQZNavalUnit {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_TIMER_DAY) {
            // Noted before the base class runs, so the list shows the order in which the days
            // begin.
            seen->push_back(this);
            if (joining != nullptr) {
                owner->_UnitList.Append(joining);
                // Cleared after use, so the other fleet is put on the list once and not again on
                // each later day.
                joining = nullptr;
            }
        }
        return CQZNavalUnit::Update(event);
    }
    // The three pointers own nothing. This one must be set before the fleet's first day, as it is
    // used without a test for null, while joining may stay null.
    std::vector<const CQZUnit*>* seen = nullptr;
    CQZCountry* owner = nullptr;
    CQZUnit* joining = nullptr;
};

} // namespace

// The day reaches each unit once in list order, a unit put on the list by an earlier unit's day
// too, however the walk reads the units.
TEST_F(CountryDay, TheDayReachesAUnitThatAnEarlierUnitsDayPutOnTheList)
{
    auto& c = Make(kUs, kControlComputer, 5);
    std::vector<const CQZUnit*> seen;
    auto fleet = [&] {
        auto* made = new CNotingFleet;
        made->_nOwner = kUs;
        made->Create(DynamicID(CIdentity::GetRandomID()));
        made->SetInProvince(5);
        made->seen = &seen;
        made->owner = &c;
        return made;
    };
    CNotingFleet* first = fleet();
    CNotingFleet* second = fleet();
    CNotingFleet* last = fleet();
    for (CQZUnit* unit : {first, second, last})
        c._UnitList.Append(unit);
    Day(c);
    ASSERT_EQ(seen, (std::vector<const CQZUnit*>{first, second, last}));
    // The second's day appends a fourth: it has its day after the last.
    CNotingFleet* fourth = fleet();
    // The fourth fleet exists but is on no list yet; it joins in the middle of the next day's
    // walk, when the number of units may already have been read.
    second->joining = fourth;
    seen.clear();
    NextDay(c);
    EXPECT_EQ(seen, (std::vector<const CQZUnit*>{first, second, last, fourth}));
    // A further day shows that the newcomer now takes its normal turn and that nobody is visited
    // twice.
    seen.clear();
    NextDay(c);
    EXPECT_EQ(seen, (std::vector<const CQZUnit*>{first, second, last, fourth}));
}

// A walk over the units as the list's own walk goes, whatever a visit does to the list.
TEST_F(CountryDay, AWalkOverTheUnitsGoesOnAsTheListsWalkWhenAVisitChangesTheList)
{
    enum Change {
        kNone,
        kAppend,
        kInsertNext,
        kRemoveNext
    };
    struct Case {
        // The places refer to the units vector and not to the list, so they keep their meaning
        // when the list changes.
        Change change;
        std::vector<int> visited; // the units by their place: 0 to 2, 3 the one added
    };
    const Case cases[] = {
        {kNone, {0, 1, 2}},
        {kAppend, {0, 1, 2, 3}},
        {kInsertNext, {0, 3, 1, 2}},
        {kRemoveNext, {0, 2}},
    };
    auto& c = Make(kUs, kControlComputer, 5);
    for (const Case& k : cases) {
        std::vector<CQZUnit*> units;
        // A fourth unit is made for every case, also those that never put it on the list, so the
        // vector is the one owner and can delete all four.
        for (int i = 0; i < 4; ++i)
            units.push_back(new CQZNavalUnit);
        c._UnitList.RemoveAll();
        for (int i = 0; i < 3; ++i)
            c._UnitList.Append(units[i]);
        // The walk has read the units once before, as the day does.
        ASSERT_EQ(CurrentUnits(c).size(), 3u);
        std::vector<int> visited;
        ForEachUnit(c, [&](CQZUnit* unit) {
            const int place =
                static_cast<int>(std::find(units.begin(), units.end(), unit) - units.begin());
            visited.push_back(place);
            // Only the visit to the first unit changes the list, while the others are still ahead.
            // A walk over a copy taken at the start would miss the added unit or visit the removed
            // one.
            if (place != 0)
                return;
            if (k.change == kAppend)
                c._UnitList.Append(units[3]);
            else if (k.change == kInsertNext)
                c._UnitList.InsertBefore(units[3], units[1]);
            else if (k.change == kRemoveNext)
                c._UnitList.Remove(units[1]);
        });
        EXPECT_EQ(visited, k.visited) << k.change;
        // The list is emptied before the units are deleted, so the country never holds a pointer
        // to a freed unit.
        c._UnitList.RemoveAll();
        for (CQZUnit* unit : units)
            delete unit;
    }
}

namespace {
// Reads the list by its own links, which makes it the measure the copied rows are compared with.
std::vector<int> Values(const CList<int>& list)
{
    std::vector<int> values;
    for (int number : list)
        values.push_back(number);
    return values;
}
} // namespace

// The side-by-side copies of the province lists hold what the lists hold after every change,
// also one that leaves the size as it was, and one country's copy leaves another's alone.
TEST_F(CountryDay, TheProvinceRowsHoldTheListsAfterEveryChange)
{
    auto& c = Make(kUs, kControlComputer, 5);
    auto& other = Make(kThem, kControlComputer, 9);
    const std::function<void(CList<int>&)> changes[] = {
        [](CList<int>&) {},
        [](CList<int>& list) { list.Append(6); },
        [](CList<int>& list) { list.Insert(7); },
        [](CList<int>& list) { list.Remove(5); },
        // The same size, the values in another order.
        [](CList<int>& list) {
            // The value is copied out before the head is removed, since Head points into the node
            // that goes. At this step the list holds 6 and 7, so they swap and the size stays 2; a
            // row checked by size alone would not notice.
            const int head = *list.Head();
            list.RemoveHead();
            list.Append(head);
        },
        [](CList<int>& list) { list.RemoveAll(); },
        [](CList<int>& list) { list.Append(8); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change(c._OwnedProvinces);
        change(c._ControlledProvinces);
        // The other country's list grows in each step too, by a number not used before, so an old
        // row of its own is found out as well.
        other._OwnedProvinces.Append(10 + step);
        EXPECT_EQ(OwnedRow(c), Values(c._OwnedProvinces)) << step;
        EXPECT_EQ(ControlledRow(c), Values(c._ControlledProvinces)) << step;
        EXPECT_EQ(OwnedRow(other), Values(other._OwnedProvinces)) << step;
        // Our row is read once more after the other's, to show that building one did not overwrite
        // the other.
        EXPECT_EQ(OwnedRow(c), Values(c._OwnedProvinces)) << step;
        ++step;
    }
}

namespace {
// The units' divisions as the lists walk them, unit after unit, and where each unit's begin.
struct WalkedDivisions {
    std::vector<const CQZUnit*> units;
    std::vector<const CDivision*> divisions;
    // Has one entry more than there are units, the last being the number of divisions. Units with
    // 2 and 1 divisions give 0, 2, 3, and a unit's divisions lie between its entry and the next.
    // An empty unit repeats the number.
    std::vector<uint32_t> first;
    // By type, the last place for a type outside the table.
    std::vector<int32_t> byType = std::vector<int32_t>(kDivisionTypes + 1);
};

WalkedDivisions Walked(const CQZCountry& country)
{
    WalkedDivisions walked;
    for (const CQZUnit* unit : country._UnitList) {
        walked.units.push_back(unit);
        walked.first.push_back(static_cast<uint32_t>(walked.divisions.size()));
        for (const CDivision* division : unit->_Divisions) {
            walked.divisions.push_back(division);
            const int type = division->_nType;
            // A type below 0 or past the table is counted in the extra last place, so the index
            // never leaves the vector.
            ++walked.byType[type >= 0 && type < kDivisionTypes ? type : kDivisionTypes];
        }
    }
    walked.first.push_back(static_cast<uint32_t>(walked.divisions.size()));
    return walked;
}

// Brings the kept row into the same form as the walked one, so the two can be compared field by
// field.
WalkedDivisions Row(const CQZCountry& country)
{
    const UnitDivisionRow row = CurrentUnitDivisions(country);
    WalkedDivisions kept{{row.units.begin(), row.units.end()},
                         {row.divisions.begin(), row.divisions.end()},
                         row.first};
    // The row's table has no place for types outside it; their count is held in untyped and goes
    // into the last place by hand.
    std::copy(row.byType.begin(), row.byType.end(), kept.byType.begin());
    kept.byType[kDivisionTypes] = row.untyped;
    return kept;
}
} // namespace

// The units' divisions side by side hold what the units' lists hold after every change, also one
// that only a unit's own list sees after the unit list was read, and one country's row leaves
// another's alone.
TEST_F(CountryDay, TheUnitDivisionRowHoldsTheUnitsListsAfterEveryChange)
{
    auto& c = Make(kUs, kControlComputer, 5);
    auto& other = Make(kThem, kControlComputer, 9);
    // The divisions take the types in turn, one of them none (a fresh division's).
    int next = 0;
    auto division = [&next](bool naval) {
        CDivision* made = naval ? static_cast<CDivision*>(new CNavalDivision) : new CLandDivision;
        // The types run 0, 5, 10, 15, 20, 25 and then start again, so neighbouring divisions
        // differ and a mixed-up count by type shows.
        made->_nType = static_cast<TARQDivisionType>((next++ % 6) * 5);
        return made;
    };
    auto unit = [&](CQZCountry& owner, CQZUnit* made, int divisions) {
        made->_nOwner = owner.GetNumber();
        // The divisions match the kind of unit: naval ones for a fleet, land ones for an army.
        for (int i = 0; i < divisions; ++i)
            made->_Divisions.Append(division(made->isNavalUnit()));
        owner._UnitList.Append(made);
        return made;
    };
    CQZUnit* army = unit(c, new CQZLandUnit, 2);
    CQZUnit* fleet = unit(c, new CQZNavalUnit, 1);
    CQZUnit* theirs = unit(other, new CQZLandUnit, 3);
    // Filled by one of the changes below and used by a later one, so the changes must run in the
    // order they are listed.
    CQZUnit* second = nullptr;
    const std::function<void()> changes[] = {
        [] {},
        [&] { army->_Divisions.Append(division(false)); },
        [&] {
            CDivision* head = *army->_Divisions.Head();
            army->_Divisions.Remove(head);
            // Deleted only after it has left the list. The row may still hold its address from the
            // last read and must be renewed before anyone follows it.
            delete head;
        },
        // The same size, the divisions in another order.
        [&] {
            CDivision* head = *army->_Divisions.Head();
            army->_Divisions.RemoveHead();
            army->_Divisions.Append(head);
        },
        [&] { unit(c, new CQZLandUnit, 0); },
        [&] { second = unit(c, new CQZLandUnit, 2); },
        // A division goes over from one unit to another: both lists change, the sizes not.
        [&] {
            // One division goes each way, so both units keep their number of divisions while the
            // contents change. Neither the sizes nor the total give the change away.
            CDivision* moved = *army->_Divisions.Head();
            army->_Divisions.Remove(moved);
            second->_Divisions.Append(moved);
            CDivision* back = *second->_Divisions.Head();
            second->_Divisions.Remove(back);
            army->_Divisions.Append(back);
        },
        [&] {
            // Taken off the list first, so the list never holds a freed unit.
            c._UnitList.Remove(fleet);
            delete fleet;
        },
    };
    int step = 0;
    for (const auto& change : changes) {
        // The day has read the unit lists before the change, as it does each day.
        ASSERT_EQ(CurrentUnits(c).size(), static_cast<std::size_t>(c._UnitList.GetSize())) << step;
        change();
        // The other country changes in every step, even in the one where ours does not.
        theirs->_Divisions.Append(division(false));
        // Read as the day reads them: the units alone first.
        EXPECT_EQ(CurrentUnits(c).size(), static_cast<std::size_t>(c._UnitList.GetSize())) << step;
        const WalkedDivisions ours = Walked(c);
        const WalkedDivisions row = Row(c);
        EXPECT_EQ(row.units, ours.units) << step;
        EXPECT_EQ(row.divisions, ours.divisions) << step;
        EXPECT_EQ(row.first, ours.first) << step;
        EXPECT_EQ(row.byType, ours.byType) << step;
        EXPECT_EQ(Row(other).divisions, Walked(other).divisions) << step;
        EXPECT_EQ(Row(other).byType, Walked(other).byType) << step;
        // A last look at our row after the other's has been read: it must be unchanged.
        EXPECT_EQ(Row(c).divisions, ours.divisions) << step;
        ++step;
    }
    for (CQZCountry* country : {&c, &other}) {
        // The pointers are copied out first, because emptying the list would lose them and the
        // units could no longer be deleted.
        std::vector<CQZUnit*> units;
        for (CQZUnit* made : country->_UnitList)
            units.push_back(made);
        country->_UnitList.RemoveAll();
        for (CQZUnit* made : units)
            delete made;
    }
}

// A walk over a province row goes as the list's own walk goes, whatever a visit does to the
// list, also when the visit has the row copied again.
TEST_F(CountryDay, AWalkOverTheProvincesGoesOnAsTheListsWalkWhenAVisitChangesTheList)
{
    enum Change {
        kNone,
        kAppend,
        kInsertNext,
        kRemoveNext,
        kRemoveNextAndCopy
    };
    struct Case {
        Change change;
        std::vector<int> visited;
    };
    const Case cases[] = {
        {kNone, {1, 2, 3}},    {kAppend, {1, 2, 3, 4}},      {kInsertNext, {1, 4, 2, 3}},
        {kRemoveNext, {1, 3}}, {kRemoveNextAndCopy, {1, 3}},
    };
    // No province at the start: each case fills the owned list itself with 1, 2 and 3.
    auto& c = Make(kUs, kControlComputer, 0);
    for (const Case& k : cases) {
        c._OwnedProvinces.RemoveAll();
        for (int number : {1, 2, 3})
            c._OwnedProvinces.Append(number);
        std::vector<int> visited;
        std::vector<int> seenAhead;
        // Each visit gets the number and a function that looks ahead in the walk. ahead(1) is the
        // next number, or 0 when nothing follows, which is why the plain case ends with 2, 3, 0.
        ForEachProvince(c._OwnedProvinces, OwnedRow(c), [&](int number, auto ahead) {
            visited.push_back(number);
            seenAhead.push_back(ahead(1));
            if (number != 1)
                return;
            if (k.change == kAppend)
                c._OwnedProvinces.Append(4);
            else if (k.change == kInsertNext)
                c._OwnedProvinces.InsertBefore(4, 2);
            else if (k.change == kRemoveNext || k.change == kRemoveNextAndCopy)
                c._OwnedProvinces.Remove(2);
            // Reading the row here has it copied while the walk over it is still going on, so the
            // walk must not depend on the old storage staying in place.
            if (k.change == kRemoveNextAndCopy)
                EXPECT_EQ(OwnedRow(c), (std::vector<int>{1, 3}));
        });
        EXPECT_EQ(visited, k.visited) << k.change;
        if (k.change == kNone)
            EXPECT_EQ(seenAhead, (std::vector<int>{2, 3, 0}));
    }
    c._OwnedProvinces.RemoveAll();
}

namespace {

// An army whose first day runs a change before its own update: the units after it have their
// day with their lists as the change left them.
class CChangingArmy : public CQZLandUnit {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        if (event->GetType() == CQZEVT_TIMER_DAY && change) {
            // Runs before the army's own day, and once only, as it is cleared right after. Later
            // days of the same army change nothing.
            change();
            change = nullptr;
        }
        return CQZLandUnit::Update(event);
    }
    std::function<void()> change;
};

} // namespace

// The units' day reads each unit's divisions as its list holds them when its turn comes, also
// after an earlier unit's day moved, deleted, added or reordered divisions of later units: the
// morale and digging in it gives are those of the unit's own walk over its list afterwards.
TEST_F(CountryDay, EachUnitsDayReadsItsDivisionsAsItsListHoldsThemWhenItsTurnComes)
{
    auto& c = Make(kUs, kControlComputer, 5);
    c._nFortLevel = 2;
    // The second army's commander lowers organisation: which unit walks a division shows.
    CQZLeader commander;
    commander._nPersonality = 1;
    // The table is static and shared by all leaders, so the old value is kept and put back at the
    // end for the tests that follow.
    const float kept = CQZLeader::_PersonalityMod[1][MOD_ORGANISATION];
    CQZLeader::_PersonalityMod[1][MOD_ORGANISATION] = -20.0f;
    auto division = [](CQZUnit* unit, float organisation) {
        auto* made = new CLandDivision;
        made->_nType = DIV_INFANTRY;
        made->_vOrganisation = organisation;
        made->_vMaxElan = 100;
        // The division names its unit, but the unit's list is filled by the caller. The two are
        // separate on purpose: one case below leaves them in disagreement.
        made->_pUnit = unit;
        return made;
    };
    struct Case {
        const char* name;
        std::function<void(CQZUnit& second, CQZUnit& third)> change;
    };
    auto moveHead = [](CQZUnit& from, CQZUnit& to, bool repoint) {
        CDivision* moved = *from._Divisions.Head();
        from._Divisions.Remove(moved);
        // Without repoint the division sits in the new unit's list while it still names the old
        // one. The list is what must count for whose turn it has its day in.
        to._Divisions.Append(moved);
        if (repoint)
            moved->_pUnit = &to;
    };
    const Case cases[] = {
        {"no change", [](CQZUnit&, CQZUnit&) {}},
        {"a division of the third goes to the second",
         [&](CQZUnit& second, CQZUnit& third) { moveHead(third, second, true); }},
        {"one goes over still naming its old unit",
         [&](CQZUnit& second, CQZUnit& third) { moveHead(third, second, false); }},
        {"the third's last division is deleted",
         [](CQZUnit&, CQZUnit& third) {
             CDivision* last = *third._Divisions.Tail();
             third._Divisions.Remove(last);
             delete last;
         }},
        {"a new division joins the second",
         [&](CQZUnit& second, CQZUnit&) { second._Divisions.Append(division(&second, 30)); }},
        {"the third's divisions change places",
         [](CQZUnit&, CQZUnit& third) {
             CDivision* head = *third._Divisions.Head();
             third._Divisions.RemoveHead();
             third._Divisions.Append(head);
         }},
        {"an army with a division of the third is put before the second",
         [&](CQZUnit& second, CQZUnit& third) {
             auto* joining = new CQZLandUnit;
             joining->_nOwner = kUs;
             joining->SetInProvince(5);
             // Put right after the army whose day is running, so it still gets its own day in this
             // walk, before the second.
             c._UnitList.InsertBefore(joining, &second);
             moveHead(third, *joining, true);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto* first = new CChangingArmy;
        auto* second = new CQZLandUnit;
        auto* third = new CQZLandUnit;
        for (CQZUnit* unit : std::initializer_list<CQZUnit*>{first, second, third}) {
            unit->_nOwner = kUs;
            unit->Create(DynamicID(CIdentity::GetRandomID()));
            unit->SetInProvince(5);
            c._UnitList.Append(unit);
        }
        // Only the second army has this commander, so a division walked with the wrong unit ends
        // with a different morale.
        second->_pCommander = &commander;
        first->_Divisions.Append(division(first, 100));
        second->_Divisions.Append(division(second, 100));
        third->_Divisions.Append(division(third, 50));
        // The third army's two divisions differ in organisation, 50 and 80, so a change of places
        // or a missing one shows in the values.
        third->_Divisions.Append(division(third, 80));
        // The day has read the rows before, as it does each day.
        ASSERT_EQ(CurrentUnitDivisions(c).divisions.size(), 4u);
        // The change holds references to this round's locals, which is fine because it runs within
        // the Day call just below.
        first->change = [&] { test.change(*second, *third); };
        Day(c);
        for (CQZUnit* unit : {second, third}) {
            auto& army = static_cast<CQZLandUnit&>(*unit);
            std::vector<float> elan;
            for (const CDivision* d : army._Divisions)
                elan.push_back(d->_vElan);
            const float dugIn = army._vDigIn;
            // Makes sure that the day did dig the army in; otherwise the comparison below could
            // pass with 0 on both sides.
            EXPECT_GT(dugIn, 0.0f);
            // Morale and digging in go back to 0, so the unit's own methods start afresh and their
            // result does not add to the day's.
            for (CDivision* d : army._Divisions)
                d->_vElan = 0;
            army._vDigIn = 0;
            army.RegainElan();
            army.DigIn();
            std::vector<float> again;
            for (const CDivision* d : army._Divisions)
                again.push_back(d->_vElan);
            // Compared without a tolerance: the day has to do the same sums on the same divisions,
            // not merely come close.
            EXPECT_EQ(elan, again);
            EXPECT_EQ(dugIn, army._vDigIn);
        }
        // The commander is a local object, so the army lets go of him before it is deleted.
        second->_pCommander = nullptr;
        std::vector<CQZUnit*> units;
        for (CQZUnit* unit : c._UnitList)
            units.push_back(unit);
        c._UnitList.RemoveAll();
        for (CQZUnit* unit : units)
            delete unit;
    }
    CQZLeader::_PersonalityMod[1][MOD_ORGANISATION] = kept;
}
