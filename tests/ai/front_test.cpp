/*
 * Checks how a front values forces, sounds the alarm, shares out divisions and keeps its records
 * in step with the world. The pure sums are tested through tables of inputs and results. Other
 * tests build a map, place armies, hand them to a front and run PlanDeployment, which fills the
 * records of our front provinces and of the enemy's beside them, then read those records or change
 * the world and look again. Tick and alarm counts are set by hand to reach a case at once.
 */
#include "ai/ai_naval_defence_plan.h"
#include "ai/ai_redeploy_plan.h"
#include "ai/fronts_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace ai_test;

class FrontTest : public FrontsWorld {
protected:
    // Division records that belong to no unit.
    CList<CDivision*>& Divisions(std::initializer_list<std::pair<float, float>> strengthElan)
    {
        // Each call adds to the one shared list, so a test that wants a new set must empty it
        // first.
        for (auto [strength, elan] : strengthElan) {
            auto& division = owned_.emplace_back(std::make_unique<CLandDivision>());
            division->_vStrength = strength;
            division->_vElan = elan;
            list_.Append(division.get());
        }
        return list_;
    }
    ~FrontTest() override { list_.RemoveAll(); }

    // Owns the records, while list_ only points at them. Growing the vector moves the pointers and
    // not the divisions, so the entries of list_ stay valid.
    std::vector<std::unique_ptr<CLandDivision>> owned_;
    CList<CDivision*> list_;
};

TEST_F(FrontTest, TheStrengthFactorSharesTheMoraleOverTheFrontsProvinces)
{
    Build("....-");
    ai_->Init();
    CFront& one = Front({4});
    CFront& two = Front({3, 4});
    CList<CDivision*>& divisions = Divisions({{100, 60}, {50, 40}});
    const float single = one.CalcStrengthFactor(&divisions, false);
    // Summed strength times summed morale: (100 + 50) x (60 + 40) x 0.01 = 150. Two provinces
    // halve the morale to 50 and the result to 75.
    EXPECT_FLOAT_EQ(single, 150 * 100 * 0.01f);
    EXPECT_FLOAT_EQ(two.CalcStrengthFactor(&divisions, false), single / 2);
    CList<CDivision*> none;
    EXPECT_EQ(one.CalcStrengthFactor(&none, true), 0.0f);
    CFront& empty = Front({});
    // Without provinces there is nothing to share the morale over, and the result is 0 instead of
    // a division by zero.
    EXPECT_EQ(empty.CalcStrengthFactor(&divisions, false), 0.0f);
}

TEST_F(FrontTest, TheElanPenaltyWeighsLowMoraleDown)
{
    Build("....-");
    ai_->Init();
    CFront& front = Front({4});
    struct Case {
        float elan, counts;
    };
    // With strength 100 and one province the result is the morale itself after the penalty: 4
    // counts a fifth, 9 a third, 12 half, 18 two thirds, 24 five sixths, 27.5 ten elevenths and 30
    // in full.
    for (const Case& c : {Case{4, 0.8f}, Case{9, 3}, Case{12, 6}, Case{18, 12}, Case{24, 20},
                          Case{27.5f, 25}, Case{30, 30}}) {
        // The list is emptied first, so that it never points at freed divisions.
        list_.RemoveAll();
        owned_.clear();
        CList<CDivision*>& divisions = Divisions({{100, c.elan}});
        EXPECT_NEAR(front.CalcStrengthFactor(&divisions, true), c.counts, 1e-4) << c.elan;
    }
}

