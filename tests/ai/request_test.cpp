#include "ai/king_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

class RequestTest : public KingWorld {
protected:
    void SetUp() override
    {
        KingWorld::SetUp();
        Build("....~");
        // At war the king keeps the armies it starts with.
        ai_->_pDiplomacy->_bAtWar = true;
        ai_->Init();
    }
    // Serves the type's requests as tomorrow's distribution would.
    void Distribute(AIResourceType type) { King().HandleRequest(type); }
};

TEST_F(RequestTest, EqualPrioritiesAreServedInFilingOrder)
{
    TestPlan& first = MakePlan(1.0f);
    TestPlan& second = MakePlan(1.0f);
    TestPlan& higher = MakePlan(2.0f);
    King().RequestMoney(first, 3.0f);
    King().RequestMoney(second, 3.0f);
    King().RequestMoney(higher, 3.0f);
    std::vector<CAIPlan*> order;
    for (CAIRequest* request : King().GetRequests(kAIMoney))
        order.push_back(request->GetPlanPtr());
    EXPECT_EQ(order, (std::vector<CAIPlan*>{&higher, &first, &second}));

    King().AddMoney(7.0f);
    Distribute(kAIMoney);
    EXPECT_FLOAT_EQ(higher.money, 3.0f);
    EXPECT_FLOAT_EQ(first.money, 3.0f);
    EXPECT_FLOAT_EQ(second.money, 1.0f);
    // The one left short stays queued.
    ASSERT_EQ(King().GetRequests(kAIMoney).GetSize(), 1);
    EXPECT_EQ((*King().GetRequests(kAIMoney).begin())->GetPlanPtr(), &second);
}

template <class Request>
bool Is(const CAIRequest* request)
{
    return dynamic_cast<const Request*>(request) != nullptr;
}

// Each pooled resource is asked for with its own kind of request, which the next day's
// distribution meets from the king's pool of that resource; manpower is never handed out.
TEST_F(RequestTest, EachPooledResourceHasItsOwnRequestMetFromItsOwnPool)
{
    using File = void (CAIKing::*)(CAIPlan&, float);
    using Add = void (CAIKing::*)(float);
    using Pool = float (CAIKing::*)();
    struct Case {
        AIResourceType type;
        File file;
        Add add;
        Pool pool;
        bool (*matches)(const CAIRequest*);
        bool served;
    };
    const Case cases[] = {
        {kAIMoney, &CAIKing::RequestMoney, &CAIKing::AddMoney, &CAIKing::GetMoney,
         &Is<CAIMoneyRequest>, true},
        {kAIManPower, &CAIKing::RequestManPower, &CAIKing::AddManPower, &CAIKing::GetManPower,
         &Is<CAIManPowerRequest>, false},
        {kAIColonists, &CAIKing::RequestColonists, &CAIKing::AddColonists, &CAIKing::GetColonists,
         &Is<CAIColonistRequest>, true},
        {kAIDiplomats, &CAIKing::RequestDiplomats, &CAIKing::AddDiplomats, &CAIKing::GetDiplomats,
         &Is<CAIDiplomatRequest>, true},
        {kAIMerchants, &CAIKing::RequestMerchants, &CAIKing::AddMerchants, &CAIKing::GetMerchants,
         &Is<CAIMerchantRequest>, true},
    };
    ai_->_vManpower = 10.0f;
    for (const Case& c : cases) {
        (King().*c.add)(5.0f);
        const float before = (King().*c.pool)();
        TestPlan& plan = MakePlan(1.0f);
        (King().*c.file)(plan, 3.0f);
        const CAIRequest* request = plan.RequestSlot(c.type);
        ASSERT_NE(request, nullptr) << c.type;
        EXPECT_TRUE(c.matches(request)) << c.type;
        EXPECT_EQ(request->GetType(), c.type);
        RunDays(1);
        EXPECT_FLOAT_EQ((King().*c.pool)(), c.served ? before - 3.0f : before) << c.type;
        EXPECT_EQ(plan.RequestSlot(c.type) == nullptr, c.served) << c.type;
        EXPECT_EQ(King().GetRequests(c.type).IsEmpty(), c.served) << c.type;
        King().DestroySubAgent(plan);
        gEventScheduler.ProcessAll();
        King().HandleRequest(c.type);
    }

    // A plan that gave money asks for as much again, with a money request of its own.
    TestPlan& owner = MakePlan(0.5f);
    King().RemoveMoney(King().GetMoney());
    King().AddMoney(2.0f);
    King().RequestMoney(owner, 2.0f);
    RunDays(1);
    ASSERT_FLOAT_EQ(owner.money, 2.0f);
    TestPlan& taker = MakePlan(1.0f);
    King().RequestMoney(taker, 2.0f);
    RunDays(1);
    EXPECT_FLOAT_EQ(taker.money, 2.0f);
    const CAIRequest* again = owner.RequestSlot(kAIMoney);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Is<CAIMoneyRequest>(again));
    EXPECT_FLOAT_EQ(again->GetValue(), 2.0f);
}

