/*
 * Fights small wars on maps drawn as strings, '.' for our provinces and '-' for the human's, and
 * checks when a front attacks, carries on or falls back. The usual path is to build the map, start
 * the AI and the war, place armies, hand ours to a front and run PlanDeployment before
 * LaunchOffensive or CheckForRetreats. The outcome is read from the enemy province's record, the
 * count of passes without a launch, or the army's retreat flag. Limits are probed by strengths
 * close on either side.
 */
#include "ai/fronts_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace ai_test;

class FrontOffensiveTest : public FrontsWorld {
protected:
    // Our 1 and 2, the human's 3 holding one division of that strength; the front holds 2.
    CFront& Line(float enemyStrength)
    {
        Build("..-");
        ai_->Init();
        FullWar(*ai_, *them_);
        Army(3, 1, them_, enemyStrength);
        return Front({2});
    }
    // A launch puts the count back to 0 and a pass without one raises it, so 0 after
    // LaunchOffensive means something was sent.
    static bool Launched(const CFront& front) { return front._nNoOffensiveCount == 0; }
    static int Size(const CQZUnit& unit) { return unit.GetUnitSize(); }
};

TEST_F(FrontOffensiveTest, RequiredOddsFallEachPassWithoutALaunch)
{
    CFront& first = Line(100);
    first.Cancel();
    struct Case {
        int passes;     // offensive passes without a launch before this one
        float strength; // our one division against 100
        bool launches;
    };
    // Meeting the demand exactly is enough. After 8 passes it is 2.5 - 8 x 0.15 = 1.3, so 1.2
    // fails; after 9 it is 1.15 and 1.2 goes. After 30 the sum would be -2, yet 0.99 still fails.
    const Case cases[] = {
        {0, 240, false}, {0, 250, true},  // 2.5 at first
        {8, 120, false}, {9, 120, true},  // 2.5 - 9 x 0.15 = 1.15
        {10, 99, false}, {30, 99, false}, // never below 1.0
        {30, 100, true},
    };
    for (const Case& c : cases) {
        CFront& front = Front({2});
        CQZLandUnit& army = Army(2, 1, nullptr, c.strength);
        Give(front, {&army});
        front.PlanDeployment();
        ASSERT_FALSE(front._bOffensivePaused);
        // Set right before the launch, so that the pass starts from exactly this count.
        front._nNoOffensiveCount = c.passes;
        front.LaunchOffensive(0);
        EXPECT_EQ(Launched(front), c.launches) << c.passes << " passes, " << c.strength;
        EXPECT_EQ(EnemyRecord(front, 3)->_Attackers.Contains(&army), c.launches);
        front.Cancel();
    }
}

TEST_F(FrontOffensiveTest, AContestedTargetNeedsLessAndNoSupplyLessStill)
{
    // 3 is the human's between our 2 and 4, each with a front of its own.
    Build("..-..");
    ai_->Init();
    FullWar(*ai_, *them_);
    Army(3, 1, them_, 100);
    CFront& other = Front({4});
    (void)other;
    struct Case {
        float strength;
        bool supplied, launches;
    };
    // With supply 0.75 goes and 0.65 does not; without it 0.55 goes and 0.45 does not. All four
    // lie far below the 2.5 first asked for an uncontested target.
    for (const Case& c : {Case{75, true, true}, Case{65, true, false}, Case{55, false, true},
                          Case{45, false, false}}) {
        // Kept to be put back after the launch: the next case reads through this pointer again and
        // would otherwise follow a null.
        CQZLandArea* area = P(2)._pOwnerArea->GetLandArea();
        CFront& front = Front({2});
        if (!c.supplied)
            P(2)._pOwnerArea = nullptr;
        CQZLandUnit& army = Army(2, 1, nullptr, c.strength);
        Give(front, {&army});
        front.PlanDeployment();
        front.LaunchOffensive(0);
        EXPECT_TRUE(EnemyRecord(front, 3)->_bContested);
        EXPECT_EQ(Launched(front), c.launches) << c.strength;
        P(2)._pOwnerArea = area;
        front.Cancel();
    }
}

TEST_F(FrontOffensiveTest, UpToTenSourcesLeaveTheDefenceWhole)
{
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(CFront::SourceFactor(n), 1.0f) << n;
    // The factor is a step, not a slope: 10 sources give 1, 11 give 0.
    EXPECT_EQ(CFront::SourceFactor(11), 0.0f);
}

