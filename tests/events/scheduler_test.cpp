#include "support/event_world.h"

#include "events/input_event.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "events/timer_event.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace event_world;

namespace {

using SchedulerTest = EventTest;

std::vector<std::string>& Served()
{
    static std::vector<std::string> served;
    return served;
}

// Records its name when processed, instead of being dispatched.
class CTraceEvent : public CQZGenericEvent {
public:
    explicit CTraceEvent(std::string name, int postsMore = 0)
        : CQZGenericEvent(CQZEVT_GAME_END, ALLID), name_(std::move(name)), postsMore_(postsMore)
    {
    }
    CQZReturnType Process() override
    {
        Served().push_back(name_);
        if (postsMore_ > 0)
            PostLocalEvent(new CTraceEvent(name_ + "+", postsMore_ - 1));
        return 0;
    }

private:
    std::string name_;
    int postsMore_;
};

void At(const std::string& name, const CDate& date)
{
    ScheduleLocalEvent(new CTraceEvent(name), date);
}

void Now(const std::string& name)
{
    PostLocalEvent(new CTraceEvent(name));
}

std::vector<std::string> TakeServed()
{
    std::vector<std::string> served;
    served.swap(Served());
    return served;
}

class SchedulerOrderTest : public SchedulerTest {
protected:
    void SetUp() override
    {
        SchedulerTest::SetUp();
        Served().clear();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = today;
    }