TEST_F(RequestTest, ARequestTakesFromOwnersOnlyBeyondTheMargin)
{
    struct Case {
        float ownerPriority;
        float taken;
    };
    for (const Case& c : {Case{0.95f, 0.0f}, Case{0.8f, 2.0f}}) {
        TestPlan& owner = MakePlan(c.ownerPriority);
        King().AddMoney(2.0f);
        King().RequestMoney(owner, 2.0f);
        Distribute(kAIMoney);
        ASSERT_FLOAT_EQ(owner.money, 2.0f);
        ASSERT_TRUE(King().GetResourceOwners(kAIMoney).Contains(&owner));

        TestPlan& taker = MakePlan(1.0f);
        King().RequestMoney(taker, 2.0f);
        Distribute(kAIMoney);
        EXPECT_FLOAT_EQ(taker.money, c.taken) << c.ownerPriority;
        EXPECT_FLOAT_EQ(owner.money, 2.0f - c.taken) << c.ownerPriority;
        King().DestroySubAgent(owner);
        King().DestroySubAgent(taker);
        gEventScheduler.ProcessAll();
        Distribute(kAIMoney);
        King().RemoveMoney(King().GetMoney());
    }
}

TEST_F(RequestTest, MoneyBeyondThePoolWaitsForTheNextIncome)
{
    gEventScheduler.Erase();
    TestPlan& plan = MakePlan(1.0f);
    King().RequestMoney(plan, 5.0f);
    EXPECT_EQ(King().GetRequests(kAIMoney).GetSize(), 1);
    EXPECT_TRUE(Waiting(169).empty());
    ai_->ChangeTreasury(6.0f, true);
    const auto ticks = Waiting(169);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].day, 1);
    RunDays(1);
    EXPECT_FLOAT_EQ(plan.money, 5.0f);
    EXPECT_FLOAT_EQ(King().GetMoney(), 1.0f);
    EXPECT_TRUE(King().GetRequests(kAIMoney).IsEmpty());
}

