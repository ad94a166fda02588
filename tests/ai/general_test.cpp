/*
 * Checks how a general ranks candidate plans, starts them within his limit, and offers armies to
 * the plans already running. A candidate goes through AddConsideration, which keeps the best two,
 * and StartConsideredPlans or NotifyTick then starts or destroys it. The test plans note each
 * offer and their own destruction in lists of the fixture, so the tests can check the order of
 * events as well as the outcome. A candidate the general refuses stays with the caller, who must
 * delete it.
 */
#include "ai/ai_general.h"
#include "ai/ministers_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

// A military plan of the tests: a kind, a priority, a target, and a note when it goes.
class TestMilitaryPlan : public CAIMilitaryPlan {
public:
    TestMilitaryPlan(CAIKing& king, float priority, int kind, std::vector<std::string>* gone,
                     std::string name)
        : CAIMilitaryPlan(king), _nKind(kind), _pGone(gone), _Name(std::move(name))
    {
        SetPriority(priority);
    }
    // Notes the moment of real destruction, which for a canceled plan comes later than the
    // cancellation. The armies are not the plan's to delete, so its list just lets go of them.
    ~TestMilitaryPlan() override
    {
        if (_pGone != nullptr)
            _pGone->push_back(_Name);
        _Armies.RemoveAll();
    }
    int GetPlanType() const override { return _nKind; }
    CQZUnitList* GetArmyList() override { return &_Armies; }
    // The offer is noted before anything else, so refused offers show up too and a nested offer is
    // listed after the one that caused it. The callback runs before the answer is chosen and may
    // still change it. The offers list is not checked for null, so plans must come from Candidate
    // or Running.
    bool AssignArmy(CQZLandUnit& army) override
    {
        _pOffers->push_back(_Name);
        if (_OnOffer)
            _OnOffer();
        if (!_bAccepts)
            return false;
        AcceptUnit(army);
        return true;
    }
    void DetachArmy(CQZLandUnit& army) override { _Armies.Remove(&army); }

    int _nKind;
    std::vector<std::string>* _pGone;
    std::vector<std::string>* _pOffers = nullptr;
    std::string _Name;
    bool _bAccepts = true;
    std::function<void()> _OnOffer;
    CQZArmyList _Armies;
};

class GeneralTest : public MinistersWorld {
protected:
    void SetUp() override
    {
        MinistersWorld::SetUp();
        Build(".....");
        ai_->Init();
        general_ = King().GetGeneral(*areas_[0]);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // general.
        ASSERT_NE(general_, nullptr);
    }
    void TearDown() override
    {
        // The kill events of the plans that went.
        gEventScheduler.ProcessAll();
        MinistersWorld::TearDown();
    }
    // A candidate, not yet started, of the general.
    TestMilitaryPlan* Candidate(float priority, const std::string& name, int kind = 2,
                                int target = 1)
    {
        auto* plan = new TestMilitaryPlan(King(), priority, kind, &gone_, name);
        plan->Create(*general_);
        plan->SetTargetProvince(&P(target));
        plan->_pOffers = &offers_;
        return plan;
    }
    // A running plan of the general.
    TestMilitaryPlan* Running(float priority, const std::string& name, int target = 1)
    {
        TestMilitaryPlan* plan = Candidate(priority, name, 2, target);
        // Adds the plan straight to the sub-agents, past the consideration and its ranking, so a
        // test can fill the general up to his limit.
        general_->AddAgent(*plan);
        plan->Start();
        return plan;
    }
    // Names come in the general's order, best first. The cast is unchecked and holds because the
    // fixture gives the general no other type of plan.
    std::vector<std::string> Considered() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < general_->GetConsideredCount(); ++i)
            names.push_back(static_cast<TestMilitaryPlan*>(general_->GetConsidered(i))->_Name);
        return names;
    }

    CAIGeneral* general_ = nullptr;
    // Plans write here from their destructors, which can run as late as TearDown, so the fixture
    // holds the lists and not the test body.
    std::vector<std::string> gone_;
    std::vector<std::string> offers_;
};