    const CDate today{10, 5, 1840};
};

TEST_F(SchedulerOrderTest, ImmediateFirstThenDueEventsEarliestFirstAndFutureOnesWait)
{
    At("tomorrow", CDate(11, 5, 1840));
    At("three days ago", CDate(7, 5, 1840));
    Now("first immediate");
    At("today", today);
    At("last year", CDate(10, 5, 1839));
    Now("second immediate");
    // A dated event posted for now still takes the immediate queue.
    PostLocalEvent([] {
        auto* event = new CTraceEvent("dated but immediate");
        event->SetDueDate(CDate(0, 0, 1900));
        return event;
    }());

    gEventScheduler.ProcessAll();
    EXPECT_EQ(TakeServed(), (std::vector<std::string>{"first immediate", "second immediate",
                                                      "dated but immediate", "last year",
                                                      "three days ago", "today"}));

    // Not due yet: Pop gives none although Peek sees it.
    ASSERT_NE(gEventScheduler.Peek(), nullptr);
    EXPECT_EQ(gEventScheduler.Pop(), nullptr);
    EXPECT_FALSE(gEventScheduler.ProcessNext());

    gpTimer->_Date.AddDays(1);
    EXPECT_TRUE(gEventScheduler.ProcessNext());
    EXPECT_EQ(TakeServed(), std::vector<std::string>{"tomorrow"});
    EXPECT_TRUE(gEventScheduler.IsEmpty());
}

// A day as the host runs it: its own processing posts a local event (every machine posts that
// one itself) and one for every machine.
class CDayEvent : public CQZGenericEvent {
public:
    explicit CDayEvent(bool host) : CQZGenericEvent(CQZEVT_GAME_END, ALLID), host_(host) {}
    CQZReturnType Process() override
    {
        Served().push_back("day");
        PostLocalEvent(new CTraceEvent("wasted army deleted"));
        if (host_)
            PostGlobalEvent(new CTraceEvent("host's decision"));
        return 0;
    }

private:
    bool host_;
};

TEST_F(SchedulerOrderTest, LocalFirstThenDueEventsThenTheSharedQueue)
{
    PostReceivedEvent(new CTraceEvent("received", 1));
    At("due", today);
    At("tomorrow", CDate(11, 5, 1840));
    PostGlobalEvent(new CTraceEvent("global post"));
    Now("local");
    ScheduleGlobalEvent(new CTraceEvent("global now"), CDate(0, 0, 0));
    PostToHostEvent(new CTraceEvent("request"));
    Now("second local");

    EXPECT_EQ(gEventScheduler.Peek()->GetType(), CQZEVT_GAME_END);
    gEventScheduler.ProcessAll();
    // What a shared event posts here is done before the next shared one.
    EXPECT_EQ(TakeServed(),
              (std::vector<std::string>{"local", "second local", "due", "received", "received+",
                                        "global post", "global now", "request"}));
    EXPECT_EQ(gEventScheduler.GetSize(), 1);
}

TEST_F(SchedulerOrderTest, AClientServesTheHostsBatchInTheHostsOrder)
{
    // The host: the day, then what it set off, in the order the copies leave.
    PostGlobalEvent(new CDayEvent(true));
    EXPECT_TRUE(gEventScheduler.ProcessNext());
    PostGlobalEvent(new CTraceEvent("next day"));
    gEventScheduler.ProcessAll();
    const std::vector<std::string> host = TakeServed();
    EXPECT_EQ(host, (std::vector<std::string>{"day", "wasted army deleted", "host's decision",
                                              "next day"}));

    // A client gets the day and the host's decision in one batch, and posts its local event
    // itself while it runs the day.
    PostReceivedEvent(new CDayEvent(false));
    PostReceivedEvent(new CTraceEvent("host's decision"));
    PostReceivedEvent(new CTraceEvent("next day"));
    gEventScheduler.ProcessAll();
    EXPECT_EQ(TakeServed(), host);
}

TEST_F(SchedulerOrderTest, EventsOfOneDateLeaveInTheHeapsOrderNotInScheduleOrder)
{
    // What every machine does next depends on this order, so it is pinned here.
    const CDate early(1, 5, 1840);
    const CDate late(2, 5, 1840);
    At("A", late);
    At("B", early);
    At("C", early);
    At("D", late);
    At("E", early);
    At("F", early);
    At("G", late);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(TakeServed(), (std::vector<std::string>{"B", "E", "F", "C", "D", "A", "G"}));

    for (const char* name : {"1", "2", "3", "4"})
        At(name, today);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(TakeServed(), (std::vector<std::string>{"1", "4", "3", "2"}));
}

// The key the heap keeps of a queued event answers as the due dates' own comparisons do,
// signed fields and their extremes included; a date's key as the date's comparison does.
TEST_F(SchedulerTest, TheHeapsKeyOfAnEventOrdersAsItsDueDate)
{
    const CDate dates[] = {
        {1, 5, 1840},     {2, 5, 1840},       {1, 6, 1840},        {30, 12, 1839}, {1, 1, 1841},
        {127, 127, 1840}, {-128, -128, 1840}, {0, 0, 0},           {-1, 1, 0},     {1, -1, 0},
        {5, 5, -1},       {-128, 127, 32767}, {127, -128, -32768}, {1, 5, 1840}};
    std::vector<std::unique_ptr<CTraceEvent>> events;
    for (const CDate& date : dates) {
        events.push_back(std::make_unique<CTraceEvent>("e"));
        events.back()->SetDueDate(date);
    }
    for (size_t a = 0; a < events.size(); ++a) {
        for (size_t b = 0; b < events.size(); ++b) {
            SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
            const int32_t ka = CHeapKey<CQZEvent>::Of(*events[a]);
            const int32_t kb = CHeapKey<CQZEvent>::Of(*events[b]);
            EXPECT_EQ(ka < kb, *events[a] < *events[b]);
            EXPECT_EQ(ka <= kb, *events[a] <= *events[b]);
            // And a date's, as the scheduler asks whether the top event is due.
            EXPECT_EQ(CHeapKey<CQZEvent>::Of(dates[a]) >= kb, dates[a] >= events[b]->GetDueDate());
        }
    }
}

TEST_F(SchedulerOrderTest, ProcessNextServesOneEventAtATime)
{
    At("dated", CDate(1, 0, 1840));
    Now("immediate");
    EXPECT_TRUE(gEventScheduler.ProcessNext());
    EXPECT_EQ(TakeServed(), std::vector<std::string>{"immediate"});
    EXPECT_TRUE(gEventScheduler.ProcessNext());
    EXPECT_EQ(TakeServed(), std::vector<std::string>{"dated"});
    EXPECT_FALSE(gEventScheduler.ProcessNext());
}

TEST_F(SchedulerOrderTest, ProcessAllAlsoServesWhatProcessingPosts)
{
    PostLocalEvent(new CTraceEvent("x", 3));
    gEventScheduler.ProcessAll();
    EXPECT_EQ(TakeServed(), (std::vector<std::string>{"x", "x+", "x++", "x+++"}));
}

// The queues keep their room and wrap around it: pushed while part served, across the room's
// growth, each still leaves in the order it came, the local one before the shared one.
TEST_F(SchedulerOrderTest, QueuesKeepTheirOrderWhileServedAcrossTheirGrowth)
{
    std::vector<std::string> expected;
    int local = 0;
    int shared = 0;
    for (const int batch : {50, 40, 90, 3, 300}) {
        for (int i = 0; i < batch; ++i) {
            Now("local " + std::to_string(local++));
            PostGlobalEvent(new CTraceEvent("shared " + std::to_string(shared++)));
        }
        // The batch's local events first, then as many shared ones as half a batch.
        for (int i = 0; i < batch + batch / 2; ++i)
            ASSERT_TRUE(gEventScheduler.ProcessNext());
        const std::vector<std::string> served = TakeServed();
        for (int i = 0; i < batch; ++i)
            EXPECT_EQ(served[static_cast<size_t>(i)].rfind("local ", 0), 0u);
        expected.insert(expected.end(), served.begin(), served.end());
    }
    gEventScheduler.ProcessAll();
    for (const std::string& name : TakeServed())
        expected.push_back(name);
    ASSERT_EQ(static_cast<int>(expected.size()), local + shared);
    // Within each queue, first in, first out.
    int nextLocal = 0;
    int nextShared = 0;
    for (const std::string& name : expected) {
        if (name.rfind("local ", 0) == 0)
            EXPECT_EQ(name, "local " + std::to_string(nextLocal++));
        else
            EXPECT_EQ(name, "shared " + std::to_string(nextShared++));
    }
    EXPECT_TRUE(gEventScheduler.IsEmpty());
}

TEST_F(SchedulerOrderTest, WithoutAClockNoDatedEventIsDue)
{
    delete gpTimer;
    gpTimer = nullptr;
    At("dated", CDate(1, 0, 1835));
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(TakeServed().empty());
    EXPECT_EQ(gEventScheduler.GetSize(), 1);
}

TEST_F(SchedulerTest, PushPutsUndatedEventsOnTheImmediateQueue)
{
    struct Case {
        CDate date;
        bool immediate;
        bool toHeap;
    };
    const Case cases[] = {
        {CDate(0, 0, 0), false, false},  // undated
        {CDate(-1, 0, 0), false, false}, // a negative day count is not a date
        {CDate(1, 0, 0), false, true},    {CDate(5, 5, 1840), false, true},
        {CDate(5, 5, 1840), true, false},
    };
    for (const Case& c : cases) {
        auto* event = new CQZGenericEvent(CQZEVT_GAME_END, ALLID);
        event->SetDueDate(c.date);
        gEventScheduler.Push(event, c.immediate);
        EXPECT_EQ(gEventScheduler.IsQueueEmpty(), c.toHeap);
        EXPECT_EQ(gEventScheduler.PeekHeap() == event, c.toHeap);
        EXPECT_EQ(gEventScheduler.GetSize(), 1);
        gEventScheduler.Erase();
    }
}

TEST_F(SchedulerTest, SizeCountsHeapAndQueueButNotInputOrOutgoing)
{
    PostLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID));
    ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), CDate(0, 0, 1900));
    PostInputEvent(new CQZInputEvent(CQZEVT_MOUSELBUP, 0, 0, CPoint(1, 2)));
    CQZGenericEvent global(CQZEVT_GAME_END, CQZID(3, 1));
    global._bSendToNetwork = true;
    global._bProcessLocally = false;
    global.Process();

    EXPECT_EQ(gEventScheduler.GetSize(), 2);
    EXPECT_FALSE(gEventScheduler.IsEmpty());
    EXPECT_EQ(gEventScheduler.GetInputCount(), 1);
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 1);

    // Erase drops queued, scheduled and outgoing events but leaves the input.
    gEventScheduler.Erase();
    EXPECT_TRUE(gEventScheduler.IsEmpty());
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    EXPECT_EQ(gEventScheduler.GetInputCount(), 1);
}