TEST_F(FrontTest, OddsFollowForceFortAndTerrain)
{
    Build("....-");
    CProvince& p = P(5); // no land area of its own
    struct Case {
        float attack, defence;
        int fort, topology, vegetation;
        float odds;
    };
    // Topology 3 with vegetation 4 adds no factor, which leaves the fort rows as plain quotients:
    // 3 / (1 x 3) = 1. Hills take a fifth: 2 x 0.8 = 1.6. An infinite attack gives 0, not the
    // million of an undefended province.
    const Case cases[] = {
        {0, 0, 0, 3, 4, 0},       // no attack: nothing, even without defence
        {5, 0, 0, 3, 4, 1000000}, // no defence
        {3, 1, 4, 3, 4, 1},       // a level 4 fort triples the defence
        {1.75f, 1, 3, 3, 4, 1},   // a level 3 fort: 1.75
        {2, 1, 0, 1, 4, 1.6f},    // hills
        {2, 1, 0, 0, 0, 0.75f},   // mountain in forest
        {2, 1, 0, 2, 1, 2 * 0.9f * 0.9f},
        {std::numeric_limits<float>::infinity(), 1, 0, 3, 4, 0},
    };
    for (const Case& c : cases) {
        p._nLandFortressLevel = c.fort;
        p._nTopology = c.topology;
        p._nVegetation = c.vegetation;
        EXPECT_FLOAT_EQ(CFront::CalcOdds(c.attack, c.defence, p), c.odds)
            << c.attack << " " << c.defence << " fort " << c.fort;
    }
    // A lone province of its controller's home area defends at half.
    Area({5});
    // With the capital in this area the defence is halved, 1 / 0.5 = 2; once the capital is
    // cleared below, the same province gives 1.25.
    them_->_nCapital = 5;
    p._nLandFortressLevel = 0;
    p._nTopology = 3;
    p._nVegetation = 4;
    EXPECT_FLOAT_EQ(CFront::CalcOdds(1, 1, p), 2);
    them_->_nCapital = 0;
    EXPECT_FLOAT_EQ(CFront::CalcOdds(1, 1, p), 1.25f);
}

TEST_F(FrontTest, APanickingFrontAsksForAtLeastTwoAndOneAProvince)
{
    struct Case {
        int divisions, provinces, asked;
    };
    // 2 divisions on 5 provinces ask for the 3 that are lacking, and 0 on 1 is raised from 1 to
    // the minimum of 2. Where divisions outnumber provinces the request still grows with the
    // force: 20 ask for 5, 10 for 3.
    for (const Case& c : {Case{2, 5, 3}, Case{0, 5, 5}, Case{0, 1, 2}, Case{20, 3, 5},
                          Case{10, 4, 3}, Case{6, 2, 2}})
        EXPECT_EQ(CFront::PanicRequest(c.divisions, c.provinces), c.asked)
            << c.divisions << " on " << c.provinces;
}

TEST_F(FrontTest, AgainstComputersTheFirstAlarmIsOnlyCounted)
{
    // Ours 1 to 3; the computer holds 4, the human 5 is nobody's neighbour at first.
    Build("...--");
    // Build draws '-' as the human's land, so both provinces pass to the computer before the AI
    // starts.
    Hand({4, 5}, *computer_);
    ai_->Init();
    FullWar(*ai_, *computer_);
    Army(4, 3, computer_);
    CFront& front = Front({3});
    front._nTickCount = 5;
    front._bDeployed = true;
    std::vector<int> counts;
    // The first alarm leaves the count at 1; the second calls for help and puts it back to 0, and
    // so on in turn.
    for (int i = 0; i < 4; ++i) {
        front.PlanDeployment();
        counts.push_back(front._nPanicCount);
    }
    // Without divisions of its own the alarm always sounds; every second one calls.
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_FALSE(front._bFacingHuman);

    // With enough divisions the count starts again.
    front._nPanicCount = 1;
    CQZLandUnit& ours = Army(3, 4);
    Give(front, {&ours});
    front.PlanDeployment();
    EXPECT_EQ(front._nPanicCount, 0);
}