TEST_F(GeneralTest, KeepsTheTwoBestConsideredPlans)
{
    EXPECT_EQ(general_->GetPlanLimit(), 2);
    EXPECT_TRUE(general_->AddConsideration(Candidate(5, "five")));
    EXPECT_TRUE(general_->AddConsideration(Candidate(3, "three")));
    TestMilitaryPlan* equal = Candidate(3, "another three");
    EXPECT_FALSE(general_->AddConsideration(equal)) << "it does not outrank the second";
    EXPECT_EQ(Considered(), (std::vector<std::string>{"five", "three"}));
    delete equal;
    // Deleting the refused plan noted its name, which would spoil the check that "three" alone is
    // destroyed next.
    gone_.clear();
    EXPECT_TRUE(general_->AddConsideration(Candidate(4, "four")));
    EXPECT_EQ(Considered(), (std::vector<std::string>{"five", "four"}));
    EXPECT_EQ(gone_, (std::vector<std::string>{"three"}));
    // Equal priorities keep the earlier plan first.
    EXPECT_TRUE(general_->AddConsideration(Candidate(5, "second five")));
    EXPECT_EQ(Considered(), (std::vector<std::string>{"five", "second five"}));
    // One considered-plans tick waits, however many plans were kept.
    int ticks = 0;
    // Ticks of the same event may wait for other agents, so the target and the day are compared as
    // well.
    for (const Scheduled& tick : Waiting(157))
        ticks += tick.target == general_->GetID() && tick.day == 1;
    EXPECT_EQ(ticks, 1);
}

TEST_F(GeneralTest, AtTheLimitABetterPlanDisplacesTheWorstRunningOne)
{
    TestMilitaryPlan* worst = Running(1, "one", 2);
    TestMilitaryPlan* good = Running(6, "six", 3);
    ASSERT_EQ(general_->GetNumPlans(), 2);
    // With the limit of 2 reached, 2 beats the running 1 and takes its place. The next candidate,
    // 1.5, then faces 2 and 6, beats neither and is destroyed.
    TestMilitaryPlan* two = Candidate(2, "two", 2, 4);
    general_->AddConsideration(two);
    general_->AddConsideration(Candidate(1.5f, "one and a half", 2, 5));
    general_->StartConsideredPlans();
    EXPECT_TRUE(two->IsRunning());
    EXPECT_TRUE(general_->GetSubAgents().Contains(two));
    EXPECT_TRUE(worst->IsCanceled());
    EXPECT_FALSE(general_->GetSubAgents().Contains(worst));
    EXPECT_TRUE(good->IsRunning());
    EXPECT_EQ(general_->GetConsideredCount(), 0);
    // The displaced plan "one" is missing here because it is canceled but not yet destroyed; that
    // waits for its kill event.
    EXPECT_EQ(gone_, (std::vector<std::string>{"one and a half"}));
}

TEST_F(GeneralTest, AtTheLimitAWeakerPlanStartsNothing)
{
    Running(3, "three", 2);
    Running(6, "six", 3);
    general_->AddConsideration(Candidate(2, "two", 2, 4));
    general_->StartConsideredPlans();
    EXPECT_EQ(general_->GetNumPlans(), 2);
    EXPECT_EQ(gone_, (std::vector<std::string>{"two"}));
}

TEST_F(GeneralTest, NoInvasionStartsWhileTheKingRunsFour)
{
    struct Case {
        int running;
        bool starts;
    };
    // Three running invasions still allow a fourth. The case of 5 shows that the limit holds
    // beyond 4 and not just at it.
    for (const Case c : {Case{3, true}, Case{4, false}, Case{5, false}}) {
        SCOPED_TRACE(c.running);
        gone_.clear();
        // Set anew in each pass, since the fixture is not rebuilt between cases and starting or
        // canceling an invasion may change the count.
        King()._nRunningInvasions = c.running;
        TestMilitaryPlan* invasion = Candidate(50, "invasion", 16, 3);
        general_->AddConsideration(invasion);
        general_->NotifyTick(0);
        if (c.starts) {
            EXPECT_TRUE(invasion->IsRunning());
            invasion->Cancel();
        } else {
            // The plan has been destroyed in this branch, so its pointer must not be read; the
            // note it left is checked instead.
            EXPECT_EQ(gone_, (std::vector<std::string>{"invasion"}));
        }
        EXPECT_EQ(general_->GetConsideredCount(), 0);
    }
}

