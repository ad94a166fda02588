/*
 * Drives the event server through scheduling, checking, firing, remembering and file reading, and
 * judges it by three traces: the checks left in the scheduler, the windows the view noted, and the
 * history or the country's inventions. Most tests add an event, drain what adding it scheduled,
 * hand the server a check directly and then look at those traces. The scheduler, the view and the
 * server's tables keep their contents through a test, so the order of draining, flag clearing and
 * counting matters.
 */
#include "history/event_fixture.h"

#include "events/event_catalogue.h"
#include "script/parser.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace history_test;

// Checks reads the outcome of a step and Check plays the part of a scheduled check coming due. No
// time passes in these tests: the clock stays at day 0 of 1850 and the check is delivered by hand.
class EventServerTest : public EventWorld {
protected:
    // The scheduled checks (144 to the server), taken out of the scheduler.
    static std::vector<Pending> Checks()
    {
        std::vector<Pending> checks;
        // TakeScheduled empties the scheduler, so a second call sees only what was scheduled since
        // the first. Entries of other types or for other targets are dropped here and are lost to
        // the test as well.
        for (const Pending& p : TakeScheduled())
            if (p.type == CQZEVT_EXECUTE_EVENT && p.target == EVENT_SERVER)
                checks.push_back(p);
        return checks;
    }
    void Check(CQZGameEvent& event, CQZCountryID country)
    {
        // The target is the server, which still has to decide whether the event fires. The
        // fixture's Execute addresses the event itself and so skips that decision.
        CQZGameEventEvent check(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, event.GetID(),
                                CQZID(kCountryKind, static_cast<unsigned long>(country)), 5);
        server_->Update(&check);
    }
    // How often the event opened its window for the player.
    int Windows(const CQZGameEvent* event) const
    {
        // Events are compared by address and the view's list is not cleared within a test, so the
        // count is a running total since the test began.
        return static_cast<int>(std::count(view_.windows.begin(), view_.windows.end(), event));
    }
};

TEST_F(EventServerTest, AHistoricalEventIsScheduledUntilItsLastDate)
{
    struct Case {
        const char* what;
        CDate date;
        int offset;
        bool inHistory;
        int days; // -1: not scheduled
    };
    // Today is day 0 of 1850. The first row lies 5 days ahead and is checked on its date. The
    // second has passed, but its offset of 20 carries the last date beyond today, so it is checked
    // tomorrow. An offset of 10 only reaches today, which is already too late.
    const Case cases[] = {
        {"ahead", CDate(5, 0, 1850), 0, false, 5},
        {"passed, last date ahead", CDate(20, 11, 1849), 20, false, 1},
        {"last date today", CDate(20, 11, 1849), 10, false, -1},
        {"in the history", CDate(5, 0, 1850), 0, true, -1},
    };
    int number = 100;
    for (const Case& c : cases) {
        // Built by hand instead of through the fixture's AddEvent, because the server decides on
        // scheduling when the event is added. The date, the offset and the history entry must all
        // be in place before that call.
        auto* event = new CQZGameEvent;
        event->Init(number);
        event->_Date = c.date;
        event->_nOffset = c.offset;
        if (c.inHistory)
            server_->_History.Append(event->GetID());
        server_->AddEvent(event);
        const std::vector<Pending> checks = Checks();
        if (c.days < 0) {
            EXPECT_TRUE(checks.empty()) << c.what;
        } else {
            // An assertion that leaves the test, since the lines below index the first element.
            ASSERT_EQ(checks.size(), 1u) << c.what;
            EXPECT_EQ(checks[0].days, c.days) << c.what;
            EXPECT_EQ(checks[0].event, event->GetID());
            // Without "country", the local player's.
            EXPECT_EQ(checks[0].country, CQZID(kCountryKind, kPlayer));
        }
        ++number;
    }
}

