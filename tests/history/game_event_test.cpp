/*
 * Follows a game event from its script block to the choice that ends it: parsing, the check of its
 * commands, the run for a country, and the selection that carries out an action. Tests that run an
 * event use the fixture's Execute and Select, and read the outcome from the view's windows, lines
 * and messages, from the events taken off the scheduler, and from the _bPending mark. A selection
 * takes effect only while a run for that country is open, so Execute has to come first. The last
 * test adds a network session, where the sender of the selection counts as well.
 */
#include "history/event_fixture.h"

#include "script/parser.h"
#include "world/area.h"
#include "world/state.h"

#include <cstdlib>

namespace {

using namespace history_test;

class GameEventTest : public EventWorld {
protected:
    // Reads one event block from the text (the braces included) into a fresh event.
    std::string Read(CQZGameEvent& event, const std::string& block)
    {
        // The parser opens a file by its path, so the block is written out first; error messages
        // are then expected to name block.txt.
        const std::string file = Write("block.txt", "event = " + block);
        return FatalOf([&] {
            CQZParser parser(file.c_str(), "r");
            // This takes the event = part, so that ParseFields starts on the block itself. FatalOf
            // gives the message of a fatal error, or an empty string when the block was read to
            // its end.
            ASSERT_EQ(parser.ParseSimpleStatement(), 1);
            event.ParseFields(parser);
        });
    }
};

TEST_F(GameEventTest, AnEventBlockFillsTheEvent)
{
    SetText("TITLE_KEY", "A Title");
    CQZGameEvent event;
    EXPECT_EQ(Read(event, "{ id = 77 random = yes persistent = no show = yes province = 12 "
                          "name = TITLE_KEY desc = \"plain words\" picture = \"pic\" style = 2 "
                          "offset = 9 date = { day = 3 month = february year = 1851 } "
                          "deathdate = { year = 1860 } action_a = { name = \"Go\" } }"),
              "");
    EXPECT_EQ(event.GetEventNumber(), 77);
    // Reading the id also enters the event in the lookup by number.
    EXPECT_EQ(CQZGameEvent::GetEvent(77), &event);
    EXPECT_TRUE(event._bRandom);
    EXPECT_FALSE(event._bPersistent);
    EXPECT_TRUE(event._bShow);
    EXPECT_EQ(event._nProvince, 12);
    // The name is a key that has a text and is shown as that text, while the quoted desc has none
    // and comes back as written.
    EXPECT_STREQ(event.GetTitle(), "A Title");
    EXPECT_STREQ(event.GetDescription(), "plain words");
    EXPECT_STREQ(event.GetPicture(), "pic");
    EXPECT_EQ(event._nOffset, 9);
    // Months count from 0, so february is 1; the day stays 3 as written.
    EXPECT_EQ(event._Date, CDate(3, 1, 1851));
    EXPECT_STREQ(event.GetButtonNameA(), "Go");
    EXPECT_FALSE(event._bAIOnly);
}

TEST_F(GameEventTest, BadBlocksStopWithTheirMessage)
{
    // The message quotes the statement that was not understood. When its right side is a block,
    // the quote ends at the opening brace. The third text breaks off inside an action, which has
    // to stop the reading as well.
    const struct {
        const char* block;
        const char* message;
    } cases[] = {
        {"{ id = 1 colour = red }", "(unknown lhs in game-event) 'colour = red'"},
        {"{ id = 2 weather = { } }", "(unknown lhs in game-event) 'weather = {'"},
        {"{ id = 3 action_a = { name = \"x\" ", "(Unexpected end of file)"},
    };
    for (const auto& c : cases) {
        CQZGameEvent event;
        const std::string message = Read(event, c.block);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find("block.txt"), std::string::npos) << message;
    }
}

TEST_F(GameEventTest, AIEventIsKnownInAnyCase)
{
    for (const char* word : {"AI_EVENT", "ai_event", "Ai_EvEnT"}) {
        for (const char* key : {"name", "desc"}) {
            CQZGameEvent event;
            ASSERT_EQ(Read(event, std::string("{ ") + key + " = " + word + " }"), "");
            EXPECT_TRUE(event._bAIOnly) << key << " " << word;
            // The word is a mark and not a name, so no title is left behind.
            EXPECT_STREQ(event.GetTitle(), "");
        }
    }
    // The whole word has to match: one letter more and it is an ordinary name.
    CQZGameEvent plain;
    ASSERT_EQ(Read(plain, "{ name = AI_EVENTS }"), "");
    EXPECT_FALSE(plain._bAIOnly);
}

