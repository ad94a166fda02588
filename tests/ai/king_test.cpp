/*
 * Checks how the king, the head of one computer country's agents, starts its sub-agents, shares
 * out armies, fleets, money and provinces, and plans its own work. Tests lay out a row of
 * provinces with Build, set the war flag where it matters and then call Init, after which King()
 * gives a running king. From there they send notices and ticks by hand and read the outcome from
 * the agent tree, the agent id stored in a unit and the events waiting in gEventScheduler. Posted
 * events take effect when a test calls ProcessAll or RunDays, so ordering something and carrying
 * it out can be checked apart.
 */
#include "ai/ai_admiral.h"
#include "ai/ai_garrison_minister.h"
#include "ai/ai_general.h"
#include "ai/king_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

class KingTest : public KingWorld {
protected:
    std::vector<std::string> SubAgentNames()
    {
        std::vector<std::string> names;
        for (CAIAgent* agent : King().GetSubAgents())
            names.emplace_back(agent->GetName());
        return names;
    }
    // Goes through the id stored in the unit, so the answer is the agent now registered under that
    // id.
    static CAIAgent* AgentOf(const CQZUnit& unit) { return CAIAgent::GetAgent(unit._AgentID); }
};

TEST_F(KingTest, StartsItsAgentsInOrderAndTakesTheCountrysForces)
{
    // Two land areas of ours; the capital lies in the second.
    Build("..-..~");
    // Build numbers provinces from 1: the row gives the areas {1, 2} and {4, 5}, the neighbour at
    // 3 and sea at 6. Province 5 therefore lies in areas_[1].
    ai_->_nCapital = 5;
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(6, 1);
    std::srand(7);
    ai_->Init();

    ASSERT_TRUE(King().IsRunning());
    // The comparison is exact, so an added agent or another starting order has to be entered here
    // too. The two generals at the end match the two land areas.
    EXPECT_EQ(SubAgentNames(), (std::vector<std::string>{"Admiral", "Reinforcements", "Architect",
                                                         "Foreign Minister", "Armament Minister",
                                                         "_CAI_PLAN_DEFEND_", "_CAI_PLAN_DEFEND_",
                                                         "General", "General"}));
    for (CAIAgent* agent : King().GetSubAgents())
        EXPECT_TRUE(agent->IsRunning()) << agent->GetName();
    // The capital's general comes first.
    ASSERT_EQ(King().GetGenerals().GetSize(), 2);
    EXPECT_EQ((*King().GetGenerals().begin())->GetLandArea(), areas_[1]);
    // At peace the garrison takes the armies; the admiral holds the fleets.
    EXPECT_EQ(AgentOf(army), King().GetGarrisonMinister());
    EXPECT_EQ(AgentOf(fleet), King().GetAdmiral());
    EXPECT_TRUE(King().GetArmyList()->IsEmpty());
    // Every province of ours is a candidate barrack and port, held by the king.
    std::vector<int> provinces;
    for (CProvince* province : King().GetProvinces()) {
        provinces.push_back(province->GetNumber());
        EXPECT_EQ(province->_pAIHolder, &King());
    }
    EXPECT_EQ(provinces, (std::vector<int>{1, 2, 4, 5}));
    // The king's first tick is 20 to 39 days away (its ministers schedule their own).
    std::vector<Scheduled> ticks;
    for (const Scheduled& tick : Waiting(157))
        if (tick.target == King().GetID())
            ticks.push_back(tick);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_GE(ticks[0].day, 20);
    EXPECT_LE(ticks[0].day, 39);
}

TEST_F(KingTest, AtWarTheArmiesStayWithTheKing)
{
    Build("..-");
    // Set before Init, because the forces are dealt out during Init: at peace the same army would
    // go to the garrison minister.
    ai_->_pDiplomacy->_bAtWar = true;
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    ai_->Init();
    EXPECT_EQ(AgentOf(army), &King());
    EXPECT_TRUE(King().GetArmyList()->Contains(&army));
}

