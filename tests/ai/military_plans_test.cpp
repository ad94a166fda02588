/*
 * Checks the military plans of the computer player: how they value a target, take or refuse units,
 * move them, and end. The fixture adds a real unit server to the king's world, so a plan's orders
 * show up as paths on the units, and StartAtWar puts both countries at war before the king starts.
 * Units are not walked along their paths; a test places them by hand, clears the path and sends
 * the notice that a finished move would bring. Many tests run a table of cases in one world, so
 * they cancel plans and restore provinces between cases to keep one case out of the next. An ended
 * plan shows in its finished or cancelled state and in the agent that its units are handed to.
 */
#include "ai/ai_admiral.h"
#include "ai/ai_attack_plan.h"
#include "ai/ai_conquer_plan.h"
#include "ai/ai_invasion_plan.h"
#include "ai/ai_naval_defence_plan.h"
#include "ai/ai_redeploy_plan.h"
#include "ai/ai_router.h"
#include "ai/ai_transport_plan.h"
#include "ai/king_world.h"
#include "military/combat.h"
#include "military/division.h"
#include "military/path.h"
#include "world/port.h"
#include "world/terrain.h"

#include "script/ai_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace ai_test;

// The king's world with the host's unit server, so that move orders become paths.
class PlansWorld : public KingWorld {
protected:
    void SetUp() override
    {
        KingWorld::SetUp();
        // With the same cost for every topology and none for vegetation, a route depends on how
        // the provinces are linked and not on their terrain.
        for (double& cost : CTerrain::TopologyMoveCost)
            cost = 1.0 / 15;
        for (double& cost : CTerrain::VegetationMoveCost)
            cost = 0;
        gGlobal._pUnitServer = new CQZUnitServer;
    }
    // The events run before anything is taken down. KingWorld::TearDown erases the queue, and an
    // agent whose kill was erased would not be deleted by it.
    void TearDown() override
    {
        // The kills already posted delete their agents.
        gEventScheduler.ProcessAll();
        delete gGlobal._pUnitServer;
        gGlobal._pUnitServer = nullptr;
        KingWorld::TearDown();
    }

    // The row built, the two countries at war and the king started.
    void StartAtWar(const std::string& row)
    {
        // War is kept in both relations and once more as a flag of the country. All three are set
        // before Init, since the king deals out the armies there according to the flag.
        Build(row);
        ai_->GetRelation(kThem)._bAtWar = true;
        them_->GetRelation(kUs)._bAtWar = true;
        ai_->_pDiplomacy->_bAtWar = true;
        ai_->Init();
    }

    // A unit of theirs.
    template <class Unit>
    Unit& Theirs(int province, int divisions)
    {
        // Make enters the unit in our list, so it is moved across: off our list, then a new owner
        // and controller, then onto theirs. Left on both, it would belong to two countries.
        Unit& unit = Make<Unit>(province, divisions);
        ai_->_UnitList.Remove(&unit);
        unit._nOwner = kThem;
        unit._nController = kThem;
        them_->_UnitList.Append(&unit);
        return unit;
    }

    static std::vector<int> PathOf(const CQZUnit& unit)
    {
        std::vector<int> path;
        for (int province : unit._Path)
            path.push_back(province);
        return path;
    }

    template <class Plan>
    Plan* SubPlanOf(CAIAgent& agent)
    {
        // Looks at direct sub-agents alone and gives the first of the kind, or null when there is
        // none.
        for (CAIAgent* sub : agent.GetSubAgents())
            if (auto* plan = dynamic_cast<Plan*>(sub))
                return plan;
        return nullptr;
    }

    // A plan made under the parent (the king when none), not started.
    template <class Plan>
    Plan& Made(CAIAgent* parent = nullptr)
    {
        // Start is left to the caller so that the target can be set first; an invasion, for
        // example, enters the king's count of running invasions when it starts.
        auto* plan = new Plan(King());
        CAIAgent& owner = parent != nullptr ? *parent : static_cast<CAIAgent&>(King());
        plan->Create(owner);
        owner.AddAgent(*plan);
        return *plan;
    }

    void SetDay(int daysFromStart)
    {
        // Counts from the first day and not from today, so SetDay(392) after SetDay(391) moves on
        // by one day. No events are run on the way.
        gpTimer->_Date = CDate(0, 0, 1836);
        gpTimer->_Date.AddDays(daysFromStart);
    }
};

// --- transport plans ---

class TransportPlanTest : public PlansWorld {
protected:
    void SetUp() override
    {
        PlansWorld::SetUp();
        // Two of our areas across two sea zones.
        StartAtWar("..~~..");
    }
};

TEST_F(TransportPlanTest, WithoutAFleetItCancelsAtTheFirstTickAfterAYearAMonthAndADay)
{
    Make<CQZNavalUnit>(3, 1, 5.0f); // the country can carry the army, somewhere
    CQZLandUnit& army = Make<CQZLandUnit>(1, 2);
    TestPlan& owner = MakePlan(1.0f);
    owner.AcceptUnit(army);
    // The route from 1 to 6 crosses the sea at 3 and 4. The army walks to the shore at 2 and waits
    // to board in zone 3, hence the path {2} and the step province 3.
    ASSERT_EQ(owner.Transport(army, P(6)), kAIMoveOrdered);
    auto* plan = SubPlanOf<CAITransportPlan>(owner);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(army.GetAgent(), plan);
    EXPECT_TRUE(plan->IsLoading());
    EXPECT_EQ(plan->GetStepProvince(), &P(3));
    EXPECT_EQ(PathOf(army), (std::vector<int>{2}));
    // The fleet is asked for where the army boards, with room for its two divisions.
    CAIRequest* request = plan->RequestSlot(static_cast<AIResourceType>(6));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(static_cast<CAIFleetRequest*>(request)->_nTransportWanted, 2);

    // One year, one month and one day are 391 days.
    SetDay(391);
    // The sum takes months of 30 days: 360 + 30 + 1 = 391. The limit itself still belongs to the
    // plan's time, so it runs on day 391 and cancels on day 392.
    plan->NotifyTick(0);
    ASSERT_TRUE(plan->IsRunning());
    SetDay(392);
    plan->NotifyTick(0);
    EXPECT_TRUE(plan->IsCanceled());
    // The army of a cancelled transport goes to the king and not back to the plan that asked for
    // it.
    EXPECT_EQ(army.GetAgent(), &King());
}

