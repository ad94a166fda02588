// Revolts: the odds of a rising, the revolution of a lost capital, defection, countries formed
// from rebel-held provinces, and the rebels' own country.
#include "country/country.h"
#include "country/rebels.h"
#include "engine/global.h"
#include "engine/server.h"
#include "engine/trace_notes.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "history/game_event_server.h"
#include "military/division.h"
#include "military/military_world.h"
#include "military/unit.h"
#include "net/direct_play.h"
#include "net/network.h"
#include "support/noting_event_server.h"
#include "world/ideology.h"
#include "world/pop.h"
#include "world/province.h"
#include "world/workforce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up small maps of provinces with a chosen owner and controller, lets the countries run their
// revolt rules on them, and reads the result from the provinces, the pops, the event queue and the
// trace notes. Three countries stand ready in each test: the ruling one, a neighbour, and the
// rebels, who are a country of their own. Chance is tamed by seeding the random numbers, and time
// by dating a province's occupation back from today. The last tests pretend to be in a network
// session, to separate what the host does from what a client does.
constexpr int kUs = 1;
constexpr int kNeighbour = 2;
constexpr int kNew = 5;
constexpr int kRebels = 296;

// Goes through the day number, so the step back crosses months and years without any date
// arithmetic here.
CDate DaysAgo(int days)
{
    CDate date;
    date.ConvertFromDays(gpTimer->_Date.GetDayNumber() - days);
    return date;
}

// Looks for the whole text of a note, not a part of it; notes pile up, so a test clears them
// before the step it wants to observe.
bool Noted(const std::string& note)
{
    const auto& notes = TraceNotes();
    return std::find(notes.begin(), notes.end(), note) != notes.end();
}

// A session whose copies go nowhere.
class QuietSession : public CDirectPlay {
public:
    // Lets a test claim to be connected with two players although nobody is there to receive
    // anything.
    void SendEvent(CQZNetEvent*) override {}
};

class Revolts : public military_test::MilitaryTest {
protected:
    void SetUp() override
    {
        MilitaryTest::SetUp();
        // The revolt records are global; emptied here, only those that a test fills in can bring
        // forth a country.
        for (CQZCountryCreationInfo& record : gGlobal._RevoltData)
            record.Clear();
        // Set before the country is constructed, so number 296 is already marked as the rebels' by
        // then.
        gCountryControl[kRebels] = kControlRebels;
        rebels_ = CQZCountry::ConstructCountry(kRebels);
        countries_.emplace_back(rebels_);
        us_ = &Country(kUs);
        neighbour_ = &Country(kNeighbour);
        // Notes the history events asked for, as "event", the country and the event's number, so a
        // test can look for "event 1 23102".
        gGlobal._pGameEventServer = new CNotingEventServer;
        TraceNotes().clear();
    }
    void TearDown() override
    {
        delete gGlobal._pGameEventServer;
        gGlobal._pGameEventServer = nullptr;
        MilitaryTest::TearDown();
    }

    // Resets owner and controller of a global province record, so it can be called again for the
    // same number between rows. Tests that need an older occupation set _ControlDate after this
    // call.
    CProvince& Province(int number, CQZCountryID owner, CQZCountryID controller)
    {
        CProvince& province = *CProvince::GetProvince(number);
        province._nNumber = number;
        province._nTopology = 3;
        province.Conquer(owner);
        // Comes after the conquest, so that the controller asked for has the last word.
        province.SetController(controller);
        return province;
    }

    CQZCountry* rebels_ = nullptr;
    CQZCountry* us_ = nullptr;
    CQZCountry* neighbour_ = nullptr;
};

