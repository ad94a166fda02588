/*
 * Checks the functions through which events are posted: whether an event is handled at once or
 * queued, whether it is dispatched on this machine, and whether a network copy is made. Tests post
 * a counted event to country 5, whose recorder writes to the shared log, and then read the log,
 * the scheduler's list of external copies and the count of living events. Queued events wait for
 * ProcessAll, and copies reach the fake session when EmptyExternalList runs, so tests call them in
 * that order. The scheduler, the timer, the country table and the in-game flag are global state
 * that has to be put back between tests.
 */
#include "support/event_world.h"

#include "events/posting.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace event_world;

namespace {

// Stands in for a country: counts what reaches it.
class CCountryRecorder : public CQZCountry {
public:
    // The answer is nonzero so that tests can see whether a posting function passes it on; 0 would
    // look the same as an event nobody handled.
    CQZReturnType Update(CQZEvent* event) override
    {
        Note("country 5", event);
        return 3;
    }
};

class PostingTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        CCountedEvent::Alive() = 0;
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(1, 1, 1850);
        // Slot 5 matches the target CQZID(3, 5) used by Make, and so events for that country reach
        // the recorder.
        CQZCountry::_pCountry[5] = &country;
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and is destroyed with it, so the global table
        // must let go of it first.
        CQZCountry::_pCountry[5] = nullptr;
        EventTest::TearDown();
        // Read last, after the base teardown has run, so an event still alive by then fails
        // whichever test left it.
        EXPECT_EQ(CCountedEvent::Alive(), 0);
    }

    // The caller gives the raw pointer to a posting function, which takes over its deletion; the
    // Alive count shows whether that happened.
    CCountedEvent* Make() { return new CCountedEvent(CQZEVT_ADD_TO_MODIFIER, CQZID(3, 5)); }

    // Whether the country saw the event, and how many network copies were made.
    int Dispatched() const { return static_cast<int>(Log().size()); }
    // Counts the copies still waiting. EmptyExternalList brings this to zero, so it has to be read
    // before that call.
    int Copies() const { return gEventScheduler.GetExternalCount(); }

    CCountryRecorder country;
};