TEST_F(TransportPlanTest, AnArmyAboardStartsUnloadingOnlyFromAFleetOfItsOwnAgent)
{
    struct Case {
        bool sameAgent;
        int answer;
    };
    // With one agent for both, the new plan takes over army and fleet and sails to 4, the zone
    // beside the landing province 5. With different agents there is no path, no plan is made and
    // both units stay where they were.
    for (const Case c : {Case{true, kAIMoveOrdered}, Case{false, kAIMoveNoPath}}) {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(3, 1, 5.0f);
        CQZLandUnit& army = Make<CQZLandUnit>(2, 2);
        // Naming the fleet puts the army aboard: it stands in zone 3 and _pFleet points to its
        // carrier.
        army.SetInProvince(3, &fleet);
        ASSERT_EQ(army._pFleet, &fleet);
        TestPlan& owner = MakePlan(1.0f);
        TestPlan& other = MakePlan(1.0f);
        owner.AcceptUnit(army);
        (c.sameAgent ? owner : other).AcceptUnit(fleet);

        EXPECT_EQ(owner.Transport(army, P(6)), c.answer) << c.sameAgent;
        auto* plan = SubPlanOf<CAITransportPlan>(owner);
        if (!c.sameAgent) {
            EXPECT_EQ(plan, nullptr);
            EXPECT_EQ(army.GetAgent(), &owner);
            EXPECT_EQ(fleet.GetAgent(), &other);
            continue;
        }
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(fleet.GetAgent(), plan);
        EXPECT_EQ(army.GetAgent(), plan);
        EXPECT_FALSE(plan->IsLoading());
        EXPECT_EQ(plan->GetStepProvince(), &P(5)); // the landing province
        EXPECT_EQ(PathOf(fleet), (std::vector<int>{4}));
        // The fleet came with the army, so the plan has no need to ask for one.
        EXPECT_EQ(plan->RequestSlot(static_cast<AIResourceType>(6)), nullptr);
        plan->Cancel();
    }
}

TEST_F(TransportPlanTest, APathThatBeginsAtSeaDoesNotWalkTheArmyAndStopsItWhenItMoved)
{
    Make<CQZNavalUnit>(4, 1, 5.0f);
    for (const bool moving : {false, true}) {
        CQZLandUnit& army = Make<CQZLandUnit>(2, 1);
        if (moving) {
            CQZUnitList list;
            list.Append(&army);
            // Gives the army an order back to 1. If the transport left it standing, the army would
            // walk away from the shore where it is to be fetched.
            list.AddMovementTo(1, CDate(), true);
            ASSERT_FALSE(army._Path.IsEmpty());
        }
        TestPlan& owner = MakePlan(1.0f);
        owner.AcceptUnit(army);
        ASSERT_EQ(owner.Transport(army, P(6)), kAIMoveOrdered);
        auto* plan = SubPlanOf<CAITransportPlan>(owner);
        ASSERT_NE(plan, nullptr);
        // From 2 the first step of the route is the sea itself, so there is no march to order; the
        // army waits on land for a fleet in zone 3.
        EXPECT_EQ(plan->GetStepProvince(), &P(3)) << moving;
        EXPECT_TRUE(plan->IsLoading()) << moving;
        EXPECT_TRUE(army._Path.IsEmpty()) << moving;
        plan->Cancel();
    }
}

TEST_F(TransportPlanTest, AFleetInTheZoneTakesTheArmyAboardAndTheLandingFinishesThePlan)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(3, 1, 5.0f);
    CQZLandUnit& army = Make<CQZLandUnit>(2, 2);
    TestPlan& owner = MakePlan(1.0f);
    owner.AcceptUnit(army);
    ASSERT_EQ(owner.Transport(army, P(6)), kAIMoveOrdered);
    auto* plan = SubPlanOf<CAITransportPlan>(owner);
    ASSERT_NE(plan, nullptr);
    // The king hands the fleet over for the request: standing in the zone, it calls the army.
    ASSERT_TRUE(plan->AssignFleet(fleet));
    EXPECT_EQ(fleet.GetAgent(), plan);
    // A path from the land into the fleet's own zone is how the army is told to board.
    EXPECT_EQ(PathOf(army), (std::vector<int>{3}));
    EXPECT_TRUE(plan->RequestSlot(static_cast<AIResourceType>(6))->IsFullfilled());

    // Position, carrier and empty path are set before the notice, because together they tell the
    // plan that the army has stopped aboard. The same holds for the sailing and the landing below.
    army.SetInProvince(3, &fleet);
    army._Path.RemoveAll();
    plan->NotifyArmyMoved(army); // stopped aboard: sail
    EXPECT_FALSE(plan->IsLoading());
    EXPECT_EQ(plan->GetStepProvince(), &P(5));
    EXPECT_EQ(PathOf(fleet), (std::vector<int>{4}));

    fleet._Path.RemoveAll();
    fleet.SetInProvince(4);
    plan->NotifyFleetMoved(fleet); // arrived: land
    EXPECT_EQ(PathOf(army), (std::vector<int>{5}));

    army.SetInProvince(5, &fleet);
    army._Path.RemoveAll();
    plan->NotifyArmyMoved(army);
    EXPECT_TRUE(plan->IsFinished());
    EXPECT_FALSE(plan->IsCanceled()); // handing the army on is no loss
    // A finished transport returns the army to the plan that ordered it, unlike one that ran out
    // of time.
    EXPECT_EQ(army.GetAgent(), &owner);
    EXPECT_TRUE(owner.IsRunning());
}

// --- naval defence plans ---

