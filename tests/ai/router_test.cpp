/*
 * Changes the world, or calls the router's Notify methods directly, and checks which AI agents are
 * told and in what order. The test agents write one line a notice into the shared log_, as "name
 * Notice arguments", and the tests compare that log with a list. Subscriptions sit in static lists
 * of CAIRouter, so a loop that must not hear the listeners of an earlier round calls TotalShutdown
 * first. Tests clear log_ between set-up and act where the set-up could have written to it. The
 * later tests cover the edges: network clients, listeners that leave or die, enemy filters and the
 * handing of armies to kings.
 */
#include "ai/ai_router.h"
#include "ai_world.h"
#include "events/event_classes_diplomacy.h"
#include "events/event_classes_military.h"
#include "events/posting.h"
#include "military/diplomacy.h"
#include "military/war.h"
#include "net/direct_play.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace ai_test {
namespace {

// Adds a filter over the log for acts that raise several notices when just one of them is being
// checked, such as a battle that both starts and ends.
class RouterTest : public AIWorld {
protected:
    // What was heard of one handler (its notices carry their arguments after its name).
    Log Heard(const std::string& handler) const
    {
        // Cuts the arguments off: "ControllerChanged 1 3" becomes "ControllerChanged". Without a
        // space, find gives npos and substr keeps the whole string.
        const std::string name = handler.substr(0, handler.find(' '));
        Log heard;
        for (const std::string& line : log_) {
            // The notice begins after the first space, so an agent's name in these tests must not
            // contain one.
            const size_t start = line.find(' ') + 1;
            // The name must end at the line's end or at a space, or a longer notice that begins
            // with the same letters would match too. For "first Revolt 5" the name starts at 6, is
            // 6 long, and position 12 holds the space.
            if (line.compare(start, name.size(), name) == 0 &&
                (line.size() == start + name.size() || line[start + name.size()] == ' '))
                heard.push_back(line);
        }
        return heard;
    }
};

// Each sender, driven by the code that changes the world, reaches the unit's own agent first
// and then the subscribers in list order.
TEST_F(RouterTest, SendersReachTheUnitsAgentThenTheSubscribers)
{
    // The first expected line does double duty: it also tells which notice to pick out of the log.
    struct Case {
        const char* name;
        CAINotificationType type;
        std::function<void(RouterTest&, CQZLandUnit&, CQZNavalUnit&)> act;
        Log expected;
    };
    // The notices about provinces and revolts start with "first", because they are not addressed
    // to the agent of a unit.
    const Case cases[] = {
        {"an army enters a province",
         kAINotifyArmyMoved,
         [](RouterTest& t, CQZLandUnit& army, CQZNavalUnit&) {
             // The order only starts the march, so time has to run for the army to arrive. The
             // fleet in the next case is put into its province directly.
             Order(army, 2);
             t.RunTo(3);
         },
         {"own ArmyMoved", "first ArmyMoved", "second ArmyMoved"}},
        {"a fleet sails into a sea province",
         kAINotifyFleetMoved,
         [](RouterTest&, CQZLandUnit&, CQZNavalUnit& fleet) { fleet.SetInProvince(8); },
         {"own FleetMoved", "first FleetMoved", "second FleetMoved"}},
        {"an army's moves are cancelled",
         kAINotifyArmyStopped,
         [](RouterTest&, CQZLandUnit& army, CQZNavalUnit&) { army.CancelAllMovement(); },
         {"own ArmyStopped", "first ArmyStopped", "second ArmyStopped"}},
        {"a fleet's moves are cancelled",
         kAINotifyFleetStopped,
         [](RouterTest&, CQZLandUnit&, CQZNavalUnit& fleet) { fleet.CancelAllMovement(); },
         {"own FleetStopped", "first FleetStopped", "second FleetStopped"}},
        {"a finished army comes into play",
         kAINotifyArmyCreated,
         [](RouterTest&, CQZLandUnit& army, CQZNavalUnit&) {
             ProcessLocalEvent(new CQZUnitFinishedEvent(CQZEVT_UNIT_FINISH, army.GetID(), true));
         },
         {"own ArmyCreated", "first ArmyCreated", "second ArmyCreated"}},
        {"a finished fleet comes into play",
         kAINotifyFleetCreated,
         [](RouterTest&, CQZLandUnit&, CQZNavalUnit& fleet) {
             ProcessLocalEvent(new CQZUnitFinishedEvent(CQZEVT_UNIT_FINISH, fleet.GetID(), true));
         },
         {"own FleetCreated", "first FleetCreated", "second FleetCreated"}},
        {"an army joins a battle and leaves it",
         kAINotifyArmyInCombat,
         [](RouterTest&, CQZLandUnit& army, CQZNavalUnit&) {
             army.CombatStarted(DynamicID(CQZID{5100, 1}), true);
             army.CombatEnded(DynamicID(CQZID{5100, 1}));
         },
         {"own ArmyInCombat", "first ArmyInCombat", "second ArmyInCombat"}},
        {"an army's battle ends",
         kAINotifyArmyFinishedCombat,
         [](RouterTest&, CQZLandUnit& army, CQZNavalUnit&) {
             // The middle call ends a battle the army is not in. If it counted, each listener
             // would appear twice in the list.
             army.CombatStarted(DynamicID(CQZID{5100, 1}), true);
             army.CombatEnded(DynamicID(CQZID{5100, 2})); // not its battle
             army.CombatEnded(DynamicID(CQZID{5100, 1}));
         },
         {"own ArmyFinishedCombat", "first ArmyFinishedCombat", "second ArmyFinishedCombat"}},
        {"a fleet's battle starts and ends",
         kAINotifyFleetInCombat,
         [](RouterTest&, CQZLandUnit&, CQZNavalUnit& fleet) {
             fleet.CombatStarted(DynamicID(CQZID{5100, 1}), false);
             fleet.CombatEnded(DynamicID(CQZID{5100, 1}));
         },
         {"own FleetInCombat", "first FleetInCombat", "second FleetInCombat"}},
        {"a province changes controller",
         kAINotifyProvinceControllerChanged,
         [](RouterTest& t, CQZLandUnit&, CQZNavalUnit&) { t.P(3).SetController(kThem); },
         {"first ControllerChanged 1 3", "second ControllerChanged 1 3"}},
        {"a province is conquered",
         kAINotifyProvinceOwnerChanged,
         [](RouterTest& t, CQZLandUnit&, CQZNavalUnit&) { t.P(4).Conquer(kThem); },
         {"first OwnerChanged 1 4", "second OwnerChanged 1 4"}},
        {"the rebels raise an army",
         kAINotifyRevoltOccurred,
         [](RouterTest& t, CQZLandUnit&, CQZNavalUnit&) {
             // Constructing the army is itself the act; its province, 5, is the argument the
             // notice carries.
             t.units_.emplace_back(CQZCountry::_pCountry[296]->ConstructArmy(
                 5, DynamicID(CQZID{5200, 1}), Day(0), NOID, DynamicID(), NOID));
         },
         {"first Revolt 5", "second Revolt 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the subscriber lists, so that the agents of earlier cases are not called in this
        // one.
        CAIRouter::TotalShutdown();
        TestAgent& own = Agent("own");
        TestAgent& first = Agent("first", &own);
        TestAgent& second = Agent("second", &own);
        CQZLandUnit& army = Make<Army>(1);
        CQZNavalUnit& fleet = Make<Fleet>(7);
        army.SetAgent(&own);
        fleet.SetAgent(&own);
        // The entry made last is called first: passing true puts "first" ahead of "second", which
        // had subscribed before it. The expected order thus proves that the list decides, not the
        // time of subscribing.
        second.Subscribe(c.type);
        first.Subscribe(c.type, true);
        log_.clear();
        c.act(*this, army, fleet);
        // Turns "own ArmyMoved" into "ArmyMoved". Heard drops arguments before matching, so a
        // notice with a wrong province still reaches the comparison and fails it.
        const std::string& line = c.expected.front();
        EXPECT_EQ(Heard(line.substr(line.find(' ') + 1)), c.expected);
        // Events still queued could refer to this case's units and must not run during the next
        // one.
        gEventScheduler.Erase();
    }
}

// Every pair of countries that stops fighting is heard, whichever way the peace comes.
TEST_F(RouterTest, PeacesAreHeardForEveryPairThatStopsFighting)
{
    struct Case {
        const char* name;
        std::function<void(RouterTest&, CQZWar&)> make;
    };
    const Case cases[] = {
        {"a white peace",
         [](RouterTest& t, CQZWar& war) {
             ProcessLocalEvent(
                 new CQZWhitePeaceEvent(CQZEVT_WHITE_PEACE, t.Us().GetID(), war.GetID()));
         }},
        {"a country leaves the war",
         [](RouterTest& t, CQZWar& war) {
             ProcessLocalEvent(new CQZLeaveWarEvent(CQZEVT_LEAVE_WAR, t.Us().GetID(), war.GetID()));
         }},
        {"a separate peace",
         [](RouterTest& t, CQZWar& war) {
             // The flags agree with those of the alliances below: true for our side, the
             // attackers. Both sides are filled from the war before the peace is made from them.
             CQZPeaceSide ours(kUs, true);
             CQZPeaceSide theirs(kThem, false);
             ours.updateSideFromWar(&war);
             theirs.updateSideFromWar(&war);
             t.Us().SeperatePeace(&ours, &theirs);
         }},
    };
    TestAgent& king = Agent("king");
    // One subscription serves all the cases, since the lists are not emptied between them.
    king.Subscribe(kAINotifyPeace);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One country a side makes one pair, so one line is expected. A peace announced once from
        // each end would log two and fail.
        auto* attackers = new CQZAlliance(true);
        attackers->_Participants.Append(kUs);
        auto* defenders = new CQZAlliance(true);
        defenders->_Participants.Append(kThem);
        auto* war =
            new CQZWar(CQZDynamicObject::GetUniqueDynamicID(), attackers, defenders, Day(0));
        gGlobal._Wars.Append(war);
        log_.clear();
        c.make(*this, *war);
        EXPECT_EQ(log_, (Log{"king Peace 1 2"}));
        // Some ways to peace may already have taken the war off the list, so it is deleted only if
        // it is still there. Contains is asked about the pointer and need not read the war.
        if (gGlobal._Wars.Contains(war))
            gGlobal._Wars.Delete(war);
    }
}

TEST_F(RouterTest, OnAClientNothingIsCalled)
{
    // Connected without being the host is what makes this machine a client to the router.
    CDirectPlay session;
    session._bConnected = true;
    session._bHost = false;
    CNetwork::pDP = &session;
    TestAgent& own = Agent("own");
    TestAgent& listener = Agent("listener", &own);
    listener.Subscribe(kAINotifyArmyMoved);
    listener.Subscribe(kAINotifyPeace);
    CQZLandUnit& army = Make<Army>(1);
    army.SetAgent(&own);
    log_.clear();
    // The notices cover a unit's move, a peace, a creation and a deletion. The last would make the
    // agent let the army go on a host, so the check that the army keeps its agent shows that the
    // router did not even do its own bookkeeping.
    CAIRouter::NotifyArmyMoved(army);
    CAIRouter::NotifyPeace(Us(), Them());
    CAIRouter::NotifyArmyCreated(army);
    CAIRouter::NotifyArmyDeleted(army);
    // pDP is static and the session lives on the stack, so the pointer is cleared before the test
    // ends; left set, it would dangle in the tests that follow.
    CNetwork::pDP = nullptr;
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(army.GetAgent(), &own);
}

// A listener that leaves inside its handler.
class Leaver : public TestAgent {
public:
    using TestAgent::TestAgent;
    // Logs the notice first and then withdraws, while the router is still walking the list that
    // holds its entry.
    void NotifyPeace(CQZCountry& a, CQZCountry& b) override
    {
        TestAgent::NotifyPeace(a, b);
        Unsubscribe(kAINotifyPeace);
    }
};

TEST_F(RouterTest, AListenerLeavingInItsHandlerIsNotCalledAgainAndItsEntryGoesOnTheNextPass)
{
    TestAgent& king = Agent("king");
    // Built on the stack and not through Agent, so Create and Start are called by hand. It writes
    // into the same log as the king, which keeps the order of calls visible.
    Leaver leaver(Us(), log_, "leaver", &king);
    leaver.Create();
    leaver.Start();
    // The leaver enters before the king, so its emptied entry lies ahead of one still to be
    // called, and the king must be reached in the same pass.
    leaver.Subscribe(kAINotifyPeace);
    king.Subscribe(kAINotifyPeace);
    const auto& list = CAIRouter::_SubscriberList[kAINotifyPeace];
    CAIRouter::NotifyPeace(Us(), Them());
    // Emptied, not yet erased.
    ASSERT_EQ(list.size(), 2u);
    // Nulling the entry in place keeps the positions of the others while the pass is running.
    EXPECT_EQ(list.front(), nullptr);
    CAIRouter::NotifyPeace(Us(), Them());
    EXPECT_EQ(list.size(), 1u);
    // The first pass gives two lines and the second just the king's.
    EXPECT_EQ(log_, (Log{"leaver Peace 1 2", "king Peace 1 2", "king Peace 1 2"}));
}

TEST_F(RouterTest, AListenerDeletedAfterWithdrawingSomeOfItsEntriesLeavesNoneBehind)
{
    // The pairs cover a full withdrawal, a partial one, none at all, and one withdrawal more than
    // there were entries, which must do no harm.
    struct Case {
        int entered;
        int withdrawn;
    };
    const auto& list = CAIRouter::_SubscriberList[kAINotifyPeace];
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{2, 0}, Case{1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.entered << " entered, " << c.withdrawn << " out");
        CAIRouter::TotalShutdown();
        auto listener = std::make_unique<CAISubscriber>();
        for (int i = 0; i < c.entered; ++i)
            listener->Subscribe(kAINotifyPeace, false);
        for (int i = 0; i < c.withdrawn; ++i)
            listener->Unsubscribe(kAINotifyPeace);
        listener.reset();
        // Entries may be nulled or already erased, and both pass: the number of nulls must equal
        // the size, which also holds for an empty list.
        EXPECT_EQ(std::count(list.begin(), list.end(), nullptr), static_cast<long>(list.size()));
        // An entry left behind would be called after its listener was deleted.
        CAIRouter::NotifyPeace(Us(), Them());
    }
}

// A listener that hears only its enemies' fleets hears a fleet whose owner is at war with it,
// never one of its own country nor of a country at peace with it; a listener without that
// limit hears every fleet. The list's order holds.
TEST_F(RouterTest, AFleetsMoveReachesTheListenersItsOwnerFightsAndThoseHearingAll)
{
    TestAgent& own = Agent("own");
    TestAgent& enemy = Agent("enemy", &own);
    TestAgent& all = Agent("all", &own);
    TestAgent& friendly = Agent("friendly", &own);
    TestAgent& self = Agent("self", &own);
    // Each value names the country whose enemies' fleets the listener wants to hear. "all" keeps
    // its default and so has no limit.
    enemy._nFleetMovesEnemyOf = kThem;
    friendly._nFleetMovesEnemyOf = 296;
    self._nFleetMovesEnemyOf = kUs;
    for (TestAgent* listener : {&enemy, &all, &friendly, &self})
        listener->Subscribe(kAINotifyFleetMoved, false);
    CQZNavalUnit& fleet = Make<Fleet>(7);
    struct Case {
        bool atWarWithThem;
        Log heard;
    };
    for (const Case& c :
         {Case{true, {"enemy FleetMoved", "all FleetMoved"}}, Case{false, {"all FleetMoved"}}}) {
        // The war is read from the relations of the fleet's owner, which is us, towards the
        // listener's country.
        Us()._pDiplomacy->_Relations[kThem]._bAtWar = c.atWarWithThem;
        Us()._pDiplomacy->_Relations[kUs]._bAtWar = true; // nobody's enemy is itself
        log_.clear();
        // Switches between 7 and 8, so that every round is a real change of province.
        fleet.SetInProvince(fleet._nLocation == 7 ? 8 : 7);
        EXPECT_EQ(log_, c.heard) << c.atWarWithThem;
    }
    // An owner of 0 or kCountryCount must give false, not a look into a country that does not
    // exist.
    for (const int owner : {0, kCountryCount})
        EXPECT_FALSE(CAIRouter::IsAtWarWith(owner, kUs)) << owner;

    // With only listeners that hear their enemies, a fleet is told to those its owner fights.
    CAIRouter::TotalShutdown();
    for (TestAgent* listener : {&enemy, &friendly})
        listener->Subscribe(kAINotifyFleetMoved, false);
    struct Fight {
        int with;
        Log heard;
    };
    for (const Fight& f :
         {Fight{0, {}}, Fight{296, {"friendly FleetMoved"}}, Fight{kThem, {"enemy FleetMoved"}}}) {
        // Sets all three relations anew each time. That also clears the war with ourselves left
        // from above, since no case fights kUs.
        for (const int other : {kUs, kThem, 296})
            Us()._pDiplomacy->_Relations[other]._bAtWar = other == f.with;
        log_.clear();
        fleet.SetInProvince(fleet._nLocation == 7 ? 8 : 7);
        EXPECT_EQ(log_, f.heard) << f.with;
    }
}

TEST_F(RouterTest, AUnitsAgentThatAlsoSubscribedHearsTwice)
{
    TestAgent& king = Agent("king");
    // The router tells the unit's agent and then walks the list without comparing the two, so the
    // same king gets two calls for one stop.
    king.Subscribe(kAINotifyArmyStopped);
    CQZLandUnit& army = Make<Army>(1);
    army.SetAgent(&king);
    log_.clear();
    army.CancelAllMovement();
    EXPECT_EQ(log_, (Log{"king ArmyStopped", "king ArmyStopped"}));
}

TEST_F(RouterTest, ANewArmyGoesToItsOwnersRunningKingOnly)
{
    // The last argument leaves the king unstarted, and the army created in the meantime gets no
    // agent although gKings already names him.
    TestAgent& king = Agent("king", nullptr, false);
    gKings[kUs] = &king;
    CQZLandUnit& early = Make<Army>(1);
    CAIRouter::NotifyArmyCreated(early);
    EXPECT_EQ(early.GetAgent(), nullptr);

    king.Start();
    CQZLandUnit& later = Make<Army>(1);
    CAIRouter::NotifyArmyCreated(later);
    EXPECT_EQ(later.GetAgent(), &king);
    // One army and not two: starting the king does not make him collect the army that came before.
    EXPECT_EQ(king._Armies.GetSize(), 1);
    // A human country's army stays its own.
    CQZLandUnit& theirs = Make<Army>(9, 1, kThem);
    CAIRouter::NotifyArmyCreated(theirs);
    EXPECT_EQ(theirs.GetAgent(), nullptr);
}

TEST_F(RouterTest, ADeletedArmysAgentLetsItGoWithoutHearingOfTheDeletion)
{
    TestAgent& king = Agent("king");
    TestAgent& listener = Agent("listener", &king);
    king.Subscribe(kAINotifyArmyDeleted);
    listener.Subscribe(kAINotifyArmyDeleted);
    CQZLandUnit& army = Make<Army>(1);
    // DeleteUnit looks the army up by its ID in the country's list, so it has to be entered there
    // as well as given to the king.
    Us()._UnitList.Append(&army);
    king.AcceptUnit(army);
    log_.clear();
    Us().DeleteUnit(army.GetID());
    // The king hears it once, as a subscriber, after it let the army go.
    EXPECT_EQ(log_, (Log{"king DetachArmy", "king ArmyDeleted", "listener ArmyDeleted"}));
    // Drops events that could still name the deleted army.
    gEventScheduler.Erase();
}

} // namespace
} // namespace ai_test
