/*
 * Sends single events through ProcessLocalEvent and checks who sees them, in what order, and which
 * answer comes back. Recorders take the place of the timer, game, server, session, countries and
 * interface hooks; each writes its name to a shared log and returns an answer. The fixture
 * installs them in the program's globals, and Process clears the log, dispatches one event and
 * returns the names. Most tests then change one condition, such as an answer, a flag or the
 * target, and compare the new route with the full round of eight holders.
 */
#include "support/event_world.h"

#include "engine/dynamic_object.h"
#include "engine/global.h"
#include "engine/identity.h"
#include "events/generic_event.h"
#include "events/posting.h"
#include "history/game_event_server.h"
#include "military/diplomacy.h"
#include "military/war.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace event_world;

namespace {

// Logging and answering happen together, so a name in the log proves that the holder was called,
// and the answer steers what the dispatcher does next.
CQZReturnType Answer(const char* who, CQZEvent* event, CQZReturnType answer)
{
    Note(who, event);
    return answer;
}

// What each stand-in answers; a test changes them.
struct Answers {
    // Zero lets the walk continue. An answer of 3 from the options, the session or the interface
    // ends it.
    CQZReturnType options = 0, player = 0, map = 0, ui = 0, frontEnd = 0, session = 0;
};
Answers gAnswers;

class CSessionRecorder : public CFakeSession {
public:
    CSessionRecorder() : CFakeSession(false, true) {}
    CQZReturnType Update(CQZEvent* event) override
    {
        return Answer("session", event, gAnswers.session);
    }
};

class CTimerRecorder : public CQZTimer {
public:
    CTimerRecorder() : CQZTimer(15) {}
    // The fixed 3 is deliberate: in the round for all targets the walk goes on regardless, which
    // shows that the timer's answer is ignored there. The game and server recorders do the same.
    CQZReturnType Update(CQZEvent* event) override { return Answer("timer", event, 3); }
};

class CGameRecorder : public CQZGame {
public:
    CQZReturnType Update(CQZEvent* event) override
    {
        // The real game handles the event first, so state that depends on it still changes, and
        // its own answer is dropped in favour of the fixed one.
        CQZGame::Update(event);
        return Answer("game", event, 3);
    }
};

class CServerRecorder : public CQZServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Answer("server", event, 3); }
};

class CCountryRecorder : public CQZCountry {
public:
    // The label is fixed, so an instance placed in another country's slot would also be logged as
    // country 3.
    CQZReturnType Update(CQZEvent* event) override { return Answer("country 3", event, 3); }
};

class CUnitRecorder : public CQZDynamicObject {
public:
    explicit CUnitRecorder(bool& deleted) : deleted_(deleted) {}
    // The object cannot be inspected once deleted, so its destructor reports through a flag owned
    // by the test. That flag must outlive the object.
    ~CUnitRecorder() override { deleted_ = true; }
    CQZReturnType Update(CQZEvent* event) override { return Answer("unit", event, 3); }

private:
    bool& deleted_;
};

class CLeaderRecorder : public CIdentity {
public:
    explicit CLeaderRecorder(bool& deleted) : deleted_(deleted) {}
    ~CLeaderRecorder() override { deleted_ = true; }
    CQZReturnType Update(CQZEvent* event) override { return Answer("leader", event, 3); }

private:
    bool& deleted_;
};

// A scripted historical event: a named object first, an identity second.
class CScriptedEventRecorder : public CQZObj, public CIdentity {
public:
    // One override serves both bases. The identity is the second base, so a pointer to it differs
    // from a pointer to the whole object, and a dispatcher that holds just the identity must still
    // arrive here through the virtual call.
    CQZReturnType Update(CQZEvent* event) override { return Answer("scripted event", event, 3); }
};

