/*
 * Feeds hand-made events to a player's pause handler and to the server's event router, then checks
 * the answer, the state left behind and what was passed on. Pause tests look at the clock, the
 * button text and the scheduler's queues. Router tests put recorders in place of the country and
 * five servers, and these write to one shared log whose order is compared as well as its contents.
 * No scheduler loop runs here, so an event that a handler queues takes effect only when the test
 * offers it by hand. The log, the scheduler and the game pointers are global, so the fixtures
 * reset them around each test.
 */
#include "engine/game.h"
#include "engine/seam_recorder.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "events/event_classes_general.h"
#include "events/event_classes_military.h"
#include "events/generic_event.h"
#include "events/scheduler.h"
#include "events/timer_event.h"
#include "game_test_util.h"
#include "history/game_event_server.h"
#include "military/division.h"
#include "military/servers.h"
#include "military/unit.h"
#include "net/network.h"
#include "support/local_player.h"
#include "support/text_keys.h"
#include "ui/button_db.h"
#include "world/construction.h"
#include "world/investment_server.h"

#include <memory>
#include <string>
#include <vector>

using namespace game_test;

namespace {

// One log serves every recorder, so a single comparison proves the order of calls across servers.
// It outlives a test, and a test that looks at several updates must clear it between them.
std::vector<std::string>& Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

// An entry is the receiver and the event's type number: the country receiving type 61 logs
// "country 61". The answer is handed straight back, so a recorder can stand in for a server that
// took the event (3) or a receiver that did not (0).
CQZReturnType Note(const std::string& who, CQZEvent* event, CQZReturnType answer = 0)
{
    Seen().push_back(who + " " + std::to_string(event->GetType()));
    return answer;
}

// A session with a player table: row n plays country countries[n].
class CSession : public CDirectPlay {
public:
    // The constructor publishes the object through CNetwork::pDP, so the session exists for the
    // engine from here until the end of the enclosing scope. With local 2 and countries {0, 0, 69,
    // 72}, this machine is player 2 with country 69 and player 3 has country 72.
    CSession(int local, std::vector<int32_t> countries, bool host = true)
    {
        _bConnected = true;
        _bHost = host;
        _nLocalPlayer = local;
        _nPlayers = static_cast<int>(countries.size());
        for (size_t row = 0; row < countries.size(); ++row) {
            _Players[static_cast<int>(row)].country = countries[row];
            _Players[static_cast<int>(row)].name = "player";
        }
        CNetwork::pDP = this;
    }
    ~CSession() override { CNetwork::pDP = nullptr; }
};

// Takes every event that reaches the country.
class CCountryRecorder : public CQZCountry {
public:
    explicit CCountryRecorder(int number) : CQZCountry(number) { _pCountry[number] = this; }
    CQZReturnType Update(CQZEvent* event) override { return Note("country", event); }
};

class CCombatRecorder : public CQZCombatServer {
public:
    // The server recorders answer 3, unlike the country's 0, so a test can tell whether the router
    // returned a server's answer or its own.
    CQZReturnType Update(CQZEvent* event) override { return Note("combat", event, 3); }
};
class CUnitRecorder : public CQZUnitServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Note("unit", event, 3); }
    // Logged without a number because no event is involved; it shows where naming falls among a
    // merge's events.
    void GenerateName(CQZUnit*) override { Seen().push_back("name"); }
};
class CLeaderRecorder : public CQZLeaderServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Note("leader", event, 3); }
};
class CInvestmentRecorder : public CQZInvestmentServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Note("investment", event, 3); }
};
class CDiplomacyRecorder : public CQZDiplomacyServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Note("diplomacy", event, 3); }
};

// A game on a clock that is not installed, with a local player.
class EngineTest : public WorldTest {
protected:
    // The queue is emptied first, since the scheduler is global, and the clock and game exist
    // before the player is made. Clearing the log comes last so that nothing recorded during setup
    // shows up in a test.
    void SetUp() override
    {
        WorldTest::SetUp();
        gEventScheduler.Erase();
        gpTimer = new CQZTimer(15);
        gpTimer->_Date = CDate(0, 0, 1840);
        gpGame = new CQZGame;
        CQZGame::_inGame = true;
        player = MakeLocalPlayer();
        AddTextsNamedByTheirKeys({"PAUSE", "NOPAUSE", "PAUSEREMOVAL", "PAUSETIMEOUT"});
        Seen().clear();
    }
    // Takes things down in the reverse order: the player goes while the game and the clock still
    // exist, then the game, then the clock.
    void TearDown() override
    {
        gEventScheduler.Erase();
        gEventScheduler.EmptyExternalList();
        player.reset();
        CQZGame::_inGame = false;
        delete gpGame;
        gpGame = nullptr;
        delete gpTimer;
        gpTimer = nullptr;
        WorldTest::TearDown();
    }