class NavalDefencePlanTest : public PlansWorld {
protected:
    void SetUp() override
    {
        PlansWorld::SetUp();
        StartAtWar(".~~-");
    }
    CAINavalDefencePlan& Guard(CProvince& zone, CQZNavalUnit& fleet)
    {
        CAIAdmiral& admiral = *King().GetAdmiral();
        auto* plan = new CAINavalDefencePlan(King());
        plan->Create(admiral);
        // Evaluate gives the plan its zone, so it comes before Start. The fleet is assigned last,
        // when the plan stands in the admiral's tree; a cancelled watch hands its fleet back to
        // him.
        plan->Evaluate(zone, nullptr);
        plan->Start();
        admiral.AddAgent(*plan);
        plan->AssignFleet(fleet);
        return *plan;
    }
};

TEST_F(NavalDefencePlanTest, AShipBelowThreeQuartersOfItsStrengthEndsTheWatchAwayFromAFriendlyPort)
{
    P(1)._pPort = std::make_unique<CQZPort>(1);
    struct Case {
        int zone;
        float strength; // of the full 100
        bool canceled;
    };
    // One ship is at full strength and the other varies. At 80 the watch goes on; at 70 it ends,
    // although the two average 85, so a single weak ship is enough. The same 70 is accepted when
    // the zone is our own port at 1.
    for (const Case c : {Case{2, 80.0f, false}, Case{2, 70.0f, true}, Case{1, 70.0f, false}}) {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 2);
        (*fleet._Divisions.begin())->_vStrength = 100.0f;
        (*fleet._Divisions.Tail())->_vStrength = c.strength;
        CAINavalDefencePlan& plan = Guard(P(c.zone), fleet);
        ASSERT_EQ(fleet.GetAgent(), &plan);
        plan.NotifyTick(0);
        EXPECT_EQ(plan.IsCanceled(), c.canceled) << c.zone << " " << c.strength;
        if (c.canceled)
            EXPECT_EQ(fleet.GetAgent(), King().GetAdmiral()) << c.strength;
        else
            plan.Cancel();
    }
}

TEST_F(NavalDefencePlanTest, WithoutAFleetThePlanCancels)
{
    CQZNavalUnit& fleet = Make<CQZNavalUnit>(2, 1);
    CAINavalDefencePlan& plan = Guard(P(2), fleet);
    // Leaves the plan running without a fleet. The next tick cancels it instead of waiting for
    // another one.
    plan.DetachFleet(fleet);
    plan.NotifyTick(0);
    EXPECT_TRUE(plan.IsCanceled());
}

TEST_F(NavalDefencePlanTest, AnIdleFleetSailsBackUnlessItStandsBesideTheZone)
{
    struct Case {
        int at;
        std::vector<int> path;
    };
    // The zone is our harbour at 1; the sea at 2 lies beside it, the sea at 3 does not.
    P(1)._pPort = std::make_unique<CQZPort>(1);
    P(1)._pPort->_nSeaProvince = 2;
    // The expected path {2, 1} leads through the sea at 2 into the harbour itself, so the fleet
    // does not stop outside it.
    for (const Case& c : {Case{3, {2, 1}}, Case{2, {}}}) {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(c.at, 1);
        (*fleet._Divisions.begin())->_vStrength = 100.0f;
        CAINavalDefencePlan& plan = Guard(P(1), fleet);
        plan.MoveToNext();
        EXPECT_EQ(PathOf(fleet), c.path) << c.at;
        plan.Cancel();
    }
}

// --- redeploy plans ---

class RedeployPlanTest : public PlansWorld {
protected:
    void SetUp() override
    {
        PlansWorld::SetUp();
        StartAtWar("..-");
    }
};

TEST_F(RedeployPlanTest, TheDivisionWaitsForASafeProvinceAndIsDroppedWhereControlWasLost)
{
    CQZLandUnit& host = Make<CQZLandUnit>(1, 1);
    struct Case {
        bool enemyThere;
        bool lostControl;
        bool done;
        bool placed;
    };
    // True from Deploy means that the plan is done, not that the division was placed. An enemy in
    // the province gives false and the division waits in the pool. Lost control gives true, with
    // the division still in the pool and its location set to 0. In the last case it leaves the
    // pool and joins the host army.
    for (const Case c : {Case{true, false, false, false}, Case{false, true, true, false},
                         Case{false, false, true, true}}) {
        auto* division = new CLandDivision;
        division->Create(DynamicID(CQZID{5003, static_cast<unsigned long>(++made_)}));
        division->SetCountry(ai_);
        division->_nLocation = 1;
        ai_->PutInPool(division);
        if (c.enemyThere)
            Theirs<CQZLandUnit>(1, 1);
        P(1).InitController(c.lostControl ? kThem : kUs);
        auto* plan = new CAIRedeployPlan(King(), *division, 1);
        // Created under the king but not added to its sub-agents, so the test deletes the plan
        // itself at the end of the case.
        plan->Create(King());
        EXPECT_EQ(plan->Deploy(), c.done) << c.enemyThere << c.lostControl;
        EXPECT_EQ(host._Divisions.Contains(division), c.placed);
        EXPECT_EQ(ai_->IsInPool(division), !c.placed);
        if (c.lostControl)
            EXPECT_EQ(division->_nLocation, 0);
        // Theirs goes before the next case.
        for (CQZUnit* unit : Listed(P(1)._Units))
            if (unit->_nOwner == kThem)
                P(1).RemoveUnit(unit);
        P(1).InitController(kUs);
        delete plan;
    }
}