// A revolt risk of 30 rises on a draw below 30: out of 6000 under a computer, of 3000 under a
// human. Each seed's first draw says whether that check must raise the pop.
TEST_F(Revolts, TheOddsOfARisingFollowWhoRules)
{
    CProvince& province = Province(20, kUs, kUs);
    province._vRevoltScore = 12.0f; // 30 at the default police
    CPop* pop = new CPop(WF_FARMERS);
    pop->_vMilitancy = 10.0f;
    pop->SetSize(0.1f);
    province.AddPop(pop);
    CQZID last = NOID;
    // The same seeds serve both rulers. A first draw of 3012 shows the difference: modulo 6000 it
    // stays 3012 and nothing happens, modulo 3000 it is 12, below 30, and the pop rises.
    for (const int control : {kControlComputer, kControlLocal}) {
        gCountryControl[kUs] = control;
        const int modulus = control == kControlComputer ? 6000 : 3000;
        int risen = 0;
        for (unsigned seed = 1; seed <= 3000; ++seed) {
            // A pop that has risen carries its division's identity; cleared, it can rise again
            // under the next seed.
            pop->_Rebel = NOID;
            // Seeded twice with the same number: the first draw predicts the outcome, and the
            // second seeding makes RevoltCheck start from that very draw.
            std::srand(seed);
            const bool expected = std::rand() % modulus < 30;
            std::srand(seed);
            us_->RevoltCheck(province);
            ASSERT_EQ(pop->_Rebel != NOID, expected) << control << " " << seed;
            risen += expected;
            if (expected)
                last = pop->_Rebel;
        }
        // Without a single rising the comparison above would prove little. Odds of 30 in 6000 and
        // 30 in 3000 lead one to expect about 15 and 30 risings in 3000 seeds.
        EXPECT_GT(risen, 0) << control;
    }
    // The pop's rising is a rebel division in an army of the province.
    auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(last));
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->GetCountry(), rebels_);
    ASSERT_NE(division->_pUnit, nullptr);
    EXPECT_EQ(division->_pUnit->_nLocation, 20);
}

// A client learns of a rising only from the host's division event: its pop is marked risen
// there too, while a pop's mobilised division of its own country marks nothing.
TEST_F(Revolts, EveryMachineMarksThePopOfARisingsDivision)
{
    CProvince& province = Province(20, kUs, kUs);
    CPop* pop = new CPop(WF_FARMERS);
    // The pop needs an identity of its own, since the division event refers to it by that.
    ASSERT_TRUE(pop->Create());
    province.AddPop(pop);
    // The rebels' division marks the pop without the partisan flag, the neighbour's with it, and
    // the owner's own division not at all.
    const struct {
        CQZCountry* country;
        bool partisan;
        bool risen;
    } cases[] = {{rebels_, false, true}, {neighbour_, true, true}, {us_, false, false}};
    for (const auto& c : cases) {
        pop->_Rebel = NOID;
        const DynamicID id = CQZDynamicObject::GetUniqueDynamicID();
        CQZDivisionEvent event(CQZEVT_CREATE_DIVISION, c.country->GetID(), id, DIV_INFANTRY,
                               EXTRA_NONE, 0, 20, QZCultureType(pop->_nCulture), QUALITY_RESERVE, 0,
                               1.0f, pop->GetID(), c.partisan);
        // Called directly, as a client would run it: no RevoltCheck has touched the pop
        // beforehand.
        c.country->handleCreateDivision(&event);
        // The division must exist in all three rows, so an unmarked pop in the last one is a
        // decision and not a failed creation.
        ASSERT_NE(CQZDynamicObject::GetObjectFromID(id), nullptr) << c.country->GetNumber();
        EXPECT_EQ(pop->_Rebel == id, c.risen) << c.country->GetNumber();
    }
}