TEST_F(RequestTest, ArmyRequestsCountDivisions)
{
    struct Case {
        int divisions;
        float left;
    };
    for (const Case& c : {Case{3, 0.0f}, Case{2, 1.0f}}) {
        CQZLandUnit& army = Make<CQZLandUnit>(2, c.divisions);
        King().AssignArmy(army);
        TestPlan& plan = MakePlan(1.0f);
        King().RequestArmy(plan, 3.0f, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        EXPECT_TRUE(plan.armies.Contains(&army)) << c.divisions;
        CAIRequest* open = plan.RequestSlot(kAIArmy);
        if (c.left == 0.0f) {
            EXPECT_EQ(open, nullptr);
        } else {
            ASSERT_NE(open, nullptr);
            EXPECT_FLOAT_EQ(open->GetValue(), c.left);
        }
        King().DestroySubAgent(plan);
        gEventScheduler.ProcessAll();
        Distribute(kAIArmy);
        army._bDeleting = true;
    }
}

// A plan that notes the armies in the order it is given them.
class NotingPlan : public TestPlan {
public:
    using TestPlan::TestPlan;
    bool AssignArmy(CQZLandUnit& army) override
    {
        taken.push_back(&army);
        return TestPlan::AssignArmy(army);
    }
    std::vector<const CQZUnit*> taken;
};

// The cheapest armies go first; between equal costs the pairwise exchange decides: with x and
// y a province away and z at the target, in that order, z goes first, then y, then x. A
// request filled early takes no more.
TEST_F(RequestTest, ArmiesAreTakenCheapestFirstAndTiesInExchangeOrder)
{
    CQZLandUnit& x = Make<CQZLandUnit>(2, 1);
    CQZLandUnit& y = Make<CQZLandUnit>(2, 1);
    CQZLandUnit& z = Make<CQZLandUnit>(1, 1);
    struct Case {
        float divisions;
        std::vector<const CQZUnit*> taken;
    };
    for (const Case& c : {Case{3.0f, {&z, &y, &x}}, Case{2.0f, {&z, &y}}, Case{1.0f, {&z}}}) {
        for (CQZLandUnit* army : {&x, &y, &z})
            King().AssignArmy(*army);
        auto* plan = new NotingPlan(King(), 1.0f);
        plan->Create(King());
        King().AddAgent(*plan);
        plan->Start();
        King().RequestArmy(*plan, c.divisions, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        EXPECT_EQ(plan->taken, c.taken) << c.divisions;
        King().DestroySubAgent(*plan);
        gEventScheduler.ProcessAll();
    }
}

// A later request of the same distribution sees who took an army before it: a plain plan's
// army may be taken again, a transport plan's may not.
TEST_F(RequestTest, ALaterRequestSeesTheArmiesTheEarlierOnesTook)
{
    for (const int kind : {11, 6}) {
        CQZLandUnit& army = Make<CQZLandUnit>(2, 1);
        King().AssignArmy(army);
        TestPlan& first = MakePlan(2.0f);
        first.kind = kind;
        TestPlan& second = MakePlan(1.0f);
        King().RequestArmy(first, 1.0f, P(1), CQZLeaderType{});
        King().RequestArmy(second, 1.0f, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        TestPlan& holder = kind == 6 ? first : second;
        EXPECT_EQ(army.GetAgent(), &holder) << kind;
        EXPECT_TRUE(holder.armies.Contains(&army)) << kind;
        King().DestroySubAgent(first);
        King().DestroySubAgent(second);
        gEventScheduler.ProcessAll();
        army._bDeleting = true;
    }
}

// A plan that, taking an army, changes another one: the later requests of the same
// distribution judge that one by what it is now.
class ChangingPlan : public TestPlan {
public:
    using TestPlan::TestPlan;
    bool AssignArmy(CQZLandUnit& army) override
    {
        if (change)
            change();
        change = nullptr;
        return TestPlan::AssignArmy(army);
    }
    std::function<void()> change;
};

TEST_F(RequestTest, AnArmyChangedByAnEarlierAssignmentIsJudgedAgainByTheNextRequest)
{
    struct Case {
        const char* what;
        std::function<void(CQZLandUnit&)> change;
        std::function<void(CQZLandUnit&)> undo;
    };
    // Whoever writes these fields moves the unit's change count, as the military code does.
    const Case cases[] = {
        {"retreating", [](CQZLandUnit& a) { a._bRetreating = true, a.MarkChanged(); },
         [](CQZLandUnit& a) { a._bRetreating = false, a.MarkChanged(); }},
        {"another owner's", [](CQZLandUnit& a) { a._nOwner = kThem, a.MarkChanged(); },
         [](CQZLandUnit& a) { a._nOwner = kUs, a.MarkChanged(); }},
        {"aboard", [](CQZLandUnit& a) { a._nLocation = 0, a.MarkChanged(); },
         [](CQZLandUnit& a) { a._nLocation = 1, a.MarkChanged(); }},
    };
    for (const Case& c : cases) {
        CQZLandUnit& first = Make<CQZLandUnit>(1, 1);
        CQZLandUnit& other = Make<CQZLandUnit>(1, 1);
        for (CQZLandUnit* army : {&first, &other})
            King().AssignArmy(*army);
        auto* taker = new ChangingPlan(King(), 2.0f);
        taker->Create(King());
        King().AddAgent(*taker);
        taker->Start();
        taker->change = [&] { c.change(other); };
        TestPlan& later = MakePlan(1.0f);
        King().RequestArmy(*taker, 1.0f, P(1), CQZLeaderType{});
        King().RequestArmy(later, 1.0f, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        // Unchanged, the other army would have gone to the later plan for nothing; now that plan
        // takes the first one from the earlier plan instead.
        EXPECT_EQ(first.GetAgent(), &later) << c.what;
        EXPECT_FALSE(later.armies.Contains(&other)) << c.what;
        EXPECT_EQ(other.GetAgent(), &King()) << c.what;
        c.undo(other);
        King().DestroySubAgent(*taker);
        King().DestroySubAgent(later);
        gEventScheduler.ProcessAll();
        first._bDeleting = true;
        other._bDeleting = true;
    }
}

// The army scan trusts what it read of a unit while the unit's change count holds: every way the
// units' own code changes the owner, place, battle, retreat or agent must move it.
TEST_F(RequestTest, EveryChangeTheArmyScanReadsMovesTheUnitsCount)
{
    struct Case {
        const char* what;
        std::function<void(CQZLandUnit&)> change;
    };
    const Case cases[] = {
        {"retreat", [](CQZLandUnit& a) { a.Retreat(0); }},
        {"new owner", [](CQZLandUnit& a) { a.SetCountry(CQZCountry::_pCountry[kThem]); }},
        {"new place", [](CQZLandUnit& a) { a.SetInProvince(2); }},
        {"battle",
         [](CQZLandUnit& a) {
             a.CombatStarted(DynamicID(CQZID{7, 1}), true);
         }},
        {"battle over",
         [](CQZLandUnit& a) {
             a.CombatStarted(DynamicID(CQZID{7, 2}), true);
             const uint32_t fighting = a._nChanges;
             a.CombatEnded(DynamicID(CQZID{7, 2}));
             EXPECT_NE(a._nChanges, fighting);
         }},
        {"new agent", [this](CQZLandUnit& a) { a.SetAgent(&King()); }},
    };
    for (const Case& c : cases) {
        CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
        const uint32_t before = army._nChanges;
        c.change(army);
        EXPECT_NE(army._nChanges, before) << c.what;
        army._bDeleting = true;
    }
}

// The king remembers what the army scan read from one distribution to the next; a unit's elan
// moves from day to day without its change count, so whether it can move is asked again, of a
// unit changed since as of one unchanged.
TEST_F(RequestTest, TheNextDistributionAsksAgainWhetherAnArmyCanMove)
{
    struct Case {
        const char* what;
        float before;
        float after;
        bool changed;
        bool taken;
    };
    const Case cases[] = {
        {"worn out", 100.0f, 0.0f, false, false},
        {"worn out and changed", 100.0f, 0.0f, true, false},
        {"rested", 0.0f, 100.0f, false, true},
        {"rested and changed", 0.0f, 100.0f, true, true},
    };
    for (const Case& c : cases) {
        CQZLandUnit& near = Make<CQZLandUnit>(1, 1);
        CQZLandUnit& far = Make<CQZLandUnit>(3, 1);
        for (CQZLandUnit* army : {&near, &far})
            King().AssignArmy(*army);
        const auto setElan = [&](float elan) {
            for (CDivision* division : far._Divisions)
                division->_vElan = elan;
        };
        setElan(c.before);
        // A transport plan's army is no one else's to take: the far one is all that is left.
        TestPlan& first = MakePlan(2.0f);
        first.kind = 6;
        King().RequestArmy(first, 1.0f, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        ASSERT_EQ(near.GetAgent(), &first) << c.what;
        ASSERT_EQ(far.GetAgent(), &King()) << c.what;
        setElan(c.after);
        if (c.changed)
            far.MarkChanged();
        TestPlan& second = MakePlan(1.0f);
        King().RequestArmy(second, 1.0f, P(1), CQZLeaderType{});
        Distribute(kAIArmy);
        EXPECT_EQ(far.GetAgent() == &second, c.taken) << c.what;
        EXPECT_EQ(second.RequestSlot(kAIArmy) == nullptr, c.taken) << c.what;
        King().DestroySubAgent(first);
        King().DestroySubAgent(second);
        gEventScheduler.ProcessAll();
        Distribute(kAIArmy);
        near._bDeleting = true;
        far._bDeleting = true;
    }
}

TEST_F(RequestTest, AFleetRequestWantingTransportWaitsForTheCapacity)
{
    CQZNavalUnit& warship = Make<CQZNavalUnit>(5, 1, 0.0f);
    King().AssignFleet(warship);
    TestPlan& plan = MakePlan(1.0f);
    King().RequestFleet(plan, 1.0f, 2, P(4), CQZLeaderType{});
    Distribute(kAIFleet);
    // Without transport capacity the warship is no candidate.
    CAIRequest* open = plan.RequestSlot(kAIFleet);
    ASSERT_NE(open, nullptr);
    EXPECT_FALSE(open->IsFullfilled());

    CQZNavalUnit& transport = Make<CQZNavalUnit>(5, 1, 2.0f);
    King().AssignFleet(transport);
    Distribute(kAIFleet);
    EXPECT_TRUE(plan.fleets.Contains(&transport));
    EXPECT_EQ(plan.RequestSlot(kAIFleet), nullptr);
}

TEST_F(RequestTest, AStoppedPlanMayAskForAPortButNotForABarrack)
{
    TestPlan& plan = MakePlan(1.0f);
    plan.Finish();
    King().RequestPort(plan, P(1));
    King().RequestBarrack(plan, P(1));
    EXPECT_EQ(King().GetRequests(kAIPort).GetSize(), 1);
    EXPECT_TRUE(King().GetRequests(kAIBarrack).IsEmpty());
    gEventScheduler.ProcessAll();
}

TEST_F(RequestTest, ABarrackGoesToTheNearestProvince)
{
    TestPlan& plan = MakePlan(1.0f);
    King().RequestBarrack(plan, P(3));
    Distribute(kAIBarrack);
    ASSERT_EQ(plan.barracks.GetSize(), 1);
    EXPECT_EQ(*plan.barracks.begin(), &P(3));
    EXPECT_EQ(P(3)._pAIHolder, &plan);
    EXPECT_TRUE(King().GetResourceOwners(kAIBarrack).Contains(&plan));
}

TEST_F(RequestTest, ASubPlanSharesItsRootsPriorityAndRejections)
{
    TestPlan& root = MakePlan(3.0f);
    TestPlan& sub = MakePlan(0.5f, &root);
    EXPECT_EQ(&sub.GetRootPlan(), &root);
    EXPECT_EQ(&root.GetRootPlan(), &root);
    EXPECT_FLOAT_EQ(sub.GetPriority(), 3.0f);
    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    sub.RejectUnit(army);
    EXPECT_TRUE(root.HasRejectedUnit(army));
    EXPECT_TRUE(sub.HasRejectedUnit(army));
}

TEST_F(RequestTest, PlansCompareStrictlyAndNameTheirKinds)
{
    TestPlan& a = MakePlan(1.0f);
    TestPlan& b = MakePlan(1.0f);
    EXPECT_EQ(a.Compare(b), 0.0f);
    EXPECT_EQ(b.Compare(a), 0.0f);
    TestPlan& c = MakePlan(1.5f);
    EXPECT_EQ(c.Compare(a), 1.0f);
    EXPECT_EQ(a.Compare(c), 0.0f);
    struct Case {
        int kind;
        const char* name;
    };
    for (const Case& k : {Case{0, "_CAI_PLAN_GATHERARMIES_"}, Case{6, "_CAI_PLAN_TRANSPORT_"},
                          Case{12, "_CAI_PLAN_DEFEND_"}, Case{16, "_CAI_PLAN_INVASION_"},
                          Case{68, "_CAI_PLAN_WARNING_"}, Case{69, "_CAI_PLAN_UNDEFINED_"},
                          Case{500, "_CAI_PLAN_UNDEFINED_"}}) {
        a.kind = k.kind;
        EXPECT_STREQ(a.GetName(), k.name) << k.kind;
    }
}

TEST_F(RequestTest, KillingAPlanWithdrawsItsRequests)
{
    TestPlan& plan = MakePlan(1.0f);
    King().RequestMoney(plan, 50.0f);
    King().RequestBarrack(plan, P(1));
    King().DestroySubAgent(plan);
    for (AIResourceType type : {kAIMoney, kAIBarrack}) {
        ASSERT_EQ(King().GetRequests(type).GetSize(), 1);
        EXPECT_TRUE((*King().GetRequests(type).begin())->IsCanceled());
        Distribute(type);
        EXPECT_TRUE(King().GetRequests(type).IsEmpty());
    }
    gEventScheduler.ProcessAll();
}

} // namespace
