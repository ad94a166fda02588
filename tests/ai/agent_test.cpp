#include "ai/ai_agent.h"
#include "ai_world.h"
#include "engine/settings.h"
#include "events/event.h"
#include "events/int_event.h"
#include "events/net_event.h"
#include "events/posting.h"
#include "military/combat.h"
#include "net/direct_play.h"
#include "net/network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace ai_test {
namespace {

int gCounted = 0;
CQZEvtType gCountedType = CQZEVT_KILL;

// The events of the type waiting in the scheduler.
int Waiting(CQZEvtType type)
{
    gCounted = 0;
    gCountedType = type;
    gEventScheduler.ForEach([](CQZEvent* event) {
        if (event->GetType() == gCountedType)
            ++gCounted;
    });
    return gCounted;
}

class AgentTest : public AIWorld {
protected:
    void SetUp() override
    {
        AIWorld::SetUp();
        settings_ = std::make_unique<CSettings>();
        gpSettings = settings_.get();
    }
    void TearDown() override
    {
        gpSettings = nullptr;
        settings_.reset();
        AIWorld::TearDown();
    }
    void SetAggressiveness(int level) { gpSettings->GetRecord().aiAggressiveness = level; }

    std::unique_ptr<CSettings> settings_;
};

TEST_F(AgentTest, ATickToAStoppedAgentIsConsumedAndEndsItsChain)
{
    TestAgent& agent = Agent("agent");
    agent.Tick(2, 7);
    RunTo(2);
    EXPECT_EQ(log_, (Log{"agent tick 7"}));

    log_.clear();
    agent.Tick(1, 8);
    agent.Cleanup();
    RunTo(4);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(Waiting(CQZEVT_AI_TICK), 0);
}

TEST_F(AgentTest, TicksComeOnTheirDaysWithTheirValuesRoundAfterRound)
{
    TestAgent& first = Agent("first");
    TestAgent& second = Agent("second");
    // Each round's ticks run before the next round asks for new ones.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        log_.clear();
        const int today = 4 * round;
        second.Tick(2, 20 + round);
        first.Tick(1, 10 + round);
        first.Tick(3, 30 + round);
        // A tick made as a plain integer event reads the same.
        ScheduleLocalEvent(new CQZIntEvent(CQZEVT_AI_TICK, second.GetID(), 40 + round),
                           Day(today + 4));
        RunTo(today + 4);
        EXPECT_EQ(log_, (Log{"first tick " + std::to_string(10 + round),
                             "second tick " + std::to_string(20 + round),
                             "first tick " + std::to_string(30 + round),
                             "second tick " + std::to_string(40 + round)}));
    }
    EXPECT_EQ(Waiting(CQZEVT_AI_TICK), 0);
}

TEST_F(AgentTest, TickTimesShrinkWithAggressiveness)
{
    struct Case {
        int level, base, spread, low, high;
    };
    const Case cases[] = {
        {4, 1, 0, 1, 1},
        {4, 10, 10, 6, 11},
        {0, 10, 10, 10, 19},
        {2, 0, 0, 1, 1}, // a delay is at least a day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.base << " " << c.spread);
        SetAggressiveness(c.level);
        std::srand(5);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(CAIAgent::GetTickTime(c.base, c.spread));
        EXPECT_EQ(*seen.begin(), c.low);
        EXPECT_EQ(*seen.rbegin(), c.high);
    }
}

TEST_F(AgentTest, GiveUnitsStopsAtTheFirstRefusal)
{
    TestAgent& giver = Agent("giver");
    TestAgent& taker = Agent("taker", &giver);
    CQZLandUnit& a = Make<Army>(1);
    CQZLandUnit& refused = Make<Army>(1);
    CQZLandUnit& c = Make<Army>(1);
    for (CQZLandUnit* army : {&c, &refused, &a})
        giver.AcceptUnit(*army); // each at the front: a, refused, c
    taker._Refused.push_back(&refused);
    EXPECT_FALSE(giver.GiveUnits(taker, giver._Armies));
    EXPECT_EQ(a.GetAgent(), &taker);
    EXPECT_EQ(refused.GetAgent(), &giver);
    EXPECT_EQ(c.GetAgent(), &giver);
    EXPECT_TRUE(giver._Armies.Contains(&c));

    // A stopped receiver takes nothing.
    taker.Cleanup();
    EXPECT_FALSE(giver.GiveUnit(taker, c));
}