TEST_F(SchedulerTest, ThroughTheHeapTheImmediateEventsAreSeenToo)
{
    const CDynamicHeap<CQZEvent>& heap = gEventScheduler;
    EXPECT_TRUE(heap.IsEmpty());
    EXPECT_EQ(heap.Peek(), nullptr);

    auto* now = new CQZGenericEvent(CQZEVT_GAME_END, ALLID);
    PostLocalEvent(now);
    EXPECT_FALSE(heap.IsEmpty());
    EXPECT_EQ(heap.GetSize(), 1u);
    EXPECT_EQ(heap.Peek(), now);

    // The immediate queue still comes first when the heap holds an event too.
    ScheduleLocalEvent(new CQZGenericEvent(CQZEVT_GAME_END, ALLID), CDate(1, 0, 1840));
    EXPECT_EQ(heap.GetSize(), 2u);
    EXPECT_EQ(heap.Peek(), now);
}

TEST_F(SchedulerTest, ForEachVisitsTheQueueThenTheHeapInPreOrder)
{
    static std::vector<int> visited;
    visited.clear();
    PostGlobalEvent(new CQZGenericEvent(CQZEVT_CREATE_ARMY, ALLID));
    PostLocalEvent(new CQZGenericEvent(CQZEVT_ADD_DIVISION, ALLID));
    PostLocalEvent(new CQZGenericEvent(CQZEVT_KILL_DIVISION, ALLID));
    // Day numbers 5, 3, 4, 1 give the tree 1 (3 (5), 4): pre-order 1, 3, 5, 4.
    for (int day : {5, 3, 4, 1})
        ScheduleLocalEvent(new CQZGenericEvent(CQZEvtType(day), ALLID), CDate(day, 0, 0));
    gEventScheduler.ForEach([](CQZEvent* event) { visited.push_back(event->GetType()); });
    EXPECT_EQ(visited, (std::vector<int>{101, 102, CQZEVT_CREATE_ARMY, 1, 3, 5, 4}));

    // The country code cancels events this way; a cancelled event is dropped when served.
    gEventScheduler.ForEach([](CQZEvent* event) { event->SetTarget(NOID); });
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(0, 0, 1);
    gEventScheduler.ProcessAll();
    EXPECT_TRUE(gEventScheduler.IsEmpty());
}