    CQZPauseHandler& Pause() { return *player->_pPauseHandler; }

    // Calls the handler directly, past router and scheduler. The rvalue reference lets a test pass
    // a temporary, which lives only until the call returns; std::move on a named event moves
    // nothing here.
    CQZReturnType Offer(CQZEvent&& event) { return player->_pPauseHandler->Update(&event); }
    const char* PauseButtonText() const
    {
        return player->_pButtonDB->GetButton(kPauseButton)->_szUpper;
    }

    std::unique_ptr<CQZPlayer> player;

    static CQZPauseEvent PauseFrom(int player) { return CQZPauseEvent(CQZEVT_PAUSE, player); }

    // The types of the events waiting in the immediate queue, taken off it.
    static std::vector<int> Queued()
    {
        // Popped events belong to the caller, hence the delete. Draining also means that a second
        // call reports only what was queued since the first.
        std::vector<int> types;
        while (!gEventScheduler.IsQueueEmpty()) {
            CQZEvent* event = gEventScheduler.Pop();
            types.push_back(event->GetType());
            delete event;
        }
        return types;
    }
};

using PauseTest = EngineTest;

// The second request does not lift the pause itself but queues CQZEVT_UNPAUSE, and the clock
// restarts when that event is offered. Player 4 asks although player 0 paused: with no session,
// who asks does not matter.
TEST_F(PauseTest, ASinglePlayerPauseStopsTheClockAndTheNextRequestLiftsIt)
{
    gpTimer->_bRunning = true;
    EXPECT_EQ(Offer(PauseFrom(0)), 3);
    EXPECT_TRUE(Pause().IsPause());
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_STREQ(Pause()._szText, "PAUSE");
    EXPECT_TRUE(Queued().empty());

    EXPECT_EQ(Offer(PauseFrom(4)), 3);
    EXPECT_EQ(Queued(), std::vector<int>{CQZEVT_UNPAUSE});
    EXPECT_EQ(Offer(CQZGenericEvent(CQZEVT_UNPAUSE, ALLID)), 3);
    EXPECT_FALSE(Pause().IsPause());
    EXPECT_TRUE(gpTimer->_bRunning);
}

