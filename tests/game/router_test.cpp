/*
 * Hands events straight to the game server's Update and checks two things: the answer it returns
 * and who was called on the way. The fixture puts recorders in place of five servers and of
 * country 69, and each adds a short text to the shared Seen() list, so the list gives the order of
 * delivery. An accepted request shows up there as the follow-up events it causes, a refused one as
 * an empty list. The list has to be empty before each checked call.
 */
#include "engine/game.h"
#include "engine/server.h"
#include "engine/timer.h"
#include "engine/trace_notes.h"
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
#include "support/engine_game.h"
#include "support/text_keys.h"
#include "world/construction.h"
#include "world/investment_server.h"

#include <memory>
#include <string>
#include <vector>

using namespace engine_game;
using namespace game_test;

namespace {

// Takes every event that reaches the country.
class CCountryRecorder : public CQZCountry {
public:
    // Enters itself in the country table under its own number, which is how events meant for that
    // country end up here.
    explicit CCountryRecorder(int number) : CQZCountry(number) { _pCountry[number] = this; }
    CQZReturnType Update(CQZEvent* event) override { return Note("country", event); }
};

class CCombatRecorder : public CQZCombatServer {
public:
    // The 3 is the recorder's answer. Being different from 0, it shows whether the router passes a
    // single server's answer on or drops it, as it does for ALLSERVER.
    CQZReturnType Update(CQZEvent* event) override { return Note("combat", event, 3); }
};
class CUnitRecorder : public CQZUnitServer {
public:
    CQZReturnType Update(CQZEvent* event) override { return Note("unit", event, 3); }
    // Leaves the unit unnamed and only notes the call, so a merge's expected list can end in
    // "name".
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
        // The merge test does not clear the list itself and counts on this.
        Seen().clear();
    }
    // The pointers are set to null after the deletes so that the base TearDown cannot meet a stale
    // server. Units go before the country recorder, and both go before the base cleans up.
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

    // The fixture keeps the unit alive until TearDown. The returned reference stays valid when
    // more units are added, because a growing vector moves the unique_ptrs and not the units.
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
    // Numbers 4, 7, 8 and 1 have no recorder to reach: the list stays empty and the answer is 0.
    // For number 5 the leader recorder notes event 26 and its 3 comes back unchanged.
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
    for (const Case& c : cases) {
        Seen().clear();
        CQZGenericEvent event(CQZEVT_TIMER_TICK_LOOP, CQZID(2, c.number));
        EXPECT_EQ(gpServer->Update(&event), c.answer) << c.number;
        EXPECT_EQ(Seen(), c.seen) << c.number;
    }

    // All servers, in order, the basic one first, whatever each answers.
    CQZUnit& unit = Unit(69);
    // The five servers see the request itself, noted as 60, while the country sees 61, the order
    // that the basic server makes of it. That 61 comes first in the list, and the total answer is
    // 0 although five recorders answer 3.
    CQZUnitEvent all(CQZEVT_REQUEST_DISBAND_UNIT, ALLSERVER, unit.GetID(), false);
    Seen().clear();
    EXPECT_EQ(gpServer->Update(&all), 0);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"country 61", "combat 60", "unit 60", "leader 60",
                                                "investment 60", "diplomacy 60"}));

    // A client's router does nothing.
    CSession client(1, {69, 72}, false);
    Seen().clear();
    // The same event has just reached six recorders, so only the session can account for the
    // silence.
    EXPECT_EQ(gpServer->Update(&all), 0);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(RouterTest, AMergeSendsEachDivisionOverAndItsThreeEvents)
{
    CQZUnit& first = Unit(69);
    CQZUnit& second = Unit(69);
    for (int i = 0; i < 3; ++i) {
        auto* division = new CLandDivision;
        // The link is set from both sides, the division's pointer to its unit and the unit's list.
        division->_pUnit = &second;
        second._Divisions.Append(division);
    }
    // The second unit is merged into the first: its three divisions give three 101 events. The 61
    // near the end is the same disband order as above, here for the emptied unit.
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
    int battle = 0;
    // Any address other than null makes the unit count as fighting; the int is never a real
    // battle.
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
    struct Case {
        const char* name;
        std::unique_ptr<CQZEvent> request;
        int origin; // the player who sent it
        CQZReturnType answer;
        std::vector<std::string> seen;
    };
    // Most refusals answer 0, just as accepted requests do, so only the list tells them apart; the
    // dying unit's 3 is the exception. Player 2 holds country 0 yet may disband a unit of 69,
    // since requests from this machine are not held to the ownership rule that stops player 1.
    // Rows share units: the recorder merely notes an order, so a unit disbanded in one row is
    // still there for the next. Merges here carry no divisions and so give no 101.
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
        // The origin decides whose rights are checked, so it must be set before the request is
        // handed over.
        c.request->_nOriginPlayer = c.origin;
        EXPECT_EQ(gpServer->Update(c.request.get()), c.answer) << c.name;
        EXPECT_EQ(Seen(), c.seen) << c.name;
    }
}

} // namespace