TEST_F(RedeployPlanTest, ThePlanLooksEveryTwoDaysAndEndsWhenTheDivisionIsPlaced)
{
    auto* division = new CLandDivision;
    division->Create(DynamicID(CQZID{5003, static_cast<unsigned long>(++made_)}));
    division->SetCountry(ai_);
    division->_nLocation = 1;
    ai_->PutInPool(division);
    CQZLandUnit& enemy = Theirs<CQZLandUnit>(1, 1);
    auto& plan = *new CAIRedeployPlan(King(), *division, 1);
    plan.Create(King());
    King().AddAgent(plan);
    // Clears what Init posted; the ticks counted below are then the plan's own.
    gEventScheduler.Erase();
    plan.Start();
    auto ticks = [&] {
        std::vector<int> days;
        for (const Scheduled& event : Waiting(157))
            if (event.target == plan.GetID())
                days.push_back(event.day);
        return days;
    };
    // The first look comes four days after the start, and the two-day rhythm begins with the first
    // tick.
    EXPECT_EQ(ticks(), (std::vector<int>{4}));
    gEventScheduler.Erase();
    plan.NotifyTick(0);
    EXPECT_TRUE(plan.IsRunning());
    EXPECT_EQ(ticks(), (std::vector<int>{2}));
    P(1).RemoveUnit(&enemy);
    plan.NotifyTick(0);
    // With the enemy gone the plan has nothing more to wait for, and it ends as cancelled. For
    // this kind of plan that state is no sign of failure.
    EXPECT_TRUE(plan.IsCanceled());
}

// --- attack plans ---

// An attack plan whose powers and gather province the tests set.
class SetLandAttack : public CAILandAttackPlan {
public:
    using CAILandAttackPlan::CAILandAttackPlan;
    // Writes the fields directly in place of the calculated powers. Call it after the armies are
    // accepted, so that nothing done on accepting them can replace the chosen figures.
    void Set(float wanted, float my, CProvince* gather)
    {
        _vWantedPower = wanted;
        _vMyPower = my;
        _pGatherProvince = gather;
    }
};

class AttackPlanTest : public PlansWorld {};

TEST_F(AttackPlanTest, TheGatherProvinceNextToTheTargetBeatsOneInTheTargetsArea)
{
    StartAtWar(".....");
    // The target is 3 and all five provinces form one area. With ports at 1 and 4 the neighbour 4
    // wins, with a port at 1 alone that one is taken, and without ports the answer is 5, where the
    // army stands.
    struct Case {
        std::vector<int> ports;
        int gather;
    };
    // Distances are all equal here: only the kind of province tells them apart.
    for (const Case& c : {Case{{1, 4}, 4}, Case{{1}, 1}, Case{{}, 5}}) {
        // Ports stay on the provinces from case to case, so all are removed before the new ones
        // are set.
        for (int p = 1; p <= 5; ++p)
            P(p)._pPort.reset();
        for (int p : c.ports)
            P(p)._pPort = std::make_unique<CQZPort>(1);
        CQZLandUnit& army = Make<CQZLandUnit>(5, 1);
        auto& plan = Made<CAIInvasionPlan>();
        plan.SetTargetProvince(&P(3));
        EXPECT_EQ(plan.CalcGatherProvince(&army), &P(c.gather)) << c.ports.size();
        // Without an army the target itself is the answer, whatever the ports.
        EXPECT_EQ(plan.CalcGatherProvince(nullptr), &P(3));
    }
}

TEST_F(AttackPlanTest, TheAttackStartsOnlyWhenEveryArmyHasGathered)
{
    StartAtWar("...-");
    // Wanted 10, mine 8 in three armies: two gathered count 2, short of 7.5.
    struct Case {
        std::vector<int> at;
        int mode;
    };
    // An army already in the target at 4 counts as gathered, so {2, 2, 4} attacks just as {2, 2,
    // 2} does. One army left at 1 holds the others back, even when another has reached the target.
    for (const Case& c :
         {Case{{2, 2, 1}, 0}, Case{{2, 4, 1}, 0}, Case{{2, 2, 4}, 1}, Case{{2, 2, 2}, 1}}) {
        auto& plan = Made<SetLandAttack>();
        plan.SetTargetProvince(&P(4));
        const int sizes[] = {3, 3, 2};
        for (int i = 0; i < 3; ++i) {
            CQZLandUnit& army = Make<CQZLandUnit>(c.at[static_cast<size_t>(i)], sizes[i]);
            plan.AcceptUnit(army);
        }
        plan.Set(10.0f, 8.0f, &P(2));
        plan.CheckForModeChange();
        EXPECT_EQ(plan.GetMode(), c.mode) << c.at[1] << c.at[2];
        // Below a quarter of what it wants, a plan that attacks goes back to gathering.
        plan.Set(10.0f, 3.0f, &P(2));
        plan.CheckForModeChange();
        EXPECT_EQ(plan.GetMode(), c.mode) << c.at[1] << c.at[2];
        // A quarter of the wanted 10 is 2.5. The 3 above keeps the mode as it was, while 2 falls
        // short and sends an attacking plan back to mode 0.
        plan.Set(10.0f, 2.0f, &P(2));
        plan.CheckForModeChange();
        EXPECT_EQ(plan.GetMode(), 0);
        plan.Cancel();
    }
}