TEST_F(PauseTest, InASessionOnlyThePauserMayLiftThePauseForThirtySeconds)
{
    CSession session(2, {0, 0, 69, 72});
    gCountryControl[69] = kControlLocal;
    // The player from SetUp was made before there was a session, so it is built again. The reset
    // destroys the old one first; assignment alone would build the new one while the old still
    // existed.
    player.reset();
    player = MakeLocalPlayer();
    gpTimer->_bRunning = true;

    EXPECT_EQ(Offer(PauseFrom(2)), 3);
    EXPECT_TRUE(Pause().IsPause());
    EXPECT_TRUE(gpTimer->_bRunning); // it stops with the next event
    EXPECT_STREQ(PauseButtonText(), "NOPAUSE");

    // This event completes the pause: it stops the clock, uses up the right and opens the window,
    // yet answers 0, so it is not consumed. The right's return is dated from the event's due date,
    // five years on: 1840 becomes 1845.
    CQZTimerEvent day(CQZEVT_TIMER_DAY, ALLID, CDate(3, 4, 1840));
    day.SetDueDate(CDate(3, 4, 1840));
    EXPECT_EQ(Offer(std::move(day)), 0);
    EXPECT_FALSE(gpTimer->_bRunning);
    EXPECT_FALSE(Pause()._bPauseRight);
    // The dated event waits in the heap, apart from the immediate queue that Queued() drains. An
    // assertion is needed because the next lines dereference the pointer.
    ASSERT_NE(gEventScheduler.PeekHeap(), nullptr);
    EXPECT_EQ(gEventScheduler.PeekHeap()->GetType(), CQZEVT_PAUSEADD);
    EXPECT_EQ(gEventScheduler.PeekHeap()->GetDueDate(), CDate(3, 4, 1845));
    EXPECT_NE(Pause()._pWindow, nullptr);

    // At 70 ticks a second this is 2030 ticks, one second short of the 2100 that make thirty.
    // Player 3's request is still answered 3, but nothing is queued and the pause holds.
    gpTimer->_nRealTicks += 70 * 29;
    EXPECT_EQ(Offer(PauseFrom(3)), 3);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(Pause().IsPause());

    // Now 31 seconds, or 2170 ticks, have passed. The handler notices the end of the countdown on
    // the tick event, which must therefore come before player 3 asks again.
    gpTimer->_nRealTicks += 70 * 2;
    Offer(CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
    EXPECT_TRUE(Pause()._bCountdownOver);
    EXPECT_EQ(Pause()._pWindow, nullptr);
    EXPECT_EQ(Offer(PauseFrom(3)), 3);
    EXPECT_EQ(Queued(), std::vector<int>{CQZEVT_UNPAUSE});
}

// Here player 2 pauses and the local machine is player 3, so the next event leaves the heap empty
// and the local right untouched.
TEST_F(PauseTest, OnlyThePausingMachineSchedulesTheReturnOfTheRight)
{
    CSession session(3, {0, 0, 69, 72});
    gCountryControl[72] = kControlLocal;
    Offer(PauseFrom(2));
    Offer(CQZGenericEvent(CQZEVT_TIMER_TICK_LOOP, ALLID));
    EXPECT_EQ(gEventScheduler.PeekHeap(), nullptr);
    EXPECT_TRUE(Pause()._bPauseRight);

    // The right comes back only with this machine's own event.
    EXPECT_EQ(Offer(CQZGenericEvent(CQZEVT_UNPAUSE, ALLID)), 3);
    // Takes the right away by hand, since the other player's pause did not cost it. The event for
    // player 2 is then passed over with 0, and the one for player 3 restores the right with 3.
    Pause()._bPauseRight = false;
    EXPECT_EQ(Offer(CQZPauseEvent(CQZEVT_PAUSEADD, 2)), 0);
    EXPECT_EQ(Offer(CQZPauseEvent(CQZEVT_PAUSEADD, 3)), 3);
    EXPECT_TRUE(Pause()._bPauseRight);
    EXPECT_STREQ(PauseButtonText(), "Pause Available");
}

class RouterTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        gpServer = new CQZServer;
        gGlobal._pCombatServer = new CCombatRecorder;
        gGlobal._pUnitServer = new CUnitRecorder;
        gGlobal._pLeaderServer = new CLeaderRecorder;
        gGlobal._pInvestmentServer = new CInvestmentRecorder;
        gGlobal._pDiplomacyServer = new CDiplomacyRecorder;
        england_ = std::make_unique<CCountryRecorder>(69);
        Seen().clear();
    }
    // Fixture members are destroyed only after TearDown, so units and country are released
    // explicitly here, while the game and clock that the base deletes still exist.
    void TearDown() override
    {
        delete gGlobal._pCombatServer;
        delete gGlobal._pUnitServer;
        delete gGlobal._pLeaderServer;
        delete gGlobal._pInvestmentServer;
        delete gGlobal._pDiplomacyServer;
        gGlobal._pCombatServer = nullptr;
        gGlobal._pUnitServer = nullptr;
        gGlobal._pLeaderServer = nullptr;
        gGlobal._pInvestmentServer = nullptr;
        gGlobal._pDiplomacyServer = nullptr;
        delete gpServer;
        gpServer = nullptr;
        units_.clear();
        england_.reset();
        EngineTest::TearDown();
    }

    // The vector holds pointers, so a returned reference stays valid when later calls make it
    // grow.
    CQZUnit& Unit(int owner)
    {
        units_.push_back(std::make_unique<CQZUnit>());
        units_.back()->Create();
        units_.back()->_nOwner = owner;
        return *units_.back();
    }

    std::unique_ptr<CCountryRecorder> england_;
    std::vector<std::unique_ptr<CQZUnit>> units_;
};

