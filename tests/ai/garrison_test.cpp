/*
 * Checks how the garrison minister rates provinces, decides how many divisions a land area wants,
 * sends its armies out, weighs neighbours as threats and lends forces. Preferences and armies are
 * normally set before Init, which puts the armies under the garrison; DeployArmies then fills in
 * the counts of the areas, and destinations are read once the event scheduler has run. Tests that
 * loop over cases rebuild the whole world at the end of each pass, so nothing carries over from
 * one case to the next.
 */
#include "ai/garrison_world.h"
#include "events/event_classes_military.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace ai_test;

// Takes the capital out of the ratings, so that the priorities a test appends decide alone. The
// base SetUp must run first because it creates the preferences written here.
class GarrisonTest : public GarrisonWorld {
protected:
    void SetUp() override
    {
        GarrisonWorld::SetUp();
        Prefs()._Garrison._nCapital = 0;
        ai_->_nCapital = 1;
    }
    // Follows the owner area unchecked, so the province must belong to one.
    CQZLandArea& AreaOf(int province) { return *P(province)._pOwnerArea->GetLandArea(); }
};

TEST_F(GarrisonTest, AnAreaWithFewerDivisionsThanPriorityProvincesGarrisonsOnlyTheHighest)
{
    Build("....");
    PriorityOf(Prefs()._Garrison, 1, 50);
    PriorityOf(Prefs()._Garrison, 2, 30);
    PriorityOf(Prefs()._Garrison, 3, 20);
    // Both armies start in 4, which has no priority. Their two divisions cover 1 (50) and 2 (30),
    // and nothing is left for 3 (20).
    CQZLandUnit& first = Army(4, 1);
    CQZLandUnit& second = Army(4, 1);
    ai_->Init();
    ASSERT_EQ(AgentOf(first), &Garrison());
    Garrison().DeployArmies();
    gEventScheduler.ProcessAll();
    EXPECT_EQ(first.GetFinalDestination(), 1);
    EXPECT_EQ(second.GetFinalDestination(), 2);
    EXPECT_EQ(AreaOf(1)._nHave, 2);
    EXPECT_FLOAT_EQ(P(3)._vAIPriority, 20.0f) << "rated, but left without a garrison";
}

// A mixed army is split by type before the area's forces are counted: the army it makes is
// one of the garrison's and is sent like the rest.
TEST_F(GarrisonTest, TheArmyMadeBySortingAMixedOneIsDeployedWithTheRest)
{
    Build("....");
    PriorityOf(Prefs()._Garrison, 1, 50);
    PriorityOf(Prefs()._Garrison, 2, 50);
    CQZLandUnit& mixed = Army(4, 1);
    AddDivision(mixed, DIV_CAVALRY)._vElan = 100.0f;
    ai_->Init();
    Garrison().DeployArmies();
    gEventScheduler.ProcessAll();
    std::vector<int> destinations;
    // The army made by the split is known to the test by no reference, so it is found by walking
    // the country's units; those being deleted are passed over.
    for (const CQZUnit* unit : ai_->_UnitList)
        if (unit->isLandUnit() && !unit->_bDeleting) {
            EXPECT_EQ(unit->GetUnitSize(), 1);
            destinations.push_back(unit->GetFinalDestination());
        }
    // The two priorities are equal, so which army gets which province does not matter.
    std::sort(destinations.begin(), destinations.end());
    EXPECT_EQ(destinations, (std::vector<int>{1, 2}));
    EXPECT_EQ(AreaOf(1)._nHave, 2);
}

TEST_F(GarrisonTest, WhenEveryPriorityTruncatesToZeroTheFirstProvinceThatFeedsArmiesGetsTen)
{
    Build("....");
    // Province 1 comes first in the row but feeds no army, so the fallback of 10 has to pass it
    // over and land on 2.
    P(1)._nLifeSustainability = 0;
    PriorityOf(Prefs()._Garrison, 3, 0);
    CQZLandUnit& army = Army(4, 1);
    ai_->Init();
    Garrison().DeployArmies();
    gEventScheduler.ProcessAll();
    EXPECT_FLOAT_EQ(P(1)._vAIPriority, 0.0f);
    EXPECT_FLOAT_EQ(P(2)._vAIPriority, 10.0f);
    EXPECT_EQ(army.GetFinalDestination(), 2);
}