TEST_F(EventServerTest, ACheckFiresRemembersOrTriesAgain)
{
    struct Case {
        const char* what;
        bool trigger;
        bool persistent;
        bool sleeping;
        CDate deathdate;
        int windows;
        bool remembered;
        int retryDays; // -1: none
    };
    // A default CDate counts as a deathdate already over, which is why the last row gets no retry.
    // With the offset of 3 set below, the row that may still try again does so after 4 days.
    const Case cases[] = {
        {"fires and is remembered", true, false, false, CDate(), 1, true, -1},
        {"a persistent event is not remembered", true, true, false, CDate(), 1, false, -1},
        {"a sleeping event never fires", true, false, true, CDate(), 0, false, -1},
        {"false before the deathdate", false, false, false, CDate(0, 0, 1851), 0, false, 4},
        {"false after the deathdate", false, false, false, CDate(), 0, false, -1},
    };
    int number = 200;
    for (const Case& c : cases) {
        CQZGameEvent* event = AddEvent(number++, "", c.trigger);
        event->_bPersistent = c.persistent;
        event->_bSleeping = c.sleeping;
        event->_DeathDate = c.deathdate;
        event->_nOffset = 3;
        event->_Choices[0].Append(Command("prestige"));
        // Throws away what adding the event scheduled, so that the Checks call further down can
        // find only a retry made by the check itself.
        TakeScheduled();
        Check(*event, kPlayer);
        EXPECT_EQ(Windows(event), c.windows) << c.what;
        EXPECT_EQ(server_->HasEventHappened(event->GetEventNumber()), c.remembered) << c.what;
        const std::vector<Pending> checks = Checks();
        if (c.retryDays < 0) {
            EXPECT_TRUE(checks.empty()) << c.what;
        } else {
            ASSERT_EQ(checks.size(), 1u) << c.what;
            EXPECT_EQ(checks[0].days, c.retryDays) << c.what;
        }
        // A check after it happened does nothing; a persistent event fires again.
        Check(*event, kPlayer);
        // The total covers both checks: a persistent event goes from 1 window to 2, a remembered
        // one stays at 1, and the rows that did not fire stay at 0.
        EXPECT_EQ(Windows(event), c.windows * (c.persistent ? 2 : 1)) << c.what;
        TakeScheduled();
        event->_bPending = false;
    }
}

TEST_F(EventServerTest, WithoutALocalPlayerAHistoricalEventWaitsForItsDeathdate)
{
    // The only locally controlled country is handed to the computer, as the fixture's third
    // country is remote. The check then carries country 0 instead of a player.
    gCountryControl[kPlayer] = kControlComputer;
    CQZGameEvent* event = AddEvent(250);
    event->_DeathDate = CDate(0, 0, 1851);
    TakeScheduled();
    Check(*event, 0);
    std::vector<Pending> checks = Checks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].days, 1);
    // The same event with its deathdate over gets no further try. The earlier Checks call has
    // already removed the first retry, so an empty result speaks for this check alone.
    event->_DeathDate = CDate();
    Check(*event, 0);
    EXPECT_TRUE(Checks().empty());
}

TEST_F(EventServerTest, ARandomEventIsDrawnAheadByTheCountrysSize)
{
    struct Case {
        int provinces;
        int earliest;
        int latest;
    };
    for (const Case& c : {Case{25, 150, 348}, Case{5, 450, 948}}) {
        // Own appends to the list, so without clearing it the second case would count 30 provinces
        // instead of 5.
        for (CQZCountryID n : {kComputer})
            Country(n)->_OwnedProvinces.RemoveAll();
        Own(kComputer, 100, c.provinces);
        // The event from the first case is still in the server, and the second case draws it again
        // rather than adding a duplicate id.
        if (server_->GetRandomCount() == 0)
            AddEvent(300, "random");
        int low = 100000, high = -1;
        for (unsigned seed = 1; seed < 400; ++seed) {
            // Seeding before each draw makes the 399 results repeatable, so the bounds below
            // cannot fail by chance from one run to the next.
            std::srand(seed);
            server_->ScheduleNextRandomEvent(kComputer);
            const std::vector<Pending> checks = Checks();
            ASSERT_EQ(checks.size(), 1u);
            low = std::min(low, checks[0].days);
            high = std::max(high, checks[0].days);
        }
        // The first two limits keep every draw inside the range, the last two show that the draws
        // spread across it. For 25 provinces the lowest must fall in 150 to 189 and the highest in
        // 309 to 348.
        EXPECT_GE(low, c.earliest) << c.provinces;
        EXPECT_LE(high, c.latest) << c.provinces;
        EXPECT_LT(low, c.earliest + 40) << c.provinces;
        EXPECT_GT(high, c.latest - 40) << c.provinces;
    }
}

