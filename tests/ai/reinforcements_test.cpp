/*
 * Checks when the reinforcement agent ticks and which divisions it files requests for, then how
 * the architect agent reacts to war and peace. Both fixtures build a small world on ForcesWorld
 * and initialise the country's AI. The reinforcement tests call Start themselves, after making any
 * units and before setting manpower, then read the filed investments back as division ids. The
 * architect tests find the AI already initialised and watch its sub-agents, its Retry answer and
 * the shared event queue.
 */
#include "ai/ai_architect.h"
#include "ai/ai_reinforcements.h"
#include "ai/forces_world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using namespace ai_test;

class ReinforcementsTest : public ForcesWorld {
protected:
    void SetUp() override
    {
        ForcesWorld::SetUp();
        Build("..");
        ai_->_nCapital = 1;
    }
    void Start()
    {
        std::srand(3);
        ai_->Init();
        // Drops whatever Init may have filed, so that Reinforced sees just the requests of the
        // call under test.
        Investments().clear();
    }
    std::vector<CQZID> Reinforced() const
    {
        std::vector<CQZID> ids;
        for (const Investment& request : InvestmentsOf(105))
            ids.push_back(request.id);
        return ids;
    }
    CAIReinforcements& Reinforcements() { return *King().GetReinforcements(); }
};

TEST_F(ReinforcementsTest, FirstTickInTwoToFourDaysThenEveryOneToFour)
{
    Start();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const struct {
            bool start;
            int low, high;
        } cases[] = {{true, 2, 4}, {false, 1, 4}};
        for (const auto& c : cases) {
            // Empties the queue of Init's events and the previous case's tick; otherwise the count
            // of exactly one below would fail.
            gEventScheduler.Erase();
            std::srand(seed);
            if (c.start)
                Reinforcements().Start();
            else
                Reinforcements().NotifyTick(0);
            int ticks = 0;
            for (const Scheduled& tick : Waiting(157)) {
                if (tick.target != Reinforcements().GetID())
                    continue;
                ++ticks;
                EXPECT_GE(tick.day, c.low);
                EXPECT_LE(tick.day, c.high);
            }
            EXPECT_EQ(ticks, 1);
        }
    }
}

// In the {2, 1, 3, 3} row three needs of 0.3 leave 1.1, so the budget never runs out. NaN compares
// false with everything, so a plain "below 1" check would let it through; its row expects no
// request.
TEST_F(ReinforcementsTest, TheManpowerBudgetLastsUntilItFallsToZero)
{
    const struct {
        float manpower;
        float modelManpower; // a full division's men
        int divisions;       // each at 70 of 100
        int reinforced;
    } cases[] = {
        {0.5f, 1, 1, 0}, // below 1: nothing
        {1, 100, 1, 1},  // needs 30: still reinforced
        {1, 1, 5, 4},    // 0.3 each: the fourth takes the budget below 0
        {2, 1, 3, 3},    {std::numeric_limits<float>::quiet_NaN(), 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manpower);
        // Each case needs a fresh world, but the framework sets up one per test; its own final
        // TearDown then matches the last SetUp here.
        TearDown();
        SetUp();
        Model(0, 10, 0, c.modelManpower);
        CQZLandUnit& army = Make<CQZLandUnit>(1, 0);
        for (int i = 0; i < c.divisions; ++i)
            AddDivision(army, 0, 70);
        Start();
        ai_->_vManpower = c.manpower;
        Reinforcements().ReinforceUnits();
        EXPECT_EQ(Reinforced().size(), static_cast<size_t>(c.reinforced));
    }
}

TEST_F(ReinforcementsTest, CandidatesFollowTheUnitListAndEachUnitsDivisions)
{
    Model(0, 10, 0, 1);
    CQZLandUnit& first = Make<CQZLandUnit>(1, 0);
    const CDivision& a = AddDivision(first, 0, 50);
    AddDivision(first, 0, 100); // at full strength
    const CDivision& b = AddDivision(first, 0, 50);
    CQZLandUnit& second = Make<CQZLandUnit>(2, 0);
    const CDivision& c = AddDivision(second, 0, 50);
    Start();
    // Ample for the three needs of 0.5 each, so the budget cannot shorten the list.
    ai_->_vManpower = 100;

    Reinforcements().ReinforceUnits();
    EXPECT_EQ(Reinforced(), (std::vector<CQZID>{a.GetID(), b.GetID(), c.GetID()}));
}

TEST_F(ReinforcementsTest, LentBorrowedAndNavalUnitsAreNeverReinforced)
{
    Model(0, 10, 0, 1);
    Model(23, 10, 0, 1);
    CQZLandUnit& lent = Make<CQZLandUnit>(1, 0);
    AddDivision(lent, 0, 50);
    // Still owned by the country but controlled by another; the borrowed unit below is the
    // reverse, so owner and controller are each tested alone.
    lent._nController = kThem;
    CQZLandUnit& borrowed = Make<CQZLandUnit>(1, 0);
    AddDivision(borrowed, 0, 50);
    borrowed._nOwner = kThem;
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(1, 0);
    AddDivision(fleet, 23, 50);
    Start();
    ai_->_vManpower = 100;

    Reinforcements().ReinforceUnits();
    EXPECT_TRUE(Reinforced().empty());
}

class ArchitectTest : public ForcesWorld {
protected:
    void SetUp() override
    {
        ForcesWorld::SetUp();
        Build("..-");
        ai_->_nCapital = 1;
        ai_->Init();
    }
    CAIArchitect& Architect() { return *King().GetArchitect(); }
};

TEST_F(ArchitectTest, SchedulesNoTickOfItsOwn)
{
    for (const Scheduled& tick : Waiting(157))
        EXPECT_NE(tick.target, Architect().GetID());
    EXPECT_TRUE(Architect().Retry());
}

TEST_F(ArchitectTest, AWarOfItsCountryLeavesItWithoutSubAgents)
{
    MakePlan(1.0f, &Architect());
    MakePlan(2.0f, &Architect());
    EXPECT_FALSE(Architect().Retry());

    // Another country's war changes nothing.
    Architect().NotifyWar(*them_, *them_);
    EXPECT_EQ(Architect().GetSubAgents().GetSize(), 2);

    // The flag is set by hand before the notice, and it also makes Retry refuse later, once the
    // plans are gone.
    ai_->_pDiplomacy->_bAtWar = true;
    King().NotifyWar(*ai_, *them_);
    EXPECT_TRUE(Architect().GetSubAgents().IsEmpty());
    EXPECT_TRUE(Architect().IsRunning());
    // Each cancelled plan is killed through its kill event.
    EXPECT_EQ(Waiting(158).size(), 2u);
    gEventScheduler.ProcessAll();
    // At war it still does not retry.
    EXPECT_FALSE(Architect().Retry());
    ai_->_pDiplomacy->_bAtWar = false;
    // The country comes second here but first in the war notice, so both positions are covered.
    Architect().NotifyPeace(*them_, *ai_);
    EXPECT_TRUE(Architect().Retry());
}

} // namespace