TEST_F(AttackPlanTest, ArmiesRetreatWhenTheyBreakFasterOrAreOutweighedAndHaveSomewhereToGo)
{
    StartAtWar(".-");
    struct Case {
        const char* name;
        int ownBroken;
        float ownStrength; // of the divisions that hold
        CQZCountryID neighbourHolder;
        bool ally;
        bool access;
        bool retreat;
    };
    // Both sides have ten divisions, and one of the enemy's is broken. Five broken of ours against
    // that one is breaking faster, one against one is not. Outweighed means ten divisions at
    // strength 20 against nine at 100 and one at 10. The remaining cases keep the five broken and
    // change who holds the land behind.
    const Case cases[] = {
        {"broken faster", 5, 100.0f, kUs, false, false, true},
        {"broken alike", 1, 100.0f, kUs, false, false, false},
        {"outweighed", 0, 20.0f, kUs, false, false, true},
        {"nowhere to go", 5, 100.0f, kThem, false, false, false},
        {"a stranger's land", 5, 100.0f, 3, false, false, false},
        {"an ally's land", 5, 100.0f, 3, true, false, true},
        {"land open to us", 5, 100.0f, 3, false, true, true},
    };
    // Its address serves as the battle that both units point to. It is a local, so _pBattle has to
    // be cleared on both sides before the test ends.
    int battle = 0;
    CQZLandUnit& enemy = Theirs<CQZLandUnit>(2, 10);
    for (CDivision* division : enemy._Divisions) {
        division->_vStrength = 100.0f;
        division->_vOrganisation = 50.0f;
    }
    (*enemy._Divisions.begin())->_vStrength = 10.0f;
    enemy._pBattle = &battle;
    for (const Case& c : cases) {
        // Province 1 is the one neighbour of the fighting at 2, so whoever holds it decides
        // whether there is a way out.
        P(1).InitController(c.neighbourHolder);
        // Both relations are written in every case, so an alliance or access from one case does
        // not open the land in the next.
        ai_->GetRelation(3)._bAllied = c.ally;
        ai_->GetRelation(3)._bAccess = c.access;
        auto& plan = Made<CAILandAttackPlan>();
        plan.SetTargetProvince(&P(2));
        CQZLandUnit& army = Make<CQZLandUnit>(2, 10);
        int i = 0;
        for (CDivision* division : army._Divisions) {
            // The first ownBroken divisions drop to strength 10 and the others get ownStrength;
            // organisation is 50 throughout, so it does not tell the sides apart.
            division->_vStrength = i++ < c.ownBroken ? 10.0f : c.ownStrength;
            division->_vOrganisation = 50.0f;
        }
        plan.AcceptUnit(army);
        army._pBattle = &battle;
        EXPECT_EQ(plan.CheckForRetreat(), c.retreat) << c.name;
        // The battle asks the army's own agent.
        EXPECT_EQ(CheckForRetreat(&army), c.retreat) << c.name;
        army._pBattle = nullptr;
        plan.Cancel();
    }
    enemy._pBattle = nullptr;
}

TEST_F(AttackPlanTest, AnInvasionWhoseTransportWasCancelledCancelsOnItsNextTick)
{
    StartAtWar("..~~.-");
    Make<CQZNavalUnit>(3, 1, 5.0f);
    auto& plan = Made<CAIInvasionPlan>();
    plan.SetTargetProvince(&P(6));
    plan.Start();
    // Start counts the invasion with the king. The count has to come down once when the plan ends,
    // however often it is cleaned up.
    EXPECT_EQ(King()._nRunningInvasions, 1);
    CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
    plan.AcceptUnit(army);
    ASSERT_EQ(plan.Transport(army, P(5)), kAIMoveOrdered);
    auto* transport = SubPlanOf<CAITransportPlan>(plan);
    ASSERT_NE(transport, nullptr);

    plan.NotifyTick(0);
    ASSERT_TRUE(plan.IsRunning());
    // The failed transport leaves a mark on the invasion and does not end it at once; the plan
    // acts on the mark at its own next tick.
    transport->Cancel();
    EXPECT_TRUE(plan.IsRunning());
    EXPECT_TRUE(plan.IsTransportFailed());
    plan.NotifyTick(0);
    EXPECT_TRUE(plan.IsCanceled());
    EXPECT_EQ(King()._nRunningInvasions, 0);
    // Cleaned up once more, it is not taken off twice.
    plan.Cleanup();
    EXPECT_EQ(King()._nRunningInvasions, 0);
}

TEST_F(AttackPlanTest, AConquerPlanRefusesArmiesWhileItWantsLessThanItHas)
{
    StartAtWar(".-");
    // Our province in their hands.
    P(2).SetOwner(kUs);
    struct Case {
        bool controlled; // the target has a controller: one division wanted
        int held;        // divisions the plan holds
        bool taken;
    };
    // With a controller one division is wanted: a plan holding two or three refuses, while one
    // holding exactly one still accepts, since its want is not below what it has. With controller
    // 0 a single division is already too much.
    for (const Case c : {Case{true, 2, false}, Case{true, 3, false}, Case{false, 1, false},
                         Case{true, 1, true}, Case{true, 0, true}}) {
        P(2).InitController(c.controlled ? kThem : 0);
        auto& plan = Made<CAIConquerPlan>();
        plan.SetTargetProvince(&P(2));
        plan.Start();
        for (int i = 0; i < c.held; ++i)
            plan.AcceptUnit(Make<CQZLandUnit>(1, 1));
        CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
        EXPECT_EQ(plan.AssignArmy(army), c.taken) << c.controlled << " " << c.held;
        // A refusal is remembered for the unit, so whoever hands out armies can ask before
        // offering the same one again.
        EXPECT_EQ(plan.HasRejectedUnit(army), !c.taken) << c.controlled << " " << c.held;
        EXPECT_EQ(army.GetAgent() == &plan, c.taken);
        plan.Cancel();
    }
    P(2).InitController(kThem);
}

// --- invasion plans ---

class InvasionPlanTest : public PlansWorld {
protected:
    void SetUp() override
    {
        PlansWorld::SetUp();
        // Their coast at 4, their inland at 5.
        StartAtWar("..~--");
        // The valuation reads its factors from these preferences. Setting the random part and the
        // islands to zero makes the priorities exact numbers.
        ai_->_pAI = std::make_unique<CQZPreferences>();
        float* f = ai_->_pAI->_Invasion._vFactors;
        f[1] = 0.0f; // no random part
        f[6] = 0.0f; // islands count nothing
    }
    // Read from the king at the moment of the check: below three fronts an invasion gains 100,
    // from three on nothing.
    float FrontBonus() { return King().GetFrontList()->GetSize() < 3 ? 100.0f : 0.0f; }
};