TEST_F(EventServerTest, ARandomEventWhoseTriggerFailsDrawsTheNextAtOnce)
{
    CQZGameEvent* event = AddEvent(301, "random", false);
    Own(kComputer, 100, 10);
    // Scheduled with the trigger holding, checked when it no longer does.
    static_cast<CFixedTrigger*>(*event->_Trigger.begin())->_bAnswer = true;
    server_->ScheduleNextRandomEvent(kComputer);
    ASSERT_EQ(Checks().size(), 1u);
    static_cast<CFixedTrigger*>(*event->_Trigger.begin())->_bAnswer = false;
    // Added only after the first draw, so that draw could pick nothing but 301. Now 301 fails its
    // trigger and 302 is the one random event left to draw.
    AddEvent(302, "random", true);
    Check(*event, kComputer);
    const std::vector<Pending> checks = Checks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].event, CQZID(kGameEventKind, 302));
    // The event that failed must be released, or its pending mark would outlast the check that was
    // dropped.
    EXPECT_FALSE(event->_bPending);
}

TEST_F(EventServerTest, AnInventionFiresOncePerCountry)
{
    Country(kPlayer)->_vPrestige = 100000.0f;
    CQZGameEvent* high = AddEvent(1500, "invention");
    high->_Choices[0].Append(Command("prestige"));
    // The many calls give the event ample chance to fire twice. Clearing the pending mark after
    // each one ensures that it is the country's knowledge of the invention, not an unanswered
    // window, that prevents a second firing.
    for (int day = 0; day < 3000; ++day) {
        server_->GoInventionEvent(kPlayer);
        high->_bPending = false;
    }
    EXPECT_EQ(Windows(high), 1);
    EXPECT_EQ(Country(kPlayer)->_Inventions.GetSize(), 1);
    // The scheduled check of an invention already known fires nothing either.
    Check(*high, kPlayer);
    EXPECT_EQ(Windows(high), 1);
}

// A client hears of an invention only by its execution; its country learns it once, and the
// event stays out of the history, as on the host. The fire alone enters no other event in it:
// that takes the host's mark.
TEST_F(EventServerTest, AClientRemembersAnInventionItIsToldOfOnce)
{
    CQZGameEvent* invention = AddEvent(1500, "invention");
    CQZGameEvent* fixed = AddEvent(23000, "", false);
    for (int told = 0; told < 2; ++told)
        server_->RememberFired(invention, Country(kPlayer));
    // An event that is no invention leaves the country's list at its single entry.
    server_->RememberFired(fixed, Country(kPlayer));
    EXPECT_EQ(Country(kPlayer)->_Inventions.GetSize(), 1);
    EXPECT_TRUE(Country(kPlayer)->_Inventions.Contains(invention->GetID()));
    EXPECT_FALSE(server_->HasEventHappened(invention->GetEventNumber()));
    EXPECT_FALSE(server_->HasEventHappened(fixed->GetEventNumber()));
    // There may be no country to teach; the call has to return without touching one.
    server_->RememberFired(invention, nullptr);
}