TEST_F(SchedulerTest, TheOutgoingListIsSentOnlyWhileConnectedAndAlwaysEmptied)
{
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(4, 2, 1850);
    gEventScheduler.EmptyExternalList(); // nothing to do

    auto queueCopies = [] {
        for (int type : {201, 202}) {
            auto* event = new CQZGenericEvent(CQZEvtType(type), CQZID(3, 7));
            event->SetDueDate(CDate(1, 1, 1840));
            PostExternalEvent(event);
        }
    };

    {
        CFakeSession session(false, true);
        queueCopies();
        EXPECT_EQ(gEventScheduler.GetExternalCount(), 2);
        gEventScheduler.EmptyExternalList();
        EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
        EXPECT_TRUE(session.sent.empty());
    }
    {
        CFakeSession session(true, false);
        queueCopies();
        gEventScheduler.EmptyExternalList();
        EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
        ASSERT_EQ(session.sent.size(), 2u);
        EXPECT_EQ(session.sent[0].type, 201);
        EXPECT_EQ(session.sent[1].type, 202);
        // The other machines get the sender's date at the moment of sending.
        EXPECT_EQ(session.sent[0].date, CDate(4, 2, 1850));
        EXPECT_EQ(session.sent[1].target, CQZID(3, 7));
    }
}