TEST_F(FrontOffensiveTest, AnAttackUnderWayGoesOnAtTheLimitAndStopsJustBelow)
{
    struct Case {
        float strength;
        bool stops;
    };
    for (const Case& c : {Case{100, false}, Case{99, true}}) {
        SCOPED_TRACE(c.strength);
        // The cases share one test body, so the world is remade by hand; references from the
        // previous case are dead after this.
        TearDown();
        SetUp();
        CFront& front = Line(100);
        CQZLandUnit& marching = Army(2, 1, nullptr, c.strength);
        CQZLandUnit& fresh = Army(2, 3);
        Give(front, {&marching, &fresh});
        // The path to 3 marks this army as already on its way to attack before the front plans
        // anything.
        marching._Path.Append(3);
        front.PlanDeployment();
        front.LaunchOffensive(0);
        CFrontProvince* target = EnemyRecord(front, 3);
        if (!c.stops) {
            // The smaller of 2.5 and "reinforce_odds" 1.0 is met: nothing more is sent.
            EXPECT_TRUE(target->_Attackers.Contains(&marching));
            EXPECT_FALSE(target->_Attackers.Contains(&fresh));
            EXPECT_FALSE(marching._Path.IsEmpty());
            // Keeping an old attack going is no launch, so the count does not return to 0.
            EXPECT_FALSE(Launched(front));
        } else {
            // Called off, and the fresh army attacks in the same pass.
            EXPECT_FALSE(target->_Attackers.Contains(&marching));
            // 99 against 100 is 0.99, under the 1.0 a running attack must keep. Once it is called
            // off, the fresh army has to carry a new launch by itself.
            EXPECT_TRUE(target->_Attackers.Contains(&fresh));
            EXPECT_TRUE(Launched(front));
        }
    }
}

TEST_F(FrontOffensiveTest, ASourceKeepsItsGarrison)
{
    // Our 2 between the human's 1 and 3, which lie in one land area of four provinces.
    struct Case {
        int divisions, recklessness;
        int attacking; // divisions of the army sent against 1; 0 when none went
        int keptBehind;
    };
    // Recklessness 1 leaves two divisions behind: of 2 none can go, of 5 three go. Recklessness 3
    // leaves none, so all 5 go.
    for (const Case& c : {Case{2, 1, 0, 2}, Case{5, 1, 3, 2}, Case{5, 3, 5, 0}}) {
        SCOPED_TRACE(c.divisions * 10 + c.recklessness);
        TearDown();
        SetUp();
        Build("-.---");
        Area({1, 3, 4, 5});
        ai_->Init();
        FullWar(*ai_, *them_);
        Prefs()._nRecklessness = c.recklessness;
        Army(1, 1, them_, 10);
        Army(3, 4, them_);
        CFront& front = Front({2});
        CQZLandUnit& army = Army(2, c.divisions);
        Give(front, {&army});
        front.PlanDeployment();
        ASSERT_FALSE(front._bOffensivePaused);
        front.LaunchOffensive(0);
        CFrontProvince* first = EnemyRecord(front, 1);
        if (c.attacking == 0) {
            EXPECT_TRUE(first->_Attackers.IsEmpty());
            continue;
        }
        ASSERT_TRUE(first->_Attackers.Contains(&army));
        // The army sent is still the same object, cut down to the attacking divisions; those that
        // stay are counted below as other units of ours in 2.
        EXPECT_EQ(Size(army), c.attacking);
        int behind = 0;
        for (CQZUnit* unit : P(2)._Units)
            if (unit != &army && unit->_nOwner == kUs)
                behind += unit->GetUnitSize();
        EXPECT_EQ(behind, c.keptBehind);
    }
}

TEST_F(FrontOffensiveTest, EveryAttackerOfALaunchArrivesWithTheSlowest)
{
    // Our 1 and 3 both touch the human's 2.
    Build(".-.");
    ai_->Init();
    FullWar(*ai_, *them_);
    Army(2, 1, them_, 50);
    CFront& front = Front({1, 3});
    CQZLandUnit& slow = Army(1, 1);
    CQZLandUnit& quick = Army(3, 1);
    for (CDivision* division : slow._Divisions)
        division->_vMaxSpeed = 0.2f;
    for (CDivision* division : quick._Divisions)
        division->_vMaxSpeed = 5;
    Give(front, {&slow, &quick});
    front.PlanDeployment();
    // Estimated before the launch, while both armies still stand idle in their starting provinces.
    const int slowDays = gGlobal._pUnitServer->GetEstimatedMovementTime(&slow, 1, 2);
    const int quickDays = gGlobal._pUnitServer->GetEstimatedMovementTime(&quick, 3, 2);
    const int result = front.LaunchOffensive(0);
    CFrontProvince* target = EnemyRecord(front, 2);
    ASSERT_TRUE(target->_Attackers.Contains(&slow));
    ASSERT_TRUE(target->_Attackers.Contains(&quick));
    EXPECT_EQ(target->_nArrivalDays, std::max(slowDays, quickDays));
    // LaunchOffensive returns 2 when the attackers have days to travel and 1 when they arrive at
    // once.
    EXPECT_EQ(result, std::max(slowDays, quickDays) > 0 ? 2 : 1);
}