class DispatchTest : public EventTest {
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        // The answers are global and would otherwise carry over from the test before.
        gAnswers = Answers{};
        gEventHolders.options = [](CQZEvent* e) { return Answer("options", e, gAnswers.options); };
        gEventHolders.player = [](CQZEvent* e) { return Answer("player", e, gAnswers.player); };
        // The world map and the interface, offered every event while a game waits.
        gEventHolders.map = [](CQZEvent* e) { return Answer("map", e, gAnswers.map); };
        gEventHolders.interface = [](CQZEvent* e) { return Answer("interface", e, gAnswers.ui); };
        gEventHolders.frontEnd = [](CQZEvent* e) {
            return Answer("front end", e, gAnswers.frontEnd);
        };
        CNetwork::pDP = &session;
        CIdentity::TotalInit(NOID, 0);
        gpTimer = new CTimerRecorder;
        gpGame = new CGameRecorder;
        gpGameQ = new CQZObjectList;
        gpGameQ->Append(new CRecorder("object list"));
        gpServer = &server;
        CQZCountry::_pCountry[3] = &country;
        // These two flags select the full round during a game. Clearing gWait shortens it, and
        // clearing _inGame sends events for all to the menu and front end instead.
        CQZGame::_inGame = true;
        gWait = true;
    }
    void TearDown() override
    {
        // The server and country 3 are members of this fixture. Their global pointers are cleared
        // before the base tears the world down, so that nothing there can follow a pointer to
        // them.
        gpServer = nullptr;
        CQZCountry::_pCountry[3] = nullptr;
        EventTest::TearDown();
    }

    // Who saw the event, in order.
    std::vector<std::string> Process(CQZEvtType type, const CQZID& target,
                                     CQZReturnType* result = nullptr)
    {
        // Clearing first makes the returned names belong to this one event, so a test can call
        // Process repeatedly.
        Log().clear();
        const CQZReturnType answer = ProcessLocalEvent(new CQZGenericEvent(type, target));
        if (result != nullptr)
            *result = answer;
        std::vector<std::string> who;
        for (const Seen& seen : Log())
            who.push_back(seen.who);
        return who;
    }

    CSessionRecorder session;
    CServerRecorder server;
    CCountryRecorder country;
    // Serves where the type should not matter. Events such as a kill, a winner or a game start
    // have routes or effects of their own.
    const CQZEvtType kAnyType = CQZEVT_ADD_TO_MODIFIER;
};

using Who = std::vector<std::string>;

TEST_F(DispatchTest, AnEventForAllDuringAGameGoesRoundTheGlobalHolders)
{
    CQZReturnType result = -1;
    // The result is 0 although the timer, game and server all answered 3, so their answers neither
    // stop the walk nor become its result.
    EXPECT_EQ(
        Process(kAnyType, ALLID, &result),
        (Who{"options", "timer", "game", "server", "session", "map", "interface", "object list"}));
    EXPECT_EQ(result, 0);

    // The interface's answer stops the walk before the object list.
    gAnswers.ui = 3;
    EXPECT_EQ(Process(kAnyType, ALLID, &result),
              (Who{"options", "timer", "game", "server", "session", "map", "interface"}));
    EXPECT_EQ(result, 3);
}

TEST_F(DispatchTest, TheMenusOrTheSessionsAnswerEndsTheDispatch)
{
    CQZReturnType result = 0;
    gAnswers.options = 3;
    EXPECT_EQ(Process(kAnyType, ALLID, &result), Who{"options"});
    EXPECT_EQ(result, 3);

    // The options must answer 0 again, or the event would stop there and never reach the session.
    gAnswers.options = 0;
    gAnswers.session = 3;
    EXPECT_EQ(Process(CQZEVT_GAME_STARTED, ALLID, &result),
              (Who{"options", "timer", "game", "server", "session"}));
    EXPECT_EQ(result, 3);
    // The session's answer of 1 does not end it.
    gAnswers.session = 1;
    EXPECT_EQ(Process(kAnyType, ALLID).size(), 8u);
}

TEST_F(DispatchTest, AWinnerReachesOnlyTheLocalPlayerAfterTheMenu)
{
    // The round through timer, game, server and session is skipped altogether, and the player's
    // answer becomes the result.
    gAnswers.player = 3;
    CQZReturnType result = 0;
    EXPECT_EQ(Process(CQZEVT_GAME_WINNER, ALLID, &result), (Who{"options", "player"}));
    EXPECT_EQ(result, 3);
}

TEST_F(DispatchTest, BeforeTheGameIsBuiltTheWorldDoesNotSeeEventsForAll)
{
    // The map, the interface and the object list drop out, which leaves five of the eight holders.
    gWait = false;
    EXPECT_EQ(Process(kAnyType, ALLID), (Who{"options", "timer", "game", "server", "session"}));
}