TEST_F(PostingTest, EachFunctionDecidesWhenWhereAndWhetherACopyIsMade)
{
    struct Case {
        const char* name;
        bool connected, host; // the session this machine is in
        std::function<void(CQZEvent*)> post;
        bool queued;    // nothing happens until the scheduler serves it
        int dispatched; // the country sees it on this machine
        int copies;     // network copies made
    };
    const CDate later(5, 1, 1850);
    const Case cases[] = {
        {"ProcessLocalEvent", false, true, [](CQZEvent* e) { ProcessLocalEvent(e); }, false, 1, 0},
        {"PostLocalEvent", false, true, [](CQZEvent* e) { PostLocalEvent(e); }, true, 1, 0},
        {"ProcessGlobalEvent", false, true, [](CQZEvent* e) { ProcessGlobalEvent(e); }, false, 1,
         1},
        {"PostGlobalEvent", false, true, [](CQZEvent* e) { PostGlobalEvent(e); }, true, 1, 1},
        {"ProcessGlobalEvent deferred", false, true,
         [](CQZEvent* e) {
             // The deferral lasts until the lambda returns. ProcessGlobalEvent, which otherwise
             // dispatches at once, must queue the event and leave it for ProcessAll.
             const CDeferGlobalEvents deferred;
             ProcessGlobalEvent(e);
         },
         true, 1, 1},
        {"PostExternalEvent", false, true, [](CQZEvent* e) { PostExternalEvent(e); }, false, 0, 1},
        {"ProcessToHostEvent single", false, true, [](CQZEvent* e) { ProcessToHostEvent(e); },
         false, 1, 0},
        {"ProcessToHostEvent host", true, true, [](CQZEvent* e) { ProcessToHostEvent(e); }, false,
         1, 0},
        {"ProcessToHostEvent client", true, false, [](CQZEvent* e) { ProcessToHostEvent(e); },
         false, 0, 1},
        {"PostToHostEvent single", false, true, [](CQZEvent* e) { PostToHostEvent(e); }, true, 1,
         0},
        {"PostToHostEvent client", true, false, [](CQZEvent* e) { PostToHostEvent(e); }, true, 0,
         1},
        // A client that is not connected counts as the host.
        {"PostToHostEvent disconnected", false, false, [](CQZEvent* e) { PostToHostEvent(e); },
         true, 1, 0},
        {"ScheduleLocalEvent", false, true, [later](CQZEvent* e) { ScheduleLocalEvent(e, later); },
         true, 1, 0},
        {"ScheduleGlobalEvent", false, true,
         [later](CQZEvent* e) { ScheduleGlobalEvent(e, later); }, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeSession session(c.connected, c.host);
        // A queued case before this one moved the date on to 5/1/1850, so each case starts again
        // from the same day.
        gpTimer->_Date = CDate(1, 1, 1850);
        Log().clear();

        c.post(Make());
        if (c.queued) {
            // One living event with no dispatch and no copy shows that it is waiting in the
            // scheduler, and that the copy too is made when the event is served rather than when
            // it is posted.
            EXPECT_EQ(CCountedEvent::Alive(), 1);
            EXPECT_EQ(Dispatched() + Copies(), 0);
            // Dated events fall due on this day. Undated ones are served by the same ProcessAll
            // call, so both kinds share the checks below.
            gpTimer->_Date = later;
            gEventScheduler.ProcessAll();
        }
        EXPECT_EQ(CCountedEvent::Alive(), 0);
        EXPECT_EQ(Dispatched(), c.dispatched);
        EXPECT_EQ(Copies(), c.copies);

        gEventScheduler.EmptyExternalList();
        // Emptying the list sends through a connected session and drops the copies otherwise.
        // "PostGlobalEvent" makes one copy without a connection, so nothing is sent;
        // "ProcessToHostEvent client" is connected and sends its one copy.
        EXPECT_EQ(static_cast<int>(session.sent.size()), c.connected ? c.copies : 0);
        EXPECT_EQ(Copies(), 0);
    }
}

TEST_F(PostingTest, DeferredGlobalEventsKeepTheirOrderAmongThePostedOnesAndDeferralsNest)
{
    CFakeSession session(true, true);
    auto make = [](CQZEvtType type) { return new CQZGenericEvent(type, CQZID(3, 5)); };
    {
        const CDeferGlobalEvents outer;
        ProcessGlobalEvent(make(CQZEVT_ADD_TO_MODIFIER));
        PostGlobalEvent(make(CQZEVT_DEFECT_DIVISION));
        {
            const CDeferGlobalEvents inner;
            ProcessGlobalEvent(make(CQZEVT_CREATE_ARMY));
        }
        // The inner deferral has ended but the outer one has not, so this event must still be
        // queued. Ending the inner one may not switch deferral off altogether.
        ProcessGlobalEvent(make(CQZEVT_ADD_TO_MODIFIER));
    }
    EXPECT_EQ(Dispatched(), 0);
    // Once the deferral ends, "now" is now again.
    ProcessGlobalEvent(make(CQZEVT_DISBAND_UNIT));
    EXPECT_EQ(Dispatched(), 1);
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    // The disbanding was posted last but ran at once, so it leads. The four queued events follow
    // in posting order, whether they came through ProcessGlobalEvent or PostGlobalEvent.
    const std::vector<int> order = {CQZEVT_DISBAND_UNIT, CQZEVT_ADD_TO_MODIFIER,
                                    CQZEVT_DEFECT_DIVISION, CQZEVT_CREATE_ARMY,
                                    CQZEVT_ADD_TO_MODIFIER};
    std::vector<int> seen;
    for (const Seen& event : Log())
        seen.push_back(event.type);
    EXPECT_EQ(seen, order);
    // Every machine gets them in the order this one applies them.
    std::vector<int> sent;
    for (const CFakeSession::Sent& copy : session.sent)
        sent.push_back(copy.type);
    EXPECT_EQ(sent, order);
}

TEST_F(PostingTest, ProcessFunctionsPassTheAnswerOn)
{
    EXPECT_EQ(ProcessLocalEvent(Make()), 3);
    EXPECT_EQ(ProcessGlobalEvent(Make()), 3);
    EXPECT_EQ(ProcessToHostEvent(Make()), 3);
    {
        CFakeSession client(true, false);
        // On a client the event goes out as a copy and no country here sees it, so there is no
        // answer to pass on and the result is 0.
        EXPECT_EQ(ProcessToHostEvent(Make()), 0);
    }
    // The global call and the client call each left a copy waiting in the global scheduler.
    gEventScheduler.Erase();
}

TEST_F(PostingTest, OnTheHostARequestKeepsItsNetworkFlag)
{
    CFakeSession host(true, true);
    CCountedEvent* event = Make();
    // A request handled on the host normally makes no copy. The flag set here by the caller must
    // survive ProcessToHostEvent, so the event is dispatched and copied as well.
    event->_bSendToNetwork = true;
    ProcessToHostEvent(event);
    EXPECT_EQ(Dispatched(), 1);
    EXPECT_EQ(Copies(), 1);
    gEventScheduler.Erase();
}

TEST_F(PostingTest, AScheduledDateThatIsNotPositiveMeansNow)
{
    ScheduleGlobalEvent(Make(), CDate(0, 0, 0));
    // The event with the zero date goes into the plain queue, not the heap of dated events, so the
    // heap stays empty while the queue does not.
    EXPECT_TRUE(gEventScheduler.PeekHeap() == nullptr);
    EXPECT_FALSE(gEventScheduler.IsQueueEmpty());
    // A date long past is not refused either: served as soon as the heap is.
    ScheduleLocalEvent(Make(), CDate(0, 0, 1700));
    EXPECT_NE(gEventScheduler.PeekHeap(), nullptr);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Dispatched(), 2);
    EXPECT_EQ(CCountedEvent::Alive(), 0);
    gEventScheduler.Erase();
}