TEST_F(InvasionPlanTest, OnlyAForeignCoastIsWorthAnInvasion)
{
    struct Case {
        const char* name;
        int province;
        int enemyDivisions;
        float random;
        int listed;     // value of the province in the preferences' target list
        float expected; // without the bonus for few fronts; -1 impossible
    };
    // 500 x base; their two provinces are no pocket.
    const Case cases[] = {
        {"their coast", 4, 0, 0.0f, 0, 500.0f},
        {"their coast held by three divisions", 4, 3, 0.0f, 0, (500.0f - 6.0f) * 0.5f},
        {"listed as a target", 4, 0, 0.0f, 30, 530.0f},
        {"a spread of nothing to draw from", 4, 0, -0.2f, 0, 500.0f},
        {"a spread that is no number", 4, 0, std::nanf(""), 0, 500.0f},
        {"an endless spread", 4, 0, std::numeric_limits<float>::infinity(), 0, 500.0f},
        {"an endless spread below zero", 4, 0, -std::numeric_limits<float>::infinity(), 0, 500.0f},
        {"our own coast", 2, 0, 0.0f, 0, -1.0f},
        {"their inland", 5, 0, 0.0f, 0, -1.0f},
    };
    for (const Case& c : cases) {
        CQZInvasionPrefs& prefs = ai_->_pAI->_Invasion;
        // These spreads expect the plain 500. A spread of -0.2 leaves no whole number other than
        // zero to divide by, and NaN and infinity have no whole value at all, so nothing may be
        // drawn from them.
        prefs._vFactors[1] = c.random;
        // The entries are allocated here and held by the list, so emptying it also frees them and
        // keeps a listed target out of the next case.
        DeleteAll(prefs._Targets);
        if (c.listed != 0)
            prefs._Targets.Append(new TARQProvinceValue{c.province, c.listed});
        CQZLandUnit* enemy =
            c.enemyDivisions > 0 ? &Theirs<CQZLandUnit>(c.province, c.enemyDivisions) : nullptr;
        auto& plan = Made<CAIInvasionPlan>();
        plan.Evaluate(P(c.province), nullptr);
        // A possible target gains the front bonus and a fixed 135. The bare coast gives 500 + 100
        // + 135 = 735 with fewer than three fronts, and 635 otherwise. The -1 for an impossible
        // one is exact and gets neither.
        const float expected = c.expected < 0.0f ? -1.0f : c.expected + FrontBonus() + 135.0f;
        EXPECT_FLOAT_EQ(plan.GetPriority(), expected) << c.name;
        // The target is set even when the province is ruled out, so the priority and not the
        // target tells whether the plan is possible.
        EXPECT_EQ(plan.GetTargetProvince(), &P(c.province)) << c.name;
        if (enemy != nullptr)
            P(c.province).RemoveUnit(enemy);
    }
    DeleteAll(ai_->_pAI->_Invasion._Targets);
}

TEST_F(InvasionPlanTest, ASpreadBeyondEveryDrawLeavesTheDrawWhole)
{
    ai_->_pAI->_Invasion._vFactors[1] = 1e30f;
    std::srand(5);
    // Drawn ahead under the same seed to know the number that Evaluate will get; seeding again
    // then puts the generator back.
    const int draw = std::rand();
    std::srand(5);
    auto& plan = Made<CAIInvasionPlan>();
    plan.Evaluate(P(4), nullptr);
    // The draw enters in full, without being cut down to a range. The sum is repeated here in
    // float, because a large draw can lose its last digits in that type.
    EXPECT_FLOAT_EQ(plan.GetPriority(),
                    std::trunc(static_cast<float>(draw) + 500.0f) + FrontBonus() + 135.0f);
}

TEST_F(InvasionPlanTest, TheWantedPowerIsCappedByWhatTheFleetsCanCarry)
{
    Theirs<CQZLandUnit>(4, 3);
    // Three enemy divisions and one more make 4. A capacity of 10 leaves the 4, a capacity of 2
    // cuts it to 2, and with no fleet the lower bound of 1 holds.
    struct Case {
        float capacity;
        float wanted;
    };
    // The enemy's three divisions and one more, up to the capacity, never below one.
    for (const Case c : {Case{10.0f, 4.0f}, Case{2.0f, 2.0f}, Case{0.0f, 1.0f}}) {
        CQZNavalUnit* fleet = c.capacity > 0.0f ? &Make<CQZNavalUnit>(3, 1, c.capacity) : nullptr;
        auto& plan = Made<CAIInvasionPlan>();
        plan.SetTargetProvince(&P(4));
        EXPECT_FLOAT_EQ(plan.CalcWantedPower(), c.wanted) << c.capacity;
        if (fleet != nullptr)
            DeleteAll(fleet->_Divisions); // no ships, nothing to carry in the next case
    }
}

// Taking an army its fleets cannot carry besides those it holds and ships would end the whole
// invasion at its next tick; an army already on the target needs no fleet.
TEST_F(InvasionPlanTest, ItRefusesAnArmyTheFleetsCannotCarryBesideTheOthers)
{
    Make<CQZNavalUnit>(3, 1, 4.0f);
    // The fleet carries 4. One held, two aboard and one offered make 4 and fit; with two offered
    // it would be 5. The last army is just as large but already stands on the target at 4, so it
    // takes no room.
    struct Case {
        int province;
        int divisions;
        bool taken;
    };
    // One division held, two aboard a transport: room for one more.
    for (const Case c : {Case{2, 1, true}, Case{2, 2, false}, Case{4, 2, true}}) {
        auto& plan = Made<CAIInvasionPlan>();
        plan.SetTargetProvince(&P(4));
        plan.Start();
        plan.AcceptUnit(Make<CQZLandUnit>(1, 1));
        CQZLandUnit& shipped = Make<CQZLandUnit>(1, 2);
        plan.AcceptUnit(shipped);
        // From here the army belongs to the transport and no longer directly to the invasion, yet
        // its two divisions still have to be counted against the capacity.
        ASSERT_EQ(plan.Transport(shipped, P(4)), kAIMoveOrdered);
        ASSERT_NE(SubPlanOf<CAITransportPlan>(plan), nullptr);
        CQZLandUnit& army = Make<CQZLandUnit>(c.province, c.divisions);
        EXPECT_EQ(plan.AssignArmy(army), c.taken) << c.province << " " << c.divisions;
        EXPECT_EQ(plan.HasRejectedUnit(army), !c.taken) << c.province << " " << c.divisions;
        plan.Cancel();
    }
}