TEST_F(DispatchTest, OutsideAGameEventsForAllGoToTheMenuThenTheFrontEnd)
{
    CQZGame::_inGame = false;
    CQZReturnType result = 0;
    gAnswers.frontEnd = 2;
    EXPECT_EQ(Process(kAnyType, ALLID, &result), (Who{"options", "front end"}));
    EXPECT_EQ(result, 2);
    // The front end is still set to answer 2, but it is not asked once the options have answered
    // 3.
    gAnswers.options = 3;
    EXPECT_EQ(Process(kAnyType, ALLID), Who{"options"});
}

TEST_F(DispatchTest, TheStartGameTimerEventRestartsTheClockOnceTheClockIsInstalled)
{
    gpGame->_isInitialising = true;
    // Not installed: an ordinary event for all.
    CQZReturnType result = 3;
    // The result starts at 3, so reading 0 afterwards shows that it was really written. The
    // untouched flag and the stopped clock show that the event had no special effect.
    EXPECT_EQ(Process(CQZEVT_START_GAME_TIMER, ALLID, &result).size(), 8u);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(gpGame->_isInitialising);
    EXPECT_FALSE(gpTimer->_bRunning);

    gpTimer->StartTimer();
    EXPECT_EQ(
        Process(CQZEVT_START_GAME_TIMER, ALLID, &result),
        (Who{"options", "timer", "game", "server", "session", "map", "interface", "object list"}));
    // The same eight holders see the event, but the result is now 3 where an ordinary event gave
    // 0. The dispatcher's own handling of the restart supplies it.
    EXPECT_EQ(result, 3);
    EXPECT_FALSE(gpGame->_isInitialising);
    EXPECT_TRUE(gpTimer->_bRunning);
}

TEST_F(DispatchTest, TheGameStartSetsRelationFlags)
{
    CCountryRecorder ally;
    CQZCountry::_pCountry[4] = &ally;
    // Both countries take part in one alliance, and the game start is expected to turn that
    // membership into the allied flag in country 3's relation to country 4.
    auto* alliance = new CQZAlliance(false);
    alliance->_Participants.Append(3);
    alliance->_Participants.Append(4);
    gGlobal._Alliances.Append(alliance);
    const Who everyone{"options", "timer", "game",      "server",
                       "session", "map",   "interface", "object list"};
    EXPECT_EQ(Process(CQZEVT_GAME_STARTED, ALLID), everyone);
    EXPECT_TRUE(gpGame->_isStarted);
    EXPECT_TRUE(country.GetRelation(4)._bAllied);

    // Also for one target, and only the flags on a client.
    country.GetRelation(4)._bAllied = false;
    EXPECT_EQ(Process(CQZEVT_GAME_STARTED, CQZID(3, 3)), (Who{"country 3"}));
    EXPECT_TRUE(country.GetRelation(4)._bAllied);
    // Connected without being the host makes this machine a client.
    session._bConnected = true;
    session._bHost = false;
    country.GetRelation(4)._bAllied = false;
    EXPECT_EQ(Process(CQZEVT_GAME_STARTED, CQZID(3, 3)), (Who{"country 3"}));
    EXPECT_TRUE(country.GetRelation(4)._bAllied);
    gGlobal._Alliances.Delete(alliance);
    // Slot 4 points to a recorder local to this test, and the fixture clears slot 3 alone, so it
    // has to be emptied before the recorder goes out of scope.
    CQZCountry::_pCountry[4] = nullptr;
}