// A rising's division that is gone, its army deleted or the division killed, sends the pops of
// its rising home calmer and calms the restless of the province it rose in; a partisan's, which
// is no rebels' division, leaves them as they are.
TEST_F(Revolts, ARebelDivisionGoneCalmsTheProvinceItRoseIn)
{
    // The first two rows lose the division in different ways and must end alike; the third changes
    // whose division it is.
    const struct {
        const char* how;
        bool rebels, kill;
    } cases[] = {{"rebel army deleted", true, false},
                 {"rebel division killed", true, true},
                 {"partisan army deleted", false, false}};
    // A new province for each row keeps the pops of earlier rows out of the calming.
    int number = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CProvince& province = Province(number++, kUs, c.rebels ? kUs : kNeighbour);
        province._vRevoltScore = 12.0f;
        CPop* risen = new CPop(WF_FARMERS);
        risen->_vMilitancy = 10.0f;
        risen->_vConsciousness = 8.0f;
        risen->SetSize(0.1f);
        province.AddPop(risen);
        CPop* restless = new CPop(WF_CLERKS);
        restless->_vMilitancy = 7.0f;
        restless->_vConsciousness = 6.0f;
        restless->_Rebel = CIdentity::GetRandomID(); // already risen elsewhere: not chosen
        const CQZID elsewhere = restless->_Rebel;
        province.AddPop(restless);
        // Human control gives the better odds, so a rising turns up within fewer seeds.
        gCountryControl[kUs] = gCountryControl[kNeighbour] = kControlLocal;
        // The check is run by the country that holds the province. In the partisan row that is the
        // neighbour, and the division it provokes belongs to the owner.
        CQZCountry* checker = c.rebels ? us_ : neighbour_;
        // Tries seeds until the pop rises; the limit keeps a rule that never fires from looping
        // forever, and the assertion after it reports that.
        for (unsigned seed = 1; seed <= 20000 && risen->_Rebel == NOID; ++seed) {
            std::srand(seed);
            checker->RevoltCheck(province);
        }
        ASSERT_NE(risen->_Rebel, NOID);
        auto* division = dynamic_cast<CDivision*>(CQZDynamicObject::GetObjectFromID(risen->_Rebel));
        ASSERT_NE(division, nullptr);
        ASSERT_NE(division->_pUnit, nullptr);
        CQZCountry* owner = division->GetCountry();
        ASSERT_EQ(owner, c.rebels ? rebels_ : us_);
        if (c.kill) {
            CQZKillDivisionEvent event(CQZEVT_KILL_DIVISION, owner->GetID(), division->GetID(),
                                       false);
            owner->handleKillDivision(&event);
        } else {
            owner->DeleteUnit(division->_pUnit->GetID());
        }
        // Three outcomes for a rebel loss: the risen pop is released and drops a full point, 10 to
        // 9 and 8 to 7; the restless one drops a quarter, 7 to 6.75 and 6 to 5.75, but keeps its
        // own rising. After a partisan loss the figures stand still.
        EXPECT_EQ(risen->_Rebel == NOID, c.rebels);
        EXPECT_FLOAT_EQ(risen->_vMilitancy, c.rebels ? 9.0f : 10.0f);
        EXPECT_FLOAT_EQ(risen->_vConsciousness, c.rebels ? 7.0f : 8.0f);
        EXPECT_EQ(restless->_Rebel, elsewhere);
        EXPECT_FLOAT_EQ(restless->_vMilitancy, c.rebels ? 6.75f : 7.0f);
        EXPECT_FLOAT_EQ(restless->_vConsciousness, c.rebels ? 5.75f : 6.0f);
        // Runs what the loss has queued, so nothing of it is left over for the next row.
        gEventScheduler.ProcessAll();
    }
}

TEST_F(Revolts, ARebelHeldCapitalBringsTheRevolutionAfterAYear)
{
    CProvince& capital = Province(30, kUs, kRebels);
    Province(31, kUs, kUs);
    Province(32, kUs, kUs);
    for (int number : {30, 31, 32})
        CProvince::GetProvince(number)->_nArea = 3;
    us_->_nCapital = 30;
    // States are built from the areas, so the three provinces get their common area first.
    us_->GenerateStates();
    // A year is 360 days here: one day less must bring nothing.
    for (const int days : {359, 360}) {
        TraceNotes().clear();
        // Only the age of the occupation changes between the two passes; owner and controller stay
        // the same.
        capital._ControlDate = DaysAgo(days);
        us_->RevoltServer();
        EXPECT_EQ(Noted("event 1 23102"), days == 360) << days;
    }
}