// The host fires a campaign event again and again and never puts it in the history; what a
// fire marked for the history enters is the same on every machine, so both machines save alike.
TEST_F(EventServerTest, AClientKeepsCampaignEventsOutOfTheHistoryAsTheHostDoes)
{
    struct Case {
        const char* kind;
        bool persistent;
        bool remembered;
    };
    const Case cases[] = {
        {"", false, true},
        {"", true, false},
        // As the host enters one that a check fired (a command's), not one of its own draws.
        {"campaign", false, true},
        {"random", false, false},
    };
    int number = 600;
    for (const Case& c : cases) {
        CQZGameEvent* event = AddEvent(number++, c.kind);
        event->_bPersistent = c.persistent;
        server_->RememberInHistory(event);
        EXPECT_EQ(server_->HasEventHappened(event->GetEventNumber()), c.remembered)
            << c.kind << (c.persistent ? " persistent" : "");
    }
    // Number 602 is the campaign row, third in the table counted from 600. Reordering the rows
    // would pick another event here.
    CQZGameEvent* campaign = CQZGameEvent::GetEvent(602);
    ASSERT_NE(campaign, nullptr);
    campaign->_bPending = false;
    // The loop above entered 602 in the history itself. Without clearing it, the last expectation
    // would see that entry instead of what the campaign fire did.
    server_->_History.RemoveAll();
    server_->GoCampaignEvent(kPlayer);
    EXPECT_EQ(Windows(campaign), 1);
    EXPECT_FALSE(server_->HasEventHappened(602));
}

TEST_F(EventServerTest, FixedEventsAndCampaignsFireForExistingCountries)
{
    CQZGameEvent* fixed = AddEvent(23000, "", false);
    server_->GoRandomEventCheckFirst(kPlayer, 23000);
    EXPECT_EQ(Windows(fixed), 0);
    // The trigger is still false: this call fires without asking it, where the CheckFirst variant
    // before it declined.
    server_->GoRandomEvent(kPlayer, 23000);
    EXPECT_EQ(Windows(fixed), 1);
    // A pending event is not fired again through the check.
    static_cast<CFixedTrigger*>(*fixed->_Trigger.begin())->_bAnswer = true;
    server_->GoRandomEventCheckFirst(kPlayer, 23000);
    EXPECT_EQ(Windows(fixed), 1);
    // An absent country and an unknown event number are both ignored, so the view's total stays at
    // the one window opened above.
    server_->GoRandomEvent(99, 23000);
    server_->GoRandomEvent(kPlayer, 4242);
    EXPECT_EQ(view_.windows.size(), 1u);

    CQZGameEvent* campaign = AddEvent(700, "campaign");
    // A campaign event dated a year ahead is held back, while the default date set below counts as
    // reached.
    campaign->_Date = CDate(0, 0, 1851);
    server_->GoCampaignEvent(kPlayer);
    EXPECT_EQ(Windows(campaign), 0);
    campaign->_Date = CDate();
    server_->GoCampaignEvent(kPlayer);
    EXPECT_EQ(Windows(campaign), 1);
}

TEST_F(EventServerTest, HappenedIsFalseWhileAsleep)
{
    CQZGameEvent* event = AddEvent(800);
    EXPECT_FALSE(server_->HasEventHappened(800));
    server_->RememberEvent(event);
    EXPECT_TRUE(server_->HasEventHappened(800));
    // Even an event remembered twice does not count as happened while it sleeps.
    event->_bSleeping = true;
    server_->RememberEvent(event);
    EXPECT_FALSE(server_->HasEventHappened(800));
}

// --- reading event files ---