TEST_F(DispatchTest, OtherTargetsAreFoundByTheirKind)
{
    CScriptedEventRecorder scripted;
    scripted.Create(CQZID(7, 12));
    // Without a client, targets of kind 8 and the event server, number 7 of kind 2, have nobody to
    // receive them.
    gpClient = nullptr;

    struct Case {
        CQZID target;
        Who who;
        CQZReturnType result;
    };
    const Case cases[] = {
        {CQZID(3, 3), {"country 3"}, 3},
        {CQZID(3, 4), {}, 0},         // no such country
        {CQZID(3, 5000), {}, 0},      // outside the countries
        {CQZID(2, 1), {"server"}, 3}, // every server number reaches the router
        {CQZID(2, 7), {}, 0},         // the event server is the game client's (none here)
        {CQZID(2, 9), {"server"}, 3},
        {CQZID(8, 1), {}, 0}, // no client
        {CQZID(7, 12), {"scripted event"}, 3},
        {CQZID(7, 13), {}, 0},
        {CQZID(4, 17), {}, 0},         // no province records
        {CQZID(1, 0xFFFFFFFF), {}, 0}, // front ends are not reached this way
        {CQZID(6, 1), {}, 0},
        {CQZID(4712, 99), {}, 0}, // nobody holds it
    };
    for (const Case& c : cases) {
        // Starting at -1 tells a real answer of 0, given when nobody was found, from a result that
        // was never written.
        CQZReturnType result = -1;
        EXPECT_EQ(Process(kAnyType, c.target, &result), c.who)
            << c.target.type << "/" << c.target.number;
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(DispatchTest, TheGameClientGetsItsKindAndTheEventServersEvents)
{
    // A member function of a local class cannot use the enclosing function's automatic variables,
    // so the list is static. It is cleared next because its contents would survive a repeated run.
    static std::vector<CQZID> reached;
    reached.clear();
    gpClient = new CQZClient;
    struct CRecordingServer : CQZGameEventServer {
        CQZReturnType Update(CQZEvent* e) override
        {
            reached.push_back(e->GetTarget());
            return CQZReturnType{3};
        }
    };
    static CRecordingServer server;
    gGlobal._pGameEventServer = &server;
    CQZReturnType result = -1;
    Process(CQZEVT_EXECUTE_EVENT, EVENT_SERVER, &result);
    EXPECT_EQ(result, 0); // the client answers 0 whatever the server says
    Process(CQZEVT_EXECUTE_EVENT, BASIC_CLIENT);
    Process(CQZEVT_EXECUTE_EVENT, CQZID(8, 5));
    // An unknown type reaches the client and changes nothing.
    Process(kAnyType, BASIC_CLIENT, &result);
    EXPECT_EQ(result, 0);
    // The three execute events reach the event server with their targets unchanged, while the
    // unknown type, also sent to the client, is not passed on.
    EXPECT_EQ(reached, (std::vector<CQZID>{EVENT_SERVER, BASIC_CLIENT, CQZID(8, 5)}));
    // The static server outlives the test, so the global is reset to keep later tests from
    // reaching it.
    gGlobal._pGameEventServer = nullptr;
}

TEST_F(DispatchTest, DynamicObjectsAreFoundAndAKillDeletesThem)
{
    bool unitDeleted = false;
    auto* unit = new CUnitRecorder(unitDeleted);
    unit->Create(DynamicID(4712, 5));
    CQZReturnType result = 0;
    EXPECT_EQ(Process(kAnyType, CQZID(4712, 5), &result), Who{"unit"});
    EXPECT_EQ(result, 3);
    // The log stays empty because the dispatcher deletes the object itself without calling its
    // Update. The 3 reports that a target was found, although no recorder answered.
    EXPECT_EQ(Process(CQZEVT_KILL, CQZID(4712, 5), &result), Who{});
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(unitDeleted);
    // Once gone, the identity reaches nobody.
    EXPECT_EQ(Process(kAnyType, CQZID(4712, 5), &result), Who{});
    EXPECT_EQ(result, 0);

    // Not a dynamic object: the identity registry is asked next.
    bool leaderDeleted = false;
    auto* leader = new CLeaderRecorder(leaderDeleted);
    leader->Create(CQZID(4713, 2));
    EXPECT_EQ(Process(kAnyType, CQZID(4713, 2)), Who{"leader"});
    EXPECT_EQ(Process(CQZEVT_KILL, CQZID(4713, 2), &result), Who{});
    EXPECT_EQ(result, 3);
    EXPECT_TRUE(leaderDeleted);
}

TEST_F(DispatchTest, ACancelledEventReachesNobodyAndMakesNoCopy)
{
    // NOID as target marks the event as cancelled. The network flag is set on purpose: the
    // external count of 0 shows that the cancellation is checked before any copy is made.
    auto* event = new CQZGenericEvent(kAnyType, NOID);
    event->_bSendToNetwork = true;
    Log().clear();
    EXPECT_EQ(ProcessLocalEvent(event), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 0);
}

TEST_F(DispatchTest, AnEventOnlyForTheNetworkTouchesNoObject)
{
    auto* event = new CQZGenericEvent(kAnyType, ALLID);
    event->_bSendToNetwork = true;
    // With local processing off, the target ALLID, which would normally bring in eight holders,
    // reaches none, and one copy waits in the external list.
    event->_bProcessLocally = false;
    Log().clear();
    EXPECT_EQ(ProcessLocalEvent(event), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(gEventScheduler.GetExternalCount(), 1);
    // The waiting copy is removed so that the external count starts from zero afterwards.
    gEventScheduler.EmptyExternalList();
}

} // namespace