TEST_F(FrontTest, AgainstAPlayerEveryAlarmCalls)
{
    Build("...-");
    ai_->Init();
    FullWar(*ai_, *them_);
    Army(4, 3, them_);
    CFront& front = Front({3});
    front._nTickCount = 5;
    for (int i = 0; i < 3; ++i) {
        front.PlanDeployment();
        EXPECT_TRUE(front._bFacingHuman);
        // An alarm against the human calls at once, so no count is left pending between passes.
        EXPECT_EQ(front._nPanicCount, 0);
    }
}

// Each pass weighs the enemy provinces anew: nothing an earlier pass or offensive put on an
// enemy province's record is there in the next.
TEST_F(FrontTest, EachPassWeighsTheEnemyProvincesAnew)
{
    Build("...--");
    Hand({4, 5}, *computer_);
    ai_->Init();
    FullWar(*ai_, *computer_);
    CQZLandUnit& enemy = Army(4, 3, computer_);
    CQZLandUnit& ours = Army(3, 2);
    CFront& front = Front({3});
    Give(front, {&ours});
    auto record = [&front](int province) -> CFrontProvince* {
        for (CFrontProvince* known : front._EnemyFrontProvinces)
            if (known->_nProvince == province)
                return known;
        return nullptr;
    };
    front.PlanDeployment();
    ASSERT_NE(record(4), nullptr);
    EXPECT_EQ(record(4)->_nDivisions, 3);
    EXPECT_EQ(record(4)->_Units.GetSize(), 1);
    // What an offensive leaves on it.
    record(4)->_Attackers.Append(&ours);
    record(4)->_bContested = true;
    record(4)->_bSufficient = true;
    record(4)->_nScore = 7;
    record(4)->_vStoredOdds = 0.5f;

    // 5 does not touch our 3, so the army drops out of the front's reckoning while 4 stays its
    // only enemy province.
    enemy.SetInProvince(5);
    front.PlanDeployment();
    ASSERT_EQ(front._EnemyFrontProvinces.GetSize(), 1);
    const CFrontProvince& again = *record(4);
    EXPECT_EQ(again._nDivisions, 0);
    EXPECT_TRUE(again._Units.IsEmpty());
    EXPECT_TRUE(again._Attackers.IsEmpty());
    EXPECT_FALSE(again._bContested);
    EXPECT_FALSE(again._bSufficient);
    EXPECT_EQ(again._nScore, 0);
    EXPECT_EQ(again._vStoredOdds, 0.0f);
    EXPECT_EQ(again._vStrength, 0.0f);
}

TEST_F(FrontTest, AFrontPanicsFromItsFifthTickOnly)
{
    Build("...--");
    // The computer has to be the enemy here: a first alarm against it shows as a count of 1, while
    // against the human the count would be 0 in both passes.
    Hand({4, 5}, *computer_);
    ai_->Init();
    FullWar(*ai_, *computer_);
    Army(4, 3, computer_);
    CFront& front = Front({3});
    front._bDeployed = true;
    front._nTickCount = 4;
    front.PlanDeployment();
    EXPECT_EQ(front._nPanicCount, 0);
    front._nTickCount = 5;
    front.PlanDeployment();
    EXPECT_EQ(front._nPanicCount, 1);
}

TEST_F(FrontTest, TheLeastNeededArmyIsNeverTheOnlyOneOfItsProvince)
{
    Build("-...-");
    ai_->Init();
    FullWar(*ai_, *them_);
    CQZLandUnit& alone = Army(2, 3);
    CQZLandUnit& first = Army(4, 3, nullptr, 1);
    CQZLandUnit& second = Army(4, 3, nullptr, 1);
    CFront& front = Front({2, 4});
    Give(front, {&alone, &first, &second});
    front.PlanDeployment();
    // Either army on 4 may be chosen, as the other still covers the province; taking the one on 2
    // would leave that province bare.
    CQZLandUnit* least = front.GetLeastNeededArmy();
    ASSERT_NE(least, nullptr);
    EXPECT_NE(least, &alone);

    // Alone in province 2 it is never chosen.
    CFront& single = Front({2});
    CQZLandUnit& only = Army(2, 1);
    Give(single, {&only});
    EXPECT_EQ(single.GetLeastNeededArmy(), nullptr);

    // Outside every front province an army starts at -1000, whatever stands around it.
    CQZLandUnit& rear = Army(3, 1);
    Give(front, {&rear});
    // The lowest score is the least needed, so the army at -1000 comes before those standing on
    // front provinces.
    EXPECT_EQ(front.GetLeastNeededArmy(), &rear);
}