TEST_F(Revolts, TheRevolutionsEventFollowsTheDiscontent)
{
    CProvince& province = Province(33, kUs, kUs);
    struct Case {
        int ideology;
        bool rebel;
        float discontent;
        int event;
    };
    // Being risen can make up for mild figures: a liberal at 5 does not count, a risen one at 5
    // does, and a risen communist counts even at 0. Without a rising, 9.5 and 10 are enough.
    const Case cases[] = {
        {ID_LIBERAL, false, 5.0f, 23102}, // no discontent: conservative
        {ID_LIBERAL, true, 5.0f, 23101},    {ID_ANARCHO_LIBERAL, false, 10.0f, 23101},
        {ID_FASCIST, false, 10.0f, 23104},  {ID_COMMUNIST, true, 0.0f, 23100},
        {ID_SOCIALIST, false, 9.5f, 23100}, {ID_REACTIONARY, false, 10.0f, 23102},
    };
    for (const Case& c : cases) {
        // The list holds plain pointers, so the pops are deleted first and the list emptied after;
        // each row is then decided by one pop.
        for (CPop* pop : province._Pops)
            delete pop;
        province._Pops.RemoveAll();
        CPop* pop = new CPop(WF_CLERKS);
        pop->_nIdeology = c.ideology;
        pop->_vMilitancy = pop->_vConsciousness = c.discontent;
        if (c.rebel)
            pop->_Rebel = CIdentity::GetRandomID();
        province.AddPop(pop);
        TraceNotes().clear();
        us_->FullRevolution();
        EXPECT_TRUE(Noted("event 1 " + std::to_string(c.event))) << c.ideology;
        // The revolution ends the risings too: the pop is no longer marked, whatever the event
        // was.
        EXPECT_EQ(pop->_Rebel, NOID);
    }
}

TEST_F(Revolts, ARebelHeldProvinceDefectsAfterItsYears)
{
    neighbour_->_pCulture->Add(0);
    struct Case {
        bool core;
        int years;
        bool defects;
    };
    // A core of the owner holds out ten years and any other province five; each limit is tried one
    // year short and then exactly.
    const Case cases[] = {{true, 9, false}, {true, 10, true}, {false, 4, false}, {false, 5, true}};
    for (const Case& c : cases) {
        // Gives the province back to its owner and the rebels, as an earlier row may have let it
        // defect.
        CProvince& province = Province(40, kUs, kRebels);
        Province(41, kNeighbour, kNeighbour);
        // The record keeps its neighbours between rows, so the link is added just once.
        if (province._nNeighborCount == 0)
            province.AddNeighbor({41, 0, 0});
        Fill(us_->_NationalProvinces, {});
        if (c.core)
            us_->_NationalProvinces.Append(40);
        province._ControlDate = DaysAgo(c.years * 360);
        us_->DefectProvince(province);
        EXPECT_EQ(province.GetOwner(), c.defects ? kNeighbour : kUs) << c.core << c.years;
    }
}

TEST_F(Revolts, RebelHeldProvincesFormACountry)
{
    CQZCountryCreationInfo& record = gGlobal._RevoltData[kNew];
    Fill(record._Minimum, {50, 51});
    Fill(record._Extra, {52, 53});
    record._Date = CDate(0, 0, 1800);
    record._ExpiryDate = CDate(0, 0, 1900);
    // Held for 100 days, the province falls well short of these 1080, which is why the first
    // attempt yields nothing.
    record._nDays = 1080;
    CProvince& held = Province(50, kUs, kRebels);
    Province(51, kUs, kUs);
    Province(52, kUs, kRebels);
    Province(53, kUs, kUs);
    // The province itself names the countries that may rise from it; the record alone would not
    // link the two.
    held._RevoltCountries.Append(kNew);
    held._ControlDate = DaysAgo(100);

    // Too soon for an ordinary revolt: nothing arises.
    EXPECT_FALSE(us_->CreateCountriesFromRevolts(false));
    EXPECT_EQ(CQZCountry::_pCountry[kNew], nullptr);

    // A revolution record forms at once in a full revolution, with the country's own minimum;
    // a record that bars no country is not barred by a country in slot 0.
    record._bRevolution = true;
    // Fills slot 0 on purpose: a record left at zero must not be read as barred by country 0.
    Country(0);
    EXPECT_TRUE(us_->CreateCountriesFromRevolts(true));
    ASSERT_NE(Adopt(kNew), nullptr);
    // 50 and 51 are the minimum, and 51 comes along although the owner still holds it. 52 is an
    // extra and comes because rebels hold it; 53, an extra in the owner's hands, stays behind.
    for (const int number : {50, 51, 52})
        EXPECT_EQ(CProvince::GetProvince(number)->GetOwner(), kNew) << number;
    EXPECT_EQ(CProvince::GetProvince(53)->GetOwner(), kUs);
}