TEST_F(SchedulerTest, InputIsServedInOrderAndTheListEmptied)
{
    static std::vector<int> handled;
    handled.clear();
    // The interface takes the input.
    gEventHolders.input = [](CQZEvent* event) {
        handled.push_back(event->GetType());
        return kHandled;
    };
    for (int type : {17, 13, 14})
        PostInputEvent(new CQZInputEvent(CQZEvtType(type), 0, 0, CPoint(0, 0)));
    gEventScheduler.ProcessInput();
    EXPECT_EQ(handled, (std::vector<int>{17, 13, 14}));
    EXPECT_EQ(gEventScheduler.GetInputCount(), 0);

    PostInputEvent(new CQZInputEvent(CQZEVT_KEYUP, 0, 0, CPoint(0, 0)));
    gEventScheduler.EmptyInputList();
    EXPECT_EQ(gEventScheduler.GetInputCount(), 0);
    EXPECT_EQ(handled.size(), 3u);
}

// Keeps each sent copy byte for byte; while sending the first one it may post another global
// event and empty the list again, as a handler reached from the transport could.
class CByteSession : public CDirectPlay {
public:
    CByteSession()
    {
        _bConnected = true;
        _bHost = true;
        CNetwork::pDP = this;
    }
    ~CByteSession() override { CNetwork::pDP = nullptr; }

    void SendEvent(CQZNetEvent* copy) override
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(copy->GetNetData());
        sent.emplace_back(bytes, bytes + sizeof(CQZNetEventData) + copy->GetDataSize());
        if (postWhileSending) {
            postWhileSending = false;
            ProcessGlobalEvent(new CQZIntEvent(CQZEVT_TIMER_DATE, CQZID(3, 9), 41));
            gEventScheduler.EmptyExternalList();
        }
    }

    bool postWhileSending = false;
    std::vector<std::vector<uint8_t>> sent;
};

// The bytes a copy made now of the event goes out with.
std::vector<uint8_t> FreshCopy(CQZEvent& event, const CDate& today)
{
    CQZNetEvent copy(&event);
    copy.SetDueDate(today);
    const auto* bytes = reinterpret_cast<const uint8_t*>(copy.GetNetData());
    return std::vector<uint8_t>(bytes, bytes + sizeof(CQZNetEventData) + copy.GetDataSize());
}

TEST_F(SchedulerTest, CopiesMadeAfterTheListWasEmptiedGoOutAsNewOnesWouldInOrderOnce)
{
    gpTimer = new CQZTimer(15);
    gpTimer->_Date = CDate(4, 2, 1850);
    const CDate today = gpTimer->_Date;
    CByteSession session;

    // A longer record first, so that the kept blocks have held more than what comes next.
    std::vector<std::unique_ptr<CQZEvent>> first;
    first.push_back(std::make_unique<CQZTimerEvent>(CQZEVT_TIMER_DAY, CQZID(3, 1), today));
    first.push_back(std::make_unique<CQZIntEvent>(CQZEVT_TIMER_DATE, CQZID(3, 2), -1));
    std::vector<std::vector<uint8_t>> expected;
    for (auto& event : first) {
        event->_bSendToNetwork = true;
        event->_bProcessLocally = false;
        event->Process();
        expected.push_back(FreshCopy(*event, today));
    }
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(session.sent, expected);

    // Shorter records into the kept copies; the first one sent posts another, which goes
    // after the two, and the inner emptying sends nothing twice.
    session.sent.clear();
    expected.clear();
    std::vector<std::unique_ptr<CQZEvent>> second;
    second.push_back(std::make_unique<CQZGenericEvent>(CQZEVT_GAME_END, CQZID(3, 4)));
    second.push_back(std::make_unique<CQZGenericEvent>(CQZEVT_KILL_DIVISION, CQZID(3, 5)));
    for (auto& event : second) {
        event->_bSendToNetwork = true;
        event->_bProcessLocally = false;
        event->Process();
        expected.push_back(FreshCopy(*event, today));
    }
    CQZIntEvent posted(CQZEVT_TIMER_DATE, CQZID(3, 9), 41);
    expected.push_back(FreshCopy(posted, today));
    session.postWhileSending = true;
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(session.sent, expected);
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);

    // Without a session the copies are still counted, then dropped.
    session._bConnected = false;
    session.sent.clear();
    second[0]->Process();
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 1);
    gEventScheduler.EmptyExternalList();
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
    EXPECT_TRUE(session.sent.empty());
}

} // namespace