// The computer's own count of a fleet's capacity is the fleet's: the ships' sum in order,
// truncated once, whatever else the fleet lists; a country's is the sum over its fleets.
TEST_F(InvasionPlanTest, AFleetsCapacityIsCountedAsTheFleetCountsIt)
{
    struct Case {
        std::vector<float> ships;
        bool landDivision;
        float expected;
    };
    // Truncating once matters: three ships of 0.75 make 2.25 and so 2, while truncating ship by
    // ship would give 0. Order matters too: in float 1e8 + 1 is still 1e8, so the sum ends at 0,
    // whereas taking the two large ones first would leave 1.
    const Case cases[] = {
        {{}, false, 0.0f},
        {{2.5f}, false, 2.0f},
        {{0.75f, 0.75f, 0.75f}, true, 2.0f},
        {{1e8f, 1.0f, -1e8f}, false, 0.0f}, // the order of the sum is kept
        {{3.0f, 4.9f}, true, 7.0f},
    };
    for (const Case& c : cases) {
        CQZNavalUnit& fleet = Make<CQZNavalUnit>(3, 0);
        for (const float capacity : c.ships) {
            auto* ship = new CNavalDivision;
            ship->_vTransportCapability = capacity;
            ship->_pUnit = &fleet;
            fleet._Divisions.Append(ship);
        }
        // A land division in the fleet's list has no transport capability to read, so the count
        // has to pass over it.
        if (c.landDivision) {
            auto* soldiers = new CLandDivision;
            soldiers->_pUnit = &fleet;
            fleet._Divisions.Append(soldiers);
        }
        EXPECT_EQ(FleetTPC(fleet), fleet.GetTPC()) << c.ships.size();
        EXPECT_EQ(FleetTPC(fleet), c.expected) << c.ships.size();
    }
    // The fleets of all the cases are still on the country's list, and their capacities add up as
    // 0 + 2 + 2 + 0 + 7 = 11.
    float sum = 0.0f;
    for (const CQZUnit* unit : ai_->_UnitList)
        if (unit->isNavalUnit())
            sum += static_cast<const CQZNavalUnit*>(unit)->GetTPC();
    EXPECT_EQ(CountryTPC(*ai_), sum);
}

TEST_F(InvasionPlanTest, ItIsWonWhenTheTargetIsFreeOrOursOutnumberTheEnemiesAround)
{
    struct Case {
        CQZCountryID controller;
        int ours;
        bool won;
    };
    // A target with controller 0 is won without any army. For one held by country 3 our number
    // decides: six divisions there win, five do not.
    for (const Case c :
         {Case{0, 0, true}, Case{kThem, 5, false}, Case{3, 6, true}, Case{3, 5, false}}) {
        P(4).InitController(c.controller);
        CQZLandUnit* army = c.ours > 0 ? &Make<CQZLandUnit>(4, c.ours) : nullptr;
        auto& plan = Made<CAIInvasionPlan>();
        plan.SetTargetProvince(&P(4));
        EXPECT_EQ(plan.HasWon(), c.won) << c.controller << " " << c.ours;
        if (army != nullptr)
            P(4).RemoveUnit(army);
    }
    P(4).InitController(kThem);
}

// --- what the attack plans value ---

TEST_F(AttackPlanTest, AConquerPlanValuesEnemyHeldLandItOwnsOrCanSupply)
{
    StartAtWar(".--~");
    P(2).SetOwner(kUs); // ours, in their hands
    auto& plan = Made<CAIConquerPlan>();
    plan.Evaluate(P(2), nullptr);
    // Out of supply, a quarter of its worth.
    ASSERT_FALSE(P(2).CanSupply(ai_));
    // Truncated before and after the quarter is taken: a worth of 50 becomes 12.5, then 12, and
    // the priority is 27. A worth of 3 shrinks to 0 and still gives 16.1, which keeps a poor
    // target apart from an impossible one at -1.
    const float value = std::trunc(std::trunc(plan.GetEnemyProvinceValue(P(2))) * 0.25f);
    EXPECT_FLOAT_EQ(plan.GetPriority(), value > 0.1f ? value + 15.0f : 16.1f);
    for (const int p : {1, 3, 4}) { // our own hands, theirs out of supply, the sea
        plan.Evaluate(P(p), nullptr);
        EXPECT_FLOAT_EQ(plan.GetPriority(), -1.0f) << p;
    }
}

TEST_F(AttackPlanTest, ALandAttackValuesRetakingItsOwnLand)
{
    StartAtWar("..-~");
    P(2).InitController(kThem); // ours, in their hands
    auto& plan = Made<CAILandAttackPlan>();
    plan.Evaluate(P(2), nullptr);
    // Four times the province's own value and 100 for retaking it: a value of 50 gives 300 and a
    // priority of 320. A negative sum counts as 0, so the priority does not fall below 20.
    const float value = 4.0f * plan.GetFriendlyProvinceValue(P(2)) + 100.0f;
    EXPECT_FLOAT_EQ(plan.GetPriority(), value < 0.0f ? 20.0f : value + 20.0f);
    plan.Evaluate(P(4), nullptr);
    EXPECT_FLOAT_EQ(plan.GetPriority(), -1.0f);
    // Another area than the one asked about.
    plan.Evaluate(P(1), areas_.back() == P(1)._pOwnerArea ? nullptr : areas_.back());
    EXPECT_FLOAT_EQ(plan.GetPriority(), -1.0f);
}

TEST_F(AttackPlanTest, ThePlanEndsWithPeaceOnlyWhenWonAndCancelsWhenTheTargetIsClosed)
{
    StartAtWar("..-");
    struct Case {
        CQZCountryID controller;
        bool finished;
    };
    // Province 2 is our land. In our hands the aim is reached and peace finishes the plan; in
    // theirs peace alone does not finish it.
    for (const Case c : {Case{kUs, true}, Case{kThem, false}}) {
        P(2).InitController(c.controller);
        auto& plan = Made<CAILandAttackPlan>();
        plan.SetTargetProvince(&P(2));
        plan.Start();
        plan.NotifyPeace(*ai_, *them_);
        EXPECT_EQ(plan.IsFinished(), c.finished) << c.controller;
        if (!c.finished) {
            // Their province, no access: the target is out of reach.
            plan.NotifyProvinceControllerChanged(*ai_, P(2));
            EXPECT_TRUE(plan.IsCanceled());
        }
    }
    P(2).InitController(kUs);
}