TEST_F(Revolts, ALoneRebelUnitMarchesOnTheBestProvince)
{
    CQZCountryCreationInfo& record = gGlobal._RevoltData[kNew];
    Fill(record._Minimum, {61, 62});
    Fill(record._Extra, {63});
    CProvince& from = Province(60, kUs, kRebels);
    Province(61, kUs, kUs);
    Province(62, kUs, kUs);
    Province(63, kUs, kUs);
    from._RevoltCountries.Append(kNew);
    from.AddNeighbor({63, 0, 0});
    // Minimum and far (1000) against extra and near (1500).
    EXPECT_EQ(CQZRebels::FindTarget(from), 63);
    // Now 62 is both in the minimum and next door, so it beats 63, which is near but only an
    // extra.
    from.AddNeighbor({62, 0, 0});
    EXPECT_EQ(CQZRebels::FindTarget(from), 62);
    // No country may arise any more: the first neighbour of the owner, then the capital.
    Country(kNew);
    EXPECT_EQ(CQZRebels::FindTarget(from), 63);
    us_->_nCapital = 61;
    // Has no neighbours and names no country, so the capital is all that remains.
    CProvince& alone = Province(64, kUs, kRebels);
    EXPECT_EQ(CQZRebels::FindTarget(alone), 61);
}

// The handler runs on every machine: only the host asks for the rebels' units to go.
TEST_F(Revolts, OnlyTheHostDisbandsRebelsInAnOccupiedProvince)
{
    QuietSession session;
    session._bConnected = true;
    session._nPlayers = 2;
    CNetwork::pDP = &session;
    for (const bool host : {true, false}) {
        session._bHost = host;
        CProvince& province = Province(70, kUs, kNeighbour);
        // The handler only asks for the disbanding, so the army of the first pass still stands in
        // the second and is used again.
        if (province._Units.IsEmpty()) {
            // The army is raised as the host whatever the row says, then the row's own role is
            // restored.
            session._bHost = true;
            rebels_->CreateArmy(DynamicID(CIdentity::GetRandomID()), 70);
            session._bHost = host;
        }
        // Throws away what raising the army may have queued, so that the count covers the
        // handler's events alone.
        gEventScheduler.Erase();
        CQZProvEvent event(CQZEVT_PROVCHANGECONTROL, rebels_->GetID(), 70);
        rebels_->Update(&event);
        int disbands = 0;
        // Empties the queue without running it: popped events belong to the test, which counts the
        // disband requests and deletes each one.
        while (CQZEvent* queued =
                   gEventScheduler.IsQueueEmpty() ? nullptr : gEventScheduler.Pop()) {
            disbands += queued->GetType() == CQZEVT_REQUEST_DISBAND_UNIT;
            delete queued;
        }
        EXPECT_EQ(disbands, host ? 1 : 0) << host;
    }
    gEventScheduler.Erase();
    CNetwork::pDP = nullptr;
}

// A client hears of the host's merge after its own day: the host's day must not see it earlier.
TEST_F(Revolts, TheRebelsMergeInAProvinceAfterTheDayOnTheHostToo)
{
    QuietSession session;
    session._bConnected = true;
    session._bHost = true;
    session._nPlayers = 2;
    CNetwork::pDP = &session;
    // This test runs a day as the host, and the server object is there for that time only.
    gpServer = new CQZServer;
    CProvince& province = Province(70, kUs, kRebels);
    rebels_->CreateArmy(DynamicID(CIdentity::GetRandomID()), 70);
    rebels_->CreateArmy(DynamicID(CIdentity::GetRandomID()), 70);
    ASSERT_EQ(province._Units.GetSize(), 2);
    // Events left from raising the two armies must not run together with the merge below.
    gEventScheduler.Erase();

    CQZTimerEvent day(CQZEVT_TIMER_DAY, rebels_->GetID(), gpTimer->_Date);
    rebels_->Update(&day);
    // The day itself only queues the merge, so both armies are still there when it ends.
    EXPECT_EQ(province._Units.GetSize(), 2);
    // The merge comes about when the queue runs, the same order in which a client sees it.
    gEventScheduler.ProcessAll();
    EXPECT_EQ(province._Units.GetSize(), 1);

    gEventScheduler.Erase();
    // Copies meant for other machines gather in a list of their own, which erasing the queue does
    // not cover.
    gEventScheduler.EmptyExternalList();
    delete gpServer;
    gpServer = nullptr;
    CNetwork::pDP = nullptr;
}

} // namespace