TEST_F(GameEventTest, TheHostsPickFollowsTheChances)
{
    struct Case {
        int chances[4];
        bool filled[4];
        // The pick for each r of rand() % m, with m as the rule gives.
        int m;
        int (*expected)(int r);
    };
    const Case cases[] = {
        // ai_chance 0 and only A filled: r % 85 is always A.
        {{0, 0, 0, 0}, {true, false, false, false}, 85, [](int) { return 0; }},
        // Chances below 100: the rest falls to D, empty or not.
        {{10, 20, 30, 0},
         {true, true, true, false},
         100,
         [](int r) {
             // The chances add up in steps of 10, 30 and 60: r = 25 gives 1, and r = 75 lies past
             // the last step and gives 3.
             return r < 10 ? 0 : r < 30 ? 1 : r < 60 ? 2 : 3;
         }},
        // Without chances, 85 : 5 : 5 over the filled actions.
        {{0, 0, 0, 0},
         {true, true, true, false},
         95,
         [](int r) { return r <= 84   ? 0
                            : r <= 89 ? 1
                                      : 2; }},
    };
    for (const Case& c : cases) {
        CQZGameEvent event;
        for (int a = 0; a < 4; ++a) {
            event._Choices[a]._nAIChance = c.chances[a];
            // An action counts as filled once its list holds a command; a chance alone does not
            // fill it.
            if (c.filled[a])
                event._Choices[a].Append(Command("prestige"));
        }
        for (unsigned seed = 1; seed < 300; ++seed) {
            // Seeding twice with the same number lets the test see the very value the pick will
            // draw. This works only while PickAIAction decides by its first rand() after the seed.
            std::srand(seed);
            const int r = std::rand() % c.m;
            std::srand(seed);
            EXPECT_EQ(event.PickAIAction(), c.expected(r)) << "seed " << seed;
        }
    }
}

TEST_F(GameEventTest, ACampaignWithoutAControlledHomeProvinceTakesTheCapital)
{
    CQZCountry* country = Country(kComputer);
    country->_nCapital = 40;
    CState colony;
    colony._bColony = true;
    CState home;
    Own(kComputer, 40, 3);
    (*records_)[40]._pState = &colony; // colonial
    (*records_)[41]._pState = &home;
    (*records_)[41].InitController(kOther); // held by another
    // 42 has no state.
    CQZGameEvent* event = AddEvent(500, "campaign");
    // Init looks for the province among those of the current country, so the country has to be set
    // before it.
    event->_pCurrentCountry = country;
    event->Init();
    // None of the three qualifies, for three different reasons, and the capital is taken although
    // it is itself colonial.
    EXPECT_EQ(event->_nChosenProvince, 40);

    // With one that qualifies, that one; its area names the title.
    (*records_)[42]._pState = &home;
    (*records_)[42]._nArea = 0;
    // Init may run again on the same event and then chooses afresh.
    event->Init();
    EXPECT_EQ(event->_nChosenProvince, 42);
    SetText("CAMPAIGN_TITLE", "Election in %s (%d)");
    event->_sTitle = "CAMPAIGN_TITLE";
    const std::string title = event->GetTitle();
    EXPECT_EQ(title, std::string("Election in ") + CQZAreaDB::GetAreaName(0) + " (%d)");
    // The states are locals of this test, so the records must let go of them before they are
    // destroyed.
    for (int p = 40; p <= 42; ++p)
        (*records_)[p]._pState = nullptr;
}

TEST_F(GameEventTest, AnAIOnlyEventForThePlayerPostsAAtOnce)
{
    CQZGameEvent* event = AddEvent(501);
    event->_bAIOnly = true;
    event->_Choices[0].Append(Command("prestige"));
    event->_Choices[1].Append(Command("prestige"));
    Execute(*event, kPlayer);
    EXPECT_TRUE(view_.windows.empty());
    const std::vector<Pending> posted = TakeScheduled();
    // Both A and B are filled, yet a single selection is posted, with number 0 for A, and no
    // window asks the player.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 114);
    EXPECT_EQ(posted[0].number, 0);
    Select(*event, kPlayer, 0);
    EXPECT_TRUE(view_.lines.empty());
}

TEST_F(GameEventTest, ThePlayersEventOpensItsWindowAndTheChoiceIsLogged)
{
    // The event has no title or button names of its own, so they come from keys built out of its
    // number, with A or B at the end for the buttons.
    AddTextsNamedByTheirKeys({"EVENTNAME502", "EVENTACT502A", "EVENTACT502B"});
    SetText("EVENT_SELECTION", "%s: %s in %s %d");
    CQZGameEvent* event = AddEvent(502);
    event->_Choices[0].Append(Command("prestige"));
    event->_Choices[1].Append(Command("prestige"));
    Execute(*event, kPlayer);
    ASSERT_EQ(view_.windows, std::vector<CQZGameEvent*>{event});
    EXPECT_STREQ(event->GetTitle(), "EVENTNAME502");
    EXPECT_STREQ(event->GetButtonNameB(), "EVENTACT502B");
    EXPECT_TRUE(event->_bPending);
    Select(*event, kPlayer, 1);
    ASSERT_EQ(view_.lines.size(), 1u);
    // The format is the house formatter's: a conversion without a value stands.
    EXPECT_NE(view_.lines[0].find(": EVENTACT502B in EVENTNAME502 %d"), std::string::npos)
        << view_.lines[0];
    EXPECT_FALSE(event->_bPending);
}