TEST_F(GeneralTest, AnArmyGoesToTheNearestPlanThatTakesItOrIsRejected)
{
    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    EXPECT_FALSE(general_->AssignArmy(army)) << "no plan at all";
    EXPECT_TRUE(general_->HasRejectedUnit(army));
    // The same army is offered again below, so its rejection is cleared first.
    general_->ClearRejectionList();

    TestMilitaryPlan* far = Running(5, "far", 5);
    TestMilitaryPlan* near = Running(5, "near", 2);
    // The nearer plan, with target 2 against 5 for an army in 1, is asked first and refuses, so
    // the offer has to move on to the far one.
    near->_bAccepts = false;
    EXPECT_TRUE(general_->AssignArmy(army));
    EXPECT_EQ(offers_, (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(army.GetAgent(), far);

    far->_bAccepts = false;
    offers_.clear();
    CQZLandUnit& other = Make<CQZLandUnit>(1, 1);
    EXPECT_FALSE(general_->AssignArmy(other)) << "every plan refuses it";
    EXPECT_TRUE(general_->HasRejectedUnit(other));
    EXPECT_EQ(offers_, (std::vector<std::string>{"near", "far"}));

    // A unit on its way out is offered to nobody.
    offers_.clear();
    CQZLandUnit& dying = Make<CQZLandUnit>(1, 1);
    dying._bDeleting = true;
    EXPECT_FALSE(general_->GiveToClosestPlan(dying));
    EXPECT_TRUE(offers_.empty());
}

TEST_F(GeneralTest, AnOfferMadeDuringAnotherKeepsItsOwnList)
{
    TestMilitaryPlan* near = Running(5, "near", 2);
    TestMilitaryPlan* far = Running(5, "far", 5);
    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    CQZLandUnit& other = Make<CQZLandUnit>(5, 1);
    // Offered the army, the near plan hears of the other army, which is offered in turn (the
    // far plan is nearer to it and takes it), and then turns the first army down.
    bool nested = false;
    // The flag stops the callback from starting another offer if the near plan is asked again,
    // which would otherwise recurse.
    near->_OnOffer = [&] {
        if (nested)
            return;
        nested = true;
        EXPECT_TRUE(general_->GiveToClosestPlan(other));
    };
    near->_bAccepts = false;
    EXPECT_TRUE(general_->GiveToClosestPlan(army));
    // In order: the first army to near, the other army to far from within that offer, then the
    // first army to far. If both offers shared one list of plans, the inner one would disturb the
    // rest of the outer one.
    EXPECT_EQ(offers_, (std::vector<std::string>{"near", "far", "far"}));
    EXPECT_EQ(other.GetAgent(), far);
    EXPECT_EQ(army.GetAgent(), far);
}

TEST_F(GeneralTest, AConsideredPlansTickIsScheduledOnceUntilItComes)
{
    auto count = [this] {
        int ticks = 0;
        for (const Scheduled& tick : Waiting(157))
            ticks += tick.target == general_->GetID() && tick.day == 1;
        return ticks;
    };
    const int before = count();
    general_->Tick(1, 0);
    general_->Tick(1, 0);
    // A tick may already wait from the set-up. Then the two calls add nothing; otherwise they add
    // one between them.
    EXPECT_EQ(count(), before + (before == 0 ? 1 : 0));
    EXPECT_TRUE(general_->IsConsiderTickScheduled());
    general_->NotifyTick(0);
    EXPECT_FALSE(general_->IsConsiderTickScheduled());
}

TEST_F(GeneralTest, TheBaseIsTheInlandProvinceWithTheStrongestFort)
{
    // The forts are equal, so the coast alone rules out 3 and leaves 2.
    P(2)._nLandFortressLevel = 1;
    P(3)._nLandFortressLevel = 1;
    P(3)._bCoastal = true;
    general_->CalcBase();
    EXPECT_EQ(general_->GetBase(), &P(2));
}

} // namespace