TEST_F(RouterTest, HandsEachServerNumberToItsServer)
{
    struct Case {
        unsigned long number;
        std::vector<std::string> seen;
        CQZReturnType answer;
    };
    const Case cases[] = {
        {2, {"combat 26"}, 3},
        {3, {"unit 26"}, 3},
        {5, {"leader 26"}, 3},
        {6, {"investment 26"}, 3},
        {9, {"diplomacy 26"}, 3},
        {4, {}, 0},
        {7, {}, 0},
        {8, {}, 0},
        {1, {}, 0},
    };
    // A server with a recorder returns its 3 through the router; the other numbers leave the log
    // empty and give 0.
    for (const Case& c : cases) {
        Seen().clear();
        CQZGenericEvent event(CQZEVT_TIMER_TICK_LOOP, CQZID(2, c.number));
        EXPECT_EQ(gpServer->Update(&event), c.answer) << c.number;
        EXPECT_EQ(Seen(), c.seen) << c.number;
    }

    // All servers, in order, the basic one first, whatever each answers.
    CQZUnit& unit = Unit(69);
    // The five recorders get the request itself, type 60, while the basic server acts on it and
    // sends the country type 61. The router answers 0 although five servers said 3.
    CQZUnitEvent all(CQZEVT_REQUEST_DISBAND_UNIT, ALLSERVER, unit.GetID(), false);
    Seen().clear();
    EXPECT_EQ(gpServer->Update(&all), 0);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"country 61", "combat 60", "unit 60", "leader 60",
                                                "investment 60", "diplomacy 60"}));

    // A client's router does nothing.
    CSession client(1, {69, 72}, false);
    Seen().clear();
    EXPECT_EQ(gpServer->Update(&all), 0);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(RouterTest, AMergeSendsEachDivisionOverAndItsThreeEvents)
{
    CQZUnit& first = Unit(69);
    CQZUnit& second = Unit(69);
    for (int i = 0; i < 3; ++i) {
        // Both sides of the link are set by hand: the division's unit and the unit's list. Three
        // divisions give three events of type 101 ahead of the merge's closing 82, 81 and 61.
        auto* division = new CLandDivision;
        division->_pUnit = &second;
        second._Divisions.Append(division);
    }
    CQZUnitMergeEvent merge(CQZEVT_REQUEST_MERGE, BASIC_SERVER, first.GetID(), second.GetID());
    EXPECT_EQ(gpServer->Update(&merge), 0);
    // Every machine moves the divisions, by the add-division events.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"country 101", "country 101", "country 101",
                                                "country 82", "country 81", "country 61", "name"}));
}

TEST_F(RouterTest, RefusesRequestsThatBreakTheirRules)
{
    // This machine is player 2; player 0 plays England from afar, player 1 France.
    CSession session(2, {69, 72, 0});
    CQZUnit& mine = Unit(69);
    CQZUnit& other = Unit(69);
    CQZUnit& french = Unit(72);
    CQZUnit& fighting = Unit(69);
    // Any non-null pointer marks the unit as being in battle for these checks.
    int battle = 0;
    fighting._pBattle = &battle;
    CQZUnit& dying = Unit(69);
    dying._bDeleting = true;
    CQZConstruction site;
    site.Create();
    site._nCountry = 69;

    auto disband = [](const CQZUnit& unit) {
        return std::make_unique<CQZUnitEvent>(CQZEVT_REQUEST_DISBAND_UNIT, BASIC_SERVER,
                                              unit.GetID(), false);
    };
    auto merge = [](const CQZUnit& a, const CQZUnit& b) {
        return std::make_unique<CQZUnitMergeEvent>(CQZEVT_REQUEST_MERGE, BASIC_SERVER, a.GetID(),
                                                   b.GetID());
    };
    auto cancel = [&] {
        return std::make_unique<CQZIdentityEvent>(CQZEVT_REQUEST_CANCEL_CONSTRUCTION, BASIC_SERVER,
                                                  site.GetID());
    };
    // Accepted and refused requests mostly both answer 0, so the log tells them apart: a refusal
    // leaves it empty. Only the merge with a dying unit answers 3.
    struct Case {
        const char* name;
        std::unique_ptr<CQZEvent> request;
        int origin; // the player who sent it
        CQZReturnType answer;
        std::vector<std::string> seen;
    };
    // The same units serve several cases because the recorder only logs the events and so never
    // disbands or merges anything. The accepted merge shows no 101, as its units have no
    // divisions.
    Case cases[] = {
        {"this machine's disband", disband(mine), 2, 0, {"country 61"}},
        {"the remote owner's disband", disband(mine), 0, 0, {"country 61"}},
        {"a stranger's disband", disband(mine), 1, 0, {}},
        {"disband in battle", disband(fighting), 2, 0, {}},
        {"merge with itself", merge(mine, mine), 2, 0, {}},
        {"merge of two owners", merge(mine, french), 2, 0, {}},
        {"the remote owner's merge",
         merge(mine, other),
         0,
         0,
         {"country 82", "country 81", "country 61", "name"}},
        {"a stranger's merge", merge(mine, other), 1, 0, {}},
        {"merge in battle", merge(mine, fighting), 2, 0, {}},
        {"merge of a dying unit", merge(mine, dying), 2, 3, {}},
        {"the remote owner's cancel", cancel(), 0, 0, {"country 241"}},
        {"a stranger's cancel", cancel(), 1, 0, {}},
    };
    for (Case& c : cases) {
        Seen().clear();
        // The origin decides whose request it is. Player 0 holds country 69 and may act on its
        // units, player 1 holds 72 and may not, and player 2 is this machine, accepted though its
        // row names country 0.
        c.request->_nOriginPlayer = c.origin;
        EXPECT_EQ(gpServer->Update(c.request.get()), c.answer) << c.name;
        EXPECT_EQ(Seen(), c.seen) << c.name;
    }
}

} // namespace