TEST_F(PostingTest, AnEventForNobodyMakesNoCopyAndIsStillDeleted)
{
    PostExternalEvent(new CCountedEvent(CQZEVT_ADD_TO_MODIFIER, NOID));
    ProcessGlobalEvent(new CCountedEvent(CQZEVT_ADD_TO_MODIFIER, NOID));
    // With NOID as the target there is neither a receiver here nor a machine to send to, but the
    // posting functions still own the event and must delete it.
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(Dispatched(), 0);
    EXPECT_EQ(CCountedEvent::Alive(), 0);
}

TEST_F(PostingTest, SendEventStampsTheCopyWithTodaysDate)
{
    CFakeSession session(true, true);
    CCountedEvent* event = Make();
    event->SetDueDate(CDate(3, 3, 1840));
    ProcessGlobalEvent(event);
    // The date moves on after the copy was made and before it is sent. The copy must carry
    // 9/9/1851, not the 3/3/1840 set on the event nor the 1/1/1850 on which it was processed.
    gpTimer->_Date = CDate(9, 9, 1851);
    gEventScheduler.EmptyExternalList();
    ASSERT_EQ(session.sent.size(), 1u);
    EXPECT_EQ(session.sent[0].date, CDate(9, 9, 1851));
    EXPECT_EQ(session.sent[0].length, 22);
}