TEST_F(FrontOffensiveTest, ALosingAttackIsBrokenOff)
{
    // Two limits apply separately. Odds are strength x morale over the human's 100 x 100: 50 gives
    // 0.5 and is broken off, 51 gives 0.51 and holds. At strength 1000 and morale 9.9 the odds are
    // 0.99, yet morale below 10 ends the attack by itself.
    struct Case {
        float strength, elan; // of our one division attacking 100 at morale 100
        bool holds;
    };
    // Our army can fall back on our 2: the limit is "withdraw_odds" 0.5.
    for (const Case& c : {Case{50, 100, false}, Case{51, 100, true}, Case{1000, 9.9f, false},
                          Case{1000, 10, true}}) {
        SCOPED_TRACE(c.strength);
        TearDown();
        SetUp();
        CFront& front = Line(100);
        CQZLandUnit& ours = Army(3, 1, nullptr, c.strength, c.elan);
        ours._nPrevProv = 2;
        Give(front, {&ours});
        CQZUnit* theirs = nullptr;
        for (CQZUnit* unit : P(3)._Units)
            if (unit->_nOwner == kThem)
                theirs = unit;
        gGlobal._pCombatServer->CreateCombat(P(3), kLandCombat,
                                             CQZDynamicObject::GetUniqueDynamicID(), &ours, theirs);
        CQZCombat* combat = CombatOf(&ours);
        ASSERT_NE(combat, nullptr);
        // The combat is not run, only told that two phases have passed, so strength and morale
        // stay those of the case.
        combat->_nPhaseCount = 2;
        front.PlanDeployment();
        front.CheckForRetreats();
        CFrontProvince* target = EnemyRecord(front, 3);
        ASSERT_NE(target, nullptr);
        if (c.holds) {
            EXPECT_TRUE(target->_Attackers.Contains(&ours));
            EXPECT_FLOAT_EQ(target->_vStoredOdds, c.strength * c.elan / 10000);
            EXPECT_FALSE(ours._bRetreating);
        } else {
            EXPECT_TRUE(target->_Attackers.IsEmpty());
            EXPECT_EQ(target->_vStoredOdds, 0.0f);
            EXPECT_TRUE(ours._bRetreating);
        }
    }
}

TEST_F(FrontOffensiveTest, ADefenceHoldsBelowItsProvincesLimit)
{
    // Odds are the human's strength x morale over ours: 499 gives 4.99 and we stay, 500 gives 5
    // and we go. The last two cases face strength 1, so morale decides: 5 is too low and 6 is
    // enough, where an attacker needs 10.
    struct Case {
        float attack; // the human's one division at morale 100 against our 100
        float elan;   // of our defenders
        bool holds;
    };
    // Keypoints 30 and no desperation: the limit is 30 / 10 + 2 = 5.
    for (const Case& c :
         {Case{499, 100, true}, Case{500, 100, false}, Case{1, 5, false}, Case{1, 6, true}}) {
        SCOPED_TRACE(c.attack * 1000 + c.elan);
        TearDown();
        SetUp();
        CFront& front = Line(100);
        ai_->_nCapital = 1; // held, away from the fighting
        P(2)._nKeypoints = 30;
        // Desperation enters into the limit, so the 5 holds only while it is 0.
        ASSERT_EQ(ai_->CalcDesperation(), 0.0f);
        CQZLandUnit& ours = Army(2, 1, nullptr, 100, c.elan);
        CQZLandUnit& theirs = Army(2, 1, them_, c.attack);
        theirs._nPrevProv = 3;
        Give(front, {&ours});
        front.PlanDeployment();
        gGlobal._pCombatServer->CreateCombat(
            P(2), kLandCombat, CQZDynamicObject::GetUniqueDynamicID(), &theirs, &ours);
        CombatOf(&ours)->_nPhaseCount = 2;
        front.CheckForRetreats();
        EXPECT_EQ(ours._bRetreating, !c.holds);
        EXPECT_TRUE(front.GetFrontProvince(2)->_Attackers.IsEmpty());
    }
}

TEST_F(FrontOffensiveTest, AFrontWithoutProvincesWaitsSixDays)
{
    Build("..-");
    ai_->Init();
    CFront& front = Front({});
    // No war, army or planning pass is needed first; the empty province list is enough.
    EXPECT_EQ(front.LaunchOffensive(0), 6);
}

} // namespace