TEST_F(GarrisonTest, AtPeaceTheHomeAreaWantsAtMostItsCapAndOtherAreasOne)
{
    struct Case {
        int cap;
        int home;
    };
    // The home area has six provinces and a multiplier of 1, so it wants 6 when the cap is out of
    // reach and 4 when the cap is 4.
    for (const Case c : {Case{4, 4}, Case{10000, 6}}) {
        Build("......~...");
        Prefs()._Garrison._vHomeMultiplier = 1.0f;
        Prefs()._Garrison._nHomePeaceCap = c.cap;
        Army(1, 1);
        Army(9, 3);
        ai_->Init();
        // The first deployment finds no garrison at home from before.
        Garrison().DeployArmies();
        Garrison().DeployArmies();
        EXPECT_EQ(AreaOf(1)._nWanted, c.home) << c.cap;
        EXPECT_EQ(AreaOf(8)._nWanted, 1) << c.cap;
        // The need is the wanted count less the divisions present, so 1 wanted and 3 standing
        // there give -2, a surplus.
        EXPECT_EQ(AreaOf(8)._nNeed, 1 - 3) << c.cap;
        TearDown();
        SetUp();
    }
}

TEST_F(GarrisonTest, ReadyForWarWhenThreeQuartersOfTheBorderTowardTheTargetIsHeld)
{
    struct Case {
        std::vector<int> held;
        CQZCountryID target;
        bool ready;
    };
    // Of our three provinces only 3 touches the neighbour, so the share held is 0 of 1 or 1 of 1.
    // Without a border there is no share to take, and the answer must be false however many
    // provinces are held.
    const Case cases[] = {
        {{}, kThem, false},
        {{3}, kThem, true},
        {{1, 2, 3, 4}, kThird, false}, // no border toward it at all
    };
    for (const Case& c : cases) {
        Build("...-");
        for (int province : c.held)
            Army(province, 1);
        ai_->Init();
        EXPECT_EQ(Garrison().AreWeReadyForWarWith(c.target), c.ready) << c.held.size();
        TearDown();
        SetUp();
    }
}

TEST_F(GarrisonTest, EveryThirdConsultationOfAWeakNeighbourCountsTwiceItsThreat)
{
    Build("..-");
    Prefs()._Garrison._nHumanBorder = 20;
    // At this relation value the threat comes from the border preference alone, which is the 20
    // expected below.
    ai_->_pDiplomacy->_Relations[kThem]._vValue = 200.0f;
    ai_->Init();
    EXPECT_FLOAT_EQ(Garrison().GetThreatLevel(them_), 20.0f);
    Garrison().FindNeighborProvs();
    ASSERT_EQ(Garrison().GetNeighbors().size(), 1u);
    EXPECT_EQ(Garrison().GetNeighbors()[0]._nBorderCount, 1);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i)
        seen.push_back(Garrison().CalcProvincePrio(&P(2)));
    // The usual answer is the threat plus 2, and every third is twice 20. CalcProvincePrio
    // therefore keeps a count between calls, and an extra call would shift the later results.
    EXPECT_EQ(seen, (std::vector<float>{22, 22, 40, 22, 22, 40}));
    // A strong neighbour is always weighed by its border.
    Prefs()._Garrison._CountryPriorities.Append(new TARQCountryValue{kThem, 60});
    // The country's own value replaces the 20 and is not added to it: 60 plus 2 gives 62. Three
    // calls are enough to reach the turn that would be doubled for a weak neighbour.
    Garrison().FindNeighborProvs();
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Garrison().CalcProvincePrio(&P(2)), 62.0f) << i;
}

TEST_F(GarrisonTest, AClaimOnTheNeighbourFollowsEveryChangeOfOwnersAndOfItsCores)
{
    Build("..-");
    Prefs()._Garrison._nClaimThreat = 30;
    Prefs()._Garrison._nHumanBorder = 0;
    ai_->_pDiplomacy->_Relations[kThem]._vValue = 200.0f;
    ai_->Init();
    struct Step {
        const char* what;
        std::function<void()> change;
        float threat;
    };
    // The steps build on each other in one world, so their order matters. The threat is 30 while
    // we own at least one of their cores and does not grow with their number: with cores 2 and 3
    // it stays 30 while we hold 2, drops to 0 when 2 passes to them, and returns when we take 3.
    // Ownership changes through both ChangeOwner and SetOwner, and either must show at the next
    // question.
    const Step steps[] = {
        {"they claim nothing", [] {}, 0.0f},
        {"a province of ours becomes their core", [this] { them_->_NationalProvinces.Append(2); },
         30.0f},
        {"their own province becomes a core too", [this] { them_->_NationalProvinces.Append(3); },
         30.0f},
        {"the claimed province changes hands", [this] { P(2).ChangeOwner(kThem); }, 0.0f},
        {"a reader of the world gives it back", [this] { P(2).SetOwner(kUs); }, 30.0f},
        {"they give the claim up", [this] { them_->_NationalProvinces.Remove(2); }, 0.0f},
        {"we take their province", [this] { P(3).ChangeOwner(kUs); }, 30.0f},
        {"and give it back", [this] { P(3).ChangeOwner(kThem); }, 0.0f},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_FLOAT_EQ(Garrison().GetThreatLevel(them_), step.threat) << step.what;
    }
}