TEST_F(GameEventTest, AnotherCountrysEventIsAnnounced)
{
    CQZGameEvent* event = AddEvent(503);
    event->_nCountry = kComputer;
    event->_sTitle = "T";
    event->_Choices[0].Append(Command("prestige"));
    Execute(*event, kComputer);
    // The host picks for the computer.
    const std::vector<Pending> posted = TakeScheduled();
    // No window is needed for this country: running the event already posts the selection, which
    // Select then delivers by hand.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 114);
    Select(*event, kComputer, 0);
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].type, 3);
    EXPECT_EQ(view_.messages[0].texts.back(), "T");
}

TEST_F(GameEventTest, ARandomEventWithAnInapplicableCommandIsInvalid)
{
    for (const bool random : {true, false}) {
        CQZGameEvent event;
        event._bRandom = random;
        event._pCurrentCountry = Country(kPlayer);
        event._Choices[0].Append(Command("prestige"));
        event._Choices[0].Append(Command("prestige", -1));
        view_.feedback.clear();
        // The same bad command has two outcomes: a random event is refused as a whole, while
        // another event only loses that command, stays valid and keeps the other one.
        EXPECT_EQ(event.IsValid(), !random);
        if (random) {
            EXPECT_EQ(view_.feedback,
                      std::vector<std::string>{"CommandList A is currently Invalid"});
        } else {
            EXPECT_TRUE(view_.feedback.empty());
            EXPECT_EQ(event._Choices[0].GetSize(), 1);
        }
    }
    // An invalid random event does not fire.
    CQZGameEvent* random = AddEvent(504, "random");
    // The bad command sits in B while A is empty, so one failing list is enough to hold the event
    // back.
    random->_Choices[1].Append(Command("prestige", 0, -5));
    Execute(*random, kPlayer);
    EXPECT_TRUE(view_.windows.empty());
    EXPECT_FALSE(random->_bPending);
    EXPECT_EQ(view_.feedback.back(), "CommandList B is currently Invalid");
}

TEST_F(GameEventTest, TwoWarsOnOneOwnerKeepTheFirst)
{
    (*records_)[5].SetOwner(kOther);
    (*records_)[6].SetOwner(kOther);
    (*records_)[7].SetOwner(kComputer);
    CQZGameEvent event;
    event._pCurrentCountry = Country(kPlayer);
    CQZCommandList& list = event._Choices[0];
    CQZCommand* first = Command("prov_owner_war", 5);
    CQZCommand* other = Command("prov_owner_war", 7);
    list.Append(first);
    list.Append(Command("prov_owner_war", 6));
    list.Append(other);
    list.Append(Command("prov_owner_war", 8)); // no owner
    // Provinces 5 and 6 have the same owner, so the second war goes, and so does the one on
    // province 8. The list still counts as valid after losing both, and what remains keeps its
    // order.
    EXPECT_TRUE(event.IsCommandListValid(list));
    std::vector<CQZCommand*> kept;
    for (CQZCommand* command : list)
        kept.push_back(command);
    EXPECT_EQ(kept, (std::vector<CQZCommand*>{first, other}));
}

TEST_F(GameEventTest, OnlyAPendingEventTakesOneSelection)
{
    struct Case {
        const char* what;
        bool run;            // a 144 ran first
        CQZCountryID runFor; // for this country
        CQZCountryID selectFor;
        int selections;
        int executed;
    };
    const Case cases[] = {
        {"no run", false, kComputer, kComputer, 1, 0},
        {"one run, one selection", true, kComputer, kComputer, 1, 1},
        {"a repeated selection", true, kComputer, kComputer, 2, 1},
        {"another country's", true, kComputer, kOther, 1, 0},
        {"a country that does not exist", true, kComputer, 99, 1, 0},
    };
    // A new number for each case gives it an event of its own, so no pending mark carries over.
    int number = 600;
    for (const Case& c : cases) {
        CQZGameEvent* event = AddEvent(number++);
        event->_Choices[0].Append(Command("prestige"));
        if (c.run)
            Execute(*event, c.runFor);
        // Throws away the pick that the run posted, leaving the selections made below as the only
        // ones.
        TakeScheduled();
        const int before = event->_bPending ? 1 : 0;
        for (int i = 0; i < c.selections; ++i)
            Select(*event, c.selectFor, 0);
        // A selection that is taken closes the run and clears the mark, so 1 - 0 = 1 means
        // executed and 1 - 1 = 0 means refused.
        const int executed = before - (event->_bPending ? 1 : 0);
        EXPECT_EQ(executed, c.executed) << c.what;
    }
}