TEST_F(FrontTest, EvenSharingGivesAnEmptyProvinceOneDivision)
{
    // Ours 2 to 4; 3 has no enemy beside it.
    Build("-...-");
    ai_->Init();
    FullWar(*ai_, *them_);
    struct Case {
        const char* distribution;
        int toFour;
    };
    ai_->_nCapital = 0;
    for (const Case& c : {Case{"even", 1}, Case{"defensive", 0}}) {
        // The first letter picks the preference, 0 for even and 2 for defensive. Both armies start
        // on 2: an even share gives one division to 4 and leaves 2 - 1 = 1, the defensive one
        // keeps both.
        Prefs()._nDistribVsHuman = c.distribution[0] == 'e' ? 0 : 2;
        CFront& front = Front({2, 3, 4});
        CQZLandUnit& a = Army(2, 1);
        CQZLandUnit& b = Army(2, 1);
        Give(front, {&a, &b});
        front.PlanDeployment();
        EXPECT_EQ(front.GetFrontProvince(4)->_nDivisions, c.toFour) << c.distribution;
        EXPECT_EQ(front.GetFrontProvince(2)->_nDivisions, 2 - c.toFour) << c.distribution;
        // A province without an enemy neighbour is not worth and gets nothing.
        EXPECT_TRUE(front.GetFrontProvince(3)->_bNotWorth);
        EXPECT_EQ(front.GetFrontProvince(3)->_nDivisions, 0);
        EXPECT_FALSE(front.GetFrontProvince(4)->_bNotWorth);
        front.Cancel();
    }
}

TEST_F(FrontTest, ANewArmyInAFrontProvinceJoinsTheFront)
{
    Build("...-");
    ai_->Init();
    CFront& front = Front({3});
    CQZLandUnit& born = Army(3, 1);
    CQZLandUnit& elsewhere = Army(1, 1);
    // The front is told of both armies and sorts them by where they stand; the one it takes must
    // appear in its army list and in the province's record alike.
    front.NotifyArmyCreated(born);
    front.NotifyArmyCreated(elsewhere);
    EXPECT_TRUE(front._Armies.Contains(&born));
    EXPECT_TRUE(front.GetFrontProvince(3)->_Units.Contains(&born));
    EXPECT_FALSE(front._Armies.Contains(&elsewhere));
}

TEST_F(FrontTest, ADeletedArmyLeavesEveryRecordTheEnemysToo)
{
    Build("...-");
    ai_->Init();
    FullWar(*ai_, *them_);
    CQZLandUnit& theirs = Army(4, 2, them_);
    CQZLandUnit& ours = Army(3, 2);
    CFront& front = Front({3});
    Give(front, {&ours});
    front.PlanDeployment();
    ASSERT_EQ(EnemyRecord(front, 4)->_Units.GetSize(), 1);
    ASSERT_EQ(front.GetFrontProvince(3)->_Units.GetSize(), 1);
    // The checks after this go through the front's records, not through theirs and ours, which
    // name deleted units. A record that kept its entry would hold a dangling pointer.
    them_->DeleteUnit(theirs.GetID());
    ai_->DeleteUnit(ours.GetID());
    EXPECT_TRUE(EnemyRecord(front, 4)->_Units.IsEmpty());
    EXPECT_TRUE(front.GetFrontProvince(3)->_Units.IsEmpty());
    EXPECT_TRUE(front._Armies.IsEmpty());
    gEventScheduler.ProcessAll();
}