TEST_F(GarrisonTest, BadMultipliersOfTheAIFilesFallBackToTheirDefaults)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float home;
        float area; // the multiplier of the second area
        int homeWanted;
        int areaWanted;
    };
    // Eight home provinces at 0.25 want 2, and three at 1.0 want 3. NaN, negative and infinite
    // values give the default results, 2 at home and 1 in the second area, whereas 0 is a valid
    // multiplier and gives 0.
    const Case cases[] = {
        {0.25f, 1.0f, 2, 3}, {nan, nan, 2, 1},   {-1.0f, -1.0f, 2, 1},
        {inf, inf, 2, 1},    {-inf, 0.0f, 2, 0},
    };
    for (const Case& c : cases) {
        Build("........~...");
        Prefs()._Garrison._vHomeMultiplier = c.home;
        // The multiplier names province 11 but applies to its whole area, which is read below
        // through province 10.
        Prefs()._Garrison._AreaMultipliers.Append(new TARQProvinceFloat{11, c.area});
        Army(1, 1);
        ai_->Init();
        Garrison().DeployArmies();
        Garrison().DeployArmies();
        EXPECT_EQ(AreaOf(1)._nWanted, c.homeWanted) << c.home;
        EXPECT_EQ(AreaOf(10)._nWanted, c.areaWanted) << c.area;
        TearDown();
        SetUp();
    }
}

TEST_F(GarrisonTest, ForcesComeFromTheNearestArmyAndSplitToTheCount)
{
    Build(".....");
    CQZLandUnit& far = Army(1, 5);
    CQZLandUnit& near = Army(4, 3);
    ai_->_nCapital = 3;
    ai_->Init();
    CQZUnitList given;
    // The army in 4 is nearest to 5 but has 3 divisions for the 2 asked, so a new army of 2 is
    // split off and 1 stays behind.
    Garrison().RequestForces(2, 5, &given);
    ASSERT_EQ(given.GetSize(), 1);
    CQZUnit* part = *given.begin();
    EXPECT_NE(part, &near);
    EXPECT_EQ(part->GetUnitSize(), 2);
    EXPECT_EQ(near.GetUnitSize(), 1);
    EXPECT_EQ(AgentOf(*part), &Garrison());
    // The list is emptied so that the second request is counted by itself; the units live on. The
    // nearby divisions come to 3, so the other 3 must come from the army of 5.
    given.RemoveAll();
    Garrison().RequestForces(6, 5, &given);
    int divisions = 0;
    for (const CQZUnit* unit : given)
        divisions += unit->GetUnitSize();
    EXPECT_EQ(divisions, 6);
    EXPECT_EQ(HeldBy(Garrison()), 8) << "splitting keeps every division";
    EXPECT_EQ(far._nLocation, 1);
}

// A unit that passes to another country leaves its old agent's lists; deleted by its new
// country, nothing of ours still reaches it.
TEST_F(GarrisonTest, AnArmyThatChangesCountryLeavesTheGarrisonAndIsNotReachedOnceDeleted)
{
    Build("....");
    CQZLandUnit& kept = Army(2, 1);
    CQZLandUnit& lost = Army(3, 2);
    ai_->Init();
    ASSERT_EQ(AgentOf(lost), &Garrison());
    ASSERT_TRUE(Garrison().GetArmyList()->Contains(&lost));
    CQZUnitEvent change(CQZEVT_SWITCH_ALLEGIANCE, CQZID(kCountryKind, kThem), lost.GetID(), true);
    them_->Update(&change);
    ASSERT_EQ(lost._nOwner, kThem);
    EXPECT_FALSE(Garrison().GetArmyList()->Contains(&lost));
    EXPECT_EQ(AgentOf(lost), nullptr);
    EXPECT_TRUE(Garrison().GetArmyList()->Contains(&kept));
    // The unit may be gone after this, so from here on the test reads the garrison and the kept
    // army and no longer touches the lost one.
    them_->DeleteUnit(lost.GetID());
    gEventScheduler.ProcessAll();
    // Each of the garrison's walks over its armies reads every one.
    Garrison().DeployArmies();
    gEventScheduler.ProcessAll();
    EXPECT_EQ(Garrison().GetArmyList()->GetSize(), 1);
    EXPECT_EQ(AgentOf(kept), &Garrison());
}

} // namespace