TEST_F(AttackPlanTest, AnArmyFightingAwayFromTheTargetGoesBackToTheKing)
{
    StartAtWar("...-");
    P(3).InitController(kThem);
    auto& plan = Made<CAILandAttackPlan>();
    plan.SetTargetProvince(&P(3));
    plan.Start();
    CQZLandUnit& near = Make<CQZLandUnit>(1, 2);
    CQZLandUnit& there = Make<CQZLandUnit>(3, 2);
    plan.AcceptUnit(near);
    plan.AcceptUnit(there);
    plan.NotifyArmyInCombat(near);
    EXPECT_EQ(near.GetAgent(), &King());
    EXPECT_FALSE(plan.IsCharged());
    plan.NotifyArmyInCombat(there); // fighting in the target: charge
    EXPECT_TRUE(plan.IsCharged());
    EXPECT_EQ(there.GetAgent(), &plan);
    // The two divisions of the army that left no longer count, so the power is 2 and not 4.
    EXPECT_FLOAT_EQ(plan.GetMyPower(), 2.0f);
    plan.Cancel();
}

// --- transport plans losing what they carry ---

TEST_F(TransportPlanTest, ThePlanCancelsWhenItLosesItsArmy)
{
    Make<CQZNavalUnit>(4, 1, 5.0f);
    for (const bool deleted : {false, true}) {
        CQZLandUnit& army = Make<CQZLandUnit>(1, 1);
        TestPlan& owner = MakePlan(1.0f);
        owner.AcceptUnit(army);
        ASSERT_EQ(owner.Transport(army, P(6)), kAIMoveOrdered);
        auto* plan = SubPlanOf<CAITransportPlan>(owner);
        ASSERT_NE(plan, nullptr);
        if (deleted) {
            // Sends the notice of a deletion; the plan has to give up at once, without waiting for
            // a tick.
            CAIRouter::NotifyArmyDeleted(army);
        } else {
            TestPlan& taker = MakePlan(2.0f);
            // Accepting the army takes it away from the transport, which cancels on the loss
            // alone; no notice is sent by hand here.
            taker.AcceptUnit(army);
        }
        EXPECT_TRUE(plan->IsCanceled()) << deleted;
    }
}

// --- units that went meanwhile ---

TEST_F(AttackPlanTest, AUnitThatWentMeanwhileIsNeitherChargedNorCalledAboard)
{
    StartAtWar("..~~.-");
    Make<CQZNavalUnit>(4, 1, 5.0f);
    // Two ways for a unit to be gone while its object still exists: marked as being deleted, or
    // stripped of its id by Destroy. Plans have to pass over both.
    enum Gone {
        kMarked,
        kUnnamed
    };
    for (const Gone gone : {kMarked, kUnnamed}) {
        auto& attack = Made<CAILandAttackPlan>();
        attack.SetTargetProvince(&P(2));
        CQZLandUnit& charger = Make<CQZLandUnit>(1, 1);
        attack.AcceptUnit(charger);

        CQZNavalUnit& fleet = Make<CQZNavalUnit>(3, 1, 5.0f);
        CQZLandUnit& passenger = Make<CQZLandUnit>(2, 1);
        TestPlan& owner = MakePlan(1.0f);
        owner.AcceptUnit(passenger);
        ASSERT_EQ(owner.Transport(passenger, P(6)), kAIMoveOrdered);
        auto* transport = SubPlanOf<CAITransportPlan>(owner);
        ASSERT_NE(transport, nullptr);

        // Copied beforehand, because Destroy takes the ids away and the units are registered under
        // them again below.
        const DynamicID chargerID = charger.GetID();
        const DynamicID passengerID = passenger.GetID();
        for (CQZUnit* unit : {static_cast<CQZUnit*>(&charger), static_cast<CQZUnit*>(&passenger)})
            if (gone == kMarked)
                unit->_bDeleting = true;
            else
                unit->Destroy();
        // A present army would now be sent from 1 to the target at 2; the empty path shows that
        // this one was passed over.
        attack.Charge();
        EXPECT_TRUE(charger._Path.IsEmpty()) << gone;
        // The fleet stands in zone 3, beside the passenger at 2, and would otherwise call it
        // aboard with the path {3}.
        transport->AssignFleet(fleet);
        EXPECT_TRUE(passenger._Path.IsEmpty()) << gone;

        // Both units are made whole again before the plans are cancelled, so that the cancelling
        // deals with ordinary units.
        charger._bDeleting = false;
        passenger._bDeleting = false;
        if (gone == kUnnamed) {
            charger.Create(chargerID);
            passenger.Create(passengerID);
        }
        attack.Cancel();
        transport->Cancel();
    }
}

// --- the plans' names and kinds ---

TEST_F(AttackPlanTest, EveryPlanReportsItsKind)
{
    StartAtWar(".-");
    // The redeploy plan takes the division by reference, so it is deleted after the plans.
    CDivision* division = new CLandDivision;
    struct Case {
        CAIPlan* plan;
        int kind;
    };
    // Naval defence and redeploy both report 15, so the number alone does not tell these two
    // apart.
    const Case cases[] = {
        {new CAILandAttackPlan(King()), 2},    {new CAIConquerPlan(King()), 11},
        {new CAIInvasionPlan(King()), 16},     {new CAITransportPlan(King()), 6},
        {new CAINavalDefencePlan(King()), 15}, {new CAIRedeployPlan(King(), *division, 1), 15},
        {new CAIDefendPlan(King()), 12},       {new CAIGarrisonPlan(King()), 17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plan->GetPlanType(), c.kind);
        EXPECT_TRUE(c.plan->IsMilitaryPlan());
        EXPECT_EQ(c.plan->GetMilitaryPlan(), c.plan);
        // None of these plans was created under an agent or started, so the test owns them and
        // deletes them directly.
        delete c.plan;
    }
    delete division;
}

} // namespace