// The delay is rand() % 20 + 20, and at war a quarter of it in whole days: a draw of 20 gives 5,
// one of 39 gives 9. The test repeats the draw under the same seed, so an extra call of rand ahead
// of the king's own would break it.
TEST_F(KingTest, TicksEvery20To39DaysAtPeaceAnd5To9AtWar)
{
    Build("..");
    ai_->Init();
    struct Case {
        unsigned seed;
        bool war;
    };
    for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        ai_->_pDiplomacy->_bAtWar = c.war;
        std::srand(c.seed);
        const int draw = std::rand() % 20 + 20;
        // Seeded again, because working out the expected draw has already moved the generator on.
        std::srand(c.seed);
        EXPECT_EQ(King().GetDistributionDelay(), c.war ? draw / 4 : draw) << c.seed;
    }
    // Each tick schedules the next at that distance.
    ai_->_pDiplomacy->_bAtWar = true;
    // Drops the ticks that Init left waiting, so that the one found below comes from NotifyTick.
    gEventScheduler.Erase();
    std::srand(5);
    const int expected = (std::rand() % 20 + 20) / 4;
    std::srand(5);
    King().NotifyTick(0);
    const auto ticks = Waiting(157);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].day, expected);
    EXPECT_EQ(ticks[0].target, King().GetID());
}

TEST_F(KingTest, PoolsKeepToTheCountrysManpowerAndStayFinite)
{
    Build("..");
    ai_->Init();
    ai_->_vManpower = 10.0f;
    King().AddManPower(4.0f);
    EXPECT_FLOAT_EQ(King().GetManPower(), 4.0f);
    // 4 + 20 would make 24; the pool is filled up to the country's 10 instead of refusing the
    // whole amount.
    King().AddManPower(20.0f);
    EXPECT_FLOAT_EQ(King().GetManPower(), 10.0f);

    // A non-finite amount or result leaves the money as it was.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float start;
        float amount;
        bool add;
        float after;
    };
    // In the overflow case both operands are finite and the sum alone is infinite, so testing the
    // amount would not be enough: the result counts too.
    const Case cases[] = {
        {"add", 5.0f, 2.0f, true, 7.0f},
        {"remove", 5.0f, 2.0f, false, 3.0f},
        {"add infinity", 5.0f, inf, true, 5.0f},
        {"add nan", 5.0f, nan, true, 5.0f},
        {"remove infinity", 5.0f, inf, false, 5.0f},
        {"remove nan", 5.0f, nan, false, 5.0f},
        {"overflow", std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), true,
         std::numeric_limits<float>::max()},
    };
    for (const Case& c : cases) {
        // Taking off the whole balance gives 0 as long as it is finite, so a case does not start
        // from what the one before left.
        King().RemoveMoney(King().GetMoney());
        King().AddMoney(c.start);
        if (c.add)
            King().AddMoney(c.amount);
        else
            King().RemoveMoney(c.amount);
        EXPECT_FLOAT_EQ(King().GetMoney(), c.after) << c.name;
    }
}

TEST_F(KingTest, ManpowerRequestsAreNeverServed)
{
    Build("..");
    ai_->Init();
    ai_->_vManpower = 10.0f;
    King().AddManPower(10.0f);
    TestPlan& plan = MakePlan(1.0f);
    King().RequestManPower(plan, 3.0f);
    // The pool of 10 could cover the 3 asked for. The request posts its event all the same, and
    // after two days both the pool and the request are unchanged.
    EXPECT_EQ(Waiting(169).size(), 1u);
    RunDays(2);
    EXPECT_FLOAT_EQ(King().GetManPower(), 10.0f);
    EXPECT_EQ(King().GetRequests(kAIManPower).GetSize(), 1);
}

TEST_F(KingTest, AnArmyOutOfCombatIsOfferedTheNextDay)
{
    Build("...");
    ai_->_pDiplomacy->_bAtWar = true;
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    ai_->Init();
    gEventScheduler.Erase();
    King().NotifyArmyFinishedCombat(army);
    const auto ticks = Waiting(169);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].day, 1);
    // Once only until it is served.
    King().NotifyArmyMoved(army);
    // The second notice finds an event already waiting for the army and adds none, so repeated
    // moves do not pile up offers.
    EXPECT_EQ(Waiting(169).size(), 1u);
}