TEST_F(EventServerTest, ReadsEventsAndIncludesOnce)
{
    Write("db/events/more.txt", "event = { id = 11 random = yes }\n");
    // The second closing brace after event 12 ends the reading of the file, so event 13 is left
    // out without an error.
    Write("db/events/main.txt", "event = { id = 10 date = { year = 1851 } }\n"
                                "include = \"db/events/more.txt\"\n"
                                "event = { id = 12 invention = yes } }\n"
                                "event = { id = 13 }\n");
    server_->ReadDatabase("db/events/main.txt");
    // A file already read, named or included, is not read again.
    server_->ReadDatabase("db\\events\\MAIN.txt");
    // The call before it spells the main file with backslashes and capitals and must still be
    // recognised as the same file. This one names a file known only through the include.
    server_->ReadDatabase("db/events/more.txt");
    std::vector<int> read;
    for (const CQZGameEvent* event : server_->GetEvents())
        read.push_back(event->GetEventNumber());
    // The included event stands between 10 and 12: an include is read at the point where it
    // appears, not after the rest of the file.
    EXPECT_EQ(read, (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(server_->GetRandomCount(), 1);
    EXPECT_EQ(server_->GetInventionCount(), 1);
    // Only the named file is recorded, so a saved game names it alone.
    EXPECT_EQ(server_->_EventFiles, std::vector<std::string>{"db/events/main.txt"});
}

TEST_F(EventServerTest, BadEventFilesStopNamingTheFile)
{
    std::string many;
    // One event more than a table of one kind holds, all of them random so that they fill the same
    // table.
    for (int i = 1; i <= CQZGameEventServer::kTableSlots + 1; ++i)
        many += "event = { id = " + std::to_string(1000 + i) + " random = yes }\n";
    const struct {
        const char* file;
        std::string text;
        const char* message;
    } cases[] = {
        {"open.txt", "event = { id = 1 ", "(Unexpected end of file)"},
        {"unknown.txt", "happening = { }", "(unknown data defined in event database)"},
        {"escape.txt", "include = \"../outside.txt\"", "(event file outside the data folder)"},
        {"absolute.txt", "include = \"/etc/passwd\"", "(event file outside the data folder)"},
        {"many.txt", many, "(too many events of one kind in event database)"},
    };
    for (const auto& c : cases) {
        Write(c.file, c.text);
        // FatalOf turns the fatal error into an exception and hands back its text, so one test can
        // go through several failures. For the two includes the name expected in it is that of the
        // including file, not the path it asked for.
        const std::string message = FatalOf([&] { server_->ReadDatabase(c.file); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.file << ": " << message;
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
    }
    // The third name starts inside the folder, but its first step up only cancels db and the
    // second one leaves. A drive letter is refused like a leading slash.
    for (const char* name : {"/abs/events.txt", "../events.txt", "db/../../x.txt", "C:\\x.txt"})
        EXPECT_NE(FatalOf([&] { server_->ReadDatabase(name); }).find(name), std::string::npos)
            << name;
}

TEST_F(EventServerTest, AScenarioOrSaveNamesItsEventFilesSafely)
{
    Write("events.txt", "event = { id = 31 }");
    for (const char* statement : {"event = \"/tmp/events.txt\"", "event = \"../events.txt\""}) {
        Write("scenario.txt", statement);
        const std::string message = FatalOf([] {
            // The parser lives inside the call, so it is destroyed when the error unwinds and the
            // scenario file can be written again for the next round.
            CQZParser parser("scenario.txt", "r");
            parser.Parse();
        });
        EXPECT_NE(message.find("(event file outside the data folder)"), std::string::npos)
            << message;
        EXPECT_NE(message.find("scenario.txt"), std::string::npos) << message;
    }
    // The history comes before the event file so that 31 is already known when its event is added.
    // Naming the file twice must still yield a single event.
    Write("scenario.txt", "history = { 31 } event = \"events.txt\" event = \"events.txt\"");
    EXPECT_EQ(FatalOf([] {
                  CQZParser parser("scenario.txt", "r");
                  parser.Parse();
              }),
              "");
    EXPECT_EQ(server_->GetEvents().GetSize(), 1);
    // Already in the history: not scheduled.
    EXPECT_TRUE(Checks().empty());
}

TEST_F(EventServerTest, OnlyTheHostSendsTheExecuteEvent)
{
    // Looks only at the type's entry in the event table. Clients depend on this rule, since they
    // learn of a fired event from the host's execution of it.
    EXPECT_EQ(GetEventTypeInfo(CQZEVT_EXECUTE_EVENT)->sender, EventSender::HostOnly);
}

} // namespace