TEST_F(AgentTest, AFinishedAgentTakesTheUnitFromItsOldAgentWithoutKeepingIt)
{
    TestAgent& old = Agent("old");
    TestAgent& done = Agent("done", &old);
    CQZLandUnit& army = Make<Army>(1);
    old.AcceptUnit(army);
    old.AcceptUnit(army);
    EXPECT_EQ(old._Armies.GetSize(), 1); // taken again, listed once
    done.Finish();
    done.AcceptUnit(army);
    EXPECT_FALSE(old._Armies.Contains(&army));
    EXPECT_FALSE(done._Armies.Contains(&army));
    EXPECT_EQ(army.GetAgent(), &old);
}

// Taking a unit into a long list must leave the list as searching it would, whatever changed
// the list between two takings: a unit taken lands at the front, listed no more often than
// before plus one copy moved up.
TEST_F(AgentTest, ALongListTakesEachUnitToTheFrontAsASearchWouldWhateverChangedItBetween)
{
    TestAgent& agent = Agent("agent");
    std::vector<CQZLandUnit*> armies;
    for (int i = 0; i < 24; ++i)
        armies.push_back(&Make<Army>(1));
    CQZUnitList expected;
    const auto take = [&](CQZLandUnit& army) {
        agent.AcceptUnit(army);
        expected.Remove(&army);
        expected.Insert(&army);
    };
    const auto same = [&] {
        std::vector<CQZUnit*> got, want;
        for (CQZUnit* unit : agent._Armies)
            got.push_back(unit);
        for (CQZUnit* unit : expected)
            want.push_back(unit);
        return got == want;
    };
    for (CQZLandUnit* army : armies)
        take(*army);
    EXPECT_TRUE(same());
    take(*armies[3]); // taken again: moved up, once
    EXPECT_TRUE(same());

    struct Step {
        const char* what;
        int army;
        void (*change)(CQZUnitList&, CQZUnit*);
    };
    const Step steps[] = {
        {"removed behind the agent's back", 5, [](CQZUnitList& l, CQZUnit* u) { l.Remove(u); }},
        {"listed twice behind its back", 7, [](CQZUnitList& l, CQZUnit* u) { l.Append(u); }},
        {"listed at the tail", 9,
         [](CQZUnitList& l, CQZUnit* u) {
             l.Remove(u);
             l.Append(u);
         }},
        {"list emptied", 11, [](CQZUnitList& l, CQZUnit*) { l.RemoveAll(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (CQZLandUnit* army : armies)
            take(*army);
        step.change(agent._Armies, armies[static_cast<size_t>(step.army)]);
        step.change(expected, armies[static_cast<size_t>(step.army)]);
        take(*armies[static_cast<size_t>(step.army)]);
        take(*armies[0]);
        EXPECT_TRUE(same());
        EXPECT_EQ(agent._Armies.GetSize(), expected.GetSize());
    }

    // A unit the agent never took, listed behind its back, then taken: listed once.
    CQZLandUnit& stranger = Make<Army>(1);
    for (CQZLandUnit* army : armies)
        take(*army);
    agent._Armies.Append(&stranger);
    expected.Append(&stranger);
    take(stranger);
    EXPECT_TRUE(same());

    // Taken while a walk holds the list locked: marked, not unlinked, as a search would do.
    agent._Armies.Lock();
    expected.Lock();
    take(*armies[2]);
    agent._Armies.Unlock();
    expected.Unlock();
    take(*armies[2]);
    EXPECT_TRUE(same());
    agent._Armies.RemoveAll();
    expected.RemoveAll();
}

// An agent taking a unit out of its long list keeps the list's count, which its repair then
// trusts: the count must answer as a search of the list would after each removal.
TEST_F(AgentTest, RemovingFromALongListKeepsTheCountAsASearchWould)
{
    TestAgent& agent = Agent("agent");
    std::vector<CQZLandUnit*> armies;
    for (int i = 0; i < 24; ++i)
        armies.push_back(&Make<Army>(1));
    for (CQZLandUnit* army : armies)
        agent.AcceptUnit(*army);
    const auto agrees = [&] {
        for (CQZLandUnit* army : armies)
            if (agent.IsListed(agent._Armies, *army) != agent._Armies.Contains(army))
                return false;
        return true;
    };
    EXPECT_TRUE(agent.RemoveListed(agent._Armies, *armies[5]));
    EXPECT_TRUE(agrees());
    EXPECT_FALSE(agent.RemoveListed(agent._Armies, *armies[5])); // gone already
    EXPECT_TRUE(agrees());
    // Listed twice: the first removal leaves it listed.
    agent.AppendListed(agent._Armies, *armies[7]);
    EXPECT_TRUE(agent.RemoveListed(agent._Armies, *armies[7]));
    EXPECT_TRUE(agent.IsListed(agent._Armies, *armies[7]));
    EXPECT_TRUE(agent.RemoveListed(agent._Armies, *armies[7]));
    EXPECT_TRUE(agrees());
    // Removed behind the agent's back first, then by the agent.
    agent._Armies.Remove(armies[9]);
    EXPECT_TRUE(agent.RemoveListed(agent._Armies, *armies[11]));
    EXPECT_TRUE(agrees());
    // While a walk holds the list locked the entry is only marked and still counts.
    agent._Armies.Lock();
    EXPECT_TRUE(agent.RemoveListed(agent._Armies, *armies[13]));
    EXPECT_TRUE(agrees());
    agent._Armies.Unlock();
    EXPECT_FALSE(agent._Armies.Contains(armies[13]));
    EXPECT_TRUE(agrees());
    EXPECT_EQ(agent._Armies.GetSize(), 19);
    agent._Armies.RemoveAll();
}

TEST_F(AgentTest, MoveOrdersPostTheLegsAndAnswerWhatHappened)
{
    TestAgent& agent = Agent("agent");
    CQZLandUnit& army = Make<Army>(1);
    EXPECT_EQ(agent.MoveUnit(army, P(1), 0), kAIMoveThere);
    EXPECT_EQ(agent.MoveUnit(army, P(9), 0), kAIMoveNoPath); // their land: no safe way
    EXPECT_EQ(agent.ChargeUnit(army, P(3), 0), kAIMoveOrdered);
    agent.StopUnit(army);
    EXPECT_TRUE(army._Path.IsEmpty());

    EXPECT_EQ(agent.MoveUnit(army, P(4), 0), kAIMoveOrdered);
    EXPECT_EQ(army._nTask, 1);
    EXPECT_EQ(army._nTaskProv, 4);
    RunTo(5);
    EXPECT_EQ(army._nLocation, 4);

    // Trimmed by the whole path: the unit is stopped where it stands.
    agent.AcceptUnit(army);
    Order(army, 6);
    ASSERT_FALSE(army._Path.IsEmpty());
    EXPECT_EQ(agent.MoveUnit(army, P(2), 2), kAIMoveThere);
    EXPECT_TRUE(army._Path.IsEmpty());
    EXPECT_EQ(army.GetAgent(), &agent);
    EXPECT_TRUE(agent._Armies.Contains(&army));

    army._bRetreating = true;
    EXPECT_EQ(agent.MoveUnit(army, P(2), 0), kAIMoveCannot);
}

// A host's session that keeps the codes it sends.
class CaptureSession : public CDirectPlay {
public:
    void SendEvent(CQZNetEvent* copy) override
    {
        int32_t code = 0;
        std::memcpy(&code, copy->GetNetData()->Record(), sizeof code);
        codes.push_back(code);
    }
    int Sent(int code) const
    {
        return static_cast<int>(std::count(codes.begin(), codes.end(), code));
    }
    std::vector<int> codes;
};

TEST_F(AgentTest, AMoveOverThreeProvincesTellsEveryMachineTheTasksAndKeepsItsLegsAtHome)
{
    CaptureSession session;
    session._bConnected = true;
    session._bHost = true;
    CNetwork::pDP = &session;
    TestAgent* agent = Release(Agent("agent"));
    CQZLandUnit& army = Make<Army>(1);
    EXPECT_EQ(agent->MoveUnit(army, P(4), 0), kAIMoveOrdered);
    agent->Tick(1, 3);
    agent->Kill();
    gEventScheduler.EmptyExternalList();
    std::vector<int> path;
    for (int province : army._Path)
        path.push_back(province);
    EXPECT_EQ(path, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(session.Sent(CQZEVT_UNIT_TASK), 3);
    for (const int local : {CQZEVT_UNITMOVE_ADD_DEST, CQZEVT_AI_TICK, CQZEVT_KILL})
        EXPECT_EQ(session.Sent(local), 0) << local;
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    CNetwork::pDP = nullptr;
}

TEST_F(AgentTest, CancellingTheKingKillsIt)
{
    TestAgent* king = Release(Agent("king"));
    TestAgent* minister = new TestAgent(Us(), log_, "minister", king);
    minister->Create(*king);
    minister->Start();
    king->AddAgent(*minister);
    const CQZID kingID = king->GetID();
    const CQZID ministerID = minister->GetID();
    king->Cancel();
    EXPECT_TRUE(king->IsCanceled());
    EXPECT_FALSE(king->IsRunning());
    EXPECT_TRUE(king->GetSubAgents().IsEmpty());
    gEventScheduler.ProcessAll();
    EXPECT_EQ(CAIAgent::GetAgent(kingID), nullptr);
    EXPECT_EQ(CAIAgent::GetAgent(ministerID), nullptr);
}

TEST_F(AgentTest, KillHandsEverythingToARunningKingOnly)
{
    for (const bool kingRuns : {true, false}) {
        SCOPED_TRACE(kingRuns);
        TestAgent& king = Agent("king", nullptr, kingRuns);
        TestAgent* plan = new TestAgent(Us(), log_, "plan", &king);
        plan->Create(king);
        plan->Start();
        king.AddAgent(*plan);
        plan->_vMoney = 5;
        CQZLandUnit& army = Make<Army>(1);
        Us()._UnitList.Append(&army);
        plan->AcceptUnit(army);
        const CQZID id = plan->GetID();
        king.DestroySubAgent(*plan);
        EXPECT_EQ(king._vMoney, kingRuns ? 5.0f : 0.0f);
        EXPECT_EQ(army.GetAgent() == &king, kingRuns);
        EXPECT_EQ(Waiting(CQZEVT_KILL), 1); // either way
        gEventScheduler.ProcessAll();
        EXPECT_EQ(CAIAgent::GetAgent(id), nullptr);
        Us()._UnitList.RemoveAll();
    }
}

TEST_F(AgentTest, RejectionsAreKeptOnBothSides)
{
    TestAgent& first = Agent("first");
    TestAgent& second = Agent("second", &first);
    CQZLandUnit& army = Make<Army>(1);
    CQZLandUnit& fighting = Make<Army>(2);
    fighting._bRetreating = true; // cannot move
    first.RejectUnit(army);
    second.RejectUnit(army);
    first.RejectUnit(fighting);
    EXPECT_TRUE(first.HasRejectedUnit(army));
    EXPECT_FALSE(first.HasRejectedUnit(fighting));
    std::vector<CAIAgent*> rejecting;
    for (CAIAgent* agent : army._RejectingAgents)
        rejecting.push_back(agent);
    EXPECT_EQ(rejecting, (std::vector<CAIAgent*>{&second, &first}));
    first.ClearRejectionList();
    EXPECT_FALSE(first.HasRejectedUnit(army));
    EXPECT_EQ(army._RejectingAgents.GetSize(), 1);

    // A unit that goes leaves the lists of the agents that turned it down.
    for (auto& unit : units_)
        if (unit.get() == &army)
            unit.reset();
    EXPECT_TRUE(second.GetRejectedUnits().IsEmpty());
}

// Turned down again, a unit is listed once on each side; withdrawn, it leaves both lists, and a
// unit that goes after several refusals leaves nothing behind.
TEST_F(AgentTest, ARejectionIsListedOncePerPairAndWithdrawnFromBothSides)
{
    TestAgent& agent = Agent("agent");
    CQZLandUnit& army = Make<Army>(1);
    CQZLandUnit& other = Make<Army>(2);
    for (int i = 0; i < 3; ++i) {
        agent.RejectUnit(army);
        agent.RejectUnit(other);
    }
    EXPECT_EQ(agent.GetRejectedUnits().GetSize(), 2);
    EXPECT_EQ(army._RejectingAgents.GetSize(), 1);
    agent.RemoveRejection(army);
    EXPECT_FALSE(agent.HasRejectedUnit(army));
    EXPECT_TRUE(army._RejectingAgents.IsEmpty());
    EXPECT_EQ(agent.GetRejectedUnits().GetSize(), 1);
    EXPECT_TRUE(agent.HasRejectedUnit(other));
    for (auto& unit : units_)
        if (unit.get() == &other)
            unit.reset();
    EXPECT_TRUE(agent.GetRejectedUnits().IsEmpty());
}

// The answer is the same whichever side holds the longer list: an agent that turned down many
// units, and a unit turned down by many agents.
TEST_F(AgentTest, ARejectionIsFoundFromEitherSide)
{
    TestAgent& busy = Agent("busy");
    std::vector<TestAgent*> others;
    for (int i = 0; i < 4; ++i)
        others.push_back(&Agent("other", &busy));
    CQZLandUnit& army = Make<Army>(1);
    std::vector<CQZLandUnit*> many;
    for (int i = 0; i < 5; ++i) {
        many.push_back(&Make<Army>(2 + i));
        busy.RejectUnit(*many.back());
    }
    for (TestAgent* other : others)
        other->RejectUnit(army);
    const struct {
        CAIAgent* agent;
        CQZUnit* unit;
        bool rejected;
    } cases[] = {
        {&busy, &army, false}, // the agent's list is the longer
        {&busy, many[3], true},
        {others[2], &army, true},    // the unit's list is the longer
        {others[2], many[0], false}, // both short
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.agent->HasRejectedUnit(*c.unit), c.rejected);
    busy.RemoveRejection(*many[3]);
    others[2]->RemoveRejection(army);
    EXPECT_FALSE(busy.HasRejectedUnit(*many[3]));
    EXPECT_FALSE(others[2]->HasRejectedUnit(army));
    EXPECT_TRUE(others[1]->HasRejectedUnit(army));
}

TEST_F(AgentTest, ABattleAsksTheUnitsAgentWhetherToRetreat)
{
    TestAgent& agent = Agent("agent");
    CQZLandUnit& army = Make<Army>(1);
    EXPECT_FALSE(CheckForRetreat(&army)); // no agent
    agent.AcceptUnit(army);
    EXPECT_FALSE(CheckForRetreat(&army));
    agent._bRetreat = true;
    EXPECT_TRUE(CheckForRetreat(&army));
}

TEST_F(AgentTest, UnitServices)
{
    CQZLandUnit& army = Make<Army>(1, 3);
    EXPECT_EQ(army.GetFinalDestination(), 1);
    army._Path.Append(2);
    army._Path.Append(3);
    EXPECT_EQ(army.GetFinalDestination(), 3);

    EXPECT_FALSE(army.isAttackerCombat());
    army.CombatStarted(DynamicID(CQZID{5100, 1}), false);
    EXPECT_FALSE(army.isAttackerCombat());
    army.CombatStarted(DynamicID(CQZID{5100, 1}), true);
    EXPECT_TRUE(army.isAttackerCombat());

    // Elan 0.5, 1 and 0.3 (mean 0.6); strengths 30, 60 and an irregular's 90 counted as 30.
    const float elan[] = {0.5f, 1.0f, 0.3f};
    const float strength[] = {30, 60, 90};
    int i = 0;
    for (CDivision* division : army._Divisions) {
        division->_vElan = elan[i];
        division->_vStrength = strength[i];
        ++i;
    }
    (*army._Divisions.Tail())->_nType = TARQDivisionType(3);
    EXPECT_NEAR(army.GetStrengthFactor(), 0.6f * 120 * 0.01f, 1e-5f);
    EXPECT_EQ(Make<Army>(1, 0).GetStrengthFactor(), 0.0f);
}

// Attrition of 0.6 a province: the running total is cut after every step.
class WornArmy : public Army {
public:
    float GetAttritionValue(CProvince&) override { return 1.6f; }
};

TEST_F(AgentTest, PathAttritionIsCutToWholeNumbersStepByStep)
{
    WornArmy& army = Make<WornArmy>(1);
    EXPECT_EQ(army.CalcPathAttrition(), 0.0f);
    for (int p : {2, 3, 4})
        army._Path.Append(p);
    EXPECT_EQ(army.CalcPathAttrition(), 3.0f); // 1.6 → 1, 2.6 → 2, 3.6 → 3
}

TEST_F(AgentTest, NationalProvincesAndProvincialLimits)
{
    Us()._NationalProvinces.Append(3);
    EXPECT_TRUE(P(3).IsNational(kUs));
    EXPECT_FALSE(P(3).IsNational(kThem));
    EXPECT_FALSE(P(4).IsNational(kUs));
    EXPECT_FALSE(P(3).IsNational(0));
    EXPECT_FALSE(P(3).IsNational(5000));
    EXPECT_EQ(Us().GetProvincialLimit(3), 0);
}

} // namespace
} // namespace ai_test