// The same event may run for a second country before the first one's pick comes back.
TEST_F(GameEventTest, AnEventRunForTwoCountriesTakesEachOnesSelectionOnce)
{
    CQZGameEvent* event = AddEvent(700);
    event->_Choices[0].Append(Command("prestige", 5));
    Execute(*event, kComputer);
    Execute(*event, kOther);
    // The picks posted for both countries are dropped, so that what is collected below comes from
    // the selections alone.
    TakeScheduled();
    // What each selection made the action send, and for whom.
    const auto selected = [&](CQZCountryID country) {
        Select(*event, country, 0);
        std::vector<CQZID> targets;
        for (const Pending& p : TakeScheduled())
            targets.push_back(p.target);
        return targets;
    };
    EXPECT_FALSE(selected(kComputer).empty());
    // The first selection closes only its own country's run; the mark stays until the second
    // country has chosen too.
    EXPECT_TRUE(event->_bPending);
    EXPECT_FALSE(selected(kOther).empty());
    EXPECT_FALSE(event->_bPending);
    EXPECT_TRUE(selected(kComputer).empty());
}

TEST_F(GameEventTest, TheLastDateAndTheProvinceTarget)
{
    CQZGameEvent event;
    event._Date = CDate(0, 0, 1850);
    event._nOffset = 40;
    // Months have 30 days here: 40 days after day 0 of month 0 is day 10 of month 1.
    EXPECT_EQ(event.GetLastDate(), CDate(10, 1, 1850));
    event._DeathDate = CDate(0, 0, 1855);
    // A death date takes the place of the date plus offset. The event is checked again only when
    // that date lies after the start, so 1855 gives true and 1850 false.
    EXPECT_EQ(event.GetLastDate(), CDate(0, 0, 1855));
    EXPECT_TRUE(event.IsReCheck());
    event._DeathDate = CDate(0, 0, 1850);
    EXPECT_FALSE(event.IsReCheck());

    (*records_)[9].SetOwner(kOther);
    // Province 10 has no owner, and -1 and 2864 lie outside the provinces; all three must give no
    // country instead of a bad read.
    for (const auto& [province, target] : std::initializer_list<std::pair<int, CQZCountry*>>{
             {9, Country(kOther)}, {10, nullptr}, {-1, nullptr}, {2864, nullptr}}) {
        event._nProvince = province;
        EXPECT_EQ(event.GetProvinceTarget(), target) << province;
    }
}

} // namespace

#include "net/direct_play.h"
#include "net/fake_transport.h"
#include "net/network.h"

namespace {

// On the host of a session of two: row 0 plays the local country, row 1 the remote one.
TEST_F(GameEventTest, ASelectionCountsOnlyFromThePlayerOfItsCountry)
{
    auto* transport = new net_test::FakeTransport;
    CDirectPlay session(transport, nullptr);
    session._bConnected = true;
    session._bHost = true;
    session._nPlayers = 2;
    session._nLocalPlayer = 0;
    session._Players[0].country = kPlayer;
    session._Players[1].country = kOther;
    // The global points at a local of this test, so it has to be cleared again before the function
    // ends.
    CNetwork::pDP = &session;
    gCountryControl[kOther] = kControlRemote;
    const struct {
        CQZCountryID country;
        int origin;
        // A country played in a row is answered for by that row alone, and the computer's country
        // only by row 0, the host.
        bool applied;
    } cases[] = {
        {kOther, 1, true},     {kOther, 0, false},  {kComputer, 0, true},
        {kComputer, 1, false}, {kPlayer, 1, false}, {kPlayer, 0, true},
    };
    int number = 900;
    for (const auto& c : cases) {
        CQZGameEvent* event = AddEvent(number++);
        event->_Choices[0].Append(Command("prestige"));
        Execute(*event, c.country);
        // Built by hand instead of through Select, because the row of the sender has to be set on
        // it.
        CQZGameEventEvent select(CQZEVT_EVENT_SELECTION, event->GetID(), event->GetID(),
                                 CQZID(kCountryKind, static_cast<unsigned long>(c.country)), 0);
        select._nOriginPlayer = c.origin;
        event->Update(&select);
        EXPECT_EQ(!event->_bPending, c.applied) << c.country << " from " << c.origin;
    }
    // What the runs and selections posted is cleared while the session is still in place, so that
    // none of it reaches a later test.
    gEventScheduler.Erase();
    gEventScheduler.EmptyExternalList();
    CNetwork::pDP = nullptr;
}

} // namespace