// A client's decision for a country is run where the host puts it among its days, so the client
// only sends it; the host, and every machine outside a game, run what they post at once.
TEST_F(PostingTest, AClientInAGameLeavesItsDecisionsForACountryToTheHost)
{
    struct Case {
        const char* name;
        bool inGame, host;
        CQZEvtType type;
        int dispatched; // here, now or once the scheduler has served it
    };
    const CDate later(5, 1, 1850);
    const Case cases[] = {
        {"a client's decision", true, false, CQZEVT_ESTABLISHMENT, 0},
        {"the host's decision", true, true, CQZEVT_ESTABLISHMENT, 1},
        {"a client's decision in the lobby", false, false, CQZEVT_ESTABLISHMENT, 1},
        {"a client's other event for a country", true, false, CQZEVT_ADD_TO_MODIFIER, 1},
    };
    // Immediate, queued and scheduled posting must agree, so every case runs through all three.
    const std::function<void(CQZEvent*)> posts[] = {
        [](CQZEvent* e) { ProcessGlobalEvent(e); },
        [](CQZEvent* e) { PostGlobalEvent(e); },
        [later](CQZEvent* e) { ScheduleGlobalEvent(e, later); },
    };
    for (const Case& c : cases) {
        for (size_t post = 0; post < std::size(posts); ++post) {
            SCOPED_TRACE(std::string(c.name) + ", posting " + std::to_string(post));
            // The session is connected in every case, the lobby one included; what separates the
            // lobby from a game is the in-game flag set next.
            CFakeSession session(true, c.host);
            CQZGame::_inGame = c.inGame;
            gpTimer->_Date = CDate(1, 1, 1850);
            Log().clear();
            posts[post](new CCountedEvent(c.type, CQZID(kCountryKind, 5)));
            gpTimer->_Date = later;
            gEventScheduler.ProcessAll();
            EXPECT_EQ(CCountedEvent::Alive(), 0);
            EXPECT_EQ(Dispatched(), c.dispatched);
            gEventScheduler.EmptyExternalList();
            // One copy goes out in every case, even where nothing is dispatched here: that copy is
            // how the host learns of a client's decision.
            EXPECT_EQ(session.sent.size(), 1u);
            // The flag is static and would leak into later tests. The checks in this loop are
            // EXPECTs, which carry on after a failure, so this line is still reached; an ASSERT
            // would return before it.
            CQZGame::_inGame = false;
        }
    }
}

// Only a country's decisions wait for the host: what a player asks of a unit, of the session or
// of the game client (a march, a pause, a ping) keeps its way.
TEST_F(PostingTest, OnlyACountrysDecisionsTakeTheWayThroughTheHost)
{
    struct Case {
        CQZID target;
        CQZEvtType type;
        bool decision;
    };
    // Target and type must both fit: CQZEVT_ESTABLISHMENT counts for a country but not for a unit,
    // for ALLID or for the game event target, and CQZEVT_ADD_TO_MODIFIER does not count even for a
    // country.
    const Case cases[] = {
        {CQZID(kCountryKind, 5), CQZEVT_ESTABLISHMENT, true},
        {CQZID(kCountryKind, 5), CQZEVT_ADD_PRESTIGE, true},
        {CQZID(kCountryKind, 5), CQZEVT_ADD_TO_MODIFIER, false},
        {CQZID(kFirstDynamicKind, 9), CQZEVT_UNIT_TASK, false},
        {CQZID(kFirstDynamicKind, 9), CQZEVT_ESTABLISHMENT, false},
        {ALLID, CQZEVT_ESTABLISHMENT, false},
        {CQZID(kGameEventKind, 9001), CQZEVT_ESTABLISHMENT, false},
    };
    for (const Case& c : cases) {
        const CQZGenericEvent event(c.type, c.target);
        CQZGame::_inGame = true;
        EXPECT_EQ(IsCountryDecision(event), c.decision) << c.target.type << " " << c.type;
        CQZGame::_inGame = false;
        EXPECT_FALSE(IsCountryDecision(event)) << "outside a game " << c.type;
    }
}

TEST_F(PostingTest, NullEventsAreIgnored)
{
    EXPECT_EQ(ProcessLocalEvent(nullptr), 0);
    PostLocalEvent(nullptr);
    PostGlobalEvent(nullptr);
    PostExternalEvent(nullptr);
    PostToHostEvent(nullptr);
    ScheduleLocalEvent(nullptr, CDate(1, 1, 1850));
    // A null must not leave an entry behind either, since the scheduler would meet it at the next
    // ProcessAll.
    EXPECT_TRUE(gEventScheduler.IsEmpty());
}

} // namespace