TEST_F(KingTest, RemovingABarrackKeepsTheProvince)
{
    Build("..");
    ai_->Init();
    // Serving as a barrack and being held by the king are separate: the first ends here, while the
    // province list and _pAIHolder stay as they were.
    EXPECT_TRUE(King().RemoveBarrack(P(1)));
    EXPECT_TRUE(King().GetProvinces().Contains(&P(1)));
    EXPECT_EQ(P(1)._pAIHolder, &King());
}

TEST_F(KingTest, ACancelledGeneralLeavesTheListAndTheNextAreaNoticeMakesANewOne)
{
    Build("..");
    ai_->Init();
    CAIGeneral* general = King().GetGeneral(*areas_[0]);
    ASSERT_NE(general, nullptr);
    general->Cancel();
    EXPECT_EQ(King().GetGeneral(*areas_[0]), nullptr);
    EXPECT_FALSE(King().GetSubAgents().Contains(general));
    King().NotifyLandAreaAdded(*areas_[0]);
    CAIGeneral* next = King().GetGeneral(*areas_[0]);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsRunning());
}

// An agent goes in steps. Cancel takes it out of the tree, the king's next tick recovers its units
// and posts the kill, and running the scheduler deletes it. Recovery has to precede the kill,
// since the army names its agent by id and would be left with the id of a deleted one.
TEST_F(KingTest, ACancelledSubAgentIsKilledAtTheNextTickAfterItsArmiesCameBack)
{
    Build("..");
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    ai_->Init();
    auto* garrison = King().GetGarrisonMinister();
    ASSERT_EQ(AgentOf(army), garrison);
    // Kept because the pointer may not be followed after the kill; the lookup by id then gives
    // null.
    const CQZID id = garrison->GetID();
    gEventScheduler.Erase();
    garrison->Cancel();
    // Out of the tree, alive, and not yet killed.
    EXPECT_FALSE(King().GetSubAgents().Contains(garrison));
    EXPECT_EQ(CAIAgent::GetAgent(id), garrison);
    EXPECT_TRUE(Waiting(158).empty());

    King().NotifyTick(0);
    // The repair pass gave the army to the king before the kill.
    EXPECT_EQ(AgentOf(army), &King());
    const auto kills = Waiting(158);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].target, id);
    gEventScheduler.ProcessAll();
    EXPECT_EQ(CAIAgent::GetAgent(id), nullptr);
}

TEST_F(KingTest, PeaceWhileAtWarWithAThirdCountryChangesNothing)
{
    Build("..-");
    ai_->_pDiplomacy->_bAtWar = true;
    ai_->Init();
    // The army of a plan given up: the upkeep that peace runs gives it back to the king, and
    // the balancing hands the king's idle army at home to the garrison.
    for (const bool stillAtWar : {true, false}) {
        CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
        TestPlan& plan = MakePlan(1.0f);
        plan.AssignArmy(army);
        plan.Cancel();
        // This flag decides. While it is set, the notice of peace with one country leaves the army
        // with the cancelled plan.
        ai_->_pDiplomacy->_bAtWar = stillAtWar;
        King().NotifyPeace(*ai_, *them_);
        CAIAgent* garrison = King().GetGarrisonMinister();
        EXPECT_EQ(AgentOf(army), stillAtWar ? static_cast<CAIAgent*>(&plan) : garrison)
            << stillAtWar;
    }
}

TEST_F(KingTest, CleanupReleasesEverything)
{
    Build("..");
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    ai_->Init();
    King().AddMoney(5.0f);
    // Saved because GetKing() is null after Cleanup, while the object itself lives until its kill
    // event runs and can still be read.
    CAIKing* king = ai_->GetKing();
    const CQZID id = king->GetID();
    ai_->Cleanup();
    EXPECT_EQ(ai_->GetKing(), nullptr);
    EXPECT_FALSE(ai_->HasKing());
    EXPECT_EQ(army._AgentID, NOID);
    EXPECT_FLOAT_EQ(king->GetMoney(), 0.0f);
    EXPECT_TRUE(king->GetGenerals().IsEmpty());
    // Its kill event deletes it.
    gEventScheduler.ProcessAll();
    EXPECT_EQ(CAIAgent::GetAgent(id), nullptr);
}

} // namespace