TEST_F(FrontTest, JoiningTakesTheOtherFrontsProvincesAndArmies)
{
    Build("-...-");
    ai_->Init();
    CFront& kept = Front({2});
    CFront& other = Front({3, 4});
    CQZLandUnit& army = Army(4, 2);
    Give(other, {&army});
    // The king's list lets go of the front before the join, which empties and cancels it; the
    // object itself can still be read afterwards.
    King().GetFrontList()->Remove(&other);
    kept.JoinFront(&other);
    std::vector<int> provinces;
    for (CFrontProvince* record : kept)
        provinces.push_back(record->_nProvince);
    EXPECT_EQ(provinces, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(P(4)._pFront, &kept);
    EXPECT_TRUE(kept._Armies.Contains(&army));
    EXPECT_TRUE(other.IsCanceled());
    EXPECT_TRUE(other.IsEmpty());
}

TEST_F(FrontTest, PreferenceValuesOutsideTheirRangeFallBackToDefaults)
{
    Build("...-");
    ai_->Init();
    CFront& front = Front({3});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        float expected; // for "base_attack_odds", default 2.5
    };
    for (const Case& c :
         {Case{-1, 2.5f}, Case{nan, 2.5f}, Case{inf, 2.5f}, Case{0, 0}, Case{1.75f, 1.75f}}) {
        // The front is made once and the preferences change under it, so GetPrefs must read and
        // check them anew on each call. Zero is a legal value and not a sign of a missing one.
        Prefs()._vBaseAttackOdds = c.value;
        Prefs()._vPanicRatioVsAI = c.value;
        Prefs()._vWithdrawOdds = c.value;
        const CFront::Prefs prefs = front.GetPrefs();
        EXPECT_FLOAT_EQ(prefs.baseAttackOdds, c.expected) << c.value;
        EXPECT_FLOAT_EQ(prefs.panicVsAI, c.expected == 2.5f ? 1.5f : c.expected) << c.value;
        EXPECT_FLOAT_EQ(prefs.withdrawOdds, c.expected == 2.5f ? 0.5f : c.expected) << c.value;
    }
    // "recklessness" outside 0 to 3 counts as its default.
    for (auto [set, used] : {std::pair{3, 3}, std::pair{0, 0}, std::pair{7, 1}, std::pair{-2, 1}}) {
        Prefs()._nRecklessness = set;
        EXPECT_EQ(front.GetPrefs().recklessness, used) << set;
    }
}

TEST_F(FrontTest, OnlyTheKingsRedeployPlansBringDivisionsOnTheirWay)
{
    Build("....-");
    ai_->Init();
    CFront& front = Front({4});
    // A naval defence plan answers the redeploy plans' type.
    auto* guard = new CAINavalDefencePlan(King());
    guard->Create(King());
    King().AddAgent(*guard);
    guard->Start();
    auto* division = new CLandDivision;
    division->Create(DynamicID(CQZID{5004, 1}));
    division->SetCountry(ai_);
    division->_nLocation = 4;
    ai_->PutInPool(division);
    auto* redeploy = new CAIRedeployPlan(King(), *division, 4);
    redeploy->Create(King());
    King().AddAgent(*redeploy);
    redeploy->Start();
    // Both plans must be live, or the guard could not be mistaken for a redeploy plan and the
    // count of 1 below would prove nothing.
    ASSERT_TRUE(guard->IsRunning());
    ASSERT_TRUE(redeploy->IsRunning());

    CList<CDivision*> enroute;
    front.FetchDivsEnroute(4, &enroute);
    EXPECT_EQ(enroute.GetSize(), 1);
    EXPECT_TRUE(enroute.Contains(division));
    // No army was given to the front, so the total of 1 is the division still on its way.
    EXPECT_EQ(front.CalcTotalDivs(), 1);
    enroute.RemoveAll();
}

} // namespace
